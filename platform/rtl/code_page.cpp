#include "platform/rtl/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>

#include "platform/rtl/strings.h"

namespace rtl {
namespace {

std::string IconvName(int codePage) {
    switch (codePage) {
        case 0: return "CP437";  // tables that name no code page
        case 936: return "GBK";
        case 932: return "CP932";
        case 949: return "CP949";
        case 950: return "BIG5";
        default: return "CP" + std::to_string(codePage);
    }
}

bool AllAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Code pages the C library has no converter for, as tables of bytes 0x80..0xFF; each byte
// there is a character.
// Code page 867 (Kamenický), bytes 0x80..0xFF: Czech and Slovak letters up to 0xAF, then the IBM PC drawing and symbols.
constexpr char32_t kKamenicky[128] = {
    0x010C, 0x00FC, 0x00E9, 0x010F, 0x00E4, 0x010E, 0x0164, 0x010D,
    0x011B, 0x011A, 0x0139, 0x00CD, 0x013E, 0x013A, 0x00C4, 0x00C1,
    0x00C9, 0x017E, 0x017D, 0x00F4, 0x00F6, 0x00D3, 0x016F, 0x00DA,
    0x00FD, 0x00D6, 0x00DC, 0x0160, 0x013D, 0x00DD, 0x0158, 0x0165,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0148, 0x0147, 0x016E, 0x00D4,
    0x0161, 0x0159, 0x0155, 0x0154, 0x00BC, 0x00A7, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

const char32_t* OwnTable(int codePage) { return codePage == 867 ? kKamenicky : nullptr; }

// One code point from UTF-8; a broken sequence counts as one unknown character.
char32_t NextStrictChar(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}


std::string DecodeByTable(const char32_t* upper, std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) AppendChar(out, b < 0x80 ? b : upper[b - 0x80]);
    return out;
}

std::string EncodeByTable(const char32_t* upper, std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = NextStrictChar(text, i);
        char byte = c < 0x80 ? static_cast<char>(c) : '?';
        for (size_t k = 0; c >= 0x80 && k < 128; ++k)
            if (upper[k] == c) {
                byte = static_cast<char>(0x80 + k);
                break;
            }
        out += byte;
    }
    return out;
}

const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

// Both directions of one code page and the bytes that are no character of it. iconv keeps
// state, so each use holds the lock.
struct CodePage {
    iconv_t decoder = kNone;
    iconv_t encoder = kNone;
    std::bitset<256> noCharacter;
    std::mutex lock;
    // For a plain single-byte code page, the UTF-8 of every byte as iconv gives it, so that a
    // text decodes without iconv or the lock (read only once made).
    bool byTable = false;
    std::array<std::array<char, 4>, 256> utf8{};
    std::array<std::uint8_t, 256> utf8Size{};
    ~CodePage() {
        if (decoder != kNone) iconv_close(decoder);
        if (encoder != kNone) iconv_close(encoder);
    }
};

// Code pages whose converters map each byte to one character alone, with no state between
// bytes (unlike, say, 1255 and 1258, which combine a letter with the accent after it).
bool PlainSingleByte(int codePage) {
    switch (codePage) {
        case 0: case 437: case 850: case 852: case 1250: case 1252: return true;
        default: return false;
    }
}

// Each byte through the converter alone; any byte that gives other than one character or "no
// character" leaves the code page to iconv.
void MakeDecodeTable(int codePage, CodePage& p) {
    if (!PlainSingleByte(codePage)) return;
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b), out[16];
        char* src = &in;
        char* dst = out;
        size_t srcLeft = 1, dstLeft = sizeof out;
        iconv(p.decoder, nullptr, nullptr, nullptr, nullptr);
        std::string one;
        if (iconv(p.decoder, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) && srcLeft == 0) {
            one.assign(out, static_cast<size_t>(dst - out));
            dst = out;
            dstLeft = sizeof out;
            if (iconv(p.decoder, nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1)) return;
            one.append(out, static_cast<size_t>(dst - out));
            size_t at = 0;
            if (one.empty() || (NextStrictChar(one, at), at != one.size())) return;
        } else if (errno == EILSEQ) {
            AppendChar(one, static_cast<unsigned char>(b));  // as Convert's replacement does
        } else {
            return;
        }
        if (one.size() > 4) return;
        std::copy(one.begin(), one.end(), p.utf8[static_cast<size_t>(b)].begin());
        p.utf8Size[static_cast<size_t>(b)] = static_cast<std::uint8_t>(one.size());
    }
    iconv(p.decoder, nullptr, nullptr, nullptr, nullptr);
    p.byTable = true;
}

std::string DecodeWithTable(const CodePage& p, std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) out.append(p.utf8[b].data(), p.utf8Size[b]);
    return out;
}

CodePage* Get(int codePage) {
    static std::mutex mapLock;
    static std::map<int, std::unique_ptr<CodePage>> pages;
    std::lock_guard<std::mutex> guard(mapLock);
    auto& slot = pages[codePage];
    if (!slot) {
        auto p = std::make_unique<CodePage>();
        const std::string name = IconvName(codePage);
        p->decoder = iconv_open("UTF-8", name.c_str());
        p->encoder = iconv_open(name.c_str(), "UTF-8");
        if (p->decoder == kNone || p->encoder == kNone)
            throw EUnknownCodePage("unknown code page " + std::to_string(codePage));
        // A lead byte of a multi-byte code page is incomplete (EINVAL), not "no character":
        // writing it back alone would swallow the byte after it.
        for (int b = 0x80; b < 0x100; ++b) {
            char in = static_cast<char>(b), out[8];
            char* src = &in;
            char* dst = out;
            size_t srcLeft = 1, dstLeft = sizeof out;
            iconv(p->decoder, nullptr, nullptr, nullptr, nullptr);
            if (iconv(p->decoder, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) && errno == EILSEQ)
                p->noCharacter.set(static_cast<size_t>(b));
        }
        iconv(p->decoder, nullptr, nullptr, nullptr, nullptr);
        MakeDecodeTable(codePage, *p);
        slot = std::move(p);
    }
    return slot.get();
}

// Runs iconv over the input; at a sequence it cannot convert, onBad(position, out) appends a
// replacement and returns how many input bytes it stands for.
template <class OnBad>
std::string Convert(iconv_t cd, std::string_view in, OnBad onBad) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(in.size() * 2);
    // Some converters (CP949) read a byte past a broken last character: give them zero
    // padding to read, and stop at the end of the real input.
    std::string padded(in);
    padded.append(4, '\0');
    char buf[4096];
    size_t pos = 0;
    while (pos < in.size()) {
        char* src = padded.data() + pos;
        size_t srcLeft = in.size() - pos;
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        int err = errno;
        out.append(buf, static_cast<size_t>(dst - buf));
        pos = static_cast<size_t>(src - padded.data());
        if (pos > in.size()) break;  // consumed padding: the input ended inside a character
        if (r == static_cast<size_t>(-1) && err != E2BIG) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            pos += onBad(pos, out);
        } else if (r != static_cast<size_t>(-1)) {
            // Flush whatever a stateful code page still holds.
            dst = buf;
            dstLeft = sizeof buf;
            iconv(cd, nullptr, nullptr, &dst, &dstLeft);
            out.append(buf, static_cast<size_t>(dst - buf));
        }
    }
    return out;
}

}  // namespace

std::string DecodeText(int codePage, std::string_view bytes) {
    if (codePage == kCodePageUtf8 || AllAscii(bytes)) return std::string(bytes);
    if (const char32_t* upper = OwnTable(codePage)) return DecodeByTable(upper, bytes);
    // The page last asked for on this thread: pages are never let go once made.
    thread_local int lastCodePage = -1;
    thread_local CodePage* last = nullptr;
    CodePage* p = codePage == lastCodePage ? last : Get(codePage);
    lastCodePage = codePage;
    last = p;
    if (p->byTable) return DecodeWithTable(*p, bytes);
    std::lock_guard<std::mutex> guard(p->lock);
    return Convert(p->decoder, bytes, [&](size_t pos, std::string& out) {
        AppendChar(out, static_cast<unsigned char>(bytes[pos]));
        return size_t{1};
    });
}

std::string EncodeText(int codePage, std::string_view text) {
    if (codePage == kCodePageUtf8 || AllAscii(text)) return std::string(text);
    if (const char32_t* upper = OwnTable(codePage)) return EncodeByTable(upper, text);
    CodePage* p = Get(codePage);
    std::lock_guard<std::mutex> guard(p->lock);
    return Convert(p->encoder, text, [&](size_t pos, std::string& out) {
        unsigned char c = static_cast<unsigned char>(text[pos]);
        size_t len = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (len > text.size() - pos) len = text.size() - pos;
        if (len == 2 && (c == 0xC2 || c == 0xC3)) {
            unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[pos + 1]) & 0x3Fu);
            if (p->noCharacter.test(cp)) {
                out += static_cast<char>(cp);
                return len;
            }
        }
        out += '?';
        return len;
    });
}

bool IsKnownCodePage(int codePage) {
    if (codePage == kCodePageUtf8 || OwnTable(codePage)) return true;
    try {
        Get(codePage);
        return true;
    } catch (const EUnknownCodePage&) {
        return false;
    }
}

}  // namespace rtl
