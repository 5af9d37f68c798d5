#pragma once
// What the load benchmarks share: a programs' directory of the run's own with the code and
// volume tables built beside the programs, and a whole unit loaded as lhc2qrm loads it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data_sources/startup.h"
#include "data_sources/whole_unit.h"
#include "platform/db/session.h"
#include "platform/os/paths.h"
#include "platform/ui/service/ui_service.h"

namespace bench {

inline void PripravProgramy(const std::filesystem::path& postaveno, const std::filesystem::path& program) {
    namespace fs = std::filesystem;
    for (const char* d : {"ciselnik", "ObjULT"})
        if (fs::exists(postaveno / d)) fs::copy(postaveno / d, program / d, fs::copy_options::recursive);
    os::SetApplicationDir(program.string());
    StartCommonLibrary();
    auto& session = db::Session();
    session.AddPassword(session.PasswordSettings.Second);
}

inline void NactiCelyCelek(benchmark::State& state, const std::filesystem::path& zdroj) {
    ui::ConsoleServices tichy;
    for (auto _ : state) {
        TCelyCelek celek(zdroj.string());
        benchmark::DoNotOptimize(celek.Pocty().porosty);
    }
}

}  // namespace bench
