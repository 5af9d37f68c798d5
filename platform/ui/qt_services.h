#pragma once
// The UI services shown as Qt message boxes and file, directory and printer dialogs.
#include "platform/ui/service/ui_service.h"

namespace ui {

class QtServices : public IServices {
public:
    void ShowMessage(const std::string& text) override;
    Answer MessageBox(const Message& message) override;
    void Beep() override;
    std::optional<std::string> ChooseFile(const FileChoice& choice) override;
    std::optional<std::string> ChooseDirectory(const FileChoice& choice) override;
    bool PrinterSetup(PrinterChoice& choice) override;
    std::optional<LoginAnswer> Login(const LoginQuestion& question) override;
    std::optional<std::string> FindText(const std::string& start) override;
    bool ChooseFont(FontChoice& font) override;
    // One turn of the Qt loop (ProcessEvents).
    void ProcessMessages() override;
    // Application.Terminate.
    void RequestTerminate() override;
};

// The platform's "Text|*.a;*.b|Text|*.*" filter as a Qt one ("Text (*.a *.b);;Text (*.*)").
std::string QtFilter(const std::string& filter);

}  // namespace ui
