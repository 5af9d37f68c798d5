// Checks, colour codes and warnings over the unit's current elements.
#include "forest_model/facade_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "forest_model/tests/facade_fixture.h"
#include "framework/core/properties.h"

namespace {

using forest_test::FacadeUnit;

// Covers what the facade reports about the current elements: yes-or-no checks, colour codes of
// cells and warnings. The walks over the facade's own tables tie each row to a property of its
// level, and the chosen cases then fix the answers. No code table is loaded at the start, so a
// test of a code supplies its own through Tabulka. Likewise an element has no cell colours until
// Obarvi gives it an attribute set. Texts and beeps of the warnings add up over a test, so later
// steps compare with a count taken before.
struct FacadeChecks : FacadeUnit {};

TEST_F(FacadeChecks, EveryCodeCheckReadsANameItsLevelPublishes) {
    for (const auto* tabulka : {&KontrolyKodu(), &KontrolyDruhu()}) {
        for (const TKontrolaKodu& k : *tabulka) {
            SCOPED_TRACE(k.vlastnost);
            TObecnyLesniPrvek* prvek = PrvekUrovne(*lhc, k.uroven);
            ASSERT_NE(prvek, nullptr);
            // With no tables loaded the check answers 0 whatever name it holds, so a misspelt name
            // would not show there; it is looked up in the element's class directly.
            EXPECT_NE(prvek->ClassType()->FindProperty(k.nazev), nullptr) << k.nazev;
            // No code tables: every name is missing or marked.
            EXPECT_EQ(Cti(k.vlastnost), 0);
        }
    }
    // A fixed total makes a row lost from either table fail, which the loop alone would pass over.
    EXPECT_EQ(KontrolyKodu().size() + KontrolyDruhu().size(), 29u);
}

// One code check: the code written to the level's element and the table that names it.
struct TKod {
    const char* kontrola;
    // S is the stand group, P the stand, B the clearing row from AktualniBezlesiVzdy and E the
    // storey.
    char uroven;
    const char* kodVlastnost;
    // The text stored in the element, which may differ in blanks from the key looked up.
    const char* zapsano;
    // The key the table must hold for the check to find it.
    const char* hledano;
    const char* tabulka;
};

// Blanks are treated differently from code to code. DAN " D " is looked up as "D", PLT " 1a" keeps
// its leading blank, and LES_OBL 5 gets one and is looked up as " 5". A change to such a rule
// makes the matching row fail on its last expectation.
const TKod kKody[] = {
    {"CisKVAL_PvPoradku", 'S', "KVAL_P", "3", "3", "tb_Kval_P"},
    {"CisPLT_PSKvPoradku", 'S', "PLT", " 1a", " 1a", "tb_PLT"},
    {"CisHOSP_ZPvPoradku", 'S', "HOSP_ZP", "2", "2", "tb_HZ"},
    {"CisTER_TYPvPoradku", 'S', "TER_TYP", " 7", " 7", "tb_TeTy1"},
    {"CisDANvPoradku", 'S', "DAN", " D ", "D", "tb_Dan"},
    {"CisPOT_VLASTvPoradku", 'S', "POT_VLAST", "4", "4", "tb_Pot_vla"},
    {"CisDRUH_POZvPoradku", 'P', "DRUH_POZ", " 11", " 11", "tb_Druh_poz"},
    {"CisLES_OBLvPoradku", 'P', "LES_OBL", "5", " 5", "tb_LeOb98"},
    {"CisHOSP_TVvPoradku", 'E', "HOSP_TV", " P ", "P", "tb_tvar"},
    {"CisM_Z_ZASOBYvPoradku", 'E', "M_Z_ZASOBY", "2", "2", "tb_ZJZ"},
    {"CisPRO_NALvPoradku", 'E', "PRO_NAL", " 1 ", "1", "tb_nal"},
    {"CisTO_DUVOD_nazevvPoradku", 'E', "TO_DUVOD", " 5 ", "5", "tb_Duv_tezb"},
    {"CisTO_ZPUSOBvPoradku", 'E', "TO_ZPUSOB", " 6 ", "6", "TB_Zp_TEZBY"},
    {"CisZAL_DRUHvPoradku", 'E', "ZAL_DRUH", " 2 ", "2", "tb_Druh_Zal"},
    {"CisBZL_DRUHvPoradku", 'B', "BZL_DRUH", " 2 ", "2", "TB_Cis_Bezl"},
};

TEST_F(FacadeChecks, CodeChecksAnswerOneForAFoundCodeOnly) {
    for (const TKod& c : kKody) {
        SCOPED_TRACE(c.kontrola);
        // The casts give the branches one common type; pointers to two different element classes
        // would not combine in a conditional expression.
        TObecnyLesniPrvek* prvek = c.uroven == 'S'   ? lhc->AktualniPorostniSkupinaVzdy()
                                   : c.uroven == 'P' ? static_cast<TObecnyLesniPrvek*>(lhc->AktualniPorostVzdy())
                                   : c.uroven == 'B' ? static_cast<TObecnyLesniPrvek*>(lhc->AktualniBezlesiVzdy())
                                                     : lhc->AktualniEtazVzdy();
        ASSERT_TRUE(SetPropertyByName(prvek, c.kodVlastnost, c.zapsano));
        EXPECT_EQ(Cti(c.kontrola), 0) << "*zz1*";
        // A table that exists but lacks the code is a separate case from a table that is absent,
        // and it too answers 0. The next call puts a table with the code in its place.
        Tabulka(c.tabulka, {{"Kod", "POPIS"}, {"x", "jiný"}});
        EXPECT_EQ(Cti(c.kontrola), 0) << "*zz2*";
        Tabulka(c.tabulka, {{"Kod", "POPIS"}, {"x", "jiný"}, {c.hledano, "název"}});
        EXPECT_EQ(Cti(c.kontrola), 1);
    }
}

TEST_F(FacadeChecks, ChecksThatPassWhatIsNotFilledIn) {
    // An empty pollution degree (it reads "0") needs no table row.
    EXPECT_EQ(bk->GetIMISE(), "0");
    // The table holds no row for "0", yet the check passes, since that value counts as not filled
    // in.
    Tabulka("tb_imise98", {{"Kod", "POPIS"}, {"x", "jiný"}});
    EXPECT_EQ(CisIMISEvPoradku(*lhc), 1);
    // The degree is looked up without its slash: "0/1" needs the key "01", which only the second
    // table has.
    bk->SetIMISE("0/1");
    EXPECT_EQ(CisIMISEvPoradku(*lhc), 0);
    Tabulka("tb_imise98", {{"Kod", "POPIS"}, {"01", "slabé"}});
    EXPECT_EQ(CisIMISEvPoradku(*lhc), 1);

    EXPECT_EQ(CisPOSKOZ_DvPoradku(*lhc), 1);
    // Asking about damage on a species without any must not leave a new row behind.
    EXPECT_EQ(bk->PoskozeniMN()->GetCount(), 0);
    // This call creates the row. Kind 5 is then missing from the tables and fails, while kind 0
    // below counts as not filled in and passes.
    lhc->AktualniPoskozeniVzdy()->POSKOZ_D = 5;
    EXPECT_EQ(CisPOSKOZ_DvPoradku(*lhc), 0);
    lhc->AktualniPoskozeniVzdy()->POSKOZ_D = 0;
    EXPECT_EQ(CisPOSKOZ_DvPoradku(*lhc), 1);

    TPorost* porost = lhc->AktualniPorostVzdy();
    EXPECT_EQ(CisZVL_STATUTvPoradku(*lhc), 1);
    EXPECT_EQ(porost->GetZvlStMN()->GetCount(), 0);
    // A status of blanks is treated as no status; "7" has to be found in a table and is not.
    lhc->AktualniZvlStVzdy()->ZVL_STATUT = "  ";
    EXPECT_EQ(CisZVL_STATUTvPoradku(*lhc), 1);
    lhc->AktualniZvlStVzdy()->ZVL_STATUT = "7";
    EXPECT_EQ(CisZVL_STATUTvPoradku(*lhc), 0);
}

TEST_F(FacadeChecks, AgeAgainstClearingAndStocking) {
    // Two rules are crossed. Storey 0 and age 0 must come together, so storey 0 at age 5 and
    // storey 1 at age 0 both fail the first. Age and stocking must both be 0 or both be above it,
    // so age 0 with stocking 7 fails the second, and so does age 5 with stocking 0.
    const struct {
        const char* etaz;
        int vek, zakm, holina, zakmeneni;
    } pripady[] = {
        {" 0 ", 0, 0, 1, 1}, {" 0 ", 5, 0, 0, 0}, {" 1 ", 0, 0, 0, 1}, {" 1 ", 0, 7, 0, 0}, {" 1 ", 40, 7, 1, 1},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::string(p.etaz) + " " + std::to_string(p.vek) + " " + std::to_string(p.zakm));
        etaz->ETAZ = p.etaz;
        etaz->VEK = p.vek;
        etaz->ZAKM = p.zakm;
        EXPECT_EQ(HolinaAVek0vPoradku(*lhc), p.holina);
        EXPECT_EQ(Vek0aZakmvPoradku(*lhc), p.zakmeneni);
    }
}

TEST_F(FacadeChecks, SpeciesCodeOfTheStorey) {
    Tabulka("tb_DrevCis", {{"CKOD", "POPIS_CS"}, {"SM ", "smrk"}});
    // Only the current species is looked up: BK is not in the table, while SM is found although
    // its key there is padded to "SM ".
    EXPECT_EQ(DR_ZKRvPoradku(*lhc), 0);  // BK is current
    Aktualni(sm);
    EXPECT_EQ(DR_ZKRvPoradku(*lhc), 1);
    // One species not filled in yet is in order.
    BezDrevin();
    EXPECT_EQ(DR_ZKRvPoradku(*lhc), 1);
    etaz->GetDrevinaMN()->SetNovyPrvek("   ");
    // A single row with a blank code counts as not filled in yet and passes like an empty storey.
    EXPECT_EQ(DR_ZKRvPoradku(*lhc), 1);
    EXPECT_EQ(VyskaAVekVPoradku(*lhc), lhc->AktualniDrevinaVzdy()->GetVyskaAVekVPoradku());
}

TEST_F(FacadeChecks, ConflictOfEntryColoursLeavesTheStoredWayOfEntry) {
    bk->ZPZADZAS = "1";
    // Without cell attributes no cell is marked.
    EXPECT_EQ(KonfliktBarevVZasobach(*lhc), 0);
    // Stock per area and total stock both marked as entered by hand contradict each other. The
    // check only reports it, and the stored ZPZADZAS stays "1".
    Obarvi(bk, {"DR_ZAS_HA", "DR_ZAS_CEL"});
    EXPECT_EQ(KonfliktBarevVZasobach(*lhc), 1);
    EXPECT_EQ(bk->ZPZADZAS, "1");
    // Taking the mark from one of the two cells is enough to end the conflict.
    NastavBarvuPolicka(bk, "DR_ZAS_CEL", clWhite);
    EXPECT_EQ(KonfliktBarevVZasobach(*lhc), 0);
    BezDrevin();
    EXPECT_EQ(KonfliktBarevVZasobach(*lhc), 0);
}

TEST_F(FacadeChecks, StockColoursAgainstTheWayOfMeasuring) {
    // Way 2 needs DR_ZAS_HA marked on every species. SM has it, but BK is marked on DR_ZAS_CEL, so
    // the answer is 0 until BK gets it too.
    etaz->M_Z_ZASOBY = 2;
    Obarvi(sm, {"DR_ZAS_HA"});
    Obarvi(bk, {"DR_ZAS_CEL"});
    EXPECT_EQ(SediBarvaZasob_a_M_Z_ZASOBY(*lhc), 0);
    NastavBarvuPolicka(bk, "DR_ZAS_HA", clAqua);
    EXPECT_EQ(SediBarvaZasob_a_M_Z_ZASOBY(*lhc), 1);
    // The same colours do not fit way 1, while 9 below is accepted with them.
    etaz->M_Z_ZASOBY = 1;
    EXPECT_EQ(SediBarvaZasob_a_M_Z_ZASOBY(*lhc), 0);
    etaz->M_Z_ZASOBY = 9;
    EXPECT_EQ(SediBarvaZasob_a_M_Z_ZASOBY(*lhc), 1);

    // The previous species tells how the current one's stock is entered.
    Obarvi(sm, {"DR_ZAS_HA"}, clWhite);
    // SM now has only its total marked, which reads as 2 for the current BK. A mark on ZAST as
    // well turns the answer to 0.
    NastavBarvuPolicka(sm, "DR_ZAS_CEL", clAqua);
    EXPECT_EQ(PredchZadZasob(*lhc), 2);
    NastavBarvuPolicka(sm, "ZAST", clAqua);
    EXPECT_EQ(PredchZadZasob(*lhc), 0);
    // The first species has none before it, and the answer is 0.
    Aktualni(sm);
    EXPECT_EQ(PredchZadZasob(*lhc), 0);
}

TEST_F(FacadeChecks, ColourCodesOfCells) {
    const TBarvaBunky* zast = nullptr;
    for (const TBarvaBunky& b : BarvyBunek())
        if (std::string(b.vlastnost) == "ZAST_BAR") zast = &b;
    ASSERT_NE(zast, nullptr);
    EXPECT_EQ(BarvaBunky(*lhc, *zast), -1);  // no attributes
    // The four colours with a code of their own, then two without one, which give -1 just as a
    // missing attribute set does.
    const struct {
        TColor barva;
        int kod;
    } barvy[] = {{clInfoBk, 0}, {clWhite, 1}, {clYellow, 2}, {clAqua, 5}, {cl3DLight, -1}, {clRed, -1}};
    for (const auto& b : barvy) {
        Obarvi(bk, {"ZAST"}, b.barva);
        EXPECT_EQ(BarvaBunky(*lhc, *zast), b.kod) << b.barva;
    }
    for (const TBarvaBunky& b : BarvyBunek()) {
        SCOPED_TRACE(b.vlastnost);
        EXPECT_NE(PrvekUrovne(*lhc, b.uroven)->ClassType()->FindProperty(b.bunka), nullptr);
    }

    // Without a row the single cell reads -1 but the summary over the rows reads 0, and neither
    // creates a row.
    EXPECT_EQ(ZAL_P_st_BAR(*lhc), -1);
    EXPECT_EQ(AlesponJednoZAL_P_st_BAR(*lhc), 0);
    EXPECT_EQ(etaz->GetZalesneniMN()->GetCount(), 0);
    TZalesneni* radek = lhc->AktualniZalesneniVzdy();
    // With no cells listed, Obarvi only creates the attribute set, after which the cell reads code
    // 0 and no longer -1.
    Obarvi(radek, {}, clInfoBk);
    EXPECT_EQ(ZAL_P_st_BAR(*lhc), 0);
    EXPECT_EQ(AlesponJednoZAL_P_st_BAR(*lhc), 0);
    NastavBarvuPolicka(radek, "ZAL_P_st", clAqua);
    EXPECT_EQ(ZAL_P_st_BAR(*lhc), 5);
    EXPECT_EQ(AlesponJednoZAL_P_st_BAR(*lhc), 5);
}

TEST_F(FacadeChecks, WarningsThatDependOnTheData) {
    // Both species now have the code SM. Once BK has its own again, the second call adds no text.
    bk->DR_ZKR = "SM";
    OzviSeNaStejnouDR_ZKR(*lhc);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Etáž obsahuje dvakrát dřevinu \"SM\"."});
    EXPECT_EQ(ui.beeps, 32);
    bk->DR_ZKR = "BK";
    OzviSeNaStejnouDR_ZKR(*lhc);
    EXPECT_EQ(ui.Texts().size(), 1u);

    // No cell is coloured here and the text still comes: this warning names the current species
    // and does not test for a conflict itself.
    OzviSeNaKonfliktBarev(*lhc);
    EXPECT_EQ(ui.LastText(),
              "Zásoba u dřeviny BK je zadána dvěma konfliktními způsoby. Změn tlačítkem $ modrou barvu jednoho z políček.");

    const std::size_t predtim = ui.Texts().size();
    // 20 passes and the warning stays silent; 21 fails and brings the text. The count from before
    // shows that the first call added nothing.
    bk->BON_A = 20;
    EXPECT_EQ(BON_AvPoradku(*lhc), 1);
    OzviSeNaBON_AvPoradku(*lhc);
    EXPECT_EQ(ui.Texts().size(), predtim);
    bk->BON_A = 21;
    EXPECT_EQ(BON_AvPoradku(*lhc), 0);
    OzviSeNaBON_AvPoradku(*lhc);
    EXPECT_EQ(ui.LastText(), "Absolutni bonita je chybně.");
}

TEST_F(FacadeChecks, FixedWarningsShowTheirTextAfterThirtyTwoBeepsAndChangeNothing) {
    // These texts are written out here, so a change to one of them in the facade's table fails.
    // The loop over PevnaVarovani further down compares with that table and cannot notice it.
    const struct {
        const char* vlastnost;
        const char* text;
    } pripady[] = {
        {"OzviSeZakmVetsi", "Zakmenění příliš vysoké."},
        {"OzviSeNaCiselnik", "Hodnota není v číselníku!"},
        {"OzviSeNaMZDzeZales", "Navržené dřeviny k zalesnění nedosahují procenta MZD."},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.vlastnost);
        // Beeps are never reset in this test, so each warning is measured from the count before
        // it.
        const int pipnuti = ui.beeps;
        Spust(p.vlastnost);
        EXPECT_EQ(ui.LastText(), p.text);
        EXPECT_EQ(ui.beeps, pipnuti + 32);
    }
    for (const TVarovani& v : PevnaVarovani()) {
        SCOPED_TRACE(v.vlastnost);
        Spust(v.vlastnost);
        EXPECT_EQ(ui.LastText(), v.zprava);
    }
    EXPECT_EQ(PevnaVarovani().size(), 15u);
    // Three warnings from the list above and all fifteen from the table, at 32 beeps each, make
    // 576.
    EXPECT_EQ(ui.beeps, 32 * (3 + 15));
    EXPECT_EQ(etaz->GetDrevinaMN()->GetCount(), 2);
    EXPECT_FALSE(etaz->BylEditovan || bk->BylEditovan);
}

TEST_F(FacadeChecks, ReadingThroughTheFacadeCreatesNoGuardedRow) {
    BezDrevin();
    EXPECT_EQ(Cti("ZAL_P_st_BAR"), -1);
    EXPECT_EQ(Cti("AlesponJednoZAL_P_st_BAR"), 0);
    EXPECT_EQ(Cti("DR_ZKRvPoradku"), 1);
    EXPECT_EQ(Cti("KonfliktBarevVZasobach"), 0);
    EXPECT_EQ(Cti("PredchZadZasob"), 0);
    EXPECT_EQ(Cti("SediBarvaZasob_a_M_Z_ZASOBY"), 1);
    // Looking up a current row can create one, as the damage and afforestation rows in other tests
    // show. Reading a property must not, so both sets are still empty after all six reads.
    EXPECT_EQ(etaz->GetDrevinaMN()->GetCount(), 0);
    EXPECT_EQ(etaz->GetZalesneniMN()->GetCount(), 0);
}

}  // namespace
