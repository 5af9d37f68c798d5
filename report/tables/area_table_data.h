#pragma once
// The area tables as data: TABPLOCH.DB (a row group per stand, cadastral area and owner with
// seven category columns, and a compartment's total row), TABPLOCHA.DB (the same with one
// category per row) and the summary TABPLOSU.DB.
//
// What the area-table builders keep on the computation form for one run: the compartment mark
// of TABPLOCH.DB, the unit-wide summary that TABPLOSU.DB is written from, the names of the
// cadastral areas met, the designation of the stand being walked and the counters of the
// summary's rows.
#include <memory>
#include <vector>

#include "report/shell/table_definition.h"
#include "report/tables/area_model.h"

// The columns of TABPLOCH.DB and TABPLOCHA.DB with these category columns in their place.
std::vector<dexa::TSloupecTabulky> SloupcePlochoveTabulky(std::vector<dexa::TSloupecTabulky> Kategorie);
extern const dexa::TDefiniceTabulky kTabulkaPloch;   // TABPLOCH.DB (area_builders.cpp)
extern const dexa::TDefiniceTabulky kTabulkaPlochA;  // TABPLOCHA.DB (area_category_rows.cpp)
extern const dexa::TDefiniceTabulky kTabulkaPlosu;   // TABPLOSU.DB (area_builders.cpp)

struct TPlochovaData {
    int Podtrz = 0;  // 0 for the first compartment written, then 1, 0, 1 ...
    std::unique_ptr<TPTSumar> SumarLHC = std::make_unique<TPTSumar>();
    TSeznamKatastru Katastry;
    TPTOznaceni Oznaceni;
    // Owners seen in the current cadastral area, and cadastral areas seen, while TABPLOSU.DB
    // is written.
    int PocetVlastniku = 0, PocetKatastru = 0;
};
