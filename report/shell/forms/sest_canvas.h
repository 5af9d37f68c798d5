#pragma once
// TFSestCanvas: the preview-and-print window of the report program's list reports over the
// canvas report engine (report/shell/lists/canvas_report.h). Non-modal, owned by the
// application, freed when closed; at most one per report key (the opener's rule).
#include <memory>

#include "platform/gfx/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/preview_controls.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/forms/print_notice.h"
#include "report/shell/lists/canvas_report.h"

namespace dexa {

class TFSestCanvas : public ui::TForm, public ui::TOvladaniNahledu, public TCanvasReport {
public:
    TFSestCanvas();
    ~TFSestCanvas() override;

    ui::TComboBox* CBStranka;
    ui::TCheckBox* CBPageNumber;
    ui::TLabel* Label2;
    ui::TSpinEdit* SEFirstPageNum;
    ui::TLabel* LabelTiskOd;
    ui::TLabel* LabelTiskDo;
    ui::TComboBox* CBTiskOd;
    ui::TComboBox* CBTiskDo;
    ui::TBitBtn* BBTisk;
    ui::TButton* SpeedButton1;
    ui::TBitBtn* BBClose;
    TFDexaGlo::TPrinterSetupDialog PrintDialog1;  // on the form, not used

    void FormCreate();
    void FormClose(ui::TCloseAction& action) override;
    void SEFirstPageNumChange();
    using TCanvasReport::SBOnClick;
    void SBOnClick(QObject* Sender);
    void SpeedButton1Click();

    TPageChoice& PageChoice() override { return *pageChoice_; }
    TPageChoice& PrintFromChoice() override { return *printFrom_; }
    TPageChoice& PrintToChoice() override { return *printTo_; }
    int FirstPageNumValue() const override { return SEFirstPageNum->Value(); }
    gfx::TCanvas& PictureCanvas() override { return picture_->Canvas(); }
    void NewPagePicture() override;
    void SetPictureVisible(bool on) override;
    void ShowPrintRange(bool on) override;
    void ShowPrintNotice() override;
    void ClosePrintNotice() override;
    void SetCaption(const std::string& caption) override { ui::TForm::SetCaption(caption); }
    std::string Caption() const override { return ui::TForm::Caption(); }
    void ShowPreview() override { Show(); }
    void Release() override;

    // The picture the page is drawn on; Image1 shows a copy of it.
    gfx::TPagePicture& Picture() { return *picture_; }

private:
    std::unique_ptr<TPageChoice> pageChoice_, printFrom_, printTo_;
    std::unique_ptr<gfx::TPagePicture> picture_;
    THlaseniTiskuOkno notice_;
};

// Makes the openers of the list reports create this form.
void InstallSestCanvas();

}  // namespace dexa
