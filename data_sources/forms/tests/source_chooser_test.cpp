/*
 * Tests the source chooser from its layout to the list of sources it saves. Each test works in a
 * scratch directory. Some call the form's handlers directly on a form that is never shown; others
 * run the dialog modally and act on it from a WhenModal callback, which has to be registered
 * before the call that opens the dialog. What a choice has stored is checked by reading the list
 * back from its file, not from the form.
 */
#include "data_sources/forms/source_chooser.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QApplication>
#include <QKeyEvent>

#include "data_sources/forms/dotaz_forms.h"
#include "data_sources/source_list.h"
#include "data_sources/startup.h"
#include "data_sources/tests/paradox_fixture.h"
#include "data_sources/tests/scratch_dir.h"
#include "forest_model/element_files.h"
#include "forest_model/forms/string_grid.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"

namespace fs = std::filesystem;

namespace {

const std::string kFormsOut = std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms";

struct Chooser : ::testing::Test {
    void SetUp() override {
        ui::EnsureApplication();
        RegisterCommonClasses();
    }
};

// A data directory holding LHC.DB of the unit.
std::string DataSLhc(const ScratchDir& d, const std::string& rel, const std::string& kod) {
    const std::string dir = d.Mkdir(rel);
    // The name follows from the code: "77" gives "Les 77", which the tests then look for in the
    // list.
    source_test::Tabulka(dir + "/LHC.DB", {"LHC_KOD", "LHC_NAZ"}, {{kod, "Les " + kod}});
    return dir;
}

// The caller owns the list that was read; the tests put it into a unique_ptr.
TZdrojeMN* Ulozene(const ScratchDir&) { return As<TZdrojeMN>(NactiPrvekZeSouboru(SouborZdroju(), true)); }

TEST_F(Chooser, LayoutsGridColumnsAndPicture) {
    ScratchDir d;
    TS_VyhlSoub1 f;
    // Layout 1 is the narrow one without the list of sources, layout 0 the wide one with it.
    // Switching on the same form shows that 0 brings back what 1 has hidden.
    f.NastavRozvrzeni(1);
    EXPECT_EQ(f.ClientWidth(), 360);
    EXPECT_TRUE(f.PanelStrGrm->isHidden());
    EXPECT_TRUE(f.ButUbRad->isHidden());
    f.NastavRozvrzeni(0);
    EXPECT_EQ(f.ClientWidth(), 665);
    EXPECT_FALSE(f.PanelStrGrm->isHidden());
    EXPECT_FALSE(f.ButUbRad->isHidden());
    EXPECT_TRUE(f.ButAlias->isHidden());

    const struct {
        const char* nadpis;
        int sirka;
        Qt::Alignment zarovnani;
    } sloupce[] = {{"LHC_KOD", 35, Qt::AlignHCenter},
                   {"LHC_NAZ", 140, Qt::AlignHCenter},
                   {"Adresář zdroje dat LHC", 511, Qt::AlignLeft},
                   {"Poslední přihlášení", 140, Qt::AlignHCenter}};
    ASSERT_EQ(f.StGrmZdroje->ColCount(), 4);
    for (int c = 0; c < 4; ++c) {
        // Cell takes column then row, while Qt's item below takes row then column; both address
        // the title row.
        EXPECT_EQ(f.StGrmZdroje->Cell(c, 0), sloupce[c].nadpis);
        EXPECT_EQ(f.StGrmZdroje->columnWidth(c), sloupce[c].sirka) << c;
        EXPECT_TRUE(f.StGrmZdroje->item(0, c)->textAlignment() & sloupce[c].zarovnani) << c;
    }
    // The narrow code column's title is drawn whole.
    gfx::TRecordingCanvas titul(96);
    f.StGrmZdroje->DrawCell(0, 0, {0, 0, 35, 12}, ui::gdFixed, titul);
    ASSERT_EQ(titul.Texts("LHC_KOD").size(), 1u);
    // The width is measured with the font the cell was drawn in, which can differ from the
    // canvas's own. The text may take 33 of the column's 35 pixels.
    titul.Font = titul.Texts("LHC_KOD")[0]->font;
    EXPECT_LE(titul.TextWidth("LHC_KOD"), 33);
    // Choosing a directory in the list box must also put it into the edit line.
    f.DirectoryListBox1->SetDirectory(d.Prog());
    EXPECT_EQ(f.Edit1->Text(), d.Prog());
    ui::testing::SavePng(f, kFormsOut, "TS_VyhlSoub1");
}

TEST_F(Chooser, DialogAnswersCancelAliasOrTheDirectory) {
    ScratchDir d;
    const std::string dir = d.Mkdir("data/sub");
    TDotazNaAdresar dotaz;
    dotaz.start = d.Path("data");
    dotaz.caption = "Obecné hledání";
    dotaz.rozvrzeni = 1;
    bool aliasVidet = true;
    ui::testing::WhenModal([&](ui::TForm& form) {
        auto& f = static_cast<TS_VyhlSoub1&>(form);
        // Read inside the callback, since the dialog belongs to VyberAdresarDialogem and cannot be
        // asked after it returns.
        aliasVidet = !f.ButAlias->isHidden();
        f.CancelBtn->click();
    });
    // Cancel and the alias button have results of their own, so a caller can tell them from a
    // directory.
    EXPECT_EQ(VyberAdresarDialogem(dotaz), NicSeNevybralo);
    EXPECT_FALSE(aliasVidet);

    dotaz.sAliasem = true;
    ui::testing::WhenModal([&](ui::TForm& form) {
        auto& f = static_cast<TS_VyhlSoub1&>(form);
        aliasVidet = !f.ButAlias->isHidden();
        f.ButAlias->click();
    });
    EXPECT_EQ(VyberAdresarDialogem(dotaz), VyberAlias);
    EXPECT_TRUE(aliasVidet);

    ui::testing::WhenModal([&](ui::TForm& form) {
        auto& f = static_cast<TS_VyhlSoub1&>(form);
        f.DirectoryListBox1->OpenItem(1);  // ".." first, then "sub"
        f.OKBtn->click();
    });
    // Compared as paths, so a doubled separator makes no difference.
    EXPECT_EQ(fs::path(VyberAdresarDialogem(dotaz)), fs::path(dir));
}

TEST_F(Chooser, TenthSourceReplacesTheOldestAndAKnownOneIsUpdated) {
    ScratchDir d;
    {
        TZdrojeMN zdroje;
        // Nine sources with times 1000 to 1008, except that the one with i = 6 gets 500. The
        // oldest thus lies in the middle, and removing the first or the last record would fail the
        // test.
        for (int i = 0; i < 9; ++i) {
            TZdroje* z = ZaznamZdroje(zdroje, d.Path("d" + std::to_string(i)));
            z->MDateTime = 1000 + (i == 6 ? -500 : i);
        }
        UlozMnozinuDoSouboru(&zdroje, SouborZdroju(), 0);
    }
    const std::string desaty = DataSLhc(d, "desaty", "77");
    {
        TS_VyhlSoub1 f;
        f.FormActivate();
        // Nine sources and the title row.
        EXPECT_EQ(f.StGrmZdroje->RowCount(), 10);
        f.Edit1->SetText(desaty);
        f.OKBtnClick();
        EXPECT_TRUE(f.Vybrano);
    }
    std::unique_ptr<TZdrojeMN> ulozene(Ulozene(d));
    ASSERT_NE(ulozene, nullptr);
    // The tenth took the place of d6, so the count stays at nine.
    EXPECT_EQ(ulozene->GetPocetPrvku(), 9);
    EXPECT_FALSE(ulozene->ExistujePrvekSHodnotou("ZDROJ_ADR", d.Path("d6")));
    auto* novy = As<TZdroje>(ulozene->PrvekPodleHodnotyProperty("ZDROJ_ADR", desaty));
    ASSERT_NE(novy, nullptr);
    EXPECT_EQ(novy->LHC_KOD, 77);
    EXPECT_EQ(novy->LHC_NAZ, "Les 77");

    {
        TS_VyhlSoub1 f;
        // The blanks and capitals also try the tidying of the typed text on a form that was never
        // activated.
        f.Edit1->SetText(" " + rtl::UpperCase(desaty) + " ");
        fs::rename(desaty, desaty + "_x");  // no LHC.DB there: nothing saved
        f.OKBtnClick();
    }
    std::unique_ptr<TZdrojeMN> znovu(Ulozene(d));
    EXPECT_EQ(znovu->GetPocetPrvku(), 9);
}

TEST_F(Chooser, KnownSourceDifferingInCaseOrBlanksIsUpdatedNotAdded) {
    ScratchDir d;
    const std::string dir = DataSLhc(d, "Data", "5");
    // The second text names the same folder in capitals and with blanks around it. It must match
    // the record of the first pass, which also keeps its first spelling.
    for (const std::string& text : {dir, " " + d.Root().string() + "/DATA "}) {
        TS_VyhlSoub1 f;
        f.Edit1->SetText(text);
        f.OKBtnClick();
    }
    std::unique_ptr<TZdrojeMN> ulozene(Ulozene(d));
    ASSERT_NE(ulozene, nullptr);
    ASSERT_EQ(ulozene->GetPocetPrvku(), 1);
    auto* z = As<TZdroje>(ulozene->GetElement(0));
    EXPECT_EQ(z->ZDROJ_ADR, dir);
    EXPECT_EQ(z->LHC_KOD, 5);
}

TEST_F(Chooser, NewDirectoryIsFilledFromTheTemplateWithItsSiblingPhs) {
    ScratchDir d;
    d.Write("prog/PRAZDDATA/ZDROJ/oddeleni.db", "prazdna");
    d.Write("prog/PRAZDDATA/ZDROJ/etaz.db", "");
    d.Write("prog/PRAZDDATA/PHS/phs.ini", "[ObecneParametry]\r\n");
    const std::string koren = d.Mkdir("zdroje");
    std::vector<TDotazNaAdresar> dotazy;
    // Takes the place of the directory search: it notes each question and answers with the
    // directory the search would start in, so no second dialog opens. The previous search is put
    // back below, as it is shared by the whole process.
    auto predchozi = NastavVyhledavacAdresare([&](const TDotazNaAdresar& q) {
        dotazy.push_back(q);
        return PocatecniAdresar(q.start);
    });
    TS_VyhlSoub1 f;
    f.FormActivate();
    f.DirectoryListBox1->SetDirectory(koren);
    std::string caption, label, preset;
    // ButNovAdrClick asks for the name in a modal dialog; accepting the preset makes the new
    // directory "zdroj".
    ui::testing::WhenModal([&](ui::TForm& form) {
        auto& z = static_cast<TFdotazZad&>(form);
        caption = z.Caption();
        label = z.Label1->Caption();
        preset = z.Edit1->Text();
        z.OKBtn->click();
    });
    f.ButNovAdrClick();
    EXPECT_EQ(caption, "Vyhledání řetězce");
    EXPECT_EQ(label, "Zadej název nového adresáře:");
    EXPECT_EQ(preset, "zdroj");
    EXPECT_TRUE(f.VytvorenNovyAdresar);
    EXPECT_EQ(fs::path(f.Edit1->Text()), fs::path(koren) / "zdroj");
    // The files are checked after this confirmation. Both tables, the empty one too, must be in
    // the new directory, and PHS must stand beside it under koren, not inside it.
    f.OKBtnClick();
    NastavVyhledavacAdresare(predchozi);
    EXPECT_TRUE(fs::exists(koren + "/zdroj/oddeleni.db"));
    EXPECT_TRUE(fs::exists(koren + "/zdroj/etaz.db"));
    EXPECT_TRUE(fs::exists(koren + "/PHS/phs.ini"));
    ASSERT_EQ(dotazy.size(), 1u);
    EXPECT_EQ(dotazy[0].caption, "U nově založeného zdroje chybí adresář PHS. Vyhledej PHS");
    EXPECT_EQ(dotazy[0].rozvrzeni, 1);
}

TEST_F(Chooser, AnsweringNoToOverwriteLeavesTheSourceUntouched) {
    ScratchDir d;
    d.Write("prog/PRAZDDATA/ZDROJ/oddeleni.db", "prazdna");
    // With PHS already beside the source, no search for it is needed and the overwrite question is
    // the one to meet.
    d.Mkdir("zdroje/PHS");
    const std::string dir = d.Mkdir("zdroje/stary");
    d.Write("zdroje/stary/oddeleni.db", "data");
    std::string otazka;
    ui::testing::WhenModal([&](ui::TForm& form) {
        auto& q = static_cast<TdotazF1&>(form);
        otazka = q.Caption() + "|" + q.Label1->Caption() + "|" + q.Label2->Caption();
        q.CancelBtn->click();
    });
    PripravNovyZdroj(dir);
    EXPECT_EQ(otazka, "Dotaz na přepsání zdroje|Adresář " + dir + " už obsahuje .DB soubory.|Mám je přepsat ?");
    std::ifstream f(dir + "/oddeleni.db");
    // The template holds "prazdna", so "data" shows that the table was not replaced.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "data");
}

TEST_F(Chooser, RemovedRowIsStoredWithTheNextChoice) {
    ScratchDir d;
    const std::string a = DataSLhc(d, "a", "1");
    const std::string b = DataSLhc(d, "b", "2");
    // A new form for each choice, so the second one has to get the first source from the saved
    // file.
    for (const auto& dir : {a, b}) {
        TS_VyhlSoub1 f;
        f.Edit1->SetText(dir);
        f.OKBtnClick();
    }
    TS_VyhlSoub1 f;
    f.FormActivate();
    ASSERT_EQ(f.StGrmZdroje->RowCount(), 3);
    // Row 0 holds the titles, so row 1 is the first source, a.
    f.StGrmZdroje->SetLRow(1);
    f.SetActiveControl(f.StGrmZdroje);
    f.GridZdrojuClick();
    EXPECT_EQ(f.Edit1->Text(), a);
    f.ButUbRadClick();
    EXPECT_EQ(f.StGrmZdroje->RowCount(), 2);
    // Column 2 holds the directory; b has moved up into the row that a left.
    EXPECT_EQ(f.StGrmZdroje->Cell(2, 1), b);
    f.Edit1->SetText(b);
    f.OKBtnClick();
    std::unique_ptr<TZdrojeMN> ulozene(Ulozene(d));
    // The removal reached the file together with the choice of b, which was known already and
    // added no record.
    EXPECT_EQ(ulozene->GetPocetPrvku(), 1);
}

// What a new user meets: on the first start the list shows the unit of the folder the dialog
// opens at; the file list holds the tables without the engine's lock files; a folder typed into
// the line and confirmed with Enter is the one chosen, not the one selected before.
TEST_F(Chooser, FirstStartListsTheStartUnitAndEnterTakesTheTypedFolder) {
    ScratchDir d;
    const std::string ukazka = DataSLhc(d, "ukazka/ZDROJ", "512301");
    const std::string jina = DataSLhc(d, "jina/ZDROJ", "512302");
    db::TTable drzena;  // another table open leaves its lock file in the folder
    drzena.TableName = ukazka + "/LHC.DB";
    drzena.Open();
    ASSERT_TRUE(fs::exists(ukazka + "/LHC.DB.lck"));
    TDotazNaAdresar dotaz;
    dotaz.start = ukazka;
    dotaz.caption = "Obecné hledání";
    dotaz.rozvrzeni = 2;
    dotaz.maska = "*.*";
    std::vector<std::string> soubory;
    std::vector<std::string> radek;
    ui::testing::WhenModal([&](ui::TForm& form) {
        auto& f = static_cast<TS_VyhlSoub1&>(form);
        soubory = f.FileListBox1->Items();
        // With only the title row present nothing is read, and the comparison below then fails on
        // an empty list.
        for (int c = 0; c < f.StGrmZdroje->ColCount() && f.StGrmZdroje->RowCount() > 1; ++c)
            radek.push_back(f.StGrmZdroje->Cell(c, 1));
        ui::testing::SavePng(f, kFormsOut, "TS_VyhlSoub1_first_start");
        // The listed unit is selected first, so the typed folder has an earlier choice to win
        // over.
        f.StGrmZdroje->SetLRow(1);
        f.SetActiveControl(f.StGrmZdroje);
        f.GridZdrojuClick();
        f.Edit1->SetText(jina);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key at once, while the callback is still running; no button is
        // clicked to close the dialog.
        QApplication::sendEvent(f.Edit1, &enter);
    });
    EXPECT_EQ(fs::path(VyberAdresarDialogem(dotaz)), fs::path(jina));
    EXPECT_EQ(soubory, (std::vector<std::string>{"LHC.DB"}));
    // The last-login column is empty, as the unit is listed from the start folder and has not been
    // chosen.
    EXPECT_EQ(radek, (std::vector<std::string>{"512301", "Les 512301", ukazka, ""}));
    std::unique_ptr<TZdrojeMN> ulozene(Ulozene(d));
    ASSERT_NE(ulozene, nullptr);
    auto* zvoleny = As<TZdroje>(ulozene->PrvekPodleHodnotyProperty("ZDROJ_ADR", jina));
    ASSERT_NE(zvoleny, nullptr);
    // The code comes from the LHC.DB of the typed folder, which shows that its own table was read.
    EXPECT_EQ(zvoleny->LHC_KOD, 512302);
}

}  // namespace
