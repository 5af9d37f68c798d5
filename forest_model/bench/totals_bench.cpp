// Totals over a management unit of 5,000 stands (1,000 sub-compartments of 5 stands, one group
// each, 4 storeys of 3 species), built through the walks like the loaders build one.
#include <benchmark/benchmark.h>

#include <functional>

#include "test_support/forest_unit.h"

namespace {

// Five stands with one group each in 1000 sub-compartments give 5,000 groups; four storeys per
// group make 20,000 storeys, and three species per storey 60,000 species rows. The label of each
// benchmark depends on these numbers.
testsupport::TRozmery Rozmery() {
    testsupport::TRozmery r;
    // The list is emptied first so that the unit has exactly the 1000 designations added below,
    // whatever the default dimensions hold.
    r.dilce.clear();
    for (int i = 0; i < 1000; ++i) r.dilce.push_back(rtl::IntToStr(i));
    r.porostuVDilci = 5;
    r.skupinVPorostu = 1;
    r.etaze = {"1", "2", "3", "0"};
    r.dreviny = {"SM", "BK", "JD"};
    return r;
}

// T has to be named at the call, since it cannot be deduced from a lambda. Elements of another
// class give null in As and are passed over. The set itself is dereferenced unchecked, so it must
// not be null.
template <class T>
void ProKazdy(TEntity* mnozina, const std::function<void(T&)>& f) {
    for (int i = 0; i < mnozina->GetCount(); ++i)
        if (auto* prvek = As<T>(mnozina->GetElement(i))) f(*prvek);
}

// Every storey and species of the unit given data, so that every total has something to add.
void NaplnData(TLHC& lhc) {
    // Only the compartment that GetOddeleni returns is walked, here and in the benchmarks below.
    ProKazdy<TDilec>(lhc.GetOddeleni()->DilecMN(), [](TDilec& dilec) {
        ProKazdy<TPorost>(dilec.GetPorostMN(), [](TPorost& porost) {
            ProKazdy<TPorostniSkupina>(porost.GetPorostniSkupinaMN(), [](TPorostniSkupina& skupina) {
                ProKazdy<TEtaz>(skupina.GetEtazMN(), [](TEtaz& etaz) {
                    etaz.ETAZ_PS = 0.5;
                    etaz.ETAZ_PP = 0.5;
                    etaz.ZAKM = 9;
                    ProKazdy<TDrevina>(etaz.GetDrevinaMN(), [](TDrevina& drevina) {
                        drevina.ZAST = 33;
                        drevina.ZAS_TAB_HA = 300;
                        drevina.DR_ZAS_HA = 150;
                        // Matches the values around it: 150 times the storey's 0.5 is 75.
                        drevina.DR_ZAS_CEL = 75;
                        drevina.DR_TO = 10;
                        drevina.DR_TV = 3;
                        drevina.POCET_KMENU = 120;
                        drevina.VYCETNI_ZAKLADNA = 2.25;
                    });
                });
            });
        });
    });
}

struct TJednotkaSDaty {
    testsupport::TJednotka j{Rozmery()};
    TJednotkaSDaty() {
        RegisterForestClasses();
        NaplnData(*j.lhc);
    }
};

// Built and filled on the first call, then shared by all benchmarks here. Each one calls it before
// its timing loop, so building is not measured; a benchmark that changed the unit would alter the
// results of those after it.
TJednotkaSDaty& Jednotka() {
    static TJednotkaSDaty jednotka;
    return jednotka;
}

// The measured time includes finding the property by its name and turning the total into text.
void BM_TotalByName(benchmark::State& state, const char* properta) {
    TLHC* lhc = Jednotka().j.lhc;
    // Declared outside the loop so that the label can show the last value read.
    std::string hodnota;
    for (auto _ : state) {
        hodnota = lhc->GetPropertyText(properta);
        benchmark::DoNotOptimize(hodnota);
    }
    state.SetLabel(std::string(properta) + " = " + hodnota);
}
BENCHMARK_CAPTURE(BM_TotalByName, stock, "ZasobaCelkem")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TotalByName, fellings, "TezbyCelkem")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TotalByName, stems, "POCET_KMENUCelkem")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TotalByName, basal_area, "VYCETNI_ZAKLADNACelkem")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TotalByName, forest_land, "PlochaPUPFL")->Unit(benchmark::kMillisecond);

// The stand areas of every stand in turn.
void BM_StandAreas(benchmark::State& state) {
    TLHC* lhc = Jednotka().j.lhc;
    double suma = 0;
    for (auto _ : state) {
        // Reset in each pass, so the label shows the sum of one pass however many iterations run.
        suma = 0;
        ProKazdy<TDilec>(lhc->GetOddeleni()->DilecMN(), [&](TDilec& dilec) {
            ProKazdy<TPorost>(dilec.GetPorostMN(), [&](TPorost& porost) { suma += porost.GetPOR_P(); });
        });
        benchmark::DoNotOptimize(suma);
    }
    state.SetLabel("sum of POR_P = " + rtl::FloatToStr(suma));
}
BENCHMARK(BM_StandAreas)->Unit(benchmark::kMillisecond);

// Stocking of each of the 20,000 storeys, through its species.
void BM_StoreyStocking(benchmark::State& state) {
    TLHC* lhc = Jednotka().j.lhc;
    long soucet = 0;
    for (auto _ : state) {
        soucet = 0;
        ProKazdy<TDilec>(lhc->GetOddeleni()->DilecMN(), [&](TDilec& dilec) {
            ProKazdy<TPorost>(dilec.GetPorostMN(), [&](TPorost& porost) {
                ProKazdy<TPorostniSkupina>(porost.GetPorostniSkupinaMN(), [&](TPorostniSkupina& skupina) {
                    // The integers are added up so that the label gives a figure to compare
                    // between runs.
                    ProKazdy<TEtaz>(skupina.GetEtazMN(), [&](TEtaz& etaz) { soucet += etaz.GetPocitaneZakmeneniInt(); });
                });
            });
        });
        benchmark::DoNotOptimize(soucet);
    }
    state.SetLabel("sum of PocitaneZakmeneniInt = " + rtl::IntToStr(soucet));
}
BENCHMARK(BM_StoreyStocking)->Unit(benchmark::kMillisecond);

}  // namespace
