// The printed notebook form on a recording canvas at 600 ppi: the empty form of both variants
// (edges, headings, blocks, pens) and filled sheets from small notebook tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "notebook/tests/sheet_fixture.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/scratch_dir.h"

namespace {

using namespace sheet_fixture;
using Kind = gfx::TRecordingCanvas::Kind;
using Op = gfx::TRecordingCanvas::Op;

// Clears the program state before and after each test, because Stav() is one static object and
// FormularBSL would otherwise carry over into the next test.
struct Form : ::testing::Test {
    ui::ScriptedServices ui;
    void SetUp() override {
        gfx::EnsureGuiApplication();
        trisvan::ObnovStav();
    }
    void TearDown() override { trisvan::ObnovStav(); }
    static int Count(const gfx::TRecordingCanvas& c, const std::string& text) {
        return static_cast<int>(c.Texts(text).size());
    }
    // The texts drawn between two heights (pixels), left of x.
    static std::vector<std::string> TextsIn(const gfx::TRecordingCanvas& c, int yFrom, int yTo, int xTo = 1 << 30) {
        // The height range is half open: a text exactly at yTo belongs to the next row and is left
        // out.
        std::vector<std::string> r;
        for (const Op* op : Ops(c, Kind::Text))
            if (op->points[0].y >= yFrom && op->points[0].y < yTo && op->points[0].x < xTo) r.push_back(op->text);
        return r;
    }
};

TEST_F(Form, TheEmptyFormOfBothVariants) {
    struct Case {
        bool bsl;
        double R;
        const char* band;
    };
    // R is the form's right edge in inches: 10.55 gives 6330 pixels at 600 ppi and 9.95 gives
    // 5970. The band heading is expected in its own variant only.
    for (const Case& k : {Case{false, 10.55, "Les.oblast"}, Case{true, 9.95, "TVL"}}) {
        SCOPED_TRACE(k.bsl);
        trisvan::Stav().FormularBSL = k.bsl;
        trisvan::TNahledZapisniku e;
        gfx::TRecordingCanvas c(600);
        e.KresliFormular(c);
        const int R = Px(k.R);
        // The closing line and the header strips end at R.
        bool closing = false;
        int strips = 0;
        for (const Op* op : Ops(c, Kind::Line))
            closing = closing || (op->points[0] == gfx::TPoint{Px(0), Px(6.36)} && op->points[1] == gfx::TPoint{R, Px(6.36)});
        for (const Op* op : Ops(c, Kind::Rectangle)) strips += op->rect.Left == Px(2.2) && op->rect.Right == R;
        EXPECT_TRUE(closing);
        EXPECT_EQ(strips, 3);
        int rightmost = 0;
        for (const Op* op : Ops(c, Kind::Line)) rightmost = std::max({rightmost, op->points[0].x, op->points[1].x});
        EXPECT_EQ(rightmost, R);

        EXPECT_EQ(Count(c, k.band), 1);
        EXPECT_EQ(Count(c, k.bsl ? "Les.oblast" : "TVL"), 0);
        EXPECT_EQ(Count(c, "Text k porostu"), k.bsl ? 0 : 1);
        EXPECT_EQ(Count(c, "DTO:"), k.bsl ? 0 : 3);
        EXPECT_EQ(Count(c, "NMD:"), k.bsl ? 0 : 3);
        EXPECT_EQ(Count(c, k.bsl ? "Zásoba strom." : "Tl./výška"), 3);
        // The blocks' tops, by their first heading.
        std::vector<int> tops;
        for (const Op* op : c.Texts("Sk.")) tops.push_back(op->points[0].y);
        // The blocks lie 1.62 in apart, which is 972 pixels here.
        EXPECT_EQ(tops, (std::vector<int>{Px(1.52), Px(3.14), Px(4.76)}));
        if (k.bsl) {
            EXPECT_EQ(c.Texts("vrstvy")[0]->points[0].y, Px(1.64)) << "the stand layers' second line";
        }
        // Thin is 0.01 in and thick 0.02 in, so at 600 ppi the widths are 6 and 12, and no other
        // pen may appear.
        std::set<int> pens;
        for (const Op* op : Ops(c, Kind::Line)) pens.insert(op->pen.Width);
        for (const Op* op : Ops(c, Kind::Rectangle)) pens.insert(op->pen.Width);
        EXPECT_EQ(pens, (std::set<int>{6, 12}));
        EXPECT_EQ(c.Texts("LHC")[0]->font.Style, unsigned(gfx::fsBold));
        EXPECT_EQ(e.Mira->PocatekY, 0) << "the origin back at the top";
    }
}

// Draws a filled sheet from a table written to a scratch directory; c keeps each drawing call with
// its font and pen, so the tests look up texts by position.
struct Sheet : Form {
    fs::path dir = testsupport::ScratchDir();
    trisvan::TNahledZapisniku e;
    gfx::TRecordingCanvas c{600};

    // One stand of three records: six species with a group area of 0; species in columns 1 and
    // 3 with a damage-only column 2; a filler.
    void Draw(bool bsl) {
        trisvan::Stav().FormularBSL = bsl;
        std::string dlouhy;
        // Ten words of 7 characters and fifty of 8 make 470, more than the 255 the text field
        // holds, so the boxes get as much text as a record can carry.
        for (int i = 0; i < 60; ++i) dlouhy += "slovo" + std::to_string(i) + " ";
        auto prvni = Zaznam(7, "b", "2", " 1");
        prvni["POR_TEXT"] = dlouhy + "\r\n";
        prvni["PSK_TEXT"] = dlouhy;
        prvni["PSK_P"] = 0.0;
        for (int n = 1; n <= 6; ++n) Drevina(prvni, n, "D" + std::to_string(n), 10 + n);
        auto druhy = Zaznam(7, "b", "2", " 2");
        Drevina(druhy, 1, "SM", 70);
        Drevina(druhy, 3, "BK", 30);
        druhy["POSKOZ_D_2"] = 77;
        druhy["POSKOZ_R_2"] = 88;
        ZapisTabulku(dir, {prvni, druhy, Zaznam(7, "b", "2", "")});
        Otevri(e, dir);
        // Head before body, as KresliStranku does it: the body moves the query on.
        e.HlavickaStranky(c);
        e.TeloStranky(c);
    }
    // The y of species line n of block b (from 0).
    static int Line(int b, int n) { return Px(1.5 + 1.62 * b + 0.52 + 0.16 * n); }
    // The wrapped lines at x, below y, widest and lowest end.
    struct Wrap {
        int lines = 0, widest = 0, lowestEnd = 0;
    };
    Wrap Wrapped(double x, double yFrom) {
        Wrap w;
        for (const Op* op : Ops(c, Kind::Text))
            if (op->points[0].x == Px(x) && op->text.rfind("slovo", 0) == 0 && op->points[0].y >= Px(yFrom)) {
                ++w.lines;
                // TextWidth and TextHeight measure in the canvas's current font, so the font the
                // text was drawn in is put back first.
                c.Font = op->font;
                w.widest = std::max(w.widest, c.TextWidth(op->text));
                w.lowestEnd = std::max(w.lowestEnd, op->points[0].y + c.TextHeight(op->text));
            }
        return w;
    }
};

TEST_F(Sheet, TheStandAndItsRecordsFillTheBlocks) {
    Draw(false);
    EXPECT_EQ(Count(c, "Zkušební celek"), 1);
    EXPECT_EQ(Count(c, "  7"), 1);
    EXPECT_EQ(Count(c, "   12,50"), 1);
    // Texts are matched whole, blanks included: "0,00" is a trimmed value, "   0,00" one padded to
    // its width.
    EXPECT_EQ(Count(c, "0,00"), 1) << "the volume per hectare of a group without area";
    EXPECT_EQ(Count(c, "   0,00"), 1) << "the area itself";
    EXPECT_EQ(Count(c, "150,00"), 1) << "300 m3 on 2 ha";
    for (int n = 1; n <= 6; ++n) {
        const auto& d = c.Texts("D" + std::to_string(n));
        ASSERT_EQ(d.size(), 1u) << n;
        EXPECT_EQ(d[0]->points[0].y, Line(0, n));
    }
    // Ties the Line helper to the heights of the first and last species line, 0.68 and 1.48 in
    // below the block's top.
    EXPECT_EQ(Line(0, 1), Px(1.5 + 0.68));
    EXPECT_EQ(Line(0, 6), Px(1.5 + 1.48));
    EXPECT_EQ(c.Texts("SM")[0]->points[0].y, Line(1, 1));
    EXPECT_EQ(c.Texts("BK")[0]->points[0].y, Line(1, 3));
    EXPECT_TRUE(TextsIn(c, Line(1, 2), Line(1, 3), Px(2.2)).empty()) << "the damage-only column prints nothing";
    EXPECT_EQ(Count(c, "77"), 0);
    // The filler's block holds the form's headings only.
    trisvan::TNahledZapisniku prazdny;
    gfx::TRecordingCanvas formular(600);
    prazdny.KresliFormular(formular);
    // The third block runs from 1.5 + 2 * 1.62 = 4.74 in down to the closing line at 6.36 in.
    EXPECT_EQ(TextsIn(c, Px(4.74), Px(6.36)), TextsIn(formular, Px(4.74), Px(6.36)));
    EXPECT_TRUE(e.KonecZaznamu);
}

TEST_F(Sheet, TheTextsWrapToTheirBoxesAndStopAboveTheirEnds) {
    for (bool bsl : {false, true}) {
        SCOPED_TRACE(bsl);
        // The fixture is drawn on twice: old calls would be counted again, and the query has to be
        // closed and its SQL emptied before Draw opens it on the new directory.
        c.ops.clear();
        dir = testsupport::ScratchDir(bsl ? "bsl" : "usual");
        e.Query1.Close();
        e.Query1.SQL.Clear();
        Draw(bsl);
        // The stand's text starts at 0.05 in and has to end above the first block at 1.5 in.
        const Wrap stand = Wrapped(0.05, 0.6);
        EXPECT_GT(stand.lines, 1);
        EXPECT_LT(stand.widest, 600 * (bsl ? 9.95 : 1.6));
        EXPECT_GT(stand.widest, 600 * (bsl ? 8.0 : 1.2));
        EXPECT_LT(stand.lowestEnd, Px(1.5));
        // 255 characters fill two lines across the BSL form: only the narrow box runs out.
        if (!bsl) EXPECT_GT(stand.lowestEnd, Px(1.5) - 75) << "stopped for want of room";
        const Wrap group = Wrapped(2.25, 1.5);
        EXPECT_GT(group.lines, 1);
        EXPECT_LT(group.widest, 600 * (bsl ? 2.8 : 2.0));
        EXPECT_GT(group.widest, 600 * (bsl ? 2.3 : 1.6));
        EXPECT_LT(group.lowestEnd, Px(1.5 + 1.25));
        // The 75 pixels are 0.125 in: a last line that close to the limit shows that the text was
        // cut for want of room, not because it ran out.
        EXPECT_GT(group.lowestEnd, Px(1.5 + 1.25) - 75);
    }
}

}  // namespace
