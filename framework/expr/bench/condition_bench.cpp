// Evaluations per second of one condition against 100,000 elements, as a management-set rule
// or a cursor rule tests a whole unit.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/core/entity.h"
#include "framework/expr/condition_functions.h"

namespace {

// The conditions below read these members by their published names. The parser turns names into
// upper case, so Vek is asked for as VEK.
class TBenchStand : public Derive<TBenchStand, TOwnerEntity> {
public:
    using Derive::Derive;
    int Vek = 0;
    double Plocha = 0;
    std::string Drevina;
    static void Publish(TPublisher<TBenchStand>& p) {
        p.Prop("Vek", &TBenchStand::Vek);
        p.Prop("Plocha", &TBenchStand::Plocha);
        p.Prop("Drevina", &TBenchStand::Drevina);
    }
};

constexpr int kElements = 100000;

// Building the unit and parsing the condition happen before the timed loop, so the figure covers
// evaluation alone. The results are summed and handed to DoNotOptimize so that the calls cannot be
// removed as unused.
void EvaluateOverUnit(benchmark::State& state, const std::string& text) {
    TOwnerEntity unit;
    const char* species[] = {"SM", "BO", "BK", "DB"};
    for (int i = 0; i < kElements; ++i) {
        auto* e = new TBenchStand;
        // Ages run through 0..149, so VEK > 80 holds for 69 of each 150 elements.
        e->Vek = i % 150;
        e->Plocha = (i % 100) / 10.0;
        e->Drevina = species[i % 4];
        unit.SetNextElement(e);
    }
    std::unique_ptr<TCondition> condition(VytvorPodminku(text));
    long holds = 0;
    for (auto _ : state) {
        for (int i = 0; i < kElements; ++i) holds += PlatiPodminka(unit.GetElement(i), condition.get());
    }
    benchmark::DoNotOptimize(holds);
    // Counts elements and not passes, which makes the reported rate evaluations per second.
    state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_SimpleCondition(benchmark::State& state) { EvaluateOverUnit(state, "VEK > 80"); }
void BM_TypicalCondition(benchmark::State& state) {
    // OR comes last at its level and becomes the root, with the AND below it.
    EvaluateOverUnit(state, "(VEK >= 80) AND (DREVINA = 'SM') OR (PLOCHA * 2 > 15.5)");
}

}  // namespace

BENCHMARK(BM_SimpleCondition)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypicalCondition)->Unit(benchmark::kMillisecond);
