#pragma once
// TFSestCanvas: the field notebook's preview-and-print window over its engine
// (notebook/preview.h), for the filled notebook or the empty form. Non-modal, owned by the
// application, freed when closed; at most one per key, both kinds may be open at once.
#include <QPointer>

#include <memory>

#include "notebook/preview.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/preview_controls.h"
#include "platform/ui/service/open_windows.h"

class TFHlTisk;

namespace trisvan {

using ui::JeNahledOtevren;

class TFSestCanvas : public ui::TForm, public ui::TOvladaniNahledu, public TNahledZapisniku {
public:
    TFSestCanvas();
    ~TFSestCanvas() override;

    ui::TComboBox* CBStranka;
    ui::TLabel* Label4;
    ui::TLabel* Label5;
    ui::TLabel* Label6;
    ui::TLabel* Label7;
    ui::TComboBox* CBTiskOd;
    ui::TComboBox* CBTiskDo;
    ui::TLabel* Label3;
    ui::TComboBox* ComboBoxPocetListu;
    ui::TBitBtn* BBTisk;
    ui::TBitBtn* BBClose;

    void FormCreate();
    void FormClose(ui::TCloseAction& action) override;
    using TNahledZapisniku::SBOnClick;
    void SBOnClick(QObject* Sender);
    // A text that is not a whole number above 0 becomes "1".
    void ComboBoxPocetListuChange();

    gfx::TCanvas& PictureCanvas() override { return picture_->Canvas(); }
    void NovyObraz() override;
    void ZobrazObraz(bool on) override;
    void SeznamyZmeneny() override;
    std::string TextPoctuListu() const override { return ComboBoxPocetListu->Text(); }
    void UkazOznameniTisku() override;
    void ZavriOznameniTisku() override;

    // The picture the page is drawn on; Image1 shows a copy of it.
    gfx::TPagePicture& Picture() { return *picture_; }

private:
    std::unique_ptr<gfx::TPagePicture> picture_;
    QPointer<TFHlTisk> notice_;
};

// The empty form under the key "FormTrisvan" (menu "Prázdný formulář"), the filled notebook
// under "SCTrisvan" (menu "Tisk"): nothing when the key's window is open; the filled one shows
// "Dosud nebyl proveden výpočet !!!" without Trisvan.DB in the output folder. The window shown,
// or nil. A window whose table cannot be read goes again before the error reaches the caller.
TFSestCanvas* ZobrazPrazdnyFormular();
TFSestCanvas* ZobrazZapisnik();

}  // namespace trisvan
