#pragma once
// Internal: byte-level layout of Paradox files shared by the reader, the writer and the tools.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/paradox/table.h"

namespace paradox::format {

inline uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void Put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
// Record count and the block counters of a data file's header (.DB and the secondary .Xnn).
inline void PutBlockCounts(uint8_t* header, size_t records, size_t blocks) {
    Put32(header + 0x06, static_cast<uint32_t>(records));
    Put16(header + 0x0A, static_cast<uint32_t>(blocks));  // blocks in use
    Put16(header + 0x0C, static_cast<uint32_t>(blocks));  // blocks in the file
    Put16(header + 0x0E, blocks ? 1 : 0);                 // first data block
    Put16(header + 0x10, static_cast<uint32_t>(blocks));  // last block in use
    Put16(header + 0x3A, static_cast<uint32_t>(blocks));
}
// Key statistics and block numbers in index records: big-endian with the sign bit flipped.
inline void PutIndexShort(uint8_t* p, uint32_t v) {
    if (v > 0x7FFF) v = 0x7FFF;
    p[0] = static_cast<uint8_t>(0x80 | (v >> 8));
    p[1] = static_cast<uint8_t>(v);
}
inline uint32_t IndexShort(const uint8_t* p) { return static_cast<uint32_t>(((p[0] ^ 0x80) << 8) | p[1]); }

int TypeCode(char letter);       // field type letter to header code; -1 when unknown
char TypeLetter(int code);       // header code to letter; 0 when unknown
uint8_t SortOrderByte(const std::string& sortOrder);

std::vector<uint8_t> ReadFile(const std::filesystem::path& path);
// Writes data to a new file beside target; returns its path (renamed later by the caller).
std::filesystem::path WriteTemp(const std::filesystem::path& target, const std::vector<uint8_t>& data);
void CommitTemps(const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& renames);

// Primary index (.PX / .Ynn / .YGn) file for data blocks laid out by the writer.
struct IndexEntry {
    std::vector<uint8_t> Key;
    uint32_t Block = 0;
    uint32_t Count = 0;
};
std::vector<uint8_t> BuildIndexFile(const std::vector<IndexEntry>& entries, const std::vector<FieldDef>& keyFields,
                                    int versionByte, uint8_t fileType, uint8_t sortByte,
                                    const std::string& fileName);
// Level-1 entries of an index file (for checks and inspection).
std::vector<IndexEntry> ReadIndexEntries(const std::filesystem::path& path, const std::vector<uint8_t>& data,
                                         int keySize);

}  // namespace paradox::format
