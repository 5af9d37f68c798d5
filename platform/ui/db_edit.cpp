/*
 * Keeps a line edit and one dataset field in step. Data events and a change of source or field run
 * Reload, which copies the field into the box. User input runs Edited, which opens the record and
 * sets modified_, and UpdateRecord later carries the text back. While modified_ is set and the
 * record is open, data events leave the box alone.
 */
#include "platform/ui/db_edit.h"

#include "platform/ui/controls.h"

namespace ui {

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString&) { Edited(); });
}

TDBEdit::~TDBEdit() { link_.SetDataSource(nullptr); }

void TDBEdit::SetDataSource(db::TDataSource* source) {
    link_.SetDataSource(source);
    Reload();
}

void TDBEdit::SetDataField(const std::string& name) {
    field_ = name;
    Reload();
}

db::TField* TDBEdit::Field() const {
    db::TDataSet* ds = link_.Source() ? link_.Source()->DataSet() : nullptr;
    return ds && ds->Active() ? ds->FindField(field_) : nullptr;
}

std::string TDBEdit::Text() const { return S(text()); }

void TDBEdit::Type(const std::string& text) {
    if (isReadOnly()) return;
    setText(Q(text));
    Edited();
}

void TDBEdit::Edited() {
    db::TField* f = Field();
    if (!f || updating_) return;
    db::TDataSet* ds = f->DataSet();
    if (ds->State() == db::dsBrowse) {
        // modified_ is still false here, so an event from Edit passes the check in DataEvent and
        // Reload overwrites the box.
        const std::string typed = Text();
        ds->Edit();  // shows the row again: the typed text is put back
        updating_ = true;
        setText(Q(typed));
        updating_ = false;
    }
    modified_ = true;
}

void TDBEdit::UpdateRecord() {
    db::TField* f = Field();
    if (!f || !modified_) return;
    // If this raises, modified_ stays set and the text still counts as waiting.
    f->SetAsString(Text());
    modified_ = false;
}

void TDBEdit::Reload() {
    db::TField* f = Field();
    updating_ = true;
    // The limit comes before the text because QLineEdit cuts text to the limit in force: after a
    // field of size 5, a longer value would lose its tail.
    setMaxLength(f && f->DataType == db::ftString && f->Size > 0 ? f->Size : 32767);
    setText(f ? Q(f->Text()) : QString());
    updating_ = false;
    modified_ = false;
}

void TDBEdit::Link::DataEvent(db::TDataEvent, db::TField*) {
    // While the typed text waits for the post, the row's other changes leave it.
    db::TField* f = edit_->Field();
    if (edit_->modified_ && f && f->DataSet()->State() != db::dsBrowse) return;
    edit_->Reload();
}

}  // namespace ui
