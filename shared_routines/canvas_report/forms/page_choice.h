#pragma once
// A page list of the engine on a combo box; changes from code run no handler, as on the
// platform.
#include "platform/ui/controls.h"
#include "shared_routines/canvas_report/canvas_report.h"

namespace sestavy {

class TComboChoice : public TPageChoice {
public:
    explicit TComboChoice(ui::TComboBox* box) : box_(box) {}
    void Clear() override;
    void Add(const std::string& item) override;
    int Count() const override { return box_->count(); }
    int ItemIndex() const override { return box_->ItemIndex(); }
    void SetItemIndex(int i) override;
    std::string Text() const override { return box_->ItemIndex() >= 0 ? box_->Text() : std::string(); }

private:
    ui::TComboBox* box_;
};

}  // namespace sestavy
