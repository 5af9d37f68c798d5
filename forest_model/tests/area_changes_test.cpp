// Area sources, the group's area writers and the chain that carries a new group area into its
// storeys, the storey felling and afforestation writers, area texts and the guideline mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_tables/code_list_container.h"
#include "code_tables/national_park_rows.h"
#include "forest_model/cell_properties.h"
#include "forest_model/lhc.h"
#include "forest_model/question.h"
#include "forest_model/run_state.h"
#include "forest_model/tests/stocking_fixture.h"
#include "framework/core/properties.h"

namespace {

// Two storeys with cell attributes (all cells computed until a test marks one), the group of
// 1.5 ha sharing 60 and 40.
struct AreaChanges : forest_test::TwoStoreyUnit {
    // Stands in for the user: Odpovez queues answers, which are used up in order, and polozene
    // keeps the questions that were asked.
    TSkriptovaneDotazy dotazy;
    // The base fixture is built before this member, so druha already has its species here.
    TDrevina* smrk2 = druha->DrevinaIndexem(0);
    AreaChanges() {
        for (TObecnyLesniPrvek* p : Prvky()) p->VytvorVlastnosti();
        // The shares and areas agree at the start: 60 % of 1.5 is 0.9 and 40 % is 0.6. Tests that
        // need a mismatch set it themselves.
        etaz->PODIL_ET = 60;
        druha->PODIL_ET = 40;
        etaz->ETAZ_PS = 0.9;
        druha->ETAZ_PS = 0.6;
        skupina->Plocha = skupina->Vymera = 1.5;
        skupina->KVAL_P = 1;
    }
    std::vector<TObecnyLesniPrvek*> Prvky() { return {skupina, etaz, druha, sm, bk, smrk2}; }
    // clAqua marks a cell as entered, which protects its value from recomputation; a cell that
    // falls back to computed turns clYellow.
    void Oznac(TObecnyLesniPrvek* prvek, const char* bunka) { NastavBarvuPolicka(prvek, bunka, clAqua); }
};

TEST_F(AreaChanges, AreaSourceSwitchRescalesWhatMayFollow) {
    skupina->Plocha = skupina->Vymera = 2.0;
    // The two sources differ on purpose: source 2 takes Plocha0 and source 1 takes Vymera, so the
    // resulting area tells which one was used.
    skupina->Plocha0 = 1.5;
    etaz->PODIL_ET = 75;
    druha->PODIL_ET = 25;
    etaz->PRO_P = druha->PRO_P = 0.4;
    // Only the first storey may follow. The factor is 1.5 / 2.0 = 0.75, so its 0.4 becomes 0.30
    // while the second storey keeps 0.40.
    etaz->PRO_PMenit = true;
    sm->DR_ZAS_HA = 100;
    // 7 does not fit 100 over any area used here, so a recomputation could not go unnoticed.
    sm->DR_ZAS_CEL = 7;
    ASSERT_TRUE(SetPropertyByName(skupina, "PSK_KVAL_BezVypoctu", "2"));
    EXPECT_EQ(skupina->KVAL_P, 2);
    EXPECT_DOUBLE_EQ(skupina->Plocha, 1.5);
    EXPECT_DOUBLE_EQ(skupina->StaraPlocha, 2.0);
    EXPECT_DOUBLE_EQ(etaz->PRO_P, 0.30);
    EXPECT_DOUBLE_EQ(druha->PRO_P, 0.40);
    // Shares to 0.01 with an exact half to even: 1.125 and 0.375.
    EXPECT_DOUBLE_EQ(etaz->ETAZ_PS, 1.12);
    EXPECT_DOUBLE_EQ(druha->ETAZ_PS, 0.38);
    EXPECT_EQ(sm->DR_ZAS_CEL, 7);  // stocking left alone

    // With stocking: the volume follows the storey area.
    SetPropertyByName(skupina, "PSK_KVAL_Vypocet", "1");
    EXPECT_DOUBLE_EQ(skupina->Plocha, 2.0);
    EXPECT_DOUBLE_EQ(etaz->ETAZ_PS, 1.5);
    // 100 over the new storey area of 1.5 gives 150.
    EXPECT_EQ(sm->DR_ZAS_CEL, 150);

    // A source without area puts the area back and rescales nothing.
    skupina->Plocha0 = 0;
    SetPropertyByName(skupina, "PSK_KVAL_Vypocet", "3");
    EXPECT_EQ(skupina->KVAL_P, 3);
    EXPECT_DOUBLE_EQ(skupina->Plocha, 2.0);
    EXPECT_DOUBLE_EQ(etaz->ETAZ_PS, 1.5);
    EXPECT_TRUE(dotazy.polozene.empty());
}

TEST_F(AreaChanges, AreaSourceOfOtherLandRoundsHalvesAwayFromZero) {
    TBezlesi* bezlesi = lhc->AktualniBezlesiVzdy();
    TJinyPozemek* jiny = lhc->AktualniJinyPozemekVzdy();
    TOstatni* ostatni = lhc->AktualniOstatniVzdy();
    for (TLesniPlosnyPrvek* p : std::initializer_list<TLesniPlosnyPrvek*>{bezlesi, jiny, ostatni}) {
        p->Plocha = 9;
        // Both values are exact in binary and so are true halves at two decimals. Rounding half to
        // even would give 0.12 and 0.62 instead of the 0.13 and 0.63 expected below.
        p->Vymera = 0.125;
        p->Plocha0 = 0.625;
    }
    SetPropertyByName(bezlesi, "BZL_KVAL_Vypocet", "0");
    SetPropertyByName(jiny, "JP_KVAL_Vypocet", "2");
    SetPropertyByName(ostatni, "OST_KVAL_Vypocet", "1");
    EXPECT_DOUBLE_EQ(bezlesi->Plocha, 0.13);
    EXPECT_DOUBLE_EQ(jiny->Plocha, 0.63);
    EXPECT_DOUBLE_EQ(ostatni->Plocha, 0.13);
    EXPECT_EQ(jiny->KVAL_P, 2);
    // The 9 matches neither source, so it can only be the area from before the switch.
    EXPECT_DOUBLE_EQ(jiny->StaraPlocha, 9);
    // Area texts: width 6, two decimals.
    EXPECT_EQ(GetPropertyValueByName(bezlesi, "BZL_P_st"), "  0,13");
    jiny->Vymera = 1.5;
    EXPECT_EQ(GetPropertyValueByName(jiny, "JP_V_st"), "  1,50");
    EXPECT_EQ(GetPropertyValueByName(ostatni, "OST_P_st"), "  0,13");
}

TEST_F(AreaChanges, AMarkedStoreyAreaGivesTheShare) {
    skupina->Plocha = 1.0;
    etaz->ETAZ_PS = 1.2;
    // The marked area is the fixed side: 1.2 of the new 2.0 gives the share 60. The share already
    // was 60, so its colour is what shows that it was computed and lost its mark.
    Oznac(etaz, "ETAZ_PS");
    Oznac(etaz, "PODIL_ET");
    skupina->SetPSK_P_TAX(2.0);
    EXPECT_EQ(etaz->PODIL_ET, 60);
    EXPECT_EQ(BarvaPolicka(etaz, "PODIL_ET"), clYellow);
    EXPECT_DOUBLE_EQ(etaz->ETAZ_PS, 1.2);
    // The unmarked storey works the other way round, 40 % of 2.0.
    EXPECT_DOUBLE_EQ(druha->ETAZ_PS, 0.8);
}

TEST_F(AreaChanges, GroupAreaWriters) {
    // Areas up to and including 0.001 are refused and the old one stays; 0.002 is the first value
    // here that passes.
    for (double x : {0.0, 0.001, -1.0}) {
        skupina->Plocha = 2.5;
        SetPropertyByName(skupina, "PSK_P", rtl::FloatToStr(x));
        EXPECT_DOUBLE_EQ(skupina->Plocha, 2.5) << x;
    }
    SetPropertyByName(skupina, "PSK_P", "0,002");
    EXPECT_DOUBLE_EQ(skupina->Plocha, 0.002);
    EXPECT_FALSE(skupina->BylEditovan);  // the plain writer recomputes nothing

    skupina->Plocha = 1.5;
    SetPropertyByName(skupina, "PSK_P_TAX", "0,001");
    EXPECT_DOUBLE_EQ(skupina->Plocha, 1.5);
    // The refusal comes before the old area is remembered, so StaraPlocha is still 0.
    EXPECT_DOUBLE_EQ(skupina->StaraPlocha, 0);
    EXPECT_FALSE(skupina->BylEditovan);

    // The present area again: factor 1, storey areas set again from their shares, stocking and
    // reduced areas recomputed.
    etaz->ETAZ_PS = 0.5;
    etaz->PRO_P = 0.4;
    // The reduced areas start at 0 and the storey area at 0.5 instead of 0.9, so each
    // recomputation is visible. The volume then follows the corrected area: 100 times 0.9 is 90.
    etaz->ETAZ_PP = druha->ETAZ_PP = 0;
    sm->DR_ZAS_HA = 100;
    SetPropertyByName(skupina, "PSK_P_TAX", "1,5");
    EXPECT_DOUBLE_EQ(skupina->StaraPlocha, 1.5);
    EXPECT_DOUBLE_EQ(etaz->ETAZ_PS, 0.9);
    EXPECT_DOUBLE_EQ(etaz->PRO_P, 0.4);
    EXPECT_DOUBLE_EQ(etaz->ETAZ_PP, 0.9);
    EXPECT_DOUBLE_EQ(druha->ETAZ_PP, 0.6);
    EXPECT_EQ(sm->DR_ZAS_CEL, 90);
    for (TObecnyLesniPrvek* p : Prvky()) EXPECT_TRUE(p->BylEditovan) << p->GetName();

    SetPropertyByName(skupina, "PSK_P_TAX", "0,002");
    EXPECT_DOUBLE_EQ(skupina->Plocha, 0.002);
    EXPECT_DOUBLE_EQ(skupina->StaraPlocha, 1.5);
    // 60 % of 0.002 is 0.0012, which is 0 at two decimals.
    EXPECT_DOUBLE_EQ(etaz->ETAZ_PS, 0);
}

TEST_F(AreaChanges, ChangeFlagsFollowTheMarkedCells) {
    Oznac(etaz, "PRO_P");
    Oznac(etaz, "ZAL_P_TAX");
    Oznac(druha, "TO_P_TAX");
    skupina->NastavMenitDleBarev();
    // Five flags are compared at once; the two false ones belong to the marked PRO_P and ZAL_P_TAX
    // cells.
    EXPECT_EQ((std::vector<bool>{etaz->ETAZ_PSMenit, etaz->PRO_PMenit, etaz->TV_PMenit, etaz->TO_PMenit,
                                 etaz->PlochaZalesneniMenit}),
              (std::vector<bool>{true, false, true, true, false}));
    EXPECT_TRUE(druha->PRO_PMenit);
    EXPECT_FALSE(druha->TO_PMenit);
    etaz->ZAKM = 7;
    druha->ZAKM = 3;
    EXPECT_EQ(GetPropertyValueByName(skupina, "CelZakmZEtazi"), "10");
}

TEST_F(AreaChanges, FellingAndAfforestationFollowTheGroupArea) {
    etaz->TO_P = 0.6;
    etaz->TV_P = 0.3;
    etaz->TBH_P = 0.9;
    etaz->GetZalesneniMN()->SetNovyPrvek("BK");
    etaz->GetZalesneni()->ZAL_DR_P = 100;
    // The row covers the same 0.6 as the felling, which is what makes it an afforestation of the
    // felled area.
    etaz->GetZalesneni()->ZAL_P = 0.6;
    Oznac(druha, "TBH_P_TAX");
    druha->TBH_P = 0.9;
    // The group doubles from 1.5 to 3.0, so the computed areas double: thinning 0.3 to 0.6,
    // felling 0.6 to 1.2, TBH 0.9 to 1.8.
    skupina->SetPSK_P_TAX(3.0);
    EXPECT_DOUBLE_EQ(etaz->TV_P, 0.6);
    EXPECT_DOUBLE_EQ(etaz->TO_P, 1.2);
    // The share of the felling in the group area, 1.2 / 3.0.
    EXPECT_DOUBLE_EQ(etaz->Podil_TO_P, 0.4);
    // An afforestation of the felled area follows the felling.
    EXPECT_DOUBLE_EQ(etaz->GetZAL_P_TAX(), 1.2);
    EXPECT_DOUBLE_EQ(etaz->GetZalesneni()->ZAL_P, 1.2);
    EXPECT_DOUBLE_EQ(etaz->TBH_P, 1.8);
    // The same starting area as in the first storey, but its cell is marked and it does not
    // follow.
    EXPECT_DOUBLE_EQ(druha->TBH_P, 0.9);
}

TEST_F(AreaChanges, AZeroOldAreaIsAnnouncedUntilDeclined) {
    // One group growing from 0 to 2. An old area of 0 gives no factor, so the rescaling can only
    // announce it.
    auto nulova = [&] {
        skupina->Plocha = 0;
        etaz->PRO_P = 0.4;
        etaz->PRO_PMenit = true;
        skupina->StaraPlocha = 0;
        skupina->Plocha = 2;
        skupina->PrepocitejPlochyEtazi();
    };
    dotazy.Odpovez(true);
    nulova();
    ASSERT_EQ(dotazy.polozene.size(), 1u);
    const TDotaz& d = dotazy.polozene[0];
    EXPECT_EQ(d.Titulek, "Oznámení nulové plochy.");
    EXPECT_EQ(d.Radek1, "U skupiny " + skupina->GetCeleOznaceni() + " je plocha skupiny rovna 0. Pravděpodobně chyba v P0110.");
    EXPECT_EQ(d.Radek2, "Má se tento fakt oznamovat i u dalších porostních skupin ?");
    EXPECT_EQ(d.Radek3, "");
    EXPECT_FALSE(d.AnoVsem || d.NeVsem);
    EXPECT_TRUE(d.FokusAno);
    EXPECT_DOUBLE_EQ(etaz->PRO_P, 0.4);  // nothing rescaled
    // A yes keeps the announcements on, so the next run asks again and gets the no; the run after
    // that stays silent. That makes two questions for three runs.
    dotazy.Odpovez(false);
    nulova();
    nulova();
    EXPECT_EQ(dotazy.polozene.size(), 2u);
    EXPECT_FALSE(StavModelu().OznamovatNulovouPlochu);
}

TEST_F(AreaChanges, AMarkedFellingAreaOverComputedVolumesIsAskedAbout) {
    etaz->TO_P = druha->TO_P = 0.6;
    for (TEtaz* e : {etaz, druha}) Oznac(e, "TO_P_TAX");
    // The conflict needs both sides: an entered felling area and a volume that is itself computed
    // from the area, here mode "3".
    sm->ZpZadTO = "3";
    smrk2->ZpZadTO = "3";
    Oznac(bk, "DR_TO");

    // The storeys are asked in order, so the no belongs to the first and the yes to the second.
    dotazy.Odpovez(false);
    dotazy.Odpovez(true);
    skupina->SetPSK_P_TAX(3.0);
    ASSERT_EQ(dotazy.polozene.size(), 2u);
    const TDotaz& d = dotazy.polozene[0];
    EXPECT_EQ(d.Titulek, "Dotaz na změnu těž.plochy.");
    EXPECT_EQ(d.Radek1, "V etáži " + etaz->GetCeleOznaceni() + " je plocha TO modrá, ale zpZadTO je 3.");
    EXPECT_EQ(d.Radek2, "Má se plocha to změnit?");
    EXPECT_TRUE(d.AnoVsem && d.NeVsem && d.FokusAno);
    // No: the area stays and the volumes become entered.
    EXPECT_DOUBLE_EQ(etaz->TO_P, 0.6);
    // The two modes are joined as text, so "22" means "2" for each species.
    EXPECT_EQ(sm->ZpZadTO + bk->ZpZadTO, "22");
    EXPECT_EQ(BarvaPolicka(sm, "DR_TO"), clAqua);
    EXPECT_FALSE(etaz->TO_PMenit);
    // Yes: the area follows.
    EXPECT_DOUBLE_EQ(druha->TO_P, 1.2);
    EXPECT_EQ(smrk2->ZpZadTO, "3");
    EXPECT_EQ(BarvaPolicka(druha, "TO_P_TAX"), clYellow);

    // "Ano všem" holds for the rest of the run.
    for (TEtaz* e : {etaz, druha}) Oznac(e, "TO_P_TAX");
    sm->ZpZadTO = smrk2->ZpZadTO = "3";
    // The earlier no left this volume marked as entered. The mark has to go, or the first storey
    // would have no conflict to ask about.
    NastavBarvuPolicka(sm, "DR_TO", clInfoBk);
    // The second argument is the answer for all. One more question therefore settles both storeys,
    // and the total is three.
    dotazy.Odpovez(true, true);
    skupina->SetPSK_P_TAX(1.5);
    EXPECT_EQ(dotazy.polozene.size(), 3u);
    // The group halves from 3.0 to 1.5, and both areas halve with it: 0.6 to 0.3 and 1.2 to 0.6.
    EXPECT_DOUBLE_EQ(etaz->TO_P, 0.3);
    EXPECT_DOUBLE_EQ(druha->TO_P, 0.6);
}

TEST_F(AreaChanges, FinalFellingAreaRecomputesTheComputedVolumes) {
    etaz->TBH_P = 0.5;
    etaz->ProcentoTBH = 10;
    sm->DR_ZAS_HA = 200;
    sm->DR_ZAS_CEL = 500;
    bk->DR_ZAS_HA = 100;
    // A cap of 4 lies below every computed volume of the beech, so each step must end at 4.
    bk->DR_ZAS_CEL = 4;
    struct Krok {
        const char* plocha;
        int sm, bk;
    };
    // From no felling: the TBH part alone, capped by the whole volume; the whole group area:
    // the whole volume; otherwise TBH part plus felling.
    for (const Krok& k : {Krok{"0,5", 10, 4}, Krok{"1,5", 500, 4}, Krok{"1", 210, 4}}) {
        SCOPED_TRACE(k.plocha);
        sm->BylEditovan = bk->BylEditovan = false;
        ASSERT_TRUE(SetPropertyByName(etaz, "TO_P_TAX", k.plocha));
        EXPECT_EQ(sm->DR_TO, k.sm);
        EXPECT_EQ(bk->DR_TO, k.bk);
        EXPECT_TRUE(sm->BylEditovan && bk->BylEditovan);
    }
    EXPECT_DOUBLE_EQ(etaz->TO_P, 1);
    // The same value does nothing; a marked volume stays.
    sm->BylEditovan = false;
    etaz->SetTO_P_TAX(1);
    EXPECT_FALSE(sm->BylEditovan);
    Oznac(sm, "DR_TO");
    etaz->SetTO_P_TAX(0.5);
    // Unmarked, the volume would have become 10 + 200 * 0.5 = 110.
    EXPECT_EQ(sm->DR_TO, 210);
}

TEST_F(AreaChanges, FinalFellingAreaTakesAComputedAfforestationAfterFelling) {
    etaz->TO_P = 0.5;
    etaz->GetZalesneniMN()->SetNovyPrvek("BK");
    etaz->GetZalesneni()->ZAL_DR_P = 100;
    etaz->SetZAL_DRUH("3");
    // The afforestation covers half of the felling. Doubling the felling to 1.0 keeps that ratio
    // and gives 0.5.
    etaz->SetZAL_P_TAX(0.25);
    etaz->SetTO_P_TAX(1.0);
    EXPECT_DOUBLE_EQ(etaz->GetZAL_P_TAX(), 0.5);
    EXPECT_DOUBLE_EQ(etaz->GetZalesneni()->ZAL_P, 0.5);
    Oznac(etaz, "ZAL_P_TAX");
    etaz->SetTO_P_TAX(2.0);
    // With its cell marked, the area no longer follows when the felling doubles again.
    EXPECT_DOUBLE_EQ(etaz->GetZAL_P_TAX(), 0.5);
}

TEST_F(AreaChanges, ThinningAreaRecomputesTheThinningVolumes) {
    sm->DR_ZAS_HA = 200;
    sm->N_ProcentoTV = 10;
    SetPropertyByName(etaz, "TV_P_TAX", "0,5");
    EXPECT_DOUBLE_EQ(etaz->TV_P, 0.5);
    // 200 over an area of 0.5 at 10 percent gives 10.
    EXPECT_EQ(sm->DR_TV, 10);
    EXPECT_TRUE(sm->BylEditovan && bk->BylEditovan);
    sm->BylEditovan = false;
    SetPropertyByName(etaz, "TV_P_TAX", "0,5");
    EXPECT_FALSE(sm->BylEditovan);
}

TEST_F(AreaChanges, AfforestationAreaIsSpreadByTheShares) {
    struct Case {
        std::vector<int> podily;
        std::vector<double> plochy;  // after writing 2.0 over rows of 0.7 each
    };
    const Case cases[] = {
        {{50, 30}, {1.0, 0.6}},  // 20 % left unassigned
        {{60, 40}, {1.2, 0.8}},
        {{70, 40}, {0.7, 0.7}},  // above 100: rows kept
        {{0, 0}, {0.7, 0.7}},
    };
    for (const Case& c : cases) {
        // The sum of the shares names the case in a failure: 80, 100, 110 or 0.
        SCOPED_TRACE(c.podily[0] + c.podily[1]);
        TEtaz* e = druha;
        e->GetZalesneniMN()->ZrusVsechnyPrvky();
        std::vector<TZalesneni*> radky;
        for (int podil : c.podily) {
            e->GetZalesneniMN()->SetNovyPrvekVzdy("BK");
            // The row just added is the current one, so it is kept here before the next one takes
            // its place.
            radky.push_back(e->GetZalesneni());
            radky.back()->ZAL_DR_P = podil;
            radky.back()->ZAL_P = 0.7;
            // Cleared after the set-up, so that a set flag later can only come from the area
            // writer.
            radky.back()->BylEditovan = false;
        }
        ASSERT_TRUE(SetPropertyByName(e, "ZAL_P_TAX", "2"));
        EXPECT_DOUBLE_EQ(e->GetZAL_P_TAX(), 2.0);
        for (std::size_t i = 0; i < radky.size(); ++i) {
            EXPECT_DOUBLE_EQ(radky[i]->ZAL_P, c.plochy[i]) << i;
            // A row that keeps its 0.7 must not be marked as edited either.
            EXPECT_EQ(radky[i]->BylEditovan, c.plochy[i] != 0.7) << i;
        }
    }
    // A stored area of 0.001 or less reads as the rows' sum.
    druha->SetZAL_P_TAX(0.001);
    // The rows are those of the last case, whose shares of 0 left them at 0.7 each.
    EXPECT_DOUBLE_EQ(druha->GetZAL_P_TAX(), 1.4);
}

TEST_F(AreaChanges, AfforestationRowAreaText) {
    etaz->GetZalesneniMN()->SetNovyPrvek("BK");
    TZalesneni* radek = etaz->GetZalesneni();
    // A comma and a point both work and blanks around the number are ignored; a text that is no
    // number gives 0. Unlike the group area, 0.001 is accepted.
    for (const auto& [text, plocha] : std::vector<std::pair<std::string, double>>{
             {" 1,5 ", 1.5}, {"2.25", 2.25}, {"x", 0}, {"0,001", 0.001}}) {
        ASSERT_TRUE(SetPropertyByName(radek, "ZAL_P_st", text));
        EXPECT_DOUBLE_EQ(radek->ZAL_P, plocha) << text;
    }
    radek->ZAL_P = 12.345;
    EXPECT_EQ(GetPropertyValueByName(radek, "ZAL_P_st"), " 12,35");
    // No area was stored on the storey, so the reader returns the sum of the rows, here the single
    // unrounded one.
    EXPECT_EQ(etaz->GetZAL_P_TAX(), 12.345);  // nothing else recomputed
}

TEST_F(AreaChanges, ReducedAreasShareTheRestByStocking) {
    struct Etaz {
        double ps;
        int zakm;
        bool holina, vedle;
        double pp;
    };
    struct Case {
        const char* nazev;
        double plocha;
        std::vector<Etaz> etaze;
    };
    // Clearings and storeys beside keep their own area and the stocked ones share the rest:
    // stocking 7 and 3 split 2.0 into 1.4 and 0.6. Three equal parts of 1.0 round to 0.33 each,
    // which leaves 0.01 for the first. Without stocking the storeys keep 1.0 and 0.6, and the
    // missing 0.4 goes to the larger.
    const Case cases[] = {
        {"clearing and stocked storey", 2.0, {{0.5, 0, true, false, 0.5}, {1.5, 8, false, false, 1.5}}},
        {"storey beside", 2.0, {{0.5, 5, false, true, 0.5}, {1.5, 8, false, false, 1.5}}},
        {"by stocking", 2.0, {{1.0, 7, false, false, 1.4}, {1.0, 3, false, false, 0.6}}},
        // Rounded parts: the first of the largest takes the remainder.
        {"remainder", 1.0, {{0.5, 3, false, false, 0.34}, {0.5, 3, false, false, 0.33}, {0.5, 3, false, false, 0.33}}},
        {"no stocking", 2.0, {{1.0, 0, false, false, 1.4}, {0.6, 0, false, false, 0.6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        // Each case builds its own unit, since the number of storeys differs and none may be left
        // over.
        testsupport::TJednotka j;
        TPorostniSkupina* s = j.lhc->AktualniPorostniSkupinaVzdy();
        s->Plocha = c.plocha;
        std::vector<TEtaz*> etaze;
        for (std::size_t i = 0; i < c.etaze.size(); ++i) {
            s->GetEtazMN()->SetNovyPrvek(std::to_string(i + 1));
            TEtaz* e = s->GetEtazMN()->GetEtaz();
            e->ETAZ_PS = c.etaze[i].ps;
            e->ZAKM = c.etaze[i].zakm;
            if (c.etaze[i].holina) {
                // Kind "1" makes a clearing only together with age 0 and no species, so neither is
                // set in this branch.
                e->SetZAL_DRUH("1");
            } else {
                e->VEK = 30;
                e->GetDrevinaMN()->SetNovyPrvek("SM");
            }
            if (c.etaze[i].vedle) e->SetEtVedle("A");
            etaze.push_back(e);
        }
        s->PrepocitejETAZ_PP();
        for (std::size_t i = 0; i < etaze.size(); ++i) EXPECT_DOUBLE_EQ(etaze[i]->ETAZ_PP, c.etaze[i].pp) << i;
        EXPECT_TRUE(s->BylEditovan && etaze[0]->BylEditovan);
    }
}

// Guideline row 5 for forest types "5S", target spruce 40 %, beech listed.
struct GuidelineMark : AreaChanges {
    TDunvaRSH* radek = nullptr;
    GuidelineMark() {
        TDunvaRSHMN* radky = celek.CiselQuira()->GetDunvaRSHMN();
        radky->SetNovyPrvekVzdy("");
        radek = radky->Aktualni<TDunvaRSH>();
        // The row is found by the group's CIL_HS of 5 and by its forest type, where "5S1" falls
        // under the listed "5S".
        radek->TVL = 5;
        radek->SLT_LT[0] = "5S";
        radek->HL_DR[0] = "SM";
        radek->ZAST_DR[0] = 40;
        radek->V_DR[0] = "BK";
        skupina->CIL_HS = 5;
        skupina->LT = "5S1";
        skupina->TypManag = "zóna 1";
        etaz->ETAZ_PS = 2;
        // A second storey without area carries no weight, so the shares of sm and bk in the first
        // storey are those of the whole group.
        druha->ETAZ_PS = 0;
    }
};

TEST_F(GuidelineMark, MarkFromTheSpeciesSharesOnTheRow) {
    struct Case {
        const char* nazev;
        int smrk, buk;
        const char* bukKlas;
        const char* seznam;
        int hs;
        const char* znak;
    };
    // Against the target of 40, a spruce share of 50 is enough for "1", 20 is exactly half and
    // still gives "2", and 10 gives "3". The genetic class overrides a mix that would otherwise
    // earn "1".
    const Case cases[] = {
        {"target reached by three quarters, listed species present", 50, 50, "", "BK", 5, "1"},
        {"no listed species", 50, 50, "", "", 5, "2"},
        {"half the target", 20, 80, "", "BK", 5, "2"},
        {"below half", 10, 90, "", "BK", 5, "3"},
        {"genetic class D", 50, 50, "d", "BK", 5, "4"},
        // No area anywhere: no share, no flag.
        {"no area", 0, 0, "", "BK", 5, "3"},
        {"no row", 50, 50, "", "BK", 6, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazev);
        // Messages of the case before are dropped, so the empty text expected below proves that
        // nothing was shown.
        ui.shown.clear();
        sm->ZAST = c.smrk;
        bk->ZAST = c.buk;
        bk->GEN_KLAS = c.bukKlas;
        radek->V_DR[0] = c.seznam;
        // No row has the set 6, so that case ends with mark "0" and a message.
        skupina->CIL_HS = c.hs;
        skupina->TxtNepis = "abc";
        EXPECT_EQ(skupina->OznacZnakPSKDleDunva(), c.znak);
        EXPECT_EQ(skupina->TxtNepis, std::string("ZnakPSKDleDunva=") + c.znak + ";abc");
        EXPECT_EQ(ui.LastText(), c.hs == 6 ? "nenasel Radek RSH" : "");
    }
}

TEST_F(GuidelineMark, TheMarkReplacesTheOneInTheNote) {
    sm->ZAST = bk->ZAST = 50;
    // With no listed species every case computes "2", which differs from the old marks 1 and 3 and
    // makes the replacement visible.
    radek->V_DR[0] = "";
    // A note without a mark gets it in front; an existing mark is replaced where it stands, and
    // the text on both sides of it stays.
    const std::pair<const char*, const char*> cases[] = {
        {"", "ZnakPSKDleDunva=2;"},
        {"abc", "ZnakPSKDleDunva=2;abc"},
        {"ZnakPSKDleDunva=3;abc", "ZnakPSKDleDunva=2;abc"},
        {"x ZnakPSKDleDunva=1;y;z", "x ZnakPSKDleDunva=2;y;z"},
        // Without a ";" after the old mark the rest is kept whole.
        {"ZnakPSKDleDunva=3", "ZnakPSKDleDunva=2;3"},
    };
    for (const auto& [pred, po] : cases) {
        skupina->TxtNepis = pred;
        skupina->OznacZnakPSKDleDunva();
        EXPECT_EQ(skupina->TxtNepis, po) << pred;
    }
}

}  // namespace
