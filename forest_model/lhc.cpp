/*
 * Finds the current element of any level under the management unit by walking down from the
 * compartment set. Each walk asks the walk one level up for its parent, takes the parent's child
 * set and steps to that set's current element, so a species is reached through compartment,
 * sub-compartment, stand, stand group and storey. The two families, Vzdy and KdyzJe, follow the
 * same paths and differ in the step they use. No walk keeps its result: each call starts again at
 * the compartment set, so changing the current element of an upper set changes what the walks
 * below it answer.
 */
#include "forest_model/lhc.h"

namespace {

// One step of a walk: the current element of the set, made when the set has none.
template <class T>
T* Vzdy(TLesniMnozina* mnozina) {
    // A nil set gives nil here, so callers can pass a child set on without testing it first.
    return mnozina ? As<T>(mnozina->GetAktualniPrvekVzdy()) : nullptr;
}

template <class T>
T* VzdyN(TLesniMnozina* mnozina) {
    // Differs from Vzdy when the set has elements but none is current: the first becomes current
    // and nothing is added, so a set of three stays at three.
    return mnozina ? As<T>(mnozina->GetAktualniPrvekVzdyN()) : nullptr;
}

// One step of a walk that makes nothing: nil for an empty set.
template <class T>
T* KdyzJe(TLesniMnozina* mnozina) {
    return mnozina ? As<T>(mnozina->GetAktualniPrvekKdyzJe()) : nullptr;
}

}  // namespace

// The set is held by its reference number in oddeleni_, not by a pointer; the helper turns that
// number into the set.
TOddeleniMN* TLHC::GetOddeleniMN() { return DetskaMnozina<TOddeleniMN>(*this, oddeleni_); }
TOddeleni* TLHC::GetOddeleni() { return GetOddeleniMN()->GetOddeleni(); }

// Creating walks ---------------------------------------------------------------------------------

TOddeleni* TLHC::AktualniOddeleniVzdy() { return Vzdy<TOddeleni>(GetOddeleniMN()); }

// The parent is tested before its set is asked for; the longer walks below repeat this pattern, so
// a nil from any level passes straight down to the caller.
TDilec* TLHC::AktualniDilecVzdy() {
    TOddeleni* oddeleni = AktualniOddeleniVzdy();
    return oddeleni ? Vzdy<TDilec>(oddeleni->DilecMN()) : nullptr;
}

TPorost* TLHC::AktualniPorostVzdy() {
    TDilec* dilec = AktualniDilecVzdy();
    return dilec ? Vzdy<TPorost>(dilec->GetPorostMN()) : nullptr;
}

TZvlSt* TLHC::AktualniZvlStVzdy() {
    TPorost* porost = AktualniPorostVzdy();
    return porost ? Vzdy<TZvlSt>(porost->GetZvlStMN()) : nullptr;
}

TPorostniSkupina* TLHC::AktualniPorostniSkupinaVzdy() {
    TPorost* porost = AktualniPorostVzdy();
    return porost ? Vzdy<TPorostniSkupina>(porost->GetPorostniSkupinaMN()) : nullptr;
}

TEtaz* TLHC::AktualniEtazVzdy() {
    TPorostniSkupina* skupina = AktualniPorostniSkupinaVzdy();
    return skupina ? Vzdy<TEtaz>(skupina->GetEtazMN()) : nullptr;
}

TDrevina* TLHC::AktualniDrevinaVzdy() {
    TEtaz* etaz = AktualniEtazVzdy();
    return etaz ? Vzdy<TDrevina>(etaz->GetDrevinaMN()) : nullptr;
}

// Only the last step is of the N kind; the levels down to the storey are still walked, and made
// when missing, by the Vzdy steps.
TDrevina* TLHC::AktualniDrevinaVzdyN() {
    TEtaz* etaz = AktualniEtazVzdy();
    return etaz ? VzdyN<TDrevina>(etaz->GetDrevinaMN()) : nullptr;
}

// The longest creating walk: in a unit without any elements one call makes seven, from the
// compartment down to the TPoskozeni itself.
TPoskozeni* TLHC::AktualniPoskozeniVzdy() {
    TDrevina* drevina = AktualniDrevinaVzdy();
    return drevina ? Vzdy<TPoskozeni>(drevina->PoskozeniMN()) : nullptr;
}

TZalesneni* TLHC::AktualniZalesneniVzdy() {
    TEtaz* etaz = AktualniEtazVzdy();
    return etaz ? Vzdy<TZalesneni>(etaz->GetZalesneniMN()) : nullptr;
}

TZalesneni* TLHC::AktualniZalesneniVzdyN() {
    TEtaz* etaz = AktualniEtazVzdy();
    return etaz ? VzdyN<TZalesneni>(etaz->GetZalesneniMN()) : nullptr;
}

// The set belongs to the stand, beside the stand groups, so this walk makes no group or storey on
// its way.
TJinyPozemek* TLHC::AktualniJinyPozemekVzdy() {
    TPorost* porost = AktualniPorostVzdy();
    return porost ? Vzdy<TJinyPozemek>(porost->GetJinyPozemekMN()) : nullptr;
}

TOstatni* TLHC::AktualniOstatniVzdy() {
    TPorost* porost = AktualniPorostVzdy();
    return porost ? Vzdy<TOstatni>(porost->GetOstatniMN()) : nullptr;
}

TBezlesi* TLHC::AktualniBezlesiVzdy() {
    TPorost* porost = AktualniPorostVzdy();
    return porost ? Vzdy<TBezlesi>(porost->GetBezlesiMN()) : nullptr;
}

// Walks that make nothing ------------------------------------------------------------------------

TOddeleni* TLHC::AktualniOddeleniKdyzJe() { return KdyzJe<TOddeleni>(GetOddeleniMN()); }

TDilec* TLHC::AktualniDilecKdyzJe() {
    TOddeleni* oddeleni = AktualniOddeleniKdyzJe();
    return oddeleni ? KdyzJe<TDilec>(oddeleni->DilecMN()) : nullptr;
}

TPorost* TLHC::AktualniPorostKdyzJe() {
    TDilec* dilec = AktualniDilecKdyzJe();
    return dilec ? KdyzJe<TPorost>(dilec->GetPorostMN()) : nullptr;
}

TPorostniSkupina* TLHC::AktualniPorostniSkupinaKdyzJe() {
    TPorost* porost = AktualniPorostKdyzJe();
    return porost ? KdyzJe<TPorostniSkupina>(porost->GetPorostniSkupinaMN()) : nullptr;
}

TEtaz* TLHC::AktualniEtazKdyzJe() {
    TPorostniSkupina* skupina = AktualniPorostniSkupinaKdyzJe();
    return skupina ? KdyzJe<TEtaz>(skupina->GetEtazMN()) : nullptr;
}

TDrevina* TLHC::AktualniDrevinaKdyzJe() {
    TEtaz* etaz = AktualniEtazKdyzJe();
    return etaz ? KdyzJe<TDrevina>(etaz->GetDrevinaMN()) : nullptr;
}

// In a stand without a group the group walk answers nil, and the storey, species and this walk
// hand that nil on without adding anything.
TPoskozeni* TLHC::AktualniPoskozeniKdyzJe() {
    TDrevina* drevina = AktualniDrevinaKdyzJe();
    return drevina ? KdyzJe<TPoskozeni>(drevina->PoskozeniMN()) : nullptr;
}

TZalesneni* TLHC::AktualniZalesneniKdyzJe() {
    TEtaz* etaz = AktualniEtazKdyzJe();
    return etaz ? KdyzJe<TZalesneni>(etaz->GetZalesneniMN()) : nullptr;
}

TJinyPozemek* TLHC::AktualniJinyPozemekKdyzJe() {
    TPorost* porost = AktualniPorostKdyzJe();
    return porost ? KdyzJe<TJinyPozemek>(porost->GetJinyPozemekMN()) : nullptr;
}

TOstatni* TLHC::AktualniOstatniKdyzJe() {
    TPorost* porost = AktualniPorostKdyzJe();
    return porost ? KdyzJe<TOstatni>(porost->GetOstatniMN()) : nullptr;
}

TBezlesi* TLHC::AktualniBezlesiKdyzJe() {
    TPorost* porost = AktualniPorostKdyzJe();
    return porost ? KdyzJe<TBezlesi>(porost->GetBezlesiMN()) : nullptr;
}
