#include "platform/ui/page_image.h"

#include "platform/rtl/rounding.h"

namespace ui {

namespace {
// The sheet every preview shows, in inches (upright).
constexpr double SirkaObrazuStrankyPalce = 8.5;
constexpr double VyskaObrazuStrankyPalce = 12.0;
}  // namespace

void NovyObrazStranky(TImage*& Image, bool NaSirku) {
    const int sirka = rtl::RoundHalfEvenToInt(gfx::ScreenPixelsPerInch * SirkaObrazuStrankyPalce);
    const int vyska = rtl::RoundHalfEvenToInt(gfx::ScreenPixelsPerInch * VyskaObrazuStrankyPalce);
    QWidget* rodic = Image ? Image->parentWidget() : nullptr;
    delete Image;  // a Qt child: its parent lets go of it
    Image = new TImage(rodic);  // owned by the parent
    Image->resize(NaSirku ? vyska : sirka, NaSirku ? sirka : vyska);
    if (rodic && rodic->isVisible()) Image->show();
}

}  // namespace ui
