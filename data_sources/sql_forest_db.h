#pragma once
// The data part of the list form "Seznam LHC" of the SQL forest database: its two database
// components, every query and table the loader and the maintenance use, the login, the list of
// units and the scans of the stand-group texts. The window (grids, buttons) shows this state;
// the data part runs headless.
//
// Every statement keeps ":name" parameters in place of values; the server kind of the dataset
// layer binds them (numbers typed by the user are read as whole numbers first).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data_sources/sql_unit_parts.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "shared_routines/shared_utils.h"

// The login dialog "Vyběr database LHP :" (TFVybBase): alias, user name and a masked password,
// edited in place; true after "OK", false after "Storno". The window library installs its own;
// without one the UI service's login question stands in for it.
struct TVybBaseUdaje {
    std::string Alias;
    std::string UserName;
    std::string Password;
};
class IVybBase {
public:
    virtual ~IVybBase() = default;
    virtual bool ShowModal(TVybBaseUdaje& udaje) = 0;
};
// Installs `dialog` (not owned; nullptr restores the stand-in) and returns the previous one.
IVybBase* SetVybBase(IVybBase* dialog);

class TFU_DTB_LES_Data;

// The modal list "Seznam LHC" in which the user picks the unit to load: shows `data`'s list and
// gives the keys (LHC_KOD, LHC_KOD_ID as texts) of the row of QuLHC the user closed it on,
// nothing when no unit was picked. Without an installed window the data part's list is opened
// (FormShow) and the unit it stands on is taken.
struct TVybranyLHC {
    std::string Kod;
    std::string Id;
};
class IVyberLHC {
public:
    virtual ~IVyberLHC() = default;
    virtual std::optional<TVybranyLHC> ShowModal(TFU_DTB_LES_Data& data) = 0;
};
// Installs `list` (not owned; nullptr restores the stand-in) and returns the previous one.
IVyberLHC* SetVyberLHC(IVyberLHC* list);
// Asks the installed list.
std::optional<TVybranyLHC> VyberLHC(TFU_DTB_LES_Data& data);

// What a grid of the window shows (the window applies it).
struct TGridStav {
    bool Visible = true;
    int Top = 41;
    int Width = 751;
    int Height = 399;
};

class TFU_DTB_LES_Data {
public:
    TFU_DTB_LES_Data();
    virtual ~TFU_DTB_LES_Data();  // FormDestroy: ZavriTabulky
    TFU_DTB_LES_Data(const TFU_DTB_LES_Data&) = delete;
    TFU_DTB_LES_Data& operator=(const TFU_DTB_LES_Data&) = delete;

    // Component names of the two databases: "LHP_ORAC" and "LHP_NOVA" (one component per name).
    db::TDatabase LHP_DATABASE;
    db::TDatabase NOVA_DATABASE;

    db::TQuery QuLHC, QuNact;
    db::TQuery QuPorost, QuPorost_Skup, QuEtaz, QuDrevina, QuSkody, QuDrev_Zales, QuPrekryv, QuBezlesi, QuJine_Poz;
    db::TQuery Query1, Query2;
    db::TTable TU_LHC, TU_POROST, TU_POROST_SKUP, TU_ETAZ, TU_DREVINA, TU_SKODY, TU_DREV_ZALES, TU_BEZLESI, TU_JINE_POZ,
        TU_PREKRYV, TU_PARC_PL_JP, TU_MAJETEK;
    db::TDataSource DataSource1;  // the scratch grid DBGrid1's source

    // The window's state as the operations leave it.
    bool Visible = false;
    int Width = 791;
    int Height = 520;
    TGridStav GU_LHC;
    TGridStav DBGrid1{false};
    std::vector<std::string> RichEdit1;  // log lines

    // The progress line of the window; the owner's progress edit until FormShow.
    TPrubehEdit* Edit1 = nullptr;
    TPrubehEdit* Prubeh = nullptr;

    // True when the database is connected on return; asks the login dialog until connecting
    // succeeds or the user presses "Storno".
    bool PripojSqlDatabazi(db::TDatabase& database, const std::string& userName, const std::string& alias);
    void OtevriSeznamLHC();
    void ZavriTabulky();
    void OtevriTabulky();
    void ZrusVazby();
    void NastavNaLHC(int kod, int id);

    void FormShow();
    void Button1Click() { ZrusVazby(); }
    void Button4Click();  // "VybČárka": stand groups whose text holds an apostrophe
    void Button6Click() { OtevriSeznamLHC(); }
    void Button7Click();  // "OprČarka"

    // Copying, renumbering and deleting the current unit (sql_unit_maintenance.cpp). Each runs
    // as one transaction on the connection it writes to, committed at its end; any error rolls
    // it back and is shown, so a unit is never left half done.
    void ButCopyLHCClick();
    void Button3Click();
    void PrecislujLHC(int novyKod, int novyId);
    void Button5Click();
    void SmazRadkyLHC();

    // "LHC výběry": a window of the current unit's parts (sql_unit_parts.cpp), kept while the
    // list lives; the window library makes visible ones.
    void ButLHCVyberyClick();
    // The list is open on a unit: the maintenance buttons act on nothing otherwise.
    bool StojiNaLHC() const { return QuLHC.Active() && !QuLHC.IsEmpty(); }
    std::function<std::unique_ptr<TFDtbVyb_Data>()> NoveOknoVyberu;
    std::vector<std::unique_ptr<TFDtbVyb_Data>> OknaVyberu;

private:
    void Progress(const std::string& text) { ZobrazPrubeh(text, Prubeh); }
    void SizeLikeTheList(TGridStav& grid) const;
    std::unique_ptr<TPrubehEdit> ownEdit_;
};
