// The computation of all tables on a copy of the bundled sample through the real loader: every
// stand's main category is the model's first one, some storeys record a share of soil-improving
// species below the required one and some above it, every category row of table 1 holds stand
// area and the row of unlisted categories none, table 2 has area in the three main category
// kinds, table 7 in its special-status and zone rows, and the run shows no message.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "forest_model/stand_elements.h"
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

}  // namespace
