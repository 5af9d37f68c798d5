#pragma once
// The CSV text the table tools read: UTF-8 records whose quoted cells may hold commas, quotes
// ("" for one) and line ends.
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {

inline std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// One record into cells; false at the end of the text. `line` counts the lines read; an
// unclosed quote throws std::runtime_error naming it.
inline bool ReadCsvRecord(std::istream& in, std::vector<std::string>& cells, size_t& line) {
    cells.clear();
    std::string cell;
    bool quoted = false, any = false;
    int ch;
    while ((ch = in.get()) != EOF) {
        any = true;
        char c = static_cast<char>(ch);
        if (quoted) {
            if (c == '"') {
                if (in.peek() == '"') {
                    cell += '"';
                    in.get();
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                cell += c;
            }
        } else if (c == '"' && cell.empty()) {
            quoted = true;
        } else if (c == ',') {
            cells.push_back(cell);
            cell.clear();
        } else if (c == '\n') {
            ++line;
            break;
        } else if (c != '\r') {
            cell += c;
        }
    }
    if (quoted) throw std::runtime_error("line " + std::to_string(line) + ": unclosed quote");
    if (!any) return false;
    cells.push_back(cell);
    return true;
}

}  // namespace tools
