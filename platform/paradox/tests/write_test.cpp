// Tables made and changed by our writer read back equal, with their index files consistent.
#include <gtest/gtest.h>

#include <functional>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>
#include <thread>
#include <chrono>

#include "platform/paradox/format.h"
#include "platform/paradox/table.h"
#include "test_support.h"
#include "test_support/other_process.h"
#include "test_support/scratch_dir.h"

using namespace paradox;
namespace fs = std::filesystem;

namespace {

// One field of each type, 17 in all. FullRecord gives its values in this same order, and the first
// test reads "+" by its position 14, so a field added or moved here has to be followed there.
std::vector<FieldDef> AllTypes() {
    return {{"KOD", 'I', 0},      {"NAZEV", 'A', 40}, {"KRATKE", 'S', 0}, {"PLOCHA", 'N', 0},
            {"CENA", '$', 0},     {"DATUM", 'D', 0},  {"CAS", 'T', 0},    {"OKAMZIK", '@', 0},
            {"PLATNY", 'L', 0},   {"POZN", 'M', 10},  {"OBR", 'B', 0},    {"FMT", 'F', 4},
            {"OLE", 'O', 0},      {"GRAF", 'G', 0},   {"PORADI", '+', 0}, {"BAJTY", 'Y', 6},
            {"BCD", '#', 2}};
}

// A value for each field of AllTypes. The "+" position is null, which leaves the numbering to the
// table. The byte field is given its full six bytes and the BCD number no more than two decimals,
// so that both can read back equal. The memo and the 5000-byte blob are far longer than a record
// could hold in place. The time is 47107 s and 250 ms, that is 47,107,250.
Record FullRecord(int64_t key, const std::string& name) {
    return {Value{key},
            Value{name},
            Value{int64_t{-123}},
            Value{-1234.5678},
            Value{99.95},
            Value{Date{2024, 2, 29}},
            Value{Time{(13 * 3600 + 5 * 60 + 7) * 1000 + 250}},
            Value{Timestamp{Date{1999, 12, 31}, Time{(23 * 3600 + 59 * 60 + 59) * 1000}}},
            Value{true},
            Value{std::string("Dlouhá poznámka: ") + std::string(3000, 'x') + " ěščřžýáíé"},
            Value{Bytes{0, 1, 2, 3, 255}},
            Value{Bytes{'a', 'b'}},
            Value{Bytes(5000, 7)},
            Value{Bytes{9}},
            Value{},
            Value{Bytes{1, 2, 3, 0, 0, 0}},
            Value{-12.75}};
}

// Values made by default are nulls, so the key is the one cell that is set.
Record NullRecord(int64_t key, size_t n) {
    Record r(n);
    r[0] = key;
    return r;
}

// The .PX names each data block with its first key and record count.
void ExpectIndexConsistent(const fs::path& db) {
    // A fresh read-only open and the raw files are used, so the check sees what is on disk and not
    // what a writer holds in memory. The ASSERT below returns from this helper alone; the calling
    // test goes on.
    auto t = Table::Open(db, OpenMode::ReadOnly);
    if (t.Info().KeyFieldCount == 0) return;
    fs::path px = db;
    px.replace_extension(".PX");
    int keySize = 0;
    // The key fields are the leading fields of the record, so the index key is as wide as their
    // data sizes together.
    for (int i = 0; i < t.Info().KeyFieldCount; ++i) keySize += FieldDataSize(t.Fields()[static_cast<size_t>(i)]);
    auto data = format::ReadFile(px);
    auto entries = format::ReadIndexEntries(px, data, keySize);
    size_t total = 0;
    auto dbData = format::ReadFile(db);
    // The header's length stands in its bytes 2 and 3; the data blocks follow right after it.
    const size_t headerSize = format::U16(dbData.data() + 2);
    const size_t bs = static_cast<size_t>(t.Info().BlockSize);
    for (const auto& e : entries) {
        ASSERT_GE(e.Block, 1u);
        // Blocks are numbered from 1, so block 1 starts directly behind the header. A block number
        // of 0 would point before the blocks, hence the assertion above.
        const uint8_t* b = dbData.data() + headerSize + (e.Block - 1) * bs;
        // Six bytes of block header come before the first record, and a record begins with its
        // key, so the index key must equal these bytes as stored.
        EXPECT_EQ(std::memcmp(b + 6, e.Key.data(), static_cast<size_t>(keySize)), 0);
        // The signed word at offset 4 is where the last record starts, relative to the first. With
        // records of 165 bytes, 99 of them give 98 * 165 = 16170, and 16170 / 165 + 1 = 99.
        EXPECT_EQ(static_cast<int16_t>(format::U16(b + 4)) / t.Info().RecordSize + 1, static_cast<int>(e.Count));
        total += e.Count;
    }
    // Block by block the entries may agree and still leave a block out or name one twice; the sum
    // catches that.
    EXPECT_EQ(total, t.RecordCount());
}

}  // namespace

// The records are appended out of key order and the table is closed before it is opened again, so
// everything compared below has come from the files.
TEST(Write, EveryFieldTypeWithKeyAndNullsReadsBackEqual) {
    auto dir = testsupport::ScratchDir("alltypes");
    auto fields = AllTypes();
    {
        auto t = Table::Create(dir / "VSE.DB", fields, 1);
        t.Append(FullRecord(20, "Žluťoučký kůň"));
        // The lowest key is appended second, which keeps key order and append order apart for the
        // checks on "+".
        t.Append(NullRecord(10, fields.size()));
        t.Append(FullRecord(30, "third"));
    }
    auto t = Table::Open(dir / "VSE.DB");
    // The code page and sort order a table gets when Create is given no options.
    EXPECT_EQ(t.Info().CodePage, 1250);
    EXPECT_EQ(t.Info().SortOrder, "ANCZECH");
    EXPECT_EQ(t.Info().KeyFieldCount, 1);
    ASSERT_EQ(t.Fields().size(), fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(t.Fields()[i].Name, fields[i].Name);
        EXPECT_EQ(t.Fields()[i].Type, fields[i].Type);
        EXPECT_EQ(t.Fields()[i].Size, fields[i].Size);
    }
    ASSERT_EQ(t.RecordCount(), 3u);
    auto rows = t.ReadAll();
    // Key order; the null record got the first auto-increment number.
    EXPECT_EQ(rows[0][0], Value{int64_t{10}});
    for (size_t i = 1; i < fields.size(); ++i)
        if (fields[i].Type != '+') {
            EXPECT_TRUE(IsNull(rows[0][i])) << fields[i].Name;
        }
    Record expected = FullRecord(20, "Žluťoučký kůň");
    for (size_t i = 0; i < fields.size(); ++i) {
        // The expected record has a null here, while the table gave the field a number; the
        // numbers are checked separately below.
        if (fields[i].Type == '+') continue;
        EXPECT_EQ(rows[1][i], expected[i]) << fields[i].Name;
    }
    EXPECT_EQ(rows[2][1], Value{std::string("third")});
    // "+" numbers were given in append order.
    EXPECT_EQ(rows[1][14], Value{int64_t{1}});
    // Key 10 is row 0 but was appended second, so it carries number 2.
    EXPECT_EQ(rows[0][14], Value{int64_t{2}});
    EXPECT_EQ(rows[2][14], Value{int64_t{3}});
    ExpectIndexConsistent(dir / "VSE.DB");
}

// Takes one keyed table through a large append, a refused duplicate, a change of key that moves
// the record, and deletions, with the index checked after the append and again after the deletion.
TEST(Write, UpdateDeleteAndKeyViolation) {
    auto dir = testsupport::ScratchDir("update");
    auto t = Table::Create(dir / "K.DB", {{"KOD", 'A', 6}, {"POCET", 'I', 0}, {"TEXT", 'M', 5}}, 1);
    std::vector<Record> many;
    for (int i = 0; i < 500; ++i) {
        char k[8];
        // 37 and 500 have no common factor, so i * 37 % 500 takes each value from 0 to 499 once,
        // in scattered order. The keys run from "00000" to "00499", padded with zeros so that text
        // order equals number order.
        std::snprintf(k, sizeof k, "%05d", (i * 37) % 500);
        many.push_back({Value{std::string(k)}, Value{int64_t{i}}, Value{std::string(i % 3 ? "krátký" : "dlouhý text v .MB")}});
    }
    t.AppendAll(many);
    ASSERT_EQ(t.RecordCount(), 500u);
    ExpectIndexConsistent(dir / "K.DB");
    // Strictly less, so this proves the order and the absence of equal keys together.
    for (size_t i = 1; i < t.RecordCount(); ++i)
        EXPECT_LT(std::get<std::string>(t.ReadValue(i - 1, 0)), std::get<std::string>(t.ReadValue(i, 0)));

    try {
        // "00010" is among the keys already stored.
        t.Append({Value{std::string("00010")}, Value{int64_t{1}}, Value{}});
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.Kind, ErrorKind::KeyViolation);
    }
    EXPECT_EQ(t.RecordCount(), 500u);

    auto at = t.FindKey({Value{std::string("00100")}});
    ASSERT_TRUE(at);
    // The record is read whole and written back with two changes, so its memo has to survive the
    // update as well.
    Record r = t.ReadRecord(*at);
    r[0] = std::string("99999");
    r[1] = int64_t{-5};
    size_t moved = t.Update(*at, r);
    // Update returns the record's new position. "99999" sorts after the remaining keys, so the
    // record goes from position 100 to the last one, 499; a caller that kept the old position
    // would address another record.
    EXPECT_EQ(moved, 499u);
    EXPECT_FALSE(t.FindKey({Value{std::string("00100")}}));
    EXPECT_EQ(t.ReadRecord(499), r);

    // Position 0 holds "00000"; once it is gone, "00001" moves up into its place.
    t.Delete(0);
    EXPECT_EQ(t.RecordCount(), 499u);
    EXPECT_EQ(std::get<std::string>(t.ReadValue(0, 0)), "00001");
    ExpectIndexConsistent(dir / "K.DB");

    auto again = Table::Open(dir / "K.DB", OpenMode::ReadOnly);
    // The writer's own view and a fresh open must agree, since the writer has gone through several
    // changes without being reopened.
    EXPECT_EQ(again.ReadAll(), t.ReadAll());
    t.DeleteAll();
    // The writer is still open here, so the deletion must be on disk before it closes.
    EXPECT_EQ(Table::Open(dir / "K.DB", OpenMode::ReadOnly).RecordCount(), 0u);
}

// A reader holding the records as read sees them unchanged through every kind of later write
// (in place, split, delete, whole rewrite), while the table itself reads what was written.
TEST(Write, SnapshotKeepsTheRecordsAsReadThroughLaterWrites) {
    auto dir = testsupport::ScratchDir("snapshot");
    auto t = Table::Create(dir / "S.DB", {{"KOD", 'I', 0}, {"NAZEV", 'A', 12}, {"PLOCHA", 'N', 0}}, 1);
    std::vector<Record> rows;
    // Even keys leave gaps, so that a record can later be inserted between two others.
    for (int i = 0; i < 600; ++i) rows.push_back({Value{int64_t{i * 2}}, Value{std::string("řádek ") + std::to_string(i)}, Value{i * 0.5}});
    t.AppendAll(rows);
    auto snap = t.Snapshot();
    ASSERT_TRUE(snap);
    ASSERT_EQ(snap->Count(), 600u);

    Record changed = rows[10];
    changed[1] = std::string("jiný");
    t.Update(10, changed);                                          // in place
    // Key 7 falls between 6 and 8, near the start, so the records behind it have to make room.
    t.Append({Value{int64_t{7}}, Value{std::string("nový")}, Value{}});  // among the others
    t.Delete(0);
    // Written from the original rows 300 to 599, so none of the earlier changes is left in the
    // table and the count below is 300.
    t.Restructure(t.Fields(), 1, std::vector<Record>(rows.begin() + 300, rows.end()));  // a whole rewrite
    EXPECT_EQ(t.RecordCount(), 300u);

    // One Record is reused for the whole loop, so ReadRecord must overwrite each of its cells and
    // leave nothing of the previous row.
    Record r;
    for (size_t i = 0; i < rows.size(); ++i) {
        snap->ReadRecord(i, r);
        ASSERT_EQ(r, rows[i]) << i;
    }
    // The table was given "jiný" in this very cell after the snapshot was taken.
    EXPECT_EQ(std::get<std::string>(snap->ReadValue(10, 1)), "řádek 10");
    // Blob values lie in the .MB, which a write may move: such a table gives no snapshot.
    EXPECT_FALSE(Table::Create(dir / "M.DB", {{"KOD", 'I', 0}, {"POZN", 'M', 10}}, 1).Snapshot());
}

// A batch of new records as large as the table (a dataset's posts written together) goes in
// key order among the old ones, numbers its "+" field in the order of the batch, and is refused
// whole for a key it repeats or that the table holds.
TEST(Write, BatchOfNewRecordsMergesInKeyOrder) {
    auto dir = testsupport::ScratchDir("batchinsert");
    auto t = Table::Create(dir / "B.DB", {{"K", 'I', 0}, {"N", '+', 0}, {"V", 'A', 8}}, 1);
    std::vector<Record> old;
    // Ten records, which use up the "+" numbers 1 to 10.
    for (int64_t k = 10; k <= 100; k += 10) old.push_back({k, std::monostate{}, std::string("old")});
    t.AppendAll(old);
    // A Change with nothing but After set stands for a new record. The null in the second cell
    // asks the table for the next number.
    auto inserts = [](const std::vector<int64_t>& keys) {
        std::vector<Table::Change> out;
        for (int64_t k : keys) {
            Table::Change c;
            c.After = {k, std::monostate{}, std::string("new")};
            out.push_back(std::move(c));
        }
        return out;
    };
    std::vector<int64_t> keys;
    // 37 and 100 have no common factor, so the keys are 5, 15 and so on up to 995, each once. They
    // end in 5 and the old ones in 0, so the two sets cannot meet.
    for (int64_t i = 0; i < 100; ++i) keys.push_back(10 * ((i * 37) % 100) + 5);  // scattered, none taken
    t.Apply(inserts(keys));
    ASSERT_EQ(t.RecordCount(), 110u);
    for (size_t i = 1; i < t.RecordCount(); ++i)
        ASSERT_LT(std::get<int64_t>(t.ReadValue(i - 1, 0)), std::get<int64_t>(t.ReadValue(i, 0)));
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto at = t.FindKey({keys[i]});
        ASSERT_TRUE(at);
        // The ten old records took 1 to 10, so the record at place i of the batch gets 11 + i,
        // whatever its key. For example keys[1] is 10 * 37 + 5 = 375 and gets 12.
        EXPECT_EQ(t.ReadValue(*at, 1), Value{static_cast<int64_t>(11 + i)}) << "key " << keys[i];
    }
    ExpectIndexConsistent(dir / "B.DB");

    const auto before = t.ReadAll();
    // Both batches have one bad key among 120, placed away from the start: the twin of 2007 comes
    // last, and the taken key 50 stands in the middle. Records before it must not get in.
    std::vector<int64_t> repeated, taken;
    for (int64_t i = 0; i < 120; ++i) {
        repeated.push_back(2000 + (i == 119 ? 7 : i));  // 2007 twice
        taken.push_back(i == 60 ? 50 : 3000 + i);      // 50 is in the table
    }
    for (const auto& batch : {repeated, taken}) {
        try {
            t.Apply(inserts(batch));
            ADD_FAILURE() << "duplicate key accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.Kind, ErrorKind::KeyViolation);
        }
        // Read through a fresh open, so it is the files that are compared: the refused batch must
        // leave the rows as they were, with nothing half written.
        EXPECT_EQ(Table::Open(dir / "B.DB", OpenMode::ReadOnly).ReadAll(), before);
    }
}

// New records appended one at a time with the caller's key order: a right order is taken, a
// wrong one is sorted, no order lets a duplicate through, and the files are those the same
// records make handed over as changes in the order given ("+" numbers follow that order).
TEST(Write, AppendedRecordsTakeOnlyARightKeyOrder) {
    auto root = testsupport::ScratchDir("appendeach");
    const std::vector<FieldDef> fields = {{"K", 'I', 0}, {"N", '+', 0}, {"V", 'A', 8}};
    // Each case gets two tables with the same ten records and the same file name in different
    // folders, so that their files can be compared byte for byte afterwards.
    auto make = [&](const fs::path& dir) {
        fs::create_directories(dir);
        auto t = Table::Create(dir / "B.DB", fields, 1);
        std::vector<Record> old;
        for (int64_t k = 10; k <= 100; k += 10) old.push_back({k, std::monostate{}, std::string("old")});
        t.AppendAll(old);
        return t;
    };
    auto record = [](int64_t k) { return Record{k, std::monostate{}, std::string("new")}; };
    // For 100 the keys run from -295 to 695, so they fall below, among and above the old keys 10
    // to 100. For 20 they run from -295 to -105, in front of them all. 37 shares no factor with
    // either count, so no key repeats.
    auto scattered = [](size_t n) {
        std::vector<int64_t> keys;
        for (size_t i = 0; i < n; ++i) keys.push_back(static_cast<int64_t>(10 * ((i * 37) % n) + 5) - 300);
        return keys;
    };
    // Gives the positions of the keys in ascending order of key, not the keys themselves: the
    // first entry says which record has the smallest key.
    auto byKey = [](const std::vector<int64_t>& keys) {
        std::vector<size_t> order(keys.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
        return order;
    };
    const std::vector<int64_t> many = scattered(100), few = scattered(20);
    std::vector<int64_t> twice = many;
    // Both are now -185, at places 3 and 99 of the batch; in key order they stand side by side.
    twice[99] = twice[3];
    std::vector<int64_t> taken = many;
    taken[40] = 50;  // a key the table holds
    const std::vector<size_t> right = byKey(many);
    std::vector<size_t> reversed(right.rbegin(), right.rend()), repeated = right, beyond = right;
    repeated[50] = repeated[49];  // one record twice, another missing
    // One past the last record. An order taken without a range check would ask for a record that
    // does not exist.
    beyond[0] = many.size();
    // The keys to append in the order given, the key order claimed for them (none if empty), and
    // whether the append must be refused. The keys are held by reference, so the vectors above
    // have to outlive the cases.
    struct Case {
        const char* name;
        const std::vector<int64_t>& keys;
        std::optional<std::vector<size_t>> order;
        bool refused;
    };
    // The wrong orders are in reverse, with a repeated entry, out of range and one entry short.
    // They must still lead to a right table, as the order is a hint that is verified. The last two
    // have a right order for keys that clash, so a valid order must not switch off the check for
    // duplicates.
    const std::vector<Case> cases = {
        {"right", many, right, false},
        {"none", many, std::nullopt, false},
        {"reversed", many, reversed, false},
        {"repeated", many, repeated, false},
        {"beyond", many, beyond, false},
        {"short", many, std::vector<size_t>(right.begin(), right.end() - 1), false},
        {"few", few, byKey(few), false},
        {"twice", twice, byKey(twice), true},
        {"taken", taken, byKey(taken), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = make(root / c.name);
        auto ref = make(root / (std::string(c.name) + "-ref"));
        const auto before = t.ReadAll();
        try {
            // The table calls back for record i and has it filled in place. The callback depends
            // on i alone, so it answers correctly in whatever sequence the records are asked for.
            // A null pointer means that no order is offered.
            t.AppendEach(
                c.keys.size(), [&](size_t i, Record& r) { r = record(c.keys[i]); }, c.order ? &*c.order : nullptr);
            EXPECT_FALSE(c.refused) << "duplicate key accepted";
        } catch (const Error& e) {
            // Reached by an unwanted refusal as well, which is then reported with the error's own
            // text.
            EXPECT_TRUE(c.refused) << e.what();
            EXPECT_EQ(e.Kind, ErrorKind::KeyViolation);
            EXPECT_EQ(Table::Open(root / c.name / "B.DB", OpenMode::ReadOnly).ReadAll(), before);
            // A refused append has nothing to compare with the reference table.
            continue;
        }
        // The same records in the order given, not in key order, because the "+" numbers follow
        // the order of the changes.
        std::vector<Table::Change> changes;
        for (int64_t k : c.keys) {
            Table::Change change;
            change.After = record(k);
            changes.push_back(std::move(change));
        }
        ref.Apply(changes);
        for (const char* ext : {".DB", ".PX"})
            EXPECT_TRUE(format::ReadFile(root / c.name / (std::string("B") + ext)) ==
                        format::ReadFile(root / (std::string(c.name) + "-ref") / (std::string("B") + ext)))
                << ext;
        ExpectIndexConsistent(root / c.name / "B.DB");
    }
}

TEST(Write, RecordsGivenInKeyOrderStillRefuseATwinKey) {
    auto dir = testsupport::ScratchDir("inorder");
    auto t = Table::Create(dir / "O.DB", {{"K", 'I', 0}, {"V", 'A', 4}}, 1);
    const std::vector<FieldDef> fields = t.Fields();
    std::vector<Record> rows;
    for (int64_t k = 1; k <= 100; ++k) rows.push_back({k, std::string("v")});
    t.AppendAll(rows);
    std::vector<Record> twin = rows;
    // Position 50 holds key 51, so the second record of key 50 lands directly behind the first.
    // The list still never descends, and a check that looks for a falling key alone would take it
    // as sorted.
    twin.insert(twin.begin() + 50, Record{int64_t{50}, std::string("d")});
    auto fresh = Table::Create(dir / "F.DB", fields, 1);
    // Two ways for sorted records to come in: a rewrite of a filled table and an append to an
    // empty one. Both must notice the twin.
    for (const auto& write : std::vector<std::function<void()>>{[&] { t.Restructure(fields, 1, twin); },
                                                                [&] { fresh.AppendAll(twin); }}) {
        try {
            write();
            ADD_FAILURE() << "a twin key was accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.Kind, ErrorKind::KeyViolation);
        }
    }
    // None of the 101 records may stay behind, not even those that came before the twin.
    EXPECT_EQ(fresh.RecordCount(), 0u);
    // The same table goes on being used after its refused rewrite, and records in falling order
    // are sorted rather than refused.
    std::vector<Record> reversed(rows.rbegin(), rows.rend());
    t.Restructure(fields, 1, reversed);
    EXPECT_EQ(t.ReadAll(), rows);
    EXPECT_EQ(Table::Open(dir / "O.DB", OpenMode::ReadOnly).ReadAll(), rows);
}

// The table has no key, so each refusal below comes from the value and not from a key clash. Two
// good rows go in first and must be the ones left at the end.
TEST(Write, BadValuesAreRefusedAndLeaveTheTable) {
    auto dir = testsupport::ScratchDir("badvalues");
    auto t = Table::Create(dir / "B.DB", {{"A", 'A', 3}, {"S", 'S', 0}, {"D", 'D', 0}}, 0);
    t.Append({Value{std::string("ok")}, Value{int64_t{1}}, Value{}});
    // The size counts the bytes of the table's code page, not of the UTF-8 given.
    t.Append({Value{std::string("žlu")}, Value{}, Value{}});
    // Four bytes for a field of three. On the next line "žluť" is also four in code page 1250,
    // whereas "žlu" above is three there, though four in UTF-8.
    EXPECT_THROW(t.Append({Value{std::string("long")}, Value{}, Value{}}), Error);
    EXPECT_THROW(t.Append({Value{std::string("žluť")}, Value{}, Value{}}), Error);
    // The 'S' field is a 16-bit integer, with 32767 as its highest value.
    EXPECT_THROW(t.Append({Value{}, Value{int64_t{40000}}, Value{}}), Error);
    // 2023 is not a leap year, so the day does not exist.
    EXPECT_THROW(t.Append({Value{}, Value{}, Value{Date{2023, 2, 29}}}), Error);
    // An integer is not turned into text for an 'A' field, and on the next line a record with one
    // value for three fields is not filled up with nulls.
    EXPECT_THROW(t.Append({Value{int64_t{1}}, Value{}, Value{}}), Error);
    EXPECT_THROW(t.Append({Value{}}), Error);
    EXPECT_EQ(Table::Open(dir / "B.DB", OpenMode::ReadOnly).RecordCount(), 2u);
}

// In turn: an unknown type, a text of size 0, two names that differ only in case, a memo as key,
// and a record of 5 * 255 = 1275 bytes for a block of 1024.
TEST(Write, CreateRefusesBadDefinitions) {
    auto dir = testsupport::ScratchDir("baddefs");
    EXPECT_THROW(Table::Create(dir / "X.DB", {{"A", 'Q', 1}}, 0), Error);
    EXPECT_THROW(Table::Create(dir / "X.DB", {{"A", 'A', 0}}, 0), Error);
    EXPECT_THROW(Table::Create(dir / "X.DB", {{"A", 'I', 0}, {"a", 'I', 0}}, 0), Error);
    EXPECT_THROW(Table::Create(dir / "X.DB", {{"M", 'M', 10}}, 1), Error);
    EXPECT_THROW(Table::Create(dir / "X.DB", {{"A", 'A', 255}, {"B", 'A', 255}, {"C", 'A', 255}, {"D", 'A', 255},
                                              {"E", 'A', 255}},
                               0, CreateOptions{1250, "", 1024, 0x0C, {}}),
                 Error);
    // A valid definition under the same name succeeds, which also shows that the refused ones left
    // no X.DB. The second call must then refuse to overwrite the table.
    Table::Create(dir / "X.DB", {{"A", 'I', 0}}, 0);
    EXPECT_THROW(Table::Create(dir / "X.DB", {{"A", 'I', 0}}, 0), Error);
}

TEST(Write, CzechSortOrderOrdersKeys) {
    auto dir = testsupport::ScratchDir("czech");
    auto t = Table::Create(dir / "CZ.DB", {{"JMENO", 'A', 20}}, 1);
    const std::vector<std::string> words = {"zima", "čas", "chata", "hora", "cesta", "žába", "šum", "sůl",
                                            "řeka", "ruka", "Čáp", "ídy", "iglú", "Adam", "ábel"};
    // Appended one at a time and unsorted, so each record has to find its place among those
    // already there.
    for (const auto& w : words) t.Append({Value{w}});
    std::vector<std::string> got;
    for (const auto& r : t.ReadAll()) got.push_back(std::get<std::string>(r[0]));
    // "ábel" comes before "Adam" because "b" against "d" weighs more than the accent or the case,
    // and "hora" comes before "chata" because "ch" follows "h".
    const std::vector<std::string> expected = {"ábel", "Adam", "cesta", "Čáp", "čas", "hora", "chata", "ídy",
                                               "iglú", "ruka", "řeka", "sůl", "šum", "zima", "žába"};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(t.KeyCollation(), Collation::Czech);
    ASSERT_TRUE(t.FindKey({Value{std::string("chata")}}));
    // The search must use the same collation as the sorting. By plain bytes "chata" would be
    // looked for near "cesta" and missed; its place is 6, after "hora".
    EXPECT_EQ(*t.FindKey({Value{std::string("chata")}}), 6u);
    // The file holds code page 1250 bytes.
    auto data = format::ReadFile(dir / "CZ.DB");
    // 0x9A is "š" in code page 1250, so these are the bytes of "šum". In UTF-8 the letter would
    // take two other bytes.
    const std::string cp1250Sum = "\x9Aum";
    EXPECT_NE(std::string(data.begin(), data.end()).find(cp1250Sum), std::string::npos);
    ExpectIndexConsistent(dir / "CZ.DB");
}

// A whole rewrite sorts the records: the text of a key in the Czech order, the number after it
// by its bytes, and a null text first; two records of one key are refused.
TEST(Write, ARewriteSortsCzechTextsAmongOtherKeyFields) {
    auto dir = testsupport::ScratchDir("czechsort");
    // The key consists of the first three fields, a number, a text and a number; V is data.
    auto t = Table::Create(dir / "CS.DB", {{"N", 'S', 0}, {"JMENO", 'A', 10}, {"K", 'I', 0}, {"V", 'N', 0}}, 3);
    auto row = [](int64_t n, Value jmeno, int64_t k) { return Record{n, std::move(jmeno), k, 1.5}; };
    // The first row has the highest K of its group and still leads, because its null text decides
    // before K is looked at. The two "chata" rows differ in K alone, and N = 2 puts "ábel" last.
    const std::vector<Record> sorted = {row(1, Value{}, 9),  row(1, std::string("cesta"), 2), row(1, std::string("Čáp"), 1),
                                        row(1, std::string("hora"), 3), row(1, std::string("chata"), 1),
                                        row(1, std::string("chata"), 4), row(2, std::string("ábel"), 1)};
    // Fed in reverse, so the rewrite has to do the whole sorting itself.
    t.Restructure(t.Fields(), 3, std::vector<Record>(sorted.rbegin(), sorted.rend()));
    EXPECT_EQ(t.ReadAll(), sorted);
    ExpectIndexConsistent(dir / "CS.DB");
    std::vector<Record> twin = sorted;
    // Equal to a row of the list in all three key fields; sharing just the text "chata" would be
    // allowed.
    twin.push_back(row(1, std::string("chata"), 4));
    try {
        t.Restructure(t.Fields(), 3, twin);
        ADD_FAILURE() << "a twin key was accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.Kind, ErrorKind::KeyViolation);
    }
    EXPECT_EQ(Table::Open(dir / "CS.DB", OpenMode::ReadOnly).ReadAll(), sorted);
}

TEST(Write, CodePage852RoundTrip) {
    auto dir = testsupport::ScratchDir("cp852");
    CreateOptions o;
    // Only the code page is chosen here; the sort order expected below, "czech", follows from it,
    // where a table in 1250 gets "ANCZECH".
    o.CodePage = 852;
    auto t = Table::Create(dir / "D.DB", {{"NÁZEV", 'A', 30}}, 0, o);
    t.Append({Value{std::string("Příliš žluťoučký kůň")}});
    auto back = Table::Open(dir / "D.DB", OpenMode::ReadOnly);
    EXPECT_EQ(back.Info().CodePage, 852);
    EXPECT_EQ(back.Info().SortOrder, "czech");
    // Field names are stored in the table's code page too and have to be converted back to UTF-8.
    EXPECT_EQ(back.Fields()[0].Name, "NÁZEV");
    EXPECT_EQ(back.ReadValue(0, 0), Value{std::string("Příliš žluťoučký kůň")});
}

TEST(Write, AddingAFieldToASampleKeepsEveryRow) {
    REQUIRE_SAMPLES();
    auto dir = testsupport::ScratchDir("restructure");
    // The table, its primary index and the two files of its secondary index. They are copied
    // because the test writes to them.
    for (const char* f : {"AREACODES.DB", "AREACODES.PX", "AREACODES.XG0", "AREACODES.YG0"})
        fs::copy_file(paradox_test::SamplesDir() / "db" / f, dir / f);
    // A copied file takes over the permissions of its source, so read-only samples would give
    // copies that cannot be written.
    for (auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
    auto before = Table::Open(dir / "AREACODES.DB", OpenMode::ReadOnly).ReadAll();
    {
        auto t = Table::Open(dir / "AREACODES.DB");
        t.AddField({"POZNAMKA", 'A', 20});
        ASSERT_EQ(t.Fields().size(), 4u);
    }
    auto t = Table::Open(dir / "AREACODES.DB");
    EXPECT_EQ(t.Info().KeyFieldCount, 1);
    auto after = t.ReadAll();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        ASSERT_EQ(after[i].size(), 4u);
        // The new field was added at the end, so the first three values must equal the old record
        // and the fourth must be null.
        EXPECT_EQ(Record(after[i].begin(), after[i].begin() + 3), before[i]);
        EXPECT_TRUE(IsNull(after[i][3]));
    }
    ExpectIndexConsistent(dir / "AREACODES.DB");
    // The secondary index on State survived and still has one row per record.
    ASSERT_EQ(t.Info().SecondaryIndexes.size(), 1u);
    // The .XG0 file is opened as a table in its own right, with one record for each record of the
    // main table.
    EXPECT_EQ(Table::Open(dir / "AREACODES.XG0", OpenMode::ReadOnly).RecordCount(), before.size());
    // Dropping it again gives the original rows.
    t.DropField("POZNAMKA");
    // Compared with the rows read before the first change, so adding and dropping a field must
    // together lose nothing.
    EXPECT_EQ(Table::Open(dir / "AREACODES.DB", OpenMode::ReadOnly).ReadAll(), before);
    // Dropping the indexed field takes its index files with it.
    t.DropField("State");
    EXPECT_TRUE(t.Info().SecondaryIndexes.empty());
    EXPECT_FALSE(fs::exists(dir / "AREACODES.XG0"));
    EXPECT_FALSE(fs::exists(dir / "AREACODES.YG0"));
    EXPECT_EQ(t.RecordCount(), before.size());
}

TEST(Write, SecondaryIndexIsRebuiltAfterAWrite) {
    REQUIRE_SAMPLES();
    auto dir = testsupport::ScratchDir("secondary");
    for (const char* f : {"AREACODES.DB", "AREACODES.PX", "AREACODES.XG0", "AREACODES.YG0"})
        fs::copy_file(paradox_test::SamplesDir() / "db" / f, dir / f);
    for (auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
    auto t = Table::Open(dir / "AREACODES.DB");
    // "000" is the lowest area code, so the record goes to position 0 and moves the others up by
    // one. Those at the end of a full block pass into the next, so block numbers already in the
    // index change too.
    t.Append({Value{std::string("000")}, Value{std::string("AA")}, Value{std::string("nowhere")}});
    // The index table holds one row per record, ordered by state then area code, each with
    // the data block that holds its record.
    auto x = Table::Open(dir / "AREACODES.XG0", OpenMode::ReadOnly);
    ASSERT_EQ(x.RecordCount(), 371u);
    auto rows = x.ReadAll();
    // The state "--" sorts before letters, so it stays ahead of the new "AA".
    EXPECT_EQ(rows.front()[0], Value{std::string("--")});
    bool found = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            // Pairs compare by state first and by area code within one state. Strictly less also
            // rules out a record indexed twice.
            auto a = std::make_pair(std::get<std::string>(rows[i - 1][0]), std::get<std::string>(rows[i - 1][1]));
            auto b = std::make_pair(std::get<std::string>(rows[i][0]), std::get<std::string>(rows[i][1]));
            EXPECT_LT(a, b);
        }
        const int64_t block = std::get<int64_t>(rows[i][2]);
        ASSERT_GE(block, 1);
        // Find the record in its block.
        auto key = std::get<std::string>(rows[i][1]);
        auto at = t.FindKey({Value{key}});
        ASSERT_TRUE(at);
        // 16384 less the 6 bytes of block header, divided by records of 165 bytes, gives 99 to a
        // block.
        const size_t perBlock = (16384 - 6) / 165;
        // Positions count from 0 and blocks from 1, so position 98 is in block 1 and position 99
        // in block 2. This takes the blocks to be filled in order, without gaps.
        EXPECT_EQ(static_cast<size_t>(block), *at / perBlock + 1) << key;
        found |= key == "000";
    }
    EXPECT_TRUE(found);
    auto yd = format::ReadFile(dir / "AREACODES.YG0");
    auto entries = format::ReadIndexEntries(dir / "AREACODES.YG0", yd, 8);
    uint32_t total = 0;
    for (auto& e : entries) total += e.Count;
    // The counts in the index's own index have to include the new record as well.
    EXPECT_EQ(total, 371u);
}

// A program closing the table holds its whole lock file for a moment to learn whether it is the
// last holder: an open meanwhile waits that moment out instead of calling the table busy, while a
// hold that lasts is still a refusal.
TEST(Write, AClosingProgramsMomentaryHoldIsNoRefusal) {
    auto dir = testsupport::ScratchDir("closing");
    // The returned table is a temporary, closed at the end of the statement, so no lock of its own
    // is in the way below.
    Table::Create(dir / "C.DB", {{"A", 'I', 0}}, 0);
    const fs::path lck = dir / "C.DB.lck";
    // A hold short enough to be waited out, and one long enough to count as a refusal.
    for (const int ms : {10, 300}) {
        SCOPED_TRACE(ms);
        const int fd = ::open(lck.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        // Zeroed, so start and length are 0, and a length of 0 means up to the end of the file:
        // the whole lock file is held.
        struct flock fl{};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        // This kind of lock belongs to the open file description and not to the process, so it
        // conflicts with the table's locks even though both are taken in one process. A classic
        // fcntl lock would not.
        ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);
        // Closing the descriptor is what gives up the lock, after the chosen time and while the
        // main thread is inside Table::Open.
        std::thread closer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            ::close(fd);
        });
        bool refused = false;
        try {
            auto t = Table::Open(dir / "C.DB", OpenMode::Shared);
        } catch (const Error& e) {
            refused = e.Kind == ErrorKind::Locked;
        }
        // Joined before the expectation and before the thread object goes out of scope; destroying
        // it unjoined would end the program.
        closer.join();
        // 100 separates the two cases: the hold of 10 ms must not be a refusal, that of 300 ms
        // must be one.
        EXPECT_EQ(refused, ms > 100);
    }
}

// A reader holds the files byte of the lock file for a moment and no open lock. The last
// holder closing meanwhile waits it out and removes the lock file; while another program has
// the table open, the file stays and the close does not wait.
TEST(Write, TheLastHolderWaitsOutAReadersMomentaryHold) {
    auto dir = testsupport::ScratchDir("last");
    Table::Create(dir / "R.DB", {{"A", 'I', 0}}, 0);
    const fs::path lck = dir / "R.DB.lck";
    for (const bool anotherHolder : {false, true}) {
        SCOPED_TRACE(anotherHolder);
        // Held through a pointer so that the close can be triggered, and timed, at a chosen moment
        // by reset().
        auto t = std::make_unique<Table>(Table::Open(dir / "R.DB", OpenMode::Shared));
        // Locks a single byte of the lock file through a descriptor of its own, as another program
        // would. Closing the returned descriptor ends the hold.
        const auto hold = [&](short type, off_t byte) {
            const int fd = ::open(lck.c_str(), O_RDWR | O_CLOEXEC);
            struct flock fl{};
            fl.l_type = type;
            fl.l_whence = SEEK_SET;
            fl.l_start = byte;
            fl.l_len = 1;
            EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);
            return fd;
        };
        // A shared lock on byte 0 stands for another program that has the table open.
        const int program = anotherHolder ? hold(F_RDLCK, 0) : -1;
        const int reader = hold(F_RDLCK, 2);
        std::thread done([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ::close(reader);
        });
        const auto start = std::chrono::steady_clock::now();
        // The close under test. It runs while the reader's thread is still asleep with its byte
        // locked.
        t.reset();
        const auto took = std::chrono::steady_clock::now() - start;
        done.join();
        // The lock file may go just when nobody else has the table open; removed too early, it
        // would be missing for the program that still relies on it.
        EXPECT_EQ(fs::exists(lck), anotherHolder);
        if (anotherHolder) {
            EXPECT_LT(took, std::chrono::milliseconds(150));  // the reader's hold lasts 300 ms
            ::close(program);
            fs::remove(lck);
        }
    }
}

TEST(Write, ExclusiveOpenIsRefusedWhileAnotherProcessHasTheTable) {
    auto dir = testsupport::ScratchDir("lock");
    Table::Create(dir / "L.DB", {{"A", 'I', 0}}, 0);
    // The other process keeps its table open for as long as whileHeld() has not returned, that is
    // until Release() below.
    testsupport::OtherProcess holder([&](const std::function<void()>& whileHeld) {
        auto t = Table::Open(dir / "L.DB", OpenMode::Shared);
        whileHeld();
    });
    // Without a holder the refusal that follows would prove nothing, so the test stops here if the
    // other process did not get the table open.
    ASSERT_TRUE(holder.Holding());
    try {
        Table::Open(dir / "L.DB", OpenMode::Exclusive);
        ADD_FAILURE() << "exclusive open while another process has the table";
    } catch (const Error& e) {
        EXPECT_EQ(e.Kind, ErrorKind::Locked);
    }
    {
        // Shared users can still write, one at a time.
        auto t = Table::Open(dir / "L.DB", OpenMode::Shared);
        t.Append({Value{int64_t{1}}});
    }
    // Once the holder has let go, the same exclusive open succeeds and sees the record written
    // during the hold.
    EXPECT_EQ(holder.Release(), 0);
    auto t = Table::Open(dir / "L.DB", OpenMode::Exclusive);
    EXPECT_EQ(t.RecordCount(), 1u);
}

TEST(Write, AnotherWritersChangeIsSeenBeforeAppending) {
    auto dir = testsupport::ScratchDir("twowriters");
    auto a = Table::Create(dir / "W.DB", {{"K", 'I', 0}}, 1);
    // Opened while the table is still empty, so b's view is out of date as soon as a has appended.
    auto b = Table::Open(dir / "W.DB");
    a.Append({Value{int64_t{1}}});
    b.Append({Value{int64_t{2}}});  // must not lose record 1
    EXPECT_EQ(Table::Open(dir / "W.DB", OpenMode::ReadOnly).RecordCount(), 2u);
    // An update by position on a stale view is refused rather than hitting the wrong record.
    EXPECT_THROW(a.Update(0, {Value{int64_t{5}}}), Error);
}

// A table made closed is whole on disk (its .VAL with it) and holds no lock: another program
// opens it exclusively at once.
TEST(Write, ATableMadeClosedIsWholeAndFree) {
    auto dir = testsupport::ScratchDir("closed");
    CreateOptions o;
    // One entry per field, in field order: first whether a value is required, then the default.
    // Here A is required and N has the default 7.
    o.Validity = {FieldValidity{true, std::nullopt}, FieldValidity{false, Value{int64_t{7}}}};
    // The name has no extension, and the file looked for afterwards is C.DB.
    Table::CreateClosed(dir / "C", {{"A", 'A', 5}, {"N", 'I', 0}}, 1, o);
    EXPECT_FALSE(fs::exists(dir / "C.DB.lck"));
    auto t = Table::Open(dir / "C.DB", OpenMode::Exclusive);
    EXPECT_EQ(t.Fields().size(), 2u);
    EXPECT_EQ(t.Info().KeyFieldCount, 1);
    EXPECT_EQ(t.RecordCount(), 0u);
    ASSERT_EQ(t.Validity().size(), 2u);
    EXPECT_TRUE(t.Validity()[0].Required);
    EXPECT_EQ(t.Validity()[1].Default, Value{int64_t{7}});
    EXPECT_THROW(Table::CreateClosed(dir / "C.DB", {{"A", 'A', 5}}, 0), Error);
}

TEST(Write, ValidityFollowsARestructure) {
    REQUIRE_SAMPLES();
    auto dir = testsupport::ScratchDir("validity");
    for (const char* f : {"logical.db", "logical.val"}) fs::copy_file(paradox_test::SamplesDir() / "fields" / f, dir / f);
    for (auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
    {
        auto t = Table::Open(dir / "logical.db");
        // The new field goes in front, so BOOL moves from position 0 to 1. Its default must move
        // with the field and not stay with the position.
        t.Restructure({{"NOVY", 'I', 0}, {"BOOL", 'L', 0}});
    }
    auto t = Table::Open(dir / "logical.db");
    ASSERT_EQ(t.Validity().size(), 2u);
    EXPECT_FALSE(t.Validity()[0].Default);
    ASSERT_TRUE(t.Validity()[1].Default);
    EXPECT_EQ(*t.Validity()[1].Default, Value{true});
    // The data follow the field too: record 1 held false before the change.
    EXPECT_EQ(t.ReadValue(1, 1), Value{false});
    EXPECT_EQ(t.RecordCount(), 4u);
}
