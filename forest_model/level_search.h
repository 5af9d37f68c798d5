#pragma once
// Rows of the per-stand tables that apply to an element, found level by level. A row names the
// place it applies to by compartment (ODDELENI), sub-compartment (DILEC), stand (POROST) and, in
// the tables of areal elements, the element's designation (PSKBzlJp); a row of a wider unit
// applies to everything below it. The levels, from the narrowest:
//
//   1  the element itself        ODDELENI, DILEC, POROST, PSKBzlJp
//   2  its stand                 ODDELENI, DILEC, POROST, empty PSKBzlJp
//   3  its sub-compartment       ODDELENI, DILEC, empty POROST and PSKBzlJp
//   4  its compartment           ODDELENI, the rest empty
//   5  the management unit       ODDELENI 0, the rest empty
//
// Tables without a PSKBzlJp field (the per-stand tables of categories and statuses) have levels
// 2 to 5. A level is a key range over ODDELENI;DILEC;POROST[;PSKBzlJp];ID with ID from -1 to
// 99999 (30999 where the ID field cannot take 99999); the table is opened when closed and gets
// that index. A range the table cannot apply counts as a level without rows; at the first level
// of a search it also shows "Tabulka :<name> chyba při ApplyRange".
//
// The searches leave the table on the range of the level they stopped at; the element
// operations of this family (TLesniPlosnyPrvek::DoplnOchrPrir ..., level_search.cpp) cancel it
// before they return. A nil table has no rows.
#include <cstdint>
#include <string>

namespace db {
class TTable;
}
class TLesniPlosnyPrvek;
class TPorost;

// The key of an element's rows.
struct TKlicRadku {
    std::int32_t oddeleni = 0;
    std::string dilec, porost, pskBzlJp;
};
// The owning compartment's ODD, sub-compartment's DIL, stand's POR and the element's PSKBzlJp.
TKlicRadku KlicPrvku(TLesniPlosnyPrvek& prvek);
// The same for the stand itself, with an empty PSKBzlJp.
TKlicRadku KlicPorostu(TPorost& porost);

// Stops at the first level with rows, the table on its first row; false when no level has any.
// Uroven, when given, gets the level found (0 for none).
bool NajdiRadkyDleUrovni(const TKlicRadku& klic, db::TTable* tabulka, int* uroven = nullptr);
bool NajdiRadkyPrvku(TLesniPlosnyPrvek& prvek, db::TTable* tabulka, int* uroven = nullptr);
// The field's values in the rows of every level in level order, joined by "/".
std::string SpojHodnotyVsechUrovni(const TKlicRadku& klic, const std::string& pole, db::TTable* tabulka);
std::string SpojHodnotyPrvku(TLesniPlosnyPrvek& prvek, db::TTable* tabulka, const std::string& pole);
// The same over levels 2 to 5 only (the key's PSKBzlJp is not used).
bool NajdiRadkyPorostuDleUrovni(const TKlicRadku& klic, db::TTable* tabulka);
std::string SpojHodnotyPorostuVsechUrovni(const TKlicRadku& klic, const std::string& pole, db::TTable* tabulka);
// Appends a blank and the field's value of each row of level 1 (resp. of levels 2 to 5) to the
// text, unless the text holds the value already (both compared without blanks).
void PridejHodnotyPrvku(const TKlicRadku& klic, const std::string& pole, db::TTable* tabulka, std::string& text);
void PridejHodnotyPorostuVsechUrovni(const TKlicRadku& klic, const std::string& pole, db::TTable* tabulka,
                                     std::string& text);
// Cancels whatever range the table has.
void ZrusRozsah(db::TTable* tabulka);
