// Group felling, thinning and cleaning areas, the "P0135" storey writers, the single-species
// check and the storey operations that clear or recompute interventions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forest_model/cell_properties.h"
#include "forest_model/lhc.h"
#include "forest_model/tests/stocking_fixture.h"
#include "framework/core/properties.h"

namespace {

// The inherited members give each test a group, skupina, with two storeys: etaz, which the felling
// cases treat as the oldest, and druha. The species sm and bk belong to etaz, so storey operations
// on etaz are checked through them.
struct FellingAreas : forest_test::TwoStoreyUnit {
    // Builds the expected message around the group's designation. The text passed in must begin
    // with its own blank, because none is added after the designation.
    std::string Skupina(const std::string& text) { return " Ve skupině " + skupina->GetCeleOznaceni() + text; }
};

// The group area is written by property name and lands by the storeys' present areas: in the
// oldest when none has felling, otherwise in each storey that has it. Two felled storeys also
// bring one message, not one per storey.
TEST_F(FellingAreas, GroupFinalFellingGoesToTheOldestOrToEveryFelledStorey) {
    const std::string vice =
        Skupina(" je mytní těžba ve více etážích. Bude načtena do všech etáží, kde je nenulová plocha TO.");
    struct Case {
        const char* nazev;
        double to1, to2;
        double ocekavana1, ocekavana2;
        std::vector<std::string> hlasky;
    };
    // The last row sums to 0.0008 + 0.0008 = 0.0016, above 0.001, though neither storey reaches
    // that limit alone. The oldest becomes 1.5 and the younger keeps its 0.0008.
    const Case cases[] = {
        {"no felling: the oldest storey", 0, 0, 1.5, 0, {}},
        {"felling in both: each, one message", 0.5, 0.3, 1.5, 1.5, {vice}},
        {"felling in the younger only", 0, 0.3, 0, 1.5, {}},
        // A sum above 0.001 made of small areas: the oldest still takes the area.
        {"only small areas", 0.0008, 0.0008, 1.5, 0.0008, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        // The whole list of messages is compared below, so those of the previous case have to go
        // first.
        ui.shown.clear();
        etaz->TO_P = c.to1;
        druha->TO_P = c.to2;
        ASSERT_TRUE(SetPropertyByName(skupina, "Skup_TO_P", "1.5"));
        EXPECT_DOUBLE_EQ(etaz->TO_P, c.ocekavana1);
        EXPECT_DOUBLE_EQ(druha->TO_P, c.ocekavana2);
        EXPECT_EQ(ui.Texts(), c.hlasky);
    }
    // Relies on the areas left by the last row, 1.5 and 0.0008, and shows that the getter adds up
    // the storeys. A new last row would change this sum.
    EXPECT_DOUBLE_EQ(skupina->GetSkup_TO_P(), 1.5 + 0.0008);
}

// The row follows when its area equals the storey's felling area before the write: both are 0.5,
// so a group area of 0.8 moves both.
TEST_F(FellingAreas, FinalFellingTakesAlongAnAfforestationOfTheSameArea) {
    etaz->GetZalesneniMN()->SetNovyPrvek("BK");
    TZalesneni* radek = etaz->GetZalesneni();
    radek->ZAL_DR_P = 100;
    radek->ZAL_P = 0.5;
    etaz->TO_P = 0.5;
    skupina->SetSkup_TO_P(0.8);
    EXPECT_DOUBLE_EQ(radek->ZAL_P, 0.8);
    // An afforestation of another area stays.
    skupina->SetSkup_TO_P(1.2);
    EXPECT_DOUBLE_EQ(etaz->TO_P, 1.2);
    // Breaks the match on purpose: the row has 0.3 while the storey has 1.2, so the next write
    // changes the felling and leaves the row alone.
    radek->ZAL_P = 0.3;
    skupina->SetSkup_TO_P(2);
    EXPECT_DOUBLE_EQ(radek->ZAL_P, 0.3);
}

// Unlike final felling, these areas are not spread. With one storey above the limit the value is
// stored there; with none or two, both storeys keep what they had and the user gets a message.
TEST_F(FellingAreas, GroupThinningAndCleaningNeedExactlyOneStorey) {
    struct Case {
        const char* vlastnost;
        // A pointer to member lets one table drive both TV_P and PRO_P through the same loop.
        double TEtaz::*plocha;
        double v1, v2;
        double ocekavana1, ocekavana2;
        std::string hlaska;
    };
    const std::string zadnaTV = Skupina(" neni v Ziri předmýtní těžba. Ale v těžební mapě je.");
    const std::string viceTV = Skupina(" je předmýtní těžba ve více etážích. To neumím načíst.");
    const std::string zadnaPRO = Skupina(" neni v Ziri prořezávka. Ale v těžební mapě je.");
    const std::string vicePRO = Skupina(" je prořezávka ve více etážích. To neumím načíst.");
    const Case cases[] = {
        {"Skup_TV_P", &TEtaz::TV_P, 0, 0, 0, 0, zadnaTV},
        {"Skup_TV_P", &TEtaz::TV_P, 0, 0.4, 0, 1.5, ""},
        {"Skup_TV_P", &TEtaz::TV_P, 0.2, 0.4, 0.2, 0.4, viceTV},
        // Small areas summing above 0.001 name no storey: nothing is stored silently.
        {"Skup_TV_P", &TEtaz::TV_P, 0.0008, 0.0008, 0.0008, 0.0008, zadnaTV},
        {"Skup_PRO_P", &TEtaz::PRO_P, 0, 0, 0, 0, zadnaPRO},
        {"Skup_PRO_P", &TEtaz::PRO_P, 0.3, 0, 1.5, 0, ""},
        {"Skup_PRO_P", &TEtaz::PRO_P, 0.3, 0.1, 0.3, 0.1, vicePRO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vlastnost) + " " + std::to_string(c.v1) + " " + std::to_string(c.v2));
        // Without this, a row expecting no message would see the one left by the row before it,
        // since LastText gives the latest.
        ui.shown.clear();
        etaz->*c.plocha = c.v1;
        druha->*c.plocha = c.v2;
        ASSERT_TRUE(SetPropertyByName(skupina, c.vlastnost, "1.5"));
        EXPECT_DOUBLE_EQ(etaz->*c.plocha, c.ocekavana1);
        EXPECT_DOUBLE_EQ(druha->*c.plocha, c.ocekavana2);
        EXPECT_EQ(ui.LastText(), c.hlaska);
    }
}

TEST_F(FellingAreas, GroupThinningRecomputesTheThinningVolumes) {
    sm->DR_ZAS_HA = 200;
    sm->N_ProcentoTV = 10;
    etaz->TV_P = 0.5;
    skupina->SetSkup_TV_P(1.5);
    // 200 x 10 / 100 = 20 per hectare, and 20 x 1.5 = 30 in total. The old area of 0.5 would give
    // 10, so the recomputation has to come after the new area is stored.
    EXPECT_EQ(sm->N_ObjemHaTV, 20);
    EXPECT_EQ(sm->DR_TV, 30);
}

TEST_F(FellingAreas, CombinedInterventionsOnlyTellTheUser) {
    etaz->TV_P = 0.2;
    druha->PRO_P = 0.3;
    // The group getters read different storeys here, 0.2 from etaz and 0.3 from druha, which is
    // the combination the later writes must leave untouched.
    EXPECT_DOUBLE_EQ(skupina->GetSkup_TV_P() + skupina->GetSkup_PRO_P(), 0.5);
    EXPECT_EQ(GetPropertyValueByName(skupina, "Skup_PomRek_DomVyst"), "0");
    SetPropertyByName(skupina, "Skup_TV_PRO_P", "2");
    SetPropertyByName(skupina, "Skup_PomRek_DomVyst", "2");
    // Comparing the full list also fixes the order and shows that each write gives exactly one
    // message.
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{
                              Skupina(" je kombinovaný zásah prořezávka - probírka. To neumím načíst."),
                              Skupina(" je pomístná rekonstrukce nebo domýcení výstavků. To neumím načíst.")}));
    EXPECT_DOUBLE_EQ(etaz->TV_P, 0.2);
    EXPECT_DOUBLE_EQ(druha->PRO_P, 0.3);
}

// The hatch code in SRAFA selects which of five group fields the one property writes and reads.
// Codes outside the mapping, such as 99, store nothing and read as 0.
TEST_F(FellingAreas, InterventionAreaByHatchCode) {
    struct Case {
        int srafa;
        // Points straight into the group, so the reset in the loop has to zero the array elements
        // in place for these pointers to stay usable.
        double* pole;  // nil: none
    };
    const Case cases[] = {
        {31052, &skupina->TO_P_P0135},
        {1, &skupina->TO_P_P0135},
        {31205, &skupina->TO_P_P0135},
        {31106, &skupina->DalsiPlochyZasahu_P0135[0]},
        {31041, &skupina->DalsiPlochyZasahu_P0135[1]},
        {31046, &skupina->DalsiPlochyZasahu_P0135[2]},
        {31350, &skupina->DalsiPlochyZasahu_P0135[3]},
        {99, nullptr},
        {31055, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.srafa);
        skupina->TO_P_P0135 = 0;
        skupina->DalsiPlochyZasahu_P0135 = {};
        skupina->SRAFA = c.srafa;
        ASSERT_TRUE(SetPropertyByName(skupina, "Pl_Zasahu_P0135", "0.7"));
        // The write still reports success for an unmapped code, so the proof that nothing was
        // stored is the sum over all five fields.
        if (!c.pole) {
            EXPECT_EQ(skupina->TO_P_P0135 + skupina->DalsiPlochyZasahu_P0135[0] + skupina->DalsiPlochyZasahu_P0135[1] +
                          skupina->DalsiPlochyZasahu_P0135[2] + skupina->DalsiPlochyZasahu_P0135[3],
                      0);
            EXPECT_EQ(skupina->GetPl_Zasahu_P0135(), 0);
            continue;
        }
        // The setter is checked on the raw field. The field is then changed directly to 0.9, so
        // the getter has to read the same slot and cannot answer with a remembered 0.7.
        EXPECT_DOUBLE_EQ(*c.pole, 0.7);
        *c.pole = 0.9;
        EXPECT_DOUBLE_EQ(skupina->GetPl_Zasahu_P0135(), 0.9);
    }
}

// For urgency the smaller number wins, for method the larger: 3 then 2 gives urgency 2 but method
// 3. An urgency of "0" or "x" does not displace a stored one, and an empty stored urgency accepts
// the new value with its blanks removed.
TEST_F(FellingAreas, P0135UrgencyKeepsTheMoreUrgentAndMethodTheLarger) {
    struct Case {
        const char* vlastnost;
        const char* ulozena;
        const char* zapsana;
        const char* vysledek;
    };
    const Case cases[] = {
        {"TO_NAL_P0135", "3", "2", "2"},   {"TO_NAL_P0135", "3", "4", "3"},   {"TO_NAL_P0135", "", " 4 ", "4"},
        {"TO_NAL_P0135", "3", "x", "3"},   {"TO_NAL_P0135", "3", "0", "3"},   {"TO_ZPUSOB_P0135", "3", "4", "4"},
        {"TO_ZPUSOB_P0135", "3", "2", "3"}, {"TO_ZPUSOB_P0135", "0", "2", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vlastnost) + " " + c.ulozena + " <- " + c.zapsana);
        // Picks the field to preset and the plain property to read back, as the value is written
        // under the P0135 name but kept in the ordinary field.
        const bool nal = std::string(c.vlastnost) == "TO_NAL_P0135";
        (nal ? etaz->TO_NAL : etaz->TO_ZPUSOB) = c.ulozena;
        ASSERT_TRUE(SetPropertyByName(etaz, c.vlastnost, c.zapsana));
        EXPECT_EQ(GetPropertyValueByName(etaz, nal ? "TO_NAL" : "TO_ZPUSOB"), c.vysledek);
    }
    // The readers drop blanks.
    etaz->TO_NAL = " 1 ";
    etaz->TO_DUVOD = " 5 ";
    EXPECT_EQ(GetPropertyValueByName(etaz, "TO_NAL"), "1");
    EXPECT_EQ(GetPropertyValueByName(etaz, "TO_DUVOD"), "5");
}

// The check answers true as soon as one species carries the mark. A second marked species does not
// change the answer, it adds a message naming the storey and the area.
TEST_F(FellingAreas, ASecondSpeciesCarryingTheFellingAreaIsReported) {
    const std::string hlaska = "Pozor v etáži \"" + etaz->GetCeleOznaceni() + "\" je TO_P zapsána u dvou dřevin";
    EXPECT_FALSE(etaz->GetExistujeJedinaProTO_P());
    sm->JedinaProTO_P = true;
    EXPECT_TRUE(etaz->GetExistujeJedinaProTO_P());
    EXPECT_TRUE(ui.shown.empty());
    bk->JedinaProTO_P = true;
    EXPECT_EQ(GetPropertyValueByName(etaz, "ExistujeJedinaProTO_P"), "True");
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{hlaska});
    bk->JedinaProTV_P = sm->JedinaProTV_P = true;
    // Both species still carry the TO_P mark, so clearing leaves just the message of the TV_P
    // check to look at.
    ui.shown.clear();
    EXPECT_TRUE(etaz->GetExistujeJedinaProTV_P());
    EXPECT_EQ(ui.LastText(), "Pozor v etáži \"" + etaz->GetCeleOznaceni() + "\" je TV_P zapsána u dvou dřevin");
}

// With cell attributes on the storey and its species.
struct FellingOperations : FellingAreas {
    // The attributes have to exist before a test colours a cell. The edit flags are cleared last,
    // so a flag seen later comes from the operation under test and not from this setup.
    FellingOperations() {
        etaz->VytvorVlastnosti();
        for (TDrevina* d : {sm, bk}) d->VytvorVlastnosti();
        ObnovEdity();
    }
    void ObnovEdity() {
        // The element type is spelled out because storey and species pointers differ in type and a
        // plain braced list could not deduce a common one. The storey druha is not reset here.
        for (TObecnyLesniPrvek* p : std::initializer_list<TObecnyLesniPrvek*>{etaz, sm, bk}) p->BylEditovan = false;
    }
};

TEST_F(FellingOperations, FellingVolumesFollowTheAreasWhereTheCellIsComputed) {
    etaz->TO_P = 0.5;
    etaz->TBH_P = 1;
    etaz->ProcentoTBH = 10;
    sm->DR_ZAS_HA = 200;
    bk->DR_ZAS_HA = 300;
    bk->DR_TO = 7;
    // The colour of the cell decides. Yellow lets the volume be computed, while aqua keeps the
    // entered 7, where the formula would give 300 x 0.5 + 300 x 1 x 10 / 100 = 180.
    NastavBarvuPolicka(sm, "DR_TO", clYellow);
    NastavBarvuPolicka(bk, "DR_TO", clAqua);
    etaz->PrepocitejTezbuDrevin();
    EXPECT_EQ(sm->DR_TO, 120);  // 200 x 0.5 + 200 x 1 x 10 / 100
    EXPECT_EQ(bk->DR_TO, 7);
    // The species with the kept volume is marked as edited too.
    EXPECT_TRUE(sm->BylEditovan && bk->BylEditovan);
}

TEST_F(FellingOperations, CancellingThinningAndFinalFellingClearsStoreyAndSpecies) {
    etaz->TV_P = 0.4;
    etaz->TV_NAL = "2";
    etaz->TV_POC = 2;
    etaz->TO_P = 0.6;
    etaz->TO_NAL = "1";
    etaz->TO_DUVOD = "3";
    etaz->TO_ZPUSOB = "4";
    // Cells are coloured beforehand so that their return to clInfoBk can be seen. The colour of
    // the TO_P area sits under the cell name TO_P_TAX.
    for (const char* bunka : {"TV_POC", "TV_NAL", "TO_P_TAX", "TO_ZPUSOB", "TO_NAL"}) NastavBarvuPolicka(etaz, bunka, clAqua);
    sm->DR_TV = 20;
    sm->N_ProcentoTV = 10;
    sm->N_ObjemHaTV = 15;
    sm->DR_TO = 30;
    for (const char* bunka : {"DR_TV", "N_ProcentoTV", "N_ObjemHaTV", "DR_TO"}) NastavBarvuPolicka(sm, bunka, clAqua);

    etaz->ZrusProbirku();
    EXPECT_EQ(etaz->TV_P, 0);
    EXPECT_EQ(etaz->TV_NAL, "");
    EXPECT_EQ(etaz->TV_POC, 0);
    EXPECT_EQ(sm->DR_TV + sm->N_ProcentoTV + sm->N_ObjemHaTV, 0);
    for (const char* bunka : {"TV_POC", "TV_NAL"}) EXPECT_EQ(BarvaPolicka(etaz, bunka), clInfoBk) << bunka;
    for (const char* bunka : {"DR_TV", "N_ProcentoTV", "N_ObjemHaTV"}) EXPECT_EQ(BarvaPolicka(sm, bunka), clInfoBk) << bunka;
    // Cancelling thinning marks bk as well, although it had no thinning volume; cancelling final
    // felling below is more selective.
    EXPECT_TRUE(etaz->BylEditovan && sm->BylEditovan && bk->BylEditovan);
    EXPECT_DOUBLE_EQ(etaz->TO_P, 0.6);

    // Flags left by the first operation would satisfy the later checks on etaz and sm and spoil
    // the one that bk stays unedited.
    ObnovEdity();
    etaz->ZrusMytniTezbu();
    EXPECT_EQ(etaz->TO_P, 0);
    EXPECT_EQ(etaz->TO_NAL + etaz->TO_DUVOD + etaz->TO_ZPUSOB, "");
    for (const char* bunka : {"TO_P_TAX", "TO_ZPUSOB", "TO_NAL"}) EXPECT_EQ(BarvaPolicka(etaz, bunka), clInfoBk) << bunka;
    EXPECT_EQ(sm->DR_TO, 0);
    EXPECT_EQ(BarvaPolicka(sm, "DR_TO"), clInfoBk);
    EXPECT_TRUE(etaz->BylEditovan && sm->BylEditovan);
    EXPECT_FALSE(bk->BylEditovan);  // it had no felling volume
}

// Whether removed rows are kept depends on Puvodni_oznaceni: a storey with an original designation
// moves them to its deleted set, one marked ZnackaNoveho drops them.
TEST_F(FellingOperations, CancellingAfforestationMovesRowsOfAStoreyFromTheData) {
    // Both storeys get the same two rows and values, leaving the designation as the difference
    // that matters.
    for (TEtaz* e : {etaz, druha}) {
        for (const char* dr : {"BK", "JD"}) {
            e->GetZalesneniMN()->SetNovyPrvek(dr);
            e->GetZalesneni()->ZAL_DR_P = 50;
        }
        e->SetZAL_P_TAX(1.0);
        e->SetZAL_DRUH("3");
    }
    etaz->Puvodni_oznaceni = "1";  // read from the data
    druha->Puvodni_oznaceni = TObecnyLesniPrvek::ZnackaNoveho;
    NastavBarvuPolicka(etaz, "ZAL_P_TAX", clAqua);
    // Remembered before the call, so that comparing addresses proves the very same rows were moved
    // and not copied.
    TZalesneni* prvni = etaz->ZalesneniIndexem(0);
    TZalesneni* druhy = etaz->ZalesneniIndexem(1);

    etaz->ZrusZalesneni();
    EXPECT_EQ(etaz->GetZalesneniMN()->GetCount(), 0);
    ASSERT_EQ(etaz->GetSmazanyZalesneniMN()->GetCount(), 2);
    EXPECT_EQ(etaz->GetSmazanyZalesneniMN()->GetElement(0), druhy);  // last first
    EXPECT_EQ(etaz->GetSmazanyZalesneniMN()->GetElement(1), prvni);
    EXPECT_EQ(etaz->GetZAL_DRUH(), "-");
    EXPECT_EQ(etaz->GetZAL_P_TAX(), 0);
    EXPECT_EQ(BarvaPolicka(etaz, "ZAL_P_TAX"), clInfoBk);
    EXPECT_TRUE(etaz->BylEditovan);

    // A new storey keeps no deleted rows.
    druha->ZrusZalesneni();
    EXPECT_EQ(druha->GetZalesneniMN()->GetCount(), 0);
    EXPECT_FALSE(druha->GetMaSmazany());
    EXPECT_EQ(druha->GetZAL_DRUH(), "-");
}

}  // namespace
