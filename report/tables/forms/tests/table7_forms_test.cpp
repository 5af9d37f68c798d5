// The felling indicators window, the felling maxima dialog and the title page preview over
// result tables the test writes: the openers' check, one window each beside an open table 1
// preview, the dialog's entries and their saving into LHC.DB, the prints read back from PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "data_sources/forest_unit.h"
#include "data_sources/ovr98.h"
#include "data_sources/source_choice.h"
#include "data_sources/tests/ovr98_fixture.h"
#include "forest_model/lhc.h"
#include "platform/db/table.h"
#include "platform/gfx/printer.h"
#include "platform/os/ini_file.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "report/shell/print_job.h"
#include "report/shell/report_state.h"
#include "report/tables/forms/table0_forms.h"
#include "report/tables/forms/table1_forms.h"
#include "report/tables/forms/table7_forms.h"
#include "report/tables/tests/table1_fixture.h"
#include "report/tables/tests/table7_fixture.h"
#include "test_support/other_process.h"
#include "test_support/shell_output.h"

namespace fs = std::filesystem;

namespace {

// Drives the real forms through their buttons and reads the outcome from the unit head in memory,
// from LHC.DB or from the printed PDF. The base fixture loads the sample unit and gives its head
// known figures; Spocteno then adds the result tables and the Dexa.ini record, without which the
// openers only show a message. One derived fixture shows the dialog outside its modal loop, and a
// further one adds a taxation table so that OK reaches the disk. Messages and printer choices go
// through the scripted services, so nothing waits for a user. The application object is made here,
// during static initialization, before a fixture can build a form.
const bool kGuiTabulky7 = (ui::EnsureApplication(), true);

const std::string kNespocteno7 = "Dosud nebyl proveden výpočet !!!";
const std::string kVystup7 = std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms";

struct Tabulka7 : ::testing::Test, table1_test::TProstredi {
    ui::ScriptedServices ui;
    gfx::TPrinter& tiskarna = gfx::Printer();

    void SetUp() override {
        table1_test::NactenaUkazkaATiskDoPdf(koren, gfx::TPrinterOrientation::Portrait);
        TLHC& h = *celek.GetLHC();
        h.LHC_KOD = 512301;
        h.LHC_NAZ = NazevLHC;
        // The figures agree with each other: 3068 + 257 = 3325 for LHC_MAX, and 3325 + 40 = 3365
        // for ETAT. Tests that expect an untouched head compare with exactly these numbers, so a
        // change to one of them has to be carried through the others and the expectations.
        h.ETAT_TO = 3068;
        h.ETAT_TV = 257;
        h.ETAT_TVYB = 40;
        h.LHC_MAX = 3325;
        h.ETAT = 3365;
        h.TEZ_PROC = 7;
        h.MVYCH_DO40 = 12.5;
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT may leave its print job open. The printer is shared
        // by the whole process, so the job is aborted here before the next test begins one.
        if (tiskarna.Printing()) tiskarna.Abort();
        ZavriOkna(JeProhlizecVysledku);
        ui::ProcessEvents();
    }

    // Table 1 with its totals row, the indicators (row 2 "Hosp+ZU" area 812.5, row 6 allocated
    // pre-final felling 1234.5, the protective forest 33.5 with reserves, 77.25 without) and the
    // record of the loaded unit.
    void Spocteno() {
        // Index 16 is the last of the 17 rows and holds the totals; the title page prints its
        // LesniP, 1234.567, as 1234,57.
        std::vector<table1_test::TRadek> radky(17);
        radky[16] = {{"LesniP", 1234.567}, {"Plocha", 1100.5}};
        table1_test::ZapisTabulku1(koren / "Tabulky" / "TABULKA1.DB", radky);
        std::vector<table7_test::TRadek> ukazatele(11);
        ukazatele[2] = {{"PLocha", 812.5}};
        // Rows 3 and 7 get different areas on purpose. The first argument of the opener chooses
        // between them, and a search for 33,50 or 77,25 in the printed text tells which row was
        // used.
        ukazatele[3] = {{"PLocha", 33.5}};
        ukazatele[6] = {{"TVUmis", 1234.5}};
        ukazatele[7] = {{"PLocha", 77.25}};
        table7_test::ZapisTabulkuE(koren / "Tabulky" / "TABULKAE.DB", ukazatele);
        // The record ties the tables to one unit. Its code has to match the loaded unit, otherwise
        // the tables count as not computed, as the test that changes KodLHC to 999 shows.
        os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        ini.WriteString("Vypoctene LHC", "A1_LHC_KOD", "512301");
        ini.WriteString("Vypoctene LHC", "A1_LHC_NAZ", "Ukázkový lesní celek Ořechová");
        ini.WriteString("Vypoctene LHC", "A1_LHC_OD", "2021");
        ini.WriteString("Vypoctene LHC", "A1_LHC_DO", "2030");
    }
    std::string Text() const {
        // The final dash sends the text to standard output, and -layout keeps the values arranged
        // as on the page. Callers check first that pdftotext is installed.
        return testsupport::ShellOutput("pdftotext -layout '" + tiskarna.PdfFile + "' -");
    }
    // The page size of the PDF, width greater than height for a landscape sheet.
    std::pair<int, int> Rozmer() const {
        // Both sides stay 0 when pdfinfo prints no page size. Equal sides satisfy neither the
        // landscape nor the portrait comparison, so a missing size fails the test instead of
        // passing unnoticed.
        int w = 0, h = 0;
        const std::string info = testsupport::ShellOutput("pdfinfo '" + tiskarna.PdfFile + "'");
        const auto i = info.find("Page size:");
        if (i != std::string::npos) std::sscanf(info.c_str() + i, "Page size: %d x %d", &w, &h);
        return {w, h};
    }
};

TEST_F(Tabulka7, WithoutAComputationEveryOpenerShowsItsMessageOnly) {
    ZobrazTezebniUkazatele(false, false);
    ZobrazTezebniUkazatele(true, false);
    ZobrazTezebniUkazatele(false, true);
    ZobrazTitulniList();
    // One message for each of the four calls, whatever the flags, and no form left behind by a
    // refused opening.
    EXPECT_EQ(ui.Texts(), std::vector<std::string>(4, kNespocteno7));
    EXPECT_TRUE(ui::Components().empty());
}

TEST_F(Tabulka7, OneWindowPerPageBesideAnOpenTable1PreviewEachDrawnAnew) {
    Spocteno();
    // This preview is opened first so that the end of the test can prove that the later openers
    // neither replaced nor hid it.
    ZobrazSestavuTabulky1();
    TFDexa1* tabulka1 = dexa::OtevrenyFormular<TFDexa1>();
    ASSERT_NE(tabulka1, nullptr);

    ZobrazTezebniUkazatele(false, false);
    TFDexaEt* et = dexa::OtevrenyFormular<TFDexaEt>();
    ASSERT_NE(et, nullptr);
    EXPECT_EQ(et->Caption(), "Ukázkový lesní celek Ořechová");
    ASSERT_NE(et->Obraz(), nullptr);
    // The indicators are drawn on a landscape image, 1152 by 816; the title page below has the
    // same two sides swapped.
    EXPECT_EQ(et->Obraz()->Width(), 1152);
    EXPECT_EQ(et->Obraz()->Height(), 816);
    EXPECT_EQ(et->Tisk->objectName().toStdString(), "Tisk");
    EXPECT_EQ(et->Tisk->toolTip().toStdString(), "Výstup na výchozí tiskárnu");
    EXPECT_EQ(et->ZaznEtat->Caption(), "Výše těžeb a ukazatelé ZU");
    EXPECT_EQ(et->BitBtn1->Caption(), "&Návrat");
    ui::testing::SavePng(*et, kVystup7, "TFDexaEt");
    et->Obraz()->Image().save(QString::fromStdString(kVystup7 + "/Tabulka7.png"));
    // Only the address is kept for comparison and it must not be dereferenced after the next call.
    // That call keeps the form but gives it a new drawing, made with the new pair of flags.
    const gfx::TBitmap* prvni = et->Obraz();
    ZobrazTezebniUkazatele(false, true);
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexaEt>(), et);
    EXPECT_NE(et->Obraz(), prvni);
    EXPECT_FALSE(et->Rezervace());
    EXPECT_TRUE(et->NPR());

    ZobrazTitulniList();
    TFDexa0* titul = dexa::OtevrenyFormular<TFDexa0>();
    ASSERT_NE(titul, nullptr);
    EXPECT_EQ(titul->Caption(), "Ukázkový lesní celek Ořechová");
    EXPECT_EQ(titul->Obraz()->Width(), 816);
    EXPECT_EQ(titul->Obraz()->Height(), 1152);
    EXPECT_EQ(titul->BBTisk->objectName().toStdString(), "BBTisk");
    EXPECT_EQ(titul->BitBtn1->Caption(), "&Návrat");
    ui::testing::SavePng(*titul, kVystup7, "TFDexa0");
    titul->Obraz()->Image().save(QString::fromStdString(kVystup7 + "/Tabulka0.png"));
    ZobrazTitulniList();
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa0>(), titul);

    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa1>(), tabulka1);
    EXPECT_TRUE(tabulka1->isVisible());
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    // A computation closes them.
    ZavriOkna(JeProhlizecVysledku);
    ui::ProcessEvents();
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexaEt>(), nullptr);
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa0>(), nullptr);
}

// The dialog shown without its modal loop: the buttons' results are read from the form.
struct DialogTezeb : Tabulka7 {
    // The fixture owns the form, unlike the dialog opened from the window, which frees itself.
    // Another Otevri builds the new form before the assignment destroys the old one, so a
    // reference from an earlier call is dead afterwards.
    std::unique_ptr<TFDexaTez> f;
    TFDexaTez& Otevri() {
        f = std::make_unique<TFDexaTez>();
        f->Show();
        return *f;
    }
};

TEST_F(DialogTezeb, TheHeadIsShownAndOnlyTheEnteredEditsAreOpen) {
    for (bool vyberny : {false, true}) {
        // Set before the form is built. The flag governs Edit5 alone: open and writable when true,
        // disabled and read-only when false. Edit1 is open and E_Etat closed in both passes.
        JeVybernyLes = vyberny;
        TFDexaTez& d = Otevri();
        EXPECT_EQ(d.Caption(), "Vstupní dialog pro záznam maximální výše těžeb");
        EXPECT_EQ(d.Edit5->isEnabled(), vyberny);
        EXPECT_EQ(d.Edit5->isReadOnly(), !vyberny);
        EXPECT_TRUE(d.Edit1->isEnabled());
        EXPECT_FALSE(d.E_Etat->isEnabled());
        EXPECT_EQ(d.Edit3->Text(), "512301");
        EXPECT_EQ(d.Edit4->Text(), "Ukázkový lesní celek Ořechová");
        EXPECT_EQ(d.Edit1->Text(), "3068");
        EXPECT_EQ(d.Edit5->Text(), "40");
        EXPECT_EQ(d.E_Tez_Proc->Text(), "7");
        // The number is padded to ten characters with a decimal comma: five blanks and then 12,50.
        EXPECT_EQ(d.E_MVYCH_DO40->Text(), "     12,50");
        EXPECT_EQ(d.MTVPopis->Lines().size(), 5u);
        if (vyberny) ui::testing::SavePng(d, kVystup7, "TFDexaTez");
    }
}

TEST_F(DialogTezeb, OkDerivesBothMaximaFromTheEntriesOnce) {
    TLHC& h = *celek.GetLHC();
    // One round of the dialog: what is typed and what the head must hold after OK. A null in the
    // first text means that nothing is typed and the edits keep what the form filled in.
    struct Pripad {
        bool vyberny;
        const char *to, *tv, *tvyb;
        int lhcMax, etat, etatTvyb;
    };
    // LHC_MAX is the sum of the first two entries and ETAT adds ETAT_TVYB. In the first case the
    // typed 0 is ignored because Edit5 is closed, so 1500 + 40 = 1540. In the second Edit5 counts
    // and the blanks around 500 are dropped, so 1500 + 7 = 1507. The third confirms the head's own
    // figures, 3068 + 257 = 3325 and 3325 + 40 = 3365.
    for (const Pripad& p : {Pripad{false, "1000", "500", "0", 1500, 1540, 40},
                            Pripad{true, "1000", " 500 ", "7", 1500, 1507, 7},
                            Pripad{false, nullptr, nullptr, nullptr, 3325, 3365, 40}}) {
        SCOPED_TRACE(p.lhcMax);
        JeVybernyLes = p.vyberny;
        h.ETAT_TVYB = 40;
        // Both sums start from wrong values, so a result that was kept, or added to the old one,
        // cannot pass: adding would give 1501 instead of 1500.
        h.LHC_MAX = 1;
        h.ETAT = 2;
        h.ETAT_TO = 3068;
        h.ETAT_TV = 257;
        TFDexaTez& d = Otevri();
        if (p.to) {
            d.Edit1->SetText(p.to);
            d.Edit2->SetText(p.tv);
            d.Edit5->SetText(p.tvyb);
        }
        d.OKBtn->click();
        EXPECT_EQ(d.ModalResult(), ui::mrOk);
        EXPECT_EQ(h.LHC_MAX, p.lhcMax);
        EXPECT_EQ(h.ETAT, p.etat);
        EXPECT_EQ(h.ETAT_TVYB, p.etatTvyb);
    }
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

TEST_F(DialogTezeb, ATextThatIsNoWholeNumberIsShownAndNothingChanges) {
    JeVybernyLes = true;
    TLHC& h = *celek.GetLHC();
    // A blank between digits, a decimal comma, an empty text and letters are all refused, although
    // blanks around a number are accepted in the test above.
    for (const char* text : {"12 500", "1,5", "", "abc"}) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(text) + " in edit " + std::to_string(i));
            // The list of messages grows over the whole test, so it is emptied in each of the
            // twelve passes to leave just the message of this one.
            ui.shown.clear();
            TFDexaTez& d = Otevri();
            // The first two edits get valid new values before the tested one is spoiled. With the
            // bad text in Edit5, the unchanged 3068 and 257 prove that all entries are checked
            // before the first is stored.
            ui::TEdit* edity[3] = {d.Edit1, d.Edit2, d.Edit5};
            d.Edit1->SetText("1000");
            d.Edit2->SetText("500");
            edity[i]->SetText(text);
            d.OKBtn->click();
            EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Hodnota \"" + std::string(text) + "\" není celé číslo."}));
            EXPECT_EQ(d.ModalResult(), ui::mrNone);
            // The dialog stays open with the focus in the refused edit, ready for a correction.
            EXPECT_EQ(d.ActiveControl(), edity[i]);
            EXPECT_EQ(h.ETAT_TO, 3068);
            EXPECT_EQ(h.ETAT_TV, 257);
            EXPECT_EQ(h.ETAT_TVYB, 40);
            EXPECT_EQ(h.LHC_MAX, 3325);
            EXPECT_EQ(h.ETAT, 3365);
        }
    }
    // A disabled ETAT_TVYB edit is not read.
    JeVybernyLes = false;
    ui.shown.clear();
    TFDexaTez& d = Otevri();
    d.Edit5->SetText("x");
    d.OKBtn->click();
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(d.ModalResult(), ui::mrOk);
}

// Through the window: the dialog offers the page's allocated pre-final felling, fills it in
// only, and Cancel keeps the head.
TEST_F(DialogTezeb, TheAllocatedFellingOfThePageFillsTheEditOnly) {
    Spocteno();
    ZobrazTezebniUkazatele(false, false);
    TFDexaEt* et = dexa::OtevrenyFormular<TFDexaEt>();
    ASSERT_NE(et, nullptr);
    TLHC& h = *celek.GetLHC();
    std::string vyplneno;
    // Registered before the click because the click returns only when the dialog has ended. The
    // filled text is copied out, as the dialog no longer exists when it is compared.
    ui::testing::WhenModal([&](ui::TForm& f) {
        auto& d = dynamic_cast<TFDexaTez&>(f);
        // The value of TVUmis in row 6 of the indicators, handed over unrounded; rounding happens
        // when the button fills the edit.
        EXPECT_EQ(d.TVUmistena, 1234.5);
        d.Button1->click();
        vyplneno = d.Edit2->Text();
        EXPECT_EQ(h.ETAT_TV, 257);
        d.BitBtn1->click();
    });
    et->ZaznEtat->click();
    EXPECT_EQ(vyplneno, "1234");  // a half to the even neighbour
    EXPECT_EQ(h.ETAT_TV, 257);
    EXPECT_EQ(h.LHC_MAX, 3325);
    ui::ProcessEvents();
    // Counted after the events have run, so that a deletion postponed to the event queue is
    // included.
    int dialogu = 0;
    for (ui::TForm* f : ui::Components()) dialogu += dynamic_cast<TFDexaTez*>(f) != nullptr;
    EXPECT_EQ(dialogu, 0);  // it freed itself
}

// A unit of the newer taxation tables: OK writes the head into its LHC.DB.
struct UlozeniHlavy : DialogTezeb {
    // This directory tree has a koren of its own, where qdl.ini goes; koren without adr still
    // means the base fixture's directory with the result tables.
    ovr98_test::TAdresareOvr98 adr;

    void SetUp() override {
        // The base comes first because the row below takes its name from the loaded unit.
        DialogTezeb::SetUp();
        std::ofstream(adr.koren / "prog" / "qdl.ini", std::ios::binary)
            << "[DATABASE]\nDATA=PATH=" << adr.Data().parent_path().string() << "\nMANAGER=NE\n";
        adr.Ciselniky();
        db::TTable t;
        t.TableName = adr.Data("LHC.DB").string();
        t.Open();
        t.Append();
        // The row holds just the ID, code, name and LHC_MAX. ETAT_TO and ETAT are left unset, so
        // their values after OK can only come from the dialog.
        t.FieldByName("ID").SetAsFloat(1);
        t.FieldByName("LHC_KOD").SetAsFloat(512301);
        t.FieldByName("LHC_NAZ").SetAsString(NazevLHC);
        t.FieldByName("LHC_MAX").SetAsInteger(3325);
        t.Post();
        t.Close();
        // Set last, when the LHC.DB that this source works with exists and this fixture has closed
        // it.
        celek.ZdrojDat = 2;
    }
    void TearDown() override {
        DialogTezeb::TearDown();
        // The source choice is a global that outlives the fixture; clearing it keeps the next test
        // from inheriting it.
        ZdrojUzVybran = false;
    }
    std::string Sloupec(const std::string& jmeno) const {
        // A separate read-only table object reads what really reached the file, not what the
        // unit's own TB_LHC may still hold. It stands on the first row after opening, the single
        // one SetUp appended.
        db::TTable t;
        t.TableName = adr.Data("LHC.DB").string();
        t.ReadOnly = true;
        t.Open();
        return t.FieldByName(jmeno).AsString();
    }
};

TEST_F(UlozeniHlavy, OkStoresTheHeadInTheUnitsTable) {
    // Puts the unit's own table on its first row, the one SetUp appended.
    celek.Ovr98()->TB_LHC.First();
    TFDexaTez& d = Otevri();
    d.Edit1->SetText("1000");
    d.Edit2->SetText("500");
    d.OKBtn->click();
    EXPECT_EQ(d.ModalResult(), ui::mrOk);
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(Sloupec("ETAT_TO"), "1000");
    EXPECT_EQ(Sloupec("LHC_MAX"), "1500");
    // 1500 plus the 40 that the head already had in ETAT_TVYB.
    EXPECT_EQ(Sloupec("ETAT"), "1540");
}

TEST_F(UlozeniHlavy, ATableAnotherProgramHoldsKeepsTheHeadAndTheDialog) {
    const fs::path lhc = adr.Data("LHC.DB");
    // The lock is taken in a separate process, as another program would take it. The table is a
    // local of the callback, so it stays open exclusively while drzi has not returned.
    testsupport::OtherProcess drzitel([&](const std::function<void()>& drzi) {
        db::TTable t;
        t.TableName = lhc.string();
        t.Exclusive = true;
        t.Open();
        drzi();
    });
    // Without the lock the save would succeed and the checks below would test nothing.
    ASSERT_TRUE(drzitel.Holding());
    TFDexaTez& d = Otevri();
    d.Edit1->SetText("1000");
    d.Edit2->SetText("500");
    d.OKBtn->click();
    EXPECT_EQ(d.ModalResult(), ui::mrNone);
    ASSERT_FALSE(ui.shown.empty());
    // The engine's reason last.
    EXPECT_NE(ui.LastText().find("LHC.DB: the table is open exclusively by another program"), std::string::npos)
        << ui.LastText();
    // A failed save leaves memory as it was too: neither the typed values nor the sums derived
    // from them may remain in the head.
    const TLHC& h = *celek.GetLHC();
    EXPECT_EQ(h.ETAT_TO, 3068);
    EXPECT_EQ(h.ETAT_TV, 257);
    EXPECT_EQ(h.LHC_MAX, 3325);
    EXPECT_EQ(h.ETAT, 3365);
    // The lock has to go before Sloupec can open the table. The 0 tells that the other process
    // also ended well.
    EXPECT_EQ(drzitel.Release(), 0);
    EXPECT_EQ(Sloupec("LHC_MAX"), "3325");
}

TEST_F(Tabulka7, PrintingTheFellingIndicators) {
    Spocteno();
    ZobrazTezebniUkazatele(true, false);
    TFDexaEt* et = dexa::OtevrenyFormular<TFDexaEt>();
    ASSERT_NE(et, nullptr);

    tiskarna.PdfFile = (koren / "jiny.pdf").string();
    tiskarna.BeginDoc();
    // The running job keeps jiny.pdf, so from here on the existence of tisk.pdf shows whether the
    // window itself has printed.
    tiskarna.PdfFile = (koren / "tisk.pdf").string();
    et->TiskClick();
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Tiskárna je zaneprázdněna !"}));
    tiskarna.EndDoc();

    ui.shown.clear();
    // An empty answer stands for a cancelled printer dialog: no message, no file. It serves one
    // click, and the next one prints.
    ui.printerAnswers.push_back(std::nullopt);
    et->TiskClick();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(fs::exists(tiskarna.PdfFile));

    et->TiskClick();
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    // The sheet is printed in landscape, as the page size below confirms, yet the shared printer
    // must have its earlier orientation back.
    EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Portrait);
    ASSERT_TRUE(fs::exists(tiskarna.PdfFile));
    // Skipped only here, so the checks that need no outside tool run everywhere.
    if (!testsupport::HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
    const std::string text = Text();
    EXPECT_NE(text.find("Údaje potřebné pro stanovení etátu celkové těžby"), std::string::npos) << text;
    EXPECT_NE(text.find("812,50"), std::string::npos) << text;
    EXPECT_NE(text.find("77,25"), std::string::npos) << text;  // the variant the window shows
    EXPECT_EQ(text.find("33,50"), std::string::npos) << text;
    const auto [w, h] = Rozmer();
    EXPECT_GT(w, h);
}

TEST_F(Tabulka7, APrintThatFindsNoComputationIsThrownAwayAndThenSaysSo) {
    Spocteno();
    ZobrazTezebniUkazatele(false, false);
    TFDexaEt* et = dexa::OtevrenyFormular<TFDexaEt>();
    ASSERT_NE(et, nullptr);
    KodLHC = "999";  // another unit loaded since
    et->TiskClick();
    // Printing checks the computation again and does not rely on the window having been opened
    // with a valid one. The discarded job leaves no file, no open job and the old orientation.
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{kNespocteno7}));
    EXPECT_FALSE(fs::exists(tiskarna.PdfFile));
    EXPECT_FALSE(tiskarna.Printing());
    EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Portrait);

    // A table that cannot be read: its error, the job aborted.
    KodLHC = "512301";
    ui.shown.clear();
    // The window still shows its picture, but a print reads the tables anew and so meets the
    // missing file.
    fs::remove(koren / "Tabulky" / "TABULKAE.DB");
    et->TiskClick();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.LastText().find("TabulkaE"), std::string::npos) << ui.LastText();
    EXPECT_FALSE(fs::exists(tiskarna.PdfFile));
    EXPECT_FALSE(tiskarna.Printing());
    EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Portrait);
}

// The batch print's part on a portrait sheet turns the page: its heading reads upward, taller
// than wide; on a landscape sheet it stands upright.
TEST_F(Tabulka7, OnAPortraitSheetThePageIsTurned) {
    Spocteno();
    if (!testsupport::HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
    for (auto orientace : {gfx::TPrinterOrientation::Portrait, gfx::TPrinterOrientation::Landscape}) {
        // Raised before each pass, so that a failure in the printed part would show as false
        // afterwards and cannot carry over from the earlier orientation.
        HromadnyTiskOK = true;
        dexa::TiskniUlohu(orientace, nullptr, [](dexa::TUlohaTisku& uloha) {
            uloha.Platno();
            TiskniTezebniUkazatele(false, false);
        }, false);
        EXPECT_TRUE(HromadnyTiskOK);
        ASSERT_TRUE(fs::exists(tiskarna.PdfFile));
        // With -bbox each word comes with the corners of its box, which reveals the direction of
        // the text; plain text would read the same either way.
        const std::string html = testsupport::ShellOutput("pdftotext -bbox '" + tiskarna.PdfFile + "' -");
        std::smatch m;
        // The groups are the left, top, right and bottom edges of the word Tabulka:. The raw
        // string needs its own delimiter because the pattern contains a bracket followed by a
        // quote, which would end a plain one.
        const std::regex slovo(R"re(xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">Tabulka:)re");
        ASSERT_TRUE(std::regex_search(html, m, slovo)) << html.substr(0, 2000);
        // Right minus left and bottom minus top. A word of several letters is wider than tall when
        // upright, and turning it by a quarter swaps the two.
        const double sirka = std::stod(m[3]) - std::stod(m[1]), vyska = std::stod(m[4]) - std::stod(m[2]);
        if (orientace == gfx::TPrinterOrientation::Portrait)
            EXPECT_GT(vyska, sirka);
        else
            EXPECT_GT(sirka, vyska);
    }
}

TEST_F(Tabulka7, PrintingTheTitlePage) {
    Spocteno();
    ZobrazTitulniList();
    TFDexa0* titul = dexa::OtevrenyFormular<TFDexa0>();
    ASSERT_NE(titul, nullptr);
    // The opposite of what the title page needs, so the test sees both the portrait sheet and the
    // return to landscape.
    tiskarna.Orientation = gfx::TPrinterOrientation::Landscape;
    titul->BBTiskClick();
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Landscape);
    ASSERT_TRUE(fs::exists(tiskarna.PdfFile));
    if (!testsupport::HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
    const std::string text = Text();
    EXPECT_NE(text.find("LESNÍ HOSPODÁŘSKÝ PLÁN"), std::string::npos) << text;
    // The forest area from the totals row of table 1, rounded to two decimals; the 3068 below
    // comes from ETAT_TO in the head.
    EXPECT_NE(text.find("1234,57"), std::string::npos) << text;
    EXPECT_NE(text.find("3068"), std::string::npos) << text;
    const auto [w, h] = Rozmer();
    EXPECT_LT(w, h);
}

}  // namespace
