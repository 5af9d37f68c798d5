/*
 * Shows the printing notice as a window created by Ukaz and closed by Zavri; the destructor frees
 * one still there.
 */
#include "report/shell/forms/print_notice.h"

#include "framework/forms/small_forms.h"
#include "platform/ui/application.h"

namespace dexa {

THlaseniTiskuOkno::~THlaseniTiskuOkno() {
    if (okno_) ui::FreeForm(okno_.data());
}

void THlaseniTiskuOkno::Ukaz() {
    okno_ = ui::CreateForm<TFHlTisk>();
    okno_->Show();
}

void THlaseniTiskuOkno::Zavri() {
    if (okno_) okno_->Close();
}

}  // namespace dexa
