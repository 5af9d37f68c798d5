/*
 * Builds small folder trees on disk and checks how stored Windows paths are turned into native
 * ones: separators, letter case, drive letters and "..". Drive mappings and the program directory
 * are shared by the whole process, so the tests that change them put them back at their end;
 * otherwise later tests would see the changes.
 */
#include "platform/os/paths.h"

#include <gtest/gtest.h>

#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;

TEST(Paths, ResolvesExistingComponentsIgnoringCase) {
    fs::path dir = testsupport::ScratchDir();
    fs::create_directories(dir / "Data" / "LHC");
    testsupport::WriteBytes(dir / "Data" / "LHC" / "Etaz.DB", "x");
    // Each component differs from the disk in case, and both separators occur in one path because
    // the scratch folder's own part uses "/".
    std::string stored = dir.string() + "\\DATA\\lhc\\ETAZ.db";
    auto found = os::FindExisting(stored);
    ASSERT_TRUE(found);
    // The result carries the spelling of the disk, not that of the request.
    EXPECT_EQ(*found, dir / "Data" / "LHC" / "Etaz.DB");
    EXPECT_TRUE(os::FileExists(stored));
    EXPECT_FALSE(os::DirectoryExists(stored));
    EXPECT_TRUE(os::DirectoryExists(dir.string() + "/data/Lhc/"));
    // A file to be created keeps its spelling under the existing folders.
    EXPECT_EQ(os::ResolvePath(dir.string() + "\\data\\New.ini"), dir / "Data" / "New.ini");
    // ResolvePath answers for a file that is yet to be made, FindExisting only for one that is
    // there.
    EXPECT_FALSE(os::FindExisting(dir.string() + "\\data\\New.ini"));
}

// A path spelled as on disk (or a file to be made in a folder spelled so) resolves as the walk
// part by part would: "." and a closing separator dropped, ".." climbing by the names, not
// through a link, a file of another case found in its folder.
TEST(Paths, ExactSpellingResolvesAsTheWalk) {
    fs::path dir = testsupport::ScratchDir();
    fs::create_directories(dir / "Data" / "LHC");
    testsupport::WriteBytes(dir / "Data" / "Soubor.txt", "x");
    // The link gives ".." two possible meanings. For Odkaz/../Soubor.txt, climbing by name gives
    // Soubor.txt in the scratch folder, while following the link would end at Data/Soubor.txt.
    fs::create_directory_symlink(dir / "Data" / "LHC", dir / "Odkaz");
    const struct {
        std::string stored;
        fs::path resolved;
    } cases[] = {
        {dir.string() + "/Data/LHC", dir / "Data" / "LHC"},
        {dir.string() + "/Data/./LHC/", dir / "Data" / "LHC"},
        {dir.string() + "\\Data\\Soubor.txt", dir / "Data" / "Soubor.txt"},
        {dir.string() + "/Odkaz/../Soubor.txt", dir / "Soubor.txt"},
        {dir.string() + "/Data/LHC/../soubor.TXT", dir / "Data" / "Soubor.txt"},
        {dir.string() + "/Data/SOUBOR.txt", dir / "Data" / "Soubor.txt"},
        {dir.string() + "/Data/Nový.txt", dir / "Data" / "Nový.txt"},
        {dir.string() + "/data/Nova/x.txt", dir / "Data" / "Nova" / "x.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(os::ResolvePath(c.stored), c.resolved) << c.stored;
}

TEST(Paths, CzechLettersMatchIgnoringCase) {
    fs::path dir = testsupport::ScratchDir();
    fs::create_directories(dir / "Číselník");
    EXPECT_TRUE(os::DirectoryExists(dir.string() + "\\ČÍSELNÍK"));
}

TEST(Paths, DriveLettersMapThroughTheSetting) {
    fs::path dir = testsupport::ScratchDir();
    fs::create_directories(dir / "JVQ" / "Data");
    // This holds only while no QUIRA_DRIVE_ variable maps Q in the environment of the test run.
    EXPECT_TRUE(os::NativePath("Q:\\jvq\\data").empty());
    EXPECT_FALSE(os::DirectoryExists("Q:\\jvq\\data"));
    os::SetDriveRoot('q', dir.string());
    EXPECT_TRUE(os::DirectoryExists("Q:\\jvq\\data"));
    // A path without a separator after the colon starts at the drive's folder too; there is no
    // current directory per drive.
    EXPECT_TRUE(os::DirectoryExists("q:jvq\\DATA"));
    EXPECT_TRUE(os::DirectoryExists("Q:\\"));
    // Set with a small letter and removed with a capital one: both must name the same table entry.
    os::SetDriveRoot('Q', "");
    EXPECT_FALSE(os::DirectoryExists("Q:\\jvq\\data"));
    EXPECT_TRUE(os::NativePath("\\\\server\\share\\x").empty());
}

TEST(Paths, DrivePathsStayInsideTheirFolder) {
    const fs::path dir = testsupport::ScratchDir();
    fs::create_directories(dir / "drive" / "Data");
    // The file really exists beside the drive folder, so a false answer for it below comes from
    // the refusal and not from a missing file.
    testsupport::WriteBytes(dir / "secret", std::string("outside the drive"));
    os::SetDriveRoot('C', (dir / "drive").string());
    // Climbing is fine as long as it stays within the drive: Data, back to the root, then Data
    // again.
    EXPECT_TRUE(os::DirectoryExists("C:\\Data\\..\\Data\\.\\"));
    EXPECT_EQ(os::NativePath("C:\\Data\\..\\x.txt"), dir / "drive" / "x.txt");
    // The last path would end inside the drive folder again, yet it is refused because it leaves
    // the folder on the way.
    for (const char* escape : {"C:\\..\\secret", "C:\\..\\..\\..\\..\\etc\\passwd", "C:Data\\..\\..\\secret",
                               "C:/Data/../../secret", "C:\\..\\drive\\Data"}) {
        EXPECT_TRUE(os::NativePath(escape).empty()) << escape;
        EXPECT_FALSE(os::FileExists(escape)) << escape;
    }
    os::SetDriveRoot('C', "");
}

TEST(Paths, ApplicationDirIsTheExecutablesFolderUnlessOverridden) {
    std::string real = os::ApplicationDir();
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.back(), '/');
    // The check relies on the test program being named os_tests.
    EXPECT_TRUE(fs::exists(fs::path(real) / "os_tests"));
    os::SetApplicationDir("/tmp/x");
    // The missing closing "/" is added, so callers can append a file name directly.
    EXPECT_EQ(os::ApplicationDir(), "/tmp/x/");
    os::SetApplicationDir("");
    EXPECT_EQ(os::ApplicationDir(), real);
}
