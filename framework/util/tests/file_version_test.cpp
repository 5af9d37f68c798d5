/*
 * Reads version information out of files through TFileVersion and checks its numbers, strings and
 * error texts. The good case is the test program itself, which carries a version block compiled in
 * below. The bad cases are small files written with one defect each. Setting the file name
 * triggers the read, and the getters then report what it left behind.
 */
#include "framework/util/file_version.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/core/properties.h"
#include "platform/os/version_info.h"
#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Nothing refers to this constant, so the used attribute keeps it in the executable, where the
// test finds it through /proc/self/exe.
[[gnu::used]] constexpr auto kTestVersion = os::VersionBlock<
    "#FileVersion=17.2.3.45", "#FileFlagsMask=63", "#FileFlags=0", "#Translation=0405 04E2",
    "FileVersion=17.2.3.45", "ProductName=Zkušební program", "CompanyName=">::Bytes;

// Puts filler before the marker, so the block has to be searched for, and closes the entry list
// with one more NUL.
fs::path WriteBlockFile(const char* name, const std::string& entries) {
    const fs::path p = testsupport::ScratchDir() / name;
    testsupport::WriteBytes(p, "head" + os::VersionMarker() + entries + '\0');
    return p;
}

}  // namespace

TEST(FileVersion, ReadsTheProgramsOwnBlock) {
    TFileVersion v;
    EXPECT_EQ(v.Error(), "Empty FileName");
    v.SetFileName("/proc/self/exe");
    EXPECT_EQ(v.FileName(), "/proc/self/exe");
    EXPECT_EQ(v.Error(), "");
    EXPECT_EQ(v.MajorVersion(), 17);
    EXPECT_EQ(v.MinorVersion(), 2);
    EXPECT_EQ(v.Release(), 3);
    EXPECT_EQ(v.Build(), 45);
    EXPECT_EQ(v.FileFlagsMask(), 63u);
    EXPECT_EQ(v.FileVersion(), "17.2.3.45");
    EXPECT_EQ(v.ProductName(), "Zkušební program");
    // An entry that is present but empty gives a placeholder text, while LegalCopyright, absent
    // from the block, gives an empty string.
    EXPECT_EQ(v.CompanyName(), "No CompanyName");
    EXPECT_EQ(v.LegalCopyright(), "");
    // The name comes from the first half of the translation, 0405, the Windows language identifier
    // for Czech.
    EXPECT_EQ(v.Language(), "Czech");
}

TEST(FileVersion, ErrorsOfOtherFiles) {
    struct Case { std::string entries; std::string error; };
    // The s suffix keeps the NULs that end the entries; a plain literal would be cut at the first
    // one.
    const Case cases[] = {
        {"A=1\0"s, "No FixedInfo"},
        {"#FileVersion=1.2\0"s, "Bad size of FixedInfo"},
        {"#FileVersion=1.2.3.4\0#Translation=zz\0"s, "No Language Info"},
    };
    for (const auto& c : cases) {
        TFileVersion v;
        v.SetFileName(WriteBlockFile("block.bin", c.entries).string());
        EXPECT_EQ(v.Error(), c.error);
        EXPECT_EQ(v.MajorVersion(), 0);
        EXPECT_EQ(v.FileVersion(), "");
    }
    TFileVersion v;
    v.SetFileName(QUIRA_SOURCE_DIR "/CMakeLists.txt");
    EXPECT_EQ(v.Error(), "InfoSize=0");
    EXPECT_EQ(v.MajorVersion(), 0);
    EXPECT_EQ(v.Language(), "");
    // Without a translation the numbers read but the strings are empty.
    v.SetFileName(WriteBlockFile("notr.bin", "#FileVersion=1.2.3.4\0FileVersion=x\0"s).string());
    EXPECT_EQ(v.Error(), "");
    EXPECT_EQ(v.MajorVersion(), 1);
    EXPECT_EQ(v.FileVersion(), "");
}

TEST(FileVersion, PublishesItsPropertiesByName) {
    TFileVersion v;
    // Assigning the published name reads the file just as SetFileName does.
    EXPECT_TRUE(SetPropertyByName(&v, "FileName", "/proc/self/exe"));
    EXPECT_EQ(GetPropertyValueByName(&v, "MajorVersion"), "17");
    EXPECT_EQ(GetPropertyValueByName(&v, "ProductName"), "Zkušební program");
    EXPECT_EQ(GetPropertyValueByName(&v, "Error"), "");
}
