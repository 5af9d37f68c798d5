// The notebook's page metrics and text routines on a recording canvas: rounding of inches, the
// setters before a canvas, values placed by their end or centre with the settings' separator,
// the pen widths, and the line breaker.
#include <gtest/gtest.h>

#include "notebook/page_metrics.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/strings.h"

namespace {

using namespace trisvan;
using Strs = std::vector<std::string>;

struct Metrics : ::testing::Test {
    void SetUp() override { gfx::EnsureGuiApplication(); }
    const gfx::TRecordingCanvas::Op& OnlyText(const gfx::TRecordingCanvas& c) {
        EXPECT_EQ(c.ops.size(), 1u);
        return c.ops.back();
    }
};

TEST_F(Metrics, ANewOneCountsOnePixelPerColumnAndLineAndItsSettersWaitForACanvas) {
    TOMira m;
    EXPECT_EQ(m.XZnak(3), 3);
    EXPECT_EQ(m.YRadek(2), 2);
    m.NastavOkraje(1, 1);
    m.NastavPocatek(1, 1);
    m.PosunPocatek(1, 1);
    EXPECT_EQ(m.OkrajLevy, 0);
    EXPECT_EQ(m.OkrajHorni, 0);
    EXPECT_EQ(m.PocatekX, 0);
    EXPECT_EQ(m.PocatekY, 0);
    EXPECT_EQ(m.XZnak(3), 3);
}

TEST_F(Metrics, InchesRoundHalfToEvenAndTheOriginOutlivesANewCanvas) {
    gfx::TRecordingCanvas c100(100);
    TOMira m;
    m.PripojCanvas(c100);
    EXPECT_EQ(m.Palce(0.125), 12);
    EXPECT_EQ(m.Palce(0.375), 38);
    m.NastavPocatek(0.125, 0.375);
    EXPECT_EQ(m.PocatekX, 12);
    EXPECT_EQ(m.PocatekY, 38);
    m.PosunPocatek(0.125, 0.125);
    EXPECT_EQ(m.PocatekX, 24);
    EXPECT_EQ(m.PocatekY, 50);

    gfx::TRecordingCanvas c600(600);
    c600.Font.SetSize(9);
    m.PripojCanvas(c600);
    EXPECT_EQ(m.PocatekY, 50) << "attaching keeps the origin";
    EXPECT_EQ(m.VyskaRadku, 75);
    m.NastavPocatek(0, 0);
    m.NastavOkraje(0.4, 0.4);
    EXPECT_EQ(m.X(0), 240);
    EXPECT_EQ(m.Y(1.5), 1140);
    EXPECT_EQ(m.YRadek(2), 390);
}

TEST_F(Metrics, ValuesEndAtTheirEdgeOrCentreOnItWithTheSettingsSeparator) {
    rtl::TFormatSettingsScope scope;
    struct Case {
        std::function<void(gfx::TCanvas&)> draw;
        std::string text;
        bool centred;
    };
    const Case cases[] = {
        {[](gfx::TCanvas& c) { RealVpravo(c, 1000, 5, "7.2", 1.5); }, "   1,50", false},
        {[](gfx::TCanvas& c) { IntVpravo(c, 1000, 5, 3, 7); }, "  7", false},
        {[](gfx::TCanvas& c) { RealNaStred(c, 1000, 5, "7.2", 12.345); }, "12,35", true},
        {[](gfx::TCanvas& c) { IntNaStred(c, 1000, 5, 3, 42); }, "42", true},
        {[](gfx::TCanvas& c) { TextNaStred(c, 1000, 5, "  SM "); }, "SM", true},
    };
    for (const Case& k : cases) {
        gfx::TRecordingCanvas c(600);
        k.draw(c);
        const auto& op = OnlyText(c);
        EXPECT_EQ(op.text, k.text);
        const int w = c.TextWidth(k.text);
        EXPECT_EQ(op.points[0].x, k.centred ? 1000 - w / 2 : 1000 - w) << k.text;
        EXPECT_EQ(op.points[0].y, 5);
    }
    rtl::FormatSettings().DecimalSeparator = '.';
    gfx::TRecordingCanvas c(600);
    RealVpravo(c, 1000, 5, "7.2", 1.5);
    EXPECT_EQ(OnlyText(c).text, "   1.50");
}

TEST_F(Metrics, PensAreAHundredthAndTwoHundredthsOfAnInch) {
    for (auto [ppi, thin, thick] : {std::tuple{600, 6, 12}, std::tuple{96, 1, 2}}) {
        gfx::TRecordingCanvas c(ppi);
        TenkaCara(c);
        EXPECT_EQ(c.Pen.Width, thin) << ppi;
        SilnaCara(c);
        EXPECT_EQ(c.Pen.Width, thick) << ppi;
    }
}

TEST_F(Metrics, TextBreaksIntoLinesNoWiderThanTheWidth) {
    gfx::TRecordingCanvas c(600);
    c.Font.SetSize(8);
    const int celek = c.TextWidth("les v údolí");
    struct Case {
        std::string text;
        int width;
        Strs lines;
    };
    const Case cases[] = {
        // The moved letter leaves an empty word, whose blank stays in the line.
        {"les v údolí", celek + 1, {"les  v údolí"}},
        // Exactly as wide does not fit; the lone letter goes with the next word.
        {"les v údolí", celek, {"les", "v údolí"}},
        {"les k údolí", c.TextWidth("les k údolí"), {"les", "k údolí"}},
        // The blank between line and word is not measured.
        {"a b", c.TextWidth("ab"), {"a", "b"}},
        {"a b", c.TextWidth("ab") + 1, {"a b"}},
        {"smrk modřínový buk", c.TextWidth("smrk"), {"smrk", "modřínový", "buk"}},
        {"první řádek\r\ndruhý\r\n", c.TextWidth("první řádek druhý") * 2, {"první řádek druhý"}},
        {"dva\nřádky", c.TextWidth("dva") + 1, {"dva", "řádky"}},
        {"", 1000, {}},
        {"   ", 1000, {}},
    };
    for (const Case& k : cases) {
        Strs lines{"stale"};
        ZalomText(c, k.text, lines, k.width);
        // The same blank ends the line before when the letter moves on.
        for (auto& l : lines) l = rtl::TrimRight(l);
        EXPECT_EQ(lines, k.lines) << k.text << " at " << k.width;
    }
    Strs lines;
    ZalomText(c, "les v údolí", lines, celek);
    EXPECT_EQ(lines[0], "les ");
}

}  // namespace
