/*
 * Makes Enter act as Tab in entry controls: an event filter swallows the Enter press and sends its
 * control a Tab press instead, and the control constructors below install it on themselves.
 */
#include "data_sources/forms/entry_controls.h"

#include <QApplication>
#include <QKeyEvent>

namespace {
// Turns a pressed Enter into a pressed Tab for the control it watches; other keys pass.
class EnterToTab : public QObject {
public:
    EnterToTab(QWidget* control) : QObject(control), control_(control) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        // The keypad flag goes because it belongs to the numeric Enter; Shift stays, so
        // Shift+Enter moves back. The Tab passes this filter again and is let through.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, k->modifiers() & ~Qt::KeypadModifier);
        QApplication::sendEvent(control_, &tab);
        return true;
    }

private:
    QWidget* control_;
};
}  // namespace

void EnterJakoTab(QWidget* control) {
    auto* filter = new EnterToTab(control);  // owned by the control
    control->installEventFilter(filter);
    // One filter serves both widgets, so an Enter caught in the inner edit still sends its Tab to
    // the combo box.
    if (auto* combo = dynamic_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}

TKEdit::TKEdit(QWidget* parent, ui::TEditMode mode) : ui::TEdit(parent, mode) { EnterJakoTab(this); }

TKMaskEdit::TKMaskEdit(QWidget* parent, const std::string& mask) : ui::TEdit(parent) {
    if (!mask.empty()) setInputMask(QString::fromStdString(mask));
    EnterJakoTab(this);
}

TKComboBox::TKComboBox(QWidget* parent, bool dropDownList) : ui::TComboBox(parent, dropDownList) { EnterJakoTab(this); }
