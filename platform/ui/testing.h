#pragma once
// Helpers for tests that show forms: act on a modal form once it is up, and save form pictures.
#include <functional>
#include <string>

class QWidget;

namespace ui {
class TForm;
}

namespace ui::testing {

// Runs `action` on the next modal form that is shown (polled from the event loop), so a test
// can press its buttons or keys while ShowModal waits.
void WhenModal(std::function<void(TForm&)> action);
// The same for any modal window (message boxes, file dialogs).
void WhenModalWidget(std::function<void(QWidget&)> action);
// Sends a key press (Qt key code, with the text it types) to a widget.
void PressKey(QWidget* widget, int key, const std::string& text = {});
// Saves the form as a PNG named `name`.png in the test output folder `dir` (created when missing).
std::string SavePng(QWidget& form, const std::string& dir, const std::string& name);

}  // namespace ui::testing
