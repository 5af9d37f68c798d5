// Rich text of coloured runs without a window: escapes, Unicode, skipped groups, and a written
// text read back.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/text/rtf_text.h"
#include "test_support/scratch_dir.h"
#include "test_support/shell_output.h"

namespace {

TEST(RtfText, RtfReaderTakesEscapesUnicodeAndSkipsUnknownGroups) {
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
        "{\\*\\generator hidden;}\\cf1 \\'9e\\u269?x\\line y\\par\\unknown7 z}";
    std::string text;
    for (const auto& run : ReadRtf(rtf)) {
        text += run.text;
        // \cf1 comes before the first visible character, so text in another colour would have
        // leaked from a skipped group.
        EXPECT_EQ(run.color, gfx::clRed) << run.text;
    }
    EXPECT_EQ(text, "žčx\ny\nz");
}

TEST(RtfText, WrittenRunsReadBackWithTheirColoursAndCodePage1250) {
    const std::vector<TRtfRun> runs = {{"Žluťoučký {kůň}\\", gfx::clBlack}, {"\n", gfx::clBlack}, {"modrá", gfx::clBlue}};
    const std::string rtf = WriteRtf(runs, "Courier New", 10);
    EXPECT_NE(rtf.find("\\ansicpg1250"), std::string::npos);
    EXPECT_NE(rtf.find("\\fs20 "), std::string::npos);
    // 0xC5 is the first UTF-8 byte of "Ž", "ť", "ů" and "ň", so one left in the output would
    // betray unconverted text.
    EXPECT_EQ(rtf.find("\xC5"), std::string::npos) << "no UTF-8 bytes in the file";
    std::string text;
    std::vector<gfx::TColor> colours;
    for (const auto& r : ReadRtf(rtf)) {
        text += r.text;
        colours.push_back(r.color);
    }
    EXPECT_EQ(text, "Žluťoučký {kůň}\\\nmodrá");
    EXPECT_EQ(colours.back(), gfx::clBlue);

    // The checks above have already run by now; without the tool just the reading by an
    // independent program is skipped.
    if (!testsupport::HaveTool("unrtf")) GTEST_SKIP() << "unrtf not installed";
    const std::string soubor = (testsupport::ScratchDir() / "runs.rtf").string();
    std::ofstream(soubor, std::ios::binary) << rtf;
    const std::string precteno = testsupport::ShellOutput("unrtf --text '" + soubor + "' 2>/dev/null");
    // Stops before "á", so the result does not depend on the encoding the tool prints in.
    EXPECT_NE(precteno.find("modr"), std::string::npos) << precteno;
}

}  // namespace
