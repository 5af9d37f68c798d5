#pragma once
// TDBNavigator: the row of ten buttons that moves through a data source's dataset and edits it
// (first, prior, next, last, insert, delete, edit, post, cancel, refresh). A refused step is
// shown as an error with the data layer's message; the dataset stays as it was.
#include <QWidget>

#include <array>
#include <string>

#include "platform/db/dataset.h"
#include "platform/ui/controls.h"

namespace ui {

enum class TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };

class TDBNavigator : public QWidget {
public:
    explicit TDBNavigator(QWidget* parent);

    void SetDataSource(db::TDataSource* source) { source_ = source; }
    db::TDataSource* DataSource() const { return source_; }
    // The buttons' hints in button order.
    void SetHints(const std::array<std::string, 10>& hints);
    TButton* Button(TNavigateBtn b) const { return buttons_[static_cast<int>(b)]; }
    // What a press of the button does.
    void BtnClick(TNavigateBtn b);

private:
    db::TDataSource* source_ = nullptr;
    std::array<TButton*, 10> buttons_{};
};

}  // namespace ui
