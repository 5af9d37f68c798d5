// Broken files give a clear error naming the file and never read outside the data.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>

#include "platform/paradox/format.h"
#include "platform/paradox/table.h"
#include "platform/paradox/table_impl.h"
#include "test_support.h"
#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

using namespace paradox;
namespace fs = std::filesystem;

namespace {

// Opening and reading share one try, so damage counts whether it is noticed at open or only while
// the records are read. The File check runs for every caught Error. The fallback text contains
// none of the fragments the callers search for, so a table that reads without complaint fails
// their check and shows up in its message.
std::string FaultOf(const fs::path& p) {
    try {
        Table::Open(p, OpenMode::ReadOnly).ReadAll();
    } catch (const Error& e) {
        EXPECT_EQ(e.File, p.string());
        return e.Fault;
    }
    return "no error";
}

}  // namespace

TEST(BadInput, BrokenTablesRaiseClearErrors) {
    auto dir = testsupport::ScratchDir("bad");
    std::vector<uint8_t> good;
    {
        // The inner scope destroys the table before its bytes are read back from disk.
        auto t = Table::Create(dir / "GOOD.DB", {{"K", 'I', 0}, {"T", 'A', 10}}, 0, CreateOptions{1250, "", 1024, 0x0C, {}});
        std::vector<Record> rows;
        for (int i = 0; i < 200; ++i) rows.push_back({Value{int64_t{i}}, Value{std::string("r")}});
        t.AppendAll(rows);
    }
    good = format::ReadFile(dir / "GOOD.DB");
    const size_t hs = format::U16(good.data() + 2);
    // The cases below write at hs plus an offset into the first two blocks without checking
    // bounds, so the test stops here if the file is shorter than the header and three 1024-byte
    // blocks.
    ASSERT_GE(good.size(), hs + 3 * 1024);

    // damage edits the bytes in place and may shrink them; fault is a fragment that must occur in
    // the reported Fault, not the whole text.
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* fault;
    };
    // The first word of a block links to the next one. Writing 1 into the second block sends the
    // chain back to the start, and 900 in the first points far past the blocks present. The value
    // 2000 at hs + 4 exceeds a whole 1024-byte block. The last case keeps block one intact but
    // only 10 bytes of the second, so a valid link now leads past the end of the file.
    const std::vector<Case> cases = {
        {"truncated", [](auto& d) { d.resize(40); }, "truncated"},
        {"headersize", [](auto& d) { format::Put16(d.data() + 2, 0xF000); }, "header size"},
        {"looping", [&](auto& d) { format::Put16(d.data() + hs + 1024 + 0, 1); }, "loops"},
        {"outside", [&](auto& d) { format::Put16(d.data() + hs + 0, 900); }, "outside"},
        {"fieldtype", [](auto& d) { d[0x78] = 0x33; }, "unknown field type"},
        {"recordsize", [](auto& d) { format::Put16(d.data(), 7); }, "record size"},
        {"overfull", [&](auto& d) { format::Put16(d.data() + hs + 4, 2000); }, "block 1"},
        {"blockcode", [](auto& d) { d[5] = 0; }, "block size"},
        {"lostblocks", [&](auto& d) { d.resize(hs + 1024 + 10); }, "outside"},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so damage does not add up.
        auto data = good;
        c.damage(data);
        auto p = testsupport::WriteBytes(dir / (std::string(c.name) + ".DB"), data);
        std::string fault = FaultOf(p);
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
    }
    EXPECT_NE(FaultOf(dir / "MISSING.DB").find("cannot open"), std::string::npos);
}

TEST(BadInput, ATableThatCannotBeReadIsNeverWritten) {
    auto dir = testsupport::ScratchDir("badwrite");
    std::vector<uint8_t> junk(3000, 0xAB);
    auto p = testsupport::WriteBytes(dir / "JUNK.DB", junk);
    // The throw may come from Open or from Append; either satisfies the test, as long as the bytes
    // on disk stay the same. With this filler the header size word at offset 2 reads 0xABAB, or
    // 43947, in a file of 3000 bytes.
    EXPECT_THROW(Table::Open(p).Append({}), Error);
    EXPECT_EQ(format::ReadFile(p), junk);
}

TEST(BadInput, BrokenBlobPointerIsReported) {
    auto dir = testsupport::ScratchDir("badblob");
    {
        auto t = Table::Create(dir / "M.DB", {{"M", 'M', 1}}, 0);
        t.Append({Value{std::string(100, 'x')}});
    }
    auto mb = format::ReadFile(dir / "M.MB");
    // The file now ends 20 bytes past offset 4096, too little room for the 100 characters of text.
    mb.resize(4096 + 20);
    testsupport::WriteBytes(dir / "M.MB", mb);
    // Open stands outside the try, so the table itself must still open, and the error has to come
    // from reading the record and name the blob file rather than the table.
    auto t = Table::Open(dir / "M.DB", OpenMode::ReadOnly);
    try {
        t.ReadRecord(0);
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(e.File.find("M.MB"), std::string::npos);
    }
}

// A timestamp field holding a number no day count can hold (not finite, or beyond any date)
// reads as empty, and the row's other fields as stored; a real moment still reads as itself.
// The file of the fuzzer's finding is one such table.
TEST(BadInput, ATimestampNoDateCanHoldReadsAsEmpty) {
    auto dir = testsupport::ScratchDir("badstamp");
    const Timestamp moment{Date{2021, 3, 15}, Time{12 * 3600 * 1000}};
    {
        auto t = Table::Create(dir / "S.DB", {{"K", 'I', 0}, {"OKAMZIK", '@', 0}}, 0);
        t.Append({Value{int64_t{7}}, Value{moment}});
    }
    const auto good = format::ReadFile(dir / "S.DB");
    uint8_t stored[8];
    // The field holds milliseconds as a double: the day number times the milliseconds in a day,
    // plus 43,200,000 for noon. Encoding the known moment the same way gives the eight bytes to
    // look for, so no field offset is hard-coded.
    detail::PutDouble(stored, DaysFromDate(moment.D) * detail::kMsPerDay + moment.T.Milliseconds);
    const auto at = std::search(good.begin(), good.end(), stored, stored + 8);
    ASSERT_NE(at, good.end());
    const struct {
        const char* name;
        double value;
    } cases[] = {{"nan", std::numeric_limits<double>::quiet_NaN()},
                 {"infinite", std::numeric_limits<double>::infinity()},
                 {"far future", 1e300},
                 {"far past", -1e300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = good;
        // The iterator belongs to good, so it is turned into an offset before being applied to the
        // copy.
        detail::PutDouble(data.data() + (at - good.begin()), c.value);
        auto p = testsupport::WriteBytes(dir / (std::string(c.name) + ".DB"), data);
        const Record r = Table::Open(p, OpenMode::ReadOnly).ReadRecord(0);
        // The neighbouring key must survive, which shows that only the bad field is emptied and
        // the row is not dropped.
        EXPECT_EQ(r[0], Value{int64_t{7}});
        EXPECT_TRUE(std::holds_alternative<std::monostate>(r[1]));
    }
    EXPECT_EQ(Table::Open(dir / "S.DB", OpenMode::ReadOnly).ReadRecord(0)[1], Value{moment});

    const fs::path found = fs::path(QUIRA_SOURCE_DIR) / "platform/paradox/tests/found_timestamp_nan.DB";
    fs::copy_file(found, dir / "F.DB");
    // Scanning ignores the values; the test only requires that no Error is raised.
    try {
        auto t = Table::Open(dir / "F.DB", OpenMode::ReadOnly);
        t.Scan([](size_t, const Record&) { return true; });
    } catch (const Error& e) {
        ADD_FAILURE() << e.what();
    }
}
