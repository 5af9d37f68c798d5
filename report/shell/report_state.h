#pragma once
// The report program's shared state: what every form of the program reads and writes directly
// (the directories, the loaded unit and its head as shown, the record of the computed unit, the
// option flags, the report language), the computation options and the register of open
// windows. What the computation fills for one table lives beside that table's builder
// (report/tables/tableN_data.h).
//
// Directories keep the stored Windows spelling ("C:\LHP\DATA1\Tabulky\"); every access to the
// disk resolves them through os::ResolvePath / os::FindExisting.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/service/open_windows.h"

class TLesniCelek;

// ---- program-wide report state ----------------------------------------------------------------
// The loaded forest unit; nil until the first load. Kept for the whole run.
extern TLesniCelek* LesniCelek;
extern std::string AdresarProgramu;   // the program's directory, with a closing separator
extern std::string AdresarDat;        // qdl.ini's data directory, upper case, "PATH=" removed
extern std::string AdresarTabulek;    // AdresarDat + "\Tabulky\": working tables, Dexa.ini, output files
extern std::string AdresarCiselniku;  // the code-table directory
extern std::string AdresarPHS;        // the data directory's parent + "PHS", no closing "\"
extern std::string SouborNapovedy;    // the program's help file
extern std::string KodLHC, NazevLHC, PlatnostOd, PlatnostDo;  // the loaded unit as shown
extern bool JeOsnova;                 // the loaded unit is an outline (LHO), not a plan
extern std::string TextVerze;         // the program's file version
extern bool Nemecky;                  // report texts in German
extern bool VerzeProBrodenvald;       // edition switch of phs.ini
extern bool OdvozTezbyZHS;            // switch of phs.ini
extern bool ZrusitPracovniSoubory;    // delete the working tables at exit
extern bool PlochovaTabulkaVymery;    // area tables with measured areas (true at start)
extern bool DoExcelu, DoRTF, VyclenitSouse;  // copies of the computation options
extern bool PocitatSKurou;            // volumes with bark
extern bool HromadnyTiskOK;           // the batch print may go on
extern double ZakladniTloustkaCary;   // basic line width in device pixels
// The 17 forest-category captions (NaplnNazvyKategorii); nil until first filled.
extern std::unique_ptr<std::vector<std::string>> NazvyKategorii;
// Compartments the computation is limited to; made empty by TFDexaGlo::FormCreate.
extern std::unique_ptr<std::vector<std::string>> LadiciSeznamOddeleni;
// The unit the result tables were computed for, as Dexa.ini records it (the validity checks).
extern std::string SpoctenyKodLHC, SpoctenyNazevLHC, SpoctenaPlatnostOd, SpoctenaPlatnostDo;
extern std::string SpoctenyTypDat, SpoctenyLesniUrad, SpoctenyLesniUrad1, SpoctenyLesniUrad2;
extern std::string SpoctenaLesniOblast, SpoctenaLesniOblast1;
extern bool JeVybernyLes;             // the computed unit has selection forest

// ---- the computation's own state -----------------------------------------------------------------
extern bool VypocetBezi;              // a computation is running (its re-entry guard)
extern bool Zrusit;                   // the computation is asked to stop
extern std::string DatetimeName;      // the time stamp of the last computation
// Left and top margins of the table drawings in inches.
inline constexpr double OkrajLevy = 0.75;
inline constexpr double OkrajHorni = 0.75;
// Rows per printed page of table 3.
extern int RadkuNaStranceA3;

// Puts every value above back to its start value (a test's fresh program); LesniCelek is not
// freed, only forgotten.
void ObnovStavSestav();

// ---- computation options -------------------------------------------------------------------------
// One check box: its caption and state.
struct TVolba {
    std::string Caption;
    bool Checked = false;
};

// The options of the computation ("Volitelná nastavení výpočtu") in their design states; the
// options window shows and edits this record, the computation reads it.
struct TNastaveniVypoctu {
    std::string Caption = "Volitelná nastavení výpočtu";
    TVolba CBDoExceku{"Výsledné tabulky ukládat do excelovského souboru XLS", true};
    TVolba CBDoRTF{" Výsledné sestavy ukládat do dokumentů RTF", true};
    TVolba CBOdkor{"Počítat s odkorněnými zásobami a těžbami", true};
    TVolba CB32eInd{"V subkategorii 32e počítat induktivní etát", false};
    TVolba CBSouse{"Vyčlenit souše", true};
    TVolba CB32gInd{"Při výskytu subkategorie 32g (i v překryvu) počítat induktivní etát", false};
    TVolba CBPtOInd{"Při výskytu ptačí oblasti počítat induktivní etát", false};
};
extern TNastaveniVypoctu FNastVyp;

// ---- open windows -----------------------------------------------------------------------------
// The program's register of open windows (platform/ui/service/open_windows.h).
using ui::TOtevreneOkno;
using ui::ZapisOkno;
using ui::VymazOkno;
using ui::OtevrenaOkna;
using ui::ZavriOkna;
// A viewer of the result tables (a window with a close): what a computation closes first.
bool JeProhlizecVysledku(const TOtevreneOkno& okno);
