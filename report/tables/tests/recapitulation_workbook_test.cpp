// The workbook TRekap.xlsx from TREKAP.DB rows and tending sums the tests write: the rows of
// compartments, subtotals and the total, formats by value and decimals, the tending sheet's
// blocks, the font, the saved file read back by openpyxl, and a folder that cannot be written.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/rtl/format_settings.h"
#include "report/shell/report_state.h"
#include "report/tables/recapitulation.h"
#include "report/tables/tests/table1_fixture.h"
#include "shared_routines/result_table.h"
#include "test_support/outside_readers.h"
#include "test_support/save_safety.h"

namespace {

namespace fs = std::filesystem;
using Strs = std::vector<std::string>;

// A row of TREKAP.DB: compartment, DIL, POR, then Plocha .. Zal6.
struct TRadekRek {
    // The tests fill the recapitulation table and the tending sums directly, with no forest walk,
    // and check the workbook built from them. Radky creates the table anew, writes the rows and
    // closes it; UlozSesit then builds both sheets and saves the file. Most checks read the sheets
    // held in memory, and the last two tests read the saved file. One rekap object serves a whole
    // test, so a second Radky and UlozSesit also show that nothing of the earlier content remains.
    int odd;
    const char* dil;
    const char* por;
    // Values not given are zero, so {2.0} is a stand with an area and nothing else.
    std::array<double, 13> sumy{};
};

// Read in binary mode so that two versions of a workbook are compared byte for byte.
std::string Obsah(const fs::path& soubor) {
    std::ifstream in(soubor, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// rekap and soubor are declared after prostredi because the path is built from its folder.
// nastaveni lives as long as the fixture, around the test that changes the global decimal
// separator.
struct Sesit : ::testing::Test {
    table1_test::TProstredi prostredi;
    TFTRekap rekap;
    rtl::TFormatSettingsScope nastaveni;
    fs::path soubor = prostredi.koren / "Tabulky" / "TRekap.xlsx";

    // This number and name are what the tests expect in A1 and B1 of both sheets.
    void SetUp() override { rekap.ZalozRekapitulaci(4711, "Lesy obce Zálesí"); }
    void Radky(const std::vector<TRadekRek>& radky) {
        // Same order as sumy. The first twelve fields also follow the sheet's columns: value i
        // stands in column i + 4, so Plocha is in D and Zal5 in O.
        const char* const pole[] = {"Plocha", "Zasoba", "ObjTV", "PloTV", "ObjTO", "PloTO", "ProRez",
                                    "Zal1",   "Zal2",   "Zal3",  "Zal4",  "Zal5",  "Zal6"};
        rekap.ZalozTabulkyRekapitulace();
        for (const TRadekRek& r : radky) {
            PridejPrazdnyRadek(rekap.TRekap);
            rekap.TRekap.FieldByName("ODD").SetAsInteger(r.odd);
            rekap.TRekap.FieldByName("DIL").SetAsString(r.dil);
            rekap.TRekap.FieldByName("POR").SetAsString(r.por);
            for (int i = 0; i < 13; ++i) rekap.TRekap.FieldByName(pole[i]).SetAsFloat(r.sumy[i]);
            rekap.TRekap.Post();
        }
        // The table is closed before any test calls UlozSesit.
        UzavriVysledkovouTabulku(rekap.TRekap);
    }
    const sheet::TWorksheet& List(int i) const { return rekap.F1Book1.Sheet(i); }
    // Column A of sheet 1 from row 5 on, to its last row ("" for an empty cell).
    Strs SloupecA() const {
        Strs a;
        // Rows 1 to 4 are the heading, so the first stand is in row 5. Text gives "" for an empty
        // cell, so a check that a cell is truly empty needs Kind.
        for (int r = 5; r <= List(1).LastRow(); ++r) a.push_back(List(1).Text(r, 1));
        return a;
    }
};

// Three stands fill rows 5 to 7, the subtotal is row 8, rows 9 and 10 are empty and the total is
// row 11. The compartment's number stands only in the row of its first stand.
TEST_F(Sesit, HeadRowsThenEachCompartmentsStandsSubtotalAndAnEmptyRowThenTheTotal) {
    Radky({{7, "a", "1", {1.5, 1234.4, 10, 0.5, 0, 0, 0.25, 0, 0, 0, 0, 0, 9}},
           {7, "a", "2", {2.25, 0, 5, 0, 0, 0, 0, 1.0, 0, 0, 0, 0, 0}},
           {7, "b", "1", {1.0, 100, 0, 0, 20, 0.75, 0, 0, 0, 0, 0, 0.5, 0}}});
    rekap.UlozSesit();
    const sheet::TWorksheet& s = List(1);
    EXPECT_EQ(s.Name(), "Rekapitulace");
    EXPECT_EQ(s.Number(1, 1), 4711);
    EXPECT_EQ(s.NumberFormat(1, 1), "");
    EXPECT_EQ(s.Text(1, 2), "Lesy obce Zálesí");
    EXPECT_EQ(s.Text(2, 1), "REKAPITULACE HOSPODÁŘSKÉ KNIHY");
    Strs r3, r4;
    for (int c = 1; c <= 15; ++c) {
        r3.push_back(s.Text(3, c));
        r4.push_back(s.Text(4, c));
    }
    EXPECT_EQ(r3, (Strs{"Odd", "Díl", "Por", "Plocha", "Zásoba", "Objem PU", "Plocha PU", "Objem MU", "Plocha MU",
                        "Prořezávky", "         Zalesnění ha", "", "", "", ""}));
    EXPECT_EQ(r4, (Strs{"", "", "", "ha", "m3", "m3 b.k.", "ha", "m3 b.k.", "ha", "ha", "holina", "vylepšení",
                        "z těžby", "z delimitace", "podsadby"}));
    EXPECT_EQ(SloupecA(), (Strs{"7", "", "", "Oddělení 7:", "", "", "Celkem"}));
    EXPECT_EQ(s.Text(6, 2) + s.Text(6, 3), "a2");
    EXPECT_EQ(s.Text(7, 2) + s.Text(7, 3), "b1");
    // Zal6 is on no column.
    EXPECT_EQ(s.LastCol(), 15);
    // Zero is written as a number but without a format. Otherwise volumes show no decimals and
    // areas two, while the stored value keeps its fraction, as 1234.4 does. Subtotal of row 8:
    // area 1.5 + 2.25 + 1.0 = 4.75, stock 1234.4 + 100 = 1334.4, ObjTV 10 + 5 = 15.
    const struct {
        int radek, sloupec;
        double hodnota;
        const char* format;
    } bunky[] = {
        {5, 4, 1.5, "#0.00"},   {5, 5, 1234.4, "#0"},   {6, 5, 0, ""},        {5, 6, 10, "#0"},
        {5, 7, 0.5, "#0.00"},   {7, 8, 20, "#0"},       {7, 9, 0.75, "#0.00"}, {5, 10, 0.25, "#0.00"},
        {6, 11, 1.0, "#0.00"},  {7, 15, 0.5, "#0.00"},  {6, 12, 0, ""},
        {8, 4, 4.75, "#0.00"},  {8, 5, 1334.4, "#0"},   {8, 6, 15, "#0"},     {8, 12, 0, ""},
        {11, 4, 4.75, "#0.00"}, {11, 5, 1334.4, "#0"},  {11, 11, 1.0, "#0.00"},
    };
    for (const auto& b : bunky) {
        SCOPED_TRACE(sheet::ColumnName(b.sloupec) + std::to_string(b.radek));
        EXPECT_EQ(s.Kind(b.radek, b.sloupec), sheet::TCellKind::Number);
        EXPECT_NEAR(s.Number(b.radek, b.sloupec), b.hodnota, 1e-9);
        EXPECT_EQ(s.NumberFormat(b.radek, b.sloupec), b.format);
    }
    // One empty row closes the compartment and another precedes the total; both must hold no cell
    // content at all.
    for (int r : {9, 10})
        for (int c = 1; c <= 15; ++c) EXPECT_EQ(s.Kind(r, c), sheet::TCellKind::Empty) << r << " " << c;
}

TEST_F(Sesit, CompartmentsInAscendingOrderAndNoStandLeavesOnlyTheTotal) {
    // Given as 12, then 7, so ascending order cannot come from the order of the rows. The total in
    // row 12 is 1.0 + 2.0 = 3.0.
    Radky({{12, "a", "1", {2.0}}, {7, "b", "3", {1.0}}});
    rekap.UlozSesit();
    EXPECT_EQ(SloupecA(), (Strs{"7", "Oddělení 7:", "", "12", "Oddělení 12:", "", "", "Celkem"}));
    EXPECT_EQ(List(1).Number(6, 4), 1.0);
    EXPECT_EQ(List(1).Number(9, 4), 2.0);
    EXPECT_EQ(List(1).Number(12, 4), 3.0);

    // The same object saves again with no rows. The sheet now ends at row 6, so the eight rows of
    // the first save are gone, and the total consists of plain zeros.
    Radky({});
    rekap.UlozSesit();
    EXPECT_EQ(SloupecA(), (Strs{"", "Celkem"}));
    for (int c = 4; c <= 15; ++c) {
        EXPECT_EQ(List(1).Kind(6, c), sheet::TCellKind::Number) << c;
        EXPECT_EQ(List(1).Number(6, c), 0) << c;
        EXPECT_EQ(List(1).NumberFormat(6, c), "") << c;
    }
}

TEST_F(Sesit, TheFormatTakesTheUsersDecimalSeparatorAndIsStoredWithAPoint) {
    // ZapisCislo is called here without UlozSesit, so the sheet it writes to has to be made first.
    rekap.F1Book1.SetNumSheets(1);
    for (char oddelovac : {',', '.'}) {
        rtl::FormatSettings().DecimalSeparator = oddelovac;
        // The arguments are row, column, decimals and value. The decimals asked for give 2 and 3
        // zeros, but 12 is held to 10. A negative value gets no format, just as zero does. The
        // second pass writes the same cells with the other separator and must give the same
        // formats.
        rekap.ZapisCislo(1, 1, 2, 0.5);
        rekap.ZapisCislo(1, 2, 3, 0.5);
        rekap.ZapisCislo(1, 3, 12, 0.5);
        rekap.ZapisCislo(1, 4, 0, -2);
        EXPECT_EQ(List(1).NumberFormat(1, 1), "#0.00");
        EXPECT_EQ(List(1).NumberFormat(1, 2), "#0.000");
        EXPECT_EQ(List(1).NumberFormat(1, 3), "#0.0000000000");
        EXPECT_EQ(List(1).NumberFormat(1, 4), "");
    }
}

TEST_F(Sesit, TheTendingSheetHasThreeBlocksOfTheCategoriesWithTheMultiplicity) {
    Radky({});
    // The first index is the category, with 0 as the total; the second starts at 0 for cleaning, 8
    // for thinning and 12 for thinning up to 40 years. The values are set by hand, so the total is
    // independent of the categories.
    auto& h = rekap.RekapitulaceVychovy->Hodnota;
    h[2][8] = 4.0;   // thinning of protection forest
    h[2][9] = 10.0;  // area x repeat count
    h[2][10] = 1.5;
    h[0][8] = 4.0;
    h[0][9] = 10.0;
    h[1][0] = 0.5;  // cleaning
    h[1][1] = 1.5;
    h[1][2] = 0.25;
    h[3][12] = 2.0;
    h[3][13] = 2.0;
    h[3][14] = 2.0;
    rekap.UlozSesit();
    const sheet::TWorksheet& s = List(2);
    EXPECT_EQ(s.Name(), "Výchova");
    EXPECT_EQ(s.Number(1, 1), 4711);
    EXPECT_EQ(s.NumberFormat(1, 1), "");
    EXPECT_EQ(s.Text(1, 2), "Lesy obce Zálesí");
    const char* const nazvy[] = {"Prořezávky", "Probírky celkem", "Probírky do 40 let"};
    // Each block takes seven rows, title, two heading rows, categories 1, 2, 3 and the total, with
    // one empty row before the next block.
    const int starty[] = {2, 10, 18};
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(nazvy[b]);
        const int z = starty[b];
        EXPECT_EQ(s.Text(z, 1), nazvy[b]);
        EXPECT_EQ(s.Text(z + 1, 2) + "|" + s.Text(z + 1, 4) + "|" + s.Text(z + 1, 5),
                  "   Plocha v ha|násobnost|nal.1 manipulační");
        EXPECT_EQ(s.Text(z + 2, 1) + "|" + s.Text(z + 2, 2) + "|" + s.Text(z + 2, 3), "Kategorie|násobná|manipulační");
        Strs kategorie;
        for (int r = z + 3; r <= z + 6; ++r) kategorie.push_back(s.Text(r, 1));
        EXPECT_EQ(kategorie, (Strs{"les hospodářský", "les ochranný", "les zvl. určení", "celkem"}));
    }
    for (int r : {9, 17})
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(s.Kind(r, c), sheet::TCellKind::Empty) << r;
    // (row, B, C, D, E) as shown (the workbook shows a point)
    const struct {
        int radek;
        const char* b;
        const char* c;
        const char* d;
        const char* e;
    } radky[] = {
        {5, "1.50", "0.50", "3.00", "0.25"},  {6, "0", "0", "0", "0"},          {8, "0", "0", "0", "0"},
        {14, "10.00", "4.00", "2.50", "1.50"}, {16, "10.00", "4.00", "2.50", "0"}, {13, "0", "0", "0", "0"},
        {23, "2.00", "2.00", "1.00", "2.00"},
    };
    // B is area x repeats, C the area, D their quotient and E the urgent area: row 14 has 10.0 /
    // 4.0 = 2.50. With no area D shows 0 instead of dividing by zero. Row 8 stays 0 although
    // category 1 has cleaning, because the total is taken from category 0 and not added up here.
    for (const auto& r : radky) {
        SCOPED_TRACE(r.radek);
        EXPECT_EQ(s.ShownText(r.radek, 2), r.b);
        EXPECT_EQ(s.ShownText(r.radek, 3), r.c);
        EXPECT_EQ(s.ShownText(r.radek, 4), r.d);
        EXPECT_EQ(s.ShownText(r.radek, 5), r.e);
    }
    EXPECT_EQ(s.NumberFormat(14, 4), "#0.00");
    EXPECT_EQ(s.NumberFormat(13, 4), "");
    // The last block starts at row 18 and ends six rows below.
    EXPECT_EQ(s.LastRow(), 24);
    EXPECT_EQ(s.LastCol(), 5);
}

TEST_F(Sesit, BothSheetsAreInArialAndTheSavedFileReadsBackInOpenpyxl) {
    Radky({{7, "a", "1", {1.5, 1234.4}}});
    rekap.RekapitulaceVychovy->Hodnota[2][8] = 4.0;
    rekap.RekapitulaceVychovy->Hodnota[2][9] = 10.0;
    // An older workbook of the other kind stays as it is.
    std::ofstream(prostredi.koren / "Tabulky" / "TRekap.xls", std::ios::binary) << "stary";
    rekap.UlozSesit();
    EXPECT_EQ(rekap.Caption, soubor.string());
    EXPECT_EQ(Obsah(prostredi.koren / "Tabulky" / "TRekap.xls"), "stary");
    for (int l = 1; l <= 2; ++l) {
        const sheet::TWorksheet& s = List(l);
        // The first cell, the last used one and one in between. On the tending sheet row 9 is the
        // empty row between two blocks, so the font has to reach cells without content too.
        for (auto [r, c] : {std::pair{1, 1}, {s.LastRow(), s.LastCol()}, {9, 3}}) {
            EXPECT_EQ(s.Font(r, c).Name, "Arial") << l;
            EXPECT_EQ(s.Font(r, c).Size, 10) << l;
            EXPECT_FALSE(s.Font(r, c).Bold) << l;
        }
    }

    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("openpyxl"));
    // Prints the sheet names, then value, number format and font for each address. The addresses
    // are split at blanks, so no sheet name in the list may contain one.
    static const char* script = R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print(",".join(wb.sheetnames))
for ref in sys.argv[2].split():
    name, addr = ref.split("!")
    c = wb[name][addr]
    print("%s %s|%s|%s,%g" % (ref, c.value, c.number_format, c.font.name, c.font.sz))
)";
    const std::string bunky =
        "Rekapitulace!A1 Rekapitulace!K3 Rekapitulace!A5 Rekapitulace!D5 Rekapitulace!E5 Rekapitulace!F5 "
        "Rekapitulace!A6 Rekapitulace!A9 Rekapitulace!D9 Výchova!A14 Výchova!D14 Výchova!E14";
    // A cell without a format reads back as General. D14 comes back as the number 2.5, so the
    // quotient is stored as a value and not as text.
    EXPECT_EQ(testsupport::RunPython(script, testsupport::ShellQuote(soubor.string()) + " " + testsupport::ShellQuote(bunky)),
              "Rekapitulace,Výchova\n"
              "Rekapitulace!A1 4711|General|Arial,10\n"
              "Rekapitulace!K3          Zalesnění ha|General|Arial,10\n"
              "Rekapitulace!A5 7|General|Arial,10\n"
              "Rekapitulace!D5 1.5|#0.00|Arial,10\n"
              "Rekapitulace!E5 1234.4|#0|Arial,10\n"
              "Rekapitulace!F5 0|General|Arial,10\n"
              "Rekapitulace!A6 Oddělení 7:|General|Arial,10\n"
              "Rekapitulace!A9 Celkem|General|Arial,10\n"
              "Rekapitulace!D9 1.5|#0.00|Arial,10\n"
              "Výchova!A14 les ochranný|General|Arial,10\n"
              "Výchova!D14 2.5|#0.00|Arial,10\n"
              "Výchova!E14 0|General|Arial,10\n");
}

TEST_F(Sesit, AFolderThatCannotBeWrittenKeepsTheOldFileAndTheNextSaveWritesIt) {
    Radky({{7, "a", "1", {1.5}}});
    rekap.UlozSesit();
    const std::string stary = Obsah(soubor);
    // The new rows are written before the folder is closed to writing, because TREKAP.DB lies in
    // the same folder and Radky would fail there itself.
    Radky({{8, "a", "1", {2.5}}});
    const std::string zprava =
        testsupport::FailureInReadOnlyFolder(prostredi.koren / "Tabulky", [&] { rekap.UlozSesit(); });
    // The message has to name the file that could not be written.
    EXPECT_NE(zprava.find("TRekap.xlsx"), std::string::npos) << zprava;
    EXPECT_EQ(Obsah(soubor), stary);
    // The same object saves again after the failure with no new setup. Compartment 8 with 2.5 ha
    // replaces 7 with 1.5 ha, so the bytes must differ from the old file.
    rekap.UlozSesit();
    EXPECT_NE(Obsah(soubor), stary);
}

}  // namespace
