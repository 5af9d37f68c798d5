// The recognised stands program's main form on a copy of the bundled sample, through the real
// loader: the start, leaving the chooser, the first build, the rebuild question and a whole
// build whose rows are checked against the sample's own tables.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "data_sources/startup.h"
#include "forest_model/run_state.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "recognised_stands/forms/tests/program_forms.h"

namespace {

namespace fs = std::filesystem;
using namespace pelgon;

// Returns the raw bytes, so two readings can be compared for any change at all; a file that cannot
// be opened gives an empty string.
std::string Obsah(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

struct Hlavni : pelgon_forms::TOknaProgramu {
    Hlavni() : TOknaProgramu("pelgon_main") {}
};

TEST_F(Hlavni, FirstShowChoosesTheDataWithoutBarkAndDisablesTheListUntilABuild) {
    EXPECT_EQ(genkl->Caption(), "Pelgon");
    EXPECT_EQ(genkl->BitBtn1->Caption(), "Výpočet");
    EXPECT_TRUE(genkl->BitBtn1->isDefault());
    EXPECT_EQ(genkl->BitBtn3->Caption(), "Výpis a úpravy");
    EXPECT_EQ(genkl->BitBtn2->Caption(), "&Konec");
    EXPECT_EQ(genkl->BitBtn4->Caption(), "O programu");
    EXPECT_EQ(rdata->Caption(), "Čtení dat");
    Ukaz();
    EXPECT_TRUE(StavModelu().ObjemyBezKury);
    // The chosen data has no table yet, so the list button must be off; the same button is checked
    // again after the build.
    EXPECT_FALSE(genkl->BitBtn3->isEnabled());
    // The last eight characters are the seven letters of the folder name and the closing
    // backslash, which is needed because file names are appended to this path directly.
    EXPECT_EQ(Stav().Cesty.AdresarTabulek.substr(Stav().Cesty.AdresarTabulek.size() - 8), "Tabulky\\");
    ui::testing::SavePng(*genkl, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFGenKl");
    ui::testing::SavePng(*rdata, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFRData_pelgon");
    EXPECT_TRUE(Vypocet());
    EXPECT_TRUE(ui.Texts().empty()) << ui.LastText();
    EXPECT_TRUE(genkl->BitBtn3->isEnabled());
    EXPECT_GT(rdata->Data.Zpracovano, 0);
}

TEST_F(Hlavni, LeavingTheChooserEndsTheProgram) {
    // No path stands for a chooser left without a choice.
    ui.ReplyPath(std::nullopt);
    genkl->FormShow();
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Nebyla vybrána žádná databáze."}));
    EXPECT_GE(ui.terminateRequests, 1);
}

TEST_F(Hlavni, ARebuildAnsweredNoKeepsTheTableAndYesBuildsItAnew) {
    Ukaz();
    ASSERT_TRUE(Vypocet());
    const fs::path soubor = Soubor();
    // A correction made in the grid.
    {
        // The correction is written straight to the table file, with no form involved, so the test
        // depends only on what the rebuild does to it.
        db::TTable t;
        t.TableName = soubor.string();
        t.Open();
        ASSERT_FALSE(t.Eof());
        t.Edit();
        t.FieldByName("NAJEMCE").SetAsString("Nájemce s.r.o.");
        t.Post();
        t.Close();
    }
    // Taken after the correction, so that the comparison below shows a refused rebuild did not
    // touch a single byte.
    const std::string opravena = Obsah(soubor);
    // The answer is set before the click, since the question is asked and answered within it.
    ui.Reply(ui::Answer::No);
    genkl->BitBtn1Click();  // a grid opened here would wait for ever
    EXPECT_FALSE(gkdb->Query1.Active());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.text,
              "Pro tato data již byl proveden výpočet.\r\rMá se výsledek přepsat novým výpočtem \r"
              "a zrušit tímto programem provedené\rdodatečné opravy ?");
    EXPECT_EQ(ui.shown[0].message.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(Obsah(soubor), opravena);
    ui.Reply(ui::Answer::Yes);
    EXPECT_TRUE(Vypocet());
    // The messages add up over the test: one question for No and one for Yes, with no error among
    // them.
    EXPECT_EQ(ui.shown.size(), 2u);
    db::TTable t;
    t.TableName = soubor.string();
    t.Open();
    // An empty tenant in each row shows that the table was built anew and the correction did not
    // survive.
    for (t.First(); !t.Eof(); t.Next()) EXPECT_EQ(t.FieldByName("NAJEMCE").AsString(), "");
    t.Close();
}

TEST_F(Hlavni, TheSampleGivesOneRowPerSpeciesOfClassAOrB) {
    Ukaz();
    Vypocet();
    // The sample's own species of class A or B, from its tables.
    int ocekavano = 0;
    {
        db::TTable d;
        d.TableName = (ukazka.data / "DREVINA.DB").string();
        d.Open();
        for (d.First(); !d.Eof(); d.Next()) {
            const std::string k = d.FieldByName("GEN_KLAS").AsString();
            // Counted from the source table independently of the program, so an error in its own
            // selection cannot hide; other classes add nothing.
            ocekavano += (k == "A" || k == "B") ? 1 : 0;
        }
        d.Close();
    }
    db::TTable t;
    t.TableName = Soubor().string();
    t.Open();
    EXPECT_EQ(t.RecordCount(), ocekavano);
    // Without this a sample with no such species would pass with 0 rows against 0.
    EXPECT_GT(ocekavano, 0) << "the sample carries class A and B species";
    for (t.First(); !t.Eof(); t.Next()) {
        const std::string k = t.FieldByName("Fenotyp").AsString();
        // The phenotype column starts out with the species' class, so no value but A or B may
        // appear in it.
        EXPECT_TRUE(k == "A" || k == "B") << k;
        EXPECT_GT(t.FieldByName("PSK_P").AsFloat(), 0);
    }
    t.Close();
}

}  // namespace
