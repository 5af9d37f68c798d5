/*
 * Builds two question dialogs and turns the pressed button into fields that the caller reads once
 * the form has closed. Showing a form resets its answer to no, and a button handler sets the
 * answer and closes. Closing the window in another way therefore counts as a refusal. The caller
 * supplies the label texts and must read the answer before showing the form again.
 */
#include "data_sources/forms/dotaz_forms.h"

#include "platform/ui/application.h"

namespace {
gfx::TFont BoldSansSerif() {
    gfx::TFont f;
    f.Name = "MS Sans Serif";
    f.SetSize(8);
    f.Style = gfx::fsBold;
    return f;
}
}  // namespace

TdotazF1::TdotazF1() {
    SetName("dotazF1");
    SetClientSize(499, 91);
    SetBorderStyle(ui::TBorderStyle::bsDialog);
    SetFormFont(BoldSansSerif());
    OKBtn = Add<ui::TBitBtn>("OKBtn", "Ano", ui::TBitBtnKind::bkOK);
    ui::SetBounds(OKBtn, 84, 60, 75, 25);
    CancelBtn = Add<ui::TBitBtn>("CancelBtn", "Ne", ui::TBitBtnKind::bkCancel);
    ui::SetBounds(CancelBtn, 168, 60, 75, 25);
    Bevel1 = Add<ui::TBevel>("Bevel1");
    ui::SetBounds(Bevel1, 8, 4, 483, 50);
    Label1 = Add<ui::TLabel>("Label1");
    ui::SetBounds(Label1, 16, 9, 467, 13);
    Label2 = Add<ui::TLabel>("Label2");
    ui::SetBounds(Label2, 16, 23, 467, 13);
    Label3 = Add<ui::TLabel>("Label3");
    ui::SetBounds(Label3, 16, 37, 467, 13);
    // Keeps each label at its set width of 467 when the caller gives it a text of another length.
    for (ui::TLabel* l : {Label1, Label2, Label3}) l->AutoSize = false;
    ButAnoVsem = Add<ui::TButton>("ButAnoVsem", "Ano všem");
    ui::SetBounds(ButAnoVsem, 256, 60, 75, 25);
    // This button and ButNeVsem stay hidden unless the caller shows them; without them ProVsechny
    // cannot become true.
    ButAnoVsem->hide();
    ButNeVsem = Add<ui::TButton>("ButNeVsem", "Ne všem");
    ui::SetBounds(ButNeVsem, 340, 60, 75, 25);
    ButNeVsem->hide();
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    ButAnoVsem->OnClick = [this] { ButAnoVsemClick(); };
    ButNeVsem->OnClick = [this] { ButNeVsemClick(); };
    // The focus starts on the refusing button, so a hasty key press does not confirm.
    SetActiveControl(CancelBtn);
    CenterOnScreen();
}

// Clears what an earlier showing of the same form left behind.
void TdotazF1::FormShow() {
    Odpoved = false;
    ProVsechny = false;
}

void TdotazF1::OKBtnClick() {
    // Both fields are set before Close, because FormClose handles waiting messages and other code
    // may run before Close returns.
    ProVsechny = false;
    Odpoved = true;
    Close();
}

void TdotazF1::CancelBtnClick() {
    Odpoved = false;
    ProVsechny = false;
    Close();
}

void TdotazF1::ButAnoVsemClick() {
    // With ProVsechny true, Odpoved holds for the remaining questions too: true and true means yes
    // to all, true and false no to all.
    ProVsechny = true;
    Odpoved = true;
    Close();
}

void TdotazF1::ButNeVsemClick() {
    ProVsechny = true;
    Odpoved = false;
    Close();
}

// Handling the waiting messages lets the windows behind the dialog repaint before the caller goes
// on.
void TdotazF1::FormClose(ui::TCloseAction&) { ui::ProcessMessages(); }

TFdotazZad::TFdotazZad() {
    SetName("FdotazZad");
    SetClientSize(505, 183);
    SetBorderStyle(ui::TBorderStyle::bsDialog);
    SetFormFont(BoldSansSerif());
    OKBtn = Add<ui::TBitBtn>("OKBtn", "Aplikuj", ui::TBitBtnKind::bkOK);
    ui::SetBounds(OKBtn, 164, 150, 85, 25);
    CancelBtn = Add<ui::TBitBtn>("CancelBtn", "Storno", ui::TBitBtnKind::bkCancel);
    ui::SetBounds(CancelBtn, 256, 150, 85, 25);
    Bevel1 = Add<ui::TBevel>("Bevel1");
    ui::SetBounds(Bevel1, 8, 6, 489, 136);
    Label1 = Add<ui::TLabel>("Label1");
    ui::SetBounds(Label1, 16, 12, 473, 13);
    Label2 = Add<ui::TLabel>("Label2");
    ui::SetBounds(Label2, 16, 26, 473, 13);
    Edit1 = Add<ui::TEdit>("Edit1");
    ui::SetBounds(Edit1, 16, 42, 473, 21);
    Label3 = Add<ui::TLabel>("Label3");
    ui::SetBounds(Label3, 16, 72, 473, 13);
    Label4 = Add<ui::TLabel>("Label4");
    ui::SetBounds(Label4, 16, 86, 473, 13);
    Edit2 = Add<ui::TEdit>("Edit2");
    ui::SetBounds(Edit2, 16, 102, 473, 21);
    for (ui::TLabel* l : {Label1, Label2, Label3, Label4}) l->AutoSize = false;
    CheckBox1 = Add<ui::TCheckBox>("CheckBox1");
    ui::SetBounds(CheckBox1, 16, 126, 473, 14);
    // Hidden until a caller needs the extra choice.
    CheckBox1->hide();
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    SetActiveControl(CancelBtn);
    CenterOnScreen();
}

// Only the answer is reset: the edits and the check box keep their contents from the last showing,
// so the caller sets them anew where needed.
void TFdotazZad::FormShow() { Odpoved = false; }

void TFdotazZad::OKBtnClick() {
    Odpoved = true;
    Close();
}

void TFdotazZad::CancelBtnClick() {
    // Text typed before "Storno" stays in the edits, so Odpoved must be checked before they are
    // used.
    Odpoved = false;
    Close();
}
