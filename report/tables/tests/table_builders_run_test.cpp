// The builders of tables 1, 7 and 2 in whole runs through the real loader and walk: the unit
// head saved after a complete run only, a table 1 that another program holds, and the total row
// of table 1 on the bundled sample against its readable sources.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/db/table.h"
#include "platform/paradox/table.h"
#include "platform/rtl/rounding.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/run_fixture.h"
#include "test_support/other_process.h"

using namespace run_test;
using builders_test::Sloupec;

namespace {

// The program's own form, which may cancel in pass 2 while visiting a compartment (the pass ends
// after it).
class TVypocSRusenim : public TFVypoc {
public:
    int ZrusitPo = -1;
    void NavstivPorostFaze2(TOddeleni& o, int d, int p, TPorost& porost) override {
        TFVypoc::NavstivPorostFaze2(o, d, p, porost);
        if (o.ODD == ZrusitPo) FHlaska1BezOkna().BitBtn1Click();
    }
};

const Strs kHlava = {"MVYCH_DO40", "TEZ_PROC", "LHC_IND", "LHC_IND_TV", "LHC_IND_TO", "ETAT_TVYB", "NOR_PAS"};

struct Sestaveni : Vypocet {
    TLHC& Hlava() const { return *LesniCelek->GetLHC(); }
    std::vector<double> HlavaVLhcDb() const {
        std::vector<double> out;
        for (const auto& p : kHlava) out.push_back(Sloupec(data / "LHC.DB", p).at(0));
        return out;
    }
    std::vector<double> HlavaVPameti() const {
        const TLHC& h = Hlava();
        return {h.MVYCH_DO40,         double(h.TEZ_PROC),  double(h.LHC_IND), double(h.LHC_IND_TV),
                double(h.LHC_IND_TO), double(h.ETAT_TVYB), double(h.NOR_PAS)};
    }
    void Spust(int zrusitPo = -1) {
        auto v = std::make_unique<TVypocSRusenim>();
        v->ZrusitPo = zrusitPo;
        FVypoc = std::move(v);
        SpustVypocet();
    }
};

TEST_F(Sestaveni, OnlyACompleteRunSavesTheUnitHead) {
    Nacti();
    Spust();
    EXPECT_EQ(ui.Texts(), Strs{});
    const fs::path e = Tabulky("TABULKAE.DB");
    const double ploMytV = Sloupec(e, "PloMytV")[2];
    ASSERT_GT(ploMytV, 0);
    const int norPas = rtl::RoundHalfEvenToInt(Sloupec(e, "NPasHaV")[2] * Sloupec(e, "ZasMytV")[2] / ploMytV);
    EXPECT_GT(norPas, 0);
    EXPECT_EQ(Hlava().NOR_PAS, norPas);
    EXPECT_EQ(Hlava().TEZ_PROC, rtl::RoundHalfEvenToInt(Sloupec(e, "TOzProc")[2]));
    EXPECT_EQ(HlavaVLhcDb(), HlavaVPameti());
    const std::vector<double> ulozena = HlavaVLhcDb();
    const double plochaCela = Sloupec(Tabulky("TABULKA1.DB"), "Plocha").at(16);

    // A cancelled run and a filtered one rebuild the tables from their partial sums, whose
    // normal felling differs, but neither the head (as the run reloads it) nor LHC.DB takes
    // their indicators.
    for (int pripad = 0; pripad < 2; ++pripad) {
        SCOPED_TRACE(pripad == 0 ? "cancelled" : "filtered");
        fs::remove(Tabulky("TABULKA1.DB"));
        if (pripad == 0) {
            Spust(5);
        } else {
            LadiciSeznamOddeleni = std::make_unique<Strs>(Strs{"5"});
            Spust();
            LadiciSeznamOddeleni.reset();
        }
        EXPECT_EQ(HlavaVPameti(), ulozena);
        EXPECT_EQ(HlavaVLhcDb(), ulozena);
        const std::vector<double> plocha = Sloupec(Tabulky("TABULKA1.DB"), "Plocha");
        ASSERT_EQ(plocha.size(), 17u);
        EXPECT_GT(plocha[16], 0);
        EXPECT_LT(plocha[16], plochaCela);
        const double ploMytVCasti = Sloupec(e, "PloMytV")[2];
        ASSERT_GT(ploMytVCasti, 0);
        EXPECT_NE(rtl::RoundHalfEvenToInt(Sloupec(e, "NPasHaV")[2] * Sloupec(e, "ZasMytV")[2] / ploMytVCasti), norPas);
    }
}

// The engine's error names the held table and ends the run, after table 2 has been written; once
// the other program lets it go, the next run builds it.
TEST_F(Sestaveni, ATable1HeldByAnotherProgramEndsTheRunWithTheEnginesError) {
    Nacti();
    Spust();
    const fs::path t1 = Tabulky("TABULKA1.DB");
    ASSERT_TRUE(fs::exists(t1));
    fs::remove(Tabulky("TABULKA2.DB"));
    const std::vector<double> ulozena = HlavaVLhcDb();
    Hlava().NOR_PAS = 1;
    {
        testsupport::OtherProcess drzitel([&](const std::function<void()>& drzi) {
            auto t = paradox::Table::Open(t1, paradox::OpenMode::Shared);
            drzi();
        });
        ASSERT_TRUE(drzitel.Holding());
        Spust();
        ASSERT_EQ(ui.Texts().size(), 1u);
        EXPECT_NE(ui.LastText().find("TABULKA1.DB"), std::string::npos) << ui.LastText();
        EXPECT_EQ(builders_test::Precti(Tabulky("TABULKA2.DB")).radky.size(), 76u);
        EXPECT_EQ(HlavaVLhcDb(), ulozena);
        EXPECT_FALSE(VypocetBezi);
        EXPECT_EQ(drzitel.Release(), 0);
    }
    Spust();
    EXPECT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(Sloupec(t1, "Plocha").size(), 17u);
    EXPECT_EQ(HlavaVLhcDb(), ulozena);
}

struct SestaveniUkazky : Sestaveni {
    void SetUp() override {
        Vypocet::SetUp();
        fs::remove_all(koren / "LHP");
        testsupport::CopyWithoutLocks(kBuild / "samples", koren / "LHP");
    }
};

TEST_F(SestaveniUkazky, TheTotalRowOfTable1HoldsTheSamplesStandGroupAndForestLand) {
    Nacti();
    Spust();
    const double skupiny = SoucetZdroje("PS", "PSK_P");
    const double lesniPuda = skupiny + SoucetZdroje("BEZLESI", "BZL_P") + SoucetZdroje("JINE_POZ", "JP_P");
    ASSERT_GT(skupiny, 0);
    EXPECT_NEAR(Sloupec(Tabulky("TABULKA1.DB"), "Plocha").at(16), skupiny, 1e-9);
    EXPECT_NEAR(Sloupec(Tabulky("TABULKA1.DB"), "LesniP").at(16), lesniPuda, 1e-9);
    EXPECT_EQ(Sloupec(Tabulky("TABULKAE.DB"), "PLocha").size(), 11u);
}

}  // namespace
