// The older taxation data module: the start-up with its question and its code-table folder,
// the repairs of the non-forest, other-land and other-area tables, the lists created when
// missing, the proposal views and the editing rules bound to its tables.
#include <gtest/gtest.h>

#include <map>

#include "data_sources/ovr97.h"
#include "data_sources/ovr98.h"
#include "data_sources/source_list.h"
#include "data_sources/tests/ovr97_fixture.h"
#include "platform/db/errors.h"
#include "platform/os/ini_file.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/other_process.h"

using namespace ovr97_test;
using Strs = std::vector<std::string>;

namespace {

// Runs the module's start-up against a scratch copy of the tables and records what it asks, shows
// and repairs. A test first shapes qdl.ini or the tables, then lets FormCreate run, then compares
// the outcome. The scripted chooser stores the question in dotazy and answers with odpoved.
// Messages and repair statements share the list udalosti, so a test can check their mutual order;
// Zpravy has to be called before the comparison to bring in messages shown after the last
// statement.
struct Ovr97 : ::testing::Test {
    TAdresareOvr97 adr;
    ui::ScriptedServices sluzby;
    std::vector<TDotazNaAdresar> dotazy;
    std::string odpoved;
    TVyhledavacAdresare predchozi;
    Strs udalosti;  // messages and repair statements, in their order

    // The chooser reads odpoved when the question comes, so a test may set its answer after SetUp
    // has run.
    void SetUp() override {
        predchozi = NastavVyhledavacAdresare([this](const TDotazNaAdresar& d) {
            dotazy.push_back(d);
            return odpoved;
        });
        // Called with the statement before the repair runs. Going through Zaznamenej puts messages
        // already shown ahead of the statement in udalosti.
        PredOpravouVym97() = [this](const std::string& prikaz) { Zaznamenej("SQL " + prikaz); };
    }
    // The chooser and the repair hook capture this fixture and would outlive it, so both are taken
    // out here. The root of drive C is cleared too, for the one test that sets it.
    void TearDown() override {
        NastavVyhledavacAdresare(predchozi);
        PredOpravouVym97() = {};
        os::SetDriveRoot('C', "");
    }
    // The messages shown since the last call, then the event.
    void Zaznamenej(const std::string& udalost) {
        Zpravy();
        udalosti.push_back(udalost);
    }
    // Texts() gives the whole history, so zobrazeno_ remembers how much was already taken over.
    // With 3 texts and zobrazeno_ at 2 only the third is appended, and a second call straight
    // after adds nothing.
    void Zpravy() {
        const auto texty = sluzby.Texts();
        for (std::size_t i = zobrazeno_; i < texty.size(); ++i) udalosti.push_back(texty[i]);
        zobrazeno_ = texty.size();
    }
    // The line comes back as stored, with its "PATH=" prefix.
    std::string Data() const { return os::TIniFile(adr.Qdl().string()).ReadString("DATABASE", "DATA", ""); }

private:
    std::size_t zobrazeno_ = 0;
};

// Only MANAGER exactly "NE" skips the question; a choice is written back as the data path line.
TEST_F(Ovr97, TheDirectoryIsAskedUnlessManagerIsExactlyNe) {
    const char* pripady[] = {nullptr, "ne", " NE", "NE"};
    for (const char* manager : pripady) {
        SCOPED_TRACE(manager ? manager : "(none)");
        dotazy.clear();
        // The quotes keep the leading blank of " NE" inside the value; a nullptr case writes no
        // MANAGER key at all.
        adr.Qdl("[DATABASE]\nDATA=PATH=/x/LHP/ZDROJ\n" + (manager ? "MANAGER=\"" + std::string(manager) + "\"\n" : std::string()));
        // The file names a made-up folder and the answer the real one, so an open TB_ODD below
        // shows that the answer was used.
        odpoved = adr.Data().string();
        if (manager && std::string(manager) == "NE") {
            // Nobody is asked in this case, so the file itself must name a folder that can be
            // opened.
            adr.Qdl("[DATABASE]\nDATA=PATH=" + adr.Data().string() + "\nMANAGER=NE\n");
            auto m = adr.Spust();
            EXPECT_TRUE(dotazy.empty());
            EXPECT_EQ(Data(), "PATH=" + adr.Data().string());
            continue;
        }
        auto m = adr.Spust();
        ASSERT_EQ(dotazy.size(), 1u);
        const TDotazNaAdresar& d = dotazy[0];
        EXPECT_EQ(d.caption, "Vyhledej adresář dat ziri97.");
        // The question starts from the stored line without "PATH=", while the answer is written
        // back with it.
        EXPECT_EQ(d.start, "/x/LHP/ZDROJ");
        EXPECT_EQ(d.maska, "*.DB");
        EXPECT_EQ(d.rozvrzeni, 1);
        EXPECT_FALSE(d.sAliasem);
        EXPECT_FALSE(d.sNovymAdresarem);
        EXPECT_EQ(Data(), "PATH=" + odpoved);
        EXPECT_EQ(m->DB_zr.Params.Lines, Strs{"PATH=" + odpoved});
        // The owner data are derived from the answer: .../LHP/ZDROJ gives .../LHP/PHS.
        EXPECT_EQ(m->DB_ph.Params.Lines, Strs{"PATH=" + adr.Phs().string()});
        EXPECT_TRUE(m->TB_ODD.Active());
    }
}

TEST_F(Ovr97, ACancelledChoiceEndsTheProgramWritingAndConnectingNothing) {
    adr.Qdl("[DATABASE]\r\nDATA=PATH=C:\\LHP\\ZDROJ\r\n");
    const std::string pred = Bajty(adr.Qdl());
    odpoved = NicSeNevybralo;
    // Made here and not through Spust, which would free the module when FormCreate throws and
    // leave nothing to examine.
    TOvr m;
    EXPECT_THROW(m.FormCreate(), rtl::EProgramExit);
    EXPECT_EQ(sluzby.Texts(), Strs{"Neuspěšné otevření souboru s údaji."});
    EXPECT_EQ(Bajty(adr.Qdl()), pred);
    EXPECT_FALSE(m.DB_zr.Connected());
    EXPECT_FALSE(m.DB_ph.Connected());
    EXPECT_FALSE(m.Db_cisel.Connected());
    EXPECT_FALSE(m.TB_ODD.Active());
    EXPECT_EQ(dotazy.at(0).start, "C:\\LHP\\ZDROJ");
}

// The code tables come from the programs' "ciselnik" unless drive C holds the installation's
// folder; then the module stays on its own stored path on drive C.
TEST_F(Ovr97, CodeTablesComeFromDriveCOnlyWhenItHoldsTheInstallationFolder) {
    {
        // The block frees the first module, and with it the open code tables, before their folder
        // is moved.
        auto m = adr.Spust();
        EXPECT_EQ(m->Db_cisel.Params.Lines, Strs{"PATH=" + (adr.koren / "prog").string() + "\\CISELNIK"});
        EXPECT_TRUE(m->Tb_DrevCis.Active());
    }
    const fs::path c = adr.koren / "disk_c";
    fs::create_directories(c / "JVQ" / "CISELNIK");
    fs::create_directories(c / "VYM97");
    // A move, not a copy: the programs' directory has no code tables afterwards, so an open
    // Tb_DrevCis can only come from drive C.
    fs::rename(adr.Cis(), c / "VYM97" / "CISELNIK");
    // From here C:\VYM97\CISELNIK stands for disk_c/VYM97/CISELNIK in the scratch directory.
    os::SetDriveRoot('C', c.string());
    auto m = adr.Spust();
    EXPECT_EQ(m->Db_cisel.Params.Lines, Strs{"PATH=C:\\VYM97\\CISELNIK"});
    EXPECT_TRUE(m->Tb_DrevCis.Active());
}

TEST_F(Ovr97, ANonForestTableWithoutVyuzitiIsToldAboutThenRepairedKeepingItsRows) {
    adr.BezSloupcu("BEZLESI.DB", {"Vyuziti"});
    // Rows go in after the column is removed, because BezSloupcu makes the table anew and empty.
    adr.Radky("BEZLESI.DB", {{{"VAZBA", C(3)}, {"ID", C(1)}, {"BZL", C(5)}}, {{"VAZBA", C(3)}, {"ID", C(2)}, {"BZL", C(6)}}});
    auto m = adr.Spust();
    Zpravy();
    // For this table the message comes before the statement; for JINE_POZ it follows it.
    EXPECT_EQ(udalosti, (Strs{"V tabulce bezlesí vyplňte kolonku Vyuziti. Použijte program Opravy.",
                              "SQL ALTER TABLE BEZLESI  ADD Vyuziti CHAR(2)"}));
    ASSERT_TRUE(m->Tb_BZL.Active());
    db::TTable t;
    t.TableName = adr.Data("BEZLESI.DB").string();
    t.Open();
    EXPECT_EQ(t.RecordCount(), 2);
    // The rows survive the ALTER TABLE, and the added column is empty in both.
    for (t.First(); !t.Eof(); t.Next()) EXPECT_EQ(t.FieldByName("Vyuziti").AsString(), "");
}

TEST_F(Ovr97, OtherLandWithoutBothColumnsGetsTwoStatementsAndTwoMessages) {
    adr.BezSloupcu("JINE_POZ.DB", {"Vyuziti", "Kategorie"});
    auto m = adr.Spust();
    // The last message follows the last statement, so without this call it would be absent from
    // udalosti.
    Zpravy();
    EXPECT_EQ(udalosti, (Strs{"SQL ALTER TABLE JINE_POZ ADD Vyuziti CHAR(2)",
                              "V tabulce jiné vyplňte kolonku Vyuziti.Použijte program Opravy.",
                              "SQL ALTER TABLE JINE_POZ ADD Kategorie CHAR(14)",
                              "V tabulce jiné vyplňte kolonku Katgorie. Použijte program Opravy."}));
    EXPECT_TRUE(m->Tb_jine.Active());
}

TEST_F(Ovr97, OtherAreasWithoutVyuzitiAndOtherLandWithoutOnlyKategorie) {
    adr.BezSloupcu("OST_POZ.DB", {"Vyuziti"});
    adr.BezSloupcu("JINE_POZ.DB", {"Kategorie"});
    auto m = adr.Spust();
    Zpravy();
    // The order is the start-up's, not that of the preparation above: JINE_POZ comes before
    // OST_POZ, although OST_POZ lost its column first.
    EXPECT_EQ(udalosti, (Strs{"SQL ALTER TABLE JINE_POZ ADD Kategorie CHAR(14)",
                              "V tabulce jiné vyplňte kolonku Katgorie. Použijte program Opravy.",
                              "V tabulce ostatní vyplňte kolonku Vyuziti. Použijte program Opravy.",
                              "SQL ALTER TABLE OST_POZ  ADD Vyuziti CHAR(2)"}));
    EXPECT_TRUE(m->Tb_ost.Active());
    EXPECT_TRUE(m->Tb_jine.Active());
}

// The non-forest table's files with their bytes (the engine's lock files aside).
std::map<std::string, std::string> SouboryBezlesi(const TAdresareOvr97& a) {
    std::map<std::string, std::string> v;
    // Matching the stem takes in the companion files of the table too, so a file added or lost by
    // a repair would show in the comparison.
    for (const auto& e : fs::directory_iterator(a.Data()))
        if (e.path().stem() == "BEZLESI" && e.path().extension() != ".lck") v[e.path().filename().string()] = Bajty(e.path());
    return v;
}

// Only the missing column is repaired: a table that is missing, locked by another program or
// lacking another column reaches the caller with the engine's message, untouched.
TEST_F(Ovr97, AnyOtherFailureOfARepairableTableIsNeverRepaired) {
    struct Pripad {
        const char* nazev;
        std::function<void(TAdresareOvr97&)> priprav;
    };
    // The second case also lacks Vyuziti, the column that is repaired when it alone is missing;
    // with SKUPPARC gone as well no statement may run.
    const Pripad pripady[] = {
        {"missing", [](TAdresareOvr97& a) { fs::remove(a.Data("BEZLESI.DB")); }},
        {"another column", [](TAdresareOvr97& a) { a.BezSloupcu("BEZLESI.DB", {"Vyuziti", "SKUPPARC"}); }},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // Each case gets its own directories, and the constructor points the application directory
        // at them in place of those of adr.
        TAdresareOvr97 a(p.nazev);
        udalosti.clear();
        p.priprav(a);
        const auto pred = SouboryBezlesi(a);
        TOvr m;
        EXPECT_THROW(m.FormCreate(), db::EDBEngineError);
        Zpravy();
        EXPECT_EQ(udalosti, Strs{});
        EXPECT_EQ(SouboryBezlesi(a), pred);
        EXPECT_FALSE(m.Tb_BZL.Active());
        EXPECT_TRUE(m.TB_ODD.Active());  // what opened before stays open
    }
}

TEST_F(Ovr97, ANonForestTableLockedByAnotherProgramReachesTheCallerUnchanged) {
    adr.BezSloupcu("BEZLESI.DB", {"Vyuziti"});
    const std::string pred = Bajty(adr.Data("BEZLESI.DB"));
    // The table is opened exclusively in the other process, and drzi() is called while it is still
    // open, so the lock lasts during the start-up tested here.
    testsupport::OtherProcess drzitel([&](const std::function<void()>& drzi) {
        db::TTable t;
        t.TableName = adr.Data("BEZLESI.DB").string();
        t.Exclusive = true;
        t.Open();
        drzi();
    });
    ASSERT_TRUE(drzitel.Holding());
    TOvr m;
    try {
        m.FormCreate();
        ADD_FAILURE() << "opened";
    } catch (const db::EDBEngineError& e) {
        EXPECT_NE(e.Message.find("BEZLESI"), std::string::npos) << e.Message;
    }
    Zpravy();
    EXPECT_EQ(udalosti, Strs{});
    // Compared before Release, while the other process still holds the table.
    EXPECT_EQ(Bajty(adr.Data("BEZLESI.DB")), pred);
    EXPECT_EQ(drzitel.Release(), 0);
}

TEST_F(Ovr97, AMissingTaxationTableReachesTheCallerNamingIt) {
    fs::remove(adr.Data("ETAZ.DB"));
    TOvr m;
    try {
        m.FormCreate();
        ADD_FAILURE() << "opened";
    } catch (const db::EDBEngineError& e) {
        EXPECT_NE(e.Message.find("ETAZ"), std::string::npos) << e.Message;
    }
    // TB_SK opens before TB_ETAZ and stays open when the start-up fails.
    EXPECT_TRUE(m.TB_SK.Active());
    EXPECT_FALSE(m.TB_ETAZ.Active());
}

TEST_F(Ovr97, AMissingListOfOrganisationLevelsIsCreatedAndOfferedForFillingIn) {
    fs::remove(adr.Phs("ORGUR1.DB"));
    Strs nabidnuto;
    // The hook captures local variables by reference, so it is emptied right after the start-up,
    // before they go out of scope.
    ZobrazTabulkuKVyplneni() = [&](const std::string& popisek, db::TDataSource& zdroj) {
        nabidnuto.push_back(popisek);
        EXPECT_EQ(static_cast<db::TTable*>(zdroj.DataSet())->TableName, "ORGUR1.DB");
    };
    auto m = adr.Spust();
    ZobrazTabulkuKVyplneni() = {};
    EXPECT_EQ(nabidnuto, Strs{"Zapiš čiselník správ( lesních závodů )."});
    EXPECT_TRUE(m->TB_OrgUr1.Active());
    EXPECT_TRUE(fs::exists(adr.Phs("ORGUR1.DB")));
    EXPECT_TRUE(m->TB_OrgUr1.FieldByName("KOD").Required);
}

}  // namespace
