/*
 * Implements a text window that a device writes coloured output to and that the user can search,
 * save and reload. Output collects in pending_, which mirrors the unfinished last line: Write
 * extends it and WriteLn closes it and opens the next. The current colour applies to what is
 * written from then on. The window and its device point at each other, so whichever way the form
 * goes, it first tells the device to forget it. Changes to the text set modified_, which decides
 * whether opening a file or closing the form first offers to save.
 */
#include "framework/text/forms/stdtxt_form.h"

#include "framework/forms/small_forms.h"
#include "framework/render/interpret.h"
#include "framework/text/rtf_text.h"
#include "framework/util/code_pages.h"
#include "platform/rtl/code_page.h"
#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {
gfx::TFont Font(const char* name, int size) {
    gfx::TFont f;
    f.Name = name;
    f.SetSize(size);
    return f;
}

QColor ToQ(gfx::TColor c) { return QColor(gfx::GetRValue(c), gfx::GetGValue(c), gfx::GetBValue(c)); }
gfx::TColor FromQ(const QColor& c) { return gfx::RGB(c.red(), c.green(), c.blue()); }

// The result keeps its dot, as in ".RTF". The cast to unsigned char is needed because toupper is
// undefined for negative char values, which non-ASCII letters in a path can give.
std::string UpperExt(const std::string& path) {
    std::string e = std::filesystem::path(path).extension().string();
    for (auto& ch : e) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return e;
}

std::string Folder(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

// Binary mode keeps line ends and code page bytes as they are. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Throwing here keeps SaveExecute from going on to clear modified_, so the text still counts
    // as unsaved.
    if (!out) throw std::runtime_error("Nelze zapsat soubor " + path);
}
}  // namespace

TStdtxtForm::TStdtxtForm() {
    SetName("StdtxtForm");
    ui::TForm::SetCaption("StdtxtForm");
    SetClientSize(508, 377);
    SetFormFont(Font("System", 10));

    CoolBar1 = Add<QWidget>("CoolBar1");
    auto* cool = new QVBoxLayout(CoolBar1);
    cool->setContentsMargins(0, 0, 0, 0);
    cool->setSpacing(0);
    ToolBar1 = new QToolBar(CoolBar1);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setIconSize(QSize(36, 36));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    cool->addWidget(ToolBar1);
    ToolBar2 = new QToolBar(CoolBar1);
    ToolBar2->setObjectName("ToolBar2");
    cool->addWidget(ToolBar2);
    ui::SetAlign(CoolBar1, ui::TAlign::alTop);

    auto* st = style();
    // The run function is copied into the connection, because the signal fires long after this
    // local helper has gone.
    auto action = [&](const char* name, const char* caption, const char* hint, QStyle::StandardPixmap icon,
                      std::function<void()> run) {
        auto* a = new QAction(st->standardIcon(icon), QString::fromUtf8(caption), this);
        a->setObjectName(name);
        a->setToolTip(QString::fromUtf8(hint));
        a->setStatusTip(QString::fromUtf8(hint));
        connect(a, &QAction::triggered, this, [run] { run(); });
        return a;
    };
    Open = action("Open", "Otevřít", "Otevření souboru", QStyle::SP_DialogOpenButton, [this] { OpenExecute(); });
    Save = action("Save", "Uložit", "Uložení do souboru", QStyle::SP_DialogSaveButton, [this] { SaveExecute(); });
    FindText = action("FindText", "Najít text", "Vyhledání textu", QStyle::SP_FileDialogContentsView, [this] { FindTextExecute(); });
    SetFont = action("SetFont", "Změna písma", "Nastavení písma", QStyle::SP_FileDialogDetailedView,
                     [this] { SetFontExecute(); });
    Abort = action("Abort", "Přerušit", "Přerušení výpisu", QStyle::SP_BrowserStop, [this] { AbortExecute(); });
    CloseForm = action("CloseForm", "Zavřít", "Zavření formuláře", QStyle::SP_DialogCloseButton, [this] { Close(); });
    ToolButton6 = action("ToolButton6", "CP", "CP", QStyle::SP_FileDialogInfoView, [this] {
        bool show = !b_cp->isVisible();
        for (QWidget* w : {static_cast<QWidget*>(ed_cp), static_cast<QWidget*>(b_cp), static_cast<QWidget*>(cb_cp),
                           static_cast<QWidget*>(b_Translate)})
            w->setVisible(show);
    });
    auto button = [&](QAction* a, const char* name, const char* hint = nullptr) {
        ToolBar1->addAction(a);
        // The tool bar creates the button only when the action is added, so addAction has to come
        // first. The button can then be fetched, named and sized.
        auto* b = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(a));
        b->setObjectName(name);
        b->setFixedSize(43, 42);
        b->setAutoRaise(true);
        if (hint) b->setToolTip(QString::fromUtf8(hint));
    };
    button(Open, "ToolButton1");
    button(Save, "ToolButton2");
    button(FindText, "ToolButton4");
    button(SetFont, "ToolButton3");
    ToolBar1->addSeparator();
    button(Abort, "ToolButton8", "Přerušit výpis");
    ToolBar1->addSeparator();
    button(CloseForm, "ToolButton5");
    button(ToolButton6, "ToolButton6");

    cb_WrapLines = AddTo<ui::TCheckBox>(ToolBar2, "cb_WrapLines", "Zalamovat řádky");
    ToolBar2->addWidget(cb_WrapLines);
    ed_cp = AddTo<ui::TEdit>(ToolBar2, "ed_cp");
    b_cp = AddTo<ui::TButton>(ToolBar2, "b_cp", "CP");
    cb_cp = AddTo<ui::TCheckBox>(ToolBar2, "cb_cp", "výběr");
    b_Translate = AddTo<ui::TButton>(ToolBar2, "b_Translate", "česky");
    for (QWidget* w : {static_cast<QWidget*>(ed_cp), static_cast<QWidget*>(b_cp), static_cast<QWidget*>(cb_cp),
                       static_cast<QWidget*>(b_Translate)})
        ToolBar2->addWidget(w)->setVisible(false);
    // RichEdit does not exist yet at this point; the handler reads the member only when the box is
    // toggled, which is after the constructor has set it.
    connect(cb_WrapLines, &QCheckBox::toggled, this, [this](bool on) {
        RichEdit->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    });
    connect(b_cp, &QPushButton::clicked, this, [this] { b_cpClick(); });
    connect(b_Translate, &QPushButton::clicked, this, [this] { b_TranslateClick(); });

    // Must exist before the cursor and selection signals are connected below, since their handler
    // writes to it.
    StatusBar = Add<QStatusBar>("StatusBar");
    StatusBar->setSizeGripEnabled(false);
    RichEdit = Add<QTextEdit>("RichEdit");
    RichEdit->setAcceptRichText(false);
    RichEdit->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui::SetControlFont(RichEdit, Font("MS Sans Serif", 10));
    ui::SetAlign(StatusBar, ui::TAlign::alBottom);
    ui::SetAlign(RichEdit, ui::TAlign::alClient);
    // One empty line at first: an empty document is one empty block.
    connect(RichEdit, &QTextEdit::cursorPositionChanged, this, [this] { RichEditSelectionChange(); });
    connect(RichEdit, &QTextEdit::selectionChanged, this, [this] { RichEditSelectionChange(); });
    connect(RichEdit, &QTextEdit::textChanged, this, [this] { modified_ = true; });
    // Comes after the connections, so that changes made while the form is being built do not count
    // as edits by the user.
    modified_ = false;
}

TStdtxtForm::~TStdtxtForm() {
    BeginDestroy();
    // Keeps the device from using a window that is gone. After a normal close device_ is already
    // null, because FormCloseQuery has dealt with the device.
    if (device_) device_->ForgetWindow();
}

// Gives one string per text block, so an empty document gives one empty line and not an empty
// list.
std::vector<std::string> TStdtxtForm::Lines() const {
    std::vector<std::string> out;
    for (auto b = RichEdit->document()->begin(); b.isValid(); b = b.next()) out.push_back(b.text().toStdString());
    return out;
}

void TStdtxtForm::SetSelectionColor() { RichEdit->setTextColor(ToQ(color_)); }

void TStdtxtForm::AddLine(const std::string& line) {
    QTextCursor c(RichEdit->document());
    c.movePosition(QTextCursor::End);
    // The editor's own cursor is put at the end before the insertion and is pushed along by the
    // new text. WriteLn depends on this when it scrolls the cursor into view.
    RichEdit->setTextCursor(c);
    SetSelectionColor();
    QTextCharFormat f;
    f.setForeground(ToQ(color_));
    c.insertBlock();
    c.insertText(QString::fromStdString(line), f);
}

void TStdtxtForm::Write(const std::string& text) {
    // The pending text replaces the last line; when the line already holds what was pending,
    // only the new text is added, so that the earlier part keeps its colour.
    QTextBlock last = RichEdit->document()->lastBlock();
    QTextCursor c(last);
    QTextCharFormat f;
    f.setForeground(ToQ(color_));
    // After WriteLn the last line is " " and pending_ is empty, so they differ and Write("ab")
    // replaces the space with "ab". A following Write("cd") finds "ab" in both and only appends,
    // so "ab" keeps its colour.
    if (last.text().toStdString() == pending_) {
        c.movePosition(QTextCursor::EndOfBlock);
        c.insertText(QString::fromStdString(text), f);
    } else {
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(QString::fromStdString(pending_ + text), f);
    }
    // Updated last, because the comparison above needs the text as it was before this call.
    pending_ += text;
    modified_ = true;
}

void TStdtxtForm::WriteLn(const std::string& text) {
    Write(text);
    pending_.clear();
    // The single space is a placeholder: it differs from the emptied pending_, so the next Write
    // replaces it instead of adding to it.
    AddLine(" ");
    RichEdit->ensureCursorVisible();
}

void TStdtxtForm::Clear() {
    RichEdit->clear();
    // Must be emptied together with the document, or the next Write would bring the old unfinished
    // line back.
    pending_.clear();
}

void TStdtxtForm::SetColor(gfx::TColor c) {
    if (c == color_) return;
    color_ = c;
    if (RichEdit->document()->isEmpty()) {
        SetSelectionColor();
        return;
    }
    // The last line goes and comes back, so what follows it is in the new colour.
    QTextCursor cur(RichEdit->document()->lastBlock());
    cur.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // The fragment is taken before the text is removed and carries its own colours, so the line
    // comes back looking the same. Its text still equals pending_, so the next Write appends and
    // only the added part gets the new colour.
    QTextDocumentFragment line = cur.selection();
    cur.removeSelectedText();
    RichEdit->setTextCursor(cur);
    SetSelectionColor();
    cur.insertFragment(line);
}

int TStdtxtForm::GetBound(int which) {
    switch (which) {
        case TMemoFormDevice::bLeft: return x();
        case TMemoFormDevice::bTop: return y();
        case TMemoFormDevice::bWidth: return width();
        default: return height();
    }
}

// Position codes move the window and return; the others change only the size, so the top left
// corner stays put. As in GetBound, a code other than the three named ones means the height.
void TStdtxtForm::SetBound(int which, int value) {
    QRect r = geometry();
    switch (which) {
        case TMemoFormDevice::bLeft: move(value, y()); return;
        case TMemoFormDevice::bTop: move(x(), value); return;
        case TMemoFormDevice::bWidth: r.setWidth(value); break;
        default: r.setHeight(value); break;
    }
    resize(r.size());
}

// Declining the question or cancelling the file dialog does not stop the caller, which goes on to
// open or close.
void TStdtxtForm::SaveIfModified() {
    if (modified_ && AskYesNo("Obsah souboru byl změněn ... uložit?")) SaveExecute();
}

// Refuses to close while busy_ is set. Otherwise it offers to save, marks the form as closing and
// deletes the device. Staying on top is switched off first, so that the window does not cover the
// question.
void TStdtxtForm::FormCloseQuery(bool& canClose) {
    SetStayOnTop(false);
    ui::ProcessMessages();
    if (busy_) {
        canClose = false;
        return;
    }
    SaveIfModified();
    closing_ = true;
    canClose = true;
    ui::ProcessMessages();
    if (auto* d = device_) {
        // The member is cleared and the device told to forget the window before the delete, so
        // neither side can reach the other during it, and the form's destructor will not touch a
        // deleted device. An exception from the delete is dropped so that closing goes on.
        device_ = nullptr;
        d->ForgetWindow();
        try {
            delete d;
        } catch (...) {
        }
    }
}

void TStdtxtForm::FormClose(ui::TCloseAction& action) { action = ui::TCloseAction::caFree; }

void TStdtxtForm::OpenExecute() {
    SaveIfModified();
    auto name = ui::OpenFileName({}, "Text, RTF|*.txt;*.rtf", OpenInitialDir);
    if (!name) return;
    OpenInitialDir = SaveInitialDir = Folder(*name);
    std::string bytes = ReadAll(*name);
    RichEdit->clear();
    pending_.clear();
    if (UpperExt(*name) == ".RTF") {
        QTextCursor c(RichEdit->document());
        // The cursor moves behind each inserted run, so the runs join up in file order, each with
        // its own colour.
        for (const auto& run : ReadRtf(bytes)) {
            QTextCharFormat f;
            f.setForeground(ToQ(run.color));
            c.insertText(QString::fromStdString(run.text), f);
        }
    } else {
        RichEdit->setPlainText(QString::fromStdString(rtl::DecodeText(1250, bytes)));
    }
    // Has to come last: clearing and filling the editor both fire textChanged, which sets the
    // flag.
    modified_ = false;
}

void TStdtxtForm::SaveExecute() {
    auto name = ui::SaveFileName("Uložení protokolu do souboru", "textový soubor (*.TXT)|*.txt|RTF soubor (RTF)|*.rtf",
                                 SaveInitialDir, {}, "TXT");
    if (!name) return;
    // Only .TXT is written as plain text without colours; any other extension gets RTF.
    if (UpperExt(*name) == ".TXT") {
        std::string text = RichEdit->toPlainText().toStdString();
        std::string out;
        for (char ch : text) {
            // The editor separates lines with a lone line feed, while the file gets CR LF: "a\nb"
            // is written as "a\r\nb".
            if (ch == '\n') out += "\r\n";
            else out += ch;
        }
        WriteAll(*name, rtl::EncodeText(1250, out));
    } else {
        std::vector<TRtfRun> runs;
        for (auto b = RichEdit->document()->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                auto frag = it.fragment();
                if (!frag.isValid()) continue;
                // Text without a colour of its own, such as that loaded from a plain file, is
                // saved as black.
                gfx::TColor c = frag.charFormat().hasProperty(QTextFormat::ForegroundBrush)
                                    ? FromQ(frag.charFormat().foreground().color())
                                    : gfx::clBlack;
                runs.push_back({frag.text().toStdString(), c});
            }
            // The break goes between blocks and not after the last one, or each save and reload
            // would add an empty line.
            if (b.next().isValid()) runs.push_back({"\n", gfx::clBlack});
        }
        WriteAll(*name, WriteRtf(runs, RichEdit->font().family().toStdString(), RichEdit->font().pointSize()));
    }
    OpenInitialDir = SaveInitialDir = Folder(*name);
    modified_ = false;
}

void TStdtxtForm::FindDialogFind(const std::string& text) {
    // A line break is one character in the plain text and also one cursor position, so an index
    // found here can be used directly as a position in the document.
    QString all = RichEdit->toPlainText();
    int from = RichEdit->textCursor().position() + 1;
    int at = from <= all.size() ? all.indexOf(QString::fromStdString(text), from) : -1;
    if (at < 0) {
        ui::ShowMessage("Text " + text + " Nenalezen !");
        return;
    }
    QTextCursor c(RichEdit->document());
    c.setPosition(at);
    // Keeping the anchor at the start while the position moves to the end is what selects the
    // match. The length is taken from the converted QString, because the UTF-8 string has more
    // bytes than characters for accented letters.
    c.setPosition(at + QString::fromStdString(text).size(), QTextCursor::KeepAnchor);
    RichEdit->setTextCursor(c);
    RichEdit->ensureCursorVisible();
    RichEdit->setFocus();
}

void TStdtxtForm::FindTextExecute() {
    if (auto text = ui::Services().FindText({})) FindDialogFind(*text);
}

void TStdtxtForm::SetFontExecute() {
    QFont q = RichEdit->font();
    // The dialog starts from the current font and changes f in place; if it is cancelled, the
    // editor is left alone.
    ui::FontChoice f{q.family().toStdString(), q.pointSize(), q.bold(), q.italic(), q.underline()};
    if (!ui::Services().ChooseFont(f)) return;
    q.setFamily(QString::fromStdString(f.name));
    q.setPointSize(f.size);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    RichEdit->setFont(q);
}

void TStdtxtForm::AbortExecute() {
    if (!device_) return;
    try {
        // The interpreters feeding this window are found among the owners of its device, and each
        // one is asked to break off. Only a TInterpret gets the notice written into the text.
        for (int i = 0; i < device_->GetOwnersCount(); ++i) {
            TEntity* o = device_->GetOwner(i);
            if (auto* u = As<TUniversalInterpret>(o)) {
                u->SetBreakWork(true);
            } else if (auto* r = As<TInterpret>(o)) {
                r->SetBreakWork(true);
                AddLine("***** Přerušeno uživatelem !!!!!! *****");
                AddLine("  ");
            }
        }
    } catch (...) {
    }
}

void TStdtxtForm::RichEditSelectionChange() {
    QTextCursor c = RichEdit->textCursor();
    StatusBar->showMessage(QString("%1/%2 - %3/%4")
                               .arg(c.blockNumber())
                               .arg(c.positionInBlock())
                               .arg(c.position())
                               .arg(RichEdit->document()->characterCount() - 1));
}

void TStdtxtForm::b_cpClick() {
    QTextCursor c = RichEdit->textCursor();
    QString text = cb_cp->Checked() ? c.selectedText() : RichEdit->toPlainText();
    // Detection works on bytes, so the text is turned back into code page 1250, the one plain
    // files are decoded with on opening. This recovers the bytes the file held.
    int cp = DetectCodePage(rtl::EncodeText(1250, text.toStdString()));
    static const std::map<int, const char*> names = {
        {1, "Kameníci"}, {2, "IBM"}, {3, "několik"}, {852, "Latin 2"}, {1250, "Windows"}};
    auto it = names.find(cp);
    ed_cp->SetText(it == names.end() ? "unknown" : it->second);
}

void TStdtxtForm::b_TranslateClick() {
    QTextCursor c = RichEdit->textCursor();
    std::string bytes = rtl::EncodeText(1250, c.selectedText().toStdString());
    int cp = DetectCodePage(bytes);
    // Code 3 is not a definite answer, so it needs the second check before anything is converted.
    // The bytes are changed from 852 to 1250 and decoded again, and the result replaces the
    // selection; text with any other verdict stays as it is.
    if (cp == 852 || (cp == 3 && IsCP852Text(bytes)))
        c.insertText(QString::fromStdString(rtl::DecodeText(1250, CP852ToCP1250(bytes))));
}

// Must be called before text windows are wanted, since it only registers how to make one. Each
// form starts on top of the others and gives that up when it is asked to close.
void UseStdtxtForm() {
    SetTextWindowFactory([]() -> ITextWindow* {
        auto* f = ui::CreateForm<TStdtxtForm>();
        f->SetStayOnTop(true);
        return f;
    });
}
