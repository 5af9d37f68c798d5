// Broken files give a clear error naming the file and never read outside the data.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/paradox/format.h"
#include "platform/paradox/table.h"
#include "test_support.h"
#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

using namespace paradox;
namespace fs = std::filesystem;

namespace {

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
        auto t = Table::Create(dir / "GOOD.DB", {{"K", 'I', 0}, {"T", 'A', 10}}, 0, CreateOptions{1250, "", 1024, 0x0C, {}});
        std::vector<Record> rows;
        for (int i = 0; i < 200; ++i) rows.push_back({Value{int64_t{i}}, Value{std::string("r")}});
        t.AppendAll(rows);
    }
    good = format::ReadFile(dir / "GOOD.DB");
    const size_t hs = format::U16(good.data() + 2);
    ASSERT_GE(good.size(), hs + 3 * 1024);

    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* fault;
    };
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
    mb.resize(4096 + 20);
    testsupport::WriteBytes(dir / "M.MB", mb);
    auto t = Table::Open(dir / "M.DB", OpenMode::ReadOnly);
    try {
        t.ReadRecord(0);
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(e.File.find("M.MB"), std::string::npos);
    }
}
