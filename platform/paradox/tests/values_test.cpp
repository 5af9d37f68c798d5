/*
 * Checks conversions and orderings of single values, then the reading and writing of DBF files.
 * The first tests call functions on fixed inputs: dates to day numbers and back, Czech text order,
 * and sort keys held against the direct comparison pair by pair. The DBF tests work in scratch
 * folders: one file is built byte by byte, so the reader is tested apart from the writer, and the
 * next is written by WriteDbf and read back. The last test gives WriteDbf input it must refuse and
 * looks for files left behind.
 */
#include <gtest/gtest.h>

#include "platform/paradox/collation.h"
#include "platform/paradox/dbf.h"
#include "platform/paradox/table.h"
#include "test_support.h"

#include <cstring>
#include <fstream>
#include "test_support/scratch_dir.h"

using namespace paradox;

// Day 1 is 1 January of year 1. For year 100, 99 years of 365 days and 24 leap days make 36159
// days gone by, so its first day is 36160.
TEST(Values, DayNumbersFollowTheTablesCount) {
    EXPECT_EQ(DaysFromDate({1, 1, 1}), 1);
    EXPECT_EQ(DaysFromDate({100, 1, 1}), 36160);
    EXPECT_EQ(DaysFromDate({1996, 5, 4}), 728783);
    for (int d : {1, 36160, 728783, 730000, 3652059}) EXPECT_EQ(DaysFromDate(DateFromDays(d)), d);
    EXPECT_EQ(DateFromDays(728783), (Date{1996, 5, 4}));
    // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 has one.
    EXPECT_FALSE(IsValidDate({1900, 2, 29}));
    EXPECT_TRUE(IsValidDate({2000, 2, 29}));
}

TEST(Values, DamagedDayNumbersStillReadAsProlepticDates) {
    // A stored day number may be any 32-bit value, so the conversion must not overflow at either
    // end. 146097 days are 400 years, hence day 1 - 146097 = -146096 is 1 January of year 1 - 400
    // = -399.
    const std::pair<int32_t, Date> cases[] = {
        {0, {0, 12, 31}},
        {3652060, {10000, 1, 1}},
        {-146096, {-399, 1, 1}},
        {INT32_MAX, {5879611, 7, 11}},
        {INT32_MIN, {-5879610, 6, 22}},
    };
    for (const auto& [days, date] : cases) EXPECT_EQ(DateFromDays(days), date) << days;
}

TEST(Values, CzechOrder) {
    // Neighbours are compared, so the list itself must be in strict order: lower case before
    // upper, accents after both, and "ch" as a letter of its own after "h".
    const char* ordered[] = {"", "a", "A", "á", "b", "c", "č", "d", "ď", "h", "ch", "Ch", "i", "r", "ř", "s", "š", "z", "ž"};
    for (size_t i = 1; i < std::size(ordered); ++i)
        EXPECT_LT(CompareCzech(ordered[i - 1], ordered[i]), 0) << ordered[i - 1] << " < " << ordered[i];
    EXPECT_EQ(CompareCzech("chata", "chata"), 0);
    EXPECT_LT(CompareCzech("hrad", "chata"), 0);
    // The first letter decides, "č" being a separate letter after "c"; the "z" against "a" that
    // follows is not reached.
    EXPECT_LT(CompareCzech("cz", "čas"), 0);
    EXPECT_LT(CompareCzech("1", "a"), 0);
    // Starts as true, so the false expected below must have been written by the call.
    bool known = true;
    EXPECT_EQ(CollationForSortOrder("nonsense", &known), Collation::Bytes);
    EXPECT_FALSE(known);
    EXPECT_EQ(CollationForSortOrder("ANCZECH", &known), Collation::Czech);
    EXPECT_EQ(CollationForSortOrder("czech"), Collation::Czech);
    EXPECT_EQ(CollationForSortOrder("ascii"), Collation::Bytes);
    EXPECT_LT(CompareValues(Value{}, Value{int64_t{-5}}, Collation::Bytes), 0);
    // Numbers of different stored types are compared by value: 2.5 is greater than the integer 2.
    EXPECT_GT(CompareValues(Value{2.5}, Value{int64_t{2}}, Collation::Bytes), 0);
}

// Collation keys order every pair of texts as the comparison does: levels that are the start
// of the other's, ch, case, accents, digits, punctuation and bytes outside the letters.
TEST(Values, CollationKeysOrderAsTheComparison) {
    // "\xC3" is the first byte of a UTF-8 letter without its second, so malformed text must be
    // ordered consistently too.
    const std::vector<std::string> texts = {"",      "a",     "A",    "á",    "ab",   "aB",   "áb",  "c",    "ch",
                                            "Ch",    "cH",    "chata", "cz",  "čas",  "hrad", "i",   "ř",    "1",
                                            "12",    "a b",   "a-b",  "ß",    "€",    "Že",   "že",  "ž",    "\xC3", "a\x01", "ž\x01", "\t"};
    for (bool czech : {true, false})
        for (const auto& a : texts)
            for (const auto& b : texts) {
                const int want = czech ? CompareCzech(a, b) : CompareInternational(a, b);
                const auto got = CollationKey(a, czech) <=> CollationKey(b, czech);
                // The key order is reduced to -1, 0 or 1 and compared for equality, so both
                // comparison functions must return exactly these values, not just the right sign.
                EXPECT_EQ(got < 0 ? -1 : got > 0 ? 1 : 0, want) << a << " : " << b << (czech ? " czech" : " intl");
            }
}

TEST(Dbf, ReadsTextAndNumbers) {
    auto dir = testsupport::ScratchDir("dbf");
    // Header: version, date, count 2, header 32+2*32+1, record 1+10+8.
    std::string h(32, '\0');
    h[0] = 0x03;
    // The deleted record is counted as well: three records lie in the file and two are expected
    // from the reader.
    h[4] = 3;
    h[8] = static_cast<char>(97);
    h[10] = 19;
    h[29] = 0x64;  // code page 852
    auto field = [](const char* name, char type, int len, int dec) {
        std::string f(32, '\0');
        std::memcpy(f.data(), name, std::strlen(name));
        f[11] = type;
        f[16] = static_cast<char>(len);
        f[17] = static_cast<char>(dec);
        return f;
    };
    std::string data = h + field("NAZEV", 'C', 10, 0) + field("PLOCHA", 'N', 8, 2) + "\x0D";
    // The first byte of a record is its deletion mark, a blank for a live one and '*' for a
    // deleted one.
    data += std::string(" ") + "Lom\xA0      " + "   12.50";  // 0xA0 is á in 852
    data += std::string("*") + "smazany   " + "    1.00";
    // Fields of nothing but blanks must read as null, not as an empty text or 0.
    data += std::string(" ") + "          " + "        ";
    data += "\x1A";
    std::ofstream(dir / "T.DBF", std::ios::binary) << data;
    auto t = DbfTable::Open(dir / "T.DBF");
    EXPECT_EQ(t.CodePage(), 852);
    ASSERT_EQ(t.Fields().size(), 2u);
    EXPECT_EQ(t.Fields()[1].Decimals, 2);
    ASSERT_EQ(t.Records().size(), 2u);
    EXPECT_EQ(t.Records()[0][0], Value{std::string("Lomá")});
    EXPECT_EQ(t.Records()[0][1], Value{12.5});
    EXPECT_TRUE(IsNull(t.Records()[1][0]));
    EXPECT_TRUE(IsNull(t.Records()[1][1]));
    EXPECT_EQ(t.FieldIndex("plocha"), 1);

    // The whole file has 97 + 3 * 19 + 1 = 155 bytes. At 120 it ends 4 bytes into the second
    // record, while the header still promises three.
    data.resize(120);
    std::ofstream(dir / "SHORT.DBF", std::ios::binary) << data;
    EXPECT_THROW(DbfTable::Open(dir / "SHORT.DBF"), Error);
}

TEST(Dbf, WrittenTableReadsBack) {
    auto dir = testsupport::ScratchDir("dbfw");
    const std::vector<DbfField> fields{{"ODDELENI", 'N', 4, 0}, {"POROST", 'C', 5, 0}, {"PLOCHA", 'N', 8, 2}};
    WriteDbf(dir / "P.DBF",  fields,
             {{Value{int64_t{12}}, Value{std::string(" a")}, Value{3.254}},
              {Value{}, Value{std::string("Lož")}, Value{-0.5}}}, 852);
    auto t = DbfTable::Open(dir / "P.DBF");
    EXPECT_EQ(t.CodePage(), 852);
    ASSERT_EQ(t.Fields().size(), 3u);
    EXPECT_EQ(t.Fields()[0].Name, "ODDELENI");
    EXPECT_EQ(t.Fields()[1].Length, 5);
    EXPECT_EQ(t.Fields()[2].Decimals, 2);
    ASSERT_EQ(t.Records().size(), 2u);
    // The integer 12 comes back as a double, since N fields are read as doubles, and 3.254 is
    // rounded to the field's two decimals.
    EXPECT_EQ(t.Records()[0][0], Value{12.0});
    EXPECT_EQ(t.Records()[0][1], Value{std::string(" a")});  // leading blanks are part of the text
    EXPECT_EQ(t.Records()[0][2], Value{3.25});
    EXPECT_TRUE(IsNull(t.Records()[1][0]));
    EXPECT_EQ(t.Records()[1][1], Value{std::string("Lož")});
    EXPECT_EQ(t.Records()[1][2], Value{-0.5});
}

TEST(Dbf, WriterRefusesWhatDoesNotFitAndLeavesNoFile) {
    auto dir = testsupport::ScratchDir("dbfbad");
    struct Case {
        const char* what;
        std::vector<DbfField> fields;
        Record row;
        int codePage;
    };
    // Sample arithmetic: 1234 needs four places in a field of three, and 1.000 needs five in a
    // field of four.
    const std::vector<Case> cases{
        {"number too wide", {{"N", 'N', 3, 0}}, {Value{1234.0}}, 1250},
        {"decimals need room", {{"N", 'N', 4, 3}}, {Value{1.0}}, 1250},
        {"text too long", {{"C", 'C', 2, 0}}, {Value{std::string("abc")}}, 1250},
        {"text in a number", {{"N", 'N', 4, 0}}, {Value{std::string("1")}}, 1250},
        {"name too long", {{"ELEVENCHARS", 'C', 2, 0}}, {Value{}}, 1250},
        {"date field", {{"D", 'D', 8, 0}}, {Value{}}, 1250},
        {"no language byte", {{"C", 'C', 2, 0}}, {Value{}}, 1257},
        {"short record", {{"C", 'C', 2, 0}, {"D", 'C', 2, 0}}, {Value{}}, 1250},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(WriteDbf(dir / "X.DBF", c.fields, {c.row}, c.codePage), Error) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir / "X.DBF")) << c.what;
    }
    // An empty folder shows that no temporary under another name was left either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 0);
}
