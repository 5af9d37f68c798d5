// Age stages, the validity year, the regeneration share, the thinning percentages and the
// species lists filled from a small species code table.
#include <gtest/gtest.h>

#include "framework/world/messages.h"
#include "platform/db/table.h"
#include "report/tables/species_tables.h"
#include "test_support/scratch_dir.h"

namespace {

TEST(TabulkyDrevin, AgeStagesAndTheValidityYear) {
    // Stages are ten-year steps rounded up, so 10 is still stage 1 and 11 is stage 2; zero and
    // negative ages give stage 0.
    for (auto [vek, stupen] : {std::pair{0, 0}, {-3, 0}, {1, 1}, {10, 1}, {11, 2}, {200, 20}})
        EXPECT_EQ(StupenVeku(vek), stupen) << vek;
    // Surrounding blanks go before the last four characters are taken, otherwise the result would
    // be "013 ". A text shorter than four comes back whole.
    EXPECT_EQ(Posledni4Znaky(" 01.01.2013 "), "2013");
    EXPECT_EQ(Posledni4Znaky("13"), "13");
}

TEST(TabulkyDrevin, RegenerationShare) {
    struct Pripad {
        int obmyti, obnDoba, vekSt;
        double podil;
    };
    // With rotation 100 and period 20 the share is 0 at stage 2, 67 at stage 10 and 100 from stage
    // 11 on. A period of 0 gives 0 at stage 10.
    const Pripad pripady[] = {
        {100, 20, 10, 67}, {100, 20, 11, 100}, {100, 20, 2, 0},   {100, 20, 18, 100}, {100, 0, 10, 0},
        {100, 140, 3, 4},  {100, 10, 10, 86},  {100, 130, 16, 88}, {100, 200, 10, 13},  // period capped at 140
        {60, 99, 6, 18},  // 99 is read as 2 x 60 - 20 = 100
    };
    for (const auto& p : pripady)
        EXPECT_EQ(PodilObnovy(p.obmyti, p.obnDoba, p.vekSt), p.podil) << p.obmyti << "/" << p.obnDoba << "/" << p.vekSt;
}

TEST(TabulkyDrevin, ThinningPercentageByGrowthModel) {
    struct Pripad {
        int n, vek, z, bonA;
        double procento;
        const char* model;
    };
    // The model depends on more than the species number: species 1 at age 25 uses "smk" with bonA
    // 24 and "sm" with bonA 30. The percentage also falls with age, from 14 at 25 to 6 at 110 for
    // the same z and bonA.
    const Pripad pripady[] = {
        {1, 25, 10, 24, 14, "smk"}, {1, 25, 10, 30, 35.5, "sm"}, {20, 50, 9, 20, 6, "bo"},  {45, 45, 10, 20, 14.5, "db"},
        {50, 30, 8, 20, 10, "bk"},  {19, 50, 10, 20, 0, "hol"},  {1, 110, 10, 24, 6, "smk"}, {1, 5, 12, 30, 47, "sm"},
    };
    for (const auto& p : pripady) {
        // A placeholder no model uses, so a call that forgets to set the name is noticed.
        std::string model = "?";
        EXPECT_DOUBLE_EQ(ProcentoProbirky(p.n, p.vek, p.z, p.bonA, model), p.procento) << p.n << "/" << p.vek;
        EXPECT_EQ(model, p.model) << p.n << "/" << p.vek;
    }
    // With z at 5 the result is 0 and the name passed in stays untouched. That differs from the
    // "hol" case above, which also gives 0 but does set the name.
    std::string model = "beze změny";
    EXPECT_EQ(ProcentoProbirky(1, 25, 5, 24, model), 0);
    EXPECT_EQ(model, "beze změny");
}

// Builds a real code table on disk for each test and hands it over closed, since filling the lists
// opens and closes it itself.
struct Ciselnik : ::testing::Test {
    std::filesystem::path adresar = testsupport::ScratchDir();
    db::TTable tabulka;
    void SetUp() override {
        tabulka.TableName = (adresar / "Cis_drev.DB").string();
        tabulka.TableType = db::ttParadox;
        // Fields and the key have to be defined before the table is created from them.
        for (auto [jmeno, typ, delka] : {std::tuple{"CKOD", db::TFieldType::ftString, 3},
                                         {"POPIS_CS", db::TFieldType::ftString, 30},
                                         {"NKOD", db::TFieldType::ftSmallint, 0},
                                         {"POPIS_INT", db::TFieldType::ftString, 30},
                                         {"CISLO_SLHP", db::TFieldType::ftSmallint, 0},
                                         {"POP_NEMEC", db::TFieldType::ftString, 30},
                                         {"KOD_NEM", db::TFieldType::ftString, 4}})
            tabulka.FieldDefs.Add(jmeno, typ, delka);
        tabulka.IndexDefs.Add("", "CKOD", 1);
        tabulka.CreateTable();
        tabulka.Open();
        // The records cover the special cases: XY has no German counterpart, OS and ZZ share
        // number 70, and JRO's 120 lies beyond the hundred entries of the abbreviation lists.
        for (auto [kod, cislo] : {std::pair{"SM", 1}, {"BK", 50}, {"XY", 33}, {"OS", 70}, {"ZZ", 70}, {"JRO", 120}}) {
            tabulka.Append();
            tabulka.FieldByName("CKOD").SetAsString(kod);
            tabulka.FieldByName("NKOD").SetAsInteger(cislo);
            tabulka.Post();
        }
        tabulka.Close();
        // Reading by code makes the order of the records certain, which decides whether OS or ZZ
        // keeps number 70.
        tabulka.SetIndexFieldNames("CKOD");
    }
};

TEST_F(Ciselnik, TheListsFollowTheLanguageAndTheDeadTreeOption) {
    TSeznamyDrevin s;
    TWarningCapture varovani;
    // The same lists are filled twice, so a fill must replace the old content; appending would
    // exceed the second pair of sizes. The dead-tree option adds one code but two names, so codes
    // and names do not match by position throughout.
    for (auto [souse, kody, nazvy] : {std::tuple{false, 26u, 26u}, {true, 27u, 28u}}) {
        NaplnDreviny(s, tabulka, false, souse);
        EXPECT_EQ(s.KodyDrevin.size(), kody);
        EXPECT_EQ(s.NazvyDrevin.size(), nazvy);
        EXPECT_EQ(s.KodyDrevin.back(), "Celkem");
        EXPECT_EQ(s.NazvyDrevin.back(), "Normální pl.");
        // With the option on, SOJ takes the position that DB holds without it, so a fixed index
        // means different species in the two settings.
        EXPECT_EQ(s.KodyDrevin[9], souse ? "SOJ" : "DB");
    }
    NaplnDreviny(s, tabulka, true, true);
    EXPECT_EQ(s.NazvyDrevin[6], "Gr. Künstentanne");
    EXPECT_EQ(s.NazvyDrevin[7], "Fi Exotten");
    EXPECT_EQ(s.NazvyDrevin[9], "Dürr Nadelb.");
    EXPECT_EQ(s.NazvyDrevin[22], "top.šl.");
    EXPECT_EQ(s.NazvyDrevin.back(), "Normale Fläche");
    EXPECT_EQ(s.DrevinyPrumZakm, std::vector<std::string>(100));
    // The table must be closed again after the fill, as it was before.
    EXPECT_FALSE(tabulka.Active());
}

TEST_F(Ciselnik, AbbreviationsBySpeciesNumberInBothLanguages) {
    TSeznamyDrevin s;
    TWarningCapture varovani;
    NaplnDreviny(s, tabulka, false, true);
    const auto& [cz, de] = s.ZkratkyDrevin;
    // The sizes are asserted because the lines below index up to 70. The species number is the
    // index itself: BK with number 50 is found as BU in the German list.
    ASSERT_EQ(cz.size(), 100u);
    ASSERT_EQ(de.size(), 100u);
    EXPECT_EQ(cz[1], "SM");
    EXPECT_EQ(de[1], "FI");
    EXPECT_EQ(de[50], "BU");
    EXPECT_EQ(de[33], "XY");  // no German counterpart
    // Two records of number 70: the one read last (in code order) stays.
    EXPECT_EQ(cz[70], "ZZ");
    EXPECT_EQ(de[70], "ZZ");
    // No record has number 0, so its entry stays empty.
    EXPECT_EQ(cz[0], "");
    // JRO is left out with one warning that names it; the shared number 70 raises none.
    EXPECT_EQ(varovani.Texts().size(), 1u);
    EXPECT_TRUE(varovani.Texts()[0].find("JRO") != std::string::npos);
}

}  // namespace
