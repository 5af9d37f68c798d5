// The older taxation loader on small tables of the older layout: the head, the hand-over of the
// code tables, the compartment walk with its repeated and invalid designations, the row readers,
// the compartment by number, and the forest unit root reading kind 1 through the dispatch.
#include <gtest/gtest.h>

#include <memory>

#include "code_tables/code_tables.h"
#include "data_sources/compartment_walk.h"
#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/older_loader.h"
#include "data_sources/ovr97.h"
#include "data_sources/tests/ovr97_fixture.h"
#include "forest_model/lhc.h"
#include "platform/db/errors.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"
#include "test_support/forest_unit.h"

using namespace ovr97_test;
using Strs = std::vector<std::string>;

namespace {

// Loads small tables through the older loader and compares the resulting objects with the rows
// laid down. A test first writes rows through adr, then Spust opens the module over them, and the
// loader goes from the compartment where TB_ODD stands down to storeys and species. Messages shown
// on the way collect in sluzby, which lets tests tell a reported repeat from a silent one. The
// later tests derive from this fixture and reach the same loader through the forest unit, for
// which it must first be registered as the reader of kind 1.
struct Vym97 : ::testing::Test {
    TAdresareOvr97 adr;
    ui::ScriptedServices sluzby;
    std::unique_ptr<TOvr> modul;

    // The head and compartment 12 with sub-compartment "a", stand "1", group "1" and storey "1"
    // (IDs 10, 20, 30, 40, 50).
    void Zaklad() {
        // VAZBA holds the ID of the row above, so storey 50 hangs on group 40, that on stand 30,
        // and so on up to head 1. A further Radky call for the same table adds to these rows,
        // which is how the tests bring in repeats.
        adr.Radky("LHC.DB", {{{"ID", C(1)}, {"LHC_KOD", C(512301)}, {"LHC_NAZ", T("Lesy pod Skálou")}, {"LHP_OD", T("1.1.2015")},
                              {"LHP_DO", T("31.12.2024")}, {"ETAT_TO", C(1200)}, {"ETAT_TV", C(300)}, {"Puv_Dat", T("")}}});
        adr.Radky("ODDELENI.DB", {{{"ID", C(10)}, {"VAZBA", C(1)}, {"ODD", C(12)}}});
        adr.Radky("DILEC.DB", {{{"ID", C(20)}, {"VAZBA", C(10)}, {"DIL", T("a")}}});
        adr.Radky("POROST.DB", {{{"ID", C(30)}, {"VAZBA", C(20)}, {"POR", T("1")}}});
        adr.Radky("PS.DB", {{{"ID", C(40)}, {"VAZBA", C(30)}, {"PSK", T("1")}, {"PSK_P", C(3.25)}}});
        adr.Radky("ETAZ.DB", {{{"ID", C(50)}, {"VAZBA", C(40)}, {"ETAZ", T("1")}, {"VEK", C(85)}, {"HS", C(245)}, {"ZAKM", C(9)}}});
    }
    // A species row of storey 50.
    TRadek Drevina(double id, const char* zkr, int zast, int procSous = 0) {
        // A procSous of 100 makes the species wholly dead, which decides how a repeated
        // abbreviation is treated.
        return {{"ID", C(id)}, {"VAZBA", C(50)}, {"DR_ZKR", T(zkr)}, {"ZAST", C(zast)}, {"PROC_SOUS", C(procSous)}};
    }
    // A proposal row of storey 50.
    TRadek Navrh(double id, int druh, const char* zkr, double objem) {
        // Area 0.5, urgency 2, one intervention and reason 3 are the same in all these rows; the
        // proposal test expects exactly these values in the storey.
        return {{"ID", C(id)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(druh)}, {"N_Zkratka_dreviny", T(zkr)}, {"N_Objem", C(objem)},
                {"N_Plocha", C(0.5)}, {"N_Nalehavost", C(2)}, {"Pocet_Zasahu", C(1)}, {"Duvod", C(3)}, {"ZpZadTV", T("1")}};
    }

    // The compartment of TB_ODD's first row.
    std::unique_ptr<TOddeleni> Nacti() {
        // The loader reads the compartment on which TB_ODD stands, hence First. The module stays
        // in the fixture, so a test can look at its tables after the load, while the new
        // compartment belongs to the caller.
        modul = adr.Spust();
        modul->TB_ODD.First();
        TOddeleni* oddeleni = nullptr;
        NactiOddeleni_db(oddeleni, *modul, nullptr);
        return std::unique_ptr<TOddeleni>(oddeleni);
    }
    static TPorost* Porost(TOddeleni* o, const char* dil = "a", const char* por = "1") {
        TDilec* d = o->DilecJmenem(dil);
        // A missing sub-compartment gives null, as a missing stand should, so a test can assert on
        // the result.
        return d ? d->PorostJmenem(por) : nullptr;
    }
    // Nothing is checked on the way, so this suits just those tests whose stand "1" has a group
    // and a storey.
    static TEtaz* Etaz(TOddeleni* o) { return Porost(o)->PorostniSkupinaIndexem(0)->EtazIndexem(0); }
    // The names come in the order of the set, so one comparison covers content, order and the
    // letters added to repeated names.
    static Strs Jmena(TEntity* mnozina) {
        Strs v;
        for (int i = 0; i < mnozina->GetCount(); ++i) v.push_back(mnozina->GetElement(i)->GetName());
        return v;
    }
};

TEST_F(Vym97, TheHeadIsReadWithItsDefaults) {
    Zaklad();
    modul = adr.Spust();
    testsupport::TJednotka j;
    NactiPolozkyLHC_db(*j.lhc, *modul);
    EXPECT_EQ(j.lhc->LHC_KOD, 512301);
    EXPECT_EQ(j.lhc->LHC_NAZ, "Lesy pod Skálou");
    EXPECT_EQ(j.lhc->LHP_OD, "1.1.2015");
    EXPECT_EQ(j.lhc->LHP_DO, "31.12.2024");
    EXPECT_EQ(std::make_pair(j.lhc->ETAT_TO, j.lhc->ETAT_TV), std::make_pair(1200, 300));
    EXPECT_EQ(j.lhc->PUVOD_DAT, "VYM 97");
    // An empty origin was read as "VYM 97" above. A "0" counts as empty too, while any other text
    // such as "X1" is kept.
    const std::pair<const char*, const char*> puvody[] = {{"0", "VYM 97"}, {"X1", "X1"}};
    for (auto [puvod, cteno] : puvody) {
        // The open table is edited in place, so the next reading of the head sees the new origin
        // without a new module.
        modul->Tb_LHC.Edit();
        modul->Tb_LHC.FieldByName("Puv_Dat").SetAsString(puvod);
        modul->Tb_LHC.Post();
        NactiPolozkyLHC_db(*j.lhc, *modul);
        EXPECT_EQ(j.lhc->PUVOD_DAT, cteno) << puvod;
    }
}

TEST_F(Vym97, AHeadWithoutAnEtatColumnGivesBothMinusOneAndWithoutPuvDatFails) {
    Zaklad();
    adr.BezSloupcu("LHC.DB", {"ETAT_TV"});
    adr.Radky("LHC.DB", {{{"ID", C(1)}, {"LHC_KOD", C(7)}, {"ETAT_TO", C(5)}, {"Puv_Dat", T("X")}}});
    {
        modul = adr.Spust();
        testsupport::TJednotka j;
        NactiPolozkyLHC_db(*j.lhc, *modul);
        // The row does hold 5 in ETAT_TO, but the two values are read as a pair: with one column
        // missing both become -1.
        EXPECT_EQ(std::make_pair(j.lhc->ETAT_TO, j.lhc->ETAT_TV), std::make_pair(-1, -1));
        // The first module goes before LHC.DB is laid out anew for the second half of the test.
        modul.reset();
    }
    // Unlike the missing ETAT_TV, a missing Puv_Dat column has no default and ends the reading
    // with FieldNotFound. An empty value in an existing column is a different case and gives "VYM
    // 97".
    adr.BezSloupcu("LHC.DB", {"Puv_Dat"});
    adr.Radky("LHC.DB", {{{"ID", C(1)}, {"LHC_KOD", C(7)}}});
    modul = adr.Spust();
    testsupport::TJednotka j;
    try {
        NactiPolozkyLHC_db(*j.lhc, *modul);
        ADD_FAILURE() << "read";
    } catch (const db::EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode, db::DbErrorCode::FieldNotFound);
    }
}

// Every name of the registry answers the module's own table, open and where it stood.
TEST_F(Vym97, TheCodeTablesAreTheModulesOwnTables) {
    Zaklad();
    PridejRadky(adr.Cis("ZPUSOB.DB"), {{{"Kod", C(1)}, {"POPIS", T("první")}}, {{"Kod", C(2)}, {"POPIS", T("druhý")}}});
    modul = adr.Spust();
    // The table is put on its second row so that the later check for Kod 2 shows that the
    // hand-over did not move it.
    modul->TB_HZ.Last();
    // Names and tables are not one to one: tb_LeOb98 and tb_LeOb99 answer the same table, and so
    // do tb_imise98 and tb_imise99.
    const std::pair<const char*, db::TTable*> ocekavane[] = {
        {"Tb_HS", &modul->TB_HS},           {"Tb_LT", &modul->Tb_LT},         {"Tb_SLT", &modul->Tb_SLT},
        {"Tb_Ktg", &modul->Tb_kategorie},   {"Tb_PorKtg1", &modul->TB_porKTG}, {"tb_nal", &modul->Tb_Nal},
        {"tb_tvar", &modul->Tb_tvar},       {"tb_HZ", &modul->TB_HZ},         {"tb_ZJZ", &modul->TB_ZJZ},
        {"tb_ZVL_Stat", &modul->Tb_Zvl_Stat}, {"tb_Druh_vla", &modul->Tb_DRUH_VLA}, {"Tb_PaOh", &modul->Tb_paoh},
        {"tb_LeOb98", &modul->Tb_leob},     {"tb_LeOb99", &modul->Tb_leob},   {"tb_sdr_por", &modul->Tb_sdr_por},
        {"tb_Druh_poz", &modul->Tb_druh_poz}, {"tb_Pot_vla", &modul->Tb_pot_vla}, {"tb_TeTy1", &modul->Tb_tety},
        {"tb_LDU", &modul->TB_LDU},         {"tb_Kval_P", &modul->Tb_kval_p}, {"tb_Duv_tezb", &modul->Tb_duv_tezb},
        {"tb_Druh_Zal", &modul->Tb_druh_zal}, {"tb_Dan", &modul->Tb_dan},     {"tb_Majetky", &modul->TB_Majetky},
        {"tb_Katastry", &modul->Tb_katastry}, {"tb_OLH", &modul->TB_OLH},     {"tb_genKl", &modul->TB_GenKL},
        {"tb_imise98", &modul->tb_imise},   {"tb_imise99", &modul->tb_imise}, {"Tb_puvod", &modul->Tb_Puvod},
        {"tb_posk", &modul->TB_POSK},       {"tb_DrevCis", &modul->Tb_DrevCis}, {"Tb_OrgUr1", &modul->TB_OrgUr1},
        {"Tb_OrgUr2", &modul->TB_OrgUr2},   {"TB_Mel_Drev", &modul->TB_MEL_DREV}, {"TB_Cis_Jine", &modul->TB_Cis_Jine},
        {"TB_Cis_Bezl", &modul->Tb_CIS_BEZL}, {"TB_Zp_TEZBY", &modul->Tb_ZP_TEZBY},
    };
    ASSERT_EQ(std::size(ocekavane), 38u);
    {
        // The unit lives in an inner block so that it ends before the module; the check after the
        // block shows that its end leaves the module's tables open.
        TLesniCelek celek;
        tciselnik* ciselnik = celek.GetCiselnik();
        PrevezmiCiselnikyVym97(*ciselnik, *modul);
        for (auto [jmeno, tabulka] : ocekavane) EXPECT_EQ(ciselnik->Tabulka(jmeno), tabulka) << jmeno;
        EXPECT_EQ(modul->TB_HZ.FieldByName("Kod").AsInteger(), 2);
        // A table can be registered without being open, so a user of the registry can't take
        // Active for granted.
        EXPECT_FALSE(modul->TB_porKTG.Active());
        EXPECT_TRUE(modul->TB_HZ.Active());
        // The registry forgets the tables before the module goes; they stay open meanwhile.
        for (auto* t : modul->VsechnyTabulky()) ciselnik->ZapomenTabulku(t);
    }
    EXPECT_TRUE(modul->TB_HZ.Active());
}

TEST_F(Vym97, NonForestPlotsTakeTheNextFreeLetterAndZeroIsReported) {
    Zaklad();
    // Three rows carry 5 and one carries 0. The first keeps the plain name, the next two get "a"
    // and "b", and the zero row is reported and left out without using up a letter.
    adr.Radky("BEZLESI.DB", {{{"ID", C(61)}, {"VAZBA", C(30)}, {"BZL", C(5)}, {"BZL_P", C(0.1)}},
                             {{"ID", C(62)}, {"VAZBA", C(30)}, {"BZL", C(0)}},
                             {{"ID", C(63)}, {"VAZBA", C(30)}, {"BZL", C(5)}, {"BZL_P", C(0.2)}},
                             {{"ID", C(64)}, {"VAZBA", C(30)}, {"BZL", C(5)}, {"BZL_P", C(0.3)}}});
    auto o = Nacti();
    TPorost* porost = Porost(o.get());
    EXPECT_EQ(Jmena(porost->GetBezlesiMN()), (Strs{"BZL 5", "BZL 5a", "BZL 5b"}));
    // The letter belongs to the name alone; the number of the plot stays 5.
    EXPECT_EQ(porost->BezlesiIndexem(2)->BZL, 5);
    EXPECT_DOUBLE_EQ(porost->BezlesiIndexem(2)->Plocha, 0.3);
    EXPECT_EQ(sluzby.Texts(), Strs{porost->GetCeleOznaceni() + " vyskytuje se chybné označení bezlesi."});
}

// A wholly dead species gives way to the living one of the same abbreviation; a plain repeat
// is read into the species of the earlier row.
TEST_F(Vym97, RepeatedSpeciesFollowTheDeadTreeRule) {
    Zaklad();
    // For SM the dead row comes first and the living one second; for BK both rows are living. Four
    // rows therefore end as three species.
    adr.Radky("DREVINA.DB", {Drevina(71, "SM", 10, 100), Drevina(72, "SM", 60), Drevina(73, "BK", 20), Drevina(74, "BK", 40)});
    auto o = Nacti();
    TDrevinaMN* dreviny = Etaz(o.get())->GetDrevinaMN();
    ASSERT_EQ(dreviny->GetCount(), 3);
    // The dead species keeps its place but goes under another name, which frees the abbreviation
    // for the living SM behind it.
    EXPECT_EQ(dreviny->GetElement(0)->GetName(), "SOJs DREV");
    auto* sm = As<TDrevina>(dreviny->GetElement(1));
    EXPECT_EQ(sm->GetDR_ZKR(), "SM");
    EXPECT_EQ(sm->ZAST, 60);
    auto* bk = As<TDrevina>(dreviny->GetElement(2));
    EXPECT_EQ(bk->GetDR_ZKR(), "BK");
    // The shares are not added up: the later row overwrites the earlier, giving 40 and not 60, and
    // the row ID becomes 74 as well.
    EXPECT_EQ(bk->ZAST, 40);
    EXPECT_EQ(bk->RId, 74);
    EXPECT_EQ(sluzby.Texts(), Strs{});
}

TEST_F(Vym97, ARepeatedStoreySkipsItsSpeciesAndARepeatedCategoryOnlyItself) {
    Zaklad();
    // Blanks around the designation do not count, so " 1 " repeats storey "1". Species BK hangs on
    // the repeated storey 51 and must vanish with it, not slip into storey 50.
    adr.Radky("ETAZ.DB", {{{"ID", C(51)}, {"VAZBA", C(40)}, {"ETAZ", T(" 1 ")}}});
    adr.Radky("DREVINA.DB", {Drevina(71, "SM", 100), {{"ID", C(72)}, {"VAZBA", C(51)}, {"DR_ZKR", T("BK")}}});
    adr.Radky("PREKRYV.DB", {{{"ID", C(81)}, {"VAZBA", C(30)}, {"Ktg_str", T("10")}},
                             {{"ID", C(82)}, {"VAZBA", C(30)}, {"Ktg_str", T("10")}},
                             {{"ID", C(83)}, {"VAZBA", C(30)}, {"Ktg_str", T("20")}}});
    auto o = Nacti();
    TPorost* porost = Porost(o.get());
    TPorostniSkupina* skupina = porost->PorostniSkupinaIndexem(0);
    ASSERT_EQ(skupina->GetEtazMN()->GetCount(), 1);
    EXPECT_EQ(Jmena(skupina->EtazIndexem(0)->GetDrevinaMN()), Strs{"DREV SM "});
    EXPECT_EQ(Jmena(porost->GetKategorie1MN()), (Strs{"KTG 10", "KTG 20"}));
    // The order of the messages follows the walk: the overlapping categories of the stand are read
    // before its groups and storeys.
    EXPECT_EQ(sluzby.Texts(),
              (Strs{porost->GetCeleOznaceni() + " KTG:\"10\" vyskytuje se duplicitní označení kategorie v překryvu.",
                    skupina->GetCeleOznaceni() + " vyskytuje se duplicitní označení etáže."}));
}

TEST_F(Vym97, RepeatedSubCompartmentsAreSkippedSilentlyAndTheWalkEnds) {
    Zaklad();
    // The second "a" has a stand "2" of its own, which must not turn up under the first "a".
    // Leaving both out gives no message, unlike a repeated storey.
    adr.Radky("DILEC.DB", {{{"ID", C(21)}, {"VAZBA", C(10)}, {"DIL", T("a")}}});
    adr.Radky("POROST.DB", {{{"ID", C(31)}, {"VAZBA", C(21)}, {"POR", T("2")}}});
    auto o = Nacti();
    EXPECT_EQ(Jmena(o->DilecMN()), Strs{"DIL a"});
    EXPECT_EQ(Jmena(o->Dilec()->GetPorostMN()), Strs{"POR 1"});
    EXPECT_EQ(sluzby.Texts(), Strs{});
    EXPECT_EQ(modul->TB_DL.FieldByName("ID").AsInteger(), 20);  // back on the first row
}

// Other land and other areas belong to the compartment and go to its current stand; a
// compartment without sub-compartments gets "-" / "-" for them.
TEST_F(Vym97, OtherLandAndAreasGoToTheCompartmentsCurrentStand) {
    Zaklad();
    adr.Radky("ODDELENI.DB", {{{"ID", C(11)}, {"VAZBA", C(1)}, {"ODD", C(13)}}});
    // Both rows with number 3 are kept under the same name, since other land may repeat. "10/20"
    // carries a category together with its overlap and must come back whole.
    adr.Radky("JINE_POZ.DB", {{{"ID", C(91)}, {"VAZBA", C(10)}, {"JP", C(3)}, {"JP_P", C(0.4)}, {"Kategorie", T("10/20")}},
                              {{"ID", C(92)}, {"VAZBA", C(10)}, {"JP", C(3)}, {"JP_P", C(0.6)}},
                              {{"ID", C(93)}, {"VAZBA", C(11)}, {"JP", C(1)}}});
    // Other areas may not repeat: the second row with number 2 is dropped silently, so the area
    // stays 1.5 and does not become 9.
    adr.Radky("OST_POZ.DB", {{{"ID", C(94)}, {"VAZBA", C(10)}, {"OST", C(2)}, {"OST_P", C(1.5)}},
                             {{"ID", C(95)}, {"VAZBA", C(10)}, {"OST", C(2)}, {"OST_P", C(9)}},
                             {{"ID", C(96)}, {"VAZBA", C(11)}, {"OST", C(4)}}});
    auto o = Nacti();
    TPorost* porost = Porost(o.get());
    EXPECT_EQ(Jmena(porost->GetJinyPozemekMN()), (Strs{"JINE 3", "JINE 3"}));
    EXPECT_EQ(porost->JinyPozemekIndexem(0)->GetKategorie1MN()->GetKategorieVcetnePrekryvu(), "10/20");
    EXPECT_DOUBLE_EQ(porost->JinyPozemekIndexem(1)->Plocha, 0.6);
    EXPECT_EQ(Jmena(porost->GetOstatniMN()), Strs{"OST 2"});
    EXPECT_DOUBLE_EQ(porost->OstatniIndexem(0)->Plocha, 1.5);
    EXPECT_EQ(sluzby.Texts(), Strs{});

    // Moving TB_ODD on is what selects the next compartment. It has no sub-compartment of its own,
    // so the placeholders have to be made by the loader.
    modul->TB_ODD.Next();
    TOddeleni* druhe = nullptr;
    NactiOddeleni_db(druhe, *modul, nullptr);
    std::unique_ptr<TOddeleni> o13(druhe);
    TPorost* pomlcka = Porost(o13.get(), "-", "-");
    ASSERT_NE(pomlcka, nullptr);
    EXPECT_EQ(Jmena(pomlcka->GetJinyPozemekMN()), Strs{"JINE 1"});
    EXPECT_EQ(Jmena(pomlcka->GetOstatniMN()), Strs{"OST 4"});
}

TEST_F(Vym97, TwoStandsOfOneCompartmentSeeTheSameOtherLand) {
    Zaklad();
    adr.Radky("POROST.DB", {{{"ID", C(31)}, {"VAZBA", C(20)}, {"POR", T("2")}}});
    adr.Radky("JINE_POZ.DB", {{{"ID", C(91)}, {"VAZBA", C(10)}, {"JP", C(3)}}});
    modul = adr.Spust();
    modul->TB_ODD.First();
    // Other land hangs on the compartment, ID 10, and not on the stand. Stepping through the
    // stands must leave its one row visible each time, or land would be missing for the second
    // stand.
    for (modul->TB_Porost.First(); !modul->TB_Porost.Eof(); modul->TB_Porost.Next()) {
        EXPECT_EQ(modul->Tb_jine.RecordCount(), 1);
        EXPECT_EQ(modul->Tb_jine.FieldByName("ID").AsInteger(), 91);
    }
}

TEST_F(Vym97, OrganisationLevelsKeepTheirPlaces) {
    // Stand "1" leaves both columns empty and gets no levels. In stand "2" the zero is kept as
    // first element so that 7 stays the second level; dropping it would move 7 up a place.
    Zaklad();
    adr.Radky("POROST.DB", {{{"ID", C(31)}, {"VAZBA", C(20)}, {"POR", T("2")}, {"ORG_UROVEN1", C(0)}, {"ORG_UROVEN2", C(7)}},
                            {{"ID", C(32)}, {"VAZBA", C(20)}, {"POR", T("3")}, {"ORG_UROVEN1", C(4)}, {"ORG_UROVEN2", C(0)}}});
    auto o = Nacti();
    EXPECT_EQ(Porost(o.get())->GetOrg_UrovenMN()->GetCount(), 0);
    TOrg_UrovenMN* urovne = Porost(o.get(), "a", "2")->GetOrg_UrovenMN();
    ASSERT_EQ(urovne->GetCount(), 2);
    EXPECT_EQ(urovne->GetElement(0)->GetName(), "ORGU 0");
    EXPECT_EQ(As<TOrg_Uroven>(urovne->GetElement(0))->ORG_UROVEN, 0);
    EXPECT_EQ(urovne->GetElement(1)->GetName(), "ORGU 7");
    EXPECT_EQ(As<TOrg_Uroven>(urovne->GetElement(1))->ORG_UROVEN, 7);
    // A zero behind the last filled level does not show in the joined text, so 4 and 0 give "4".
    EXPECT_EQ(Porost(o.get(), "a", "3")->GetORG_UROVEN(), "4");
}

// The storey takes its first proposal rows; a species its own thinning and felling row, and a
// storey with felling rows must have one for each species.
TEST_F(Vym97, ProposalsAreReadPerStoreyAndSpecies) {
    Zaklad();
    adr.Radky("DREVINA.DB", {Drevina(71, "SM", 60), Drevina(72, "BK", 40)});
    // Both rows belong to SM, with volumes 120 and 0, and BK has none. Proposals hang on the
    // storey, so the abbreviation is what ties a row to its species.
    adr.Radky("NAVRH.DB", {Navrh(101, 10, "SM", 120), Navrh(102, 12, "SM", 0)});
    auto o = Nacti();
    TEtaz* etaz = Etaz(o.get());
    // Without a thinning row the storey keeps zeros and empty texts, and no species is reported as
    // missing there.
    EXPECT_EQ(std::make_tuple(etaz->TV_P, etaz->TV_NAL, etaz->TV_POC), std::make_tuple(0.0, std::string(), 0));
    EXPECT_EQ(std::make_tuple(etaz->TO_P, etaz->TO_NAL, etaz->TO_DUVOD), std::make_tuple(0.5, std::string("2"), std::string("3")));
    EXPECT_EQ(std::make_tuple(etaz->PRO_P, etaz->PRO_NAL, etaz->PRO_POC), std::make_tuple(0.5, std::string("2"), 1));
    auto* sm = etaz->DrevinaIndexem(0);
    auto* bk = etaz->DrevinaIndexem(1);
    EXPECT_EQ(std::make_tuple(sm->DR_TO, sm->ZpZadTO, sm->DR_TV), std::make_tuple(120, std::string("1"), 0));
    EXPECT_EQ(std::make_tuple(bk->DR_TO, bk->ZpZadTO, bk->DR_TV, bk->ZpZadTV), std::make_tuple(0, std::string(), 0, std::string()));
    // The storey has a felling row, so BK without one is reported. The check does not stop the
    // load: BK stays in the storey with zero values.
    EXPECT_EQ(sluzby.Texts(), Strs{bk->GetCeleOznaceni() + "chybí v TO dřevina . Zruš TO a navrhni jej znovu."});
}

TEST_F(Vym97, DamageHasNoRowIdAndRepeatsAreReported) {
    Zaklad();
    adr.Radky("DREVINA.DB", {Drevina(71, "SM", 100)});
    // The kind alone decides what a repeat is: both rows have kind 3, so the second is reported
    // despite its different degree, and the first degree, 20, stays. The table has no ID column
    // here, so RId is 0.
    adr.Radky("POSKOZ.DB", {{{"Vazba", C(71)}, {"Druh_poskozeni", C(3)}, {"Stupen_poskozeni", C(20)}},
                            {{"Vazba", C(71)}, {"Druh_poskozeni", C(3)}, {"Stupen_poskozeni", C(30)}}});
    auto o = Nacti();
    TDrevina* sm = Etaz(o.get())->DrevinaIndexem(0);
    TPoskozeniMN* poskozeni = sm->PoskozeniMN();
    ASSERT_EQ(poskozeni->GetCount(), 1);
    auto* p = As<TPoskozeni>(poskozeni->GetElement(0));
    EXPECT_EQ(std::make_tuple(p->RId, p->Vazba, p->POSKOZ_D, p->POSKOZ_R), std::make_tuple(0, 71, 3, 20));
    EXPECT_EQ(sluzby.Texts(), Strs{sm->GetCeleOznaceni() + " vyskytuje se duplicitní označení poškození."});
}

// A guarded reader that fails shows its text and the element, keeps what it copied, and the
// walk goes on with the next row.
TEST_F(Vym97, AFailedGuardedReaderIsReportedAndTheWalkGoesOn) {
    Zaklad();
    // The "x" can't be read as a number and stops the reader late, after the row ID and the share
    // of 70 were copied. The way of entry stays 0, and the half-read afforestation remains in the
    // set.
    adr.Radky("NAVRH.DB", {{{"ID", C(111)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(2)}, {"N_Zkratka_dreviny", T("SM")},
                            {"N_Procento", C(70)}, {"ZpZadTV", T("x")}},
                           {{"ID", C(112)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(2)}, {"N_Zkratka_dreviny", T("BK")},
                            {"N_Procento", C(30)}, {"ZpZadTV", T("2")}}});
    adr.Radky("DREVINA.DB", {Drevina(71, "SM", 100)});
    auto o = Nacti();
    TEtaz* etaz = Etaz(o.get());
    ASSERT_EQ(etaz->GetZalesneniMN()->GetCount(), 2);
    TZalesneni* sm = etaz->ZalesneniIndexem(0);
    EXPECT_EQ(std::make_tuple(sm->RId, sm->ZAL_DR_P, sm->ZpZadZal), std::make_tuple(111, 70, 0));
    EXPECT_EQ(etaz->ZalesneniIndexem(1)->ZpZadZal, 2);
    // The failure stays inside the one row: the species, read apart from the afforestation, are
    // still there.
    EXPECT_EQ(etaz->GetDrevinaMN()->GetCount(), 1);
    EXPECT_EQ(sluzby.Texts(), Strs{"Chyba při načítání zalesnění : " + sm->GetCeleOznaceni()});
}

TEST_F(Vym97, TheStandGroupAndStoreyColumnsAreCopied) {
    Zaklad();
    adr.Radky("PS_POZN.DB", {{{"ID", C(42)}, {"Vazba", C(40)}, {"Poznamka", T("pozn. skupiny")}}});
    // Each note row becomes one line of the stand's text, so two rows give a count of two.
    adr.Radky("POR_POZN.DB", {{{"ID", C(33)}, {"VAZBA", C(30)}, {"POZNAMKA", T("řádek 1")}},
                              {{"ID", C(34)}, {"VAZBA", C(30)}, {"POZNAMKA", T("řádek 2")}}});
    adr.Radky("DREVINA.DB", {Drevina(71, "SM", 60)});
    auto o = Nacti();
    TPorost* porost = Porost(o.get());
    EXPECT_EQ(porost->GetPOR_TEXT()->GetCount(), 2);
    TPorostniSkupina* skupina = porost->PorostniSkupinaIndexem(0);
    EXPECT_EQ(std::make_tuple(skupina->RId, skupina->Vazba, skupina->GetPlocha(), skupina->PSK_TEXT),
              std::make_tuple(40, 30, 3.25, std::string("pozn. skupiny")));
    TEtaz* etaz = skupina->EtazIndexem(0);
    // The table holds "1", but the storey keeps its designation set between blanks as " 1 ". The
    // species name is padded as well, to "DREV SM ".
    EXPECT_EQ(std::make_tuple(etaz->ETAZ, etaz->VEK, etaz->HS, etaz->ZAKM), std::make_tuple(std::string(" 1 "), 85, 245, 9));
    EXPECT_EQ(etaz->DrevinaIndexem(0)->GetName(), "DREV SM ");
    EXPECT_EQ(etaz->DrevinaIndexem(0)->ZAST, 60);
}

TEST_F(Vym97, ProgressTextsFollowTheWalk) {
    Zaklad();
    adr.Radky("JINE_POZ.DB", {{{"ID", C(91)}, {"VAZBA", C(10)}, {"JP", C(3)}}});
    adr.Radky("OST_POZ.DB", {{{"ID", C(94)}, {"VAZBA", C(10)}, {"OST", C(2)}}});
    // Keeps the texts in order; as there is no window, Showing answers false and Repaint does
    // nothing.
    struct TZaznam : TPrubehEdit {
        Strs texty;
        void SetText(const std::string& t) override { texty.push_back(t); }
        bool Showing() const override { return false; }
        void Repaint() override {}
    } prubeh;
    modul = adr.Spust();
    modul->TB_ODD.First();
    TOddeleni* o = nullptr;
    NactiOddeleni_db(o, *modul, &prubeh);
    std::unique_ptr<TOddeleni> vlastni(o);
    // Other land and other areas are shown before their row is read into them.
    EXPECT_EQ(prubeh.texty, (Strs{"V NactiOddeleni_db ", "Za NactiPolozkyOddeleni_db 12", "Za NactiPolozkyDilce_db 12a",
                                  "Za NactiPolozkyPorostu_db 12a", "Za jinypozemek 12a1 JinPoz: 0", "Pred ostatni ",
                                  "Za Ostatni 12a1 Ostatni: 0"}));
}

// The editing rules of the older module's own: one felling row per species, the way the
// afforestation share was entered, and a storey's management set.
TEST_F(Vym97, TheOlderModulesEditingRules) {
    Zaklad();
    adr.Radky("DREVINA.DB", {Drevina(71, "SM", 100)});
    adr.Radky("NAVRH.DB", {Navrh(101, 10, "SM", 120),
                           {{"ID", C(102)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(2)}, {"N_Zkratka_dreviny", T("SM")},
                            {"N_Procento", C(100)}, {"N_Plocha", C(1)}, {"ZpZadTV", T("1")}}});
    PridejRadky(adr.Phs("TAB_HS.DB"), {{{"CISLO_HS", C(245)}, {"OBMYTI", C(110)}, {"OBN_DOBA", C(20)}, {"POC_OBNOVY", C(2)},
                                        {"POD_MEL_DR", C(30)}}});
    modul = adr.Spust();
    modul->TB_ODD.First();
    // The proposal table mixes kinds of work. After this call TB_TEZOB and TB_ZAL each show their
    // own one row out of the two.
    modul->NastavRozsahyNavrhu();
    ASSERT_EQ(modul->TB_TEZOB.RecordCount(), 1);
    // SM is the sole species and already has its felling row, so there is none left to add: the
    // insertion is refused with a message and the table must not stay in insert state.
    modul->TB_TEZOB.Insert();
    EXPECT_EQ(sluzby.Texts(), Strs{"Nelze přidávat, chybí další dřevina."});
    EXPECT_NE(modul->TB_TEZOB.State(), db::dsInsert);
    modul->TB_TEZOB.Cancel();

    db::TTable& zal = modul->TB_ZAL;
    ASSERT_EQ(zal.RecordCount(), 1);
    zal.Edit();
    // The field entered last decides how the share was given: an area sets the mark from "1" to
    // "2", a percentage sets it back to "1".
    zal.FieldByName("N_Plocha").SetAsFloat(1.236);
    EXPECT_EQ(zal.FieldByName("ZpZadTV").AsString(), "2");
    zal.FieldByName("N_Procento").SetAsFloat(90);
    EXPECT_EQ(zal.FieldByName("ZpZadTV").AsString(), "1");
    zal.Post();  // the rounding of the area is no change of the way it was entered
    EXPECT_DOUBLE_EQ(zal.FieldByName("N_Plocha").AsFloat(), 1.24);
    EXPECT_EQ(zal.FieldByName("ZpZadTV").AsString(), "1");

    db::TTable& etaz = modul->TB_ETAZ;
    etaz.Edit();
    // Writing the set fills the storey from the matching row of TAB_HS, even though the storey
    // already had 245. The share MZD comes from the column POD_MEL_DR.
    etaz.FieldByName("HS").SetAsInteger(245);
    EXPECT_EQ(std::make_tuple(etaz.FieldByName("OBMYTI").AsInteger(), etaz.FieldByName("OBN_DOBA").AsInteger(),
                              etaz.FieldByName("POC_OBNOVY").AsInteger(), etaz.FieldByName("MZD").AsInteger()),
              std::make_tuple(110, 20, 2, 30));
    etaz.FieldByName("HS").SetAsInteger(999);  // no such set: the values stay
    EXPECT_EQ(etaz.FieldByName("OBMYTI").AsInteger(), 110);
    etaz.Cancel();
}

// ---- by number and through the root ----

struct Vym97Celek : Vym97 {
    // Registers the loader for kind 1; without it the unit would have no reader for these tables.
    void SetUp() override { PripojZavadecVym97(); }
    void TearDown() override {
        // The reader and the window factory sit outside the fixture and would outlive it. One
        // test's factory refers to a local list, so leaving it in place would let a later test
        // write into a list that is gone.
        ZavadecZdroje(1) = {};
        OknoPrubehu() = {};
    }
    void Oddeleni(const std::vector<int>& cisla) {
        std::vector<TRadek> radky;
        double id = 200;
        // The IDs start at 201, clear of those of the basic rows. These compartments hang on head
        // 1 and have no sub-compartments.
        for (int c : cisla) radky.push_back({{"ID", C(++id)}, {"VAZBA", C(1)}, {"ODD", C(c)}});
        adr.Radky("ODDELENI.DB", radky);
    }
};

TEST_F(Vym97Celek, ACompartmentIsFoundByItsNumber) {
    Zaklad();
    Oddeleni({7, 105});
    modul = adr.Spust();
    TOddeleni* o = nullptr;
    NactiOddeleniPodleCisla_db("12", o, *modul);
    std::unique_ptr<TOddeleni> dvanact(o);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->ODD, 12);
    EXPECT_EQ(Jmena(o->DilecMN()), Strs{"DIL a"});
    // The pointer still holds the compartment found before, which dvanact owns. A failed search
    // must set it to null without deleting that object, or the caller would take the old one for
    // the answer.
    NactiOddeleniPodleCisla_db("13", o, *modul);
    EXPECT_EQ(o, nullptr);
    // The search must leave the index on the link to the head, on which the compartments are read
    // as rows of their unit.
    EXPECT_EQ(modul->TB_ODD.IndexFieldNames(), "Vazba");
}

TEST_F(Vym97Celek, TheRootReadsKindOneThroughTheDispatch) {
    Zaklad();
    // Number 12 is here a second time beside the basic row, and 13 is left out on purpose: 20 rows
    // thus hold 19 different numbers, and 13 serves for the search that finds nothing.
    Oddeleni({7, 105, 12, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19});  // 20 rows in all
    struct TOkno : TOknoPrubehu {
        // The window belongs to the code that asked for it and is gone after the reading, so it
        // writes into a list of the test.
        Strs& z;
        explicit TOkno(Strs& z) : z(z) {}
        void Zobraz(const std::string& t, int m) override { z.push_back(t + " " + std::to_string(m)); }
        void NastavPrubeh(int p) override { z.push_back(std::to_string(p)); }
    };
    Strs okno;
    OknoPrubehu() = [&] { return std::make_unique<TOkno>(okno); };
    auto celek = std::make_unique<TLesniCelek>();
    celek->ZdrojDat = 1;
    // The second round shows that reading again replaces the list: appending would give 38 lines,
    // not 19.
    for (int pruchod = 0; pruchod < 2; ++pruchod) {
        okno.clear();
        celek->ObnovANactiVse();
        // The maximum is the count of rows, 20, repeated number included, and progress is reported
        // at each tenth row.
        EXPECT_EQ(okno, (Strs{"Načítám  seznam oddělení z ziri97 20", "10", "20"}));
        TSeznamRetezcu* seznam = celek->SeznamOddeleni();
        ASSERT_NE(seznam, nullptr);
        EXPECT_EQ(seznam->Radky.size(), 19u);
        // The list is sorted and padded to three characters, while the current compartment is
        // still 12, the first row of the table.
        EXPECT_EQ(seznam->Radky[0], "  1");
        EXPECT_EQ(seznam->Radky.back(), "105");
        EXPECT_EQ(celek->GetLHC()->AktualniOddeleniVzdy()->ODD, 12);
    }
    EXPECT_EQ(celek->JakBylNacten, "Vym97-Paradox");
    EXPECT_EQ(celek->GetLHC()->LHC_KOD, 512301);
    EXPECT_EQ(celek->AdresarStandardu, adr.Data().string());
    EXPECT_EQ(celek->GetZdrojNazev(), adr.Data().string());
    EXPECT_EQ(celek->GetPHSNazev(), adr.Phs().string());
    EXPECT_EQ(celek->GetCiselnik()->Tabulka("tb_DrevCis"), &celek->Ovr()->Tb_DrevCis);
    // A compartment read by number belongs to the caller and does not replace the one held by the
    // unit; an unknown number gives null.
    std::unique_ptr<TOddeleni> sedm(celek->NactiOddeleni(7));
    ASSERT_NE(sedm, nullptr);
    EXPECT_EQ(sedm->ODD, 7);
    EXPECT_EQ(celek->NactiOddeleni(13), nullptr);
    EXPECT_FALSE(celek->JeKonecDat());
    // The end of data follows the position of TB_ODD: standing on the last row is not yet the end,
    // one more step is.
    celek->Ovr()->TB_ODD.Last();
    celek->Ovr()->TB_ODD.Next();
    EXPECT_TRUE(celek->JeKonecDat());
    celek.reset();  // the module goes with the root, after the registry forgot its tables
}

TEST_F(Vym97Celek, TheRootWalksKindOneCompartmentByCompartment) {
    Zaklad();
    Oddeleni({7, 105});
    struct TZaznam : TPrubehEdit {
        Strs radky;
        void SetText(const std::string& t) override {
            // Keeps just the texts that start with "Z " and so name a finished compartment. The
            // steps inside one start with "Za" or other words and fall out at the blank.
            if (t.rfind("Z ", 0) == 0) radky.push_back(t);
        }
        bool Showing() const override { return false; }
        void Repaint() override {}
    } prubeh;
    TLesniCelek celek;
    celek.ZdrojDat = 1;
    // The unit holds a plain pointer, so the recorder is declared before it and outlives it.
    celek.Prubeh = &prubeh;
    celek.ObnovANactiVse();
    std::vector<int> zpracovana;
    ProjdiOddeleniTax(celek, [&](TOddeleni& o) { zpracovana.push_back(o.ODD); });
    // The walk takes the rows as they stand in the table, 12, 7, 105, and not in the sorted order
    // of the list.
    EXPECT_EQ(zpracovana, (std::vector<int>{12, 7, 105}));
    EXPECT_EQ(prubeh.radky, (Strs{"Z ziri 97 načteno oddělení 12", "Z vymu 97 načteno oddělení 7",
                                  "Z vymu 97 načteno oddělení 105"}));
    // After the walk the unit still holds the last compartment read, although the data are at
    // their end.
    EXPECT_EQ(celek.GetLHC()->GetOddeleni()->ODD, 105);
    EXPECT_TRUE(celek.JeKonecDat());
}

TEST_F(Vym97Celek, ReadingTheDirectoryOfAnOlderUnitMakesItsModule) {
    Zaklad();
    TLesniCelek celek;
    // The unit knows no more than how it was once read; neither the kind of source is set nor
    // anything loaded. Asking for the directory is enough to make the module and open its tables.
    celek.JakBylNacten = "Vym97-Paradox";
    EXPECT_EQ(celek.GetPHSNazev(), adr.Phs().string());
    EXPECT_TRUE(celek.Ovr()->TB_ODD.Active());
}

}  // namespace
