#pragma once
// 24-bit pictures with scan lines (blue, green, red bytes, as the drawing devices expect) and
// the page picture of a preview: a white sheet of a size in inches at a resolution.
#include "platform/gfx/canvas.h"

#include <cstdint>
#include <memory>
#include <string>

class QImage;

namespace gfx {

class TBitmap {
public:
    explicit TBitmap(int width = 0, int height = 0, int pixelsPerInch = ScreenPixelsPerInch);
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const;
    int Height() const;
    // A new size keeps nothing of the old picture; the new one is white.
    void SetSize(int width, int height);
    int PixelsPerInch() const { return ppi_; }
    // The bytes of row y: three per pixel, blue, green, red.
    std::uint8_t* ScanLine(int y);
    TCanvas& Canvas();
    const QImage& Image() const;
    bool SaveToFile(const std::string& path) const;  // format from the ending (.png, .bmp ...)

private:
    std::unique_ptr<QImage> image_;
    std::unique_ptr<TPainterCanvas> canvas_;
    int ppi_;
};

// A sheet width x height inches (swapped when landscape) at the given resolution.
class TPagePicture : public TBitmap {
public:
    TPagePicture(double widthInches, double heightInches, int pixelsPerInch, bool landscape = false);
};

}  // namespace gfx
