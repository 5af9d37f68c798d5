// Tables written by other software, with the values their README expects.
#include <gtest/gtest.h>

#include "platform/paradox/format.h"
#include "platform/paradox/table.h"
#include "test_support.h"

using namespace paradox;
using paradox_test::SamplesDir;

namespace {

// Read-only access, so a test asks for no right to write in the sample folder. No password list is
// passed; the protected samples call Table::Open themselves.
Table OpenSample(const char* rel) { return Table::Open(SamplesDir() / rel, OpenMode::ReadOnly); }

// std::get throws std::bad_variant_access when the cell holds another type or a null, so a wrong
// column type ends the test with an exception instead of being converted quietly. Int and Num work
// the same way.
std::string Str(const Value& v) { return std::get<std::string>(v); }
int64_t Int(const Value& v) { return std::get<int64_t>(v); }
double Num(const Value& v) { return std::get<double>(v); }

}  // namespace

// Opening a protected table succeeds even without its password: the header can be read and
// Unlocked tells the state, while reading the records throws. The loop covers that half, the rest
// of the test the reading with the right password.
TEST(Samples, ProtectedTablesShowTheirHeaderAndReadOnlyWithTheirPassword) {
    REQUIRE_SAMPLES();
    // One round has no password, the other two wrong ones, the second of them a single character
    // away from the right "123". Both must give the same header facts and the same refusal.
    for (const std::vector<std::string>& passwords : {std::vector<std::string>{}, {"zq", "124"}}) {
        auto t = Table::Open(SamplesDir() / "encrypt/encrypted.db", OpenMode::ReadOnly, passwords);
        EXPECT_TRUE(t.Info().Encrypted);
        EXPECT_FALSE(t.Info().Unlocked);
        EXPECT_EQ(t.Info().EncryptionKey, 0x0A25E09Au);
        EXPECT_EQ(t.Info().VersionByte, 0x0B);
        EXPECT_EQ(t.Info().CodePage, 850);
        EXPECT_EQ(t.Info().SortOrder, "ascii");
        ASSERT_EQ(t.Fields().size(), 2u);
        EXPECT_EQ(t.Fields()[0].Name, "Id");
        EXPECT_EQ(t.Fields()[1].Size, 30);
        EXPECT_EQ(t.RecordCount(), 4u);
        // A try block rather than EXPECT_THROW, because the fields of the Error are examined as
        // well.
        try {
            t.ReadAll();
            FAIL() << "protected data read without its password";
        } catch (const Error& e) {
            EXPECT_EQ(e.Kind, ErrorKind::Encrypted);
            EXPECT_NE(e.File.find("encrypted.db"), std::string::npos);
            EXPECT_NE(e.Fault.find("password-protected"), std::string::npos);
            // The message has to name the file but must not repeat a password that was tried. With
            // the empty list this loop has no rounds.
            for (const auto& p : passwords) EXPECT_EQ(std::string(e.what()).find(p), std::string::npos);
        }
    }

    // "zq" does not open this table and "123" does, so a wrong entry standing before the right one
    // must not end the search.
    auto t = Table::Open(SamplesDir() / "encrypt/encrypted.db", OpenMode::ReadOnly, {"zq", "123"});
    EXPECT_TRUE(t.Info().Unlocked);
    ASSERT_EQ(t.RecordCount(), 4u);
    const std::pair<int64_t, const char*> expected[] = {{1, "Value 1"}, {2, "Value 2"}, {3, "Value 3"}, {4, "Last one"}};
    for (size_t i = 0; i < 4; ++i) {
        // Records are fetched by position here and through ReadAll for the next sample, so
        // decryption is exercised on both ways in.
        auto r = t.ReadRecord(i);
        EXPECT_EQ(Int(r[0]), expected[i].first);
        EXPECT_EQ(Str(r[1]), expected[i].second);
    }

    // An older level with the same key value as the table above, as both open with "123". Its
    // first column is 'N', hence doubles where the other table gives integers.
    auto t35 = Table::Open(SamplesDir() / "encrypt/encrypted35.db", OpenMode::ReadOnly, {"123"});
    EXPECT_EQ(t35.Info().Level, 3);
    EXPECT_EQ(t35.Info().EncryptionKey, 0x0A25E09Au);
    ASSERT_EQ(t35.Fields().size(), 2u);
    EXPECT_EQ(t35.Fields()[0].Type, 'N');
    auto rows = t35.ReadAll();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Num(rows[0][0]), 1.0);
    EXPECT_EQ(Str(rows[0][1]), "Test 1");
    EXPECT_EQ(Num(rows[1][0]), 2.0);
    EXPECT_EQ(Str(rows[1][1]), "Test2");
    EXPECT_THROW(Table::Open(SamplesDir() / "encrypt/encrypted35.db", OpenMode::ReadOnly, {"12"}).ReadAll(), Error);
}

TEST(Samples, KeyedLongTableWithNull) {
    REQUIRE_SAMPLES();
    auto t = OpenSample("fields/long.db");
    EXPECT_EQ(t.Info().CodePage, 850);
    EXPECT_EQ(t.Info().SortOrder, "ascii");
    EXPECT_EQ(t.Info().KeyFieldCount, 1);
    EXPECT_EQ(t.Fields()[0].Type, '+');
    EXPECT_EQ(t.Fields()[1].Name, "LONG");
    EXPECT_EQ(t.Fields()[1].Type, 'I');
    auto rows = t.ReadAll();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Int(rows[0][0]), 1);
    EXPECT_EQ(Int(rows[0][1]), 1);
    EXPECT_EQ(Int(rows[1][1]), 2);
    EXPECT_EQ(Int(rows[2][0]), 3);
    // An empty number has to come back as null, not as 0.
    EXPECT_TRUE(IsNull(rows[2][1]));
    // The highest stored number is 3, so the counter kept in the header stands at 4.
    EXPECT_EQ(t.Info().NextAutoInc, 4);
    // FindKey answers with a zero-based position, not with the key: key 2 is the second record, so
    // the answer is 1. A missing key gives an empty optional.
    EXPECT_EQ(t.FindKey({int64_t{2}}), std::optional<size_t>(1));
    EXPECT_EQ(t.FindKey({int64_t{7}}), std::nullopt);
}

TEST(Samples, DatesTimesAndNulls) {
    REQUIRE_SAMPLES();
    auto rows = OpenSample("fields/date7.db").ReadAll();
    ASSERT_EQ(rows.size(), 5u);
    auto date = [](int y, int m, int d) { return Value{Date{y, m, d}}; };
    // Time counts milliseconds since midnight: 10:30:00 is ((10 * 60 + 30) * 60 + 0) * 1000 =
    // 37,800,000.
    auto time = [](int h, int m, int s) { return Value{Time{((h * 60 + m) * 60 + s) * 1000}}; };
    EXPECT_EQ(rows[0][0], date(2018, 1, 1));
    EXPECT_EQ(rows[0][1], time(10, 0, 0));
    EXPECT_EQ(rows[1][0], date(2018, 2, 1));
    EXPECT_EQ(rows[1][1], time(10, 30, 0));
    EXPECT_EQ(rows[2][0], date(2018, 1, 2));
    EXPECT_EQ(rows[2][1], time(9, 25, 25));
    // Date and time are null independently: row 3 lacks the date but keeps its time, and row 4 the
    // other way round.
    EXPECT_TRUE(IsNull(rows[3][0]));
    EXPECT_EQ(rows[3][1], time(10, 0, 0));
    EXPECT_EQ(rows[4][0], date(2018, 1, 1));
    EXPECT_TRUE(IsNull(rows[4][1]));
    int dates = 0;
    for (const auto& r : rows) dates += !IsNull(r[0]);
    EXPECT_EQ(dates, 4);
}

TEST(Samples, LogicalWithValidityDefault) {
    REQUIRE_SAMPLES();
    auto t = OpenSample("fields/logical.db");
    EXPECT_EQ(t.Info().CodePage, 1252);
    EXPECT_EQ(t.Info().SortOrder, "ANSII850");
    auto rows = t.ReadAll();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0], Value{true});
    EXPECT_EQ(rows[1][0], Value{false});
    EXPECT_EQ(rows[2][0], Value{true});
    EXPECT_EQ(rows[3][0], Value{true});
    // The size is asserted before the entry is indexed, and the default before it is dereferenced;
    // otherwise a missing .VAL would be undefined behaviour instead of a failed test.
    ASSERT_EQ(t.Validity().size(), 1u);
    ASSERT_TRUE(t.Validity()[0].Default.has_value());
    EXPECT_EQ(*t.Validity()[0].Default, Value{true});
    EXPECT_FALSE(t.Validity()[0].Required);
}

// A table without records still has to give its fields and their validity rules. Having no default
// is an empty optional, which differs from a default that is null.
TEST(Samples, RequiredFieldOfEmptyTable) {
    REQUIRE_SAMPLES();
    auto t = OpenSample("joins/paradox-ascii.db");
    EXPECT_EQ(t.Info().VersionByte, 0x09);
    EXPECT_EQ(t.Info().SortOrder, "ascii");
    EXPECT_EQ(t.RecordCount(), 0u);
    ASSERT_EQ(t.Fields().size(), 1u);
    EXPECT_EQ(t.Fields()[0].Name, "A");
    EXPECT_EQ(t.Fields()[0].Size, 20);
    ASSERT_EQ(t.Validity().size(), 1u);
    EXPECT_TRUE(t.Validity()[0].Required);
    EXPECT_FALSE(t.Validity()[0].Default.has_value());
}

TEST(Samples, GeneralMoneyAndOtherCodePage) {
    REQUIRE_SAMPLES();
    auto t = OpenSample("db/GENERAL.DB");
    EXPECT_EQ(t.Info().CodePage, 936);
    EXPECT_EQ(t.Info().SortOrder, "china");
    EXPECT_EQ(t.Info().KeyFieldCount, 1);
    EXPECT_EQ(t.Fields()[2].Type, '$');
    auto rows = t.ReadAll();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Int(rows[0][0]), 1);
    EXPECT_EQ(Str(rows[0][1]), "Mari");
    EXPECT_DOUBLE_EQ(Num(rows[0][2]), 100.0);
    EXPECT_EQ(Str(rows[1][1]), "Katty");
    EXPECT_DOUBLE_EQ(Num(rows[1][2]), 150.0);
    // A nine-digit key shows that the whole 32-bit integer is decoded, which the small keys before
    // it would not.
    EXPECT_EQ(Int(rows[2][0]), 333333333);
    EXPECT_EQ(Str(rows[2][1]), "Elizabet");
    EXPECT_DOUBLE_EQ(Num(rows[2][2]), 75.0);
}

TEST(Samples, DecimalNumbersInFileOrder) {
    REQUIRE_SAMPLES();
    auto t = OpenSample("db/DECIMAL.DB");
    EXPECT_EQ(t.Info().VersionByte, 0x0C);
    EXPECT_EQ(t.Info().Level, 7);
    auto rows = t.ReadAll();
    // The numbers are not sorted: -1.387 comes after 200.36, so a reader that reordered the
    // records would fail here. The mix of signs and fractions also covers the decoding of negative
    // doubles.
    const double expected[] = {-200, -20, -1, 1, 20, 200, 200.36, 1.37, -1.387};
    ASSERT_EQ(rows.size(), 9u);
    for (size_t i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(Num(rows[i][0]), expected[i]) << i;
}

TEST(Samples, AreaCodesWithLargeBlocksAndIndexes) {
    REQUIRE_SAMPLES();
    auto t = OpenSample("db/AREACODES.DB");
    EXPECT_EQ(t.Info().BlockSize, 16384);
    EXPECT_EQ(t.Info().CodePage, 1252);
    EXPECT_EQ(t.Info().SortOrder, "DBWINUS0");
    EXPECT_EQ(t.RecordCount(), 370u);
    auto first = t.ReadRecord(0);
    EXPECT_EQ(Str(first[0]), "201");
    EXPECT_EQ(Str(first[1]), "NJ");
    EXPECT_EQ(Str(first[2]), "Hackensack, Jersey City (201/551 overlay)");
    int ny = 0, above = 0, below = 0;
    bool seen212 = false, seen315 = false, seen917 = false;
    t.Scan([&](size_t, const Record& r) {
        if (Str(r[1]) != "NY") return true;
        ++ny;
        const std::string ac = Str(r[0]);
        seen212 |= ac == "212";
        seen315 |= ac == "315";
        seen917 |= ac == "917";
        // A bool adds 0 or 1. Among the NY rows 212 and 315 are the two codes below 320, and 917
        // is one of the two above 845.
        above += std::stoi(ac) > 845;
        below += std::stoi(ac) < 320;
        return true;
    });
    EXPECT_TRUE(seen212 && seen315 && seen917);
    EXPECT_EQ(above, 2);
    EXPECT_EQ(below, 2);
    ASSERT_TRUE(t.FindKey({std::string("917")}).has_value());
    EXPECT_EQ(Str(t.ReadRecord(*t.FindKey({std::string("917")}))[1]), "NY");
    // Two files but one index: the .XG0 and .YG0 together make up the single index on State.
    EXPECT_EQ(t.Info().SecondaryIndexFiles.size(), 2u);
    ASSERT_EQ(t.Info().SecondaryIndexes.size(), 1u);
    EXPECT_EQ(t.Info().SecondaryIndexes[0].Name, "ste");
    EXPECT_EQ(t.Info().SecondaryIndexes[0].Fields, std::vector<std::string>{"State"});
    EXPECT_TRUE(t.Info().SecondaryIndexes[0].Composite);

    // The primary index points at the blocks holding the records, with their counts.
    auto px = format::ReadFile(SamplesDir() / "db/AREACODES.PX");
    // The keys are 5 bytes wide. A record takes 165 bytes, so a block of 16384 holds 99 and 370
    // records need the 4 blocks expected here.
    auto entries = format::ReadIndexEntries(SamplesDir() / "db/AREACODES.PX", px, 5);
    ASSERT_EQ(entries.size(), 4u);
    uint32_t total = 0;
    for (auto& e : entries) total += e.Count;
    EXPECT_EQ(total, 370u);
    // The string is built up to the first zero byte, so this relies on "201" being padded with
    // zeros inside its 5-byte key.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entries[0].Key.data())), "201");
}

// The path is given in lower case and without an extension; Path() must then report the name as it
// stands on disk, not as it was asked for.
TEST(Samples, NamesAreFoundWhateverTheirCase) {
    REQUIRE_SAMPLES();
    auto t = Table::Open(SamplesDir() / "db" / "general", OpenMode::ReadOnly);
    EXPECT_EQ(t.Path().filename(), "GENERAL.DB");
    EXPECT_EQ(t.RecordCount(), 3u);
}

TEST(Samples, MemoInBlobFileAndInLeader) {
    REQUIRE_SAMPLES();
    auto t = OpenSample("fields/memo.db");
    EXPECT_EQ(t.Fields()[1].Type, 'M');
    auto rows = t.ReadAll();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Int(rows[0][0]), 1);
    // Length and opening bytes together catch a memo that is cut short or read from a wrong
    // offset, without listing all 555 bytes.
    const std::string m1 = Str(rows[0][1]);
    EXPECT_EQ(m1.size(), 555u);
    EXPECT_EQ(m1.substr(0, 16), "0123456789001234");
    EXPECT_EQ(Str(rows[1][1]), "01234567890\n");
}
