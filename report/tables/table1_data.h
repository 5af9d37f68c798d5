#pragma once
// Table 1: TABULKA1.DB, the category records the walk adds up and table 1's builder totals and
// writes (with TABULKAE.DB of the felling indicators, table7_data.h).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "report/shell/table_definition.h"

// The views of TABULKA1.DB: the grid's columns, the page's ten value columns, the "Cel" row
// of the preview.
enum : unsigned { t1Mrizka = 1, t1Stranka = 2, t1Celkem = 4 };

extern const dexa::TDefiniceTabulky kTabulka1;

// ---- category records ---------------------------------------------------------------------------
struct TZaznam {
    double Stat = 0, Obec = 0, Prav_os = 0, Fyz_os = 0, LesniP = 0, Plocha = 0, Zasoba = 0, EtatTO = 0;
    double Tez_Mytni = 0, TOzProc = 0, Tez_Predmyt = 0, TVzProcV = 0, TVzProcEt = 0, TVzProcVEt = 0;
    double TVzProcVEtSkut = 0, TVzProc = 0;
    double Plo_Prob = 0, Plo_Prob_Ma = 0, Plo_Prob_N = 0, Plo_Prob_NMa = 0;
    double Plo_Pro_40 = 0, Plo_Pro_40_Ma = 0, Plo_Pro_40_N = 0, Plo_Pro_40_NMa = 0;
    double Plo_Pror = 0, Plo_Pror_Ma = 0, Plo_Pror_N = 0, Plo_Pror_NMa = 0;
    double Plo_Sku_Pro_40N = 0, Plo_Sku_Pror_N = 0, Zal_hol = 0, Zal_tez = 0;
};

// The 17 category codes in their order, each with its record; entry 0 ("  ") takes the codes
// not listed, the last ("Cel") the non-stocked land and the totals.
struct TSeznamKategorii : std::vector<std::pair<std::string, std::unique_ptr<TZaznam>>> {};
std::unique_ptr<TSeznamKategorii> VytvorSeznamKategorii();
