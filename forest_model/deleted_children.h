#pragma once
// Children deleted in editing. An element that came from the data keeps them in a second set of
// the same set class beside its live children, so that its data writer can remove their records
// later; an element the program made frees them at once, since no record stands behind them.
// MaSmazany of each class tells whether one of its deleted sets holds an element.
class TElement;
class TLesniMnozina;
class TObecnyLesniPrvek;
class TLesniPrvek;
class TKategorie1;
class TZvlSt;
class TEtaz;
class TZalesneni;

// Freed when the owner is newly created; otherwise taken out of the live set and added to the
// deleted one. The child is one of the live set's.
void SmazDite(TObecnyLesniPrvek& vlastnik, TLesniMnozina& zive, TLesniMnozina& smazane, TElement* dite);
void SmazKategorii(TLesniPrvek& vlastnik, TKategorie1* kategorie);
void SmazZvlSt(TLesniPrvek& vlastnik, TZvlSt* status);
void SmazZalesneni(TEtaz& etaz, TZalesneni* radek);

// Deletes an element of a set as data entry does: a category, special status, afforestation row,
// damage row or sub-compartment in its owner's live set goes the way above; anything else leaves
// the set and is freed only by its last owner.
void SmazPrvekMnoziny(TLesniMnozina& mnozina, TElement* prvek);
