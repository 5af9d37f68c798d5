#pragma once
// The printing notice as a window, shared by the programs' previews.
#include "report/shell/print_job.h"
#include "shared_routines/canvas_report/forms/print_notice.h"

namespace dexa {

using sestavy::THlaseniTiskuOkno;

}  // namespace dexa
