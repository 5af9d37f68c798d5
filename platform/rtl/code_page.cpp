#include "platform/rtl/code_page.h"

#include <iconv.h>

#include <bitset>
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

const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

// Both directions of one code page and the bytes that are no character of it. iconv keeps
// state, so each use holds the lock.
struct CodePage {
    iconv_t decoder = kNone;
    iconv_t encoder = kNone;
    std::bitset<256> noCharacter;
    std::mutex lock;
    ~CodePage() {
        if (decoder != kNone) iconv_close(decoder);
        if (encoder != kNone) iconv_close(encoder);
    }
};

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
    CodePage* p = Get(codePage);
    std::lock_guard<std::mutex> guard(p->lock);
    return Convert(p->decoder, bytes, [&](size_t pos, std::string& out) {
        AppendChar(out, static_cast<unsigned char>(bytes[pos]));
        return size_t{1};
    });
}

std::string EncodeText(int codePage, std::string_view text) {
    if (codePage == kCodePageUtf8 || AllAscii(text)) return std::string(text);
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
    try {
        Get(codePage);
        return true;
    } catch (const EUnknownCodePage&) {
        return false;
    }
}

}  // namespace rtl
