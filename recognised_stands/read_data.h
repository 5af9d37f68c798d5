#pragma once
// The recognised stands program's state and the work of its data-reading form TFRData: the
// loaded unit, the choice of the data, the path set-up and the build of the table. The form
// (forms/) shows the progress; everything else is here, headless.
#include <memory>
#include <string>

#include "data_sources/program_paths.h"
#include "platform/db/table.h"
#include "recognised_stands/stands_table.h"

class TLesniCelek;

namespace pelgon {

// One instance for the program's run.
struct TStavProgramu {
    TCestyProgramu Cesty;  // program, data and output directories; output "@#%" at start
};
TStavProgramu& Stav();
// Back to the start values (a test's fresh program).
void ObnovStav();

class TRData {
public:
    TRData();
    ~TRData();
    TRData(const TRData&) = delete;
    TRData& operator=(const TRData&) = delete;

    // The unit, nil until the first choice; kept for the run.
    TLesniCelek* LesniCelek() const { return celek_.get(); }
    db::TTable TGenkl;
    // The progress of a build; the headless one until the form sets its own (not owned).
    TPrubehStavby* Prubeh = nullptr;

    // The choice of the data: volumes without bark, the source chooser; with nothing chosen
    // "Nebyla vybrána žádná databáze." and the program is asked to end (false); otherwise the
    // head is read.
    bool VyberDataUznane();
    // The path set-up into Stav().Cesty; false (after its message) when the output folder
    // cannot be made.
    bool NastavCestyUznane();
    // TGENKL.DB of the output folder exists.
    bool JeTabulka() const;
    // The table from the whole unit; a missing output folder gives its message and writes
    // nothing (false).
    bool ZpracujUznane();
    // (Re)creates the empty table in the output folder.
    void VytvorTabulkuUznane();
    // Compartments handed over by the last build.
    int Zpracovano = 0;

private:
    TPrubehStavby& Prubehu();
    std::unique_ptr<TLesniCelek> celek_;
    TPrubehStavby bezOkna_;
};

}  // namespace pelgon
