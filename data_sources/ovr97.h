#pragma once
// TOvr: the data module of the older taxation tables ("Vym97"). It declares every table with
// its columns, so the declarations are the layout such a directory must have: a file lacking a
// declared column fails to open. Three databases: "DB_TX" (the unit's taxation data, named
// "DB_Tx" by its tables), "DB_PHS" (owner data beside it) and "DB_CIS" (code tables). The
// other-land and other-area tables follow the compartment. Never shown; the tables stay open
// while the module lives.
//
// FormCreate is the start-up: it connects the databases to the directories of qdl.ini (asking
// for the data directory unless MANAGER is exactly "NE") and opens everything. The only repair
// is the column Vyuziti (and Kategorie of JINE_POZ.DB) added to a non-forest, other-land or
// other-area table that lacks it; any other failure to open reaches the caller with the
// engine's message, the module keeping what it opened before.
#include <functional>
#include <string>
#include <vector>

#include "code_tables/sequential_find.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

// For tests: called with the text of every repair statement just before it runs.
using TPredOpravou = std::function<void(const std::string& prikaz)>;
TPredOpravou& PredOpravouVym97();

class TOvr {
public:
    TOvr();
    ~TOvr();
    TOvr(const TOvr&) = delete;
    TOvr& operator=(const TOvr&) = delete;

    // DB_zr on the data directory, DB_ph on the owner data beside it, Db_cisel on the code
    // tables ("PATH=C:\VYM97\CISELNIK" until the start-up moves it).
    db::TDatabase DB_zr, DB_ph, Db_cisel;
    std::function<void()> RozsahyNavrhu;

    // The start-up. A cancelled choice of the data directory shows "Neuspěšné otevření souboru
    // s údaji." and raises rtl::EProgramExit before anything is written or connected.
    void FormCreate();
    // Opens the taxation tables, adding Vyuziti and Kategorie where only they are missing.
    void OtevriTabulkyTaxace();
    // Restricts the four proposal views to the current storey and to their kinds of operation.
    void NastavRozsahyNavrhu();
    // Every table component of the module.
    std::vector<db::TTable*> VsechnyTabulky();

    // Taxation tables ("DB_Tx"). Tb_klic and Table1 are never opened.
    db::TTable Tb_klic, Tb_BZL, Table1, TB_DR, TB_ID, TB_PS_POZN, TB_PREKRYV, TB_POR_POZN, TB_ODD, TB_DL,
        TB_Porost, TB_SK, TB_ETAZ, TB_TEZOB, TB_Pror, TB_NAVRH, TB_ZAL, Tb_Poskoz, Tb_ost, Tb_jine, Tb_navrh1,
        Tb_LHC;
    // Owner-data tables ("DB_PHS"). TB_porKTG and Table2 are never opened.
    db::TTable TB_Majetky, Tb_katastry, TB_HS, TB_porKTG, Table2, TB_OLH, TB_OrgUr2, TB_OrgUr1, TB_MEL_DREV;
    // Code tables ("DB_CIS").
    db::TTable TB_HZ, TB_ZJZ, Tb_Zvl_Stat, Tb_DRUH_VLA, Tb_paoh, Tb_leob, Tb_sdr_por, Tb_druh_poz, Tb_pot_vla,
        Tb_LT, Tb_tety, TB_LDU, Tb_kval_p, Tb_duv_tezb, Tb_druh_zal, Tb_dan, Tb_tvar, Tb_Nal, TB_GenKL, tb_imise,
        Tb_Puvod, TB_POSK, Tb_kategorie, Tb_DrevCis, Tb_SLT, TB_Cis_Jine, Tb_CIS_BEZL, Tb_ZP_TEZBY;

    db::TDataSource DTZ_ODD, DTZ_DL, DTZ_POROST, DTZ_SK, DTZ_ETAZ, DTZ_DR, dtz_NAVRH, dtz_TEZOB, DTZ_OrgUr1,
        DTZ_OrgUr2;

    // From the top of their views, on N_Zkratka_Dreviny.
    TKSekvenFind HledNavrh, HledTezOb;

    // The editing rules bound to the tables' events (taxation_rules.h holds the rules).
    void TB_ODDAfterPost();
    void TB_DLAfterPost();
    void TB_PorostAfterPost();
    void TB_IDAfterPost();
    void TB_SKBeforePost();
    void TB_SKAfterPost();
    void TB_ETAZAfterEdit();
    void TB_ETAZBeforePost();
    void TB_ETAZHSChange();
    void TB_DRAfterOpen();
    void TB_DRBeforeInsert();
    void TB_DRAfterPost();
    void TB_TEZOBAfterOpen();
    void TB_NAVRHAfterOpen();
    void TB_ZALAfterOpen();
    void TB_TEZOBBeforeInsert();
    void TB_NAVRHBeforeInsert();
    void TB_TEZOBAfterInsert();
    void TB_NAVRHAfterInsert();
    void TB_TEZOBAfterPost();
    void TB_NAVRHAfterPost();
    void TB_ZALAfterPost();
    void TB_ZALBeforePost();
    void FloatField12Change();  // N_Procento of TB_ZAL
    void FloatField11Change();  // N_Plocha of TB_ZAL
    void Tb_PoskozAfterInsert();
    void Tb_PoskozBeforePost();
    void Tb_PoskozAfterPost();

private:
    void Deklaruj();
    void PripojPravidla();
    // A repair of a table whose file lacks a column added later to the layout.
    struct TOprava {
        const char* sloupec;
        const char* prikaz;
        const char* hlaska;
        bool hlaskaPredPrikazem;
        bool chybaPrikazuTise;  // a failing statement is let pass (the opening then fails)
    };
    // Opens the table. When the opening fails only because the file lacks columns of the
    // repairs, the first such repair runs (its message and its statement on "DB_Tx") and the
    // opening is tried again; any other failure raises, nothing run and nothing changed.
    void OtevriSOpravou(db::TTable& tabulka, const std::vector<TOprava>& opravy);
};
