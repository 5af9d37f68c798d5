// Deleted children and the MaSmazany test of each class that keeps them.
#include "forest_model/deleted_children.h"

#include "forest_model/forest_classes.h"

namespace {

// A deleted set that exists and holds an element; the test makes no set.
bool MaPrvky(std::int32_t odkaz) {
    // Starts from a reference number; one that does not resolve to an entity counts as an empty
    // set.
    auto* mnozina = As<TEntity>(ObjectOfReferenceNumber(odkaz));
    return mnozina && mnozina->GetCount() > 0;
}

bool MaPrvky(TEntity* mnozina) { return mnozina && mnozina->GetCount() > 0; }

}  // namespace

void SmazDite(TObecnyLesniPrvek& vlastnik, TLesniMnozina& zive, TLesniMnozina& smazane, TElement* dite) {
    if (!dite) return;
    if (vlastnik.GetBylNoveVytvoren()) {
        zive.FreeElement(dite);
        return;
    }
    // The element has to survive leaving the live set, because the next call hands it to the
    // deleted one; FreeElement belongs only to the branch above.
    zive.SetElementToRemove(dite);
    smazane.SetNextElement(dite);
}

void SmazKategorii(TLesniPrvek& vlastnik, TKategorie1* kategorie) {
    SmazDite(vlastnik, *vlastnik.GetKategorie1MN(), *vlastnik.GetSmazaneKategorie1MN(), kategorie);
}

void SmazZvlSt(TLesniPrvek& vlastnik, TZvlSt* status) {
    SmazDite(vlastnik, *vlastnik.GetZvlStMN(), *vlastnik.GetSmazaneZvlStMN(), status);
}

void SmazZalesneni(TEtaz& etaz, TZalesneni* radek) {
    SmazDite(etaz, *etaz.GetZalesneniMN(), *etaz.GetSmazanyZalesneniMN(), radek);
}

namespace {

// Smaz(vlastnik, dite) when the set is the live set of an owner of class Vlastnik.
template <class Dite, class Vlastnik, class Zive, class Smaz>
bool SmazZMnozinyVlastnika(TLesniMnozina& mnozina, TElement* prvek, Zive zive, Smaz smaz) {
    // False means that nothing was deleted, so the caller can go on to the next kind of child.
    auto* dite = As<Dite>(prvek);
    if (!dite) return false;
    auto* vlastnik = As<Vlastnik>(mnozina.FindOwnerByClass(ClassOf<Vlastnik>()));
    // An owner of the right class is not enough: its deleted set holds the same class of children.
    // Only the comparison with the live set tells them apart, so an element of the deleted set is
    // not moved into it again.
    if (!vlastnik || zive(*vlastnik) != &mnozina) return false;
    smaz(*vlastnik, dite);
    return true;
}

}  // namespace

void SmazPrvekMnoziny(TLesniMnozina& mnozina, TElement* prvek) {
    if (!prvek) return;
    // The chain stops at the first kind that took the element; the helpers after it are not
    // called, which matters because the element may be freed by then.
    const bool smazano =
        SmazZMnozinyVlastnika<TKategorie1, TLesniPrvek>(
            mnozina, prvek, [](TLesniPrvek& v) { return v.GetKategorie1MN(); }, SmazKategorii) ||
        SmazZMnozinyVlastnika<TZvlSt, TLesniPrvek>(
            mnozina, prvek, [](TLesniPrvek& v) { return v.GetZvlStMN(); }, SmazZvlSt) ||
        SmazZMnozinyVlastnika<TZalesneni, TEtaz>(
            mnozina, prvek, [](TEtaz& v) { return v.GetZalesneniMN(); }, SmazZalesneni) ||
        SmazZMnozinyVlastnika<TPoskozeni, TDrevina>(
            mnozina, prvek, [](TDrevina& v) { return v.PoskozeniMN(); },
            [](TDrevina& d, TPoskozeni* p) { SmazDite(d, *d.PoskozeniMN(), *d.SmazanyPoskozeniMN(), p); }) ||
        SmazZMnozinyVlastnika<TDilec, TOddeleni>(
            mnozina, prvek, [](TOddeleni& v) { return v.DilecMN(); },
            [](TOddeleni& o, TDilec* d) { SmazDite(o, *o.DilecMN(), *o.SmazanyDilecMN(), d); });
    if (!smazano) mnozina.FreeElement(prvek);
}

bool TLesniPrvek::GetMaSmazany() {
    // Each override asks the inherited test first and adds the sets of its own class. A class that
    // gains another deleted set must add it to its override, or MaSmazany stays false while only
    // that set holds elements.
    return inherited::GetMaSmazany() || MaPrvky(smazaneKategorie_) ||
           MaPrvky(PojmenovanaMnozina<TZvlStMN>(*this, smazaneZvlSt_, "SmazaneZvlStMN"));
}

bool TEtaz::GetMaSmazany() { return inherited::GetMaSmazany() || MaPrvky(smazaneZalesneni_); }

bool TOddeleni::GetMaSmazany() { return inherited::GetMaSmazany() || MaPrvky(smazaneDilce_); }

bool TDrevina::GetMaSmazany() { return inherited::GetMaSmazany() || MaPrvky(smazanePoskozeni_); }
