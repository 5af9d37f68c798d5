// Building a management unit the way a loader does: every level through the unit's walks.
#include <benchmark/benchmark.h>

#include "test_support/forest_unit.h"

namespace {

testsupport::TRozmery Rozmery(int dilcu, int porostuVDilci) {
    testsupport::TRozmery r;
    r.dilce.clear();
    for (int i = 0; i < dilcu; ++i) r.dilce.push_back(rtl::IntToStr(i));
    r.porostuVDilci = porostuVDilci;
    r.skupinVPorostu = 1;
    r.etaze = {"1", "2", "3", "0"};
    r.dreviny = {"SM", "BK", "JD"};
    return r;
}

// 5,000 stands (1,000 sub-compartments of 5), each with 4 storeys of 3 species.
void BM_BuildUnit5000Stands(benchmark::State& state) {
    RegisterForestClasses();
    const testsupport::TRozmery r = Rozmery(static_cast<int>(state.range(0)), 5);
    for (auto _ : state) {
        testsupport::TJednotka j(r);
        benchmark::DoNotOptimize(j.lhc);
        state.PauseTiming();
        j.vlastni.reset();  // the tear-down is not part of the build
        state.ResumeTiming();
    }
    state.counters["stands"] = static_cast<double>(state.range(0) * 5);
}
BENCHMARK(BM_BuildUnit5000Stands)->Arg(1000)->Arg(100)->Unit(benchmark::kMillisecond);

// The same unit with all 5,000 stands in one sub-compartment.
void BM_BuildUnitOneSubCompartment(benchmark::State& state) {
    RegisterForestClasses();
    const testsupport::TRozmery r = Rozmery(1, 5000);
    for (auto _ : state) {
        testsupport::TJednotka j(r);
        benchmark::DoNotOptimize(j.lhc);
        state.PauseTiming();
        j.vlastni.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildUnitOneSubCompartment)->Unit(benchmark::kMillisecond);

// Tearing the built unit down.
void BM_FreeUnit5000Stands(benchmark::State& state) {
    RegisterForestClasses();
    const testsupport::TRozmery r = Rozmery(1000, 5);
    for (auto _ : state) {
        state.PauseTiming();
        auto j = std::make_unique<testsupport::TJednotka>(r);
        state.ResumeTiming();
        j.reset();
    }
}
BENCHMARK(BM_FreeUnit5000Stands)->Unit(benchmark::kMillisecond);

}  // namespace
