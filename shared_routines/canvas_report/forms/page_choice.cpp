/*
 * Changes the combo box with its signals blocked for the length of each call, so that refilling or
 * selecting does not start a page change.
 */
#include "shared_routines/canvas_report/forms/page_choice.h"

#include <QSignalBlocker>

namespace sestavy {

void TComboChoice::Clear() {
    const QSignalBlocker quiet(box_);
    box_->clear();
}

void TComboChoice::Add(const std::string& item) {
    const QSignalBlocker quiet(box_);
    box_->AddItem(item);
}

void TComboChoice::SetItemIndex(int i) {
    const QSignalBlocker quiet(box_);
    box_->SetItemIndex(i >= 0 && i < box_->count() ? i : -1);
}

}  // namespace sestavy
