// The built sample unit, in the newer and in the older layout, loaded as the programs load it:
// the forest unit root on its data directory, the head, the compartment list and every
// compartment, with the counts of its shape, each stand's categories in the order of their rows,
// the anchor's values and no file of the sample changed or added.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/startup.h"
#include "forest_model/areal_elements.h"
#include "forest_model/attribute_elements.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "framework/core/entity.h"
#include "tools/tests/unit_fixture.h"
#include "tools/unit_generator.h"

namespace {

using namespace unit_test;

struct TPocty {
    int oddeleni = 0, dilce = 0, porosty = 0, skupiny = 0, etaze = 0, dreviny = 0, poskozeni = 0;
    int bezlesi = 0, jine = 0, ostatni = 0;
    std::map<int, std::vector<std::string>> kategorie;  // stand's ID -> its categories in set order
    std::vector<std::string> hlavniJinde;                // stands whose main category is not their first
};

// Each stand's categories in the order of their rows in PREKRYV, as the generator makes them.
std::map<int, std::vector<std::string>> KategorieZeZdroje() {
    std::map<int, std::vector<std::string>> out;
    const auto celek = unitgen::VytvorCelek(unitgen::TvarUkazky(), unitgen::kSemenoUkazky);
    for (const auto& r : celek.at("ZDROJ/PREKRYV.DB")) {
        double porost = 0;
        std::string kod;
        for (const auto& [pole, v] : r) {
            if (pole == "VAZBA") porost = std::get<double>(v);
            if (pole == "Ktg_Str") kod = std::get<std::string>(v);
        }
        out[static_cast<int>(porost)].push_back(kod);
    }
    return out;
}

void Secti(TOddeleni& odd, TPocty& p) {
    ++p.oddeleni;
    TDilecMN* dilce = odd.DilecMN();
    for (int d = 0; d < dilce->GetPocetPrvku(); ++d) {
        ++p.dilce;
        TPorostMN* porosty = As<TDilec>(dilce->GetElement(d))->GetPorostMN();
        for (int q = 0; q < porosty->GetPocetPrvku(); ++q) {
            ++p.porosty;
            TPorost* por = As<TPorost>(porosty->GetElement(q));
            auto& kategorie = p.kategorie[por->RId];
            for (int k = 0; k < por->GetKategorie1MN()->GetPocetPrvku(); ++k)
                kategorie.push_back(As<TKategorie1>(por->GetKategorie1MN()->GetElement(k))->KATEGORIE);
            if (kategorie.empty() || por->GetHlavniKATEGORIE() != kategorie.front())
                p.hlavniJinde.push_back(por->GetCeleOznaceni());
            p.bezlesi += por->GetBezlesiMN()->GetPocetPrvku();
            p.jine += por->GetJinyPozemekMN()->GetPocetPrvku();
            p.ostatni += por->GetOstatniMN()->GetPocetPrvku();
            TPorostniSkupinaMN* skupiny = por->GetPorostniSkupinaMN();
            for (int s = 0; s < skupiny->GetPocetPrvku(); ++s) {
                ++p.skupiny;
                TEtazMN* etaze = As<TPorostniSkupina>(skupiny->GetElement(s))->GetEtazMN();
                for (int e = 0; e < etaze->GetPocetPrvku(); ++e) {
                    ++p.etaze;
                    TDrevinaMN* dreviny = As<TEtaz>(etaze->GetElement(e))->GetDrevinaMN();
                    for (int k = 0; k < dreviny->GetPocetPrvku(); ++k) {
                        ++p.dreviny;
                        p.poskozeni += As<TDrevina>(dreviny->GetElement(k))->PoskozeniMN()->GetPocetPrvku();
                    }
                }
            }
        }
    }
}

// The unit of a built sample, loaded as a program loads it: its kind, head, list, counts and
// the anchor 12 a 1, with no message, no form to fill and no file changed or added.
void NactiJakoProgram(OtevrenyCelek& f, const fs::path& vzorek, int druh, bool tolerovatStareTabulky,
                      const std::string& puvod) {
    const auto pred = Soubory(vzorek);
    std::ofstream(f.prog / "qdl.ini", std::ios::binary) << "[DATABASE]\r\nMANAGER=NE\r\n";
    testsupport::CopyWithoutLocks(fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path() / "ObjULT", f.prog / "ObjULT");
    StartCommonLibrary();
    {
        auto celek = std::make_unique<TLesniCelek>();
        celek->VyberZdrojDat(false, (vzorek / "ZDROJ").string(), false, tolerovatStareTabulky);
        ASSERT_EQ(celek->ZdrojDat, druh);
        celek->NactiLHC();
        TLHC* lhc = celek->GetLHC();
        EXPECT_EQ(lhc->LHC_KOD, 512301);
        EXPECT_EQ(lhc->LHC_NAZ, "Ukázkový lesní celek Ořechová");
        EXPECT_EQ(lhc->LHP_OD, "2021");
        EXPECT_EQ(lhc->LHP_DO, "2030");
        EXPECT_EQ(lhc->PUVOD_DAT, puvod);

        TSeznamRetezcu* seznam = celek->SeznamOddeleni();
        ASSERT_NE(seznam, nullptr);
        const std::vector<std::string> cisla = seznam->Radky;
        EXPECT_EQ(cisla, (std::vector<std::string>{"  7", " 12", " 31", "105", "106"}));

        TPocty p;
        for (const std::string& c : cisla) {
            std::unique_ptr<TOddeleni> odd(celek->NactiOddeleni(std::stoi(c)));
            ASSERT_NE(odd, nullptr) << c;
            Secti(*odd, p);
            if (odd->ODD != 12) continue;
            TPorost* por = odd->DilecJmenem("a")->PorostJmenem("1");
            ASSERT_NE(por, nullptr);
            TPorostniSkupina* s = As<TPorostniSkupina>(por->GetPorostniSkupinaMN()->GetElement(0));
            EXPECT_EQ(s->PSK, " 1 ");
            EXPECT_DOUBLE_EQ(s->Plocha, 3.25);
            TEtaz* e = As<TEtaz>(s->GetEtazMN()->GetElement(0));
            EXPECT_EQ(e->ETAZ, " 1 ");
            EXPECT_EQ(e->VEK, 85);
            EXPECT_EQ(e->HS, 245);
            EXPECT_EQ(e->ZAKM, 9);
            ASSERT_EQ(e->GetDrevinaMN()->GetPocetPrvku(), 2);
            EXPECT_EQ(As<TDrevina>(e->GetDrevinaMN()->GetElement(0))->DR_ZKR, "SM ");
            EXPECT_EQ(As<TDrevina>(e->GetDrevinaMN()->GetElement(0))->ZAST, 60);
            EXPECT_EQ(As<TDrevina>(e->GetDrevinaMN()->GetElement(1))->DR_ZKR, "BK ");
            EXPECT_EQ(As<TDrevina>(e->GetDrevinaMN()->GetElement(1))->ZAST, 40);
        }
        EXPECT_EQ(p.oddeleni, 5);
        EXPECT_EQ(p.dilce, 14);
        EXPECT_EQ(p.porosty, 60);
        EXPECT_EQ(p.skupiny, 75);
        EXPECT_EQ(p.etaze, 100);
        EXPECT_EQ(p.dreviny, 220);
        EXPECT_EQ(p.poskozeni, 12);
        EXPECT_EQ(p.bezlesi, 6);
        EXPECT_EQ(p.jine, 4);
        EXPECT_EQ(p.ostatni, 2);
        EXPECT_EQ(p.kategorie, KategorieZeZdroje());
        EXPECT_EQ(p.hlavniJinde, std::vector<std::string>{});
    }
    EXPECT_TRUE(f.formulare.empty());
    EXPECT_TRUE(f.sluzby.Texts().empty()) << f.sluzby.LastText();
    EXPECT_EQ(Soubory(vzorek), pred);
}

TEST_F(OtevrenyCelek, TheSampleLoadsThroughTheForestUnitWithTheCountsOfItsShape) {
    NactiJakoProgram(*this, kVzorek, 2, false, "VYM 98");
}

// The older layout needs the acceptance of tables without storey shares; its module asks for
// nothing with MANAGER "NE" and opens the shipped code tables.
TEST_F(OtevrenyCelek, TheSampleInTheOlderLayoutLoadsTheSameWay) {
    NactiJakoProgram(*this, kVzorek / "older_tables", 1, true, "VYM 97");
}

}  // namespace
