/*
 * Collects lines of formatted runs in memory and renders them as RTF in one go. The setters change
 * carried values, which AddLine and AppendToLine copy into the lines and runs they create, so
 * later changes leave existing ones as they are. Rtf walks the lines and passes text through
 * RtfText, which escapes it, and SaveToFile writes that result. The font name, character set and
 * default size are held once for the document and are read when Rtf runs.
 */
#include "platform/doc/rtf_document.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/os/atomic_save.h"
#include "platform/rtl/code_page.h"
#include "platform/rtl/strings.h"

namespace doc {

namespace {

// The byte of code page 1250 above 127 that holds the character, 0 when none does. One table made
// once: a conversion per character would make large documents slow.
unsigned char Cp1250Byte(char32_t c) {
    static const std::unordered_map<char32_t, unsigned char> table = [] {
        std::unordered_map<char32_t, unsigned char> t;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const std::string text = rtl::DecodeText(rtl::kCodePage1250, std::string(1, static_cast<char>(b)));
            std::size_t i = 0;
            // If two bytes decode to the same character, emplace keeps the lower one. Zero is free
            // to mean "none" because the table starts at 0x80.
            if (!text.empty()) t.emplace(rtl::NextChar(text, i), static_cast<unsigned char>(b));
        }
        return t;
    }();
    const auto it = table.find(c);
    return it == table.end() ? 0 : it->second;
}

void AppendUnicode(std::string& out, char32_t c) {
    auto unit = [&](unsigned u) { out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?"; };
    if (c > 0xFFFF) {
        const char32_t v = c - 0x10000;
        unit(0xD800 + (v >> 10));
        unit(0xDC00 + (v & 0x3FF));
    } else {
        unit(static_cast<unsigned>(c));
    }
}

}  // namespace

std::string RtfText(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 8);
    bool afterWord = false;  // the last thing written is a control word without its delimiter
    // There is no increment in the loop header: NextChar moves i past the character it reads.
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = rtl::NextChar(text, i);
        if (c < 0x80) {
            const char ch = static_cast<char>(c);
            if (ch == '\\' || ch == '{' || ch == '}') {
                out += '\\';
                out += ch;
                afterWord = false;
            } else if (ch == '\t') {
                out += "\\tab";
                afterWord = true;
            } else if (static_cast<unsigned char>(ch) < 0x20) {
                // Other control characters have no place in the text.
                continue;
            } else {
                // A letter would lengthen the control word, a digit or "-" would be read as its
                // parameter, and a blank would be swallowed as its delimiter. So a tab followed by
                // "a" becomes "\tab a", while "(" can follow directly.
                if (afterWord && (std::isalnum(static_cast<unsigned char>(ch)) || ch == ' ' || ch == '-')) out += ' ';
                out += ch;
                afterWord = false;
            }
            continue;
        }
        // The escape has exactly two hex digits, as in "\'e1" for "á", so no delimiter is needed
        // after it.
        if (const unsigned char b = Cp1250Byte(c)) {
            out += "\\'";
            out += hex[b >> 4];
            out += hex[b & 15];
            afterWord = false;
        } else {
            AppendUnicode(out, c);
            afterWord = false;
        }
    }
    // What the caller puts next is unknown here, so the word is closed; a reader takes this blank
    // as the delimiter, not as text.
    if (afterWord) out += ' ';
    return out;
}

TRtfDocument::TRtfDocument() { Clear(); }

void TRtfDocument::Clear() {
    lines_.clear();
    fontName_ = "Arial";
    charset_ = 238;
    defaultSize_ = 10;
    alignment_ = TAlignment::Left;
    tabs_.clear();
    // The default of TCarried is also 10 points, which must agree with defaultSize_ above.
    attrs_ = TCarried{};
}

// A size of zero or less becomes 10. Runs already added keep their own size, but the new font name
// applies to the whole document. Carried bold and underline stay as they are.
void TRtfDocument::SetDefaultFont(const std::string& name, int charset, int size) {
    fontName_ = name;
    charset_ = charset;
    defaultSize_ = size > 0 ? size : 10;
    attrs_.Size = defaultSize_;
}

void TRtfDocument::SetSize(int points) { attrs_.Size = points > 0 ? points : defaultSize_; }

// A text ending in a line break adds an empty line after it: "a\n" gives two lines. A line without
// text gets no run, which Rtf treats separately.
void TRtfDocument::AddLine(const std::string& text) {
    std::size_t from = 0;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n", from);
        lines_.push_back(TLine{alignment_, tabs_, {}});
        const std::string part = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (!part.empty()) lines_.back().Runs.push_back(TRun{part, attrs_.Size, attrs_.Bold, attrs_.Underline});
        if (end == std::string::npos) break;
        from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

// Unlike AddLine, this does not split the text at line breaks.
void TRtfDocument::AppendToLine(const std::string& text, const TRtfAttributes& a) {
    if (lines_.empty()) lines_.push_back(TLine{alignment_, tabs_, {}});
    lines_.back().Runs.push_back(TRun{text, a.Size.value_or(attrs_.Size), a.Bold.value_or(attrs_.Bold),
                                      a.Underline.value_or(attrs_.Underline)});
}

std::string TRtfDocument::LineText(int line) const {
    // An index out of range throws std::out_of_range; a negative one turns into a huge unsigned
    // value and throws too.
    std::string s;
    for (const auto& r : lines_.at(static_cast<std::size_t>(line)).Runs) s += r.Text;
    return s;
}

std::string TRtfDocument::Rtf() const {
    std::string o = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset" + std::to_string(charset_) + " " +
                    RtfText(fontName_) + ";}}\n";
    o += "\\uc1\\pard\\plain\\f0\\fs" + std::to_string(defaultSize_ * 2) + "\n";
    for (const auto& line : lines_) {
        // "\pard" resets the paragraph format, so the tab stops of the line before do not carry
        // over.
        o += "\\pard";
        switch (line.Alignment) {
            case TAlignment::Left: o += "\\ql"; break;
            case TAlignment::Center: o += "\\qc"; break;
            case TAlignment::Right: o += "\\qr"; break;
            case TAlignment::Justify: o += "\\qj"; break;
        }
        // A point is 20 twips: a stop at 72.5 points becomes "\tx1450".
        for (double t : line.Tabs) o += "\\tx" + std::to_string(static_cast<long>(std::lround(t * 20)));
        // Without a run there is no size, so the empty line is given the default one to fix its
        // height.
        if (line.Runs.empty()) o += "\\plain\\f0\\fs" + std::to_string(defaultSize_ * 2);
        for (const auto& r : line.Runs) {
            // "\plain" ends the bold and underline of the run before but resets font and size too,
            // so both are set again. Size is in half-points: 10 gives "\fs20".
            o += "\\plain\\f0\\fs" + std::to_string(r.Size * 2);
            if (r.Bold) o += "\\b";
            if (r.Underline) o += "\\ul";
            // The blank ends the last control word and is not part of the text, so a text that
            // itself starts with a blank keeps it.
            o += " " + RtfText(r.Text);
        }
        o += "\\par\n";
    }
    o += "}\n";
    return o;
}

void TRtfDocument::SaveToFile(const std::filesystem::path& path) const { os::SaveFileAtomically(path, Rtf()); }

}  // namespace doc
