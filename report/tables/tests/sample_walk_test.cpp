// The whole computation on a copy of the bundled sample through the real loader: after pass 2
// the category records hold the sample's stand-group areas and species stocks as its readable
// sources give them, less a group that the walk finds named "Neu".
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

#include "forest_model/areal_elements.h"
#include "forest_model/run_state.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "report/tables/table1_data.h"
#include "report/tables/table3_data.h"
#include "platform/rtl/strings.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/run_fixture.h"

using namespace run_test;

namespace {

double Cislo(const std::string& text) { return text.empty() ? 0 : std::stod(text); }

// Takes the category sums when the closing builders start, before the run releases them; in
// each pass the first stand's first group is renamed "Neu" as it is visited, and what it holds
// is noted.
struct TSoucty {
    double plocha = 0, zasoba = 0;
    double plochaNeu = 0, zasobaNeu = 0;
};
class TSouctyKategorii : public TFVypoc {
public:
    explicit TSouctyKategorii(TSoucty& s) : s_(s) {}
    void NavstivPorostFaze1(TOddeleni& o, int d, int p, TPorost& porost) override {
        if (!prvni1_) Neu(porost, false);
        prvni1_ = true;
        TFVypoc::NavstivPorostFaze1(o, d, p, porost);
    }
    void NavstivPorostFaze2(TOddeleni& o, int d, int p, TPorost& porost) override {
        if (!prvni2_) Neu(porost, true);
        prvni2_ = true;
        TFVypoc::NavstivPorostFaze2(o, d, p, porost);
    }
    void UlozTabulku2() override {
        for (const auto& [kod, z] : *SeznamKategorii) {
            s_.plocha += z->Plocha;
            s_.zasoba += z->Zasoba;
        }
    }

private:
    void Neu(TPorost& porost, bool zapsat) {
        TPorostniSkupina& skupina = *porost.PorostniSkupinaIndexem(0);
        skupina.PSK = "Neu";
        if (!zapsat) return;
        s_.plochaNeu = skupina.GetPlocha();
        for (int e = 0; e < skupina.GetEtazMN()->GetCount(); ++e)
            for (int d = 0; d < skupina.EtazIndexem(e)->GetDrevinaMN()->GetCount(); ++d)
                s_.zasobaNeu += skupina.EtazIndexem(e)->DrevinaIndexem(d)->GetDR_ZAS_CEL();
    }
    TSoucty& s_;
    bool prvni1_ = false, prvni2_ = false;
};

struct UkazkovyVypocet : Vypocet {
    fs::path Zdroj() const override { return kBuild / "samples"; }
};

TEST_F(UkazkovyVypocet, CategoryRecordsHoldTheSamplesGroupAreasAndStocksWithoutNeuGroups) {
    double plocha = 0, zasoba = 0;
    for (const auto& s : Zdrojova("PS")) plocha += std::round(Cislo(s.at("PSK_P")) * 100) / 100;
    for (const auto& d : Zdrojova("DREVINA")) zasoba += Cislo(d.at("DR_ZAS_CELK"));

    Nacti();
    // Volumes as stored.
    FNastVyp.CBOdkor.Checked = false;
    StavModelu().ObjemyBezKury = false;
    TSoucty soucty;
    FVypoc = std::make_unique<TSouctyKategorii>(soucty);
    SpustVypocet();
    EXPECT_EQ(FVypoc, nullptr);
    ASSERT_GT(soucty.plochaNeu, 0);
    ASSERT_GT(soucty.zasobaNeu, 0);
    EXPECT_NEAR(soucty.plocha, plocha - soucty.plochaNeu, 1e-6);
    EXPECT_NEAR(soucty.zasoba, zasoba - soucty.zasobaNeu, 1e-6);
    EXPECT_EQ(ui.Texts(), Strs{});
}

// Takes the row codes of the table-3 group rows when table 3 is to be built.
class TSkupinyVzorku : public TFVypoc {
public:
    explicit TSkupinyVzorku(std::map<int, std::string>& s) : s_(s) {}
    void UlozTabulku3() override {
        for (int g = 1; g < TUdaje::PocetSkupin; ++g)
            if (const auto& r = Udaje->Drevina(g)) s_[g] = r->Nazev;
    }

private:
    std::map<int, std::string>& s_;
};

TEST_F(UkazkovyVypocet, EverySpeciesOfTheSampleFindsItsTableThreeGroupInTheShippedCodeTable) {
    const struct {
        bool souse;
        std::map<int, std::string> skupiny;
    } pripady[] = {
        {false,
         {{1, "SM"}, {2, "JD"}, {3, "BO"}, {4, "MD"}, {6, "DG"}, {10, "DB"}, {12, "BK"}, {13, "HB"}, {15, "JS"},
          {18, "BR"}}},
        // Dead trees apart: the broadleaves move one group on, behind the dead conifers.
        {true,
         {{1, "SM"}, {2, "JD"}, {3, "BO"}, {4, "MD"}, {6, "DG"}, {11, "DB"}, {13, "BK"}, {14, "HB"}, {16, "JS"},
          {19, "BR"}}},
    };
    Nacti();
    for (const auto& p : pripady) {
        VyclenitSouse = p.souse;
        std::map<int, std::string> skupiny;
        FVypoc = std::make_unique<TSkupinyVzorku>(skupiny);
        SpustVypocet();
        EXPECT_EQ(skupiny, p.skupiny) << p.souse;
    }
    for (const auto& t : varovani.Texts()) EXPECT_EQ(t.find("číselníku dřevin"), std::string::npos) << t;
}

// Table 3 of the sample: both totals hold the same area, and the normal area is the area of the
// storeys of the clear-felling forest, clearings included, as the sources give them.
TEST_F(UkazkovyVypocet, TableThreesNormalAreaIsTheClearFellingStoreysArea) {
    std::map<std::string, std::string> vyberPorostu, psk, porostSkupiny;
    for (const auto& r : Zdrojova("POROST")) vyberPorostu[r.at("ID")] = r.at("Vyb_Les");
    for (const auto& r : Zdrojova("PS")) {
        psk[r.at("ID")] = r.at("PSK");
        porostSkupiny[r.at("ID")] = r.at("VAZBA");
    }
    double plocha = 0;
    for (const auto& e : Zdrojova("ETAZ")) {
        const std::string& skupina = e.at("VAZBA");
        if (rtl::Trim(psk.at(skupina)) == "Neu" || vyberPorostu.at(porostSkupiny.at(skupina)).starts_with("A")) continue;
        plocha += std::round(Cislo(e.at("ETAZ_PP")) * 100) / 100;
    }
    ASSERT_GT(plocha, 0);

    Nacti();
    SpustVypocet();
    const builders_test::TObsah t = builders_test::Precti(AdresarTabulek + "TABULKA3.DB");
    const builders_test::TObsah d = builders_test::Precti(AdresarTabulek + "TABDETA3.DB");
    ASSERT_GE(t.radky.size(), 4u);
    ASSERT_GE(d.radky.size(), 4u);
    const auto& celkem = t.radky[t.radky.size() - 2];
    EXPECT_EQ(celkem["CDr"], 27);
    EXPECT_EQ(d.radky[d.radky.size() - 2]["CDr"], 100);
    EXPECT_GT(celkem["Celk"], 0);
    EXPECT_NEAR(celkem["Celk"], d.radky[d.radky.size() - 2]["Celk"], 1e-6);
    EXPECT_NEAR(t.radky.back()["Celk"], plocha, 1e-6);
    EXPECT_NEAR(d.radky.back()["Celk"], plocha, 1e-6);
    EXPECT_NEAR(t.radky.back()["Celk"], celkem["Celk"] + t.radky[0]["Holina"], 1e-6);
}

}  // namespace
