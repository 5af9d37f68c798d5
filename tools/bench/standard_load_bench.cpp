// Loading a forest unit from the data standard's files compartment by compartment (as lhc2qrm
// does), against a bare scan of the same three files by their readers in the same run. The load
// should take at most about three times the scan.
//
// The unit is the synthetic one of the taxation load benchmark (same shape and seed), its
// species, unstocked-land and other-land rows written as PP.FST, BZL.FST and JP.FST, one row per
// species, grouped by compartment.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data_sources/standard_files.h"
#include "data_sources/startup.h"
#include "data_sources/whole_unit.h"
#include "platform/os/paths.h"
#include "platform/rtl/code_page.h"
#include "platform/ui/service/ui_service.h"
#include "tools/unit_generator.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kSemeno = 2021;

std::string Text(const paradox::Value& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    if (const auto* x = std::get_if<double>(&v)) {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", *x);
        return b;
    }
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

// The rows of one table by their ID, each as field -> text.
using TRadky = std::map<std::string, std::map<std::string, std::string>>;

TRadky PodleId(const unitgen::TTabulky& celek, const std::string& tabulka) {
    TRadky out;
    auto it = celek.find(tabulka);
    if (it == celek.end()) return out;
    for (const auto& radek : it->second) {
        std::map<std::string, std::string> r;
        for (const auto& [pole, hodnota] : radek) r[pole] = Text(hodnota);
        out[r["ID"]] = std::move(r);
    }
    return out;
}

struct TZapis {
    int odd = 0;
    std::string radek;
};

void ZapisFst(const fs::path& soubor, const std::vector<std::string>& sloupce, std::vector<TZapis> radky) {
    std::stable_sort(radky.begin(), radky.end(), [](const TZapis& a, const TZapis& b) { return a.odd < b.odd; });
    std::ofstream f(soubor, std::ios::binary);
    f << ";\r\n|\r\n" << sloupce.size() << "\r\n";
    for (const auto& s : sloupce) f << s << "\r\n";
    f << radky.size() << "\r\n";
    for (const auto& r : radky) f << rtl::EncodeText(rtl::kCodePage852, r.radek) << "\r\n";
}

// The synthetic unit as three standard files.
void ZapisStandard(const fs::path& cil) {
    const unitgen::TTabulky celek = unitgen::VytvorCelek(unitgen::TvarSynteticky(), kSemeno);
    const TRadky odd = PodleId(celek, "ZDROJ/ODDELENI.DB"), dil = PodleId(celek, "ZDROJ/DILEC.DB"),
                 por = PodleId(celek, "ZDROJ/POROST.DB"), ps = PodleId(celek, "ZDROJ/PS.DB"),
                 etaz = PodleId(celek, "ZDROJ/ETAZ.DB");
    auto nad = [](const TRadky& t, const std::string& id) -> const std::map<std::string, std::string>& {
        static const std::map<std::string, std::string> zadny;
        auto it = t.find(id);
        return it == t.end() ? zadny : it->second;
    };
    auto hodnota = [](const std::map<std::string, std::string>& r, const char* pole) {
        auto it = r.find(pole);
        return it == r.end() ? std::string() : it->second;
    };
    auto oznaceni = [&](const std::string& idPor, std::string& text) {
        const auto& p = nad(por, idPor);
        const auto& d = nad(dil, hodnota(p, "VAZBA"));
        const auto& o = nad(odd, hodnota(d, "VAZBA"));
        const int c = std::stoi("0" + hodnota(o, "ODD"));
        text = std::to_string(c) + ";" + hodnota(d, "DIL") + ";" + hodnota(p, "POR");
        return c;
    };
    std::vector<TZapis> pp;
    for (const auto& [id, r] : PodleId(celek, "ZDROJ/DREVINA.DB")) {
        const auto& e = nad(etaz, hodnota(r, "VAZBA"));
        const auto& s = nad(ps, hodnota(e, "VAZBA"));
        std::string text;
        const int c = oznaceni(hodnota(s, "VAZBA"), text);
        text += ";" + hodnota(s, "PSK") + ";" + hodnota(e, "ETAZ") + ";" + hodnota(r, "DR_ZKR");
        for (const char* p : {"PSK_P", "LT"}) text += ";" + hodnota(s, p);
        for (const char* p : {"VEK", "HS", "ETAZ_PS"}) text += ";" + hodnota(e, p);
        for (const char* p : {"ZAST", "VYSKA", "TLOUSTKA", "BON_A", "DR_ZAS_HA"}) text += ";" + hodnota(r, p);
        pp.push_back({c, text});
    }
    ZapisFst(cil / "PP.FST", {"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "PSK_P", "LT", "VEK", "HS", "ETAZ_PS", "ZAST",
                              "VYSKA", "TLOUSTKA", "BON_A", "DR_ZAS_HA"},
             pp);
    for (const auto& [tabulka, soubor, pole] : {std::tuple{"ZDROJ/BEZLESI.DB", "BZL.FST", "BZL"},
                                                 std::tuple{"ZDROJ/JINE_POZ.DB", "JP.FST", "JP"}}) {
        std::vector<TZapis> radky;
        int n = 0;
        for (const auto& [id, r] : PodleId(celek, tabulka)) {
            std::string text;
            const int c = oznaceni(hodnota(r, "VAZBA"), text);
            radky.push_back({c, text + ";" + std::to_string(++n % 9 + 1) + ";" + hodnota(r, (std::string(pole) + "_P").c_str())});
        }
        ZapisFst(cil / soubor, {"ODD", "DIL", "POR", pole, std::string(pole) + "_P"}, radky);
    }
    std::ofstream(cil / "KATALOG.FST", std::ios::binary) << "1998\r\n";
    std::ofstream(cil / "LHC.FST", std::ios::binary) << ";\r\n|\r\n2\r\nLHC_KOD\r\nLHC_NAZ\r\n1\r\n512301;Synteticky\r\n";
}

// A programs' directory of the run's own (its qdl.ini is written by the load) with the volume
// tables built beside the programs, and the unit's standard directory.
struct TProstredi {
    fs::path koren, program, data;
    TProstredi() {
        const fs::path postaveno = os::ApplicationDir();
        koren = fs::temp_directory_path() / ("quira-standard-bench-" + std::to_string(::getpid()));
        fs::remove_all(koren);
        program = koren / "prog";
        data = koren / "STD";
        fs::create_directories(program);
        fs::create_directories(data);
        for (const char* d : {"ciselnik", "ObjULT"})
            if (fs::exists(postaveno / d)) fs::copy(postaveno / d, program / d, fs::copy_options::recursive);
        os::SetApplicationDir(program.string() + "/");
        StartCommonLibrary();
        ZapisStandard(data);
    }
    ~TProstredi() {
        std::error_code ec;
        fs::remove_all(koren, ec);
    }
};

TProstredi& Prostredi() {
    static TProstredi p;
    return p;
}

// The time is the load's alone. Counting the species checks that the unit was read, and the
// unit is freed when it is closed, not while it is read: both run outside the timing, and their
// own times are reported beside it.
void BM_LoadStandardByCompartment(benchmark::State& state) {
    auto& p = Prostredi();
    ui::ConsoleServices tichy;
    using THodiny = std::chrono::steady_clock;
    double pocitani = 0, uvolneni = 0;
    for (auto _ : state) {
        auto celek = std::make_unique<TCelyCelek>(p.data.string());
        state.PauseTiming();
        const auto t0 = THodiny::now();
        benchmark::DoNotOptimize(celek->Pocty().dreviny);
        const auto t1 = THodiny::now();
        celek.reset();
        const auto t2 = THodiny::now();
        pocitani += std::chrono::duration<double, std::milli>(t1 - t0).count();
        uvolneni += std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["count_ms"] = pocitani / n;
    state.counters["free_ms"] = uvolneni / n;
}
BENCHMARK(BM_LoadStandardByCompartment)->Unit(benchmark::kMillisecond);

void BM_ScanStandardFiles(benchmark::State& state) {
    auto& p = Prostredi();
    for (auto _ : state) {
        std::size_t znaku = 0;
        for (const char* soubor : {"PP.FST", "BZL.FST", "JP.FST"}) {
            TPrenasecZeStandarduData ctecka((p.data / soubor).string());
            for (ctecka.NactiDalsiRadek(); !ctecka.GetKonec(); ctecka.NactiDalsiRadek())
                for (int i = 0; i < ctecka.PocetHodnotHlavicky; ++i) znaku += ctecka.HodnotaPolozky(7).size();
        }
        benchmark::DoNotOptimize(znaku);
    }
}
BENCHMARK(BM_ScanStandardFiles)->Unit(benchmark::kMillisecond);

}  // namespace
