#pragma once
// The report program's shared state: what every form of the program reads and writes directly
// (the directories, the loaded unit and its head as shown, the record of the computed unit, the
// option flags, the report language), the computation options, the data holders the
// computation fills for the writers, and the register of open windows.
//
// Directories keep the stored Windows spelling ("C:\LHP\DATA1\Tabulky\"); every access to the
// disk resolves them through os::ResolvePath / os::FindExisting.
#include <array>
#include <cstdint>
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

// ---- data holders of the computation -----------------------------------------------------------
// One species row of table 3; all zero when made. The age-stage arrays count from 1: [1..17]
// the stages, [18] their total ([0] is not used).
struct TDrevinaTab {
    std::string Nazev;  // at most 30 characters
    std::array<double, 19> VS{};
    std::array<double, 19> VSSkut{};
    double BonitaSuma = 0, BonitaSkutSuma = 0, BonitaVaha = 0, BonitaSkutVaha = 0;
    double BonitrSuma = 0, BonitrSkutSuma = 0, BonitrVaha = 0, BonitrSkutVaha = 0;
    double Zasoba = 0;
    double Plocha_vyb = 0, PlochaSkut_vyb = 0;
    double Bonita_vybSuma = 0, BonitaSkut_vybSuma = 0, Bonita_vybVaha = 0, BonitaSkut_vybVaha = 0;
    double Bonitr_vybSuma = 0, BonitrSkut_vybSuma = 0, Bonitr_vybVaha = 0, BonitrSkut_vybVaha = 0;
    double Zasoba_vyb = 0;
};

// The computation's record of table 3.
class TUdaje {
public:
    static constexpr int PocetSkupin = 27;   // 1..26 species groups, 27 their total
    static constexpr int PocetRadku = 127;   // 27 + n for species number n = 1..99, 127 their total

    // Row i (1..127), nil until the computation makes it; another index raises std::out_of_range.
    std::unique_ptr<TDrevinaTab>& Drevina(int i);
    // Frees every row, the species groups first.
    void Uvolni();

    // Normal area and normal actual area per age stage, counted from 1 as in TDrevinaTab.
    std::array<double, 19> NormPlocha{};
    std::array<double, 19> NormPlochaSkut{};
    double Holina = 0, Holina_vyb = 0, HolinaSkut = 0, HolinaSkut_vyb = 0;

private:
    std::array<std::unique_ptr<TDrevinaTab>, PocetRadku> drevina_;
};

// One row of table 4 (category by rotation); the computation keys its rows by the category
// character followed by the three-character rotation.
struct TZaznam4 {
    double Por_Plo = 0, Skut_Plo = 0, Zas_Jehl = 0, Zas_List = 0, Zas_Cel = 0;
};

// One cadastral territory of table 6: reduced areas, then measured ones.
struct TZazKat {
    std::string Nazev;  // at most 20 characters
    std::int32_t Kod = 0;
    double Porostni = 0, Bezlesi = 0, Jine_poz = 0;
    double Porostni_v = 0, Bezlesi_v = 0, Jine_poz_v = 0;
};

// ---- open windows -----------------------------------------------------------------------------
// The program's register of open windows (platform/ui/service/open_windows.h).
using ui::TOtevreneOkno;
using ui::ZapisOkno;
using ui::VymazOkno;
using ui::OtevrenaOkna;
