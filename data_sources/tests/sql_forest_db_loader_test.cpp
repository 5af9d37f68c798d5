// Reading a unit from the SQL forest database into the model, on SQLite and PostgreSQL.
#include "data_sources/sql_forest_db_loader.h"

#include <gtest/gtest.h>

#include "data_sources/forest_unit.h"
#include "data_sources/tests/sql_forest_fixture.h"
#include "forest_model/lhc.h"
#include "framework/core/properties.h"

namespace {

using sqltest::Row;

// Fills one unit, 100200 with LHC_KOD_ID 0, before each test: compartment 5 twice, with ODD_ID 1
// and 2, and compartment 6. The full chain of child rows hangs on 5/1/a/1, while the rows under a'
// carry an apostrophe in their key, so a key value put into SQL without escaping would fail.
class SqlForestLoader : public sqltest::SqlForestTest {
protected:
    void SetUp() override {
        sqltest::SqlForestTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from it and does not stop this
        // function, so the inserts must be held back here.
        if (IsSkipped() || HasFailure()) return;
        Insert("LHC", {{"LHC_KOD", 100200}, {"LHC_KOD_ID", 0}, {"LHC_NAZ", "Les 'U Buku'"}, {"LHP_OD", db::EncodeDate(2021, 1, 1)},
                       {"LHP_DO", db::EncodeDate(2030, 12, 31)}, {"ETAT_TO", 700}, {"ETAT_TC", 1200}});
        // Two compartments of number 5 told apart by ODD_ID, their rows interleaved.
        Stand(5, 1, "a", "1", {{"OR_UR1_KOD", 10}, {"OR_UR2_KOD", 20}, {"OR_UR3_KOD", 30}, {"MAJ_KOD", "101"}, {"OLH", "7"}});
        Stand(5, 2, "b", "1", {});
        Stand(5, 1, "a'", "2", {{"HIST_LHC", 99}, {"POR_TEXT", "Lesní řádek"}});
        Stand(6, 0, "a", "1", {});
        Insert("POROST_SKUP", Key(5, 1, "a", "1", {{"PSK", " 1 "}, {"PSK_P", 2.5}, {"KVAL_P", 3}, {"LES_URAD", 206107}, {"LT", "sm"}, {"PSK_TEXT", "text 'a'"}}));
        Insert("ETAZ", Key(5, 1, "a", "1", {{"PSK", " 1 "}, {"ETAZ", "1"}, {"VEK", 85}, {"ETAZ_PS", 0.8}}));
        // SM gets OBJ_SOUSI 100 and BK 0, which makes SM the wholly dead species that is later
        // looked up as SOJ. The damage row below is stored under SM.
        for (const char* dr : {"SM ", "BK "})
            Insert("DREVINA", Key(5, 1, "a", "1", {{"PSK", " 1 "}, {"ETAZ", " 1 "}, {"DR_ZKR", dr}, {"ZAST", 50}, {"BON_R", 2},
                                                   {"OBJ_SOUSI", std::string(dr) == "SM " ? 100 : 0}}));
        Insert("SKODY", Key(5, 1, "a", "1", {{"PSK", " 1 "}, {"ETAZ", " 1 "}, {"DR_ZKR", "SM "}, {"POSKOZ_D", 3}, {"POSKOZ_R", 40}}));
        Insert("DREV_ZALES", Key(5, 1, "a", "1", {{"PSK", " 1 "}, {"ETAZ", " 1 "}, {"ZAL_DR", "BK "}, {"ZAL_DR_P", 60}}));
        Insert("PREKRYV", Key(5, 1, "a", "1", {{"KATEGORIE", "32a"}}));
        Insert("BEZLESI", Key(5, 1, "a'", "2", {{"BZL", 4}, {"BZL_ID", 0}, {"BZL_P", 0.3}, {"BZL_DRUH", "P"}}));
        Insert("JINE_POZ", Key(5, 1, "a'", "2", {{"JP", 2}, {"JP_ID", 0}, {"JP_P", 0.1}, {"KU_KOD", 600001}, {"LES_URAD", 206108}}));
        Insert("POROST_SKUP", Key(5, 2, "b", "1", {{"PSK", " 1 "}, {"PSK_P", 9.0}}));
    }
    static Row Key(int odd, int oddId, const char* dil, const char* por, Row more) {
        Row r{{"LHC_KOD", 100200}, {"LHC_KOD_ID", 0}, {"ODD", odd}, {"ODD_ID", oddId}, {"DIL", dil}, {"POR", por}};
        r.insert(more.begin(), more.end());
        return r;
    }
    void Stand(int odd, int oddId, const char* dil, const char* por, Row more) { Insert("POROST", Key(odd, oddId, dil, por, std::move(more))); }

    // The data part logged in, its transaction open.
    std::unique_ptr<TFU_DTB_LES_Data> Form() {
        auto f = std::make_unique<TFU_DTB_LES_Data>();
        // The login is queued first because opening the list of units asks for it.
        ui.logins.push_back(GoodLogin());
        f->OtevriSeznamLHC();
        return f;
    }
    ui::ScriptedServices ui;
    sqltest::TRecordingEdit edit;
};

TEST_P(SqlForestLoader, TheHeadGivesTheIncrementFromTheTwoCuts) {
    auto f = Form();
    TLHCMoje lhc;
    // The id is passed with a leading space, so padded numbers are accepted, while text after the
    // number, as in the last call, is refused.
    NactiPolozkyLHC_sql(&lhc, f->QuNact, "100200", " 0");
    EXPECT_EQ(lhc.LHC_KOD, 100200);
    EXPECT_EQ(lhc.LHC_KOD_ID, 0);
    EXPECT_EQ(lhc.LHC_NAZ, "Les 'U Buku'");
    EXPECT_EQ(lhc.LHP_OD, "1.1.2021");
    EXPECT_EQ(lhc.LHP_DO, "31.12.2030");
    EXPECT_EQ(lhc.ETAT_TO, 700);
    // The inserted row has no ETAT_TV; it is ETAT_TC less ETAT_TO, 1200 - 700 = 500.
    EXPECT_EQ(lhc.ETAT_TV, 500);
    EXPECT_THROW(NactiPolozkyLHC_sql(&lhc, f->QuNact, "100200 or 1=1", "0"), rtl::Exception);  // typed numbers only
}

TEST_P(SqlForestLoader, ACompartmentIsReadWholeDownToDamage) {
    auto f = Form();
    TOddeleni* vraceny = nullptr;
    // The compartment comes back twice, as the result and through the reference. Both are one
    // object, so a single unique_ptr owns it and vraceny must not be deleted.
    std::unique_ptr<TOddeleni> odd(NactiOddeleniPodleCisla_sql("100200", "0", "5", &edit, *f, vraceny));
    ASSERT_EQ(odd.get(), vraceny);
    EXPECT_EQ(odd->ODD, 5);
    EXPECT_EQ(odd->ODD_ID, 1);  // the first of the two, whole, and nothing of the other
    EXPECT_EQ(odd->GetName(), "5");
    TDilecMN* dilce = odd->DilecMN();
    ASSERT_EQ(dilce->GetPocetPrvku(), 2);
    TDilec* a = odd->DilecJmenem("a");
    TDilec* apostrof = odd->DilecJmenem("a'");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(apostrof, nullptr);
    EXPECT_EQ(odd->DilecJmenem("b"), nullptr);
    EXPECT_EQ(apostrof->DIL, "a'");

    TPorost* p = a->PorostJmenem("1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->MAJ_KOD, "101");
    EXPECT_EQ(p->OLH_98, "7");
    TOrg_UrovenMN* urovne = p->GetOrg_UrovenMN();
    ASSERT_EQ(urovne->GetPocetPrvku(), 3);
    // The columns OR_UR1_KOD to OR_UR3_KOD become three items in column order: k = 0, 1, 2 gives
    // 10, 20, 30.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(As<TOrg_Uroven>(urovne->GetElement(k))->ORG_UROVEN, 10 * (k + 1));

    ASSERT_EQ(p->GetPorostniSkupinaMN()->GetPocetPrvku(), 1);
    TPorostniSkupina* s = p->GetPorostniSkupinaMN()->Aktualni<TPorostniSkupina>();
    EXPECT_DOUBLE_EQ(s->Plocha, 2.5);
    EXPECT_EQ(s->KVAL_P, 3);
    EXPECT_EQ(s->LT, "SM");  // the forest-type writer stores upper case
    EXPECT_EQ(s->LLES_URAD, 206107);
    EXPECT_EQ(s->PSK_TEXT, "text 'a'");
    TEtaz* e = s->GetEtazMN()->Aktualni<TEtaz>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ETAZ, " 1 ");  // "1" normalised, and its species selected under it
    EXPECT_EQ(e->VEK, 85);
    ASSERT_EQ(e->GetDrevinaMN()->GetPocetPrvku(), 2);
    // Wholly dead, it reads as dead wood; its damage rows come by the stored code.
    TDrevina* sm = As<TDrevina>(e->GetDrevinaMN()->PrvekPodleHodnotyProperty("DR_ZKR", "SOJ"));
    ASSERT_NE(sm, nullptr);
    // The field keeps the stored code, although the property of the same name matched SOJ in the
    // lookup above. Selecting child rows needs the field: asking for SOJ would miss the damage row
    // saved under SM.
    EXPECT_EQ(sm->DR_ZKR, "SM ");
    EXPECT_EQ(sm->PROC_SOUS, 100);
    EXPECT_EQ(sm->ZAST, 50);
    EXPECT_EQ(sm->BON_Rulozena, 2);
    ASSERT_EQ(sm->PoskozeniMN()->GetPocetPrvku(), 1);
    EXPECT_EQ(sm->PoskozeniMN()->Aktualni<TPoskozeni>()->POSKOZ_R, 40);
    ASSERT_EQ(e->GetZalesneniMN()->GetPocetPrvku(), 1);
    EXPECT_EQ(e->GetZalesneniMN()->Aktualni<TZalesneni>()->ZAL_DR_P, 60);
    ASSERT_EQ(p->GetKategorie1MN()->GetPocetPrvku(), 1);
    EXPECT_EQ(p->GetKategorie1MN()->Aktualni<TKategorie1>()->KATEGORIE, "32a");

    TPorost* p2 = apostrof->PorostJmenem("2");
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->HIST_LHC, 99);
    ASSERT_EQ(p2->GetPOR_TEXT()->GetCount(), 1);
    EXPECT_EQ(p2->GetPOR_TEXT()->GetValue(0), "Lesní řádek");
    ASSERT_EQ(p2->GetBezlesiMN()->GetPocetPrvku(), 1);
    EXPECT_EQ(p2->GetBezlesiMN()->Aktualni<TBezlesi>()->BZL, 4);
    EXPECT_EQ(p2->GetBezlesiMN()->Aktualni<TBezlesi>()->VYUZITI, "P");
    ASSERT_EQ(p2->GetJinyPozemekMN()->GetPocetPrvku(), 1);
    EXPECT_EQ(p2->GetJinyPozemekMN()->Aktualni<TJinyPozemek>()->KU_KOD, 600001);
    EXPECT_EQ(p2->GetJinyPozemekMN()->Aktualni<TJinyPozemek>()->LLES_URAD, 206108);

    EXPECT_EQ(edit.texts.front(), "před načtením porostu ");
    EXPECT_NE(std::find(edit.texts.begin(), edit.texts.end(), "načteny polozky porostu " + p->GetCeleOznaceni()), edit.texts.end());

    // The same stand row read again rewrites its levels and adds none.
    f->QuPorost.Close();
    // ODD is left out, yet the filter still meets just one row: compartment 6 also has an a, but
    // with ODD_ID 0.
    f->QuPorost.SQL.SetText("select * from POROST where (LHC_KOD=100200)and(ODD_ID=1)and(DIL='a')");
    f->QuPorost.Open();
    NactiPolozkyPorostu_sql(p, f->QuPorost);
    EXPECT_EQ(urovne->GetPocetPrvku(), 3);
}

TEST_P(SqlForestLoader, TheWholeUnitIsWalkedCompartmentByCompartment) {
    auto f = Form();
    OtevriPorostyLHC_sql(*f, "100200", "0");
    std::vector<std::pair<int, int>> read;
    TOddeleni* odd = nullptr;
    // Each call must take the rows of one compartment and leave the query on the first row of the
    // next. Nothing else in the loop moves it, so a call that did not advance would repeat
    // forever. 5/1 must come out once although its rows were inserted around that of 5/2.
    while (!f->QuPorost.Eof()) {
        std::unique_ptr<TOddeleni> o(NactiOddeleni_sql(odd, *f, nullptr, "0", "100200"));
        read.emplace_back(o->ODD, o->ODD_ID);
    }
    EXPECT_EQ(read, (std::vector<std::pair<int, int>>{{5, 1}, {5, 2}, {6, 0}}));

    // A number without rows gives an empty compartment with ODD 0, not a null pointer.
    std::unique_ptr<TOddeleni> none(NactiOddeleniPodleCisla_sql("100200", "0", "77", nullptr, *f, odd));
    EXPECT_EQ(none->ODD, 0);
    EXPECT_EQ(none->DilecMN()->GetPocetPrvku(), 0);
}

TEST_P(SqlForestLoader, ADatabaseErrorEndsTheCompartmentAndKeepsWhatWasRead) {
    Exec("drop table DREVINA");
    auto f = Form();
    TOddeleni* odd = nullptr;
    try {
        NactiOddeleniPodleCisla_sql("100200", "0", "5", nullptr, *f, odd);
        ADD_FAILURE() << "no error";
    } catch (const db::EDatabaseError& e) {
        // The name is compared in upper case because PostgreSQL folds unquoted names to lower
        // case, so its message may say drevina.
        EXPECT_NE(db::UpperAscii(e.Message).find("DREVINA"), std::string::npos) << e.Message;
    }
    // The throw loses the return value, so the partly read compartment is reachable through odd
    // alone and belongs to the caller, who must free it.
    std::unique_ptr<TOddeleni> owned(odd);
    ASSERT_NE(odd, nullptr);
    TPorost* p = odd->DilecJmenem("a") ? odd->DilecJmenem("a")->PorostJmenem("1") : nullptr;
    ASSERT_NE(p, nullptr);
    // The group was read before the missing species table was reached, so it has to survive the
    // error.
    EXPECT_EQ(p->GetPorostniSkupinaMN()->GetPocetPrvku(), 1);
}

TEST_P(SqlForestLoader, AConnectionLostDuringReadingReachesTheCaller) {
    if (kind != db::ServerKind::PostgreSQL) GTEST_SKIP() << "a server connection to lose";
    auto f = Form();
    // Ends every session on the test database but the one running this query, which pg_backend_pid
    // excludes. The form's connection is then dead before its next query.
    dbtest::PgAdmin().Exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + pgName +
                           "' AND pid <> pg_backend_pid()");
    TOddeleni* odd = nullptr;
    EXPECT_THROW(NactiOddeleniPodleCisla_sql("100200", "0", "5", nullptr, *f, odd), db::EDatabaseError);
    // A loss before the compartment was made leaves odd null, which delete accepts.
    delete odd;
    fixture.reset();
}

// The list window as the user leaves it: standing on the unit.
class PickUnit : public IVyberLHC {
public:
    std::optional<TVybranyLHC> ShowModal(TFU_DTB_LES_Data& data) override {
        data.FormShow();
        // A cancelled login leaves the data part unconnected, with no unit to read; the empty
        // result means that nothing was picked.
        if (!data.LHP_DATABASE.Connected()) return std::nullopt;
        // The fields below come from the current row, so the list is first moved to 100200; one
        // test also adds unit 100100.
        data.NastavNaLHC(100200, 0);
        return TVybranyLHC{data.QuLHC.FieldByName("LHC_KOD").AsString(), data.QuLHC.FieldByName("LHC_KOD_ID").AsString()};
    }
};

TEST_P(SqlForestLoader, KindFiveReadsThePickedUnitThenEachCompartmentByNumber) {
    Insert("LHC", {{"LHC_KOD", 100100}, {"LHC_KOD_ID", 0}, {"LHC_NAZ", "Jiný"}});
    PickUnit pick;
    // The chooser is kept as a plain pointer to a local object, so it is cleared again before pick
    // goes out of scope.
    SetVyberLHC(&pick);
    ui.logins = {GoodLogin(), GoodLogin()};
    TLesniCelek root;
    root.Prubeh = &edit;
    EXPECT_TRUE(root.NactiSeznamOddeleniSQL().empty());  // not connected yet
    root.NactiZacatekDatabazeLHP();
    SetVyberLHC(nullptr);
    EXPECT_EQ(ui.loginsAsked.size(), 2u);  // the pick, then the data part made anew
    TLHC* lhc = root.GetLHC();
    EXPECT_EQ(lhc->LHC_NAZ, "Les 'U Buku'");
    ASSERT_NE(lhc->GetOddeleni(), nullptr);
    EXPECT_EQ(lhc->GetOddeleni()->ODD, 5);
    std::vector<std::string> steps;
    // Texts of these three forms are kept in the order they came, so other progress texts may
    // appear between them without failing the test.
    for (const auto& t : edit.texts)
        if (t == "Před nastavením vazeb" || t == "Z IDC načteny polozky LHC " || t.starts_with("Z ziri 98")) steps.push_back(t);
    EXPECT_EQ(steps, (std::vector<std::string>{"Před nastavením vazeb", "Z IDC načteny polozky LHC ",
                                               "Z ziri 98 načteno oddělení 5"}));

    const std::vector<std::string> list = root.NactiSeznamOddeleniSQL();
    // Numbers are padded to three characters, and 5 is listed once although it has two ODD_ID
    // values.
    EXPECT_EQ(list, (std::vector<std::string>{"  5", "  6"}));
    std::unique_ptr<TOddeleni> six(root.NactiOddeleniSQL(6));
    EXPECT_EQ(six->ODD, 6);
    EXPECT_NE(six->DilecJmenem("a"), nullptr);
}

TEST_P(SqlForestLoader, KindFiveReadsNothingWithoutAPickOrAConnection) {
    ui.logins = {std::nullopt};  // "Storno" at the first login: nothing to pick
    TLesniCelek root;
    root.NactiZacatekDatabazeLHP();
    EXPECT_EQ(root.GetLHC()->GetOddeleni(), nullptr);
    // One login is asked, not two: without a pick the data part is not made again.
    EXPECT_EQ(ui.loginsAsked.size(), 1u);

    PickUnit pick;
    SetVyberLHC(&pick);
    ui.logins = {GoodLogin(), std::nullopt};  // picked, then "Storno" when the data part reconnects
    root.NactiZacatekDatabazeLHP();
    SetVyberLHC(nullptr);
    // The pick succeeded, but the head is read after the reconnect, so the name must still be
    // empty.
    EXPECT_EQ(root.GetLHC()->LHC_NAZ, "");
    EXPECT_EQ(root.GetLHC()->GetOddeleni(), nullptr);
}

// TEST_P bodies run only when instantiated. This does it for both database kinds; without it none
// of the tests of this suite would run.
QUIRA_BOTH_BACKENDS(SqlForestLoader);

}  // namespace
