#include "framework/devices/devices.h"

#include <cmath>
#include <exception>

#include "platform/rtl/convert.h"
#include "platform/ui/service/ui_service.h"

// TBorderBuffer ----------------------------------------------------------------------------------

void TBorderBuffer::SetRectEntity(TRectEntity* entity) {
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
    BufferSize = static_cast<std::int32_t>(bytes);
    Points.reset(new TDevicePoint[std::max<std::size_t>(1, bytes / sizeof(TDevicePoint))]);
    for (int i = 0; i < entity->GetCount(); ++i) {
        auto* c = As<T2DCoordinate>(entity->GetElement(i));
        if (!c) continue;
        const TDevicePoint p{projection_->DeviceX(c->GetX()), projection_->DeviceY(c->GetY())};
        if (PointNo == 0 || !(Points[static_cast<std::size_t>(PointNo - 1)] == p)) Points[static_cast<std::size_t>(PointNo++)] = p;
    }
    if (MinPointNo == 0) MinPointNo = 3;
    if (PointNo < MinPointNo) {
        Points.reset();
        BufferSize = 0;
        PointNo = 0;
    }
}

void TBorderBuffer::ClipBuffer() {
    if (!Points || !entity_) return;
    if (entity_->IsInsideRect(GetMinX(), GetMinY(), GetMaxX(), GetMaxY())) return;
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
    page_ = ReferenceNumberOf(page);
    projection_ = ReferenceNumberOf(projection);
    projection->SetPage(page);
}

void TDevice::SetPenWidth(double w) {
    gfx::TPen* pen = GetPen();
    TPageProjection* proj = GetProjection();
    if (!pen || !proj) return;
    pen->Width = std::max(1, proj->DeviceLengthX(w));
}

void TDevice::RotatePoint(double& x, double& y) {
    TPageProjection* proj = GetProjection();
    if (!proj || proj->Angle == 0) return;
    const double dx = x - proj->RotateCenter_X, dy = y - proj->RotateCenter_Y;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double b = VectorAngle(dy, dx);
    const double nx = proj->RotateCenter_X + r * std::sin(proj->Angle + b);
    if (!std::isfinite(nx)) return;
    x = nx;
    const double ny = proj->RotateCenter_Y + r * std::cos(proj->Angle + b);
    if (std::isfinite(ny)) y = ny;
}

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
    T_Page* page = GetPage();
    if (!canvas_ || !page) return;
    canvas_->Brush.Color = static_cast<gfx::TColor>(page->Color);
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
    FontAngle = degrees;
}

void TCanvasDevice::LineTo(double mx, double my) {
    if (!canvas_) return;
    RotatePoint(mx, my);
    TPageProjection* proj = GetProjection();
    const std::int32_t x = proj->DeviceX(mx), y = proj->DeviceY(my);
    if (x == LastX && y == LastY) return;
    T_Page* page = GetPage();
    if (page && page->ClipToPrintRect) {
        bool inside = false, needsClip = false;
        TrivialLineTest(page->PrintRect, LastX, LastY, x, y, inside, needsClip);
        if (inside) {
            LastX = x, LastY = y;
            canvas_->LineTo(x, y);
        } else if (needsClip) {
            std::int32_t x1, y1, x2, y2;
            bool visible = false;
            ClipLine(page->PrintRect, LastX, LastY, x, y, x1, y1, x2, y2, visible);
            LastX = x, LastY = y;
            if (visible) {
                canvas_->MoveTo(x1, y1);
                canvas_->LineTo(x2, y2);
            } else {
                canvas_->MoveTo(LastX, LastY);
            }
        } else {
            LastX = x, LastY = y;
        }
        return;
    }
    LastX = x, LastY = y;
    canvas_->LineTo(x, y);
}

void TCanvasDevice::MoveTo(double mx, double my) {
    RotatePoint(mx, my);
    LastX = GetProjection()->DeviceX(mx);
    LastY = GetProjection()->DeviceY(my);
    if (canvas_) canvas_->MoveTo(LastX, LastY);
}

void TCanvasDevice::LineToPixel(int x, int y) {
    if (canvas_) canvas_->LineTo(x, y);
}

void TCanvasDevice::MoveToPixel(int x, int y) {
    if (canvas_) canvas_->MoveTo(x, y);
}

std::vector<gfx::TPoint> TCanvasDevice::BorderPoints(TRectEntity* entity, int minPointNo, bool rotate) {
    TPageProjection* proj = GetProjection();
    T_Page* page = GetPage();
    std::unique_ptr<TRectEntity> rotated;
    if (rotate && proj->Angle != 0) {
        rotated.reset(RotatedCopy(entity));
        entity = rotated.get();
    }
    TBorderBuffer buffer;
    buffer.SetProjection(proj);
    buffer.MinPointNo = minPointNo;
    buffer.SetValue(proj->ModelRect(page->PrintRect));
    buffer.ClipRect = page->PrintRect;
    buffer.SetRectEntity(entity);
    buffer.ClipBuffer();
    return buffer.PointList();
}

void TCanvasDevice::DrawPolyline(TElement* e) {
    auto* entity = As<TRectEntity>(e);
    if (!canvas_ || !entity) return;
    // Polylines are never rotated.
    const auto points = BorderPoints(entity, 2, false);
    if (!points.empty()) canvas_->Polyline(points);
}

void TCanvasDevice::DrawPolygon(TElement* e) {
    auto* entity = As<TRectEntity>(e);
    if (!canvas_ || !entity) return;
    const auto points = BorderPoints(entity, 3, true);
    if (!points.empty()) canvas_->Polygon(points);
}

namespace {

TEntity* HolesOf(TElement* area) {
    if (!area || !area->HasProperty("Holes")) return nullptr;
    return As<TEntity>(ObjectOfReferenceNumber(area->GetPropertyInteger("Holes")));
}

}  // namespace

TAreaBuffers TCanvasDevice::GetAreaBuffers(TElement* area) {
    TAreaBuffers out;
    auto* entity = As<TRectEntity>(area);
    if (!canvas_ || !entity) return out;
    auto outer = BorderPoints(entity, 3, true);
    if (outer.empty()) return out;
    std::vector<std::vector<gfx::TPoint>> rings{std::move(outer)};
    if (TEntity* holes = HolesOf(area))
        for (int i = 0; i < holes->GetCount(); ++i)
            if (auto* hole = As<TRectEntity>(holes->GetElement(i))) {
                auto ring = BorderPoints(hole, 3, true);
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
    if (buffers.Points.empty()) return;
    std::vector<std::vector<gfx::TPoint>> rings;
    std::size_t at = 0;
    for (std::int32_t n : buffers.Sizes) {
        rings.emplace_back(buffers.Points.begin() + static_cast<std::ptrdiff_t>(at),
                           buffers.Points.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(n)));
        at += static_cast<std::size_t>(n);
    }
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
double TCanvasDevice::TextHeight(const std::string& text) { return GetProjection()->ModelLength(TextHeightPixels(text)); }
double TCanvasDevice::TextWidth(const std::string& text) { return GetProjection()->ModelLength(TextWidthPixels(text)); }

void TCanvasDevice::DrawGraphic(const gfx::TBitmap& g, double x, double y) {
    if (canvas_) canvas_->Draw(GetProjection()->DeviceX(x), GetProjection()->DeviceY(y), g);
}

void TCanvasDevice::StretchDrawGraphic(const gfx::TBitmap& g, double x, double y, double w, double h) {
    if (!canvas_) return;
    TPageProjection* p = GetProjection();
    const int left = p->DeviceX(x), top = p->DeviceY(y);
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
    if (!page) {
        page = new T_Page();
        SetNextElement(page);
        page_ = ReferenceNumberOf(page);
    }
    const gfx::TRect clip = canvas_->ClipRect();
    const TDeviceRect r{clip.Left, clip.Top, clip.Right, clip.Bottom};
    page->SetPageRect(r);
    page->SetPrintRect(r);
    const double res = canvas_->PixelsPerInch() * 1000 / 25.4;
    page->SetResolution(res, res);
    TPageProjection* proj = GetProjection();
    proj->SetView(proj->Center_X, proj->Center_Y, page, proj->Scale);
}

// TBitmapDevice ----------------------------------------------------------------------------------

TBitmapDevice::~TBitmapDevice() {
    if (OwnsBitmap) delete bitmap_;
}

void TBitmapDevice::SetBitmap(gfx::TBitmap* bitmap) {
    if (bitmap_ == bitmap) return;
    if (OwnsBitmap) delete bitmap_;
    bitmap_ = bitmap;
    SetCanvas(bitmap ? &bitmap->Canvas() : nullptr);
}
