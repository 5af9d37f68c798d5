/*
 * Checks the file elements against real files in a temporary directory that the fixture creates
 * before a test and removes after it. Trees are compared as one line of text listing names and
 * classes, which covers order, nesting and the chosen element type together. The drive test
 * redirects letters in the shared drive table and puts the old folders back. The last test saves a
 * tree, changes the files and loads the model, to show that loading leaves the disk as it is.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/files/file_elements.h"
#include "framework/modelfile/model_reader.h"
#include "framework/modelfile/model_writer.h"
#include "framework/registry/class_registry.h"
#include "framework/world/world.h"
#include "platform/os/paths.h"

namespace {

namespace fs = std::filesystem;

// Gives a test its own directory in root, along with helpers to fill it and to print an element
// tree.
class FileElementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRunTimeClasses();
        RegisterFileElementClasses();
        // The process id and the test's name keep runs that happen at the same time out of each
        // other's files.
        root = fs::temp_directory_path() / ("quira_files_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left behind.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        std::error_code ec;
        // Tests take write permission away, so it is given back before deleting; root comes first
        // because its contents can be listed only with access to it. Errors go to ec, so that
        // cleaning up does not throw.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto& e : fs::recursive_directory_iterator(root, ec))
            fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }
    // Creates missing parent directories and returns the full path. The stream is a temporary, so
    // the text is written and the file closed before the path is returned.
    std::string Write(const std::string& rel, const std::string& text = "x") {
        const fs::path p = root / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
        return p.string();
    }
    // "name:class" of the children, nested ones in brackets.
    static std::string Tree(TEntity* e) {
        std::string out;
        for (int i = 0; i < e->GetCount(); ++i) {
            TElement* c = e->GetElement(i);
            if (!out.empty()) out += " ";
            out += c->GetName() + ":" + c->ClassName();
            // Brackets appear only for a directory with children, so an empty one prints like a
            // file but with its own class name.
            if (auto* d = As<TDirectoryElement>(c); d && d->GetCount() > 0) out += "[" + Tree(d) + "]";
        }
        return out;
    }
    fs::path root;
};

TEST_F(FileElementsTest, ADirectoryReadsItsTreeInNameOrder) {
    Write("a.txt");
    // The upper-case extension makes this a unit element, while d.pas below stays a plain file.
    // The section supplies the values that the unit's properties read.
    Write("b.PAS", "[Unit_Description]\nDescription=Popis jednotky\nVersion=2\n");
    Write("d.pas");
    Write("sub/c.txt");
    fs::create_directories(root / "sub" / "inner");
    TDirectoryElement dir;
    dir.SetFileName(root.string());
    EXPECT_EQ(Tree(&dir),
              "a.txt:TFileElement b.PAS:TPascalUnitElement d.pas:TFileElement "
              "sub:TDirectoryElement[c.txt:TFileElement inner:TDirectoryElement]");
    auto* unit = As<TPascalUnitElement>(dir.GetElement(1));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetPropertyText("Description"), "Popis jednotky");
    EXPECT_EQ(unit->GetPropertyText("Version"), "2");
    // A key that is absent from the section reads as empty text.
    EXPECT_EQ(unit->GetPropertyText("Topic"), "");
    EXPECT_EQ(As<TFileElement>(dir.GetElement(0))->GetFilePath(), root.string() + "/");

    // The same name in other letter case does not read again, nor does a child directory.
    Write("e.txt");
    // With e.txt on disk a new scan would find five entries, so a count of 4 proves that the
    // upper-case name was taken for the present one.
    std::string upper = root.string();
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    dir.SetFileName(upper);
    EXPECT_EQ(dir.GetCount(), 4);
    auto* sub = As<TDirectoryElement>(dir.GetElement(3));
    // The element is held by dir, so the name is ignored; reading root instead would change its
    // count of 2.
    sub->SetFileName(root.string());
    EXPECT_EQ(sub->GetCount(), 2);

    TDirectoryElement dirs;
    // Set before the name, because assigning the name scans at once.
    dirs.DirOnly = true;
    dirs.SetFileName(root.string());
    EXPECT_EQ(Tree(&dirs), "sub:TDirectoryElement[inner:TDirectoryElement]");
}

TEST_F(FileElementsTest, ALinkBackUpIsListedOnceAndNotEntered) {
    Write("sub/c.txt");
    // While sub is read, root and sub are both on the stack. The link has root's identity, so it
    // gets an element without children; entering it would recurse without end.
    fs::create_directory_symlink(root, root / "sub" / "up");
    TDirectoryElement dir;
    dir.SetFileName(root.string());
    EXPECT_EQ(Tree(&dir), "sub:TDirectoryElement[c.txt:TFileElement up:TDirectoryElement]");
}

TEST_F(FileElementsTest, FilePropertiesReadAndChangeTheFile) {
    const std::string report = Write("report", "12345");
    TFileElement f;
    f.SetFileName(report);
    EXPECT_EQ(f.GetFileExt(), "");
    for (const char* ext : {"txt", ".txt"}) {
        // Starts again from the bare name, so that both spellings add an extension instead of the
        // second one replacing the first.
        f.SetFileName(report);
        f.SetFileExt(ext);
        EXPECT_EQ(f.GetFileName(), report + ".txt") << ext;
    }
    f.SetFileName(report);
    // Assigning a name does not read the file; the size stays 0 until ReadInfo is set.
    EXPECT_EQ(f.GetFileSize(), 0);
    f.SetReadInfo(true);
    EXPECT_EQ(f.GetFileSize(), 5);
    EXPECT_GT(f.GetFileTime(), 40000);
    EXPECT_FALSE(f.HasAttr(faReadOnly));

    f.SetPropertyText("FileTimeString", "1.2.2003 10:20:30");
    // This text does not parse and must leave the date set just before. Reading the entry back
    // from disk then shows that the file itself was dated, to the second.
    f.SetPropertyText("FileTimeString", "neni datum");
    f.SetReadInfo(true);
    EXPECT_EQ(f.GetFileTimeString(), "1.2.2003 10:20:30");

    f.SetPropertyBoolean("AttrReadOnly", true);
    EXPECT_EQ(fs::status(report).permissions() & fs::perms::owner_write, fs::perms::none);
    // Reads the entry again, so the bit checked next comes from the file's permissions and not
    // from the value just stored.
    f.SetReadInfo(true);
    EXPECT_TRUE(f.GetPropertyBoolean("AttrReadOnly"));
    f.SetPropertyBoolean("AttrReadOnly", false);

    f.SetName("new.txt");
    EXPECT_TRUE(fs::exists(root / "new.txt"));
    EXPECT_EQ(f.GetFileName(), (root / "new.txt").string());
    EXPECT_EQ(f.GetUpperName(), "NEW.TXT");
    // The target directory does not exist, so neither the stored name nor the file may change.
    f.SetName("missing/other.txt");  // the rename fails
    EXPECT_EQ(f.GetFileName(), (root / "new.txt").string());
    EXPECT_TRUE(fs::exists(root / "new.txt"));
    // A file that is not where FileName says is never renamed.
    TFileElement absent;
    absent.SetFileName((root / "nothing.txt").string());
    absent.SetName("new2.txt");
    EXPECT_FALSE(fs::exists(root / "new2.txt"));
}

class TFailingLoad : public Derive<TFailingLoad, TFileBasedEntity> {
public:
    using Derive::Derive;
    // Throws for any file, which leads SetFileName to error 13 once the file has been found.
    void LoadFromFile(const std::string&) override { throw std::runtime_error("vadný soubor"); }
};

TEST_F(FileElementsTest, FileBasedEntityErrors) {
    TFileBasedEntity e;
    e.SetFileName("");
    EXPECT_EQ(e.Error, 11);
    e.SetFileName((root / "chybi.txt").string());
    EXPECT_EQ(e.Error, 12);
    // The base class loads nothing, so an existing file is enough for Error to return from 12 to
    // 0.
    e.SetFileName(Write("je.txt"));
    EXPECT_EQ(e.Error, 0);
    TFailingLoad failing;
    failing.SetFileName(Write("je.txt"));
    EXPECT_EQ(failing.Error, 13);
    TFileModel m;
    // Path handling here is plain text work: no such file is needed, and the Windows separators
    // survive on any host.
    m.FileName = "C:\\DATA\\a.txt";
    EXPECT_EQ(m.GetPath(), "C:\\DATA\\");
    m.SetPath("D:\\JINDE");
    EXPECT_EQ(m.FileName, "D:\\JINDE\\a.txt");
}

TEST_F(FileElementsTest, DrivesFromTheDriveTable) {
    // A folder in shared memory lies on a RAM file system, which gives the drive test a second
    // type beside the hard disk.
    const fs::path ram = fs::path("/dev/shm") / ("quira_drive_" + std::to_string(::getpid()));
    if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
    fs::create_directories(ram);
    std::ofstream(ram / "r.txt") << "r";
    Write("disk/h.txt");
    // The drive table outlasts this test, so the folders of both letters are remembered and set
    // again at the end.
    const std::string keepC = os::DriveRoot('C'), keepD = os::DriveRoot('D');
    os::SetDriveRoot('C', (root / "disk").string());
    os::SetDriveRoot('D', ram.string());
    {
        TLocalComputerElement computer;
        std::vector<std::string> names;
        for (int i = 0; i < computer.GetCount(); ++i) names.push_back(computer.GetElement(i)->GetName());
        // Expects the temporary directory to be on a mount that counts as a hard disk; on a tmpfs
        // the name would be "C RAM Disk".
        const auto c = std::find(names.begin(), names.end(), "C HD");
        const auto d = std::find(names.begin(), names.end(), "D RAM Disk");
        ASSERT_NE(c, names.end());
        ASSERT_NE(d, names.end());
        EXPECT_LT(c, d);
        auto* drive = As<TLogicalDriveElement>(computer.GetElement(static_cast<int>(c - names.begin())));
        // Building the computer element names the drives without reading them, so there are no
        // children until Active is set.
        EXPECT_EQ(drive->GetCount(), 0);
        drive->SetActive(true);
        EXPECT_EQ(Tree(drive), "h.txt:TFileElement");
        drive->SetActive(false);
        EXPECT_EQ(drive->GetCount(), 0);
    }
    // The lower-case letter shows that the floppy test ignores case.
    EXPECT_EQ(TLogicalDriveElement::DriveTypeText(TDriveType::Removable, 'a'), "Floppy disk");
    EXPECT_EQ(TLogicalDriveElement::DriveTypeText(TDriveType::Removable, 'E'), "Removable disk");
    os::SetDriveRoot('C', keepC);
    os::SetDriveRoot('D', keepD);
    fs::remove_all(ram);
}

TEST_F(FileElementsTest, ReadingAModelLeavesTheFilesAlone) {
    Write("a.txt", "alfa");
    Write("b.txt", "beta");
    const fs::path model = root / "stromy.qrm";
    {
        auto dir = std::make_unique<TDirectoryElement>();
        dir->SetFileName((root).string());
        // Guards the setup: the model file does not exist yet, so the scan has to find just the
        // two text files.
        ASSERT_EQ(dir->GetCount(), 2);
        std::unique_ptr<TQuiraSaver> saver(TQuiraSaver::Create(model.string()));
        saver->SetInput(dir.get());
        saver->DoIt();
    }
    // Changed after saving: a re-dated and a read-only file, and a new one.
    TFileElement a;
    a.SetFileName((root / "a.txt").string());
    // This element is live and no model is being read, so the call dates the file on disk. The
    // saved model still holds the earlier time.
    a.SetFileTime(rtl::EncodeDate(2001, 5, 6) + rtl::EncodeTime(7, 8, 9));
    // The model was saved while b.txt was writable, so a load that applied the stored attributes
    // would give the permission back.
    fs::permissions(root / "b.txt", fs::perms::owner_write, fs::perm_options::remove);
    Write("c.txt");
    // Taken after the new date was set, so that a load applying the stored time would show as a
    // difference.
    const auto before = fs::last_write_time(root / "a.txt");

    std::unique_ptr<TQuiraLoader> loader(TQuiraLoader::Create(model.string()));
    loader->DoIt();
    std::unique_ptr<TElement> loaded(loader->GetOutput());
    auto* dir = As<TDirectoryElement>(loaded.get());
    ASSERT_NE(dir, nullptr);
    // The tree comes from the model and not from a new scan, which would also have listed c.txt
    // and the model file.
    EXPECT_EQ(Tree(dir), "a.txt:TFileElement b.txt:TFileElement");
    EXPECT_EQ(fs::last_write_time(root / "a.txt"), before);
    EXPECT_EQ(fs::status(root / "b.txt").permissions() & fs::perms::owner_write, fs::perms::none);
    std::ifstream in(root / "a.txt");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "alfa");
    // An envelope only stores too.
    std::unique_ptr<TElement> envelope(As<TElement>(dir->GetElement(0))->CreateEnvelope());
    EXPECT_TRUE(fs::exists(root / "a.txt"));
}

}  // namespace
