/*
 * Joins lines with a newline after each, and splits a text at newlines, dropping a carriage return
 * before them and keeping an unfinished last line unless empty.
 */
#include "platform/db/string_list.h"

namespace db {

std::string TStrings::Text() const {
    std::string out;
    for (const auto& l : Lines) out += l + "\n";
    return out;
}

void TStrings::SetText(const std::string& text) {
    Lines.clear();
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            Lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) Lines.push_back(cur);
}

}  // namespace db
