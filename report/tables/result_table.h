#pragma once
// A result table of the computation in the working folder (DexaPracovni), made anew by each run:
// the steps of the common library (shared_routines/result_table.h), and a table made from its
// definition. A table's columns are data (report/shell/table_definition.h): one constant
// definition per table in the header beside its builder, read by the builder, its page and its
// grid.
#include "report/shell/table_definition.h"
#include "shared_routines/result_table.h"

// ZalozVysledkovouTabulku for the definition's file and columns.
void ZalozVysledkovouTabulku(db::TTable& Tabulka, const dexa::TDefiniceTabulky& Definice);
