#pragma once
// The base of every form: a form is a class whose members are its controls under their own
// names and whose methods are its handlers (FormShow, FormClose, BtnOKClick ...), so tests call
// handlers directly. Controls are laid out by position in the client area, as designed.
#include "platform/gfx/graphics.h"

#include <QDialog>

#include <string>

class QMenuBar;

namespace ui {

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TBorderStyle { bsSizeable, bsDialog, bsSingle, bsNone, bsToolWindow };

class TMainMenu;

class TForm : public QDialog {
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    std::string Name() const { return objectName().toStdString(); }
    void SetName(const std::string& name) { setObjectName(QString::fromStdString(name)); }
    std::string Caption() const { return windowTitle().toStdString(); }
    void SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }
    // The client area (below the menu bar); controls are placed in it.
    QWidget* Client() const { return client_; }
    void SetClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetBorderStyle(TBorderStyle style, bool borderIcons = true);
    void SetFormFont(const gfx::TFont& font);
    void SetColor(gfx::TColor color);
    void CenterOnScreen();
    void SetStayOnTop(bool on);
    void SetMenu(TMainMenu* menu);
    // The control that has the focus when the form is shown.
    void SetActiveControl(QWidget* control) { activeControl_ = control; }
    QWidget* ActiveControl() const { return activeControl_; }

    // Shows the form modally and returns its modal result (mrCancel when closed otherwise).
    int ShowModal();
    void Show();
    // The platform's close: asks FormCloseQuery, then FormClose decides hide, free or nothing.
    // "Free" releases the form on the next loop turn when the application or a parent owns it.
    void Close();
    int ModalResult() const { return modalResult_; }
    // A non-zero result closes a modal form once the current handler has returned.
    void SetModalResult(int result);
    bool Modal() const { return inModal_; }

    // Handlers; forms override those their design binds.
    virtual void FormShow() {}
    virtual void FormClose(TCloseAction& action) {}
    virtual void FormCloseQuery(bool& canClose) {}

    // Creates a control owned by this form (in its client area) under its design name.
    template <class T, class... Args>
    T* Add(const std::string& name, Args&&... args) {
        auto* c = new T(client_, std::forward<Args>(args)...);  // owned by the Qt parent
        c->setObjectName(QString::fromStdString(name));
        return c;
    }
    // The same for a control inside another control (panel, page, scroll box).
    template <class T, class... Args>
    T* AddTo(QWidget* parent, const std::string& name, Args&&... args) {
        auto* c = new T(parent, std::forward<Args>(args)...);  // owned by the Qt parent
        c->setObjectName(QString::fromStdString(name));
        return c;
    }

    bool ownedByApplication_ = false;

protected:
    // A form whose destructor closes it calls this first, so that closing does not free it again.
    void BeginDestroy() { destroying_ = true; }
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CheckModalResult();
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    int modalResult_ = mrNone;
    bool inModal_ = false;
    bool closing_ = false;
    bool freeAfterModal_ = false;
    bool destroying_ = false;
    QWidget* activeControl_ = nullptr;
};

// The window as it looks (with a title strip showing the caption) saved as a PNG file.
bool SaveFormPng(QWidget& form, const std::string& path);

}  // namespace ui
