#pragma once
// An in-memory spreadsheet workbook, written as an .xlsx file only when it is saved, so that a
// program can fill it in several steps, save it, change it and save it again.
//
// Contract:
// - A new workbook has no sheet. Sheets are numbered from 1 in their order; cells are addressed
//   by row and column from 1 (column 1 is A). Rows go to 1,048,576, columns to 16,384; an address
//   outside raises.
// - Sheet names are checked as the file format demands: 1 to 31 characters, none of : \ / ? * [ ],
//   not starting or ending with an apostrophe, unique within the workbook without regard to case.
//   A name that breaks a rule raises and changes nothing.
// - A cell holds nothing, a number, a text or a formula. Formulas: only a sum over one range,
//   "sum(B6:B8)" or "=SUM(B6:B8)" in any case; any other formula raises when it is set. At saving
//   every formula is evaluated over the cells of its sheet (numbers and the values of other
//   formulas; texts and empty cells count 0) and stored with that value, so readers that do not
//   recalculate show it. A formula whose sum reaches itself raises at saving.
// - Number formats: "" (the default), "#0", and "#0" followed by a decimal separator ("," or ".")
//   and 0 to 10 zeros, the shapes the programs build from the user's decimal separator. They are
//   stored with a point ("#0,00" becomes "#0.00"; a reader shows the number with its own
//   separator); any other shape raises.
// - Fonts: name, size in points, bold, italic, underline, strike-out, colour (0xRRGGBB). The name
//   "Arial CE" is stored as "Arial" (the CE name is a code-page alias of the same font). A sheet has
//   a default font for every cell that has none of its own; setting the font of the whole sheet
//   sets that default and drops the cells' own fonts, as selecting everything and choosing a font
//   does.
// - Formats belong to cells and stay when the value changes; Clear of a range empties its cells of
//   values and formats.
// - Saving writes the whole workbook through a temporary file beside the target that is synced
//   and renamed over it: a process killed while saving leaves the old file or none. A failure
//   raises rtl::Exception naming the file and leaves the old file. The workbook is unchanged by
//   saving and may be saved again. A workbook without a sheet cannot be saved (the format needs
//   one) and raises.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/exception.h"

namespace sheet {

class ESheetError : public rtl::Exception {
public:
    using Exception::Exception;
};

constexpr int kMaxRow = 1048576;
constexpr int kMaxCol = 16384;

struct TFont {
    std::string Name = "Arial";
    double Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    uint32_t Color = 0;  // 0xRRGGBB
    bool operator==(const TFont&) const = default;
};

// A block of cells, both corners included.
struct TRange {
    int Row1 = 1, Col1 = 1, Row2 = 1, Col2 = 1;
    static TRange Cell(int row, int col) { return {row, col, row, col}; }
    static TRange WholeSheet() { return {1, 1, kMaxRow, kMaxCol}; }
    bool IsWholeSheet() const { return Row1 == 1 && Col1 == 1 && Row2 == kMaxRow && Col2 == kMaxCol; }
};

enum class TCellKind { Empty, Number, Text, Formula };

// "A1" style name of a column: 1 -> "A", 27 -> "AA".
std::string ColumnName(int col);

class TWorkbook;

class TWorksheet {
public:
    const std::string& Name() const { return name_; }

    void SetNumber(int row, int col, double value);
    void SetText(int row, int col, const std::string& text);
    void SetFormula(int row, int col, const std::string& formula);

    TCellKind Kind(int row, int col) const;
    double Number(int row, int col) const;        // 0 unless a number
    std::string Text(int row, int col) const;     // "" unless a text
    std::string Formula(int row, int col) const;  // "=SUM(B6:B8)" as stored, "" unless a formula
    // The value a formula cell is stored with; a number cell's number; 0 otherwise.
    double Value(int row, int col) const;
    // The text a reader shows: a text as it is, a number (or formula value) in its format.
    std::string ShownText(int row, int col) const;

    // Empties the cells of the range of values and formats; the whole sheet also resets its
    // default font and column widths.
    void Clear(const TRange& range = TRange::WholeSheet());
    void SetNumberFormat(const TRange& range, const std::string& format);
    std::string NumberFormat(int row, int col) const;  // as stored ("#0.00"), "" for the default
    void SetFont(const TRange& range, const TFont& font);
    TFont Font(int row, int col) const;  // the cell's own font, or the sheet's default
    // A range that is not the whole sheet may hold at most this many cells.
    static constexpr long long kMaxFormattedCells = 4'000'000;

    // The last row and column that hold a value (0 on an empty sheet).
    int LastRow() const;
    int LastCol() const;

    // Column width in characters of the default font's digits.
    void SetColumnWidth(int col, double width);
    std::optional<double> ColumnWidth(int col) const;
    // Each column of the range gets the width of the longest text shown in its cells within the
    // range; a column with nothing shown there keeps its width.
    void FitColumns(const TRange& range);

private:
    friend class TWorkbook;
    struct TCell {
        TCellKind Kind = TCellKind::Empty;
        double Number = 0;
        std::string Text;  // text, or the formula as stored
        int StyleId = 0;   // 0: no format of its own
        TRange Sum{};      // the range of a formula
    };
    // A row's cells by column, in column order (cells are mostly written left to right).
    using TRow = std::vector<std::pair<int, TCell>>;

    explicit TWorksheet(TWorkbook* book, std::string name) : book_(book), name_(std::move(name)) {}
    TCell& Touch(int row, int col);
    const TCell* Find(int row, int col) const;
    // The number format and font the cell shows, its own or the sheet's.
    const std::string& EffectiveFormat(const TCell* cell) const;
    const TFont& EffectiveFont(const TCell* cell) const;
    double Evaluate(int row, int col, std::vector<std::pair<int, int>>& path) const;
    // Calls visit(row, col, cell) for the existing cells of a range, in order.
    template <class Visit>
    void ForEachIn(const TRange& range, Visit visit) const;
    void SetStyleIn(const TRange& range, int formatIndex, int fontIndex);
    void DropOwn(bool formats, bool fonts);

    TWorkbook* book_;
    std::string name_;
    std::map<int, TRow> rows_;
    TFont defaultFont_;
    std::string defaultFormat_;
    std::map<int, double> widths_;
};

class TWorkbook {
public:
    TWorkbook();
    ~TWorkbook();
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    int SheetCount() const { return static_cast<int>(sheets_.size()); }
    // Adds or drops sheets at the end; added ones are named "List<n>" (the next free n).
    void SetNumSheets(int count);
    // A new empty sheet after the last; its number.
    int AddSheet(const std::string& name);
    // The number of the last sheet with that name (exact comparison), 0 when none.
    int FindSheet(const std::string& name) const;
    void SetSheetName(int sheet, const std::string& name);
    TWorksheet& Sheet(int sheet);
    const TWorksheet& Sheet(int sheet) const;
    // Drops every sheet.
    void Clear();

    void SaveAs(const std::filesystem::path& path) const;

private:
    friend class TWorksheet;
    // A cell's own formats: indexes into the tables below, -1 for none.
    struct TStyle {
        int Format = -1;
        int Font = -1;
    };
    void CheckName(const std::string& name, int except) const;
    int StyleId(TStyle style);
    int FormatIndex(const std::string& storedFormat);
    int FontIndex(const TFont& font);

    std::vector<std::unique_ptr<TWorksheet>> sheets_;
    std::vector<TStyle> styles_;  // index 0 is no format of its own
    std::map<std::pair<int, int>, int> styleIndex_;
    std::vector<std::string> formats_;
    std::map<std::string, int> formatIndex_;
    std::vector<TFont> fonts_;
    std::map<std::string, int> fontIndex_;
};

}  // namespace sheet
