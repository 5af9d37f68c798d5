#include "platform/paradox/table.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numeric>

#include "platform/paradox/codepage.h"
#include "platform/paradox/collation.h"
#include "platform/paradox/encryption.h"
#include "platform/paradox/format.h"
#include "platform/paradox/lock.h"
#include "platform/paradox/validity.h"

namespace paradox {

namespace fs = std::filesystem;
using namespace format;

int FieldDataSize(const FieldDef& f) {
    switch (f.Type) {
        case 'A': return f.Size;
        case 'D': case 'I': case '+': case 'T': return 4;
        case 'S': return 2;
        case '$': case 'N': case '@': return 8;
        case 'L': return 1;
        case 'M': case 'B': case 'F': case 'O': case 'G': return f.Size + 10;
        case 'Y': return f.Size;
        case '#': return 17;
        default: return 0;
    }
}

bool IsBlobType(char t) { return t == 'M' || t == 'B' || t == 'F' || t == 'O' || t == 'G'; }

namespace {

constexpr uint8_t kPendingBlob = 0xFE;  // marks a blob not yet written to the .MB
constexpr size_t kSubAllocThreshold = 2048;
constexpr size_t kSubAllocDataStart = 0x150;

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

fs::path WithExt(const fs::path& db, const std::string& ext) {
    // Keep the case style of the table's own extension (".DB" -> ".PX", ".db" -> ".px").
    fs::path p = db;
    std::string e = db.extension().string();
    bool lower = !e.empty() && std::islower(static_cast<unsigned char>(e.back()));
    p.replace_extension(lower ? Lower(ext) : ext);
    return p;
}

// A sibling file that may differ in case from the name we would build.
fs::path FindSibling(const fs::path& db, const std::string& ext) {
    fs::path exact = WithExt(db, ext);
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    fs::path dir = db.parent_path().empty() ? fs::path(".") : db.parent_path();
    std::string want = Lower(db.stem().string() + ext);
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (Lower(entry.path().filename().string()) == want) return entry.path();
    }
    return {};
}

struct FileId {
    dev_t Dev = 0;
    ino_t Ino = 0;
    off_t Size = 0;
    timespec Mtime{};
    bool operator==(const FileId& o) const {
        return Dev == o.Dev && Ino == o.Ino && Size == o.Size && Mtime.tv_sec == o.Mtime.tv_sec &&
               Mtime.tv_nsec == o.Mtime.tv_nsec;
    }
};

FileId IdOf(const fs::path& p) {
    struct stat st{};
    FileId id;
    if (::stat(p.c_str(), &st) == 0) {
        id.Dev = st.st_dev;
        id.Ino = st.st_ino;
        id.Size = st.st_size;
        id.Mtime = st.st_mtim;
    }
    return id;
}

int64_t BigSigned(const uint8_t* p, int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    v ^= uint64_t{1} << (8 * n - 1);
    // sign-extend
    const int shift = 64 - 8 * n;
    return static_cast<int64_t>(v << shift) >> shift;
}

void PutBigSigned(uint8_t* p, int n, int64_t value) {
    uint64_t v = static_cast<uint64_t>(value);
    v ^= uint64_t{1} << (8 * n - 1);
    for (int i = n - 1; i >= 0; --i) {
        p[i] = static_cast<uint8_t>(v);
        v >>= 8;
    }
}

bool AllZero(const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (p[i]) return false;
    return true;
}

double GetDouble(const uint8_t* p) {
    uint8_t b[8];
    if (p[0] & 0x80) {
        std::memcpy(b, p, 8);
        b[0] &= 0x7F;
    } else {
        for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(~p[i]);
    }
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | b[i];
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

void PutDouble(uint8_t* p, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    for (int i = 7; i >= 0; --i) {
        p[i] = static_cast<uint8_t>(bits);
        bits >>= 8;
    }
    if (p[0] & 0x80) {
        for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(~p[i]);
    } else {
        p[0] |= 0x80;
    }
}

constexpr double kMsPerDay = 86400000.0;

}  // namespace

struct Table::Impl {
    fs::path Path;
    std::string File;  // for messages
    OpenMode Mode = OpenMode::Shared;
    TableInfo Info;
    std::vector<FieldDef> Fields;
    std::vector<int> Offsets;
    std::vector<uint8_t> Header;  // the header block as read (rewritten in place on writes)
    int HeaderSize = 0;
    int FileType = 2;
    int SortByte = 0;
    std::vector<uint8_t> Rows;  // records in table order, RecordSize bytes each
    size_t Count = 0;
    std::vector<uint8_t> Mb;    // the .MB file
    fs::path MbPath;
    std::vector<FieldValidity> Validity;
    fs::path ValPath;
    std::vector<std::string> Warnings;
    Collation KeyCollation = Collation::Bytes;
    std::unique_ptr<TableLock> Lock;
    FileId Id;
    std::vector<uint32_t> Checksums;        // of the passwords given at opening
    std::unique_ptr<crypt::Cipher> Cipher;  // set while the table is protected and unlocked

    size_t RecordSize() const { return static_cast<size_t>(Info.RecordSize); }
    const uint8_t* Row(size_t i) const { return Rows.data() + i * RecordSize(); }

    void Fail(const std::string& fault) const { throw Error(File, fault); }
    void RequireData() const {
        if (Info.Encrypted && !Info.Unlocked)
            throw Error(File, "the table is password-protected and no matching password was given",
                        ErrorKind::Encrypted);
    }
    // A protected table's file image (.DB, .PX, .Xnn, .Ynn) enciphered as it is written.
    void Protect(std::vector<uint8_t>& file) const {
        if (!Cipher || file.size() < 0x58) return;
        crypt::StoreChecksum(file.data(), U16(file.data() + 2), Cipher->Checksum());
        Cipher->EncryptFile(file, U16(file.data() + 2), static_cast<size_t>(file[5]) * 1024);
    }

    void Load();
    void ParseHeader(const std::vector<uint8_t>& data);
    void LoadBlocks(int fd, size_t fileSize);
    void LoadSiblings();

    Value Decode(const uint8_t* row, size_t field) const;
    Bytes BlobData(const uint8_t* cell, const FieldDef& f, const std::vector<Bytes>* pending) const;
    void Encode(uint8_t* row, size_t field, const Value& v, std::vector<Bytes>& pending) const;
    std::vector<uint8_t> EncodeRecord(const Record& r, std::vector<Bytes>& pending) const;

    int CompareRows(const uint8_t* a, const uint8_t* b, size_t keys) const;
    int CompareRowToKey(const uint8_t* row, const Record& key) const;

    void BeginWrite();
    void Commit(std::vector<uint8_t> rows, size_t count, std::vector<Bytes> pending);
    void SortRows(std::vector<uint8_t>& rows, size_t count) const;
};

// ---------------------------------------------------------------------------------------------
// Reading

void Table::Impl::ParseHeader(const std::vector<uint8_t>& data) {
    if (data.size() < 0x58) Fail("truncated file: shorter than a table header");
    const uint8_t* h = data.data();
    Info.RecordSize = U16(h + 0x00);
    HeaderSize = U16(h + 0x02);
    FileType = h[0x04];
    const int blockCode = h[0x05];
    Info.VersionByte = h[0x39];
    if (FileType != 0 && FileType != 2 && FileType != 3 && FileType != 5 && FileType != 6 && FileType != 8)
        Fail("not a Paradox table (file type " + std::to_string(FileType) + ")");
    if (HeaderSize < 0x58 || static_cast<size_t>(HeaderSize) > data.size())
        Fail("header size " + std::to_string(HeaderSize) + " does not fit the file");
    if (blockCode < 1 || blockCode > 32) Fail("invalid block size code " + std::to_string(blockCode));
    Info.BlockSize = blockCode * 1024;
    const int v = Info.VersionByte;
    Info.Level = v <= 4 ? 3 : v <= 9 ? 4 : v <= 0x0B ? 5 : 7;
    const size_t nf = U16(h + 0x21);
    Info.KeyFieldCount = U16(h + 0x23);
    if (nf == 0 || nf > 255) Fail("invalid field count " + std::to_string(nf));
    if (static_cast<size_t>(Info.KeyFieldCount) > nf) Fail("more key fields than fields");
    const bool modern = v >= 5 && HeaderSize >= 0x78;
    const size_t infoAt = modern ? 0x78 : 0x58;
    if (modern) {
        Info.EncryptionKey = U32(h + 0x5C);
        Info.CodePage = U16(h + 0x6A);
    } else {
        Info.EncryptionKey = U32(h + 0x25);
        Info.CodePage = 437;
    }
    Info.Encrypted = Info.EncryptionKey != 0;
    Info.Unlocked = Info.Encrypted && std::find(Checksums.begin(), Checksums.end(), Info.EncryptionKey) != Checksums.end();
    if (!Info.Unlocked) Cipher.reset();
    else if (!Cipher || Cipher->Checksum() != Info.EncryptionKey) Cipher = std::make_unique<crypt::Cipher>(Info.EncryptionKey);
    if (Info.CodePage == 0) Info.CodePage = 437;
    if (!IsKnownCodePage(Info.CodePage)) Fail("unsupported code page " + std::to_string(Info.CodePage));
    SortByte = h[0x29];
    Info.NextAutoInc = static_cast<int32_t>(U32(h + 0x49)) + 1;

    auto need = [&](size_t end) {
        if (end > static_cast<size_t>(HeaderSize)) Fail("field table runs past the header");
    };
    need(infoAt + 2 * nf);
    int total = 0;
    Fields.clear();
    Offsets.clear();
    for (size_t i = 0; i < nf; ++i) {
        const int code = h[infoAt + 2 * i];
        const int size = h[infoAt + 2 * i + 1];
        const char letter = TypeLetter(code);
        if (!letter) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "0x%02X", code);
            Fail("unknown field type " + std::string(buf) + " in field " + std::to_string(i + 1));
        }
        FieldDef f;
        f.Type = letter;
        f.Size = IsBlobType(letter) ? size - 10 : size;
        if (letter == '#') f.Size = size;
        const int bytes = letter == '#' ? 17 : size;
        if (bytes <= 0 || (IsBlobType(letter) && size < 10)) Fail("invalid size of field " + std::to_string(i + 1));
        if (letter != 'A' && letter != 'Y' && letter != '#' && !IsBlobType(letter) && FieldDataSize(f) != size)
            Fail("invalid size of field " + std::to_string(i + 1));
        Offsets.push_back(total);
        total += bytes;
        if (letter != 'A' && letter != 'Y' && letter != '#' && !IsBlobType(letter)) f.Size = 0;
        Fields.push_back(f);
    }
    if (total != Info.RecordSize)
        Fail("record size " + std::to_string(Info.RecordSize) + " does not match its fields (" +
             std::to_string(total) + ")");
    if (static_cast<size_t>(Info.RecordSize) + 6 > static_cast<size_t>(Info.BlockSize))
        Fail("record larger than a block");

    // Names follow the run-time pointers and the table's own file name.
    const size_t nameLen = v >= 0x0C ? 261 : 79;
    size_t p = infoAt + 2 * nf + 4 + 4 * nf + nameLen;
    need(p);
    for (size_t i = 0; i < nf; ++i) {
        size_t end = p;
        while (end < static_cast<size_t>(HeaderSize) && h[end]) ++end;
        if (end >= static_cast<size_t>(HeaderSize)) Fail("field names run past the header");
        Fields[i].Name = DecodeText(Info.CodePage, std::string_view(reinterpret_cast<const char*>(h + p), end - p));
        p = end + 1;
    }
    if (h[0x3D] > 0) p += 256;  // auxiliary password block
    p += 2 * nf;                // field numbers
    Info.SortOrder.clear();
    if (p < static_cast<size_t>(HeaderSize)) {
        size_t end = p;
        while (end < static_cast<size_t>(HeaderSize) && h[end] >= 0x20 && h[end] < 0x7F) ++end;
        Info.SortOrder.assign(reinterpret_cast<const char*>(h + p), end - p);
    }
    if (Info.SortOrder.empty()) {
        // Older tables name their order only by this byte.
        switch (SortByte) {
            case 0x00: Info.SortOrder = "ascii"; break;
            case 0xB7: Info.SortOrder = "intl"; break;
            case 0x82: case 0xE6: Info.SortOrder = "nordan"; break;
            case 0xF0: Info.SortOrder = "swedfin"; break;
            default: break;
        }
    }
    bool known = false;
    KeyCollation = CollationForSortOrder(Info.SortOrder, &known);
    if (!known) Warnings.push_back("unknown sort order \"" + Info.SortOrder + "\": keys compared byte by byte");
    Header.assign(h, h + HeaderSize);
}

namespace {

// Reads data blocks from the open file in windows of consecutive blocks, so that a scan of a
// large table touches its memory once.
class BlockSource {
public:
    BlockSource(int fd, const std::string& file, size_t headerSize, size_t blockSize, size_t blocks,
                crypt::Cipher* cipher)
        : fd_(fd), file_(file), headerSize_(headerSize), blockSize_(blockSize), blocks_(blocks), cipher_(cipher) {}
    const uint8_t* Block(uint32_t n) {
        if (n < first_ || n >= first_ + count_) {
            const size_t want = std::min<size_t>(kWindow, blocks_ - n + 1);
            buffer_.resize(want * blockSize_);
            size_t done = 0;
            const off_t at = static_cast<off_t>(headerSize_ + (n - 1) * blockSize_);
            while (done < buffer_.size()) {
                ssize_t r = ::pread(fd_, buffer_.data() + done, buffer_.size() - done, at + static_cast<off_t>(done));
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) throw Error(file_, "read failed");
                done += static_cast<size_t>(r);
            }
            first_ = n;
            count_ = want;
            if (cipher_)
                for (size_t k = 0; k < want; ++k)
                    cipher_->DecryptBlock(buffer_.data() + k * blockSize_, blockSize_, static_cast<uint32_t>(n + k));
        }
        return buffer_.data() + (n - first_) * blockSize_;
    }

private:
    static constexpr size_t kWindow = 64;
    int fd_;
    std::string file_;
    size_t headerSize_, blockSize_, blocks_;
    crypt::Cipher* cipher_;
    std::vector<uint8_t> buffer_;
    size_t first_ = 0, count_ = 0;
};

// Large tables fill their record memory in one pass; large pages spare most page faults.
void AdviseLargePages(void* p, size_t n) {
    constexpr uintptr_t kHuge = 2u << 20;
    if (n < 2 * kHuge) return;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + n) & ~(kHuge - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void Table::Impl::LoadBlocks(int fd, size_t fileSize) {
    Rows.clear();
    Count = 0;
    const uint8_t* h = Header.data();
    if (Info.Encrypted && !Info.Unlocked) {
        Count = U32(h + 0x06);
        return;
    }
    const size_t bs = static_cast<size_t>(Info.BlockSize);
    const size_t blocksInFile = (fileSize - static_cast<size_t>(HeaderSize)) / bs;
    const size_t rs = RecordSize();
    const uint32_t declared = U32(h + 0x06);
    uint32_t block = U16(h + 0x0E);
    if (U16(h + 0x0C) == 0 && declared == 0) block = 0;
    std::vector<bool> seen(blocksInFile + 1, false);
    Rows.reserve(std::min<size_t>(static_cast<size_t>(declared), blocksInFile * (bs / rs)) * rs);
    AdviseLargePages(Rows.data(), Rows.capacity());
    BlockSource source(fd, File, static_cast<size_t>(HeaderSize), bs, blocksInFile, Cipher.get());
    while (block != 0) {
        if (block > blocksInFile) Fail("block chain points outside the file (block " + std::to_string(block) + ")");
        if (seen[block]) Fail("block chain loops at block " + std::to_string(block));
        seen[block] = true;
        const uint8_t* b = source.Block(block);
        const int16_t add = static_cast<int16_t>(U16(b + 4));
        if (add >= 0) {
            if (static_cast<size_t>(add) % rs != 0) Fail("block " + std::to_string(block) + " has a broken record count");
            const size_t n = static_cast<size_t>(add) / rs + 1;
            if (6 + n * rs > bs) Fail("block " + std::to_string(block) + " holds more records than fit");
            Rows.insert(Rows.end(), b + 6, b + 6 + n * rs);
            Count += n;
        }
        block = U16(b);
    }
    if (Count != declared)
        Warnings.push_back("header counts " + std::to_string(declared) + " records, blocks hold " +
                           std::to_string(Count));
}

void Table::Impl::LoadSiblings() {
    Mb.clear();
    MbPath = FindSibling(Path, ".MB");
    bool hasBlob = std::any_of(Fields.begin(), Fields.end(), [](const FieldDef& f) { return IsBlobType(f.Type); });
    if (!MbPath.empty() && hasBlob) {
        Mb = ReadFile(MbPath);
        if (Cipher) Cipher->DecryptBlobFile(Mb.data(), Mb.size());
    }
    if (MbPath.empty()) MbPath = WithExt(Path, ".MB");
    Validity.assign(Fields.size(), FieldValidity{});
    ValPath = FindSibling(Path, ".VAL");
    if (!ValPath.empty()) {
        try {
            auto data = ReadFile(ValPath);
            ReadValidity(data, Fields, Info.CodePage, Validity, Warnings);
        } catch (const Error& e) {
            Warnings.push_back(ValPath.string() + ": " + e.Fault);
        }
    }
    Info.SecondaryIndexFiles.clear();
    std::error_code ec;
    fs::path dir = Path.parent_path().empty() ? fs::path(".") : Path.parent_path();
    const std::string stem = Lower(Path.stem().string());
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = Lower(entry.path().filename().string());
        if (name.size() < stem.size() + 4 || name.compare(0, stem.size() + 1, stem + ".") != 0) continue;
        const std::string ext = name.substr(stem.size() + 1);
        if (ext.size() == 3 && (ext[0] == 'x' || ext[0] == 'y') &&
            ((std::isdigit(static_cast<unsigned char>(ext[1])) && std::isdigit(static_cast<unsigned char>(ext[2]))) ||
             (ext[1] == 'g' && std::isdigit(static_cast<unsigned char>(ext[2])))))
            Info.SecondaryIndexFiles.push_back(entry.path().string());
    }
    std::sort(Info.SecondaryIndexFiles.begin(), Info.SecondaryIndexFiles.end());
    Info.SecondaryIndexes.clear();
    for (const std::string& xs : Info.SecondaryIndexFiles) {
        fs::path x(xs);
        const std::string ext = Lower(x.extension().string());
        if (ext.size() != 4 || ext[1] != 'x') continue;
        try {
            auto xd = ReadFile(x);
            Impl xi;
            xi.Path = x;
            xi.File = xs;
            xi.ParseHeader(xd);
            SecondaryIndexInfo si;
            si.XFile = xs;
            const size_t nf = xi.Fields.size();
            const size_t nameLen = xi.Info.VersionByte >= 0x0C ? 261 : 79;
            size_t p = (xi.Info.VersionByte >= 5 ? 0x78 : 0x58) + 2 * nf + 4 + 4 * nf + nameLen;
            for (size_t i = 0; i < nf && p < xd.size(); ++i) {
                while (p < xd.size() && xd[p]) ++p;
                ++p;
            }
            const size_t hs = static_cast<size_t>(xi.HeaderSize);
            if (nf < 2 || nf - 1 < static_cast<size_t>(Info.KeyFieldCount) || p + 2 * nf > hs)
                throw Error(xs, "index header not understood");
            const size_t secCount = nf - 1 - static_cast<size_t>(Info.KeyFieldCount);
            for (size_t i = 0; i < secCount; ++i) {
                const size_t fn = U16(xd.data() + p + 2 * i);
                if (fn < 1 || fn > Fields.size()) throw Error(xs, "index names a missing field");
                si.Fields.push_back(Fields[fn - 1].Name);
            }
            p += 2 * nf;
            auto cstr = [&](size_t& at) {
                size_t end = at;
                while (end < hs && xd[end]) ++end;
                std::string out(reinterpret_cast<const char*>(xd.data() + at), end - at);
                at = end + 1;
                return out;
            };
            if (p < hs) cstr(p);  // the index's sort order
            si.Name = p < hs ? DecodeText(Info.CodePage, cstr(p)) : std::string();
            if (si.Name.empty() && si.Fields.size() == 1) si.Name = si.Fields[0];
            si.Composite = ext[2] == 'g';
            fs::path y = x;
            std::string yext = x.extension().string();
            yext[1] = std::isupper(static_cast<unsigned char>(yext[1])) ? 'Y' : 'y';
            y.replace_extension(yext);
            si.YFile = FindSibling(Path, y.extension().string()).string();
            Info.SecondaryIndexes.push_back(std::move(si));
        } catch (const Error& e) {
            Warnings.push_back(e.what());
        }
    }
}

void Table::Impl::Load() {
    Warnings.clear();
    Id = IdOf(Path);
    Fd fd{::open(Path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (fd.fd < 0) Fail(std::string("cannot open: ") + std::strerror(errno));
    struct stat st{};
    if (::fstat(fd.fd, &st) != 0) Fail("cannot read its size");
    const size_t fileSize = static_cast<size_t>(st.st_size);
    if (fileSize < 0x58) Fail("truncated file: shorter than a table header");
    // The header first (its size is in its first bytes), then the blocks in chain order.
    std::vector<uint8_t> head(std::min<size_t>(fileSize, 0x800));
    auto readAt = [&](std::vector<uint8_t>& buf, size_t n) {
        buf.resize(n);
        size_t done = 0;
        while (done < n) {
            ssize_t r = ::pread(fd.fd, buf.data() + done, n - done, static_cast<off_t>(done));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) Fail("read failed");
            done += static_cast<size_t>(r);
        }
    };
    readAt(head, head.size());
    if (head.size() >= 4) {
        const size_t hs = U16(head.data() + 2);
        if (hs > head.size() && hs <= fileSize) readAt(head, hs);
        if (hs > fileSize) Fail("header size " + std::to_string(hs) + " does not fit the file");
    }
    ParseHeader(head);
    LoadBlocks(fd.fd, fileSize);
    LoadSiblings();
}

Bytes Table::Impl::BlobData(const uint8_t* cell, const FieldDef& f, const std::vector<Bytes>* pending) const {
    const size_t leader = static_cast<size_t>(f.Size);
    const uint32_t ptr = U32(cell + leader);
    const uint32_t len = U32(cell + leader + 4);
    if (len == 0) return {};
    if (ptr == 0) {
        if (len > leader) Fail("blob of field " + f.Name + " longer than its leader but not in the .MB");
        return Bytes(cell, cell + len);
    }
    const uint32_t index = ptr & 0xFF;
    const size_t off = ptr & 0xFFFFFF00u;
    if (index == kPendingBlob && pending) {
        size_t id = off >> 8;
        if (id < pending->size()) return (*pending)[id];
    }
    const std::string mbFile = MbPath.string();
    if (Mb.empty()) throw Error(mbFile, "missing or empty, but field " + f.Name + " refers to it");
    if (off + 12 > Mb.size()) throw Error(mbFile, "blob pointer outside the file");
    const uint8_t* b = Mb.data() + off;
    const size_t blockLen = static_cast<size_t>(U16(b + 1)) * 4096;
    if (blockLen == 0 || off + blockLen > Mb.size()) throw Error(mbFile, "blob block runs past the file");
    if (index == 0xFF) {
        if (b[0] != 2) throw Error(mbFile, "blob pointer does not lead to a blob block");
        const uint32_t stored = U32(b + 3);
        if (stored != len || 9 + static_cast<size_t>(len) > blockLen) throw Error(mbFile, "blob length mismatch");
        return Bytes(b + 9, b + 9 + len);
    }
    if (b[0] != 3) throw Error(mbFile, "blob pointer does not lead to a sub-allocated block");
    if (12 + 5 * index + 5 > blockLen) throw Error(mbFile, "blob index outside its block");
    const uint8_t* e = b + 12 + 5 * index;
    const size_t dataOff = static_cast<size_t>(e[0]) * 16;
    const size_t chunks = e[1];
    const size_t mod = e[4];
    if (dataOff == 0 || chunks == 0 || mod == 0) throw Error(mbFile, "blob entry is deleted");
    const size_t stored = (chunks - 1) * 16 + mod;
    if (stored != len || dataOff + stored > blockLen) throw Error(mbFile, "blob length mismatch");
    return Bytes(b + dataOff, b + dataOff + stored);
}

Value Table::Impl::Decode(const uint8_t* row, size_t field) const {
    const FieldDef& f = Fields[field];
    const uint8_t* p = row + Offsets[field];
    switch (f.Type) {
        case 'A': {
            size_t n = 0;
            while (n < static_cast<size_t>(f.Size) && p[n]) ++n;
            if (n == 0) return {};
            return DecodeText(Info.CodePage, std::string_view(reinterpret_cast<const char*>(p), n));
        }
        case 'S':
            if (!p[0] && !p[1]) return {};
            return BigSigned(p, 2);
        case 'I':
        case '+':
            if (AllZero(p, 4)) return {};
            return BigSigned(p, 4);
        case 'D': {
            if (AllZero(p, 4)) return {};
            return DateFromDays(static_cast<int32_t>(BigSigned(p, 4)));
        }
        case 'T':
            if (AllZero(p, 4)) return {};
            return Time{static_cast<int32_t>(BigSigned(p, 4))};
        case '$':
        case 'N':
            if (AllZero(p, 8)) return {};
            return GetDouble(p);
        case '@': {
            if (AllZero(p, 8)) return {};
            double ms = GetDouble(p);
            double days = std::floor(ms / kMsPerDay);
            Timestamp ts;
            ts.D = DateFromDays(static_cast<int32_t>(days));
            ts.T.Milliseconds = static_cast<int32_t>(std::llround(ms - days * kMsPerDay));
            return ts;
        }
        case 'L':
            if (!p[0]) return {};
            return (p[0] & 0x7F) != 0;
        case 'Y':
            if (AllZero(p, static_cast<size_t>(f.Size))) return {};
            return Bytes(p, p + f.Size);
        case '#': {
            if (AllZero(p, 17)) return {};
            // Sign in the top bit (set when positive, as for the other numbers), then 32
            // decimal digits, the last Size of them after the decimal point.
            const bool positive = p[0] & 0x80;
            double value = 0;
            for (int i = 1; i < 17; ++i) {
                uint8_t b = positive ? p[i] : static_cast<uint8_t>(~p[i]);
                value = value * 10 + (b >> 4);
                value = value * 10 + (b & 0x0F);
            }
            value /= std::pow(10.0, f.Size);
            return positive ? value : -value;
        }
        case 'M': {
            if (U32(p + f.Size + 4) == 0) return {};
            Bytes b = BlobData(p, f, nullptr);
            return DecodeText(Info.CodePage, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
        }
        default: {  // B F O G
            if (U32(p + f.Size + 4) == 0) return {};
            return BlobData(p, f, nullptr);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Encoding

void Table::Impl::Encode(uint8_t* row, size_t field, const Value& v, std::vector<Bytes>& pending) const {
    const FieldDef& f = Fields[field];
    uint8_t* p = row + Offsets[field];
    const size_t size = static_cast<size_t>(FieldDataSize(f));
    std::memset(p, 0, size);
    if (IsNull(v)) return;
    auto wrong = [&](const char* what) { Fail("field " + f.Name + " expects " + what); };
    auto asInt = [&]() -> int64_t {
        if (auto i = std::get_if<int64_t>(&v)) return *i;
        if (auto d = std::get_if<double>(&v)) {
            if (!std::isfinite(*d) || std::nearbyint(*d) != *d) wrong("a whole number");
            return static_cast<int64_t>(*d);
        }
        if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
        wrong("a number");
        return 0;
    };
    auto asDouble = [&]() -> double {
        if (auto d = std::get_if<double>(&v)) {
            if (!std::isfinite(*d)) wrong("a finite number");
            return *d;
        }
        if (auto i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
        wrong("a number");
        return 0;
    };
    switch (f.Type) {
        case 'A': {
            auto s = std::get_if<std::string>(&v);
            if (!s) wrong("text");
            std::string bytes = EncodeText(Info.CodePage, *s);
            if (bytes.size() > size)
                Fail("text of " + std::to_string(bytes.size()) + " bytes too long for field " + f.Name + " (A" +
                     std::to_string(f.Size) + ")");
            std::memcpy(p, bytes.data(), bytes.size());
            return;
        }
        case 'S': {
            int64_t i = asInt();
            if (i < -32767 || i > 32767) Fail("value " + std::to_string(i) + " out of range of field " + f.Name);
            PutBigSigned(p, 2, i);
            return;
        }
        case 'I':
        case '+': {
            int64_t i = asInt();
            if (i < -2147483647LL || i > 2147483647LL)
                Fail("value " + std::to_string(i) + " out of range of field " + f.Name);
            PutBigSigned(p, 4, i);
            return;
        }
        case 'D': {
            auto d = std::get_if<Date>(&v);
            if (!d) {
                if (auto ts = std::get_if<Timestamp>(&v)) d = &ts->D;
                else wrong("a date");
            }
            if (!IsValidDate(*d)) Fail("invalid date in field " + f.Name);
            PutBigSigned(p, 4, DaysFromDate(*d));
            return;
        }
        case 'T': {
            auto t = std::get_if<Time>(&v);
            if (!t) {
                if (auto ts = std::get_if<Timestamp>(&v)) t = &ts->T;
                else wrong("a time");
            }
            if (t->Milliseconds < 0 || t->Milliseconds >= 86400000) Fail("invalid time in field " + f.Name);
            PutBigSigned(p, 4, t->Milliseconds);
            return;
        }
        case '$':
        case 'N':
            PutDouble(p, asDouble());
            return;
        case '@': {
            Timestamp ts;
            if (auto t = std::get_if<Timestamp>(&v)) ts = *t;
            else if (auto d = std::get_if<Date>(&v)) ts.D = *d;
            else wrong("a timestamp");
            if (!IsValidDate(ts.D) || ts.T.Milliseconds < 0 || ts.T.Milliseconds >= 86400000)
                Fail("invalid timestamp in field " + f.Name);
            PutDouble(p, DaysFromDate(ts.D) * kMsPerDay + ts.T.Milliseconds);
            return;
        }
        case 'L': {
            auto b = std::get_if<bool>(&v);
            if (!b) wrong("a logical value");
            p[0] = *b ? 0x81 : 0x80;
            return;
        }
        case 'Y': {
            auto b = std::get_if<Bytes>(&v);
            if (!b) wrong("bytes");
            if (b->size() > size) Fail("too many bytes for field " + f.Name);
            std::memcpy(p, b->data(), b->size());
            return;
        }
        case '#': {
            double d = asDouble();
            const bool positive = d >= 0;
            double scaled = std::fabs(d) * std::pow(10.0, f.Size);
            if (scaled >= 1e32) Fail("value out of range of field " + f.Name);
            // 32 digits from the right.
            uint8_t digits[32] = {};
            long double rest = std::nearbyint(static_cast<long double>(scaled));
            for (int i = 31; i >= 0 && rest > 0; --i) {
                long double q = std::floor(rest / 10);
                digits[i] = static_cast<uint8_t>(rest - q * 10);
                rest = q;
            }
            p[0] = static_cast<uint8_t>((positive ? 0x80 : 0x00) | (f.Size & 0x3F));
            for (int i = 0; i < 16; ++i) {
                uint8_t b = static_cast<uint8_t>((digits[2 * i] << 4) | digits[2 * i + 1]);
                p[1 + i] = positive ? b : static_cast<uint8_t>(~b);
            }
            if (!positive) p[0] = static_cast<uint8_t>(~p[0] & 0x7F) | 0x00;
            return;
        }
        default: {  // blobs
            Bytes data;
            if (f.Type == 'M') {
                if (auto s = std::get_if<std::string>(&v)) {
                    std::string enc = EncodeText(Info.CodePage, *s);
                    data.assign(enc.begin(), enc.end());
                } else if (auto b = std::get_if<Bytes>(&v)) {
                    data = *b;
                } else {
                    wrong("text");
                }
            } else {
                if (auto b = std::get_if<Bytes>(&v)) data = *b;
                else if (auto s = std::get_if<std::string>(&v)) data.assign(s->begin(), s->end());
                else wrong("bytes");
            }
            if (data.empty()) return;
            if (data.size() > 0x7FFFFFFF) Fail("blob too large for field " + f.Name);
            const size_t leader = static_cast<size_t>(f.Size);
            std::memcpy(p, data.data(), std::min(leader, data.size()));
            Put32(p + leader + 4, static_cast<uint32_t>(data.size()));
            if (data.size() > leader) {
                if (pending.size() >= 0xFFFFFF) Fail("too many blobs in one write");
                Put32(p + leader, static_cast<uint32_t>(pending.size() << 8) | kPendingBlob);
                Put16(p + leader + 8, 1);
                pending.push_back(std::move(data));
            }
            return;
        }
    }
}

std::vector<uint8_t> Table::Impl::EncodeRecord(const Record& r, std::vector<Bytes>& pending) const {
    if (r.size() != Fields.size())
        Fail("record has " + std::to_string(r.size()) + " values for " + std::to_string(Fields.size()) + " fields");
    std::vector<uint8_t> row(RecordSize(), 0);
    for (size_t i = 0; i < Fields.size(); ++i) Encode(row.data(), i, r[i], pending);
    return row;
}

// ---------------------------------------------------------------------------------------------
// Keys

int Table::Impl::CompareRows(const uint8_t* a, const uint8_t* b, size_t keys) const {
    for (size_t i = 0; i < keys && i < Fields.size(); ++i) {
        const FieldDef& f = Fields[i];
        const size_t off = static_cast<size_t>(Offsets[i]);
        const size_t size = static_cast<size_t>(FieldDataSize(f));
        if (f.Type == 'A' && KeyCollation != Collation::Bytes) {
            int r = CompareValues(Decode(a, i), Decode(b, i), KeyCollation);
            if (r) return r;
            continue;
        }
        // The stored forms of every key type sort correctly byte by byte.
        int r = std::memcmp(a + off, b + off, size);
        if (r) return r < 0 ? -1 : 1;
    }
    return 0;
}

int Table::Impl::CompareRowToKey(const uint8_t* row, const Record& key) const {
    const size_t n = std::min(key.size(), static_cast<size_t>(Info.KeyFieldCount));
    for (size_t i = 0; i < n; ++i) {
        const FieldDef& f = Fields[i];
        int r;
        if (f.Type == 'A' && KeyCollation == Collation::Bytes && std::holds_alternative<std::string>(key[i])) {
            // Byte order of the code page, as the stored keys are ordered.
            std::string enc = EncodeText(Info.CodePage, std::get<std::string>(key[i]));
            const uint8_t* p = row + Offsets[i];
            size_t len = 0;
            while (len < static_cast<size_t>(f.Size) && p[len]) ++len;
            r = std::string_view(reinterpret_cast<const char*>(p), len).compare(enc);
            r = r < 0 ? -1 : r > 0 ? 1 : 0;
        } else {
            r = CompareValues(Decode(row, i), key[i], KeyCollation);
        }
        if (r) return r;
    }
    return 0;
}

void Table::Impl::SortRows(std::vector<uint8_t>& rows, size_t count) const {
    const size_t keys = static_cast<size_t>(Info.KeyFieldCount);
    if (keys == 0 || count < 2) return;
    const size_t rs = RecordSize();
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        return CompareRows(rows.data() + x * rs, rows.data() + y * rs, keys) < 0;
    });
    std::vector<uint8_t> sorted(rows.size());
    for (size_t i = 0; i < count; ++i) std::memcpy(sorted.data() + i * rs, rows.data() + order[i] * rs, rs);
    for (size_t i = 1; i < count; ++i)
        if (CompareRows(sorted.data() + (i - 1) * rs, sorted.data() + i * rs, keys) == 0)
            throw Error(File, "key violation: two records with the same primary key", ErrorKind::KeyViolation);
    rows.swap(sorted);
}

// ---------------------------------------------------------------------------------------------
// Writing

void Table::Impl::BeginWrite() {
    if (Mode == OpenMode::ReadOnly) Fail("the table is open read-only");
    RequireData();
    if (!Lock) Fail("the table's folder cannot hold a lock file, so it cannot be written");
    Lock->LockWrite();
    if (!(IdOf(Path) == Id)) {
        // Another program wrote the table since we read it: work on its current state.
        try {
            Load();
        } catch (...) {
            Lock->UnlockWrite();
            throw;
        }
    }
}

namespace {

// Secondary index: the header facts needed to rebuild its files.
struct SecondaryIndex {
    fs::path XPath, YPath;
    std::vector<uint8_t> XHeader;
    std::vector<uint8_t> YHeader;
    std::vector<size_t> SourceFields;  // table fields forming the index's leading fields
    std::vector<FieldDef> XFields;
    std::vector<int> XOffsets;
    size_t KeyCount = 0;  // X fields in its key (all but the hint)
};

}  // namespace

void Table::Impl::Commit(std::vector<uint8_t> rows, size_t count, std::vector<Bytes> pending) {
    struct Unlock {
        TableLock* l;
        ~Unlock() {
            if (l) l->UnlockWrite();
        }
    } unlock{Lock.get()};

    SortRows(rows, count);
    const size_t rs = RecordSize();
    const size_t bs = static_cast<size_t>(Info.BlockSize);

    // New blobs go after the existing .MB content, so the old table stays valid until renamed.
    std::vector<uint8_t> mb = Mb;
    bool mbChanged = false;
    bool hasBlob = std::any_of(Fields.begin(), Fields.end(), [](const FieldDef& f) { return IsBlobType(f.Type); });
    if (hasBlob && mb.empty()) {
        mb.assign(4096, 0);
        mb[0] = 0;
        Put16(mb.data() + 1, 1);
        Put16(mb.data() + 3, 1);
        Put16(mb.data() + 0x0B, 0x1000);
        Put16(mb.data() + 0x0D, 0x1000);
        mb[0x10] = 0x10;
        Put16(mb.data() + 0x11, 0x40);
        Put16(mb.data() + 0x13, 0x800);
        mbChanged = true;
    }
    size_t subBlock = 0, subFree = 0;
    int subEntry = -1;
    for (size_t i = 0; i < count; ++i) {
        uint8_t* row = rows.data() + i * rs;
        for (size_t fi = 0; fi < Fields.size(); ++fi) {
            if (!IsBlobType(Fields[fi].Type)) continue;
            uint8_t* cell = row + Offsets[fi];
            const size_t leader = static_cast<size_t>(Fields[fi].Size);
            const uint32_t ptr = U32(cell + leader);
            if ((ptr & 0xFF) != kPendingBlob || ptr == 0) continue;
            const Bytes& data = pending.at(ptr >> 8);
            if (data.size() <= kSubAllocThreshold) {
                // Small blobs share 4 KB blocks in 16-byte chunks, entries used from the top.
                const size_t chunks = (data.size() + 15) / 16;
                if (subBlock == 0 || subEntry < 0 || subFree + chunks * 16 > 4096) {
                    subBlock = mb.size();
                    if (subBlock > 0xFFFFFF00u - 4096) Fail("blob file too large");
                    mb.resize(subBlock + 4096, 0);
                    mb[subBlock] = 3;
                    Put16(mb.data() + subBlock + 1, 1);
                    subEntry = 0x3F;
                    subFree = kSubAllocDataStart;
                }
                uint8_t* b = mb.data() + subBlock;
                uint8_t* e = b + 12 + 5 * static_cast<size_t>(subEntry);
                e[0] = static_cast<uint8_t>(subFree / 16);
                e[1] = static_cast<uint8_t>(chunks);
                Put16(e + 2, 1);
                e[4] = static_cast<uint8_t>(data.size() % 16 ? data.size() % 16 : 16);
                std::memcpy(b + subFree, data.data(), data.size());
                Put32(cell + leader, static_cast<uint32_t>(subBlock) | static_cast<uint32_t>(subEntry));
                subFree += chunks * 16;
                --subEntry;
                mbChanged = true;
                continue;
            }
            const size_t blockLen = (9 + data.size() + 4095) / 4096 * 4096;
            if (blockLen / 4096 > 0xFFFF) Fail("blob too large");
            const size_t off = mb.size();
            if (off > 0xFFFFFF00u - blockLen) Fail("blob file too large");
            mb.resize(off + blockLen, 0);
            uint8_t* b = mb.data() + off;
            b[0] = 2;
            Put16(b + 1, static_cast<uint32_t>(blockLen / 4096));
            Put32(b + 3, static_cast<uint32_t>(data.size()));
            Put16(b + 7, 1);
            std::memcpy(b + 9, data.data(), data.size());
            Put32(cell + leader, static_cast<uint32_t>(off) | 0xFF);
            mbChanged = true;
        }
    }

    // Data blocks, filled in order.
    const size_t perBlock = (bs - 6) / rs;
    const size_t blocks = (count + perBlock - 1) / perBlock;
    if (blocks > 0xFFFF) Fail("too many records for the table's block size");
    std::vector<uint8_t> db(static_cast<size_t>(HeaderSize) + blocks * bs, 0);
    std::memcpy(db.data(), Header.data(), static_cast<size_t>(HeaderSize));
    std::vector<IndexEntry> index;
    std::vector<uint32_t> blockOfRow(count);
    for (size_t bi = 0; bi < blocks; ++bi) {
        uint8_t* b = db.data() + HeaderSize + bi * bs;
        const size_t first = bi * perBlock;
        const size_t n = std::min(perBlock, count - first);
        Put16(b + 0, bi + 1 < blocks ? static_cast<uint32_t>(bi + 2) : 0);
        Put16(b + 2, bi > 0 ? static_cast<uint32_t>(bi) : 0);
        Put16(b + 4, static_cast<uint32_t>((n - 1) * rs));
        std::memcpy(b + 6, rows.data() + first * rs, n * rs);
        for (size_t k = 0; k < n; ++k) blockOfRow[first + k] = static_cast<uint32_t>(bi + 1);
        if (Info.KeyFieldCount > 0) {
            IndexEntry e;
            size_t keySize = static_cast<size_t>(Offsets[static_cast<size_t>(Info.KeyFieldCount) - 1] +
                                                 FieldDataSize(Fields[static_cast<size_t>(Info.KeyFieldCount) - 1]));
            e.Key.assign(b + 6, b + 6 + keySize);
            e.Block = static_cast<uint32_t>(bi + 1);
            e.Count = static_cast<uint32_t>(n);
            index.push_back(std::move(e));
        }
    }
    uint8_t* h = db.data();
    PutBlockCounts(h, count, blocks);
    h[0x04] = static_cast<uint8_t>(Info.KeyFieldCount > 0 ? 0 : 2);
    h[0x2D] = static_cast<uint8_t>(h[0x2D] + 1);
    h[0x14] = 0;
    h[0x2A] = 0;
    // Highest "+" value in use.
    int32_t autoInc = Info.NextAutoInc - 1;
    for (size_t fi = 0; fi < Fields.size(); ++fi) {
        if (Fields[fi].Type != '+') continue;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = rows.data() + i * rs + Offsets[fi];
            if (!AllZero(p, 4)) autoInc = std::max<int32_t>(autoInc, static_cast<int32_t>(BigSigned(p, 4)));
        }
    }
    Put32(h + 0x49, static_cast<uint32_t>(autoInc));

    std::vector<std::pair<fs::path, fs::path>> renames;
    try {
        if (mbChanged) {
            if (Cipher) {
                std::vector<uint8_t> sealed = mb;
                Cipher->EncryptBlobFile(sealed.data(), sealed.size());
                renames.push_back({WriteTemp(MbPath, sealed), MbPath});
            } else {
                renames.push_back({WriteTemp(MbPath, mb), MbPath});
            }
        }
        Protect(db);
        renames.push_back({WriteTemp(Path, db), Path});
        if (Info.KeyFieldCount > 0) {
            fs::path px = FindSibling(Path, ".PX");
            if (px.empty()) px = WithExt(Path, ".PX");
            std::vector<FieldDef> keyFields(Fields.begin(), Fields.begin() + Info.KeyFieldCount);
            auto pxData = BuildIndexFile(index, keyFields, Info.VersionByte, 1, static_cast<uint8_t>(SortByte),
                                         px.filename().string());
            Protect(pxData);
            renames.push_back({WriteTemp(px, pxData), px});
        }
        // Secondary indexes: rebuilt from the new rows.
        for (const SecondaryIndexInfo& si : Info.SecondaryIndexes) {
            fs::path x(si.XFile);
            std::string ext = Lower(x.extension().string());
            fs::path y = x;
            std::string yext = x.extension().string();
            yext[1] = std::isupper(static_cast<unsigned char>(yext[1])) ? 'Y' : 'y';
            y.replace_extension(yext);
            std::vector<uint8_t> xd = ReadFile(x);
            // Parse the index table's header: fields, then the source field numbers.
            Impl xi;
            xi.Path = x;
            xi.File = x.string();
            xi.ParseHeader(xd);
            const size_t nf = xi.Fields.size();
            const size_t nameLen = xi.Info.VersionByte >= 0x0C ? 261 : 79;
            size_t p = (xi.Info.VersionByte >= 5 ? 0x78 : 0x58) + 2 * nf + 4 + 4 * nf + nameLen;
            for (size_t i = 0; i < nf && p < xd.size(); ++i) {
                while (p < xd.size() && xd[p]) ++p;
                ++p;
            }
            const size_t secCount = si.Fields.size();
            if (nf != secCount + 1 + static_cast<size_t>(Info.KeyFieldCount) || secCount == 0 ||
                p + 2 * nf > static_cast<size_t>(xi.HeaderSize))
                Fail("cannot rebuild secondary index " + x.filename().string());
            // Fields by name, so that a restructure that moved them keeps the index right.
            std::vector<size_t> source;
            for (const std::string& name : si.Fields) {
                size_t k = 0;
                while (k < Fields.size() && Lower(Fields[k].Name) != Lower(name)) ++k;
                if (k == Fields.size()) Fail("secondary index " + x.filename().string() + " names a missing field");
                source.push_back(k);
                Put16(xd.data() + p + 2 * (source.size() - 1), static_cast<uint32_t>(k + 1));
            }
            for (size_t i = 0; i < static_cast<size_t>(Info.KeyFieldCount); ++i) source.push_back(i);
            for (size_t i = 0; i < source.size(); ++i)
                if (FieldDataSize(xi.Fields[i]) != FieldDataSize(Fields[source[i]]) ||
                    xi.Fields[i].Type != Fields[source[i]].Type)
                    Fail("secondary index " + x.filename().string() + " does not match the table's fields");
            const size_t xrs = xi.RecordSize();
            std::vector<uint8_t> xrows(count * xrs, 0);
            for (size_t i = 0; i < count; ++i) {
                uint8_t* out = xrows.data() + i * xrs;
                const uint8_t* in = rows.data() + i * rs;
                for (size_t k = 0; k < source.size(); ++k)
                    std::memcpy(out + xi.Offsets[k], in + Offsets[source[k]],
                                static_cast<size_t>(FieldDataSize(Fields[source[k]])));
                PutIndexShort(out + xi.Offsets[nf - 1], blockOfRow[i]);
            }
            xi.Info.KeyFieldCount = static_cast<int>(nf - 1);
            xi.KeyCollation = KeyCollation;
            xi.SortRows(xrows, count);
            const size_t xbs = static_cast<size_t>(xi.Info.BlockSize);
            const size_t xper = (xbs - 6) / xrs;
            const size_t xblocks = (count + xper - 1) / xper;
            std::vector<uint8_t> xout(static_cast<size_t>(xi.HeaderSize) + xblocks * xbs, 0);
            std::memcpy(xout.data(), xd.data(), static_cast<size_t>(xi.HeaderSize));
            std::vector<IndexEntry> xindex;
            const size_t xkeySize = xrs - 2;
            for (size_t bi = 0; bi < xblocks; ++bi) {
                uint8_t* b = xout.data() + xi.HeaderSize + bi * xbs;
                const size_t first = bi * xper;
                const size_t n = std::min(xper, count - first);
                Put16(b + 0, bi + 1 < xblocks ? static_cast<uint32_t>(bi + 2) : 0);
                Put16(b + 2, bi > 0 ? static_cast<uint32_t>(bi) : 0);
                Put16(b + 4, static_cast<uint32_t>((n - 1) * xrs));
                std::memcpy(b + 6, xrows.data() + first * xrs, n * xrs);
                IndexEntry e;
                e.Key.assign(b + 6, b + 6 + xkeySize);
                e.Block = static_cast<uint32_t>(bi + 1);
                e.Count = static_cast<uint32_t>(n);
                xindex.push_back(std::move(e));
            }
            uint8_t* xh = xout.data();
            PutBlockCounts(xh, count, xblocks);
            Protect(xout);
            renames.push_back({WriteTemp(x, xout), x});
            std::vector<FieldDef> ykeys(xi.Fields.begin(), xi.Fields.end() - 1);
            const uint8_t yType = ext[2] == 'g' ? 7 : 4;
            auto yd = BuildIndexFile(xindex, ykeys, xi.Info.VersionByte, yType, static_cast<uint8_t>(xi.SortByte),
                                     y.filename().string());
            // Keep the index file's own name for its second file.
            fs::path yTarget = FindSibling(Path, y.extension().string());
            if (yTarget.empty()) yTarget = y;
            Protect(yd);
            renames.push_back({WriteTemp(yTarget, yd), yTarget});
        }
    } catch (...) {
        for (const auto& [tmp, _] : renames) ::unlink(tmp.c_str());
        throw;
    }
    CommitTemps(renames);

    Rows = std::move(rows);
    Count = count;
    Mb = std::move(mb);
    Header.assign(db.begin(), db.begin() + HeaderSize);
    Info.NextAutoInc = autoInc + 1;
    Id = IdOf(Path);
}

Value DecodeStored(const FieldDef& field, const uint8_t* p, int codePage) {
    Table::Impl t;
    t.Fields = {field};
    t.Offsets = {0};
    t.Info.CodePage = codePage;
    return t.Decode(p, 0);
}

std::vector<uint8_t> EncodeStored(const FieldDef& field, const Value& v, int codePage) {
    Table::Impl t;
    t.Fields = {field};
    t.Offsets = {0};
    t.Info.CodePage = codePage;
    t.Info.RecordSize = FieldDataSize(field);
    std::vector<Bytes> pending;
    std::vector<uint8_t> out(static_cast<size_t>(FieldDataSize(field)), 0);
    t.Encode(out.data(), 0, v, pending);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Creating

namespace {

std::string DefaultSortOrder(int codePage) {
    if (codePage == 1250) return "ANCZECH";
    if (codePage == 852) return "czech";
    return "ascii";
}

void CheckField(const fs::path& path, const FieldDef& f) {
    const std::string file = path.string();
    if (f.Name.empty() || f.Name.size() > 25) throw Error(file, "field name \"" + f.Name + "\" must have 1 to 25 characters");
    if (TypeCode(f.Type) < 0) throw Error(file, std::string("unknown field type '") + f.Type + "' of field " + f.Name);
    bool ok = true;
    switch (f.Type) {
        case 'A': ok = f.Size >= 1 && f.Size <= 255; break;
        case 'M': ok = f.Size >= 1 && f.Size <= 240; break;
        case 'B': case 'F': case 'O': case 'G': ok = f.Size >= 0 && f.Size <= 240; break;
        case 'Y': ok = f.Size >= 1 && f.Size <= 255; break;
        case '#': ok = f.Size >= 0 && f.Size <= 32; break;
        default: break;
    }
    if (!ok) throw Error(file, "invalid size " + std::to_string(f.Size) + " of field " + f.Name);
}

// A fresh header for the given fields, laid out as level 4 and later tables are.
std::vector<uint8_t> BuildHeader(const fs::path& path, const std::vector<FieldDef>& fields, int keys, int codePage,
                                 const std::string& sortOrder, int blockSize, int version,
                                 const std::vector<uint8_t>* like) {
    const size_t nf = fields.size();
    std::vector<std::string> names;
    size_t namesLen = 0;
    for (const auto& f : fields) {
        names.push_back(EncodeText(codePage, f.Name));
        namesLen += names.back().size() + 1;
    }
    const size_t nameLen = version >= 0x0C ? 261 : 79;
    const size_t needed = 0x78 + 2 * nf + 4 + 4 * nf + nameLen + namesLen + 2 * nf + sortOrder.size() + 1;
    const size_t headerSize = (needed + 0x7FF) / 0x800 * 0x800;
    std::vector<uint8_t> h(headerSize, 0);
    if (like && like->size() >= 0x78) std::memcpy(h.data(), like->data(), 0x78);
    int recSize = 0;
    for (const auto& f : fields) recSize += FieldDataSize(f);
    Put16(&h[0x00], static_cast<uint32_t>(recSize));
    Put16(&h[0x02], static_cast<uint32_t>(headerSize));
    h[0x04] = static_cast<uint8_t>(keys > 0 ? 0 : 2);
    h[0x05] = static_cast<uint8_t>(blockSize / 1024);
    std::memset(&h[0x06], 0, 12);  // counts and block numbers: set by the writer
    h[0x14] = 0;
    std::memset(&h[0x16], 0, 8);
    Put16(&h[0x21], static_cast<uint32_t>(nf));
    Put16(&h[0x23], static_cast<uint32_t>(keys));
    if (!like) {
        Put32(&h[0x25], 0xFF00FF00u);
        h[0x29] = format::SortOrderByte(sortOrder);
        h[0x39] = static_cast<uint8_t>(version);
        h[0x3E] = 0x1F;  // as other software leaves these
        h[0x3F] = 0x0F;
        h[0x51] = 0xE9;
        h[0x56] = 0x20;
        Put16(&h[0x58], 0x0100u | static_cast<uint32_t>(version));
        Put16(&h[0x5A], 0x0100u | static_cast<uint32_t>(version));
        Put16(&h[0x6A], static_cast<uint32_t>(codePage));
        h[0x6C] = 1;
        h[0x6D] = 1;
    }
    std::memset(&h[0x30], 0, 8);
    std::memset(&h[0x40], 0, 8);
    Put32(&h[0x5C], 0);
    Put16(&h[0x64], static_cast<uint32_t>(nf + 1));
    size_t p = 0x78;
    for (const auto& f : fields) {
        h[p++] = static_cast<uint8_t>(format::TypeCode(f.Type));
        h[p++] = static_cast<uint8_t>(f.Type == '#' ? f.Size : FieldDataSize(f));
    }
    p += 4 + 4 * nf;
    std::string own = path.filename().string().substr(0, nameLen - 1);
    std::memcpy(&h[p], own.data(), own.size());
    p += nameLen;
    for (const auto& n : names) {
        std::memcpy(&h[p], n.data(), n.size());
        p += n.size() + 1;
    }
    for (size_t i = 0; i < nf; ++i) {
        Put16(&h[p], static_cast<uint32_t>(i + 1));
        p += 2;
    }
    std::memcpy(&h[p], sortOrder.data(), sortOrder.size());
    return h;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Public interface

Table::Table(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Table::Table(Table&&) noexcept = default;
Table& Table::operator=(Table&&) noexcept = default;
Table::~Table() = default;

Table Table::Open(const fs::path& path, OpenMode mode, const std::vector<std::string>& passwords) {
    auto impl = std::make_unique<Impl>();
    for (const auto& p : passwords)
        if (uint32_t sum = crypt::PasswordChecksum(p)) impl->Checksums.push_back(sum);
    impl->Path = path.has_extension() ? path : fs::path(path.string() + ".DB");
    {
        // Tables come from Windows folders: find the file whatever the case of its name.
        std::error_code ec;
        if (!fs::exists(impl->Path, ec)) {
            fs::path dir = impl->Path.parent_path().empty() ? fs::path(".") : impl->Path.parent_path();
            const std::string want = Lower(impl->Path.filename().string());
            for (const auto& entry : fs::directory_iterator(dir, ec))
                if (Lower(entry.path().filename().string()) == want) {
                    impl->Path = entry.path();
                    break;
                }
        }
    }
    impl->File = impl->Path.string();
    impl->Mode = mode;
    if (mode != OpenMode::ReadOnly) impl->Lock = TableLock::Acquire(impl->Path, mode == OpenMode::Exclusive);
    impl->Load();
    if (impl->Lock == nullptr && mode != OpenMode::ReadOnly)
        impl->Warnings.push_back("no lock file could be made beside the table: it is open for reading only");
    return Table(std::move(impl));
}

Table Table::Create(const fs::path& path, const std::vector<FieldDef>& fields, int keyFieldCount,
                    const CreateOptions& options) {
    fs::path p = path.has_extension() ? path : fs::path(path.string() + ".DB");
    const std::string file = p.string();
    if (fields.empty() || fields.size() > 255) throw Error(file, "a table needs 1 to 255 fields");
    if (keyFieldCount < 0 || static_cast<size_t>(keyFieldCount) > fields.size())
        throw Error(file, "invalid key field count");
    for (size_t i = 0; i < fields.size(); ++i) {
        CheckField(p, fields[i]);
        for (size_t j = 0; j < i; ++j)
            if (Lower(fields[j].Name) == Lower(fields[i].Name)) throw Error(file, "duplicate field name " + fields[i].Name);
        if (static_cast<int>(i) < keyFieldCount && IsBlobType(fields[i].Type))
            throw Error(file, "blob field " + fields[i].Name + " cannot be part of the key");
    }
    const int bs = options.BlockSize;
    if (bs % 1024 != 0 || bs < 1024 || bs > 32768 || (bs > 4096 && options.VersionByte < 0x0C))
        throw Error(file, "invalid block size " + std::to_string(bs));
    int recSize = 0;
    for (const auto& f : fields) recSize += FieldDataSize(f);
    if (recSize + 6 > bs) throw Error(file, "record of " + std::to_string(recSize) + " bytes does not fit a block");
    if (!IsKnownCodePage(options.CodePage)) throw Error(file, "unknown code page " + std::to_string(options.CodePage));
    if (options.VersionByte < 5 || options.VersionByte > 0x0C) throw Error(file, "only levels 4 to 7 can be written");
    std::error_code ec;
    if (fs::exists(p, ec)) throw Error(file, "the table already exists");
    const std::string sortOrder = options.SortOrder.empty() ? DefaultSortOrder(options.CodePage) : options.SortOrder;
    auto header = BuildHeader(p, fields, keyFieldCount, options.CodePage, sortOrder, bs, options.VersionByte, nullptr);
    const uint32_t checksum = crypt::PasswordChecksum(options.Password);
    if (checksum) {
        crypt::StoreChecksum(header.data(), header.size(), checksum);
        header[0x3E] = 0;  // as the original engine leaves them in protected tables
        header[0x3F] = 0;
    }

    auto impl = std::make_unique<Impl>();
    if (checksum) impl->Checksums.push_back(checksum);
    impl->Path = p;
    impl->File = file;
    impl->Mode = OpenMode::Exclusive;
    impl->Lock = TableLock::Acquire(p, true);
    if (!impl->Lock) throw Error(file, "no lock file can be made in the table's folder");
    impl->ParseHeader(header);
    impl->LoadSiblings();
    impl->Lock->LockWrite();
    impl->Commit({}, 0, {});
    impl->Lock.reset();
    return Open(p, OpenMode::Shared, {options.Password});
}

void Table::Drop(const fs::path& path) {
    fs::path p = path.has_extension() ? path : fs::path(path.string() + ".DB");
    auto lock = TableLock::Acquire(p, true);
    std::error_code ec;
    fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    const std::string stem = Lower(p.stem().string());
    std::vector<fs::path> victims;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = Lower(entry.path().filename().string());
        const std::string ext = Lower(entry.path().extension().string());
        if (Lower(entry.path().stem().string()) != stem) continue;
        if (ext == ".db" || ext == ".px" || ext == ".mb" || ext == ".val" ||
            (ext.size() == 4 && (ext[1] == 'x' || ext[1] == 'y')))
            victims.push_back(entry.path());
    }
    for (const auto& v : victims) fs::remove(v, ec);
    if (lock) lock->RemoveFile();
}

const fs::path& Table::Path() const { return impl_->Path; }
const TableInfo& Table::Info() const { return impl_->Info; }
const std::vector<FieldDef>& Table::Fields() const { return impl_->Fields; }
const std::vector<FieldValidity>& Table::Validity() const { return impl_->Validity; }
std::vector<std::string> Table::Warnings() const { return impl_->Warnings; }
Collation Table::KeyCollation() const { return impl_->KeyCollation; }

int Table::FieldIndex(std::string_view name) const {
    const std::string want = Lower(name);
    for (size_t i = 0; i < impl_->Fields.size(); ++i)
        if (Lower(impl_->Fields[i].Name) == want) return static_cast<int>(i);
    return -1;
}

size_t Table::RecordCount() const { return impl_->Count; }

void Table::ReadRecord(size_t index, Record& out) const {
    impl_->RequireData();
    if (index >= impl_->Count) impl_->Fail("record " + std::to_string(index) + " does not exist");
    const uint8_t* row = impl_->Row(index);
    out.resize(impl_->Fields.size());
    for (size_t i = 0; i < impl_->Fields.size(); ++i) out[i] = impl_->Decode(row, i);
}

Record Table::ReadRecord(size_t index) const {
    Record r;
    ReadRecord(index, r);
    return r;
}

Value Table::ReadValue(size_t index, size_t field) const {
    impl_->RequireData();
    if (index >= impl_->Count || field >= impl_->Fields.size()) impl_->Fail("no such record or field");
    return impl_->Decode(impl_->Row(index), field);
}

std::vector<Record> Table::ReadAll() const {
    std::vector<Record> out(RecordCount());
    for (size_t i = 0; i < out.size(); ++i) ReadRecord(i, out[i]);
    return out;
}

void Table::Scan(const std::function<bool(size_t, const Record&)>& visit) const {
    impl_->RequireData();
    Record r;
    for (size_t i = 0; i < impl_->Count; ++i) {
        ReadRecord(i, r);
        if (!visit(i, r)) break;
    }
}

int Table::CompareKeys(const Record& a, const Record& b) const {
    const size_t n = std::min({a.size(), b.size(), static_cast<size_t>(impl_->Info.KeyFieldCount)});
    for (size_t i = 0; i < n; ++i)
        if (int r = CompareValues(a[i], b[i], impl_->KeyCollation)) return r;
    return 0;
}

size_t Table::LowerBound(const Record& key) const {
    impl_->RequireData();
    size_t lo = 0, hi = impl_->Count;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (impl_->CompareRowToKey(impl_->Row(mid), key) < 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

size_t Table::UpperBound(const Record& key) const {
    impl_->RequireData();
    size_t lo = 0, hi = impl_->Count;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (impl_->CompareRowToKey(impl_->Row(mid), key) <= 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

std::optional<size_t> Table::FindKey(const Record& key) const {
    if (impl_->Info.KeyFieldCount == 0) impl_->Fail("the table has no primary key");
    size_t i = LowerBound(key);
    if (i < impl_->Count && impl_->CompareRowToKey(impl_->Row(i), key) == 0) return i;
    return std::nullopt;
}

size_t Table::Append(const Record& record) {
    impl_->BeginWrite();
    try {
        std::vector<Bytes> pending;
        Record r = record;
        for (size_t i = 0; i < impl_->Fields.size() && i < r.size(); ++i)
            if (impl_->Fields[i].Type == '+' && IsNull(r[i])) r[i] = static_cast<int64_t>(impl_->Info.NextAutoInc);
        auto row = impl_->EncodeRecord(r, pending);
        std::vector<uint8_t> rows = impl_->Rows;
        rows.insert(rows.end(), row.begin(), row.end());
        const size_t count = impl_->Count + 1;
        impl_->Commit(std::move(rows), count, std::move(pending));
        // Blob pointers changed in the commit; find the record by its key or take the last.
        if (impl_->Info.KeyFieldCount > 0) {
            Record key(r.begin(), r.begin() + impl_->Info.KeyFieldCount);
            auto at = FindKey(key);
            return at ? *at : impl_->Count - 1;
        }
        return impl_->Count - 1;
    } catch (...) {
        if (impl_->Lock) impl_->Lock->UnlockWrite();
        throw;
    }
}

void Table::AppendAll(const std::vector<Record>& records) {
    impl_->BeginWrite();
    try {
        std::vector<Bytes> pending;
        std::vector<uint8_t> rows = impl_->Rows;
        int32_t next = impl_->Info.NextAutoInc;
        for (const Record& rec : records) {
            Record r = rec;
            for (size_t i = 0; i < impl_->Fields.size() && i < r.size(); ++i) {
                if (impl_->Fields[i].Type != '+') continue;
                if (IsNull(r[i])) r[i] = static_cast<int64_t>(next++);
                else if (auto v = std::get_if<int64_t>(&r[i])) next = std::max<int32_t>(next, static_cast<int32_t>(*v + 1));
            }
            auto row = impl_->EncodeRecord(r, pending);
            rows.insert(rows.end(), row.begin(), row.end());
        }
        impl_->Commit(std::move(rows), impl_->Count + records.size(), std::move(pending));
    } catch (...) {
        if (impl_->Lock) impl_->Lock->UnlockWrite();
        throw;
    }
}

size_t Table::Update(size_t index, const Record& record) {
    const FileId before = impl_->Id;
    impl_->BeginWrite();
    try {
        if (!(before == impl_->Id)) impl_->Fail("the table was changed by another program; read it again");
        if (index >= impl_->Count) impl_->Fail("record " + std::to_string(index) + " does not exist");
        std::vector<Bytes> pending;
        auto row = impl_->EncodeRecord(record, pending);
        // A blob the caller passed back unchanged keeps its place in the .MB.
        const uint8_t* old = impl_->Row(index);
        for (size_t fi = 0; fi < impl_->Fields.size(); ++fi) {
            const FieldDef& f = impl_->Fields[fi];
            if (!IsBlobType(f.Type)) continue;
            uint8_t* cell = row.data() + impl_->Offsets[fi];
            const size_t leader = static_cast<size_t>(f.Size);
            const uint32_t ptr = U32(cell + leader);
            if ((ptr & 0xFF) != kPendingBlob || ptr == 0) continue;
            const uint8_t* oldCell = old + impl_->Offsets[fi];
            if (U32(oldCell + leader) == 0 || U32(oldCell + leader + 4) != U32(cell + leader + 4)) continue;
            if (impl_->BlobData(oldCell, f, nullptr) == pending[ptr >> 8])
                std::memcpy(cell, oldCell, static_cast<size_t>(FieldDataSize(f)));
        }
        std::vector<uint8_t> rows = impl_->Rows;
        const size_t rs = impl_->RecordSize();
        std::memcpy(rows.data() + index * rs, row.data(), rs);
        impl_->Commit(std::move(rows), impl_->Count, std::move(pending));
        if (impl_->Info.KeyFieldCount > 0) {
            Record key(record.begin(), record.begin() + impl_->Info.KeyFieldCount);
            auto at = FindKey(key);
            return at ? *at : index;
        }
        return index;
    } catch (...) {
        if (impl_->Lock) impl_->Lock->UnlockWrite();
        throw;
    }
}

void Table::Delete(size_t index) {
    const FileId before = impl_->Id;
    impl_->BeginWrite();
    try {
        if (!(before == impl_->Id)) impl_->Fail("the table was changed by another program; read it again");
        if (index >= impl_->Count) impl_->Fail("record " + std::to_string(index) + " does not exist");
        std::vector<uint8_t> rows = impl_->Rows;
        const size_t rs = impl_->RecordSize();
        rows.erase(rows.begin() + static_cast<long>(index * rs), rows.begin() + static_cast<long>((index + 1) * rs));
        impl_->Commit(std::move(rows), impl_->Count - 1, {});
    } catch (...) {
        if (impl_->Lock) impl_->Lock->UnlockWrite();
        throw;
    }
}

void Table::DeleteAll() {
    impl_->BeginWrite();
    try {
        impl_->Commit({}, 0, {});
    } catch (...) {
        if (impl_->Lock) impl_->Lock->UnlockWrite();
        throw;
    }
}

void Table::Restructure(const std::vector<FieldDef>& fields, int keyFieldCount) {
    impl_->BeginWrite();
    try {
        Impl& t = *impl_;
        const std::string file = t.File;
        if (fields.empty() || fields.size() > 255) t.Fail("a table needs 1 to 255 fields");
        std::vector<int> from(fields.size(), -1);
        for (size_t i = 0; i < fields.size(); ++i) {
            CheckField(t.Path, fields[i]);
            for (size_t j = 0; j < i; ++j)
                if (Lower(fields[j].Name) == Lower(fields[i].Name)) t.Fail("duplicate field name " + fields[i].Name);
            from[i] = FieldIndex(fields[i].Name);
        }
        int keys = keyFieldCount;
        if (keys < 0) {
            keys = 0;
            while (keys < t.Info.KeyFieldCount && static_cast<size_t>(keys) < fields.size() &&
                   from[static_cast<size_t>(keys)] == keys)
                ++keys;
            if (keys != t.Info.KeyFieldCount) keys = 0;
        }
        if (static_cast<size_t>(keys) > fields.size()) t.Fail("invalid key field count");
        // Old values, converted to the new fields.
        std::vector<Record> records(t.Count);
        for (size_t i = 0; i < t.Count; ++i) {
            Record old;
            ReadRecord(i, old);
            Record r(fields.size());
            for (size_t k = 0; k < fields.size(); ++k) {
                if (from[k] < 0) continue;
                Value v = old[static_cast<size_t>(from[k])];
                const char nt = fields[k].Type;
                const char ot = t.Fields[static_cast<size_t>(from[k])].Type;
                if (nt != ot && !IsNull(v)) {
                    // Conversions between number kinds and to text; others become null.
                    if ((nt == 'N' || nt == '$' || nt == '#') && std::holds_alternative<int64_t>(v))
                        v = static_cast<double>(std::get<int64_t>(v));
                    else if ((nt == 'S' || nt == 'I' || nt == '+') && std::holds_alternative<double>(v))
                        v = static_cast<int64_t>(std::llround(std::get<double>(v)));
                    else if ((nt == 'A' || nt == 'M') && std::holds_alternative<int64_t>(v))
                        v = std::to_string(std::get<int64_t>(v));
                    else if ((nt == 'A' || nt == 'M') && std::holds_alternative<std::string>(v))
                        ;
                    else if ((nt == 'N' || nt == '$' || nt == '#') && std::holds_alternative<double>(v))
                        ;
                    else if ((nt == 'S' || nt == 'I' || nt == '+') && std::holds_alternative<int64_t>(v))
                        ;
                    else
                        v = Value{};
                }
                if (nt == 'A' && std::holds_alternative<std::string>(v)) {
                    // Shorter text fields cut the text at a character boundary.
                    std::string s = std::get<std::string>(v);
                    while (EncodeText(t.Info.CodePage, s).size() > static_cast<size_t>(fields[k].Size)) {
                        size_t cut = s.size() - 1;
                        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
                        s.resize(cut);
                    }
                    v = s.empty() ? Value{} : Value{s};
                }
                r[k] = std::move(v);
            }
            records[i] = std::move(r);
        }
        // New header from the old one's fixed part; new .MB holds only live blobs.
        int recSize = 0;
        for (const auto& f : fields) recSize += FieldDataSize(f);
        if (recSize + 6 > t.Info.BlockSize) t.Fail("record of " + std::to_string(recSize) + " bytes does not fit a block");
        auto header = BuildHeader(t.Path, fields, keys, t.Info.CodePage, t.Info.SortOrder, t.Info.BlockSize,
                                  std::max(t.Info.VersionByte, 5), &t.Header);
        header[0x39] = static_cast<uint8_t>(std::max(t.Info.VersionByte, 5));
        if (t.Info.VersionByte < 5) {
            // The old layout kept its field table here; the newer one keeps header facts.
            std::memset(&header[0x58], 0, 0x20);
            Put16(&header[0x64], static_cast<uint32_t>(fields.size() + 1));
            Put16(&header[0x58], 0x0109);
            Put16(&header[0x5A], 0x0109);
            Put16(&header[0x6A], static_cast<uint32_t>(t.Info.CodePage));
            Put32(&header[0x25], 0xFF00FF00u);
        }
        // A protected table stays protected by the same key.
        if (t.Info.Encrypted) crypt::StoreChecksum(header.data(), header.size(), t.Info.EncryptionKey);
        Impl next;
        next.Checksums = t.Checksums;
        next.Path = t.Path;
        next.File = t.File;
        next.Mode = t.Mode;
        next.ParseHeader(header);
        next.MbPath = t.MbPath;
        next.ValPath = t.ValPath;
        next.Info.NextAutoInc = t.Info.NextAutoInc;
        next.Info.SecondaryIndexFiles = t.Info.SecondaryIndexFiles;
        std::vector<Bytes> pending;
        std::vector<uint8_t> rows;
        rows.reserve(records.size() * static_cast<size_t>(recSize));
        for (const auto& r : records) {
            auto row = next.EncodeRecord(r, pending);
            rows.insert(rows.end(), row.begin(), row.end());
        }
        // Validity follows its fields.
        std::vector<FieldValidity> validity(fields.size());
        for (size_t k = 0; k < fields.size(); ++k)
            if (from[k] >= 0 && fields[k].Type == t.Fields[static_cast<size_t>(from[k])].Type)
                validity[k] = t.Validity[static_cast<size_t>(from[k])];
        // Secondary indexes whose fields are gone or changed are removed, the others rebuilt.
        std::vector<SecondaryIndexInfo> keptIndexes;
        std::vector<std::string> droppedIndexes;
        auto sameField = [&](const std::string& name) {
            int o = FieldIndex(name);
            for (size_t k = 0; k < fields.size(); ++k)
                if (Lower(fields[k].Name) == Lower(name))
                    return o >= 0 && from[k] == o && fields[k].Type == t.Fields[static_cast<size_t>(o)].Type &&
                           FieldDataSize(fields[k]) == FieldDataSize(t.Fields[static_cast<size_t>(o)]);
            return false;
        };
        bool keySame = keys == t.Info.KeyFieldCount;
        for (int k = 0; keySame && k < keys; ++k) keySame = sameField(t.Fields[static_cast<size_t>(k)].Name) &&
                                                            from[static_cast<size_t>(k)] == k;
        for (const auto& si : t.Info.SecondaryIndexes) {
            bool keep = keySame && std::all_of(si.Fields.begin(), si.Fields.end(), sameField);
            if (keep) keptIndexes.push_back(si);
            else droppedIndexes.insert(droppedIndexes.end(), {si.XFile, si.YFile});
        }
        next.Info.SecondaryIndexes = keptIndexes;
        next.Info.SecondaryIndexFiles.clear();
        for (const auto& si : keptIndexes) next.Info.SecondaryIndexFiles.insert(next.Info.SecondaryIndexFiles.end(), {si.XFile, si.YFile});
        next.Lock = std::move(t.Lock);
        next.Mb.clear();
        bool hadPx = t.Info.KeyFieldCount > 0;
        fs::path oldPx = FindSibling(t.Path, ".PX");
        try {
            next.Commit(std::move(rows), records.size(), std::move(pending));
        } catch (...) {
            t.Lock = std::move(next.Lock);
            throw;
        }
        // After the commit: the .MB was rebuilt, so the old one is replaced in full.
        std::error_code ec;
        if (hadPx && keys == 0 && !oldPx.empty()) fs::remove(oldPx, ec);
        for (const auto& d : droppedIndexes)
            if (!d.empty()) fs::remove(d, ec);
        bool anyValidity = std::any_of(validity.begin(), validity.end(),
                                       [](const FieldValidity& v) { return v.Required || v.Default; });
        if (!t.ValPath.empty() || anyValidity) {
            fs::path val = t.ValPath.empty() ? WithExt(t.Path, ".VAL") : t.ValPath;
            if (anyValidity) {
                auto data = WriteValidity(fields, validity, t.Info.CodePage, t.Path.filename().string(),
                                          next.Info.VersionByte);
                CommitTemps({{WriteTemp(val, data), val}});
            } else {
                fs::remove(val, ec);
            }
        }
        next.Validity = validity;
        next.Warnings = t.Warnings;
        t = std::move(next);
        t.Lock->UnlockWrite();
    } catch (...) {
        if (impl_->Lock) impl_->Lock->UnlockWrite();
        throw;
    }
}

void Table::AddField(const FieldDef& field) {
    auto fields = impl_->Fields;
    fields.push_back(field);
    Restructure(fields);
}

void Table::DropField(std::string_view name) {
    int i = FieldIndex(name);
    if (i < 0) impl_->Fail("no field " + std::string(name));
    auto fields = impl_->Fields;
    fields.erase(fields.begin() + i);
    int keys = impl_->Info.KeyFieldCount;
    if (i < keys) impl_->Fail("field " + std::string(name) + " is part of the primary key");
    Restructure(fields, keys);
}

}  // namespace paradox
