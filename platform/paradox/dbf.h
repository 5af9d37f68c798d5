#pragma once
// dBASE .DBF reader: character, numeric, float, date and logical fields.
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

}  // namespace paradox
