/*
 * Unit tests for the shared text, number, code-page, INI and user-interface routines, mostly as
 * tables of input and expected output. The designation shortcuts are also compared with a plain
 * restatement of their rule over a generated set of short texts. INI tests write real files in a
 * scratch directory, and user-interface tests run against ui::ScriptedServices, which records
 * beeps, messages and message-loop turns. The version test reads the version block built into this
 * very program.
 */
#include "shared_routines/shared_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/rtl/code_page.h"
#include "platform/os/version_info.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

namespace {

using Cases = std::vector<std::pair<std::string, std::string>>;

TEST(Designations, ElementName) {
    // The accented and emoji rows show that characters are counted, not bytes: "😀7" is five bytes
    // but still a two-character form. Nine letters with blanks between them exceed the eight-byte
    // limit and are only lower-cased.
    const Cases cases = {{"A", " a "},   {"7", " 7 "},  {"12", "12 "},    {"1B", " 1b"},    {" 1 a", " 1a"},
                         {"12a", "12a"}, {"1 2 3", "1 2 3"}, {"", ""}, {"ab", " ab"},    {"A 1", "a1 "},
                         {"ÁB", " Áb"},  {"XYZ", "xyz"}, {"   ", "   "}, {"Á1", "Á1 "}, {"😀7", "😀7 "},
                         {"Č", " Č "},   {"A B C D E F G H I", "a b c d e f g h i"}};
    for (const auto& [in, out] : cases) {
        std::string s = in;
        UpravJmenoPrvku(s);
        EXPECT_EQ(s, out) << "'" << in << "'";
        // The returning form must agree with the in-place one on each row.
        EXPECT_EQ(UpraveneJmenoPrvku(in), out) << "'" << in << "'";
    }
}

TEST(Designations, StandGroupAndStorey) {
    // A backslash in the input comes out as "/", and each side is normalised on its own.
    EXPECT_EQ(UpraveneJmenoPorostu("1A\\2"), " 1a/ 2 ");
    EXPECT_EQ(UpraveneJmenoPorostu("1a/12/B"), " 1a/12 / b ");
    // The empty part after the last separator adds no blanks.
    EXPECT_EQ(UpraveneJmenoPorostu("1/"), " 1 /");
    EXPECT_EQ(UpraveneJmenoPorostu(""), "");
    // A leading zero turns into a blank only when it is still first after normalising: "01" loses
    // it, "0" becomes " 0 " and keeps it.
    const Cases storeys = {{"01", " 1 "}, {"", " "}, {"1", " 1 "}, {"0", " 0 "}, {"02a", " 2a"}};
    for (const auto& [in, out] : storeys) EXPECT_EQ(UpraveneJmenoSkupiny(in), out) << "'" << in << "'";
}

TEST(Designations, Codes) {
    // "XXX" keeps its case only when spelled exactly so. "1 2" shows that inner blanks stay when
    // no leading blank is added, while " A B" is rebuilt from its blank-free form.
    const Cases codes = {{"A", " a"},     {"AB", " ab"},  {"A1", "a1"},   {"12", "12"}, {"XXX", "XXX"},
                         {"xxx", "xxx"}, {"Xxx", "xxx"}, {" A B", " ab"}, {"1 2", "1 2"}, {"", ""}};
    for (const auto& [in, out] : codes) {
        std::string s = in;
        UpravKod(s);
        EXPECT_EQ(s, out) << "'" << in << "'";
    }
    // Codes shorter than three characters are filled up, even the empty one; "1234" is not cut.
    const Cases codes3 = {{"A1", "a1 "}, {"1234", "1234"}, {"A", " a "}, {"", "   "}, {"XXX", "XXX"}};
    for (const auto& [in, out] : codes3) {
        std::string s = in;
        UpravKodNa3(s);
        EXPECT_EQ(s, out) << "'" << in << "'";
    }
    // "čs" gets one blank although it already has three bytes, and its "č" stays lower case
    // because only ASCII letters change.
    const Cases species = {{"sm", "SM "}, {" b k ", "BK "}, {"", "   "}, {"d", "D  "}, {"jdx", "JDX"},
                           {"abcd", "ABCD"}, {"čs", "čS "}};
    for (const auto& [in, out] : species) {
        std::string s = in;
        UpravZkratkuDreviny(s);
        EXPECT_EQ(s, out) << "'" << in << "'";
    }
}

// Every text of up to four characters from blanks, separators, digits, ASCII and Czech letters
// of both cases and a lone continuation byte.
std::vector<std::string> KratkeTexty() {
    // The lone byte 80 is not valid UTF-8 by itself, so malformed text is covered as well.
    const std::vector<std::string> znaky = {" ", "/", "\\", "1", "a", "B", "č", "Ž", "\x80"};
    std::vector<std::string> texty = {""};
    // Each pass extends only the texts added by the pass before, those from od to po. Four passes
    // give 1 + 9 + 81 + 729 + 6561 = 7381 texts.
    for (std::size_t od = 0, delka = 0; delka < 4; ++delka) {
        const std::size_t po = texty.size();
        // Indexes are used because push_back may move the vector's storage, and po is fixed
        // beforehand so that new texts are not extended in the same pass.
        for (std::size_t i = od; i < po; ++i)
            for (const auto& z : znaky) texty.push_back(texty[i] + z);
        od = po;
    }
    return texty;
}

// The designation rule of the header, spelled with the general routines.
std::string JmenoPodlePravidla(const std::string& text) {
    // Builds whole copies instead of working in place, so it shares none of the byte counting or
    // stack buffer of the routine it checks.
    const std::string mala = rtl::LowerCase(text);
    const std::string bez = BezMezer(mala);
    const std::vector<std::string> znaky = rtl::SplitChars(bez);
    if (znaky.size() == 1) return " " + bez + " ";
    if (znaky.size() != 2) return mala;
    // A digit in second place puts the blank behind, anything else puts it in front: "12" gives
    // "12 ", "1b" gives " 1b".
    return znaky[1].size() == 1 && znaky[1][0] >= '0' && znaky[1][0] <= '9' ? bez + " " : " " + bez;
}

TEST(Designations, ShortcutsMatchTheGeneralRoutines) {
    for (const std::string& text : KratkeTexty()) {
        std::string jmeno = text;
        UpravJmenoPrvku(jmeno);
        // ASSERT ends the test at the first mismatch, which keeps one mistake from being reported
        // for thousands of texts.
        ASSERT_EQ(jmeno, JmenoPodlePravidla(text)) << "'" << text << "'";

        std::string porost, cast;
        // The added "/" closes the last part, so it goes through the same branch as the others;
        // pop_back then removes the extra separator.
        for (char c : text + "/") {
            if (c != '/' && c != '\\') {
                cast += c;
                continue;
            }
            porost += JmenoPodlePravidla(cast) + "/";
            cast.clear();
        }
        porost.pop_back();
        ASSERT_EQ(UpraveneJmenoPorostu(text), porost) << "'" << text << "'";

        std::string zkratka = text;
        UpravZkratkuDreviny(zkratka);
        // The expected value upper-cases before removing blanks, the tested routine the other way
        // round; both orders must give the same text.
        ASSERT_EQ(zkratka, DoplnZprava(BezMezer(rtl::UpperCase(text)), 3, ' ')) << "'" << text << "'";
    }
}

TEST(Validity, DesignationsAndCharacterClasses) {
    for (const char* ok : {"1A2", " 1 A 2 ", "0Z9"}) EXPECT_TRUE(JeLTvPoradku(ok)) << ok;
    // Covers a lower-case letter, a digit in the letter's place, wrong lengths and an accented
    // letter.
    for (const char* bad : {"1a2", "12A", "1A", "1A23", "ÁA1"}) EXPECT_FALSE(JeLTvPoradku(bad)) << bad;

    for (const char* ok : {" 1 ", "12a", " 1b", "00z"}) EXPECT_TRUE(JePlatneOznaceniEtaze(ok)) << ok;
    // "1á" has the right number of bytes, but its second byte is no digit. " 1a " is refused
    // because blanks are not trimmed.
    for (const char* bad : {"1  ", "1a", "12A", " 1a ", "a1 ", "1á"}) EXPECT_FALSE(JePlatneOznaceniEtaze(bad)) << bad;

    // One trailing "/" is accepted; the list below refuses a leading one and a doubled one.
    for (const char* ok : {" 1a/12 ", " 1 ", " 1a/"}) EXPECT_TRUE(JeOznSkupinyvPoradku(ok)) << ok;
    for (const char* bad : {"", "/ 1a", " 1a/1", " 1a// 2 "}) EXPECT_FALSE(JeOznSkupinyvPoradku(bad)) << bad;

    EXPECT_TRUE(JenPismena(""));
    // The tab passes only because it stands at the end and is trimmed; inside the text it would be
    // refused.
    EXPECT_TRUE(JenPismena(" Abc-def x\t"));
    EXPECT_FALSE(JenPismena("Čáp"));
    EXPECT_FALSE(JenPismena("a1"));
    EXPECT_TRUE(JenCislice(" 0123 "));
    EXPECT_FALSE(JenCislice("  "));
    // Trimming does not reach the blank between the digits.
    EXPECT_FALSE(JenCislice("1 2"));
    EXPECT_TRUE(JenCisliceALomitka("1/23/"));
    EXPECT_FALSE(JenCisliceALomitka(""));
    EXPECT_FALSE(JenCisliceALomitka("1-2"));
}

TEST(Cutting, DigitsAndBlanks) {
    // Only the space character counts as a blank, so the tab remains.
    EXPECT_EQ(BezMezer(" a b\tc "), "ab\tc");
    EXPECT_EQ(BezMezerNeboNula("   "), "0");
    EXPECT_EQ(JenCisliceNeboNula("abc"), "0");
    EXPECT_EQ(JenCisliceNeboNula("a0b12"), "012");
    EXPECT_EQ(VyberCislice("0"), "");
    EXPECT_EQ(VyberCislice("00"), "");
    EXPECT_EQ(VyberCislice("01"), "1");
    // The zero between other digits is dropped too, not just leading ones.
    EXPECT_EQ(VyberCislice(" 1a05 "), "15");
}

TEST(Cutting, AroundCharacters) {
    // One character goes here, the whole run in OdeberKoncoveZnaky below.
    EXPECT_EQ(OdeberKoncovyZnak("a;;", ';'), "a;");
    EXPECT_EQ(OdeberKoncovyZnak("", ';'), "");
    EXPECT_EQ(OdeberKoncoveZnaky("a;;", ';'), "a");
    EXPECT_EQ(OdeberKoncoveZnaky(";;", ';'), "");

    EXPECT_EQ(PredZnakem("a.b.c", '.'), "a");
    // Without the character, both the part before and the part after are the whole text.
    EXPECT_EQ(PredZnakem("abc", '.'), "abc");
    EXPECT_EQ(ZaZnakem("a.b.c", '.'), "b.c");
    EXPECT_EQ(ZaZnakem("abc", '.'), "abc");
    EXPECT_EQ(ZaZnakem("", '.'), "");
    EXPECT_EQ(PredPoslednimZnakem("/opt/qdl/Dexa17", '/'), "/opt/qdl");
    EXPECT_EQ(PredPoslednimZnakem("C:\\QDL\\DEXA.EXE", '\\'), "C:\\QDL");
    EXPECT_EQ(PredPoslednimZnakem("abc", '\\'), "abc");
    EXPECT_EQ(ZaPoslednimZnakem("a.b.c", '.'), "c");
    EXPECT_EQ(ZaPoslednimZnakem("abc", '.'), "abc");
    // The first occurrence decides, so the second ":=" stays in the result.
    EXPECT_EQ(ZaPodretezcem("key := value := x", ":= "), "value := x");
    EXPECT_EQ(ZaPodretezcem("abc", "::"), "abc");

    std::string left = "x", right = "y";
    // Only the first separator cuts; the second stays in the right part.
    RozdelRetezec("a@$&b@$&c", "@$&", left, right);
    EXPECT_EQ(left, "a");
    EXPECT_EQ(right, "b@$&c");
    // right still holds the tail of the previous call, so this also shows that it is cleared when
    // the separator is missing.
    RozdelRetezec(" a b ", "/", left, right);
    EXPECT_EQ(left, " a b ");
    EXPECT_EQ(right, "");
    std::string same = "a/b";
    RozdelRetezec(same, "/", same, right);  // the text may be one of the outputs
    EXPECT_EQ(same, "a");
    EXPECT_EQ(right, "b");

    EXPECT_EQ(VlozPredPosledni("tab.1.db", '.', "_old"), "tab.1_old.db");
    EXPECT_EQ(VlozPredPosledni("tab", '.', "_old"), "tab_old");
}

TEST(Cutting, PaddingCountsCharacters) {
    EXPECT_EQ(DoplnZleva("7", 3, ' '), "  7");
    EXPECT_EQ(DoplnZleva("1234", 3, '0'), "1234");
    // "ž" is two bytes but one character, so two fill characters are needed to reach three.
    EXPECT_EQ(DoplnZleva("ž", 3, '_'), "__ž");
    EXPECT_EQ(DoplnZprava("ž", 3, '_'), "ž__");
    EXPECT_EQ(DoplnZprava("abc", 3, ' '), "abc");
    // A negative length asks for no padding and must not turn into a huge count.
    EXPECT_EQ(DoplnZprava("", -1, ' '), "");
}

TEST(Cutting, Lists) {
    // The old item shows that the list is emptied before it is filled.
    std::vector<std::string> list = {"old"};
    RozdelDoSeznamu(list, "");
    EXPECT_EQ(list, std::vector<std::string>{""});
    RozdelDoSeznamu(list, "a@$&");
    EXPECT_EQ(list, (std::vector<std::string>{"a", ""}));
    RozdelDoSeznamu(list, "a@$&b@$&c");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c"}));

    EXPECT_EQ(BezDuplicit(';', "a; b;a;;c;"), "a;b;c");
    // The single separator is taken off first, and the empty part that remains is dropped.
    EXPECT_EQ(BezDuplicit(',', ","), "");
    EXPECT_EQ(BezDuplicit(',', ""), "");
    // Parts that differ in case are kept as different ones.
    EXPECT_EQ(BezDuplicit(',', "A,a,A"), "A,a");
    EXPECT_EQ(BezDuplicit(',', "x,,"), "x");
}

TEST(Sql, Literals) {
    // The two neighbouring apostrophes become four: a pair that is already doubled gets no special
    // treatment.
    EXPECT_EQ(ZdvojApostrofy("O'Brien''s"), "O''Brien''''s");
    EXPECT_EQ(CisloProSQL(""), "null");
    EXPECT_EQ(CisloProSQL("12,5"), "12.5");
    EXPECT_EQ(CisloProSQL("-3"), "-3");
    // Starting with a number is not enough, the whole text must be one.
    EXPECT_THROW(CisloProSQL("1; DELETE FROM LHC"), rtl::Exception);
    // The commas turn into points, and a second point is no longer a number.
    EXPECT_THROW(CisloProSQL("1,2,3"), rtl::Exception);
    EXPECT_EQ(CarkaNaTecku(""), "");
    EXPECT_EQ(CarkaNaTecku("1,2,3"), "1.2.3");
}

TEST(Sql, OracleDate) {
    // Only the first two points cut the text, so "1.3.2003.x" keeps ".x" with the year. Blanks are
    // removed from the day and month but not the year, hence "- 2001". Months 0 and 13 give null.
    const Cases cases = {{"1.2.2003", "'01-ÚNO-2003'"},    {"31.12.1999", "'31-PRO-1999'"},
                         {"15.13.2001", "null"},           {"2001", "null"},
                         {"1.2", "null"},                  {"5. 11. 2001", "'05-LIS- 2001'"},
                         {"1.0.2003", "null"},             {"1.3.2003.x", "'01-BŘE-2003.x'"},
                         {"1.10.2003' OR '1'='1", "'01-ŘÍJ-2003'' OR ''1''=''1'"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(DatumProOracle(in), out) << in;
    // A month that is no integer raises an error, unlike one out of range, which gives "null".
    EXPECT_THROW(DatumProOracle("1.II.2003"), rtl::EConvertError);
    EXPECT_THROW(DatumProOracle("1..2003"), rtl::EConvertError);
}

TEST(Numbers, TextToInteger) {
    // The two values around 2147483647 mark the 32-bit limit. Leading zeros add nothing to the
    // value, so fifteen digits may still fit.
    const std::vector<std::pair<std::string, int>> cases = {
        {"-5", 5}, {"12,3", 123}, {"1.5", 15}, {"99999999999", 0}, {"", 0}, {"abc", 0},
        {"2147483647", 2147483647}, {"2147483648", 0}, {"000000000000042", 42}};
    for (const auto& [in, out] : cases) EXPECT_EQ(RetezecNaCele(in), out) << in;
}

TEST(Numbers, TextToReal) {
    // Blanks between digits are dropped, but a text that mixes comma and point is unreadable and
    // gives 0.
    const std::vector<std::pair<std::string, double>> cases = {
        {"", 0},      {"   ", 0},     {"1,5", 1.5},     {"1.5", 1.5},  {" 1 234,5 ", 1234.5},
        {"-2.25", -2.25}, {"abc", 0}, {"1,234.5", 0}, {"1.234,5", 0}, {"1e3", 1000}};
    for (const auto& [in, out] : cases) EXPECT_DOUBLE_EQ(RetezecNaReal(in), out) << in;
    EXPECT_EQ(Vetsi(-3, 2), 2);
    EXPECT_EQ(Mensi(-3, 2), -3);
}

TEST(Numbers, RoundingToPowersOfTen) {
    struct Case { int n; double x, expected; };
    // 2.675 and 1.005 have no exact binary form, so they test the small surplus added to the half.
    // A positive n rounds to tens and hundreds: 14.9 gives 10 and 15 gives 20.
    const Case cases[] = {{-2, 2.675, 2.68}, {-2, 1.005, 1.01}, {-2, -1.005, -1.01}, {0, -0.5, -1},
                          {0, 0.5, 1},       {1, 14.9, 10},     {1, 15, 20},         {-2, 0, 0},
                          {0, -0.49, 0},     {2, 149.99, 100},  {-1, -0.25, -0.3}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ZaokrouhliNa(static_cast<std::int8_t>(c.n), c.x), c.expected) << c.n << " " << c.x;
    // EXPECT_EQ allows no difference, whereas the table's EXPECT_DOUBLE_EQ accepts neighbouring
    // doubles.
    EXPECT_EQ(ZaokrouhliNa(-2, 2.675), 2.68);  // exactly the nearest double, as the model prints it
    EXPECT_EQ(ZaokrouhliNa(-2, 1e300), 1e300);  // beyond 64 bits: left alone, no overflow
    EXPECT_TRUE(std::isnan(ZaokrouhliNa(0, std::nan(""))));

    EXPECT_DOUBLE_EQ(Zaokrouhli6(1.23456789), 1.234568);
    // Here the seventh decimal is below half, so the value moves towards zero.
    EXPECT_DOUBLE_EQ(Zaokrouhli6(-1.23456749), -1.234567);
    EXPECT_DOUBLE_EQ(Zaokrouhli6(0.0000025), 0.000002);  // 2.5 millionths: half to even

    // 123.4 and 123.49 both round to 123, while 123.6 in the next check rounds to 124.
    EXPECT_TRUE(RovnoNaDesetinna(2, 1.234, 1.2349));
    EXPECT_FALSE(RovnoNaDesetinna(2, 1.234, 1.236));
    EXPECT_TRUE(RovnoNaDesetinna(0, 2.5, 2.4));   // both round to 2
    // The values are only 0.1 apart but round to 2 and 3: the rounded values are compared, not the
    // difference.
    EXPECT_FALSE(RovnoNaDesetinna(0, 2.5, 2.6));
    EXPECT_TRUE(RovnoNaDesetinna(-3, 2.4, 1.6));  // 0 or fewer decimals: whole numbers
    EXPECT_TRUE(RovnoNaDesetinna(9, 1.0000001, 1.0000004));  // capped at 6 decimals
}

TEST(Numbers, Power) {
    struct Case { double base, exponent, expected; };
    // 0.5 to the 200th and to the -200th reach the two limits, 0 and 1e30. A negative base works
    // with exponent 3, and a base of 0 gives 0 even for exponent 0.
    const Case cases[] = {{2, 3, 8},     {0.5, 200, 0},     {0.5, -200, 1e30}, {3, 2, 9},   {-2, 3, -8},
                          {2, 0, 1},     {1, 7.5, 1},       {0, 0.5, 0},       {0, 0, 0},   {4, 0.5, 2},
                          {0.25, 0.5, 0.5}, {10, -1, 0.1}};
    // Both operands are printed because several rows share a base or an exponent.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Mocnina(c.base, c.exponent), c.expected) << c.base << "^" << c.exponent;
}

TEST(CodePages, LetterTableMatchesTheFileBoundary) {
    // The character forms of the byte columns are what the code page 1250 file reading gives.
    auto read = [](std::uint8_t byte) { return rtl::DecodeText(rtl::kCodePage1250, std::string(1, static_cast<char>(byte))); };
    for (const auto& row : CeskaPismena) {
        EXPECT_EQ(read(row.cp1250), row.letter);
        EXPECT_EQ(read(row.cp852), row.cp852As1250) << row.letter;
        // Holds for each row, so no earlier row claims the same 852 character.
        EXPECT_EQ(Z852NaWin1250(row.cp852As1250), row.letter);
        EXPECT_EQ(rtl::DecodeText(rtl::kCodePage852, std::string(1, static_cast<char>(row.cp852))), row.letter);
        EXPECT_EQ(read(row.dbf), row.dbfAs1250) << row.letter;
        EXPECT_EQ(BezDiakritiky(row.letter), std::string(1, row.unaccented)) << row.letter;
    }
    // A line of a data-standard file, read as 1250 and then converted: "Žďár nad Sázavou, ÉČ".
    const std::string raw = "\xA6\xD4\xA0r nad S\xA0zavou, \x90\xAC";
    EXPECT_EQ(Z852NaWin1250(rtl::DecodeText(rtl::kCodePage1250, raw)), "Žďár nad Sázavou, ÉČ");
}

TEST(CodePages, Conversions) {
    EXPECT_EQ(BezDiakritiky("Příliš žluťoučký kůň úpěl ďábelské ódy"), "Prilis zlutoucky kun upel dabelske ody");
    EXPECT_EQ(BezDiakritiky(""), "");
    // "ß" has no row in the table and stays as it is.
    EXPECT_EQ(BezDiakritiky("ĹĽŔÖö ß"), "LLROo ß");

    // 852 bytes as a 1250 reading holds them: "Žďár" is A6 D4 A0 72; "É" is 90.
    EXPECT_EQ(Z852NaWin1250("\u00A6\u00D4\u00A0r"), "Žďár");
    EXPECT_EQ(Z852NaWin1250("\u0090"), "É");
    // Ö and ö are the code page's own 99 and 94, so Ô (E2) and ô (93) stay as they are.
    EXPECT_EQ(Z852NaWin1250("\u2122\u201D"), "Öö");
    EXPECT_EQ(Z852NaWin1250("\u00E2\u201C"), "\u00E2\u201C");
    // Each position once: 852 byte E9 is Ú, whose 1250 byte DA is not looked up again.
    EXPECT_EQ(Z852NaWin1250("\u00E9"), "Ú");
    // Plain ASCII passes through unchanged.
    EXPECT_EQ(Z852NaWin1250("abc 123"), "abc 123");

    // DBF bytes C5, E0, E5 occur twice: the first row wins.
    EXPECT_EQ(ZDBFNaWin1250("ŕ"), "ŕ");   // byte E0, never Ď
    EXPECT_EQ(ZDBFNaWin1250("Ĺ"), "Á");   // byte C5, never Ĺ
    EXPECT_EQ(ZDBFNaWin1250("ĺ"), "ĺ");   // byte E5, never Ť
    EXPECT_EQ(ZDBFNaWin1250("\u20AC\u017C"), "řš");  // bytes 80 BF
    EXPECT_EQ(ZDBFNaWin1250(""), "");
}

// Gives each test its directory and removes it afterwards. TearDown also runs when a check in the
// test has failed, so no files are left behind.
class IniFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::ScratchDir();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Read(const std::string& name) { return testsupport::ReadBytes(dir / name); }
    std::filesystem::path dir;
};

TEST_F(IniFiles, OneValueAtATime) {
    const std::string file = (dir / "qdl.ini").string();
    // Must come before the first write, while the file does not exist yet.
    EXPECT_EQ(CtiZIni(file, "DATABASE", "DATA", "PATH=C:\\"), "PATH=C:\\");  // no file
    ZapisDoIni(file, "DATABASE", "DATA", "PATH=C:\\DATA\\Líšeň");
    ZapisDoIni(file, "DATABASE", "MANAGER", "ANO");
    ZapisDoIni(file, "Sestavy", "Jazyk", "CZ");
    // Section and key are found regardless of case, and the accented value returns unchanged after
    // a trip through the file.
    EXPECT_EQ(CtiZIni(file, "database", "data", "x"), "PATH=C:\\DATA\\Líšeň");
    EXPECT_EQ(CtiZIni(file, "DATABASE", "IS_KARN", "NE"), "NE");   // no key
    EXPECT_EQ(CtiZIni(file, "Jinde", "DATA", "def"), "def");       // no section
    // The second write to the same key must replace the line; the byte check at the end confirms
    // that the old value is gone.
    ZapisDoIni(file, "DATABASE", "MANAGER", "NE");                  // replaced in place
    EXPECT_EQ(CtiZIni(file, "DATABASE", "MANAGER", ""), "NE");
    // The file on disk is in code page 1250: "í" is ED, "š" 9A, "ň" F2.
    const std::string bytes = Read("qdl.ini");
    // The literal is split because the "e" would otherwise be read as another hexadecimal digit of
    // \x9A.
    EXPECT_NE(bytes.find("L\xED\x9A" "e\xF2"), std::string::npos);
    EXPECT_EQ(bytes.find("MANAGER=ANO"), std::string::npos);
}

// No code refers to this block by name; the attribute makes the compiler keep it, so that the
// program file holds a version for the next test to read.
[[gnu::used]] constexpr auto kVersionInfo = os::VersionBlock<
    "#FileVersion=17.1.0.8", "#Translation=0405 04E2", "FileVersion=17.1.0.8">::Bytes;

TEST(Surroundings, ProgramVersion) { EXPECT_EQ(VerzeProgramu(), "17.1.0.8"); }

TEST(Surroundings, BeepingMessage) {
    // Must exist before the call, so that beeps and messages are recorded instead of reaching a
    // real screen.
    ui::ScriptedServices services;
    HlaskaSPipanim("Chybí plocha");
    EXPECT_EQ(services.beeps, 32);
    // ASSERT, because LastText is meaningful only when a message was shown.
    ASSERT_EQ(services.shown.size(), 1u);
    EXPECT_EQ(services.LastText(), "Chybí plocha");
}

// Keeps the last text and counts repaints, so a test can tell a text change from a redraw; the
// test sets showing itself.
class FakeEdit : public TPrubehEdit {
public:
    void SetText(const std::string& t) override { text = t; }
    bool Showing() const override { return showing; }
    void Repaint() override { ++repaints; }
    std::string text;
    bool showing = false;
    int repaints = 0;
};

TEST(Surroundings, ProgressLine) {
    ui::ScriptedServices services;
    FakeEdit edit;
    ZobrazPrubeh("Oddělení 1", &edit);
    EXPECT_EQ(edit.text, "Oddělení 1");
    EXPECT_EQ(edit.repaints, 0);  // hidden: no repaint
    edit.showing = true;
    ZobrazPrubeh("Oddělení 2", &edit);
    EXPECT_EQ(edit.repaints, 1);
    // Without a control only the message loop runs, which makes the third turn counted below.
    ZobrazPrubeh("no control");
    EXPECT_EQ(services.turns, 3);  // the message loop runs every time
}

TEST(Surroundings, ComputerName) {
    std::string name = JmenoPocitace();
    // The name differs from machine to machine, so only its presence and its length are checked.
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 255u);
}

}  // namespace
