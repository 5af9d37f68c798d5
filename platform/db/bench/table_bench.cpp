// Writing a result table the way the builders do: create, open exclusively, append, close.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/db/table.h"

static void BM_BuildResultTable(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "db-bench";
    fs::create_directories(dir);
    for (auto _ : state) {
        db::TTable t;
        t.DatabaseName = dir.string();
        t.TableName = "TRISVAN.DB";
        t.FieldDefs.Clear();
        for (int f = 0; f < 40; ++f) t.FieldDefs.Add("F" + std::to_string(f), f % 2 ? db::ftInteger : db::ftString, f % 2 ? 0 : 10);
        t.CreateTable();
        t.Exclusive = true;
        t.Open();
        for (int r = 0; r < state.range(0); ++r) {
            t.Append();
            for (int f = 0; f < 40; ++f) t.Fields(f).SetAsString(std::to_string(r + f));
            t.Post();
        }
        t.Close();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_BuildResultTable)->Arg(1000)->Unit(benchmark::kMillisecond);

static void BM_ReadAndRangeSearch(benchmark::State& state) {
    db::TDatabase d("BENCH_MEM", "", "MEMORY");
    db::TTable t;
    t.DatabaseName = "BENCH_MEM";
    t.TableName = "K";
    t.FieldDefs.Add("ODD", db::ftInteger);
    t.FieldDefs.Add("ID", db::ftInteger);
    t.IndexDefs.Add("", "ODD;ID", db::ixPrimary);
    t.CreateTable();
    t.Open();
    for (int r = 0; r < 3000; ++r) {
        t.Append();
        t.Fields(0).SetAsInteger(r / 10);
        t.Fields(1).SetAsInteger(r);
        t.Post();
    }
    int odd = 0;
    for (auto _ : state) {
        t.SetRange({odd % 300}, {odd % 300});
        benchmark::DoNotOptimize(t.RecordCount());
        ++odd;
    }
}
BENCHMARK(BM_ReadAndRangeSearch);
