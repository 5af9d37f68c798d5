// The computation of all tables on a copy of the bundled sample through the real loader: every
// stand's main category is the model's first one, some storeys record a share of soil-improving
// species below the required one and some above it, every category row of table 1 holds stand
// area and the row of unlisted categories none, table 2 has area in the three main category
// kinds, table 7 in its special-status and zone rows, and the run shows no message. A wholly dead
// species of the sample gives no model thinning.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "forest_model/stand_elements.h"
#include "platform/db/table.h"
#include "forest_model/storey_elements.h"
#include "platform/rtl/strings.h"
#include "report/shell/report_helpers.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/run_fixture.h"

using namespace run_test;

namespace {

// For every stand visited in pass 1: where the model's first category and the main category of
// the report differ, and how many storeys record a share of soil-improving species below and
// above the one the code tables require. The run frees its form, so the findings live outside it.
struct TNalez {
    int porostu = 0;
    Strs rozdily;
    int mzdPod = 0, mzdNad = 0;
};
class TKategoriePorostu : public TFVypoc {
public:
    explicit TKategoriePorostu(TNalez& n) : n_(n) {}
    void NavstivPorostFaze1(TOddeleni& o, int d, int p, TPorost& porost) override {
        std::string hlavni;
        HlavniKategoriePorostu(&porost, hlavni);
        const std::string prvni = rtl::AnsiLowerCase(rtl::Trim(porost.GetHlavniKATEGORIE()));
        ++n_.porostu;
        if (hlavni.empty() || prvni != hlavni) n_.rozdily.push_back(porost.GetCeleOznaceni() + ": " + prvni + " / " + hlavni);
        for (int s = 0; s < porost.GetPorostniSkupinaMN()->GetCount(); ++s) {
            TPorostniSkupina& skupina = *porost.PorostniSkupinaIndexem(s);
            for (int e = 0; e < skupina.GetEtazMN()->GetCount(); ++e) {
                TEtaz& etaz = *skupina.EtazIndexem(e);
                n_.mzdPod += etaz.MZD < etaz.GetMZDDleHS() ? 1 : 0;
                n_.mzdNad += etaz.MZD > etaz.GetMZDDleHS() ? 1 : 0;
            }
        }
        TFVypoc::NavstivPorostFaze1(o, d, p, porost);
    }

private:
    TNalez& n_;
};

struct VypocetUkazky : Vypocet {
    fs::path Zdroj() const override { return kBuild / "samples"; }
};

TEST_F(VypocetUkazky, EveryCategoryKindAndSpecialStatusRowHoldsArea) {
    Nacti();
    TNalez nalez;
    FVypoc = std::make_unique<TKategoriePorostu>(nalez);
    SpustVypocet();
    EXPECT_EQ(nalez.porostu, static_cast<int>(Zdrojova("POROST").size()));
    EXPECT_EQ(nalez.rozdily, Strs{});
    EXPECT_GT(nalez.mzdPod, 0);
    EXPECT_GT(nalez.mzdNad, 0);
    EXPECT_EQ(ui.Texts(), Strs{});

    std::map<std::string, double> tabulka1;
    for (const auto& r : builders_test::Precti(Tabulky("TABULKA1.DB")).radky) tabulka1[r.text.at("Kateg")] = r["Plocha"];
    ASSERT_EQ(tabulka1.size(), 17u);
    EXPECT_EQ(tabulka1.at("  "), 0);
    for (const auto& [kategorie, plocha] : tabulka1) {
        if (kategorie != "  ") EXPECT_GT(plocha, 0) << kategorie;
    }

    std::map<std::string, double> tabulka2;
    for (const auto& r : builders_test::Precti(Tabulky("TABULKA2.DB")).radky)
        if (r.text.at("Vek_st") == "Cel") tabulka2[r.text.at("Kateg")] = r["Plo_Por_Jehl"] + r["Plo_Por_List"];
    for (const char* kategorie : {"1", "2", "3"}) EXPECT_GT(tabulka2[kategorie], 0) << kategorie;

    // Zones of commercial and special-purpose forest, and protective forest in and outside
    // zones and national nature reserves.
    std::map<std::string, double> tabulka7;
    for (const auto& r : builders_test::Precti(Tabulky("TABULKAE.DB")).radky) tabulka7[r.text.at("Kateg")] = r["PLocha"];
    for (const char* radek : {"Hospodarsky", "Zvl_urc.", "Ochranny", "Zony", "OchrBezZon", "ZonyVOchr", "OchrBezNpr", "NprVOchr"})
        EXPECT_GT(tabulka7[radek], 0) << radek;
}

// A species wholly dead (PROC_SOUS 100) is dead wood to the thinning models: its number is the
// dead conifers' one, which the installation's species table lacks, so it takes no model and
// no model thinning. Both cases are storeys of groups in a national nature reserve, counted in
// the zone row of the felling indicators; their model thinning as live trees, for the decade, is
// 5 % of the pine's 573 m3 (pine model, stocking 7, age 44) and 4 % of the spruce's 591 m3
// (spruce model for site class 34, stocking 8, age 36), and the row loses exactly that.
struct MrtvaDrevina : VypocetUkazky, ::testing::WithParamInterface<std::pair<const char*, double>> {
    // The species row of the copied unit wholly dead.
    void Souse(const std::string& id) {
        db::TTable t;
        t.TableName = (data / "DREVINA.DB").string();
        t.Open();
        int nalezeno = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.FieldByName("ID").AsString() != id) continue;
            t.Edit();
            t.FieldByName("PROC_SOUS").SetAsInteger(100);
            t.Post();
            ++nalezeno;
        }
        ASSERT_EQ(nalezeno, 1) << id;
    }
};

TEST_P(MrtvaDrevina, ZoneRowLosesTheModelThinningOfTheLiveTree) {
    const auto& [id, ztrata] = GetParam();
    if (*id) ASSERT_NO_FATAL_FAILURE(Souse(id));
    Nacti();
    FVypoc = std::make_unique<TFVypoc>();
    SpustVypocet();
    EXPECT_EQ(ui.Texts(), Strs{});
    std::map<std::string, double> tvzProc;
    for (const auto& r : builders_test::Precti(Tabulky("TABULKAE.DB")).radky) tvzProc[r.text.at("Kateg")] = r["TVzProc"];
    const double zony = 350.081;  // the sample as it is
    EXPECT_NEAR(tvzProc.at("Zony"), zony - ztrata, 5e-4);
}

INSTANTIATE_TEST_SUITE_P(Ukazka, MrtvaDrevina,
                         ::testing::Values(std::pair<const char*, double>{"", 0},
                                           std::pair<const char*, double>{"69", 0.05 * 573},   // BO
                                           std::pair<const char*, double>{"147", 0.04 * 591}),  // SM
                         [](const auto& p) { return *p.param.first ? std::string("Drevina") + p.param.first : std::string("Zive"); });

}  // namespace
