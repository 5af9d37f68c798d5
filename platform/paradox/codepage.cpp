#include "platform/paradox/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>

#include "platform/paradox/error.h"
#include "platform/paradox/kamenicky.h"

namespace paradox {

namespace {

std::string IconvName(int codePage) {
    switch (codePage) {
        case 0: return "CP437";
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

struct Converter {
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    std::mutex lock;
    ~Converter() {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
};

// One converter per direction and code page, opened on first use.
Converter* GetConverter(int codePage, bool toUtf8) {
    static std::mutex mapLock;
    static std::map<std::pair<int, bool>, std::unique_ptr<Converter>> converters;
    std::lock_guard<std::mutex> guard(mapLock);
    auto& slot = converters[{codePage, toUtf8}];
    if (!slot) {
        auto c = std::make_unique<Converter>();
        const std::string name = IconvName(codePage);
        c->cd = toUtf8 ? iconv_open("UTF-8", name.c_str()) : iconv_open(name.c_str(), "UTF-8");
        if (c->cd == reinterpret_cast<iconv_t>(-1))
            throw Error("", "unknown code page " + std::to_string(codePage));
        slot = std::move(c);
    }
    return slot.get();
}

std::string Convert(int codePage, bool toUtf8, std::string_view in) {
    Converter* c = GetConverter(codePage, toUtf8);
    std::lock_guard<std::mutex> guard(c->lock);
    iconv(c->cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.resize(in.size() * 4 + 8);
    // Some converters (CP949) read a byte past a broken last character and report it consumed:
    // they get zero padding to read, and the loop stops at the end of the real input.
    std::string padded(in);
    padded.append(4, '\0');
    char* src = padded.data();
    char* const end = padded.data() + in.size();
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        size_t r = iconv(c->cd, &src, &srcLeft, &dst, &dstLeft);
        if (src >= end) break;
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            size_t used = static_cast<size_t>(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
            continue;
        }
        // Invalid or incomplete input: replace one byte (or one UTF-8 sequence) by '?'.
        if (dstLeft == 0) {
            size_t used = static_cast<size_t>(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
        }
        *dst++ = '?';
        --dstLeft;
        size_t skip = 1;
        if (!toUtf8) {
            unsigned char lead = static_cast<unsigned char>(*src);
            skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (skip > srcLeft) skip = srcLeft;
        }
        src += skip;
        srcLeft -= skip;
        iconv(c->cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
}

}  // namespace

std::string DecodeText(int codePage, std::string_view bytes) {
    if (AllAscii(bytes)) return std::string(bytes);
    if (codePage == 867) return DecodeKamenicky(bytes);
    return Convert(codePage, true, bytes);
}

std::string EncodeText(int codePage, std::string_view utf8) {
    if (AllAscii(utf8)) return std::string(utf8);
    if (codePage == 867) return EncodeKamenicky(utf8);
    return Convert(codePage, false, utf8);
}

bool IsKnownCodePage(int codePage) {
    if (codePage == 867) return true;
    try {
        GetConverter(codePage, true);
        return true;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace paradox
