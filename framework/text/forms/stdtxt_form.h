#pragma once
// The text window a memo device writes into: the user reads, searches, saves and reopens the
// text, changes its font, checks and converts the Czech code page and stops the output.
#include "framework/text/text_devices.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <string>

class TStdtxtForm : public ui::TForm, public ITextWindow {
public:
    TStdtxtForm();
    ~TStdtxtForm() override;

    QWidget* CoolBar1;
    QToolBar* ToolBar1;
    QToolBar* ToolBar2;
    QAction* Open;
    QAction* Save;
    QAction* FindText;
    QAction* SetFont;
    QAction* Abort;
    QAction* CloseForm;
    QAction* ToolButton6;
    ui::TCheckBox* cb_WrapLines;
    ui::TEdit* ed_cp;
    ui::TButton* b_cp;
    ui::TCheckBox* cb_cp;
    ui::TButton* b_Translate;
    QTextEdit* RichEdit;
    QStatusBar* StatusBar;
    std::string SaveInitialDir;
    std::string OpenInitialDir;

    // ITextWindow
    void Write(const std::string& text) override;
    void WriteLn(const std::string& text) override;
    void Clear() override;
    gfx::TColor GetColor() override { return color_; }
    void SetColor(gfx::TColor c) override;
    void SetVisible(bool visible) override { setVisible(visible); }
    std::string GetCaption() override { return Caption(); }
    void SetCaption(const std::string& caption) override { ui::TForm::SetCaption(caption); }
    int GetBound(int which) override;
    void SetBound(int which, int value) override;
    void SetBusy(bool busy) override { busy_ = busy; }
    bool IsClosing() override { return closing_; }
    void SetDevice(TMemoFormDevice* device) override { device_ = device; }

    TMemoFormDevice* Device() const { return device_; }
    bool Modified() const { return modified_; }
    // The lines as the rich edit holds them.
    std::vector<std::string> Lines() const;

    void FormCloseQuery(bool& canClose) override;
    void FormClose(ui::TCloseAction& action) override;
    void OpenExecute();
    void SaveExecute();
    void FindTextExecute();
    // One search from one character after the caret; the find dialog calls it.
    void FindDialogFind(const std::string& text);
    void SetFontExecute();
    void AbortExecute();
    void RichEditSelectionChange();
    void b_cpClick();
    void b_TranslateClick();

private:
    void SetSelectionColor();
    void AddLine(const std::string& line);
    void SaveIfModified();
    TMemoFormDevice* device_ = nullptr;
    gfx::TColor color_ = gfx::clBlack;
    std::string pending_;
    bool closing_ = false;
    bool modified_ = false;
    bool busy_ = false;
};

// The memo devices open their windows through this from now on.
void UseStdtxtForm();
