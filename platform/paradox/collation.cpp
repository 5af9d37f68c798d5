/*
 * Orders key values, with text in byte, Czech or international order. Weights turns a UTF-8 text
 * into one weight per letter, and CompareWeighted goes through those weights level by level:
 * letters, accents, case and finally the raw bytes. CollationKey lays the same levels out in one
 * vector, so a change to the weights or to the order of levels must keep both in step.
 * CompareValues handles nulls and mixed types first and uses the chosen collation for strings
 * only.
 */
#include "platform/paradox/collation.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/paradox/table.h"
#include "platform/rtl/strings.h"

namespace paradox {

namespace {

// Reads one character and moves i past it; i must be below s.size(). The bytes C4 8D give 4 from
// the lead byte, then 4 * 64 + 13 = 0x10D, which is č. Malformed input does not throw, it yields
// some value and i still advances.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra && i < s.size(); ++k) {
        unsigned char n = static_cast<unsigned char>(s[i]);
        // The byte that does not continue the character is left unread and starts the next one.
        if ((n & 0xC0) != 0x80) break;
        cp = (cp << 6) | (n & 0x3F);
        ++i;
    }
    return cp;
}

// Compared one field at a time over the whole text, never weight by weight.
struct Weight {
    int Primary;
    int Secondary;
    int Tertiary;
};

// Lower-case letter, or the character itself; upper says whether it was a capital.
char32_t ToLower(char32_t c, bool& upper) {
    upper = false;
    if (c >= 'A' && c <= 'Z') {
        upper = true;
        return c + 32;
    }
    // Latin-1 and Latin Extended-A capitals used in Czech and Slovak.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        upper = true;
        return c + 32;
    }
    if (c >= 0x100 && c <= 0x17F) {
        // Pairs are (even upper, odd lower) except in 0x139..0x148 and 0x179..0x17E.
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // Č is 0x10C, even, and becomes 0x10D; Ž is 0x17D, odd, and becomes 0x17E.
        if (oddUpper ? (c % 2 == 1) : (c % 2 == 0)) {
            upper = true;
            return c + 1;
        }
    }
    return c;
}

// Primary letters in Czech order; an accent that is not a letter of its own is secondary. The
// international order has no letters of its own beyond a..z: every accent is secondary.
int LetterRank(char32_t c, int& secondary, bool czech) {
    secondary = 0;
    // Folding these four here lets them reach the a..z line below as plain letters. Their 4
    // differs from the other accents' numbers, so ř and ŕ stay apart.
    if (!czech) {
        switch (c) {
            case U'č': secondary = 4; c = 'c'; break;
            case U'ř': secondary = 4; c = 'r'; break;
            case U'š': secondary = 4; c = 's'; break;
            case U'ž': secondary = 4; c = 'z'; break;
            default: break;
        }
    }
    switch (c) {
        case U'á': secondary = 1; c = 'a'; break;
        case U'ä': secondary = 2; c = 'a'; break;
        case U'ď': secondary = 1; c = 'd'; break;
        case U'é': secondary = 1; c = 'e'; break;
        case U'ě': secondary = 2; c = 'e'; break;
        case U'ë': secondary = 3; c = 'e'; break;
        case U'í': secondary = 1; c = 'i'; break;
        case U'ĺ': secondary = 1; c = 'l'; break;
        case U'ľ': secondary = 2; c = 'l'; break;
        case U'ň': secondary = 1; c = 'n'; break;
        case U'ó': secondary = 1; c = 'o'; break;
        case U'ô': secondary = 2; c = 'o'; break;
        case U'ö': secondary = 3; c = 'o'; break;
        case U'ŕ': secondary = 1; c = 'r'; break;
        case U'ť': secondary = 1; c = 't'; break;
        case U'ú': secondary = 1; c = 'u'; break;
        case U'ů': secondary = 2; c = 'u'; break;
        case U'ü': secondary = 3; c = 'u'; break;
        case U'ý': secondary = 1; c = 'y'; break;
        default: break;
    }
    // a..z get ranks 2*(letter) so that č ř š ž fit after c r s z; ch goes after h.
    if (c >= 'a' && c <= 'z') return 2 * static_cast<int>(c - 'a') * 2;
    // Plain letters lie 4 apart, which leaves room for a letter between two of them: c is 8, č 10
    // and d 12.
    switch (c) {
        case U'č': return 2 * ('c' - 'a') * 2 + 2;
        case U'ř': return 2 * ('r' - 'a') * 2 + 2;
        case U'š': return 2 * ('s' - 'a') * 2 + 2;
        case U'ž': return 2 * ('z' - 'a') * 2 + 2;
        default: return -1;
    }
}

// Between h at 28 and i at 32.
constexpr int kChRank = 2 * ('h' - 'a') * 2 + 2;

// The primary weights form bands: ASCII signs below 128, digits from 5000, letters from 10000,
// other characters from 20000. A space is 32, "7" is 5007 and "b" is 10004.
std::vector<Weight> Weights(std::string_view s, bool czech) {
    std::vector<Weight> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        bool upper = false;
        char32_t c = ToLower(NextCodePoint(s, i), upper);
        if (czech && c == 'c' && i < s.size()) {
            // Looks ahead with a copy of the position; i moves only when an h follows, so in "ca"
            // the a is still read as its own letter.
            size_t j = i;
            bool upperH = false;
            if (ToLower(NextCodePoint(s, j), upperH) == 'h') {
                i = j;
                out.push_back({10000 + kChRank, 0, upper ? 1 : 0});
                continue;
            }
        }
        int secondary = 0;
        int rank = LetterRank(c, secondary, czech);
        if (rank >= 0) {
            out.push_back({10000 + rank, secondary, upper ? 1 : 0});
        } else if (c >= '0' && c <= '9') {
            // Digits are weighed one by one, so "10" comes before "9".
            out.push_back({5000 + static_cast<int>(c - '0'), 0, 0});
        } else if (c < 0x80) {
            out.push_back({static_cast<int>(c), 0, 0});  // spaces and punctuation first
        } else {
            out.push_back({20000 + static_cast<int>(c), 0, upper ? 1 : 0});
        }
    }
    return out;
}

// The first difference decides; when one text is the start of the other, the shorter comes first.
template <typename F>
int CompareLevel(const std::vector<Weight>& a, const std::vector<Weight>& b, F level) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int x = level(a[i]), y = level(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

// A later level counts only when the earlier one ties over the whole text: "áb" comes before "ac"
// because b against c decides before the accent is looked at. After a tie on the first level both
// vectors have the same length.
int CompareWeighted(std::string_view a, std::string_view b, bool czech) {
    auto wa = Weights(a, czech), wb = Weights(b, czech);
    if (int r = CompareLevel(wa, wb, [](const Weight& w) { return w.Primary; })) return r;
    if (int r = CompareLevel(wa, wb, [](const Weight& w) { return w.Secondary; })) return r;
    if (int r = CompareLevel(wa, wb, [](const Weight& w) { return w.Tertiary; })) return r;
    // Texts of equal weight are told apart by their bytes, so 0 means identical texts.
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

}  // namespace

std::vector<int> CollationKey(std::string_view s, bool czech) {
    // Each level of weights closed by -1, below every weight, so that a shorter level that is
    // the start of the other's comes first as CompareLevel has it; the bytes last.
    const std::vector<Weight> w = Weights(s, czech);
    std::vector<int> key;
    // Three levels, their three closing marks and the bytes: exactly the final length. "Á" gives
    // 10000, -1, 1, -1, 1, -1, 195, 129.
    key.reserve(3 * w.size() + 3 + s.size());
    for (const Weight& x : w) key.push_back(x.Primary);
    key.push_back(-1);
    for (const Weight& x : w) key.push_back(x.Secondary);
    key.push_back(-1);
    for (const Weight& x : w) key.push_back(x.Tertiary);
    key.push_back(-1);
    // The cast keeps bytes from 0x80 up positive, as std::string_view's compare orders them; a
    // signed char would put them before ASCII.
    for (const char c : s) key.push_back(static_cast<unsigned char>(c));
    return key;
}

int CompareCzech(std::string_view a, std::string_view b) { return CompareWeighted(a, b, true); }
int CompareInternational(std::string_view a, std::string_view b) { return CompareWeighted(a, b, false); }

// Ignores case. An unrecognised name falls back to byte order with *known set to false, which
// tells it from a real "ascii"; known may be null.
Collation CollationForSortOrder(std::string_view sortOrder, bool* known) {
    const std::string s = rtl::LowerCase(sortOrder);
    auto set = [&](bool k) {
        if (known) *known = k;
    };
    if (s == "ascii" || s.empty()) {
        set(true);
        return Collation::Bytes;
    }
    if (s.find("czech") != std::string::npos || s.find("cskamen") != std::string::npos ||
        s == "anczech" || s == "czw" ) {
        set(true);
        return Collation::Czech;
    }
    // The international orders other writers use by default (DOS and Windows code pages).
    if (s == "intl" || s == "intl850" || s == "ansiintl" || s == "ansii850") {
        set(true);
        return Collation::International;
    }
    set(false);
    return Collation::Bytes;
}

int CompareValues(const Value& a, const Value& b, Collation collation) {
    const bool na = IsNull(a), nb = IsNull(b);
    // Null comes before every value and equals another null.
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (a.index() != b.index()) {
        // Numbers of different kinds compare by value.
        auto num = [](const Value& v, double& out) {
            if (auto i = std::get_if<int64_t>(&v)) { out = static_cast<double>(*i); return true; }
            if (auto d = std::get_if<double>(&v)) { out = *d; return true; }
            return false;
        };
        double x, y;
        if (num(a, x) && num(b, y)) return sign(x, y);
        // Other mixed types follow the order of the alternatives in Value, so rearranging those
        // changes this result.
        return sign(a.index(), b.index());
    }
    return std::visit(
        [&](const auto& x) -> int {
            using T = std::decay_t<decltype(x)>;
            // Both hold the same alternative here, so this get cannot throw.
            const T& y = std::get<T>(b);
            if constexpr (std::is_same_v<T, std::monostate>) {
                return 0;
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (collation == Collation::Czech) return CompareCzech(x, y);
                if (collation == Collation::International) return CompareInternational(x, y);
                int r = x.compare(y);
                return r < 0 ? -1 : r > 0 ? 1 : 0;
            } else if constexpr (std::is_same_v<T, Bytes>) {
                const size_t n = std::min(x.size(), y.size());
                // An empty vector may have a null data pointer, which memcmp must not be given
                // even for zero bytes.
                int r = n ? std::memcmp(x.data(), y.data(), n) : 0;
                if (r) return r < 0 ? -1 : 1;
                return sign(x.size(), y.size());
            } else {
                return sign(x, y);
            }
        },
        a);
}

}  // namespace paradox
