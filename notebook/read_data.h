#pragma once
// The field notebook's program-wide state and the work of its data-reading form TFRData: the
// loaded unit, the choice of the data, the path set-up and the build of the notebook table.
// The form (forms/) shows the progress; everything else is here, headless.
#include <memory>
#include <string>
#include <vector>

#include "data_sources/program_paths.h"
#include "notebook/notebook_table.h"
#include "platform/db/table.h"

class TLesniCelek;

namespace trisvan {

// One instance each for the program's run.
struct TStavProgramu {
    bool DataVybrana = false;
    bool FormularBSL = false;  // the variant of the printed form, copied from the check box by each print command
    TCestyProgramu Cesty;      // program, data and output directories; output "@#%" at start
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
    db::TTable THKVypis;
    // The progress of a build; the headless one until the form sets its own (not owned).
    TPrubehStavby* Prubeh = nullptr;

    // The choice of the data: volumes with bark, the source chooser; with nothing chosen
    // "Nebyla vybrána žádná databáze." and the program is asked to end (false); otherwise the
    // head is read and the data-chosen flag set.
    bool VyberData();
    // The path set-up into Stav().Cesty; false (after its message) when the output folder
    // cannot be made.
    bool NastavCesty();
    // The notebook table from the list's selected items; a missing output folder gives its
    // message and writes nothing. Compartments the source cannot give are skipped and listed
    // in one message: "Nepodařilo se načíst oddělení: " + the numbers joined by ", ".
    void ZpracujOddeleni(const std::vector<TPolozkaSeznamu>& seznam, int maxPoskozeni);
    // (Re)creates the empty table in the output folder.
    void VytvorTabulku();

private:
    TPrubehStavby& Prubehu();
    std::unique_ptr<TLesniCelek> celek_;
    TPrubehStavby bezOkna_;
};

}  // namespace trisvan
