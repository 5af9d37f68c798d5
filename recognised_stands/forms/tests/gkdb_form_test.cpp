// The list grid on the table built from the bundled sample: its columns and formats, the
// navigator, the boxes, and the corrections typed into the four editable ones.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "platform/db/table.h"
#include "test_support/outside_readers.h"
#include "test_support/scratch_dir.h"
#include "recognised_stands/forms/tests/program_forms.h"

namespace {

namespace fs = std::filesystem;
using namespace pelgon;

// Each test starts from a table freshly built from the sample.
struct Seznam : pelgon_forms::TOknaProgramu {
    Seznam() : TOknaProgramu("pelgon_grid") {}
    void SetUp() override {
        TOknaProgramu::SetUp();
        Ukaz();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a table
        // that was not built.
        ASSERT_TRUE(Vypocet());
    }
    // The list shown with "Výpis a úpravy", `akce` run on it once it is up.
    void Seznamem(const std::function<void(TFGKDB&)>& akce) {
        // Registered before the click, because BitBtn3Click does not return until the modal form
        // is closed. For the same reason each action has to close the form itself, or the test
        // would hang.
        ui::testing::WhenModal([&](ui::TForm& f) { akce(dynamic_cast<TFGKDB&>(f)); });
        genkl->BitBtn3Click();
    }
    // Reads the first record through a table of its own, so it sees what was really posted and not
    // what the form's boxes hold.
    std::string PrvniRadek(const std::string& pole) const {
        db::TTable t;
        t.TableName = Soubor().string();
        t.Open();
        const std::string hodnota = t.FieldByName(pole).AsString();
        t.Close();
        return hodnota;
    }
};

TEST_F(Seznam, ShowsTheReadOnlyGridTheNavigatorAndTheBoxes) {
    Seznamem([&](TFGKDB& f) {
        EXPECT_EQ(f.Caption(), "Seznam uznaných porostů");
        const std::vector<std::string> sloupce = {"ODD",   "DIL",    "POR",    "PSK",        "ETAZ",  "Stary_Kod",
                                                  "Fenotyp", "DR_ZKR", "VEK",  "PSK_P",      "ETAZ_PP", "Plocha",
                                                  "LVS",   "HS",     "DR_ZAS_CEL", "DR_TO", "TO_PROC", "OBMYTI",
                                                  "OBN_DOBA"};
        // Fatal, because the loop below indexes sloupce by the grid's column number.
        ASSERT_EQ(f.DBGrid1->ColCount(), static_cast<int>(sloupce.size()));
        for (int i = 0; i < f.DBGrid1->ColCount(); ++i) EXPECT_EQ(f.DBGrid1->ColumnTitle(i), sloupce[i]);
        EXPECT_EQ(f.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
        const std::regex dveMista(R"(\d+[.,]\d\d)");
        // Columns 9, 10 and 11 are PSK_P, ETAZ_PP and Plocha, the three with the "0.00" format;
        // the pattern takes a comma or a point as the decimal sign.
        for (int c : {9, 10, 11}) EXPECT_TRUE(std::regex_match(f.DBGrid1->Cell(c, 0), dveMista)) << f.DBGrid1->Cell(c, 0);
        using B = ui::TNavigateBtn;
        const std::vector<std::pair<B, std::string>> tlacitka = {
            {B::nbFirst, "První záznam"},     {B::nbPrior, "Předcházejí záznam"}, {B::nbNext, "Následující záznam"},
            {B::nbLast, "Poslední záznam"},   {B::nbEdit, "Opravy záznamu"},      {B::nbPost, "Ulož opravy"},
            {B::nbCancel, "Zruš opravy záznamu"}, {B::nbRefresh, "Obnov data"}};
        for (const auto& [b, napoveda] : tlacitka) {
            EXPECT_FALSE(f.DBNavigator1->Button(b)->isHidden());
            EXPECT_EQ(ui::S(f.DBNavigator1->Button(b)->toolTip()), napoveda);
        }
        EXPECT_TRUE(f.DBNavigator1->Button(B::nbInsert)->isHidden());
        EXPECT_TRUE(f.DBNavigator1->Button(B::nbDelete)->isHidden());
        EXPECT_EQ(f.Pouze.size(), 6u);
        for (ui::TDBEdit* e : f.Pouze) EXPECT_TRUE(e->isReadOnly()) << e->DataField();
        // The boxes stand in the order they were made, so index 1 is the one on LHC_NAZEV. A match
        // shows that the boxes were bound to the opened query.
        EXPECT_EQ(f.Pouze[1]->Text(), f.DBGrid1->DataSet()->FieldByName("LHC_NAZEV").AsString());
        // The text boxes are limited to the width of their fields, while the numeric LVS keeps
        // 32767, the default of a Qt line edit.
        const std::vector<std::pair<ui::TDBEdit*, int>> upravy = {
            {f.ENajemce, 80}, {f.EStaryKod, 15}, {f.EFenotyp, 1}, {f.ELvs, 32767}};
        for (const auto& [e, delka] : upravy) {
            EXPECT_FALSE(e->isReadOnly()) << e->DataField();
            EXPECT_EQ(e->maxLength(), delka) << e->DataField();
        }
        ui::testing::SavePng(f, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFGKDB");
        f.Close();
    });
    // Closing the window has to close the query as well, so the table is not held open between two
    // showings.
    EXPECT_FALSE(gkdb->Query1.Active());
}

TEST_F(Seznam, CorrectionsTypedAndLeftUnpostedAreKeptWhenTheFormCloses) {
    Seznamem([&](TFGKDB& f) {
        f.ENajemce->Type("Lesy Lhotice s.r.o.");
        f.EStaryKod->Type("12a3");
        f.EFenotyp->Type("B");
        f.ELvs->Type("7");
        EXPECT_EQ(f.ENajemce->Text(), "Lesy Lhotice s.r.o.") << "the box keeps what was typed";
        // Nothing is posted by hand: the close itself must post the edit, and the post must first
        // fetch the text from the boxes.
        f.BitBtn2Click();
    });
    // "Uložit RTF" of a list shown again writes the corrected row; LibreOffice reads it.
    Seznamem([&](TFGKDB& f) {
        f.BitBtn3Click();
        f.BitBtn2Click();
    });
    EXPECT_TRUE(ui.Texts().empty()) << ui.LastText();
    // The four values differ from each other, so a box bound to the wrong field would show up
    // here.
    EXPECT_EQ(PrvniRadek("NAJEMCE"), "Lesy Lhotice s.r.o.");
    EXPECT_EQ(PrvniRadek("Stary_Kod"), "12a3");
    EXPECT_EQ(PrvniRadek("Fenotyp"), "B");
    EXPECT_EQ(PrvniRadek("LVS"), "7");
    const auto nalezeny = os::FindExisting(Stav().Cesty.AdresarTabulek + "SPelgon.rtf");
    ASSERT_TRUE(nalezeny.has_value());
    const fs::path rtf = *nalezeny;
    // The table checks stand above this line, so they are made even where LibreOffice is not
    // installed.
    QUIRA_REQUIRE_READER(testsupport::MissingTool("soffice"));
    const fs::path txt = testsupport::ConvertWithLibreOffice(rtf, "txt", testsupport::ScratchDir("pelgon_lo"));
    ASSERT_FALSE(txt.empty());
    std::ifstream in(txt, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    for (const char* cast : {"Seznam porostů navržených k uznání ke sklizni osiva lesních dřevin", "Lhotice",
                             "Drahanská vrchovina", "12a3\t"})
        EXPECT_NE(text.find(cast), std::string::npos) << cast << "\n" << text;
    // The tabs on both sides make this match a cell holding just B and not a letter inside a word.
    EXPECT_NE(text.find("\tB\t"), std::string::npos) << "the corrected phenotype";
}

TEST_F(Seznam, AZoneThatIsNoNumberIsRefusedAndNothingPosted) {
    // Kept for the comparison at the end, as the sample's own value is not fixed in the test.
    const std::string lvs = PrvniRadek("LVS");
    Seznamem([&](TFGKDB& f) {
        // The tenant is valid and is copied into the row before the zone fails, so this also
        // checks that half an edit does not reach the table.
        f.ENajemce->Type("Nájemce");
        f.ELvs->Type("x");
        f.BitBtn2Click();
        EXPECT_EQ(ui.shown.size(), 1u) << "the conversion error";
        EXPECT_TRUE(f.isVisible()) << "the form stays with what was typed";
        EXPECT_EQ(f.ELvs->Text(), "x");
        // Cancelling drops the edit and returns the query to browsing, so the second close has
        // nothing to post and goes through. Without it the close would be refused again and the
        // modal call would not return.
        f.DBNavigator1->BtnClick(ui::TNavigateBtn::nbCancel);
        f.BitBtn2Click();
    });
    EXPECT_EQ(PrvniRadek("LVS"), lvs);
    // Empty as after the build: the valid tenant went away with the refused zone.
    EXPECT_EQ(PrvniRadek("NAJEMCE"), "");
}

}  // namespace
