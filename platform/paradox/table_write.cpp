/*
 * Turns records into the stored bytes of a Paradox table and rewrites the table with its blob
 * file, primary index and secondary indexes. Encode fills a zeroed row field by field; a blob too
 * long for its cell goes to a pending list, and the cell keeps its number there until PlaceBlobs
 * gives it a place in the .MB. Inserts, updates and deletes are worked out on a copy of the rows,
 * and Commit then builds the new files, applies them together and takes the new state into memory.
 * Rows and the pending list they were encoded with must therefore reach Commit together.
 * Restructure and AddIndex prepare new headers and go through the same Commit.
 */
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <numeric>

#include "platform/paradox/codepage.h"
#include "platform/paradox/table_impl.h"
#include "platform/paradox/validity.h"
#include "platform/rtl/code_page.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"

namespace paradox {

namespace fs = std::filesystem;
using namespace format;
using namespace detail;

// ---------------------------------------------------------------------------------------------
// Encoding

namespace {

// The bytes 0x80..0xFF of a single-byte code page by the characters they stand for: only a
// byte whose character encodes back to that byte alone. Texts of such characters are encoded
// by it, each character to its byte, as the code-page conversion would; any other text goes
// through the conversion.
struct ByteTable {
    // Zero can mark a missing character because the stored bytes are 0x80 and up.
    std::array<uint8_t, 0x800> Low{};                // characters below U+0800 (0: none)
    std::vector<std::pair<char32_t, uint8_t>> High;  // the others, sorted
    // Stays false for UTF-8 and for a code page that cannot be decoded; EncodeByByteTable then
    // refuses the text and Encode falls back to EncodeText.
    bool Usable = false;
};

ByteTable BuildByteTable(int codePage) {
    ByteTable t;
    // UTF-8 spends several bytes on a character above 0x7F, so it has no table of single bytes.
    if (codePage == rtl::kCodePageUtf8) return t;
    try {
        for (int b = 0x80; b <= 0xFF; ++b) {
            const std::string byte(1, static_cast<char>(b));
            const std::string ch = DecodeText(codePage, byte);
            // A byte that does not come back as itself is left out. Text with its character then
            // misses the lookup and takes the full conversion, so both ways give the same bytes.
            if (EncodeText(codePage, ch) != byte) continue;
            size_t end = 0;
            const char32_t c = rtl::NextChar(ch, end);
            // One character of its own bytes (a lone byte above 0x7F is not UTF-8).
            if (end != ch.size() || ch.size() < 2 || c < 0x80) continue;
            // U+0800 is where UTF-8 goes from two bytes to three, so the split also follows the
            // sequence length that EncodeByByteTable checks.
            if (c < 0x800)
                t.Low[c] = static_cast<uint8_t>(b);
            else
                t.High.emplace_back(c, static_cast<uint8_t>(b));
        }
    } catch (const Error&) {
        // A fresh table is returned so that entries gathered before the error are dropped with it.
        return ByteTable{};  // an unknown code page: the conversion reports it
    }
    // The loop ran in byte order, not character order, and the lookup is a binary search.
    std::sort(t.High.begin(), t.High.end());
    t.Usable = true;
    return t;
}

// Made once per code page, kept for the process: a code page's characters never change.
const ByteTable& ByteTableFor(int codePage) {
    // The last table used by this thread is remembered, so a run of texts in one code page does
    // not take the mutex for each. The pointer stays good because entries of the map are not
    // erased and the tables sit behind unique_ptr, which does not move them as the map grows.
    thread_local int lastPage = -1;
    thread_local const ByteTable* last = nullptr;
    if (codePage == lastPage && last) return *last;
    static std::mutex lock;
    static std::map<int, std::unique_ptr<const ByteTable>> made;
    std::lock_guard<std::mutex> guard(lock);
    auto& table = made[codePage];
    // Built with the lock held, so two threads asking for the same page cannot both build it.
    if (!table) table = std::make_unique<const ByteTable>(BuildByteTable(codePage));
    lastPage = codePage;
    last = table.get();
    return *table;
}

// The text's bytes in the code page into out (room for at most size), as EncodeText gives them;
// false, with nothing promised of out, when the table cannot tell them. length is the number
// of bytes the text takes, also when it is more than size.
bool EncodeByByteTable(const ByteTable& t, const std::string& s, uint8_t* out, size_t size, size_t& length) {
    if (!t.Usable) return false;
    length = 0;
    // Walks the text character by character. In code page 1252 the two UTF-8 bytes C3 A9 give
    // U+00E9, and Low[0xE9] holds the single byte 0xE9, so length grows by one.
    for (size_t i = 0; i < s.size();) {
        const size_t at = i;
        const char32_t c = rtl::NextChar(s, i);
        uint8_t byte;
        if (i - at == 1) {
            if (c >= 0x80) return false;  // a byte outside UTF-8: the conversion decides
            byte = static_cast<uint8_t>(c);
        } else if (i - at != (c < 0x80 ? 1u : c < 0x800 ? 2u : 3u)) {
            return false;  // an overlong form, or beyond the table's characters
        } else if (c < 0x800) {
            byte = t.Low[c];
            if (!byte) return false;
        } else {
            // The pair with byte 0 sorts before an entry for the same character, since stored
            // bytes are at least 0x80; lower_bound therefore lands on that entry if there is one.
            auto found = std::lower_bound(t.High.begin(), t.High.end(), std::pair<char32_t, uint8_t>{c, 0});
            if (found == t.High.end() || found->first != c) return false;
            byte = found->second;
        }
        // Bytes past the room are counted but not stored, so the caller can report the full length
        // of a text that is too long.
        if (length < size) out[length] = byte;
        ++length;
    }
    return true;
}

}  // namespace

// Writes one value into its field's place in the row, in the stored form of the field's type. The
// row must be zeroed, since short texts and nulls leave the rest as it is. A value of the wrong
// kind or out of range ends in Fail, which must not return: the lines after such checks use the
// pointer they tested. Blobs longer than the leader are added to pending, so the same list has to
// follow the row to PlaceBlobs.
void Table::Impl::Encode(uint8_t* row, size_t field, const Value& v, std::vector<Bytes>& pending) const {
    const FieldDef& f = Fields[field];
    uint8_t* p = row + Offsets[field];
    const size_t size = static_cast<size_t>(FieldDataSize(f));
    // The place comes zeroed (every caller clears it), which is all a null writes.
    if (IsNull(v)) return;
    auto wrong = [&](const char* what) { Fail("field " + f.Name + " expects " + what); };
    // Whole numbers may come as a double or a bool: 3.0 is taken as 3 and true as 1, while 3.5,
    // NaN and infinity are refused.
    auto asInt = [&]() -> int64_t {
        if (auto i = std::get_if<int64_t>(&v)) return *i;
        if (auto d = std::get_if<double>(&v)) {
            if (!std::isfinite(*d) || std::trunc(*d) != *d) wrong("a whole number");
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
            // Plain ASCII is the same in every code page: copied into place without a conversion.
            if (std::all_of(s->begin(), s->end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
                if (s->size() > size)
                    Fail("text of " + std::to_string(s->size()) + " bytes too long for field " + f.Name + " (A" +
                         std::to_string(f.Size) + ")");
                // A shorter text is padded by the zeros already in the place; one of exactly the
                // field's size has no end mark.
                std::memcpy(p, s->data(), s->size());
                return;
            }
            // Three outcomes: the table encoded the text and it fits, it counted more bytes than
            // fit, or it could not tell and the conversion below decides.
            if (size_t length = 0; EncodeByByteTable(ByteTableFor(Info.CodePage), *s, p, size, length)) {
                if (length > size) {
                    // The part that fitted was already written, so the place is cleared before the
                    // error leaves the row.
                    std::memset(p, 0, size);
                    Fail("text of " + std::to_string(length) + " bytes too long for field " + f.Name + " (A" +
                         std::to_string(f.Size) + ")");
                }
                return;
            }
            // The attempt with the byte table may have left some bytes before it gave up. Without
            // clearing them, a shorter result of the conversion would be followed by leftovers.
            std::memset(p, 0, size);
            std::string bytes = EncodeText(Info.CodePage, *s);
            if (bytes.size() > size)
                Fail("text of " + std::to_string(bytes.size()) + " bytes too long for field " + f.Name + " (A" +
                     std::to_string(f.Size) + ")");
            std::memcpy(p, bytes.data(), bytes.size());
            return;
        }
        case 'S': {
            int64_t i = asInt();
            // The lowest 16-bit number is refused too. Paradox stores signed numbers with the top
            // bit flipped, so -32768 would become two zero bytes, and zeros stand for null.
            if (i < -32767 || i > 32767) Fail("value " + std::to_string(i) + " out of range of field " + f.Name);
            PutBigSigned(p, 2, i);
            return;
        }
        case 'I':
        case '+': {
            int64_t i = asInt();
            // As for the short field, -2147483648 would be stored as four zero bytes and read as
            // null.
            if (i < -2147483647LL || i > 2147483647LL)
                Fail("value " + std::to_string(i) + " out of range of field " + f.Name);
            PutBigSigned(p, 4, i);
            return;
        }
        case 'D': {
            auto d = std::get_if<Date>(&v);
            if (!d) {
                // A timestamp given to a date field counts by its date; the time of day is
                // dropped.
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
                // Likewise a timestamp given to a time field counts by its time alone.
                if (auto ts = std::get_if<Timestamp>(&v)) t = &ts->T;
                else wrong("a time");
            }
            // A day has 24 * 3600 * 1000 = 86400000 milliseconds, so 86399999 is the last one
            // accepted.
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
            // One number holds both parts: the milliseconds of the whole days before, plus those
            // of the day itself. The range check above keeps the time from spilling into the next
            // day.
            PutDouble(p, DaysFromDate(ts.D) * kMsPerDay + ts.T.Milliseconds);
            return;
        }
        case 'L': {
            auto b = std::get_if<bool>(&v);
            if (!b) wrong("a logical value");
            // False is 0x80 and not 0, because a zero byte is what a null leaves.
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
            // For this type Size is the number of decimals, and the value is kept as a whole
            // number of its smallest units: 12.34 with Size 2 becomes 1234.
            double scaled = std::fabs(d) * std::pow(10.0, f.Size);
            // There is room for 32 decimal digits, so 1e32 is the first value that does not fit.
            if (scaled >= 1e32) Fail("value out of range of field " + f.Name);
            // 32 digits from the right.
            uint8_t digits[32] = {};
            long double rest = rtl::RoundHalfEven(scaled);
            // Takes the digits from the right: 1234 gives 4, 3, 2 and 1 in places 31 down to 28,
            // and the places before them stay zero.
            for (int i = 31; i >= 0 && rest > 0; --i) {
                long double q = std::floor(rest / 10);
                digits[i] = static_cast<uint8_t>(rest - q * 10);
                rest = q;
            }
            // The first byte holds the sign in its top bit and the number of decimals below it.
            // For 12.34 it is 0x82, and the last two of the sixteen digit bytes are 0x12 and 0x34.
            p[0] = static_cast<uint8_t>((positive ? 0x80 : 0x00) | (f.Size & 0x3F));
            for (int i = 0; i < 16; ++i) {
                uint8_t b = static_cast<uint8_t>((digits[2 * i] << 4) | digits[2 * i + 1]);
                p[1 + i] = positive ? b : static_cast<uint8_t>(~b);
            }
            // A negative number has its bits inverted, with the top bit clear: for -12.34 the
            // first byte turns from 0x02 to 0x7D and the last two are 0xED and 0xCB. Compared as
            // bytes, negatives then come below positives, and of two with the same Size the one
            // further from zero comes first.
            if (!positive) p[0] = static_cast<uint8_t>(~p[0] & 0x7F) | 0x00;
            return;
        }
        default: {  // blobs
            Bytes data;
            // Memo text is stored in the table's code page, so it is converted first; bytes given
            // for a memo are taken as already encoded.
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
                // Other blobs have no code page: a string is stored byte for byte.
                if (auto b = std::get_if<Bytes>(&v)) data = *b;
                else if (auto s = std::get_if<std::string>(&v)) data.assign(s->begin(), s->end());
                else wrong("bytes");
            }
            // An empty blob leaves the cell zero, just as a null does. RowHolds treats the two as
            // equal for this reason.
            if (data.empty()) return;
            if (data.size() > 0x7FFFFFFF) Fail("blob too large for field " + f.Name);
            const size_t leader = static_cast<size_t>(f.Size);
            // The cell is the leader (the first Size bytes of the data), a four-byte pointer, a
            // four-byte length and a two-byte number. Data no longer than the leader lives in the
            // cell alone, and its pointer stays 0.
            std::memcpy(p, data.data(), std::min(leader, data.size()));
            Put32(p + leader + 4, static_cast<uint32_t>(data.size()));
            if (data.size() > leader) {
                // The number in the pending list has 24 bits of the pointer to itself, as the low
                // byte holds the mark.
                if (pending.size() >= 0xFFFFFF) Fail("too many blobs in one write");
                Put32(p + leader, static_cast<uint32_t>(pending.size() << 8) | kPendingBlob);
                Put16(p + leader + 8, 1);
                // The complete data goes to the list, the leader's part included. It is moved away
                // last, after its length and number are in the cell.
                pending.push_back(std::move(data));
            }
            return;
        }
    }
}

// Encodes a record into a row the caller has zeroed. The pending list may be shared by many
// records, and their blob numbers run on through it, so it must not be reordered or cut before
// Commit.
void Table::Impl::EncodeRecordInto(const Record& r, uint8_t* row, std::vector<Bytes>& pending) const {
    if (r.size() != Fields.size())
        Fail("record has " + std::to_string(r.size()) + " values for " + std::to_string(Fields.size()) + " fields");
    // The place is zeroed already, which is all a null writes.
    for (size_t i = 0; i < Fields.size(); ++i)
        if (!IsNull(r[i])) Encode(row, i, r[i], pending);
}

// Gives a record a zeroed row of its own, for callers that move or compare single rows.
std::vector<uint8_t> Table::Impl::EncodeRecord(const Record& r, std::vector<Bytes>& pending) const {
    std::vector<uint8_t> row(RecordSize(), 0);
    EncodeRecordInto(r, row.data(), pending);
    return row;
}

// ---------------------------------------------------------------------------------------------
// Writing

TableLock* Table::Impl::LockForWrite() {
    if (Mode == OpenMode::ReadOnly) Fail("the table is open read-only");
    RequireData();
    if (!Lock) Fail("the table's folder cannot hold a lock file, so it cannot be written");
    // The lock stays owned by the table; the caller borrows it.
    return Lock.get();
}

// Brings the table in memory up to the file on disk. Load may replace rows and count, so record
// numbers taken before this call may no longer fit; that is why Update and Delete ask for the
// FileId they were read under. Commit stores the new Id itself, so the table's own writes do not
// cause a reload.
void Table::Impl::ReloadIfChanged() {
    // The first write of this open (or any after a writer died mid-commit) tidies up first.
    if (!Tidied || CommitPending(Path)) {
        // The files are held for the recovery alone and let go at the end of this block, before
        // the table is read again.
        FilesHeld files(*Lock);
        RecoverCommit(Path);
        Tidied = true;
    }
    // Another program wrote the table since we read it: work on its current state.
    if (!(IdOf(Path) == Id)) {
        Load();
        RequireData();  // another program may have protected it with a password we lack
    }
}

// Gives the pending blobs named by rows from..to a place at the end of mb and writes the real
// pointers into their cells. The existing content of mb is not touched. Returns whether something
// was added, so that Commit can leave an unchanged .MB alone.
bool Table::Impl::PlaceBlobs(uint8_t* rows, size_t from, size_t to, const std::vector<Bytes>& pending,
                             std::vector<uint8_t>& mb) const {
    const size_t rs = RecordSize();
    bool changed = false;
    // Offset 0 is the .MB's own header block, so 0 can mean that no shared block is open yet. A
    // block is shared within one call; room left in blocks of earlier writes is not used.
    size_t subBlock = 0, subFree = 0;
    int subEntry = -1;
    for (size_t i = from; i < to; ++i) {
        uint8_t* row = rows + i * rs;
        for (size_t fi = 0; fi < Fields.size(); ++fi) {
            if (!IsBlobType(Fields[fi].Type)) continue;
            uint8_t* cell = row + Offsets[fi];
            const size_t leader = static_cast<size_t>(Fields[fi].Size);
            const uint32_t ptr = U32(cell + leader);
            // Cells with a real pointer, or with their data wholly in the leader, stay as they
            // are. A real pointer ends in an entry number from 0 to 0x3F or in 0xFF, so the mark
            // must be none of these.
            if ((ptr & 0xFF) != kPendingBlob || ptr == 0) continue;
            // The checked access throws if the rows were given with a list that is not theirs.
            const Bytes& data = pending.at(ptr >> 8);
            if (data.size() <= kSubAllocThreshold) {
                // Small blobs share 4 KB blocks in 16-byte chunks, entries used from the top.
                const size_t chunks = (data.size() + 15) / 16;
                // A new block is opened when there is none, when its 64 entries (0x3F down to 0)
                // are used up, or when the data would run past the 4096 bytes.
                if (subBlock == 0 || subEntry < 0 || subFree + chunks * 16 > 4096) {
                    subBlock = mb.size();
                    // Pointers have 32 bits and the low byte is needed for the entry number, so
                    // the offset has to stay below that limit.
                    if (subBlock > 0xFFFFFF00u - 4096) Fail("blob file too large");
                    mb.resize(subBlock + 4096, 0);
                    mb[subBlock] = 3;
                    Put16(mb.data() + subBlock + 1, 1);
                    subEntry = 0x3F;
                    subFree = kSubAllocDataStart;
                }
                uint8_t* b = mb.data() + subBlock;
                // The entries follow a 12-byte block header at five bytes each: entry 0x3F lies at
                // 12 + 5 * 63 = 327. The data area has to begin after it.
                uint8_t* e = b + 12 + 5 * static_cast<size_t>(subEntry);
                // Positions are counted in 16-byte chunks, which makes them fit one byte: 4096 /
                // 16 = 256 places, numbered 0 to 255.
                e[0] = static_cast<uint8_t>(subFree / 16);
                e[1] = static_cast<uint8_t>(chunks);
                Put16(e + 2, 1);
                // The bytes used in the last chunk, 1 to 16, from which the exact length can be
                // had. A blob of 100 bytes takes 7 chunks with 4 bytes in the last; one of 32
                // takes 2, and the last counts 16, not 0.
                e[4] = static_cast<uint8_t>(data.size() % 16 ? data.size() % 16 : 16);
                std::memcpy(b + subFree, data.data(), data.size());
                // The pointer joins block and entry: the first blob of a block at 0x2000 gets
                // 0x203F. This relies on block offsets having a zero low byte, which multiples of
                // 4096 do.
                Put32(cell + leader, static_cast<uint32_t>(subBlock) | static_cast<uint32_t>(subEntry));
                subFree += chunks * 16;
                --subEntry;
                changed = true;
                continue;
            }
            // A large blob has blocks of its own, with a 9-byte header before the data. 4087 bytes
            // just fill one block of 4096, and 4088 need two.
            const size_t blockLen = (9 + data.size() + 4095) / 4096 * 4096;
            // The number of 4 KB blocks is stored in 16 bits.
            if (blockLen / 4096 > 0xFFFF) Fail("blob too large");
            const size_t off = mb.size();
            // Written as a subtraction so that the sum cannot wrap around before it is compared.
            if (off > 0xFFFFFF00u - blockLen) Fail("blob file too large");
            mb.resize(off + blockLen, 0);
            uint8_t* b = mb.data() + off;
            b[0] = 2;
            Put16(b + 1, static_cast<uint32_t>(blockLen / 4096));
            Put32(b + 3, static_cast<uint32_t>(data.size()));
            Put16(b + 7, 1);
            std::memcpy(b + 9, data.data(), data.size());
            // 0xFF in the low byte says that the blob has its own block and no entry in a shared
            // one.
            Put32(cell + leader, static_cast<uint32_t>(off) | 0xFF);
            changed = true;
        }
    }

    return changed;
}

// Writes the whole table anew from rows and then makes it the state in memory. With inKeyOrder the
// caller vouches that rows are sorted by the primary key; the blocks and the index are laid out on
// that promise. A FileCommit passed in may already hold other changes, and it is applied here, in
// one go with the table. Until that has succeeded the members keep their old values, so an error
// leaves the open table as it was.
void Table::Impl::Commit(std::vector<uint8_t> rows, size_t count, std::vector<Bytes> pending, FileCommit* with,
                         bool inKeyOrder) {
    if (!inKeyOrder) SortRows(rows, count);
    const size_t rs = RecordSize();
    const size_t bs = static_cast<size_t>(Info.BlockSize);

    // New blobs go after the existing .MB content, so the old table stays valid until renamed.
    std::vector<uint8_t> mb = Mb;
    bool mbChanged = false;
    bool hasBlob = std::any_of(Fields.begin(), Fields.end(), [](const FieldDef& f) { return IsBlobType(f.Type); });
    if (hasBlob && mb.empty()) {
        // A table with blob fields gets a .MB with its header block even if no blob is stored yet.
        // As this block takes offset 0, a pointer of 0 can mean no place in the file.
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
    // Has to come before the blocks are laid out and the indexes built, since it changes the
    // pointers inside the rows.
    if (hasBlob && PlaceBlobs(rows.data(), 0, count, pending, mb)) mbChanged = true;

    const size_t keySize = Info.KeyFieldCount > 0
                               ? static_cast<size_t>(Offsets[static_cast<size_t>(Info.KeyFieldCount) - 1] +
                                                     FieldDataSize(Fields[static_cast<size_t>(Info.KeyFieldCount) - 1]))
                               : 0;
    BlockFile data = LayoutBlocks(Header.data(), static_cast<size_t>(HeaderSize), rows.data(), count, rs, bs, keySize, File);
    std::vector<uint8_t>& db = data.Bytes;
    const std::vector<IndexEntry>& index = data.Index;
    // Blocks are numbered from 1. With 50 records to a block, record 49 lies in block 1 and record
    // 50 in block 2.
    auto blockOfRow = [&](size_t i) { return static_cast<uint32_t>(i / data.PerBlock + 1); };
    uint8_t* h = db.data();
    h[header::FileType] = static_cast<uint8_t>(Info.KeyFieldCount > 0 ? 0 : 2);
    // One byte, which goes from 255 back to 0.
    h[header::ChangeCount] = static_cast<uint8_t>(h[header::ChangeCount] + 1);
    h[header::ModifiedFlags] = 0;
    h[header::ModifiedFlags2] = 0;
    // Highest "+" value in use.
    int32_t autoInc = Info.NextAutoInc - 1;
    // The search starts from the number before NextAutoInc, so the number of a deleted record is
    // not given out again.
    for (size_t fi = 0; fi < Fields.size(); ++fi) {
        if (Fields[fi].Type != '+') continue;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = rows.data() + i * rs + Offsets[fi];
            // Four zero bytes are a null, not a number, and are passed over.
            if (!AllZero(p, 4)) autoInc = std::max<int32_t>(autoInc, static_cast<int32_t>(BigSigned(p, 4)));
        }
    }
    // The header holds the last number used, while Info.NextAutoInc holds the one after it; both
    // are set from autoInc.
    Put32(h + header::AutoInc, static_cast<uint32_t>(autoInc));

    FileCommit own(Path);
    FileCommit& files = with ? *with : own;
    std::vector<uint8_t> pxPlain;
    {
        if (mbChanged) {
            if (Cipher) {
                // Encrypted in a copy, because mb itself becomes the plain content kept in memory.
                std::vector<uint8_t> sealed = mb;
                Cipher->EncryptBlobFile(sealed.data(), sealed.size());
                files.Replace(MbPath, sealed);
            } else {
                files.Replace(MbPath, mb);
            }
        }
        // Works on the file's bytes in place. The records kept in memory come from rows, which are
        // not touched by it.
        Protect(db);
        files.Replace(Path, db);
        if (Info.KeyFieldCount > 0) {
            // An index file found beside the table is replaced under the name it has; a name is
            // made up only when there is none.
            fs::path px = FindSibling(Path, ".PX");
            if (px.empty()) px = WithExt(Path, ".PX");
            std::vector<FieldDef> keyFields(Fields.begin(), Fields.begin() + Info.KeyFieldCount);
            auto pxData = BuildIndexFile(index, keyFields, Info.VersionByte, 1, static_cast<uint8_t>(SortByte),
                                         px.filename().string());
            // The plain form is kept for PxImage, before Protect changes the bytes that go to
            // disk.
            pxPlain = pxData;
            Protect(pxData);
            files.Replace(px, pxData);
        }
        // Secondary indexes: rebuilt from the new rows.
        for (const SecondaryIndexInfo& si : Info.SecondaryIndexes) {
            // The list in Info decides which indexes are rebuilt. AddIndex and Restructure prepare
            // it before they call Commit.
            fs::path x(si.XFile);
            std::string ext = Lower(x.extension().string());
            fs::path y = x;
            std::string yext = x.extension().string();
            // The second file's extension follows the first one's letter case: .X05 gives .Y05 and
            // .xg0 gives .yg0.
            yext[1] = std::isupper(static_cast<unsigned char>(yext[1])) ? 'Y' : 'y';
            y.replace_extension(yext);
            // The old index is read for its header, which holds its fields, sort order and block
            // size. Its records are made again from rows.
            std::vector<uint8_t> xd = ReadFile(x);
            // Parse the index table's header: fields, then the source field numbers.
            Impl xi;
            xi.Path = x;
            xi.File = x.string();
            xi.ParseHeader(xd);
            const size_t nf = xi.Fields.size();
            size_t p = xi.FieldNumbersAt(xd);
            const size_t secCount = si.Fields.size();
            // An index record holds the indexed fields, the primary key and a block number: one
            // indexed field in a table with two key fields makes 4. Another count means that the
            // file does not belong to this table as it is now.
            if (nf != secCount + 1 + static_cast<size_t>(Info.KeyFieldCount) || secCount == 0 ||
                p + 2 * nf > static_cast<size_t>(xi.HeaderSize))
                Fail("cannot rebuild secondary index " + x.filename().string());
            // Fields by name, so that a restructure that moved them keeps the index right.
            std::vector<size_t> source;
            // Collects, for each column of the index, the number of the table's field it is filled
            // from.
            for (const std::string& name : si.Fields) {
                size_t k = 0;
                while (k < Fields.size() && Lower(Fields[k].Name) != Lower(name)) ++k;
                if (k == Fields.size()) Fail("secondary index " + x.filename().string() + " names a missing field");
                source.push_back(k);
                // The field numbers in the index header count from 1 and are written again, as a
                // restructure may have moved the field.
                Put16(xd.data() + p + 2 * (source.size() - 1), static_cast<uint32_t>(k + 1));
            }
            for (size_t i = 0; i < static_cast<size_t>(Info.KeyFieldCount); ++i) source.push_back(i);
            // The columns are copied below as raw bytes, so type and size must agree exactly. The
            // block number at the end has no source field and is not checked.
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
                // The last column names the block where the record lies in the table. It depends
                // on the final order of rows, so they must be sorted before this loop.
                PutIndexShort(out + xi.Offsets[nf - 1], blockOfRow(i));
            }
            // Counting everything but the block number as key makes SortRows order by the indexed
            // fields first and by the primary key where those are equal.
            xi.Info.KeyFieldCount = static_cast<int>(nf - 1);
            // The order comes from the index's own header, since an index may ignore case where
            // the table does not.
            xi.KeyCollation = IndexCollation(xi);
            xi.SortRows(xrows, count);
            // The key of an index record is the whole record without the two bytes of the block
            // number.
            BlockFile xfile = LayoutBlocks(xd.data(), static_cast<size_t>(xi.HeaderSize), xrows.data(), count, xrs,
                                           static_cast<size_t>(xi.Info.BlockSize), xrs - 2, xi.File);
            std::vector<uint8_t>& xout = xfile.Bytes;
            const std::vector<IndexEntry>& xindex = xfile.Index;
            Protect(xout);
            files.Replace(x, xout);
            std::vector<FieldDef> ykeys(xi.Fields.begin(), xi.Fields.end() - 1);
            // Named indexes, with extensions .XG0 to .XGF, have a second file of another type than
            // those numbered after a field.
            const uint8_t yType = ext[2] == 'g' ? 7 : 4;
            auto yd = BuildIndexFile(xindex, ykeys, xi.Info.VersionByte, yType, static_cast<uint8_t>(xi.SortByte),
                                     y.filename().string());
            // Keep the index file's own name for its second file.
            fs::path yTarget = FindSibling(Path, y.extension().string());
            // A new index has no second file yet, so it gets the name derived from the first.
            if (yTarget.empty()) yTarget = y;
            Protect(yd);
            files.Replace(yTarget, yd);
        }
    }
    {
        // The new files are complete by now, so the table's files are held just for putting them
        // in place.
        FilesHeld held(*Lock);
        files.Apply();
    }

    // From here on the write has succeeded, and memory is brought in line with the files.
    Rows = std::move(rows);
    Count = count;
    Mb = std::move(mb);
    Header.assign(db.begin(), db.begin() + HeaderSize);
    Info.NextAutoInc = autoInc + 1;
    // Taken after the files are in place, so that ReloadIfChanged does not mistake this write for
    // another program's.
    Id = IdOf(Path);
    // What was known for writing in place belongs to the old files. It is dropped first, and the
    // lines after it set the facts of the new ones.
    ForgetInPlaceState();
    PxImage = std::move(pxPlain);
    HighestAutoInc = autoInc;
    Chain.clear();
    // Lists the blocks in order with their record counts: 120 records at 50 to a block give {1,
    // 50}, {2, 50} and {3, 20}. An empty table gets an empty chain and zero blocks.
    for (size_t first = 0; first < count; first += data.PerBlock)
        Chain.push_back({static_cast<uint32_t>(Chain.size() + 1), static_cast<uint32_t>(std::min(data.PerBlock, count - first))});
    FileBlocks = static_cast<uint32_t>(Chain.size());
}

// Reads a single stored value through a table of one field at offset 0, so the rules of Decode
// hold here as well. p must point to the field's full data size.
Value DecodeStored(const FieldDef& field, const uint8_t* p, int codePage) {
    Table::Impl t;
    t.Fields = {field};
    t.Offsets = {0};
    t.Info.CodePage = codePage;
    return t.Decode(p, 0);
}

// The counterpart of DecodeStored: it gives the cell's bytes with the same checks and errors as a
// record being written. A null comes out as zeros.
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
// Write operations

size_t Table::Impl::Append(const Record& record) {
    // A fresh Change stands for an insert, so just the record is filled in. The place returned is
    // where the record ended up, which in a keyed table need not be the end.
    Table::Change c;
    c.After = record;
    return Apply({c});
}

// Adds the records in one rewrite of the table. They are put after the old ones whatever their
// keys, so sorting is left to Commit, and an error in one record comes before a file is touched.
void Table::Impl::AppendAll(const std::vector<Record>& records) {
    std::vector<Bytes> pending;
    std::vector<uint8_t> rows = Rows.Copy();
    int32_t next = Info.NextAutoInc;
    for (const Record& rec : records) {
        Record r = rec;
        NumberAutoInc(r, next);
        auto row = EncodeRecord(r, pending);
        rows.insert(rows.end(), row.begin(), row.end());
    }
    Commit(std::move(rows), Count + records.size(), std::move(pending));
}

// Fills null "+" fields from next and moves next past the numbers that were given. With next at 5,
// three records holding null, 9 and null get 5, 9 and 10. A given number below next leaves it
// alone.
void Table::Impl::NumberAutoInc(Record& r, int32_t& next) const {
    for (size_t i = 0; i < Fields.size() && i < r.size(); ++i) {
        if (Fields[i].Type != '+') continue;
        if (IsNull(r[i])) r[i] = static_cast<int64_t>(next++);
        else if (auto v = std::get_if<int64_t>(&r[i])) next = std::max<int32_t>(next, static_cast<int32_t>(*v + 1));
    }
}

// Spares the .MB on an update: when a pending blob has the same content as the one in the old row,
// the old cell with its real pointer is put back. The blob's entry stays in pending without being
// used, because removing it would shift the numbers in other cells.
void Table::Impl::KeepUnchangedBlobs(uint8_t* row, const uint8_t* old, const std::vector<Bytes>& pending) const {
    for (size_t fi = 0; fi < Fields.size(); ++fi) {
        const FieldDef& f = Fields[fi];
        if (!IsBlobType(f.Type)) continue;
        uint8_t* cell = row + Offsets[fi];
        const size_t leader = static_cast<size_t>(f.Size);
        const uint32_t ptr = U32(cell + leader);
        if ((ptr & 0xFF) != kPendingBlob || ptr == 0) continue;
        const uint8_t* oldCell = old + Offsets[fi];
        // Length and pointer are compared first, so the old blob is fetched only when it could be
        // the same. An old pointer of 0 means there is no copy in the .MB to go back to.
        if (U32(oldCell + leader) == 0 || U32(oldCell + leader + 4) != U32(cell + leader + 4)) continue;
        if (BlobData(oldCell, f, nullptr) == pending[ptr >> 8])
            std::memcpy(cell, oldCell, static_cast<size_t>(FieldDataSize(f)));
    }
}

// Replaces the record at index. That number means something only in the table the caller read, so
// the FileId from that moment must still be the current one. Returns the record's place
// afterwards, which changes when its key does.
size_t Table::Impl::Update(size_t index, const Record& record, const FileId& before) {
    if (!(before == Id)) Fail("the table was changed by another program; read it again");
    if (index >= Count) Fail("record " + std::to_string(index) + " does not exist");
    Table::Change c;
    c.What = Table::Change::Update;
    ReadRecord(index, c.Before);
    c.After = record;
    // In a table without a key equal records cannot be told apart by their values; the position
    // then picks the one that was meant.
    c.Position = index;
    return Apply({c});
}

// Follows the same rule as Update: the index counts only while the FileId is the current one. The
// record is read first so that Apply can look it up by its values.
void Table::Impl::Delete(size_t index, const FileId& before) {
    if (!(before == Id)) Fail("the table was changed by another program; read it again");
    if (index >= Count) Fail("record " + std::to_string(index) + " does not exist");
    Table::Change c;
    c.What = Table::Change::Delete;
    ReadRecord(index, c.Before);
    c.Position = index;
    Apply({c});
}

bool Table::Impl::RowHolds(const uint8_t* row, const Record& values, const std::vector<bool>& only) const {
    return RowHolds(row, nullptr, values, only);
}

// Tells whether a stored row holds the given values. probe is those values already encoded as a
// row, which spares encoding them again for each row compared; without it they are encoded here
// one field at a time. An empty only compares the whole record.
bool Table::Impl::RowHolds(const uint8_t* row, const uint8_t* probe, const Record& values,
                           const std::vector<bool>& only) const {
    if (values.size() != Fields.size()) return false;
    std::vector<Bytes> pending;
    std::vector<uint8_t> cell;
    for (size_t i = 0; i < Fields.size(); ++i) {
        // Key fields are compared in any case, the others when marked. With one key field and
        // marks on field 2 alone, fields 0 and 2 count, and a change made elsewhere to field 1
        // does not stand in the way.
        if (!only.empty() && i >= static_cast<size_t>(Info.KeyFieldCount) && !(i < only.size() && only[i])) continue;
        if (IsBlobType(Fields[i].Type)) {
            // Compared by content: the stored form holds a place in the .MB.
            const Value stored = Decode(row, i);
            const Value& given = values[i];
            // Null, empty text and empty bytes are one and the same here, because Encode stores
            // nothing for each of them.
            auto empty = [](const Value& v) {
                return IsNull(v) || (std::holds_alternative<std::string>(v) && std::get<std::string>(v).empty()) ||
                       (std::holds_alternative<Bytes>(v) && std::get<Bytes>(v).empty());
            };
            if (empty(stored) != empty(given)) return false;
            if (empty(stored)) continue;
            if (stored == given) continue;
            if (auto s = std::get_if<std::string>(&given); s && std::holds_alternative<Bytes>(stored) &&
                                                          Bytes(s->begin(), s->end()) == std::get<Bytes>(stored))
                continue;
            return false;
        }
        // Other fields by their stored form, so that a value read back compares equal.
        const size_t off = static_cast<size_t>(Offsets[i]);
        if (!probe) {
            // A whole row is set up for one field so that the offsets are the same as in a probe.
            cell.assign(RecordSize(), 0);
            try {
                Encode(cell.data(), i, values[i], pending);
            } catch (const Error&) {
                // A value that cannot be stored cannot be in the row either, so the error is
                // simply an answer of no.
                return false;
            }
        }
        const uint8_t* mine = probe ? probe : cell.data();
        if (std::memcmp(mine + off, row + off, static_cast<size_t>(FieldDataSize(Fields[i]))) != 0) return false;
    }
    return true;
}

// Finds where a row belongs by its primary key: the first place whose key is not below it. The
// rows must be sorted by key. skip is a row left out of the check for duplicates; count as skip
// leaves out none.
size_t Table::Impl::KeyPlace(const uint8_t* rows, size_t count, const uint8_t* r, size_t skip) const {
    const size_t rs = RecordSize(), keys = static_cast<size_t>(Info.KeyFieldCount);
    size_t lo = 0, hi = count;
    // Rows before lo are below r and rows from hi on are not. With keys 2, 4, 6 and 8 a row of key
    // 5 ends at place 2.
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (CompareRows(rows + mid * rs, r, keys) < 0) lo = mid + 1;
        else hi = mid;
    }
    for (size_t at : {lo, lo ? lo - 1 : lo})
        if (at < count && at != skip && CompareRows(rows + at * rs, r, keys) == 0)
            throw Error(File, "key violation: two records with the same primary key", ErrorKind::KeyViolation);
    return lo;
}

// Finds the record that still holds the values in c.Before, or throws ErrorKind::Changed. With a
// primary key the record is found by key and then compared; without one the likely places are
// tried before the whole table is searched.
size_t Table::Impl::FindChanged(const uint8_t* rows, size_t count, const Table::Change& c, size_t hint) const {
    const size_t rs = RecordSize();
    auto changed = [&]() {
        throw Error(File, "the record was changed by another program; read the table again", ErrorKind::Changed);
    };
    // Blobs encoded for the comparison land in this list and are thrown away, so the numbering of
    // the blobs to be written is not disturbed.
    std::vector<Bytes> scratch;
    if (Info.KeyFieldCount > 0) {
        const std::vector<uint8_t> probe = EncodeRecord(c.Before, scratch);
        const size_t keys = static_cast<size_t>(Info.KeyFieldCount);
        size_t lo = 0, hi = count;
        if (hint < count && CompareRows(rows + hint * rs, probe.data(), keys) == 0) {
            lo = hint;  // keys are unique: the record of that key
        } else {
            while (lo < hi) {
                const size_t mid = (lo + hi) / 2;
                if (CompareRows(rows + mid * rs, probe.data(), keys) < 0) lo = mid + 1;
                else hi = mid;
            }
        }
        // A missing key means the record was deleted or its key changed; a key that is there with
        // other values means it was edited. Both are reported the same way.
        if (lo < count && CompareRows(rows + lo * rs, probe.data(), keys) == 0 &&
            RowHolds(rows + lo * rs, probe.data(), c.Before, c.Columns))
            return lo;
        changed();
    }
    // Values that cannot be stored are in no record: each place is then asked field by field.
    std::vector<uint8_t> probe;
    try {
        probe = EncodeRecord(c.Before, scratch);
    } catch (const Error&) {
        probe.clear();
    }
    auto holds = [&](size_t i) {
        return probe.empty() ? RowHolds(rows + i * rs, c.Before, c.Columns)
                             : RowHolds(rows + i * rs, probe.data(), c.Before, c.Columns);
    };
    // The order matters when equal records exist: first the place after the previous change, then
    // the position the caller named, then the first match from the top.
    if (hint < count && holds(hint)) return hint;
    if (c.Position < count && holds(c.Position)) return c.Position;
    for (size_t i = 0; i < count; ++i)
        if (holds(i)) return i;
    changed();
    // Not reached, as changed() throws.
    return 0;
}

// Turns a change into a row number. A change with Read set names its record by position in the
// snapshot, which is the row number itself as long as nothing has moved. Afterwards the snapshot's
// values are read and searched for like those of other changes.
size_t Table::Impl::Locate(const uint8_t* rows, size_t count, const Table::Change& c, size_t hint,
                           const RecordSnapshot* places, bool moved) const {
    if (!c.Read) return FindChanged(rows, count, c, hint);
    if (!places) Fail("a change names a record of a snapshot that was not given");
    if (!moved) {
        if (c.Position >= count) Fail("a change names a record the table does not have");
        return c.Position;
    }
    Table::Change named = c;
    places->ReadRecord(c.Position, named.Before);
    // Cleared in the copy, which now carries its values in Before.
    named.Read = false;
    return FindChanged(rows, count, named, hint);
}

// Columns the caller did not edit are taken from the row as it is now, so two edits of different
// columns in one record both survive. r needs a value for each field already. Blobs decoded here
// are encoded anew afterwards, and KeepUnchangedBlobs then puts their old places back.
void Table::Impl::KeepUneditedColumns(const Table::Change& c, const uint8_t* row, Record& r) const {
    // A post of edited columns only lays them onto the record as the file holds it.
    if (c.Columns.empty()) return;
    for (size_t i = 0; i < Fields.size(); ++i)
        if (!(i < c.Columns.size() && c.Columns[i])) r[i] = Decode(row, i);
}

// Merges n new rows into the sorted old ones in one pass and returns the place of the last one
// given, which need not be the last by key. n must be at least 1. With a key, rows is replaced
// only at the end, so a duplicate leaves it as it was.
size_t Table::Impl::MergeRecords(std::vector<uint8_t>& rows, size_t count, const std::vector<uint8_t>& added, size_t n,
                                 const std::vector<size_t>* keyOrder) const {
    const size_t rs = RecordSize(), keys = static_cast<size_t>(Info.KeyFieldCount);
    // Without a key, records keep the order they came in and go to the end.
    if (keys == 0) {
        rows.insert(rows.end(), added.begin(), added.end());
        return count + n - 1;
    }
    auto duplicate = [&]() {
        throw Error(File, "key violation: two records with the same primary key", ErrorKind::KeyViolation);
    };
    auto row = [&](size_t i) { return added.data() + i * rs; };
    // The caller's order of the records by key (else the order they come in) is taken when
    // each record in it is below the next: then it is the only order there is, with no key
    // twice. Any other is sorted (and a duplicate found) as before.
    auto ascending = [&](const std::vector<size_t>& order) {
        // Checks the bounds first, as the order comes from the caller. Since each key must be
        // above the one before, no record can be named twice, and n entries then cover them all.
        for (size_t i = 0; i < n; ++i)
            if (order[i] >= n || (i > 0 && CompareRows(row(order[i - 1]), row(order[i]), keys) >= 0)) return false;
        return true;
    };
    std::vector<size_t> own;
    const std::vector<size_t>* order = keyOrder && keyOrder->size() == n && ascending(*keyOrder) ? keyOrder : &own;
    if (order == &own) {
        own.resize(n);
        std::iota(own.begin(), own.end(), size_t{0});
        if (!ascending(own)) {
            std::stable_sort(own.begin(), own.end(),
                             [&](size_t a, size_t b) { return CompareRows(row(a), row(b), keys) < 0; });
            // After sorting, equal keys are neighbours, so comparing each with the one before
            // finds them.
            for (size_t i = 1; i < n; ++i)
                if (CompareRows(row(own[i - 1]), row(own[i]), keys) == 0) duplicate();
        }
    }
    std::vector<uint8_t> out;
    out.reserve((count + n) * rs);
    size_t last = 0, old = 0;
    for (size_t j = 0; j < n; ++j) {
        const uint8_t* r = row((*order)[j]);
        // Old rows below the new one go first. Old keys 1, 4, 6 and new keys 5, 2 give 1, 2, 4, 5,
        // 6; the last one given has key 2, so the result is place 1.
        while (old < count) {
            const int c = CompareRows(rows.data() + old * rs, r, keys);
            if (c == 0) duplicate();
            if (c > 0) break;
            out.insert(out.end(), rows.data() + old * rs, rows.data() + (old + 1) * rs);
            ++old;
        }
        if ((*order)[j] == n - 1) last = out.size() / rs;
        out.insert(out.end(), r, r + rs);
    }
    out.insert(out.end(), rows.data() + old * rs, rows.data() + count * rs);
    rows = std::move(out);
    return last;
}

// Carries out a list of changes as one write, by the first way that fits: in place, as a merge
// when the list holds inserts alone, or change by change on a copy of the rows. An error along the
// way comes before Commit, so none of the list is written then. Returns the place of the last
// record inserted or updated, 0 if there was none.
size_t Table::Impl::Apply(const std::vector<Table::Change>& changes, const RecordSnapshot* places) {
    size_t last = 0;
    bool known = places != nullptr;
    if (ApplyInPlace(changes, last, places, known)) return last;
    if (changes.size() > 1 && std::all_of(changes.begin(), changes.end(),
                                          [](const Table::Change& c) { return c.What == Table::Change::Insert; }))
        return InsertMerged(changes.size(), [&](size_t i, Record&) -> const Record& { return changes[i].After; });
    const size_t rs = RecordSize();
    const size_t keys = static_cast<size_t>(Info.KeyFieldCount);
    std::vector<uint8_t> rows = Rows.Copy();
    size_t count = Count;
    std::vector<Bytes> pending;
    int32_t next = Info.NextAutoInc;
    auto row = [&](size_t i) { return rows.data() + i * rs; };
    auto placeFor = [&](const uint8_t* r, size_t skip) { return KeyPlace(rows.data(), count, r, skip); };
    // A batch usually runs through the table in order: each change is first looked for just
    // after the one before.
    size_t hint = SIZE_MAX;
    // Positions of the snapshot are row numbers until a row is inserted or erased; insertAt and
    // eraseAt therefore both set this flag, and Locate goes over to searching.
    bool moved = !known;  // records no longer at their places of the snapshot
    auto find = [&](const Table::Change& c) { return Locate(rows.data(), count, c, hint, places, moved); };
    auto insertAt = [&](size_t at, const std::vector<uint8_t>& r) {
        rows.insert(rows.begin() + static_cast<long>(at * rs), r.begin(), r.end());
        ++count;
        moved = true;
    };
    auto eraseAt = [&](size_t at) {
        rows.erase(rows.begin() + static_cast<long>(at * rs), rows.begin() + static_cast<long>((at + 1) * rs));
        --count;
        moved = true;
    };
    for (const Table::Change& c : changes) {
        if (c.What == Table::Change::Delete) {
            // Once the row is erased, the one after it slides into this place, so the hint already
            // points to the next record.
            hint = find(c);
            eraseAt(hint);
            continue;
        }
        Record r = c.After;
        NumberAutoInc(r, next);
        if (c.What == Table::Change::Insert) {
            std::vector<uint8_t> encoded = EncodeRecord(r, pending);
            // The row is new, so no existing one is left out of the check for duplicates.
            last = keys > 0 ? placeFor(encoded.data(), count) : count;
            insertAt(last, encoded);
            hint = last + 1;
            continue;
        }
        const size_t at = find(c);
        KeepUneditedColumns(c, row(at), r);
        std::vector<uint8_t> encoded = EncodeRecord(r, pending);
        // Needs the old row, so it has to run before that row is overwritten or erased.
        KeepUnchangedBlobs(encoded.data(), row(at), pending);
        // A changed key can move the record. The old row goes first, so that the new place is
        // counted without it.
        if (keys > 0 && CompareRows(row(at), encoded.data(), keys) != 0) {
            eraseAt(at);
            last = placeFor(encoded.data(), count);
            insertAt(last, encoded);
        } else {
            // The key is the same, so the row stays where it is and the snapshot's positions still
            // hold.
            std::memcpy(row(at), encoded.data(), rs);
            last = at;
        }
        hint = last + 1;
    }
    // The rows were inserted at their key places throughout, so the sort can be left out.
    Commit(std::move(rows), count, std::move(pending), nullptr, true);
    return last;
}

size_t Table::Impl::InsertMerged(size_t n, const std::function<const Record&(size_t, Record&)>& get,
                                 const std::vector<size_t>* keyOrder) {
    // Only new records: merged with the old ones in one pass, not inserted one by one. Each is
    // encoded in place, and copied first only when a "+" field may need its number.
    const size_t rs = RecordSize();
    const bool autoInc = std::any_of(Fields.begin(), Fields.end(), [](const FieldDef& f) { return f.Type == '+'; });
    std::vector<uint8_t> rows = Rows.Copy();
    std::vector<Bytes> pending;
    int32_t next = Info.NextAutoInc;
    // Zeroed, as EncodeRecordInto requires, and made in one piece for the whole batch.
    std::vector<uint8_t> added(n * rs, 0);
    Record scratch;
    // Runs in the order the records were given, so "+" numbers follow that order and not the order
    // of keys.
    for (size_t i = 0; i < n; ++i) {
        const Record* r = &get(i, scratch);
        if (autoInc) {
            // Numbering writes into the record, and the one returned may belong to the caller. If
            // get has filled scratch itself, it is already a copy.
            if (r != &scratch) scratch = *r;
            NumberAutoInc(scratch, next);
            r = &scratch;
        }
        EncodeRecordInto(*r, added.data() + i * rs, pending);
    }
    const size_t last = MergeRecords(rows, Count, added, n, keyOrder);
    Commit(std::move(rows), Count + n, std::move(pending), nullptr, true);
    return last;
}

void Table::Impl::AppendEach(size_t n, const std::function<void(size_t, Record&)>& fill,
                             const std::vector<size_t>* keyOrder) {
    // A batch Apply may write in place goes to it as it is.
    if (!RewriteFor(n)) {
        // The changes made here count as inserts without being marked. keyOrder is not passed on,
        // as Apply finds the places itself.
        std::vector<Table::Change> changes(n);
        for (size_t i = 0; i < n; ++i) fill(i, changes[i].After);
        Apply(changes);
        return;
    }
    InsertMerged(
        n,
        [&](size_t i, Record& scratch) -> const Record& {
            // scratch is the same record throughout and still holds the values of the one before,
            // so fill must set each field, nulls included.
            fill(i, scratch);
            return scratch;
        },
        keyOrder);
}

// Gives the table new fields and writes its records over, either converted from the old ones or
// taken from replacement. Fields are matched by name. A negative keyFieldCount keeps the old key
// if its fields still stand first in the same order. The new table is built in a second Impl,
// which takes the place of this one after its Commit has succeeded.
void Table::Impl::Restructure(const std::vector<FieldDef>& fields, int keyFieldCount,
                              const std::vector<Record>* replacement) {
    Impl& t = *this;
    const std::string file = t.File;
    if (fields.empty() || fields.size() > 255) t.Fail("a table needs 1 to 255 fields");
    std::vector<int> from(fields.size(), -1);
    for (size_t i = 0; i < fields.size(); ++i) {
        CheckField(t.Path, fields[i]);
        // Names are compared as rtl::SameText sees them, because the fields are looked up by name
        // later.
        for (size_t j = 0; j < i; ++j)
            if (rtl::SameText(fields[j].Name, fields[i].Name)) t.Fail("duplicate field name " + fields[i].Name);
        from[i] = FieldIndex(fields[i].Name);
    }
    int keys = keyFieldCount;
    // The old key is kept whole or not at all: if two fields made the key and only the first is
    // still in place, the count of 1 differs from 2 and the table ends up without a key.
    if (keys < 0) {
        keys = 0;
        while (keys < t.Info.KeyFieldCount && static_cast<size_t>(keys) < fields.size() &&
               from[static_cast<size_t>(keys)] == keys)
            ++keys;
        if (keys != t.Info.KeyFieldCount) keys = 0;
    }
    if (static_cast<size_t>(keys) > fields.size()) t.Fail("invalid key field count");
    // Old values, converted to the new fields (unless the caller gives the new rows).
    // The caller's records are encoded where they are, not copied first.
    std::vector<Record> converted(replacement ? 0 : t.Count);
    const std::vector<Record>& records = replacement ? *replacement : converted;
    for (size_t i = 0; i < converted.size(); ++i) {
        Record old;
        ReadRecord(i, old);
        Record r(fields.size());
        for (size_t k = 0; k < fields.size(); ++k) {
            // A field with no old counterpart stays null in the converted records.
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
                // Takes off one character at a time until the encoded text fits. Measuring the
                // encoded form matters, since its length may differ from that of the UTF-8 text.
                while (EncodeText(t.Info.CodePage, s).size() > static_cast<size_t>(fields[k].Size)) {
                    // An empty text would have ended the loop, so there is a last byte. Steps back
                    // over continuation bytes (10xxxxxx): in 61 C3 A9 the cut goes from A9 to C3,
                    // and 61 remains.
                    size_t cut = s.size() - 1;
                    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
                    s.resize(cut);
                }
                v = s.empty() ? Value{} : Value{s};
            }
            r[k] = std::move(v);
        }
        converted[i] = std::move(r);
    }
    // New header from the old one's fixed part; new .MB holds only live blobs.
    int recSize = 0;
    for (const auto& f : fields) recSize += FieldDataSize(f);
    // Six bytes of each block are its own header, so at least one record must fit into the rest.
    if (recSize + 6 > t.Info.BlockSize) t.Fail("record of " + std::to_string(recSize) + " bytes does not fit a block");
    auto header = BuildHeader(t.Path, fields, keys, t.Info.CodePage, t.Info.SortOrder, t.Info.BlockSize,
                              std::max(t.Info.VersionByte, 5), &t.Header);
    // BuildHeader leaves the version as copied when it is given an old header, so the raised one
    // is set here.
    header[header::Version] = static_cast<uint8_t>(std::max(t.Info.VersionByte, 5));
    if (t.Info.VersionByte < 5) {
        // The old layout kept its field table here; the newer one keeps header facts.
        std::memset(&header[header::FileVersionId], 0, header::FieldInfo - header::FileVersionId);
        Put16(&header[header::FieldCountPlus1], static_cast<uint32_t>(fields.size() + 1));
        Put16(&header[header::FileVersionId], 0x0109);
        Put16(&header[header::FileVersionId + 2], 0x0109);
        Put16(&header[header::CodePage], static_cast<uint32_t>(t.Info.CodePage));
        Put32(&header[header::Encryption3], 0xFF00FF00u);
    }
    // A protected table stays protected by the same key.
    if (t.Info.Encrypted) crypt::StoreChecksum(header.data(), header.size(), t.Info.EncryptionKey);
    Impl next;
    next.Checksums = t.Checksums;
    next.Path = t.Path;
    next.File = t.File;
    next.Mode = t.Mode;
    // Sets up fields and offsets from the new header. The values carried over from the old table
    // are assigned after it, so that they are what counts.
    next.ParseHeader(header);
    next.MbPath = t.MbPath;
    next.ValPath = t.ValPath;
    next.Info.NextAutoInc = t.Info.NextAutoInc;
    next.Info.SecondaryIndexFiles = t.Info.SecondaryIndexFiles;
    std::vector<Bytes> pending;
    std::vector<uint8_t> rows(records.size() * static_cast<size_t>(recSize), 0);
    for (size_t i = 0; i < records.size(); ++i)
        next.EncodeRecordInto(records[i], rows.data() + i * static_cast<size_t>(recSize), pending);
    // Validity follows its fields.
    std::vector<FieldValidity> validity(fields.size());
    // Rules for a field are kept only if its type is the same, since a default or limit of another
    // type would not fit it.
    for (size_t k = 0; k < fields.size(); ++k)
        if (from[k] >= 0 && fields[k].Type == t.Fields[static_cast<size_t>(from[k])].Type)
            validity[k] = t.Validity[static_cast<size_t>(from[k])];
    // Secondary indexes whose fields are gone or changed are removed, the others rebuilt.
    std::vector<SecondaryIndexInfo> keptIndexes;
    std::vector<std::string> droppedIndexes;
    // True when the name still leads to the same old field with its type and stored size
    // unchanged, which is what Commit requires to copy its bytes into an index.
    auto sameField = [&](const std::string& name) {
        int o = FieldIndex(name);
        for (size_t k = 0; k < fields.size(); ++k)
            if (Lower(fields[k].Name) == Lower(name))
                return o >= 0 && from[k] == o && fields[k].Type == t.Fields[static_cast<size_t>(o)].Type &&
                       FieldDataSize(fields[k]) == FieldDataSize(t.Fields[static_cast<size_t>(o)]);
        return false;
    };
    // Secondary indexes carry the primary key in their records, so a changed key rules out all of
    // them.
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
    // Commit starts from Mb, so an empty one makes it build the blob file from the blobs of these
    // records alone.
    next.Mb.clear();
    // One commit: the new files, the removal of the .PX and indexes that no longer apply, the .VAL.
    FileCommit files(t.Path);
    // Commit writes a .PX only for a table with a key and would leave the old one lying there.
    if (t.Info.KeyFieldCount > 0 && keys == 0) files.Remove(FindSibling(t.Path, ".PX"));
    for (const auto& d : droppedIndexes) files.Remove(d);
    const bool anyValidity = std::any_of(validity.begin(), validity.end(),
                                         [](const FieldValidity& v) { return v.Required || v.Default; });
    fs::path val = t.ValPath.empty() ? WithExt(t.Path, ".VAL") : t.ValPath;
    if (anyValidity)
        files.Replace(val, WriteValidity(fields, validity, t.Info.CodePage, t.Path.filename().string(),
                                         next.Info.VersionByte));
    else if (!t.ValPath.empty())
        files.Remove(t.ValPath);
    // Commit needs the lock, so it goes to the new table for the time being. If Commit throws, it
    // is handed back, and the old table can still be written.
    next.Lock = std::move(t.Lock);
    try {
        // Passing files along makes the removals, the .VAL and the new table one commit.
        next.Commit(std::move(rows), records.size(), std::move(pending), &files);
    } catch (...) {
        t.Lock = std::move(next.Lock);
        throw;
    }
    std::error_code ec;
    // The .VAL just written or removed is recorded after the commit, when it is true.
    next.ValPath = anyValidity ? val : fs::path();
    next.Validity = validity;
    next.Warnings = t.Warnings;
    // The old state is given up only here, after everything that could refuse the change.
    t = std::move(next);
}


// ---------------------------------------------------------------------------------------------
// Creating


std::string DefaultSortOrder(int codePage) {
    if (codePage == 1250) return "ANCZECH";
    if (codePage == 852) return "czech";
    return "ascii";
}

// Throws for a field that cannot be stored. The length of the name is counted in bytes as held, so
// a two-byte UTF-8 letter counts as two.
void CheckField(const fs::path& path, const FieldDef& f) {
    const std::string file = path.string();
    if (f.Name.empty() || f.Name.size() > 25) throw Error(file, "field name \"" + f.Name + "\" must have 1 to 25 characters");
    if (TypeCode(f.Type) < 0) throw Error(file, std::string("unknown field type '") + f.Type + "' of field " + f.Name);
    bool ok = true;
    // What Size means depends on the type: bytes for A and Y, the leader for blobs, decimals for
    // '#'. Encode puts ten more bytes after a leader, so 240 makes a cell of 250, which the
    // one-byte size in the header can hold. Types with a fixed size accept what is given.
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

// Builds the header of a table or index file: a fixed part, then type and size of each field, an
// area left zero, the file name, the field names, the field numbers and the sort order. With like,
// the fixed part is copied from that header, and just the facts that depend on the new fields are
// written over it.
std::vector<uint8_t> BuildHeader(const fs::path& path, const std::vector<FieldDef>& fields, int keys, int codePage,
                                 const std::string& sortOrder, int blockSize, int version,
                                 const std::vector<uint8_t>* like) {
    const size_t nf = fields.size();
    std::vector<std::string> names;
    size_t namesLen = 0;
    for (const auto& f : fields) {
        // Names are stored in the table's code page, so their encoded length is the one that
        // counts, plus a zero at the end.
        names.push_back(EncodeText(codePage, f.Name));
        namesLen += names.back().size() + 1;
    }
    const size_t nameLen = version >= 0x0C ? 261 : 79;
    // Adds up the parts in the order they are written below; a part added to one must be added to
    // the other.
    const size_t needed = header::FieldInfo + 2 * nf + 4 + 4 * nf + nameLen + namesLen + 2 * nf + sortOrder.size() + 1;
    // Rounded up to full steps of 2048 bytes: 2048 stays 2048, and 2049 becomes 4096.
    const size_t headerSize = (needed + 0x7FF) / 0x800 * 0x800;
    std::vector<uint8_t> h(headerSize, 0);
    if (like && like->size() >= header::FieldInfo) std::memcpy(h.data(), like->data(), header::FieldInfo);
    int recSize = 0;
    for (const auto& f : fields) recSize += FieldDataSize(f);
    Put16(&h[header::RecordSize], static_cast<uint32_t>(recSize));
    Put16(&h[header::HeaderSize], static_cast<uint32_t>(headerSize));
    h[header::FileType] = static_cast<uint8_t>(keys > 0 ? 0 : 2);
    // Block sizes are stored in units of 1024 bytes, so 4096 is written as 4.
    h[header::BlockSizeCode] = static_cast<uint8_t>(blockSize / 1024);
    std::memset(&h[header::RecordCount], 0, 12);  // counts and block numbers: set by the writer
    h[header::ModifiedFlags] = 0;
    std::memset(&h[0x16], 0, 8);
    Put16(&h[header::FieldCount], static_cast<uint32_t>(nf));
    Put16(&h[header::KeyFieldCount], static_cast<uint32_t>(keys));
    // With a header to copy from, these values stay as they were there; a caller that wants
    // another version must write it itself, as Restructure does.
    if (!like) {
        Put32(&h[header::Encryption3], 0xFF00FF00u);
        h[header::SortOrder] = format::SortOrderByte(sortOrder);
        h[header::Version] = static_cast<uint8_t>(version);
        h[header::WriterMark] = 0x1F;  // as other software leaves these
        h[header::WriterMark + 1] = 0x0F;
        h[0x51] = 0xE9;
        h[0x56] = 0x20;
        Put16(&h[header::FileVersionId], 0x0100u | static_cast<uint32_t>(version));
        Put16(&h[header::FileVersionId + 2], 0x0100u | static_cast<uint32_t>(version));
        Put16(&h[header::CodePage], static_cast<uint32_t>(codePage));
        h[0x6C] = 1;
        h[0x6D] = 1;
    }
    std::memset(&h[0x30], 0, 8);
    std::memset(&h[0x40], 0, 8);
    // Clears what was copied from a protected table. Restructure therefore stores the checksum of
    // the key after this call, not before.
    Put32(&h[header::Encryption], 0);
    Put16(&h[header::FieldCountPlus1], static_cast<uint32_t>(nf + 1));
    size_t p = header::FieldInfo;
    for (const auto& f : fields) {
        h[p++] = static_cast<uint8_t>(format::TypeCode(f.Type));
        // For '#' the size byte holds the number of decimals, since the stored length is the same
        // 17 bytes for all of them.
        h[p++] = static_cast<uint8_t>(f.Type == '#' ? f.Size : FieldDataSize(f));
    }
    p += 4 + 4 * nf;
    // Cut one short of its area, so that a zero byte follows the name.
    std::string own = path.filename().string().substr(0, nameLen - 1);
    std::memcpy(&h[p], own.data(), own.size());
    p += nameLen;
    for (const auto& n : names) {
        std::memcpy(&h[p], n.data(), n.size());
        p += n.size() + 1;
    }
    // Numbers the fields 1, 2, 3 and so on. AddIndex writes the numbers of the table's fields over
    // them in an index header.
    for (size_t i = 0; i < nf; ++i) {
        Put16(&h[p], static_cast<uint32_t>(i + 1));
        p += 2;
    }
    std::memcpy(&h[p], sortOrder.data(), sortOrder.size());
    return h;
}


// Adds a secondary index. It writes an index file that has a header and no records, enters the
// index in Info and lets Commit fill it from the rows, as it does for existing ones. The whole
// table is written again in the course of this.
void Table::Impl::AddIndex(const std::string& name, const std::vector<std::string>& fieldNames, bool caseSensitive,
                           bool descending) {
    if (Info.KeyFieldCount == 0) Fail("a secondary index needs a table with a primary key");
    if (fieldNames.empty() || fieldNames.size() > 16) Fail("a secondary index takes 1 to 16 fields");
    std::vector<size_t> source;
    for (const std::string& f : fieldNames) {
        const int k = FieldIndex(f);
        if (k < 0) Fail("no field " + f);
        if (IsBlobType(Fields[static_cast<size_t>(k)].Type)) Fail("blob field " + f + " cannot be indexed");
        if (std::find(source.begin(), source.end(), static_cast<size_t>(k)) != source.end())
            Fail("field " + f + " named twice in one index");
        source.push_back(static_cast<size_t>(k));
    }
    // An index on one field, ascending, with case and without a name of its own, is numbered after
    // its field. One with several fields, another order or its own name is a named index.
    const bool single = source.size() == 1 && caseSensitive && !descending &&
                        (name.empty() || Lower(name) == Lower(Fields[source[0]].Name));
    const std::string label = single ? std::string() : (name.empty() ? Fields[source[0]].Name : name);
    for (const auto& si : Info.SecondaryIndexes) {
        // An index without a name goes by its field, so a new named index cannot take that field's
        // name either. Case is ignored in the comparison.
        const std::string existing = si.Name.empty() && si.Fields.size() == 1 ? si.Fields[0] : si.Name;
        if (Lower(existing) == Lower(single ? Fields[source[0]].Name : label))
            Fail("the table already has an index named " + existing);
    }

    // Its files: .Xnn by the field's number, or the first free .XGn.
    auto hex = [](unsigned v, int digits) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%0*X", digits, v);
        return std::string(buf);
    };
    std::string xExt, yExt;
    if (single) {
        // The field number counts from 1 and is written in hexadecimal: the fifth field gets .X05,
        // the thirty-first .X1F.
        xExt = ".X" + hex(static_cast<unsigned>(source[0] + 1), 2);
        yExt = ".Y" + hex(static_cast<unsigned>(source[0] + 1), 2);
        if (!FindSibling(Path, xExt).empty()) Fail("the index file " + xExt + " already exists");
    } else {
        // One hexadecimal digit gives sixteen places, .XG0 to .XGF, and the lowest free one is
        // taken.
        for (unsigned n = 0; n < 16 && xExt.empty(); ++n)
            if (FindSibling(Path, ".XG" + hex(n, 1)).empty()) {
                xExt = ".XG" + hex(n, 1);
                yExt = ".YG" + hex(n, 1);
            }
        if (xExt.empty()) Fail("the table has no room for another named index");
    }
    const fs::path x = WithExt(Path, xExt), y = WithExt(Path, yExt);

    // Its fields: the indexed ones, the primary key, then the data block number.
    std::vector<FieldDef> xfields;
    for (size_t k : source) xfields.push_back(Fields[k]);
    for (size_t i = 0; i < static_cast<size_t>(Info.KeyFieldCount); ++i) xfields.push_back(Fields[i]);
    // The last column takes the number of the data block; Commit fills it and keeps it out of the
    // key.
    xfields.push_back({"Hint", 'S', 0});
    const size_t nf = xfields.size();
    std::string order = Info.SortOrder;
    // The table sorts by plain bytes here, which tells upper from lower case, so the index needs a
    // sort order of its own: ANSIINTL for code page 1250, INTL for 852.
    if (!caseSensitive && KeyCollation == Collation::Bytes) order = Info.CodePage >= 1250 ? "ANSIINTL" : "INTL";
    auto h = BuildHeader(x, xfields, static_cast<int>(nf - 1), Info.CodePage, order, Info.BlockSize,
                         std::max(Info.VersionByte, 5), nullptr);
    h[header::FileType] = single ? 5 : 8;
    h[0x15] = static_cast<uint8_t>(source[0] + 1);  // the first indexed field
    h[header::IndexDirection] = descending ? 0x11 : 0x01;
    Impl xi;
    xi.Path = x;
    xi.File = x.string();
    xi.ParseHeader(h);
    size_t p = xi.FieldNumbersAt(h);
    for (size_t i = 0; i < nf; ++i) {
        // The field in the table that each column comes from, counted from 1. An index on the
        // fourth field of a table with two key fields gets 4, 1, 2 and then 0 for the block
        // number.
        const size_t number = i < source.size() ? source[i] + 1 : i < nf - 1 ? i - source.size() + 1 : 0;
        Put16(h.data() + p + 2 * i, static_cast<uint32_t>(number));
    }
    // Moves past the field numbers and the sort order with its zero, to where the index's name
    // goes.
    p += 2 * nf + order.size() + 1;
    const std::string labelBytes = EncodeText(Info.CodePage, label);
    // BuildHeader did not count the name, so the header may need another 2048 bytes. Its size
    // field must then say so, as Commit reads the records' start from it.
    if (p + labelBytes.size() + 1 > h.size()) {
        h.resize(h.size() + 0x800, 0);
        Put16(h.data() + header::HeaderSize, static_cast<uint32_t>(h.size()));
    }
    std::memcpy(h.data() + p, labelBytes.data(), labelBytes.size());
    {
        // The empty index file first: the rebuild below reads its header.
        FileCommit header(Path);
        header.Replace(x, h);
        FilesHeld held(*Lock);
        header.Apply();
    }

    SecondaryIndexInfo si;
    si.Name = single ? Fields[source[0]].Name : label;
    for (size_t k : source) si.Fields.push_back(Fields[k].Name);
    si.Composite = !single;
    si.XFile = x.string();
    si.YFile = y.string();
    // Also true when the table itself does not sort by plain bytes, since the index then takes
    // over the table's order.
    si.CaseInsensitive = !caseSensitive || KeyCollation != Collation::Bytes;
    si.Descending = descending;
    // Has to be listed before Commit, which rebuilds the indexes it finds in Info.
    Info.SecondaryIndexes.push_back(si);
    try {
        Commit(Rows.Copy(), Count, {});
    } catch (...) {
        // Takes the entry back, or the next Commit would look for an index that was not made.
        Info.SecondaryIndexes.pop_back();
        std::error_code ec;
        // The form with an error code does not throw, so the error that led here is the one the
        // caller sees.
        fs::remove(x, ec);
        throw;
    }
    // The file names are entered only after the commit, so a failed attempt has nothing more to
    // undo.
    Info.SecondaryIndexFiles.push_back(si.XFile);
    Info.SecondaryIndexFiles.push_back(si.YFile);
    std::sort(Info.SecondaryIndexFiles.begin(), Info.SecondaryIndexFiles.end());
}

}  // namespace paradox
