// The fields of a run of rows found once: the same field as by name, found anew once the table's
// fields were made again, and a missing name failing as FieldByName fails.
#include <gtest/gtest.h>

#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "report/tables/row_fields.h"
#include "test_support/memory_tables.h"

TEST(PoleRadku, FindsEachFieldOnceAndAnewAfterTheFieldsChanged) {
    testsupport::MemoryDatabase mem;
    testsupport::MakeTable(mem.name, "RADKY", {{"KOD", db::ftInteger, 0}, {"POPIS", db::ftString, 8}}, {},
                           {{1, "jedna"}});
    db::TTable t;
    t.DatabaseName = mem.name;
    t.TableName = "RADKY";
    t.AddField("KOD", db::ftInteger);
    t.Open();
    TPoleRadku pole(t);
    EXPECT_EQ(&pole("KOD"), &t.FieldByName("KOD"));
    EXPECT_EQ(&pole("KOD"), &pole("KOD"));
    EXPECT_THROW(pole("POPIS"), db::EDatabaseError);

    // Every column now, in fields made anew.
    t.Close();
    t.ClearFields();
    t.Open();
    EXPECT_EQ(&pole("KOD"), &t.FieldByName("KOD"));
    EXPECT_EQ(pole("KOD").AsInteger(), 1);
    EXPECT_EQ(pole("POPIS").AsString(), "jedna");
}
