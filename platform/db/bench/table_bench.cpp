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

// A loader's walk: every master row, and the detail rows each master row links to.
static void BM_MasterDetailWalk(benchmark::State& state) {
    db::TDatabase d("BENCH_MD", "", "MEMORY");
    const int masters = static_cast<int>(state.range(0));
    auto make = [&](const char* name, int rows, int perMaster) {
        db::TTable t;
        t.DatabaseName = "BENCH_MD";
        t.TableName = name;
        t.FieldDefs.Add("ODD", db::ftInteger);
        t.FieldDefs.Add("ID", db::ftInteger);
        t.FieldDefs.Add("TEXT", db::ftString, 20);
        t.IndexDefs.Add("", "ODD;ID", db::ixPrimary);
        t.CreateTable();
        t.Open();
        // Appended in descending order, so the view really has to sort.
        for (int r = rows - 1; r >= 0; --r) {
            t.Append();
            t.Fields(0).SetAsInteger(r / perMaster);
            t.Fields(1).SetAsInteger(r);
            t.Fields(2).SetAsString("row " + std::to_string(r));
            t.Post();
        }
        t.Close();
    };
    make("M", masters, 1);
    make("D", masters * 10, 10);
    db::TTable master, detail;
    master.DatabaseName = detail.DatabaseName = "BENCH_MD";
    master.TableName = "M";
    detail.TableName = "D";
    db::TDataSource link(&master);
    master.Open();
    detail.SetMasterSource(&link);
    detail.SetMasterFields("ODD");
    detail.Open();
    for (auto _ : state) {
        std::size_t n = 0;
        for (master.First(); !master.Eof(); master.Next())
            for (detail.First(); !detail.Eof(); detail.Next()) n += detail.Fields(2).AsString().size();
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * masters * 11);
}
BENCHMARK(BM_MasterDetailWalk)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
