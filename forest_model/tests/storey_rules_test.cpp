// Storey rules: clearings, MZD and DTO duties, care-plan texts, urgencies and the kind of
// afforestation shared with the afforestation rows.
#include <gtest/gtest.h>

#include "code_tables/code_list_container.h"
#include "code_tables/code_tables.h"
#include "code_tables/management_sets.h"
#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "framework/core/properties.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"
#include "test_support/memory_tables.h"

namespace {

// The smallest unit: one part "a", one stand, one group and one storey "1". The species list is
// emptied on purpose, because several rules, the one for clearings first, depend on whether the
// storey has any species; each test adds the ones it needs.
testsupport::TRozmery JednaEtazBezDrevin() {
    testsupport::TRozmery r;
    r.dilce = {"a"};
    r.porostuVDilci = 1;
    r.skupinVPorostu = 1;
    r.etaze = {"1"};
    r.dreviny = {};
    return r;
}

// The unit is built inside celek, so the storey can reach the code lists held there. Order of the
// members matters: lhc is taken from celek and must follow it, and tabulky stands before celek, so
// the tables are destroyed only after the unit that was given them. The storey pointer is valid
// only once the constructor has built the unit.
struct StoreyRules : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    testsupport::MemoryDatabase tabulky;
    TLesniCelek celek;
    TLHC* lhc = celek.GetLHC();
    TEtaz* etaz = nullptr;
    StoreyRules() {
        testsupport::PostavJednotku(*lhc, JednaEtazBezDrevin());
        etaz = lhc->AktualniEtazVzdy();
    }
    // The short name is both the key in the set and DR_ZKR. SetNovyPrvekVzdy leaves the new
    // element current, which is the one GetDrevina then returns. Height and share may stay 0 where
    // a test needs only a storey that is not empty.
    TDrevina* PridejDrevinu(const std::string& dr, int vyska = 0, int zast = 0) {
        etaz->GetDrevinaMN()->SetNovyPrvekVzdy(dr);
        TDrevina* d = etaz->GetDrevina();
        d->SetDR_ZKR(dr);
        d->VYSKA = vyska;
        d->ZAST = zast;
        return d;
    }
    // The kind goes straight into the row's field and not through the storey's SetZAL_DRUH, so a
    // row can hold another kind than its storey.
    TZalesneni* PridejZalesneni(const std::string& dr, const std::string& druh, int podil) {
        etaz->GetZalesneniMN()->SetNovyPrvekVzdy(dr);
        TZalesneni* z = etaz->GetZalesneni();
        z->SetZAL_DR(dr);
        z->ZAL_DRUH = druh;
        z->ZAL_DR_P = podil;
        return z;
    }
    // A code table of one row, "Kod" and "POPIS".
    void Tabulka(const std::string& nazev, const std::vector<std::string>& radek) {
        celek.GetCiselnik()->NastavTabulku(
            nazev, tabulky.Table(nazev, {{"Kod", db::ftString, 10}, {"POPIS", db::ftString, 30}},
                                 {{radek[0], radek[1]}}));
    }
    // The new row is left as the current one of the list, so a look-up made afterwards has to move
    // the position itself.
    TCisHs* PridejHS(int cislo, const std::string& odvoz, const std::string& pod80) {
        TCisHsMN* seznam = celek.CiselQuira()->GetCisHsMN();
        seznam->SetNovyPrvekVzdy(std::to_string(cislo));
        auto* hs = seznam->Aktualni<TCisHs>();
        hs->CISLO_HS = cislo;
        hs->ODVOZ_TEZ = odvoz;
        hs->PovolenaTezbaPod80DleObmyti = pod80;
        return hs;
    }
};

// Three conditions must hold together, and each later step breaks one of them alone: kind "2",
// then age 1, then a species. The kind and the age are put back in between, so a failed check
// points to a single condition.
TEST_F(StoreyRules, AClearingIsAnEmptyStoreyOfAgeZeroWithAClearingKind) {
    for (const char* druh : {"-", "1", "4"}) {
        etaz->SetZAL_DRUH(druh);
        EXPECT_TRUE(etaz->GetJeHolina()) << druh;
    }
    etaz->SetZAL_DRUH("2");
    EXPECT_FALSE(etaz->GetJeHolina());
    etaz->SetZAL_DRUH("-");
    etaz->VEK = 1;
    EXPECT_FALSE(etaz->GetJeHolina());
    etaz->VEK = 0;
    PridejDrevinu("SM");
    EXPECT_FALSE(etaz->GetJeHolina());
}

TEST_F(StoreyRules, MzdDutyOfAClearingByTheUnitsRule) {
    // MZD -1 stands for a value not entered, 0 for one that was. Under dleTremsa2011 a clearing of
    // 0.08 is exempt only while nothing is entered; 0.081 is already over the limit and has the
    // duty. The other two rules give no such exemption at 0.08.
    const struct {
        TZpusobVyplneniPovinnehoMZD pravidlo;
        double plocha;
        int mzd;
        bool musi;
    } pripady[] = {
        {normalne, 0.08, -1, true},      {dleBorvan, 0.08, -1, true},      {dleTremsa2011, 0.08, -1, false},
        {dleTremsa2011, 0.08, 0, true},  {dleTremsa2011, 0.081, -1, true},
    };
    for (const auto& c : pripady) {
        lhc->ZpusobVyplneniPovinnehoMZD = c.pravidlo;
        etaz->ETAZ_PS = c.plocha;
        etaz->MZD = c.mzd;
        EXPECT_EQ(etaz->GetMusiBytMZD(), c.musi) << c.pravidlo << " " << c.plocha << " " << c.mzd;
    }
}

TEST_F(StoreyRules, MzdDutyOfAStockedStorey) {
    PridejDrevinu("SM");
    etaz->HS = 245;
    etaz->VEK = 60;
    // The age equals the start of renewal, the lowest age at which the duty holds here.
    etaz->POC_OBNOVY = 60;
    for (auto pravidlo : {normalne, dleTremsa2011}) {
        lhc->ZpusobVyplneniPovinnehoMZD = pravidlo;
        EXPECT_TRUE(etaz->GetMusiBytMZD()) << pravidlo;
    }
    // Felling under 80 forbidden by the storey's management set counts only under the 2011 rule.
    PridejHS(245, "D", "N");
    lhc->ZpusobVyplneniPovinnehoMZD = normalne;
    EXPECT_TRUE(etaz->GetMusiBytMZD());
    lhc->ZpusobVyplneniPovinnehoMZD = dleTremsa2011;
    EXPECT_FALSE(etaz->GetMusiBytMZD());
    // A planned felling area, even 0.005, brings the duty back although the management set forbids
    // felling at this age. It is zeroed again below so that the next step tests the age alone.
    etaz->TO_P = 0.005;
    EXPECT_TRUE(etaz->GetMusiBytMZD());
    etaz->TO_P = 0;
    // At 81 the ban on felling under 80 no longer applies, so the duty returns without any TO_P.
    etaz->VEK = 81;
    EXPECT_TRUE(etaz->GetMusiBytMZD());
    // 59 lies below POC_OBNOVY and also within the ban, so nothing gives the duty until the kind
    // and area set next do.
    etaz->VEK = 59;
    EXPECT_FALSE(etaz->GetMusiBytMZD());
    etaz->SetZAL_DRUH("6");
    etaz->ETAZ_PS = 1;
    EXPECT_TRUE(etaz->GetMusiBytMZD());
}

TEST_F(StoreyRules, DtoDuty) {
    // Below 80 a small area is enough: 0.002 gives the duty at 79 but not at 80. From 80 on it
    // takes the reason "6", which works even with no area, or a larger area such as 1.002.
    const struct {
        int vek;
        double toP;
        const char* duvod;
        bool musi;
    } pripady[] = {
        {79, 0.002, "", true}, {80, 0.002, "", false}, {80, 0, "6", true},
        {80, 0, "7", false},   {80, 0, "0", false},   {100, 1.002, "", true},
    };
    for (const auto& c : pripady) {
        etaz->VEK = c.vek;
        etaz->TO_P = c.toP;
        etaz->TO_DUVOD = c.duvod;
        EXPECT_EQ(etaz->GetMusiBytDTO(), c.musi) << c.vek << " " << c.toP << " " << c.duvod;
    }
    // Age, area and reason are reset to values that give no duty, so the species' own felling
    // volume is what decides.
    etaz->VEK = 50;
    etaz->TO_P = 0;
    etaz->TO_DUVOD = "";
    PridejDrevinu("SM")->DR_TO = 10;
    EXPECT_TRUE(etaz->GetMusiBytDTO());
}

TEST_F(StoreyRules, UrgencyForTheCarePlan) {
    PridejDrevinu("SM");
    // An age above 0 together with a species keeps the storey out of the case at the end of the
    // test, which answers "1" whatever the urgencies are.
    etaz->VEK = 30;
    // Each planned operation's urgency is first folded to 1 to 3, and the smallest wins. In the
    // second row "0" becomes 3 and "2" stays 2, so the result is "2". A felling method of "0"
    // means no felling, so its urgency "1" is ignored; "7" folds to nothing.
    const struct {
        double proP;
        const char *proNal, *tvNal, *toZpusob, *toNal, *vysledek;
    } pripady[] = {
        {0.5, "1", "3", "", "", "1"},  // urgency 1 ends the search
        {0.5, "0", "2", "", "", "2"},  {0.5, "5", "", "", "", "1"},  {0, "", "4", "", "", "2"},
        {0, "", "", " 1", " 0 ", "3"}, {0, "", "", "0", "1", ""},   {0.5, "7", "", "", "", ""},
    };
    for (const auto& c : pripady) {
        etaz->PRO_P = c.proP;
        etaz->PRO_NAL = c.proNal;
        // Thinning takes part only in the rows that give it an urgency.
        etaz->TV_P = *c.tvNal ? 1 : 0;
        etaz->TV_NAL = c.tvNal;
        etaz->TO_ZPUSOB = c.toZpusob;
        etaz->TO_NAL = c.toNal;
        EXPECT_EQ(etaz->GetNalehavostProPlanPece(), c.vysledek) << c.proNal << "/" << c.tvNal << "/" << c.toNal;
    }
    // An empty storey of age 0 is urgent.
    TEtaz prazdna;
    prazdna.VEK = 0;
    EXPECT_EQ(prazdna.GetNalehavostProPlanPece(), "1");
}

TEST_F(StoreyRules, PlannedInterventionAndAfforestationTexts) {
    TDrevina* sm = PridejDrevinu("SM", 20, 50);
    PridejDrevinu("BK", 5, 50);
    etaz->PRO_P = 0.5;
    EXPECT_EQ(etaz->GetPlanovanyZasah(), "prořezávka");
    etaz->TV_P = 1;
    sm->DR_TV = 12;
    // Neither a clearing kind here nor the "0" for kind and method below adds a part to the text.
    etaz->SetZAL_DRUH("-");
    EXPECT_EQ(etaz->GetPlanovanyZasah(), "prořezávka,probírka 12 m3");
    etaz->SetZAL_DRUH("0");
    etaz->TO_ZPUSOB = "0";
    EXPECT_EQ(etaz->GetPlanovanyZasah(), "prořezávka,probírka 12 m3");
    // The species still has 12 m3 of thinning, yet the text is empty: the volume is shown only
    // when TV_P is set.
    etaz->PRO_P = 0;
    etaz->TV_P = 0;
    EXPECT_EQ(etaz->GetPlanovanyZasah(), "");
    // Only the part of the description after the dash reaches the text, so "N-násečný" is shown as
    // "násečný". The codes "1" and "3" must match the method and the kind set below.
    Tabulka("TB_Zp_TEZBY", {"1", "N-násečný"});
    Tabulka("tb_Druh_Zal", {"3", "U-umělá"});
    etaz->PRO_P = 0.5;
    etaz->TV_P = 1;
    etaz->TO_ZPUSOB = "1";
    sm->DR_TO = 30;
    etaz->SetZAL_DRUH("3");
    EXPECT_EQ(etaz->GetPlanovanyZasah(), "prořezávka,probírka 12 m3,násečný 30 m3,zalesnění umělá");
    // Half way heights round to even: (20 x 50 + 5 x 50) / 100 = 12.5.
    EXPECT_EQ(etaz->GetPrumernaVyskaProPlanPece(), 12);

    EXPECT_EQ(etaz->GetZalesneniDoPece(), "");
    PridejZalesneni("BK", "1", 60);
    PridejZalesneni("SM", "1", 40);
    // Species codes are kept padded to three characters.
    EXPECT_EQ(etaz->GetZalesneniDoPece(), "BK  60%, SM  40%");
}

TEST_F(StoreyRules, UrgenciesInTheManagementSetFormAndAsNumbers) {
    // 4 and 5 fold onto 2 and 1, and 0 onto 3; a code outside 0 to 5 and an empty one both give an
    // empty text.
    const std::pair<const char*, const char*> hosp[] = {{"0", "3"}, {"1", "1"}, {"2", "2"}, {"3", "3"},
                                                        {"4", "2"}, {"5", "1"}, {"7", ""},  {"", ""}};
    for (const auto& [nal, vysledek] : hosp) {
        etaz->PRO_NAL = etaz->TV_NAL = etaz->TO_NAL = etaz->TVYB_NAL = nal;
        for (const char* v : {"PRO_NAL_HOSP", "TV_NAL_HOSP", "TO_NAL_HOSP", "TVYB_NAL_HOSP"})
            EXPECT_EQ(GetPropertyValueByName(etaz, v), vysledek) << v << " " << nal;
    }
    // Blanks are dropped inside the text too, so " 1 2" reads as 12, and blanks alone read as 0.
    // Any other text that is no number raises an error.
    etaz->PRO_NAL = " 1 2";
    etaz->TV_NAL = "  ";
    EXPECT_EQ(etaz->GetPRO_NALi(), 12);
    EXPECT_EQ(etaz->GetTV_NALi(), 0);
    etaz->TV_NAL = "x";
    EXPECT_THROW(etaz->GetTV_NALi(), rtl::EConvertError);
}

TEST_F(StoreyRules, KindOfAfforestationSharedWithTheRows) {
    EXPECT_EQ(etaz->GetZAL_DRUH(), "-");
    TZalesneni* prvni = PridejZalesneni("BK", "2", 60);
    TZalesneni* druha = PridejZalesneni("SM", "3", 40);
    // These three values count as no kind of the storey's own, so the first row answers for it.
    for (const char* vlastni : {"", "0", "-"}) {
        etaz->SetZAL_DRUH(vlastni);
        // Setting the storey's kind also writes it into the rows, so the first row has to be put
        // back to "2" on each turn.
        prvni->ZAL_DRUH = "2";
        EXPECT_EQ(etaz->GetZAL_DRUH(), "2") << vlastni;
    }
    // The second row already holds the kind about to be set and both flags are cleared, which
    // shows that only a row whose value really changes is marked as edited.
    druha->ZAL_DRUH = "3";
    prvni->SetBylEditovan(false);
    druha->SetBylEditovan(false);
    etaz->SetZAL_DRUH("3");
    EXPECT_EQ(GetPropertyValueByName(etaz, "ZAL_DRUH_ETAZ"), "3");
    EXPECT_EQ(prvni->ZAL_DRUH, "3");
    EXPECT_EQ(druha->ZAL_DRUH, "3");
    EXPECT_TRUE(prvni->BylEditovan);
    EXPECT_FALSE(druha->BylEditovan);
    // The own kind, a number above 0, wins over the rows.
    prvni->ZAL_DRUH = "5";
    EXPECT_EQ(etaz->GetZAL_DRUH(), "3");
}

TEST_F(StoreyRules, SmallConversions) {
    // -1 means not entered: it reads as 0 in the number and as an empty text, and writing blanks
    // restores it. A text that does not convert throws before the field is touched, so 15
    // survives.
    etaz->MZD = -1;
    EXPECT_EQ(etaz->GetMZDi(), 0);
    EXPECT_EQ(etaz->GetMZDs(), "");
    etaz->SetMZDs(" 15 ");
    EXPECT_EQ(etaz->GetMZDs(), "15");
    EXPECT_THROW(etaz->SetMZDs("x"), rtl::EConvertError);
    EXPECT_EQ(etaz->MZD, 15);
    etaz->SetMZDs(" ");
    EXPECT_EQ(etaz->MZD, -1);

    const std::pair<const char*, const char*> zpusoby[] = {{" 0 ", ""}, {" 1 2", "12"}, {"", ""}};
    for (const auto& [ulozeny, cteny] : zpusoby) {
        etaz->TO_ZPUSOB = ulozeny;
        EXPECT_EQ(GetPropertyValueByName(etaz, "TO_ZPUSOB"), cteny) << ulozeny;
    }

    const struct {
        // A written value is trimmed and raised to upper case, and blanks clear the field. "b" and
        // "AA" are refused and the old value stays, although SetPropertyByName still returns true.
        const char *pred, *zapsano, *po;
    } vedle[] = {{"", " a ", "A"}, {"A", "  ", ""}, {"A", "b", "A"}, {"", "AA", ""}};
    for (const auto& c : vedle) {
        etaz->EtVedle = c.pred;
        ASSERT_TRUE(SetPropertyByName(etaz, "EtVedle", c.zapsano));
        EXPECT_EQ(etaz->EtVedle, c.po) << c.zapsano;
    }

    // Only the last letters v to z in lower case count, so "1V" does not.
    for (const auto& [oznaceni, index] : {std::pair{"1v", true}, {"2z", true}, {"1a", false}, {"1V", false}}) {
        etaz->ETAZ = oznaceni;
        EXPECT_EQ(etaz->GetJeIndex_vxyz(), index) << oznaceni;
    }
}

TEST_F(StoreyRules, ManagementSetRowOfTheStorey) {
    TCisHsMN* seznam = celek.CiselQuira()->GetCisHsMN();
    // With no row for the set yet, the answers fall back to "D" and to felling allowed.
    etaz->HS = 501;
    EXPECT_EQ(etaz->GetODVOZ_TEZzHS(), "D");
    EXPECT_TRUE(etaz->GetPovolenaTezbaPod80());
    TCisHs* hs = PridejHS(501, "I", "N");
    // Row 502 is added last and so is current; the checks below then show that the look-up moves
    // the list to the storey's own row.
    PridejHS(502, "D", "A");
    EXPECT_EQ(etaz->GetODVOZ_TEZzHS(), "I");
    EXPECT_EQ(seznam->GetAktualniPrvek(), hs);
    EXPECT_FALSE(etaz->GetPovolenaTezbaPod80());
    // A failed look-up does not leave the previous row current, it clears the position.
    etaz->HS = 999;
    EXPECT_EQ(etaz->GetODVOZ_TEZzHS(), "D");
    EXPECT_EQ(seznam->GetAktualniPrvek(), nullptr);

    // Without a code-list container.
    testsupport::TJednotka j(JednaEtazBezDrevin());
    TEtaz* bez = j.lhc->AktualniEtazVzdy();
    bez->HS = 501;
    EXPECT_EQ(bez->GetODVOZ_TEZzHS(), "D");
    EXPECT_TRUE(bez->GetPovolenaTezbaPod80());
}

}  // namespace
