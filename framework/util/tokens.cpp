#include "framework/util/tokens.h"

#include "framework/util/text_utils.h"
#include "platform/rtl/strings.h"

namespace {

// Delimiters and quotes are ASCII, so the scan runs over bytes and only the positions at its
// ends are turned into character positions.
TTokenScan Scan(std::string_view text, const TCharSet& delims, int start, const TCharSet* quotes,
                bool trim) {
    TTokenScan r;
    if (start < 1) start = 1;
    if (text.empty()) {
        r.NextPos = start;
        return r;
    }
    size_t from = rtl::ByteOffsetOf(text, start);
    size_t i = from;
    auto stops = [&](char c) { return delims.Contains(c) || (quotes && quotes->Contains(c)); };
    while (i < text.size() && !stops(text[i])) ++i;
    if (quotes && i < text.size() && quotes->Contains(text[i])) {
        size_t close = text.find(text[i], i + 1);
        if (close == std::string_view::npos) {
            i = text.size();
        } else {
            i = close + 1;
            while (i < text.size() && !delims.Contains(text[i])) ++i;
        }
    }
    std::string_view token = text.substr(from, i - from);
    r.Token = trim ? rtl::TrimSpacesAndNuls(token) : std::string(token);
    // One past the stopping position, also when the scan ran off the end: a caller reporting
    // the delimiter's position (NextPos - 1) then names the place just past the text.
    r.NextPos = start + rtl::Length(token) + 1;
    if (i < text.size()) r.Delimiter = text[i];
    return r;
}

std::string Advance(TTokenScan r, int& pos, char& delimiter) {
    pos = r.NextPos;
    delimiter = r.Delimiter;
    return std::move(r.Token);
}

}  // namespace

TTokenScan NextToken(std::string_view text, const TCharSet& delims, int start) {
    return Scan(text, delims, start, nullptr, false);
}

TTokenScan NextTokenTrim(std::string_view text, const TCharSet& delims, int start) {
    return Scan(text, delims, start, nullptr, true);
}

TTokenScan NextTokenQuoted(std::string_view text, const TCharSet& delims, int start,
                           const TCharSet& quotes) {
    return Scan(text, delims, start, &quotes, true);
}

std::string NextToken(std::string_view text, const TCharSet& delims, int& pos, char& delimiter) {
    return Advance(NextToken(text, delims, pos), pos, delimiter);
}

std::string NextTokenTrim(std::string_view text, const TCharSet& delims, int& pos, char& delimiter) {
    return Advance(NextTokenTrim(text, delims, pos), pos, delimiter);
}

std::string NextTokenQuoted(std::string_view text, const TCharSet& delims, int& pos,
                            char& delimiter, const TCharSet& quotes) {
    return Advance(NextTokenQuoted(text, delims, pos, quotes), pos, delimiter);
}
