/*
 * Checks DalsiIDTabulky, which numbers a data row from a counter kept per table name, and
 * UlozTabulku, which posts pending changes. The allocation stores the row and reopens it for
 * editing, so the caller still has to save it afterwards. The fixture starts the ETAZ counter at
 * 41 and leaves ids closed, since the first allocation is expected to open it.
 */
#include "code_tables/identifier_allocation.h"

#include <gtest/gtest.h>

#include "platform/ui/service/ui_service.h"
#include "test_support/memory_tables.h"

namespace {

class IdentifierAllocation : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::MakeTable(mem.name, "ID", {{"Tabulka", db::ftString, 8}, {"ID", db::ftFloat, 0}},
                          {{"", "Tabulka", db::ixPrimary}}, {{"ETAZ", 41.0}});
        testsupport::MakeTable(mem.name, "DATA", {{"ID", db::ftFloat, 0}, {"TEXT", db::ftString, 10}}, {}, {});
        ids.DatabaseName = mem.name;
        ids.TableName = "ID";
        data.DatabaseName = mem.name;
        data.TableName = "DATA";
        data.Name = "TB_DATA";
        data.Open();
    }

    // A new data row with a text, then its identifier.
    double NewRow(const std::string& table, const std::string& text) {
        data.Append();
        data.FieldByName("TEXT").SetAsString(text);
        DalsiIDTabulky(ids, data, table);
        // The row was being inserted before the call; dsEdit shows that it has been posted
        // meanwhile and is open again.
        EXPECT_EQ(data.State(), db::dsEdit);
        return data.FieldByName("ID").AsFloat();
    }

    // Reads the counter through a table of its own, because ids stays limited to the name used
    // last and would not show the others.
    double LastGiven(const std::string& table) {
        db::TTable t;
        t.DatabaseName = mem.name;
        t.TableName = "ID";
        t.Open();
        EXPECT_TRUE(t.FindKey({db::Value(table)})) << table;
        return t.FieldByName("ID").AsFloat();
    }

    testsupport::MemoryDatabase mem;
    db::TTable ids;
    db::TTable data;
};

TEST_F(IdentifierAllocation, NumbersRunPerTableName) {
    EXPECT_FALSE(ids.Active());
    // DREVINA has no counter yet, so its record is created and numbering starts at 1; ETAZ goes on
    // from 41 to 42.
    EXPECT_EQ(NewRow("DREVINA", "a"), 1);
    EXPECT_TRUE(ids.Active());
    EXPECT_EQ(NewRow("DREVINA", "b"), 2);
    EXPECT_EQ(NewRow("ETAZ", "c"), 42);
    EXPECT_EQ(NewRow("DREVINA", "d"), 3);
    EXPECT_EQ(LastGiven("DREVINA"), 3);
    EXPECT_EQ(LastGiven("ETAZ"), 42);
    // The identifier table keeps its range on the last name.
    EXPECT_EQ(ids.RecordCount(), 1);
    EXPECT_EQ(ids.FieldByName("Tabulka").AsString(), "DREVINA");

    // Row "d" is still in edit after its allocation; this posts it.
    UlozTabulku(data);
    EXPECT_EQ(data.State(), db::dsBrowse);
    EXPECT_EQ(testsupport::Column(data, "ID"), (std::vector<std::string>{"1", "2", "42", "3"}));
    EXPECT_EQ(testsupport::Column(data, "TEXT"), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(IdentifierAllocation, LongNameIsKeptInItsFieldSize) {
    ui::ScriptedServices rec;
    EXPECT_EQ(NewRow("POSKOZENI", "a"), 1);
    // The name has nine letters and the field holds eight. Getting 2 here shows that the shortened
    // record is found again and not started anew.
    EXPECT_EQ(NewRow("POSKOZENI", "b"), 2);
    EXPECT_TRUE(rec.Texts().empty());
}

TEST_F(IdentifierAllocation, ExistingRowInEditGetsAnIdentifier) {
    data.Append();
    data.FieldByName("TEXT").SetAsString("x");
    // Posted before the call, so the identifier must go into this row and no second one may
    // appear.
    data.Post();
    data.Edit();
    DalsiIDTabulky(ids, data, "ETAZ");
    EXPECT_EQ(data.FieldByName("ID").AsFloat(), 42);
    EXPECT_EQ(data.RecordCount(), 1);
    EXPECT_EQ(data.State(), db::dsEdit);
}

TEST_F(IdentifierAllocation, RowOutsideTheDataTableRangeIsReported) {
    testsupport::MakeTable(mem.name, "RANGED", {{"ID", db::ftFloat, 0}}, {{"", "ID", db::ixPrimary}}, {});
    db::TTable ranged;
    ranged.DatabaseName = mem.name;
    ranged.TableName = "RANGED";
    ranged.Name = "TB_RANGED";
    ranged.Open();
    // The new identifier will be 42, outside the range 100 to 100, so the row drops out of sight
    // as soon as it is posted.
    ranged.SetRange({db::Value(100.0)}, {db::Value(100.0)});
    ui::ScriptedServices rec;
    ranged.Append();
    DalsiIDTabulky(ids, ranged, "ETAZ");
    ASSERT_EQ(rec.Texts().size(), 1u);
    EXPECT_EQ(rec.Texts()[0], "Po přidání ID nejsou v tabulce \"TB_RANGED\" žádné řádky.");
    // No visible row is left to edit, hence the message and the browse state in place of dsEdit.
    EXPECT_EQ(ranged.State(), db::dsBrowse);
    // Lifting the range shows that the row was stored with its number all the same.
    ranged.CancelRange();
    EXPECT_EQ(testsupport::Column(ranged, "ID"), (std::vector<std::string>{"42"}));
}

TEST(SaveTable, PostsOnlyPendingChanges) {
    testsupport::MemoryDatabase mem;
    testsupport::MakeTable(mem.name, "T", {{"A", db::ftSmallint, 0}}, {}, {{1}});
    db::TTable t;
    t.DatabaseName = mem.name;
    t.TableName = "T";
    UlozTabulku(t);  // closed: nothing
    t.Open();
    // In browse state there is nothing to post and the call changes nothing; edited and inserted
    // rows below are both posted.
    UlozTabulku(t);
    EXPECT_EQ(t.State(), db::dsBrowse);
    t.Edit();
    t.FieldByName("A").SetAsInteger(5);
    UlozTabulku(t);
    EXPECT_EQ(t.State(), db::dsBrowse);
    t.Insert();
    t.FieldByName("A").SetAsInteger(6);
    UlozTabulku(t);
    EXPECT_EQ(testsupport::Column(t, "A"), (std::vector<std::string>{"5", "6"}));
}

}  // namespace
