// The field notebook's main form on a copy of the bundled sample, through the real loader: the
// start, leaving the chooser, the selection buttons, the options form, and a whole build whose
// records are checked against the sample's own tables.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "data_sources/startup.h"
#include "forest_model/run_state.h"
#include "framework/world/messages.h"
#include "notebook/forms/notebook_forms.h"
#include "notebook/forms/sest_canvas.h"
#include "notebook/forms/tests/program_forms.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "test_support/sample_program.h"

namespace {

namespace fs = std::filesystem;
using namespace trisvan;

// Every test starts with new forms and its own copy of the sample, which as a member exists before
// SetUp makes the forms. The scripted services answer the choosers and record the messages. The
// member ui and the namespace ui can share a name because only namespaces and types are looked up
// before a double colon.
struct Menu : ::testing::Test, program_forms::TOknaProgramu {
    ui::ScriptedServices ui;
    sample_program::TUkazka ukazka{"notebook_menu"};

    void SetUp() override { Vytvor(); }
    void TearDown() override { Zrus(); }
    void Vyber() {
        ui.ReplyPath(ukazka.data.string());
        // Set to the opposite of what the data choice should leave, so that the build test can see
        // the choice change it.
        StavModelu().ObjemyBezKury = true;
        menu->Vbr1Click();
        // A failed assertion leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(Stav().DataVybrana) << ui.LastText();
    }
    // Sets the items from the first one on; items beyond the given values keep their state.
    void Oznac(std::initializer_list<bool> stavy) {
        int i = 0;
        for (bool s : stavy) menu->LBOdd->SetSelected(i++, s);
    }
    std::vector<bool> Vybrane() const {
        std::vector<bool> v;
        for (int i = 0; i < menu->LBOdd->count(); ++i) v.push_back(menu->LBOdd->Selected(i));
        return v;
    }
};

TEST_F(Menu, StartsWithNothingToPrintButTheEmptyForm) {
    EXPECT_EQ(menu->Caption(), "Trisvan");
    EXPECT_TRUE(menu->Vbr1->Enabled());
    EXPECT_FALSE(menu->Zpracovn1->Enabled());
    EXPECT_FALSE(menu->Tisk1->Enabled());
    EXPECT_TRUE(menu->PrazdnyF->Enabled());
    EXPECT_EQ(Stav().Cesty.AdresarTabulek, "@#%");
    EXPECT_EQ(ui::S(menu->CheckBoxBsl->toolTip()), "Formulář pro bohatě\nstrukturovaný les");
    EXPECT_EQ(rdata->Caption(), "Čtení dat");
    EXPECT_EQ(options->EPocPosk->Text(), "2");
    // The menu item is disabled, so the handler is called directly to reach its own check and
    // message.
    menu->Tisk1Click();
    menu->CheckBoxBsl->SetChecked(true);
    menu->PrazdnyFClick();
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Není co tisknout !"}));
    EXPECT_TRUE(Stav().FormularBSL);
    EXPECT_TRUE(JeNahledOtevren("FormTrisvan"));
    EXPECT_FALSE(JeNahledOtevren("SCTrisvan"));
    ui::testing::SavePng(*menu, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFMenu");
}

// The directory is tried while a main form is constructed, so a second form is made after pointing
// the program at a folder that the test does not create.
TEST_F(Menu, ANetworkDirectoryThatCannotBeSetIsShownAndTheProgramGoesOn) {
    os::SetApplicationDir((ukazka.koren / "chybi").string());
    TFMenu druhe;
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"BDE Chybně nastavená cesta"}));
    EXPECT_TRUE(druhe.Vbr1->Enabled());
}

TEST_F(Menu, LeavingTheChooserEndsTheProgram) {
    // An empty reply stands for a chooser left without a choice.
    ui.ReplyPath(std::nullopt);
    menu->Vbr1Click();
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Nebyla vybrána žádná databáze."}));
    EXPECT_GE(ui.terminateRequests, 1);
    EXPECT_FALSE(menu->Zpracovn1->Enabled());
}

TEST_F(Menu, TheInformationProgramStartsOnlyFromTheProgramDirectory) {
    // The failed start is expected as a logged warning that names the program and the directory,
    // not as a message box, hence the empty list of shown windows at the end.
    TWarningCapture varovani;
    menu->Oprogramu1Click();  // before any data choice; the program directory has none
    ASSERT_EQ(varovani.Texts().size(), 1u);
    EXPECT_NE(varovani.Texts()[0].find("Zirpanel.exe"), std::string::npos);
    EXPECT_NE(varovani.Texts()[0].find(os::ApplicationDir()), std::string::npos);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Menu, TheSelectionButtonsAndTheDamageMaximum) {
    Vyber();
    ASSERT_EQ(menu->LBOdd->count(), 5);
    // Items 1 and 3 are selected, so the inverting button must leave 2, 4 and 5.
    Oznac({true, false, true, false, false});
    menu->BitBtn3Click();
    EXPECT_EQ(Vybrane(), (std::vector<bool>{false, true, false, true, true}));
    menu->BitBtn1Click();
    EXPECT_EQ(Vybrane(), std::vector<bool>(5, true));
    menu->BitBtn2Click();
    EXPECT_EQ(Vybrane(), std::vector<bool>(5, false));
    menu->Zpracovn1Click();  // nothing selected: an empty table, which "Tisk" finds
    menu->Tisk1Click();
    EXPECT_TRUE(ui.Texts().empty()) << ui.LastText();
    EXPECT_TRUE(JeNahledOtevren("SCTrisvan"));
    // Compartment numbers are padded with blanks on the left, which the conversion has to skip.
    EXPECT_EQ(CisloOddeleni("  7"), 7);
    EXPECT_EQ(CisloOddeleni(" 12"), 12);
    struct Pripad {
        std::string text;
        int pocet;
    };
    // The 3 comes first so that the fallback to 2 is a visible change and not just the text the
    // edit started with.
    for (const Pripad& p : {Pripad{"3", 3}, Pripad{"x", 2}}) {
        options->EPocPosk->SetText(p.text);
        EXPECT_EQ(options->MaxPocetPoskozeni(), p.pocet) << p.text;
        EXPECT_EQ(options->EPocPosk->Text(), std::to_string(p.pocet));
    }
}

// The sample's rows of a table, one field's values by the row's link.
std::multimap<double, double> Sloupec(const fs::path& data, const std::string& tabulka, const std::string& vazba,
                                      const std::string& pole) {
    db::TTable t;
    t.TableName = os::FindExisting((data / tabulka).string())->string();
    t.Open();
    // Rows may share a link, as the storeys of one group do. A plain map would keep the first of
    // them and spoil the counts and sums.
    std::multimap<double, double> m;
    for (t.First(); !t.Eof(); t.Next()) m.emplace(t.FieldByName(vazba).AsFloat(), t.FieldByName(pole).AsFloat());
    t.Close();
    return m;
}

// The expected figures are computed from the sample's source tables, so the test follows the
// sample when its data change. One pass over the built table gathers records per stand, areas,
// volumes and stand texts, which are then compared with the sources.
TEST_F(Menu, TheSampleBuildsItsNotebookThroughTheRealLoader) {
    Vyber();
    EXPECT_FALSE(StavModelu().ObjemyBezKury) << "volumes with bark";
    EXPECT_EQ(ui::S(menu->STLHC->text()), "Ukázkový lesní celek Ořechová");
    ASSERT_EQ(menu->LBOdd->count(), 5);
    EXPECT_EQ(Vybrane(), std::vector<bool>(5, true));
    EXPECT_FALSE(menu->Vbr1->Enabled());
    EXPECT_TRUE(menu->Zpracovn1->Enabled());
    ui::testing::SavePng(*menu, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFMenu_sample");
    // Clicks the menu item instead of calling the handler, so the link between the two is tested
    // as well.
    menu->Zpracovn1->Click();
    EXPECT_TRUE(menu->Tisk1->Enabled());
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_FALSE(rdata->isVisible());

    db::TTable t;
    t.TableName = os::FindExisting(Stav().Cesty.AdresarTabulek + "Trisvan.DB")->string();
    t.Open();
    std::map<std::string, int> zaznamuPorostu;
    std::map<std::pair<std::string, std::string>, double> skupiny;
    std::map<std::string, double> dilce;
    int etazi = 0;
    double zasoba = 0;
    std::set<std::string> textyPorostu;
    for (t.First(); !t.Eof(); t.Next()) {
        const std::string kod = t.FieldByName("KOD_POR").AsString();
        ++zaznamuPorostu[kod];
        EXPECT_EQ(t.FieldByName("LHCNaz").AsString(), "Ukázkový lesní celek Ořechová");
        // Assigned, not added: the records of a sub-compartment repeat its whole area, and adding
        // would count it once per record. The group areas below are handled in the same way.
        dilce[t.FieldByName("ODD").AsString() + t.FieldByName("DIL").AsString()] = t.FieldByName("DIL_P").AsFloat();
        if (!t.FieldByName("POR_TEXT").AsString().empty()) textyPorostu.insert(t.FieldByName("POR_TEXT").AsString());
        // A filler still counts for its stand above, but it has no group or storey to add.
        if (t.FieldByName("PSK").AsString().empty()) continue;  // a filler
        skupiny[{kod, t.FieldByName("PSK").AsString()}] = t.FieldByName("PSK_P").AsFloat();
        ++etazi;
        zasoba += t.FieldByName("ZASOBA").AsFloat();
    }
    t.Close();
    // A sheet takes three records, so a stand with 4 storeys needs at least 6 records, the rest
    // being fillers.
    for (const auto& [kod, pocet] : zaznamuPorostu) EXPECT_EQ(pocet % 3, 0) << kod;

    // The sample's storeys fit in one record each, so the storey records count its storeys.
    const auto etaze = Sloupec(ukazka.data, "ETAZ.DB", "VAZBA", "VEK");
    EXPECT_EQ(etazi, static_cast<int>(etaze.size()));
    double drevin = 0;
    // Volumes are rounded species by species before adding: 10.4 and 10.4 give 20, while rounding
    // their sum would give 21. Whole numbers also allow the exact comparison below.
    for (const auto& [id, v] : Sloupec(ukazka.data, "DREVINA.DB", "VAZBA", "DR_ZAS_CELK")) drevin += std::round(v);
    EXPECT_DOUBLE_EQ(zasoba, drevin);
    // Every group of the sample has storeys: the groups' areas and the sub-compartments' sums.
    double plochaSkupin = 0, plochaDilcu = 0, plochaZdroje = 0;
    for (const auto& [k, p] : skupiny) plochaSkupin += p;
    for (const auto& [k, p] : dilce) plochaDilcu += p;
    for (const auto& [id, p] : Sloupec(ukazka.data, "PS.DB", "VAZBA", "PSK_P")) plochaZdroje += p;
    // Areas have fractions and are added in a different order on the two sides, so a small
    // tolerance is needed.
    EXPECT_NEAR(plochaSkupin, plochaZdroje, 1e-6);
    EXPECT_NEAR(plochaDilcu, plochaZdroje, 1e-6);
    // The stand texts.
    std::set<std::string> radky;
    {
        db::TTable poz;
        poz.TableName = os::FindExisting((ukazka.data / "POR_POZN.DB").string())->string();
        poz.Open();
        for (poz.First(); !poz.Eof(); poz.Next()) radky.insert(poz.FieldByName("POZNAMKA").AsString());
    }
    for (const std::string& r : radky) {
        bool nalezen = false;
        // The line end belongs to the search, so a note that is merely the beginning of a longer
        // line does not count as found.
        for (const auto& text : textyPorostu) nalezen = nalezen || text.find(r + "\r\n") != std::string::npos;
        EXPECT_TRUE(nalezen) << r;
    }

    menu->Tisk1Click();
    EXPECT_TRUE(ui.Texts().empty()) << ui.LastText();
    EXPECT_TRUE(JeNahledOtevren("SCTrisvan"));
}

}  // namespace
