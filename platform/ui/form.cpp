/*
 * Implements a window base on QDialog: a client widget below an optional menu bar, and one close
 * path shared by code, the window system and Escape. Close asks FormCloseQuery and then FormClose,
 * and either may keep the form open; otherwise it ends a modal run with done, or hides or
 * minimizes the form. closeEvent leads back to Close, as does reject when no cancel button can be
 * clicked. In a modal run modalResult_ carries the answer: SetModalResult queues a check, Close
 * settles the value and ShowModal returns it.
 */
#include "platform/ui/form.h"

#include "platform/ui/application.h"
#include "platform/ui/controls.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace ui {

namespace {
QColor ToQColor(gfx::TColor c) { return QColor(gfx::GetRValue(c), gfx::GetGValue(c), gfx::GetBValue(c)); }
}  // namespace

TForm::TForm(QWidget* parent) : QDialog(parent) {
    EnsureApplication();
    client_ = new QWidget(this);  // owned by the form
    client_->setObjectName("client");
    // Forms are designed in MS Sans Serif 8 pt unless they say otherwise.
    gfx::TFont f;
    f.Name = "MS Sans Serif";
    f.SetSize(8);
    SetFormFont(f);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

TForm::~TForm() {
    if (ownedByApplication_) detail::Forget(this);
    if (MainForm() == this) SetMainForm(nullptr);
}

// The size is that of the client area, so the window is taller by the menu bar: 400 x 300 with a
// bar 20 high makes a form of 400 x 320. Equal minimum and maximum sizes mark a form fixed by
// SetBorderStyle, which has to be fixed anew at the new size because resize could not leave the
// old limits.
void TForm::SetClientSize(int width, int height) {
    int top = menuBar_ ? menuBar_->sizeHint().height() : 0;
    client_->setGeometry(0, top, width, height);
    if (menuBar_) menuBar_->setGeometry(0, 0, width, top);
    if (minimumSize() == maximumSize() && minimumWidth() > 0) setFixedSize(width, height + top);
    else resize(width, height + top);
}

int TForm::ClientWidth() const { return client_->width(); }
int TForm::ClientHeight() const { return client_->height(); }

void TForm::SetBorderStyle(TBorderStyle style, bool borderIcons) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (style != TBorderStyle::bsNone) flags |= Qt::WindowTitleHint;
    if (borderIcons) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style == TBorderStyle::bsSizeable) flags |= Qt::WindowMinMaxButtonsHint;
    if (style == TBorderStyle::bsNone) flags = Qt::Dialog | Qt::FramelessWindowHint;
    // The flags are built from nothing, so the stay-on-top flag is read first and carried over.
    const bool top = windowFlags() & Qt::WindowStaysOnTopHint;
    setWindowFlags(flags | (top ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
    if (style == TBorderStyle::bsSizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setSizeGripEnabled(true);
    } else {
        setFixedSize(size());
    }
}

void TForm::SetFormFont(const gfx::TFont& font) {
    setFont(gfx::ToQFont(font, gfx::ScreenPixelsPerInch));
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(font.Color));
    setPalette(p);
}

void TForm::SetColor(gfx::TColor color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(color));
    setPalette(p);
    setAutoFillBackground(true);
}

void TForm::CenterOnScreen() {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r = s->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

void TForm::SetStayOnTop(bool on) {
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

void TForm::SetMenu(TMainMenu* menu) {
    menuBar_ = menu ? menu->Bar() : nullptr;
    if (menuBar_) menuBar_->setParent(this);
    // Laying out again with the current client size keeps the area of the controls and lets the
    // window height take up the bar.
    SetClientSize(client_->width(), client_->height());
}

int TForm::ShowModal() {
    EnsureApplication();
    modalResult_ = mrNone;
    inModal_ = true;
    freeAfterModal_ = false;
    setModal(true);
    exec();
    inModal_ = false;
    const int result = modalResult_ == mrNone ? mrCancel : modalResult_;
    // deleteLater waits for the event loop, so the caller can still read the form's controls right
    // after ShowModal returns.
    if (freeAfterModal_ && !destroying_ && (ownedByApplication_ || parentWidget())) deleteLater();
    return result;
}

void TForm::Show() {
    EnsureApplication();
    show();
    raise();
}

void TForm::Close() {
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        // A refused close also drops the pending result, so the modal run goes on as if no answer
        // had been given.
        if (inModal_) modalResult_ = mrNone;
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    FormClose(action);
    if (action == TCloseAction::caNone) {
        if (inModal_) modalResult_ = mrNone;
        return;
    }
    // A close event raised by done or hide below is then accepted by closeEvent instead of
    // starting Close a second time.
    closing_ = true;
    if (inModal_) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        // Only noted here: ShowModal still uses the members once done has ended exec, so it does
        // the freeing itself.
        freeAfterModal_ = action == TCloseAction::caFree;
        done(modalResult_);
    } else if (action == TCloseAction::caMinimize) {
        showMinimized();
    } else {
        hide();
        if (MainForm() == this) Terminate();
        // Only a form that the application or a parent owns can be freed.
        if (action == TCloseAction::caFree && !destroying_ && (ownedByApplication_ || parentWidget())) deleteLater();
    }
    closing_ = false;
}

// The check is queued so that the calling handler finishes before the form closes. The form is the
// timer's context object, so a form destroyed in the meantime gets no call.
void TForm::SetModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone && inModal_)
        QTimer::singleShot(0, this, [this] { CheckModalResult(); });
}

void TForm::CheckModalResult() {
    // Tested again because several checks may be queued, or the result reset since. After done the
    // form is hidden, which stops a late check even before ShowModal clears inModal_.
    if (inModal_ && modalResult_ != mrNone && isVisible()) Close();
}

void TForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events from the window system, such as a restore after minimizing, must not run
    // FormShow again.
    if (event->spontaneous()) return;
    if (activeControl_) activeControl_->setFocus();
    FormShow();
}

void TForm::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // The event itself never closes the window; Close decides and hides it.
    event->ignore();
    Close();
}

void TForm::reject() {
    // Escape: the cancel button when the form has one, else a plain close.
    for (auto* q : findChildren<QPushButton*>()) {
        auto* b = dynamic_cast<TButton*>(q);
        if (b && b->Cancel && b->isVisible() && b->isEnabled()) {
            b->click();
            return;
        }
    }
    Close();
}

void TForm::keyPressEvent(QKeyEvent* event) { QDialog::keyPressEvent(event); }

// Adds a one-pixel frame and a title strip to the grabbed form. A 400 x 300 form gives a 402 x 323
// picture: the strip fills rows 1 to 21 and the body starts at row 22, leaving the last row as
// frame. The result is false when the file can't be written.
bool SaveFormPng(QWidget& form, const std::string& path) {
    form.ensurePolished();
    QPixmap body = form.grab();
    const int strip = 22;
    QPixmap out(body.width() + 2, body.height() + strip + 1);
    out.fill(QColor(120, 120, 120));
    QPainter p(&out);
    p.fillRect(QRect(1, 1, body.width(), strip - 1), QColor(31, 78, 140));
    QFont f("Liberation Sans");
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(7, 1, body.width() - 8, strip - 1), Qt::AlignVCenter | Qt::AlignLeft, form.windowTitle());
    p.drawPixmap(1, strip, body);
    p.end();
    return out.save(QString::fromStdString(path), "PNG");
}

}  // namespace ui
