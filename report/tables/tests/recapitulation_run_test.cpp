// The recapitulation of whole runs: the bundled sample against its readable sources (a row per
// stand, the areas and stocks, the total row of the workbook, the tending total), a cancel in
// pass 1, and a result folder that cannot be written when the workbook is saved.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"
#include "report/tables/progress.h"
#include "report/tables/recapitulation.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/run_fixture.h"
#include "test_support/outside_readers.h"
#include "test_support/save_safety.h"

using namespace run_test;
using builders_test::Precti;
using builders_test::TObsah;

namespace {

// The fixture adds the recapitulation form that these runs fill and whose workbook the tests read
// afterwards. It has to outlive each run, because the computation form is freed when its run ends.
struct RekapitulaceBehu : Vypocet {
    void SetUp() override {
        Vypocet::SetUp();
        FTRekap = std::make_unique<TFTRekap>();
    }
    void TearDown() override {
        // Released in the reverse order of creation: the computation form, then the recapitulation
        // form, then what the base fixture holds.
        FVypoc.reset();
        FTRekap.reset();
        Vypocet::TearDown();
    }
    // A missing field and an empty one both count as 0. A text that does not begin with a number
    // makes stod throw and fails the test.
    double Cislo(const std::map<std::string, std::string>& r, const std::string& pole) const {
        const auto i = r.find(pole);
        return i == r.end() || i->second.empty() ? 0 : std::stod(i->second);
    }
};

// Pass 1 cancelled with the progress window's button after the first stand.
class TVypocZrusenyPoPrvnim : public TFVypoc {
public:
    explicit TVypocZrusenyPoPrvnim(int& navstev) : navstev_(navstev) {}
    void NavstivPorostFaze1(TOddeleni& o, int d, int p, TPorost& porost) override {
        // The stand is processed first and the button pressed after it, so its row is in the
        // tables when the cancel takes effect. The counter goes on counting, and a second visit
        // would show as 2.
        TFVypoc::NavstivPorostFaze1(o, d, p, porost);
        if (++navstev_ == 1) FHlaska1BezOkna().BitBtn1Click();
    }

private:
    int& navstev_;  // the form is freed after its run
};

// Saves the workbook from a folder it may not write to, as the user without rights would.
class TVypocBezPrava : public TFVypoc {
public:
    explicit TVypocBezPrava(fs::path slozka) : slozka_(std::move(slozka)) {}
    void UlozSesit() override {
        // The helper returns the failure as a text, and "<no exception>" when saving went through.
        // The text is raised again so that the run ends as it would on the original error.
        const std::string zprava = testsupport::FailureInReadOnlyFolder(slozka_, [this] { TFVypoc::UlozSesit(); });
        if (zprava != "<no exception>") throw rtl::Exception(zprava);
    }

private:
    fs::path slozka_;
};

TEST_F(RekapitulaceBehu, TheSamplesStandsAreasAndStocksMatchItsSourcesAndTheWorkbook) {
    fs::remove_all(koren / "LHP");
    testsupport::CopyWithoutLocks(kBuild / "samples", koren / "LHP");
    Nacti();
    FVypoc = std::make_unique<TFVypoc>();
    SpustVypocet();
    ASSERT_EQ(ui.Texts(), Strs{});

    // The expected stock follows the links of the source tables: stand groups by ID, storeys whose
    // VAZBA is such an ID, then species whose VAZBA is one of those storeys. Groups marked "Neu"
    // are left out at the start, and so are their storeys and species.
    std::set<std::string> skupiny, etaze;
    double plocha = 0, zasoba = 0;
    for (const auto& r : Zdrojova("PS"))
        if (rtl::Trim(r.at("PSK")) != "Neu") {
            skupiny.insert(r.at("ID"));
            // Each area is rounded to two places before it is added, so 1.236 counts as 1.24.
            // Adding the unrounded areas could miss the tolerance used below.
            plocha += std::llround(Cislo(r, "PSK_P") * 100) / 100.0;
        }
    for (const auto& r : Zdrojova("ETAZ"))
        if (skupiny.count(r.at("VAZBA"))) etaze.insert(r.at("ID"));
    for (const auto& r : Zdrojova("DREVINA"))
        if (etaze.count(r.at("VAZBA"))) zasoba += Cislo(r, "DR_ZAS_CELK");
    ASSERT_GT(plocha, 0);
    ASSERT_GT(zasoba, 0);

    const TObsah rekap = Precti(Tabulky("TREKAP.DB"));
    EXPECT_EQ(rekap.radky.size(), Zdrojova("POROST").size());
    double plochaRek = 0, zasobaRek = 0;
    std::vector<double> oddeleni;
    for (const auto& r : rekap.radky) {
        plochaRek += r["Plocha"];
        zasobaRek += r["Zasoba"];
        // A number is noted whenever it differs from the row before. If a compartment's rows were
        // split, it would be noted twice and the list would be longer than the set made from it.
        if (oddeleni.empty() || oddeleni.back() != r["ODD"]) oddeleni.push_back(r["ODD"]);
    }
    EXPECT_NEAR(plochaRek, plocha, 1e-6);
    EXPECT_NEAR(zasobaRek, zasoba, 1e-6);
    // Each compartment's rows stand together.
    EXPECT_EQ(std::set<double>(oddeleni.begin(), oddeleni.end()).size(), oddeleni.size());
    EXPECT_EQ(oddeleni.size(), Zdrojova("ODDELENI").size());

    const sheet::TWorksheet& list = FTRekap->F1Book1.Sheet(1);
    const int celkem = list.LastRow();
    ASSERT_EQ(list.Text(celkem, 1), "Celkem");
    EXPECT_NEAR(list.Number(celkem, 4), plochaRek, 1e-6);
    EXPECT_NEAR(list.Number(celkem, 5), zasobaRek, 1e-6);
    // The total stands after 4 heading lines, the stands, 2 further lines for each compartment and
    // 2 more. With one stand in one compartment that is 4 + 1 + 2 + 2 = 9, the line the cancelled
    // run below expects.
    EXPECT_EQ(celkem, 4 + static_cast<int>(rekap.radky.size() + 2 * oddeleni.size()) + 2);

    const TObsah vychova = Precti(Tabulky("TREKVYCH.DB"));
    // Four blocks of four rows, the first being the sum of the other three. Row 2, for example,
    // must equal rows 6, 10 and 14 together in each of the four fields.
    ASSERT_EQ(vychova.radky.size(), 16u);
    double probirky = 0;
    for (int i = 0; i < 4; ++i)
        for (const char* pole : {"Manipulacni", "Nasobna", "ManipulacniNalehava", "NasobnaNalehava"}) {
            double soucet = 0;
            for (int k = 1; k <= 3; ++k) soucet += vychova.radky[4 * k + i][pole];
            EXPECT_NEAR(vychova.radky[i][pole], soucet, 1e-9) << i << " " << pole;
        }
    for (const auto& r : rekap.radky) probirky += r["PloTV"];
    EXPECT_GT(probirky, 0);
    // The tending total must also agree with the stands: row 2 of the first block holds the sum of
    // PloTV over the recapitulation.
    EXPECT_NEAR(vychova.radky[2]["Manipulacni"], probirky, 1e-6);

    EXPECT_EQ(FTRekap->Caption, Tabulky("TRekap.xlsx").string());
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("openpyxl"));
    EXPECT_EQ(testsupport::RunPython("import sys, openpyxl\nprint(openpyxl.load_workbook(sys.argv[1]).sheetnames)",
                                     testsupport::ShellQuote(Tabulky("TRekap.xlsx").string())),
              "['Rekapitulace', 'Výchova']\n");
}

TEST_F(RekapitulaceBehu, ACancelInPass1StillWritesTheStandsVisitedAndTheWorkbook) {
    Nacti();
    // Written whatever the spreadsheet option says.
    FNastVyp.CBDoExceku.Checked = false;
    int navstev = 0;
    // The counter belongs to the test and is passed by reference, so it can still be read after
    // the run has freed the form.
    FVypoc = std::make_unique<TVypocZrusenyPoPrvnim>(navstev);
    SpustVypocet();
    EXPECT_EQ(navstev, 1);
    const TObsah rekap = Precti(Tabulky("TREKAP.DB"));
    ASSERT_EQ(rekap.radky.size(), 1u);
    EXPECT_EQ(Precti(Tabulky("TREKVYCH.DB")).radky.size(), 16u);
    ASSERT_TRUE(fs::exists(Tabulky("TRekap.xlsx")));
    EXPECT_EQ(FTRekap->F1Book1.Sheet(1).Text(5, 2), rekap.radky[0].text.at("DIL"));
    EXPECT_EQ(FTRekap->F1Book1.Sheet(1).Text(9, 1), "Celkem");
}

TEST_F(RekapitulaceBehu, AFolderThatCannotBeWrittenEndsTheRunWithTheMessageAndTheNextRunWritesIt) {
    Nacti();
    FVypoc = std::make_unique<TFVypoc>();
    SpustVypocet();
    ASSERT_EQ(ui.Texts(), Strs{});
    const fs::path soubor = Tabulky("TRekap.xlsx");
    // The workbook of the good run is replaced by a short known text, so a write by the failing
    // run, even a partial one, would be noticed.
    std::ofstream(soubor, std::ios::binary | std::ios::trunc) << "stary";

    FVypoc = std::make_unique<TVypocBezPrava>(Tabulky());
    SpustVypocet();
    const Strs texty = ui.Texts();
    // The failure must reach the user as one message, and the message must name the file.
    ASSERT_EQ(texty.size(), 1u);
    EXPECT_NE(texty[0].find("TRekap.xlsx"), std::string::npos) << texty[0];
    EXPECT_FALSE(VypocetBezi);
    {
        std::ifstream in(soubor, std::ios::binary);
        std::string obsah((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(obsah, "stary");
    }
    // The recapitulation's tables are closed again: the next run makes them anew.
    FVypoc = std::make_unique<TFVypoc>();
    SpustVypocet();
    // Still the one message from the failed run, so this run added none. The size check then shows
    // that the five bytes of "stary" were replaced.
    EXPECT_EQ(ui.Texts().size(), 1u);
    EXPECT_GT(fs::file_size(soubor), 100u);
    EXPECT_EQ(Precti(Tabulky("TREKVYCH.DB")).radky.size(), 16u);
}

}  // namespace
