#pragma once
// Tables 1 and 7: TABULKA1.DB (the category records) and TABULKAE.DB (the felling indicators),
// both written by table 1's builder.
#include "report/shell/table_definition.h"

// The views of TABULKA1.DB: the grid's columns, the page's ten value columns, the "Cel" row
// of the preview.
enum : unsigned { t1Mrizka = 1, t1Stranka = 2, t1Celkem = 4 };

extern const dexa::TDefiniceTabulky kTabulka1;
extern const dexa::TDefiniceTabulky kTabulkaE;
