#pragma once
// TLHCPrezCele, the flat facade over one management unit: every value of the elements current
// at each level of the unit (compartment down to damage row), of the unit itself and of the
// stand's owner record, as one flat list of published properties read and written by name.
// The facade keeps no forest data; each read or write goes to the element the unit's walks
// give at that moment.
//
// Use: create, bind, use, free. Binding sets the unit; freeing the facade leaves the unit as it
// is. A facade with no unit, or whose unit has been freed, raises rtl::Exception naming the
// property on every use of a property that needs the unit.
//
// The class is not in the class registry: it cannot be made by class name and no model file
// holds one. Its property list is built once (RegisterForestClasses builds it) from the families
// in facade_*.cpp, each a function of facade_families.h.
#include <cstdint>
#include <memory>
#include <string_view>

#include "forest_model/forest_element.h"

class TElement;
class TEtaz;
class TLHC;

class TLHCPrezCele : public Derive<TLHCPrezCele, TObecnyLesniPrvek> {
public:
    // No unit and no list of recognised species.
    TLHCPrezCele();
    explicit TLHCPrezCele(TEnvelopeTag t) : Derive(t) {}

    // The unit, not owned; nil while none is set or once it has been freed.
    TLHC* GetLHC() const;
    void SetLHC(TLHC* lhc);
    // The element whose children are the recognised species; not owned, nil when none.
    TElement* GetSeznamUznanychDrevin() const;
    void SetSeznamUznanychDrevin(TElement* seznam);

    // The unit for the property Vlastnost; raises rtl::Exception naming it when there is none.
    TLHC& Jednotka(std::string_view vlastnost) const;

    static void Publish(TPublisher<TLHCPrezCele>& p);

private:
    // Kept by reference number, so that a freed unit reads nil, not a dangling pointer.
    std::int32_t lhc_ = 0;
    std::int32_t seznamUznanychDrevin_ = 0;
};

// A facade bound to the LHC of the forest unit that the world's object model holds as its
// child "TLesniCelek"; unbound when there is no world, object model or such child.
std::unique_ptr<TLHCPrezCele> PrezentaceLesnihoCelku();
// A facade bound to the unit that owns the storey (through its stand group, stand and
// sub-compartment); unbound when a link is missing.
std::unique_ptr<TLHCPrezCele> PrezentaceJednotkyEtaze(TEtaz* etaz);

// Builds the facade's property list now, so that every pass-through target is resolved at
// start-up rather than at the first use.
void PripravPrezentaci();
