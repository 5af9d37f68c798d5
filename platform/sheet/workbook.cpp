/*
 * Keeps a workbook in memory and writes it out through libxlsxwriter on saving. Each sheet maps
 * row numbers to vectors of cells sorted by column, and a cell carries its value plus an index
 * into style, format and font tables shared by the whole workbook. Setters go through Touch, which
 * creates a missing cell, while readers go through Find, which doesn't. Formatting a range marks
 * its cells, whereas formatting the whole sheet changes the sheet's defaults and clears the cells'
 * own settings. SaveAs works out all formula values first, then streams the sheets in order to a
 * temporary file and commits it last.
 */
#include "platform/sheet/workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

#include "platform/os/atomic_save.h"
#include "platform/rtl/strings.h"

namespace sheet {

namespace {

void CheckCell(int row, int col) {
    if (row < 1 || row > kMaxRow || col < 1 || col > kMaxCol)
        throw ESheetError("No cell (" + std::to_string(row) + ", " + std::to_string(col) + ") in a sheet");
}

// Swaps corners given in the wrong order, so the rest of the code can rely on Row1 <= Row2 and
// Col1 <= Col2. With the corners sorted, checking these two covers the whole block.
TRange Normalised(const TRange& r) {
    TRange n{std::min(r.Row1, r.Row2), std::min(r.Col1, r.Col2), std::max(r.Row1, r.Row2), std::max(r.Col1, r.Col2)};
    CheckCell(n.Row1, n.Col1);
    CheckCell(n.Row2, n.Col2);
    return n;
}

// Reads the letters as base 26 with digits 1 to 26 and no zero: "AB" gives 1 * 26 + 2 = 28. The
// caller must pass letters only and check the result against kMaxCol, since "ZZZ" gives 18278.
int ColumnNumber(const std::string& letters) {
    int n = 0;
    for (char c : letters) n = n * 26 + (rtl::UpCase(c) - 'A' + 1);
    return n;
}

// "#0", "#0," and "#0" + separator + zeros, stored with a point. Parsed by hand: it is set
// for many cells one by one.
std::string StoredNumberFormat(const std::string& format) {
    if (format.empty()) return {};
    // The length alone gives the count of zeros: "#0,000" has 6 characters, so 3 zeros. "#0" and
    // "#0," both give 0 and are stored as "#0". The loop below proves that these characters really
    // are zeros.
    const std::size_t zeros = format.size() > 3 ? format.size() - 3 : 0;
    bool ok = format.size() >= 2 && format.compare(0, 2, "#0") == 0 && zeros <= 10;
    if (ok && format.size() > 2) {
        ok = format[2] == ',' || format[2] == '.';
        for (std::size_t i = 3; ok && i < format.size(); ++i) ok = format[i] == '0';
    }
    if (!ok) throw ESheetError("Unsupported number format \"" + format + "\"");
    return zeros == 0 ? "#0" : "#0." + std::string(zeros, '0');
}

// Counts the characters after the point, so "#0.00" gives 5 - 2 - 1 = 2. It looks only for a
// point, so it needs the form made by StoredNumberFormat.
int Decimals(const std::string& storedFormat) {
    const auto dot = storedFormat.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(storedFormat.size() - dot - 1);
}

std::string StoredFontName(const std::string& name) {
    return rtl::SameText(name, "Arial CE") ? "Arial" : name;
}

// Text key under which equal formats are shared, both in the workbook's font table and in the
// writer. Bold red Arial 10 with "#0.00" gives "#0.00|Arial|10|1000|ff0000". Sizes that agree to
// four significant digits share a key. A new field in TFont that affects the look must be added
// here, or fonts differing only in it would be merged.
std::string StyleKey(const std::string& format, const TFont& f) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "|%.4g|%d%d%d%d|%06x", f.Size, f.Bold, f.Italic, f.Underline, f.StrikeOut,
                  static_cast<unsigned>(f.Color & 0xFFFFFF));
    return format + "|" + f.Name + buf;
}

}  // namespace

std::string ColumnName(int col) {
    if (col < 1 || col > kMaxCol) throw ESheetError("No column " + std::to_string(col) + " in a sheet");
    std::string s;
    // There is no zero digit, hence the col - 1 in both places. For 28, 27 % 26 = 1 gives "B" and
    // 27 / 26 = 1 leaves "A" to go in front: "AB". For 26, 25 / 26 = 0 ends the loop after "Z".
    for (; col > 0; col = (col - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (col - 1) % 26));
    return s;
}

// ---- cells

TWorksheet::TCell& TWorksheet::Touch(int row, int col) {
    // Checked before rows_[row], which would otherwise create a row for a bad address.
    CheckCell(row, col);
    TRow& cells = rows_[row];
    // Filling a row from left to right only appends, so it needs no search. The reference returned
    // here points into the row's vector, and adding another cell to that row may invalidate it.
    if (cells.empty() || cells.back().first < col) return cells.emplace_back(col, TCell{}).second;
    const auto it = std::lower_bound(cells.begin(), cells.end(), col, [](const auto& c, int k) { return c.first < k; });
    if (it != cells.end() && it->first == col) return it->second;
    // Inserting at the lower bound keeps the row sorted by column, which the binary searches here,
    // in Find and in ForEachIn depend on.
    return cells.emplace(it, col, TCell{})->second;
}

const TWorksheet::TCell* TWorksheet::Find(int row, int col) const {
    CheckCell(row, col);
    const auto r = rows_.find(row);
    if (r == rows_.end()) return nullptr;
    const TRow& cells = r->second;
    const auto it = std::lower_bound(cells.begin(), cells.end(), col, [](const auto& c, int k) { return c.first < k; });
    return it != cells.end() && it->first == col ? &it->second : nullptr;
}

template <class Visit>
void TWorksheet::ForEachIn(const TRange& range, Visit visit) const {
    // Walks only the cells that exist, so a sum over a huge range costs no more than its filled
    // part. The range must be normalised, and the visitor must not add or remove cells, as that
    // could invalidate the iterators.
    for (auto it = rows_.lower_bound(range.Row1); it != rows_.end() && it->first <= range.Row2; ++it) {
        const TRow& cells = it->second;
        auto jt = std::lower_bound(cells.begin(), cells.end(), range.Col1, [](const auto& c, int k) { return c.first < k; });
        for (; jt != cells.end() && jt->first <= range.Col2; ++jt) visit(it->first, jt->first, jt->second);
    }
}

void TWorksheet::SetNumber(int row, int col, double value) {
    // Tested before Touch, so a rejected NaN or infinity leaves no new cell behind. The setters
    // leave StyleId alone, which is how a cell's format outlives its value.
    if (!std::isfinite(value)) throw ESheetError("A cell cannot hold " + std::to_string(value));
    TCell& c = Touch(row, col);
    c.Kind = TCellKind::Number;
    c.Number = value;
    c.Text.clear();
}

void TWorksheet::SetText(int row, int col, const std::string& text) {
    TCell& c = Touch(row, col);
    c.Kind = TCellKind::Text;
    c.Number = 0;
    c.Text = text;
}

void TWorksheet::SetFormula(int row, int col, const std::string& formula) {
    // Compiled once, on the first call. The digit limits keep std::stoi within int, and addresses
    // that match the pattern but lie outside the sheet, such as row 0 or column "ZZZ", are
    // rejected by Normalised.
    static const std::regex sum(R"(\s*=?\s*sum\s*\(\s*([a-z]{1,3})([0-9]{1,7})\s*:\s*([a-z]{1,3})([0-9]{1,7})\s*\)\s*)",
                                std::regex::icase);
    std::smatch m;
    if (!std::regex_match(formula, m, sum)) throw ESheetError("Unsupported formula \"" + formula + "\"");
    // Group 1 is a column and group 2 a row, so they are swapped to fit TRange. "sum(B8:A6)"
    // becomes rows 6 to 8, columns 1 to 2, and is stored as "=SUM(A6:B8)". The target cell is
    // touched only after this, so a bad formula changes nothing.
    const TRange r = Normalised({std::stoi(m[2]), ColumnNumber(m[1]), std::stoi(m[4]), ColumnNumber(m[3])});
    TCell& c = Touch(row, col);
    c.Kind = TCellKind::Formula;
    c.Number = 0;
    c.Sum = r;
    c.Text = "=SUM(" + ColumnName(r.Col1) + std::to_string(r.Row1) + ":" + ColumnName(r.Col2) + std::to_string(r.Row2) + ")";
}

TCellKind TWorksheet::Kind(int row, int col) const {
    const TCell* c = Find(row, col);
    return c ? c->Kind : TCellKind::Empty;
}

double TWorksheet::Number(int row, int col) const {
    const TCell* c = Find(row, col);
    return c && c->Kind == TCellKind::Number ? c->Number : 0;
}

std::string TWorksheet::Text(int row, int col) const {
    const TCell* c = Find(row, col);
    return c && c->Kind == TCellKind::Text ? c->Text : std::string();
}

std::string TWorksheet::Formula(int row, int col) const {
    const TCell* c = Find(row, col);
    return c && c->Kind == TCellKind::Formula ? c->Text : std::string();
}

// Recursive value of a cell, where path holds the formulas now being summed, from the outermost
// inwards. Nothing is cached, so a formula is worked out again each time it is reached and the
// result follows the current cells.
double TWorksheet::Evaluate(int row, int col, std::vector<std::pair<int, int>>& path) const {
    const TCell* c = Find(row, col);
    if (!c) return 0;
    if (c->Kind == TCellKind::Number) return c->Number;
    if (c->Kind != TCellKind::Formula) return 0;
    // Only formulas still in progress count as a loop. If A1 sums B1:C1 and both of those sum D1,
    // D1 is reached twice quite legally, because pop_back takes a finished formula off the path.
    if (std::find(path.begin(), path.end(), std::make_pair(row, col)) != path.end())
        throw ESheetError("The formula in " + ColumnName(col) + std::to_string(row) + " of the sheet \"" + name_ +
                          "\" sums itself");
    path.emplace_back(row, col);
    double total = 0;
    ForEachIn(c->Sum, [&](int r, int k, const TCell&) { total += Evaluate(r, k, path); });
    path.pop_back();
    return total;
}

double TWorksheet::Value(int row, int col) const {
    std::vector<std::pair<int, int>> path;
    return Evaluate(row, col, path);
}

std::string TWorksheet::ShownText(int row, int col) const {
    const TCell* c = Find(row, col);
    if (!c || c->Kind == TCellKind::Empty) return {};
    if (c->Kind == TCellKind::Text) return c->Text;
    const double v = Value(row, col);
    const std::string& format = EffectiveFormat(c);
    char buf[64];
    // Without a format, ten significant digits hide binary rounding, so 0.1 + 0.2 shows as 0.3.
    // With one, its count of decimals sets the precision.
    if (format.empty())
        std::snprintf(buf, sizeof buf, "%.10g", v);
    else
        std::snprintf(buf, sizeof buf, "%.*f", Decimals(format), v);
    return buf;
}

// ---- formats

const std::string& TWorksheet::EffectiveFormat(const TCell* cell) const {
    // An own format may itself be the empty string: its index is still 0 or more, so it overrides
    // the sheet's default. Only -1 falls back to the default. The reference may go stale once a
    // new format is added to the table.
    const int own = cell ? book_->styles_[cell->StyleId].Format : -1;
    return own >= 0 ? book_->formats_[own] : defaultFormat_;
}

const TFont& TWorksheet::EffectiveFont(const TCell* cell) const {
    const int own = cell ? book_->styles_[cell->StyleId].Font : -1;
    return own >= 0 ? book_->fonts_[own] : defaultFont_;
}

// Gives the cells of the range the number format or the font (an index; -1 leaves it as it is).
void TWorksheet::SetStyleIn(const TRange& range, int formatIndex, int fontIndex) {
    const TRange r = Normalised(range);
    // Counted in long long because a full sheet has 1048576 * 16384 = 17179869184 cells, too many
    // for an int. The limit matters because the loop below creates each missing cell to hold its
    // style.
    const long long cells = static_cast<long long>(r.Row2 - r.Row1 + 1) * (r.Col2 - r.Col1 + 1);
    if (cells > kMaxFormattedCells) throw ESheetError("The range is too large to format cell by cell");
    for (int row = r.Row1; row <= r.Row2; ++row)
        for (int col = r.Col1; col <= r.Col2; ++col) {
            TCell& c = Touch(row, col);
            // A copy, not a reference, since StyleId may grow styles_ and move its elements.
            // Changing only one index keeps the cell's other setting: a new font leaves its number
            // format in place.
            TWorkbook::TStyle s = book_->styles_[c.StyleId];
            if (formatIndex >= 0) s.Format = formatIndex;
            if (fontIndex >= 0) s.Font = fontIndex;
            c.StyleId = book_->StyleId(s);
        }
}

// The cells give up their own number formats or fonts for the sheet's.
void TWorksheet::DropOwn(bool formats, bool fonts) {
    for (auto& [row, cells] : rows_)
        for (auto& [col, c] : cells) {
            // Styles are shared between cells and sheets, so the cell is moved to another style
            // instead of the style being edited. A cell with a font and a format that drops its
            // format ends up with the font alone.
            TWorkbook::TStyle s = book_->styles_[c.StyleId];
            if (formats) s.Format = -1;
            if (fonts) s.Font = -1;
            c.StyleId = book_->StyleId(s);
        }
}

void TWorksheet::SetNumberFormat(const TRange& range, const std::string& format) {
    // Validated before anything is changed, so an unsupported format leaves both the default and
    // the cells as they were.
    const std::string stored = StoredNumberFormat(format);
    if (range.IsWholeSheet()) {
        // Changing the default alone would not be enough, as cells with their own format would
        // still show it. Cells created later pick up the new default through style 0.
        defaultFormat_ = stored;
        DropOwn(true, false);
        return;
    }
    SetStyleIn(range, book_->FormatIndex(stored), -1);
}

std::string TWorksheet::NumberFormat(int row, int col) const { return EffectiveFormat(Find(row, col)); }

void TWorksheet::SetFont(const TRange& range, const TFont& font) {
    // Comes first, so a refused size changes neither the default nor the cells.
    if (font.Size <= 0 || font.Size > 409) throw ESheetError("Unsupported font size " + std::to_string(font.Size));
    TFont stored = font;
    stored.Name = StoredFontName(font.Name);
    stored.Color &= 0xFFFFFF;
    if (range.IsWholeSheet()) {
        defaultFont_ = stored;
        DropOwn(false, true);
        return;
    }
    SetStyleIn(range, -1, book_->FontIndex(stored));
}

TFont TWorksheet::Font(int row, int col) const { return EffectiveFont(Find(row, col)); }

void TWorksheet::Clear(const TRange& range) {
    if (range.IsWholeSheet()) {
        rows_.clear();
        widths_.clear();
        defaultFont_ = TFont{};
        defaultFormat_.clear();
        return;
    }
    const TRange r = Normalised(range);
    // The loop header has no increment because the body either erases the row, which yields the
    // next iterator, or steps on. Removing emptied rows keeps rows_ free of rows without cells.
    for (auto it = rows_.lower_bound(r.Row1); it != rows_.end() && it->first <= r.Row2;) {
        TRow& cells = it->second;
        std::erase_if(cells, [&](const auto& c) { return c.first >= r.Col1 && c.first <= r.Col2; });
        it = cells.empty() ? rows_.erase(it) : std::next(it);
    }
}

int TWorksheet::LastRow() const {
    // Cells that only carry a format are of kind Empty, so the last stored row may hold no value
    // and the search has to go on upwards.
    for (auto it = rows_.rbegin(); it != rows_.rend(); ++it)
        for (const auto& [col, c] : it->second)
            if (c.Kind != TCellKind::Empty) return it->first;
    return 0;
}

int TWorksheet::LastCol() const {
    int last = 0;
    // Each row is read from the right, and its first filled cell is its rightmost, so the rest of
    // the row can be skipped.
    for (const auto& [row, cols] : rows_)
        for (auto it = cols.rbegin(); it != cols.rend(); ++it)
            if (it->second.Kind != TCellKind::Empty) {
                last = std::max(last, it->first);
                break;
            }
    return last;
}

void TWorksheet::SetColumnWidth(int col, double width) {
    CheckCell(1, col);
    // Written as a negated range test so that NaN, for which every comparison is false, is refused
    // too.
    if (!(width >= 0 && width <= 255)) throw ESheetError("Unsupported column width " + std::to_string(width));
    widths_[col] = width;
}

std::optional<double> TWorksheet::ColumnWidth(int col) const {
    const auto it = widths_.find(col);
    if (it == widths_.end()) return std::nullopt;
    return it->second;
}

void TWorksheet::FitColumns(const TRange& range) {
    const TRange r = Normalised(range);
    std::map<int, int> longest;
    // Lengths are gathered first and widths set afterwards, so a formula that raises in ShownText
    // leaves all widths unchanged. Ten characters give 10 * 1.1 + 1 = 12, and from 231 characters
    // on the limit of 255 applies.
    ForEachIn(r, [&](int row, int col, const TCell&) {
        const int n = rtl::Length(ShownText(row, col));
        if (n > 0) longest[col] = std::max(longest[col], n);
    });
    // A character of the text is about one digit wide; the margin keeps the last one clear.
    for (const auto& [col, n] : longest) widths_[col] = std::min(255.0, n * 1.1 + 1);
}

// ---- workbook

TWorkbook::TWorkbook() { styles_.emplace_back(); }
TWorkbook::~TWorkbook() = default;

// Finds or adds a style. Id 0 is the empty style placed by the constructor, and a cell without
// settings of its own always gets it. A new id is the table's size before the push, so the map and
// the vector must grow together.
int TWorkbook::StyleId(TStyle style) {
    if (style.Format < 0 && style.Font < 0) return 0;
    const auto [it, added] = styleIndex_.emplace(std::make_pair(style.Format, style.Font), static_cast<int>(styles_.size()));
    if (added) styles_.push_back(style);
    return it->second;
}

int TWorkbook::FormatIndex(const std::string& storedFormat) {
    const auto [it, added] = formatIndex_.emplace(storedFormat, static_cast<int>(formats_.size()));
    if (added) formats_.push_back(storedFormat);
    return it->second;
}

int TWorkbook::FontIndex(const TFont& font) {
    // The font part of StyleKey serves as the key, with an empty number format. Entries are never
    // removed or reordered, because the styles refer to them by index.
    const auto [it, added] = fontIndex_.emplace(StyleKey("", font), static_cast<int>(fonts_.size()));
    if (added) fonts_.push_back(font);
    return it->second;
}

void TWorkbook::CheckName(const std::string& name, int except) const {
    const int n = rtl::Length(name);
    if (n < 1 || n > 31) throw ESheetError("A sheet name must have 1 to 31 characters: \"" + name + "\"");
    if (name.find_first_of(":\\/?*[]") != std::string::npos)
        throw ESheetError("A sheet name cannot hold any of : \\ / ? * [ ]: \"" + name + "\"");
    if (name.front() == '\'' || name.back() == '\'')
        throw ESheetError("A sheet name cannot start or end with an apostrophe: \"" + name + "\"");
    // except is the 1-based number of a sheet to leave out of the comparison, so that a sheet can
    // be renamed to its own name in different case. AddSheet passes 0, which matches no sheet.
    for (int i = 0; i < SheetCount(); ++i)
        if (i + 1 != except && rtl::AnsiSameText(sheets_[i]->Name(), name))
            throw ESheetError("The workbook already has a sheet \"" + name + "\"");
}

void TWorkbook::SetNumSheets(int count) {
    if (count < 0) throw ESheetError("A workbook cannot have " + std::to_string(count) + " sheets");
    // Dropping sheets destroys them, so references obtained from Sheet() to those sheets end here.
    // Growing keeps earlier references valid, since the vector holds pointers.
    if (count < SheetCount()) sheets_.resize(count);
    // n moves on even when its name is taken. Going from "List1", "List3" to four sheets adds
    // "List2", skips 3 and adds "List4". AddSheet would raise on a taken name, hence the test
    // before it.
    for (int n = 1; SheetCount() < count; ++n) {
        const std::string name = "List" + std::to_string(n);
        bool taken = false;
        for (const auto& s : sheets_) taken = taken || rtl::AnsiSameText(s->Name(), name);
        if (!taken) AddSheet(name);
    }
}

int TWorkbook::AddSheet(const std::string& name) {
    CheckName(name, 0);
    // The constructor of TWorksheet is private and open to this class as a friend;
    // std::make_unique could not call it.
    sheets_.push_back(std::unique_ptr<TWorksheet>(new TWorksheet(this, name)));
    return SheetCount();
}

int TWorkbook::FindSheet(const std::string& name) const {
    for (int i = SheetCount(); i >= 1; --i)
        if (sheets_[i - 1]->Name() == name) return i;
    return 0;
}

void TWorkbook::SetSheetName(int sheet, const std::string& name) {
    TWorksheet& s = Sheet(sheet);
    CheckName(name, sheet);
    s.name_ = name;
}

TWorksheet& TWorkbook::Sheet(int sheet) {
    if (sheet < 1 || sheet > SheetCount())
        throw ESheetError("The workbook has no sheet " + std::to_string(sheet));
    return *sheets_[sheet - 1];
}

const TWorksheet& TWorkbook::Sheet(int sheet) const { return const_cast<TWorkbook*>(this)->Sheet(sheet); }

// The style, format and font tables stay, and sheets added later reuse their entries.
void TWorkbook::Clear() { sheets_.clear(); }

namespace {

// One libxlsxwriter workbook being written; closes it on every path.
class TWriter {
public:
    explicit TWriter(const std::filesystem::path& path) {
        lxw_workbook_options options{};
        // Rows go straight to the file in their order (ours are kept in order): far less memory
        // and allocation than the library keeping every cell until the end.
        options.constant_memory = LXW_TRUE;
        book_ = workbook_new_opt(path.c_str(), &options);
    }
    // Runs with an open book only when saving was broken off by an exception. The result of
    // closing no longer matters then, as the commit is not reached.
    ~TWriter() {
        if (book_) workbook_close(book_);
    }
    lxw_workbook* Book() const { return book_; }
    lxw_error Close() {
        lxw_workbook* b = book_;
        // workbook_close frees the workbook even when it reports an error, so the pointer is
        // dropped first and the destructor cannot close it again.
        book_ = nullptr;
        return workbook_close(b);
    }
    lxw_format* Format(const std::string& numberFormat, const TFont& font) {
        const std::string key = StyleKey(numberFormat, font);
        // operator[] puts a null pointer under a new key, which marks a format still to be made.
        // The library's workbook owns the formats, so they are valid only until it is closed.
        auto& f = formats_[key];
        if (!f) {
            f = workbook_add_format(book_);
            if (!numberFormat.empty()) format_set_num_format(f, numberFormat.c_str());
            format_set_font_name(f, font.Name.c_str());
            format_set_font_size(f, font.Size);
            if (font.Bold) format_set_bold(f);
            if (font.Italic) format_set_italic(f);
            if (font.Underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
            if (font.StrikeOut) format_set_font_strikeout(f);
            if (font.Color != 0) format_set_font_color(f, static_cast<lxw_color_t>(font.Color));
        }
        return f;
    }

private:
    lxw_workbook* book_ = nullptr;
    std::map<std::string, lxw_format*> formats_;
};

}  // namespace

void TWorkbook::SaveAs(const std::filesystem::path& path) const {
    if (sheets_.empty()) throw ESheetError("The workbook has no sheet to save to " + path.string());
    // Formula values first, so that a formula that sums itself fails before anything is written.
    std::vector<std::map<std::pair<int, int>, double>> formulaValues(sheets_.size());
    for (std::size_t i = 0; i < sheets_.size(); ++i)
        for (const auto& [row, cells] : sheets_[i]->rows_)
            for (const auto& [col, c] : cells)
                if (c.Kind == TCellKind::Formula) formulaValues[i][{row, col}] = sheets_[i]->Value(row, col);

    // Declared before the writer, so on an exception the writer is destroyed first and closes the
    // temporary file before the save object goes away.
    os::TAtomicSave save(path);
    TWriter w(save.TempPath());
    if (!w.Book()) throw rtl::Exception("Cannot save the file " + path.string());
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        const TWorksheet& s = *sheets_[i];
        lxw_worksheet* ws = workbook_add_worksheet(w.Book(), s.Name().c_str());
        if (!ws) throw ESheetError("Cannot add the sheet \"" + s.Name() + "\" to " + path.string());
        for (const auto& [col, width] : s.widths_) worksheet_set_column(ws, col - 1, col - 1, width, nullptr);
        // A sheet's cells share few styles: their writer's formats by style.
        std::vector<lxw_format*> formats(styles_.size(), nullptr);
        for (const auto& [row, cells] : s.rows_)
            for (const auto& [col, c] : cells) {
                // The cache is made anew for each sheet because the same style id can look
                // different there: -1 stands for that sheet's own defaults. TWriter::Format still
                // shares equal results across sheets.
                lxw_format*& f = formats[c.StyleId];
                if (!f) f = w.Format(s.EffectiveFormat(&c), s.EffectiveFont(&c));
                // The library counts rows and columns from 0, the sheet from 1.
                const lxw_row_t r = static_cast<lxw_row_t>(row - 1);
                const lxw_col_t k = static_cast<lxw_col_t>(col - 1);
                lxw_error e = LXW_NO_ERROR;
                switch (c.Kind) {
                    // A blank is still written for an empty cell, so that its format reaches the
                    // file.
                    case TCellKind::Empty: e = worksheet_write_blank(ws, r, k, f); break;
                    case TCellKind::Number: e = worksheet_write_number(ws, r, k, c.Number, f); break;
                    case TCellKind::Text:
                        e = c.Text.empty() ? worksheet_write_blank(ws, r, k, f)
                                           : worksheet_write_string(ws, r, k, c.Text.c_str(), f);
                        break;
                    case TCellKind::Formula:
                        // The value worked out above is stored beside the formula text. Each
                        // formula cell has an entry, since the same rows were walked and nothing
                        // changed in between.
                        e = worksheet_write_formula_num(ws, r, k, c.Text.c_str(), f, formulaValues[i][{row, col}]);
                        break;
                }
                if (e != LXW_NO_ERROR)
                    throw ESheetError("Cannot write the cell " + ColumnName(col) + std::to_string(row) + " of the sheet \"" +
                                      s.Name() + "\" to " + path.string() + ": " + lxw_strerror(e));
            }
    }
    // The library assembles the file on closing, so many write errors show up only here. The
    // commit must come after this check, or an incomplete file could replace the old one.
    if (const lxw_error e = w.Close(); e != LXW_NO_ERROR)
        throw rtl::Exception("Cannot save the file " + path.string() + ": " + lxw_strerror(e));
    save.Commit();
}

}  // namespace sheet
