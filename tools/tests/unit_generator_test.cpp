// The generator of forest units: the same seed gives the same rows, every shape comes out with
// its counts and sound links, and the synthetic unit written as tables opens through the newer
// taxation data module like the sample it takes its layouts from.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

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

TEST(UnitGenerator, TheSameSeedGivesTheSameRowsAnotherSeedOthersWithTheSameCounts) {
    const auto a = unitgen::VytvorCelek(unitgen::TvarUkazky(), 5);
    EXPECT_EQ(a, unitgen::VytvorCelek(unitgen::TvarUkazky(), 5));
    const auto b = unitgen::VytvorCelek(unitgen::TvarUkazky(), 6);
    for (const char* t : {"ZDROJ/DREVINA.DB", "ZDROJ/PREKRYV.DB", "ZDROJ/NAVRH.DB", "ZDROJ/PS.DB"})
        EXPECT_NE(Radky(a, t), Radky(b, t)) << t;
    for (const char* t : {"ZDROJ/DREVINA.DB", "ZDROJ/NAVRH.DB", "ZDROJ/PS_POZN.DB", "ZDROJ/ZvlSt.DB"})
        EXPECT_EQ(Radky(a, t).size(), Radky(b, t).size()) << t;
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
            {"ZDROJ/NAVRH.DB", tvar.navrhy + tvar.smes.mladeTezby}, {"ZDROJ/BEZLESI.DB", tvar.bezlesi},
            {"ZDROJ/JINE_POZ.DB", tvar.jinePozemky}, {"ZDROJ/OST_POZ.DB", tvar.ostatniPlochy},
            {"ZDROJ/ZvlSt.DB", tvar.zvlStatuty},   {"ZDROJ/PS_POZN.DB", tvar.poznamkySkupin + tvar.smes.poznamkyMzd},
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

double Nebo0(const TRadek& r, const std::string& jmeno) {
    const auto& v = Pole(r, jmeno);
    return std::holds_alternative<std::monostate>(v) ? 0 : Cislo(r, jmeno);
}

// The share of soil-improving species PHS/MEL_DREV.DB asks of a management set on a forest type:
// a row naming the type, then one naming its first two characters, then one for every type.
double PozadovaneMzd(const TTabulky& c, double hs, const std::string& lt) {
    for (const char* vzor : {"typ", "dva", "vse"})
        for (const auto& r : Radky(c, "PHS/MEL_DREV.DB")) {
            const std::string typy = Text(r, "LT");
            const bool plati = vzor[0] == 't'   ? typy.find(lt) != std::string::npos
                               : vzor[0] == 'd' ? typy.find(lt.substr(0, 2) + " ") != std::string::npos
                                                : typy.empty() || typy == "X";
            if (Cislo(r, "Cislo_HS") == hs && plati) return Cislo(r, "MZD");
        }
    return 0;
}

// What the outputs of the report program need of a unit: every category of table 1 main in some
// stand, overlays behind the main one, special statuses in stands of each main category kind,
// phenotype classes, afforestation kinds, shares of soil-improving species off the required
// ones with their reasons, felling reasons, young tending and a stand in two territories.
TEST(UnitGenerator, EveryShapeCarriesTheMixTheOutputsNeed) {
    for (const auto& [nazev, tvar] : {std::pair{"sample", unitgen::TvarUkazky()}, std::pair{"synthetic", unitgen::TvarSynteticky()}}) {
        SCOPED_TRACE(nazev);
        const TTabulky c = unitgen::VytvorCelek(tvar, 11);
        auto podleId = [&](const char* t) {
            std::map<double, const TRadek*> m;
            for (const auto& r : Radky(c, t)) m[Cislo(r, "ID")] = &r;
            return m;
        };
        const auto oddeleni = podleId("ZDROJ/ODDELENI.DB"), dilce = podleId("ZDROJ/DILEC.DB"),
                   porosty = podleId("ZDROJ/POROST.DB"), skupiny = podleId("ZDROJ/PS.DB"), etaze = podleId("ZDROJ/ETAZ.DB");
        auto oddeleniPorostu = [&](double p) {
            return Cislo(*oddeleni.at(Cislo(*dilce.at(Cislo(*porosty.at(p), "VAZBA")), "VAZBA")), "ODD");
        };
        auto skupinaEtaze = [&](double e) { return Cislo(*etaze.at(e), "VAZBA"); };
        auto porostEtaze = [&](double e) { return Cislo(*skupiny.at(skupinaEtaze(e)), "VAZBA"); };
        auto vek = [&](double e) { return Cislo(*etaze.at(e), "VEK"); };
        auto druhKategorie = [&](double p) {
            const char k = Text(*porosty.at(p), "Ktg_str")[0];
            return k == '2' ? 2 : k == '3' ? 3 : 1;
        };

        // Categories in the order of their rows: the main one first, as POROST names it.
        std::map<double, std::vector<std::string>> kategorie;
        for (const auto& [id, r] : podleId("ZDROJ/PREKRYV.DB")) kategorie[Cislo(*r, "VAZBA")].push_back(Text(*r, "Ktg_Str"));
        std::set<std::string> hlavni;
        int prekryvu = 0, vOddeleni = 0;
        for (const auto& [id, p] : porosty) {
            const auto& k = kategorie[id];
            ASSERT_FALSE(k.empty());
            EXPECT_EQ(k.front(), Text(*p, "Ktg_str"));
            hlavni.insert(k.front());
            EXPECT_EQ(std::set<std::string>(k.begin(), k.end()).size(), k.size());
            for (size_t i = 1; i < k.size(); ++i) EXPECT_EQ(k[i].substr(0, 2), "32") << k[i];
            prekryvu += static_cast<int>(k.size()) - 1;
            if (oddeleniPorostu(id) == tvar.oddeleni[1]) {
                EXPECT_NE(std::find(k.begin(), k.end(), "32A"), k.end());
                if (k.front() != "32A") ++vOddeleni;
            }
        }
        EXPECT_EQ(prekryvu, tvar.prekryvy + vOddeleni);
        EXPECT_EQ(hlavni, (std::set<std::string>{"10", "21A", "21B", "21C", "31A", "31B", "31C", "32A", "32B", "32C",
                                                 "32D", "32E", "32F", "32G", "32H"}));
        std::map<double, int> statutu;
        for (const auto& r : Radky(c, "ZDROJ/ZvlSt.DB")) EXPECT_EQ(++statutu[Cislo(r, "VAZBA")], 1);

        // Special statuses of groups by the main category kind of their stand.
        std::set<std::pair<std::string, int>> statuty;
        int ochrannychBezStatutu = 0;
        for (const auto& [id, s] : skupiny) {
            const int druh = druhKategorie(Cislo(*s, "VAZBA"));
            const std::pair<const char*, bool> sloupce[] = {{"NP", Nebo0(*s, "NP_Z_KOD") == 1},
                                                            {"CHKO", Nebo0(*s, "CHKO_Z_KOD") == 1},
                                                            {"NPR", !Text(*s, "NPR_KOD").empty()},
                                                            {"PR", Nebo0(*s, "PR_KOD") != 0},
                                                            {"PO", Nebo0(*s, "PO_KOD") != 0}};
            bool nejaky = false;
            for (const auto& [sloupec, ma] : sloupce)
                if (ma) statuty.insert({sloupec, druh}), nejaky = true;
            if (druh == 2 && !nejaky) ++ochrannychBezStatutu;
        }
        for (const char* sloupec : {"NP", "CHKO", "NPR", "PR"})
            for (int druh = 1; druh <= 3; ++druh) EXPECT_TRUE(statuty.count({sloupec, druh})) << sloupec << " " << druh;
        EXPECT_TRUE(statuty.count({"PO", 1}));
        EXPECT_GT(ochrannychBezStatutu, 0);

        // Phenotype classes: A and B in two compartments, two in one storey, one C with selected
        // trees, and no two of one group with the same code and age.
        std::map<std::string, int> tridy;
        std::set<double> oddeleniTrid;
        std::map<double, int> tridVEtazi;
        std::set<std::tuple<double, std::string, double>> klice;
        std::map<double, std::set<std::string>> druhy;
        for (const auto& r : Radky(c, "ZDROJ/DREVINA.DB")) {
            const double e = Cislo(r, "VAZBA");
            druhy[e].insert(Text(r, "DR_ZKR"));
            const std::string trida = Text(r, "GEN_KLAS");
            if (trida.empty()) continue;
            ++tridy[trida + Text(r, "VYB_STR")];
            EXPECT_TRUE(klice.insert({skupinaEtaze(e), Text(r, "DR_ZKR"), vek(e)}).second);
            if (trida == "C") continue;
            oddeleniTrid.insert(oddeleniPorostu(porostEtaze(e)));
            ++tridVEtazi[e];
        }
        EXPECT_GT(tridy["A"], 0);
        EXPECT_GT(tridy["B"], 0);
        EXPECT_EQ(tridy["A"] + tridy["B"], tvar.smes.fenotypy);
        EXPECT_EQ(tridy["CV"], 1);
        EXPECT_EQ(tridy.size(), 3u);
        EXPECT_GE(oddeleniTrid.size(), 2u);
        EXPECT_TRUE(std::any_of(tridVEtazi.begin(), tridVEtazi.end(), [](const auto& p) { return p.second >= 2; }));

        // Proposals: afforestation of kinds 1 to 6 and of two kinds in one storey; reason 5 on
        // every regeneration felling row of its storeys; regeneration fellings under 80 years;
        // tending of storeys up to 40 years, urgent, repeated, of both kinds.
        std::set<int> zalesneni;
        std::map<double, std::set<int>> zalesneniEtaze, vychova;
        std::map<double, std::set<double>> duvody;
        bool naleh1 = false, naleh4 = false, opakovana = false;
        for (const auto& r : Radky(c, "ZDROJ/NAVRH.DB")) {
            const double e = Cislo(r, "Vazba");
            const int druh = static_cast<int>(Cislo(r, "N_Druh_vykonu"));
            if (druh < 10) {
                zalesneni.insert(druh);
                zalesneniEtaze[e].insert(druh);
                EXPECT_TRUE(druhy[e].count(Text(r, "N_Zkratka_dreviny")));
            }
            if (druh == 10) duvody[e].insert(Cislo(r, "Duvod"));
            if ((druh == 11 || druh == 12) && vek(e) <= 40) {
                vychova[e].insert(druh);
                const double naleh = Cislo(r, "N_Nalehavost");
                if (druh == 11) naleh1 |= naleh == 1, naleh4 |= naleh == 4;
                opakovana |= naleh == 2 && Cislo(r, "Pocet_Zasahu") == 2;
            }
        }
        EXPECT_EQ(zalesneni, (std::set<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_TRUE(std::any_of(zalesneniEtaze.begin(), zalesneniEtaze.end(), [](const auto& p) { return p.second.size() >= 2; }));
        int sDuvodem5 = 0, mladych = 0;
        for (const auto& [e, d] : duvody) {
            EXPECT_EQ(d.size(), 1u);
            sDuvodem5 += d.count(5) ? 1 : 0;
            mladych += vek(e) < 80 ? 1 : 0;
        }
        EXPECT_EQ(sDuvodem5, tvar.smes.duvod5);
        EXPECT_GE(mladych, 2);
        EXPECT_TRUE(naleh1 && naleh4 && opakovana);
        EXPECT_TRUE(std::any_of(vychova.begin(), vychova.end(), [](const auto& p) { return p.second.size() == 2; }));
        std::map<double, std::vector<double>> etazeSkupiny;
        for (const auto& [id, e] : etaze) etazeSkupiny[Cislo(*e, "VAZBA")].push_back(id);
        EXPECT_TRUE(std::any_of(etazeSkupiny.begin(), etazeSkupiny.end(), [&](const auto& p) {
            return p.second.size() >= 2 && std::all_of(p.second.begin(), p.second.end(), [&](double e) { return vychova.count(e); });
        }));

        // Shares of soil-improving species: as required but for as many below as above, the
        // groups of some of them giving the reason after "NMD:" and a felling remark after "DTO:".
        int pod = 0, nad = 0;
        std::set<double> odchylneSkupiny;
        for (const auto& [id, e] : etaze) {
            const double mzd = Cislo(*e, "MZD");
            const double pozadovane = PozadovaneMzd(c, Cislo(*e, "HS"), Text(*skupiny.at(Cislo(*e, "VAZBA")), "LT"));
            pod += mzd < pozadovane ? 1 : 0;
            nad += mzd > pozadovane ? 1 : 0;
            if (mzd != pozadovane) odchylneSkupiny.insert(Cislo(*e, "VAZBA"));
        }
        EXPECT_EQ(pod, tvar.smes.mzd);
        EXPECT_EQ(nad, tvar.smes.mzd);
        int duvodu = 0;
        for (const auto& r : Radky(c, "ZDROJ/PS_POZN.DB")) {
            const std::string text = Text(r, "Poznamka");
            if (text.find("NMD:") == std::string::npos) continue;
            ++duvodu;
            EXPECT_LT(text.find("NMD:"), text.find("DTO:")) << text;
            EXPECT_TRUE(odchylneSkupiny.count(Cislo(r, "Vazba")));
        }
        EXPECT_EQ(duvodu, tvar.smes.poznamkyMzd);

        // Three cadastral territories, one stand in two of them; owners of the four kinds.
        std::set<double> uzemi;
        std::map<double, std::set<double>> uzemiPorostu;
        for (const auto& [id, s] : skupiny) {
            uzemi.insert(Cislo(*s, "KU_KOD"));
            uzemiPorostu[Cislo(*s, "VAZBA")].insert(Cislo(*s, "KU_KOD"));
        }
        EXPECT_EQ(uzemi, (std::set<double>{612345, 612350, 612361}));
        EXPECT_TRUE(std::any_of(uzemiPorostu.begin(), uzemiPorostu.end(), [](const auto& p) { return p.second.size() == 2; }));
        std::set<std::string> vlastnici;
        for (const auto& [id, p] : porosty) {
            const double d = Cislo(*p, "MAJ_DRUH");
            vlastnici.insert(d <= 2 ? "stat" : d == 4 ? "obec" : d == 7 ? "fyzicka" : "pravnicka");
        }
        EXPECT_EQ(vlastnici.size(), 4u);
    }
}

// The benchmark's shape a tenth as large: the same writer and layouts, a test's time.
unitgen::TTvarCelku Desetina() {
    unitgen::TTvarCelku t = unitgen::TvarSynteticky();
    t.oddeleni.resize(10);
    auto& m = t.smes;
    for (int* n : {&t.dilce, &t.porosty, &t.skupiny, &t.etaze, &t.dreviny, &t.poskozeni, &t.navrhy, &t.bezlesi,
                   &t.jinePozemky, &t.ostatniPlochy, &t.prekryvy, &t.zvlStatuty, &t.poznamkyPorostu, &t.poznamkySkupin,
                   &m.kategorie, &m.statuty, &m.fenotypy, &m.mzd, &m.poznamkyMzd, &m.mladeTezby, &m.duvod5, &m.vychova,
                   &m.katastry})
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
                                                     {"ZDROJ/POSKOZ.DB", 200},  {"ZDROJ/NAVRH.DB", 840},
                                                     {"ZDROJ/BEZLESI.DB", 40},  {"PHS/MAJETKY.DB", 6}};
        for (const auto& [t, n] : pocty) EXPECT_EQ(PocetRadku(cil / t), n) << t;
    }
    EXPECT_TRUE(formulare.empty());
    EXPECT_TRUE(sluzby.Texts().empty()) << sluzby.LastText();
    EXPECT_EQ(Soubory(cil), pred);
}

}  // namespace
