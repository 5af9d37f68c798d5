// Feeds arbitrary bytes to the table reader as a .DB file (and the same bytes as its .MB).
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/paradox/dbf.h"
#include "platform/paradox/table.h"

namespace {
std::filesystem::path Dir() {
    static std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("paradox_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto db = Dir() / "F.DB";
    const auto mb = Dir() / "F.MB";
    for (const auto& p : {db, mb}) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        // The protected samples' password, so that their corpus entries reach the cipher.
        auto t = paradox::Table::Open(db, paradox::OpenMode::ReadOnly, {"123"});
        t.Scan([](size_t, const paradox::Record&) { return true; });
        if (t.Info().KeyFieldCount > 0 && t.RecordCount() > 0) t.LowerBound(t.ReadRecord(0));
    } catch (const paradox::Error&) {
    }
    try {
        paradox::DbfTable::Open(db);
    } catch (const paradox::Error&) {
    }
    return 0;
}
