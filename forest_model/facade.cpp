/*
 * Binds a flat property view to one management unit, holding only reference numbers and looking
 * the object up again on each access. The two factory functions search for the unit, one down from
 * the world's object model, the other up from a storey, and return a facade even when they find
 * none. The gap then shows later, as an exception from Jednotka.
 */
#include "forest_model/facade.h"

#include <string>

#include "data_sources/forest_unit.h"
#include "forest_model/facade_families.h"
#include "forest_model/lhc.h"
#include "forest_model/storey_elements.h"
#include "framework/world/world.h"
#include "platform/rtl/exception.h"

TLHCPrezCele::TLHCPrezCele() = default;

TLHC* TLHCPrezCele::GetLHC() const { return As<TLHC>(ObjectOfReferenceNumber(lhc_)); }

void TLHCPrezCele::SetLHC(TLHC* lhc) { lhc_ = ReferenceNumberOf(lhc); }

TElement* TLHCPrezCele::GetSeznamUznanychDrevin() const {
    return As<TElement>(ObjectOfReferenceNumber(seznamUznanychDrevin_));
}

void TLHCPrezCele::SetSeznamUznanychDrevin(TElement* seznam) { seznamUznanychDrevin_ = ReferenceNumberOf(seznam); }

// The reference lasts only as long as the unit, so fetch it for each access instead of keeping it.
TLHC& TLHCPrezCele::Jednotka(std::string_view vlastnost) const {
    TLHC* lhc = GetLHC();
    if (!lhc)
        throw rtl::Exception("TLHCPrezCele." + std::string(vlastnost) +
                             ": the facade is bound to no management unit (LHC)");
    return *lhc;
}

void TLHCPrezCele::Publish(TPublisher<TLHCPrezCele>& p) {
    PublikujUrovne(p);
    PublikujJednotku(p);
    PublikujEvidenci(p);
    PublikujMajitele(p);
    PublikujKontroly(p);
    PublikujAkce(p);
    PublikujNavrhy(p);
}

std::unique_ptr<TLHCPrezCele> PrezentaceLesnihoCelku() {
    auto prez = std::make_unique<TLHCPrezCele>();
    TObjectModel* model = World() ? World()->GetObjectModel() : nullptr;
    if (auto* celek = model ? As<TLesniCelek>(model->FindElementByName("TLesniCelek")) : nullptr)
        prez->SetLHC(celek->GetLHC());
    return prez;
}

std::unique_ptr<TLHCPrezCele> PrezentaceJednotkyEtaze(TEtaz* etaz) {
    auto prez = std::make_unique<TLHCPrezCele>();
    // Each owner is asked only if the link before it was found, so a null storey or a gap higher
    // up ends as a null dilec and SetLHC is skipped.
    TPorostniSkupina* skupina = etaz ? etaz->OwnerPorostniSkupina() : nullptr;
    TPorost* porost = skupina ? skupina->OwnerPorost() : nullptr;
    TDilec* dilec = porost ? porost->OwnerDilec() : nullptr;
    if (dilec) prez->SetLHC(dilec->OwnerLHC());
    return prez;
}

void PripravPrezentaci() { ClassOf<TLHCPrezCele>()->Properties(); }
