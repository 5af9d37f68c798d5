#pragma once
// Volumes with and without bark, the conifer test and the relative site index by species.
#include <string_view>

bool JeJehlicnanRustTab(std::string_view kod);
int OdectiKuru(int objem, std::string_view kod);
double OdectiKuruF(std::string_view kod, double objem);
int PrictiKuru(int objem, std::string_view kod);
// The same for a species whose conifer test (JeJehlicnanRustTab) is known.
int OdectiKuruDruhu(int objem, bool jehlicnan);
int PrictiKuruDruhu(int objem, bool jehlicnan);
// Relative site index 0..9 from the built-in table by species, age and absolute site index.
int RelativniBonita(std::string_view kod, int vek, int bonitaAbsolutni);
