// The bundled sample in the SQL forest database (the build's samples/LHP.sqlite, written from
// the same rows as its taxation tables) read through the SQL source equals the taxation load
// wherever both fill a property; the differences that remain are listed with their reasons in
// sql_sample_differences.txt beside this test.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/startup.h"
#include "forest_model/lhc.h"
#include "framework/core/entity.h"
#include "framework/core/properties.h"
#include "tools/tests/unit_fixture.h"

namespace {

using namespace unit_test;

bool Vyplneno(const std::string& text) { return !text.empty() && text != "0" && text != "False"; }

// Stored values of an element and, by class and name, of every element below it.
class TPorovnani {
public:
    std::set<std::string> rozdily;

    void Porovnej(TElement* a, TElement* b) {
        const std::string trida = a->ClassType()->Name();
        for (const TPropInfo* p : a->ClassType()->Properties()) {
            if (p->StoredKind() != TStoredKind::Always || !p->HasReader() || p->Kind() == tkClass) continue;
            // Row identities of the taxation tables; the SQL database keys rows by their designations.
            if (p->Name() == "RId" || p->Name() == "Vazba") continue;
            const TPropInfo* q = b->ClassType()->FindProperty(p->Name());
            if (!q) continue;
            const std::string va = GetPropertyValueText(a, &p->StoredForm());
            const std::string vb = GetPropertyValueText(b, &q->StoredForm());
            // Both filled and unequal, or filled by the SQL source only.
            const bool rozdil = Vyplneno(va) ? Vyplneno(vb) && va != vb : Vyplneno(vb);
            if (rozdil) rozdily.insert(trida + "." + p->Name());

        }
        auto* ea = As<TEntity>(a);
        auto* eb = As<TEntity>(b);
        if (!ea || !eb) return;
        std::map<std::string, TElement*> deti;
        for (int i = 0; i < eb->GetCount(); ++i)
            if (TElement* d = eb->GetElement(i); d && !PrazdnaMnozina(d)) deti.emplace(Klic(d), d);
        for (int i = 0; i < ea->GetCount(); ++i) {
            TElement* d = ea->GetElement(i);
            if (!d || PrazdnaMnozina(d)) continue;
            auto it = deti.find(Klic(d));
            if (it == deti.end()) {
                rozdily.insert(std::string(d->ClassType()->Name()) + " only in the taxation load");

                continue;
            }
            Porovnej(d, it->second);
            deti.erase(it);
        }
        for (const auto& [k, d] : deti) rozdily.insert(std::string(d->ClassType()->Name()) + " only in the SQL load");
    }

private:
    // A set made on first use: an empty one is the same as none.
    static bool PrazdnaMnozina(TElement* e) {
        auto* mn = As<TLesniMnozina>(e);
        return mn && mn->GetCount() == 0;
    }
    static std::string Klic(TElement* e) { return e->ClassType()->Name() + "|" + e->GetName(); }
};

// The listed differences: the first word of each line that is not a comment.
std::set<std::string> Seznam(const fs::path& soubor) {
    std::ifstream f(soubor);
    std::set<std::string> out;
    for (std::string radek; std::getline(f, radek);) {
        if (radek.empty() || radek[0] == '#') continue;
        const auto konec = radek.find("  ");
        out.insert(radek.substr(0, konec));
    }
    return out;
}

std::string Vypis(const std::set<std::string>& s) {
    std::ostringstream o;
    for (const auto& x : s) o << "  " << x << "\n";
    return o.str();
}

TEST_F(OtevrenyCelek, TheSampleInTheSqlDatabaseReadsAsItsTaxationTables) {
    ASSERT_TRUE(fs::exists(kVzorek / "LHP.sqlite"));
    fs::copy_file(kVzorek / "LHP.sqlite", prog / "LHP.sqlite");
    std::ofstream(prog / "sql_aliases.ini") << "[LHP]\nDriver=SQLITE\nDatabase=LHP.sqlite\n";
    std::ofstream(prog / "qdl.ini", std::ios::binary) << "[DATABASE]\r\nMANAGER=NE\r\n";
    testsupport::CopyWithoutLocks(fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path() / "ObjULT", prog / "ObjULT");
    StartCommonLibrary();

    auto dane = std::make_unique<TLesniCelek>();
    dane->VyberZdrojDat(false, (kVzorek / "ZDROJ").string(), false, false);
    ASSERT_EQ(dane->ZdrojDat, 2);
    dane->NactiLHC();

    sluzby.logins = {ui::LoginAnswer{"LHP", "LHP", ""}, ui::LoginAnswer{"LHP", "LHP", ""}};
    auto sql = std::make_unique<TLesniCelek>();
    sql->NactiZacatekDatabazeLHP();
    ASSERT_EQ(sql->GetLHC()->LHC_KOD, 512301);

    const std::vector<std::string> seznam = dane->SeznamOddeleni()->Radky;
    EXPECT_EQ(sql->NactiSeznamOddeleniSQL(), seznam);

    TPorovnani p;
    p.Porovnej(dane->GetLHC(), sql->GetLHC());
    for (const std::string& c : seznam) {
        std::unique_ptr<TOddeleni> a(dane->NactiOddeleni(std::stoi(c)));
        std::unique_ptr<TOddeleni> b(sql->NactiOddeleniSQL(std::stoi(c)));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        p.Porovnej(a.get(), b.get());
    }
    const std::set<std::string> cekane = Seznam(fs::path(QUIRA_SOURCE_DIR) / "tools/tests/sql_sample_differences.txt");
    std::set<std::string> navic, chybi;
    for (const auto& r : p.rozdily)
        if (!cekane.count(r)) navic.insert(r);
    for (const auto& r : cekane)
        if (!p.rozdily.count(r)) chybi.insert(r);
    EXPECT_TRUE(navic.empty()) << "differences not listed:\n" << Vypis(navic);
    EXPECT_TRUE(chybi.empty()) << "listed differences that are gone:\n" << Vypis(chybi);
    EXPECT_TRUE(sluzby.Texts().empty()) << sluzby.LastText();
}

}  // namespace
