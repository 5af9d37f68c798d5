#pragma once
// TLHC, the management unit: the root of the forest hierarchy of one loaded forest unit.
// Its data and levels come with the element classes of the hierarchy.
#include <cstdint>

#include "forest_model/forest_set.h"

class TLHC : public Derive<TLHC, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t LHC_KOD = 0;
    // The compartment set of the unit; nil while it has none.
    virtual TLesniMnozina* GetOddeleniMN() { return FindByClass<TLesniMnozina>(); }
    static void Publish(TPublisher<TLHC>& p) { p.Prop("LHC_KOD", &TLHC::LHC_KOD); }
};
