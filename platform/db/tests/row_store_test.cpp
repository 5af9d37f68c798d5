// Rows over a back end's records: the records read through, changes and new rows kept beside
// them, one order of ids for both.
#include <gtest/gtest.h>

#include <map>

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

// Any mix of puts and deletes, of ids below, on, just after and far after the records, reads
// as a plain map of ids to rows would: same ids in the same order, same rows.
TEST(RowStore, ReadsAsAMapWhateverTheIds) {
    std::uint64_t seed = 12345;
    auto next = [&](std::uint64_t n) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return (seed >> 33) % n;
    };
    for (int round = 0; round < 40; ++round) {
        RowStore s;
        std::map<std::uint64_t, Row> want;
        const std::size_t records = next(3) == 0 ? 0 : next(50);
        s.Assign(std::make_shared<Numbered>(records), 100);
        for (std::size_t i = 0; i < records; ++i) want[100 + i] = {Value(static_cast<std::int64_t>(i * 10)), Value("r" + std::to_string(i))};
        std::uint64_t fresh = 100 + records;
        for (int step = 0; step < 300; ++step) {
            std::uint64_t id;
            switch (next(6)) {
                case 0: id = next(100); break;                     // below the records
                case 1: id = 100 + next(records + 1); break;       // on them (or the first after)
                case 2: id = fresh++; break;                       // new ids in order
                case 3: id = fresh + 65 + next(500); break;        // far after
                default: id = 100 + next(records + 200); break;    // anywhere near
            }
            if (next(3) == 0) {
                s.erase(id);
                want.erase(id);
            } else {
                Row r{Value(static_cast<std::int64_t>(step)), Value("p" + std::to_string(id))};
                s.Put(id, r);
                want[id] = r;
            }
        }
        const std::vector<std::pair<std::uint64_t, Row>> rows(want.begin(), want.end());
        ASSERT_EQ(All(s), rows) << "round " << round;
        ASSERT_EQ(s.size(), want.size());
        for (std::uint64_t id = 0; id < fresh + 600; ++id) {
            const auto it = want.find(id);
            ASSERT_EQ(s.contains(id), it != want.end()) << id;
            Value scratch;
            if (it != want.end()) {
                ASSERT_EQ(s.Peek(id, 1, scratch), it->second[1]) << id;
                ASSERT_EQ(s.Held(id) != nullptr, !s.SourceIndex(id).has_value()) << id;
            }
        }
    }
}
