#pragma once
// The base of a result table's page preview: the page image in a scroll box, a bottom panel with
// "Tisk" (through the print job) and "Návrat". A derived form gives its name, size and the page
// drawing (KresliStranku), drawn the same on the preview image and on the printer. The form
// enters itself in the register of open windows under its class name with its close, so that a
// computation closes it before it runs; it frees itself when closed.
//
// A preview whose design differs (more images, tab pages) derives further or stays on its own.
#include <memory>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "report/shell/forms/open_once.h"

namespace dexa {

class TNahledStranky : public ui::TForm {
public:
    // Trida: the class name in the register; Orientace: how the page lies on the preview and
    // the printer (landscape: 12 x 8.5 inches).
    TNahledStranky(const std::string& Trida, gfx::TPrinterOrientation Orientace);
    ~TNahledStranky() override;

    ui::TScrollBox* ScrollBox1;
    ui::TImage* Image1;
    ui::TPanel* Panel1;
    ui::TBitBtn* BTisk;
    ui::TBitBtn* BitBtn1;

    // The page image the preview shows, one page at the screen's resolution.
    const gfx::TBitmap* Obraz() const { return obraz_.get(); }
    // Draws the page anew on a new image.
    void NakresliNahled();
    // The page on the printer in the form's orientation, with the printing notice.
    void BTiskClick();
    void FormClose(ui::TCloseAction& action) override;

protected:
    // The page on the canvas, upright (the preview and this form's own print).
    virtual void KresliStranku(gfx::TCanvas& Canvas) = 0;
    // An image Radku text lines of "A" high in the program's printer font and the square root of
    // 2 times as wide, in place of the whole page.
    void ObrazVRadcich(int Radku) { radkuObrazu_ = Radku; }

private:
    gfx::TPrinterOrientation orientace_;
    int radkuObrazu_ = 0;
    std::unique_ptr<gfx::TBitmap> obraz_;
};

// Opens the preview of that class once (open_once.h) with a fresh page image; when the page
// cannot be drawn (its table held elsewhere, missing) the reason is shown and the preview closed.
// The form, or nullptr after a failure.
template <class Form>
Form* OtevriNahled(const std::string& Caption);

bool NakresliNeboZavri(TNahledStranky& Nahled);

template <class Form>
Form* OtevriNahled(const std::string& Caption) {
    Form* f = ZalozJednou<Form>();
    if (!NakresliNeboZavri(*f)) return nullptr;
    UkazOkno(*f, Caption);
    return f;
}

}  // namespace dexa
