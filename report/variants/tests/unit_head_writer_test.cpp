// The unit head written back into LHC.DB of the newer taxation tables: every column the table
// has, an older table gaining LHO, values a column refuses, a table another program holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "code_tables/mzd_table.h"
#include "data_sources/forest_unit.h"
#include "data_sources/newer_loader.h"
#include "data_sources/ovr98.h"
#include "data_sources/source_choice.h"
#include "data_sources/startup.h"
#include "data_sources/tests/ovr98_fixture.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/service/ui_service.h"
#include "report/variants/unit_head_writer.h"
#include "test_support/memory_tables.h"
#include "test_support/forest_unit.h"
#include "test_support/other_process.h"

using namespace ovr98_test;
using Strs = std::vector<std::string>;

namespace {

// The head with a value of its own in every written column.
void Hlava(TLHC& h) {
    h.RId = 5;
    h.LHC_KOD = 101;
    h.LHC_NAZ = "Lesy pod Horou";
    h.LHP_OD = "2019";
    h.LHP_DO = "2028";
    h.PUVOD_DAT = "taxace";
    h.ETAT_TO = 1000;
    h.ETAT_TV = 200;
    h.ETAT = 1200;
    h.ETAT_TVYB = 3;
    h.LHP_Z_OD = "1.1.2019";
    h.LHP_Z_DO = "31.12.2028";
    h.LHP_Z_TAX = "Novák";
    h.LHP_TAX = "Dvořák";
    h.TEZ_PROC = 7;
    h.NOR_PAS = 123;
    h.LHC_PN_PRO = 4;
    h.LHC_IND = 5;
    h.LHC_MAX = 6;
    h.LHP_LIC = "L1";
    h.LHP_Z_LIC = "L2";
    h.LHP_NEZDAR = 8;
    h.MVYCH_DO40 = 12.5;
    h.KU_DATUM = "1.2.2020";
    h.LHC_IND_TO = 9;
    h.LHC_IND_TV = 10;
    h.LHC_KOD_ID = 11;
    h.SetLHO("a");
}

// The 28 columns as they read back after the head above, in the table's terms.
const std::vector<std::pair<std::string, std::string>> kZapsane = {
    {"ID", "5"},           {"LHC_KOD", "101"},       {"LHC_NAZ", "Lesy pod Horou"}, {"LHP_OD", "2019"},
    {"LHP_DO", "2028"},    {"Puv_Dat", "taxace"},    {"ETAT_TO", "1000"},           {"ETAT_TV", "200"},
    {"ETAT", "1200"},      {"ETAT_TVYB", "3"},       {"LHP_Z_OD", "1.1.2019"},      {"LHP_Z_DO", "31.12.2028"},
    {"LHP_Z_TAX", "Novák"}, {"LHP_TAX", "Dvořák"},   {"TEZ_PROC", "7"},             {"NOR_PAS", "123"},
    {"LHC_PN_PRO", "4"},   {"LHC_IND", "5"},         {"LHC_MAX", "6"},              {"LHP_LIC", "L1"},
    {"LHP_Z_LIC", "L2"},   {"LHP_NEZDAR", "8"},      {"MVYCH_DO40", "12,5"},        {"KU_DATUM", "1.2.2020"},
    {"LHC_IND_TO", "9"},   {"LHC_IND_TV", "10"},     {"LHC_KOD_ID", "11"},          {"LHO", "A"},
};

std::string Hodnota(db::TDataSet& t, const std::string& sloupec) {
    db::TField* f = t.FindField(sloupec);
    return f ? f->AsString() : "<none>";
}

struct ZapisHlavy : ::testing::Test {
    ui::ScriptedServices ui;
    TAdresareOvr98 adr;
    fs::path lhc = adr.Data("LHC.DB");

    void SetUp() override {
        ObnovStavModelu();
        ObnovNahradniTabulkuMZD();
        ZdrojUzVybran = false;
    }
    void TearDown() override {
        ZdrojUzVybran = false;
        ObnovStavModelu();
        ObnovNahradniTabulkuMZD();
    }
    // LHC.DB made anew with the columns of the full layout except those left out, holding two
    // units.
    void Tabulka(const Strs& bez) {
        std::vector<db::TFieldDef> pole;
        for (const auto& [s, v] : kZapsane) {
            if (std::find(bez.begin(), bez.end(), s) != bez.end()) continue;
            db::TFieldDef f{s, db::ftInteger};
            if (s == "ID" || s == "LHC_KOD") f.DataType = db::ftFloat;
            if (s == "MVYCH_DO40") f.DataType = db::ftFloat;
            if (s == "KU_DATUM") f.DataType = db::ftDate;
            if (s == "LHC_NAZ" || s.rfind("LHP_", 0) == 0 || s == "Puv_Dat") f = {s, db::ftString, 40};
            if (s == "LHP_NEZDAR") f = {s, db::ftInteger};
            if (s == "LHO") f = {s, db::ftString, 1};
            pole.push_back(f);
        }
        fs::remove(lhc);
        fs::remove(adr.Data("LHC.PX"));
        testsupport::MakeTable("", lhc.string(), pole, {{"", "ID", db::ixPrimary}},
                               {{db::Value(1.0), db::Value(1.0)}, {db::Value(2.0), db::Value(2.0)}});
    }
    // The module on the fixture's data folder with LHC.DB open on its second record.
    std::unique_ptr<TOvr98> Modul() {
        auto m = adr.Modul();
        m->TB_LHC.Open();
        m->TB_LHC.Last();
        return m;
    }
};

// Kind 2 through the unit: every column reaches the table's files at once.
TEST_F(ZapisHlavy, TheNewerTaxationHeadIsWrittenIntoItsRecordAndReachesTheFile) {
    Tabulka({});
    {
        std::ofstream(adr.koren / "prog" / "qdl.ini", std::ios::binary)
            << "[DATABASE]\nDATA=PATH=" << adr.Data().parent_path().string() << "\nMANAGER=NE\n";
    }
    adr.Ciselniky();
    TLesniCelek celek;
    celek.ZdrojDat = 2;
    Hlava(*celek.GetLHC());
    celek.Ovr98()->TB_LHC.Last();
    UlozLHC(celek);
    EXPECT_EQ(celek.Ovr98()->TB_LHC.State(), db::dsBrowse);
    EXPECT_TRUE(ui.Texts().empty()) << ::testing::PrintToString(ui.Texts());

    // Read by another program while this one keeps the table open.
    testsupport::OtherProcess ctenar([&](const std::function<void()>& drzi) {
        db::TTable t;
        t.TableName = lhc.string();
        t.Open();
        t.Last();
        for (const auto& [s, v] : kZapsane)
            if (Hodnota(t, s) != v) throw std::runtime_error(s + " reads " + Hodnota(t, s));
        t.First();
        if (Hodnota(t, "NOR_PAS") != "") throw std::runtime_error("the first unit was written");
        drzi();
    });
    EXPECT_TRUE(ctenar.Holding());
    EXPECT_EQ(ctenar.Release(), 0);
}

TEST_F(ZapisHlavy, OtherSourcesTouchNoFile) {
    Tabulka({});
    const std::string pred = Bajty(lhc);
    for (std::uint8_t druh : {0, 1, 3, 5, 7, 9}) {
        TLesniCelek celek;
        celek.ZdrojDat = druh;
        Hlava(*celek.GetLHC());
        UlozLHC(celek);
    }
    EXPECT_EQ(Bajty(lhc), pred);
    EXPECT_TRUE(ui.Texts().empty());
}

// An older table: LHO is added with the rows and the record kept; missing columns are passed
// over, a value a column refuses leaves it as it was, the rest is written.
TEST_F(ZapisHlavy, MissingColumnsAndRefusedValues) {
    struct Pripad {
        const char* nazev;
        Strs bez;
        std::string kuDatum;
        Strs zpravy;
        std::vector<std::pair<std::string, std::string>> cteni;
    };
    const Pripad pripady[] = {
        {"without LHO", {"LHO"}, "1.2.2020", {}, {{"LHO", "A"}, {"NOR_PAS", "123"}, {"ID", "5"}}},
        {"without LHC_IND_TV", {"LHC_IND_TV"}, "1.2.2020", {},
         {{"LHC_IND_TV", "<none>"}, {"LHC_KOD_ID", "11"}, {"LHO", "A"}}},
        {"a date it refuses", {}, "xx", {"Nejde zapsat KU_DATUM do tabulky LHC"},
         {{"KU_DATUM", ""}, {"LHC_IND_TO", "9"}, {"MVYCH_DO40", "12,5"}, {"LHO", "A"}}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        ui.shown.clear();
        Tabulka(p.bez);
        auto m = Modul();
        testsupport::TJednotka j;
        Hlava(*j.lhc);
        j.lhc->KU_DATUM = p.kuDatum;
        UlozPolozkyLHC_db98(j.lhc, *m);
        EXPECT_EQ(ui.Texts(), p.zpravy);
        db::TTable& t = m->TB_LHC;
        EXPECT_EQ(t.State(), db::dsBrowse);
        EXPECT_EQ(t.RecordCount(), 2);
        EXPECT_EQ(t.RecNo(), 2);
        for (const auto& [s, v] : p.cteni) EXPECT_EQ(Hodnota(t, s), v) << s;
        t.First();
        EXPECT_EQ(Hodnota(t, "NOR_PAS"), "");
    }
}

TEST_F(ZapisHlavy, ATableAnotherProgramHoldsGetsTheOtherColumnsWithoutLho) {
    Tabulka({"LHO"});
    testsupport::OtherProcess drzitel([&](const std::function<void()>& drzi) {
        db::TTable t;
        t.TableName = lhc.string();
        t.Open();
        drzi();
    });
    ASSERT_TRUE(drzitel.Holding());
    {
        auto m = Modul();
        testsupport::TJednotka j;
        Hlava(*j.lhc);
        UlozPolozkyLHC_db98(j.lhc, *m);
        EXPECT_EQ(ui.Texts(), Strs{"Nejde přidat LHO do tabulky LHC"});
        EXPECT_EQ(m->TB_LHC.FindField("LHO"), nullptr);
        EXPECT_EQ(Hodnota(m->TB_LHC, "NOR_PAS"), "123");
        EXPECT_EQ(m->TB_LHC.RecordCount(), 2);
    }
    EXPECT_EQ(drzitel.Release(), 0);
}

TEST_F(ZapisHlavy, ARecordBeingInsertedIsPostedAsNew) {
    Tabulka({});
    auto m = Modul();
    m->TB_LHC.Append();
    testsupport::TJednotka j;
    Hlava(*j.lhc);
    UlozPolozkyLHC_db98(j.lhc, *m);
    db::TTable& t = m->TB_LHC;
    EXPECT_EQ(t.State(), db::dsBrowse);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(testsupport::Column(t, "NOR_PAS"), (Strs{"", "", "123"}));
    EXPECT_TRUE(ui.Texts().empty());
}

// Every column of the unit table's first record as text.
std::map<std::string, std::string> Zaznam(const fs::path& tabulka) {
    db::TTable t;
    t.TableName = tabulka.string();
    t.ReadOnly = true;
    t.Open();
    std::map<std::string, std::string> out;
    for (int i = 0; i < t.FieldCount(); ++i) out[t.Fields(i).FieldName] = t.Fields(i).AsString();
    return out;
}

// The bundled sample's head read by the loader and written back: its record keeps every column
// except what is set on purpose (the origin of data for an empty or "0" one, the indicators a run
// computes, written even when a run has not set them, LHO added to an older table).
TEST_F(ZapisHlavy, AHeadReadAndWrittenBackChangesOnlyWhatWasSet) {
    const fs::path vzor = fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path() / "samples" / "ZDROJ";
    auto& session = db::Session();  // the sample's tables are protected as the installation's
    session.PasswordSettings = TablePasswordsOfInstallation();
    session.AddPassword(session.PasswordSettings.First);
    struct TBezHesel {
        ~TBezHesel() { db::Session().RemoveAllPasswords(); }
    } bezHesel;
    using Zmeny = std::map<std::string, std::string>;
    struct Pripad {
        const char* nazev;
        Strs bez;
        const char* puvod;  // nullptr: as the sample has it
        std::function<void(TLHC&)> beh;
        Zmeny zmeny;
    };
    const Pripad pripady[] = {
        {"the sample", {}, nullptr, {}, {{"MVYCH_DO40", "0"}}},
        {"an older table", {"LHO", "LHP_LIC", "MVYCH_DO40"}, nullptr, {}, {{"LHO", "N"}}},
        {"an empty origin", {}, "", {}, {{"Puv_Dat", "VYM 98"}, {"MVYCH_DO40", "0"}}},
        {"origin 0", {}, "0", {}, {{"Puv_Dat", "VYM 98"}, {"MVYCH_DO40", "0"}}},
        {"after a run", {}, nullptr,
         [](TLHC& h) {
             h.NOR_PAS = 1450;
             h.MVYCH_DO40 = 12.25;
         },
         {{"NOR_PAS", "1450"}, {"MVYCH_DO40", "12,25"}}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        for (const char* f : {"LHC.DB", "LHC.PX"}) fs::copy_file(vzor / f, lhc.parent_path() / f, fs::copy_options::overwrite_existing);
        for (const auto& sloupec : p.bez) {
            db::TQuery q;
            q.DatabaseName = adr.Data().string();
            q.SQL.Add("ALTER TABLE LHC DROP " + sloupec);
            q.ExecSQL();
        }
        if (p.puvod) {
            db::TTable t;
            t.TableName = lhc.string();
            t.Open();
            t.Edit();
            t.FieldByName("Puv_Dat").SetAsString(p.puvod);
            t.Post();
        }
        Zmeny cekane = Zaznam(lhc);
        ASSERT_EQ(cekane.count("LHO"), p.bez.empty() ? 1u : 0u);
        for (const auto& [s, v] : p.zmeny) cekane[s] = v;
        {
            auto m = adr.Modul();
            m->TB_LHC.Open();
            TLesniCelek celek;
            NactiPolozkyLHC_db98(celek, *m);
            if (p.beh) p.beh(*celek.GetLHC());
            UlozPolozkyLHC_db98(celek.GetLHC(), *m);
        }
        EXPECT_EQ(Zaznam(lhc), cekane);
        EXPECT_TRUE(ui.Texts().empty()) << ::testing::PrintToString(ui.Texts());
    }
}

}  // namespace
