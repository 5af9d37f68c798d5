/*
 * Checks how the TOvr98 data module opens, creates and links its tables, and what its handlers do
 * to rows that are inserted, posted or removed. The module tests work on table files reached
 * through adr: the files are prepared first, then adr.Modul() builds the module and OtevriTabulky
 * opens its tables. Ovr98 leaves that opening to the test, while Ovr98Data writes a chain of
 * linked rows and opens everything in SetUp. User messages end up in sluzby, so the tests compare
 * their texts and their number. Results are read through the module's own tables or, where the
 * stored file matters, through a separate db::TTable.
 */
#include "data_sources/ovr98.h"

#include <gtest/gtest.h>

#include "forest_model/run_state.h"

#include <fstream>
#include <iterator>

#include "data_sources/taxation_rules.h"
#include "data_sources/tests/ovr98_fixture.h"
#include "forest_model/forest_classes.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/memory_tables.h"

using namespace ovr98_test;
using Strs = std::vector<std::string>;

namespace {

struct Ovr98 : ::testing::Test {
    TAdresareOvr98 adr;
    ui::ScriptedServices sluzby;
    void SetUp() override {
        // Opening the tables can change this shared state, as the special status switch below
        // shows, so it is reset before each test.
        ObnovStavModelu();
        adr.Ciselniky();
    }
};

TEST_F(Ovr98, EmptyTablesFromTheLayoutsOpenEmpty) {
    auto m = adr.Modul();
    m->OtevriTabulky();
    for (db::TTable* t : {&m->TB_LHC, &m->TB_ODD, &m->TB_DL, &m->TB_Porost, &m->TB_SK, &m->TB_ETAZ, &m->TB_DR, &m->Tb_Poskoz,
                          &m->TB_TEZOB, &m->TB_NAVRH, &m->TB_Pror, &m->TB_ZAL, &m->Tb_navrh1, &m->Tb_BZL, &m->Tb_jine, &m->Tb_OST,
                          &m->TB_POR_POZN, &m->TB_PREKRYV1, &m->Tb_ZvlSt, &m->TB_PS_POZN, &m->TB_ID, &m->TB_Majetky,
                          &m->TB_KATAStry, &m->TB_OLH, &m->TB_HS, &m->TB_MEL_DREV, &m->Tb_cisSchu, &m->Tb_PorPP, &m->Tb_PorCHKO,
                          &m->Tb_PorZvl, &m->TB_PorKtg}) {
        EXPECT_TRUE(t->Active()) << t->Name;
        EXPECT_TRUE(t->IsEmpty()) << t->Name;
    }
    // The organisation lists are not shipped: a new source makes them and asks for them.
    EXPECT_TRUE(m->TB_OrgUr1.Active());
    EXPECT_TRUE(sluzby.shown.empty()) << sluzby.LastText();
    EXPECT_EQ(m->Tb_Zvl_Stat.TableName, "ZVL_STBzOchr.DB");
}

// Covers three outcomes for a missing file: ZvlSt and PorPP are created, OLH is only reported and
// stays closed, and the two organisation lists are created and offered for filling through the
// hook.
TEST_F(Ovr98, MissingTablesAreMadeOrLeftAsTheirRulesSay) {
    for (const char* f : {"ZvlSt.DB", "ZvlSt.PX"}) fs::remove(adr.Data(f));
    for (const char* f : {"PorPP.DB", "PorPP.PX", "OLH.DB"}) fs::remove(adr.Phs(f));
    Strs popisky;
    // The hook stands in for the form in which a user would type the list. It adds one row to each
    // table it is given and notes the caption, so popisky also records the order of the calls.
    ZobrazTabulkuKVyplneni() = [&](const std::string& popisek, db::TDataSource& zdroj) {
        popisky.push_back(popisek);
        db::TDataSet& t = *zdroj.DataSet();
        t.Append();
        t.FieldByName("KOD").SetAsInteger(1);
        // The refused Post leaves the row in edit, so POPIS can still be set and the second Post
        // stores the same row.
        EXPECT_THROW(t.Post(), db::EDatabaseError);  // POPIS is required
        t.FieldByName("POPIS").SetAsString("Žďár");
        t.Post();
    };
    {
        auto m = adr.Modul();
        m->OtevriTabulky();
        // The hook is held outside the test and its lambda refers to the local popisky, so it is
        // cleared once the opening is done.
        ZobrazTabulkuKVyplneni() = nullptr;
        EXPECT_EQ(popisky, (Strs{"Zapiš čiselník správ( lesních závodů ).", "Zapiš čiselník revírů"}));
        EXPECT_EQ(sluzby.Texts(), Strs{"Nelze otevřít tabulku OLH"});
        EXPECT_FALSE(m->TB_OLH.Active());
        ASSERT_TRUE(m->Tb_ZvlSt.Active());
        EXPECT_TRUE(m->Tb_ZvlSt.IsEmpty());
        EXPECT_EQ(m->Tb_ZvlSt.FieldCount(), 5);  // made, then given IZVL_STAT
        EXPECT_TRUE(m->Tb_PorPP.Active());
        // Without KU.db the cadastre group ends at it, silently.
        EXPECT_TRUE(m->Tb9_6Win.Active());
        EXPECT_FALSE(m->TbKU.Active());
        EXPECT_FALSE(m->TbObce6.Active());
    }
    // The module has gone out of scope here, so the index definition is read from the file on disk
    // and not from the module's table object.
    db::TTable zvl;
    zvl.TableName = adr.Data("ZvlSt.DB").string();
    zvl.UpdateIndexDefs();
    ASSERT_FALSE(zvl.IndexDefs.Items.empty());
    EXPECT_EQ(zvl.IndexDefs.Items[0].Fields, "VAZBA;ID");
    // The typed list is in the file, and its required columns stay required after reopening.
    db::TTable org;
    org.TableName = adr.Phs("ORGUR1.DB").string();
    org.Open();
    EXPECT_EQ(testsupport::Column(org, "POPIS"), Strs{"Žďár"});
    // The row has a KOD but no POPIS, so Post must fail in this separately opened table too.
    org.Append();
    org.FieldByName("KOD").SetAsInteger(2);
    EXPECT_THROW(org.Post(), db::EDatabaseError);
}

TEST_F(Ovr98, AFailedCreationIsShownAndNeverReplacesAFile) {
    for (const char* f : {"PorPP.DB", "CisSCHU.db"}) {
        // The files exist but hold plain text, so they can neither be opened as tables nor be
        // treated as missing.
        std::ofstream(adr.Phs(f), std::ios::binary | std::ios::trunc) << "not a table";
    }
    const std::string obsah = Bajty(adr.Phs("PorPP.DB"));
    auto m = adr.Modul();
    m->OtevriTabulky();
    // The texts come in the order of the attempts: CisSchu before PorPP.
    EXPECT_EQ(sluzby.Texts(), (Strs{"nemuzu vytvorit tabulku \"CisSchu.DB\"", "nemuzu vytvorit tabulku \"PorPP.DB\""}));
    EXPECT_FALSE(m->Tb_PorPP.Active());
    EXPECT_FALSE(m->Tb_cisSchu.Active());
    EXPECT_EQ(Bajty(adr.Phs("PorPP.DB")), obsah);
}

TEST_F(Ovr98, SpecialStatusCodesFollowTheSwitch) {
    adr.Radky(adr.Cis("ZVL_STBzOchr.DB"), {{{"Kod", db::Value(std::int64_t{7})}, {"POPIS", T("bez ochrany")}}});
    {
        // The inner scope destroys the first module, and with it its open tables, before the code
        // list file is removed below.
        auto m = adr.Modul();
        m->OtevriTabulky();
        EXPECT_EQ(m->Tb_Zvl_Stat.FieldByName("POPIS").AsString(), "bez ochrany");
    }
    fs::remove(adr.Cis("ZVL_STBzOchr.DB"));
    auto m = adr.Modul();
    m->OtevriTabulky();
    // Without the file the module falls back to the other code list and turns the switch off in
    // the shared state.
    EXPECT_EQ(m->Tb_Zvl_Stat.TableName, "ZVL_STAT.DB");
    EXPECT_FALSE(StavModelu().CiselnikZvlStBezOchrPrir);
}

// A species table without DR_ZKR, or compartments without ODD, do not open (no upgrade adds
// them): the opening ends there with the engine's message naming the table and the column.
TEST_F(Ovr98, ATaxationTableLackingAColumnTheModuleUsesFailsToOpen) {
    for (const auto& pripad : {std::pair{"DREVINA.DB", "DR_ZKR"}, std::pair{"ODDELENI.DB", "ODD"}}) {
        const char* soubor = pripad.first;
        const char* sloupec = pripad.second;
        db::TTable t;
        t.TableName = adr.Data(soubor).string();
        t.UpdateFieldDefs();
        // The definitions are copied before DeleteTable because the file they were read from is
        // then gone. The table is recreated from the copy minus one column; no rows are needed, as
        // the opening itself must fail.
        auto pole = t.FieldDefs.Items;
        std::erase_if(pole, [&](const db::TFieldDef& f) { return f.Name == sloupec; });
        t.DeleteTable();
        t.FieldDefs.Items = pole;
        t.CreateTable();
        auto m = adr.Modul();
        try {
            m->OtevriTabulky();
            ADD_FAILURE() << soubor << " opened without " << sloupec;
        } catch (const db::EDBEngineError& e) {
            EXPECT_NE(e.Message.find(sloupec), std::string::npos) << e.Message;
        }
        // Puts the full layout back so that the next pass has just one defective table. Otherwise
        // the missing DR_ZKR could end the opening before ODD is reached.
        fs::copy_file(fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path() / "PRAZDDATA" / "ZDROJ" / soubor, adr.Data(soubor),
                      fs::copy_options::overwrite_existing);
    }
}

// Two units in one table; unit 1: compartments 12 (with a sub-compartment, stand, group, storey,
// two species and damage) and 13; unit 2: compartment 12.
struct Ovr98Data : Ovr98 {
    // Declared in the derived fixture, so the module is destroyed before the directories and
    // services of the base that it works with.
    std::unique_ptr<TOvr98> m;
    void SetUp() override {
        Ovr98::SetUp();
        // Each VAZBA holds the ID of the row one level up: unit 1, compartment 10, sub-compartment
        // 20, stand 30, group 40, storey 50, species 60. The rows are written before the module
        // opens the tables.
        adr.Radky(adr.Data("LHC.DB"), {{{"ID", C(1)}}, {{"ID", C(2)}}});
        // Number 12 occurs in both units, under IDs 10 and 11, so a look-up that ignored the unit
        // could return the wrong row.
        adr.Radky(adr.Data("ODDELENI.DB"), {{{"ID", C(10)}, {"VAZBA", C(1)}, {"ODD", C(12)}},
                                            {{"ID", C(11)}, {"VAZBA", C(2)}, {"ODD", C(12)}},
                                            {{"ID", C(12)}, {"VAZBA", C(1)}, {"ODD", C(13)}}});
        adr.Radky(adr.Data("DILEC.DB"), {{{"ID", C(20)}, {"VAZBA", C(10)}, {"DIL", T("a")}},
                                         {{"ID", C(21)}, {"VAZBA", C(12)}, {"DIL", T("b")}}});
        adr.Radky(adr.Data("POROST.DB"), {{{"ID", C(30)}, {"VAZBA", C(20)}, {"POR", T("b")}}});
        adr.Radky(adr.Data("PS.DB"), {{{"ID", C(40)}, {"VAZBA", C(30)}, {"PSK", T("1")}}});
        adr.Radky(adr.Data("ETAZ.DB"), {{{"ID", C(50)}, {"VAZBA", C(40)}, {"ETAZ", T(" 1 ")}, {"VEK", C(40)}}});
        adr.Radky(adr.Data("DREVINA.DB"), {{{"ID", C(60)}, {"VAZBA", C(50)}, {"DR_ZKR", T("SM")}}});
        adr.Radky(adr.Data("POSKOZ.DB"), {{{"Vazba", C(60)}, {"Druh_poskozeni", C(1)}}});
        // One storey with three kinds of proposal, so each row belongs to a different view: 70 to
        // TB_TEZOB, 71 to TB_NAVRH and 72 to TB_ZAL, while Tb_navrh1 shows all three.
        adr.Radky(adr.Data("NAVRH.DB"), {{{"ID", C(70)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(10)}, {"N_Zkratka_dreviny", T("SM")}},
                                         {{"ID", C(71)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(11)}, {"N_Zkratka_dreviny", T("SM")}},
                                         {{"ID", C(72)}, {"Vazba", C(50)}, {"N_Druh_vykonu", C(3)}, {"N_Zkratka_dreviny", T("BK")}}});
        // The last number given out for proposals; the next new row gets 101.
        adr.Radky(adr.Data("ID.DB"), {{{"Tabulka", T("NAVRH")}, {"ID", C(100)}}});
        m = adr.Modul();
        m->OtevriTabulky();
        m->NastavRozsahyNavrhu();
    }
};

TEST_F(Ovr98Data, DetailTablesFollowTheirMastersAndTheViewsTheirKinds) {
    EXPECT_EQ(testsupport::Column(m->TB_DL, "DIL"), Strs{"a"});
    EXPECT_EQ(testsupport::Column(m->Tb_Poskoz, "Druh_poskozeni"), Strs{"1"});
    EXPECT_EQ(testsupport::Column(m->TB_TEZOB, "ID"), Strs{"70"});
    EXPECT_EQ(testsupport::Column(m->TB_NAVRH, "ID"), Strs{"71"});
    EXPECT_EQ(testsupport::Column(m->TB_ZAL, "ID"), Strs{"72"});
    EXPECT_TRUE(m->TB_Pror.IsEmpty());
    EXPECT_EQ(testsupport::Column(m->Tb_navrh1, "ID"), (Strs{"70", "71", "72"}));

    // Compartment 12 by ID has sub-compartment b, which has no stand. Moving the master must
    // therefore empty every level below, down to the damage rows.
    ASSERT_TRUE(m->TB_ODD.Locate("ID", {C(12)}));
    EXPECT_EQ(testsupport::Column(m->TB_DL, "DIL"), Strs{"b"});
    EXPECT_TRUE(m->TB_Porost.IsEmpty());
    EXPECT_TRUE(m->TB_ETAZ.IsEmpty());
    EXPECT_TRUE(m->Tb_Poskoz.IsEmpty());
}

TEST_F(Ovr98Data, LookUpsFindWithinTheUnitAndByTrimmedTexts) {
    TDrevina sm, bk;
    sm.DR_ZKR = "SM ";
    bk.DR_ZKR = "BK ";
    EXPECT_TRUE(m->JeDrevinaVNavrhu(sm));
    EXPECT_TRUE(m->JeDrevinaVTezOb(sm));
    // BK is proposed in row 72, but that row is of kind 3 and lies outside TB_NAVRH, so the answer
    // is no.
    EXPECT_FALSE(m->JeDrevinaVNavrhu(bk));
    EXPECT_TRUE(m->HledDrevina.Find("SM", true));

    ASSERT_TRUE(m->TB_LHC.Locate("ID", {C(2)}));
    ASSERT_TRUE(m->JeOddeleniVLHC(" 12 "));
    EXPECT_EQ(m->TB_ODD.FieldByName("ID").AsInteger(), 11);
    // Compartment 13 exists only in unit 1, and unit 2 is current. Text that is not a number is an
    // error rather than a plain no, as the next line shows.
    EXPECT_FALSE(m->JeOddeleniVLHC("13"));
    EXPECT_THROW(m->JeOddeleniVLHC("1x"), rtl::EConvertError);
}

TEST(TaxationRules, RoundsToTwoPlacesHalvesToEven) {
    // 0.125 and 0.375 are exact in binary, so they are true halves: 12.5 goes to 12 and 37.5 to
    // 38. 1.005 is stored slightly below its written value, so it is no half and goes down to 1.0.
    const std::pair<double, double> pripady[] = {{0.125, 0.12}, {0.375, 0.38}, {1.005, 1.0}, {-0.125, -0.12}, {2.5, 2.5}};
    for (auto [v, ocekavano] : pripady) EXPECT_DOUBLE_EQ(ZaokrouhliNa2(v), ocekavano) << v;
}

TEST_F(Ovr98Data, StandGroupsAndStoreysAreStoredRounded) {
    m->TB_SK.Edit();
    // An empty PSK is filled with "vv" when the row is posted.
    m->TB_SK.FieldByName("PSK").Clear();
    m->TB_SK.FieldByName("PSK_P0").SetAsFloat(1.125);
    m->TB_SK.FieldByName("PSK_V").SetAsFloat(2.375);
    // Half of a hundredth goes to the even neighbour, which is zero, so a small positive value is
    // stored as 0.
    m->TB_SK.FieldByName("PSK_P").SetAsFloat(0.005);
    m->TB_SK.Post();
    EXPECT_EQ(m->TB_SK.FieldByName("PSK").AsString(), "vv");
    EXPECT_DOUBLE_EQ(m->TB_SK.FieldByName("PSK_P0").AsFloat(), 1.12);
    EXPECT_DOUBLE_EQ(m->TB_SK.FieldByName("PSK_V").AsFloat(), 2.38);
    EXPECT_DOUBLE_EQ(m->TB_SK.FieldByName("PSK_P").AsFloat(), 0.0);
    m->TB_ETAZ.Edit();
    m->TB_ETAZ.FieldByName("ETAZ_PP").SetAsFloat(3.125);
    m->TB_ETAZ.FieldByName("ETAZ_PS").SetAsFloat(0.375);
    m->TB_ETAZ.Post();
    // A second table object reads the file, which shows that the rounded values were stored and
    // are not just held in the module's buffer.
    db::TTable etaz;
    etaz.TableName = adr.Data("ETAZ.DB").string();
    etaz.Open();
    EXPECT_DOUBLE_EQ(etaz.FieldByName("ETAZ_PP").AsFloat(), 3.12);
    EXPECT_DOUBLE_EQ(etaz.FieldByName("ETAZ_PS").AsFloat(), 0.38);
}

TEST_F(Ovr98Data, NewProposalRowsAreFilledForTheStoreyAndSpecies) {
    // The two ages sit on either side of the limit: a storey aged 40 gives urgency 1, one aged 41
    // gives 2.
    for (auto [vek, nalehavost] : {std::pair{40, "1"}, std::pair{41, "2"}}) {
        m->TB_ETAZ.Edit();
        m->TB_ETAZ.FieldByName("VEK").SetAsInteger(vek);
        m->TB_ETAZ.Post();
        m->TB_NAVRH.Append();
        EXPECT_EQ(m->TB_NAVRH.FieldByName("VAZBA").AsInteger(), 50);
        EXPECT_EQ(m->TB_NAVRH.FieldByName("N_Zkratka_dreviny").AsString(), "SM");
        EXPECT_EQ(m->TB_NAVRH.FieldByName("N_Druh_vykonu").AsString(), "11");
        EXPECT_EQ(m->TB_NAVRH.FieldByName("N_Nalehavost").AsString(), nalehavost) << vek;
        EXPECT_EQ(m->TB_NAVRH.FieldByName("N_Objem").AsString(), "0");
        EXPECT_EQ(m->TB_NAVRH.FieldByName("Pocet_Zasahu").AsString(), "1");
        EXPECT_EQ(m->TB_NAVRH.FieldByName("Duvod").AsString(), "0");
        // Cancel does not give the number back: the first row took 101 and was dropped, yet the
        // second gets 102.
        EXPECT_EQ(m->TB_NAVRH.FieldByName("ID").AsInteger(), vek == 40 ? 101 : 102);
        m->TB_NAVRH.Cancel();
    }
}

TEST_F(Ovr98Data, ASecondSpeciesGetsAProposalRowAndABlankSpeciesRowGoes) {
    m->TB_DR.Append();
    m->TB_DR.FieldByName("ID").SetAsFloat(61);
    m->TB_DR.FieldByName("DR_ZKR").SetAsString("BK");
    m->TB_DR.Post();
    // Ends any edit still pending in TB_NAVRH, so that the row added for BK is stored before the
    // column is read.
    m->TB_NAVRH.CheckBrowseMode();
    EXPECT_EQ(testsupport::Column(m->TB_NAVRH, "N_Zkratka_dreviny"), (Strs{"SM", "BK"}));

    m->TB_DR.Append();
    m->TB_DR.FieldByName("ID").SetAsFloat(62);
    m->TB_DR.Post();  // a species row without a species
    m->TB_DR.Last();
    // The insert is cancelled and adds nothing itself; after these moves the blank row 62 must be
    // gone, while 60 and 61 stay.
    m->TB_DR.Insert();
    m->TB_DR.Cancel();
    EXPECT_EQ(testsupport::Column(m->TB_DR, "ID"), (Strs{"60", "61"}));
}

TEST_F(Ovr98Data, AfforestationOfKindsOneToFiveNeedsAGrowthTableSpecies) {
    // Posts one afforestation row with ID 80 plus its kind, so kind 4 becomes row 84, and returns
    // the IDs then visible in TB_ZAL. An empty dr leaves the species unset.
    auto zalozit = [&](int druh, const char* dr) {
        m->TB_ZAL.Append();
        m->TB_ZAL.FieldByName("ID").SetAsFloat(80 + druh);
        m->TB_ZAL.FieldByName("N_Druh_vykonu").SetAsInteger(druh);
        if (*dr) m->TB_ZAL.FieldByName("N_Zkratka_dreviny").SetAsString(dr);
        m->TB_ZAL.FieldByName("N_Plocha").SetAsFloat(0.125);
        m->TB_ZAL.Post();
        return testsupport::Column(m->TB_ZAL, "ID");
    };
    EXPECT_EQ(zalozit(3, "XX"), Strs{"72"});
    // The message locates the row: 12, a and b are the compartment, sub-compartment and stand
    // above it.
    EXPECT_EQ(sluzby.Texts(), Strs{"Chybně zales.dřevina 12ab  1  \"XX\""});
    // A missing species is accepted without a message; only a species that is given is checked
    // against the growth tables.
    EXPECT_EQ(zalozit(4, ""), (Strs{"72", "84"}));
    // Row 86 does not show in TB_ZAL, whose kinds end at 5, and the message count stays at the one
    // for XX.
    EXPECT_EQ(zalozit(6, "SM"), (Strs{"72", "84"}));
    EXPECT_EQ(sluzby.shown.size(), 1u);
    ASSERT_TRUE(m->TB_ZAL.Locate("ID", {C(84)}));
    EXPECT_DOUBLE_EQ(m->TB_ZAL.FieldByName("N_Plocha").AsFloat(), 0.12);
}

TEST_F(Ovr98Data, ADuplicateDamageKindIsShownAndRemoved) {
    m->Tb_Poskoz.Append();
    EXPECT_EQ(m->Tb_Poskoz.FieldByName("VAZBA").AsInteger(), 60);
    m->Tb_Poskoz.FieldByName("Druh_poskozeni").SetAsInteger(1);
    m->Tb_Poskoz.Post();
    EXPECT_EQ(sluzby.Texts(), Strs{"U jedné dřeviny se nemůže vyskytovat dvakrát stejny druh poškozeni. Ruším poslední řádek."});
    // The duplicate is checked for after this call, which settles any edit the handler left open.
    m->Tb_Poskoz.CheckBrowseMode();
    EXPECT_EQ(testsupport::Column(m->Tb_Poskoz, "Druh_poskozeni"), Strs{"1"});
    m->Tb_Poskoz.Append();
    m->Tb_Poskoz.FieldByName("Druh_poskozeni").SetAsInteger(2);
    m->Tb_Poskoz.Post();
    m->Tb_Poskoz.CheckBrowseMode();
    EXPECT_EQ(testsupport::Column(m->Tb_Poskoz, "Druh_poskozeni"), (Strs{"1", "2"}));
    // Still the single message from the duplicate: kind 2 is new for this species and passes
    // silently.
    EXPECT_EQ(sluzby.shown.size(), 1u);
}

// Rules the older module binds to its own tables, here on the newer module's.
TEST_F(Ovr98Data, OlderModuleFellingRowsAndManagementSetChange) {
    // Replaces the handler of TB_TEZOB with the older rule, for kind 10 and with the check for a
    // further species switched on.
    m->TB_TEZOB.AfterInsert = [&](db::TDataSet&) {
        VyplnNovyRadekNavrhu(m->TB_TEZOB, {&m->TB_ETAZ, &m->TB_DR, &m->TB_ID}, "10", true);
    };
    m->TB_TEZOB.Append();  // the storey has one species and one felling row already
    EXPECT_EQ(sluzby.Texts(), Strs{"Nelze přidávat, chybí další dřevina."});
    EXPECT_EQ(m->TB_TEZOB.RecordCount(), 1);
    m->TB_TEZOB.CheckBrowseMode();
    m->TB_TEZOB.First();
    // With its only felling row gone, the species SM is free again and the next Append is filled
    // instead of refused.
    m->TB_TEZOB.Delete();
    m->TB_TEZOB.Append();
    EXPECT_EQ(m->TB_TEZOB.FieldByName("N_Druh_vykonu").AsString(), "10");
    // The storey is aged 40, for which a new TB_NAVRH row gets urgency 1; a felling row filled by
    // this rule gets 2.
    EXPECT_EQ(m->TB_TEZOB.FieldByName("N_Nalehavost").AsString(), "2");
    EXPECT_EQ(m->TB_TEZOB.FieldByName("ZpZadTV").AsString(), "1");
    m->TB_TEZOB.CheckBrowseMode();

    adr.Radky(adr.Phs("TAB_HS.DB"), {{{"CISLO_HS", C(21)}, {"OBMYTI", C(110)}, {"OBN_DOBA", C(30)}, {"POC_OBNOVY", C(2)},
                                      {"POD_MEL_DR", C(25)}},
                                     {{"CISLO_HS", C(30)}, {"OBMYTI", C(90)}, {"OBN_DOBA", C(20)}, {"POC_OBNOVY", C(3)},
                                      {"POD_MEL_DR", C(10)}}});
    // The rows were written to the file while TB_HS was open, so it is reopened to read them.
    m->TB_HS.Close();
    m->TB_HS.Open();
    m->TB_ETAZ.Edit();
    m->TB_ETAZ.FieldByName("HS").SetAsInteger(21);
    PrevezmiHodnotyHS(m->TB_ETAZ, m->TB_HS);
    // A set without a row copies nothing, whichever set's row is current.
    ASSERT_TRUE(m->TB_HS.Locate("CISLO_HS", {C(30)}));
    m->TB_ETAZ.FieldByName("HS").SetAsInteger(45);
    PrevezmiHodnotyHS(m->TB_ETAZ, m->TB_HS);
    EXPECT_EQ(m->TB_ETAZ.FieldByName("OBMYTI").AsInteger(), 110);
    EXPECT_EQ(m->TB_ETAZ.FieldByName("OBN_DOBA").AsInteger(), 30);
    EXPECT_EQ(m->TB_ETAZ.FieldByName("POC_OBNOVY").AsInteger(), 2);
    // MZD is the one value copied under a different name; it comes from POD_MEL_DR.
    EXPECT_EQ(m->TB_ETAZ.FieldByName("MZD").AsInteger(), 25);
    m->TB_ETAZ.Cancel();
}

}  // namespace
