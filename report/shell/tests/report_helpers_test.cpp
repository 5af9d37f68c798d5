// The shared helpers: category captions, a stand's main category, open windows, the
// felling-percentage program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "forest_model/attribute_elements.h"
#include "forest_model/stand_elements.h"
#include "forest_model/unit_sets.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "test_support/scratch_dir.h"

using Strs = std::vector<std::string>;

namespace {

// The report state is global to the process, so it is reset before and after each test. A language
// switch, a variant flag or a registered window left by one test would otherwise reach the next.
struct Pomocne : ::testing::Test {
    ui::ScriptedServices ui;
    void SetUp() override { ObnovStavSestav(); }
    void TearDown() override { ObnovStavSestav(); }
};

// Adds one element per code, in the given order and exactly as spelled, so blanks and capitals
// reach the helpers untouched.
void Kategorie(TPorost& porost, const Strs& kody) {
    for (const auto& k : kody) {
        auto* prvek = new TKategorie1();
        prvek->KATEGORIE = k;
        porost.GetKategorie1MN()->SetNextElement(prvek);
    }
}

TEST_F(Pomocne, CategoryCaptionsAreRefilledNotAppended) {
    NaplnNazvyKategorii();
    // The second call must leave 17 captions; appending would give 34.
    NaplnNazvyKategorii();
    ASSERT_EQ(NazvyKategorii->size(), 17u);
    EXPECT_EQ((*NazvyKategorii)[0], "Les hospodářský");
    EXPECT_EQ((*NazvyKategorii)[3], "§7 odst.1 písm.c)");
    EXPECT_EQ((*NazvyKategorii)[4], "Celkem");
    EXPECT_EQ((*NazvyKategorii)[15], "§8 odst.2 písm.h)");
    // The language is read when the list is filled, so the list has to be refilled after the
    // switch.
    Nemecky = true;
    NaplnNazvyKategorii();
    ASSERT_EQ(NazvyKategorii->size(), 17u);
    EXPECT_EQ((*NazvyKategorii)[0], "Wirtschaftswald");
    EXPECT_EQ((*NazvyKategorii)[8], "§8 Abs.2 bst.a)");
    EXPECT_EQ((*NazvyKategorii)[16], "Gesamt");
}

TEST_F(Pomocne, MainCategoryOfAStand) {
    struct Pripad {
        Strs kody;
        bool brodenvald;
        std::string hlavni;
    };
    // A code beginning with 2 wins over an earlier 31a. Of 31b and 31c the first listed wins, but
    // under the Brodenvald flag 31c does. " 32E " comes back trimmed and in lower case.
    const Pripad pripady[] = {
        {{"31a", "21b"}, false, "21b"},  {{"31b", "31c"}, false, "31b"}, {{"31b", "31c"}, true, "31c"},
        {{"31c", "31a"}, false, "31c"},  {{"31c", "31a"}, true, "31c"},  {{" 32E ", "10"}, false, "32e"},
        {{"21a", "21c"}, false, "21a"},  {{}, false, ""},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(::testing::PrintToString(p.kody) + (p.brodenvald ? " Brodenvald" : ""));
        VerzeProBrodenvald = p.brodenvald;
        TPorost porost;
        Kategorie(porost, p.kody);
        // A start value no case expects, so the stand without categories proves that the helper
        // clears the result.
        std::string hlavni = "x";
        HlavniKategoriePorostu(&porost, hlavni);
        EXPECT_EQ(hlavni, p.hlavni);
    }
}

TEST_F(Pomocne, AStandHasACategoryTrimmedAndExactly) {
    TPorost porost;
    // Blanks are ignored on both sides, in the stored " 32g " and in the asked " 10". Case still
    // counts here, unlike in the main category, and "32" is no match for "32g".
    Kategorie(porost, {"10", " 32g "});
    EXPECT_TRUE(MaPorostKategorii("32g", &porost));
    EXPECT_TRUE(MaPorostKategorii(" 10", &porost));
    EXPECT_FALSE(MaPorostKategorii("32G", &porost));
    EXPECT_FALSE(MaPorostKategorii("32", &porost));
    EXPECT_FALSE(MaPorostKategorii("10", nullptr));
}

TEST_F(Pomocne, OpenWindowsAreFoundByWholeClassNameAndPreviewKey) {
    int a = 0, b = 0;
    // A window is registered under its address, which is also what removes it; the class name and
    // the preview key only serve the search.
    ZapisOkno(&a, "TFDexa1d");
    ZapisOkno(&b, "TFSestCanvas", "Tabulka6");
    EXPECT_FALSE(JeFormularOtevren("TFDexa1"));
    EXPECT_TRUE(JeFormularOtevren("TFDexa1d"));
    EXPECT_FALSE(JeFormularOtevren("tfdexa1d"));
    EXPECT_TRUE(JeNahledOtevren("Tabulka6"));
    EXPECT_FALSE(JeNahledOtevren("Tabulka6x"));
    VymazOkno(&b);
    EXPECT_FALSE(JeNahledOtevren("Tabulka6"));
    VymazOkno(&a);
    EXPECT_TRUE(OtevrenaOkna().empty());
    HlaseniNeprovedenVypocet();
    EXPECT_EQ(ui.Texts(), Strs{"Dosud nebyl proveden výpočet !!!"});
}

TEST_F(Pomocne, ViewersCloseThroughTheRegisterNewestFirstAndARekeyKeepsTheClose) {
    int grid = 0, preview = 0, run = 0, list = 0;
    Strs closed;
    ZapisOkno(&grid, "TFDexa1D", {}, [&] { closed.push_back("grid"); VymazOkno(&grid); });
    ZapisOkno(&run, "TFVypoc");
    // This close only logs and leaves the list registered, so the list is still there for the
    // second round of closing.
    ZapisOkno(&list, "TFSestCanvas", {}, [&] { closed.push_back("list"); });
    // The preview's close frees the list with it.
    ZapisOkno(&preview, "TFDexa1", {}, [&] {
        closed.push_back("preview");
        VymazOkno(&preview);
        VymazOkno(&list);
    });
    // Registering the same address again keeps the position (index 2) and the earlier close,
    // though none is passed here.
    ZapisOkno(&list, "TFSestCanvas", "SCDexa6");  // the key set later, in its place
    EXPECT_EQ(OtevrenaOkna()[2].ReportKey, "SCDexa6");
    ZavriOkna([](const TOtevreneOkno& o) { return o.Trida == "TFSestCanvas"; });
    EXPECT_EQ(closed, (Strs{"list"}));
    closed.clear();
    // Going from the newest, the preview closes first and takes the list out of the register, so
    // the list's own close must not run again. The grid follows, and TFVypoc is no viewer and
    // stays.
    ZavriOkna(JeProhlizecVysledku);
    EXPECT_EQ(closed, (Strs{"preview", "grid"})) << "the list went with the preview";
    ASSERT_EQ(OtevrenaOkna().size(), 1u);
    EXPECT_EQ(OtevrenaOkna()[0].Trida, "TFVypoc");
    VymazOkno(&run);
}

TEST_F(Pomocne, TheFellingPercentageProgramIsPickedByTheProgramsNameAndFoundOnThePath) {
    EXPECT_EQ(ProgramTezebnichProcent("C:\\LHP\\dexabo.exe"), "BELTORT");
    EXPECT_EQ(ProgramTezebnichProcent("/opt/lhp/Dexa17"), "BELTOR");
    EXPECT_EQ(ProgramTezebnichProcent("DEXABO.EXE.bak"), "BELTOR");

    // The program found on the path runs; the mark it leaves shows it did.
    const auto adresar = testsupport::ScratchDir();
    const auto znacka = adresar / "spusteno";
    {
        // The inner block closes the stream before the launch: the script must be fully written,
        // and a file still open for writing may be refused for execution.
        std::ofstream skript(adresar / "beltor");
        skript << "#!/bin/sh\necho > '" << znacka.string() << "'\n";
    }
    std::filesystem::permissions(adresar / "beltor", std::filesystem::perms::owner_all);
    // getenv gives null when the variable is not set, and a string must not be built from null.
    const std::string puvodni = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The first directory does not exist, so the search has to go on to the second one.
    setenv("PATH", ("/nonexistent:" + adresar.string()).c_str(), 1);
    SpustTezebniProcenta();
    // The program runs on its own, so the mark may come late; the wait ends after 200 steps of 10
    // ms, about 2 seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(znacka); ++i) usleep(10000);
    EXPECT_TRUE(std::filesystem::exists(znacka));
    // Not on the path: nothing is reported.
    setenv("PATH", "/nonexistent", 1);
    SpustTezebniProcenta();
    setenv("PATH", puvodni.c_str(), 1);
    EXPECT_TRUE(ui.Texts().empty());
}

}  // namespace
