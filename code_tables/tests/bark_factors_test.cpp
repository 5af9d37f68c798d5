#include "code_tables/bark_factors.h"

#include <gtest/gtest.h>

namespace {

TEST(BarkFactors, ConiferTest) {
    for (const char* c : {"SM", "BO", "MD", "JD", "DG", "PIN", "smi"}) EXPECT_TRUE(JeJehlicnanRustTab(c)) << c;
    for (const char* c : {"DB", "BK", "JS", "BR", "OL", "TP", "HB", "AK", "KR", "", "XYZ"})
        EXPECT_FALSE(JeJehlicnanRustTab(c)) << c;
}

TEST(BarkFactors, VolumesWithAndWithoutBark) {
    struct Case { int volume; const char* code; int without; };
    const Case off[] = {{100, "SM", 91}, {100, "BK", 87}, {11, "SM", 10}, {0, "SM", 0}, {100, "", 87},
                        {100, "DG", 91}, {-100, "SM", -91}};
    for (const auto& c : off) EXPECT_EQ(OdectiKuru(c.volume, c.code), c.without) << c.volume << c.code;
    const Case on[] = {{91, "SM", 100}, {87, "BK", 100}, {0, "BK", 0}};
    for (const auto& c : on) EXPECT_EQ(PrictiKuru(c.volume, c.code), c.without) << c.volume << c.code;
    EXPECT_DOUBLE_EQ(OdectiKuruF("SM", 11), 11 * 0.90909);
    EXPECT_DOUBLE_EQ(OdectiKuruF("BK", 1), 0.86956);
}

TEST(RelativeSiteIndexTable, RowsByAgeAndColumnsBySiteIndex) {
    struct Case { const char* code; int age, site, expected; };
    const Case cases[] = {
        {"SM", 60, 10, 9},   // row A column 1
        {"SM", 61, 16, 8},   // row B column 4
        {"SM", 81, 18, 8},   // row C column 5
        {"SM", 50, 16, 7},   // row A column 4
        {"BK", 80, 40, 1},   // row L column 16
        {"BK", 81, 22, 6},   // row M column 7
        {"DG", 1, 38, 4},    // row K column 15
        {"DG", 200, 41, 3},  // column 16
        {"SM", 60, 9, 0},    {"SM", 60, 42, 0}, {"SM", 60, 7, 0},
        {"KR", 61, 16, 8},   // as SM
        {"XYZ", 81, 18, 8},  // as SM
        {"OS", 30, 20, 3},   // row S column 6 (the BR row, not TP)
        {"OS ", 30, 22, 2},  // trimmed
        {"TP", 30, 20, 9},   // row W column 6
        {"MD", 50, 20, 6},   // row I column 6
        {"MD", 51, 20, 5},   // row J
        {"JD", 50, 20, 5},   // row G column 6
        {"JD", 51, 20, 6},   // row H
        {"BO", 50, 24, 3},   // row D column 8
        {"BO", 61, 24, 3},   // row E column 8
        {"BO", 81, 24, 4},   // row F column 8
        {"DB", 60, 12, 8},   // row N column 2
        {"DB", 61, 12, 9},   // row O column 2
        {"DB", 61, 18, 6},   // row O column 5
        {"DB", 90, 18, 7},   // row P column 5
        {"HB", 50, 20, 4},   // row X column 6
        {"HB", 51, 20, 3},   // row Y
        {"AK", 50, 24, 1},   // row U column 8
        {"AK", 51, 24, 4},   // row V
        {"JS", 70, 26, 2},   // row Q column 9
        {"OL", 70, 20, 5},   // row R column 6
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelativniBonita(c.code, c.age, c.site), c.expected)
            << c.code << " age " << c.age << " site " << c.site;
}

}  // namespace
