// New secondary indexes: their files, their order, and every later write keeping them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/paradox/collation.h"
#include "platform/paradox/format.h"
#include "platform/paradox/table.h"
#include "test_support.h"
#include "test_support/scratch_dir.h"

using namespace paradox;
namespace fs = std::filesystem;

namespace {

// A null gives an empty text, and a value of another type makes std::get throw, so callers test
// for text first.
std::string Str(const Value& v) { return IsNull(v) ? std::string() : std::get<std::string>(v); }

// The index file's records (its fields, the key, the block hint) in file order.
std::vector<Record> IndexRows(const fs::path& x) { return Table::Open(x, OpenMode::ReadOnly).ReadAll(); }

// What a rebuilt index must hold: (field values..., key) in the given order of its texts.
void ExpectIndexOf(const Table& t, const fs::path& x, const std::vector<size_t>& fields, bool caseless,
                   bool descending = false) {
    // The expected entries are built from the table alone, so the index file is never compared
    // with itself. The key is taken as r[0], which limits this helper to tables keyed by their
    // first field only.
    std::vector<Record> want;
    for (const auto& r : t.ReadAll()) {
        Record e;
        for (size_t f : fields) e.push_back(r[f]);
        e.push_back(r[0]);
        want.push_back(e);
    }
    // The key is the last element of each entry, so entries with equal field values fall in key
    // order and the expected order has no ties left open.
    std::stable_sort(want.begin(), want.end(), [&](const Record& a, const Record& b) {
        for (size_t i = 0; i < a.size(); ++i) {
            int c;
            // The caseless choice matters only when both sides hold text. A number, or a null on
            // either side, goes to CompareValues, which decides where nulls stand.
            if (std::holds_alternative<std::string>(a[i]) && std::holds_alternative<std::string>(b[i]))
                c = caseless ? CompareInternational(Str(a[i]), Str(b[i])) : Str(a[i]).compare(Str(b[i]));
            else
                c = CompareValues(a[i], b[i], Collation::Bytes);
            // The first differing element decides: ("jehl", 3, 1000) comes before ("jehl", 31, 5),
            // because the texts are equal and 3 is less than 31, whatever the keys are.
            if (c) return c < 0;
        }
        return false;
    });
    // Reversing the sorted list turns the key around too, so in a descending index equal field
    // values run from the greatest key to the smallest.
    if (descending) std::reverse(want.begin(), want.end());
    auto got = IndexRows(x);
    // The loop below indexes both lists with one counter, so a different length must end the check
    // here.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // The hint depends on which block a record lies in, which the expected entries don't know,
        // so it is removed before comparing.
        got[i].pop_back();  // the block hint
        EXPECT_EQ(got[i], want[i]) << "index row " << i;
    }
}

// The values must stay in the field order of MakeTrees, because records are matched to fields by
// position.
Record Tree(int64_t key, const std::string& name, const std::string& kind, int64_t height) {
    return {Value{key}, Value{name}, Value{kind}, Value{height}};
}

// KOD alone is the key, as ExpectIndexOf needs, and the "ascii" order matches its plain byte
// comparison of texts.
Table MakeTrees(const fs::path& db, int blockSize) {
    CreateOptions o;
    o.CodePage = 1252;
    o.SortOrder = "ascii";
    o.BlockSize = blockSize;
    return Table::Create(db, {{"KOD", 'I', 0}, {"NAZEV", 'A', 30}, {"DRUH", 'A', 10}, {"VYSKA", 'S', 0}}, 1, o);
}

}  // namespace

TEST(SecondaryIndex, NewIndexesAreWrittenListedAndKeptByEveryWrite) {
    auto dir = testsupport::ScratchDir("newindex");
    const fs::path db = dir / "STROMY.DB";
    auto t = MakeTrees(db, 4096);
    std::vector<Record> rows;
    // Names run against the keys: key 0 is "Smrk 999" and key 1 is "smrk 998". In byte order all
    // the capital S names come first, while without case they mix, so an index with the wrong case
    // rule or left in key order shows up.
    for (int i = 0; i < 300; ++i)
        rows.push_back(Tree(i, (i % 3 ? "smrk " : "Smrk ") + std::to_string(999 - i), i % 2 ? "jehl" : "list", i % 40));
    t.AppendAll(rows);

    // The unnamed index takes its file number from the field, NAZEV being the second, hence X02.
    // The named ones are numbered as they are added, hence XG0 and XG1. The third argument is
    // false for an index that ignores case.
    t.AddIndex("", {"NAZEV"});
    t.AddIndex("ixDruhVyska", {"DRUH", "VYSKA"});
    t.AddIndex("ixNazevBezVelikosti", {"nazev"}, false);
    for (const char* f : {"STROMY.X02", "STROMY.Y02", "STROMY.XG0", "STROMY.YG0", "STROMY.XG1", "STROMY.YG1"})
        EXPECT_TRUE(fs::exists(dir / f)) << f;

    // Field numbers count from zero, so {2, 3} is DRUH and VYSKA. The index files are opened again
    // at each call, so the check sees what is on disk.
    auto check = [&](const Table& table) {
        ExpectIndexOf(table, dir / "STROMY.X02", {1}, false);
        ExpectIndexOf(table, dir / "STROMY.XG0", {2, 3}, false);
        ExpectIndexOf(table, dir / "STROMY.XG1", {1}, true);
    };
    check(t);

    // Every later write rebuilds them.
    t.Append(Tree(1000, "borovice", "jehl", 3));
    // Positions are in key order. Key 1000 went to the end, so position 5 is still key 5; deleting
    // position 0 first would have shifted it.
    t.Update(5, Tree(5, "Modřín", "jehl", 31));
    t.Delete(0);
    check(t);
    // The new field goes last, so the field numbers used by check stay valid.
    t.AddField({"POZN", 'A', 20});
    check(t);

    // A second handle has to find the indexes from the files, not from what t remembers.
    auto back = Table::Open(db, OpenMode::ReadOnly);
    const auto& sx = back.Info().SecondaryIndexes;
    ASSERT_EQ(sx.size(), 3u);
    std::vector<std::tuple<std::string, std::vector<std::string>, bool, bool>> got;
    for (const auto& s : sx) got.emplace_back(s.Name, s.Fields, s.Composite, s.CaseInsensitive);
    // Sorting makes the comparison independent of the listing order. Capitals sort before small
    // letters, so "NAZEV" comes before the "ix" names.
    std::sort(got.begin(), got.end());
    using Row = std::tuple<std::string, std::vector<std::string>, bool, bool>;
    // The field asked for as "nazev" is listed in the table's own spelling. Composite is true even
    // for the named index on one field.
    EXPECT_EQ(got, (std::vector<Row>{Row{"NAZEV", {"NAZEV"}, false, false},
                                     Row{"ixDruhVyska", {"DRUH", "VYSKA"}, true, false},
                                     Row{"ixNazevBezVelikosti", {"NAZEV"}, true, true}}));
    EXPECT_TRUE(back.Warnings().empty());
    // Dropping an indexed field drops its index; the others stay.
    t.DropField("VYSKA");
    // DRUH is still there, but losing one of its fields is enough to remove the index.
    EXPECT_FALSE(fs::exists(dir / "STROMY.XG0"));
    ExpectIndexOf(t, dir / "STROMY.X02", {1}, false);
}

TEST(SecondaryIndex, RefusedIndexesLeaveTheTableAsItWas) {
    auto dir = testsupport::ScratchDir("newindex-refused");
    // The memo field brings K.MB and the key brings K.PX, both expected in the file list below.
    auto keyed = Table::Create(dir / "K.DB", {{"KOD", 'I', 0}, {"NAZEV", 'A', 30}, {"POZN", 'M', 10}}, 1);
    keyed.Append({Value{int64_t{1}}, Value{std::string("a")}, Value{}});
    keyed.AddIndex("ix", {"NAZEV"}, false);
    auto unkeyed = Table::Create(dir / "U.DB", {{"NAZEV", 'A', 30}}, 0);
    struct Case {
        Table* T;
        std::string Name;
        std::vector<std::string> Fields;
    };
    // In turn: a name differing from "ix" only in case, an absent field, a memo field, one field
    // named twice in different case, no field at all, and a table without a key.
    for (const Case& c : {Case{&keyed, "IX", {"KOD"}}, Case{&keyed, "", {"CHYBI"}}, Case{&keyed, "m", {"POZN"}},
                          Case{&keyed, "dvakrat", {"NAZEV", "nazev"}}, Case{&keyed, "", {}},
                          Case{&unkeyed, "", {"NAZEV"}}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(c.T->AddIndex(c.Name, c.Fields), Error);
    }
    std::vector<std::string> files;
    // Lock files are left out because they come from having the tables open, not from adding an
    // index.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() != ".lck") files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    // K.XG0 and K.YG0 belong to the accepted "ix". A refused index that had begun its files would
    // add names here.
    EXPECT_EQ(files, (std::vector<std::string>{"K.DB", "K.MB", "K.PX", "K.XG0", "K.YG0", "U.DB"}));
    EXPECT_EQ(Table::Open(dir / "K.DB", OpenMode::ReadOnly).Info().SecondaryIndexes.size(), 1u);
}

TEST(SecondaryIndex, DescendingIndexRunsFromTheGreatestKeyThroughEveryWrite) {
    auto dir = testsupport::ScratchDir("descindex");
    const fs::path db = dir / "STROMY.DB";
    auto t = MakeTrees(db, 1024);
    std::vector<Record> rows;
    // Only even keys are used, from 0 to 398, so the later posts with odd keys land between
    // existing records.
    for (int i = 0; i < 200; ++i) rows.push_back(Tree(i * 2, "smrk " + std::to_string(i % 50), "jehl", i % 40));
    t.AppendAll(rows);
    t.AddIndex("ixVyskaDolu", {"VYSKA"}, true, true);
    const fs::path x = dir / "STROMY.XG0";
    EXPECT_EQ(format::ReadFile(x)[format::header::IndexDirection], 0x11);
    ExpectIndexOf(t, x, {3}, false, true);
    // Posts one at a time, a moved key and a delete keep it in its order.
    for (int i = 0; i < 60; ++i) t.Append(Tree(i * 2 + 1, "jedle", "jehl", (i * 7) % 45));
    // Key 10 has height 5. It becomes key 999 with height 44, so the record moves in the table
    // and, in the index, from near the end to near the front.
    t.Update(*t.FindKey({Value{int64_t{10}}}), Tree(999, "buk", "list", 44));
    t.Delete(3);
    ExpectIndexOf(t, x, {3}, false, true);
    auto back = Table::Open(db, OpenMode::ReadOnly);
    ASSERT_EQ(back.Info().SecondaryIndexes.size(), 1u);
    EXPECT_TRUE(back.Info().SecondaryIndexes[0].Descending);
    EXPECT_TRUE(back.Info().SecondaryIndexes[0].Composite);  // a direction needs a named index
}
