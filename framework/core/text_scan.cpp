/*
 * Cuts texts into trimmed tokens and reads a text as a boolean. NextTokenTrim keeps the caller's
 * place in pos, so repeated calls walk through the text.
 */
#include "framework/core/text_scan.h"

#include "platform/rtl/strings.h"

namespace core_text {

std::string TrimBlanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\0')) ++i;
    std::size_t n = s.size();
    while (n > i && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
    return std::string(s.substr(i, n - i));
}

std::string NextTokenTrim(std::string_view text, std::string_view delims, int& pos, char& delim) {
    std::size_t start = rtl::ByteOffsetOf(text, pos);
    std::size_t i = start;
    int p = pos < 1 ? 1 : pos;
    while (i < text.size() && delims.find(text[i]) == std::string_view::npos) {
        rtl::NextChar(text, i);
        ++p;
    }
    std::string token = TrimBlanks(text.substr(start, i - start));
    delim = i < text.size() ? text[i] : '\0';
    // For "ab;c" read from 1 with ";" the token is "ab" and pos becomes 4, the place of c.
    pos = p + 1;
    return token;
}

bool TextToBool(std::string_view s) { return !s.empty() && (s[0] == 'T' || s[0] == 't'); }

}  // namespace core_text
