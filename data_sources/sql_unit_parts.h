#pragma once
// The data part of the window "Výběry" (TFDtbVyb) of the SQL forest database: selections of the
// compartments, stands, stand groups, unstocked land and other land of one unit, their copy or
// move into another unit of the same database, and their deletion.
//
// Everything the window changes stays in one transaction of its own connection ("ORAC<kod>I<id>")
// until UkonciTransakci commits or rolls it back. A check window shows the target unit through
// the same connection, so the uncommitted result can be looked at first. The copy of one
// selection is all or nothing: when the target refuses any of its rows, it is undone to a
// savepoint taken before it. Values reach the statements as bound parameters only.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data_sources/sql_copy.h"
#include "framework/core/persistent.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

// A component of the window that has a database name, reached by property name as the window
// sets it on every such component.
class TDtbKomponenta : public Derive<TDtbKomponenta, TPersistent> {
public:
    TDtbKomponenta(std::string name, db::TDatabase* database, db::TQuery* query)
        : name_(std::move(name)), database_(database), query_(query) {}
    std::string GetName() const { return name_; }
    std::string GetDatabaseName() const;
    void SetDatabaseName(const std::string& name);
    static void Publish(TPublisher<TDtbKomponenta>& p) {
        p.Prop("Name", &TDtbKomponenta::GetName);
        p.Prop("DatabaseName", &TDtbKomponenta::GetDatabaseName, &TDtbKomponenta::SetDatabaseName);
    }

private:
    std::string name_;
    db::TDatabase* database_;
    db::TQuery* query_;
};

// A condition text with ":name" parameters and the values they take.
struct TPodminka {
    std::string Text;
    std::vector<std::pair<std::string, db::Value>> Hodnoty;
    void Nastav(db::TQuery& q) const;  // binds the values
};

// What the window shows of its buttons (the window applies it).
struct TTlacitkaVyberu {
    bool ButCopy = true, ButMove = true, ButDelete = true, ButDeleteBezBZL = true, ButTrans = true, ButDestinLHC = true;
};

class TFDtbVyb_Data {
public:
    TFDtbVyb_Data();
    virtual ~TFDtbVyb_Data();
    TFDtbVyb_Data(const TFDtbVyb_Data&) = delete;
    TFDtbVyb_Data& operator=(const TFDtbVyb_Data&) = delete;

    db::TDatabase LHP_DATABASE;
    db::TQuery QuVyber, QueryV1, QueryV2, QueryV3, QueryV4;
    // The components with a database name, in the window's order.
    std::vector<std::unique_ptr<TDtbKomponenta>> Komponenty;

    std::string Caption;
    std::string LLHC_KOD, LLHC_KOD_ID, LLHC_NAZ;                 // the window's own unit
    std::string LLHC_KODcopy, LLHC_KOD_IDCopy, LLHC_NAZcopy;     // the target unit, empty when none
    std::string LOdd, LODD_ID;                                   // the target ODD_ID of a compartment number
    bool LMazano = false;                                        // something was deleted in this transaction
    bool ShowHandler = true;                                     // a check window has none
    TTlacitkaVyberu Tlacitka;
    TLogKopirovani RichEdit1;
    TPrubehEdit* InfoEdit = nullptr;

    TFDtbVyb_Data* Kontrola() const { return kontrola_.get(); }
    TFDtbVyb_Data* Otvirajici() const { return otvirajici_; }
    // "ORAC" + LHC_KOD + "I" + LHC_KOD_ID.
    std::string JmenoDatabaze() const { return "ORAC" + LLHC_KOD + "I" + LLHC_KOD_ID; }

    // Shows the window (headless: FormShow).
    virtual void Zobraz() { FormShow(); }

    // Handlers.
    void FormShow();
    void FormActivate() { ObnovVyber(); }
    void FormClose();
    void ButODDClick();
    void ButPORClick();
    void ButPSKClick();
    void Button1Click();  // "Výběr BZL"
    void Button2Click();  // "Výběr JP"
    void ButCopyClick() { Kopiruj(); }
    void ButMoveClick();
    void ButDeleteClick() { SmazVyber(true); }
    void ButDeleteBezBZLClick() { SmazVyber(false); }
    void ButTransClick() { UkonciTransakci(); }
    void ButDestinLHCClick();

    // Operations.
    bool ZkusPripojit();
    bool VyberCilovyLHC();
    void VyberCiloveODD_ID();
    std::string VybraneODD_ID() const;
    int DruhVyberu() const;
    TPodminka PodminkaVyberu(int druh) const;
    // Kind 0 gives the text "Nic není vybráno." and no values; no statement is built from it.
    TPodminka PodminkaProLHC(const std::string& kod, const std::string& id, int druh, const std::string& oddId) const;
    bool PocetZaznamu(const std::string& kod, const std::string& id, int druh, const std::string& oddId);
    bool PorostMaObsah(const std::string& kod, const std::string& id, const std::string& odd, const std::string& oddId,
                       const std::string& dil, const std::string& por);
    // True when the selection was copied; false when nothing was (it exists, or was refused).
    bool Kopiruj();
    void KopirujTabulkyPorostu(int& odmitnuto);
    void KopirujTabulkyPodPorostem(int& odmitnuto);
    void SmazVyber(bool vse);
    void SmazTabulkyPorostu(bool vse);
    void SmazTabulkyPodPorostem();
    void UkonciTransakci();
    void ObnovVyber();
    void ZapamatujKlicPorostu(const db::TDataSet& ds);
    void SmazPrazdnyPorost();
    void SmazPrazdnePorostyOddeleni();

    // The remembered stand (ZapamatujKlicPorostu).
    std::string ZapODD, ZapODD_ID, ZapDIL, ZapPOR;

protected:
    // A new window of this kind for the check window; the window library makes a visible one.
    virtual std::unique_ptr<TFDtbVyb_Data> NoveOkno() { return std::make_unique<TFDtbVyb_Data>(); }
    // The window shows what its data part holds now (headless: nothing).
    virtual void Ukaz() {}

private:
    void Progress(const std::string& text) { ZobrazPrubeh(text, InfoEdit); }
    void Vyber(const std::string& prvni, const std::string& posledni);
    void Nastav(db::TQuery& q, const std::string& prvni, const TPodminka& podminka, const std::string& posledni = "");
    int KopirujZVyberu(const std::string& tabulka, int druh);
    bool KopirujVcelku(const std::function<void(int&)>& kopie);
    void ZrusCil();
    std::string HodnotaVyberu(const std::string& pole) const;

    std::unique_ptr<TFDtbVyb_Data> kontrola_;
    TFDtbVyb_Data* otvirajici_ = nullptr;
};
