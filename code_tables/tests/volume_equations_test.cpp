#include "code_tables/volume_equations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Result { double tree, reference, table, raw; };

Result Compute(const char* code, double d, double h) {
    Result r{-1, -1, -1, -1};
    ObjemoveRovnice(code, r.tree, r.reference, d, h, r.table, r.raw);
    return r;
}

TEST(VolumeEquations, SpruceExample) {
    const Result r = Compute("SM", 30, 25);
    EXPECT_NEAR(r.tree, 0.7950, 0.00005);
    EXPECT_NEAR(r.reference, 0.8000, 0.00005);
    EXPECT_NEAR(r.table, 522.70, 0.005);
    EXPECT_NEAR(r.raw, 525.99, 0.005);
    EXPECT_NEAR(VycetniZakladnaTabulkova("SM", 30, 25), 46.47, 0.005);
    EXPECT_DOUBLE_EQ(VycetniZakladnaTabulkova("SM", 30, 25), r.raw / r.reference * 900 / 40000 * 3.14159);
}

TEST(VolumeEquations, OutsideRangeOrWithoutEquationsAllZero) {
    struct Case { const char* code; double d, h; };
    const Case cases[] = {{"SM", 5.9, 30}, {"SM", 9, 5}, {"SM", 6, 5.99}, {"KR", 30, 25}, {"XYZ", 30, 25},
                          {"SOU", 30, 25}, {"", 30, 25}};
    for (const auto& c : cases) {
        const Result r = Compute(c.code, c.d, c.h);
        EXPECT_EQ(r.tree, 0) << c.code << " " << c.d << " " << c.h;
        EXPECT_EQ(r.reference, 0);
        EXPECT_EQ(r.table, 0);
        EXPECT_EQ(r.raw, 0);
        EXPECT_EQ(VycetniZakladnaTabulkova(c.code, c.d, c.h), 0);
    }
    // The lower corners of the range are in it.
    EXPECT_GT(Compute("SM", 6, 6).reference, 0);
    EXPECT_GT(Compute("SM", 10, 4).reference, 0);
}

TEST(VolumeEquations, NegativeVolumesBecomeZero) {
    // BR at d 10, h 4 keeps its values, and (h - 4.5) below zero gives no tree volume.
    const Result br = Compute("BR", 10, 4);
    EXPECT_EQ(br.tree, 0);
    EXPECT_EQ(br.table, 0);
    EXPECT_GT(br.reference, 0);
    // BO at d 6, h 6: the tree volume equation goes negative.
    const Result bo = Compute("BO", 6, 6);
    EXPECT_EQ(bo.tree, 0);
    EXPECT_EQ(bo.table, 0);
    EXPECT_GT(bo.reference, 0);
}

TEST(VolumeEquations, ShortThickBirchIsComputedAtTenAndFive) {
    const Result low = Compute("BR", 14, 4.4);   // rounds to h 4, d 14
    const Result ref = Compute("BR", 10, 5);
    EXPECT_GT(low.tree, 0);
    EXPECT_DOUBLE_EQ(low.tree, ref.tree);
    EXPECT_DOUBLE_EQ(low.reference, ref.reference);
    EXPECT_DOUBLE_EQ(low.raw, ref.raw);
    // Halves go to even: d 11.5 and 12.5 round to 12, h 4.5 to 4.
    EXPECT_DOUBLE_EQ(Compute("BR", 11.5, 4).tree, ref.tree);
    EXPECT_DOUBLE_EQ(Compute("BR", 12.5, 4).tree, ref.tree);
    EXPECT_DOUBLE_EQ(Compute("BR", 14, 4.5).tree, ref.tree);
    EXPECT_EQ(Compute("BR", 10.5, 4).tree, 0);  // d rounds to 10: kept, and (h - 4.5) < 0
}

TEST(VolumeEquations, HeightCapOfTheStockPolynomial) {
    const Result at45 = Compute("SM", 30, 45);
    const Result at50 = Compute("SM", 30, 50);
    EXPECT_NEAR(at50.raw, at45.raw + 38 * 5, 1e-9);
    const Result bk40 = Compute("BK", 30, 40);
    EXPECT_NEAR(Compute("BK", 30, 42).raw, bk40.raw + 32 * 2, 1e-9);
    const Result db40 = Compute("DB", 30, 40);
    EXPECT_NEAR(Compute("DB", 30, 41).raw, db40.raw + 23, 1e-9);
    const Result bo40 = Compute("BO", 30, 40);
    EXPECT_NEAR(Compute("BO", 30, 43).raw, bo40.raw + 23 * 3, 1e-9);
    // No cap for MD: the polynomial goes on.
    const Result md40 = Compute("MD", 30, 40);
    const Result md45 = Compute("MD", 30, 45);
    const double p = [](double h) {
        return -8.223272E-6 * std::pow(h, 5) + 0.000770277 * std::pow(h, 4) - 0.03002448 * std::pow(h, 3) +
               0.8720092 * h * h + 7.304262 * h - 5.010821;
    }(45);
    EXPECT_NEAR(md45.raw, p, 1e-9);
    EXPECT_NE(md45.raw - md40.raw, 0);
}

TEST(VolumeEquations, EverySpeciesGivesPlausibleVolumes) {
    // A mean tree of 30 cm and 25 m has between 0.4 and 2 m³ in any of the species' equations
    // (HB enters with a third more diameter),
    // and the table stock follows the raw stock by the ratio of the two volumes.
    for (const char* code : {"SM", "BO", "MD", "JD", "DB", "BK", "JS", "BR", "OL", "TP", "HB", "AK", "DG"}) {
        SCOPED_TRACE(code);
        const Result r = Compute(code, 30, 25);
        EXPECT_GT(r.tree, 0.4);
        EXPECT_LT(r.tree, 2.0);
        EXPECT_GT(r.reference, 0.4);
        EXPECT_LT(r.reference, 2.0);
        EXPECT_NEAR(r.table, r.raw * r.tree / r.reference, 1e-9);
        EXPECT_GT(VycetniZakladnaTabulkova(code, 30, 25), 10);
    }
    // DG uses the fir equations.
    const Result jd = Compute("JD", 30, 25), dg = Compute("DG", 30, 25);
    EXPECT_DOUBLE_EQ(jd.tree, dg.tree);
    EXPECT_DOUBLE_EQ(jd.reference, dg.reference);
    EXPECT_NE(jd.raw, dg.raw);
}

TEST(VolumeEquations, OnlyFirstThreeCharactersCount) {
    const Result a = Compute("SM", 30, 25), b = Compute("SM xyz", 30, 25);
    EXPECT_DOUBLE_EQ(a.tree, b.tree);
}

TEST(VolumeEquations, AlderWithSmallReferenceVolumeHasNoBasalArea) {
    const Result r = Compute("OL", 6, 6);
    ASSERT_LT(r.reference, 0.011);
    EXPECT_EQ(r.tree, 0);
    EXPECT_EQ(VycetniZakladnaTabulkova("OL", 6, 6), 0);
}

}  // namespace
