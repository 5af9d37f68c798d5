/*
 * Checks how a plan is walked down its chain of current elements, and how elements are named,
 * prepared and looked up. Most tests build a TJednotka, empty or filled from TRozmery, and go
 * through j.lhc, where the Vzdy walks create missing levels and the KdyzJe walks give null at an
 * empty one. The shared state is the current element of each set: SetAktualniPrvek or an earlier
 * walk decides what the next walk reaches, so statements inside a test depend on their order. The
 * scripted ui collects messages, which lets a test prove both a refusal and silence.
 */
#include <gtest/gtest.h>

#include "forest_model/lhc.h"
#include "framework/core/properties.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"

using testsupport::Jmena;
using testsupport::TJednotka;
using testsupport::TRozmery;

namespace {

struct Walks : ::testing::Test {
    // Runs once before the first test of the suite, while ui is built anew with each test's
    // fixture object, so messages and beeps do not carry over.
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
};

TEST_F(Walks, CreatingWalkMakesEachMissingLevelOnce) {
    TJednotka j;
    TPorost* porost = j.lhc->AktualniPorostVzdy();
    ASSERT_NE(porost, nullptr);
    TOddeleniMN* odd = j.lhc->GetOddeleniMN();
    // The walk was asked for a stand, so the compartment and sub-compartment above it must have
    // been made on the way, each under its own substitute name.
    EXPECT_EQ(Jmena(odd), std::vector<std::string>{"ODD Vzdy"});
    TDilecMN* dil = odd->GetOddeleni()->DilecMN();
    EXPECT_EQ(Jmena(dil), std::vector<std::string>{"DIL Vzdy"});
    EXPECT_EQ(Jmena(dil->GetDilec()->GetPorostMN()), std::vector<std::string>{"POR Vzdy"});
    // A repeated walk has to find what the first one made current. The two counts of 1 below would
    // become 2 if it created again.
    EXPECT_EQ(j.lhc->AktualniPorostVzdy(), porost);
    EXPECT_EQ(dil->GetCount(), 1);
    EXPECT_EQ(dil->GetDilec()->GetPorostMN()->GetCount(), 1);
    // The storey set normalises its substitute name too.
    TEtaz* etaz = j.lhc->AktualniEtazVzdy();
    EXPECT_EQ(etaz->GetName(), "ETAZ vzdy");
    EXPECT_EQ(j.lhc->AktualniPorostniSkupinaVzdy()->GetName(), "SKUP vzdy");
    EXPECT_EQ(j.lhc->AktualniPoskozeniVzdy()->GetName(), "POSK Vzdy");
    EXPECT_EQ(j.lhc->AktualniZvlStVzdy()->GetName(), "ZVLST Vzdy");
    // These four hang directly on a stand or storey. Comparing owners with the pointers kept above
    // shows that the calls in between did not switch the current stand or storey.
    EXPECT_EQ(j.lhc->AktualniBezlesiVzdy()->OwnerPorost(), porost);
    EXPECT_EQ(j.lhc->AktualniJinyPozemekVzdy()->OwnerPorost(), porost);
    EXPECT_EQ(j.lhc->AktualniOstatniVzdy()->OwnerPorost(), porost);
    EXPECT_EQ(j.lhc->AktualniZalesneniVzdy()->OwnerEtaz(), etaz);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Walks, NonCreatingWalkOnAnEmptyUnitMakesNothing) {
    TJednotka j;
    EXPECT_EQ(j.lhc->AktualniOddeleniKdyzJe(), nullptr);
    EXPECT_EQ(j.lhc->AktualniDrevinaKdyzJe(), nullptr);
    // A null result alone would not show that the failed walks left the tree unchanged, hence the
    // count.
    EXPECT_EQ(j.lhc->GetOddeleniMN()->GetCount(), 0);
    // It stops at the first empty level below existing ones too.
    j.lhc->AktualniPorostVzdy();
    EXPECT_EQ(j.lhc->AktualniPorostniSkupinaKdyzJe(), nullptr);
    EXPECT_EQ(j.lhc->AktualniBezlesiKdyzJe(), nullptr);
    EXPECT_EQ(j.lhc->AktualniPorostKdyzJe()->GetPorostniSkupinaMN()->GetCount(), 0);
}

TEST_F(Walks, LevelsWithoutCurrentElement) {
    TJednotka j(TRozmery{});
    TEtaz* etaz = j.lhc->AktualniEtazKdyzJe();
    TDrevinaMN* dreviny = etaz->GetDrevinaMN();
    ASSERT_EQ(dreviny->GetCount(), 2);
    // The current species is cleared before each walk below, because a choice left by the previous
    // walk would otherwise decide the result.
    dreviny->SetAktualniPrvek(nullptr);
    // The walk that makes nothing takes the last, the VzdyN walk the first.
    EXPECT_EQ(j.lhc->AktualniDrevinaKdyzJe(), dreviny->GetElement(1));
    dreviny->SetAktualniPrvek(nullptr);
    EXPECT_EQ(j.lhc->AktualniDrevinaVzdyN(), dreviny->GetElement(0));
    EXPECT_EQ(dreviny->GetCount(), 2);
    // Vzdy makes its substitute when none is current, even beside other elements.
    dreviny->SetAktualniPrvek(nullptr);
    EXPECT_EQ(j.lhc->AktualniDrevinaVzdy()->GetName(), "DREV Vzdy");
    EXPECT_EQ(dreviny->GetCount(), 3);
    // VzdyN on an empty set makes it.
    TEtazMN* etaze = j.lhc->AktualniPorostniSkupinaVzdy()->GetEtazMN();
    // The new storey starts with no species and no afforestation rows, which is the state the two
    // VzdyN walks below need.
    etaze->SetNovyPrvek("3");
    EXPECT_EQ(j.lhc->AktualniDrevinaVzdyN()->GetName(), "DREV Vzdy");
    EXPECT_EQ(j.lhc->AktualniZalesneniVzdyN()->GetName(), "ZAL Vzdy");
}

TEST_F(Walks, DesignationWritersNormaliseAndRename) {
    TJednotka j;
    TLHC& lhc = *j.lhc;
    // On the empty unit each Vzdy walk first makes an element with a substitute name, and the
    // writer then renames it. Going from the top down keeps every later element under the ones
    // already designated.
    lhc.AktualniOddeleniVzdy()->SetODD(12);
    lhc.AktualniDilecVzdy()->SetDIL("a");
    lhc.AktualniPorostVzdy()->SetPOR("1");
    // PSK_XML, ETAZ and OP are written by property name, which covers the published writers
    // besides the direct setters.
    SetPropertyByName(lhc.AktualniPorostniSkupinaVzdy(), "PSK_XML", "1a");
    SetPropertyByName(lhc.AktualniEtazVzdy(), "ETAZ", "1a");
    lhc.AktualniDrevinaVzdy()->SetDR_ZKR("s m");
    lhc.AktualniPoskozeniVzdy()->SetPOSKOZ_D(3);
    lhc.AktualniZalesneniVzdy()->SetZAL_DR("bk");
    lhc.AktualniBezlesiVzdy()->SetBZL(2);
    lhc.AktualniJinyPozemekVzdy()->SetJP(3);
    SetPropertyByName(lhc.AktualniOstatniVzdy(), "OP", "4");

    // Storey and group designations become three characters with the number right-aligned in two:
    // "1a" turns into " 1a", hence the double blank after SKUP and ETAZ. Species codes lose inner
    // blanks, go to upper case and are padded to three: "s m" becomes "SM ".
    const std::pair<TElement*, const char*> names[] = {
        {lhc.AktualniOddeleniKdyzJe(), "ODD 12"},     {lhc.AktualniDilecKdyzJe(), "DIL a"},
        {lhc.AktualniPorostKdyzJe(), "POR 1"},        {lhc.AktualniPorostniSkupinaKdyzJe(), "SKUP  1a"},
        {lhc.AktualniEtazKdyzJe(), "ETAZ  1a"},       {lhc.AktualniDrevinaKdyzJe(), "DREV SM "},
        {lhc.AktualniPoskozeniKdyzJe(), "POSK 3"},    {lhc.AktualniZalesneniKdyzJe(), "ZAL BK "},
        {lhc.AktualniBezlesiKdyzJe(), "BZL 2"},       {lhc.AktualniJinyPozemekKdyzJe(), "JINE 3"},
        {lhc.AktualniOstatniKdyzJe(), "OST 4"},
    };
    for (auto [e, name] : names) EXPECT_EQ(e->GetName(), name);
    // The fields must hold the normalised value too, not just the names. Text "4" written to OP
    // arrives in OST as the number 4.
    EXPECT_EQ(lhc.AktualniEtazKdyzJe()->ETAZ, " 1a");
    EXPECT_EQ(lhc.AktualniPorostniSkupinaKdyzJe()->PSK, " 1a");
    EXPECT_EQ(lhc.AktualniOstatniKdyzJe()->OST, 4);

    // The set looks the normalised names up as well.
    TEtazMN* etaze = lhc.AktualniPorostniSkupinaKdyzJe()->GetEtazMN();
    // With no current storey the call has to search by name. "1A" normalises to " 1a", finds the
    // existing storey, and the count stays 1.
    etaze->SetAktualniPrvek(nullptr);
    etaze->SetNovyNeboAktualniPrvek("1A");
    EXPECT_EQ(etaze->GetCount(), 1);
    EXPECT_EQ(etaze->GetEtaz()->ETAZ, " 1a");
}

TEST_F(Walks, DesignationsOutsideASetAndEmptyStandDesignation) {
    TDilec dilec;
    dilec.SetDIL("b");
    EXPECT_EQ(dilec.GetName(), "DIL b");
    TPorost porost;
    porost.SetPOR(" 3");
    EXPECT_EQ(porost.POR, " 3");  // stored untrimmed
    EXPECT_EQ(porost.GetName(), "POR  3");
    // A designation of blanks is ignored: both the field and the name keep the earlier " 3".
    porost.SetPOR("  ");
    EXPECT_EQ(porost.POR, " 3");
    EXPECT_EQ(porost.GetName(), "POR  3");
    TPorostniSkupina skupina;
    skupina.SetPSK("2");
    EXPECT_EQ(skupina.GetName(), "SKUP  2 ");
    TEtaz etaz;
    // Outside a set, a storey and a compartment keep the name they were given, whereas the
    // sub-compartment, stand and stand group above are renamed by their writers even there.
    etaz.SetName("x");
    etaz.SetETAZ("1");
    EXPECT_EQ(etaz.GetName(), "x");
    TOddeleni oddeleni;
    oddeleni.SetName("y");
    oddeleni.SetODD(5);
    EXPECT_EQ(oddeleni.GetName(), "y");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Walks, DuplicateStandGroupIsRefused) {
    TJednotka j(TRozmery{});
    TPorostniSkupinaMN* skupiny = j.lhc->AktualniPorostKdyzJe()->GetPorostniSkupinaMN();
    auto* prvni = As<TPorostniSkupina>(skupiny->GetElement(0));
    auto* druha = As<TPorostniSkupina>(skupiny->GetElement(1));
    // The clash below depends on the second group already holding this padded form, so the test
    // stops here if the fixture differs.
    ASSERT_EQ(druha->PSK, " 2 ");
    // "2" is normalised to " 2 " before the comparison, so it collides with the sibling although
    // the raw texts differ.
    prvni->SetPSK("2");
    EXPECT_EQ(ui.LastText(), "Porostní skupina \" 2 \" už existuje. Stávající skupina nebude přejmenována.");
    EXPECT_EQ(ui.beeps, 32);
    // A refusal must leave the field and the name as they were, with no half-done rename.
    EXPECT_EQ(prvni->PSK, " 1 ");
    EXPECT_EQ(prvni->GetName(), "SKUP  1 ");
    EXPECT_EQ(druha->GetName(), "SKUP  2 ");
    // Its own designation again renames it to the normalised form.
    prvni->SetName("SKUP stare");
    prvni->SetPSK("1");
    EXPECT_EQ(prvni->GetName(), "SKUP  1 ");
    EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(Walks, FullDesignations) {
    TJednotka j(TRozmery{});
    TLHC& lhc = *j.lhc;
    TDrevina* drevina = lhc.AktualniDrevinaKdyzJe();
    // The current path of the filled unit is compartment 12, sub-compartment b, stand 2, group " 2
    // ", storey " 2 " and species BK. The expected texts are these parts joined from the owner
    // down, and the short form drops the ODD prefix.
    EXPECT_EQ(lhc.AktualniDilecKdyzJe()->GetCeleOznaceni(), "ODD 12b");
    EXPECT_EQ(lhc.AktualniDilecKdyzJe()->GetCeleOznaceniKratce(), "12b");
    EXPECT_EQ(GetPropertyValueByName(lhc.AktualniPorostKdyzJe(), "CeleOznaceni"), "Porost: ODD 12b2");
    EXPECT_EQ(lhc.AktualniPorostKdyzJe()->GetCeleOznaceniKratce(), "12b2");
    // The short form trims the padded group: "12b2" plus "2" gives "12b22". The full form below
    // keeps the padding, so "Skup: " is followed by a second blank.
    EXPECT_EQ(lhc.AktualniPorostniSkupinaKdyzJe()->GetCeleOznaceniKratce(), "12b22");
    EXPECT_EQ(drevina->GetCeleOznaceni(), "Porost: ODD 12b2 Skup:  2  Etáž:  2  Drev: BK ");
    lhc.AktualniPoskozeniVzdy()->SetPOSKOZ_D(7);
    // Damage extends the designation of its species, while afforestation extends that of the
    // storey and leaves the species out.
    EXPECT_EQ(lhc.AktualniPoskozeniKdyzJe()->GetCeleOznaceni(), drevina->GetCeleOznaceni() + " Posk: 7");
    lhc.AktualniZalesneniVzdy()->SetZAL_DR("DB");
    EXPECT_EQ(lhc.AktualniZalesneniKdyzJe()->GetCeleOznaceni(),
              lhc.AktualniEtazKdyzJe()->GetCeleOznaceni() + " Zales: DB ");
    lhc.AktualniBezlesiVzdy()->SetBZL(1);
    // Elements directly under a stand start from the stand's short designation even in their full
    // form.
    EXPECT_EQ(lhc.AktualniBezlesiKdyzJe()->GetCeleOznaceni(), "12b2 Bezlesí: 1");
    EXPECT_EQ(lhc.AktualniBezlesiKdyzJe()->GetCeleOznaceniKratce(), "12b21");
    lhc.AktualniJinyPozemekVzdy()->SetJP(2);
    EXPECT_EQ(lhc.AktualniJinyPozemekKdyzJe()->GetCeleOznaceni(), "12b2 JinPoz: 2");
    lhc.AktualniOstatniVzdy()->SetOST(3);
    EXPECT_EQ(lhc.AktualniOstatniKdyzJe()->GetCeleOznaceniKratce(), "12b23");
    TKategorie1MN* ktg = lhc.AktualniPorostKdyzJe()->GetKategorie1MN();
    ktg->SetNovaKategorieVcetnePrekryvu("21");
    EXPECT_EQ(ktg->GetKategorie1()->GetCeleOznaceni(), "12b2 Ktg: 21");
    TOrg_UrovenMN* org = lhc.AktualniPorostKdyzJe()->GetOrg_UrovenMN();
    org->SetNovyPrvek("x");
    org->GetOrg_Uroven()->ORG_UROVEN = 4;
    EXPECT_EQ(org->GetOrg_Uroven()->GetCeleOznaceni(), "12b2 Org_U: 4");

    // Without owners the owner part is left out.
    TZvlSt zvl;
    zvl.ZVL_STATUT = "21";
    EXPECT_EQ(zvl.GetCeleOznaceni(), " zvl.st.: 21");
    TPorost porost;
    porost.POR = "3";
    EXPECT_EQ(porost.GetCeleOznaceni(), "Porost: 3");
    EXPECT_EQ(TEtaz().GetCeleOznaceni(), " Etáž: ");
}

TEST_F(Walks, PreparingAnEmptyCompartment) {
    TJednotka j;
    TOddeleni* oddeleni = j.lhc->AktualniOddeleniVzdy();
    // Missing levels are filled with elements designated "-", unlike the Vzdy walks, which use
    // names such as "DIL Vzdy".
    oddeleni->PripravAktualniPrvky();
    TDilecMN* dilce = oddeleni->DilecMN();
    EXPECT_EQ(Jmena(dilce), std::vector<std::string>{"DIL -"});
    EXPECT_EQ(dilce->GetDilec()->DIL, "-");
    TPorostMN* porosty = dilce->GetDilec()->GetPorostMN();
    EXPECT_EQ(Jmena(porosty), std::vector<std::string>{"POR -"});
    EXPECT_EQ(porosty->GetPorost()->POR, "-");
    EXPECT_EQ(j.lhc->AktualniPorostKdyzJe(), porosty->GetPorost());
}

TEST_F(Walks, PreparingAFilledCompartmentMakesTheFirstCurrent) {
    TJednotka j(TRozmery{});
    TOddeleni* oddeleni = j.lhc->GetOddeleni();
    TDilecMN* dilce = oddeleni->DilecMN();
    dilce->SetNovyPrvek("c");  // a sub-compartment without stands
    oddeleni->PripravAktualniPrvky();
    EXPECT_EQ(j.lhc->AktualniDilecKdyzJe()->DIL, "a");
    EXPECT_EQ(j.lhc->AktualniPorostKdyzJe()->POR, "1");
    EXPECT_EQ(j.lhc->AktualniPorostniSkupinaKdyzJe()->PSK, " 1 ");
    // Sub-compartment b is off the current path now, yet its own sets were reset to their first
    // elements as well, down to the groups of its second stand. Sub-compartment c had no stands
    // and received a "-" one.
    auto* b = As<TDilec>(dilce->GetElement(1));
    EXPECT_EQ(b->GetPorost()->POR, "1");
    EXPECT_EQ(As<TPorost>(b->GetPorostMN()->GetElement(1))->GetPorostniSkupina()->PSK, " 1 ");
    EXPECT_EQ(Jmena(As<TDilec>(dilce->GetElement(2))->GetPorostMN()), std::vector<std::string>{"POR -"});
}

TEST_F(Walks, LookUpByDesignationLeavesTheCurrentElement) {
    TJednotka j(TRozmery{});
    TOddeleni* oddeleni = j.lhc->GetOddeleni();
    TDilec* b = oddeleni->Dilec();
    ASSERT_EQ(b->DIL, "b");
    // The lookup ignores case here, as "A" finds "a". The checks after it show that neither a hit
    // nor a miss moves the current element away from b.
    TDilec* a = oddeleni->DilecJmenem("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->DIL, "a");
    EXPECT_EQ(oddeleni->Dilec(), b);
    EXPECT_EQ(oddeleni->DilecJmenem("z"), nullptr);
    EXPECT_EQ(oddeleni->Dilec(), b);
    EXPECT_EQ(b->PorostJmenem("1")->POR, "1");
    EXPECT_EQ(b->GetPorost()->POR, "2");
    // With none current before, none is current after.
    oddeleni->DilecMN()->SetAktualniPrvek(nullptr);
    EXPECT_EQ(oddeleni->DilecJmenem("b"), b);
    EXPECT_EQ(oddeleni->Dilec(), nullptr);
}

TEST_F(Walks, FixtureUnitShape) {
    // Only these three lists are replaced; stands and stand groups keep the default of two each,
    // which gives the middle factors of the storey count below.
    TRozmery r;
    r.dilce = {"a", "b", "c"};
    r.etaze = {"1", "2", "3", "0"};
    r.dreviny = {"SM", "BK", "JD"};
    TJednotka j(r);
    TDilecMN* dilce = j.lhc->GetOddeleni()->DilecMN();
    EXPECT_EQ(dilce->GetPocetPrvku(), 3);
    // The loops go by index instead of by current element, so all branches are counted: 3 * 2 * 2
    // * 4 = 48 storeys and 48 * 3 = 144 species.
    int storeys = 0, species = 0;
    for (int d = 0; d < dilce->GetCount(); ++d) {
        TPorostMN* porosty = As<TDilec>(dilce->GetElement(d))->GetPorostMN();
        for (int p = 0; p < porosty->GetCount(); ++p) {
            TPorostniSkupinaMN* skupiny = As<TPorost>(porosty->GetElement(p))->GetPorostniSkupinaMN();
            for (int s = 0; s < skupiny->GetCount(); ++s) {
                TEtazMN* etaze = As<TPorostniSkupina>(skupiny->GetElement(s))->GetEtazMN();
                storeys += etaze->GetPocetPrvku();
                for (int e = 0; e < etaze->GetCount(); ++e)
                    species += As<TEtaz>(etaze->GetElement(e))->GetDrevinaMN()->GetPocetPrvku();
            }
        }
    }
    EXPECT_EQ(storeys, 3 * 2 * 2 * 4);
    EXPECT_EQ(species, storeys * 3);
    EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
