// Nature protection of one stand group filled from the nine per-code tables of 5,000 rows each,
// as data entry does when a cell is left (target: under 10 ms).
#include <benchmark/benchmark.h>

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "forest_model/tests/stand_table_fixture.h"
#include "platform/rtl/convert.h"

namespace {

// 5,000 rows over 100 compartments of 10 sub-compartments and 5 stands, the group's own row
// among them.
std::vector<forest_test::TRadekKodu> Radky() {
    std::vector<forest_test::TRadekKodu> radky;
    for (int odd = 1; odd <= 100; ++odd)
        for (int d = 0; d < 10; ++d)
            for (int p = 1; p <= 5; ++p)
                radky.push_back({odd, std::string(1, static_cast<char>('a' + d)), rtl::IntToStr(p), "1", 1, odd,
                                 "text", 2});
    return radky;
}

void DoplnOchrPrirZDevitiTabulek(benchmark::State& state) {
    RegisterForestClasses();
    forest_test::TTabulkyPorostu tabulky;
    TLesniCelek celek;
    tabulky.ciselnik = celek.GetCiselnik();
    const auto radky = Radky();
    for (const char* kod : {"PO", "PP", "PR", "NPP", "NPR", "EVL", "SCHU"})
        tabulky.PoKodech(std::string("Tb_Por") + kod, std::string(kod) + "_KOD", radky);
    for (const char* kod : {"NP", "CHKO"})
        tabulky.PoKodechSeZonou(std::string("Tb_Por") + kod, std::string(kod) + "_KOD", std::string(kod) + "_Z_KOD",
                                radky);
    TLHC* lhc = celek.GetLHC();
    lhc->AktualniOddeleniVzdy()->SetODD(50);
    lhc->AktualniDilecVzdy()->SetDIL("e");
    lhc->AktualniPorostVzdy()->SetPOR("3");
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    skupina->SetPSK("1");
    for (auto _ : state) {
        skupina->DoplnOchrPrir(true);
        benchmark::DoNotOptimize(skupina->PO_KOD);
    }
    if (skupina->PO_KOD != 50) state.SkipWithError("the group's row was not found");
}
BENCHMARK(DoplnOchrPrirZDevitiTabulek)->Unit(benchmark::kMillisecond);

}  // namespace
