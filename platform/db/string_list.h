#pragma once
// A list of text lines (statement text, connection parameters).
#include <string>
#include <vector>

namespace db {

class TStrings {
public:
    void Add(const std::string& line) { Lines.push_back(line); }
    void Clear() { Lines.clear(); }
    int Count() const { return static_cast<int>(Lines.size()); }
    bool Empty() const { return Lines.empty(); }
    const std::string& operator[](int i) const { return Lines.at(static_cast<std::size_t>(i)); }
    std::string Text() const;
    void SetText(const std::string& text);
    std::vector<std::string> Lines;
};

}  // namespace db
