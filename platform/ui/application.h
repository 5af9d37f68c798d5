#pragma once
// The application object: the Qt application, the message loop turn that long work calls, the
// screen cursor, the main form, and the forms the application owns.
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class TForm;

enum class TCursor { crDefault, crHourGlass, crArrow, crCross, crHandPoint, crSizeAll };

// Creates the Qt application when there is none (tests call it; the programs call Initialize).
void EnsureApplication();
// Creates the application for a program and installs the Qt message boxes and choices.
void Initialize(int& argc, char** argv);
// One turn of the message loop: pending events, deferred frees of closed forms, loop hooks.
void ProcessMessages();
// Work run on every turn of the loop (the framework's message queue is drained there).
// Returns an id for RemoveLoopHook.
int AddLoopHook(std::function<void()> hook);
void RemoveLoopHook(int id);

void SetScreenCursor(TCursor cursor);
TCursor ScreenCursor();

void SetMainForm(TForm* form);
TForm* MainForm();
// Runs the message loop until the main form closes or Terminate is called, then frees the
// forms the application owns.
int Run();
void Terminate();
bool Terminated();

// Forms owned by the application, in creation order (the application frees them at its end).
std::vector<TForm*> Components();

namespace detail {
void Adopt(std::unique_ptr<TForm> form);
void Forget(TForm* form);
}  // namespace detail

// Creates a form owned by the application, as the programs create their forms.
template <class T, class... Args>
T* CreateForm(Args&&... args) {
    EnsureApplication();
    auto form = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = form.get();
    detail::Adopt(std::move(form));
    return raw;
}

// Frees a form now (one owned by the application or created by the caller with CreateForm).
void FreeForm(TForm* form);

}  // namespace ui
