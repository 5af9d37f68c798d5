// Short storey descriptions, printed row counts and short designations, read by name as the
// outputs read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"
#include "test_support/forest_unit.h"

namespace {

// Starts each test from a unit with a single stand group and keeps its current storey in etaz. The
// unit belongs to celek, and lhc and etaz only point into it.
struct PrintDescriptions : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    TLesniCelek celek;
    TLHC* lhc = celek.GetLHC();
    TEtaz* etaz = nullptr;
    PrintDescriptions() {
        testsupport::PostavJednotku(*lhc, testsupport::JednaSkupina({}));
        etaz = lhc->AktualniEtazVzdy();
    }
    // The new species becomes the current one and stays so after the call. A test whose text
    // depends on the current species must choose it again afterwards.
    TDrevina* Drevina(const std::string& dr, int zast, int tloustka = 0, int vyska = 0) {
        etaz->GetDrevinaMN()->SetNovyPrvekVzdy(dr);
        TDrevina* d = etaz->GetDrevina();
        d->SetDR_ZKR(dr);
        d->ZAST = zast;
        d->TLOUSTKA = tloustka;
        d->VYSKA = vyska;
        return d;
    }
    static std::string Cti(TPersistent* o, const char* properta) { return GetPropertyValueByName(o, properta); }
};

TEST_F(PrintDescriptions, StoreyDescriptionsListTheSpeciesWithoutATrailingComma) {
    etaz->VEK = 80;
    etaz->ZAKM = 7;
    TDrevina* sm = Drevina("SM", 60, 32, 27);
    Drevina("BK", 40, 28, 25);
    sm->BON_A = 28;
    // The leading 28 is the BON_A of the current species. Adding BK moved the cursor there, so it
    // has to return to SM before the text is read.
    etaz->GetDrevinaMN()->SetAktualniPrvek(sm);
    EXPECT_EQ(Cti(etaz, "PopisBonVekZakmZast"), "28 80 7 SM60, BK40");
    EXPECT_EQ(Cti(etaz, "PopisZast"), "SM60, BK40");
    EXPECT_EQ(Cti(etaz, "ETAZzkrPopis"), "V80Z7  SM 60%D32H27 BK 40%D28H25");
    EXPECT_EQ(Cti(etaz, "DrevinaSMaxZast"), "SM");
}

TEST_F(PrintDescriptions, DescriptionsOfAStoreyWithoutSpecies) {
    etaz->VEK = 5;
    etaz->ZAKM = 10;
    EXPECT_EQ(Cti(etaz, "PopisZast"), "");
    // No current species: the site index is an empty first item.
    EXPECT_EQ(Cti(etaz, "PopisBonVekZakmZast"), " 5 10 ");
    EXPECT_EQ(Cti(etaz, "DrevinaSMaxZast"), "xxx");
    // Without species the answer comes from the ZalesneniMN rows. DB and MD tie at 70, so the
    // earlier DB wins, with its blanks trimmed.
    for (auto [dr, podil] : std::vector<std::pair<const char*, int>>{{" BO", 30}, {" DB ", 70}, {"MD", 70}}) {
        etaz->GetZalesneniMN()->SetNovyPrvekVzdy(dr);
        etaz->GetZalesneni()->ZAL_DR = dr;
        etaz->GetZalesneni()->ZAL_DR_P = podil;
    }
    EXPECT_EQ(Cti(etaz, "DrevinaSMaxZast"), "DB");
    // Looking for the largest share leaves the cursor where it was, on the last row added.
    EXPECT_EQ(Cti(etaz->GetZalesneni(), "ZAL_DR"), "MD");
}

TEST_F(PrintDescriptions, TheFirstOfEqualSharesIsTheLargest) {
    Drevina("BK", 50);
    Drevina("SM", 50);
    EXPECT_EQ(Cti(etaz, "DrevinaSMaxZast"), "BK");
}

TEST_F(PrintDescriptions, DamageRowsAndCarePlanRows) {
    TDrevina* sm = Drevina("SM", 60);
    Drevina("BK", 40);
    for (int i = 1; i <= 3; ++i) sm->PoskozeniMN()->SetNovyPrvekVzdy(std::to_string(i));
    // SM takes three rows, one for each damage entry, and BK without damage still takes one: 3 + 1
    // = 4.
    EXPECT_EQ(Cti(etaz, "PocetRadkuDrevVcetnePoskozeni"), "4");
    EXPECT_EQ(Cti(etaz, "PocetPoskozeniVEtazi"), "3");

    // Storeys of 0, 1 and 3 species: 2 + 2 + 4.
    TPorostniSkupina* skupina = etaz->OwnerPorostniSkupina();
    for (const char* et : {"2", "3"}) {
        skupina->GetEtazMN()->SetNovyPrvek(et);
        lhc->AktualniEtazVzdy()->SetETAZ(et);
    }
    TEtaz* druha = skupina->EtazIndexem(1);
    druha->GetDrevinaMN()->SetNovyPrvekVzdy("SM");
    TEtaz* treti = skupina->EtazIndexem(2);
    for (const char* dr : {"SM", "BK", "JD"}) treti->GetDrevinaMN()->SetNovyPrvekVzdy(dr);
    // Emptied last, because the damage counts above needed its two species. It now serves as the
    // storey with none, which still takes two rows.
    etaz->GetDrevinaMN()->ZrusVsechnyPrvky();
    EXPECT_EQ(Cti(skupina, "PocetRadkuProPlanPece"), "8");
    // Positions count from zero, so the third storey reads 2. A storey that belongs to no group
    // has no position and reads -1.
    EXPECT_EQ(Cti(treti, "IEtaze"), "2");
    TEtaz volna;
    EXPECT_EQ(Cti(&volna, "IEtaze"), "-1");
}

TEST_F(PrintDescriptions, NumberOfPartsInWordsIgnoresWrites) {
    TPorostniSkupina* skupina = etaz->OwnerPorostniSkupina();
    // Czech uses one plural for two to four and another from five up. A group of one part, or
    // none, prints nothing.
    const struct {
        int casti;
        const char* text;
    } pripady[] = {{0, ""}, {1, ""}, {2, "2 části."}, {3, "3 části."}, {4, "4 části."}, {5, "5 částí."}, {7, "7 částí."}};
    for (const auto& c : pripady) {
        skupina->PocetCasti = c.casti;
        EXPECT_EQ(Cti(skupina, "PocetCastiSlovne"), c.text) << c.casti;
    }
    // The write is accepted without error but changes nothing, so loading a value for this
    // computed text does no harm to PocetCasti.
    EXPECT_TRUE(SetPropertyByName(skupina, "PocetCastiSlovne", "cokoli"));
    EXPECT_EQ(Cti(skupina, "PocetCastiSlovne"), "7 částí.");
}

TEST_F(PrintDescriptions, DesignationsAndSiteSeries) {
    TPorostniSkupina* skupina = etaz->OwnerPorostniSkupina();
    TPorost* porost = skupina->OwnerPorost();
    EXPECT_EQ(Cti(skupina, "Ozn"), skupina->PSK);
    // The series is the second character of the site type, and a type of one character has none.
    for (auto [slt, rada] : std::vector<std::pair<const char*, const char*>>{{"5B", "B"}, {"3K1", "K"}, {"5", ""}}) {
        skupina->SLT = slt;
        EXPECT_EQ(Cti(skupina, "STAN_RADA"), rada) << slt;
    }
    porost->GetBezlesiMN()->SetNovyPrvekVzdy("1");
    porost->GetBezlesi()->BZL = 12;
    porost->GetJinyPozemekMN()->SetNovyPrvekVzdy("1");
    porost->GetJinyPozemekMN()->SetNovyPrvekVzdy("2");
    porost->GetJinyPozemek()->JP = 3;
    EXPECT_EQ(Cti(porost->GetBezlesi(), "Ozn"), "12");
    EXPECT_EQ(Cti(porost->GetJinyPozemek(), "Ozn"), "3");
    // One stand group, one bezlesi and two other plots add up to 4. The next value is the largest
    // count among the kinds without the groups, here the two plots.
    EXPECT_EQ(Cti(porost, "PocetSkupinBezlaJPaOst"), "4");
    EXPECT_EQ(Cti(porost, "NejvyssiPocetzBzlJPOst"), "2");

    porost->KAT_SPEC = 3;
    porost->GetKategorie1MN()->SetNovyPrvekVzdy("1");
    // Nothing was written to the row itself; its code comes from the stand.
    EXPECT_EQ(Cti(porost->Kategorie1Indexem(0), "KAT_SPEC"), "3");
}

TEST_F(PrintDescriptions, DeadStandingTreesReadAsTheirOwnCode) {
    TDrevina* bk = Drevina("BK", 100);
    bk->DR_ZKR = " BK";
    EXPECT_EQ(Cti(etaz, "PopisZast"), "BK100");
    bk->PROC_SOUS = 100;
    // At 100 in PROC_SOUS the printed code changes to SOL, but the stored DR_ZKR keeps its text,
    // leading blank included.
    EXPECT_EQ(Cti(etaz, "PopisZast"), "SOL100");
    EXPECT_EQ(bk->DR_ZKR, " BK");
}

}  // namespace
