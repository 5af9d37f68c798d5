// Reading and writing a published property by name on a class with 200 of them.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include "framework/core/entity.h"
#include "framework/core/properties.h"

namespace {

// Properties are numbered through the three blocks in this order: 000-149 are integers, 150-174
// floats and 175-199 texts. Vlastnost174 is therefore floats[24] and Vlastnost199 is texts[24];
// changing a count moves the names written out in the benchmarks below.
constexpr int kInts = 150;
constexpr int kFloats = 25;
constexpr int kTexts = 25;

// Pads the number to three digits, so 7 gives Vlastnost007.
std::string PropName(int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Vlastnost%03d", i);
    return buf;
}

class TWide : public Derive<TWide, TOwnerEntity> {
public:
    std::array<int, kInts> ints{};
    std::array<double, kFloats> floats{};
    std::array<std::string, kTexts> texts{};

    static void Publish(TPublisher<TWide>& p) {
        // n runs on through all three loops while i restarts at 0 as the array index. The lambdas
        // capture i by value because they are called after the loops have ended.
        int n = 0;
        for (int i = 0; i < kInts; ++i, ++n)
            p.Prop(PropName(n), [i](TWide& w) { return w.ints[i]; }, [i](TWide& w, int v) { w.ints[i] = v; });
        for (int i = 0; i < kFloats; ++i, ++n)
            p.Prop(PropName(n), [i](TWide& w) { return w.floats[i]; }, [i](TWide& w, double v) { w.floats[i] = v; });
        for (int i = 0; i < kTexts; ++i, ++n)
            p.Prop(PropName(n), [i](TWide& w) { return w.texts[i]; },
                   [i](TWide& w, const std::string& v) { w.texts[i] = v; });
    }
};

void BM_ReadIntegerByName(benchmark::State& state) {
    TWide w;
    w.ints[149] = 12345;
    // The name differs from the published one in letter case, so the timing covers how the look-up
    // treats case.
    for (auto _ : state) benchmark::DoNotOptimize(GetPropertyValueByName(&w, "vlastnost149"));
}
BENCHMARK(BM_ReadIntegerByName);

void BM_WriteIntegerByName(benchmark::State& state) {
    TWide w;
    // Built outside the loop so that only the write is timed, not the making of the string.
    const std::string text = "12345";
    for (auto _ : state) benchmark::DoNotOptimize(SetPropertyByName(&w, "VLASTNOST149", text));
}
BENCHMARK(BM_WriteIntegerByName);

void BM_ReadFloatByName(benchmark::State& state) {
    TWide w;
    w.floats[24] = 1.5;
    for (auto _ : state) benchmark::DoNotOptimize(GetPropertyValueByName(&w, "Vlastnost174"));
}
BENCHMARK(BM_ReadFloatByName);

void BM_WriteFloatByName(benchmark::State& state) {
    TWide w;
    const std::string text = "1,5";
    // The setter takes a double, so the conversion from text is part of the measured time.
    for (auto _ : state) benchmark::DoNotOptimize(SetPropertyByName(&w, "Vlastnost174", text));
}
BENCHMARK(BM_WriteFloatByName);

void BM_ReadLastStringByName(benchmark::State& state) {
    TWide w;
    w.texts[24] = "Smrk ztepilý";
    for (auto _ : state) benchmark::DoNotOptimize(GetPropertyValueByName(&w, "Vlastnost199"));
}
BENCHMARK(BM_ReadLastStringByName);

void BM_WriteLastStringByName(benchmark::State& state) {
    TWide w;
    const std::string text = "Smrk ztepilý";
    for (auto _ : state) benchmark::DoNotOptimize(SetPropertyByName(&w, "Vlastnost199", text));
}
BENCHMARK(BM_WriteLastStringByName);

void BM_ElementPropertyText(benchmark::State& state) {
    TWide w;
    TElement* e = &w;
    // Goes through the virtual-base view of the object: GetPropertyText forwards to
    // GetPropertyValueByName, and the difference from a direct read is that extra call.
    for (auto _ : state) benchmark::DoNotOptimize(e->GetPropertyText("Vlastnost100"));
}
BENCHMARK(BM_ElementPropertyText);

void BM_MissingPropertyByName(benchmark::State& state) {
    TWide w;
    // No published name matches, so this times a look-up that fails.
    for (auto _ : state) benchmark::DoNotOptimize(GetPropertyValueByName(&w, "NoSuchProperty"));
}
BENCHMARK(BM_MissingPropertyByName);

}  // namespace
