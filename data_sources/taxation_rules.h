#pragma once
// The editing rules of the taxation tables, written over the tables they act on so that both
// taxation data modules bind them to their own tables' events. The loaders only read, so the
// rules fire when rows are edited or added through the modules' tables.
#include <functional>
#include <string>

#include "platform/db/table.h"

// True when the dataset is closed or has no records.
bool JePrazdnaNeboZavrena(const db::TDataSet& tabulka);
// The value times 100 rounded to the nearest integer (halves to even), divided by 100.
double ZaokrouhliNa2(double hodnota);

// Writes the table's pending changes to its file at once. A write that fails is shown (the
// table and the cause) and answers false: the row is then not stored.
bool UlozZmenyTabulky(db::TTable& tabulka);

// Cancels the pending edit or insert and, when the table is open and not empty, edits again.
void OdmitniRadek(db::TDataSet& tabulka);

// Before a stand group is stored: an empty PSK becomes "vv"; PSK_P0, PSK_V, PSK_P to two places.
void UpravSkupinuPredUlozenim(db::TDataSet& sk);
// Before a storey is stored: ETAZ_PP and ETAZ_PS to two places.
void UpravEtazPredUlozenim(db::TDataSet& etaz);
// A storey's new management set (older module): OBMYTI, OBN_DOBA, POC_OBNOVY and POD_MEL_DR
// (as MZD) from the TB_HS row of that key. Nothing is copied when no row has the key.
void PrevezmiHodnotyHS(db::TDataSet& etaz, db::TTable& hs);
// Before a row is inserted: the current row goes when its field is empty (and the table has
// rows). With ignorujChybu a failed deletion is let pass.
void SmazPrazdnyRadek(db::TDataSet& tabulka, const std::string& pole, bool ignorujChybu = false);

// Restricts the four views of the proposal table to the current storey row (ID 0 when there is
// none) and to their kinds of operation: cleaning 12, felling 10, thinning 11, afforestation 0 to 7.
void OmezPohledyNavrhu(db::TTable& etaz, db::TTable& prorezavky, db::TTable& tezbaObnovni, db::TTable& navrhy,
                       db::TTable& zalesneni);
// After a proposal view's row is stored: a pending edit of the identifier table is posted, then
// the view is saved.
void UlozPohledNavrhu(db::TTable& pohled, db::TTable& id);

// The tables the proposal rules read beside the view they act on.
struct TTabulkyNavrhu {
    db::TTable* etaz = nullptr;
    db::TTable* drevina = nullptr;
    db::TTable* id = nullptr;
};
// Fills a new felling ("10") or proposal ("11") row; the older module first refuses a row
// beyond one per species with "Nelze přidávat, chybí další dřevina.".
void VyplnNovyRadekNavrhu(db::TTable& pohled, const TTabulkyNavrhu& tabulky, const std::string& druhVykonu,
                          bool jedenRadekNaDrevinu);
// After a species is stored: each of the two views that has rows but fewer than the species
// gets a row inserted (filled by its own insert rule); the identifier table's edit is posted.
void DoplnRadkyNavrhuKDrevine(db::TTable& drevina, db::TTable& navrh, db::TTable& tezOb, db::TTable& id);

// The tables whose current rows designate the storey in the afforestation message.
struct TOznaceniEtaze {
    db::TDataSet* oddeleni = nullptr;
    db::TDataSet* dilec = nullptr;
    db::TDataSet* porost = nullptr;
    db::TDataSet* etaz = nullptr;
};
// Before an afforestation row is stored: N_PLOCHA to two places; kinds 1 to 5 with a species
// that is not a growth-table species are refused with "Chybně zales.dřevina ..."; other kinds
// are refused silently.
void ZkontrolujZalesneni(db::TDataSet& zal, const TOznaceniEtaze& oznaceni);
// The afforestation share or area changed (older module): ZpZadTV "1" or "2".
void ZmenaZpusobuZadaniZalesneni(db::TDataSet& zal, bool procento);
// Before a damage row is stored: with the rule detached the row is posted at once; a row the
// engine refuses (one row per damage kind and species) is shown and deleted.
void ZkontrolujDuplicituPoskozeni(db::TDataSet& poskoz);

// Binds the handlers both taxation data modules have, by their names, to their tables' events.
template <class TModul>
void PripojPravidlaTaxace(TModul& m) {
    m.TB_ODD.AfterPost = [&m](db::TDataSet&) { m.TB_ODDAfterPost(); };
    m.TB_DL.AfterPost = [&m](db::TDataSet&) { m.TB_DLAfterPost(); };
    m.TB_Porost.AfterPost = [&m](db::TDataSet&) { m.TB_PorostAfterPost(); };
    m.TB_ID.AfterPost = [&m](db::TDataSet&) { m.TB_IDAfterPost(); };
    m.TB_SK.BeforePost = [&m](db::TDataSet&) { m.TB_SKBeforePost(); };
    m.TB_SK.AfterPost = [&m](db::TDataSet&) { m.TB_SKAfterPost(); };
    m.TB_ETAZ.BeforeEdit = m.TB_ETAZ.AfterEdit = m.TB_ETAZ.AfterPost = [&m](db::TDataSet&) { m.TB_ETAZAfterEdit(); };
    m.TB_ETAZ.BeforePost = [&m](db::TDataSet&) { m.TB_ETAZBeforePost(); };
    m.TB_DR.AfterOpen = [&m](db::TDataSet&) { m.TB_DRAfterOpen(); };
    m.TB_DR.BeforeInsert = [&m](db::TDataSet&) { m.TB_DRBeforeInsert(); };
    m.TB_DR.AfterPost = [&m](db::TDataSet&) { m.TB_DRAfterPost(); };
    m.TB_TEZOB.AfterOpen = [&m](db::TDataSet&) { m.TB_TEZOBAfterOpen(); };
    m.TB_NAVRH.AfterOpen = [&m](db::TDataSet&) { m.TB_NAVRHAfterOpen(); };
    m.TB_ZAL.AfterOpen = [&m](db::TDataSet&) { m.TB_ZALAfterOpen(); };
    m.TB_TEZOB.BeforeInsert = [&m](db::TDataSet&) { m.TB_TEZOBBeforeInsert(); };
    m.TB_NAVRH.BeforeInsert = [&m](db::TDataSet&) { m.TB_NAVRHBeforeInsert(); };
    m.TB_NAVRH.AfterInsert = [&m](db::TDataSet&) { m.TB_NAVRHAfterInsert(); };
    m.TB_TEZOB.AfterPost = [&m](db::TDataSet&) { m.TB_TEZOBAfterPost(); };
    m.TB_NAVRH.AfterPost = [&m](db::TDataSet&) { m.TB_NAVRHAfterPost(); };
    m.TB_ZAL.AfterPost = [&m](db::TDataSet&) { m.TB_ZALAfterPost(); };
    m.TB_ZAL.BeforePost = [&m](db::TDataSet&) { m.TB_ZALBeforePost(); };
    m.Tb_Poskoz.AfterInsert = [&m](db::TDataSet&) { m.Tb_PoskozAfterInsert(); };
    m.Tb_Poskoz.BeforePost = [&m](db::TDataSet&) { m.Tb_PoskozBeforePost(); };
    m.Tb_Poskoz.AfterPost = [&m](db::TDataSet&) { m.Tb_PoskozAfterPost(); };
}
