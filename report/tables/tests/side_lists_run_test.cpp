// The side lists of a whole run on the bundled sample, against its readable sources: the
// tending list's rows, the soil-improving list's key order, the fellings lists' §33 rows for
// the placed regeneration fellings, the afforestation lists' head and species rows with their
// totals and shares, and one phenotype row per selected species in key order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/run_fixture.h"

using namespace run_test;
using builders_test::Precti;
using builders_test::TObsah;
using builders_test::TRadekVysledku;

namespace {

using TRadekZdroje = std::map<std::string, std::string>;

// The rows of a source by their ID.
std::map<std::string, TRadekZdroje> PodleId(const std::string& tabulka) {
    // If an ID occurs twice, the later row replaces the earlier one.
    std::map<std::string, TRadekZdroje> out;
    for (auto& r : Zdrojova(tabulka)) out[r.at("ID")] = r;
    return out;
}

// An empty value counts as 0, while a column the source lacks throws from at(), so a misspelt name
// cannot pass as zero.
double CisloZdroje(const TRadekZdroje& r, const std::string& pole) {
    const std::string& t = r.at(pole);
    return t.empty() ? 0 : std::stod(t);
}

// Hundredths, so that areas compare exactly.
long long Setiny(double x) { return std::llround(x * 100); }

// The first proposal row (lowest ID) of each storey and kind of intervention.
std::map<std::pair<std::string, int>, TRadekZdroje> PrvniNavrhy() {
    std::map<std::pair<std::string, int>, TRadekZdroje> out;
    for (auto& r : Zdrojova("NAVRH")) {
        const auto klic = std::pair(r.at("Vazba"), static_cast<int>(CisloZdroje(r, "N_Druh_vykonu")));
        const auto i = out.find(klic);
        // IDs are compared as numbers: as texts, "10" would come before "9" and the wrong proposal
        // would be taken as the first.
        if (i == out.end() || CisloZdroje(r, "ID") < CisloZdroje(i->second, "ID")) out[klic] = r;
    }
    return out;
}

// The sources' afforestation rows (proposals of kinds 0 to 7) by the storey they belong to.
std::map<std::string, std::vector<double>> ZalesneniZdroje() {
    // Unlike PrvniNavrhy, this keeps every proposal of a storey, in the order of the source,
    // because each one is expected as a row of its own.
    std::map<std::string, std::vector<double>> out;
    for (const auto& r : Zdrojova("NAVRH"))
        if (const int druh = std::stoi(r.at("N_Druh_vykonu")); druh >= 0 && druh <= 7)
            out[r.at("Vazba")].push_back(std::stod(r.at("N_Plocha")));
    return out;
}

struct SeznamyUkazky : Vypocet {
    void SetUp() override {
        Vypocet::SetUp();
        // The base SetUp has already put the small unit here. It is removed first so that none of
        // its files stay among the sample's; the path remains the same, so the qdl.ini already
        // written still points to the right data.
        fs::remove_all(koren / "LHP");
        testsupport::CopyWithoutLocks(kBuild / "samples", koren / "LHP");
        Nacti();
        // The real form, so the builders write their tables. Every test of this fixture makes its
        // own full run before its body starts.
        FVypoc = std::make_unique<TFVypoc>();
        SpustVypocet();
    }
};

TEST_F(SeznamyUkazky, TheTendingListHasARowForEachCountingKindOfTheYoungStoreys) {
    ASSERT_EQ(ui.Texts(), Strs{});
    const auto etaze = PodleId("ETAZ");
    const auto skupiny = PodleId("PS");
    // (kind, area in hundredths) from the sources: thinning 11, cleaning 12.
    std::vector<std::pair<std::string, long long>> ocekavane;
    for (const auto& [klic, r] : PrvniNavrhy()) {
        const auto& [vazba, druh] = klic;
        if (druh != 11 && druh != 12) continue;
        const TRadekZdroje& etaz = etaze.at(vazba);
        // Age 40 still counts and 41 does not; an empty age reads as 0 and stays in.
        if (CisloZdroje(etaz, "VEK") > 40 || skupiny.at(etaz.at("VAZBA")).at("PSK") == "Neu") continue;
        const std::string nal = r.at("N_Nalehavost");
        // A proposal with N_Nalehavost "2" counts with Pocet_Zasahu 2 but not with 1, while "1" or
        // "4" counts whatever the number. The area must be above zero as well.
        const bool pocita = nal == "1" || nal == "4" || CisloZdroje(r, "Pocet_Zasahu") > 1;
        if (pocita && CisloZdroje(r, "N_Plocha") > 0)
            ocekavane.emplace_back(druh == 11 ? "Probir" : "Prorez", Setiny(CisloZdroje(r, "N_Plocha")));
    }
    ASSERT_FALSE(ocekavane.empty());
    std::vector<std::pair<std::string, long long>> radky;
    for (const TRadekVysledku& r : Precti(Tabulky("TABVYCHO.DB")).radky) {
        // The kind of a row is told by which column holds a number, since reading a null one
        // through r[] would fail the test.
        const bool probir = r.cislo.at("Probir").has_value();
        radky.emplace_back(probir ? "Probir" : "Prorez", Setiny(r[probir ? "Probir" : "Prorez"]));
    }
    // Both sides are sorted because the order of the list is not what is tested here. Equal pairs
    // are kept, so a row written twice or left out still shows.
    std::sort(ocekavane.begin(), ocekavane.end());
    std::sort(radky.begin(), radky.end());
    EXPECT_EQ(radky, ocekavane);
}

TEST_F(SeznamyUkazky, SoilImprovingRowsDifferFromTheRequiredShareAndStandInKeyOrder) {
    using TKlic = std::tuple<double, double, double, std::string, std::string, std::string, std::string>;
    // The tuple's elements stand in the order of the key and compare from left to right. Numbers
    // compare as numbers, so section 9 comes before section 10.
    std::vector<TKlic> klice;
    for (const TRadekVysledku& r : Precti(Tabulky("TBMelDr1.DB")).radky) {
        EXPECT_NE(r["MZD"], r["MZDDleHS"]);
        klice.emplace_back(r["OKRES"], r["LHC_KOD"], r["Odd"], r.text.at("Dil"), r.text.at("Por"), r.text.at("Skup"),
                           r.text.at("Etaz"));
    }
    // An empty list would count as sorted, so the rows must be shown to exist first.
    EXPECT_FALSE(klice.empty());
    EXPECT_TRUE(std::is_sorted(klice.begin(), klice.end()));
}

TEST_F(SeznamyUkazky, EveryPlacedRegenerationFellingUnder80YearsIsListed) {
    const auto etaze = PodleId("ETAZ");
    // A multiset, because two fellings may have the same area: two of 1.25 are kept as 125 and
    // 125, and the list must then hold both.
    std::multiset<long long> ocekavane;
    for (const auto& [klic, r] : PrvniNavrhy()) {
        if (klic.second != 10 || CisloZdroje(etaze.at(klic.first), "VEK") >= 80) continue;
        // A felling with a volume but no area is expected too, with area 0.
        if (CisloZdroje(r, "N_Plocha") > 0 || CisloZdroje(r, "N_Objem") > 0) ocekavane.insert(Setiny(CisloZdroje(r, "N_Plocha")));
    }
    using TKlic = std::tuple<std::string, double, std::string, std::string, std::string, std::string>;
    // Checks the rows of one fellings list, adds the areas of its §33 rows to plochy and returns
    // the keys of all its rows.
    auto paragrafy33 = [&](const std::string& tabulka, std::multiset<long long>& plochy) {
        std::set<TKlic> klice;
        bool byl33 = false;
        for (const TRadekVysledku& r : Precti(Tabulky(tabulka)).radky) {
            const std::string& p = r.text.at("Paragraf");
            // Tested before byl33 is updated, so the first §33 row passes and any other paragraph
            // after it fails.
            EXPECT_FALSE(byl33 && p != "§33 odstavec 4") << tabulka << ": every §31 row first";
            byl33 = byl33 || p == "§33 odstavec 4";
            if (byl33) {
                plochy.insert(Setiny(r["PlochTO"]));
                // The rule on the row's own values: under 80, and placed (or, in the second
                // list, a felling percentage or an age above the rotation).
                EXPECT_LT(r["VEK"], 80) << tabulka;
                const bool umistena = r["PlochTO"] > 0 || r["ETAZ_TO"] > 0;
                EXPECT_TRUE(umistena || (tabulka == "TBDuvTO_N.DB" && (r["Proc_TO"] > 0 || r["OBMYTI"] < r["VEK"])))
                    << tabulka;
            } else {
                EXPECT_EQ(r["DuvTO"], 5) << tabulka;
            }
            // The paragraph is part of the key, so a storey listed under both paragraphs gives two
            // keys.
            klice.insert({p, r["Odd"], r.text.at("Dil"), r.text.at("Por"), r.text.at("Skup"), r.text.at("Etaz")});
        }
        return klice;
    };
    std::multiset<long long> plochy, plochyN;
    const std::set<TKlic> umistena = paragrafy33("TBDuvTO.DB", plochy);
    const std::set<TKlic> vcetne = paragrafy33("TBDuvTO_N.DB", plochyN);
    // The list may hold further areas, but each expected one must be there as often as the sources
    // give it. std::includes needs sorted ranges, which the sets already are.
    EXPECT_TRUE(std::includes(plochy.begin(), plochy.end(), ocekavane.begin(), ocekavane.end()));
    // Every key of the first list must be in the second, which may have more. Two empty lists
    // would pass this, hence the check that follows.
    EXPECT_TRUE(std::includes(vcetne.begin(), vcetne.end(), umistena.begin(), umistena.end()));
    EXPECT_FALSE(vcetne.empty());
}

TEST_F(SeznamyUkazky, EachStoreyWithAfforestationHasAHeadRowFollowedByItsRows) {
    ASSERT_EQ(ui.Texts(), Strs{});
    // (storey area, its rows' areas) in hundredths, in any order.
    std::vector<std::pair<long long, std::vector<long long>>> ocekavane, skutecne;
    double celkem = 0;
    for (const auto& [etaz, plochy] : ZalesneniZdroje()) {
        std::vector<long long> s;
        // Added up unrounded and rounded once at the end: two rows of 0.004 give 0 hundredths
        // each, but their storey gives 1.
        double soucet = 0;
        for (double p : plochy) {
            s.push_back(Setiny(p));
            soucet += p;
        }
        celkem += soucet;
        ocekavane.emplace_back(Setiny(soucet), s);
    }
    ASSERT_FALSE(ocekavane.empty());
    const TObsah h = Precti(Tabulky("TBHolina.DB"));
    ASSERT_FALSE(h.radky.empty());
    for (const TRadekVysledku& r : h.radky) {
        // A head row has its section filled in and a species row has it null. A species row is
        // counted to the last head row before it, so this reading depends on the order of the
        // table.
        if (r.cislo.at("Odd").has_value())
            skutecne.emplace_back(Setiny(r["PlochZal"]), std::vector<long long>{});
        else {
            ASSERT_FALSE(skutecne.empty()) << "a species row before any head row";
            skutecne.back().second.push_back(Setiny(r["PlochDrev"]));
        }
    }
    // Only the storeys are sorted. The areas within a storey keep their order, so the species rows
    // have to follow the order of the source rows.
    std::sort(ocekavane.begin(), ocekavane.end());
    std::sort(skutecne.begin(), skutecne.end());
    EXPECT_EQ(skutecne, ocekavane);

    const TObsah d = Precti(Tabulky("TBZalDre.DB"));
    ASSERT_FALSE(d.radky.empty());
    double plochCel = 0;
    for (const auto& r : d.radky) plochCel += r["PlochCel"];
    // The species rows together must cover the same area as all the source proposals, compared in
    // hundredths after adding.
    EXPECT_EQ(Setiny(plochCel), Setiny(celkem));
    for (const char* pole : {"ProcPloHol", "ProcPloVyl", "ProcPloTez", "ProcPloCel"}) {
        double suma = 0;
        for (const auto& r : d.radky) suma += r[pole];
        // Each share column adds up to 100, with a little room for floating point, or is wholly
        // zero.
        EXPECT_TRUE(std::abs(suma - 100) < 1e-9 || suma == 0) << pole << " " << suma;
    }
    Strs drev;
    for (const auto& r : d.radky) drev.push_back(r.text.at("DREV"));
    EXPECT_TRUE(std::is_sorted(drev.begin(), drev.end()));
    // In a sorted list equal names stand side by side, so finding no equal neighbours means one
    // row for each species.
    EXPECT_EQ(std::adjacent_find(drev.begin(), drev.end()), drev.end());
}

TEST_F(SeznamyUkazky, ThePhenotypeListHasOneRowPerSelectedSpeciesInKeyOrder) {
    int vybranych = 0;
    for (const auto& r : Zdrojova("DREVINA")) {
        const std::string trida = r.at("GEN_KLAS"), vyb = r.at("VYB_STR");
        // VYB_STR selects when it is "V" or a number above zero: "12" does, "0" and an empty text
        // do not. The first character is tested before std::stoi, which throws on a text that does
        // not begin with a number, and the cast keeps std::isdigit defined for characters above
        // 127.
        const bool stromy = vyb == "V" || (!vyb.empty() && std::isdigit(static_cast<unsigned char>(vyb[0])) &&
                                           std::stoi(vyb) > 0);
        // The whole condition adds at most 1, so a species with class "A" and also "12" trees is
        // still expected as one row.
        vybranych += trida == "A" || trida == "a" || trida == "B" || trida == "b" || trida == "S" || stromy;
    }
    ASSERT_GT(vybranych, 0);
    const TObsah t = Precti(Tabulky("TBGenKl.DB"));
    EXPECT_EQ(static_cast<int>(t.radky.size()), vybranych);
    using TKlic = std::tuple<double, std::string, std::string, std::string, double, std::string, std::string,
                             std::string, double>;
    std::vector<TKlic> klice;
    for (const auto& r : t.radky)
        klice.emplace_back(r["Okres"], r.text.at("Majetek"), r.text.at("LesObl"), r.text.at("Drev"), r["Odd"],
                           r.text.at("Dil"), r.text.at("Por"), r.text.at("Skup"), r["Vek"]);
    // Equal neighbours are allowed here; the number of rows is settled by the count above.
    EXPECT_TRUE(std::is_sorted(klice.begin(), klice.end()));
    EXPECT_EQ(ui.Texts(), Strs{});
}

}  // namespace
