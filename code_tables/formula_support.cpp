#include "code_tables/formula_support.h"

#include <cmath>
#include <limits>

namespace code_tables {

double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

int RoundHalfEvenToInt(double x) {
    const double r = RoundHalfEven(x);
    if (!(r >= static_cast<double>(std::numeric_limits<int>::min()) &&
          r <= static_cast<double>(std::numeric_limits<int>::max())))
        return 0;
    return static_cast<int>(r);
}

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out.push_back(c);
    return out;
}

char UpperAZ(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAZ(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperAZ(c);
    return out;
}

std::string TrimText(std::string_view text) {
    auto isTrim = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t b = 0, e = text.size();
    while (b < e && isTrim(text[b])) ++b;
    while (e > b && isTrim(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

std::vector<std::string_view> SplitCharacters(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t len = 1;
        if (lead >= 0xF0 && lead < 0xF8) len = 4;
        else if (lead >= 0xE0) len = lead < 0xF0 ? 3 : 1;
        else if (lead >= 0xC0) len = 2;
        if (i + len > text.size()) len = 1;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) { len = 1; break; }
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

std::string FirstCharacters(std::string_view text, std::size_t n) {
    std::string out;
    std::size_t count = 0;
    for (auto ch : SplitCharacters(text)) {
        if (count++ == n) break;
        out.append(ch);
    }
    return out;
}

bool ContainsText(std::string_view haystack, std::string_view needle) {
    return !needle.empty() && haystack.find(needle) != std::string_view::npos;
}

bool EqualsIgnoringCaseAZ(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperAZ(a[i]) != UpperAZ(b[i])) return false;
    return true;
}

}  // namespace code_tables
