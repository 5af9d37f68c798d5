/*
 * Routes UI requests through one replaceable service, so program logic can ask questions without
 * knowing how they are shown. The free functions pack their arguments into request structures and
 * pass them to Services(), which is the installed service or else the console one. The console
 * service writes messages to stderr and gives the default answer. The scripted service records
 * requests and answers from queues, using up one entry per request.
 */
#include "platform/ui/service/ui_service.h"

#include <iostream>

namespace ui {

namespace {
ConsoleServices& Console() {
    static ConsoleServices console;
    return console;
}
// Not owned: whoever installs a service keeps it alive and takes it out again. Null means the
// console service.
IServices* current = nullptr;

const char* IconName(Icon icon) {
    switch (icon) {
        case Icon::Information: return "information";
        case Icon::Warning: return "warning";
        case Icon::Error: return "error";
        case Icon::Question: return "question";
        case Icon::None: break;
    }
    return "message";
}

// The answer when nobody can be asked. For Yes, No and Cancel, index 1 gives No, while index 5 is
// out of range and gives the first, Yes. front() is valid because ButtonAnswers returns at least
// one answer for every value.
Answer DefaultAnswer(const Message& m) {
    auto answers = ButtonAnswers(m.buttons);
    if (m.defaultButton >= 0 && m.defaultButton < static_cast<int>(answers.size())) return answers[m.defaultButton];
    return answers.front();
}
}  // namespace

// The order counts: defaultButton is an index into this list, so reordering a set changes its
// default answer.
std::vector<Answer> ButtonAnswers(Buttons buttons) {
    switch (buttons) {
        case Buttons::OK: return {Answer::OK};
        case Buttons::OKCancel: return {Answer::OK, Answer::Cancel};
        case Buttons::YesNo: return {Answer::Yes, Answer::No};
        case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
        case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
        case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    }
    return {Answer::OK};
}

IServices& Services() { return current ? *current : Console(); }

// Returns the earlier pointer for the caller to put back later. It may be null, and passing null
// in restores the console service.
IServices* SetServices(IServices* services) {
    IServices* previous = current;
    current = services;
    return previous;
}

void ShowMessage(const std::string& text) { Services().ShowMessage(text); }

Answer MessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons,
                  int defaultButton) {
    return Services().MessageBox(Message{text, caption, icon, buttons, defaultButton});
}

void Beep() { Services().Beep(); }

void ShowError(const std::string& text, const std::string& caption) {
    MessageBox(text, caption, Icon::Error, Buttons::OK);
}

std::optional<std::string> OpenFileName(const std::string& title, const std::string& filter,
                                        const std::string& initialDir, const std::string& fileName) {
    return Services().ChooseFile(FileChoice{ChoiceKind::OpenFile, title, filter, initialDir, fileName, {}});
}

std::optional<std::string> SaveFileName(const std::string& title, const std::string& filter,
                                        const std::string& initialDir, const std::string& fileName,
                                        const std::string& defaultExt) {
    return Services().ChooseFile(FileChoice{ChoiceKind::SaveFile, title, filter, initialDir, fileName, defaultExt});
}

std::optional<std::string> SelectDirectory(const std::string& title, const std::string& initialDir) {
    return Services().ChooseDirectory(FileChoice{ChoiceKind::Directory, title, {}, initialDir, {}, {}});
}

bool PrinterSetup(PrinterChoice& choice) { return Services().PrinterSetup(choice); }

std::optional<LoginAnswer> Login(const LoginQuestion& question) { return Services().Login(question); }

void ProcessMessages() { Services().ProcessMessages(); }

void RequestTerminate() { Services().RequestTerminate(); }

void ConsoleServices::ShowMessage(const std::string& text) { std::cerr << text << '\n'; }

Answer ConsoleServices::MessageBox(const Message& message) {
    std::cerr << '[' << IconName(message.icon) << ']';
    if (!message.caption.empty()) std::cerr << ' ' << message.caption << ':';
    std::cerr << ' ' << message.text << '\n';
    // Nothing is read from the console, so the call returns at once.
    return DefaultAnswer(message);
}

void ConsoleServices::Beep() {}

// Saves the service found at construction for the destructor to put back. Nested objects must
// therefore be destroyed in the reverse order of their creation.
ScriptedServices::ScriptedServices() { previous_ = SetServices(this); }

ScriptedServices::~ScriptedServices() { SetServices(previous_); }

void ScriptedServices::ShowMessage(const std::string& text) {
    Shown s;
    s.message.text = text;
    // Marks a plain message, so it can be told apart from a MessageBox call in the shared record.
    s.plain = true;
    s.answer = Answer::OK;
    shown.push_back(s);
}

// Takes the next scripted answer without checking that the box offers such a button; with the
// script used up, the default button answers.
Answer ScriptedServices::MessageBox(const Message& message) {
    Answer a = DefaultAnswer(message);
    if (!answers.empty()) {
        a = answers.front();
        answers.pop_front();
    }
    shown.push_back(Shown{message, false, a});
    return a;
}

// The request is recorded even when the script is empty and the choice is cancelled. An entry of
// nullopt also cancels, but uses up its place in the queue.
std::optional<std::string> ScriptedServices::ChooseFile(const FileChoice& choice) {
    choices.push_back(choice);
    if (paths.empty()) return std::nullopt;
    auto p = std::move(paths.front());
    paths.pop_front();
    return p;
}

std::optional<std::string> ScriptedServices::FindText(const std::string&) {
    if (findTexts.empty()) return std::nullopt;
    auto t = std::move(findTexts.front());
    findTexts.pop_front();
    return t;
}

bool ScriptedServices::ChooseFont(FontChoice& font) {
    // Recorded before the script changes it, so the record holds the font the caller started from.
    fontsAsked.push_back(font);
    if (fonts.empty()) return false;
    auto f = std::move(fonts.front());
    fonts.pop_front();
    if (!f) return false;
    font = *f;
    return true;
}

// Directories draw on the same queue as files, so paths must be scripted in the overall order of
// the requests; the recorded kind tells them apart.
std::optional<std::string> ScriptedServices::ChooseDirectory(const FileChoice& choice) { return ChooseFile(choice); }

bool ScriptedServices::PrinterSetup(PrinterChoice& choice) {
    FileChoice asked;
    asked.kind = ChoiceKind::PrinterSetup;
    asked.fileName = choice.pdfFile;
    choices.push_back(asked);
    // Unlike the file choices, an empty script here confirms the setup and leaves the choice as it
    // is; only a scripted nullopt cancels.
    if (printerAnswers.empty()) return true;
    auto a = std::move(printerAnswers.front());
    printerAnswers.pop_front();
    if (!a) return false;
    choice = *a;
    return true;
}

std::optional<LoginAnswer> ScriptedServices::Login(const LoginQuestion& question) {
    loginsAsked.push_back(question);
    if (logins.empty()) return std::nullopt;
    auto a = std::move(logins.front());
    logins.pop_front();
    return a;
}

// Lists plain messages and message boxes together in the order they were shown.
std::vector<std::string> ScriptedServices::Texts() const {
    std::vector<std::string> out;
    out.reserve(shown.size());
    for (const auto& s : shown) out.push_back(s.message.text);
    return out;
}

}  // namespace ui
