// The Word lists after a whole computation of the bundled sample, written by the driver: every
// list document is there, and the totals and rows agree with the side tables they were read from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "report/shell/word/tests/word_test_support.h"
#include "report/shell/word/word_output.h"
#include "report/tables/tests/run_fixture.h"

namespace word_lists_sample_test {

using namespace run_test;

const char* const kSablony[] = {"ftab0.docx", "fDuvTO.docx", "fMelDr.docx", "fZales.docx", "fZalDr.docx", "fGenKl.docx", "fVychova.docx"};

struct WordSeznamyUkazky : Vypocet {
    void SetUp() override {
        Vypocet::SetUp();
        for (const char* s : kSablony) fs::copy_file(kBuild / s, prog / s);
        Nacti();
        FVypoc = std::make_unique<TFVypoc>();
        SpustVypocet();
    }
    fs::path Zdroj() const override { return kBuild / "samples"; }
    // The sum of a float field and the record count of a side table.
    std::pair<double, int> Soucet(const char* tabulka, const char* pole) const {
        db::TTable t;
        t.TableName = Tabulky(tabulka).string();
        t.Open();
        double s = 0;
        for (t.First(); !t.Eof(); t.Next()) s += t.FieldByName(pole).AsFloat();
        const int n = t.RecordCount();
        t.Close();
        return {s, n};
    }
};

// An area as the lists write it, padded to ten characters or trimmed.
std::string Plocha(double v, bool orezat) {
    char text[32];
    std::snprintf(text, sizeof text, orezat ? "%.2f" : "%10.2f", v);
    std::string s = text;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

TEST_F(WordSeznamyUkazky, TheListsOfAComputedUnitAgreeWithTheirSideTables) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    ASSERT_EQ(ui.Texts(), Strs{});
    AdresarProgramu = prog.string() + "/";
    TWordOle w;
    // The loaded unit's head, as the main form shows it.
    KodLHC = SpoctenyKodLHC;
    NazevLHC = SpoctenyNazevLHC;
    w.BitBtn2Click();
    for (int i = 8; i <= 18; ++i) w.Checked[i] = true;
    w.WriteWordReports();
    EXPECT_EQ(ui.Texts(), Strs{});
    for (int i = 8; i <= 18; ++i) EXPECT_TRUE(fs::exists(Tabulky(WordItemFiles[i].Vystup))) << WordItemFiles[i].Vystup;
    EXPECT_EQ(doc::TDocument::OpenCount(), 0);

    auto vychova = word_test::CtiDocx(Tabulky("SVychova.docx"));
    const auto [plochaPorostu, porostu] = Soucet("TABVYCHO.DB", "PloPor");
    ASSERT_GT(porostu, 0);
    const std::string posledni = vychova["rows 1"];
    const int celkem = std::stoi(posledni) - 1;
    EXPECT_EQ(vychova["1 " + std::to_string(celkem) + " 1"], "Celkem:");
    EXPECT_EQ(vychova["1 " + std::to_string(celkem) + " 4"], Plocha(plochaPorostu, false));

    auto zalDr = word_test::CtiDocx(Tabulky("SZalDr.docx"));
    const auto [plochaZalesneni, druhu] = Soucet("TBZalDre.DB", "PlochCel");
    ASSERT_GT(druhu, 0);
    EXPECT_EQ(zalDr["1 " + std::to_string(7 + druhu) + " 5"], Plocha(plochaZalesneni, true));

    auto genKl = word_test::CtiDocx(Tabulky("SGenKl.docx"));
    const int tridy = Soucet("TBGenKl.DB", "Plocha").second;
    ASSERT_GT(tridy, 0);
    EXPECT_EQ(genKl["rows 1"], std::to_string(4 + tridy + 1));
    for (int r = 5; r < 5 + tridy; ++r) EXPECT_NE(genKl["1 " + std::to_string(r) + " 9"], "") << "row " << r;
    EXPECT_EQ(genKl["1 " + std::to_string(5 + tridy) + " 9"], "");
}

}  // namespace word_lists_sample_test
