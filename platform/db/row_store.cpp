/*
 * Keeps rows in three places: unchanged source records, a run of slots for ids added in sequence,
 * and an ordered map for ids that fit neither. Lookups try the slots, then the source range, then
 * the map, so an id may belong to only one of them, which Put ensures when it picks a place. A
 * source record that is changed or deleted is flagged gone, and its new row, if it has one, waits
 * in replaced_ under the same id. Iterators merge the three places by smallest id.
 */
#include "platform/db/row_store.h"

#include <stdexcept>
#include <string>

namespace db {

namespace {
// Empty slots a new id may leave behind the last one before it goes to the map instead.
constexpr std::uint64_t kMaxGap = 64;
}  // namespace

// The source comes in by value, so it survives clear() even when it is the one already held. A
// null source leaves an empty store.
void RowStore::Assign(std::shared_ptr<const Source> source, std::uint64_t first) {
    clear();
    source_ = std::move(source);
    first_ = first;
    baseCount_ = source_ ? source_->Count() : 0;
}

void RowStore::clear() {
    source_.reset();
    first_ = 0;
    baseCount_ = 0;
    gone_.clear();
    goneCount_ = 0;
    replaced_.clear();
    addedFirst_ = 0;
    added_.clear();
    newCount_ = 0;
    other_.clear();
}

// Returns nullptr for an unchanged source record as well as for a missing row, so callers test
// OnSource first to tell the two apart.
const Row* RowStore::Held(std::uint64_t id) const {
    if (InAdded(id)) {
        const auto& slot = added_[static_cast<std::size_t>(id - addedFirst_)];
        return slot ? &*slot : nullptr;
    }
    if (InBase(id)) {
        if (!Gone(static_cast<std::size_t>(id - first_))) return nullptr;
        auto it = replaced_.find(id);
        return it == replaced_.end() ? nullptr : &it->second;
    }
    auto it = other_.find(id);
    return it == other_.end() ? nullptr : &it->second;
}

bool RowStore::Get(std::uint64_t id, Row& out) const {
    if (OnSource(id)) {
        source_->Read(static_cast<std::size_t>(id - first_), out);
        return true;
    }
    const Row* r = Held(id);
    if (!r) return false;
    out = *r;
    return true;
}

Row RowStore::at(std::uint64_t id) const {
    Row r;
    if (!Get(id, r)) throw std::out_of_range("no row " + std::to_string(id));
    return r;
}

Value RowStore::ValueAt(std::uint64_t id, std::size_t column) const {
    if (OnSource(id)) return source_->ReadValue(static_cast<std::size_t>(id - first_), column);
    const Row* r = Held(id);
    if (!r || column >= r->size()) return Value();
    return (*r)[column];
}

// For a source record the result is scratch itself, so the next call with the same scratch
// overwrites it. A missing row or column gives a null value there too.
const Value& RowStore::Peek(std::uint64_t id, std::size_t column, Value& scratch) const {
    if (OnSource(id)) return scratch = source_->ReadValue(static_cast<std::size_t>(id - first_), column);
    const Row* r = Held(id);
    if (r && column < r->size()) return (*r)[column];
    return scratch = Value();
}

// Must run once per record, since size() subtracts goneCount_; both callers check Gone first. The
// flags are allocated at the first change, so an unmodified table carries none.
void RowStore::MarkGone(std::size_t i) {
    if (gone_.empty()) gone_.assign(baseCount_, false);
    gone_[i] = true;
    ++goneCount_;
}

const Row& RowStore::Put(std::uint64_t id, Row row) {
    if (InBase(id)) {
        const auto i = static_cast<std::size_t>(id - first_);
        // A record deleted earlier is already gone, so putting it back only adds to replaced_ and
        // the count stays right.
        if (!Gone(i)) MarkGone(i);
        return replaced_.insert_or_assign(id, std::move(row)).first->second;
    }
    if (!InAdded(id)) {
        // A slot for the id when it follows the slots closely (or starts them), and the slots
        // would then reach over no source record and no row of the map.
        const std::uint64_t end = added_.empty() ? id : addedFirst_ + added_.size();
        const std::uint64_t start = added_.empty() ? id : addedFirst_;
        // With slots for 100 to 104, end is 105: id 107 leaves a gap of 2 and gets a slot, with
        // 105 and 106 left empty, while id 170 leaves 65 and goes to the map.
        const bool follows = id >= end && id - end <= kMaxGap;
        const bool overSource = baseCount_ && start < first_ + baseCount_ && id >= first_;
        auto past = other_.lower_bound(end);
        const bool overOther = past != other_.end() && past->first <= id;
        if (!follows || overSource || overOther) return other_.insert_or_assign(id, std::move(row)).first->second;
        if (added_.empty()) addedFirst_ = id;
        added_.resize(static_cast<std::size_t>(id - addedFirst_) + 1);
    }
    auto& slot = added_[static_cast<std::size_t>(id - addedFirst_)];
    // Only an empty slot adds a row; overwriting a filled one must not raise newCount_.
    if (!slot) ++newCount_;
    slot = std::move(row);
    return *slot;
}

void RowStore::erase(std::uint64_t id) {
    if (InAdded(id)) {
        auto& slot = added_[static_cast<std::size_t>(id - addedFirst_)];
        if (!slot) return;
        slot.reset();
        // Once no slot holds a row the run is dropped, so the next Put may start a new one at
        // another id.
        if (--newCount_ == 0) added_.clear();
        return;
    }
    if (InBase(id)) {
        const auto i = static_cast<std::size_t>(id - first_);
        if (Gone(i)) replaced_.erase(id);  // a replaced record: its row goes
        else MarkGone(i);
        return;
    }
    other_.erase(id);
}

// Stops at replaced records as well, because they still have a row to show at their old place in
// the order.
std::size_t RowStore::SkipGone(std::size_t i) const {
    if (gone_.empty()) return i;
    while (i < baseCount_ && gone_[i] && !replaced_.count(first_ + i)) ++i;
    return i;
}

std::size_t RowStore::SkipEmpty(std::size_t i) const {
    while (i < added_.size() && !added_[i]) ++i;
    return i;
}

RowStore::const_iterator RowStore::begin() const {
    const_iterator it;
    it.store_ = this;
    it.base_ = SkipGone(0);
    it.added_ = SkipEmpty(0);
    it.other_ = other_.begin();
    return it;
}

RowStore::const_iterator RowStore::end() const {
    const_iterator it;
    it.store_ = this;
    it.base_ = baseCount_;
    it.added_ = added_.size();
    it.other_ = other_.end();
    return it;
}

// With candidates 3 in the source, 10 in the slots and 7 in the map, this picks the source; once
// that passes 7, the map is next.
RowStore::const_iterator::From RowStore::const_iterator::Next() const {
    From from = From::None;
    std::uint64_t least = 0;
    auto take = [&](bool there, std::uint64_t id, From which) {
        if (there && (from == From::None || id < least)) {
            from = which;
            least = id;
        }
    };
    take(base_ < store_->baseCount_, store_->first_ + base_, From::Base);
    take(added_ < store_->added_.size(), store_->addedFirst_ + added_, From::Added);
    // The id is evaluated before take looks at its first argument, so the end of the map must not
    // be dereferenced here.
    take(other_ != store_->other_.end(), other_ == store_->other_.end() ? 0 : other_->first, From::Other);
    return from;
}

std::uint64_t RowStore::const_iterator::id() const {
    switch (Next()) {
        case From::Base: return store_->first_ + base_;
        case From::Added: return store_->addedFirst_ + added_;
        case From::Other: return other_->first;
        case From::None: break;
    }
    return 0;
}

std::pair<std::uint64_t, Row> RowStore::const_iterator::operator*() const {
    std::pair<std::uint64_t, Row> out;
    switch (Next()) {
        case From::Base:
            out.first = store_->first_ + base_;
            if (store_->Gone(base_)) out.second = store_->replaced_.at(out.first);
            else store_->source_->Read(base_, out.second);
            break;
        case From::Added:
            out.first = store_->addedFirst_ + added_;
            out.second = *store_->added_[added_];
            break;
        case From::Other: out = *other_; break;
        case From::None: break;
    }
    return out;
}

// Moves only the position that supplied the current row; the other two already stand on their next
// candidates. At the end it does nothing.
RowStore::const_iterator& RowStore::const_iterator::operator++() {
    switch (Next()) {
        case From::Base: base_ = store_->SkipGone(base_ + 1); break;
        case From::Added: added_ = store_->SkipEmpty(added_ + 1); break;
        case From::Other: ++other_; break;
        case From::None: break;
    }
    return *this;
}

}  // namespace db
