// The flat facade against the element it presents: a storey's integer read by name through the
// facade and on the storey itself, and a facade created, bound and freed.
#include <benchmark/benchmark.h>

#include <memory>

#include "forest_model/facade.h"
#include "test_support/forest_unit.h"

namespace {

struct TJednotkaSFasadou {
    testsupport::TJednotka j{testsupport::TRozmery{}};
    TLHCPrezCele fasada;
    TJednotkaSFasadou() {
        RegisterForestClasses();
        j.lhc->AktualniEtazVzdy()->VEK = 85;
        fasada.SetLHC(j.lhc);
    }
};

TJednotkaSFasadou& Jednotka() {
    static TJednotkaSFasadou jednotka;
    return jednotka;
}

void BM_StoreyIntegerOnTheStorey(benchmark::State& state) {
    TEtaz* etaz = Jednotka().j.lhc->AktualniEtazVzdy();
    for (auto _ : state) benchmark::DoNotOptimize(etaz->GetPropertyInteger("VEK"));
}
BENCHMARK(BM_StoreyIntegerOnTheStorey);

void BM_StoreyIntegerThroughTheFacade(benchmark::State& state) {
    TLHCPrezCele& fasada = Jednotka().fasada;
    for (auto _ : state) benchmark::DoNotOptimize(fasada.GetPropertyInteger("VEK"));
}
BENCHMARK(BM_StoreyIntegerThroughTheFacade);

void BM_CreateBindFree(benchmark::State& state) {
    TLHC* lhc = Jednotka().j.lhc;
    for (auto _ : state) {
        auto fasada = std::make_unique<TLHCPrezCele>();
        fasada->SetLHC(lhc);
        benchmark::DoNotOptimize(fasada.get());
    }
}
BENCHMARK(BM_CreateBindFree);

}  // namespace
