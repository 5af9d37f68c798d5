#pragma once
// The application object: the Qt application, the message loop turn that long work calls, the
// screen cursor, the main form, and the forms the application owns.
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/qt_services.h"

namespace ui {

class TForm;

enum class TCursor { crDefault, crHourGlass, crArrow, crCross, crHandPoint, crSizeAll };

// Creates the Qt application when there is none (tests call it; the programs call Initialize).
void EnsureApplication();
// Creates the application for a program and installs `services` (the Qt boxes and choices
// when none are given); the application owns them to its end.
void Initialize(int& argc, char** argv, std::unique_ptr<QtServices> services = nullptr);
// One turn of the Qt loop: pending events and the deferred frees of closed forms. This is what
// the Qt services do for ui::ProcessMessages(); tests of forms call it directly.
void ProcessEvents();

void SetScreenCursor(TCursor cursor);
TCursor ScreenCursor();

void SetMainForm(TForm* form);
TForm* MainForm();
// Runs the message loop until the main form closes or Terminate is called, then frees the
// forms the application owns. While it waits, ui::ProcessMessages() runs now and then, so
// what the installed services do on a turn (draining queues) also happens when idle.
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

// The application's error box for an exception that reached the event loop: its message (a
// full stop added after a last character above "."), the application's name as caption, an
// error icon and OK. Also for exceptions of unknown kind, with a general text.
void ShowException(const std::exception& e);
void ShowException(std::exception_ptr e);

// Frees a form now (one owned by the application or created by the caller with CreateForm).
void FreeForm(TForm* form);

}  // namespace ui
