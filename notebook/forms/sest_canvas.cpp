/*
 * Builds the notebook's preview window and opens it in one of two uses, the empty form or the
 * filled notebook. The constructor lays out the controls for both; an opening function then takes
 * its key, hides what the other use needs, draws the picture and shows the window last. The engine
 * calls back through the overrides, which renew the picture, copy it to the screen and refill the
 * page lists. The user's choices go the other way, from the combo boxes into the engine's lists.
 */
#include "notebook/forms/sest_canvas.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "framework/forms/small_forms.h"
#include "notebook/read_data.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/ui/application.h"
#include "platform/ui/page_image.h"
#include "platform/ui/preview_controls.h"
#include "platform/ui/service/ui_service.h"

namespace trisvan {

namespace {

// In inches. A lying sheet is 12 wide and 8.5 high, so 96 pixels per inch give a picture of 1152
// by 816.
constexpr double kSirkaListuPalce = 8.5;  // upright; the sheets lie
constexpr double kVyskaListuPalce = 12.0;

// Signals stay blocked during the refill, else clearing and reselecting could pass for a user's
// choice and go back to the engine in the middle of its own update.
void Napln(ui::TComboBox* box, const TSeznamStranek& s) {
    const QSignalBlocker ticho(box);
    box->clear();
    for (const std::string& p : s.Polozky) box->AddItem(p);
    box->SetItemIndex(s.Index);
}

}  // namespace

TFSestCanvas::TFSestCanvas() {
    SetName("FSestCanvas");
    SetCaption("Náhled");
    // Comes first, since the controls below take Panel1 and Panel2 as their parents.
    ui::PostavOvladaniNahledu(*this, *this, 194, [this](QObject* b) { SBOnClick(b); });
    CBStranka = AddTo<ui::TComboBox>(Panel2, "CBStranka");
    ui::SetBounds(CBStranka, 126, 4, 62, 21);
    CBStranka->setToolTip(ui::Q("Výběr stránky podle pořadí"));
    // The choice is stored first: CBStrankaChange gets no index and has to find it in
    // VyberStranky.
    CBStranka->OnChange = [this] {
        VyberStranky.Vyber(CBStranka->ItemIndex());
        CBStrankaChange();
    };

    Label4 = AddTo<ui::TLabel>(Panel1, "Label4", "Tisknout ");
    ui::SetBounds(Label4, 220, 8, 50, 13);
    Label5 = AddTo<ui::TLabel>(Panel1, "Label5", "stránky");
    ui::SetBounds(Label5, 220, 30, 50, 13);
    Label6 = AddTo<ui::TLabel>(Panel1, "Label6", "od:");
    ui::SetBounds(Label6, 276, 8, 20, 13);
    Label7 = AddTo<ui::TLabel>(Panel1, "Label7", "do:");
    ui::SetBounds(Label7, 276, 30, 20, 13);
    CBTiskOd = AddTo<ui::TComboBox>(Panel1, "CBTiskOd");
    ui::SetBounds(CBTiskOd, 300, 4, 60, 21);
    CBTiskOd->setToolTip(ui::Q("Tisknout stránky podle pořadí od:"));
    CBTiskOd->OnChange = [this] { TiskOd.Vyber(CBTiskOd->ItemIndex()); };
    CBTiskDo = AddTo<ui::TComboBox>(Panel1, "CBTiskDo");
    ui::SetBounds(CBTiskDo, 300, 28, 60, 21);
    CBTiskDo->setToolTip(ui::Q("Tisknout stránky podle pořadí do: "));
    CBTiskDo->OnChange = [this] { TiskDo.Vyber(CBTiskDo->ItemIndex()); };

    // In the place of the page choice, which the empty form hides.
    Label3 = AddTo<ui::TLabel>(Panel1, "Label3", "Počet listů k tisku");
    ui::SetBounds(Label3, 8, 6, 120, 13);
    // This box can also be typed in, so 6 copies are possible although the list goes from 5 to 7.
    ComboBoxPocetListu = AddTo<ui::TComboBox>(Panel1, "ComboBoxPocetListu", false);
    ui::SetBounds(ComboBoxPocetListu, 8, 24, 70, 21);
    for (const char* n : {"1", "2", "3", "4", "5", "7", "10", "15", "20", "30", "40", "50"})
        ComboBoxPocetListu->AddItem(n);
    ComboBoxPocetListu->setEditText("1");
    ComboBoxPocetListu->OnChange = [this] { ComboBoxPocetListuChange(); };
    QObject::connect(ComboBoxPocetListu->lineEdit(), &QLineEdit::editingFinished, this,
                     [this] { ComboBoxPocetListuChange(); });

    BBTisk = AddTo<ui::TBitBtn>(Panel1, "BBTisk", "Tisk");
    ui::SetBounds(BBTisk, 600, 14, 80, 28);
    BBTisk->setToolTip(ui::Q("Tisk na výchozí tiskárnu"));
    BBTisk->OnClick = [this] { BBTiskClick(); };
    BBClose = AddTo<ui::TBitBtn>(Panel1, "BBClose", "Návrat", ui::TBitBtnKind::bkClose);
    ui::SetBounds(BBClose, 700, 14, 96, 28);
    BBClose->setToolTip(ui::Q("Ukončení náhledu"));
    BBClose->OnClick = [this] { Close(); };

    // The opening functions set NaSirku only after this, so this picture may have the wrong
    // orientation until NovyObraz makes another.
    picture_ = std::make_unique<gfx::TPagePicture>(kSirkaListuPalce, kVyskaListuPalce, gfx::ScreenPixelsPerInch, NaSirku);
    FormCreate();
}

TFSestCanvas::~TFSestCanvas() {
    // The controls go with the window after the engine; nothing may call back into it then.
    for (ui::TComboBox* c : {CBStranka, CBTiskOd, CBTiskDo, ComboBoxPocetListu}) c->OnChange = nullptr;
    ComboBoxPocetListu->lineEdit()->disconnect(this);
    // The pointer turns null by itself when the notice is deleted, so a notice already gone is not
    // freed twice.
    if (notice_) ui::FreeForm(notice_.data());
}

void TFSestCanvas::FormCreate() {
    ui::ProcessMessages();
    PrvniCisloStranky = 1;
    Mira = std::make_unique<TOMira>();
}

// Closing the query here lets go of the table at once, without waiting for the window to be freed.
void TFSestCanvas::FormClose(ui::TCloseAction& action) {
    if (Query1.Active()) Query1.Close();
    ui::ProcessMessages();
    action = ui::TCloseAction::caFree;
}

// Buttons are told apart by object name, so renaming a control changes what its click does.
void TFSestCanvas::SBOnClick(QObject* Sender) { SBOnClick(Sender->objectName().toStdString()); }

// Text that is no number counts as 0, so "x", "0" and "-2" become "1" while "6" stays.
void TFSestCanvas::ComboBoxPocetListuChange() {
    if (rtl::StrToIntDef(ComboBoxPocetListu->Text(), 0) <= 0) ComboBoxPocetListu->setEditText("1");
}

// Call it after changing NaSirku and before drawing. The old picture is destroyed, so a canvas
// reference taken earlier is no longer valid.
void TFSestCanvas::NovyObraz() {
    ui::NovyObrazStranky(Image1, NaSirku);
    picture_ = std::make_unique<gfx::TPagePicture>(kSirkaListuPalce, kVyskaListuPalce, gfx::ScreenPixelsPerInch, NaSirku);
}

void TFSestCanvas::ZobrazObraz(bool on) {
    ui::UkazObrazNahledu(*this, *picture_, on);
    TNahledZapisniku::ZobrazObraz(on);
}

void TFSestCanvas::SeznamyZmeneny() {
    Napln(CBStranka, VyberStranky);
    Napln(CBTiskOd, TiskOd);
    Napln(CBTiskDo, TiskDo);
}

void TFSestCanvas::UkazOznameniTisku() {
    notice_ = ui::CreateForm<TFHlTisk>();
    notice_->Show();
}

void TFSestCanvas::ZavriOznameniTisku() {
    if (notice_) notice_->Close();
}

TFSestCanvas* ZobrazPrazdnyFormular() {
    const std::string klic = "FormTrisvan";
    if (JeNahledOtevren(klic)) return nullptr;
    auto* f = ui::CreateForm<TFSestCanvas>();
    f->NastavKlic(klic);
    for (QWidget* w : std::initializer_list<QWidget*>{f->Label1, f->Label4, f->Label5, f->Label6, f->Label7, f->Panel2,
                                                      f->CBTiskOd, f->CBTiskDo})
        w->hide();
    f->SetCaption("Formulář - Trisvan");
    f->NaSirku = true;
    // Replaces the constructor's handler, so the same button now prints copies of the form.
    f->BBTisk->OnClick = [f] { f->BBTiskFormular(); };
    f->NovyObraz();
    f->KresliFormular(f->PictureCanvas());
    f->ZobrazObraz(true);
    f->Show();
    return f;
}

TFSestCanvas* ZobrazZapisnik() {
    const std::string klic = "SCTrisvan";
    const std::string adresar = Stav().Cesty.AdresarTabulek;
    // The flag is tested first, because the folder setting holds no usable path until the tables
    // are ready.
    if (!Stav().Cesty.TabulkyPripraveny || !os::FileExists(adresar + kTabulkaZapisniku)) {
        ui::ShowMessage("Dosud nebyl proveden výpočet !!!");
        return nullptr;
    }
    if (JeNahledOtevren(klic)) return nullptr;
    auto* f = ui::CreateForm<TFSestCanvas>();
    try {
        f->NastavKlic(klic);
        f->ComboBoxPocetListu->hide();
        f->Label3->hide();
        f->Query1.DatabaseName = adresar;
        f->OnHlavicka = [f](gfx::TCanvas& c) { f->HlavickaStranky(c); };
        f->OnTelo = [f](gfx::TCanvas& c) { f->TeloStranky(c); };
        ui::ProcessMessages();
        f->SetCaption("LHP - Trisvan");
        f->Query1.SQL.Clear();
        f->Query1.SQL.Add("select * from Trisvan.DB");
        // A cursor on the table itself, as the platform gives for this statement: it holds the
        // table while the preview lives, so a build cannot replace it under the pages shown.
        f->Query1.RequestLive = true;
        f->Query1.Open();
        f->NaSirku = true;
        f->Strankuj();
        f->ZobrazStranku();
    } catch (...) {
        // Else a hidden window would hold the key, and the notebook could not be shown again.
        ui::FreeForm(f);
        throw;
    }
    f->Show();
    return f;
}

}  // namespace trisvan
