/*
 * Builds the grid windows over the side tables and the functions that open and close them. Except
 * for the tending list, the openers go through OtevriMrizku, which looks for the file, makes the
 * form and runs its FormCreate, where the dataset is opened and joined to the grid. TFMelDrevD and
 * TFTVychod carry their own table; the others use tables and data sources of the shared holder
 * FMelDrev, which their constructors make when needed. A global pointer per form, together with
 * the register of open windows, decides whether a window is reused. On closing, the grid is
 * posted, then unbound, and only then is the dataset closed.
 */
#include "report/tables/forms/side_table_forms.h"

#include <exception>

#include "platform/os/paths.h"
#include "platform/rtl/exception.h"
#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/tables/forms/side_tables_holder.h"
#include "report/tables/side_tables.h"

// Set by the constructors. A destructor clears its pointer only when it still names the dying
// object, so a newer window of the same kind is not forgotten.
TFMelDrevD* FMelDrevD = nullptr;
TFDuvTez* FDuvTez = nullptr;
TFDuvTez_N* FDuvTez_N = nullptr;
TFTVychod* FTVychod = nullptr;
TFHolina* FHolina = nullptr;
TFGenKlas* FGenKlas = nullptr;

namespace {

using db::ftFloat;
using db::ftInteger;
using db::ftSmallint;
using db::ftString;

// Used as the first caption of each form and again by OtevriMrizku in front of the unit's name.
// Both fellings windows take kMimoradneTezby, so their captions are alike for the same unit.
const char* const kMelioracniDreviny = "Zastoupení melioračních dřevin";
const char* const kMimoradneTezby = "Mimořádné těžby";
const char* const kVychova40 = "Minimální plošný rozsah výchovy do 40 let";
const char* const kZalesneni = "Zalesnění";
const char* const kGenetickaKlasifikace = "Genetická klasifikace";

// A tabbed notebook over the whole form with one page "Databázová tabulka" holding a grid.
ui::TDBGrid* StrankaSMrizkou(ui::TForm& f, ui::TPageControl*& notebook, const std::string& mrizka) {
    // The notebook goes back through the reference into the form's own member, while the grid is
    // returned.
    notebook = f.Add<ui::TPageControl>("TabbedNotebook1");
    ui::SetAlign(notebook, ui::TAlign::alClient);
    QWidget* stranka = notebook->AddPage("Databazovatabulka", "Databázová tabulka");
    auto* grid = f.AddTo<ui::TDBGrid>(stranka, mrizka);
    ui::SetAlign(grid, ui::TAlign::alClient);
    return grid;
}

// The grid form of a side table's file in the result-table folder: made unless open (the
// creating step may raise: then the error is shown and nothing stays open), captioned with
// its title and the report unit's name, and shown.
template <class F>
void OtevriMrizku(F*& forma, const char* trida, const char* soubor, const char* titulek,
                  void (*vytvor)()) {
    // Folder and file name are joined as they are, so AdresarTabulek has to end with its
    // separator. The empty folder is tested first, because the bare file name would otherwise be
    // looked for in the current directory.
    if (AdresarTabulek.empty() || !os::FileExists(AdresarTabulek + soubor)) {
        HlaseniNeprovedenVypocet();
        return;
    }
    // Pointer and register must both say the window is there. It is then only captioned again and
    // brought to the front: FormCreate does not run a second time and the table is not reopened.
    if (!forma || !JeFormularOtevren(trida)) {
        try {
            // Nothing is assigned here, yet forma is filled on return: it is a reference to the
            // global pointer, which the form's constructor sets.
            vytvor();
        } catch (const rtl::EProgramExit&) {
            // Has to stand before the general handler, so that a program exit passes through and
            // is not shown as a table error.
            throw;
        } catch (const std::exception& e) {
            // When FormCreate raises, the constructor has already set the pointer, so the
            // half-prepared form is found and freed here. Its destructor unbinds the grids and
            // closes what had been opened.
            if (forma) ui::FreeForm(forma);
            ui::ShowError(e.what());
            return;
        }
    }
    forma->SetCaption(std::string(titulek) + " - " + SpoctenyNazevLHC);
    forma->Show();
    forma->raise();
}

template <class F>
void Vytvor() {
    // FormCreate runs after the constructor has finished, so a table that cannot be opened raises
    // from a complete object, which can be freed in the ordinary way.
    ui::CreateForm<F>()->FormCreate();
}

// A grid filling a page of the notebook.
ui::TDBGrid* MrizkaNaStrance(ui::TForm& f, ui::TPageControl& notebook, const std::string& stranka,
                             const std::string& titulek, const std::string& mrizka) {
    // A page's index follows from the order of these calls; the TFHolina constructor relies on it
    // when it chooses the front page.
    auto* grid = f.AddTo<ui::TDBGrid>(notebook.AddPage(stranka, titulek), mrizka);
    ui::SetAlign(grid, ui::TAlign::alClient);
    return grid;
}

// A dataset of the holder over the result-table folder, opened.
void OtevriVeSlozce(db::TTable& t, const char* soubor, bool exkluzivne) {
    // Closed before its settings change. The folder replaces the alias DexaPracovni that the
    // holder gave the table.
    t.Close();
    t.DatabaseName = AdresarTabulek;
    t.TableName = soubor;
    t.TableType = db::ttDefault;
    t.Exclusive = exkluzivne;
    t.Open();
}

void OtevriVeSlozce(db::TQuery& q) {
    // The SQL stays as the holder wrote it; changing the database makes its table name resolve in
    // the result-table folder.
    q.Close();
    q.DatabaseName = AdresarTabulek;
    q.Open();
}

void Zavri(ui::TForm* forma, const char* trida) {
    if (forma && JeFormularOtevren(trida)) forma->Close();
}

}  // namespace

TFMelDrevD::TFMelDrevD() {
    FMelDrevD = this;
    // The register gets a closure over this form, so VymazOkno in the destructor must take the
    // entry out before the object is gone.
    ZapisOkno(this, "TFMelDrevD", {}, [this] { Close(); });
    SetName("FMelDrevD");
    SetCaption(kMelioracniDreviny);
    SetClientSize(760, 420);
    DBVseMelDr = StrankaSMrizkou(*this, TabbedNotebook1, "DBVseMelDr");
    TBVseMelDr.Name = "TBVseMelDr";
    TBVseMelDr.TableName = "TBMelDr1";
    // Name and type are provisional: FormCreate sets "TBMelDr1.DB" and ttDefault before opening.
    // The fields declared below stay in force.
    TBVseMelDr.TableType = db::ttParadox;
    // The sizes belong to this table alone: Skup is 15 and Etaz 3 here, against 12 and 4 in the
    // holder's fellings tables.
    DeklarujPole(TBVseMelDr, {{"OKRES", ftInteger},
                              {"LHC_KOD", ftInteger},
                              {"Odd", ftInteger},
                              {"Dil", ftString, 1},
                              {"Por", ftString, 1},
                              {"Skup", ftString, 15},
                              {"Etaz", ftString, 3},
                              {"ETAZ_PS", ftFloat},
                              {"LHC_NAZ", ftString, 80},
                              {"HS", ftInteger},
                              {"LT", ftString, 3},
                              {"PrcZkRzh", ftFloat},
                              {"MZD", ftFloat},
                              {"MZDDleHS", ftFloat},
                              {"Proc_HS", ftFloat},
                              {"Proc_Skut", ftFloat},
                              {"Ploch_HS", ftFloat},
                              {"Ploch_Skut", ftFloat},
                              {"Poznamka", ftString, 100},
                              {"PSK_P", ftFloat}});
    DTZVseMelDr.SetDataSet(&TBVseMelDr);
}

TFMelDrevD::~TFMelDrevD() {
    BeginDestroy();
    // Repeats the unbinding and closing of FormClose for a form freed without being closed, as
    // after a failed FormCreate. Nothing is posted on this path.
    DBVseMelDr->SetDataSource(nullptr);
    TBVseMelDr.Close();
    VymazOkno(this);
    if (FMelDrevD == this) FMelDrevD = nullptr;
}

void TFMelDrevD::FormCreate() {
    TBVseMelDr.Close();
    TBVseMelDr.DatabaseName = AdresarTabulek;
    TBVseMelDr.TableName = "TBMelDr1.DB";
    TBVseMelDr.TableType = db::ttDefault;
    TBVseMelDr.Exclusive = false;
    TBVseMelDr.Open();
    // Bound last, so a grid whose table could not be opened was never attached.
    DBVseMelDr->SetDataSource(&DTZVseMelDr);
}

void TFMelDrevD::FormClose(ui::TCloseAction& action) {
    // Must come first: the row being edited can be posted only while the grid is bound and the
    // table open.
    DBVseMelDr->PostPending();
    DBVseMelDr->SetDataSource(nullptr);
    TBVseMelDr.Close();
    action = ui::TCloseAction::caFree;
}

// The table and data source come as pointers to members because the holder may not exist yet.
// Initializing drzitel_ makes it, and only then are the references taken: for
// &TFMelDrev::TB_DuvTO, tabulka_ becomes FMelDrev->TB_DuvTO. Members are initialized in the order
// the class declares them, so drzitel_ must stay declared first.
TFDuvTezZaklad::TFDuvTezZaklad(const char* jmeno, const char* trida, const char* mrizka,
                               db::TTable TFMelDrev::*tabulka, db::TDataSource TFMelDrev::*zdroj, const char* soubor)
    : drzitel_(&FMelDrevVzdy()),
      tabulka_(FMelDrev->*tabulka),
      zdroj_(FMelDrev->*zdroj),
      soubor_(soubor) {
    ZapisOkno(this, trida, {}, [this] { Close(); });
    SetName(jmeno);
    SetCaption(kMimoradneTezby);
    SetClientSize(760, 420);
    Mrizka = StrankaSMrizkou(*this, TabbedNotebook1, mrizka);
}

TFDuvTezZaklad::~TFDuvTezZaklad() {
    BeginDestroy();
    // The grid is this form's own and can be unbound in any case. The table is a reference into
    // the holder, which dangles once the holder is destroyed, hence the check that follows.
    Mrizka->SetDataSource(nullptr);
    // The holder may have gone first.
    if (FMelDrev == drzitel_) tabulka_.Close();
    VymazOkno(this);
}

void TFDuvTezZaklad::FormCreate() {
    tabulka_.Close();
    tabulka_.DatabaseName = AdresarTabulek;
    tabulka_.TableName = soubor_;
    tabulka_.TableType = db::ttDefault;
    tabulka_.Exclusive = true;
    tabulka_.Open();
    Mrizka->SetDataSource(&zdroj_);
}

void TFDuvTezZaklad::FormClose(ui::TCloseAction& action) {
    Mrizka->PostPending();
    Mrizka->SetDataSource(nullptr);
    tabulka_.Close();
    // The table object lives on in the holder after this form is freed, so the flag is not left
    // set on it.
    tabulka_.Exclusive = false;
    action = ui::TCloseAction::caFree;
}

// FDuvTez is set after the base constructor has finished; if that raises, the pointer keeps its
// earlier value.
TFDuvTez::TFDuvTez()
    : TFDuvTezZaklad("FDuvTez", "TFDuvTez", "DB_DuvTezb", &TFMelDrev::TB_DuvTO, &TFMelDrev::DTZ_DuvTO, "TBDuvTO.DB") {
    DB_DuvTezb = Mrizka;
    FDuvTez = this;
}

// The base destructor runs next and does the unbinding, closing and removal from the register.
TFDuvTez::~TFDuvTez() {
    if (FDuvTez == this) FDuvTez = nullptr;
}

// Has its own table, file and register name, so this window and TFDuvTez can be open side by side.
TFDuvTez_N::TFDuvTez_N()
    : TFDuvTezZaklad("FDuvTez_N", "TFDuvTez_N", "DB_DuvTezb_N", &TFMelDrev::TBDuvTO_N, &TFMelDrev::DTZ_DuvTO_N,
                     "TBDuvTO_N.DB") {
    DB_DuvTezb_N = Mrizka;
    FDuvTez_N = this;
}

TFDuvTez_N::~TFDuvTez_N() {
    if (FDuvTez_N == this) FDuvTez_N = nullptr;
}

// Needs no holder and no FormCreate: the table is reached through the alias DexaPracovni, not
// through AdresarTabulek, and is opened in FormShow.
TFTVychod::TFTVychod() {
    FTVychod = this;
    ZapisOkno(this, "TFTVychod", {}, [this] { Close(); });
    SetName("FTVychod");
    SetCaption(kVychova40);
    SetClientSize(620, 420);
    CenterOnScreen();
    Panel1 = Add<ui::TPanel>("Panel1");
    ui::SetAlign(Panel1, ui::TAlign::alTop);
    ui::SetBounds(Panel1, 0, 0, 620, 33);
    DBNavigator1 = AddTo<ui::TDBNavigator>(Panel1, "DBNavigator1");
    ui::SetBounds(DBNavigator1, 4, 4, 400, 25);
    // The texts follow the navigator's button order: first, prior, next, last, insert, delete,
    // edit, post, cancel, refresh.
    DBNavigator1->SetHints({"Začátek", "Předchozí", "Následující", "Konec", "Vložit řádek", "Zrušit řádek", "Editace",
                            "Uložit", "Zpět", "Obnovit"});
    DBNavigator1->SetDataSource(&DataSource1);
    DBGrid1 = Add<ui::TDBGrid>("DBGrid1");
    ui::SetAlign(DBGrid1, ui::TAlign::alClient);
    gfx::TFont pismo;
    pismo.Name = "Arial CE";
    // A negative height gives the character height without the internal leading, here 12 pixels.
    pismo.SetHeight(-12);
    pismo.Charset = gfx::EASTEUROPE_CHARSET;
    ui::SetControlFont(DBGrid1, pismo);

    Table1.Name = "Table1";
    Table1.DatabaseName = "DexaPracovni";
    Table1.TableName = "TABVYCHO.DB";
    // PorSk is shown 3 characters wide; it is read and written at the table's 15.
    DeklarujPole(Table1, {{"POddel", ftString, 3, "Oddel"},
                          {"Dilec", ftString, 1},
                          {"Porost", ftString, 1},
                          {"PorSk", ftString, 3},
                          {"Etaz", ftString, 3},
                          {"PloPor", ftFloat, 0, nullptr, "0.00", 7},
                          {"Prorez", ftFloat, 0, nullptr, "0.00", 7},
                          {"Probir", ftFloat, 0, nullptr, "0.00", 7},
                          {"Naleh", ftSmallint, 0, nullptr, nullptr, 1},
                          {"PocZas", ftSmallint, 0, nullptr, nullptr, 1},
                          {"StareOzn", ftString, 30, nullptr, nullptr, 0, false}});
    DataSource1.SetDataSet(&Table1);
}

TFTVychod::~TFTVychod() {
    BeginDestroy();
    DBGrid1->SetDataSource(nullptr);
    Table1.Close();
    VymazOkno(this);
    if (FTVychod == this) FTVychod = nullptr;
}

void TFTVychod::FormShow() {
    // The opener calls Show on an already open window too; an active table is left as it is, with
    // its current row.
    if (Table1.Active()) return;
    Table1.Open();
    DBGrid1->SetDataSource(&DataSource1);
}

void TFTVychod::FormClose(ui::TCloseAction& action) {
    DBGrid1->PostPending();
    DBGrid1->SetDataSource(nullptr);
    Table1.Close();
    action = ui::TCloseAction::caFree;
}

TFHolina::TFHolina() : drzitel_(&FMelDrevVzdy()) {
    FHolina = this;
    ZapisOkno(this, "TFHolina", {}, [this] { Close(); });
    SetName("FHolina");
    SetCaption(kZalesneni);
    SetClientSize(559, 300);
    TabbedNotebook1 = Add<ui::TPageControl>("TabbedNotebook1");
    ui::SetAlign(TabbedNotebook1, ui::TAlign::alClient);
    DB_Holina = MrizkaNaStrance(*this, *TabbedNotebook1, "Holina", "Holina", "DB_Holina");
    DB_Vylep = MrizkaNaStrance(*this, *TabbedNotebook1, "Vylepseni", "Vylepšení", "DB_Vylep");
    DB_ZTezb = MrizkaNaStrance(*this, *TabbedNotebook1, "ZTezby", "Z těžby", "DB_ZTezb");
    DB_Vse = MrizkaNaStrance(*this, *TabbedNotebook1, "Vse", "Vše", "DB_Vse");
    DB_DrevZal = MrizkaNaStrance(*this, *TabbedNotebook1, "PoDrevinach", "Po dřevinách", "DB_DrevZal");
    // Pages count from 0 in the order added: Holina 0, Vylepseni 1, ZTezby 2, Vse 3.
    TabbedNotebook1->SetActivePageIndex(3);
}

TFHolina::~TFHolina() {
    BeginDestroy();
    for (ui::TDBGrid* g : {DB_Holina, DB_Vylep, DB_ZTezb, DB_Vse, DB_DrevZal}) g->SetDataSource(nullptr);
    ZavriData();
    VymazOkno(this);
    if (FHolina == this) FHolina = nullptr;
}

// Tb_Holina is opened before the three queries that select from the same file, and TB_ZalDrev
// last. When one of them raises, the earlier ones stay open until OtevriMrizku frees the form and
// the destructor calls ZavriData.
void TFHolina::FormCreate() {
    TFMelDrev& h = *FMelDrev;
    DB_Vse->SetDataSource(&h.DTZ_Holina);
    OtevriVeSlozce(h.Tb_Holina, "TBHolina.DB", true);
    DB_Holina->SetDataSource(&h.DTZ_Q_Holina);
    OtevriVeSlozce(h.Q_holina);
    DB_Vylep->SetDataSource(&h.DTZ_Q_Vylep);
    OtevriVeSlozce(h.Q_Vylep);
    DB_ZTezb->SetDataSource(&h.DTZ_Q_ZTEZB);
    OtevriVeSlozce(h.Q_ZTezb);
    DB_DrevZal->SetDataSource(&h.DTZ_ZalDrev);
    h.DTZ_ZalDrev.SetDataSet(&h.TB_ZalDrev);
    OtevriVeSlozce(h.TB_ZalDrev, "TBZalDre.DB", false);
}

void TFHolina::FormClose(ui::TCloseAction& action) {
    // Every grid is posted and unbound before ZavriData closes the first dataset, so no edit meets
    // a closed one.
    for (ui::TDBGrid* g : {DB_Holina, DB_Vylep, DB_ZTezb, DB_Vse, DB_DrevZal}) {
        g->PostPending();
        g->SetDataSource(nullptr);
    }
    ZavriData();
    action = ui::TCloseAction::caFree;
}

// Called by FormClose and again by the destructor; the second call merely repeats Close on closed
// datasets.
void TFHolina::ZavriData() {
    // The holder may have gone first.
    if (FMelDrev != drzitel_) return;
    for (db::TDataSet* d : std::initializer_list<db::TDataSet*>{&FMelDrev->Tb_Holina, &FMelDrev->Q_holina,
                                                                &FMelDrev->Q_Vylep, &FMelDrev->Q_ZTezb,
                                                                &FMelDrev->TB_ZalDrev})
        d->Close();
    // Of the two tables only this one was opened exclusively; TB_ZalDrev is opened shared.
    FMelDrev->Tb_Holina.Exclusive = false;
}

TFGenKlas::TFGenKlas() : drzitel_(&FMelDrevVzdy()) {
    FGenKlas = this;
    ZapisOkno(this, "TFGenKlas", {}, [this] { Close(); });
    SetName("FGenKlas");
    SetCaption(kGenetickaKlasifikace);
    SetClientSize(528, 300);
    DB_genKlas = StrankaSMrizkou(*this, TabbedNotebook1, "DB_genKlas");
}

TFGenKlas::~TFGenKlas() {
    BeginDestroy();
    DB_genKlas->SetDataSource(nullptr);
    if (FMelDrev == drzitel_) FMelDrev->Tb_GenKL.Close();
    VymazOkno(this);
    if (FGenKlas == this) FGenKlas = nullptr;
}

void TFGenKlas::FormCreate() {
    DB_genKlas->SetDataSource(&FMelDrev->DTZ_GenKl);
    // The grid is already bound here, so when this raises it is the destructor that unbinds it.
    OtevriVeSlozce(FMelDrev->Tb_GenKL, "TBGenKl.DB", true);
}

void TFGenKlas::FormClose(ui::TCloseAction& action) {
    DB_genKlas->PostPending();
    DB_genKlas->SetDataSource(nullptr);
    // Comparing addresses tells whether FMelDrev is still the holder this form was made with; with
    // none, or another one, the table is not touched.
    if (FMelDrev == drzitel_) {
        FMelDrev->Tb_GenKL.Close();
        FMelDrev->Tb_GenKL.Exclusive = false;
    }
    action = ui::TCloseAction::caFree;
}

// The class name given here must equal the one the constructor passes to ZapisOkno. Otherwise an
// open window would count as closed and a second one would be made.
void ZobrazMelioracniDreviny() {
    OtevriMrizku(FMelDrevD, "TFMelDrevD", "TBMelDr1.DB", kMelioracniDreviny, &Vytvor<TFMelDrevD>);
}

void ZobrazOdchylkyTezby() {
    // The grid's making makes the data holder first when it is not there.
    OtevriMrizku(FDuvTez, "TFDuvTez", "TBDuvTO.DB", kMimoradneTezby, &Vytvor<TFDuvTez>);
}

void ZobrazOdchylkyTezbyVcetneNeumistene() {
    OtevriMrizku(FDuvTez_N, "TFDuvTez_N", "TBDuvTO_N.DB", kMimoradneTezby, &Vytvor<TFDuvTez_N>);
}

// Only TBHolina.DB is looked for beforehand; trouble with TBZalDre.DB comes up in FormCreate and
// is shown as an error.
void ZobrazZalesneni() { OtevriMrizku(FHolina, "TFHolina", "TBHolina.DB", kZalesneni, &Vytvor<TFHolina>); }

void ZobrazFenotypoveTridy() {
    OtevriMrizku(FGenKlas, "TFGenKlas", "TBGenKl.DB", kGenetickaKlasifikace, &Vytvor<TFGenKlas>);
}

void ZobrazDataVychovy40() {
    // Asks whether the list is computed for the loaded unit, where the other openers only look for
    // a file.
    if (!JeSpoctenaVychova40()) {
        HlaseniNeprovedenVypocet();
        return;
    }
    if (!FTVychod || !JeFormularOtevren("TFTVychod")) ui::CreateForm<TFTVychod>();
    // Replaces the title set by the constructor with the unit's name alone.
    FTVychod->SetCaption(SpoctenyNazevLHC);
    FTVychod->Show();
    FTVychod->raise();
}

void ZavriVychovu40() { Zavri(FTVychod, "TFTVychod"); }

// Close leads to FormClose, which also ends the exclusive hold on the fellings files. The
// afforestation and phenotype windows are not closed here.
void ZavriMelioracniDrevinyATezby() {
    Zavri(FMelDrevD, "TFMelDrevD");
    Zavri(FDuvTez, "TFDuvTez");
    Zavri(FDuvTez_N, "TFDuvTez_N");
}
