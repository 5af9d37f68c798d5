// The Word lists of the side tables on small tables of the test's own, read back by python-docx:
// pages and rows, the cells and their formats, the progress line, a stop and an empty table.
#include "report/shell/word/word_lists.h"

#include <gtest/gtest.h>

#include "platform/db/table.h"
#include "report/shell/word/tests/word_test_support.h"
#include "report/tables/side_table_data.h"
#include "shared_routines/result_table.h"

// Named, so that it stays apart from the other suites of the unity build.
namespace word_lists_test {

namespace fs = std::filesystem;
using Strs = std::vector<std::string>;
using TZaznam = std::map<std::string, db::Value>;
using word_test::CtiDocx;

// The folder above the test output directory holds an untouched fZales.docx. The test that
// overwrites the template in prog copies it back from here.
const fs::path kBuild = fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path();

// The tests in this suite follow one path: Tabulka stores a small table, a writer turns it into a
// document in tabulky, and Cti reads the cells back into a map of strings. FInfoBezOkna() and
// ZapisPrerusen are state outside the fixture that a writer leaves changed, so a test that runs
// two writers resets what it needs in between.
struct Seznamy : ::testing::Test, word_test::TProstrediWordu {
    // Creates the table with the fields of the definition, under the definition's own file name
    // unless another is given. The records go in by Append and Post in the order of the vector,
    // which matters because several lists break pages or groups by neighbouring records.
    void Tabulka(const dexa::TDefiniceTabulky& d, const std::vector<TZaznam>& zaznamy, const char* soubor = nullptr) const {
        db::TTable t;
        VytvorTabulku(t, (tabulky / (soubor ? soubor : d.Soubor)).string(), d.Pole());
        for (const TZaznam& z : zaznamy) {
            t.Append();
            // Only fields named in the record are set. A field left out stays unset, which is how
            // the tests get an empty area or an unknown conifer flag.
            for (const auto& [pole, hodnota] : z) t.FieldByName(pole).SetValue(hodnota);
            t.Post();
        }
        // The table is closed here because the writers open it themselves by its file.
        t.Close();
    }
    // A missing document is reported with EXPECT, since ASSERT cannot be used in a function that
    // returns a value. The map is keyed by "table row cell", counted from 1, so "1 5 2" is table
    // 1, row 5, cell 2. Further keys such as "rows 1", "tables" and "body" describe the whole.
    std::map<std::string, std::string> Cti(const char* vystup) const {
        EXPECT_TRUE(fs::exists(tabulky / vystup)) << vystup;
        return CtiDocx(tabulky / vystup);
    }
    // The texts of one column from a row to the end of the first table.
    static Strs Sloupec(std::map<std::string, std::string>& d, int sloupec, int od = 5) {
        Strs out;
        for (int r = od; r <= std::stoi(d["rows 1"]); ++r) out.push_back(d["1 " + std::to_string(r) + " " + std::to_string(sloupec)]);
        return out;
    }
    static Strs Texty() { return FInfoBezOkna().Texty; }
    static std::string Posledni() { return FInfoBezOkna().Label2; }
};

bool Obsahuje(const std::string& s, const std::string& co) { return s.find(co) != std::string::npos; }

// ---- felling deviations

std::vector<TZaznam> Tezby() {
    // Only the paragraph, the district, the number and the area differ between records, so the
    // page breaks can come from nothing else. " 1a " is padded to show that the list trims it.
    auto z = [](const char* paragraf, const char* okres, int odd, double plocha) {
        return TZaznam{{"Paragraf", paragraf}, {"Okr_nazev", okres}, {"LHC_NAZ", "Celek"}, {"Platnost", "2021-2030"},
                       {"Odd", odd},           {"Dil", "a"},         {"Por", "1"},        {"Skup", " 1a "},
                       {"Etaz", "1"},          {"HS", 23},           {"VEK", 60},         {"DuvTO", 5},
                       {"PlochTO", plocha},    {"Poznamka", "ochrana pramene"}};
    };
    // The neighbours differ by district after the second record, by paragraph after the third and
    // by both after the fourth, which makes four pages. The fifth repeats the paragraph and
    // district of the first two and still gets its own page, so pages follow changes and do not
    // gather equal records.
    return {z("§31 odstavec 2", "Plzeň", 1, 3.5), z("§31 odstavec 2", "Plzeň", 2, 0.25),
            z("§31 odstavec 2", "Klatovy", 3, 1), z("§33 odstavec 4", "Klatovy", 4, 2), z("§31 odstavec 2", "Plzeň", 5, 1)};
}

// The reader gives a line break inside a cell as a backslash and an n, hence the doubled backslash
// in the expected titles.
const char* const kTitulDuvTO = "Mýtní těžby vyžadující povolení orgánu státní správy lesů\\npodle ";

TEST_F(Seznamy, FellingDeviationsStartAPageOnEachChangeOfParagraphAndDistrictAndTwoRowsARecord) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    Tabulka(kTabulkaMimoradnychTezeb, Tezby());
    WriteWordFellingDeviations(false);
    auto d = Cti("SDuvTO.docx");
    EXPECT_EQ(d["tables"], "4");
    // Four pages need three breaks: none stands before the first page or after the last.
    EXPECT_EQ(d["breaks"], "3");
    // Each page has four head rows and two rows a record: 4 + 2 * 2 = 8 for the two records of the
    // first page, 4 + 2 = 6 for the single one of the second.
    EXPECT_EQ(d["rows 1"], "8");
    EXPECT_EQ(d["rows 2"], "6");
    EXPECT_EQ(d["1 1 1"] + "/" + d["1 1 3"] + "/" + d["1 1 5"], "Celek/2021-2030/Plzeň");
    EXPECT_EQ(d["3 1 5"], "Klatovy");
    EXPECT_EQ(d["1 2 1"], std::string(kTitulDuvTO) + "§31 odstavec 2 lesního zákona");
    EXPECT_EQ(d["3 2 1"], std::string(kTitulDuvTO) + "§33 odstavec 4 lesního zákona");
    EXPECT_FALSE(Obsahuje(d["runs 1 2 1"], "včetně"));
    // The first row of a record carries its values. The group comes out trimmed, and the area is
    // padded on the left to ten characters, so 3.5 becomes six spaces and "3,50".
    EXPECT_EQ((Strs{d["1 5 1"], d["1 5 2"], d["1 5 4"], d["1 5 6"], d["1 5 7"], d["1 5 8"], d["1 5 9"]}),
              (Strs{"1", "a", "1a", "23", "60", "5", "      3,50"}));
    EXPECT_EQ(d["1 6 1"] + "/" + d["1 6 2"], "Důvod:/ochrana pramene");
    EXPECT_EQ(d["1 7 1"] + "/" + d["1 7 9"] + "/" + d["1 8 2"], "2/      0,25/ochrana pramene");
    EXPECT_EQ(d["4 5 1"], "5");
    // Rows 5 and 7 are the first rows of the two records on the page, and neither has a top border
    // in its first cell.
    EXPECT_EQ(d["top 1 5"].substr(0, 3), "nil");
    EXPECT_EQ(d["top 1 7"].substr(0, 3), "nil");
    // A run is reported as its text, a property and its size. None is what python-docx returns for
    // a property that the run does not set itself.
    EXPECT_EQ(d["runs 1 6 1"], "Důvod:|None|8.0");
    EXPECT_EQ(d["runs 1 8 2"], "ochrana pramene|None|8.0");
    EXPECT_TRUE(Obsahuje(d["jc 1 6 2"], "LEFT")) << d["jc 1 6 2"];
    // The number in this list counts from 1 and runs through the whole table; it does not start
    // again on a new page.
    EXPECT_EQ(Texty(), (Strs{"Zapisuji sestavu 10. Záznam č.:1 / 5", "Zapisuji sestavu 10. Záznam č.:2 / 5",
                             "Zapisuji sestavu 10. Záznam č.:3 / 5", "Zapisuji sestavu 10. Záznam č.:4 / 5",
                             "Zapisuji sestavu 10. Záznam č.:5 / 5"}));
    EXPECT_EQ(doc::TDocument::OpenCount(), 0);
}

TEST_F(Seznamy, FellingDeviationsWithUnplacedReadTheirTableAndAddThePlainNoteToTheTitle) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    // Only the table with the unplaced fellings exists here, so a writer reading the other one
    // would find nothing. The record taken is the fourth, with paragraph 33.
    Tabulka(kTabulkaMimoradnychTezeb_N, {Tezby()[3]});
    WriteWordFellingDeviations(true);
    auto d = Cti("SDuvTO_N.docx");
    EXPECT_FALSE(fs::exists(tabulky / "SDuvTO.docx"));
    EXPECT_EQ(d["1 2 1"], std::string(kTitulDuvTO) + "§33 odstavec 4 lesního zákona (včetně neumístěných těžeb)");
    // The note must be the last run of the title and have its own format. Comparing the cell's
    // text alone would not show whether it shares the format of the words before it.
    const std::string runs = d["runs 1 2 1"];
    EXPECT_TRUE(runs.ends_with(" (včetně neumístěných těžeb)|False|10.0")) << runs;
    EXPECT_EQ(Posledni(), "Zapisuji sestavu 11. Záznam č.:1 / 1");
}

TEST_F(Seznamy, FellingDeviationsStoppedAfterTheSecondRecordAndOnAnEmptyTable) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    Tabulka(kTabulkaMimoradnychTezeb, Tezby());
    // The stop is requested when this progress text appears, that is, while the second record is
    // in hand. That record is still finished, so its rows 7 and 8 are there, and the page for the
    // third is never begun.
    ui.prerusPri = "Zapisuji sestavu 10. Záznam č.:2 / 5";
    WriteWordFellingDeviations(false);
    auto d = Cti("SDuvTO.docx");
    EXPECT_EQ(d["tables"], "1");
    EXPECT_EQ(d["rows 1"], "8");
    EXPECT_EQ(d["1 7 1"], "2");
    EXPECT_EQ(d["body"], "Sestava je nedokončená.");
    EXPECT_EQ(Posledni(), ui.prerusPri);

    // The stop flag outlives the run that raised it, so it is cleared before the next one. The
    // trigger text may stay: the next run is list 11 over an empty table and never shows it.
    ZapisPrerusen = false;
    Tabulka(kTabulkaMimoradnychTezeb_N, {});
    WriteWordFellingDeviations(true);
    auto prazdny = Cti("SDuvTO_N.docx");
    // An empty table still gives a saved document, but one without a page, since a page is added
    // only for a record.
    EXPECT_EQ(prazdny["tables"], "0");
    EXPECT_EQ(prazdny["body"], "");
}

// ---- amelioration species

TEST_F(Seznamy, AmeliorationSharesAreComparedRoundedHalfToEvenAndOnlyTheExceededListRewritesTheTitle) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    // MZD is the share found and MZDDleHS the share to compare it with. District 1 is Plzeň and
    // any other number here Klatovy, so the page break falls between the fourth and fifth records.
    auto z = [](int okres, int odd, double mzd, double dleHS) {
        return TZaznam{{"OKRES", okres}, {"Okr_nazev", okres == 1 ? "Plzeň" : "Klatovy"},
                       {"LHC_NAZ", "Celek"}, {"Platnost", "2021-2030"}, {"Odd", odd}, {"Dil", "b"}, {"Por", "2"},
                       {"Skup", "1"}, {"Etaz", "1"}, {"ETAZ_PS", 3.5}, {"HS", 45}, {"LT", "3K"}, {"MZD", mzd},
                       {"MZDDleHS", dleHS}, {"Poznamka", "pozn"}};
    };
    // Both shares are rounded before they are compared. 24.5 and 24.0 both give 24 and 24.6 and
    // 25.4 both give 25, so the first two records are in neither list. 25.5 gives 26 against 25
    // and counts as exceeded. Rounding halves up would turn 24.5 into 25 and wrongly put the first
    // record among the exceeded.
    Tabulka(kTabulkaMelioracnichDrevin, {z(1, 1, 24.5, 24.0), z(1, 2, 24.6, 25.4), z(1, 3, 25.5, 25.0),
                                         z(1, 4, 10, 20), z(2, 5, 5, 30), z(2, 6, 40, 30), z(2, 7, 1, 2)});
    WriteWordAmeliorationSpecies(false);
    auto d = Cti("SMelDr.docx");
    EXPECT_EQ(d["tables"], "2");
    EXPECT_EQ(d["breaks"], "1");
    // This template has five head rows, so the data start at row 6. Of the first district only
    // record 4 falls short (10 against 20), and it takes two rows, the second with the reason.
    EXPECT_EQ(Sloupec(d, 1, 6), (Strs{"4", "Důvod nedodržení:"}));
    EXPECT_EQ((Strs{d["1 6 6"], d["1 6 7"], d["1 6 8"], d["1 6 9"], d["1 6 10"], d["1 7 2"]}),
              (Strs{"      3,50", "45", "3K", "20", "10", "pozn"}));
    // Records 5 and 7 fall short in the second district, giving 5 + 2 * 2 = 9 rows with the
    // records at rows 6 and 8. Record 6 exceeds its share and leaves no gap.
    EXPECT_EQ(d["rows 2"], "9");
    EXPECT_EQ(d["2 6 1"] + " " + d["2 8 1"] + " " + d["2 1 5"], "5 7 Klatovy");
    EXPECT_EQ(d["1 2 1"], "Seznam jednotek rozdělení lesa ve kterých nebyl dodržen podíl\\n"
                          "mel. a zpev. dřevin dle přílohy č.3 vyhlášky č.83/1996 Sb.");
    // The number shown is that of the records passed before, so record 4 appears as 3. Records
    // that do not belong to the list show no text.
    EXPECT_EQ(Texty(), (Strs{"Zapisuji sestavu 8. Záznam č.:3 / 7", "Zapisuji sestavu 8. Záznam č.:4 / 7",
                             "Zapisuji sestavu 8. Záznam č.:6 / 7"}));

    // A fresh state drops the texts of the first list; otherwise Texty() would return both runs
    // together.
    FInfoBezOkna() = TInfoBezOkna();
    WriteWordAmeliorationSpecies(true);
    auto h = Cti("SMelDr_h.docx");
    // Cells 9 and 10 hold the required and the actual share as rounded for the comparison, so the
    // stored 25.5 is printed as 26.
    EXPECT_EQ(h["1 6 1"] + " " + h["1 6 9"] + " " + h["1 6 10"], "3 25 26");
    EXPECT_EQ(h["2 6 1"], "6");
    EXPECT_EQ(h["1 2 1"], "Seznam jednotek rozdělení lesa ve kterých byl překročen podíl\\n"
                          "mel. a zpev. dřevin dle přílohy č.3 vyhlášky č.83/1996 Sb");
    EXPECT_EQ(Texty(), (Strs{"Zapisuji sestavu 9. Záznam č.:2 / 7", "Zapisuji sestavu 9. Záznam č.:5 / 7"}));
}

// ---- afforestation

std::vector<TZaznam> Zalesneni() {
    auto z = [](int odd, int zpusob, std::optional<double> plocha, const char* drev) {
        TZaznam r{{"LHC_NAZ", "Celek"}, {"Platnost", "2021-2030"}, {"Odd", odd}, {"Dil", "a"}, {"Por", "1"},
                  {"Skup", "1"}, {"StareOzn", " 1a1 "}, {"Zp_zal", zpusob}, {"Drev", drev}, {"Procento", 60},
                  {"PlochDrev", 1.2}};
        // Without an area the field stays unset, which the list must keep apart from a stored 0.
        if (plocha) r["PlochZal"] = *plocha;
        return r;
    };
    // The codes of the six records are 1, 1, 4, 5, 7 and 2. One record has no area and one has the
    // area 0, so both cases pass through the selection and the total.
    return {z(1, 1, 2.0, "SM"), z(1, 1, std::nullopt, "BK"), z(2, 4, 0.0, "DB"), z(3, 5, 1.5, "JD"), z(4, 7, 3.0, "MD"),
            z(5, 2, 0.75, "BO")};
}

TEST_F(Seznamy, AfforestationKindsSelectTheirCodesAndTotalTheAreasWritten) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    Tabulka(kTabulkaHolin, Zalesneni());
    struct Pripad {
        int druh;
        const char* vystup;
        std::string titul;
        Strs odd;  // column 1 from row 5 to the end
        std::string soucet;
    };
    // Kind 0 takes every record: 2 + 0 + 1.5 + 3 + 0.75 = 7.25, the unset area adding nothing.
    // Kind 1 takes codes 1 and 4, kind 2 code 2 and kind 3 code 5. Code 7 is therefore found in
    // kind 0 alone. The last empty text in each column is the blank data row that stays at the end
    // of the table.
    const std::vector<Pripad> pripady = {
        {0, "SZales.docx", "Plánované zalesnění", {"1", "1", "2", "3", "4", "5", ""}, "      7,25"},
        {1, "SHolina.docx", "Zalesnění holin", {"1", "1", "2", ""}, "      2,00"},
        {2, "SVyleps.docx", "Plánované vylepšení", {"5", ""}, "      0,75"},
        {3, "SZTezby.docx", "Zalesnění z umístěné těžby", {"3", ""}, "      1,50"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.vystup);
        FInfoBezOkna() = TInfoBezOkna();
        WriteWordAfforestation(p.druh);
        auto d = Cti(p.vystup);
        EXPECT_EQ(d["tables"], "2");
        EXPECT_EQ(d["1 1 1"] + "/" + d["1 1 3"], "Celek/2021-2030");
        EXPECT_EQ(d["1 2 1"], p.titul);
        EXPECT_EQ(Sloupec(d, 1), p.odd);
        EXPECT_EQ(d["2 2 4"], p.soucet);
        // Records are counted before they are selected: six texts appear even for kind 2, which
        // writes a single row.
        EXPECT_EQ(Texty().size(), 6u);
        EXPECT_EQ(Posledni(), "Zapisuji sestavu " + std::to_string(12 + p.druh) + ". Záznam č.:6 / 6");
        if (p.druh == 1) {
            EXPECT_EQ((Strs{d["1 5 5"], d["1 5 6"], d["1 5 7"], d["1 5 8"], d["1 5 9"], d["1 5 10"]}),
                      (Strs{"1a1", "1", "      2,00", "SM", "60", "      1,20"}));
            EXPECT_EQ(d["1 6 7"], "") << "an empty area leaves the cell";
            EXPECT_EQ(d["1 7 7"], "      0,00");
        }
    }
}

TEST_F(Seznamy, AfforestationWithAOneTableTemplateAStopOrNoRecord) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    Tabulka(kTabulkaHolin, Zalesneni());
    // The stop comes during the second record, which is still written. The blank row and the
    // second table remain, but the total cell stays empty, because a sum over part of the records
    // would pass for the whole.
    ui.prerusPri = "Zapisuji sestavu 12. Záznam č.:2 / 6";
    WriteWordAfforestation(0);
    auto d = Cti("SZales.docx");
    EXPECT_EQ(Sloupec(d, 1), (Strs{"1", "1", ""}));
    EXPECT_EQ(d["2 2 4"], "") << "no total after a stop";
    EXPECT_EQ(d["body"], "Sestava je nedokončená.");

    ui.prerusPri.clear();
    ZapisPrerusen = false;
    // Replaces the template with one that has no second table for the total. The existing file
    // must be overwritten explicitly, as copy_file otherwise fails on it. The list is then still
    // written, after a message, with its one table.
    fs::copy_file(prog / "fMelDr.docx", prog / "fZales.docx", fs::copy_options::overwrite_existing);
    WriteWordAfforestation(1);
    EXPECT_EQ(ui.Texts(), Strs{"V programové složce je nesprávná šablona fZales.docx.\r\nSestava bude bez sumáře."});
    EXPECT_EQ(Cti("SHolina.docx")["tables"], "1");

    fs::copy_file(kBuild / "fZales.docx", prog / "fZales.docx", fs::copy_options::overwrite_existing);
    // Removes the six records, so that the next table really starts empty.
    fs::remove(tabulky / "TBHolina.DB");
    Tabulka(kTabulkaHolin, {});
    WriteWordAfforestation(2);
    auto prazdny = Cti("SVyleps.docx");
    EXPECT_EQ(prazdny["1 1 1"] + prazdny["1 1 3"], "");
    // Four head rows and the blank data row are left. Unlike after a stop, the total is written
    // here as zero.
    EXPECT_EQ(prazdny["rows 1"], "5");
    EXPECT_EQ(prazdny["2 2 4"], "      0,00");
    EXPECT_EQ(doc::TDocument::OpenCount(), 0);
}

// ---- afforestation by species

TEST_F(Seznamy, AfforestationBySpeciesInsertsItsRowsAndSplitsTheTotalIntoConifersAndBroadleaves) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    // The three partial areas are a half and two quarters of the whole, so they add up to it. A
    // conifer flag of nullopt leaves the field unset.
    auto z = [](const char* drev, int kod, std::optional<bool> jehl, double cel, double podil) {
        TZaznam r{{"DREV", drev}, {"Kod", kod}, {"LHC_NAZ", "Celek"}, {"Platnost", "2021-2030"}, {"PlochHol", cel / 2},
                  {"PlochVyl", cel / 4}, {"PlochTez", cel / 4}, {"PlochCel", cel}, {"ProcPloCel", podil}};
        if (jehl) r["Jehl"] = *jehl;
        return r;
    };
    struct Pripad {
        const char* nazev;
        std::vector<TZaznam> druhy;
        std::map<std::string, std::string> bunky;
    };
    // The template has one species row, two rows after it and then the total, conifers and
    // broadleaves. Each species beyond the first inserts a row: one species has its total in row 8
    // of 10, three in row 10 of 12. The shares of the two groups come from the areas, so BK has a
    // stored 33.33 while the broadleaves get 1 / 4 = 25,0. With no species the shares are 0,0
    // despite the zero divisor.
    const std::vector<Pripad> pripady = {
        {"one conifer",
         {z("SM", 1, true, 2, 100)},
         {{"1 1 1", "Celek"}, {"1 1 3", "2021-2030"}, {"1 5 1", "SM"}, {"1 5 2", "1,00"}, {"1 5 5", "2,00"},
          {"1 5 6", "100,0"}, {"1 8 2", "1,00"}, {"1 8 3", "0,50"}, {"1 8 4", "0,50"}, {"1 8 5", "2,00"},
          {"1 8 6", "100,0"}, {"1 9 5", "2,00"}, {"1 9 6", "100,0"}, {"1 10 5", "0,00"}, {"1 10 6", "0,0"},
          {"rows 1", "10"}}},
        {"three in the order of their number, the shares as stored",
         {z("BK", 20, false, 1, 33.33), z("SM", 1, true, 2, 50), z("BO", 2, true, 1, 25)},
         {{"1 5 1", "SM"}, {"1 6 1", "BO"}, {"1 7 1", "BK"}, {"1 7 6", "33,3"}, {"1 10 5", "4,00"},
          {"1 10 6", "100,0"}, {"1 11 5", "3,00"}, {"1 11 6", "75,0"}, {"1 12 5", "1,00"}, {"1 12 6", "25,0"},
          {"rows 1", "12"}}},
        {"unknown kind counts as broadleaf", {z("JV", 5, std::nullopt, 2, 100)}, {{"1 9 5", "0,00"}, {"1 10 5", "2,00"}, {"1 10 6", "100,0"}}},
        {"no species",
         {},
         {{"1 1 1", ""}, {"1 5 1", ""}, {"1 8 2", "0,00"}, {"1 8 5", "0,00"}, {"1 8 6", "0,0"}, {"1 9 5", "0,00"},
          {"1 9 6", "0,0"}, {"1 10 5", "0,00"}, {"1 10 6", "0,0"}, {"rows 1", "10"}}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        fs::remove(tabulky / "TBZalDre.DB");
        Tabulka(kTabulkaZalesneniDrevin, p.druhy);
        WriteWordAfforestationBySpecies();
        auto d = Cti("SZalDr.docx");
        for (const auto& [k, v] : p.bunky) EXPECT_EQ(d[k], v) << k;
    }
    // This list shows no progress text. The texts are not reset between the cases, so the check
    // covers the four of them.
    EXPECT_TRUE(Texty().empty());
}

// ---- phenotype classes

std::vector<TZaznam> Fenotypy(int n) {
    std::vector<TZaznam> out;
    // The number of the compartment is the record's position, which lets a test see from column 4
    // alone which records were written. The group has an inner space that must survive the
    // trimming of its ends.
    for (int i = 1; i <= n; ++i)
        out.push_back({{"Okres", 3}, {"Majetek", "11"}, {"LesObl", "8"}, {"Drev", "SM"}, {"Odd", i}, {"Dil", "a"},
                       {"Por", "1"}, {"Skup", " 1 a "}, {"Vek", 90}, {"GenKl", "B"}, {"Plocha", 3.5},
                       {"PlDrev", 1.25}, {"HospSoub", 55}, {"ZasobaDrev", 120}, {"ObnTez", 40},
                       {"LHC_NAZ", "Celek"}, {"Platnost", "2021-2030"}, {"StareOzn", "x"}, {"LT", "5S"}, {"LVS", 5}});
    return out;
}

TEST_F(Seznamy, PhenotypeClassesWriteARowARecordAndEndWithTheEmptyDataRow) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    Tabulka(kTabulkaGenKlas, Fenotypy(2));
    WriteWordPhenotypeClasses();
    auto d = Cti("SGenKl.docx");
    // Four head rows, one row for each of the two records and the blank data row at the end make
    // seven.
    EXPECT_EQ(d["rows 1"], "7");
    EXPECT_EQ(Sloupec(d, 4), (Strs{"1", "2", ""}));
    Strs radek;
    for (int c = 1; c <= 18; ++c) radek.push_back(d["1 5 " + std::to_string(c)]);
    EXPECT_EQ(radek, (Strs{"3", "11", "8", "1", "a", "1", "1 a", "x", "SM", "B", "90", "      3,50", "      1,25", "5",
                           "5S", "55", "120", "40"}));
    EXPECT_EQ(d["1 1 1"] + "/" + d["1 1 3"], "Celek/2021-2030");
    // Here the number starts at 0, so the text for the last of two records says 1.
    EXPECT_EQ(Texty(), (Strs{"Zapisuji sestavu 17. Záznam č.:0 / 2", "Zapisuji sestavu 17. Záznam č.:1 / 2"}));
}

TEST_F(Seznamy, PhenotypeClassesStoppedAfterTheThirdWriteTheFourthAndAnUnopenableTableWritesNothing) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    Tabulka(kTabulkaGenKlas, Fenotypy(10));
    // The number 2 belongs to the third record. The stop takes effect one record later in this
    // list than in the others, so records 1 to 4 are in the document.
    ui.prerusPri = "Zapisuji sestavu 17. Záznam č.:2 / 10";
    WriteWordPhenotypeClasses();
    auto d = Cti("SGenKl.docx");
    EXPECT_EQ(Sloupec(d, 4), (Strs{"1", "2", "3", "4", ""}));
    EXPECT_EQ(d["body"], "Sestava je nedokončená.");

    // The document of the stopped run must go first, or its presence at the end would say nothing
    // about the second call.
    fs::remove(tabulky / "SGenKl.docx");
    fs::remove(tabulky / "TBGenKl.DB");
    WriteWordPhenotypeClasses();
    // The checks below index the first message, so the test has to end here if there is none.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.text,
              "Sestava Fenotypově hodnotné porosty\r\nvyžaduje nové položky. \r\nJe nutno znovu provést výpočet.");
    EXPECT_EQ(ui.shown[0].message.buttons, ui::Buttons::OK);
    EXPECT_FALSE(fs::exists(tabulky / "SGenKl.docx"));
    EXPECT_EQ(doc::TDocument::OpenCount(), 0);
}

// ---- tending to 40 years

TZaznam Vychova(const char* klic, double plocha) {
    // The key goes into both POddel and Oddel. The thinning area is half the given area, so each
    // sum can be checked from the areas in the test.
    return {{"POddel", klic}, {"Oddel", klic}, {"Dilec", "a"}, {"Porost", "1"}, {"PorSk", " 1a "}, {"Etaz", "1"},
            {"PloPor", plocha}, {"Probir", plocha / 2}, {"Prorez", 0.25}, {"Naleh", 1}, {"PocZas", 2}};
}

struct Vychova40 : Seznamy {
    void SetUp() override {
        // The head of this list comes from these globals, as the records of the table carry no
        // unit name or validity.
        SpoctenyNazevLHC = "Celek";
        SpoctenaPlatnostOd = "2021";
        SpoctenaPlatnostDo = "2030";
    }
    // Column 1 of the rows from 5 on, and each subtotal as "row:key:sums".
    std::map<std::string, std::string> Zapis(const std::vector<TZaznam>& zaznamy) {
        // Tests call this more than once, so the old table is deleted to keep its records out of
        // the next run.
        fs::remove(tabulky / "TABVYCHO.DB");
        Tabulka(kTabulkaVychovy, zaznamy);
        WriteWordTendingTo40();
        return Cti("SVychova.docx");
    }
};

TEST_F(Vychova40, OneCompartmentGivesItsRowsItsTrimmedSubtotalAndThePaddedTotal) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    auto d = Zapis({Vychova("1", 1), Vychova("1", 2), Vychova("1", 0.5)});
    EXPECT_EQ(d["rows 1"], "11");
    EXPECT_EQ(d["1 1 1"] + "/" + d["1 1 3"], "Celek/2021-2030");
    // After the three records come the subtotal in row 8, a blank row, the total in row 10 and a
    // last blank row: 4 + 3 + 2 + 2 = 11.
    EXPECT_EQ(Sloupec(d, 1), (Strs{"1", "1", "1", "Oddělení", "", "Celkem:", ""}));
    Strs radek;
    for (int c = 1; c <= 10; ++c) radek.push_back(d["1 5 " + std::to_string(c)]);
    EXPECT_EQ(radek, (Strs{"1", "a", "1", "1a", "1", "1,00", "0,50", "0,25", "1", "2"}));
    // The subtotal is trimmed and the total padded to ten characters, though with one compartment
    // both hold 1 + 2 + 0.5 = 3,50.
    EXPECT_EQ((Strs{d["1 8 2"], d["1 8 4"], d["1 8 5"], d["1 8 6"]}), (Strs{"1", "3,50", "1,75", "0,75"}));
    EXPECT_EQ((Strs{d["1 10 4"], d["1 10 5"], d["1 10 6"]}), (Strs{"      3,50", "      1,75", "      0,75"}));
    auto sablona = CtiDocx(prog / "fVychova.docx");
    // The borders are compared with those of the template's second table. If the reader found none
    // there, two missing values would compare equal and prove nothing.
    ASSERT_NE(sablona["top 2 1"], "");
    EXPECT_EQ(d["top 1 8"], sablona["top 2 1"]);
    EXPECT_EQ(d["bottom 1 8"], sablona["bottom 2 1"]);
    EXPECT_EQ(d["bottom 1 10"], sablona["bottom 2 1"]);
    EXPECT_EQ(Texty(), (Strs{"Zapisuji sestavu 18. Záznam č.:1 / 3", "Zapisuji sestavu 18. Záznam č.:2 / 3",
                             "Zapisuji sestavu 18. Záznam č.:3 / 3"}));
}

TEST_F(Vychova40, CompartmentsAreRunsOfExactlyEqualKeys) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    // The key A returns after B and forms a second compartment, while a1 and A1 differ only in
    // case and stay apart. Six records thus give five subtotals, with B summing 2 + 2 = 4.
    auto d = Zapis({Vychova("A", 1), Vychova("B", 2), Vychova("B", 2), Vychova("A", 4), Vychova("a1", 1), Vychova("A1", 1)});
    EXPECT_EQ(Sloupec(d, 2), (Strs{"a", "A", "", "a", "a", "B", "", "a", "A", "", "a", "a1", "", "a", "A1", "", "", ""}));
    EXPECT_EQ((Strs{d["1 6 4"], d["1 10 4"], d["1 13 4"], d["1 16 4"], d["1 19 4"]}),
              (Strs{"1,00", "4,00", "4,00", "1,00", "1,00"}));
    EXPECT_EQ(d["1 21 1"] + d["1 21 4"], "Celkem:     11,00");
}

TEST_F(Vychova40, AStopEndsAfterTheCompartmentWithASubtotalLabelAndAnEmptyTableTotalsZero) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    // The stop is raised at the first record, but the compartment is completed with its second
    // record and its subtotal. The closing sum is then 1 + 2 = 3 and is labelled as a partial one,
    // since compartments 2 and 3 are not in it.
    ui.prerusPri = "Zapisuji sestavu 18. Záznam č.:1 / 4";
    auto d = Zapis({Vychova("1", 1), Vychova("1", 2), Vychova("2", 4), Vychova("3", 8)});
    EXPECT_EQ(Sloupec(d, 1), (Strs{"1", "1", "Oddělení", "", "Mezisoučet:", ""}));
    EXPECT_EQ(d["1 9 4"], "      3,00");
    EXPECT_EQ(d["body"], "Sestava je nedokončená.");

    ui.prerusPri.clear();
    ZapisPrerusen = false;
    auto prazdny = Zapis({});
    // Without records the blank data row is followed directly by the total; no subtotal is
    // written.
    EXPECT_EQ(Sloupec(prazdny, 1), (Strs{"", "Celkem:", ""}));
    EXPECT_EQ(prazdny["1 6 4"] + "|" + prazdny["1 6 6"], "      0,00|      0,00");
    EXPECT_EQ(prazdny["body"], "");
}

}  // namespace word_lists_test
