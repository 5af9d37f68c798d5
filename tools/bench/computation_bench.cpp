// The report program's computation on the synthetic unit of 5,000 stands in the newer taxation
// tables, against a full load of the same unit in the same run: the head and the first
// compartment (ObnovANactiVse), then every compartment (NactiOddeleniTax) to the end. Both passes
// of the run walk the unit that way, so the run's time outside its loading is its time less two
// loads; the target is at most one load. The peak resident memory of the run is a counter.
// QUIRA_BENCH_KEEP names a folder that receives the run's result tables, so that two builds
// can be shown to compute the same tables. QUIRA_BENCH_SCALE=N makes the unit N times larger
// (N × 100 compartments, N × 5,000 stands, the rest in proportion), to show that the run grows
// as the unit does; QUIRA_BENCH_SAMPLE=1 runs on the built sample instead (with
// QUIRA_BENCH_KEEP, the tables of the sample to compare between two builds).
//
// The load weighed against is a warm one, as the run's own loads are; the first, cold, is a
// counter of its own. Loads and runs alternate five times and each figure is the least of its
// five; the run's CPU time outside its loading is also given as the median of the five rounds.
// Beside the wall-clock figures the run gives its own CPU time against the load's: the wall
// clock of the run holds its waits for the disk (the result tables' writes), which the CPU time
// does not.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "data_sources/forest_unit.h"
#include "data_sources/source_choice.h"
#include "data_sources/startup.h"
#include "data_sources/whole_unit.h"
#include "platform/db/session.h"
#include "platform/os/paths.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/report_state.h"
#include "report/shell/unit_load.h"
#include "report/tables/computation.h"
#include "tools/unit_generator.h"

namespace fs = std::filesystem;

namespace {

double CasCPU() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The kernel's share of this thread's CPU time so far.
double CasJadra() {
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    return static_cast<double>(r.ru_stime.tv_sec) + static_cast<double>(r.ru_stime.tv_usec) * 1e-6;
}

// The wall-clock time of a step, its CPU time into cpu and the kernel's part of that into jadro.
double Sekundy(const std::function<void()>& krok, double& cpu, double& jadro) {
    const double cpuStart = CasCPU(), jadroStart = CasJadra();
    const auto start = std::chrono::steady_clock::now();
    krok();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu = CasCPU() - cpuStart;
    jadro = CasJadra() - jadroStart;
    return wall;
}

// A programs' directory and the synthetic unit of the run's own, the unit loaded as the
// report program loads it.
struct TProstredi {
    fs::path koren;
    std::string chyba;
    std::unique_ptr<TFDexaGlo> glo;

    TProstredi() {
        const fs::path postaveno = os::ApplicationDir();
        if (!fs::is_directory(postaveno / "samples" / "ZDROJ")) {
            chyba = "the built sample is missing beside the benchmark";
            return;
        }
        koren = fs::temp_directory_path() / ("quira-computation-bench-" + std::to_string(::getpid()));
        fs::remove_all(koren);
        const fs::path program = koren / "prog", data = koren / "LHP" / "ZDROJ";
        fs::create_directories(program);
        for (const char* d : {"ciselnik", "ObjULT"}) fs::copy(postaveno / d, program / d, fs::copy_options::recursive);
        const char* nasobek = std::getenv("QUIRA_BENCH_SCALE");
        const int n = nasobek ? std::max(1, std::atoi(nasobek)) : 1;
        if (std::getenv("QUIRA_BENCH_SAMPLE")) {
            fs::create_directories(koren / "LHP");
            for (const char* d : {"ZDROJ", "PHS"})
                fs::copy(postaveno / "samples" / d, koren / "LHP" / d, fs::copy_options::recursive);
        } else if (n == 1) {
            unitgen::ZapisSyntetickyCelek(koren / "LHP", 1, postaveno / "samples");
        } else {
            unitgen::TTvarCelku tvar = unitgen::TvarSynteticky();
            tvar.oddeleni.clear();
            for (int i = 1; i <= 100 * n; ++i) tvar.oddeleni.push_back(i);
            for (int* pocet : {&tvar.dilce, &tvar.porosty, &tvar.skupiny, &tvar.etaze, &tvar.dreviny, &tvar.poskozeni,
                               &tvar.navrhy, &tvar.bezlesi, &tvar.jinePozemky, &tvar.ostatniPlochy, &tvar.prekryvy,
                               &tvar.zvlStatuty, &tvar.poznamkyPorostu, &tvar.poznamkySkupin, &tvar.smes.kategorie,
                               &tvar.smes.statuty, &tvar.smes.fenotypy, &tvar.smes.mzd, &tvar.smes.poznamkyMzd,
                               &tvar.smes.mladeTezby, &tvar.smes.duvod5, &tvar.smes.vychova, &tvar.smes.katastry})
                *pocet *= n;
            unitgen::ZapisTabulky(unitgen::VytvorCelek(tvar, 1), postaveno / "samples", koren / "LHP");
        }
        std::ofstream(program / "qdl.ini", std::ios::binary) << "[DATABASE]\r\nDATA=PATH=" << data.string() << "\r\n";
        os::SetApplicationDir(program.string());
        StartCommonLibrary();
        glo = std::make_unique<TFDexaGlo>();
        glo->FormCreate();
        AdresarDat = data.string();
        NactiLesniCelek();
        if (!glo->NastavProstredi()) chyba = "the report program's set-up failed";
    }
    ~TProstredi() {
        if (glo) glo->FormDestroy();
        glo.reset();
        UvolniLesniCelek();
        std::error_code ec;
        if (const char* kam = std::getenv("QUIRA_BENCH_KEEP"); kam && !koren.empty()) {
            fs::create_directories(kam, ec);
            fs::copy(koren / "LHP" / "ZDROJ" / "Tabulky", kam, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        }
        if (!koren.empty()) fs::remove_all(koren, ec);
    }
};

// QUIRA_BENCH_ROUNDS=N takes N rounds instead (one is enough under an instruction counter).
int Kola() {
    const char* n = std::getenv("QUIRA_BENCH_ROUNDS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 5;
}

void BM_LoadThenComputation(benchmark::State& state) {
    ui::ConsoleServices tichy;
    ui::IServices* predchozi = ui::SetServices(&tichy);
    TProstredi p;
    if (!p.chyba.empty()) {
        ui::SetServices(predchozi);
        return state.SkipWithError(p.chyba.c_str());
    }
    double studene = 0, nacteni = 0, vypocet = 0, nacteniCPU = 0, vypocetCPU = 0, nacteniJadro = 0, vypocetJadro = 0;
    std::vector<double> podily;  // each round's run outside its loading against that round's load
    auto nacti = [] {
        LesniCelek->ObnovANactiVse();
        while (!LesniCelek->JeKonecDat()) LesniCelek->NactiOddeleniTax(false);
    };
    for (auto _ : state) {
        // The first load of the process pays for its fresh memory; the run's loads reuse it, so
        // a warm load is the one to weigh the run against.
        studene = Sekundy(nacti, nacteniCPU, nacteniJadro);
        // A machine shared with other work slows single steps at random: each figure is the
        // least of a few, loads and runs taken in turn so that both meet the same conditions.
        nacteni = vypocet = nacteniCPU = vypocetCPU = std::numeric_limits<double>::max();
        podily.clear();
        for (int kolo = 0, kola = Kola(); kolo < kola; ++kolo) {
            double cpu = 0, jadro = 0;
            nacteni = std::min(nacteni, Sekundy(nacti, cpu, jadro));
            const double nacteniKola = cpu;
            if (cpu < nacteniCPU) nacteniCPU = cpu, nacteniJadro = jadro;
            vypocet = std::min(vypocet, Sekundy([] { SpustVypocet(); }, cpu, jadro));
            if (cpu < vypocetCPU) vypocetCPU = cpu, vypocetJadro = jadro;
            if (nacteniKola > 0) podily.push_back((cpu - 2 * nacteniKola) / nacteniKola);
        }
    }
    state.counters["cold_load_ms"] = studene * 1000;
    state.counters["load_ms"] = nacteni * 1000;
    state.counters["run_ms"] = vypocet * 1000;
    state.counters["run_outside_loading_ms"] = (vypocet - 2 * nacteni) * 1000;
    state.counters["outside_per_load"] = nacteni > 0 ? (vypocet - 2 * nacteni) / nacteni : 0;
    state.counters["load_cpu_ms"] = nacteniCPU * 1000;
    state.counters["run_cpu_ms"] = vypocetCPU * 1000;
    // Of those least CPU times, the kernel's part (page faults, the result tables' writes).
    state.counters["load_sys_ms"] = nacteniJadro * 1000;
    state.counters["run_sys_ms"] = vypocetJadro * 1000;
    state.counters["cpu_outside_per_load"] = nacteniCPU > 0 ? (vypocetCPU - 2 * nacteniCPU) / nacteniCPU : 0;
    // The least times of a run and of a load may come from rounds that met different conditions;
    // a load and the run right after it meet the same, so the median of the rounds' own figures
    // is the steadier one.
    std::sort(podily.begin(), podily.end());
    state.counters["cpu_outside_per_load_median"] = podily.empty() ? 0 : podily[podily.size() / 2];
    // The run's wall-clock time it spent off the CPU (waiting for the disk, mostly).
    state.counters["run_waiting_ms"] = std::max(0.0, vypocet - vypocetCPU) * 1000;
    state.counters["peak_rss_MiB"] = SpickaPametiKB() / 1024.0;
    ui::SetServices(predchozi);
}
BENCHMARK(BM_LoadThenComputation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
