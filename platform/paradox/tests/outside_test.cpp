// Tables exchanged with an outside Paradox library (a separate program, see tests/outside/):
// what we write, protected or not, in each supported sort order, it reads right; what it
// writes, we read right. (Its text conversion has no code page 867.)
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/paradox/codepage.h"
#include "platform/paradox/format.h"
#include "platform/paradox/table.h"
#include "test_support.h"
#include "test_support/scratch_dir.h"

using namespace paradox;
namespace fs = std::filesystem;

namespace {

#ifdef QUIRA_PXOUTSIDE
// The build passes the helper program's path in this macro. Without it the pointer is null and the
// tests skip themselves.
const char* kOutside = QUIRA_PXOUTSIDE;
#else
const char* kOutside = nullptr;
#endif

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, which has
// to be the test body. The do-while makes it one statement that takes a semicolon.
#define REQUIRE_OUTSIDE()                                                         \
    do {                                                                          \
        if (!kOutside) GTEST_SKIP() << "the outside Paradox library is not installed"; \
    } while (0)

const std::string kPassword = "8KQ7T1W";

// Runs the command through the shell, so callers quote the paths themselves. The output is read to
// its end before pclose waits for the program; a program that still had output to write could
// otherwise fail or block. The status is that of pclose, 0 for a clean exit.
std::string RunOutside(const std::string& command, int* status = nullptr) {
    FILE* p = ::popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int rc = ::pclose(p);
    if (status) *status = rc;
    return out;
}

// Keeps empty cells, so columns never shift: "a<TAB><TAB>b" gives "a", "" and "b". An empty line
// gives one empty cell.
std::vector<std::vector<std::string>> Lines(const std::string& text) {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        size_t at = 0;
        while (true) {
            size_t tab = line.find('\t', at);
            cells.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
            if (tab == std::string::npos) break;
            at = tab + 1;
        }
        out.push_back(cells);
    }
    return out;
}

// What the outside library reads from a file: its records, after the two header lines.
std::vector<std::vector<std::string>> OutsideRows(const fs::path& file, std::string* facts = nullptr) {
    int status = 0;
    // Error output is merged in, so the program's messages are part of the text that is split into
    // lines. The status check is what tells a failed run from a good one.
    auto lines = Lines(RunOutside(std::string(kOutside) + " dump '" + file.string() + "' 2>&1", &status));
    EXPECT_EQ(status, 0) << file;
    // With fewer than the two header lines there are no records, and begin() + 2 below would run
    // past the end.
    if (lines.size() < 2) return {};
    // The facts line contains no tab, so its first cell is the whole line.
    if (facts) *facts = lines[0][0];
    return {lines.begin() + 2, lines.end()};
}

// Renders a value the way the outside program prints it, so both sides compare as text: null as \N
// and numbers with fifteen significant digits. Kinds not handled here give "?".
std::string Text(const Value& v) {
    if (IsNull(v)) return "\\N";
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&v)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.15g", *d);
        return buf;
    }
    return "?";
}

// Accented and plain letters, "ch" and both cases of one word are mixed, because these are the
// places where the sort orders disagree.
const std::vector<std::string> kWords = {"chata", "cesta", "Čáp", "čára", "hora", "Zima", "zima", "řeka", "ruka",
                                         "šum", "sůl", "žába", "ábel", "Adam", "ídy", "iglú", "ďas", "ťuk", "ňadra"};

}  // namespace

TEST(Outside, OurTablesInEverySortOrderReadRightProtectedOrNot) {
    REQUIRE_OUTSIDE();
    struct Case {
        int CodePage;
        const char* Order;
        bool Protected;
    };
    for (const Case& c : {Case{1250, "ANCZECH", false}, Case{1250, "ANCZECH", true}, Case{1250, "ANSIINTL", false},
                          Case{852, "czech", false}, Case{852, "INTL", true}, Case{1250, "ascii", false}}) {
        SCOPED_TRACE(std::string(c.Order) + " " + std::to_string(c.CodePage) + (c.Protected ? " protected" : ""));
        auto dir = testsupport::ScratchDir(std::string("outside-") + c.Order + std::to_string(c.CodePage) +
                                           (c.Protected ? "p" : ""));
        CreateOptions o;
        o.CodePage = c.CodePage;
        o.SortOrder = c.Order;
        o.BlockSize = 1024;
        if (c.Protected) o.Password = kPassword;
        auto t = Table::Create(dir / "T.DB", {{"NAZEV", 'A', 24}, {"KOD", 'I', 0}, {"DRUH", 'A', 12}, {"PLOCHA", 'N', 0}}, 2, o);
        std::vector<Record> rows;
        int k = 0;
        // Twelve rounds of the 19 words give 228 records. Each word repeats, so the round number
        // in KOD is what makes the two-field key unique.
        for (int round = 0; round < 12; ++round)
            for (const auto& w : kWords)
                rows.push_back({Value{w}, Value{int64_t{round}}, Value{kWords[static_cast<size_t>(++k * 7) % kWords.size()]},
                                k % 5 ? Value{k * 0.25} : Value{}});
        t.AppendAll(rows);
        t.AddIndex("ixDruh", {"DRUH"}, true);

        // The data file: every record in our key order.
        std::string facts;
        auto outside = OutsideRows(dir / "T.DB", &facts);
        // The code page and the protection mark are looked for in the facts line as one piece of
        // text, such as "codepage 1250 encrypted 1".
        EXPECT_NE(facts.find("codepage " + std::to_string(c.CodePage) + " encrypted " + (c.Protected ? "1" : "0")),
                  std::string::npos)
            << facts;
        const auto ours = t.ReadAll();
        // The loop reads both lists at the same position, so their lengths must agree first.
        ASSERT_EQ(outside.size(), ours.size());
        for (size_t i = 0; i < ours.size(); ++i) {
            ASSERT_EQ(outside[i].size(), 4u);
            EXPECT_EQ(outside[i][0], Text(ours[i][0])) << i;
            EXPECT_EQ(outside[i][1], Text(ours[i][1])) << i;
            EXPECT_EQ(outside[i][2], Text(ours[i][2])) << i;
            // A null number comes out of the outside library as 0 instead of \N, so that is what
            // is expected for every fifth record.
            EXPECT_EQ(outside[i][3], IsNull(ours[i][3]) ? "0" : Text(ours[i][3])) << i;
        }
        // The primary index: each data block's first key, in the table's order.
        auto px = OutsideRows(dir / "T.PX");
        // With only one or two entries, the loop below would say little about the order of blocks.
        ASSERT_GT(px.size(), 2u);
        // The password is passed for the plain tables too, where it is not needed.
        auto blocks = Table::Open(dir / "T.DB", OpenMode::ReadOnly, {kPassword});
        // A block of 1024 bytes gives 6 to its own header. A record takes 24 + 4 + 12 + 8 = 48
        // bytes, so 21 fit, and index entry 1 must hold the key of record 21. This relies on the
        // blocks being filled in full, as the single AppendAll leaves them.
        const size_t perBlock = (1024 - 6) / static_cast<size_t>(blocks.Info().RecordSize);
        for (size_t b = 0; b < px.size(); ++b) {
            // A primary index names no code page: the library gives its bytes as stored.
            EXPECT_EQ(px[b][0], EncodeText(c.CodePage, Text(ours[b * perBlock][0]))) << "index entry " << b;
            EXPECT_EQ(px[b][1], Text(ours[b * perBlock][1])) << "index entry " << b;
        }
        // The secondary index: its records in its order, which is the table's.
        auto xs = OutsideRows(dir / "T.XG0");
        ASSERT_EQ(xs.size(), ours.size());
        // Each row is compared with the one before it, so the loop starts at 1.
        for (size_t i = 1; i < xs.size(); ++i) {
            // Byte order is the order of the code page's bytes, the others of the letters.
            auto compare = [&](const std::string& x, const std::string& y) {
                // The dump is in UTF-8, whose byte order differs from the code page's. In 1250 "š"
                // is 0x9A and "Č" is 0xC8, so "š" comes first, while in UTF-8 "Č" does. Both texts
                // are therefore encoded back before comparing.
                if (t.KeyCollation() == Collation::Bytes) return EncodeText(c.CodePage, x).compare(EncodeText(c.CodePage, y));
                return CompareValues(Value{x}, Value{y}, t.KeyCollation());
            };
            int byText = compare(xs[i - 1][0], xs[i][0]);
            // An index row holds DRUH and then the table's key, so NAZEV decides between equal
            // DRUH texts. KOD is not compared, which is why equal rows are allowed below.
            if (!byText) byText = compare(xs[i - 1][1], xs[i][1]);
            EXPECT_LE(byText, 0) << "secondary index rows " << i - 1 << " and " << i;
        }
    }
}

TEST(Outside, TablesItWritesReadRightHere) {
    REQUIRE_OUTSIDE();
    auto dir = testsupport::ScratchDir("outside-written");
    {
        // The inner block closes the stream, so the password is on disk before the outside program
        // reads it.
        std::ofstream pw(dir / "password.txt");
        pw << kPassword << "\n";
    }
    // The first row ends in two empty cells, which must come back as nulls. The others carry Czech
    // letters, a negative number and dates on both sides of 2000.
    const std::string rows = "1\tSmrk ztepilý\t\t\n2\tŽluťoučký kůň\t1.5\t2024-01-31\n3\tPříliš čárek: áčďéěíňóřšťúůýž\t-2.25\t1999-12-31\n";
    {
        std::ofstream in(dir / "rows.txt", std::ios::binary);
        in << rows;
    }
    for (bool protect : {false, true}) {
        SCOPED_TRACE(protect ? "protected" : "plain");
        const fs::path db = dir / (protect ? "P.DB" : "W.DB");
        int status = 0;
        // The shell feeds the rows in as standard input. The password argument is added only for
        // the protected table, since its presence is what turns protection on.
        RunOutside(std::string(kOutside) + " write '" + db.string() + "' 1250" +
                (protect ? " '" + (dir / "password.txt").string() + "'" : "") + " < '" + (dir / "rows.txt").string() + "'",
            &status);
        ASSERT_EQ(status, 0);
        // The wrong password stands first, so the protected table opens only if the later one is
        // tried as well.
        auto t = Table::Open(db, OpenMode::ReadOnly, {"zq", kPassword});
        EXPECT_EQ(t.Info().CodePage, 1250);
        EXPECT_EQ(t.Info().Encrypted, protect);
        ASSERT_EQ(t.RecordCount(), 3u);
        auto all = t.ReadAll();
        EXPECT_EQ(all[0], (Record{Value{int64_t{1}}, Value{std::string("Smrk ztepilý")}, Value{}, Value{}}));
        EXPECT_EQ(all[1], (Record{Value{int64_t{2}}, Value{std::string("Žluťoučký kůň")}, Value{1.5}, Value{Date{2024, 1, 31}}}));
        EXPECT_EQ(all[2], (Record{Value{int64_t{3}}, Value{std::string("Příliš čárek: áčďéěíňóřšťúůýž")}, Value{-2.25},
                                  Value{Date{1999, 12, 31}}}));
        // The plain table would read without a password, so the refusal is expected only of the
        // protected one.
        if (protect) {
            EXPECT_THROW(Table::Open(db, OpenMode::ReadOnly).ReadAll(), Error);
        }
    }
}

TEST(Outside, TablesChangedRecordByRecordReadRight) {
    // Posts and edits one at a time write blocks in place: full blocks split, the new halves at
    // the end of the file, so chain order is no longer file order.
    REQUIRE_OUTSIDE();
    for (const bool sealed : {false, true}) {
        SCOPED_TRACE(sealed ? "protected" : "plain");
        auto dir = testsupport::ScratchDir(std::string("outside-inplace") + (sealed ? "p" : ""));
        CreateOptions o;
        o.BlockSize = 1024;
        if (sealed) o.Password = kPassword;
        auto t = Table::Create(dir / "T.DB", {{"KOD", 'I', 0}, {"NAZEV", 'A', 24}, {"DRUH", 'A', 12}}, 1, o);
        std::vector<Record> rows;
        // Keys run 0, 10, 20 up to 1990, leaving room between them for the posts below.
        for (int k = 0; k < 200; ++k)
            rows.push_back({Value{int64_t{k * 10}}, Value{kWords[static_cast<size_t>(k) % kWords.size()]}, Value{"d"}});
        t.AppendAll(rows);
        t.AddIndex("ixNazev", {"NAZEV"}, true);
        for (int k = 0; k < 150; ++k) {
            // 199 is prime and k stays below it, so (k * 37) % 199 never repeats. The new keys all
            // end in 3 and so miss the multiples of ten: k = 1 posts 373.
            t.Append({Value{int64_t{(k * 37) % 199 * 10 + 3}}, Value{kWords[static_cast<size_t>(k * 3) % kWords.size()]},
                      Value{"n"}});
            if (k % 5 == 0) {
                // The record count changes as the loop runs, so each position is taken modulo the
                // current one. At k = 0 the loop posts key 3, turns key 0 at position 0 into 5000,
                // and then deletes position 0, which by then is key 3.
                const size_t at = static_cast<size_t>(k * 7) % t.RecordCount();
                Record r = t.ReadRecord(at);
                r[1] = kWords[static_cast<size_t>(k) % kWords.size()];
                if (k % 10 == 0) r[0] = std::get<int64_t>(r[0]) + 5000;  // moves to the end
                t.Update(at, r);
            }
            if (k % 7 == 0) t.Delete(static_cast<size_t>(k * 11) % t.RecordCount());
        }
        const auto ours = t.ReadAll();
        const auto data = format::ReadFile(dir / "T.DB");
        // The file must have grown to several blocks, or there would be no chain worth checking.
        ASSERT_GT(format::U16(data.data() + format::header::BlocksInFile), 10u);
        // In the protected table the blocks are enciphered, so their links can't be read straight
        // from the file.
        if (!sealed) {
            bool outOfOrder = false;  // else nothing was written in place
            // Blocks start at 0x800, and each begins with the number of the next block, 0 at the
            // end of the chain. In a file written in order block 1 names 2 and block 2 names 3, so
            // any other number shows that a split put a block elsewhere.
            for (size_t b = 0x800, n = 1; b + 1024 <= data.size(); b += 1024, ++n)
                outOfOrder = outOfOrder || (format::U16(data.data() + b) != 0 && format::U16(data.data() + b) != n + 1);
            ASSERT_TRUE(outOfOrder);
        }
        auto outside = OutsideRows(dir / "T.DB");
        ASSERT_EQ(outside.size(), ours.size());
        for (size_t i = 0; i < ours.size(); ++i) {
            EXPECT_EQ(outside[i][0], Text(ours[i][0])) << i;
            EXPECT_EQ(outside[i][1], Text(ours[i][1])) << i;
        }
        // A fresh handle reads the files from disk and must agree with what the writing handle
        // returned.
        auto again = Table::Open(dir / "T.DB", OpenMode::ReadOnly, {kPassword});
        EXPECT_EQ(again.ReadAll(), ours);
        // The secondary index: one record per table record, in its order, hints at their blocks.
        auto xs = OutsideRows(dir / "T.XG0");
        ASSERT_EQ(xs.size(), ours.size());
        // Pairs of name and key are compared as multisets, so a missing, stale or doubled index
        // row shows up apart from any mistake in the order.
        std::multiset<std::pair<std::string, std::string>> want, got;
        for (const auto& r : ours) want.insert({Text(r[1]), Text(r[0])});
        for (size_t i = 0; i < xs.size(); ++i) {
            got.insert({xs[i][0], xs[i][1]});
            if (i > 0) {
                int byText = CompareValues(Value{xs[i - 1][0]}, Value{xs[i][0]}, t.KeyCollation());
                // Equal names are ordered by key, compared as numbers because as text "1003" would
                // come before "13". An equal key gives 1 and so fails, since a key may appear only
                // once.
                if (!byText) byText = std::stoi(xs[i - 1][1]) < std::stoi(xs[i][1]) ? -1 : 1;
                EXPECT_LT(byText, 0) << "secondary index rows " << i - 1 << " and " << i;
            }
        }
        EXPECT_EQ(got, want);
    }
}
