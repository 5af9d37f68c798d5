#pragma once
// The result-table steps live in the common library; kept so that existing includes still build.
#include "shared_routines/result_table.h"
