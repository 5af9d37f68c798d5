// The area tables in a whole run on the bundled sample, through the real loader: their
// compartment totals against the sample's readable sources, and the tables free for others
// afterwards.
#include <gtest/gtest.h>

#include "platform/db/table.h"
#include "platform/rtl/strings.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/run_fixture.h"

using namespace run_test;

namespace {

struct PlochyUkazky : Vypocet {
    void SetUp() override {
        Vypocet::SetUp();
        fs::remove_all(koren / "LHP");
        testsupport::CopyWithoutLocks(kBuild / "samples", koren / "LHP");
    }
    // The sum of a field over the rows of the compartments' totals, and their number.
    std::pair<double, int> SoucetOddeleni(const std::string& tabulka, const std::string& pole) const {
        double suma = 0;
        int radku = 0;
        for (const auto& r : builders_test::Precti(Tabulky(tabulka)).radky)
            if (rtl::Trim(r.text.at("Vlastnik")) == "oddělení") {
                ++radku;
                suma += r.cislo.at(pole).value_or(0);
            }
        return {suma, radku};
    }
};

TEST_F(PlochyUkazky, TheCompartmentTotalsHoldTheSamplesAreas) {
    Nacti();
    FVypoc = std::make_unique<TFVypoc>();
    SpustVypocet();
    EXPECT_EQ(ui.Texts(), Strs{});

    const double lesni = SoucetZdroje("PS", "PSK_P") + SoucetZdroje("BEZLESI", "BZL_P");
    const double jine = SoucetZdroje("OST_POZ", "OST_P") + SoucetZdroje("JINE_POZ", "JP_P");
    ASSERT_GT(lesni, 0);
    ASSERT_GT(jine, 0);
    const auto [celPlo, oddeleni] = SoucetOddeleni("TABPLOCH.DB", "CelPlo");
    EXPECT_GT(oddeleni, 1);
    EXPECT_NEAR(celPlo, lesni, 1e-9);
    EXPECT_NEAR(SoucetOddeleni("TABPLOCH.DB", "PloJOP").first, jine, 1e-9);
    EXPECT_EQ(SoucetOddeleni("TABPLOCHA.DB", "CelPlo"), SoucetOddeleni("TABPLOCH.DB", "CelPlo"));
    EXPECT_EQ(SoucetOddeleni("TABPLOCHA.DB", "PloJOP"), SoucetOddeleni("TABPLOCH.DB", "PloJOP"));

    EXPECT_FALSE(builders_test::Precti(Tabulky("TABPLOSU.DB")).radky.empty());

    for (const char* t : {"TABPLOCH.DB", "TABPLOSU.DB", "TABPLOCHA.DB"}) {
        db::TTable jina;
        jina.TableName = Tabulky(t).string();
        jina.Exclusive = true;
        EXPECT_NO_THROW(jina.Open()) << t;
    }
}

}  // namespace
