#pragma once
// Where the stored data of the areal elements, storeys and species look codes up: the code
// tables of the element (its tciselnik) and the sets of the unit's code-list container.
#include <string>

#include "forest_model/forest_classes.h"

namespace db {
class TTable;
}

// The cadastre name of a unit read from an SQL source comes from its SQL data form, a form of
// the programs; their form library installs the look-up.
struct TZdrojeCiselniku {
    // The cadastre name from the container's SQL data form; false when the container has none.
    bool (*KatastrZSql)(TOwnerEntity* kontejner, const std::string& kod, std::string& nazev) = nullptr;
};
TZdrojeCiselniku& ZdrojeCiselniku();

// The cadastre set of the unit's code-list container; of another container its child
// "katastryMN"; nil without either.
TLesniMnozina* MnozinaKatastru(TOwnerEntity* kontejner);

// The code table of the element's code tables; nil without code tables or without that table.
db::TTable* TabulkaCiselniku(TObecnyLesniPrvek& prvek, const std::string& tabulka);
// A field of the element's code table by key; "" without code tables.
std::string TextZCiselnikuPrvku(TObecnyLesniPrvek& prvek, const std::string& tabulka, const std::string& klic,
                                const std::string& kod, const std::string& vysledne);
