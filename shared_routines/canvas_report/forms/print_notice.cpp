/*
 * Creates the window when shown and relies on QPointer becoming null once it is destroyed, so
 * closing and destruction skip a window already gone.
 */
#include "shared_routines/canvas_report/forms/print_notice.h"

#include "framework/forms/small_forms.h"
#include "platform/ui/application.h"

namespace sestavy {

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

}  // namespace sestavy
