/*
 * Exercises a string grid bound to a set of species: filling and deleting rows, checking typed
 * text, keys, entry and exit rules, focus and painting. The fixture puts three species into a grid
 * on a form, with titles in row 0, so grid row n shows element n - 1. Tests that need rules create
 * a second rule world on top of the fixture's, which has none. Painting is checked on a recording
 * canvas, whose list of operations is compared with the expected colours, fonts and points.
 */
#include "forest_model/forms/string_grid.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "data_sources/stopwatch.h"
#include "forest_model/forest_classes.h"
#include "forest_model/tests/cursor_rules_fixture.h"
#include "framework/core/properties.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/testing.h"

namespace {

const std::string kGridOut = std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms";

struct TSloupec {
    const char* vlastnost;
    const char* nadpis;
    int sirka;
    const char* typ;
    int maxDelka;
    int maxDesetin;
    int zarovnani;
};

const TSloupec kSloupce[] = {{"DR_ZKR", "Dřevina", 60, "A", 3, 0, 0},
                             {"ZAST", "Zast.@$&%", 40, "I", 3, 0, 1},
                             {"TLOUSTKA", "Tloušťka v cm", 40, "F", 0, 1, 2}};
// Grid column indexes of the three shown properties; they must agree with the order in which the
// grid lays the columns out.
constexpr int kDrevina = 0, kZast = 1, kTloustka = 2;

// A species set of three rows in a grid named GRID1 on a form, with no rule book unless asked.
struct StringGrid : ::testing::Test {
    // Members are initialised in the order of declaration, so this runs before the form below is
    // built. Widgets cannot be created until the application object exists.
    bool aplikace = (ui::EnsureApplication(), true);
    ui::ScriptedServices ui;
    forest_test::TSvetPravidel svet{false};
    // Declared before the form and so destroyed after it: the grid on the form is given a plain
    // pointer to this set.
    std::unique_ptr<TDrevinaMN> drevy = std::make_unique<TDrevinaMN>();
    ui::TForm form;
    TStringGridMuj* grid = nullptr;
    ui::TEdit* bezJmena = nullptr;

    // The order matters. The grid gets its set before the columns are created from it, the columns
    // are then narrowed to those in kSloupce, and only after that does the grid load the column
    // settings and fill its rows.
    StringGrid() {
        for (const auto& [kod, zast] : {std::pair{"SM", 60}, {"BK", 30}, {"DB", 10}}) {
            auto* d = new TDrevina();  // owned by the set
            d->DR_ZKR = kod;
            d->ZAST = zast;
            d->TLOUSTKA = 20;
            drevy->SetNextElement(d);
        }
        drevy->SetAktualniPrvek(Drevina(0));
        form.SetClientSize(260, 120);
        form.Add<ui::TLabel>("Label1", "Dřeviny");
        grid = form.Add<TStringGridMuj>("GRID1");
        ui::SetBounds(grid, 0, 20, 240, 90);
        bezJmena = form.Add<ui::TEdit>("");
        ui::SetBounds(bezJmena, 0, 0, 60, 18);
        grid->NastavVychoziVzhled();
        grid->SetMnozina(drevy.get());
        grid->VytvorSloupce();
        TVlastnostiSloupcuMN* sloupce = grid->Sloupce();
        for (int i = 0; i < sloupce->GetCount(); ++i) {
            auto* s = As<TVlastnostiSloupcu>(sloupce->GetElement(i));
            // Each column is hidden first and shown again only when kSloupce lists its property,
            // so other properties of a species take no grid column.
            NastavZobrazeniSloupce(s, false);
            for (const TSloupec& p : kSloupce) {
                if (VlastnostSloupce(s) != p.vlastnost) continue;
                NastavZobrazeniSloupce(s, true);
                NastavNadpisSloupce(s, p.nadpis);
                NastavSirkuSloupce(s, p.sirka);
                NastavTypSloupce(s, p.typ);
                NastavMaxDelkuSloupce(s, p.maxDelka);
                NastavMaxDesetinSloupce(s, p.maxDesetin);
                NastavZarovnaniSloupce(s, p.zarovnani);
            }
        }
        grid->NactiSloupce();
        grid->SetPouzeCteni(false);
        grid->ObnovVlastnostiARadky();
    }
    TDrevina* Drevina(int i) { return As<TDrevina>(drevy->GetElement(i)); }
    TColor Barva(int row, const char* vlastnost) { return BarvaPolicka(Drevina(row - 1), vlastnost); }
    // KeyPress takes the key by reference and sets it to 0 when it swallows it. The by-value
    // parameter lets tests pass literals.
    void Stiskni(char32_t key) { grid->KeyPress(key); }
    void Znacka(int i, const char* vlastnost, int znacka) {
        TVlastnostiMN* sada = Drevina(i)->SadaVlastnosti();
        // The property is reached by making it the current one of its set, so this helper also
        // moves that set's current element.
        sada->SetJmenoAktualnihoPrvku(vlastnost);
        As<TVlastnosti>(sada->GetAktualniPrvek())->Znacka = znacka;
    }
};

TEST_F(StringGrid, ShowsOneRowPerElementAndKeepsTheNearestRowOnDelete) {
    ASSERT_EQ(grid->ColCount(), 3);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->RowHeights(0), 12);
    EXPECT_EQ(grid->Cell(kZast, 0), "Zast.@$&%");
    EXPECT_EQ(grid->Cell(kDrevina, 2), "BK");
    EXPECT_EQ(grid->Cell(kZast, 3), "10");
    EXPECT_EQ(grid->PrvekRadku(3), Drevina(2));
    EXPECT_EQ(grid->SloupecVGridu(kZast), As<TVlastnostiSloupcu>(ObjectOfReferenceNumber(grid->Objects(kZast, 0))));
    EXPECT_EQ(grid->GetLRow(), 1);  // the current element's row

    // Another owner keeps the element deleted from the set.
    TOwnerEntity jinyVlastnik;
    jinyVlastnik.SetNextElement(Drevina(2));
    TElement* posledni = Drevina(2);
    grid->SetLRow(3);
    grid->SmazAktualniRadek();
    EXPECT_EQ(grid->RowCount(), 3);
    // Row 3 was the last one, so the current row falls back to 2, the nearest that is left.
    EXPECT_EQ(grid->GetLRow(), 2);
    EXPECT_EQ(drevy->GetCount(), 2);
    ASSERT_EQ(jinyVlastnik.GetCount(), 1);
    EXPECT_EQ(jinyVlastnik.GetElement(0), posledni);
}

TEST_F(StringGrid, ADamageRowGoesToTheDeletedSetOfASpeciesFromTheData) {
    for (const bool novy : {false, true}) {
        TDrevina* drevina = Drevina(novy ? 1 : 0);
        // This mark decides what becomes of the deleted damage row. With ZnackaNoveho the row is
        // dropped, with the other value it moves to the species' deleted set.
        drevina->Puvodni_oznaceni = novy ? TObecnyLesniPrvek::ZnackaNoveho : "512301";
        auto* poskozeni = drevina->PoskozeniMN();
        poskozeni->SetNovyPrvek("1");
        grid->SetMnozina(poskozeni);
        grid->ObnovRadky();
        // The title row and the single damage row.
        ASSERT_EQ(grid->RowCount(), 2);
        TElement* radek = poskozeni->GetElement(0);
        grid->SetLRow(1);
        grid->SmazAktualniRadek();
        EXPECT_EQ(poskozeni->GetCount(), 0);
        EXPECT_EQ(grid->RowCount(), 1);
        // A species made in the program frees the row: no record stands behind it.
        ASSERT_EQ(drevina->SmazanyPoskozeniMN()->GetCount(), novy ? 0 : 1);
        if (!novy) {
            EXPECT_EQ(drevina->SmazanyPoskozeniMN()->GetElement(0), radek);
        }
        EXPECT_EQ(drevina->GetMaSmazany(), !novy);
    }
}

TEST_F(StringGrid, TypedValuesAreCheckedByTheColumnsTypeAndLength) {
    // Zast takes whole numbers of up to three characters, so "1234" is too long. Tloustka allows
    // one decimal place after a comma or a point, so "1,25" fails. Drevina accepts letters and a
    // hyphen but no digit. An empty value is accepted in Zast.
    const struct {
        int col;
        const char* hodnota;
        bool prijata;
    } pripady[] = {
        {kZast, "12", true},    {kZast, "", true},       {kZast, "1234", false}, {kZast, "1a", false},
        {kDrevina, "B-k", true}, {kDrevina, "B1", false}, {kDrevina, "BKSM", false},
        {kTloustka, "1,2", true}, {kTloustka, "1.5", true}, {kTloustka, "1,25", false}, {kTloustka, "x", false},
    };
    for (const auto& p : pripady) {
        // SetCell stores the text unchecked, even one longer than the column allows, so a refusal
        // by SetEditText shows as this text staying in the cell.
        grid->SetCell(p.col, 2, "puvodni");
        const int pipnuti = ui.beeps;
        grid->SetEditText(p.col, 2, p.hodnota);
        EXPECT_EQ(grid->Cell(p.col, 2), p.prijata ? p.hodnota : "puvodni") << p.hodnota;
        // The counter runs on through all the cases, hence the difference; a refusal raises it by
        // 32.
        EXPECT_EQ(ui.beeps - pipnuti, p.prijata ? 0 : 32) << p.hodnota;
    }
    // A refused value still marks its cell typed by hand.
    EXPECT_EQ(Barva(2, "TLOUSTKA"), clAqua);
    EXPECT_TRUE(Drevina(1)->BylEditovan);
    EXPECT_EQ(Barva(1, "TLOUSTKA"), clInfoBk);
}

TEST_F(StringGrid, TheLengthLimitSwallowsKeysUnlessTheSelectionMakesRoom) {
    form.Show();
    grid->SetCurrentCell(kZast, 1);
    grid->SetEditorText("123", 3, 0);
    ASSERT_TRUE(grid->EditorMode());
    // The text "123" is already at the limit of three, so at its end both 4 and a are swallowed,
    // while backspace (8) and the point pass. With the first two digits selected, typing 4 would
    // leave "43", which fits.
    const struct {
        int selStart, selLength;
        char32_t key;
        bool spolknut;
    } pripady[] = {{3, 0, U'4', true}, {3, 0, U'a', true}, {3, 0, 8, false}, {3, 0, U'.', false}, {0, 2, U'4', false}};
    for (const auto& p : pripady) {
        grid->SetEditorText("123", p.selStart, p.selLength);
        char32_t key = p.key;
        grid->KeyPress(key);
        EXPECT_EQ(key == 0, p.spolknut) << static_cast<int>(p.key) << " " << p.selLength;
    }
    // The same through the keyboard: the editor keeps its three digits.
    grid->SetEditorText("123", 3, 0);
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    ASSERT_NE(editor, nullptr);
    // The key is sent to the editor widget as an event, which shows that the limit also holds on
    // the path real typing takes, not just in a direct KeyPress call.
    ui::testing::PressKey(editor, Qt::Key_4, "4");
    EXPECT_EQ(grid->EditorText(), "123");
    EXPECT_EQ(grid->Cell(kZast, 1), "123");
}

TEST_F(StringGrid, DollarTogglesTheManualColourAndMovesOnLikeEnter) {
    form.Show();
    grid->SetCurrentCell(kDrevina, 2);
    // Starting from aqua the key gives yellow; the next cell, which is not aqua, turns aqua
    // instead.
    NastavBarvuPolicka(Drevina(1), "DR_ZKR", clAqua);
    Stiskni(U'$');
    EXPECT_EQ(Barva(2, "DR_ZKR"), clYellow);
    EXPECT_EQ(grid->Col(), kZast);  // no rule book: the next column
    EXPECT_EQ(form.ActiveControl(), grid);
    Stiskni(U'$');
    EXPECT_EQ(Barva(2, "ZAST"), clAqua);  // not aqua before: it becomes aqua
    EXPECT_EQ(grid->Col(), kTloustka);
    // Both moves went to the right within row 2, so the set's current element is still the second
    // species.
    EXPECT_EQ(drevy->GetAktualniPrvek(), Drevina(1));
}

TEST_F(StringGrid, EnterWritesTheCellsAndOnTheLastColumnTargetsNothing) {
    form.Show();
    grid->SetCurrentCell(kTloustka, 3);
    grid->SetEditorText("33");
    Stiskni(13);
    EXPECT_EQ(Drevina(2)->TLOUSTKA, 33);
    EXPECT_TRUE(grid->BunkaZmenena);
    // The empty target finds the form's one windowed control without a name.
    EXPECT_EQ(form.ActiveControl(), bezJmena);
    EXPECT_FALSE(TextCasomiru().empty());
}

TEST_F(StringGrid, ExitRulesRunOnSelectionButNotOnWritingLRow) {
    forest_test::TSvetPravidel pravidla;  // with a rule book; its world replaces the fixture's
    // The condition "1 = " lacks its right side, so evaluating it fails. The error text then
    // proves that the rule was run.
    pravidla.Akce<TAkcePoExitu>("GRID1#ZAST", "Cokoli", "1 = ");
    grid->SetLRow(1);
    grid->SetCurrentCell(kZast, 1);
    grid->SetCell(kZast, 1, "99");
    // Writing LRow moves the row without leaving the cell in the sense of the rules, so no error
    // is shown although the cell has changed.
    grid->SetLRow(2);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(grid->GetLRow(), 2);

    grid->SetCell(kZast, 2, "99");
    // Selecting another row does leave the cell: its text is written to the element first, then
    // the exit rule runs and fails, and the selection still goes ahead.
    grid->SetCurrentCell(kZast, 3);
    EXPECT_EQ(ui.LastText(), " V SelectCell GRID1 je chyba číslo 5 hláška:");
    EXPECT_EQ(grid->Row(), 3);  // selected all the same
    EXPECT_EQ(Drevina(1)->ZAST, 99);  // written before the rules
}

TEST_F(StringGrid, ReadOnlyMovesLeftAndStopsEditing) {
    grid->SetCurrentCell(kTloustka, 1);
    grid->SetPouzeCteni(true);
    EXPECT_TRUE(grid->GetPouzeCteni());
    // Switching to read-only moves from column 2 to column 1; the end of the test shows that
    // starting in column 1 causes no move.
    EXPECT_EQ(grid->Col(), kZast);
    EXPECT_FALSE(grid->Options() & ui::goEditing);
    grid->SetPouzeCteni(false);
    EXPECT_TRUE(grid->Options() & ui::goEditing);
    grid->SetCurrentCell(kZast, 1);
    grid->SetPouzeCteni(true);
    EXPECT_EQ(grid->Col(), kZast);  // column 1 stays
}

TEST_F(StringGrid, MessagesOfEnterAreFreedUndeliveredUnlessADispatcherIsConnected) {
    forest_test::TSvetPravidel pravidla;
    pravidla.Akce<TAkcePoEntru>("GRID1#ZAST", "Vstup");
    pravidla.Akce<TAkcePoExitu>("GRID1#ZAST", "Vystup");
    int obnoveno = 0;
    // The old callback is copied before it is replaced. The wrapper calls this copy; calling the
    // member instead would make it call itself without end.
    auto obnov = grid->Posluchac->ObnovFormular;
    grid->Posluchac->ObnovFormular = [&] {
        ++obnoveno;
        obnov();
    };
    grid->SetCurrentCell(kZast, 1);
    Stiskni(13);
    // Enter has only queued its message here. Draining without a dispatcher empties the queue, but
    // the entry rules stay unrun and the form is not refreshed.
    EXPECT_EQ(quira_messages::PendingCount(), 1u);
    quira_messages::Drain();
    EXPECT_EQ(quira_messages::PendingCount(), 0u);
    EXPECT_FALSE(grid->Posluchac->EntryProveden);
    EXPECT_EQ(obnoveno, 0);

    pravidla.svet.ConnectMessages();
    // The rules belong to this cell, so it is selected again before the second Enter. This time
    // draining runs the entry rules and refreshes the form once.
    grid->SetCurrentCell(kZast, 1);
    Stiskni(13);
    quira_messages::Drain();
    EXPECT_TRUE(grid->Posluchac->ExitProveden);
    EXPECT_TRUE(grid->Posluchac->EntryProveden);
    EXPECT_EQ(obnoveno, 1);
}

TEST_F(StringGrid, AnErrorInEnterHandlingReachesTheApplicationsErrorBox) {
    form.Show();
    forest_test::TSvetPravidel pravidla;
    pravidla.Akce<TAkcePoEntruIhned>("GRID1#ZAST", "Cokoli", "1 = ");
    grid->SetCurrentCell(kZast, 1);
    grid->setFocus();
    // Sent as a key event instead of calling KeyPress, because the error has to travel through the
    // application's event handling to reach its error box.
    ui::testing::PressKey(grid, Qt::Key_Return);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].message.icon, ui::Icon::Error);
    EXPECT_FALSE(ui.shown[0].message.text.empty());
}

TEST_F(StringGrid, FocusGoesToTheGridsCurrentElementAndProperty) {
    form.Show();
    drevy->SetAktualniPrvek(Drevina(2));
    // The property name matches regardless of case. The row is not part of the target: it comes
    // from the set's current element, here index 2 and therefore row 3.
    NastavFokusKontrole(&form, "GRID1#zast", true);
    EXPECT_EQ(grid->GetLRow(), 3);
    EXPECT_EQ(grid->Col(), kZast);
    EXPECT_EQ(form.ActiveControl(), grid);
    EXPECT_TRUE(ui.shown.empty());
    // A label cannot take the focus, so there is a message with the name in capitals and the focus
    // stays on the grid.
    NastavFokusKontrole(&form, "Label1#X", false);
    EXPECT_EQ(ui.LastText(), "Nastavovaná kontrola \"LABEL1\" neni typu TWinControl");
    EXPECT_EQ(form.ActiveControl(), grid);
}

TEST(KresliZalomenyText, ParagraphsWrapAndShrink) {
    ui::EnsureApplication();
    gfx::TRecordingCanvas c(96);
    c.Font.Name = "Small Fonts";
    c.Font.SetSize(10);
    // "@$&" separates paragraphs, so the text gives two operations, B below A. The last argument,
    // 2, centres each line; a difference of one pixel is allowed for rounding.
    EXPECT_TRUE(KresliZalomenyText(c, "A@$&B", 0, 100, 0, 60, 2));
    ASSERT_EQ(c.ops.size(), 2u);
    const auto* a = c.Texts("A").at(0);
    const auto* b = c.Texts("B").at(0);
    EXPECT_LT(a->points[0].y, b->points[0].y);
    EXPECT_NEAR(a->points[0].x, (100 - c.TextWidth("A")) / 2, 1);
    EXPECT_NEAR(b->points[0].x, (100 - c.TextWidth("B")) / 2, 1);

    // Too long for three lines at 10 pt: wrapped by words and drawn smaller, down to 7 pt.
    c.ops.clear();
    const std::string dlouhy = "Zastoupeni dreviny v procentech porostu";
    const bool vejde = KresliZalomenyText(c, dlouhy, 0, 60, 0, 36, 0);
    ASSERT_GE(c.ops.size(), 2u);
    std::string spojeny;
    for (const auto& op : c.ops) {
        EXPECT_EQ(op.font.Size(), 7);
        EXPECT_EQ(op.points[0].x, 0);
        // The usable width is one less than the 60 given. Only a line without a blank may be
        // wider, since wrapping does not split words.
        EXPECT_TRUE(c.TextWidth(op.text) <= 59 || op.text.find(' ') == std::string::npos) << op.text;
        spojeny += (spojeny.empty() ? "" : " ") + op.text;
    }
    // The lines joined again must be the beginning of the text: what does not fit may be left out
    // at the end, but nothing is lost or swapped before that.
    EXPECT_EQ(spojeny, dlouhy.substr(0, spojeny.size()));
    // The function may report a fit only when the whole text was drawn.
    EXPECT_FALSE(vejde && spojeny != dlouhy);
    EXPECT_EQ(c.Font.Size(), 10);  // restored
}

TEST_F(StringGrid, CellsDrawTheirColourMarkerAndHighlight) {
    Znacka(0, "ZAST", 3);
    gfx::TRecordingCanvas c(96);
    const gfx::TRect r{10, 20, 60, 40};
    grid->DrawCell(kZast, 1, r, 0, c);
    // The marker hugs the right edge: x runs from 60 back to 50, and its left side starts 4 below
    // the top and ends 4 above the bottom of the cell.
    const std::vector<gfx::TPoint> body{{60, 20}, {50, 24}, {50, 36}, {60, 40}};
    bool polygon = false;
    for (const auto& op : c.ops)
        if (op.kind == gfx::TRecordingCanvas::Kind::Polygons) {
            polygon = true;
            EXPECT_EQ(op.polygons.at(0), body);
            EXPECT_EQ(op.brush.Color, gfx::clRed);
        }
    // Without this flag the loop would pass even if no marker had been drawn at all.
    EXPECT_TRUE(polygon);
    ASSERT_EQ(c.Texts("3").size(), 1u);
    EXPECT_EQ(c.Texts("3")[0]->points[0], (gfx::TPoint{50, 24}));
    EXPECT_EQ(c.Texts("3")[0]->font.Name, "Small Fonts");
    EXPECT_EQ(c.ops.front().color, BarvaNaObrazovce(clInfoBk));
    EXPECT_EQ(c.Brush.Color, BarvaNaObrazovce(cl3DLight));

    // The highlighted row of the active grid.
    grid->ZpusobZvyrazneni = 2;
    grid->SetCurrentCell(kDrevina, 1);
    form.SetActiveControl(grid);
    gfx::TRecordingCanvas h(96);
    grid->DrawCell(kDrevina, 1, r, 0, h);
    EXPECT_EQ(h.ops.front().color, gfx::clNavy);
    ASSERT_EQ(h.Texts("SM").size(), 1u);
    EXPECT_EQ(h.Texts("SM")[0]->font.Color, gfx::clYellow);
    // Title cells: the title colour, centred lines of the title font.
    gfx::TRecordingCanvas t(96);
    grid->DrawCell(kZast, 0, {0, 0, 40, 30}, ui::gdFixed, t);
    EXPECT_EQ(t.ops.front().color, gfx::clBtnFace);
    EXPECT_EQ(t.Texts("Zast.").size(), 1u);
    EXPECT_EQ(t.Texts("%").size(), 1u);
    EXPECT_EQ(t.Texts("Zast.")[0]->font.Size(), 7);
    // A one-word title wider than its column at the title size is drawn smaller, whole.
    gfx::TRecordingCanvas u(96);
    grid->DrawCell(kZast, 0, {0, 0, 24, 12}, ui::gdFixed, u);
    ASSERT_EQ(u.Texts("Zast.").size(), 1u);
    const auto* nadpis = u.Texts("Zast.")[0];
    EXPECT_LT(nadpis->font.Size(), 7);
    // The width is measured with the font that was really used, and must stay one below the column
    // width of 24.
    u.Font = nadpis->font;
    EXPECT_LE(u.TextWidth("Zast."), 23);
}

TEST_F(StringGrid, Screenshot) {
    NastavBarvuPolicka(Drevina(1), "ZAST", clAqua);
    NastavBarvuPolicka(Drevina(2), "DR_ZKR", clYellow);
    Znacka(0, "TLOUSTKA", 2);
    grid->ZpusobZvyrazneni = 2;
    grid->UpravovatVyskuRadku = true;
    grid->PrvniRadaHeigth = 24;  // room for both lines of the titles
    grid->ObnovRadky();
    form.Show();
    // Moves the focus into the grid so that the picture also shows the highlighted row. This test
    // compares nothing; it just saves the image.
    NastavFokusKontrole(&form, "GRID1#ZAST", false);
    ui::ProcessEvents();
    ui::testing::SavePng(form, kGridOut, "TStringGridMuj");
}

}  // namespace
