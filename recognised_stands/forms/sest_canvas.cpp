/*
 * Gives the printed list its preview window: the report engine in the base class draws on picture_
 * and calls back here for the page choice, the captions, the print notice and the showing of the
 * window. The constructor builds the controls before the objects that use them and calls
 * FormCreate last. Closing ends the report's query and frees the window, so a pointer from
 * ZobrazSestavuUznanych is good only until then.
 */
#include "recognised_stands/forms/sest_canvas.h"

#include <QApplication>

#include "platform/ui/application.h"
#include "platform/ui/page_image.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/canvas_report/forms/page_choice.h"

namespace pelgon {

TFSestCanvas::TFSestCanvas() {
    SetName("FSestCanvas");
    SetCaption(kTitulekSestavyUznanych);
    // Comes before the other controls, which take Panel1 and Panel2 as their parents.
    ui::PostavOvladaniNahledu(*this, *this, 194, [this](QObject* b) { SBOnClick(b); });
    CBStranka = AddTo<ui::TComboBox>(Panel2, "CBStranka");
    ui::SetBounds(CBStranka, 126, 4, 62, 21);
    CBStranka->setToolTip(ui::Q("Výběr stránky podle pořadí"));
    CBStranka->OnChange = [this] { CBStrankaChange(); };

    BBTisk = AddTo<ui::TBitBtn>(Panel1, "BBTisk", "Tisk");
    ui::SetBounds(BBTisk, 600, 14, 80, 28);
    BBTisk->setToolTip(ui::Q("Tisk na výchozí tiskárnu"));
    BBTisk->OnClick = [this] { BBTiskClick(); };
    BBClose = AddTo<ui::TBitBtn>(Panel1, "BBClose", "Návrat", ui::TBitBtnKind::bkClose);
    ui::SetBounds(BBClose, 700, 14, 96, 28);
    BBClose->setToolTip(ui::Q("Ukončení náhledu"));
    BBClose->OnClick = [this] { Close(); };

    // Wraps the combo box, so it can be made only once CBStranka exists.
    pageChoice_ = std::make_unique<sestavy::TComboChoice>(CBStranka);
    picture_ = std::make_unique<gfx::TPagePicture>(sestavy::SirkaListuPalce, sestavy::VyskaListuPalce,
                                                   gfx::ScreenPixelsPerInch);
    FormCreate();
}

TFSestCanvas::~TFSestCanvas() {
    // The controls go with the window after the engine; nothing may call back into it then.
    CBStranka->OnChange = nullptr;
}

void TFSestCanvas::FormCreate() {
    ui::ProcessMessages();
    FirstPageNumber = 1;
    Mira = std::make_unique<TOMira>();
}

void TFSestCanvas::FormClose(ui::TCloseAction& action) {
    if (Query1.Active()) Query1.Close();
    ui::ProcessMessages();
    Mira.reset();
    // The form is freed after closing, so a later opening makes a new one.
    action = ui::TCloseAction::caFree;
}

// The engine knows the buttons by name, so the sender is passed on as its object name.
void TFSestCanvas::SBOnClick(QObject* Sender) { SBOnClick(Sender->objectName().toStdString()); }

void TFSestCanvas::NewPagePicture() {
    ui::NovyObrazStranky(Image1, false);
    // The old picture is destroyed here, so a canvas taken earlier from PictureCanvas must not be
    // used any more.
    picture_ = std::make_unique<gfx::TPagePicture>(sestavy::SirkaListuPalce, sestavy::VyskaListuPalce,
                                                   gfx::ScreenPixelsPerInch);
}

void TFSestCanvas::SetPictureVisible(bool on) {
    ui::UkazObrazNahledu(*this, *picture_, on);
}

void TFSestCanvas::ShowPreview() {
    // Opened from the modal grid, the window would otherwise be shown but take no input.
    if (QApplication::activeModalWidget()) setWindowModality(Qt::ApplicationModal);
    // The modality is set before this call because Qt does not apply a change to a window that is
    // already visible.
    Show();
}

void TFSestCanvas::Release() { ui::FreeForm(this); }

TFSestCanvas* ZobrazSestavuUznanych() {
    sestavy::TCanvasReport* r =
        sestavy::OpenReport(OtevreniSestavyUznanych(), []() -> sestavy::TCanvasReport* { return ui::CreateForm<TFSestCanvas>(); });
    // A null report stays null through the cast, so the caller gets nil when nothing was opened.
    return dynamic_cast<TFSestCanvas*>(r);
}

}  // namespace pelgon
