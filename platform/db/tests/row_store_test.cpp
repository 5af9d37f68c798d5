// Rows over a back end's records: the records read through, changes and new rows kept beside
// them, one order of ids for both.
#include <gtest/gtest.h>

#include "platform/db/row_store.h"

using namespace db;

namespace {

// Records 0..n-1 holding (index * 10, "r<index>").
class Numbered : public RowStore::Source {
public:
    explicit Numbered(std::size_t n) : n_(n) {}
    std::size_t Count() const override { return n_; }
    void Read(std::size_t i, Row& out) const override { out = {Value(static_cast<std::int64_t>(i * 10)), Value("r" + std::to_string(i))}; }
    Value ReadValue(std::size_t i, std::size_t c) const override {
        Row r;
        Read(i, r);
        return c < r.size() ? r[c] : Value();
    }

private:
    std::size_t n_;
};

std::vector<std::pair<std::uint64_t, Row>> All(const RowStore& s) {
    std::vector<std::pair<std::uint64_t, Row>> out;
    for (const auto& [id, row] : s) out.emplace_back(id, row);
    return out;
}

}  // namespace

TEST(RowStore, ChangesAndNewRowsMergeWithTheRecordsInIdOrder) {
    RowStore s;
    s.Assign(std::make_shared<Numbered>(4), 100);  // ids 100..103
    s.Put(101, {Value(1), Value("changed")});
    s.erase(102);
    s.Put(104, {Value(2), Value("new")});
    s.Put(99, {Value(3), Value("before")});
    s.erase(104);
    s.Put(105, {Value(4), Value("last")});
    s.erase(101);  // a changed record removed

    const std::vector<std::pair<std::uint64_t, Row>> want = {
        {99, {Value(3), Value("before")}}, {100, {Value(0), Value("r0")}}, {103, {Value(30), Value("r3")}},
        {105, {Value(4), Value("last")}}};
    EXPECT_EQ(All(s), want);
    EXPECT_EQ(s.size(), 4u);
    for (std::uint64_t gone : {101u, 102u, 104u, 106u}) {
        EXPECT_FALSE(s.contains(gone)) << gone;
        Row r;
        EXPECT_FALSE(s.Get(gone, r)) << gone;
    }
    EXPECT_THROW(s.at(102), std::out_of_range);
    EXPECT_EQ(s.ValueAt(103, 1), Value("r3"));
    EXPECT_EQ(s.ValueAt(105, 7), Value());  // past the row's end

    // A copy changes on its own, the records shared.
    RowStore copy = s;
    copy.Put(100, {Value(5), Value("copy")});
    EXPECT_EQ(s.at(100), (Row{Value(0), Value("r0")}));
    EXPECT_EQ(copy.at(100), (Row{Value(5), Value("copy")}));
    EXPECT_EQ(copy.size(), 4u);

    s.Assign(std::make_shared<Numbered>(2), 200);
    EXPECT_EQ(s.size(), 2u);
    EXPECT_FALSE(s.contains(99));
    s.clear();
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.begin(), s.end());
}
