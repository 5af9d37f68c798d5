/*
 * Loads diameter-by-height tables into one process-wide state and turns a mean tree's diameter and
 * height into a volume. NactiTabulkyULT has to run first: it reads the species pairs and
 * HT_VV.txt, creates a table per form-height line and then fills each from its own file. A lookup
 * goes from ObjemULT, which picks the table by species and age, through ObjemZTabulkyULT to
 * InterpolovanaHodnotaULT, which blends four grid corners supplied by RedukovanaHodnotaULT. The
 * blended quantity is the volume divided by d² · h / 10000, and the multiplication back to m³
 * comes last.
 */
#include "code_tables/volume_tables.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <utility>

#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/os/paths.h"

namespace {

// formHeightLines[t] and tables[t] belong together by position, so neither list may be filtered or
// sorted alone.
struct UltState {
    std::vector<std::pair<std::string, std::string>> pairs;  // species code = table code
    std::vector<std::string> formHeightLines;                // HT_VV.txt without its header
    std::vector<double> formHeightHeader;
    std::vector<std::unique_ptr<TDrevinaULT>> tables;
};

// Built on the first call, so it is ready even for callers in static initialisation. Loading must
// not overlap with lookups, which read the tables through plain pointers.
UltState& State() {
    static UltState state;
    return state;
}

// Binary mode leaves line ends as they are in the file, hence the removal of '\r' by hand. Blank
// lines are kept because callers derive the line numbers of their messages from positions.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ETabulkaULT("Soubor \"" + path.string() + "\" nelze otevřít.");
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ETabulkaULT("Soubor \"" + path.string() + "\" nelze přečíst.");
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    return lines;
}

// Gives at least one cell even for an empty line, so callers may read cells[0] unchecked. Two tabs
// in a row give an empty cell between them, which keeps the columns aligned with the header.
std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t pos = 0;
    while (true) {
        const std::size_t tab = line.find('\t', pos);
        cells.push_back(line.substr(pos, tab == std::string::npos ? std::string::npos : tab - pos));
        if (tab == std::string::npos) break;
        pos = tab + 1;
    }
    return cells;
}

std::optional<int> ParseInt(const std::string& cell) {
    std::string t = rtl::Trim(cell);
    // std::from_chars does not accept a leading plus.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return std::nullopt;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text has to be consumed and fit an int: "12a" and "1.5" both give nullopt.
    if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
    return value;
}

bool IsEmptyCell(const std::string& cell) { return rtl::Trim(cell).empty(); }

// A filled cell that must be a number; anything else makes the file unusable.
int RequireInt(const std::string& cell, const std::string& file, std::size_t lineNo) {
    const auto v = ParseInt(cell);
    if (!v)
        throw ETabulkaULT("V souboru \"" + file + "\" na řádku " + std::to_string(lineNo) +
                          " není číslo: \"" + cell + "\".");
    return *v;
}

// Cell 0 stands above the diameters and is skipped, so heights[j] belongs to cell j + 1 of a line.
// A header cell that is no whole number becomes -1 and still takes its place, so later columns do
// not shift.
std::vector<double> HeaderHeights(const std::string& line) {
    const auto cells = SplitCells(line);
    std::vector<double> heights;
    for (std::size_t j = 1; j < cells.size(); ++j) heights.push_back(ParseInt(cells[j]).value_or(-1));
    return heights;
}

// The last column has no right neighbour and gives 0, which InterpolovanaHodnotaULT takes as no
// grid.
double HeaderStep(const std::vector<double>& header, int j) {
    return j + 1 < static_cast<int>(header.size()) ? header[j + 1] - header[j] : 0.0;
}

std::filesystem::path FileInUltFolder(const std::string& name) {
    return os::ResolvePath((AdresarObjULT() / name).string());
}

// Index nearest to a value on a grid of given start and step; nullopt when it cannot be one.
std::optional<int> GridIndex(double value, double start, double step) {
    if (step == 0) return std::nullopt;
    // Rounding absorbs floating-point noise in grid points computed as start + i · step: 14 on a
    // grid from 8 by 2 gives 3.
    const double r = rtl::RoundHalfEven((value - start) / step);
    // The negated test also rejects NaN, and the limits keep the cast within the range of int.
    if (!(r >= -1e9 && r <= 1e9)) return std::nullopt;
    return static_cast<int>(r);
}

// The pointer is valid until the tables are released or loaded again.
const TDrevinaULT* FindTable(std::string_view kod) {
    const int i = IndexTabulkyULT(kod);
    return i < 0 ? nullptr : State().tables[i].get();
}

}  // namespace

TDrevinaULT::TDrevinaULT(std::string kod) : Kod(std::move(kod)), JmenoSouboru("HT_" + Kod + ".txt") {}

TDrevinaULT::~TDrevinaULT() { UvolniRadky(); }

void TDrevinaULT::UvolniRadky() { Radky.clear(); }

// The diameter step comes from the first two lines and the height step from the first line's first
// filled cell, so lookups rely on even spacing. A file without text leaves Radky empty, for which
// RedukovanaHodnotaULT answers 0.
void TDrevinaULT::NactiTabulku(const std::vector<std::string>& radky) {
    UvolniRadky();
    std::vector<std::pair<std::size_t, const std::string*>> lines;  // 1-based line numbers
    for (std::size_t n = 0; n < radky.size(); ++n)
        if (!rtl::Trim(radky[n]).empty()) lines.emplace_back(n + 1, &radky[n]);
    if (lines.empty()) return;

    const std::vector<double> header = HeaderHeights(*lines[0].second);
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const auto cells = SplitCells(*lines[l].second);
        TTloustka line;
        line.Tloustka = ParseInt(cells[0]).value_or(0);
        line.Hodnoty.assign(header.size(), -1.0);
        for (int j = 0; j < static_cast<int>(header.size()); ++j) {
            const std::size_t c = static_cast<std::size_t>(j) + 1;
            // A line may be shorter than the header; its absent cells count as empty.
            if (c >= cells.size() || IsEmptyCell(cells[c])) {
                line.Hodnoty[j] = line.PrvniIndex < 0 ? -1.0 : -2.0;
                continue;
            }
            line.Hodnoty[j] = RequireInt(cells[c], JmenoSouboru, lines[l].first) / 100.0;
            // Set once, while the last index and height move on with each filled cell. With
            // heights 5, 6, 7, 8 and only 6 and 7 filled, PrvniIndex is 1, PosledniIndex 2 and
            // KrokVysky 1.
            if (line.PrvniIndex < 0) {
                line.PrvniIndex = j;
                line.PrvniVyska = header[j];
                line.KrokVysky = HeaderStep(header, j);
            }
            line.PosledniIndex = j;
            line.PosledniVyska = header[j];
        }
        Radky.push_back(std::move(line));
    }
    if (Radky.empty()) return;
    PrvniTloustka = Radky.front().Tloustka;
    PosledniTloustka = Radky.back().Tloustka;
    KrokTloustky = Radky.size() > 1 ? Radky[1].Tloustka - Radky[0].Tloustka : 0.0;
    PrvniVyska = Radky.front().PrvniVyska;
    KrokVysky = Radky.front().KrokVysky;
}

std::filesystem::path AdresarObjULT() {
    return os::ResolvePath(os::ApplicationDir() + "ObjULT");
}

const std::vector<std::unique_ptr<TDrevinaULT>>& TabulkyULT() { return State().tables; }

void UvolniTabulkyULT() { State().tables.clear(); }

// Creates the tables empty, with just the code that precedes the first tab of their form-height
// line. NactiHT_VV and NactiTabulku fill them and must come later.
void NactiSeznamTabulekULT() {
    UltState& s = State();
    UvolniTabulkyULT();
    s.pairs.clear();
    s.formHeightLines.clear();
    s.formHeightHeader.clear();

    for (const auto& line : ReadLines(FileInUltFolder("ULT_Dreviny.txt"))) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) s.pairs.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    auto lines = ReadLines(FileInUltFolder("HT_VV.txt"));
    if (lines.empty()) return;
    s.formHeightHeader = HeaderHeights(lines[0]);
    s.formHeightLines.assign(lines.begin() + 1, lines.end());
    for (const auto& line : s.formHeightLines)
        s.tables.push_back(std::make_unique<TDrevinaULT>(line.substr(0, line.find('\t'))));
}

void NactiHT_VV() {
    UltState& s = State();
    const auto& header = s.formHeightHeader;
    for (std::size_t t = 0; t < s.tables.size() && t < s.formHeightLines.size(); ++t) {
        TDrevinaULT& table = *s.tables[t];
        table.TvaroveVysky.clear();
        const auto cells = SplitCells(s.formHeightLines[t]);
        for (int j = 0; j < static_cast<int>(header.size()); ++j) {
            const std::size_t c = static_cast<std::size_t>(j) + 1;
            if (c >= cells.size() || IsEmptyCell(cells[c])) continue;
            const double value = RequireInt(cells[c], "HT_VV.txt", t + 2) / 100.0;
            if (table.TvaroveVysky.empty()) {
                table.TvarovaPrvniVyska = header[j];
                table.TvarovaKrok = HeaderStep(header, j);
            }
            table.TvarovaPosledniVyska = header[j];
            table.TvaroveVysky.push_back(value);
        }
        // These indices count the stored values, not the header columns; without values the last
        // one is -1.
        table.TvarovaPrvniIndex = 0;
        table.TvarovaPosledniIndex = static_cast<int>(table.TvaroveVysky.size()) - 1;
    }
}

void NactiTabulkyULT() {
    try {
        NactiSeznamTabulekULT();
        NactiHT_VV();
        for (const auto& table : State().tables)
            table->NactiTabulku(ReadLines(FileInUltFolder(table->JmenoSouboru)));
    } catch (...) {
        // Half-read tables would give wrong volumes: leave none.
        UvolniTabulkyULT();
        // The form-height lines may stay: NactiSeznamTabulekULT clears them at the next load, and
        // without tables NactiHT_VV has nothing to fill.
        State().pairs.clear();
        throw;
    }
}

int IndexTabulkyULT(std::string_view kod) {
    const auto& tables = State().tables;
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i]->Kod == kod) return static_cast<int>(i);
    return -1;
}

double ObjemULT(std::string_view kod, int vek, int& stav, double tloustka, double vyska) {
    std::string table;
    for (const auto& [species, code] : State().pairs) {
        if (rtl::SameText(species, kod)) {
            table = code;
            break;
        }
    }
    // The age limits belong to the younger class: for JD, 80 gives "_41", 81 and 120 give "_81",
    // and 121 gives "_121".
    if (table == "JD") table += vek <= 80 ? "_41" : vek <= 120 ? "_81" : "_121";
    else if (table == "BO") table += vek > 80 ? "_81" : "_41";
    return ObjemZTabulkyULT(table, stav, tloustka, vyska);
}

// Reverses the division made in RedukovanaHodnotaULT. A cell of 0.5 m³ at d = 20 and h = 20 is
// reduced to 0.5 / 20 / 20 / 20 · 10000 = 0.625, and 0.625 · 20 · 20 · 20 / 10000 gives 0.5 again.
double ObjemZTabulkyULT(std::string_view tabulka, int& stav, double tloustka, double vyska) {
    const double g = InterpolovanaHodnotaULT(tabulka, stav, tloustka, vyska);
    return g * tloustka * tloustka * vyska / 10000;
}

double InterpolovanaHodnotaULT(std::string_view tabulka, int& stav, double tloustka, double vyska) {
    // stav becomes 0 as soon as the table is found and both measures are positive, so the later
    // returns of 0 leave it at 0.
    stav = -1;
    const TDrevinaULT* t = FindTable(tabulka);
    if (t == nullptr || tloustka <= 0 || vyska <= 0) return 0;
    stav = 0;
    // Without a step the cell has no extent and the interpolation denominator is 0.
    if (t->KrokTloustky == 0 || t->KrokVysky == 0) return 0;
    const double D = tloustka, H = vyska;
    // floor rounds down below the grid start too, giving a negative index and corners outside the
    // table, which RedukovanaHodnotaULT moves to the edge. With diameters from 8 by 2, D = 11
    // gives i = 1, da = 10 and db = 12.
    const double i = std::floor((D - t->PrvniTloustka) / t->KrokTloustky);
    const double da = t->PrvniTloustka + i * t->KrokTloustky, db = da + t->KrokTloustky;
    const double j = std::floor((H - t->PrvniVyska) / t->KrokVysky);
    const double ha = t->PrvniVyska + j * t->KrokVysky, hb = ha + t->KrokVysky;
    const double denominator = (db - da) * (hb - ha);
    if (denominator == 0 || !std::isfinite(denominator)) return 0;
    // Each corner is weighted by the distance to the opposite side, so a point lying exactly on da
    // and ha takes that corner's value alone.
    return ((db - D) * (hb - H) * RedukovanaHodnotaULT(*t, da, ha) +
            (db - D) * (H - ha) * RedukovanaHodnotaULT(*t, da, hb) +
            (D - da) * (hb - H) * RedukovanaHodnotaULT(*t, db, ha) +
            (D - da) * (H - ha) * RedukovanaHodnotaULT(*t, db, hb)) /
           denominator;
}

// Where a corner is moved to the edge of the table, the divisor uses the edge's dimensions as
// well. The edge ratio therefore continues outward unchanged, and the volume still grows with d² ·
// h.
double RedukovanaHodnotaULT(const TDrevinaULT& t, double d, double h) {
    if (t.Radky.empty()) return 0;
    int r = 0;
    double dd = d;
    bool fromFormHeights = false;
    if (d < t.PrvniTloustka) {
        dd = t.PrvniTloustka;
    } else if (d > t.PosledniTloustka) {
        r = static_cast<int>(t.Radky.size()) - 1;
        dd = t.PosledniTloustka;
        fromFormHeights = true;
    } else {
        const auto idx = GridIndex(d, t.PrvniTloustka, t.KrokTloustky);
        r = idx.value_or(-1);
    }

    double result = 0;
    if (r >= 0 && r < static_cast<int>(t.Radky.size())) {
        const TTloustka& line = t.Radky[r];
        if (line.PrvniIndex >= 0) {
            // Cells are counted from the header, so lines that start at a greater height than
            // the first line are indexed like it.
            const auto fromFirst = GridIndex(h, t.PrvniVyska, t.KrokVysky);
            // With header heights from 5 by 1 and a first line that starts at index 2 (7 m), h = 9
            // gives 2 + 2 = 4, the column of 9 m.
            int c = fromFirst ? *fromFirst + t.Radky.front().PrvniIndex : -1;
            double hh = h;
            // The limits are those of this line, since lines may be filled over different height
            // ranges.
            if (h < line.PrvniVyska) {
                c = line.PrvniIndex;
                hh = line.PrvniVyska;
            } else if (h > line.PosledniVyska) {
                c = line.PosledniIndex;
                hh = line.PosledniVyska;
            }
            if (c >= 0 && c < static_cast<int>(line.Hodnoty.size()) && dd * hh != 0)
                result = line.Hodnoty[c] / hh / dd / dd * 10000;
        }
    }

    // Above the largest diameter the form heights decide alone, replacing what the last line gave.
    if (fromFormHeights) {
        result = 0;
        if (t.TvaroveVysky.empty()) return result;
        int k = 0;
        if (t.TvarovaKrok != 0) {
            k = GridIndex(h, t.TvarovaPrvniVyska, t.TvarovaKrok).value_or(0);
        } else if (h != t.TvarovaPrvniVyska) {
            // Without a step the index cannot be computed; a height other than the first is put
            // just outside the range so that the limits below catch it.
            k = h < t.TvarovaPrvniVyska ? t.TvarovaPrvniIndex - 1 : t.TvarovaPosledniIndex + 1;
        }
        double hh = h;
        if (k < t.TvarovaPrvniIndex) {
            k = t.TvarovaPrvniIndex;
            hh = t.TvarovaPrvniVyska;
        } else if (k > t.TvarovaPosledniIndex) {
            k = t.TvarovaPosledniIndex;
            hh = t.TvarovaPosledniVyska;
        }
        // Basal area π · d² / 40000 times the form height, divided by d² · h / 10000, leaves π ·
        // form height / (4 · h); the diameter cancels out.
        if (hh != 0) result = std::numbers::pi * t.TvaroveVysky[k] / 4 / hh;
    }
    return result;
}
