// The afforestation lists and the phenotype class list on compartments built in code with a
// small species code table: head and species rows, kinds into their groups, one row a species
// with its first values, the shares, the report language's abbreviations, unknown codes, a
// cancel; classes and selected trees, the duplicate message, "Neu" groups and key order.
#include <gtest/gtest.h>

#include <algorithm>

#include "forest_model/forest_classes.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "framework/world/messages.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/tests/afforestation_fixture.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/forest_unit.h"

using namespace afforestation_test;
using namespace builders_test;

namespace {

namespace fs = std::filesystem;
using Strs = std::vector<std::string>;

// Members are built in the order they are declared: lhc points into prostredi and must stay below
// it. The form v is made last, in SetUp, when the code table and the unit record exist.
struct Zalesneni : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    code_tables_test::TSlozkaProgramu programy;
    ui::ScriptedServices ui;
    TWarningCapture varovani;
    table1_test::TProstredi prostredi;
    TLHC* lhc = prostredi.celek.GetLHC();
    std::unique_ptr<TFVypoc> v;

    void SetUp() override {
        PripravCiselnikAJednotku(programy);
        NovyVypocet();
    }
    void TearDown() override {
        v.reset();
        // The cancel flag is global, and a test that sets it would otherwise stop the computations
        // of the tests after it.
        Zrusit = false;
    }
    // A fresh form starts with empty sums and takes its abbreviations by the value Nemecky has at
    // this moment. It is needed before every further build within one test, and after each change
    // of language.
    void NovyVypocet() { v = VypocetFaze2(programy); }
    // Compartment ODD with one group "1" (old designation "S1") of storeys "1" .. n, each SM.
    void Postav(int odd = 12, int etazi = 1) {
        // The parts of the compartment built before are freed first, so a second call replaces
        // them instead of adding to them. References taken from Skupina or Etaz before the call
        // must not be used after it.
        if (TOddeleni* o = lhc->GetOddeleni()) o->DilecMN()->FreeAll();
        testsupport::TRozmery r = testsupport::JednaSkupina({"SM"});
        r.oddeleni = odd;
        r.etaze.clear();
        for (int e = 1; e <= etazi; ++e) r.etaze.push_back(std::to_string(e));
        testsupport::PostavJednotku(*lhc, r);
        Skupina().StareOzn = "S1";
    }
    // Postav builds a single section, stand and group, so index 0 at each level is the whole path;
    // it must have been called before.
    TPorostniSkupina& Skupina() { return *lhc->GetOddeleni()->DilecIndexem(0)->PorostIndexem(0)->PorostniSkupinaIndexem(0); }
    TEtaz& Etaz(int e = 0) { return *Skupina().EtazIndexem(e); }
    fs::path Soubor(const std::string& jmeno) const { return prostredi.koren / "Tabulky" / jmeno; }
    // The whole build over the compartments the step builds and writes one at a time.
    void Spocti(const std::vector<std::function<void()>>& oddeleni) {
        // ZapisZalesneni takes only the compartment standing at that moment, so each one is
        // written before the next step replaces it. The shares need the totals of all
        // compartments, so the tables are read only after DokonciZalesneni.
        v->ZalozTabulkyZalesneni();
        for (const auto& o : oddeleni) {
            o();
            v->ZapisZalesneni();
        }
        v->DokonciZalesneni();
    }
    TObsah Holiny() const { return Precti(Soubor("TBHolina.DB")); }
    TObsah Dreviny() const { return Precti(Soubor("TBZalDre.DB")); }
};

TEST_F(Zalesneni, AStoreyGivesAHeadRowAndASpeciesRowPerAfforestationRow) {
    Spocti({[&] {
        Postav(12, 2);
        Etaz(0).VEK = 5;
        // No kind of its own: the first row's.
        Zalesni(Etaz(0), "", {{"SM", "1", 1.0, 60}, {"SM", "2", 0.5, 40}});
        Zalesni(Etaz(1), "4", {{"BK", "1", 2.0}});
    }});
    const TObsah h = Holiny();
    EXPECT_EQ(h.pole, (Strs{"LHC_KOD I", "LHC_NAZ A80", "Odd I", "Dil A1", "Por A1", "Skup A12", "Zp_zal I",
                            "PlochZal F", "Drev A4", "Procento I", "PlochDrev F", "Platnost A12", "StareOzn A30"}));
    // Five rows are two heads and three species rows: 0 is the head of the first storey with 1 and
    // 2 under it, 3 the head of the second with 4 under it.
    ASSERT_EQ(h.radky.size(), 5u);
    const TRadekVysledku& hlava = h.radky[0];
    EXPECT_EQ(hlava["LHC_KOD"], 512301);
    EXPECT_EQ(hlava.text.at("LHC_NAZ"), "Ořechová");
    EXPECT_EQ(hlava["Odd"], 12);
    EXPECT_EQ(hlava.text.at("Dil"), "a");
    EXPECT_EQ(hlava.text.at("Por"), "1");
    EXPECT_EQ(hlava.text.at("Skup"), Skupina().PSK);
    EXPECT_EQ(hlava["Zp_zal"], 1);
    // The head carries the sum of its rows, 1.0 + 0.5.
    EXPECT_DOUBLE_EQ(hlava["PlochZal"], 1.5);
    EXPECT_EQ(hlava.text.at("Platnost"), "2021-2030");
    EXPECT_EQ(hlava.text.at("StareOzn"), "S1");
    for (const char* p : {"Drev", "Procento", "PlochDrev"}) EXPECT_TRUE(JePrazdne(hlava, p)) << p;
    const struct {
        int radek;
        int druh;
        const char* drev;
        int podil;
        double plocha;
    } druhy[] = {{1, 1, "SM", 60, 1.0}, {2, 2, "SM", 40, 0.5}, {4, 1, "BK", 100, 2.0}};
    for (const auto& d : druhy) {
        SCOPED_TRACE(d.radek);
        const TRadekVysledku& r = h.radky[d.radek];
        EXPECT_EQ(r["Zp_zal"], d.druh);
        EXPECT_EQ(r.text.at("Drev"), d.drev);
        EXPECT_EQ(r["Procento"], d.podil);
        EXPECT_DOUBLE_EQ(r["PlochDrev"], d.plocha);
        EXPECT_EQ(r.text.at("Platnost"), "2021-2030");
        // What the head already says is left empty on the species rows. An empty Odd is also how a
        // reader tells the two kinds of row apart.
        for (const char* p : {"LHC_KOD", "LHC_NAZ", "Odd", "Dil", "Por", "Skup", "PlochZal", "StareOzn"})
            EXPECT_TRUE(JePrazdne(r, p)) << p;
    }
    // The second storey's head carries its own kind over its rows' kind.
    EXPECT_EQ(h.radky[3]["Zp_zal"], 4);
    EXPECT_DOUBLE_EQ(h.radky[3]["PlochZal"], 2.0);

    const TObsah d = Dreviny();
    EXPECT_EQ(d.pole, (Strs{"DREV A4", "LHC_KOD I", "LHC_NAZ A80", "PlochHol F", "PlochVyl F", "PlochTez F",
                            "PlochCel F", "Platnost A12", "Jehl ?", "Kod I", "ProcPloHol F", "ProcPloVyl F",
                            "ProcPloTez F", "ProcPloCel F"}));
    ASSERT_EQ(d.radky.size(), 2u);
    // The species come in the order of DREV, so BK is row 0 and SM row 1. Both SM rows fall into
    // this one: kind 1 puts 1.0 into PlochHol, kind 2 puts 0.5 into PlochVyl, and PlochCel takes
    // both.
    const TRadekVysledku& sm = d.radky[1];
    EXPECT_EQ(sm.text.at("DREV"), "SM");
    EXPECT_DOUBLE_EQ(sm["PlochHol"], 1.0);
    EXPECT_DOUBLE_EQ(sm["PlochVyl"], 0.5);
    EXPECT_DOUBLE_EQ(sm["PlochTez"], 0);
    EXPECT_DOUBLE_EQ(sm["PlochCel"], 1.5);
    EXPECT_DOUBLE_EQ(sm["ProcPloVyl"], 100);
    // No row has an area in PlochTez, so the total is 0 and the share must be 0 too, not the
    // result of a division by zero.
    EXPECT_DOUBLE_EQ(sm["ProcPloTez"], 0);
    // A share is taken from the column's total over all species: PlochHol is 1.0 for SM and 2.0
    // for BK, which gives SM 1/3. For PlochCel the total is 3.5, of which BK has 2.0.
    EXPECT_DOUBLE_EQ(sm["ProcPloHol"], 100.0 / 3);
    EXPECT_DOUBLE_EQ(d.radky[0]["ProcPloCel"], 2.0 / 3.5 * 100);
}

// Kinds 1, 4 and 6 go to PlochHol, 2 to PlochVyl, 3 and 5 to PlochTez. Kinds 0 and 7, an empty one
// and an unreadable one go to no group, yet their area still counts in PlochCel.
TEST_F(Zalesneni, EachKindCountsInItsGroupAndEveryRowInTheTotal) {
    const struct {
        const char* druh;
        double hol, vyl, tez;
    } pripady[] = {{"1", 2, 0, 0}, {"4", 2, 0, 0}, {"6", 2, 0, 0}, {"2", 0, 2, 0}, {"3", 0, 0, 2}, {"03", 0, 0, 2},
                   {"5", 0, 0, 2}, {"0", 0, 0, 0}, {"7", 0, 0, 0}, {"", 0, 0, 0},  {"x", 0, 0, 0}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::string("kind \"") + p.druh + "\"");
        // The cases share the species BK, so without a new form the areas of one case could run
        // into the next.
        NovyVypocet();
        Spocti({[&] {
            Postav();
            Zalesni(Etaz(), p.druh, {{"BK", p.druh, 2.0}});
        }});
        const TObsah d = Dreviny();
        ASSERT_EQ(d.radky.size(), 1u);
        EXPECT_EQ(d.radky[0]["PlochHol"], p.hol);
        EXPECT_EQ(d.radky[0]["PlochVyl"], p.vyl);
        EXPECT_EQ(d.radky[0]["PlochTez"], p.tez);
        EXPECT_EQ(d.radky[0]["PlochCel"], 2.0);
        EXPECT_EQ(d.radky[0]["ProcPloCel"], 100);
        const TObsah h = Holiny();
        ASSERT_EQ(h.radky.size(), 2u);
        // The kind is stored as a number: "03" reads as 3, and both the empty text and "x" become
        // 0.
        const int kod = std::string(p.druh) == "03" ? 3 : std::atoi(p.druh);
        EXPECT_EQ(h.radky[1]["Zp_zal"], kod);
    }
}

TEST_F(Zalesneni, ASpeciesHasOneRowWithItsFirstValuesAndItsShares) {
    Spocti({[&] {
                Postav(1);
                Zalesni(Etaz(), "1", {{"SM", "1", 1.0}});
            },
            [&] {
                // The validity changes between the compartments. SM already has its row and keeps
                // 2021-2030, while BK appears first in the second compartment and gets 2031-2040.
                SpoctenaPlatnostOd = "2031";
                SpoctenaPlatnostDo = "2040";
                Postav(2);
                Zalesni(Etaz(), "1", {{"BK", "1", 3.0, 80}, {"SM", "0", 0.5, 20}});
            }});
    const TObsah d = Dreviny();
    ASSERT_EQ(d.radky.size(), 2u);
    const TRadekVysledku& bk = d.radky[0];
    const TRadekVysledku& sm = d.radky[1];
    EXPECT_EQ(bk.text.at("DREV"), "BK");
    EXPECT_EQ(sm.text.at("DREV"), "SM");
    EXPECT_EQ(sm.text.at("Platnost"), "2021-2030");
    EXPECT_EQ(bk.text.at("Platnost"), "2031-2040");
    EXPECT_EQ(sm["Kod"], 1);
    EXPECT_EQ(bk["Kod"], 50);
    EXPECT_EQ(sm["LHC_KOD"], 512301);
    EXPECT_EQ(sm["PlochHol"], 1.0);
    EXPECT_EQ(sm["PlochCel"], 1.5);
    // SM has 1.0 of the 4.0 in PlochHol, since its 0.5 of kind 0 counts only in PlochCel, where it
    // makes 1.5 of 4.5.
    EXPECT_DOUBLE_EQ(sm["ProcPloHol"], 25);
    EXPECT_DOUBLE_EQ(bk["ProcPloHol"], 75);
    EXPECT_DOUBLE_EQ(sm["ProcPloCel"], 1.5 / 4.5 * 100);
    // No replanting anywhere: no share of it.
    for (const auto* r : {&bk, &sm}) {
        EXPECT_EQ((*r)["ProcPloVyl"], 0);
        EXPECT_EQ((*r)["ProcPloTez"], 0);
    }
    // Two heads and three species rows; the table of storeys repeats SM although the species table
    // joins it.
    EXPECT_EQ(Holiny().radky.size(), 5u);
}

TEST_F(Zalesneni, AbbreviationsFollowTheReportLanguageAndUnknownCodesStayThemselves) {
    const struct {
        const char* kod;
        const char* cesky;
        const char* nemecky;
        int cislo;
        bool jehl;
    } pripady[] = {{"SM", "SM", "FI", 1, true},  {"DB", "DB", "EI", 40, false}, {"SOU", "SOU", "SOU", 99, true},
                   {"XX", "XX", "XX", 0, false}, {"", "", "", 0, false}};
    for (const bool nemecky : {false, true}) {
        SCOPED_TRACE(nemecky ? "German" : "Czech");
        // The language is set before the new form, because the abbreviations are filled in when
        // the form is made.
        Nemecky = nemecky;
        // The capture lives for one pass of the loop, so each language is checked for its own
        // single warning.
        const TWarningCapture zachyceno;
        NovyVypocet();
        Spocti({[&] {
            Postav(12, 2);
            Zalesni(Etaz(0), "1", {{"SM", "1", 1}, {"DB", "1", 1}, {"SOU", "1", 1}, {"XX", "1", 1}, {"", "1", 1}});
            Zalesni(Etaz(1), "1", {{"XX", "1", 1}});
        }});
        const TObsah d = Dreviny();
        ASSERT_EQ(d.radky.size(), 5u);
        const TObsah h = Holiny();
        // One head with five species rows, then a second head with the repeated XX, which lands at
        // index 7.
        ASSERT_EQ(h.radky.size(), 8u);
        for (std::size_t i = 0; i < std::size(pripady); ++i) {
            const auto& p = pripady[i];
            SCOPED_TRACE(p.kod);
            const std::string drev = nemecky ? p.nemecky : p.cesky;
            EXPECT_EQ(h.radky[1 + i].text.at("Drev"), drev);
            // The rows are ordered by the abbreviation shown, and DB moves when it becomes EI, so
            // the row is searched for by name and not by position.
            const auto r = std::find_if(d.radky.begin(), d.radky.end(),
                                        [&](const TRadekVysledku& r) { return r.text.at("DREV") == drev; });
            ASSERT_NE(r, d.radky.end());
            EXPECT_EQ((*r)["Kod"], p.cislo);
            EXPECT_EQ((*r)["Jehl"], p.jehl ? 1 : 0);
        }
        EXPECT_EQ(h.radky[7].text.at("Drev"), "XX");
        // XX is met in both storeys but reported once per computation, and the empty code is not
        // reported at all.
        EXPECT_EQ(zachyceno.Texts(), Strs{"Dřevina XX chybí v číselníku dřevin"});
    }
    // Nemecky is global; the tests that follow expect Czech abbreviations.
    Nemecky = false;
}

TEST_F(Zalesneni, NoAfforestationLeavesBothTablesEmptyAndACancelKeepsWhatCameBefore) {
    Spocti({[&] { Postav(); }});
    EXPECT_TRUE(Holiny().radky.empty());
    EXPECT_TRUE(Dreviny().radky.empty());

    // The first build ended with DokonciZalesneni, which releases the abbreviations, so the second
    // build needs a new form.
    NovyVypocet();
    Spocti({[&] {
                Postav(1);
                Zalesni(Etaz(), "1", {{"SM", "1", 1.0}});
                Skupina().PSK = "Neu";  // listed like any other
            },
            [&] {
                // The flag is raised before the second compartment is written, so BK reaches
                // neither table, while the rows of the first compartment stay.
                Zrusit = true;
                Postav(2);
                Zalesni(Etaz(), "1", {{"BK", "1", 3.0}});
            }});
    const TObsah h = Holiny();
    ASSERT_EQ(h.radky.size(), 2u);
    EXPECT_EQ(h.radky[0].text.at("Skup"), "Neu");
    const TObsah d = Dreviny();
    ASSERT_EQ(d.radky.size(), 1u);
    // The closing step still works out the shares after a cancel, over the areas that were
    // written: SM is alone and has all of them.
    EXPECT_EQ(d.radky[0]["ProcPloHol"], 100);
    // The abbreviations are released with the last step.
    EXPECT_TRUE(v->Dreviny.ZkratkyDrevin[0].empty());
    EXPECT_TRUE(v->Dreviny.ZkratkyDrevin[1].empty());
}

// ---- the phenotype class list ------------------------------------------------------------------

struct GenKlas : Zalesneni {
    // This hides the Spocti of the base fixture: the test builds its compartment beforehand, and a
    // single call writes it between the creation and the closing of the table.
    TObsah Spocti() {
        v->ZalozTabulkuGenKlas();
        v->ZapisFenotypoveTridy();
        v->UzavriTabulkuGenKlas();
        return Precti(Soubor("TBGenKl.DB"));
    }
    // Storey e's species: code, class, selected trees, share.
    void Drevina(int e, const std::string& kod, const std::string& trida, const std::string& vyb, int zast) {
        TEtaz& et = Etaz(e);
        // The new element becomes the current one of the list, so GetDrevina on the next line
        // returns the species just added.
        et.GetDrevinaMN()->SetNovyPrvekVzdy(kod);
        TDrevina& d = *et.GetDrevinaMN()->GetDrevina();
        d.SetDR_ZKR(kod);
        d.GEN_KLAS = trida;
        d.VYB_STR = vyb;
        d.ZAST = zast;
    }
};

TEST_F(GenKlas, ClassesAndSelectedTreesAreListedWithTheirGroupAndStorey) {
    Postav(12, 1);
    // Postav gives the storey an SM of its own; it is removed so that only the four species below
    // are judged.
    Etaz().GetDrevinaMN()->FreeAll();
    Skupina().Plocha = 2.5;
    Skupina().SetLT("1A1");
    Skupina().LVS = 4;
    Skupina().SetLES_URAD(14);
    TPorost& porost = *lhc->GetOddeleni()->DilecIndexem(0)->PorostIndexem(0);
    porost.MAJ_KOD = "1234567";
    porost.SetLES_OBL("31");
    Etaz().VEK = 85;
    Etaz().HS = 245;
    // Each species tries one rule: SM enters by class B, BK by its selected trees "V" although its
    // class is C, JD by a count above zero without a class, and DB with class D and no selected
    // trees stays out.
    Drevina(0, "SM", "B", "", 40);
    Drevina(0, "BK", "C", "V", 30);
    Drevina(0, "DB", "D", "", 20);
    Drevina(0, "JD", "", "2", 10);
    // Index 0 is SM, the first species added after the list was emptied.
    Etaz().DrevinaIndexem(0)->DR_ZAS_CEL = 310;
    const TObsah t = Spocti();
    EXPECT_EQ(t.pole, (Strs{"Okres I", "Majetek A20", "LesObl A4", "Drev A3", "Odd I", "Dil A1", "Por A1",
                            "Skup A12", "Vek I", "GenKl A1", "VybStr A1", "Plocha F", "PlDrev F", "HospSoub I",
                            "ZasobaDrev I", "ObnTez I", "LHC_KOD I", "LHC_NAZ A80", "Platnost A12", "StareOzn A30",
                            "LT A3", "LVS I"}));
    Strs kody;
    for (const auto& r : t.radky) kody.push_back(r.text.at("Drev"));
    EXPECT_EQ(kody, (Strs{"BK", "JD", "SM"}));  // key order; "D" alone lists nothing
    const TRadekVysledku& sm = t.radky[2];
    EXPECT_EQ(sm.text.at("GenKl"), "B");
    EXPECT_EQ(sm["Vek"], 85);
    EXPECT_DOUBLE_EQ(sm["Plocha"], 2.5);
    // The area of a species is its share of the group's area: 2.5 * 40/100 = 1.0.
    EXPECT_DOUBLE_EQ(sm["PlDrev"], 1.0);
    EXPECT_EQ(sm["Okres"], 14);
    EXPECT_EQ(sm.text.at("Majetek"), "1234567");
    EXPECT_EQ(sm.text.at("LesObl"), "31");
    EXPECT_EQ(sm["HospSoub"], 245);
    EXPECT_EQ(sm["ZasobaDrev"], 310);
    EXPECT_EQ(sm["LHC_KOD"], 512301);
    EXPECT_EQ(sm.text.at("Platnost"), "2021-2030");
    EXPECT_EQ(sm.text.at("StareOzn"), "S1");
    EXPECT_EQ(sm.text.at("LT"), "1A1");
    EXPECT_EQ(sm["LVS"], 4);
    EXPECT_EQ(t.radky[0].text.at("GenKl"), "C");
    EXPECT_EQ(t.radky[0].text.at("VybStr"), "V");
    EXPECT_TRUE(ui.Texts().empty());
}

TEST_F(GenKlas, ADuplicateIsShownAndLeftOutAndTheRunGoesOn) {
    Postav(12, 2);
    // A group named "Neu" is listed under that name, and the same name appears in the message
    // about the duplicate.
    Skupina().PSK = "Neu";
    for (int e = 0; e < 2; ++e) {
        Etaz(e).GetDrevinaMN()->FreeAll();
        Etaz(e).VEK = 85;
    }
    Drevina(0, "SM", "A", "", 50);
    // Same group, species and age as in the first storey, so the key repeats; neither the storey
    // nor the share is part of it. JD is added after it to show that the writing goes on past the
    // rejected row.
    Drevina(1, "SM", "A", "", 60);
    Drevina(1, "JD", "S", "", 40);
    const TObsah t = Spocti();
    ASSERT_EQ(t.radky.size(), 2u);
    EXPECT_EQ(t.radky[0].text.at("Drev"), "JD");
    EXPECT_EQ(t.radky[1].text.at("Drev"), "SM");
    EXPECT_EQ(t.radky[1].text.at("Skup"), "Neu");
    // A group area of 1.5 with the first storey's share of 50 gives 0.75; the second storey's 60
    // would give 0.9.
    EXPECT_DOUBLE_EQ(t.radky[1]["PlDrev"], 1.5 * 50 / 100);  // the first kept
    EXPECT_EQ(ui.Texts(), Strs{"Fenotypové třídy\r\nDřevina SM v PSK: 12 a 1 Neu s věkem 85 je duplicitní.\r\n"
                               "Do sestavy se nedostane!"});
}

}  // namespace
