// Loading a whole forest unit the way lhc2qrm does, against a bare scan of the same tables in
// the same run: every table of the unit through db::TTable from first to last with every field
// read as text, and the raw engine scan beside it. The load should take at most about three
// times the dataset-layer scan. The peak resident memory of the run is a counter of the load.
//
// The unit is the synthetic one of 5,000 stands (seed 1), written for the run in the layouts of
// the built sample; QUIRA_BENCH_UNIT names another unit instead (its data directory, "ZDROJ"
// beside "PHS").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data_sources/startup.h"
#include "tools/bench/bench_programs.h"
#include "data_sources/whole_unit.h"
#include "tools/unit_generator.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/paradox/table.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace fs = std::filesystem;

namespace {

// A programs' directory of the run's own (its qdl.ini is written by the load), with the code
// tables and volume tables built beside the programs.
struct TProstredi {
    fs::path program, zdroj;
    std::string chyba;
    TProstredi() {
        const char* celek = std::getenv("QUIRA_BENCH_UNIT");
        if (celek && !fs::is_directory(celek)) {
            chyba = "QUIRA_BENCH_UNIT names no data directory";
            return;
        }
        const fs::path postaveno = os::ApplicationDir();
        program = fs::temp_directory_path() / ("quira-load-bench-" + std::to_string(::getpid()));
        fs::remove_all(program);
        fs::create_directories(program);
        if (celek) {
            zdroj = fs::absolute(celek);
        } else {
            try {
                unitgen::ZapisSyntetickyCelek(program / "celek", 1, postaveno / "samples");
            } catch (const std::exception& e) {
                chyba = std::string("the synthetic unit: ") + e.what();
                return;
            }
            zdroj = program / "celek" / "ZDROJ";
        }
        bench::PripravProgramy(postaveno, program);
    }
    ~TProstredi() {
        std::error_code ec;
        if (!program.empty()) fs::remove_all(program, ec);
    }
    // The unit's tables: the data directory's and its owner-data sibling's.
    std::vector<fs::path> Tabulky() const {
        std::vector<fs::path> out;
        for (const fs::path& d : {zdroj, zdroj.parent_path() / "PHS"}) {
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(d, ec))
                if (rtl::UpperCase(e.path().extension().string()) == ".DB") out.push_back(e.path());
        }
        return out;
    }
};

TProstredi& Prostredi() {
    static TProstredi p;
    return p;
}

void BM_LoadAsLhc2qrm(benchmark::State& state) {
    auto& p = Prostredi();
    if (!p.chyba.empty()) return state.SkipWithError(p.chyba.c_str());
    bench::NactiCelyCelek(state, p.zdroj);
    state.counters["peak_rss_MiB"] = SpickaPametiKB() / 1024.0;
}
BENCHMARK(BM_LoadAsLhc2qrm)->Unit(benchmark::kMillisecond);

void BM_ScanThroughTTable(benchmark::State& state) {
    auto& p = Prostredi();
    if (!p.chyba.empty()) return state.SkipWithError(p.chyba.c_str());
    const auto tabulky = p.Tabulky();
    for (auto _ : state) {
        std::size_t znaku = 0;
        for (const auto& soubor : tabulky) {
            db::TTable t;
            t.TableName = soubor.string();
            t.ReadOnly = true;
            t.Open();
            for (t.First(); !t.Eof(); t.Next())
                for (int f = 0; f < t.FieldCount(); ++f) znaku += t.Fields(f).AsString().size();
            t.Close();
        }
        benchmark::DoNotOptimize(znaku);
    }
}
BENCHMARK(BM_ScanThroughTTable)->Unit(benchmark::kMillisecond);

void BM_RawEngineScan(benchmark::State& state) {
    auto& p = Prostredi();
    if (!p.chyba.empty()) return state.SkipWithError(p.chyba.c_str());
    const auto tabulky = p.Tabulky();
    for (auto _ : state) {
        std::size_t poli = 0;
        paradox::Record zaznam;
        for (const auto& soubor : tabulky) {
            auto t = paradox::Table::Open(soubor, paradox::OpenMode::Shared, db::Session().Passwords());
            for (std::size_t i = 0; i < t.RecordCount(); ++i) {
                t.ReadRecord(i, zaznam);
                poli += zaznam.size();
            }
        }
        benchmark::DoNotOptimize(poli);
    }
}
BENCHMARK(BM_RawEngineScan)->Unit(benchmark::kMillisecond);

}  // namespace
