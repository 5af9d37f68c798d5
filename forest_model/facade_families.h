#pragma once
// The families of the flat facade's published properties, each published by a function of
// its own file; TLHCPrezCele::Publish calls them in this order. A family reaches the elements
// through the target getters below, so that every property raises, naming itself, on a facade
// without a unit. The rows of each family (name, kind, access) are listed in
// forest_model/tests/facade_properties/<family>.txt, and the family is switched on in
// facade_properties_test.cpp once its properties are published.
#include <initializer_list>
#include <string>
#include <utility>

#include "forest_model/facade.h"
#include "forest_model/lhc.h"

using TPrezPublisher = TPublisher<TLHCPrezCele>;

// The levels of the current path and their computed values (facade_levels.cpp).
void PublikujUrovne(TPrezPublisher& p);
// The unit's header values (facade_unit.cpp).
void PublikujJednotku(TPrezPublisher& p);
// The current forest-records row and the bark-beetle balance (facade_records.cpp).
void PublikujEvidenci(TPrezPublisher& p);
// The owner texts of the current stand and the recognised species (facade_unit.cpp).
void PublikujMajitele(TPrezPublisher& p);
// Checks, warnings and colour codes (facade_checks.cpp).
void PublikujKontroly(TPrezPublisher& p);
// Navigation, switches and actions (facade_actions.cpp).
void PublikujAkce(TPrezPublisher& p);
// Proposals of interventions and of the management set (facade_proposals.cpp).
void PublikujNavrhy(TPrezPublisher& p);

namespace prez {

// The element the unit's walk gives (Walk a member of TLHC), for the property Name.
template <auto Walk>
auto Prvek(std::string name) {
    return [name = std::move(name)](TLHCPrezCele& f) { return (f.Jednotka(name).*Walk)(); };
}

// The element of the never-empty walk Walk, or nil when the guard walk Guard yields nothing.
template <auto Guard, auto Walk>
auto Hlidany(std::string name) {
    return [name = std::move(name)](TLHCPrezCele& f) -> decltype((f.Jednotka(name).*Walk)()) {
        TLHC& lhc = f.Jednotka(name);
        return (lhc.*Guard)() ? (lhc.*Walk)() : nullptr;
    };
}

// Each name passed through to the same-named property of the element Walk gives.
template <auto Walk>
void Propust(TPrezPublisher& p, std::initializer_list<const char*> names) {
    for (const char* n : names) p.Through(n, Prvek<Walk>(n));
}
// The same, presented read-only whatever the element's property allows.
template <auto Walk>
void PropustKeCteni(TPrezPublisher& p, std::initializer_list<const char*> names) {
    for (const char* n : names) p.Through(n, Prvek<Walk>(n)).ReadOnly();
}

}  // namespace prez
