// The Word tables 2 to 5 as python-docx reads them back: small result tables of the test's own
// through our shipped templates, each place of the cell schemes, the rows made and taken away,
// the pages of table 2; then a whole run on the bundled sample against its result tables.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/db/table.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/computed_record.h"
#include "report/shell/report_state.h"
#include "report/shell/word/word_output.h"
#include "report/tables/table2_data.h"
#include "report/tables/table3_data.h"
#include "report/tables/table4_data.h"
#include "report/tables/table5_data.h"
#include "report/tables/tests/run_fixture.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/bytes.h"
#include "report/shell/word/tests/docx_cells.h"
#include "test_support/outside_readers.h"

namespace word_tables_test {

namespace fs = std::filesystem;
using TZaznam = std::map<std::string, std::string>;  // field -> value as text
using TBunky = std::map<std::string, std::string>;   // "table row cell" -> text

// The build folder is taken as the parent of the test output folder; the templates and the bundled
// samples folder are read from it.
const fs::path kBuild = fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path();
// Each table has two templates, the plain one for stand area and the one ending in sk for actual
// area. The fixture copies them under these names, and the sample test lays them over whatever its
// prog folder already holds.
const char* const kSablony[] = {"ftab2.docx", "ftab2sk.docx", "ftab3.docx", "ftab3sk.docx",
                                "ftab4.docx", "ftab4sk.docx", "ftab5.docx", "ftab5sk.docx"};

// A result table with the records given by field name, the other numbers 0 as the computation
// leaves them.
void ZapisTabulku(const dexa::TDefiniceTabulky& definice, const fs::path& soubor, const std::vector<TZaznam>& zaznamy) {
    // The columns come from the same definition the report code uses, so a record may name a field
    // of that definition and nothing else has to be kept in step here.
    db::TTable t;
    t.TableName = soubor.string();
    t.TableType = db::ttParadox;
    for (const db::TFieldDef& f : definice.Pole()) t.FieldDefs.Add(f.Name, f.DataType, f.Size);
    t.CreateTable();
    t.Open();
    for (const TZaznam& z : zaznamy) {
        t.Append();
        // The zeros go in before the named values, so a value given in the record overwrites its
        // zero. In the other order each number would end as 0. Text fields that are not named are
        // left as Append makes them.
        for (int i = 0; i < t.FieldCount(); ++i)
            if (t.Fields(i).DataType != db::ftString) t.Fields(i).SetAsFloat(0);
        for (const auto& [pole, hodnota] : z) {
            db::TField& f = t.FieldByName(pole);
            // The values arrive as text and are converted by the column's type. A whole-number
            // column goes through std::stoi, which would cut "1.5" to 1, so fractions belong in
            // the float columns; text that is not a number throws and fails the test.
            if (f.DataType == db::ftString) f.SetAsString(hodnota);
            else if (f.DataType == db::ftSmallint || f.DataType == db::ftInteger) f.SetAsInteger(std::stoi(hodnota));
            else f.SetAsFloat(std::stod(hodnota));
        }
        // Each record has to be posted before the next Append, and the table closed at the end, so
        // that the report code can open the finished file by itself.
        t.Post();
    }
    t.Close();
}

// Compares just the cells listed in the second map; other cells of the document may hold anything.
// A cell that does not exist is reported as "(none)" and the loop goes on, so one run shows all
// the differences.
void Ocekavej(const TBunky& bunky, const TBunky& ocekavane) {
    for (const auto& [kde, text] : ocekavane) {
        const auto i = bunky.find(kde);
        EXPECT_TRUE(i != bunky.end() && i->second == text)
            << kde << ": \"" << (i == bunky.end() ? "(none)" : i->second) << "\", expected \"" << text << "\"";
    }
}

// Builds the key used in the maps, counted from 1: Bunka(3, 6, 4) gives "3 6 4", the fourth cell
// of row 6 in the document's third table.
std::string Bunka(int t, int r, int c) { return std::to_string(t) + " " + std::to_string(r) + " " + std::to_string(c); }

// Each test works on its own copies of the templates in prog and on result tables in Tabulky,
// where the finished documents appear too. SetUp fills the global report state the writer reads,
// and TearDown checks that the writer left nothing behind.
struct TabulkyWordu : ::testing::Test, table1_test::TProstredi {
    ui::ScriptedServices ui;
    TWordOle w;
    fs::path prog = koren / "prog";
    fs::path tabulky = koren / "Tabulky";
    // The bytes of each template copy by file name. TearDown compares against them, so a test that
    // changes a template on purpose must renew its entry.
    std::map<std::string, std::string> puvodni;

    void SetUp() override {
        // This stands first, because without the python-docx module no document can be read back.
        // When the test stops here the map of templates is still empty and the comparison in
        // TearDown has nothing to do.
        QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
        fs::create_directories(prog);
        for (const char* s : kSablony) {
            fs::copy_file(kBuild / s, prog / s);
            puvodni[s] = testsupport::ReadBytes(prog / s);
        }
        // Points the writer at the copies in prog, so a test may alter a template there without
        // touching the one in the build folder.
        AdresarProgramu = prog.string() + "/";
        // The unit's name and validity are expected in the heading of the documents: the name in
        // cell "1 1 2", the two years joined as "2013-2022" in "1 1 3" for tables 2, 4 and 5.
        SpoctenyNazevLHC = "Zkušební celek";
        SpoctenaPlatnostOd = "2013";
        SpoctenaPlatnostDo = "2022";
    }
    void TearDown() override {
        // The templates are input: a writer that saved into one instead of a new document would
        // spoil the next report, and is caught here for every test of the fixture.
        for (const auto& [s, obsah] : puvodni) EXPECT_TRUE(testsupport::ReadBytes(prog / s) == obsah) << s << " changed";
        // Counts the documents still open, which also covers the test where the writer raises
        // halfway through.
        EXPECT_EQ(doc::TDocument::OpenCount(), 0);
        // These two are globals that outlive the fixture object. Left set, they would change the
        // captions and notes in whichever test runs next.
        Nemecky = false;
        JeVybernyLes = false;
    }
};

// ---- table 2

// Category 1 with its clearing, stage 7 and the total; category 2 with a stock but no area;
// category "C" with an empty clearing and stage 1.
std::vector<TZaznam> Tabulka2() {
    // The "Cel" records carry the totals ready made: area 1.5 + 3.456 = 4.956, actual area 1.25 +
    // 3.2 = 4.45. Category 2 has area 8 in its "Cel" record and none in stage 3, which shows that
    // the total does not earn a category its page.
    return {
        {{"Kateg", "1"}, {"Vek_st", "Hol"}, {"Plo_Por_Jehl", "1.5"}, {"Plo_Skut_Jehl", "1.25"}},
        {{"Kateg", "1"}, {"Vek_st", "7"}, {"Zas_Jehl", "1234.4"}, {"TO_Jehl", "10"}, {"TV_Jehl", "20"},
         {"Plo_Por_Jehl", "3.456"}, {"Plo_Skut_Jehl", "3.2"}, {"Zas_List", "99.5"}, {"TO_List", "0"},
         {"TV_List", "7"}, {"Plo_Por_List", "1"}, {"Plo_Skut_List", "0.9"}, {"Plo_Tez", "0.5"},
         {"Zakm", "0.8"}, {"ZakmSkut", "0.75"}},
        {{"Kateg", "1"}, {"Vek_st", "Cel"}, {"Zas_Jehl", "1234.4"}, {"TO_Jehl", "10"}, {"TV_Jehl", "20"},
         {"Plo_Por_Jehl", "4.956"}, {"Plo_Skut_Jehl", "4.45"}, {"Zas_List", "99.5"}, {"TV_List", "7"},
         {"Plo_Por_List", "1"}, {"Plo_Skut_List", "0.9"}, {"Plo_Tez", "0.5"}, {"Zakm", "0.8"}, {"ZakmSkut", "0.7"}},
        {{"Kateg", "2"}, {"Vek_st", "3"}, {"Zas_Jehl", "55"}},
        {{"Kateg", "2"}, {"Vek_st", "Cel"}, {"Zas_Jehl", "55"}, {"Plo_Por_Jehl", "8"}},
        {{"Kateg", "C"}, {"Vek_st", "Hol"}},
        {{"Kateg", "C"}, {"Vek_st", "1"}, {"Zas_Jehl", "77"}, {"Plo_Por_Jehl", "2"}, {"Plo_Skut_Jehl", "2.5"}},
    };
}

// Each page consists of three tables, so categories 1 and C give six tables with one break between
// them: tables 1 to 3 belong to category 1 and 4 to 6 to category C. Category 2 is skipped without
// leaving an empty page.
TEST_F(TabulkyWordu, Table2HasAPagePerCategoryWithStandAreaFilledByTheScheme) {
    ZapisTabulku(kTabulka2, tabulky / "TABULKA2.DB", Tabulka2());
    // One run of the writer: skutecna chooses actual area and with it the document ending in sk,
    // nemecky and vyberny go to the global state, and layout is the cell numbering to use.
    struct Pripad {
        const char* nazev;
        bool skutecna, nemecky, vyberny;
        const char* layout;
        TBunky bunky;
    };
    // The note expected in row 34 when the unit has a selection forest; without one the same cell
    // stays empty.
    const std::string v = "V tabulce nejsou zahrnuty údaje výběrného lesa";
    // Six places stand side by side in a block and blocks start at rows 2, 13 and 24. Stage 1 is
    // thus at row 2 cell 5, stage 7 at row 13 cell 5, and the total, as the 18th place, at row 24
    // cell 5 + 5 = 10. Rows 21 and 22 start one cell earlier. Numbers are rounded and get a
    // decimal comma: 3.456 becomes "3,46" and 99.5 becomes "100". In layout 8.0 some rows start
    // further left, such as row 14 at cell 3.
    const std::vector<Pripad> pripady = {
        {"stand area",
         false, false, true, "9.0",
         {{"tables", "6"}, {"breaks", "1"}, {"1 1 2", "Zkušební celek"}, {"1 1 3", "2013-2022"},
          {"2 2 2", "Les hospodářský"}, {"4 1 2", "Zkušební celek"}, {"5 2 2", "Celkem"},
          // stage 7: block 2, first column
          {"3 13 5", "1234"}, {"3 14 5", "10"}, {"3 15 5", "20"}, {"3 16 5", "3,46"}, {"3 17 5", "100"},
          {"3 18 5", "0"}, {"3 19 5", "7"}, {"3 20 5", "1,00"}, {"3 21 4", "0,50"}, {"3 22 4", "0,80"},
          {"3 13 6", ""}, {"3 12 2", "7"},
          // the total at the place after stage 17
          {"3 24 10", "1234"}, {"3 27 10", "4,96"}, {"3 31 10", "1,00"}, {"3 32 9", "0,50"}, {"3 33 9", "0,80"},
          {"3 34 4", "1,50"}, {"3 34 5", v}, {"6 2 5", "77"}, {"6 5 5", "2,00"}, {"6 34 5", v}, {"6 34 4", "0,00"}}},
        {"actual area in German without selection forest",
         true, true, false, "9.0",
         {{"tables", "6"}, {"breaks", "1"}, {"2 2 2", "Wirtschaftswald"}, {"5 2 2", "gesamt"},
          {"3 13 5", "1234"}, {"3 16 5", "3,20"}, {"3 20 5", "0,90"}, {"3 22 4", "0,75"}, {"3 33 9", "0,70"},
          {"3 34 4", "1,25"}, {"3 34 5", ""}, {"6 5 5", "2,50"}}},
        {"cell layout 8.0",
         false, false, false, "8.0",
         {{"3 13 5", "1234"}, {"3 14 3", "10"}, {"3 15 3", "20"}, {"3 16 4", "3,46"}, {"3 17 5", "100"},
          {"3 19 3", "7"}, {"3 20 4", "1,00"}, {"3 21 4", "0,50"}, {"3 22 4", "0,80"}, {"3 25 8", "10"},
          {"3 27 9", "4,96"}, {"3 24 10", "1234"}}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // The globals and the layout are set anew for each case, before the writer runs, so no
        // case depends on what the previous one left. The result table is written once and serves
        // all three.
        Nemecky = p.nemecky;
        JeVybernyLes = p.vyberny;
        w.WordCellLayout = p.layout;
        // What an interrupted run left behind.
        std::ofstream(tabulky / "SablonaTab2Temp.docx") << "zbytek";
        w.WriteWordTable2(p.skutecna);
        // The writer must cope with the old temporary file, which is not even a Word document, and
        // must remove its own when it is done.
        EXPECT_FALSE(fs::exists(tabulky / "SablonaTab2Temp.docx"));
        // The first and third case write the same Tabulka2.docx, so each document is read back
        // before the next case replaces it.
        Ocekavej(word_test::Bunky(tabulky / (p.skutecna ? "Tabulka2sk.docx" : "Tabulka2.docx")), p.bunky);
    }
}

TEST_F(TabulkyWordu, Table2WithoutAnyStandAreaIsAnEmptyDocumentAndAnUnknownCategoryRaises) {
    // The one record is a total with area 5. Totals are not counted as stand area, so no category
    // qualifies and the result is a document without tables, still written to disk.
    ZapisTabulku(kTabulka2, tabulky / "TABULKA2.DB", {{{"Kateg", "1"}, {"Vek_st", "Cel"}, {"Plo_Por_Jehl", "5"}}});
    w.WriteWordTable2(false);
    Ocekavej(word_test::Bunky(tabulky / "Tabulka2.docx"), {{"tables", "0"}, {"breaks", "0"}});

    // A category past the four captions is refused, not read past them.
    fs::remove(tabulky / "TABULKA2.DB");
    // Stage 1 with an area makes category 7 qualify for a page, so the writer really gets as far
    // as looking up its caption.
    ZapisTabulku(kTabulka2, tabulky / "TABULKA2.DB", {{{"Kateg", "7"}, {"Vek_st", "1"}, {"Plo_Por_Jehl", "5"}}});
    std::string chyba;
    try {
        // If nothing is raised, the message stays empty and the check below fails; the test
        // therefore needs no separate flag for a missing exception.
        w.WriteWordTable2(false);
    } catch (const std::exception& e) {
        chyba = e.what();
    }
    // The message has to quote the category it refused, so that the faulty record can be found.
    EXPECT_NE(chyba.find("\"7\""), std::string::npos) << chyba;
}

// ---- table 3

// The clearings, three species with stand area, one with actual area only, the total and the
// normal area; the names of the last two in the report language.
std::vector<TZaznam> Tabulka3(bool nemecky) {
    // CDr decides the role of a record: 0 the clearings, 27 the total, 99 the normal area, the
    // others here species. The larch record has actual area 3 but stand area 0 and so tests the
    // choice of species. VS17 is 0.004, a value above zero that rounds to nothing.
    return {
        {{"CDr", "0"}, {"Holina", "2.5"}, {"HolinaSkut", "2"}},
        {{"CDr", "1"}, {"Drevina", "smrk"}, {"VS01", "10.5"}, {"VS10", "2"}, {"VS17", "0.004"}, {"Celk", "12.5"},
         {"VS01Skut", "9"}, {"CelkSkut", "11"}, {"Bonita", "28.4"}, {"BonitaSkut", "27"}, {"Zasoba", "1500.4"},
         {"ZasProc", "60"}, {"PloProc", "62.5"}, {"PloSkutProc", "61"}},
        {{"CDr", "5"}, {"Drevina", "modřín"}, {"VS02Skut", "3"}, {"CelkSkut", "3"}, {"Zasoba", "10"}},
        {{"CDr", "12"}, {"Drevina", "buk"}, {"VS05", "6"}, {"Celk", "6"}, {"CelkSkut", "6"}, {"Zasoba", "1000"},
         {"ZasProc", "40"}, {"PloProc", "30"}},
        {{"CDr", "20"}, {"Drevina", "jasan"}, {"VS09", "1.5"}, {"Celk", "1.5"}},
        {{"CDr", "27"}, {"Drevina", nemecky ? "Insgesamt" : "Celkem"}, {"VS01", "10.5"}, {"Celk", "20"},
         {"CelkSkut", "20"}, {"Zasoba", "2500"}, {"ZasProc", "100"}, {"PloProc", "100"}, {"PloSkutProc", "100"}},
        {{"CDr", "99"}, {"Drevina", nemecky ? "Norm.Fläche" : "Norm.pl."}, {"VS01", "5"}, {"Celk", "20"},
         {"Zasoba", "3000"}, {"ZasProc", "5"}},
    };
}

// The document repeats a group of three tables three times. Tables 3 and 6 have two rows above the
// species and two below, so three species give 4 + 3 = 7 rows; table 9 has three above and two
// below, so 5 + 3 = 8.
TEST_F(TabulkyWordu, Table3InsertsARowPerSpeciesWithStandAreaAndFillsTheTotalAndNormalAreaRows) {
    JeVybernyLes = true;
    ZapisTabulku(kTabulka3, tabulky / "TABULKA3.DB", Tabulka3(false));
    w.WriteWordTable3(false);
    w.WriteWordTable3(true);
    const TBunky bunky = word_test::Bunky(tabulky / "Tabulka3.docx");
    // A zero leaves its cell empty, as in "6 3 4", while 0.004 is written as "0,00" in "6 3 10".
    // Table 3 carries VS01 to VS09 in cells 3 to 11; table 6 goes on with VS10 in cell 3, VS17 in
    // cell 10 and the sum in cell 11. The last row of table 9 takes its area from the clearings
    // record.
    Ocekavej(bunky, {
        {"tables", "9"}, {"rows 3", "7"}, {"rows 6", "7"}, {"rows 9", "8"},
        {"1 1 2", "Zkušební celek"}, {"4 1 3", "2013-2022"}, {"7 1 2", "Zkušební celek"},
        {"2 1 2", "Pasečný les"}, {"5 1 2", "Pasečný les"}, {"8 1 2", "Pasečný les"},
        {"3 3 1", "smrk"}, {"3 3 2", "1"}, {"3 3 3", "10,50"}, {"3 3 4", ""}, {"3 4 1", "buk"}, {"3 4 7", "6,00"},
        {"3 5 1", "jasan"}, {"3 5 2", "20"}, {"3 5 11", "1,50"}, {"3 6 1", "Celkem"}, {"3 6 3", "10,50"},
        {"3 7 1", "Norm.pl."}, {"3 7 2", "99"}, {"3 7 3", "5,00"},
        {"6 3 3", "2,00"}, {"6 3 10", "0,00"}, {"6 3 11", "12,50"}, {"6 3 4", ""}, {"6 6 11", "20,00"},
        {"9 4 1", "smrk"}, {"9 4 2", "1"}, {"9 4 3", "28,40"}, {"9 4 4", "1500"}, {"9 4 5", "60,00"},
        {"9 4 6", "12,50"}, {"9 4 7", "62,50"}, {"9 5 1", "buk"}, {"9 5 3", ""}, {"9 6 1", "jasan"}, {"9 6 4", ""},
        {"9 7 1", "Celkem"}, {"9 7 4", "2500"}, {"9 7 7", "100,00"},
        {"9 8 1", "Holina"}, {"9 8 2", "99"}, {"9 8 3", "2,50"}, {"9 8 4", ""}, {"9 8 6", ""}});
    // Larch has no stand area, so its name may not turn up in any cell of the document, not merely
    // be absent from the expected rows.
    for (const auto& [kde, text] : bunky) EXPECT_NE(text, "modřín") << kde;
    // The actual-area document has the same seven rows: species are chosen by stand area here too,
    // and larch stays out despite its actual area of 3. Beech has an area of 6 but a share of 0,
    // written as "0,00"; ash has no actual area and its cell stays empty.
    Ocekavej(word_test::Bunky(tabulky / "Tabulka3sk.docx"),
             {{"rows 3", "7"}, {"3 3 3", "9,00"}, {"3 3 4", ""}, {"6 3 11", "11,00"}, {"9 4 3", "27,00"},
              {"9 4 6", "11,00"}, {"9 4 7", "61,00"}, {"9 5 6", "6,00"}, {"9 5 7", "0,00"}, {"9 6 6", ""},
              {"9 8 3", "2,00"}});

    // German names: the same document.
    ZapisTabulku(kTabulka3, tabulky / "TABULKA3.DB", Tabulka3(true));
    // This test does not set Nemecky: the German names come out of the records themselves, and the
    // writer must recognise the total and the normal area without relying on the Czech words.
    w.WriteWordTable3(false);
    TBunky nemecke = word_test::Bunky(tabulky / "Tabulka3.docx");
    EXPECT_EQ(nemecke["3 7 1"], "Norm.Fläche");
    EXPECT_EQ(nemecke["9 7 1"], "Insgesamt");
    // The name cells are put back to Czech, after which the two maps have to be equal as a whole.
    // That covers each cell and row count, not just a selection.
    nemecke["3 7 1"] = nemecke["6 7 1"] = "Norm.pl.";
    nemecke["3 6 1"] = nemecke["6 6 1"] = nemecke["9 7 1"] = "Celkem";
    EXPECT_EQ(nemecke, bunky);
}

// With no species the row counts fall to the fixed parts, 4 and 5, and the clearing moves up to
// row 5 of table 9. "2 1 2" is empty because the caption "Pasečný les" belongs to units with a
// selection forest.
TEST_F(TabulkyWordu, Table3OfAnEmptyTableHasItsHeaderAndAZeroClearing) {
    ZapisTabulku(kTabulka3, tabulky / "TABULKA3.DB", {});
    w.WriteWordTable3(false);
    Ocekavej(word_test::Bunky(tabulky / "Tabulka3.docx"),
             {{"rows 3", "4"}, {"rows 9", "5"}, {"1 1 2", "Zkušební celek"}, {"9 5 3", "0,00"}, {"2 1 2", ""}});
}

// ---- table 4

TZaznam Zaznam4(const char* kategorie, const char* obmyti, double plocha) {
    // std::to_string gives "12.250000" for 12.25, which the table writer reads back as the same
    // number. The actual area is always 0.5 smaller, so a document using the wrong column shows
    // it: 5 gives "4,50" in the actual-area document.
    return {{"Kategorie", kategorie}, {"Obmyti", obmyti}, {"Por_Plo", std::to_string(plocha)},
            {"Skut_Plo", std::to_string(plocha - 0.5)}, {"Zas_Jehl", "1000.4"}, {"Zas_List", "200.6"},
            {"Zas_Cel", "1201"}};
}

// Records start at row 5 and the note goes to row 6 + n: row 8 for two records, 11 for five, 6 for
// none. The category's name appears where the category differs from the record above, so category
// 1 is named again after category 2 in between. The closing "Cel" record shows neither a name nor
// a rotation.
TEST_F(TabulkyWordu, Table4MakesARowPerRecordAndNamesEachRunOfACategoryOnce) {
    const std::string v = "V tabulce nejsou zahrnuty údaje výběrného lesa";
    struct Pripad {
        const char* nazev;
        std::vector<TZaznam> zaznamy;
        TBunky bunky;
    };
    const std::vector<Pripad> pripady = {
        {"two records",
         {Zaznam4("1", "100", 12.25), Zaznam4(" ", "Cel", 12.25)},
         {{"rows 3", "8"}, {"3 5 1", "1"}, {"3 5 2", "Les hospodářský"}, {"3 5 3", "100"}, {"3 5 4", "12,25"},
          {"3 5 5", "1000"}, {"3 5 6", "201"}, {"3 5 7", "1201"}, {"3 6 2", ""}, {"3 6 3", ""}, {"3 6 4", "12,25"},
          {"3 6 7", "1201"}, {"3 7 1", ""}, {"3 8 1", v}}},
        {"a category returned to",
         {Zaznam4("1", " 90", 1), Zaznam4("1", "110", 2), Zaznam4("2", "130", 3), Zaznam4("1", "150", 4),
          Zaznam4(" ", "Cel", 10)},
         {{"rows 3", "11"}, {"3 5 2", "Les hospodářský"}, {"3 6 2", ""}, {"3 6 4", "2,00"}, {"3 7 1", "2"},
          {"3 7 2", "Les ochranný"}, {"3 8 2", "Les hospodářský"}, {"3 8 3", "150"}, {"3 9 4", "10,00"},
          {"3 9 3", ""}, {"3 11 1", v}}},
        {"no records", {}, {{"rows 3", "9"}, {"1 1 2", "Zkušební celek"}, {"3 5 1", ""}, {"3 6 1", v}}},
    };
    JeVybernyLes = true;
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // Every case brings its own records, so the table of the previous one is removed first.
        fs::remove(tabulky / "TABULKA4.DB");
        ZapisTabulku(kTabulka4, tabulky / "TABULKA4.DB", p.zaznamy);
        w.WriteWordTable4(false);
        const TBunky bunky = word_test::Bunky(tabulky / "Tabulka4.docx");
        Ocekavej(bunky, p.bunky);
        // The last record is the total, in row 4 + n. Its category is a single blank, and trimming
        // accepts both that blank and an empty cell.
        if (!p.zaznamy.empty()) EXPECT_EQ(rtl::Trim(bunky.at(Bunka(3, 4 + static_cast<int>(p.zaznamy.size()), 1))), "");
    }
    // The result table is still the empty one of the last case, so this writes the actual-area
    // document without records.
    w.WriteWordTable4(true);
    Ocekavej(word_test::Bunky(tabulky / "Tabulka4sk.docx"), {{"3 6 1", v}, {"1 1 3", "2013-2022"}});
    // A single record still leaves eight rows, the same as two. The selection forest is switched
    // off as well, so the note's place in row 7 must stay empty.
    ZapisTabulku(kTabulka4, tabulky / "TABULKA4.DB", {Zaznam4("3", "100", 5)});
    JeVybernyLes = false;
    w.WriteWordTable4(true);
    Ocekavej(word_test::Bunky(tabulky / "Tabulka4sk.docx"),
             {{"rows 3", "8"}, {"3 5 2", "Les zvl. určení"}, {"3 5 4", "4,50"}, {"3 7 1", ""}});
}

// ---- table 5

// Record n (from 1): area n + 0.25 (actual n + 0.5), stocks 100 n, 10 n and their sum.
std::vector<TZaznam> Tabulka5(int zaznamu) {
    // Records 1 to 16 run through four categories with four kinds each, and from 17 on through the
    // categories of the selection system. Record 6 gets category index 5 / 4 = 1 and kind index 5
    // % 4 = 1, with area 6.25, actual area 6.5 and stocks 600, 60 and 660. Every number tells
    // which record it came from.
    std::vector<TZaznam> out;
    for (int n = 1; n <= zaznamu; ++n)
        out.push_back({{"Kategorie", kKategorieTabulky5[n <= 16 ? (n - 1) / 4 : (n - 17) % 4]},
                       {"Tvar_Zp", n > 16 ? kVyberneTabulky5 : kTvaryTabulky5[(n - 1) % 4]},
                       {"Por_Plo", std::to_string(n) + ".25"}, {"Skut_Plo", std::to_string(n) + ".5"},
                       {"Zas_Jehl", std::to_string(100 * n)}, {"Zas_List", std::to_string(10 * n)},
                       {"Zas_Cel", std::to_string(110 * n)}});
    return out;
}

// Places are fixed by the record's position in the table. Records 4, 8, 12 and 16 have none in the
// list below, and since their numbers are unique, the comparison with the template would reveal
// them if they were written.
TEST_F(TabulkyWordu, Table5PutsEachRecordInItsFixedPlaceInBothCellLayouts) {
    ZapisTabulku(kTabulka5, tabulky / "TABULKA5.DB", Tabulka5(20));
    // record -> row, first column in 9.0 and 8.0
    struct Misto {
        int zaznam, radek, c90, c80;
    };
    const Misto mista[] = {{1, 6, 4, 4},   {2, 7, 4, 3},   {3, 8, 4, 3},   {5, 9, 4, 4},   {6, 10, 4, 3},
                           {7, 11, 4, 3},  {9, 12, 4, 4},  {10, 13, 4, 3}, {11, 14, 4, 3}, {13, 15, 3, 3},
                           {14, 16, 3, 2}, {15, 17, 3, 2}, {17, 24, 3, 3}, {18, 25, 3, 3}, {19, 26, 3, 3},
                           {20, 27, 2, 2}};
    // The template is read once beforehand, as the reference for the cells the writer must not
    // touch.
    const TBunky sablona = word_test::Bunky(prog / "ftab5.docx");
    for (const char* layout : {"9.0", "8.0"}) {
        SCOPED_TRACE(layout);
        w.WordCellLayout = layout;
        w.WriteWordTable5(false);
        const TBunky bunky = word_test::Bunky(tabulky / "Tabulka5.docx");
        Ocekavej(bunky, {{"1 1 2", "Zkušební celek"}, {"1 1 3", "2013-2022"}});
        TBunky ocekavane;
        for (const Misto& m : mista) {
            const int c = layout == std::string("8.0") ? m.c80 : m.c90;
            // A record fills four cells in a row: area, the two stocks and their sum. Record 5 in
            // layout 9.0 gives row 9, cells 4 to 7: "5,25", "500", "50" and "550".
            ocekavane[Bunka(3, m.radek, c)] = std::to_string(m.zaznam) + ",25";
            ocekavane[Bunka(3, m.radek, c + 1)] = std::to_string(100 * m.zaznam);
            ocekavane[Bunka(3, m.radek, c + 2)] = std::to_string(10 * m.zaznam);
            ocekavane[Bunka(3, m.radek, c + 3)] = std::to_string(110 * m.zaznam);
        }
        Ocekavej(bunky, ocekavane);
        // Everything else as the template has it: the categories' sums and rows 18 to 23 too.
        for (const auto& [kde, text] : sablona)
            if (kde.rfind("3 ", 0) == 0 && !ocekavane.count(kde)) EXPECT_EQ(bunky.at(kde), text) << kde;
    }
    w.WordCellLayout = "9.0";
    // Actual area is n + 0.5, so record 1 shows "1,50" and record 20 "20,50". The last row begins
    // at cell 2, which puts its sum 2200 in cell 5.
    w.WriteWordTable5(true);
    Ocekavej(word_test::Bunky(tabulky / "Tabulka5sk.docx"), {{"3 6 4", "1,50"}, {"3 27 2", "20,50"}, {"3 27 5", "2200"}});
}

TEST_F(TabulkyWordu, Table5RecordsPastTheTwentiethContinueBelowInColumnThree) {
    // A template grown by a copy of its row 26.
    {
        // The same file is opened twice, so that rows can be copied from an unchanged document
        // into the one being altered. Both are closed within this block, as TearDown counts open
        // documents.
        auto d = doc::TDocument::Open(prog / "ftab5.docx");
        auto zdroj = doc::TDocument::Open(prog / "ftab5.docx");
        d->Table(3).AppendRowsFrom(zdroj->Table(3), 26);
        d->SaveAs(prog / "ftab5.docx");
        d->Close();
        zdroj->Close();
        // The template was changed on purpose; without renewing the stored bytes TearDown would
        // report it as damaged by the writer.
        puvodni["ftab5.docx"] = testsupport::ReadBytes(prog / "ftab5.docx");
    }
    // Record 21 continues the row count of the selection system, 21 + 7 = 28, but begins at cell
    // 3, unlike record 20 in row 27 at cell 2. Its sum is 110 * 21 = 2310.
    ZapisTabulku(kTabulka5, tabulky / "TABULKA5.DB", Tabulka5(21));
    w.WriteWordTable5(false);
    Ocekavej(word_test::Bunky(tabulky / "Tabulka5.docx"),
             {{"3 27 2", "20,25"}, {"3 28 3", "21,25"}, {"3 28 6", "2310"}, {"3 29 3", ""}});
}

// ---- the bundled sample

struct UkazkaWordu : run_test::Vypocet {
    // The run takes its source data from the bundled sample instead of data made by a test.
    fs::path Zdroj() const override { return kBuild / "samples"; }
};

// The cells of a table of records read through the dataset layer.
std::vector<std::map<std::string, double>> Hodnoty(const fs::path& soubor, std::vector<std::string>* texty = nullptr,
                                                   const char* textovePole = nullptr) {
    // Returns one map per record with the numeric fields. If texty is given, textovePole must name
    // a text field; its values are appended in record order, so the same index finds the record in
    // both lists.
    db::TTable t;
    t.TableName = soubor.string();
    t.ReadOnly = true;
    t.Open();
    std::vector<std::map<std::string, double>> out;
    for (t.First(); !t.Eof(); t.Next()) {
        std::map<std::string, double> r;
        for (int i = 0; i < t.FieldCount(); ++i)
            if (t.Fields(i).DataType != db::ftString) r[t.Fields(i).FieldName] = t.Fields(i).AsFloat();
        if (texty) texty->push_back(t.FieldByName(textovePole).AsString());
        out.push_back(r);
    }
    return out;
}

std::string Cislo(const char* format, double v) { return CisloWordu(format, v); }

TEST_F(UkazkaWordu, TheSamplesTablesInWordMatchItsResultTables) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    Nacti();
    FVypoc = std::make_unique<TFVypoc>();
    // The whole computation runs first, because the tables it leaves are both the input of the
    // Word reports and the standard they are checked against. Any message shown to the user on the
    // way fails the test.
    SpustVypocet();
    ASSERT_EQ(ui.Texts(), std::vector<std::string>{});
    for (const char* s : kSablony) fs::copy_file(kBuild / s, prog / s, fs::copy_options::overwrite_existing);
    AdresarProgramu = prog.string() + "/";
    // The unit as the main form's load names it, which the run's record repeats.
    const TSpoctenyCelek zaznam = CtiSpoctenyCelek("A1");
    ASSERT_TRUE(zaznam.Uplny);
    KodLHC = zaznam.Kod;
    NazevLHC = zaznam.Nazev;
    TWordOle w;
    w.BitBtn2Click();
    // Ticks tables 2 to 5, and the one call below then has to make both the stand-area and the
    // actual-area document of each.
    for (int i : {2, 3, 4, 5}) w.Checked[i] = true;
    w.WriteWordReports();
    ASSERT_EQ(ui.Texts(), std::vector<std::string>{});
    for (const char* f : {"Tabulka2", "Tabulka3", "Tabulka4", "Tabulka5"})
        for (const char* sk : {"", "sk"}) EXPECT_TRUE(fs::exists(Tabulky(std::string(f) + sk + ".docx"))) << f << sk;

    // Table 2: a page per category with stand area; the first page's total.
    std::vector<std::string> vek;
    std::vector<std::string> kateg;
    const auto t2 = Hodnoty(Tabulky("TABULKA2.DB"), &vek, "Vek_st");
    // The helper returns one text column at a time, so the table is read twice. Ages and
    // categories line up with t2 by index.
    Hodnoty(Tabulky("TABULKA2.DB"), &kateg, "Kateg");
    std::map<std::string, double> plochy;
    for (std::size_t i = 0; i < t2.size(); ++i)
        if (vek[i] != "Cel") plochy[kateg[i]] += t2[i].at("Plo_Por_Jehl") + t2[i].at("Plo_Por_List");
    // Adding up also creates entries for categories without area. They are dropped here, as they
    // get no page, leaving exactly the categories whose pages are counted.
    std::erase_if(plochy, [](const auto& p) { return p.second <= 0; });
    ASSERT_FALSE(plochy.empty());
    const TBunky b2 = word_test::Bunky(Tabulky("Tabulka2.docx"));
    EXPECT_EQ(b2.at("tables"), std::to_string(3 * plochy.size()));
    EXPECT_EQ(word_test::Bunky(Tabulky("Tabulka2sk.docx")).at("tables"), std::to_string(3 * plochy.size()));
    // The map is sorted by category, so its first entry is the category expected on the first
    // page. Its "Cel" record belongs in the place after stage 17, from row 24.
    for (std::size_t i = 0; i < t2.size(); ++i)
        if (kateg[i] == plochy.begin()->first && vek[i] == "Cel") {
            EXPECT_EQ(b2.at("3 24 10"), Cislo("%9.0f", t2[i].at("Zas_Jehl")));
            EXPECT_EQ(b2.at("3 27 10"), Cislo("%9.2f", t2[i].at("Plo_Por_Jehl")));
            EXPECT_EQ(b2.at("3 33 9"), Cislo("%9.2f", t2[i].at("Zakm")));
        }

    // Table 3: a row per species with stand area; the first species' row.
    std::vector<std::string> drevina;
    const auto t3 = Hodnoty(Tabulky("TABULKA3.DB"), &drevina, "Drevina");
    std::vector<std::size_t> druhy;
    for (std::size_t i = 0; i < t3.size(); ++i)
        if (t3[i].at("Celk") > 0 && t3[i].at("CDr") != 27 && t3[i].at("CDr") != 99) druhy.push_back(i);
    ASSERT_FALSE(druhy.empty());
    const TBunky b3 = word_test::Bunky(Tabulky("Tabulka3.docx"));
    // The fixed parts are 4 and 5 rows, as in the small tables above, and each species with stand
    // area adds one.
    EXPECT_EQ(b3.at("rows 3"), std::to_string(4 + druhy.size()));
    EXPECT_EQ(b3.at("rows 9"), std::to_string(5 + druhy.size()));
    const auto& prvni = t3[druhy[0]];
    EXPECT_EQ(b3.at("3 3 1"), drevina[druhy[0]]);
    EXPECT_EQ(b3.at("9 4 6"), CisloWordu("%10.2f", prvni.at("Celk")));
    EXPECT_EQ(b3.at("6 3 11"), CisloWordu("%9.2f", prvni.at("Celk")));
    // A stock of zero leaves the cell empty instead of showing "0", so the comparison holds just
    // for a stock above zero.
    if (prvni.at("Zasoba") > 0) EXPECT_EQ(b3.at("9 4 4"), CisloWordu("%10.0f", prvni.at("Zasoba")));

    // Table 4: a row per record; the first one.
    const auto t4 = Hodnoty(Tabulky("TABULKA4.DB"));
    ASSERT_FALSE(t4.empty());
    const TBunky b4 = word_test::Bunky(Tabulky("Tabulka4.docx"));
    // The table never has fewer than eight rows when there are records: one record or two give 2 +
    // 6, five give 11.
    EXPECT_EQ(b4.at("rows 3"), std::to_string(std::max<std::size_t>(t4.size(), 2) + 6));
    EXPECT_EQ(b4.at("3 5 4"), CisloWordu("%10.2f", t4[0].at("Por_Plo")));
    EXPECT_EQ(b4.at("3 5 7"), CisloWordu("%10.0f", t4[0].at("Zas_Cel")));
    EXPECT_EQ(word_test::Bunky(Tabulky("Tabulka4sk.docx")).at("3 5 4"), CisloWordu("%10.2f", t4[0].at("Skut_Plo")));

    // Table 5: the sums of all categories and of the selection system.
    const auto t5 = Hodnoty(Tabulky("TABULKA5.DB"));
    // The count must be 20 before the fixed indexes are used: index 0 is record 1 in row 6, index
    // 12 record 13 in row 15, and index 19 record 20 in row 27.
    ASSERT_EQ(t5.size(), 20u);
    const TBunky b5 = word_test::Bunky(Tabulky("Tabulka5.docx"));
    EXPECT_EQ(b5.at("3 6 4"), CisloWordu("%10.2f", t5[0].at("Por_Plo")));
    EXPECT_EQ(b5.at("3 15 6"), CisloWordu("%10.0f", t5[12].at("Zas_Cel")));
    EXPECT_EQ(b5.at("3 27 2"), CisloWordu("%10.2f", t5[19].at("Por_Plo")));
    EXPECT_EQ(word_test::Bunky(Tabulky("Tabulka5sk.docx")).at("3 27 2"), CisloWordu("%10.2f", t5[19].at("Skut_Plo")));
}

}  // namespace word_tables_test
