// Page metrics, the turned coordinate system, pens and the text helpers on a recording canvas.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/gfx/canvas.h"
#include "platform/rtl/format_settings.h"
#include "report/shell/page_metrics.h"
#include "report/shell/report_state.h"

using dexa::TBod;
using dexa::TOMira;
using dexa::TRCanvas;
using Kind = gfx::TRecordingCanvas::Kind;

namespace {

// Text is measured with the installed fonts, which need the Qt application.
const bool kGui = (gfx::EnsureGuiApplication(), true);

// The canvas goes out of scope at the return, so the callers work only with what PripojCanvas has
// taken over from it. A vyskaPisma of 0 keeps the 10-point size; another value, a negative one
// too, replaces it.
TOMira Pripojena(int ppi, int vyskaPisma = 0) {
    gfx::TRecordingCanvas c(ppi);
    c.Font.Name = "Arial";
    c.Font.SetSize(10);
    if (vyskaPisma) c.Font.SetHeight(vyskaPisma);
    TOMira m;
    m.PripojCanvas(c);
    return m;
}

// The pointers lead into c.ops and are valid only until that list is changed or cleared.
std::vector<const gfx::TRecordingCanvas::Op*> Texty(const gfx::TRecordingCanvas& c) {
    std::vector<const gfx::TRecordingCanvas::Op*> r;
    for (const auto& op : c.ops)
        if (op.kind == Kind::Text) r.push_back(&op);
    return r;
}

TEST(TOMira, MarginsAndPositionsRoundOnceHalfToEven) {
    for (auto [ppi, x0] : {std::pair{96, 29}, std::pair{300, 90}}) {
        TOMira m = Pripojena(ppi);
        m.NastavOkraje(0.3, 0);
        EXPECT_EQ(m.X(0), x0) << ppi;
        EXPECT_EQ(m.Y(0), 0) << ppi;
    }
    TOMira m = Pripojena(100);
    // 12.5 goes to the even 12 and 37.5 to the even 38; the pair would not pass with halves
    // rounded up.
    EXPECT_EQ(m.Palce(0.125), 12);
    EXPECT_EQ(m.Palce(0.375), 38);
    // 1.5 in + 0.3 in margin = 1.8 in, rounded once: 172.8 → 173 at 96 ppi.
    TOMira n = Pripojena(96);
    n.NastavOkraje(0.3, 0);
    EXPECT_EQ(n.X(1.5), 173);
    EXPECT_EQ(n.YRadek(10), 10 * 13);  // 10 pt at 96 ppi is 13 pixels
    // Unlike X, the character position is cut to whole pixels first, and the margin of 29 pixels,
    // already rounded, is added to it.
    EXPECT_EQ(n.XZnak(2), static_cast<int>(2 * n.SirkaZnaku) + 29);
}

TEST(TOMira, LineHeightIgnoresTheSignOfTheFontHeight) {
    EXPECT_EQ(Pripojena(96, -17).VyskaRadku, 17);
    EXPECT_EQ(Pripojena(96, 17).VyskaRadku, 17);
}

TEST(TOMira, NewConvertsEverythingToZeroAndAttachKeepsMargins) {
    TOMira m;
    EXPECT_EQ(m.X(3.7), 0);
    EXPECT_EQ(m.Y(2), 0);
    EXPECT_EQ(m.Palce(1), 0);
    EXPECT_EQ(m.XZnak(12), 0);
    EXPECT_EQ(m.YRadek(40), 0);

    gfx::TRecordingCanvas c(96);
    c.Font.SetSize(10);
    m.PripojCanvas(c);
    m.NastavOkraje(0.5, 0.25);
    m.PocatekX = 7;
    m.PocatekY = 9;
    m.PripojCanvas(c);
    // Attaching again puts the origin back to zero but keeps the margins: 0.5 and 0.25 inch at 96
    // ppi are 48 and 24 pixels.
    EXPECT_EQ(m.PocatekX, 0);
    EXPECT_EQ(m.PocatekY, 0);
    EXPECT_EQ(m.OkrajLevy, 48);
    EXPECT_EQ(m.OkrajHorni, 24);
    EXPECT_EQ(m.PixelyNaPalec, 96);
    EXPECT_GT(m.SirkaZnaku, 0);
}

TEST(TRCanvas, MovesPointsAndTurnsText) {
    gfx::TRecordingCanvas c(96);
    {
        TRCanvas r(&c, 0, {0, 0}, {100, 50});
        EXPECT_EQ(r.Transformuj({3, 4}), (TBod{103, 54}));
        r.MoveTo(10, 20);
        r.LineTo(30, 40);
        r.TextOut(1, 2, "a");
    }
    // MoveTo records nothing of its own; LineTo records one line with both ends.
    ASSERT_EQ(c.ops.size(), 2u);
    EXPECT_EQ(c.ops[0].points, (std::vector<gfx::TPoint>{{110, 70}, {130, 90}}));
    EXPECT_EQ(c.ops[1].points[0], (gfx::TPoint{101, 52}));
    EXPECT_EQ(c.ops[1].font.Orientation, 0);

    c.ops.clear();
    TRCanvas dolu(&c, -std::numbers::pi / 2, {0, 0}, {0, 0});
    dolu.TextOut(0, 0, "b");
    TRCanvas nahoru(&c, std::numbers::pi / 2, {0, 0}, {0, 0});
    nahoru.TextOutOtoceny(0, 0, 900, "c");
    nahoru.TextOut(0, 0, "d");
    TRCanvas dvakrat(&c, 2.5 * std::numbers::pi, {0, 0}, {0, 0});
    dvakrat.TextOutOtoceny(0, 0, 0, "e");  // 4500: the sum is not wrapped
    auto t = Texty(c);
    ASSERT_EQ(t.size(), 4u);
    // Orientation counts tenths of a degree, and the turn of the coordinate system is added to the
    // text's own. A negative quarter turn comes out as 2700 rather than −900, 900 + 900 makes
    // 1800, and a turn of 450 degrees stays 4500.
    EXPECT_EQ(t[0]->font.Orientation, 2700);
    EXPECT_EQ(t[1]->font.Orientation, 1800);
    EXPECT_EQ(t[2]->font.Orientation, 900);
    EXPECT_EQ(t[3]->font.Orientation, 4500);
    // The turned TRCanvas objects still exist here, so the font is put back after the drawing and
    // not when they are destroyed.
    EXPECT_EQ(c.Font.Orientation, 0) << "the canvas font is restored";
}

TEST(TRCanvas, PolylineIsOneLineOfRoundedTransformedPoints) {
    gfx::TRecordingCanvas c(96);
    // A quarter turn about (10, 10) moved to (0, 0): (x, y) → (y − 10, 10 − x).
    TRCanvas r(&c, std::numbers::pi / 2, {10, 10}, {0, 0});
    r.Polyline({{10, 10}, {20, 10}, {20, 30}});
    ASSERT_EQ(c.ops.size(), 1u);
    EXPECT_EQ(c.ops[0].kind, Kind::Polyline);
    // (20, 10) becomes (0, −10) and (20, 30) becomes (20, −10). The cosine of the turn is not
    // exactly zero in floating point, so whole points need the rounding.
    EXPECT_EQ(c.ops[0].points, (std::vector<gfx::TPoint>{{0, 0}, {0, -10}, {20, -10}}));
    EXPECT_EQ(r.Platno, &c);
}

TEST(Pens, WidthsFollowTheBasicLineWidth) {
    // The basic width is a global, so it is saved here and put back at the end. The checks between
    // are EXPECTs, which do not leave the test early.
    const double puvodni = ZakladniTloustkaCary;
    ZakladniTloustkaCary = 2.5;
    gfx::TPen p;
    p.Width = 7;
    dexa::CaraTenka(p);
    EXPECT_EQ(p.Width, 1);
    dexa::CaraZakladni(p);
    EXPECT_EQ(p.Width, 2);  // 2.5 → 2, half to even
    dexa::CaraSilna(p);
    // Twice the unrounded 2.5 is 5; doubling the rounded width of 2 would give 4.
    EXPECT_EQ(p.Width, 5);
    dexa::CaraExtraSilna(p);
    EXPECT_EQ(p.Width, 10);
    ZakladniTloustkaCary = puvodni;
}

TEST(TextHelpers, RightAlignedKeepsBlanksCentredDropsThem) {
    gfx::TRecordingCanvas c(96);
    c.Font.SetSize(10);
    dexa::TextVpravo(c, 500, 7, "ab  ");
    dexa::TextNaStred(c, 500, 9, "  ab  ");
    auto t = Texty(c);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]->text, "ab  ");
    EXPECT_EQ(t[0]->points[0], (gfx::TPoint{500 - c.TextWidth("ab  "), 7}));
    // The blanks at the end count in the width, so the visible "ab" ends left of 500.
    EXPECT_LT(t[0]->points[0].x, 500 - c.TextWidth("ab"));
    EXPECT_EQ(t[1]->text, "ab");
    EXPECT_EQ(t[1]->points[0], (gfx::TPoint{500 - c.TextWidth("ab") / 2, 9}));
}

TEST(TextHelpers, NumbersAreFormattedWithTheUsersSeparatorThenPlaced) {
    // The loop changes the global decimal separator; this object puts the settings back at the end
    // of the test.
    rtl::TFormatSettingsScope zpet;
    struct Pripad {
        char oddelovac;
        std::string text;
    };
    for (const Pripad& p : {Pripad{',', "   1,50"}, Pripad{'.', "   1.50"}}) {
        rtl::FormatSettings().DecimalSeparator = p.oddelovac;
        gfx::TRecordingCanvas c(96);
        c.Font.SetSize(10);
        dexa::RealVpravo(c, 400, 3, 1.5, "7.2");
        dexa::RealNaStred(c, 400, 4, 1.5, "7.2");
        auto t = Texty(c);
        ASSERT_EQ(t.size(), 2u);
        // "7.2" asks for width 7 with two decimals, so "1,50" gets three blanks in front.
        // Right-aligned text keeps them and centred text loses them, hence substr(3) below.
        EXPECT_EQ(t[0]->text, p.text);
        EXPECT_EQ(t[0]->points[0].x, 400 - c.TextWidth(p.text));
        EXPECT_EQ(t[1]->text, p.text.substr(3));
        EXPECT_EQ(t[1]->points[0].x, 400 - c.TextWidth(p.text.substr(3)) / 2);
    }
    gfx::TRecordingCanvas c(96);
    c.Font.SetSize(10);
    dexa::IntVpravo(c, 300, 0, 42, "5");
    dexa::IntNaStred(c, 300, 0, 42, "5");
    auto t = Texty(c);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]->text, "   42");
    EXPECT_EQ(t[0]->points[0].x, 300 - c.TextWidth("   42"));
    EXPECT_EQ(t[1]->text, "42");
}

}  // namespace
