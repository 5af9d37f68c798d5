// Records of interrupted writes lie beside a table and travel with its folder: one planted by
// someone else must not touch any file but the table's own, and a reader sees committed data only.
#include <gtest/gtest.h>

#include <map>

#include "platform/paradox/commit.h"
#include "platform/paradox/format.h"
#include "platform/paradox/lock.h"
#include "platform/paradox/table.h"
#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

using namespace paradox;
namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

// A unit folder with the table T, another table OTHER, a decoy beside them and one outside.
struct Unit {
    fs::path Root, Dir, Table, Other, Beside, Outside;
    std::vector<Record> Rows;

    explicit Unit(const std::string& name) {
        Root = testsupport::ScratchDir(name);
        Dir = Root / "unit";
        fs::create_directories(Dir);
        Table = Dir / "T.DB";
        Other = Dir / "OTHER.DB";
        Beside = WriteBytes(Dir / "DECOY.TXT", std::string("beside the tables\n"));
        Outside = WriteBytes(Root / "decoy", std::string("outside the data folder\n"));
        for (int64_t k = 1; k <= 40; ++k) Rows.push_back({k, std::string("r") + std::to_string(k)});
        paradox::Table::Create(Table, {{"K", 'I', 0}, {"V", 'A', 10}}, 1).AppendAll(Rows);
        paradox::Table::Create(Other, {{"K", 'I', 0}}, 1).AppendAll({{int64_t{7}}});
    }

    // Every file of the scratch folder but the records and locks, with its bytes.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(Root)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && ext != ".cmt" && ext != ".jnl" && ext != ".lck")
                out[fs::relative(e.path(), Root).string()] = ReadBytes(e.path());
        }
        return out;
    }
};

std::string Named(const std::string& s) { return std::to_string(s.size()) + ":" + s; }

// The journal's checksum as anyone can compute it: a forged journal carries a valid one.
uint64_t Sum(const std::vector<uint8_t>& d) { return paradox::JournalChecksum(d.data(), d.size()); }

// A journal restoring `bytes` at offset 0 of the file `name` of old size `size`.
std::vector<uint8_t> Journal(const std::string& name, uint64_t size, const std::string& bytes, uint64_t identity = 0) {
    std::vector<uint8_t> j = {'Q', 'J', 'N', '3'};
    auto put = [&](uint64_t v) {
        for (int i = 0; i < 8; ++i) j.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(1);
    put(name.size());
    j.insert(j.end(), name.begin(), name.end());
    put(size);
    put(identity);
    put(1);
    put(0);
    put(bytes.size());
    j.insert(j.end(), bytes.begin(), bytes.end());
    put(Sum(j));
    return j;
}

void ExpectRefused(const std::function<void()>& open, const std::string& record) {
    try {
        open();
        ADD_FAILURE() << "opened with " << record << " beside it";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(record), std::string::npos) << e.what();
    }
}

TEST(Recovery, PlantedRecordsTouchNothingAndAreLeftInPlace) {
    struct Case {
        const char* Name;
        std::string Cmt;                // a commit record, or
        std::vector<uint8_t> Jnl;       // a journal
    };
    const std::string end = "END\n";
    // Each case in a unit of its own, whose outside decoy the absolute paths name.
    auto casesFor = [&](const std::string& outside) -> std::vector<Case> { return {
        {"rename onto ../decoy", "QCM2\nR" + Named("T.DB.new1") + Named("../decoy") + "\n" + end, {}},
        {"rename ../decoy in", "QCM2\nR" + Named("../../decoy") + Named("T.DB") + "\n" + end, {}},
        {"remove an absolute path", "QCM2\nD" + Named(outside) + "\n" + end, {}},
        {"remove another table's file", "QCM2\nD" + Named("OTHER.DB") + "\n" + end, {}},
        {"remove a file beside", "QCM2\nD" + Named("DECOY.TXT") + "\n" + end, {}},
        {"earlier format, full paths", "D" + Named(outside) + "\n" + end, {}},
        {"damaged", "QCM2\nD" + Named("T.PX"), {}},
        {"journal onto ../decoy", "", Journal("../decoy", 5, "XXXXX")},
        {"journal onto an absolute path", "", Journal(outside, 5, "XXXXX")},
        {"journal onto another table", "", Journal("OTHER.DB", 5, "XXXXX")},
        {"journal of another file", "", Journal("T.DB", 5, "XXXXX", 12345)},
        {"journal past the old size", "", Journal("T.DB", 2, "XXXXX")},
        {"journal with an empty piece", "", Journal("T.DB", 4096, "")},
        {"journal with a wrong sum", "", [] {
             auto j = Journal("T.DB", 5, "XXXXX");
             j.back() ^= 1;
             return j;
         }()},
    }; };
    const size_t count = casesFor("").size();
    for (size_t i = 0; i < count; ++i) {
        const Unit u("case" + std::to_string(i));
        const Case c = casesFor(u.Outside.string())[i];
        SCOPED_TRACE(c.Name);
        WriteBytes(u.Dir / "T.DB.new1", std::string("not a table"));
        const fs::path record = u.Table.string() + (c.Jnl.empty() ? ".cmt" : ".jnl");
        if (c.Jnl.empty())
            WriteBytes(record, c.Cmt);
        else
            WriteBytes(record, c.Jnl);
        const auto before = u.Files();
        const std::string recordName = record.filename().string();
        for (OpenMode mode : {OpenMode::Shared, OpenMode::Exclusive, OpenMode::ReadOnly})
            ExpectRefused([&] { Table::Open(u.Table, mode); }, recordName);
        ExpectRefused([&] { Table::Drop(u.Table); }, recordName);
        auto after = u.Files();
        after.emplace("unit/T.DB.new1", "not a table");  // a dead writer's temporary may go
        EXPECT_EQ(after, before);
        EXPECT_TRUE(fs::exists(record));
        // The other table is untouched and opens.
        EXPECT_EQ(Table::Open(u.Other).RecordCount(), 1u);
    }
}

// A genuine record of a writer that died after its commit point: a reader refuses the half
// state, the next open with write access carries it out, and then every open sees the new rows.
TEST(Recovery, ReaderRefusesUnfinishedCommitUntilAWriterCompletesIt) {
    const Unit u("committed");
    const std::string oldDb = ReadBytes(u.Table), oldPx = ReadBytes(u.Dir / "T.PX");
    std::vector<Record> added, more = u.Rows;
    for (int64_t k = 41; k <= 400; ++k) added.push_back({k, std::string("n")});
    more.insert(more.end(), added.begin(), added.end());
    Table::Open(u.Table).AppendAll(added);
    const std::string newDb = ReadBytes(u.Table), newPx = ReadBytes(u.Dir / "T.PX");
    // Back to the moment after the commit record was put in place: the new files still temporaries.
    WriteBytes(u.Dir / "T.DB.new11", newDb);
    WriteBytes(u.Dir / "T.PX.new12", newPx);
    WriteBytes(u.Table, oldDb);
    WriteBytes(u.Dir / "T.PX", oldPx);
    WriteBytes(u.Table.string() + ".cmt", "QCM2\nR" + Named("T.DB.new11") + Named("T.DB") + "\nR" +
                                              Named("T.PX.new12") + Named("T.PX") + "\nEND\n");
    ExpectRefused([&] { Table::Open(u.Table, OpenMode::ReadOnly); }, "T.DB.cmt");
    EXPECT_EQ(ReadBytes(u.Table), oldDb);  // nothing written by the reader
    EXPECT_EQ(Table::Open(u.Table, OpenMode::Shared).ReadAll(), more);
    EXPECT_FALSE(fs::exists(u.Table.string() + ".cmt"));
    EXPECT_EQ(Table::Open(u.Table, OpenMode::ReadOnly).ReadAll(), more);
}

TEST(Recovery, OpensRemoveDeadWritersTemporariesButNotALiveWritersOnes) {
    const Unit u("temporaries");
    const std::vector<std::string> litter = {"T.DB.new123", "T.PX.new5", "T.DB.jnl.new77", "T.DB.cmt.new8"};
    for (OpenMode mode : {OpenMode::Shared, OpenMode::Exclusive, OpenMode::ReadOnly}) {
        for (const auto& name : litter) WriteBytes(u.Dir / name, std::string("x"));
        {
            // A writer at work owns them.
            auto writer = TableLock::Acquire(u.Table, false);
            writer->LockWrite();
            if (mode != OpenMode::Exclusive) Table::Open(u.Table, mode);
            for (const auto& name : litter) EXPECT_TRUE(fs::exists(u.Dir / name)) << name;
        }
        EXPECT_EQ(Table::Open(u.Table, mode).ReadAll(), u.Rows);
        for (const auto& name : litter) EXPECT_FALSE(fs::exists(u.Dir / name)) << name;
    }
    EXPECT_TRUE(fs::exists(u.Dir / "DECOY.TXT"));
}

}  // namespace
