// Writes as the programs make them: rows posted one at a time, an UPDATE over a whole table,
// and the memory an open table holds, each beside the engine's own bulk write of the same data.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/paradox/table.h"

namespace fs = std::filesystem;

namespace {

// QUIRA_BENCH_DIR chooses the folder (a disk, or a memory file system to leave out the syncs).
fs::path BenchDir(const char* name) {
    const char* base = std::getenv("QUIRA_BENCH_DIR");
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

const std::vector<paradox::FieldDef> kFields = {{"ODD", 'I', 0}, {"DIL", 'A', 4}, {"DR", 'A', 3}, {"PODIL", 'N', 0}};

paradox::Record Row(int i) {
    return {int64_t{i % 997 * 10000 + i / 997}, std::string(1, static_cast<char>('a' + i % 26)), std::string("SM"),
            i * 0.5};
}

void MakeTable(const fs::path& dir, int rows) {
    auto t = paradox::Table::Create(dir / "T.DB", kFields, 1);
    std::vector<paradox::Record> all;
    for (int i = 0; i < rows; ++i) all.push_back(Row(i));
    if (rows) t.AppendAll(all);
}

// Row i posted through the dataset layer, as a builder posts it.
void AppendRow(db::TTable& t, int i) {
    const auto r = Row(i);
    t.Append();
    t.Fields(0).SetAsInteger(std::get<int64_t>(r[0]));
    t.Fields(1).SetAsString(std::get<std::string>(r[1]));
    t.Fields(2).SetAsString(std::get<std::string>(r[2]));
    t.Fields(3).SetAsFloat(std::get<double>(r[3]));
    t.Post();
}

}  // namespace

// A builder posting rows one at a time to a keyed table: on a shared table every Post is a
// write of its own; an exclusive table, or a shared one opened to write at the flush, is written
// once, when it closes.
enum class Writes { EachPost, Exclusive, AtFlush };
static void PostOneAtATime(benchmark::State& state, Writes writes) {
    const fs::path dir = BenchDir("post-bench");
    for (auto _ : state) {
        state.PauseTiming();
        paradox::Table::Drop(dir / "T.DB");
        MakeTable(dir, 0);
        state.ResumeTiming();
        db::TTable t;
        t.DatabaseName = dir.string();
        t.TableName = "T";
        t.Exclusive = writes == Writes::Exclusive;
        t.WriteAtFlush = writes == Writes::AtFlush;
        t.Open();
        for (int i = 0; i < state.range(0); ++i) {
            AppendRow(t, i);
        }
        t.Close();
    }
    fs::remove_all(dir);
}
static void BM_PostOneAtATime(benchmark::State& state) {
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    PostOneAtATime(state, Writes::EachPost);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    auto seconds = [](const timeval& a, const timeval& b) {
        return static_cast<double>(b.tv_sec - a.tv_sec) + static_cast<double>(b.tv_usec - a.tv_usec) * 1e-6;
    };
    // The program's own work apart from the kernel's, which is mostly the syncs.
    state.counters["user_cpu_s"] = seconds(before.ru_utime, after.ru_utime);
    state.counters["system_cpu_s"] = seconds(before.ru_stime, after.ru_stime);
}
BENCHMARK(BM_PostOneAtATime)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
static void BM_PostOneAtATimeExclusive(benchmark::State& state) { PostOneAtATime(state, Writes::Exclusive); }
BENCHMARK(BM_PostOneAtATimeExclusive)->Arg(20000)->Unit(benchmark::kMillisecond);
static void BM_PostOneAtATimeWriteAtFlush(benchmark::State& state) { PostOneAtATime(state, Writes::AtFlush); }
BENCHMARK(BM_PostOneAtATimeWriteAtFlush)->Arg(20000)->Unit(benchmark::kMillisecond);

// The least a durable post of a keyed table costs the disk, whatever the engine: one block of
// the data file and one of its index overwritten, each synced, per post (no journal, no reads,
// no encoding). Its CPU time, the kernel's mostly, is the floor under BM_PostOneAtATime's.
static void BM_TwoSyncedBlocksPerPost(benchmark::State& state) {
    const fs::path dir = BenchDir("sync-floor-bench");
    std::vector<char> block(2048, 'x');
    for (auto _ : state) {
        const int db = ::open((dir / "T.DB").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        const int px = ::open((dir / "T.PX").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (db < 0 || px < 0) return state.SkipWithError("cannot create the files");
        bool ok = true;
        for (int i = 0; i < state.range(0) && ok; ++i) {
            const off_t at = static_cast<off_t>(i % 64) * 2048;
            ok = ::pwrite(db, block.data(), block.size(), at) == static_cast<ssize_t>(block.size()) &&
                 ::fdatasync(db) == 0 && ::pwrite(px, block.data(), block.size(), 0) == static_cast<ssize_t>(block.size()) &&
                 ::fdatasync(px) == 0;
        }
        ::close(db);
        ::close(px);
        if (!ok) return state.SkipWithError("a write or sync failed");
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_TwoSyncedBlocksPerPost)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The engine's own bulk append of the same rows.
static void BM_BulkAppend(benchmark::State& state) {
    const fs::path dir = BenchDir("bulk-bench");
    for (auto _ : state) {
        state.PauseTiming();
        paradox::Table::Drop(dir / "T.DB");
        state.ResumeTiming();
        MakeTable(dir, static_cast<int>(state.range(0)));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_BulkAppend)->Arg(20000)->Unit(benchmark::kMillisecond);

// A schema upgrade's UPDATE over every row of a table.
static void BM_UpdateWholeTable(benchmark::State& state) {
    const fs::path dir = BenchDir("update-bench");
    MakeTable(dir, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        db::TQuery q;
        q.DatabaseName = dir.string();
        q.SQL.Add("UPDATE T SET PODIL = PODIL + 1");
        q.ExecSQL();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_UpdateWholeTable)->Arg(10000)->Unit(benchmark::kMillisecond);

// One bulk rewrite of the same table by the engine.
static void BM_BulkRewrite(benchmark::State& state) {
    const fs::path dir = BenchDir("rewrite-bench");
    MakeTable(dir, static_cast<int>(state.range(0)));
    auto t = paradox::Table::Open(dir / "T.DB");
    for (auto _ : state) {
        auto rows = t.ReadAll();
        for (auto& r : rows) r[3] = std::get<double>(r[3]) + 1;
        t.Restructure(t.Fields(), -1, rows);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_BulkRewrite)->Arg(10000)->Unit(benchmark::kMillisecond);

// Peak memory of a process holding an open table, against the size of the table's files.
static void BM_OpenTableMemory(benchmark::State& state) {
    const fs::path dir = BenchDir("memory-bench");
    // Made by a child, so that the rows it held are not in this process's peak.
    const pid_t child = fork();
    if (child == 0) {
        MakeTable(dir, static_cast<int>(state.range(0)));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double files = static_cast<double>(fs::file_size(dir / "T.DB") + fs::file_size(dir / "T.PX"));
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) {
        db::TTable t;
        t.DatabaseName = dir.string();
        t.TableName = "T";
        t.Open();
        benchmark::DoNotOptimize(t.RecordCount());
        t.Close();
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    state.counters["files_MB"] = files / 1e6;
    state.counters["peak_rss_growth_MB"] = static_cast<double>(after.ru_maxrss - before.ru_maxrss) / 1e3;
    state.counters["growth_per_file_byte"] = static_cast<double>(after.ru_maxrss - before.ru_maxrss) * 1e3 / files;
    fs::remove_all(dir);
}
BENCHMARK(BM_OpenTableMemory)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The cost of one shared post against the size of the table, in one run: 1,000 rows posted one
// at a time into a table of 1,000 rows and into one of 100,000 (their keys spread through the
// table's). A post's CPU time should not grow with the table; its wall-clock time holds the
// syncs of the post on top.
static void BM_SharedPostAgainstTableSize(benchmark::State& state) {
    const fs::path dir = BenchDir("post-size-bench");
    auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    constexpr int kPosts = 1000;
    // CPU and wall seconds per post into a table that holds `rows` rows first.
    auto measure = [&](int rows, double& wall) {
        state.PauseTiming();
        paradox::Table::Drop(dir / "T.DB");
        MakeTable(dir, rows);
        state.ResumeTiming();
        db::TTable t;
        t.DatabaseName = dir.string();
        t.TableName = "T";
        t.Open();
        const double cpu0 = cpuNow();
        const auto wall0 = std::chrono::steady_clock::now();
        for (int i = rows; i < rows + kPosts; ++i) {
            AppendRow(t, i);
        }
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count() / kPosts;
        const double cpu = (cpuNow() - cpu0) / kPosts;
        t.Close();
        return cpu;
    };
    double small = 0, large = 0, smallWall = 0, largeWall = 0;
    for (auto _ : state) {
        small = measure(1000, smallWall);
        large = measure(100000, largeWall);
    }
    state.counters["cpu_us_per_post_small"] = small * 1e6;
    state.counters["cpu_us_per_post_large"] = large * 1e6;
    state.counters["wall_us_per_post_small"] = smallWall * 1e6;
    state.counters["wall_us_per_post_large"] = largeWall * 1e6;
    state.counters["large_per_small_cpu"] = small > 0 ? large / small : 0;
    fs::remove_all(dir);
}
BENCHMARK(BM_SharedPostAgainstTableSize)->Unit(benchmark::kMillisecond)->Iterations(1);
