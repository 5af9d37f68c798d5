// A Word table grown to 2,000 and to 4,000 rows, by one InsertRowsAbove and by a row at a time
// with AppendRowsFrom, each filled cell by cell and saved: twice the rows should take about twice
// the time (at most 2.2 times).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/doc/docx_document.h"
#include "platform/doc/template_pack.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Template() {
    static const fs::path path = [] {
        const fs::path p = fs::temp_directory_path() / "quira_docx_bench_rows.docx";
        doc::PackTemplateFile(fs::path(QUIRA_SOURCE_DIR) / "platform/doc/tests/fixtures/rows.xml",
                              fs::path(QUIRA_SOURCE_DIR) / "resources/word/common", p);
        return p;
    }();
    return path;
}

void InsertRowsAbove(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const fs::path out = fs::temp_directory_path() / "quira_docx_bench_insert.docx";
    for (auto _ : state) {
        auto d = doc::TDocument::Open(Template());
        auto& t = d->Table(1);
        t.InsertRowsAbove(8, rows);
        for (int r = 8; r < 8 + rows; ++r)
            for (int c = 1; c <= 8; ++c) t.Cell(r, c).SetText(std::to_string(r * 10 + c) + ",50");
        d->SaveAs(out);
    }
    fs::remove(out);
}
BENCHMARK(InsertRowsAbove)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void AppendRowsFrom(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const fs::path out = fs::temp_directory_path() / "quira_docx_bench_append.docx";
    for (auto _ : state) {
        auto source = doc::TDocument::Open(Template());
        auto d = doc::TDocument::Open(Template());
        auto& t = d->Table(2);
        for (int i = 0; i < rows; ++i) {
            t.AppendRowsFrom(source->Table(2), 2);
            const int r = t.RowCount();
            t.Cell(r, 1).SetText("Důvod:");
            t.Cell(r, 2).SetText(std::to_string(i));
        }
        d->SaveAs(out);
    }
    fs::remove(out);
}
BENCHMARK(AppendRowsFrom)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
