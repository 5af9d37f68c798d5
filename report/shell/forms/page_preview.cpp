/*
 * Builds a page preview window and draws one page both on a bitmap for the screen and on the
 * printer. KresliStranku of the derived form does the drawing for both outputs, and the
 * orientation given to the constructor sizes the default image and goes to the print job. The
 * constructor leaves the image empty, so NakresliNahled has to be called on the finished form.
 */
#include "report/shell/forms/page_preview.h"

#include <cmath>
#include <exception>

#include "platform/rtl/exception.h"
#include "platform/rtl/rounding.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/forms/print_notice.h"
#include "report/shell/page_metrics.h"
#include "report/shell/print_job.h"
#include "report/shell/report_state.h"

namespace dexa {

TNahledStranky::TNahledStranky(const std::string& Trida, gfx::TPrinterOrientation Orientace)
    : orientace_(Orientace) {
    ZapisOkno(this, Trida, {}, [this] { Close(); });
    SetClientSize(900, 640);
    Panel1 = Add<ui::TPanel>("Panel1");
    ui::SetAlign(Panel1, ui::TAlign::alBottom);
    ui::SetBounds(Panel1, 0, 600, 900, 40);
    BTisk = AddTo<ui::TBitBtn>(Panel1, "BTisk", "Tisk");
    BTisk->setToolTip(ui::Q("Výstup na výchozí tiskárnu"));
    ui::SetBounds(BTisk, 8, 7, 90, 26);
    BTisk->OnClick = [this] { BTiskClick(); };
    BitBtn1 = AddTo<ui::TBitBtn>(Panel1, "BitBtn1", "Návrat");
    ui::SetBounds(BitBtn1, 108, 7, 90, 26);
    BitBtn1->OnClick = [this] { Close(); };
    ScrollBox1 = Add<ui::TScrollBox>("ScrollBox1");
    ui::SetAlign(ScrollBox1, ui::TAlign::alClient);
    Image1 = AddTo<ui::TImage>(ScrollBox1->Area(), "Image1");
}

TNahledStranky::~TNahledStranky() {
    BeginDestroy();
    // Takes out the entry made in the constructor, whose close function holds this form's address.
    VymazOkno(this);
}

void TNahledStranky::FormClose(ui::TCloseAction& action) { action = ui::TCloseAction::caFree; }

void TNahledStranky::NakresliNahled() {
    const int ppi = gfx::ScreenPixelsPerInch;
    gfx::TPoint rozmer = RozmerStranky(ppi, orientace_ == gfx::TPrinterOrientation::Landscape);
    if (radkuObrazu_ > 0) {
        // A 1 by 1 bitmap serves only to measure the font, as the height must be known before the
        // real image is made.
        gfx::TBitmap mira(1, 1, ppi);
        PripravPlatnoTisku(mira.Canvas());
        const int vyska = radkuObrazu_ * mira.Canvas().TextHeight("A");
        // With 40 rows and a text height of 16 the image is 640 high and 905 wide (1.41421 * 640 =
        // 905.1).
        rozmer = {rtl::RoundHalfEvenToInt(std::sqrt(2.0) * vyska), vyska};
    }
    obraz_ = std::make_unique<gfx::TBitmap>(rozmer.x, rozmer.y, ppi);
    obraz_->Canvas().FillRect({0, 0, obraz_->Width(), obraz_->Height()});
    KresliStranku(obraz_->Canvas());
    Image1->SetPicture(*obraz_);
    ScrollBox1->FitArea();
}

void TNahledStranky::BTiskClick() {
    THlaseniTiskuOkno hlaseni;
    TiskniUlohu(orientace_, &hlaseni, [this](TUlohaTisku& uloha) {
        gfx::TCanvas& platno = uloha.Platno();
        PripravPlatnoTisku(platno);
        KresliStranku(platno);
    });
}

bool NakresliNeboZavri(TNahledStranky& Nahled) {
    try {
        Nahled.NakresliNahled();
        return true;
    } catch (const rtl::EProgramExit&) {
        // Stands before the general handler so that a program exit passes through instead of being
        // shown as an error.
        throw;
    } catch (const std::exception& e) {
        // The table cannot be read (a grid holds it): the reason, and no half-drawn preview.
        ui::ShowError(e.what());
        // Closing ends in caFree, so the caller must not use the form after false.
        Nahled.Close();
        return false;
    }
}

}  // namespace dexa
