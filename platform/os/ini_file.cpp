/*
 * Edits ini files as a list of lines, each holding its original bytes beside the parsed name and
 * value. Every read or write call loads the file afresh, so nothing but the file name is kept
 * between calls. A lookup finds the section header, then the key among the lines before the next
 * header; a change alters the list and hands it to Save. The integer and boolean calls are built
 * on ReadString and WriteString.
 */
#include "platform/os/ini_file.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/rtl/code_page.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

namespace os {
namespace {

// The profile functions drop one pair of matching quotes around a value.
std::string Unquote(std::string v) {
    // The size test keeps a lone quote from serving as both ends. Only the outer pair goes: "'a'"
    // in double quotes becomes 'a' with its single quotes.
    if (v.size() > 1 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

// Parses one line of UTF-8 text and also encodes it into raw, which is what Save writes. Load
// replaces raw with the bytes it read, so only lines built by WriteString keep the encoded form.
TIniFile::Line TIniFile::MakeLine(const std::string& text, const std::string& eol) {
    Line l;
    l.raw = rtl::EncodeText(rtl::kCodePage1250, text);
    l.eol = eol;
    std::string t = rtl::TrimSpacesAndTabs(text);
    if (t.empty()) {
        l.kind = Line::Blank;
    } else if (t[0] == '[') {
        l.kind = Line::Section;
        size_t close = t.find(']');
        // Text after the bracket is ignored: "[Main] x" has close at 5 and takes 4 characters,
        // "Main". Without a closing bracket the rest of the line is the name.
        l.name = rtl::TrimSpacesAndTabs(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    } else if (t[0] == ';') {
        l.kind = Line::Comment;
    } else {
        l.kind = Line::Entry;
        size_t eq = t.find('=');
        // Only the first "=" splits, so "a=b=c" gives "a" and "b=c". With no "=" at all, the whole
        // line is the name and the value stays empty.
        l.name = rtl::TrimSpacesAndTabs(t.substr(0, eq));
        if (eq != std::string::npos) l.value = Unquote(rtl::TrimSpacesAndTabs(t.substr(eq + 1)));
    }
    return l;
}

// An unresolvable or unreadable file gives no lines and the default "\r\n" ending, so a first
// write starts from empty content.
TIniFile::Content TIniFile::Load() const {
    Content c;
    std::filesystem::path p = ResolvePath(fileName_);
    if (p.empty()) return c;
    std::ifstream in(p, std::ios::binary);
    if (!in) return c;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t pos = 0;
    bool first = true;
    while (pos < data.size()) {
        size_t nl = data.find('\n', pos);
        std::string raw, eol;
        if (nl == std::string::npos) {
            raw = data.substr(pos);
            pos = data.size();
        } else {
            raw = data.substr(pos, nl - pos);
            eol = "\n";
            pos = nl + 1;
        }
        // A "\r" counts as part of the line end only before "\n"; on a last line without an end it
        // stays in raw.
        if (!raw.empty() && raw.back() == '\r' && !eol.empty()) {
            raw.pop_back();
            eol = "\r\n";
        }
        // The first line's ending becomes the one used for lines added later.
        if (first && !eol.empty()) c.eol = eol;
        first = false;
        Line l = MakeLine(rtl::DecodeText(rtl::kCodePage1250, raw), eol);
        l.raw = raw;  // keep the bytes exactly as they were
        c.lines.push_back(std::move(l));
    }
    return c;
}

void TIniFile::Save(const Content& c) const {
    std::filesystem::path p = ResolvePath(fileName_);
    std::ofstream out;
    if (!p.empty()) out.open(p, std::ios::binary | std::ios::trunc);
    if (!out) throw EIniFileException("Unable to write to " + fileName_);
    // Each line goes out with its own ending, so untouched lines keep their bytes even in a file
    // with mixed endings.
    for (const Line& l : c.lines) out << l.raw << l.eol;
    // Flushing first brings buffered write errors into the stream state tested below.
    out.flush();
    if (!out) throw EIniFileException("Unable to write to " + fileName_);
}

// The first matching header wins; later sections of the same name are not searched.
int TIniFile::FindSection(const Content& c, const std::string& section) {
    std::string s = rtl::TrimSpacesAndTabs(section);
    for (size_t i = 0; i < c.lines.size(); ++i)
        if (c.lines[i].kind == Line::Section && SameName(c.lines[i].name, s)) return static_cast<int>(i);
    return -1;
}

// Gives the index one past the section's last line, or the line count for the last section. The
// header must be a real index, so callers rule out -1 first.
int TIniFile::SectionEnd(const Content& c, int header) {
    size_t i = static_cast<size_t>(header) + 1;
    while (i < c.lines.size() && c.lines[i].kind != Line::Section) ++i;
    return static_cast<int>(i);
}

int TIniFile::FindKey(const Content& c, int header, const std::string& ident) {
    // Lets callers pass on FindSection's result unchecked: no section means no key.
    if (header < 0) return -1;
    std::string k = rtl::TrimSpacesAndTabs(ident);
    int end = SectionEnd(c, header);
    for (int i = header + 1; i < end; ++i)
        if (c.lines[i].kind == Line::Entry && SameName(c.lines[i].name, k)) return i;
    return -1;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& def) const {
    Content c = Load();
    int k = FindKey(c, FindSection(c, section), ident);
    return k < 0 ? def : c.lines[k].value;
}

// A missing key is read as empty text, so it takes the same route to def as text that does not
// parse.
int TIniFile::ReadInteger(const std::string& section, const std::string& ident, int def) const {
    std::int32_t v = 0;
    return rtl::TryStrToInt(ReadString(section, ident, ""), v) ? v : def;
}

// Any nonzero number is true, not just the 1 that WriteBool stores.
bool TIniFile::ReadBool(const std::string& section, const std::string& ident, bool def) const {
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident,
                           const std::string& value) {
    Content c = Load();
    std::string key = rtl::TrimSpacesAndTabs(ident);
    int h = FindSection(c, section);
    int k = FindKey(c, h, key);
    if (k >= 0) {
        std::string eol = c.lines[k].eol;
        // The key keeps the spelling it has in the file, but spaces around "=" go: writing 2 to
        // SIZE turns "Size = 1" into "Size=2".
        c.lines[k] = MakeLine(c.lines[k].name + "=" + value, eol);
    } else if (h >= 0) {
        // After the section's last non-blank line, so blank lines before the next section stay.
        int at = SectionEnd(c, h);
        while (at - 1 > h && c.lines[at - 1].kind == Line::Blank) --at;
        // The line before may be the file's last and have no ending; without this the new entry
        // would run on from it.
        if (c.lines[at - 1].eol.empty()) c.lines[at - 1].eol = c.eol;
        c.lines.insert(c.lines.begin() + at, MakeLine(key + "=" + value, c.eol));
    } else {
        if (!c.lines.empty()) {
            if (c.lines.back().eol.empty()) c.lines.back().eol = c.eol;
            // One blank line separates the new section from what precedes it, unless a blank is
            // already there. An empty file starts directly with the header.
            if (c.lines.back().kind != Line::Blank) c.lines.push_back(MakeLine("", c.eol));
        }
        c.lines.push_back(MakeLine("[" + rtl::TrimSpacesAndTabs(section) + "]", c.eol));
        c.lines.push_back(MakeLine(key + "=" + value, c.eol));
    }
    Save(c);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
    WriteString(section, ident, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

std::vector<std::string> TIniFile::ReadSections() const {
    Content c = Load();
    std::vector<std::string> out;
    for (const Line& l : c.lines) {
        if (l.kind != Line::Section) continue;
        bool dup = false;
        // Names differing only in case are listed once, in the first spelling.
        for (const auto& s : out) dup = dup || SameName(s, l.name);
        if (!dup) out.push_back(l.name);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionPairs(
    const std::string& section) const {
    Content c = Load();
    std::vector<std::pair<std::string, std::string>> out;
    int h = FindSection(c, section);
    if (h < 0) return out;
    int end = SectionEnd(c, h);
    // Repeated keys are all returned, whereas ReadString gives the first one's value.
    for (int i = h + 1; i < end; ++i)
        if (c.lines[i].kind == Line::Entry) out.emplace_back(c.lines[i].name, c.lines[i].value);
    return out;
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const {
    std::vector<std::string> out;
    for (auto& [k, v] : ReadSectionPairs(section)) out.push_back(k);
    return out;
}

std::vector<std::string> TIniFile::ReadSectionValues(const std::string& section) const {
    std::vector<std::string> out;
    // Built from the parsed parts, so outer quotes and spaces around "=" are gone.
    for (auto& [k, v] : ReadSectionPairs(section)) out.push_back(k + "=" + v);
    return out;
}

bool TIniFile::SectionExists(const std::string& section) const {
    return FindSection(Load(), section) >= 0;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& ident) const {
    Content c = Load();
    return FindKey(c, FindSection(c, section), ident) >= 0;
}

void TIniFile::EraseSection(const std::string& section) {
    Content c = Load();
    int h = FindSection(c, section);
    // An absent section leaves the file unwritten, and so does not create a missing one.
    if (h < 0) return;
    // Comments and blank lines up to the next header go with the section.
    c.lines.erase(c.lines.begin() + h, c.lines.begin() + SectionEnd(c, h));
    Save(c);
}

void TIniFile::DeleteKey(const std::string& section, const std::string& ident) {
    Content c = Load();
    int k = FindKey(c, FindSection(c, section), ident);
    if (k < 0) return;
    // Only the first match is removed; a later duplicate of the key then becomes the one that is
    // read.
    c.lines.erase(c.lines.begin() + k);
    Save(c);
}

}  // namespace os
