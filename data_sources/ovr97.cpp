/*
 * Holds the tables of the older taxation data: what they are, how they hang together, where their
 * files lie and which rules run when they are edited. The constructor builds the table objects
 * from one static list, links the fixed masters and binds the rules, without opening anything.
 * FormCreate must follow: it settles the folders, opens the tables, adds missing columns to three
 * of them and completes the links. After that the loader and the editing rules share the same
 * cursors, so moving a master row changes what the tables below it show.
 */
#include "data_sources/ovr97.h"

#include <algorithm>

#include "code_tables/identifier_allocation.h"
#include "data_sources/ovr98.h"
#include "data_sources/source_choice.h"
#include "data_sources/source_list.h"
#include "data_sources/taxation_rules.h"
#include "platform/db/query.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

// One hook for the whole program, created on first use and returned by reference so that it can be
// set. While it is empty, OtevriSOpravou runs its statements without calling it.
TPredOpravou& PredOpravouVym97() {
    static TPredOpravou hak;
    return hak;
}

namespace {

// The names under which tables find their database. The constructor writes this one as DB_TX, so
// the match relies on a comparison that ignores case.
const char* const kTx = "DB_Tx";
const char* const kPhs = "DB_PHS";
const char* const kCis = "DB_CIS";

// One table component: file, database, index fields and the columns it declares, each as
// "name type" with the types N float, S smallint, I integer and A<n> text of n; no columns:
// whatever the file has.
struct TDeklarace {
    // Identifies the table within a module object, so one constant list serves whichever TOvr is
    // being built, searched or destroyed.
    db::TTable TOvr::*tabulka;
    const char* jmeno;
    const char* databaze;
    const char* soubor;
    // A non-empty index also makes the table a detail: Deklaruj then links its leading index field
    // to the master's ID.
    const char* index;
    const char* sloupce;
};

// The proposal file NAVRH.DB appears five times: four views for felling, cleaning, thinning and
// planting, and Tb_navrh1 beside them. They are separate cursors with their own position. The
// views are indexed by parent, kind of work and ID, so one storey's rows of one kind lie together
// and can be cut out as a range. A column listed here must exist in the file, or opening fails;
// tables with an empty list accept what the file has.
const TDeklarace kDeklarace[] = {
    {&TOvr::Tb_klic, "Tb_klic", kTx, "KLIC.DB", "", "CELE_JMENO A30, ZKRATKA A8, HESLO A20, FUNKCE A10, ADRESA A50"},
    {&TOvr::Tb_BZL, "Tb_BZL", kTx, "BEZLESI.DB", "vazba",
     "VAZBA N, ID N, BZL N, MAJ_KOD N, MAJ_DRUH S, KU_KOD N, LES_URAD N, BZL_P0 N, BZL_P N, BZL_V N, KVAL_P N, "
     "BZL_VYUZ A30, POT_VLAST N, SKUPPARC A8, Vyuziti A2"},
    {&TOvr::Table1, "Table1", kTx, "LHC.DB", "", "LHC_NAZ A40, ID N, LHC_KOD N"},
    {&TOvr::TB_DR, "TB_DR", kTx, "DREVINA.DB", "VAZBA",
     "DR_ZKR A3, ZAST S, TLOUSTKA S, VYSKA S, BON_A S, ZAS_TAB_HA S, DR_ZAS_HA S, DR_ZAS_CELK N, POCET_KMENU I, "
     "VYCETNI_ZAKLADNA N, GEN_KLAS A1, VYB_STR A1, PUVOD_DR A1, IMISE A2, PROC_SOUS S, DR_KVAL S, VAZBA N, ID N, "
     "BON_R S, Vi N, METODA_ZJISTENI_PRIRUSTU S, DR_CBP S, PLOCHA_DREVINY N, ZPZADZAS A1"},
    {&TOvr::TB_ID, "TB_ID", kTx, "ID.DB", "", "Tabulka A8, ID N"},
    {&TOvr::TB_PS_POZN, "TB_PS_POZN", kTx, "PS_POZN.DB", "VAZBA", "Vazba N, ID N, Poznamka A255"},
    {&TOvr::TB_PREKRYV, "TB_PREKRYV", kTx, "PREKRYV.DB", "VAZBA", "Ktg_str A4, VAZBA N, ID N"},
    {&TOvr::TB_POR_POZN, "TB_POR_POZN", kTx, "POR_POZN.DB", "VAZBA", "VAZBA N, ID N, POZNAMKA A255"},
    {&TOvr::TB_ODD, "TB_ODD", kTx, "ODDELENI.DB", "Vazba", "VAZBA N, ODD S, ID N"},
    {&TOvr::TB_DL, "TB_DL", kTx, "DILEC.DB", "VAZBA", "VAZBA N, DIL A1, ID N"},
    {&TOvr::TB_Porost, "TB_Porost", kTx, "POROST.DB", "VAZBA",
     "VAZBA N, POR A1, ID N, KATEGORIE S, PAS_OHR A1, LES_OBL A3, KAT_SPEC N, ZVL_STATUS N, MAJ_KOD N, MAJ_DRUH N, "
     "Ktg_str A4, ORG_UROVEN1 N, ORG_UROVEN2 N, SDR_POR A1, DRUH_POZ N, OLH A3"},
    {&TOvr::TB_SK, "TB_SK", kTx, "PS.DB", "VAZBA",
     "VAZBA N, PSK A12, ID N, MAJ_KOD N, KU_KOD I, LES_URAD I, LT A3, SLT A2, PRIB_VZD S, HOSP_TVAR A1, TER_TYP S, "
     "Terenni_skupina A1, Uzivatel N, OLH N, HOSP_ZP N, PSK_P N, PSK_P0 N, PSK_V N, KVAL_P N, POT_VLAST N, "
     "SKUPPARC A8, DAN A1"},
    {&TOvr::TB_ETAZ, "TB_ETAZ", kTx, "ETAZ.DB", "VAZBA",
     "VAZBA N, ETAZ A3, ID N, HS S, ETAZ_PP N, ETAZ_PS N, OBMYTI S, OBN_DOBA S, POC_OBNOVY S, VEK S, ZAKM S, "
     "Metoda_zjisteni_zasoby S, Rok_zjisteni_zasoby S, HOSP_ZP S, MZD S, HOSP_TV A1"},
    {&TOvr::TB_TEZOB, "TB_TEZOB", kTx, "NAVRH.DB", "Vazba;N_Druh_vykonu;ID",
     "N_Objem N, Vazba N, N_Zkratka_dreviny A3, ID N, N_Druh_vykonu S, N_Nalehavost S, N_Plocha N, N_ObjemHa N, "
     "N_Procento N, Pocet_Zasahu S, Duvod S, Druh S, ZpZadTV A1"},
    {&TOvr::TB_Pror, "TB_Pror", kTx, "NAVRH.DB", "Vazba;N_Druh_vykonu;ID",
     "Vazba N, N_Druh_vykonu S, ID N, N_Zkratka_dreviny A3, N_Nalehavost S, N_Objem N, N_Plocha N, N_Procento N, "
     "N_ObjemHa N, Pocet_Zasahu S, Duvod S, Druh S, ZpZadTV A1"},
    {&TOvr::TB_NAVRH, "TB_NAVRH", kTx, "NAVRH.DB", "Vazba;N_Druh_vykonu;ID",
     "N_Procento N, N_ObjemHa N, N_Objem N, Vazba N, N_Zkratka_dreviny A3, ID N, N_Druh_vykonu S, N_Nalehavost S, "
     "N_Plocha N, Pocet_Zasahu S, Duvod S, Druh S, ZpZadTV A1"},
    {&TOvr::TB_ZAL, "TB_ZAL", kTx, "NAVRH.DB", "Vazba;N_Druh_vykonu;ID",
     "N_Zkratka_dreviny A3, N_Procento N, N_Plocha N, Vazba N, ID N, N_Druh_vykonu S, N_Nalehavost S, N_Objem N, "
     "N_ObjemHa N, ZpZadTV A1"},
    {&TOvr::Tb_Poskoz, "Tb_Poskoz", kTx, "POSKOZ.DB", "vazba", "Druh_poskozeni S, Stupen_poskozeni S, Vazba N"},
    {&TOvr::Tb_ost, "Tb_ost", kTx, "OST_POZ.DB", "VAZBA",
     "VAZBA N, OST N, ID N, MAJ_KOD N, MAJ_DRUH S, KU_KOD N, LES_URAD N, OST_P0 N, OST_P N, OST_V N, KVAL_P N, "
     "DRUH_POZ N, OST_VYUZ A30, POT_VLAST N, SKUPPARC A8, Vyuziti A2"},
    {&TOvr::Tb_jine, "Tb_jine", kTx, "JINE_POZ.DB", "VAZBA",
     "VAZBA N, JP N, ID N, JP_PUPFL A1, MAJ_KOD N, MAJ_DRUH S, KU_KOD N, LES_URAD N, JP_P0 N, JP_P N, JP_V N, "
     "KVAL_P N, DRUH_POZ N, JP_VYUZ A30, POT_VLAST N, SKUPPARC A8, Vyuziti A2, Kategorie A14"},
    {&TOvr::Tb_navrh1, "Tb_navrh1", kTx, "navrh.db", "VAZBA", ""},
    {&TOvr::Tb_LHC, "Tb_LHC", kTx, "LHC.DB", "", ""},

    {&TOvr::TB_Majetky, "TB_Majetky", kPhs, "MAJETKY.DB", "", "MAJ_KOD N, MAJ_DRUH N, OLH N, MAJ_NAZ A80"},
    {&TOvr::Tb_katastry, "Tb_katastry", kPhs, "KATASTRY.DB", "", "Kod N, POPIS A20"},
    {&TOvr::TB_HS, "TB_HS", kPhs, "TAB_HS.DB", "",
     "CISLO_HS S, NAZEV_HS A30, OBMYTI N, OBN_DOBA N, POC_OBNOVY N, POC_PROR N, POC_MYTKLID N, POD_MEL_DR N"},
    {&TOvr::TB_porKTG, "TB_porKTG", kPhs, "KATEGPOR.DB", "", ""},
    {&TOvr::Table2, "Table2", kPhs, "TAB_HS.DB", "", "CISLO_HS S, NAZEV_HS A30, OBMYTI N, OBN_DOBA N, POC_OBNOVY N"},
    {&TOvr::TB_OLH, "TB_OLH", kPhs, "OLH.DB", "", ""},
    {&TOvr::TB_OrgUr2, "TB_OrgUr2", kPhs, "ORGUR2.DB", "", "KOD I, POPIS A20"},
    {&TOvr::TB_OrgUr1, "TB_OrgUr1", kPhs, "ORGUR1.DB", "", "KOD I, POPIS A20"},
    {&TOvr::TB_MEL_DREV, "TB_MEL_DREV", kPhs, "MEL_DREV.DB", "",
     "Cislo_HS N, Mel_dr1 A3, Mel_dr2 A3, Mel_dr3 A3, Mel_dr4 A3, Mel_dr5 A3, Mel_dr6 A3, Mel_dr7 A3, Mel_dr8 A3, "
     "Mel_dr9 A3, Mel_dr10 A3, MZD S, LT A80"},

    {&TOvr::TB_HZ, "TB_HZ", kCis, "ZPUSOB.DB", "", "Kod N, POPIS A15"},
    {&TOvr::TB_ZJZ, "TB_ZJZ", kCis, "CIS_ZJZ.DB", "", "Kod S, POPIS A30"},
    {&TOvr::Tb_Zvl_Stat, "Tb_Zvl_Stat", kCis, "ZVL_STAT.DB", "", "Kod S, POPIS A40"},
    {&TOvr::Tb_DRUH_VLA, "Tb_DRUH_VLA", kCis, "DRUH_VLA.DB", "", "Kod S, POPIS A40"},
    {&TOvr::Tb_paoh, "Tb_paoh", kCis, "CIS_PAOH.DB", "", "Kod A1, POPIS A30"},
    {&TOvr::Tb_leob, "Tb_leob", kCis, "CIS_LEOB.DB", "", "Kod A3, POPIS A40"},
    {&TOvr::Tb_sdr_por, "Tb_sdr_por", kCis, "SDR_POR.DB", "", "Kod A1, POPIS A28"},
    {&TOvr::Tb_druh_poz, "Tb_druh_poz", kCis, "DRUH_POZ.DB", "", "Kod S, POPIS A30"},
    {&TOvr::Tb_pot_vla, "Tb_pot_vla", kCis, "POT_VLA.DB", "", "Kod S, POPIS A30"},
    {&TOvr::Tb_LT, "Tb_LT", kCis, "CIS_LT.DB", "", "Kod A3, POPIS A30"},
    {&TOvr::Tb_tety, "Tb_tety", kCis, "CIS_TETY.DB", "", "Kod S, POPIS A30"},
    {&TOvr::TB_LDU, "TB_LDU", kCis, "CIS_LDU.DB", "", "Kod S, POPIS A30"},
    {&TOvr::Tb_kval_p, "Tb_kval_p", kCis, "KVAL_P.DB", "", "Kod S, POPIS A40"},
    {&TOvr::Tb_duv_tezb, "Tb_duv_tezb", kCis, "DUV_TEZB.DB", "", "Kod S, POPIS A40"},
    {&TOvr::Tb_druh_zal, "Tb_druh_zal", kCis, "DRUH_ZAL.DB", "", "Kod S, POPIS A40"},
    {&TOvr::Tb_dan, "Tb_dan", kCis, "CIS_DAN.DB", "", "Kod A1, POPIS A20"},
    {&TOvr::Tb_tvar, "Tb_tvar", kCis, "TVAR.DB", "", "Kod A1, POPIS A15"},
    {&TOvr::Tb_Nal, "Tb_Nal", kCis, "CIS_NALE.DB", "", "KOD S, POPIS A30"},
    {&TOvr::TB_GenKL, "TB_GenKL", kCis, "GEN_KLAS.DB", "", "Kod A1, POPIS A40"},
    {&TOvr::tb_imise, "tb_imise", kCis, "IMISE.DB", "", "Kod A2, POPIS A40"},
    {&TOvr::Tb_Puvod, "Tb_Puvod", kCis, "PUVOD_DR.DB", "", "Kod S, POPIS A40"},
    {&TOvr::TB_POSK, "TB_POSK", kCis, "CISPOSK1.DB", "", "KOD S, POPIS A30"},
    {&TOvr::Tb_kategorie, "Tb_kategorie", kCis, "KATEGORI.DB", "", "Kod A3, POPIS A45"},
    {&TOvr::Tb_DrevCis, "Tb_DrevCis", kCis, "CIS_DREV.DB", "",
     "CKOD A3, POPIS_CS A30, NKOD S, POPIS_INT A30, CISLO_SLHP S, POP_NEMEC A30, KOD_NEM A4"},
    {&TOvr::Tb_SLT, "Tb_SLT", kCis, "Cis_SLT.DB", "", "KOD A2, POPIS A30"},
    {&TOvr::TB_Cis_Jine, "TB_Cis_Jine", kCis, "Cis_jine.db", "", "KOD A3, POPIS A40"},
    {&TOvr::Tb_CIS_BEZL, "Tb_CIS_BEZL", kCis, "CIS_BEZL.DB", "", "KOD A3, POPIS A40"},
    {&TOvr::Tb_ZP_TEZBY, "Tb_ZP_TEZBY", kCis, "ZP_TEZBY.DB", "", ""},
};

struct TSloupec {
    std::string jmeno;
    db::TFieldType typ;
    // Used for text columns; the number types leave it 0.
    int delka = 0;
};

// Splits a declaration such as "DR_ZKR A3, ZAST S" at the commas and gives DR_ZKR as text of
// length 3 and ZAST as a small integer of length 0. An empty declaration gives an empty list.
std::vector<TSloupec> Sloupce(const std::string& text) {
    std::vector<TSloupec> v;
    std::size_t od = 0;
    while (od < text.size()) {
        std::size_t carka = text.find(',', od);
        // The last entry has no comma behind it and runs to the end of the text.
        if (carka == std::string::npos) carka = text.size();
        const std::string s = rtl::Trim(text.substr(od, carka - od));
        // Steps over the comma; after the last entry this passes the end of the text and stops the
        // loop.
        od = carka + 1;
        if (s.empty()) continue;
        const auto mezera = s.find(' ');
        const std::string typ = s.substr(mezera + 1);
        TSloupec c{s.substr(0, mezera), db::ftFloat};
        switch (typ[0]) {
            case 'N': c.typ = db::ftFloat; break;
            case 'S': c.typ = db::ftSmallint; break;
            case 'I': c.typ = db::ftInteger; break;
            case 'A': c.typ = db::ftString; c.delka = std::stoi(typ.substr(1)); break;
            // Deklaruj parses the list in the constructor, so a wrong type letter shows as soon as
            // a module is created, not when the table is opened.
            default: throw rtl::Exception("Unknown column type in " + s);
        }
        v.push_back(c);
    }
    return v;
}

// Finds the declaration by the address of the table object, since names and files do not identify
// it: several tables share NAVRH.DB. A table that is not a member of this module raises.
const TDeklarace& DeklaraceTabulky(const TOvr& modul, const db::TTable& tabulka) {
    for (const auto& d : kDeklarace)
        if (&(modul.*d.tabulka) == &tabulka) return d;
    throw rtl::Exception("Not a table of the module: " + tabulka.Name);
}

}  // namespace

TOvr::TOvr() : DB_zr("DB_TX"), DB_ph("DB_PHS"), Db_cisel("DB_CIS") {
    // A starting folder for the code lists; FormCreate connects another one when the fixed folder
    // does not exist.
    Db_cisel.Params.Add("PATH=C:\\VYM97\\CISELNIK");
    // The columns must be declared before the rules are bound, because PripojPravidla attaches
    // handlers to fields it looks up by name.
    Deklaruj();
    PripojPravidla();
}

TOvr::~TOvr() {
    // Two passes on purpose: first the links go, then the tables close. In one pass, closing a
    // master could still act on a detail linked to it, and the data sources are members that go
    // away with the module.
    for (const auto& d : kDeklarace) (this->*d.tabulka).SetMasterSource(nullptr);
    for (const auto& d : kDeklarace) (this->*d.tabulka).Close();
}

// The pointers lead into the module and are good as long as it lives. The order is that of the
// declaration list.
std::vector<db::TTable*> TOvr::VsechnyTabulky() {
    std::vector<db::TTable*> v;
    for (const auto& d : kDeklarace) v.push_back(&(this->*d.tabulka));
    return v;
}

// Turns the static list into configured table objects and links the masters that never change. It
// opens no file.
void TOvr::Deklaruj() {
    for (const auto& d : kDeklarace) {
        db::TTable& t = this->*d.tabulka;
        t.Name = d.jmeno;
        t.DatabaseName = d.databaze;
        t.TableName = d.soubor;
        for (const auto& c : Sloupce(d.sloupce)) t.AddField(c.jmeno, c.typ, c.delka);
        if (*d.index) {
            t.SetIndexFieldNames(d.index);
            // The master's ID is matched with the first index field. For the proposal views that
            // is Vazba; the remaining fields, kind of work and ID, stay free for the ranges.
            t.SetMasterFields("ID");
        }
    }
    for (auto* t : {&TB_OrgUr1, &TB_OrgUr2})
        for (const char* pole : {"KOD", "POPIS"}) t->FieldByName(pole).Required = true;

    // A detail does not refer to its master table directly but to a data source in front of it, so
    // these must be assigned for the links below to have an effect.
    DTZ_ODD.SetDataSet(&TB_ODD);
    DTZ_DL.SetDataSet(&TB_DL);
    DTZ_POROST.SetDataSet(&TB_Porost);
    DTZ_SK.SetDataSet(&TB_SK);
    DTZ_ETAZ.SetDataSet(&TB_ETAZ);
    DTZ_DR.SetDataSet(&TB_DR);
    dtz_NAVRH.SetDataSet(&TB_NAVRH);
    dtz_TEZOB.SetDataSet(&TB_TEZOB);
    DTZ_OrgUr1.SetDataSet(&TB_OrgUr1);
    DTZ_OrgUr2.SetDataSet(&TB_OrgUr2);

    // The masters fixed in the module; the others are linked during the start-up.
    for (auto* t : {&TB_DR, &TB_TEZOB, &TB_Pror, &TB_NAVRH, &TB_ZAL, &Tb_navrh1}) t->SetMasterSource(&DTZ_ETAZ);
    Tb_BZL.SetMasterSource(&DTZ_POROST);
    TB_ETAZ.SetMasterSource(&DTZ_SK);
    // Damages hang on the species, one level deeper than the other details of a storey.
    Tb_Poskoz.SetMasterSource(&DTZ_DR);
    // Other areas and other land hang on the compartment itself, which is why the loader reads
    // them outside its walk through parts and stands.
    Tb_ost.SetMasterSource(&DTZ_ODD);
    Tb_jine.SetMasterSource(&DTZ_ODD);
}

void TOvr::PripojPravidla() {
    // The shared rules are bound first. Where they use the same event as a line below, the later
    // assignment is the one that stays.
    PripojPravidlaTaxace(*this);
    // The older module's own.
    TB_ETAZ.FieldByName("HS").OnChange = [this](db::TField&) { TB_ETAZHSChange(); };
    TB_TEZOB.AfterInsert = [this](db::TDataSet&) { TB_TEZOBAfterInsert(); };
    // A planting row can be given by percentage or by area. Both fields report their change, and
    // the handlers differ in the flag that says which one was edited.
    TB_ZAL.FieldByName("N_Procento").OnChange = [this](db::TField&) { FloatField12Change(); };
    TB_ZAL.FieldByName("N_Plocha").OnChange = [this](db::TField&) { FloatField11Change(); };
}

// ---- start-up ----

void TOvr::FormCreate() {
    os::TIniFile qdl(SouborQdlIni());
    // The value is a whole parameter line including its path= part, not a bare folder.
    std::string data = qdl.ReadString("DATABASE", "DATA", "path=\\jvq\\data\\zdroj");
    const std::string manager = rtl::Copy(qdl.ReadString("DATABASE", "MANAGER", "ANO"), 1, 80);
    // Added before the first table is opened, since the engine asks for passwords at opening.
    db::Session().AddPassword(db::Session().PasswordSettings.Second);
    if (manager != "NE") {
        std::string zvoleny;
        // Copy counts from 1, so starting at 6 drops the five characters of path= and leaves the
        // folder: path=\jvq\data\zdroj gives \jvq\data\zdroj as the proposal.
        VyhledejAdresarDB(false, rtl::Copy(data, 6, rtl::Length(data)), "Vyhledej adresář dat ziri97.", zvoleny, 1);
        if (zvoleny == NicSeNevybralo) {
            ui::ShowMessage("Neuspěšné otevření souboru s údaji.");
            // Without a chosen folder there is nothing to open, and the program ends here.
            throw rtl::EProgramExit();
        }
        data = "PATH=" + zvoleny;
        // Remembers the choice, so the next start proposes the same folder, or uses it without
        // asking when MANAGER is NE.
        qdl.WriteString("DATABASE", "DATA", data);
    }
    PripojDatabazi(DB_zr, data);
    // The folder of the owner's tables is derived from the data folder just settled, so the two
    // move together.
    PripojDatabazi(DB_ph, CestaVlastnickychDat(data));
    // The installation's own folder on drive C wins; the stored path line resolves through the
    // same drive table.
    if (!os::DirectoryExists("C:\\JVQ\\CISELNIK"))
        PripojDatabazi(Db_cisel, "PATH=" + PredPoslednimZnakem(os::ApplicationDir(), '/') + "\\CISELNIK");
    // Must be set before the opening below, because the after-open rules of the species and
    // proposal tables call it. They test it first, since they are bound in the constructor, before
    // it exists.
    RozsahyNavrhu = [this] { NastavRozsahyNavrhu(); };
    OtevriTabulkyTaxace();
    // Parts and stands get their masters after the first opening; until then their tables are not
    // limited to a compartment.
    TB_DL.SetMasterSource(&DTZ_ODD);
    TB_Porost.SetMasterSource(&DTZ_DL);
    // The organisation levels are opened apart from the other code tables because their files may
    // not exist yet; the text is for the user who then has to fill them in.
    OtevriNeboVytvorOrganizacniUroven(TB_OrgUr1, DTZ_OrgUr1, "Zapiš čiselník správ( lesních závodů ).");
    OtevriNeboVytvorOrganizacniUroven(TB_OrgUr2, DTZ_OrgUr2, "Zapiš čiselník revírů");
    for (auto* t : {&Tb_Nal, &Tb_tvar, &TB_HZ, &TB_ZJZ, &Tb_Zvl_Stat, &Tb_DRUH_VLA, &Tb_paoh, &Tb_leob, &Tb_sdr_por,
                    &Tb_druh_poz, &Tb_pot_vla, &Tb_LT, &Tb_SLT, &Tb_tety, &TB_LDU, &Tb_kval_p, &Tb_duv_tezb,
                    &Tb_druh_zal, &Tb_dan, &TB_Majetky, &Tb_katastry, &TB_OLH, &TB_HS, &TB_MEL_DREV, &TB_GenKL,
                    &tb_imise, &Tb_kategorie, &Tb_Puvod, &TB_POSK, &Tb_DrevCis, &TB_Cis_Jine, &Tb_CIS_BEZL,
                    &Tb_ZP_TEZBY})
        t->Open();
    // Notes, overlaps and groups of a stand are linked last, the group's own note one level below
    // them.
    for (auto* t : {&TB_POR_POZN, &TB_PREKRYV, &TB_SK}) t->SetMasterSource(&DTZ_POROST);
    TB_PS_POZN.SetMasterSource(&DTZ_SK);
    // Runs the opening again after the links have changed, so that the finders and the loader do
    // not depend on the tables having stayed open through the relinking.
    OtevriTabulkyTaxace();
    // The finders move the thinning and felling views to the row of a species. Searching from the
    // top makes the result independent of the row where the previous species left the view.
    for (auto [finder, zdroj] : {std::pair{&HledNavrh, &dtz_NAVRH}, std::pair{&HledTezOb, &dtz_TEZOB}}) {
        finder->DataSource = zdroj;
        finder->DataField = "N_Zkratka_Dreviny";
        finder->FindStyle = TFindStyle::FromTop;
    }
}

// Opens the taxation tables, which must exist with their declared columns, and then three areal
// tables that may still lack a later column and can have it added.
void TOvr::OtevriTabulkyTaxace() {
    for (auto* t : {&TB_SK, &TB_ETAZ, &TB_DR, &TB_NAVRH, &Tb_navrh1, &TB_TEZOB, &TB_ZAL, &TB_Pror, &Tb_Poskoz, &Tb_LHC,
                    &TB_ODD, &TB_DL, &TB_Porost, &TB_POR_POZN, &TB_PS_POZN, &TB_PREKRYV})
        t->Open();
    OtevriSOpravou(Tb_BZL, {{"Vyuziti", "ALTER TABLE BEZLESI  ADD Vyuziti CHAR(2)",
                             "V tabulce bezlesí vyplňte kolonku Vyuziti. Použijte program Opravy.", true, false}});
    // Two columns may be missing here. The repairs are tried in this order, one between two
    // attempts to open.
    OtevriSOpravou(Tb_jine, {{"Vyuziti", "ALTER TABLE JINE_POZ ADD Vyuziti CHAR(2)",
                              "V tabulce jiné vyplňte kolonku Vyuziti.Použijte program Opravy.", false, true},
                             {"Kategorie", "ALTER TABLE JINE_POZ ADD Kategorie CHAR(14)",
                              "V tabulce jiné vyplňte kolonku Katgorie. Použijte program Opravy.", false, false}});
    OtevriSOpravou(Tb_ost, {{"Vyuziti", "ALTER TABLE OST_POZ  ADD Vyuziti CHAR(2)",
                             "V tabulce ostatní vyplňte kolonku Vyuziti. Použijte program Opravy.", true, false}});
    // The table of identifiers, which the rules for new species and proposal rows need.
    TB_ID.Open();
}

// Opens a table and, when declared columns are missing, adds them one by one. If JINE_POZ lacks
// both Vyuziti and Kategorie, the first opening fails and Vyuziti is added, the second fails and
// Kategorie is added, and the third succeeds. A repair is used at most once, so the loop ends
// after at most one opening more than there are repairs.
void TOvr::OtevriSOpravou(db::TTable& tabulka, const std::vector<TOprava>& opravy) {
    std::vector<bool> provedena(opravy.size(), false);
    for (;;) {
        try {
            tabulka.Open();
            return;
        } catch (const db::EDBEngineError& e) {
            // A missing, locked or otherwise unreadable file is never altered.
            if (e.ErrorCode != db::DbErrorCode::FieldNotFound) throw;
            // A second table object without declared columns reads the real structure of the file;
            // the original cannot be asked, as its declaration is what failed.
            db::TTable soubor;
            soubor.DatabaseName = tabulka.DatabaseName;
            soubor.TableName = tabulka.TableName;
            soubor.UpdateFieldDefs();
            std::vector<std::string> chybi;
            for (const auto& c : Sloupce(DeklaraceTabulky(*this, tabulka).sloupce))
                if (soubor.FieldDefs.IndexOf(c.jmeno) < 0) chybi.push_back(c.jmeno);
            std::size_t i = 0;
            // Picks the first repair that has not been tried and whose column is missing; names
            // are compared without regard to case.
            for (; i < opravy.size(); ++i)
                if (!provedena[i] && std::find_if(chybi.begin(), chybi.end(), [&](const std::string& s) {
                                         return rtl::SameText(s, opravy[i].sloupec);
                                     }) != chybi.end())
                    break;
            // The file is altered just when the untried repairs cover the whole difference. If
            // BEZLESI lacked BZL_V beside Vyuziti, nothing would be added, because the table could
            // not be opened afterwards anyway.
            const bool jenOpravitelne = std::all_of(chybi.begin(), chybi.end(), [&](const std::string& s) {
                for (std::size_t j = 0; j < opravy.size(); ++j)
                    if (!provedena[j] && rtl::SameText(s, opravy[j].sloupec)) return true;
                return false;
            });
            // Passes on the engine's original error. This also ends the case where a statement was
            // run but its column is still missing.
            if (i == opravy.size() || !jenOpravitelne) throw;
            const TOprava& o = opravy[i];
            // Marked before the statement runs, so a failing one is not repeated in the next
            // round.
            provedena[i] = true;
            if (o.hlaskaPredPrikazem) ui::ShowMessage(o.hlaska);
            try {
                // Called with the statement before the file is changed. An exception from the hook
                // is treated like a failure of the statement, and the file stays as it was.
                if (auto& hak = PredOpravouVym97()) hak(o.prikaz);
                db::TQuery dotaz;
                dotaz.DatabaseName = kTx;
                dotaz.SQL.SetText(o.prikaz);
                dotaz.ExecSQL();
            } catch (const rtl::Exception&) {
                if (!o.chybaPrikazuTise) throw;
                // A tolerated failure goes back to opening and skips the message below. If the
                // column is there by now, the table opens; otherwise the check above raises.
                continue;
            }
            // The text asks the user to fill in the new column; depending on the repair it appears
            // before the statement or, as here, after its success.
            if (!o.hlaskaPredPrikazem) ui::ShowMessage(o.hlaska);
        }
    }
}

// ---- proposal views ----

void TOvr::NastavRozsahyNavrhu() { OmezPohledyNavrhu(TB_ETAZ, TB_Pror, TB_TEZOB, TB_NAVRH, TB_ZAL); }

// ---- editing rules ----

void TOvr::TB_ODDAfterPost() { UlozZmenyTabulky(TB_ODD); }
void TOvr::TB_DLAfterPost() { UlozZmenyTabulky(TB_DL); }
void TOvr::TB_PorostAfterPost() { UlozZmenyTabulky(TB_Porost); }
void TOvr::TB_IDAfterPost() { UlozZmenyTabulky(TB_ID); }
void TOvr::TB_SKBeforePost() { UpravSkupinuPredUlozenim(TB_SK); }
void TOvr::TB_SKAfterPost() { UlozZmenyTabulky(TB_SK); }

void TOvr::TB_ETAZAfterEdit() {
    // Entering the edit of a storey renews the ranges, so the proposal views match the storey
    // being edited.
    if (RozsahyNavrhu) RozsahyNavrhu();
    UlozZmenyTabulky(TB_ETAZ);
}

void TOvr::TB_ETAZBeforePost() { UpravEtazPredUlozenim(TB_ETAZ); }
// Takes the values for the storey from the table of management units, which therefore has to be
// open while storeys are edited.
void TOvr::TB_ETAZHSChange() { PrevezmiHodnotyHS(TB_ETAZ, TB_HS); }

// A freshly opened view has no range, so the limits are set again. The felling, thinning and
// planting tables use this same rule below.
void TOvr::TB_DRAfterOpen() {
    if (RozsahyNavrhu) RozsahyNavrhu();
}

void TOvr::TB_DRBeforeInsert() { SmazPrazdnyRadek(TB_DR, "DR_ZKR"); }

void TOvr::TB_DRAfterPost() {
    // The proposal rows belonging to the species are completed before the species table is saved;
    // the identifier table supplies the numbers for new rows.
    DoplnRadkyNavrhuKDrevine(TB_DR, TB_NAVRH, TB_TEZOB, TB_ID);
    UlozZmenyTabulky(TB_DR);
}

void TOvr::TB_TEZOBAfterOpen() { TB_DRAfterOpen(); }
void TOvr::TB_NAVRHAfterOpen() { TB_DRAfterOpen(); }
void TOvr::TB_ZALAfterOpen() { TB_DRAfterOpen(); }
void TOvr::TB_TEZOBBeforeInsert() { SmazPrazdnyRadek(TB_TEZOB, "N_Zkratka_dreviny"); }
void TOvr::TB_NAVRHBeforeInsert() { SmazPrazdnyRadek(TB_NAVRH, "N_Zkratka_dreviny"); }
// Felling and thinning rows go into the same file and are filled by the same routine; the quoted
// code is what sets the two apart, so it must agree with the range of the view. Storey and species
// supply the context of the new row.
void TOvr::TB_TEZOBAfterInsert() { VyplnNovyRadekNavrhu(TB_TEZOB, {&TB_ETAZ, &TB_DR, &TB_ID}, "10", true); }
void TOvr::TB_NAVRHAfterInsert() { VyplnNovyRadekNavrhu(TB_NAVRH, {&TB_ETAZ, &TB_DR, &TB_ID}, "11", true); }

// The proposal views are saved by a routine of their own, which also gets the identifier table,
// not by the plain one used for the other tables.
void TOvr::TB_TEZOBAfterPost() { UlozPohledNavrhu(TB_TEZOB, TB_ID); }
void TOvr::TB_NAVRHAfterPost() { UlozPohledNavrhu(TB_NAVRH, TB_ID); }
void TOvr::TB_ZALAfterPost() { UlozPohledNavrhu(TB_ZAL, TB_ID); }
// The check gets the tables of the levels above, from compartment to storey, whose current rows
// say where the planting row lies.
void TOvr::TB_ZALBeforePost() { ZkontrolujZalesneni(TB_ZAL, {&TB_ODD, &TB_DL, &TB_Porost, &TB_ETAZ}); }
// True stands for an edited percentage, false in the next rule for an edited area.
void TOvr::FloatField12Change() { ZmenaZpusobuZadaniZalesneni(TB_ZAL, true); }
void TOvr::FloatField11Change() { ZmenaZpusobuZadaniZalesneni(TB_ZAL, false); }

// Links the new damage to the species on which TB_DR stands. Tb_Poskoz is filtered by this field,
// so without it the row would not appear under its species.
void TOvr::Tb_PoskozAfterInsert() { Tb_Poskoz.FieldByName("VAZBA").SetValue(TB_DR.FieldByName("ID").Value()); }
// Checked before the row is stored, because the loader accepts a kind of damage once per species
// and reports a second one as a duplicate.
void TOvr::Tb_PoskozBeforePost() { ZkontrolujDuplicituPoskozeni(Tb_Poskoz); }
void TOvr::Tb_PoskozAfterPost() { UlozZmenyTabulky(Tb_Poskoz); }
