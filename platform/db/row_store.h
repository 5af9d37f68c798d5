#pragma once
// The rows of a table by id, in id order. Rows read from a back end stay in the back end's own
// form and are decoded when asked for; only rows changed or added since are held as values, so
// an open table costs little more than its records.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/db/value.h"

namespace db {

using Row = std::vector<Value>;

class RowStore {
public:
    // Records of a back end that do not change while they are held.
    class Source {
    public:
        virtual ~Source() = default;
        virtual std::size_t Count() const = 0;
        virtual void Read(std::size_t index, Row& out) const = 0;
        virtual Value ReadValue(std::size_t index, std::size_t column) const = 0;
    };

    // Rows first, first + 1, ... become the source's records; every other row goes.
    void Assign(std::shared_ptr<const Source> source, std::uint64_t first);

    std::size_t size() const { return baseCount_ - goneCount_ + own_.size(); }
    bool empty() const { return size() == 0; }
    void clear();
    bool contains(std::uint64_t id) const;
    // Copies the row into out (reusing its storage); false when there is none.
    bool Get(std::uint64_t id, Row& out) const;
    Row at(std::uint64_t id) const;  // raises std::out_of_range when there is none
    // One value, null past the row's end; the row must exist.
    Value ValueAt(std::uint64_t id, std::size_t column) const;
    // Inserts or replaces; the stored row stays where it is until it changes again.
    const Row& Put(std::uint64_t id, Row row);
    void emplace(std::uint64_t id, Row row) { Put(id, std::move(row)); }
    void erase(std::uint64_t id);

    // Ids and rows in id order; a row is decoded as the iterator reaches it.
    class const_iterator {
    public:
        std::uint64_t id() const;
        std::pair<std::uint64_t, Row> operator*() const;
        const_iterator& operator++();
        bool operator==(const const_iterator& o) const { return base_ == o.base_ && own_ == o.own_; }

    private:
        friend class RowStore;
        const RowStore* store_ = nullptr;
        std::size_t base_ = 0;  // next source record not gone
        std::map<std::uint64_t, Row>::const_iterator own_;
        bool OnBase() const;
    };
    const_iterator begin() const;
    const_iterator end() const;
    template <class F>
    void ForEachId(F&& f) const {
        for (auto it = begin(); it != end(); ++it) f(it.id());
    }

private:
    std::shared_ptr<const Source> source_;
    std::uint64_t first_ = 0;
    std::size_t baseCount_ = 0;
    std::vector<bool> gone_;  // source records deleted or replaced by a row of own_ (empty: none)
    std::size_t goneCount_ = 0;
    std::map<std::uint64_t, Row> own_;
    bool OnSource(std::uint64_t id) const {
        return id >= first_ && id - first_ < baseCount_ && (gone_.empty() || !gone_[static_cast<std::size_t>(id - first_)]);
    }
    std::size_t SkipGone(std::size_t i) const;
};

}  // namespace db
