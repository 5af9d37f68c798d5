/*
 * Builds three small windows in code: each constructor sets the form's name, size, border and
 * font, then adds its controls and keeps pointers to them. AskYesNo runs the question dialog
 * modally and turns its modal result into a bool. The other two forms ask for caFree in FormClose,
 * so closing also frees them, and the progress form holds the hourglass cursor from FormShow until
 * FormClose.
 */
#include "framework/forms/small_forms.h"

#include "platform/ui/application.h"

namespace {
gfx::TFont Font(const char* name, int size, unsigned style = 0) {
    gfx::TFont f;
    f.Name = name;
    f.SetSize(size);
    f.Style = style;
    return f;
}
}  // namespace

TAnoNeDialog::TAnoNeDialog() {
    SetName("AnoNeDialog");
    SetCaption("Dialog");
    SetClientSize(310, 175);
    SetBorderStyle(ui::TBorderStyle::bsDialog, false);
    SetFormFont(Font("MS Sans Serif", 8));
    Bevel1 = Add<ui::TBevel>("Bevel1");
    ui::SetBounds(Bevel1, 8, 8, 297, 111);
    Memo = Add<ui::TMemo>("Memo");
    ui::SetBounds(Memo, 16, 24, 281, 81);
    ui::SetControlColor(Memo, gfx::clBtnFace);
    ui::SetControlFont(Memo, Font("MS Sans Serif", 10, gfx::fsBold));
    Memo->SetLines({""});
    BitBtn1 = Add<ui::TBitBtn>("BitBtn1", "&Ano");
    ui::SetBounds(BitBtn1, 75, 127, 75, 44);
    BitBtn1->SetGlyph(ui::TBitBtnKind::bkYes);
    BitBtn1->ModalResult = ui::mrYes;
    BitBtn2 = Add<ui::TBitBtn>("BitBtn2", "&Ne");
    ui::SetBounds(BitBtn2, 168, 127, 75, 44);
    BitBtn2->SetGlyph(ui::TBitBtnKind::bkNo);
    BitBtn2->ModalResult = ui::mrNo;
    CenterOnScreen();
}

bool AskYesNo(const std::string& text) {
    auto* dialog = ui::CreateForm<TAnoNeDialog>();
    dialog->Memo->AddLine(text);
    // The result is copied out before FreeForm destroys the dialog; mrYes becomes true and another
    // value, such as mrNo from BitBtn2, false.
    const int result = dialog->ShowModal();
    ui::FreeForm(dialog);
    return result == ui::mrYes;
}

TFHlTisk::TFHlTisk() {
    SetName("FHlTisk");
    SetClientSize(277, 88);
    SetBorderStyle(ui::TBorderStyle::bsSingle, false);
    SetFormFont(Font("System", 10));
    Panel1 = Add<ui::TPanel>("Panel1", "Posílám sestavu na tiskárnu");
    Panel1->SetBevel(ui::TBevelCut::bvRaised, true);
    ui::SetAlign(Panel1, ui::TAlign::alClient);
}

void TFHlTisk::FormClose(ui::TCloseAction& action) { action = ui::TCloseAction::caFree; }

TF_gaugeForm::TF_gaugeForm() {
    SetName("F_gaugeForm");
    SetClientSize(461, 19);
    SetBorderStyle(ui::TBorderStyle::bsSingle);
    SetFormFont(Font("System", 10));
    ProgressBar = Add<ui::TProgressBar>("ProgressBar", 0, 100);
    ui::SetBounds(ProgressBar, 4, 2, 453, 16);
    CenterOnScreen();
}

TF_gaugeForm::~TF_gaugeForm() {
    // Closing first puts the cursor back even when nobody closed the window.
    BeginDestroy();
    // This has to run in this destructor: once it has finished, virtual calls no longer reach the
    // FormClose below, which restores the cursor.
    Close();
}

void TF_gaugeForm::SetProgress(int value) {
    if (ProgressBar->maximum() > 0) ProgressBar->setValue(value);
}

void TF_gaugeForm::FormShow() { ui::SetScreenCursor(ui::TCursor::crHourGlass); }

// Closing is not refused, just recorded: DoCloseQuery stays true afterwards, so code holding the
// form can see that a close was requested.
void TF_gaugeForm::FormCloseQuery(bool& canClose) {
    DoCloseQuery = true;
    canClose = true;
}

void TF_gaugeForm::FormClose(ui::TCloseAction& action) {
    ui::SetScreenCursor(ui::TCursor::crDefault);
    action = ui::TCloseAction::caFree;
}
