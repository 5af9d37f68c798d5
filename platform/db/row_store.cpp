#include "platform/db/row_store.h"

#include <stdexcept>

namespace db {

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
    own_.clear();
}

bool RowStore::contains(std::uint64_t id) const { return OnSource(id) || own_.count(id); }

bool RowStore::Get(std::uint64_t id, Row& out) const {
    if (OnSource(id)) {
        source_->Read(static_cast<std::size_t>(id - first_), out);
        return true;
    }
    auto it = own_.find(id);
    if (it == own_.end()) return false;
    out = it->second;
    return true;
}

Row RowStore::at(std::uint64_t id) const {
    Row r;
    if (!Get(id, r)) throw std::out_of_range("no row " + std::to_string(id));
    return r;
}

Value RowStore::ValueAt(std::uint64_t id, std::size_t column) const {
    if (OnSource(id)) return source_->ReadValue(static_cast<std::size_t>(id - first_), column);
    auto it = own_.find(id);
    if (it == own_.end() || column >= it->second.size()) return Value();
    return it->second[column];
}

const Row& RowStore::Put(std::uint64_t id, Row row) {
    if (OnSource(id)) {
        if (gone_.empty()) gone_.assign(baseCount_, false);
        gone_[static_cast<std::size_t>(id - first_)] = true;
        ++goneCount_;
    }
    return own_.insert_or_assign(id, std::move(row)).first->second;
}

void RowStore::erase(std::uint64_t id) {
    if (own_.erase(id)) return;  // a replaced record of the source is already gone
    if (!OnSource(id)) return;
    if (gone_.empty()) gone_.assign(baseCount_, false);
    gone_[static_cast<std::size_t>(id - first_)] = true;
    ++goneCount_;
}

std::size_t RowStore::SkipGone(std::size_t i) const {
    if (gone_.empty()) return i;
    while (i < baseCount_ && gone_[i]) ++i;
    return i;
}

RowStore::const_iterator RowStore::begin() const {
    const_iterator it;
    it.store_ = this;
    it.base_ = SkipGone(0);
    it.own_ = own_.begin();
    return it;
}

RowStore::const_iterator RowStore::end() const {
    const_iterator it;
    it.store_ = this;
    it.base_ = baseCount_;
    it.own_ = own_.end();
    return it;
}

bool RowStore::const_iterator::OnBase() const {
    if (base_ >= store_->baseCount_) return false;
    return own_ == store_->own_.end() || store_->first_ + base_ < own_->first;
}

std::uint64_t RowStore::const_iterator::id() const { return OnBase() ? store_->first_ + base_ : own_->first; }

std::pair<std::uint64_t, Row> RowStore::const_iterator::operator*() const {
    std::pair<std::uint64_t, Row> out;
    if (OnBase()) {
        out.first = store_->first_ + base_;
        store_->source_->Read(base_, out.second);
    } else {
        out = *own_;
    }
    return out;
}

RowStore::const_iterator& RowStore::const_iterator::operator++() {
    if (OnBase()) base_ = store_->SkipGone(base_ + 1);
    else ++own_;
    return *this;
}

}  // namespace db
