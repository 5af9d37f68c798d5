// The sample unit read from both generations of the taxation tables gives the same model in
// everything the older tables carry: every property the older readers fill, element by element,
// except the differences listed with their reasons in generation_differences.txt.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data_sources/source_choice.h"
#include "data_sources/whole_unit.h"
#include "forest_model/areal_elements.h"
#include "forest_model/attribute_elements.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "framework/core/entity.h"
#include "platform/os/ini_file.h"
#include "tools/tests/unit_fixture.h"

namespace {

using namespace unit_test;

// "LEVEL path.PROPERTY" -> the property's text.
using TObraz = std::map<std::string, std::string>;

// What the older readers fill, per level.
const std::map<std::string, std::vector<const char*>> kVlastnosti = {
    {"LHC", {"LHC_KOD", "LHC_NAZ", "LHP_OD", "LHP_DO", "ETAT_TO", "ETAT_TV", "PUVOD_DAT"}},
    {"ODD", {"ODD"}},
    {"DIL", {"RId", "Vazba", "DIL"}},
    {"POR",
     {"RId", "Vazba", "MAJ_KOD", "MAJ_DRUH", "POR", "PAS_OHR", "LES_OBL", "KAT_SPEC", "ZVL_STATUT", "SDR_POR",
      "DRUH_POZ", "OLH_98n", "POR_TEXT_Xml"}},
    {"ORG", {"ORG_UROVEN"}},
    {"KTG", {"RId", "Vazba", "KATEGORIE"}},
    {"PSK",
     {"RId", "Vazba", "PSK", "LES_URAD", "KU_KOD", "LT", "SLT", "PRIB_VZD", "HOSP_TVAR", "TER_TYP", "Terenni_skupina",
      "Uzivatel", "HOSP_ZP", "PSK_P", "PSK_P0", "PSK_V", "KVAL_P", "POT_VLAST", "SKUPPARC", "DAN", "PSK_TEXT"}},
    {"ETAZ",
     {"RId", "Vazba", "ETAZ", "HS", "ETAZ_PP", "ETAZ_PS", "OBMYTI", "OBN_DOBA", "POC_OBNOVY", "VEK", "ZAKM",
      "M_Z_ZASOBY", "Rok_zjisteni_zasoby", "MZDs", "HOSP_TV", "PRO_P", "PRO_NAL", "PRO_POC", "TV_P", "TV_NAL", "TV_POC",
      "TO_P", "TO_NAL", "TO_DUVOD"}},
    {"ZAL", {"RId", "Vazba", "ZAL_DRUH", "ZAL_P", "ZAL_DR", "ZAL_DR_P", "ZpZadZal"}},
    {"DR",
     {"RId", "Vazba", "DR_ZKR", "ZAST", "TLOUSTKA", "VYSKA", "BON_A", "ZAS_TAB_HA", "DR_ZAS_HA", "DR_ZAS_CEL",
      "POCET_KMENU", "VYCETNI_ZAKLADNA", "GEN_KLAS", "VYB_STR", "DR_PUVOD", "IMISE", "PROC_SOUS", "DR_KVAL", "BON_R",
      "Vi", "METODA_ZJISTENI_PRIRUSTU", "DR_CBP", "PLOCHA_DREVINY", "ZPZADZAS", "DR_TV", "N_ProcentoTV",
      "N_ObjemHaTV", "ZpZadTV", "DR_TO", "ZpZadTO", "DR_TVYB"}},
    {"POSK", {"RId", "Vazba", "POSKOZ_D", "POSKOZ_R"}},
    {"BZL",
     {"RId", "Vazba", "BZL", "KU_KOD", "LES_URAD", "BZL_P0", "BZL_P", "BZL_V", "KVAL_P", "POT_VLAST", "SKUPPARC",
      "VYUZITI", "BZL_VYUZ"}},
    {"JP",
     {"RId", "Vazba", "JP", "KU_KOD", "LES_URAD", "JP_P0", "JP_P", "JP_V", "KVAL_P", "POT_VLAST", "SKUPPARC", "VYUZITI",
      "JP_PUPFL", "DRUH_POZ", "JP_VYUZ"}},
    {"OST",
     {"RId", "Vazba", "OST", "KU_KOD", "LES_URAD", "OST_P0", "OST_P", "OST_V", "KVAL_P", "POT_VLAST", "SKUPPARC",
      "VYUZITI", "DRUH_POZ", "OST_VYUZ"}},
};

// A null set is passed over, and elements that are not a T are skipped without a word. Celek
// relies on that skipping to walk the same root twice, once for the head and once for the
// compartments.
template <class T, class F>
void Kazdy(TEntity* mnozina, F f) {
    for (int i = 0; mnozina && i < mnozina->GetCount(); ++i)
        if (auto* prvek = As<T>(mnozina->GetElement(i))) f(*prvek);
}

// Flattens a loaded model into text by walking it from the root down. Keys are built from names,
// not positions, so two loads match even if they hold their elements in another order. Names must
// be unique under one path and level, because a second element with the same key overwrites the
// first.
class TSnimek {
public:
    // A sub-compartment "a" of compartment "12" gives the keys "DIL 12/a", "DIL 12/a.RId", "DIL
    // 12/a.Vazba" and "DIL 12/a.DIL".
    TObraz obraz;

    void Prvek(const std::string& uroven, const std::string& cesta, TElement& e) {
        // Present even where a level has no property of its own to compare.
        obraz[uroven + " " + cesta] = "";
        // The level must be a key of kVlastnosti, since at() throws on an unknown one. A new level
        // needs its row there first.
        for (const char* v : kVlastnosti.at(uroven)) {
            // Not fatal, so one missing property does not hide the others.
            EXPECT_TRUE(e.HasProperty(v)) << uroven << " has no property " << v;
            obraz[uroven + " " + cesta + "." + v] = e.GetPropertyText(v);
        }
    }
    // Takes the common base class because categories hang both on stands and on other land.
    void Kategorie(TLesniPrvek& prvek, const std::string& cesta) {
        Kazdy<TKategorie1>(prvek.GetKategorie1MN(), [&](TKategorie1& k) { Prvek("KTG", cesta + "/" + k.GetName(), k); });
    }
    // Other land and other areas by their compartment, whichever stand holds them.
    void Plochy(TPorost& por, const std::string& oddeleni) {
        // Other land "301" held by stand 12/a/1 becomes "JP 12/301", so it still matches when the
        // other layout puts it under a different stand of compartment 12.
        Kazdy<TJinyPozemek>(por.GetJinyPozemekMN(), [&](TJinyPozemek& j) {
            Prvek("JP", oddeleni + "/" + j.GetName(), j);
            Kategorie(j, oddeleni + "/" + j.GetName());
        });
        Kazdy<TOstatni>(por.GetOstatniMN(), [&](TOstatni& o) { Prvek("OST", oddeleni + "/" + o.GetName(), o); });
    }
    // Damage is reached through its species, so its path is one name longer than the species' own.
    void Etaz(TEtaz& e, const std::string& cesta) {
        Prvek("ETAZ", cesta, e);
        Kazdy<TZalesneni>(e.GetZalesneniMN(), [&](TZalesneni& z) { Prvek("ZAL", cesta + "/" + z.GetName(), z); });
        Kazdy<TDrevina>(e.GetDrevinaMN(), [&](TDrevina& d) {
            const std::string c = cesta + "/" + d.GetName();
            Prvek("DR", c, d);
            Kazdy<TPoskozeni>(d.PoskozeniMN(), [&](TPoskozeni& p) { Prvek("POSK", c + "/" + p.GetName(), p); });
        });
    }
    // Needs the compartment apart from the full path: Plochy keys by the compartment alone,
    // everything else here by the stand's path.
    void Porost(TPorost& por, const std::string& cesta, const std::string& oddeleni) {
        Prvek("POR", cesta, por);
        Kazdy<TOrg_Uroven>(por.GetOrg_UrovenMN(), [&](TOrg_Uroven& u) { Prvek("ORG", cesta + "/" + u.GetName(), u); });
        Kategorie(por, cesta);
        Kazdy<TBezlesi>(por.GetBezlesiMN(), [&](TBezlesi& b) { Prvek("BZL", cesta + "/" + b.GetName(), b); });
        Plochy(por, oddeleni);
        Kazdy<TPorostniSkupina>(por.GetPorostniSkupinaMN(), [&](TPorostniSkupina& s) {
            const std::string c = cesta + "/" + s.GetName();
            Prvek("PSK", c, s);
            Kazdy<TEtaz>(s.GetEtazMN(), [&](TEtaz& e) { Etaz(e, c + "/" + e.GetName()); });
        });
    }
    void Celek(TCelyCelek& celek) {
        // The head has an empty path, so its keys read "LHC .LHC_KOD", which Druh still turns into
        // "LHC.LHC_KOD".
        Kazdy<TLHC>(&celek.Koren(), [&](TLHC& lhc) { Prvek("LHC", "", lhc); });
        Kazdy<TOddeleni>(&celek.Koren(), [&](TOddeleni& o) {
            const std::string odd = o.GetName();
            Prvek("ODD", odd, o);
            Kazdy<TDilec>(o.DilecMN(), [&](TDilec& d) {
                const std::string c = odd + "/" + d.GetName();
                Prvek("DIL", c, d);
                Kazdy<TPorost>(d.GetPorostMN(), [&](TPorost& p) { Porost(p, c + "/" + p.GetName(), odd); });
            });
        });
    }
};

// "LEVEL.PROPERTY reason" per line.
std::map<std::string, std::string> SeznamRozdilu() {
    // A file that cannot be opened gives an empty map, which the test refuses before it compares
    // anything.
    std::ifstream f(fs::path(QUIRA_SOURCE_DIR) / "tools" / "tests" / "generation_differences.txt");
    std::map<std::string, std::string> out;
    for (std::string radek; std::getline(f, radek);) {
        if (radek.empty() || radek[0] == '#') continue;
        const auto mezera = radek.find(' ');
        // Only the first space splits, so the reason may hold spaces itself. A line without one is
        // taken whole as the key with an empty reason, and the test reports it.
        out[radek.substr(0, mezera)] = mezera == std::string::npos ? "" : radek.substr(mezera + 1);
    }
    return out;
}

// "LEVEL path.PROPERTY" -> "LEVEL.PROPERTY"
std::string Druh(const std::string& klic) {
    const auto mezera = klic.find(' ');
    // The last dot, because names in the path may hold dots of their own: "DR 12/a/1/1/1/SM.ZAST"
    // gives "DR.ZAST".
    const auto tecka = klic.rfind('.');
    // The bare key of an element, such as "ODD 12", gives its level alone.
    if (tecka == std::string::npos || tecka < mezera) return klic.substr(0, mezera);
    return klic.substr(0, mezera) + klic.substr(tecka);
}

struct Generace : OtevrenyCelek {
    TObraz Nacti(const fs::path& vzorek) {
        // Both loads run in one process, so the flag is put back each time and the second starts
        // like the first.
        ZdrojUzVybran = false;
        TCelyCelek celek((vzorek / "ZDROJ").string());
        TSnimek s;
        s.Celek(celek);
        // Only text leaves this method. The unit itself is gone before the next layout is loaded.
        return s.obraz;
    }
};

// Loaded as lhc2qrm loads them. Without MANAGER the older module asks for its data directory,
// and the load answers with the one it reads.
TEST_F(Generace, BothLayoutsOfTheSampleGiveTheSameModel) {
    // Binary mode keeps the CR LF exactly as written here.
    std::ofstream(prog / "qdl.ini", std::ios::binary) << "[DATABASE]\r\n";
    testsupport::CopyWithoutLocks(fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path() / "ObjULT", prog / "ObjULT");
    StartCommonLibrary();
    const TObraz novejsi = Nacti(kVzorek);
    const TObraz starsi = Nacti(kVzorek / "older_tables");
    EXPECT_TRUE(sluzby.Texts().empty()) << sluzby.LastText();
    // The file written above had no DATA entry, so this value can only come from the loads.
    EXPECT_EQ(os::TIniFile((prog / "qdl.ini").string()).ReadString("DATABASE", "DATA", ""),
              "PATH=" + (kVzorek / "older_tables" / "ZDROJ").string());

    const auto rozdily = SeznamRozdilu();
    // Fatal, because an empty list would turn each expected difference into a failure of its own.
    ASSERT_FALSE(rozdily.empty());
    for (const auto& [druh, duvod] : rozdily) EXPECT_FALSE(duvod.empty()) << druh << " needs its reason";
    std::set<std::string> nastale;
    // The union of both key sets, so that an element missing from either side is noticed.
    std::set<std::string> klice;
    for (const auto& [k, v] : novejsi) klice.insert(k);
    for (const auto& [k, v] : starsi) klice.insert(k);
    int porovnano = 0;
    for (const auto& k : klice) {
        const auto n = novejsi.find(k), s = starsi.find(k);
        // The list excuses differing values only, never a missing element. One sub-compartment
        // found on one side gives four failures, its bare key and three properties, besides those
        // of all below it.
        if (n == novejsi.end() || s == starsi.end()) {
            ADD_FAILURE() << k << " only in the " << (n == novejsi.end() ? "older" : "newer") << " layout's load";
            continue;
        }
        // Counts each key found in both loads, equal or not, bare keys included.
        ++porovnano;
        if (n->second == s->second) continue;
        const std::string druh = Druh(k);
        // An entry excuses its property in every element of the level, not in a single one.
        if (rozdily.count(druh)) {
            nastale.insert(druh);
            continue;
        }
        ADD_FAILURE() << k << ": newer \"" << n->second << "\", older \"" << s->second << "\"";
    }
    // The sample's shape in properties: a few thousand.
    EXPECT_GT(porovnano, 5000);
    // A listed difference that no longer occurs leaves the list.
    for (const auto& [druh, duvod] : rozdily) EXPECT_TRUE(nastale.count(druh)) << druh << " no longer differs";
}

}  // namespace
