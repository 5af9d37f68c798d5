// The notebook table built from small units in the newer taxation tables, read back from the
// written file: its layout, the record rules of storeys, continuations, damage columns and
// fillers, the selection, a compartment the source lacks, and rebuilding.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "notebook/tests/notebook_fixture.h"
#include "platform/db/errors.h"
#include "platform/os/paths.h"
#include "platform/rtl/strings.h"
#include "test_support/other_process.h"
#include "test_support/scratch_dir.h"

#include <fstream>

namespace {

using namespace notebook_fixture;
using trisvan::TPolozkaSeznamu;

// The unit of the record rules: compartment 12 (sub-compartment A, stands 1 to 5) and 7.
TCelek CelekPravidel() {
    // Sub-compartment A's group areas are 2.0 + 1.5 + 1.0 + 0.5 + 0.25 + 0.75 = 6.0, the DIL_P
    // value expected below. Changing an area or a number of storeys here moves the expected values
    // of several tests.
    TCelek c;
    const double o12 = c.Oddeleni(12), dA = c.Dilec(o12, "A");
    // Stand 1: two groups of two storeys each (4 records, 2 fillers).
    const double p1 = c.Porost(dA, "1", {"první řádek", "druhý"});
    // The terrain type is 3 here and 0 in the second group: the 0 has to come out as an empty TT.
    const double s11 = c.Skupina(p1, " 1 ", 2.0, 3, "Text skupiny");
    const double e111 = c.Etaz(s11, 80, 9);
    c.Drevina(e111, "SM", 60, 100);
    c.Drevina(e111, "BK", 40, 50);
    c.Drevina(c.Etaz(s11, 20, 7), "SM", 100, 10);
    const double s12 = c.Skupina(p1, " 2 ", 1.5, 0);
    c.Drevina(c.Etaz(s12, 50, 8), "DB", 100, 30);
    c.Drevina(c.Etaz(s12, 10, 5), "BO", 100, 5);
    // Stand 2: three storeys, no filler.
    const double s21 = c.Skupina(c.Porost(dA, "2"), " 1 ", 1.0);
    for (int i = 0; i < 3; ++i) c.Drevina(c.Etaz(s21, 30 + i, 9), "SM", 100, 20);
    // Stand 3: a group without storeys.
    c.Skupina(c.Porost(dA, "3"), " 1 ", 0.5);
    // Stand 4: seven species in one storey.
    const double e41 = c.Etaz(c.Skupina(c.Porost(dA, "4"), " 1 ", 0.25, 1, "Skupina čtyři"), 60, 8);
    // One more species than a record's six columns, at a volume of 10 each, so the storey's ZASOBA
    // is 70 in both records.
    for (const char* kod : {"SM", "BK", "JD", "BO", "MD", "DB", "LP"}) c.Drevina(e41, kod, 14, 10);
    // Stand 5: three damage rows on the first species; a sixth species with two.
    const double s51 = c.Skupina(c.Porost(dA, "5"), " 1 ", 0.75);
    const double e51 = c.Etaz(s51, 90, 9);
    const double sm = c.Drevina(e51, "SM", 40, 40);
    c.Poskozeni(sm, 1, 10);
    c.Poskozeni(sm, 2, 20);
    c.Poskozeni(sm, 3, 30);
    for (const char* kod : {"BK", "JD", "BO", "MD"}) c.Drevina(e51, kod, 15, 15);
    const double e52 = c.Etaz(s51, 40, 6);
    double sesta = 0;
    // sesta ends as the key of the last species, DB, so both damage rows below belong to column 6.
    for (const char* kod : {"SM", "BK", "JD", "BO", "MD", "DB"}) sesta = c.Drevina(e52, kod, 16, 5);
    c.Poskozeni(sesta, 4, 40);
    c.Poskozeni(sesta, 5, 50);
    // Compartment 7: one storey.
    c.Drevina(c.Etaz(c.Skupina(c.Porost(c.Dilec(c.Oddeleni(7), "b"), "1"), " 1 ", 3.0), 70, 9), "SM", 100, 300);
    return c;
}

// Sets up a program directory around a unit, opens it in a TRData and reads the built table back.
// Priprav comes first in each test; Postav and Soubor use what it leaves in data and the program
// state.
struct Zapisnik : ::testing::Test {
    ui::ScriptedServices ui;
    std::unique_ptr<TProgram> program;
    std::unique_ptr<trisvan::TRData> data;

    void SetUp() override {
        // Both states are global; clearing them on each side keeps one test's paths and choice out
        // of the next.
        ObnovStavModelu();
        trisvan::ObnovStav();
    }
    void TearDown() override {
        // data goes first: its destructor closes the notebook table while the program directory
        // object still exists.
        data.reset();
        program.reset();
        trisvan::ObnovStav();
        ObnovStavModelu();
    }
    // The path reply has to be queued before VyberData asks for it, and the paths are set after
    // the choice. A failed ASSERT_TRUE leaves only this helper, not the calling test.
    void Priprav(const std::string& nazev, const TCelek& celek) {
        program = std::make_unique<TProgram>(nazev, &celek);
        StartCommonLibrary();  // the volume tables of the program directory
        data = std::make_unique<trisvan::TRData>();
        ui.ReplyPath(program->ukazka.data.string());
        ASSERT_TRUE(data->VyberData()) << ui.LastText();
        ASSERT_TRUE(data->NastavCesty()) << ui.LastText();
    }
    // The table has to have been written before: the result of FindExisting is dereferenced at
    // once.
    fs::path Soubor() const { return *os::FindExisting(trisvan::Stav().Cesty.AdresarTabulek + "Trisvan.DB"); }
    std::vector<TZaznam> Postav(const std::vector<TPolozkaSeznamu>& seznam, int maxPoskozeni = 2) {
        data->ZpracujOddeleni(seznam, maxPoskozeni);
        return CtiTabulku(Soubor());
    }
    // Keeps the table's order, so an index into the result counts the stand's records from 0.
    static std::vector<TZaznam> Porostu(const std::vector<TZaznam>& vse, const std::string& kod) {
        std::vector<TZaznam> v;
        for (const auto& z : vse)
            if (z.at("KOD_POR") == kod) v.push_back(z);
        return v;
    }
};

TEST_F(Zapisnik, TheTableHasTheSeventyFieldsInOrder) {
    Priprav("notebook_layout", CelekPravidel());
    data->VytvorTabulku();
    db::TTable t;
    t.TableName = Soubor().string();
    t.Open();
    // The 16 fields of unit, stand and storey come first, then nine for each of six species
    // columns: 16 + 6 * 9 = 70.
    std::vector<std::tuple<std::string, db::TFieldType, int>> ocekavane = {
        {"LHC", db::ftInteger, 0},   {"LHCNaz", db::ftString, 30}, {"ODD", db::ftInteger, 0},
        {"DIL", db::ftString, 1},    {"DIL_P", db::ftFloat, 0},    {"POR", db::ftString, 1},
        {"POR_TEXT", db::ftString, 255}, {"KOD_POR", db::ftString, 10}, {"PSK", db::ftString, 16},
        {"PSK_TEXT", db::ftString, 255}, {"PSK_P", db::ftFloat, 0}, {"VEK", db::ftInteger, 0},
        {"LT", db::ftString, 3},     {"ZAKM", db::ftInteger, 0},   {"ZASOBA", db::ftInteger, 0},
        {"TT", db::ftInteger, 0}};
    for (int n = 1; n <= 6; ++n) {
        const std::string s = std::to_string(n);
        for (const auto& [jmeno, typ, velikost] : std::vector<std::tuple<std::string, db::TFieldType, int>>{
                 {"DR_ZKR_", db::ftString, 3}, {"ZAST_", db::ftInteger, 0}, {"VYSKA_", db::ftInteger, 0},
                 {"TLOUSTKA_", db::ftInteger, 0}, {"BON_A_", db::ftInteger, 0}, {"EXHALACE_", db::ftString, 5},
                 {"DR_ZAS_CEL_", db::ftInteger, 0}, {"POSKOZ_D_", db::ftInteger, 0}, {"POSKOZ_R_", db::ftInteger, 0}})
            ocekavane.emplace_back(jmeno + s, typ, velikost);
    }
    ASSERT_EQ(t.FieldCount(), 70);
    for (int i = 0; i < 70; ++i) {
        const auto& [jmeno, typ, velikost] = ocekavane[i];
        EXPECT_EQ(t.Fields(i).FieldName, jmeno) << i;
        EXPECT_EQ(t.Fields(i).DataType, typ) << jmeno;
        if (typ == db::ftString) {
            EXPECT_EQ(t.Fields(i).Size, velikost) << jmeno;
        }
    }
    EXPECT_EQ(t.RecordCount(), 0);
}

TEST_F(Zapisnik, RecordsFollowTheStoreysColumnsAndSheets) {
    Priprav("notebook_rules", CelekPravidel());
    const auto vse = Postav({{"  7", false}, {" 12", true}, {" 99", true}});
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Nepodařilo se načíst oddělení: 99"}));
    EXPECT_TRUE(Porostu(vse, "7b1").empty()) << "an unselected compartment";
    // Stands 1, 2, 4 and 5 in this order; stand 3 has no storey and adds nothing.
    EXPECT_EQ(vse.size(), 6u + 3 + 3 + 3);

    // Stand 1: 4 storey records and 2 fillers with the stand's fields only.
    const auto p1 = Porostu(vse, "12A1");
    ASSERT_EQ(p1.size(), 6u);
    for (const auto& z : p1) {
        EXPECT_EQ(z.at("LHC"), "512399");
        EXPECT_EQ(z.at("LHCNaz"), rtl::Copy("Zkušební celek zápisníku Ořechová Dolní", 1, 30));
        EXPECT_EQ(z.at("ODD"), "12");
        EXPECT_EQ(z.at("DIL"), "A");
        EXPECT_DOUBLE_EQ(std::stod(z.at("DIL_P")), 6.0) << "the sub-compartment's group areas";
        EXPECT_EQ(z.at("POR_TEXT"), "první řádek\r\ndruhý\r\n");
    }
    EXPECT_EQ(p1[0].at("PSK_TEXT"), "Text skupiny");
    EXPECT_EQ(p1[1].at("PSK_TEXT"), "") << "the group's second storey";
    // SM with 100 and BK with 50 add up to the storey's 150.
    EXPECT_EQ(p1[0].at("ZASOBA"), "150");
    EXPECT_EQ(p1[0].at("VEK"), "80");
    EXPECT_EQ(p1[0].at("TT"), "3");
    EXPECT_EQ(p1[2].at("TT"), "") << "an empty terrain type";
    EXPECT_EQ(p1[0].at("DR_ZKR_2"), "BK");
    EXPECT_EQ(p1[0].at("DR_ZAS_CEL_2"), "50");
    EXPECT_EQ(p1[0].at("DR_ZKR_3"), "");
    // Four storeys need two sheets of three records, so the fifth and sixth records are fillers,
    // at the indexes 4 and 5.
    for (int i : {4, 5}) {
        EXPECT_EQ(p1[i].at("PSK"), "") << i;
        EXPECT_EQ(p1[i].at("VEK"), "") << i;
        EXPECT_EQ(p1[i].at("DR_ZKR_1"), "") << i;
    }
    EXPECT_EQ(Porostu(vse, "12A2").size(), 3u) << "three records need no filler";
    EXPECT_TRUE(Porostu(vse, "12A3").empty()) << "a stand without storeys";

    // Stand 4: the seventh species goes on in a continuation record.
    const auto p4 = Porostu(vse, "12A4");
    // Six species in the first record, one in the continuation, and a filler to reach three.
    ASSERT_EQ(p4.size(), 3u);
    EXPECT_EQ(p4[0].at("DR_ZKR_6"), "DB");
    EXPECT_EQ(p4[0].at("PSK_TEXT"), "Skupina čtyři");
    EXPECT_EQ(p4[1].at("DR_ZKR_1"), "LP");
    EXPECT_EQ(p4[1].at("DR_ZKR_2"), "");
    EXPECT_EQ(p4[1].at("PSK_TEXT"), "");
    for (const char* pole : {"VEK", "ZAKM", "ZASOBA", "PSK", "PSK_P"}) EXPECT_EQ(p4[1].at(pole), p4[0].at(pole)) << pole;
    EXPECT_EQ(p4[1].at("ZASOBA"), "70");
    EXPECT_EQ(p4[2].at("PSK"), "") << "the filler";

    // Stand 5: a second damage takes the next column, a third is dropped; the sixth species'
    // second damage starts a continuation record.
    const auto p5 = Porostu(vse, "12A5");
    // SM uses columns 1 and 2 for its two damages, and BK, JD, BO and MD take 3 to 6, so the first
    // storey fits one record. The second needs two, which makes three without a filler.
    ASSERT_EQ(p5.size(), 3u);
    EXPECT_EQ(p5[0].at("DR_ZKR_1"), "SM");
    EXPECT_EQ(p5[0].at("POSKOZ_D_1"), "1");
    EXPECT_EQ(p5[0].at("POSKOZ_R_1"), "10");
    EXPECT_EQ(p5[0].at("DR_ZKR_2"), "");
    EXPECT_EQ(p5[0].at("ZAST_2"), "");
    EXPECT_EQ(p5[0].at("POSKOZ_D_2"), "2");
    EXPECT_EQ(p5[0].at("POSKOZ_R_2"), "20");
    EXPECT_EQ(p5[0].at("DR_ZKR_3"), "BK");
    EXPECT_EQ(p5[0].at("DR_ZKR_6"), "MD");
    for (const auto& z : p5)
        for (int n = 1; n <= 6; ++n) EXPECT_NE(z.at("POSKOZ_D_" + std::to_string(n)), "3");
    EXPECT_EQ(p5[1].at("DR_ZKR_6"), "DB");
    EXPECT_EQ(p5[1].at("POSKOZ_D_6"), "4");
    EXPECT_EQ(p5[2].at("DR_ZKR_1"), "");
    EXPECT_EQ(p5[2].at("POSKOZ_D_1"), "5");
    EXPECT_EQ(p5[2].at("POSKOZ_R_1"), "50");
    EXPECT_EQ(p5[2].at("VEK"), "40");
}

TEST_F(Zapisnik, TheMaximumOfDamageKindsLimitsTheColumns) {
    Priprav("notebook_damage", CelekPravidel());
    // With three kinds allowed SM takes columns 1 to 3, then BK, JD and BO fill 4 to 6 and MD
    // opens a second record. The other storey has two records as well, and the 4 are filled up to
    // 6.
    const auto p5 = Porostu(Postav({{" 12", true}}, 3), "12A5");
    ASSERT_EQ(p5.size(), 6u) << "each storey needs a continuation now, two fillers follow";
    EXPECT_EQ(p5[0].at("POSKOZ_D_3"), "3");
    EXPECT_EQ(p5[0].at("DR_ZKR_4"), "BK");
    EXPECT_EQ(p5[1].at("DR_ZKR_1"), "MD") << "the fifth species moved on";
    EXPECT_EQ(p5[1].at("VEK"), "90");
}

TEST_F(Zapisnik, AnEmptySelectionGivesAnEmptyTableAndARebuildReplacesIt) {
    Priprav("notebook_rebuild", CelekPravidel());
    EXPECT_TRUE(Postav({{"  7", false}, {" 12", false}}).empty());
    const auto jen7 = Postav({{"  7", true}, {" 12", false}});
    ASSERT_EQ(jen7.size(), 3u);
    EXPECT_EQ(jen7[0].at("KOD_POR"), "7b1");
    // An appended build would give 18 records here; 15 shows that the three of compartment 7 are
    // gone.
    EXPECT_EQ(Postav({{"  7", false}, {" 12", true}}).size(), 15u);
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

// Takes the place of the progress window and writes down each call, so that a test can check the
// order.
struct TZaznamPrubehu : TPrubehStavby {
    std::vector<std::string> kroky;
    void Zobraz() override { kroky.push_back("zobraz"); }
    void Maximum(int h) override { kroky.push_back("max " + std::to_string(h)); }
    void Pozice(int h) override { kroky.push_back("pozice " + std::to_string(h)); }
    void Zavri() override { kroky.push_back("zavri"); }
};

TEST_F(Zapisnik, ATableHeldElsewhereEndsTheBuildWithTheEngineError) {
    Priprav("notebook_held", CelekPravidel());
    TZaznamPrubehu prubeh;
    data->Prubeh = &prubeh;
    Postav({{"  7", true}});
    // One item in the list gives a maximum of 1, with the position going from 0 to 1.
    EXPECT_EQ(prubeh.kroky, (std::vector<std::string>{"zobraz", "max 1", "pozice 0", "pozice 1", "zavri"}));
    const fs::path soubor = Soubor();
    {
        // The lock has to come from another process and be in place before the build starts;
        // Holding confirms it.
        testsupport::OtherProcess drzi([&](const std::function<void()>& drzeno) {
            db::TTable t;
            t.TableName = soubor.string();
            t.Exclusive = true;
            t.Open();
            drzeno();
        });
        ASSERT_TRUE(drzi.Holding());
        prubeh.kroky.clear();
        try {
            data->ZpracujOddeleni({{" 12", true}}, 2);
            ADD_FAILURE() << "the build went on";
        } catch (const db::EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("Trisvan"), std::string::npos) << e.what();
        }
        EXPECT_EQ(prubeh.kroky.back(), "zavri");
        EXPECT_EQ(drzi.Release(), 0);
    }
    // With the lock released the same build works again on the same data object.
    EXPECT_EQ(Postav({{" 12", true}}).size(), 15u);
}

TEST_F(Zapisnik, ADataKeyNamingNoFolderCreatesNothing) {
    Priprav("notebook_nofolder", CelekPravidel());
    struct Pripad {
        std::string data, slozka;
    };
    for (const Pripad& p : {Pripad{"", "\\Tabulky"}, Pripad{"Q:\\LHP", "Q:\\LHP\\Tabulky"}}) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // NastavCesty reads it.
        std::ofstream(program->ukazka.prog / "qdl.ini", std::ios::binary) << "[DATABASE]\r\nData=" << p.data << "\r\n";
        ui.shown.clear();
        EXPECT_FALSE(data->NastavCesty());
        EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Nelze vytvořit adresář " + p.slozka}));
        ui.shown.clear();
        // The build checks the folder itself and gives the message a second time, so it does not
        // rely on an earlier NastavCesty.
        data->ZpracujOddeleni({{" 12", true}}, 2);
        EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Nelze vytvořit adresář " + p.slozka})) << "the build";
        // A path with backslashes or an unmapped drive must not become a folder under the current
        // directory or the root.
        EXPECT_FALSE(fs::exists(fs::current_path() / "Tabulky"));
        EXPECT_FALSE(fs::exists("/Tabulky"));
    }
}

}  // namespace

namespace {

// Tests the path set-up alone, on a scratch program directory with its own qdl.ini and no unit.
struct Cesty : ::testing::Test {
    ui::ScriptedServices ui;
    fs::path koren = testsupport::ScratchDir("notebook_paths");
    void SetUp() override {
        fs::create_directories(koren / "prog");
        os::SetApplicationDir((koren / "prog").string());
    }
    void TearDown() override {
        // Application directory and drive mapping are global to the process and are cleared for
        // the tests that follow.
        os::SetApplicationDir("");
        os::SetDriveRoot('C', "");
    }
    void Data(const std::string& hodnota) {
        std::ofstream(koren / "prog" / "qdl.ini", std::ios::binary) << "[DATABASE]\r\nData=" << hodnota << "\r\n";
    }
};

// The folder keeps the case it was written in: on Linux another case is another folder.
TEST_F(Cesty, AMappedDriveKeepsTheFolderAsWrittenAndMakesTabulkyInside) {
    fs::create_directories(koren / "disk_c" / "data");
    os::SetDriveRoot('C', (koren / "disk_c").string());
    // The path= prefix is not part of the folder; the test below writes it in capitals, and both
    // are accepted.
    Data("path=c:\\data");
    TCestyProgramu c;
    ASSERT_TRUE(NastavCesty(c)) << ui.LastText();
    EXPECT_EQ(c.AdresarDat, "c:\\data");
    EXPECT_EQ(c.AdresarTabulek, "c:\\data\\Tabulky\\");
    // The drive letter is resolved through the mapping: the folder appears under disk_c.
    EXPECT_TRUE(fs::is_directory(koren / "disk_c" / "data" / "Tabulky"));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Cesty, ALinuxDataDirectoryWorksToo) {
    fs::create_directories(koren / "lhp");
    Data("PATH=" + (koren / "lhp").string());
    TCestyProgramu c;
    ASSERT_TRUE(NastavCesty(c)) << ui.LastText();
    EXPECT_TRUE(fs::is_directory(koren / "lhp" / "Tabulky"));
    // The stored path has to lead to the folder too, whatever its separators.
    EXPECT_TRUE(os::DirectoryExists(c.AdresarTabulek));
}

}  // namespace
