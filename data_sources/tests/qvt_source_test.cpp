// The QVT source on SQLite and PostgreSQL standing in for the customer's server: its data
// module, the loader of a unit and the root's kind-9 reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "code_tables/code_list_container.h"
#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/qvt_loader.h"
#include "data_sources/sql_forest_db.h"
#include "data_sources/tests/sql_forest_fixture.h"
#include "forest_model/lhc.h"
#include "framework/core/properties.h"
#include "framework/world/messages.h"

namespace {

using sqltest::Row;

// Reads in binary mode, so the bytes come back unchanged. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test starts with unit 512301 under the key 7 and four rows in T_ODD. It adds its own rows
// with Insert and Key, then reads them through Read or through a TLesniCelek.
class QvtSource : public sqltest::SqlForestTest {
protected:
    void SetUp() override {
        sqltest::SqlForestTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked about here before the server is used.
        if (IsSkipped() || HasFailure()) return;
        fixture->Server()->RunScript(ReadFile(QUIRA_SOURCE_DIR "/resources/sql/qvt_schema.sql"));
        // These two keys stand in for a unit's own: a fresh TLesniCelek has none set and lists
        // compartments by them.
        SetQvtSection("User=" + User() + "\nPassword=" + Password() + "\nLhlGqr=531004\nJkdIq=9\n");
        Insert("T_LHC", {{"LHC_KOD", 512301}, {"LHC_ID", 7}, {"LHC_NAZ", "Ukázkový celek"}});
        // The 0 is stored on purpose: the lists expected below leave it out, and the test of a
        // missing compartment relies on it.
        for (int odd : {7, 12, 0, 105}) Insert("T_ODD", {{"LHC_ID", 7}, {"ODD", odd}});
    }
    // The alias "QVT" names the test's database, with these settings.
    void SetQvtSection(const std::string& settings) {
        // The text is kept from the first call, so that a later call with other settings starts
        // from the same [LHP] section and not from a file that already has a [QVT] one.
        if (lhpSection.empty()) lhpSection = ReadFile(dir / "sql_aliases.ini");
        std::string qvt = lhpSection;
        // The file must contain [LHP]: otherwise find gives npos and replace throws
        // std::out_of_range.
        qvt.replace(qvt.find("[LHP]"), 5, "[QVT]");
        WriteAliases(lhpSection + qvt + settings);
    }
    std::string lhpSection;
    // Joins the key columns of a stand, always in unit 7, with the columns a test wants to set.
    static Row Key(int odd, const char* dil, const char* por, const char* maj, Row more) {
        Row r{{"LHC_ID", 7}, {"ODD", odd}, {"DIL", dil}, {"POR", por}, {"MAJ_KOD", maj}};
        r.insert(more.begin(), more.end());
        return r;
    }
    // The loader hands the compartment back through the pointer, and owned takes it over. It stays
    // valid until the fixture goes, so it outlives the data module f, a local of the test body.
    TOddeleni* Read(TFOraQVT& f, int odd) {
        TOddeleni* o = nullptr;
        NactiOddeleniPodleCisla_QVT("512301", "7", std::to_string(odd), f, o);
        owned.emplace_back(o);
        return o;
    }
    ui::ScriptedServices ui;
    std::vector<std::unique_ptr<TOddeleni>> owned;
};

TEST_P(QvtSource, TheHeadAndTheCompartmentListComeFromTheSettingsKey) {
    TLesniCelek root;
    // Numbers are padded with blanks on the left to three characters, so 7 becomes "  7".
    EXPECT_EQ(root.NactiSeznamOddeleniQVT(), (std::vector<std::string>{"  7", " 12", "105"}));
    // No separate read of the head is called: listing the compartments has filled the key and the
    // name already.
    TLHC* lhc = root.GetLHC();
    EXPECT_EQ(lhc->LHC_KOD, 512301);
    EXPECT_EQ(lhc->LHC_KOD_ID, 7);
    EXPECT_EQ(lhc->LHC_NAZ, "Ukázkový celek");
}

TEST_P(QvtSource, AKeyTheUnitTableLacksListsNothingAndReadsNoHead) {
    TWarningCapture warnings;
    TLesniCelek root;
    // Both parts of the key are set, since the settings would otherwise supply 7, which T_LHC does
    // have.
    root.GetLHC()->LHC_KOD = 512301;
    root.GetLHC()->LHC_KOD_ID = 8;  // a unit's own key wins over the settings
    EXPECT_TRUE(root.NactiSeznamOddeleniQVT().empty());
    root.NactiZacatekQVTOracle();
    EXPECT_EQ(root.GetLHC()->LHC_NAZ, "");
    EXPECT_EQ(root.GetLHC()->GetOddeleni(), nullptr);
    // One warning for each of the two calls; the first gives the key as code and id.
    ASSERT_EQ(warnings.Texts().size(), 2u);
    EXPECT_NE(warnings.Texts()[0].find("512301/8"), std::string::npos) << warnings.Texts()[0];
}

// Follows a program's whole path: choose the source, connect the dispatch, list the compartments,
// read the head with the first of them, then read each by its number. The end checks what is left
// when the root goes.
TEST_P(QvtSource, KindNineReadsTheHeadTheFirstCompartmentAndEachListedOne) {
    // One sub-compartment for each listed number, which the loop below counts.
    for (int odd : {7, 12, 105}) Insert("T_DIL", {{"LHC_ID", 7}, {"ODD", odd}, {"DIL", "a"}});
    Insert("T_POR", Key(7, "a", "1", "101", {}));
    Insert("C_MAJ", {{"LHC_ID", 7}, {"MAJ_KOD", "101"}, {"MAJ_DRUH", 0}, {"MAJ_NAZ", "Obec Lhota"}});
    // The same owner code in unit 8 shows that the look-up filters by unit; without that this name
    // could come back.
    Insert("C_MAJ", {{"LHC_ID", 8}, {"MAJ_KOD", "101"}, {"MAJ_DRUH", 0}, {"MAJ_NAZ", "jiný celek"}});
    Insert("C_KU", {{"KOD", 100000001}, {"POPIS", "Lhota u Lesa"}});  // nine-digit codes come from the source
    Insert("T_BZL", Key(7, "a", "1", "101", {{"BZL", 1}, {"KU_KOD", 100000001}}));
    sqltest::TRecordingEdit edit;
    TObecnyLesniPrvek keeper;  // holds the code-list container beyond the root
    auto root = std::make_unique<TLesniCelek>();
    root->Prubeh = &edit;
    root->VyberZdrojDat(false, "Server QVT-Oracle", false, false);
    ASSERT_EQ(root->GetZdrojDat(), 9);

    // Through the loading dispatch, as the programs read.
    PripojZdrojeSqlAQvt();
    ASSERT_NE(root->SeznamOddeleni(), nullptr);
    const std::vector<std::string> list = root->SeznamOddeleni()->Radky;
    EXPECT_EQ(list, (std::vector<std::string>{"  7", " 12", "105"}));
    root->NactiVse();
    EXPECT_EQ(root->GetLHC()->LHC_NAZ, "Ukázkový celek");
    TOddeleni* first = root->GetLHC()->GetOddeleni();
    ASSERT_NE(first, nullptr);
    // The first compartment is the first of the list, 7, and not the 0 that T_ODD also holds.
    EXPECT_EQ(first->ODD, 7);
    EXPECT_EQ(edit.texts.back(), "Z ziri 98 načteno oddělení 7");
    // The name look-ups filter by this key, so it has to be set before the names below are asked
    // for.
    EXPECT_EQ(root->OraQVT()->VLHC_ID, "7");

    // Names come from the customer's code lists of the unit.
    TPorost* p = first->DilecJmenem("a")->PorostJmenem("1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GetPropertyValueByName(p, "MAJ_NAZ"), "Obec Lhota");
    EXPECT_EQ(GetPropertyValueByName(p->GetBezlesiMN()->Aktualni<TBezlesi>(), "NazevKatastru"), "Lhota u Lesa");

    std::vector<int> read;
    for (const std::string& cislo : list) {
        // The caller owns what NactiOddeleni returns. std::stoi skips the leading blanks of the
        // padded numbers, so " 12" gives 12.
        std::unique_ptr<TOddeleni> o(root->NactiOddeleni(std::stoi(cislo)));
        read.push_back(o->ODD);
        EXPECT_EQ(o->DilecMN()->GetPocetPrvku(), 1);
    }
    EXPECT_EQ(read, (std::vector<int>{7, 12, 105}));

    // The container outlives the root's module without reaching it.
    TCiselQuira* container = root->CiselQuira();
    keeper.SetNextElement(container);
    // The container points to the root's data module without owning it. Once the root is gone the
    // pointer must be null, or a later look-up would reach a deleted module.
    EXPECT_EQ(container->FormSQL(), root->OraQVT());
    root.reset();
    EXPECT_EQ(container->FormSQL(), nullptr);
}

TEST_P(QvtSource, RowsOfOneDesignationFlowIntoOneElement) {
    // The apostrophe belongs to the designation. It would end a plain SQL literal, so it finds its
    // rows only if the queries pass it on as a value.
    Insert("T_DIL", {{"LHC_ID", 7}, {"ODD", 7}, {"DIL", "a'"}});
    // Stand 1 listed once per owner; the later row's owner stays.
    for (const char* maj : {"101", "202"}) {
        const std::string m = maj;
        // Both rows name stand 1 and differ by owner. Single values are overwritten by the later
        // row, so HIST_LHC goes from 101 to 202, while the texts are collected line by line.
        Insert("T_POR", Key(7, "a'", "1", maj, {{"POR_TEXT", "text " + m}, {"HIST_LHC", "x" + m}}));
        Insert("T_PSK", Key(7, "a'", "1", maj, {{"PSK", "g" + m}, {"PSK_P", 2.5}, {"KVAL_P", "k3"}, {"LES_URAD", 206107}}));
        Insert("T_ZVS", Key(7, "a'", "1", maj, {{"ZVL_STATUT", m == "101" ? "31" : "32"}}));
        Insert("T_KATEG", Key(7, "a'", "1", maj, {{"KATEGORIE", "c" + m}, {"PORADI", 2}, {"KAT_SPEC", "s4"}}));
        Insert("T_BZL", Key(7, "a'", "1", maj, {{"BZL", m == "101" ? 1 : 2}, {"BZL_P", 0.3}, {"LES_URAD", "u206108"}}));
        Insert("T_JP", Key(7, "a'", "1", maj, {{"JP", m == "101" ? 1 : 2}, {"JP_P", 0.1}, {"LES_URAD", 206109}}));
    }
    // The storey lies under owner 101, although the stand ends with owner 202; it has to be found
    // through its group g101.
    Insert("T_ETAZ", Key(7, "a'", "1", "101", {{"PSK", "g101"}, {"ETAZ", "1"}, {"VEK", 85}, {"MZD", "12"},
                                               {"ZAL_DRUH", "1"}, {"ZAL_P", 2.0}, {"ETAZ_PS", 0.75}}));
    const Row storey{{"PSK", "g101"}, {"ETAZ", "1"}};
    // Adds the group and storey to the stand's key, for the rows that belong to this one storey.
    auto in = [&](Row more) {
        Row r = storey;
        r.insert(more.begin(), more.end());
        return Key(7, "a'", "1", "101", r);
    };
    // Two rows of one species make one element: the second overwrites the area 30 with 70 and the
    // share 10 with 20.
    Insert("T_DREVIN", in({{"DR_ZKR", "SM"}, {"PROC_SOUS", 10}, {"ZAST", 30}}));
    Insert("T_DREVIN", in({{"DR_ZKR", "SM"}, {"PROC_SOUS", 20}, {"ZAST", 70}, {"BON_R", "r3"}}));
    Insert("T_POSKOZ", in({{"DR_ZKR", "SM "}, {"PROC_SOUS", 20}, {"POSKOZ_D", 3}, {"POSKOZ_R", 40}}));
    Insert("T_POSKOZ", in({{"DR_ZKR", "SM "}, {"PROC_SOUS", 10}, {"POSKOZ_D", 4}, {"POSKOZ_R", 50}}));
    Insert("T_POSKOZ", in({{"DR_ZKR", "SM"}, {"PROC_SOUS", 20}, {"POSKOZ_D", 5}, {"POSKOZ_R", 60}}));
    Insert("T_ZAL_DR", in({{"ZAL_DR", "BK"}, {"ZAL_DR_P", 60}}));
    Insert("T_ZAL_DR", in({{"ZAL_DR", "JD"}, {"ZAL_DR_P", 40}}));

    TFOraQVT f;
    TOddeleni* odd = Read(f, 7);
    EXPECT_EQ(odd->ODD, 7);
    TDilec* d = odd->DilecJmenem("a'");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DIL, "a'");
    ASSERT_EQ(d->GetPorostMN()->GetPocetPrvku(), 1);
    TPorost* p = d->PorostJmenem("1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->MAJ_KOD, "202");
    TStringListElement* text = p->GetPOR_TEXT();
    ASSERT_EQ(text->GetCount(), 2);
    EXPECT_EQ(text->GetValue(0), "text 101");
    EXPECT_EQ(text->GetValue(1), "text 202");
    EXPECT_EQ(p->HIST_LHC, 202);  // the digits of the text
    EXPECT_EQ(p->GetPorostniSkupinaMN()->GetPocetPrvku(), 2);
    EXPECT_EQ(p->GetZVL_STATUT(), "32");
    EXPECT_EQ(p->GetKategorie1MN()->GetPocetPrvku(), 2);
    EXPECT_EQ(p->KAT_SPEC, 4);
    EXPECT_EQ(p->GetBezlesiMN()->GetPocetPrvku(), 2);
    EXPECT_EQ(p->GetJinyPozemekMN()->GetPocetPrvku(), 2);
    EXPECT_EQ(p->GetBezlesiMN()->Aktualni<TBezlesi>()->LLES_URAD, 206108);  // the digits of the text
    EXPECT_EQ(p->GetJinyPozemekMN()->Aktualni<TJinyPozemek>()->LLES_URAD, 206109);

    // Searched by the designation as it was read, because PSK itself has been replaced by the end
    // of the loading.
    TPorostniSkupina* s = As<TPorostniSkupina>(p->GetPorostniSkupinaMN()->PrvekPodleHodnotyProperty("PSK_Nactene", "g101"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->KVAL_P, 3);
    EXPECT_EQ(s->LLES_URAD, 206107);
    EXPECT_DOUBLE_EQ(s->Plocha, 2.5);
    EXPECT_EQ(s->PSK, " 1 ");  // made from its storeys at the end, in place of "g101"
    TEtaz* e = s->GetEtazMN()->Aktualni<TEtaz>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ETAZ_nactene, "1");
    EXPECT_EQ(e->ETAZ, " 1 ");
    EXPECT_EQ(e->VEK, 85);
    EXPECT_EQ(e->GetMZDs(), "12");
    EXPECT_DOUBLE_EQ(e->ETAZ_PS, 0.75);

    ASSERT_EQ(e->GetDrevinaMN()->GetPocetPrvku(), 1);
    TDrevina* sm = e->GetDrevinaMN()->Aktualni<TDrevina>();
    EXPECT_EQ(sm->DR_ZKR, "SM ");
    EXPECT_EQ(sm->ZAST, 70);
    EXPECT_EQ(sm->PROC_SOUS, 20);
    EXPECT_EQ(sm->BON_Rulozena, 3);
    // Each species row adds the damage of its code ("SM ") and share; "SM" matches neither.
    TPoskozeniMN* skody = sm->PoskozeniMN();
    std::vector<int> damage;
    for (int i = 0; i < skody->GetCount(); ++i) damage.push_back(As<TPoskozeni>(skody->GetElement(i))->POSKOZ_D);
    // The order follows the species rows, not the damage rows: share 10 brings 4 first, then share
    // 20 brings 3.
    EXPECT_EQ(damage, (std::vector<int>{4, 3}));

    TZalesneniMN* zal = e->GetZalesneniMN();
    ASSERT_EQ(zal->GetPocetPrvku(), 2);
    std::vector<std::pair<std::string, double>> rows;
    for (int i = 0; i < zal->GetCount(); ++i) {
        auto* z = As<TZalesneni>(zal->GetElement(i));
        EXPECT_EQ(z->ZAL_DRUH, "1");
        rows.emplace_back(z->ZAL_DR, z->ZAL_P);
    }
    // Each area is the storey's ZAL_P times the species' percentage: 2.0 at 60 % gives 1.2 and at
    // 40 % gives 0.8. The codes are padded to three characters.
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, double>>{{"BK ", 1.2}, {"JD ", 0.8}}));
}

TEST_P(QvtSource, OrganisationLevelsOfOneStandRow) {
    struct Case {
        const char* dil;
        const char* ur[3];
        std::vector<std::pair<std::string, int>> levels;  // element name and level value
        std::size_t warnings;
    };
    const Case cases[] = {
        {"a", {"10", "20", "30"}, {{"10", 10}, {"20", 20}, {"30", 30}}, 0},
        // The model's level set adds every element, a repeated code too: each value has its own.
        {"b", {"10", "10", "30"}, {{"10", 10}, {"10", 10}, {"30", 30}}, 0},
    };
    // All cases go in before the single read, as sub-compartments of the same compartment 7.
    for (const Case& c : cases) {
        Insert("T_DIL", {{"LHC_ID", 7}, {"ODD", 7}, {"DIL", c.dil}});
        Insert("T_POR", Key(7, c.dil, "1", "101", {{"ORG_UR1", c.ur[0]}, {"ORG_UR2", c.ur[1]}, {"ORG_UR3", c.ur[2]}}));
    }
    TFOraQVT f;
    TWarningCapture warnings;
    TOddeleni* odd = Read(f, 7);
    std::size_t varovani = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dil);
        TOrg_UrovenMN* mn = odd->DilecJmenem(c.dil)->PorostJmenem("1")->GetOrg_UrovenMN();
        std::vector<std::pair<std::string, int>> levels;
        for (int i = 0; i < mn->GetCount(); ++i) {
            auto* u = As<TOrg_Uroven>(mn->GetElement(i));
            // Keeps the part of the name behind its first blank. Without a blank, npos + 1 is 0
            // and the whole name stays.
            levels.emplace_back(u->GetName().substr(u->GetName().find(' ') + 1), u->ORG_UROVEN);
        }
        EXPECT_EQ(levels, c.levels);
        varovani += c.warnings;
    }
    // One read covers all cases, so only the sum of their warnings can be compared.
    EXPECT_EQ(warnings.Texts().size(), varovani);
}

TEST_P(QvtSource, NameLookUpsInTheCustomersCodeLists) {
    Insert("C_054", {{"LHC_ID", 7}, {"KOD", "12"}, {"JMENO", "Ing. Novák"}});
    Insert("C_MAJ", {{"LHC_ID", 7}, {"MAJ_KOD", "101"}, {"MAJ_DRUH", 2}, {"MAJ_NAZ", "Obec Lhota"}});
    Insert("C_ORG_UR", {{"KOD", "10"}, {"LHC_ID", 7}, {"PORADI", 2}, {"POPIS", "Polesí Sever"}});
    Insert("C_KU", {{"KOD", 600001}, {"POPIS", "Lhota u Lesa"}});
    TFOraQVT f;
    // Set by hand, as no unit is read here that would fill it.
    f.VLHC_ID = "7";
    struct Case {
        const char* what;
        std::function<void(std::string&)> lookUp;
        const char* expected;
    };
    const Case cases[] = {
        {"OLH", [&](std::string& t) { f.NazevOLH("12", t); }, "Ing. Novák"},
        {"OLH unknown", [&](std::string& t) { f.NazevOLH("13", t); }, "-13-"},
        {"owner", [&](std::string& t) { f.NazevMajetku("101", "2", t); }, "Obec Lhota"},
        {"owner of another kind", [&](std::string& t) { f.NazevMajetku("101", "1", t); }, "-101-"},
        {"owner unknown", [&](std::string& t) { f.NazevMajetku("999", "2", t); }, "-999-"},
        {"level", [&](std::string& t) { f.NazevOrgUrovne(2, "10", t); }, "Polesí Sever"},
        {"level of another order", [&](std::string& t) { f.NazevOrgUrovne(1, "10", t); }, "-10-"},
        {"cadastre", [&](std::string& t) { f.NazevKatastru("600001", t); }, "Lhota u Lesa"},
        {"cadastre unknown", [&](std::string& t) { f.NazevKatastru("600002", t); }, "-600002-"},
    };
    for (const Case& c : cases) {
        // The old text shows that a look-up replaces its argument on a miss too, then with the
        // code between hyphens.
        std::string text = "stale";
        c.lookUp(text);
        EXPECT_EQ(text, c.expected) << c.what;
    }
    f.VLHC_ID = "8";
    std::string text;
    f.NazevOLH("12", text);
    EXPECT_EQ(text, "-12-");  // another unit's list
    std::string bad;
    // Cadastre codes are numbers, so text that is not one has to raise an exception instead of
    // giving a name.
    EXPECT_THROW(f.NazevKatastru("1 or 1=1", bad), rtl::Exception);
}

TEST_P(QvtSource, ACompartmentWithoutItsRowIsEmptyAndSaysNothing) {
    // A compartment that is not found keeps the number 0. Reading on by that number would wrongly
    // bring in this row, since compartment 0 exists.
    Insert("T_DIL", {{"LHC_ID", 7}, {"ODD", 0}, {"DIL", "a"}});
    Insert("T_DIL", {{"LHC_ID", 7}, {"ODD", 44}, {"DIL", "a"}});  // sub-compartments of a number T_ODD lacks
    TFOraQVT f;
    TOddeleni* odd = Read(f, 44);
    EXPECT_EQ(odd->ODD, 0);
    EXPECT_EQ(odd->DilecMN()->GetPocetPrvku(), 0);
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

TEST_P(QvtSource, TheAccountIsTheSettingsAndThePasswordStaysHidden) {
    // With no user or password in the settings, the parameters below must show the built-in
    // account.
    SetQvtSection("LhcKod=512301\nLhcId=7\n");
    {
        TFOraQVT f;
        EXPECT_EQ(f.QVT_Database.Params.Lines,
                  (std::vector<std::string>{"SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT", "USER NAME=LHP", "PASSWORD=qvx"}));
        EXPECT_FALSE(f.QVT_Database.LoginPrompt);
        EXPECT_EQ(f.QVT_Database.AliasName, "QVT");
        EXPECT_EQ(f.QVT_Database.DatabaseName(), "QVT_ORAC");
    }
    // The rest depends on the server refusing or admitting an account.
    if (kind != db::ServerKind::PostgreSQL) return;  // SQLite has no accounts

    // The built-in account, as an installation that keeps the defaults has it on its server.
    dbtest::PgAdmin admin;
    // Roles belong to the whole PostgreSQL server and not to one database, so an earlier or
    // parallel run may have made this one; that error is swallowed.
    admin.Exec("DO $$ BEGIN CREATE ROLE \"LHP\" LOGIN PASSWORD 'qvx'; EXCEPTION WHEN duplicate_object OR unique_violation "
               "THEN NULL; END $$");
    // The tables were made under another account, so the role needs the right to read them before
    // it can list compartments.
    Exec("GRANT SELECT ON ALL TABLES IN SCHEMA public TO \"LHP\"");
    {
        TLesniCelek root;
        EXPECT_EQ(root.NactiSeznamOddeleniQVT().size(), 3u);
    }

    // An unusual text, so that finding it anywhere can only mean that the password got out.
    const std::string secret = "Wr0ng-Secret-4711";
    SetQvtSection("User=" + User() + "\nPassword=" + secret + "\nLhlGqr=531004\nJkdIq=9\n");
    TWarningCapture warnings;
    std::string error;
    try {
        TLesniCelek root;
        root.NactiZacatekQVTOracle();
        ADD_FAILURE() << "connected with a wrong password";
    } catch (const db::EDatabaseError& e) {
        error = e.Message;
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find(secret), std::string::npos) << error;
    for (const std::string& w : warnings.Texts()) EXPECT_EQ(w.find(secret), std::string::npos) << w;
    for (const std::string& t : ui.Texts()) EXPECT_EQ(t.find(secret), std::string::npos) << t;
    // Files written during the test are searched as well. The alias file is left out because the
    // password was put there just above.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().filename() == "sql_aliases.ini") continue;
        EXPECT_EQ(ReadFile(entry.path()).find(secret), std::string::npos) << entry.path();
    }
}

// Tests written with TEST_P run only once they are instantiated, here for both servers.
QUIRA_BOTH_BACKENDS(QvtSource);

}  // namespace
