/*
 * Builds the version window and the wait window, and lets the Word output drive the latter through
 * TInfoOknem. FInfoOkno links the two: the constructor of TFInfo sets it, the destructor clears
 * it, and the seam sends its lines wherever it points. The stop button only sets ZapisPrerusen,
 * which the writing side has to check, so the window stays until it is closed. Closing frees it.
 */
#include "report/tables/forms/message_forms.h"

#include "platform/gfx/graphics.h"
#include "platform/ui/application.h"
#include "report/shell/report_state.h"

// Null while no wait window exists. It does not own the window.
TFInfo* FInfoOkno = nullptr;

namespace {

// The East European character set is asked for because the captions hold Czech letters such as "ř"
// and "Č".
gfx::TFont Pismo(int size, unsigned style = 0, gfx::TColor color = gfx::clBlack) {
    gfx::TFont f;
    f.Name = "MS Sans Serif";
    f.SetSize(size);
    f.Style = style;
    f.Color = color;
    f.Charset = gfx::EASTEUROPE_CHARSET;
    return f;
}

}  // namespace

TFTabVer::TFTabVer() {
    SetName("FTabVer");
    SetCaption("Dexa");
    SetClientSize(287, 83);
    SetBorderStyle(ui::TBorderStyle::bsDialog, false);
    SetFormFont(Pismo(8));
    Panel1 = Add<ui::TPanel>("Panel1");
    Panel1->SetBevel(ui::TBevelCut::bvLowered);
    ui::SetBounds(Panel1, 8, 9, 209, 65);
    Label2 = AddTo<ui::TLabel>(Panel1, "Label2");
    // With automatic sizing off the label keeps its 193 pixels, which gives the centring a fixed
    // width to work in.
    Label2->AutoSize = false;
    Label2->setAlignment(Qt::AlignCenter);
    ui::SetBounds(Label2, 8, 24, 193, 16);
    BitBtn1 = Add<ui::TBitBtn>("BitBtn1", "OK", ui::TBitBtnKind::bkOK);
    ui::SetBounds(BitBtn1, 224, 28, 57, 25);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
}

// Read at each showing, not at construction, so a version text set after the window was made still
// appears.
void TFTabVer::FormShow() { Label2->SetCaption(TextVerze); }

void TFTabVer::BitBtn1Click() { Close(); }

TFInfo::TFInfo() {
    // A newer window takes the pointer over from one that is still open, and later lines go to the
    // newer one.
    FInfoOkno = this;
    SetName("FInfo");
    SetCaption("MS Word");
    SetClientSize(431, 123);
    SetBorderStyle(ui::TBorderStyle::bsDialog, false);
    SetStayOnTop(true);
    SetFormFont(Pismo(8));
    Panel1 = Add<ui::TPanel>("Panel1");
    Panel1->SetBevel(ui::TBevelCut::bvLowered);
    ui::SetBounds(Panel1, 6, 6, 418, 81);
    Label3 = AddTo<ui::TLabel>(Panel1, "Label3", "Čekejte ! Nezasahujte do práce MS Wordu!");
    ui::SetControlFont(Label3, Pismo(12, gfx::fsBold | gfx::fsItalic, gfx::clMaroon));
    Label3->setAlignment(Qt::AlignCenter);
    ui::SetBounds(Label3, 4, 6, 410, 22);
    Label1 = AddTo<ui::TLabel>(Panel1, "Label1");
    Label1->AutoSize = false;
    Label1->setAlignment(Qt::AlignCenter);
    ui::SetBounds(Label1, 4, 36, 410, 16);
    Label2 = AddTo<ui::TLabel>(Panel1, "Label2");
    Label2->AutoSize = false;
    Label2->setAlignment(Qt::AlignCenter);
    ui::SetBounds(Label2, 4, 58, 410, 16);
    Label4 = Add<ui::TLabel>("Label4");
    ui::SetBounds(Label4, 8, 98, 300, 16);
    BitBtn1 = Add<ui::TBitBtn>("BitBtn1", "Přeruš", ui::TBitBtnKind::bkCancel);
    ui::SetControlFont(BitBtn1, Pismo(8, gfx::fsBold));
    ui::SetBounds(BitBtn1, 340, 93, 84, 25);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    // Called last because it empties Label4, which must exist by then. It also clears a stop left
    // from an earlier output.
    FormCreate();
}

TFInfo::~TFInfo() {
    // An older window freed late must not wipe out the pointer to a newer one.
    if (FInfoOkno == this) FInfoOkno = nullptr;
}

void TFInfo::FormCreate() {
    ZapisPrerusen = false;
    Label4->SetCaption("");
}

void TFInfo::BitBtn1Click() {
    ZapisPrerusen = true;
    Label4->SetCaption(kZapisBudeUkoncen);
}

// Freeing runs the destructor, which resets FInfoOkno; a plain hide would leave the seam writing
// to an unseen window.
void TFInfo::FormClose(ui::TCloseAction& action) { action = ui::TCloseAction::caFree; }

// The pointer need not be kept here, as the constructor has already entered the window in
// FInfoOkno.
void TInfoOknem::Show() {
    auto* f = ui::CreateForm<TFInfo>();
    f->Show();
}

// The user may have closed the window while the output goes on; the line is then dropped.
// SetLabel2 and Close hold to the same rule.
void TInfoOknem::SetLabel1(const std::string& text) {
    if (FInfoOkno) FInfoOkno->Label1->SetCaption(text);
}

void TInfoOknem::SetLabel2(const std::string& text) {
    if (FInfoOkno) FInfoOkno->Label2->SetCaption(text);
}

void TInfoOknem::Close() {
    if (FInfoOkno) FInfoOkno->Close();
}
