/*
 * Draws model geometry on pixel canvases, at once or tile by tile within a memory budget.
 * TCanvasDevice converts coordinates through the projection and has outlines projected, thinned
 * and clipped by TBorderBuffer before they go to the canvas. Setting a bitmap attaches its canvas
 * and normally fits the page to it. The tile devices draw on a bitmap of their own: BeginTiles
 * prepares the first tile, FlushPartial copies the current one to the target, and NextTile moves
 * on until Finished. The transparent variant adds a second bitmap, which receives the drawing
 * between BeginLayer and EndLayer.
 */
#include "framework/devices/devices.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "framework/tools/small_tools.h"
#include "framework/world/world.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

// TBorderBuffer ----------------------------------------------------------------------------------

void TBorderBuffer::SetRectEntity(TRectEntity* entity) {
    // Converts the entity's points to pixels at once, so the projection and MinPointNo must be set
    // before this call. The old content goes first, and a return below leaves the buffer empty.
    entity_ = entity;
    Points.reset();
    PointNo = 0;
    BufferSize = 0;
    if (!entity || !projection_) return;
    const std::size_t bytes = static_cast<std::size_t>(entity->GetCount()) * sizeof(TDevicePoint);
    if (bytes > kMaxBorderBufferBytes) {
        // Kept from the original limit, but never silently.
        entity->PostTextMessage(8, "Geometrie " + entity->GetName() + " (" + entity->ClassName() + ") má " +
                                       rtl::IntToStr(entity->GetCount()) + " vrcholů a nekreslí se", nullptr);
        return;
    }
    // Size of the allocation, not of the points in use: it stays the same when points are dropped
    // below.
    BufferSize = static_cast<std::int32_t>(bytes);
    // An entity without points still gets one slot.
    Points.reset(new TDevicePoint[std::max<std::size_t>(1, bytes / sizeof(TDevicePoint))]);
    for (int i = 0; i < entity->GetCount(); ++i) {
        auto* c = As<T2DCoordinate>(entity->GetElement(i));
        if (!c) continue;
        const TDevicePoint p{projection_->DeviceX(c->GetX()), projection_->DeviceY(c->GetY())};
        // Neighbours that fall on the same pixel are kept once: (10,10), (10,10), (12,10) gives
        // two points. Only the previous point is compared, so a closing point equal to the first
        // one stays.
        if (PointNo == 0 || !(Points[static_cast<std::size_t>(PointNo - 1)] == p)) Points[static_cast<std::size_t>(PointNo++)] = p;
    }
    // Three points is the default, the least for an area; a caller drawing lines sets 2
    // beforehand.
    if (MinPointNo == 0) MinPointNo = 3;
    // A shape that shrinks to fewer distinct pixels than it needs, such as a triangle within one
    // pixel, leaves nothing to draw.
    if (PointNo < MinPointNo) {
        Points.reset();
        BufferSize = 0;
        PointNo = 0;
    }
}

void TBorderBuffer::ClipBuffer() {
    if (!Points || !entity_) return;
    // This test uses the buffer's own bounds in model units, while the clipper uses ClipRect in
    // pixels. Both must describe the same rectangle, or outlines that need cutting are passed
    // over.
    if (entity_->IsInsideRect(GetMinX(), GetMinY(), GetMaxX(), GetMaxY())) return;
    // The points move into the clipper, and Points stays empty until GetResult hands back an array
    // with its new size and count.
    TOrezavacPloch clipper(ClipRect, std::move(Points), static_cast<std::size_t>(BufferSize), PointNo);
    clipper.Clip();
    std::size_t size = 0;
    int count = 0;
    clipper.GetResult(Points, size, count);
    BufferSize = static_cast<std::int32_t>(size);
    PointNo = count;
}

std::vector<gfx::TPoint> TBorderBuffer::PointList() const {
    std::vector<gfx::TPoint> out;
    if (!Points) return out;
    out.reserve(static_cast<std::size_t>(PointNo));
    for (int i = 0; i < PointNo; ++i) out.push_back({Points[static_cast<std::size_t>(i)].X, Points[static_cast<std::size_t>(i)].Y});
    return out;
}

void TBorderBuffer::Publish(TPublisher<TBorderBuffer>& p) {
    // Writing RectEntity converts its points at once, so Projection has to be written before it.
    p.Write("Projection", &TBorderBuffer::SetProjection).Stored(false);
    p.Write("RectEntity", &TBorderBuffer::SetRectEntity).Stored(false);
    p.Prop("BufferSize", &TBorderBuffer::BufferSize);
    p.Prop("PointNo", &TBorderBuffer::PointNo);
    p.Prop("MinPointNo", &TBorderBuffer::MinPointNo);
}

// TDevice ----------------------------------------------------------------------------------------

TDevice::TDevice() {
    auto* page = new T_Page();
    auto* projection = new TPageProjection();
    SetNextElement(page);
    SetNextElement(projection);
    // Kept as numbers, not pointers: once the object is deleted, its number gives null and not a
    // dangling address.
    page_ = ReferenceNumberOf(page);
    projection_ = ReferenceNumberOf(projection);
    projection->SetPage(page);
}

// The base class has no output of its own, so a call that reaches one of these three methods
// throws.
void TDevice::Write(const std::string&) { throw rtl::Exception("Abstract Error"); }
void TDevice::WriteLn(const std::string&) { throw rtl::Exception("Abstract Error"); }
void TDevice::ReservedOutputStep() { throw rtl::Exception("Abstract Error"); }

void TDevice::SetPenWidth(double w) {
    gfx::TPen* pen = GetPen();
    TPageProjection* proj = GetProjection();
    if (!pen || !proj) return;
    // A width that rounds to 0 pixels becomes 1, so thin lines stay visible.
    pen->Width = std::max(1, proj->DeviceLengthX(w));
}

// Turns the point about the projection's rotation centre by way of distance and angle. The angle
// counts from the y axis, which is why x takes the sine and y the cosine.
void TDevice::RotatePoint(double& x, double& y) {
    TPageProjection* proj = GetProjection();
    if (!proj || proj->Angle == 0) return;
    // Both offsets are taken before x is overwritten, since the new y depends on the old x too.
    const double dx = x - proj->RotateCenter_X, dy = y - proj->RotateCenter_Y;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double b = VectorAngle(dy, dx);
    const double nx = proj->RotateCenter_X + r * std::sin(proj->Angle + b);
    // A result that is not finite leaves the point where it was.
    if (!std::isfinite(nx)) return;
    x = nx;
    const double ny = proj->RotateCenter_Y + r * std::cos(proj->Angle + b);
    if (std::isfinite(ny)) y = ny;
}

// Returns a new entity that the caller must free; the source is not changed. Elements that are not
// coordinates are left out.
TRectEntity* TDevice::RotatedCopy(TRectEntity* entity) {
    auto* copy = new TRectEntity();
    for (int i = 0; i < entity->GetCount(); ++i)
        if (auto* c = As<T2DCoordinate>(entity->GetElement(i))) {
            double x = c->GetX(), y = c->GetY();
            RotatePoint(x, y);
            copy->AddWithBounds(new T2DCoordinate(x, y));
        }
    return copy;
}

// TCanvasDevice ----------------------------------------------------------------------------------

void TCanvasDevice::SetCanvas(gfx::TCanvas* canvas) {
    canvas_ = canvas;
    // Fitting the page also replaces its resolution and resets the view. A caller that only swaps
    // canvases sets NoPageUpdate first.
    if (canvas_ && !NoPageUpdate) UpdatePage(0);
}

gfx::TBrush* TCanvasDevice::GetBrush() { return canvas_ ? &canvas_->Brush : nullptr; }
gfx::TFont* TCanvasDevice::GetFont() { return canvas_ ? &canvas_->Font : nullptr; }
gfx::TPen* TCanvasDevice::GetPen() { return canvas_ ? &canvas_->Pen : nullptr; }

gfx::TColor TCanvasDevice::GetPixel(double x, double y) {
    if (!canvas_) return 0;
    const TDevicePoint p = GetProjection()->DevicePoint(x, y);
    return canvas_->Pixel(p.X, p.Y);
}

void TCanvasDevice::SetBrush(const gfx::TBrush& b) {
    if (canvas_) canvas_->Brush = b;
}
void TCanvasDevice::SetFont(const gfx::TFont& f) {
    if (canvas_) canvas_->Font = f;
}
void TCanvasDevice::SetPen(const gfx::TPen& p) {
    if (canvas_) canvas_->Pen = p;
}

void TCanvasDevice::SetPixel(gfx::TColor c, double x, double y) {
    if (!canvas_) return;
    const TDevicePoint p = GetProjection()->DevicePoint(x, y);
    canvas_->SetPixel(p.X, p.Y, c);
}

gfx::TColor TCanvasDevice::GetTextColor() { return canvas_ ? canvas_->Font.Color : 0; }

void TCanvasDevice::SetTextColor(gfx::TColor c) {
    if (canvas_) canvas_->Font.Color = c;
}

void TCanvasDevice::Clear() {
    // Paints the background in the page's colour: the print rectangle alone when drawing is
    // limited to it, otherwise the whole clip area of the canvas.
    T_Page* page = GetPage();
    if (!canvas_ || !page) return;
    canvas_->Brush.Color = static_cast<gfx::TColor>(page->Color);
    // Needed because the text methods leave the brush clear. The brush keeps this colour and style
    // afterwards.
    canvas_->Brush.Style = gfx::TBrushStyle::Solid;
    if (page->ClipToPrintRect) {
        const TDeviceRect& r = page->PrintRect;
        canvas_->FillRect({r.Left, r.Top, r.Right, r.Bottom});
    } else {
        canvas_->FillRect(canvas_->ClipRect());
    }
}

gfx::TRect TCanvasDevice::DeviceRectOf(const TModelRect& r) {
    const TDeviceRect d = GetProjection()->DeviceRect(r.MinX, r.MinY, r.MaxX, r.MaxY);
    return {d.Left, d.Top, d.Right, d.Bottom};
}

void TCanvasDevice::FillRect(const TModelRect& r) {
    if (canvas_) canvas_->FillRect(DeviceRectOf(r));
}

void TCanvasDevice::FrameRect(const TModelRect& r) {
    if (canvas_) canvas_->FrameRect(DeviceRectOf(r));
}

void TCanvasDevice::SetFontAngle(double degrees) {
    if (!canvas_) return;
    // The escapement in tenths of a degree; face, style and character set stay.
    canvas_->Font.Orientation = ClampRound(degrees * 10);
    // Keeps the angle as given, while the font holds it rounded to tenths.
    FontAngle = degrees;
}

// Draws from the last position, which is kept in pixels in LastX and LastY. With clipping on,
// these hold the true end of the segment even when only a part is drawn.
void TCanvasDevice::LineTo(double mx, double my) {
    if (!canvas_) return;
    RotatePoint(mx, my);
    TPageProjection* proj = GetProjection();
    const std::int32_t x = proj->DeviceX(mx), y = proj->DeviceY(my);
    // A step within the same pixel draws nothing.
    if (x == LastX && y == LastY) return;
    T_Page* page = GetPage();
    if (page && page->ClipToPrintRect) {
        bool inside = false, needsClip = false;
        // Three outcomes: wholly inside is drawn as it is, needsClip is cut first, and neither of
        // them means wholly outside.
        TrivialLineTest(page->PrintRect, LastX, LastY, x, y, inside, needsClip);
        if (inside) {
            LastX = x, LastY = y;
            canvas_->LineTo(x, y);
        } else if (needsClip) {
            std::int32_t x1, y1, x2, y2;
            bool visible = false;
            ClipLine(page->PrintRect, LastX, LastY, x, y, x1, y1, x2, y2, visible);
            // The unclipped end is kept. With a right edge at 100, a line from 50 to 150 is cut
            // near 100, but LastX becomes 150, so the next segment keeps its true direction.
            LastX = x, LastY = y;
            if (visible) {
                // The canvas pen may stand outside or elsewhere, so it is first moved to the start
                // of the visible part.
                canvas_->MoveTo(x1, y1);
                canvas_->LineTo(x2, y2);
            } else {
                canvas_->MoveTo(LastX, LastY);
            }
        } else {
            // Nothing is drawn: only the remembered position moves and the canvas pen stays
            // behind.
            LastX = x, LastY = y;
        }
        return;
    }
    LastX = x, LastY = y;
    canvas_->LineTo(x, y);
}

// Rotates just as LineTo does, or the two ends of a line would not match. The position is
// remembered even without a canvas.
void TCanvasDevice::MoveTo(double mx, double my) {
    RotatePoint(mx, my);
    LastX = GetProjection()->DeviceX(mx);
    LastY = GetProjection()->DeviceY(my);
    if (canvas_) canvas_->MoveTo(LastX, LastY);
}

// The pixel variants skip projection, rotation and clipping and do not touch LastX and LastY.
// Going back to model units therefore needs a MoveTo before the next LineTo.
void TCanvasDevice::LineToPixel(int x, int y) {
    if (canvas_) canvas_->LineTo(x, y);
}

void TCanvasDevice::MoveToPixel(int x, int y) {
    if (canvas_) canvas_->MoveTo(x, y);
}

// Returns the outline in pixels, or an empty list when fewer than minPointNo points are left.
// Rotation works on a temporary copy, so the entity itself never changes.
std::vector<gfx::TPoint> TCanvasDevice::BorderPoints(TRectEntity* entity, int minPointNo, bool rotate, bool clip) {
    TPageProjection* proj = GetProjection();
    // Holds the rotated copy until the points have been copied out of the buffer.
    std::unique_ptr<TRectEntity> rotated;
    if (rotate && proj->Angle != 0) {
        rotated.reset(RotatedCopy(entity));
        entity = rotated.get();
    }
    TBorderBuffer buffer;
    buffer.SetProjection(proj);
    buffer.MinPointNo = minPointNo;
    const TDeviceRect cut = BorderClipRect();
    // The same rectangle is given twice, in model units for the quick inside test and in pixels
    // for the clipper.
    buffer.SetValue(proj->ModelRect(cut));
    buffer.ClipRect = cut;
    // Has to follow the settings above, because the points are converted within this call.
    buffer.SetRectEntity(entity);
    if (clip) buffer.ClipBuffer();
    return buffer.PointList();
}

void TCanvasDevice::DrawPolyline(TElement* e) {
    auto* entity = As<TRectEntity>(e);
    if (!canvas_ || !entity) return;
    // Polylines are never rotated.
    const auto points = BorderPoints(entity, 2, false, false);
    if (points.empty()) return;
    const TDeviceRect print = BorderClipRect();
    const TModelRect visible = GetProjection()->ModelRect(print);
    // A line that lies wholly in view goes to the canvas in one piece.
    if (entity->IsInsideRect(visible.MinX, visible.MinY, visible.MaxX, visible.MaxY)) {
        canvas_->Polyline(points);
        return;
    }
    // Clipped as an area, an open line would gain a closing edge and edges along the border:
    // segments wholly outside are left out, the others drawn whole for the canvas to cut, so
    // that a line drawn tile by tile has the same pixels as one drawn at once.
    std::vector<gfx::TPoint> run;
    // Collects neighbouring segments into one run. For points A B C D with BC outside, A-B is
    // drawn when BC is met and C-D after the loop.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const gfx::TPoint a = points[i - 1], b = points[i];
        bool inside = false, needsClip = false;
        TrivialLineTest(print, a.x, a.y, b.x, b.y, inside, needsClip);
        if (inside || needsClip) {
            // The start point is added only when a run opens; later segments begin where the one
            // before ended.
            if (run.empty()) run.push_back(a);
            run.push_back(b);
        } else if (!run.empty()) {
            canvas_->Polyline(run);
            run.clear();
        }
    }
    // The last run has no outside segment after it to trigger its drawing.
    if (!run.empty()) canvas_->Polyline(run);
}

void TCanvasDevice::DrawPolygon(TElement* e) {
    auto* entity = As<TRectEntity>(e);
    if (!canvas_ || !entity) return;
    const auto points = BorderPoints(entity, 3, true);
    if (!points.empty()) canvas_->Polygon(points);
}

namespace {

// Holes holds a reference number. The result is null when the property is missing, when the number
// names no living object, or when that object is not a TEntity.
TEntity* HolesOf(TElement* area) {
    if (!area || !area->HasProperty("Holes")) return nullptr;
    return As<TEntity>(ObjectOfReferenceNumber(area->GetPropertyInteger("Holes")));
}

}  // namespace

// Lays the rings one after another in a single point list, the outer one first, with their lengths
// in Sizes. An outline of 4 points with a hole of 3 gives 7 points, Sizes 4 and 3, and RingCount
// 2.
TAreaBuffers TCanvasDevice::GetAreaBuffers(TElement* area) {
    TAreaBuffers out;
    auto* entity = As<TRectEntity>(area);
    if (!canvas_ || !entity) return out;
    auto outer = BorderPoints(entity, 3, true);
    // Without an outer ring the holes have nothing to cut, so they are not even converted.
    if (outer.empty()) return out;
    std::vector<std::vector<gfx::TPoint>> rings{std::move(outer)};
    if (TEntity* holes = HolesOf(area))
        for (int i = 0; i < holes->GetCount(); ++i)
            if (auto* hole = As<TRectEntity>(holes->GetElement(i))) {
                auto ring = BorderPoints(hole, 3, true);
                // A hole that is clipped away or shrinks below three points is left out, so
                // RingCount can be lower than the number of holes.
                if (!ring.empty()) rings.push_back(std::move(ring));
            }
    for (auto& ring : rings) {
        out.Sizes.push_back(static_cast<std::int32_t>(ring.size()));
        out.Points.insert(out.Points.end(), ring.begin(), ring.end());
    }
    out.TotalBytes = out.Points.size() * sizeof(TDevicePoint);
    out.RingCount = static_cast<int>(rings.size());
    return out;
}

void TCanvasDevice::DrawArea(TElement* e) {
    TEntity* holes = HolesOf(e);
    if (!holes || holes->IsEmpty()) {
        DrawPolygon(e);
        return;
    }
    const TAreaBuffers buffers = GetAreaBuffers(e);
    // Empty also when there is no canvas, so canvas_ is set wherever the code below uses it.
    if (buffers.Points.empty()) return;
    std::vector<std::vector<gfx::TPoint>> rings;
    std::size_t at = 0;
    for (std::int32_t n : buffers.Sizes) {
        // Cuts the flat list back into rings: sizes 4 and 3 give the points 0 to 3 and 4 to 6.
        rings.emplace_back(buffers.Points.begin() + static_cast<std::ptrdiff_t>(at),
                           buffers.Points.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(n)));
        at += static_cast<std::size_t>(n);
    }
    // A failure costs only this one area: it is signalled by a beep and the rest of the drawing
    // goes on.
    try {
        canvas_->PolyPolygon(rings);
    } catch (const std::exception&) {
        ui::Beep();
    }
}

void TCanvasDevice::Rectangle(double x1, double y1, double x2, double y2) {
    if (!canvas_) return;
    TPageProjection* p = GetProjection();
    canvas_->Rectangle(p->DeviceX(x1), p->DeviceY(y1), p->DeviceX(x2), p->DeviceY(y2));
}

void TCanvasDevice::TextOut(const std::string& text, double x, double y) {
    if (!canvas_) return;
    // A clear brush keeps the background of the letters unpainted. It stays clear afterwards, so a
    // later fill has to set its own style.
    canvas_->Brush.Style = gfx::TBrushStyle::Clear;
    canvas_->TextOut(GetProjection()->DeviceX(x), GetProjection()->DeviceY(y), text);
}

void TCanvasDevice::TextOutPixel(int x, int y, const std::string& text) {
    if (!canvas_) return;
    canvas_->Brush.Style = gfx::TBrushStyle::Clear;
    canvas_->TextOut(x, y, text);
}

int TCanvasDevice::TextHeightPixels(const std::string& text) { return canvas_ ? canvas_->TextHeight(text) : 0; }
int TCanvasDevice::TextWidthPixels(const std::string& text) { return canvas_ ? canvas_->TextWidth(text) : 0; }
// Measured in pixels with the canvas's current font, then converted to a model length.
double TCanvasDevice::TextHeight(const std::string& text) { return GetProjection()->ModelLength(TextHeightPixels(text)); }
double TCanvasDevice::TextWidth(const std::string& text) { return GetProjection()->ModelLength(TextWidthPixels(text)); }

void TCanvasDevice::DrawGraphic(const gfx::TBitmap& g, double x, double y) {
    if (canvas_) canvas_->Draw(GetProjection()->DeviceX(x), GetProjection()->DeviceY(y), g);
}

void TCanvasDevice::StretchDrawGraphic(const gfx::TBitmap& g, double x, double y, double w, double h) {
    if (!canvas_) return;
    TPageProjection* p = GetProjection();
    const int left = p->DeviceX(x), top = p->DeviceY(y);
    // The point given is the top left corner. Width and height are converted as lengths and laid
    // to the right and downwards in pixels.
    canvas_->StretchDraw({left, top, left + p->DeviceLengthX(w), top + p->DeviceLengthY(h)}, g);
}

void TCanvasDevice::DrawGraphicPixel(int x, int y, const gfx::TBitmap& g) {
    if (canvas_) canvas_->Draw(x, y, g);
}

void TCanvasDevice::StretchDrawGraphicPixel(int x, int y, const gfx::TBitmap& g, int w, int h) {
    if (canvas_) canvas_->StretchDraw({x, y, x + w, y + h}, g);
}

void TCanvasDevice::UpdatePage(int) {
    if (!canvas_) return;
    T_Page* page = GetPage();
    // The page is held by number and may have been deleted, in which case a new one takes its
    // place.
    if (!page) {
        page = new T_Page();
        SetNextElement(page);
        page_ = ReferenceNumberOf(page);
    }
    const gfx::TRect clip = canvas_->ClipRect();
    const TDeviceRect r{clip.Left, clip.Top, clip.Right, clip.Bottom};
    page->SetPageRect(r);
    page->SetPrintRect(r);
    // Pixels per metre, from 25.4 mm to the inch: 96 pixels per inch give about 3780.
    const double res = canvas_->PixelsPerInch() * 1000 / 25.4;
    page->SetResolution(res, res);
    TPageProjection* proj = GetProjection();
    // Centre and scale are the old ones; the call is repeated so that the projection takes in the
    // changed page.
    proj->SetView(proj->Center_X, proj->Center_Y, page, proj->Scale);
}

// TBitmapDevice ----------------------------------------------------------------------------------

TBitmapDevice::~TBitmapDevice() {
    if (OwnsBitmap) delete bitmap_;
}

void TBitmapDevice::SetBitmap(gfx::TBitmap* bitmap) {
    // Without this test, setting an owned bitmap again would delete it and then go on using it.
    if (bitmap_ == bitmap) return;
    // OwnsBitmap speaks of the old bitmap here and of the new one afterwards. To change ownership,
    // release the old bitmap first, then set the flag, then the new bitmap.
    if (OwnsBitmap) delete bitmap_;
    bitmap_ = bitmap;
    SetCanvas(bitmap ? &bitmap->Canvas() : nullptr);
}

// Tile memory ------------------------------------------------------------------------------------

namespace tile_memory {
// When set, these figures replace the measured memory.
std::optional<TTileMemory> Figures;
// Largest bitmap in bytes that NewTileBitmap will make; 0 means no limit.
std::uint64_t BitmapLimit = 0;
}  // namespace tile_memory

namespace {

TTileMemory CurrentMemory() {
    if (tile_memory::Figures) return *tile_memory::Figures;
    TMemoryElement m;
    return {m.AvailPhys, m.AvailPageFile};
}

// Budget in bytes: the default unless the RASTER list gives another number. A missing world,
// register or list, or a value of 0, keeps the default.
std::int64_t ConfiguredTileBudget() {
    std::int64_t budget = 20000000;
    TWorld* world = World();
    TSystemRegister* reg = world ? world->GetSystemRegister() : nullptr;
    if (auto* raster = reg ? As<TStringListElement>(reg->FindElementByName("RASTER")) : nullptr)
        if (const std::int32_t v = raster->IntegerValueOf("MEMORY_TILE"); v != 0) budget = v;
    return budget;
}

// A 24-bit bitmap, or nil when it cannot be had (the drawing layer gives an empty picture).
std::unique_ptr<gfx::TBitmap> NewTileBitmap(std::int32_t w, std::int32_t h) {
    if (w <= 0 || h <= 0) return nullptr;
    // Three bytes a pixel, multiplied in 64 bits, because large sides would overflow 32. Padding
    // at the row ends is not counted.
    const std::uint64_t bytes = static_cast<std::uint64_t>(w) * 3 * static_cast<std::uint64_t>(h);
    if (tile_memory::BitmapLimit != 0 && bytes > tile_memory::BitmapLimit) return nullptr;
    auto bitmap = std::make_unique<gfx::TBitmap>(w, h);
    if (bitmap->Width() != w || bitmap->Height() != h) return nullptr;
    return bitmap;
}

// Rounds up, so that two halves always cover the whole: 5 gives 3. From 1 it gives 1 again, which
// is why the halving loops must stop there.
std::int32_t HalfUp(std::int32_t v) { return v / 2 + v % 2; }

}  // namespace

std::int64_t TileMemoryBudget(TElement* poster) {
    const TTileMemory memory = CurrentMemory();
    std::int64_t budget = ConfiguredTileBudget();
    // The physical memory is capped before the cast, or a huge unsigned figure could turn
    // negative.
    budget = std::min<std::int64_t>(budget, static_cast<std::int64_t>(std::min<std::uint64_t>(memory.AvailPhys, INT64_MAX)));
    // Below this floor the page file decides. With 1500000 bytes of physical memory and ample page
    // file the result is 2000000; with a page file under 2000001 it is 0.
    if (budget >= 2000000) return budget;
    if (memory.AvailPageFile < 2000001) {
        if (poster)
            poster->PostTextMessage(8, "TILE... Zoufale kritický stav paměti ... uvolněte místo na swapovacím disku!",
                                    nullptr);
        // Callers take 0 as no budget: they skip sizing by budget and shrink only when a bitmap
        // cannot be made.
        return 0;
    }
    return 2000000;
}

// TTileDevice -----------------------------------------------------------------------------------

void TTileDevice::ShowTargetFrom(std::int32_t left, std::int32_t top) {
    TDevice* target = GetTarget();
    T_Page* page = GetPage();
    if (!target || !page) return;
    TPageProjection* tp = target->GetProjection();
    // The centre of this page's pixel grid, as SetView finds it, seen on the target.
    const double cx = tp->ModelX(static_cast<double>(left) + page->GetWidth() / 2);
    const double cy = tp->ModelY(static_cast<double>(top) + page->GetHeight() / 2);
    // Uses the target's scale, so that one tile pixel matches one target pixel. This holds only
    // while the page also has the target's resolution.
    GetProjection()->SetView(cx, cy, page, tp->Scale);
}

TDeviceRect TTileDevice::BorderClipRect() {
    TDevice* target = GetTarget();
    if (!target || !target->GetPage()) return TCanvasDevice::BorderClipRect();
    const TDeviceRect& r = target->GetPage()->PrintRect;
    // The target's print rectangle in this tile's pixels, not the tile's own edges, so outlines
    // gain no false borders where tiles meet. With TileTop 250, a range of 0 to 1000 becomes -250
    // to 750.
    return {r.Left - TileLeft, r.Top - TileTop, r.Right - TileLeft, r.Bottom - TileTop};
}

// Splits the target's page into horizontal stripes of full width, all drawn with one bitmap, and
// shows the first one. If no bitmap can be made, TileCount is 0 and Finished is set, so the
// caller's loop must test Finished first.
void TTileDevice::BeginTiles(TDevice* target) {
    target_ = ReferenceNumberOf(target);
    TileCount = 1;
    TileIndex = 0;
    TileTop = 0;
    TileLeft = 0;
    Finished = false;
    // Freed before memory is measured, so that the old tile does not count against the new one.
    ReleaseBitmap();
    T_Page* tpage = target ? target->GetPage() : nullptr;
    const std::int32_t w = tpage ? tpage->GetWidth() : 0, h = tpage ? tpage->GetHeight() : 0;
    std::int32_t tileH = h;
    const std::int64_t budget = TileMemoryBudget(this);
    // A page of 4000 by 3000 needs 36000000 bytes. With a budget of 20000000 one halving gives two
    // stripes of 1500 rows, 18000000 each.
    if (budget > 0)
        while (static_cast<std::int64_t>(w) * 3 * tileH > budget && tileH > 1) {
            TileCount *= 2;
            // Rounding up can leave more stripes than needed, and the surplus is dropped further
            // down: height 5 goes to 3 and then 2 with a count of 4, which falls to 3.
            tileH = HalfUp(tileH);
        }
    std::unique_ptr<gfx::TBitmap> bitmap = NewTileBitmap(w, tileH);
    // The budget is only an estimate; if the bitmap still cannot be made, the stripes shrink until
    // one can.
    while (!bitmap && tileH > 1) {
        TileCount *= 2;
        tileH = HalfUp(tileH);
        bitmap = NewTileBitmap(w, tileH);
    }
    if (!bitmap) {
        // Nothing to draw on: no tile at all.
        TileCount = 0;
        Finished = true;
        return;
    }
    while (static_cast<std::int64_t>(tileH) * TileCount - tileH >= h) --TileCount;
    PostTextMessage(47, "TILE... Počet dlaždic " + rtl::IntToStr(TileCount), nullptr);
    ui::ProcessMessages();
    // Set only now, after the old bitmap was released, so that SetBitmap cannot delete one that
    // was not owned.
    OwnsBitmap = true;
    SetBitmap(bitmap.release());
    T_Page* page = GetPage();
    // Must follow SetBitmap, which may have given the page the bitmap's own resolution. Target and
    // tpage are set here: without them the width is 0 and no bitmap is made.
    page->SetResolution(tpage->HRes, tpage->VRes);
    page->SetColor(tpage->Color);
    GetProjection()->VirtualScale = target->GetProjection()->VirtualScale;
    ShowTargetFrom(0, 0);
}

// Moves down by one stripe, or releases the bitmap and sets Finished after the last. The caller
// has to flush the current stripe before this call.
void TTileDevice::NextTile() {
    gfx::TBitmap* bitmap = GetBitmap();
    if (Finished || !bitmap) {
        Finished = true;
        return;
    }
    // Read before the bitmap may be cut below: height 5 in stripes of 2 gives tops 0, 2 and 4, the
    // last stripe 1 high.
    const std::int32_t h0 = bitmap->Height();
    ++TileIndex;
    TileTop += h0;
    Finished = TileIndex >= TileCount;
    if (Finished) {
        ReleaseBitmap();
        return;
    }
    TDevice* target = GetTarget();
    const std::int32_t targetH = target ? target->GetPage()->GetHeight() : 0;
    // The last stripe is cut to the target; the page keeps its size, so the view stays aligned.
    if (TileTop + h0 > targetH && targetH > TileTop) bitmap->SetSize(bitmap->Width(), targetH - TileTop);
    ShowTargetFrom(0, TileTop);
}

// Copies the tile to its place on the target without moving on, so it may be called several times
// for one tile.
void TTileDevice::FlushPartial() {
    TDevice* target = GetTarget();
    if (target && GetBitmap()) target->DrawGraphicPixel(TileLeft, TileTop, *GetBitmap());
}

// TTransparentTileDevice ------------------------------------------------------------------------

void TTransparentTileDevice::HalveLargerSide(int& columns, int& rows) {
    // Halving the longer side keeps tiles near square; with equal sides the height is halved.
    if (TileH < TileW) {
        TileW = HalfUp(TileW);
        columns *= 2;
    } else {
        TileH = HalfUp(TileH);
        rows *= 2;
    }
}

// Covers the region, or the whole page without one, with a grid of tiles drawn on one image and
// one mask of equal size. On failure or an empty area TileCount is 0 and Finished is set.
void TTransparentTileDevice::BeginTiles(TDevice* target) {
    target_ = ReferenceNumberOf(target);
    Tiles.clear();
    Finished = false;
    LayerPending = false;
    Transparency = 0;
    TileCount = 1;
    RegionLeft = RegionTop = 0;
    ReleaseBitmap();
    mask_.reset();
    if (!target) {
        TileCount = 0;
        Finished = true;
        return;
    }
    TPageProjection* tp = target->GetProjection();
    T_Page* tpage = target->GetPage();
    GetProjection()->VirtualScale = tp->VirtualScale;
    int columns = 1, rows = 1;
    std::int32_t w = 0, h = 0;
    if (HasRegion) {
        RegionLeft = tp->DeviceX(Region.MinX);
        // The top edge comes from MaxY, as model y grows upwards and pixel rows downwards.
        RegionTop = tp->DeviceY(Region.MaxY);
        w = tp->DeviceLengthX(Region.MaxX - Region.MinX);
        h = tp->DeviceLengthY(Region.MaxY - Region.MinY);
    } else {
        w = tpage->GetWidth();
        h = tpage->GetHeight();
    }
    TileW = w;
    TileH = h;
    if (w <= 0 || h <= 0) {
        TileCount = 0;
        Finished = true;
        return;
    }
    // Sizing: the row length, then the 32-bit picture size, then the budget.
    while (static_cast<std::int64_t>(TileW) * 3 > 32767) {
        TileW = HalfUp(TileW);
        columns *= 2;
    }
    while (2147483647 / (static_cast<std::int64_t>(TileW) * 3) < TileH) HalveLargerSide(columns, rows);
    const std::int64_t budget = TileMemoryBudget(this);
    // Image and mask share the budget, so each may take half. With 20000000, a page of 4000 by
    // 3000 is halved once each way to 2000 by 1500, 9000000 bytes, in two columns and two rows.
    if (budget > 0)
        while (static_cast<std::int64_t>(TileW) * 3 * TileH > budget / 2 && (TileW > 1 || TileH > 1))
            HalveLargerSide(columns, rows);
    std::unique_ptr<gfx::TBitmap> image = NewTileBitmap(TileW, TileH);
    std::unique_ptr<gfx::TBitmap> mask = image ? NewTileBitmap(TileW, TileH) : nullptr;
    while (!mask && (TileW > 1 || TileH > 1)) {
        // When only the mask failed, the image is dropped as well, so that its memory is free for
        // the next, smaller pair.
        image.reset();
        HalveLargerSide(columns, rows);
        image = NewTileBitmap(TileW, TileH);
        mask = image ? NewTileBitmap(TileW, TileH) : nullptr;
    }
    if (!mask) {
        TileCount = 0;
        Finished = true;
        return;
    }
    while (columns > 1 && static_cast<std::int64_t>(TileW) * (columns - 1) >= w) --columns;
    while (rows > 1 && static_cast<std::int64_t>(TileH) * (rows - 1) >= h) --rows;
    // By now the columns and rows left over from rounding up are gone, so no tile lies wholly
    // outside the area.
    TileCount = columns * rows;
    PostTextMessage(47, "TILE... Počet dlaždic " + rtl::IntToStr(TileCount), nullptr);
    mask_ = std::move(mask);
    OwnsBitmap = true;
    SetBitmap(image.release());
    T_Page* page = GetPage();
    // Puts back the target's resolution after SetBitmap, or tile pixels would not match target
    // pixels.
    page->SetResolution(tpage->HRes, tpage->VRes);
    // Columns before rows; each tile's centre is the centre of the page's pixel grid on it.
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            TTile t;
            t.Left = RegionLeft + c * TileW;
            t.Top = RegionTop + r * TileH;
            // Tiles at the right and bottom edges are cut to the area: width 5 in tiles of 2 gives
            // 2, 2 and 1. The centres below still use the full page size, because the bitmap is
            // not resized.
            t.Width = std::min(TileW, w - c * TileW);
            t.Height = std::min(TileH, h - r * TileH);
            t.CenterX = tp->ModelX(static_cast<double>(t.Left) + page->GetWidth() / 2);
            t.CenterY = tp->ModelY(static_cast<double>(t.Top) + page->GetHeight() / 2);
            Tiles.push_back(t);
        }
    page->SetColor(tpage->Color);
    // NextTile counts up first, so starting at -1 makes it show tile 0.
    TileIndex = -1;
    NextTile();
}

// Takes the place and view of the next tile from the prepared list. After the last tile both
// bitmaps are released.
void TTransparentTileDevice::NextTile() {
    ++TileIndex;
    Finished = TileIndex >= TileCount;
    if (Finished) {
        ReleaseBitmap();
        mask_.reset();
        return;
    }
    const TTile& t = Tiles[static_cast<std::size_t>(TileIndex)];
    TileLeft = t.Left;
    TileTop = t.Top;
    // From here on TileW and TileH are the size of the current tile, no longer the step of the
    // grid.
    TileW = t.Width;
    TileH = t.Height;
    if (TDevice* target = GetTarget()) GetProjection()->SetView(t.CenterX, t.CenterY, GetPage(), target->GetProjection()->Scale);
}

void TTransparentTileDevice::FlushPartial() {
    TDevice* target = GetTarget();
    if (target && GetBitmap()) target->DrawGraphicPixel(TileLeft, TileTop, *GetBitmap());
}

void TTransparentTileDevice::BeginLayer(int transparency) {
    // At 0 or 100, or without both bitmaps, no layer is opened: drawing goes on straight into the
    // image and EndLayer then does nothing.
    if (transparency == 0 || transparency == 100 || !mask_ || !GetBitmap()) return;
    const bool noUpdate = NoPageUpdate;
    // Attaching the mask would otherwise fit the page to it and lose the target's resolution.
    NoPageUpdate = true;
    SetCanvas(&mask_->Canvas());
    NoPageUpdate = noUpdate;
    // The mask starts as a copy of the image, so that EndLayer can tell the pixels the layer has
    // changed by comparing the two.
    mask_->Canvas().Draw(0, 0, *GetBitmap());
    Transparency = transparency;
    LayerPending = true;
}

void TTransparentTileDevice::EndLayer() {
    // A call without an open layer changes nothing, so it may follow every BeginLayer, even one
    // that opened none.
    if (!LayerPending) return;
    LayerPending = false;
    gfx::TBitmap* image = GetBitmap();
    if (!image || !mask_) return;
    const bool noUpdate = NoPageUpdate;
    NoPageUpdate = true;
    // Drawing goes back to the image, again without touching the page.
    SetCanvas(&image->Canvas());
    NoPageUpdate = noUpdate;
    // The percentage of the old picture that shows through. With 30, an old byte of 100 and a new
    // one of 200 give 140 + 30 = 170. Equal bytes are skipped, so untouched pixels do not lose a
    // unit to rounding.
    const int t = Transparency;
    const int rowBytes = std::min(image->Width(), mask_->Width()) * 3;
    const int rows = std::min(image->Height(), mask_->Height());
    for (int i = 0; i < rows; ++i) {
        std::uint8_t* o = image->ScanLine(i);
        const std::uint8_t* n = mask_->ScanLine(i);
        // Blending stops at the first unreadable row: the rows above are already blended and those
        // below keep the old picture.
        if (!o || !n) {
            ui::ShowMessage("Transp i:" + rtl::IntToStr(i) + " j:0 řádek bitmapy nelze číst");
            break;
        }
        // Only the pixel bytes: the padding at the end of a row is not picture.
        for (int j = 0; j < rowBytes; ++j)
            if (o[j] != n[j]) o[j] = static_cast<std::uint8_t>(n[j] * (100 - t) / 100 + o[j] * t / 100);
    }
    Transparency = 0;
    ui::ProcessMessages();
}

// Copies the rectangle, so later changes to the element have no effect. Null or an element of
// another class brings back the whole page. BeginTiles reads the region, so it must be set before
// that call.
void TTransparentTileDevice::SetRegion(TElement* element) {
    HasRegion = false;
    if (auto* e = As<TRectEntity>(element)) {
        Region = e->GetRectangle()->Value();
        HasRegion = true;
    }
}
