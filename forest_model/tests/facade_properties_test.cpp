// The flat facade's published list against the tables beside this test, one file per family
// of properties: every row is published with its kind and access, and the facade publishes
// nothing that no table of a family switched on lists.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "forest_model/facade.h"
#include "forest_model/forest_classes.h"
#include "framework/registry/class_registry.h"
#include "platform/rtl/strings.h"

namespace {

struct TRadek {
    std::string rodina;
    std::string druh;
    std::string pristup;
};

struct TRodina {
    const char* jmeno;
    bool zapnuta;
};

// The families in the order the facade publishes them; a family is switched on once its
// properties are built.
const TRodina kRodiny[] = {
    {"levels", true}, {"unit", true}, {"records", true}, {"checks", true}, {"actions", true}, {"proposals", true},
};

// Name -> row, from every table; a name listed twice fails.
std::map<std::string, TRadek> NactiTabulky() {
    std::map<std::string, TRadek> radky;
    for (const TRodina& r : kRodiny) {
        const std::string cesta = std::string(QUIRA_SOURCE_DIR) + "/forest_model/tests/facade_properties/" + r.jmeno + ".txt";
        std::ifstream in(cesta);
        if (!in) {
            ADD_FAILURE() << "no table " << cesta;
            continue;
        }
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::string jmeno;
            TRadek radek{r.jmeno, "", ""};
            words >> jmeno >> radek.druh >> radek.pristup;
            EXPECT_FALSE(radek.pristup.empty()) << cesta << ": " << line;
            const bool nove = radky.emplace(rtl::UpperCase(jmeno), radek).second;
            EXPECT_TRUE(nove) << jmeno << " listed twice (" << r.jmeno << ")";
        }
    }
    return radky;
}

std::string Druh(const TPropInfo& p) {
    switch (p.Kind()) {
        case tkInteger:
            return "Integer";
        case tkLString:
            return "String";
        case tkFloat:
            return "Double";
        case tkEnumeration:
            return p.Enum() == &BooleanInfo() ? "Boolean" : p.Enum()->Name();
        default:
            return TypeKindName(p.Kind());
    }
}

std::string Pristup(const TPropInfo& p) {
    return std::string(p.HasReader() ? "R" : "") + (p.HasWriter() ? "W" : "");
}

bool Zapnuta(const std::string& rodina) {
    for (const TRodina& r : kRodiny)
        if (rodina == r.jmeno) return r.zapnuta;
    return false;
}

TEST(FacadeProperties, PublishedListMatchesTheTablesOfTheFamiliesBuilt) {
    RegisterForestClasses();
    const std::map<std::string, TRadek> tabulky = NactiTabulky();
    TClass trida = ClassOf<TLHCPrezCele>();
    const int zdedene = ClassOf<TObecnyLesniPrvek>()->PropCount();
    std::set<std::string> publikovane;
    for (int i = zdedene; i < trida->PropCount(); ++i) {
        const TPropInfo& p = *trida->PropAt(i);
        const std::string jmeno = rtl::UpperCase(p.Name());
        publikovane.insert(jmeno);
        auto it = tabulky.find(jmeno);
        if (it == tabulky.end() || !Zapnuta(it->second.rodina)) {
            ADD_FAILURE() << p.Name() << " is published but listed in no family built";
            continue;
        }
        EXPECT_EQ(Druh(p), it->second.druh) << p.Name();
        EXPECT_EQ(Pristup(p), it->second.pristup) << p.Name();
    }
    for (const auto& [jmeno, radek] : tabulky) {
        if (Zapnuta(radek.rodina)) EXPECT_TRUE(publikovane.count(jmeno)) << jmeno << " (" << radek.rodina << ") is not published";
    }
    // With every family built, the list is whole.
    bool vse = true;
    for (const TRodina& r : kRodiny) vse = vse && r.zapnuta;
    if (vse) {
        std::map<std::string, int> pocty;
        for (const auto& [jmeno, radek] : tabulky) ++pocty[radek.pristup];
        EXPECT_EQ(tabulky.size(), 647u);
        EXPECT_EQ(pocty["R"], 408);
        EXPECT_EQ(pocty["RW"], 129);
        EXPECT_EQ(pocty["W"], 110);
    }
    // Not in the class registry: nothing makes one by class name.
    EXPECT_EQ(FindElementClass("TLHCPrezCele"), nullptr);
    // The facade's own fields are no published properties.
    EXPECT_EQ(trida->FindProperty("LHC"), nullptr);
    EXPECT_EQ(trida->FindProperty("SeznamUznanychDrevin"), nullptr);
}

}  // namespace
