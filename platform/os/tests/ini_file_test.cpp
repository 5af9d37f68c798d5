/*
 * Drives the ini reader and writer through real files in a scratch folder and compares the
 * resulting bytes, so layout, line ends and encoding are checked along with the values. The files
 * hold code page 1250 bytes while the calls pass and return UTF-8. Each test writes its starting
 * file, or leaves it out, before the object is used, and several then change it through the object
 * and read the raw file back.
 */
#include "platform/os/ini_file.h"

#include <gtest/gtest.h>

#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// The sample mixes blanks around "=", trailing blanks, a quoted value, an empty line and a line
// without "=". The literal is split after \xE8 because a hex escape would otherwise swallow the
// following "e".
const char* kSample =
    "; settings\r\n"
    "[DATABASE]\r\n"
    "DATA = PATH=C:\\LHC\\DATA  \r\n"
    "Manager=NE\r\n"
    "Quoted=\" a b \"\r\n"
    "\r\n"
    "[Sestavy]\r\n"
    "Jazyk=\xE8" "esky\r\n"
    "loose line\r\n";

}  // namespace

TEST(IniFile, ReadsWithProfileSemantics) {
    fs::path dir = testsupport::ScratchDir();
    testsupport::WriteBytes(dir / "qdl.ini", kSample);
    // The file is made as qdl.ini and opened as QDL.INI, so the lookup on disk must ignore case as
    // well.
    os::TIniFile ini((dir / "QDL.INI").string());
    EXPECT_EQ(ini.ReadString("database", "data", "x"), "PATH=C:\\LHC\\DATA");
    EXPECT_EQ(ini.ReadString("Database", "MANAGER", "ANO"), "NE");
    // The quotes go but the blanks inside them stay, whereas the unquoted DATA value loses its
    // trailing blanks.
    EXPECT_EQ(ini.ReadString("DATABASE", "Quoted", ""), " a b ");
    EXPECT_EQ(ini.ReadString("DATABASE", "missing", "def"), "def");
    EXPECT_EQ(ini.ReadString("nosection", "DATA", "def"), "def");
    EXPECT_EQ(ini.ReadString("SESTAVY", "jazyk", ""), "česky");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"DATABASE", "Sestavy"}));
    EXPECT_EQ(ini.ReadSection("database"), (std::vector<std::string>{"DATA", "Manager", "Quoted"}));
    // A line without "=" is listed as a name with an empty value, hence the added "=".
    EXPECT_EQ(ini.ReadSectionValues("sestavy"),
              (std::vector<std::string>{"Jazyk=česky", "loose line="}));
    EXPECT_TRUE(ini.SectionExists("sestavy"));
    EXPECT_TRUE(ini.ValueExists("DATABASE", "manager"));
    // The word comes from the comment line above the first section, which must not count as a key.
    EXPECT_FALSE(ini.ValueExists("DATABASE", "settings"));
}

TEST(IniFile, MissingFileReadsEmptyAndTheFirstWriteCreatesIt) {
    fs::path dir = testsupport::ScratchDir();
    os::TIniFile ini((dir / "Dexa.ini").string());
    EXPECT_EQ(ini.ReadString("Vypoctene LHC", "A1_LHC_KOD", "d"), "d");
    EXPECT_TRUE(ini.ReadSections().empty());
    // Reading must not create the file; only the first write does.
    EXPECT_FALSE(fs::exists(dir / "Dexa.ini"));
    ini.WriteString("Vypoctene LHC", "A1_LHC_NAZ", "Křtiny");
    ini.WriteString("Vypoctene LHC", "A1_LHC_KOD", "101");
    ini.WriteString("Sestavy", "jazyk", "cesky");
    // Keys keep the order of writing, a new section is set off by one blank line, and "ř" is
    // stored as the single byte F8.
    EXPECT_EQ(testsupport::ReadBytes(dir / "Dexa.ini"),
              "[Vypoctene LHC]\r\nA1_LHC_NAZ=K\xF8tiny\r\nA1_LHC_KOD=101\r\n\r\n[Sestavy]\r\njazyk=cesky\r\n");
}

// Rewriting a value may not reformat its neighbours: the odd spacing of the DATA line, the comment
// and the loose line must come back byte for byte.
TEST(IniFile, WritesTouchOnlyTheirOwnLines) {
    fs::path dir = testsupport::ScratchDir();
    testsupport::WriteBytes(dir / "qdl.ini", kSample);
    os::TIniFile ini((dir / "qdl.ini").string());
    ini.WriteString("database", "manager", "ANO");     // existing key keeps its spelling and place
    ini.WriteString("Database", "IS_KARN", "C:\\");    // new key after the last one, before the blank
    ini.WriteString("Sestavy", "Jazyk", "nemecky");
    EXPECT_EQ(testsupport::ReadBytes(dir / "qdl.ini"),
              "; settings\r\n"
              "[DATABASE]\r\n"
              "DATA = PATH=C:\\LHC\\DATA  \r\n"
              "Manager=ANO\r\n"
              "Quoted=\" a b \"\r\n"
              "IS_KARN=C:\\\r\n"
              "\r\n"
              "[Sestavy]\r\n"
              "Jazyk=nemecky\r\n"
              "loose line\r\n");
    ini.DeleteKey("DATABASE", "quoted");
    ini.EraseSection("sestavy");
    // The blank line stays because it stands before the [Sestavy] header and so belongs to the
    // section that is kept.
    EXPECT_EQ(testsupport::ReadBytes(dir / "qdl.ini"),
              "; settings\r\n[DATABASE]\r\nDATA = PATH=C:\\LHC\\DATA  \r\nManager=ANO\r\nIS_KARN=C:\\\r\n\r\n");
}

TEST(IniFile, KeepsLfEndingsAndAnUnterminatedLastLine) {
    fs::path dir = testsupport::ScratchDir();
    testsupport::WriteBytes(dir / "a.ini", "[S]\nk=1");
    os::TIniFile ini((dir / "a.ini").string());
    // The last line "k=1" has no line end, so one must be added before "n=2"; without it the two
    // would join into one value. The new lines use LF like the rest of the file.
    ini.WriteString("S", "n", "2");
    ini.WriteString("T", "m", "3");
    EXPECT_EQ(testsupport::ReadBytes(dir / "a.ini"), "[S]\nk=1\nn=2\n\n[T]\nm=3\n");
}

// Two objects on one file, opened under different spellings, must each see the other's writes, so
// neither may answer from stale contents.
TEST(IniFile, SeesChangesMadeThroughAnotherObject) {
    fs::path dir = testsupport::ScratchDir();
    os::TIniFile a((dir / "x.ini").string());
    os::TIniFile b((dir / "X.INI").string());
    a.WriteString("S", "k", "1");
    EXPECT_EQ(b.ReadString("s", "K", ""), "1");
    b.WriteString("s", "K", "2");
    EXPECT_EQ(a.ReadString("S", "k", ""), "2");
}

TEST(IniFile, IntegersAndBooleans) {
    fs::path dir = testsupport::ScratchDir();
    // "$1F" and "0x10" are both hexadecimal, 31 and 16. "12abc" and the empty value are no numbers
    // and give the default -1, while the blanks around -7 are ignored.
    testsupport::WriteBytes(dir / "n.ini", "[S]\na=38\nb=$1F\nc=0x10\nd=12abc\ne=\nf= -7 \n");
    os::TIniFile ini((dir / "n.ini").string());
    struct Case { const char* key; int expected; };
    for (const Case& c : {Case{"a", 38}, {"b", 31}, {"c", 16}, {"d", -1}, {"e", -1}, {"f", -7}, {"zz", -1}})
        EXPECT_EQ(ini.ReadInteger("S", c.key, -1), c.expected) << c.key;
    // The stored value is 38, so a number other than 1 also reads as true.
    EXPECT_TRUE(ini.ReadBool("S", "a", false));
    EXPECT_TRUE(ini.ReadBool("S", "zz", true));
    ini.WriteBool("S", "g", false);
    ini.WriteInteger("S", "h", -12);
    EXPECT_EQ(ini.ReadString("S", "g", ""), "0");
    EXPECT_EQ(ini.ReadInteger("S", "h", 0), -12);
}

TEST(IniFile, UnwritableFileRaises) {
    fs::path dir = testsupport::ScratchDir();
    // The parent folders do not exist and the write must not create them; it has to raise instead.
    os::TIniFile ini((dir / "no" / "such" / "dir.ini").string());
    EXPECT_THROW(ini.WriteString("S", "k", "v"), os::EIniFileException);
    // With drive Y unmapped the path has no native form: reads fall back to the default, writes
    // raise.
    os::TIniFile unmapped("Y:\\x.ini");
    EXPECT_EQ(unmapped.ReadString("S", "k", "d"), "d");
    EXPECT_THROW(unmapped.WriteString("S", "k", "v"), os::EIniFileException);
}

TEST(IniFile, CzechNamesCompareIgnoringCase) {
    fs::path dir = testsupport::ScratchDir();
    testsupport::WriteBytes(dir / "c.ini", "[\xC8\xEDseln\xEDk]\r\n\xDA\xE8" "et=1\r\n");  // [Číselník] Účet=1
    os::TIniFile ini((dir / "c.ini").string());
    // Case is ignored for accented letters too, after the stored bytes have been decoded;
    // comparing ASCII letters alone would miss both names.
    EXPECT_EQ(ini.ReadString("ČÍSELNÍK", "účet", ""), "1");
    ini.WriteString("číselník", "ÚČET", "2");
    // Only the value changes: the section and key keep the spelling of the file, not that of the
    // call.
    EXPECT_EQ(testsupport::ReadBytes(dir / "c.ini"), "[\xC8\xEDseln\xEDk]\r\n\xDA\xE8" "et=2\r\n");
}
