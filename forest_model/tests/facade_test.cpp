// The flat facade over a management unit: pass-through and renamed values of each level, the
// guarded species, damage and afforestation readers, the computed values, the unit's header,
// the owner texts, binding and the errors of an unbound facade.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "code_tables/code_list_container.h"
#include "code_tables/ownerships.h"
#include "data_sources/forest_unit.h"
#include "forest_model/facade.h"
#include "forest_model/lhc.h"
#include "framework/core/properties.h"
#include "framework/expr/condition_functions.h"
#include "framework/world/world.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"

using testsupport::Jmena;
using testsupport::JednaSkupina;
using testsupport::TJednotka;

namespace {

// Members are destroyed in reverse order, so the facade goes before the unit it is bound to.
struct Facade : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    TJednotka j;
    TLHCPrezCele f;
    Facade() { f.SetLHC(j.lhc); }

    std::string Cti(const char* name) { return GetPropertyValueByName(&f, name); }
    // The assertion stops only this helper; the calling test records the failure and runs on.
    void Zapis(const char* name, const std::string& text) { ASSERT_TRUE(SetPropertyByName(&f, name, text)) << name; }
    // The result is dereferenced at once, so the name must be a registered property of the facade.
    const TPropInfo& Vlastnost(const char* name) { return *ClassOf<TLHCPrezCele>()->FindProperty(name); }

    // The unit's code-list container with one owner record per call.
    Tmajetky* PridejMajetek(const std::string& druh, const std::string& kod) {
        TCiselQuira* kontejner = j.lhc->GetciselQuira();
        // The container is made on the first call and reused later, so that several owners end up
        // in one list.
        if (!kontejner) {
            kontejner = new TCiselQuira();
            kontejner->SetName("CiselQuira");
            j.lhc->SetNextElement(kontejner);
        }
        auto* majetek = new Tmajetky();
        majetek->MAJ_DRUH_C = druh;
        majetek->MAJ_KOD_C = kod;
        // The record joins the list before it is returned; callers fill in the remaining fields
        // afterwards through the pointer.
        kontejner->GetmajetkyMN()->SetNextElement(majetek);
        return majetek;
    }
};

TEST_F(Facade, ReadingAStandValueOnAnEmptyUnitMakesThePathOnce) {
    // The reading itself is the step under test: it must create a section, a part and a stand,
    // each under its default "Vzdy" name.
    const std::string por = Cti("POR");
    TOddeleniMN* oddeleni = j.lhc->GetOddeleniMN();
    EXPECT_EQ(Jmena(oddeleni), std::vector<std::string>{"ODD Vzdy"});
    TDilecMN* dilce = oddeleni->GetOddeleni()->DilecMN();
    EXPECT_EQ(Jmena(dilce), std::vector<std::string>{"DIL Vzdy"});
    EXPECT_EQ(Jmena(dilce->GetDilec()->GetPorostMN()), std::vector<std::string>{"POR Vzdy"});
    EXPECT_EQ(por, j.lhc->AktualniPorostVzdy()->POR);
    // A second read has to find the path already made; the counts of 1 below would become 2 if it
    // added another.
    Cti("POR");
    EXPECT_EQ(dilce->GetCount(), 1);
    EXPECT_EQ(dilce->GetDilec()->GetPorostMN()->GetCount(), 1);
}

TEST_F(Facade, GuardedReadersOfAStoreyWithoutRowsAnswerDefaultsAndMakeNothing) {
    // The storey is made up front, so what is missing is only its species and afforestation rows,
    // the case the guards are for.
    TEtaz* etaz = j.lhc->AktualniEtazVzdy();
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"DR_ZKR", "   "}, {"Jehlicnaty", "True"}, {"ZAST", "0"},         {"GEN_KLAS", ""},
        {"VYCETNI_ZAKLADNA", "0"}, {"KontrolniDR_ZAS_HA", "0"}, {"POSKOZ_D", "0"}, {"POSKOZ_R10", "0"},
        {"Jehlicnaty_ZAL", "True"}, {"ZAL_DRUH", ""}, {"ZAL_P", "0"}, {"ZAL_DR_P", "0"},
    };
    // The defaults differ by property: three spaces for the species code, True for the conifer
    // flags, zero or an empty text for the others.
    for (const auto& c : cases) EXPECT_EQ(Cti(c.name), c.expected) << c.name;
    EXPECT_EQ(etaz->GetDrevinaMN()->GetCount(), 0);
    EXPECT_EQ(etaz->GetZalesneniMN()->GetCount(), 0);

    // Writers are not guarded: the never-empty walk makes the species.
    Zapis("ZAST", "40");
    ASSERT_EQ(Jmena(etaz->GetDrevinaMN()), std::vector<std::string>{"DREV Vzdy"});
    EXPECT_EQ(etaz->GetDrevina()->ZAST, 40);
    EXPECT_EQ(Cti("ZAST"), "40");
    Zapis("DR_ZKR", "SM");
    EXPECT_EQ(Cti("DR_ZKR"), "SM");
    // True is also the answer without a species, so this alone proves little; the change to BK
    // shows that the flag follows the code.
    EXPECT_EQ(Cti("Jehlicnaty"), "True");
    Zapis("DR_ZKR", "BK");
    EXPECT_EQ(Cti("Jehlicnaty"), "False");
    // The later writes must have gone to the species made by the first one.
    EXPECT_EQ(etaz->GetDrevinaMN()->GetCount(), 1);
}

TEST_F(Facade, RenamedValuesReadAndWriteTheirTargets) {
    testsupport::PostavJednotku(*j.lhc, JednaSkupina({"SM"}));
    TPorost* porost = j.lhc->AktualniPorostVzdy();
    TPorostniSkupina* skupina = j.lhc->AktualniPorostniSkupinaVzdy();
    TEtaz* etaz = j.lhc->AktualniEtazVzdy();
    // Distinct values are set on several targets so that the comparisons below do not merely match
    // one default with another.
    porost->OLH_98 = "L7";
    skupina->Plocha = 2.5;
    etaz->HS = 7;
    j.lhc->LHP_TAX = "Novák";
    // Each row names a facade property, the element expected to answer it and the property's name
    // there, which may differ. The last target is the category list itself, not an element in it.
    const struct {
        const char* name;
        TElement* target;
        const char* targetName;
    } cases[] = {
        {"ODDEL", j.lhc->AktualniOddeleniVzdy(), "ODD"},
        {"OLH", porost, "OLH_98"},
        {"POR_TEXT_string", porost, "POR_TEXT_Vse"},
        {"Kraj", skupina, "KRAJ"},
        {"LES_URAD_NazevBezCis", skupina, "LES_URAD_NazevBezCisla"},
        {"KU_NAZ", skupina, "NazevKatastru"},
        {"PSK_P", skupina, "Plocha"},
        {"PSK_XML", skupina, "PSK_XML"},
        {"ProcentoTODleObmObn", etaz, "PROC_HS"},
        {"ZAL_DRUH_ETAZ", etaz, "ZAL_DRUH"},
        {"LHO_TAX", j.lhc, "LHP_TAX"},
        {"LHO_OD", j.lhc, "LHP_OD"},
        {"KategorieVcetnePrekryvu", porost->GetKategorie1MN(), "KategorieVcetnePrekryvu"},
    };
    for (const auto& c : cases) EXPECT_EQ(Cti(c.name), c.target->GetPropertyText(c.targetName)) << c.name;
    EXPECT_EQ(Cti("LHO_TAX"), "Novák");

    Zapis("ODDEL", "33");
    EXPECT_EQ(j.lhc->AktualniOddeleniVzdy()->ODD, 33);
    Zapis("OLH", "L9");
    EXPECT_EQ(porost->OLH_98, "L9");
    Zapis("PSK_XML", "2b");
    // Trimmed before comparing, so the test leaves open whether the group's designation is stored
    // with padding.
    EXPECT_EQ(rtl::Trim(skupina->PSK), "2b");
    // Number texts are written with a decimal comma here.
    Zapis("PSK_P", "3,25");
    EXPECT_DOUBLE_EQ(skupina->Plocha, 3.25);
    Zapis("KategorieVcetnePrekryvu", "10/32a");
    EXPECT_EQ(porost->GetKategorie1MN()->GetPropertyText("KategorieVcetnePrekryvu"), Cti("KategorieVcetnePrekryvu"));
    // Equal texts alone would also pass if both were empty, so the written category must be found
    // in the result.
    EXPECT_NE(Cti("KategorieVcetnePrekryvu").find("32a"), std::string::npos);
    // Presented read-only although the unit's header is written elsewhere.
    EXPECT_FALSE(Vlastnost("LHO_TAX").HasWriter());
    EXPECT_FALSE(Vlastnost("BZL_P").HasWriter());
}

TEST_F(Facade, OwnerNameInPiecesOf255Characters) {
    testsupport::PostavJednotku(*j.lhc, JednaSkupina({"SM"}));
    TPorost* porost = j.lhc->AktualniPorostVzdy();
    porost->MAJ_KOD = "5";
    Tmajetky* majetek = PridejMajetek("0", "5");
    std::string nazev;
    // Every second character takes two bytes in UTF-8, so the 600 characters fill 900 bytes and a
    // cut made by bytes would fall in the wrong place.
    for (int i = 0; i < 600; ++i) nazev += i % 2 ? "č" : "a";
    majetek->MAJ_NAZ_C = nazev;
    EXPECT_EQ(Cti("MAJ_NAZ1"), rtl::Copy(nazev, 1, 255));
    EXPECT_EQ(Cti("MAJ_NAZ2"), rtl::Copy(nazev, 256, 255));
    // The pieces start at characters 1, 256 and 511, which leaves 600 - 510 = 90 for the last.
    EXPECT_EQ(Cti("MAJ_NAZ3"), rtl::Copy(nazev, 511, 90));
    EXPECT_EQ(rtl::Length(Cti("MAJ_NAZ3")), 90);
    majetek->MAJ_NAZ_C = "Obec";
    EXPECT_EQ(Cti("MAJ_NAZ1"), "Obec");
    // A name that ends within the first piece leaves the later ones empty and raises no error.
    EXPECT_EQ(Cti("MAJ_NAZ2"), "");
    EXPECT_EQ(Cti("MAJ_NAZ3"), "");
}

TEST_F(Facade, DesignationsBuiltFromTheLevels) {
    testsupport::PostavJednotku(*j.lhc, JednaSkupina({"SM"}));
    Zapis("DIL", "A");
    Zapis("PSK", "1a");
    EXPECT_EQ(j.lhc->AktualniOddeleniVzdy()->GetName(), "ODD 12");
    // Section 12, part A and group 1a are joined without separators.
    EXPECT_EQ(Cti("PSK_CELEOZNACENI"), "12A1a");

    Zapis("ODD", "7");
    Zapis("DIL", "B");
    Zapis("POR", "2");
    j.lhc->AktualniPorostniSkupinaVzdy()->PSK = "2a";
    Zapis("ETAZ", " 1 ");
    // The section is filled with minus signs to four places, then come part B, stand 2, group 2a
    // and the storey with its spaces kept.
    EXPECT_EQ(Cti("OddDilPorPskEtMinus"), "---7B22a 1 ");
    Zapis("ODD", "12345");
    // A section longer than four digits is neither cut nor given a minus sign.
    EXPECT_EQ(Cti("OddDilPorPskEtMinus").substr(0, 6), "12345B");
}

TEST_F(Facade, StandFlagsAndStoreyValues) {
    testsupport::PostavJednotku(*j.lhc, JednaSkupina({"SM"}));
    TPorost* porost = j.lhc->AktualniPorostVzdy();
    porost->GetZvlStMN()->SetNovyPrvek("a");
    // The spaces check that the status is compared without padding, and the read of 17 that a 7 is
    // not matched as part of a longer number.
    j.lhc->AktualniZvlStVzdy()->SetPropertyText("ZVL_STATUT", " 7 ");
    EXPECT_EQ(Cti("ExistujeZVL_ST_7"), "True");
    EXPECT_EQ(Cti("ExistujeZVL_ST_17"), "False");
    EXPECT_EQ(Cti("ExistujeZVL_ST_62"), "False");
    // Only a capital "A" standing alone counts; lower case, an empty text and a longer text
    // starting with A all give 0.
    for (auto [vyb, expected] : {std::pair{"A", "1"}, {"a", "0"}, {"", "0"}, {"AN", "0"}}) {
        porost->Vyb_Les = vyb;
        EXPECT_EQ(Cti("Vyberny_LES"), expected) << vyb;
    }

    TEtaz* etaz = j.lhc->AktualniEtazVzdy();
    EXPECT_EQ(Cti("JeToHolina"), "0");  // a species, age 0
    etaz->VEK = 5;
    EXPECT_EQ(Cti("JeToHolina"), "0");
    EXPECT_EQ(Cti("VEK"), "5");
    // Together with the reads above this covers all four combinations of species and age: the flag
    // is 1 only when the storey has no species and its age is 0.
    etaz->GetDrevinaMN()->FreeAll();
    EXPECT_EQ(Cti("JeToHolina"), "0");
    etaz->VEK = 0;
    EXPECT_EQ(Cti("JeToHolina"), "1");
    EXPECT_EQ(Cti("MusiBytMZDi"), etaz->GetMusiBytMZD() ? "1" : "0");
}

struct FacadeDamage : Facade {
    // The storey's species with their shares and damage rows (kind, percent).
    void Postav(const std::vector<std::pair<int, std::vector<std::pair<int, int>>>>& dreviny) {
        std::vector<std::string> zkratky;
        for (std::size_t i = 0; i < dreviny.size(); ++i) zkratky.push_back(i ? "BK" : "SM");
        testsupport::PostavJednotku(*j.lhc, JednaSkupina(zkratky));
        TEtaz* etaz = j.lhc->AktualniEtazVzdy();
        for (std::size_t i = 0; i < dreviny.size(); ++i) {
            TDrevina* drevina = etaz->DrevinaIndexem(static_cast<int>(i));
            drevina->ZAST = dreviny[i].first;
            for (auto [druh, procent] : dreviny[i].second) {
                drevina->PoskozeniMN()->SetNovyPrvek(std::to_string(druh));
                // Relies on the row just added being the current one; otherwise the kind and
                // percent would be written into another row.
                auto* radek = As<TPoskozeni>(drevina->PoskozeniMN()->GetAktualniPrvek());
                radek->POSKOZ_D = druh;
                radek->POSKOZ_R = procent;
            }
        }
    }
    void Aktualni(int i) {
        TEtaz* etaz = j.lhc->AktualniEtazVzdy();
        // Chooses which species the "current" readers see, since the storey sum of the current
        // kind depends on it.
        etaz->GetDrevinaMN()->SetAktualniPrvek(etaz->DrevinaIndexem(i));
    }
};

TEST_F(FacadeDamage, StoreySumsOfKind26AndOfTheCurrentKind) {
    // Each row weighs its percent by the species' share: 60 * 40 / 100 = 24 and 40 * 40 / 100 = 16
    // for kind 26, and 40 * 10 / 100 = 4 for kind 17.
    Postav({{60, {{26, 40}}}, {40, {{26, 40}, {17, 10}}}});
    EXPECT_EQ(Cti("POSKOZ_R26ZaEtaz"), "40");     // 24 + 16
    EXPECT_EQ(Cti("POSKOZ_R26_17ZaEtaz"), "44");  // + 4
    Aktualni(0);
    EXPECT_EQ(Cti("POSKOZ_RZaEtaz"), "40");
    EXPECT_EQ(Cti("POSKOZ_R26"), "40");
    Aktualni(1);
    TDrevina* druha = j.lhc->AktualniDrevinaVzdy();
    // The current row is now kind 26 at the second species. The sum for a kind appears only at the
    // first species that has it, so adding up the values over all species counts it once.
    druha->PoskozeniMN()->SetAktualniPrvek(druha->PoskozeniMN()->GetElement(0));
    EXPECT_EQ(Cti("POSKOZ_RZaEtaz"), "0");  // shown at the first species
    druha->PoskozeniMN()->SetAktualniPrvek(druha->PoskozeniMN()->GetElement(1));
    EXPECT_EQ(Cti("POSKOZ_RZaEtaz"), "4");  // kind 17 starts at this species
    EXPECT_EQ(Cti("POSKOZ_D"), "17");
}

TEST_F(FacadeDamage, SumsRoundHalvesToEven) {
    // 50 * 5 / 100 is exactly 2.5, and the second species adds 0, so the result depends on the
    // rounding alone.
    Postav({{50, {{26, 5}}}, {50, {{26, 0}}}});
    EXPECT_EQ(Cti("POSKOZ_R26ZaEtaz"), "2");  // 2.5
    Aktualni(0);
    EXPECT_EQ(Cti("POSKOZ_RZaEtaz"), "2");
    j.lhc->AktualniDrevinaVzdy()->PoskozeniMN()->GetElement(0)->SetPropertyText("POSKOZ_R", "7");
    // Both halves are needed: rounding up would already fail at 2.5, which must give 2, while
    // cutting off the fraction would give 3 here and not 4.
    EXPECT_EQ(Cti("POSKOZ_R26ZaEtaz"), "4");  // 3.5
}

TEST_F(FacadeDamage, NoSumsWithoutStandGroupOrSpecies) {
    for (const char* name : {"POSKOZ_RZaEtaz", "POSKOZ_R26ZaEtaz", "POSKOZ_R26_17ZaEtaz", "POSKOZ_R26"})
        EXPECT_EQ(Cti(name), "0") << name;
    // Reading the sums may make a stand but must not add a group to it.
    EXPECT_EQ(j.lhc->AktualniPorostVzdy()->GetPorostniSkupinaMN()->GetCount(), 0);
}

TEST_F(Facade, OwnerTextsOfTheCurrentStandsRecord) {
    testsupport::PostavJednotku(*j.lhc, JednaSkupina({"SM"}));
    TPorost* porost = j.lhc->AktualniPorostVzdy();
    porost->MAJ_DRUH = 3;
    // The padded code must still find records stored as "12" and "12 ", so keys are compared
    // without surrounding spaces.
    porost->MAJ_KOD = " 12 ";
    // With no code list in the unit yet, texts read empty and numbers 0; no error is raised.
    EXPECT_EQ(Cti("JmePrijm_C"), "");
    EXPECT_EQ(Cti("PSC_C"), "0");
    EXPECT_EQ(Cti("LesniPoz_C"), "0");

    PridejMajetek("3", "12")->JmePrijm_C = "první";
    // A second record with the same kind and code: the later one must win, so "Novák" is expected
    // and not "první".
    Tmajetky* druhy = PridejMajetek(" 3", "12 ");
    druhy->JmePrijm_C = "Novák";
    druhy->PSC_C = 53701;
    druhy->LES_URAD_nazev_C1 = "Chrudim";
    // Same code but another kind, which must not match while the stand has kind 3 even though this
    // record is last.
    PridejMajetek("2", "12")->JmePrijm_C = "jiný druh";
    EXPECT_EQ(Cti("JmePrijm_C"), "Novák");
    EXPECT_EQ(Cti("PSC_C"), "53701");
    // The facade's name lacks the final 1 of the record's field, so this also checks the renaming.
    EXPECT_EQ(Cti("LES_URAD_nazev_C"), "Chrudim");
    // Found anew on each read.
    porost->MAJ_DRUH = 2;
    EXPECT_EQ(Cti("JmePrijm_C"), "jiný druh");
}

TEST_F(Facade, RecognisedSpeciesListReadsNilUntilSet) {
    // An unset list reads as the text "nil", which sets it apart from a list that is set but
    // empty.
    EXPECT_EQ(Cti("ZkrUznDr"), "nil");
    TEntity seznam;
    // SM is given twice to show that duplicates are dropped and the order of first appearance is
    // kept.
    for (const char* dr : {"SM", "BK", "SM"}) {
        auto* e = new TStringEntity();
        e->Value = dr;
        seznam.SetNextElement(e);
    }
    f.SetSeznamUznanychDrevin(&seznam);
    EXPECT_EQ(Cti("ZkrUznDr"), "SM,BK");
}

TEST_F(Facade, WithoutAUnitEveryUseRaisesNamingTheProperty) {
    TLHCPrezCele volna;
    // The names reach different levels, the unit's header, an owner text and a computed
    // designation, so that each way of reading is tried without a unit.
    for (const char* name : {"ODD", "DR_ZKR", "POSKOZ_RZaEtaz", "LHC_KOD", "JmePrijm_C", "OddDilPorPskEtMinus"}) {
        const TPropInfo& p = Vlastnost(name);
        try {
            if (p.Kind() == tkLString)
                p.GetStr(volna);
            else
                p.GetOrd(volna);
            ADD_FAILURE() << name << ": no error";
        } catch (const rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("TLHCPrezCele.") + name), std::string::npos) << e.what();
        }
    }
    // Writers must raise too, so that a value is not silently lost.
    EXPECT_THROW(Vlastnost("VEK").SetOrd(volna, 5), rtl::Exception);

    // A unit freed after binding reads as none.
    {
        auto lhc = std::make_unique<TLHCMoje>();
        volna.SetLHC(lhc.get());
        // While bound, the still empty unit answers 0; the same read must raise once the unit is
        // gone, so the two states stay distinct.
        EXPECT_EQ(Vlastnost("ODD").GetOrd(volna), 0);
    }
    // The facade does not keep the unit alive: after the scope ends it reports no unit and leaves
    // no dangling pointer behind.
    EXPECT_EQ(volna.GetLHC(), nullptr);
    EXPECT_THROW(Vlastnost("ODD").GetOrd(volna), rtl::Exception);
}

TEST_F(Facade, BoundThroughTheStoreysUnit) {
    testsupport::PostavJednotku(*j.lhc, JednaSkupina({"SM"}));
    TEtaz* etaz = j.lhc->AktualniEtazVzdy();
    etaz->VEK = 90;
    {
        std::unique_ptr<TLHCPrezCele> prez = PrezentaceJednotkyEtaze(etaz);
        EXPECT_EQ(prez->GetLHC(), j.lhc);
        EXPECT_EQ(GetPropertyValueByName(prez.get(), "VEK"), "90");
    }
    // The facade was freed at the end of the block, and the unit with its current storey must
    // outlive it.
    EXPECT_EQ(j.lhc->AktualniEtazVzdy(), etaz);
    // A null storey still gives a facade, only an unbound one, so callers get an object and not a
    // null pointer.
    EXPECT_EQ(PrezentaceJednotkyEtaze(nullptr)->GetLHC(), nullptr);
}

TEST_F(Facade, BoundThroughTheWorldsForestUnitForConditions) {
    // The world is global, so the earlier one is kept and put back for the tests that follow.
    TWorld* predchozi = World();
    {
        TWorld world;
        SetWorld(&world);
        // A world without a forest unit gives an unbound facade and raises no error at this point.
        EXPECT_EQ(PrezentaceLesnihoCelku()->GetLHC(), nullptr);
        auto* celek = new TLesniCelek();
        celek->SetName("TLesniCelek");
        world.GetObjectModel()->SetNextElement(celek);
        TLHC* lhc = celek->GetLHC();
        testsupport::PostavJednotku(*lhc, JednaSkupina({"SM"}));
        lhc->AktualniEtazVzdy()->VEK = 90;

        std::unique_ptr<TLHCPrezCele> prez = PrezentaceLesnihoCelku();
        EXPECT_EQ(prez->GetLHC(), lhc);
        // The condition is parsed once and evaluated twice. An age of 90 satisfies it and exactly
        // 80 does not, which also shows that the facade reads the age anew each time.
        std::unique_ptr<TCondition> starsi(VytvorPodminku("VEK > 80"));
        EXPECT_TRUE(PlatiPodminka(prez.get(), starsi.get()));
        lhc->AktualniEtazVzdy()->VEK = 80;
        EXPECT_FALSE(PlatiPodminka(prez.get(), starsi.get()));
        // Freed before the check below, to show that the facade does not take the forest unit's
        // data with it.
        prez.reset();
        EXPECT_EQ(celek->GetLHC(), lhc);
        // Must come before the block ends, since the local world is destroyed there and the global
        // would be left pointing at it.
        SetWorld(predchozi);
    }
}

}  // namespace
