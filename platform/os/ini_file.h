#pragma once
// Ini files with the semantics of the Windows profile functions: section and key names compared
// without regard to case, values trimmed (and unquoted), the file in code page 1250, a missing
// file reading as empty and created by the first write. Every write goes to the disk at once
// and changes only the lines it concerns; comments, blank lines and key order stay.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/exception.h"

namespace os {

class EIniFileException : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class TIniFile {
public:
    // The name may be a stored Windows path; it is resolved case-insensitively at each access.
    explicit TIniFile(std::string fileName);

    const std::string& FileName() const { return fileName_; }

    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& def) const;
    int ReadInteger(const std::string& section, const std::string& ident, int def) const;
    bool ReadBool(const std::string& section, const std::string& ident, bool def) const;

    // Writes raise EIniFileException when the file cannot be written.
    void WriteString(const std::string& section, const std::string& ident, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& ident, int value);
    void WriteBool(const std::string& section, const std::string& ident, bool value);

    std::vector<std::string> ReadSections() const;
    // Key names of the section in file order.
    std::vector<std::string> ReadSection(const std::string& section) const;
    // "key=value" lines of the section in file order.
    std::vector<std::string> ReadSectionValues(const std::string& section) const;
    std::vector<std::pair<std::string, std::string>> ReadSectionPairs(const std::string& section) const;

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& ident) const;
    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& ident);
    // Writes are immediate; kept for callers that flush explicitly.
    void UpdateFile() {}

private:
    struct Line {
        enum Kind { Blank, Section, Entry, Comment } kind = Blank;
        std::string raw;    // bytes as in the file, without the line end
        std::string eol;    // "\r\n", "\n" or "" for a last line without one
        std::string name;   // section or key, UTF-8, trimmed
        std::string value;  // UTF-8, trimmed and unquoted
    };
    struct Content {
        std::vector<Line> lines;
        std::string eol = "\r\n";
    };

    Content Load() const;
    void Save(const Content& c) const;
    static Line MakeLine(const std::string& text, const std::string& eol);
    // Index of the section's header line or -1; the section runs to the next header.
    static int FindSection(const Content& c, const std::string& section);
    static int SectionEnd(const Content& c, int header);
    static int FindKey(const Content& c, int header, const std::string& ident);

    std::string fileName_;
};

}  // namespace os
