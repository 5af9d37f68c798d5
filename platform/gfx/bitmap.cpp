/*
 * Keeps a picture in a 24-bit image and lends out a canvas that paints on it. The canvas is made
 * at the first Canvas() call and then kept for the life of the bitmap, so references to it outlive
 * a change of size. SetSize ends painting, swaps the pixels and starts painting again.
 */
#include "platform/gfx/bitmap.h"

#include <QImage>

#include <cmath>

namespace gfx {

TBitmap::TBitmap(int width, int height, int pixelsPerInch) : image_(std::make_unique<QImage>()), ppi_(pixelsPerInch) {
    SetSize(width, height);
}

TBitmap::~TBitmap() { canvas_.reset(); }

int TBitmap::Width() const { return image_->width(); }
int TBitmap::Height() const { return image_->height(); }

void TBitmap::SetSize(int width, int height) {
    // The painter has to let go of the image before its pixels are replaced.
    if (canvas_) canvas_->End();
    *image_ = QImage(std::max(0, width), std::max(0, height), QImage::Format_BGR888);
    if (!image_->isNull()) {
        image_->fill(Qt::white);
        // Qt stores dots per metre: 96 / 0.0254 gives 3780.
        int dpm = static_cast<int>(std::lround(ppi_ / 0.0254));
        image_->setDotsPerMeterX(dpm);
        image_->setDotsPerMeterY(dpm);
    }
    if (canvas_) {
        if (image_->isNull()) *image_ = QImage(1, 1, QImage::Format_BGR888);
        canvas_->Begin(image_.get());
    }
}

std::uint8_t* TBitmap::ScanLine(int y) { return image_->scanLine(y); }

TCanvas& TBitmap::Canvas() {
    if (!canvas_) {
        if (image_->isNull()) SetSize(1, 1);  // a painter needs a surface; the default picture is one pixel
        canvas_ = std::make_unique<TPainterCanvas>(image_.get(), ppi_);
    }
    return *canvas_;
}

const QImage& TBitmap::Image() const { return *image_; }

bool TBitmap::SaveToFile(const std::string& path) const {
    return image_->save(QString::fromStdString(path));
}

TPagePicture::TPagePicture(double widthInches, double heightInches, int pixelsPerInch, bool landscape)
    : TBitmap(0, 0, pixelsPerInch) {
    int w = static_cast<int>(std::lround(widthInches * pixelsPerInch));
    int h = static_cast<int>(std::lround(heightInches * pixelsPerInch));
    // 8.5 x 12 inches at 100 give 850 x 1200, or 1200 x 850 when landscape.
    if (landscape) std::swap(w, h);
    SetSize(w, h);
}

}  // namespace gfx
