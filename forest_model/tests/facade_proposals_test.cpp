// Proposals of interventions and of the management set, written through the facade as the
// cursor rules write them, on code lists built in the test.
#include <gtest/gtest.h>

#include <string>

#include "code_tables/code_list_container.h"
#include "code_tables/management_sets.h"
#include "forest_model/tests/facade_fixture.h"

namespace {

using forest_test::FacadeUnit;

// Sets up rows in the code container, gives the storey and its species ages and stocks, and runs
// proposals by writing False to their published names. Thinning, felling, afforestation and
// cancelling are read back from areas, percentages, volumes and colours; the management set is
// read from HS. Added rows stay until a test frees them, so cases that need other rows empty the
// list first or change a row through the pointer its helper returned. FacadeManagementSet builds
// on these helpers and runs its computation through Vypocti.
struct FacadeProposals : FacadeUnit {
    TCiselQuira* ciselnik = celek.CiselQuira();
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();

    // Without code tables the container complains of its decision types as it is made.
    FacadeProposals() { ui.shown.clear(); }

    // A thinning row of the species list with one percentage at every age.
    TProbirkaPhs* Probirka(const std::string& dreviny, int procento, const std::string& podminka = "") {
        // A new row becomes the current one of its list, which is how the helper gets at it to
        // fill it in. The pointer returned lets the test change the row later.
        TProbirkaPhsMN* radky = ciselnik->GetProbirkaPhsMN();
        radky->SetNovyPrvekVzdy("ProbirkaPhs " + dreviny);
        auto* r = radky->Aktualni<TProbirkaPhs>();
        r->Drevina = dreviny;
        r->Podminka = podminka;
        r->ProcTV.fill(procento);
        return r;
    }
    // A row leads to the set urci when its condition holds; min is the share its species must
    // exceed. All three are texts, and an empty min sets no bound.
    TSpecPodHSPhs* Zvlastni(const std::string& podminka, const std::string& urci, const std::string& min = "") {
        TSpecPodHSPhsMN* radky = ciselnik->GetSpecPodHSPhsMN();
        radky->SetNovyPrvekVzdy("SpecPodHSPhs " + urci);
        auto* r = radky->Aktualni<TSpecPodHSPhs>();
        r->PodminHS = podminka;
        r->UrciHS = urci;
        r->MinZastoupHS = min;
        return r;
    }
    TCisHs* Soubor(int cislo, int obmyti, int obnovniDoba) {
        TCisHsMN* seznam = ciselnik->GetCisHsMN();
        seznam->SetNovyPrvekVzdy(std::to_string(cislo));
        auto* hs = seznam->Aktualni<TCisHs>();
        hs->CISLO_HS = cislo;
        hs->OBMYTI = obmyti;
        hs->OBN_DOBA = obnovniDoba;
        return hs;
    }
    // The total and the stock per area are set separately. With 200 and 100, a thinning percentage
    // p gives a DR_TV of 2 * p and an N_ObjemHaTV of p.
    static void Zasoby(TDrevina* d, int zast, int celkem, int naHa) {
        d->ZAST = zast;
        d->DR_ZAS_CEL = celkem;
        d->DR_ZAS_HA = naHa;
    }
    void Poskozeni(TDrevina* d, int druh) {
        d->PoskozeniMN()->SetNovyPrvekVzdy("POSK " + std::to_string(druh));
        d->PoskozeniMN()->GetPoskozeni()->POSKOZ_D = druh;
    }
};

// Thinning from the table ---------------------------------------------------------------------

TEST_F(FacadeProposals, TableThinningSparesSmallSharesOfValuableSpeciesByGroup) {
    // A share of 20 is small enough to be spared and 25 is not. Depending on the species the
    // table's figure is halved (BK, 30 to 15), cut to a third (SM, 32 to 10) or doubled up to 100
    // (BR, 60). The first action doubles BR even with the switch off, NavrhniTVPuv changes nothing
    // without it, and the last action adjusts every group whatever the switch says.
    const struct {
        const char* akce;
        const char* kod;
        // The species' share, then the percentage the table row holds before any sparing.
        int zast, tabulka;
        bool zasetrovat;
        // The percentage expected in the species after sparing, doubling and the cap.
        int procento;
    } pripady[] = {
        {"NavrhniJenKubikyTVTabul", "BK", 20, 30, true, 15},
        {"NavrhniJenKubikyTVTabul", "BK", 20, 30, false, 30},
        {"NavrhniJenKubikyTVTabul", "BR", 20, 60, true, 100},  // doubled, capped
        {"NavrhniJenKubikyTVTabul", "BR", 20, 60, false, 100},
        {"NavrhniJenKubikyTVTabul", "SM", 20, 32, true, 10},  // a third, truncated
        {"NavrhniJenKubikyTVTabul", "BK", 25, 30, true, 30},  // not a small share
        {"NavrhniJenKubikyTVTabul", "KS", 20, 30, true, 30},  // group 4
        {"NavrhniJenKubikyTVTabul", "XY", 20, 30, true, 30},  // no code of the table
        {"NavrhniJenKubikyTVTabul", "BK", 20, 0, true, 0},
        {"NavrhniTVPuv", "BR", 20, 30, false, 30},  // no sparing at all without the switch
        {"NavrhniTVPuv", "BR", 20, 30, true, 60},
        {"NavrhniTVPuv", "OR", 10, 30, true, 10},
        {"NavrhniKubikyTVTabulVynechModre", "BK", 20, 30, false, 15},  // every group, always
        {"NavrhniKubikyTVTabulVynechModre", "JIV", 20, 30, false, 60},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::string(p.akce) + " " + p.kod + " " + std::to_string(p.zasetrovat));
        // The row of the case before would still be in the list and could apply as well.
        ciselnik->GetProbirkaPhsMN()->FreeAll();
        Probirka(p.kod, p.tabulka);
        StavModelu().ZasetrovatHodnotnePrimesy = p.zasetrovat;
        bk->SetDR_ZKR(p.kod);
        Zasoby(bk, p.zast, 200, 100);
        // No proposal yields -1, so even the case that expects 0 shows that a value was written.
        bk->N_ProcentoTV = -1;
        Spust(p.akce);
        EXPECT_EQ(bk->N_ProcentoTV, p.procento);
        EXPECT_EQ(bk->DR_TV, 2 * p.procento);
        EXPECT_EQ(bk->N_ObjemHaTV, p.procento);
    }
}

TEST_F(FacadeProposals, TableThinningTakesTheLastApplyingRowAndRestoresTheCurrentSpecies) {
    // Of the rows that name a species and whose condition holds, the last one counts. SM meets
    // only this one and gets 10. BK also meets the second and gets 20, as the third fails on age
    // and the fourth names another species.
    Probirka("SM,BK", 10, " vzdy ");
    Probirka("SM, BK", 20, "DR_ZKR = 'BK'");  // read from the species being processed
    Probirka("BK", 40, "VEK > 100");
    Probirka("JD", 50);
    Zasoby(sm, 50, 100, 100);
    Zasoby(bk, 50, 100, 100);
    // The proposal walks through all the species, so SM is made current here to see that it is
    // current again at the end.
    Aktualni(sm);
    // The species' cells keep their colours while the storey has no attributes.
    ASSERT_EQ(etaz->SadaVlastnosti(), nullptr);
    Obarvi(sm, {"N_ProcentoTV", "DR_TV"});
    Spust("NavrhniJenKubikyTVTabul");
    EXPECT_EQ(BarvaPolicka(sm, "DR_TV"), clAqua);
    // Once the storey has an attribute set, the same kind of proposal resets colours, both its own
    // TV_NAL and the species' DR_TV, to clInfoBk.
    Obarvi(etaz, {"TV_NAL"});
    Spust("NavrhniTVPuv");
    EXPECT_EQ(sm->N_ProcentoTV, 10);
    EXPECT_EQ(bk->N_ProcentoTV, 20);
    EXPECT_EQ(bk->DR_TV, 20);
    EXPECT_EQ(etaz->GetDrevinaMN()->GetAktualniPrvek(), sm);
    EXPECT_TRUE(sm->BylEditovan && bk->BylEditovan && etaz->BylEditovan);
    EXPECT_EQ(BarvaPolicka(etaz, "TV_NAL"), clInfoBk);
    EXPECT_EQ(BarvaPolicka(sm, "DR_TV"), clInfoBk);

    // A species no row names is only marked edited.
    ciselnik->GetProbirkaPhsMN()->FreeAll();
    Probirka("JD", 50);
    sm->BylEditovan = false;
    // Only JD is listed, so SM keeps its earlier 10 and still gets the edited mark.
    Spust("NavrhniJenKubikyTVTabulVyhledy");
    EXPECT_TRUE(sm->BylEditovan);
    EXPECT_EQ(sm->N_ProcentoTV, 10);

    // A condition that cannot be built ends the proposal at its caller.
    Probirka("SM", 50, "VEK = ");
    // The action is run through its property entry with 0, that is False, and the error from the
    // half-written condition must come out of this call.
    EXPECT_ANY_THROW(ClassOf<TLHCPrezCele>()->FindProperty("NavrhniTVPuv")->SetOrd(fasada, 0));
}

TEST_F(FacadeProposals, SkippingHandEnteredCellsKeepsTheirPercentageAndRecomputesTheVolumes) {
    Probirka("SM,BK", 40);
    Zasoby(sm, 50, 200, 100);
    Zasoby(bk, 50, 200, 100);
    sm->N_ProcentoTV = 25;
    sm->DR_TV = 7;
    // Only clAqua marks a cell as entered by hand. The yellow one of BK is proposed as usual and
    // gets 40.
    Obarvi(sm, {"DR_TV"});
    Obarvi(bk, {"DR_TV"}, clYellow);
    Spust("NavrhniKubikyTVTabulVynechModre");
    EXPECT_EQ(sm->N_ProcentoTV, 25);
    // The kept 25 percent of a stock of 200 gives 50, which replaces the stale 7; the percentage
    // is protected, the volume derived from it is not.
    EXPECT_EQ(sm->DR_TV, 50);
    EXPECT_EQ(sm->N_ObjemHaTV, 25);
    EXPECT_EQ(BarvaPolicka(sm, "DR_TV"), clAqua);
    EXPECT_EQ(bk->N_ProcentoTV, 40);
    EXPECT_EQ(bk->DR_TV, 80);
    EXPECT_EQ(BarvaPolicka(bk, "DR_TV"), clYellow);
}

TEST_F(FacadeProposals, TheStoreyPartOfAThinningProposal) {
    etaz->ETAZ_PS = 1.25;
    // 40 is the last age at which the urgency is "1"; from 41 on it is "0".
    for (const auto& [vek, nal] : {std::pair{40, "1"}, std::pair{41, "0"}}) {
        etaz->VEK = vek;
        // Emptied for each age, so that a value left from the first pass cannot pass for the
        // second.
        etaz->TV_NAL.clear();
        Spust("NavrhniTVPuv");
        EXPECT_EQ(etaz->TV_NAL, nal) << vek;
    }
    EXPECT_DOUBLE_EQ(etaz->TV_P, 1.25);
    EXPECT_EQ(etaz->TV_POC, 1);

    // Only the area.
    etaz->TV_P = 0;
    // A percentage set by hand shows that this proposal stays out of the species and writes the
    // area alone.
    bk->N_ProcentoTV = 3;
    Spust("NavrhniTVJenPlochu");
    EXPECT_DOUBLE_EQ(etaz->TV_P, 1.25);
    EXPECT_EQ(bk->N_ProcentoTV, 3);

    Spust("NavrhniPror");
    EXPECT_DOUBLE_EQ(etaz->PRO_P, 1.25);
    EXPECT_EQ(etaz->PRO_NAL, "1");
    EXPECT_EQ(etaz->PRO_POC, 1);
}

TEST_F(FacadeProposals, ThinningByTheRegulationOrByTheTableAsTheSwitchSays) {
    Probirka("SM,BK", 40);
    Zasoby(sm, 50, 200, 100);
    Zasoby(bk, 50, 200, 100);
    etaz->VEK = 40;
    etaz->ZAKM = 10;
    // The regulation's percentage is taken from the species itself. It must differ from the
    // table's 40, or the two sources could not be told apart below.
    const int predpis = bk->GetSpocteneN_ProcentoTV();
    ASSERT_NE(predpis, 40);
    Spust("NavrhniTVDleVyhl");
    EXPECT_EQ(bk->N_ProcentoTV, predpis);
    EXPECT_EQ(bk->DR_TV, 2 * predpis);
    // The same action now takes the percentage from the table rows.
    StavModelu().probirky_Z_Tabulky = true;
    Spust("NavrhniTVDleVyhl");
    EXPECT_EQ(bk->N_ProcentoTV, 40);
    EXPECT_EQ(etaz->TV_NAL, "1");
}

// Felling and afforestation -------------------------------------------------------------------

TEST_F(FacadeProposals, FellingProposalSharesTheStockOverTheGroupArea) {
    // No felling percentage comes out for this age, so the whole storey area of 1.5 is proposed,
    // and with it all 300 of the spruce stock.
    etaz->ETAZ_PS = 1.5;
    Zasoby(sm, 50, 300, 200);
    Obarvi(etaz, {"TO_NAL", "TO_P_TAX"});
    Spust("NavrhniTO");
    EXPECT_DOUBLE_EQ(etaz->TO_P, 1.5);  // no felling percentage: the storey's area
    EXPECT_EQ(etaz->TO_NAL, "0");
    EXPECT_EQ(etaz->TO_DUVOD, "0");
    EXPECT_EQ(etaz->TO_ZPUSOB, "2");
    EXPECT_EQ(BarvaPolicka(etaz, "TO_NAL"), clInfoBk);
    EXPECT_EQ(sm->DR_TO, 300);

    etaz->ETAZ_PS = 2;
    etaz->VEK = 95;
    etaz->OBMYTI = 100;
    etaz->OBN_DOBA = 30;
    const int procento = etaz->GetPROC_HS();
    // A percentage of 0 would take the branch tested above, where the whole area is proposed, and
    // the formula below would not be reached.
    ASSERT_GT(procento, 0);
    Spust("NavrhniTO");
    EXPECT_DOUBLE_EQ(etaz->TO_P, procento * 2 / 100.0);

    // A group without area: nothing to divide, the species still edited.
    skupina->Plocha = 0;
    sm->BylEditovan = false;
    Spust("NavrhniTO");
    // The group's area is the divisor of the species' volume; with 0 the proposal writes 0.
    EXPECT_EQ(sm->DR_TO, 0);
    EXPECT_TRUE(sm->BylEditovan);
}

TEST_F(FacadeProposals, InterventionByTheManagementSetAtTheStoreysAge) {
    TCisHs* obnova = Soubor(245, 100, 30);
    obnova->POC_MYTKLID = 60;
    // This set starts its interventions at 10, 40 and 90. Age 20 therefore falls to cleaning, 50
    // to thinning, and 95 gets nothing.
    TCisHs* mlady = Soubor(11, 100, 5);
    mlady->POC_PROR = 10;
    mlady->POC_PROB = 40;
    mlady->POC_MYTKLID = 90;
    etaz->ETAZ_PS = 1;
    const struct {
        int hs, vek;
        const char* zasah;
        bool tezba, probirka, prorezavka;
    } pripady[] = {{245, 75, "t4", true, false, false},
                   {11, 20, "p1", false, false, true},
                   {11, 50, "v10", false, true, false},
                   {11, 95, "o", false, false, false},
                   {999, 50, "neni soubor", false, false, false}};
    // Set 999 is in no list and proposes nothing, just like a set with no intervention at the
    // storey's age.
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.zasah);
        etaz->HS = p.hs;
        etaz->VEK = p.vek;
        // With all three areas at 0, the one above 0 afterwards tells which proposal was run.
        etaz->TO_P = etaz->TV_P = etaz->PRO_P = 0;
        // The decision is checked before the action, so a failure shows whether the choice or its
        // execution is wrong.
        ASSERT_EQ(etaz->GetzasahDlePHS(), p.zasah);
        Spust("NavrhniZasahDlePHS");
        EXPECT_EQ(etaz->TO_P > 0, p.tezba);
        EXPECT_EQ(etaz->TV_P > 0, p.probirka);
        EXPECT_EQ(etaz->PRO_P > 0, p.prorezavka);
    }
}

TEST_F(FacadeProposals, AfforestationOfAFellingOrOfAClearing) {
    etaz->VEK = 50;
    // The felled 0.4 becomes the area to afforest, with kind "3".
    etaz->TO_P = 0.4;
    Spust("NavrhniZalesneni");
    ASSERT_EQ(etaz->GetZalesneniMN()->GetCount(), 1);
    EXPECT_EQ(etaz->GetZalesneniMN()->GetAktualniPrvek(), etaz->ZalesneniIndexem(0));
    EXPECT_EQ(etaz->GetZAL_DRUH(), "3");
    EXPECT_DOUBLE_EQ(etaz->GetZAL_P_TAX(), 0.4);
    // An afforestation area there already: nothing.
    Spust("NavrhniZalesneni");
    EXPECT_EQ(etaz->GetZalesneniMN()->GetCount(), 1);

    // The area of the first proposal has to be gone, since an area already there stops a new one.
    etaz->ZrusZalesneni();
    // TO_P is still 0.4, so age 0 takes precedence over the felling: kind "1" on the whole 1.5.
    // The kind is written both to the storey and to its row.
    etaz->VEK = 0;
    Spust("NavrhniZalesneni");
    EXPECT_EQ(etaz->GetZAL_DRUH(), "1");
    EXPECT_EQ(etaz->ZalesneniIndexem(0)->ZAL_DRUH, "1");
    EXPECT_DOUBLE_EQ(etaz->GetZAL_P_TAX(), 1.5);
}

TEST_F(FacadeProposals, CancellingInterventionsAsksOnlyWhenThereAreAny) {
    etaz->BylEditovan = false;
    Spust("ZeptejZrusZasahy");
    EXPECT_TRUE(dotazy.polozene.empty());
    // Nothing was there to cancel and nobody was asked, yet the storey is marked edited.
    EXPECT_TRUE(etaz->BylEditovan);

    etaz->TV_P = 0.5;
    etaz->TV_POC = 2;
    etaz->TV_NAL = "1";
    etaz->TO_P = 0.3;
    bk->DR_TV = 12;
    bk->N_ProcentoTV = 10;
    bk->DR_TO = 40;
    sm->BylEditovan = false;
    etaz->GetZalesneniMN()->SetNovyPrvekVzdy("ZAL SM");
    dotazy.Odpovez(false);
    Spust("ZeptejZrusZasahy");
    ASSERT_EQ(dotazy.polozene.size(), 1u);
    EXPECT_EQ(dotazy.polozene[0].Titulek, "Dotaz");
    EXPECT_EQ(dotazy.polozene[0].Radek1, "V etáži už je hospodářský zásah.");
    EXPECT_EQ(dotazy.polozene[0].Radek2, "Mám jej zrušit a navrhnout dle PHS?");
    EXPECT_EQ(dotazy.polozene[0].Radek3, "");
    // After the answer no, the thinning area stays as it was.
    EXPECT_DOUBLE_EQ(etaz->TV_P, 0.5);

    dotazy.Odpovez(true);
    Spust("ZeptejZrusZasahy");
    EXPECT_DOUBLE_EQ(etaz->TV_P, 0);
    EXPECT_EQ(etaz->TV_POC, 0);
    // Cancelling clears areas, counts, percentages and volumes but leaves the urgency code.
    EXPECT_EQ(etaz->TV_NAL, "1");
    EXPECT_DOUBLE_EQ(etaz->TO_P, 0);
    EXPECT_EQ(bk->DR_TV, 0);
    EXPECT_EQ(bk->N_ProcentoTV, 0);
    EXPECT_EQ(bk->DR_TO, 0);
    // SM had no intervention of its own; every species is marked edited, not only those that had
    // something to clear.
    EXPECT_TRUE(sm->BylEditovan);
    EXPECT_EQ(etaz->GetZalesneniMN()->GetCount(), 0);

    // Nothing without a current storey.
    lhc->AktualniPorostniSkupinaVzdy()->GetEtazMN()->FreeAll();
    Spust("ZeptejZrusZasahy");
    // Without a storey the action ends without creating one.
    EXPECT_EQ(lhc->AktualniPorostniSkupinaVzdy()->GetEtazMN()->GetCount(), 0);
}

// Management set ------------------------------------------------------------------------------

struct FacadeManagementSet : FacadeProposals {
    // None of the rows in these tests leads to 501, so a different value shows that the
    // computation wrote HS, and an unchanged one that it did not.
    FacadeManagementSet() { etaz->HS = 501; }
    // The search's failures are kept, not shown, so that only this computation's messages show.
    void Vypocti() {
        etaz->ChybaHSDlePhs = "ZAPIS CHYBU";
        Spust("VypoctiHospSoub");
    }
};

TEST_F(FacadeManagementSet, SpeciesSharesMeetingARowsConditionChooseItsSet) {
    Zasoby(sm, 60, 0, 0);
    Zasoby(bk, 40, 0, 0);
    // The beech's 40 exceeds the minimum of 30, while the spruce's 60 does not exceed 70. Set 245
    // wins although the spruce has the larger share.
    TSpecPodHSPhs* buk = Zvlastni("DR_ZKR = 'BK'", "245", "30");
    TSpecPodHSPhs* smrk = Zvlastni("DR_ZKR = 'SM'", "231", "70");
    Vypocti();
    EXPECT_EQ(buk->ZastoupHS, 40);
    EXPECT_EQ(smrk->ZastoupHS, 60);
    EXPECT_EQ(etaz->HS, 245);
    EXPECT_TRUE(etaz->BylEditovan);
    EXPECT_EQ(etaz->GetDrevinaMN()->GetAktualniPrvek(), bk);  // the last processed

    // No minimum exceeded: the largest share of at least 50 decides.
    buk->MinZastoupHS = "40";
    // A minimum has to be exceeded, so 40 against 40 fails, as 60 against 70 still does. The 60 of
    // SM is then the largest share and reaches 50, which gives 231.
    etaz->HS = 501;
    Vypocti();
    EXPECT_EQ(etaz->HS, 231);
    // The spruce row applies to no species now, and the beech's 40 neither exceeds its minimum nor
    // reaches 50, so no special row decides.
    smrk->PodminHS = "VEK > 200";
    etaz->HS = 501;
    Vypocti();
    EXPECT_EQ(etaz->HS, 0);  // the search's answer stays, whatever it is for empty tables
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
}

TEST_F(FacadeManagementSet, TheSearchsSetStandsUnlessASpecialRowDecides) {
    // Tables from which the search finds a set for the storey.
    skupina->LT = "3K1";
    // The lists must fit together for a set to be found. LT "3K1" belongs to "3K" in column 0,
    // category "10a" with the species SM and BK leads to row 1, and row 1 holds "431" in column 0.
    ciselnik->GetLesTypPhsMN()->SetNovyPrvekVzdy("1");
    ciselnik->GetLesTypPhsMN()->Aktualni<TLesTypPhs>()->SlLesTyp[0] = "3K";
    TPorost* porost = lhc->AktualniPorostVzdy();
    porost->GetKategorie1MN()->SetNovyPrvekVzdy("10a");
    porost->GetKategorie1MN()->Aktualni<TKategorie1>()->KATEGORIE = "10a";
    ciselnik->GetDrKtgPhsMN()->SetNovyPrvekVzdy("1");
    auto* radek = ciselnik->GetDrKtgPhsMN()->Aktualni<TDrKtgPhs>();
    radek->CisRadku = 1;
    radek->Ktg_ZvlSt = "10a";
    radek->ZkrDrev = "SM,BK";
    ciselnik->GetHospSoubPhsMN()->SetNovyPrvekVzdy("1");
    auto* soubor = ciselnik->GetHospSoubPhsMN()->Aktualni<THospSoubPhs>();
    soubor->CisRad1 = 1;
    soubor->SlHospSoub[0] = "431";
    Zasoby(sm, 60, 0, 0);
    Zasoby(bk, 40, 0, 0);
    // The storey's own search gives the expected value. It must not be 0, the result for empty
    // tables, or the comparison below would prove nothing.
    const int nalezeny = etaz->GetHSdleKLEWinNas();
    ASSERT_NE(nalezeny, 0);
    Vypocti();
    EXPECT_EQ(etaz->HS, nalezeny);
    // The beech's 40 exceeds the 30 asked for, so this row replaces the set that the search found.
    Zvlastni("DR_ZKR = 'BK'", "245", "30");
    Vypocti();
    EXPECT_EQ(etaz->HS, 245);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FacadeManagementSet, ASpeciesWithDamageCountsUnderItsFirstDamageRowThatMeetsARow) {
    Zasoby(sm, 60, 0, 0);
    Zasoby(bk, 40, 0, 0);
    Poskozeni(bk, 17);
    Poskozeni(bk, 26);
    Poskozeni(bk, 30);
    TSpecPodHSPhs* r26 = Zvlastni("POSKOZ_D = 26", "261", "90");
    TSpecPodHSPhs* r30 = Zvlastni("POSKOZ_D >= 26", "301", "90");
    Vypocti();
    EXPECT_EQ(r26->ZastoupHS, 40);
    // Damage 26 already meets the second row. If damage 30 were counted too, the same 40 would be
    // added twice and give 80.
    EXPECT_EQ(r30->ZastoupHS, 40);  // not again under the third row
    // The walk over the damage rows stops at the first one that meets a condition, the second
    // here, and leaves it current.
    EXPECT_EQ(bk->PoskozeniMN()->GetAktualniPrvek(), bk->PoskozeniIndexem(1));
}

TEST_F(FacadeManagementSet, AStoreyWithoutSpeciesTakesEveryRowWhoseConditionHolds) {
    BezDrevin();
    etaz->VEK = 0;
    // Each row whose condition holds overwrites the set, so the last one wins: 601 is replaced by
    // "6x03", which is read as 603 without its letter, and "604" does not hold at age 0.
    Zvlastni("VEK = 0", "601");
    // A condition that cannot be built is reported and passed over here, and the rows after it
    // still count; in a thinning proposal the same error ends the action.
    Zvlastni("VEK = ", "602");
    Zvlastni("VEK < 5", "6x03");
    Zvlastni("VEK > 5", "604");
    Vypocti();
    EXPECT_EQ(etaz->HS, 603);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"chyba v podmínce VEK = "});
}

TEST_F(FacadeManagementSet, AHandEnteredSetIsReplacedOnlyOnYes) {
    Zasoby(bk, 40, 0, 0);
    Zvlastni("DR_ZKR = 'BK'", "245", "30");
    // The question comes from this clAqua mark together with a computed set, 245, that differs
    // from the stored 501.
    Obarvi(etaz, {"HS"});
    dotazy.Odpovez(false);
    Vypocti();
    ASSERT_EQ(dotazy.polozene.size(), 1u);
    const TDotaz& d = dotazy.polozene[0];
    EXPECT_EQ(d.Titulek, "Dotaz na změnu hospodářského souboru.");
    EXPECT_EQ(d.Radek1, "Hospodářský soubor 501 byl zadán ručně, ale dle KleWin zde má být soubor 245.");
    EXPECT_EQ(d.Radek2, "Ma se soubor 501 přepsat na 245?");
    EXPECT_TRUE(d.FokusAno);
    EXPECT_EQ(etaz->HS, 501);
    // After no, the cell is still marked as entered by hand, so the next computation asks again.
    EXPECT_EQ(BarvaPolicka(etaz, "HS"), clAqua);

    dotazy.Odpovez(true);
    Vypocti();
    EXPECT_EQ(etaz->HS, 245);
    // After yes the mark turns yellow, as the value now comes from the computation.
    EXPECT_EQ(BarvaPolicka(etaz, "HS"), clYellow);
    // The same set again: nothing to ask.
    Vypocti();
    // The two questions are those answered no and yes; the last run found 245 already stored.
    EXPECT_EQ(dotazy.polozene.size(), 2u);
}

}  // namespace
