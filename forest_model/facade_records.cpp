// The facade's values of the current forest-records row and of the bark-beetle balance.
// While the unit has no records store both read 0 or "" and nothing is made.
#include <string>

#include "forest_model/facade_families.h"
#include "forest_model/forest_records.h"
#include "forest_model/run_state.h"
#include "platform/rtl/convert.h"

using namespace prez;

namespace {

// Row M (0 to 12) of the store's balance of the program's bark-beetle year; nil without a store.
auto MesicKurovce(std::string name, int m) {
    return [name = std::move(name), m](TLHCPrezCele& f) -> TMesicKurovce* {
        TRadekLHEvidenceMN* sklad = f.Jednotka(name).GetRadekLHEvidenceMN();
        return sklad ? sklad->KurovecZaRok(StavModelu().RokKurovce)->Radek(m) : nullptr;
    };
}

void Kurovec(TPrezPublisher& p, const std::string& name, int m, const char* field) {
    p.Through(name, MesicKurovce(name, m), field).ReadOnly();
}

}  // namespace

void PublikujEvidenci(TPrezPublisher& p) {
    constexpr auto Radek = &TLHC::AktualniRadekLHEvidenceVzdy;
    for (const auto& [name, field] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CisloDokladu", "CisloDokladu"},
             {"DruhUkonu", "DruhUkonu"},
             {"DruhPohybu", "DruhPohybu"},
             {"Vykon", "Vykon"},
             {"PodVykon", "PodVykon"},
             {"Rok_EV", "Rok"},
             {"Mesic_EV", "Mesic"},
             {"Drevina_EV", "Drevina"},
             {"Plocha_EV", "Plocha"},
             {"Mnozstvi_EV", "Mnozstvi"},
             {"Poznamka_EV", "Poznamka"},
             {"PrirustekHoliny", "PrirustekHoliny"},
             {"Kod_EV", "Kod"},
             {"NazevCinnosti", "NazevCinnosti"},
             {"Srafa_EV", "Srafa"},
             {"JeMZD_EV", "JeMZD"}})
        p.Through(name, Prvek<Radek>(name), field).ReadOnly();

    Kurovec(p, "KonStavKurovce0", 0, "KonecnyStav");
    for (int m = 1; m < TMesicKurovceMN::PocetRadku; ++m) {
        const std::string mesic = rtl::IntToStr(m);
        Kurovec(p, "PrirustekKurovce" + mesic, m, "Prirustek");
        Kurovec(p, "UbytekKurovce" + mesic, m, "Ubytek");
        Kurovec(p, "KonStavKurovce" + mesic, m, "KonecnyStav");
    }
}
