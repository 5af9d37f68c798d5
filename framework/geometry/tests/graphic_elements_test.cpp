/*
 * Checks rectangles, entities with a reference point, and the projection between model units and
 * device pixels. A rectangle entity keeps an extent and a relative reference position from 0 to 1,
 * and the tests follow which of them gives way when the other is set. The projection tests share a
 * fixture whose page gets its rectangles and resolution before SetView ties it to the projection.
 * Model y grows upward and device y downward, so the top of the page is the largest model y.
 */
#include <gtest/gtest.h>

#include "framework/geometry/graphic_elements.h"
#include "framework/registry/class_registry.h"

namespace {

// A rect entity with the extent (MinX, MinY) - (MaxX, MaxY).
void SetExtent(TRectEntity& e, double minX, double minY, double maxX, double maxY) {
    e.GetRectangle()->SetValue({minX, minY, maxX, maxY});
}

TEST(Rectangle, NewIsInvalidOneIncludeMakesItValid) {
    TRectangle r;
    EXPECT_FALSE(r.IsValid());
    // An empty rectangle has its minimum far above its maximum, so the first Include replaces
    // both. One point makes a valid rectangle of zero size.
    EXPECT_EQ(r.GetMinX(), 1e30);
    EXPECT_EQ(r.GetMaxY(), -1e30);
    r.Include(3, 4);
    EXPECT_TRUE(r.IsValid());
    EXPECT_EQ(r.GetMinX(), r.GetMaxX());
    EXPECT_EQ(r.GetMinY(), r.GetMaxY());
    TRectangle other;
    r.IncludeRect(&other);  // an invalid rectangle adds nothing
    EXPECT_EQ(r.GetMaxX(), 3);
}

TEST(RectEntity, ReferencePointKeepsItsPlaceWhenTheRelativePositionChanges) {
    TRectEntity e;
    SetExtent(e, 0, 0, 10, 4);
    e.SetRelRefX(0);
    EXPECT_EQ(e.GetMinX(), 0);  // its value already: nothing moves
    // The reference point stays at x = 0 but is now the right edge, so the whole extent moves left
    // by its width of 10.
    e.SetRelRefX(1);
    EXPECT_EQ(e.GetMinX(), -10);
    EXPECT_EQ(e.GetMaxX(), 0);
    EXPECT_EQ(e.GetX(), 0);
    e.SetAbsRefY(1);  // the relative position changes, the extent does not move
    // y = 1 in a height of 4 gives 1 / 4 = 0.25.
    EXPECT_DOUBLE_EQ(e.GetRelRefY(), 0.25);
    EXPECT_EQ(e.GetMinY(), 0);
    // Setting X moves the extent along: from -10..0 to -5..5, with the reference still on the
    // right edge.
    e.SetX(5);
    EXPECT_EQ(e.GetMinX(), -5);
    e.SetWidth(20);  // keeps the absolute reference point
    EXPECT_DOUBLE_EQ(e.GetX(), 5);
}

TEST(RectEntity, RefPositionAndAlignmentWords) {
    TRectEntity e;
    SetExtent(e, 0, 0, 10, 10);
    // Position 9 is right and top. One column to the left lowers the number by 3, so center and
    // top gives 6 below.
    e.SetPropertyInteger("RefPosition", 9);
    EXPECT_EQ(e.GetPropertyInteger("RefPosition"), 9);
    // 0 is what the property reads when the reference fits none of the positions. Writing it
    // changes nothing.
    e.SetPropertyInteger("RefPosition", 0);
    EXPECT_EQ(e.GetPropertyInteger("RefPosition"), 9);
    EXPECT_EQ(e.GetPropertyText("HorizAllign"), "RIGHT");
    EXPECT_EQ(e.GetPropertyText("VertAllign"), "TOP");
    e.SetPropertyText("HorizAllign", "center");
    EXPECT_DOUBLE_EQ(e.GetRelRefX(), 0.5);
    // MIDDLE is accepted on input as another word for CENTER, but reading gives CENTER. Case does
    // not matter on input.
    e.SetPropertyText("HorizAllign", "MIDDLE");
    EXPECT_DOUBLE_EQ(e.GetRelRefX(), 0.5);
    EXPECT_EQ(e.GetPropertyText("HorizAllign"), "CENTER");
    EXPECT_EQ(e.GetPropertyInteger("RefPosition"), 6);
    e.SetRelRef(0.3, 0);
    EXPECT_EQ(e.GetPropertyInteger("RefPosition"), 0);
    EXPECT_EQ(e.GetPropertyText("HorizAllign"), "OTHER");
}

TEST(RectEntity, ZeroWidthReadsATinyValue) {
    TRectEntity e;
    SetExtent(e, 2, 2, 2, 5);
    // A zero width is reported as a small positive number, so dividing by it does not divide by
    // zero. The extent itself stays at 2..2.
    EXPECT_DOUBLE_EQ(e.GetWidth(), 0.00001);
    EXPECT_DOUBLE_EQ(e.GetHeight(), 3);
}

TEST(RectEntity, BoundsGrowByChildren) {
    TRectEntity e;
    auto* inner = new TRectEntity();
    SetExtent(*inner, -1, -1, 1, 1);
    e.AddWithBounds(new T2DCoordinate(5, 7));
    e.AddWithBounds(inner);
    EXPECT_EQ(e.GetMinX(), -1);
    EXPECT_EQ(e.GetMaxY(), 7);
    // Drops the extent, and ResetBounds then builds it again from the children: the point gives
    // the maximum of 5.
    e.SetUpdateNoReset(false);
    EXPECT_FALSE(e.GetIsValid());
    e.ResetBounds();
    EXPECT_EQ(e.GetMaxX(), 5);
    EXPECT_TRUE(e.IntersectsRect(5, 7, 9, 9));  // touching counts
    EXPECT_FALSE(e.IntersectsRect(5.1, 7, 9, 9));
}

// 96 pixels per inch.
constexpr double kRes = 96 * 1000 / 25.4;

// Model point (1000, 2000) falls on the middle of the page, pixel (300, 200). The projection keeps
// a pointer to the page, so page is declared first and outlives it.
struct ProjectionFixture : ::testing::Test {
    T_Page page;
    TPageProjection proj;
    void SetUp() override {
        page.SetPageRect({0, 0, 600, 400});
        page.SetPrintRect({100, 100, 200, 200});
        page.SetResolution(kRes, kRes);
        proj.SetView(1000, 2000, &page, 5000);
    }
};

TEST_F(ProjectionFixture, ScaleAndResolutionGiveUnitsPerPixel) {
    // 5000 divided by about 3779.5 pixels per metre gives 1.3229 model units per pixel.
    EXPECT_NEAR(proj.FX, 1.3229, 1e-4);
    EXPECT_NEAR(proj.FY, 1.3229, 1e-4);
    EXPECT_DOUBLE_EQ(proj.OriginX, 1000 - 300 * proj.FX);
    // Y is added where X is subtracted, because the origin is the top left corner and model y
    // falls as device y rises.
    EXPECT_DOUBLE_EQ(proj.OriginY, 2000 + 200 * proj.FY);
    EXPECT_EQ(proj.DeviceX(1000), 300);
    EXPECT_EQ(proj.DeviceY(2000), 200);
    // Results outside the 32-bit range stop at its ends instead of wrapping around.
    EXPECT_EQ(proj.DeviceX(1e15), 2147483647);
    EXPECT_EQ(proj.DeviceX(-1e15), -2147483647 - 1);
    EXPECT_EQ(proj.DevicePoint(1000 + 10 * proj.FX, 2000), (TDevicePoint{310, 200}));
    EXPECT_DOUBLE_EQ(proj.ModelX(300), 1000);
    EXPECT_DOUBLE_EQ(proj.ModelY(200), 2000);
    const TDeviceRect r = proj.DeviceRect(1000, 1990, 1010, 2000);
    EXPECT_EQ(r.Left, 300);
    // Top comes from the larger model y, 2000. 1990 lies about 7.6 pixels further down.
    EXPECT_EQ(r.Top, 200);
    EXPECT_GT(r.Bottom, r.Top);
    const TModelRect page = proj.GetPageExtent();
    EXPECT_DOUBLE_EQ(page.MinX, proj.OriginX);
    EXPECT_DOUBLE_EQ(page.MaxY, proj.OriginY);
    EXPECT_DOUBLE_EQ(proj.GetPropertyBoolean("IsOK"), true);
}

TEST_F(ProjectionFixture, VisibleExtentFollowsClipToPrintRect) {
    EXPECT_DOUBLE_EQ(proj.GetVisibleExtent().MinX, proj.GetPageExtent().MinX);
    page.ClipToPrintRect = true;
    EXPECT_DOUBLE_EQ(proj.GetVisibleExtent().MinX, proj.ModelX(100));
    // The smallest model y belongs to the Bottom of the print rectangle, which is 200.
    EXPECT_DOUBLE_EQ(proj.GetVisibleExtent().MinY, proj.ModelY(200));
}

TEST_F(ProjectionFixture, ZoomToRectFitsTheLongerSide) {
    proj.ZoomToRect(0, 0, 600, 100);
    EXPECT_DOUBLE_EQ(proj.Center_X, 300);
    EXPECT_DOUBLE_EQ(proj.Center_Y, 50);
    // The width needs 600 / 600 = 1 unit per pixel and the height 100 / 400 = 0.25. The larger one
    // wins so that both fit, and 1 unit per pixel makes the scale equal to kRes.
    EXPECT_NEAR(proj.Scale, 600 / (600 / kRes), 1e-6);
    // A page without a size offers nothing to fit to, so zooming leaves both scale and center as
    // they were.
    T_Page empty;
    proj.SetPage(&empty);
    const double scale = proj.Scale;
    proj.ZoomToRect(0, 0, 10, 10);
    EXPECT_EQ(proj.Scale, scale);
    EXPECT_EQ(proj.Center_X, 300);
}

TEST_F(ProjectionFixture, PrintRectFromModel) {
    proj.SetPrintRectFromModel(1000, 1990, 1010, 2000);
    EXPECT_EQ(page.PrintRect, proj.DeviceRect(1000, 1990, 1010, 2000));
}

TEST(Projection, DefaultsAndWithoutAPage) {
    TPageProjection proj;
    EXPECT_EQ(proj.GetPropertyText("VirtualScale"), "5000");
    EXPECT_FALSE(proj.IsOK());
    proj.SetCenter(5, 5);
    // Center and scale are enough for IsOK; a page is not needed. Without one the extent is the
    // empty one, device values are 0 and zooming does nothing.
    proj.SetScale(1000);
    EXPECT_TRUE(proj.IsOK());
    EXPECT_EQ(proj.GetPageExtent().MinX, 1e30);
    EXPECT_EQ(proj.DeviceX(5), 0);
    proj.ZoomToRect(0, 0, 10, 10);
    EXPECT_EQ(proj.Center_X, 5);
    proj.SetAngle(0.5);
    // Setting an angle takes the current center as the center of rotation.
    EXPECT_EQ(proj.RotateCenter_X, 5);
    EXPECT_EQ(proj.RotateCenter_Y, 5);
}

TEST(GraphicClasses, RegisteredInTheirOrder) {
    RegisterGraphicClasses();
    const char* names[] = {"T2DCoordinate", "T3DCoordinate", "TRectangle",       "TDrawRectangle", "TText",
                           "TRectEntity",   "TSelectedElement", "T_Page",       "TProjection",    "TPageProjection"};
    int last = -1;
    for (const char* n : names) {
        TQuiraClass* entry = ClassRegistry()->FindClassEntry(n);
        ASSERT_NE(entry, nullptr) << n;
        // The IDs must rise in the order of the list, so registering a class earlier or later
        // breaks this check.
        EXPECT_GT(entry->ID, last) << n;
        last = entry->ID;
    }
    EXPECT_EQ(ClassRegistry()->FindClass("TCoordinate"), nullptr);
}

}  // namespace
