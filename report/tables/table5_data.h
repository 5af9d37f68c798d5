#pragma once
// Table 5: TABULKA5.DB, the areas and stocks by management method, forest category and forest
// form, added up compartment by compartment and written once at the end of the run.
#include <array>
#include <string>

#include "report/shell/table_definition.h"
#include "report/tables/table4_data.h"

// The views of TABULKA5.DB: the grid's columns (all but the actual area).
enum : unsigned { t5Mrizka = 1 };

extern const dexa::TDefiniceTabulky kTabulka5;

// One row of table 5: the same five values as a row of table 4.
using TZaznam5 = TZaznam4;

// The table-5 block. Categories 1 commercial, 2 protection, 3 special purpose, 4 their total;
// forms 1 high forest, 2 coppice, 3 middle forest, 4 their total; the selection rows by
// category alone. Indexes count from 1 as the table's rows do.
struct TTabulka5 {
    std::array<std::array<TZaznam5, 4>, 4> Tvary{};
    std::array<TZaznam5, 4> Vyberne{};

    TZaznam5& Tvar(int Kategorie, int Tvar) { return Tvary[Kategorie - 1][Tvar - 1]; }
    const TZaznam5& Tvar(int Kategorie, int Tvar) const { return Tvary[Kategorie - 1][Tvar - 1]; }
    TZaznam5& Vyb(int Kategorie) { return Vyberne[Kategorie - 1]; }
    const TZaznam5& Vyb(int Kategorie) const { return Vyberne[Kategorie - 1]; }
};

// The codes the table stores: "1", "2", "3", "C"; "Vys", "Niz", "Str", "Cel" and "Vyb".
inline constexpr const char* kKategorieTabulky5[4] = {"1", "2", "3", "C"};
inline constexpr const char* kTvaryTabulky5[4] = {"Vys", "Niz", "Str", "Cel"};
inline constexpr const char* kVyberneTabulky5 = "Vyb";
