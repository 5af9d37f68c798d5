#pragma once
// Entry controls that take Enter for Tab, so that Enter moves on to the next control.
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QLineEdit>

// Installs the Enter-as-Tab handling on a control (and on the edit inside a combo box).
void EnterJakoTab(QWidget* control);

class TKEdit : public ui::TEdit {
public:
    explicit TKEdit(QWidget* parent, ui::TEditMode mode = ui::TEditMode::Text);
};

class TKMaskEdit : public ui::TEdit {
public:
    explicit TKMaskEdit(QWidget* parent, const std::string& mask = {});
};

// The data-aware variants: the same handling; the data link comes from the dataset forms.
class TKDBEdit : public TKEdit {
public:
    using TKEdit::TKEdit;
};

class TKComboBox : public ui::TComboBox {
public:
    explicit TKComboBox(QWidget* parent, bool dropDownList = false);
};

class TKDBComboBox : public TKComboBox {
public:
    using TKComboBox::TKComboBox;
};
