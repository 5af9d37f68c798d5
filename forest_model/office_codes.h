#pragma once
// The codes that tie areal elements and stands to the state registers: the forest office or
// municipality with extended powers (ORP) in one stored number, the cadastral area, the site
// classification (forest type, site type, vegetation zone) with its fall-back to the prevailing
// value of the stand or compartment, the owner of a stand and a few codes of the unit
// (office_codes.cpp).
//
// The stored office number holds a forest-office number (below 200000) or an ORP code marked by
// adding 200000. How a smaller number is stored follows the run's cadastre-code mode
// (StavModelu().Katastr6mist9Mist): "KU6MIST" marks it as an ORP code, "KU9MIST" stores it as
// given, and any other mode, the empty one included, keeps the kind the stored number has.
#include <cstdint>
#include <string>

#include "framework/core/persistent.h"

class TOddeleni;
class TPorost;
class TLesniPlosnyPrvek;
class TLesniPlosnyNeporostniPrvek;
class TBezlesi;
class TJinyPozemek;
class TOstatni;

// The stored office number a written office number gives, by the cadastre-code mode (which is
// normalised in place: upper case, no blanks).
std::int32_t UlozeneCisloUradu(std::int32_t ulozene, std::int32_t hodnota);

// The site type covering the largest area of the stand groups (of the stand, or of every stand
// of the compartment), the first of equal sums; "" without stand groups.
std::string PrevazujiciSLT(TPorost& porost);
std::string PrevazujiciSLT(TOddeleni& oddeleni);
// The vegetation zone (the first character of the site type) covering the largest area of the
// groups with a site type and a zone, the first of equal sums; 0 when no group counts.
std::int32_t PrevazujiciLVS(TPorost& porost);
std::int32_t PrevazujiciLVS(TOddeleni& oddeleni);

// The codes of the class that its Publish does not list itself; each class's Publish calls its
// own, last.
void PublikujKody(TPublisher<TPorost>& p);
void PublikujKody(TPublisher<TLesniPlosnyPrvek>& p);
void PublikujKody(TPublisher<TLesniPlosnyNeporostniPrvek>& p);
void PublikujKody(TPublisher<TBezlesi>& p);
void PublikujKody(TPublisher<TJinyPozemek>& p);
void PublikujKody(TPublisher<TOstatni>& p);
