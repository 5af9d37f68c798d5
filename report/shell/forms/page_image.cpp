#include "report/shell/forms/page_image.h"

#include "report/shell/page_metrics.h"

namespace dexa {

void NovyObrazStranky(ui::TImage*& Image, bool NaSirku) {
    const gfx::TPoint rozmer = RozmerStranky(gfx::ScreenPixelsPerInch, NaSirku);
    QWidget* rodic = Image ? Image->parentWidget() : nullptr;
    delete Image;  // a Qt child: its parent lets go of it
    Image = new ui::TImage(rodic);  // owned by the parent
    Image->resize(rozmer.x, rozmer.y);
    if (rodic && rodic->isVisible()) Image->show();
}

}  // namespace dexa
