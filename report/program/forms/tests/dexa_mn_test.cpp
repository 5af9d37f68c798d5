// The report program's main window on a copy of the bundled sample: what it shows after start,
// its menu as designed, the entries it handles itself, and the guard of a running computation.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>

#include <cmath>
#include <set>

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "framework/world/messages.h"
#include "platform/db/table.h"
#include "platform/gfx/printer.h"
#include "platform/os/ini_file.h"
#include "platform/gfx/printer.h"
#include "platform/os/version_info.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/forms/sest_canvas.h"
#include "report/shell/lists/report_opener.h"
#include "report/program/forms/dexa_mn.h"
#include "report/shell/report_state.h"
#include "test_support/other_process.h"
#include "test_support/sample_program.h"
#include "test_support/shell_output.h"
#include "report/shell/unit_load.h"
#include "report/shell/word/forms/word_ole_form.h"
#include "report/shell/word/word_output.h"
#include "report/tables/progress.h"
#include "report/tables/recapitulation.h"
#include "test_support/outside_readers.h"
#include "report/tables/forms/computation_forms.h"
#include "report/tables/forms/side_table_forms.h"
#include "report/tables/forms/side_tables_holder.h"
#include "report/tables/forms/table1_forms.h"
#include "report/tables/forms/table5_forms.h"
#include "report/tables/forms/table3_forms.h"
#include "report/tables/forms/table2_forms.h"
#include "report/tables/forms/table4_forms.h"
#include "report/tables/forms/table0_forms.h"
#include "report/tables/forms/table7_forms.h"
#include "report/tables/recapitulation.h"
#include "report/tables/table0_page.h"
#include "report/tables/table1_page.h"
#include "report/tables/table2_page.h"
#include "report/tables/table3_page.h"
#include "report/tables/table4_page.h"
#include "report/tables/table5_page.h"
#include "report/tables/table7_page.h"
#include "report/shell/lists/output_lists.h"
#include "report/shell/print_job.h"
#include "report/tables/tests/run_fixture.h"

namespace {

[[gnu::used]] constexpr auto kVersionInfo = os::VersionBlock<"#FileVersion=17.0.0.5", "#Translation=0405 04E2",
                                                        "FileVersion=17.0.0.5">::Bytes;


// Scripted services that also run a check on every loop turn (the computation turns the loop).
struct TSluzby : ui::ScriptedServices {
    // Empty by default, and then a turn does nothing beyond the scripted services. The lambdas put
    // here capture locals of a test by reference, so each test sets it back to nullptr as soon as
    // the run has returned, before later clicks turn the loop again.
    std::function<void()> naTah;
    void ProcessMessages() override {
        ScriptedServices::ProcessMessages();
        if (naTah) naTah();
    }
};

// Gives each test its own copy of the sample and a fresh main window, with the process-wide report
// and model state put back on both sides. SetUp builds the window but does not show it. A test
// that needs a loaded unit calls Spust, while tests of pure menu behaviour work on the unshown
// window.
struct HlavniOkno : ::testing::Test {
    TSluzby ui;
    sample_program::TUkazka ukazka{"main_window"};
    std::unique_ptr<TFDexaGlo> glo;
    std::unique_ptr<TFDexaMn> okno;

    // The globals are reset before any object is built, so that the data module and the window
    // start from the initial state and not from what the previous test left. The data module is
    // created before the window, and TearDown takes the two down the other way round.
    void SetUp() override {
        ObnovStavSestav();
        ObnovStavModelu();
        FNastVyp = {};
        FWordOle = TWordOle();
        StartCommonLibrary();
        ui::EnsureApplication();
        glo = std::make_unique<TFDexaGlo>();
        glo->FormCreate();
        okno = std::make_unique<TFDexaMn>();
    }
    // The window goes first, while the data module and the loaded unit still exist, then the data
    // module, then the unit, and last the globals. GoogleTest calls TearDown even when SetUp has
    // failed, hence the test of glo before FormDestroy.
    void TearDown() override {
        okno.reset();
        if (glo) glo->FormDestroy();
        glo.reset();
        UvolniLesniCelek();
        ObnovStavSestav();
        ObnovStavModelu();
        FNastVyp = {};
        FWordOle = TWordOle();
    }
    // The window shown as the program shows it, the chooser answered with the sample.
    void Spust() {
        // The answer has to be queued before Show, because the directory chooser runs inside Show.
        // The events processed afterwards let work that start-up has posted to the loop finish
        // before the test looks at the window.
        ui.ReplyPath(ukazka.data.string());
        okno->Show();
        ui::ProcessEvents();
    }
    ui::TMenuItem& Polozka(const std::string& jmeno) {
        ui::TMenuItem* p = okno->Polozka(jmeno);
        EXPECT_NE(p, nullptr) << jmeno;
        return *p;
    }
};

// The whole of start-up in one look: chooser, unit load, head fields, version, Word probe and
// saved options. An empty ui.shown is part of the expectation, so a message added to a normal
// start breaks this test even when all the fields are right.
TEST_F(HlavniOkno, StartOnTheSampleShowsTheUnitAndNoMessage) {
    Spust();
    EXPECT_EQ(okno->Caption(), "LHP - Dexa");
    EXPECT_EQ(okno->ELHCNaz->Text(), "Ukázkový lesní celek Ořechová");
    EXPECT_EQ(okno->ELHCKod->Text(), "512301");
    EXPECT_EQ(okno->ELHPOD->Text(), "2021");
    EXPECT_EQ(okno->ECestaData->Text(), ukazka.data.string());  // the real path, in its own case
    EXPECT_EQ(okno->Label5->Caption(), "Verze: 17.0.0.5");
    EXPECT_FALSE(okno->Osnova->Checked());
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(ui.terminateRequests, 0);
    EXPECT_TRUE(Polozka("Dokumentword1").Enabled());  // our probe template is beside the program
    // SetUp has replaced FWordOle by a new object, so the text found here was written during this
    // start and is not left from an earlier test. It is compared character for character.
    EXPECT_EQ(FWordOle.LabWVersion, "Veze Wordu: 9.0");
    EXPECT_TRUE(Polozka("Vypisovatdvod1").Checked());
    // The option is held twice, in the global DoExcelu and in the state behind the options window.
    // Only their agreement after start is checked here; the values themselves are covered by the
    // test of the computation options.
    EXPECT_EQ(DoExcelu, FNastVyp.CBDoExceku.Checked);
    ui::testing::SavePng(*okno, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFDexaMn");
}

// Follows the switch in both directions: "A" in the stored head has to arrive as a checked box,
// and a box turned off has to arrive as "N" in the loaded unit's head and as false in JeOsnova.
TEST_F(HlavniOkno, AnOutlineIsCheckedAndTheCheckBoxWritesTheHead) {
    // Written before Spust, since the head is read when the unit is loaded. A change made after
    // the start would not reach the check box.
    ukazka.ZapisHlavu("LHO", "A");
    Spust();
    EXPECT_TRUE(okno->Osnova->Checked());
    okno->Osnova->SetChecked(false);
    // The handler is called by hand after the box is changed, so the check does not depend on
    // whether SetChecked raises a click of its own.
    okno->OsnovaClick();
    EXPECT_FALSE(JeOsnova);
    EXPECT_EQ(LesniCelek->GetLHC()->LHO, "N");
}

// Show is called directly and not through Spust, which would queue the sample's path. A chooser
// left without a choice must give exactly one message and ask for termination; at least one
// request is demanded, so repeated requests are accepted.
TEST_F(HlavniOkno, LeavingTheChooserEndsTheProgram) {
    ui.ReplyPath(std::nullopt);
    okno->Show();
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Nebyla vybrána žádná databáze."}));
    EXPECT_GE(ui.terminateRequests, 1);
}

// Holds the menu to a written-out list in three steps: the table from Polozky against the expected
// entries, the top level of the real bar against its captions, and then every entry of the table
// against the item or submenu that was built from it.
TEST_F(HlavniOkno, TheMenuHasEveryEntryWithItsCaptionAndHandler) {
    struct Pripad {
        std::vector<std::string> cesta;
        std::string caption, handler;
    };
    // The order counts, because entries are compared index by index. A submenu whose opening has a
    // handler stands in the list itself, directly before its own entries, for example "Plochová
    // tabulka - plochy" before "levá strana". One handler may serve several rows: levstrana1Click
    // appears under both area submenus and ZalDruh1Click under all six kinds.
    const std::vector<Pripad> ocekavane = {
        {{"Výpočet"}, "Výpočet pro všechny sestavy", "Tabulka11Click"},
        {{"Výpočet"}, "Volitelná nastavení", "Volitelnnastaven1Click"},
        {{"Databáze"}, "1. Základní údaje podle kategorií lesa", "Tabulka12Click"},
        {{"Databáze"}, "2. Základní údaje podle kategorií a věkových stupňů", "Tabulka22Click"},
        {{"Databáze", "3. Základní údaje podle dřevin"}, "SLHP", "SLHP1Click"},
        {{"Databáze", "3. Základní údaje podle dřevin"}, "Podrobné", "Detail1Click"},
        {{"Databáze"}, "4. Základní údaje dle kategorií lesa a obmýtí", "Tabulka42Click"},
        {{"Databáze"}, "5. Základní údaje podle hospodářských způsobů, kategorií a tvarů lesa", "Tabulka52Click"},
        {{"Databáze"}, "6. Výčet zaujatých katastrálních území", "Tabulka62Click"},
        {{"Databáze"}, "Plochová tabulka", ""},
        {{"Databáze"}, "Meliorační dřeviny", "Meldreviny1Click"},
        {{"Databáze", "Odchylky těžby obnovní"}, "Jen umístěná těžba", "Odchylkytbyobnovn1Click"},
        {{"Databáze", "Odchylky těžby obnovní"}, "Včetně neumístěné těžby", "Pedpotkemobnovy1Click"},
        {{"Databáze"}, "Zalesnění", "Zalesnn2Click"},
        {{"Databáze"}, "Fenotypové třídy", "Genetickklasifikace2Click"},
        {{"Databáze"}, "Minimální rozsah výchovy do 40 let - výpis", "Minimlnrozsahvchovydo40letvpis3Click"},
        {{"Databáze"}, "Zrušit pracovní soubory", "ZPSClick"},
        {{"Sestava"}, "0. Titulní list", "Tabulka03Click"},
        {{"Sestava"}, "1. Základní údaje podle kategorií lesa", "Tabulka13Click"},
        {{"Sestava"}, "2. Základní údaje podle kategorií a věkových stupňů", "Tabulka23Click"},
        {{"Sestava", "3. Základní údaje podle dřevin"}, "SLHP", "SLHP2Click"},
        {{"Sestava", "3. Základní údaje podle dřevin"}, "Podrobné", "Detail2Click"},
        {{"Sestava"}, "4. Základní údaje dle kategorií lesa a obmýtí", "Tabulka43Click"},
        {{"Sestava"}, "5. Základní údaje podle hospodářských způsobů, kategorií a tvarů lesa", "Tabulka53Click"},
        {{"Sestava"}, "6. Výčet zaujatých katastrálních území", "Tabulka63Click"},
        {{"Sestava", "Těžební ukazatelé"}, "Základní sestava", "SestavaEtatClick"},
        {{"Sestava", "Těžební ukazatelé"}, "Vyčlenit rezervace a 1.zóny z ochr. lesů", "Vylenitzochrles1Click"},
        {{"Sestava", "Těžební ukazatelé"}, "Vyčlenit nár. přír. rezervace z ochr. lesů",
         "Vylenitrezervacea1znyzochrles1Click"},
        {{"Sestava", "Hromadný tisk tabulek 0 - 6 a  těžebních ukazatelů"}, "Seznam dřevin SLHP", "DevinySLHP1Click"},
        {{"Sestava", "Hromadný tisk tabulek 0 - 6 a  těžebních ukazatelů"}, "Podrobný seznam dřevin",
         "Podrobnseznamdevin1Click"},
        {{"Sestava"}, "Plochová tabulka - plochy", "Plochovtabulkaplochy1Click"},
        {{"Sestava", "Plochová tabulka - plochy"}, "levá strana", "levstrana1Click"},
        {{"Sestava", "Plochová tabulka - plochy"}, "pravá strana", "pravstrana1Click"},
        {{"Sestava", "Plochová tabulka - plochy"}, "Sumář", "Sum1Click"},
        {{"Sestava"}, "Plochová tabulka - výměry", "PlochovtabulkaVymeryClick"},
        {{"Sestava", "Plochová tabulka - výměry"}, "levá strana", "levstrana1Click"},
        {{"Sestava", "Plochová tabulka - výměry"}, "pravá strana", "pravstrana1Click"},
        {{"Sestava", "Plochová tabulka - výměry"}, "Sumář", "Sum1Click"},
        {{"Sestava"}, "Plochová tabulka - verze A - plochy", "PlochovtabulkaverzeAplochy1Click"},
        {{"Sestava"}, "Plochová tabulka - verze A - výměry", "PlochovtabulkaverzeAvmry1Click"},
        {{"Sestava", "Rekapitulace"}, "Rekapitulace hospodářské knihy", "Rekapitulacehospodskknihy1Click"},
        {{"Sestava", "Rekapitulace"}, "Výchova - plochy", "Vchovaplochy1Click"},
        {{"Sestava", "Meliorační dřeviny"}, "Podíl MZD nedodržen", "MZDMaloClick"},
        {{"Sestava", "Meliorační dřeviny"}, "Podíl MZD překročen", "MZDMocClick"},
        {{"Sestava", "Meliorační dřeviny"}, "Vypisovat důvod", "Vypisovatdvod1Click"},
        {{"Sestava", "Odchylky těžby obnovní"}, "Jen umístěná těžba", "Odchylkytbyobnovn2Click"},
        {{"Sestava", "Odchylky těžby obnovní"}, "Včetně neumístěné těžby", "Pedpotkemobnovy2Click"},
        {{"Sestava"}, "Zalesnění", "Zalesnn3Click"},
        {{"Sestava"}, "     Holiny", "Holiny1Click"},
        {{"Sestava"}, "     Vylepšení", "Vylepen1Click"},
        {{"Sestava"}, "     Z těžby", "Ztby1Click"},
        {{"Sestava", "     Podle druhu"}, "1 - Stávající holiny", "ZalDruh1Click"},
        {{"Sestava", "     Podle druhu"}, "2 - Opakované zalesnění", "ZalDruh1Click"},
        {{"Sestava", "     Podle druhu"}, "3 - Z plánované těžby", "ZalDruh1Click"},
        {{"Sestava", "     Podle druhu"}, "4 - Holiny z delimitace", "ZalDruh1Click"},
        {{"Sestava", "     Podle druhu"}, "5 - Podsadby", "ZalDruh1Click"},
        {{"Sestava", "     Podle druhu"}, "6 - Doplnění kultur a nárostů", "ZalDruh1Click"},
        {{"Sestava"}, "     Po dřevinách", "Podevinch1Click"},
        {{"Sestava"}, "Fenotypové třídy", "Genetickklasifikace3Click"},
        {{"Sestava"}, "Minimální rozsah výchovy do 40 let - výpis", "VychSestClick"},
        {{"Sestava"}, "Nastavení tiskárny", "Nastaventiskrny1Click"},
        {{"Výstupy"}, "Dokumenty Word", "Dokumentword1Click"},
        {{"Výstupy"}, "Nastavení", "Nastaven91Click"},
        {{"Nápověda"}, "Obsah", "N1Click"},
        {{"Nápověda"}, "Verze", "Verze1Click"},
        {{"Další aplikace"}, "Těžební procenta", "Tebnprocenta1Click"},
        {{}, "Konec", "Konec1Click"},
    };
    const auto& polozky = TFDexaMn::Polozky();
    // Has to stop the test on a difference, because the loop below indexes polozky by the length
    // of the expected list.
    ASSERT_EQ(polozky.size(), ocekavane.size());
    for (std::size_t i = 0; i < ocekavane.size(); ++i) {
        SCOPED_TRACE(ocekavane[i].caption);
        EXPECT_EQ(polozky[i].Cesta, ocekavane[i].cesta);
        EXPECT_EQ(polozky[i].Caption, ocekavane[i].caption);
        EXPECT_EQ(polozky[i].Handler, ocekavane[i].handler);
    }
    // The bar itself, top level in its order.
    std::vector<std::string> horni;
    // Read from the Qt actions of the bar and not from Polozky, so that the menu as the user sees
    // it is checked too. "Konec" stands here among the submenus, as it is a plain item on the top
    // level.
    for (QAction* a : okno->MainMenu1.Bar()->actions()) horni.push_back(a->text().toStdString());
    EXPECT_EQ(horni, (std::vector<std::string>{"Výpočet", "Databáze", "Sestava", "Výstupy", "Nápověda",
                                               "Další aplikace", "Konec"}));
    // Every item is in the bar under its path and caption.
    for (const auto& p : polozky) {
        SCOPED_TRACE(p.Jmeno);
        std::vector<std::string> cesta = p.Cesta;
        cesta.push_back(p.Caption);
        // Polozka gives nil for a submenu, and that decides the branch. An item is checked for its
        // caption and its parent. A submenu is looked up by its path with its own caption added,
        // {"Sestava"} becoming {"Sestava", "Plochová tabulka - plochy"}, and must carry the
        // entry's name as its object name.
        if (ui::TMenuItem* item = okno->Polozka(p.Jmeno)) {
            EXPECT_EQ(item->Caption(), p.Caption);
            // An entry with an empty path, such as "Konec", hangs on the bar itself. The cast
            // gives both branches of the conditional a common type, as a menu bar pointer and a
            // menu pointer have none that the compiler would pick.
            EXPECT_EQ(item->Action()->parent(), p.Cesta.empty() ? static_cast<QObject*>(okno->MainMenu1.Bar())
                                                                : okno->Podmenu(p.Cesta));
        } else {
            EXPECT_EQ(okno->Podmenu(cesta)->menuAction()->objectName().toStdString(), p.Jmeno);
        }
    }
}

// The two submenus share their handlers for the left side, the right side and the summary, so the
// mode set when a submenu opens is the only thing that tells the variants apart. Qt emits
// aboutToShow just before a menu appears; emitting it by hand has the same effect without opening
// anything.
TEST_F(HlavniOkno, OpeningAnAreaTableSubmenuChoosesItsMode) {
    // The initial mode is areas in the "výměry" sense, that is true. The "plochy" submenu is
    // therefore opened first, so that each of the two signals has to change the flag.
    EXPECT_TRUE(PlochovaTabulkaVymery);
    emit okno->Podmenu({"Sestava", "Plochová tabulka - plochy"})->aboutToShow();
    EXPECT_FALSE(PlochovaTabulkaVymery);
    emit okno->Podmenu({"Sestava", "Plochová tabulka - výměry"})->aboutToShow();
    EXPECT_TRUE(PlochovaTabulkaVymery);
}

// One handler serves the six kinds and works out the number from the item's name. Renaming an item
// in the menu would break that link, and this test would show it. No unit is loaded, so only the
// recorded kind is looked at and not the list.
TEST_F(HlavniOkno, TheSixAfforestationKindsGoByTheItemsName) {
    for (int i = 1; i <= 6; ++i) {
        const std::string jmeno = "ZalDruh" + std::to_string(i);
        Polozka(jmeno).Click();
        // The digit at the end of the name is shifted by 3, because 0 to 3 belong to the four
        // plain entries checked below: ZalDruh1 gives 4 and ZalDruh6 gives 9.
        EXPECT_EQ(okno->DruhZalesneni, i + 3) << jmeno;
    }
    // The first element spells out std::pair so that the type of the list can be deduced; the bare
    // braces after it then convert to that type. The numbers 0 to 3 together with 4 to 9 from the
    // loop above cover the ten kinds without overlap.
    for (auto [jmeno, druh] : {std::pair{"Zalesnn3", 0}, {"Holiny1", 1}, {"Vylepen1", 2}, {"Ztby1", 3}}) {
        Polozka(jmeno).Click();
        EXPECT_EQ(okno->DruhZalesneni, druh) << jmeno;
    }
}

// Checks both directions of the switch: a click has to reach the ini file in the unit's Tabulky
// directory at once, and a later start has to read the value back from there.
TEST_F(HlavniOkno, TheReasonSwitchIsKeptInDexaIni) {
    const std::string dexa = (ukazka.data / "Tabulky" / "Dexa.ini").string();
    {
        Spust();
        Polozka("Vypisovatdvod1").Click();
        EXPECT_FALSE(Polozka("Vypisovatdvod1").Checked());
        // The file is opened anew for each look, so what is compared is what the click has
        // written, not a value remembered by an object of the test. The empty default makes an
        // absent key fail against "NE" and "ANO".
        EXPECT_EQ(os::TIniFile(dexa).ReadString("Sestavy", "MelDrDuvod", ""), "NE");
        Polozka("Vypisovatdvod1").Click();
        EXPECT_TRUE(Polozka("Vypisovatdvod1").Checked());
        EXPECT_EQ(os::TIniFile(dexa).ReadString("Sestavy", "MelDrDuvod", ""), "ANO");
        // The second click has left "ANO", which is also what the item shows on a first start.
        // Only a stored "NE" can show that the new window reads the file and does not simply fall
        // back to its default.
        os::TIniFile(dexa).WriteString("Sestavy", "MelDrDuvod", "NE");
    }
    // A new start reads "NE" and unchecks the item.
    okno.reset();
    // The restart follows the order used in TearDown, window first and unit second, and only then
    // is a new window built. The sample's directory stays, and with it the ini file written above.
    UvolniLesniCelek();
    okno = std::make_unique<TFDexaMn>();
    Spust();
    EXPECT_FALSE(Polozka("Vypisovatdvod1").Checked());
}

// The flag and the check mark are two separate states that have to move together. Two clicks lead
// back to the start, which shows that the entry switches and does not merely set.
TEST_F(HlavniOkno, DeletingWorkFilesTogglesItsFlag) {
    Polozka("ZPS").Click();
    EXPECT_TRUE(ZrusitPracovniSoubory);
    EXPECT_TRUE(Polozka("ZPS").Checked());
    Polozka("ZPS").Click();
    EXPECT_FALSE(ZrusitPracovniSoubory);
    EXPECT_FALSE(Polozka("ZPS").Checked());
}

TEST_F(HlavniOkno, AMissingCompanionProgramShowsNothingAndLogsOneLine) {
    Spust();
    // Created after the start, so warnings logged while the unit was loading are not counted. The
    // count is taken before the help entry is clicked; what that click may log is therefore left
    // open.
    TWarningCapture varovani;
    Polozka("Verze1").Click();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(varovani.Texts().size(), 1u);
    Polozka("N1").Click();  // no help file ships
    EXPECT_TRUE(ui.shown.empty());
}

// The options window works on its own controls, and the values reach the globals only when it is
// left by BitBtn1. The first pass changes two boxes and leaves by BitBtn2, after which nothing may
// have moved. The second makes the same changes and confirms them.
TEST_F(HlavniOkno, TheComputationOptionsAreCopiedOnOkOnly) {
    Spust();
    // Both have to be true beforehand, as the test proves its point by turning them to false. With
    // other defaults the second pass could succeed without anything having been copied.
    ASSERT_TRUE(StavModelu().ObjemyBezKury);
    ASSERT_TRUE(VyclenitSouse);
    // The action has to be registered before the click, because the click does not return until
    // the modal window has been closed, and it is this action that closes it.
    ui::testing::WhenModal([](ui::TForm& f) {
        auto& n = dynamic_cast<TFNastVyp&>(f);
        n.CBOdkor->SetChecked(false);
        n.CBSouse->SetChecked(false);
        n.BitBtn2->click();
    });
    Polozka("Volitelnnastaven1").Click();
    EXPECT_TRUE(StavModelu().ObjemyBezKury);
    EXPECT_TRUE(VyclenitSouse);
    EXPECT_TRUE(FNastVyp.CBOdkor.Checked);

    ui::testing::WhenModal([](ui::TForm& f) {
        auto& n = dynamic_cast<TFNastVyp&>(f);
        EXPECT_TRUE(n.CBOdkor->Checked());  // the cancelled change is not shown again
        n.CBOdkor->SetChecked(false);
        n.CBSouse->SetChecked(false);
        n.CBDoRTF->SetChecked(false);
        n.BitBtn1->click();
    });
    Polozka("Volitelnnastaven1").Click();
    EXPECT_FALSE(StavModelu().ObjemyBezKury);
    EXPECT_FALSE(VyclenitSouse);
    EXPECT_FALSE(DoRTF);
    // The Excel box was not touched in either pass. It has to stay true, which shows that
    // confirming carries over the boxes as they stand and does not clear the others.
    EXPECT_TRUE(DoExcelu);
}

// A full run from the menu, watched from inside. The hook looks at the four work menus on every
// turn of the loop while the run is on; afterwards the menus, the flags, the stamp in the ini
// file, the result tables and the first two windows over them are checked.
TEST_F(HlavniOkno, TheComputationRunsWithTheWorkMenusOff) {
    Spust();
    std::vector<bool> povoleno;
    ui.naTah = [&] {
        // The loop also turns before and after the run, when the menus are rightly enabled.
        // Samples are taken only while VypocetBezi is set, otherwise those turns would spoil the
        // count.
        if (!VypocetBezi) return;
        for (const char* menu : {"Výpočet", "Databáze", "Sestava", "Výstupy"})
            povoleno.push_back(okno->Podmenu({menu})->menuAction()->isEnabled());
    };
    Polozka("Tabulka11").Click();
    ui.naTah = nullptr;
    // With no samples at all the next check would count zero enabled menus and succeed without
    // having seen anything, so at least one turn inside the run is required first.
    ASSERT_FALSE(povoleno.empty());
    EXPECT_EQ(std::count(povoleno.begin(), povoleno.end(), true), 0);
    for (const char* menu : {"Výpočet", "Databáze", "Sestava", "Výstupy"})
        EXPECT_TRUE(okno->Podmenu({menu})->menuAction()->isEnabled()) << menu;
    EXPECT_FALSE(VypocetBezi);
    EXPECT_FALSE(PocitatSKurou);
    const os::TIniFile dexa((ukazka.data / "Tabulky" / "Dexa.ini").string());
    EXPECT_EQ(dexa.ReadString("Vypoctene LHC", "DatetimeName", "").size(), 10u);
    EXPECT_TRUE(os::FileExists((ukazka.data / "Tabulky" / "TabOkresy.DB").string()));
    EXPECT_TRUE(os::FileExists((ukazka.data / "Tabulky" / "TabOblasti.DB").string()));
    // The row counts belong to the bundled sample and the rules by which the tables are built. A
    // change of either moves them, and then the new numbers have to be worked out, not just copied
    // from a failing run.
    for (const auto& [tabulka, radku] : {std::pair{"TABULKA1.DB", 17}, {"TABULKAE.DB", 11}, {"TABULKA2.DB", 76}}) {
        db::TTable t;
        t.TableName = (ukazka.data / "Tabulky" / tabulka).string();
        t.ReadOnly = true;
        t.Open();
        EXPECT_EQ(t.RecordCount(), radku) << tabulka;
    }

    // The result opens at once: table 1 in its grid and in its preview, with no message.
    const std::size_t hlaseni = ui.shown.size();
    Polozka("Tabulka12").Click();
    ASSERT_NE(dexa::OtevrenyFormular<TFDexa1D>(), nullptr);
    EXPECT_TRUE(dexa::OtevrenyFormular<TFDexa1D>()->isVisible());
    EXPECT_GT(dexa::OtevrenyFormular<TFDexa1D>()->DBGrid1->RowCount(), 1);
    // The grid is closed before the preview of the same table is opened, so each of the two is
    // shown to open without the help of the other.
    dexa::OtevrenyFormular<TFDexa1D>()->Close();
    ui::ProcessEvents();  // the grid lets go of the table as it frees itself
    Polozka("Tabulka13").Click();
    ASSERT_NE(dexa::OtevrenyFormular<TFDexa1>(), nullptr);
    EXPECT_TRUE(dexa::OtevrenyFormular<TFDexa1>()->isVisible());
    EXPECT_NE(dexa::OtevrenyFormular<TFDexa1>()->Obraz(), nullptr);
    // Compared with the number of messages noted after the run, so what the run itself may have
    // shown does not count; only the opening of the two windows has to be silent. The last text is
    // printed on failure to tell which message came.
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    ZavriTabulku1();
    ui::ProcessEvents();  // closed forms free themselves on the next turn of the loop
}

// After a run the four side-table grids open from the menu with no message; a run started
// while they are open completes and leaves none of them open.
TEST_F(HlavniOkno, TheSideListGridsOpenAfterARunAndTheNextRunClosesThem) {
    Spust();
    Polozka("Tabulka11").Click();
    // Taken after the first run, so everything from here on, the four windows and the whole second
    // run, has to pass without adding a message.
    const std::size_t hlaseni = ui.shown.size();
    for (const char* jmeno : {"Meldreviny1", "Odchylkytbyobnovn1", "Pedpotkemobnovy1", "Minimlnrozsahvchovydo40letvpis3"})
        Polozka(jmeno).Click();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    // A copy, because the second run sets the global anew and the ini entry written by it is
    // compared with this value. An empty name is ruled out next, since it would make the caption
    // checks nearly meaningless: the fourth caption is the name alone.
    const std::string nazev = NazevLHC;
    ASSERT_FALSE(nazev.empty());
    // Each row ties a window to its grid, its caption and the name of its picture. The
    // conditionals keep the table from reading through a null window pointer, so a window that did
    // not open is reported inside the loop under its own name and does not crash the test here.
    struct {
        ui::TForm* okno;
        ui::TDBGrid* mrizka;
        std::string titulek;
        const char* png;
    } const mrizky[] = {
        {FMelDrevD, FMelDrevD ? FMelDrevD->DBVseMelDr : nullptr, "Zastoupení melioračních dřevin - " + nazev,
         "TFMelDrevD_ukazka"},
        {FDuvTez, FDuvTez ? FDuvTez->DB_DuvTezb : nullptr, "Mimořádné těžby - " + nazev, "TFDuvTez_ukazka"},
        {FDuvTez_N, FDuvTez_N ? FDuvTez_N->DB_DuvTezb_N : nullptr, "Mimořádné těžby - " + nazev, "TFDuvTez_N_ukazka"},
        {FTVychod, FTVychod ? FTVychod->DBGrid1 : nullptr, nazev, "TFTVychod_ukazka"},
    };
    for (const auto& m : mrizky) {
        SCOPED_TRACE(m.png);
        ASSERT_NE(m.okno, nullptr);
        EXPECT_TRUE(m.okno->isVisible());
        EXPECT_EQ(m.okno->Caption(), m.titulek);
        ASSERT_NE(m.mrizka->DataSet(), nullptr);
        // The grid must show as many rows as its data set has records, which also holds for an
        // empty one. Whether there are any records is a separate check, made for three of the four
        // windows.
        EXPECT_EQ(m.mrizka->RowCount(), m.mrizka->DataSet()->RecordCount());
        // The sample places no regeneration felling under 80 years and gives no reason 5.
        if (m.okno != FDuvTez) EXPECT_GT(m.mrizka->DataSet()->RecordCount(), 0);
        ui::testing::SavePng(*m.okno, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", m.png);
    }

    // Started with the four grids still open over the tables that the run writes again. They have
    // to be closed by the run itself before it gets to those tables, and a failure to do so would
    // show as a message.
    Polozka("Tabulka11").Click();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    // A closed form frees itself on a turn of the loop, so the four pointers may be compared with
    // nullptr only after the events have been processed.
    ui::ProcessEvents();
    EXPECT_EQ(FMelDrevD, nullptr);
    EXPECT_EQ(FDuvTez, nullptr);
    EXPECT_EQ(FDuvTez_N, nullptr);
    EXPECT_EQ(FTVychod, nullptr);
    const os::TIniFile dexa((ukazka.data / "Tabulky" / "Dexa.ini").string());
    EXPECT_EQ(dexa.ReadString("Vypoctene LHC", "VYCH_LHC_NAZ", ""), nazev);
    ui::FreeForm(FMelDrev);  // the data holder stays to the program's end
}

// Close is called from inside the loop of a running computation. At that moment the window has to
// stay visible and the stop flag has to be set; after the click has returned, the window has to be
// gone without a second Close.
TEST_F(HlavniOkno, ClosingDuringTheRunStopsItAndTheWindowClosesAfterIt) {
    Spust();
    bool zavreno = false;
    ui.naTah = [&] {
        // The flag is raised before Close is called, so the request is made once only, even if
        // closing should turn the loop and bring control back here.
        if (!VypocetBezi || zavreno) return;
        zavreno = true;
        okno->Close();
        EXPECT_TRUE(okno->isVisible());
        EXPECT_TRUE(Zrusit);
    };
    Polozka("Tabulka11").Click();
    ui.naTah = nullptr;
    // Shows that the hook did run during the computation; without it the checks inside the lambda
    // might never have been made.
    EXPECT_TRUE(zavreno);
    EXPECT_FALSE(okno->isVisible());
}

// After a run on the sample the entries of tables 5 and 6 open with no message, and table 5
// prints from its preview.
TEST_F(HlavniOkno, TheEntriesOfTables5And6OpenAfterARunAndTable5Prints) {
    Spust();
    Polozka("Tabulka11").Click();
    const std::size_t hlaseni = ui.shown.size();
    Polozka("Tabulka62").Click();
    ASSERT_NE(dexa::OtevrenyFormular<TFDexa6D>(), nullptr);
    // More than one row is asked for, as a grid that shows nothing but a single line would not
    // prove that the table was read.
    EXPECT_GT(dexa::OtevrenyFormular<TFDexa6D>()->DBGrid1->RowCount(), 1);
    Polozka("Tabulka53").Click();
    Polozka("Tabulka52").Click();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    ASSERT_NE(dexa::OtevrenyFormular<TFDexa5D>(), nullptr);
    // The count is that of the sample's table 5 as shown in the grid. The preview was opened just
    // before and is still open, so both windows stand over the same result at once.
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa5D>()->DBGrid1->RowCount(), 20);
    TFDexa5* nahled = dexa::OtevrenyFormular<TFDexa5>();
    ASSERT_NE(nahled, nullptr);
    ASSERT_NE(nahled->Obraz(), nullptr);
    nahled->Obraz()->Image().save(QString::fromStdString(std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms/Tabulka5_ukazka.png"));

    // The printer is shared by the whole process. The name is cleared and a file set in each
    // printing test, so that the output goes to that test's own PDF whatever an earlier one has
    // chosen.
    gfx::TPrinter& tiskarna = gfx::Printer();
    tiskarna.PrinterName.clear();
    tiskarna.PdfFile = (ukazka.koren / "tabulka5.pdf").string();
    nahled->BTiskClick();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    ASSERT_TRUE(std::filesystem::exists(tiskarna.PdfFile));
    // The windows are closed before a reader is asked for. If that macro ends the test at once, no
    // form stays behind for the next one.
    ZavriTabulku5();
    ZavriTabulku6();
    ui::ProcessEvents();
    QUIRA_REQUIRE_READER(testsupport::MissingTool("pdftotext"));
    const std::string text = testsupport::ShellOutput("pdftotext -layout '" + tiskarna.PdfFile + "' -");
    EXPECT_NE(text.find("Tabulka: 5"), std::string::npos) << text;
    EXPECT_NE(text.find(NazevLHC), std::string::npos) << text;
}

// After a run the four entries of table 3 open with no message, page 3a prints with the unit's
// name, and the next run closes every table-3 window.
TEST_F(HlavniOkno, TableThreeOpensInAllFourEntriesAfterARun) {
    Spust();
    Polozka("Tabulka11").Click();
    const std::size_t hlaseni = ui.shown.size();
    // Detail2 is left out on purpose. It shares its preview with SLHP2 and is clicked further
    // down, where the reuse of the open window is the point of the check.
    for (const char* jmeno : {"SLHP1", "Detail1", "SLHP2"}) Polozka(jmeno).Click();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    ASSERT_NE(dexa::OtevrenyFormular<TFDexa3D>(), nullptr);
    ASSERT_NE(dexa::OtevrenyFormular<TFDexa3DDet>(), nullptr);
    EXPECT_GT(dexa::OtevrenyFormular<TFDexa3DDet>()->DBGrid1->RowCount(), 4);
    TFDexa3* nahled = dexa::OtevrenyFormular<TFDexa3>();
    ASSERT_NE(nahled, nullptr);
    EXPECT_EQ(nahled->Caption(), NazevLHC);
    const std::string vystup = std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms/";
    // The page letter is picked from a literal by index, so i = 1 gives "Tabulka3b_ukazka.png".
    // The character is appended to a std::string; added to a plain literal it would shift a
    // pointer instead.
    for (int i = 0; i < 3; ++i)
        nahled->Obraz(i)->Image().save(QString::fromStdString(vystup + "Tabulka3" + "abc"[i] + "_ukazka.png"));

    gfx::TPrinter& tiskarna = gfx::Printer();
    tiskarna.PrinterName.clear();
    tiskarna.PdfFile = (ukazka.data / "tabulka3a.pdf").string();
    // Printing takes the page that is active in the preview, so the first one is chosen
    // explicitly; the text read back from the PDF must then say 3a.
    nahled->PageControl1->SetActivePageIndex(0);
    nahled->TiskClick();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    ASSERT_TRUE(os::FileExists(tiskarna.PdfFile));
    // Only the reading of the PDF depends on the tool. The checks after it, on the reused preview
    // and the closing run, are made in any case.
    if (testsupport::HaveTool("pdftotext")) {
        const std::string text = testsupport::ShellOutput("pdftotext -layout '" + tiskarna.PdfFile + "' -");
        EXPECT_NE(text.find("Tabulka: 3a"), std::string::npos) << text;
        EXPECT_NE(text.find(NazevLHC), std::string::npos) << text;
    }

    Polozka("Detail2").Click();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    // The detailed entry must not open a second preview. It finds the one already there and
    // switches its page to the detailed form, so the pointer is the same and only Podrobne has
    // changed.
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa3>(), nahled);
    EXPECT_TRUE(nahled->Stranka.Podrobne);
    // The run frees the preview, and nahled points to nothing valid from here on. The checks below
    // therefore ask again for an open form of each type and do not use the pointer.
    Polozka("Tabulka11").Click();
    ui::ProcessEvents();
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa3>(), nullptr);
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa3D>(), nullptr);
    EXPECT_EQ(dexa::OtevrenyFormular<TFDexa3DDet>(), nullptr);
}

// The two grids are opened over the results of one run and left open for the next. The run has to
// close them, rebuild their tables and end without a message, after which the grid opened anew
// must show as many records as before.
TEST_F(HlavniOkno, TheAfforestationAndPhenotypeGridsOpenAfterARunAndTheNextRunRebuildsUnderThem) {
    Spust();
    Polozka("Tabulka11").Click();
    const std::size_t hlaseni = ui.shown.size();
    Polozka("Zalesnn2").Click();
    Polozka("Genetickklasifikace2").Click();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    ASSERT_NE(FHolina, nullptr);
    ASSERT_NE(FGenKlas, nullptr);
    EXPECT_EQ(FHolina->Caption(), "Zalesnění - " + NazevLHC);
    EXPECT_EQ(FGenKlas->Caption(), "Genetická klasifikace - " + NazevLHC);
    // Kept as a number, since the window and its data set are gone by the time of the comparison.
    // The sample is unchanged between the two runs, so the rebuilt table has to give the same
    // count.
    const int radku = FHolina->DB_Vse->DataSet()->RecordCount();
    EXPECT_GT(radku, 0);
    EXPECT_GT(FGenKlas->DB_genKlas->DataSet()->RecordCount(), 0);
    ui::testing::SavePng(*FHolina, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFHolina_ukazka");
    ui::testing::SavePng(*FGenKlas, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TFGenKlas_ukazka");

    // Both grids hold their tables; the run closes them first and completes.
    Polozka("Tabulka11").Click();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    ui::ProcessEvents();
    EXPECT_EQ(FHolina, nullptr);
    EXPECT_EQ(FGenKlas, nullptr);
    Polozka("Zalesnn2").Click();
    ASSERT_NE(FHolina, nullptr);
    EXPECT_EQ(FHolina->DB_Vse->DataSet()->RecordCount(), radku);
    // Closes the windows that the predicate picks out, and the events that follow let them free
    // themselves, so that none is still open when the fixture takes down the main window.
    ZavriOkna(JeProhlizecVysledku);
    ui::ProcessEvents();
    ui::FreeForm(FMelDrev);  // the data holder stays to the program's end
}

// The stand area of the storeys and the stock of their species in the sample's sources, less
// the stands of selection forest and the groups named "Neu".
std::pair<double, double> PlochaAZasobaUkazky() {
    // An empty field counts as zero. It has to be caught here because std::stod throws on an empty
    // string.
    auto cislo = [](const std::string& t) { return t.empty() ? 0.0 : std::stod(t); };
    // The sources form a chain in which VAZBA holds the ID of the row above: POROST, PS, ETAZ,
    // DREVINA. Each set has to be complete before the next table is read, since a row is taken
    // only if its parent was. A stand left out at the top thus takes its groups, storeys and
    // species with it.
    std::set<std::string> vyberne, skupiny, etaze;
    for (const auto& p : run_test::Zdrojova("POROST"))
        if (!p.at("Vyb_Les").empty() && p.at("Vyb_Les")[0] == 'A') vyberne.insert(p.at("ID"));
    for (const auto& s : run_test::Zdrojova("PS"))
        if (!vyberne.count(s.at("VAZBA")) && rtl::Trim(s.at("PSK")) != "Neu") skupiny.insert(s.at("ID"));
    double plocha = 0, zasoba = 0;
    for (const auto& e : run_test::Zdrojova("ETAZ"))
        if (skupiny.count(e.at("VAZBA"))) {
            etaze.insert(e.at("ID"));
            plocha += cislo(e.at("ETAZ_PP"));
        }
    for (const auto& d : run_test::Zdrojova("DREVINA"))
        if (etaze.count(d.at("VAZBA"))) zasoba += cislo(d.at("DR_ZAS_CELK"));
    return {plocha, zasoba};
}

// After a run on the sample the entries of tables 2 and 4 open their windows with no message;
// table 4's total is the sample's own, and its page prints it.
TEST_F(HlavniOkno, Tables2And4OpenAfterARunOnTheSampleAndTable4PrintsItsTotal) {
    Spust();
    // Set after the start and before the run, which reads it while adding up the stocks. The
    // expected sum comes straight from the source column, so it can only agree with volumes that
    // have not been reduced. TearDown restores the model state for the next test.
    StavModelu().ObjemyBezKury = false;  // stocks as stored
    Polozka("Tabulka11").Click();
    const std::size_t hlaseni = ui.shown.size();
    for (const char* jmeno : {"Tabulka22", "Tabulka23", "Tabulka42", "Tabulka43"}) Polozka(jmeno).Click();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    TFDexa2D* mrizky2 = dexa::OtevrenyFormular<TFDexa2D>();
    TFDexa2* nahled2 = dexa::OtevrenyFormular<TFDexa2>();
    TFDexa4* nahled4 = dexa::OtevrenyFormular<TFDexa4>();
    ASSERT_NE(mrizky2, nullptr);
    ASSERT_NE(nahled2, nullptr);
    ASSERT_NE(dexa::OtevrenyFormular<TFDexa4D>(), nullptr);
    ASSERT_NE(nahled4, nullptr);
    // The window holds four queries, and each has to give the same number of rows, which is that
    // of the sample.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mrizky2->Dotaz(i).RecordCount(), 19) << i;
    EXPECT_EQ(nahled4->Caption(), NazevLHC);

    db::TTable t;
    t.TableName = (ukazka.data / "Tabulky" / "TABULKA4.DB").string();
    t.ReadOnly = true;
    t.Open();
    // The total is the last record of the table. The check of "Cel" in the next line makes sure
    // that it is really the total that is compared, and stops the test if the order of the rows
    // has changed.
    t.Last();
    ASSERT_EQ(t.FieldByName("Obmyti").AsString(), "Cel");
    const double plocha = t.FieldByName("Por_Plo").AsFloat();
    const auto [ocekavanaPlocha, ocekavanaZasoba] = PlochaAZasobaUkazky();
    EXPECT_NEAR(plocha, ocekavanaPlocha, 1e-6);
    EXPECT_NEAR(t.FieldByName("Zas_Cel").AsFloat(), ocekavanaZasoba, 1e-6);
    t.Close();

    nahled2->Obraz(0)->Image().save(QString::fromStdString(std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms/Tabulka2_ukazka.png"));
    nahled4->Obraz()->Image().save(QString::fromStdString(std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms/Tabulka4_ukazka.png"));
    gfx::TPrinter& tiskarna = gfx::Printer();
    tiskarna.PrinterName.clear();
    tiskarna.PdfFile = (ukazka.koren / "tabulka4.pdf").string();
    nahled4->BTiskClick();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    ZavriTabulku2();
    ZavriTabulku4();
    ui::ProcessEvents();
    ASSERT_TRUE(std::filesystem::exists(tiskarna.PdfFile));
    QUIRA_REQUIRE_READER(testsupport::MissingTool("pdftotext"));
    const std::string text = testsupport::ShellOutput("pdftotext -layout '" + tiskarna.PdfFile + "' -");
    EXPECT_NE(text.find("Tabulka: 4"), std::string::npos) << text;
    EXPECT_NE(text.find("Ukázkový lesní celek Ořechová"), std::string::npos) << text;
    // The value is formatted as on the page and then trimmed, because the padding to ten places
    // need not survive in the text taken from the PDF: 512.3 would be searched for as "512.30".
    EXPECT_NE(text.find(rtl::Trim(rtl::Format("%10.2f", {plocha}))), std::string::npos) << text;
}

// Without the probe template the Word entry is off, nothing is shown, and the window is filled.
TEST_F(HlavniOkno, WithoutTheProbeTemplateTheWordEntryIsOffAndStartUpFinishes) {
    // Removed before the start, because the check for the template is made there and decides once
    // whether the entry is enabled. The rest of the window has to be filled all the same.
    std::filesystem::remove(ukazka.prog / "ftab2.docx");
    Spust();
    EXPECT_FALSE(Polozka("Dokumentword1").Enabled());
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(okno->ELHCNaz->Text(), "Ukázkový lesní celek Ořechová");
}

// The stand area and the forest land of the sample's sources: the storeys' stand areas, and
// with them the non-stocked and other land.
std::pair<double, double> PlochaALesniPudaUkazky() {
    // Adds whole columns without leaving any group out, and so differs from the two other helpers,
    // which skip the groups named "Neu". The result is the pair of figures on the title page, with
    // the stand area contained in the forest land.
    const double plocha = run_test::SoucetZdroje("ETAZ", "ETAZ_PP");
    return {plocha, plocha + run_test::SoucetZdroje("BEZLESI", "BZL_P") + run_test::SoucetZdroje("JINE_POZ", "JP_P")};
}

// After a run on the sample "Dokumenty Word" writes the title page and the joined tables; the
// settings window opens from "Výstupy" > "Nastavení".
TEST_F(HlavniOkno, TheWordDocumentsOfTheSampleHoldItsTitlePage) {
    Spust();
    Polozka("Tabulka11").Click();
    const std::size_t hlaseni = ui.shown.size();
    bool ukazano = false;
    // Drives the settings window while it is modal. The address is compared with the global first,
    // to show that the menu opened that very window. The choices are then made through the
    // window's own handlers, the last of which leaves it.
    ui::testing::WhenModal([&](ui::TForm& f) {
        ukazano = &f == FWordOleOkno;
        auto& w = static_cast<TFWordOle&>(f);
        w.BitBtn2Click();
        w.CheckListBox1->SetChecked(0, true);
        w.CheckBox1->click();
        w.BitBtn3Click();
    });
    Polozka("Nastaven91").Click();
    EXPECT_TRUE(ukazano);
    // The choices have to survive the closing of the window in FWordOle, since the Word output
    // started next works from there: first item on, second off, and the check box on.
    EXPECT_TRUE(FWordOle.Checked[0] && !FWordOle.Checked[1] && FWordOle.CheckBox1);
    Polozka("Dokumentword1").Click();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    const auto tabulky = ukazka.data / "Tabulky";
    // The stamp written by the run is part of the name of the joined document, "Tabulky" plus
    // stamp plus ".docx". It is read from the ini file because the test cannot know it beforehand.
    const std::string stamp = os::TIniFile((tabulky / "Dexa.ini").string()).ReadString("Vypoctene LHC", "DatetimeName", "");
    ASSERT_TRUE(std::filesystem::exists(tabulky / "Tabulka0.docx"));
    ASSERT_TRUE(std::filesystem::exists(tabulky / ("Tabulky" + stamp + ".docx")));
    if (FWordOleOkno) ui::FreeForm(FWordOleOkno);

    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    const auto [plocha, lesni] = PlochaALesniPudaUkazky();
    // "joined" is only a marker that the path below replaces by the stamped name. Both documents
    // must hold the same title page, so the same cells are read from each.
    for (const char* soubor : {"Tabulka0.docx", "joined"}) {
        SCOPED_TRACE(soubor);
        const auto cesta = tabulky / (std::string(soubor) == "joined" ? "Tabulky" + stamp + ".docx" : soubor);
        // python-docx counts from zero: the script prints the second cell of the first table, and
        // then the first two cells in the fifth row of the fifth table. A change in the template's
        // layout moves these places, and the script has to follow.
        const std::string bunky = testsupport::RunPython(
            "import sys, docx\nt = docx.Document(sys.argv[1]).tables\nprint(t[0].cell(0, 1).text)\n"
            "print(t[4].rows[4].cells[0].text)\nprint(t[4].rows[4].cells[1].text)\n",
            testsupport::ShellQuote(cesta.string()));
        EXPECT_EQ(bunky, "Ukázkový lesní celek Ořechová\n" + rtl::Trim(rtl::Format("%10.2f", {lesni})) + "\n" +
                             rtl::Trim(rtl::Format("%10.2f", {plocha})) + "\n");
    }
    // LibreOffice lays the joined document out as the title page.
    QUIRA_REQUIRE_READER(testsupport::MissingTool("soffice"));
    QUIRA_REQUIRE_READER(testsupport::MissingTool("pdftotext"));
    const auto pdf = testsupport::ConvertWithLibreOffice(tabulky / ("Tabulky" + stamp + ".docx"), "pdf", ukazka.koren / "pdf");
    ASSERT_FALSE(pdf.empty());
    const std::string text = testsupport::ShellOutput("pdftotext -layout " + testsupport::ShellQuote(pdf.string()) + " -");
    EXPECT_NE(text.find("LESNÍ HOSPODÁŘSKÝ PLÁN"), std::string::npos) << text;
    EXPECT_NE(text.find("Ukázkový lesní celek Ořechová"), std::string::npos) << text;
    // pdftotext ends every page with a form feed, so a single one in the text means a single page.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << "one page";
}

// A writer's error ends the run and the menu shows it, naming the template.
TEST_F(HlavniOkno, AMissingTemplateIsShownByTheMenu) {
    Spust();
    Polozka("Tabulka11").Click();
    // Deleted only after a successful run, so the computation is not affected and the error can
    // come from nothing but the writing of the document. The list of messages is cleared as well,
    // which makes the count of one exact.
    std::filesystem::remove(ukazka.prog / "ftab0.docx");
    ui.shown.clear();
    Polozka("Dokumentword1").Click();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.LastText().find((ukazka.prog / "ftab0.docx").string()), std::string::npos) << ui.LastText();
    EXPECT_EQ(ui.shown[0].message.icon, ui::Icon::Error);
    // The error leaves the writer half-way, and the progress box must not stay on the screen after
    // it. The message has to carry the error icon and the full path of the template.
    EXPECT_FALSE(FInfoBezOkna().Visible);
}

// The area table's previews by their report key.
dexa::TFSestCanvas* NahledPlochoveTabulky(const std::string& klic) {
    // Goes through the open forms and returns the first preview with that key, or null if there is
    // none. The cast is null for forms of other kinds, which is why it is tested before the key is
    // read.
    for (ui::TForm* f : ui::Components())
        if (auto* n = dynamic_cast<dexa::TFSestCanvas*>(f); n && n->ReportKey == klic) return n;
    return nullptr;
}

// After a run on the sample every entry of the area table opens its preview in the variant of
// its sub-menu; the compartments' sum rows hold the sample's stand and non-stocked area, and the
// summary closes each of the sample's cadastral territories with a rule.
TEST_F(HlavniOkno, TheAreaTablesOpenAfterARunInTheVariantOfTheirSubmenu) {
    dexa::InstallSestCanvas();  // as the program's start does
    // A guard object, because an ASSERT leaves the test body at once. Its destructor still frees
    // the previews and removes the factory, and it runs before TearDown takes away the window and
    // the unit. Previews that were not opened are passed over.
    struct TUklid {
        ~TUklid() {
            for (const char* klic : {"SCPloTabLeva", "SCPloTabPrava", "SCPloTabSum", "SCPloTabSirka"})
                if (auto* n = NahledPlochoveTabulky(klic)) ui::FreeForm(n);
            dexa::SetPreviewFactory({});
        }
    } uklid;
    Spust();
    Polozka("Tabulka11").Click();
    const std::size_t hlaseni = ui.shown.size();
    // The flag tells whether the preview offers a range of pages: the left side, the right side
    // and the summary do, the wide form does not. It is compared with isHidden, hence the negation
    // below.
    const std::pair<const char*, bool> klice[] = {
        {"SCPloTabLeva", true}, {"SCPloTabPrava", true}, {"SCPloTabSum", true}, {"SCPloTabSirka", false}};
    for (bool vymery : {false, true}) {
        SCOPED_TRACE(vymery ? "výměry" : "plochy");
        const char* podmenu = vymery ? "Plochová tabulka - výměry" : "Plochová tabulka - plochy";
        // The signal has to come before the clicks. The entries of both submenus lead to the same
        // handlers, and the variant is taken from the mode that the opening of the submenu has
        // set.
        emit okno->Podmenu({"Sestava", podmenu})->aboutToShow();
        const std::vector<std::string> plochy = {"levstrana1", "pravstrana1", "Sum1", "PlochovtabulkaverzeAplochy1"};
        const std::vector<std::string> vymer = {"levstrana2", "pravstrana2", "Sum2", "PlochovtabulkaverzeAvmry1"};
        for (const std::string& jmeno : vymery ? vymer : plochy)
            Polozka(jmeno).Click();
        EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
        for (auto [klic, rozsah] : klice) {
            dexa::TFSestCanvas* n = NahledPlochoveTabulky(klic);
            ASSERT_NE(n, nullptr) << klic;
            EXPECT_TRUE(n->isVisible()) << klic;
            EXPECT_EQ(n->ReportVariant, vymery) << klic;
            EXPECT_EQ(n->CBTiskOd->isHidden(), !rozsah) << klic;
            EXPECT_EQ(n->LabelTiskDo->isHidden(), !rozsah) << klic;
            EXPECT_EQ(n->UnitName, "Ukázkový lesní celek Ořechová") << klic;
            EXPECT_FALSE(n->Pages.empty()) << klic;
        }
        // After the first pass the previews are freed, so the second pass cannot find the windows
        // of the wrong variant under the same keys. Those of the second pass are kept, as the
        // checks below read their queries and pages.
        if (vymery) break;
        for (auto [klic, rozsah] : klice) ui::FreeForm(NahledPlochoveTabulky(klic));
    }

    double celPlo = 0;
    db::TQuery& q = NahledPlochoveTabulky("SCPloTabLeva")->Query1;
    // Takes only the compartments' sum rows, recognised by "Sou" at the start of Katastr; Copy
    // counts characters from 1. Adding the other rows as well would count the same land more than
    // once.
    for (q.First(); !q.Eof(); q.Next())
        if (rtl::Copy(q.FieldByName("Katastr").AsString(), 1, 3) == "Sou") celPlo += q.FieldByName("CelPlo").AsFloat();
    EXPECT_NEAR(celPlo, run_test::SoucetZdroje("PS", "PSK_P") + run_test::SoucetZdroje("BEZLESI", "BZL_P"), 1e-9);

    // The summary's territory codes (at its left edge) and its rules, page by page.
    dexa::TFSestCanvas* sumar = NahledPlochoveTabulky("SCPloTabSum");
    // Collects the drawing order of the summary as a plain sequence of territory codes and rules.
    // It runs over all the pages, so a territory continued on the next page stays one entry.
    std::vector<std::string> poradi;
    for (std::size_t i = 0; i < sumar->Pages.size(); ++i) {
        gfx::TRecordingCanvas c(gfx::ScreenPixelsPerInch);
        sumar->ShownPageIndex = static_cast<int>(i);
        sumar->Counting = false;
        sumar->OnPageHead(c);
        sumar->OnPageBody(c);
        const dexa::TOMira& m = *sumar->Mira;
        for (const auto& op : c.ops) {
            if (op.points.empty() || op.points[0].y <= m.YRadek(11.5)) continue;
            std::string co;
            // The position tells what an operation is: text left of 1.6 is a territory code, and a
            // line running exactly from 1.0 to 7.5 is a closing rule. Everything else leaves co
            // empty and is passed over.
            if (op.kind == gfx::TRecordingCanvas::Kind::Text && op.points[0].x < m.X(1.6))
                co = rtl::Trim(op.text);
            else if (op.kind == gfx::TRecordingCanvas::Kind::Line && op.points[0].x == m.X(1.0) &&
                     op.points[1].x == m.X(7.5))
                co = "rule";
            // Neighbours that are equal are kept once. The drawing 612345, 612345, rule, rule thus
            // becomes 612345, rule, and the number of lines within a territory does not matter.
            if (!co.empty() && (poradi.empty() || poradi.back() != co)) poradi.push_back(co);
        }
    }
    // The next check takes six elements from the start, so there have to be that many. Three codes
    // with a rule after each make up the six.
    ASSERT_GE(poradi.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(poradi.begin(), poradi.begin() + 6),
              (std::vector<std::string>{"612345", "rule", "612350", "rule", "612361", "rule"}));
    EXPECT_EQ(poradi.back(), "rule");
}

// The texts on the line of "Celkem" on the last page of a preview, in drawing order.
std::vector<std::string> CelkemNahledu(dexa::TFSestCanvas& n) {
    gfx::TRecordingCanvas c(gfx::ScreenPixelsPerInch);
    // Sets the preview to its last page by hand. The query goes to the first record and then
    // forward by GroupStartRec - 1, as the record numbers start at 1: a page that begins with
    // record 1 does not move at all. Only then are head and body drawn.
    n.ShownPageIndex = static_cast<int>(n.Pages.size()) - 1;
    n.Counting = false;
    n.Query1.First();
    n.Query1.MoveBy(n.Pages.back().GroupStartRec - 1);
    n.OnPageHead(c);
    n.OnPageBody(c);
    // The line is found in a first pass and its texts are gathered in a second, because a text on
    // it may have been drawn before the word itself. If "Celkem" is found more than once, the last
    // one drawn counts; the callers check the result before relying on it.
    int y = -1;
    std::vector<std::string> texty;
    for (const auto& op : c.ops)
        if (op.kind == gfx::TRecordingCanvas::Kind::Text && rtl::Trim(op.text) == "Celkem") y = op.points[0].y;
    for (const auto& op : c.ops)
        if (op.kind == gfx::TRecordingCanvas::Kind::Text && !op.points.empty() && op.points[0].y == y)
            texty.push_back(rtl::Trim(op.text));
    return texty;
}

// After a run on the sample every entry of the plan's lists opens its preview; the
// recapitulation's total area is the sample's stand group area, the tending list's grand
// total the sums of its table.
TEST_F(HlavniOkno, ThePlanListsOpenAfterARun) {
    // As the program's start does.
    dexa::InstallSestCanvas();
    // The recapitulation object has to exist before the run, which fills the tables that some of
    // these lists show. The guard below releases it again.
    FTRekap = std::make_unique<TFTRekap>();
    const std::pair<const char*, const char*> polozky[] = {
        {"VychSest", "SCVych"},        {"Rekapitulacehospodskknihy1", "SCRekap"}, {"Podevinch1", "SCZalDre"},
        {"Zalesnn3", "SCZales"},       {"Holiny1", "SCZalesHol"},                 {"Vylepen1", "SCZalesVyl"},
        {"Ztby1", "SCZalesTez"},       {"ZalDruh1", "SCZales1"},                  {"ZalDruh2", "SCZales2"},
        {"ZalDruh3", "SCZales3"},      {"ZalDruh4", "SCZales4"},                  {"ZalDruh5", "SCZales5"},
        {"ZalDruh6", "SCZales6"},      {"MZDMalo", "SCMelDrN"},                   {"MZDMoc", "SCMelDrP"},
        {"Odchylkytbyobnovn2", "SCDuvTO"}, {"Pedpotkemobnovy2", "SCDuvTON"}};
    // A class inside a function cannot use the local variables around it, so the table is handed
    // over as a pointer and a count. The table is declared first and therefore outlives the guard
    // that reads it.
    struct TUklid {
        const std::pair<const char*, const char*>* od;
        std::size_t pocet;
        ~TUklid() {
            for (std::size_t i = 0; i < pocet; ++i)
                if (auto* n = NahledPlochoveTabulky(od[i].second)) ui::FreeForm(n);
            dexa::SetPreviewFactory({});
            FTRekap.reset();
        }
    } uklid{polozky, std::size(polozky)};
    Spust();
    Polozka("Tabulka11").Click();
    const std::size_t hlaseni = ui.shown.size();
    for (auto [jmeno, klic] : polozky) {
        SCOPED_TRACE(jmeno);
        Polozka(jmeno).Click();
        EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
        dexa::TFSestCanvas* n = NahledPlochoveTabulky(klic);
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->isVisible());
    }
    // The six kinds share one list, and its title is taken from the clicked item. A changed menu
    // caption is thus expected to appear on the preview too.
    EXPECT_EQ(NahledPlochoveTabulky("SCZales4")->Caption(), Polozka("ZalDruh4").Caption());

    // Leaves the query behind its last record. CelkemNahledu goes back to the first one by itself,
    // so the two may be called in either order.
    auto soucet = [](db::TQuery& q, const char* pole) {
        double s = 0;
        for (q.First(); !q.Eof(); q.Next()) s += q.FieldByName(pole).AsFloat();
        return s;
    };
    auto cislo = [](double v) { return rtl::Trim(rtl::Format("%7.2f", {v})); };
    dexa::TFSestCanvas* rekap = NahledPlochoveTabulky("SCRekap");
    const double plocha = soucet(rekap->Query1, "Plocha");
    EXPECT_NEAR(plocha, run_test::SoucetZdroje("PS", "PSK_P"), 1e-6);
    const auto celkem = CelkemNahledu(*rekap);
    ASSERT_GE(celkem.size(), 2u);
    // The first text on the line is "Celkem" itself, and the total area follows at index 1. The
    // printed figure is compared with the sum over the query, which has been checked against the
    // source just before.
    EXPECT_EQ(celkem[1], cislo(plocha));

    dexa::TFSestCanvas* vychova = NahledPlochoveTabulky("SCVych");
    ASSERT_FALSE(vychova->Pages.empty());
    // The whole line is compared, not just the figures, so an additional text beside the three
    // sums would be noticed as well.
    const std::vector<std::string> ocekavane = {"Celkem", cislo(soucet(vychova->Query1, "PloPor")),
                                                cislo(soucet(vychova->Query1, "Probir")),
                                                cislo(soucet(vychova->Query1, "Prorez"))};
    EXPECT_EQ(CelkemNahledu(*vychova), ocekavane);
}

// The forest land of the sample's sources: the stand groups but those named "Neu", the
// non-stocked and the other land.
double LesniPudaUkazky() {
    // Each area is rounded to two places before it is added, so 1.236 goes in as 1.24. Rounding
    // only the final sum could give another result, and the total in table 1 is compared to within
    // a millionth.
    auto cislo = [](const std::string& t) { return t.empty() ? 0.0 : std::round(std::stod(t) * 100) / 100; };
    double suma = 0;
    for (const auto& s : run_test::Zdrojova("PS"))
        if (rtl::Trim(s.at("PSK")) != "Neu") suma += cislo(s.at("PSK_P"));
    for (const auto& b : run_test::Zdrojova("BEZLESI")) suma += cislo(b.at("BZL_P"));
    for (const auto& j : run_test::Zdrojova("JINE_POZ")) suma += cislo(j.at("JP_P"));
    return suma;
}

// After a run on the sample the three variants of the felling indicators and the title page
// open from the menu with no message, and print the sample's figures.
TEST_F(HlavniOkno, TheFellingIndicatorsAndTheTitlePageOpenAfterARunAndPrint) {
    Spust();
    Polozka("Tabulka11").Click();
    const std::size_t hlaseni = ui.shown.size();
    struct Pripad {
        const char* jmeno;
        bool rezervace, npr;
    };
    const std::string vystup = std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms/";
    // The plain form comes last on purpose. All three entries are looked up under the same type of
    // form, and the one that is printed further down is the one the last click has left.
    for (const Pripad& p : {Pripad{"Vylenitzochrles1", true, false}, Pripad{"Vylenitrezervacea1znyzochrles1", false, true},
                            Pripad{"SestavaEtat", false, false}}) {
        Polozka(p.jmeno).Click();
        EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
        TFDexaEt* et = dexa::OtevrenyFormular<TFDexaEt>();
        ASSERT_NE(et, nullptr) << p.jmeno;
        EXPECT_EQ(et->Caption(), NazevLHC);
        EXPECT_EQ(et->Rezervace(), p.rezervace);
        EXPECT_EQ(et->NPR(), p.npr);
        et->Obraz()->Image().save(QString::fromStdString(vystup + "Tabulka7_" + p.jmeno + "_ukazka.png"));
    }
    Polozka("Tabulka03").Click();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    TFDexaEt* et = dexa::OtevrenyFormular<TFDexaEt>();
    TFDexa0* titul = dexa::OtevrenyFormular<TFDexa0>();
    ASSERT_NE(titul, nullptr);
    EXPECT_EQ(titul->Caption(), NazevLHC);
    titul->Obraz()->Image().save(QString::fromStdString(vystup + "Tabulka0_ukazka.png"));

    db::TTable t;
    t.ReadOnly = true;
    t.TableName = (ukazka.data / "Tabulky" / "TABULKAE.DB").string();
    t.Open();
    // Stays at -1 if the table has no row "Hosp+ZU". The check after the loop then stops the test
    // before a meaningless figure is searched for in the PDF.
    double plocha = -1;
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName("Kateg").AsString() == "Hosp+ZU") plocha = t.FieldByName("PLocha").AsFloat();
    t.Close();
    ASSERT_GT(plocha, 0);
    t.TableName = (ukazka.data / "Tabulky" / "TABULKA1.DB").string();
    t.Open();
    t.Last();
    ASSERT_EQ(t.FieldByName("Kateg").AsString(), "Cel");
    const double lesniP = t.FieldByName("LesniP").AsFloat();
    t.Close();
    EXPECT_NEAR(lesniP, LesniPudaUkazky(), 1e-6);

    gfx::TPrinter& tiskarna = gfx::Printer();
    tiskarna.PrinterName.clear();
    const std::string pdf7 = (ukazka.koren / "tabulka7.pdf").string(), pdf0 = (ukazka.koren / "tabulka0.pdf").string();
    tiskarna.PdfFile = pdf7;
    et->TiskClick();
    tiskarna.PdfFile = pdf0;
    titul->BBTiskClick();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    // Both windows are closed before the files are checked, since a failed ASSERT would leave them
    // open for the tests that follow.
    ZavriOkna(JeProhlizecVysledku);
    ui::ProcessEvents();
    ASSERT_TRUE(std::filesystem::exists(pdf7));
    ASSERT_TRUE(std::filesystem::exists(pdf0));
    QUIRA_REQUIRE_READER(testsupport::MissingTool("pdftotext"));
    const std::string text7 = testsupport::ShellOutput("pdftotext -layout '" + pdf7 + "' -");
    EXPECT_NE(text7.find("Údaje potřebné pro stanovení etátu celkové těžby"), std::string::npos) << text7;
    EXPECT_NE(text7.find(rtl::Trim(rtl::Format("%9.2f", {plocha}))), std::string::npos) << text7;
    const std::string text0 = testsupport::ShellOutput("pdftotext -layout '" + pdf0 + "' -");
    EXPECT_NE(text0.find("LESNÍ HOSPODÁŘSKÝ PLÁN"), std::string::npos) << text0;
    EXPECT_NE(text0.find("Platnost LHP:"), std::string::npos) << text0;
    EXPECT_NE(text0.find(rtl::Trim(rtl::Format("%10.2f", {lesniP}))), std::string::npos) << text0;
}

// The pages of a PDF as pdftotext gives them.
std::vector<std::string> StrankyPdf(const std::string& pdf) {
    const std::string text = testsupport::ShellOutput("pdftotext -layout '" + pdf + "' -");
    std::vector<std::string> s;
    std::size_t od = 0;
    // Cuts the text at each form feed and drops what follows the last one, because pdftotext puts
    // the sign at the end of a page. "A\fB\f" gives two pages, "A" and "B", and a text without a
    // form feed gives none.
    for (std::size_t ff; (ff = text.find('\f', od)) != std::string::npos; od = ff + 1) s.push_back(text.substr(od, ff - od));
    return s;
}

// The first page of a preview drawn again on a canvas that keeps what is drawn.
std::vector<gfx::TRecordingCanvas::Op> PrvniStrana(dexa::TFSestCanvas& n) {
    // The query is rewound and both flags are cleared first, as the preview has already gone
    // through its pages once. The operations are returned by value, since the canvas ends with the
    // function.
    gfx::TRecordingCanvas c(gfx::ScreenPixelsPerInch);
    n.Counting = false;
    n.EndOfData = false;
    n.Query1.First();
    n.OnPageHead(c);
    n.OnPageBody(c);
    return c.ops;
}

// After a run on the sample the three lists open from the menu over the run's tables, and the
// batch print gives one PDF of every table in order; before the run, without table 6, with a
// table held by another program, a busy printer or a cancelled set-up it gives none.
TEST_F(HlavniOkno, TheOutputListsAndTheBatchPrintOfTheSample) {
    dexa::InstallSestCanvas();
    FTRekap = std::make_unique<TFTRekap>();  // as the program's start makes it: the tending table is its
    struct TUklid {
        ~TUklid() {
            for (const char* klic : {"SCDexa6", "SCRekVych", "SCGenKl"})
                if (auto* n = NahledPlochoveTabulky(klic)) ui::FreeForm(n);
            dexa::SetPreviewFactory({});
            FTRekap.reset();
        }
    } uklid;
    gfx::TPrinter& tiskarna = gfx::Printer();
    tiskarna.PrinterName.clear();
    tiskarna.Orientation = gfx::TPrinterOrientation::Portrait;
    const std::string pdf = (ukazka.koren / "hromadny.pdf").string();
    tiskarna.PdfFile = pdf;
    const std::string neproveden = "Dosud nebyl proveden výpočet !!!";
    Spust();
    // Cleared so that the refusal is compared with a list that holds nothing else: the batch print
    // started before any run has to say so once, not once for every table, and must not create the
    // file.
    ui.shown.clear();
    Polozka("DevinySLHP1").Click();
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{neproveden}) << "nothing computed: told once";
    EXPECT_FALSE(std::filesystem::exists(pdf));

    Polozka("Tabulka11").Click();
    const std::size_t hlaseni = ui.shown.size();
    const std::string vystup = std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms";
    for (const char* jmeno : {"Tabulka63", "Vchovaplochy1", "Genetickklasifikace3"}) {
        Polozka(jmeno).Click();
        EXPECT_EQ(ui.shown.size(), hlaseni) << jmeno << ": " << ui.LastText();
    }

    dexa::TFSestCanvas* t6 = NahledPlochoveTabulky("SCDexa6");
    ASSERT_NE(t6, nullptr);
    std::vector<std::string> kody;
    for (t6->Query1.First(); !t6->Query1.Eof(); t6->Query1.Next()) kody.push_back(t6->Query1.FieldByName("Kod").AsString());
    EXPECT_EQ(kody, (std::vector<std::string>{"612345", "612350", "612361"}));
    double skupiny = 0;
    for (const auto& r : run_test::Zdrojova("PS"))
        if (rtl::Trim(r.at("PSK")) != "Neu" && !r.at("PSK_P").empty()) skupiny += std::stod(r.at("PSK_P"));
    // Also a condition for the helper below, which draws the first page only; the total has to be
    // on it.
    ASSERT_EQ(t6->Pages.size(), 1u);
    {
        const auto ops = PrvniStrana(*t6);
        std::vector<std::string> celkem;
        const int y = t6->Mira->YRadek(18 + 1.5 * 3);
        for (const auto& op : ops)
            if (op.kind == gfx::TRecordingCanvas::Kind::Text && op.points[0].y == y) celkem.push_back(rtl::Trim(op.text));
        ASSERT_EQ(celkem.size(), 7u);
        EXPECT_EQ(celkem[0], "Celkem");
        EXPECT_EQ(celkem[4], rtl::Trim(rtl::Format("%7.2f", {skupiny})));
    }
    ui::testing::SavePng(*t6, vystup, "Tabulka6_ukazka");

    dexa::TFSestCanvas* vych = NahledPlochoveTabulky("SCRekVych");
    ASSERT_NE(vych, nullptr);
    ASSERT_EQ(vych->Pages.size(), 1u);
    int radku = 0;
    for (const auto& op : PrvniStrana(*vych))
        if (op.kind == gfx::TRecordingCanvas::Kind::Text && op.points[0].x == vych->Mira->X(1.0) &&
            op.points[0].y > vych->Mira->YRadek(16) && op.text != "Kategorie")
            ++radku;
    EXPECT_EQ(radku, 12);
    ui::testing::SavePng(*vych, vystup, "VychovaPlochy_ukazka");

    dexa::TFSestCanvas* genkl = NahledPlochoveTabulky("SCGenKl");
    ASSERT_NE(genkl, nullptr);
    db::TTable t;
    t.ReadOnly = true;
    t.TableName = (ukazka.data / "Tabulky" / "TBGenKl.DB").string();
    t.Open();
    const int zaznamu = t.RecordCount();
    t.Close();
    ASSERT_GT(zaznamu, 0);
    EXPECT_EQ(genkl->Query1.RecordCount(), zaznamu);
    // Twenty-four records fit on a page, and the division rounds up: 24 records give 47 / 24 = 1
    // page, 25 give 48 / 24 = 2.
    EXPECT_EQ(static_cast<int>(genkl->Pages.size()), (zaznamu + 23) / 24);
    ui::testing::SavePng(*genkl, vystup, "FenotypoveTridy_ukazka");

    // Each part alone, for its number of pages.
    const std::function<void()> casti[] = {
        TiskniTitulniList, TiskniTabulku1, TiskniTabulku2, [] { TiskniTabulku3(false); },
        TiskniTabulku4,    TiskniTabulku5, dexa::TiskniTabulku6, [] { TiskniTezebniUkazatele(false, false); }};
    std::vector<int> stran;
    QUIRA_REQUIRE_READER(testsupport::MissingTool("pdftotext"));
    // Prints each part in a job of its own and counts the pages of its file. The numbers are the
    // measure for the batch print below: its length has to be their sum, and they tell where each
    // part begins in it.
    for (std::size_t i = 0; i < std::size(casti); ++i) {
        tiskarna.PdfFile = (ukazka.koren / ("cast" + std::to_string(i) + ".pdf")).string();
        dexa::TiskniUlohu(gfx::TPrinterOrientation::Portrait, nullptr, [&](dexa::TUlohaTisku& u) {
            u.Platno();
            casti[i]();
        }, false);
        stran.push_back(static_cast<int>(StrankyPdf(tiskarna.PdfFile).size()));
    }
    tiskarna.PdfFile = pdf;

    // Changed to landscape before the batch print, which includes portrait parts. The value found
    // afterwards has to be the one set here, so the job must give the printer back as it was.
    tiskarna.Orientation = gfx::TPrinterOrientation::Landscape;
    Polozka("DevinySLHP1").Click();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Landscape);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::vector<std::string> slhp = StrankyPdf(pdf);
    int celkem = 0;
    for (int n : stran) celkem += n;
    EXPECT_EQ(static_cast<int>(slhp.size()), celkem);
    // Each part on its own pages, in order.
    const char* const znacky[] = {"LESNÍ HOSPODÁŘSKÝ PLÁN", "Tabulka: 1", "Tabulka: 2", "Tabulka: 3", "Tabulka: 4",
                                  "Tabulka: 5", "Výčet zaujatých katastrálních území",
                                  "Údaje potřebné pro stanovení etátu celkové těžby"};
    // The start moves on by the length of each part. With lengths 1, 2 and 4, the parts cover the
    // indices 0, 1 to 2 and 3 to 6. The bounds on slhp keep a batch that came out too short from
    // being read past its end.
    for (std::size_t i = 0, od = 0; i < std::size(znacky) && od < slhp.size(); od += stran[i], ++i) {
        std::string cast;
        for (std::size_t k = od; k < od + stran[i] && k < slhp.size(); ++k) cast += slhp[k];
        EXPECT_NE(cast.find(znacky[i]), std::string::npos) << znacky[i] << ":\n" << cast;
    }

    // The old file is removed so that it cannot be taken for the result of the second batch print.
    std::filesystem::remove(pdf);
    Polozka("Podrobnseznamdevin1").Click();
    EXPECT_EQ(ui.shown.size(), hlaseni) << ui.LastText();
    const std::vector<std::string> podrobne = StrankyPdf(pdf);
    ASSERT_EQ(podrobne.size(), slhp.size());
    // The pages of table 3 form a half-open range: with lengths 1, 2, 4 and 3 it runs from 7 up to
    // but not including 10. Outside it both prints have to be identical page by page; inside it at
    // least one page must differ, as only the list of species changes.
    const int od3 = stran[0] + stran[1] + stran[2], do3 = od3 + stran[3];
    bool jina3 = false;
    for (int i = 0; i < static_cast<int>(slhp.size()); ++i)
        if (i >= od3 && i < do3)
            jina3 = jina3 || slhp[i] != podrobne[i];
        else
            EXPECT_EQ(slhp[i], podrobne[i]) << "page " << i + 1;
    EXPECT_TRUE(jina3);

    // One way in which the batch print must refuse to start or give up: what to set up before the
    // click, how to undo it, and a piece of each message expected, in order. An empty list means
    // that the print ends in silence.
    struct TPripad {
        const char* pripad;
        std::function<void()> priprav, uklid;
        std::vector<std::string> zpravy;
    };
    const std::filesystem::path tab6 = ukazka.data / "Tabulky" / "TABULKA6.DB";
    const std::filesystem::path kopie6 = ukazka.koren / "TABULKA6.kopie";
    // Declared outside the table because one lambda starts the other process and another one
    // releases it; it has to live from one to the other.
    std::unique_ptr<testsupport::OtherProcess> drzitel;
    // The lambdas work on the test's own variables by reference. For the busy printer a job is
    // opened into another file and the name is then set back to pdf, so a file under that name
    // could only come from the batch print. The cancelled set-up queues an empty answer for the
    // printer dialog and expects no message.
    const TPripad pripady[] = {
        {"table 6 deleted", [&] { std::filesystem::copy_file(tab6, kopie6); std::filesystem::remove(tab6); },
         [&] { std::filesystem::rename(kopie6, tab6); }, {neproveden}},
        {"busy printer", [&] { tiskarna.PdfFile = (ukazka.koren / "jiny.pdf").string(); tiskarna.BeginDoc(); tiskarna.PdfFile = pdf; },
         [&] { tiskarna.EndDoc(); }, {"Tiskárna je zaneprázdněna !"}},
        {"set-up cancelled", [&] { ui.printerAnswers.push_back(std::nullopt); }, [] {}, {}},
        {"table held", [&] {
             // The path is copied into the lambda that goes to the other process, so that it does
             // not depend on this local variable after the set-up has returned.
             const std::string jmeno = (ukazka.data / "Tabulky" / "TABULKA3.DB").string();
             drzitel = std::make_unique<testsupport::OtherProcess>([jmeno](const std::function<void()>& drzi) {
                 db::TTable d;
                 d.TableName = jmeno;
                 d.Exclusive = true;
                 d.Open();
                 drzi();
             });
             // The table has to be held before the click, otherwise the print might get through
             // before the other process has opened it.
             ASSERT_TRUE(drzitel->Holding());
         },
         [&] { EXPECT_EQ(drzitel->Release(), 0); }, {"TABULKA3.DB: the table is open exclusively by another program"}},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.pripad);
        std::filesystem::remove(pdf);
        ui.shown.clear();
        p.priprav();
        Polozka("DevinySLHP1").Click();
        // The state is restored directly after the click and before anything is checked, so a
        // failed ASSERT does not leave the table held, the job open or the file moved away.
        p.uklid();
        const std::vector<std::string> zpravy = ui.Texts();
        ASSERT_EQ(zpravy.size(), p.zpravy.size());
        for (std::size_t i = 0; i < zpravy.size(); ++i) EXPECT_NE(zpravy[i].find(p.zpravy[i]), std::string::npos) << zpravy[i];
        EXPECT_FALSE(std::filesystem::exists(pdf));
        // Whatever the reason for giving up, no job may stay open and the orientation has to be
        // the one set before the first batch print; the next case starts from the same printer.
        EXPECT_FALSE(tiskarna.Printing());
        EXPECT_EQ(tiskarna.Orientation, gfx::TPrinterOrientation::Landscape);
    }
}

}  // namespace
