// The run's output files on the bundled sample: the ten lists in their order and both
// workbooks in the Tabulky folder, their totals against the tables the run wrote, and nothing
// written with both options off.
#include <gtest/gtest.h>

#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "report/shell/files/sest_rtf.h"
#include "report/shell/files/tab_exc.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/run_fixture.h"
#include "test_support/outside_readers.h"

using namespace run_test;
using builders_test::Precti;
using builders_test::TObsah;

namespace {

// Records the name of each list as it is saved.
class TVypocUkladani : public TFVypoc {
public:
    // The list is held by reference, so its owner must outlive the saving. The test keeps it as a
    // local and only reads it after SpustVypocet has returned.
    explicit TVypocUkladani(Strs& ulozene) : ulozene_(ulozene) {}
    // The name is taken before the base class saves, so a list whose save fails is still recorded.
    // FSestRTF must exist by then, which SetUp sees to.
    void UlozRtf(const std::string& Adresar) override {
        ulozene_.push_back(dexa::FSestRTF->FileName);
        TFVypoc::UlozRtf(Adresar);
    }

private:
    Strs& ulozene_;
};

struct VystupyBehu : Vypocet {
    // The LHP folder is removed before the sample is copied in, so files left there cannot mix
    // with the bundled ones.
    void SetUp() override {
        Vypocet::SetUp();
        fs::remove_all(koren / "LHP");
        testsupport::CopyWithoutLocks(kBuild / "samples", koren / "LHP");
        dexa::FSestRTF = std::make_unique<dexa::TFSestRTF>();
    }
    void TearDown() override {
        FVypoc.reset();
        dexa::FSestRTF.reset();
        Vypocet::TearDown();
    }
    // Names only, sorted, because a directory iterator gives its entries in no fixed order.
    // TRekap.xlsx lies in the same folder but is not an output checked here, so it is left out.
    Strs Soubory() const {
        Strs s;
        for (const auto& e : fs::directory_iterator(Tabulky())) {
            const std::string jmeno = e.path().filename().string();
            const std::string pripona = e.path().extension().string();
            if ((pripona == ".rtf" || pripona == ".xlsx") && jmeno != "TRekap.xlsx") s.push_back(jmeno);
        }
        std::sort(s.begin(), s.end());
        return s;
    }
};

// In the order the run saves them. The recorded names are compared with this order as it stands,
// the folder's content with a sorted copy.
const Strs kSeznamy = {"SMelDr.rtf",  "SDuvTO.rtf",  "SDuvTO_N.rtf", "SZales.rtf", "SHolina.rtf",
                       "SVyleps.rtf", "SZTezby.rtf", "SZalDr.rtf",   "SGenKl.rtf", "SVychova.rtf"};

TEST_F(VystupyBehu, TheSampleGivesTheTenListsAndBothWorkbooksMatchingItsTables) {
    Nacti();
    Strs ulozene;
    FVypoc = std::make_unique<TVypocUkladani>(ulozene);
    SpustVypocet();
    ASSERT_EQ(ui.Texts(), Strs{});
    EXPECT_EQ(ulozene, kSeznamy);
    Strs ocekavane = kSeznamy;
    ocekavane.push_back("Tabulky.xlsx");
    ocekavane.push_back("Tabulky_skutp.xlsx");
    std::sort(ocekavane.begin(), ocekavane.end());
    EXPECT_EQ(Soubory(), ocekavane);

    // The -1 stays when no row has the category "Cel". The assertion below then stops the test, as
    // it does for an area of 0, so the workbook is never compared with an empty total.
    double plochaCel = -1;
    for (const auto& r : Precti(Tabulky("TABULKA1.DB")).radky)
        if (r.text.at("Kateg") == "Cel") plochaCel = r["Plocha"];
    ASSERT_GT(plochaCel, 0);
    // Row 24 is the CELKEM row: the categories start in row 4 and the grand total stands 20 rows
    // below.
    const sheet::TWorksheet& t1 = dexa::FTabExc().F1Book1.Book.Sheet(dexa::FTabExc().F1Book1.Book.FindSheet("Tabulka_1"));
    ASSERT_EQ(t1.Text(24, 1), "CELKEM");
    EXPECT_NEAR(t1.Number(24, 2), plochaCel, 1e-9);

    double plochaVychovy = 0;
    // A storey without a stand area has it null.
    for (const auto& r : Precti(Tabulky("TABVYCHO.DB")).radky) plochaVychovy += r.cislo.at("PloPor").value_or(0);
    ASSERT_GT(plochaVychovy, 0);
    const doc::TRtfDocument& vychova = dexa::FSestRTF->RichEdit1;
    // The total is the last line of the last list saved. Its fixed start is 12 characters long (a
    // tab, the 8 of "Celkem :", three tabs), so the number runs from position 12 to the next tab.
    // It keeps its padding blanks, hence the width of 6 in the expected text.
    const std::string celkem = vychova.LineText(vychova.LineCount() - 1);
    ASSERT_EQ(celkem.rfind("\tCelkem :\t\t\t", 0), 0u) << celkem;
    const std::string cislo = celkem.substr(12, celkem.find('\t', 12) - 12);
    EXPECT_EQ(cislo, rtl::Format("%6.2f", {plochaVychovy})) << celkem;

    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("openpyxl"));
    const std::string b24 =
        testsupport::RunPython("import sys, openpyxl\nprint(openpyxl.load_workbook(sys.argv[1])['Tabulka_1']['B24'].value)",
                               testsupport::ShellQuote(Tabulky("Tabulky.xlsx").string()));
    ASSERT_FALSE(b24.empty());
    EXPECT_NEAR(std::stod(b24), plochaCel, 1e-9) << b24;
}

TEST_F(VystupyBehu, WithBothOptionsOffNoneOfTheFilesIsWritten) {
    Nacti();
    FNastVyp.CBDoExceku.Checked = false;
    FNastVyp.CBDoRTF.Checked = false;
    FVypoc = std::make_unique<TFVypoc>();
    SpustVypocet();
    ASSERT_EQ(ui.Texts(), Strs{});
    // The table shows that the computation did run, so the empty file list comes from the options
    // and not from a run that stopped early.
    EXPECT_TRUE(fs::exists(Tabulky("TABULKA1.DB")));
    EXPECT_EQ(Soubory(), Strs{});
}

}  // namespace
