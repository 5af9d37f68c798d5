/*
 * Builds the progress window and the options window and ties their controls to state kept outside
 * them. The progress window stops nothing itself: its button raises Zrusit, and the run has to
 * look at that flag. The options window works on a record it only refers to: FormShow copies the
 * record into the boxes and OK copies the boxes back, both through the pairs of Boxy. Leaving it
 * without OK therefore keeps the record as it was.
 */
#include "report/tables/forms/computation_forms.h"

#include <utility>

#include "platform/gfx/graphics.h"

namespace {

gfx::TFont Font(const char* name, int size, unsigned style = 0, gfx::TColor color = gfx::clBlack) {
    gfx::TFont f;
    f.Name = name;
    f.SetSize(size);
    f.Style = style;
    f.Color = color;
    return f;
}

// The caption bar colour of the platform's default scheme.
constexpr gfx::TColor kActiveCaption = gfx::RGB(0, 84, 227);

}  // namespace

TFHlaska1::TFHlaska1() {
    SetName("FHlaska1");
    SetClientSize(381, 106);
    SetBorderStyle(ui::TBorderStyle::bsNone, false);
    SetFormFont(Font("MS Sans Serif", 8));
    Panel1 = Add<ui::TPanel>("Panel1");
    Panel1->SetBevel(ui::TBevelCut::bvLowered);
    ui::SetAlign(Panel1, ui::TAlign::alClient);
    Label1 = AddTo<ui::TLabel>(Panel1, "Label1", "Načítání dat prostřednictvím QUIRA modelu");
    ui::SetControlFont(Label1, Font("Arial", 10, gfx::fsBold | gfx::fsItalic, kActiveCaption));
    ui::SetBounds(Label1, 40, 6, 300, 16);
    Gauge1 = AddTo<ui::TProgressBar>(Panel1, "Gauge1", 0, 100);
    Gauge1->setTextVisible(false);
    Gauge1->setStyleSheet("QProgressBar::chunk { background-color: blue; }");
    ui::SetBounds(Gauge1, 8, 26, 365, 18);
    Edit1 = AddTo<ui::TEdit>(Panel1, "Edit1");
    Edit1->SetReadOnly(true);
    Edit1->SetBorder(false);
    ui::SetControlFont(Edit1, Font("Arial CE", 8));
    ui::SetBounds(Edit1, 8, 50, 365, 16);
    LSKurou = AddTo<ui::TLabel>(Panel1, "LSKurou", "Zásoby a těžby se počítají s kůrou !");
    ui::SetControlFont(LSKurou, Font("MS Sans Serif", 8, gfx::fsUnderline, gfx::clMaroon));
    ui::SetBounds(LSKurou, 8, 80, 220, 14);
    // Hidden until the run asks for it through SetLSKurouVisible.
    LSKurou->setVisible(false);
    BitBtn1 = AddTo<ui::TBitBtn>(Panel1, "BitBtn1", "Zruš", ui::TBitBtnKind::bkCancel);
    ui::SetBounds(BitBtn1, 292, 74, 81, 25);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    CenterOnScreen();
}

// A cancel from an earlier run must not stop the next one, so each showing begins with the flag
// down.
void TFHlaska1::FormShow() { Zrusit = false; }

// Emptied so that the next showing does not begin with the last line of this run.
void TFHlaska1::FormClose(ui::TCloseAction&) { Edit1->setText(QString()); }

void TFHlaska1::BitBtn1Click() { Zrusit = true; }

void TFHlaska1::SetText(const std::string& text) { Edit1->setText(ui::Q(text)); }

TFNastVyp::TFNastVyp(TNastaveniVypoctu& nastaveni) : nastaveni_(nastaveni) {
    SetName("FNastVyp");
    SetCaption(nastaveni.Caption);
    SetClientSize(437, 251);
    SetBorderStyle(ui::TBorderStyle::bsDialog, false);
    SetFormFont(Font("MS Sans Serif", 8));
    int y = 12;
    // Each call places a box 26 below the one before: seven boxes start at 12 and end with y at
    // 194. The buttons then stand at 202 and reach down to 229, within the height of 251; another
    // box needs that sum checked again.
    auto box = [&](const char* jmeno, const TVolba& volba) {
        auto* b = Add<ui::TCheckBox>(jmeno, volba.Caption);
        ui::SetBounds(b, 16, y, 410, 17);
        y += 26;
        return b;
    };
    CBDoExceku = box("CBDoExceku", nastaveni.CBDoExceku);
    CBDoRTF = box("CBDoRTF", nastaveni.CBDoRTF);
    CBOdkor = box("CBOdkor", nastaveni.CBOdkor);
    CB32eInd = box("CB32eInd", nastaveni.CB32eInd);
    CBSouse = box("CBSouse", nastaveni.CBSouse);
    CB32gInd = box("CB32gInd", nastaveni.CB32gInd);
    CBPtOInd = box("CBPtOInd", nastaveni.CBPtOInd);
    BitBtn1 = Add<ui::TBitBtn>("BitBtn1", "OK", ui::TBitBtnKind::bkOK);
    ui::SetBounds(BitBtn1, 112, y + 8, 89, 27);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn2 = Add<ui::TBitBtn>("BitBtn2", "&Návrat", ui::TBitBtnKind::bkCancel);
    ui::SetBounds(BitBtn2, 236, y + 8, 89, 27);
    // Fills the boxes already at construction. It must stay behind the creation of all seven,
    // because Boxy hands out each pointer.
    FormShow();
}

// The one list both copying directions use, so a box cannot be read from one option and written to
// another. A new option needs its box, its pair here and a larger array size. The pointers lead
// into the caller's record, which must outlive the form.
std::array<std::pair<ui::TCheckBox*, TVolba*>, 7> TFNastVyp::Boxy() {
    return {{{CBDoExceku, &nastaveni_.CBDoExceku}, {CBDoRTF, &nastaveni_.CBDoRTF}, {CBOdkor, &nastaveni_.CBOdkor},
             {CB32eInd, &nastaveni_.CB32eInd}, {CBSouse, &nastaveni_.CBSouse}, {CB32gInd, &nastaveni_.CB32gInd},
             {CBPtOInd, &nastaveni_.CBPtOInd}}};
}

void TFNastVyp::FormShow() {
    for (auto [b, v] : Boxy()) b->SetChecked(v->Checked);
}

// The record is updated before the modal result is set, so a caller that sees mrOk finds the new
// states in it.
void TFNastVyp::BitBtn1Click() {
    for (auto [b, v] : Boxy()) v->Checked = b->Checked();
    SetModalResult(ui::mrOk);
}
