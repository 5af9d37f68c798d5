#pragma once
// The report program's print job: the shared job (shared_routines/canvas_report/print_job.h)
// with the program's printer set-up, and the program's printer font.
//
// A page of the batch print (TiskniTabulkuN), drawn inside a job someone else opened, calls only
// PripravPlatnoTisku and its page's drawing.
#include <functional>
#include <string>

#include "platform/gfx/canvas.h"
#include "platform/gfx/printer.h"
#include "shared_routines/canvas_report/print_job.h"

namespace dexa {

using sestavy::THlaseniTisku;
using sestavy::TUlohaTisku;

// The program's printer font on the canvas: Courier New, 10 points, East European.
void PripravPlatnoTisku(gfx::TCanvas& Canvas);

// The program's printer set-up: the global settings form's dialog, the printer's own without
// the form; false when cancelled.
bool NastavTiskarnu();

// The shared job (shared_routines/canvas_report/print_job.h) with the program's printer set-up
// (the global settings form's dialog) first when SNastavenim.
bool TiskniUlohu(gfx::TPrinterOrientation Orientace, THlaseniTisku* Hlaseni,
                 const std::function<void(TUlohaTisku&)>& Kresli, bool SNastavenim = true,
                 const std::string& Titul = {});

}  // namespace dexa
