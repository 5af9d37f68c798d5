/*
 * Checks the published properties and computed getters of a forest unit's elements: several names
 * for one value, rounded areas, and names or numbers looked up in code tables. The fixture starts
 * without code tables of its own, and a test registers the ones it needs through Tabulka, so a
 * getter can be asked both before and after its table exists. Elements come from the unit's "Vzdy"
 * calls, while an element built alone stands for one without any code tables. Properties are often
 * read by name, which tests the published mapping together with the getter behind it.
 */
#include "forest_model/element_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "code_tables/code_list_container.h"
#include "code_tables/code_tables.h"
#include "code_tables/growth_species.h"
#include "code_tables/tests/code_table_dir.h"
#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "framework/core/properties.h"
#include "platform/os/paths.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"
#include "test_support/memory_tables.h"
#include "test_support/scratch_dir.h"

namespace {

// Member order matters. lhc is initialised from celek and must follow it, and celek is destroyed
// before tabulky and programy, so the unit goes away while the memory database behind its tables
// still exists.
struct ElementData : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    // No code tables but the test's own (the build's shipped ones lie beside the test program).
    code_tables_test::TSlozkaProgramu programy{false};
    ui::ScriptedServices ui;
    testsupport::MemoryDatabase tabulky;
    TLesniCelek celek;
    TLHC* lhc = celek.GetLHC();
    ElementData() { lhc->AktualniOddeleniVzdy()->SetODD(7); }
    tciselnik& Ciselnik() { return *celek.GetCiselnik(); }
    // Creates the table in the memory database and registers it under the same name. Getters see
    // it from then on, also those that have already answered without it.
    void Tabulka(const std::string& nazev, const std::vector<db::TFieldDef>& pole,
                 const std::vector<std::vector<db::Value>>& radky) {
        Ciselnik().NastavTabulku(nazev, tabulky.Table(nazev, pole, radky));
    }
};

// Asks the class description whether the property is stored for this very element. The name must
// be a published one, since the result of the search is used directly.
bool Ulozena(TPersistent& prvek, const char* jmeno) {
    return prvek.ClassType()->FindProperty(jmeno)->IsStoredOn(prvek);
}

TEST_F(ElementData, SharedNamesReadAndWriteOneValueAndOnlyTheTableIsStored) {
    TBezlesi* bzl = lhc->AktualniBezlesiVzdy();
    struct {
        const char* zapsana;
        std::vector<const char*> ctene;
    } pripady[] = {
        {"NPS_KOD_1", {"MNG_REZIM", "BZL_MNG_REZIM"}},
        {"BZL_DRUH", {"VYUZITI"}},
        {"BZL_V", {"Vymera"}},
        {"SLT_XML", {"SLT", "SLT_BZL"}},
        {"KAT_PAR_KOD_BZL", {"KAT_PAR_KOD", "POT_VLAST"}},
        {"LVS_BZL", {"LVS"}},
    };
    for (const auto& p : pripady) {
        // Stops the test when the write fails, because the reads below would then say nothing
        // about the shared value.
        ASSERT_TRUE(SetPropertyByName(bzl, p.zapsana, "42")) << p.zapsana;
        for (const char* c : p.ctene) EXPECT_EQ(GetPropertyValueByName(bzl, c), "42") << p.zapsana << " > " << c;
    }
    TEtaz* etaz = lhc->AktualniEtazVzdy();
    SetPropertyByName(etaz, "STROMOVA_VRSTVA", "2");
    EXPECT_EQ(etaz->STR_VRS, "2");
    SetPropertyByName(etaz, "TBH_P_TAX", "0.5");
    // 0.5 is exact in binary, so a plain comparison is enough.
    EXPECT_EQ(etaz->TBH_P, 0.5);
    TDrevina* drevina = lhc->AktualniDrevinaVzdy();
    SetPropertyByName(drevina, "ROCNIKY_JEHLIC", "3");
    SetPropertyByName(drevina, "DR_ZAS_TAB", "310");
    EXPECT_EQ(drevina->POC_JEHL, 3);
    EXPECT_EQ(drevina->ZAS_TAB_HA, 310);

    // Sharing a value does not settle what is stored: NPS_KOD_1 and BZL_MNG_REZIM read one value
    // and are both stored, while POT_VLAST, another name for KAT_PAR_KOD_BZL, is not.
    for (const char* jmeno : {"NPS_KOD_1", "BZL_MNG_REZIM", "SLT_XML", "BZL_P"}) EXPECT_TRUE(Ulozena(*bzl, jmeno)) << jmeno;
    for (const char* jmeno : {"POT_VLAST", "KVAL_P_BZL", "KU_NAZ_BZL", "BZL_VYUZ1"}) EXPECT_FALSE(Ulozena(*bzl, jmeno)) << jmeno;
    EXPECT_TRUE(Ulozena(*etaz, "STROMOVA_VRSTVA"));
    EXPECT_FALSE(Ulozena(*etaz, "TV_P_TAX"));
    EXPECT_FALSE(Ulozena(*etaz, "DruhVykonu"));
    EXPECT_EQ(GetPropertyValueByName(etaz, "PODIL_ET"), "100");
}

TEST_F(ElementData, AreaReadsRoundAndMayTakeTheSurveyedArea) {
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    skupina->Plocha = 1.234;
    skupina->Vymera = 2.005;
    EXPECT_DOUBLE_EQ(skupina->GetPlocha(), 1.23);
    // Switches the source of the area from Plocha to Vymera. As a double, 2.005 lies slightly
    // below its decimal value, so the expected 2.01 needs rounding that treats it as a true half.
    skupina->PouzivatPlochuJakoVymeru = true;
    EXPECT_DOUBLE_EQ(rtl::StrToFloat(GetPropertyValueByName(skupina, "PSK_P")), 2.01);  // halves away from zero
    // Writing goes to Plocha even while the switch makes reading take Vymera.
    SetPropertyByName(skupina, "PSK_P", "3.5");
    EXPECT_EQ(skupina->Plocha, 3.5);
    EXPECT_EQ(GetPropertyValueByName(skupina, "PSK_P0"), GetPropertyValueByName(skupina, "Plocha0"));
}

TEST_F(ElementData, CadastreNameByCodeSize) {
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    // 10000000 and 10000001 lie on either side of a limit: the first is answered from tb_KU6a, the
    // second from tb_Katastry.
    skupina->KU_KOD = 10000000;
    EXPECT_EQ(skupina->GetNazevKatastru(), "*zz1*10000000");  // code tables without the table
    Tabulka("tb_KU6a", {{"Kod", db::ftInteger}, {"POPIS", db::ftString, 40}}, {{10000000, "Lhota"}});
    Tabulka("tb_Katastry", {{"Kod", db::ftInteger}, {"POPIS", db::ftString, 40}}, {{10000001, "Velká Lhota"}});
    EXPECT_EQ(GetPropertyValueByName(skupina, "KU_NAZ"), "Lhota");
    skupina->KU_KOD = 10000001;
    EXPECT_EQ(GetPropertyValueByName(skupina, "NazevKatastru"), "Velká Lhota");
    skupina->KU_KOD = 10000002;
    // A code without a row comes back as a marked text ending in the number, not as a blank name.
    EXPECT_EQ(skupina->GetNazevKatastru(), "*zz2*10000002");

    // The container's cadastre set answers the larger codes before the table.
    auto* zaznam = new TKodPopis();
    // The record holds its code as text, although KU_KOD is a number. This code had no row in the
    // table just before, so the new answer can come only from the container.
    zaznam->Kod = "10000002";
    zaznam->Popis = "Nová Ves";
    celek.CiselQuira()->GetKatastryMN()->SetNextElement(zaznam);
    EXPECT_EQ(skupina->GetNazevKatastru(), "Nová Ves");

    // Without any code tables the answer is "xx".
    TPorostniSkupina samotna;
    samotna.KU_KOD = 5;
    EXPECT_EQ(samotna.GetNazevKatastru(), "xx");
}

TEST_F(ElementData, OfficeNamesAndRegion) {
    TBezlesi* bzl = lhc->AktualniBezlesiVzdy();
    bzl->LLES_URAD = 200000;
    // "*++" stands for no region. It is returned without the table, for a code without a row
    // (200009), and for the office found in tb_LDU (199999).
    EXPECT_EQ(bzl->GetKRAJ(), "*++");
    // The KN column is not always passed on as it is: CZ020 comes back unchanged, but CZ061 is
    // answered as CZ063 and CZ062 as CZ064.
    Tabulka("tb_ORP", {{"Kod", db::ftInteger}, {"POPIS", db::ftString, 40}, {"KN", db::ftString, 5}},
            {{200000, "312 - Benešov", "CZ020"}, {200001, "Jihlava", "CZ061"}, {200002, "Brno", "CZ062"}});
    Tabulka("tb_LDU", {{"Kod", db::ftInteger}, {"POPIS", db::ftString, 40}}, {{199999, "Lesní úřad - Horní - Dolní"}});
    EXPECT_EQ(GetPropertyValueByName(bzl, "LES_URAD_BZL_nazev"), "312 - Benešov");
    // The short name is what follows the last "-", with its leading blank kept. "Lesní úřad -
    // Horní - Dolní" therefore gives " Dolní", and "Jihlava", without a dash, stays whole.
    EXPECT_EQ(bzl->GetLES_URAD_NazevBezCisla(), " Benešov");
    EXPECT_EQ(bzl->GetKRAJ(), "CZ020");
    bzl->LLES_URAD = 200001;
    EXPECT_EQ(GetPropertyValueByName(bzl, "KRAJ"), "CZ063");
    EXPECT_EQ(bzl->GetLES_URAD_NazevBezCisla(), "Jihlava");
    bzl->LLES_URAD = 200002;
    EXPECT_EQ(bzl->GetKRAJ(), "CZ064");
    bzl->LLES_URAD = 200009;
    EXPECT_EQ(bzl->GetKRAJ(), "*++");
    bzl->LLES_URAD = 199999;
    EXPECT_EQ(bzl->GetLES_URAD_Nazev(), "Lesní úřad - Horní - Dolní");
    EXPECT_EQ(bzl->GetLES_URAD_NazevBezCisla(), " Dolní");
    EXPECT_EQ(bzl->GetKRAJ(), "*++");
}

TEST_F(ElementData, OwnerNameOfLandWithoutStandComesFromTheStand) {
    TPorost* porost = lhc->AktualniPorostVzdy();
    // The code is set on the stand alone; both kinds of land below read it from there to find the
    // owner's name.
    porost->MAJ_KOD = "17";
    Tabulka("tb_Majetky", {{"MAJ_KOD", db::ftString, 10}, {"MAJ_NAZ", db::ftString, 40}}, {{"17", "Obec Lhota"}});
    EXPECT_EQ(GetPropertyValueByName(lhc->AktualniJinyPozemekVzdy(), "MAJ_NAZ_JP"), "Obec Lhota");
    EXPECT_EQ(GetPropertyValueByName(lhc->AktualniOstatniVzdy(), "MAJ_NAZ_OST"), "Obec Lhota");
}

TEST_F(ElementData, ManagementSetNameAndReportFlag) {
    TEtaz* etaz = lhc->AktualniEtazVzdy();
    etaz->HS = 245;
    EXPECT_EQ(etaz->GetHS_nazev(), "*zz1*245");
    Tabulka("Tb_HS", {{"CISLO_HS", db::ftInteger}, {"NAZEV_HS", db::ftString, 40}, {"SEST_DTO", db::ftString, 1}},
            {{245, "kyselá stanoviště", "N"}, {255, "živná", "A"}});
    EXPECT_EQ(GetPropertyValueByName(etaz, "HS_nazev"), "kyselá stanoviště");
    // SEST_DTO "N" keeps a set out of the reports and "A" lets it in.
    EXPECT_FALSE(etaz->GetHS_JdeDoSestavDTO());
    etaz->HS = 255;
    EXPECT_TRUE(etaz->GetHS_JdeDoSestavDTO());
    etaz->HS = 999;
    EXPECT_TRUE(etaz->GetHS_JdeDoSestavDTO());  // a set not found goes to the reports
}

TEST_F(ElementData, SpeciesCodeAndCheckAgainstTheSpeciesTable) {
    TDrevina* drevina = lhc->AktualniDrevinaVzdy();
    drevina->SetDR_ZKR("sm");
    // Without code tables: the message and 1.
    TDrevina samotna;
    samotna.SetDR_ZKR("SM");
    EXPECT_EQ(samotna.GetDR_KOD(), 1);
    EXPECT_EQ(ui.LastText(), "Dřevina:  Drev: SM  není v pořádku.");
    // Without code tables the abbreviation passes the check. Below, with code tables that lack the
    // species table, it fails.
    EXPECT_TRUE(samotna.GetDR_ZKRvPoradku());
    // Code tables without the species table: no abbreviation is in order.
    os::SetApplicationDir(testsupport::ScratchDir("no_tables").string());
    EXPECT_FALSE(drevina->GetDR_ZKRvPoradku());
    os::SetApplicationDir("");

    // CKOD is padded to three characters, yet "SM" finds "SM ". Blanks inside NKOD are dropped, so
    // " 1 1" gives 11.
    Tabulka("tb_DrevCis", {{"CKOD", db::ftString, 3}, {"NKOD", db::ftString, 5}},
            {{"SM ", " 1 1"}, {"BK ", ""}, {"JD ", "x"}, {"SOL", "89"}});
    EXPECT_EQ(GetPropertyValueByName(drevina, "DR_KOD"), "11");
    EXPECT_TRUE(drevina->GetDR_ZKRvPoradku());
    // The number alone does not tell a bad row from a missing one: "x" for JD and the absent DG
    // both give -1, and just the check tells them apart. An empty NKOD gives 0.
    struct {
        const char* zkratka;
        std::int32_t kod;
        bool vPoradku;
    } pripady[] = {{"BK", 0, true}, {"JD", -1, true}, {"DG", -1, false}};
    for (const auto& p : pripady) {
        drevina->SetDR_ZKR(p.zkratka);
        EXPECT_EQ(drevina->GetDR_KOD(), p.kod) << p.zkratka;
        EXPECT_EQ(drevina->GetDR_ZKRvPoradku(), p.vPoradku) << p.zkratka;
    }
    // A wholly dead species takes the number of dead wood, not of its tree: none for a conifer
    // where the table has no "SOJ" row, as the installation's has not.
    drevina->SetDR_ZKR("SM");
    drevina->PROC_SOUS = 100;
    EXPECT_EQ(drevina->GetDR_KOD(), -1);
    // At 100 percent BK takes the number of the "SOL" row, 89. At 99 it is back on its own row,
    // whose empty number reads as 0.
    drevina->SetDR_ZKR("BK");
    EXPECT_EQ(drevina->GetDR_KOD(), 89);
    drevina->PROC_SOUS = 99;
    EXPECT_EQ(drevina->GetDR_KOD(), 0);
    // The number asked again reads a changed table, and another table put in its place.
    db::TTable* druhy = Ciselnik().Tabulka("tb_DrevCis");
    // The scan has no test for the end of the table and relies on the "BK " row added above.
    for (druhy->First(); druhy->FieldByName("CKOD").AsString() != "BK "; druhy->Next()) {
    }
    druhy->Edit();
    druhy->FieldByName("NKOD").SetAsString("7");
    druhy->Post();
    EXPECT_EQ(drevina->GetDR_KOD(), 7);
    // The table has another name in the database but is registered as tb_DrevCis; the registered
    // name is the one getters use.
    Ciselnik().NastavTabulku("tb_DrevCis", tabulky.Table("jine_dreviny", {{"CKOD", db::ftString, 3}, {"NKOD", db::ftString, 5}},
                                                         {{"SM ", "1"}, {"BK ", "12"}}));
    EXPECT_EQ(drevina->GetDR_KOD(), 12);
    TZalesneni* zal = lhc->AktualniZalesneniVzdy();
    // Written straight to the field, so the check sees the empty text without the setter's part in
    // it.
    zal->ZAL_DR = "";
    EXPECT_FALSE(zal->GetZAL_DRvPoradku());
    zal->SetZAL_DR("sm");
    EXPECT_TRUE(zal->GetZAL_DRvPoradku());
}

TEST_F(ElementData, PollutionDegreeLosesBlanksAndKeepsZeroOneAsDigits) {
    TDrevina* drevina = lhc->AktualniDrevinaVzdy();
    // Columns: text written, text read back, text stored. "0 / 1" is stored as "01" and gets its
    // slash again on reading, whereas "0/2" is stored with the slash. An empty value stays empty
    // in store and reads as "0".
    struct {
        const char* zapsano;
        const char* cteno;
        const char* ulozeno;
    } pripady[] = {{"0 1", "0/1", "01"}, {"0 / 1", "0/1", "01"}, {"", "0", ""}, {" 2 ", "2", "2"}, {"0/2", "0/2", "0/2"}};
    for (const auto& p : pripady) {
        SetPropertyByName(drevina, "IMISE", p.zapsano);
        EXPECT_EQ(GetPropertyValueByName(drevina, "IMISE"), p.cteno) << p.zapsano;
        EXPECT_EQ(drevina->IMISEulozena, p.ulozeno) << p.zapsano;
    }
}

}  // namespace
