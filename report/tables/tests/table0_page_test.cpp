// The title page drawn on a recording canvas from a TABULKA1.DB the test writes and the head of
// a unit without a source: the document's kind by outline and language, the offices and regions
// stepping down, the ownership block and the summary row centred on their columns.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "forest_model/lhc.h"
#include "platform/gfx/graphics.h"
#include "platform/rtl/rounding.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"
#include "report/tables/table0_page.h"
#include "report/tables/tests/table1_fixture.h"

namespace {

// The comma expression runs EnsureGuiApplication while statics are initialised, so it has run
// before gtest enters a test body that measures fonts; the bool exists only to carry that
// initialiser.
const bool kGuiTitulu = (gfx::EnsureGuiApplication(), true);

using table1_test::TRadek;

// The page's grid read back: cells of Arial 10 points from margins of -0.2 inch.
struct TCteniTitulu {
    const gfx::TRecordingCanvas& c;
    double sirka, vyska;
    int okraj;

    // Setting up the reader replaces the canvas's current font, first with a default one so that
    // no style left by the page leaks into the measures. The recorded operations keep their own
    // font and are not touched. At 96 pixels per inch the margin is -19.2, rounded to -19.
    explicit TCteniTitulu(gfx::TRecordingCanvas& Canvas) : c(Canvas) {
        Canvas.Font = gfx::TFont();
        Canvas.Font.Name = "Arial";
        Canvas.Font.SetSize(10);
        sirka = Canvas.TextWidth("0");
        vyska = std::abs(Canvas.Font.Height(Canvas.PixelsPerInch()));
        okraj = rtl::RoundHalfEvenToInt(Canvas.PixelsPerInch() * -0.2);
    }
    int X(double sloupec) const { return rtl::RoundHalfEvenToInt(sloupec * sirka + okraj); }
    int Y(double radek) const { return rtl::RoundHalfEvenToInt(radek * vyska + okraj); }
    // The margin is already whole when it is added, and the sum is rounded again. At 96 pixels per
    // inch 1.8 inches give 172.8 - 19 = 153.8, so 154. Rounding in another order could miss the
    // page by a pixel, and the tests compare exactly.
    int Palce(double p) const { return rtl::RoundHalfEvenToInt(c.PixelsPerInch() * p + okraj); }
    // Null means either no such text or more than one, so a non-null result also proves the text
    // was drawn once. Callers that dereference the result need that uniqueness.
    const gfx::TRecordingCanvas::Op* Text(const std::string& text) const {
        const auto t = c.Texts(text);
        return t.size() == 1 ? t[0] : nullptr;
    }
    // The width is taken on a scratch canvas with the operation's own font, because the reader
    // holds its canvas as const and must not change the font there.
    int Sirka(const gfx::TRecordingCanvas::Op& op) const {
        gfx::TRecordingCanvas mer(c.PixelsPerInch());
        mer.Font = op.font;
        return mer.TextWidth(op.text);
    }
};

// Each test gets a fresh fixture: the TProstredi base makes the folder and the loaded unit first,
// then SetUp fills the head and writes the table. A test changes the globals it needs and calls
// Kresli, which draws the page and returns a reader for the positions.
struct TitulniList : ::testing::Test, table1_test::TProstredi {
    ui::ScriptedServices ui;
    std::unique_ptr<gfx::TRecordingCanvas> c;

    void SetUp() override {
        SpoctenyNazevLHC = "Zkušební celek";
        SpoctenaPlatnostOd = "2021";
        SpoctenaPlatnostDo = "2030";
        SpoctenyLesniUrad = "Hradec Králové";
        SpoctenaLesniOblast = "17 - Polabí";
        // Rows take their category codes by index from kKategorie, so only a vector of 17 has the
        // "Cel" row at index 16, the totals row the page reads.
        std::vector<TRadek> radky(17);
        radky[16] = {{"LesniP", 1234.567}, {"Plocha", 1100.5}, {"Zasoba", 250000.4}, {"Stat", 10.5},
                     {"Plo_Sku_Pro_40N", 1.25}, {"Plo_Sku_Pror_N", 2.5}, {"Plo_Pror", 4},
                     {"Zal_hol", 0.5}, {"Zal_tez", 0.25}};
        radky[1] = {{"LesniP", 99}, {"Stat", 99}};  // another category's row is not read
        table1_test::ZapisTabulku1(koren / "Tabulky" / "TABULKA1.DB", radky);
        // This replaces the 2370 that TProstredi sets, so that the summary row has a zero to draw
        // among its maximum fellings.
        celek.GetLHC()->ETAT = 0;
        celek.GetLHC()->ETAT_TO = 3068;
        celek.GetLHC()->ETAT_TV = 257;
    }
    TCteniTitulu Kresli() {
        // Each call replaces the canvas, and the returned reader keeps a reference to it. A reader
        // from an earlier call must therefore not be used after the next one.
        c = std::make_unique<gfx::TRecordingCanvas>(96, gfx::TRect{0, 0, 816, 1152});
        TTitulniList list;
        list.KresliTitulniList(*c);
        return TCteniTitulu(*c);
    }
};

// The outline flag changes the title and the validity label in Czech, while both German cases
// expect the same pair. At 96 pixels per inch the title starts at (269, 154).
TEST_F(TitulniList, TheDocumentsKindFollowsTheOutlineSwitchInCzechOnly) {
    struct Pripad {
        bool osnova, nemecky;
        const char *titul, *platnost;
    };
    for (const Pripad& p : {Pripad{false, false, "LESNÍ HOSPODÁŘSKÝ PLÁN", "Platnost LHP:"},
                            Pripad{true, false, "LESNÍ HOSPODÁŘSKÁ OSNOVA", "Platnost LHO:"},
                            Pripad{false, true, "FORSTEINRICHTUNGSPLAN", "FEP-Gültigkeit:"},
                            Pripad{true, true, "FORSTEINRICHTUNGSPLAN", "FEP-Gültigkeit:"}}) {
        SCOPED_TRACE(p.titul + std::string(p.osnova ? " outline" : " plan"));
        JeOsnova = p.osnova;
        Nemecky = p.nemecky;
        const TCteniTitulu s = Kresli();
        const auto* titul = s.Text(p.titul);
        ASSERT_NE(titul, nullptr);
        EXPECT_EQ(titul->points[0], (gfx::TPoint{s.Palce(3.0), s.Palce(1.8)}));
        const auto* platnost = s.Text(p.platnost);
        ASSERT_NE(platnost, nullptr);
        EXPECT_EQ(platnost->points[0], (gfx::TPoint{s.Palce(1.0), s.Palce(2.3)}));
        // The page joins the two years of the computed record with a hyphen into one text.
        EXPECT_NE(s.Text("2021-2030"), nullptr);
        EXPECT_NE(s.Text("Výměra pozemků určených k plnění funkcí lesa"), nullptr);  // Czech in both
        EXPECT_NE(s.Text("Zkušební celek"), nullptr);
    }
}

// Each office that is not blank takes one line below the main one, and the regions follow: kroku
// is 1 plus the number of such offices. The office "  " counts as blank, so "Jičín" moves up into
// its place and the step is 2, not 3.
TEST_F(TitulniList, TheRegionsStandAStepBelowTheLastOfficeGiven) {
    struct Pripad {
        const char *urad1, *urad2;
        int kroku;
    };
    for (const Pripad& p : {Pripad{"", "", 1}, Pripad{"  ", "Jičín", 2}, Pripad{"Náchod", "", 2},
                            Pripad{"Náchod", "Jičín", 3}}) {
        SCOPED_TRACE(std::string(p.urad1) + "/" + p.urad2);
        SpoctenyLesniUrad1 = p.urad1;
        SpoctenyLesniUrad2 = p.urad2;
        // A second region is given only in the last case, so the first region's place is checked
        // both with and without one after it.
        SpoctenaLesniOblast1 = p.kroku == 3 ? "16 - Českomoravská vrchovina" : "";
        const TCteniTitulu s = Kresli();
        gfx::TRecordingCanvas mer(96);
        mer.Font.Name = "Arial";
        mer.Font.SetSize(8);
        // The step is rounded before it is multiplied by kroku. Rounding the product instead could
        // drift by a pixel at two or three steps.
        const int h = rtl::RoundHalfEvenToInt(1.2 * mer.TextHeight("A"));
        const int y = s.Palce(2.5) + p.kroku * h;
        ASSERT_NE(s.Text("Lesní oblast:"), nullptr);
        EXPECT_EQ(s.Text("Lesní oblast:")->points[0], (gfx::TPoint{s.Palce(1.0), y}));
        EXPECT_EQ(s.Text("17 - Polabí")->points[0], (gfx::TPoint{s.Palce(2.0), y}));
        EXPECT_EQ(s.Text("Hradec Králové")->points[0], (gfx::TPoint{s.Palce(2.0), s.Palce(2.5)}));
        if (p.kroku == 3) {
            EXPECT_EQ(s.Text("16 - Českomoravská vrchovina")->points[0], (gfx::TPoint{s.Palce(2.0), y + h}));
            EXPECT_EQ(s.Text("Jičín")->points[0].y, y - h);
        }
        EXPECT_TRUE(c->Texts("  ").empty());
    }
}

// Every text looked up here must occur once on the page, which is why the values differ. "3,75" is
// the sum 1.25 + 2.5 and "0,75" is 0.5 + 0.25, while 250000.4 loses its decimals.
TEST_F(TitulniList, TheSummaryRowIsCentredOnItsColumnsFromTheTotalsRowAndTheHead) {
    const TCteniTitulu s = Kresli();
    struct Pripad {
        const char* text;
        double sloupec;
    };
    for (const Pripad& p : {Pripad{"1234,57", 15.75}, Pripad{"1100,50", 25.25}, Pripad{"250000", 34.75},
                            Pripad{"0", 44.25}, Pripad{"3068", 53.75}, Pripad{"257", 63.25}, Pripad{"3,75", 72.75},
                            Pripad{"4,00", 82.25}, Pripad{"0,75", 91.5}}) {
        SCOPED_TRACE(p.text);
        const auto* op = s.Text(p.text);
        ASSERT_NE(op, nullptr);
        // Half the width is an integer division: a text 55 pixels wide starts 27 pixels left of
        // the column's centre.
        EXPECT_EQ(op->points[0], (gfx::TPoint{s.X(p.sloupec) - s.Sirka(*op) / 2, s.Y(51)}));
        EXPECT_TRUE(op->font.Style & gfx::fsBold);
    }
    // The ownership block ends its values at column 74; a zero is drawn.
    const auto* stat = s.Text("     10,50");
    ASSERT_NE(stat, nullptr);
    // Ownership values are padded to ten characters, and the leading blanks count in the width
    // that is subtracted to end the text at the column.
    EXPECT_EQ(stat->points[0], (gfx::TPoint{s.X(74) - s.Sirka(*stat), s.Y(29)}));
    // Of the four ownership values only Stat is set, so three zeros remain. This is an ASSERT
    // because the next line takes the first of them.
    ASSERT_EQ(c->Texts("      0,00").size(), 3u);
    EXPECT_EQ(c->Texts("      0,00")[0]->points[0].y, s.Y(31));
    EXPECT_TRUE(c->Texts("99,00").empty());
}

TEST_F(TitulniList, WithoutATotalsRowEveryValueIsZero) {
    // SetUp has already written a full table. The one replacing it has three rows, up to "21a",
    // and so no "Cel".
    std::filesystem::remove(koren / "Tabulky" / "TABULKA1.DB");
    table1_test::ZapisTabulku1(koren / "Tabulky" / "TABULKA1.DB", std::vector<TRadek>(3));
    Kresli();
    // The padded ownership zeros are counted apart from these: the five are the two areas, both
    // sums and Plo_Pror.
    EXPECT_EQ(c->Texts("0,00").size(), 5u);
    EXPECT_EQ(c->Texts("0").size(), 2u);  // stock and ETAT
    EXPECT_EQ(c->Texts("      0,00").size(), 4u);
}

// TABULKA1.DB exists here, but the test writes no record in Dexa.ini. The title page answers with
// a message and keeps the batch flag, whereas TiskniTabulku1 clears the flag and stays silent.
TEST_F(TitulniList, ThePrintOfAnUncomputedTableShowsItsMessageAndLeavesTheFlag) {
    HromadnyTiskOK = true;
    TiskniTitulniList();
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Dosud nebyl proveden výpočet !!!"}));
    EXPECT_TRUE(HromadnyTiskOK);
}

}  // namespace
