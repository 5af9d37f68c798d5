// The two result workbooks from in-memory results the tests make: the table 1 layout with its
// subtotals and the unit's cut, the books' own areas, skipped species, the selection-forest
// note, the indicators, a second computation, the report language kept, failing saves, and
// the files read back by openpyxl.
#include <gtest/gtest.h>

#include "platform/rtl/exception.h"
#include "platform/rtl/format_settings.h"
#include "report/shell/files/tab_exc.h"
#include "report/shell/report_helpers.h"
#include "report/tables/table1_data.h"
#include "report/tables/table2_data.h"
#include "report/tables/table3_data.h"
#include "report/tables/table4_data.h"
#include "report/tables/table6_data.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/bytes.h"
#include "test_support/outside_readers.h"
#include "test_support/save_safety.h"

namespace {

namespace fs = std::filesystem;
using Strs = std::vector<std::string>;

// Every test fills the results in memory, passes them to f and reads the sheets straight from its
// two books. The form f is a fresh one for each test, not the program's shared FTabExc, so no
// sheets are carried over.
struct Sesity : ::testing::Test {
    table1_test::TProstredi prostredi;
    rtl::TFormatSettingsScope nastaveni;
    dexa::TFTabExc f;
    std::unique_ptr<TSeznamKategorii> kategorie = VytvorSeznamKategorii();
    TUkazateleTezby ukazatele{};
    TTabulka2Data tab2;
    TUdaje udaje;
    TSeznamObmytiKat obmyti;
    TTabulka5 tab5{};
    TSeznamKatastruTab6 katastry;

    void SetUp() override {
        rtl::FormatSettings().DecimalSeparator = ',';
        // The code and the name go into A1 and B1 of a sheet. The category captions are filled for
        // the language set at that moment, so a test that changes Nemecky has to fill them again.
        SpoctenyKodLHC = "512301";
        SpoctenyNazevLHC = "Lesy Zálesí";
        NaplnNazvyKategorii();
    }
    // The index is not a row of the sheet: 1 is row 4, but 2 to 4 are rows 6 to 8, because row 5
    // holds only a group's caption.
    TZaznam& Kat(int i) { return *(*kategorie)[static_cast<std::size_t>(i)].second; }
    // Every sheet in the run's order.
    void VsechnyListy() {
        // The order decides the order of the sheets and must agree with kListy. The two entries
        // that save come last, so the files hold the sheets written before them too.
        f.XlsTabulka2(tab2);
        f.XlsTabulka3(udaje);
        f.XlsTabulka4(obmyti);
        f.XlsTabulka5(tab5);
        f.XlsTabulka6(katastry);
        f.XlsTabulka1(*kategorie);
        f.XlsTezebniUkazatele(ukazatele);
    }
    const sheet::TWorksheet& List(const dexa::TSesit& s, const std::string& jmeno) const {
        // Sheets are numbered from 1. For a missing one the check fails and the first sheet is
        // returned, so the test goes on to its other checks instead of asking for sheet 0.
        const int i = s.Book.FindSheet(jmeno);
        EXPECT_GT(i, 0) << jmeno;
        return s.Book.Sheet(std::max(i, 1));
    }
    Strs Listy(const dexa::TSesit& s) const {
        Strs r;
        for (int i = 1; i <= s.Book.SheetCount(); ++i) r.push_back(s.Book.Sheet(i).Name());
        return r;
    }
    // Column A from a row to the sheet's last.
    Strs SloupecA(const sheet::TWorksheet& s, int od) const {
        Strs r;
        for (int i = od; i <= s.LastRow(); ++i) r.push_back(s.Text(i, 1));
        return r;
    }
};

// The order of the first writing in VsechnyListy, which is not the order of the numbers: table 1
// comes after table 6.
const Strs kListy = {"Tabulka_2", "Tabulka_3", "Tabulka_4", "Tabulka_5", "Tabulka_6", "Tabulka_1", "Tezebni ukazatele"};

TEST_F(Sesity, Table1HasItsGroupsSubtotalsTotalAndTheUnitsCut) {
    Kat(1).Plocha = 12.5;
    // Areas 1, 2 and 3, so the subtotal in row 9 comes to 6.
    for (int i = 2; i <= 4; ++i) Kat(i).Plocha = i - 1;
    Kat(1).Tez_Mytni = 10;
    Kat(1).Tez_Predmyt = 5;
    // The last entry is the whole unit. Its 100 differs on purpose from the sum of the categories,
    // 12.5 + 6, so the total row can be seen to take the entry and not add up the rows.
    kategorie->back().second->Plocha = 100;
    prostredi.celek.GetLHC()->ETAT_TO = 1500;
    VsechnyListy();
    EXPECT_EQ(Listy(f.F1Book1), kListy);
    EXPECT_EQ(Listy(f.F1Book2), kListy);
    const sheet::TWorksheet& s = List(f.F1Book1, "Tabulka_1");
    // The unit's code consists of digits but must stay text in the cell.
    EXPECT_EQ(s.Kind(1, 1), sheet::TCellKind::Text);
    EXPECT_EQ(s.Text(1, 1), "512301");
    EXPECT_EQ(s.Text(1, 2), "Lesy Zálesí");
    EXPECT_EQ(s.Text(2, 4), "Těžba umístěná          ");
    EXPECT_EQ(s.Font(3, 8).Size, 8);
    // The first item is row 4, so the subtotals are rows 9 and 22, the total row 24 and the
    // highest cut row 26.
    EXPECT_EQ(SloupecA(s, 4), (Strs{"Les hospodářský", "Les Ochranný", "§7 odst.1 písm.a)", "§7 odst.1 písm.b)",
                                    "§7 odst.1 písm.c)", "Celkem", "Les zvláštního určení", "§8 odst.1 písm.a)",
                                    "§8 odst.1 písm.b)", "§8 odst.1 písm.c)", "§8 odst.2 písm.a)",
                                    "§8 odst.2 písm.b)", "§8 odst.2 písm.c)", "§8 odst.2 písm.d)",
                                    "§8 odst.2 písm.e)", "§8 odst.2 písm.f)", "§8 odst.2 písm.g)",
                                    "§8 odst.2 písm.h)", "Celkem", "", "CELKEM", "",
                                    "Maximální výše těžeb                     "}));
    // A subtotal is a formula over the rows of its own group, in columns B to J. Column K has none
    // and stays empty.
    EXPECT_EQ(s.Formula(9, 2), "=SUM(B6:B8)");
    EXPECT_EQ(s.Formula(9, 10), "=SUM(J6:J8)");
    EXPECT_EQ(s.Kind(9, 11), sheet::TCellKind::Empty);
    EXPECT_EQ(s.Formula(22, 2), "=SUM(B11:B21)");
    EXPECT_EQ(s.Kind(22, 11), sheet::TCellKind::Empty);
    // Final and intermediate felling together, 10 + 5.
    EXPECT_EQ(s.Number(4, 4), 15);
    // An area above 0 gets two decimals. The format reads back with a point although the user's
    // separator is a comma. A cell with 0 keeps the default format, as B11 shows.
    EXPECT_EQ(s.NumberFormat(4, 2), "#0.00");
    EXPECT_EQ(s.NumberFormat(11, 2), "");
    EXPECT_EQ(s.Number(24, 2), 100);
    EXPECT_EQ(s.Number(26, 4), 2370);
    // The unit's ETAT_TO, as set above.
    EXPECT_EQ(s.Number(26, 5), 1500);
    EXPECT_TRUE(fs::exists(prostredi.koren / "Tabulky" / "Tabulky.xlsx"));
    EXPECT_TRUE(fs::exists(prostredi.koren / "Tabulky" / "Tabulky_skutp.xlsx"));

    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("openpyxl"));
    static const char* script = R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print(",".join(wb.sheetnames))
s = wb["Tabulka_1"]
for a in sys.argv[2].split():
    c = s[a]
    # An empty cell has no style of its own to show.
    print("%s %r|%s|%s" % (a, c.value, c.number_format, c.font.name if c.value is not None else "-"))
)";
    EXPECT_EQ(testsupport::RunPython(script, testsupport::ShellQuote((prostredi.koren / "Tabulky" / "Tabulky.xlsx").string()) +
                                                 " 'A1 B1 A4 A5 B4 B9 K9 A24 B11 D26'"),
              "Tabulka_2,Tabulka_3,Tabulka_4,Tabulka_5,Tabulka_6,Tabulka_1,Tezebni ukazatele\n"
              "A1 '512301'|General|Arial\n"
              "B1 'Lesy Zálesí'|General|Arial\n"
              "A4 'Les hospodářský'|General|Arial\n"
              "A5 'Les Ochranný'|General|Arial\n"
              "B4 12.5|#0.00|Arial\n"
              "B9 '=SUM(B6:B8)'|General|Arial\n"
              "K9 None|General|-\n"
              "A24 'CELKEM'|General|Arial\n"
              "B11 0|General|Arial\n"
              "D26 2370|General|Arial\n");
    // The stored value of the sum, for readers that do not recalculate.
    static const char* hodnoty = R"(
import sys, openpyxl
print(openpyxl.load_workbook(sys.argv[1], data_only=True)["Tabulka_1"]["B9"].value)
)";
    // With data_only openpyxl returns the result stored beside the formula and does not calculate
    // it; without a stored result it would print None. The 6 is 1 + 2 + 3.
    EXPECT_EQ(testsupport::RunPython(hodnoty, testsupport::ShellQuote((prostredi.koren / "Tabulky" / "Tabulky_skutp.xlsx").string())),
              "6\n");
}

TEST_F(Sesity, Table1IsCzechAndTheReportLanguageComesBackAlsoAfterAFailedSave) {
    Nemecky = true;
    // The captions follow Nemecky only when they are filled again, so both steps are needed to
    // start from a German report.
    NaplnNazvyKategorii();
    f.XlsTabulka1(*kategorie);
    EXPECT_EQ(List(f.F1Book1, "Tabulka_1").Text(4, 1), "Les hospodářský");
    EXPECT_TRUE(Nemecky);
    EXPECT_EQ(NazvyKategorii->front(), "Wirtschaftswald");

    // A folder in the way of the file.
    const fs::path soubor = prostredi.koren / "Tabulky" / "Tabulky.xlsx";
    // The first call has saved the file, so it must go before a folder can take its name. The
    // folder has content, so a save cannot put a file in its place.
    fs::remove(soubor);
    fs::create_directories(soubor / "x");
    try {
        f.XlsTabulka1(*kategorie);
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Tabulky.xlsx"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(Nemecky);
    EXPECT_EQ(NazvyKategorii->front(), "Wirtschaftswald");
    // The active book is also let go when the save raises.
    EXPECT_EQ(f.AktivniSesit, nullptr);
}

TEST_F(Sesity, AFileThatCannotBeReplacedRaisesNamingItAndTheOldFileStays) {
    f.XlsTabulka1(*kategorie);
    const fs::path soubor = prostredi.koren / "Tabulky" / "Tabulky.xlsx";
    const std::string stary = testsupport::ReadBytes(soubor);
    // The new area makes the content differ from the saved file. Equal bytes afterwards then mean
    // that the old file was left alone, not that the same data was written again.
    Kat(1).Plocha = 7;
    const std::string zprava =
        testsupport::FailureInReadOnlyFolder(prostredi.koren / "Tabulky", [&] { f.XlsTabulka1(*kategorie); });
    EXPECT_NE(zprava.find("Tabulky.xlsx"), std::string::npos) << zprava;
    EXPECT_EQ(testsupport::ReadBytes(soubor), stary);
}

TEST_F(Sesity, EachBookWritesItsOwnAreasAndStockingIsZeroWithoutArea) {
    // Stand area 2 is for the first book and actual area 3 for the second. The stocking is the
    // stocked area divided by the storey area: 1.8 / 2 = 0.9 in the first book.
    tab2.Hodnota(1, 1, t2PlochaPor) = 2;
    tab2.Hodnota(1, 1, t2PlochaSkut) = 3;
    tab2.Hodnota(1, 1, t2EtazPP) = 2;
    tab2.Hodnota(1, 1, t2ZakmPP) = 1.8;
    tab2.Hodnota(1, 1, t2ZakmPS) = 5;  // no actual storey area
    f.XlsTabulka2(tab2);
    const sheet::TWorksheet& s1 = List(f.F1Book1, "Tabulka_2");
    const sheet::TWorksheet& s2 = List(f.F1Book2, "Tabulka_2");
    EXPECT_EQ(s1.Text(8, 1), "Plocha porostní");
    EXPECT_EQ(s2.Text(8, 1), "Plocha skutečná");
    EXPECT_EQ(s1.Number(8, 2), 2);
    EXPECT_EQ(s2.Number(8, 2), 3);
    EXPECT_EQ(s1.NumberFormat(8, 2), "#0.00");
    // The class number stands one column to the right of itself, 17 in column 18, and the total
    // follows in column 19.
    EXPECT_EQ(s1.Number(2, 18), 17);
    EXPECT_EQ(s1.Text(2, 19), "Celkem");
    EXPECT_EQ(s1.Text(20, 1), "Zakmenění");
    EXPECT_DOUBLE_EQ(s1.Number(20, 2), 0.9);
    // Without a storey area the second book gets a written 0, not an empty cell and not a division
    // by zero.
    EXPECT_EQ(s2.Kind(20, 2), sheet::TCellKind::Number);
    EXPECT_EQ(s2.Number(20, 2), 0);
    // Blocks of 19 rows: categories 1, 2, 3, then the total.
    EXPECT_EQ(s1.Text(3 + 19, 1), "Kategorie 2");
    // The first block starts in row 3, so category 2 is in row 22 and the total, the fourth block,
    // in row 60.
    EXPECT_EQ(s1.Text(3 + 57, 1), "Kategorie celkem");
}

TEST_F(Sesity, Table3SkipsASpeciesWithoutAreaAndStockWithoutLeavingARow) {
    // The area goes into class 3 and into the sum at index 18; the actual sum is half of it. The
    // site class is BonitaSuma / BonitaVaha, which is 2 for a species with area and has no value
    // for one without.
    const auto drevina = [&](int i, const char* nazev, double plocha, double zasoba) {
        auto& d = udaje.Drevina(i) = std::make_unique<TDrevinaTab>();
        d->Nazev = nazev;
        d->VS[3] = d->VS[18] = plocha;
        d->VSSkut[18] = plocha / 2;
        d->Zasoba = zasoba;
        d->BonitaVaha = plocha;
        d->BonitaSuma = 2 * plocha;
    };
    drevina(1, "SM", 2, 400);
    // Area and stock both 0: the species is left out. The next one has stock only and is kept.
    drevina(2, "JD", 0, 0);
    drevina(3, "BO", 0, 10);
    drevina(27, "Celkem", 2, 410);
    drevina(28, "smrk ztepilý", 2, 400);
    udaje.Holina = 0.5;
    f.XlsTabulka3(udaje);
    const sheet::TWorksheet& s = List(f.F1Book1, "Tabulka_3");
    // BO follows SM directly in row 6, as a skipped species does not use up a row. Index 27 gives
    // the total row, and index 28 is listed below among the detailed species.
    EXPECT_EQ(SloupecA(s, 4), (Strs{"Skupiny dřevin podle SLHP", "SM", "BO", "Celkem", "", "", "Holina", "",
                                    "Detailní dřeviny", "smrk ztepilý"}));
    EXPECT_EQ(s.Text(8, 2), "Normální plocha");
    // Class 3 is in column 4 and the sum in column 19, followed by the stock in column 20 and the
    // site class in column 21.
    EXPECT_EQ(s.Number(5, 4), 2);
    EXPECT_EQ(s.Number(5, 20), 400);
    EXPECT_EQ(s.Number(5, 21), 2);
    // BO has no area to weigh the site class with, so the cell stays empty instead of showing 0.
    EXPECT_EQ(s.Kind(6, 21), sheet::TCellKind::Empty);
    EXPECT_EQ(s.Number(10, 2), 0.5);
    // The second book takes the actual sum, half of 2.
    EXPECT_EQ(List(f.F1Book2, "Tabulka_3").Number(5, 19), 1);
}

TEST_F(Sesity, SelectionForestEndsTables2To4WithItsNote) {
    // The key 1100 is shown as 1 in column A and 100 in column B, both as text. The first number
    // is the stand area for F1Book1, the second the actual area for F1Book2.
    obmyti["1100"] = {5, 4, 100, 50, 150};
    JeVybernyLes = true;
    f.XlsTabulka2(tab2);
    f.XlsTabulka3(udaje);
    f.XlsTabulka4(obmyti);
    f.XlsTabulka5(tab5);
    for (const char* jmeno : {"Tabulka_2", "Tabulka_3", "Tabulka_4"}) {
        const sheet::TWorksheet& s = List(f.F1Book2, jmeno);
        EXPECT_EQ(s.Text(s.LastRow(), 1), "V tabulce nejsou zahrnuty údaje výběrného lesa") << jmeno;
    }
    const sheet::TWorksheet& t4 = List(f.F1Book2, "Tabulka_4");
    EXPECT_EQ(t4.Text(4, 1), "1");
    EXPECT_EQ(t4.Text(4, 2), "100");
    EXPECT_EQ(t4.Number(4, 3), 4);
    EXPECT_EQ(t4.Text(3, 3), "skutečná");
    EXPECT_EQ(List(f.F1Book1, "Tabulka_4").Number(4, 3), 5);
    // Table 5 gets no note even with selection forest: its last row is still the total.
    EXPECT_NE(List(f.F1Book1, "Tabulka_5").Text(List(f.F1Book1, "Tabulka_5").LastRow(), 1).find("Celkem"),
              std::string::npos);
}

TEST_F(Sesity, IndicatorsHaveTheirSevenRowsAndNoPerHectareStockWithoutMatureArea) {
    // Areas of two age classes in the first row; column B adds them up to 12.5.
    ukazatele[0][uzPlochaVS + 5] = 10;
    ukazatele[0][uzPlochaVS + 12] = 2.5;
    // Index 2 is the row "Hosp+ZU", row 6 of the sheet, since the rows start at 4.
    ukazatele[2][uzNPasHa] = 4;
    f.XlsTezebniUkazatele(ukazatele);
    const sheet::TWorksheet& s = List(f.F1Book1, "Tezebni ukazatele");
    EXPECT_EQ(SloupecA(s, 4), (Strs{"Hospodářský", "Zvl_urč.", "Hosp+ZU", "Ochranný", "Zóny", "Ochr+zóny", "Celkem",
                                    "", "Průměrné obmýtí", "Průměrná obnovní doba",
                                    "Hektarová zásoba mýtních porostů"}));
    EXPECT_EQ(s.Number(4, 2), 12.5);
    EXPECT_EQ(s.Kind(6, 7), sheet::TCellKind::Number);
    // With 4 hectares but no mature area there is no stock per hectare to multiply by, so G6 is a
    // written 0. Row 7 has no such hectares and its cell stays empty, as does the stock per
    // hectare in D14.
    EXPECT_EQ(s.Number(6, 7), 0);
    EXPECT_EQ(s.Kind(7, 7), sheet::TCellKind::Empty);
    EXPECT_EQ(s.Kind(14, 4), sheet::TCellKind::Empty);

    // The stock per hectare is now 600 / 2 = 300, and the 4 hectares give 4 * 300 = 1200 in G6.
    ukazatele[2][uzPloMytV] = 2;
    ukazatele[2][uzZasMytV] = 600;
    JeVybernyLes = true;
    ukazatele[2][uzVybPlocha] = 3;
    f.XlsTezebniUkazatele(ukazatele);
    // The reference taken before still shows the sheet, because the second writing clears and
    // refills the same one.
    EXPECT_EQ(s.Number(6, 7), 1200);
    EXPECT_EQ(s.Number(14, 4), 300);
    EXPECT_EQ(s.Text(17, 1), "Výběrný les");
    EXPECT_EQ(s.Number(17, 2), 3);
}

TEST_F(Sesity, ASecondComputationRewritesEachSheetOnceWithNewValues) {
    katastry["        1"] = {"Zálesí", 1, 10, 1, 0.5, 11, 1, 0.5};
    katastry["        2"] = {"Lhota", 2, 5, 0, 0, 5, 0, 0};
    VsechnyListy();
    katastry.erase("        2");
    katastry["        1"].Porostni = 20;
    VsechnyListy();
    EXPECT_EQ(Listy(f.F1Book1), kListy);
    const sheet::TWorksheet& s = List(f.F1Book1, "Tabulka_6");
    EXPECT_EQ(s.Number(4, 3), 20);
    // Row 5 of the removed area is gone because the sheet is cleared before it is written;
    // otherwise the shorter second table would leave it at the end.
    EXPECT_EQ(s.LastRow(), 4);
    EXPECT_EQ(s.Number(4, 2), 1);
}

}  // namespace
