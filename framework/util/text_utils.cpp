/*
 * Converts between texts and booleans, integers and floats, splits name and value pairs, and loads
 * text files as lines. Float reading and formatting both follow the decimal separator in the
 * shared format settings, so their results change with it. The splitting functions trim their
 * parts and report whether a separator was found; the quoted variant leaves the scan to the
 * tokenizer.
 */
#include "framework/util/text_utils.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/os/paths.h"
#include "platform/rtl/code_page.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/strings.h"

std::string BoolToText(bool value) { return value ? "TRUE" : "FALSE"; }

bool TextToBool(std::string_view text) { return !text.empty() && (text[0] == 'T' || text[0] == 't'); }

std::string EnsureTPrefix(std::string& text) {
    if (!text.empty() && text[0] != 'T' && text[0] != 't') text = "T" + text;
    return text;
}

// Looks for whichever of the two comes first and changes that one place, so 1,234.5 becomes
// 1.234.5.
std::string SwapFirstChar(std::string& text, char a, char b) {
    size_t i = text.find_first_of(std::string{a, b});
    if (i != std::string::npos) text[i] = text[i] == a ? b : a;
    return text;
}

int StrToIntVal(std::string_view text) {
    std::int32_t value = 0;
    int errorPos = 0;
    // The error position is deliberately dropped: for 12abc the value already holds 12 when
    // reading stops.
    rtl::Val(text, value, errorPos);
    return value;
}

namespace {

bool TryLenient(std::string_view text, double& value) {
    std::string head = rtl::Copy(text, 1, 63);
    if (rtl::TryStrToFloat(head, value)) return true;
    // The swap works on the local copy, so the caller's text stays as it was. With a decimal
    // comma, 1.5 fails above and is read here as 1,5.
    SwapFirstChar(head, '.', ',');
    return rtl::TryStrToFloat(head, value);
}

}  // namespace

double StrToFloatLenient(std::string_view text) {
    double v = 0;
    // The result of a failed attempt is not used; failure gives exactly 0.
    return TryLenient(text, v) ? v : 0.0;
}

bool IsFloatText(std::string_view text) {
    double v = 0;
    return TryLenient(text, v);
}

std::string FormatFloatWidth(int width, int decimals, double value) {
    // A double has at most 309 digits before the point.
    size_t size = 330 + static_cast<size_t>(std::max(width, 0)) + static_cast<size_t>(std::max(decimals, 0));
    std::vector<char> buf(size);
    // A negative width aligns left and a negative decimals count means the default 6, both by
    // printf's rules; the 330 spare characters cover sign, point, those digits and the closing
    // NUL.
    int n = std::snprintf(buf.data(), buf.size(), "%*.*f", width, decimals, value);
    if (n < 0) return {};
    // snprintf returns the length it wanted, which may exceed what it stored, so the copy is
    // limited to the buffer without its NUL.
    std::string s(buf.data(), std::min(static_cast<size_t>(n), buf.size() - 1));
    // printf writes the C locale's point; the run time's Format writes the user's separator.
    char sep = rtl::FormatSettings().DecimalSeparator;
    for (char& c : s)
        if (c == '.') c = sep;
    return s;
}

bool SplitAtChar(std::string_view text, char ch, std::string& left, std::string& right) {
    size_t i = text.find(ch);
    if (i == std::string_view::npos) {
        left = rtl::TrimSpacesAndNuls(text);
        right.clear();
        return false;
    }
    // Left is written before right is cut from the text, so the text must not be a view into the
    // string passed as left.
    left = rtl::TrimSpacesAndNuls(text.substr(0, i));
    right = rtl::TrimSpacesAndNuls(text.substr(i + 1));
    return true;
}

bool SplitNameValue(std::string_view text, std::string& name, std::string& value) {
    return SplitAtChar(text, '=', name, value);
}

bool SplitNameValueQuoted(std::string_view text, std::string& name, std::string& value,
                          const TCharSet& quotes) {
    TTokenScan t = NextTokenQuoted(text, TCharSet("="), 1, quotes);
    name = t.Token;
    if (t.Delimiter == '=') {
        // NextPos counts characters, not bytes, so the rest is taken with rtl::Copy; a byte-based
        // substr would cut wrongly after a letter such as č.
        value = rtl::TrimSpacesAndNuls(rtl::Copy(text, t.NextPos, rtl::Length(text)));
        return true;
    }
    value.clear();
    return false;
}

// Appends to the lines already there instead of clearing them, and leaves them alone when it
// returns false.
bool LoadTextLines(const std::string& path, std::vector<std::string>& lines) {
    auto found = os::FindExisting(path);
    // A directory is refused here, because on Linux opening one as a stream can succeed.
    if (!found || !std::filesystem::is_regular_file(*found)) return false;
    std::ifstream in(*found, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string cur;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(rtl::DecodeText(rtl::kCodePage1250, cur));
            cur.clear();
            // Skips the LF of a CR LF pair, which would otherwise add an empty line after each
            // such ending.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    // Keeps a last line that has no line end; a file that closes with one gains no extra empty
    // line.
    if (!cur.empty()) lines.push_back(rtl::DecodeText(rtl::kCodePage1250, cur));
    return true;
}
