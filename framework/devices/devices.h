#pragma once
// Drawing devices: surfaces that take model geometry (metres, Y up) and draw it through the
// drawing layer (platform/gfx). A device owns its page and page projection as children.
//
// The drawing layer stands in for the platform's device contexts: a logical font is a
// gfx::TFont whose Orientation is the escapement in tenths of a degree, a "compatible bitmap"
// is a gfx::TBitmap, the canvas's resolution is the logical pixels per inch, and the handle of
// a canvas is a non-zero number that identifies it (nothing reads it).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/geometry/geometry_elements.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

// Geometry with more device points than this is not drawn (its buffer would pass 2,500,000 bytes).
constexpr std::size_t kMaxBorderBufferBytes = 2500000;

// The device points of one entity's vertices, optionally clipped to a rectangle. Its own extent
// is the visible model extent.
class TBorderBuffer : public Derive<TBorderBuffer, TRectangle> {
public:
    using Derive::Derive;
    TDeviceRect ClipRect;
    // Fewest points worth keeping; 0 means 3.
    std::int32_t MinPointNo = 0;
    std::int32_t PointNo = 0;
    std::int32_t BufferSize = 0;
    TOrezavacPloch::TBuffer Points;

    void SetProjection(TPageProjection* projection) { projection_ = projection; }
    // Buffers the entity's coordinate children as device points (repeats dropped). Geometry
    // past the size limit is not buffered, with a line in the warning log.
    void SetRectEntity(TRectEntity* entity);
    // Nothing when the entity lies inside the visible extent.
    void ClipBuffer();
    std::vector<gfx::TPoint> PointList() const;
    static void Publish(TPublisher<TBorderBuffer>& p);

private:
    TPageProjection* projection_ = nullptr;
    TRectEntity* entity_ = nullptr;
};

// The rings of an area as one point list with the point count of each ring.
struct TAreaBuffers {
    std::vector<gfx::TPoint> Points;
    std::vector<std::int32_t> Sizes;
    std::size_t TotalBytes = 0;
    int RingCount = 0;
};

class TDevice : public Derive<TDevice, TOwnerEntity> {
public:
    TDevice();
    explicit TDevice(TEnvelopeTag t) : Derive(t) {}

    T_Page* GetPage() const { return As<T_Page>(ObjectOfReferenceNumber(page_)); }
    TPageProjection* GetProjection() const { return As<TPageProjection>(ObjectOfReferenceNumber(projection_)); }

    virtual gfx::TBrush* GetBrush() { return nullptr; }
    virtual gfx::TFont* GetFont() { return nullptr; }
    virtual gfx::TPen* GetPen() { return nullptr; }
    virtual gfx::TColor GetPixel(double, double) { return 0; }
    virtual std::intptr_t GetHandle() = 0;
    virtual void SetBrush(const gfx::TBrush&) {}
    virtual void SetFont(const gfx::TFont&) {}
    virtual void SetPen(const gfx::TPen&) {}
    // Width = DeviceLengthX(W), at least 1.
    virtual void SetPenWidth(double w);
    virtual void SetPixel(gfx::TColor, double, double) {}
    virtual void SetVisible(bool) = 0;
    virtual void SetCaption(const std::string&) {}
    virtual gfx::TColor GetTextColor() { return 0; }
    virtual void SetTextColor(gfx::TColor) {}
    virtual void Clear() = 0;
    virtual void BeginLayer(int) {}
    virtual void EndLayer() {}
    virtual void FillRect(const TModelRect&) {}
    virtual void FrameRect(const TModelRect&) {}
    // Text devices only: elsewhere they raise the platform's "Abstract Error".
    virtual void Write(const std::string& text);
    virtual void WriteLn(const std::string& text);
    virtual void SetFontAngle(double) {}
    virtual void LineTo(double, double) {}
    virtual void MoveTo(double, double) {}
    virtual void LineToPixel(int, int) {}
    virtual void MoveToPixel(int, int) {}
    virtual TAreaBuffers GetAreaBuffers(TElement*) { return {}; }
    virtual void DrawPolyline(TElement*) {}
    virtual void DrawPolygon(TElement*) {}
    virtual void DrawArea(TElement*) {}
    virtual void Rectangle(double, double, double, double) {}
    virtual void TextOut(const std::string&, double, double) {}
    virtual void TextOutPixel(int, int, const std::string&) {}
    virtual int TextHeightPixels(const std::string&) { return 0; }
    virtual int TextWidthPixels(const std::string&) { return 0; }
    virtual double TextHeight(const std::string&) { return 0; }
    virtual double TextWidth(const std::string&) { return 0; }
    virtual void DrawGraphic(const gfx::TBitmap&, double, double) {}
    virtual void StretchDrawGraphic(const gfx::TBitmap&, double, double, double, double) {}
    virtual void DrawGraphicPixel(int, int, const gfx::TBitmap&) {}
    virtual void StretchDrawGraphicPixel(int, int, const gfx::TBitmap&, int, int) {}
    virtual void BeginOutput() = 0;
    virtual void EndOutput() {}
    // No caller uses it; text devices do nothing, the others raise "Abstract Error".
    virtual void ReservedOutputStep();
    virtual void UpdatePage(int kind) = 0;

    // The map turns clockwise by the projection's Angle about its rotation centre.
    void RotatePoint(double& x, double& y);
    // A new rect entity of the entity's coordinates rotated; the caller owns it.
    TRectEntity* RotatedCopy(TRectEntity* entity);

protected:
    std::int32_t page_ = 0;
    std::int32_t projection_ = 0;
};

class TCanvasDevice : public Derive<TCanvasDevice, TDevice> {
public:
    using Derive::Derive;
    bool NoPageUpdate = false;
    double FontAngle = 0;
    std::int32_t LastX = 0, LastY = 0;

    gfx::TCanvas* GetCanvas() const { return canvas_; }
    // Not owned; a canvas takes the page from itself unless NoPageUpdate.
    virtual void SetCanvas(gfx::TCanvas* canvas);

    gfx::TBrush* GetBrush() override;
    gfx::TFont* GetFont() override;
    gfx::TPen* GetPen() override;
    gfx::TColor GetPixel(double x, double y) override;
    std::intptr_t GetHandle() override { return reinterpret_cast<std::intptr_t>(canvas_); }
    void SetBrush(const gfx::TBrush& b) override;
    void SetFont(const gfx::TFont& f) override;
    void SetPen(const gfx::TPen& p) override;
    void SetPixel(gfx::TColor c, double x, double y) override;
    void SetVisible(bool) override {}
    gfx::TColor GetTextColor() override;
    void SetTextColor(gfx::TColor c) override;
    // Fills the print rectangle (ClipToPrintRect) or the canvas's clip rectangle with the page colour.
    void Clear() override;
    void FillRect(const TModelRect& r) override;
    void FrameRect(const TModelRect& r) override;
    void SetFontAngle(double degrees) override;
    void LineTo(double x, double y) override;
    void MoveTo(double x, double y) override;
    void LineToPixel(int x, int y) override;
    void MoveToPixel(int x, int y) override;
    TAreaBuffers GetAreaBuffers(TElement* area) override;
    void DrawPolyline(TElement* e) override;
    void DrawPolygon(TElement* e) override;
    void DrawArea(TElement* e) override;
    void Rectangle(double x1, double y1, double x2, double y2) override;
    void TextOut(const std::string& text, double x, double y) override;
    void TextOutPixel(int x, int y, const std::string& text) override;
    int TextHeightPixels(const std::string& text) override;
    int TextWidthPixels(const std::string& text) override;
    double TextHeight(const std::string& text) override;
    double TextWidth(const std::string& text) override;
    void DrawGraphic(const gfx::TBitmap& g, double x, double y) override;
    void StretchDrawGraphic(const gfx::TBitmap& g, double x, double y, double w, double h) override;
    void DrawGraphicPixel(int x, int y, const gfx::TBitmap& g) override;
    void StretchDrawGraphicPixel(int x, int y, const gfx::TBitmap& g, int w, int h) override;
    void BeginOutput() override { Clear(); }
    // The page from the canvas: its clip rectangle and resolution; the view is kept.
    void UpdatePage(int kind) override;

protected:
    // The rectangle lines and areas are clipped to: the page's print rectangle.
    virtual TDeviceRect BorderClipRect() { return GetPage()->PrintRect; }

private:
    // The entity's device points, clipped to the print rectangle when Clip; MinPointNo as given.
    std::vector<gfx::TPoint> BorderPoints(TRectEntity* entity, int minPointNo, bool rotate, bool clip = true);
    gfx::TRect DeviceRectOf(const TModelRect& r);
    gfx::TCanvas* canvas_ = nullptr;
};

class TBitmapDevice : public Derive<TBitmapDevice, TCanvasDevice> {
public:
    using Derive::Derive;
    ~TBitmapDevice() override;
    bool OwnsBitmap = false;
    gfx::TBitmap* GetBitmap() const { return bitmap_; }
    // Frees the previous bitmap when owned.
    void SetBitmap(gfx::TBitmap* bitmap);

private:
    gfx::TBitmap* bitmap_ = nullptr;
};

// What the tile devices size their bitmaps by. Unset, the memory figures are TMemoryElement's
// and bitmaps fail only when memory runs out; tests set both.
struct TTileMemory {
    std::uint64_t AvailPhys = 0;
    std::uint64_t AvailPageFile = 0;
};
namespace tile_memory {
extern std::optional<TTileMemory> Figures;
// A bitmap of more bytes than this fails as if memory had run out; 0 means no limit.
extern std::uint64_t BitmapLimit;
}  // namespace tile_memory

// The bytes a tile may take: 20,000,000, or RASTER/MEMORY_TILE of the world's system register,
// capped by the available memory. Critically short memory posts a warning (from Poster) and
// gives 0, which means no limit.
std::int64_t TileMemoryBudget(TElement* poster);

// Renders a large target tile by tile into a memory bitmap, copying each tile onto the
// target: horizontal stripes as wide as the target. A tile's pixel (0, 0) lands exactly on the
// target pixel (TileLeft, TileTop) and shapes are cut at the target's border, not the tile's,
// so the tiles join without seams.
class TTileDevice : public Derive<TTileDevice, TBitmapDevice> {
public:
    using Derive::Derive;
    bool Finished = false;
    std::int32_t TileCount = 0, TileIndex = 0, TileTop = 0, TileLeft = 0;

    // Not owned; nil once the target is destroyed.
    TDevice* GetTarget() const { return As<TDevice>(ObjectOfReferenceNumber(target_)); }
    // An empty target, or one whose single rows cannot be allocated, gives no tile (Finished).
    virtual void BeginTiles(TDevice* target);
    // Copies the tile as drawn so far onto the target.
    virtual void FlushPartial();
    virtual void NextTile();
    void EndOutput() override { FlushPartial(); }

protected:
    // The target's print rectangle seen from this tile: a shape is cut exactly where the
    // target would cut it, so a tile holds the same pixels as the target drawn at once.
    TDeviceRect BorderClipRect() override;
    // Sets the view so that the page's pixel (0, 0) shows the target's pixel (left, top).
    void ShowTargetFrom(std::int32_t left, std::int32_t top);
    void ReleaseBitmap() { SetBitmap(nullptr); }
    std::int32_t target_ = 0;
};

// A grid of tiles over the target page, or over a region of it, with semi-transparent layers
// drawn on a mask and blended into the image.
class TTransparentTileDevice : public Derive<TTransparentTileDevice, TTileDevice> {
public:
    using Derive::Derive;
    struct TTile {
        std::int32_t Width = 0, Height = 0, Left = 0, Top = 0;
        double CenterX = 0, CenterY = 0;
    };
    bool LayerPending = false;
    std::int32_t Transparency = 0;
    std::vector<TTile> Tiles;
    std::int32_t TileH = 0, TileW = 0;
    TModelRect Region;
    bool HasRegion = false;
    std::int32_t RegionTop = 0, RegionLeft = 0;

    gfx::TBitmap* GetMask() const { return mask_.get(); }
    void BeginTiles(TDevice* target) override;
    void NextTile() override;
    void FlushPartial() override;
    // Transparency 0 and 100 draw straight onto the image.
    void BeginLayer(int transparency) override;
    void EndLayer() override;
    // A rect entity's extent becomes the region; anything else clears it.
    void SetRegion(TElement* element);

private:
    // Halves the larger side of the grid cell, doubling its columns or rows.
    void HalveLargerSide(int& columns, int& rows);
    std::unique_ptr<gfx::TBitmap> mask_;
};
