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

TPanelNahledu PridejPanelNahledu(ui::TForm& Form, std::function<void()> Tisk) {
    TPanelNahledu p{};
    p.Panel1 = Form.Add<ui::TPanel>("Panel1");
    ui::SetAlign(p.Panel1, ui::TAlign::alBottom);
    ui::SetBounds(p.Panel1, 0, 600, 900, 40);
    p.BTisk = Form.AddTo<ui::TBitBtn>(p.Panel1, "BTisk", "Tisk");
    p.BTisk->setToolTip(ui::Q("Výstup na výchozí tiskárnu"));
    ui::SetBounds(p.BTisk, 8, 7, 90, 26);
    p.BTisk->OnClick = std::move(Tisk);
    p.BitBtn1 = Form.AddTo<ui::TBitBtn>(p.Panel1, "BitBtn1", "Návrat");
    ui::SetBounds(p.BitBtn1, 108, 7, 90, 26);
    p.BitBtn1->OnClick = [&Form] { Form.Close(); };
    return p;
}

TNahledStranky::TNahledStranky(const std::string& Trida, gfx::TPrinterOrientation Orientace)
    : orientace_(Orientace) {
    ZapisOkno(this, Trida, {}, [this] { Close(); });
    SetClientSize(900, 640);
    const TPanelNahledu panel = PridejPanelNahledu(*this, [this] { BTiskClick(); });
    Panel1 = panel.Panel1;
    BTisk = panel.BTisk;
    BitBtn1 = panel.BitBtn1;
    ScrollBox1 = Add<ui::TScrollBox>("ScrollBox1");
    ui::SetAlign(ScrollBox1, ui::TAlign::alClient);
    Image1 = AddTo<ui::TImage>(ScrollBox1->Area(), "Image1");
}

TNahledStranky::~TNahledStranky() {
    BeginDestroy();
    VymazOkno(this);
}

void TNahledStranky::FormClose(ui::TCloseAction& action) { action = ui::TCloseAction::caFree; }

void TNahledStranky::NakresliNahled() {
    const int ppi = gfx::ScreenPixelsPerInch;
    const gfx::TPoint rozmer = RozmerNahledu(ppi);
    obraz_ = std::make_unique<gfx::TBitmap>(rozmer.x, rozmer.y, ppi);
    obraz_->Canvas().FillRect({0, 0, obraz_->Width(), obraz_->Height()});
    KresliStranku(obraz_->Canvas());
    Image1->SetPicture(*obraz_);
    ScrollBox1->FitArea();
}

gfx::TPoint TNahledStranky::RozmerNahledu(int PixelyNaPalec) const {
    if (radkuObrazu_ > 0) {
        gfx::TBitmap mira(1, 1, PixelyNaPalec);
        PripravPlatnoTisku(mira.Canvas());
        const int vyska = radkuObrazu_ * mira.Canvas().TextHeight("A");
        return {rtl::RoundHalfEvenToInt(std::sqrt(2.0) * vyska), vyska};
    }
    return RozmerStranky(PixelyNaPalec, orientace_ == gfx::TPrinterOrientation::Landscape);
}

void TNahledStranky::BTiskClick() {
    THlaseniTiskuOkno hlaseni;
    TiskniUlohu(orientace_, &hlaseni, [this](TUlohaTisku& uloha) {
        gfx::TCanvas& platno = uloha.Platno();
        PripravPlatnoTisku(platno);
        KresliStranku(platno);
    }, true, Caption());
}

bool NakresliNeboZavri(TNahledStranky& Nahled) {
    return NakresliNeboZavri(Nahled, [&] { Nahled.NakresliNahled(); });
}

bool NakresliNeboZavri(ui::TForm& Okno, const std::function<void()>& Kresli) {
    try {
        Kresli();
        return true;
    } catch (const rtl::EProgramExit&) {
        throw;
    } catch (const std::exception& e) {
        // The table cannot be read (a grid holds it): the reason, and no half-drawn preview.
        ui::ShowError(e.what());
        Okno.Close();
        return false;
    }
}

}  // namespace dexa
