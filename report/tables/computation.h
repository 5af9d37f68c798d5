#pragma once
// TFVypoc: the computation of every output table of the loaded unit. The form is never shown:
// it holds the tables the run writes and the fields the run adds into, and VypoctiVse is the
// run. The run walks the unit twice, one compartment at a time, lets the table builders write
// their tables, records the computed unit in Dexa.ini and, however it ends, leaves nothing of
// itself behind: the next run starts from scratch.
//
// The visits of a stand in the two passes and the builders of the tables are members of the
// form, called at their places in the run's order; each is filled in by the code that builds
// that table (an empty one does nothing yet). A table's record and accumulators are declared in
// its own header (report/tables/tableN_data.h); the form holds them through owners declared
// here ahead.
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/table.h"
#include "report/shell/report_state.h"
#include "report/tables/accumulators.h"
#include "report/tables/classification.h"
#include "report/tables/species_tables.h"
#include "report/tables/table5_data.h"
#include "report/tables/table6_data.h"
#include "report/tables/table7_data.h"

// What one table family adds up, in the header beside its builder (tableN_data.h).
struct TSeznamKategorii;
class TTabulka2Data;
class TUdaje;
struct TSeznamObmytiKat;

class TDilec;
class TOddeleni;
class TPorost;
class TCiselnikDrevin;
struct TEtazFaze2;
struct TPlochovaData;
class TPTOddeleni;
class TPTSumar;
class TPTSoucty;

// A timer of the form: it ticks only while the run lets messages be processed.
struct TCasovac {
    bool Enabled = false;
    int Interval = 2000;  // ms
    std::chrono::steady_clock::time_point Posledni{};
};

class TFVypoc {
public:
    // Enters itself in the register of open windows as "TFVypoc".
    TFVypoc();
    virtual ~TFVypoc();
    TFVypoc(const TFVypoc&) = delete;
    TFVypoc& operator=(const TFVypoc&) = delete;

    // ---- tables --------------------------------------------------------------------------------
    db::TTable PracTab, TabCisDrev, TabPloch, TabSumLHC, TabVych, TabMelDr, TabDuvTO, TabDuvTO_N, TabZalDrev,
        TabHolina, TabGenKl, TabPHSMelDr, TabPrumZakm, TabPlocha, TabOblasti, TabOkresy;
    TCasovac Timer1;

    // ---- run fields ------------------------------------------------------------------------------
    int Postup = 0;             // compartments counted in the current pass
    int AktOdd = 0, AktOdd2 = 0;
    std::string AktDil, AktPor;  // at most 5 characters
    double T = 10;               // plan period in years

    // ---- accumulators (made at step 6, released at the end) ---------------------------------
    TSeznamyDrevin Dreviny;
    std::unique_ptr<TSeznPlo> SeznamUradu, SeznamOblasti;
    std::unique_ptr<TSeznamKategorii> SeznamKategorii;
    std::unique_ptr<THSDrevPrIntVek> HSDrevPrIntVek;
    std::unique_ptr<TSeznamObmytiKat> SeznamObmytiKat;
    std::unique_ptr<TTabulka2Data> Tabulka2Data;
    std::unique_ptr<TUdaje> Udaje;
    std::unique_ptr<TSkupinyObmyti> SkupinyObmyti;
    TUkazateleTezby UkazateleTezby{};  // lives with the form
    TTabulka5 Tabulka5Data{};          // lives with the form
    // The cadastral territories: made empty before pass 1, freed when TABULKA6.DB is written.
    std::unique_ptr<TSeznamKatastruTab6> SeznamKatastru;
    // The species code table as pass 2 reads it, with the codes it warned about this run.
    std::unique_ptr<TCiselnikDrevin> CiselnikDrevin;
    // The special statuses of this run (VerzeProBrodenvald as it stood at the start).
    TZvlastniStatusy ZvlastniStatusy = MnozinaZvlastnichStatusu(false);
    // The growth model of the last thinning percentage that found one; kept from species to
    // species.
    std::string ModelProbirky;
    // The area tables' state (area_table_data.h): made by ZalozPlochoveTabulky, its summary
    // freed by ZapisSumarPloch.
    std::unique_ptr<TPlochovaData> PlochovaData;

    // Adds the areas to element 0 of the rotation group of Obmyti x 100 + ObnDoba (made when
    // missing).
    void PridejSkupinuObmyti(int Obmyti, int ObnDoba, double Plocha, double PlochaSkut);

    // The run. A failure ends it with every step of its end done, and reaches the caller.
    void VypoctiVse();
    // Gauge := Postup, the window repainted.
    void Timer1Timer();
    // Closed forms are freed when the messages are next processed (SpustVypocet).
    void Close() { zavreno_ = true; }
    bool Zavreno() const { return zavreno_; }

    // Makes the run's accumulators (step 6); a visit needs them.
    void ZalozAkumulatory();

    // ---- visits of the walk (walk.cpp) -------------------------------------------------------------
    // Pass 1: one stand (its sub-compartment and stand index) of an admitted compartment: the
    // stocking averages and the recapitulation.
    virtual void NavstivPorostFaze1(TOddeleni& oddeleni, int iDilec, int iPorost, TPorost& porost);
    // Pass 2: one stand of an admitted compartment, AktDil and AktPor set: its groups, storeys,
    // species and non-stocked land into the accumulators.
    virtual void NavstivPorostFaze2(TOddeleni& oddeleni, int iDilec, int iPorost, TPorost& porost);

    // ---- builders, in the run's order --------------------------------------------------------------
    virtual void VytvorSeznamKatastru();
    // The side lists (tending_list.cpp, soil_species_list.cpp, felling_lists.cpp): each made
    // empty here, filled after every compartment of pass 2 and closed (the keyed ones keyed) at
    // the end.
    virtual void ZalozVychovu40();
    // TABPLOCHA.DB created empty, TABPLOCH.DB created and opened exclusively, the area tables'
    // state made (area_builders.cpp).
    virtual void ZalozPlochoveTabulky();
    virtual void ZalozMelioracniDreviny();
    virtual void ZalozMimoradneTezby();
    // The afforestation lists (afforestation_lists.cpp) and the phenotype class list
    // (phenotype_list.cpp): made empty here, filled after every compartment of pass 2, finished
    // at the end (the percentages of TBZalDre.DB set, the species abbreviations released).
    virtual void ZalozTabulkyZalesneni();
    virtual void ZalozTabulkuGenKlas();
    // The recapitulation (FTRekap, recapitulation.h; none is written without it): its tables
    // opened, its stand list and tending record made, and the unit's code and name handed over;
    // after pass 1 its workbook saved, its list and record freed.
    virtual void ZalozTabulkyRekapitulace();
    virtual void PredejLHCRekapitulaci(std::int32_t LHC_KOD, const std::string& LHC_NAZ);
    // Pass 1 hands the recapitulation every visited stand, and of it every group that is not
    // "Neu", every storey, species and afforestation row, by their indexes.
    virtual void VyberPorost(int iDilec, int iPorost);
    virtual void SectiPlochuSkupiny(int iDilec, int iPorost, int iSkupina);
    virtual void SectiEtaz(int iDilec, int iPorost, int iSkupina, int iEtaz);
    virtual void SectiDrevinu(int iDilec, int iPorost, int iSkupina, int iEtaz, int iDrevina);
    virtual void SectiZalesneni(int iDilec, int iPorost, int iSkupina, int iEtaz, int iZalesneni);
    virtual void ZapisPorostyOddeleni();
    virtual void UkonciRekapitulaci();
    virtual void UlozSesit();
    virtual void UvolniRekapitulaci();
    // PROBPROC.DB in the prumzakm folder: made anew and opened before pass 2, closed after it
    // (species_level.cpp); pass 2 appends a row per species while it is open.
    virtual void ZalozProbProc();
    virtual void ZavriProbProc();
    // Pass 2, after every compartment.
    // The current compartment of the loaded unit walked into its stands and sums, then its rows
    // and total row appended to TABPLOCH.DB.
    virtual void ZapisPlochyOddeleni();
    // The current compartment of the loaded unit into Tabulka5Data and SeznamKatastru, its
    // stands from the one where the run is cancelled left out.
    virtual void SectiTabulku5();
    virtual void SectiTabulku6();
    virtual void ZapisVychovu40();
    virtual void ZapisMelioracniDreviny();
    virtual void ZapisMimoradneTezby();
    virtual void ZapisZalesneni();
    virtual void ZapisFenotypoveTridy();
    // The closing builders.
    // TABULKA2.DB from Tabulka2Data, its stage and category totals formed first.
    virtual void UlozTabulku2();
    // The rotation groups' normal areas (the groups consumed), the species totals, then
    // TABULKA3.DB and TABDETA3.DB from Udaje.
    virtual void UlozTabulku3();
    // TABULKA4.DB from SeznamObmytiKat: each entry's total stock completed, a row for each entry
    // with a stand area, the total row over all of them; the list emptied.
    virtual void UlozTabulku4();
    // TABULKA5.DB from Tabulka5Data, its totals formed first.
    virtual void UlozTabulku5();
    // TABULKA6.DB from SeznamKatastru in code order; the list freed.
    virtual void UlozTabulku6();
    // TABPLOCH.DB closed, TABPLOSU.DB written from the unit-wide summary (then freed), and
    // TABPLOCHA.DB filled from TABPLOCH.DB; all three end closed and shared.
    virtual void ZapisSumarPloch();
    // One row of TABPLOSU.DB for category row k of the entry (k = 0: "Celkem"), or none for a
    // subtotal that the counters say is not needed.
    void ZapisRadekSumaruPloch(const TPTSoucty& Soucty, db::TTable& Tabulka, int k);
    virtual void DokonciVychovu40();
    virtual void DokonciMelioracniDreviny();
    virtual void DokonciMimoradneTezby();
    virtual void DokonciZalesneni();
    virtual void UzavriTabulkuGenKlas();
    // TABULKA1.DB and TABULKAE.DB from SeznamKategorii and UkazateleTezby, their totals formed
    // first; the unit head's indicators set and saved (only after a complete, unfiltered run);
    // SeznamKategorii freed.
    virtual void UlozTabulku1();
    // The spreadsheet sheets of tables 1, 7, 2, 5, 6, 3 and 4, asked for when CBDoExceku is
    // checked, written into both workbooks of dexa::FTabExc (report/shell/files/run_output.cpp).
    virtual void XlsTabulka1(const TSeznamKategorii& Kategorie);
    virtual void XlsTezebniUkazatele(const TUkazateleTezby& Ukazatele);
    virtual void XlsTabulka2(TTabulka2Data& Data);
    virtual void XlsTabulka5(const TTabulka5& Data);
    virtual void XlsTabulka6(const TSeznamKatastruTab6& Katastry);
    virtual void XlsTabulka3(const TUdaje& Data);
    virtual void XlsTabulka4(const TSeznamObmytiKat& Seznam);
    // The spreadsheet form hidden; its workbooks, saved by tables 1 and 7, stay for the run.
    virtual void UvolniXls();
    // The RTF lists of dexa::FSestRTF (none without it), each saved into the Tabulky folder by
    // UlozRtf.
    virtual void RtfMelioracniDreviny();
    virtual void RtfOdchylkyTezby(bool VcetneNeumistene);
    virtual void RtfZalesneni(int Druh);
    virtual void RtfZalesneniPoDrevinach();
    virtual void RtfFenotypoveTridy();
    virtual void RtfVychova40(const std::string& NazevLHC, const std::string& Platnost);
    virtual void UlozRtf(const std::string& Adresar);

protected:
    // The application processes pending messages; the timer ticks then.
    void ZpracujZpravy();
    // One stand of the current compartment into its area entries and both summaries, unless the
    // run is cancelled (ZapisPlochyOddeleni).
    virtual void SectiPlochyPorostu(TPorost& porost, TPTOddeleni& Porosty, TPTSumar& Sumar);

private:
    void Priprava();
    void NavstivEtazFaze2(TEtazFaze2& e, double& A2);
    void Faze1(int N);
    void Faze2(int N);
    void NavstivOddeleni(TOddeleni& oddeleni, bool faze2);
    void UlozUradyAOblasti();
    void PrazdnyZaznam();
    void ZapisZaznam();
    void ZapisCas(const std::string& popis);
    void Konec();

    std::ofstream casVyp_;
    bool zavreno_ = false;
};

// The computation form of the run; made by SpustVypocet when no TFVypoc is open.
extern std::unique_ptr<TFVypoc> FVypoc;

// The command "Výpočet pro všechny sestavy": the report language from qdl.ini, the run, then
// the messages processed (which frees the closed form). A failure of the run is shown.
void SpustVypocet();

// The compartment passes the filter list (an empty list passes every one).
bool JeOddeleniVybrano(std::int32_t ODD);

// The plan period in years from the validity years (a text that is not a number counts as 0);
// a period below 1 is taken as 10.
int ObdobiPlatnosti(const std::string& Od, const std::string& Do);
