/*
 * Reads a .DBF file whole into typed records, and builds such a file from records. Open checks the
 * header's sizes, walks the 32-byte field descriptors to fix each field's offset, then decodes the
 * records by field type. WriteDbf works the other way and checks each definition and value while
 * it builds the image in memory, so a bad value throws before anything reaches the disk. Text
 * passes through a code page both ways, and the header keeps that page as one language byte.
 */
#include "platform/paradox/dbf.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/paradox/codepage.h"
#include "platform/paradox/format.h"
#include "platform/rtl/strings.h"

namespace paradox {

namespace {

// 0 stands for an unknown byte, which Open turns into 852. Both 0x03 and 0x57 give 1252, so this
// mapping is not one to one.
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

// 0 means the page has no byte, and WriteDbf refuses it. A page added here needs its byte in
// CodePageOfLanguageByte too, or Open would read the written file as 852.
uint8_t LanguageByteOfCodePage(int codePage) {
    switch (codePage) {
        case 437: return 0x01;
        case 850: return 0x02;
        case 852: return 0x64;
        case 866: return 0x65;
        case 865: return 0x66;
        case 861: return 0x67;
        case 1250: return 0xC8;
        case 1251: return 0xC9;
        case 1252: return 0x03;
        default: return 0;
    }
}

// The N field's text of v, right-aligned; throws when it does not fit.
std::string NumericText(const std::string& file, const DbfField& f, const Value& v, size_t row) {
    double d = 0;
    if (const auto* i = std::get_if<int64_t>(&v)) d = static_cast<double>(*i);
    else if (const auto* r = std::get_if<double>(&v)) d = *r;
    else throw Error(file, "record " + std::to_string(row) + ", field " + f.Name + ": not a number");
    char buf[64];
    // Infinity and NaN would print as letters, so they take the -1 path to the throw. snprintf
    // returns the length the full text needs even when buf is too short, so an oversized number
    // fails the length test and its cut text is not used.
    const int n = std::isfinite(d) ? std::snprintf(buf, sizeof buf, "%.*f", f.Decimals, d) : -1;
    if (n < 0 || n > f.Length)
        throw Error(file, "record " + std::to_string(row) + ", field " + f.Name + ": the number does not fit N" +
                              std::to_string(f.Length) + "." + std::to_string(f.Decimals));
    // For N6.2, 3.14159 prints as "3.14", n is 4 and two spaces go in front.
    return std::string(static_cast<size_t>(f.Length - n), ' ') + buf;
}

}  // namespace

void WriteDbf(const std::filesystem::path& path, const std::vector<DbfField>& fields,
              const std::vector<Record>& records, int codePage) {
    const std::string file = path.string();
    const uint8_t language = LanguageByteOfCodePage(codePage);
    if (!language) throw Error(file, "code page " + std::to_string(codePage) + " has no dBASE language byte");
    if (fields.empty() || fields.size() > 254) throw Error(file, "a dBASE table needs 1 to 254 fields");
    // Starts at 1 for the deletion flag that leads every record.
    size_t recLen = 1;
    std::vector<std::string> names;
    for (const DbfField& f : fields) {
        // The limit of 10 counts encoded bytes, not the characters of f.Name. An embedded NUL is
        // refused because Open ends a name at the first one.
        std::string name = EncodeText(codePage, f.Name);
        if (name.empty() || name.size() > 10 || name.find('\0') != std::string::npos)
            throw Error(file, "field name \"" + f.Name + "\" is not 1 to 10 characters");
        for (const auto& other : names)
            if (rtl::SameText(other, name)) throw Error(file, "field " + f.Name + " given twice");
        if (f.Type == 'C') {
            // Decimals must be 0 here because Open takes that descriptor byte as the high byte of
            // a text field's length.
            if (f.Length < 1 || f.Length > 254 || f.Decimals != 0)
                throw Error(file, "character field " + f.Name + " needs a length of 1 to 254");
        } else if (f.Type == 'N') {
            // Decimals need two more places, for the point and a digit before it: N5.3 holds
            // 1.234, while N5.4 is refused because 4 > 3.
            if (f.Length < 1 || f.Length > 20 || f.Decimals < 0 || (f.Decimals > 0 && f.Decimals > f.Length - 2))
                throw Error(file, "numeric field " + f.Name + " needs a length of 1 to 20 with room for its decimals");
        } else {
            throw Error(file, std::string("field ") + f.Name + ": only C and N fields are written");
        }
        names.push_back(name);
        recLen += static_cast<size_t>(f.Length);
    }
    const size_t headerLen = 32 + 32 * fields.size() + 1;
    if (recLen > 0xFFFF) throw Error(file, "the record is longer than a dBASE record may be");

    // The zero fill matters: header bytes not set below stay 0, and so does the rest of each name.
    std::vector<uint8_t> out(headerLen, 0);
    out[0] = 0x03;
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    // tm_year counts from 1900, so 2024 is stored as 124.
    out[1] = static_cast<uint8_t>(today.tm_year % 256);
    out[2] = static_cast<uint8_t>(today.tm_mon + 1);
    out[3] = static_cast<uint8_t>(today.tm_mday);
    format::Put32(out.data() + 4, static_cast<uint32_t>(records.size()));
    format::Put16(out.data() + 8, static_cast<uint32_t>(headerLen));
    format::Put16(out.data() + 10, static_cast<uint32_t>(recLen));
    out[29] = language;
    for (size_t k = 0; k < fields.size(); ++k) {
        uint8_t* d = out.data() + 32 + 32 * k;
        // At most 10 of the 11 name bytes are filled, so a zero ends the name.
        std::memcpy(d, names[k].data(), names[k].size());
        d[11] = static_cast<uint8_t>(fields[k].Type);
        d[16] = static_cast<uint8_t>(fields[k].Length);
        d[17] = static_cast<uint8_t>(fields[k].Decimals);
    }
    // Open stops walking the descriptors at this byte.
    out[headerLen - 1] = 0x0D;
    out.reserve(headerLen + records.size() * recLen + 1);
    for (size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        // Checked before any r[k] is read, since the loop below runs over the fields and not over
        // the values.
        if (r.size() != fields.size())
            throw Error(file, "record " + std::to_string(i + 1) + " has " + std::to_string(r.size()) + " values for " +
                                  std::to_string(fields.size()) + " fields");
        out.push_back(' ');
        for (size_t k = 0; k < fields.size(); ++k) {
            const DbfField& f = fields[k];
            std::string cell;
            // A null leaves cell empty and so becomes all spaces. Empty text is written the same
            // way, and Open gives null for both.
            if (!IsNull(r[k])) {
                if (f.Type == 'N') {
                    cell = NumericText(file, f, r[k], i + 1);
                } else if (const auto* s = std::get_if<std::string>(&r[k])) {
                    // The length is tested after encoding, as the field's size is in bytes of the
                    // code page.
                    cell = EncodeText(codePage, *s);
                    if (cell.size() > static_cast<size_t>(f.Length))
                        throw Error(file, "record " + std::to_string(i + 1) + ", field " + f.Name +
                                              ": the text is longer than " + std::to_string(f.Length));
                } else {
                    throw Error(file, "record " + std::to_string(i + 1) + ", field " + f.Name + ": not text");
                }
            }
            // This only pads: both branches above have refused a cell longer than the field.
            cell.resize(static_cast<size_t>(f.Length), ' ');
            out.insert(out.end(), cell.begin(), cell.end());
        }
    }
    // The end mark is not part of the record count, and Open, which goes by that count, does not
    // look at it.
    out.push_back(0x1A);
    // The image is complete and synced beside the target before the rename replaces the old file
    // in one step.
    const auto tmp = format::WriteTemp(path, out);
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp);
        throw Error(file, "cannot write: " + ec.message());
    }
}

DbfTable DbfTable::Open(const std::filesystem::path& path, int codePage) {
    const std::string file = path.string();
    auto data = format::ReadFile(path);
    if (data.size() < 32) throw Error(file, "truncated file: shorter than a dBASE header");
    const uint8_t* h = data.data();
    const uint32_t count = format::U32(h + 4);
    const size_t headerLen = format::U16(h + 8);
    const size_t recLen = format::U16(h + 10);
    // 33 is the 32-byte header plus the byte that ends the descriptors. Keeping headerLen within
    // the data also bounds the descriptor loop below.
    if (headerLen < 33 || headerLen > data.size() || recLen < 1)
        throw Error(file, "header sizes do not fit the file");
    DbfTable t;
    // A page given by the caller overrides the language byte.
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
        // Text lengths use both bytes: 0x2C with 0x01 in the decimals byte gives 300.
        if (f.Type == 'C') f.Length |= h[p + 17] << 8, f.Decimals = 0;
        offsets.push_back(off);
        off += static_cast<size_t>(f.Length);
        t.fields_.push_back(f);
    }
    if (t.fields_.empty()) throw Error(file, "no fields");
    // A record may be longer than its fields; the surplus is skipped because records are stepped
    // by recLen.
    if (off > recLen) throw Error(file, "fields do not fit the record length");
    // Must come before the reserve and the record loop, which both rely on count. Bytes after the
    // last record are allowed.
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
                    // A blank number, or one filled with * or ?, stays null.
                    if (s.empty() || s.find_first_not_of("*?") == std::string::npos) break;
                    // Accepts a decimal comma: "12,5" is parsed as "12.5".
                    std::replace(s.begin(), s.end(), ',', '.');
                    char* end = nullptr;
                    double d = std::strtod(s.c_str(), &end);
                    // The whole text must parse; "12a" leaves the field null and raises no error.
                    if (end && *end == '\0') rec[k] = d;
                    break;
                }
                case 'D': {
                    // Only eight digits forming a valid date count: "20240131" gives 2024, 1, 31.
                    // Anything else stays null.
                    if (s.size() == 8 && std::all_of(s.begin(), s.end(), ::isdigit)) {
                        Date d{std::atoi(s.substr(0, 4).c_str()), std::atoi(s.substr(4, 2).c_str()),
                               std::atoi(s.substr(6, 2).c_str())};
                        if (IsValidDate(d)) rec[k] = d;
                    }
                    break;
                }
                case 'L':
                    // Other letters, or a blank, leave the field null, so a caller can tell
                    // unknown from false.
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

// The first match wins; WriteDbf refuses names that differ only in case, but Open does not check
// for them.
int DbfTable::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (rtl::SameText(fields_[i].Name, name)) return static_cast<int>(i);
    return -1;
}

}  // namespace paradox
