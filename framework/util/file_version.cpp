/*
 * Loads the version block of a file and turns its text entries into numbers and strings.
 * SetFileName does all the work, and the getters only read its result. They return zero or empty
 * text while error_ is not empty.
 */
#include "framework/util/file_version.h"

#include <cstdio>
#include <cstdlib>

#include "platform/os/version_info.h"

namespace {

bool ParseNumbers(const std::string& text, unsigned long* out, int count, int base) {
    const char* p = text.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        // Keeps out the leading blanks and signs that strtoul would accept. Other characters
        // inside this range that are no digits are caught by the end == p test.
        if (*p < '0' || *p > 'f') return false;
        out[i] = std::strtoul(p, &end, base);
        if (end == p) return false;
        p = end;
        if (i + 1 < count) {
            if (*p != '.' && *p != ' ') return false;
            ++p;
        }
    }
    return *p == '\0';
}

}  // namespace

TFileVersion::TFileVersion() : error_("Empty FileName") {}

// Leaves fileName_ and error_ alone, so SetFileName can call it before or after setting the error.
void TFileVersion::Release_() {
    entries_.clear();
    for (auto& v : version_) v = 0;
    flagsMask_ = flags_ = 0;
    hasTranslation_ = false;
    languageId_ = 0;
}

void TFileVersion::SetFileName(const std::string& fileName) {
    fileName_ = fileName;
    // Done first so that a failed load does not leave values of the previous file behind.
    Release_();
    os::TVersionBlockData block = os::ReadVersionBlock(fileName);
    if (!block.Status.empty()) {
        error_ = block.Status;
        return;
    }
    auto fixed = block.Entries.find("#FileVersion");
    if (fixed == block.Entries.end() || fixed->second.empty()) {
        error_ = "No FixedInfo";
        return;
    }
    unsigned long v[4];
    // Checked before the cast to 16 bits, which would turn 70000 into 4464.
    if (!ParseNumbers(fixed->second, v, 4, 10) || v[0] > 0xFFFF || v[1] > 0xFFFF ||
        v[2] > 0xFFFF || v[3] > 0xFFFF) {
        error_ = "Bad size of FixedInfo";
        return;
    }
    for (int i = 0; i < 4; ++i) version_[i] = static_cast<std::uint16_t>(v[i]);
    // A missing or malformed number counts as 0 and does not fail the load.
    auto number = [&](const char* key) -> std::uint32_t {
        auto it = block.Entries.find(key);
        unsigned long n = 0;
        return it != block.Entries.end() && ParseNumbers(it->second, &n, 1, 10)
                   ? static_cast<std::uint32_t>(n)
                   : 0;
    };
    flagsMask_ = number("#FileFlagsMask");
    flags_ = number("#FileFlags");
    error_.clear();
    // A missing translation is no error: the version numbers stay valid, while Language and
    // InfoString return empty texts. A malformed one fails the whole load and drops the numbers
    // already read.
    auto tr = block.Entries.find("#Translation");
    if (tr != block.Entries.end()) {
        unsigned long t[2];
        if (!ParseNumbers(tr->second, t, 2, 16) || t[0] > 0xFFFF || t[1] > 0xFFFF) {
            error_ = "No Language Info";
            Release_();
            return;
        }
        hasTranslation_ = true;
        languageId_ = static_cast<std::uint16_t>(t[0]);
    }
    for (auto& [k, val] : block.Entries)
        if (!k.empty() && k[0] != '#') entries_[k] = val;
}

std::uint16_t TFileVersion::MajorVersion() const { return error_.empty() ? version_[0] : 0; }
std::uint16_t TFileVersion::MinorVersion() const { return error_.empty() ? version_[1] : 0; }
std::uint16_t TFileVersion::Release() const { return error_.empty() ? version_[2] : 0; }
std::uint16_t TFileVersion::Build() const { return error_.empty() ? version_[3] : 0; }
std::uint32_t TFileVersion::FileFlagsMask() const { return error_.empty() ? flagsMask_ : 0; }
std::uint32_t TFileVersion::FileFlags() const { return error_.empty() ? flags_ : 0; }

std::string TFileVersion::Language() const {
    if (!error_.empty() || !hasTranslation_) return {};
    switch (languageId_) {
        case 0x0000: return "Language Neutral";
        case 0x0405: return "Czech";
        case 0x041B: return "Slovak";
        case 0x0407: return "German (Germany)";
        case 0x0409: return "English (United States)";
        default: return {};
    }
}

std::string TFileVersion::InfoString(const std::string& name) const {
    if (!error_.empty() || !hasTranslation_) return {};
    auto it = entries_.find(name);
    if (it == entries_.end()) return {};
    return it->second.empty() ? "No " + name : it->second;
}
