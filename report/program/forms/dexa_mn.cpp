/*
 * Runs the main window of the report program: it shows the loaded unit, starts the computation and
 * opens data windows, reports and Word output from its menu. One table pairs the menu entries with
 * handlers, VytvorMenu builds the menu from it, and many handlers just pass on to a function
 * elsewhere. The constructor builds controls and menu and sets up the world; FormShow later loads
 * the unit and fills the fields. Choices such as DoExcelu or PlochovaTabulkaVymery sit in shared
 * variables that later calls read. A close request during a computation is held back until
 * Tabulka11Click has its result.
 */
#include "report/program/forms/dexa_mn.h"

#include <QDesktopServices>
#include <QUrl>

#include <filesystem>
#include <system_error>

#include "data_sources/startup.h"
#include "forest_model/run_state.h"
#include "framework/util/file_version.h"
#include "framework/util/text_utils.h"
#include "framework/world/messages.h"
#include "framework/world/world.h"
#include "platform/db/session.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/lists/area_table_reports.h"
#include "report/shell/lists/output_lists.h"
#include "report/shell/lists/plan_lists.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/shell/unit_load.h"
#include "report/shell/word/forms/word_ole_form.h"
#include "report/shell/word/word_output.h"
#include "report/tables/computation.h"
#include "report/tables/forms/batch_print.h"
#include "report/tables/forms/computation_forms.h"
#include "report/tables/forms/side_table_forms.h"
#include "report/tables/forms/table1_forms.h"
#include "report/tables/forms/table5_forms.h"
#include "report/tables/forms/table3_forms.h"
#include "report/tables/forms/table2_forms.h"
#include "report/tables/forms/table4_forms.h"
#include "report/tables/forms/table0_forms.h"
#include "report/tables/forms/table7_forms.h"

namespace fs = std::filesystem;

// Set by the constructor and cleared by the destructor, so it is null whenever no main window
// exists.
TFDexaMn* FDexaMn = nullptr;

namespace {

using Cesta = std::vector<std::string>;
// Menu paths are made of the visible captions. The same spelling has to be used in the table below
// and in PovolMenuVypoctu, or the two would speak of different menus.
const Cesta kVypocet{"Výpočet"};
const Cesta kDatabaze{"Databáze"};
const Cesta kSestava{"Sestava"};
const Cesta kVystupy{"Výstupy"};
const Cesta kPlochy{"Sestava", "Plochová tabulka - plochy"};
const Cesta kVymery{"Sestava", "Plochová tabulka - výměry"};
const Cesta kDruhy{"Sestava", "     Podle druhu"};
// An entry of this name is a separator.
const std::string kOddelovac = "-";

// A null handler has three cases in VytvorMenu: a separator, an entry that goes to ZalDruh1Click
// by its own name because its Handler text is filled, and an entry without any action, such as
// Plochovtabulka1.
struct TVazba {
    TFDexaMn::TPolozka polozka;
    void (TFDexaMn::*handler)();
};

// The menu in its order. The handler names are the design's; an entry with an opening handler
// is a submenu (its name is that of its own entry).
const std::vector<TVazba>& Vazby() {
    using F = TFDexaMn;
    // The order here is the order on screen, and a submenu with an opening handler stands before
    // its own entries. Handlers look entries up by name, for instance "ZPS" or "ZalDruh1", so a
    // renamed entry must be renamed there as well. One handler may serve two entries, as
    // levstrana1Click does for both area tables.
    static const std::vector<TVazba> vazby = {
        {{kVypocet, "Tabulka11", "Výpočet pro všechny sestavy", "Tabulka11Click"}, &F::Tabulka11Click},
        {{kVypocet, "Volitelnnastaven1", "Volitelná nastavení", "Volitelnnastaven1Click"}, &F::Volitelnnastaven1Click},
        {{kDatabaze, "Tabulka12", "1. Základní údaje podle kategorií lesa", "Tabulka12Click"}, &F::Tabulka12Click},
        {{kDatabaze, "Tabulka22", "2. Základní údaje podle kategorií a věkových stupňů", "Tabulka22Click"},
         &F::Tabulka22Click},
        {{{"Databáze", "3. Základní údaje podle dřevin"}, "SLHP1", "SLHP", "SLHP1Click"}, &F::SLHP1Click},
        {{{"Databáze", "3. Základní údaje podle dřevin"}, "Detail1", "Podrobné", "Detail1Click"}, &F::Detail1Click},
        {{kDatabaze, "Tabulka42", "4. Základní údaje dle kategorií lesa a obmýtí", "Tabulka42Click"},
         &F::Tabulka42Click},
        {{kDatabaze, "Tabulka52", "5. Základní údaje podle hospodářských způsobů, kategorií a tvarů lesa",
          "Tabulka52Click"},
         &F::Tabulka52Click},
        {{kDatabaze, "Tabulka62", "6. Výčet zaujatých katastrálních území", "Tabulka62Click"}, &F::Tabulka62Click},
        {{kDatabaze, kOddelovac, "", ""}, nullptr},
        {{kDatabaze, "Plochovtabulka1", "Plochová tabulka", ""}, nullptr},
        {{kDatabaze, kOddelovac, "", ""}, nullptr},
        {{kDatabaze, "Meldreviny1", "Meliorační dřeviny", "Meldreviny1Click"}, &F::Meldreviny1Click},
        {{{"Databáze", "Odchylky těžby obnovní"}, "Odchylkytbyobnovn1", "Jen umístěná těžba",
          "Odchylkytbyobnovn1Click"},
         &F::Odchylkytbyobnovn1Click},
        {{{"Databáze", "Odchylky těžby obnovní"}, "Pedpotkemobnovy1", "Včetně neumístěné těžby",
          "Pedpotkemobnovy1Click"},
         &F::Pedpotkemobnovy1Click},
        {{kDatabaze, "Zalesnn2", "Zalesnění", "Zalesnn2Click"}, &F::Zalesnn2Click},
        {{kDatabaze, "Genetickklasifikace2", "Fenotypové třídy", "Genetickklasifikace2Click"},
         &F::Genetickklasifikace2Click},
        {{kDatabaze, "Minimlnrozsahvchovydo40letvpis3", "Minimální rozsah výchovy do 40 let - výpis",
          "Minimlnrozsahvchovydo40letvpis3Click"},
         &F::Minimlnrozsahvchovydo40letvpis3Click},
        {{kDatabaze, kOddelovac, "", ""}, nullptr},
        {{kDatabaze, "ZPS", "Zrušit pracovní soubory", "ZPSClick"}, &F::ZPSClick},
        {{kSestava, "Tabulka03", "0. Titulní list", "Tabulka03Click"}, &F::Tabulka03Click},
        {{kSestava, "Tabulka13", "1. Základní údaje podle kategorií lesa", "Tabulka13Click"}, &F::Tabulka13Click},
        {{kSestava, "Tabulka23", "2. Základní údaje podle kategorií a věkových stupňů", "Tabulka23Click"},
         &F::Tabulka23Click},
        {{{"Sestava", "3. Základní údaje podle dřevin"}, "SLHP2", "SLHP", "SLHP2Click"}, &F::SLHP2Click},
        {{{"Sestava", "3. Základní údaje podle dřevin"}, "Detail2", "Podrobné", "Detail2Click"}, &F::Detail2Click},
        {{kSestava, "Tabulka43", "4. Základní údaje dle kategorií lesa a obmýtí", "Tabulka43Click"},
         &F::Tabulka43Click},
        {{kSestava, "Tabulka53", "5. Základní údaje podle hospodářských způsobů, kategorií a tvarů lesa",
          "Tabulka53Click"},
         &F::Tabulka53Click},
        {{kSestava, "Tabulka63", "6. Výčet zaujatých katastrálních území", "Tabulka63Click"}, &F::Tabulka63Click},
        {{{"Sestava", "Těžební ukazatelé"}, "SestavaEtat", "Základní sestava", "SestavaEtatClick"},
         &F::SestavaEtatClick},
        {{{"Sestava", "Těžební ukazatelé"}, "Vylenitzochrles1", "Vyčlenit rezervace a 1.zóny z ochr. lesů",
          "Vylenitzochrles1Click"},
         &F::Vylenitzochrles1Click},
        {{{"Sestava", "Těžební ukazatelé"}, "Vylenitrezervacea1znyzochrles1",
          "Vyčlenit nár. přír. rezervace z ochr. lesů", "Vylenitrezervacea1znyzochrles1Click"},
         &F::Vylenitrezervacea1znyzochrles1Click},
        {{{"Sestava", "Hromadný tisk tabulek 0 - 6 a  těžebních ukazatelů"}, "DevinySLHP1", "Seznam dřevin SLHP",
          "DevinySLHP1Click"},
         &F::DevinySLHP1Click},
        {{{"Sestava", "Hromadný tisk tabulek 0 - 6 a  těžebních ukazatelů"}, "Podrobnseznamdevin1",
          "Podrobný seznam dřevin", "Podrobnseznamdevin1Click"},
         &F::Podrobnseznamdevin1Click},
        {{kSestava, "Plochovtabulkaplochy1", "Plochová tabulka - plochy", "Plochovtabulkaplochy1Click"},
         &F::Plochovtabulkaplochy1Click},
        {{kPlochy, "levstrana1", "levá strana", "levstrana1Click"}, &F::levstrana1Click},
        {{kPlochy, "pravstrana1", "pravá strana", "pravstrana1Click"}, &F::pravstrana1Click},
        {{kPlochy, "Sum1", "Sumář", "Sum1Click"}, &F::Sum1Click},
        {{kSestava, "PlochovtabulkaVymery", "Plochová tabulka - výměry", "PlochovtabulkaVymeryClick"},
         &F::PlochovtabulkaVymeryClick},
        {{kVymery, "levstrana2", "levá strana", "levstrana1Click"}, &F::levstrana1Click},
        {{kVymery, "pravstrana2", "pravá strana", "pravstrana1Click"}, &F::pravstrana1Click},
        {{kVymery, "Sum2", "Sumář", "Sum1Click"}, &F::Sum1Click},
        {{kSestava, "PlochovtabulkaverzeAplochy1", "Plochová tabulka - verze A - plochy",
          "PlochovtabulkaverzeAplochy1Click"},
         &F::PlochovtabulkaverzeAplochy1Click},
        {{kSestava, "PlochovtabulkaverzeAvmry1", "Plochová tabulka - verze A - výměry",
          "PlochovtabulkaverzeAvmry1Click"},
         &F::PlochovtabulkaverzeAvmry1Click},
        {{{"Sestava", "Rekapitulace"}, "Rekapitulacehospodskknihy1", "Rekapitulace hospodářské knihy",
          "Rekapitulacehospodskknihy1Click"},
         &F::Rekapitulacehospodskknihy1Click},
        {{{"Sestava", "Rekapitulace"}, "Vchovaplochy1", "Výchova - plochy", "Vchovaplochy1Click"},
         &F::Vchovaplochy1Click},
        {{{"Sestava", "Meliorační dřeviny"}, "MZDMalo", "Podíl MZD nedodržen", "MZDMaloClick"}, &F::MZDMaloClick},
        {{{"Sestava", "Meliorační dřeviny"}, "MZDMoc", "Podíl MZD překročen", "MZDMocClick"}, &F::MZDMocClick},
        {{{"Sestava", "Meliorační dřeviny"}, "Vypisovatdvod1", "Vypisovat důvod", "Vypisovatdvod1Click"},
         &F::Vypisovatdvod1Click},
        {{{"Sestava", "Odchylky těžby obnovní"}, "Odchylkytbyobnovn2", "Jen umístěná těžba",
          "Odchylkytbyobnovn2Click"},
         &F::Odchylkytbyobnovn2Click},
        {{{"Sestava", "Odchylky těžby obnovní"}, "Pedpotkemobnovy2", "Včetně neumístěné těžby",
          "Pedpotkemobnovy2Click"},
         &F::Pedpotkemobnovy2Click},
        {{kSestava, "Zalesnn3", "Zalesnění", "Zalesnn3Click"}, &F::Zalesnn3Click},
        {{kSestava, "Holiny1", "     Holiny", "Holiny1Click"}, &F::Holiny1Click},
        {{kSestava, "Vylepen1", "     Vylepšení", "Vylepen1Click"}, &F::Vylepen1Click},
        {{kSestava, "Ztby1", "     Z těžby", "Ztby1Click"}, &F::Ztby1Click},
        {{kDruhy, "ZalDruh1", "1 - Stávající holiny", "ZalDruh1Click"}, nullptr},
        {{kDruhy, "ZalDruh2", "2 - Opakované zalesnění", "ZalDruh1Click"}, nullptr},
        {{kDruhy, "ZalDruh3", "3 - Z plánované těžby", "ZalDruh1Click"}, nullptr},
        {{kDruhy, "ZalDruh4", "4 - Holiny z delimitace", "ZalDruh1Click"}, nullptr},
        {{kDruhy, "ZalDruh5", "5 - Podsadby", "ZalDruh1Click"}, nullptr},
        {{kDruhy, "ZalDruh6", "6 - Doplnění kultur a nárostů", "ZalDruh1Click"}, nullptr},
        {{kSestava, "Podevinch1", "     Po dřevinách", "Podevinch1Click"}, &F::Podevinch1Click},
        {{kSestava, "Genetickklasifikace3", "Fenotypové třídy", "Genetickklasifikace3Click"},
         &F::Genetickklasifikace3Click},
        {{kSestava, "VychSest", "Minimální rozsah výchovy do 40 let - výpis", "VychSestClick"}, &F::VychSestClick},
        {{kSestava, "Nastaventiskrny1", "Nastavení tiskárny", "Nastaventiskrny1Click"}, &F::Nastaventiskrny1Click},
        {{kVystupy, "Dokumentword1", "Dokumenty Word", "Dokumentword1Click"}, &F::Dokumentword1Click},
        {{kVystupy, "Nastaven91", "Nastavení", "Nastaven91Click"}, &F::Nastaven91Click},
        {{{"Nápověda"}, "N1", "Obsah", "N1Click"}, &F::N1Click},
        {{{"Nápověda"}, "Verze1", "Verze", "Verze1Click"}, &F::Verze1Click},
        {{{"Další aplikace"}, "Tebnprocenta1", "Těžební procenta", "Tebnprocenta1Click"}, &F::Tebnprocenta1Click},
        {{{}, "Konec1", "Konec", "Konec1Click"}, &F::Konec1Click},
    };
    return vazby;
}

// Entries whose opening runs the handler: submenus, not items.
bool JePodmenu(const std::string& jmeno) {
    // A name added here needs a handler in the table, because VytvorMenu calls it through the
    // pointer without testing it.
    return jmeno == "Plochovtabulkaplochy1" || jmeno == "PlochovtabulkaVymery";
}

}  // namespace

// Built once at the first call and then shared, so the reference stays valid until the program
// ends. Separators are left out, since they share one name and cannot be looked up; the two
// submenus with opening handlers stay in.
const std::vector<TFDexaMn::TPolozka>& TFDexaMn::Polozky() {
    static const std::vector<TPolozka> polozky = [] {
        std::vector<TPolozka> p;
        for (const auto& v : Vazby())
            if (v.polozka.Jmeno != kOddelovac) p.push_back(v.polozka);
        return p;
    }();
    return polozky;
}

// The order matters at the end: the menu is built before it is attached, and FormCreate runs last,
// when the controls exist. No unit data is read here; that waits for FormShow.
TFDexaMn::TFDexaMn() {
    FDexaMn = this;
    SetName("FDexaMn");
    SetCaption("LHP - Dexa");
    SetClientSize(441, 142);

    gfx::TFont popisek;
    popisek.Name = "Arial";
    popisek.SetHeight(-12);
    popisek.Color = gfx::clGreen;
    popisek.Style = gfx::fsItalic | gfx::fsUnderline;
    popisek.Charset = gfx::EASTEUROPE_CHARSET;
    gfx::TFont hodnota;
    hodnota.Name = "Arial";
    hodnota.SetHeight(-13);
    hodnota.Style = gfx::fsBold;
    hodnota.Charset = gfx::EASTEUROPE_CHARSET;

    Panel1 = Add<ui::TPanel>("Panel1");
    ui::SetAlign(Panel1, ui::TAlign::alClient);
    auto label = [&](const std::string& jmeno, const std::string& text, int x, int y) {
        auto* l = AddTo<ui::TLabel>(Panel1, jmeno, text);
        ui::SetControlFont(l, popisek);
        ui::SetBounds(l, x, y, 90, 16);
        return l;
    };
    // Makes a field for showing a value only: read-only, without a border and in the colour of the
    // panel, so that it looks like text beside its label.
    auto edit = [&](const std::string& jmeno, int x, int y, int w) {
        auto* e = AddTo<ui::TEdit>(Panel1, jmeno);
        e->SetReadOnly(true);
        e->SetBorder(false);
        ui::SetControlFont(e, hodnota);
        ui::SetControlColor(e, gfx::clBtnFace);
        ui::SetBounds(e, x, y, w, 18);
        return e;
    };
    Label4 = label("Label4", "Adresář s daty:", 8, 8);
    ECestaData = edit("ECestaData", 104, 7, 329);
    Label3 = label("Label3", "Název:", 8, 32);
    ELHCNaz = edit("ELHCNaz", 104, 31, 329);
    Label1 = label("Label1", "Kód:", 8, 56);
    ELHCKod = edit("ELHCKod", 104, 55, 89);
    Label5 = AddTo<ui::TLabel>(Panel1, "Label5", "Verze: ");
    {
        gfx::TFont f;
        f.Name = "Arial";
        f.SetHeight(-12);
        f.Color = gfx::clMaroon;
        f.Style = gfx::fsItalic;
        f.Charset = gfx::EASTEUROPE_CHARSET;
        ui::SetControlFont(Label5, f);
        Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::SetBounds(Label5, 233, 56, 200, 16);
    }
    Label2 = label("Label2", "Platnost:", 8, 80);
    ELHPOD = edit("ELHPOD", 104, 79, 89);
    Osnova = AddTo<ui::TCheckBox>(Panel1, "Osnova", "Osnova");
    Osnova->setToolTip(ui::Q("Zaškrtni, jedná li se o osnovy."));
    ui::SetBounds(Osnova, 353, 112, 80, 20);
    Osnova->OnClick = [this] { OsnovaClick(); };

    VytvorMenu();
    SetMenu(&MainMenu1);
    FormCreate();
}

// The shared pointers are cleared only if they still point to this window's objects, so a window
// created later keeps its own. The world has to be unset here in the body, because world_ itself
// is destroyed right after it.
TFDexaMn::~TFDexaMn() {
    if (World() == world_.get()) SetWorld(nullptr);
    if (FDexaMn == this) FDexaMn = nullptr;
}

// Walks the table once and makes each row a separator, a submenu with an opening handler or an
// ordinary item. The marks at the end need their items, so they come after the loop.
void TFDexaMn::VytvorMenu() {
    for (const auto& v : Vazby()) {
        const auto& p = v.polozka;
        if (p.Jmeno == kOddelovac) {
            MainMenu1.AddSeparator(p.Cesta);
            continue;
        }
        if (JePodmenu(p.Jmeno)) {
            // The submenu's path is its parent's path plus its own caption: "Sestava" and
            // "Plochová tabulka - plochy" give exactly kPlochy, under which its three entries are
            // listed. Changing the caption without the constant would part them.
            Cesta cesta = p.Cesta;
            cesta.push_back(p.Caption);
            QMenu* menu = MainMenu1.Submenu(cesta);
            menu->menuAction()->setObjectName(ui::Q(p.Jmeno));
            auto handler = v.handler;
            // The signal comes before the menu is shown, so the handler has chosen the variant by
            // the time one of the shared entries can be clicked.
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this, handler] { (this->*handler)(); });
            continue;
        }
        std::function<void()> klik;
        // An entry with a member pointer calls it directly. The six ZalDruh entries have just a
        // handler name, and the lambda passes on the entry's own name, from which the handler
        // reads the kind. If neither applies, klik stays empty.
        if (v.handler)
            klik = [this, h = v.handler] { (this->*h)(); };
        else if (!p.Handler.empty())
            klik = [this, jmeno = p.Jmeno] { ZalDruh1Click(jmeno); };
        MainMenu1.AddItem(p.Cesta, p.Jmeno, p.Caption, std::move(klik));
    }
    // The reason is written out by default; FormShow takes the mark off if the settings file says
    // so.
    Polozka("Vypisovatdvod1")->SetChecked(true);
    Polozka("ZPS")->SetChecked(false);
}

// Switches the four menus that work with the computation or its results. Help, the other
// application and Konec1 stay usable, so the window can still be asked to close while a
// computation runs.
void TFDexaMn::PovolMenuVypoctu(bool povolit) {
    for (const Cesta* c : {&kVypocet, &kDatabaze, &kSestava, &kVystupy})
        MainMenu1.Submenu(*c)->menuAction()->setEnabled(povolit);
}

// Creates the world this window owns and makes it the current one. A failure to set the database
// folder is reported but does not keep the window from opening.
void TFDexaMn::FormCreate() {
    world_ = std::make_unique<TWorld>();
    SetWorld(world_.get());
    try {
        db::Session().SetNetFileDir(os::ApplicationDir());
    } catch (const std::exception&) {
        ui::ShowMessage("BDE Chybně nastavená cesta");
    }
}

// The steps build on each other: the unit is loaded first, then the environment is set up, and
// only then are the settings file read and the fields filled from the shared variables.
void TFDexaMn::FormShow() {
    verze_ = std::make_unique<TFileVersion>();
    verze_->SetFileName(VlastniCestaProgramu());
    TextVerze = verze_->FileVersion();
    Label5->SetCaption("Verze: " + TextVerze);

    NactiLesniCelek();
    // A missing FDexaGlo counts as a failed set-up. No return follows, so the lines below must
    // also cope with an incomplete state, for example an empty AdresarTabulek.
    if (!FDexaGlo || !FDexaGlo->NastavProstredi()) ui::RequestTerminate();

    // Without a Tabulky folder the file would be looked for in the current directory.
    if (!AdresarTabulek.empty()) {
        const os::TIniFile dexa(AdresarTabulek + "Dexa.ini");
        // Only "NE" removes the mark. A missing file or key gives the empty default, and the mark
        // set by VytvorMenu stays, as it does for "ANO".
        if (dexa.ReadString("Sestavy", "MelDrDuvod", "") == "NE") Polozka("Vypisovatdvod1")->SetChecked(false);
    }

    // Whatever the check finds, the window is filled below.
    FWordOle.CheckWordVersion();
    Polozka("Dokumentword1")->SetEnabled(FWordOle.WordAvailable);

    ELHCKod->SetText(KodLHC);
    ELHPOD->SetText(PlatnostOd);
    ELHCNaz->SetText(NazevLHC);
    ECestaData->SetText(AdresarDat);
    // If this fires the click handler, nothing more happens: OsnovaClick returns when the box
    // already agrees with JeOsnova.
    Osnova->SetChecked(JeOsnova);
    // The shared switches start from the stored settings, so that they agree with the options
    // dialog before it has been opened for the first time.
    DoExcelu = FNastVyp.CBDoExceku.Checked;
    DoRTF = FNastVyp.CBDoRTF.Checked;
    VyclenitSouse = FNastVyp.CBSouse.Checked;

    // The list of compartments is loaded only when the pointer is set and the file exists;
    // otherwise the step is skipped without a message.
    if (LadiciSeznamOddeleni) {
        const std::string seznam = AdresarProgramu + "prumzakm\\Dexa-ladeni-seznam-odd.txt";
        if (os::FileExists(seznam)) LoadTextLines(seznam, *LadiciSeznamOddeleni);
    }
}

void TFDexaMn::FormClose(ui::TCloseAction&) {}

// While a computation runs the window must not go away under it. The close is refused, Zrusit is
// raised as the request to cancel, and the wish to close is remembered; Tabulka11Click closes the
// window once SpustVypocet has returned. Without a computation canClose is left as it came.
void TFDexaMn::FormCloseQuery(bool& canClose) {
    if (!VypocetBezi) return;
    Zrusit = true;
    zavritPoVypoctu_ = true;
    canClose = false;
}

void TFDexaMn::OsnovaClick() {
    // Lets through real changes only, so setting the box from the program does not make FDexaGlo
    // apply the setting again.
    if (Osnova->Checked() == JeOsnova) return;
    JeOsnova = Osnova->Checked();
    if (FDexaGlo) FDexaGlo->NastavOsnovu();
}

// Runs the whole computation. Open result viewers are closed first, then the menus are locked, so
// that no report can be opened from them until the run is over.
void TFDexaMn::Tabulka11Click() {
    ZavriOkna(JeProhlizecVysledku);
    // The two switches are opposites: volumes without bark in the model mean a computation that
    // does not count with bark.
    PocitatSKurou = !StavModelu().ObjemyBezKury;
    PovolMenuVypoctu(false);
    // The destructor unlocks the menus on every way out of the method, also when SpustVypocet
    // throws.
    struct TObnova {
        TFDexaMn* okno;
        ~TObnova() { okno->PovolMenuVypoctu(true); }
    } obnova{this};
    SpustVypocet();
    if (zavritPoVypoctu_) {
        // Cleared before closing, so that an old request cannot close the window after some later
        // computation. Close() asks FormCloseQuery again, which lets it pass once VypocetBezi is
        // false.
        zavritPoVypoctu_ = false;
        Close();
    }
}

void TFDexaMn::Volitelnnastaven1Click() {
    // The dialog is made at its first use and kept. It works on the values in FNastVyp: OK copies
    // them into the shared switches, and the lines at the end copy the switches back. After OK
    // that changes nothing; after a cancel it undoes what was ticked.
    if (!nastVyp_) nastVyp_ = std::make_unique<TFNastVyp>();
    if (nastVyp_->ShowModal() == ui::mrOk) {
        StavModelu().ObjemyBezKury = FNastVyp.CBOdkor.Checked;
        DoExcelu = FNastVyp.CBDoExceku.Checked;
        DoRTF = FNastVyp.CBDoRTF.Checked;
        VyclenitSouse = FNastVyp.CBSouse.Checked;
    }
    // So that a cancelled dialog shows the old state next time.
    FNastVyp.CBOdkor.Checked = StavModelu().ObjemyBezKury;
    FNastVyp.CBDoExceku.Checked = DoExcelu;
    FNastVyp.CBDoRTF.Checked = DoRTF;
    FNastVyp.CBSouse.Checked = VyclenitSouse;
}

// Turns the mark over and stores the choice; no file is deleted at this point.
void TFDexaMn::ZPSClick() {
    ui::TMenuItem* p = Polozka("ZPS");
    p->SetChecked(!p->Checked());
    ZrusitPracovniSoubory = p->Checked();
}

// Runs when the submenu opens, not on a click, and just records which variant the shared left,
// right and summary entries will open: false for plochy, true for výměry.
void TFDexaMn::Plochovtabulkaplochy1Click() { PlochovaTabulkaVymery = false; }
void TFDexaMn::PlochovtabulkaVymeryClick() { PlochovaTabulkaVymery = true; }
// Both sub-menus share these; opening a sub-menu chose the variant.
void TFDexaMn::levstrana1Click() { dexa::OtevriPlochovouTabulku(true, PlochovaTabulkaVymery); }
void TFDexaMn::pravstrana1Click() { dexa::OtevriPlochovouTabulku(false, PlochovaTabulkaVymery); }
void TFDexaMn::Sum1Click() { dexa::OtevriSumarPlochoveTabulky(PlochovaTabulkaVymery); }
// Version A has an entry of its own for each variant and passes it directly, so it does not depend
// on which submenu was opened last.
void TFDexaMn::PlochovtabulkaverzeAplochy1Click() { dexa::OtevriPlochovouTabulkuA(false); }
void TFDexaMn::PlochovtabulkaverzeAvmry1Click() { dexa::OtevriPlochovouTabulkuA(true); }

// The mark changes in any case and counts for this run. It is written to Dexa.ini only when a
// table folder is known, as "ANO" or "NE", which FormShow reads at the next start.
void TFDexaMn::Vypisovatdvod1Click() {
    ui::TMenuItem* p = Polozka("Vypisovatdvod1");
    p->SetChecked(!p->Checked());
    if (AdresarTabulek.empty()) return;
    os::TIniFile dexa(AdresarTabulek + "Dexa.ini");
    dexa.WriteString("Sestavy", "MelDrDuvod", p->Checked() ? "ANO" : "NE");
}

// Common way for the whole list and its kinds: 0 is the full list, 1 to 3 come from the entries
// with a handler of their own, 4 to 9 from the six numbered ones. The kind is also left in
// DruhZalesneni.
void TFDexaMn::Zalesneni(int druh) {
    DruhZalesneni = druh;
    // The kinds' own entries give the caption as the menu shows it.
    std::string popisek;
    // Only the numbered kinds pass a caption, and it is taken from their entry: kind 5 looks up
    // "ZalDruh2" and gives "2 - Opakované zalesnění". Other kinds, or an entry that is not found,
    // pass an empty text.
    if (druh >= 4 && druh <= 9)
        if (ui::TMenuItem* p = Polozka("ZalDruh" + std::to_string(druh - 3))) popisek = p->Caption();
    dexa::OtevriZalesneni(druh, popisek);
}
void TFDexaMn::Zalesnn3Click() { Zalesneni(0); }
void TFDexaMn::Holiny1Click() { Zalesneni(1); }
void TFDexaMn::Vylepen1Click() { Zalesneni(2); }
void TFDexaMn::Ztby1Click() { Zalesneni(3); }
void TFDexaMn::ZalDruh1Click(const std::string& sender) {
    // "ZalDruh1" … "ZalDruh6" give the kinds 4 … 9.
    const std::string prefix = "ZalDruh";
    // Accepts the prefix followed by exactly one character. With the range test below, "ZalDruh3"
    // becomes kind 6, while "ZalDruh", "ZalDruh12" or "ZalDruh7" do nothing.
    if (sender.size() != prefix.size() + 1 || sender.compare(0, prefix.size(), prefix) != 0) return;
    const int n = sender.back() - '0';
    if (n >= 1 && n <= 6) Zalesneni(n + 3);
}

// The function handed over reads the menu item through this window, so the window has to outlive a
// list that may still call it. A missing item counts as not ticked.
void TFDexaMn::OtevriMelioracniDreviny(bool prekroceno) {
    // The list asks for the check mark whenever it draws a page.
    dexa::OtevriMelioracniDreviny(prekroceno, [this] {
        const ui::TMenuItem* p = Polozka("Vypisovatdvod1");
        return p && p->Checked();
    });
}

void TFDexaMn::Nastaventiskrny1Click() {
    // Before FDexaGlo exists there is no dialog to show, and the click has no effect.
    if (FDexaGlo) FDexaGlo->PrinterSetupDialog1.Execute();
}

void TFDexaMn::N1Click() {
    // The help file opens with the desktop's viewer; without the file or a viewer nothing happens.
    if (const auto soubor = os::FindExisting(SouborNapovedy))
        QDesktopServices::openUrl(QUrl::fromLocalFile(ui::Q(soubor->string())));
}

void TFDexaMn::Verze1Click() { SpustInformacniProgram(); }

void TFDexaMn::Tabulka12Click() { ZobrazDataTabulky1(); }
void TFDexaMn::Tabulka13Click() { ZobrazSestavuTabulky1(); }
// The flag tells the two lists of species apart: false for SLHP, true for the detailed one. The
// report entries below and the batch print use it the same way.
void TFDexaMn::SLHP1Click() { ZobrazDataTabulky3(false); }
void TFDexaMn::Detail1Click() { ZobrazDataTabulky3(true); }
void TFDexaMn::SLHP2Click() { ZobrazSestavuTabulky3(false); }
void TFDexaMn::Detail2Click() { ZobrazSestavuTabulky3(true); }
void TFDexaMn::Tabulka22Click() { ZobrazDataTabulky2(); }
void TFDexaMn::Tabulka23Click() { ZobrazSestavuTabulky2(); }
void TFDexaMn::Tabulka42Click() { ZobrazDataTabulky4(); }
void TFDexaMn::Tabulka43Click() { ZobrazSestavuTabulky4(); }

void TFDexaMn::Meldreviny1Click() { ZobrazMelioracniDreviny(); }
void TFDexaMn::Odchylkytbyobnovn1Click() { ZobrazOdchylkyTezby(); }
void TFDexaMn::Pedpotkemobnovy1Click() { ZobrazOdchylkyTezbyVcetneNeumistene(); }
void TFDexaMn::Minimlnrozsahvchovydo40letvpis3Click() { ZobrazDataVychovy40(); }
void TFDexaMn::Tebnprocenta1Click() { SpustTezebniProcenta(); }
void TFDexaMn::Konec1Click() { Close(); }

// An error of any type while the documents are written is shown to the user and ends here, so it
// does not travel on into the event loop and the window stays usable.
void TFDexaMn::Dokumentword1Click() {
    try {
        FWordOle.WriteWordReports();
    } catch (...) {
        ui::ShowException(std::current_exception());
    }
}

void TFDexaMn::Nastaven91Click() {
    // The form is created on first use and then kept. The next line relies on the creation having
    // filled FWordOleOkno.
    if (!FWordOleOkno) ui::CreateForm<TFWordOle>();
    FWordOleOkno->ShowModal();
}

// The work of these entries is not part of the program yet.
void TFDexaMn::Tabulka52Click() { ZobrazDataTabulky5(); }
void TFDexaMn::Tabulka62Click() { ZobrazDataTabulky6(); }
void TFDexaMn::Zalesnn2Click() { ZobrazZalesneni(); }
void TFDexaMn::Genetickklasifikace2Click() { ZobrazFenotypoveTridy(); }
void TFDexaMn::Tabulka03Click() { ZobrazTitulniList(); }
void TFDexaMn::Tabulka53Click() { ZobrazSestavuTabulky5(); }
void TFDexaMn::Tabulka63Click() { dexa::OtevriTabulku6(); }
// Two flags choose the variant: both false for the basic report, the first for taking out reserves
// and first zones, the second for national nature reserves. No entry sets both at once.
void TFDexaMn::SestavaEtatClick() { ZobrazTezebniUkazatele(false, false); }
void TFDexaMn::Vylenitzochrles1Click() { ZobrazTezebniUkazatele(true, false); }
void TFDexaMn::Vylenitrezervacea1znyzochrles1Click() { ZobrazTezebniUkazatele(false, true); }
// Prints the tables in one go; the argument picks the species list for table 3, false for SLHP and
// true for the detailed one.
void TFDexaMn::DevinySLHP1Click() { PrintAllTables(false); }
void TFDexaMn::Podrobnseznamdevin1Click() { PrintAllTables(true); }
void TFDexaMn::Rekapitulacehospodskknihy1Click() { dexa::OtevriRekapitulaci(); }
void TFDexaMn::Vchovaplochy1Click() { dexa::OtevriVychovuPlochy(); }
// The two entries open the same list from opposite sides: false for a share not reached, true for
// one exceeded.
void TFDexaMn::MZDMaloClick() { OtevriMelioracniDreviny(false); }
void TFDexaMn::MZDMocClick() { OtevriMelioracniDreviny(true); }
void TFDexaMn::Odchylkytbyobnovn2Click() { dexa::OtevriOdchylkyTezby(false); }
void TFDexaMn::Pedpotkemobnovy2Click() { dexa::OtevriOdchylkyTezby(true); }
void TFDexaMn::Podevinch1Click() { dexa::OtevriZalesneniPoDrevinach(); }
void TFDexaMn::Genetickklasifikace3Click() { dexa::OtevriFenotypoveTridy(); }
void TFDexaMn::VychSestClick() { dexa::OtevriVychovu40(); }
