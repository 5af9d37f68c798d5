/*
 * Checks the text dump of a model file and its return codes. One test saves a small graph, renames
 * a class inside the saved bytes and compares the whole printed tree; the other gives a cut file
 * and an absent one and expects code 1 with the cause on the error stream.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "framework/modelfile/model_dump.h"
#include "model_test_classes.h"

using namespace mftest;

TEST(ModelDump, PrintsTheTreeValuesSharingAndWarnings) {
    RegisterTestClasses();
    TMfItem root;
    root.SetName("root");
    root.Title = "Lesní";
    auto* a = new TMfItem();
    a->SetName("a");
    root.SetNextElement(a);
    auto* b = new TMfItem();
    b->SetName("b");
    root.SetNextElement(b);
    auto* shared = new TMfValue();
    shared->N = 7;
    a->SetNextElement(shared);
    b->SetNextElement(shared);
    b->Link = a;
    auto* part = new TMfValue();
    part->S = "in";
    root.SetPart(part);
    const std::string path = OutputPath("dump.qrm");
    Save(&root, path);
    // A class the reader no longer knows.
    std::string bytes = ReadBytes(path);
    // The new name is as long as the old one, so the length stored before it stays right. The name
    // stands once, in the class entry, so this single replacement affects both the shared value
    // and the part.
    bytes.replace(bytes.find("TMfValue"), 8, "TMfValuX");
    WriteBytes(path, bytes);

    std::ostringstream out, err;
    ASSERT_EQ(DumpModelFile(path, out, err), 0) << err.str();
    // File indexes follow the writing order, children first: shared value 0, a 1, b 2, root 3. An
    // ID of 0 is left out of the file, so the shared value shows no .ID line.
    const std::string expected =
        "TMfItem \"root\" #3\n"
        "  .ID = 3\n"
        "  .Name = \"root\"\n"
        "  .Letter = 'A'\n"
        "  .Title = \"Lesní\"\n"
        "  .Part = in place:\n"
        "    TMfValuX ? #4\n"
        "      .ID = 4\n"
        "      .S = \"in\"\n"
        "  TMfItem \"a\" #1\n"
        "    .ID = 1\n"
        "    .Name = \"a\"\n"
        "    .Letter = 'A'\n"
        "    TMfValuX ? #0\n"
        "      .N = 7\n"
        "  TMfItem \"b\" #2\n"
        "    .ID = 2\n"
        "    .Name = \"b\"\n"
        "    .Letter = 'A'\n"
        "    .Link = -> TMfItem \"a\" #1\n"
        "    TMfValuX ? #0 (shared, above)\n"
        "Warnings:\n"
        "  TMfValuX - Unknown class !\n"
        "  TMfValuX ? lost property: N\n"
        "  TMfValuX ? lost property: S\n";
    EXPECT_EQ(out.str(), expected);
}

TEST(ModelDump, FailsWithTheReadersError) {
    const std::string path = OutputPath("dump-bad.qrm");
    // The signature is whole, but the data ends after a string tag, before the length.
    WriteBytes(path, "QRM0\x06");
    std::ostringstream out, err;
    EXPECT_EQ(DumpModelFile(path, out, err), 1);
    EXPECT_NE(err.str().find("qrmdump: " + path + ": "), std::string::npos) << err.str();
    std::ostringstream out2, err2;
    EXPECT_EQ(DumpModelFile(OutputPath("nowhere.qrm"), out2, err2), 1);
    EXPECT_EQ(err2.str(), "qrmdump: Soubor " + OutputPath("nowhere.qrm") + " neexistuje!\n");
}
