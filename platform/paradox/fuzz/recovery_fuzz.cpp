// Feeds a recovery record (first byte even: a commit record NAME.DB.cmt, odd: a rollback journal
// NAME.DB.jnl, with bit 1 its checksum made valid) planted beside a table, then opens the table
// for writing. Whatever the record says, nothing but the table's own files may change: the
// decoys beside and outside the folder and another table's file are checked after each run.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/paradox/commit.h"
#include "platform/paradox/format.h"
#include "platform/paradox/table.h"

namespace fs = std::filesystem;

namespace {

struct Place {
    fs::path Root, Unit;
    std::map<fs::path, std::vector<uint8_t>> Table;   // the table's files as made
    std::map<fs::path, std::vector<uint8_t>> Decoys;  // must never change
};

void Put(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

const Place& Made() {
    static const Place place = [] {
        Place p;
        p.Root = fs::temp_directory_path() / ("paradox_recovery_fuzz_" + std::to_string(::getpid()));
        p.Unit = p.Root / "unit";
        fs::remove_all(p.Root);
        fs::create_directories(p.Unit);
        {
            auto t = paradox::Table::Create(p.Unit / "T.DB", {{"K", 'I', 0}, {"V", 'A', 12}, {"M", 'M', 10}}, 1);
            std::vector<paradox::Record> rows;
            for (int64_t k = 1; k <= 60; ++k)
                rows.push_back({k, "r" + std::to_string(k), paradox::Bytes(k % 3 ? 4 : 40, 'm')});
            t.AppendAll(rows);
            t.AddIndex("", {"V"});
        }
        paradox::Table::Create(p.Unit / "OTHER.DB", {{"K", 'I', 0}}, 1).AppendAll({{int64_t{7}}});
        for (const auto& e : fs::directory_iterator(p.Unit)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("T.", 0) == 0 && e.path().extension() != ".lck")
                p.Table[e.path()] = paradox::format::ReadFile(e.path());
        }
        for (const auto& [path, bytes] : std::map<fs::path, std::string>{
                 {p.Root / "decoy", "outside the data folder\n"}, {p.Unit / "DECOY.TXT", "beside the tables\n"}}) {
            Put(path, Bytes(bytes));
        }
        for (const auto& e : fs::recursive_directory_iterator(p.Root))
            if (e.is_regular_file() && p.Table.count(e.path()) == 0 && e.path().extension() != ".lck")
                p.Decoys[e.path()] = paradox::format::ReadFile(e.path());
        return p;
    }();
    return place;
}

uint64_t Sum(const std::vector<uint8_t>& d) { return paradox::JournalChecksum(d.data(), d.size()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Place& p = Made();
    if (size < 1) return 0;
    // The table as made, with nothing else of its family beside it.
    for (const auto& e : fs::directory_iterator(p.Unit))
        if (p.Table.count(e.path()) == 0 && p.Decoys.count(e.path()) == 0) fs::remove_all(e.path());
    for (const auto& [path, bytes] : p.Table) Put(path, bytes);
    Put(p.Unit / "T.DB.new1", Bytes("a temporary"));
    std::vector<uint8_t> record(data + 1, data + size);
    const bool journal = data[0] & 1;
    if (journal && (data[0] & 2) && record.size() >= 8) {
        record.resize(record.size() - 8);
        const uint64_t sum = Sum(record);
        for (int i = 0; i < 8; ++i) record.push_back(static_cast<uint8_t>(sum >> (8 * i)));
    }
    Put(p.Unit / (journal ? "T.DB.jnl" : "T.DB.cmt"), record);
    try {
        auto t = paradox::Table::Open(p.Unit / "T.DB", data[0] & 4 ? paradox::OpenMode::Exclusive : paradox::OpenMode::Shared);
        t.Scan([](size_t, const paradox::Record&) { return true; });
    } catch (const paradox::Error&) {
    }
    for (const auto& e : fs::directory_iterator(p.Root))
        if (e.path() != p.Unit && p.Decoys.count(e.path()) == 0) {
            std::fprintf(stderr, "%s made by a planted record\n", e.path().c_str());
            std::abort();
        }
    for (const auto& [path, bytes] : p.Decoys) {
        std::error_code ec;
        if (!fs::exists(path, ec) || paradox::format::ReadFile(path) != bytes) {
            std::fprintf(stderr, "%s changed by a planted record\n", path.c_str());
            std::abort();
        }
    }
    return 0;
}
