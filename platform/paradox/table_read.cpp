/*
 * Loads a table from disk into memory, decodes its records into values, and orders or searches
 * them by primary key. Load drives the reading: ParseHeader turns the header into Info, Fields and
 * Offsets, LoadBlocks follows the block chain and packs the records into one contiguous Rows
 * buffer, and LoadSiblings then picks up the blob, validity and secondary index files beside the
 * table. The order matters, since later steps use what earlier ones set. Afterwards Decode and
 * BlobData turn stored bytes into values on demand, and the key functions compare stored bytes or
 * decoded values, depending on KeyCollation.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

#include "platform/paradox/codepage.h"
#include "platform/paradox/collation.h"
#include "platform/paradox/table_impl.h"
#include "platform/paradox/validity.h"

namespace paradox {

namespace fs = std::filesystem;
using namespace format;
using namespace detail;

// ---------------------------------------------------------------------------------------------
// Reading

void Table::Impl::ParseHeader(const std::vector<uint8_t>& data) {
    // HeaderSize is itself read from the header, so the buffer is first held to a fixed minimum;
    // the header size found there must then meet the same minimum and fit the buffer.
    if (data.size() < 0x58) Fail("truncated file: shorter than a table header");
    const uint8_t* h = data.data();
    Info.RecordSize = U16(h + header::RecordSize);
    HeaderSize = U16(h + header::HeaderSize);
    FileType = h[header::FileType];
    const int blockCode = h[header::BlockSizeCode];
    Info.VersionByte = h[header::Version];
    if (FileType != 0 && FileType != 2 && FileType != 3 && FileType != 5 && FileType != 6 && FileType != 8)
        Fail("not a Paradox table (file type " + std::to_string(FileType) + ")");
    if (HeaderSize < 0x58 || static_cast<size_t>(HeaderSize) > data.size())
        Fail("header size " + std::to_string(HeaderSize) + " does not fit the file");
    if (blockCode < 1 || blockCode > 32) Fail("invalid block size code " + std::to_string(blockCode));
    // The code counts KiB: 4 means blocks of 4096 bytes.
    Info.BlockSize = blockCode * 1024;
    const int v = Info.VersionByte;
    Info.Level = v <= 4 ? 3 : v <= 9 ? 4 : v <= 0x0B ? 5 : 7;
    const size_t nf = U16(h + header::FieldCount);
    Info.KeyFieldCount = U16(h + header::KeyFieldCount);
    if (nf == 0 || nf > 255) Fail("invalid field count " + std::to_string(nf));
    if (static_cast<size_t>(Info.KeyFieldCount) > nf) Fail("more key fields than fields");
    // The newer layout needs both a version of 5 or more and a header long enough to reach its
    // field table. Otherwise the field table and the encryption key are taken from their older
    // positions, and the code page is assumed to be 437.
    const bool modern = v >= 5 && static_cast<size_t>(HeaderSize) >= header::FieldInfo;
    const size_t infoAt = modern ? header::FieldInfo : header::FieldInfo3;
    if (modern) {
        Info.EncryptionKey = U32(h + header::Encryption);
        Info.CodePage = U16(h + header::CodePage);
    } else {
        Info.EncryptionKey = U32(h + header::Encryption3);
        Info.CodePage = 437;
    }
    Info.Encrypted = Info.EncryptionKey != 0;
    // An encrypted table counts as unlocked when the key stored in its header is among Checksums.
    // Without that, parsing still succeeds, but LoadBlocks takes no records from it.
    Info.Unlocked = Info.Encrypted && std::find(Checksums.begin(), Checksums.end(), Info.EncryptionKey) != Checksums.end();
    if (!Info.Unlocked) Cipher.reset();
    else if (!Cipher || Cipher->Checksum() != Info.EncryptionKey) Cipher = std::make_unique<crypt::Cipher>(Info.EncryptionKey);
    if (Info.CodePage == 0) Info.CodePage = 437;
    if (!IsKnownCodePage(Info.CodePage)) Fail("unsupported code page " + std::to_string(Info.CodePage));
    SortByte = h[header::SortOrder];
    // Secondary index files of level 7 tables note their direction at 0x55.
    Descending = (FileType == 3 || FileType == 5 || FileType == 6 || FileType == 8) && h[header::IndexDirection] == 0x11;
    Info.NextAutoInc = static_cast<int32_t>(U32(h + header::AutoInc)) + 1;

    // Checks that a part of the field table ends inside the header before it is read.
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
        // A blob field's declared size is its leader plus 10 bytes, and Size keeps the leader
        // alone. A declared size of 26 gives a leader of 16, so BlobData finds the pointer at byte
        // 16 of the cell and the length at byte 20.
        f.Size = IsBlobType(letter) ? size - 10 : size;
        // For this type the size byte is the number of digits after the decimal point, while the
        // field takes 17 bytes in the record whatever that number is.
        if (letter == '#') f.Size = size;
        const int bytes = letter == '#' ? 17 : size;
        if (bytes <= 0 || (IsBlobType(letter) && size < 10)) Fail("invalid size of field " + std::to_string(i + 1));
        // For types of fixed width the declared size must equal the width that FieldDataSize
        // gives. Once checked it tells nothing more, so Size is set to 0 below, after the offset
        // has moved on by the real byte count.
        if (letter != 'A' && letter != 'Y' && letter != '#' && !IsBlobType(letter) && FieldDataSize(f) != size)
            Fail("invalid size of field " + std::to_string(i + 1));
        Offsets.push_back(total);
        total += bytes;
        if (letter != 'A' && letter != 'Y' && letter != '#' && !IsBlobType(letter)) f.Size = 0;
        Fields.push_back(f);
    }
    // This equality is what lets the decoders read at Offsets[i] without bounds checks: each field
    // lies inside the record. As each field takes at least one byte, it also keeps RecordSize
    // above zero, and LoadBlocks divides by it.
    if (total != Info.RecordSize)
        Fail("record size " + std::to_string(Info.RecordSize) + " does not match its fields (" +
             std::to_string(total) + ")");
    // The 6 bytes are the block's own header. Past this check a block holds at least one record.
    if (static_cast<size_t>(Info.RecordSize) + 6 > static_cast<size_t>(Info.BlockSize))
        Fail("record larger than a block");

    // Names follow the run-time pointers and the table's own file name.
    const size_t nameLen = v >= 0x0C ? 261 : 79;
    // Skips two bytes per field for the table just read, then 4 + 4 * nf bytes of pointers, then
    // the file name. With 3 fields and version 0x0C that is 6 + 16 + 261 = 283 bytes past infoAt.
    size_t p = infoAt + 2 * nf + 4 + 4 * nf + nameLen;
    need(p);
    for (size_t i = 0; i < nf; ++i) {
        // Names are stored one after another, each ended by a zero byte, so the start of one is
        // known only after the end of the one before it.
        size_t end = p;
        while (end < static_cast<size_t>(HeaderSize) && h[end]) ++end;
        if (end >= static_cast<size_t>(HeaderSize)) Fail("field names run past the header");
        Fields[i].Name = DecodeText(Info.CodePage, std::string_view(reinterpret_cast<const char*>(h + p), end - p));
        p = end + 1;
    }
    if (h[header::AuxPasswords] > 0) p += 256;  // auxiliary password block
    p += 2 * nf;                // field numbers
    Info.SortOrder.clear();
    // The sort order's name is the run of printable ASCII found here. It stays empty if the header
    // has ended already or the first byte is not printable, and then SortByte decides.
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
    // An unknown order does not stop the load. The table stays readable, and the warning tells
    // that key order may differ from the one it was written with.
    if (!known) Warnings.push_back("unknown sort order \"" + Info.SortOrder + "\": keys compared byte by byte");
    // LoadBlocks takes the record count and the start of the chain from this copy, so it must run
    // after ParseHeader.
    Header.assign(h, h + HeaderSize);
}

namespace {

// Reads data blocks from the open file in windows of consecutive blocks, so that a scan of a
// large table touches its memory once.
class BlockSource {
public:
    // The cipher is borrowed, not owned, and may be null. The descriptor is not closed here
    // either; both must outlive the source.
    BlockSource(int fd, const std::string& file, size_t headerSize, size_t blockSize, size_t blocks,
                crypt::Cipher* cipher)
        : fd_(fd), file_(file), headerSize_(headerSize), blockSize_(blockSize), blocks_(blocks), cipher_(cipher) {}
    // Returns block n, counted from 1, decrypted if there is a cipher. The caller must keep n
    // between 1 and the number of blocks. The pointer leads into the shared buffer and holds until
    // a call for a block outside the current window refills it.
    const uint8_t* Block(uint32_t n) {
        if (n < first_ || n >= first_ + count_) {
            // The last window is cut at the end of the file: with 100 blocks, asking for block 60
            // reads 100 - 60 + 1 = 41 blocks instead of 64.
            const size_t want = std::min<size_t>(kWindow, blocks_ - n + 1);
            buffer_.resize(want * blockSize_);
            size_t done = 0;
            // Block 1 starts right after the header. With a 2048-byte header and 4096-byte blocks,
            // block 3 is at 2048 + 2 * 4096 = 10240.
            const off_t at = static_cast<off_t>(headerSize_ + (n - 1) * blockSize_);
            while (done < buffer_.size()) {
                ssize_t r = ::pread(fd_, buffer_.data() + done, buffer_.size() - done, at + static_cast<off_t>(done));
                // pread may be interrupted or return fewer bytes than asked, so the loop goes on
                // from what has arrived. A result of 0 means the file ended early and counts as a
                // failure.
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) throw Error(file_, "read failed");
                done += static_cast<size_t>(r);
            }
            first_ = n;
            count_ = want;
            // The whole window is decrypted once, when it is read. Each block is passed its own
            // number, so the number must follow the block's place in the file and not its place in
            // the window.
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
    // A count of 0 makes the window empty, so the first call reads.
    size_t first_ = 0, count_ = 0;
};

// Large tables fill their record memory in one pass; large pages spare most page faults.
void AdviseLargePages(void* p, size_t n) {
    constexpr uintptr_t kHuge = 2u << 20;
    if (n < 2 * kHuge) return;
    // madvise needs an aligned start, and only whole 2 MiB pages are of use, so the start is
    // rounded up and the end down. Memory from 0x300000 to 0x800000 gets the advice for 0x400000
    // to 0x800000. The result is ignored because this is only a hint.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + n) & ~(kHuge - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// Closes the descriptor on every way out of its scope, exceptions included. A negative value, as
// from a failed open, is left alone.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

// Fills Rows, Count and Chain from the data blocks. Records come in chain order, which need not be
// the order of the blocks in the file.
void Table::Impl::LoadBlocks(int fd, size_t fileSize) {
    Rows.clear();
    Count = 0;
    Chain.clear();
    FileBlocks = 0;
    ForgetInPlaceState();
    const uint8_t* h = Header.data();
    // The blocks of a locked table cannot be read, so Count comes from the header while Rows stays
    // empty. A Count above zero therefore does not prove that there are rows; the readers call
    // RequireData before touching any.
    if (Info.Encrypted && !Info.Unlocked) {
        Count = U32(h + header::RecordCount);
        return;
    }
    const size_t bs = static_cast<size_t>(Info.BlockSize);
    // ParseHeader has made sure that the header fits the file, so the subtraction cannot wrap. The
    // division drops an incomplete block at the end.
    const size_t blocksInFile = (fileSize - static_cast<size_t>(HeaderSize)) / bs;
    const size_t rs = RecordSize();
    const uint32_t declared = U32(h + header::RecordCount);
    uint32_t block = U16(h + header::FirstBlock);
    // A header that claims neither blocks nor records means an empty table, whatever its
    // first-block field holds.
    if (U16(h + header::BlocksInFile) == 0 && declared == 0) block = 0;
    // Block numbers start at 1, hence the extra slot. Marking each visited block bounds the walk:
    // a chain that returns to an earlier block fails instead of running forever.
    std::vector<bool> seen(blocksInFile + 1, false);
    std::vector<uint8_t>& rows = Rows.Own();
    // The declared count is capped by what the file's blocks could hold, so a wrong header cannot
    // ask for far more memory than the file justifies.
    rows.reserve(std::min<size_t>(static_cast<size_t>(declared), blocksInFile * (bs / rs)) * rs);
    // The advice has to come after reserve and before the first insert, while the memory is still
    // mostly untouched.
    AdviseLargePages(rows.data(), rows.capacity());
    BlockSource source(fd, File, static_cast<size_t>(HeaderSize), bs, blocksInFile, Cipher.get());
    while (block != 0) {
        if (block > blocksInFile) Fail("block chain points outside the file (block " + std::to_string(block) + ")");
        if (seen[block]) Fail("block chain loops at block " + std::to_string(block));
        seen[block] = true;
        const uint8_t* b = source.Block(block);
        // Bytes 4 and 5 hold the offset of the last record from the first, not a count. With
        // 100-byte records, 300 means 300 / 100 + 1 = 4 records, and 0 means one. A negative value
        // marks a block without records, which adds nothing to Rows or Chain but is still followed
        // to its successor.
        const int16_t add = static_cast<int16_t>(U16(b + 4));
        if (add >= 0) {
            if (static_cast<size_t>(add) % rs != 0) Fail("block " + std::to_string(block) + " has a broken record count");
            const size_t n = static_cast<size_t>(add) / rs + 1;
            if (6 + n * rs > bs) Fail("block " + std::to_string(block) + " holds more records than fit");
            rows.insert(rows.end(), b + 6, b + 6 + n * rs);
            Count += n;
            Chain.push_back({block, static_cast<uint32_t>(n)});
        }
        // The first two bytes of a block name the next one; 0 ends the chain.
        block = U16(b);
    }
    FileBlocks = static_cast<uint32_t>(std::min<size_t>(blocksInFile, 0xFFFF));
    // A wrong count in the header is survivable: Count keeps the number of records found in the
    // blocks.
    if (Count != declared)
        Warnings.push_back("header counts " + std::to_string(declared) + " records, blocks hold " +
                           std::to_string(Count));
}

// Needs the Fields, key count, code page and Cipher that ParseHeader set. A .MB file that cannot
// be read ends the load, while trouble with the .VAL file or one index is caught and noted as a
// warning.
void Table::Impl::LoadSiblings() {
    // One look at the folder finds every file of the table beside it, whatever the case of its
    // name, as FindSibling would find each.
    std::error_code ec;
    fs::path dir = Path.parent_path().empty() ? fs::path(".") : Path.parent_path();
    const std::string stem = Lower(Path.stem().string());
    std::vector<fs::path> family;  // NAME.*, in the folder's order
    for (const std::string& entry : FolderNames(dir)) {
        const std::string name = Lower(entry);
        if (name.size() > stem.size() && name.compare(0, stem.size() + 1, stem + ".") == 0) family.push_back(dir / entry);
    }
    // Finds one file of the family by extension. The exact name wins if the folder lists it and it
    // exists; otherwise the first name that matches without regard to case is taken, and an empty
    // path means there is none.
    auto sibling = [&](const std::string& ext) -> fs::path {
        const fs::path exact = WithExt(Path, ext);
        const std::string exactName = exact.filename().string(), want = Lower(Path.stem().string() + ext);
        const fs::path* first = nullptr;
        bool listed = false;
        for (const fs::path& f : family) {
            const std::string name = f.filename().string();
            if (Lower(name) != want) continue;
            if (!first) first = &f;
            listed = listed || name == exactName;
        }
        if (listed && fs::exists(exact, ec)) return exact;
        return first ? *first : fs::path();
    };
    Mb.clear();
    MbPath = sibling(".MB");
    bool hasBlob = std::any_of(Fields.begin(), Fields.end(), [](const FieldDef& f) { return IsBlobType(f.Type); });
    // The blob file is read whole, and only when some field can point into it. Decrypting it here,
    // in place, lets BlobData work on plain bytes.
    if (!MbPath.empty() && hasBlob) {
        Mb = ReadFile(MbPath);
        if (Cipher) Cipher->DecryptBlobFile(Mb.data(), Mb.size());
    }
    // With no such file, MbPath still gets the name it would have, which BlobData uses in its
    // error messages.
    if (MbPath.empty()) MbPath = WithExt(Path, ".MB");
    // One default entry per field keeps Validity indexed like Fields even when there is no .VAL
    // file.
    Validity.assign(Fields.size(), FieldValidity{});
    ValPath = sibling(".VAL");
    if (!ValPath.empty()) {
        try {
            auto data = ReadFile(ValPath);
            ReadValidity(data, Fields, Info.CodePage, Validity, Warnings);
        } catch (const Error& e) {
            Warnings.push_back(ValPath.string() + ": " + e.Fault);
        }
    }
    Info.SecondaryIndexFiles.clear();
    for (const fs::path& f : family) {
        const std::string name = Lower(f.filename().string());
        if (name.size() < stem.size() + 4) continue;
        const std::string ext = name.substr(stem.size() + 1);
        // Accepts x or y followed by two hex digits, or by g and one hex digit: x06 and yg0 pass,
        // xyz does not.
        if (ext.size() == 3 && (ext[0] == 'x' || ext[0] == 'y') &&
            ((std::isxdigit(static_cast<unsigned char>(ext[1])) && std::isxdigit(static_cast<unsigned char>(ext[2]))) ||
             (ext[1] == 'g' && std::isxdigit(static_cast<unsigned char>(ext[2])))))
            Info.SecondaryIndexFiles.push_back(f.string());
    }
    // The folder's order is arbitrary; sorting makes the list the same on each load.
    std::sort(Info.SecondaryIndexFiles.begin(), Info.SecondaryIndexFiles.end());
    Info.SecondaryIndexes.clear();
    for (const std::string& xs : Info.SecondaryIndexFiles) {
        fs::path x(xs);
        const std::string ext = Lower(x.extension().string());
        // The extension still has its dot here, so the letter is at position 1. The y files are
        // skipped because each is looked up from its x file below.
        if (ext.size() != 4 || ext[1] != 'x') continue;
        try {
            auto xd = ReadFile(x);
            // An index file has the same kind of header as a table, so a temporary Impl parses it.
            // Its blocks are not loaded.
            Impl xi;
            xi.Path = x;
            xi.File = xs;
            xi.ParseHeader(xd);
            SecondaryIndexInfo si;
            si.XFile = xs;
            const size_t nf = xi.Fields.size();
            size_t p = xi.FieldNumbersAt(xd);
            const size_t hs = static_cast<size_t>(xi.HeaderSize);
            // Testing nf < 2 first keeps the unsigned subtractions here and below from wrapping.
            if (nf < 2 || nf - 1 < static_cast<size_t>(Info.KeyFieldCount) || p + 2 * nf > hs)
                throw Error(xs, "index header not understood");
            // The index's fields are the indexed ones, then the table's primary key, then one
            // more. With 5 fields and a primary key of 2, the first 5 - 1 - 2 = 2 are the indexed
            // ones.
            const size_t secCount = nf - 1 - static_cast<size_t>(Info.KeyFieldCount);
            for (size_t i = 0; i < secCount; ++i) {
                // These numbers count the table's own fields from 1.
                const size_t fn = U16(xd.data() + p + 2 * i);
                if (fn < 1 || fn > Fields.size()) throw Error(xs, "index names a missing field");
                si.Fields.push_back(Fields[fn - 1].Name);
            }
            p += 2 * nf;
            // Reads one zero-ended text and moves the position past its end, so the calls below
            // must follow the order in the file: sort order first, then the name.
            auto cstr = [&](size_t& at) {
                size_t end = at;
                while (end < hs && xd[end]) ++end;
                std::string out(reinterpret_cast<const char*>(xd.data() + at), end - at);
                at = end + 1;
                return out;
            };
            if (p < hs) cstr(p);  // the index's sort order
            si.Name = p < hs ? DecodeText(Info.CodePage, cstr(p)) : std::string();
            // An index on a single field may carry no name of its own and then goes by the name of
            // that field.
            if (si.Name.empty() && si.Fields.size() == 1) si.Name = si.Fields[0];
            si.Composite = ext[2] == 'g';
            si.CaseInsensitive = IndexCollation(xi) != Collation::Bytes;
            si.Descending = xi.Descending;
            fs::path y = x;
            std::string yext = x.extension().string();
            // Keeps the case of the letter, so .X06 leads to .Y06 and .x06 to .y06. YFile is left
            // empty if no such file is found.
            yext[1] = std::isupper(static_cast<unsigned char>(yext[1])) ? 'Y' : 'y';
            y.replace_extension(yext);
            si.YFile = sibling(y.extension().string()).string();
            Info.SecondaryIndexes.push_back(std::move(si));
        } catch (const Error& e) {
            Warnings.push_back(e.what());
        }
    }
}

// An index may be ordered differently from its table, so its own sort order is preferred; the
// table's collation stands in when that order is unknown.
Collation Table::Impl::IndexCollation(const Impl& index) const {
    bool known = false;
    const Collation own = CollationForSortOrder(index.Info.SortOrder, &known);
    return known ? own : KeyCollation;
}

// Call this after ParseHeader on the same object, as it relies on Fields and VersionByte. If the
// names run off the end, the result can lie past the data, so the caller must check it before
// reading there.
size_t Table::Impl::FieldNumbersAt(const std::vector<uint8_t>& data) const {
    // After the field table, the run-time pointers, the file's own name and the field names.
    const size_t nf = Fields.size();
    const size_t nameLen = Info.VersionByte >= 0x0C ? 261 : 79;
    size_t p = (Info.VersionByte >= 5 ? header::FieldInfo : header::FieldInfo3) + 2 * nf + 4 + 4 * nf + nameLen;
    for (size_t i = 0; i < nf && p < data.size(); ++i) {
        while (p < data.size() && data[p]) ++p;
        ++p;
    }
    return p;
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
        // The first read covers headers of up to 2048 bytes. A larger one, say 4096, is read again
        // from the start at its full size, because ParseHeader needs all of it in one buffer.
        if (hs > head.size() && hs <= fileSize) readAt(head, hs);
        if (hs > fileSize) Fail("header size " + std::to_string(hs) + " does not fit the file");
    }
    ParseHeader(head);
    LoadBlocks(fd.fd, fileSize);
    LoadSiblings();
}

// Returns the bytes a blob cell stands for. They come from the cell itself, from the list of
// pending blobs, or from the loaded .MB data, and the length in the cell must agree with the one
// stored in the file.
Bytes Table::Impl::BlobData(const uint8_t* cell, const FieldDef& f, const std::vector<Bytes>* pending) const {
    const size_t leader = static_cast<size_t>(f.Size);
    const uint32_t ptr = U32(cell + leader);
    const uint32_t len = U32(cell + leader + 4);
    if (len == 0) return {};
    // A zero pointer means that the whole blob fits in the leader, which therefore bounds its
    // length.
    if (ptr == 0) {
        if (len > leader) Fail("blob of field " + f.Name + " longer than its leader but not in the .MB");
        return Bytes(cell, cell + len);
    }
    // The low byte of the pointer is an index and the rest an offset in steps of 256: 0x1203 means
    // entry 3 of the block at 0x1200.
    const uint32_t index = ptr & 0xFF;
    const size_t off = ptr & 0xFFFFFF00u;
    // For a pending blob the upper bits hold a position in the list instead of a file offset.
    // Without a list, or with a position beyond its end, the pointer is treated as one into the
    // file.
    if (index == kPendingBlob && pending) {
        size_t id = off >> 8;
        if (id < pending->size()) return (*pending)[id];
    }
    const std::string mbFile = MbPath.string();
    if (Mb.empty()) throw Error(mbFile, "missing or empty, but field " + f.Name + " refers to it");
    if (off + 12 > Mb.size()) throw Error(mbFile, "blob pointer outside the file");
    const uint8_t* b = Mb.data() + off;
    // The block's length is stored in units of 4096 bytes. Checking it against the file here lets
    // the later tests compare with blockLen alone.
    const size_t blockLen = static_cast<size_t>(U16(b + 1)) * 4096;
    if (blockLen == 0 || off + blockLen > Mb.size()) throw Error(mbFile, "blob block runs past the file");
    // Index 0xFF marks a blob with a block to itself: the length is at byte 3 and the data starts
    // at byte 9.
    if (index == 0xFF) {
        if (b[0] != 2) throw Error(mbFile, "blob pointer does not lead to a blob block");
        const uint32_t stored = U32(b + 3);
        if (stored != len || 9 + static_cast<size_t>(len) > blockLen) throw Error(mbFile, "blob length mismatch");
        return Bytes(b + 9, b + 9 + len);
    }
    if (b[0] != 3) throw Error(mbFile, "blob pointer does not lead to a sub-allocated block");
    if (12 + 5 * index + 5 > blockLen) throw Error(mbFile, "blob index outside its block");
    // Blocks shared by several blobs have a table of 5-byte entries from byte 12. Byte 0 of an
    // entry is the data's offset in 16-byte units, byte 1 the number of 16-byte chunks, and byte 4
    // the bytes used in the last chunk.
    const uint8_t* e = b + 12 + 5 * index;
    const size_t dataOff = static_cast<size_t>(e[0]) * 16;
    const size_t chunks = e[1];
    const size_t mod = e[4];
    if (dataOff == 0 || chunks == 0 || mod == 0) throw Error(mbFile, "blob entry is deleted");
    // Three chunks with 5 bytes used in the last give 2 * 16 + 5 = 37 bytes.
    const size_t stored = (chunks - 1) * 16 + mod;
    if (stored != len || dataOff + stored > blockLen) throw Error(mbFile, "blob length mismatch");
    return Bytes(b + dataOff, b + dataOff + stored);
}

namespace {

// A field that lies wholly in the record (every type but the blobs).
Value DecodeFixed(const FieldDef& f, const uint8_t* p, int codePage) {
    // A field of zero bytes is null. Numbers can spare that pattern because their top bit is set
    // when they are not negative, so a stored zero is not all zero bytes. Blob types fall to the
    // default and give null.
    switch (f.Type) {
        case 'A': {
            // Text ends at the first zero byte, or fills the whole field with no terminator.
            size_t n = 0;
            while (n < static_cast<size_t>(f.Size) && p[n]) ++n;
            if (n == 0) return {};
            return DecodeText(codePage, std::string_view(reinterpret_cast<const char*>(p), n));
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
            // Rounding down keeps the time of day from going negative before day 0: -1 ms becomes
            // day -1 and 86,399,999 ms. The range test must come before the cast, since converting
            // a double that int32_t cannot hold is undefined.
            double days = std::floor(ms / kMsPerDay);
            // A stored number no day count can hold (not finite, or beyond any date) is no moment.
            if (!std::isfinite(days) || days < std::numeric_limits<int32_t>::min() ||
                days > std::numeric_limits<int32_t>::max())
                return {};
            Timestamp ts;
            ts.D = DateFromDays(static_cast<int32_t>(days));
            ts.T.Milliseconds = static_cast<int32_t>(std::llround(ms - days * kMsPerDay));
            return ts;
        }
        case 'L':
            if (!p[0]) return {};
            // The top bit only says that a value is present: 0x80 is false, 0x81 true and 0x00
            // null.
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
                // Negative numbers are stored with their bits inverted, so 0x12 appears as 0xED.
                // Each byte gives two digits; with Size 2, final digits 1234 become 12.34. The
                // result is a double, which cannot hold all 32 digits exactly.
                uint8_t b = positive ? p[i] : static_cast<uint8_t>(~p[i]);
                value = value * 10 + (b >> 4);
                value = value * 10 + (b & 0x0F);
            }
            value /= std::pow(10.0, f.Size);
            return positive ? value : -value;
        }
        default: return {};
    }
}

}  // namespace

Value Table::Impl::Decode(const uint8_t* row, size_t field) const {
    const FieldDef& f = Fields[field];
    const uint8_t* p = row + Offsets[field];
    switch (f.Type) {
        case 'M': {
            // A length of zero is null, not an empty text or blob. Testing it first also avoids a
            // look at the .MB file.
            if (U32(p + f.Size + 4) == 0) return {};
            Bytes b = BlobData(p, f, nullptr);
            return DecodeText(Info.CodePage, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
        }
        case 'B': case 'F': case 'O': case 'G':
            if (U32(p + f.Size + 4) == 0) return {};
            return BlobData(p, f, nullptr);
        default:
            return DecodeFixed(f, p, Info.CodePage);
    }
}

// Neither index nor field is checked here, so the caller must pass ones that exist.
Value RecordSnapshot::ReadValue(size_t index, size_t field) const {
    return DecodeFixed(fields_[field], bytes_->data() + index * recordSize_ + offsets_[field], codePage_);
}

void RecordSnapshot::ReadRecord(size_t index, Record& out) const {
    const uint8_t* row = bytes_->data() + index * recordSize_;
    out.resize(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i) out[i] = DecodeFixed(fields_[i], row + offsets_[i], codePage_);
}

// Reuses the storage of out and sizes it to one value per field. A damaged blob throws partway,
// leaving out partly filled.
void Table::Impl::ReadRecord(size_t index, Record& out) const {
    RequireData();
    if (index >= Count) Fail("record " + std::to_string(index) + " does not exist");
    const uint8_t* row = Row(index);
    out.resize(Fields.size());
    for (size_t i = 0; i < Fields.size(); ++i) out[i] = Decode(row, i);
}

// Returns the first field whose name matches without regard to case, or -1 if none does.
int Table::Impl::FieldIndex(std::string_view name) const {
    // Lower(a) == Lower(b), without a lowered copy of every name.
    for (size_t i = 0; i < Fields.size(); ++i)
        if (rtl::SameText(Fields[i].Name, name)) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Keys

int Table::Impl::CompareRows(const uint8_t* a, const uint8_t* b, size_t keys) const {
    if (Descending) return -CompareRowsAscending(a, b, keys);
    return CompareRowsAscending(a, b, keys);
}

// Compares the first keys fields in order and stops at the first difference. Text under a
// collation has to be decoded, because its byte order is not its sort order.
int Table::Impl::CompareRowsAscending(const uint8_t* a, const uint8_t* b, size_t keys) const {
    for (size_t i = 0; i < keys && i < Fields.size(); ++i) {
        const FieldDef& f = Fields[i];
        const size_t off = static_cast<size_t>(Offsets[i]);
        const size_t size = static_cast<size_t>(FieldDataSize(f));
        if (f.Type == 'A' && KeyCollation != Collation::Bytes) {
            // The same bytes hold the same text: equal without decoding it.
            if (std::memcmp(a + off, b + off, size) == 0) continue;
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

// Compares only as many fields as the key has values, so a shorter key matches each row that
// starts with it, and an empty key matches every row.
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
            // Both sides are compared as unsigned bytes, and a text that is the beginning of the
            // other comes first.
            r = std::string_view(reinterpret_cast<const char*>(p), len).compare(enc);
            r = r < 0 ? -1 : r > 0 ? 1 : 0;
        } else {
            r = CompareValues(Decode(row, i), key[i], KeyCollation);
        }
        if (r) return r;
    }
    return 0;
}

// Gives the first row not below the key, or Count if there is none. The rows must already be in
// key order. For keys 10, 20, 20, 30 and a search for 20 the result is 1, and UpperBound gives 3,
// so the two enclose the matches.
size_t Table::Impl::LowerBound(const Record& key) const {
    RequireData();
    size_t lo = 0, hi = Count;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (CompareRowToKey(Row(mid), key) < 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

size_t Table::Impl::UpperBound(const Record& key) const {
    RequireData();
    size_t lo = 0, hi = Count;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (CompareRowToKey(Row(mid), key) <= 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

// With a key shorter than the primary key, this finds the first row that matches the given part.
std::optional<size_t> Table::Impl::FindKey(const Record& key) const {
    if (Info.KeyFieldCount == 0) Fail("the table has no primary key");
    size_t i = LowerBound(key);
    if (i < Count && CompareRowToKey(Row(i), key) == 0) return i;
    return std::nullopt;
}

// Puts the rows in primary key order, or throws if two share a key. A table without a key keeps
// its rows as they are.
void Table::Impl::SortRows(std::vector<uint8_t>& rows, size_t count) const {
    const size_t keys = std::min(static_cast<size_t>(Info.KeyFieldCount), Fields.size());
    if (keys == 0 || count < 2) return;
    const size_t rs = RecordSize();
    // Rows each below the next are already as the sort would leave them: a few comparisons
    // instead of the sort's many.
    bool ascending = rows.size() == count * rs;
    for (size_t i = 1; ascending && i < count; ++i)
        ascending = CompareRows(rows.data() + (i - 1) * rs, rows.data() + i * rs, keys) < 0;
    if (ascending) return;
    // Texts in a collation's order compare by their collation keys, as CompareRows compares
    // them decoded: each weighed once here rather than at every comparison of the sort. A null
    // text has no key, which comes first.
    std::vector<size_t> texts;
    for (size_t i = 0; i < keys; ++i)
        if (Fields[i].Type == 'A' && KeyCollation != Collation::Bytes) texts.push_back(i);
    const size_t nt = texts.size();
    // One flat table holds nt entries for each row, so text t of row r is at r * nt + t. A null
    // text leaves its entry empty, and an empty vector compares below any other.
    std::vector<std::vector<int>> weighed(nt * count);
    for (size_t r = 0; r < count && nt; ++r)
        for (size_t t = 0; t < nt; ++t) {
            const Value v = Decode(rows.data() + r * rs, texts[t]);
            if (const auto* text = std::get_if<std::string>(&v))
                weighed[r * nt + t] = CollationKey(*text, KeyCollation == Collation::Czech);
        }
    auto compare = [&](size_t x, size_t y) {
        const uint8_t *a = rows.data() + x * rs, *b = rows.data() + y * rs;
        if (nt == 0) return CompareRows(a, b, keys);
        int r = 0;
        for (size_t i = 0, t = 0; i < keys && r == 0; ++i) {
            // The entries of texts ascend, so t moves in step with i and points to the next text
            // field.
            if (t < nt && texts[t] == i) {
                const auto c = weighed[x * nt + t] <=> weighed[y * nt + t];
                r = c < 0 ? -1 : c > 0 ? 1 : 0;
                ++t;
                continue;
            }
            const int c = std::memcmp(a + Offsets[i], b + Offsets[i], static_cast<size_t>(FieldDataSize(Fields[i])));
            r = c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        return Descending ? -r : r;
    };
    // Row numbers are sorted rather than the records, so each record is copied just once, at the
    // end.
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return compare(x, y) < 0; });
    // After sorting, equal keys are neighbours, so one pass finds any duplicate. It throws before
    // anything is written, leaving the caller's rows unchanged.
    for (size_t i = 1; i < count; ++i)
        if (compare(order[i - 1], order[i]) == 0)
            throw Error(File, "key violation: two records with the same primary key", ErrorKind::KeyViolation);
    std::vector<uint8_t> sorted(rows.size());
    for (size_t i = 0; i < count; ++i) std::memcpy(sorted.data() + i * rs, rows.data() + order[i] * rs, rs);
    rows.swap(sorted);
}

}  // namespace paradox
