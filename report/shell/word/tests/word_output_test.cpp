// The Word output without its window: the item captions and their marks, the settings in
// Dexa.ini, the start-up probe, the driver's order and stops, the join and the title page, on a
// Tabulky folder of the test's own with our shipped templates.
#include "report/shell/word/word_output.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framework/world/messages.h"
#include "platform/doc/template_pack.h"
#include "platform/os/ini_file.h"
#include "platform/ui/service/ui_service.h"
#include "report/tables/progress.h"
#include "report/shell/word/tests/docx_cells.h"
#include "report/shell/word/tests/word_test_support.h"
#include "report/tables/result_table.h"
#include "report/tables/side_table_data.h"
#include "report/tables/table2_data.h"
#include "report/tables/table3_data.h"
#include "report/tables/table4_data.h"
#include "report/tables/table5_data.h"
#include "report/tables/table6_data.h"
#include "shared_routines/result_table.h"
#include "report/tables/tests/table1_fixture.h"
#include "report/tables/tests/table7_fixture.h"
#include "test_support/bytes.h"
#include "test_support/outside_readers.h"

namespace {

namespace fs = std::filesystem;
using Strs = std::vector<std::string>;

// Sets up a computed forest unit: the loaded unit's data in globals, the matching record in
// Dexa.ini and the templates in prog. A test adds result tables, marks items on w and runs the
// driver. The captured warnings let it prove that a run logged nothing, or just what was expected.
struct Word : ::testing::Test, word_test::TProstrediWordu {
    TWarningCapture varovani;
    TWordOle w;
    fs::path prog = koren / "prog";
    fs::path tabulky = koren / "Tabulky";

    void SetUp() override {
        // These must be set before ZapisZaznam, which copies them into Dexa.ini. DatetimeName is
        // the stamp from which the joined document gets its name.
        KodLHC = "512301";
        NazevLHC = "Zkušební celek";
        PlatnostOd = "2013";
        PlatnostDo = "2022";
        ZapisZaznam({{"A1_LES_URAD", "Plzeň"}, {"A1_LES_URAD1", ""}, {"A1_LES_URAD2", ""}, {"A1_LES_OBL", "5"},
                     {"A1_LES_OBL1", "-Podkrušnohoří"}, {"DatetimeName", "2026121719"}});
    }
    // The record of the computed unit that the table 1 check reads: the loaded unit's, and more.
    void ZapisZaznam(const std::vector<std::pair<std::string, std::string>>& dalsi) const {
        os::TIniFile dexa((tabulky / "Dexa.ini").string());
        // The four keys are taken from the globals, so the record agrees with the loaded unit. The
        // extra pairs follow and can replace a value written earlier, as the test with the unusual
        // stamp does.
        for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
                 {"A1_LHC_KOD", KodLHC}, {"A1_LHC_NAZ", NazevLHC}, {"A1_LHC_OD", PlatnostOd}, {"A1_LHC_DO", PlatnostDo}})
            dexa.WriteString("Vypoctene LHC", k, v);
        for (const auto& [k, v] : dalsi) dexa.WriteString("Vypoctene LHC", k, v);
    }
    void Tabulka1(const table1_test::TRadek& cel) const {
        // Table 1 gets 17 rows with the given one last. That is the row from which the title page
        // takes its totals; the other sixteen stay at their defaults.
        std::vector<table1_test::TRadek> radky(17);
        radky[16] = cel;
        table1_test::ZapisTabulku1(tabulky / "TABULKA1.DB", radky);
    }
    // BitBtn2Click clears the marks first. Without it the given items would only be added to the
    // nineteen that a new object has marked.
    void Jen(std::initializer_list<int> polozky) {
        w.BitBtn2Click();
        for (int i : polozky) w.Checked[i] = true;
    }
    Strs Texty() const { return FInfoBezOkna().Texty; }
    // The side tables of the lists, as a computation without records leaves them.
    void PrazdneSeznamy() const {
        // Each table is created with its own fields and closed again without a record, so the list
        // writers can open it. A run with every item marked needs all of these.
        for (const dexa::TDefiniceTabulky* d :
             {&kTabulkaVychovy, &kTabulkaMelioracnichDrevin, &kTabulkaMimoradnychTezeb, &kTabulkaMimoradnychTezeb_N,
              &kTabulkaHolin, &kTabulkaZalesneniDrevin, &kTabulkaGenKlas}) {
            db::TTable t;
            VytvorTabulku(t, (tabulky / d->Soubor).string(), d->Pole());
            t.Close();
        }
    }
};

using word_test::Bunky;

TEST(WordSettings, TheNineteenCaptionsAndWhatTheButtonsMark) {
    // The captions are written out in full, down to their spacing, because they are also the keys
    // under which the marks are saved in Dexa.ini. A changed space would lose a user's saved
    // choice.
    const Strs popisy = {"Tabulka 0    Titulní list",
                         "Tabulka 1    Základní údaje podle kategorií lesa",
                         "Tabulka 2    Základní údaje podle kategorií a věkových stupňů",
                         "Tabulka 3    Základní údaje podle dřevin",
                         "Tabulka 4    Základní údaje dle kategorie lesa a obmýtí",
                         "Tabulka 5    Základní údaje podle hospodářských způsobů, kategorií a tvarů lesa",
                         "Tabulka 6    Výčet zaujatých katastrálních území",
                         "Tabulka 7    Těžební ukazatelé",
                         "Sestava 8    Meliorační dřeviny - podíl MZD nedodržen",
                         "Sestava 9    Meliorační dřeviny - podíl MZD překročen",
                         "Sestava 10   Odchylky těžby obnovní - jen umístěná těžba",
                         "Sestava 11  Odchylky těžby obnovní - včetně neumístěné těžby",
                         "Sestava 12  Plánované zalesnění",
                         "Sestava 13  Zalesnění holin",
                         "Sestava 14  Vylepšení",
                         "Sestava 15  Zalesnění z těžby",
                         "Sestava 16  Zalesnění po dřevinách",
                         "Sestava 17  Fenotypové třídy",
                         "Sestava 18  Minimální rozsah výchovy do 40 let"};
    EXPECT_EQ(Strs(kPopisyPolozekWordu.begin(), kPopisyPolozekWordu.end()), popisy);
    TWordOle w;
    // Gives the marks as a row of ones and zeros, so a failed comparison shows at once which item
    // is wrong.
    auto oznacene = [&] {
        std::string s;
        for (bool b : w.Checked) s += b ? '1' : '0';
        return s;
    };
    EXPECT_EQ(oznacene(), std::string(19, '1'));
    EXPECT_FALSE(w.CheckBox1);
    EXPECT_FALSE(w.CBVisible);
    w.BitBtn2Click();
    EXPECT_EQ(oznacene(), std::string(19, '0'));
    // Starting from no marks, this button sets the first eight, tables 0 to 7, and leaves the
    // eleven lists alone.
    w.BBTabulkyClick();
    EXPECT_EQ(oznacene(), std::string(8, '1') + std::string(11, '0'));
    w.BitBtn1Click();
    EXPECT_EQ(oznacene(), std::string(19, '1'));
}

TEST(WordSettings, NamesProgressTextsAndTheActualAreaVariant) {
    EXPECT_EQ(TextPrubehuPolozky(0), "Zapisuji tabulku 0.");
    EXPECT_EQ(TextPrubehuPolozky(7), "Zapisuji tabulku 7.");
    // The wording changes from table to list at item 8, so both sides of the limit and both ends
    // of the range are checked.
    EXPECT_EQ(TextPrubehuPolozky(8), "Zapisuji sestavu 8.");
    EXPECT_EQ(TextPrubehuPolozky(18), "Zapisuji sestavu 18.");
    EXPECT_EQ(std::string(WordItemFiles[0].Sablona) + " " + WordItemFiles[0].Vystup, "ftab0.docx Tabulka0.docx");
    EXPECT_EQ(std::string(WordItemFiles[18].Sablona) + " " + WordItemFiles[18].Vystup, "fVychova.docx SVychova.docx");
    // The name is cut at its first ".docx" and "sk.docx" is added, which is why "a.docx.docx"
    // gives "ask.docx". A name without the extension comes back unchanged.
    for (const auto& [jmeno, sk] : std::vector<std::pair<std::string, std::string>>{
             {"Tabulka7.docx", "Tabulka7sk.docx"}, {"ftab7.docx", "ftab7sk.docx"}, {"a.docx.docx", "ask.docx"}, {"SMelDr", "SMelDr"}})
        EXPECT_EQ(VariantaSkutecnePlochy(jmeno), sk) << jmeno;
}

TEST_F(Word, SavingWritesTheSwitchesAndOneKeyPerCheckedCaption) {
    {
        // The inner scope ends the life of this object before w writes the same file. The old key
        // stands for a caption that no longer exists, and saving must remove it.
        os::TIniFile dexa((tabulky / "Dexa.ini").string());
        dexa.WriteString("Word seznam", "Stará položka", "3");
    }
    Jen({0, 11, 18});
    w.CheckBox1 = true;
    w.BBSaveClick();
    const os::TIniFile dexa((tabulky / "Dexa.ini").string());
    EXPECT_EQ(dexa.ReadString("Word nastaveni", "Ukladani dokumentu", ""), "VseVJednom");
    EXPECT_EQ(dexa.ReadString("Word nastaveni", "Generovani dokumentu", ""), "Skryte");
    // The whole section is compared, so a leftover key would show. The value is the item's index,
    // and unmarked items have no key at all.
    EXPECT_EQ(dexa.ReadSectionPairs("Word seznam"),
              (std::vector<std::pair<std::string, std::string>>{{"Tabulka 0    Titulní list", "0"},
                                                                 {kPopisyPolozekWordu[11], "11"},
                                                                 {kPopisyPolozekWordu[18], "18"}}));
    EXPECT_EQ(dexa.ReadString("Vypoctene LHC", "A1_LHC_KOD", ""), "512301");  // the rest of the file stays

    // A second object starts with everything marked, so equal marks can only come from the file.
    TWordOle dalsi;
    dalsi.ObnovNastaveni();
    EXPECT_EQ(dalsi.Checked, w.Checked);
    EXPECT_TRUE(dalsi.CheckBox1);
    EXPECT_FALSE(dalsi.CBVisible);
}

TEST_F(Word, RestoringMatchesCaptionsWithoutCaseIgnoresUnknownKeysAndKeepsAllWhenNoneWasSaved) {
    w.BitBtn2Click();
    w.CBVisible = true;
    w.BBSaveClick();
    TWordOle nic;
    nic.ObnovNastaveni();
    // Nothing was marked on saving, so the section is empty. Restoring takes that as no saved
    // choice and leaves the nineteen marks, while the two switches are still read.
    EXPECT_EQ(std::count(nic.Checked.begin(), nic.Checked.end(), true), 19);
    EXPECT_TRUE(nic.CBVisible);
    EXPECT_FALSE(nic.CheckBox1);
    {
        os::TIniFile dexa((tabulky / "Dexa.ini").string());
        // The caption is in lower case and its value is 7, yet item 1 gets marked: the item is
        // found by its caption and the value does not count. The shortened caption in the next key
        // matches nothing and is passed over.
        dexa.WriteString("Word seznam", "tabulka 1    základní údaje podle kategorií lesa", "7");
        dexa.WriteString("Word seznam", "Tabulka 1 Základní údaje", "1");
        dexa.WriteString("Word nastaveni", "Generovani dokumentu", " Viditelne ");
    }
    TWordOle jedna;
    jedna.ObnovNastaveni();
    std::array<bool, kPolozekWordu> ocekavane{};
    ocekavane[1] = true;
    EXPECT_EQ(jedna.Checked, ocekavane);
    EXPECT_TRUE(jedna.CBVisible);  // the value is trimmed
}

TEST_F(Word, TheStartUpProbeFindsTheCellLayoutAndAMissingTemplateLeavesWordUnavailable) {
    // A probe template whose row 3 of table 3 has 8 cells, as Word 8.0 counts them.
    const fs::path osm = koren / "osm.xml";
    {
        std::string t = R"(<?xml version="1.0" encoding="UTF-8"?>
<template xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" page="a4-portrait">)";
        // The probe needs a third table with a third row, so three equal tables of three rows are
        // built. Each row has as many cells as grid columns, which keeps the tables regular.
        for (int tab = 1; tab <= 3; ++tab) {
            t += "<w:tbl><w:tblGrid>";
            for (int c = 0; c < 8; ++c) t += "<w:gridCol w:w=\"900\"/>";
            t += "</w:tblGrid>";
            for (int r = 0; r < 3; ++r) {
                t += "<w:tr>";
                for (int c = 0; c < 8; ++c) t += "<w:tc><w:p/></w:tc>";
                t += "</w:tr>";
            }
            t += "</w:tbl><w:p/>";
        }
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete when the template is packed from it.
        std::ofstream(osm) << t << "</template>";
    }
    // Differs from the default of the switch, so that CheckBox1 shows below whether the settings
    // were restored.
    os::TIniFile((tabulky / "Dexa.ini").string()).WriteString("Word nastaveni", "Ukladani dokumentu", "VseVJednom");
    const std::string sablona = testsupport::ReadBytes(prog / "ftab2.docx");
    struct Pripad {
        const char* nazev;
        std::function<void()> priprav;
        bool dostupny;
        std::string layout, label;
    };
    // The cases run in this order on the same ftab2.docx: first untouched, then replaced by the
    // eight-cell one, then deleted. The layout stays at "9.0" when there is no template to look
    // at, and the label stays empty.
    const std::vector<Pripad> pripady = {
        {"shipped", [] {}, true, "9.0", "Veze Wordu: 9.0"},
        {"eight cells", [&] { doc::PackTemplateFile(osm, fs::path(QUIRA_SOURCE_DIR) / "resources" / "word" / "common",
                                                    prog / "ftab2.docx"); },
         true, "8.0", "Veze Wordu: 9.0 / (8.0)"},
        {"missing", [&] { fs::remove(prog / "ftab2.docx"); }, false, "9.0", ""},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        p.priprav();
        // A new object for each case, so that no layout or label is carried over from the one
        // before.
        TWordOle start;
        start.CheckWordVersion();
        EXPECT_EQ(start.WordAvailable, p.dostupny);
        EXPECT_EQ(start.WordCellLayout, p.layout);
        EXPECT_EQ(start.LabWVersion, p.label);
        EXPECT_TRUE(start.CheckBox1) << "the settings are restored whatever the probe found";
        EXPECT_EQ(doc::TDocument::OpenCount(), 0);
        // The probe opens the template itself, so its bytes must be the same afterwards. Only the
        // first case can be compared, as the others replace or remove the file.
        if (p.nazev == std::string("shipped")) EXPECT_TRUE(testsupport::ReadBytes(prog / "ftab2.docx") == sablona);
    }
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(varovani.Texts().size(), 1u);  // the missing template, in the log only
}

TEST_F(Word, NothingCheckedDoesNothingAndAnUncomputedUnitOnlyShowsItsMessage) {
    // The unit is computed, so the first run stays silent only because nothing is marked.
    Tabulka1({});
    w.BitBtn2Click();
    w.WriteWordReports();
    EXPECT_TRUE(ui.shown.empty());
    // Pocet counts how often the progress window was shown. Zero means that the driver returned
    // before showing it.
    EXPECT_EQ(FInfoBezOkna().Pocet, 0);

    // Without table 1 the unit counts as not computed. Now every item is marked, and the run still
    // ends with the message before the first document.
    fs::remove(tabulky / "TABULKA1.DB");
    w.BitBtn1Click();
    w.WriteWordReports();
    EXPECT_EQ(ui.Texts(), Strs{"Dosud nebyl proveden výpočet !!!"});
    EXPECT_EQ(FInfoBezOkna().Pocet, 0);
    EXPECT_FALSE(fs::exists(tabulky / "Tabulka0.docx"));
}

TEST_F(Word, TheItemsAreWrittenInOrderEachByItsWriter) {
    Tabulka1({});
    {
        // The result tables are created through the "DexaPracovni" database and the others by
        // their path in tabulky. The scope ends the table object before the writers need the file.
        db::TTable t6;
        t6.DatabaseName = "DexaPracovni";
        ZalozVysledkovouTabulku(t6, kTabulka6);
        UzavriVysledkovouTabulku(t6);
    }
    table7_test::ZapisTabulkuE(tabulky / "TABULKAE.DB", std::vector<table7_test::TRadek>(11));
    // The remaining result tables exist but have no records, which must lead to neither a warning
    // nor a message.
    for (const dexa::TDefiniceTabulky* t : {&kTabulka2, &kTabulka3, &kTabulka4, &kTabulka5}) {
        db::TTable prazdna;
        prazdna.DatabaseName = "DexaPracovni";
        ZalozVysledkovouTabulku(prazdna, *t);
    }
    PrazdneSeznamy();
    w.CheckBox1 = true;
    w.WriteWordReports();
    // The expected texts are the opening one, one for each item in order and the one for the join:
    // 1 + 19 + 1 = 21. A skipped, repeated or misplaced item would show here.
    Strs ocekavane = {"Probíhá zápis do dokumentu Word."};
    for (int i = 0; i < kPolozekWordu; ++i) ocekavane.push_back(TextPrubehuPolozky(i));
    ocekavane.push_back("Spojuji tabulky do jednoho dokumentu.");
    EXPECT_EQ(Texty(), ocekavane);
    // The window is shown once for the items and once more for the join.
    EXPECT_EQ(FInfoBezOkna().Pocet, 2);
    EXPECT_FALSE(FInfoBezOkna().Visible);
    const Strs varovani_ = varovani.Texts();
    EXPECT_TRUE(varovani_.empty()) << varovani_.front();
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    for (const char* f : {"Tabulka0.docx", "Tabulka1.docx", "Tabulka6.docx", "Tabulka7.docx", "Tabulka7sk.docx"})
        EXPECT_TRUE(fs::exists(tabulky / f)) << f;
    EXPECT_TRUE(fs::exists(tabulky / "Tabulky2026121719.docx"));
    // The run takes the stamp from the record in Dexa.ini and leaves it in the global, where it
    // agrees with the name of the joined document.
    EXPECT_EQ(DatetimeName, "2026121719");
    EXPECT_EQ(doc::TDocument::OpenCount(), 0);
}

TEST_F(Word, StoppingDuringAnItemEndsTheRunWithoutTheJoin) {
    Tabulka1({});
    w.CheckBox1 = true;
    // The text of item 1 triggers the stop. The loop then goes no further, so there is no text for
    // item 2, and the join is left out although it was switched on. Table 0 was finished before
    // and stays on disk.
    ui.prerusPri = "Zapisuji tabulku 1.";
    w.WriteWordReports();
    EXPECT_EQ(Texty(), (Strs{"Probíhá zápis do dokumentu Word.", "Zapisuji tabulku 0.", "Zapisuji tabulku 1."}));
    EXPECT_EQ(FInfoBezOkna().Label4, "Zápis do Wordu bude ukončen !");
    EXPECT_FALSE(FInfoBezOkna().Visible);
    EXPECT_TRUE(fs::exists(tabulky / "Tabulka0.docx"));
    EXPECT_FALSE(fs::exists(tabulky / "Tabulky2026121719.docx"));
}

TEST_F(Word, AnOpenDocumentAsksFirstAndCancelWritesNothing) {
    Tabulka1({});
    Jen({0});
    // Stands for a document the user has open. It stays open through both runs, so the question is
    // asked each time.
    auto otevreny = doc::TDocument::Open(prog / "ftab0.docx");
    // The answer is given in advance, because the question is asked inside the call.
    ui.Reply(ui::Answer::Cancel);
    w.WriteWordReports();
    // One message is required before its text, icon and buttons are read by index.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.text, "V aplikaci MS Word jsou otevřené dokumenty.\rChcete pokračovat ?");
    EXPECT_EQ(ui.shown[0].message.icon, ui::Icon::Warning);
    EXPECT_EQ(ui.shown[0].message.buttons, ui::Buttons::OKCancel);
    EXPECT_EQ(FInfoBezOkna().Pocet, 0);
    EXPECT_FALSE(fs::exists(tabulky / "Tabulka0.docx"));
    ui.Reply(ui::Answer::OK);
    w.WriteWordReports();
    EXPECT_TRUE(fs::exists(tabulky / "Tabulka0.docx"));
    EXPECT_EQ(doc::TDocument::OpenCount(), 1);  // the user's own stays open
}

TEST_F(Word, AMissingTemplateEndsTheRunNamingItAndKeepsWhatWasSavedBefore) {
    Tabulka1({{"Plocha", 10}});
    Jen({0});
    w.WriteWordReports();
    // The bytes of the first successful run are kept, to show that the failed one does not damage
    // or empty the earlier document.
    const std::string drive = testsupport::ReadBytes(tabulky / "Tabulka0.docx");
    fs::remove(prog / "ftab0.docx");
    // With the join switched on, its absence after the error can be told from the window count.
    w.CheckBox1 = true;
    std::string chyba;
    // The exception is caught by hand because its text is checked: it has to name the missing
    // template by its full path.
    try {
        w.WriteWordReports();
    } catch (const std::exception& e) {
        chyba = e.what();
    }
    EXPECT_NE(chyba.find((prog / "ftab0.docx").string()), std::string::npos) << chyba;
    EXPECT_FALSE(FInfoBezOkna().Visible);
    // The first run had no join and showed the window once. The second shows it once for its
    // items, making two; a join would have made three.
    EXPECT_EQ(FInfoBezOkna().Pocet, 2) << "no join after the error";
    EXPECT_TRUE(testsupport::ReadBytes(tabulky / "Tabulka0.docx") == drive);
    EXPECT_EQ(doc::TDocument::OpenCount(), 0);
}

TEST_F(Word, AStampThatIsNoPlainNameStopsTheJoinBeforeAnythingIsWritten) {
    Tabulka1({});
    Jen({0});
    w.CheckBox1 = true;
    // The stamp becomes part of a file name, and with these separators the path would lead out of
    // the Tabulky folder. The join has to refuse it and name it in the error.
    ZapisZaznam({{"DatetimeName", "/../../Tabulky"}});
    std::string chyba;
    try {
        w.WriteWordReports();
    } catch (const std::exception& e) {
        chyba = e.what();
    }
    EXPECT_NE(chyba.find("\"/../../Tabulky\""), std::string::npos) << chyba;
    // rfind with position 0 tests only the start of the name. Tabulka0.docx is allowed, as the
    // items are written before the join; a name starting with "Tabulky" is not.
    for (const auto& f : fs::directory_iterator(tabulky))
        EXPECT_NE(f.path().filename().string().rfind("Tabulky", 0), 0u) << f.path();
    EXPECT_FALSE(FInfoBezOkna().Visible);
}

TEST_F(Word, WithOnlyListsCheckedTheJoinedDocumentIsSavedEmpty) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    Tabulka1({});
    PrazdneSeznamy();
    // Items 8 and 12 are lists, and lists are not taken into the joined document. The join still
    // runs and saves a document, here without a table.
    Jen({8, 12});
    w.CheckBox1 = true;
    w.WriteWordReports();
    EXPECT_FALSE(fs::exists(tabulky / "Tabulka0.docx"));
    ASSERT_TRUE(fs::exists(tabulky / "Tabulky2026121719.docx"));
    EXPECT_EQ(Bunky(tabulky / "Tabulky2026121719.docx")["tables"], "0");
}

// The title page as python-docx reads it: the kind by the outline switch, the head, the
// ownership padded to ten characters, the totals trimmed, zeros without a "Cel" row.
TEST_F(Word, TheTitlePageAsPythonDocxReadsIt) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    const std::string sablona = testsupport::ReadBytes(prog / "ftab0.docx");
    // The two amounts are printed singly and as their sum, 1900 + 470 = 2370. They come from the
    // loaded unit and not from table 1, so they appear in the second case too.
    LesniCelek->GetLHC()->ETAT_TO = 1900;
    LesniCelek->GetLHC()->ETAT_TV = 470;
    struct Pripad {
        const char* nazev;
        bool osnova;
        table1_test::TRadek cel;
        bool bezCel;
        std::map<std::string, std::string> bunky;
    };
    // Ownership is padded to ten characters, which 1234567,89 fills exactly, and an area not given
    // prints as 0,00. The totals are trimmed: 400.125 becomes 400,13 and 98765.5 becomes 98766.
    // Cell 7 is 1.5 + 2.25 = 3,75, and cell 9 is 1 + 0.5 = 1,50.
    const std::vector<Pripad> pripady = {
        {"plan",
         false,
         {{"Stat", 123.45}, {"Obec", 0.004}, {"Prav_os", 1234567.891}, {"LesniP", 456.7}, {"Plocha", 400.125},
          {"Zasoba", 98765.5}, {"Plo_Sku_Pro_40N", 1.5}, {"Plo_Sku_Pror_N", 2.25}, {"Plo_Pror", 3}, {"Zal_hol", 1},
          {"Zal_tez", 0.5}},
         false,
         {{"1 1 2", "Zkušební celek"}, {"2 1 1", "LESNÍ HOSPODÁŘSKÝ PLÁN"}, {"3 1 2", "2013-2022"},
          {"3 2 2", "Plzeň"}, {"3 3 2", "5-Podkrušnohoří"}, {"4 2 3", "    123,45"}, {"4 3 3", "      0,00"},
          {"4 4 3", "1234567,89"}, {"4 5 3", "      0,00"}, {"5 5 1", "456,70"}, {"5 5 2", "400,13"},
          {"5 5 3", "98766"}, {"5 5 4", "2370"}, {"5 5 5", "1900"}, {"5 5 6", "470"}, {"5 5 7", "3,75"},
          {"5 5 8", "3,00"}, {"5 5 9", "1,50"}}},
        {"outline without a total row",
         true,
         {},
         true,
         {{"2 1 1", "LESNÍ HOSPODÁŘSKÁ OSNOVA"}, {"4 2 3", "      0,00"}, {"5 5 1", "0,00"}, {"5 5 3", "0"},
          {"5 5 4", "2370"}, {"5 5 9", "0,00"}}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        JeOsnova = p.osnova;
        // The table of the previous case is removed, so its total row cannot reach the case that
        // has none.
        fs::remove(tabulky / "TABULKA1.DB");
        // Three rows are too few to contain the total row, yet the table exists, so the unit still
        // counts as computed. The page must then show zeros and not fail.
        if (p.bezCel)
            table1_test::ZapisTabulku1(tabulky / "TABULKA1.DB", std::vector<table1_test::TRadek>(3));
        else
            Tabulka1(p.cel);
        Jen({0});
        w.WriteWordReports();
        ASSERT_TRUE(ui.shown.empty()) << ui.LastText();
        auto bunky = Bunky(tabulky / "Tabulka0.docx");
        for (const auto& [kde, text] : p.bunky) EXPECT_EQ(bunky[kde], text) << kde;
    }
    // The page is filled in a copy: after two runs the template still has its original bytes.
    EXPECT_TRUE(testsupport::ReadBytes(prog / "ftab0.docx") == sablona);
}

// The sequence of assembled documents: pages in order after page breaks, rows copied from the
// template's table, and the closing note of a stopped list.
TEST_F(Word, AnAssembledDocumentHasItsPagesRowsAndClosingNote) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    const fs::path vystup = tabulky / "SZkouska.docx";
    {
        TSkladanyDokument d(prog / "ftab0.docx", vystup);
        // PridejStranu returns the number of the new page's first table in the whole document. The
        // template has five tables, so the second page starts at 6 and its fourth table is number
        // 9.
        EXPECT_EQ(d.PridejStranu(), 1);
        d.Dokument().Table(1).Cell(1, 2).SetText("první");
        EXPECT_EQ(d.PridejStranu(), 6);
        d.Dokument().Table(6).Cell(1, 2).SetText("druhá");
        d.PridejRadky(9, 4, 2);
        // The closing note is added after the last page and before Dokonci, so it becomes the end
        // of the text.
        d.Nedokoncena();
        d.Dokonci();
    }
    // Checked after the scope has ended, when the assembling object no longer exists and must have
    // released its document.
    EXPECT_EQ(doc::TDocument::OpenCount(), 0);
    auto bunky = Bunky(vystup);
    EXPECT_EQ(bunky["tables"], "10");
    EXPECT_EQ(bunky["1 1 2"], "první");
    EXPECT_EQ(bunky["6 1 2"], "druhá");
    // The copied rows bring their text with them: row 9 of the second page's table repeats a label
    // from the template.
    EXPECT_EQ(bunky["9 9 2"], "fyzických osob");
    auto d = doc::TDocument::Open(vystup);
    const std::string text = d->BodyText();
    // The body text ends with a paragraph mark, "\r". One more character than the length of the
    // note is therefore cut from the end and compared together with it.
    EXPECT_EQ(text.substr(text.size() - std::string(kSestavaNedokoncena).size() - 1),
              std::string(kSestavaNedokoncena) + "\r");
}

}  // namespace
