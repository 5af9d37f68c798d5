/*
 * Checks fonts, canvases, bitmaps and the printer by what ends up in pixels, in recorded
 * operations and in PDF files. The central test draws one page, laid out in inches, on a recorder,
 * a picture and the PDF printer. The recorder is compared by exact coordinates, the other two by
 * looking for ink in the same places at 100 pixels per inch. The remaining tests each take one
 * rule, such as exclusive edges or the byte order of a row, and probe pixels on both sides of it.
 */
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/printer.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/shell_output.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace gfx;

namespace {

// Measuring and drawing text need a Qt application, so tests that do either use this fixture; the
// plain Font tests get by without it.
class Gfx : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        fs::create_directories(out);
    }
    fs::path out = fs::path(QUIRA_TEST_OUTPUT_DIR) / "gfx";
};

// Converts inches at the canvas's own resolution, which lets one layout serve every surface: 2
// inches are 1200 pixels at 600 and 200 at 100.
int In(const TCanvas& c, double inches) { return static_cast<int>(std::lround(inches * c.PixelsPerInch())); }

// One page laid out in inches: a heading, two rules and a text turned by 90 degrees.
void DrawPage(TCanvas& c) {
    // The default brush is solid white and would paint a background cell behind each text.
    c.Brush.Style = TBrushStyle::Clear;
    c.Font.Name = "Arial";
    c.Font.SetSize(12);
    c.Font.Style = fsBold;
    c.TextOut(In(c, 1), In(c, 1), "Tabulka č. 6 – Výčet území");
    // A rule 0.9 mm thick: 21 pixels at 600 per inch, 4 at 100.
    c.Pen.Width = std::max(1, In(c, 0.9 / 25.4));
    c.MoveTo(In(c, 1), In(c, 2));
    c.LineTo(In(c, 7), In(c, 2));
    c.MoveTo(In(c, 4), In(c, 3));
    c.LineTo(In(c, 4), In(c, 5));
    c.Font.Style = 0;
    c.Font.Orientation = 900;
    c.TextOut(In(c, 2), In(c, 8), "Svislý text");
    // Set back because the printer test goes on to write its second page with the same canvas, and
    // that text should be upright.
    c.Font.Orientation = 0;
}

// The middle of the grey range is the limit, so the faint edges of smoothed text don't count as
// ink.
bool Dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// x2 and y2 are exclusive, like the right and bottom of a TRect.
bool AnyDark(const QImage& img, int x1, int y1, int x2, int y2) {
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (Dark(img, x, y)) return true;
    return false;
}

// The same page checked on any picture of it at `ppi`.
void ExpectPage(const QImage& img, int ppi) {
    auto in = [ppi](double v) { return static_cast<int>(std::lround(v * ppi)); };
    // Rules: on the line dark, a tenth of an inch away white.
    EXPECT_TRUE(Dark(img, in(3), in(2)));
    // At 100 per inch this looks at rows 210 to 289, between the horizontal rule at 200 and the
    // start of the vertical one at 300.
    EXPECT_FALSE(AnyDark(img, in(1.5), in(2.1), in(6.5), in(2.9)));
    EXPECT_TRUE(Dark(img, in(4), in(4)));
    EXPECT_FALSE(Dark(img, in(4.1), in(4)));
    // Heading: ink right of and below its corner, none left of or above it.
    EXPECT_TRUE(AnyDark(img, in(1), in(1), in(1.5), in(1.2)));
    // The strips stop 0.02 inch short of the corner, two pixels at 100 per inch, to leave room for
    // smoothing and rounding.
    EXPECT_FALSE(AnyDark(img, in(0.9), in(0.9), in(0.98), in(1.2)));
    EXPECT_FALSE(AnyDark(img, in(1), in(0.9), in(3), in(0.98)));
    // Turned text runs upward from its corner: ink above (2in, 8in), none below it.
    EXPECT_TRUE(AnyDark(img, in(2), in(7.2), in(2.2), in(8)));
    // Text turned the wrong way would run down from the corner and leave ink here.
    EXPECT_FALSE(AnyDark(img, in(1.9), in(8.03), in(2.3), in(8.4)));
    EXPECT_FALSE(AnyDark(img, in(1.9), in(6.9), in(1.98), in(8)));
}

using testsupport::HaveTool;
std::string Shell(const std::string& command) { return testsupport::ShellOutput(command); }

}  // namespace

TEST(Font, PixelHeightFollowsThePlatformRule) {
    struct Case {
        // The heights are negative and rounded to the nearest pixel: 8 x 96 / 72 is 10.67 and
        // gives -11, while 10 x 96 / 72 is 13.33 and gives -13.
        int size, ppi, height;
    } cases[] = {{8, 96, -11}, {10, 96, -13}, {12, 96, -16}, {10, 600, -83}, {12, 600, -100}, {8, 120, -13}, {9, 96, -12}};
    for (const auto& c : cases) {
        TFont f;
        f.SetSize(c.size);
        EXPECT_EQ(f.Height(c.ppi), c.height) << c.size << "pt at " << c.ppi;
    }
    TFont f;
    f.SetHeight(-12);
    // A height set directly is in pixels, so the resolution no longer matters.
    EXPECT_EQ(f.Height(600), -12);
    f.SetSize(10);
    // Setting a size drops that height and the point rule applies again.
    EXPECT_EQ(f.Height(96), -13);
}

TEST(Font, PlatformNamesMapOntoLiberation) {
    EXPECT_EQ(MapFontFamily("Arial"), "Liberation Sans");
    // Names are matched without regard to case.
    EXPECT_EQ(MapFontFamily("arial ce"), "Liberation Sans");
    EXPECT_EQ(MapFontFamily("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(MapFontFamily("Small Fonts"), "Liberation Sans");
    EXPECT_EQ(MapFontFamily("System"), "Liberation Sans");
    EXPECT_EQ(MapFontFamily("Courier New"), "Liberation Mono");
    // A name outside the table passes through unchanged.
    EXPECT_EQ(MapFontFamily("Unknown Face"), "Unknown Face");
}

TEST_F(Gfx, TextIsMeasuredAlikeOnEveryCanvas) {
    TRecordingCanvas rec(600);
    TPagePicture page(8.5, 12, 600);
    // The cast gives both list entries the same pointer type, which the braced list needs.
    for (TCanvas* c : {static_cast<TCanvas*>(&rec), &page.Canvas()}) {
        c->Font.Name = "Courier New";
        c->Font.SetSize(10);
    }
    EXPECT_EQ(rec.TextWidth("Dřevina 0123"), page.Canvas().TextWidth("Dřevina 0123"));
    EXPECT_EQ(rec.TextHeight("I"), page.Canvas().TextHeight("I"));
    // Monospaced: every character about as wide as "0" (0.6 em; advances are fractional).
    EXPECT_NEAR(rec.TextWidth("Dřevina 0123"), 12 * rec.TextWidth("0"), 6);
    // 83 pixels is the height of a 10 point font at 600 per inch, so a character should be about
    // 50 wide.
    EXPECT_NEAR(rec.TextWidth("0"), 0.6 * 83, 2);
}

TEST_F(Gfx, PageIsTheSameOnRecordingPictureAndPdf) {
    // Recording canvas: the exact positions asked for.
    TRecordingCanvas rec(600);
    DrawPage(rec);
    auto heading = rec.Texts("Tabulka č. 6 – Výčet území");
    // Asserted before heading[0] is used, since indexing an empty list would be undefined.
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0]->points[0], (TPoint{600, 600}));
    EXPECT_EQ(heading[0]->font.Height(600), -100);
    auto turned = rec.Texts("Svislý text");
    ASSERT_EQ(turned.size(), 1u);
    // 2 and 8 inches at 600. The recorder keeps the corner as given, and the rotation stays in the
    // font.
    EXPECT_EQ(turned[0]->points[0], (TPoint{1200, 4800}));
    EXPECT_EQ(turned[0]->font.Orientation, 900);
    std::vector<TRecordingCanvas::Op> lines;
    for (const auto& op : rec.ops)
        if (op.kind == TRecordingCanvas::Kind::Line) lines.push_back(op);
    ASSERT_EQ(lines.size(), 2u);
    // Each LineTo records its start as well, taken from the MoveTo before it.
    EXPECT_EQ(lines[0].points, (std::vector<TPoint>{{600, 1200}, {4200, 1200}}));
    EXPECT_EQ(lines[0].pen.Width, 21);

    // Page picture at a screen-like resolution.
    TPagePicture picture(8.5, 12, 100);
    DrawPage(picture.Canvas());
    picture.SaveToFile((out / "page_picture.png").string());
    ExpectPage(picture.Image(), 100);

    // PDF printer at 600 ppi, rasterised back at 100 ppi by a standard PDF tool.
    ui::ScriptedServices script;
    TPrinter& printer = Printer();
    // An empty name sends the job to the PDF file, even on a machine with a default printer.
    // Printer() is shared by the whole process, so each setting is given here.
    printer.PrinterName.clear();
    printer.PdfFile = (out / "page.pdf").string();
    printer.Orientation = TPrinterOrientation::Portrait;
    printer.Title = "Zkušební sestava";
    // No answer has been queued in the script, and the dialog is expected to accept the settings
    // as they stand.
    ASSERT_TRUE(printer.SetupDialog());
    printer.BeginDoc();
    EXPECT_EQ(printer.Canvas().ClassName(), "TPrinterCanvas");
    EXPECT_TRUE(printer.Canvas().IsPrinterCanvas());
    EXPECT_EQ(printer.PixelsPerInch(), 600);
    DrawPage(printer.Canvas());
    printer.NewPage();
    // Drawn after NewPage, so the text has to turn up on the second page of the finished file.
    printer.Canvas().TextOut(600, 600, "Druhá strana");
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    // The file is looked at only after EndDoc, which ends the painter and so completes the
    // document.
    ASSERT_TRUE(fs::exists(printer.PdfFile));

    // The skip comes this late so that the recorder, the picture and the print job are checked
    // even without the tools.
    if (!HaveTool("pdftoppm") || !HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils not installed";
    const std::string info = Shell("pdfinfo '" + printer.PdfFile + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("Zkušební sestava"), std::string::npos);
    const std::string prefix = (out / "page_pdf").string();
    // Renders the first page at 100 per inch, the resolution ExpectPage is given below. With
    // -singlefile the name gets no page number, so the result is the prefix plus .png.
    Shell("pdftoppm -r 100 -f 1 -l 1 -png -singlefile '" + printer.PdfFile + "' '" + prefix + "'");
    QImage fromPdf(QString::fromStdString(prefix + ".png"));
    ASSERT_FALSE(fromPdf.isNull());
    ExpectPage(fromPdf, 100);
    // Finding the words shows that the PDF holds real text with its accents, not just shapes; the
    // dash sends the output to the console.
    const std::string text = Shell("pdftotext '" + printer.PdfFile + "' -");
    EXPECT_NE(text.find("Tabulka č. 6"), std::string::npos) << text;
    EXPECT_NE(text.find("Druhá strana"), std::string::npos);
}

TEST_F(Gfx, PrinterRefusesDrawingOutsideAJobAndAbortDropsTheFile) {
    TPrinter printer;
    printer.PrinterName.clear();  // never the machine's own printer in a test
    EXPECT_THROW(printer.Canvas(), EPrinter);
    EXPECT_THROW(printer.EndDoc(), EPrinter);
    EXPECT_THROW(printer.BeginDoc(), EPrinter);  // neither printer nor file chosen
    printer.PdfFile = (out / "aborted.pdf").string();
    printer.Orientation = TPrinterOrientation::Landscape;
    // No job is open yet, so this tests the size computed from A4; the same check after BeginDoc
    // asks the device itself.
    EXPECT_GT(printer.PageWidth(), printer.PageHeight());
    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    EXPECT_GT(printer.PageWidth(), printer.PageHeight());
    EXPECT_THROW(printer.BeginDoc(), EPrinter);  // busy
    // Something is drawn first, so that Abort has a started page to throw away.
    printer.Canvas().TextOut(10, 10, "x");
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(fs::exists(printer.PdfFile));
}

TEST_F(Gfx, CancelledSetupKeepsThePrinter) {
    ui::ScriptedServices script;
    // An empty answer stands for the user cancelling the dialog.
    script.printerAnswers.push_back(std::nullopt);
    TPrinter printer;
    printer.PdfFile = "/tmp/keep.pdf";
    EXPECT_FALSE(printer.SetupDialog());
    EXPECT_EQ(printer.PdfFile, "/tmp/keep.pdf");
    script.printerAnswers.push_back(ui::PrinterChoice{"", "/tmp/new.pdf", ui::Orientation::Landscape});
    EXPECT_TRUE(printer.SetupDialog());
    EXPECT_EQ(printer.PdfFile, "/tmp/new.pdf");
    // Acceptance copies the orientation along with the file.
    EXPECT_EQ(printer.Orientation, TPrinterOrientation::Landscape);
}

TEST_F(Gfx, PolyPolygonFillsEvenOdd) {
    TBitmap bmp(100, 100);
    TCanvas& c = bmp.Canvas();
    // Without an outline, the probed pixels can come only from the fill.
    c.Pen.Style = TPenStyle::Clear;
    c.Brush.Color = clBlack;
    c.PolyPolygon({{{10, 10}, {90, 10}, {90, 90}, {10, 90}}, {{30, 30}, {70, 30}, {70, 70}, {30, 70}}});
    // (20, 50) lies in the outer square alone and is filled; (50, 50) lies in both, an even count,
    // and isn't.
    EXPECT_EQ(c.Pixel(20, 50), clBlack);
    EXPECT_EQ(c.Pixel(50, 50), clWhite);  // the inner square is a hole
    EXPECT_EQ(c.Pixel(5, 5), clWhite);
}

TEST_F(Gfx, BitmapScanLinesAreBlueGreenRed) {
    TBitmap bmp(4, 3);
    EXPECT_EQ(bmp.Canvas().Pixel(0, 0), clWhite);
    bmp.Canvas().SetPixel(1, 2, RGB(10, 20, 30));
    const std::uint8_t* row = bmp.ScanLine(2);
    // Pixel 1 starts at byte 1 x 3, and its first byte is blue, the last argument of RGB.
    EXPECT_EQ(row[3], 30);
    EXPECT_EQ(row[4], 20);
    EXPECT_EQ(row[5], 10);
    bmp.ScanLine(0)[0] = 0xFF;  // blue
    bmp.ScanLine(0)[1] = 0;
    bmp.ScanLine(0)[2] = 0;
    EXPECT_EQ(bmp.Canvas().Pixel(0, 0), clBlue);
    // A new size keeps the canvas usable.
    TCanvas& c = bmp.Canvas();
    // c was taken before the resize and is used after it: SetSize restarts the painter inside the
    // same canvas object.
    bmp.SetSize(20, 10);
    c.Brush.Color = clRed;
    c.FillRect({0, 0, 5, 5});
    EXPECT_EQ(c.Pixel(4, 4), clRed);
    EXPECT_EQ(c.Pixel(5, 5), clWhite);  // right and bottom are exclusive
    // The bounds follow the new image, and with no clip set ClipRect returns them.
    EXPECT_EQ(c.ClipRect(), (TRect{0, 0, 20, 10}));
}

TEST_F(Gfx, RectanglesFramesAndTextBackground) {
    TBitmap bmp(60, 40);
    TCanvas& c = bmp.Canvas();
    c.Brush.Color = clYellow;
    c.Rectangle(0, 0, 10, 10);
    EXPECT_EQ(c.Pixel(0, 0), clBlack);   // outline
    // Right and bottom of 10 are exclusive, so the outline's last pixel is 9 and (10, 10) stays
    // white.
    EXPECT_EQ(c.Pixel(9, 9), clBlack);
    EXPECT_EQ(c.Pixel(5, 5), clYellow);  // filled with the brush
    EXPECT_EQ(c.Pixel(10, 10), clWhite);
    c.Brush.Color = clBlue;
    c.FrameRect({20, 0, 30, 10});
    EXPECT_EQ(c.Pixel(20, 5), clBlue);
    // FrameRect leaves the inside alone, unlike Rectangle above.
    EXPECT_EQ(c.Pixel(25, 5), clWhite);
    // A solid brush fills the text cell; a clear one leaves the background.
    c.Brush.Color = clAqua;
    c.TextOut(0, 20, "I");
    // The last column near the top of the cell shows the background beside the letter.
    EXPECT_EQ(c.Pixel(c.TextWidth("I") - 1, 21), clAqua);
    c.Brush.Style = TBrushStyle::Clear;
    c.TextOut(30, 20, "I");
    EXPECT_EQ(c.Pixel(30 + c.TextWidth("I") - 1, 21), clWhite);
    // The pen has moved by the text's width and kept the y it was given.
    EXPECT_EQ(c.PenPos(), (TPoint{30 + c.TextWidth("I"), 20}));
}

TEST_F(Gfx, PicturesDrawAndStretch) {
    TBitmap src(2, 2);
    src.Canvas().Brush.Color = clGreen;
    src.Canvas().FillRect({0, 0, 2, 2});
    TBitmap dst(20, 20);
    dst.Canvas().Draw(1, 1, src);
    // Two pixels drawn from 1 cover 1 and 2, so 3 is the first one left white.
    EXPECT_EQ(dst.Canvas().Pixel(2, 2), clGreen);
    EXPECT_EQ(dst.Canvas().Pixel(3, 3), clWhite);
    dst.Canvas().StretchDraw({10, 10, 20, 20}, src);
    // The corner pixel shows that the 2 x 2 picture was stretched over the whole 10 x 10 target.
    EXPECT_EQ(dst.Canvas().Pixel(19, 19), clGreen);
    TRecordingCanvas rec(96);
    rec.StretchDraw({1, 2, 3, 4}, src);
    ASSERT_EQ(rec.ops.size(), 1u);
    EXPECT_EQ(rec.ops[0].rect, (TRect{1, 2, 3, 4}));
}
