#pragma once
// One seam for every message box, question and beep the programs show. Logic code calls
// ui::Services(); the programs install the Qt implementation, tests a ScriptedServices.
#include <deque>
#include <memory>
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

class IServices {
public:
    virtual ~IServices() = default;
    // A plain information box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual Answer MessageBox(const Message& message) = 0;
    virtual void Beep() = 0;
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

// Writes every message to standard error and answers the default button.
class ConsoleServices : public IServices {
public:
    void ShowMessage(const std::string& text) override;
    Answer MessageBox(const Message& message) override;
    void Beep() override;
};

// For tests: answers from a queue (the default button when the queue is empty) and records
// everything shown. Installs itself for its lifetime.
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

    // Texts of everything shown, in order.
    std::vector<std::string> Texts() const;
    std::string LastText() const { return shown.empty() ? std::string() : shown.back().message.text; }

    std::deque<Answer> answers;
    std::vector<Shown> shown;
    int beeps = 0;

private:
    IServices* previous_ = nullptr;
};

}  // namespace ui
