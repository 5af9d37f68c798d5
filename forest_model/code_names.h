#pragma once
// The family of code names: a coded value of a forest element named from a code table of the
// element's code tables. One row per name says where to look; NazevKodu looks it up.
//
//   const TRadekNazvu kPO{"tb_PO"};                      // key "Kod", name "POPIS"
//   std::string nazev = NazevKodu(prvek, kPO, prvek.PO_KOD);
#include <cstdint>
#include <string>

#include "framework/core/persistent.h"

class TObecnyLesniPrvek;
class TDrevina;
class TZalesneni;
class TPoskozeni;
class TEtaz;
class TPorost;
class TPorostniSkupina;
class TLesniPlosnyPrvek;
class TBezlesi;
class TJinyPozemek;
class TOstatni;

struct TRadekNazvu {
    const char* tabulka;
    const char* klic = "Kod";
    const char* pole = "POPIS";
    // An empty code has no name (the look-up is not made).
    bool prazdnyBezNazvu = false;
};

// The name field of the first record whose key equals the code, with TextZCiselniku's marks:
// "*zz1*" + code when the table is not there (nor any code tables), "*zz2*" + code when the
// code is not in it, a "*zz3*" mark when the search fails.
std::string NazevKodu(TObecnyLesniPrvek& prvek, const TRadekNazvu& radek, const std::string& kod);
// An integer code in decimal, 0 included.
std::string NazevKodu(TObecnyLesniPrvek& prvek, const TRadekNazvu& radek, std::int32_t kod);

// The storey's final-felling method and kind of afforestation named, after the name's first "-".
std::string ZpusobTezbyJenomNazev(TEtaz& etaz);
std::string DruhZalesneniJenomNazev(TEtaz& etaz);

// The code names of the class's own codes as read-only properties (code_names.cpp); each
// class's Publish calls its own.
void PublikujNazvyKodu(TPublisher<TDrevina>& p);
void PublikujNazvyKodu(TPublisher<TZalesneni>& p);
void PublikujNazvyKodu(TPublisher<TPoskozeni>& p);
void PublikujNazvyKodu(TPublisher<TEtaz>& p);
void PublikujNazvyKodu(TPublisher<TPorost>& p);
void PublikujNazvyKodu(TPublisher<TPorostniSkupina>& p);
void PublikujNazvyKodu(TPublisher<TLesniPlosnyPrvek>& p);
void PublikujNazvyKodu(TPublisher<TBezlesi>& p);
void PublikujNazvyKodu(TPublisher<TJinyPozemek>& p);
void PublikujNazvyKodu(TPublisher<TOstatni>& p);
