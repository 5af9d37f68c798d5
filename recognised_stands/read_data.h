#pragma once
// The recognised stands program's state and the work of its data-reading form TFRData: the
// choice of the data, the path set-up and the build of the table, on the shared unit and
// progress (data_sources/read_data.h). The form (forms/) shows the progress.
#include <string>

#include "data_sources/program_paths.h"
#include "data_sources/read_data.h"
#include "platform/db/table.h"
#include "recognised_stands/stands_table.h"

namespace pelgon {

// One instance for the program's run.
struct TStavProgramu {
    TCestyProgramu Cesty;  // program, data and output directories; output "@#%" at start
};
TStavProgramu& Stav();
// Back to the start values (a test's fresh program).
void ObnovStav();

class TRData : public TCteniDat {
public:
    TRData();
    ~TRData() override;

    db::TTable TGenkl;

    // The choice of the data: volumes without bark, the source chooser; with nothing chosen
    // "Nebyla vybrána žádná databáze." and the program is asked to end (false); otherwise the
    // head is read.
    bool VyberDataUznane();
    bool NastavCestyUznane() { return NastavCesty(); }
    // TGENKL.DB of the output folder exists.
    bool JeTabulka() const;
    // The table from the whole unit; a missing output folder gives its message and writes
    // nothing (false).
    bool ZpracujUznane();
    // (Re)creates the empty table in the output folder.
    void VytvorTabulkuUznane();
    // Compartments handed over by the last build.
    int Zpracovano = 0;
};

}  // namespace pelgon
