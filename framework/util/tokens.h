#pragma once
// Token scanner driven by character sets, shared by element paths, the command interpreter and
// the expression parser. Positions are 1-based character positions.
#include <bitset>
#include <string>
#include <string_view>

// A set of the characters 32..127; no other character is ever a member.
class TCharSet {
public:
    constexpr TCharSet() = default;
    constexpr TCharSet(std::string_view chars) {
        for (char c : chars) Include(c);
    }
    constexpr void Include(char c) {
        unsigned u = static_cast<unsigned char>(c);
        if (u >= 32 && u <= 127) bits_[u - 32] = true;
    }
    constexpr bool Contains(char c) const {
        unsigned u = static_cast<unsigned char>(c);
        return u >= 32 && u <= 127 && bits_[u - 32];
    }

private:
    std::bitset<96> bits_;
};

// Result of one scan: the token, the position one past where the scan stopped (past the
// delimiter, or two past the last character when the text ended), and the delimiter ('\0' when
// the text ended). An empty text gives NextPos = Start.
struct TTokenScan {
    std::string Token;
    int NextPos = 1;
    char Delimiter = '\0';
};

// Characters from Start up to (not including) the first one in Delims, untrimmed.
TTokenScan NextToken(std::string_view text, const TCharSet& delims, int start);
// The same, the token trimmed of blanks and #0 characters.
TTokenScan NextTokenTrim(std::string_view text, const TCharSet& delims, int start);
// As NextTokenTrim, but a delimiter inside the first quoted part (opened by a character of
// Quotes, closed by the same character) does not end the token; an unclosed quote runs to the
// end of the text.
TTokenScan NextTokenQuoted(std::string_view text, const TCharSet& delims, int start,
                           const TCharSet& quotes);

// In/out forms for scanning loops: Pos moves past the delimiter.
std::string NextToken(std::string_view text, const TCharSet& delims, int& pos, char& delimiter);
std::string NextTokenTrim(std::string_view text, const TCharSet& delims, int& pos, char& delimiter);
std::string NextTokenQuoted(std::string_view text, const TCharSet& delims, int& pos,
                            char& delimiter, const TCharSet& quotes);
