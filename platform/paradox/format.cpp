/*
 * Holds the file-level work under the tables: whole-file reads, synced temporaries, data blocks
 * and index trees. LayoutBlocks packs fixed-size rows into linked blocks and, for a keyed table,
 * yields one index entry per block; BuildIndexFile makes a tree of such entries, and
 * ReadIndexEntries walks a stored tree back to them. Blocks are numbered from 1, and 0 ends a
 * chain. Both builders return bytes in memory and leave the writing to their caller, while
 * ReadIndexEntries deciphers its input when the header carries a checksum.
 */
#include "platform/paradox/format.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <random>

#include "platform/paradox/encryption.h"
#include "platform/paradox/error.h"

namespace paradox::format {

namespace fs = std::filesystem;

// -1 marks an unknown letter, so test for it before storing the result as a byte.
int TypeCode(char letter) {
    switch (letter) {
        case 'A': return 0x01;
        case 'D': return 0x02;
        case 'S': return 0x03;
        case 'I': return 0x04;
        case '$': return 0x05;
        case 'N': return 0x06;
        case 'L': return 0x09;
        case 'M': return 0x0C;
        case 'B': return 0x0D;
        case 'F': return 0x0E;
        case 'O': return 0x0F;
        case 'G': return 0x10;
        case 'T': return 0x14;
        case '@': return 0x15;
        case '+': return 0x16;
        case '#': return 0x17;
        case 'Y': return 0x18;
        default: return -1;
    }
}

char TypeLetter(int code) {
    // TypeLetter inverts TypeCode by trying each letter, so a new type needs its letter here as
    // well as its case there. A code that none of them has gives 0.
    static const char* letters = "ADSI$NLMBFOGT@+#Y";
    for (const char* p = letters; *p; ++p)
        if (TypeCode(*p) == code) return *p;
    return 0;
}

// The match is exact and case counts: "intl" and "INTL" are listed, while "Intl" gives 0.
uint8_t SortOrderByte(const std::string& sortOrder) {
    // Values seen in tables written by other software; others are left 0 (the name decides).
    if (sortOrder == "DBWINUS0") return 0x4C;
    if (sortOrder == "ANSII850") return 0x11;
    if (sortOrder == "china") return 0x03;
    if (sortOrder == "intl" || sortOrder == "INTL") return 0xB7;
    return 0;
}

// A folder that cannot be opened gives the same empty list as an empty one. Names come in the
// order of the directory, unsorted.
std::vector<std::string> FolderNames(const fs::path& dir) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) {
        // The view points into the entry, which the next readdir may overwrite, so the name is
        // copied into the list.
        const std::string_view name(e->d_name);
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(d);
    return names;
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Error(path.string(), std::string("cannot open: ") + std::strerror(errno));
    std::vector<uint8_t> data;
    // The size is taken once. A file that grows afterwards is read up to this size; one that
    // shrinks makes pread return 0 early and ends in the throw below.
    off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0) {
        ::close(fd);
        throw Error(path.string(), "cannot read its size");
    }
    data.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < data.size()) {
        // pread may return fewer bytes than asked, hence the loop; a call interrupted by a signal
        // is simply repeated.
        ssize_t r = ::pread(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            ::close(fd);
            throw Error(path.string(), "read failed");
        }
        done += static_cast<size_t>(r);
    }
    ::close(fd);
    return data;
}

namespace {

// A number for a temporary's name: drawn from the system's entropy once per process (opening it
// for every write costs more than the write of a small journal), mixed with the process id so
// that the children of a fork draw apart.
uint64_t TempNumber() {
    // The atomic counter gives each thread its own value without a lock.
    static std::atomic<uint64_t> counter{std::random_device{}()};
    // A forked child inherits the same counter, and the process id in the upper half keeps its
    // numbers apart from its parent's.
    uint64_t x = counter.fetch_add(0x9E3779B97F4A7C15ull) ^ (static_cast<uint64_t>(::getpid()) << 32);
    // The shifts and multiplications spread the upper half into the low digits, which matter
    // because WriteTemp keeps only the remainder by 1000000.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

// The caller owns the returned file and must rename or remove it. It lies in the target's folder,
// so the rename stays within one file system.
fs::path WriteTemp(const fs::path& target, const std::vector<uint8_t>& data) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        fs::path tmp = target;
        tmp += ".new" + std::to_string(TempNumber() % 1000000);
        // O_EXCL makes creation fail if the name exists, so another writer's temporary is not
        // overwritten. Only that failure leads to a new number; others throw at once.
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            throw Error(target.string(), std::string("cannot write beside it: ") + std::strerror(errno));
        }
        size_t done = 0;
        while (done < data.size()) {
            ssize_t w = ::write(fd, data.data() + done, data.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                // Kept now because close and unlink may change errno before the message is built.
                int e = errno;
                ::close(fd);
                ::unlink(tmp.c_str());
                throw Error(target.string(), std::string("write failed: ") + std::strerror(e));
            }
            done += static_cast<size_t>(w);
        }
        // Its data and size; a new file's times are not needed to read it back.
        const bool synced = ::fdatasync(fd) == 0;
        // close stands first in the condition so that the descriptor is released even when the
        // sync failed. The data must be on disk before the caller renames the file, or a crash
        // could leave the target's name on incomplete contents.
        if (::close(fd) != 0 || !synced) {
            ::unlink(tmp.c_str());
            throw Error(target.string(), "write failed");
        }
        return tmp;
    }
    throw Error(target.string(), "cannot create a temporary file beside it");
}

namespace {
// The header stores this in units of 1024, so it must stay a multiple of that.
constexpr int kIndexBlockSize = 4096;
}

// Entries must come in key order, one for each data block. With a 4-byte key, recSize is 10 and
// perBlock is 4090 / 10 = 409, so 1000 entries fill leaf blocks 1 to 3 and a root, block 4, holds
// 3 entries. With no entries the result is a header alone, with zero levels and root 0.
std::vector<uint8_t> BuildIndexFile(const std::vector<IndexEntry>& entries, const std::vector<FieldDef>& keyFields,
                                    int versionByte, uint8_t fileType, uint8_t sortByte,
                                    const std::string& fileName) {
    size_t keySize = 0;
    for (const auto& f : keyFields) keySize += static_cast<size_t>(FieldDataSize(f));
    // Six bytes follow the key: the block number, the record count and a zero, two bytes each.
    const size_t recSize = keySize + 6;
    const size_t perBlock = (kIndexBlockSize - 6) / recSize;
    // With one entry per block a level would be as long as the one below it and the loop would not
    // end; with none, blockCount would divide by zero.
    if (perBlock < 2) throw Error(fileName, "key too long for an index block");

    // Levels bottom-up, each cut into blocks of perBlock entries; each level's blocks are
    // numbered after the previous level's. The leaf level is the entries as given (not copied:
    // a small write builds the index again for every record it posts).
    std::vector<const std::vector<IndexEntry>*> levels;
    std::deque<std::vector<IndexEntry>> upper;  // keeps its elements in place as it grows
    auto blockCount = [&](const std::vector<IndexEntry>& level) { return (level.size() + perBlock - 1) / perBlock; };
    const std::vector<IndexEntry>* current = &entries;
    uint32_t nextNumber = 1;
    std::vector<uint32_t> firstNumberOfLevel;
    while (!current->empty()) {
        const size_t blocks = blockCount(*current);
        firstNumberOfLevel.push_back(nextNumber);
        levels.push_back(current);
        // A level that fits one block is the root, so no level is built above it.
        if (blocks == 1) {
            ++nextNumber;
            break;
        }
        std::vector<IndexEntry> up(blocks);
        for (size_t i = 0; i < blocks; ++i) {
            const size_t from = i * perBlock, to = std::min(current->size(), from + perBlock);
            // An upper entry carries the first key of its child block, the child's number and the
            // sum of the child's counts.
            up[i].Key = (*current)[from].Key;
            up[i].Block = nextNumber + static_cast<uint32_t>(i);
            for (size_t k = from; k < to; ++k) up[i].Count += (*current)[k].Count;
        }
        nextNumber += static_cast<uint32_t>(blocks);
        upper.push_back(std::move(up));
        current = &upper.back();
    }
    const uint32_t totalBlocks = nextNumber - 1;
    // Block numbers and links are stored in 16 bits.
    if (totalBlocks > 0xFFFF) throw Error(fileName, "index too large");

    std::vector<uint8_t> out(0x800 + static_cast<size_t>(totalBlocks) * kIndexBlockSize, 0);
    uint8_t* h = out.data();
    Put16(h + header::RecordSize, static_cast<uint32_t>(recSize));
    Put16(h + header::HeaderSize, 0x800);
    h[header::FileType] = fileType;
    h[header::BlockSizeCode] = kIndexBlockSize / 1024;
    // Counts the entries of all levels, not the leaves alone: 1000 + 3 = 1003 in the example
    // above.
    uint32_t totalRecords = 0;
    for (const auto* level : levels) totalRecords += static_cast<uint32_t>(level->size());
    Put32(h + header::RecordCount, totalRecords);
    Put16(h + header::BlocksInUse, totalBlocks);
    Put16(h + header::BlocksInFile, totalBlocks);
    Put16(h + header::FirstBlock, totalBlocks ? 1 : 0);
    Put16(h + header::LastBlock, totalBlocks);
    Put16(h + header::IndexRoot, totalBlocks);  // root is the last block written
    h[header::IndexLevels] = static_cast<uint8_t>(levels.size());
    h[header::FieldCount] = static_cast<uint8_t>(keyFields.size());
    h[header::SortOrder] = sortByte;
    h[header::Version] = static_cast<uint8_t>(versionByte);
    Put16(h + header::BlocksUsed, totalBlocks);
    size_t p = 0x58;
    for (const auto& f : keyFields) {
        h[p++] = static_cast<uint8_t>(TypeCode(f.Type));
        // A '#' field records its declared Size here, although keySize above counts its
        // FieldDataSize.
        h[p++] = static_cast<uint8_t>(f.Type == '#' ? f.Size : FieldDataSize(f));
    }
    p += 4;  // table name pointer (run-time only)
    // The name is cut to the room for this version, and the zero-filled header ends it.
    std::string name = fileName.substr(0, versionByte >= 0x0C ? 260 : 78);
    std::memcpy(h + p, name.data(), name.size());

    for (size_t li = 0; li < levels.size(); ++li) {
        const std::vector<IndexEntry>& level = *levels[li];
        const size_t blocks = blockCount(level);
        for (size_t bi = 0; bi < blocks; ++bi) {
            uint32_t number = firstNumberOfLevel[li] + static_cast<uint32_t>(bi);
            uint8_t* b = out.data() + 0x800 + static_cast<size_t>(number - 1) * kIndexBlockSize;
            const size_t from = bi * perBlock, to = std::min(level.size(), from + perBlock);
            // Links join blocks of the same level only, so the last leaf has 0 here even though
            // the next level's block follows it in the file.
            Put16(b + 0, bi + 1 < blocks ? number + 1 : 0);
            Put16(b + 2, bi > 0 ? number - 1 : 0);
            // This is the offset of the last entry from the first, not a count: 182 entries of 10
            // bytes give 1810, and a single entry gives 0.
            Put16(b + 4, static_cast<uint32_t>((to - from - 1) * recSize));
            uint8_t* r = b + 6;
            for (size_t k = from; k < to; ++k) {
                const IndexEntry& e = level[k];
                std::memcpy(r, e.Key.data(), keySize);
                PutIndexShort(r + keySize, e.Block);
                PutIndexShort(r + keySize + 2, e.Count);
                PutIndexShort(r + keySize + 4, 0);
                r += recSize;
            }
        }
    }
    return out;
}

// Rows must be count records laid end to end, in key order if an index is wanted, and a record
// must fit in blockSize - 6 bytes, or PerBlock would be 0 and the next division fail. For 100-byte
// records in 2048-byte blocks PerBlock is 20, so 45 rows make blocks of 20, 20 and 5. The caller's
// header is copied, not changed.
BlockFile LayoutBlocks(const uint8_t* header, size_t headerSize, const uint8_t* rows, size_t count, size_t recordSize,
                       size_t blockSize, size_t keySize, const std::string& fileName) {
    BlockFile out;
    out.PerBlock = (blockSize - 6) / recordSize;
    const size_t blocks = (count + out.PerBlock - 1) / out.PerBlock;
    if (blocks > 0xFFFF) throw Error(fileName, "too many records for the table's block size");
    out.Bytes.assign(headerSize + blocks * blockSize, 0);
    std::memcpy(out.Bytes.data(), header, headerSize);
    if (keySize) out.Index.reserve(blocks);
    for (size_t bi = 0; bi < blocks; ++bi) {
        uint8_t* b = out.Bytes.data() + headerSize + bi * blockSize;
        const size_t first = bi * out.PerBlock;
        const size_t n = std::min(out.PerBlock, count - first);
        Put16(b + 0, bi + 1 < blocks ? static_cast<uint32_t>(bi + 2) : 0);
        Put16(b + 2, bi > 0 ? static_cast<uint32_t>(bi) : 0);
        Put16(b + 4, static_cast<uint32_t>((n - 1) * recordSize));
        std::memcpy(b + 6, rows + first * recordSize, n * recordSize);
        // The key is taken from the front of the block's first record, so the key fields must lead
        // the record.
        if (keySize) out.Index.push_back({std::vector<uint8_t>(b + 6, b + 6 + keySize), static_cast<uint32_t>(bi + 1),
                                          static_cast<uint32_t>(n)});
    }
    // Done on the copied header, whose counts may still describe the table before this layout.
    PutBlockCounts(out.Bytes.data(), count, blocks);
    return out;
}

std::vector<IndexEntry> ReadIndexEntries(const fs::path& path, const std::vector<uint8_t>& stored, int keySize) {
    const std::string file = path.string();
    if (stored.size() < 0x58) throw Error(file, "truncated index header");
    std::vector<uint8_t> plain;
    // The header size is capped at the bytes present, so the lookup is not told of more than was
    // read. A checksum of 0 means the file is not protected, and then no copy is made.
    if (uint32_t sum = crypt::StoredChecksum(stored.data(), std::min<size_t>(stored.size(), U16(stored.data() + 2)))) {
        plain = stored;
        crypt::Cipher(sum).DecryptFile(plain, U16(plain.data() + 2), static_cast<size_t>(plain[5]) * 1024);
    }
    const std::vector<uint8_t>& data = plain.empty() ? stored : plain;
    const uint8_t* h = data.data();
    const size_t recSize = U16(h);
    const size_t headerSize = U16(h + 2);
    const size_t blockSize = static_cast<size_t>(h[5]) * 1024;
    const int levels = h[header::IndexLevels];
    // The record size must match the caller's key, since every offset below is built from keySize.
    // It also rules out a zero recSize, by which the entry count is divided.
    if (recSize != static_cast<size_t>(keySize) + 6 || blockSize == 0 || headerSize < 0x58 ||
        headerSize > data.size())
        throw Error(file, "index header does not fit its table");
    // Only whole blocks count; a shorter tail cannot be reached by number.
    const size_t blocks = (data.size() - headerSize) / blockSize;
    std::vector<IndexEntry> out;
    if (U16(h + header::BlocksInFile) == 0) return out;
    // Descend from the root along the first entries to the first level-1 block.
    uint32_t block = U16(h + header::IndexRoot);
    // With one level the root is itself the leaf and the loop does not run. In the tree of 1000
    // entries it starts at root 4, whose first entry leads to leaf 1. Each number is checked
    // before it is used as an offset.
    for (int lvl = levels; lvl > 1; --lvl) {
        if (block < 1 || block > blocks) throw Error(file, "index block outside the file");
        const uint8_t* b = data.data() + headerSize + (block - 1) * blockSize;
        block = IndexShort(b + 6 + static_cast<size_t>(keySize));
    }
    // One place more than there are blocks, because numbers start at 1.
    std::vector<bool> seen(blocks + 1, false);
    while (block != 0) {
        if (block > blocks) throw Error(file, "index block outside the file");
        // Without this a damaged link back to an earlier block would keep the walk going and out
        // growing without end.
        if (seen[block]) throw Error(file, "index block chain loops");
        seen[block] = true;
        const uint8_t* b = data.data() + headerSize + (block - 1) * blockSize;
        // Read as signed because a block without entries has a negative offset; it adds nothing,
        // but its link is still followed. Otherwise 1810 with 10-byte entries gives 181 + 1 = 182.
        int16_t add = static_cast<int16_t>(U16(b + 4));
        if (add >= 0) {
            size_t n = static_cast<size_t>(add) / recSize + 1;
            // Keeps the entry loop inside the block when the stored offset is damaged.
            if (6 + n * recSize > blockSize) throw Error(file, "index block overfull");
            for (size_t i = 0; i < n; ++i) {
                const uint8_t* r = b + 6 + i * recSize;
                IndexEntry e;
                e.Key.assign(r, r + keySize);
                e.Block = IndexShort(r + keySize);
                e.Count = IndexShort(r + keySize + 2);
                out.push_back(std::move(e));
            }
        }
        block = U16(b);
    }
    return out;
}

}  // namespace paradox::format
