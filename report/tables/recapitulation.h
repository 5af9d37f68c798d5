#pragma once
// TFTRekap: the recapitulation of the management book and of tending. Pass 1 of the run hands it
// every stand it visits and, of each, every group that is not "Neu", every storey, species and
// afforestation row; it sums them stand by stand into TREKAP.DB (one row per stand, written
// after each compartment) and by main category into TREKVYCH.DB (16 rows, written after the
// pass), and UlozSesit then writes both as the workbook TRekap.xlsx.
//
// The report program makes the one FTRekap at start-up and keeps it to the end; the run's hooks
// of the same names (TFVypoc) call it. The indexes name elements of the loaded unit's current
// compartment, 0-based: sub-compartment, stand, group, storey, species or afforestation row.
// Errors of the database layer and of the workbook's saving are not caught: they reach the run.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/sheet/workbook.h"
#include "report/shell/table_definition.h"

class TOddeleni;

extern const dexa::TDefiniceTabulky kTabulkaRekapitulace;         // TREKAP.DB
extern const dexa::TDefiniceTabulky kTabulkaRekapitulaceVychovy;  // TREKVYCH.DB

// The sums of one stand.
struct TZaznPorost {
    std::string Dil, Por;
    double Plocha = 0;  // the groups' areas, ha
    double Zasoba = 0;  // the species' total stock DR_ZAS_CEL, m3
    double ObjTV = 0, PloTV = 0, ObjTO = 0, PloTO = 0, ProRez = 0;
    std::array<double, 6> Zal{};  // afforestation of kind "1" .. "6", ha
};

// The stands of one compartment in the order of their first visit, keyed by DIL + POR joined.
class TSeznamPorostuRekap {
public:
    // The record of the key, appended with zero sums when it is new.
    TZaznPorost& Vyber(const std::string& Dil, const std::string& Por);
    const std::vector<std::pair<std::string, std::unique_ptr<TZaznPorost>>>& Zaznamy() const { return zaznamy_; }
    void Clear() { zaznamy_.clear(); }

private:
    std::vector<std::pair<std::string, std::unique_ptr<TZaznPorost>>> zaznamy_;
};

// The tending sums of the unit by main category 0 .. 3 (1 commercial, 2 protection, 3 special
// purpose forest; 0 the sum of all once ZapisVychovu has run) and by value number 0 .. 15:
// cleaning 0-3, cleaning up to 40 years 4-7, thinning 8-11, thinning up to 40 years 12-15; within
// each four the area, area x repeat count, urgent area, area x urgency weight.
struct TRekapVychova {
    std::int32_t LHC = 0;
    std::string LHCNaz;
    std::array<std::array<double, 16>, 4> Hodnota{};
    // The main categories outside 0 .. 3 already told in the warning log this run.
    std::set<int> HlaseneKategorie;
};

class TFTRekap {
public:
    TFTRekap();
    TFTRekap(const TFTRekap&) = delete;
    TFTRekap& operator=(const TFTRekap&) = delete;

    db::TTable TRekap, TRekVych;
    db::TQuery SumRekapOdd, SumRekapCel, RekapOdd;
    sheet::TWorkbook F1Book1;
    std::string Caption;

    // Made by the run before pass 1 (ZalozRekapitulaci), freed after the workbook
    // (UvolniRekapitulaci).
    std::unique_ptr<TSeznamPorostuRekap> SeznamPorostuRekap;
    std::unique_ptr<TRekapVychova> RekapitulaceVychovy;

    // Both tables made anew and empty; TREKAP.DB stays open exclusively for pass 1.
    void ZalozTabulkyRekapitulace();
    // The stand list and the tending sums made empty, with the unit's code and name.
    void ZalozRekapitulaci(std::int32_t LHC_KOD, const std::string& LHC_NAZ);
    void UvolniRekapitulaci();

    void VyberPorost(int iDilec, int iPorost);
    void SectiPlochuSkupiny(int iDilec, int iPorost, int iSkupina);
    void SectiEtaz(int iDilec, int iPorost, int iSkupina, int iEtaz);
    void SectiDrevinu(int iDilec, int iPorost, int iSkupina, int iEtaz, int iDrevina);
    void SectiZalesneni(int iDilec, int iPorost, int iSkupina, int iEtaz, int iZalesneni);
    // A row of TREKAP.DB for every stand of the list, in list order; the list emptied.
    void ZapisPorostyOddeleni();
    // The tending sums written, TREKAP.DB closed.
    void UkonciRekapitulaci();
    // Category 0 := 0 + 1 + 2 + 3 for every value, then the 16 rows of TREKVYCH.DB.
    void ZapisVychovu();

    // The workbook of both sheets from TREKAP.DB (closed) and the tending sums, saved as
    // TRekap.xlsx in AdresarTabulek over any old one; Caption := its path.
    void UlozSesit();
    void VyplnListRekapitulace();
    void VyplnListVychova();
    // Arial CE 10 on the used range of the current sheet.
    void NastavPismoListu();
    // The value into the cell; above 0 it gets the format "#0", or "#0" + the user's decimal
    // separator + that many zeros (decimals held within 0 .. 10).
    void ZapisCislo(int Radek, int Sloupec, int Desetin, double Hodnota);
    void ZapisCeleCislo(int Radek, int Sloupec, double Hodnota) { ZapisCislo(Radek, Sloupec, 0, Hodnota); }
    void ZapisCisloNaSetiny(int Radek, int Sloupec, double Hodnota) { ZapisCislo(Radek, Sloupec, 2, Hodnota); }

    // The current sheet of the workbook (from 1).
    int List = 1;

private:
    TZaznPorost& Aktualni();
    TZaznPorost* aktualni_ = nullptr;
};

// The report program's one recapitulation; nil where no program made it (the run then writes
// no recapitulation).
extern std::unique_ptr<TFTRekap> FTRekap;
