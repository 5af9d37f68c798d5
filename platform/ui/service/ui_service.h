#pragma once
// One seam for every message box, question and beep the programs show. Logic code calls
// ui::Services(); the programs install the Qt implementation, tests a ScriptedServices.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

enum class Icon { None, Information, Warning, Error, Question };

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };

// Values as the platform's dialog results, so stored or compared numbers keep their meaning.
enum class Answer { None = 0, OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct Message {
    std::string text;
    std::string caption;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::OK;
    int defaultButton = 0;  // index into the buttons of `buttons`, 0 = first
};

// The buttons of a set, in the order they are shown.
std::vector<Answer> ButtonAnswers(Buttons buttons);

enum class ChoiceKind { OpenFile, SaveFile, Directory, PrinterSetup };

// What an open, save or directory choice starts from. The filter is the platform's
// "Description|*.ext;*.ext2|Description|*.*" list.
struct FileChoice {
    ChoiceKind kind = ChoiceKind::OpenFile;
    std::string title;
    std::string filter;
    std::string initialDir;
    std::string fileName;
    std::string defaultExt;  // added to a chosen name without an ending (save only), without the dot
};

enum class Orientation { Portrait, Landscape };

// The choices of the printer set-up dialog; an empty printer name with a PDF file prints to it.
struct PrinterChoice {
    std::string printerName;
    std::string pdfFile;
    Orientation orientation = Orientation::Portrait;
};

// A login question: who connects to which database. The password is always typed masked.
struct LoginQuestion {
    std::string caption;
    std::string databaseName;  // shown, not edited
    bool askAlias = false;     // the alias is edited too
    std::string alias;
    std::string userName;
    std::string password;  // as typed before, shown masked
};
struct LoginAnswer {
    std::string alias;
    std::string userName;
    std::string password;
};

// A font as the font dialog edits it.
struct FontChoice {
    std::string name;
    int size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

class IServices {
public:
    virtual ~IServices() = default;
    // A plain information box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual Answer MessageBox(const Message& message) = 0;
    virtual void Beep() = 0;
    // File and directory choices: the chosen path, or nothing when the user cancels.
    // Implementations that do not offer them cancel.
    virtual std::optional<std::string> ChooseFile(const FileChoice& choice) { return std::nullopt; }
    virtual std::optional<std::string> ChooseDirectory(const FileChoice& choice) { return std::nullopt; }
    // The printer set-up dialog: edits `choice` in place, false when the user cancels.
    virtual bool PrinterSetup(PrinterChoice& choice) { return true; }
    // The find dialog: the text to look for, nothing when the user cancels.
    virtual std::optional<std::string> FindText(const std::string& start) { return std::nullopt; }
    // The font dialog: edits `font` in place, false when the user cancels.
    virtual bool ChooseFont(FontChoice& font) { return false; }
    // A login dialog; nothing when the user cancels. Implementations without one cancel.
    virtual std::optional<LoginAnswer> Login(const LoginQuestion& question) { return std::nullopt; }
    // Lets pending user-interface events run once (long work calls it); headless, nothing.
    virtual void ProcessMessages() {}
    // Asks the application to end when control returns to its message loop; headless, nothing.
    virtual void RequestTerminate() {}
};

// The services in use; a console implementation until something else is installed.
IServices& Services();
// Installs `services` (not owned) and returns the previous one; nullptr restores the console one.
IServices* SetServices(IServices* services);

// Shorthands used all over the logic code.
void ShowMessage(const std::string& text);
Answer MessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons,
                  int defaultButton = 0);
void Beep();
// An error box (error icon, OK button).
void ShowError(const std::string& text, const std::string& caption = "Chyba");
std::optional<std::string> OpenFileName(const std::string& title, const std::string& filter,
                                        const std::string& initialDir = {}, const std::string& fileName = {});
std::optional<std::string> SaveFileName(const std::string& title, const std::string& filter,
                                        const std::string& initialDir = {}, const std::string& fileName = {},
                                        const std::string& defaultExt = {});
std::optional<std::string> SelectDirectory(const std::string& title, const std::string& initialDir = {});
bool PrinterSetup(PrinterChoice& choice);
std::optional<LoginAnswer> Login(const LoginQuestion& question);
// The platform's Application.ProcessMessages: one turn of whatever loop the services run.
void ProcessMessages();
// The platform's Application.Terminate, as logic code asks for it.
void RequestTerminate();

// Writes every message to standard error and answers the default button.
class ConsoleServices : public IServices {
public:
    void ShowMessage(const std::string& text) override;
    Answer MessageBox(const Message& message) override;
    void Beep() override;
};

// For tests: answers from a queue (the default button when the queue is empty) and records
// everything shown. File and directory choices answer from `paths` (cancel when it is empty),
// the printer set-up from `printerAnswers` (confirm unchanged when it is empty), logins from
// `logins` (cancel when it is empty); loop turns are only counted. Installs itself for its lifetime.
class ScriptedServices : public IServices {
public:
    struct Shown {
        Message message;
        bool plain = false;  // ShowMessage rather than MessageBox
        Answer answer = Answer::None;
    };

    ScriptedServices();
    ~ScriptedServices() override;
    ScriptedServices(const ScriptedServices&) = delete;
    ScriptedServices& operator=(const ScriptedServices&) = delete;

    void Reply(Answer answer) { answers.push_back(answer); }
    void ShowMessage(const std::string& text) override;
    Answer MessageBox(const Message& message) override;
    void Beep() override { ++beeps; }
    void ReplyPath(std::optional<std::string> path) { paths.push_back(std::move(path)); }
    std::optional<std::string> ChooseFile(const FileChoice& choice) override;
    std::optional<std::string> ChooseDirectory(const FileChoice& choice) override;
    bool PrinterSetup(PrinterChoice& choice) override;
    std::optional<LoginAnswer> Login(const LoginQuestion& question) override;
    std::optional<std::string> FindText(const std::string& start) override;
    bool ChooseFont(FontChoice& font) override;
    void ProcessMessages() override { ++turns; }
    void RequestTerminate() override { ++terminateRequests; }

    // Texts of everything shown, in order.
    std::vector<std::string> Texts() const;
    std::string LastText() const { return shown.empty() ? std::string() : shown.back().message.text; }

    std::deque<Answer> answers;
    std::vector<Shown> shown;
    int beeps = 0;
    int turns = 0;  // ProcessMessages calls
    int terminateRequests = 0;
    std::deque<std::optional<std::string>> paths;
    std::vector<FileChoice> choices;  // every file, directory and printer choice asked, in order
    std::deque<std::optional<PrinterChoice>> printerAnswers;  // nothing = the user cancels
    std::deque<std::optional<LoginAnswer>> logins;             // nothing = the user cancels
    std::vector<LoginQuestion> loginsAsked;                    // every login question, in order
    std::deque<std::optional<std::string>> findTexts;          // nothing = the user cancels
    std::deque<std::optional<FontChoice>> fonts;               // nothing = the user cancels
    std::vector<FontChoice> fontsAsked;                        // the font each font dialog started with

private:
    IServices* previous_ = nullptr;
};

}  // namespace ui
