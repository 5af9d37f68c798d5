// The report program's set-up and clean-up: directories from qdl.ini on mapped, unmapped and
// Linux paths, the code-table folder chosen, the switches of phs.ini and Dexa.ini, the working
// tables deleted at exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/report_state.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;
using Strs = std::vector<std::string>;

namespace {

// Makes the missing parent folders and replaces an earlier file. Binary mode keeps the "\r\n" in
// the texts exactly as given.
void Soubor(const fs::path& p, const std::string& obsah = {}) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << obsah;
}

// Every file and folder under the root, relative.
Strs Obsah(const fs::path& koren) {
    Strs vse;
    for (const auto& e : fs::recursive_directory_iterator(koren)) vse.push_back(fs::relative(e.path(), koren).string());
    // The iterator promises no order, so the list is sorted to make two listings comparable.
    std::sort(vse.begin(), vse.end());
    return vse;
}

// Drive C is mapped into the scratch folder and X is left unmapped, so DOS paths resolve inside
// the test's own tree. The form is driven by hand: FormCreate in SetUp, then NastavProstredi once
// a test has written its qdl.ini.
struct Nastaveni : ::testing::Test {
    ui::ScriptedServices ui;
    fs::path koren = testsupport::ScratchDir();
    // Read while the fixture is constructed, before SetUp overwrites the value through the
    // reference; TearDown puts it back.
    std::string puvodniCiselnik = CiselnikDisku();
    std::unique_ptr<TFDexaGlo> glo;

    void SetUp() override {
        ObnovStavSestav();
        fs::create_directories(koren / "prog" / "Ciselnik");
        fs::create_directories(koren / "c" / "lhp" / "data1");
        os::SetApplicationDir((koren / "prog").string());
        os::SetDriveRoot('C', (koren / "c").string());
        os::SetDriveRoot('X', "");
        CiselnikDisku() = (koren / "JVQ" / "Ciselnik").string();
        glo = std::make_unique<TFDexaGlo>();
        glo->FormCreate();
    }
    void TearDown() override {
        // The form goes first, while the mapping it worked with is still in place.
        glo.reset();
        os::SetApplicationDir("");
        os::SetDriveRoot('C', "");
        CiselnikDisku() = puvodniCiselnik;
        ObnovStavSestav();
    }
    void Qdl(const std::string& radky) { Soubor(koren / "prog" / "qdl.ini", "[Database]\r\n" + radky); }
};

TEST_F(Nastaveni, TheDataDirectoryGivesTheTablesAndManagementSetFolders) {
    // The tables go into a folder inside the data directory, the management set beside it: the
    // last part of c:\lhp\data1 is replaced, giving c:\lhp\PHS. A closing backslash in the setting
    // must not be doubled or counted as a further part.
    struct Pripad {
        std::string data, adresarDat, tabulek, phs;
    };
    const std::string linux = (koren / "c" / "lhp" / "data1").string();
    // The path as written, in its own case.
    const Pripad pripady[] = {
        {"PATH=c:\\lhp\\data1", "c:\\lhp\\data1", "c:\\lhp\\data1\\Tabulky\\", "c:\\lhp\\PHS"},
        {"path=C:\\LHP\\Data1\\", "C:\\LHP\\Data1\\", "C:\\LHP\\Data1\\Tabulky\\", "C:\\LHP\\PHS"},
        {"PATH=" + linux, linux, linux + "\\Tabulky\\", (koren / "c" / "lhp").string() + "/PHS"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.data);
        // Removed so that each case has to make the folder itself. All three spellings, whatever
        // their letter case, must lead to this one real folder.
        fs::remove_all(koren / "c" / "lhp" / "data1" / "Tabulky");
        Qdl("Data=" + p.data + "\r\n");
        EXPECT_TRUE(glo->NastavProstredi());
        EXPECT_EQ(AdresarDat, p.adresarDat);
        EXPECT_EQ(AdresarTabulek, p.tabulek);
        EXPECT_EQ(AdresarPHS, p.phs);
        EXPECT_TRUE(fs::is_directory(koren / "c" / "lhp" / "data1" / "Tabulky"));
        EXPECT_EQ(glo->DBPracovni.Params.Lines, Strs{"PATH=" + p.tabulek});
        EXPECT_EQ(glo->DBPHS.Params.Lines, Strs{"PATH=" + p.phs});
    }
    EXPECT_EQ(AdresarProgramu, (koren / "prog").string() + "/");
    EXPECT_EQ(SouborNapovedy, AdresarProgramu + "Dexa.chm");
    EXPECT_TRUE(ui.Texts().empty());
}

// A drive alone or an unmapped drive names no folder: the program ends with its message and
// nothing is made, read or later deleted anywhere, the current directory included.
TEST_F(Nastaveni, ADataDirectoryThatNamesNoFolderEndsTheProgramTouchingNothing) {
    struct Pripad {
        std::string data, zprava;
    };
    const Pripad pripady[] = {
        {"PATH=D:", "Chybně nastavený adresář s daty: D:"},
        {"", "Chybně nastavený adresář s daty: "},
        {"PATH=x:\\lhp\\data1", "Nelze vytvořit adresář x:\\lhp\\data1\\Tabulky"},
        {"PATH=c:\\lhp\\chybi", "Nelze vytvořit adresář c:\\lhp\\chybi\\Tabulky"},
    };
    const fs::path pracovni = koren / "cwd";
    // If an empty folder name were taken as the current directory, this ini would turn Nemecky on
    // and the table below would be deleted at exit. Both files are there to reveal that.
    Soubor(pracovni / "Dexa.ini", "[Sestavy]\r\nJazyk=nemecky\r\n");
    Soubor(pracovni / "Tabulka1.db");
    const fs::path puvodni = fs::current_path();
    fs::current_path(pracovni);
    // Writes qdl.ini before the listing is taken, so that later rewriting changes its content but
    // not the list of names.
    Qdl("");
    const Strs pred = Obsah(koren);
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.data);
        // Drops the messages of the previous case, so the comparison sees just the one expected
        // now.
        ui.shown.clear();
        Qdl("Data=" + p.data + "\r\n");
        EXPECT_FALSE(glo->NastavProstredi());
        EXPECT_EQ(ui.Texts(), Strs{p.zprava});
        EXPECT_EQ(AdresarTabulek, "");
        EXPECT_EQ(AdresarPHS, "");
        EXPECT_FALSE(Nemecky);
        // Deletion is requested on purpose: with no table folder set, FormDestroy must still leave
        // the tree unchanged.
        ZrusitPracovniSoubory = true;
        glo->FormDestroy();
        EXPECT_EQ(Obsah(koren), pred);
        // Creates the form's state again after the FormDestroy above, ready for the next case.
        glo->FormCreate();
    }
    // The current directory belongs to the whole process, so later tests would otherwise run
    // inside this scratch folder.
    fs::current_path(puvodni);
}

TEST_F(Nastaveni, TheProgramsCodeTablesBeatTheDrivesWhichBeatTheSetting) {
    // The setting is present from the start, so the steps below uncover the sources one by one:
    // with the program's folder gone the drive's is taken, and with that gone the setting.
    Qdl("Data=PATH=c:\\lhp\\data1\r\nTCiselnik=PATH=c:\\cis\r\n");
    const std::string programu = (koren / "prog").string() + "/Ciselnik";
    EXPECT_TRUE(glo->NastavProstredi());
    EXPECT_EQ(AdresarCiselniku, programu);
    EXPECT_EQ(glo->DBCiselnik.Params.Lines, Strs{"PATH=" + programu});

    // fs::remove deletes a folder only when it is empty, which this one is.
    fs::remove(koren / "prog" / "Ciselnik");
    fs::create_directories(koren / "JVQ" / "Ciselnik");
    EXPECT_TRUE(glo->NastavProstredi());
    EXPECT_EQ(AdresarCiselniku, CiselnikDisku());

    fs::remove(koren / "JVQ" / "Ciselnik");
    EXPECT_TRUE(glo->NastavProstredi());
    EXPECT_EQ(AdresarCiselniku, "c:\\cis");
    EXPECT_TRUE(ui.Texts().empty());

    // On an unmapped drive the setting is still taken; its first code table fails by name.
    Qdl("Data=PATH=c:\\lhp\\data1\r\nTCiselnik=PATH=q:\\cis\r\n");
    os::SetDriveRoot('Q', "");
    EXPECT_TRUE(glo->NastavProstredi());
    EXPECT_EQ(AdresarCiselniku, "q:\\cis");
    db::TTable t;
    // The table is opened through the database name, so it leads to the folder just accepted. The
    // failure therefore appears here as an exception naming the table, not earlier in
    // NastavProstredi.
    t.DatabaseName = "DexaCiselnik";
    t.TableName = "Cis_drev.DB";
    try {
        t.Open();
        ADD_FAILURE() << "opened";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(e.Message.find("Cis_drev.DB"), std::string::npos) << e.Message;
    }

    // With both folders gone and no TCiselnik line, no source is left: the call fails with a
    // message, though the table folder has been set.
    Qdl("Data=PATH=c:\\lhp\\data1\r\n");
    EXPECT_FALSE(glo->NastavProstredi());
    EXPECT_EQ(ui.Texts(), Strs{"Chybí adresář číselníků !  "});
    EXPECT_EQ(AdresarTabulek, "c:\\lhp\\data1\\Tabulky\\");  // the rest is still set up
}

TEST_F(Nastaveni, SwitchesAndOptionsComeFromPhsIniAndDexaIniExactly) {
    Qdl("Data=PATH=c:\\lhp\\data1\r\n");
    // The language ignores case and surrounding blanks, so " NEMECKY " counts. The other switches
    // want the exact word: "ano", "ANO!" and "Induktivni" leave them off, and so does a missing
    // key such as Etat_PtO in the second case.
    struct Pripad {
        std::string phs, dexa;
        bool brodenvald, odvoz, nemecky, e32, g32, pto;
    };
    const Pripad pripady[] = {
        {"VerzeProBrodenvald=ANO\r\nODVOZ_TEZzHS=ANO\r\n",
         "[Sestavy]\r\nJazyk= NEMECKY \r\n[Vypoctene LHC]\r\nEtat_32e=induktivni\r\nEtat_32g=induktivni\r\nEtat_PtO=induktivni\r\n",
         true, true, true, true, true, true},
        {"VerzeProBrodenvald=ano\r\nODVOZ_TEZzHS=ANO!\r\n",
         "[Sestavy]\r\nJazyk=cesky\r\n[Vypoctene LHC]\r\nEtat_32e=Induktivni\r\nEtat_32g=deduktivni\r\n", false, false,
         false, false, false, false},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.phs);
        // Just the language is reset by hand. The other switches are still on from the first case,
        // so the second also proves that NastavProstredi turns them off again.
        Nemecky = false;
        // The folder and file names differ in case from those the program builds (PHS, Tabulky,
        // Dexa.ini) and must still be found.
        Soubor(koren / "c" / "lhp" / "phs" / "PHS.INI", "[ObecneParametry]\r\n" + p.phs);
        Soubor(koren / "c" / "lhp" / "data1" / "tabulky" / "DEXA.INI", p.dexa);
        EXPECT_TRUE(glo->NastavProstredi());
        EXPECT_EQ(VerzeProBrodenvald, p.brodenvald);
        EXPECT_EQ(OdvozTezbyZHS, p.odvoz);
        EXPECT_EQ(Nemecky, p.nemecky);
        EXPECT_EQ(FNastVyp.CB32eInd.Checked, p.e32);
        EXPECT_EQ(FNastVyp.CB32gInd.Checked, p.g32);
        EXPECT_EQ(FNastVyp.CBPtOInd.Checked, p.pto);
    }
    // The found "tabulky" folder is used, no second one is made.
    EXPECT_FALSE(fs::exists(koren / "c" / "lhp" / "data1" / "Tabulky"));
}

TEST_F(Nastaveni, AtExitTheListedWorkingTablesGoOnRequest) {
    Qdl("Data=PATH=c:\\lhp\\data1\r\n");
    ASSERT_TRUE(glo->NastavProstredi());
    const fs::path tabulky = koren / "c" / "lhp" / "data1" / "Tabulky";
    // Names close to those of the working tables that are not to be deleted, such as the same stem
    // with another extension.
    Strs zustanou = {"TABULKA1.PX", "Tabulka7.db", "Tabulky.xlsx", "TbGenKl.mb"};
    // Written in upper case, so the deletion has to find the listed names whatever their case on
    // disk.
    for (const char* s : kPracovniSoubory) Soubor(tabulky / rtl::AnsiUpperCase(s));
    fs::remove(tabulky / "TABVYCHO.DB");  // a missing one is passed over
    for (const auto& s : zustanou) Soubor(tabulky / s);
    glo->FormDestroy();
    // 17 listed tables are on disk after the removal above, and with the four others that makes
    // 21.
    EXPECT_EQ(Obsah(tabulky).size(), 17u + zustanou.size());  // kept without the request
    EXPECT_EQ(LadiciSeznamOddeleni, nullptr);

    // NastavProstredi is not called again, so the table folder set earlier must outlast both
    // FormDestroy and FormCreate for the deletion to find it.
    glo->FormCreate();
    ZrusitPracovniSoubory = true;
    glo->FormDestroy();
    // Obsah returns its names sorted, so the expected ones are put in the same order.
    std::sort(zustanou.begin(), zustanou.end());
    EXPECT_EQ(Obsah(tabulky), zustanou);
}

TEST_F(Nastaveni, StartStateAndOutline) {
    ASSERT_NE(LadiciSeznamOddeleni, nullptr);
    EXPECT_TRUE(LadiciSeznamOddeleni->empty());
    EXPECT_EQ(NazvyKategorii, nullptr);
    EXPECT_TRUE(PlochovaTabulkaVymery);
    EXPECT_EQ(RadkuNaStranceA3, 38);
    EXPECT_TRUE(FNastVyp.CBDoExceku.Checked && FNastVyp.CBDoRTF.Checked && FNastVyp.CBOdkor.Checked &&
                FNastVyp.CBSouse.Checked);
    EXPECT_FALSE(FNastVyp.CB32eInd.Checked || FNastVyp.CB32gInd.Checked || FNastVyp.CBPtOInd.Checked);
    EXPECT_TRUE(glo->CBPalce.Checked);
    EXPECT_FALSE(glo->Meritko.Checked || glo->MytPorDet.Checked || glo->CBSumZakmEtV.Checked || glo->CBZnaky.Checked);
    EXPECT_EQ(FDexaGlo, glo.get());
    glo->NastavOsnovu();  // without a unit: nothing

    TLesniCelek celek;
    // The global points to a local object, so it must be cleared before the test body ends;
    // TearDown runs when celek is already gone.
    LesniCelek = &celek;
    JeOsnova = true;
    // The flag is copied into the unit at the call: "A" when it is set and "N" when it isn't.
    // Changing JeOsnova alone has no effect on the unit until the next call.
    glo->NastavOsnovu();
    EXPECT_EQ(celek.GetLHC()->LHO, "A");
    JeOsnova = false;
    glo->NastavOsnovu();
    EXPECT_EQ(celek.GetLHC()->LHO, "N");
    LesniCelek = nullptr;
}

}  // namespace
