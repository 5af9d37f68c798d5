// The Word tables 1, 6 and 7 as python-docx reads them back: small result tables of the test's
// own through our shipped templates (the rows and cells each value goes to, what stays as the
// template has it, the options of table 7, the rows made for table 6), then a run on the
// bundled sample against its sources and result tables.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/table.h"
#include "platform/os/ini_file.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/report_state.h"
#include "report/shell/word/tests/docx_cells.h"
#include "report/shell/word/word_output.h"
#include "report/tables/table6_data.h"
#include "report/tables/tests/run_fixture.h"
#include "report/tables/tests/table1_fixture.h"
#include "report/tables/tests/table7_fixture.h"
#include "test_support/bytes.h"

namespace word_tables167_test {

namespace fs = std::filesystem;
using TBunky = std::map<std::string, std::string>;

const fs::path kBuild = fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path();
// Of these tables just table 7 has a separate template for actual area; tables 1 and 6 have one
// each.
const char* const kSablony[] = {"ftab1.docx", "ftab6.docx", "ftab7.docx", "ftab7sk.docx"};

// A missing cell ends this comparison at once, because there is nothing to read from it, but the
// calling test carries on. A wrong text is reported and the remaining cells are still compared.
void Ocekavej(const TBunky& bunky, const TBunky& ocekavane) {
    for (const auto& [kde, text] : ocekavane) {
        const auto i = bunky.find(kde);
        ASSERT_NE(i, bunky.end()) << "no cell " << kde;
        EXPECT_EQ(i->second, text) << "cell " << kde;
    }
}

// One record of TABULKA6.DB.
struct TKatastr {
    std::string Nazev;
    int Kod;
    double Plochy[6];  // Porostni_v, Bezlesi_v, Jine_poz_v, Porostni, Bezlesi, Jine_poz
};

// Works like a small installation in a temporary folder: template copies in prog, result tables
// and finished documents in Tabulky, and the unit's name and validity in the global report state
// that the writer reads.
struct WordTabulky : ::testing::Test, table1_test::TProstredi {
    ui::ScriptedServices ui;
    TWordOle w;
    fs::path prog = koren / "prog";
    fs::path tabulky = koren / "Tabulky";
    std::map<std::string, std::string> sablony;  // the bytes of each template

    void SetUp() override {
        // Checked before anything is copied, so that a skipped test leaves the map of templates
        // empty, which TearDown uses to recognise it.
        QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
        fs::create_directories(prog);
        for (const char* s : kSablony) {
            fs::copy_file(kBuild / s, prog / s);
            sablony[s] = testsupport::ReadBytes(prog / s);
        }
        AdresarProgramu = prog.string() + "/";
        SpoctenyNazevLHC = "Zkušební celek";
        SpoctenaPlatnostOd = "2013";
        SpoctenaPlatnostDo = "2022";
    }
    void TearDown() override {
        if (sablony.empty()) return;  // skipped
        // A template must come out of the test byte for byte as it went in, and no document may
        // stay open, whichever table was written.
        for (const char* s : kSablony)
            if (fs::exists(prog / s)) EXPECT_TRUE(testsupport::ReadBytes(prog / s) == sablony[s]) << s << " changed";
        EXPECT_EQ(doc::TDocument::OpenCount(), 0);
    }
    TBunky Sablona(const char* s) const { return word_test::Bunky(prog / s); }
    void Tabulka6(const std::vector<TKatastr>& katastry) const {
        // The names stand in the same order as the numbers in Plochy; the two are matched by
        // index, so changing one order alone would put areas into the wrong columns.
        static const char* const pole[6] = {"Porostni_v", "Bezlesi_v", "Jine_poz_v", "Porostni", "Bezlesi", "Jine_poz"};
        db::TTable t;
        t.TableName = (tabulky / "TABULKA6.DB").string();
        t.TableType = db::ttParadox;
        for (const db::TFieldDef& f : kTabulka6.Pole()) t.FieldDefs.Add(f.Name, f.DataType, f.Size);
        t.CreateTable();
        t.Open();
        for (const TKatastr& k : katastry) {
            t.Append();
            t.FieldByName("Nazev").SetAsString(k.Nazev);
            t.FieldByName("Kod").SetAsInteger(k.Kod);
            for (int i = 0; i < 6; ++i) t.FieldByName(pole[i]).SetAsFloat(k.Plochy[i]);
            t.Post();
        }
        t.Close();
    }
};

// ---- table 1 -----------------------------------------------------------------------------------

// The 17 records by category, "  " first; each test changes what it needs.
std::vector<table1_test::TRadek> Zaznamy1() {
    // The position in the vector is the category. Small distinct numbers make the subtotals easy
    // to follow: areas 1 + 2 + 3 = 6 for the "21" group, and eleven records of 10 and 0.5 giving
    // 110 and 5.5 for the "31" and "32" groups.
    std::vector<table1_test::TRadek> r(17);
    r[0] = {{"Plocha", 99}, {"Zasoba", 99}};  // "  ": never written
    r[1] = {{"Plocha", 5}, {"Zasoba", 1000}};  // "10"
    r[2] = {{"Plocha", 1}, {"Zasoba", 7}};     // "21a"
    r[3] = {{"Plocha", 2}, {"Tez_Celk", -5}};  // "21b"
    r[4] = {{"Plocha", 3}};                    // "21c"
    for (int i = 5; i <= 15; ++i) r[i] = {{"Zasoba", 10}, {"Zal_tez", 0.5}};  // "31a" ... "32h"
    r[16] = {{"Plocha", 1234.5}, {"Zasoba", 98765.4}, {"Plo_Pror", 0.004}};   // "Cel"
    return r;
}

// Category "10" goes to row 6, the "21" group to rows 7 to 9 with its subtotal in 10, the next
// eleven to rows 11 to 21 with the subtotal in 22, and "Cel" to 23. In layout 8.0 the first row of
// a group keeps its cell numbers and the rows after it start one cell earlier, so the stock of
// "31a" is in cell 5 and that of "31b" in cell 4.
TEST_F(WordTabulky, Table1PlacesTheCategoriesAndSubtotalsInBothCellLayouts) {
    struct Pripad {
        const char* layout;
        TBunky bunky;
    };
    // Table 3's cells by row and cell; an empty text is the template's (its value cells are empty).
    const std::vector<Pripad> pripady = {
        {"9.0",
         {{"3 6 3", "5,00"}, {"3 6 4", "1000"},                    // "10" from cell 3, the blanks' record unread
          {"3 7 4", "1,00"}, {"3 7 5", "7"}, {"3 8 4", "2,00"},    // "21a", "21b" from cell 4
          {"3 8 6", ""},                                           // a negative value leaves the cell
          {"3 9 4", "3,00"}, {"3 10 4", "6,00"}, {"3 10 5", "7"},  // the subtotal of "21a" to "21c" only
          {"3 10 6", ""}, {"3 10 13", ""},                         // a subtotal of 0 is not written
          {"3 11 5", "10"}, {"3 21 5", "10"}, {"3 22 5", "110"}, {"3 22 13", "5,50"},
          {"3 22 4", ""},
          {"3 23 3", "1234,50"}, {"3 23 4", "98765"}, {"3 23 10", "0,00"}, {"3 23 11", ""},  // "Cel" from cell 3
          {"1 1 2", "Zkušební celek"}, {"2 1 2", "2013-2022"},
          {"3 24 2", "2370"}, {"3 24 3", "0"}, {"3 24 4", "0"}}},
        {"8.0",
         {{"3 6 3", "5,00"}, {"3 7 4", "1,00"}, {"3 8 3", "2,00"}, {"3 9 3", "3,00"}, {"3 10 3", "6,00"},
          {"3 10 4", "7"}, {"3 11 4", ""}, {"3 11 5", "10"}, {"3 12 4", "10"}, {"3 21 4", "10"},
          {"3 22 4", "110"}, {"3 22 12", "5,50"}, {"3 23 3", "1234,50"}}},
    };
    auto zaznamy = Zaznamy1();
    // One result table serves both layouts; the second run writes over the document of the first,
    // which has been read by then.
    table1_test::ZapisTabulku1(tabulky / "TABULKA1.DB", zaznamy);
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.layout);
        w.WordCellLayout = p.layout;
        w.WriteWordTable1();
        const TBunky bunky = word_test::Bunky(tabulky / "Tabulka1.docx");
        Ocekavej(bunky, p.bunky);
        // The value 99 occurs only in the first record, whose category is blank. Finding it
        // anywhere would mean that record was written or added into a subtotal.
        for (const auto& [kde, text] : bunky) EXPECT_EQ(text.find("99"), std::string::npos) << kde << " " << text;
    }
}

TEST_F(WordTabulky, Table1ShorterThanItsCategoriesLeavesTheRestAsTheTemplateHasItAndSumsEachRecordOnce) {
    auto zaznamy = Zaznamy1();
    // Leaves five records of the second group, so its subtotal has to be 5 * 10 = 50 and 5 * 0.5 =
    // 2.5. Reading past the end and counting the last record again would give more.
    zaznamy.resize(10);  // to "32b"
    table1_test::ZapisTabulku1(tabulky / "TABULKA1.DB", zaznamy);
    // A zero here is still written, as "0" in row 24, unlike the zero values in the category rows,
    // which leave their cells alone.
    celek.GetLHC()->ETAT = 0;
    w.WriteWordTable1();
    const TBunky bunky = word_test::Bunky(tabulky / "Tabulka1.docx");
    const TBunky sablona = Sablona("ftab1.docx");
    // Rows 16 to 21 belong to the categories cut off and row 23 to "Cel". Row 22 is left out of
    // the list because its subtotal is still written.
    for (int radek : {16, 17, 18, 19, 20, 21, 23})
        for (int c = 1; c <= 13; ++c) {
            const std::string kde = "3 " + std::to_string(radek) + " " + std::to_string(c);
            // Rows differ in their number of cells, so places the template does not have are
            // passed over.
            if (sablona.count(kde)) EXPECT_EQ(bunky.at(kde), sablona.at(kde)) << kde;
        }
    Ocekavej(bunky, {{"3 15 5", "10"}, {"3 22 5", "50"}, {"3 22 13", "2,50"}, {"3 24 2", "0"}, {"3 10 4", "6,00"}});
}

// ---- table 7 -----------------------------------------------------------------------------------

struct TPripad7 {
    const char* nazev;
    std::function<void(std::vector<table7_test::TRadek>&)> data;
    std::function<void()> volby;
    bool skutecna;
    TBunky bunky;  // of the document's table 3 unless the key names its table
    bool sVybernymLesem = true;
};

// "Hosp+ZU" (record 2) with what most cases read; the other records hold a few values each.
std::vector<table7_test::TRadek> Zaznamy7() {
    // The plain and the Skut fields, and those with and without V, hold different numbers on
    // purpose, so the text in the cell tells which field was read. Record 6 is the fallback for
    // the stock per hectare and gives 2500 / 10 = 250, against 4000 / 20 = 200 from record 2.
    std::vector<table7_test::TRadek> r(11);
    r[0] = {{"Plocha", 100}, {"TVUmis", 40}, {"NPasHaV", 1}, {"PloMytV", 2}, {"ZasMytV", 500}};
    r[2] = {{"Plocha", 400.5}, {"PlochaSkut", 380.25}, {"PloMytV", 20}, {"ZasMytV", 4000}, {"PloMyt", 10},
            {"ZasMyt", 3000}, {"PloSkutMytV", 10}, {"ZasSkutMytV", 2500}, {"NPasHaV", 3}, {"NPasHa", 2},
            {"NPasHaVSkut", 4}, {"TOZProc", 10}, {"TVUmis", 100}, {"TOUmis", 800}, {"TVzProcVEt", 50},
            {"TVzProcV", 70}, {"TVzProcEt", 30}, {"TVzProc", 35}, {"TVzProcVEtSkut", 55}, {"PrumObm", 110.5},
            {"PrumObmSkut", 105}, {"PrumObnD", 20}, {"PrumObnDSkut", 25}, {"VybPlocha", 12.5}, {"VybZasoba", 3400},
            {"VybTVyb", 120}};
    r[3] = {{"Plocha", 50}, {"TVUmis", 7}, {"TOZProc", 33}, {"PloMytV", 5}, {"ZasMytV", 1}};
    r[6] = {{"PloMytV", 10}, {"ZasMytV", 2500}};
    return r;
}

TEST_F(WordTabulky, Table7WritesTheIndicatorsByTheOptionsAndTheVariant) {
    // In the standard case the stock per hectare is 4000 / 20 = 200, and clearing 3 gives 600 in
    // "6 7". Row 7 holds 0.8 of that, 480, and row 8 holds 1.2 times, 720. Tending stays at 100 in
    // row 7 and rises to 120 in row 8; the 10 percent becomes 9 and 11. Row 4 also uses the 200 of
    // record 2, not its own 500 / 2. The expected backslash and n in some captions are two
    // characters of the reader's text, not a line break.
    const std::vector<TPripad7> pripady = {
        {"standard",
         nullptr,
         nullptr,
         false,
         {{"1 1 2", "Zkušební celek"}, {"1 1 3", "2013-2022"},
          {"6 2", "400,50"}, {"6 3", "100"}, {"6 4", "50"}, {"6 5", "800"}, {"6 6", "10"},
          {"6 7", "600"}, {"6 8", "20,00"}, {"6 9", "4000"},
          {"7 3", "100"}, {"7 4", "50"}, {"7 6", "9"}, {"7 7", "480"},
          {"8 3", "120"}, {"8 4", "60"}, {"8 6", "11"}, {"8 7", "720"},
          {"4 2", "100,00"}, {"4 7", "200"}, {"4 9", "500"},
          {"5 2", "0,00"}, {"5 7", "0"}, {"5 8", "0,00"},               // every addressed cell, zero too
          {"10 2", "50,00"}, {"10 3", "7"}, {"10 5", "0"}, {"10 6", ""}, {"10 8", ""},  // cells 6-9 only to "Hosp+ZU"
          {"12 2", "0,00"}, {"12 9", ""},
          {"14 4", "110,50"}, {"15 4", "20,00"}, {"17 4", "200"}, {"18 4", "3,00"},
          {"3 1", "Lesy hospodářské a zvláštního určení"}, {"4 1", "Les hospodářský"}, {"5 1", "Les zvl. určení"},
          {"9 1", "Lesy ochranné"}, {"11 1", "NPR, PR a 1.zóny"},
          {"20 2", ""}, {"21 1", ""}, {"21 2", ""}}},
        {"storeys summed",
         nullptr,
         [] { FDexaGlo->CBSumZakmEtV.Checked = true; },
         false,
         {{"6 4", "70"}, {"8 4", "84"}}},
        {"storeys summed, actual area",
         nullptr,
         [] { FDexaGlo->CBSumZakmEtV.Checked = true; },
         true,
         {{"6 4", "55"}}},
        {"tending intensity, storeys summed",
         nullptr,
         [] {
             // With this option the tending percentage comes from the fields without V: 35 with
             // storeys summed and 30 without, the latter in the actual-area document as well. Row
             // 7 repeats it unchanged.
             FDexaGlo->ProbDet.Checked = true;
             FDexaGlo->CBSumZakmEtV.Checked = true;
         },
         false,
         {{"6 4", "35"}, {"7 4", "35"}}},
        {"tending intensity",
         nullptr,
         [] { FDexaGlo->ProbDet.Checked = true; },
         true,
         {{"6 4", "30"}}},
        {"final-felling stands",
         nullptr,
         [] { FDexaGlo->MytPorDet.Checked = true; },
         false,
         {{"6 8", "10,00"}, {"6 9", "3000"}, {"17 4", "300"}, {"6 7", "900"}, {"4 8", "0,00"}}},
        {"normal clearing",
         nullptr,
         [] { FDexaGlo->NormPasDet.Checked = true; },
         false,
         {{"6 7", "400"}, {"8 7", "480"}, {"18 4", "3,00"}}},
        {"stock from Celkem",
         [](auto& r) { r[2].erase("PloMytV"); },
         nullptr,
         false,
         {{"17 4", "250"}, {"6 7", "750"}}},
        {"no final felling",
         [](auto& r) {
             // The case before removes the area from record 2 alone, and the stock comes from
             // record 6: 250, times clearing 3 is 750. Here both areas are gone, nothing is left
             // to divide by, and every felling derived from the stock has to be written as 0.
             r[2].erase("PloMytV");
             r[6].erase("PloMytV");
         },
         nullptr,
         false,
         {{"17 4", "0"}, {"4 7", "0"}, {"5 7", "0"}, {"6 7", "0"}, {"7 7", "0"}, {"8 7", "0"}}},
        {"felling by the management set",
         nullptr,
         [] { OdvozTezbyZHS = true; },
         false,
         {{"3 1", "Deduktivní etát"}, {"4 1", "Les hospodářský\\n"}, {"5 1", "Les ochranný\\n  a zvl. určení"},
          {"9 1", "Induktivní etát"}, {"11 1", "Les zvl. určení\\n  a hospodářský"}, {"10 1", "Les ochranný"}}},
        {"selection forest",
         nullptr,
         [] { JeVybernyLes = true; },
         false,
         {{"20 2", "Plocha"}, {"20 3", "Zásoba"}, {"20 4", "Těžba umístěná"}, {"21 1", "Výběrný les"},
          {"21 2", "12,50"}, {"21 3", "3400"}, {"21 4", "120"}}},
        {"selection forest without its columns",
         [](auto& r) {
             // The table of this case is made without these columns, so the record may not name
             // them either. The section still appears, with zeros for its values.
             for (const char* f : {"VybPlocha", "VybZasoba", "VybTVyb"}) r[2].erase(f);
         },
         [] { JeVybernyLes = true; },
         false,
         {{"21 1", "Výběrný les"}, {"21 2", "0,00"}, {"21 3", "0"}, {"21 4", "0"}},
         false},
        {"actual area",
         nullptr,
         nullptr,
         true,
         {{"2 1 1", "Údaje potřebné pro stanovení etátu celkové těžby (skutečná plocha)"},
          {"6 2", "380,25"}, {"6 8", "10,00"}, {"6 9", "2500"}, {"17 4", "250"}, {"6 7", "1000"},
          {"18 4", "4,00"}, {"14 4", "105,00"}, {"15 4", "25,00"}, {"6 3", "100"}, {"6 4", "55"}}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // Each case starts from a fresh set of records, so an erased field is back for the next
        // one.
        auto zaznamy = Zaznamy7();
        if (p.data) p.data(zaznamy);
        fs::remove(tabulky / "TABULKAE.DB");
        table7_test::ZapisTabulkuE(tabulky / "TABULKAE.DB", zaznamy, p.sVybernymLesem);
        // The options are global and would carry over from case to case. All are cleared first and
        // the case's own set afterwards; the other way round they would be lost.
        for (TVolba* v : {&FDexaGlo->CBSumZakmEtV, &FDexaGlo->ProbDet, &FDexaGlo->NormPasDet, &FDexaGlo->MytPorDet})
            v->Checked = false;
        OdvozTezbyZHS = false;
        JeVybernyLes = false;
        if (p.volby) p.volby();
        w.WriteWordTable7(p.skutecna);
        const TBunky bunky = word_test::Bunky(tabulky / (p.skutecna ? "Tabulka7sk.docx" : "Tabulka7.docx"));
        TBunky ocekavane;
        // A key with two spaces already names its table, such as "1 1 2". One with a single space
        // is a row and cell of table 3, so "6 2" becomes "3 6 2".
        for (const auto& [kde, text] : p.bunky)
            ocekavane[std::count(kde.begin(), kde.end(), ' ') == 2 ? kde : "3 " + kde] = text;
        Ocekavej(bunky, ocekavane);
    }
}

// ---- table 6 -----------------------------------------------------------------------------------

TEST_F(WordTabulky, Table6GrowsItsRowsToTheTerritoriesAndKeepsTheTotalsBelowThem) {
    // The totals of the three follow from these numbers: 1234.5 + 1 + 0 = 1235.5, -3 + 1 + 0 = -2,
    // and 1 + 1 + 0.126 = 2.126, shown as "2,13". Trailing spaces of a name are kept, and a
    // negative area is written, unlike in table 1.
    const std::vector<TKatastr> tri = {{"Lhota  ", 712345, {1234.5, -3, 12345678.9, 1, 2, 3}},
                                       {"Újezd", 7, {1, 1, 1, 1, 1, 1}},
                                       {"Dvůr", 800001, {0, 0, 0, 0.126, 0, 0}}};
    struct Pripad {
        const char* nazev;
        std::vector<TKatastr> katastry;
        int radku;
        TBunky bunky;
    };
    // Territories start at row 8 and two rows are there at least, so none and one both give 10
    // rows and three give 11. The total is always the last row. Unused territory rows stay empty,
    // while a total of nothing is written as "0,00".
    const std::vector<Pripad> pripady = {
        {"none", {}, 10,
         {{"1 8 1", ""}, {"1 8 3", ""}, {"1 9 1", ""}, {"1 10 1", "Celkem"}, {"1 10 3", "0,00"}, {"1 10 8", "0,00"}}},
        {"one", {tri[1]}, 10,
         {{"1 8 1", "Újezd"}, {"1 8 2", "7"}, {"1 8 8", "1,00"}, {"1 9 1", ""}, {"1 9 3", ""}, {"1 10 3", "1,00"}}},
        {"three", tri, 11,
         {{"1 8 1", "Lhota  "}, {"1 8 2", "712345"}, {"1 8 3", "1234,50"}, {"1 8 4", "-3,00"},
          {"1 8 5", "12345678,90"}, {"1 8 6", "1,00"}, {"1 9 1", "Újezd"}, {"1 10 1", "Dvůr"}, {"1 10 2", "800001"},
          {"1 10 6", "0,13"}, {"1 10 7", "0,00"}, {"1 11 1", "Celkem"}, {"1 11 3", "1235,50"}, {"1 11 4", "-2,00"},
          {"1 11 5", "12345679,90"}, {"1 11 6", "2,13"}, {"1 11 7", "3,00"}, {"1 11 8", "4,00"}}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        fs::remove(tabulky / "TABULKA6.DB");
        Tabulka6(p.katastry);
        w.WriteWordTable6();
        const TBunky bunky = word_test::Bunky(tabulky / "Tabulka6.docx");
        EXPECT_EQ(bunky.at("rows 1"), std::to_string(p.radku));
        Ocekavej(bunky, p.bunky);
        // The heading has to survive in every case, including the one where rows are inserted
        // below it.
        Ocekavej(bunky, {{"1 3 1", "Zkušební celek"}, {"1 3 3", "2013-2022"}, {"1 5 1", "Název"}});
    }
}

// ---- the bundled sample ------------------------------------------------------------------------

struct WordUkazky : run_test::Vypocet {
    fs::path Zdroj() const override { return kBuild / "samples"; }
    void SetUp() override {
        QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
        // The base class sets up the folders before the copies are made, as copying a file does
        // not create the folder it goes to.
        Vypocet::SetUp();
        for (const char* s : kSablony) fs::copy_file(kBuild / s, prog / s);
        fs::copy_file(kBuild / "ftab0.docx", prog / "ftab0.docx");
    }
};

// The width of 9 pads short numbers with blanks, which the cells do not have, so they are trimmed
// off.
std::string Plocha(double v) { return rtl::Trim(rtl::Format("%9.2f", {v})); }

TEST_F(WordUkazky, TheRunsTables1_6And7InWordAgreeWithTheSourcesAndResultTables) {
    Nacti();
    FVypoc = std::make_unique<TFVypoc>();
    SpustVypocet();
    // A message shown to the user means the run or the report did not go through cleanly; the
    // check stands before the results are used and again after the reports.
    ASSERT_EQ(ui.Texts(), run_test::Strs{});
    // The unit as the main window shows it after loading: the one the run recorded.
    const os::TIniFile dexa(Tabulky("Dexa.ini").string());
    KodLHC = dexa.ReadString("Vypoctene LHC", "A1_LHC_KOD", "");
    NazevLHC = dexa.ReadString("Vypoctene LHC", "A1_LHC_NAZ", "");
    ASSERT_FALSE(KodLHC.empty());
    TWordOle w;
    w.BitBtn2Click();
    // Tables 1, 6 and 7 are ticked, and the single call below writes them all, table 7 in both
    // variants.
    for (int i : {1, 6, 7}) w.Checked[i] = true;
    w.WriteWordReports();
    ASSERT_EQ(ui.Texts(), run_test::Strs{});

    const TBunky t1 = word_test::Bunky(Tabulky("Tabulka1.docx"));
    // The total area in the "Cel" row is compared with the sum over the source data, not with the
    // result table, so this also covers the computation between the two.
    EXPECT_EQ(t1.at("3 23 3"), Plocha(run_test::SoucetZdroje("PS", "PSK_P")));

    db::TTable e;
    e.TableName = Tabulky("TABULKAE.DB").string();
    e.ReadOnly = true;
    e.Open();
    // Two steps from the first record lead to the third, which fills row 6. The category is
    // confirmed before its values are used, as the position alone would not show a changed record
    // order.
    e.MoveBy(2);
    ASSERT_EQ(e.FieldByName("Kateg").AsString(), "Hosp+ZU");
    EXPECT_EQ(word_test::Bunky(Tabulky("Tabulka7.docx")).at("3 6 2"), Plocha(e.FieldByName("Plocha").AsFloat()));
    EXPECT_EQ(word_test::Bunky(Tabulky("Tabulka7sk.docx")).at("3 6 2"), Plocha(e.FieldByName("PlochaSkut").AsFloat()));
    e.Close();

    const auto katastry = run_test::Radky(Tabulky("TABULKA6.DB"));
    ASSERT_FALSE(katastry.empty());
    const TBunky t6 = word_test::Bunky(Tabulky("Tabulka6.docx"));
    const int n = static_cast<int>(katastry.size());
    // The eight fixed rows are the seven above the territories and the total; at least two
    // territory rows are kept, so a single territory still gives 10.
    EXPECT_EQ(t6.at("rows 1"), std::to_string(std::max(n, 2) + 8));
    db::TTable t;
    t.TableName = Tabulky("TABULKA6.DB").string();
    t.ReadOnly = true;
    t.Open();
    const char* const pole[6] = {"Porostni_v", "Bezlesi_v", "Jine_poz_v", "Porostni", "Bezlesi", "Jine_poz"};
    double soucty[6] = {};
    int radek = 8;
    // The row number moves together with the record, which also checks that the territories are
    // written in the order of the result table.
    for (t.First(); !t.Eof(); t.Next(), ++radek) {
        EXPECT_EQ(t6.at("1 " + std::to_string(radek) + " 2"), t.FieldByName("Kod").AsString());
        // The sums are made from the unrounded areas and rounded once at the end. Adding the
        // rounded cells of the document could differ in the last digit.
        for (int i = 0; i < 6; ++i) soucty[i] += t.FieldByName(pole[i]).AsFloat();
    }
    t.Close();
    const std::string celkem = "1 " + std::to_string(std::max(n, 2) + 8) + " ";
    EXPECT_EQ(t6.at(celkem + "1"), "Celkem");
    // Cells 1 and 2 hold the name and the code, so area i is in cell i + 3 and the six areas end
    // in cell 8.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(t6.at(celkem + std::to_string(i + 3)), Plocha(soucty[i])) << pole[i];
}

}  // namespace word_tables167_test
