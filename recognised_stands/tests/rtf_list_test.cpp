// The RTF list from small recognised stands tables written by the test: blocks per forest
// office, the row columns by MODEL, the tab stops, and the saved file read back by unrtf and
// LibreOffice.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/db/table.h"
#include "platform/rtl/date_time.h"
#include "recognised_stands/rtf_list.h"
#include "recognised_stands/stands_table.h"
#include "recognised_stands/tests/stands_fixture.h"
#include "shared_routines/result_table.h"
#include "test_support/outside_readers.h"
#include "test_support/scratch_dir.h"
#include "test_support/shell_output.h"

namespace {

namespace fs = std::filesystem;

using stands_fixture::TRadekUznanych;
using stands_fixture::ZapisTabulku;

const std::string kTitul = "Seznam porostů navržených k uznání ke sklizni osiva lesních dřevin";

// Turns the document into one string per line with its tabs kept, so the tests below can name a
// line by its index and compare whole rows, column breaks included.
std::vector<std::string> Radky(const doc::TRtfDocument& d) {
    std::vector<std::string> v;
    for (int i = 0; i < d.LineCount(); ++i) v.push_back(d.LineText(i));
    return v;
}

TEST(SeznamRTF, BlocksPerOfficeAndTheFellingColumnsByModel) {
    const fs::path adresar = testsupport::ScratchDir("pelgon_rtf");
    // Written out of order: the list sorts by office, then compartment.
    ZapisTabulku(adresar, {{202, "Brno", "", 4, "2", "DB", true, 120, 15},
                           {101, "Lhotice", "1a2", 7, "1", "SM", false, 0, 15},
                           {101, "Lhotice", "", 3, "12", "BK", true, 120, 0}});
    pelgon::TSeznamRTF s;
    s.VyplnSeznamRTF(adresar.string() + "/");
    const auto v = Radky(s.RichEdit1);
    const std::vector<std::string> hlavicka = {
        kTitul,
        "",
        "Lesní úřad:\tLhotice",
        "Vlastník lesa:\tObec Lhotice",
        "LHC (Název):\tOřechová Dolní",
        "Nájemce lesa:",
    };
    // Stops the test before the indexing below could run past the end. The 14 lines are the 12
    // heading lines of an office plus the two rows of Lhotice.
    ASSERT_GE(v.size(), 14u);
    for (std::size_t i = 0; i < hlavicka.size(); ++i) EXPECT_EQ(v[i], hlavicka[i]) << i;
    EXPECT_EQ(v[6], "Návrh zpracoval:\tTaxátor Šťastný\tDne:\t" + rtl::DateToStr(rtl::Now()));
    // The blank after the tab belongs to the data: the fixture's region name begins with one, and
    // the list has to pass it on untrimmed.
    EXPECT_EQ(v[7], "Přírodní lesní oblast:\t Drahanská vrchovina\tČíslo:\t30");
    EXPECT_EQ(v[8], "");
    EXPECT_EQ(v[9], "Označení porostní skupiny\tFeno\tDře\tVěk\tPlocha\tPlocha\tLVS\tHS\tZásoba\tNávrh výše obnovní těž.");
    EXPECT_EQ(v[10], "staré\tnové\ttyp\tvina\t\tskup\tdřev\t\t\t\tm3\t% ze zásoby");
    EXPECT_EQ(v[11], "");
    // MODEL true with TO_PROC 0: both felling columns empty; MODEL false with DR_TO 0: "0".
    EXPECT_EQ(v[12], "\t3a112\tA\tBK\t95\t  0,69\t  0,37\t5\t45\t850\t\t");
    // The designation joins ODD, DIL, POR and PSK, here 7, "a", "1" and "1" to 7a11; the storey is
    // left out. The stored area 0.372 shows as 0,37, padded in front. This row comes second
    // although its old code is filled, since compartment 3 sorts before 7.
    EXPECT_EQ(v[13], "1a2\t7a11\tA\tSM\t95\t  0,69\t  0,37\t5\t45\t850\t0\t");
    // The second office: two empty lines, its own heads, its row with the percentage.
    ASSERT_EQ(v.size(), 14u + 2 + 12 + 1);
    EXPECT_EQ(v[14], "");
    EXPECT_EQ(v[15], "");
    EXPECT_EQ(v[16], kTitul);
    EXPECT_EQ(v[18], "Lesní úřad:\tBrno");
    // Index 28 is 14 lines of the first office, 2 empty ones and 12 heading lines. MODEL is true
    // and TO_PROC is 15, so DR_TO 120 stays out and the percentage stands in the last column.
    EXPECT_EQ(v[28], "\t4a12\tA\tDB\t95\t  0,69\t  0,37\t5\t45\t850\t\t15");

    const std::string rtf = s.RichEdit1.Rtf();
    // Looks at the raw RTF for what the line texts cannot show: the East European character set
    // with letters as hex escapes, the tab stops, the font sizes and the bold underlined title.
    for (const char* cast : {"\\fcharset238 Arial", "\\tx2000\\tx7000\\tx7600", "\\fs28\\b\\ul Seznam",
                             "\\fs20 Lesn\\'ed \\'fa\\'f8ad:", "\\tx2400\\tx2880", "\\fs16 \\tab 3a112"})
        EXPECT_NE(rtf.find(cast), std::string::npos) << cast << "\n" << rtf.substr(0, 2000);
}

TEST(SeznamRTF, TheSavedFileReadsBackAndAnEmptyTableGivesAnEmptyDocument) {
    QUIRA_REQUIRE_READER(testsupport::MissingTool("unrtf"));
    const fs::path adresar = testsupport::ScratchDir("pelgon_rtf_file");
    ZapisTabulku(adresar, {{101, "Lhotice", "1a2", 7, "1", "SM", false, 0, 15}});
    pelgon::TSeznamRTF s;
    s.VyplnSeznamRTF(adresar.string() + "/");
    s.UlozSeznamRTF((adresar / pelgon::kSouborRTF).string());
    // unrtf writes HTML, so the Python step first strips the tags and then turns the entities back
    // into letters. In the other order an escaped "<" in the text could be taken for the start of
    // a tag.
    const std::string text = testsupport::ShellOutput(
        "unrtf --html " + testsupport::ShellQuote((adresar / pelgon::kSouborRTF).string()) + " 2>&1 | " +
        testsupport::kDebianPython +
        " -c 'import sys, html, re; print(html.unescape(re.sub(\"<[^>]*>\", \"\", sys.stdin.read())))'");
    for (const std::string& cast : {kTitul, std::string("Lhotice"), std::string("Drahanská vrchovina"),
                                    std::string("7a11"), std::string("Návrh výše obnovní těž.")})
        EXPECT_NE(text.find(cast), std::string::npos) << cast << "\n" << text;

    // The same object is filled again on purpose: a line count of 0 shows that the second fill
    // drops the earlier text, and that without rows there is no heading either.
    ZapisTabulku(adresar, {});
    s.VyplnSeznamRTF(adresar.string() + "/");
    EXPECT_EQ(s.RichEdit1.LineCount(), 0);
    s.UlozSeznamRTF((adresar / "prazdny.rtf").string());
    const std::string html =
        testsupport::ShellOutput("unrtf --html " + testsupport::ShellQuote((adresar / "prazdny.rtf").string()) + " 2>&1");
    // The closing tag shows that unrtf got through the saved file even though it holds no text.
    EXPECT_NE(html.find("</html>"), std::string::npos) << html;
}

}  // namespace
