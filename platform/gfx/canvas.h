#pragma once
// The drawing surface of the reports and devices: the platform canvas's operations over
// QPainter, and a recording canvas that keeps what was drawn where for tests.
#include "platform/gfx/graphics.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;
class QImage;

namespace gfx {

class TBitmap;

class TCanvas {
public:
    explicit TCanvas(int pixelsPerInch) : ppi_(pixelsPerInch) {}
    virtual ~TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont Font;
    TPen Pen;
    TBrush Brush;

    // "TCanvas", or "TPrinterCanvas" for the printer's canvas (drawing code asks by this name).
    virtual std::string ClassName() const { return "TCanvas"; }
    bool IsPrinterCanvas() const { return ClassName() == "TPrinterCanvas"; }
    int PixelsPerInch() const { return ppi_; }

    TPoint PenPos() const { return penPos_; }
    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    void LineTo(int x, int y);
    // Text with its top left corner at (x, y) in the current font; with a solid brush the text
    // cell is filled with the brush colour first. A rotated font turns around (x, y).
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    void Polyline(const std::vector<TPoint>& points);
    void Polygon(const std::vector<TPoint>& points);
    // Several closed polygons filled together with the even-odd rule.
    void PolyPolygon(const std::vector<std::vector<TPoint>>& polygons);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int x1, int y1, int x2, int y2);
    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);
    void Draw(int x, int y, const TBitmap& picture);
    void StretchDraw(const TRect& r, const TBitmap& picture);
    // The clipping rectangle: the whole surface unless narrowed.
    TRect ClipRect() const;
    void SetClipRect(std::optional<TRect> r);
    virtual TColor Pixel(int x, int y) const { return clWhite; }
    void SetPixel(int x, int y, TColor c);

protected:
    // What each surface does; the public operations keep the shared state.
    virtual void DoLine(TPoint a, TPoint b) = 0;
    virtual void DoText(int x, int y, const std::string& text) = 0;
    virtual void DoPolyline(const std::vector<TPoint>& points) = 0;
    virtual void DoPolygons(const std::vector<std::vector<TPoint>>& polygons) = 0;
    virtual void DoRectangle(const TRect& r) = 0;
    virtual void DoEllipse(const TRect& r) = 0;
    virtual void DoFill(const TRect& r, TColor c) = 0;
    virtual void DoDraw(const TRect& r, const TBitmap& picture) = 0;
    virtual void DoPixel(int x, int y, TColor c) = 0;
    virtual TRect Bounds() const = 0;
    virtual void DoClip(const std::optional<TRect>& r) {}

    std::optional<TRect> clip_;

private:
    int ppi_;
    TPoint penPos_;
};

// A canvas over a Qt paint device (image, PDF writer, printer) or over a painter lent by a widget.
class TPainterCanvas : public TCanvas {
public:
    TPainterCanvas(QPaintDevice* device, int pixelsPerInch);
    TPainterCanvas(QPainter* painter, int pixelsPerInch, TRect bounds);  // not owned
    ~TPainterCanvas() override;
    TColor Pixel(int x, int y) const override;
    QPainter* Painter() const { return painter_; }
    // Ends painting on the device (before the device is resized or finished); Begin starts
    // again on a device, keeping the canvas's font, pen and brush.
    void End();
    void Begin(QPaintDevice* device);

protected:
    void DoLine(TPoint a, TPoint b) override;
    void DoText(int x, int y, const std::string& text) override;
    void DoPolyline(const std::vector<TPoint>& points) override;
    void DoPolygons(const std::vector<std::vector<TPoint>>& polygons) override;
    void DoRectangle(const TRect& r) override;
    void DoEllipse(const TRect& r) override;
    void DoFill(const TRect& r, TColor c) override;
    void DoDraw(const TRect& r, const TBitmap& picture) override;
    void DoPixel(int x, int y, TColor c) override;
    TRect Bounds() const override;
    void DoClip(const std::optional<TRect>& r) override;

private:
    void ApplyPen();
    void ApplyBrush();
    std::unique_ptr<QPainter> owned_;
    QPainter* painter_ = nullptr;
    QPaintDevice* device_ = nullptr;
    TRect bounds_;
};

// Keeps every operation with the state it was drawn in; measures text like the other canvases.
class TRecordingCanvas : public TCanvas {
public:
    enum class Kind { Line, Text, Polyline, Polygons, Rectangle, Ellipse, Fill, Draw, Pixel };
    struct Op {
        Kind kind;
        std::vector<TPoint> points;              // Line: two; Polyline: all; Text: its corner
        std::vector<std::vector<TPoint>> polygons;
        TRect rect;                               // Rectangle, Ellipse, Fill, Draw
        std::string text;
        TFont font;
        TPen pen;
        TBrush brush;
        TColor color = clBlack;                   // Fill, Pixel
    };

    explicit TRecordingCanvas(int pixelsPerInch, TRect bounds = {0, 0, 100000, 100000}, bool printer = false)
        : TCanvas(pixelsPerInch), bounds_(bounds), printer_(printer) {}
    std::string ClassName() const override { return printer_ ? "TPrinterCanvas" : "TCanvas"; }

    std::vector<Op> ops;
    // The text operations with this text, in order.
    std::vector<const Op*> Texts(const std::string& text) const;

protected:
    void DoLine(TPoint a, TPoint b) override;
    void DoText(int x, int y, const std::string& text) override;
    void DoPolyline(const std::vector<TPoint>& points) override;
    void DoPolygons(const std::vector<std::vector<TPoint>>& polygons) override;
    void DoRectangle(const TRect& r) override;
    void DoEllipse(const TRect& r) override;
    void DoFill(const TRect& r, TColor c) override;
    void DoDraw(const TRect& r, const TBitmap& picture) override;
    void DoPixel(int x, int y, TColor c) override;
    TRect Bounds() const override { return bounds_; }

private:
    Op Make(Kind k) const;
    TRect bounds_;
    bool printer_;
};

}  // namespace gfx
