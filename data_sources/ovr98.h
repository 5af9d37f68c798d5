#pragma once
// TOvr98: the data module of the newer taxation tables. It holds one table per file of the
// three databases "DB_TX98" (the unit's taxation data), "DB_PHS98" (owner and management-set
// data) and "DB_CIS98" (code tables), the master-detail links that make the taxation tables
// follow the current compartment down to the species, the four proposal views, the finders and
// the editing rules. Never shown; the tables stay open while the module lives.
//
// FormCreate is the start-up: it connects the databases to the directories of qdl.ini (asking
// for the data directory unless told not to), reads phs.ini and MelDRVyhl.DB of the owner-data
// directory, and opens everything through OtevriTabulky, upgrading older table files in place
// on the way (ovr98_upgrades.cpp). FormDestroy, run by the destructor, stores pending rows and
// closes everything.
#include <filesystem>
#include <functional>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "code_tables/sequential_find.h"
#include "forest_model/lhc.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

class TDrevina;

// Shows a code list that had to be created, for the user to fill in (TTabulkaForm, modal).
// Unset (a program without windows): nothing is shown and the list stays empty.
using TZobrazeniTabulky = std::function<void(const std::string& popisek, db::TDataSource& zdroj)>;
TZobrazeniTabulky& ZobrazTabulkuKVyplneni();
// Opens a list of organisation levels (KOD, POPIS); a missing file is created with the two
// required columns, opened and offered for filling in under the label. A file that is there but
// does not open raises.
void OtevriNeboVytvorOrganizacniUroven(db::TTable& tabulka, db::TDataSource& zdroj, const std::string& popisek);

// For tests: called with the text of every upgrade statement just before it runs; raising
// there makes that statement fail.
using TPredPrikazemUpravy = std::function<void(const std::string& prikaz)>;
TPredPrikazemUpravy& PredPrikazemUpravy();

// The owner-data path line beside a data path line: everything up to and including its last
// "\" or "/", then "PHS" ("PATH=C:\LHP\DATA\ZDROJ" gives "PATH=C:\LHP\DATA\PHS").
std::string CestaVlastnickychDat(const std::string& radekCesty);
// Disconnects the database, makes the path line its only parameter and connects it.
void PripojDatabazi(db::TDatabase& databaze, const std::string& radekCesty);

class TOvr98 {
public:
    TOvr98();
    ~TOvr98();
    TOvr98(const TOvr98&) = delete;
    TOvr98& operator=(const TOvr98&) = delete;

    db::TDatabase DB_zr98, DB_ph98, Db_cisel98;

    // Edition switches from phs.ini: national parks (their columns are added and read), a
    // university enterprise (its technical-types table), two park administrations.
    bool VerzeProNarodniPark = false;
    bool VerzeProSLPMorvec = false;
    bool VerzeProDUNVA = false;
    bool VerzeProBrodenvald = false;
    TZpusobVyplneniPovinnehoMZD ZpusobVyplneniPovinnehoMZD = normalne;
    // Set by the loader when the storey table has no usable PODIL_ET; such tables are accepted.
    bool EtazBezPodilu = false;
    bool PripustitEtazBezPodilu = true;
    // Set by the loader when the storey table has PODIL_ET but no readable ZAKM_ET: the message
    // has been shown, and every further storey stops the load at once.
    bool EtazeNekompatibilni = false;
    std::function<void()> RozsahyNavrhu;

    // The start-up. A cancelled choice of the data directory shows "Neúspěšné otevření souboru
    // s údaji." and raises rtl::EProgramExit before anything is written or connected. Any
    // other failure raises with the engine's message; the module keeps what it opened.
    void FormCreate();
    // Stores pending rows, closes the code, owner-data and taxation tables, disconnects.
    void FormDestroy();
    // The data directory: the text after the first "=" of DB_zr98's path line.
    std::string AdresarZdroje() const;
    // Fills the replaceable MZD table from MelDRVyhl.DB of the directory, after putting it back
    // to its start state (the built-in table in force); without the file that state stays.
    void NactiMelDRVyhl(const std::string& adresarVlastnickychDat);
    // Every table component of the module.
    std::vector<db::TTable*> VsechnyTabulky();

    // Taxation tables ("DB_TX98").
    db::TTable TB_LHC, TB_ODD, TB_DL, TB_Porost, TB_SK, TB_ETAZ, TB_DR, Tb_Poskoz;
    db::TTable TB_TEZOB, TB_NAVRH, TB_Pror, TB_ZAL, Tb_navrh1;
    db::TTable Tb_BZL, Tb_jine, Tb_OST, TB_POR_POZN, TB_PREKRYV1, Tb_ZvlSt, TB_PS_POZN, TB_ID;
    // Owner-data tables ("DB_PHS98").
    db::TTable TB_Majetky, TB_KATAStry, TB_OLH, TB_HS, TB_MEL_DREV, TB_OrgUr1, TB_OrgUr2, Tb_OrgUr3, Tb_cisSchu;
    db::TTable Tb_PorPO, Tb_PorPP, Tb_PorPR, Tb_PorNPR, Tb_PorNPP, Tb_PorEVL, Tb_PorSCHU, Tb_PorCHKO, Tb_PorNP,
        Tb_PorZvl, TB_PorKtg;
    db::TTable TB_porKTG1, Tb_porZvlSt, Tb_probir, Tb_DunvaRSH, Table2;  // not opened here
    // Code tables ("DB_CIS98").
    db::TTable TB_HZ, TB_ZJZ, Tb_Zvl_Stat, Tb_DRUH_VLA, Tb_paoh, Tb_leob98, Tb_leob99, Tb_sdr_por, Tb_druh_poz,
        Tb_pot_vla, Tb_LT, Tb_SLT, Tb_tety1, TB_LDU, Tb_kval_p, Tb_duv_tezb, Tb_druh_zal, Tb_dan, Tb_tvar, Tb_Nal,
        TB_GenKL, tb_imise98, TB_Imise99, Tb_Puvod, TB_POSK, Tb_kategorie, Tb_DrevCis, TB_Cis_Jine, Tb_CIS_BEZL,
        Tb_ZP_TEZBY, Tb_ODVOZ_TEZ, Tb_RustTab;
    db::TTable Tb9_6Win, TbKU, TbObce, TbORP, Tb_KU6, TbKU6, TbObce6;  // the cadastre group
    db::TTable Tb_PLT_LT, tb2001ku3q852;                               // not opened here

    db::TDataSource DTZ_ODD, DTZ_DL, DTZ_POROST, DTZ_SK, DTZ_ETAZ, DTZ_DR, dtz_NAVRH, dtz_TEZOB, DS_BZL, DS_ost,
        DS_Jine, DTZ_PREKRYV, DTZ_ZvlSt, DTZ_POSKOZ, DTZ_OrgUr1, DTZ_OrgUr2, DS_9_6Win, DS_KU, DS_KU6;

    TKSekvenFind HledNavrh, HledTezOb, HledDrevina, HledOddeleni, HledDilec, HledPorost, HledPS, HledBezlesi,
        HledOstatni, HledJine, HledPrekryv, HledZvlSt, HledPoskoz;

    // The whole opening of a connected module: the links, the code and owner-data tables (with
    // the lists created when missing), the taxation tables, the finders, and the taxation
    // tables once more. A table without a rule of its own that cannot be opened raises.
    void OtevriTabulky();
    void OtevriCiselniky();
    void PropojDetaily();
    // Adds the columns of the current layout that the taxation tables lack, and opens them.
    void UpravAOtevriTabulky();
    void DoplnSloupceTBH();
    void DoplnSloupceOchrany();
    void ZavriTabulkyTaxace();  // posts pending edits first
    void ZavriCiselniky();

    void NastavRozsahyNavrhu();
    // Compartment by number text (blanks removed; not an integer raises EConvertError) within
    // the current unit of TB_LHC; true and positioned there when found.
    bool JeOddeleniVLHC(const std::string& cislo);
    bool JeDrevinaVNavrhu(const TDrevina& drevina);
    bool JeDrevinaVTezOb(const TDrevina& drevina);

    // Tables created when missing: false, with "nemuzu vytvorit tabulku ..." shown and the table
    // closed, when the creation failed.
    enum class TRodinaPor { Porost, Chko, Zvl, Ktg };
    bool VytvorTabulkuPor(db::TTable& tabulka, TRodinaPor rodina, const std::string& kodovePole);
    bool VytvorTabulkuCisSchu();
    bool VytvorTabulkuZvlSt();

    // The editing rules bound to the tables' events (taxation_rules.h holds the rules).
    void TB_ODDAfterPost();
    void TB_DLAfterPost();
    void TB_PorostAfterPost();
    void TB_IDAfterPost();
    void TB_SKBeforePost();
    void TB_SKAfterPost();
    void TB_ETAZAfterEdit();
    void TB_ETAZBeforePost();
    void TB_DRAfterOpen();
    void TB_DRBeforeInsert();
    void TB_DRAfterPost();
    void TB_TEZOBAfterOpen();
    void TB_NAVRHAfterOpen();
    void TB_ZALAfterOpen();
    void TB_TEZOBBeforeInsert();
    void TB_NAVRHBeforeInsert();
    void TB_NAVRHAfterInsert();
    void TB_TEZOBAfterPost();
    void TB_NAVRHAfterPost();
    void TB_ZALAfterPost();
    void TB_ZALBeforePost();
    void Tb_PoskozAfterInsert();
    void Tb_PoskozBeforePost();
    void Tb_PoskozAfterPost();

private:
    // ---- upgrades (ovr98_upgrades.cpp) ----
    // Where one run of statements on a table failed: the statement's number from 0, or the
    // reopening after them all.
    struct TChybaUpravy {
        static constexpr int kOtevreni = -1;
        int prikaz = kOtevreni;
        std::exception_ptr vyjimka;
    };
    // Runs the statements in order on the closed table, through a query on its database,
    // then reopens it. The table's files are saved into the start-up's backup folder before
    // their first change; a failing statement puts back the files as they were before the run
    // and reopens the table.
    std::optional<TChybaUpravy> Uprav(db::TTable& tabulka, const std::vector<std::string>& prikazy);
    void UpravNeboSkonci(db::TTable& tabulka, const std::vector<std::string>& prikazy);  // a failure raises
    void UpravTise(db::TTable& tabulka, const std::vector<std::string>& prikazy);        // a failure is ignored
    struct TDoplneni {
        const char* sloupec;
        std::string klauzule;  // written after "ALTER TABLE <file>", its leading "'" dropped
    };
    // One run per missing column; a failure raises.
    void DoplnChybejici(db::TTable& tabulka, const char* soubor, const std::vector<TDoplneni>& doplneni);
    void RozsirSloupecVyuziti(db::TTable& tabulka, const std::string& soubor, const std::string& sloupec);
    void ZalohujPredPrvniZmenou(const std::filesystem::path& soubor);
    bool UpravEtaz();  // false: the storey table failed, the rest is skipped
    void UpravJinePlochy();
    void UpravKatastry();
    void UpravTabulkuHS();
    void ZacniUpravy();
    static void ProgramJakoAktualni();
    std::map<std::string, std::filesystem::path> zalohy_;  // the start-up's backup folder per directory
    std::set<std::string> zalohovane_;                     // tables saved in it

    void NactiPhsIni(const std::string& soubor);

    struct TSloupce {
        db::TTable* tabulka;
        std::vector<std::string> jmena;
    };
    void Deklaruj();
    void PripojPravidla();
    void Otevri(db::TTable& tabulka);
    bool OtevriNeboVytvor(db::TTable& tabulka, const std::function<bool()>& vytvor);
    void OtevriOrganizacniUroven(db::TTable& tabulka, db::TDataSource& zdroj, const std::string& popisek);
    std::vector<db::TTable*> TabulkyTaxace();
    std::vector<db::TTable*> Ciselniky();  // the code and owner-data tables, cadastre group apart
    std::vector<TSloupce> sloupce_;  // columns a taxation table must have to open
};
