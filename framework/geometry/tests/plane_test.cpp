/*
 * Checks the plane geometry routines on doubles, then the device routines on 32-bit pixels, and
 * last the class that clips a ring to a rectangle. Tables of cases carry the expected values, and
 * many of the cases sit on a limit: equal distances, points on edges, parallel lines, halves in
 * rounding. In the device part y grows downward, so Bottom is the larger value. The ring clipper
 * is driven through ClipRing, which keeps its order of calls: construct with a buffer, Clip, then
 * GetResult.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/geometry/geometry_elements.h"
#include "framework/geometry/plane.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(PlaneRoutines, VectorAngleLiesInZeroToTwoPi) {
    // The result lies above 0 and goes up to 2 pi inclusive: the direction (1, 0) gives 2 pi, and
    // so does the zero vector.
    struct Case {
        double dx, dy, angle;
    } cases[] = {
        {1, 0, 6.283185307179586}, {0, 0, 6.283185307179586}, {0, 1, kPi / 2},
        {-1, 0, kPi},              {0, -1, 4.71238898038469}, {1, 1, kPi / 4},
    };
    for (const Case& c : cases) EXPECT_NEAR(VectorAngle(c.dx, c.dy), c.angle, 1e-12) << c.dx << "," << c.dy;
}

TEST(PlaneRoutines, PointTowardsStopsAtMaxDistOrReturnsTheTarget) {
    // A grid of 0 means no snapping. The coincident points have distance 0, and the routine must
    // not divide by it.
    struct Case {
        double x1, y1, x2, y2, maxDist, grid, x, y;
    } cases[] = {
        {0, 0, 10, 0, 4, 0, 4, 0},         // short of the target
        {0, 0, 10, 0, 10, 0, 10, 0},       // MaxDist equal to the distance
        {0, 0, 3.4, 2.6, 100, 1, 3, 3},    // the target, snapped
        {0, 0, 2.5, 3.5, 100, 1, 2, 4},    // snapping rounds halves to even
        {5, 5, 5, 5, 0, 0, 5, 5},          // coincident points
    };
    for (const Case& c : cases) {
        // No case expects -1, so an output that was left unset would fail.
        double x = -1, y = -1;
        PointTowards(c.x1, c.y1, c.x2, c.y2, c.maxDist, c.grid, x, y);
        EXPECT_DOUBLE_EQ(x, c.x);
        EXPECT_DOUBLE_EQ(y, c.y);
    }
}

TEST(PlaneRoutines, PointsNearIsInclusiveAtTolerance) {
    // The distance is exactly 5 (3, 4, 5), which still counts as near.
    EXPECT_TRUE(PointsNear(0, 0, 3, 4, 5));
    EXPECT_FALSE(PointsNear(0, 0, 3, 4, 4.999));
    EXPECT_FALSE(PointsNear(0, 0, 6, 0, 5));
}

TEST(PlaneRoutines, IntersectLinesReportsParallels) {
    double x = 7, y = 8;
    bool parallel = false;
    // A line is given by slope and intercept. Equal slopes leave x and y as they were, so a caller
    // has to look at the flag first.
    IntersectLines(2, 1, 2, 5, x, y, parallel);
    EXPECT_TRUE(parallel);
    EXPECT_EQ(x, 7);  // untouched
    // A slope this steep is reported as parallel too, but here x and y are overwritten with 0.
    IntersectLines(2e17, 0, -1, 0, x, y, parallel);
    EXPECT_TRUE(parallel);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Lines that meet beyond 1e20 count as parallel.
    x = 3;
    // The slopes differ by about 1.1e-16, so the lines meet near x = 1e5 / 1.1e-16, about 9e20,
    // which is past the limit.
    IntersectLines(1, 0, 1 - 1e-16, 1e5, x, y, parallel);
    EXPECT_TRUE(parallel);
    // y = x and y = 2 - x meet at (1, 1).
    IntersectLines(1, 0, -1, 2, x, y, parallel);
    EXPECT_FALSE(parallel);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 1);
}

TEST(PlaneRoutines, IntersectSegmentsTellsWhichSegmentsHoldTheCrossing) {
    double x, y;
    bool parallel, onFirst, onSecond;
    // The crossing is that of the whole lines, and the two flags then tell whether it lies on each
    // segment. The second case needs this: it meets at (0, 1), while the first segment begins at x
    // = 10. There the other segment is vertical and has no finite slope.
    IntersectSegments(0, 0, 4, 4, 0, 4, 4, 0, x, y, parallel, onFirst, onSecond);
    EXPECT_FALSE(parallel);
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 2);
    EXPECT_TRUE(onFirst && onSecond);
    // A horizontal first segment; the crossing lies beyond its end.
    IntersectSegments(10, 1, 12, 1, 0, 0, 0, 5, x, y, parallel, onFirst, onSecond);
    EXPECT_FALSE(parallel);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 1);
    EXPECT_FALSE(onFirst);
    EXPECT_TRUE(onSecond);
    IntersectSegments(0, 0, 1, 0, 0, 1, 1, 1, x, y, parallel, onFirst, onSecond);
    EXPECT_TRUE(parallel);
}

TEST(PlaneRoutines, SegmentDistancesAndFeet) {
    bool on;
    double fx, fy, d;
    // The point comes first, then the segment. The foot of (5, 3) is (5, 0), 3 away.
    DistanceToSegment(5, 3, 0, 0, 10, 0, on, fx, fy, d);
    EXPECT_TRUE(on);
    EXPECT_DOUBLE_EQ(fx, 5);
    EXPECT_DOUBLE_EQ(d, 3);
    // The foot would be at x = 12, past the end at 10, so the flag is false.
    DistanceToSegment(12, 3, 0, 0, 10, 0, on, fx, fy, d);
    EXPECT_FALSE(on);
    // Here the point comes last: (4, 0) dropped onto the line through (0, 0) and (4, 4).
    PerpendicularFoot(0, 0, 4, 4, 4, 0, fx, fy);
    EXPECT_DOUBLE_EQ(fx, 2);
    EXPECT_DOUBLE_EQ(fy, 2);
    // The box has no height and its edges have a small tolerance: 0.00005 outside still counts,
    // 0.001 does not.
    EXPECT_TRUE(PointInBox(10.00005, 0, 0, 0, 10, 0));
    EXPECT_FALSE(PointInBox(10.001, 0, 0, 0, 10, 0));
    EXPECT_TRUE(PointOnSegment(2, 1, 0, 0, 4, 2));
    EXPECT_FALSE(PointOnSegment(2, 1.1, 0, 0, 4, 2));
}

// An area whose vertices are the given points.
std::unique_ptr<TAreaElement> Area(std::vector<std::pair<double, double>> pts) {
    auto a = std::make_unique<TAreaElement>();
    for (auto [x, y] : pts) a->AddWithBounds(new T2DCoordinate(x, y));
    return a;
}

TEST(PlaneRoutines, PointInArea) {
    // Points on an edge or a vertex count as outside. Where a vertex lies level with the probe, it
    // must count as one crossing if its neighbours lie on opposite sides, as in the diamond, and
    // as none or a pair if they lie on the same side, as at the notch's floor. Counting it wrongly
    // would turn inside into outside.
    auto square = Area({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // A square with a notch cut from its top edge down to y = 2.
    auto notched = Area({{0, 0}, {6, 0}, {6, 6}, {4, 6}, {3, 2}, {2, 6}, {0, 6}});
    // A diamond whose left and right vertices lie level with the probe.
    auto diamond = Area({{2, 0}, {4, 2}, {2, 4}, {0, 2}});
    // A ring whose first vertex lies on the probe's level, right of it.
    auto startOnLevel = Area({{4, 2}, {4, 4}, {0, 4}, {0, 0}, {4, 0}});
    // A vertex touching the probe's level from below: no crossing there.
    auto touching = Area({{0, 0}, {6, 0}, {6, 1}, {5, 2}, {4, 1}, {0, 1}});
    // Fewer than three vertices enclose nothing, so neither this nor the single vertex below
    // contains a point.
    auto line = Area({{0, 0}, {4, 4}});
    struct Case {
        const char* what;
        TAreaElement* area;
        double x, y;
        bool inside;
    } cases[] = {
        {"inside the square", square.get(), 1, 1, true},
        {"outside the square", square.get(), 5, 1, false},
        {"on an edge", square.get(), 4, 2, false},
        {"on a vertex", square.get(), 0, 0, false},
        {"inside beside the notch", notched.get(), 1, 5, true},
        {"in the notch", notched.get(), 3, 5, false},
        {"level with the notch's floor", notched.get(), 1, 2, true},
        {"level with two side vertices", diamond.get(), 1, 2, true},
        {"left of a level vertex", diamond.get(), -1, 2, false},
        {"first vertex on the level", startOnLevel.get(), 1, 2, true},
        {"first vertex on the level, outside", startOnLevel.get(), -1, 2, false},
        {"touching vertex above the probe", touching.get(), 1, 2, false},
        {"two vertices", line.get(), 1, 1, false},
    };
    for (const Case& c : cases) {
        T2DCoordinate p(c.x, c.y);
        EXPECT_EQ(PointInArea(c.area, &p), c.inside) << c.what;
    }
    auto one = Area({{0, 0}});
    T2DCoordinate p(0, 0);
    EXPECT_FALSE(PointInArea(one.get(), &p));
}

const TDeviceRect kRect{0, 0, 100, 50};

TEST(DeviceRoutines, OutCodeAndTrivialTest) {
    // The codes combine: x = -1 is left of 0 and y = 60 is below 50. The edges themselves belong
    // to the rectangle, so (100, 50) gives 0.
    EXPECT_EQ(OutCode(kRect, -1, 60), ocLeft | ocBelow);
    EXPECT_EQ(OutCode(kRect, 101, -1), ocRight | ocAbove);
    EXPECT_EQ(OutCode(kRect, 100, 50), 0);
    bool inside, needsClip;
    TrivialLineTest(kRect, 1, 1, 99, 49, inside, needsClip);
    EXPECT_TRUE(inside);
    EXPECT_FALSE(needsClip);
    // Both ends lie left of the rectangle, so the line is rejected without any clipping. Both
    // flags false means invisible.
    TrivialLineTest(kRect, -5, 1, -1, 49, inside, needsClip);
    EXPECT_FALSE(inside || needsClip);
    // One end is outside and the other inside, which leaves the decision to the clipping.
    TrivialLineTest(kRect, -5, 1, 10, 49, inside, needsClip);
    EXPECT_TRUE(needsClip);
}

TEST(DeviceRoutines, ClipLine) {
    // In the two cases where both ends are cut, the clipped ends come back in reverse order. A
    // caller must not rely on the direction of the result.
    struct Case {
        const char* what;
        std::int32_t x1, y1, x2, y2;
        bool visible;
        std::int32_t cx1, cy1, cx2, cy2;
    } cases[] = {
        {"inside", 10, 10, 90, 40, true, 10, 10, 90, 40},
        {"beyond Right", 110, 10, 150, 40, false, 0, 0, 0, 0},
        {"vertical across Top and Bottom", 30, -20, 30, 80, true, 30, 50, 30, 0},
        {"across Left", -50, 20, 50, 20, true, 0, 20, 50, 20},
        {"diagonal across two corners", -10, -10, 110, 110, true, 50, 50, 0, 0},
    };
    for (const Case& c : cases) {
        std::int32_t a, b, d, e;
        bool visible;
        ClipLine(kRect, c.x1, c.y1, c.x2, c.y2, a, b, d, e, visible);
        EXPECT_EQ(visible, c.visible) << c.what;
        // The output points are compared for visible lines alone, since an invisible one promises
        // nothing about them.
        if (c.visible) EXPECT_EQ((std::vector<int>{a, b, d, e}), (std::vector<int>{c.cx1, c.cy1, c.cx2, c.cy2})) << c.what;
    }
}

TEST(DeviceRoutines, ClampRound) {
    EXPECT_EQ(ClampRound(1e15), 2147483647);
    EXPECT_EQ(ClampRound(-1e15), -2147483647 - 1);
    // NaN compares false with any limit, so clamping alone would not catch it; it gives 0.
    EXPECT_EQ(ClampRound(std::nan("")), 0);
    // Halves go to the even neighbour: 2.5 to 2 and -3.5 to -4.
    EXPECT_EQ(ClampRound(2.5), 2);
    EXPECT_EQ(ClampRound(-3.5), -4);
    EXPECT_EQ(ClampRound(2147483647.5), 2147483647);
}

// Clips a ring and returns the points of the result (empty when none).
std::vector<TDevicePoint> ClipRing(const TDeviceRect& r, std::vector<TDevicePoint> ring, bool* failed = nullptr) {
    // The clipper takes over the buffer. The size is passed in bytes and the count in points.
    TOrezavacPloch::TBuffer buf(new TDevicePoint[ring.size()]);
    std::copy(ring.begin(), ring.end(), buf.get());
    TOrezavacPloch clipper(r, std::move(buf), ring.size() * sizeof(TDevicePoint), static_cast<int>(ring.size()));
    clipper.Clip();
    TOrezavacPloch::TBuffer out;
    // Starts at 99 like count, so the zeros expected without a result must have been written by
    // GetResult.
    std::size_t size = 99;
    int count = 99;
    clipper.GetResult(out, size, count);
    if (failed) *failed = clipper.Failed();
    if (!out) {
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(count, 0);
        return {};
    }
    // The buffer may be larger than the points in it, so count alone tells how many are valid.
    EXPECT_GE(size, count * sizeof(TDevicePoint));
    return std::vector<TDevicePoint>(out.get(), out.get() + count);
}

TEST(AreaClipper, RingInsideComesBackUnchanged) {
    const std::vector<TDevicePoint> ring{{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    EXPECT_EQ(ClipRing(kRect, ring), ring);
}

TEST(AreaClipper, BottomCrossingsLieOneBelowTheEdge) {
    const auto out = ClipRing(kRect, {{10, 40}, {20, 40}, {20, 60}, {10, 60}});
    // The cut at Bottom = 50 gives y = 51. A clipped ring repeats its first point at the end, so
    // five points come back, whereas the ring that lies inside keeps its four.
    const std::vector<TDevicePoint> expected{{10, 51}, {10, 40}, {20, 40}, {20, 51}, {10, 51}};
    EXPECT_EQ(out, expected);
}

TEST(AreaClipper, RightCrossingsLieOnTheEdge) {
    const auto out = ClipRing(kRect, {{90, 10}, {110, 10}, {110, 20}, {90, 20}});
    // At the right edge the cut stays on 100 itself, without the extra pixel of the bottom edge.
    const std::vector<TDevicePoint> expected{{90, 10}, {100, 10}, {100, 20}, {90, 20}, {90, 10}};
    EXPECT_EQ(out, expected);
}

TEST(AreaClipper, FailuresGiveNoResult) {
    bool failed = false;
    // The ring lies wholly right of the rectangle. With no point left, the clipper reports failure
    // instead of an empty success.
    EXPECT_TRUE(ClipRing(kRect, {{200, 10}, {210, 10}, {210, 20}}, &failed).empty());
    EXPECT_TRUE(failed);
    // A null buffer with no points goes the same way: Clip may be called and the result is empty.
    TOrezavacPloch none(kRect, nullptr, 0, 0);
    none.Clip();
    TOrezavacPloch::TBuffer out;
    std::size_t size = 1;
    int count = 1;
    none.GetResult(out, size, count);
    EXPECT_FALSE(out);
    EXPECT_TRUE(none.Failed());
    EXPECT_EQ(count, 0);
}

TEST(AreaClipper, ExtremeCoordinatesClampWithoutOverflow) {
    const TDeviceRect r{-2000000000, -2000000000, 2000000000, 2000000000};
    // The edges are 4200000000 long, more than a 32-bit integer holds, so the differences need a
    // wider type.
    const auto out = ClipRing(r, {{-2100000000, 0}, {2100000000, 0}, {2100000000, 2100000000}, {-2100000000, 2100000000}});
    ASSERT_FALSE(out.empty());
    for (const TDevicePoint& p : out) {
        EXPECT_GE(p.X, -2000000000);
        EXPECT_LE(p.X, 2000000000);
        // The bound is one above Bottom because of the extra pixel at that edge.
        EXPECT_LE(p.Y, 2000000001);
    }
    EXPECT_EQ(out[0], (TDevicePoint{-2000000000, 0}));
}

}  // namespace
