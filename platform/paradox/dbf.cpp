#include "platform/paradox/dbf.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdlib>

#include "platform/paradox/codepage.h"
#include "platform/paradox/format.h"
#include "platform/rtl/strings.h"

namespace paradox {

namespace {

int CodePageOfLanguageByte(uint8_t b) {
    switch (b) {
        case 0x01: return 437;
        case 0x02: return 850;
        case 0x03: return 1252;
        case 0x64: return 852;
        case 0x65: return 866;
        case 0x66: return 865;
        case 0x67: return 861;
        case 0xC8: return 1250;
        case 0xC9: return 1251;
        case 0x57: return 1252;
        default: return 0;
    }
}

}  // namespace

DbfTable DbfTable::Open(const std::filesystem::path& path, int codePage) {
    const std::string file = path.string();
    auto data = format::ReadFile(path);
    if (data.size() < 32) throw Error(file, "truncated file: shorter than a dBASE header");
    const uint8_t* h = data.data();
    const uint32_t count = format::U32(h + 4);
    const size_t headerLen = format::U16(h + 8);
    const size_t recLen = format::U16(h + 10);
    if (headerLen < 33 || headerLen > data.size() || recLen < 1)
        throw Error(file, "header sizes do not fit the file");
    DbfTable t;
    t.codePage_ = codePage ? codePage : CodePageOfLanguageByte(h[29]);
    if (!t.codePage_) t.codePage_ = 852;
    std::vector<size_t> offsets;
    size_t off = 1;  // deletion flag
    for (size_t p = 32; p + 32 <= headerLen && h[p] != 0x0D; p += 32) {
        DbfField f;
        size_t n = 0;
        while (n < 11 && h[p + n]) ++n;
        f.Name = DecodeText(t.codePage_, std::string_view(reinterpret_cast<const char*>(h + p), n));
        f.Type = rtl::UpCase(static_cast<char>(h[p + 11]));
        f.Length = h[p + 16];
        f.Decimals = h[p + 17];
        if (f.Type == 'C') f.Length |= h[p + 17] << 8, f.Decimals = 0;
        offsets.push_back(off);
        off += static_cast<size_t>(f.Length);
        t.fields_.push_back(f);
    }
    if (t.fields_.empty()) throw Error(file, "no fields");
    if (off > recLen) throw Error(file, "fields do not fit the record length");
    if (headerLen + static_cast<size_t>(count) * recLen > data.size())
        throw Error(file, "truncated file: " + std::to_string(count) + " records do not fit");
    t.records_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* r = h + headerLen + i * recLen;
        if (r[0] == '*') continue;
        Record rec(t.fields_.size());
        for (size_t k = 0; k < t.fields_.size(); ++k) {
            const DbfField& f = t.fields_[k];
            std::string_view raw(reinterpret_cast<const char*>(r + offsets[k]), static_cast<size_t>(f.Length));
            std::string s = rtl::TrimSpacesAndNuls(raw);
            switch (f.Type) {
                case 'N':
                case 'F': {
                    if (s.empty() || s.find_first_not_of("*?") == std::string::npos) break;
                    std::replace(s.begin(), s.end(), ',', '.');
                    char* end = nullptr;
                    double d = std::strtod(s.c_str(), &end);
                    if (end && *end == '\0') rec[k] = d;
                    break;
                }
                case 'D': {
                    if (s.size() == 8 && std::all_of(s.begin(), s.end(), ::isdigit)) {
                        Date d{std::atoi(s.substr(0, 4).c_str()), std::atoi(s.substr(4, 2).c_str()),
                               std::atoi(s.substr(6, 2).c_str())};
                        if (IsValidDate(d)) rec[k] = d;
                    }
                    break;
                }
                case 'L':
                    if (!s.empty() && std::strchr("TtYy", s[0])) rec[k] = true;
                    else if (!s.empty() && std::strchr("FfNn", s[0])) rec[k] = false;
                    break;
                default:
                    if (!s.empty()) {
                        // Text keeps its leading spaces; only the padding goes.
                        size_t e = raw.size();
                        while (e > 0 && (raw[e - 1] == ' ' || raw[e - 1] == '\0')) --e;
                        rec[k] = DecodeText(t.codePage_, raw.substr(0, e));
                    }
                    break;
            }
        }
        t.records_.push_back(std::move(rec));
    }
    return t;
}

int DbfTable::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (rtl::SameText(fields_[i].Name, name)) return static_cast<int>(i);
    return -1;
}

}  // namespace paradox
