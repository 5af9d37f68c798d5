/*
 * Drives a TStdtxtForm through its public methods and compares its lines, colours, caret, status
 * text and saved bytes with worked values. The fixture gives each test a new form, a scratch
 * directory and scripted services. Answers to dialogs are queued first, through the services or
 * WhenModal, because the form call that opens a dialog needs its answer before it can return.
 * Tests that need a memo device install a window factory and clear it again at the end.
 */
#include "framework/text/forms/stdtxt_form.h"
#include "framework/text/rtf_text.h"

#include "framework/render/interpret.h"
#include "platform/rtl/code_page.h"
#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"
#include "platform/ui/testing.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTextBlock>

#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;
const std::string kOut = std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms";

// Binary mode keeps "\r\n" as two bytes on every platform, so the line ends of a saved file can be
// compared exactly.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The colour of the text at a position of a line.
gfx::TColor ColorAt(QTextEdit* e, int line, int column) {
    QTextCursor c(e->document()->findBlockByNumber(line));
    c.setPosition(c.position() + column + 1);
    QColor q = c.charFormat().foreground().color();
    return gfx::RGB(q.red(), q.green(), q.blue());
}

struct StdtxtForm : ::testing::Test {
    void SetUp() override {
        ui::EnsureApplication();
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("stdtxt_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        form = new TStdtxtForm();
    }
    void TearDown() override {
        delete form.data();
        fs::remove_all(dir);
    }
    fs::path dir;
    // Becomes null if the form is destroyed during a test, and TearDown then deletes a null
    // pointer, which does nothing.
    QPointer<TStdtxtForm> form;
    ui::ScriptedServices services;
};

TEST_F(StdtxtForm, WritesJoinTheLastLineAndWriteLnStartsABlankOne) {
    EXPECT_EQ(form->Lines(), std::vector<std::string>{""});
    form->Write("a");
    form->Write("b");
    form->Write("c");
    form->WriteLn("d");
    // WriteLn ends the line and leaves a new last line of one space, not an empty one. The same
    // trailing " " turns up in the expected lines and files below.
    EXPECT_EQ(form->Lines(), (std::vector<std::string>{"abcd", " "}));
    EXPECT_TRUE(form->Modified());
    fs::create_directories(kOut);
    ui::testing::SavePng(*form, kOut, "TStdtxtForm");
}

TEST_F(StdtxtForm, ColourChangeMidLineKeepsTheTextAndColoursWhatFollows) {
    form->Write("red ");
    form->SetColor(gfx::clRed);
    form->WriteLn("blue");
    EXPECT_EQ(form->Lines(), (std::vector<std::string>{"red blue", " "}));
    EXPECT_EQ(ColorAt(form->RichEdit, 0, 0), gfx::clBlack);
    // Column 5 is the "l" of "blue"; the four characters of "red " written before the change stay
    // black.
    EXPECT_EQ(ColorAt(form->RichEdit, 0, 5), gfx::clRed);
}

TEST_F(StdtxtForm, CloseIsRefusedWhileBusyAndAsksWhenModified) {
    form->WriteLn("x");
    form->SetBusy(true);
    // Starts as true so that a refusal shows as a change. The busy test comes ahead of the
    // question about saving, hence no dialog although the text is modified.
    bool can = true;
    form->FormCloseQuery(can);
    EXPECT_FALSE(can);
    EXPECT_TRUE(services.shown.empty());
    EXPECT_FALSE(form->IsClosing());

    form->SetBusy(false);
    const auto path = (dir / "out.txt").string();
    services.ReplyPath(path);
    // Yes leads on to the save, which takes its file name from the path queued above. Both answers
    // must be in place before FormCloseQuery runs.
    ui::testing::WhenModal([](ui::TForm& f) { f.SetModalResult(ui::mrYes); });
    form->FormCloseQuery(can);
    EXPECT_TRUE(can);
    EXPECT_TRUE(form->IsClosing());
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(StdtxtForm, ClosingFreesTheDeviceAndAGoneWindowIsForgotten) {
    SetTextWindowFactory([] { return new TStdtxtForm(); });
    // A plain pointer, because an accepted close frees the device; deleting it here as well would
    // be a double free.
    auto* device = new TMemoFormDevice();
    auto* window = dynamic_cast<TStdtxtForm*>(device->GetWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Device(), device);
    bool can = false;
    window->FormCloseQuery(can);  // not modified: no question
    EXPECT_TRUE(can);
    EXPECT_EQ(window->Device(), nullptr);  // freed
    delete window;

    // The opposite order: the window dies first. The device must drop its pointer, so GetWindow
    // gives null and GetBound answers -1 instead of reaching into a deleted form.
    auto device2 = std::make_unique<TMemoFormDevice>();
    delete dynamic_cast<TStdtxtForm*>(device2->GetWindow());
    EXPECT_EQ(device2->GetWindow(), nullptr);
    EXPECT_EQ(device2->GetBound(TMemoFormDevice::bWidth), -1);
    SetTextWindowFactory(nullptr);
}

TEST_F(StdtxtForm, SavesTxtInCp1250AndRtfThatReadsBack) {
    form->WriteLn("Žluťoučký kůň");
    form->SetColor(gfx::clBlue);
    form->WriteLn("modrá {x}\\");
    const auto txt = (dir / "a.txt").string();
    services.ReplyPath(txt);
    form->SaveExecute();
    // Lines are joined by "\r\n" with none after the last, so the file ends in the single space of
    // the open line.
    EXPECT_EQ(Bytes(txt), rtl::EncodeText(1250, "Žluťoučký kůň\r\nmodrá {x}\\\r\n "));
    EXPECT_FALSE(form->Modified());
    ASSERT_FALSE(services.choices.empty());
    EXPECT_EQ(services.choices.back().defaultExt, "TXT");
    EXPECT_EQ(services.choices.back().title, "Uložení protokolu do souboru");

    // The upper-case extension still selects rich text.
    const auto rtf = (dir / "a.RTF").string();
    services.ReplyPath(rtf);
    form->SaveExecute();
    const std::string r = Bytes(rtf);
    EXPECT_EQ(r.rfind("{\\rtf1\\ansi\\ansicpg1250", 0), 0u);
    int depth = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        // Steps over the character after a backslash, so the escaped braces of "\{x\}" do not
        // count as groups. The depth may never fall below zero and must end at zero.
        if (r[i] == '\\') { ++i; continue; }
        if (r[i] == '{') ++depth;
        if (r[i] == '}') ASSERT_GE(--depth, 0);
    }
    EXPECT_EQ(depth, 0);
    // C5 BD is "Ž" in UTF-8; finding it would mean the text skipped the conversion to code page
    // 1250.
    EXPECT_EQ(r.find("\xc5\xbd"), std::string::npos);  // no raw UTF-8

    std::string text;
    bool blue = false;
    for (const auto& run : ReadRtf(r)) {
        // The pieces are joined before comparing, so the test does not depend on where the reader
        // splits runs.
        text += run.text;
        if (run.text.find("modrá") != std::string::npos) blue = run.color == gfx::clBlue;
    }
    EXPECT_EQ(text, "Žluťoučký kůň\nmodrá {x}\\\n ");
    EXPECT_TRUE(blue);

    // Reopened, the window holds the same text and is not modified; emptying it was a change
    // the user declines to save.
    form->Clear();
    // The question about saving comes before the file is chosen, so No is armed ahead of the path.
    ui::testing::WhenModal([](ui::TForm& f) { f.SetModalResult(ui::mrNo); });
    services.ReplyPath(rtf);
    form->OpenExecute();
    EXPECT_EQ(form->Lines(), (std::vector<std::string>{"Žluťoučký kůň", "modrá {x}\\", " "}));
    EXPECT_FALSE(form->Modified());
    EXPECT_EQ(ColorAt(form->RichEdit, 1, 1), gfx::clBlue);
}

TEST_F(StdtxtForm, FindSelectsTheMatchOrSaysNotFound) {
    form->WriteLn("alfa beta");
    form->WriteLn("gama beta");
    // A new cursor stands at position 0, which makes the search start from the top and not from
    // the end of the written text.
    QTextCursor c(form->RichEdit->document());
    form->RichEdit->setTextCursor(c);
    form->FindDialogFind("beta");
    EXPECT_EQ(form->RichEdit->textCursor().selectedText().toStdString(), "beta");
    EXPECT_EQ(form->RichEdit->textCursor().selectionStart(), 5);
    form->FindDialogFind("beta");
    // The first line takes positions 0 to 8 and its break 9, so "gama" starts at 10 and its "beta"
    // at 15.
    EXPECT_EQ(form->RichEdit->textCursor().selectionStart(), 15);
    form->FindDialogFind("delta");
    EXPECT_EQ(services.LastText(), "Text delta Nenalezen !");
}

TEST_F(StdtxtForm, StatusShowsLineColumnPositionAndLength) {
    form->WriteLn("abc");
    form->WriteLn("de");
    QTextCursor c(form->RichEdit->document());
    c.setPosition(5);
    form->RichEdit->setTextCursor(c);
    EXPECT_EQ(form->StatusBar->currentMessage().toStdString(), "1/1 - 5/8");
}

TEST_F(StdtxtForm, CodePageToolsNameThePageAndTranslate852) {
    // Code page 852 bytes. Decoding them as 1250, as the last case does, gives the garbled text a
    // window shows when such a file is read with the wrong page.
    const std::string cp852 = rtl::EncodeText(852, "Příliš žluťoučký kůň");
    struct Case {
        std::string text;
        const char* name;
    } cases[] = {
        {"plain", "IBM"},
        {"Příliš žluťoučký kůň", "Windows"},
        {rtl::DecodeText(1250, cp852), "Latin 2"},
    };
    // The 852 case has to stay last: the text it leaves in the form is what gets translated after
    // the loop.
    for (const auto& c : cases) {
        form->Clear();
        form->Write(c.text);
        form->cb_cp->SetChecked(false);
        form->b_cpClick();
        EXPECT_EQ(form->ed_cp->Text(), c.name) << c.text;
    }
    // "česky" on the selected 852 text makes it readable.
    form->RichEdit->selectAll();
    form->b_TranslateClick();
    EXPECT_EQ(form->Lines(), std::vector<std::string>{"Příliš žluťoučký kůň"});
}

TEST_F(StdtxtForm, AbortStopsTheRendererOwningTheDevice) {
    SetTextWindowFactory([] { return new TStdtxtForm(); });
    auto* renderer = new TInterpret();
    auto* device = new TMemoFormDevice();
    renderer->SetDevice(device);
    auto* window = dynamic_cast<TStdtxtForm*>(device->GetWindow());
    ASSERT_NE(window, nullptr);
    window->AbortExecute();
    // The request passes from the window through its device to the renderer, where it is seen as
    // the BreakWork flag.
    EXPECT_TRUE(renderer->BreakWork);
    // The notice starts on a line of its own, even after an empty first line, and the line after
    // it holds two spaces.
    EXPECT_EQ(window->Lines(), (std::vector<std::string>{"", "***** Přerušeno uživatelem !!!!!! *****", "  "}));
    delete renderer;
    delete window;
    SetTextWindowFactory(nullptr);
}
}  // namespace

namespace {
TEST_F(StdtxtForm, FindAndFontGoThroughTheirDialogs) {
    form->WriteLn("alfa beta");
    form->RichEdit->setTextCursor(QTextCursor(form->RichEdit->document()));
    services.findTexts.push_back("beta");
    form->FindTextExecute();
    EXPECT_EQ(form->RichEdit->textCursor().selectedText().toStdString(), "beta");

    const int before = form->RichEdit->font().pointSize();
    // An empty answer stands for a cancelled dialog, which must leave the font as it was.
    services.fonts.push_back(std::nullopt);
    form->SetFontExecute();
    EXPECT_EQ(form->RichEdit->font().pointSize(), before);
    services.fonts.push_back(ui::FontChoice{"Courier New", 14, true, false, false});
    form->SetFontExecute();
    EXPECT_EQ(form->RichEdit->font().pointSize(), 14);
    EXPECT_TRUE(form->RichEdit->font().bold());
    // The cancelled call counts too. The first request must have offered the size in use at that
    // moment.
    ASSERT_EQ(services.fontsAsked.size(), 2u);
    EXPECT_EQ(services.fontsAsked[0].size, before);
}
}  // namespace
