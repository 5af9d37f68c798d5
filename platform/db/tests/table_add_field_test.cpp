// A column added to a stored table: rows kept, the change refused while the table is in use.
#include <gtest/gtest.h>

#include "platform/db/table.h"
#include "test_support/memory_tables.h"
#include "test_support/scratch_dir.h"

using namespace db;
using Strs = std::vector<std::string>;

TEST(TableAddField, AddsAnEmptyColumnKeepingTheRowsAndRefusesATableInUse) {
    // The table is addressed by its full path and no DatabaseName is set, so this covers a table
    // stored as a file.
    const std::string cesta = (testsupport::ScratchDir() / "LHC.DB").string();
    testsupport::MakeTable("", cesta, {{"ID", ftFloat}, {"LHC_NAZ", ftString, 40}}, {{"", "ID", ixPrimary}},
                           {{Value(1.0), Value(std::string("Horní Les"))}, {Value(2.0), Value(std::string("Dolní"))}});
    TTable t;
    t.TableName = cesta;
    // The column is added while the table is closed; the same call on the open table must throw,
    // as checked below.
    t.AddTableField({"LHO", ftString, 1});
    t.Open();
    EXPECT_EQ(t.GetFieldNames(), (Strs{"ID", "LHC_NAZ", "LHO"}));
    EXPECT_EQ(testsupport::Column(t, "LHC_NAZ"), (Strs{"Horní Les", "Dolní"}));
    EXPECT_EQ(testsupport::Column(t, "LHO"), (Strs{"", ""}));
    EXPECT_THROW(t.AddTableField({"X", ftString, 1}), EDatabaseError);  // open itself

    TTable jina;
    jina.TableName = cesta;
    // With t closed, jina is the one dataset holding the table, so the refusal must come from
    // another user's hold.
    t.Close();
    jina.Open();
    try {
        t.AddTableField({"X", ftString, 1});
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode, DbErrorCode::TableLocked);
    }
    // Releases the table, so the next refusal comes from the name: "lho" equals the existing LHO
    // when case is ignored.
    jina.Close();
    EXPECT_THROW(t.AddTableField({"lho", ftString, 1}), EDBEngineError);
    t.Open();
    EXPECT_EQ(t.GetFieldNames(), (Strs{"ID", "LHC_NAZ", "LHO"}));
}
