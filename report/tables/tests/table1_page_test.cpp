// Table 1: the check of its record against the loaded unit, and its page drawn on a recording
// canvas from a TABULKA1.DB the test writes (positions through the page's own metrics).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <numbers>

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "platform/db/table.h"
#include "platform/os/ini_file.h"
#include "platform/gfx/graphics.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/tables/table1_page.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Evaluated during static initialisation, ahead of gtest's run, because Kresli and the position
// helpers depend on font measures.
const bool kGui = (gfx::EnsureGuiApplication(), true);

using namespace table1_test;

// Row i: area i + 0.25, stock 100 i, urgent thinning up to 40 years i + 0.5 (the other one
// never shown), total felling negative in "21b", "Cel" its own stored values.
std::vector<TRadek> Radky(int pocet) {
    std::vector<TRadek> r;
    // The 7777 is a trap: it would show up if the page took the "Plo_Pro_40" field in place of
    // "Plo_Pro_40_N".
    for (int i = 0; i < pocet; ++i)
        r.push_back({{"Plocha", i + 0.25}, {"Zasoba", 100.0 * i}, {"Plo_Pro_40", 7777}, {"Plo_Pro_40_N", i + 0.5},
                     {"Tez_Celk", i == 3 ? -5.0 : 0.0}});
    // Only the full table has index 16, hence the guard. The other rows' areas add up to 124, so
    // 500.75 tells the stored total from a computed one.
    if (pocet == 17) r[16]["Plocha"] = 500.75;
    return r;
}

// Tests write the table or the record into the folder of TProstredi, then call the check or
// Kresli. X, Y and TextKonciciV use the measures Kresli stores, so before the first call they
// would give little more than the margins.
struct Tabulka1 : ::testing::Test, TProstredi {
    ui::ScriptedServices ui;

    void SetUp() override {
        // With 2370 from TProstredi before it and 257 after it, this zero shows that one empty
        // cell does not disturb its neighbours.
        celek.GetLHC()->ETAT_TO = 0;
        celek.GetLHC()->ETAT_TV = 257;
        SpoctenyNazevLHC = "Zkušební celek";
        NaplnNazvyKategorii();
    }

    // Only the keys given are written; others already in the file stay, which lets a test change
    // one entry of an earlier record.
    void Zaznam(const std::map<std::string, std::string>& klice) {
        os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        for (const auto& [k, v] : klice) ini.WriteString("Vypoctene LHC", k, v);
    }

    // The page drawn at the angle, and the page's own column and line positions.
    std::unique_ptr<gfx::TRecordingCanvas> Kresli(double uhel, gfx::TRect plocha = {0, 0, 1152, 816}) {
        auto c = std::make_unique<gfx::TRecordingCanvas>(96, plocha);
        TStrankaTabulky1 s;
        s.Uhel = uhel;
        s.KresliTabulku1(*c);
        // The font is set after drawing, for measuring only; each recorded operation carries the
        // font it was drawn with.
        c->Font.Name = "Courier New";
        c->Font.SetSize(10);
        sirka_ = c->TextWidth("0");
        vyska_ = std::abs(c->Font.Height(96)) * 0.9;
        return c;
    }
    // The margin 86.4 is rounded to 86 before the column offset is added and the sum rounded
    // again. The line position has a whole margin of 96 and is rounded once.
    int X(double sloupec) const { return rtl::RoundHalfEvenToInt(sloupec * sirka_ + rtl::RoundHalfEvenToInt(96 * 0.9)); }
    int Y(double radek) const { return rtl::RoundHalfEvenToInt(radek * vyska_ + 96); }

    // The text ending at the column on the line, '' when there is none.
    std::string TextKonciciV(gfx::TRecordingCanvas& c, double sloupec, double radek) {
        // A match needs the exact line and the exact right edge, measured in the operation's own
        // font. The text comes back with its padding, so expected values include their leading
        // blanks.
        for (const auto& op : c.ops) {
            if (op.kind != gfx::TRecordingCanvas::Kind::Text) continue;
            c.Font = op.font;
            if (op.points[0].y == Y(radek) && op.points[0].x + c.TextWidth(op.text) == X(sloupec)) return op.text;
        }
        return "";
    }
    double sirka_ = 0, vyska_ = 0;
};

TEST_F(Tabulka1, TheCheckComparesTheRecordWithTheLoadedUnit) {
    KodLHC = "512301";
    // The trailing blank is deliberate: the check must still accept a record whose name lacks it.
    NazevLHC = "Ukázkový celek ";
    PlatnostOd = "2021";
    PlatnostDo = "2030";
    struct Pripad {
        std::string nazev;
        bool tabulka;
        bool vysledek;
    };
    const Pripad pripady[] = {
        {"Ukázkový celek", true, true},
        {"Ukázkový celek ", true, true},   // a trailing blank on the record's side too
        {"Ukázkový celek", false, false},  // no TABULKA1.DB
        {"ukázkový celek", true, false},   // case counts
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev + (p.tabulka ? " with table" : " without table"));
        // The previous case may have left its table behind. Removing a file that does not exist is
        // no error, so the first pass is fine too.
        fs::remove(koren / "Tabulky" / "TABULKA1.DB");
        if (p.tabulka) ZapisTabulku1(koren / "Tabulky" / "TABULKA1.DB", Radky(17));
        Zaznam({{"A1_LHC_KOD", "512301"}, {"A1_LHC_NAZ", p.nazev}, {"A1_LHC_OD", "2021"}, {"A1_LHC_DO", "2030"}});
        EXPECT_EQ(JeSpoctenaTabulka1(), p.vysledek);
        EXPECT_EQ(SpoctenyNazevLHC, rtl::Trim(p.nazev));  // the settings file keeps no trailing blank
    }
}

// The code differs and there is no table, yet the Spocteny values must be filled from the record,
// because the check reads before it decides.
TEST_F(Tabulka1, AFailedCheckStillReadsTheRecord) {
    KodLHC = "1";
    Zaznam({{"A1_LHC_KOD", "2"}, {"A1_LHC_NAZ", "Jiný"}, {"A1_LHC_OD", "2001"}, {"A1_LHC_DO", "2010"},
            {"A1_TypDat", "VYM 98"}, {"A1_LES_URAD", "Hradec"}, {"A1_LES_OBL", "17"}, {"Vyberny_Les", "Ano"}});
    EXPECT_FALSE(JeSpoctenaTabulka1());
    EXPECT_EQ(SpoctenyKodLHC, "2");
    EXPECT_EQ(SpoctenaPlatnostDo, "2010");
    EXPECT_EQ(SpoctenyTypDat, "VYM 98");
    EXPECT_EQ(SpoctenyLesniUrad, "Hradec");
    EXPECT_EQ(SpoctenaLesniOblast, "17");
    EXPECT_TRUE(JeVybernyLes);
    // Only the exact "Ano" sets the flag. It is still true when the loop starts, so "ano" has to
    // clear it, not just leave it alone.
    for (const char* jinak : {"ano", "Ne", ""}) {
        Zaznam({{"Vyberny_Les", jinak}});
        JeSpoctenaTabulka1();
        EXPECT_FALSE(JeVybernyLes) << jinak;
    }
}

TEST_F(Tabulka1, RowsStandOnTheirLinesWithSubtotalsAsReadAndTheStoredTotal) {
    ZapisTabulku1(koren / "Tabulky" / "TABULKA1.DB", Radky(17));
    auto c = Kresli(0);
    EXPECT_EQ(TextKonciciV(*c, 29.5, 15), "     1,25");   // row 1 "10"
    EXPECT_EQ(TextKonciciV(*c, 29.5, 17), "     2,25");   // row 2 "21a"
    EXPECT_EQ(TextKonciciV(*c, 39.5, 17), "      200");
    EXPECT_EQ(TextKonciciV(*c, 29.5, 23), "     9,75");   // row 5: "21a" to "21c"
    EXPECT_EQ(TextKonciciV(*c, 29.5, 47), "   112,75");   // row 17: "31a" to "32h"
    EXPECT_EQ(TextKonciciV(*c, 29.5, 49), "   500,75");   // row 18: "Cel" as stored
    EXPECT_EQ(TextKonciciV(*c, 89.5, 15), "     1,50");   // column 7: urgent, up to 40 years
    EXPECT_EQ(TextKonciciV(*c, 49.5, 19), "");            // "21b" felling -5 is not drawn
    EXPECT_EQ(TextKonciciV(*c, 49.5, 23), "");            // nor is the negative subtotal
    EXPECT_EQ(TextKonciciV(*c, 49.5, 51.5), "     2370");  // maximum felling
    EXPECT_EQ(TextKonciciV(*c, 59.5, 51.5), "");           // ETAT_TO 0: the cell stays empty
    EXPECT_EQ(TextKonciciV(*c, 69.5, 51.5), "      257");
    EXPECT_EQ(c->Texts("Tabulka: 1").size(), 1u);
    EXPECT_EQ(c->Texts("Maximální výše těžeb").size(), 1u);
    EXPECT_EQ(c->Texts("Zkušební celek").size(), 1u);
    EXPECT_EQ(c->Texts("§8 odst.2 písm.h)").size(), 1u);
}

TEST_F(Tabulka1, NoMaximumFellingLeavesTheBoxAndItsLabel) {
    ZapisTabulku1(koren / "Tabulky" / "TABULKA1.DB", Radky(17));
    celek.GetLHC()->ETAT = 0;
    celek.GetLHC()->ETAT_TV = 0;
    auto c = Kresli(0);
    // ETAT_TO is already 0 from SetUp, so all three maximum fellings are zero and their cells stay
    // empty.
    for (double sloupec : {49.5, 59.5, 69.5}) EXPECT_EQ(TextKonciciV(*c, sloupec, 51.5), "") << sloupec;
    EXPECT_EQ(c->Texts("Maximální výše těžeb").size(), 1u);
    int box = 0;
    for (const auto& op : c->ops)
        if (op.kind == gfx::TRecordingCanvas::Kind::Line && op.points[0] == gfx::TPoint{X(11.5), Y(51)} &&
            op.points[1] == gfx::TPoint{X(71), Y(51)})
            ++box;
    EXPECT_EQ(box, 1);
}

// Ten rows end at index 9 with area 9.25. Printed rows past the end show that last row again
// instead of blanks.
TEST_F(Tabulka1, AShortTableRepeatsItsLastRow) {
    ZapisTabulku1(koren / "Tabulky" / "TABULKA1.DB", Radky(10));  // up to "32b"
    auto c = Kresli(0);
    EXPECT_EQ(TextKonciciV(*c, 29.5, 2 * 10 + 13), "     9,25");  // row 10 is "32b"
    EXPECT_EQ(TextKonciciV(*c, 29.5, 2 * 16 + 13), "     9,25");  // row 16 repeats it
}

TEST_F(Tabulka1, GermanHeads) {
    ZapisTabulku1(koren / "Tabulky" / "TABULKA1.DB", Radky(17));
    Nemecky = true;
    // SetUp filled the category names before the language was switched, so they have to be filled
    // again after Nemecky changes.
    NaplnNazvyKategorii();
    auto c = Kresli(0);
    EXPECT_EQ(c->Texts("Tabelle: 1").size(), 1u);
    EXPECT_EQ(c->Texts("Grundangaben nach den Waldkategorien").size(), 1u);
    EXPECT_EQ(c->Texts("Maxim. Nutzungshöhe").size(), 1u);
    EXPECT_TRUE(c->Texts("Tabulka: 1").empty());
}

// Both drawings use the same portrait sheet and are compared operation by operation, so the angle
// must not change the drawing order. A point (x, y) goes to (y, 1152 - x), for example (86, 96) to
// (96, 1066). Font orientation counts tenths of a degree, so a quarter turn adds 900.
TEST_F(Tabulka1, AQuarterTurnPutsTheLayoutOnAPortraitSheet) {
    ZapisTabulku1(koren / "Tabulky" / "TABULKA1.DB", Radky(17));
    const gfx::TRect list{0, 0, 816, 1152};
    auto rovne = Kresli(0, list);
    auto otocene = Kresli(std::numbers::pi / 2, list);
    ASSERT_EQ(rovne->ops.size(), otocene->ops.size());
    for (std::size_t i = 0; i < rovne->ops.size(); ++i) {
        const auto& a = rovne->ops[i];
        const auto& b = otocene->ops[i];
        ASSERT_EQ(a.points.size(), b.points.size());
        for (std::size_t k = 0; k < a.points.size(); ++k)
            EXPECT_EQ(b.points[k], (gfx::TPoint{a.points[k].y, 1152 - a.points[k].x})) << i;
        if (a.kind == gfx::TRecordingCanvas::Kind::Text) EXPECT_EQ(b.font.Orientation, a.font.Orientation + 900) << a.text;
    }
}

// Neither a table nor a record is written here. The flag is the only sign of the failure, as no
// message may be shown during a batch.
TEST_F(Tabulka1, TheBatchPrintOfAnUncomputedTableClearsItsFlagOnly) {
    HromadnyTiskOK = true;
    TiskniTabulku1();
    EXPECT_FALSE(HromadnyTiskOK);
    EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
