/*
 * Runs SQL text through TQuery against in-memory tables and checks the rows, column names, row
 * counts and errors that come back. The fixture builds six small tables before each test, and some
 * tests add one of their own. Fill puts a statement into a query, the test calls Open for a select
 * or ExecSQL for a change, and Rows turns the result into text to compare. Changes are checked by
 * reading the table again, through a new select, a reopened query or a TTable, so both sides must
 * agree on the stored data.
 */
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "test_support/memory_tables.h"

using namespace db;
using testsupport::MakeTable;
using Strs = std::vector<std::string>;

namespace {

// Rewinds first, so the caller's cursor position does not matter, and leaves the cursor at Eof.
// Fields are joined by their AsString text, so expected floats use a decimal comma and drop a zero
// fraction: 1.5 reads "1,5" and 5.0 reads "5".
Strs Rows(TDataSet& ds) {
    Strs out;
    ds.First();
    while (!ds.Eof()) {
        std::string line;
        for (int i = 0; i < ds.FieldCount(); ++i) line += (i ? "|" : "") + ds.Fields(i).AsString();
        out.push_back(line);
        ds.Next();
    }
    return out;
}

// GoogleTest constructs a new fixture object for each test, so SetUp builds the tables anew and an
// UPDATE or ALTER in one test is not seen by the next.
class SqlTest : public ::testing::Test {
protected:
    testsupport::MemoryDatabase mem;
    void SetUp() override {
        // The "Cel" row already holds the sums of category 1 (1.5 + 2.0 = 3.5 and 0.5 + 1.0 =
        // 1.5), so a sum that fails to exclude it doubles the result. Category 2 adds up to 0 and
        // exists to be dropped by the having clause.
        MakeTable(mem.name, "TABULKA2", {{"Kateg", ftString, 3}, {"Vek_st", ftString, 3}, {"Plo_Por_Jehl", ftFloat}, {"Plo_Por_List", ftFloat}}, {},
                  {{"1", "1", 1.5, 0.5}, {"1", "2", 2.0, 1.0}, {"1", "Cel", 3.5, 1.5}, {"2", "1", 0.0, 0.0}, {"C", "1", 4.0, 0.0}});
        // The last row has null in Odd and Zp_zal. No comparison may select it, not even a negated
        // one: the "not" case expects just 1 and 6.
        MakeTable(mem.name, "TBHOLINA", {{"Odd", ftInteger}, {"Zp_zal", ftInteger}, {"PlochZal", ftFloat}}, {},
                  {{1, 1, 0.5}, {2, 2, 1.0}, {3, 3, 1.5}, {4, 4, 2.0}, {5, 5, 2.5}, {6, 6, 3.0}, {Value(), Value(), 0.25}});
        // For the test MZD<MZDDleHS, 10 and 5 pass against 20, 30 fails, and the equal pair 20 and
        // 20 shows that the comparison is strict.
        MakeTable(mem.name, "TBMELDR1", {{"okres", ftInteger}, {"odd", ftInteger}, {"dil", ftString, 1}, {"MZD", ftInteger}, {"MZDDleHS", ftInteger}}, {},
                  {{2, 5, "a", 10, 20}, {1, 7, "b", 30, 20}, {1, 3, "a", 5, 20}, {1, 3, "b", 20, 20}});
        MakeTable(mem.name, "TABULKA1", {{"Kateg", ftString, 3}, {"Plocha", ftFloat}, {"Zasoba", ftFloat}}, {},
                  {{"1", 10.25, 100.0}, {"2", 0.0, 0.0}, {"3", 5.0, 50.0}, {"Cel", 15.25, 150.0}});
        // Rows are stored out of order and 12|A occurs twice, so the distinct cases can show both
        // the sorting and the removal of duplicates.
        MakeTable(mem.name, "POROST", {{"ODD", ftSmallint}, {"DIL", ftString, 1}, {"POR", ftString, 1}}, {},
                  {{12, "A", "1"}, {3, "B", "1"}, {12, "A", "2"}, {3, "A", "1"}});
        MakeTable(mem.name, "TABULKA6", {{"kod", ftInteger}, {"porostni", ftFloat}, {"bezlesi", ftFloat}}, {},
                  {{30, 1.0, 0.5}, {10, 2.0, 0.25}, {20, 3.0, 0.25}});
    }
    // Lines are added to the query's SQL without clearing it, so pass a query that holds no
    // statement yet.
    void Fill(TQuery& q, const Strs& lines) {
        q.DatabaseName = mem.name;
        for (const auto& l : lines) q.SQL.Add(l);
    }
};

// The expected rows are compared in order, so a case without an order by expects them as the table
// stores them.
struct SelectCase {
    const char* what;
    Strs sql;
    Strs columns;  // empty: not checked
    Strs rows;
};

TEST_F(SqlTest, SelectStatementsGiveTheRowsTheReportsExpect) {
    const std::vector<SelectCase> cases = {
        {"sums per category with having and order",
         {"select kateg, sum(plo_por_jehl) plojehl, sum(plo_por_list) plolist,", "sum(plo_por_jehl+plo_por_list) plocelk", "from  tabulka2",
          "where vek_st<>'Cel'", "group by kateg", "having sum(plo_por_jehl+plo_por_list)>0", "order by kateg"},
         {"kateg", "plojehl", "plolist", "plocelk"},
         {"1|3,5|1,5|5", "C|4|0|4"}},
        {"totals over the whole table",
         {"select ", "  sum(porostni) porostni, ", "  sum(bezlesi) bezlesi ", "from TABULKA6"},
         {"porostni", "bezlesi"},
         {"6|1"}},
        {"order by a column", {"select * from TABULKA6.DB order by kod"}, {"kod", "porostni", "bezlesi"}, {"10|2|0,25", "20|3|0,25", "30|1|0,5"}},
        {"two conditions with or", {"select * from Tbholina", "where (zp_zal=1)or(zp_zal=4)"}, {}, {"1|1|0,5", "4|4|2"}},
        {"one kind", {"select * from Tbholina", "where zp_zal=2"}, {}, {"2|2|1"}},
        {"in list", {"select * from TBHolina.DB", "where Zp_zal in (1,4,6)"}, {}, {"1|1|0,5", "4|4|2", "6|6|3"}},
        {"column against column, several order columns",
         {"select * from TBMelDr1.DB", "where MZD<MZDDleHS", "order by okres, odd, dil"},
         {},
         {"1|3|a|5|20", "2|5|a|10|20"}},
        {"not and parentheses", {"select odd from TBHOLINA where not (zp_zal >= 2 and zp_zal <= 5)"}, {"odd"}, {"1", "6"}},
        {"column list with a condition",
         {"select Kateg, Plocha from TABULKA1.DB where Plocha > 0"}, {"Kateg", "Plocha"}, {"1|10,25", "3|5", "Cel|15,25"}},
        {"text condition", {"select Kateg, Zasoba from TABULKA1 where Kateg = 'Cel'"}, {}, {"Cel|150"}},
        {"distinct values come sorted", {"select distinct ODD from POROST "}, {"ODD"}, {"3", "12"}},
        {"distinct pairs", {"SELECT distinct ODD,DIL from POROST"}, {}, {"3|A", "3|B", "12|A"}},
        {"count", {"Select count(*) from POROST"}, {"COUNT OF *"}, {"4"}},
        {"order by with the list on two lines", {"select * from POROST order by ODD,", "DIL desc, POR"}, {}, {"3|B|1", "3|A|1", "12|A|1", "12|A|2"}},
        {"parameter", {"select POR from POROST where ODD = :odd and DIL = :dil"}, {}, {"1", "2"}},
    };
    // Gives each case its own query, so no statement, parameter or field carries over from the one
    // before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TQuery q; Fill(q, c.sql);
        // Both parameters are set for all the cases although a single statement uses them, so
        // setting a name that the statement lacks must do no harm.
        q.ParamByName("odd").SetAsInteger(12);
        // The leading colon and the upper case must still reach the parameter written :dil in the
        // statement.
        q.ParamByName(":DIL").SetAsString("A");
        q.Open();
        if (!c.columns.empty()) {
            // Names are compared with their case: "select odd" must give "odd" although the
            // table's column is Odd, and an alias replaces the name of a sum.
            EXPECT_EQ(q.GetFieldNames(), c.columns);
        }
        EXPECT_EQ(Rows(q), c.rows);
        // RequestLive was not set, so even a plain select over one table must be read-only.
        EXPECT_FALSE(q.CanModify());
    }
}

TEST_F(SqlTest, LiveResultWritesThroughAndKeepsRecNo) {
    TQuery q; Fill(q, {"Select * from TBHOLINA where Zp_zal in (2,3)"});
    q.RequestLive = true;
    q.Open();
    ASSERT_TRUE(q.CanModify());
    EXPECT_EQ(q.RecordCount(), 2);
    // The second row of the result is the one with Zp_zal 3 and Odd 3, which the TTable below
    // looks up by Odd. The edit leaves Zp_zal alone, so the row still meets the condition after
    // Post and keeps its number.
    q.SetRecNo(2);
    q.Edit();
    q.FieldByName("PlochZal").SetAsString("9,75");
    q.Post();
    EXPECT_EQ(q.RecNo(), 2);
    q.MoveBy(-1);
    EXPECT_EQ(q.RecNo(), 1);

    TTable t;
    t.DatabaseName = mem.name;
    t.TableName = "TBHOLINA";
    t.Open();
    ASSERT_TRUE(t.Locate("Odd", {3}));
    EXPECT_EQ(t.FieldByName("PlochZal").AsString(), "9,75");

    // Persistent fields with a display format, on a live and on a computed result.
    for (bool live : {true, false}) {
        TQuery p;
        Fill(p, {"select * from TBHOLINA where (zp_zal=1)or(zp_zal=4)"});
        p.RequestLive = live;
        // Fields added before Open replace the full column list: the statement selects three
        // columns, but FieldCount must be 2. The format pattern is written with a point while the
        // text shown has a comma, so 0.5 gives "0,50".
        p.AddField("Odd", ftInteger);
        p.AddField("PlochZal", ftFloat).DisplayFormat = "0.00";
        p.Open();
        EXPECT_EQ(p.FieldCount(), 2);
        EXPECT_EQ(p.FieldByName("PlochZal").DisplayText(), "0,50");
        EXPECT_EQ(p.CanModify(), live);
    }
    TQuery wrong;
    Fill(wrong, {"select Odd from TBHOLINA"});
    wrong.RequestLive = true;
    // PlochZal exists in the table but not in the select list. Persistent fields are matched
    // against the columns of the result, so Open must fail.
    wrong.AddField("PlochZal", ftFloat);
    EXPECT_THROW(wrong.Open(), EDBEngineError);

    // A result that is not a single table's rows is read-only even when asked live.
    TQuery s; Fill(s, {"select distinct Zp_zal from TBHOLINA"});
    s.RequestLive = true;
    s.Open();
    EXPECT_FALSE(s.CanModify());
    EXPECT_THROW(s.Edit(), EDBEngineError);
}

TEST_F(SqlTest, AQueryOpenedAgainOnAnotherStatementReadsItsNewRows) {
    // One row of three columns each time: the new result is of the old one's shape and may lie
    // where the old one lay.
    TQuery q;
    Fill(q, {"select * from TABULKA6 where kod=30"});
    q.Open();
    EXPECT_EQ(Rows(q), Strs{"30|1|0,5"});
    q.Close();
    // SetText replaces the whole statement, where Add would append to the old one. The fields must
    // then read from the new result and keep nothing of the old row.
    q.SQL.SetText("select * from TABULKA1 where Kateg='Cel'");
    q.Open();
    EXPECT_EQ(Rows(q), Strs{"Cel|15,25|150"});
    EXPECT_EQ(q.FieldByName("Zasoba").AsFloat(), 150.0);
}

// An empty fieldsAfter means the columns are not checked after that step.
struct ExecCase {
    const char* what;
    Strs sql;
    Strs fieldsAfter;
};

TEST_F(SqlTest, AlterTableAddsAndDropsColumnsKeepingRows) {
    MakeTable(mem.name, "BEZLESI", {{"VAZBA", ftFloat}, {"BZL_VYUZ", ftString, 30}}, {}, {{1.0, "louka"}, {2.0, "cesta"}});
    // The cases run in order on one table and each builds on the last, so they cannot be reordered
    // or run alone. The widening steps take BZL_VYUZ from 30 to 70 characters by way of a helper
    // column: copy out, drop, add wider, copy back, drop the helper. That is why the column ends
    // up last in the list.
    const std::vector<ExecCase> cases = {
        {"in place", {"ALTER TABLE BEZLESI  ADD Vyuziti CHAR(2)"}, {"VAZBA", "BZL_VYUZ", "Vyuziti"}},
        {"several clauses over lines with commas at line ends",
         {"ALTER TABLE 'BEZLESI'", " ADD GEN_PUVOD INTEGER , ADD GEN_PUVOD_OBLAST CHAR(10) , ", " ADD GEN_PUVOD_br INTEGER , ADD KU_DATUM DATE"},
         {"VAZBA", "BZL_VYUZ", "Vyuziti", "GEN_PUVOD", "GEN_PUVOD_OBLAST", "GEN_PUVOD_br", "KU_DATUM"}},
        {"widening step 1", {"ALTER TABLE 'BEZLESI' add BZL_VYUZ_pom char(70)"}, {}},
        {"widening step 2", {"UPDATE 'BEZLESI' SET BZL_VYUZ_pom = BZL_VYUZ"}, {}},
        {"widening step 3", {"ALTER TABLE 'BEZLESI' drop column BZL_VYUZ"}, {}},
        {"widening step 4", {"ALTER TABLE 'BEZLESI' add column BZL_VYUZ char(70)"}, {}},
        {"widening step 5", {"UPDATE 'BEZLESI' SET BZL_VYUZ = BZL_VYUZ_pom"}, {}},
        {"widening step 6", {"ALTER TABLE 'BEZLESI' drop column BZL_VYUZ_pom"},
         {"VAZBA", "Vyuziti", "GEN_PUVOD", "GEN_PUVOD_OBLAST", "GEN_PUVOD_br", "KU_DATUM", "BZL_VYUZ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TQuery q; Fill(q, c.sql);
        q.ExecSQL();
        if (!c.fieldsAfter.empty()) {
            TTable t;
            t.DatabaseName = mem.name;
            t.TableName = "BEZLESI";
            t.Open();
            EXPECT_EQ(t.GetFieldNames(), c.fieldsAfter);
        }
    }
    TTable t;
    t.DatabaseName = mem.name;
    // The name with its .DB extension must open the same table as the bare name used above.
    t.TableName = "BEZLESI.DB";
    t.Open();
    EXPECT_EQ(t.FieldByName("BZL_VYUZ").Size, 70);
    EXPECT_EQ(testsupport::Column(t, "BZL_VYUZ"), (Strs{"louka", "cesta"}));
}

TEST_F(SqlTest, UpdateCopiesColumnAndCountsRows) {
    MakeTable(mem.name, "ETAZ", {{"ID", ftFloat}, {"EKOL_HOD", ftString, 3}}, {}, {{1.0, "A1"}, {2.0, Value()}, {3.0, "B"}});
    TQuery alter; Fill(alter, {"ALTER TABLE 'ETAZ'", "ADD STR_VRS char(3)"});
    alter.ExecSQL();
    TQuery upd; Fill(upd, {"update 'ETAZ'", "set STR_VRS=EKOL_HOD"});
    upd.ExecSQL();
    // The row whose EKOL_HOD is null counts too: the statement has no where clause, so three rows
    // are affected.
    EXPECT_EQ(upd.RowsAffected(), 3);
    TQuery sel; Fill(sel, {"select ID, STR_VRS from ETAZ where STR_VRS is not null"});
    sel.Open();
    EXPECT_EQ(Rows(sel), (Strs{"1|A1", "3|B"}));
    // The order of the assignments matters here. EKOL_HOD is set to X first, so an update that
    // worked from the changed row would copy X into STR_VRS instead of A1.
    TQuery two; Fill(two, {"UPDATE ETAZ SET EKOL_HOD = 'X', STR_VRS = EKOL_HOD WHERE ID = :id"});
    two.ParamByName("id").SetAsFloat(1);
    two.ExecSQL();
    sel.Close();
    sel.SQL.Clear();
    sel.SQL.Add("select EKOL_HOD, STR_VRS from ETAZ where ID = 1");
    sel.Open();
    EXPECT_EQ(Rows(sel), (Strs{"X|A1"}));  // right sides read the row as it was
}

TEST_F(SqlTest, UpdateChecksKeysOfTheTableAsItWillBe) {
    // Shifting every key is allowed (no two rows end equal); a clash with any row is refused
    // and changes nothing.
    MakeTable(mem.name, "KLIC", {{"KOD", ftInteger}, {"T", ftString, 3}}, {{"", "KOD", ixPrimary}},
              {{1, "a"}, {2, "b"}, {3, "c"}, {10, "d"}});
    // Keys 1, 2 and 3 become 2, 3 and 4 while 10 stays. A check made row by row against the old
    // keys would refuse 1 to 2, because 2 is still in use at that moment.
    TQuery shift; Fill(shift, {"UPDATE KLIC SET KOD = KOD + 1 WHERE KOD < 10"});
    shift.ExecSQL();
    TQuery sel; Fill(sel, {"select KOD from KLIC order by KOD"});
    sel.Open();
    EXPECT_EQ(Rows(sel), (Strs{"2", "3", "4", "10"}));
    sel.Close();
    // The first statement clashes with a row it does not touch, 4 becoming the existing 10. The
    // second clashes within itself, since rows 2 and 3 would both become 7.
    for (const char* clash : {"UPDATE KLIC SET KOD = 10 WHERE KOD = 4", "UPDATE KLIC SET KOD = 7 WHERE KOD < 4"}) {
        TQuery bad; Fill(bad, {clash});
        try {
            bad.ExecSQL();
            // ADD_FAILURE records the error and goes on, so the second statement and the final
            // check still run.
            ADD_FAILURE() << clash;
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode, DbErrorCode::KeyViolation) << clash;
        }
    }
    sel.Open();
    EXPECT_EQ(Rows(sel), (Strs{"2", "3", "4", "10"}));
}

// A text column compared with a number parameter, and a literal too large for 64 bits.
TEST_F(SqlTest, TextAgainstNumberAndHugeLiterals) {
    // POR is text and the parameter is an integer, so "1" must match 1 while the row with "2"
    // stays out. The two rows with ODD 3 tie in the ordering and keep their stored order, B before
    // A.
    TQuery q; Fill(q, {"select ODD, DIL from POROST where POR = :p order by ODD"});
    q.ParamByName("p").SetAsInteger(1);
    q.Open();
    EXPECT_EQ(Rows(q), (Strs{"3|B", "3|A", "12|A"}));
    TQuery upd; Fill(upd, {"UPDATE TABULKA6 SET porostni = 100000000000000000000 WHERE kod = 10"});
    upd.ExecSQL();
    // The literal is 2^64 - 1, the largest unsigned 64-bit value, and the stored 1e20 lies above
    // it. Both must be read as floating-point numbers, as an integer that wrapped round or was
    // clipped would lose the row.
    TQuery sel; Fill(sel, {"select porostni from TABULKA6 where kod = 10 and porostni > 18446744073709551615"});
    sel.Open();
    ASSERT_EQ(sel.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(sel.Fields(0).AsFloat(), 1e20);
}

TEST_F(SqlTest, BadStatementsFailClearlyAndChangeNothing) {
    struct Bad {
        Strs sql;
        DbErrorCode code;
        const char* inMessage;
    };
    // The ALTER with two clauses has a valid ADD before a DROP that fails, so the column X must
    // not remain afterwards. The last two statements nest 100000 levels deep and must end in a
    // syntax error about nesting instead of exhausting the stack.
    const std::vector<Bad> bad = {
        {{"DELETE FROM POROST"}, DbErrorCode::NotSupported, "DELETE"},
        {{"INSERT into POROST values (1)"}, DbErrorCode::NotSupported, "INSERT"},
        {{"select NIC from POROST"}, DbErrorCode::FieldNotFound, "NIC"},
        {{"select * from NEEXISTUJE"}, DbErrorCode::TableNotFound, "NEEXISTUJE"},
        {{"select * from POROST where"}, DbErrorCode::SqlSyntax, ""},
        {{"ALTER TABLE POROST ADD DIL CHAR(1)"}, DbErrorCode::General, "DIL"},
        {{"ALTER TABLE POROST ADD X CHAR(1), DROP NIC"}, DbErrorCode::FieldNotFound, "NIC"},
        {{"select POR from POROST where ODD = :chybi"}, DbErrorCode::General, "chybi"},
        {{"ALTER TABLE POROST ADD X CHAR(99999999999999999999)"}, DbErrorCode::SqlSyntax, "99999999999999999999"},
        {{"select ODD from POROST where " + std::string(100000, '(') + "1"}, DbErrorCode::SqlSyntax, "nested"},
        {{"select ODD from POROST where " + std::string(100000, '-') + "1"}, DbErrorCode::SqlSyntax, "nested"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.sql[0]);
        TQuery q; Fill(q, b.sql);
        try {
            // The prefix test is case-sensitive, so a select added to this list must start in
            // lower case to go through Open.
            if (b.sql[0].rfind("select", 0) == 0) q.Open();
            else q.ExecSQL();
            ADD_FAILURE() << "no error";
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode, b.code) << e.Message;
            EXPECT_NE(e.Message.find(b.inMessage), std::string::npos) << e.Message;
        }
    }
    TTable t;
    t.DatabaseName = mem.name;
    t.TableName = "POROST";
    t.Open();
    // Proves that none of the refused statements left a trace: the columns and the four rows are
    // as SetUp made them.
    EXPECT_EQ(t.GetFieldNames(), (Strs{"ODD", "DIL", "POR"}));
    EXPECT_EQ(t.RecordCount(), 4);
    // A table held exclusively cannot be altered.
    TTable excl;
    excl.DatabaseName = mem.name;
    excl.TableName = "TABULKA6";
    excl.Exclusive = true;
    excl.Open();
    TQuery q; Fill(q, {"ALTER TABLE TABULKA6 ADD X INTEGER"});
    EXPECT_THROW(q.ExecSQL(), EDBEngineError);
    // The holder still sees its three columns, so the refused ALTER added nothing.
    EXPECT_EQ(excl.FieldCount(), 3);
}

}  // namespace
