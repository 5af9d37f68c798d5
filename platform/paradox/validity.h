#pragma once
// The .VAL file: required fields and default values (other checks are kept as they are
// only while the table's fields do not change).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/paradox/table.h"

namespace paradox {

void ReadValidity(const std::vector<uint8_t>& data, const std::vector<FieldDef>& fields, int codePage,
                  std::vector<FieldValidity>& out, std::vector<std::string>& warnings);
std::vector<uint8_t> WriteValidity(const std::vector<FieldDef>& fields, const std::vector<FieldValidity>& validity,
                                   int codePage, const std::string& tableName, int versionByte);

// Field values in their stored form (shared with the table writer).
Value DecodeStored(const FieldDef& field, const uint8_t* p, int codePage);
std::vector<uint8_t> EncodeStored(const FieldDef& field, const Value& v, int codePage);

}  // namespace paradox
