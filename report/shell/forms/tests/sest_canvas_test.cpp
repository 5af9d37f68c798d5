// The preview window of the list reports: its page picture, controls, opening through the
// opener, navigation by its buttons, printing with the notice, and its picture.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "framework/forms/small_forms.h"
#include "platform/gfx/printer.h"
#include "platform/os/ini_file.h"
#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"
#include "platform/ui/testing.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/forms/sest_canvas.h"
#include "report/shell/lists/report_opener.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/shell/tests/test_report.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;
using dexa::TFSestCanvas;
using Strs = std::vector<std::string>;

namespace {

// Folder for the window picture that the button test saves; the root comes from a macro the build
// must define.
const std::string kOut = std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms";

// Filters every live form down to the previews, so a test counts them through the application and
// not through pointers it kept. The pointers go stale once a form is freed, so call it anew after
// each close.
std::vector<TFSestCanvas*> Previews() {
    std::vector<TFSestCanvas*> r;
    for (ui::TForm* f : ui::Components())
        if (auto* p = dynamic_cast<TFSestCanvas*>(f)) r.push_back(p);
    return r;
}

// Gives each test its own scratch folder, a fresh report state and scripted dialogs in place of
// real ones. A test writes its table first, then opens through Open(), which follows the same path
// as the program.
struct Preview : ::testing::Test {
    ui::ScriptedServices ui;
    fs::path dir;
    std::unique_ptr<TFDexaGlo> glo;
    // Keeps the test reports alive as long as the fixture, since their Log is read after the
    // report was attached; the newest one is at the back.
    std::vector<std::unique_ptr<testreport::TTestReport>> reports;

    void SetUp() override {
        ui::EnsureApplication();
        ObnovStavSestav();
        dir = testsupport::ScratchDir();
        // The closing slash is needed, because the file name of the ini is appended to this text
        // as it stands.
        AdresarTabulek = dir.string() + "/";
        glo = std::make_unique<TFDexaGlo>();
        glo->DBPracovni.Params.Lines = {"PATH=" + dir.string()};
        // The unit's name, validity and code are read from this section: 2021 and 2030 come back
        // in the preview as "2021-2030".
        os::TIniFile dexaIni(AdresarTabulek + "Dexa.ini");
        for (auto [key, value] : {std::pair{"AT_LHC_NAZ", "Ořechová"}, std::pair{"AT_LHC_OD", "2021"},
                                  std::pair{"AT_LHC_DO", "2030"}, std::pair{"AT_LHC_KOD", "512301"}})
            dexaIni.WriteString("Vypoctene LHC", key, value);
        // Has to come before the first Open(), as the opener gets its preview window from the
        // installed factory; TearDown clears that factory again.
        dexa::InstallSestCanvas();
        gfx::Printer().PrinterName.clear();  // never the machine's own printer
        gfx::Printer().PdfFile = (dir / "tisk.pdf").string();
    }
    void TearDown() override {
        // Forms go first, while the database owner in glo still exists; only then are the factory,
        // glo and the shared report state taken down.
        for (ui::TForm* f : ui::Components()) ui::FreeForm(f);
        dexa::SetPreviewFactory({});
        glo.reset();
        ObnovStavSestav();
    }

    // A request that succeeds once the table is written. Tests vary the key or the SQL to reach
    // the other outcomes.
    dexa::TReportOpening Opening(const std::string& key = "SCTest") {
        dexa::TReportOpening o;
        o.ReportKey = key;
        o.Caption = "LHP - Zkušební sestava";
        o.TableFile = "TESTSEST.DB";
        o.SQL = testreport::Sql();
        // Captures the fixture, so the request must not be used after the test ends. The log
        // starts to fill once Attach() has run on the new test report.
        o.Attach = [this](dexa::TCanvasReport& r) {
            reports.push_back(std::make_unique<testreport::TTestReport>(r));
            reports.back()->Attach();
        };
        // With this height and limit the test report puts 30 records on a page, which is where the
        // expected page counts and first records come from.
        o.RowHeight = 1.5;
        o.LineLimit = 50;
        o.RecordPrefix = "AT";
        return o;
    }
    // Gives null both when nothing opened and when the report opened is not a preview window.
    TFSestCanvas* Open(const dexa::TReportOpening& o) { return dynamic_cast<TFSestCanvas*>(dexa::OpenReport(o)); }
};

// Builds the window directly, without a report, to pin the state it has before anything is opened
// in it.
TEST_F(Preview, ControlsCarryTheirCaptionsHintsAndStartHidden) {
    TFSestCanvas f;
    struct Control {
        QWidget* w;
        std::string name, hint;
        bool hidden;
    };
    const Control controls[] = {
        {f.SBFirst, "SBFirst", "Na první stránku", false},
        {f.SBPrior, "SBPrior", "Na předcházející stránku", false},
        {f.SBNext, "SBNext", "Na následující stránku", false},
        {f.SBLast, "SBLast", "Na poslední stránku", false},
        {f.CBStranka, "CBStranka", "Výběr stránky podle pořadí", false},
        {f.CBTiskOd, "CBTiskOd", "Výběr stránek k tisku", true},
        {f.CBTiskDo, "CBTiskDo", "Výběr stránek k tisku", true},
        {f.BBTisk, "BBTisk", "Tisk na výchozí tiskárnu", false},
        {f.SpeedButton1, "SpeedButton1", "Aktivuje hlavní nabídku aplikace.", false},
        {f.BBClose, "BBClose", "Ukončení náhledu", false},
        {f.CBPageNumber, "CBPageNumber", "", true},
        {f.SEFirstPageNum, "SEFirstPageNum", "", true},
        {f.Label2, "Label2", "", true},
        {f.LabelTiskOd, "LabelTiskOd", "", true},
        {f.LabelTiskDo, "LabelTiskDo", "", true},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(c.w->objectName().toStdString(), c.name);
        EXPECT_EQ(c.w->toolTip().toStdString(), c.hint) << c.name;
        // isHidden() and not isVisible(): the form is never shown, so no child would count as
        // visible, while isHidden() still tells which ones were hidden on purpose.
        EXPECT_EQ(c.w->isHidden(), c.hidden) << c.name;
    }
    EXPECT_EQ(f.Label1->Caption(), "Výběr stránky v náhledu");
    EXPECT_EQ(f.LabelTiskOd->Caption(), "Tisknout stránky od:");
    EXPECT_EQ(f.LabelTiskDo->Caption(), "Tisknout stránky do:");
    EXPECT_EQ(f.Label2->Caption(), "od:");
    EXPECT_EQ(f.CBPageNumber->text().toStdString(), "Číslovat");
    EXPECT_FALSE(f.CBPageNumber->Checked());
    EXPECT_EQ(f.BBTisk->Caption(), "Tisk");
    EXPECT_EQ(f.BBClose->Caption(), "Návrat");
    // A Qt spin box stops at 99 by default, so the upper bound has to be raised explicitly.
    EXPECT_EQ(f.SEFirstPageNum->maximum(), INT_MAX);
    EXPECT_EQ(f.SEFirstPageNum->Value(), 1);
    EXPECT_EQ(f.FirstPageNumber, 1);
    EXPECT_EQ(f.ClientWidth(), 809);
    EXPECT_EQ(f.ClientHeight(), 462);
    EXPECT_EQ(f.Panel1->height(), 55);
    EXPECT_TRUE(f.Mira);
    // Construction alone enters the form in the register; it was never shown here.
    EXPECT_TRUE(JeFormularOtevren("TFSestCanvas"));
}

// No table is written, so the opener has to answer with its message and leave no window behind.
TEST_F(Preview, AMissingTableOpensNothing) {
    EXPECT_EQ(Open(Opening()), nullptr);
    EXPECT_EQ(ui.LastText(), "Dosud nebyl proveden výpočet !!!");
    EXPECT_TRUE(Previews().empty());
}

TEST_F(Preview, OneKeyOnePreviewTwoKeysTwo) {
    testreport::WriteTable(dir.string(), testreport::Rows(40));
    TFSestCanvas* f = Open(Opening());
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Caption(), "LHP - Zkušební sestava");
    EXPECT_EQ(f->ReportKey, "SCTest");
    EXPECT_EQ(f->UnitName, "Ořechová");
    EXPECT_EQ(f->Validity, "2021-2030");
    EXPECT_EQ(f->UnitCode, "512301");
    // 40 records at 30 to a page make two pages.
    EXPECT_EQ(f->CBStranka->Items(), (Strs{"1", "2"}));
    EXPECT_EQ(f->CBStranka->ItemIndex(), 0);
    // The end of the print range is preset to the last page, index 1 of two.
    EXPECT_EQ(f->CBTiskDo->ItemIndex(), 1);
    EXPECT_FALSE(f->Image1->isHidden());
    EXPECT_EQ(f->Image1->width(), 816);
    EXPECT_EQ(f->Image1->height(), 1152);
    EXPECT_TRUE(JeNahledOtevren("SCTest"));

    // The key decides, not the table: a second request under an open key gives null without a
    // message, while another key over the same data gets its own window.
    EXPECT_EQ(Open(Opening()), nullptr);
    EXPECT_EQ(Previews().size(), 1u);
    EXPECT_NE(Open(Opening("SCTest2")), nullptr);
    EXPECT_EQ(Previews().size(), 2u);
    EXPECT_TRUE(ui.Texts().empty());

    f->BBClose->click();
    // The closed form is freed while events are processed, so the count is taken only after that.
    ui::ProcessEvents();
    EXPECT_EQ(Previews().size(), 1u);
    EXPECT_FALSE(JeNahledOtevren("SCTest"));
    EXPECT_NE(Open(Opening()), nullptr) << "a closed preview opens again";
}

TEST_F(Preview, ADataErrorShowsItsMessageAndTheReportOpensAgainAfterwards) {
    testreport::WriteTable(dir.string(), testreport::Rows(3));
    auto o = Opening();
    // NENI is no column of the table, so the query fails after the table itself was found. The
    // failed opening must also release its key, or the last Open() would be refused.
    o.SQL = "SELECT NENI FROM TESTSEST";
    EXPECT_EQ(Open(o), nullptr);
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_NE(ui.LastText().find("NENI"), std::string::npos) << ui.LastText();
    EXPECT_TRUE(Previews().empty());
    EXPECT_FALSE(JeNahledOtevren("SCTest"));
    EXPECT_NE(Open(Opening()), nullptr);
}

// 70 records make three pages, starting at records 1, 31 and 61; each log entry holds the page
// number and that first record.
TEST_F(Preview, ButtonsPageThroughAndPrintWithTheNotice) {
    testreport::WriteTable(dir.string(), testreport::Rows(70));
    TFSestCanvas* f = Open(Opening());
    ASSERT_NE(f, nullptr);
    auto& log = reports.back()->Log;
    // Drops what opening the preview logged, so only the clicks below are compared.
    log.clear();
    f->SBPrior->click();
    f->SBNext->click();
    f->SBLast->click();
    f->SBNext->click();
    f->CBStranka->setCurrentIndex(1);  // chosen by the user
    f->SBFirst->click();
    // Six actions give six pictures: Prior on the first page and Next on the last stay where they
    // are but still draw the page again.
    EXPECT_EQ(log, (Strs{"picture 1 1", "picture 2 31", "picture 3 61", "picture 3 61", "picture 2 31",
                         "picture 1 1"}));
    EXPECT_EQ(f->CBStranka->ItemIndex(), 0);
    ui::testing::SavePng(*f, kOut, "TFSestCanvas");

    log.clear();
    f->BBTisk->click();
    // Printing goes through all three pages in order, whichever page the preview shows.
    EXPECT_EQ(log, (Strs{"printer 1 1", "printer 2 31", "printer 3 61"}));
    EXPECT_TRUE(fs::exists(gfx::Printer().PdfFile));
    // The printing notice is freed during event processing, so the search for it comes afterwards.
    ui::ProcessEvents();
    for (ui::TForm* c : ui::Components()) EXPECT_EQ(dynamic_cast<TFHlTisk*>(c), nullptr) << "the notice is freed";
}

}  // namespace
