#pragma once
// The growth-table species (13 species the yield formulas know, 13 KR, 14 none), the
// growth-model groups, the absolute site index from age and height, and the conversions
// between absolute and relative site index.
#include <cstdint>
#include <string>
#include <string_view>

// Normal form of an accepted species code ('' for any other text).
void NormalizovanaZkratkaDreviny(std::string_view text, std::string& vysledek);
char NaVelkePismeno(char c);

std::uint8_t IndexDrevinyRustTab(std::string_view kod);
std::uint8_t SkupinaDrevinyRM(std::string_view kod);
std::uint8_t IndexRustTabZeSkupinyRM(std::uint8_t skupina);
// Three-character code of an index 0..14; other indexes leave kod unchanged.
void ZkratkaDrevinyRustTab(int index, std::string& kod);

// Even site index whose height curve passes nearest to the height at the age; 0 (with the
// deviation untouched) for KR, unknown codes and ages up to 7.
int BonitaAbsolutniZVysky(std::string_view kod, int vek, int vyska, double& odchylka);
double BonitaRelZAbs(int index, double bonitaAbsolutni);
double BonitaAbsZRel(int index, double bonitaRelativni);
int CilovyHSzHS(int hs);

// Number of accepted codes, for checks of the built-in list.
int PocetPrijimanychZkratek();
