#ifdef QUIRA_DB_HAVE_PARADOX
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/tests/fixtures.h"

using namespace db;
using dbtest::Column;
using Strs = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// The samples are copied first: opening a table puts a lock file beside it.
class ParadoxSamples : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::path(QUIRA_TEST_OUTPUT_DIR) / "db" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(QUIRA_SAMPLES_DIR, dir, fs::copy_options::recursive);
    }
    std::string Sub(const char* s) const { return (dir / s).string(); }
    static std::string Bytes(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};

TEST_F(ParadoxSamples, KeyedTableReadsAndFindsByKey) {
    TDatabase d("PX_SAMPLES_DB", Sub("db"));
    TTable t;
    t.DatabaseName = "px_samples_db";
    t.TableName = "general";  // found without regard to case, extension added
    t.Open();
    EXPECT_EQ(t.GetFieldNames(), (Strs{"ID", "NAME", "MONEYS"}));
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(Column(t, "NAME"), (Strs{"Mari", "Katty", "Elizabet"}));
    ASSERT_TRUE(t.FindKey({333333333}));
    EXPECT_EQ(t.FieldByName("name").AsString(), "Elizabet");
    EXPECT_DOUBLE_EQ(t.FieldByName("MONEYS").AsFloat(), 75.0);
    EXPECT_EQ(t.IndexFieldCount(), 1);
    EXPECT_TRUE(d.Connected());  // the table opened its database

    // A stored Windows path: the drive maps to a folder, the names are found without regard to case.
    Session().MapDrive('x', dir.string());
    TTable w;
    w.TableName = "X:\\DB\\General.db";
    w.Open();
    EXPECT_EQ(w.RecordCount(), 3);
}

TEST_F(ParadoxSamples, AreaCodesKeysAndRanges) {
    TTable t;
    t.DatabaseName = Sub("db");  // a directory as database name
    t.TableName = "AREACODES.DB";
    t.Open();
    EXPECT_EQ(t.RecordCount(), 370);
    EXPECT_EQ(t.FieldByName("AC").AsString(), "201");
    EXPECT_EQ(t.FieldByName("State").AsString(), "NJ");
    EXPECT_EQ(t.FieldByName("Cities").AsString(), "Hackensack, Jersey City (201/551 overlay)");
    for (const char* ac : {"212", "315", "917"}) {
        ASSERT_TRUE(t.FindKey({ac})) << ac;
        EXPECT_EQ(t.FieldByName("State").AsString(), "NY");
    }
    t.SetIndexFieldNames("State;AC");
    t.SetRange({"NY", "846"}, {"NY", "999"});
    EXPECT_EQ(t.RecordCount(), 2);
    t.SetRange({"NY", ""}, {"NY", "319"});
    EXPECT_EQ(t.RecordCount(), 2);

    TQuery q;
    q.SQL.Add("select AC from '" + Sub("db") + "\\AREACODES.DB' where State = 'NY' and AC > '845'");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST_F(ParadoxSamples, FieldTypesOfTheSamples) {
    struct Case {
        const char* table;
        const char* field;
        Strs values;
    };
    const std::vector<Case> cases = {
        {"fields/long.db", "LONG", {"1", "2", ""}},
        {"fields/date7.db", "DATE", {"1.1.2018", "1.2.2018", "2.1.2018", "", "1.1.2018"}},
        {"fields/date7.db", "TIME", {"10:00:00", "10:30:00", "9:25:25", "10:00:00", ""}},
        {"fields/logical.db", "BOOL", {"True", "False", "True", "True"}},
        {"db/DECIMAL.DB", "DECIMAL", {"-200", "-20", "-1", "1", "20", "200", "200,36", "1,37", "-1,387"}},
        {"joins/paradox-ascii.db", "A", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        TTable t;
        t.TableName = Sub(c.table);  // a full path without database name
        t.ReadOnly = true;
        t.Open();
        EXPECT_EQ(Column(t, c.field), c.values);
    }
    TTable memo;
    memo.TableName = Sub("fields/MEMO.DB");
    memo.Open();
    std::string text = memo.FieldByName("MEMO").AsString();
    EXPECT_EQ(text.size(), 555u);
    EXPECT_EQ(text.substr(0, 16), "0123456789001234");
    memo.Next();
    EXPECT_EQ(memo.FieldByName("MEMO").AsString(), "01234567890\n");

    TQuery q;
    q.SQL.Add("select count(*) n, count(DATE) d from '" + Sub("fields/date7.db") + "'");
    q.Open();
    EXPECT_EQ(q.FieldByName("n").AsInteger(), 5);
    EXPECT_EQ(q.FieldByName("d").AsInteger(), 4);
}

TEST_F(ParadoxSamples, RequiredFieldIsRefusedAndNothingIsWritten) {
    fs::path file = dir / "joins" / "paradox-ascii.db";
    std::string before = Bytes(file);
    TTable t;
    t.TableName = file.string();
    t.Open();
    t.Append();
    EXPECT_THROW(t.Post(), EDatabaseError);
    t.Cancel();
    t.Close();
    EXPECT_EQ(Bytes(file), before);
}

class ParadoxFiles : public ::testing::Test {
protected:
    fs::path dir;
    std::unique_ptr<TDatabase> database;
    void SetUp() override {
        dir = fs::path(QUIRA_TEST_OUTPUT_DIR) / "db" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        database = std::make_unique<TDatabase>("DB_TX_TEST", dir.string());
    }
    void Create(const std::string& name, const std::vector<TFieldDef>& fields, const std::string& key) {
        TTable t;
        t.DatabaseName = "DB_TX_TEST";
        t.TableName = name;
        for (const auto& f : fields) t.FieldDefs.Add(f.Name, f.DataType, f.Size);
        if (!key.empty()) t.IndexDefs.Add("", key, ixPrimary);
        t.CreateTable();
    }
    static std::string Bytes(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};

TEST_F(ParadoxFiles, OwnMasterDetailPairPersistsAndFollows) {
    Create("ETAZ.DB", {{"ID", ftFloat}, {"VAZBA", ftFloat}, {"ETAZ", ftString, 3}, {"VEK", ftSmallint}}, "ID");
    Create("DREVINA.DB", {{"ID", ftFloat}, {"VAZBA", ftFloat}, {"DR_ZKR", ftString, 3}, {"ZAST", ftSmallint}}, "ID");
    {
        TTable e, d;
        e.DatabaseName = d.DatabaseName = "DB_TX_TEST";
        e.TableName = "ETAZ.DB";
        d.TableName = "drevina.db";
        e.Open();
        d.Open();
        for (int i = 1; i <= 2; ++i) {
            e.Append();
            e.FieldByName("ID").SetAsFloat(i);
            e.FieldByName("ETAZ").SetAsString(std::to_string(i));
            e.FieldByName("VEK").SetAsInteger(40 + i);
            e.Post();
        }
        const std::vector<std::tuple<double, double, const char*>> species = {{10, 1, "SM"}, {11, 1, "BK"}, {12, 2, "ŽB"}};
        for (auto [id, vazba, zkr] : species) {
            d.Append();
            d.FieldByName("ID").SetAsFloat(id);
            d.FieldByName("VAZBA").SetAsFloat(vazba);
            d.FieldByName("DR_ZKR").SetAsString(zkr);
            d.Post();
        }
        d.Last();
        d.Edit();
        d.FieldByName("ZAST").SetAsInteger(100);
        d.Post();
    }
    TTable e, d;
    e.DatabaseName = d.DatabaseName = "DB_TX_TEST";
    e.TableName = "ETAZ";
    d.TableName = "DREVINA";
    e.Open();
    TDataSource src(&e);
    d.SetIndexFieldNames("VAZBA");
    d.SetMasterSource(&src);
    d.SetMasterFields("ID");
    d.Open();
    EXPECT_EQ(Column(d, "DR_ZKR"), (Strs{"SM", "BK"}));
    e.Next();
    EXPECT_EQ(Column(d, "DR_ZKR"), (Strs{"ŽB"}));
    EXPECT_EQ(d.FieldByName("ZAST").AsInteger(), 100);
    d.Delete();
    EXPECT_TRUE(d.IsEmpty());
    d.Close();
    d.SetMasterSource(nullptr);
    d.Open();
    EXPECT_EQ(d.RecordCount(), 2);
}

TEST_F(ParadoxFiles, FailuresChangeNothingOnDisk) {
    Create("PS.DB", {{"ID", ftFloat}, {"PSK", ftString, 12}}, "ID");
    {
        TTable t;
        t.DatabaseName = "DB_TX_TEST";
        t.TableName = "PS.DB";
        t.Open();
        t.Append();
        t.FieldByName("ID").SetAsFloat(1);
        t.FieldByName("PSK").SetAsString("1a");
        t.Post();
    }
    fs::path file = dir / "PS.DB";
    std::string before = Bytes(file);
    TTable t;
    t.DatabaseName = "DB_TX_TEST";
    t.TableName = "ps";
    t.Open();
    t.Append();
    t.FieldByName("ID").SetAsFloat(1);
    EXPECT_THROW(t.Post(), EDBEngineError);  // duplicate key
    t.Cancel();
    TQuery bad;
    bad.DatabaseName = "DB_TX_TEST";
    bad.SQL.Add("ALTER TABLE PS ADD PocCasti INTEGER");  // the table is open: refused
    EXPECT_THROW(bad.ExecSQL(), EDBEngineError);
    t.Close();
    bad.SQL.Clear();
    bad.SQL.Add("ALTER TABLE PS DROP NEEXISTUJE");
    EXPECT_THROW(bad.ExecSQL(), EDBEngineError);
    TTable missing;
    missing.DatabaseName = "DB_TX_TEST";
    missing.TableName = "NENI.DB";
    EXPECT_THROW(missing.Open(), EDBEngineError);
    EXPECT_EQ(Bytes(file), before);
    EXPECT_FALSE(fs::exists(dir / "NENI.DB"));
}

TEST_F(ParadoxFiles, AlterThroughQuotedPathAndPrimaryIndexLater) {
    Create("LHC.DB", {{"ID", ftFloat}, {"LHC_KOD", ftInteger}, {"LHC_NAZ", ftString, 40}}, "");
    {
        TTable t;
        t.DatabaseName = "DB_TX_TEST";
        t.TableName = "LHC.DB";
        t.Open();
        for (int i : {2, 1}) {
            t.Append();
            t.FieldByName("ID").SetAsFloat(i);
            t.FieldByName("LHC_KOD").SetAsInteger(100 + i);
            t.FieldByName("LHC_NAZ").SetAsString("Úsek " + std::to_string(i));
            t.Post();
        }
    }
    TQuery q;  // no database: the quoted Windows-style path names the file
    q.SQL.Add("ALTER TABLE '" + dir.string() + "\\LHC.db' ADD LHO CHAR(1)");
    q.ExecSQL();
    TTable t;
    t.DatabaseName = "DB_TX_TEST";
    t.TableName = "LHC.DB";
    t.Exclusive = true;
    t.AddIndex("ccc", "ID", ixPrimary);
    t.Exclusive = false;
    t.Open();
    EXPECT_EQ(t.GetFieldNames(), (Strs{"ID", "LHC_KOD", "LHC_NAZ", "LHO"}));
    EXPECT_EQ(Column(t, "LHC_NAZ"), (Strs{"Úsek 1", "Úsek 2"}));
    t.First();
    t.Edit();
    t.FieldByName("LHO").SetAsString("N");
    t.Post();
    t.Close();

    TQuery sel;
    sel.SQL.Add("SELECT * from '" + dir.string() + "\\LHC.DB'");
    sel.Open();
    EXPECT_NE(sel.FindField("LHO"), nullptr);
    EXPECT_EQ(sel.FieldByName("LHO").AsString(), "N");
    sel.Close();
    t.DeleteTable();
    EXPECT_FALSE(fs::exists(dir / "LHC.DB"));
    EXPECT_FALSE(fs::exists(dir / "LHC.PX"));
}

}  // namespace
#endif
