/*
 * Builds the notebook's menu and options forms and ties them to the data object held by FRData.
 * Work goes in steps: Vbr1Click picks the data and fills the list, Zpracovn1Click processes the
 * rows, and Tisk1Click shows the result, with menu items enabled as their step becomes possible.
 * The forms find one another through three global pointers, set in constructors and cleared in
 * destructors, so handlers test them before use. Choices that other parts need, such as paths and
 * flags, pass through the shared Stav().
 */
#include "notebook/forms/notebook_forms.h"

#include "notebook/forms/sest_canvas.h"

#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/startup.h"
#include "forest_model/lhc.h"
#include "framework/world/world.h"
#include "platform/gfx/canvas.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/ui/service/ui_service.h"

namespace trisvan {

// None of these owns its form. A destructor clears the pointer only if it still names that form,
// so destroying an older form does not drop a newer one.
TFMenu* FMenu = nullptr;
TFRData* FRData = nullptr;
TFOptions* FOptions = nullptr;

// ---- TFRData ------------------------------------------------------------------------------------

TFRData::TFRData() {
    // Data points back to this object, so the object must stay where it is while Data is in use.
    Data.Prubeh = this;
    FRData = this;
}

TFRData::~TFRData() {
    // Called first, while Data and the rest of this object still exist.
    BeginDestroy();
    if (FRData == this) FRData = nullptr;
}

// ---- TFOptions ----------------------------------------------------------------------------------

TFOptions::TFOptions() {
    SetName("FOptions");
    SetCaption("Nastavení");
    SetClientSize(260, 90);
    SetBorderStyle(ui::TBorderStyle::bsDialog);
    Label1 = Add<ui::TLabel>("Label1", "Maximální počet druhů poškození");
    ui::SetBounds(Label1, 12, 16, 190, 16);
    Label2 = Add<ui::TLabel>("Label2", "vvypisovaných  u jedné dřeviny");
    ui::SetBounds(Label2, 12, 34, 190, 16);
    EPocPosk = Add<ui::TEdit>("EPocPosk");
    // The same 2 is the fallback for unreadable input below and for a missing options form in
    // Zpracovn1Click; change all three together.
    EPocPosk->SetText("2");
    ui::SetBounds(EPocPosk, 208, 22, 36, 21);
    FOptions = this;
}

TFOptions::~TFOptions() {
    if (FOptions == this) FOptions = nullptr;
}

int TFOptions::MaxPocetPoskozeni() {
    // Text that is no number counts as 2. The value is then written back, so after typing "abc"
    // the field shows the 2 that was really used.
    const int pocet = rtl::StrToIntDef(EPocPosk->Text(), 2);
    EPocPosk->SetText(rtl::IntToStr(pocet));
    return pocet;
}

// ---- TFMenu -------------------------------------------------------------------------------------

TFMenu::TFMenu() {
    SetName("FMenu");
    SetCaption("Trisvan");
    SetClientSize(450, 278);
    Panel1 = Add<ui::TPanel>("Panel1");
    // The panel fills the window, and the controls below are placed relative to it.
    ui::SetAlign(Panel1, ui::TAlign::alClient);
    StaticText1 = AddTo<ui::TLabel>(Panel1, "StaticText1", "Výběr oddělení ke zpracování");
    ui::SetBounds(StaticText1, 8, 8, 250, 17);
    StaticText2 = AddTo<ui::TLabel>(Panel1, "StaticText2", "LHC:");
    {
        gfx::TFont tucne;
        tucne.Name = "MS Sans Serif";
        tucne.SetHeight(-11);
        tucne.Style = gfx::fsBold;
        ui::SetControlFont(StaticText2, tucne);
    }
    ui::SetBounds(StaticText2, 8, 30, 32, 17);
    STLHC = AddTo<ui::TLabel>(Panel1, "STLHC", "");
    ui::SetBounds(STLHC, 44, 30, 398, 17);
    LBOdd = AddTo<ui::TListBox>(Panel1, "LBOdd", 10, true);
    ui::SetBounds(LBOdd, 8, 52, 434, 170);
    BitBtn1 = AddTo<ui::TBitBtn>(Panel1, "BitBtn1", "&Vybrat vše");
    ui::SetBounds(BitBtn1, 8, 234, 100, 28);
    // The handlers call through this, so the controls must not outlive the form.
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn2 = AddTo<ui::TBitBtn>(Panel1, "BitBtn2", "&Nic nevybírat");
    ui::SetBounds(BitBtn2, 116, 234, 100, 28);
    BitBtn2->OnClick = [this] { BitBtn2Click(); };
    BitBtn3 = AddTo<ui::TBitBtn>(Panel1, "BitBtn3", "&Zaměnit výběr");
    ui::SetBounds(BitBtn3, 224, 234, 100, 28);
    BitBtn3->OnClick = [this] { BitBtn3Click(); };
    CheckBoxBsl = AddTo<ui::TCheckBox>(Panel1, "CheckBoxBsl", "BSL");
    ui::SetBounds(CheckBoxBsl, 370, 238, 70, 20);

    // The braces give the menu the item goes under; empty braces put Konec1 and Oprogramu1 at the
    // top level.
    Vbr1 = MainMenu1.AddItem({"Data"}, "Vbr1", "Výběr", [this] { Vbr1Click(); });
    Zpracovn1 = MainMenu1.AddItem({"Data"}, "Zpracovn1", "Zpracování", [this] { Zpracovn1Click(); });
    Tisk1 = MainMenu1.AddItem({"Sestavy"}, "Tisk1", "Tisk", [this] { Tisk1Click(); });
    PrazdnyF = MainMenu1.AddItem({"Sestavy"}, "PrazdnyF", "Prázdný formulář", [this] { PrazdnyFClick(); });
    Konec1 = MainMenu1.AddItem({}, "Konec1", "Konec", [this] { Konec1Click(); });
    Oprogramu1 = MainMenu1.AddItem({}, "Oprogramu1", "O programu", [this] { Oprogramu1Click(); });
    // Processing needs chosen data and printing needs a processed table, so both items wait for
    // the step before them.
    Zpracovn1->SetEnabled(false);
    Tisk1->SetEnabled(false);
    SetMenu(&MainMenu1);
    FMenu = this;
    // Runs last because it sets the hint of CheckBoxBsl, which must exist, and by then FMenu
    // already names this form.
    FormCreate();
}

TFMenu::~TFMenu() {
    // Done before world_ is released, which follows this body, so World() never gives a destroyed
    // world. A world set by someone else stays.
    if (World() == world_.get()) SetWorld(nullptr);
    if (FMenu == this) FMenu = nullptr;
}

void TFMenu::FormCreate() {
    world_ = ZacniHlavniFormular();
    // A mark and not a real folder; Tisk1Click tests TabulkyPripraveny before it builds a path
    // from it.
    Stav().Cesty.AdresarTabulek = kZadnyVystupniAdresar;
    // The state is shared by the program, so a choice left from before must not let processing
    // start.
    Stav().DataVybrana = false;
    CheckBoxBsl->setToolTip(ui::Q("Formulář pro bohatě\nstrukturovaný les"));
}

void TFMenu::Vbr1Click() {
    if (!FRData) return;
    FRData->Data.VyberData();
    // Without a choice the list and the menu stay as they were, and the user can try again.
    if (!Stav().DataVybrana) return;
    FRData->Data.NastavCesty();
    TLesniCelek& celek = *FRData->Data.LesniCelek();
    LBOdd->clear();
    // There may be no list at all; then the box stays empty.
    if (TSeznamRetezcu* seznam = celek.SeznamOddeleni())
        for (const std::string& radek : seznam->Radky) LBOdd->AddItem(radek);
    // Everything starts selected, so the user takes away what is not wanted.
    LBOdd->selectAll();
    STLHC->setText(ui::Q(celek.GetLHC()->LHC_NAZ));
    // After a successful choice this form offers no second one.
    Vbr1->SetEnabled(false);
    Zpracovn1->SetEnabled(true);
}

std::vector<TPolozkaSeznamu> TFMenu::SeznamOddeleni() const {
    std::vector<TPolozkaSeznamu> seznam;
    // Unselected rows go along with a false flag, in list order: with the second of two rows
    // switched off the result is first/true, second/false.
    for (int i = 0; i < LBOdd->count(); ++i) seznam.push_back({ui::S(LBOdd->item(i)->text()), LBOdd->Selected(i)});
    return seznam;
}

void TFMenu::Zpracovn1Click() {
    if (!Stav().DataVybrana || !FRData) return;
    // The selection and the limit are read at the click, so later changes in the forms need
    // another run.
    FRData->Data.ZpracujOddeleni(SeznamOddeleni(), FOptions ? FOptions->MaxPocetPoskozeni() : 2);
    // Enabled without looking at the outcome; Tisk1Click checks for the table itself.
    Tisk1->SetEnabled(true);
}

void TFMenu::Tisk1Click() {
    const TCestyProgramu& c = Stav().Cesty;
    // Before the path set-up the folder is only a mark: no table can be found there.
    if (!c.TabulkyPripraveny || !os::FileExists(c.AdresarTabulek + kTabulkaZapisniku)) {
        ui::ShowMessage("Není co tisknout !");
        return;
    }
    // Stored just before showing, since ZobrazZapisnik takes no argument and the box may have
    // changed since processing.
    Stav().FormularBSL = CheckBoxBsl->Checked();
    ZobrazZapisnik();
}

void TFMenu::PrazdnyFClick() {
    // An empty form needs no data, so there is no check here and the item is never disabled.
    Stav().FormularBSL = CheckBoxBsl->Checked();
    ZobrazPrazdnyFormular();
}

void TFMenu::Konec1Click() { Close(); }

void TFMenu::Oprogramu1Click() { SpustInformacniProgram(); }

void TFMenu::BitBtn1Click() {
    for (int i = 0; i < LBOdd->count(); ++i) LBOdd->SetSelected(i, true);
}

void TFMenu::BitBtn2Click() {
    for (int i = 0; i < LBOdd->count(); ++i) LBOdd->SetSelected(i, false);
}

void TFMenu::BitBtn3Click() {
    // Reverses one row at a time: selected, unselected, selected becomes unselected, selected,
    // unselected.
    for (int i = 0; i < LBOdd->count(); ++i) LBOdd->SetSelected(i, !LBOdd->Selected(i));
}

}  // namespace trisvan
