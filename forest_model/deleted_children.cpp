// Deleted children and the MaSmazany test of each class that keeps them.
#include "forest_model/deleted_children.h"

#include "forest_model/forest_classes.h"

namespace {

// A deleted set that exists and holds an element; the test makes no set.
bool MaPrvky(std::int32_t odkaz) {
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

bool TLesniPrvek::GetMaSmazany() {
    return inherited::GetMaSmazany() || MaPrvky(smazaneKategorie_) ||
           MaPrvky(PojmenovanaMnozina<TZvlStMN>(*this, smazaneZvlSt_, "SmazaneZvlStMN"));
}

bool TEtaz::GetMaSmazany() { return inherited::GetMaSmazany() || MaPrvky(smazaneZalesneni_); }

bool TOddeleni::GetMaSmazany() { return inherited::GetMaSmazany() || MaPrvky(smazaneDilce_); }

bool TDrevina::GetMaSmazany() { return inherited::GetMaSmazany() || MaPrvky(smazanePoskozeni_); }
