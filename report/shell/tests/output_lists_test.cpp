// Table 6, the tending areas and the phenotype classes on the engine without a form: pagination,
// the closing row and its totals, the fixed places of the tending page, the columns of the
// phenotype list, the openers' messages, and table 6 printed beside an open preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/db/table.h"
#include "platform/gfx/printer.h"
#include "platform/os/ini_file.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/lists/output_lists.h"
#include "report/shell/lists/report_opener.h"
#include "report/shell/print_job.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/shell/tests/list_preview_fixture.h"
#include "test_support/outside_readers.h"
#include "test_support/scratch_dir.h"
#include "test_support/shell_output.h"

namespace fs = std::filesystem;

namespace output_lists_test {
namespace {

using Strs = std::vector<std::string>;
using list_preview_test::Cislo1;
using list_preview_test::TPole;
using list_preview_test::TRadek;
using list_preview_test::ZapisTabulku;

const std::vector<TPole> kPole6 = {{"Nazev", db::ftString, 20}, {"Kod", db::ftInteger},    {"Porostni", db::ftFloat},
                                   {"Bezlesi", db::ftFloat},    {"Jine_poz", db::ftFloat}, {"Porostni_v", db::ftFloat},
                                   {"Bezlesi_v", db::ftFloat},  {"Jine_poz_v", db::ftFloat}};
const std::vector<TPole> kPoleVychovy = {{"LHC", db::ftInteger},          {"LHCNaz", db::ftString, 80},
                                         {"Kategorie", db::ftInteger},    {"KodVychovy", db::ftInteger},
                                         {"DruhVychovy", db::ftString, 30}, {"Manipulacni", db::ftFloat},
                                         {"Nasobna", db::ftFloat},        {"ManipulacniNalehava", db::ftFloat},
                                         {"NasobnaNalehava", db::ftFloat}};
// With sLVS false the last column, LVS, is left out, which gives the layout the opener refuses
// with its request for a new computation. Rows written with that layout must drop LVS as well, as
// the test of the older computation does.
std::vector<TPole> PoleGenKl(bool sLVS = true) {
    std::vector<TPole> p = {{"Okres", db::ftInteger},   {"Majetek", db::ftString, 20}, {"LesObl", db::ftString, 4},
                            {"Drev", db::ftString, 3},  {"Odd", db::ftInteger},        {"Dil", db::ftString, 1},
                            {"Por", db::ftString, 1},   {"Skup", db::ftString, 12},    {"Vek", db::ftInteger},
                            {"GenKl", db::ftString, 1}, {"VybStr", db::ftString, 1},   {"Plocha", db::ftFloat},
                            {"PlDrev", db::ftFloat},    {"HospSoub", db::ftInteger},   {"ZasobaDrev", db::ftInteger},
                            {"ObnTez", db::ftInteger},  {"LHC_KOD", db::ftInteger},    {"LHC_NAZ", db::ftString, 80},
                            {"Platnost", db::ftString, 12}, {"StareOzn", db::ftString, 30}, {"LT", db::ftString, 3}};
    if (sLVS) p.push_back({"LVS", db::ftInteger});
    return p;
}

// Territories K1..Kn with code 600000 + i, written in reverse code order; each with the areas
// 1, 2, 3 (reduced) and 10, 20, 30 (measured).
std::vector<TRadek> Katastry(int n) {
    std::vector<TRadek> r;
    // The reverse order matters: with K1 written first, a preview that simply followed the file
    // would pass too. Here the rows have to be ordered by Kod for K1, with 600001, to come out
    // first.
    for (int i = n; i >= 1; --i)
        r.push_back({{"Nazev", "K" + std::to_string(i)}, {"Kod", 600000 + i}, {"Porostni", 1.0}, {"Bezlesi", 2.0},
                     {"Jine_poz", 3.0}, {"Porostni_v", 10.0}, {"Bezlesi_v", 20.0}, {"Jine_poz_v", 30.0}});
    return r;
}

// The lists NaRadku is compared with are in byte order, so an expected list is either typed in
// that order or put through here. A comma sorts before a digit, hence "120,00" comes before
// "1200,00", and digits come before letters.
Strs Serazene(Strs s) {
    std::sort(s.begin(), s.end());
    return s;
}

using list_preview_test::TEngine;
using list_preview_test::TText;

// The tables' previews on the engine alone, a released preview going from the list, with the
// computed unit's head in Dexa.ini.
struct OutputLists : list_preview_test::TNahledy {
    void SetUp() override {
        uvolnovatNahledy = true;
        TNahledy::SetUp();
        os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        ini.WriteString("Vypoctene LHC", "A6_LHC_NAZ", "Ořechová");
        ini.WriteString("Vypoctene LHC", "A6_LHC_OD", "2021");
        ini.WriteString("Vypoctene LHC", "A6_LHC_DO", "2030");
    }
    // Texts from line Od on that begin with Zacatek, blanks included, as "text@line".
    static Strs Zacinajici(const TEngine& r, const gfx::TRecordingCanvas& c, const std::string& zacatek, double od) {
        Strs s;
        for (const TText& t : Texty(r, c))
            if (t.radek >= od && t.op->text.rfind(zacatek, 0) == 0) s.push_back(t.op->text + "@" + Cislo1(t.radek));
        return s;
    }
    std::string PdfText() { return list_preview_test::CtiPdf(printer.PdfFile).text; }
};

// ---- table 6 ---------------------------------------------------------------------------------

TEST_F(OutputLists, Table6PutsTheClosingRowUnderTheLastRowOnlyWhenTwoMoreRowsFit) {
    const struct {
        int radku;
        std::vector<int> naStrance;  // rows of each page
        int celkemNaStrance;
        double celkemRadek;
    } pripady[] = {
        {1, {1}, 1, 19.5},      {36, {36}, 1, 72},           {37, {37, 0}, 2, 18},
        {38, {38, 0}, 2, 18},   {39, {38, 1}, 2, 19.5},      {76, {38, 38, 0}, 3, 18},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.radku);
        // The preview of the case before has to go first, because an opener returns null while the
        // preview of its key is still open.
        okna.clear();
        ZapisTabulku(dir, "TABULKA6.DB", kPole6, Katastry(p.radku));
        auto* r = static_cast<TEngine*>(dexa::OtevriTabulku6());
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->Pages.size(), p.naStrance.size());
        int dalsi = 1;
        for (std::size_t i = 0; i < r->Pages.size(); ++i) {
            gfx::TRecordingCanvas& c = Stranka(*r, static_cast<int>(i));
            const Strs radky = Zacinajici(*r, c, "K", 18);
            ASSERT_EQ(static_cast<int>(radky.size()), p.naStrance[i]) << "page " << i + 1;
            for (std::size_t k = 0; k < radky.size(); ++k, ++dalsi)
                EXPECT_EQ(radky[k], "K" + std::to_string(dalsi) + "@" + Cislo1(18 + 1.5 * k)) << "code order";
            const Strs celkem = Zacinajici(*r, c, "Celkem", 18);
            if (static_cast<int>(i) + 1 == p.celkemNaStrance)
                EXPECT_EQ(celkem, Strs{"Celkem@" + Cislo1(p.celkemRadek)});
            else
                EXPECT_TRUE(celkem.empty());
        }
    }
}

// Forty rows give the sums 40, 80, 120 and 400, 800, 1200. Two of the rows stand on page 2, so the
// closing row is at 18 + 1.5 · 2 = 21. The same texts are expected before and after paging and two
// prints, which would fail if the sums kept growing from one drawing to the next.
TEST_F(OutputLists, Table6TotalsStayTheSameWhenPagingAndPrintingTwice) {
    ZapisTabulku(dir, "TABULKA6.DB", kPole6, Katastry(40));
    auto* r = static_cast<TEngine*>(dexa::OtevriTabulku6());
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->Pages.size(), 2u);
    const Strs ocekavane = Serazene({"1200,00", "120,00", "40,00", "400,00", "80,00", "800,00", "Celkem"});
    EXPECT_EQ(NaRadku(*r, Stranka(*r, 1), 18 + 1.5 * 2), ocekavane);
    r->SBOnClick("SBFirst");
    r->SBOnClick("SBLast");
    r->SBOnClick("SBPrior");
    r->SBOnClick("SBNext");
    for (int i = 0; i < 2; ++i) {
        // Removing the file first makes the check below prove that this very print wrote it, not
        // the one before.
        fs::remove(printer.PdfFile);
        r->PrintReportPages(false);
        ASSERT_TRUE(fs::exists(printer.PdfFile));
    }
    EXPECT_EQ(NaRadku(*r, Stranka(*r, 1), 18 + 1.5 * 2), ocekavane);
    EXPECT_EQ(r->UnitName, "Ořechová");
    EXPECT_EQ(r->Validity, "2021-2030");
    EXPECT_EQ(SpoctenaPlatnostOd + SpoctenaPlatnostDo, "20212030");
    QUIRA_REQUIRE_READER(testsupport::MissingTool("pdftotext"));
    const std::string text = PdfText();
    EXPECT_NE(text.find("1200,00"), std::string::npos) << text;
    // 2400,00 is twice the largest total and would appear if a print added its sums to those of
    // the preview or of the first print.
    EXPECT_EQ(text.find("2400,00"), std::string::npos) << text;
}

TEST_F(OutputLists, Table6EmptyMissingAndUntrimmedNames) {
    EXPECT_EQ(dexa::OtevriTabulku6(), nullptr);
    EXPECT_EQ(ui.Texts(), Strs{"Dosud nebyl proveden výpočet !!!"});
    ui.shown.clear();
    // In place of a message the batch print sets HromadnyTiskOK to false when the table does not
    // exist, and it starts no printing. The flag is raised first, so that the false can come only
    // from this call.
    HromadnyTiskOK = true;
    dexa::TiskniTabulku6();
    EXPECT_FALSE(HromadnyTiskOK);
    EXPECT_TRUE(ui.Texts().empty());
    EXPECT_FALSE(printer.Printing());

    ZapisTabulku(dir, "TABULKA6.DB", kPole6, {});
    auto* r = static_cast<TEngine*>(dexa::OtevriTabulku6());
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Pages.empty());
    EXPECT_EQ(NaRadku(*r, r->Picture(), 18),
              (Strs{"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "Celkem"}));
    okna.clear();

    ZapisTabulku(dir, "TABULKA6.DB", kPole6, {{{"Nazev", " Lhota  "}, {"Kod", 612345}, {"Porostni", 1.005}}});
    r = static_cast<TEngine*>(dexa::OtevriTabulku6());
    ASSERT_NE(r, nullptr);
    Strs radek;
    // The texts are gathered in drawing order, not through NaRadku, whose sorted list would not
    // tell which one is the name. The name is checked raw: its blanks on both sides stay. The
    // count is asserted before the first two are read.
    for (const TText& t : Texty(*r, Stranka(*r, 0)))
        if (t.radek == 18) radek.push_back(t.op->text);
    ASSERT_GE(radek.size(), 2u);
    EXPECT_EQ(radek[0], " Lhota  ");
    EXPECT_EQ(radek[1], "612345");
}

// The batch print's table 6 draws with an engine of its own: an open preview neither stops it
// nor changes.
TEST_F(OutputLists, Table6PrintsInTheBatchBesideAnOpenPreview) {
    ZapisTabulku(dir, "TABULKA6.DB", kPole6, Katastry(40));
    auto* r = static_cast<TEngine*>(dexa::OtevriTabulku6());
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(JeNahledOtevren("SCDexa6"));
    HromadnyTiskOK = true;
    EXPECT_TRUE(dexa::TiskniUlohu(gfx::TPrinterOrientation::Portrait, nullptr, [](dexa::TUlohaTisku& uloha) {
        uloha.Platno();
        dexa::TiskniTabulku6();
    }, false));
    EXPECT_TRUE(HromadnyTiskOK);
    EXPECT_TRUE(JeNahledOtevren("SCDexa6"));
    EXPECT_EQ(r->Pages.size(), 2u);
    EXPECT_EQ(NaRadku(*r, Stranka(*r, 1), 18 + 1.5 * 2).back(), "Celkem");
    QUIRA_REQUIRE_READER(testsupport::MissingTool("pdftotext"));
    // pdfinfo pads the number with several blanks; tr squeezes them into one, which makes the
    // exact comparison possible.
    EXPECT_EQ(testsupport::ShellOutput("pdfinfo '" + printer.PdfFile + "' | grep Pages: | tr -s ' '"), "Pages: 2\n");
    const std::string text = PdfText();
    EXPECT_NE(text.find("Výčet zaujatých katastrálních území"), std::string::npos) << text;
    EXPECT_NE(text.find("K40"), std::string::npos) << text;
    EXPECT_NE(text.find("1200,00"), std::string::npos) << text;
}

// ---- tending areas ---------------------------------------------------------------------------

// Categories 0..3 of codes 100, 140, 200, 240, in the builder's order; category 1 has no managed
// area, the others 2 with a multiple area of 3; the urgent area tells the code and category.
std::vector<TRadek> Vychova() {
    // The urgent area identifies a row: code 200 with category 2 gives 200 + 2/10, printed as
    // 200,20. Category 1 puts a zero under the division of the multiple area by the managed one.
    std::vector<TRadek> r;
    for (int kod : {100, 140, 200, 240})
        for (int k = 0; k <= 3; ++k)
            r.push_back({{"LHCNaz", "Ořechová"}, {"KodVychovy", kod}, {"Kategorie", k},
                         {"Manipulacni", k == 1 ? 0.0 : 2.0}, {"Nasobna", 3.0},
                         {"ManipulacniNalehava", kod + k / 10.0}});
    return r;
}

// Codes 100, 200 and 240 have blocks, 17 lines apart; 140 and the added 300 have none, and
// category 7 has no slot. Within a block categories 1, 2 and 3 take the first three lines and
// category 0 the fourth, as the total: for code 200 these are 34.5, 36, 37.5 and 39.
TEST_F(OutputLists, TendingAreasPlaceEachKnownRowInItsBlockAndSlot) {
    EXPECT_EQ(dexa::OtevriVychovuPlochy(), nullptr);
    EXPECT_EQ(ui.Texts(), Strs{"Dosud nebyl proveden výpočet !!!"});
    ui.shown.clear();
    std::vector<TRadek> radky = Vychova();
    radky.push_back({{"KodVychovy", 300}, {"Kategorie", 1}, {"ManipulacniNalehava", 300.0}});
    radky.push_back({{"KodVychovy", 200}, {"Kategorie", 7}, {"ManipulacniNalehava", 207.0}});
    ZapisTabulku(dir, "TREKVYCH.DB", kPoleVychovy, radky);
    auto* r = static_cast<TEngine*>(dexa::OtevriVychovuPlochy());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Caption(), "LHP - Výchova - plochy");
    EXPECT_EQ(r->ReportKey, "SCRekVych");
    EXPECT_FALSE(r->Landscape);
    EXPECT_FALSE(r->PrintRangeShown());
    EXPECT_EQ(r->Pages.size(), 1u);
    gfx::TRecordingCanvas& c = Stranka(*r, 0);
    EXPECT_EQ(NaRadku(*r, c, 6), (Strs{"2021-2030", "Ořechová", "Platnost:"}));

    // The urgent areas name the row drawn: code and category, in block and slot order.
    Strs mista;
    // Only the urgent areas reach 100; the other figures on these rows are at most 3. std::stod
    // may stop at the comma, as the whole part is enough here, but it would throw on a text with a
    // comma that does not begin with a number.
    for (const TText& t : Texty(*r, c))
        if (t.radek > 16 && t.text.find(",") != std::string::npos && std::stod(t.text) >= 100)
            mista.push_back(t.text + "@" + Cislo1(t.radek));
    std::sort(mista.begin(), mista.end());
    EXPECT_EQ(mista, (Strs{"100,00@22.0", "100,10@17.5", "100,20@19.0", "100,30@20.5", "200,00@39.0", "200,10@34.5",
                           "200,20@36.0", "200,30@37.5", "240,00@56.0", "240,10@51.5", "240,20@53.0",
                           "240,30@54.5"}));
    EXPECT_EQ(NaRadku(*r, c, 36), (Strs{"1,50", "2", "2,00", "200,20", "3,00"}));
    // The managed area is zero here, so the quotient is printed as 0,00 as well instead of being
    // divided.
    EXPECT_EQ(NaRadku(*r, c, 34.5), (Strs{"0,00", "0,00", "1", "200,10", "3,00"}));
    for (const TText& t : Texty(*r, c))
        if (t.op->text == "Celkem") EXPECT_EQ(t.op->font.Style, unsigned{gfx::fsBold}) << t.radek;
        else if (t.op->text == "2") EXPECT_EQ(t.op->font.Style, 0u) << t.radek;
    EXPECT_EQ(Zacinajici(*r, c, "Celkem", 16), (Strs{"Celkem@22.0", "Celkem@39.0", "Celkem@56.0"}));
}

// ---- phenotype classes -----------------------------------------------------------------------

std::vector<TRadek> Fenotypy(int n) {
    std::vector<TRadek> r;
    for (int i = 1; i <= n; ++i)
        r.push_back({{"Okres", 7},       {"Majetek", "12"},       {"LesObl", "16"},  {"Drev", "SM"},
                     {"Odd", i},         {"Dil", "a"},            {"Por", "1"},      {"Skup", "1"},
                     {"Vek", 80},        {"GenKl", "A"},          {"Plocha", 2.5},   {"PlDrev", 1.25},
                     {"HospSoub", 25},   {"ZasobaDrev", 310},     {"ObnTez", 40},    {"LHC_NAZ", "Ořechová"},
                     {"Platnost", "2021-2030"}, {"StareOzn", "1a1"}, {"LT", "5S1"},  {"LVS", 5}});
    return r;
}

TEST_F(OutputLists, PhenotypeClassesGive24RowsAPageAndNullsAsZeroOrNothing) {
    std::vector<TRadek> radky = Fenotypy(24);
    radky.push_back({{"LHC_NAZ", "Ořechová"}, {"Drev", "BK"}});
    ZapisTabulku(dir, "TBGenKl.DB", PoleGenKl(), radky);
    auto* r = static_cast<TEngine*>(dexa::OtevriFenotypoveTridy());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Caption(), "LHP - Fenotypové třídy");
    EXPECT_EQ(r->ReportKey, "SCGenKl");
    EXPECT_TRUE(r->Landscape);
    ASSERT_EQ(r->Pages.size(), 2u);
    gfx::TRecordingCanvas& c = Stranka(*r, 0);
    EXPECT_EQ(NaRadku(*r, c, 6), (Strs{"2021-2030", "Ořechová", "Platnost:"}));
    EXPECT_EQ(NaRadku(*r, c, 15 + 1.5 * 23), Serazene({"7", "12", "16", "24", "a", "1", "1", "1a1", "SM", "A", "80",
                                                       "2,50", "1,25", "5", "5S1", "25", "310", "40"}));
    EXPECT_TRUE(NaRadku(*r, c, 15 + 1.5 * 24).empty());
    // A number ends where its heading ends; the class stands 0.1 inch right of its column.
    for (const TText& t : Texty(*r, c)) {
        if (t.radek != 15) continue;
        if (t.op->text == "A") EXPECT_EQ(t.op->points[0].x, r->Mira->X(5.8));
        if (t.text == "310") {
            gfx::TRecordingCanvas mereni(c.PixelsPerInch());
            mereni.Font = t.op->font;
            // The heading "Zásoba" starts 9.5 inches from the margin, and the number's right end,
            // its start plus its width, must meet the heading's right end. The measuring is done
            // on a second canvas, so the drawn page is left as it is.
            EXPECT_EQ(t.op->points[0].x + mereni.TextWidth(t.op->text), r->Mira->X(9.5) + mereni.TextWidth("Zásoba"));
        }
    }
    gfx::TRecordingCanvas& c2 = Stranka(*r, 1);
    // Null areas print as 0,00 and six null whole numbers as 0, while null texts leave nothing
    // behind. The species is the one text on the line.
    EXPECT_EQ(NaRadku(*r, c2, 15), Serazene({"BK", "0", "0", "0,00", "0,00", "0", "0", "0", "0"}));
}

TEST_F(OutputLists, PhenotypeClassesOfAnOlderComputationAskForANewOne) {
    std::vector<TRadek> stare = Fenotypy(3);
    for (TRadek& r : stare) r.erase("LVS");
    ZapisTabulku(dir, "TBGenKl.DB", PoleGenKl(false), stare);
    EXPECT_EQ(dexa::OtevriFenotypoveTridy(), nullptr);
    EXPECT_EQ(ui.Texts(), Strs{"Sestava vyžaduje nové položky. \r\nJe nutno znovu provést výpočet."});
    // The refusal leaves no window and no key marked as open. Otherwise the second opening, after
    // the table is written again with LVS, would be turned away.
    EXPECT_TRUE(okna.empty());
    EXPECT_FALSE(JeNahledOtevren("SCGenKl"));
    ui.shown.clear();
    ZapisTabulku(dir, "TBGenKl.DB", PoleGenKl(), Fenotypy(3));
    ASSERT_NE(dexa::OtevriFenotypoveTridy(), nullptr);
    EXPECT_TRUE(ui.Texts().empty());
    EXPECT_EQ(okna.size(), 1u);
}

}  // namespace
}  // namespace output_lists_test
