// Writes that change a few records rewrite only the blocks they touch: the data blocks that
// gained, lost or changed a record, the header, the index blocks whose entries moved, and the
// same for each secondary index. A full block splits in two, the second half going to a new
// block at the end of the file. Whatever cannot be done so (a block left empty, a new .MB, an
// index that does not fit its table) is written whole by the caller instead.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/paradox/table_impl.h"

namespace paradox {

namespace fs = std::filesystem;
using namespace format;
using namespace detail;

namespace {

// Thrown inside an in-place write that has to be a whole rewrite after all.
struct NeedsRewrite {};

// An index file in the clear; it must be sealed as the table is (other writers may have left
// it in the clear), else only a rewrite seals it whole.
std::vector<uint8_t> ReadPlain(const fs::path& path, crypt::Cipher* cipher) {
    std::vector<uint8_t> data = ReadFile(path);
    // Bytes 2 and 3 hold the header size, which has to fit inside the file before the checksum and
    // the blocks behind the header can be reached.
    if (data.size() < 0x58 || U16(data.data() + 2) > data.size()) throw NeedsRewrite{};
    const uint32_t sum = crypt::StoredChecksum(data.data(), U16(data.data() + 2));
    // A table without a cipher expects a stored checksum of 0, so an index sealed under another
    // password and one left in the clear beside a sealed table both end here.
    if (sum != (cipher ? cipher->Checksum() : 0)) throw NeedsRewrite{};
    if (cipher) cipher->DecryptFile(data, U16(data.data() + 2), static_cast<size_t>(data[5]) * 1024);
    return data;
}

// Stages the header and the blocks of a new index file image that differ from the old one.
void StageIndexChanges(InPlaceWrite& out, const fs::path& path, const std::vector<uint8_t>& old,
                       const std::vector<uint8_t>& now, crypt::Cipher* cipher) {
    const size_t hs = U16(now.data() + 2), bs = static_cast<size_t>(now[5]) * 1024;
    // Blocks are compared by offset, which only works while both images have the same header size
    // and block size.
    if (old.size() < hs || U16(old.data() + 2) != hs || static_cast<size_t>(old[5]) * 1024 != bs) throw NeedsRewrite{};
    std::vector<uint8_t> head(now.begin(), now.begin() + static_cast<long>(hs));
    if (cipher) crypt::StoreChecksum(head.data(), hs, cipher->Checksum());
    if (std::memcmp(head.data(), old.data(), hs) != 0) out.Write(path, 0, std::move(head));
    // n is the block's number, counted from 1, and also goes into its encipherment. With a header
    // of 2048 bytes and blocks of 2048, block 3 is at 2048 + 2 * 2048 = 6144.
    for (size_t at = hs, n = 1; at + bs <= now.size(); at += bs, ++n) {
        // Both images are in the clear here, so equal bytes mean an unchanged block. Blocks past
        // the end of the old image are always staged.
        if (at + bs <= old.size() && std::memcmp(now.data() + at, old.data() + at, bs) == 0) continue;
        std::vector<uint8_t> block(now.begin() + static_cast<long>(at), now.begin() + static_cast<long>(at + bs));
        if (cipher) cipher->EncryptBlock(block.data(), bs, static_cast<uint32_t>(n));
        out.Write(path, at, std::move(block));
    }
    if (now.size() < old.size()) throw NeedsRewrite{};  // index files only grow between rewrites
}

}  // namespace

// Walks the chain adding up record counts; first becomes the index of the first row in the block
// found. With counts 3 and 2, index 4 gives position 1 and first 3, while index 5 is past the end
// and gives Chain.size() and first 5.
size_t Table::Impl::ChainPosOf(size_t index, size_t& first) const {
    first = 0;
    for (size_t p = 0; p < Chain.size(); ++p) {
        if (index < first + Chain[p].Count) return p;
        first += Chain[p].Count;
    }
    return Chain.size();
}

uint32_t Table::Impl::BlockOfRow(size_t index) const {
    size_t first = 0;
    const size_t p = ChainPosOf(index, first);
    // Blocks are numbered from 1, so 0 can stand for a row that lies in no block.
    return p < Chain.size() ? Chain[p].Number : 0;
}

// Keeps each number once, because ApplyInPlace compares the size of Dirty with the number of
// blocks in the chain.
void Table::Impl::MarkDirty(uint32_t number) {
    if (std::find(Dirty.begin(), Dirty.end(), number) == Dirty.end()) Dirty.push_back(number);
}

// Puts the row into Rows and then fits the chain to it: into a block with room, into a new last
// block, or by splitting a full one. The caller has already chosen a place that keeps the order.
// The row must not point into Rows, whose storage may be copied or moved here.
uint32_t Table::Impl::InsertRow(size_t at, const uint8_t* row, size_t& movedFrom, size_t& movedTo) {
    const size_t rs = RecordSize();
    // Each block starts with the 6 bytes BlockImage fills. With blocks of 2048 bytes and records
    // of 100, 2042 / 100 gives 20 records.
    const size_t perBlock = (static_cast<size_t>(Info.BlockSize) - 6) / rs;
    movedFrom = movedTo = 0;
    auto newBlock = [&]() {
        // Block links are stored in 16 bits, so no number may go past 0xFFFF. Rows has already
        // grown by then, which is why ApplyInPlace loads the table again after this throw.
        if (FileBlocks >= 0xFFFF) throw NeedsRewrite{};
        return ++FileBlocks;
    };
    std::vector<uint8_t>& rows = Rows.Own();
    rows.insert(rows.begin() + static_cast<long>(at * rs), row, row + rs);
    ++Count;
    if (Chain.empty()) {
        Chain.push_back({newBlock(), 1});
        MarkDirty(Chain.back().Number);
        return Chain.back().Number;
    }
    // The block that holds the record before it (or the first block), else the next one.
    size_t first = 0;
    // Chain still has the counts from before the insertion, so the record at at - 1 is found in
    // its old block.
    size_t p = ChainPosOf(at ? at - 1 : 0, first);
    // A row that falls exactly between a full block and one with room becomes the first of the
    // next block, which avoids a split.
    if (Chain[p].Count >= perBlock && at == first + Chain[p].Count && p + 1 < Chain.size() &&
        Chain[p + 1].Count < perBlock) {
        first += Chain[p].Count;
        ++p;
    }
    if (Chain[p].Count < perBlock) {
        ++Chain[p].Count;
        MarkDirty(Chain[p].Number);
        return Chain[p].Number;
    }
    if (p + 1 == Chain.size() && at == first + Chain[p].Count) {
        // Past the last full block: a new one, as appending in order fills them.
        Chain.push_back({newBlock(), 1});
        // The old last block holds no new record, but its link to the next block changes from 0 to
        // the new number.
        MarkDirty(Chain[p].Number);
        MarkDirty(Chain.back().Number);
        return Chain.back().Number;
    }
    // Split: the second half moves to a new block linked in after this one.
    const uint32_t total = Chain[p].Count + 1;
    // The total counts the new row. A full block of 20 starting at row 40 gives total 21 and keep
    // 10: rows 40 to 49 stay, and the 11 rows [50, 61) belong to the new block.
    const uint32_t keep = total / 2;
    const uint32_t number = newBlock();
    Chain[p].Count = keep;
    Chain.insert(Chain.begin() + static_cast<long>(p + 1), BlockRef{number, total - keep});
    MarkDirty(Chain[p].Number);
    MarkDirty(number);
    if (p + 2 < Chain.size()) MarkDirty(Chain[p + 2].Number);  // its link back
    // The moved range includes the new row itself when it landed in the second half; the caller
    // has to skip it.
    movedFrom = first + keep;
    movedTo = first + total;
    return at < movedFrom ? Chain[p].Number : number;
}

void Table::Impl::EraseRow(size_t at) {
    size_t first = 0;
    const size_t p = ChainPosOf(at, first);
    // Checked before anything changes. Keeping at least one record in every block also matters to
    // BlockImage, which subtracts 1 from the count, and to ChainIndex, which reads each block's
    // first row.
    if (p == Chain.size() || Chain[p].Count < 2) throw NeedsRewrite{};  // no empty blocks in the chain
    const size_t rs = RecordSize();
    std::vector<uint8_t>& rows = Rows.Own();
    rows.erase(rows.begin() + static_cast<long>(at * rs), rows.begin() + static_cast<long>((at + 1) * rs));
    --Count;
    --Chain[p].Count;
    MarkDirty(Chain[p].Number);
}

// Builds the block as it lies in the file, in the clear: next block, previous block, offset of the
// last record, then the records, with zeros after them. The caller passes as first the index of
// the block's first row. Ten records of 100 bytes give a last offset of 900.
std::vector<uint8_t> Table::Impl::BlockImage(size_t pos, size_t first) const {
    const size_t rs = RecordSize();
    std::vector<uint8_t> b(static_cast<size_t>(Info.BlockSize), 0);
    Put16(b.data(), pos + 1 < Chain.size() ? Chain[pos + 1].Number : 0);
    Put16(b.data() + 2, pos > 0 ? Chain[pos - 1].Number : 0);
    Put16(b.data() + 4, static_cast<uint32_t>((Chain[pos].Count - 1) * rs));
    std::memcpy(b.data() + 6, Row(first), Chain[pos].Count * rs);
    return b;
}

// Makes one entry per data block, in chain order, from the leading keySize bytes of its first
// record. A change to a block's first row, number or count therefore changes the index too.
std::vector<IndexEntry> Table::Impl::ChainIndex(size_t keySize) const {
    std::vector<IndexEntry> out;
    out.reserve(Chain.size());
    size_t first = 0;
    for (const BlockRef& b : Chain) {
        out.push_back({std::vector<uint8_t>(Row(first), Row(first) + keySize), b.Number, b.Count});
        first += b.Count;
    }
    return out;
}

void Table::Impl::LoadSecondaries() {
    // The flag is set only after every index has loaded, so a load that threw halfway starts over
    // with an empty list.
    if (SecondariesLoaded) return;
    Secondaries.clear();
    for (const SecondaryIndexInfo& si : Info.SecondaryIndexes) {
        SecondaryState s;
        s.X = std::make_shared<Impl>();
        Impl& xi = *s.X;
        xi.Path = si.XFile;
        xi.File = si.XFile;
        // Set before ParseHeader, since the check after it expects a protected index to have its
        // cipher by then.
        xi.Checksums = Checksums;
        const std::vector<uint8_t> xd = ReadFile(xi.Path);
        if (xd.size() < 0x58 || U16(xd.data() + 2) > xd.size()) throw NeedsRewrite{};
        xi.ParseHeader(std::vector<uint8_t>(xd.begin(), xd.begin() + U16(xd.data() + 2)));
        if (xi.Info.Encrypted != Info.Encrypted || (Cipher && !xi.Cipher)) throw NeedsRewrite{};
        const size_t nf = xi.Fields.size();
        // An index record holds the indexed fields, the table's key fields and one hint. One
        // indexed field on a table with two key fields makes 4.
        if (si.Fields.empty() || nf != si.Fields.size() + 1 + static_cast<size_t>(Info.KeyFieldCount))
            throw NeedsRewrite{};
        for (const std::string& name : si.Fields) {
            const int k = FieldIndex(name);
            if (k < 0) throw NeedsRewrite{};
            s.Source.push_back(static_cast<size_t>(k));
        }
        // The key fields follow the indexed ones. For an index on field 3 of a table with two key
        // fields, Source is 3, 0, 1.
        for (size_t i = 0; i < static_cast<size_t>(Info.KeyFieldCount); ++i) s.Source.push_back(i);
        // Index records are made by copying field bytes from table rows, so type and size have to
        // agree field by field.
        for (size_t i = 0; i < s.Source.size(); ++i)
            if (xi.Fields[i].Type != Fields[s.Source[i]].Type ||
                FieldDataSize(xi.Fields[i]) != FieldDataSize(Fields[s.Source[i]]))
                throw NeedsRewrite{};
        const int fd = ::open(xi.Path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw NeedsRewrite{};
        try {
            xi.LoadBlocks(fd, xd.size());
        } catch (...) {
            ::close(fd);
            throw;
        }
        ::close(fd);
        // Everything but the hint counts as key, so comparisons ignore the hint and it can be
        // changed without moving the record.
        xi.Info.KeyFieldCount = static_cast<int>(nf - 1);
        xi.KeyCollation = IndexCollation(xi);
        fs::path y = xi.Path;
        std::string yext = y.extension().string();
        // Only the letter after the dot changes, in the same case: .XG0 becomes .YG0 and .x03
        // becomes .y03.
        yext[1] = std::isupper(static_cast<unsigned char>(yext[1])) ? 'Y' : 'y';
        y.replace_extension(yext);
        s.YName = y.filename().string();
        s.YPath = FindSibling(Path, yext);
        if (s.YPath.empty()) throw NeedsRewrite{};
        s.YImage = ReadPlain(s.YPath, Cipher.get());
        s.YType = Lower(xi.Path.extension().string())[2] == 'g' ? 7 : 4;
        Secondaries.push_back(std::move(s));
    }
    SecondariesLoaded = true;
}

// Works in three steps: the changes are made to Rows, the chains and the secondary indexes in
// memory; the dirty blocks, headers and index differences are staged; and one Apply writes them
// all. A failure before that leaves the files untouched, and loading the table again drops the
// half-made changes in memory.
bool Table::Impl::ApplyInPlace(const std::vector<Table::Change>& changes, size_t& last,
                               const RecordSnapshot* places, bool& known) {
    const size_t keys = static_cast<size_t>(Info.KeyFieldCount);
    const bool hasBlob = std::any_of(Fields.begin(), Fields.end(), [](const FieldDef& f) { return IsBlobType(f.Type); });
    const fs::path px = keys ? FindSibling(Path, ".PX") : fs::path();
    // These refusals come before anything is touched, so known keeps its value. The .MB has to end
    // on a whole chunk because its new tail is enciphered by itself.
    if (changes.empty() || RewriteFor(changes.size()) || Header.size() != static_cast<size_t>(HeaderSize) ||
        (keys && px.empty()) || (hasBlob && (Mb.empty() || Mb.size() % crypt::kChunk != 0)))
        return false;
    const size_t rs = RecordSize();
    const size_t mbBefore = Mb.size();
    try {
        if (keys && PxImage.empty()) PxImage = ReadPlain(px, Cipher.get());
        LoadSecondaries();
        if (!HighestAutoInc) {
            // The header's counter is the starting point, and a greater stored value wins;
            // all-zero cells are null and skipped. With NextAutoInc 8 and a stored 12, high
            // becomes 12.
            int32_t high = Info.NextAutoInc - 1;
            for (size_t fi = 0; fi < Fields.size(); ++fi)
                if (Fields[fi].Type == '+')
                    for (size_t i = 0; i < Count; ++i)
                        if (!AllZero(Row(i) + Offsets[fi], 4))
                            high = std::max<int32_t>(high, static_cast<int32_t>(BigSigned(Row(i) + Offsets[fi], 4)));
            HighestAutoInc = high;
        }
        Dirty.clear();
        for (auto& s : Secondaries) s.X->Dirty.clear();

        bool moved = !known;  // records no longer at their places of the snapshot
        // Secondary index records follow their table records.
        auto indexRow = [&](const SecondaryState& s, const uint8_t* row, uint32_t hint) {
            const Impl& xi = *s.X;
            std::vector<uint8_t> out(xi.RecordSize(), 0);
            for (size_t k = 0; k < s.Source.size(); ++k)
                std::memcpy(out.data() + xi.Offsets[k], row + Offsets[s.Source[k]],
                            static_cast<size_t>(FieldDataSize(Fields[s.Source[k]])));
            // The last field is the hint, the number of the block holding the table record.
            // Searches pass 0 because comparisons leave it out.
            PutIndexShort(out.data() + xi.Offsets[xi.Fields.size() - 1], hint);
            return out;
        };
        // Binary search for the first index record not less than the probe, which is both the
        // place to insert it and the only place to look for it.
        auto indexPlace = [](const Impl& xi, const uint8_t* probe) {
            const size_t n = static_cast<size_t>(xi.Info.KeyFieldCount);
            size_t lo = 0, hi = xi.Count;
            while (lo < hi) {
                const size_t mid = (lo + hi) / 2;
                if (xi.CompareRows(xi.Row(mid), probe, n) < 0) lo = mid + 1;
                else hi = mid;
            }
            return lo;
        };
        auto indexFind = [&](const Impl& xi, const uint8_t* probe) {
            const size_t at = indexPlace(xi, probe);
            if (at >= xi.Count || xi.CompareRows(xi.Row(at), probe, static_cast<size_t>(xi.Info.KeyFieldCount)) != 0)
                throw NeedsRewrite{};  // the index does not hold the record: rebuild it
            return at;
        };
        // The table's row goes in first, since the index entries need the number of the block it
        // ended up in.
        auto insertRecord = [&](size_t at, const std::vector<uint8_t>& row) {
            size_t from = 0, to = 0;
            const uint32_t block = InsertRow(at, row.data(), from, to);
            moved = true;
            for (auto& s : Secondaries) {
                Impl& xi = *s.X;
                // Records a split moved keep their index entries, with the new block as hint.
                const uint32_t moved = from < to ? BlockOfRow(from) : 0;
                for (size_t i = from; i < to; ++i) {
                    // The new row has no index entry yet; it gets one below, already with the
                    // right block.
                    if (i == at) continue;
                    const size_t xat = indexFind(xi, indexRow(s, Row(i), 0).data());
                    PutIndexShort(xi.Rows.data() + xat * xi.RecordSize() + xi.Offsets[xi.Fields.size() - 1], moved);
                    xi.MarkDirty(xi.BlockOfRow(xat));
                }
                const auto entry = indexRow(s, row.data(), block);
                // Rows moved by a split inside the index need no follow-up here: the index over it
                // is built anew from its chain when staging.
                size_t f2 = 0, t2 = 0;
                xi.InsertRow(indexPlace(xi, entry.data()), entry.data(), f2, t2);
            }
        };
        auto eraseRecord = [&](size_t at) {
            // The index entries go first, while the row they are found by is still in Rows.
            for (auto& s : Secondaries) s.X->EraseRow(indexFind(*s.X, indexRow(s, Row(at), 0).data()));
            EraseRow(at);
            moved = true;
        };
        auto placeFor = [&](const uint8_t* r, size_t skip) { return KeyPlace(Rows.data(), Count, r, skip); };
        size_t hint = SIZE_MAX;  // just after the previous change: a batch usually runs in order
        auto find = [&](const Table::Change& c) { return Locate(Rows.data(), Count, c, hint, places, moved); };

        std::vector<Bytes> pending;
        int32_t next = Info.NextAutoInc;
        int32_t high = *HighestAutoInc;
        auto noteAutoInc = [&](const uint8_t* row) {
            for (size_t fi = 0; fi < Fields.size(); ++fi)
                if (Fields[fi].Type == '+' && !AllZero(row + Offsets[fi], 4))
                    high = std::max<int32_t>(high, static_cast<int32_t>(BigSigned(row + Offsets[fi], 4)));
        };
        for (const Table::Change& c : changes) {
            if (c.What == Table::Change::Delete) {
                // After the erase the following record has this same index, so the hint is right
                // for a batch deleting in order.
                hint = find(c);
                eraseRecord(hint);
                continue;
            }
            Record r = c.After;
            NumberAutoInc(r, next);
            if (c.What == Table::Change::Insert) {
                std::vector<uint8_t> encoded = EncodeRecord(r, pending);
                noteAutoInc(encoded.data());
                // Passing Count as the row to skip means no row is skipped, so any equal key is
                // refused. Without a key the record goes to the end.
                last = keys > 0 ? placeFor(encoded.data(), Count) : Count;
                insertRecord(last, encoded);
                hint = last + 1;
                continue;
            }
            const size_t at = find(c);
            KeepUneditedColumns(c, Row(at), r);
            std::vector<uint8_t> encoded = EncodeRecord(r, pending);
            noteAutoInc(encoded.data());
            // Has to run while Row(at) still holds the old record, as the blob cells are compared
            // with it.
            KeepUnchangedBlobs(encoded.data(), Row(at), pending);
            if (keys > 0 && CompareRows(Row(at), encoded.data(), keys) != 0) {
                // The new place is sought before the old row is erased, so a duplicate key is
                // refused first; the record's own row is left out of that check.
                const size_t to = placeFor(encoded.data(), at);
                eraseRecord(at);
                // Erasing the old row shifts those after it down by one. From 3 to 7 the record
                // goes in at 6; from 3 to 2 it stays 2.
                last = to > at ? to - 1 : to;
                insertRecord(last, encoded);
                hint = last + 1;
                continue;
            }
            // The same place: the record changes where it is, its index entries where they differ.
            const uint32_t block = BlockOfRow(at);
            for (auto& s : Secondaries) {
                // Both get the same block as hint, so they differ only if an indexed or key
                // field's bytes changed.
                const auto before = indexRow(s, Row(at), block), after = indexRow(s, encoded.data(), block);
                if (before == after) continue;
                Impl& xi = *s.X;
                const size_t xat = indexFind(xi, before.data());
                // Records can differ in bytes yet compare equal, as when the index's order ignores
                // letter case. Then the entry keeps its place and is only overwritten.
                if (xi.CompareRows(xi.Row(xat), after.data(), static_cast<size_t>(xi.Info.KeyFieldCount)) != 0) {
                    xi.EraseRow(xat);
                    size_t f2 = 0, t2 = 0;
                    xi.InsertRow(indexPlace(xi, after.data()), after.data(), f2, t2);
                } else {
                    std::memcpy(xi.Rows.data() + xat * xi.RecordSize(), after.data(), xi.RecordSize());
                    xi.MarkDirty(xi.BlockOfRow(xat));
                }
            }
            // Done after the index work, which still needed the old row to find its entries.
            std::memcpy(Rows.data() + at * rs, encoded.data(), rs);
            MarkDirty(block);
            last = at;
            hint = at + 1;
        }

        // With 10 blocks, 6 dirty ones lead to a rewrite and 5 do not. Chains of up to 8 blocks
        // are always written in place.
        if (Chain.size() > 8 && 2 * Dirty.size() > Chain.size()) {
            // Most blocks changed: one rewrite costs less than a journal of them all.
            std::vector<uint8_t> rows = Rows.Take();
            // The rows have been kept in order by every change, so Commit is told not to expect
            // them unsorted.
            Commit(std::move(rows), Count, std::move(pending), nullptr, true);
            return true;
        }
        // What the dirty blocks look like now, blobs placed.
        InPlaceWrite out(Path);
        // New blobs are added to a copy, which replaces Mb only once the files are written.
        std::vector<uint8_t> mb = Mb;
        auto stageData = [&](Impl& t, const fs::path& path) {
            // Sorted for the binary search below; the loop itself follows the chain, so first
            // stays in step with the rows.
            std::sort(t.Dirty.begin(), t.Dirty.end());
            size_t first = 0;
            for (size_t p = 0; p < t.Chain.size(); first += t.Chain[p].Count, ++p) {
                if (!std::binary_search(t.Dirty.begin(), t.Dirty.end(), t.Chain[p].Number)) continue;
                // Must come before BlockImage, as it changes the blob cells in Rows that the image
                // copies. Only the table itself has blobs to place, not its indexes.
                if (&t == this && hasBlob) PlaceBlobs(Rows.data(), first, first + Chain[p].Count, pending, mb);
                std::vector<uint8_t> b = t.BlockImage(p, first);
                if (t.Cipher) t.Cipher->EncryptBlock(b.data(), b.size(), t.Chain[p].Number);
                // Blocks count from 1. With a header of 2048 bytes and blocks of 4096, block 3
                // goes to 2048 + 2 * 4096 = 10240.
                const size_t at = static_cast<size_t>(t.HeaderSize) + (t.Chain[p].Number - 1) * b.size();
                out.Write(path, at, std::move(b));
            }
            uint8_t* h = t.Header.data();
            Put32(h + header::RecordCount, static_cast<uint32_t>(t.Count));
            Put16(h + header::BlocksInUse, t.FileBlocks);
            Put16(h + header::BlocksInFile, t.FileBlocks);
            Put16(h + header::FirstBlock, t.Chain.empty() ? 0 : t.Chain.front().Number);
            Put16(h + header::LastBlock, t.FileBlocks);
            Put16(h + header::BlocksUsed, t.FileBlocks);
            h[header::ModifiedFlags] = 0;
            h[header::ModifiedFlags2] = 0;
            // A single byte that wraps from 255 to 0.
            h[header::ChangeCount] = static_cast<uint8_t>(h[header::ChangeCount] + 1);
        };
        stageData(*this, Path);
        // Set before the header is staged, so the counter reaches the file in the same write as
        // the records.
        Put32(Header.data() + header::AutoInc, static_cast<uint32_t>(high));
        out.Write(Path, 0, Header);
        if (mb.size() > mbBefore) {
            std::vector<uint8_t> tail(mb.begin() + static_cast<long>(mbBefore), mb.end());
            if (Cipher) Cipher->EncryptBlobFile(tail.data(), tail.size());
            out.Write(MbPath, mbBefore, std::move(tail));
        }
        if (keys) {
            std::vector<FieldDef> keyFields(Fields.begin(), Fields.begin() + static_cast<long>(keys));
            const size_t keySize = static_cast<size_t>(Offsets[keys - 1] + FieldDataSize(Fields[keys - 1]));
            // The index is built whole in memory, but only blocks that differ from the kept image
            // are staged. The old image must stay until that comparison is done.
            auto now = BuildIndexFile(ChainIndex(keySize), keyFields, Info.VersionByte, 1, static_cast<uint8_t>(SortByte),
                                      px.filename().string());
            StageIndexChanges(out, px, PxImage, now, Cipher.get());
            PxImage = std::move(now);
        }
        for (auto& s : Secondaries) {
            Impl& xi = *s.X;
            stageData(xi, xi.Path);
            out.Write(xi.Path, 0, xi.Header);
            std::vector<FieldDef> ykeys(xi.Fields.begin(), xi.Fields.end() - 1);
            // Leaves out the two bytes of the hint at the end of the record, matching the key
            // fields without their last one.
            auto now = BuildIndexFile(xi.ChainIndex(xi.RecordSize() - 2), ykeys, xi.Info.VersionByte, s.YType,
                                      static_cast<uint8_t>(xi.SortByte), s.YName);
            StageIndexChanges(out, s.YPath, s.YImage, now, Cipher.get());
            s.YImage = std::move(now);
        }
        {
            // The files are held only while the staged writes are applied, so loads by others wait
            // no longer than that.
            FilesHeld held(*Lock);
            out.Apply();
        }
        Mb = std::move(mb);
        HighestAutoInc = high;
        Info.NextAutoInc = high + 1;
        // Takes the identity the file has after this write, so that its new size and time are not
        // taken for another program's change.
        Id = IdOf(Path);
        return true;
    } catch (const NeedsRewrite&) {
        Load();  // the files are as they were: start the write again from them
        known = false;  // records read again are not the snapshot's bytes
        return false;
    } catch (...) {
        // Errors such as a duplicate key can come after earlier changes of the batch were made in
        // memory, so the table is loaded again before the error goes on to the caller.
        Load();
        throw;
    }
}

}  // namespace paradox
