// Tables 5 and 6 of a whole run on the bundled sample against its readable sources: the stand
// and stock totals of table 5, the territories of table 6 in code order with the land of the
// sources.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/rtl/strings.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/run_fixture.h"

using namespace run_test;

namespace beh56_test {

// Runs the whole computation on a copy of the bundled sample and compares the saved tables 5 and 6
// with sums taken from the source tables. The base fixture is set up first, then its LHP folder is
// replaced by the sample; the test loads the data, runs the computation and only then reads the
// results. The expected sums are built from the source records alone, so they do not depend on
// what the result tables hold.
struct Tabulky56Ukazky : Vypocet {
    void SetUp() override {
        Vypocet::SetUp();
        fs::remove_all(koren / "LHP");
        testsupport::CopyWithoutLocks(kBuild / "samples", koren / "LHP");
    }
    // A missing or empty field counts as 0 so that incomplete records can still be summed; text
    // that is not a number makes std::stod throw.
    double Cislo(const std::map<std::string, std::string>& r, const std::string& pole) const {
        const auto i = r.find(pole);
        return i == r.end() || i->second.empty() ? 0 : std::stod(i->second);
    }
};

TEST_F(Tabulky56Ukazky, TheRunsTables5And6HoldTheLandAndStockOfTheSources) {
    Nacti();
    FVypoc = std::make_unique<TFVypoc>();
    SpustVypocet();
    EXPECT_EQ(ui.Texts(), Strs{});

    // The storeys and species of the groups that are not "Neu".
    std::set<std::string> skupiny, etaze;
    double skupinyP = 0, skupinyV = 0;
    for (const auto& r : Zdrojova("PS"))
        if (rtl::Trim(r.at("PSK")) != "Neu") {
            skupiny.insert(r.at("ID"));
            skupinyP += Cislo(r, "PSK_P");
            skupinyV += Cislo(r, "PSK_V");
        }
    // A storey counts only if its VAZBA is the ID of a kept group, and a species only if its VAZBA
    // is the ID of a kept storey, so each loop needs the set filled by the one before it.
    double plocha = 0, zasoba = 0;
    for (const auto& r : Zdrojova("ETAZ"))
        if (skupiny.count(r.at("VAZBA"))) {
            etaze.insert(r.at("ID"));
            plocha += Cislo(r, "ETAZ_PP");
        }
    for (const auto& r : Zdrojova("DREVINA"))
        if (etaze.count(r.at("VAZBA"))) zasoba += Cislo(r, "DR_ZAS_CELK");
    // Without these two checks, sources that yield nothing would agree with a table full of zeros.
    ASSERT_GT(plocha, 0);
    ASSERT_GT(zasoba, 0);

    const builders_test::TObsah t5 = builders_test::Precti(Tabulky("TABULKA5.DB"));
    ASSERT_EQ(t5.radky.size(), 20u);
    const auto& cel = t5.radky[15];
    const auto& vyb = t5.radky[19];
    ASSERT_EQ(cel.text.at("Kategorie") + cel.text.at("Tvar_Zp") + vyb.text.at("Kategorie") + vyb.text.at("Tvar_Zp"),
              "CCelCVyb");
    EXPECT_NEAR(cel["Por_Plo"] + vyb["Por_Plo"], plocha, 1e-6);
    EXPECT_NEAR(cel["Zas_Cel"] + vyb["Zas_Cel"], zasoba, 1e-6);
    EXPECT_NEAR(cel["Zas_Jehl"] + cel["Zas_List"], cel["Zas_Cel"], 1e-6);

    const builders_test::TObsah t6 = builders_test::Precti(Tabulky("TABULKA6.DB"));
    ASSERT_FALSE(t6.radky.empty());
    double soucty[6] = {};
    const char* const pole[6] = {"Porostni", "Bezlesi", "Jine_poz", "Porostni_v", "Bezlesi_v", "Jine_poz_v"};
    // Starts below 0 so that a first code of 0 passes; the strict comparison also fails on a
    // repeated code.
    double kod = -1;
    for (const auto& r : t6.radky) {
        EXPECT_GT(r["Kod"], kod);
        kod = r["Kod"];
        for (int i = 0; i < 6; ++i) soucty[i] += r[pole[i]];
    }
    // The order must match that of pole, because sums and sources are paired by index.
    const double zdroje[6] = {skupinyP,
                              SoucetZdroje("BEZLESI", "BZL_P"),
                              SoucetZdroje("JINE_POZ", "JP_P"),
                              skupinyV,
                              SoucetZdroje("BEZLESI", "BZL_V"),
                              SoucetZdroje("JINE_POZ", "JP_V")};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(soucty[i], zdroje[i], 1e-6) << pole[i];
}

}  // namespace beh56_test
