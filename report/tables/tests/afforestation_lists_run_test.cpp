// The afforestation lists and the phenotype class list of a whole run on the bundled sample,
// against its readable sources: a head row per storey with afforestation rows followed by them,
// the species totals and their shares, and one phenotype row per selected species in key order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/run_fixture.h"

using namespace run_test;
using builders_test::Precti;
using builders_test::TObsah;
using builders_test::TRadekVysledku;

namespace {

// Areas are compared as whole hundredths, so that rounding noise in sums of doubles can upset
// neither the equality nor the sorting of the lists.
long long Setiny(double x) { return std::llround(x * 100); }

// The sources' afforestation rows (proposals of kinds 0 to 7) by the storey they belong to.
std::map<std::string, std::vector<double>> ZalesneniZdroje() {
    // Rows of one storey stay in the order of the source, which the first test relies on when it
    // compares them with the table.
    std::map<std::string, std::vector<double>> out;
    for (const auto& r : Zdrojova("NAVRH"))
        if (const int druh = std::stoi(r.at("N_Druh_vykonu")); druh >= 0 && druh <= 7)
            out[r.at("Vazba")].push_back(std::stod(r.at("N_Plocha")));
    return out;
}

// The sample has to be in place and loaded before the computation form is made and run. The LHP
// folder is emptied first, so that the tables come from the bundled sample alone.
struct ZalesneniUkazky : Vypocet {
    void SetUp() override {
        Vypocet::SetUp();
        fs::remove_all(koren / "LHP");
        testsupport::CopyWithoutLocks(kBuild / "samples", koren / "LHP");
        Nacti();
        FVypoc = std::make_unique<TFVypoc>();
        SpustVypocet();
    }
};

TEST_F(ZalesneniUkazky, EachStoreyWithAfforestationHasAHeadRowFollowedByItsRows) {
    ASSERT_EQ(ui.Texts(), Strs{});
    // (storey area, its rows' areas) in hundredths, in any order.
    std::vector<std::pair<long long, std::vector<long long>>> ocekavane, skutecne;
    double celkem = 0;
    for (const auto& [etaz, plochy] : ZalesneniZdroje()) {
        std::vector<long long> s;
        double soucet = 0;
        for (double p : plochy) {
            s.push_back(Setiny(p));
            soucet += p;
        }
        celkem += soucet;
        // The storey's area is rounded once from the full sum; adding the rounded rows could
        // differ by a hundredth.
        ocekavane.emplace_back(Setiny(soucet), s);
    }
    ASSERT_FALSE(ocekavane.empty());
    const TObsah h = Precti(Tabulky("TBHolina.DB"));
    ASSERT_FALSE(h.radky.empty());
    // The table has no storey key on its species rows. A row with Odd filled opens a new storey,
    // and the rows up to the next such row belong to it, so the reading depends on the order of
    // the table.
    for (const TRadekVysledku& r : h.radky) {
        if (r.cislo.at("Odd").has_value())
            skutecne.emplace_back(Setiny(r["PlochZal"]), std::vector<long long>{});
        else {
            ASSERT_FALSE(skutecne.empty()) << "a species row before any head row";
            skutecne.back().second.push_back(Setiny(r["PlochDrev"]));
        }
    }
    // Only the storeys are sorted, since the source map and the table order them differently. The
    // rows inside a storey are left as they are, so their order is checked too.
    std::sort(ocekavane.begin(), ocekavane.end());
    std::sort(skutecne.begin(), skutecne.end());
    EXPECT_EQ(skutecne, ocekavane);

    const TObsah d = Precti(Tabulky("TBZalDre.DB"));
    ASSERT_FALSE(d.radky.empty());
    double plochCel = 0;
    for (const auto& r : d.radky) plochCel += r["PlochCel"];
    EXPECT_EQ(Setiny(plochCel), Setiny(celkem));
    for (const char* pole : {"ProcPloHol", "ProcPloVyl", "ProcPloTez", "ProcPloCel"}) {
        double suma = 0;
        for (const auto& r : d.radky) suma += r[pole];
        // The shares of a group add up to 100 over all species, or are all 0 when the group has no
        // area to divide by.
        EXPECT_TRUE(std::abs(suma - 100) < 1e-9 || suma == 0) << pole << " " << suma;
    }
    Strs drev;
    for (const auto& r : d.radky) drev.push_back(r.text.at("DREV"));
    EXPECT_TRUE(std::is_sorted(drev.begin(), drev.end()));
    // With the names sorted, equal ones would be neighbours, so finding none proves one row per
    // species.
    EXPECT_EQ(std::adjacent_find(drev.begin(), drev.end()), drev.end());
}

TEST_F(ZalesneniUkazky, ThePhenotypeListHasOneRowPerSelectedSpeciesInKeyOrder) {
    int vybranych = 0;
    for (const auto& r : Zdrojova("DREVINA")) {
        const std::string trida = r.at("GEN_KLAS"), vyb = r.at("VYB_STR");
        // The digit test stands before stoi, which throws on text without a number; the cast is
        // needed because isdigit is undefined for negative char values.
        const bool stromy = vyb == "V" || (!vyb.empty() && std::isdigit(static_cast<unsigned char>(vyb[0])) &&
                                           std::stoi(vyb) > 0);
        // A species counts once even when both its class and its selected trees qualify it. Class
        // "s" in lower case is not counted, unlike "a" and "b".
        vybranych += trida == "A" || trida == "a" || trida == "B" || trida == "b" || trida == "S" || stromy;
    }
    ASSERT_GT(vybranych, 0);
    const TObsah t = Precti(Tabulky("TBGenKl.DB"));
    EXPECT_EQ(static_cast<int>(t.radky.size()), vybranych);
    using TKlic = std::tuple<double, std::string, std::string, std::string, double, std::string, std::string,
                             std::string, double>;
    // Tuples compare field by field from the left, so the order of the nine fields here is the key
    // order being checked.
    std::vector<TKlic> klice;
    for (const auto& r : t.radky)
        klice.emplace_back(r["Okres"], r.text.at("Majetek"), r.text.at("LesObl"), r.text.at("Drev"), r["Odd"],
                           r.text.at("Dil"), r.text.at("Por"), r.text.at("Skup"), r["Vek"]);
    EXPECT_TRUE(std::is_sorted(klice.begin(), klice.end()));
    // A duplicate key would be reported and left out, so the count above can only match while no
    // message appears.
    EXPECT_EQ(ui.Texts(), Strs{});
}

}  // namespace
