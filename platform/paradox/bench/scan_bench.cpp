// Scan of 1,000,000 records of 10 mixed fields: our engine against SQLite's SELECT *, and a
// password-protected copy of the table against the plain one.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/paradox/table.h"

namespace {

namespace fs = std::filesystem;
using namespace paradox;

// Row count of both engines' data. MakeParadoxTable also checks it against a table left by an
// earlier run, so changing it makes both .DB files be built anew.
constexpr size_t kRows = 1000000;

// The folder stays after the run, which lets a later run find the .DB tables again.
fs::path Dir() {
    auto d = fs::temp_directory_path() / "paradox_scan_bench";
    fs::create_directories(d);
    return d;
}

// The row depends on i alone, so every engine stores the same data. Row 13 gives "Porost 13",
// 3.25, 14 February 2013, 13, 0.13, false, 13000 ms, "smrk" and 91. The day never passes 28, so
// the date exists in every month, and the time wraps to 0 at row 86400.
Record Row(size_t i) {
    char name[32];
    std::snprintf(name, sizeof name, "Porost %zu", i);
    return {Value{static_cast<int64_t>(i)},
            Value{std::string(name)},
            Value{static_cast<double>(i) * 0.25},
            Value{Date{2000 + static_cast<int>(i % 25), 1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28)}},
            Value{static_cast<int64_t>(i % 1000)},
            Value{static_cast<double>(i % 10000) / 100.0},
            Value{i % 2 == 0},
            Value{Time{static_cast<int32_t>((i * 1000) % 86400000)}},
            Value{std::string(i % 3 ? "smrk" : "buk")},
            Value{static_cast<int64_t>(i * 7 % 100000)}};
}

const std::string kPassword = "8KQ7T1W";

// Reuses a table from an earlier run when it opens with this password and has the expected count
// and encryption. The contents are not compared, so after a change to Row or to the columns the
// old files have to be deleted by hand.
fs::path MakeParadoxTable(const std::string& name, const std::string& password) {
    fs::path p = Dir() / name;
    bool ok = false;
    // An Error on opening just leaves ok false and leads to a rebuild; an exception of another
    // type still ends the run.
    try {
        auto t = Table::Open(p, OpenMode::ReadOnly, {password});
        ok = t.RecordCount() == kRows && t.Info().Encrypted == !password.empty();
    } catch (const Error&) {
    }
    if (!ok) {
        // The table opened for the check went out of scope with the try block, so this function no
        // longer holds it when it is dropped.
        Table::Drop(p);
        CreateOptions options;
        options.Password = password;
        // The columns stand in the order of Row's values. The longest name, "Porost 999999", takes
        // 13 of NAZEV's 20 characters.
        auto t = Table::Create(p,
                               {{"ID", 'I', 0}, {"NAZEV", 'A', 20}, {"PLOCHA", 'N', 0}, {"DATUM", 'D', 0},
                                {"VEK", 'S', 0}, {"CENA", '$', 0}, {"PLATNY", 'L', 0}, {"CAS", 'T', 0},
                                {"DRUH", 'A', 10}, {"KOD", 'I', 0}},
                               1, options);
        // The whole set is built in memory first and handed over in a single AppendAll.
        std::vector<Record> rows;
        rows.reserve(kRows);
        for (size_t i = 0; i < kRows; ++i) rows.push_back(Row(i));
        t.AppendAll(rows);
    }
    return p;
}

// The static is set on the first call only, so the table is checked or built once per process
// however often the benchmark function is run.
const fs::path& ParadoxTable() {
    static fs::path path = MakeParadoxTable("SCAN.DB", "");
    return path;
}

const fs::path& ProtectedTable() {
    static fs::path path = MakeParadoxTable("SCANP.DB", kPassword);
    return path;
}

// Unlike the .DB tables, this file is removed and filled again in each process that asks for it.
const fs::path& SqliteFile() {
    static fs::path path = [] {
        fs::path p = Dir() / "scan.sqlite";
        fs::remove(p);
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        // The script ends with BEGIN, so all the inserts share one transaction up to the COMMIT
        // below; otherwise SQLite would commit every row by itself.
        sqlite3_exec(db,
                     "CREATE TABLE scan(id INTEGER PRIMARY KEY, nazev TEXT, plocha REAL, datum INTEGER, vek INTEGER,"
                     " cena REAL, platny INTEGER, cas INTEGER, druh TEXT, kod INTEGER);BEGIN",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO scan VALUES(?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
        for (size_t i = 0; i < kRows; ++i) {
            Record r = Row(i);
            sqlite3_bind_int64(st, 1, std::get<int64_t>(r[0]));
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not
            // depend on r staying alive.
            sqlite3_bind_text(st, 2, std::get<std::string>(r[1]).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, std::get<double>(r[2]));
            sqlite3_bind_int64(st, 4, DaysFromDate(std::get<Date>(r[3])));
            sqlite3_bind_int64(st, 5, std::get<int64_t>(r[4]));
            sqlite3_bind_double(st, 6, std::get<double>(r[5]));
            sqlite3_bind_int(st, 7, std::get<bool>(r[6]));
            sqlite3_bind_int(st, 8, std::get<Time>(r[7]).Milliseconds);
            sqlite3_bind_text(st, 9, std::get<std::string>(r[8]).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 10, std::get<int64_t>(r[9]));
            sqlite3_step(st);
            // A stepped statement must be reset before new values can be bound to it for the next
            // row.
            sqlite3_reset(st);
        }
        // sqlite3_close refuses to close a connection that still has an unfinalized statement.
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return p;
    }();
    return path;
}

// Opens the table and decodes every field of every record.
void Scan(benchmark::State& state, const fs::path& p) {
    for (auto _ : state) {
        // Opening lies inside the timed loop, so its cost is part of each result. The plain table
        // is given the password too, which keeps both benchmarks on the same calls.
        auto t = Table::Open(p, OpenMode::ReadOnly, {kPassword});
        Record r;
        int64_t sum = 0;
        for (size_t i = 0; i < t.RecordCount(); ++i) {
            t.ReadRecord(i, r);
            sum += std::get<int64_t>(r[0]) + static_cast<int64_t>(std::get<std::string>(r[1]).size());
        }
        benchmark::DoNotOptimize(sum);
        // Adds to the running count: three iterations report 3,000,000 items.
        state.SetItemsProcessed(state.items_processed() + static_cast<int64_t>(t.RecordCount()));
    }
}
void BM_ParadoxScan(benchmark::State& state) { Scan(state, ParadoxTable()); }
BENCHMARK(BM_ParadoxScan)->Unit(benchmark::kMillisecond);

// The same rows protected: every data block is deciphered as it is read.
void BM_ParadoxProtectedScan(benchmark::State& state) { Scan(state, ProtectedTable()); }
BENCHMARK(BM_ParadoxProtectedScan)->Unit(benchmark::kMillisecond);

void BM_SqliteScan(benchmark::State& state) {
    // Fetched before the loop so that filling the file is not timed; the Paradox benchmarks get
    // their path before Scan's loop likewise.
    const fs::path& p = SqliteFile();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        // The column order fixes the indexes used below: 2 and 5 are read as doubles, 1 and 8 as
        // text, the others as integers.
        sqlite3_prepare_v2(db, "SELECT id, nazev, plocha, datum, vek, cena, platny, cas, druh, kod FROM scan", -1, &st,
                           nullptr);
        int64_t sum = 0, rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += sqlite3_column_int64(st, 0);
            sum += sqlite3_column_bytes(st, 1);
            const unsigned char* text = sqlite3_column_text(st, 1);
            benchmark::DoNotOptimize(text);
            for (int c = 2; c < 10; ++c) {
                if (c == 2 || c == 5) benchmark::DoNotOptimize(sqlite3_column_double(st, c));
                else if (c == 8) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                else sum += sqlite3_column_int64(st, c);
            }
            ++rows;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        benchmark::DoNotOptimize(sum);
        state.SetItemsProcessed(state.items_processed() + rows);
    }
}
BENCHMARK(BM_SqliteScan)->Unit(benchmark::kMillisecond);

}  // namespace
