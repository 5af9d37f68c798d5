// A 10,000-row sheet of 15 formatted cells a row: our workbook against libxlsxwriter writing the
// same cells itself. Ours should stay within twice the bare writer's time.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <string>

#include "platform/sheet/workbook.h"

namespace {

// Both benchmarks use these sizes and ValueAt, so their times compare the same cells.
constexpr int kRows = 10000;
constexpr int kCols = 15;

std::filesystem::path Target(const char* name) { return std::filesystem::temp_directory_path() / name; }

double ValueAt(int r, int c) { return r * 0.25 + c; }

void OurWorkbook(benchmark::State& state) {
    const auto file = Target("quira_sheet_bench_ours.xlsx");
    for (auto _ : state) {
        sheet::TWorkbook book;
        auto& s = book.Sheet(book.AddSheet("Tabulka_3"));
        // Set once for the whole sheet, so the cells written below take this font without a call
        // of their own.
        s.SetFont(sheet::TRange::WholeSheet(), sheet::TFont{"Arial CE", 10});
        for (int r = 1; r <= kRows; ++r) {
            s.SetText(r, 1, "Dřevina " + std::to_string(r));
            for (int c = 2; c <= kCols; ++c) {
                s.SetNumber(r, c, ValueAt(r, c));
                // Set cell by cell, which makes 140,000 calls in one pass and puts the cost of
                // formatting into the measurement.
                s.SetNumberFormat(sheet::TRange::Cell(r, c), "#0,00");
            }
        }
        book.SaveAs(file);
    }
    // Removed after the timed loop; within it, passes after the first save over an existing file.
    std::filesystem::remove(file);
}
BENCHMARK(OurWorkbook)->Unit(benchmark::kMillisecond);

void BareWriter(benchmark::State& state) {
    const auto file = Target("quira_sheet_bench_bare.xlsx");
    for (auto _ : state) {
        lxw_workbook* book = workbook_new(file.c_str());
        lxw_worksheet* ws = workbook_add_worksheet(book, "Tabulka_3");
        // Two formats are created once and shared by the cells, which is the least work the
        // library needs for this look.
        lxw_format* text = workbook_add_format(book);
        format_set_font_name(text, "Arial");
        format_set_font_size(text, 10);
        lxw_format* number = workbook_add_format(book);
        format_set_font_name(number, "Arial");
        format_set_font_size(number, 10);
        format_set_num_format(number, "#0.00");
        for (int r = 1; r <= kRows; ++r) {
            const std::string label = "Dřevina " + std::to_string(r);
            // The library counts rows and columns from 0, the loops from 1.
            worksheet_write_string(ws, r - 1, 0, label.c_str(), text);
            for (int c = 2; c <= kCols; ++c) worksheet_write_number(ws, r - 1, c - 1, ValueAt(r, c), number);
        }
        // Writes the file and also frees the workbook with its sheet and formats.
        workbook_close(book);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BareWriter)->Unit(benchmark::kMillisecond);

}  // namespace
