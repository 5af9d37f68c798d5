#pragma once
// dBASE .DBF reader: character, numeric, float, date and logical fields; a writer of character
// and numeric fields for building data.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/paradox/error.h"
#include "platform/paradox/values.h"

namespace paradox {

struct DbfField {
    std::string Name;
    char Type = 'C';  // C N F D L (others are read as text)
    int Length = 0;
    int Decimals = 0;
};

class DbfTable {
public:
    // codePage 0: taken from the file's language byte, else 852.
    static DbfTable Open(const std::filesystem::path& path, int codePage = 0);
    const std::vector<DbfField>& Fields() const { return fields_; }
    int FieldIndex(std::string_view name) const;  // case-insensitive; -1 when absent
    // Records not marked deleted; N/F become double (null when blank), C text, D Date, L bool.
    const std::vector<Record>& Records() const { return records_; }
    int CodePage() const { return codePage_; }

private:
    std::vector<DbfField> fields_;
    std::vector<Record> records_;
    int codePage_ = 0;
};

// Writes a dBASE III table of C and N fields (Decimals for N) in one go: C takes text, N a whole
// or real number, a null is left blank. A value that does not fit its field, a bad definition or
// a code page without a dBASE language byte throws before the file is touched.
void WriteDbf(const std::filesystem::path& path, const std::vector<DbfField>& fields,
              const std::vector<Record>& records, int codePage = 1250);

}  // namespace paradox
