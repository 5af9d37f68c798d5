/*
 * Answers the program's UI requests with Qt dialogs that block until the user finishes. Each
 * dialog method calls EnsureApplication before it makes a widget, since Qt needs its application
 * object first. Requests arrive as plain structures with UTF-8 strings, are turned into Qt values,
 * and the user's choice is turned back. A cancelled file, directory, text or login dialog gives
 * nullopt; a cancelled font or printer dialog gives false and leaves the caller's structure
 * unchanged.
 */
#include "platform/ui/qt_services.h"

#include "platform/ui/application.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace ui {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The & marks the letter used as the keyboard shortcut. Qt reads these literals as UTF-8, so the
// file has to stay in that encoding.
const char* ButtonText(Answer a) {
    switch (a) {
        case Answer::OK: return "OK";
        case Answer::Cancel: return "Storno";
        case Answer::Abort: return "Přerušit";
        case Answer::Retry: return "Opakovat";
        case Answer::Ignore: return "Ignorovat";
        case Answer::Yes: return "&Ano";
        case Answer::No: return "&Ne";
        case Answer::None: break;
    }
    return "OK";
}

QMessageBox::Icon ToQt(Icon i) {
    switch (i) {
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning: return QMessageBox::Warning;
        case Icon::Error: return QMessageBox::Critical;
        case Icon::Question: return QMessageBox::Question;
        case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

// Takes the parts in pairs of text and patterns. A last part without a partner is dropped:
// "RTF|*.rtf|All" gives "RTF (*.rtf)". An empty filter gives an empty string.
std::string QtFilter(const std::string& filter) {
    QStringList parts = Q(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << parts[i] + " (" + patterns + ")";
    }
    return out.join(";;").toStdString();
}

// Only the text and caption are set; the icon and buttons are the defaults of Message.
void QtServices::ShowMessage(const std::string& text) {
    Message m;
    m.text = text;
    m.caption = QApplication::applicationName().toStdString();
    MessageBox(m);
}

Answer QtServices::MessageBox(const Message& message) {
    EnsureApplication();
    QMessageBox box(ToQt(message.icon), Q(message.caption), Q(message.text));
    const auto answers = ButtonAnswers(message.buttons);
    // Pairs each button with its answer, so the clicked button can be translated back after exec.
    std::vector<std::pair<QPushButton*, Answer>> buttons;
    for (Answer a : answers) {
        // Qt takes a lone reject button as the escape button, so Escape answers No in a Yes/No
        // box. With Yes, No and Cancel there are two reject buttons, and the loop below has to
        // name Cancel itself.
        QMessageBox::ButtonRole role = a == Answer::Cancel || a == Answer::No ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        buttons.emplace_back(box.addButton(ButtonText(a), role), a);
    }
    // The index counts from 0 in the order of ButtonAnswers; one out of range falls back to the
    // first button.
    int def = message.defaultButton >= 0 && message.defaultButton < static_cast<int>(buttons.size()) ? message.defaultButton : 0;
    box.setDefaultButton(buttons[def].first);
    // Escape answers Cancel where there is one, else the single button.
    for (auto& [b, a] : buttons)
        if (a == Answer::Cancel || buttons.size() == 1) box.setEscapeButton(b);
    box.exec();
    for (auto& [b, a] : buttons)
        if (box.clickedButton() == b) return a;
    // Reached when the box ended without a click on one of its buttons.
    return answers.size() == 1 ? answers.front() : Answer::Cancel;
}

void QtServices::Beep() { QApplication::beep(); }

void QtServices::ProcessMessages() { ProcessEvents(); }

void QtServices::RequestTerminate() { Terminate(); }

std::optional<std::string> QtServices::ChooseFile(const FileChoice& choice) {
    EnsureApplication();
    QString start = Q(choice.initialDir);
    // A directory "/out" and a name "S.rtf" make the start path "/out/S.rtf"; without a directory
    // the name stands alone.
    if (!choice.fileName.empty()) start = start.isEmpty() ? Q(choice.fileName) : start + "/" + Q(choice.fileName);
    QString path = choice.kind == ChoiceKind::SaveFile
                       ? QFileDialog::getSaveFileName(nullptr, Q(choice.title), start, Q(QtFilter(choice.filter)))
                       : QFileDialog::getOpenFileName(nullptr, Q(choice.title), start, Q(QtFilter(choice.filter)));
    if (path.isEmpty()) return std::nullopt;
    // Adds the extension only to a name that has none: with "rtf", "/out/report" becomes
    // "/out/report.rtf" while "/out/report.txt" stays.
    if (choice.kind == ChoiceKind::SaveFile && !choice.defaultExt.empty() && QFileInfo(path).suffix().isEmpty())
        path += "." + Q(choice.defaultExt);
    return path.toStdString();
}

std::optional<std::string> QtServices::ChooseDirectory(const FileChoice& choice) {
    EnsureApplication();
    QString dir = QFileDialog::getExistingDirectory(nullptr, Q(choice.title), Q(choice.initialDir));
    if (dir.isEmpty()) return std::nullopt;
    return dir.toStdString();
}

std::optional<std::string> QtServices::FindText(const std::string& start) {
    EnsureApplication();
    bool ok = false;
    QString t = QInputDialog::getText(nullptr, "Najít", "Najít:", QLineEdit::Normal, Q(start), &ok);
    // The flag, not the text, tells a cancel apart, so an empty text confirmed with OK comes back
    // as an empty string.
    if (!ok) return std::nullopt;
    return t.toStdString();
}

bool QtServices::ChooseFont(FontChoice& font) {
    EnsureApplication();
    QFont start(Q(font.name), font.size);
    start.setBold(font.bold);
    start.setItalic(font.italic);
    start.setUnderline(font.underline);
    bool ok = false;
    QFont f = QFontDialog::getFont(&ok, start);
    if (!ok) return false;
    font.name = f.family().toStdString();
    font.size = f.pointSize();
    font.bold = f.bold();
    font.italic = f.italic();
    font.underline = f.underline();
    return true;
}

// A printer name takes precedence over a PDF file both in setting up the dialog and on the next
// call with the same choice. That is why choosing PDF must clear printerName, while choosing a
// printer can leave pdfFile as it was.
bool QtServices::PrinterSetup(PrinterChoice& choice) {
    EnsureApplication();
    QPrinter printer;
    if (!choice.printerName.empty()) printer.setPrinterName(Q(choice.printerName));
    else if (!choice.pdfFile.empty()) printer.setOutputFileName(Q(choice.pdfFile));
    printer.setPageOrientation(choice.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle("Nastavení tiskárny");
    if (dialog.exec() != QDialog::Accepted) return false;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        choice.printerName.clear();
        choice.pdfFile = printer.outputFileName().toStdString();
    } else {
        choice.printerName = printer.printerName().toStdString();
    }
    choice.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape : Orientation::Portrait;
    return true;
}

// The dialog lives on the stack and the rows added to its layout become its children, so they are
// freed with it on both ways out. The focus starts in the password field when a user name is
// already filled in, otherwise in the user name field.
std::optional<LoginAnswer> QtServices::Login(const LoginQuestion& question) {
    EnsureApplication();
    QDialog dialog;
    dialog.setWindowTitle(Q(question.caption.empty() ? std::string("Database Login") : question.caption));
    auto* form = new QFormLayout(&dialog);
    if (!question.databaseName.empty()) form->addRow("Database:", new QLabel(Q(question.databaseName)));
    // Stays null when the alias isn't asked for; the answer then repeats the alias from the
    // question.
    QLineEdit* alias = nullptr;
    if (question.askAlias) {
        alias = new QLineEdit(Q(question.alias));
        form->addRow("ALIAS :", alias);
    }
    auto* user = new QLineEdit(Q(question.userName));
    form->addRow("USER NAME :", user);
    auto* password = new QLineEdit(Q(question.password));
    password->setEchoMode(QLineEdit::Password);
    form->addRow("PASSWORD :", password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText("Storno");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    (user->text().isEmpty() ? user : password)->setFocus();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The fields are read while the dialog still exists, because the line edits go with it.
    LoginAnswer answer;
    answer.alias = alias ? alias->text().toStdString() : question.alias;
    answer.userName = user->text().toStdString();
    answer.password = password->text().toStdString();
    return answer;
}

}  // namespace ui
