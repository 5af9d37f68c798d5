/*
 * Turns coloured text runs into RTF and back. Run text is UTF-8 in memory and code page 1250 in
 * the file, apart from Unicode escapes, which the reader also takes. The writer first gathers the
 * colours into a table, then escapes each run byte by byte. The reader makes one pass with a stack
 * of group states, gathers bytes and turns them into a run whenever the colour may change.
 */
#include "framework/text/rtf_text.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "platform/rtl/code_page.h"

std::string WriteRtf(const std::vector<TRtfRun>& runs, const std::string& fontName, int fontSize) {
    // Distinct colours in order of first use; the position here decides the number written after
    // \cf.
    std::vector<gfx::TColor> colors;
    for (const auto& r : runs)
        if (std::find(colors.begin(), colors.end(), r.color) == colors.end()) colors.push_back(r.color);
    std::ostringstream o;
    o << "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fcharset238 " << rtl::EncodeText(1250, fontName)
      << ";}}{\\colortbl ;";
    for (auto c : colors) o << "\\red" << gfx::GetRValue(c) << "\\green" << gfx::GetGValue(c) << "\\blue" << gfx::GetBValue(c) << ";";
    // RTF gives font sizes in half points, so 10 becomes \fs20. The space ends the control word
    // and is not text.
    o << "}\\f0\\fs" << fontSize * 2 << " ";
    static const char* hex = "0123456789abcdef";
    for (const auto& r : runs) {
        if (r.text == "\n") {
            o << "\\par\n";
            continue;
        }
        auto at = std::find(colors.begin(), colors.end(), r.color) - colors.begin();
        // Numbers start at 1 because the table opens with an empty entry, the lone ";". With black
        // and blue collected, blue has index 1 and is written as \cf2.
        o << "\\cf" << at + 1 << " ";
        // Unsigned, so that bytes from 0x80 up compare and shift correctly: "Ž" is 0x8E and comes
        // out as \'8e. The newline test must precede the one for control bytes, or a line end
        // would be written as \'0a.
        for (unsigned char ch : rtl::EncodeText(1250, r.text)) {
            if (ch == '\\' || ch == '{' || ch == '}') o << '\\' << ch;
            else if (ch == '\n') o << "\\par\n";
            else if (ch >= 0x80 || ch < 0x20) o << "\\'" << hex[ch >> 4] << hex[ch & 15];
            else o << ch;
        }
    }
    o << "}";
    return o.str();
}

std::vector<TRtfRun> ReadRtf(const std::string& rtf) {
    std::vector<TRtfRun> runs;
    // Black stands at index 0 until a colour table replaces it, so \cf0 works in a text without
    // one.
    std::vector<gfx::TColor> colors{gfx::clBlack};
    gfx::TColor current = gfx::clBlack;
    std::string bytes;  // code page 1250 of the current run
    // Closes the run in the current colour, so it has to be called before that colour changes.
    // Without pending bytes it adds nothing.
    auto flush = [&] {
        if (!bytes.empty()) runs.push_back({rtl::DecodeText(1250, bytes), current});
        bytes.clear();
    };
    struct Group {
        bool skip = false;
        bool colortbl = false;
    };
    // The base entry is never popped, so stack.back() stays valid for text outside groups and for
    // surplus closing braces.
    std::vector<Group> stack{{}};
    int r = 0, g = 0, b = 0;
    bool colorSeen = false;
    size_t i = 0;
    while (i < rtf.size()) {
        char ch = rtf[i];
        if (ch == '{') {
            // A nested group inherits skip, which keeps "Arial" in {\fonttbl{\f0 Arial;}} out of
            // the text.
            stack.push_back(stack.back());
            stack.back().colortbl = false;
            ++i;
            if (rtf.compare(i, 2, "\\*") == 0) stack.back().skip = true;
            continue;
        }
        if (ch == '}') {
            if (stack.size() > 1) stack.pop_back();
            ++i;
            continue;
        }
        if (ch == '\\') {
            ++i;
            if (i >= rtf.size()) break;
            char c = rtf[i];
            if (c == '\\' || c == '{' || c == '}') {
                if (!stack.back().skip) bytes += c;
                ++i;
                continue;
            }
            if (c == '\'') {
                if (i + 2 < rtf.size() && !stack.back().skip) {
                    char* end = nullptr;
                    std::string hx = rtf.substr(i + 1, 2);
                    long v = std::strtol(hx.c_str(), &end, 16);
                    // Both digits must parse, otherwise no byte is added; the position moves on by
                    // three either way.
                    if (end == hx.c_str() + 2) bytes += static_cast<char>(v);
                }
                i += 3;
                continue;
            }
            if (!std::isalpha(static_cast<unsigned char>(c))) {
                ++i;
                continue;
            }
            size_t s = i;
            while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) ++i;
            std::string word = rtf.substr(s, i - s);
            bool hasNum = false;
            long num = 0;
            size_t ns = i;
            if (i < rtf.size() && (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i])))) {
                ++i;
                while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i]))) ++i;
                num = std::strtol(rtf.c_str() + ns, nullptr, 10);
                hasNum = true;
            }
            // One space belongs to the control word; a second one is text.
            if (i < rtf.size() && rtf[i] == ' ') ++i;
            if (word == "fonttbl" || word == "stylesheet" || word == "info" || word == "pict") stack.back().skip = true;
            else if (word == "colortbl") {
                stack.back().skip = true;
                stack.back().colortbl = true;
                // The table brings its own entry 0, so the default must go or each index would be
                // off by one. ";\red255\green0\blue0;" gives black, then red for \cf1.
                colors.clear();
            } else if (stack.back().colortbl) {
                if (word == "red") r = num;
                else if (word == "green") g = num;
                else if (word == "blue") b = num;
                colorSeen = true;
            } else if (stack.back().skip) {
            } else if (word == "par" || word == "line") {
                // A line end does not close the run, so lines of one colour can arrive together in
                // a single run.
                bytes += '\n';
            } else if (word == "cf" && hasNum) {
                flush();
                current = num >= 0 && num < static_cast<long>(colors.size()) ? colors[num] : gfx::clBlack;
            } else if (word == "u" && hasNum) {
                // Pending 1250 bytes go out first to keep the order, since this character is added
                // directly as UTF-8.
                flush();
                // The number may be written as a signed 16-bit value: -3913 stands for 61623.
                std::u16string u(1, static_cast<char16_t>(num < 0 ? num + 65536 : num));
                runs.push_back({QString::fromStdU16String(u).toStdString(), current});
                // The fallback character that follows is not text.
                if (i < rtf.size() && rtf[i] == '?') ++i;
            }
            continue;
        }
        if (stack.back().colortbl && ch == ';') {
            colors.push_back(colorSeen ? gfx::RGB(r, g, b) : gfx::clBlack);
            r = g = b = 0;
            colorSeen = false;
        } else if (!stack.back().skip && ch != '\r' && ch != '\n') {
            bytes += ch;
        }
        ++i;
    }
    flush();
    return runs;
}
