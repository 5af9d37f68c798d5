// The generator of forest units: the same seed gives the same rows, every shape comes out with
// its counts and sound links, and the synthetic unit written as tables opens through the newer
// taxation data module like the sample it takes its layouts from.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"
#include "tools/tests/unit_fixture.h"
#include "tools/unit_generator.h"

namespace {

using namespace unit_test;
using unitgen::TRadek;
using unitgen::TTabulky;

const paradox::Value& Pole(const TRadek& r, const std::string& jmeno) {
    static const paradox::Value nic;
    for (const auto& [k, v] : r)
        if (rtl::UpperCase(k) == rtl::UpperCase(jmeno)) return v;
    return nic;
}
double Cislo(const TRadek& r, const std::string& jmeno) {
    const auto& v = Pole(r, jmeno);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    ADD_FAILURE() << "no number in " << jmeno;
    return 0;
}
std::string Text(const TRadek& r, const std::string& jmeno) {
    const auto& v = Pole(r, jmeno);
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}
const std::vector<TRadek>& Radky(const TTabulky& c, const std::string& t) {
    static const std::vector<TRadek> zadne;
    auto at = c.find(t);
    return at == c.end() ? zadne : at->second;
}

TEST(UnitGenerator, TheSameSeedGivesTheSameRowsAnotherSeedOthers) {
    const auto a = unitgen::VytvorCelek(unitgen::TvarUkazky(), 5);
    EXPECT_EQ(a, unitgen::VytvorCelek(unitgen::TvarUkazky(), 5));
    const auto b = unitgen::VytvorCelek(unitgen::TvarUkazky(), 6);
    EXPECT_NE(Radky(a, "ZDROJ/DREVINA.DB"), Radky(b, "ZDROJ/DREVINA.DB"));
    EXPECT_EQ(Radky(a, "ZDROJ/DREVINA.DB").size(), Radky(b, "ZDROJ/DREVINA.DB").size());
}

// Counts, links to the parent rows, shares, species per storey, proposals and identifiers.
TEST(UnitGenerator, EveryShapeComesOutWithItsCountsAndSoundLinks) {
    for (const auto& [nazev, tvar] : {std::pair{"sample", unitgen::TvarUkazky()}, std::pair{"synthetic", unitgen::TvarSynteticky()}}) {
        SCOPED_TRACE(nazev);
        const TTabulky c = unitgen::VytvorCelek(tvar, 11);
        const std::pair<const char*, int> pocty[] = {
            {"ZDROJ/LHC.DB", 1},
            {"ZDROJ/ODDELENI.DB", static_cast<int>(tvar.oddeleni.size())},
            {"ZDROJ/DILEC.DB", tvar.dilce},        {"ZDROJ/POROST.DB", tvar.porosty},
            {"ZDROJ/PS.DB", tvar.skupiny},         {"ZDROJ/ETAZ.DB", tvar.etaze},
            {"ZDROJ/DREVINA.DB", tvar.dreviny},    {"ZDROJ/POSKOZ.DB", tvar.poskozeni},
            {"ZDROJ/NAVRH.DB", tvar.navrhy},       {"ZDROJ/BEZLESI.DB", tvar.bezlesi},
            {"ZDROJ/JINE_POZ.DB", tvar.jinePozemky}, {"ZDROJ/OST_POZ.DB", tvar.ostatniPlochy},
            {"ZDROJ/PREKRYV.DB", tvar.prekryvy},   {"ZDROJ/ZvlSt.DB", tvar.zvlStatuty},
            {"MAPY/DET.BLK/P0110.DBF", tvar.bloky}, {"PHS/MAJETKY.DB", 6},
        };
        for (const auto& [t, n] : pocty) EXPECT_EQ(static_cast<int>(Radky(c, t).size()), n) << t;

        const std::pair<const char*, const char*> vazby[] = {
            {"ZDROJ/ODDELENI.DB", "ZDROJ/LHC.DB"},   {"ZDROJ/DILEC.DB", "ZDROJ/ODDELENI.DB"},
            {"ZDROJ/POROST.DB", "ZDROJ/DILEC.DB"},   {"ZDROJ/PS.DB", "ZDROJ/POROST.DB"},
            {"ZDROJ/ETAZ.DB", "ZDROJ/PS.DB"},        {"ZDROJ/DREVINA.DB", "ZDROJ/ETAZ.DB"},
            {"ZDROJ/POSKOZ.DB", "ZDROJ/DREVINA.DB"}, {"ZDROJ/NAVRH.DB", "ZDROJ/ETAZ.DB"},
            {"ZDROJ/BEZLESI.DB", "ZDROJ/POROST.DB"}, {"ZDROJ/JINE_POZ.DB", "ZDROJ/POROST.DB"},
            {"ZDROJ/OST_POZ.DB", "ZDROJ/POROST.DB"}, {"ZDROJ/POR_POZN.DB", "ZDROJ/POROST.DB"},
            {"ZDROJ/PREKRYV.DB", "ZDROJ/POROST.DB"}, {"ZDROJ/ZvlSt.DB", "ZDROJ/POROST.DB"},
            {"ZDROJ/PS_POZN.DB", "ZDROJ/PS.DB"},
        };
        for (const auto& [detail, master] : vazby) {
            std::set<double> idy;
            for (const auto& r : Radky(c, master)) idy.insert(Cislo(r, "ID"));
            for (const auto& r : Radky(c, detail)) ASSERT_TRUE(idy.count(Cislo(r, "VAZBA"))) << detail;
        }

        // Species: shares of 10 to 100 making 100, distinct codes per storey.
        std::map<double, int> podily;
        std::map<double, std::set<std::string>> druhy;
        for (const auto& r : Radky(c, "ZDROJ/DREVINA.DB")) {
            podily[Cislo(r, "VAZBA")] += static_cast<int>(Cislo(r, "ZAST"));
            EXPECT_TRUE(druhy[Cislo(r, "VAZBA")].insert(Text(r, "DR_ZKR")).second);
        }
        EXPECT_EQ(static_cast<int>(podily.size()), tvar.etaze);
        EXPECT_TRUE(std::all_of(podily.begin(), podily.end(), [](const auto& p) { return p.second == 100; }));

        // A regeneration felling names every species of its storey, so none is reported missing;
        // tending and regeneration felling name species of their storey.
        std::map<double, std::set<std::string>> tezby;
        std::set<int> kindy;
        for (const auto& r : Radky(c, "ZDROJ/NAVRH.DB")) {
            const int druh = static_cast<int>(Cislo(r, "N_Druh_vykonu"));
            kindy.insert(druh <= 7 ? 0 : druh);
            if (druh == 10 || druh == 11) {
                EXPECT_TRUE(druhy[Cislo(r, "Vazba")].count(Text(r, "N_Zkratka_dreviny")));
            }
            if (druh == 10) tezby[Cislo(r, "Vazba")].insert(Text(r, "N_Zkratka_dreviny"));
        }
        EXPECT_EQ(kindy, (std::set<int>{0, 10, 11, 12}));
        for (const auto& [etaz, kody] : tezby) EXPECT_EQ(kody, druhy[etaz]);

        // ID.DB holds the last identifier of each table.
        for (const auto& r : Radky(c, "ZDROJ/ID.DB")) {
            const std::string t = Text(r, "Tabulka");
            const std::string soubor = t == "ZVLST" ? "ZDROJ/ZvlSt.DB" : "ZDROJ/" + t + ".DB";
            double max = 0;
            for (const auto& x : Radky(c, soubor)) max = std::max(max, Cislo(x, "ID"));
            EXPECT_EQ(Cislo(r, "ID"), max) << t;
        }
    }
}

// The benchmark's shape a tenth as large: the same writer and layouts, a test's time.
unitgen::TTvarCelku Desetina() {
    unitgen::TTvarCelku t = unitgen::TvarSynteticky();
    t.oddeleni.resize(10);
    for (int* n : {&t.dilce, &t.porosty, &t.skupiny, &t.etaze, &t.dreviny, &t.poskozeni, &t.navrhy, &t.bezlesi,
                   &t.jinePozemky, &t.ostatniPlochy, &t.prekryvy, &t.zvlStatuty, &t.poznamkyPorostu, &t.poznamkySkupin})
        *n /= 10;
    return t;
}

TEST_F(OtevrenyCelek, TheSyntheticUnitOpensThroughTheModuleCreatingNothing) {
    const fs::path cil = testsupport::ScratchDir("celek");
    const auto celek = unitgen::VytvorCelek(Desetina(), 3);
    unitgen::ZapisTabulky(celek, kVzorek, cil);
    EXPECT_THROW(unitgen::ZapisTabulky(celek, kVzorek, cil), std::exception);  // never over a unit
    EXPECT_TRUE(fs::exists(cil / "PHS" / "phs.ini"));
    EXPECT_FALSE(fs::exists(cil / "MAPY"));
    const auto pred = Soubory(cil);
    {
        auto m = Otevri(cil);
        EXPECT_TRUE(m->TB_ETAZ.Active());
        EXPECT_EQ(m->TB_LHC.FieldByName("LHC_NAZ").AsString(), "Syntetický lesní celek");
        const std::pair<const char*, int> pocty[] = {{"ZDROJ/ODDELENI.DB", 10}, {"ZDROJ/DILEC.DB", 100},
                                                     {"ZDROJ/POROST.DB", 500},  {"ZDROJ/PS.DB", 650},
                                                     {"ZDROJ/ETAZ.DB", 1000},   {"ZDROJ/DREVINA.DB", 3000},
                                                     {"ZDROJ/POSKOZ.DB", 200},  {"ZDROJ/NAVRH.DB", 800},
                                                     {"ZDROJ/BEZLESI.DB", 40},  {"PHS/MAJETKY.DB", 6}};
        for (const auto& [t, n] : pocty) EXPECT_EQ(PocetRadku(cil / t), n) << t;
    }
    EXPECT_TRUE(formulare.empty());
    EXPECT_TRUE(sluzby.Texts().empty()) << sluzby.LastText();
    EXPECT_EQ(Soubory(cil), pred);
}

}  // namespace
