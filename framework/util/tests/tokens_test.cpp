/*
 * Checks the token scanner by its three outputs: token text, next position and stopping delimiter.
 * Single scans are compared through the returned structure, while the loop form carries the
 * position from one call to the next. The quoted form is tested for delimiters that must not end a
 * token.
 */
#include "framework/util/tokens.h"

#include <gtest/gtest.h>

TEST(CharSet, OnlyCharacters32To127AreMembers) {
    // The length is given because the set is built from raw bytes, two of which must be refused:
    // the tab is below 32 and 0x80 is above 127.
    TCharSet s(std::string(" ~\x7F\t\x80", 5));
    EXPECT_TRUE(s.Contains(' '));
    EXPECT_TRUE(s.Contains('~'));
    EXPECT_TRUE(s.Contains('\x7F'));
    EXPECT_FALSE(s.Contains('\t'));
    EXPECT_FALSE(s.Contains('\x80'));
    EXPECT_FALSE(s.Contains('a'));
}

TEST(Tokens, NextTokenCases) {
    const TCharSet comma(",");
    const TCharSet path("().");
    struct Case {
        std::string text;
        TCharSet set;
        int start;
        std::string token;
        int next;
        char delim;
    };
    // The next position is start plus token length plus 1. Scanning b from 3 gives 3 + 1 + 1 = 5,
    // two past the last character, and an empty delimiter marks the end.
    const Case cases[] = {
        {"a,b", comma, 1, "a", 3, ','},
        {"a,b", comma, 3, "b", 5, '\0'},
        {"a,b", comma, 4, "", 5, '\0'},
        {"", comma, 5, "", 5, '\0'},
        {",", comma, 1, "", 2, ','},
        {" a ,b", comma, 1, " a ", 5, ','},  // untrimmed
        {"FindElementByName(x).Name", path, 1, "FindElementByName", 19, '('},
        {"FindElementByName(x).Name", path, 19, "x", 21, ')'},
        {"FindElementByName(x).Name", path, 21, "", 22, '.'},
        // Positions count characters, not bytes.
        {"čáp,ř", comma, 1, "čáp", 5, ','},
        {"čáp,ř", comma, 5, "ř", 7, '\0'},
    };
    for (const auto& c : cases) {
        TTokenScan t = NextToken(c.text, c.set, c.start);
        EXPECT_EQ(t.Token, c.token) << c.text << " @" << c.start;
        EXPECT_EQ(t.NextPos, c.next) << c.text << " @" << c.start;
        EXPECT_EQ(t.Delimiter, c.delim) << c.text << " @" << c.start;
    }
}

TEST(Tokens, TrimmedAndLoopForms) {
    const TCharSet delims("(),.");
    // Eleven characters with a NUL inside, which is trimmed from the token like a blank.
    std::string text = std::string(" a \0( b ).c", 11);
    int pos = 1;
    char d = 0;
    EXPECT_EQ(NextTokenTrim(text, delims, pos, d), "a");
    EXPECT_EQ(d, '(');
    EXPECT_EQ(NextTokenTrim(text, delims, pos, d), "b");
    EXPECT_EQ(d, ')');
    // The closing bracket and the point are neighbours, so an empty token lies between them.
    EXPECT_EQ(NextTokenTrim(text, delims, pos, d), "");
    EXPECT_EQ(d, '.');
    EXPECT_EQ(NextTokenTrim(text, delims, pos, d), "c");
    EXPECT_EQ(d, '\0');
    // The last token c starts at 11, so the position ends at 11 + 1 + 1 = 13.
    EXPECT_EQ(pos, 13);
}

TEST(Tokens, NextTokenQuoted) {
    const TCharSet delims("(),");
    const TCharSet quotes("\"'");
    struct Case { std::string text; std::string token; int next; char delim; };
    // In the first row the comma at 4 is quoted and the one at 8 ends the token, so the next
    // position is 9; the outer blanks are trimmed but still counted.
    const Case cases[] = {
        {" 'a,b' , c", "'a,b'", 9, ','},
        {"x\"(,)\"y, z", "x\"(,)\"y", 9, ','},
        {"'a''b,c'", "'a''b", 7, ','},          // after the first quoted part quotes are ordinary
        {"\"unclosed, x", "\"unclosed, x", 14, '\0'},
        {"plain)", "plain", 7, ')'},
    };
    for (const auto& c : cases) {
        TTokenScan t = NextTokenQuoted(c.text, delims, 1, quotes);
        EXPECT_EQ(t.Token, c.token) << c.text;
        EXPECT_EQ(t.NextPos, c.next) << c.text;
        EXPECT_EQ(t.Delimiter, c.delim) << c.text;
    }
}
