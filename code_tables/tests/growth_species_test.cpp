/*
 * Checks the rules that link a species code, a growth table index, a growth model group and a site
 * index. A code is first turned into an index from 0 to 14, where 14 stands for no match; groups
 * are a coarser division of the same codes. The absolute site index is then chosen from age and
 * height among the curves of the species, and can be converted to a relative one and back.
 */
#include "code_tables/growth_species.h"

#include <gtest/gtest.h>

namespace {

TEST(GrowthSpecies, IndexOfCodes) {
    struct Case { const char* code; int index; };
    // Letter case and blanks do not matter: "sm", "SM " and "SMI" all give 0, and "B O" gives 1.
    // An empty or unknown code gives 14, never an error.
    const Case cases[] = {
        {"sm", 0},   {"SM ", 0},  {"SMI", 0},   {"PIN", 1},  {"BOXYZ", 1}, {"SOU", 14}, {"S", 14},
        {"KR", 13},  {"", 14},    {"SOJ", 0},   {"SOL", 4},  {"OS", 9},    {"DG", 12},  {"AK", 11},
        {"HB", 10},  {"VRT", 9},  {"CDA", 0},   {"STO", 5},  {"JRD", 5},   {"MDS", 2},  {"JDR", 3},
        {"DBT", 4},  {"TPK", 9},  {"B O", 1},   {"jsa", 6},  {"BR", 7},    {"OLZ", 8},  {"KOS", 13},
        {"XYZ", 14}, {"JX", 0},
    };
    // Twice each, as a species' volumes ask: the codes asked last must answer for themselves only.
    for (const auto& c : cases)
        for (int kolikrat = 0; kolikrat < 2; ++kolikrat)
            EXPECT_EQ(IndexDrevinyRustTab(c.code), c.index) << '"' << c.code << '"';
}

TEST(GrowthSpecies, NormalForm) {
    struct Case { const char* text; const char* normal; };
    // "BOXX" has no normal form, although the index lookup above takes "BOXYZ" as 1, so the two
    // functions do not accept the same texts.
    const Case cases[] = {{"smi", "SMX"}, {" v r u ", "LMX"}, {"BK", "BK"}, {"SOU", ""}, {"BOXX", ""}};
    for (const auto& c : cases) {
        // Filled beforehand, because an unrecognised text has to clear the result and not leave
        // the old value in it.
        std::string r = "old";
        NormalizovanaZkratkaDreviny(c.text, r);
        EXPECT_EQ(r, c.normal) << c.text;
    }
    EXPECT_EQ(PocetPrijimanychZkratek(), 120);
    EXPECT_EQ(NaVelkePismeno('q'), 'Q');
    EXPECT_EQ(NaVelkePismeno('1'), '1');
}

TEST(GrowthSpecies, GrowthModelGroups) {
    struct Case { const char* code; int group; int lookedUpAs; };
    // Going through the group loses detail: "MDX" falls in group 1 and is looked up as index 1,
    // while the index of MD itself is 2. Group 4 takes codes without a model of their own and
    // leads to 14.
    const Case cases[] = {
        {"sm", 0, 0}, {"SOU", 4, 14}, {"PIN", 4, 14}, {"", 4, 14}, {"BO", 1, 1},
        {"MDX", 1, 1}, {"BK", 2, 5}, {"DB", 3, 4}, {"JD ", 0, 0}, {"KR", 4, 14},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SkupinaDrevinyRM(c.code), c.group) << c.code;
        EXPECT_EQ(IndexRustTabZeSkupinyRM(SkupinaDrevinyRM(c.code)), c.lookedUpAs) << c.code;
    }
}

TEST(GrowthSpecies, CodeOfIndex) {
    const char* codes[] = {"SM ", "BO ", "MD ", "JD ", "DB ", "BK ", "JS ", "BR ",
                           "OL ", "TP ", "HB ", "AK ", "DG ", "KR ", "XXX"};
    for (int i = 0; i < 15; ++i) {
        std::string code;
        ZkratkaDrevinyRustTab(i, code);
        EXPECT_EQ(code, codes[i]);
    }
    std::string kept = "abc";
    // An index past 14 leaves the caller's string as it was.
    ZkratkaDrevinyRustTab(15, kept);
    EXPECT_EQ(kept, "abc");
}

TEST(AbsoluteSiteIndex, EveryCurvePassesItsSiteIndexAtHundred) {
    struct Case { const char* code; int from, to; };
    const Case cases[] = {{"SM", 14, 38}, {"BO", 12, 34}, {"MD", 14, 40}, {"JD", 18, 40}, {"DB", 12, 34},
                          {"BK", 16, 38}, {"JS", 18, 34}, {"BR", 12, 30}, {"OL", 16, 30}, {"TP", 16, 30},
                          {"HB", 10, 22}, {"AK", 10, 24}, {"DG", 26, 40}};
    for (const auto& c : cases) {
        // Curves lie 2 apart, and at age 100 the height equals the site index, so each curve must
        // be hit exactly with no deviation.
        for (int s = c.from; s <= c.to; s += 2) {
            double dev = -1;
            EXPECT_EQ(BonitaAbsolutniZVysky(c.code, 100, s, dev), s) << c.code << " " << s;
            EXPECT_NEAR(dev, 0.0, 1e-9);
        }
        // A height outside the range gives the nearest end of it.
        double dev = -1;
        // For SM a height of 45 gives 38 with deviation 7, and below the range 9 gives 14 with
        // deviation 5: the deviation is a distance without sign.
        EXPECT_EQ(BonitaAbsolutniZVysky(c.code, 100, c.to + 7, dev), c.to) << c.code;
        EXPECT_NEAR(dev, 7.0, 1e-9);
        EXPECT_EQ(BonitaAbsolutniZVysky(c.code, 100, c.from - 5, dev), c.from) << c.code;
        EXPECT_NEAR(dev, 5.0, 1e-9);
    }
}

TEST(AbsoluteSiteIndex, NoResultLeavesDeviationUntouched) {
    double dev = 123.0;
    // Age 7 is too young for a curve, and KR and XYZ have none. The result 0 means that the
    // deviation was not written, so a caller must test the result before using it.
    EXPECT_EQ(BonitaAbsolutniZVysky("SM", 7, 5, dev), 0);
    EXPECT_EQ(dev, 123.0);
    EXPECT_EQ(BonitaAbsolutniZVysky("KR", 100, 30, dev), 0);
    EXPECT_EQ(BonitaAbsolutniZVysky("XYZ", 100, 30, dev), 0);
    EXPECT_EQ(dev, 123.0);
    // At age 8 a curve is chosen and the deviation is written.
    EXPECT_GT(BonitaAbsolutniZVysky("SM", 8, 1, dev), 0);
    EXPECT_LT(dev, 123.0);
}

TEST(AbsoluteSiteIndex, YoungerStandOfSameHeightIsBetterSite) {
    double dev = 0;
    const int at60 = BonitaAbsolutniZVysky("SM", 60, 20, dev);
    const int at100 = BonitaAbsolutniZVysky("SM", 100, 20, dev);
    EXPECT_EQ(at100, 20);
    EXPECT_GT(at60, at100);
    EXPECT_EQ(at60 % 2, 0);
}

TEST(RelativeSiteIndex, Conversions) {
    struct Rel { int index; double absolute; double relative; };
    // For index 0, 34 gives 1 and 30 gives 3, so 2 of the absolute index make one class. The ends
    // are held: 36 still gives 1, and 14 gives 9 where the step would make 11.
    const Rel toRel[] = {{0, 36, 1}, {0, 34, 1}, {0, 30, 3}, {0, 14, 9}, {5, 31, 2.5}, {12, 40, 1},
                         {10, 10, 7}, {13, 30, 0}};
    for (const auto& c : toRel) EXPECT_DOUBLE_EQ(BonitaRelZAbs(c.index, c.absolute), c.relative);
    // The way back has no such limits: class -1 gives 38 for index 0. Indices 13 and 14 have no
    // conversion and give 0.
    const Rel toAbs[] = {{5, 30, 3}, {13, 0, 3}, {14, 0, 3}, {0, 38, -1}, {10, 6, 9}};
    for (const auto& c : toAbs) EXPECT_DOUBLE_EQ(BonitaAbsZRel(c.index, c.relative), c.absolute);
}

TEST(TargetManagementSet, FromCode) {
    struct Case { int code, target; };
    // The last digit is dropped and two digits are kept: 1245 becomes 124, then 24. A single digit
    // leaves 0, and the sign survives.
    const Case cases[] = {{245, 24}, {1245, 24}, {1234, 23}, {9, 0}, {-1245, -24}};
    for (const auto& c : cases) EXPECT_EQ(CilovyHSzHS(c.code), c.target) << c.code;
}

}  // namespace
