#pragma once
// Table 2: TABULKA2.DB, per main category and for all of them the clearings, the age stages and
// their total.
#include "report/shell/table_definition.h"

extern const dexa::TDefiniceTabulky kTabulka2;
