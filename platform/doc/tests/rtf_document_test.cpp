/*
 * Tests the RTF writer, first against the exact control words it should produce and then against
 * what unrtf reads back. One sample document serves both: it holds accented letters, characters
 * outside the code page, characters that RTF reserves, and changes of alignment, size and tab
 * stops. The last case checks that a save that is killed or fails leaves the earlier file as it
 * was.
 */
#include "platform/doc/rtf_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "test_support/bytes.h"
#include "test_support/outside_readers.h"
#include "test_support/save_safety.h"
#include "test_support/shell_output.h"
#include "test_support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using doc::TAlignment;
using doc::TRtfDocument;

// The afforestation-by-species list's frame: head line, title, headings.
TRtfDocument SpeciesList() {
    TRtfDocument d;
    d.SetDefaultFont("Arial", 238, 10);
    // Tab stops and sizes are given in points. The file has twentieths of a point for the stops,
    // so 200 becomes \tx4000, and half points for the size, so 10 becomes \fs20.
    d.SetTabStops({200, 320});
    d.AddLine("LHC Ukázka\t\tPlatnost: 2020-2029");
    // Settings hold for the lines added after them until they are changed, so the title's
    // centring, size and bold have to be taken back below.
    d.SetAlignment(TAlignment::Center);
    d.SetSize(14);
    d.SetBold(true);
    d.AddLine("Zalesnění po dřevinách");
    d.SetAlignment(TAlignment::Left);
    d.SetSize(10);
    d.SetBold(false);
    d.AddLine();
    d.SetTabStops({10, 90, 180});
    d.AddLine("\tDřevina\tHolina [ha]\t%");
    // Extends the heading line just added. Its size and underline belong to this piece alone; the
    // next line is back at 10 points.
    d.AppendToLine("  (včetně neumístěných těžeb)", {.Size = 8, .Underline = true});
    // Braces and backslash need escaping, the Greek letter and the emoji lie outside code page
    // 1250, and the line end splits the text in two, the second line being "2".
    d.AddLine("\t{\\}\tα 😀\t1\r\n2");
    return d;
}

TEST(RtfDocument, WritesFontsAlignmentTabStopsAndCarriedAttributes) {
    const std::string rtf = SpeciesList().Rtf();
    // Letters of code page 1250 appear as hex bytes, ě as \'ec. Others are signed 16-bit numbers
    // with "?" as the substitute: α is 945, and the emoji's surrogates D83D and DE00 become 55357
    // - 65536 = -10179 and 56832 - 65536 = -8704. A control word needs a blank before a letter or
    // digit, as in "\tab 1", but not before "%".
    for (const char* part : {"{\\rtf1\\ansi\\ansicpg1250", "{\\f0\\fnil\\fcharset238 Arial;}",
                             "\\pard\\ql\\tx4000\\tx6400\\plain\\f0\\fs20 LHC Uk\\'e1zka\\tab\\tab Platnost: 2020-2029\\par",
                             "\\pard\\qc\\tx4000\\tx6400\\plain\\f0\\fs28\\b Zalesn\\'ecn\\'ed po d\\'f8evin\\'e1ch\\par",
                             "\\pard\\ql\\tx4000\\tx6400\\plain\\f0\\fs20\\par",
                             "\\tx200\\tx1800\\tx3600\\plain\\f0\\fs20 \\tab D\\'f8evina\\tab Holina [ha]\\tab%"
                             "\\plain\\f0\\fs16\\ul   (v\\'e8etn\\'ec neum\\'edst\\'ecn\\'fdch t\\'ec\\'9eeb)\\par",
                             "\\tab\\{\\\\\\}\\tab\\u945? \\u-10179?\\u-8704?\\tab 1\\par\n\\pard\\ql\\tx200\\tx1800\\tx3600\\plain\\f0\\fs20 2\\par"})
        EXPECT_NE(rtf.find(part), std::string::npos) << part << "\n" << rtf;
    const TRtfDocument d = SpeciesList();
    // Head line, title, empty line, headings and the two lines from the split text make 6.
    // LineText counts from 0, so 3 is the headings with the appended piece.
    EXPECT_EQ(d.LineCount(), 6);
    EXPECT_EQ(d.LineText(3), "\tDřevina\tHolina [ha]\t%  (včetně neumístěných těžeb)");
}

// The text unrtf reads, through its HTML output (its plain-text output ignores the code page).
std::string ReadWithUnrtf(const fs::path& file) {
    // 2>&1 puts unrtf's own messages into the text as well, so they show up when a check fails.
    return testsupport::ShellOutput("unrtf --html " + testsupport::ShellQuote(file.string()) + " 2>&1 | " +
                                    testsupport::kDebianPython +
                                    " -c 'import sys, html, re; print(html.unescape(re.sub(\"<[^>]*>\", \"\", sys.stdin.read())))'");
}

TEST(RtfDocument, UnrtfReadsTheTextBackUnchanged) {
    QUIRA_REQUIRE_READER(testsupport::MissingTool("unrtf"));
    const auto dir = testsupport::ScratchDir();
    SpeciesList().SaveToFile(dir / "SZalDr.rtf");
    const std::string text = ReadWithUnrtf(dir / "SZalDr.rtf");
    for (const char* part : {"Zalesnění po dřevinách", "Dřevina", "včetně neumístěných těžeb", "{\\}", "α"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // An empty document opens too.
    TRtfDocument empty;
    empty.SaveToFile(dir / "SPelgon.rtf");
    const std::string html = testsupport::ShellOutput("unrtf --html " + testsupport::ShellQuote((dir / "SPelgon.rtf").string()) + " 2>&1");
    EXPECT_NE(html.find("</html>"), std::string::npos) << html;
    // "rror" matches both "Error" and "error".
    EXPECT_EQ(html.find("rror"), std::string::npos) << html;
}

TEST(RtfDocument, AFailedOrKilledSaveLeavesTheOldFile) {
    const auto dir = testsupport::ScratchDir();
    const fs::path file = dir / "SVychova.rtf";
    SpeciesList().SaveToFile(file);
    const std::string before = ReadBytes(file);
    TRtfDocument large;
    // At more than 300 characters a line this comes to over 1.5 million, far from the short list
    // saved first, so even a partly written file would be noticed.
    for (int i = 0; i < 5000; ++i) large.AddLine("\t" + std::to_string(i) + "\tProřezávky\t" + std::string(300, 'x'));
    ASSERT_TRUE(testsupport::KillWhileSaving(file, [&] { large.SaveToFile(file); }));
    EXPECT_TRUE(ReadBytes(file) == before);

    // The same document is saved again where the folder refuses writing; the message has to name
    // the target file.
    const std::string message = testsupport::FailureInReadOnlyFolder(dir, [&] { large.SaveToFile(file); });
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_TRUE(ReadBytes(file) == before);
}

}  // namespace
