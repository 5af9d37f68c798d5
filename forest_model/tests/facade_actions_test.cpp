// Actions over the unit's current elements.
#include "forest_model/facade_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forest_model/facade_checks.h"
#include "forest_model/tests/facade_fixture.h"
#include "platform/rtl/date_time.h"

namespace {

using forest_test::FacadeUnit;

// Runs the facade's actions, either as functions on the unit or by writing to their published
// names, and then reads the model, the cell colours, the messages and the questions asked. An
// action works on the rows that are current, so a test first picks or creates them, and a row just
// added to a set becomes its current one. Row counts start from the two species, SM and BK, that
// the base fixture builds. The run-state switches outlive a facade, and the base fixture resets
// them before and after each test.
struct FacadeActions : FacadeUnit {
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();

    // Sub-compartments of the current compartment with these designations, the last current.
    void Dilce(const std::vector<std::string>& dilce) {
        // Emptying this set drops the branch the fixture was built on, so a test that calls Dilce
        // looks up the current sub-compartment through lhc again and leaves etaz, sm and bk alone.
        TDilecMN* sada = lhc->AktualniOddeleniVzdy()->DilecMN();
        sada->FreeAll();
        for (const std::string& d : dilce) {
            // Every row gets the same text here; the designation that the duplicate check compares
            // is the one SetDIL writes on the next line.
            sada->SetNovyPrvek("x");
            sada->GetDilec()->SetDIL(d);
        }
    }
};

TEST_F(FacadeActions, TidyingKeepsAFirstCharacterOrLeavesTheDesignation) {
    TDilec* dilec = lhc->AktualniDilecVzdy();
    TPorost* porost = lhc->AktualniPorostVzdy();
    // The first character that is not a blank is kept, in upper case for DIL and in lower case for
    // POR, so " ab" gives "A" and "a". A text of blanks has no such character and comes back at
    // its full length.
    const struct {
        const char* zadano;
        const char* dil;
        const char* por;
    } pripady[] = {{" ab", "A", "a"}, {"Bc", "B", "b"}, {"", "", ""}, {"   ", "   ", "   "}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::string("'") + p.zadano + "'");
        dilec->DIL = porost->POR = p.zadano;
        // Both flags are cleared for every case, because an earlier case that changed the
        // designation leaves them set.
        dilec->BylEditovan = porost->BylEditovan = false;
        UpravDIL(*lhc);
        UpravPOR(*lhc);
        EXPECT_EQ(dilec->DIL, p.dil);
        EXPECT_EQ(porost->POR, p.por);
        // The edited flag follows a real change: "Bc" becomes "B" and sets it, while the empty and
        // the blank text come back equal and leave it false.
        EXPECT_EQ(dilec->BylEditovan, std::string(p.zadano) != p.dil);
    }
    skupina->DAN = "  ";
    UpravDAN(*lhc);
    EXPECT_EQ(skupina->DAN, "  ");
    // Blanks inside the text go as well as the leading one, and letters are raised: " 3 k 1"
    // becomes "3K1".
    skupina->LT = " 3 k 1";
    UpravLT(*lhc);
    EXPECT_EQ(skupina->LT, "3K1");
    EXPECT_TRUE(skupina->BylEditovan);
}

TEST_F(FacadeActions, DuplicatedDesignationTakesTheNextFreeLetter) {
    // The last A is current and is the one renamed. The search goes on from its own letter, finds
    // B taken and stops at C.
    Dilce({"A", "B", "A"});
    DuplicitaDIL(*lhc);
    EXPECT_EQ(ui.LastText(), "Dilec \"A\" existuje. Přejmenuji stávající dílec na \"C\"");
    EXPECT_EQ(ui.beeps, 32);
    EXPECT_EQ(lhc->AktualniDilecVzdy()->DIL, "C");

    // Past Z the search starts again at the beginning of the alphabet, where A is free.
    Dilce({"Z", "B", "Z"});
    DuplicitaDIL(*lhc);
    EXPECT_EQ(lhc->AktualniDilecVzdy()->DIL, "A");

    // Nothing to do for a designation of its own.
    Dilce({"A", "B"});
    // The messages of the two renamings are still in the list, so silence is shown by an unchanged
    // count.
    const std::size_t predtim = ui.Texts().size();
    DuplicitaDIL(*lhc);
    EXPECT_EQ(ui.Texts().size(), predtim);
    EXPECT_EQ(lhc->AktualniDilecVzdy()->DIL, "B");
}

TEST_F(FacadeActions, WholeAlphabetOfStandsRenamesToADash) {
    TPorostMN* porosty = lhc->AktualniDilecVzdy()->GetPorostMN();
    // The stands the unit was built with must go, so that the set holds exactly the 26 letters and
    // then one duplicate.
    porosty->FreeAll();
    for (char c = 'a'; c <= 'z'; ++c) {
        porosty->SetNovyPrvek(std::string(1, c));
        porosty->GetPorost()->SetPOR(std::string(1, c));
    }
    // The 27th stand repeats "a" while no letter is free, which is the one case where the name
    // becomes "-".
    porosty->SetNovyPrvek("dalsi");
    porosty->GetPorost()->SetPOR("a");
    DuplicitaPOR(*lhc);
    EXPECT_EQ(ui.LastText(), "Oddělení už obsahuje celou abecedu porostů. Přejmenovávám porost na \"-\".");
    EXPECT_EQ(lhc->AktualniPorostVzdy()->POR, "-");
}

TEST_F(FacadeActions, TerrainGroupFromTheTerrainType) {
    // The switch picks the mapping: type 21 gives D with it off and U with it on. It also decides
    // about a type that has no group: 17 clears the stored X with the switch off and keeps it with
    // the switch on. An empty or blank type clears the group under either setting.
    const struct {
        bool morvec;
        const char* pred;
        const char* typ;
        const char* skupina;
    } pripady[] = {
        {false, "X", "21", "D"}, {true, "X", "21", "U"}, {false, "X", "17", ""}, {true, "X", "17", "X"},
        {false, "X", "", ""},    {true, "X", " ", ""},   {false, "", "13", "A"}, {true, "", "45", "L"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::string(p.typ) + (p.morvec ? " switch on" : ""));
        lhc->VerzeProSLPMorvec = p.morvec;
        skupina->Terenni_skupina = p.pred;
        skupina->TER_TYP = p.typ;
        skupina->BylEditovan = false;
        DoplnTerenniSkupinu(*lhc);
        EXPECT_EQ(skupina->Terenni_skupina, p.skupina);
        // Only a changed group counts as an edit, so type 17 with the switch on, which keeps X,
        // must leave the flag false.
        EXPECT_EQ(skupina->BylEditovan, std::string(p.pred) != p.skupina);
    }
}

TEST_F(FacadeActions, AddingSpeciesRows) {
    // The third row is added with a code of three blanks and becomes current.
    PridejDrevinu(*lhc);
    EXPECT_EQ(etaz->GetDrevinaMN()->GetCount(), 3);
    EXPECT_EQ(lhc->AktualniDrevinaVzdy()->DR_ZKR, "   ");
    // The blank row of the first call is still unfilled, so the second call shows that row with a
    // message and adds none.
    PridejDrevinu(*lhc);
    EXPECT_EQ(ui.Texts(),
              std::vector<std::string>{"Prázdný dřevinný řádek existuje. Zobrazuji existujicí dřevinný řádek."});
    EXPECT_EQ(etaz->GetDrevinaMN()->GetCount(), 3);

    BezDrevin();
    // BezDrevin has emptied the species set, so the fixture's two pointers no longer stand for
    // rows of the storey.
    sm = bk = nullptr;
    // With this switch on, a new row offers what is missing to a full share: 100 less the 70 of SM
    // leaves 30, and the cell gets code 5, which stands for clAqua.
    StavModelu().NabizetZast100 = 1;
    etaz->GetDrevinaMN()->SetNovyPrvek("SM");
    etaz->GetDrevina()->ZAST = 70;
    PridejDrevinu(*lhc);
    TDrevina* nova = lhc->AktualniDrevinaVzdy();
    EXPECT_EQ(nova->ZAST, 30);
    EXPECT_EQ(KodBarvy(BarvaPolicka(nova, "ZAST")), 5);

    dotazy.Odpovez(false);
    ZeptejSeAPridejDrevinu(*lhc);
    ASSERT_EQ(dotazy.polozene.size(), 1u);
    EXPECT_EQ(dotazy.polozene[0].Titulek, "Dotaz");
    EXPECT_EQ(dotazy.polozene[0].Radek1, "Mám přidat další dřevinu ?");
}

TEST_F(FacadeActions, RowsNeedTheirOwnerRow) {
    BezDrevin();
    PridejPoskozeni(*lhc);
    EXPECT_EQ(ui.LastText(), "Napřed přidej dřevinu");
    // From here on there is no storey, so the fixture's etaz must not be used; the count below is
    // read through the group.
    skupina->GetEtazMN()->FreeAll();
    PridejDrevinu(*lhc);
    EXPECT_EQ(ui.LastText(), "Napřed přidej etáž");
    PridejZalesneni(*lhc);
    EXPECT_EQ(ui.LastText(), "Napřed přidej etáž");
    // A refused action must not have created a storey while it looked for the current one.
    EXPECT_EQ(skupina->GetEtazMN()->GetCount(), 0);
}

TEST_F(FacadeActions, DamageRowsAddedAndZeroKindsFreed) {
    // An id is given to the beech so that the link in the new damage row can be told from an unset
    // 0.
    bk->RId = 12;
    PridejPoskozeni(*lhc);
    ASSERT_EQ(bk->PoskozeniMN()->GetCount(), 1);
    EXPECT_EQ(bk->Poskozeni()->Vazba, 12);
    // The row added by the action still has kind 0. With this one of kind 26 beside it, the
    // clean-up has one row to free and one to keep, which then moves to index 0.
    bk->PoskozeniMN()->SetNovyPrvek("26");
    bk->Poskozeni()->POSKOZ_D = 26;
    SmazPoskozeni0(*lhc);
    ASSERT_EQ(bk->PoskozeniMN()->GetCount(), 1);
    EXPECT_EQ(bk->PoskozeniIndexem(0)->POSKOZ_D, 26);
}

TEST_F(FacadeActions, AfforestationRowsOfferTheShareOrAreaLeft) {
    // The storey's afforestation area; the first row has no other row beside it and is offered the
    // whole share of 100.
    etaz->SetZAL_P_TAX(0.5);
    PridejZalesneni(*lhc);
    TZalesneni* prvni = lhc->AktualniZalesneniVzdy();
    EXPECT_EQ(prvni->ZAL_DR_P, 100);
    EXPECT_EQ(KodBarvy(BarvaPolicka(prvni, "ZAL_DR_P")), 5);
    // The first row names no species yet, so it is shown again instead of adding another.
    PridejZalesneni(*lhc);
    EXPECT_EQ(ui.LastText(), "Prázdný řádek dřeviny zalesnění existuje. Zobrazuji existujicí dřevinný řádek.");
    prvni->SetZAL_DR("BK");
    // With a species and 0.2 of the area in the first row, the area action offers the rest, 0.5
    // less 0.2, or 0.3. The tolerance below allows for the rounding of that subtraction.
    prvni->ZAL_P = 0.2;
    PridejZalesneniPL(*lhc);
    TZalesneni* druhy = lhc->AktualniZalesneniVzdy();
    EXPECT_NE(druhy, prvni);
    EXPECT_NEAR(druhy->ZAL_P, 0.3, 1e-9);
    // The colour belongs to the cell ZAL_P_st, although the value is held in ZAL_P.
    EXPECT_EQ(KodBarvy(BarvaPolicka(druhy, "ZAL_P_st")), 5);
}

TEST_F(FacadeActions, MovingToTheNextSpeciesStopsAtTheLast) {
    NastavNaPrvniDrevinu(*lhc);
    EXPECT_EQ(lhc->AktualniDrevinaVzdy(), sm);
    EXPECT_EQ(PosledniDrevina(*lhc), 0);
    NastavNaDalsiDrevinu(*lhc);
    EXPECT_EQ(lhc->AktualniDrevinaVzdy(), bk);
    // At the last species a further step neither wraps to the first nor leaves the storey without
    // a current one.
    NastavNaDalsiDrevinu(*lhc);
    EXPECT_EQ(lhc->AktualniDrevinaVzdy(), bk);
    EXPECT_EQ(PosledniDrevina(*lhc), 1);
    // Without any storey the question whether this is the last species is answered with 0 and does
    // not fail.
    skupina->GetEtazMN()->FreeAll();
    EXPECT_EQ(PosledniDrevina(*lhc), 0);
}

TEST_F(FacadeActions, SiteIndexIsAskedAboutOnlyWhenItChanges) {
    bk->VYSKA = 20;
    etaz->VEK = 60;
    // With the stored index equal to the computed one, a new computation would change nothing, so
    // no question is put.
    bk->BON_A = bk->GetBON_AVypoctena();
    ZeptejSeAVypoctiBonA(*lhc);
    EXPECT_TRUE(dotazy.polozene.empty());

    // Two above the computed value, with the cell marked clAqua as entered by hand: now the user
    // is asked. After yes the computed value is stored and the cell turns to code 1, clWhite.
    bk->BON_A = bk->GetBON_AVypoctena() + 2;
    dotazy.Odpovez(true);
    Obarvi(bk, {"BON_A"});
    ZeptejSeAVypoctiBonA(*lhc);
    ASSERT_EQ(dotazy.polozene.size(), 1u);
    EXPECT_EQ(dotazy.polozene[0].Radek1, "Mám u dřeviny BKznovu vypočítat bonitu, přestože byla zadána ručně?");
    EXPECT_EQ(bk->BON_A, bk->GetBON_AVypoctena());
    EXPECT_EQ(KodBarvy(BarvaPolicka(bk, "BON_A")), 1);
}

TEST_F(FacadeActions, StockingComputedOverAHandEnteredOneIsAnnounced) {
    etaz->ETAZ_PS = etaz->ETAZ_PP = 2;
    etaz->ZAKM = 7;
    // Each species holds 200 on an area of 2, which is 100 per unit of area, and that equals its
    // table stock of 200 at a share of 50. Both are thus at the full stock, for which the result
    // is 10.
    for (TDrevina* d : {sm, bk}) {
        d->ZAST = 50;
        d->ZAS_TAB_HA = 200;
        d->DR_ZAS_CEL = 200;
    }
    // The clAqua mark is what makes the change from 7 to 10 be announced; afterwards the cell has
    // code 2, clYellow.
    Obarvi(etaz, {"ZAKM"});
    VypoctiZakmeneni(*lhc);
    EXPECT_EQ(etaz->ZAKM, 10);
    EXPECT_TRUE(etaz->BylEditovan);
    EXPECT_EQ(ui.LastText(), "Zakmenění bylo zadáno ručně, ale neodpovídá vypočítanému, bude změněno.");
    EXPECT_EQ(KodBarvy(BarvaPolicka(etaz, "ZAKM")), 2);

    // A selection forest keeps its stocking.
    etaz->ZAKM = 7;
    // The stocks are still those that gave 10, so it is Vyb_Les alone that keeps the 7.
    lhc->AktualniPorostVzdy()->Vyb_Les = "A";
    VypoctiZakmeneni(*lhc);
    EXPECT_EQ(etaz->ZAKM, 7);
}

TEST_F(FacadeActions, RotationWithoutAManagementSetRowIsZero) {
    // Values other than 0 are stored first, so that the zeros below show that they were
    // overwritten and not merely left.
    etaz->OBMYTI = 110;
    etaz->OBN_DOBA = 30;
    etaz->POC_OBNOVY = 91;
    VypoctiObmytiObnDobu(*lhc);
    EXPECT_EQ(etaz->OBMYTI, 0);
    EXPECT_EQ(etaz->OBN_DOBA, 0);
    EXPECT_EQ(etaz->POC_OBNOVY, 0);
    EXPECT_TRUE(etaz->BylEditovan);
    VypoctiHOSP_ZP(*lhc);
    EXPECT_EQ(skupina->HOSP_ZP, 1);
}

TEST_F(FacadeActions, HandEnteredMZDKeptWhenTheUserSaysNo) {
    etaz->MZD = 35;
    // The cell that carries the colour of MZD is named MZDs. After the answer no, the value, the
    // colour and the edited flag all stay.
    Obarvi(etaz, {"MZDs"});
    dotazy.Odpovez(false);
    DoplnMZD(*lhc);
    ASSERT_EQ(dotazy.polozene.size(), 1u);
    EXPECT_EQ(dotazy.polozene[0].Titulek, "Dotaz");
    EXPECT_EQ(dotazy.polozene[0].Radek1, "V etáži už je MZD zadáno ručně.");
    EXPECT_EQ(dotazy.polozene[0].Radek2, "Mám jej zrušit a navrhnout dle PHS?");
    EXPECT_EQ(etaz->MZD, 35);
    EXPECT_EQ(KodBarvy(BarvaPolicka(etaz, "MZDs")), 5);
    EXPECT_FALSE(etaz->BylEditovan);
}

TEST_F(FacadeActions, ZeroDivisorsChangeNothing) {
    Obarvi(etaz, {"ETAZ_PS"});
    // The storey's share is its area divided by the group's, so a group area of 0 leaves the
    // stored 40 alone and marks nothing edited.
    skupina->Plocha = 0;
    etaz->PODIL_ET = 40;
    DoplnPODIL_ETdleETAZ_PS(*lhc);
    EXPECT_EQ(etaz->PODIL_ET, 40);
    EXPECT_FALSE(etaz->BylEditovan);

    // No stored afforestation area and rows of no area: ZAL_P_TAX reads 0.
    TZalesneni* radek = lhc->AktualniZalesneniVzdy();
    radek->ZAL_DR_P = 60;
    DopoctiZAL_DR_P(*lhc);
    EXPECT_EQ(radek->ZAL_DR_P, 60);
    EXPECT_FALSE(radek->BylEditovan);

    // With an area the share follows.
    etaz->SetZAL_P_TAX(0.5);
    // 0.2 of the 0.5 gives a share of 40, which replaces the stored 60.
    radek->ZAL_P = 0.2;
    DopoctiZAL_DR_P(*lhc);
    EXPECT_EQ(radek->ZAL_DR_P, 40);
    // An area of 1 in a group of 4 gives 25.
    skupina->Plocha = 4;
    etaz->ETAZ_PS = 1;
    DoplnPODIL_ETdleETAZ_PS(*lhc);
    EXPECT_EQ(etaz->PODIL_ET, 25);
}

TEST_F(FacadeActions, BlankStatusBeingEnteredSurvivesTheRebuild) {
    // With the switch off, statuses come from the combined table, which is the path under test.
    StavModelu().DoplnovatKtgZvlOchrZeSamostTabulek = false;
    TPorost* porost = lhc->AktualniPorostVzdy();
    for (bool novy : {false, true}) {
        SCOPED_TRACE(novy ? "new stand" : "stand from the data");
        porost->Puvodni_oznaceni = novy ? TObecnyLesniPrvek::ZnackaNoveho : "";
        TZvlStMN* sada = porost->GetZvlStMN();
        sada->FreeAll();
        // The filled status 7 is dropped by the rebuild, while the blank one after it must survive
        // as the very same object and stay current, because the user is still entering it.
        porost->SetZVL_ST_Pridej("7");
        sada->SetNovyPrvek("   ");
        TZvlSt* prazdny = sada->Aktualni<TZvlSt>();
        ASSERT_NE(prazdny, nullptr);
        // The combined table gives no status here.
        DoplnZvlSt(*lhc);
        ASSERT_EQ(sada->GetCount(), 1);
        EXPECT_EQ(sada->GetElement(0), prazdny);
        EXPECT_EQ(sada->Aktualni<TZvlSt>(), prazdny);
        // A stand from the data keeps the dropped status in its list of deleted ones; a new stand
        // does not. The list is emptied afterwards so that the next pass counts from 0.
        EXPECT_EQ(porost->GetSmazaneZvlStMN()->GetCount(), novy ? 0 : 1);
        porost->GetSmazaneZvlStMN()->FreeAll();
    }
}

TEST_F(FacadeActions, YearOfStockIsToday) {
    int rok = 0, mesic = 0, den = 0;
    rtl::DecodeDate(rtl::Now(), rok, mesic, den);
    DoplnRok_zjisteni_zasoby(*lhc);
    EXPECT_EQ(etaz->Rok_zjisteni_zasoby, rok);
}

TEST_F(FacadeActions, WritingFalseRunsTheAction) {
    Spust("PridejDrevinu");
    EXPECT_EQ(etaz->GetDrevinaMN()->GetCount(), 3);
    // True starts the action just as the False in Spust does: the write itself is the trigger.
    EXPECT_TRUE(SetPropertyByName(&fasada, "NastavNaPrvniDrevinu", "True"));
    EXPECT_EQ(lhc->AktualniDrevinaVzdy(), sm);
    // Every action runs on the small unit, each after the ones before.
    for (const TAkceFasady& a : AkceFasady()) {
        SCOPED_TRACE(a.vlastnost);
        Spust(a.vlastnost);
    }
}

TEST_F(FacadeActions, SwitchesAreOneSetForEveryFacade) {
    TLHCPrezCele druha;
    // A second facade on the same unit. A switch written through one must be read through the
    // other, in both directions, because neither keeps a copy of its own.
    druha.SetLHC(lhc);
    EXPECT_EQ(Cti("ProvadetDrevinaExit"), 1);
    EXPECT_EQ(Cti("ZobrazovatPoskozeni"), 0);
    Spust("NastavNeProvadetExitDreviny");
    Spust("NastavZobrazovatPoskozeni");
    EXPECT_EQ(GetPropertyValueByName(&druha, "ProvadetDrevinaExit"), "0");
    EXPECT_EQ(GetPropertyValueByName(&druha, "ZobrazovatPoskozeni"), "1");
    EXPECT_TRUE(SetPropertyByName(&druha, "NastavProvadetExitDreviny", "False"));
    EXPECT_EQ(Cti("ProvadetDrevinaExit"), 1);
    Spust("NastavNabizetZast100");
    Spust("NastavNezobrazovatNMD_DTO");
    EXPECT_EQ(StavModelu().NabizetZast100, 1);
    EXPECT_TRUE(StavModelu().NezobrazovatNMD_DTO);

    // An enumeration property is written by the name of its value.
    EXPECT_TRUE(SetPropertyByName(&fasada, "ZpusobVyplneniPovinnehoMZD", "dleBorvan"));
    EXPECT_EQ(lhc->ZpusobVyplneniPovinnehoMZD, dleBorvan);
    Spust("ObnovObrazovku");
    EXPECT_TRUE(ui.Texts().empty());
}

}  // namespace
