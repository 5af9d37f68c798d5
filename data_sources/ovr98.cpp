/*
 * Runs the data module TOvr98: it binds table components to three databases, builds their
 * master-detail links and editing rules, and opens and closes them around a run. The constructor
 * only declares. FormCreate settles the directories, reads phs.ini and the replacement MZD table,
 * and then calls OtevriTabulky, so the switches are known before the code tables that depend on
 * them open. From then on the tables' events lead to the small handlers at the end, which pass the
 * module's tables to the shared taxation rules. Closing stores pending rows first and is driven by
 * the destructor through FormDestroy.
 */
#include "data_sources/ovr98.h"

#include <filesystem>

#include "code_tables/identifier_allocation.h"
#include "code_tables/mzd_table.h"
#include "data_sources/forest_unit.h"
#include "data_sources/source_choice.h"
#include "data_sources/source_list.h"
#include "data_sources/taxation_rules.h"
#include "forest_model/forest_classes.h"
#include "forest_model/run_state.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

namespace fs = std::filesystem;

// The hook lives in a function-local static, so it exists from the first call, whatever the order
// of static initialisation. The reference lets a caller assign it; until then it is an empty
// function and must be tested before it is called.
TPredPrikazemUpravy& PredPrikazemUpravy() {
    static TPredPrikazemUpravy hak;
    return hak;
}

// Holds the function that shows a newly made table to the user. It starts empty, and
// OtevriNeboVytvorOrganizacniUroven tests it first: with nothing assigned, the new table simply
// stays open without rows.
TZobrazeniTabulky& ZobrazTabulkuKVyplneni() {
    static TZobrazeniTabulky zobrazeni;
    return zobrazeni;
}

namespace {

// These aliases must equal the names given to the databases in the constructor, because Deklaruj
// writes them into DatabaseName and a table finds its database by that name. FormDestroy also
// picks the taxation tables by kTx.
const char* const kTx = "DB_TX98";
const char* const kPhs = "DB_PHS98";
const char* const kCis = "DB_CIS98";

// Pointers to members let one static list serve any instance of the module through this->*. A
// table without a row in kSoubory gets no name, database or file in Deklaruj and is passed over by
// VsechnyTabulky. Several rows may share a file, as the views on NAVRH.DB do, each with its own
// cursor and range.
struct TSoubor {
    db::TTable TOvr98::*tabulka;
    const char* jmeno;
    const char* databaze;
    const char* soubor;
};

// Every table of the module with its component name, database and file.
const TSoubor kSoubory[] = {
    {&TOvr98::TB_LHC, "TB_LHC", kTx, "LHC.DB"},
    {&TOvr98::TB_ODD, "TB_ODD", kTx, "ODDELENI.DB"},
    {&TOvr98::TB_DL, "TB_DL", kTx, "DILEC.DB"},
    {&TOvr98::TB_Porost, "TB_Porost", kTx, "POROST.DB"},
    {&TOvr98::TB_SK, "TB_SK", kTx, "PS.DB"},
    {&TOvr98::TB_ETAZ, "TB_ETAZ", kTx, "ETAZ.DB"},
    {&TOvr98::TB_DR, "TB_DR", kTx, "DREVINA.DB"},
    {&TOvr98::Tb_Poskoz, "Tb_Poskoz", kTx, "POSKOZ.DB"},
    {&TOvr98::TB_TEZOB, "TB_TEZOB", kTx, "NAVRH.DB"},
    {&TOvr98::TB_NAVRH, "TB_NAVRH", kTx, "NAVRH.DB"},
    {&TOvr98::TB_Pror, "TB_Pror", kTx, "NAVRH.DB"},
    {&TOvr98::TB_ZAL, "TB_ZAL", kTx, "NAVRH.DB"},
    {&TOvr98::Tb_navrh1, "Tb_navrh1", kTx, "navrh.db"},
    {&TOvr98::Tb_BZL, "Tb_BZL", kTx, "BEZLESI.DB"},
    {&TOvr98::Tb_jine, "Tb_jine", kTx, "JINE_POZ.DB"},
    {&TOvr98::Tb_OST, "Tb_OST", kTx, "OST_POZ.DB"},
    {&TOvr98::TB_POR_POZN, "TB_POR_POZN", kTx, "POR_POZN.DB"},
    {&TOvr98::TB_PREKRYV1, "TB_PREKRYV1", kTx, "PREKRYV.DB"},
    {&TOvr98::Tb_ZvlSt, "Tb_ZvlSt", kTx, "ZvlSt.DB"},
    {&TOvr98::TB_PS_POZN, "TB_PS_POZN", kTx, "PS_POZN.DB"},
    {&TOvr98::TB_ID, "TB_ID", kTx, "ID.DB"},

    {&TOvr98::TB_Majetky, "TB_Majetky", kPhs, "MAJETKY.DB"},
    {&TOvr98::TB_KATAStry, "TB_KATAStry", kPhs, "KATASTRY.DB"},
    {&TOvr98::TB_OLH, "TB_OLH", kPhs, "OLH.DB"},
    {&TOvr98::TB_HS, "TB_HS", kPhs, "TAB_HS.DB"},
    {&TOvr98::TB_MEL_DREV, "TB_MEL_DREV", kPhs, "MEL_DREV.DB"},
    {&TOvr98::TB_OrgUr1, "TB_OrgUr1", kPhs, "ORGUR1.DB"},
    {&TOvr98::TB_OrgUr2, "TB_OrgUr2", kPhs, "ORGUR2.DB"},
    {&TOvr98::Tb_OrgUr3, "Tb_OrgUr3", kPhs, "ORGUR3.DB"},
    {&TOvr98::Tb_cisSchu, "Tb_cisSchu", kPhs, "CisSCHU.db"},
    {&TOvr98::Tb_PorPO, "Tb_PorPO", kPhs, "PorPO.DB"},
    {&TOvr98::Tb_PorPP, "Tb_PorPP", kPhs, "PorPP.DB"},
    {&TOvr98::Tb_PorPR, "Tb_PorPR", kPhs, "PorPR.DB"},
    {&TOvr98::Tb_PorNPR, "Tb_PorNPR", kPhs, "PorNPR.DB"},
    {&TOvr98::Tb_PorNPP, "Tb_PorNPP", kPhs, "PorNPP.DB"},
    {&TOvr98::Tb_PorEVL, "Tb_PorEVL", kPhs, "PorEVL.DB"},
    {&TOvr98::Tb_PorSCHU, "Tb_PorSCHU", kPhs, "PorSCHU.DB"},
    {&TOvr98::Tb_PorCHKO, "Tb_PorCHKO", kPhs, "PorCHKO.DB"},
    {&TOvr98::Tb_PorNP, "Tb_PorNP", kPhs, "PorNP.DB"},
    {&TOvr98::Tb_PorZvl, "Tb_PorZvl", kPhs, "PorZvl.DB"},
    {&TOvr98::TB_PorKtg, "TB_PorKtg", kPhs, "PorKtg.DB"},
    {&TOvr98::TB_porKTG1, "TB_porKTG1", kPhs, "KATEGPOR.DB"},
    {&TOvr98::Tb_porZvlSt, "Tb_porZvlSt", kPhs, "ZvlStPOR.DB"},
    {&TOvr98::Tb_probir, "Tb_probir", kPhs, "Probir.DB"},
    {&TOvr98::Tb_DunvaRSH, "Tb_DunvaRSH", kPhs, "DunvaRSH.DB"},
    {&TOvr98::Table2, "Table2", kPhs, "TAB_HS.DB"},

    {&TOvr98::TB_HZ, "TB_HZ", kCis, "ZPUSOB.DB"},
    {&TOvr98::TB_ZJZ, "TB_ZJZ", kCis, "CIS_ZJZ.DB"},
    {&TOvr98::Tb_Zvl_Stat, "Tb_Zvl_Stat", kCis, "ZVL_STAT.DB"},
    {&TOvr98::Tb_DRUH_VLA, "Tb_DRUH_VLA", kCis, "DRUH_VLA.DB"},
    {&TOvr98::Tb_paoh, "Tb_paoh", kCis, "CIS_PAOH.DB"},
    {&TOvr98::Tb_leob98, "Tb_leob98", kCis, "CIS_LEOB.DB"},
    {&TOvr98::Tb_leob99, "Tb_leob99", kCis, "CISLOB99.DB"},
    {&TOvr98::Tb_sdr_por, "Tb_sdr_por", kCis, "SDR_POR.DB"},
    {&TOvr98::Tb_druh_poz, "Tb_druh_poz", kCis, "DRUH_POZ.DB"},
    {&TOvr98::Tb_pot_vla, "Tb_pot_vla", kCis, "POT_VLA.DB"},
    {&TOvr98::Tb_LT, "Tb_LT", kCis, "CIS_LT.DB"},
    {&TOvr98::Tb_SLT, "Tb_SLT", kCis, "Cis_SLT.DB"},
    {&TOvr98::Tb_tety1, "Tb_tety1", kCis, "CIS_TETY.DB"},
    {&TOvr98::TB_LDU, "TB_LDU", kCis, "CIS_LDU.DB"},
    {&TOvr98::Tb_kval_p, "Tb_kval_p", kCis, "KVAL_P.DB"},
    {&TOvr98::Tb_duv_tezb, "Tb_duv_tezb", kCis, "DUV_TEZB.DB"},
    {&TOvr98::Tb_druh_zal, "Tb_druh_zal", kCis, "DRUH_ZAL.DB"},
    {&TOvr98::Tb_dan, "Tb_dan", kCis, "CIS_DAN.DB"},
    {&TOvr98::Tb_tvar, "Tb_tvar", kCis, "TVAR.DB"},
    {&TOvr98::Tb_Nal, "Tb_Nal", kCis, "CIS_NALEKomb.DB"},
    {&TOvr98::TB_GenKL, "TB_GenKL", kCis, "GEN_KLAS.DB"},
    {&TOvr98::tb_imise98, "tb_imise98", kCis, "IMISE.DB"},
    {&TOvr98::TB_Imise99, "TB_Imise99", kCis, "IMISE99.DB"},
    {&TOvr98::Tb_Puvod, "Tb_Puvod", kCis, "PUVOD_DR.DB"},
    {&TOvr98::TB_POSK, "TB_POSK", kCis, "CISPOSK1.DB"},
    {&TOvr98::Tb_kategorie, "Tb_kategorie", kCis, "KATEGORI.DB"},
    {&TOvr98::Tb_DrevCis, "Tb_DrevCis", kCis, "CIS_DREV.DB"},
    {&TOvr98::TB_Cis_Jine, "TB_Cis_Jine", kCis, "Cis_jine.db"},
    {&TOvr98::Tb_CIS_BEZL, "Tb_CIS_BEZL", kCis, "CIS_BEZL.DB"},
    {&TOvr98::Tb_ZP_TEZBY, "Tb_ZP_TEZBY", kCis, "ZP_TEZBY.DB"},
    {&TOvr98::Tb_ODVOZ_TEZ, "Tb_ODVOZ_TEZ", kCis, "ODV_TEZ.DB"},
    {&TOvr98::Tb_RustTab, "Tb_RustTab", kCis, "RustTab.db"},
    {&TOvr98::Tb9_6Win, "Tb9_6Win", kCis, "9_6_WIN.db"},
    {&TOvr98::TbKU, "TbKU", kCis, "KU.db"},
    {&TOvr98::TbObce, "TbObce", kCis, "Obce.db"},
    {&TOvr98::TbORP, "TbORP", kCis, "Orp.db"},
    {&TOvr98::Tb_KU6, "Tb_KU6", kCis, "KU6.DB"},
    {&TOvr98::TbKU6, "TbKU6", kCis, "KU.db"},
    {&TOvr98::TbObce6, "TbObce6", kCis, "Obce.db"},
    {&TOvr98::Tb_PLT_LT, "Tb_PLT_LT", kCis, "PLT_LT.DB"},
    {&TOvr98::tb2001ku3q852, "tb2001ku3q852", kCis, "2001ku3q852.DB"},
};

// Describes one column. The length counts only for strings; numeric columns leave it at 0.
struct TPole {
    const char* jmeno;
    db::TFieldType typ;
    int delka = 0;
};

// The code tables' columns as the module declares them.
struct TCiselnik {
    db::TTable TOvr98::*tabulka;
    std::vector<TPole> pole;
};

using enum db::TFieldType;
// Built on the first call and kept, since Deklaruj needs it only while declaring. Tables left out
// here, such as Tb_leob99 or TB_Imise99, get no declared columns from this list.
const std::vector<TCiselnik>& DeklaraceCiselniku() {
    static const std::vector<TCiselnik> c = {
        {&TOvr98::TB_HZ, {{"Kod", ftFloat}, {"POPIS", ftString, 15}}},
        {&TOvr98::TB_ZJZ, {{"Kod", ftSmallint}, {"POPIS", ftString, 30}}},
        {&TOvr98::Tb_Zvl_Stat, {{"Kod", ftSmallint}, {"POPIS", ftString, 40}}},
        {&TOvr98::Tb_DRUH_VLA, {{"Kod", ftSmallint}, {"POPIS", ftString, 40}}},
        {&TOvr98::Tb_paoh, {{"Kod", ftString, 1}, {"POPIS", ftString, 30}}},
        {&TOvr98::Tb_leob98, {{"Kod", ftString, 3}, {"POPIS", ftString, 40}}},
        {&TOvr98::Tb_sdr_por, {{"Kod", ftString, 1}, {"POPIS", ftString, 28}}},
        {&TOvr98::Tb_druh_poz, {{"Kod", ftSmallint}, {"POPIS", ftString, 30}}},
        {&TOvr98::Tb_pot_vla, {{"Kod", ftSmallint}, {"POPIS", ftString, 30}}},
        {&TOvr98::Tb_LT, {{"Kod", ftString, 3}, {"POPIS", ftString, 30}}},
        {&TOvr98::Tb_SLT, {{"KOD", ftString, 2}, {"POPIS", ftString, 30}}},
        {&TOvr98::Tb_tety1, {{"Kod", ftSmallint}, {"POPIS", ftString, 30}}},
        {&TOvr98::TB_LDU, {{"Kod", ftSmallint}, {"POPIS", ftString, 30}}},
        {&TOvr98::Tb_kval_p, {{"Kod", ftSmallint}, {"POPIS", ftString, 40}}},
        {&TOvr98::Tb_duv_tezb, {{"Kod", ftSmallint}, {"POPIS", ftString, 40}}},
        {&TOvr98::Tb_druh_zal, {{"Kod", ftSmallint}, {"POPIS", ftString, 40}}},
        {&TOvr98::Tb_dan, {{"Kod", ftString, 1}, {"POPIS", ftString, 20}}},
        {&TOvr98::Tb_tvar, {{"Kod", ftString, 1}, {"POPIS", ftString, 15}}},
        {&TOvr98::Tb_Nal, {{"KOD", ftSmallint}, {"POPIS", ftString, 30}}},
        {&TOvr98::TB_GenKL, {{"Kod", ftString, 1}, {"POPIS", ftString, 40}}},
        {&TOvr98::tb_imise98, {{"Kod", ftString, 2}, {"POPIS", ftString, 40}}},
        {&TOvr98::Tb_Puvod, {{"Kod", ftSmallint}, {"POPIS", ftString, 40}}},
        {&TOvr98::TB_POSK, {{"KOD", ftSmallint}, {"POPIS", ftString, 30}}},
        {&TOvr98::Tb_kategorie, {{"Kod", ftString, 3}, {"POPIS", ftString, 45}, {"KATEGOR", ftString, 19}}},
        {&TOvr98::Tb_DrevCis,
         {{"CKOD", ftString, 3}, {"POPIS_CS", ftString, 30}, {"NKOD", ftSmallint}, {"POPIS_INT", ftString, 30},
          {"CISLO_SLHP", ftSmallint}, {"POP_NEMEC", ftString, 30}, {"KOD_NEM", ftString, 4}}},
        {&TOvr98::TB_Cis_Jine, {{"KOD", ftString, 3}, {"POPIS", ftString, 40}}},
        {&TOvr98::Tb_CIS_BEZL, {{"KOD", ftString, 3}, {"POPIS", ftString, 40}}},
    };
    return c;
}

// Shared by Deklaruj and by the creation of a missing ORGUR file, so the declared columns and
// those of a newly made file cannot drift apart. Change it only with existing files in mind,
// because they must still match the declaration.
const std::vector<TPole> kOrgUr = {{"KOD", ftInteger}, {"POPIS", ftString, 20}};

}  // namespace

static bool VytvorSKlicem(db::TTable& tabulka, const std::string& klic, const std::string& zobrazeneJmeno);

// Nothing is opened here: the declarations and event rules are in place before FormCreate connects
// a database, so the first opening already fires the handlers.
TOvr98::TOvr98() : DB_zr98("DB_TX98"), DB_ph98("DB_PHS98"), Db_cisel98("DB_CIS98") {
    DB_zr98.KeepConnection = false;
    Deklaruj();
    PripojPravidla();
}

// An exception leaving a destructor would end the program, so a failure while closing is shown
// instead. The links to the masters are then cut for every table, whether or not closing
// succeeded, so that no detail still follows a data source while the members are being destroyed.
TOvr98::~TOvr98() {
    try {
        FormDestroy();
    } catch (const rtl::Exception& e) {
        ui::ShowError(e.Message);
    }
    for (const auto& s : kSoubory) (this->*s.tabulka).SetMasterSource(nullptr);
}

// The pointers lead into this module and are valid only while it lives. The list holds every row
// of kSoubory, open or not, so a caller must check the state of a table before reading it.
std::vector<db::TTable*> TOvr98::VsechnyTabulky() {
    std::vector<db::TTable*> v;
    for (const auto& s : kSoubory) v.push_back(&(this->*s.tabulka));
    return v;
}

// ---- start-up and tear-down ----

std::string CestaVlastnickychDat(const std::string& radekCesty) {
    // Replaces the last directory of the line with PHS and keeps the parameter prefix, so the
    // result can go straight to PripojDatabazi: "PATH=D:\DATA\ZDROJ" gives "PATH=D:\DATA\PHS".
    // With no slash or backslash at all, the result is just "PHS".
    const auto posledni = radekCesty.find_last_of("\\/");
    return (posledni == std::string::npos ? std::string() : radekCesty.substr(0, posledni + 1)) + "PHS";
}

// Reads the directory back from the parameters that PripojDatabazi stored, so the connection
// itself is the one record of where the data lie.
std::string TOvr98::AdresarZdroje() const { return AdresarZParametru(DB_zr98.Params.Lines); }

// Closes before changing the parameters, so a database already connected moves to the new
// directory instead of staying on the old one. Clearing first leaves exactly one line; adding
// without it would leave two paths side by side.
void PripojDatabazi(db::TDatabase& databaze, const std::string& radekCesty) {
    databaze.Close();
    databaze.Params.Clear();
    databaze.Params.Add(radekCesty);
    databaze.Open();
}

// The order matters: the password is registered before any database connects, the owner directory
// is derived from the final data path, and both owner files are read before OtevriTabulky uses
// their switches. An exception on the way leaves the later databases unconnected.
void TOvr98::FormCreate() {
    EtazBezPodilu = false;
    PripustitEtazBezPodilu = true;
    os::TIniFile qdl(SouborQdlIni());
    std::string data = qdl.ReadString("DATABASE", "DATA", "path=\\jvq\\data\\zdroj");
    const std::string manager = qdl.ReadString("DATABASE", "MANAGER", "ANO");
    db::Session().AddPassword(db::Session().PasswordSettings.Second);
    // Only the exact text "NE" suppresses the choice; "ne" or an absent key still asks, unless
    // ZdrojUzVybran is already set. Copy from position 6 drops the five characters of "path=", so
    // the dialogue starts from the bare directory.
    if (manager != "NE" && !ZdrojUzVybran) {
        std::string zvoleny;
        VyhledejAdresarDB(false, rtl::Copy(data, 6, rtl::Length(data)), "Vyhledej adresář dat ziri.", zvoleny, 2);
        // The cancelled choice leaves before WriteString and before the first connection, so
        // qdl.ini keeps its previous directory.
        if (zvoleny == NicSeNevybralo) {
            ui::ShowMessage("Neúspěšné otevření souboru s údaji.");
            throw rtl::EProgramExit();
        }
        data = "PATH=" + zvoleny;
        qdl.WriteString("DATABASE", "DATA", data);
    }
    PripojDatabazi(DB_zr98, data);
    const std::string phs = CestaVlastnickychDat(data);
    PripojDatabazi(DB_ph98, phs);
    const std::string adresarPhs = AdresarZParametru({phs});
    NactiPhsIni(adresarPhs + "\\phs.ini");
    NactiMelDRVyhl(adresarPhs);
    // The special-status switch and the technical-types file are settled where their tables
    // open (OtevriCiselniky).
    PripojDatabazi(Db_cisel98, "PATH=" + PredPoslednimZnakem(os::ApplicationDir(), '/') + "\\CISELNIK");
    OtevriTabulky();
}

namespace {

// A switch of phs.ini: on when the value without blanks, upper-cased, is "ANO".
bool Prepinac(const os::TIniFile& ini, const char* klic, const char* vychozi) {
    return rtl::UpperCase(BezMezer(ini.ReadString("ObecneParametry", klic, vychozi))) == "ANO";
}

}  // namespace

// Must run before OtevriCiselniky, which chooses files by VerzeProSLPMorvec and
// CiselnikZvlStBezOchrPrir. Part of the settings goes to this module and part to the run state
// shared with the model, so reading another phs.ini changes both.
void TOvr98::NactiPhsIni(const std::string& soubor) {
    const os::TIniFile ini(soubor);
    TStavModelu& stav = StavModelu();
    // The default decides what a missing key means: "CHYB" and "NE" both differ from "ANO" and so
    // read as off, while a default of "ANO" turns the switch on. A file that is absent altogether
    // gives these same defaults.
    VerzeProNarodniPark = Prepinac(ini, "VerzeProNarodniPark", "CHYB");
    VerzeProSLPMorvec = Prepinac(ini, "VerzeProSLPMorvec", "CHYB");
    VerzeProDUNVA = Prepinac(ini, "VerzeProDUNVA", "CHYB");
    stav.Katastr6mist9Mist = ini.ReadString("ObecneParametry", "Katastr6mist9Mist", "dleDat");
    VerzeProBrodenvald = Prepinac(ini, "VerzeProBrodenvald", "CHYB");
    stav.PouzitODVOZ_TEZzHS = Prepinac(ini, "ODVOZ_TEZzHS", "CHYB");
    stav.VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt =
        Prepinac(ini, "VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt", "CHYB");
    // Compared exactly, case and blanks included, unlike the switches. An unknown text matches no
    // branch and leaves ZpusobVyplneniPovinnehoMZD as it was; an absent key gives dleTremsa2011.
    const std::string mzd = ini.ReadString("ObecneParametry", "ZpusobVyplneniPovinnehoMZD", "dleTremsa2011");
    if (mzd == "normalne") ZpusobVyplneniPovinnehoMZD = normalne;
    else if (mzd == "dleBorvan") ZpusobVyplneniPovinnehoMZD = dleBorvan;
    else if (mzd == "dleTremsa2011") ZpusobVyplneniPovinnehoMZD = dleTremsa2011;
    stav.probirky_Z_Tabulky = Prepinac(ini, "probirky_Z_Tabulky", "CHYB");
    stav.ZasetrovatHodnotnePrimesy = Prepinac(ini, "ZasetrovatHodnotnePrimesy", "CHYB");
    stav.PocitatHSdleKLEWinPostaru = Prepinac(ini, "PocitatHSdleKLEWinPostaru", "ANO");
    stav.triditKategoriePredHSdleKLEWIN = Prepinac(ini, "triditKategoriePredHSdleKLEWIN", "NE");
    stav.DoplnovatKtgZvlOchrZeSamostTabulek = Prepinac(ini, "DoplnovatKtgZvlOchrZeSamostTabulek", "ANO");
    stav.CelOddZahrn = Prepinac(ini, "CelOddZahrn", "NE");
    stav.CiselnikZvlStBezOchrPrir = Prepinac(ini, "CiselnikZvlStBezOchrPrir", "ANO");
}

namespace {

// A list of codes as the MZD table keeps it: blanks removed, upper-cased, each code followed
// by "," (and, with uvodniCarka, the list begun by one).
std::string SeznamKoduMZD(const std::string& text, bool uvodniCarka) {
    // With the leading comma, " bo, sm" becomes ",BO,SM,", so each code stands between two commas
    // and a search for ",SM," cannot hit part of a longer code. Empty text becomes a single ",",
    // which already counts as the leading one.
    std::string s = rtl::UpperCase(BezMezer(text));
    if (s.empty() || s.back() != ',') s += ',';
    if (uvodniCarka && s.front() != ',') s.insert(s.begin(), ',');
    return s;
}

}  // namespace

// Fills the replacement MZD table from the owner's MelDRVyhl.DB, if there is one. The table is
// reset before the file is looked for, so a unit without the file ends with no replacement rather
// than with the rows of the unit before it.
void TOvr98::NactiMelDRVyhl(const std::string& adresarVlastnickychDat) {
    // A table of an earlier unit must not outlive it: rows it had beyond this file's would stay.
    ObnovNahradniTabulkuMZD();
    const std::string cesta = adresarVlastnickychDat + "\\MelDRVyhl.DB";
    if (!os::FileExists(cesta)) return;  // the start state holds the marker of no replacement
    db::TTable t;
    // The full path stands in TableName and no database is set, so the file is read directly from
    // the owner directory. It is opened read-only because nothing is written back.
    t.TableName = cesta;
    t.ReadOnly = true;
    t.Open();
    auto& tabulka = NahradniTabulkaMZD();
    int radek = 1;
    for (t.First(); !t.Eof(); t.Next(), ++radek) {
        // Row numbers start at 1 and slots at 0: rows 1 to 89 fill slots 0 to 88. From row 90 on,
        // each row shows the message and is skipped, while the loop still runs to the end of the
        // file.
        if (radek >= 90) {
            ui::ShowMessage("v tabulce \"" + cesta + "\" nesmí být více než " + std::to_string(kPocetRadkuMZD) + " řádků.");
            continue;
        }
        strlt_MZD& r = tabulka[static_cast<std::size_t>(radek - 1)];
        r.oHS = t.FieldByName("oHS").AsInteger();
        // LT is stored without a leading comma and DR with one, so "3k" becomes "3K," in LT but
        // "bk" becomes ",BK," in DR. Code that searches these lists has to allow for the
        // difference.
        r.LT = SeznamKoduMZD(t.FieldByName("LT").AsString(), false);
        r.hDR = t.FieldByName("hDR").AsString();
        r.p = t.FieldByName("p").AsInteger();
        r.DR = SeznamKoduMZD(t.FieldByName("DR").AsString(), true);
    }
    t.Close();
}

// Code tables close first, then the taxation tables with their pending rows stored. The loop over
// kSoubory closes every table of the taxation database once more, so that one added there but
// forgotten in TabulkyTaxace is not left open when the database closes.
void TOvr98::FormDestroy() {
    ZavriCiselniky();
    ZavriTabulkyTaxace();
    for (const auto& s : kSoubory)
        if (s.databaze == std::string(kTx)) (this->*s.tabulka).Close();
    DB_zr98.Close();
}

// Sets up all that the components need before their first opening: names, columns, required
// columns, data sources, links and finders. It runs once, from the constructor; running it again
// would add the same fields a second time.
void TOvr98::Deklaruj() {
    for (const auto& s : kSoubory) {
        db::TTable& t = this->*s.tabulka;
        t.Name = s.jmeno;
        t.DatabaseName = s.databaze;
        t.TableName = s.soubor;
    }
    for (const auto& c : DeklaraceCiselniku())
        for (const auto& p : c.pole) (this->*c.tabulka).AddField(p.jmeno, p.typ, p.delka);
    // Required mirrors the creation of these files, where the same columns are also defined as
    // required, so a row without a code or a name is refused.
    for (auto* t : {&TB_OrgUr1, &TB_OrgUr2})
        for (const auto& p : kOrgUr) t->AddField(p.jmeno, p.typ, p.delka).Required = true;
    TB_MEL_DREV.AddField("Cislo_HS", ftFloat);
    for (int i = 1; i <= 10; ++i) TB_MEL_DREV.AddField("Mel_dr" + std::to_string(i), ftString, 3);
    TB_MEL_DREV.AddField("MZD", ftSmallint);
    TB_MEL_DREV.AddField("LT", ftString, 80);
    // A calculated field is not looked for in the file, so MEL_DREV.DB need not have it. It is
    // read-only because its content is worked out, never typed in.
    TB_MEL_DREV.AddField("MEL_drSum", ftString, 80, db::fkCalculated).ReadOnly = true;
    TB_ID.AddField("Tabulka", ftString, 8);
    TB_ID.AddField("ID", ftFloat);

    // Taxation tables keep every column of their files (the loaders read them by name); these
    // are the ones a file must have for the module to open it.
    const std::vector<std::string> navrh = {"Vazba", "ID", "N_Zkratka_dreviny", "N_Druh_vykonu", "N_Nalehavost", "N_Objem",
                                            "N_Plocha", "Pocet_Zasahu", "Duvod", "ZpZadTV"};
    // Otevri checks these lists right after opening. A table absent from the list, such as TB_ID,
    // is opened without this check. The views on NAVRH.DB share one list, because they read the
    // same file.
    sloupce_ = {
        {&TB_LHC, {"ID"}},
        {&TB_ODD, {"ID", "VAZBA", "ODD"}},
        {&TB_DL, {"ID", "VAZBA", "DIL"}},
        {&TB_Porost, {"ID", "VAZBA", "POR"}},
        {&TB_SK, {"ID", "VAZBA", "PSK", "PSK_P", "PSK_P0", "PSK_V"}},
        {&TB_ETAZ, {"ID", "VAZBA", "ETAZ", "VEK", "ETAZ_PP", "ETAZ_PS", "EKOL_HOD", "PROC_HS"}},
        {&TB_DR, {"ID", "VAZBA", "DR_ZKR"}},
        {&Tb_Poskoz, {"VAZBA"}},
        {&TB_TEZOB, navrh},
        {&TB_NAVRH, navrh},
        {&TB_Pror, navrh},
        {&TB_ZAL, navrh},
        {&Tb_navrh1, {"VAZBA"}},
        {&Tb_BZL, {"VAZBA", "BZL"}},
        {&Tb_jine, {"VAZBA", "JP", "Vyuziti", "Kategorie"}},
        {&Tb_OST, {"VAZBA", "OST"}},
        {&TB_POR_POZN, {"VAZBA"}},
        {&TB_PREKRYV1, {"VAZBA", "Ktg_Str"}},
        {&Tb_ZvlSt, {"VAZBA", "ZVL_STATUT"}},
        {&TB_PS_POZN, {"VAZBA"}},
    };
    // Makes an update look for the stored row by its key and the changed columns only, not by the
    // value of every column.
    TB_SK.UpdateMode = db::upWhereChanged;

    DTZ_ODD.SetDataSet(&TB_ODD);
    DTZ_DL.SetDataSet(&TB_DL);
    DTZ_POROST.SetDataSet(&TB_Porost);
    DTZ_SK.SetDataSet(&TB_SK);
    DTZ_ETAZ.SetDataSet(&TB_ETAZ);
    DTZ_DR.SetDataSet(&TB_DR);
    dtz_NAVRH.SetDataSet(&TB_NAVRH);
    dtz_TEZOB.SetDataSet(&TB_TEZOB);
    DS_BZL.SetDataSet(&Tb_BZL);
    DS_ost.SetDataSet(&Tb_OST);
    DS_Jine.SetDataSet(&Tb_jine);
    DTZ_PREKRYV.SetDataSet(&TB_PREKRYV1);
    DTZ_ZvlSt.SetDataSet(&Tb_ZvlSt);
    DTZ_POSKOZ.SetDataSet(&Tb_Poskoz);
    DTZ_OrgUr1.SetDataSet(&TB_OrgUr1);
    DTZ_OrgUr2.SetDataSet(&TB_OrgUr2);
    DS_9_6Win.SetDataSet(&Tb9_6Win);
    DS_KU.SetDataSet(&TbKU);
    DS_KU6.SetDataSet(&TbKU6);

    // Details and the fields they follow; the links made at start-up are in PropojDetaily.
    struct TDetail {
        db::TTable* detail;
        db::TDataSource* master;
        const char* index;
    };
    // Each detail is indexed by the column that holds its parent's ID. When TB_ETAZ stands on a
    // row with ID 57, for instance, TB_DR shows only the rows whose VAZBA is 57. A null master
    // means that the link is made at start-up: by OtevriTabulky for TB_DL and TB_Porost, by
    // PropojDetaily for the others.
    const TDetail detaily[] = {
        {&TB_SK, nullptr, "VAZBA"},           {&TB_ETAZ, &DTZ_SK, "VAZBA"},      {&TB_DR, &DTZ_ETAZ, "VAZBA"},
        {&Tb_Poskoz, &DTZ_DR, "vazba"},       {&Tb_navrh1, &DTZ_ETAZ, "VAZBA"},  {&Tb_BZL, &DTZ_POROST, "vazba"},
        {&Tb_jine, &DTZ_POROST, "VAZBA"},     {&Tb_OST, &DTZ_POROST, "VAZBA"},   {&TB_POR_POZN, nullptr, "VAZBA"},
        {&TB_PREKRYV1, nullptr, "VAZBA"},     {&Tb_ZvlSt, nullptr, "VAZBA"},     {&TB_PS_POZN, nullptr, "VAZBA"},
        {&TB_DL, nullptr, "VAZBA"},           {&TB_Porost, nullptr, "VAZBA"},
    };
    for (const auto& d : detaily) {
        d.detail->SetIndexFieldNames(d.index);
        d.detail->SetMasterFields("ID");
        if (d.master) d.detail->SetMasterSource(d.master);
    }
    // The views follow the current storey by the first index column, Vazba. N_Druh_vykonu comes
    // next in the index, so the rows of one storey lie together by kind and a range can cut out
    // the kinds a view is meant to show.
    for (auto* v : {&TB_TEZOB, &TB_NAVRH, &TB_Pror, &TB_ZAL}) {
        v->SetIndexFieldNames("Vazba;N_Druh_vykonu;ID");
        v->SetMasterFields("ID");
        v->SetMasterSource(&DTZ_ETAZ);
    }
    // TbKU follows the current row of Tb9_6Win by identcis, and TbObce then follows TbKU by KODOB,
    // so moving in the first table moves the whole chain. TbKU6 reads the same file but has no
    // master here; TbObce6 follows it.
    TbKU.SetIndexFieldNames("identcis");
    TbKU.SetMasterFields("identcis");
    TbKU.SetMasterSource(&DS_9_6Win);
    for (auto [obce, ku] : {std::pair{&TbObce, &DS_KU}, std::pair{&TbObce6, &DS_KU6}}) {
        obce->SetIndexFieldNames("KODOB");
        obce->SetMasterFields("KODOB");
        obce->SetMasterSource(ku);
    }

    struct TFinder {
        TKSekvenFind* finder;
        db::TDataSource* zdroj;
        const char* pole;
    };
    const TFinder findery[] = {
        {&HledNavrh, &dtz_NAVRH, "N_Zkratka_Dreviny"}, {&HledTezOb, &dtz_TEZOB, "N_Zkratka_Dreviny"},
        {&HledDrevina, &DTZ_DR, "DR_ZKR"},             {&HledOddeleni, &DTZ_ODD, "ODD"},
        {&HledDilec, &DTZ_DL, "DIL"},                  {&HledPorost, &DTZ_POROST, "POR"},
        {&HledPS, &DTZ_SK, "PSK"},                     {&HledBezlesi, &DS_BZL, "BZL"},
        {&HledOstatni, &DS_ost, "OST"},                {&HledJine, &DS_Jine, "JP"},
        {&HledPrekryv, &DTZ_PREKRYV, "Ktg_Str"},       {&HledZvlSt, &DTZ_ZvlSt, "ZVL_STATUT"},
        {&HledPoskoz, &DTZ_POSKOZ, "POSKOZ_D"},
    };
    // Searching from the top makes the result independent of where the cursor stands. The search
    // stays within the rows the table shows at that moment, so a finder on a detail looks only
    // under its current master.
    for (const auto& f : findery) {
        f.finder->DataSource = f.zdroj;
        f.finder->DataField = f.pole;
        f.finder->FindStyle = TFindStyle::FromTop;
    }
}

void TOvr98::PripojPravidla() { PripojPravidlaTaxace(*this); }

// ---- opening ----

std::vector<db::TTable*> TOvr98::TabulkyTaxace() {
    // The list serves both the storing and the closing in ZavriTabulkyTaxace. TB_SK, TB_ETAZ and
    // TB_DR stand in master-to-detail order, and TB_ID comes last because the after-post rules of
    // TB_DR and of the proposal views still need it. A new taxation table belongs here, or its
    // pending row is not stored on closing.
    return {&TB_SK, &TB_ETAZ, &TB_DR, &TB_NAVRH, &Tb_navrh1, &TB_TEZOB, &TB_ZAL, &TB_Pror, &Tb_Poskoz, &TB_LHC, &TB_ODD,
            &TB_DL, &TB_Porost, &TB_POR_POZN, &TB_PS_POZN, &TB_PREKRYV1, &Tb_ZvlSt, &Tb_BZL, &Tb_jine, &Tb_OST, &TB_ID};
}

std::vector<db::TTable*> TOvr98::Ciselniky() {
    // Used for closing only; the opening order is in OtevriCiselniky. The cadastre tables are
    // missing on purpose: they are optional and ZavriCiselniky closes them in a separate step.
    return {&TB_OrgUr1,    &TB_OrgUr2,    &Tb_OrgUr3,   &Tb_Nal,      &Tb_tvar,     &TB_HZ,       &TB_ZJZ,
            &Tb_Zvl_Stat,  &Tb_DRUH_VLA,  &Tb_paoh,     &Tb_leob98,   &Tb_leob99,   &Tb_sdr_por,  &Tb_druh_poz,
            &Tb_pot_vla,   &Tb_LT,        &Tb_SLT,      &Tb_tety1,    &TB_LDU,      &Tb_kval_p,   &Tb_duv_tezb,
            &Tb_druh_zal,  &Tb_dan,       &TB_Majetky,  &TB_KATAStry, &TB_OLH,      &TB_HS,       &Tb_cisSchu,
            &Tb_PorPO,     &Tb_PorPP,     &Tb_PorPR,    &Tb_PorNPR,   &Tb_PorNPP,   &Tb_PorEVL,   &Tb_PorSCHU,
            &Tb_PorCHKO,   &Tb_PorNP,     &Tb_PorZvl,   &TB_PorKtg,   &TB_MEL_DREV, &TB_GenKL,    &tb_imise98,
            &TB_Imise99,   &Tb_kategorie, &Tb_Puvod,    &TB_POSK,     &Tb_DrevCis,  &Tb_CIS_BEZL, &TB_Cis_Jine,
            &Tb_ZP_TEZBY,  &Tb_ODVOZ_TEZ, &Tb_RustTab};
}

// Opens a table; a taxation table lacking one of the columns the module uses fails to open.
void TOvr98::Otevri(db::TTable& tabulka) {
    // The check comes after opening because only then are the file's columns known. With PROC_HS
    // absent from ETAZ.DB, the table is closed again and the error reads "TB_ETAZ: Field 'PROC_HS'
    // not found", so the caller never works with a half-usable table.
    tabulka.Open();
    for (const auto& s : sloupce_) {
        if (s.tabulka != &tabulka) continue;
        for (const auto& jmeno : s.jmena)
            if (!tabulka.FindField(jmeno)) {
                tabulka.Close();
                db::EngineError(db::DbErrorCode::FieldNotFound, tabulka.Name + ": Field '" + jmeno + "' not found");
            }
    }
}

// RozsahyNavrhu is assigned before any table opens, because the after-open handlers call it. The
// compartment links and the code tables come before the remaining detail links and the taxation
// tables. The close between the two openings goes through ZavriTabulkyTaxace, so rows left pending
// by the first pass are stored, not lost.
void TOvr98::OtevriTabulky() {
    ZacniUpravy();
    RozsahyNavrhu = [this] { NastavRozsahyNavrhu(); };
    ProgramJakoAktualni();
    TB_DL.SetMasterSource(&DTZ_ODD);
    TB_Porost.SetMasterSource(&DTZ_DL);
    OtevriCiselniky();
    PropojDetaily();
    UpravAOtevriTabulky();
    ZavriTabulkyTaxace();
    UpravAOtevriTabulky();
}

// Kept apart from Deklaruj so that these tables get their masters only once the code tables are
// open. TB_SK hangs on the stand and TB_PS_POZN on TB_SK, so the remarks move with the current
// group.
void TOvr98::PropojDetaily() {
    for (auto* t : {&TB_POR_POZN, &TB_PREKRYV1, &Tb_ZvlSt, &TB_SK}) t->SetMasterSource(&DTZ_POROST);
    TB_PS_POZN.SetMasterSource(&DTZ_SK);
}

// A list of organisation levels that is missing is made and offered to the user to fill in.
void OtevriNeboVytvorOrganizacniUroven(db::TTable& tabulka, db::TDataSource& zdroj, const std::string& popisek) {
    try {
        tabulka.Open();
        // The normal case ends here. Only an engine error leads on to creation, and only when the
        // file does not exist; any other exception goes straight to the caller.
        return;
    } catch (const db::EDBEngineError&) {
        // Only a missing file is made anew: a file that is there but cannot be opened keeps its rows.
        if (tabulka.Exists()) throw;
    }
    // Definitions left from an earlier attempt would be added to the new file, so both lists are
    // cleared first. The table is made without an index and opened before it is shown, so that the
    // user can type into it at once.
    tabulka.FieldDefs.Clear();
    for (const auto& p : kOrgUr) tabulka.FieldDefs.Add(p.jmeno, p.typ, p.delka, true);
    tabulka.IndexDefs.Clear();
    tabulka.CreateTable();
    tabulka.Open();
    if (auto& zobraz = ZobrazTabulkuKVyplneni()) zobraz(popisek, zdroj);
}

void TOvr98::OtevriOrganizacniUroven(db::TTable& tabulka, db::TDataSource& zdroj, const std::string& popisek) {
    OtevriNeboVytvorOrganizacniUroven(tabulka, zdroj, popisek);
}

// Any failure to open leads to the creating function, even when the file exists. VytvorSKlicem
// then refuses to replace that file, so the result is a message and false, with its rows
// untouched.
bool TOvr98::OtevriNeboVytvor(db::TTable& tabulka, const std::function<bool()>& vytvor) {
    try {
        tabulka.Open();
        return true;
    } catch (const rtl::Exception&) {
        return vytvor();
    }
}

// Opens the code tables and the owner tables in a fixed order. A plain Open here is mandatory: its
// exception ends the start-up. Those inside a try, or opened through OtevriNeboVytvor, may stay
// closed and the start-up goes on.
void TOvr98::OtevriCiselniky() {
    OtevriOrganizacniUroven(TB_OrgUr1, DTZ_OrgUr1, "Zapiš čiselník správ( lesních závodů ).");
    OtevriOrganizacniUroven(TB_OrgUr2, DTZ_OrgUr2, "Zapiš čiselník revírů");
    if (os::FileExists((fs::path(os::ApplicationDir()) / "ciselnik" / "ORGUR3.DB").string())) {
        try {
            Tb_OrgUr3.Open();
        } catch (const rtl::Exception&) {
        }
    }
    for (auto* t : {&Tb_Nal, &Tb_tvar, &TB_HZ, &TB_ZJZ}) t->Open();
    // The switch holds only if its file is there: with "ANO" in phs.ini but no ZVL_STBzOchr.DB, it
    // turns to false and ZVL_STAT.DB is opened. The table is closed before TableName changes,
    // because the name of an open table must not be changed.
    if (!os::FileExists((fs::path(os::ApplicationDir()) / "CISELNIK" / "ZVL_STBzOchr.DB").string()))
        StavModelu().CiselnikZvlStBezOchrPrir = false;  // the switch is the run's, read by the model too
    Tb_Zvl_Stat.Close();
    Tb_Zvl_Stat.TableName = StavModelu().CiselnikZvlStBezOchrPrir ? "ZVL_STBzOchr.DB" : "ZVL_STAT.DB";
    Tb_Zvl_Stat.Open();
    for (auto* t : {&Tb_DRUH_VLA, &Tb_paoh, &Tb_leob98, &Tb_leob99, &Tb_sdr_por, &Tb_druh_poz, &Tb_pot_vla, &Tb_LT, &Tb_SLT})
        t->Open();
    // The file has to be chosen before the group below opens. Both files must offer the columns
    // declared for Tb_tety1, Kod and POPIS.
    Tb_tety1.TableName = VerzeProSLPMorvec ? "TechnTyp.db" : "CIS_TETY.DB";
    for (auto* t : {&Tb_tety1, &TB_LDU, &Tb_kval_p, &Tb_duv_tezb, &Tb_druh_zal, &Tb_dan}) t->Open();
    try {
        for (auto* t : {&Tb9_6Win, &TbKU, &TbObce, &TbORP, &Tb_KU6, &TbKU6, &TbObce6}) t->Open();
    } catch (const rtl::Exception&) {
        // Older code-table folders lack the cadastre tables: the rest of the group stays closed.
    }
    TB_Majetky.Open();
    TB_KATAStry.Open();
    UpravKatastry();
    // TB_OLH may be missing: the user is told and the start-up continues with the table closed, so
    // code that reads it must check that it is open. TB_HS right after it has no such allowance.
    try {
        TB_OLH.Open();
    } catch (const rtl::Exception&) {
        ui::ShowMessage("Nelze otevřít tabulku OLH");
    }
    TB_HS.Open();
    UpravTabulkuHS();
    OtevriNeboVytvor(Tb_cisSchu, [this] { return VytvorTabulkuCisSchu(); });
    // Pairs each table with its code column. That name is used only when the file has to be made;
    // an existing file is opened as it is.
    const std::pair<db::TTable*, const char*> porosty[] = {
        {&Tb_PorPO, "PO_KOD"},   {&Tb_PorPP, "PP_KOD"},     {&Tb_PorPR, "PR_KOD"},   {&Tb_PorNPR, "NPR_KOD"},
        {&Tb_PorNPP, "NPP_KOD"}, {&Tb_PorEVL, "EVL_KOD"},   {&Tb_PorSCHU, "SCHU_KOD"}, {&Tb_PorCHKO, "CHKO_KOD"},
        {&Tb_PorNP, "NP_KOD"},   {&Tb_PorZvl, "ZVL_KOD"},   {&TB_PorKtg, "KTG"},
    };
    for (const auto& por : porosty) {
        db::TTable* const t = por.first;
        const char* const kod = por.second;
        // Chooses the column set of a new file. Tb_PorCHKO and Tb_PorNP get the additional zone
        // column, Tb_PorZvl and TB_PorKtg have sets of their own, and the rest share the common
        // one. The result of the creation is not used: a table that could not be made stays closed
        // after its message.
        TRodinaPor rodina = t == &Tb_PorCHKO || t == &Tb_PorNP ? TRodinaPor::Chko
                            : t == &Tb_PorZvl                  ? TRodinaPor::Zvl
                            : t == &TB_PorKtg                  ? TRodinaPor::Ktg
                                                               : TRodinaPor::Porost;
        OtevriNeboVytvor(*t, [this, t, rodina, kod] { return VytvorTabulkuPor(*t, rodina, kod); });
    }
    for (auto* t : {&TB_MEL_DREV, &TB_GenKL, &tb_imise98, &TB_Imise99, &Tb_kategorie, &Tb_Puvod, &TB_POSK, &Tb_DrevCis,
                    &Tb_CIS_BEZL, &TB_Cis_Jine, &Tb_ZP_TEZBY, &Tb_ODVOZ_TEZ, &Tb_RustTab})
        t->Open();
}

// Works in two passes over the same list. A row that UlozTabulku refuses is reported with its
// table and cancelled, so one bad row neither stops the others from being stored nor blocks the
// closing.
void TOvr98::ZavriTabulkyTaxace() {
    // Every pending row is stored (or, refused, shown and dropped) before any table closes, so
    // that a closing master never makes a detail post.
    for (auto* t : TabulkyTaxace()) {
        try {
            UlozTabulku(*t);
        } catch (const rtl::Exception& e) {
            ui::ShowError("Tabulka " + t->TableName + ": " + e.Message);
            t->Cancel();
        }
    }
    for (auto* t : TabulkyTaxace()) t->Close();
}

void TOvr98::ZavriCiselniky() {
    for (auto* t : Ciselniky()) t->Close();
    try {
        for (auto* t : {&Tb9_6Win, &TbKU, &TbObce, &TbORP, &Tb_KU6, &TbKU6, &TbObce6}) t->Close();
    } catch (const rtl::Exception&) {
    }
}

// ---- tables created when missing ----

bool TOvr98::VytvorTabulkuPor(db::TTable& tabulka, TRodinaPor rodina, const std::string& kodovePole) {
    db::TFieldDefs& d = tabulka.FieldDefs;
    d.Clear();
    d.Add("ODDELENI", ftInteger);
    d.Add("DILEC", ftString, 1);
    d.Add("POROST", ftString, 1);
    // Only the Porost and Chko families go below the stand, so only they have PSKBzlJP and NAZEV,
    // and their key has one more part. TB_PorKtg, for example, gets ODDELENI, DILEC, POROST, ID,
    // KTG and TEXT.
    const bool sPSK = rodina == TRodinaPor::Porost || rodina == TRodinaPor::Chko;
    if (sPSK) d.Add("PSKBzlJP", ftString, 12);
    d.Add("ID", ftInteger);
    if (rodina == TRodinaPor::Ktg) d.Add(kodovePole, ftString, 4);
    else d.Add(kodovePole, ftFloat);
    // Cuts off the last three characters, "KOD", and adds "Z_KOD": CHKO_KOD gives CHKO_Z_KOD and
    // NP_KOD gives NP_Z_KOD. The code column passed in must therefore end in KOD.
    if (rodina == TRodinaPor::Chko) d.Add(rtl::Copy(kodovePole, 1, rtl::Length(kodovePole) - 3) + "Z_KOD", ftInteger);
    if (sPSK) d.Add("NAZEV", ftString, 30);
    d.Add("TEXT", ftString, 50);
    return VytvorSKlicem(tabulka, sPSK ? "ODDELENI;DILEC;POROST;PSKBzlJp;ID" : "ODDELENI;DILEC;POROST;ID", tabulka.TableName);
}

// Makes the file of the field definitions with the primary index "ccc" and opens it. A file
// that is there is never replaced: its rows would be lost.
static bool VytvorSKlicem(db::TTable& tabulka, const std::string& klic, const std::string& zobrazeneJmeno) {
    try {
        tabulka.IndexDefs.Clear();
        // Raised inside the try, so a file that exists takes the same way out as any failure: the
        // message and false. The check must stay ahead of CreateTable.
        if (tabulka.Exists()) db::EngineError(db::DbErrorCode::General, "Table exists: " + tabulka.TableName);
        tabulka.CreateTable();
        // Adding a primary index needs the table for this program alone. Exclusive use is given up
        // before the table opens, and again in the handler, so that neither success nor failure
        // leaves it locked to others.
        tabulka.Exclusive = true;
        tabulka.AddIndex("ccc", klic, db::ixPrimary);
        tabulka.Exclusive = false;
        tabulka.Open();
        return true;
    } catch (const rtl::Exception&) {
        tabulka.Exclusive = false;
        tabulka.Close();
        ui::ShowMessage("nemuzu vytvorit tabulku \"" + zobrazeneJmeno + "\"");
        return false;
    }
}

bool TOvr98::VytvorTabulkuCisSchu() {
    db::TFieldDefs& d = Tb_cisSchu.FieldDefs;
    d.Clear();
    d.Add("SCHU_KOD", ftFloat);
    d.Add("SCHU_NAZEV", ftString, 50);
    d.Add("SCHU_SML", ftString, 50);
    d.Add("SCHU_POPIS", ftString, 255);
    return VytvorSKlicem(Tb_cisSchu, "SCHU_KOD", "CisSchu.DB");
}

// Makes the detail table of special statuses with VAZBA first in its key, the column by which it
// follows the stand. VAZBA and ZVL_STATUT are also the columns Otevri demands of this file, so
// they must stay in both places.
bool TOvr98::VytvorTabulkuZvlSt() {
    db::TFieldDefs& d = Tb_ZvlSt.FieldDefs;
    d.Clear();
    d.Add("VAZBA", ftFloat);
    d.Add("ID", ftFloat);
    d.Add("ZVL_STATUT", ftString, 4);
    d.Add("ZVL_STATUT_BR", ftInteger);
    return VytvorSKlicem(Tb_ZvlSt, "VAZBA;ID", "ZvlSt.DB");
}

// ---- proposal views and look-ups ----

void TOvr98::NastavRozsahyNavrhu() { OmezPohledyNavrhu(TB_ETAZ, TB_Pror, TB_TEZOB, TB_NAVRH, TB_ZAL); }

// Looks for a compartment number under the current unit. TB_ODD has no master, so its rows are
// compared with the unit's ID here. On success the cursor stays on the row found, and its details
// follow it; otherwise it ends past the last row. Blanks in the number are ignored, but text that
// is no whole number makes StrToInt raise.
bool TOvr98::JeOddeleniVLHC(const std::string& cislo) {
    const int odd = rtl::StrToInt(BezMezer(cislo));
    const db::Value lhc = TB_LHC.FieldByName("ID").Value();
    // The detail tables follow only the row the search stops on, not every row it passes.
    struct TBezOdezvy {
        db::TTable& t;
        // The destructor switches the controls on again on every way out, including the return
        // from inside the loop and an exception while reading.
        explicit TBezOdezvy(db::TTable& table) : t(table) { t.DisableControls(); }
        ~TBezOdezvy() { t.EnableControls(); }
    } bezOdezvy(TB_ODD);
    for (TB_ODD.First(); !TB_ODD.Eof(); TB_ODD.Next())
        if (TB_ODD.FieldByName("VAZBA").Value() == lhc && TB_ODD.FieldByName("ODD").AsInteger() == odd) return true;
    return false;
}

// Compares trimmed texts, so padding in either place does not matter, but case does. It searches
// only what the view currently shows, the rows of the current storey, and it moves the view's
// cursor: to the match, or to the end when there is none.
static bool JeDrevinaVPohledu(db::TTable& pohled, const TDrevina& drevina, const char* druh) {
    const std::string dr = rtl::Trim(drevina.DR_ZKR);
    for (pohled.First(); !pohled.Eof(); pohled.Next())
        if (rtl::Trim(pohled.FieldByName("N_ZKRATKA_DREVINY").AsString()) == dr &&
            rtl::Trim(pohled.FieldByName("N_DRUH_VYKONU").AsString()) == druh)
            return true;
    return false;
}

// The kind is checked as well as the species, so a row of the same species with another
// N_DRUH_VYKONU does not count. "11" is also the kind that TB_NAVRHAfterInsert passes for new
// rows, so the two must change together.
bool TOvr98::JeDrevinaVNavrhu(const TDrevina& drevina) { return JeDrevinaVPohledu(TB_NAVRH, drevina, "11"); }
bool TOvr98::JeDrevinaVTezOb(const TDrevina& drevina) { return JeDrevinaVPohledu(TB_TEZOB, drevina, "10"); }

// ---- editing rules ----

void TOvr98::TB_ODDAfterPost() { UlozZmenyTabulky(TB_ODD); }
void TOvr98::TB_DLAfterPost() { UlozZmenyTabulky(TB_DL); }
void TOvr98::TB_PorostAfterPost() { UlozZmenyTabulky(TB_Porost); }
void TOvr98::TB_IDAfterPost() { UlozZmenyTabulky(TB_ID); }
void TOvr98::TB_SKBeforePost() { UpravSkupinuPredUlozenim(TB_SK); }
void TOvr98::TB_SKAfterPost() { UlozZmenyTabulky(TB_SK); }

// Editing a storey renews the ranges of the proposal views before the storey's changes are stored.
// The hook is tested because it is empty until OtevriTabulky assigns it, and calling an empty
// function would raise.
void TOvr98::TB_ETAZAfterEdit() {
    if (RozsahyNavrhu) RozsahyNavrhu();
    UlozZmenyTabulky(TB_ETAZ);
}

void TOvr98::TB_ETAZBeforePost() { UpravEtazPredUlozenim(TB_ETAZ); }

// Shared by the after-open events of TB_DR and of three proposal views, so each opening sets the
// ranges again. A view opened without this would show every kind of row of the storey.
void TOvr98::TB_DRAfterOpen() {
    if (RozsahyNavrhu) RozsahyNavrhu();
}

void TOvr98::TB_DRBeforeInsert() { SmazPrazdnyRadek(TB_DR, "DR_ZKR"); }

// The proposal rows that go with the species are completed first and the species table is stored
// after them. TB_ID is passed along, so it has to be open whenever a species row is posted,
// including the posts made while closing.
void TOvr98::TB_DRAfterPost() {
    DoplnRadkyNavrhuKDrevine(TB_DR, TB_NAVRH, TB_TEZOB, TB_ID);
    UlozZmenyTabulky(TB_DR);
}

void TOvr98::TB_TEZOBAfterOpen() { TB_DRAfterOpen(); }
void TOvr98::TB_NAVRHAfterOpen() { TB_DRAfterOpen(); }
void TOvr98::TB_ZALAfterOpen() { TB_DRAfterOpen(); }
void TOvr98::TB_TEZOBBeforeInsert() { SmazPrazdnyRadek(TB_TEZOB, "N_Zkratka_dreviny"); }
void TOvr98::TB_NAVRHBeforeInsert() { SmazPrazdnyRadek(TB_NAVRH, "N_Zkratka_dreviny", true); }
// The new row is filled from the current storey and species, so TB_ETAZ and TB_DR must already
// stand on the rows it belongs to.
void TOvr98::TB_NAVRHAfterInsert() { VyplnNovyRadekNavrhu(TB_NAVRH, {&TB_ETAZ, &TB_DR, &TB_ID}, "11", false); }

// The proposal views are stored through UlozPohledNavrhu with TB_ID, unlike the plain tables,
// which use UlozZmenyTabulky. They share one file, so a new view on NAVRH.DB should take the same
// way.
void TOvr98::TB_TEZOBAfterPost() { UlozPohledNavrhu(TB_TEZOB, TB_ID); }
void TOvr98::TB_NAVRHAfterPost() { UlozPohledNavrhu(TB_NAVRH, TB_ID); }
void TOvr98::TB_ZALAfterPost() { UlozPohledNavrhu(TB_ZAL, TB_ID); }
void TOvr98::TB_ZALBeforePost() { ZkontrolujZalesneni(TB_ZAL, {&TB_ODD, &TB_DL, &TB_Porost, &TB_ETAZ}); }

// Ties the new damage row to the current species by the same pair of columns as the master link.
// With another value in VAZBA, the row would not appear under this species.
void TOvr98::Tb_PoskozAfterInsert() { Tb_Poskoz.FieldByName("VAZBA").SetValue(TB_DR.FieldByName("ID").Value()); }
// Runs before the row is written, while a duplicate can still be refused; the after-post handler
// would be too late for that.
void TOvr98::Tb_PoskozBeforePost() { ZkontrolujDuplicituPoskozeni(Tb_Poskoz); }
void TOvr98::Tb_PoskozAfterPost() { UlozZmenyTabulky(Tb_Poskoz); }
