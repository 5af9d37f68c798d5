#pragma once
// TFDexaGlo: the report program's hidden global form. It is never shown: it holds the three
// database names of the program, the printer set-up dialog and a few switches that keep their
// design states for the whole run, and it sets up the shared report state (report_state.h) at
// start and cleans up at exit.
#include <string>

#include "platform/db/session.h"
#include "report/shell/report_state.h"

class TFDexaGlo {
public:
    // Becomes FDexaGlo; the database names enter the session.
    TFDexaGlo();
    ~TFDexaGlo();
    TFDexaGlo(const TFDexaGlo&) = delete;
    TFDexaGlo& operator=(const TFDexaGlo&) = delete;

    // The code tables, the working tables (every result table, side table and report query) and
    // the management-set data; Paradox directories whose PATH NastavProstredi sets.
    db::TDatabase DBCiselnik{"DexaCiselnik", "", "STANDARD"};
    db::TDatabase DBPracovni{"DexaPracovni", "", "STANDARD"};
    db::TDatabase DBPHS{"DexaPHS", "", "STANDARD"};

    struct TPrinterSetupDialog {
        // The printer set-up of the program's printer; false when the user cancels.
        bool Execute() const;
    };
    TPrinterSetupDialog PrinterSetupDialog1;

    // Panel "Pocitat z detailu".
    TVolba ProbDet{"Prob. intenz.", false};
    TVolba MytPorDet{"Mytni porosty", false};
    TVolba NormPasDet{"Normalni paseka", false};
    TVolba Meritko{"Meritko", false};
    // Panel "Zakmeneni pro TV".
    TVolba CBSumZakmEtV{"Scitat etaze v PSK", false};
    TVolba CBPalce{"rastr - palce", true};
    TVolba CBZnaky{"rastr - znaky", false};

    // NazvyKategorii and LesniCelek nil, LadiciSeznamOddeleni a new empty list.
    void FormCreate();
    // Sets the directories, the switches of phs.ini, the report language and three computation
    // options from Dexa.ini, and points the databases at their directories. False, with its
    // message, when no code-table directory is found ("Chybí adresář číselníků !  "), when the
    // data directory has no parent ("Chybně nastavený adresář s daty: <AdresarDat>"), or when
    // its Tabulky folder cannot be made ("Nelze vytvořit adresář <folder>"); the program then
    // ends. In the last two cases the Tabulky and PHS directories stay empty, so nothing is
    // read from or deleted in another folder.
    bool NastavProstredi();
    // The loaded unit's LHO from JeOsnova: "A" when set, "N" when not.
    void NastavOsnovu();
    // Closes the databases; with ZrusitPracovniSoubory deletes the working tables of the
    // Tabulky folder (a file that is missing or cannot be deleted is passed over); frees
    // LadiciSeznamOddeleni.
    void FormDestroy();
};

extern TFDexaGlo* FDexaGlo;

// The code-table folder of the current drive ("\JVQ\Ciselnik"), taken when it is a directory;
// a test points it elsewhere.
std::string& CiselnikDisku();

// The working tables FormDestroy deletes, in its order.
extern const char* const kPracovniSoubory[18];
