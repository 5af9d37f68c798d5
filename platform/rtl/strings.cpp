/*
 * Handles UTF-8 text by character and compares it in Czech order. NextChar decides where a
 * character ends, and the counting functions step with it, so positions and byte offsets agree
 * even in invalid text. Copy, Delete, Insert and PosEx turn a character position into a byte
 * offset and then work on bytes. The Ansi case functions decode, map and encode again, with a
 * shortcut for plain ASCII. For collation, Weights turns a text into a list of elements that
 * Compare checks level by level; the shortcut in AnsiCompareText has to give the same order.
 */
#include "platform/rtl/strings.h"

#include <algorithm>
#include <vector>

namespace rtl {

// i must be below s.size(). It moves on by at least one byte on every path, which is what ends the
// callers' loops.
char32_t NextChar(std::string_view s, std::size_t& i) {
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        ++i;
        return b0;
    }
    for (int k = 1; k <= extra; ++k) {
        // A sequence cut off by the end of the text, or broken by a byte that does not continue
        // it, gives up only its first byte; the others are read again on their own. E2 82 at the
        // end counts as two characters.
        if (i + k >= s.size()) {
            ++i;
            return b0;
        }
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return b0;
        }
        // For č, bytes C4 8D, the 4 from the first byte moves up six bits and joins 0D from the
        // second, giving 0x10D.
        c = (c << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return c;
}

// Reverses NextChar for valid text. An invalid byte does not come back as it was: E1, read as code
// point 0xE1, is written as C3 A1.
void AppendChar(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::vector<std::string> SplitChars(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t start = i;
        NextChar(s, i);
        // Takes the source bytes instead of encoding again, so the joined pieces give s exactly,
        // invalid bytes included.
        out.emplace_back(s.substr(start, i - start));
    }
    return out;
}

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

int Length(std::string_view s) {
    if (IsAscii(s)) return static_cast<int>(s.size());
    int n = 0;
    for (std::size_t i = 0; i < s.size();) {
        NextChar(s, i);
        ++n;
    }
    return n;
}

// Walks from the start, so the cost grows with index. In ačb position 3 is byte offset 3, since č
// takes two bytes.
std::size_t ByteOffsetOf(std::string_view s, int index) {
    if (index <= 1) return 0;
    std::size_t i = 0;
    for (int k = 1; k < index && i < s.size(); ++k) NextChar(s, i);
    return i;
}

// Reverses ByteOffsetOf for an offset at which a character starts.
int CharIndexOfByte(std::string_view s, std::size_t offset) {
    int n = 1;
    for (std::size_t i = 0; i < s.size() && i < offset;) {
        NextChar(s, i);
        ++n;
    }
    return n;
}

std::string Copy(std::string_view s, int index, int count) {
    // Raising the index does not shorten the count: abc from 0 with count 2 gives ab.
    if (index < 1) index = 1;
    if (count <= 0) return {};
    std::size_t from = ByteOffsetOf(s, index);
    if (from >= s.size()) return {};
    std::size_t to = from;
    for (int k = 0; k < count && to < s.size(); ++k) NextChar(s, to);
    return std::string(s.substr(from, to - from));
}

int Pos(std::string_view sub, std::string_view s) { return PosEx(sub, s, 1); }

int PosEx(std::string_view sub, std::string_view s, int offset) {
    if (sub.empty() || offset < 1) return 0;
    std::size_t from = ByteOffsetOf(s, offset);
    if (from >= s.size()) return 0;
    // A byte search is enough, because in valid UTF-8 a character's bytes never match from the
    // middle of another one. The byte offset found is then turned into a character position.
    auto at = s.find(sub, from);
    if (at == std::string_view::npos) return 0;
    return CharIndexOfByte(s, at);
}

std::string CharAt(std::string_view s, int index) { return Copy(s, index, 1); }

void Delete(std::string& s, int index, int count) {
    // Unlike in Copy, an index below 1 does nothing.
    if (index < 1 || count <= 0) return;
    std::size_t from = ByteOffsetOf(s, index);
    if (from >= s.size()) return;
    std::size_t to = from;
    for (int k = 0; k < count && to < s.size(); ++k) NextChar(s, to);
    s.erase(from, to - from);
}

void Insert(std::string_view sub, std::string& s, int index) {
    if (index < 1) index = 1;
    s.insert(ByteOffsetOf(s, index), sub);
}

// The cast to unsigned char matters in these trims: where char is signed, the bytes of accented
// letters would be negative and be cut off as blanks.
std::string TrimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= ' ') --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    std::size_t n = s.size();
    while (n > i && static_cast<unsigned char>(s[n - 1]) <= ' ') --n;
    return std::string(s.substr(i, n - i));
}

namespace {
// The second loop stops at b, so a text made up of removed characters gives an empty result and e
// - b cannot wrap.
template <class Removed>
std::string TrimBoth(std::string_view s, Removed removed) {
    std::size_t b = 0, e = s.size();
    while (b < e && removed(s[b])) ++b;
    while (e > b && removed(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}
}  // namespace

std::string TrimSpacesAndNuls(std::string_view s) {
    return TrimBoth(s, [](char c) { return c == ' ' || c == '\0'; });
}

std::string TrimSpacesAndTabs(std::string_view s) {
    return TrimBoth(s, [](char c) { return c == ' ' || c == '\t'; });
}

// Bytes other than ASCII letters stay as they are, so UpperCase and LowerCase can go through UTF-8
// byte by byte without damaging longer characters.
char UpCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char LoCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = UpCase(c);
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = LoCase(c);
    return r;
}

int CompareText(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Folding to capitals places the underscore after the letters; the unsigned cast ranks
        // bytes above 127 after ASCII.
        const auto x = static_cast<unsigned char>(UpCase(a[i]));
        const auto y = static_cast<unsigned char>(UpCase(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

char32_t AnsiUpperChar(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0xE0) return c;
    // Small letters here lie 0x20 above their capitals; 0xF7 is the division sign and has no case.
    if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;
    if (c == 0xFF) return 0x178;
    // Capitals are even in this range, so clearing the low bit turns č 0x10D into Č 0x10C. In the
    // ranges from 0x139 and 0x179 they are odd, and ň 0x148 goes to 0x147.
    if (c >= 0x100 && c <= 0x137) return c & ~char32_t{1};
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c : c - 1;
    if (c >= 0x14A && c <= 0x177) return c & ~char32_t{1};
    if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c : c - 1;
    return c;
}

// Weights takes a character for a capital when this function changes it, so a mapping added here
// also affects the order of AnsiCompareStr.
char32_t AnsiLowerChar(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x137) return c | 1;
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return c | 1;
    if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
    return c;
}

std::string AnsiUpperCase(std::string_view s) {
    if (IsAscii(s)) return UpperCase(s);
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) AppendChar(r, AnsiUpperChar(NextChar(s, i)));
    return r;
}

std::string AnsiLowerCase(std::string_view s) {
    if (IsAscii(s)) return LowerCase(s);
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) AppendChar(r, AnsiLowerChar(NextChar(s, i)));
    return r;
}

namespace {

// One collation element: primary (letter), secondary (accent), tertiary (case).
struct Weight {
    int primary;
    int secondary;
    int tertiary;
};

// Base letter and accent class of a Latin letter; accent 0 for none.
bool Decompose(char32_t c, char32_t& base, int& accent) {
    struct Entry {
        char32_t ch;
        char base;
        int accent;
    };
    // acute 1, caron 2, ring 3, umlaut 4, circumflex 5, grave 6, other 7
    static const Entry table[] = {
        {0xE1, 'a', 1}, {0xE9, 'e', 1}, {0xED, 'i', 1}, {0xF3, 'o', 1}, {0xFA, 'u', 1},
        {0xFD, 'y', 1}, {0x13A, 'l', 1}, {0x155, 'r', 1}, {0x107, 'c', 1}, {0x144, 'n', 1},
        {0x15B, 's', 1}, {0x17A, 'z', 1}, {0x10D, 'c', 2}, {0x10F, 'd', 2}, {0x11B, 'e', 2},
        {0x148, 'n', 2}, {0x159, 'r', 2}, {0x161, 's', 2}, {0x165, 't', 2}, {0x17E, 'z', 2},
        {0x13E, 'l', 2}, {0x16F, 'u', 3}, {0xE4, 'a', 4}, {0xEB, 'e', 4}, {0xF6, 'o', 4},
        {0xFC, 'u', 4}, {0xE2, 'a', 5}, {0xEE, 'i', 5}, {0xF4, 'o', 5}, {0xE0, 'a', 6},
        {0x103, 'a', 7}, {0x105, 'a', 7}, {0x119, 'e', 7}, {0x142, 'l', 7}, {0x151, 'o', 7},
        {0x171, 'u', 7}, {0x163, 't', 7}, {0x15F, 's', 7}, {0xE7, 'c', 7}, {0x17C, 'z', 7},
    };
    // The table holds small letters only, so the character must be lowered first. When the result
    // is false, base and accent are left unset.
    for (const Entry& e : table)
        if (e.ch == c) {
            base = static_cast<char32_t>(e.base);
            accent = e.accent;
            return true;
        }
    if (c >= 'a' && c <= 'z') {
        base = c;
        accent = 0;
        return true;
    }
    return false;
}

// Letters that stand on their own in Czech: č after c, ř after r, š after s, ž after z, and
// "ch" after h.
int LetterPrimary(char32_t base, int accent, bool ch) {
    // Letters are four apart to leave room between them: c is 1008, č 1010 and d 1012; h is 1028,
    // ch 1030 and i 1032. Other accents keep the base letter's number and count only as secondary
    // weight.
    int p = 1000 + static_cast<int>(base - 'a') * 4;
    if (ch) return 1000 + static_cast<int>('h' - 'a') * 4 + 2;
    if (accent == 2 && (base == 'c' || base == 'r' || base == 's' || base == 'z')) return p + 2;
    return p;
}

std::vector<Weight> Weights(std::string_view s) {
    std::vector<Weight> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t c = NextChar(s, i);
        char32_t lower = AnsiLowerChar(c);
        int tertiary = lower != c ? 1 : 0;
        char32_t base;
        int accent;
        if (Decompose(lower, base, accent)) {
            bool ch = false;
            // Only a plain c can start a ch, not č. j looks ahead and i passes the h only on a
            // match, so chata yields the four elements ch, a, t, a.
            if (base == 'c' && accent == 0 && i < s.size()) {
                std::size_t j = i;
                char32_t next = AnsiLowerChar(NextChar(s, j));
                if (next == 'h') {
                    ch = true;
                    i = j;
                }
            }
            out.push_back({LetterPrimary(base, accent, ch), ch ? 0 : accent, tertiary});
        } else if (c >= '0' && c <= '9') {
            // The number ranges must not overlap: other ASCII characters stay below 128, digits
            // take 500 to 509, letters start at 1000, and the remaining characters follow from
            // 2000.
            out.push_back({500 + static_cast<int>(c - '0'), 0, 0});
        } else if (c < 0x80) {
            out.push_back({static_cast<int>(c), 0, 0});
        } else {
            out.push_back({2000 + static_cast<int>(lower), 0, tertiary});
        }
    }
    return out;
}

// Each level runs over the whole text before the next one counts. Length, in elements, is decided
// before accents, so pás comes before pasa although á weighs more than a; pas and pás differ only
// at the second level.
int Compare(std::string_view a, std::string_view b, bool caseSensitive) {
    auto wa = Weights(a);
    auto wb = Weights(b);
    std::size_t n = std::min(wa.size(), wb.size());
    for (std::size_t i = 0; i < n; ++i)
        if (wa[i].primary != wb[i].primary) return wa[i].primary < wb[i].primary ? -1 : 1;
    if (wa.size() != wb.size()) return wa.size() < wb.size() ? -1 : 1;
    for (std::size_t i = 0; i < n; ++i)
        if (wa[i].secondary != wb[i].secondary) return wa[i].secondary < wb[i].secondary ? -1 : 1;
    if (caseSensitive)
        for (std::size_t i = 0; i < n; ++i)
            if (wa[i].tertiary != wb[i].tertiary) return wa[i].tertiary < wb[i].tertiary ? -1 : 1;
    return 0;
}

}  // namespace

int AnsiCompareText(std::string_view a, std::string_view b) {
    if (IsAscii(a) && IsAscii(b)) {
        // Fast path with the same weights: letters after digits after other characters.
        bool simple = true;
        for (std::string_view s : {a, b})
            for (std::size_t i = 0; i + 1 < s.size(); ++i)
                if ((s[i] == 'c' || s[i] == 'C') && (s[i + 1] == 'h' || s[i + 1] == 'H')) simple = false;
        // A ch needs the full weighing, since byte by byte chata would come before hora instead of
        // after it.
        if (!simple) return Compare(a, b, false);
        // These numbers repeat those of Weights and LetterPrimary. Change them together, or the
        // order of two texts would depend on whether one of them has an accented letter.
        auto weight = [](unsigned char c) {
            if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
            if (c >= 'a' && c <= 'z') return 1000 + (c - 'a') * 4;
            if (c >= '0' && c <= '9') return 500 + (c - '0');
            return static_cast<int>(c);
        };
        std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            int x = weight(static_cast<unsigned char>(a[i]));
            int y = weight(static_cast<unsigned char>(b[i]));
            if (x != y) return x < y ? -1 : 1;
        }
        if (a.size() == b.size()) return 0;
        return a.size() < b.size() ? -1 : 1;
    }
    return Compare(a, b, false);
}

// Case decides only between texts that are equal in letters, length and accents, so a comes before
// A, and A before b.
int AnsiCompareStr(std::string_view a, std::string_view b) { return Compare(a, b, true); }

bool AnsiSameText(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Plain texts of different lengths never weigh the same: a "ch" weighs as one letter in both
    // or in neither.
    if (a.size() != b.size() && IsAscii(a) && IsAscii(b)) return false;
    // Byte lengths prove nothing for other texts: an invalid lone byte E1 weighs the same as á,
    // which takes two bytes.
    return AnsiCompareText(a, b) == 0;
}

}  // namespace rtl
