#pragma once
// The field notebook's program-wide state and the work of its data-reading form TFRData: the
// choice of the data and the build of the notebook table, on the shared unit, path set-up and
// progress (data_sources/read_data.h). The form (forms/) shows the progress.
#include <string>
#include <vector>

#include "data_sources/program_paths.h"
#include "data_sources/read_data.h"
#include "notebook/notebook_table.h"
#include "platform/db/table.h"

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

class TRData : public TCteniDat {
public:
    TRData();
    ~TRData() override;

    db::TTable THKVypis;

    // The choice of the data: volumes with bark, the source chooser; with nothing chosen
    // "Nebyla vybrána žádná databáze." and the program is asked to end (false); otherwise the
    // head is read and the data-chosen flag set.
    bool VyberData();
    // The notebook table from the list's selected items; a missing output folder gives its
    // message and writes nothing. Compartments the source cannot give are skipped and listed
    // in one message: "Nepodařilo se načíst oddělení: " + the numbers joined by ", ".
    void ZpracujOddeleni(const std::vector<TPolozkaSeznamu>& seznam, int maxPoskozeni);
    // (Re)creates the empty table in the output folder.
    void VytvorTabulku();
};

}  // namespace trisvan
