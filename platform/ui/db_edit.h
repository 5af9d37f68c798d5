#pragma once
// TDBEdit: an edit box over one field of a data source's current row. It shows the field's
// text and is as long as the field's size (a text field). Typing puts the dataset into edit;
// the typed text reaches the field with UpdateRecord, which the form's post calls (a dataset's
// BeforePost), so a text the field cannot take raises there and the row is not posted.
#include <QLineEdit>

#include <string>

#include "platform/db/dataset.h"

namespace ui {

class TDBEdit : public QLineEdit {
public:
    explicit TDBEdit(QWidget* parent);
    ~TDBEdit() override;

    void SetDataSource(db::TDataSource* source);
    void SetDataField(const std::string& name);
    std::string DataField() const { return field_; }
    db::TField* Field() const;
    std::string Text() const;
    // What a user does: types the box's whole text (nothing in a read-only box).
    void Type(const std::string& text);
    bool Modified() const { return modified_; }
    // A typed text into the field; raises the field's conversion error, the text staying.
    void UpdateRecord();

private:
    class Link : public db::TDataLink {
    public:
        explicit Link(TDBEdit* e) : edit_(e) {}
        void DataEvent(db::TDataEvent event, db::TField* field) override;

    private:
        TDBEdit* edit_;
    };
    void Reload();
    void Edited();

    Link link_{this};
    std::string field_;
    bool modified_ = false;
    bool updating_ = false;
};

}  // namespace ui
