/*
 * Checks the helpers behind a source choice: the list of remembered directories, the copying of a
 * table with its companion files to the program directory and back, and the directory search with
 * its starting point. Files are built in a ScratchDir and compared by name, spelling and content,
 * because a lookup may ignore letter case while the names on disk still differ by it.
 */
#include "data_sources/source_list.h"

#include <gtest/gtest.h>

#include "data_sources/tests/scratch_dir.h"
#include "platform/ui/service/ui_service.h"

namespace fs = std::filesystem;

namespace {

TEST(SourceList, ChosenDirectoryFindsItsEntryElseAddsUpToNineElseReusesTheOldest) {
    TZdrojeMN zdroje;
    for (int i = 0; i < 9; ++i) {
        TZdroje* z = ZaznamZdroje(zdroje, "/data/" + std::to_string(i));
        ASSERT_NE(z, nullptr);
        // Times run from 100 to 108 except for entry 4, which gets 50, so the oldest is neither
        // first nor last in the list.
        z->MDateTime = 100 + (i == 4 ? -50 : i);
    }
    EXPECT_EQ(zdroje.GetPocetPrvku(), 9);
    TZdroje* stejny = ZaznamZdroje(zdroje, "  /DATA/3 ");
    EXPECT_EQ(stejny->MDateTime, 103);
    EXPECT_EQ(stejny->ZDROJ_ADR, "/data/3");
    TZdroje* desaty = ZaznamZdroje(zdroje, "/data/new");
    EXPECT_EQ(zdroje.GetPocetPrvku(), 9);
    // The tenth directory overwrites entry 4 in place. Its time is still 50, so ZaznamZdroje does
    // not stamp it and the caller has to.
    EXPECT_EQ(desaty->MDateTime, 50);
    EXPECT_EQ(desaty->ZDROJ_ADR, "/data/new");
    EXPECT_FALSE(zdroje.ExistujePrvekSHodnotou("ZDROJ_ADR", "/data/4"));
}

TEST(SourceList, TableCopiesCarryEveryCompanionBothWays) {
    ScratchDir d;
    for (const char* f : {"ETAZ.DB", "ETAZ.PX", "ETAZ.MB", "ETAZ.VAL", "ETAZ.X02", "ETAZ.Y02", "ETAZ.DB.lck", "ETAZX.DB"})
        d.Write(std::string("data/") + f, f);
    std::string kopie;
    ZkopirujTabulkuKProgramu(d.Path("data/etaz.db"), kopie);
    // The copy takes ETAZ from the file on disk, not etaz from the argument, and gets a lower-case
    // .db; the companions keep their spelling.
    EXPECT_EQ(fs::path(kopie), fs::path(d.Prog()) / "ETAZ.db");
    for (const char* f : {"ETAZ.db", "ETAZ.PX", "ETAZ.MB", "ETAZ.VAL", "ETAZ.X02", "ETAZ.Y02"})
        EXPECT_TRUE(fs::exists(d.Prog() + "/" + f)) << f;
    EXPECT_FALSE(fs::exists(d.Prog() + "/ETAZX.DB"));
    EXPECT_FALSE(fs::exists(d.Prog() + "/ETAZ.DB.lck"));

    d.Write("prog/ETAZ.db", "new table");
    d.Write("prog/ETAZ.MB", "new memo");
    VratTabulkuOdProgramu(d.Path("data/ETAZ.DB"));
    std::ifstream db(d.Path("data/ETAZ.DB")), mb(d.Path("data/ETAZ.MB"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(db), {}), "new table");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(mb), {}), "new memo");
    EXPECT_TRUE(fs::is_empty(d.Prog()));
    // Back under the table's own spelling: no second table beside it.
    EXPECT_FALSE(fs::exists(d.Path("data/ETAZ.db")));
}

TEST(SourceList, FilesAreCopiedFlatAndTheFallbackStartIsTheHomeWithoutDriveC) {
    ScratchDir d;
    d.Write("od/a.db", "a");
    d.Write("od/sub/b.db", "b");
    const std::string cil = d.Mkdir("cil");
    ZkopirujSoubory(d.Path("od"), cil);
    EXPECT_TRUE(fs::exists(cil + "/a.db"));
    EXPECT_FALSE(fs::exists(cil + "/sub"));

    os::SetDriveRoot('C', "");
    EXPECT_EQ(PocatecniAdresar(d.Path("chybi")), std::getenv("HOME"));
    os::SetDriveRoot('C', cil);
    EXPECT_EQ(PocatecniAdresar(""), cil);
    EXPECT_EQ(PocatecniAdresar(d.Path("od")), d.Path("od"));
    // The drive mapping is global, so it is cleared again for the tests that follow.
    os::SetDriveRoot('C', "");
}

TEST(SourceList, WithoutAChooserTheServicesDirectoryChoiceAnswers) {
    ScratchDir d;
    ui::ScriptedServices services;
    std::string vysledek;
    VyhledejAdresarDB(false, d.Prog(), "Titulek", vysledek, 1);
    // No path was queued, so the search answers as cancelled.
    EXPECT_EQ(vysledek, NicSeNevybralo);
    services.ReplyPath(d.Prog());
    VyhledejAdresarBezAliasu(d.Prog(), "Titulek", "*.*", vysledek, 1);
    EXPECT_EQ(vysledek, d.Prog());
    ASSERT_EQ(services.choices.size(), 2u);
    EXPECT_EQ(services.choices[0].title, "Titulek");
    EXPECT_EQ(services.choices[0].initialDir, d.Prog());
}

}  // namespace
