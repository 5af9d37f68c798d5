#pragma once
// Plane geometry on model points (64-bit floats, Y up) and the clipping of device lines and
// rings (32-bit integers, y down) against a device rectangle.
//
// Every conversion of a float to a device value goes through ClampRound, so none is undefined:
// values beyond the 32-bit range clamp, NaN gives 0, the rest round half to even.
#include <cstddef>
#include <cstdint>
#include <memory>

class TEntity;
class TCoordinate;

struct TDevicePoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TDevicePoint&, const TDevicePoint&) = default;
};

// Left, Top, Right, Bottom with Top < Bottom on the device.
struct TDeviceRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const TDeviceRect&, const TDeviceRect&) = default;
};

// --- Point and segment routines ----------------------------------------------------------------

// The angle of (DX, DY) in (0, 2π]: along +X, and the zero vector, give 2π.
double VectorAngle(double dx, double dy);
double Distance(double x1, double y1, double x2, double y2);
// Inclusive: points exactly Tol apart are near.
bool PointsNear(double x1, double y1, double x2, double y2, double tol);
// From P1 at most MaxDist towards P2 (P2 itself when it is nearer), snapped to Grid when Grid != 0.
void PointTowards(double x1, double y1, double x2, double y2, double maxDist, double grid, double& x, double& y);
// Lines x = K·y + Q. Parallel (X, Y untouched) also when the crossing lies at 1e20 or beyond;
// slopes more than 1e17 apart give Parallel with (0, 0).
void IntersectLines(double k1, double q1, double k2, double q2, double& x, double& y, bool& parallel);
void IntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double& x, double& y, bool& parallel, bool& onFirst, bool& onSecond);
// Tolerance 0.0001 at every side of the box.
bool PointInBox(double px, double py, double x1, double y1, double x2, double y2);
bool PointOnSegment(double px, double py, double x1, double y1, double x2, double y2);
void PerpendicularFoot(double ax, double ay, double bx, double by, double qx, double qy, double& fx, double& fy);
void DistanceToSegment(double qx, double qy, double ax, double ay, double bx, double by, bool& onSegment,
                       double& fx, double& fy, double& dist);
// Strictly inside the ring of Area's coordinate children (the closing edge included); a point
// on the boundary is outside, and a ring of fewer than 3 vertices contains nothing.
bool PointInArea(TEntity* area, TCoordinate* point);

// --- Device routines ---------------------------------------------------------------------------

enum TOutCodeFlag : std::uint8_t { ocLeft = 1, ocRight = 2, ocBelow = 4, ocAbove = 8 };
std::uint8_t OutCode(const TDeviceRect& r, std::int32_t x, std::int32_t y);
void TrivialLineTest(const TDeviceRect& r, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     bool& inside, bool& needsClip);
// Cohen–Sutherland; the ends may come back exchanged.
void ClipLine(const TDeviceRect& r, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              std::int32_t& cx1, std::int32_t& cy1, std::int32_t& cx2, std::int32_t& cy2, bool& visible);
std::int32_t ClampRound(double value);

// --- Area clipper ------------------------------------------------------------------------------

// Cuts a closed ring of device points down to a rectangle, one edge at a time (Left, Top,
// Right, Bottom). Never reports by message: any failure (no input, an allocation refused, an
// output past its capacity, a vanished ring) sets Failed, after which GetResult gives nothing.
// A crossing of the Bottom edge lies at Bottom + 1.
class TOrezavacPloch {
public:
    using TBuffer = std::unique_ptr<TDevicePoint[]>;

    // Takes the buffer (BufferSize bytes, Count points in use); no buffer: failed from the start.
    TOrezavacPloch(const TDeviceRect& rect, TBuffer points, std::size_t bufferSize, int count);
    void Clip();
    // A new buffer the caller owns, or none (Size and Count 0) after a failure.
    void GetResult(TBuffer& buffer, std::size_t& size, int& count);
    bool Failed() const { return failed_; }

private:
    enum TEdge { eLeft, eTop, eRight, eBottom };
    void SwapBuffers();
    void AddPoint(TDevicePoint p);
    void CloseRing();
    void Pass(TEdge edge);
    bool Inside(TEdge edge, const TDevicePoint& p) const;
    TDevicePoint Crossing(TEdge edge, const TDevicePoint& s, const TDevicePoint& p) const;

    TDeviceRect rect_;
    bool need_[4] = {false, false, false, false};
    TBuffer in_;
    int inCount_ = 0;
    std::size_t inSize_ = 0;
    TBuffer out_;
    int outCount_ = 0;
    std::size_t outSize_ = 0;
    std::size_t outCapacity_ = 0;
    bool failed_ = false;
};
