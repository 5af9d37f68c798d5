// The area table's list reports on the engine without a form: their openers, pagination and
// rows on a recording canvas, cells, version A's blocks, the summary's territories, pictures of
// the first pages and printing to PDF, over small tables in the builders' layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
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
#include "report/shell/lists/area_table_reports.h"
#include "report/shell/lists/report_opener.h"
#include "report/shell/report_state.h"
#include "report/shell/tests/list_preview_fixture.h"
#include "test_support/scratch_dir.h"
#include "test_support/shell_output.h"

namespace fs = std::filesystem;
using Strs = std::vector<std::string>;
using TOp = gfx::TRecordingCanvas::Op;
using TKind = gfx::TRecordingCanvas::Kind;

// Named, so that the helpers stay apart from other suites built in one unit.
namespace area_tables_test {
namespace {

// ---- the tables ------------------------------------------------------------------------------

using list_preview_test::Cislo1;
using list_preview_test::CtiPdf;
using list_preview_test::TEngine;
using list_preview_test::TNahledy;
using list_preview_test::TPdf;
using list_preview_test::TPole;
using list_preview_test::TRadek;
using list_preview_test::TText;
using list_preview_test::ZapisTabulku;

// One row of TABPLOCH.DB holds seven categories side by side: the names in Kat1 to Kat7, their
// areas in Plo1 to Plo7 and the measured areas in Vymera1 to Vymera7. With the seven leading
// fields and the twelve trailing ones that makes 40.
std::vector<TPole> PoleTabPloch() {
    std::vector<TPole> p = {{"Podtrz", db::ftInteger},    {"TOdd", db::ftInteger}, {"Vlastnik", db::ftString, 11},
                            {"Katastr", db::ftString, 9}, {"Odd", db::ftInteger},  {"Dil", db::ftString, 1},
                            {"Por", db::ftString, 1}};
    for (int i = 1; i <= 7; ++i) p.push_back({"Kat" + std::to_string(i), db::ftString, 3});
    // The outer loop runs over the prefixes, so all seven Plo fields come before the first Vymera
    // field.
    for (const char* f : {"Plo", "Vymera"})
        for (int i = 1; i <= 7; ++i) p.push_back({f + std::to_string(i), db::ftFloat});
    for (TPole q : std::initializer_list<TPole>{{"KodBe", db::ftInteger},
                                                {"PloBe", db::ftFloat},
                                                {"VymeraBe", db::ftFloat},
                                                {"PozBe", db::ftString, 30},
                                                {"KodJOP", db::ftInteger},
                                                {"PloJOP", db::ftFloat},
                                                {"VymeraJOP", db::ftFloat},
                                                {"KultJOP", db::ftInteger},
                                                {"PozJOP", db::ftString, 30},
                                                {"KodOP", db::ftString, 5},
                                                {"CelPlo", db::ftFloat},
                                                {"CelVymera", db::ftFloat}})
        p.push_back(q);
    return p;
}

// Version A has a single Kat, Plo and Vymera per row where TABPLOCH.DB has seven of each, so a
// stand with several categories takes several rows. The other fields are the same.
std::vector<TPole> PoleTabPlochA() {
    return {{"Podtrz", db::ftInteger},    {"TOdd", db::ftInteger},     {"Vlastnik", db::ftString, 11},
            {"Katastr", db::ftString, 9}, {"Odd", db::ftInteger},      {"Dil", db::ftString, 1},
            {"Por", db::ftString, 1},     {"Kat", db::ftString, 3},    {"Plo", db::ftFloat},
            {"Vymera", db::ftFloat},      {"KodBe", db::ftInteger},    {"PloBe", db::ftFloat},
            {"VymeraBe", db::ftFloat},    {"PozBe", db::ftString, 30}, {"KodJOP", db::ftInteger},
            {"PloJOP", db::ftFloat},      {"VymeraJOP", db::ftFloat},  {"KultJOP", db::ftInteger},
            {"PozJOP", db::ftString, 30}, {"KodOP", db::ftString, 5},  {"CelPlo", db::ftFloat},
            {"CelVymera", db::ftFloat}};
}

// Each of the five area columns comes twice, plain and with the suffix Vymera, which lets one
// table serve both variants of the summary.
const std::vector<TPole> kPoleTabPlosu = {
    {"Katastr", db::ftString, 9},
    {"Vlastnik", db::ftString, 11},
    {"Kateg", db::ftString, 6},
    {"PorPlo", db::ftFloat},
    {"Bezlesi", db::ftFloat},
    {"Jine", db::ftFloat},
    {"Ostatni", db::ftFloat},
    {"Celkem", db::ftFloat},
    {"PorVymera", db::ftFloat},
    {"BezlesiVymera", db::ftFloat},
    {"JineVymera", db::ftFloat},
    {"OstatniVymera", db::ftFloat},
    {"CelkemVymera", db::ftFloat},
    {"Katastr_jmeno", db::ftString, 40},
    {"Vlastnik_jmeno", db::ftString, 40},
};

// A stand row of compartment odd whose Katastr names it ("R" and its number among the stand
// rows), so a page's rows can be told by their texts; the right side shows the same name as
// its PozBe.
TRadek Porost(int odd, const std::string& jmeno) {
    return {{"TOdd", odd}, {"Odd", odd},     {"Katastr", jmeno}, {"Vlastnik", "7"}, {"Dil", "a"},
            {"Por", "1"},  {"PozBe", jmeno}, {"Plo1", 1.0},      {"CelPlo", 1.0}};
}
// PloBe 9.99 is a marker: the right side does not draw "Součet", so Radky recognises the sum row
// there by its "9,99". No stand row in these tests may use that value.
TRadek Soucet(int odd) {
    return {{"TOdd", odd}, {"Odd", odd}, {"Katastr", "Součet"}, {"Vlastnik", "oddělení"}, {"PloBe", 9.99}};
}

// Compartments 1, 2 ... with the numbers of stand rows given, each closed by its sum row; the
// stand rows are named R1, R2 ... through the whole table.
std::vector<TRadek> Oddeleni(std::initializer_list<int> porostu) {
    std::vector<TRadek> r;
    // n is not reset per compartment, so {37, 2} names its stands R1 to R37 and R38 to R39. A
    // record number differs from the R number by the sum rows before it: R38 is record 39.
    int odd = 0, n = 0;
    for (int p : porostu) {
        ++odd;
        for (int i = 0; i < p; ++i) r.push_back(Porost(odd, "R" + std::to_string(++n)));
        r.push_back(Soucet(odd));
    }
    return r;
}

// ---- the engine and what it drew -------------------------------------------------------------

struct AreaTables : TNahledy {
    // With vsechny false only the name and the code are written, which leaves the validity years
    // missing as in a half-filled Dexa.ini.
    void Klice(bool vsechny = true) {
        os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        ini.WriteString("Vypoctene LHC", "PlT_LHC_NAZ", "Ořechová");
        ini.WriteString("Vypoctene LHC", "PlT_LHC_KOD", "512301");
        if (vsechny) {
            ini.WriteString("Vypoctene LHC", "PlT_LHC_OD", "2021");
            ini.WriteString("Vypoctene LHC", "PlT_LHC_DO", "2030");
        }
    }
    TEngine* Strany(const std::vector<TRadek>& radky, bool leva, bool vymery = false) {
        // The rows are used only when the file does not exist yet. This lets a test open the
        // second side over the same table with {}, but a test that wants other rows must remove
        // TABPLOCH.DB first, or the new rows are silently ignored.
        if (!fs::exists(dir / "TABPLOCH.DB")) ZapisTabulku(dir, "TABPLOCH.DB", PoleTabPloch(), radky);
        // An opener's nullptr stays nullptr through the cast, so tests can check the result for a
        // refused opening.
        return static_cast<TEngine*>(dexa::OtevriPlochovouTabulku(leva, vymery));
    }
    TEngine* VerzeA(const std::vector<TRadek>& radky, bool vymery = false) {
        // Unlike Strany, this writes the table on every call.
        ZapisTabulku(dir, "TABPLOCHA.DB", PoleTabPlochA(), radky);
        return static_cast<TEngine*>(dexa::OtevriPlochovouTabulkuA(vymery));
    }
    TEngine* Sumar(const std::vector<TRadek>& radky, bool vymery = false) {
        ZapisTabulku(dir, "TABPLOSU.DB", kPoleTabPlosu, radky);
        return static_cast<TEngine*>(dexa::OtevriSumarPlochoveTabulky(vymery));
    }

    // The rows of a page below its head in drawing order as "name@line": stand rows by their
    // name (R1 ...), sum rows as "Součet" (on the right side their "9,99"), category rows as
    // "Kat"; with Dalsi, further texts by their own name.
    static Strs Radky(const TEngine& r, const gfx::TRecordingCanvas& c, const Strs& Dalsi = {}, double od = 19) {
        Strs s;
        for (const TText& t : Texty(r, c)) {
            if (t.radek < od || t.radek > 78) continue;
            std::string jmeno;
            // A digit must follow the R, so other words starting with R are not taken for stand
            // rows.
            if (t.text.size() > 1 && t.text[0] == 'R' && std::isdigit(static_cast<unsigned char>(t.text[1])))
                jmeno = t.text;
            else if (t.text == "Součet" || t.text == "9,99")
                jmeno = "Součet";
            else if (t.text == "Kategorie a subkategorie")
                jmeno = "Kat";
            else if (std::find(Dalsi.begin(), Dalsi.end(), t.text) != Dalsi.end())
                jmeno = t.text;
            // Texts that match none of the names are dropped without notice; a wrong cell value
            // therefore never shows up here, only a wrong row or line.
            if (!jmeno.empty()) s.push_back(jmeno + "@" + Cislo1(t.radek));
        }
        return s;
    }
    // Stand rows From..To one after another from line y.
    static Strs Porosty(int Od, int Do, double y) {
        Strs s;
        for (int i = Od; i <= Do; ++i, y += 1.5) s.push_back("R" + std::to_string(i) + "@" + Cislo1(y));
        return s;
    }
    // Horizontal rules below the head as "rule@line" (the line of the row they close, less
    // Posun), of the pen width given in pixels.
    static Strs Pravitka(const TEngine& r, const gfx::TRecordingCanvas& c, int sirka, double od, double posun = 0) {
        Strs s;
        // A rule counts only if it is level, has exactly the asked pen width and is longer than
        // five inches, which leaves out short strokes inside the head or a single column.
        for (const auto& op : c.ops)
            if (op.kind == TKind::Line && op.points[0].y == op.points[1].y && op.pen.Width == sirka &&
                Radek(r, op.points[0].y) > od && op.points[1].x - op.points[0].x > 5 * c.PixelsPerInch())
                s.push_back("rule@" + Cislo1(Radek(r, op.points[0].y) - posun));
        return s;
    }
    // The result points into t, so the caller must keep that vector alive and unchanged; of equal
    // texts the first one is returned.
    static const TText* Najdi(const std::vector<TText>& t, const std::string& text) {
        for (const TText& x : t)
            if (x.text == text) return &x;
        return nullptr;
    }
    // The right edge of a drawn text in inches.
    static double KonecTextu(const gfx::TCanvas& c, const TOp& op) {
        // The width is measured on a separate canvas with the same resolution and the font of the
        // drawn text, so the page's own record of operations stays untouched. op.text still has
        // its leading padding, which counts towards the width.
        gfx::TRecordingCanvas mereni(c.PixelsPerInch());
        mereni.Font = op.font;
        return Palce(c, op.points[0].x + mereni.TextWidth(op.text));
    }
};

}  // namespace

namespace {

// ---- openers ---------------------------------------------------------------------------------

struct TOtevreni {
    // The argument is the variant: true for measured areas, false for plain ones.
    std::function<dexa::TCanvasReport*(bool)> Otevri;
    std::string Klic, Caption, Skupina;
    int Limit;
    bool NaSirku, Rozsah;
};

const TOtevreni kOtevreni[] = {
    {[](bool v) { return dexa::OtevriPlochovouTabulku(true, v); }, "SCPloTabLeva",
     "LHP - Plochová tabulka - levá strana", "TOdd", 75, false, true},
    {[](bool v) { return dexa::OtevriPlochovouTabulku(false, v); }, "SCPloTabPrava",
     "LHP - Plochová tabulka - pravá strana", "TOdd", 75, false, true},
    {[](bool v) { return dexa::OtevriPlochovouTabulkuA(v); }, "SCPloTabSirka", "LHP - Plochová tabulka - verze A", "",
     50, true, false},
    {[](bool v) { return dexa::OtevriSumarPlochoveTabulky(v); }, "SCPloTabSum", "LHP - Plochová tabulka - sumář",
     "Katastr", 75, false, true},
};

// First every opener is tried without any table, then with all of them. A refusal for a missing
// table shows a message, while a refusal because the window is already open is silent, which the
// empty list of texts after the loop confirms.
TEST_F(AreaTables, OpenersNeedTheirTableKeepOneWindowPerSideInEitherVariantAndShowTheUnit) {
    for (const auto& o : kOtevreni) {
        // Cleared for each opener, so the comparison below proves that each one shows exactly one
        // message.
        ui.shown.clear();
        EXPECT_EQ(o.Otevri(true), nullptr) << o.Klic;
        EXPECT_EQ(ui.Texts(), Strs{"Dosud nebyl proveden výpočet !!!"}) << o.Klic;
    }
    EXPECT_TRUE(okna.empty());

    ui.shown.clear();
    Klice();
    ZapisTabulku(dir, "TABPLOCH.DB", PoleTabPloch(), Oddeleni({2}));
    ZapisTabulku(dir, "TABPLOCHA.DB", PoleTabPlochA(), {{{"Odd", 1}, {"Katastr", "R1"}}});
    ZapisTabulku(dir, "TABPLOSU.DB", kPoleTabPlosu, {{{"Katastr", "612345"}, {"Kateg", "Celkem"}}});
    for (const auto& o : kOtevreni) {
        SCOPED_TRACE(o.Klic);
        dexa::TCanvasReport* r = o.Otevri(true);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Caption(), o.Caption);
        EXPECT_EQ(r->ReportKey, o.Klic);
        EXPECT_EQ(r->GroupField, o.Skupina);
        EXPECT_EQ(r->RowHeight, 1.5);
        EXPECT_EQ(r->LineLimit, o.Limit);
        EXPECT_EQ(r->Landscape, o.NaSirku);
        EXPECT_EQ(r->PrintRangeShown(), o.Rozsah);
        EXPECT_TRUE(r->ReportVariant);
        EXPECT_EQ(r->UnitName, "Ořechová");
        EXPECT_EQ(r->UnitCode, "512301");
        EXPECT_EQ(r->Validity, "2021-2030");
        EXPECT_EQ(r->Pages.size(), 1u);
        // The variant is not part of a window's identity: with the measured variant open, both the
        // plain and the measured one are refused. The left and right sides do count as separate
        // windows, hence four at the end.
        EXPECT_EQ(o.Otevri(false), nullptr) << "the same side in the other variant";
        EXPECT_EQ(o.Otevri(true), nullptr);
    }
    EXPECT_EQ(okna.size(), 4u);
    EXPECT_TRUE(ui.Texts().empty());
    // Dropping the windows frees their places, and the left side can then be opened in the variant
    // refused before.
    okna.clear();
    EXPECT_NE(kOtevreni[0].Otevri(false), nullptr) << "a closed side opens again";
    EXPECT_FALSE(okna.back()->ReportVariant);
}

// The validity is put together as start, dash, end, so missing years leave a lone "-". That holds
// both with no keys at all and with only the name and code written.
TEST_F(AreaTables, MissingUnitKeysLeaveTheHeadEmptyButTheDash) {
    TEngine* r = Strany(Oddeleni({1}), true);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->UnitName, "");
    EXPECT_EQ(r->Validity, "-");
    okna.clear();
    Klice(false);
    // The table from the first opening is still on disk, so the empty row list is not used.
    r = Strany({}, true);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->UnitCode, "512301");
    EXPECT_EQ(r->Validity, "-");
    const auto texty = Texty(*r, r->Picture());
    ASSERT_NE(Najdi(texty, "-"), nullptr);
    EXPECT_EQ(Najdi(texty, "-")->radek, 8);
}

// ---- the two facing pages --------------------------------------------------------------------

Strs Spoj(std::initializer_list<Strs> casti) {
    // Joins the parts in the order given, for expected pages that start with a category row and go
    // on with a run of stands.
    Strs s;
    for (const Strs& c : casti) s.insert(s.end(), c.begin(), c.end());
    return s;
}

// A page has 38 lines, from 19.5 to 75 in steps of 1.5. With 80 stands the category row takes the
// first line, R1 to R37 fill page 1, and page 2 goes on with R38 to R75 without repeating the
// category row.
TEST_F(AreaTables, BothSidesPlaceTheSameRowsOnTheSameLines) {
    struct Pripad {
        const char* nazev;
        std::initializer_list<int> porostu;
        int stranka;
        Strs radky;  // of the left side; the right side has the same without the category rows
    } pripady[] = {
        {"a group of three rows", {3}, 0, {"Kat@19.5", "R1@21.0", "R2@22.5", "R3@24.0", "Součet@25.5"}},
        {"a page of data rows only", {80}, 1, Porosty(38, 75, 19.5)},
        {"a group's last row fills the page: page 1", {37, 2}, 0, Spoj({{"Kat@19.5"}, Porosty(1, 36, 21)})},
        {"... and moves with its sum row",
         {37, 2},
         1,
         {"R37@19.5", "Součet@21.0", "Kat@22.5", "R38@24.0", "R39@25.5", "Součet@27.0"}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // Both are needed between cases: the old file would keep its rows, and a side still open
        // would make its opener return nullptr.
        fs::remove(dir / "TABPLOCH.DB");
        okna.clear();
        TEngine* leva = Strany(Oddeleni(p.porostu), true);
        TEngine* prava = Strany({}, false);
        ASSERT_TRUE(leva && prava);
        EXPECT_EQ(Radky(*leva, Stranka(*leva, p.stranka)), p.radky);
        // The right side leaves the line of the category row empty instead of moving up, so its R1
        // is also at 21.0. Taking the "Kat" entries out of the left side's list therefore gives
        // the right side's list with the same line numbers.
        Strs bezKategorii;
        for (const auto& r : p.radky)
            if (r.rfind("Kat@", 0) != 0) bezKategorii.push_back(r);
        EXPECT_EQ(Radky(*prava, Stranka(*prava, p.stranka)), bezKategorii);
    }
    EXPECT_EQ(Rozsahy(*okna[0]), (std::vector<std::pair<int, int>>{{1, 36}, {37, 41}}));
}

TEST_F(AreaTables, LeftAndRightPagesHoldTheSameRecords) {
    // Large, tiny and nearly page-filling groups are mixed so that page breaks fall at different
    // places within a group. 169 stands and seven sum rows make 176 records, more than four pages
    // of 38 lines can hold.
    TEngine* leva = Strany(Oddeleni({37, 2, 50, 1, 36, 40, 3}), true);
    TEngine* prava = Strany({}, false);
    ASSERT_TRUE(leva && prava);
    EXPECT_GT(leva->Pages.size(), 4u);
    EXPECT_EQ(Rozsahy(*leva), Rozsahy(*prava));
    // Each page must start right after the last record of the one before, and the last page must
    // end with the table. A record skipped or printed twice at a break would fail here.
    for (std::size_t i = 1; i < leva->Pages.size(); ++i)
        EXPECT_EQ(leva->Pages[i].FirstRec, leva->Pages[i - 1].LastRec + 1) << i;
    EXPECT_EQ(leva->Pages.back().LastRec, leva->Query1.RecordCount());
}

TEST_F(AreaTables, TheCategoryRowTakesEachNameFromTheFirstRowOfItsGroupThatHasIt) {
    auto radky = Oddeleni({2, 1});
    // Records 0 and 1 are the stands of compartment 1, 2 is its sum row, and 3 is the only stand
    // of compartment 2. The first group's names are thus spread over three rows, and the sum row
    // has to supply those the stands lack.
    radky[0]["Kat1"] = "10";
    radky[1]["Kat3"] = "21b";
    const char* vsechny[] = {"10", "21a", "21b", "32a", "32b", "32c", "32e"};
    for (int k = 1; k <= 7; ++k) radky[2]["Kat" + std::to_string(k)] = vsechny[k - 1];
    radky[3]["Kat2"] = "01";
    TEngine* r = Strany(radky, true);
    ASSERT_NE(r, nullptr);
    const auto& c = Stranka(*r, 0);
    // NaRadku gives the texts in sorted order, not by column, so the positions are checked
    // separately below.
    EXPECT_EQ(NaRadku(*r, c, 19.5), (Strs{"10", "21a", "21b", "32a", "32b", "32c", "32e", "Kategorie a subkategorie"}));
    std::vector<TText> texty;
    for (const TText& t : Texty(*r, c))
        if (t.radek == 19.5) texty.push_back(t);
    for (int k = 1; k <= 7; ++k) {
        const TText* t = Najdi(texty, vsechny[k - 1]);
        ASSERT_NE(t, nullptr);
        // The left edge plus half the width is the middle of the text, which must lie halfway
        // between the borders X[k + 5] and X[k + 6] of category column k.
        EXPECT_NEAR(Palce(c, t->op->points[0].x) + (KonecTextu(c, *t->op) - Palce(c, t->op->points[0].x)) / 2,
                    (r->X[k + 5] + r->X[k + 6]) / 2, 0.02)
            << vsechny[k - 1];
    }
    EXPECT_EQ(Radky(*r, c),
              (Strs{"Kat@19.5", "R1@21.0", "R2@22.5", "Součet@24.0", "Kat@25.5", "R3@27.0", "Součet@28.5"}));
    // Only "01" may appear: the second group must not inherit names from the first.
    EXPECT_EQ(NaRadku(*r, c, 25.5), (Strs{"01", "Kategorie a subkategorie"}));
}

TEST_F(AreaTables, CellsShowOnlyRealValuesInTheVariantsFields) {
    auto radky = Oddeleni({2});
    // Por differs from the compartment number 1, so the two cells can be told apart in the
    // expected texts.
    radky[0].insert_or_assign("Por", "2");
    // 0.001 would print as "0,00" and counts as no value, so Plo1 and PloBe must leave their cells
    // empty. Every value that is shown differs between Plo and Vymera, so a cell reading the wrong
    // variant's field is noticed.
    for (auto [pole, hodnota] : std::initializer_list<std::pair<const char*, db::Value>>{{"Plo1", 0.001},
                                                                                         {"Plo2", 3.5},
                                                                                         {"Vymera2", 4.25},
                                                                                         {"KodBe", 5},
                                                                                         {"PloBe", 0.001},
                                                                                         {"VymeraBe", 1.5},
                                                                                         {"CelPlo", 3.5},
                                                                                         {"CelVymera", 4.25},
                                                                                         {"PloJOP", 0.5},
                                                                                         {"VymeraJOP", 2.75}})
        radky[0].insert_or_assign(pole, hodnota);
    // The second stand has plain zeros, also in the code KodBe; its right side must show nothing
    // but the name.
    radky[1].insert_or_assign("Por", "2");
    radky[1].insert_or_assign("Plo1", 0.0);
    radky[1].insert_or_assign("CelPlo", 0.0);
    radky[1].insert_or_assign("KodBe", 0);
    struct Pripad {
        bool leva, vymery;
        Strs r1, r2;
    } pripady[] = {
        {true, false, {"1", "2", "3,50", "7", "R1", "a"}, {"1", "2", "7", "R2", "a"}},
        {false, false, {"0,50", "3,50", "5", "R1"}, {"R2"}},
        {true, true, {"1", "2", "4,25", "7", "R1", "a"}, {"1", "2", "7", "R2", "a"}},
        {false, true, {"1,50", "2,75", "4,25", "5", "R1"}, {"R2"}},
    };
    // Written once before the loop; the four openings below read this same file.
    ZapisTabulku(dir, "TABPLOCH.DB", PoleTabPloch(), radky);
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::string(p.leva ? "left" : "right") + (p.vymery ? ", measured" : ", areas"));
        okna.clear();
        TEngine* r = Strany({}, p.leva, p.vymery);
        ASSERT_NE(r, nullptr);
        auto& c = Stranka(*r, 0);
        EXPECT_EQ(NaRadku(*r, c, 21), p.r1);
        EXPECT_EQ(NaRadku(*r, c, 22.5), p.r2);
        const auto texty = Texty(*r, c);
        const std::string slovo = p.vymery ? "výměra" : "plocha";
        if (p.leva) {
            const TText* hodnota = Najdi(texty, p.vymery ? "4,25" : "3,50");
            ASSERT_NE(hodnota, nullptr);
            // The search uses the trimmed text, while the drawn one keeps its padding to seven
            // characters, which is what puts the figures of a column in line at the right edge.
            EXPECT_EQ(hodnota->op->text, p.vymery ? "   4,25" : "   3,50");
            EXPECT_NEAR(KonecTextu(c, *hodnota->op), 4.2, 0.011);
            EXPECT_NE(Najdi(texty, "Porostní půda - " + slovo), nullptr);
        } else {
            const TText* kod = Najdi(texty, "5");
            ASSERT_NE(kod, nullptr);
            EXPECT_NEAR(KonecTextu(c, *kod->op), 1.4, 0.011);
            EXPECT_EQ(std::count_if(texty.begin(), texty.end(),
                                    [&](const TText& t) { return t.text == slovo && t.radek == 16.6; }),
                      2);
            EXPECT_NE(Najdi(texty, p.vymery ? "Výměra" : "Plocha"), nullptr);
        }
    }
}

// ---- version A -------------------------------------------------------------------------------

TRadek RadekA(int odd, const std::string& katastr, const std::string& kat = "10") {
    // A row with an empty katastr goes on with the block before it, as the "32a" row below does.
    return {{"Odd", odd}, {"TOdd", odd}, {"Katastr", katastr}, {"Kat", kat}, {"Plo", 1.0}};
}

TEST_F(AreaTables, VersionAClosesEveryBlockWithAnEmptyRow) {
    // The blocks are R1 with R2, the sum row with its "32a" continuation, R3, and then each of the
    // two sum rows by itself. Two sum rows in a row must not merge into one block.
    TEngine* r = VerzeA({RadekA(1, "R1"), RadekA(1, "R2"), RadekA(1, "Součet"), RadekA(1, "", "32a"), RadekA(2, "R3"),
                         RadekA(2, "Součet"), RadekA(2, "Součet")});
    ASSERT_NE(r, nullptr);
    const auto& c = Stranka(*r, 0);
    // The missing lines are the empty closing rows: 22.5 after R2, 27.0 after "32a", then 30.0,
    // 33.0 and 36.0.
    EXPECT_EQ(Radky(*r, c, {"32a"}),
              (Strs{"R1@19.5", "R2@21.0", "Součet@24.0", "32a@25.5", "R3@28.5", "Součet@31.5", "Součet@34.5"}));
    // The pen width is 0.6 mm converted to pixels. Each rule lies 1.3 below the line of its empty
    // row, for example at 23.8 for 22.5; taking off that shift names the row it closes.
    EXPECT_EQ(Pravitka(*r, c, r->Mira->Palce(0.6 / 25.4), 19.5, 1.3),
              (Strs{"rule@22.5", "rule@27.0", "rule@30.0", "rule@33.0", "rule@36.0"}));
}

TEST_F(AreaTables, VersionAHoldsTwentyOneRowsOnALandscapeSheet) {
    std::vector<TRadek> radky;
    for (int i = 1; i <= 30; ++i) radky.push_back(RadekA(1, "R" + std::to_string(i)));
    TEngine* r = VerzeA(radky);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Rozsahy(*r), (std::vector<std::pair<int, int>>{{1, 21}, {22, 30}}));
    auto& c = Stranka(*r, 0);
    EXPECT_EQ(Radky(*r, c), Porosty(1, 21, 19.5));
    // The clip rectangle shows the sheet's real size, twelve inches wide and 8.5 high, so a report
    // laid out upright would fail here.
    EXPECT_EQ(c.ClipRect().Width(), 12 * c.PixelsPerInch());
    EXPECT_EQ(c.ClipRect().Height(), std::lround(8.5 * c.PixelsPerInch()));
    const auto texty = Texty(*r, c);
    const TText* cislo = Najdi(texty, "Stránka číslo:  1");
    ASSERT_NE(cislo, nullptr);
    EXPECT_EQ(cislo->radek, 54);
    EXPECT_EQ(Palce(c, cislo->op->points[0].x), 1.0);
    EXPECT_EQ(Radky(*r, Stranka(*r, 1)), Porosty(22, 30, 19.5));
}

// ---- the summary -----------------------------------------------------------------------------

TRadek RadekSumare(const std::string& katastr, const std::string& kateg) {
    // Here the row's name goes into Kateg, because Katastr is needed for the territory code that
    // decides where a rule is drawn.
    return {{"Katastr", katastr}, {"Kateg", kateg}, {"Vlastnik", "7"}, {"PorPlo", 2.0}, {"Celkem", 2.0}};
}

TEST_F(AreaTables, TheSummaryRulesOffEveryTerritoryBlanksAroundTheCodeIgnored) {
    // The first two codes differ only by a blank before or after, so they must form one territory
    // with no rule between R1 and R2.
    TEngine* r = Sumar({RadekSumare(" 612345", "R1"), RadekSumare("612345 ", "R2"), RadekSumare("612350", "R3"),
                        RadekSumare("612361", "R4")});
    ASSERT_NE(r, nullptr);
    const auto& c = Stranka(*r, 0);
    EXPECT_EQ(Radky(*r, c, {}, 11.5), (Strs{"R1@12.0", "R2@13.5", "R3@16.5", "R4@19.5"}));
    // A rule takes an empty line of its own after each territory, the last one included: R2 at
    // 13.5, the rule at 15.0, R3 at 16.5.
    EXPECT_EQ(Pravitka(*r, c, r->Mira->Palce(0.3 / 25.4), 11.5), (Strs{"rule@15.0", "rule@18.0", "rule@21.0"}));
    EXPECT_EQ(NaRadku(*r, c, 12), (Strs{"2,00", "2,00", "612345", "7", "R1"}));
}

TEST_F(AreaTables, SummaryDataEndingOnAFullPageGiveTheirLastThreeRowsAPageOfTheirOwn) {
    std::vector<TRadek> radky;
    for (int i = 1; i <= 43; ++i) radky.push_back(RadekSumare("612345", "R" + std::to_string(i)));
    TEngine* r = Sumar(radky);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Rozsahy(*r), (std::vector<std::pair<int, int>>{{1, 40}, {41, 43}}));
    EXPECT_EQ(Radky(*r, Stranka(*r, 0), {}, 11.5), Porosty(1, 40, 12));
    const auto& c = Stranka(*r, 1);
    EXPECT_EQ(Radky(*r, c, {}, 11.5), Porosty(41, 43, 12));
    EXPECT_EQ(Pravitka(*r, c, r->Mira->Palce(0.3 / 25.4), 11.5), Strs{"rule@16.5"});
}

// ---- heads, pictures, printing ---------------------------------------------------------------

TEST_F(AreaTables, HeadsTurnTheDesignationAndNumberThePagesOnTheirSide) {
    for (bool leva : {true, false}) {
        SCOPED_TRACE(leva ? "left" : "right");
        fs::remove(dir / "TABPLOCH.DB");
        okna.clear();
        TEngine* r = Strany(Oddeleni({80}), leva);
        ASSERT_NE(r, nullptr);
        // The second page, index 1, is used so that the number in its foot cannot be a fixed "1".
        auto& c = Stranka(*r, 1);
        const auto texty = Texty(*r, c);
        const TText* cislo = Najdi(texty, "Stránka číslo:  2");
        ASSERT_NE(cislo, nullptr);
        EXPECT_EQ(cislo->radek, 79);
        // The numbers stand at the outer edges when the two pages lie side by side: left on the
        // left page, right on the right page.
        EXPECT_EQ(Palce(c, cislo->op->points[0].x), leva ? 1.0 : 6.5);
        EXPECT_EQ(cislo->op->font.Style, gfx::fsItalic);
        const TText* oddeleni = Najdi(texty, "Oddělení");
        if (!leva) {
            EXPECT_EQ(oddeleni, nullptr);
            continue;
        }
        ASSERT_NE(oddeleni, nullptr);
        // The orientation is in tenths of a degree, so 900 is a quarter turn and the word runs
        // upwards in its narrow column.
        EXPECT_EQ(oddeleni->op->font.Orientation, 900);
        EXPECT_NEAR(Palce(c, oddeleni->op->points[0].x), 2.43, 0.006);
        EXPECT_EQ(oddeleni->radek, 17.3);
    }
}

TEST_F(AreaTables, PicturesOfTheFirstPages) {
    Klice();
    auto radky = Oddeleni({3, 2});
    radky[0].insert_or_assign("Kat1", "10");
    // Record 2 is R3, the last stand of the first compartment; its code and area give the right
    // side a filled row to draw.
    radky[2].insert_or_assign("KodBe", 1);
    radky[2].insert_or_assign("PloBe", 0.25);
    ZapisTabulku(dir, "TABPLOCH.DB", PoleTabPloch(), radky);
    ZapisTabulku(dir, "TABPLOCHA.DB", PoleTabPlochA(), {RadekA(1, "612345"), RadekA(1, "Součet")});
    ZapisTabulku(dir, "TABPLOSU.DB", kPoleTabPlosu,
                 {RadekSumare("612345", "10"), RadekSumare("612345", "Celkem"), RadekSumare("612350", "10")});
    // The pictures stay in the test output directory for viewing. The test checks only that they
    // could be saved and does not compare them with anything.
    const fs::path vystup = fs::path(QUIRA_TEST_OUTPUT_DIR) / "area_tables";
    fs::create_directories(vystup);
    const std::pair<const char*, std::function<dexa::TCanvasReport*()>> nahledy[] = {
        {"leva", [] { return dexa::OtevriPlochovouTabulku(true, false); }},
        {"prava", [] { return dexa::OtevriPlochovouTabulku(false, false); }},
        {"verzeA", [] { return dexa::OtevriPlochovouTabulkuA(false); }},
        {"sumar", [] { return dexa::OtevriSumarPlochoveTabulky(false); }},
    };
    for (const auto& [jmeno, otevri] : nahledy) {
        dexa::TCanvasReport* r = otevri();
        ASSERT_NE(r, nullptr) << jmeno;
        const fs::path soubor = vystup / (std::string(jmeno) + ".png");
        EXPECT_TRUE(list_preview_test::UlozPrvniStranku(*r, soubor)) << soubor;
    }
}

TEST_F(AreaTables, PrintingARangeOfTheLeftSideAndVersionAOnItsLongSide) {
    if (!testsupport::HaveTool("pdfinfo") || !testsupport::HaveTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils missing";
    // 150 stands and one sum row are 151 records: 37 beside the category row on page 1 and 38 on
    // each of the next three, so the fourth page is exactly full.
    TEngine* leva = Strany(Oddeleni({150}), true);
    ASSERT_NE(leva, nullptr);
    ASSERT_EQ(leva->Pages.size(), 4u);
    // The choices count from zero, so 1 and 2 mean pages 2 and 3.
    leva->PrintFromChoice().SetItemIndex(1);
    leva->PrintToChoice().SetItemIndex(2);
    leva->PrintReportPages(false);
    TPdf pdf = CtiPdf(printer.PdfFile);
    EXPECT_EQ(pdf.stranek, 2);
    EXPECT_FALSE(pdf.naSirku);
    const auto strana = [&](int n) {
        // The text extraction may change the number of blanks, so one or more are accepted; the
        // word boundary keeps page 1 from matching a number such as 12.
        return std::regex_search(pdf.text, std::regex("Stránka číslo: +" + std::to_string(n) + "\\b"));
    };
    EXPECT_TRUE(strana(2)) << pdf.text;
    EXPECT_TRUE(strana(3));
    EXPECT_FALSE(strana(1));
    // R38 is the first row of page 2, which shows that the page's rows were printed and not just
    // its number.
    EXPECT_NE(pdf.text.find("R38"), std::string::npos);

    // Removed so that the second check cannot read the PDF of the first print.
    fs::remove(printer.PdfFile);
    TEngine* a = VerzeA({RadekA(1, "R1"), RadekA(1, "Součet")});
    ASSERT_NE(a, nullptr);
    a->PrintReportPages(false);
    pdf = CtiPdf(printer.PdfFile);
    EXPECT_EQ(pdf.stranek, 1);
    EXPECT_TRUE(pdf.naSirku);
    EXPECT_NE(pdf.text.find("Tabulka 8 a"), std::string::npos) << pdf.text;
    // Version A prints on the long side, yet the shared printer must be upright again afterwards,
    // or the next report would come out turned.
    EXPECT_EQ(printer.Orientation, gfx::TPrinterOrientation::Portrait);
}

}  // namespace
}  // namespace area_tables_test
