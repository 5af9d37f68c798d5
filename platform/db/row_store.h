#pragma once
// The rows of a table by id, in id order. Rows read from a back end stay in the back end's own
// form and are decoded when asked for; only rows changed or added since are held as values, so
// an open table costs little more than its records.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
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
    const Source* GetSource() const { return source_.get(); }
    // The source record row id still is (unchanged since it was assigned).
    std::optional<std::size_t> SourceIndex(std::uint64_t id) const {
        if (!OnSource(id)) return std::nullopt;
        return static_cast<std::size_t>(id - first_);
    }

    std::size_t size() const { return baseCount_ - goneCount_ + replaced_.size() + newCount_ + other_.size(); }
    bool empty() const { return size() == 0; }
    void clear();
    bool contains(std::uint64_t id) const { return OnSource(id) || Held(id); }
    // Copies the row into out (reusing its storage); false when there is none.
    bool Get(std::uint64_t id, Row& out) const;
    Row at(std::uint64_t id) const;  // raises std::out_of_range when there is none
    // One value, null past the row's end; the row must exist.
    Value ValueAt(std::uint64_t id, std::size_t column) const;
    // The row when it is held as values (changed or added), else nullptr.
    const Row* Held(std::uint64_t id) const;
    // ValueAt without a copy for a held row: decoded into scratch otherwise.
    const Value& Peek(std::uint64_t id, std::size_t column, Value& scratch) const;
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
        bool operator==(const const_iterator& o) const {
            return base_ == o.base_ && added_ == o.added_ && other_ == o.other_;
        }

    private:
        friend class RowStore;
        const RowStore* store_ = nullptr;
        std::size_t base_ = 0;   // next source record that is there (or replaced)
        std::size_t added_ = 0;  // next slot of added_ that holds a row
        std::map<std::uint64_t, Row>::const_iterator other_;
        enum class From { Base, Added, Other, None };
        From Next() const;  // which of the three holds the smallest id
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
    std::vector<bool> gone_;  // source records deleted or replaced (empty: none)
    std::size_t goneCount_ = 0;
    // Source records changed since, by id.
    std::unordered_map<std::uint64_t, Row> replaced_;
    // Rows added: ids addedFirst_, addedFirst_ + 1, ... one slot each, as new ids are handed out
    // in order; a slot is empty once its row is deleted.
    std::uint64_t addedFirst_ = 0;
    std::vector<std::optional<Row>> added_;
    std::size_t newCount_ = 0;
    // Rows of any other id (outside the source and the slots).
    std::map<std::uint64_t, Row> other_;

    bool InBase(std::uint64_t id) const { return id >= first_ && id - first_ < baseCount_; }
    bool Gone(std::size_t i) const { return !gone_.empty() && gone_[i]; }
    bool OnSource(std::uint64_t id) const { return InBase(id) && !Gone(static_cast<std::size_t>(id - first_)); }
    bool InAdded(std::uint64_t id) const { return id >= addedFirst_ && id - addedFirst_ < added_.size(); }
    void MarkGone(std::size_t i);
    // The next source record at or after i that is there or replaced.
    std::size_t SkipGone(std::size_t i) const;
    std::size_t SkipEmpty(std::size_t i) const;
};

}  // namespace db
