/*
 * Checks drawing in two ways: by reading back the operations a recording canvas has stored, and by
 * comparing pixels of real bitmaps. Where a test sets the projection, one model unit is one pixel,
 * so on the 400-pixel page x stays as it is and y becomes 400 - y, and expected values can be
 * worked out by hand. The tile tests also replace shared state (the current world, the message
 * queue, the memory figures and the bitmap limit), which their fixture sets before each test and
 * resets after it. A tile run goes from BeginTiles through drawing and NextTile until Finished.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/devices/devices.h"
#include "framework/devices/tests/posted_messages.h"
#include "framework/world/messages.h"
#include "framework/world/world.h"
#include "platform/gfx/graphics.h"
#include "platform/rtl/exception.h"

namespace {

using TPoints = std::vector<std::pair<double, double>>;
using Kind = gfx::TRecordingCanvas::Kind;

// Returns the element it was given, so that a shape can be built inside a unique_ptr initialiser
// or directly in the argument of AddHole. The element stays the caller's to own or hand on.
template <class T>
T* With(T* e, const TPoints& pts) {
    for (auto [x, y] : pts) e->AddWithBounds(new T2DCoordinate(x, y));
    return e;
}

// A device over a recording canvas of 600 × 400 pixels at 96 ppi whose page shows model metres
// 1:1 per pixel-ish: scale 100 at 3779.5 px/m gives 0.0265 m per pixel; centre (300, 200) px.
struct RecordingDevice : ::testing::Test {
    // Declared before the device so that it is destroyed after it: the device keeps a pointer to
    // this canvas.
    gfx::TRecordingCanvas canvas{96, {0, 0, 600, 400}};
    TCanvasDevice device;
    TPageProjection* proj = nullptr;
    void SetUp() override {
        quira_messages::Install();
        proj = device.GetProjection();
        // 96 pixels per inch times 1000 mm per metre over 25.4 mm per inch gives 3779.53 pixels
        // per metre, the same figure as the page's HRes, hence a factor FX of 1.
        proj->SetScale(96 * 1000 / 25.4);  // one model unit per pixel
        proj->SetCenter(300, 200);
        device.SetCanvas(&canvas);
    }
    // The pointers lead into canvas.ops itself, so take them after the drawing under test;
    // recording further operations may move the elements. The tests call this again after each new
    // drawing step.
    std::vector<const gfx::TRecordingCanvas::Op*> Ops(Kind k) const {
        std::vector<const gfx::TRecordingCanvas::Op*> out;
        for (const auto& op : canvas.ops)
            if (op.kind == k) out.push_back(&op);
        return out;
    }
};

TEST_F(RecordingDevice, PageFollowsTheCanvas) {
    EXPECT_EQ(device.GetPage()->PageRect, (TDeviceRect{0, 0, 600, 400}));
    EXPECT_NEAR(device.GetPage()->HRes, 3779.53, 0.01);
    EXPECT_DOUBLE_EQ(proj->FX, 1);
    // Model (300, 200) is the page centre; Y grows upward.
    EXPECT_EQ(proj->DeviceX(300), 300);
    // Ten units above the centre is ten pixels higher on the page: 200 - (210 - 200) = 190.
    EXPECT_EQ(proj->DeviceY(210), 190);
}

TEST_F(RecordingDevice, LineToWithAndWithoutClipping) {
    device.MoveTo(100, 200);
    device.LineTo(100, 200);  // to the pen position: nothing
    EXPECT_TRUE(Ops(Kind::Line).empty());
    device.GetPage()->ClipToPrintRect = true;
    // From here on x must lie in 100..500 to be visible, which decides both of the lines below.
    device.GetPage()->SetPrintRect({100, 100, 500, 300});
    device.MoveTo(0, 50);
    device.LineTo(50, 50);  // wholly outside: the pen moves, nothing drawn
    EXPECT_TRUE(Ops(Kind::Line).empty());
    // The pen has to move even when nothing is drawn, or the next LineTo would start from a stale
    // place.
    EXPECT_EQ(device.LastX, 50);
    device.MoveTo(0, 200);
    device.LineTo(600, 200);  // across: only the inside part
    auto lines = Ops(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The clipped ends may come back exchanged.
    auto ends = lines[0]->points;
    if (ends[0].x > ends[1].x) std::swap(ends[0], ends[1]);
    EXPECT_EQ(ends, (std::vector<gfx::TPoint>{{100, 200}, {500, 200}}));
    // The pen stands at the requested end, 600, and not at the clipped end, 500; a following line
    // would otherwise start at the border.
    EXPECT_EQ(device.LastX, 600);
}

// Both elements have the same three points, so the different outcome comes from the drawing method
// alone: two distinct device points still make a line but enclose no area.
TEST_F(RecordingDevice, PolygonsNeedThreePointsPolylinesTwo) {
    std::unique_ptr<TPolyLineElement> two(With(new TPolyLineElement(), {{10, 10}, {10.2, 10.2}, {50, 50}}));
    std::unique_ptr<TAreaElement> flat(With(new TAreaElement(), {{10, 10}, {10.2, 10.2}, {50, 50}}));
    // 10.2 lands on the same pixel as 10, so two distinct device points remain.
    device.DrawPolygon(flat.get());
    EXPECT_TRUE(Ops(Kind::Polygons).empty());
    device.DrawPolyline(two.get());
    ASSERT_EQ(Ops(Kind::Polyline).size(), 1u);
    // The two points that fell on one pixel were merged, leaving (10, 390) and (50, 350).
    EXPECT_EQ(Ops(Kind::Polyline)[0]->points.size(), 2u);
}

// The points beyond the border are kept at their true places, x -100 and y 500, and are not moved
// onto it. Clipping the line as one would a polygon would add edges running along the border that
// the road does not have.
TEST_F(RecordingDevice, APolylineAcrossTheBorderGainsNoEdges) {
    // Model y -100 is device y 500, below the page; the last segment lies wholly outside.
    std::unique_ptr<TPolyLineElement> road(With(new TPolyLineElement(), {{-100, 200}, {300, 200}, {300, -100}, {700, -100}}));
    device.DrawPolyline(road.get());
    auto lines = Ops(Kind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    // Three of the four points remain: the segment from (300, 500) to (700, 500) is below the page
    // over its whole length, so its far end is dropped.
    EXPECT_EQ(lines[0]->points, (std::vector<gfx::TPoint>{{-100, 200}, {300, 200}, {300, 500}}));
}

// The first triangle fits the page and must come through with its own three points. The second
// reaches x 700 and is cut at the page's right edge, 600.
TEST_F(RecordingDevice, PolygonsInsideAreNotClippedOthersAre) {
    std::unique_ptr<TAreaElement> inside(With(new TAreaElement(), {{100, 100}, {100, 300}, {300, 300}}));
    std::unique_ptr<TAreaElement> across(With(new TAreaElement(), {{500, 100}, {500, 300}, {700, 300}}));
    device.DrawPolygon(inside.get());
    device.DrawPolygon(across.get());
    auto polys = Ops(Kind::Polygons);
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0]->polygons[0].size(), 3u);
    for (const gfx::TPoint& p : polys[1]->polygons[0]) EXPECT_LE(p.x, 600);
    // The cut replaces the corner at x 700 by two points on the edge, (600, 100) and (600, 200),
    // so the triangle becomes a four-sided figure.
    EXPECT_GT(polys[1]->polygons[0].size(), 3u);
}

// The outline and its holes have to reach the canvas in a single operation, since separate
// polygons would paint the holes over instead of leaving them open.
TEST_F(RecordingDevice, AreaWithTwoHolesIsOnePolyPolygon) {
    std::unique_ptr<TAreaElement> area(With(new TAreaElement(), {{100, 100}, {100, 300}, {400, 300}, {400, 100}}));
    area->AddHole(With(new TAreaElement(), {{150, 150}, {150, 200}, {200, 200}, {200, 150}}));
    area->AddHole(With(new TAreaElement(), {{250, 150}, {250, 200}, {300, 200}, {300, 150}}));
    device.DrawArea(area.get());
    auto polys = Ops(Kind::Polygons);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0]->polygons.size(), 3u);
    const TAreaBuffers b = device.GetAreaBuffers(area.get());
    EXPECT_EQ(b.RingCount, 3);
    EXPECT_EQ(b.Sizes, (std::vector<std::int32_t>{4, 4, 4}));
    // Three rings of four points make 12 points at 8 bytes each, 96 bytes.
    EXPECT_EQ(b.TotalBytes, 12 * 8u);
}

TEST_F(RecordingDevice, RotationAndFontAngle) {
    // A quarter turn in radians. About the origin it takes (0, 1) to (1, 0), which fixes the
    // direction of positive angles.
    proj->SetAngle(1.5707963267948966);
    proj->RotateCenter_X = 0, proj->RotateCenter_Y = 0;
    double x = 0, y = 1;
    device.RotatePoint(x, y);
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    device.SetFontAngle(45.06);
    // The canvas font takes tenths of a degree: 45.06 gives 450.6, rounded to 451, where cutting
    // off would give 450. The device itself keeps the exact angle.
    EXPECT_EQ(canvas.Font.Orientation, 451);
    EXPECT_DOUBLE_EQ(device.FontAngle, 45.06);
}

// Clear is called twice on one page, first without and then with ClipToPrintRect, so the two
// recorded fills can be compared in order.
TEST_F(RecordingDevice, ClearFillsThePrintRectOrTheClipRect) {
    device.GetPage()->SetColor(gfx::RGB(1, 2, 3));
    device.Clear();
    device.GetPage()->ClipToPrintRect = true;
    device.GetPage()->SetPrintRect({10, 20, 30, 40});
    device.Clear();
    auto fills = Ops(Kind::Fill);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0]->rect, (gfx::TRect{0, 0, 600, 400}));
    EXPECT_EQ(fills[1]->rect, (gfx::TRect{10, 20, 30, 40}));
    EXPECT_EQ(fills[1]->color, gfx::RGB(1, 2, 3));
}

TEST_F(RecordingDevice, GeometryPastTheLimitIsSkippedWithAWarning) {
    // Puts n points on a circle of radius 150 around the page centre. The points go in through
    // SetNextElement, not AddWithBounds, and ResetBounds follows once the ring is complete.
    auto ring = [](int n) {
        auto* a = new TAreaElement();
        for (int i = 0; i < n; ++i) {
            const double t = 6.283185307179586 * i / n;
            a->SetNextElement(new T2DCoordinate(300 + 150 * std::cos(t), 200 + 150 * std::sin(t)));
        }
        a->SetName("velka");
        a->ResetBounds();
        return a;
    };
    TWarningCapture warnings;
    // A circle this size touches only about a thousand pixels, so the limit must apply to the
    // element's own point count and not to what is left after merging points that share a pixel.
    std::unique_ptr<TAreaElement> big(ring(320000));
    device.DrawPolygon(big.get());
    EXPECT_TRUE(Ops(Kind::Polygons).empty());
    ASSERT_EQ(warnings.Texts().size(), 1u);
    // The warning has to carry the element's name and its point count, so that the user can find
    // the geometry that was left out.
    EXPECT_NE(warnings.Texts()[0].find("velka"), std::string::npos);
    EXPECT_NE(warnings.Texts()[0].find("320000"), std::string::npos);
    // Between 312000 and 320000 points lies the limit: this ring is drawn and adds no second
    // warning.
    std::unique_ptr<TAreaElement> fits(ring(312000));
    device.DrawPolygon(fits.get());
    EXPECT_EQ(Ops(Kind::Polygons).size(), 1u);
    EXPECT_EQ(warnings.Texts().size(), 1u);
}

// A small map on a 600 × 400 bitmap, saved for a look.
TEST(BitmapDevice, DrawsAMapPicture) {
    gfx::EnsureGuiApplication();
    quira_messages::Install();
    TBitmapDevice device;
    // The bitmap passed to SetBitmap below is created with new and not freed by the test; this
    // flag leaves it to the device.
    device.OwnsBitmap = true;
    device.GetProjection()->SetScale(96 * 1000 / 25.4);
    device.GetProjection()->SetCenter(300, 200);
    device.SetBitmap(new gfx::TBitmap(600, 400, 96));
    // Set before output begins, because the hole of the field is later expected to show this
    // white.
    device.GetPage()->SetColor(gfx::clWhite);
    device.BeginOutput();

    std::unique_ptr<TAreaElement> field(With(new TAreaElement(), {{50, 50}, {50, 350}, {280, 350}, {280, 50}}));
    field->AddHole(With(new TAreaElement(), {{120, 150}, {120, 250}, {200, 250}, {200, 150}}));
    std::unique_ptr<TAreaElement> wood(With(new TAreaElement(), {{330, 80}, {420, 330}, {560, 200}}));
    std::unique_ptr<TPolyLineElement> road(With(new TPolyLineElement(), {{20, 380}, {300, 20}, {590, 380}}));
    gfx::TCanvas& c = device.GetBitmap()->Canvas();
    // With a clear pen the areas get no outline, so the colour checks inside them depend on the
    // brush alone.
    c.Pen = {gfx::clBlack, 1, gfx::TPenStyle::Clear};
    c.Brush = {gfx::RGB(60, 170, 60), gfx::TBrushStyle::Solid};
    device.DrawArea(field.get());
    c.Brush.Color = gfx::RGB(20, 110, 40);
    device.DrawArea(wood.get());
    c.Pen = {gfx::RGB(200, 30, 30), 3, gfx::TPenStyle::Solid};
    device.DrawPolyline(road.get());
    c.Pen = {gfx::clBlue, 1, gfx::TPenStyle::Solid};
    c.Brush = {gfx::clBlue, gfx::TBrushStyle::Solid};
    // Rectangle takes model coordinates with y growing upward, hence y + 3 for the top and y - 3
    // for the bottom. Each square is centred on its point.
    for (auto [x, y] : TPoints{{80, 300}, {500, 300}, {450, 120}}) device.Rectangle(x - 3, y + 3, x + 3, y - 3);
    c.Font.Name = "Arial";
    c.Font.SetSize(14);
    c.Font.Color = gfx::clBlack;
    device.SetFontAngle(30);
    device.TextOut("Les 12a", 380, 250);

    const auto dir = std::filesystem::path(QUIRA_TEST_OUTPUT_DIR) / "devices";
    std::filesystem::create_directories(dir);
    // An EXPECT, so the pixel checks below still run when saving fails; they read the bitmap in
    // memory and not the file.
    EXPECT_TRUE(device.GetBitmap()->SaveToFile((dir / "map.png").string()));
    auto pixel = [&](int x, int y) { return device.GetBitmap()->Canvas().Pixel(x, y); };
    EXPECT_EQ(pixel(80, 200), gfx::RGB(60, 170, 60));   // in the field
    EXPECT_EQ(pixel(195, 160), gfx::clWhite);            // in its hole
    // Just beside the road, whose second leg crosses this height at x 445; with a pen 3 wide it
    // does not reach x 440.
    EXPECT_EQ(pixel(440, 200), gfx::RGB(20, 110, 40));  // in the wood
    EXPECT_EQ(pixel(300, 380), gfx::RGB(200, 30, 30));  // on the road's apex (model y 20)
    // Model (80, 300) is device (80, 100).
    EXPECT_EQ(pixel(80, 100), gfx::clBlue);              // a point
}

}  // namespace

// Tile devices -----------------------------------------------------------------------------------

namespace {

// Memory figures and the bitmap limit for one test, and a world whose register can hold RASTER.
struct TileTest : ::testing::Test {
    std::unique_ptr<TWorld> world;
    // The figures are fixed so that the number of tiles does not depend on the memory of the
    // machine running the test. The queue is cleared so that messages left by an earlier test are
    // not counted.
    void SetUp() override {
        gfx::EnsureGuiApplication();
        quira_messages::Install();
        quira_messages::Clear();
        RegisterRunTimeClasses();
        world = std::make_unique<TWorld>();
        SetWorld(world.get());
        tile_memory::Figures = TTileMemory{4000000000ull, 4000000000ull};
        tile_memory::BitmapLimit = 0;
    }
    // Runs before the members are destroyed, so the current world is already unset when the
    // unique_ptr frees the world.
    void TearDown() override {
        tile_memory::Figures.reset();
        tile_memory::BitmapLimit = 0;
        quira_messages::Clear();
        SetWorld(nullptr);
    }
    // Adds a list named RASTER to the world's system register. The register keeps it until it is
    // emptied, so a test that runs several budgets must empty it in between.
    void SetRasterBudget(const std::string& bytes) {
        auto* raster = new TStringListElement();
        raster->SetName("RASTER");
        raster->AddNameValue("MEMORY_TILE", bytes);
        world->GetSystemRegister()->SetNextElement(raster);
    }
};

}  // namespace

// The target of 1000 × 10000 pixels needs 30,000,000 bytes at 3 bytes a pixel, and the stripes are
// halved until one fits. With a budget of 8,000,000: 30, 15, then 7.5 million bytes, so 4 stripes
// of 2500 rows. With the floor of 2,000,000: 16 stripes of 625 rows, 1,875,000 bytes each, as 8
// stripes would still need 3,750,000.
TEST_F(TileTest, StripesFollowTheBudgetAndFailedAllocations) {
    struct Case {
        const char* what;
        std::string raster;        // MEMORY_TILE, '' for none
        std::uint64_t limit;       // bytes a bitmap may have, 0 for no limit
        TTileMemory memory;
        int tiles, stripeRows;
        bool critical;
    };
    const std::uint64_t plenty = 4000000000ull;
    const Case cases[] = {
        {"default budget", "", 0, {plenty, plenty}, 2, 5000, false},
        {"RASTER budget", "8000000", 0, {plenty, plenty}, 4, 2500, false},
        {"failed allocation halves again", "", 10000000, {plenty, plenty}, 4, 2500, false},
        {"capped by free memory, then the 2,000,000 floor", "", 0, {1500000, 3000000}, 16, 625, false},
        {"critically short memory: no limit", "", 0, {1500000, 2000000}, 1, 10000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the RASTER list of the previous case, whose budget would otherwise still apply.
        world->GetSystemRegister()->FreeAll();
        if (!c.raster.empty()) SetRasterBudget(c.raster);
        tile_memory::BitmapLimit = c.limit;
        tile_memory::Figures = c.memory;
        gfx::TRecordingCanvas canvas{96, {0, 0, 1000, 10000}};
        TCanvasDevice target;
        target.SetCanvas(&canvas);
        TTileDevice tiles;
        TWarningCapture warnings;
        tiles.BeginTiles(&target);
        EXPECT_EQ(tiles.TileCount, c.tiles);
        // ASSERT and not EXPECT, because the next lines read through the pointer.
        ASSERT_NE(tiles.GetBitmap(), nullptr);
        EXPECT_EQ(tiles.GetBitmap()->Height(), c.stripeRows);
        EXPECT_EQ(tiles.GetPage()->GetHeight(), c.stripeRows);
        // Takes the messages off the queue, so the next case counts its own and not this one's.
        const auto posted = DrainPosted();
        bool counted = false;
        for (const TPosted& p : posted) counted |= p.code == 47 && p.text == "TILE... Počet dlaždic " + std::to_string(c.tiles);
        EXPECT_TRUE(counted);
        EXPECT_EQ(warnings.Contains("TILE... Zoufale kritický stav paměti ... uvolněte místo na swapovacím disku!"), c.critical);
        // The stripes cover the target once.
        int tops = 0;
        // Nothing is drawn here; the loop checks that each stripe starts where the one before
        // ended, and that the bitmap is gone once the run has finished.
        while (!tiles.Finished) {
            EXPECT_EQ(tiles.TileTop, tops * c.stripeRows);
            tiles.NextTile();
            ++tops;
        }
        EXPECT_EQ(tops, c.tiles);
        EXPECT_EQ(tiles.GetBitmap(), nullptr);
    }
}

// The frame covers model x 100..300 and y 50..250, which is device x 100..300 and y 150..350. At 3
// bytes a pixel the whole region needs 120,000 bytes and half of it 60,000, both above the limit
// of 40,000; a quarter needs 30,000, so there are four tiles.
TEST_F(TileTest, TransparentGridRunsColumnsBeforeRowsOverARegion) {
    gfx::TRecordingCanvas canvas{96, {0, 0, 600, 400}};
    TCanvasDevice target;
    target.GetProjection()->SetScale(96 * 1000 / 25.4);
    target.GetProjection()->SetCenter(300, 200);
    target.SetCanvas(&canvas);
    std::unique_ptr<TRectEntity> frame(With(new TRectEntity(), {{100, 50}, {300, 250}}));
    TTransparentTileDevice tiles;
    tiles.SetRegion(frame.get());
    // 200 × 200 pixels do not fit; 100 × 100 do.
    tile_memory::BitmapLimit = 40000;
    tiles.BeginTiles(&target);
    ASSERT_EQ(tiles.TileCount, 4);
    EXPECT_EQ(tiles.RegionLeft, 100);
    EXPECT_EQ(tiles.RegionTop, 150);
    std::vector<std::pair<int, int>> corners;
    while (!tiles.Finished) {
        corners.emplace_back(tiles.TileLeft, tiles.TileTop);
        // The tile's own top-left pixel shows the target's.
        EXPECT_EQ(tiles.GetProjection()->DeviceX(target.GetProjection()->ModelX(tiles.TileLeft)), 0);
        EXPECT_EQ(tiles.GetProjection()->DeviceY(target.GetProjection()->ModelY(tiles.TileTop)), 0);
        // Finishing a tile puts it on the target with one Draw operation, which the count of four
        // at the end relies on.
        tiles.EndOutput();
        tiles.NextTile();
    }
    // The row changes faster than the column: both tiles at x 100 come first, then both at x 200.
    EXPECT_EQ(corners, (std::vector<std::pair<int, int>>{{100, 150}, {100, 250}, {200, 150}, {200, 250}}));
    int draws = 0;
    for (const auto& op : canvas.ops) draws += op.kind == Kind::Draw;
    EXPECT_EQ(draws, 4);
}

TEST_F(TileTest, LayersBlendTheMaskIntoTheImage) {
    gfx::TRecordingCanvas canvas{96, {0, 0, 40, 20}};
    TCanvasDevice target;
    target.SetCanvas(&canvas);
    TTransparentTileDevice tiles;
    tiles.BeginTiles(&target);
    ASSERT_EQ(tiles.TileCount, 1);
    gfx::TBitmap* image = tiles.GetBitmap();
    ASSERT_NE(image, nullptr);
    gfx::TCanvas* drawn = tiles.GetCanvas();
    drawn->Brush = {gfx::RGB(200, 200, 200), gfx::TBrushStyle::Solid};
    drawn->FillRect({0, 0, 40, 20});
    // At either end of the range no layer is opened: GetCanvas still returns the image's canvas
    // and drawing goes straight to it.
    for (int none : {0, 100}) {
        tiles.BeginLayer(none);
        EXPECT_FALSE(tiles.LayerPending);
        EXPECT_EQ(tiles.GetCanvas(), drawn);
    }
    tiles.BeginLayer(25);
    ASSERT_TRUE(tiles.LayerPending);
    EXPECT_EQ(tiles.GetCanvas(), &tiles.GetMask()->Canvas());
    // While a layer is open GetCanvas returns the mask's canvas, a different object, so the brush
    // chosen for the image does not carry over and is set again.
    tiles.GetCanvas()->Brush = {gfx::RGB(100, 100, 100), gfx::TBrushStyle::Solid};
    tiles.GetCanvas()->FillRect({0, 0, 10, 20});
    tiles.EndLayer();
    EXPECT_FALSE(tiles.LayerPending);
    EXPECT_EQ(tiles.GetCanvas(), drawn);
    EXPECT_EQ(tiles.Transparency, 0);
    // 100 · 75 / 100 + 200 · 25 / 100 = 125 where the layer drew; the untouched bytes stay.
    EXPECT_EQ(image->ScanLine(5)[0], 125);
    // The last byte of pixel 9, the last column the layer covered; the next check takes the first
    // byte of pixel 10, so the border is tested to the byte.
    EXPECT_EQ(image->ScanLine(5)[3 * 9 + 2], 125);
    EXPECT_EQ(image->ScanLine(5)[3 * 10], 200);
    // The last byte of the last row, which shows that the blending left the far corner alone.
    EXPECT_EQ(image->ScanLine(19)[3 * 39 + 2], 200);
}

TEST(Device, TextOperationsAreForTextDevicesOnly) {
    TCanvasDevice device;
    EXPECT_THROW(device.Write("x"), rtl::Exception);
    EXPECT_THROW(device.WriteLn("x"), rtl::Exception);
    EXPECT_THROW(device.ReservedOutputStep(), rtl::Exception);
}

// Odd tile sizes and a short last stripe: the tiles land exactly where the target draws.
TEST_F(TileTest, OddTilesJoinWithoutSeams) {
    // Takes the common base class, so the same code draws on the plain bitmap device and on the
    // tiles. Both shapes reach past the page (x -30 and 610, y 420), so clipping at the outer
    // border is covered too.
    auto draw = [](TCanvasDevice& d) {
        std::unique_ptr<TAreaElement> wedge(With(new TAreaElement(), {{-30, 10}, {250, 395}, {590, 60}}));
        std::unique_ptr<TPolyLineElement> line(With(new TPolyLineElement(), {{5, 5}, {300, 420}, {610, 7}}));
        d.SetPen({gfx::clBlack, 1, gfx::TPenStyle::Clear});
        d.SetBrush({gfx::RGB(10, 120, 200), gfx::TBrushStyle::Solid});
        d.DrawArea(wedge.get());
        d.SetPen({gfx::RGB(200, 30, 30), 3, gfx::TPenStyle::Solid});
        d.DrawPolyline(line.get());
    };
    auto target = [](TBitmapDevice& d) {
        d.GetProjection()->SetScale(96 * 1000 / 25.4);
        d.GetProjection()->SetCenter(300, 200);
        d.OwnsBitmap = true;
        d.SetBitmap(new gfx::TBitmap(601, 403, 96));
        d.GetPage()->SetColor(gfx::clWhite);
        d.BeginOutput();
    };
    auto bytes = [](gfx::TBitmap& b) {
        std::vector<std::uint8_t> out;
        // Copies Width() * 3 bytes of each row and so leaves out any padding at the row's end,
        // whose content has no meaning for the picture.
        for (int y = 0; y < b.Height(); ++y) out.insert(out.end(), b.ScanLine(y), b.ScanLine(y) + b.Width() * 3);
        return out;
    };
    TBitmapDevice direct;
    target(direct);
    draw(direct);
    // The picture drawn in one piece is the reference for both kinds of tiling.
    const auto expected = bytes(*direct.GetBitmap());

    // Stripes of 101 rows, the last of the four 100; a grid of 301 × 202 cells, the last
    // column 300 pixels wide and the last row 201 high.
    const std::uint64_t limits[] = {190000, 190000};
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "stripes" : "grid");
        TBitmapDevice out;
        target(out);
        std::unique_ptr<TTileDevice> tiles(kind == 0 ? new TTileDevice() : new TTransparentTileDevice());
        // A row of 601 pixels takes 1803 bytes, so 101 rows come to 182,103 and fit, while 202
        // rows do not. A grid cell of 301 × 202 pixels takes 182,406 bytes and fits as well.
        tile_memory::BitmapLimit = limits[kind];
        tiles->BeginTiles(&out);
        EXPECT_EQ(tiles->TileCount, 4);
        while (!tiles->Finished) {
            // The whole picture is drawn again for each tile, and the tile keeps its own part.
            // EndOutput must come before NextTile, which moves on to another place.
            tiles->BeginOutput();
            draw(*tiles);
            tiles->EndOutput();
            tiles->NextTile();
        }
        EXPECT_TRUE(bytes(*out.GetBitmap()) == expected);
    }
}
