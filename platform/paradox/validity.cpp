/*
 * Converts between the bytes of a validity file and one FieldValidity per table field. Both
 * directions share one layout: a fixed header, 28-byte entries from 0x35, the packed default
 * values, then a footer whose offset is stored at 0x09. The footer holds the entry count, index
 * and flag pairs, and the field list. ReadValidity works from the footer and takes the defaults in
 * entry order, so WriteValidity must emit entries, flags and defaults in the same order.
 */
#include "platform/paradox/validity.h"

#include <cstring>

#include "platform/paradox/codepage.h"
#include "platform/paradox/error.h"
#include "platform/paradox/format.h"

namespace paradox {

using namespace format;

namespace {
constexpr size_t kEntriesAt = 0x35;
constexpr size_t kEntrySize = 28;
constexpr size_t kDefaultPtrAt = 0x14;  // in an entry: run-time pointer to the default
constexpr uint16_t kRequired = 0x01;
constexpr uint16_t kHasDefault = 0x04;
// Set in every entry written; the reader tests just the two bits above.
constexpr uint16_t kFlagsBase = 0x50;
}  // namespace

void ReadValidity(const std::vector<uint8_t>& data, const std::vector<FieldDef>& fields, int codePage,
                  std::vector<FieldValidity>& out, std::vector<std::string>& warnings) {
    // Sized before any check, so out has one blank element per field even when a later check
    // throws.
    out.assign(fields.size(), FieldValidity{});
    if (data.size() < kEntriesAt + 2) throw Error("", "truncated validity file");
    const size_t footer = U16(data.data() + 0x09);
    if (footer + 2 > data.size() || footer < kEntriesAt) throw Error("", "validity file layout not understood");
    const size_t count = U16(data.data() + footer);
    // The first test covers the count, the 4-byte pairs and the field count after them; the second
    // keeps the entry area from running into the footer.
    if (footer + 2 + 4 * count + 2 > data.size() || kEntriesAt + count * kEntrySize > footer)
        throw Error("", "validity file layout not understood");
    const size_t nf = U16(data.data() + footer + 2 + 4 * count);
    if (nf != fields.size()) throw Error("", "validity file is for other fields");
    // Field list as the validity file saw it must match the table's.
    const uint8_t* fi = data.data() + footer + 4 + 4 * count;
    if (fi + 2 * nf > data.data() + data.size()) throw Error("", "truncated validity file");
    for (size_t i = 0; i < nf; ++i) {
        if (TypeLetter(fi[2 * i]) != fields[i].Type) throw Error("", "validity file is for other fields");
    }
    // Defaults carry no length or offset. Each starts where the previous one ended, and its size
    // comes from the field definition, which is why the field types are compared first.
    size_t dataAt = kEntriesAt + count * kEntrySize;
    for (size_t k = 0; k < count; ++k) {
        const uint8_t* e = data.data() + footer + 2 + 4 * k;
        const size_t field = U16(e);
        const uint16_t flags = U16(e + 2);
        if (field >= fields.size()) throw Error("", "validity entry for a missing field");
        out[field].Required = flags & kRequired;
        if (flags & kHasDefault) {
            const size_t size = static_cast<size_t>(FieldDataSize(fields[field]));
            // An unreadable default costs a warning, not the whole file; the Required flag set
            // above stays.
            if (IsBlobType(fields[field].Type) || dataAt + size > footer) {
                warnings.push_back("default of field " + fields[field].Name + " not understood");
                continue;
            }
            out[field].Default = DecodeStored(fields[field], data.data() + dataAt, codePage);
            dataAt += size;
        }
    }
}

// validity is indexed in step with fields, so it needs at least as many elements.
std::vector<uint8_t> WriteValidity(const std::vector<FieldDef>& fields, const std::vector<FieldValidity>& validity,
                                   int codePage, const std::string& tableName, int versionByte) {
    std::vector<size_t> used;
    for (size_t i = 0; i < fields.size(); ++i)
        if (validity[i].Required || validity[i].Default) used.push_back(i);
    std::vector<uint8_t> defaults;
    for (size_t i : used)
        if (validity[i].Default && !IsBlobType(fields[i].Type)) {
            auto b = EncodeStored(fields[i], *validity[i].Default, codePage);
            defaults.insert(defaults.end(), b.begin(), b.end());
        }
    // With two entries and 8 bytes of defaults, the footer starts at 53 + 56 + 8 = 117, the pairs
    // at 119, the field count at 127 and the field list at 129.
    const size_t footer = kEntriesAt + used.size() * kEntrySize + defaults.size();
    std::vector<uint8_t> out(footer, 0);
    out[0x00] = 0x11;
    out[0x01] = static_cast<uint8_t>(versionByte);
    out[0x02] = 0x01;
    out[0x07] = 0x02;
    Put16(out.data() + 0x09, static_cast<uint32_t>(footer));
    // Numbered from one here, but from zero in the footer pairs: the first field is 1 in its entry
    // and 0 below.
    for (size_t k = 0; k < used.size(); ++k) out[kEntriesAt + k * kEntrySize + 2] = static_cast<uint8_t>(used[k] + 1);
    if (!defaults.empty()) std::memcpy(out.data() + kEntriesAt + used.size() * kEntrySize, defaults.data(), defaults.size());
    // Low byte first, so 0x1234 is appended as 34 12.
    auto push16 = [&](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    push16(static_cast<uint32_t>(used.size()));
    for (size_t i : used) {
        push16(static_cast<uint32_t>(i));
        uint32_t flags = kFlagsBase;
        if (validity[i].Required) flags |= kRequired;
        // Must be the same condition that filled defaults; a flag without stored bytes would shift
        // every later default on reading.
        if (validity[i].Default && !IsBlobType(fields[i].Type)) flags |= kHasDefault;
        push16(flags);
    }
    push16(static_cast<uint32_t>(fields.size()));
    // Two bytes per field, type code then size; ReadValidity compares just the type.
    for (const auto& f : fields) {
        out.push_back(static_cast<uint8_t>(TypeCode(f.Type)));
        out.push_back(static_cast<uint8_t>(f.Type == '#' ? f.Size : FieldDataSize(f)));
    }
    // Cutting at 78 bytes leaves at least one zero in the 79-byte slot, so the name is always
    // terminated.
    std::string name = tableName.substr(0, 78);
    size_t at = out.size();
    out.resize(at + 79, 0);
    std::memcpy(out.data() + at, name.data(), name.size());
    for (const auto& f : fields) {
        std::string n = EncodeText(codePage, f.Name);
        out.insert(out.end(), n.begin(), n.end());
        out.push_back(0);
    }
    (void)kDefaultPtrAt;
    return out;
}

}  // namespace paradox
