// The table 3 viewer over tables the test writes: the openers' check, the two grids side by
// side and fresh on a second request, the preview's images and its run-time tab, the print of
// the current tab and the batch print's part, read back from the PDF.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/printer.h"
#include "platform/os/ini_file.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "report/shell/report_state.h"
#include "report/tables/forms/table3_forms.h"
#include "report/tables/tests/table1_fixture.h"
#include "report/tables/tests/table3_fixture.h"
#include "test_support/shell_output.h"

namespace fs = std::filesystem;

namespace table3_forms_test {

// Evaluated at start-up for its side effect, so that the forms below find an application to belong
// to.
const bool kGui = (ui::EnsureApplication(), true);

using namespace table3_test;

const std::string kNeniVypocet = "Dosud nebyl proveden výpočet !!!";

bool MaPdfNastroje() { return testsupport::HaveTool("pdftotext") && testsupport::HaveTool("pdfinfo"); }

// Page count of a PDF, or -1 if pdfinfo gives no such line, so a failed read does not look like a
// document with no pages. The quotes keep a path with blanks together as one argument.
int Stran(const std::string& pdf) {
    const std::string info = testsupport::ShellOutput("pdfinfo '" + pdf + "'");
    const auto i = info.find("Pages:");
    return i == std::string::npos ? -1 : std::atoi(info.c_str() + i + 6);
}

// Compares the exact run-time type, where a dynamic_cast would also count forms derived from F;
// the plain and the detailed grid must be counted apart. Hidden forms are left out, because a
// replaced grid may exist for a while after it closes.
template <class F>
int Otevrenych() {
    int n = 0;
    for (ui::TForm* f : ui::Components()) n += typeid(*f) == typeid(F) && f->isVisible();
    return n;
}

struct Prohlizec3 : ::testing::Test, table1_test::TProstredi {
    ui::ScriptedServices ui;
    gfx::TPrinter& tiskarna = gfx::Printer();

    void SetUp() override {
        table1_test::NactenaUkazkaATiskDoPdf(koren, gfx::TPrinterOrientation::Landscape);
    }
    void TearDown() override {
        if (tiskarna.Printing()) tiskarna.Abort();
        ZavriTabulku3();
        ui::ProcessEvents();
        // The printer outlives the fixture, so the Landscape set at the start is taken back here.
        tiskarna.Orientation = gfx::TPrinterOrientation::Portrait;
    }
    // Writes the same rows to both tables, so a request for the plain or the detailed version
    // finds data. vyber sets the "Vyberny_Les" entry, on which the preview's fourth tab depends. A
    // test may call this again to replace what an earlier call wrote.
    void Spocteno(const std::vector<TRadek3>& radky = Vzor(), bool vyber = false) {
        ZapisTabulku3(koren / "Tabulky" / "TABULKA3.DB", radky);
        ZapisTabulku3(koren / "Tabulky" / "TABDETA3.DB", radky);
        os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        ini.WriteString("Vypoctene LHC", "A3_LHC_KOD", "512301");
        ini.WriteString("Vypoctene LHC", "A3_LHC_NAZ", "Ukázkový lesní celek Ořechová");
        ini.WriteString("Vypoctene LHC", "A3_LHC_OD", "2021");
        ini.WriteString("Vypoctene LHC", "A3_LHC_DO", "2030");
        ini.WriteString("Vypoctene LHC", "Vyberny_Les", vyber ? "Ano" : "Ne");
    }
    // Looks the form up at each call, so the result is null once the preview has closed.
    TFDexa3* Nahled() const { return dexa::OtevrenyFormular<TFDexa3>(); }
    std::string Pdf() const { return testsupport::ShellOutput("pdftotext -layout '" + tiskarna.PdfFile + "' -"); }
};

TEST_F(Prohlizec3, WithoutAComputationEveryOpenerShowsItsMessageOnly) {
    Spocteno();
    // Only the detailed table is removed, yet all four requests are expected to be refused, the
    // plain ones included: one table alone does not count as a computation.
    fs::remove(koren / "Tabulky" / "TABDETA3.DB");
    // The register is compared with its size from before the requests, so the test does not depend
    // on it being empty.
    const auto okna = OtevrenaOkna().size();
    for (bool podrobne : {false, true}) {
        ZobrazDataTabulky3(podrobne);
        ZobrazSestavuTabulky3(podrobne);
    }
    EXPECT_EQ(ui.Texts(), std::vector<std::string>(4, kNeniVypocet));
    EXPECT_EQ(OtevrenaOkna().size(), okna);
}

TEST_F(Prohlizec3, TheGridsOpenSideBySideAndASecondRequestShowsAFreshOne) {
    Spocteno();
    ZobrazDataTabulky3(false);
    ZobrazDataTabulky3(true);
    TFDexa3D* slhp = dexa::OtevrenyFormular<TFDexa3D>();
    ASSERT_NE(slhp, nullptr);
    ASSERT_NE(dexa::OtevrenyFormular<TFDexa3DDet>(), nullptr);
    EXPECT_EQ(slhp->Caption(), "Ukázkový lesní celek Ořechová");
    EXPECT_EQ(slhp->DBGrid1->RowCount(), 6);  // six rows, no empty one below
    // Fields are counted from 0, so index 21 is the twenty-second of the 25. Volumes are shown as
    // whole numbers and the stage columns with two decimals.
    EXPECT_EQ(slhp->Query1.FieldCount(), 25);
    EXPECT_EQ(slhp->Query1.Fields(21).FieldName, "PloProc");
    EXPECT_EQ(slhp->Query1.FieldByName("Zasoba").DisplayFormat, "0.");
    EXPECT_EQ(slhp->Query1.FieldByName("VS01").DisplayFormat, "0.00");
    ui::testing::SavePng(*slhp, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFDexa3D");

    // Unlike a preview, which is redrawn in place, a grid is replaced: the new form reads the
    // table afresh, and the old one goes once events are processed. After this call slhp is good
    // for comparing addresses only.
    ZobrazDataTabulky3(false);
    ui::ProcessEvents();
    EXPECT_EQ(Otevrenych<TFDexa3D>(), 1);
    // Asking for the plain grid again leaves the detailed one alone.
    EXPECT_EQ(Otevrenych<TFDexa3DDet>(), 1);
    EXPECT_NE(dexa::OtevrenyFormular<TFDexa3D>(), slhp);

    // A computation closes them through the register.
    ZavriOkna(JeProhlizecVysledku);
    ui::ProcessEvents();
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa3D>(), nullptr);
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa3DDet>(), nullptr);
}

TEST_F(Prohlizec3, ThePreviewSizesItsImagesByTheRowsAndAddsTheSelectionForestTabOnce) {
    // The only number is a selection area, so no row has an ordinary one and the first image falls
    // to its smallest height: 13 * 14 + 72 = 254 pixels.
    Spocteno({{0, "", {}}, {1, "smrk", {{"Plocha_vyb", 2}}}, {27, "Celkem", {}}, {99, "Norm.pl.", {}}});
    ZobrazSestavuTabulky3(false);
    ASSERT_NE(Nahled(), nullptr);
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(Nahled()->Caption(), "Ukázkový lesní celek Ořechová");
    EXPECT_EQ(Nahled()->PageControl1->count(), 3);
    // No row with an area: 14 lines and the top margin.
    ASSERT_NE(Nahled()->Obraz(0), nullptr);
    EXPECT_EQ(Nahled()->Obraz(0)->Width(), 792);
    EXPECT_EQ(Nahled()->Obraz(0)->Height(), 13 * 14 + 72);

    // Rewrites both tables and turns the selection forest on while the preview is still shown, so
    // the next request has to take in new rows and a new tab.
    Spocteno(Vzor(), true);
    ZobrazSestavuTabulky3(true);
    TFDexa3* f = Nahled();
    // A third request, now for the plain tables. The tab made at run time is already there, and
    // adding it at each request would give five tabs where four are expected.
    ZobrazSestavuTabulky3(false);
    EXPECT_EQ(Nahled(), f);  // the same form redrawn
    EXPECT_EQ(Otevrenych<TFDexa3>(), 1);
    ASSERT_EQ(f->PageControl1->count(), 4);
    EXPECT_EQ(f->PageControl1->tabText(3).toStdString(), "Výběrný les");
    // Each row takes two lines of 13 pixels, and 12 more lines are fixed. Four rows give 13 * 20 +
    // 72 = 332 pixels, the five rows of the next tab 13 * 22 + 72 = 358.
    EXPECT_EQ(f->Obraz(2)->Height(), 13 * (2 * 4 + 12) + 72);
    EXPECT_EQ(f->Obraz(3)->Height(), 13 * (2 * 5 + 12) + 72);
    const std::string vystup = std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms/";
    // Indexing the literal picks one letter per tab, giving Tabulka3a.png to Tabulka3d.png.
    for (int i = 0; i < 4; ++i)
        f->Obraz(i)->Image().save(QString::fromStdString(vystup + "Tabulka3" + "abcd"[i] + ".png"));
    ui::testing::SavePng(*f, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFDexa3");
}

TEST_F(Prohlizec3, PrintingTheCurrentTab) {
    Spocteno();
    ZobrazSestavuTabulky3(false);
    ASSERT_NE(Nahled(), nullptr);

    tiskarna.PdfFile = (koren / "jiny.pdf").string();
    tiskarna.BeginDoc();
    // Changed while the other job is open, so that a file by this name can only be the preview's
    // work.
    tiskarna.PdfFile = (koren / "tisk.pdf").string();
    Nahled()->TiskClick();
    EXPECT_EQ(ui.LastText(), "Tiskárna je zaneprázdněna !");
    tiskarna.EndDoc();

    ui.shown.clear();
    // The dialog is cancelled once; with no further answer queued, the next click prints.
    ui.printerAnswers.push_back(std::nullopt);
    Nahled()->TiskClick();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(fs::exists(tiskarna.PdfFile));

    // Lowers the number of rows per sheet so that the sample's four rows need a second one: three
    // on the first, one on the next. It must be set before the click, as the print divides the
    // rows.
    RadkuNaStranceA3 = 3;
    // The third tab, which prints as "3c".
    Nahled()->PageControl1->SetActivePageIndex(2);
    Nahled()->TiskClick();
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Landscape);  // restored
    ASSERT_TRUE(fs::exists(tiskarna.PdfFile));
    if (!MaPdfNastroje()) GTEST_SKIP() << "pdftotext not installed";
    EXPECT_EQ(Stran(tiskarna.PdfFile), 2);  // four rows, three a sheet
    const std::string text = Pdf();
    EXPECT_NE(text.find("Tabulka: 3c"), std::string::npos) << text;
    EXPECT_NE(text.find("Ukázkový lesní celek Ořechová"), std::string::npos) << text;
    EXPECT_NE(text.find("List 2"), std::string::npos) << text;
    EXPECT_NE(text.find("1500"), std::string::npos) << text;

    // A table gone: the job aborted and its message shown.
    fs::remove(tiskarna.PdfFile);
    Nahled()->Stranka.Pracovni.TableName = "CHYBI.DB";
    Nahled()->TiskClick();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.LastText().find("CHYBI"), std::string::npos) << ui.LastText();
    EXPECT_FALSE(tiskarna.Printing());
    EXPECT_FALSE(fs::exists(tiskarna.PdfFile));
    EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Landscape);
}

TEST_F(Prohlizec3, TheBatchPrintDrawsThreePagesOrNothing) {
    // The selection forest is switched on deliberately: the preview would have a fourth tab, but
    // the batch print must still stop at three pages, without "3d".
    Spocteno(Vzor(), true);
    HromadnyTiskOK = true;
    tiskarna.BeginDoc();
    // Draws into the job the caller has opened and does not end it.
    TiskniTabulku3(false);
    tiskarna.EndDoc();
    EXPECT_TRUE(HromadnyTiskOK);
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    if (MaPdfNastroje()) {
        EXPECT_EQ(Stran(tiskarna.PdfFile), 3);
        const std::string text = Pdf();
        for (const char* s : {"Tabulka: 3a", "Tabulka: 3b", "Tabulka: 3c", "Holina[ha]"})
            EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
        EXPECT_EQ(text.find("Tabulka: 3d"), std::string::npos) << text;
    }

    // The plain table is removed but the detailed print is requested, and it is still refused. The
    // failure is reported by lowering HromadnyTiskOK and not by a message, which would hold up a
    // batch.
    fs::remove(koren / "Tabulky" / "TABULKA3.DB");
    tiskarna.PdfFile = (koren / "nic.pdf").string();
    tiskarna.BeginDoc();
    TiskniTabulku3(true);
    tiskarna.EndDoc();
    EXPECT_FALSE(HromadnyTiskOK);
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    // A job in which nothing was drawn may leave no file at all, so the text is examined only if
    // there is one.
    if (MaPdfNastroje() && fs::exists(tiskarna.PdfFile)) EXPECT_EQ(Pdf().find("Tabulka"), std::string::npos);
}

}  // namespace table3_forms_test
