/*
 * Turns drawing calls in device pixels into Qt painting or into a list of recorded operations. The
 * public TCanvas methods prepare the arguments, keep the pen position and clip rectangle, and pass
 * on to the Do methods of the surface in use. The painter surface reads font, pen and brush at the
 * drawing call, so callers may change them freely in between. Its End has to run before the device
 * under it is replaced or destroyed; Begin then goes on with a new painter. Text is measured here
 * in the base class, so both surfaces agree on widths.
 */
#include "platform/gfx/canvas.h"

#include "platform/gfx/bitmap.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace gfx {

namespace {
// The channels are unpacked one by one because TColor has red in the low byte: 0x0000FF is red
// here, while Qt's own packed colours would read it as blue.
QColor ToQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QPolygon ToQPolygon(const std::vector<TPoint>& points) {
    QPolygon p;
    p.reserve(static_cast<int>(points.size()));
    for (const auto& pt : points) p << QPoint(pt.x, pt.y);
    return p;
}

Qt::PenStyle ToQt(TPenStyle s) {
    switch (s) {
        case TPenStyle::Solid: return Qt::SolidLine;
        case TPenStyle::Dash: return Qt::DashLine;
        case TPenStyle::Dot: return Qt::DotLine;
        case TPenStyle::DashDot: return Qt::DashDotLine;
        case TPenStyle::DashDotDot: return Qt::DashDotDotLine;
        case TPenStyle::Clear: break;
    }
    return Qt::NoPen;
}

Qt::BrushStyle ToQt(TBrushStyle s) {
    switch (s) {
        case TBrushStyle::Solid: return Qt::SolidPattern;
        case TBrushStyle::Clear: return Qt::NoBrush;
        case TBrushStyle::Horizontal: return Qt::HorPattern;
        case TBrushStyle::Vertical: return Qt::VerPattern;
        case TBrushStyle::FDiagonal: return Qt::FDiagPattern;
        case TBrushStyle::BDiagonal: return Qt::BDiagPattern;
        case TBrushStyle::Cross: return Qt::CrossPattern;
        case TBrushStyle::DiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::NoBrush;
}

// Puts the corners in order, so callers may give them either way round: {10, 10, 2, 4} becomes {2,
// 4, 10, 10}.
TRect Normalised(TRect r) {
    if (r.Right < r.Left) std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
    return r;
}
}  // namespace

// ---- shared state ----

void TCanvas::LineTo(int x, int y) {
    DoLine(penPos_, {x, y});
    penPos_ = {x, y};
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    DoText(x, y, text);
    // The pen ends at the right end of the text, at its top edge, ready for the next piece on the
    // same line.
    penPos_ = {x + TextWidth(text), y};
}

int TCanvas::TextWidth(const std::string& text) const {
    // ToQFont sets a pixel size from the canvas's resolution, so the width doesn't depend on the
    // device behind the canvas.
    return QFontMetrics(ToQFont(Font, ppi_)).horizontalAdvance(QString::fromStdString(text));
}

// The height is that of the font's line, whatever the text is; an empty text has it too.
int TCanvas::TextHeight(const std::string& text) const { return QFontMetrics(ToQFont(Font, ppi_)).height(); }

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    if (points.size() >= 2) DoPolyline(points);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    // A single polygon travels as a list of one and shares the closing and filling code with
    // PolyPolygon.
    if (points.size() >= 2) DoPolygons({points});
}

void TCanvas::PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) {
    if (!polygons.empty()) DoPolygons(polygons);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) { DoRectangle(Normalised({x1, y1, x2, y2})); }

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) { DoEllipse(Normalised({x1, y1, x2, y2})); }

void TCanvas::FillRect(const TRect& r) {
    if (Brush.Style != TBrushStyle::Clear) DoFill(Normalised(r), Brush.Color);
}

// Draws the frame as four one-pixel strips in the brush colour, inside the exclusive edges and
// without touching the interior. For {20, 0, 30, 10} the bottom strip is row 9 and the right one
// column 29. An empty rectangle draws nothing.
void TCanvas::FrameRect(const TRect& r0) {
    TRect r = Normalised(r0);
    if (r.Width() <= 0 || r.Height() <= 0) return;
    DoFill({r.Left, r.Top, r.Right, r.Top + 1}, Brush.Color);
    DoFill({r.Left, r.Bottom - 1, r.Right, r.Bottom}, Brush.Color);
    DoFill({r.Left, r.Top, r.Left + 1, r.Bottom}, Brush.Color);
    DoFill({r.Right - 1, r.Top, r.Right, r.Bottom}, Brush.Color);
}

void TCanvas::Draw(int x, int y, const TBitmap& picture) {
    DoDraw({x, y, x + picture.Width(), y + picture.Height()}, picture);
}

void TCanvas::StretchDraw(const TRect& r, const TBitmap& picture) { DoDraw(r, picture); }

TRect TCanvas::ClipRect() const { return clip_ ? *clip_ : Bounds(); }

void TCanvas::SetClipRect(std::optional<TRect> r) {
    // Kept besides being passed on: ClipRect answers from it, and a painter canvas needs it to set
    // the clip again in Begin.
    clip_ = r;
    DoClip(r);
}

void TCanvas::SetPixel(int x, int y, TColor c) { DoPixel(x, y, c); }

// ---- painter ----

TPainterCanvas::TPainterCanvas(QPaintDevice* device, int pixelsPerInch)
    : TCanvas(pixelsPerInch), owned_(std::make_unique<QPainter>(device)), device_(device) {
    // Drawing goes through painter_ whether the painter is owned or lent; owned_ is set only for
    // painters made here.
    painter_ = owned_.get();
    bounds_ = {0, 0, device->width(), device->height()};
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
}

// With a lent painter owned_ stays null, so End leaves it running for its owner. device_ stays
// null as well, so Pixel answers white.
TPainterCanvas::TPainterCanvas(QPainter* painter, int pixelsPerInch, TRect bounds)
    : TCanvas(pixelsPerInch), painter_(painter), bounds_(bounds) {}

TPainterCanvas::~TPainterCanvas() { End(); }

void TPainterCanvas::End() {
    // End may come several times, from a resize and again from the destructor, so a painter that
    // has already ended is left alone.
    if (owned_ && owned_->isActive()) owned_->end();
}

void TPainterCanvas::Begin(QPaintDevice* device) {
    End();
    owned_ = std::make_unique<QPainter>(device);
    painter_ = owned_.get();
    device_ = device;
    bounds_ = {0, 0, device->width(), device->height()};
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    // A new painter starts without a clip. Font, pen and brush need no such step, since they are
    // sent again with the operations that use them.
    if (clip_) DoClip(clip_);
}

void TPainterCanvas::ApplyPen() {
    QPen p(ToQColor(Pen.Color));
    // A width of 0 or less is drawn as 1, because Qt takes 0 as a hairline that ignores scaling.
    p.setWidth(std::max(1, Pen.Width));
    p.setStyle(ToQt(Pen.Style));
    // Flat caps end a thick line exactly at its end points, where Qt's default square cap would
    // lengthen it by half the width.
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(p);
}

void TPainterCanvas::ApplyBrush() { painter_->setBrush(QBrush(ToQColor(Brush.Color), ToQt(Brush.Style))); }

void TPainterCanvas::DoLine(TPoint a, TPoint b) {
    ApplyPen();
    painter_->drawLine(a.x, a.y, b.x, b.y);
}

void TPainterCanvas::DoText(int x, int y, const std::string& text) {
    QFont f = ToQFont(Font, PixelsPerInch());
    QFontMetrics fm(f);
    QString s = QString::fromStdString(text);
    painter_->save();
    // The origin moves to the text's corner first, so that the rotation turns around (x, y) and
    // the cell and the text share one local system.
    painter_->translate(x, y);
    // Orientation counts tenths of a degree counter-clockwise and Qt turns clockwise, so 900
    // becomes -90 degrees.
    if (Font.Orientation != 0) painter_->rotate(-Font.Orientation / 10.0);
    if (Brush.Style == TBrushStyle::Solid)
        painter_->fillRect(QRect(0, 0, fm.horizontalAdvance(s), fm.height()), ToQColor(Brush.Color));
    painter_->setFont(f);
    painter_->setPen(ToQColor(Font.Color));
    // Qt places text by its baseline; adding the ascent puts the top of the cell at y.
    painter_->drawText(0, fm.ascent(), s);
    // Takes back the shift, the rotation, the font and the pen together, or later drawing would be
    // displaced.
    painter_->restore();
}

void TPainterCanvas::DoPolyline(const std::vector<TPoint>& points) {
    ApplyPen();
    painter_->drawPolyline(ToQPolygon(points));
}

void TPainterCanvas::DoPolygons(const std::vector<std::vector<TPoint>>& polygons) {
    ApplyPen();
    ApplyBrush();
    QPainterPath path;
    // A point inside two nested polygons counts as outside, which makes the inner one a hole. That
    // works only because they all go into one path.
    path.setFillRule(Qt::OddEvenFill);
    for (const auto& poly : polygons) {
        QPolygon p = ToQPolygon(poly);
        // addPolygon leaves the figure open, so the first point is repeated to give the last side
        // its outline.
        if (!p.isEmpty()) p << p.front();
        path.addPolygon(p);
    }
    painter_->drawPath(path);
}

void TPainterCanvas::DoRectangle(const TRect& r) {
    ApplyPen();
    ApplyBrush();
    // The outline lies inside the exclusive right and bottom edges.
    painter_->drawRect(QRect(r.Left, r.Top, std::max(0, r.Width() - 1), std::max(0, r.Height() - 1)));
}

void TPainterCanvas::DoEllipse(const TRect& r) {
    ApplyPen();
    ApplyBrush();
    // One less in width and height, as for rectangles, since the outline adds a pixel at the right
    // and bottom.
    painter_->drawEllipse(QRect(r.Left, r.Top, std::max(0, r.Width() - 1), std::max(0, r.Height() - 1)));
}

void TPainterCanvas::DoFill(const TRect& r, TColor c) {
    if (r.Width() > 0 && r.Height() > 0) painter_->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQColor(c));
}

void TPainterCanvas::DoDraw(const TRect& r, const TBitmap& picture) {
    painter_->drawImage(QRect(r.Left, r.Top, r.Width(), r.Height()), picture.Image());
}

void TPainterCanvas::DoPixel(int x, int y, TColor c) {
    // Saved and restored so that the pen set for this point doesn't stay in the painter.
    painter_->save();
    painter_->setPen(ToQColor(c));
    painter_->drawPoint(x, y);
    painter_->restore();
}

TRect TPainterCanvas::Bounds() const { return bounds_; }

void TPainterCanvas::DoClip(const std::optional<TRect>& r) {
    if (r)
        painter_->setClipRect(QRect(r->Left, r->Top, r->Width(), r->Height()));
    else
        painter_->setClipping(false);
}

TColor TPainterCanvas::Pixel(int x, int y) const {
    // Pixels can be read back only from an image. Another device, a lent painter or a point
    // outside the image gives white.
    auto* image = dynamic_cast<QImage*>(device_);
    if (!image || !image->valid(x, y)) return clWhite;
    QRgb p = image->pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// ---- recording ----

TRecordingCanvas::Op TRecordingCanvas::Make(Kind k) const {
    // Copies the current state into the operation, so changing the canvas's font or pen later
    // doesn't alter what is already recorded.
    Op op{};
    op.kind = k;
    op.font = Font;
    op.pen = Pen;
    op.brush = Brush;
    return op;
}

// The pointers lead into ops, so they hold only until the next operation is recorded or the list
// is changed.
std::vector<const TRecordingCanvas::Op*> TRecordingCanvas::Texts(const std::string& text) const {
    std::vector<const Op*> out;
    for (const auto& op : ops)
        if (op.kind == Kind::Text && op.text == text) out.push_back(&op);
    return out;
}

void TRecordingCanvas::DoLine(TPoint a, TPoint b) {
    Op op = Make(Kind::Line);
    op.points = {a, b};
    ops.push_back(std::move(op));
}

void TRecordingCanvas::DoText(int x, int y, const std::string& text) {
    Op op = Make(Kind::Text);
    op.points = {{x, y}};
    op.text = text;
    // The upright text cell; a rotated font doesn't turn this rectangle.
    op.rect = {x, y, x + TextWidth(text), y + TextHeight(text)};
    ops.push_back(std::move(op));
}

void TRecordingCanvas::DoPolyline(const std::vector<TPoint>& points) {
    Op op = Make(Kind::Polyline);
    op.points = points;
    ops.push_back(std::move(op));
}

void TRecordingCanvas::DoPolygons(const std::vector<std::vector<TPoint>>& polygons) {
    Op op = Make(Kind::Polygons);
    op.polygons = polygons;
    ops.push_back(std::move(op));
}

void TRecordingCanvas::DoRectangle(const TRect& r) {
    Op op = Make(Kind::Rectangle);
    op.rect = r;
    ops.push_back(std::move(op));
}

void TRecordingCanvas::DoEllipse(const TRect& r) {
    Op op = Make(Kind::Ellipse);
    op.rect = r;
    ops.push_back(std::move(op));
}

void TRecordingCanvas::DoFill(const TRect& r, TColor c) {
    Op op = Make(Kind::Fill);
    op.rect = r;
    op.color = c;
    ops.push_back(std::move(op));
}

// Records where the picture went, but not its contents.
void TRecordingCanvas::DoDraw(const TRect& r, const TBitmap&) {
    Op op = Make(Kind::Draw);
    op.rect = r;
    ops.push_back(std::move(op));
}

void TRecordingCanvas::DoPixel(int x, int y, TColor c) {
    Op op = Make(Kind::Pixel);
    op.points = {{x, y}};
    op.color = c;
    ops.push_back(std::move(op));
}

}  // namespace gfx
