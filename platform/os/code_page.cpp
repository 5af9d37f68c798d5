/*
 * Converts text between UTF-8 and a code page through iconv, taking any number other than 852 and
 * 65001 as 1250. DecodeText and EncodeText each open a converter for the call and run Convert,
 * differing in the handler they give it for input iconv rejects. Text passes through unchanged
 * when the code page is UTF-8 or no converter can be opened.
 */
#include "platform/os/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace os {
namespace {

const char* IconvName(int codePage) {
    switch (codePage) {
        case kCodePage852: return "CP852";
        case kCodePageUtf8: return "UTF-8";
        default: return "CP1250";
    }
}

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Converter = std::unique_ptr<void, IconvCloser>;

Converter Open(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    return Converter(cd);
}

// Two bytes reach U+07FF, enough for the callers, which pass at most 0xFF: 0x81 becomes C2 81.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Runs iconv over the input; at an unconvertible sequence calls onBad(position, out), which
// appends a replacement and returns how many input bytes it consumed.
template <class OnBad>
std::string Convert(iconv_t cd, std::string_view in, OnBad onBad) {
    std::string out;
    out.reserve(in.size() * 2);
    char buf[4096];
    size_t pos = 0;
    while (pos < in.size()) {
        char* src = const_cast<char*>(in.data() + pos);
        size_t srcLeft = in.size() - pos;
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Saved before the append, which may change errno. E2BIG only means buf is full, so the
        // loop goes on from the new pos.
        int err = errno;
        out.append(buf, static_cast<size_t>(dst - buf));
        pos = in.size() - srcLeft;
        if (r == static_cast<size_t>(-1) && err != E2BIG) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // The handler must consume at least one byte, or the loop would not end.
            pos += onBad(pos, out);
        }
    }
    return out;
}

}  // namespace

std::string DecodeText(std::string_view bytes, int codePage) {
    if (codePage == kCodePageUtf8) return std::string(bytes);
    Converter cd = Open("UTF-8", IconvName(codePage));
    if (!cd) return std::string(bytes);
    return Convert(static_cast<iconv_t>(cd.get()), bytes, [&](size_t pos, std::string& out) {
        AppendUtf8(out, static_cast<unsigned char>(bytes[pos]));
        return size_t{1};
    });
}

std::string EncodeText(std::string_view text, int codePage) {
    if (codePage == kCodePageUtf8) return std::string(text);
    Converter cd = Open(IconvName(codePage), "UTF-8");
    if (!cd) return std::string(text);
    return Convert(static_cast<iconv_t>(cd.get()), text, [&](size_t pos, std::string& out) {
        unsigned char c = static_cast<unsigned char>(text[pos]);
        size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // A sequence cut off by the end of the text is shortened, so text[pos + 1] below exists
        // whenever len is 2.
        if (len > text.size() - pos) len = text.size() - pos;
        // U+0080..U+00FF that the code page has no letter for go back to their own byte.
        if (len == 2 && (c == 0xC2 || c == 0xC3)) {
            unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[pos + 1]) & 0x3Fu);
            std::string probe;
            AppendUtf8(probe, cp);
            char byte = static_cast<char>(cp);
            // The byte is used only if it decodes back to the same character. In 1250, U+0081
            // returns to byte 81, which is undefined there, but U+00A5 becomes "?" because byte A5
            // is another letter.
            if (DecodeText(std::string_view(&byte, 1), codePage) == probe) {
                out += byte;
                return len;
            }
        }
        out += '?';
        return len;
    });
}

}  // namespace os
