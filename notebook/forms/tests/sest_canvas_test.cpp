// The notebook's preview window: its controls for the two uses, opening once per key, the
// missing table, the copies, and the whole road from the main menu on a copy of the bundled
// sample, printed to PDF and read back with pdftotext against the sample's own tables.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "data_sources/startup.h"
#include "forest_model/run_state.h"
#include "framework/forms/small_forms.h"
#include "notebook/forms/notebook_forms.h"
#include "notebook/forms/sest_canvas.h"
#include "notebook/forms/tests/program_forms.h"
#include "notebook/tests/sheet_fixture.h"
#include "platform/gfx/printer.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "test_support/outside_readers.h"
#include "test_support/sample_program.h"
#include "test_support/scratch_dir.h"
#include "test_support/shell_output.h"

namespace {

using namespace trisvan;
using Strs = std::vector<std::string>;
namespace fs = std::filesystem;

const std::string kOut = std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms";

// Picks the preview windows out of the application's forms, among which there may be others, such
// as the printing notice.
std::vector<TFSestCanvas*> Windows() {
    std::vector<TFSestCanvas*> r;
    for (ui::TForm* f : ui::Components())
        if (auto* p = dynamic_cast<TFSestCanvas*>(f)) r.push_back(p);
    return r;
}

// Runs the preview without the main menu: the state is set by hand to look as if a build had been
// made, and printing goes to a PDF in the scratch folder.
struct Window : ::testing::Test {
    ui::ScriptedServices ui;
    fs::path dir = testsupport::ScratchDir();
    // One printer object serves the whole program, so SetUp sets its name, file and orientation
    // again for each test.
    gfx::TPrinter& printer = gfx::Printer();

    void SetUp() override {
        ui::EnsureApplication();
        ObnovStav();
        // The slash at the end is needed, because the table's name is appended to the folder
        // without a separator.
        Stav().Cesty.AdresarTabulek = dir.string() + "/";
        // Together with a table written by the test, this satisfies the check in ZobrazZapisnik.
        Stav().Cesty.TabulkyPripraveny = true;
        printer.PrinterName.clear();  // never the machine's own printer
        printer.PdfFile = (dir / "tisk.pdf").string();
        printer.Orientation = gfx::TPrinterOrientation::Portrait;
    }
    void TearDown() override {
        // A window frees its notice with it: each form is looked up again before it is freed.
        ui::ProcessEvents();
        while (!ui::Components().empty()) ui::FreeForm(ui::Components().back());
        // A test that broke off while printing would otherwise leave its job open for the next
        // one.
        if (printer.Printing()) printer.Abort();
        ObnovStav();
    }
    // Reads the number after "Pages:" in the tool's report, where stoi skips the blanks between
    // them. Gives -1 when the line is absent, so a failed print shows up as a wrong count.
    int PdfPages() {
        const std::string info = testsupport::ShellOutput("pdfinfo " + testsupport::ShellQuote(printer.PdfFile));
        auto at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }
};

// Opens both uses side by side and compares them control by control, then follows a page choice in
// both directions and a closing with a new opening.
TEST_F(Window, EachUseShowsItsControlsUnderItsKey) {
    sheet_fixture::ZapisTabulku(dir, sheet_fixture::Porosty(2));
    TFSestCanvas* form = ZobrazPrazdnyFormular();
    TFSestCanvas* notebook = ZobrazZapisnik();
    ASSERT_TRUE(form && notebook);
    EXPECT_EQ(form->Caption(), "Formulář - Trisvan");
    EXPECT_EQ(form->Klic, "FormTrisvan");
    EXPECT_EQ(notebook->Caption(), "LHP - Trisvan");
    EXPECT_EQ(notebook->Klic, "SCTrisvan");
    EXPECT_TRUE(form->isVisible() && notebook->isVisible());
    // Nil here means that the key's window is already open; no message is shown and no second
    // window made.
    EXPECT_EQ(ZobrazPrazdnyFormular(), nullptr);
    EXPECT_EQ(ZobrazZapisnik(), nullptr);
    EXPECT_EQ(Windows().size(), 2u);

    struct Control {
        // Lambdas without captures convert to this plain function pointer, which lets one table
        // serve both windows.
        QWidget* (*of)(TFSestCanvas&);
        std::string name, hint;
        bool onForm, onNotebook;
    };
    const Control controls[] = {
        {[](TFSestCanvas& f) -> QWidget* { return f.Label1; }, "Label1", "", false, true},
        {[](TFSestCanvas& f) -> QWidget* { return f.Panel2; }, "Panel2", "", false, true},
        {[](TFSestCanvas& f) -> QWidget* { return f.SBFirst; }, "SBFirst", "Na první stránku", false, true},
        {[](TFSestCanvas& f) -> QWidget* { return f.SBPrior; }, "SBPrior", "Na předcházející stránku", false, true},
        {[](TFSestCanvas& f) -> QWidget* { return f.SBNext; }, "SBNext", "Na následující stránku", false, true},
        {[](TFSestCanvas& f) -> QWidget* { return f.SBLast; }, "SBLast", "Na poslední stránku", false, true},
        {[](TFSestCanvas& f) -> QWidget* { return f.CBStranka; }, "CBStranka", "Výběr stránky podle pořadí", false, true},
        {[](TFSestCanvas& f) -> QWidget* { return f.Label4; }, "Label4", "", false, true},
        {[](TFSestCanvas& f) -> QWidget* { return f.Label7; }, "Label7", "", false, true},
        {[](TFSestCanvas& f) -> QWidget* { return f.CBTiskOd; }, "CBTiskOd", "Tisknout stránky podle pořadí od:", false, true},
        {[](TFSestCanvas& f) -> QWidget* { return f.CBTiskDo; }, "CBTiskDo", "Tisknout stránky podle pořadí do: ", false, true},
        {[](TFSestCanvas& f) -> QWidget* { return f.Label3; }, "Label3", "", true, false},
        {[](TFSestCanvas& f) -> QWidget* { return f.ComboBoxPocetListu; }, "ComboBoxPocetListu", "", true, false},
        {[](TFSestCanvas& f) -> QWidget* { return f.BBTisk; }, "BBTisk", "Tisk na výchozí tiskárnu", true, true},
        {[](TFSestCanvas& f) -> QWidget* { return f.BBClose; }, "BBClose", "Ukončení náhledu", true, true},
    };
    // Names and hints are checked on one window, since the same constructor sets them for both. A
    // control also counts as invisible when its parent is hidden: on the empty form CBStranka
    // disappears with Panel2, without being hidden itself.
    for (const auto& c : controls) {
        EXPECT_EQ(c.of(*form)->objectName().toStdString(), c.name);
        EXPECT_EQ(c.of(*form)->toolTip().toStdString(), c.hint) << c.name;
        EXPECT_EQ(c.of(*form)->isVisible(), c.onForm) << c.name;
        EXPECT_EQ(c.of(*notebook)->isVisible(), c.onNotebook) << c.name;
    }
    EXPECT_EQ(notebook->Label1->Caption(), "Výběr stránky v náhledu");
    EXPECT_EQ(notebook->Label4->Caption() + notebook->Label5->Caption(), "Tisknout stránky");
    EXPECT_EQ(notebook->Label6->Caption() + notebook->Label7->Caption(), "od:do:");
    EXPECT_EQ(form->Label3->Caption(), "Počet listů k tisku");
    EXPECT_EQ(form->ComboBoxPocetListu->Items(),
              (Strs{"1", "2", "3", "4", "5", "7", "10", "15", "20", "30", "40", "50"}));
    EXPECT_EQ(form->ComboBoxPocetListu->Text(), "1");
    EXPECT_EQ(form->BBTisk->Caption(), "Tisk");
    EXPECT_EQ(form->BBClose->Caption(), "Návrat");
    EXPECT_EQ(form->minimumSize(), QSize(600, 300));
    EXPECT_EQ(form->Panel1->height(), 55);
    // A sheet of 12 by 8.5 inches, lying, at 96 pixels per inch.
    EXPECT_EQ(form->Image1->width(), 1152);
    EXPECT_EQ(form->Image1->height(), 816);
    EXPECT_EQ(notebook->CBStranka->Items(), (Strs{"1", "2"}));
    // The end of the print range starts on the last page, which is index 1 of two.
    EXPECT_EQ(notebook->CBTiskDo->ItemIndex(), 1);

    // From the engine to the list: the button changes the page and the combo box has to follow.
    notebook->SBLast->click();
    EXPECT_EQ(notebook->CBStranka->ItemIndex(), 1);
    EXPECT_EQ(notebook->CisloStranky, 2);
    // From the list to the engine: the index is changed with the signals on, as a user's choice
    // would do it.
    notebook->CBStranka->setCurrentIndex(0);  // chosen by the user
    EXPECT_EQ(notebook->CisloStranky, 1);

    form->BBClose->click();
    // The closed window is freed through the event queue, and its key becomes free only then.
    ui::ProcessEvents();
    EXPECT_FALSE(JeNahledOtevren("FormTrisvan"));
    EXPECT_TRUE(JeNahledOtevren("SCTrisvan"));
    EXPECT_NE(ZobrazPrazdnyFormular(), nullptr) << "a closed window opens again";
    EXPECT_TRUE(ui.Texts().empty()) << ui.LastText();
}

TEST_F(Window, WithoutTheTableNothingOpens) {
    EXPECT_EQ(ZobrazZapisnik(), nullptr);
    EXPECT_EQ(ui.Texts(), (Strs{"Dosud nebyl proveden výpočet !!!"}));
    EXPECT_TRUE(Windows().empty());
    EXPECT_FALSE(JeNahledOtevren("SCTrisvan"));
}

TEST_F(Window, ATableThatCannotBeReadLeavesNoWindowHoldingTheKey) {
    // The file exists, so the first check passes and the failure comes at the opening of the
    // query, when the window has been made and holds the key.
    std::ofstream(dir / "Trisvan.DB", std::ios::binary) << "not a table";
    EXPECT_ANY_THROW(ZobrazZapisnik());
    EXPECT_TRUE(Windows().empty());
    EXPECT_FALSE(JeNahledOtevren("SCTrisvan"));
    // Replaces the bad file. The second try succeeds only if the first left neither a window nor
    // its key behind.
    sheet_fixture::ZapisTabulku(dir, sheet_fixture::Porosty(1));
    EXPECT_NE(ZobrazZapisnik(), nullptr) << "it opens once the table is there";
}

TEST_F(Window, TheCopiesAreAWholeNumberAboveZero) {
    QUIRA_REQUIRE_READER(testsupport::MissingTool("pdfinfo"));
    TFSestCanvas* f = ZobrazPrazdnyFormular();
    ASSERT_NE(f, nullptr);
    // The 6 stands last because the print below uses the text that the loop leaves in the box.
    for (auto [typed, kept] : {std::pair{"0", "1"}, std::pair{"x", "1"}, std::pair{"-2", "1"}, std::pair{"6", "6"}}) {
        f->ComboBoxPocetListu->setEditText(typed);
        // Setting the text from code does not end an edit, so the signal that Enter or a loss of
        // focus would send is sent by hand.
        emit f->ComboBoxPocetListu->lineEdit()->editingFinished();
        EXPECT_EQ(f->ComboBoxPocetListu->Text(), kept) << typed;
    }
    f->BBTisk->click();
    // The empty form is a single page, so six copies make six pages.
    EXPECT_EQ(PdfPages(), 6);
    ui::ProcessEvents();
    for (ui::TForm* c : ui::Components()) EXPECT_EQ(dynamic_cast<TFHlTisk*>(c), nullptr) << "the notice is freed";
    // The form prints lying, so the printer has to be turned back to the orientation set in SetUp.
    EXPECT_EQ(printer.Orientation, gfx::TPrinterOrientation::Portrait);
}

// ---- the whole road on the sample -----------------------------------------------------------

// The sample's rows of a table: ID -> the fields asked for.
using TRadky = std::map<double, std::map<std::string, std::string>>;
// Values are trimmed, since they are later joined into keys and built into search patterns, where
// padding blanks would prevent a match.
TRadky Radky(const fs::path& data, const std::string& tabulka, const Strs& pole) {
    db::TTable t;
    t.TableName = os::FindExisting((data / tabulka).string())->string();
    t.Open();
    TRadky r;
    for (t.First(); !t.Eof(); t.Next())
        for (const auto& p : pole) r[t.FieldByName("ID").AsFloat()][p] = rtl::Trim(t.FieldByName(p).AsString());
    t.Close();
    return r;
}

// Goes the whole way from the data choice to a built table before each test, with the main menu's
// forms and the printer settings of Window.
struct Road : Window, program_forms::TOknaProgramu {
    sample_program::TUkazka ukazka{"notebook_road"};

    void SetUp() override {
        Window::SetUp();
        // Vytvor resets the program state, so the folder set by Window is dropped and the tables
        // go where the program itself puts them. The printer is not part of that state and keeps
        // its PDF file.
        Vytvor();
        ui.ReplyPath(ukazka.data.string());
        menu->Vbr1Click();
        ASSERT_TRUE(Stav().DataVybrana) << ui.LastText();
        menu->Zpracovn1Click();
        ASSERT_TRUE(ui.shown.empty()) << ui.LastText();
    }
    void TearDown() override {
        // Frees the windows and then the forms, so the loop in Window's own TearDown finds nothing
        // left to free.
        Zrus();
        Window::TearDown();
    }
    // Opens the table anew at each call, so the count shows what is on the disk at that moment,
    // also after a failed build.
    int Records() {
        db::TTable t;
        t.TableName = os::FindExisting(Stav().Cesty.AdresarTabulek + "Trisvan.DB")->string();
        t.Open();
        const int n = t.RecordCount();
        t.Close();
        return n;
    }
    void SavePicture(TFSestCanvas& f, const std::string& name) {
        fs::create_directories(kOut);
        ASSERT_TRUE(f.Picture().SaveToFile(kOut + "/" + name + ".png"));
    }
};

// Follows the links of the source tables to work out what each stand's sheets must show, then
// looks for it in the text of the printed PDF. The last part checks that an open preview survives
// a build that cannot replace its table.
TEST_F(Road, TheNotebookOfTheSamplePrintsEveryStandWithItsSources) {
    QUIRA_REQUIRE_READER(testsupport::MissingTool("pdftotext"));
    const int records = Records();
    ASSERT_EQ(records % 3, 0);
    menu->Tisk1Click();
    ASSERT_EQ(Windows().size(), 1u);
    TFSestCanvas& f = *Windows()[0];
    // Three records fill one sheet, so the number of sheets is a third of the records.
    EXPECT_EQ(static_cast<int>(f.Stranky.size()), records / 3);
    SavePicture(f, "Trisvan_list");
    ui::testing::SavePng(f, kOut, "TFSestCanvas_Trisvan");

    f.BBTisk->click();
    ASSERT_TRUE(ui.shown.empty()) << ui.LastText();
    const std::string text =
        testsupport::ShellOutput("pdftotext -layout " + testsupport::ShellQuote(printer.PdfFile) + " -");
    Strs pages;
    // The text has a form feed after every page, so a text of two pages gives two pieces, and
    // whatever follows the last form feed is left out.
    for (std::size_t from = 0, at; (at = text.find('\f', from)) != std::string::npos; from = at + 1)
        pages.push_back(text.substr(from, at - from));
    ASSERT_EQ(static_cast<int>(pages.size()), records / 3);

    // The sources: compartments, sub-compartments, stands, groups, storeys, species.
    const auto odd = Radky(ukazka.data, "ODDELENI.DB", {"ODD"});
    const auto dil = Radky(ukazka.data, "DILEC.DB", {"VAZBA", "DIL"});
    const auto por = Radky(ukazka.data, "POROST.DB", {"VAZBA", "POR"});
    const auto ps = Radky(ukazka.data, "PS.DB", {"VAZBA", "PSK", "PSK_P"});
    const auto etaz = Radky(ukazka.data, "ETAZ.DB", {"VAZBA"});
    const auto drevina = Radky(ukazka.data, "DREVINA.DB", {"VAZBA", "DR_ZKR"});
    // Links are read as text, while the maps are keyed by number.
    auto id = [](const std::string& s) { return std::stod(s); };
    // Stand key "7 a 1" -> what its sheets must show (patterns); sub-compartment key -> its area.
    std::map<std::string, std::set<std::string>> slova;
    std::map<std::string, double> plochy;
    std::map<double, std::string> porostu, dilce;
    for (const auto& [i, p] : por) {
        const auto& d = dil.at(id(p.at("VAZBA")));
        const std::string klic = odd.at(id(d.at("VAZBA"))).at("ODD") + " " + d.at("DIL");
        porostu[i] = klic + " " + p.at("POR");
        dilce[i] = klic;
        // Naming the entry is enough to create it, so a stand without groups is still expected to
        // have a sheet.
        slova[porostu[i]];
    }
    std::map<double, std::string> skupin;
    for (const auto& [i, s] : ps) {
        skupin[i] = porostu.at(id(s.at("VAZBA")));
        // The blanks around the code keep a group "1" from being found inside "17".
        slova[skupin[i]].insert("\\s" + s.at("PSK") + "\\s");
        // The expected area of a sub-compartment is the sum of the areas of its groups, over all
        // its stands.
        plochy[dilce.at(id(s.at("VAZBA")))] += rtl::StrToFloat(s.at("PSK_P"));
    }
    // A species code starts its line; the share may follow without a blank in the text read back.
    for (const auto& [i, d] : drevina)
        slova[skupin.at(id(etaz.at(id(d.at("VAZBA"))).at("VAZBA")))].insert("\n\\s*" + d.at("DR_ZKR") + "[\\s\\d]");

    // The three captures, joined with blanks, give the same key as above: "7", "a" and "1" make "7
    // a 1".
    const std::regex hlava(R"(Odd\s+(\d+)\s+Díl\s+(\S+)\s+Por\s+(\S+))");
    const std::regex plocha(R"(Plocha dílce:\s+(\S+))");
    std::map<std::string, std::string> nalezene;  // stand -> the text of its sheets
    std::map<std::string, std::string> plochyNaListech;
    for (const std::string& page : pages) {
        EXPECT_NE(page.find("Ukázkový lesní celek Ořechová"), std::string::npos) << page;
        std::smatch m, p;
        ASSERT_TRUE(std::regex_search(page, m, hlava)) << page;
        const std::string dilec = m[1].str() + " " + m[2].str();
        // A stand may take several sheets, so their texts are joined before the search, and a
        // group may stand on any of them.
        nalezene[dilec + " " + m[3].str()] += page;
        ASSERT_TRUE(std::regex_search(page, p, plocha)) << page;
        plochyNaListech[dilec] = p[1];
    }
    // Equal sizes here and the lookup of each key below show together that no stand is missing and
    // none is printed in excess.
    ASSERT_EQ(nalezene.size(), slova.size());
    for (const auto& [stand, words] : slova) {
        ASSERT_TRUE(nalezene.count(stand)) << stand;
        for (const std::string& w : words)
            EXPECT_TRUE(std::regex_search(nalezene[stand], std::regex(w))) << stand << ": " << w;
    }
    ASSERT_EQ(plochyNaListech.size(), plochy.size());
    // Compared as text with two decimals, so 12.5 has to be printed with its closing zero.
    for (const auto& [dilec, suma] : plochy) EXPECT_EQ(plochyNaListech[dilec], rtl::Format("%.2f", {suma})) << dilec;

    // A build while the preview holds the table ends with the engine's error; nothing changes.
    const auto stranky = f.Stranky.size();
    // Written as a try block because the message is examined too. ADD_FAILURE records the failure
    // without throwing, so the handler below does not catch it.
    try {
        menu->Zpracovn1Click();
        ADD_FAILURE() << "the build went through";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Trisvan.DB"), std::string::npos) << e.what();
    }
    EXPECT_EQ(f.Stranky.size(), stranky);
    EXPECT_EQ(Records(), records);
    // Turning to another page after the failed build shows that the preview can still read its
    // table.
    f.SBOnClick("SBLast");
    EXPECT_FALSE(f.Picture().Width() == 0);

    // The BSL sheet: asked again, the open window keeps its picture till the page changes.
    menu->CheckBoxBsl->SetChecked(true);
    // The key is taken, so the request opens nothing and the window count stays at one.
    menu->Tisk1Click();
    EXPECT_EQ(Windows().size(), 1u);
    f.SBOnClick("SBFirst");
    SavePicture(f, "Trisvan_list_BSL");
}

TEST_F(Road, TheEmptyFormPrintsTwoCopiesWithItsHeadings) {
    QUIRA_REQUIRE_READER(testsupport::MissingTool("pdftotext"));
    menu->PrazdnyFClick();
    ASSERT_EQ(Windows().size(), 1u);
    TFSestCanvas& f = *Windows()[0];
    SavePicture(f, "Trisvan_formular");
    // The print reads the number of copies from the box's text when the button is clicked, so
    // setting the text is enough.
    f.ComboBoxPocetListu->setEditText("2");
    f.BBTisk->click();
    EXPECT_EQ(PdfPages(), 2);
    const std::string text = testsupport::ShellOutput("pdftotext " + testsupport::ShellQuote(printer.PdfFile) + " -");
    // Looks for the headings one by one, since the order in which the text is read back need not
    // follow the layout.
    for (const char* heading : {"LHC", "Oddělení", "Text k porostu", "Skupina", "Celk.zás.", "DTO:", "MZD"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading;
}

}  // namespace
