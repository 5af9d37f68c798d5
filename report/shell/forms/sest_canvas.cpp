/*
 * Builds the preview window of the list reports and supplies the report engine, its base
 * TCanvasReport, with the controls and the canvas it works on. The engine reaches the page through
 * PictureCanvas, the page lists through TPageChoice wrappers around the combo boxes, and the
 * printing notice through a pair of overrides. Button clicks go the other way, from the form into
 * the engine. InstallSestCanvas registers the factory that creates this form.
 */
#include "report/shell/forms/sest_canvas.h"

#include <climits>

#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"
#include "platform/ui/page_image.h"
#include "platform/ui/preview_controls.h"
#include "report/shell/lists/report_opener.h"
#include "report/shell/report_state.h"
#include "shared_routines/canvas_report/forms/page_choice.h"

namespace dexa {

using sestavy::TComboChoice;

TFSestCanvas::TFSestCanvas() {
    SetName("FSestCanvas");
    SetCaption("Náhled sestavy");
    // Comes before the other controls because they are placed on Panel1, and this constructor
    // creates no panel itself.
    ui::PostavOvladaniNahledu(*this, *this, 124, [this](QObject* b) { SBOnClick(b); });
    CBStranka = AddTo<ui::TComboBox>(Panel1, "CBStranka");
    ui::SetBounds(CBStranka, 140, 24, 60, 21);
    CBStranka->setToolTip(ui::Q("Výběr stránky podle pořadí"));
    CBStranka->OnChange = [this] { CBStrankaChange(); };

    CBPageNumber = AddTo<ui::TCheckBox>(Panel1, "CBPageNumber", "Číslovat");
    ui::SetBounds(CBPageNumber, 212, 26, 64, 17);
    Label2 = AddTo<ui::TLabel>(Panel1, "Label2", "od:");
    ui::SetBounds(Label2, 280, 28, 20, 13);
    SEFirstPageNum = AddTo<ui::TSpinEdit>(Panel1, "SEFirstPageNum", 1, 100, 1);
    ui::SetBounds(SEFirstPageNum, 302, 24, 50, 22);
    SEFirstPageNum->OnChange = [this] { SEFirstPageNumChange(); };
    LabelTiskOd = AddTo<ui::TLabel>(Panel1, "LabelTiskOd", "Tisknout stránky od:");
    ui::SetBounds(LabelTiskOd, 360, 6, 110, 13);
    LabelTiskDo = AddTo<ui::TLabel>(Panel1, "LabelTiskDo", "Tisknout stránky do:");
    ui::SetBounds(LabelTiskDo, 360, 32, 110, 13);
    CBTiskOd = AddTo<ui::TComboBox>(Panel1, "CBTiskOd");
    ui::SetBounds(CBTiskOd, 472, 2, 60, 21);
    CBTiskDo = AddTo<ui::TComboBox>(Panel1, "CBTiskDo");
    ui::SetBounds(CBTiskDo, 472, 28, 60, 21);
    for (ui::TComboBox* c : {CBTiskOd, CBTiskDo}) c->setToolTip(ui::Q("Výběr stránek k tisku"));
    // All start hidden; ShowPrintRange later switches the last four, but not the three for page
    // numbering.
    for (QWidget* w : std::initializer_list<QWidget*>{CBPageNumber, Label2, SEFirstPageNum, LabelTiskOd, LabelTiskDo,
                                                      CBTiskOd, CBTiskDo})
        w->hide();

    BBTisk = AddTo<ui::TBitBtn>(Panel1, "BBTisk", "Tisk");
    ui::SetBounds(BBTisk, 560, 14, 80, 28);
    BBTisk->setToolTip(ui::Q("Tisk na výchozí tiskárnu"));
    BBTisk->OnClick = [this] { BBTiskClick(); };
    SpeedButton1 = ui::SpeedButton(*this, Panel1, "SpeedButton1", "Menu", "Aktivuje hlavní nabídku aplikace.");
    ui::SetBounds(SpeedButton1, 648, 14, 44, 28);
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    BBClose = AddTo<ui::TBitBtn>(Panel1, "BBClose", "Návrat", ui::TBitBtnKind::bkClose);
    ui::SetBounds(BBClose, 704, 14, 96, 28);
    BBClose->setToolTip(ui::Q("Ukončení náhledu"));
    BBClose->OnClick = [this] { Close(); };

    // The wrappers are given the combo boxes themselves, so they can be made only after these
    // exist.
    pageChoice_ = std::make_unique<TComboChoice>(CBStranka);
    printFrom_ = std::make_unique<TComboChoice>(CBTiskOd);
    printTo_ = std::make_unique<TComboChoice>(CBTiskDo);
    picture_ = std::make_unique<gfx::TPagePicture>(SirkaStrankyPalce, VyskaStrankyPalce, gfx::ScreenPixelsPerInch);
    // The window is entered by its TCanvasReport part, whose address differs from that of the form
    // under multiple inheritance.
    ZapisOkno(static_cast<TCanvasReport*>(this), "TFSestCanvas", {}, [this] { Close(); });
    FormCreate();
}

// Bases are destroyed in reverse order of declaration: TCanvasReport goes before ui::TForm, which
// still holds the child controls at that point.
TFSestCanvas::~TFSestCanvas() {
    // The controls go with the window after the engine; nothing may call back into it then.
    CBStranka->OnChange = nullptr;
    SEFirstPageNum->OnChange = nullptr;
}

void TFSestCanvas::FormCreate() {
    ui::ProcessMessages();
    // Lifts the limit of 100 given at creation, so that numbering may start higher.
    SEFirstPageNum->setMaximum(INT_MAX);
    FirstPageNumber = SEFirstPageNum->Value();
    Mira = std::make_unique<TOMira>();
    GroupField.clear();
}

void TFSestCanvas::FormClose(ui::TCloseAction& action) {
    if (Query1.Active()) Query1.Close();
    ui::ProcessMessages();
    // Mira, made in FormCreate, is freed on closing, ahead of the form itself, so nothing may
    // measure with it from here on.
    Mira.reset();
    action = ui::TCloseAction::caFree;
}

void TFSestCanvas::SEFirstPageNumChange() { FirstPageNumber = SEFirstPageNum->Value(); }

// Passes the button's object name to the engine's string overload; the name therefore selects the
// action, and renaming a button changes what its click does.
void TFSestCanvas::SBOnClick(QObject* Sender) { SBOnClick(Sender->objectName().toStdString()); }

void TFSestCanvas::SpeedButton1Click() {
    if (ui::TForm* main = ui::MainForm()) {
        main->raise();
        main->activateWindow();
    }
}

void TFSestCanvas::NewPagePicture() {
    ui::NovyObrazStranky(Image1, Landscape);
    // The previous picture is freed here, so a canvas reference taken earlier from PictureCanvas
    // is no longer valid and has to be fetched again.
    picture_ = std::make_unique<gfx::TPagePicture>(SirkaStrankyPalce, VyskaStrankyPalce, gfx::ScreenPixelsPerInch,
                                                   Landscape);
}

void TFSestCanvas::SetPictureVisible(bool on) {
    ui::UkazObrazNahledu(*this, *picture_, on);
}

void TFSestCanvas::ShowPrintRange(bool on) {
    TCanvasReport::ShowPrintRange(on);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelTiskOd, LabelTiskDo, CBTiskOd, CBTiskDo}) w->setVisible(on);
}

void TFSestCanvas::ShowPrintNotice() { notice_.Ukaz(); }

void TFSestCanvas::ClosePrintNotice() { notice_.Zavri(); }

// Frees the whole form, the engine part included; the caller's TCanvasReport pointer must not be
// used afterwards.
void TFSestCanvas::Release() { ui::FreeForm(this); }

void InstallSestCanvas() {
    SetPreviewFactory([]() -> TCanvasReport* { return ui::CreateForm<TFSestCanvas>(); });
}

}  // namespace dexa
