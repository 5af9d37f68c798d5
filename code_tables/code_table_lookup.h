#pragma once
// Look-ups of one field by a key in a code table, with the marks the forest model shows for a
// missing table ("*zz1*"), a code not found ("*zz2*") and a failed search ("*zz3*").
#include <string>

namespace db {
class TDataSet;
}

// The text of field Vysledne of the first record (scanning from the first) whose field Klic
// equals Kod, both upper-cased with the Czech rules unless RozlisovatVelikost. A nil table gives
// "*zz1*" + Kod; a missing key field or no match "*zz2*" + Kod; a failure during the search
// "i1*zz3*" + Kod, a missing or unreadable result field "i2*zz3*" + Kod. The table is opened when
// closed and left open, on the record found; an error while opening reaches the caller and
// leaves "**" + Kod in Vysledek.
void TextZCiselniku(db::TDataSet* tabulka, const std::string& klic, const std::string& kod, const std::string& vysledne,
                    bool rozlisovatVelikost, std::string& vysledek);
std::string TextZCiselniku(db::TDataSet* tabulka, const std::string& klic, const std::string& kod,
                           const std::string& vysledne, bool rozlisovatVelikost = false);

// True when a record whose field equals the code exists. An empty code answers ProPrazdny without
// opening anything; a nil table answers false. An error while opening reaches the caller.
bool KodJeVCiselniku(db::TDataSet* tabulka, const std::string& pole, const std::string& kod, bool rozlisovatVelikost,
                     bool proPrazdny);

// The same text as TextZCiselniku, from a map of the table made once for its content (while
// ContentStamp stays), so that a look-up on every element of a unit does not walk the table.
// The cursor does not move.
std::string TextZCiselnikuBezPohybu(db::TDataSet* tabulka, const std::string& klic, const std::string& kod,
                                    const std::string& vysledne, bool rozlisovatVelikost = false);
