#pragma once
// TFSestCanvas: the recognised stands program's preview-and-print window of the printed list
// over its report (recognised_stands/stands_list.h). Non-modal, owned by the application, freed
// when closed; one at a time. Opened from the modal list grid, it stands above the grid.
#include <memory>

#include "platform/gfx/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/preview_controls.h"
#include "recognised_stands/stands_list.h"
#include "shared_routines/canvas_report/forms/print_notice.h"

namespace pelgon {

class TFSestCanvas : public ui::TForm, public ui::TOvladaniNahledu, public TSestavaUznanych {
public:
    TFSestCanvas();
    ~TFSestCanvas() override;

    ui::TComboBox* CBStranka;
    ui::TBitBtn* BBTisk;
    ui::TBitBtn* BBClose;

    void FormCreate();
    void FormClose(ui::TCloseAction& action) override;
    using TSestavaUznanych::SBOnClick;
    void SBOnClick(QObject* Sender);

    sestavy::TPageChoice& PageChoice() override { return *pageChoice_; }
    gfx::TCanvas& PictureCanvas() override { return picture_->Canvas(); }
    void NewPagePicture() override;
    void SetPictureVisible(bool on) override;
    void ShowPrintNotice() override { notice_.Ukaz(); }
    void ClosePrintNotice() override { notice_.Zavri(); }
    void SetCaption(const std::string& caption) override { ui::TForm::SetCaption(caption); }
    std::string Caption() const override { return ui::TForm::Caption(); }
    void ShowPreview() override;
    void Release() override;

    // The picture the page is drawn on; Image1 shows a copy of it.
    gfx::TPagePicture& Picture() { return *picture_; }

private:
    std::unique_ptr<sestavy::TPageChoice> pageChoice_;
    std::unique_ptr<gfx::TPagePicture> picture_;
    sestavy::THlaseniTiskuOkno notice_;
};

// The printed list (the grid's "Tisková sestava"): the window shown, or nil when the table is
// missing (with its message), the list is open already, or the table cannot be read (with the
// error, the window freed).
TFSestCanvas* ZobrazSestavuUznanych();

}  // namespace pelgon
