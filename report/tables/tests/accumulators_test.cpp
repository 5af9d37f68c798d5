// The accumulators: stocking averages and PRUMZAKM.DB, areas by office, rotation groups, the
// order of the rotation-by-category keys and the table 2 block.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "report/shell/report_state.h"
#include "report/tables/accumulators.h"
#include "report/tables/computation.h"
#include "report/tables/table1_data.h"
#include "report/tables/table2_data.h"
#include "report/tables/table4_data.h"
#include "test_support/scratch_dir.h"

namespace {

// Two additions to one cell are averaged by weight: PrumZakm is (2.0*8 + 1.0*10)/3 = 8.6667 and
// PrumZakmEt (2.0*7 + 1.0*9)/3 = 7.6667, while PrumZakmSkut weighs the last argument with the
// second area, (1.5*7 + 0.5*9)/2 = 7.5.
TEST(Akumulatory, StockingAveragesOfOneCell) {
    THSDrevPrIntVek s;
    s.Pricti("245", 5, 3, true, 2.0, 1.5, 8, 7);
    s.Pricti("245", 5, 3, true, 1.0, 0.5, 10, 9);
    // The averages are worked out on the first question, not while adding, so the flag turns only
    // after PrumZakm has been called.
    EXPECT_FALSE(s.PrumeryHotove);
    EXPECT_NEAR(s.PrumZakm("245", 5, 3, true), 8.6667, 1e-4);
    EXPECT_TRUE(s.PrumeryHotove);
    EXPECT_NEAR(s.PrumZakmSkut("245", 5, 3, true), 7.5, 1e-12);
    EXPECT_NEAR(s.PrumZakmEt("245", 5, 3, true), 7.6667, 1e-4);
    EXPECT_EQ(s.PrumZakm("245", 5, 3, false), 0);  // the other kind
    EXPECT_EQ(s.PrumZakm("999", 5, 3, true), 0);
    EXPECT_EQ(s.Count(), 1);
    // Cleared, the set found last is gone though another now stands in its place.
    s.Clear();
    // Key "300" takes the place that "245" held, so a remembered position from before Clear would
    // answer 4 for the old key.
    s.Pricti("300", 5, 3, true, 1.0, 1.0, 4, 4);
    EXPECT_EQ(s.PrumZakm("245", 5, 3, true), 0);
    EXPECT_EQ(s.PrumZakm("300", 5, 3, true), 4);
}

TEST(Akumulatory, PrumzakmTableOnlyWithItsFolderAndOnlyDeductiveCells) {
    const std::filesystem::path prog = testsupport::ScratchDir();
    AdresarProgramu = prog.string() + "/";
    THSDrevPrIntVek s;
    s.Pricti("245", 5, 3, true, 2.0, 1.5, 8, 7);
    s.Pricti("245", 5, 3, true, 1.0, 0.5, 10, 9);
    s.Pricti("245", 6, 4, false, 1.0, 1.0, 9, 9);  // inductive only: no row
    db::TTable t;
    // Without the prumzakm folder under AdresarProgramu the call must write nothing and must not
    // create the folder itself.
    s.UlozPrumZakm(std::vector<std::string>(100), t, "512301");
    EXPECT_TRUE(std::filesystem::is_empty(prog));

    std::filesystem::create_directories(prog / "prumzakm");
    s.UlozPrumZakm(std::vector<std::string>(100), t, "512301");
    db::TTable r;
    r.TableName = (prog / "prumzakm" / "PRUMZAKM.DB").string();
    r.Open();
    std::vector<std::string> pole;
    for (int i = 0; i < r.FieldCount(); ++i) pole.push_back(r.Fields(i).FieldName);
    EXPECT_EQ(pole, (std::vector<std::string>{"LHC_KOD", "KatHS", "DR_ZKR", "DrCis", "VekSt", "Plocha", "PlochaSkut",
                                              "RedPlocha", "RedPlochaSkut", "PrumZakm", "PrumZakmEt", "PrumZakmSkut"}));
    // The two additions to "245" share one row, and the "245", 6, 4 cell is left out because it
    // was added with false.
    ASSERT_EQ(r.RecordCount(), 1);
    r.First();
    EXPECT_EQ(r.FieldByName("LHC_KOD").AsString(), "512301");
    EXPECT_EQ(r.FieldByName("KatHS").AsString(), "245");
    EXPECT_TRUE(r.FieldByName("DR_ZKR").IsNull());
    EXPECT_EQ(r.FieldByName("DrCis").AsInteger(), 5);
    EXPECT_EQ(r.FieldByName("VekSt").AsInteger(), 3);
    EXPECT_EQ(r.FieldByName("Plocha").AsFloat(), 3.0);
    EXPECT_TRUE(r.FieldByName("PlochaSkut").IsNull());
    // RedPlocha is the sum before division, 2.0*8 + 1.0*10 = 26, and over Plocha 3.0 it gives the
    // 8.6667 of PrumZakm below.
    EXPECT_EQ(r.FieldByName("RedPlocha").AsFloat(), 26.0);
    EXPECT_NEAR(r.FieldByName("PrumZakm").AsFloat(), 8.6667, 1e-4);
    EXPECT_NEAR(r.FieldByName("PrumZakmEt").AsFloat(), 7.6667, 1e-4);
    EXPECT_NEAR(r.FieldByName("PrumZakmSkut").AsFloat(), 7.5, 1e-12);
    // AdresarProgramu is global, so it is emptied to keep later tests from looking into this
    // scratch folder.
    AdresarProgramu.clear();
}

// Both calls with key "5" return index 0: the area grows to 3.0 and the name of the first call
// stays. Sorting is ascending by area, and "b" stays before "d" because equal areas keep their
// order of adding.
TEST(Akumulatory, AreasByKeyKeepTheFirstNameAndSortStably) {
    TSeznPlo s;
    EXPECT_EQ(s.addplo("5", "A", 1.0), 0);
    EXPECT_EQ(s.addplo("5", "B", 2.0), 0);
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.Objects(0).Plocha, 3.0);
    EXPECT_EQ(s.Objects(0).Nazev, "A");

    TSeznPlo t;
    for (auto [k, a] : {std::pair{"a", 3.0}, {"b", 1.0}, {"c", 2.0}, {"d", 1.0}}) t.addplo(k, k, a);
    t.SortPlo();
    std::string poradi;
    for (int i = 0; i < t.Count(); ++i) poradi += t.Strings(i);
    EXPECT_EQ(poradi, "bdca");
}

TEST(Akumulatory, RotationGroupsAndTheOrderOfRotationByCategory) {
    TFVypoc v;
    v.SkupinyObmyti = std::make_unique<TSkupinyObmyti>();
    v.PridejSkupinuObmyti(100, 20, 1.0, 0.8);
    v.PridejSkupinuObmyti(100, 20, 1.0, 0.8);
    ASSERT_EQ(v.SkupinyObmyti->size(), 1u);
    const auto& g = *v.SkupinyObmyti->front();
    // The key joins both numbers, 100*100 + 20 = 10020, so the second identical call finds the
    // group and adds to its areas.
    EXPECT_EQ(g.Klic, 10020);
    EXPECT_EQ(g.Obmyti, 100);
    EXPECT_EQ(g.ObnDoba, 20);
    EXPECT_EQ(g.Plocha[0], 2.0);
    EXPECT_DOUBLE_EQ(g.PlochaSkut[0], 1.6);

    TSeznamObmytiKat k;
    // The number is padded to three characters; a blank sorts before a digit, so "1 90" comes
    // before "1100" as 90 does before 100.
    for (const char* klic : {"2100", "1100", "1 90", "2 90"}) k[klic].Por_Plo += 1;
    std::string poradi;
    for (const auto& [klic, z] : k) poradi += klic + "|";
    EXPECT_EQ(poradi, "1 90|1100|2 90|2100|");

    TTabulka2Data t;
    // Each block takes 272 values: two leading ones, then 18 rows of 15. The last value of block 3
    // is thus 3*272 + 2 + 17*15 + 14 = 1087, and HolinaPS(2) is the second leading value of block
    // 2, 2*272 + 1 = 545.
    EXPECT_EQ(&t.Hodnota(1, 1, 0) - t.Prvky.data(), 272 + 2);
    EXPECT_EQ(&t.Hodnota(3, 18, 14) - t.Prvky.data(), 4 * 272 - 1);
    EXPECT_EQ(&t.HolinaPS(2) - t.Prvky.data(), 545);
}

}  // namespace
