/*
 * Checks the values a forest unit derives from its stored fields: sums over species and storeys,
 * stocking, site index, areas, afforestation shares and the share of meliorating species. The
 * tests start from a unit with one storey of SM and BK, write raw fields and then read the results
 * through typed getters or as property texts. Where the class can also write a value back, they
 * follow it down to the rows and to their edited flags. The second fixture adds an in-memory table
 * to the unit's code list for the melioration rules. Many expected numbers depend on rounding
 * halves to even.
 */
#include <gtest/gtest.h>

#include "code_tables/code_tables.h"
#include "platform/rtl/rounding.h"
#include "code_tables/growth_species.h"
#include "code_tables/mzd_table.h"
#include "data_sources/forest_unit.h"
#include "forest_model/element_data.h"
#include "forest_model/lhc.h"
#include "framework/core/properties.h"
#include "platform/rtl/convert.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"
#include "test_support/memory_tables.h"

namespace {

// The order matters: the tests reach SM as species 0 and BK as species 1.
testsupport::TRozmery JednaSkupina() { return testsupport::JednaSkupina({"SM", "BK"}); }

// The unit is built in celek so that its elements can reach the code lists there. lhc is taken
// from celek and must be declared after it.
struct Totals : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    TLesniCelek celek;
    TLHC* lhc = celek.GetLHC();
    Totals() { testsupport::PostavJednotku(*lhc, JednaSkupina()); }
    TEtaz* Etaz() { return lhc->AktualniEtazVzdy(); }
    TDrevina* Drevina(int i) { return As<TDrevina>(Etaz()->GetDrevinaMN()->GetElement(i)); }
    // Area and share are written separately and need not agree, which the repair tests use to set
    // up rows that contradict each other.
    TZalesneni* PridejZalesneni(const std::string& dr, double plocha, int podil) {
        TZalesneniMN* zal = Etaz()->GetZalesneniMN();
        zal->SetNovyPrvekVzdy(dr);
        auto* radek = zal->GetZalesneni();
        radek->SetZAL_DR(dr);
        radek->ZAL_P = plocha;
        radek->ZAL_DR_P = podil;
        return radek;
    }
    // Reads by property name and converts the text back, so both the registered property and its
    // printed form are checked along with the value.
    double Cislo(TPersistent* prvek, const char* jmeno) { return rtl::StrToFloat(GetPropertyValueByName(prvek, jmeno)); }
};

TEST_F(Totals, StoreySumsOverSpeciesRoundHalvesToEven) {
    TDrevina* sm = Drevina(0);
    TDrevina* bk = Drevina(1);
    // The sum is 2.5, which lies half way and rounds to the even 2, not to 3.
    sm->VYCETNI_ZAKLADNA = 1.5;
    bk->VYCETNI_ZAKLADNA = 1.0;
    sm->DR_ZAS_CEL = 300;
    bk->DR_ZAS_CEL = 120;
    // Felling is put on the conifer and thinning on the broadleaf, so the sums split by kind of
    // species cannot be mistaken for each other.
    sm->DR_TO = 40;
    bk->DR_TV = 7;
    sm->ZAST = 70;
    bk->ZAST = 30;
    TEtaz* etaz = Etaz();
    EXPECT_EQ(GetPropertyValueByName(etaz, "Etaz_VYCETNI_ZAKLADNA"), "2");
    EXPECT_EQ(GetPropertyValueByName(etaz, "Etaz_ZAS_CELK"), "420");
    EXPECT_EQ(GetPropertyValueByName(etaz, "Etaz_ZAS_CELKRozpocit"), "420");
    EXPECT_EQ(GetPropertyValueByName(etaz, "ZastoupeniDrevin"), "100");
    EXPECT_EQ(etaz->GetEtaz_TO(), 40);
    EXPECT_EQ(etaz->SumaDrevin("ZAST"), 100);
    EXPECT_EQ(etaz->SumaDrevin("VYCETNI_ZAKLADNA"), 2);  // 2.5 of the texts, the half to even
    // Conifers and broadleaves of the species set.
    EXPECT_EQ(GetPropertyValueByName(etaz->GetDrevinaMN(), "TO_jehlicnata"), "40");
    EXPECT_EQ(GetPropertyValueByName(etaz->GetDrevinaMN(), "TV_listnata"), "7");
    EXPECT_EQ(etaz->GetDrevinaMN()->GetTO_listnata(), 0);

    // The unit totals walk everything below; felling adds the two rounded totals.
    EXPECT_EQ(GetPropertyValueByName(lhc, "ZasobaCelkem"), "420");
    // 40 of felling and 7 of thinning.
    EXPECT_EQ(GetPropertyValueByName(lhc->AktualniPorostVzdy(), "TezbyCelkem"), "47");
    EXPECT_EQ(GetPropertyValueByName(lhc->AktualniDilecVzdy(), "TezbyVychovne"), "7");
    EXPECT_EQ(GetPropertyValueByName(lhc, "VYCETNI_ZAKLADNACelkem"), "2");

    // Owner numbers below an element, each once.
    TNasobny_VlastnikMN* vlastnici = lhc->AktualniPorostniSkupinaVzdy()->GetNasobny_VlastnikMN();
    // 5 comes twice and must be listed once.
    for (int cislo : {5, 7, 5}) {
        auto* vlastnik = new TNasobny_Vlastnik();
        vlastnik->CISLO_TEL = cislo;
        vlastnici->SetNextElement(vlastnik);
    }
    EXPECT_EQ(GetPropertyValueByName(lhc->AktualniPorostVzdy(), "Cisla_Tel"), "5, 7");
}

TEST_F(Totals, StockingAgeClassAndKindOfIntervention) {
    TEtaz* etaz = Etaz();
    TDrevina* sm = Drevina(0);
    sm->DR_ZAS_CEL = 300;
    sm->ZAS_TAB_HA = 200;
    // An area this small counts as none, so the stocking is 0 instead of a huge quotient.
    etaz->ETAZ_PS = 0.004;
    EXPECT_EQ(etaz->GetPocitaneZakmeneniFlo(), 0);
    // 300 of volume at 200 per hectare fills 1.5 hectares; of the storey's 2 that is 0.75, or 7.5
    // in tenths. The whole number takes the even neighbour, 8.
    etaz->ETAZ_PS = 2;
    EXPECT_DOUBLE_EQ(Cislo(etaz, "PocitaneZakmeneniFlo"), 7.5);
    EXPECT_EQ(GetPropertyValueByName(etaz, "PocitaneZakmeneniInt"), "8");
    // Without a table volume the species counts by its share of the storey area.
    etaz->ETAZ_PP = 2;
    // BK has no table volume and adds 40 % of the storey's 2 hectares, which is 0.8, to the 1.5 of
    // SM.
    Drevina(1)->ZAST = 40;
    EXPECT_DOUBLE_EQ(Cislo(etaz, "RedukovanaPlochaEtDleZasoby"), 1.5 + 0.8);

    // Classes of ten years that close at the full ten: 10 is still in class 1 and 11 opens class
    // 2. Age 0 has a class of its own.
    for (auto [vek, stupen] : {std::pair{0, 0}, {1, 1}, {10, 1}, {11, 2}}) {
        etaz->VEK = vek;
        EXPECT_EQ(GetPropertyValueByName(etaz, "VekovyStupen"), rtl::IntToStr(stupen)) << vek;
    }

    // Volumes decide before areas: 10 against 5 gives felling although PRO_P is 3, and equal
    // volumes go to thinning. With no volumes the larger area wins, 1.5 over 1, and 0.005 is too
    // little to count, which leaves 0.
    struct {
        int to, tv;
        double tvP, proP;
        int druh;
    } pripady[] = {{10, 5, 0, 3, 10}, {5, 5, 2, 1, 11}, {0, 0, 1, 1.5, 12}, {0, 0, 0, 0.005, 0}, {5, 10, 0.006, 0, 11}};
    for (const auto& p : pripady) {
        Drevina(0)->DR_TO = p.to;
        Drevina(0)->DR_TV = p.tv;
        etaz->TV_P = p.tvP;
        etaz->PRO_P = p.proP;
        EXPECT_EQ(GetPropertyValueByName(etaz, "DruhVykonu"), rtl::IntToStr(p.druh)) << p.to << " " << p.tv;
    }

    EXPECT_EQ(etaz->GetNejmensiTabulkovaZasoba(), 0);  // the other species has 0
    Drevina(1)->ZAS_TAB_HA = 250;
    EXPECT_EQ(etaz->GetNejmensiTabulkovaZasoba(), 200);
    // When no species has a value below 9999 the result is 0, not 9999.
    Drevina(1)->ZAS_TAB_HA = 9999;
    Drevina(0)->ZAS_TAB_HA = 9999;
    EXPECT_EQ(etaz->GetNejmensiTabulkovaZasoba(), 0);
}

TEST_F(Totals, SpeciesValues) {
    TEtaz* etaz = Etaz();
    // Stocking is in tenths, so 2.5 hectares at 8 count as 2 fully stocked ones. The volume by
    // share is then 400 x 2 x 0.6 = 480.
    etaz->ZAKM = 8;
    etaz->ETAZ_PS = 2.5;
    etaz->VEK = 100;
    etaz->OBMYTI = 100;
    etaz->OBN_DOBA = 20;
    TDrevina* sm = Drevina(0);
    sm->ZAS_TAB_HA = 400;
    sm->ZAST = 60;
    sm->DR_ZAS_CEL = 500;
    sm->TLOUSTKA = 30;
    sm->VYSKA = 27;
    EXPECT_EQ(GetPropertyValueByName(sm, "DR_ZAS_CELzeZASTaZAKM"), "480");
    // 1.25 is the volume of 500 over the table's 400, and the divisor 2 is the storey's reduced
    // area.
    EXPECT_EQ(GetPropertyValueByName(sm, "ZastoupenizRedukPl"), "62");  // 1.25 * 100 / 2, the half to even
    // Height over diameter, 27 / 30. A diameter of 0, set below, would divide by zero and gives
    // 1.0 instead.
    EXPECT_DOUBLE_EQ(sm->GetStihlKoef(), 0.9);
    // The percentage is read from the storey itself, so this check fixes only how it is applied to
    // the volume and rounded.
    EXPECT_EQ(sm->GetSpocteneDR_TO(), rtl::RoundHalfEvenToInt(etaz->GetPROC_HS() * 500 / 100.0));
    sm->TLOUSTKA = 0;
    EXPECT_DOUBLE_EQ(sm->GetStihlKoef(), 1.0);
    EXPECT_TRUE(sm->GetJehlicnaty());
    EXPECT_FALSE(Drevina(1)->GetJehlicnaty());
    sm->TLOUSTKA = 3;  // outside the equations' domain
    EXPECT_EQ(sm->GetVypoctenaTabulkovaZasoba(), 0);
    EXPECT_EQ(sm->GetHMOT_vratTab1(), 0);
}

TEST_F(Totals, SiteIndexWrites) {
    TDrevina* sm = Drevina(0);
    // A small number is taken as a relative site class and stored as the absolute index of the
    // species' growth table, while 24 further down is stored as it is. The table is looked up by
    // the code padded to three characters.
    SetPropertyByName(sm, "BON_A", "5");
    EXPECT_EQ(sm->BON_A, static_cast<int>(BonitaAbsZRel(IndexDrevinyRustTab("SM "), 5)));
    // Guards against a table in which the converted value happens to equal the written one.
    EXPECT_NE(sm->BON_A, 5);
    EXPECT_EQ(GetPropertyValueByName(sm, "BON_RVyhl"), "5");
    SetPropertyByName(sm, "BON_A", "24");
    EXPECT_EQ(sm->BON_A, 24);
    // Writing the relative class directly drops the absolute index, so the two cannot contradict
    // each other.
    SetPropertyByName(sm, "BON_RVyhl", "12");
    EXPECT_EQ(sm->BON_A, 0);
    // An index for which no relative class is found reads as 0.
    sm->BON_A = 60;
    EXPECT_EQ(sm->GetBON_RVyhl(), 0);

    // Validity depends on the species: SM takes 14 and 24 but neither 23 nor 40, while KR takes 0
    // and refuses 2. The index is set on the field below, since the property would convert small
    // numbers first.
    struct {
        const char* dr;
        int bonA;
        bool vPoradku;
    } pripady[] = {{"SM", 23, false}, {"SM", 24, true}, {"SM", 40, false}, {"SM", 14, true},
                   {"DG", 26, true},  {"KR", 0, true},  {"KR", 2, false},  {"XY", 0, true}};
    for (const auto& p : pripady) {
        sm->SetDR_ZKR(p.dr);
        sm->BON_A = p.bonA;
        EXPECT_EQ(sm->GetBonitaAvPoradku(), p.vPoradku) << p.dr << " " << p.bonA;
    }
    sm->SetDR_ZKR("KR");
    sm->BON_A = 20;
    EXPECT_EQ(sm->GetBON_RVyhl(), 0);
}

TEST_F(Totals, DamageExtentInTens) {
    TPoskozeni* poskozeni = lhc->AktualniPoskozeniVzdy();
    // The extent is divided by ten and rounded with halves to even, so 25 gives 2 and 35 gives 4.
    // The result is never below 1 in these cases, not even for 0.
    for (auto [r, r10] : {std::pair{4, 1}, {0, 1}, {25, 2}, {35, 4}, {100, 10}}) {
        poskozeni->POSKOZ_R = r;
        EXPECT_EQ(GetPropertyValueByName(poskozeni, "POSKOZ_R10"), rtl::IntToStr(r10)) << r;
    }
    SetPropertyByName(poskozeni, "POSKOZ_R10", "3");
    EXPECT_EQ(poskozeni->POSKOZ_R, 30);
}

TEST_F(Totals, StandAreaCountsGroupsOnlyAndForestLandCountsUnstockedAndOtherLand) {
    TPorost* porost = lhc->AktualniPorostVzdy();
    lhc->AktualniPorostniSkupinaVzdy()->Plocha = 1.234;
    // The new group becomes the current one, so the next area goes to it and the first group keeps
    // 1.234.
    porost->GetPorostniSkupinaMN()->SetNovyPrvek("2");
    lhc->AktualniPorostniSkupinaVzdy()->Plocha = 1.0;
    lhc->AktualniBezlesiVzdy()->Plocha = 0.5;
    lhc->AktualniJinyPozemekVzdy()->Plocha = 0.25;
    lhc->AktualniOstatniVzdy()->Plocha = 0.1;
    // The groups add up to 2.234, shown as 2.23. Forest land adds 0.5 and 0.25, giving 2.984 and
    // so 2.98; the 0.1 of the last kind of land is in neither.
    EXPECT_DOUBLE_EQ(Cislo(porost, "POR_P"), 2.23);
    EXPECT_DOUBLE_EQ(Cislo(porost, "PlochaPUPFL"), 2.98);
    EXPECT_DOUBLE_EQ(lhc->AktualniDilecVzdy()->GetPlochaPUPFL(), 2.98);
    EXPECT_DOUBLE_EQ(Cislo(lhc, "PlochaPUPFL"), 2.98);
    lhc->AktualniPorostniSkupinaVzdy()->Vymera = 0.7;
    EXPECT_DOUBLE_EQ(porost->GetPOR_V(), 0.7);
    EXPECT_DOUBLE_EQ(porost->GetVymeraPUPFL(), 0.7);
}

TEST_F(Totals, StandGroupFromItsStoreys) {
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    // Added out of order after the storey "1", so the texts below show their own sorting. Both run
    // downwards, but "0" leads in the first and ends the second.
    for (const char* et : {"2", "0"}) {
        skupina->GetEtazMN()->SetNovyPrvek(et);
        lhc->AktualniEtazVzdy()->SetETAZ(et);
    }
    EXPECT_EQ(GetPropertyValueByName(skupina, "PSKzEtaziProKont1"), " 0/ 2/ 1");
    EXPECT_EQ(GetPropertyValueByName(skupina, "PSKzEtazi3"), " 2 / 1 / 0 ");
    EXPECT_DOUBLE_EQ(skupina->GetPSK_PzEtaz_PP(), 0);
    // A group with no storeys gives empty texts, without separators or padding.
    TPorostniSkupina prazdna;
    EXPECT_EQ(prazdna.GetPSKzEtazi3(), "");
    EXPECT_EQ(prazdna.GetPSKzEtaziProKont1(), "");
}

TEST_F(Totals, AfforestationSharesFromAreasAndAreasFromShares) {
    TZalesneniMN* zal = Etaz()->GetZalesneniMN();
    TZalesneni* a = PridejZalesneni("SM", 1, 0);
    TZalesneni* b = PridejZalesneni("BK", 1, 0);
    TZalesneni* c = PridejZalesneni("JD", 1, 0);
    // Three equal areas give 33 each, 99 together; the missing 1 goes to the first row so that the
    // shares make 100.
    zal->ProcentaZPloch();
    EXPECT_EQ(a->ZAL_DR_P, 34);
    EXPECT_EQ(b->ZAL_DR_P, 33);
    EXPECT_EQ(c->ZAL_DR_P, 33);
    EXPECT_EQ(GetPropertyValueByName(zal, "ProcentoZalesneni"), "100");
    EXPECT_EQ(Etaz()->GetZastoupeniDrevinZal(), 100);
    EXPECT_DOUBLE_EQ(zal->GetPl_Jehlicnata(), 2);
    EXPECT_DOUBLE_EQ(zal->GetPl_Listnata(), 1);

    // Areas of almost nothing leave the shares alone.
    for (TZalesneni* r : {a, b, c}) r->ZAL_P = 0.0003;
    zal->ProcentaZPloch();
    EXPECT_EQ(a->ZAL_DR_P, 34);

    // The row with share 0 must get no area when the total is spread.
    c->ZAL_DR_P = 0;
    a->ZAL_DR_P = 50;
    b->ZAL_DR_P = 50;
    a->SetBylEditovan(false);
    // The total is brought to two decimals first, 1.00 here, and then split by the shares. The
    // cleared flag shows that the rows are marked as edited.
    SetPropertyByName(zal, "PlochaZalesneni", "1.005");
    EXPECT_DOUBLE_EQ(a->ZAL_P + b->ZAL_P + c->ZAL_P, 1.0);
    EXPECT_DOUBLE_EQ(c->ZAL_P, 0);
    EXPECT_TRUE(a->BylEditovan);
    // Half of 1.01 is 0.505, which becomes 0.5 for the second row; the first takes the remaining
    // 0.51, so the sum is kept.
    SetPropertyByName(zal, "PlochaZalesneni", "1.01");
    EXPECT_NEAR(a->ZAL_P, 0.51, 1e-9);  // the largest share (the first of equal ones) takes the rest
    EXPECT_NEAR(b->ZAL_P, 0.5, 1e-9);
}

TEST_F(Totals, StoreyAfforestationRepairs) {
    TEtaz* etaz = Etaz();
    TZalesneni* a = PridejZalesneni("SM", 0.6, 55);
    TZalesneni* b = PridejZalesneni("BK", 0.4, 40);
    // The rows' areas add up to 1.0 and the shares only to 95, so the shares are computed again
    // from the areas as 60 and 40.
    etaz->ZAL_P_TAXulozena = 1.0004;  // agrees to three decimals
    etaz->UpravProcentaZalesneni();
    EXPECT_EQ(a->ZAL_DR_P, 60);
    EXPECT_TRUE(a->BylEditovan);
    etaz->ZAL_P_TAXulozena = 1.5;
    etaz->UpravProcentaZalesneni();
    EXPECT_EQ(a->ZAL_DR_P, 60);  // the areas do not agree: nothing changes

    // Here the shares make 100 and the areas fall short of 1.5. The missing 0.5 goes entirely to
    // the row with the largest share, 0.6 + 0.5 = 1.1, and is not divided by the shares, which
    // would give 0.9.
    etaz->UpravPlochyZalesneni();
    EXPECT_DOUBLE_EQ(a->ZAL_P, 1.1);
    EXPECT_DOUBLE_EQ(b->ZAL_P, 0.4);
    // The shares now make 90, so the areas are left as they are even though the stored area
    // differs again.
    b->ZAL_DR_P = 30;
    etaz->ZAL_P_TAXulozena = 2;
    etaz->UpravPlochyZalesneni();  // shares not adding up to 100
    EXPECT_DOUBLE_EQ(a->ZAL_P, 1.1);
}

TEST_F(Totals, StoreyAfforestationAreaIsSpreadOverItsRows) {
    TEtaz* etaz = Etaz();
    TZalesneni* a = PridejZalesneni("SM", 0, 60);
    TZalesneni* b = PridejZalesneni("BK", 0, 40);
    SetPropertyByName(etaz, "ZAL_P", "2");
    EXPECT_DOUBLE_EQ(a->ZAL_P, 1.2);
    EXPECT_DOUBLE_EQ(b->ZAL_P, 0.8);
    EXPECT_DOUBLE_EQ(Cislo(etaz, "ZAL_P_ETAZ"), 2);
    // Once the rows have areas, reading gives their sum, 1.2 + 0.5, and not the 2 written before.
    b->ZAL_P = 0.5;
    EXPECT_DOUBLE_EQ(Cislo(etaz, "ZAL_P"), 1.7);  // the rows' sum
}

struct Melioration : Totals {
    testsupport::MemoryDatabase tabulky;
    // The order of the columns must match the values of Radek: the set number, ten species, the
    // forest types and the share.
    std::vector<db::TFieldDef> Pole() {
        std::vector<db::TFieldDef> pole{{"Cislo_HS", db::ftInteger}};
        for (int i = 1; i <= 10; ++i) pole.push_back({"Mel_dr" + rtl::IntToStr(i), db::ftString, 3});
        pole.push_back({"LT", db::ftString, 40});
        pole.push_back({"MZD", db::ftInteger});
        return pole;
    }
    // Species that are not given become empty texts, so each row has the 13 values the columns
    // expect. More than ten would be dropped.
    static std::vector<db::Value> Radek(int hs, std::vector<const char*> dreviny, const char* lt, int mzd) {
        std::vector<db::Value> r{hs};
        for (int i = 0; i < 10; ++i) r.emplace_back(i < static_cast<int>(dreviny.size()) ? dreviny[i] : "");
        r.emplace_back(lt);
        r.emplace_back(mzd);
        return r;
    }
    void Tabulka(const std::vector<std::vector<db::Value>>& radky) {
        celek.GetCiselnik()->NastavTabulku("TB_Mel_Drev", tabulky.Table("MelDrev", Pole(), radky));
    }
    void Lt(const char* lt) { lhc->AktualniPorostniSkupinaVzdy()->LT = lt; }
};

TEST_F(Melioration, ThreePassesOnTheTable) {
    // The last row starts with an empty species and is passed over: neither its share of 50 nor
    // its "OL" appears in any result.
    Tabulka({Radek(245, {"BK"}, "3K1,3K2", 20), Radek(245, {"JD", "b k"}, "3K1", 25), Radek(245, {"DB"}, "3K ", 30),
             Radek(245, {"LP"}, " X ", 15), Radek(245, {"HB"}, "", 10), Radek(999, {"KL"}, "3K1", 40), Radek(245, {"", "OL"}, "3K1", 50)});
    TEtaz* etaz = Etaz();
    etaz->HS = 245;
    struct {
        // "3K1" is listed in two rows of the set and gets 25, not 20. "3K5" is in no list and
        // falls back to the row of "3K" with 30. "5A1" matches neither way and takes the row
        // without a forest type, 10.
        const char* lt;
        int mzd;
    } pripady[] = {{"3K1", 25}, {"3K5", 30}, {"5A1", 10}};
    for (const auto& p : pripady) {
        Lt(p.lt);
        EXPECT_EQ(GetPropertyValueByName(etaz, "MZDDleHS"), rtl::IntToStr(p.mzd)) << p.lt;
    }
    Lt("3K1");
    // This list covers the whole set whatever the forest type, repeats BK, and reads "b k" with
    // the blank removed.
    EXPECT_EQ(GetPropertyValueByName(etaz, "VsechnyMZDr"), "BK,JD,BK,DB,LP,HB");
    etaz->HS = 999;
    // Set 999 has one row, for "3K1", and none for "3K" or without a type to fall back on.
    Lt("5A1");
    EXPECT_EQ(etaz->GetMZDDleHS(), 0);  // no pass applies

    etaz->HS = 245;
    Lt("3K1");
    EXPECT_EQ(etaz->GetMZDzeZales(), 100);  // no afforestation
    // DB and LP count although their rows do not list "3K1": a species only has to appear in the
    // set's rows. Their shares give 60 + 10 = 70, while SM is in no row.
    TZalesneni* db = PridejZalesneni("DB", 0.6, 60);
    TZalesneni* sm = PridejZalesneni("SM", 0.3, 30);
    TZalesneni* lp = PridejZalesneni("LP", 0.1, 10);
    EXPECT_TRUE(db->GetZAL_DRjeMelioracni());
    EXPECT_FALSE(sm->GetZAL_DRjeMelioracni());
    EXPECT_EQ(GetPropertyValueByName(lp, "ZAL_DRjeMelioracni"), "True");
    EXPECT_EQ(etaz->GetMZDzeZales(), 70);
}

TEST_F(Melioration, WithoutRowsTheBuiltInTableAnswers) {
    Tabulka({Radek(20000, {"BK"}, "3K1", 20)});  // outside every range the rules look at
    TEtaz* etaz = Etaz();
    Lt("3K1");
    std::string dreviny;
    int podil = -1;
    // The expected share comes from the built-in table for main species SM, which the storey
    // arrives at through the share of 80 set next.
    MZDDleLTaHS("3K1", "SM ", dreviny, podil);
    Drevina(0)->ZAST = 80;
    EXPECT_EQ(etaz->GetMZDDleHS(), podil);
    TZalesneni* radek = PridejZalesneni("BK", 1, 100);
    EXPECT_EQ(radek->GetZAL_DRjeMelioracni(), JeDrevinaMZD("BK ", "3K1", "SM "));
    // The list of species is read from the code table alone and stays empty where the built-in one
    // answers the other questions.
    EXPECT_EQ(etaz->GetVsechnyMZDr(), "");

    // An empty storey of set 0 has no main species: 0.
    TEtaz prazdna;
    EXPECT_EQ(prazdna.GetMZDDleHS(), 0);
}

}  // namespace
