// The row readers of the newer taxation tables, each on rows of small tables in the module's own
// layouts (taken from the built empty tables, less or plus the columns a case needs).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "code_tables/bark_factors.h"
#include "code_tables/code_tables.h"
#include "data_sources/forest_unit.h"
#include "data_sources/newer_loader.h"
#include "data_sources/tests/ovr98_fixture.h"
#include "data_sources/ovr98.h"
#include "forest_model/areal_elements.h"
#include "forest_model/attribute_elements.h"
#include "forest_model/cell_properties.h"
#include "forest_model/run_state.h"
#include "forest_model/storey_elements.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"
#include "test_support/memory_tables.h"
#include "test_support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using TRadek = std::vector<std::pair<std::string, db::Value>>;
using Strs = std::vector<std::string>;

using ovr98_test::C;
using ovr98_test::T;

// Which columns a fixture table has beside (or instead of) those of the module's layout.
struct TRozvrh {
    // Names are compared exactly, so they must be spelled as in the module's layout, including
    // case.
    std::set<std::string> bez;
    // Added after the columns kept from the layout.
    std::vector<db::TFieldDef> plus;
    bool bezBarevnych = false;  // no "_br" column at all
};

TRozvrh Bez(std::set<std::string> bez, std::vector<db::TFieldDef> plus = {}) {
    TRozvrh r;
    r.bez = std::move(bez);
    r.plus = std::move(plus);
    return r;
}
TRozvrh BezBarevnych() {
    TRozvrh r;
    r.bezBarevnych = true;
    return r;
}

// The length test leaves out a column named just "_br". Both spellings of the suffix are known
// because the layouts use both, as in VEK_br and ZVL_STATUT_BR; a mixed "_Br" would not count.
bool JeBarevny(const std::string& jmeno) {
    return jmeno.size() > 3 && (jmeno.ends_with("_br") || jmeno.ends_with("_BR"));
}

// Each test fills small files, attaches them to the module's tables and calls a reader on a ready
// element. The readers take the row the table stands on, so the test does the positioning and
// stepping itself.
struct RadkyVym98 : ::testing::Test {
    ui::ScriptedServices sluzby;
    TOvr98 m;
    // The stand and the storey below are taken from this unit, so it must stay declared before
    // them.
    testsupport::TJednotka j{testsupport::JednaSkupina({})};
    TPorost* porost = j.lhc->AktualniPorostVzdy();
    TEtaz* etaz = j.lhc->AktualniEtazVzdy();
    fs::path adr = testsupport::ScratchDir();

    // The model state is shared by the program, and one test switches volumes to under bark, so it
    // is reset on both sides of each test.
    void SetUp() override { ObnovStavModelu(); }
    void TearDown() override { ObnovStavModelu(); }

    // The file in the scratch folder, in the layout of the module's empty table, with the rows.
    fs::path Soubor(const std::string& soubor, const std::vector<TRadek>& radky, const TRozvrh& r = {}) {
        db::TTable vzor;
        vzor.TableName = (fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path() / "PRAZDDATA" / "ZDROJ" / soubor).string();
        vzor.Open();
        db::TTable t;
        t.TableName = (adr / soubor).string();
        // A column is skipped when it is named in bez, or when colours are unwanted and its name
        // has the colour suffix. The rest keep their order.
        for (const auto& d : vzor.FieldDefs.Items)
            if (!r.bez.contains(d.Name) && !(r.bezBarevnych && JeBarevny(d.Name))) t.FieldDefs.Items.push_back(d);
        for (const auto& d : r.plus) t.FieldDefs.Items.push_back(d);
        vzor.Close();
        t.CreateTable();
        t.Open();
        for (const auto& radek : radky) {
            t.Append();
            for (const auto& [pole, hodnota] : radek) t.FieldByName(pole).SetValue(hodnota);
            t.Post();
        }
        // The file is released here, and the module's table then opens it by path.
        t.Close();
        return adr / soubor;
    }
    // The module's table on that file, open.
    void Pripoj(db::TTable& t, const fs::path& soubor) {
        t.Close();
        // With the database name emptied, the full path in TableName alone decides which file is
        // opened. Both are changed while the table is closed.
        t.DatabaseName.clear();
        t.TableName = soubor.string();
        t.Open();
    }
    void Tabulka(db::TTable& t, const std::string& soubor, const std::vector<TRadek>& radky, const TRozvrh& r = {}) {
        // Closed before the file is made, because a second call in the same test creates the same
        // file again while the module's table may still have it open.
        t.Close();
        Pripoj(t, Soubor(soubor, radky, r));
    }
    // The four proposal views on one NAVRH.DB, restricted to the current storey row.
    void Navrhy(const std::vector<TRadek>& radky, const TRozvrh& r = {}) {
        const auto pohledy = {&m.TB_Pror, &m.TB_NAVRH, &m.TB_TEZOB, &m.TB_ZAL};
        // The four views share one file, so all of them are closed before it is created again.
        for (auto* v : pohledy) v->Close();
        const fs::path soubor = Soubor("NAVRH.DB", radky, r);
        for (auto* v : pohledy) Pripoj(*v, soubor);
        // Comes after opening the views. Tests that expect a storey's proposals fill ETAZ.DB
        // first, since the rows are matched by Vazba against the storey's ID.
        m.NastavRozsahyNavrhu();
    }
    TDrevina* NovaDrevina(const std::string& jmeno) {
        // The new element becomes the current one, which is why GetDrevina returns it.
        etaz->GetDrevinaMN()->SetNovyPrvek(jmeno);
        return etaz->GetDrevina();
    }
};

// ---- storey ----

TEST_F(RadkyVym98, StockSurveyYearsOfTwoDigitsBelongTo1950To2049) {
    // Years 0 to 49 get 2000 added and 50 to 99 get 1900, so 49 gives 2049 and 50 gives 1950. From
    // 100 on a year is kept as it is. A negative one counts back from 2000: -3 gives 1997.
    const std::pair<int, int> pripady[] = {{0, 2000}, {49, 2049}, {50, 1950}, {99, 1999}, {100, 100}, {-3, 1997}};
    std::vector<TRadek> radky;
    for (const auto& [rok, _] : pripady) radky.push_back({{"ID", C(50)}, {"ETAZ", T("1")}, {"Rok_zjisteni_zasoby", C(rok)}});
    Tabulka(m.TB_ETAZ, "ETAZ.DB", radky);
    m.TB_ETAZ.First();
    for (const auto& [rok, ocekavany] : pripady) {
        // A fresh storey for each row, so no year can be left over from the row before.
        TEtaz e;
        NactiPolozkyEtaze_db98(&e, m, false);
        EXPECT_EQ(e.Rok_zjisteni_zasoby, ocekavany) << rok;
        m.TB_ETAZ.Next();
    }
    EXPECT_TRUE(sluzby.shown.empty());
}

TEST_F(RadkyVym98, StoreyRowValuesAndColours) {
    Tabulka(m.TB_ETAZ, "ETAZ.DB",
            {{{"ID", C(50)}, {"VAZBA", C(40)}, {"ETAZ", T("1")}, {"HS", C(245)}, {"ETAZ_PP", C(0.12345678)},
              {"PODIL_ET", C(80)}, {"VEK", C(85)}, {"ZAKM_ET", C(9)}, {"MZD", db::Value()}, {"EtVedle", T("A")},
              {"TBH_P", C(1.23456789)}, {"VEK_br", C(5)}, {"ZAKM_ET_br", C(2)}}});
    NactiPolozkyEtaze_db98(etaz, m, false);
    EXPECT_EQ(etaz->RId, 50);
    EXPECT_EQ(etaz->Vazba, 40);
    // The designation is padded to its three-character form, while the text found in the row is
    // kept next to it.
    EXPECT_EQ(etaz->ETAZ, " 1 ");
    EXPECT_EQ(etaz->Puvodni_oznaceni, "1");
    EXPECT_EQ(etaz->HS, 245);
    // This area is rounded to six decimals: 0.12345678 becomes 0.123457.
    EXPECT_DOUBLE_EQ(etaz->ETAZ_PP, 0.123457);
    EXPECT_EQ(etaz->PODIL_ET, 80);
    EXPECT_EQ(etaz->VEK, 85);
    EXPECT_EQ(etaz->ZAKM, 9);
    // An empty MZD is stored as -1, which keeps it apart from a real zero.
    EXPECT_EQ(etaz->MZD, -1);
    EXPECT_EQ(etaz->EtVedle, "A");
    EXPECT_DOUBLE_EQ(etaz->TBH_P, 1.23456789);  // not rounded
    // Colour columns hold numbers that become cell colours: here 5 gives clAqua and 2 gives
    // clYellow. The colour of ZAKM_ET lands on the cell ZAKM, just as its value does.
    EXPECT_EQ(BarvaPolicka(etaz, "VEK"), clAqua);
    EXPECT_EQ(BarvaPolicka(etaz, "ZAKM"), clYellow);
    EXPECT_FALSE(m.EtazBezPodilu);
}

TEST_F(RadkyVym98, StoreysWithoutShareAreReadInTheOlderLayoutWithoutAMessage) {
    Tabulka(m.TB_ETAZ, "ETAZ.DB",
            {{{"ID", C(50)}, {"ETAZ", T("1")}, {"ZAKM", C(7)}, {"ZAKM_ET", C(3)}, {"EtVedle", T("A")}},
             {{"ID", C(51)}, {"ETAZ", T("2")}, {"ZAKM", C(6)}, {"ZAKM_ET", C(3)}, {"EtVedle", T("A")}}},
            Bez({"PODIL_ET"}, {{"ZAKM", db::ftSmallint}}));
    m.TB_ETAZ.First();
    TEtaz prvni, druha;
    NactiPolozkyEtaze_db98(&prvni, m, false);
    // The first row sets the flag on the module, and the second row is then read with the flag
    // already set.
    EXPECT_TRUE(m.EtazBezPodilu);
    m.TB_ETAZ.Next();
    NactiPolozkyEtaze_db98(&druha, m, false);
    EXPECT_EQ(prvni.ZAKM, 7);
    EXPECT_EQ(druha.ZAKM, 6);
    // A storey that was never loaded supplies the expected values. The share and EtVedle must
    // still equal its own, although the row holds "A" in EtVedle.
    const TEtaz vychozi;
    EXPECT_EQ(druha.PODIL_ET, vychozi.PODIL_ET);
    EXPECT_EQ(druha.EtVedle, vychozi.EtVedle);
    EXPECT_TRUE(sluzby.shown.empty());
    EXPECT_EQ(sluzby.terminateRequests, 0);
}

TEST_F(RadkyVym98, ShareWithoutCurrentStockingIsShownOnceAndStopsEveryLoad) {
    Tabulka(m.TB_ETAZ, "ETAZ.DB", {{{"ID", C(50)}, {"ETAZ", T("1")}}, {{"ID", C(51)}, {"ETAZ", T("2")}}},
            Bez({"ZAKM_ET"}));
    m.TB_ETAZ.First();
    TEtaz prvni, druha;
    EXPECT_THROW(NactiPolozkyEtaze_db98(&prvni, m, false), rtl::Exception);
    m.TB_ETAZ.Next();
    // Each row raises again, but the message and the request to terminate were made at the first
    // and are not repeated.
    EXPECT_THROW(NactiPolozkyEtaze_db98(&druha, m, false), rtl::Exception);
    EXPECT_EQ(sluzby.Texts(), Strs{"Data nejsou kompatibilní s vym2011. Je třeba provést konverzi."});
    EXPECT_EQ(sluzby.terminateRequests, 1);
    EXPECT_FALSE(m.EtazBezPodilu);
}

TEST_F(RadkyVym98, StoreysWithoutShareStopTheLoadWhenTheModuleRefusesThem) {
    Tabulka(m.TB_ETAZ, "ETAZ.DB", {{{"ID", C(50)}, {"ETAZ", T("1")}}}, Bez({"PODIL_ET"}, {{"ZAKM", db::ftSmallint}}));
    // The table has the same columns as in the older-layout case above. This switch alone turns
    // acceptance into a failure.
    m.PripustitEtazBezPodilu = false;
    TEtaz e;
    EXPECT_THROW(NactiPolozkyEtaze_db98(&e, m, false), rtl::Exception);
    EXPECT_FALSE(m.EtazBezPodilu);
    EXPECT_EQ(sluzby.Texts(), Strs{"Data nejsou kompatibilní s vym2011. Je třeba provést konverzi."});
}

TEST_F(RadkyVym98, NoStoreyIsShownAndNothingRead) {
    Tabulka(m.TB_ETAZ, "ETAZ.DB", {{{"ID", C(50)}}});
    NactiPolozkyEtaze_db98(nullptr, m, false);
    EXPECT_EQ(sluzby.Texts(), Strs{"Pozor Etaz=nil"});
}

TEST_F(RadkyVym98, StoreyProposalsComeFromTheFirstRowOfEachViewOrAreCleared) {
    Tabulka(m.TB_ETAZ, "ETAZ.DB", {{{"ID", C(50)}, {"ETAZ", T("1")}}});
    // Kind 12 fills the PRO fields, 11 the TV fields and 10 the TO fields. Row 71 is a second row
    // of kind 12 and is ignored, so PRO_P is 1.234568 and not 9. Row 73 belongs to storey 51,
    // which leaves storey 50 without a TO row.
    Navrhy({{{"ID", C(70)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(12)}, {"N_Plocha", C(1.2345678)},
             {"N_Nalehavost", C(2)}, {"Pocet_Zasahu", C(3)}, {"N_Plocha_br", C(5)}},
            {{"ID", C(71)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(12)}, {"N_Plocha", C(9)}},
            {{"ID", C(72)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(11)}, {"N_Plocha", C(0.5)}, {"Pocet_Zasahu", C(1)}},
            {{"ID", C(73)}, {"Vazba", C(51)}, {"N_Druh_vykonu", C(10)}, {"N_Plocha", C(4)}}});
    for (bool bezBarev : {false, true}) {
        TEtaz e;
        // Filled beforehand, so zero and empty text below prove that the reader clears fields that
        // have no row.
        e.TO_P = 7;
        e.TO_NAL = "1";
        e.TO_DUVOD = "5";
        NactiPolozkyEtaze_db98(&e, m, bezBarev);
        EXPECT_DOUBLE_EQ(e.PRO_P, 1.234568) << bezBarev;
        EXPECT_EQ(e.PRO_NAL, "2");
        EXPECT_EQ(e.PRO_POC, 3);
        EXPECT_DOUBLE_EQ(e.TV_P, 0.5);
        EXPECT_EQ(e.TV_POC, 1);
        EXPECT_EQ(e.TO_P, 0);  // the storey has no regeneration felling
        EXPECT_EQ(e.TO_NAL, "");
        EXPECT_EQ(e.TO_DUVOD, "");
        // The set of cell properties exists only when colours are read. The values above are the
        // same either way.
        EXPECT_EQ(e.SadaVlastnosti() != nullptr, !bezBarev);
        if (!bezBarev) {
            EXPECT_EQ(BarvaPolicka(&e, "PRO_P"), clAqua);
        }
    }
}

// ---- species ----

TEST_F(RadkyVym98, ProcessingStateCorrectsTheVolumeToOneWithBark) {
    const struct {
        const char* stav;
        int celkem, naHa;
    } pripady[] = {{"7", PrictiKuru(100, "SM") - 2, PrictiKuru(50, "SM")},
                   {"5", PrictiKuru(100, "SM"), PrictiKuru(50, "SM")},
                   {"", 100, 50}};
    std::vector<TRadek> radky;
    for (const auto& p : pripady)
        radky.push_back({{"ID", C(60)}, {"DR_ZKR", T("SM")}, {"DR_ZAS_CELK", C(100)}, {"DR_ZAS_HA", C(50)},
                         {"STAV_ZPRAC", T(p.stav)}});
    Tabulka(m.TB_DR, "DREVINA.DB", radky);
    // The proposal views are attached without rows, so the species reader finds no felling to take
    // over.
    Navrhy({});
    m.TB_DR.First();
    for (const auto& p : pripady) {
        TDrevina* d = NovaDrevina(std::string("D") + p.stav);
        NactiPolozkyDreviny_db98(d, m, false);
        EXPECT_EQ(d->DR_ZAS_CEL, p.celkem) << p.stav;
        EXPECT_EQ(d->DR_ZAS_HA, p.naHa) << p.stav;
        // The code "SM" is stored padded to three characters.
        EXPECT_EQ(d->DR_ZKR, "SM ");
        m.TB_DR.Next();
    }
}

TEST_F(RadkyVym98, TheUnderBarkSwitchIsBackAfterEveryRowFailuresIncluded) {
    // The missing VYSKA makes the reader fail after it has already read ZAST.
    Tabulka(m.TB_DR, "DREVINA.DB", {{{"ID", C(60)}, {"DR_ZKR", T("SM")}, {"ZAST", C(60)}}}, Bez({"VYSKA"}));
    Navrhy({});
    // Starts as true, so a reader that merely left the switch at false after failing would be
    // caught.
    StavModelu().ObjemyBezKury = true;
    TDrevina* d = NovaDrevina("SM");
    // Unlike an incompatible storey table, a failing species row does not raise. It is reported in
    // a message and the fields read so far are kept.
    NactiPolozkyDreviny_db98(d, m, false);
    EXPECT_TRUE(StavModelu().ObjemyBezKury);
    EXPECT_EQ(d->ZAST, 60);  // read before the failure
    EXPECT_EQ(sluzby.Texts(), Strs{"Chyba při načítání dřeviny : " + d->GetCeleOznaceni()});
}

TEST_F(RadkyVym98, SpeciesOfOneCodeTakeTheFellingRowsOfThatCodeInOrder) {
    Tabulka(m.TB_ETAZ, "ETAZ.DB", {{{"ID", C(50)}, {"ETAZ", T("1")}}});
    Tabulka(m.TB_DR, "DREVINA.DB",
            {{{"ID", C(60)}, {"VAZBA", C(50)}, {"DR_ZKR", T("SM ")}},
             {{"ID", C(61)}, {"VAZBA", C(50)}, {"DR_ZKR", T("SM ")}},
             {{"ID", C(62)}, {"VAZBA", C(50)}, {"DR_ZKR", T("BK ")}}});
    // Felling rows are dealt out by code and order: the first "SM " species takes row 70 and the
    // second takes row 71. Row 72 is the one regeneration row, so nothing is left for the second
    // species of that code.
    Navrhy({{{"ID", C(70)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(11)}, {"N_Zkratka_dreviny", T("SM ")}, {"N_Objem", C(10)},
             {"N_Procento", C(5)}, {"N_Plocha", C(0.5)}},
            {{"ID", C(71)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(11)}, {"N_Zkratka_dreviny", T("SM ")}, {"N_Objem", C(20)},
             {"STAV_ZPRAC", T("7")}},
            {{"ID", C(72)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(10)}, {"N_Zkratka_dreviny", T("SM ")}, {"N_Objem", C(30)},
             {"ZpZadTV", T("1")}, {"N_Plocha", C(0.5)}}});
    std::vector<TDrevina*> dreviny;
    m.TB_DR.First();
    for (const char* jmeno : {"a", "b", "c"}) {
        TDrevina* d = NovaDrevina(jmeno);
        // Leftover values are planted so that a species without a felling row has to show real
        // zeros and not just its defaults.
        d->DR_TV = d->DR_TO = d->N_ObjemHaTV = 99;
        d->ZpZadTO = "3";
        d->JedinaProTO_P = true;
        NactiPolozkyDreviny_db98(d, m, false);
        dreviny.push_back(d);
        // The reader looks through the species table to find the species' place among those of its
        // code, and must return to the row it started from. Otherwise the Next below would skip or
        // repeat a species.
        EXPECT_EQ(m.TB_DR.FieldByName("ID").AsInteger(), 60 + static_cast<int>(dreviny.size()) - 1);
        m.TB_DR.Next();
    }
    EXPECT_EQ(dreviny[0]->DR_TV, 10);
    EXPECT_EQ(dreviny[0]->N_ProcentoTV, 5);
    EXPECT_TRUE(dreviny[0]->JedinaProTV_P);
    // The state of the felling row corrects the felled volume too: 20 gets its bark added and then
    // loses 2.
    EXPECT_EQ(dreviny[1]->DR_TV, PrictiKuru(20, "SM") - 2);
    EXPECT_EQ(dreviny[1]->TV_STAV_ZPRAC, "7");
    // The one regeneration row of the code is the first spruce's; the second spruce and the beech
    // have none: zero values, and a message as the storey has regeneration felling.
    EXPECT_EQ(dreviny[0]->DR_TO, 30);
    EXPECT_EQ(dreviny[0]->ZpZadTO, "1");
    EXPECT_TRUE(dreviny[0]->JedinaProTO_P);
    for (const TDrevina* bez : {dreviny[1], dreviny[2]}) {
        EXPECT_EQ(bez->DR_TO, 0);
        EXPECT_EQ(bez->ZpZadTO, "");
        EXPECT_FALSE(bez->JedinaProTO_P);
    }
    // The beech has no TV row either. That gives zeros without a message, as the two texts
    // expected below are about TO.
    EXPECT_EQ(dreviny[2]->DR_TV, 0);
    EXPECT_EQ(dreviny[2]->N_ObjemHaTV, 0);
    const std::string chybi = " chybí v TO dřevina. Zruš TO a navrhni jej znovu.";
    EXPECT_EQ(sluzby.Texts(), (Strs{dreviny[1]->GetCeleOznaceni() + chybi, dreviny[2]->GetCeleOznaceni() + chybi}));
    // The finders are shared by the module, so their search style has to be back at FromTop for
    // whoever uses them next.
    EXPECT_EQ(m.HledDrevina.FindStyle, TFindStyle::FromTop);
    EXPECT_EQ(m.HledNavrh.FindStyle, TFindStyle::FromTop);
}

// The counts of one storey's walk, made in one pass, are the finder's own, and the species
// table stands where it stood.
TEST_F(RadkyVym98, SpeciesCountsOfAWalkAreTheFindersOwn) {
    Tabulka(m.TB_ETAZ, "ETAZ.DB", {{{"ID", C(50)}, {"ETAZ", T("1")}}});
    // The codes differ in case, padding and emptiness on purpose, as these are where a separate
    // count could drift from the finder's own comparison.
    const char* kody[] = {"SM ", "BK ", "SM ", "sm ", "", "SM", "JD "};
    std::vector<TRadek> radky;
    for (const char* kod : kody) radky.push_back({{"ID", C(60.0 + static_cast<double>(radky.size()))}, {"VAZBA", C(50)}, {"DR_ZKR", T(kod)}});
    Tabulka(m.TB_DR, "DREVINA.DB", radky);
    const Strs otazky = {"SM ", "BK ", "sm ", "", "SM", "JD ", "JD", "XX"};
    std::vector<int> ocekavane;
    // Asked of the finder before the walk object exists, so the expected numbers cannot come from
    // its counts.
    for (const auto& kod : otazky) ocekavane.push_back(m.HledDrevina.Count(kod));
    // At least two, because how "sm " and "SM" compare with "SM " is left to the finder. The last
    // question, "XX", must give zero.
    EXPECT_GE(ocekavane[0], 2);
    EXPECT_EQ(ocekavane.back(), 0);
    m.TB_DR.First();
    // Standing on the second row, ID 61, makes it visible if counting leaves the table at its
    // first or last row.
    m.TB_DR.Next();
    {
        TPoctyKoduDrevin pocty(m);
        for (std::size_t i = 0; i < otazky.size(); ++i) {
            EXPECT_EQ(TPoctyKoduDrevin::Pocet(m, otazky[i]), ocekavane[i]) << "'" << otazky[i] << "'";
            EXPECT_EQ(m.TB_DR.FieldByName("ID").AsInteger(), 61);
        }
    }
    // The walk object has ended, and the same question must still get the finder's number.
    EXPECT_EQ(TPoctyKoduDrevin::Pocet(m, "SM "), ocekavane[0]);
}

TEST_F(RadkyVym98, RegenerationFellingSetByHandColoursItsCells) {
    const struct {
        const char* zadani;
        // Setting "2" colours both the species cell and the storey cell, "3" colours just the
        // storey's, and "1" leaves the species white and gives the storey clInfoBk.
        TColor drevina, etaze;
    } pripady[] = {{"2", clAqua, clAqua}, {"3", clWhite, clAqua}, {"1", clWhite, clInfoBk}};
    Tabulka(m.TB_DR, "DREVINA.DB", {{{"ID", C(60)}, {"DR_ZKR", T("SM ")}}});
    for (const auto& p : pripady) {
        // No storey table is filled in this test, so the row carries 0 in Vazba and is still
        // found.
        Navrhy({{{"ID", C(72)}, {"Vazba", C(0)}, {"N_Druh_vykonu", C(10)}, {"N_Zkratka_dreviny", T("SM ")},
                 {"N_Objem", C(30)}, {"N_Objem_br", C(1)}, {"ZpZadTV", T(p.zadani)}}});
        // A new storey for each case, so a colour from the previous setting cannot remain.
        TEtaz e;
        // The storey needs its cell properties before the species is read, because the species
        // reader paints a cell of the storey.
        ZajistiVlastnosti(&e);
        e.GetDrevinaMN()->SetNovyPrvek("SM");
        TDrevina* d = e.GetDrevina();
        NactiPolozkyDreviny_db98(d, m, false);
        EXPECT_EQ(d->DR_TO, 30) << p.zadani;
        EXPECT_EQ(BarvaPolicka(d, "DR_TO"), p.drevina) << p.zadani;
        EXPECT_EQ(BarvaPolicka(&e, "TO_P_TAX"), p.etaze) << p.zadani;
    }
}

// ---- damage, afforestation, category, special status ----

TEST_F(RadkyVym98, DamageKeepsNoKeyOfItsOwn) {
    Tabulka(m.Tb_Poskoz, "POSKOZ.DB",
            {{{"ID", C(77)}, {"Vazba", C(60)}, {"Druh_poskozeni", C(3)}, {"Stupen_poskozeni", C(20)},
              {"Stupen_poskozeni_br", C(5)}}},
            Bez({}, {{"ID", db::ftFloat}}));
    TDrevina* d = NovaDrevina("SM");
    d->PoskozeniMN()->SetNovyPrvek("3");
    TPoskozeni* p = d->Poskozeni();
    p->RId = 5;
    NactiPolozkyPoskozeni_db98(p, m, false);
    EXPECT_EQ(p->RId, 0);
    EXPECT_EQ(p->Vazba, 60);
    EXPECT_EQ(p->POSKOZ_D, 3);
    EXPECT_EQ(p->POSKOZ_R, 20);
    EXPECT_EQ(p->Puvodni_oznaceni, "3");
    EXPECT_EQ(BarvaPolicka(p, "POSKOZ_R"), clAqua);
}

TEST_F(RadkyVym98, AfforestationFailureNamesTheStepReached) {
    // Attached directly and without a range, so the reader simply gets the single row of the file.
    Tabulka(m.TB_ZAL, "NAVRH.DB",
            {{{"ID", C(80)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(3)}, {"N_Plocha", C(0.1234567)},
              {"N_Zkratka_dreviny", T("bk")}, {"ZpZadTV", T("2")}, {"N_Druh_vykonu_br", C(5)}}});
    etaz->GetZalesneniMN()->SetNovyPrvek("BK");
    TZalesneni* z = etaz->GetZalesneni();
    // The colour of the afforestation kind is kept on the storey's cell, so it is the storey that
    // needs the properties.
    ZajistiVlastnosti(etaz);
    NactiPolozkyZalesneni_db98(z, m, false);
    EXPECT_EQ(z->RId, 80);
    EXPECT_EQ(z->ZAL_DRUH, "3");
    EXPECT_DOUBLE_EQ(z->ZAL_P, 0.123457);
    // The code is turned to capitals and padded: "bk" becomes "BK ".
    EXPECT_EQ(z->ZAL_DR, "BK ");
    EXPECT_EQ(z->ZpZadZal, 2);
    EXPECT_EQ(BarvaPolicka(etaz, "ZAL_DRUH"), clAqua);
    EXPECT_TRUE(sluzby.shown.empty());

    // The same file is made again without N_Procento. The kind is read before that column, so it
    // already shows "4" when the reader fails.
    Tabulka(m.TB_ZAL, "NAVRH.DB", {{{"ID", C(81)}, {"N_Druh_vykonu", C(4)}}}, Bez({"N_Procento"}));
    NactiPolozkyZalesneni_db98(z, m, false);
    EXPECT_EQ(z->ZAL_DRUH, "4");
    // A failure shows two messages, first the mark of the step reached and then the designation of
    // the element.
    EXPECT_EQ(sluzby.Texts(), (Strs{"Chyba při načítání zalesnění : a5", "Chyba při načítání zalesnění : " + z->GetCeleOznaceni()}));
}

TEST_F(RadkyVym98, CategoryAndSpecialStatusRows) {
    Tabulka(m.TB_PREKRYV1, "PREKRYV.DB", {{{"ID", C(90)}, {"VAZBA", C(30)}, {"Ktg_Str", T("32a")}}});
    Tabulka(m.Tb_ZvlSt, "ZvlSt.DB", {{{"ID", C(91)}, {"VAZBA", C(30)}, {"ZVL_STATUT", T("10")}, {"ZVL_STATUT_BR", C(2)}}});
    porost->GetKategorie1MN()->SetNovyPrvek("32a");
    TKategorie1* k = porost->GetKategorie1MN()->GetKategorie1();
    NactiPolozkyKategorie_db98(k, m);
    EXPECT_EQ(k->RId, 90);
    EXPECT_EQ(k->KATEGORIE, "32a");
    EXPECT_EQ(k->Puvodni_oznaceni, "32a");

    porost->GetZvlStMN()->SetNovyPrvek("10");
    TZvlSt* s = porost->GetZvlStMN()->GetZvlSt();
    NactiPolozkyZvlStatutu_db98(s, m, false);
    EXPECT_EQ(s->RId, 91);
    EXPECT_EQ(s->Vazba, 30);
    EXPECT_EQ(s->ZVL_STATUT, "10");
    // After loading from a row the element no longer counts as newly created.
    EXPECT_FALSE(s->GetBylNoveVytvoren());
    // This colour column ends in capital _BR and is still picked up.
    EXPECT_EQ(BarvaPolicka(s, "ZVL_STATUT"), clYellow);
    EXPECT_TRUE(sluzby.shown.empty());
}

// ---- areal rows ----

TEST_F(RadkyVym98, ArealRowsReadTheirOwnColumnsAndTheStandsOwner) {
    porost->MAJ_KOD = "00123";
    porost->MAJ_DRUH = 4;
    // Columns common to the three kinds of areal row. Each table gets them together with its own.
    const TRadek radek = {{"ID", C(95)}, {"VAZBA", C(30)}, {"KU_KOD", C(612345)}, {"KVAL_P", C(2)},
                          {"SKUPPARC", T("S1")}, {"CISLO_TEL", T("12/14")}, {"MAJ_KOD_br", C(5)}};
    // The row is taken by value, so adding the special columns does not change the common one.
    auto s = [&](TRadek r, std::initializer_list<std::pair<std::string, db::Value>> dalsi) {
        r.insert(r.end(), dalsi);
        return std::vector<TRadek>{r};
    };
    Tabulka(m.Tb_BZL, "BEZLESI.DB", s(radek, {{"BZL", C(5)}, {"BZL_P", C(0.12345678)}, {"BZL_DRUH", T("2")}, {"BZL_P_br", C(5)}}));
    Tabulka(m.Tb_jine, "JINE_POZ.DB", s(radek, {{"JP", C(3)}, {"JP_V", C(1.5)}, {"DRUH_POZ", C(7)}}));
    Tabulka(m.Tb_OST, "OST_POZ.DB", s(radek, {{"OST", C(2)}, {"OST_P0", C(2.25)}, {"Vyuziti", T("4")}}));

    porost->GetBezlesiMN()->SetNovyPrvekVzdy("5");
    auto* b = porost->GetBezlesi();
    NactiPolozkyBezlesi_db98(b, m, false);
    porost->GetJinyPozemekMN()->SetNovyPrvekVzdy("3");
    auto* jp = porost->GetJinyPozemek();
    NactiPolozkyJinehoPozemku_db98(jp, m, false);
    porost->GetOstatniMN()->SetNovyPrvekVzdy("2");
    auto* o = porost->GetOstatni();
    // This one is read without colours although its row has a colour column, so it must end with
    // no property set, while the other two have theirs.
    NactiPolozkyOstatniPlochy_db98(o, m, true);

    EXPECT_EQ(b->BZL, 5);
    EXPECT_EQ(b->Puvodni_oznaceni, "5");
    EXPECT_DOUBLE_EQ(b->Plocha, 0.123457);
    EXPECT_EQ(b->VYUZITI, "2");
    // Cell names differ from column names: BZL_P_br colours "BZL_P_st", and MAJ_KOD_br goes to a
    // cell named after the kind of row.
    EXPECT_EQ(BarvaPolicka(b, "BZL_P_st"), clAqua);
    EXPECT_EQ(BarvaPolicka(b, "MAJ_KOD_BZL"), clAqua);
    EXPECT_EQ(jp->JP, 3);
    EXPECT_DOUBLE_EQ(jp->Vymera, 1.5);
    // The number 7 in the column is kept as text.
    EXPECT_EQ(jp->DRUH_POZ, "7");
    EXPECT_EQ(BarvaPolicka(jp, "MAJ_KOD_JP"), clAqua);
    EXPECT_EQ(o->OST, 2);
    EXPECT_DOUBLE_EQ(o->Plocha0, 2.25);
    EXPECT_EQ(o->VYUZITI, "4");
    EXPECT_EQ(o->SadaVlastnosti(), nullptr);
    for (TLesniPlosnyNeporostniPrvek* p : std::initializer_list<TLesniPlosnyNeporostniPrvek*>{b, jp, o}) {
        EXPECT_EQ(p->RId, 95);
        EXPECT_EQ(p->Vazba, 30);
        EXPECT_EQ(p->KU_KOD, 612345);
        EXPECT_EQ(p->KVAL_P, 2);
        EXPECT_EQ(p->SKUPPARC, "S1");
        EXPECT_EQ(p->GetCISLO_TEL_Lom(), "12/14");
        // The rows hold no owner, so these two values come from the stand above. The code is text
        // and keeps its leading zeros.
        EXPECT_EQ(p->MAJ_KODtransf, "00123");
        EXPECT_EQ(p->MAJ_DRUHtransf, 4);
    }
    EXPECT_TRUE(sluzby.shown.empty());
}

TEST_F(RadkyVym98, AFailingArealRowIsShownWithItsDesignation) {
    const struct {
        const char* soubor;
        const char* text;
    } pripady[] = {{"BEZLESI.DB", "Chyba při načítání bezlesí : "},
                   {"JINE_POZ.DB", "Chyba při načítání jiného pozemku : "},
                   {"OST_POZ.DB", "Chyba při načítání ostatní plochy : "}};
    // Without SKUPPARC each of the three readers fails partway, after its own number has been
    // read.
    Tabulka(m.Tb_BZL, "BEZLESI.DB", {{{"ID", C(1)}, {"BZL", C(5)}}}, Bez({"SKUPPARC"}));
    Tabulka(m.Tb_jine, "JINE_POZ.DB", {{{"ID", C(1)}, {"JP", C(3)}}}, Bez({"SKUPPARC"}));
    Tabulka(m.Tb_OST, "OST_POZ.DB", {{{"ID", C(1)}, {"OST", C(2)}}}, Bez({"SKUPPARC"}));
    porost->GetBezlesiMN()->SetNovyPrvekVzdy("5");
    porost->GetJinyPozemekMN()->SetNovyPrvekVzdy("3");
    porost->GetOstatniMN()->SetNovyPrvekVzdy("2");
    NactiPolozkyBezlesi_db98(porost->GetBezlesi(), m, false);
    NactiPolozkyJinehoPozemku_db98(porost->GetJinyPozemek(), m, false);
    NactiPolozkyOstatniPlochy_db98(porost->GetOstatni(), m, false);
    // The messages are expected in the order of the three calls, each ending with the designation
    // of its element.
    const Strs ocekavane = {pripady[0].text + porost->GetBezlesi()->GetCeleOznaceni(),
                            pripady[1].text + porost->GetJinyPozemek()->GetCeleOznaceni(),
                            pripady[2].text + porost->GetOstatni()->GetCeleOznaceni()};
    EXPECT_EQ(sluzby.Texts(), ocekavane);
    EXPECT_EQ(porost->GetBezlesi()->BZL, 5);  // read before the failure
}

TEST_F(RadkyVym98, AnOldOfficeCodeOfASixDigitCadastreBecomesItsOrp) {
    const struct {
        // The first case finds ORP 1234 for cadastre 612345 and gives 200000 + 1234 = 201234. The
        // others keep their office code: 612399 is not in the table, 250000 is not an old code,
        // and 61234567 has more than six digits.
        int urad, katastr, ocekavany;
    } pripady[] = {{150000, 612345, 201234}, {150000, 612399, 150000}, {250000, 612345, 250000}, {150000, 61234567, 150000}};
    TLesniCelek celek;
    testsupport::MemoryDatabase tabulky;
    // The code table is registered with this unit, so the element read below is taken from the
    // same unit and not from the fixture's.
    celek.GetCiselnik()->NastavTabulku(
        "tb_KuOrpKraj", tabulky.Table("KOK", {{"KU_KOD", db::ftString, 10}, {"ORP", db::ftString, 10}}, {{"612345", "1234"}}));
    std::vector<TRadek> radky;
    for (const auto& p : pripady) radky.push_back({{"ID", C(1)}, {"BZL", C(5)}, {"LES_URAD", C(p.urad)}, {"KU_KOD", C(p.katastr)}});
    Tabulka(m.Tb_BZL, "BEZLESI.DB", radky);
    TBezlesi* b = celek.GetLHC()->AktualniBezlesiVzdy();
    m.Tb_BZL.First();
    for (const auto& p : pripady) {
        // The same element is read for each row, so a kept code must be written anew and not be
        // the result of the row before.
        NactiPolozkyBezlesi_db98(b, m, true);
        EXPECT_EQ(b->LLES_URAD, p.ocekavany) << p.urad << " " << p.katastr;
        m.Tb_BZL.Next();
    }
    EXPECT_TRUE(sluzby.shown.empty());
}

// ---- without colours ----

TEST_F(RadkyVym98, WithoutColoursTablesWithoutColourColumnsLoadWholly) {
    // Passing true for bezBarev has to keep the readers from asking for colour columns at all,
    // because a missing column raises and would appear as a message.
    const TRozvrh bez = BezBarevnych();
    Tabulka(m.TB_ETAZ, "ETAZ.DB", {{{"ID", C(50)}, {"ETAZ", T("1")}, {"VEK", C(85)}}}, bez);
    Tabulka(m.TB_DR, "DREVINA.DB", {{{"ID", C(60)}, {"VAZBA", C(50)}, {"DR_ZKR", T("SM ")}, {"ZAST", C(60)}}}, bez);
    // Follows the storey table, since both proposals are tied to storey 50.
    Navrhy({{{"ID", C(70)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(12)}, {"N_Plocha", C(1.5)}},
            {{"ID", C(71)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(10)}, {"N_Zkratka_dreviny", T("SM ")}, {"N_Objem", C(40)},
             {"ZpZadTV", T("2")}}},
           bez);
    Tabulka(m.Tb_Poskoz, "POSKOZ.DB", {{{"Vazba", C(60)}, {"Druh_poskozeni", C(3)}}}, bez);
    Tabulka(m.Tb_BZL, "BEZLESI.DB", {{{"ID", C(95)}, {"BZL", C(5)}}}, bez);
    Tabulka(m.Tb_ZvlSt, "ZvlSt.DB", {{{"ID", C(91)}, {"ZVL_STATUT", T("10")}}}, bez);

    NactiPolozkyEtaze_db98(etaz, m, true);
    TDrevina* d = NovaDrevina("SM");
    NactiPolozkyDreviny_db98(d, m, true);
    d->PoskozeniMN()->SetNovyPrvek("3");
    NactiPolozkyPoskozeni_db98(d->Poskozeni(), m, true);
    porost->GetBezlesiMN()->SetNovyPrvekVzdy("5");
    NactiPolozkyBezlesi_db98(porost->GetBezlesi(), m, true);
    porost->GetZvlStMN()->SetNovyPrvek("10");
    NactiPolozkyZvlStatutu_db98(porost->GetZvlStMN()->GetZvlSt(), m, true);

    // No message means that no reader stopped halfway. The values below then confirm one field
    // from the rows of each table that matters here.
    EXPECT_TRUE(sluzby.shown.empty());
    EXPECT_EQ(etaz->VEK, 85);
    EXPECT_DOUBLE_EQ(etaz->PRO_P, 1.5);
    EXPECT_EQ(d->ZAST, 60);
    EXPECT_EQ(d->DR_TO, 40);
    EXPECT_EQ(d->Poskozeni()->POSKOZ_D, 3);
    EXPECT_EQ(porost->GetBezlesi()->BZL, 5);
    // Reading without colours must not create a property set on any of these five elements.
    for (TObecnyLesniPrvek* p : std::initializer_list<TObecnyLesniPrvek*>{
             etaz, d, d->Poskozeni(), porost->GetBezlesi(), porost->GetZvlStMN()->GetZvlSt()})
        EXPECT_EQ(p->SadaVlastnosti(), nullptr) << p->GetName();
}

}  // namespace
