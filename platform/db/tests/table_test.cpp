#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/rtl/convert.h"
#include "test_support/memory_tables.h"

using namespace db;
using testsupport::Column;
using testsupport::MakeTable;
using Strs = std::vector<std::string>;

class TableTest : public ::testing::Test {
protected:
    testsupport::MemoryDatabase mem;
    void Open(TTable& t, const std::string& name) {
        t.DatabaseName = mem.name;
        t.TableName = name;
        t.Open();
    }
    // KOD = key posted as a new row or onto the current one; false (and cancelled) when the
    // key is taken.
    bool PostKey(TTable& t, bool insert, int key) {
        if (insert) t.Insert();
        else t.Edit();
        t.FieldByName("KOD").SetAsInteger(key);
        try {
            t.Post();
            return true;
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode, DbErrorCode::KeyViolation);
            t.Cancel();
            return false;
        }
    }
    // A detail on the index, following the master's fields.
    void OpenDetail(TTable& t, const std::string& name, const std::string& index, const std::string& masterFields,
                    TDataSource& master) {
        t.DatabaseName = mem.name;
        t.TableName = name;
        t.SetIndexName(index);
        t.SetMasterFields(masterFields);
        t.SetMasterSource(&master);
        t.Open();
    }
    void MakeCodes() {
        MakeTable(mem.name, "CODES", {{"KOD", ftSmallint, 0}, {"POPIS", ftString, 10}}, {{"", "KOD", ixPrimary}},
                  {{3, "tři"}, {1, "jedna"}, {2, "dva"}, {5, "pět"}, {4, "čtyři"}});
    }
};

TEST_F(TableTest, FieldValuesConvertWithCzechFormatsAndLimits) {
    MakeTable(mem.name, "T",
              {{"Name", ftString, 5}, {"Small", ftSmallint, 0}, {"Num", ftFloat, 0}, {"Day", ftDate, 0}, {"Flag", ftBoolean, 0}},
              {}, {});
    TTable t;
    Open(t, "t.db");
    t.Append();
    t.FieldByName("name").SetAsString("Žluťoučký");  // cut to 5 characters, not bytes
    t.FieldByName("SMALL").SetAsString("123");
    t.FieldByName("Num").SetAsString("1,5");
    t.FieldByName("Day").SetAsString("5.3.2024");
    t.FieldByName("Flag").SetAsBoolean(true);
    EXPECT_THROW(t.FieldByName("Small").SetAsInteger(99999), EDBEngineError);
    EXPECT_THROW(t.FieldByName("Small").SetAsString("abc"), EConvertError);
    EXPECT_THROW(t.FieldByName("Num").SetAsString("1.5"), EConvertError);
    EXPECT_EQ(t.FieldByName("Small").AsInteger(), 123);  // the refused values changed nothing
    t.Post();

    EXPECT_EQ(t.FieldByName("Name").AsString(), "Žluťo");
    EXPECT_EQ(t.FieldByName("Num").AsString(), "1,5");
    EXPECT_DOUBLE_EQ(t.FieldByName("Num").AsFloat(), 1.5);
    EXPECT_EQ(t.FieldByName("Day").AsString(), "5.3.2024");
    EXPECT_EQ(t.FieldByName("Flag").AsString(), "True");
    EXPECT_EQ(t.Fields(1).FieldName, "Small");

    t.Edit();
    t.FieldByName("Num").Clear();
    t.FieldByName("Name").SetAsString("");
    t.Post();
    EXPECT_TRUE(t.FieldByName("Num").IsNull());
    EXPECT_TRUE(t.FieldByName("Name").IsNull());
    EXPECT_DOUBLE_EQ(t.FieldByName("Num").AsFloat(), 0.0);

    EXPECT_EQ(t.FindField("nothing"), nullptr);
    try {
        t.FieldByName("nothing");
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode, DbErrorCode::FieldNotFound);
        EXPECT_NE(e.Message.find("nothing"), std::string::npos);
    }
    EXPECT_THROW(t.FieldByName("Num").SetAsFloat(2), EDatabaseError);  // not in edit mode

    // Numbers become integers with halves to the even neighbour.
    t.Edit();
    t.FieldByName("Small").SetAsFloat(2.5);
    EXPECT_EQ(t.FieldByName("Small").AsInteger(), 2);
    t.FieldByName("Num").SetAsFloat(3.5);
    EXPECT_EQ(t.FieldByName("Num").AsInteger(), 4);
    t.Cancel();
}

// Whole numbers take a short way to their text; it must be the run time's text.
TEST(FloatTextTest, WholeNumbersReadAsTheRunTimeWritesThem) {
    for (double d : {0.0, -0.0, 1.0, -1.0, 42.0, -7300.0, 123456789012345.0, -999999999999999.0, 1e15, 2.5e16, 0.5,
                     -1234.5, 1e-7, 3.0e300})
        EXPECT_EQ(FloatToStr(d), rtl::FloatToStr(d, FormatSettings())) << d;
}

TEST_F(TableTest, NavigationOverKeyOrder) {
    MakeCodes();
    TTable t;
    Open(t, "CODES");
    EXPECT_EQ(t.RecordCount(), 5);
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(Column(t, "KOD"), (Strs{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.FieldByName("KOD").AsInteger(), 5);  // Eof stays on the last record
    t.Prior();
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.RecNo(), 4);
    t.First();
    EXPECT_EQ(t.MoveBy(10), 4);
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.MoveBy(-10), -4);
    EXPECT_TRUE(t.Bof());
    t.SetRecNo(3);
    EXPECT_EQ(t.FieldByName("POPIS").AsString(), "tři");
    t.Last();
    EXPECT_TRUE(t.Eof());
    EXPECT_FALSE(t.Bof());
    EXPECT_EQ(t.State(), dsBrowse);

    MakeTable(mem.name, "EMPTY", {{"A", ftString, 3}}, {}, {});
    TTable e;
    Open(e, "EMPTY");
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_TRUE(e.Eof() && e.Bof());
    EXPECT_EQ(e.RecNo(), -1);
    EXPECT_TRUE(e.FieldByName("A").IsNull());
    e.Next();
    EXPECT_TRUE(e.Eof());
    EXPECT_THROW(e.Delete(), EDatabaseError);
}

TEST_F(TableTest, EditingAndKeyViolation) {
    MakeCodes();
    TTable t;
    Open(t, "CODES");
    t.SetRecNo(2);
    t.Edit();
    EXPECT_EQ(t.State(), dsEdit);
    t.FieldByName("POPIS").SetAsString("DVA");
    t.Cancel();
    EXPECT_EQ(t.FieldByName("POPIS").AsString(), "dva");

    t.Insert();
    t.FieldByName("KOD").SetAsInteger(2);
    t.FieldByName("POPIS").SetAsString("znovu");
    try {
        t.Post();
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode, DbErrorCode::KeyViolation);
    }
    EXPECT_EQ(t.State(), dsInsert);  // the user may correct the key
    t.FieldByName("KOD").SetAsInteger(0);
    t.Post();
    EXPECT_EQ(t.RecNo(), 1);  // a posted row takes its place in key order
    EXPECT_EQ(t.RecordCount(), 6);

    t.Edit();
    t.FieldByName("KOD").SetAsInteger(9);
    t.Post();
    EXPECT_EQ(t.RecNo(), 6);
    t.Delete();
    EXPECT_EQ(t.RecordCount(), 5);
    EXPECT_EQ(t.FieldByName("KOD").AsInteger(), 5);

    // A second dataset on the same table sees the changes.
    TTable other;
    Open(other, "codes");
    EXPECT_EQ(Column(other, "KOD"), (Strs{"1", "2", "3", "4", "5"}));
    other.First();
    other.Edit();
    other.FieldByName("POPIS").SetAsString("JEDNA");
    other.Post();
    t.First();
    EXPECT_EQ(t.FieldByName("POPIS").AsString(), "JEDNA");
    // Moving away posts a pending edit.
    t.Edit();
    t.FieldByName("POPIS").SetAsString("x");
    t.Next();
    t.First();
    EXPECT_EQ(t.FieldByName("POPIS").AsString(), "x");
}

TEST_F(TableTest, PostedRowsTakeTheirPlaceAsAFreshViewWouldShowThem) {
    // Equal keys keep the order of their records; an edit moves its record; the cursor follows.
    MakeCodes();
    TTable t;
    Open(t, "CODES");
    t.SetIndexFieldNames("POPIS");
    for (int k : {7, 6, 8}) {
        t.Insert();
        t.FieldByName("KOD").SetAsInteger(k);
        t.FieldByName("POPIS").SetAsString("dva");
        t.Post();
        EXPECT_EQ(t.FieldByName("KOD").AsInteger(), k);
    }
    t.First();
    t.Edit();
    t.FieldByName("POPIS").SetAsString("zzz");  // before "čtyři" in byte order
    t.Post();
    EXPECT_EQ(t.RecNo(), 7);
    EXPECT_EQ(t.FieldByName("KOD").AsInteger(), 2);
    TTable fresh;
    Open(fresh, "CODES");
    fresh.SetIndexFieldNames("POPIS");
    EXPECT_EQ(Column(t, "KOD"), Column(fresh, "KOD"));
    EXPECT_EQ(Column(t, "KOD"), (Strs{"7", "6", "8", "1", "5", "3", "2", "4"}));
}

TEST_F(TableTest, ViewsOfOneTableSortedAlikeFollowEachOthersChanges) {
    // Views that sort the same data the same way share the order they worked out; a change
    // made through any of them, and a view sorted another way, must not be shown a stale one.
    MakeCodes();
    TTable a, b, byKey, late;
    for (TTable* t : {&a, &b}) {
        t->SetIndexFieldNames("POPIS");
        Open(*t, "CODES");
    }
    Open(byKey, "CODES");
    EXPECT_EQ(Column(a, "KOD"), (Strs{"2", "1", "5", "3", "4"}));
    EXPECT_EQ(Column(b, "KOD"), Column(a, "KOD"));
    a.Insert();
    a.FieldByName("KOD").SetAsInteger(9);
    a.FieldByName("POPIS").SetAsString("aaa");
    a.Post();
    EXPECT_EQ(Column(b, "KOD"), (Strs{"9", "2", "1", "5", "3", "4"}));
    b.First();
    b.Delete();  // 9 again
    b.Edit();
    b.FieldByName("POPIS").SetAsString("zzz");  // 2 moves before "čtyři"
    b.Post();
    EXPECT_EQ(Column(a, "KOD"), (Strs{"1", "5", "3", "2", "4"}));
    EXPECT_EQ(Column(a, "KOD"), Column(b, "KOD"));
    EXPECT_EQ(Column(byKey, "KOD"), (Strs{"1", "2", "3", "4", "5"}));
    late.SetIndexFieldNames("POPIS");
    Open(late, "CODES");
    EXPECT_EQ(Column(late, "KOD"), Column(a, "KOD"));
}

// Rows posted one after another with no read between take their places together when the
// view is next read: where a fresh view puts them, the cursor on the last one posted, or on
// the last row after an Append given up.
TEST_F(TableTest, RowsPostedWithoutAReadBetweenTakeTheirPlacesTogether) {
    MakeCodes();
    TTable t;
    Open(t, "CODES");
    t.SetIndexFieldNames("POPIS");
    auto append = [&](int k, const char* popis) {
        t.Append();
        t.FieldByName("KOD").SetAsInteger(k);
        t.FieldByName("POPIS").SetAsString(popis);
        t.Post();
    };
    append(40, "m");
    append(10, "b");
    append(30, "m");  // after 40: equal texts keep the order posted
    append(20, "c");
    t.Append();
    t.FieldByName("KOD").SetAsInteger(10);
    EXPECT_THROW(t.Post(), EDBEngineError);  // the key of a row not yet placed
    t.Cancel();
    EXPECT_EQ(t.FieldByName("KOD").AsInteger(), 4);  // "čtyři", last in byte order
    append(7, "zz");
    append(6, "a");
    EXPECT_EQ(t.FieldByName("KOD").AsInteger(), 6);
    EXPECT_EQ(t.RecNo(), 1);
    t.Next();
    EXPECT_EQ(t.FieldByName("KOD").AsInteger(), 10);
    TTable fresh;
    Open(fresh, "CODES");
    fresh.SetIndexFieldNames("POPIS");
    EXPECT_EQ(Column(t, "KOD"), Column(fresh, "KOD"));
    EXPECT_EQ(Column(t, "KOD"), (Strs{"6", "10", "20", "2", "1", "40", "30", "5", "3", "7", "4"}));
}

TEST_F(TableTest, KeyChecksFollowEveryPostEditAndDelete) {
    MakeCodes();
    TTable t;
    Open(t, "CODES");
    auto post = [&](bool insert, int key) { return PostKey(t, insert, key); };
    EXPECT_TRUE(post(true, 20));
    EXPECT_FALSE(post(true, 20));  // the row just posted holds it
    t.First();                     // KOD 1
    EXPECT_TRUE(post(false, 1));   // its own key again
    EXPECT_TRUE(post(false, 30));  // moved: 1 is free, 30 taken
    EXPECT_TRUE(post(true, 1));
    EXPECT_FALSE(post(true, 30));
    t.Last();                      // KOD 30
    t.Delete();
    EXPECT_TRUE(post(true, 30));
    EXPECT_EQ(Column(t, "KOD"), (Strs{"1", "2", "3", "4", "5", "20", "30"}));
}

// Thousands of rows posted, re-keyed and deleted in no order: every key check answers as a
// set of the keys in use would, and the rows read in key order.
TEST_F(TableTest, KeyChecksHoldOverThousandsOfScatteredChanges) {
    MakeTable(mem.name, "MANY", {{"KOD", ftInteger, 0}}, {{"", "KOD", ixPrimary}}, {});
    TTable t;
    Open(t, "MANY");
    std::set<int> used;
    std::uint64_t seed = 7;
    auto next = [&](int n) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(n));
    };
    auto post = [&](bool insert, int key) { return PostKey(t, insert, key); };
    for (int step = 0; step < 4500; ++step) {
        const int key = next(4000);
        const int what = step < 3000 ? 0 : next(10);  // first only new rows, then every kind
        if (what < 6) {
            ASSERT_EQ(post(true, key), used.insert(key).second) << "insert " << key;
        } else if (!used.empty()) {
            const int old = *std::next(used.begin(), next(static_cast<int>(used.size())));
            ASSERT_TRUE(t.FindKey({old})) << old;
            if (what < 8) {
                t.Delete();
                used.erase(old);
            } else {
                const bool free = !used.count(key) || key == old;
                ASSERT_EQ(post(false, key), free) << old << " to " << key;
                if (free) {
                    used.erase(old);
                    used.insert(key);
                }
            }
        }
    }
    Strs want;
    for (int k : used) want.push_back(std::to_string(k));
    EXPECT_EQ(Column(t, "KOD"), want);
}

// A copy of the data (an ALTER works on one) checks keys against its own rows, also after the
// original changed the rows both once held.
TEST(TableDataTest, ACopyChecksKeysAgainstItsOwnRows) {
    TableData a;
    a.Fields = {{"KOD", ftInteger, 0}};
    a.Indexes = {{"", "KOD", ixPrimary}};
    std::vector<std::uint64_t> ids;
    for (int k : {1, 2, 3}) ids.push_back(a.Append({Value(k)}));
    a.CheckKeys({Value(4)}, 0);  // the key order is made and kept from here on
    TableData b = a;
    a.Remove(ids[1]);
    a.Replace(ids[2], {Value(9)});
    EXPECT_NO_THROW(a.CheckKeys({Value(2)}, 0));
    EXPECT_THROW(a.CheckKeys({Value(9)}, 0), EDBEngineError);
    EXPECT_THROW(b.CheckKeys({Value(2)}, 0), EDBEngineError);
    EXPECT_NO_THROW(b.CheckKeys({Value(9)}, 0));
    b.Append({Value(7)});
    EXPECT_THROW(b.CheckKeys({Value(7)}, 0), EDBEngineError);
}

// The key orders decide by the first key value as a number where they can; values equal as
// numbers, or no numbers at all, are told apart by the whole key, as CompareValues tells them.
TEST(TableDataTest, KeyChecksAgreeWithCompareValuesOnTiesAndNonNumbers) {
    const std::int64_t big = 9007199254740993;  // 2^53 + 1: the same double as 2^53
    struct Case {
        Row key;
        bool taken;
    };
    const std::vector<Case> cases = {
        {{Value(-5.0), Value("x")}, true},  // the integer -5 as a double
        {{Value(-5), Value("y")}, false},         {{Value(-5.5), Value("x")}, true},
        {{Value(big), Value("x")}, false},  // ties with 2^53 as a number only
        {{Value(big - 1), Value("x")}, true},     {{Value(std::string()), Value("x")}, true},  // empty text is null
        {{Value("T"), Value("x")}, false},        {{Value("t"), Value("x")}, true},
        {{Value(3), Value(std::string())}, true}, {{Value(3.0), Value("a")}, false},
        {{Value(-HUGE_VAL), Value("x")}, false},  // below every number, above null
        {{Value(true), Value("x")}, true},        // a Boolean is the number 1
    };
    for (const int options : {int{ixPrimary}, ixPrimary | ixCaseInsensitive}) {
        SCOPED_TRACE(options);
        TableData d;
        d.Fields = {{"A", ftFloat, 0}, {"B", ftString, 10}};
        d.Indexes = {{"", "A;B", options}};
        for (const Row& r : std::vector<Row>{{Value(-5), Value("x")},
                                             {Value(-5.5), Value("x")},
                                             {Value(big - 1), Value("x")},
                                             {Value(), Value("x")},
                                             {Value("t"), Value("x")},
                                             {Value(3), Value()},
                                             {Value(1), Value("x")}})
            d.Append(r);
        for (const Case& c : cases) {
            const bool taken = c.taken || ((options & ixCaseInsensitive) && c.key[0] == Value("T"));
            SCOPED_TRACE(testing::PrintToString(c.key[0].v.index()) + " " +
                         (c.key[1].IsString() ? c.key[1].Str() : "-"));
            if (taken) {
                EXPECT_THROW(d.CheckKeys(c.key, 0), EDBEngineError);
                continue;
            }
            EXPECT_NO_THROW(d.CheckKeys(c.key, 0));
            const std::uint64_t id = d.Append(c.key);
            EXPECT_THROW(d.CheckKeys(c.key, 0), EDBEngineError);  // kept in the order at its place
            d.Replace(id, {Value(-1e300), c.key[1]});
            EXPECT_NO_THROW(d.CheckKeys(c.key, 0));
            EXPECT_THROW(d.CheckKeys({Value(-1e300), c.key[1]}, 0), EDBEngineError);
            d.Remove(id);
        }
    }
}

TEST_F(TableTest, EventsRunInOrderAndMayDetachThemselves) {
    MakeTable(mem.name, "POSK", {{"Druh", ftSmallint, 0}, {"Vazba", ftFloat, 0}}, {{"", "Druh;Vazba", ixPrimary}}, {{1, 10.0}});
    TTable t;
    std::vector<std::string> log;
    t.AfterOpen = [&](TDataSet&) { log.push_back("AfterOpen"); };
    t.BeforeInsert = [&](TDataSet&) { log.push_back("BeforeInsert"); };
    t.AfterInsert = [&](TDataSet& ds) {
        log.push_back("AfterInsert");
        ds.FieldByName("Vazba").SetAsFloat(10.0);
    };
    t.BeforeEdit = [&](TDataSet&) { log.push_back("BeforeEdit"); };
    t.AfterPost = [&](TDataSet&) { log.push_back("AfterPost"); };
    bool refused = false;
    // The duplicate check of damage rows: detach the rule, post at once, and on a refusal
    // delete the row and go back to editing; then attach the rule again.
    std::function<void(TDataSet&)> rule;
    rule = [&](TDataSet& ds) {
        log.push_back("BeforePost");
        ds.BeforePost = nullptr;
        try {
            ds.Post();
        } catch (const EDBEngineError&) {
            refused = true;
            ds.Cancel();
        }
        ds.Edit();
        ds.BeforePost = rule;
    };
    t.BeforePost = rule;
    int changes = 0;
    Open(t, "POSK");
    t.FieldByName("Druh").OnChange = [&](TField&) { ++changes; };
    t.Append();
    t.FieldByName("Druh").SetAsInteger(1);  // the same kind for the same species
    t.Post();
    EXPECT_TRUE(refused);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.State(), dsBrowse);  // the outer post stores the row the rule went back to
    EXPECT_EQ(log, (Strs{"AfterOpen", "BeforeInsert", "AfterInsert", "BeforePost", "BeforeEdit", "AfterPost"}));
    ASSERT_TRUE(static_cast<bool>(t.BeforePost));
}

TEST_F(TableTest, KeySearchesOnCompositeKey) {
    MakeTable(mem.name, "RUST", {{"DR", ftString, 3}, {"BON", ftSmallint, 0}, {"VEK", ftSmallint, 0}, {"BEZNPRIR", ftInteger, 0}},
              {{"", "DR;BON;VEK", ixPrimary}},
              {{"SM", 28, 30, 11}, {"SM", 28, 40, 12}, {"BK", 28, 30, 7}, {"SM", 26, 30, 9}, {"SM", 28, 50, 13}});
    TTable t;
    Open(t, "RUST");
    EXPECT_TRUE(t.FindKey({"SM", 28, 40}));
    EXPECT_EQ(t.FieldByName("BEZNPRIR").AsInteger(), 12);
    EXPECT_FALSE(t.FindKey({"SM", 28, 45}));
    EXPECT_EQ(t.FieldByName("BEZNPRIR").AsInteger(), 12);  // a failed search does not move
    t.SetKey();
    t.FieldByName("dr").SetAsString("SM");
    t.FieldByName("BON").SetAsString("28");
    EXPECT_EQ(t.State(), dsSetKey);
    EXPECT_TRUE(t.GotoKey());  // a partial key finds the first match
    EXPECT_EQ(t.FieldByName("VEK").AsInteger(), 30);
    t.FindNearest({"SM", 28, 45});
    EXPECT_EQ(t.FieldByName("VEK").AsInteger(), 50);
    t.FindNearest({"ZZ"});
    EXPECT_TRUE(t.Eof());
    t.FindNearest({""});  // an empty text is the lowest value
    EXPECT_EQ(t.FieldByName("DR").AsString(), "BK");

    t.SetIndexFieldNames("BEZNPRIR");
    EXPECT_EQ(Column(t, "BEZNPRIR"), (Strs{"7", "9", "11", "12", "13"}));
    EXPECT_TRUE(t.FindKey({9}));
    EXPECT_EQ(t.FieldByName("BON").AsInteger(), 26);
}

TEST_F(TableTest, RangesOnCompositeKeyTreatEmptyTextAsLowest) {
    // The per-stand table: compartment, sub-compartment, stand, id.
    MakeTable(mem.name, "KATEGPOR", {{"ODD", ftString, 5}, {"DIL", ftString, 2}, {"POR", ftString, 2}, {"ID", ftFloat, 0}, {"Kategorie", ftString, 4}},
              {{"", "ODD;DIL;POR;ID", ixPrimary}},
              {{"0", "", "", 1.0, "10"}, {"12", "", "", 2.0, "21B"}, {"12", "A", "", 3.0, "32a"}, {"12", "A", "1", 4.0, "31"},
               {"12", "B", "2", 5.0, "10"}, {"13", "", "", 6.0, "x"}});
    TTable t;
    Open(t, "KATEGPOR");
    auto range = [&](std::vector<Value> lo, std::vector<Value> hi) {
        t.SetRangeStart();
        for (std::size_t i = 0; i < lo.size(); ++i) t.IndexFields(static_cast<int>(i)).SetValue(lo[i]);
        t.SetRangeEnd();
        for (std::size_t i = 0; i < hi.size(); ++i) t.IndexFields(static_cast<int>(i)).SetValue(hi[i]);
        t.ApplyRange();
        return Column(t, "Kategorie");
    };
    EXPECT_EQ(range({"12", "", "", -1}, {"12", "Z", "z", 99999}), (Strs{"21B", "32a", "31", "10"}));
    EXPECT_EQ(range({"12", "", "", -1}, {"12", "", "", 99999}), (Strs{"21B"}));
    EXPECT_EQ(range({"12", "A", "1", -1}, {"12", "A", "1", 99999}), (Strs{"31"}));
    EXPECT_EQ(range({"12", "C", "", -1}, {"12", "C", "", 99999}), (Strs{}));
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_EQ(range({"12"}, {"12"}), (Strs{"21B", "32a", "31", "10"}));  // a partial range key
    t.SetRange({"0", "", "", -1}, {"0", "", "", 99999});
    EXPECT_EQ(Column(t, "Kategorie"), (Strs{"10"}));
    t.CancelRange();
    EXPECT_EQ(t.RecordCount(), 6);
}

TEST_F(TableTest, DetailFollowsMasterAndNewRowsTakeTheLink) {
    MakeTable(mem.name, "ETAZ", {{"VAZBA", ftFloat, 0}, {"ETAZ", ftString, 3}, {"ID", ftFloat, 0}}, {{"", "ID", ixPrimary}},
              {{1.0, "1", 10.0}, {1.0, "2", 11.0}, {2.0, "1", 12.0}});
    MakeTable(mem.name, "DREVINA", {{"DR_ZKR", ftString, 3}, {"VAZBA", ftFloat, 0}, {"ID", ftFloat, 0}},
              {{"", "DR_ZKR;VAZBA;ID", ixPrimary}, {"VAZBA", "VAZBA"}},
              {{"SM", 10.0, 100.0}, {"BK", 10.0, 101.0}, {"JD", 11.0, 102.0}, {"DB", 12.0, 103.0}});
    TTable etaz, dr;
    Open(etaz, "ETAZ");
    TDataSource ds(&etaz);
    OpenDetail(dr, "DREVINA", "VAZBA", "ID", ds);
    EXPECT_EQ(Column(dr, "DR_ZKR"), (Strs{"SM", "BK"}));
    dr.Last();
    etaz.Next();
    EXPECT_EQ(dr.RecNo(), 1);  // the detail moves to its first matching row
    EXPECT_EQ(Column(dr, "DR_ZKR"), (Strs{"JD"}));
    dr.Append();
    EXPECT_DOUBLE_EQ(dr.FieldByName("VAZBA").AsFloat(), 11.0);
    dr.FieldByName("DR_ZKR").SetAsString("MD");
    dr.FieldByName("ID").SetAsFloat(104);
    dr.Post();
    EXPECT_EQ(Column(dr, "DR_ZKR"), (Strs{"JD", "MD"}));

    // With the master's controls disabled the detail waits, and catches up when enabled.
    etaz.DisableControls();
    etaz.Next();
    EXPECT_EQ(Column(dr, "DR_ZKR"), (Strs{"JD", "MD"}));
    etaz.EnableControls();
    EXPECT_EQ(Column(dr, "DR_ZKR"), (Strs{"DB"}));
    // Master rows without details give an empty detail.
    etaz.Append();
    EXPECT_TRUE(dr.IsEmpty());
    etaz.Cancel();
    EXPECT_EQ(Column(dr, "DR_ZKR"), (Strs{"DB"}));
}

TEST_F(TableTest, DetailRowsFollowChangesMadeBetweenMasterMoves) {
    // A case-insensitive detail index: master "ab" links rows "AB" and "ab".
    MakeTable(mem.name, "M", {{"KOD", ftString, 4}}, {{"", "KOD", ixPrimary}}, {{"ab"}, {"cd"}});
    MakeTable(mem.name, "D", {{"ID", ftInteger, 0}, {"KOD", ftString, 4}, {"N", ftString, 4}},
              {{"", "ID", ixPrimary}, {"KOD", "KOD;N", ixCaseInsensitive}},
              {{1, "cd", "z"}, {2, "AB", "y"}, {3, "ab", "x"}, {4, "cd", "w"}, {5, "ef", "v"}});
    TTable m, d, other;
    Open(m, "M");
    Open(other, "D");
    TDataSource ds(&m);
    OpenDetail(d, "D", "KOD", "KOD", ds);
    EXPECT_EQ(Column(d, "N"), (Strs{"x", "y"}));
    const TBookmark y = (d.Last(), d.GetBookmark());
    m.Next();
    EXPECT_EQ(Column(d, "N"), (Strs{"w", "z"}));
    EXPECT_FALSE(d.BookmarkValid(y));
    // Another dataset on the same table adds, moves and deletes rows while the master waits.
    other.Append();
    other.FieldByName("ID").SetAsInteger(6);
    other.FieldByName("KOD").SetAsString("CD");
    other.FieldByName("N").SetAsString("a");
    other.Post();
    ASSERT_TRUE(other.FindKey({2}));
    other.Edit();
    other.FieldByName("KOD").SetAsString("cd");
    other.Post();
    ASSERT_TRUE(other.FindKey({4}));
    other.Delete();
    EXPECT_EQ(Column(d, "N"), (Strs{"a", "y", "z"}));
    m.First();
    EXPECT_EQ(Column(d, "N"), (Strs{"x"}));
    m.Next();
    EXPECT_EQ(Column(d, "N"), (Strs{"a", "y", "z"}));
    d.Last();
    const TBookmark z = d.GetBookmark();
    d.First();
    d.GotoBookmark(z);
    EXPECT_EQ(d.FieldByName("N").AsString(), "z");
    // A range on a detail narrows its master's rows.
    d.SetRange({"cd", "b"}, {"cd", "y"});
    EXPECT_EQ(Column(d, "N"), (Strs{"y"}));
}

// The master's values are read again whenever they may differ while the master stays on its
// row: another dataset changed the row, or the link field is a calculated one.
TEST_F(TableTest, DetailFollowsItsMastersRowChangedWhileTheMasterStays) {
    MakeTable(mem.name, "M", {{"ID", ftInteger, 0}, {"LINK", ftInteger, 0}}, {{"", "ID", ixPrimary}}, {{1, 10}, {2, 20}});
    MakeTable(mem.name, "D", {{"ID", ftInteger, 0}, {"VAZBA", ftInteger, 0}, {"N", ftString, 4}},
              {{"", "ID", ixPrimary}, {"VAZBA", "VAZBA"}}, {{1, 11, "b"}, {2, 10, "a"}, {3, 11, "c"}, {4, 12, "d"}});
    TTable m, other, d;
    Open(m, "M");
    Open(other, "M");
    TDataSource ds(&m);
    OpenDetail(d, "D", "VAZBA", "LINK", ds);
    EXPECT_EQ(Column(d, "N"), (Strs{"a"}));
    m.First();  // the detail hears its master, whose values are as they were
    other.Edit();
    other.FieldByName("LINK").SetAsInteger(11);
    other.Post();
    m.Refresh();
    EXPECT_EQ(Column(d, "N"), (Strs{"b", "c"}));
    d.Close();
    m.Close();

    TTable calc;
    calc.DatabaseName = mem.name;
    calc.TableName = "M";
    calc.AddField("ID", ftInteger);
    calc.AddField("CALC", ftInteger, 0, fkCalculated);
    calc.Open();
    calc.FieldByName("CALC").SetAsInteger(12);
    TDataSource cs(&calc);
    OpenDetail(d, "D", "VAZBA", "CALC", cs);
    EXPECT_EQ(Column(d, "N"), (Strs{"d"}));
    calc.First();
    calc.FieldByName("CALC").SetAsInteger(10);
    calc.First();
    EXPECT_EQ(Column(d, "N"), (Strs{"a"}));
}

// A walk asks for the detail stretch after the last one, but any order of master moves and
// ranges must give the rows that belong.
TEST_F(TableTest, DetailStretchesAndRangesInAnyOrderOfMoves) {
    const int masters = 30;
    std::vector<std::vector<Value>> mrows, drows;
    std::map<int, Strs> expected;  // by link value, in the detail index order
    for (int k = 1; k <= masters; ++k) mrows.push_back({k});
    int id = 0;
    auto detail = [&](int vazba, int j) {
        const std::string n = std::to_string(vazba) + "." + std::to_string(j);
        drows.push_back({++id, static_cast<double>(vazba), n});
        expected[vazba].push_back(n);
    };
    for (int k = 1; k <= masters; ++k)
        for (int j = 0; j < k % 4; ++j) detail(k, j);
    detail(0, 0);  // below and above every master
    detail(99, 0);
    MakeTable(mem.name, "M", {{"ID", ftInteger, 0}}, {{"", "ID", ixPrimary}}, mrows);
    MakeTable(mem.name, "D", {{"ID", ftInteger, 0}, {"VAZBA", ftFloat, 0}, {"N", ftString, 8}},
              {{"", "ID", ixPrimary}, {"VAZBA", "VAZBA;N"}}, drows);
    TTable m, d, r;
    Open(m, "M");
    TDataSource ds(&m);
    OpenDetail(d, "D", "VAZBA", "ID", ds);
    r.DatabaseName = mem.name;
    r.TableName = "D";
    r.SetIndexName("VAZBA");
    r.Open();

    std::vector<std::pair<const char*, std::vector<int>>> orders = {{"forward", {}}, {"backward", {}}, {"jumps", {}}};
    for (int k = 1; k <= masters; ++k) {
        orders[0].second.push_back(k);
        orders[1].second.push_back(masters + 1 - k);
        orders[2].second.push_back(k * 7 % masters + 1);
    }
    for (const auto& [name, keys] : orders)
        for (int k : keys) {
            ASSERT_TRUE(m.FindKey({k}));
            EXPECT_EQ(Column(d, "N"), expected[k]) << name << " master " << k;
            r.SetRange({static_cast<double>(k)}, {static_cast<double>(k + 2)});
            Strs spanned;
            for (int v = k; v <= k + 2; ++v) spanned.insert(spanned.end(), expected[v].begin(), expected[v].end());
            EXPECT_EQ(Column(r, "N"), spanned) << name << " range from " << k;
        }
    r.SetRange({-1.0}, {0.5});
    EXPECT_EQ(Column(r, "N"), expected[0]);
    r.SetRange({31.0}, {100.0});
    EXPECT_EQ(Column(r, "N"), expected[99]);
    r.SetRange({100.0}, {200.0});
    EXPECT_TRUE(r.IsEmpty());
}

// Fields are found by name, case ignored, among the fields of the table open now, and the
// current row's values are read afresh once another dataset changed the row.
TEST_F(TableTest, FieldsAndCurrentValuesFollowReopeningAndChanges) {
    MakeCodes();
    MakeTable(mem.name, "OTHER", {{"ID", ftInteger, 0}, {"TEXT", ftString, 8}}, {{"", "ID", ixPrimary}}, {{7, "sedm"}});
    TTable t, other;
    Open(t, "CODES");
    EXPECT_EQ(t.FieldByName("popis").AsString(), "jedna");
    EXPECT_EQ(t.FindField("TEXT"), nullptr);
    t.Close();
    t.TableName = "OTHER";
    t.Open();
    EXPECT_EQ(t.FieldByName("Text").AsString(), "sedm");
    EXPECT_EQ(t.FindField("POPIS"), nullptr);
    EXPECT_THROW(t.FieldByName("KOD"), EDatabaseError);
    Open(other, "OTHER");
    other.Edit();
    other.FieldByName("TEXT").SetAsString("osm");
    other.Post();
    EXPECT_EQ(t.FieldByName("TEXT").AsString(), "osm");
}

TEST_F(TableTest, BookmarksAndNotifications) {
    MakeCodes();
    TTable t;
    Open(t, "CODES");
    TDataSource src(&t);
    int changes = 0, states = 0;
    src.OnDataChange = [&](TDataSource&, TField*) { ++changes; };
    src.OnStateChange = [&](TDataSource&) { ++states; };
    t.SetRecNo(3);
    TBookmark b = t.GetBookmark();
    t.First();
    t.GotoBookmark(b);
    EXPECT_EQ(t.FieldByName("KOD").AsInteger(), 3);
    EXPECT_GE(changes, 3);
    t.DisableControls();
    int before = changes;
    for (int i = 0; i < 3; ++i) t.Next();
    EXPECT_EQ(changes, before);
    t.EnableControls();
    EXPECT_EQ(changes, before + 1);
    t.Edit();
    t.Cancel();
    EXPECT_EQ(states, 2);
    t.GotoBookmark(b);
    t.Delete();
    EXPECT_FALSE(t.BookmarkValid(b));
    EXPECT_THROW(t.GotoBookmark(b), EDatabaseError);
}

TEST_F(TableTest, ClearingAFieldOfANewRecordTellsTheChangeAndClearsItsDefault) {
    MakeCodes();
    // Each field cleared in turn, or the whole record at once: the same outcome.
    const std::vector<std::pair<const char*, std::function<void(TTable&)>>> zpusoby = {
        {"each field", [](TTable& x) { for (int i = 0; i < x.FieldCount(); ++i) x.Fields(i).Clear(); }},
        {"ClearValues", [](TTable& x) { x.ClearValues(); }},
    };
    int kolo = 0;
    for (const auto& [jak, vymaz] : zpusoby) {
        SCOPED_TRACE(jak);
        ++kolo;
        TTable t;
        Open(t, "CODES");
        std::vector<TField*> told;
        int changed = 0;
        {
            TDataSource src(&t);
            src.OnDataChange = [&](TDataSource&, TField* f) {
                if (f) told.push_back(f);
            };
            t.FieldByName("POPIS").OnChange = [&](TField&) { ++changed; };
            t.Append();
            vymaz(t);  // both null already
            EXPECT_EQ(told, (std::vector<TField*>{&t.FieldByName("KOD"), &t.FieldByName("POPIS")}));
            EXPECT_EQ(changed, 1);
            t.Cancel();
        }
        // With nobody listening a set value is still cleared, and a handler still runs.
        t.Append();
        t.FieldByName("KOD").SetAsInteger(9);
        vymaz(t);
        EXPECT_TRUE(t.FieldByName("KOD").IsNull());
        EXPECT_EQ(changed, 2);
        t.Cancel();
        t.FieldByName("KOD").ReadOnly = true;
        t.Append();
        EXPECT_THROW(vymaz(t), EDatabaseError);
        t.Cancel();
        t.FieldByName("KOD").ReadOnly = false;
        EXPECT_THROW(vymaz(t), EDatabaseError);  // not in edit mode

        TTable d;
        d.DatabaseName = mem.name;
        d.TableName = "DEFS" + std::to_string(kolo);
        d.FieldDefs.Add("A", ftInteger, 0);
        d.FieldDefs.Items[0].Default = Value(std::int64_t{7});
        d.CreateTable();
        d.Open();
        d.Append();
        EXPECT_EQ(d.FieldByName("A").AsInteger(), 7);
        vymaz(d);
        d.Post();
        EXPECT_TRUE(d.FieldByName("A").IsNull());
    }
}

TEST_F(TableTest, AddPrimaryIndexToFilledClosedTable) {
    MakeTable(mem.name, "ZVLST", {{"VAZBA", ftFloat, 0}, {"ID", ftFloat, 0}, {"ZVL_STATUT", ftString, 4}}, {},
              {{2.0, 1.0, "b"}, {1.0, 2.0, "a"}, {1.0, 1.0, "c"}});
    TTable t;
    t.DatabaseName = mem.name;
    t.TableName = "ZVLST";
    t.Exclusive = true;
    t.AddIndex("ccc", "vazba;ID", ixPrimary);
    t.Exclusive = false;
    t.Open();
    EXPECT_EQ(Column(t, "ZVL_STATUT"), (Strs{"c", "a", "b"}));
    ASSERT_EQ(t.IndexDefs.Count(), 1);
    t.Close();

    MakeTable(mem.name, "DUP", {{"K", ftInteger, 0}, {"V", ftString, 2}}, {}, {{1, "a"}, {1, "b"}});
    TTable d;
    d.DatabaseName = mem.name;
    d.TableName = "DUP";
    try {
        d.AddIndex("", "K", ixPrimary);
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode, DbErrorCode::KeyViolation);
    }
    d.Open();
    EXPECT_EQ(d.IndexDefs.Count(), 0);
    EXPECT_EQ(Column(d, "V"), (Strs{"a", "b"}));
}

// An exclusive hold keeps other programs out (see the Paradox file tests), not this program's
// own tables and queries; the table cannot be deleted or replaced while they have it open.
TEST_F(TableTest, ExclusiveUseLetsTheHoldersOwnDatasetsRead) {
    MakeCodes();
    TTable a, b;
    a.Exclusive = true;
    Open(a, "CODES");
    b.DatabaseName = mem.name;
    b.TableName = "CODES";
    b.Open();
    EXPECT_EQ(b.RecordCount(), 5);
    TQuery q;
    q.DatabaseName = mem.name;
    q.SQL.Add("SELECT * FROM CODES");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 5);
    q.Close();
    TTable c;
    c.DatabaseName = mem.name;
    c.TableName = "CODES";
    c.Exclusive = true;  // the hold is the program's: a second one shares it
    c.Open();
    EXPECT_EQ(c.RecordCount(), 5);
    c.Close();
    b.Close();
    EXPECT_THROW(b.DeleteTable(), EDBEngineError);
    EXPECT_THROW(b.CreateTable(), EDatabaseError);
    a.Close();
    b.DeleteTable();
    EXPECT_FALSE(b.Exists());
    EXPECT_THROW(b.Open(), EDBEngineError);
}

TEST_F(TableTest, PersistentFieldsMustExistInTheTable) {
    MakeCodes();
    TTable t;
    t.DatabaseName = mem.name;
    t.TableName = "CODES";
    t.AddField("POPIS", ftString, 10).DisplayLabel = "Popis";
    t.AddField("KOD", ftSmallint);
    t.AddField("SUM", ftString, 80, fkCalculated);
    t.Open();
    EXPECT_EQ(t.Fields(0).FieldName, "POPIS");
    EXPECT_EQ(t.FieldCount(), 3);
    EXPECT_TRUE(t.FieldByName("SUM").IsNull());
    t.Close();
    t.AddField("MISSING", ftFloat);
    EXPECT_THROW(t.Open(), EDBEngineError);
    EXPECT_FALSE(t.Active());
}

TEST(SessionTest, DatabaseNamesPasswordsAndNetDir) {
    TDatabase a("DB_TX98", "C:\\LHP\\DATA\\ZDROJ");
    EXPECT_EQ(Session().FindDatabase("db_tx98"), &a);
    EXPECT_EQ(a.Directory(), "C:\\LHP\\DATA\\ZDROJ");
    TDatabase b;
    EXPECT_THROW(b.SetDatabaseName("Db_Tx98"), EDatabaseError);
    EXPECT_EQ(b.DatabaseName(), "");
    b.SetDatabaseName("DB_PHS98");
    b.Params.Clear();
    b.Params.Add("PATH=C:\\LHP\\DATA\\PHS");
    b.Params.Add("ENABLE BCD=FALSE");
    EXPECT_EQ(b.Directory(), "C:\\LHP\\DATA\\PHS");  // the first line after its "="
    EXPECT_EQ(Session().GetDatabaseNames().size(), 2u);

    TSession& s = Session();
    EXPECT_EQ(s.PasswordSettings.First, "8KQ7T1W");
    EXPECT_EQ(s.PasswordSettings.Second, "zq");
    s.AddPassword(s.PasswordSettings.First);
    s.RemovePassword(s.PasswordSettings.First);
    s.AddPassword(s.PasswordSettings.First);
    s.AddPassword(s.PasswordSettings.First);
    EXPECT_EQ(s.Passwords().size(), 1u);
    s.RemoveAllPasswords();
    EXPECT_THROW(s.SetNetFileDir("/nonexistent/netdir"), EDatabaseError);
    EXPECT_THROW(s.SetNetFileDir("Q:\\NET"), EDatabaseError);  // an unmapped drive does not exist
}

TEST(DatabaseTest, ReadOnlyConnectionAndDirectoryLock) {
    testsupport::MemoryDatabase mem;
    MakeTable(mem.name, "LHC", {{"LHC_KOD", ftInteger}}, {}, {{7}});
    mem.database.Open();
    mem.database.AcquirePersistentTableLock("PARADOX.DRO");
    TTable t;
    t.DatabaseName = mem.name;
    t.TableName = "LHC";
    t.Open();
    EXPECT_FALSE(t.CanModify());
    EXPECT_THROW(t.Edit(), EDBEngineError);
    t.Close();
    mem.database.Close();  // the lock lasts only while the connection is open
    t.Open();
    EXPECT_TRUE(t.CanModify());
    t.Close();
    mem.database.ReadOnly = true;
    t.Open();
    EXPECT_FALSE(t.CanModify());
}

TEST(IndexOrderTest, CaseInsensitiveIndexFollowsCzechCollation) {
    testsupport::MemoryDatabase mem;
    MakeTable(mem.name, "JMENA", {{"NAZEV", ftString, 10}}, {{"", "NAZEV", ixPrimary | ixCaseInsensitive}},
              {{"čáp"}, {"Cibule"}, {"chata"}, {"hrad"}, {"Dub"}});
    TTable t;
    t.DatabaseName = mem.name;
    t.TableName = "JMENA";
    t.Open();
    EXPECT_EQ(testsupport::Column(t, "NAZEV"), (Strs{"Cibule", "čáp", "Dub", "hrad", "chata"}));
    EXPECT_TRUE(t.FindKey({"DUB"}));
    EXPECT_EQ(t.FieldByName("NAZEV").AsString(), "Dub");
}
