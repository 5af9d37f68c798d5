/*
 * Exercises Paradox and dBASE table files through the dataset classes and compares what the
 * datasets show with what the files hold. One fixture works on a copy of sample tables, the other
 * creates its tables in a folder of its own, known to the datasets as database DB_TX_TEST. A
 * typical test posts rows through TTable or TQuery, closes the dataset so that its changes are on
 * disk, and then reads the file with paradox::Table, which knows nothing of the dataset's memory.
 * The same engine class, used directly or in a forked process, plays the other program in the
 * tests of locking and concurrent change. Expected contents are kept in plain maps or lists that
 * are updated beside each edit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/paradox/format.h"
#include "platform/paradox/lock.h"
#include "platform/paradox/table.h"
#include "platform/rtl/strings.h"
#include "test_support/bytes.h"
#include "test_support/memory_tables.h"
#include "test_support/other_process.h"
#include "test_support/scratch_dir.h"

using namespace db;
using testsupport::Column;
using Strs = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// The samples are copied first: opening a table puts a lock file beside it.
class ParadoxSamples : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body is then not run, so dir stays empty and
        // no test works on a missing folder.
        if (!fs::is_directory(QUIRA_SAMPLES_DIR)) GTEST_SKIP() << "no Paradox samples at " << QUIRA_SAMPLES_DIR;
        dir = testsupport::ScratchDir();
        // The recursive copy keeps the subfolders that Sub names, and tests that post or append
        // work on the copy, not on the samples.
        fs::copy(QUIRA_SAMPLES_DIR, dir, fs::copy_options::recursive);
    }
    // Joins a relative name such as "fields/long.db" to the copied folder and hands it over as a
    // string, the form TableName and the SQL texts take.
    std::string Sub(const char* s) const { return (dir / s).string(); }
};

// Goes from the simplest way to name a table to the odd ones: a database name, then a Windows path
// on a mapped drive, then paths that lead nowhere.
TEST_F(ParadoxSamples, KeyedTableReadsAndFindsByKey) {
    // Registered in capitals and looked up in small letters below, so the database name too has to
    // be matched without regard to case.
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
    // No DatabaseName is set: the drive in TableName alone has to lead to the file. On disk the
    // folder is "db" and the file GENERAL.DB, so both parts differ in case from the path given
    // here.
    TTable w;
    w.TableName = "X:\\DB\\General.db";
    w.Open();
    EXPECT_EQ(w.RecordCount(), 3);
    // One drive table serves the whole program.
    EXPECT_EQ(os::ResolvePath("x:/DB/general.db"), dir / "db" / "GENERAL.DB");

    // An unmapped drive names a place where nothing exists and nothing can be made.
    os::SetDriveRoot('Y', "");
    // The drive stays in the result as a folder name and the backslashes become slashes, so an
    // error message built from the path still shows which drive was meant.
    EXPECT_EQ(Session().NativePath("Y:\\DB\\General.db"), "/nonexistent-drive/Y:/DB/General.db");
    // rfind with position 0 can match at the start only, so this is a test for the prefix; the
    // rest of the translated server path is left open.
    EXPECT_EQ(Session().NativePath("\\\\server\\share\\a.db").rfind("/nonexistent-drive/", 0), 0u);
    TTable y;
    y.TableName = "Y:\\DB\\General.db";
    EXPECT_THROW(y.Open(), rtl::Exception);
    // The failed open must not have created the placeholder folder either, or later opens of
    // unmapped drives would find a real place.
    EXPECT_FALSE(fs::exists("/nonexistent-drive"));
}

// Uses one table of 370 rows to check key search, a secondary index and ranges over two fields,
// and then asks SQL for the same rows as one of the ranges.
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
    t.SetIndexName("ste");  // the composite secondary index: State, then the key
    EXPECT_EQ(t.IndexFieldCount(), 1);
    EXPECT_EQ(t.FieldByName("AC").AsString(), "917");  // a change of index keeps the record
    // Starts empty, so the first comparison holds for whatever state comes first; from then on it
    // carries the state of the row before.
    std::string last;
    for (t.First(); !t.Eof(); t.Next()) {
        std::string st = t.FieldByName("State").AsString();
        // Equal neighbours are allowed since many rows share a state. The comparison ignores case
        // and follows the locale, so a plain byte comparison here could disagree with the order of
        // the index.
        EXPECT_LE(rtl::AnsiCompareText(last, st), 0) << last << " " << st;
        last = st;
    }
    ASSERT_TRUE(t.FindKey({"NY"}));
    // Several rows have the state NY, and a search by the state alone must stop at the first of
    // them in index order. The key breaks the tie, so that is 212 and not 315 or 917.
    EXPECT_EQ(t.FieldByName("AC").AsString(), "212");
    t.SetIndexFieldNames("State;AC");
    // Both bounds fix the state and leave the code to run from 846 to 999. The query at the end
    // asks for AC > '845' in the same state, which on three-digit codes is the same set, so both
    // must count 2.
    t.SetRange({"NY", "846"}, {"NY", "999"});
    EXPECT_EQ(t.RecordCount(), 2);
    // An empty text sorts before any code, so the lower bound takes in the first NY row. 212 and
    // 315, found above, lie within the range and 917 lies beyond it.
    t.SetRange({"NY", ""}, {"NY", "319"});
    EXPECT_EQ(t.RecordCount(), 2);

    // The query gets no DatabaseName; the quoted path mixes the native folder with a backslash
    // before the file name, and both have to be understood.
    TQuery q;
    q.SQL.Add("select AC from '" + Sub("db") + "\\AREACODES.DB' where State = 'NY' and AC > '845'");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
}

// Reads one column of each sample as text, which checks the decoding of the type and the display
// format together, then looks at defaults, memos and counting of blanks.
TEST_F(ParadoxSamples, FieldTypesOfTheSamples) {
    struct Case {
        const char* table;
        const char* field;
        Strs values;
    };
    // The expected texts fix the display format: dates with dots and no leading zeros, a comma for
    // decimals, True and False for logicals, and an empty text for a blank field. The last case
    // expects a table without rows.
    const std::vector<Case> cases = {
        {"fields/long.db", "LONG", {"1", "2", ""}},
        {"fields/date7.db", "DATE", {"1.1.2018", "1.2.2018", "2.1.2018", "", "1.1.2018"}},
        {"fields/date7.db", "TIME", {"10:00:00", "10:30:00", "9:25:25", "10:00:00", ""}},
        {"fields/logical.db", "BOOL", {"True", "False", "True", "True"}},
        {"db/DECIMAL.DB", "DECIMAL", {"-200", "-20", "-1", "1", "20", "200", "200,36", "1,37", "-1,387"}},
        {"joins/paradox-ascii.db", "A", {}},
    };
    // A new TTable is made for each case, so no setting or position carries over from the table
    // before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        TTable t;
        t.TableName = Sub(c.table);  // a full path without database name
        t.ReadOnly = true;
        t.Open();
        EXPECT_EQ(Column(t, c.field), c.values);
    }
    TTable logical;  // its validity file gives BOOL the default True for new records
    logical.TableName = Sub("fields/logical.db");
    logical.Open();
    logical.Append();
    EXPECT_EQ(logical.FieldByName("BOOL").AsString(), "True");
    // Gives up the appended record: only its default value was of interest, and it is not to reach
    // the file.
    logical.Cancel();

    TTable memo;
    memo.TableName = Sub("fields/MEMO.DB");
    memo.Open();
    std::string text = memo.FieldByName("MEMO").AsString();
    // The length is checked apart from the beginning, so a memo cut short would be noticed even
    // when its first characters are right.
    EXPECT_EQ(text.size(), 555u);
    EXPECT_EQ(text.substr(0, 16), "0123456789001234");
    memo.Next();
    // The line break at the end belongs to the stored memo and must not be trimmed.
    EXPECT_EQ(memo.FieldByName("MEMO").AsString(), "01234567890\n");

    TQuery q;
    // count(*) counts rows and count(DATE) counts values, so the one row with a blank date, seen
    // in the cases above, makes the difference between 5 and 4. DATE must also be accepted as a
    // column name here.
    q.SQL.Add("select count(*) n, count(DATE) d from '" + Sub("fields/date7.db") + "'");
    q.Open();
    EXPECT_EQ(q.FieldByName("n").AsInteger(), 5);
    EXPECT_EQ(q.FieldByName("d").AsInteger(), 4);
}

TEST_F(ParadoxSamples, RequiredFieldIsRefusedAndNothingIsWritten) {
    fs::path file = dir / "joins" / "paradox-ascii.db";
    // Taken before the table is opened, so the comparison at the end covers opening, the refused
    // post and closing alike.
    std::string before = testsupport::ReadBytes(file);
    TTable t;
    t.TableName = file.string();
    t.Open();
    t.Append();
    // No field was given a value, so a required one is blank and Post raises before anything is
    // written.
    EXPECT_THROW(t.Post(), EDatabaseError);
    // A refused Post leaves the new record in the editor, so it is given up explicitly before the
    // table is closed.
    t.Cancel();
    t.Close();
    EXPECT_EQ(testsupport::ReadBytes(file), before);
}

// Follows one protected table as passwords come and go in the session: it is refused without the
// right one, can be read and edited with it, and is refused again once the password is removed.
TEST_F(ParadoxSamples, ProtectedTablesOpenOnlyWithASessionPassword) {
    TSession& s = Session();
    // The list of passwords belongs to the session, which outlives a single test, so the test
    // begins and ends by emptying it.
    s.RemoveAllPasswords();
    const std::string file = Sub("encrypt/encrypted.db");
    // Opens the table and expects the refusal. The message has to name the file and the reason,
    // and must not repeat a password that was tried, which is why the caller passes in those it
    // added.
    auto refused = [&](const std::vector<std::string>& passwords) {
        TTable t;
        t.TableName = file;
        try {
            t.Open();
            // Reached only when Open did not throw. EXPECT_THROW would not do here, because the
            // error's code and text are examined in the handler.
            ADD_FAILURE() << "a protected table opened without its password";
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode, DbErrorCode::PasswordProtected);
            const std::string text = e.what();
            EXPECT_NE(text.find("encrypted.db"), std::string::npos) << text;
            EXPECT_NE(text.find("password-protected"), std::string::npos) << text;
            for (const auto& p : passwords) EXPECT_EQ(text.find(p), std::string::npos) << text;
        }
    };
    refused({});
    s.AddPassword(s.PasswordSettings.First);
    s.AddPassword(s.PasswordSettings.Second);
    refused({s.PasswordSettings.First, s.PasswordSettings.Second});
    s.AddPassword("123");
    {
        // The block ends the dataset's life, so the next block has to read the edited row from the
        // file and cannot be served from this dataset.
        TTable t;
        t.TableName = file;
        t.Open();
        EXPECT_EQ(Column(t, "Text"), (Strs{"Value 1", "Value 2", "Value 3", "Last one"}));
        t.Last();
        t.Edit();
        t.FieldByName("Text").SetAsString("Poslední");
        t.Post();
    }
    // An earlier successful open gives no lasting access: once the password is gone from the
    // session, the next open is refused like the first.
    s.RemovePassword("123");
    refused({s.PasswordSettings.First});
    s.AddPassword("123");
    {
        TTable t;
        t.TableName = file;
        t.Open();
        EXPECT_EQ(Column(t, "Text"), (Strs{"Value 1", "Value 2", "Value 3", "Poslední"}));
    }
    EXPECT_EQ(testsupport::ReadBytes(file).find("Value 1"), std::string::npos);  // still sealed on disk
    s.RemoveAllPasswords();
    refused({});
}

// Gives each test an empty folder registered as DB_TX_TEST. Tests reach it either by that name or
// by passing dir itself as DatabaseName; both lead to the same files.
class ParadoxFiles : public ::testing::Test {
protected:
    fs::path dir;
    // Keeps the name DB_TX_TEST registered for the length of the test; UseMemoryFolder redirects
    // it through its Params.
    std::unique_ptr<TDatabase> database;
    void SetUp() override {
        dir = testsupport::ScratchDir();
        database = std::make_unique<TDatabase>("DB_TX_TEST", dir.string());
    }
    void TearDown() override {
        // Only the folder made by UseMemoryFolder is removed here.
        if (inMemory) fs::remove_all(dir);
    }
    // Tests of many processes writing at once: a memory file system spares them waiting for
    // the disk on every commit (what they test does not depend on it).
    void UseMemoryFolder() {
        // Without a memory file system the test runs on in the scratch folder that SetUp made,
        // only slower.
        if (!fs::is_directory("/dev/shm")) return;
        fs::remove_all(dir);
        // The process id and the test's name together keep test programs that run at the same time
        // out of each other's folders.
        dir = fs::path("/dev/shm") / ("quira-db-" + std::to_string(getpid()) + "-" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder of the same name may be left from a run that did not
        // reach TearDown.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The database was registered on the old folder, which is gone by now. Replacing its PATH
        // makes DB_TX_TEST lead to the new one, so this has to be called before the test creates
        // its first table.
        database->Params.Clear();
        database->Params.Add("PATH=" + dir.string());
        inMemory = true;
    }
    bool inMemory = false;
    // Hands on the name, type and size of each field; Required and Default of a TFieldDef are not
    // passed along, so a test that needs them builds its table itself. An empty key makes a table
    // without a primary index.
    void Create(const std::string& name, const std::vector<TFieldDef>& fields, const std::string& key) {
        TTable t;
        t.DatabaseName = "DB_TX_TEST";
        t.TableName = name;
        for (const auto& f : fields) t.FieldDefs.Add(f.Name, f.DataType, f.Size);
        if (!key.empty()) t.IndexDefs.Add("", key, ixPrimary);
        t.CreateTable();
    }
};

// Writes a master and a detail table, reopens them from disk and lets the detail follow the
// master, then takes the link away again.
TEST_F(ParadoxFiles, OwnMasterDetailPairPersistsAndFollows) {
    Create("ETAZ.DB", {{"ID", ftFloat}, {"VAZBA", ftFloat}, {"ETAZ", ftString, 3}, {"VEK", ftSmallint}}, "ID");
    Create("DREVINA.DB", {{"ID", ftFloat}, {"VAZBA", ftFloat}, {"DR_ZKR", ftString, 3}, {"ZAST", ftSmallint}}, "ID");
    {
        // Both datasets live in this block only, so the second half of the test starts from the
        // files.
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
        // The last row in key order is 12, the only one that belongs to master 2. Its ZAST of 100
        // is read back further down, which shows that an edit after an append persists as well.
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
    // The detail's index field VAZBA is matched with the master's field ID. With the master on 1
    // the rows 10 and 11 show, with the master on 2 only row 12.
    d.SetIndexFieldNames("VAZBA");
    d.SetMasterSource(&src);
    d.SetMasterFields("ID");
    d.Open();
    EXPECT_EQ(Column(d, "DR_ZKR"), (Strs{"SM", "BK"}));
    e.Next();
    EXPECT_EQ(Column(d, "DR_ZKR"), (Strs{"ŽB"}));
    EXPECT_EQ(d.FieldByName("ZAST").AsInteger(), 100);
    // Takes away the single row that belongs to master 2, so the linked view is empty although the
    // table still holds two rows.
    d.Delete();
    EXPECT_TRUE(d.IsEmpty());
    d.Close();
    // Without a master the dataset shows the whole table again: three rows were posted and one
    // deleted.
    d.SetMasterSource(nullptr);
    d.Open();
    EXPECT_EQ(d.RecordCount(), 2);
}

// Runs a duplicate key, two refused ALTER statements and the opening of a missing table, and then
// requires the file to be the same byte for byte.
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
    // Read after the block above has closed its table, so the row with ID 1 is already in these
    // bytes.
    std::string before = testsupport::ReadBytes(file);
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
    // The table has to be closed first, or the next statement would be refused for being open and
    // not for the column that does not exist.
    t.Close();
    bad.SQL.Clear();
    bad.SQL.Add("ALTER TABLE PS DROP NEEXISTUJE");
    EXPECT_THROW(bad.ExecSQL(), EDBEngineError);
    TTable missing;
    missing.DatabaseName = "DB_TX_TEST";
    missing.TableName = "NENI.DB";
    EXPECT_THROW(missing.Open(), EDBEngineError);
    EXPECT_EQ(testsupport::ReadBytes(file), before);
    // Opening a table that does not exist must not create it.
    EXPECT_FALSE(fs::exists(dir / "NENI.DB"));
}

TEST_F(ParadoxFiles, AlterThroughQuotedPathAndPrimaryIndexLater) {
    Create("LHC.DB", {{"ID", ftFloat}, {"LHC_KOD", ftInteger}, {"LHC_NAZ", ftString, 40}}, "");
    {
        TTable t;
        t.DatabaseName = "DB_TX_TEST";
        t.TableName = "LHC.DB";
        t.Open();
        // Posted as 2, then 1, in a table without a key. The later reading in the order 1, 2
        // therefore shows that the new primary index has sorted the rows.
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
    // The index is added while the dataset is closed, with Exclusive set for that step only; the
    // open that follows is an ordinary shared one.
    t.Exclusive = true;
    t.AddIndex("ccc", "ID", ixPrimary);
    t.Exclusive = false;
    t.Open();
    // The column added by the statement comes last and the others keep their order, also after the
    // table was rebuilt for its key.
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
    // The primary index lies in a file of its own, and deleting the table has to take it along.
    EXPECT_FALSE(fs::exists(dir / "LHC.PX"));
}

// The upgrades of the taxation tables, statement by statement as the data modules run them:
// in place on the database, or on a copy named by its quoted path with the clause on further lines.
TEST_F(ParadoxFiles, SchemaUpgradeStatementsRunOnTableFiles) {
    Create("PS.DB", {{"VAZBA", ftFloat}, {"PSK", ftString, 12}, {"ID", ftFloat}}, "");
    Create("BEZLESI.DB", {{"VAZBA", ftFloat}, {"ID", ftFloat}, {"BZL_VYUZ", ftString, 30}}, "");
    Create("ETAZ.DB", {{"VAZBA", ftFloat}, {"ETAZ", ftString, 3}, {"ID", ftFloat}, {"EKOL_HOD", ftString, 3}}, "");
    // One row goes into each table, so every statement below runs on data it has to preserve and
    // not on an empty table.
    for (const auto& [table, values] : std::vector<std::pair<std::string, std::vector<Value>>>{
             {"PS", {1.0, "1a", 10.0}}, {"BEZLESI", {1.0, 20.0, "pastvina u lesa"}}, {"ETAZ", {10.0, "1", 30.0, "E2"}}}) {
        TTable t;
        t.DatabaseName = "DB_TX_TEST";
        t.TableName = table;
        t.Open();
        t.Append();
        for (std::size_t i = 0; i < values.size(); ++i) t.Fields(static_cast<int>(i)).SetValue(values[i]);
        t.Post();
    }
    auto path = [&](const char* file) { return (dir / file).string(); };
    // One statement with its lines as they are added to SQL, whether it runs on the named database
    // or on a quoted path, and the columns that must exist in the table afterwards.
    struct Case {
        Strs lines;
        bool onDatabase;
        const char* table;
        Strs columnsAdded;
    };
    // The cases run in this order and build on each other. BZL_VYUZ is widened from 30 to 70
    // characters by a detour: add a helper column, copy the text there, drop the old column, add
    // it anew with 70, copy the text back, drop the helper.
    const std::vector<Case> cases = {
        {{"ALTER TABLE PS ADD CISLO_TEL CHAR(80)"}, true, "PS", {"CISLO_TEL"}},
        {{"ALTER TABLE PS ADD TXTNEPIS CHAR(255) "}, true, "PS", {"TXTNEPIS"}},
        {{"ALTER TABLE PS ADD TXTNEPIS_br INTEGER"}, true, "PS", {"TXTNEPIS_br"}},
        {{"ALTER TABLE '" + path("PS.DB") + "'", "ADD PocCasti INTEGER"}, false, "PS", {"PocCasti"}},
        {{"ALTER TABLE '" + path("PS.DB") + "'  ADD MNG_REZIM CHAR(4), ADD MNG_REZIM_br INTEGER"}, false, "PS", {"MNG_REZIM", "MNG_REZIM_br"}},
        {{"ALTER TABLE '" + path("PS.DB") + "' ADD LVS INTEGER , ADD LVS_BR INTEGER"}, false, "PS", {"LVS", "LVS_BR"}},
        {{"ALTER TABLE '" + path("PS.DB") + "' ADD PLT CHAR(5), ADD EVL_KOD CHAR(25), ADD PO_KOD INTEGER , ADD CHKO_KOD INTEGER ,ADD CHKO_Z_KOD INTEGER ",
          ",ADD NP_KOD INTEGER ,ADD NP_Z_KOD INTEGER ,ADD NPP_KOD CHAR(25), ADD NPR_KOD CHAR(25), ADD PP_KOD INTEGER ,ADD PR_KOD INTEGER ,ADD SCHU_KOD INTEGER ",
          ", ADD PLT_BR integer, ADD EVL_KOD_BR integer, ADD PO_KOD_BR INTEGER , ADD CHKO_KOD_BR INTEGER ,ADD CHKO_Z_KOD_BR INTEGER ,ADD NP_KOD_BR INTEGER ",
          ", ADD NP_Z_KOD_BR INTEGER ,ADD NPP_KOD_BR INTEGER, ADD NPR_KOD_BR INTEGER, ADD PP_KOD_BR INTEGER ,ADD PR_KOD_BR INTEGER ,ADD SCHU_KOD_BR INTEGER "},
         false, "PS", {"PLT", "SCHU_KOD", "SCHU_KOD_BR"}},
        {{"ALTER TABLE BEZLESI  ADD Vyuziti CHAR(2)"}, true, "BEZLESI", {"Vyuziti"}},
        {{"ALTER TABLE '" + path("BEZLESI.DB") + "' ADD LT CHAR(5), ADD LT_BR integer "}, false, "BEZLESI", {"LT", "LT_BR"}},
        {{"ALTER TABLE '" + path("BEZLESI.DB") + "' add BZL_VYUZ_pom char(70)"}, false, "BEZLESI", {"BZL_VYUZ_pom"}},
        {{"UPDATE '" + path("BEZLESI.DB") + "' SET BZL_VYUZ_pom = BZL_VYUZ"}, false, "BEZLESI", {}},
        {{"ALTER TABLE '" + path("BEZLESI.DB") + "' drop column BZL_VYUZ"}, false, "BEZLESI", {}},
        {{"ALTER TABLE '" + path("BEZLESI.DB") + "' add column BZL_VYUZ char(70)"}, false, "BEZLESI", {"BZL_VYUZ"}},
        {{"UPDATE '" + path("BEZLESI.DB") + "' SET BZL_VYUZ = BZL_VYUZ_pom"}, false, "BEZLESI", {}},
        {{"ALTER TABLE '" + path("BEZLESI.DB") + "' drop column BZL_VYUZ_pom"}, false, "BEZLESI", {}},
        {{"ALTER TABLE ETAZ", "ADD PROC_HS INTEGER"}, true, "ETAZ", {"PROC_HS"}},
        {{"ALTER TABLE '" + path("ETAZ.DB") + "' ADD TBH_P FLOAT"}, false, "ETAZ", {"TBH_P"}},
        {{"ALTER TABLE '" + path("ETAZ.DB") + "'", "ADD STR_VRS char(3)"}, false, "ETAZ", {"STR_VRS"}},
        {{"update '" + path("ETAZ.DB") + "'", "set STR_VRS=EKOL_HOD"}, false, "ETAZ", {}},
        {{"ALTER TABLE '" + path("ETAZ.DB") + "'", " ADD GEN_PUVOD INTEGER , ADD GEN_PUVOD_OBLAST CHAR(10) , ADD RS_KLON INTEGER , ",
          " ADD GEN_PUVOD_br INTEGER , ADD GEN_PUVOD_OBLAST_br INTEGER , ADD RS_KLON_br INTEGER "},
         false, "ETAZ", {"GEN_PUVOD", "RS_KLON_br"}},
        {{"ALTER TABLE '" + path("ETAZ.DB") + "'", "ADD LHC_KOD_ID INTEGER, ADD KU_DATUM DATE, ADD LHC_IND_TV INTEGER, ADD LHC_IND_TO INTEGER"},
         false, "ETAZ", {"KU_DATUM"}},
        {{"ALTER TABLE '" + path("ETAZ.DB") + "'", "ADD ZONACE CHAR(3),", "ADD CISLO_ZONY INTEGER"}, false, "ETAZ", {"ZONACE", "CISLO_ZONY"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        TQuery q;
        // A statement with a quoted path gets no database, so the path alone must find the table.
        if (c.onDatabase) q.DatabaseName = "DB_TX_TEST";
        for (const auto& l : c.lines) q.SQL.Add(l);
        q.ExecSQL();
        // The table is opened anew after each statement, so the new structure is seen as the next
        // user of the table would see it. The dataset closes at the end of the pass, which leaves
        // the table free for the next ALTER.
        TTable t;
        t.DatabaseName = "DB_TX_TEST";
        t.TableName = c.table;
        t.Open();
        for (const auto& col : c.columnsAdded) EXPECT_NE(t.FindField(col), nullptr) << col;
        // No statement may lose or double the one row, whether it changes the structure or only
        // the values.
        EXPECT_EQ(t.RecordCount(), 1);
    }
    TTable b;
    b.DatabaseName = "DB_TX_TEST";
    b.TableName = "BEZLESI";
    b.Open();
    // Size 70 shows that this is the new column, and the text shows that it came through both
    // copies.
    EXPECT_EQ(b.FieldByName("BZL_VYUZ").Size, 70);
    EXPECT_EQ(b.FieldByName("BZL_VYUZ").AsString(), "pastvina u lesa");
    EXPECT_EQ(b.FindField("BZL_VYUZ_pom"), nullptr);
    TTable e;
    e.DatabaseName = "DB_TX_TEST";
    e.TableName = "ETAZ";
    e.Open();
    EXPECT_EQ(e.FieldByName("STR_VRS").AsString(), "E2");
    EXPECT_EQ(e.FieldByName("ETAZ").AsString(), "1");
}

// A small dBASE file written byte by byte: name C10, area N8.2; the second record is deleted.
static void WriteDbf(const fs::path& file) {
    std::string h(32, '\0');
    h[0] = 0x03;
    h[1] = 124; h[2] = 1; h[3] = 1;
    h[4] = 3;                       // records
    // 32 bytes of header, two field descriptors of 32 bytes and one closing byte make 97, which
    // fits the single byte set here.
    h[8] = 32 + 2 * 32 + 1;         // header size
    // The 1 is the deletion mark before the fields, so a record takes 1 + 10 + 8 = 19 bytes and
    // each row below has to be exactly that long.
    h[10] = 1 + 10 + 8;             // record size
    // Builds a 32-byte descriptor. The name is cut at ten characters so that a zero byte always
    // remains after it, before the type at position 11.
    auto field = [](const char* name, char type, int len, int dec) {
        std::string f(32, '\0');
        for (int i = 0; name[i] && i < 10; ++i) f[static_cast<std::size_t>(i)] = name[i];
        f[11] = type;
        f[16] = static_cast<char>(len);
        f[17] = static_cast<char>(dec);
        return f;
    };
    std::string out = h + field("DIL", 'C', 10, 0) + field("PLOCHA", 'N', 8, 2) + "\r";
    // The first character is the deletion mark, a space for a live record and '*' for a deleted
    // one. The name is padded with spaces to 10 and the number is right-aligned in 8.
    out += " a         " + std::string("    1.50");
    out += "*b         " + std::string("    2.00");
    out += " c         " + std::string("   12.25");
    out += "\x1a";
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(file, std::ios::binary) << out;
}

TEST_F(ParadoxFiles, DbaseTableReadsThroughQueryAndTable) {
    WriteDbf(dir / "P0110.DBF");
    TQuery q;
    q.DatabaseName = "DB_TX_TEST";
    q.SQL.Add("select DIL, PLOCHA from P0110.DBF where PLOCHA > 1 order by PLOCHA desc");
    q.Open();
    // 1.50 and 12.25 pass the condition and come in descending order. The deleted record b with
    // 2.00 would pass too and stand between them if deleted rows were not left out.
    EXPECT_EQ(Column(q, "DIL"), (Strs{"c", "a"}));
    TTable t;
    t.DatabaseName = dir.string();
    t.TableName = "p0110.dbf";
    t.Open();
    EXPECT_EQ(t.RecordCount(), 2);
    // The file stores 1.50, but the text shows the number and not its stored digits: a decimal
    // comma and no closing zero.
    EXPECT_EQ(t.FieldByName("PLOCHA").AsString(), "1,5");
    EXPECT_THROW(t.Edit(), EDBEngineError);  // dBASE tables are read only here
}

TEST_F(ParadoxFiles, LiveQueryOnFileWritesBack) {
    Create("TGENKL.DB", {{"ODD", ftInteger}, {"Najemce", ftString, 30}}, "");
    {
        TTable t;
        t.DatabaseName = dir.string();
        t.TableName = "TGENKL.DB";
        t.Open();
        for (int i = 1; i <= 3; ++i) {
            t.Append();
            t.FieldByName("ODD").SetAsInteger(i);
            t.Post();
        }
    }
    TQuery q;
    q.DatabaseName = dir.string();  // the output folder as the query's database
    q.SQL.Add("Select * from TGENKL");
    // Asks for a result that can be edited, so a post in the query goes to the table it selects
    // from.
    q.RequestLive = true;
    q.Open();
    // Record numbers count from 1, so this is the row with ODD 2.
    q.SetRecNo(2);
    q.Edit();
    q.FieldByName("Najemce").SetAsString("Lesy obce");
    q.Post();
    EXPECT_EQ(q.RecNo(), 2);
    q.Close();
    TTable t;
    t.DatabaseName = dir.string();
    t.TableName = "tgenkl";
    t.Open();
    // Only the second row has the new text; the blank ones beside it show that the post reached
    // the row it was made on.
    EXPECT_EQ(Column(t, "Najemce"), (Strs{"", "Lesy obce", ""}));
}

// Another process holding the table exclusively: opening it here fails with a lock error.
TEST_F(ParadoxFiles, TableLockedByAnotherProcess) {
    Create("ODDELENI.DB", {{"ID", ftFloat}, {"ODD", ftSmallint}}, "ID");
    // The table is closed when t goes out of scope in the other process, so the hold lasts as long
    // as whileHeld does not return.
    testsupport::OtherProcess holder([&](const std::function<void()>& whileHeld) {
        TTable t;
        t.DatabaseName = dir.string();
        t.TableName = "ODDELENI.DB";
        t.Exclusive = true;
        t.Open();
        whileHeld();
    });
    ASSERT_TRUE(holder.Holding());
    std::string before = testsupport::ReadBytes(dir / "ODDELENI.DB");
    TTable t;
    t.DatabaseName = dir.string();
    t.TableName = "oddeleni";
    // Caught by hand because the code matters: callers have to tell a locked table from other
    // failures.
    try {
        t.Open();
        ADD_FAILURE() << "opened a table another process holds exclusively";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode, DbErrorCode::TableLocked) << e.Message;
    }
    holder.Release();
    EXPECT_EQ(testsupport::ReadBytes(dir / "ODDELENI.DB"), before);
    // The same TTable that was refused is opened again, so a failed open must leave it ready for
    // another try.
    t.Open();  // free again
    EXPECT_TRUE(t.IsEmpty());
}

// An exclusive hold is the program's, not one dataset's: a grid and a preview of one program
// open the table in either order, shared or held, and other programs stay out while any of
// them holds it; once no dataset of the program holds it, others may open it again.
TEST_F(ParadoxFiles, AnExclusiveHoldBelongsToTheProgram) {
    Create("TABULKA1.DB", {{"RADEK", ftInteger}, {"TEXT", ftString, 10}}, "");
    {
        TTable t;
        t.DatabaseName = dir.string();
        t.TableName = "TABULKA1.DB";
        t.Open();
        t.Append();
        t.FieldByName("RADEK").SetAsInteger(1);
        t.FieldByName("TEXT").SetAsString("první");
        t.Post();
    }
    // Whether another program can open the table now.
    auto others = [&] {
        // Tried in a separate process, since within this program a hold does not keep its own
        // datasets out. A refused open throws there before whileHeld is reached, and Holding then
        // reports false.
        testsupport::OtherProcess other([&](const std::function<void()>& whileHeld) {
            auto t = paradox::Table::Open(dir / "TABULKA1.DB", paradox::OpenMode::Shared);
            whileHeld();
        });
        const bool opened = other.Holding();
        // Let go before the answer is used; otherwise this shared use would itself stand in the
        // way of the next exclusive open.
        other.Release();
        return opened;
    };
    // Which of the two datasets asks for the table exclusively. The three cases cover both holding
    // and each of the two mixed orders.
    struct Case {
        const char* name;
        bool firstHeld, secondHeld;
    } cases[] = {{"grid then preview", true, true}, {"shared then held", false, true}, {"held then shared", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTable first, second;
        for (auto [t, held] : {std::pair{&first, c.firstHeld}, std::pair{&second, c.secondHeld}}) {
            t->DatabaseName = dir.string();
            t->TableName = "TABULKA1.DB";
            t->Exclusive = held;
        }
        first.Open();
        // After the first open, others are kept out only if that dataset holds the table; a shared
        // use lets them in.
        EXPECT_EQ(others(), !c.firstHeld);
        // In the case "shared then held" the program already has the table open, and this open has
        // to turn its shared use into a hold.
        second.Open();
        EXPECT_EQ(second.FieldByName("TEXT").AsString(), "první");
        EXPECT_FALSE(others());
        // Meaningful for the mixed cases, where exactly one of the two holds the table; when both
        // hold it, the branch below uses first and second directly.
        TTable& holder = c.firstHeld ? first : second;
        TTable& sharer = c.firstHeld ? second : first;
        if (c.firstHeld && c.secondHeld) {
            first.Close();
            EXPECT_FALSE(others());  // the preview still holds it
            second.Close();
        } else {
            holder.Close();
            // The sharer is still open here. The hold has to end with its holder and must not last
            // until the program's last dataset closes.
            EXPECT_TRUE(others());
            EXPECT_EQ(sharer.RecordCount(), 1);
            sharer.Close();
        }
        EXPECT_TRUE(others());
        // The lock file beside the table has to disappear with the last user, or it would pile up
        // next to the data after each case.
        EXPECT_FALSE(fs::exists(dir / "TABULKA1.DB.lck"));
    }

    // Another program has it open: this program's hold is refused, its shared use goes on.
    testsupport::OtherProcess reader([&](const std::function<void()>& whileHeld) {
        auto t = paradox::Table::Open(dir / "TABULKA1.DB", paradox::OpenMode::Shared);
        whileHeld();
    });
    ASSERT_TRUE(reader.Holding());
    TTable shared, held;
    shared.DatabaseName = held.DatabaseName = dir.string();
    shared.TableName = held.TableName = "TABULKA1.DB";
    held.Exclusive = true;
    // Refused once with no other dataset of this program open and, further down, once beside a
    // shared one, as the two go different ways to the lock.
    EXPECT_THROW(held.Open(), EDBEngineError);
    shared.Open();
    try {
        held.Open();
        ADD_FAILURE() << "held a table another program has open";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode, DbErrorCode::TableLocked) << e.Message;
    }
    // The refused hold must not have harmed the program's existing shared use: the edit and the
    // post still work.
    shared.Edit();
    shared.FieldByName("TEXT").SetAsString("druhý");
    shared.Post();
    EXPECT_EQ(reader.Release(), 0);
}

// A record another program changed since we read it is not overwritten.
TEST_F(ParadoxFiles, ChangeByAnotherProgramIsNotOverwritten) {
    // The table has no key, so the row can be told apart only by its place and its old contents.
    Create("PS.DB", {{"VAZBA", ftFloat}, {"PSK", ftString, 12}}, "");
    TTable t;
    t.DatabaseName = dir.string();
    t.TableName = "PS.DB";
    t.Open();
    t.Append();
    t.FieldByName("PSK").SetAsString("1a");
    t.Post();
    {
        // Writes past the dataset, so t still holds the row with "1a" when it begins its edit.
        auto other = paradox::Table::Open(dir / "PS.DB", paradox::OpenMode::Shared);
        other.Update(0, paradox::Record{1.0, std::string("jiný")});
    }
    t.Edit();
    t.FieldByName("PSK").SetAsString("můj");
    // The conflict is found at Post, not at Edit: the stored row no longer equals the one that was
    // read.
    EXPECT_THROW(t.Post(), EDBEngineError);
    EXPECT_EQ(t.FieldByName("PSK").AsString(), "jiný");  // the dataset shows what the file holds
    t.Close();
    auto check = paradox::Table::Open(dir / "PS.DB", paradox::OpenMode::ReadOnly);
    EXPECT_EQ(std::get<std::string>(check.ReadValue(0, 1)), "jiný");
}

// A result table opened to write at the flush: the program's other datasets see each post at
// once, the file gets them in one write at FlushBuffers and at the close (also while another
// dataset keeps the table open), merged with what another program wrote meanwhile; a program
// killed before its flush leaves the table whole as the last write left it.
TEST_F(ParadoxFiles, PostsHeldUntilTheFlushReachTheFileWhole) {
    // The tree of values is keyed by DREV, so rows come back sorted by it and another program's
    // row can be merged by its key.
    Create("ZD.DB", {{"DREV", ftString, 8}, {"PLOCHA", ftFloat}}, "DREV");
    // Opens the file anew on each call and reads it with the engine, so the result shows what is
    // on disk and nothing that a dataset still holds back.
    auto inFile = [&] {
        std::map<std::string, double> rows;
        auto px = paradox::Table::Open(dir / "ZD.DB", paradox::OpenMode::ReadOnly);
        for (const auto& r : px.ReadAll()) rows[std::get<std::string>(r[0])] = std::get<double>(r[1]);
        return rows;
    };
    // Adds to the sum of one key. A missing key is first posted with 0 and then edited like an
    // existing one, so each call exercises an update and some an insert before it. Two calls for
    // SM with 1.5 and 0.25 give 1.75.
    auto add = [](TTable& t, const std::string& drevina, double plocha) {
        if (!t.FindKey({Value(drevina)})) {
            t.Append();
            t.FieldByName("DREV").SetAsString(drevina);
            t.FieldByName("PLOCHA").SetAsFloat(0);
            t.Post();
            t.FindKey({Value(drevina)});
        }
        t.Edit();
        t.FieldByName("PLOCHA").SetAsFloat(t.FieldByName("PLOCHA").AsFloat() + plocha);
        t.Post();
    };
    TTable t, viewer;
    for (TTable* x : {&t, &viewer}) {
        x->DatabaseName = "DB_TX_TEST";
        x->TableName = "ZD.DB";
    }
    // Set before Open, while the viewer on the same table keeps the default.
    t.WriteAtFlush = true;
    t.Open();
    viewer.Open();
    add(t, "SM", 1.5);
    add(t, "BK", 2);
    add(t, "SM", 0.25);
    viewer.Refresh();
    EXPECT_EQ(Column(viewer, "DREV"), (Strs{"BK", "SM"}));
    // The viewer above already shows both rows, yet the file has none: the posts are still in the
    // program's memory.
    EXPECT_TRUE(inFile().empty());

    t.FlushBuffers();
    EXPECT_EQ(inFile(), (std::map<std::string, double>{{"BK", 2}, {"SM", 1.75}}));

    // The temporary table closes at the end of the statement, so this row is in the file before
    // the next posts and unknown to the open datasets.
    paradox::Table::Open(dir / "ZD.DB").Append({std::string("DB"), 4.0});  // another program
    add(t, "BK", 1);
    add(t, "JD", 3);
    t.Close();  // the viewer still has the table open
    // BK grew from 2 to 3 and JD is new, while DB from the other program is still there. A write
    // of the dataset's rows alone would have dropped DB.
    EXPECT_EQ(inFile(), (std::map<std::string, double>{{"BK", 3}, {"DB", 4}, {"JD", 3}, {"SM", 1.75}}));
    viewer.Close();

    // Both datasets are closed before the fork, so the child starts with no open table and opens
    // its own.
    const pid_t child = fork();
    if (child == 0) {
        try {
            TTable k;
            k.DatabaseName = "DB_TX_TEST";
            k.TableName = "ZD.DB";
            k.WriteAtFlush = true;
            k.Open();
            add(k, "KL", 5);
            add(k, "SM", 10);
            _exit(0);  // killed before any flush: nothing of it reaches the file
        } catch (...) {
            // A failure in the child ends with another code than the intended sudden end, so the
            // parent does not mistake an early exception for a table left whole.
            _exit(1);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(inFile(), (std::map<std::string, double>{{"BK", 3}, {"DB", 4}, {"JD", 3}, {"SM", 1.75}}));
}

// A row still as it was read is named by its record's place in the file. A batch whose first
// changes move records (a new row before them, a delete, a changed key), small enough to be
// written in place or large enough for a rewrite, still changes exactly the rows it names; so
// does an edit after another program moved the records.
TEST_F(ParadoxFiles, ChangesReachTheRowsTheyNameAfterRecordsMoved) {
    using Model = std::map<std::int64_t, std::pair<std::string, double>>;
    // Creates a table through the engine with keys 0, 10, 20 and so on, and returns the same rows
    // as a map that the test then changes in step. The gaps leave room for new keys such as 5
    // between existing ones.
    auto fill = [&](const std::string& name, bool keyed, int rows) {
        Create(name, {{"K", ftInteger}, {"V", ftString, 10}, {"N", ftFloat}}, keyed ? "K" : "");
        auto px = paradox::Table::Open(dir / name);
        std::vector<paradox::Record> all;
        Model model;
        for (int i = 0; i < rows; ++i) {
            all.push_back({std::int64_t{10 * i}, "v" + std::to_string(i), double(i)});
            model[10 * i] = {"v" + std::to_string(i), double(i)};
        }
        px.AppendAll(all);
        return model;
    };
    // Reads the rows into a map by K, so the comparison concerns which rows exist and what they
    // hold, not the order in which they lie.
    auto onDisk = [&](const std::string& name) {
        auto px = paradox::Table::Open(dir / name, paradox::OpenMode::ReadOnly);
        Model m;
        for (const auto& r : px.ReadAll()) m[std::get<std::int64_t>(r[0])] = {std::get<std::string>(r[1]), std::get<double>(r[2])};
        return m;
    };
    // Locate finds the row by value and so works for the tables without a key too. The ASSERT
    // leaves only this lambda, and a missing row then shows in the final comparison as well.
    auto edit = [](TTable& t, std::int64_t k, const std::function<void()>& set) {
        ASSERT_TRUE(t.Locate("K", {Value(k)})) << k;
        t.Edit();
        set();
        t.Post();
    };
    // Numbers the eight combinations below, so each gets a table of its own, B0 to B7.
    int n = 0;
    for (bool keyed : {true, false})
        for (int rows : {12, 200})
            for (bool update : {false, true}) {
                const std::string name = "B" + std::to_string(n++) + ".DB";
                SCOPED_TRACE(name + (keyed ? " keyed, " : " unkeyed, ") + std::to_string(rows) + " rows" + (update ? ", UPDATE" : ""));
                Model want = fill(name, keyed, rows);
                TTable t;
                t.DatabaseName = "DB_TX_TEST";
                t.TableName = name;
                t.Exclusive = true;  // every change below goes to the file in one write
                t.Open();
                // Key 5 sorts between 0 and 10, so in a keyed table nearly all records move by one
                // place before the later changes are applied.
                t.Append();
                t.FieldByName("K").SetAsInteger(5);
                t.FieldByName("V").SetAsString("new");
                t.FieldByName("N").SetAsFloat(0.5);
                t.Post();
                want[5] = {"new", 0.5};
                edit(t, 30, [&] { t.FieldByName("V").SetAsString("u3"); });
                want[30].first = "u3";
                ASSERT_TRUE(t.Locate("K", {Value(50)}));
                t.Delete();
                want.erase(50);
                edit(t, 70, [&] {
                    t.FieldByName("K").SetAsInteger(75);
                    t.FieldByName("V").SetAsString("u7");
                });
                // The row keeps its N when its key changes, so the value is taken from the entry
                // for 70 before that one is erased.
                want[75] = {"u7", want[70].second};
                want.erase(70);
                edit(t, 90, [&] { t.FieldByName("V").SetAsString("u9"); });
                want[90].first = "u9";
                // The statement touches all rows, also those already inserted or edited and not
                // yet written, so its changes have to be laid over the earlier ones and not over
                // the rows as read.
                if (update) {
                    TQuery q;
                    q.DatabaseName = "DB_TX_TEST";
                    q.SQL.Add("UPDATE " + name + " SET N = N + 1");
                    q.ExecSQL();
                    for (auto& [k, v] : want) v.second += 1;
                }
                t.Close();
                EXPECT_EQ(onDisk(name), want);
            }
    // Another program's write between our read and our edit moves the records.
    for (bool keyed : {true, false}) {
        const std::string name = keyed ? "S1.DB" : "S2.DB";
        SCOPED_TRACE(name);
        Model want = fill(name, keyed, 12);
        TTable t;
        t.DatabaseName = "DB_TX_TEST";
        t.TableName = name;
        t.Open();
        {
            auto other = paradox::Table::Open(dir / name, paradox::OpenMode::Shared);
            // In the keyed table the new key 1 lands after 0 and moves the row with key 40 from
            // place 4 to 5; in the other one, deleting the first record moves it to place 3. An
            // edit made by the old place would hit a neighbour.
            if (keyed) other.Append({std::int64_t{1}, std::string("jiny"), 9.0});
            else other.Delete(0);
        }
        if (keyed) want[1] = {"jiny", 9.0};
        else want.erase(0);
        edit(t, 40, [&] { t.FieldByName("V").SetAsString("muj"); });
        want[40].first = "muj";
        t.Close();
        EXPECT_EQ(onDisk(name), want);
    }
}

// Rows posted to a table opened for itself are written at closing byte for byte as the engine
// writes the same new records handed to it as changes in the order posted: keeping the key
// order while posting only spares the engine a sort. Keys with ties in their first field,
// negative and fractional numbers, Czech texts; few new rows among many go in place.
TEST_F(ParadoxFiles, PostedRowsWriteWhatTheEngineWritesOfTheSameRecords) {
    // Called before the first Create, as the tables have to be made in the folder that DB_TX_TEST
    // names from here on.
    UseMemoryFolder();
    const std::vector<std::string> starts = {"ž", "a", "ch", "č", "h", "c", "ř", "b", "š", "r", "i", "s", "d"};
    // before is the number of rows the engine writes first, posted the number that goes through
    // the dataset. record gives the row for a number from 0 to before + posted - 1 and must not
    // repeat a key.
    struct Case {
        std::string name;
        std::vector<TFieldDef> fields;
        std::string key;
        int before, posted;
        std::function<paradox::Record(int)> record;
    };
    // 50 values of N times 26 letters give 1300 keys before the digit goes up, so keys stay
    // distinct while many share N. For j = 1375, N is 25 - 25 = 0, the text is "b1" and V is
    // 687.5.
    auto composite = [](int j) {
        return paradox::Record{std::int64_t{j % 50 - 25},
                               std::string(1, static_cast<char>('a' + j / 50 % 26)) + std::to_string(j / 1300),
                               j * 0.5};
    };
    const std::vector<TFieldDef> compositeFields = {{"N", ftInteger}, {"T", ftString, 8}, {"V", ftFloat}};
    const std::vector<Case> cases = {
        {"TIES", compositeFields, "N;T", 3, 300, composite},
        {"FLOATS",
         {{"F", ftFloat}, {"T", ftString, 4}},
         "F",
         10,
         200,
         [](int j) {
             // Steps of a quarter starting at -40, so the keys pass through zero at j = 160 and
             // most of them have a fraction.
             return paradox::Record{j * 0.25 - 40.0, std::string("x")};
         }},
        {"CZECH",
         {{"T", ftString, 12}, {"N", ftInteger}},
         "T",
         5,
         150,
         [&](int j) {
             // The number after the beginning goes up once all 13 beginnings are used, which keeps
             // the texts distinct: j = 14 gives "a1".
             return paradox::Record{starts[static_cast<std::size_t>(j) % starts.size()] + std::to_string(j / 13),
                                    std::int64_t{j}};
         }},
        {"FEW", compositeFields, "N;T", 2000, 100, composite},  // journal order, in place
        {"SOME", compositeFields, "N;T", 1000, 70, composite},  // key order kept, in place
    };
    // Takes the regular files of one folder and does not descend, so the reference folders inside
    // dir are passed over.
    auto filesOf = [](const fs::path& d) {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(d))
            if (e.is_regular_file()) out[e.path().filename().string()] = testsupport::ReadBytes(e.path());
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Create(c.name + ".DB", c.fields, c.key);
        const int total = c.before + c.posted;
        auto record = [&](int i) {
            // 7919 is prime and larger than any total here, so the multiplication runs through all
            // row numbers once, in a mixed order. No key comes twice, and rows are posted far from
            // key order.
            return c.record(static_cast<int>((static_cast<long long>(i) * 7919) % total));
        };  // scrambled
        {
            std::vector<paradox::Record> old;
            for (int i = 0; i < c.before; ++i) old.push_back(record(i));
            paradox::Table::Open(dir / (c.name + ".DB")).AppendAll(old);
        }
        // The copy is made after the old rows are written and before the dataset opens the table,
        // so both sides start from the same bytes.
        const fs::path ref = dir / ("ref-" + c.name);
        fs::create_directories(ref);
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().stem() == c.name) fs::copy_file(e.path(), ref / e.path().filename());
        TTable t;
        t.DatabaseName = "DB_TX_TEST";
        t.TableName = c.name;
        t.Exclusive = true;
        t.Open();
        std::vector<paradox::Table::Change> changes;
        for (int i = c.before; i < total; ++i) {
            const paradox::Record r = record(i);
            t.Append();
            // The type held in the record decides the setter; the dataset thus receives the same
            // value that goes into the change list for the engine.
            for (std::size_t f = 0; f < r.size(); ++f) {
                TField& field = t.Fields(static_cast<int>(f));
                if (auto* n = std::get_if<std::int64_t>(&r[f]))
                    field.SetAsInteger(*n);
                else if (auto* d = std::get_if<double>(&r[f]))
                    field.SetAsFloat(*d);
                else
                    field.SetAsString(std::get<std::string>(r[f]));
            }
            t.Post();
            // Only After is filled in, which makes the change an insert.
            changes.emplace_back().After = r;
        }
        // The table is held exclusively, so the posted rows go to the file at this close and the
        // comparison must come after it.
        t.Close();
        paradox::Table::Open(ref / (c.name + ".DB")).Apply(changes);
        std::map<std::string, std::string> mine, theirs;
        // dir also holds the tables of the earlier cases, so only files with this table's name are
        // kept; ref has no others.
        for (auto& [name, bytes] : filesOf(dir))
            if (fs::path(name).stem() == c.name) mine[name] = bytes;
        EXPECT_EQ(mine.size(), 2u);  // .DB and .PX
        // Compared inside EXPECT_TRUE, so a difference does not print whole binary files.
        EXPECT_TRUE(mine == filesOf(ref));
    }
}

// The journal names posted and updated rows until one of them changes again: an edit, a
// delete or an edit given up, of a row posted in a run or updated by a statement, leave the
// others as they were and all reach the file.
TEST_F(ParadoxFiles, ChangesOfRowsTheJournalNamesReachTheFile) {
    Create("RUN.DB", {{"K", ftInteger}, {"V", ftString, 10}, {"N", ftFloat}}, "K");
    {
        auto px = paradox::Table::Open(dir / "RUN.DB");
        px.AppendAll({{std::int64_t{100}, std::string("old"), 0.0}, {std::int64_t{200}, std::string("old"), 0.0}});
    }
    // The contents expected at the end, changed beside each step that is meant to last. Steps that
    // are given up or refused leave it alone.
    std::map<std::int64_t, std::pair<std::string, double>> want = {{100, {"old", 0}}, {200, {"old", 0}}};
    TTable t;
    t.DatabaseName = "DB_TX_TEST";
    t.TableName = "RUN";
    t.Exclusive = true;
    t.Open();
    // Appends a row and records it in want. Called several times in succession it makes a run that
    // one journal entry can name.
    auto post = [&](std::int64_t k, const std::string& v) {
        t.Append();
        t.FieldByName("K").SetAsInteger(k);
        t.FieldByName("V").SetAsString(v);
        t.FieldByName("N").SetAsFloat(0);
        t.Post();
        want[k] = {v, 0};
    };
    // Edits the row with key k and then either posts or cancels, as the last argument says;
    // updating want is left to the caller.
    auto edit = [&](std::int64_t k, const std::function<void()>& set, bool post) {
        ASSERT_TRUE(t.FindKey({Value(k)})) << k;
        t.Edit();
        set();
        if (post)
            t.Post();
        else
            t.Cancel();
    };
    // Posted out of key order, so the order of the run and the order of the keys differ.
    for (std::int64_t k : {5, 3, 9, 1, 7}) post(k, "p" + std::to_string(k));
    edit(
        3, [&] { t.FieldByName("V").SetAsString("e3"); }, true);
    want[3].first = "e3";
    // The edit of row 9 is cancelled. Its text "lost" must not reach the file, and the row must
    // still be written as it was posted.
    edit(
        9, [&] { t.FieldByName("V").SetAsString("lost"); }, false);
    ASSERT_TRUE(t.FindKey({Value(1)}));
    t.Delete();
    want.erase(1);
    for (std::int64_t k : {4, 8}) post(k, "q" + std::to_string(k));  // a new run after the changes
    edit(
        8, [&] { t.FieldByName("K").SetAsInteger(2); }, true);  // re-keyed
    // The row moves to key 2 with its text "q8" and its number, and 8 disappears.
    want[2] = want[8];
    want.erase(8);
    t.Append();
    t.FieldByName("K").SetAsInteger(6);
    t.Cancel();  // an append given up
    t.Append();
    t.FieldByName("K").SetAsInteger(5);
    // Rows 100 and 200 came from the file, while row 5 exists only among the posts not yet
    // written; the key check has to know those too.
    EXPECT_THROW(t.Post(), EDBEngineError);  // the key of a row posted in the first run
    t.Cancel();
    post(11, "last");
    TQuery q;
    q.DatabaseName = "DB_TX_TEST";
    // Changes each row at once, whether read from the file or posted above, so the journal now
    // holds inserts and updates of the same rows.
    q.SQL.Add("UPDATE RUN SET N = N + 1");
    q.ExecSQL();
    for (auto& [k, v] : want) v.second += 1;
    // The statement ran through another dataset, so t is brought up to date before it is edited
    // further.
    t.Refresh();
    // Edits of one journal: a row edited twice, a row edited and then deleted.
    edit(
        100, [&] { t.FieldByName("V").SetAsString("e100"); }, true);
    edit(
        100, [&] { t.FieldByName("N").SetAsFloat(9); }, true);
    // The second edit sets N to 9 and must keep the text of the first; the value 1 from the
    // statement is replaced.
    want[100] = {"e100", 9};
    edit(
        200, [&] { t.FieldByName("V").SetAsString("gone"); }, true);
    // The row was in the file from the start, and the delete has to find that record although the
    // row has been edited since.
    ASSERT_TRUE(t.FindKey({Value(200)}));
    t.Delete();
    want.erase(200);
    edit(
        5, [&] { t.FieldByName("V").SetAsString("e5"); }, true);
    want[5].first = "e5";
    // Posted after the statement, so this row keeps N at 0 while the older ones were raised by 1.
    post(12, "after");
    t.Close();
    auto px = paradox::Table::Open(dir / "RUN.DB", paradox::OpenMode::ReadOnly);
    std::map<std::int64_t, std::pair<std::string, double>> got;
    for (const auto& r : px.ReadAll())
        got[std::get<std::int64_t>(r[0])] = {std::get<std::string>(r[1]), std::get<double>(r[2])};
    EXPECT_EQ(got, want);
}

// Posting by the changed columns only lays them onto the row as the file holds it: another
// program's change of another column stays; its change of the same column refuses the post.
TEST_F(ParadoxFiles, ChangedColumnsOnlyKeepAnotherProgramsColumns) {
    Create("PS.DB", {{"ID", ftFloat}, {"PSK", ftString, 12}, {"PSK_P", ftFloat}}, "ID");
    TTable t;
    t.DatabaseName = dir.string();
    t.TableName = "PS.DB";
    // Chosen before Open: a post then compares and writes the changed columns instead of the whole
    // row.
    t.UpdateMode = upWhereChanged;
    t.Open();
    t.Append();
    t.FieldByName("ID").SetAsFloat(1);
    t.FieldByName("PSK").SetAsString("1a");
    t.FieldByName("PSK_P").SetAsFloat(2.5);
    t.Post();
    // Plays the other program: reads the first record as the file has it now, replaces one field
    // and writes it back, so the remaining fields keep their stored values.
    auto other = [&](std::size_t field, paradox::Value v) {
        auto px = paradox::Table::Open(dir / "PS.DB", paradox::OpenMode::Shared);
        paradox::Record r = px.ReadAll()[0];
        r[field] = std::move(v);
        px.Update(0, r);
    };
    // The other program changes PSK and the dataset then changes PSK_P, on a row whose PSK it
    // still holds as "1a". Both changes must be in the file afterwards.
    other(1, std::string("jiný"));
    t.Edit();
    t.FieldByName("PSK_P").SetAsFloat(3.25);
    t.Post();
    {
        auto check = paradox::Table::Open(dir / "PS.DB", paradox::OpenMode::ReadOnly);
        EXPECT_EQ(std::get<std::string>(check.ReadValue(0, 1)), "jiný");
        EXPECT_EQ(std::get<double>(check.ReadValue(0, 2)), 3.25);
    }
    // Now both change PSK_P: the dataset read 3.25 and the file has 7, so the post is refused and
    // 7 stays.
    other(2, 7.0);
    t.Edit();
    t.FieldByName("PSK_P").SetAsFloat(4.0);
    EXPECT_THROW(t.Post(), EDBEngineError);
    t.Close();
    auto check = paradox::Table::Open(dir / "PS.DB", paradox::OpenMode::ReadOnly);
    EXPECT_EQ(std::get<double>(check.ReadValue(0, 2)), 7.0);
}

// The engine's counter decides the next AutoInc number: a deleted last row's number is not
// handed out again, and rows posted while the table is held exclusively count as well.
TEST_F(ParadoxFiles, AutoIncNumbersComeFromTheEngine) {
    Create("AI.DB", {{"ID", ftAutoInc}, {"NAME", ftString, 10}}, "ID");
    {
        auto px = paradox::Table::Open(dir / "AI.DB");
        // An empty value in the AutoInc column lets the engine number the rows 1, 2, 3. Once the
        // third is deleted the greatest number left is 2, yet the counter stays at 4; taking the
        // greatest plus one would hand out 3 again.
        px.AppendAll({{std::monostate{}, std::string("a")}, {std::monostate{}, std::string("b")}, {std::monostate{}, std::string("c")}});
        px.Delete(2);
        ASSERT_EQ(px.Info().NextAutoInc, 4);
    }
    TTable t;
    t.DatabaseName = dir.string();
    t.TableName = "AI";
    t.Exclusive = true;
    t.Open();
    for (const char* name : {"d", "e"}) {
        t.Append();
        t.FieldByName("NAME").SetAsString(name);
        t.Post();
    }
    t.Close();
    auto check = paradox::Table::Open(dir / "AI.DB", paradox::OpenMode::ReadOnly);
    ASSERT_EQ(check.RecordCount(), 4u);
    // The new rows follow the two that remained, so they lie at places 2 and 3, with the numbers 4
    // and 5.
    EXPECT_EQ(std::get<std::int64_t>(check.ReadValue(2, 0)), 4);
    EXPECT_EQ(std::get<std::int64_t>(check.ReadValue(3, 0)), 5);
    EXPECT_EQ(check.Info().NextAutoInc, 6);
}

// Required flags given at creation are written where the engine reads them, and hold after reopening.
TEST_F(ParadoxFiles, RequiredFieldsOfACreatedTableHoldAfterReopening) {
    {
        TTable t;
        t.DatabaseName = "DB_TX_TEST";
        t.TableName = "ORGUR1.DB";
        // Built by hand because the fixture's Create does not pass the Required flag on.
        t.FieldDefs.Add("ORG", ftString, 6, true);
        t.FieldDefs.Add("NAZEV", ftString, 30);
        t.CreateTable();
    }
    auto px = paradox::Table::Open(dir / "ORGUR1.DB", paradox::OpenMode::ReadOnly);
    // The engine lists one entry for each field in the order of the fields, the one that is not
    // required included.
    ASSERT_EQ(px.Validity().size(), 2u);
    EXPECT_TRUE(px.Validity()[0].Required);
    EXPECT_FALSE(px.Validity()[1].Required);
    TTable t;
    t.DatabaseName = "DB_TX_TEST";
    t.TableName = "ORGUR1";
    t.Open();
    EXPECT_TRUE(t.FieldByName("ORG").Required);
    t.Append();
    t.FieldByName("NAZEV").SetAsString("bez kódu");
    EXPECT_THROW(t.Post(), EDatabaseError);
    // The refused post left the new record open, so the missing value can be filled in and the
    // same record posted again.
    t.FieldByName("ORG").SetAsString("123");
    t.Post();
    t.Close();
    // The refused attempt and the successful one together add a single record.
    EXPECT_EQ(paradox::Table::Open(dir / "ORGUR1.DB", paradox::OpenMode::ReadOnly).RecordCount(), 1u);
}

// Runs body in n child processes at once; each child's exit code is 0 when body returned true.
std::vector<int> InProcesses(int n, const std::function<bool(int)>& body) {
    std::vector<pid_t> children;
    // All children are started before the first is waited for, which makes them run side by side.
    for (int i = 0; i < n; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            bool ok = false;
            try {
                ok = body(i);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "child %d: %s\n", i, e.what());
            }
            // _exit ends the child without the destructors and the test report it inherited from
            // the parent. A failed EXPECT inside body would go unnoticed for that reason; only the
            // return value counts.
            _exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    std::vector<int> codes;
    for (pid_t c : children) {
        int status = 0;
        waitpid(c, &status, 0);
        // A child ended by a signal gets 100 plus the signal's number, so signal 11 gives 111 and
        // cannot be taken for the ordinary failure code 1.
        codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status));
    }
    return codes;
}

// Two programs appending to one table at once: no row is lost or doubled, and a reader meanwhile
// always finds a whole table whose primary index fits it.
TEST_F(ParadoxFiles, TwoProgramsAppendToOneTable) {
    UseMemoryFolder();
    Create("SPOL.DB", {{"K", ftInteger}, {"KDO", ftString, 10}}, "K");
    const fs::path table = dir / "SPOL.DB";
    // Started before the writers, so it also sees the table while it is still empty.
    const pid_t reader = fork();
    if (reader == 0) {
        // Reads while the writers write, until they are done.
        int code = 0;
        size_t last = 0;
        try {
            while (!fs::exists(dir / "done")) {
                auto t = paradox::Table::Open(table, paradox::OpenMode::Shared);
                // The index read after the table may be newer, never older (rows are only added).
                // Read under the files lock, as the engine's readers read: a commit puts its files
                // in place while it holds that lock exclusively.
                const fs::path px = dir / "SPOL.PX";
                std::vector<uint8_t> stored;
                {
                    // ForReading may give no lock object, and the file is then read without one.
                    auto files = paradox::TableLock::ForReading(table, false);
                    if (files) files->LockFiles(false);
                    stored = paradox::format::ReadFile(px);
                    if (files) files->UnlockFiles();
                }
                // Each index entry tells how many records its block holds, so their sum is the
                // number of records the index knows about.
                size_t indexed = 0;
                for (const auto& e : paradox::format::ReadIndexEntries(px, stored, 4)) indexed += e.Count;
                // Fails if rows vanished since the last round, or if the index, read after the
                // table, covers fewer rows than the table had.
                if (t.RecordCount() < last || indexed < t.RecordCount()) code = 1;
                last = t.RecordCount();
                usleep(5000);
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "reader: %s\n", e.what());
            code = 2;
        }
        _exit(code);
    }
    // Each writer opens the table in its own process and shares no memory with the other; only the
    // files and their locks keep them in order.
    const auto codes = InProcesses(2, [&](int who) {
        TTable t;
        t.DatabaseName = dir.string();
        t.TableName = "SPOL";
        t.Open();
        for (int i = 0; i < 1000; ++i) {
            t.Append();
            // The second writer starts at 100000, so the two sets of keys never meet and a refused
            // post could not be put down to a duplicate.
            t.FieldByName("K").SetAsInteger(who * 100000 + i);
            t.FieldByName("KDO").SetAsString(who ? "druhy" : "prvni");
            t.Post();
        }
        return true;
    });
    // Written after both writers have ended; it stops the reader's loop, and waiting for the
    // reader before this would never return.
    std::ofstream(dir / "done") << "";
    int status = 0;
    waitpid(reader, &status, 0);
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    auto t = paradox::Table::Open(table, paradox::OpenMode::ReadOnly);
    // The count alone could hide one lost and one doubled row, so afterwards each key is looked up
    // as well.
    ASSERT_EQ(t.RecordCount(), 2000u);
    for (int who = 0; who < 2; ++who)
        for (int i = 0; i < 1000; ++i) ASSERT_TRUE(t.FindKey({std::int64_t{who * 100000 + i}})) << who << " " << i;
}

// Three programs editing their own records of one table all succeed; an edit of a record another
// program changed is refused, the dataset shows the other's value, and nothing acknowledged is lost.
TEST_F(ParadoxFiles, EditorsOfDifferentRecordsDoNotDisturbEachOther) {
    UseMemoryFolder();
    Create("EDIT.DB", {{"K", ftInteger}, {"V", ftString, 20}}, "K");
    {
        TTable t;
        t.DatabaseName = dir.string();
        t.TableName = "EDIT";
        t.Open();
        for (int k = 0; k < 30; ++k) {
            t.Append();
            t.FieldByName("K").SetAsInteger(k);
            t.FieldByName("V").SetAsString("puvodni");
            t.Post();
        }
    }
    const auto codes = InProcesses(3, [&](int who) {
        TTable t;
        t.DatabaseName = dir.string();
        t.TableName = "EDIT";
        t.Open();
        // Program who edits records who, who + 3 and so on, ten of the thirty. It comes back to
        // them three times while the others write theirs, so each round edits in a file changed
        // since the last one.
        for (int round = 0; round < 3; ++round)
            for (int k = who; k < 30; k += 3) {
                if (!t.FindKey({k})) return false;
                t.Edit();
                t.FieldByName("V").SetAsString("p" + std::to_string(who) + "-" + std::to_string(round));
                t.Post();  // raises when refused
            }
        return true;
    });
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0}));
    {
        auto px = paradox::Table::Open(dir / "EDIT.DB", paradox::OpenMode::ReadOnly);
        ASSERT_EQ(px.RecordCount(), 30u);
        // Keys run from 0 to 29, so in key order record k has key k. Program k % 3 wrote it last,
        // in round 2, which gives "p1-2" for record 4.
        for (int k = 0; k < 30; ++k)
            EXPECT_EQ(std::get<std::string>(px.ReadValue(static_cast<size_t>(k), 1)), "p" + std::to_string(k % 3) + "-2");
    }
    // The same record changed by another program since we read it.
    TTable mine;
    mine.DatabaseName = dir.string();
    mine.TableName = "EDIT";
    // Opened before the other process writes, so this dataset knows record 4 with its old value
    // when it edits it.
    mine.Open();
    const auto other = InProcesses(1, [&](int) {
        auto t = paradox::Table::Open(dir / "EDIT.DB");
        t.Update(4, {std::int64_t{4}, std::string("cizi")});
        return true;
    });
    ASSERT_EQ(other, (std::vector<int>{0}));
    // Record 5 comes first: the file has changed, but not in this record, so the post has to go
    // through.
    ASSERT_TRUE(mine.FindKey({5}));
    mine.Edit();
    mine.FieldByName("V").SetAsString("muj5");
    mine.Post();  // nobody else touched record 5
    ASSERT_TRUE(mine.FindKey({4}));
    mine.Edit();
    mine.FieldByName("V").SetAsString("muj4");
    try {
        mine.Post();
        ADD_FAILURE() << "an edit of a record another program changed was written";
    } catch (const EDBEngineError& e) {
        EXPECT_NE(e.Message.find("changed by another user"), std::string::npos) << e.Message;
    }
    ASSERT_TRUE(mine.FindKey({4}));
    // The dataset took over the other program's value at the refusal; no Refresh was called.
    EXPECT_EQ(mine.FieldByName("V").AsString(), "cizi");
    mine.Close();
    auto px = paradox::Table::Open(dir / "EDIT.DB", paradox::OpenMode::ReadOnly);
    EXPECT_EQ(std::get<std::string>(px.ReadValue(4, 1)), "cizi");
    EXPECT_EQ(std::get<std::string>(px.ReadValue(5, 1)), "muj5");
}

}  // namespace
// Adds two secondary indexes to an open table with rows in it, then checks them through a dataset
// opened anew and through the index files themselves.
TEST_F(ParadoxFiles, NewSecondaryIndexesReachTheFilesAndSurviveReopening) {
    Create("DRUHY.DB", {{"KOD", ftInteger}, {"NAZEV", ftString, 30}, {"SKUPINA", ftString, 5}}, "KOD");
    {
        TTable t;
        t.DatabaseName = "DB_TX_TEST";
        t.TableName = "DRUHY.DB";
        t.Open();
        int k = 0;
        for (const char* n : {"smrk", "Borovice", "jedle", "Buk", "dub"}) {
            t.Append();
            t.FieldByName("KOD").SetAsInteger(++k);
            t.FieldByName("NAZEV").SetAsString(n);
            // Odd numbers get "jehl", even ones "list", so smrk, jedle and dub form one group and
            // Borovice and Buk the other.
            t.FieldByName("SKUPINA").SetAsString(k % 2 ? "jehl" : "list");
            t.Post();
        }
        // The first index has one field and ignores case, the second has two fields and default
        // options. Both are made while the table is open.
        t.AddIndex("ixNazev", "NAZEV", ixCaseInsensitive);
        t.AddIndex("ixSkupNazev", "SKUPINA;NAZEV");
    }
    EXPECT_TRUE(fs::exists(dir / "DRUHY.XG0"));
    EXPECT_TRUE(fs::exists(dir / "DRUHY.XG1"));
    TTable t;
    t.DatabaseName = "DB_TX_TEST";
    t.TableName = "DRUHY.DB";
    t.Open();
    auto names = t.GetIndexNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "ixNazev"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "ixSkupNazev"), names.end());
    t.SetIndexName("ixNazev");
    EXPECT_EQ(Column(t, "NAZEV"), (Strs{"Borovice", "Buk", "dub", "jedle", "smrk"}));
    t.SetIndexName("ixSkupNazev");
    // Sorted by SKUPINA first, so the three names of "jehl" come before the two of "list", each
    // group in order of its names.
    EXPECT_EQ(Column(t, "NAZEV"), (Strs{"dub", "jedle", "smrk", "Borovice", "Buk"}));
    // The engine's own view of the files agrees.
    auto engine = paradox::Table::Open(dir / "DRUHY.XG0", paradox::OpenMode::ReadOnly);
    // An index file can itself be opened as a table whose records lie in index order and begin
    // with the indexed field, so the first and last names are read straight from it.
    EXPECT_EQ(std::get<std::string>(engine.ReadRecord(0)[0]), "Borovice");
    EXPECT_EQ(std::get<std::string>(engine.ReadRecord(4)[0]), "smrk");
}


// Rows read from the file decode one field when a scan asks for one, the whole row when it
// asks for more; either way every read sees the row as it is now, also after another
// dataset changed it between two reads of the same row.
TEST_F(ParadoxFiles, FieldsReadOneByOneSeeTheRowAsItIsNow) {
    Create("CODES", {{"KOD", ftInteger, 0}, {"POPIS", ftString, 10}, {"CENA", ftFloat, 0}}, "KOD");
    {
        TTable t;
        t.DatabaseName = "DB_TX_TEST";
        t.TableName = "CODES";
        t.Open();
        for (int i = 1; i <= 3; ++i) {
            t.Append();
            t.FieldByName("KOD").SetAsInteger(i);
            t.FieldByName("POPIS").SetAsString("kód " + std::to_string(i));
            t.FieldByName("CENA").SetAsFloat(i * 1.5);
            t.Post();
        }
    }
    TTable t, other;
    for (TTable* x : {&t, &other}) {
        x->DatabaseName = "DB_TX_TEST";
        x->TableName = "CODES";
        x->Open();
    }
    // Reads the same single field through the whole table, which is the scan that decodes one
    // field for each row.
    EXPECT_EQ(Column(t, "POPIS"), (Strs{"kód 1", "kód 2", "kód 3"}));
    t.First();
    t.Next();
    EXPECT_EQ(t.FieldByName("POPIS").AsString(), "kód 2");  // one field of the row
    // Moves the second dataset from the first row to the second, the row on which t has just read
    // one field.
    other.Next();
    other.Edit();
    other.FieldByName("CENA").SetAsFloat(9);
    other.Post();
    EXPECT_DOUBLE_EQ(t.FieldByName("CENA").AsFloat(), 9);  // the rest, after the change
    EXPECT_EQ(t.FieldByName("KOD").AsInteger(), 2);
    EXPECT_EQ(t.FieldByName("POPIS").AsString(), "kód 2");
    t.Next();
    EXPECT_DOUBLE_EQ(t.FieldByName("CENA").AsFloat(), 4.5);
    EXPECT_EQ(t.FieldByName("POPIS").AsString(), "kód 3");
    // Back on the row this dataset last read one field of, with the data changed since.
    t.Prior();
    // This dataset has stayed on the second row since its last post, so both datasets are on the
    // same row again.
    other.Edit();
    other.FieldByName("POPIS").SetAsString("jiný");
    other.Post();
    // A text kept from the earlier read of this field would still be "kód 2"; the change made by
    // the other dataset has to show without a Refresh.
    EXPECT_EQ(t.FieldByName("POPIS").AsString(), "jiný");
    EXPECT_DOUBLE_EQ(t.FieldByName("CENA").AsFloat(), 9);
}
