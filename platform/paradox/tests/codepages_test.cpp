// Code pages and sort orders of users' tables: Kamenický both ways, the international and Czech
// orders on code pages 1250 and 852, and header values the engine does not support.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/paradox/codepage.h"
#include "platform/paradox/format.h"
#include "platform/paradox/table.h"
#include "test_support.h"
#include "test_support/scratch_dir.h"

using namespace paradox;
namespace fs = std::filesystem;

namespace {

// Forty letters, each two bytes in UTF-8 and one byte in a code page that has it. None of them is
// '?', so a '?' in the encoded text can only be a replacement.
const std::string kCzechLetters = "áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽäľĺôŕÄĽĹÔŔ";

// Gives the first field of each record in stored order, which for a keyed table is key order. The
// field must hold text, as std::get throws on any other kind of value.
std::vector<std::string> Keys(const Table& t) {
    std::vector<std::string> out;
    for (const auto& r : t.ReadAll()) out.push_back(std::get<std::string>(r[0]));
    return out;
}

}  // namespace

TEST(CodePages, KamenickyHoldsEveryCzechLetterBothWays) {
    const std::string bytes = EncodeText(867, kCzechLetters);
    EXPECT_EQ(bytes.size(), 40u);  // one byte per letter, none lost to '?'
    EXPECT_EQ(bytes.find('?'), std::string::npos);
    // The way back also catches two letters sharing one byte, which the size and '?' checks would
    // let through.
    EXPECT_EQ(DecodeText(867, bytes), kCzechLetters);
    // A few places fixed by the code page itself.
    EXPECT_EQ(EncodeText(867, "Čč řŘ žŽ ů"), "\x80\x87 \xA9\x9E \x91\x92 \x96");
    EXPECT_EQ(DecodeText(867, "\xB3\xC4\xE1"), "│─ß");
    // The three UTF-8 bytes of the euro sign become a single '?', since replacement works by
    // character.
    EXPECT_EQ(EncodeText(867, "€ x"), "? x");
    EXPECT_TRUE(IsKnownCodePage(867));
}

TEST(CodePages, Table867IsWrittenAndRead) {
    auto dir = testsupport::ScratchDir("cp867");
    CreateOptions o;
    o.CodePage = 867;
    {
        // Field lengths count code page bytes: the second key is 80 bytes in UTF-8 but 40 in page
        // 867, so it fits the 60 bytes here.
        auto t = Table::Create(dir / "K.DB", {{"NÁZEV", 'A', 60}, {"POČET", 'S', 0}}, 1, o);
        t.Append({Value{std::string("Žluťoučký kůň")}, Value{int64_t{1}}});
        t.Append({Value{kCzechLetters}, Value{int64_t{2}}});
    }
    auto t = Table::Open(dir / "K.DB", OpenMode::ReadOnly);
    EXPECT_EQ(t.Info().CodePage, 867);
    EXPECT_EQ(t.Fields()[0].Name, "NÁZEV");
    EXPECT_EQ(t.Fields()[1].Name, "POČET");
    ASSERT_EQ(t.RecordCount(), 2u);
    EXPECT_TRUE(t.FindKey({Value{std::string("Žluťoučký kůň")}}));
    EXPECT_TRUE(t.FindKey({Value{kCzechLetters}}));
    // The file's own bytes are searched because a wrong mapping used both for writing and for
    // reading would cancel out in the checks above. Ž must be 0x92, ť 0x9F and ů 0x96.
    auto raw = format::ReadFile(dir / "K.DB");
    EXPECT_NE(std::string(raw.begin(), raw.end()).find("\x92lu\x9Fou\x87k\x98 k\x96\xA4"), std::string::npos);
}

TEST(CodePages, KeysFollowTheTablesSortOrder) {
    const std::vector<std::string> words = {"hora", "Zima", "chata", "zima", "čára", "cesta", "Čáp", "šum", "sůl", "ruka", "řeka"};
    // Czech: ch after h, č ř š own letters; international: every accent second, ch is c + h.
    const std::vector<std::string> czech = {"cesta", "Čáp", "čára", "hora", "chata", "ruka", "řeka", "sůl", "šum", "zima", "Zima"};
    // Accents and case count only when the base letters are equal: řeka precedes ruka because e
    // precedes u, and zima precedes Zima on case alone.
    const std::vector<std::string> intl = {"Čáp", "čára", "cesta", "chata", "hora", "řeka", "ruka", "sůl", "šum", "zima", "Zima"};
    struct Case {
        int CodePage;
        const char* Order;
        Collation Expected;
        const std::vector<std::string>* Keys;
    };
    // Both pages must give the same list although their bytes differ: č is 0xE8 in 1250 and 0x9F
    // in 852, so the comparison has to depend on the page.
    for (const Case& c : {Case{1250, "ANSIINTL", Collation::International, &intl},
                          Case{852, "INTL", Collation::International, &intl},
                          Case{1250, "ANCZECH", Collation::Czech, &czech},
                          Case{852, "czech", Collation::Czech, &czech}}) {
        SCOPED_TRACE(std::string(c.Order) + " " + std::to_string(c.CodePage));
        auto dir = testsupport::ScratchDir(std::string("order-") + c.Order);
        CreateOptions o;
        o.CodePage = c.CodePage;
        o.SortOrder = c.Order;
        {
            auto t = Table::Create(dir / "S.DB", {{"SLOVO", 'A', 20}}, 1, o);
            for (const auto& w : words) t.Append({Value{w}});
        }
        auto t = Table::Open(dir / "S.DB", OpenMode::ReadOnly);
        EXPECT_EQ(t.Info().SortOrder, c.Order);
        EXPECT_EQ(t.KeyCollation(), c.Expected);
        EXPECT_TRUE(t.Warnings().empty());
        EXPECT_EQ(Keys(t), *c.Keys);
        // Lookup must search by the same order that placed the rows: chata sits at index 3 in the
        // international list and at 4 in the Czech one.
        auto at = t.FindKey({Value{std::string("chata")}});
        ASSERT_TRUE(at);
        EXPECT_EQ(Keys(t)[*at], "chata");
    }
}

TEST(CodePages, UnknownSortOrderFallsBackToBytesWithAWarning) {
    auto dir = testsupport::ScratchDir("order-unknown");
    CreateOptions o;
    o.SortOrder = "nordan4";
    {
        auto t = Table::Create(dir / "S.DB", {{"SLOVO", 'A', 20}}, 1, o);
        for (const char* w : {"b", "B", "a", "č"}) t.Append({Value{std::string(w)}});
    }
    auto t = Table::Open(dir / "S.DB", OpenMode::ReadOnly);
    EXPECT_EQ(t.KeyCollation(), Collation::Bytes);
    ASSERT_EQ(t.Warnings().size(), 1u);
    EXPECT_NE(t.Warnings()[0].find("nordan4"), std::string::npos);
    // By byte value B is 0x42, a 0x61 and b 0x62, with č above 0x7F; the international order would
    // give a, b, B, č.
    EXPECT_EQ(Keys(t), (std::vector<std::string>{"B", "a", "b", "č"}));
}

// Two outcomes are covered: tables marked with multibyte pages 949, 932, 936 and 950 still open
// and read, while 4321, which has no converter, is refused at open.
TEST(CodePages, UnsupportedHeaderCodePagesAreRefusedByName) {
    auto dir = testsupport::ScratchDir("cp-unsupported");
    {
        auto t = Table::Create(dir / "U.DB", {{"JMÉNO", 'A', 20}}, 0);
        t.Append({Value{std::string("Čáp")}});
    }
    auto original = format::ReadFile(dir / "U.DB");
    // A broken last character of a multibyte code page is read as '?', never past the text.
    for (int cp : {949, 932, 936, 950}) {
        SCOPED_TRACE(cp);
        for (const char* text : {"\xB0", "a\xFF", "\x81\x20\xC8"}) EXPECT_FALSE(DecodeText(cp, text).empty());
        auto data = original;
        // Only the 16-bit code page number at 0x6A changes; the record keeps the bytes it was
        // created with.
        format::Put16(data.data() + 0x6A, static_cast<uint32_t>(cp));
        auto f = dir / ("CP" + std::to_string(cp) + ".DB");
        FILE* out = std::fopen(f.c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), out);
        std::fclose(out);
        auto t = Table::Open(f, OpenMode::ReadOnly);
        EXPECT_EQ(t.Info().CodePage, cp);
        EXPECT_EQ(t.RecordCount(), 1u);
        t.ReadAll();
    }
    auto data = original;
    format::Put16(data.data() + 0x6A, 4321);
    FILE* out = std::fopen((dir / "BAD.DB").c_str(), "wb");
    std::fwrite(data.data(), 1, data.size(), out);
    std::fclose(out);
    try {
        Table::Open(dir / "BAD.DB", OpenMode::ReadOnly);
        FAIL() << "a code page without a converter was accepted";
    } catch (const Error& e) {
        EXPECT_NE(e.File.find("BAD.DB"), std::string::npos);
        EXPECT_NE(e.Fault.find("code page 4321"), std::string::npos);
    }
}
