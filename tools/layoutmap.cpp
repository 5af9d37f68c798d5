// layoutmap MAP SOURCE OUT: writes the tables of another layout as CSV sources for pxload
// (OUT/tables.txt and OUT/<folder>/<name>.csv, see cmake/paradox_tables.cmake), each column taken
// from a CSV table of SOURCE (itself in that notation) as the column map MAP says:
//
//   ZDROJ/BEZLESI.DB [KEY,FIELDS] [protected=N] <- ZDROJ/BEZLESI
//     VAZBA:N <- VAZBA
//     Vyuziti:A2 <- BZL_DRUH
//     Puv_Dat:A20 <- ""
//     VAZBA:N <- VAZBA > ZDROJ/POROST.VAZBA > ZDROJ/DILEC.VAZBA
//     ZVL_STATUS:N <- ID < ZDROJ/ZvlSt.VAZBA.ZVL_STATUT
//     DR_ZKR:A3 <- trim DR_ZKR
//   ZDROJ/KLIC.DB
//     HESLO:A20
//
// A table line names the table made (with its tables.txt options) and the source table whose
// rows it takes, in their order; without "<-" the table is made empty. Each indented line is one
// column in order: its pxload definition and the source column, a quoted constant, or a source
// column followed through parent rows ("> TABLE.COLUMN": the column of the row of TABLE whose ID
// is the value so far) or to a child row ("< TABLE.LINK.COLUMN": the column of the one row of
// TABLE whose LINK is the value so far, empty when there is none); "trim" before it drops the
// value's leading and trailing blanks. A missing source column, a parent row that is not there,
// two child rows or a text longer than its column fails, so nothing is lost on the way. Lines
// starting with "#" are comments.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/csv_text.h"

namespace {

namespace fs = std::filesystem;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

using tools::ReadCsvRecord;
using tools::Split;

std::string CsvCell(const std::string& v) {
    if (v.find_first_of(",\"\r\n") == std::string::npos && (v.empty() || (v.front() != ' ' && v.back() != ' '))) return v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// A source table: its column names (the definitions' names) and rows.
struct Table {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::map<std::string, std::size_t> byId;

    int Column(const std::string& name, const std::string& table) const {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == name) return static_cast<int>(i);
        throw Failure(table + " has no column " + name);
    }
};

class Sources {
public:
    explicit Sources(fs::path dir) : dir_(std::move(dir)) {}

    const Table& Get(const std::string& name) {
        auto it = tables_.find(name);
        if (it != tables_.end()) return it->second;
        const fs::path csv = dir_ / (name + ".csv");
        std::ifstream in(csv, std::ios::binary);
        if (!in) throw Failure("cannot read " + csv.string());
        Table t;
        std::vector<std::string> cells;
        size_t line = 1;
        if (!ReadCsvRecord(in, cells, line)) throw Failure(csv.string() + " has no field definitions");
        for (const auto& d : cells) t.columns.push_back(d.substr(0, d.rfind(':')));
        while (ReadCsvRecord(in, cells, line)) {
            if (cells.size() != t.columns.size())
                throw Failure(csv.string() + " line " + std::to_string(line - 1) + ": a row of " +
                              std::to_string(cells.size()) + " cells");
            t.rows.push_back(cells);
        }
        for (std::size_t c = 0; c < t.columns.size(); ++c)
            if (t.columns[c] == "ID")
                for (std::size_t r = 0; r < t.rows.size(); ++r) t.byId[t.rows[r][c]] = r;
        return tables_.emplace(name, std::move(t)).first->second;
    }

private:
    fs::path dir_;
    std::map<std::string, Table> tables_;
};

// Where a column's value comes from.
struct Step {
    std::string table;  // empty for the first, the row's own
    std::string link;   // of a child row: its column holding the value so far
    std::string column;
};

struct Column {
    std::string definition;
    bool constant = false;
    std::string value;        // the constant
    std::vector<Step> steps;  // the source column, then the parents followed
    bool trim = false;
    int maxLength = -1;       // of a text column, in characters
};

struct Target {
    std::string line;  // for tables.txt
    std::string file;  // folder/NAME.DB
    std::string source;
    std::vector<Column> columns;
};

std::size_t Characters(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

Column ParseColumn(const std::string& text, int lineNo) {
    Column c;
    const auto arrow = text.find("<-");
    c.definition = Trim(text.substr(0, arrow));
    const auto colon = c.definition.rfind(':');
    if (colon == std::string::npos || colon + 1 >= c.definition.size())
        throw Failure("line " + std::to_string(lineNo) + ": \"" + c.definition + "\" is not NAME:TYPE");
    if (c.definition[colon + 1] == 'A') c.maxLength = std::stoi(c.definition.substr(colon + 2));
    if (arrow == std::string::npos) return c;
    std::string from = Trim(text.substr(arrow + 2));
    if (from.rfind("trim ", 0) == 0) {
        c.trim = true;
        from = Trim(from.substr(5));
    }
    if (!from.empty() && from.front() == '"') {
        if (from.size() < 2 || from.back() != '"')
            throw Failure("line " + std::to_string(lineNo) + ": unclosed constant " + from);
        c.constant = true;
        c.value = from.substr(1, from.size() - 2);
        return c;
    }
    std::istringstream words(from);
    std::string word, op;
    words >> word;
    c.steps.push_back({"", "", word});
    while (words >> op) {
        words >> word;
        const auto names = Split(word, '.');
        if (op == ">" && names.size() == 2) c.steps.push_back({names[0], "", names[1]});
        else if (op == "<" && names.size() == 3) c.steps.push_back({names[0], names[1], names[2]});
        else throw Failure("line " + std::to_string(lineNo) + ": cannot read \"" + from + "\"");
    }
    return c;
}

std::vector<Target> ParseMap(const fs::path& map) {
    std::ifstream in(map, std::ios::binary);
    if (!in) throw Failure("cannot read " + map.string());
    std::vector<Target> out;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        if (line[0] == ' ' || line[0] == '\t') {
            if (out.empty()) throw Failure("line " + std::to_string(n) + ": a column before any table");
            out.back().columns.push_back(ParseColumn(t, n));
            continue;
        }
        Target target;
        const auto arrow = t.find("<-");
        target.line = Trim(t.substr(0, arrow));
        target.file = target.line.substr(0, target.line.find(' '));
        if (arrow != std::string::npos) target.source = Trim(t.substr(arrow + 2));
        out.push_back(std::move(target));
    }
    return out;
}

std::string Value(const Column& c, const std::vector<std::string>& row, const Table& own, const std::string& ownName,
                  Sources& sources) {
    if (c.constant) return c.value;
    std::string v = row[own.Column(c.steps[0].column, ownName)];
    for (std::size_t i = 1; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        const Table& other = sources.Get(step.table);
        const int column = other.Column(step.column, step.table);
        if (step.link.empty()) {
            auto it = other.byId.find(v);
            if (it == other.byId.end()) throw Failure(step.table + " has no row of ID " + v);
            v = other.rows[it->second][column];
            continue;
        }
        const int link = other.Column(step.link, step.table);
        std::vector<std::string> found;
        for (const auto& r : other.rows)
            if (r[link] == v) found.push_back(r[column]);
        if (found.size() > 1) throw Failure(step.table + " has more than one row of " + step.link + " " + v);
        v = found.empty() ? std::string() : found[0];
    }
    return c.trim ? Trim(v) : v;
}

void Write(const Target& t, Sources& sources, const fs::path& out) {
    const fs::path csv = out / fs::path(t.file).replace_extension(".csv");
    fs::create_directories(csv.parent_path());
    std::ofstream f(csv, std::ios::binary);
    for (std::size_t i = 0; i < t.columns.size(); ++i) f << (i ? "," : "") << t.columns[i].definition;
    f << "\n";
    if (t.source.empty()) return;
    const Table& own = sources.Get(t.source);
    for (const auto& row : own.rows) {
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            const Column& c = t.columns[i];
            if (c.steps.empty() && !c.constant) throw Failure(t.file + ": column " + c.definition + " has no source");
            const std::string v = Value(c, row, own, t.source, sources);
            if (c.maxLength >= 0 && Characters(v) > static_cast<std::size_t>(c.maxLength))
                throw Failure(t.file + ": \"" + v + "\" does not fit " + c.definition);
            f << (i ? "," : "") << CsvCell(v);
        }
        f << "\n";
    }
    if (!f) throw Failure("cannot write " + csv.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: layoutmap MAP SOURCE OUT\n";
        return 2;
    }
    try {
        const auto targets = ParseMap(argv[1]);
        Sources sources(argv[2]);
        const fs::path out(argv[3]);
        fs::remove_all(out);
        fs::create_directories(out);
        std::ofstream list(out / "tables.txt", std::ios::binary);
        for (const auto& t : targets) {
            Write(t, sources, out);
            list << t.line << "\n";
        }
        if (!list) throw Failure("cannot write " + (out / "tables.txt").string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "layoutmap: %s\n", e.what());
        return 1;
    }
    return 0;
}
