#pragma once
// Internal: byte-level layout of Paradox files shared by the reader, the writer and the tools.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/paradox/table.h"

namespace paradox::format {

// Offsets in the header of a data file (.DB, .Xnn) and, where shared, of an index file (.PX, .Ynn).
namespace header {
constexpr size_t RecordSize = 0x00;       // u16
constexpr size_t HeaderSize = 0x02;       // u16
constexpr size_t FileType = 0x04;         // 0 keyed .DB, 1 .PX, 2 unkeyed .DB, 3/5 .Xnn, 4 .Ynn, 6/8 .XGn, 7 .YGn
constexpr size_t BlockSizeCode = 0x05;    // block size in KB
constexpr size_t RecordCount = 0x06;      // u32
constexpr size_t BlocksInUse = 0x0A;      // u16
constexpr size_t BlocksInFile = 0x0C;     // u16
constexpr size_t FirstBlock = 0x0E;       // u16
constexpr size_t LastBlock = 0x10;        // u16
constexpr size_t ModifiedFlags = 0x14;
constexpr size_t IndexDirection = 0x55;   // secondary index files: 0x01 ascending, 0x11 descending
constexpr size_t IndexRoot = 0x1E;        // u16, index files
constexpr size_t IndexLevels = 0x20;      // index files
constexpr size_t FieldCount = 0x21;       // u16 (a byte in index files)
constexpr size_t KeyFieldCount = 0x23;    // u16
constexpr size_t Encryption3 = 0x25;      // u32, the checksum of level 3 tables
constexpr size_t SortOrder = 0x29;
constexpr size_t ModifiedFlags2 = 0x2A;
constexpr size_t ChangeCount = 0x2D;
constexpr size_t Version = 0x39;
constexpr size_t BlocksUsed = 0x3A;       // u16
constexpr size_t AuxPasswords = 0x3D;
constexpr size_t WriterMark = 0x3E;       // 2 bytes: 1F 0F from most writers, 00 00 in protected tables
constexpr size_t AutoInc = 0x49;          // u32, the highest "+" value handed out
constexpr size_t FieldInfo3 = 0x58;       // field table of level 3 tables
constexpr size_t FileVersionId = 0x58;    // u16 twice, level 4 and later
constexpr size_t Encryption = 0x5C;       // u32, the checksum of level 4 and later tables
constexpr size_t FieldCountPlus1 = 0x64;  // u16
constexpr size_t CodePage = 0x6A;         // u16
constexpr size_t FieldInfo = 0x78;        // field table of level 4 and later tables
}  // namespace header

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
    Put32(header + header::RecordCount, static_cast<uint32_t>(records));
    Put16(header + header::BlocksInUse, static_cast<uint32_t>(blocks));
    Put16(header + header::BlocksInFile, static_cast<uint32_t>(blocks));
    Put16(header + header::FirstBlock, blocks ? 1 : 0);
    Put16(header + header::LastBlock, static_cast<uint32_t>(blocks));
    Put16(header + header::BlocksUsed, static_cast<uint32_t>(blocks));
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
// The names in a folder in its own order, "." and ".." left out; none when it cannot be read.
// Read straight from the folder (every open lists it): no path object per entry.
std::vector<std::string> FolderNames(const std::filesystem::path& dir);
// Writes data to a new synced file beside target; returns its path (renamed later by the caller).
std::filesystem::path WriteTemp(const std::filesystem::path& target, const std::vector<uint8_t>& data);

// Primary index (.PX / .Ynn / .YGn) file for data blocks laid out by the writer.
struct IndexEntry {
    std::vector<uint8_t> Key;
    uint32_t Block = 0;
    uint32_t Count = 0;
};
std::vector<uint8_t> BuildIndexFile(const std::vector<IndexEntry>& entries, const std::vector<FieldDef>& keyFields,
                                    int versionByte, uint8_t fileType, uint8_t sortByte,
                                    const std::string& fileName);
// A data file (.DB or .Xnn): a copy of the header, then the rows filled into chained blocks in
// order, with the block counters set. Index holds each block's first keySize bytes (none when
// keySize is 0), as the level-1 entries of its index file.
struct BlockFile {
    std::vector<uint8_t> Bytes;
    std::vector<IndexEntry> Index;
    size_t PerBlock = 0;  // rows per block: row i lies in block i / PerBlock + 1
};
BlockFile LayoutBlocks(const uint8_t* header, size_t headerSize, const uint8_t* rows, size_t count, size_t recordSize,
                       size_t blockSize, size_t keySize, const std::string& fileName);
// Level-1 entries of an index file (for checks and inspection).
std::vector<IndexEntry> ReadIndexEntries(const std::filesystem::path& path, const std::vector<uint8_t>& data,
                                         int keySize);

}  // namespace paradox::format
