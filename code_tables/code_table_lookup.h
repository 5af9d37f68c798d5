#pragma once
// Look-ups of one field by a key in a code table, with the marks the forest model shows for a
// missing table ("*zz1*"), a code not found ("*zz2*") and a failed search ("*zz3*").
#include <string>

namespace db {
class TTable;
}

// The text of field Vysledne of the first record (scanning from the first) whose field Klic
// equals Kod, both upper-cased unless RozlisovatVelikost. A nil table gives "*zz1*" + Kod, no
// match "*zz2*" + Kod, an error inside the scan its step ("i1" .. "i5") + "*zz3*" + Kod. The
// table is opened when closed and left open; an error while opening reaches the caller.
void TextZCiselniku(db::TTable* tabulka, const std::string& klic, const std::string& kod, std::string& vysledek,
                    bool rozlisovatVelikost, const std::string& vysledne);
std::string TextZCiselniku(db::TTable* tabulka, const std::string& klic, const std::string& kod,
                           const std::string& vysledne, bool rozlisovatVelikost = false);

// True when a record whose field equals the code exists; an empty code answers ProPrazdny.
bool KodJeVCiselniku(db::TTable& tabulka, const std::string& pole, const std::string& kod, bool proPrazdny,
                     bool rozlisovatVelikost);
