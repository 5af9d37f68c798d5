/*
 * Shows the program's Word output settings in a window and passes the user's changes straight into
 * the TWordOle state it was given. The window keeps only a reference, so that state must outlive
 * it. The marking buttons change the state first and FormShow then copies it back into the
 * controls, while single marks travel the other way through the change handlers. Saving is left to
 * the state, which is already up to date by then.
 */
#include "report/shell/word/forms/word_ole_form.h"

#include <QResizeEvent>

TFWordOle* FWordOleOkno = nullptr;

namespace {

constexpr int kSirka = 493, kVyska = 376;

gfx::TFont Pismo(unsigned style = 0) {
    gfx::TFont f;
    f.Name = "MS Sans Serif";
    f.SetSize(8);
    f.Style = style;
    f.Charset = gfx::EASTEUROPE_CHARSET;
    return f;
}

}  // namespace

TFWordOle::TFWordOle(TWordOle& stav) : stav_(stav) {
    FWordOleOkno = this;
    SetName("FWordOle");
    SetCaption("Nastavení výstupů do dokumentu MS Word");
    SetFormFont(Pismo());
    SetBorderStyle(ui::TBorderStyle::bsSizeable);
    setMinimumSize(460, 240);
    SetClientSize(kSirka, kVyska);

    LabWVersion = Add<ui::TLabel>("LabWVersion");
    CheckBox1 = Add<ui::TCheckBox>("CheckBox1", "Ukládat jako jeden dokument");
    Panel1 = Add<ui::TPanel>("Panel1");
    Panel1->SetBevel(ui::TBevelCut::bvLowered);
    Label1 = AddTo<ui::TLabel>(Panel1, "Label1", "Výběr výstupních sestavy");
    ui::SetControlFont(Label1, Pismo(gfx::fsBold));
    CheckListBox1 = AddTo<ui::TCheckListBox>(Panel1, "CheckListBox1");
    // Filled before the change signal is connected, so these initial marks do not overwrite the
    // state; FormShow sets the real ones at the end.
    for (const char* popis : kPopisyPolozekWordu) CheckListBox1->AddItem(popis, true);
    BitBtn1 = AddTo<ui::TBitBtn>(Panel1, "BitBtn1", "&Všechno");
    BBTabulky = AddTo<ui::TBitBtn>(Panel1, "BBTabulky", "&Tabulky");
    BBTabulky->SetDefault(true);
    BitBtn2 = AddTo<ui::TBitBtn>(Panel1, "BitBtn2", "Nic");
    CBVisible = Add<ui::TCheckBox>("CBVisible", "Zviditelnit zápis do  MS Word");
    BBSave = Add<ui::TBitBtn>("BBSave", "Uložit nastavení");
    BitBtn3 = Add<ui::TBitBtn>("BitBtn3", "&Návrat", ui::TBitBtnKind::bkClose);
    Rozmisti();

    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BBTabulky->OnClick = [this] { BBTabulkyClick(); };
    BitBtn2->OnClick = [this] { BitBtn2Click(); };
    BBSave->OnClick = [this] { BBSaveClick(); };
    BitBtn3->OnClick = [this] { BitBtn3Click(); };
    // A mark changed by the user is the run's state at once ("Dokumenty Word" uses it).
    QObject::connect(CheckListBox1, &QListWidget::itemChanged, CheckListBox1, [this](QListWidgetItem* it) {
        // FormShow sets the marks through the same signal, and those changes are not the user's.
        if (nastavuji_) return;
        const int i = CheckListBox1->row(it);
        // row gives -1 for an item that is not in the list, which must not be used as an index.
        if (i >= 0 && i < kPolozekWordu) stav_.Checked[i] = it->checkState() == Qt::Checked;
    });
    CheckBox1->OnClick = [this] { stav_.CheckBox1 = CheckBox1->Checked(); };
    CBVisible->OnClick = [this] { stav_.CBVisible = CBVisible->Checked(); };
    FormShow();
}

TFWordOle::~TFWordOle() {
    // A window created later may have taken over the pointer; it is cleared only if it still means
    // this one.
    if (FWordOleOkno == this) FWordOleOkno = nullptr;
}

// Places everything from the current client size. At 493 by 376 the panel is 477 by 292 and the
// list 365 wide, ending at 373; the button column starts at 381, which leaves a gap of 8. Whatever
// hangs on w or h moves or grows with the window, the rest stays.
void TFWordOle::Rozmisti() {
    const int w = ClientWidth(), h = ClientHeight();
    ui::SetBounds(LabWVersion, 8, 10, 230, 16);
    ui::SetBounds(CheckBox1, w - 8 - 210, 8, 210, 20);
    const int pw = w - 16, ph = h - 36 - 48;
    ui::SetBounds(Panel1, 8, 36, pw, ph);
    ui::SetBounds(Label1, 8, 6, 250, 16);
    ui::SetBounds(CheckListBox1, 8, 26, pw - 16 - 96, ph - 34);
    ui::SetBounds(BitBtn1, pw - 96, 26, 88, 25);
    ui::SetBounds(BBTabulky, pw - 96, 58, 88, 25);
    ui::SetBounds(BitBtn2, pw - 96, 90, 88, 25);
    ui::SetBounds(CBVisible, 8, h - 36, 220, 20);
    ui::SetBounds(BBSave, w - 8 - 96 - 8 - 120, h - 38, 120, 27);
    ui::SetBounds(BitBtn3, w - 8 - 96, h - 38, 96, 27);
}

void TFWordOle::resizeEvent(QResizeEvent* event) {
    ui::TForm::resizeEvent(event);
    // The client area is stretched to the new size before the controls are laid out again.
    Client()->setGeometry(0, 0, width(), height());
    Rozmisti();
}

void TFWordOle::FormShow() {
    nastavuji_ = true;
    LabWVersion->SetCaption(stav_.LabWVersion);
    CheckBox1->SetChecked(stav_.CheckBox1);
    CBVisible->SetChecked(stav_.CBVisible);
    for (int i = 0; i < kPolozekWordu; ++i) CheckListBox1->SetChecked(i, stav_.Checked[i]);
    nastavuji_ = false;
}

void TFWordOle::BitBtn1Click() {
    stav_.BitBtn1Click();
    FormShow();
}

void TFWordOle::BitBtn2Click() {
    stav_.BitBtn2Click();
    FormShow();
}

void TFWordOle::BBTabulkyClick() {
    stav_.BBTabulkyClick();
    FormShow();
}

// Nothing is collected from the controls here, because each change has already reached the state.
void TFWordOle::BBSaveClick() { stav_.BBSaveClick(); }

void TFWordOle::BitBtn3Click() { Close(); }
