/*
 * Checks how folders of Paradox tables are tested for writing, searched for lock files, freed of
 * stale ones and opened read-only. A ScratchDir gives each test its folders and also sets the
 * programs' directory, under which the code tables' folder is expected. Cases that need missing
 * rights or a lock held elsewhere run in a forked child, which answers by its exit code or through
 * a pipe.
 */
#include "data_sources/paradox_locks.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "data_sources/tests/paradox_fixture.h"
#include "data_sources/tests/scratch_dir.h"
#include "framework/world/messages.h"
#include "platform/db/session.h"

namespace fs = std::filesystem;
using namespace source_test;

namespace {

TEST(ParadoxLocks, WriteTestLeavesNothingAndFailsWhereWritingIsNotAllowed) {
    ScratchDir d;
    const std::string dir = d.Mkdir("data");
    EXPECT_TRUE(LzeZapisovat(dir + "/"));
    EXPECT_TRUE(fs::is_empty(dir));
    // Without the separator the test file is a sibling of the directory.
    EXPECT_TRUE(LzeZapisovat(dir));
    EXPECT_FALSE(fs::exists(dir + "testZapi.pok"));

    const std::string ro = d.Mkdir("ro");
    // Pruchozi goes first because it adds rights to ro itself as well; the mode set after it is
    // exactly 0555.
    Pruchozi(ro);
    fs::permissions(ro, fs::perms(0555));
    // The child turns a successful write into 1, so 0 means refused; a failed drop of rights (100)
    // or a crash (200) fails the check too.
    EXPECT_EQ(BezPrav([&] { return LzeZapisovat(ro + "/") ? 1 : 0; }), 0);
    EXPECT_FALSE(LzeZapisovat(d.Path("chybi/") + "x/"));
    fs::permissions(ro, fs::perms(0755));
}

TEST(ParadoxLocks, LooksIntoTheDirectoryItsSiblingPhsAndTheCodeTables) {
    ScratchDir d;
    const auto mista = AdresareZamkuParadoxu(d.Path("Data/Les"));
    ASSERT_EQ(mista.size(), 3u);
    EXPECT_EQ(os::NativePath(mista[0]), os::NativePath(d.Path("Data/Les")));
    EXPECT_EQ(os::NativePath(mista[1]), os::NativePath(d.Path("Data/PHS")));
    EXPECT_EQ(os::NativePath(mista[2]), os::NativePath(d.Prog() + "/ciselnik"));
    EXPECT_EQ(os::NativePath(AdresareZamkuParadoxu("C:\\Data\\Les")[1]), os::NativePath("C:\\Data\\PHS"));
}

TEST(ParadoxLocks, StaleLockFilesGoAndOnesInUseStay) {
    ScratchDir d;
    TWarningCapture warnings;
    const std::string les = d.Mkdir("Data/Les");
    d.Mkdir("Data/PHS");
    d.Mkdir("prog/ciselnik");
    const std::string stary = d.Write("Data/Les/PDOXUSRS.LCK", "x");
    const std::string phs = d.Write("Data/PHS/Paradox.lck", "x");
    const std::string cis = d.Write("prog/ciselnik/Paradox.lck", "x");
    const std::string drzeny = d.Write("Data/Les/Paradox.lck", "x");
    const std::string jiny = d.Write("Data/Les/other.lck", "x");

    // Record locks do not conflict within one process, so another process has to hold this one.
    // The byte in the pipe tells that its lock call is done; without it the deletion could run
    // first.
    int zprava[2];
    ASSERT_EQ(::pipe(zprava), 0);
    const pid_t dite = ::fork();
    if (dite == 0) {
        const int fd = ::open(drzeny.c_str(), O_RDWR);
        // With start and length left at zero the shared lock covers the whole file.
        struct flock fl{};
        fl.l_type = F_RDLCK;
        fl.l_whence = SEEK_SET;
        ::fcntl(fd, F_SETLK, &fl);
        (void)!::write(zprava[1], "k", 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(zprava[0], &c, 1), 1);
    SmazZamkyParadoxu(les);
    ::kill(dite, SIGKILL);
    ::waitpid(dite, nullptr, 0);
    ::close(zprava[0]);
    ::close(zprava[1]);

    EXPECT_FALSE(fs::exists(stary));
    EXPECT_FALSE(fs::exists(phs));
    EXPECT_FALSE(fs::exists(cis));
    EXPECT_TRUE(fs::exists(drzeny));
    EXPECT_TRUE(fs::exists(jiny));
    // Only the held file is reported; the three deleted ones pass in silence.
    ASSERT_EQ(warnings.Texts().size(), 1u);
    EXPECT_NE(warnings.Texts()[0].find("Paradox.lck"), std::string::npos);

    // Nothing to delete and no sibling: nothing happens, nothing is reported.
    SmazZamkyParadoxu(d.Mkdir("jinde/prazdny"));
    EXPECT_EQ(warnings.Texts().size(), 1u);
}

TEST(ParadoxLocks, ReadOnlyDirectoryOpensWithTheDirectoryLockAndStaysUntouched) {
    ScratchDir d;
    const std::string dir = d.Mkdir("ro");
    TaxacniTabulky(dir, true, true);
    Pruchozi(dir);
    const auto pred = Vypis(dir);
    fs::permissions(dir, fs::perms(0555));
    // Results 1 to 3 tell which step failed in the child.
    const int vysledek = BezPrav([&] {
        db::TDatabase databaze("Db_ro", dir);
        NastavDatabaziJenProCteni(databaze);
        if (!databaze.Connected() || !databaze.ReadOnly) return 1;
        if (!databaze.DirectoryReadOnly()) return 2;
        db::TTable t;
        t.DatabaseName = "Db_ro";
        t.TableName = "LHC.DB";
        t.Open();
        if (t.CanModify()) return 3;
        t.Close();
        return 0;
    });
    // Needed for the writable half below and for removing the folder's files at the end.
    fs::permissions(dir, fs::perms(0755));
    EXPECT_EQ(vysledek, 0);
    EXPECT_EQ(Vypis(dir), pred);

    // A writable directory gets no directory lock.
    db::TDatabase databaze("Db_rw", dir);
    NastavDatabaziJenProCteni(databaze);
    EXPECT_TRUE(databaze.ReadOnly);
    EXPECT_FALSE(databaze.DirectoryReadOnly());
    EXPECT_EQ(Vypis(dir), pred);
}

}  // namespace
