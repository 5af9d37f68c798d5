// The plan's list reports on the engine without a form: their openers, pagination and rows on a
// recording canvas, totals, pictures of the first pages and printing to PDF, over small tables in
// the builders' layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>

#include "platform/db/table.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/printer.h"
#include "platform/os/ini_file.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/lists/plan_lists.h"
#include "report/shell/lists/report_opener.h"
#include "report/shell/report_state.h"
#include "report/shell/tests/list_preview_fixture.h"
#include "test_support/scratch_dir.h"
#include "test_support/shell_output.h"

namespace fs = std::filesystem;

// Named, so that the helpers stay apart from other suites built in one unit.
namespace plan_lists_test {
namespace {

using Strs = std::vector<std::string>;
using TOp = gfx::TRecordingCanvas::Op;
using TKind = gfx::TRecordingCanvas::Kind;
using list_preview_test::Cislo1;
using list_preview_test::CtiPdf;
using list_preview_test::TEngine;
using list_preview_test::TNahledy;
using list_preview_test::TPdf;
using list_preview_test::TPole;
using list_preview_test::TRadek;
using list_preview_test::TText;
using list_preview_test::ZapisTabulku;

// The layouts the computation writes.
const std::vector<TPole> kVychova = {
    {"LHC", db::ftString, 6},    {"LHC_NAZ", db::ftString, 80}, {"Platnost", db::ftString, 12},
    {"POddel", db::ftString, 3}, {"Oddel", db::ftString, 3},    {"Dilec", db::ftString, 1},
    {"Porost", db::ftString, 1}, {"PorSk", db::ftString, 15},   {"Etaz", db::ftString, 3},
    {"PloPor", db::ftFloat},     {"Prorez", db::ftFloat},       {"Probir", db::ftFloat},
    {"Naleh", db::ftSmallint},   {"PocZas", db::ftSmallint},    {"StareOzn", db::ftString, 30}};
// There is no validity column here, unlike in the other layouts; the head of this list takes the
// years from Dexa.ini. ODD is a whole number, while the tending layout keeps its compartments as
// text.
const std::vector<TPole> kRekapitulace = {
    {"LHC", db::ftInteger},   {"LHCNaz", db::ftString, 80}, {"ODD", db::ftInteger},  {"DIL", db::ftString, 1},
    {"POR", db::ftString, 1}, {"Plocha", db::ftFloat},      {"Zasoba", db::ftFloat}, {"ObjTV", db::ftFloat},
    {"PloTV", db::ftFloat},   {"ObjTO", db::ftFloat},       {"PloTO", db::ftFloat},  {"ProRez", db::ftFloat},
    {"Zal1", db::ftFloat},    {"Zal2", db::ftFloat},        {"Zal3", db::ftFloat},   {"Zal4", db::ftFloat},
    {"Zal5", db::ftFloat},    {"Zal6", db::ftFloat}};
// Jehl alone decides between conifers and broadleaves, and Kod gives the order of the rows; the
// species' names play no part in either.
const std::vector<TPole> kZalDre = {
    {"DREV", db::ftString, 4},   {"LHC_KOD", db::ftInteger},     {"LHC_NAZ", db::ftString, 80},
    {"PlochHol", db::ftFloat},   {"PlochVyl", db::ftFloat},      {"PlochTez", db::ftFloat},
    {"PlochCel", db::ftFloat},   {"Platnost", db::ftString, 12}, {"Jehl", db::ftBoolean},
    {"Kod", db::ftInteger},      {"ProcPloHol", db::ftFloat},    {"ProcPloVyl", db::ftFloat},
    {"ProcPloTez", db::ftFloat}, {"ProcPloCel", db::ftFloat}};
// A stand takes several rows, one per species. Its own columns are filled on its first row alone,
// so a row without Odd belongs to the stand above it.
const std::vector<TPole> kHolina = {
    {"LHC_KOD", db::ftInteger},    {"LHC_NAZ", db::ftString, 80}, {"Odd", db::ftInteger},
    {"Dil", db::ftString, 1},      {"Por", db::ftString, 1},      {"Skup", db::ftString, 12},
    {"Zp_zal", db::ftInteger},     {"PlochZal", db::ftFloat},     {"Drev", db::ftString, 4},
    {"Procento", db::ftInteger},   {"PlochDrev", db::ftFloat},    {"Platnost", db::ftString, 12},
    {"StareOzn", db::ftString, 30}};
// MZD against MZDDleHS decides the list: a row below it goes to the shortfall list, one above it
// to the other, and equal values put it in neither. A change of Okr_nazev starts a new page.
const std::vector<TPole> kMelDr = {{"OKRES", db::ftInteger},
                                   {"LHC_KOD", db::ftInteger},
                                   {"Odd", db::ftInteger},
                                   {"Dil", db::ftString, 1},
                                   {"Por", db::ftString, 1},
                                   {"Skup", db::ftString, 15},
                                   {"Etaz", db::ftString, 3},
                                   {"ETAZ_PS", db::ftFloat},
                                   {"LHC_NAZ", db::ftString, 80},
                                   {"Okr_nazev", db::ftString, 80},
                                   {"HS", db::ftInteger},
                                   {"LT", db::ftString, 3},
                                   {"MZD", db::ftFloat},
                                   {"MZDDleHS", db::ftFloat},
                                   {"Poznamka", db::ftString, 100},
                                   {"Platnost", db::ftString, 12}};
const std::vector<TPole> kDuvTO = {
    {"Paragraf", db::ftString, 20},  {"Okres", db::ftInteger},      {"LHC_KOD", db::ftInteger},
    {"Odd", db::ftInteger},          {"Dil", db::ftString, 1},      {"Por", db::ftString, 1},
    {"Skup", db::ftString, 12},      {"Etaz", db::ftString, 4},     {"HS", db::ftInteger},
    {"VEK", db::ftInteger},          {"DuvTO", db::ftInteger},      {"PlochTO", db::ftFloat},
    {"Poznamka", db::ftString, 100}, {"LHC_NAZ", db::ftString, 80}, {"Okr_nazev", db::ftString, 80},
    {"Platnost", db::ftString, 12}};

// Gives a number as the lists print it, with two decimals and a comma: 7 becomes "7,00".
std::string Cislo2(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    std::string s = b;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

struct PlanLists : TNahledy {
    // The page's texts as "text@line" in drawing order, those of a line from Od on.
    static Strs Vse(TEngine& r, int stranka, double od = 0) {
        Strs s;
        for (const TText& t : Texty(r, Stranka(r, stranka)))
            if (t.radek >= od && !t.text.empty()) s.push_back(t.text + "@" + Cislo1(t.radek));
        return s;
    }
    // The lines on which a text stands, in drawing order.
    static std::vector<double> Radky(const TEngine& r, const gfx::TRecordingCanvas& c, const std::string& text) {
        // The whole trimmed text has to match, so "7" does not find "Oddělení: 7". One entry comes
        // back per occurrence; comparing with a list of one line therefore checks both the place
        // and that the text stands nowhere else on the page.
        std::vector<double> v;
        for (const TText& t : Texty(r, c))
            if (t.text == text) v.push_back(t.radek);
        return v;
    }
    static int Pocet(const TEngine& r, const gfx::TRecordingCanvas& c, const std::string& text) {
        return static_cast<int>(Radky(r, c, text).size());
    }
    // Horizontal rules below line od as "pen@line".
    static Strs Pravitka(const TEngine& r, const gfx::TRecordingCanvas& c, double od) {
        Strs s;
        // The pens are recognised by their width in pixels: 0.3 and 0.6 mm are turned into inches
        // and rounded by the engine's own Mira, at 96 ppi to 1 and 2. On a resolution where both
        // round to the same width, the rules would be reported as thin.
        const int tenka = r.Mira->Palce(0.3 / 25.4), silna = r.Mira->Palce(0.6 / 25.4);
        // Only level lines count, and od is exclusive here, unlike in Vse, so a rule exactly on
        // that line is left out.
        for (const auto& op : c.ops)
            if (op.kind == TKind::Line && op.points[0].y == op.points[1].y && Radek(r, op.points[0].y) > od)
                s.push_back(std::string(op.pen.Width == tenka   ? "thin"
                                        : op.pen.Width == silna ? "thick"
                                                                : "other") +
                            "@" + Cislo1(Radek(r, op.points[0].y)));
        return s;
    }
};

// ---- openers ---------------------------------------------------------------------------------

struct TOtevreni {
    // Skupina is the expected GroupField, empty for the lists that do not group by a field.
    // NaSirku is the expected Landscape and is false unless given.
    std::function<dexa::TCanvasReport*()> Otevri;
    std::string Tabulka, Klic, Caption, Skupina;
    bool NaSirku = false;
};

// Captions are compared as they stand, with the blank at the end of the species list's. The two
// amelioration lists read the same table but have keys of their own. Here they get an empty
// function for the reason and must open an empty table without it.
const TOtevreni kOtevreni[] = {
    {[] { return dexa::OtevriVychovu40(); }, "TABVYCHO.DB", "SCVych", "LHP - Výchova do 40 let", "POddel"},
    {[] { return dexa::OtevriRekapitulaci(); }, "TREKAP.DB", "SCRekap", "LHP - Rekapitulace HK", "ODD", true},
    {[] { return dexa::OtevriZalesneniPoDrevinach(); }, "TBZalDre.DB", "SCZalDre", "LHP - Zalesnění po dřevinách ", ""},
    {[] { return dexa::OtevriZalesneni(0); }, "TBHolina.DB", "SCZales", "LHP - Plánované zalesnění", ""},
    {[] { return dexa::OtevriMelioracniDreviny(false, {}); }, "TBMelDr1.DB", "SCMelDrN",
     "LHP - Meliorační dřeviny s nedodrženým podílem", ""},
    {[] { return dexa::OtevriMelioracniDreviny(true, {}); }, "TBMelDr1.DB", "SCMelDrP",
     "LHP - Meliorační dřeviny s překročeným podílem", ""},
    {[] { return dexa::OtevriOdchylkyTezby(false); }, "TBDuvTO.DB", "SCDuvTO", "LHP - Odchylky těžby obnovní", ""},
    {[] { return dexa::OtevriOdchylkyTezby(true); }, "TBDuvTO_N.DB", "SCDuvTON",
     "LHP - Odchylky těžby obnovní včetně neum. těžeb", ""},
};

// Layouts by file name, so that the test can write an empty table for a name alone. TBDuvTO.DB and
// TBDuvTO_N.DB share one layout but are separate files.
const std::map<std::string, const std::vector<TPole>*> kRozlozeni = {
    {"TABVYCHO.DB", &kVychova}, {"TREKAP.DB", &kRekapitulace}, {"TBZalDre.DB", &kZalDre}, {"TBHolina.DB", &kHolina},
    {"TBMelDr1.DB", &kMelDr},   {"TBDuvTO.DB", &kDuvTO},       {"TBDuvTO_N.DB", &kDuvTO}};

TEST_F(PlanLists, EachListNeedsItsOwnTableAndOpensOnce) {
    for (const auto& o : kOtevreni) {
        SCOPED_TRACE(o.Klic);
        ui.shown.clear();
        // Each felling variant checks its own table.
        for (const auto& [soubor, pole] : kRozlozeni)
            if (soubor != o.Tabulka && !fs::exists(dir / soubor)) ZapisTabulku(dir, soubor, *pole, {});
        // By now the other tables exist, so the message can come only from the one removed here.
        // An opener that looked at the table of another list would open and fail the test.
        fs::remove(dir / o.Tabulka);
        EXPECT_EQ(o.Otevri(), nullptr);
        EXPECT_EQ(ui.Texts(), Strs{"Dosud nebyl proveden výpočet !!!"});
        EXPECT_TRUE(okna.empty());
        ZapisTabulku(dir, o.Tabulka, *kRozlozeni.at(o.Tabulka), {});
        ui.shown.clear();
        dexa::TCanvasReport* r = o.Otevri();
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(ui.Texts().empty()) << ui.LastText();
        EXPECT_EQ(r->ReportKey, o.Klic);
        EXPECT_EQ(r->Caption(), o.Caption);
        EXPECT_EQ(r->GroupField, o.Skupina);
        EXPECT_EQ(r->Landscape, o.NaSirku);
        EXPECT_TRUE(r->Pages.empty()) << "an empty table has no page";
        // A second call while the preview is open gives null and makes no second window. okna is
        // cleared afterwards, since the next opener is expected to start with no window at all.
        EXPECT_EQ(o.Otevri(), nullptr);
        EXPECT_EQ(okna.size(), 1u);
        okna.clear();
    }
}

// ---- tending to 40 years ---------------------------------------------------------------------

// Compartments 1, 2 ... with the numbers of stand groups given; the compartment and each group
// named on its first row only, as the builder writes them; areas 1, thinning 0.5, cleaning 0.25.
std::vector<TRadek> Vychova(std::initializer_list<int> skupin) {
    // {45, 2} gives 45 rows of compartment 1 and two of compartment 2. POddel stands on every row,
    // since the engine groups by it, while Oddel and a filled Dilec appear on the first row of a
    // compartment. The groups are named S1, S2 ... anew in each compartment.
    std::vector<TRadek> r;
    int odd = 0;
    for (int n : skupin) {
        ++odd;
        for (int i = 1; i <= n; ++i) {
            TRadek radek = {{"LHC_NAZ", "Ořechová"},
                            {"Platnost", "2021-2030"},
                            {"POddel", std::to_string(odd)},
                            {"Dilec", "a"},
                            {"Porost", "1"},
                            {"PorSk", "S" + std::to_string(i)},
                            {"Etaz", "1"},
                            {"PloPor", 1.0},
                            {"Probir", 0.5},
                            {"Prorez", 0.25},
                            {"Naleh", 1},
                            {"PocZas", 2}};
            // On later rows Oddel is not set at all, while Dilec is written as empty text. The
            // list has to name both again after a page break, although the row itself holds
            // neither.
            if (i == 1) radek["Oddel"] = std::to_string(odd);
            if (i > 1) radek["Dilec"] = "";
            r.push_back(radek);
        }
    }
    return r;
}

struct Vychova40 : PlanLists {
    TEngine* Otevri(const std::vector<TRadek>& radky) {
        // The caller checks the result for null: static_cast leaves a null pointer null, so a
        // refused opening still shows.
        ZapisTabulku(dir, "TABVYCHO.DB", kVychova, radky);
        return static_cast<TEngine*>(dexa::OtevriVychovu40());
    }
    // The compartment totals of a page: number, areas; "Celkem" rows too.
    static Strs Soucty(TEngine& r, gfx::TRecordingCanvas& c) {
        Strs s;
        for (const TText& t : Texty(r, c))
            if (t.text == "Celkem za oddělení:" || t.text == "Celkem") {
                // NaRadku gives the figures of the line in byte order, so the number and the areas
                // come first and the label last: "25.5 1 11,25 22,50 45,00 Celkem za oddělení:".
                // The printing test relies on the line standing before the first blank.
                Strs radek = NaRadku(r, c, t.radek);
                std::string x = Cislo1(t.radek);
                for (const auto& v : radek) x += " " + v;
                s.push_back(x);
            }
        return s;
    }
};

TEST_F(Vychova40, ACompartmentOverTwoPagesIsNamedAgainAndTotalledWhereItEnds) {
    TEngine* r = Otevri(Vychova({45, 2}));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Rozsahy(*r), (std::vector<std::pair<int, int>>{{1, 39}, {40, 47}}));
    auto& c1 = Stranka(*r, 0);
    EXPECT_EQ(Soucty(*r, c1), Strs{});
    EXPECT_EQ(NaRadku(*r, c1, 16.5), (Strs{"0,25", "0,50", "1", "1", "1", "1", "1,00", "2", "S1", "a"}));
    auto& c2 = Stranka(*r, 1);
    // The first row of page 2 repeats the compartment, sub-compartment and stand.
    EXPECT_EQ(NaRadku(*r, c2, 16.5), (Strs{"0,25", "0,50", "1", "1", "1", "1", "1,00", "2", "S40", "a"}));
    EXPECT_EQ(NaRadku(*r, c2, 18), (Strs{"0,25", "0,50", "1", "1", "1", "1,00", "2", "S41"}));
    EXPECT_EQ(Soucty(*r, c2), (Strs{"25.5 1 11,25 22,50 45,00 Celkem za oddělení:",
                                    "31.5 0,50 1,00 2 2,00 Celkem za oddělení:", "36.0 11,75 23,50 47,00 Celkem"}));
}

TEST_F(Vychova40, TheTotalIsFollowedByItsNumberAThinRuleAndAThickOneBelow) {
    TEngine* r = Otevri(Vychova({2}));
    ASSERT_NE(r, nullptr);
    auto& c = Stranka(*r, 0);
    const auto texty = Texty(*r, c);
    // The trimmed text finds the label; the raw one keeps the blank at its end, which counts when
    // the place of the number is worked out.
    const auto celkem =
        std::find_if(texty.begin(), texty.end(), [](const TText& t) { return t.text == "Celkem za oddělení:"; });
    ASSERT_NE(celkem, texty.end());
    EXPECT_EQ(celkem->op->text, "Celkem za oddělení: ");
    EXPECT_EQ(celkem->radek, 19.5);
    const TText& cislo = *(celkem + 1);
    EXPECT_EQ(cislo.text, "1");
    gfx::TRecordingCanvas mereni(c.PixelsPerInch());
    mereni.Font = celkem->op->font;
    // The number is right-aligned in a space three digits wide behind the label: "1" has to end
    // where "999" would end.
    EXPECT_EQ(cislo.op->points[0].x + mereni.TextWidth(cislo.op->text),
              celkem->op->points[0].x + mereni.TextWidth("Celkem za oddělení: ") + mereni.TextWidth("999"));
    EXPECT_EQ(Pravitka(*r, c, 15.5), (Strs{"thin@19.5", "thick@21.0"}));
    EXPECT_EQ(Radky(*r, c, "Celkem"), std::vector<double>{24});
}

TEST_F(Vychova40, PageBreaksCarryTheLastRowWithItsTotalAndGiveTheGrandTotalItsOwnPage) {
    struct Pripad {
        const char* nazev;
        std::initializer_list<int> skupin;
        std::vector<std::pair<int, int>> rozsahy;
        Strs posledni;  // the texts of the last page from line 16.5 on, areas left out
    } pripady[] = {
        {"a last row whose total does not fit moves with it",
         {39, 1},
         {{1, 38}, {39, 40}},
         {"1@16.5", "a@16.5", "1@16.5", "S39@16.5", "1@16.5"}},
        {"... also at the end of the data",
         {39},
         {{1, 38}, {39, 39}},
         {"1@16.5", "a@16.5", "1@16.5", "S39@16.5", "1@16.5"}},
        {"a grand total that does not fit stands alone", {37}, {{1, 37}, {38, 38}}, {"Celkem@18.0"}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        okna.clear();
        TEngine* r = Otevri(Vychova(p.skupin));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(Rozsahy(*r), p.rozsahy);
        Strs posledni;
        // Only the head of the page is compared. Areas are known by their comma and dropped, as
        // are the compartment totals. A page with fewer texts than expected still fails, because
        // the shorter length is kept.
        for (const auto& t : Vse(*r, static_cast<int>(r->Pages.size()) - 1, 16.5))
            if (t.find(',') == std::string::npos && t.rfind("Celkem za", 0) != 0) posledni.push_back(t);
        // The first row: compartment, sub-compartment, stand, group, storey and the urgency and
        // interventions ("1", "2" centred) follow; here the head of the list only.
        posledni.resize(std::min(posledni.size(), p.posledni.size()));
        EXPECT_EQ(posledni, p.posledni);
    }
    // The last case's preview is still open: its page 2 holds the list's title and the grand total
    // but no compartment total.
    auto& c = Stranka(*okna.back(), 1);
    EXPECT_EQ(Pocet(*okna.back(), c, "Celkem za oddělení:"), 0);
    EXPECT_EQ(Pocet(*okna.back(), c, "Minimální plošný rozsah výchovy do 40 let"), 1);
}

TEST_F(Vychova40, AreasTheTableLacksCountAsZeroButTheUrgencyIsRequired) {
    // The columns are taken out of the layout and out of the rows alike, so that no row names a
    // field the table does not have.
    const auto bez = [](std::initializer_list<std::string> vynech) {
        std::vector<TPole> pole;
        for (const TPole& p : kVychova)
            if (std::find(vynech.begin(), vynech.end(), p.Jmeno) == vynech.end()) pole.push_back(p);
        auto radky = Vychova({1});
        for (auto& r : radky)
            for (const auto& v : vynech) r.erase(v);
        return std::pair{pole, radky};
    };
    auto [pole, radky] = bez({"Probir", "LHC_NAZ"});
    ZapisTabulku(dir, "TABVYCHO.DB", pole, radky);
    auto* r = static_cast<TEngine*>(dexa::OtevriVychovu40());
    ASSERT_NE(r, nullptr) << ui.LastText();
    auto& c = Stranka(*r, 0);
    // 0,00 stands where the thinning area of 0,50 would be; the other figures are unchanged, and
    // the absent unit name does not stop the opening.
    EXPECT_EQ(NaRadku(*r, c, 16.5), (Strs{"0,00", "0,25", "1", "1", "1", "1", "1,00", "2", "S1", "a"}));
    okna.clear();
    std::tie(pole, radky) = bez({"Naleh"});
    fs::remove(dir / "TABVYCHO.DB");
    ZapisTabulku(dir, "TABVYCHO.DB", pole, radky);
    ui.shown.clear();
    EXPECT_EQ(dexa::OtevriVychovu40(), nullptr);
    EXPECT_EQ(ui.shown.size(), 1u) << "the data layer's message";
    // The engine had been created when the absent field was met, so the list holds it, released,
    // while the caller gets null. In this suite a released preview stays in okna.
    ASSERT_EQ(okna.size(), 1u);
    EXPECT_TRUE(okna[0]->Uvolnen);
}

TEST_F(Vychova40, PrintingPagesThreeAndFourGivesThePreviewsTotals) {
    if (!testsupport::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
    TEngine* r = Otevri(Vychova({50, 30, 40, 20, 3}));
    ASSERT_NE(r, nullptr);
    ASSERT_GE(r->Pages.size(), 4u);
    // The line number in front is cut off below, as the PDF text has none. Compartment 2 is the
    // telling one: it begins on page 2 and ends on page 3, so printing pages 3 and 4 alone must
    // still count the rows of a page that is not printed.
    Strs nahled;
    for (int i : {2, 3})
        for (const auto& s : Soucty(*r, Stranka(*r, i))) nahled.push_back(s.substr(s.find(' ') + 1));
    ASSERT_FALSE(nahled.empty());
    // The choices count from zero: index 2 is page 3 and index 3 is page 4.
    r->PrintFromChoice().SetItemIndex(2);
    r->PrintToChoice().SetItemIndex(3);
    r->PrintReportPages(false);
    EXPECT_TRUE(ui.Texts().empty()) << ui.LastText();
    const TPdf pdf = CtiPdf(printer.PdfFile);
    EXPECT_EQ(pdf.stranek, 2);
    // Each total's number and areas in the PDF, in the order of the preview.
    Strs vytisteno;
    std::regex radek(R"(Celkem za oddělení:\s+(\d+)\s+([\d,]+)\s+([\d,]+)\s+([\d,]+))");
    for (std::sregex_iterator i(pdf.text.begin(), pdf.text.end(), radek), e; i != e; ++i) {
        Strs v = {(*i)[1], (*i)[2], (*i)[3], (*i)[4]};
        std::sort(v.begin(), v.end());
        std::string s;
        for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
        vytisteno.push_back(s + " Celkem za oddělení:");
    }
    // The pattern finds compartment totals only, so a grand total among the preview's lines is
    // left out before the comparison.
    Strs jenOddeleni;
    for (const auto& s : nahled)
        if (s.find("oddělení") != std::string::npos) jenOddeleni.push_back(s);
    EXPECT_EQ(vytisteno, jenOddeleni) << pdf.text;
}

// ---- the recapitulation ----------------------------------------------------------------------

// Stands of compartments 7, 8 ... with the numbers given: area 2.5, growing stock 100, the rest 0.
std::vector<TRadek> Rekapitulace(std::initializer_list<int> porostu) {
    std::vector<TRadek> r;
    // odd is raised before its first use, so the first compartment is 7, a figure that stands
    // nowhere else on these rows. {23, 1} gives 23 stands of compartment 7 and one of 8.
    int odd = 6;
    for (int n : porostu) {
        ++odd;
        for (int i = 0; i < n; ++i)
            r.push_back({{"LHCNaz", "Ořechová"},
                         {"ODD", odd},
                         {"DIL", "a"},
                         {"POR", "p"},
                         {"Plocha", 2.5},
                         {"Zasoba", 100.0},
                         {"ObjTV", 0.0},
                         {"PloTV", 0.0},
                         {"ObjTO", 0.0},
                         {"PloTO", 0.0},
                         {"ProRez", 0.0},
                         {"Zal1", 0.0},
                         {"Zal2", 0.0},
                         {"Zal3", 0.0},
                         {"Zal4", 0.0},
                         {"Zal5", 0.0},
                         {"Zal6", 0.0}});
    }
    return r;
}

struct Rekapitulace_ : PlanLists {
    TEngine* Otevri(const std::vector<TRadek>& radky) {
        ZapisTabulku(dir, "TREKAP.DB", kRekapitulace, radky);
        return static_cast<TEngine*>(dexa::OtevriRekapitulaci());
    }
    // The subtotals and the grand total of a page: "label@line area stock".
    static Strs Soucty(TEngine& r, int stranka) {
        auto& c = Stranka(r, stranka);
        Strs s;
        for (const TText& t : Texty(r, c))
            if (t.text.rfind("Oddělení: ", 0) == 0 || t.text == "Celkem") {
                // The figures are those on the label's line more than 100 pixels to its right.
                // Zeros are skipped, so area and stock remain, in drawing order and not sorted as
                // in Vychova40: 23 stands give "57,50 2300".
                Strs cisla;
                for (const TText& u : Texty(r, c))
                    if (u.radek == t.radek && u.op->points[0].x > t.op->points[0].x + 100 && u.text != "0,00" &&
                        u.text != "0" && !u.text.empty())
                        cisla.push_back(u.text);
                std::string x = t.text + "@" + Cislo1(t.radek);
                for (const auto& v : cisla) x += " " + v;
                s.push_back(x);
            }
        return s;
    }
};

TEST_F(Rekapitulace_, PagesEndAtLineFiftyWithTheSubtotalsAndTheGrandTotalWhereTheyFit) {
    struct Pripad {
        const char* nazev;
        std::initializer_list<int> porostu;
        std::vector<std::pair<int, int>> rozsahy;
        std::vector<Strs> soucty;  // of each page
    } pripady[] = {
        {"the last row that would end a full page moves with its subtotal",
         {23, 1},
         {{1, 22}, {23, 24}},
         {{}, {"Oddělení: 7@18.0 57,50 2300", "Oddělení: 8@22.5 2,50 100", "Celkem@27.0 60,00 2400"}}},
        {"a grand total past line 50 stands alone",
         {21},
         {{1, 21}, {22, 22}},
         {{"Oddělení: 7@48.0 52,50 2100"}, {"Celkem@18.0 52,50 2100"}}},
        {"a split compartment is summed whole",
         {30},
         {{1, 23}, {24, 30}},
         {{}, {"Oddělení: 7@27.0 75,00 3000", "Celkem@31.5 75,00 3000"}}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        okna.clear();
        TEngine* r = Otevri(Rekapitulace(p.porostu));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(Rozsahy(*r), p.rozsahy);
        for (std::size_t i = 0; i < p.soucty.size(); ++i) EXPECT_EQ(Soucty(*r, static_cast<int>(i)), p.soucty[i]) << i;
    }
    // The split compartment's number again on the first row of page 2, on no other.
    auto& c = Stranka(*okna.back(), 1);
    EXPECT_EQ(Radky(*okna.back(), c, "7"), std::vector<double>{16.5});
    auto& c1 = Stranka(*okna.back(), 0);
    EXPECT_EQ(Radky(*okna.back(), c1, "7"), std::vector<double>{16.5});
}

TEST_F(Rekapitulace_, ZerosArePrintedAndTheHeadShowsTableSixsValidity) {
    TEngine* r = Otevri(Rekapitulace({1}));
    ASSERT_NE(r, nullptr);
    auto& c = Stranka(*r, 0);
    EXPECT_EQ(NaRadku(*r, c, 16.5), (Strs{"0", "0", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                          "0,00", "100", "2,50", "7", "a", "p"}));
    // With no years in Dexa.ini the dash between them is left alone.
    EXPECT_EQ(NaRadku(*r, c, 6), (Strs{"-", "Ořechová", "Platnost:"}));
    EXPECT_EQ(c.ClipRect().Width(), 12 * c.PixelsPerInch());

    // The preview is open while the file changes, and drawing the page again is enough to show the
    // years.
    os::TIniFile ini(AdresarTabulek + "Dexa.ini");
    ini.WriteString("Vypoctene LHC", "A6_LHC_OD", "2021");
    ini.WriteString("Vypoctene LHC", "A6_LHC_DO", "2030");
    EXPECT_EQ(NaRadku(*r, Stranka(*r, 0), 6), (Strs{"2021-2030", "Ořechová", "Platnost:"})) << "read on every page";
}

TEST_F(Rekapitulace_, PrintingGivesThePreviewsTotalsOnItsLongSide) {
    if (!testsupport::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
    TEngine* r = Otevri(Rekapitulace({20, 10, 5}));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->Pages.size(), 2u);
    // 35 stands give 35 · 2.5 = 87,50 and 35 · 100 = 3500. Compartment 7 ends on page 1 with its
    // subtotal at 46.5, which leaves room for row 21 at 49.5, so compartment 8 is split between
    // the pages.
    EXPECT_EQ(Soucty(*r, 1).back(), "Celkem@45.0 87,50 3500");
    r->PrintReportPages(false);
    const TPdf pdf = CtiPdf(printer.PdfFile);
    EXPECT_EQ(pdf.stranek, 2);
    EXPECT_TRUE(pdf.naSirku);
    EXPECT_TRUE(std::regex_search(pdf.text, std::regex(R"(Celkem\s+87,50\s+3500)"))) << pdf.text;
    EXPECT_TRUE(std::regex_search(pdf.text, std::regex(R"(Oddělení: 7\s+50,00\s+2000)"))) << pdf.text;
    // The page is drawn again after the print; sums carried over from it would show as larger
    // figures.
    EXPECT_EQ(Soucty(*r, 1).back(), "Celkem@45.0 87,50 3500") << "unchanged by printing";
}

// ---- afforestation by species ----------------------------------------------------------------

TRadek Drevina(const std::string& drev, bool jehl, double plocha, double procento, int kod) {
    // The area goes into PlochHol and PlochCel alike, and the other two areas are zero. Of the
    // shares only ProcPloCel is filled.
    return {{"DREV", drev},          {"Jehl", jehl},           {"Kod", kod},         {"PlochHol", plocha},
            {"PlochVyl", 0.0},       {"PlochTez", 0.0},        {"PlochCel", plocha}, {"ProcPloCel", procento},
            {"LHC_NAZ", "Ořechová"}, {"Platnost", "2021-2030"}};
}

TEST_F(PlanLists, AfforestationBySpeciesSumsTheRowsAndSplitsByTheConiferFlag) {
    // SM marked broadleaf counts among the broadleaves: the flag alone decides.
    ZapisTabulku(
        dir, "TBZalDre.DB", kZalDre,
        {Drevina("BK", false, 1.0, 33.3, 20), Drevina("SM", false, 2.0, 33.3, 1), Drevina("JD", true, 4.0, 33.3, 3)});
    auto* r = static_cast<TEngine*>(dexa::OtevriZalesneniPoDrevinach());
    ASSERT_NE(r, nullptr);
    auto& c = Stranka(*r, 0);
    // SM was written second but has code 1, so it leads. JD with 3 and BK with 20 follow, and the
    // totals start at 21, below the rule at 19.5.
    EXPECT_EQ(Radky(*r, c, "SM"), std::vector<double>{15}) << "in the order of the code";
    // The total share is the sum of those in the table: 3 · 33,3 = 99,9, not 100.
    EXPECT_EQ(NaRadku(*r, c, 21), (Strs{"0,00", "0,00", "7,00", "7,00", "99,9", "Celkem"}));
    EXPECT_EQ(NaRadku(*r, c, 22.5), (Strs{"33,3", "4,00", "Jehličnaté"}));
    EXPECT_EQ(NaRadku(*r, c, 24), (Strs{"3,00", "66,6", "Listnaté"}));
    EXPECT_EQ(Pravitka(*r, c, 13.5), Strs{"thin@19.5"});
}

TEST_F(PlanLists, AfforestationTotalsThatDoNotFitGetAPageOfTheirOwn) {
    for (int n : {36, 37}) {
        SCOPED_TRACE(n);
        fs::remove(dir / "TBZalDre.DB");
        okna.clear();
        std::vector<TRadek> radky;
        for (int i = 1; i <= n; ++i) radky.push_back(Drevina("D" + std::to_string(i), true, 1.0, 1.0, i));
        ZapisTabulku(dir, "TBZalDre.DB", kZalDre, radky);
        auto* r = static_cast<TEngine*>(dexa::OtevriZalesneniPoDrevinach());
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->Pages.size(), n == 36 ? 1u : 2u);
        auto& c = Stranka(*r, static_cast<int>(r->Pages.size()) - 1);
        const double y = n == 36 ? 69 : 15;
        EXPECT_EQ(Radky(*r, c, "Celkem"), std::vector<double>{y + 1.5});
        EXPECT_EQ(Radky(*r, c, "Jehličnaté"), std::vector<double>{y + 3});
        EXPECT_EQ(Radky(*r, c, "Listnaté"), std::vector<double>{y + 4.5});
    }
}

// ---- afforestation and clearings -------------------------------------------------------------

// A stand row of kind zp with its first species, then species rows.
std::vector<TRadek> Porost(int odd, int zp, int druhu) {
    // druhu counts all rows of the stand, the first included, so 1 adds no species row. The rows
    // added in the loop leave the stand's columns empty and have just species, percentage and
    // area.
    std::vector<TRadek> r;
    r.push_back({{"Odd", odd},
                 {"Dil", "a"},
                 {"Por", "1"},
                 {"Skup", "1"},
                 {"Zp_zal", zp},
                 {"PlochZal", 1.0},
                 {"Drev", "SM"},
                 {"Procento", 100},
                 {"PlochDrev", 1.0},
                 {"LHC_NAZ", "Ořechová"}});
    for (int i = 1; i < druhu; ++i)
        r.push_back({{"Drev", "D" + std::to_string(i)}, {"Procento", 10}, {"PlochDrev", 0.1}});
    return r;
}

TEST_F(PlanLists, TheTenAfforestationVariantsListTheirKinds) {
    // Compartment number and kind are the same for each stand written here, so the compartments
    // read from the query are at once the kinds that a variant takes. Kind 7 appears in variant 0
    // alone.
    std::vector<TRadek> radky;
    for (int zp = 1; zp <= 7; ++zp)
        for (auto& r : Porost(zp, zp, 1)) radky.push_back(r);
    ZapisTabulku(dir, "TBHolina.DB", kHolina, radky);
    struct Pripad {
        int druh;
        std::string klic, caption, titul;
        std::vector<int> oddeleni;
    } pripady[] = {
        {0, "SCZales", "LHP - Plánované zalesnění", "Plánované zalesnění", {1, 2, 3, 4, 5, 6, 7}},
        {1, "SCZalesHol", "LHP - Zalesnění holin ", "Zalesnění holin", {1, 4, 6}},
        {2, "SCZalesVyl", "LHP - Plánované vylepšení", "Plánované vylepšení", {2}},
        {3, "SCZalesTez", "LHP - Zalesnění z umístěné těžby", "Zalesnění z umístěné těžby", {3, 5}},
        {4, "SCZales1", "1 - Stávající holiny", "Stávající holiny", {1}},
        {5, "SCZales2", "2 - Opakované zalesnění", "Opakované zalesnění", {2}},
        {6, "SCZales3", "3 - Z plánované těžby", "Z plánované těžby", {3}},
        {7, "SCZales4", "4 - Holiny z delimitace", "Holiny z delimitace", {4}},
        {8, "SCZales5", "5 - Podsadby", "Podsadby", {5}},
        {9, "SCZales6", "6 - Doplnění kultur a nárostů", "Doplnění kultur a nárostů", {6}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.klic);
        auto* r = static_cast<TEngine*>(dexa::OtevriZalesneni(p.druh));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->ReportKey, p.klic);
        EXPECT_EQ(r->Caption(), p.caption);
        auto& c = Stranka(*r, 0);
        // The title is the caption without the part up to the dash: "1 - Stávající holiny" gives
        // "Stávající holiny".
        EXPECT_EQ(Radky(*r, c, p.titul), std::vector<double>{7.5});
        std::vector<int> oddeleni;
        // The loop moves the query's cursor to the end. It runs after the page is drawn, and the
        // checks below look only at the canvas already filled.
        for (r->Query1.First(); !r->Query1.Eof(); r->Query1.Next())
            oddeleni.push_back(r->Query1.FieldByName("Odd").AsInteger());
        EXPECT_EQ(oddeleni, p.oddeleni);
        // One line stays free between the last row and the total: seven stands end at 24 and the
        // total is at 27.
        EXPECT_EQ(Radky(*r, c, "Celkem"), std::vector<double>{15 + 1.5 * (p.oddeleni.size() + 1)});
        // Each stand has an area of 1, so the number of stands is also the total area. With one
        // stand "1,00" stands on its row too, which is why the last occurrence is taken.
        EXPECT_EQ(Radky(*r, c, Cislo2(static_cast<double>(p.oddeleni.size()))).back(),
                  15 + 1.5 * (p.oddeleni.size() + 1));
    }
    EXPECT_EQ(dexa::OtevriZalesneni(5), nullptr) << "open already";
    okna.clear();
    auto* r = static_cast<TEngine*>(dexa::OtevriZalesneni(9, "6 - Doplnění"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Caption(), "6 - Doplnění") << "the menu entry's text";
    EXPECT_EQ(Radky(*r, Stranka(*r, 0), "Doplnění"), std::vector<double>{7.5});
}

TEST_F(PlanLists, AStandBlockStaysOnOnePageWhenItFitsOne) {
    // 34 one-row stands reach line 66; a stand of eight rows would cross line 74.
    std::vector<TRadek> radky;
    for (int i = 1; i <= 34; ++i)
        for (auto& r : Porost(i, 1, 1)) radky.push_back(r);
    for (auto& r : Porost(35, 1, 8)) radky.push_back(r);
    for (auto& r : Porost(36, 1, 45)) radky.push_back(r);
    ZapisTabulku(dir, "TBHolina.DB", kHolina, radky);
    auto* r = static_cast<TEngine*>(dexa::OtevriZalesneni(0));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->Pages.size(), 4u);
    // Row 34 stands at 64.5, so the eight rows of stand 35 would run from 66 to 76.5 and go to
    // page 2 as a whole. GroupStartRec counts records from 1.
    EXPECT_EQ(r->Pages[1].GroupStartRec, 35);
    EXPECT_EQ(Radky(*r, Stranka(*r, 1), "35"), std::vector<double>{15});
    // The stand longer than a page does not fit under it either: it starts the next page and
    // is split where that page is full.
    EXPECT_EQ(Radky(*r, Stranka(*r, 1), "36"), std::vector<double>{});
    EXPECT_EQ(r->Pages[2].GroupStartRec, 35 + 8);
    EXPECT_EQ(Radky(*r, Stranka(*r, 2), "36"), std::vector<double>{15});
    EXPECT_EQ(r->Pages[3].GroupStartRec, 35 + 8 + 40);
    auto& c = Stranka(*r, 3);
    EXPECT_EQ(Radky(*r, c, "Celkem"), std::vector<double>{15 + 1.5 * 6});
}

TEST_F(PlanLists, EmptyResultsShowTheHeadOnly) {
    // This table is not empty: its stand is of kind 2, which variant 1 does not take, so the empty
    // result comes from the selection. The other three lists read empty tables.
    ZapisTabulku(dir, "TBHolina.DB", kHolina, Porost(1, 2, 1));
    ZapisTabulku(dir, "TBZalDre.DB", kZalDre, {});
    ZapisTabulku(dir, "TBMelDr1.DB", kMelDr, {});
    ZapisTabulku(dir, "TBDuvTO.DB", kDuvTO, {});
    const std::pair<std::function<dexa::TCanvasReport*()>, std::string> seznamy[] = {
        {[] { return dexa::OtevriZalesneni(1); }, "Zalesnění holin"},
        {[] { return dexa::OtevriZalesneniPoDrevinach(); }, "Zalesnění po dřevinách"},
        {[] { return dexa::OtevriMelioracniDreviny(false, {}); },
         "Seznam jednotek rozdělení lesa ve kterých nebyl dodržen podíl"},
        {[] { return dexa::OtevriOdchylkyTezby(false); }, "Mýtní těžby vyžadující povolení orgánu státní správy lesů"},
    };
    for (const auto& [otevri, titul] : seznamy) {
        SCOPED_TRACE(titul);
        auto* r = static_cast<TEngine*>(otevri());
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->Pages.empty());
        const auto texty = Texty(*r, r->Picture());
        EXPECT_EQ(Radky(*r, r->Picture(), titul), std::vector<double>{7.5});
        EXPECT_TRUE(std::none_of(texty.begin(), texty.end(), [](const TText& t) { return t.radek > 14.6; }));
    }
    // The paragraph in this subtitle comes from the rows; with none, the two blanks around it
    // meet.
    EXPECT_EQ(Radky(*okna.back(), okna.back()->Picture(), "podle  lesního zákona"), std::vector<double>{9.5});
}

// ---- amelioration species --------------------------------------------------------------------

TRadek Etaz(const std::string& urad, int odd, double mzd, double dleHS) {
    // The note carries the compartment number, which lets a test see whose reason is printed. The
    // office number follows the name: 1 for "Brno", 2 for any other.
    return {{"Okr_nazev", urad},
            {"OKRES", urad == "Brno" ? 1 : 2},
            {"Odd", odd},
            {"Dil", "a"},
            {"Por", "1"},
            {"Skup", "1"},
            {"Etaz", "1"},
            {"ETAZ_PS", 1.5},
            {"HS", 45},
            {"LT", "3K"},
            {"MZD", mzd},
            {"MZDDleHS", dleHS},
            {"Poznamka", "P" + std::to_string(odd)},
            {"LHC_NAZ", "Ořechová"}};
}

TEST_F(PlanLists, AmeliorationSpeciesByVariantOfficeAndReason) {
    std::vector<TRadek> radky;
    for (int i = 1; i <= 40; ++i) radky.push_back(Etaz("Brno", i, 10, 20));
    radky.push_back(Etaz("Brno", 41, 20, 20));  // kept: in neither list
    radky.push_back(Etaz("Brno", 42, 30, 20));
    radky.push_back(Etaz("Jihlava", 43, 5, 20));
    radky.push_back(Etaz("Jihlava", 44, 24.5, 20));
    ZapisTabulku(dir, "TBMelDr1.DB", kMelDr, radky);
    // The opener gets a function that reads this variable by reference, so the variable has to
    // outlive the drawing. It is set before each opening, because the reason line changes the
    // paging.
    bool duvod = true;
    // With the reason a storey takes two lines and a page holds 19; without it a page holds 38.
    // The change of office after compartment 40 starts a page for 43 in both cases. In the other
    // list 42 and 44 belong to different offices, hence two pages of one storey.
    struct Pripad {
        bool prekroceno, duvod;
        std::vector<std::pair<int, int>> stranky;  // first and last compartment of each page
        std::string popis;
    } pripady[] = {
        {false, true, {{1, 19}, {20, 38}, {39, 40}, {43, 43}}, "Důvod nedodržení:"},
        {false, false, {{1, 38}, {39, 40}, {43, 43}}, ""},
        {true, true, {{42, 42}, {44, 44}}, "Důvod překročení:"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::to_string(p.prekroceno) + std::to_string(p.duvod));
        okna.clear();
        duvod = p.duvod;
        auto* r = static_cast<TEngine*>(dexa::OtevriMelioracniDreviny(p.prekroceno, [&] { return duvod; }));
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->Pages.size(), p.stranky.size());
        for (std::size_t i = 0; i < p.stranky.size(); ++i) {
            auto& c = Stranka(*r, static_cast<int>(i));
            const std::string urad = p.stranky[i].first >= 43 ? "Jihlava" : "Brno";
            EXPECT_EQ(Radky(*r, c, urad), std::vector<double>{6}) << i;
            // The figure may occur again on the page, "1" as the stand for instance, so its first
            // place is the one checked.
            EXPECT_EQ(Radky(*r, c, std::to_string(p.stranky[i].first)).front(), 17.5) << i;
            EXPECT_FALSE(Radky(*r, c, std::to_string(p.stranky[i].second)).empty()) << i;
            EXPECT_EQ(Pocet(*r, c, "P" + std::to_string(p.stranky[i].first)), p.duvod ? 1 : 0) << i;
            if (p.duvod) EXPECT_EQ(Radky(*r, c, p.popis).front(), 19) << i;
        }
    }
    // 24.5 against 20 prints as 24 (half to even), still above the decree.
    EXPECT_EQ(NaRadku(*okna.back(), Stranka(*okna.back(), 1), 17.5),
              (Strs{"1", "1", "1", "1,50", "20", "24", "3K", "44", "45", "a"}));
}

// ---- felling deviations ----------------------------------------------------------------------

TRadek Tezba(const std::string& paragraf, const std::string& urad, int odd) {
    return {{"Paragraf", paragraf},
            {"Okres", urad == "Brno" ? 1 : 2},
            {"Okr_nazev", urad},
            {"Odd", odd},
            {"Dil", "a"},
            {"Por", "1"},
            {"Skup", "1"},
            {"Etaz", "1"},
            {"HS", 45},
            {"VEK", 90},
            {"DuvTO", 3},
            {"PlochTO", 0.75},
            {"Poznamka", odd == 2 ? "" : "pozn " + std::to_string(odd)},
            {"LHC_NAZ", "Ořechová"}};
}

TEST_F(PlanLists, FellingDeviationsTakeTwentyStoreysAPageAndBreakOnParagraphOrOffice) {
    std::vector<TRadek> radky;
    for (int i = 1; i <= 21; ++i) radky.push_back(Tezba("§31 odstavec 2", "Brno", i));
    radky.push_back(Tezba("§31 odstavec 2", "Jihlava", 22));
    radky.push_back(Tezba("§33 odstavec 4", "Jihlava", 23));
    ZapisTabulku(dir, "TBDuvTO.DB", kDuvTO, radky);
    // Both tables get the same rows, so the subtitle line is the one difference expected between
    // the variants.
    ZapisTabulku(dir, "TBDuvTO_N.DB", kDuvTO, radky);
    for (bool vcetne : {false, true}) {
        SCOPED_TRACE(vcetne);
        auto* r = static_cast<TEngine*>(dexa::OtevriOdchylkyTezby(vcetne));
        ASSERT_NE(r, nullptr);
        // Twenty storeys of two lines fill a page: the 20th is at 16.5 + 19 · 3 = 73.5 with its
        // note at 75. Page 2 has the 21st, page 3 begins because the office changes, and page 4
        // because the paragraph changes though the office stays.
        ASSERT_EQ(r->Pages.size(), 4u);
        auto& c = Stranka(*r, 0);
        EXPECT_EQ(Radky(*r, c, "20"), std::vector<double>{73.5});
        EXPECT_EQ(Radky(*r, c, "pozn 20"), std::vector<double>{75});
        EXPECT_EQ(Radky(*r, c, "21"), std::vector<double>{});
        EXPECT_EQ(Pocet(*r, c, "(včetně neumístěných těžeb)"), vcetne ? 1 : 0);
        const std::pair<int, const char*> dalsi[] = {{21, "Brno"}, {22, "Jihlava"}, {23, "Jihlava"}};
        for (int i = 1; i <= 3; ++i) {
            auto& s = Stranka(*r, i);
            EXPECT_EQ(Radky(*r, s, std::to_string(dalsi[i - 1].first)), std::vector<double>{16.5}) << i;
            EXPECT_EQ(Radky(*r, s, dalsi[i - 1].second), std::vector<double>{6}) << i;
            EXPECT_EQ(
                Pocet(*r, s, i == 3 ? "podle §33 odstavec 4 lesního zákona" : "podle §31 odstavec 2 lesního zákona"),
                1);
        }
    }
}

// ---- pictures --------------------------------------------------------------------------------

TEST_F(PlanLists, PicturesOfTheFirstPages) {
    ZapisTabulku(dir, "TABVYCHO.DB", kVychova, Vychova({3, 2}));
    ZapisTabulku(dir, "TREKAP.DB", kRekapitulace, Rekapitulace({3, 2}));
    ZapisTabulku(dir, "TBZalDre.DB", kZalDre, {Drevina("SM", true, 1.5, 60, 1), Drevina("BK", false, 1.0, 40, 20)});
    ZapisTabulku(dir, "TBHolina.DB", kHolina, Porost(1, 1, 3));
    // Of these two storeys the second is above the decree, so the shortfall list drawn below shows
    // just the first.
    ZapisTabulku(dir, "TBMelDr1.DB", kMelDr, {Etaz("Brno", 1, 10, 20), Etaz("Brno", 2, 30, 20)});
    ZapisTabulku(dir, "TBDuvTO.DB", kDuvTO, {Tezba("§31 odstavec 2", "Brno", 1), Tezba("§31 odstavec 2", "Brno", 3)});
    const fs::path vystup = fs::path(QUIRA_TEST_OUTPUT_DIR) / "plan_lists";
    fs::create_directories(vystup);
    const std::pair<const char*, std::function<dexa::TCanvasReport*()>> nahledy[] = {
        {"vychova40", [] { return dexa::OtevriVychovu40(); }},
        {"rekapitulace", [] { return dexa::OtevriRekapitulaci(); }},
        {"zalesneni_po_drevinach", [] { return dexa::OtevriZalesneniPoDrevinach(); }},
        {"zalesneni", [] { return dexa::OtevriZalesneni(0); }},
        {"melioracni_dreviny", [] { return dexa::OtevriMelioracniDreviny(false, [] { return true; }); }},
        {"odchylky_tezby", [] { return dexa::OtevriOdchylkyTezby(false); }},
    };
    for (const auto& [jmeno, otevri] : nahledy) {
        dexa::TCanvasReport* r = otevri();
        ASSERT_NE(r, nullptr) << jmeno;
        const fs::path soubor = vystup / (std::string(jmeno) + ".png");
        // The test checks just that each picture is saved; what it shows has to be looked at.
        EXPECT_TRUE(list_preview_test::UlozPrvniStranku(*r, soubor)) << soubor;
    }
}

}  // namespace
}  // namespace plan_lists_test
