/*
 * Tests points, lines and rings in model coordinates, and trims lines and rings to a rectangle in
 * device pixels. The free functions keep no state and build on one another: PointInArea collects
 * the ring, rejects boundary points with PointOnSegment and counts crossings with
 * IntersectSegments, which reduces each segment to a slope form before solving. On the device
 * side, OutCode classifies an end for both TrivialLineTest and ClipLine. TOrezavacPloch does keep
 * state: two buffers that change roles after each pass and a failure flag that is never cleared,
 * so construct it, call Clip once, then call GetResult.
 */
#include "framework/geometry/plane.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "framework/core/entity.h"
#include "framework/geometry/graphic_elements.h"
#include "platform/rtl/rounding.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

}  // namespace

double VectorAngle(double dx, double dy) {
    double a;
    if (dx != 0)
        a = std::atan(dy / dx);
    else if (dy == 0)
        a = 0;
    else
        a = (dy > 0 ? 1 : -1) * kPi / 2;
    // atan covers only the right half-plane, so a negative dx is turned by π. The others gain 2π
    // and lose it again if they exceed it: (0, -1) gives -π/2 + 2π = 3π/2, (1, 1) comes back to
    // π/4, and (1, 0) stays at exactly 2π.
    a = dx >= 0 ? a + kTwoPi : a + kPi;
    if (a > kTwoPi) a -= kTwoPi;
    return a;
}

double Distance(double x1, double y1, double x2, double y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

bool PointsNear(double x1, double y1, double x2, double y2, double tol) {
    // A cheap rejection per axis; the exact distance is needed only for the corners of the square
    // around the point.
    if (std::fabs(x1 - x2) > tol || std::fabs(y1 - y2) > tol) return false;
    return !(Distance(x1, y1, x2, y2) > tol);
}

void PointTowards(double x1, double y1, double x2, double y2, double maxDist, double grid, double& x, double& y) {
    const double d = Distance(x1, y1, x2, y2);
    if (d > 0 && maxDist < d) {
        x = x1 + (x2 - x1) * maxDist / d;
        y = y1 + (y2 - y1) * maxDist / d;
    } else {
        x = x2;
        y = y2;
    }
    // Snapping comes last, so the result can lie farther away than maxDist: from (0, 0) towards
    // (10, 0) with maxDist 4 and grid 5, x = 4 becomes 5.
    if (grid != 0) {
        x = rtl::RoundHalfEven(x / grid) * grid;
        y = rtl::RoundHalfEven(y / grid) * grid;
    }
}

void IntersectLines(double k1, double q1, double k2, double q2, double& x, double& y, bool& parallel) {
    const double den = k1 - k2;
    if (std::fabs(den) > 1e17) {
        x = 0;
        y = 0;
        parallel = true;
        return;
    }
    const double e = std::fabs(den * 1e20);
    const double num = k1 * q2 - k2 * q1;
    // Both tests compare before dividing, which bounds |x| and |y| below 1e20 and also catches den
    // == 0, since e is then 0. For x = y and x = -y + 4, den is 2 and num is 4, giving (2, 2).
    if (e > std::fabs(q2 - q1) && e > std::fabs(num)) {
        x = num / den;
        y = (q2 - q1) / den;
        parallel = false;
    } else {
        parallel = true;
    }
}

namespace {

// Inclusive, with a and b in either order.
bool Between(double v, double a, double b) { return a <= b ? (v >= a && v <= b) : (v >= b && v <= a); }

// A segment as x = K·y + Q, unless it is horizontal.
struct TSlope {
    bool horizontal;
    double k = 0, q = 0;
};

// Writing x as a function of y makes a vertical segment an ordinary case with k = 0; only a
// horizontal one needs the flag, because ya - yb is the divisor. (0, 0)-(2, 4) gives k = 0.5, q =
// 0.
TSlope SlopeOf(double xa, double ya, double xb, double yb) {
    if (std::fabs(ya - yb) <= 1e-20) return {true};
    return {false, (xa - xb) / (ya - yb), (ya * xb - yb * xa) / (ya - yb)};
}

}  // namespace

// Solves for the crossing of the two infinite lines, then tells separately whether it lies on each
// segment. The caller must initialise x and y, because the origin is added back even when parallel
// is set; in that case they mean nothing.
void IntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double& x, double& y, bool& parallel, bool& onFirst, bool& onSecond) {
    onFirst = onSecond = false;
    const double ox = x1, oy = y1;
    // Working relative to the first point keeps the products in SlopeOf small, so large map
    // coordinates do not cost precision when they are subtracted.
    x1 = 0, y1 = 0, x2 -= ox, y2 -= oy, x3 -= ox, y3 -= oy, x4 -= ox, y4 -= oy;
    const TSlope s1 = SlopeOf(x1, y1, x2, y2);
    const TSlope s2 = SlopeOf(x3, y3, x4, y4);
    if (s1.horizontal && s2.horizontal) {
        parallel = true;
    } else if (s1.horizontal) {
        y = y1;
        x = s2.k * y + s2.q;
        parallel = false;
    } else if (s2.horizontal) {
        y = y3;
        x = s1.k * y + s1.q;
        parallel = false;
    } else {
        IntersectLines(s1.k, s1.q, s2.k, s2.q, x, y, parallel);
    }
    if (!parallel) {
        // A horizontal segment has one y for all its points, so only x can place the crossing on
        // it; on the others y does so, even when they are vertical.
        onFirst = s1.horizontal ? Between(x, x1, x2) : Between(y, y1, y2);
        onSecond = s2.horizontal ? Between(x, x3, x4) : Between(y, y3, y4);
    }
    x += ox;
    y += oy;
}

bool PointInBox(double px, double py, double x1, double y1, double x2, double y2) {
    constexpr double kTol = 0.0001;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return (px > x1 || std::fabs(px - x1) < kTol) && (px < x2 || std::fabs(px - x2) < kTol) &&
           (py > y1 || std::fabs(py - y1) < kTol) && (py < y2 || std::fabs(py - y2) < kTol);
}

// The box limits the ends, since the line equation alone would accept points beyond them. The
// offset is measured along y at px, not at right angles, and a nearly vertical segment is compared
// by x to avoid dividing by a tiny dx.
bool PointOnSegment(double px, double py, double x1, double y1, double x2, double y2) {
    if (!PointInBox(px, py, x1, y1, x2, y2)) return false;
    const double dx = x2 - x1;
    if (std::fabs(dx) < 1e-9) return std::fabs(px - x1) < 1e-9;
    return std::fabs((py - y1) - (y2 - y1) * (px - x1) / dx) < 1e-9;
}

// Finds the foot on the infinite line through A and B, so it may lie outside the segment. Vertical
// and horizontal lines are handled apart because k or m would be infinite.
void PerpendicularFoot(double ax, double ay, double bx, double by, double qx, double qy, double& fx, double& fy) {
    const double t1 = bx - ax, t2 = by - ay;
    if (std::fabs(t1) < 1e-9) {
        fx = ax;
        fy = qy;
    } else if (std::fabs(t2) < 1e-9) {
        fx = qx;
        fy = ay;
    } else {
        const double k = t2 / t1, m = -1 / k;
        // Equates y = ay + k(x - ax) with y = qy + m(x - qx). As m = -1/k, m - k is never 0. For A
        // (0, 0), B (2, 2), Q (2, 0): k = 1, m = -1, and the foot is (1, 1).
        fx = (ay - qy + m * qx - k * ax) / (m - k);
        fy = (ax - qx - k * qy + m * ay) / (m - k);
    }
}

// dist is measured to the foot even when onSegment is false, not to the nearer end: for (0, 0)-(2,
// 0) and Q (5, 3) the foot is (5, 0), dist is 3 and onSegment is false.
void DistanceToSegment(double qx, double qy, double ax, double ay, double bx, double by, bool& onSegment,
                       double& fx, double& fy, double& dist) {
    PerpendicularFoot(ax, ay, bx, by, qx, qy, fx, fy);
    onSegment = PointInBox(fx, fy, ax, ay, bx, by);
    dist = Distance(qx, qy, fx, fy);
}

namespace {

// The ring's vertices: the area's coordinate children.
std::vector<std::pair<double, double>> RingOf(TEntity* area) {
    std::vector<std::pair<double, double>> ring;
    const int n = area->GetCount();
    ring.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        if (auto* c = As<TCoordinate>(area->GetElement(i))) ring.emplace_back(c->GetX(), c->GetY());
    return ring;
}

}  // namespace

// Casts a ray from the point towards +X and counts the edges it crosses; an odd count means
// inside. Vertices exactly at the ray's height need care, as two edges share each one: the
// arriving edge is not counted, and the leaving edge counts only if the boundary goes on to the
// other side.
bool PointInArea(TEntity* area, TCoordinate* point) {
    if (!area || !point) return false;
    const auto ring = RingOf(area);
    if (ring.size() < 3) return false;
    const double px = point->GetX(), py = point->GetY();
    // If the ring starts on the ray, the side it arrived from is not known until the last edge, so
    // that crossing is held back and settled after the loop.
    const bool startOnRay = py == ring[0].second && px <= ring[0].first;
    bool onRay = startOnRay, arrivedFromGreater = true, firstLeaveSeen = false;
    double leaveY = 0, arriveY = 0;
    int count = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const auto [ax, ay] = ring[i];
        const auto [bx, by] = ring[(i + 1) % ring.size()];
        if (PointOnSegment(px, py, ax, ay, bx, by)) return false;
        // Edges wholly left of, below or above the point cannot meet the ray.
        if ((px > ax && px > bx) || (py < ay && py < by) || (py > ay && py > by)) {
            onRay = false;
        } else {
            double x = 0, y = 0;
            bool parallel = false, rayHit = false, edgeHit = false;
            IntersectSegments(px, py, 1e20, py, ax, ay, bx, by, x, y, parallel, rayHit, edgeHit);
            if (py == by) {
                // The edge ends on the ray's line.
                rayHit = false;
                if (!onRay) {
                    arrivedFromGreater = py < ay;
                    onRay = true;
                }
            } else if (onRay) {
                // The edge leaves a run of vertices on the ray's line.
                onRay = false;
                if (startOnRay && !firstLeaveSeen) {
                    firstLeaveSeen = true;
                    leaveY = by;
                    rayHit = false;
                }
                // The boundary touches the line and turns back.
                if ((arrivedFromGreater && py < by) || (!arrivedFromGreater && py > by)) rayHit = false;
            }
            if (rayHit && edgeHit) ++count;
        }
        // Ends up as the height of the last vertex off the ray's line, which is where the boundary
        // comes from when it returns to the first vertex.
        if (startOnRay && py != by) arriveY = by;
    }
    // The crossing at the first vertex, decided once the ring is closed.
    if (startOnRay && ((leaveY < py && arriveY > py) || (leaveY > py && arriveY < py))) ++count;
    return count % 2 == 1;
}

// Points on the sides count as inside. At most one horizontal and one vertical bit are set, and
// below means a larger y.
std::uint8_t OutCode(const TDeviceRect& r, std::int32_t x, std::int32_t y) {
    std::uint8_t c = 0;
    if (x < r.Left)
        c |= ocLeft;
    else if (x > r.Right)
        c |= ocRight;
    if (y > r.Bottom)
        c |= ocBelow;
    else if (y < r.Top)
        c |= ocAbove;
    return c;
}

void TrivialLineTest(const TDeviceRect& r, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     bool& inside, bool& needsClip) {
    const std::uint8_t c1 = OutCode(r, x1, y1), c2 = OutCode(r, x2, y2);
    inside = (c1 | c2) == 0;
    // A shared bit puts both ends beyond the same side, so nothing can be visible. needsClip
    // promises nothing more: with a 0..10 square, (-4, 8)-(4, 16) needs clipping, yet passes x = 0
    // at y = 12 and misses.
    needsClip = !inside && (c1 & c2) == 0;
}

std::int32_t ClampRound(double value) {
    // NaN fails both range comparisons, so it must be caught before the cast.
    if (std::isnan(value)) return 0;
    if (value > 2147483647.0) return 2147483647;
    if (value < -2147483648.0) return -2147483647 - 1;
    const double r = rtl::RoundHalfEven(value);
    // 2147483647.4 rounds inside, 2147483647.5 to the even 2147483648: clamp that too.
    if (r > 2147483647.0) return 2147483647;
    return static_cast<std::int32_t>(r);
}

// The outputs are meaningful only when visible is true; otherwise they hold partly clipped ends.
// The ends stay in floating point between rounds so that rounding does not build up, while the
// codes are taken from the rounded values that would be returned.
void ClipLine(const TDeviceRect& r, std::int32_t ix1, std::int32_t iy1, std::int32_t ix2, std::int32_t iy2,
              std::int32_t& cx1, std::int32_t& cy1, std::int32_t& cx2, std::int32_t& cy2, bool& visible) {
    double x1 = ix1, y1 = iy1, x2 = ix2, y2 = iy2;
    visible = false;
    // Each round clears a side of one end; the bound only guards against float noise.
    for (int round = 0; round < 64; ++round) {
        std::uint8_t c1 = OutCode(r, ClampRound(x1), ClampRound(y1));
        std::uint8_t c2 = OutCode(r, ClampRound(x2), ClampRound(y2));
        if ((c1 | c2) == 0) {
            visible = true;
            break;
        }
        if ((c1 & c2) != 0) break;
        // Makes end 1 the outside one, so only that end is ever moved. In a 0..10 square, (4,
        // 4)-(14, 9) is exchanged, then cut at x = 10, y = 9 - 4 * 0.5 = 7, and returns as (10,
        // 7)-(4, 4).
        if (c1 == 0) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            std::swap(c1, c2);
        }
        if (x2 != x1) {
            const double m = (y2 - y1) / (x2 - x1);
            if (c1 & ocLeft) {
                y1 += (r.Left - x1) * m;
                x1 = r.Left;
            } else if (c1 & ocRight) {
                y1 += (r.Right - x1) * m;
                x1 = r.Right;
            } else if (c1 & ocBelow) {
                // m is not 0 here: a level line below or above the rectangle has that bit at both
                // ends and was rejected earlier.
                x1 += (r.Bottom - y1) / m;
                y1 = r.Bottom;
            } else if (c1 & ocAbove) {
                x1 += (r.Top - y1) / m;
                y1 = r.Top;
            }
        } else {
            if (c1 & ocBelow) y1 = r.Bottom;
            if (c1 & ocAbove) y1 = r.Top;
        }
    }
    cx1 = ClampRound(x1);
    cy1 = ClampRound(y1);
    cx2 = ClampRound(x2);
    cy2 = ClampRound(y2);
}

// TOrezavacPloch ---------------------------------------------------------------------------------

TOrezavacPloch::TOrezavacPloch(const TDeviceRect& rect, TBuffer points, std::size_t bufferSize, int count)
    : rect_(rect) {
    if (!points) {
        failed_ = true;
        return;
    }
    // The input goes into the output side because Clip starts with a swap that makes it the input
    // of the first pass.
    out_ = std::move(points);
    outSize_ = bufferSize;
    outCapacity_ = bufferSize / sizeof(TDevicePoint);
    outCount_ = std::max(0, std::min(count, static_cast<int>(std::min<std::size_t>(outCapacity_, 0x7FFFFFFF))));
    // Notes which edges have points beyond them, so Clip can skip the rest. The flags stay good
    // through the passes because a crossing lies between two existing points.
    for (int i = 0; i < outCount_; ++i) {
        const TDevicePoint& p = out_[static_cast<std::size_t>(i)];
        if (p.X < rect_.Left) need_[eLeft] = true;
        if (p.Y < rect_.Top) need_[eTop] = true;
        if (p.X > rect_.Right) need_[eRight] = true;
        if (p.Y > rect_.Bottom) need_[eBottom] = true;
    }
}

void TOrezavacPloch::SwapBuffers() {
    if (failed_) return;
    in_ = std::move(out_);
    inCount_ = outCount_;
    inSize_ = outSize_;
    outCount_ = 0;
    outSize_ = 0;
    outCapacity_ = 0;
    if (inCount_ <= 0) {
        in_.reset();
        inCount_ = 0;
        inSize_ = 0;
        return;
    }
    // Twice the input is enough: a point yields two outputs only on entering, each entry is
    // matched by an exit that yields one, and the closing point still fits.
    const std::size_t capacity = 2 * static_cast<std::size_t>(inCount_);
    out_.reset(new (std::nothrow) TDevicePoint[capacity]);
    if (!out_) {
        failed_ = true;
        return;
    }
    outCapacity_ = capacity;
    outSize_ = capacity * sizeof(TDevicePoint);
}

void TOrezavacPloch::AddPoint(TDevicePoint p) {
    if (failed_ || static_cast<std::size_t>(outCount_) >= outCapacity_) {
        failed_ = true;
        return;
    }
    out_[static_cast<std::size_t>(outCount_++)] = p;
}

// Repeats the first point at the end unless it is already there. The doubled point does no harm in
// the next pass, as an edge of no length never changes sides.
void TOrezavacPloch::CloseRing() {
    if (failed_ || outCount_ < 3) return;
    if (!(out_[0] == out_[static_cast<std::size_t>(outCount_ - 1)])) AddPoint(out_[0]);
}

bool TOrezavacPloch::Inside(TEdge edge, const TDevicePoint& p) const {
    switch (edge) {
        case eLeft: return p.X >= rect_.Left;
        case eTop: return p.Y >= rect_.Top;
        case eRight: return p.X <= rect_.Right;
        case eBottom: return p.Y <= rect_.Bottom;
    }
    return false;
}

// Requires s and p on opposite sides of the edge, which keeps the divisor from being 0. With Right
// = 10, (6, 2) to (14, 6) crosses at y = 2 + 4 * 4 / 8 = 4.
TDevicePoint TOrezavacPloch::Crossing(TEdge edge, const TDevicePoint& s, const TDevicePoint& p) const {
    const double sx = s.X, sy = s.Y, px = p.X, py = p.Y;
    if (edge == eLeft || edge == eRight) {
        const double e = edge == eLeft ? rect_.Left : rect_.Right;
        return {static_cast<std::int32_t>(e), ClampRound(sy + (e - sx) * (py - sy) / (px - sx))};
    }
    const double e = edge == eTop ? rect_.Top : rect_.Bottom;
    const std::int32_t x = ClampRound(sx + (e - sy) * (px - sx) / (py - sy));
    // The Bottom crossing lies one pixel below the edge.
    return {x, edge == eTop ? rect_.Top : ClampRound(static_cast<double>(rect_.Bottom) + 1)};
}

// Walks the ring from its last point, so the closing edge is covered, and needs at least one input
// point. With Left = 0, the ring (-5, 0), (5, 0), (5, 5), (-5, 5) becomes (0, 0), (5, 0), (5, 5),
// (0, 5).
void TOrezavacPloch::Pass(TEdge edge) {
    TDevicePoint s = in_[static_cast<std::size_t>(inCount_ - 1)];
    for (int i = 0; i < inCount_ && !failed_; ++i) {
        const TDevicePoint p = in_[static_cast<std::size_t>(i)];
        if (Inside(edge, p)) {
            if (!Inside(edge, s)) AddPoint(Crossing(edge, s, p));
            AddPoint(p);
        } else if (Inside(edge, s)) {
            AddPoint(Crossing(edge, s, p));
        }
        s = p;
    }
}

// Leaves the result in in_. A second call would swap in the emptied output and lose the ring. A
// ring that needs no edge passes through unchanged and is not closed.
void TOrezavacPloch::Clip() {
    if (failed_) return;
    SwapBuffers();
    for (TEdge edge : {eLeft, eTop, eRight, eBottom}) {
        if (failed_) break;
        if (need_[edge] && inCount_ > 0) {
            Pass(edge);
            CloseRing();
            SwapBuffers();
        }
    }
    out_.reset();
    outCount_ = 0;
    outSize_ = 0;
    outCapacity_ = 0;
}

// Copies, so it can be called again. size is the byte capacity carried over from the working
// buffer and can exceed what count points occupy. Before Clip there is no input yet, so a call
// then sets the failure flag.
void TOrezavacPloch::GetResult(TBuffer& buffer, std::size_t& size, int& count) {
    buffer.reset();
    size = 0;
    count = 0;
    if (failed_) return;
    if (inSize_ == 0) {
        // The ring has vanished.
        failed_ = true;
        return;
    }
    const std::size_t n = inSize_ / sizeof(TDevicePoint);
    buffer.reset(new (std::nothrow) TDevicePoint[n]);
    if (!buffer) {
        failed_ = true;
        return;
    }
    std::copy(in_.get(), in_.get() + inCount_, buffer.get());
    size = inSize_;
    count = inCount_;
}
