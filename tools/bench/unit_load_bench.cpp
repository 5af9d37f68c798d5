// Loading a whole forest unit the way lhc2qrm does, against a bare scan of the same tables in
// the same run: every table of the unit through db::TTable from first to last with every field
// read as text, and the raw engine scan beside it. The load should take at most about three
// times the dataset-layer scan. The peak resident memory of the run is a counter of the load.
//
// The unit is the synthetic one of 5,000 stands (seed 1), written for the run in the layouts of
// the built sample by a child process, so that the generator's memory is not the load's;
// QUIRA_BENCH_UNIT names another unit instead (its data directory, "ZDROJ" beside "PHS").
//
// BM_LoadFigures, first, gives the figures of one run as ratios: the first load of the process
// (cold memory) against the warm loads after it, the load against the dataset-layer scan, that
// scan against the raw engine scan, and the peak resident memory against the table files; beside
// it the heap a loaded unit holds, split into the unit's tables (every one open at once) and the
// rest, the model's own elements.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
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
            const pid_t dite = fork();
            if (dite == 0) {
                try {
                    unitgen::ZapisSyntetickyCelek(program / "celek", 1, postaveno / "samples");
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "the synthetic unit: %s\n", e.what());
                    _exit(1);
                }
                _exit(0);
            }
            int stav = 0;
            if (dite < 0 || waitpid(dite, &stav, 0) != dite || !WIFEXITED(stav) || WEXITSTATUS(stav) != 0) {
                chyba = "the synthetic unit could not be written";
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

std::size_t ProjdiTTable(const std::vector<fs::path>& tabulky) {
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
    return znaku;
}

std::size_t ProjdiStroj(const std::vector<fs::path>& tabulky) {
    std::size_t poli = 0;
    paradox::Record zaznam;
    for (const auto& soubor : tabulky) {
        auto t = paradox::Table::Open(soubor, paradox::OpenMode::Shared, db::Session().Passwords());
        for (std::size_t i = 0; i < t.RecordCount(); ++i) {
            t.ReadRecord(i, zaznam);
            poli += zaznam.size();
        }
    }
    return poli;
}

// The heap in use, in bytes.
double HaldaVUziti() {
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
#else
    return 0;
#endif
}

// The heap every table of the unit holds while all are open at once, in bytes.
double HaldaTabulek(const std::vector<fs::path>& tabulky) {
    const double pred = HaldaVUziti();
    std::vector<std::unique_ptr<db::TTable>> otevrene;
    for (const auto& soubor : tabulky) {
        auto t = std::make_unique<db::TTable>();
        t->TableName = soubor.string();
        t->ReadOnly = true;
        t->Open();
        otevrene.push_back(std::move(t));
    }
    return HaldaVUziti() - pred;
}

double MedianZ(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median time of a step over n runs, in seconds.
template <class F>
double Median(int n, F krok) {
    std::vector<double> casy;
    for (int i = 0; i < n; ++i) {
        const auto start = std::chrono::steady_clock::now();
        krok();
        casy.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(casy.begin(), casy.end());
    return casy[casy.size() / 2];
}

void BM_LoadFigures(benchmark::State& state) {
    auto& p = Prostredi();
    if (!p.chyba.empty()) return state.SkipWithError(p.chyba.c_str());
    const auto tabulky = p.Tabulky();
    ui::ConsoleServices tichy;
    auto nacti = [&] {
        TCelyCelek celek(p.zdroj.string());
        benchmark::DoNotOptimize(celek.Pocty().porosty);
    };
    double studene = 0, teple = 0, sken = 0, surovy = 0;
    std::vector<double> nacteniNaSken, skenNaSurovy;
    for (auto _ : state) {
        studene = Median(1, nacti);
        // The three steps taken in turn, five rounds: a machine shared with other work drifts in
        // speed, and steps measured side by side meet the same conditions. Each ratio is the
        // median of the rounds' own ratios.
        std::vector<double> t, s, r;
        for (int kolo = 0; kolo < 5; ++kolo) {
            t.push_back(Median(1, nacti));
            s.push_back(Median(1, [&] { benchmark::DoNotOptimize(ProjdiTTable(tabulky)); }));
            r.push_back(Median(1, [&] { benchmark::DoNotOptimize(ProjdiStroj(tabulky)); }));
            nacteniNaSken.push_back(t.back() / s.back());
            skenNaSurovy.push_back(s.back() / r.back());
        }
        teple = MedianZ(t);
        sken = MedianZ(s);
        surovy = MedianZ(r);
    }
    double soubory = 0;
    for (const fs::path& d : {p.zdroj, p.zdroj.parent_path() / "PHS"}) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(d, ec))
            if (e.is_regular_file(ec)) soubory += static_cast<double>(e.file_size(ec));
    }
    const double spicka = SpickaPametiKB() / 1024.0;
    double haldaCelku = 0;
    {
        const double pred = HaldaVUziti();
        TCelyCelek celek(p.zdroj.string());
        haldaCelku = HaldaVUziti() - pred;
    }
    const double haldaTabulek = HaldaTabulek(tabulky);
    state.counters["heap_unit_MiB"] = haldaCelku / (1024 * 1024);
    state.counters["heap_tables_MiB"] = haldaTabulek / (1024 * 1024);
    state.counters["heap_model_MiB"] = (haldaCelku - haldaTabulek) / (1024 * 1024);
    state.counters["cold_load_ms"] = studene * 1000;
    state.counters["warm_load_ms"] = teple * 1000;
    state.counters["ttable_scan_ms"] = sken * 1000;
    state.counters["raw_scan_ms"] = surovy * 1000;
    state.counters["cold_per_warm"] = teple > 0 ? studene / teple : 0;
    state.counters["load_per_scan"] = MedianZ(nacteniNaSken);
    state.counters["scan_per_raw"] = MedianZ(skenNaSurovy);
    state.counters["files_MiB"] = soubory / (1024 * 1024);
    state.counters["peak_rss_MiB"] = spicka;
    state.counters["peak_bound_MiB"] = 2 * soubory / (1024 * 1024) + 50;
}
BENCHMARK(BM_LoadFigures)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    for (auto _ : state) benchmark::DoNotOptimize(ProjdiTTable(tabulky));
    state.counters["peak_rss_MiB"] = SpickaPametiKB() / 1024.0;
}
BENCHMARK(BM_ScanThroughTTable)->Unit(benchmark::kMillisecond);

void BM_RawEngineScan(benchmark::State& state) {
    auto& p = Prostredi();
    if (!p.chyba.empty()) return state.SkipWithError(p.chyba.c_str());
    const auto tabulky = p.Tabulky();
    for (auto _ : state) benchmark::DoNotOptimize(ProjdiStroj(tabulky));
    state.counters["peak_rss_MiB"] = SpickaPametiKB() / 1024.0;
}
BENCHMARK(BM_RawEngineScan)->Unit(benchmark::kMillisecond);

}  // namespace
