/*
 * Runs the Qt side of the platform: how forms close, how long they live, the event loop, menus,
 * controls, the string grid and the Qt dialogs. A modal call blocks, so each such test first
 * queues an action through the helpers in ui::testing, and the action works on the window from
 * inside the modal loop. Test forms and grids write their handler calls to a log string, which
 * lets a test compare the order of the calls. Application forms and installed services are
 * process-wide, so a test has to leave them as it found them.
 */
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_services.h"
#include "platform/ui/testing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/db/table.h"
#include "test_support/scratch_dir.h"

namespace {
const std::string kOut = std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms";

struct Ui : ::testing::Test {
    void SetUp() override { ui::EnsureApplication(); }
};

// A form with the handlers a design binds, recording what ran.
class TFZkouska : public ui::TForm {
public:
    TFZkouska() {
        SetCaption("Zkouška");
        SetClientSize(300, 120);
        BtnOK = Add<ui::TBitBtn>("BtnOK", "OK", ui::TBitBtnKind::bkOK);
        ui::SetBounds(BtnOK, 60, 80, 80, 25);
        BtnStorno = Add<ui::TBitBtn>("BtnStorno", "Storno", ui::TBitBtnKind::bkCancel);
        ui::SetBounds(BtnStorno, 160, 80, 80, 25);
        BtnOK->OnClick = [this] { BtnOKClick(); };
    }
    ui::TBitBtn* BtnOK;
    ui::TBitBtn* BtnStorno;
    void BtnOKClick() { log += "click;"; }
    void FormShow() override { log += "show;"; }
    void FormCloseQuery(bool& canClose) override {
        log += "query;";
        // The answer comes from the test's flag: false stops the close here, before FormClose is
        // asked.
        canClose = allowClose;
    }
    void FormClose(ui::TCloseAction& action) override {
        log += "close;";
        action = closeAction;
    }
    std::string log;
    bool allowClose = true;
    // caHide by default: the form disappears but stays allocated, which suits the forms the tests
    // keep on the stack.
    ui::TCloseAction closeAction = ui::TCloseAction::caHide;
};
}  // namespace

// Each case ends the same kind of modal form in another way. The logs show the order: the button's
// handler runs before the close query, and FormClose comes last. A close with no result set, as
// from the close box, returns mrCancel.
TEST_F(Ui, ModalResultOfButtonsAndTheCloseProtocol) {
    struct Case {
        const char* name;
        std::function<void(TFZkouska&)> act;
        int result;
        const char* log;
    } cases[] = {
        {"OK", [](TFZkouska& f) { f.BtnOK->click(); }, ui::mrOk, "show;click;query;close;"},
        {"Storno", [](TFZkouska& f) { f.BtnStorno->click(); }, ui::mrCancel, "show;query;close;"},
        {"Escape clicks the cancel button", [](TFZkouska& f) { ui::testing::PressKey(&f, Qt::Key_Escape); }, ui::mrCancel,
         "show;query;close;"},
        {"close box", [](TFZkouska& f) { f.close(); }, ui::mrCancel, "show;query;close;"},
        {"handler result", [](TFZkouska& f) { f.SetModalResult(ui::mrRetry); }, ui::mrRetry, "show;query;close;"},
    };
    for (const auto& c : cases) {
        TFZkouska f;
        // Queued first, since ShowModal does not return until the action has ended the form.
        ui::testing::WhenModal([&](ui::TForm& shown) { c.act(dynamic_cast<TFZkouska&>(shown)); });
        EXPECT_EQ(f.ShowModal(), c.result) << c.name;
        EXPECT_EQ(f.log, c.log) << c.name;
    }
}

// Three attempts on one form: the first is refused by FormCloseQuery, the second passes the query
// and is stopped by caNone, the third closes. Hence three "query;" entries in the log but two
// "close;" ones.
TEST_F(Ui, RefusedOrCancelledCloseKeepsTheModalFormOpen) {
    TFZkouska f;
    f.allowClose = false;
    int tries = 0;
    // Held in a named std::function so that the lambda can queue itself again; it must outlive
    // ShowModal.
    std::function<void(ui::TForm&)> attempt = [&](ui::TForm& shown) {
        auto& z = dynamic_cast<TFZkouska&>(shown);
        if (++tries == 1) {
            z.BtnOK->click();  // refused by FormCloseQuery
        } else if (tries == 2) {
            z.allowClose = true;
            z.closeAction = ui::TCloseAction::caNone;
            z.close();  // FormClose says no
        } else {
            z.closeAction = ui::TCloseAction::caHide;
            z.BtnStorno->click();
            return;
        }
        // Each wait serves one action, so another is needed for the next attempt, which then runs
        // on a later turn of the loop.
        ui::testing::WhenModal(attempt);
    };
    ui::testing::WhenModal(attempt);
    EXPECT_EQ(f.ShowModal(), ui::mrCancel);
    EXPECT_EQ(tries, 3);
    EXPECT_EQ(f.log, "show;click;query;query;close;query;close;");
}

TEST_F(Ui, FreeOnCloseReleasesApplicationFormsOnTheNextTurn) {
    auto* f = ui::CreateForm<TFZkouska>();
    // A QPointer turns null when its object is deleted, so it tells hidden from freed.
    QPointer<TFZkouska> alive(f);
    f->closeAction = ui::TCloseAction::caFree;
    // Exactly one: an application form left over from an earlier test would fail here.
    ASSERT_EQ(ui::Components().size(), 1u);
    f->Show();
    f->Close();
    EXPECT_FALSE(alive.isNull());  // still there until the loop turns
    ui::ProcessEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(ui::Components().empty());

    // A form the caller owns is only hidden.
    TFZkouska own;
    // Deleting this one would be wrong: it lives on the stack and is destroyed at the end of the
    // test.
    own.closeAction = ui::TCloseAction::caFree;
    own.Show();
    own.Close();
    ui::ProcessEvents();
    EXPECT_FALSE(own.isVisible());
}

TEST_F(Ui, QtServicesTurnTheLoopWhileIdleAndCursorIsOneValue) {
    // ui::ProcessMessages goes to the installed services: the Qt ones turn the loop.
    struct Counting : ui::QtServices {
        void ProcessMessages() override {
            ++turns;
            QtServices::ProcessMessages();
        }
        int turns = 0;
    } qt;
    // `qt` is a local, so the old services have to be put back before the test ends; the checks up
    // to there are EXPECTs, which do not return early.
    ui::IServices* before = ui::SetServices(&qt);
    auto* f = ui::CreateForm<TFZkouska>();
    QPointer<TFZkouska> alive(f);
    f->closeAction = ui::TCloseAction::caFree;
    f->Show();
    f->Close();
    ui::ProcessMessages();
    EXPECT_TRUE(alive.isNull());

    // The waiting loop gives the services their turns too.
    QTimer::singleShot(200, [] { ui::Terminate(); });
    // With no main form to close, the timer's Terminate is what ends Run.
    ui::SetMainForm(nullptr);
    ui::Run();
    // The explicit ProcessMessages above counts as one, so two means that Run added at least one
    // more.
    EXPECT_GE(qt.turns, 2);
    ui::SetServices(before);

    ui::SetScreenCursor(ui::TCursor::crHourGlass);
    // Qt keeps override cursors on a stack: a second push would survive the single reset below,
    // and overrideCursor would not be null.
    ui::SetScreenCursor(ui::TCursor::crHourGlass);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui::SetScreenCursor(ui::TCursor::crDefault);  // one reset is enough, however often it was set
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ui::ScreenCursor(), ui::TCursor::crDefault);
}

// Closing the main form ends the loop however many other forms are open, each holding a
// table (one exclusively, one only hiding on close): every form is freed and no lock stays.
TEST_F(Ui, ClosingTheMainFormEndsTheProgramWithEveryFormAndLock) {
    const std::filesystem::path dir = testsupport::ScratchDir("main_form_close");
    {
        // The block ends the life of this table before the forms open the file.
        db::TTable t;
        t.TableName = (dir / "TABULKA1.DB").string();
        t.FieldDefs.Add("RADEK", db::ftInteger);
        t.CreateTable();
    }
    struct TProhlizec : TFZkouska {
        // A member of the form, so the table goes when the form is deleted.
        db::TTable tabulka;
        explicit TProhlizec(const std::filesystem::path& soubor, bool drzet) {
            tabulka.TableName = soubor.string();
            tabulka.Exclusive = drzet;
            tabulka.Open();
        }
    };
    auto* hlavni = ui::CreateForm<TFZkouska>();
    // Keeps the default caHide, so closing alone would not free it or its table.
    auto* mrizka = ui::CreateForm<TProhlizec>(dir / "TABULKA1.DB", false);
    auto* nahled = ui::CreateForm<TProhlizec>(dir / "TABULKA1.DB", true);
    nahled->closeAction = ui::TCloseAction::caFree;
    mrizka->Show();
    nahled->Show();
    ui::SetMainForm(hlavni);
    ASSERT_TRUE(std::filesystem::exists(dir / "TABULKA1.DB.lck"));
    bool vcas = true;
    QTimer::singleShot(100, [&] { hlavni->Close(); });
    QTimer pojistka;
    pojistka.setSingleShot(true);
    // The safety net: if the close does not end the loop, this ends it after 5 seconds with 7, so
    // both the exit code and `vcas` report it.
    QObject::connect(&pojistka, &QTimer::timeout, [&] {
        vcas = false;
        QCoreApplication::exit(7);
    });
    pojistka.start(5000);
    EXPECT_EQ(ui::Run(), 0);
    EXPECT_TRUE(vcas) << "the loop went on after the main form closed";
    EXPECT_TRUE(ui::Components().empty());
    EXPECT_EQ(ui::MainForm(), nullptr);
    // A form that was merely hidden would still hold its table and this lock file.
    EXPECT_FALSE(std::filesystem::exists(dir / "TABULKA1.DB.lck"));
}

// Qt's own dialogs (print, printer set-up, files) speak Czech as the program does.
TEST_F(Ui, QtsOwnDialogsSpeakCzech) {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_cs.qm"))
        GTEST_SKIP() << "Qt's translations (qt6-translations-l10n) not installed";
    // translate returns the source text when it finds no translation, so a different string means
    // the Czech catalogue is loaded.
    EXPECT_NE(QCoreApplication::translate("QPrintDialog", "Print"), QString("Print"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "&Open"), QString("&Open"));
    EXPECT_NE(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"), QString("Print Preview"));
}

TEST_F(Ui, TimerTicksWhileEnabled) {
    ui::TForm f;
    auto* t = f.Add<ui::TTimer>("Timer1", 1);
    int ticks = 0;
    t->OnTimer = [&] { ++ticks; };
    t->SetEnabled(true);
    // Stops at the second tick; the bound of 200 rounds keeps a dead timer from hanging the test.
    for (int i = 0; i < 200 && ticks < 2; ++i) {
        QThread::msleep(2);
        ui::ProcessEvents();
    }
    t->SetEnabled(false);
    EXPECT_GE(ticks, 2);
    const int stopped = ticks;
    QThread::msleep(5);
    ui::ProcessEvents();
    EXPECT_EQ(ticks, stopped);
}

TEST_F(Ui, MenuItemsRunHandlersAndCheckMarksChangeOnlyByThem) {
    ui::TForm f;
    ui::TMainMenu menu;
    int computed = 0;
    ui::TMenuItem* zps = nullptr;
    menu.AddItem({"Výpočet"}, "Tabulka11", "Výpočet pro všechny sestavy", [&] { ++computed; });
    menu.AddSeparator({"Databáze"});
    // `zps` is captured by reference because AddItem has not returned the item yet when the lambda
    // is made.
    zps = menu.AddItem({"Databáze"}, "ZPS", "Zrušit pracovní soubory", [&] { zps->SetChecked(!zps->Checked()); }, true);
    auto* reason = menu.AddItem({"Sestava", "Meliorační dřeviny"}, "Vypisovatdvod1", "Vypisovat důvod", [] {}, true);
    reason->SetChecked(true);
    f.SetMenu(&menu);
    f.SetClientSize(441, 142);
    EXPECT_EQ(f.ClientHeight(), 142);
    EXPECT_GT(f.height(), 142);  // the menu bar lies above the client area

    menu.Item("Tabulka11")->Click();
    EXPECT_EQ(computed, 1);
    // The handler alone flips the mark: if the click flipped it as well, the two would cancel out
    // and the mark would stay off.
    zps->Click();
    EXPECT_TRUE(zps->Checked());
    zps->Click();
    EXPECT_FALSE(zps->Checked());
    reason->Click();  // a handler that changes nothing leaves the mark
    EXPECT_TRUE(reason->Checked());
    EXPECT_EQ(menu.Submenu({"Sestava", "Meliorační dřeviny"})->actions().size(), 1);
}

TEST_F(Ui, ControlsKeepTheirItemsAndStates) {
    ui::TForm f;
    f.SetCaption("Ovládací prvky");
    f.SetClientSize(520, 330);
    auto* list = f.Add<ui::TListBox>("LBDisky", 2, true);
    ui::SetBounds(list, 8, 8, 200, 80);
    for (const char* d : {"C:", "D:", "E:", "F:", "G:", "H:"}) list->AddItem(d);
    list->SetSelected(1, true);
    list->SetSelected(3, true);
    EXPECT_TRUE(list->Selected(1) && list->Selected(3) && !list->Selected(0));
    auto* checks = f.Add<ui::TCheckListBox>("CLBFormaty");
    ui::SetBounds(checks, 216, 8, 150, 80);
    checks->AddItem("Taxační data 98", true);
    checks->AddItem("Výměnný formát", false);
    EXPECT_TRUE(checks->Checked(0));
    EXPECT_FALSE(checks->Checked(1));
    auto* combo = f.Add<ui::TComboBox>("CBStranka");
    ui::SetBounds(combo, 376, 8, 60, 21);
    int changes = 0;
    combo->OnChange = [&] { ++changes; };
    for (const char* p : {"1", "2", "3"}) combo->AddItem(p);
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->Text(), "3");
    EXPECT_GE(changes, 1);
    auto* spin = f.Add<ui::TSpinEdit>("SEFirstPageNum", 1, 2147483647, 1);
    ui::SetBounds(spin, 444, 8, 68, 21);
    // The largest 32-bit int, also passed when the control was made, must come back unchanged.
    spin->SetValue(2147483647);
    EXPECT_EQ(spin->Value(), 2147483647);
    auto* number = f.Add<ui::TEdit>("ERok", ui::TEditMode::Integer);
    ui::SetBounds(number, 376, 40, 60, 21);
    auto* password = f.Add<ui::TEdit>("EHeslo", ui::TEditMode::Password);
    ui::SetBounds(password, 444, 40, 68, 21);
    password->SetText("tajné");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->Text(), "tajné");
    EXPECT_NE(number->validator(), nullptr);
    auto* pages = f.Add<ui::TPageControl>("PageControl1");
    ui::SetBounds(pages, 8, 96, 250, 120);
    QWidget* page = pages->AddPage("TabSheet1", "Obecné");
    pages->AddPage("TabSheet2", "Tisk");
    auto* osnova = f.AddTo<ui::TCheckBox>(page, "Osnova", "Osnova");
    ui::SetBounds(osnova, 8, 8, 120, 17);
    osnova->SetChecked(true);
    EXPECT_EQ(pages->count(), 2);
    auto* scroll = f.Add<ui::TScrollBox>("ScrollBox1");
    ui::SetBounds(scroll, 266, 96, 246, 120);
    auto* image = f.AddTo<ui::TImage>(scroll->Area(), "Image1");
    gfx::TPagePicture sheet(8.5, 12, 40);
    sheet.Canvas().Font.SetSize(20);
    sheet.Canvas().TextOut(20, 20, "Strana 1");
    image->SetPicture(sheet);
    // Sizes the scrolled area to the picture: 8.5 * 40 = 340 wide and 12 * 40 = 480 high.
    scroll->FitArea();
    EXPECT_EQ(scroll->Area()->width(), 340);
    EXPECT_EQ(scroll->Area()->height(), 480);
    auto* group = f.Add<ui::TGroupBox>("RGJazyk", "Jazyk sestav");
    ui::SetBounds(group, 8, 220, 250, 60);
    auto* cz = f.AddTo<ui::TRadioButton>(group, "RBCesky", "Česky");
    ui::SetBounds(cz, 8, 22, 100, 17);
    auto* en = f.AddTo<ui::TRadioButton>(group, "RBAnglicky", "Anglicky");
    ui::SetBounds(en, 120, 22, 100, 17);
    cz->SetChecked(true);
    en->click();
    EXPECT_FALSE(cz->Checked());  // one choice within the group
    auto* bar = f.Add<ui::TPanel>("Panel1", "Výběr stránky v náhledu");
    bar->resize(10, 40);
    // Bottom alignment keeps the height of 40 and replaces the rest: the width becomes the form's
    // 520, the top 330 - 40 = 290.
    ui::SetAlign(bar, ui::TAlign::alBottom);
    EXPECT_EQ(bar->geometry(), QRect(0, 290, 520, 40));
    f.Show();
    ui::ProcessEvents();
    ui::testing::SavePng(f, kOut, "controls");
}

TEST_F(Ui, StringGridDrawsCellsThroughTheHandler) {
    ui::TForm f;
    f.SetCaption("Mřížka");
    f.SetClientSize(330, 120);
    auto* grid = f.Add<ui::TStringGrid>("StringGrid1", 4, 4);
    ui::SetBounds(grid, 0, 0, 330, 120);
    grid->SetCell(0, 0, "Odd");
    grid->SetCell(1, 0, "Plocha");
    grid->SetCell(1, 1, "12,34");
    EXPECT_EQ(grid->Cell(1, 1), "12,34");
    EXPECT_EQ(grid->Cell(3, 3), "");
    std::vector<std::pair<int, int>> fixedSeen;
    // Draws the whole cell itself and notes fixed ones, so the checks below can tell that headings
    // also pass through the handler.
    grid->OnDrawCell = [&](int col, int row, const gfx::TRect& r, unsigned state, gfx::TCanvas& c) {
        if (state & ui::gdFixed) fixedSeen.emplace_back(col, row);
        c.Brush.Color = (state & ui::gdFixed) ? gfx::clBtnFace : gfx::clAqua;
        c.FillRect(r);
        c.Brush.Style = gfx::TBrushStyle::Clear;
        c.TextOut(r.Left + 2, r.Top + 2, grid->Cell(col, row));
    };
    f.Show();
    ui::ProcessEvents();
    ui::testing::SavePng(f, kOut, "string_grid");
    QImage shot = grid->viewport()->grab().toImage();
    // The point lies 20 pixels right of and below the corner of cell 1,1, taking the heading row
    // as 24 pixels high.
    EXPECT_EQ(shot.pixelColor(grid->columnWidth(0) + 20, 24 + 20), QColor(0, 255, 255));  // cell 1,1 in aqua
    EXPECT_FALSE(fixedSeen.empty());
    // Direct calls draw the same on a recording canvas.
    gfx::TRecordingCanvas rec(96);
    grid->DrawCell(1, 1, {0, 0, 64, 24}, 0, rec);
    ASSERT_EQ(rec.Texts("12,34").size(), 1u);
}

// A grid that records the platform's calls of its handlers and can refuse moves and values.
class TZaznamovaMrizka : public ui::TStringGrid {
public:
    explicit TZaznamovaMrizka(QWidget* parent) : ui::TStringGrid(parent, 3, 3) {}
    // Col() and Row() still give the old cell here, so an entry reads from>to, as in "select
    // 1,1>2,1;". It is written before a throw or refusal, so those attempts are logged too.
    bool SelectCell(int col, int row) override {
        log += "select " + std::to_string(Col()) + "," + std::to_string(Row()) + ">" + std::to_string(col) + "," +
               std::to_string(row) + ";";
        if (vyhodit) throw std::runtime_error("Chyba v obsluze");
        return row != 2;
    }
    void SetEditText(int col, int row, const std::string& value) override {
        log += "edit " + value + ";";
        // Without the base call the cell keeps its value, which is how "x" is refused.
        if (value != "x") ui::TStringGrid::SetEditText(col, row, value);
    }
    void KeyPress(char32_t& key) override {
        // A key of 0 is how a handler swallows the character.
        if (key == U'q') key = 0;
        ui::TStringGrid::KeyPress(key);
    }
    std::string log;
    bool vyhodit = false;
};

TEST_F(Ui, StringGridAsksItsHandlersBeforeMovingAndStoring) {
    ui::ScriptedServices services;
    ui::TForm f;
    auto* grid = f.Add<TZaznamovaMrizka>("StringGrid1");
    ui::SetBounds(grid, 0, 0, 200, 100);
    grid->SetOptions(ui::goEditing);
    f.Show();
    grid->SetCurrentCell(1, 1);
    // Drops the entry for the move to the starting cell.
    grid->log.clear();
    grid->SetCurrentCell(2, 1);
    grid->SetCurrentCell(2, 2);  // refused
    EXPECT_EQ(grid->log, "select 1,1>2,1;select 2,1>2,2;");
    EXPECT_EQ(grid->Row(), 1);
    // Fixed cells are headings: the cursor goes below them.
    grid->SetCurrentCell(2, 0);
    // Read after a turn of the loop, so a cursor change still queued would count too.
    ui::ProcessEvents();
    EXPECT_EQ(grid->Row(), 1);

    grid->SetObjects(2, 1, 4711);
    EXPECT_EQ(grid->Objects(2, 1), 4711);
    EXPECT_EQ(grid->Objects(0, 0), 0);

    // Every change of the editor goes through SetEditText; a refused one stays in the editor only.
    grid->SetEditorText("ab");
    ASSERT_TRUE(grid->EditorMode());
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    ASSERT_NE(editor, nullptr);
    grid->SetEditorText("x");
    EXPECT_EQ(grid->EditorText(), "x");
    EXPECT_EQ(grid->Cell(2, 1), "ab");
    // Emptied so that the typed keys alone make up the text: q is dropped, w remains.
    grid->SetEditorText("", 0, 0);
    ui::testing::PressKey(editor, Qt::Key_Q, "q");  // swallowed by KeyPress
    ui::testing::PressKey(editor, Qt::Key_W, "w");
    EXPECT_EQ(grid->EditorText(), "w");
    EXPECT_EQ(grid->Cell(2, 1), "w");
    ui::testing::PressKey(editor, Qt::Key_Return);  // Enter hides the editor
    ui::ProcessEvents();
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cell(2, 1), "w");

    // An exception of a handler becomes the application's error box; the move goes on.
    grid->vyhodit = true;
    grid->SetCurrentCell(1, 1);
    ASSERT_EQ(services.shown.size(), 1u);
    EXPECT_EQ(services.shown[0].message.text, "Chyba v obsluze.");
    EXPECT_EQ(services.shown[0].message.icon, ui::Icon::Error);
    EXPECT_EQ(grid->Col(), 1);
}

// Pairs of description and pattern list become Qt's form: the semicolons between patterns turn
// into spaces, and pairs are joined by ";;".
TEST(QtServicesFilter, PlatformFiltersBecomeQtFilters) {
    EXPECT_EQ(ui::QtFilter("Soubory FST|*.fst;*.FST|Všechny soubory|*.*"), "Soubory FST (*.fst *.FST);;Všechny soubory (*.*)");
    EXPECT_EQ(ui::QtFilter(""), "");
}

#include <QFileDialog>
#include <QMessageBox>

#include <filesystem>
#include "test_support/scratch_dir.h"

TEST_F(Ui, QtMessageBoxesShowCzechButtonsAndAnswerTheClickedOne) {
    ui::QtServices qt;
    ui::IServices* before = ui::SetServices(&qt);
    std::vector<std::string> buttons;
    bool question = false;
    // Reads the box while MessageBox below is waiting, then answers it; the click on the second
    // listed button has to come back as Answer::No.
    ui::testing::WhenModalWidget([&](QWidget& w) {
        auto& box = dynamic_cast<QMessageBox&>(w);
        question = box.icon() == QMessageBox::Question;
        for (auto* b : box.buttons()) buttons.push_back(b->text().toStdString());
        ui::testing::SavePng(box, kOut, "message_box");
        box.buttons()[1]->click();
    });
    EXPECT_EQ(ui::MessageBox("Uložit změny v porostu 12A1?", "Dotaz", ui::Icon::Question, ui::Buttons::YesNoCancel),
              ui::Answer::No);
    EXPECT_TRUE(question);
    // Sorted so that the order of the buttons in the box's list does not matter to this check.
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{"&Ano", "&Ne", "Storno"}));

    // Escape answers Cancel where the set has it.
    ui::testing::WhenModalWidget([](QWidget& w) { ui::testing::PressKey(&w, Qt::Key_Escape); });
    EXPECT_EQ(ui::MessageBox("Pokračovat?", "", ui::Icon::Warning, ui::Buttons::OKCancel), ui::Answer::Cancel);
    ui::SetServices(before);
}

TEST_F(Ui, QtSaveChoiceAddsTheDefaultEnding) {
    ui::QtServices qt;
    ui::IServices* before = ui::SetServices(&qt);
    const auto dir = testsupport::ScratchDir();
    ui::testing::WhenModalWidget([&](QWidget& w) {
        auto& d = dynamic_cast<QFileDialog&>(w);
        // Chosen without an ending, so the "rtf" must come from the default: SPelgon becomes
        // SPelgon.rtf.
        d.selectFile(QString::fromStdString((dir / "SPelgon").string()));
        // accept is protected in QFileDialog, so it is called by name.
        QMetaObject::invokeMethod(&d, "accept");
    });
    auto chosen = ui::SaveFileName("Uložit RTF", "Soubory RTF|*.rtf", dir.string(), "", "rtf");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, (dir / "SPelgon.rtf").string());
    // A rejected dialog counts as a cancel and gives no path.
    ui::testing::WhenModalWidget([](QWidget& w) { dynamic_cast<QFileDialog&>(w).reject(); });
    EXPECT_EQ(ui::SelectDirectory("Adresář s daty", dir.string()), std::nullopt);
    ui::SetServices(before);
}
