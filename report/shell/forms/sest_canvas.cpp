#include "report/shell/forms/sest_canvas.h"

#include <QSignalBlocker>

#include <climits>

#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/forms/page_image.h"
#include "report/shell/lists/report_opener.h"
#include "report/shell/report_state.h"

namespace dexa {

namespace {

// A page list on a combo box; changes from code run no handler, as on the platform.
class TComboChoice : public TPageChoice {
public:
    explicit TComboChoice(ui::TComboBox* box) : box_(box) {}
    void Clear() override {
        const QSignalBlocker quiet(box_);
        box_->clear();
    }
    void Add(const std::string& item) override {
        const QSignalBlocker quiet(box_);
        box_->AddItem(item);
    }
    int Count() const override { return box_->count(); }
    int ItemIndex() const override { return box_->ItemIndex(); }
    void SetItemIndex(int i) override {
        const QSignalBlocker quiet(box_);
        box_->SetItemIndex(i >= 0 && i < box_->count() ? i : -1);
    }
    std::string Text() const override { return box_->ItemIndex() >= 0 ? box_->Text() : std::string(); }

private:
    ui::TComboBox* box_;
};

ui::TButton* SpeedButton(ui::TForm& f, QWidget* parent, const std::string& name, const std::string& glyph,
                         const std::string& hint) {
    auto* b = f.AddTo<ui::TButton>(parent, name, glyph);
    b->setFlat(true);
    b->setToolTip(ui::Q(hint));
    return b;
}

gfx::TFont FormFont() {
    gfx::TFont f;
    f.Name = "MS Sans Serif";
    f.SetSize(8);
    return f;
}

}  // namespace

TFSestCanvas::TFSestCanvas() {
    SetName("FSestCanvas");
    SetCaption("Náhled sestavy");
    SetClientSize(809, 462);
    setMinimumSize(600, 300);
    SetFormFont(FormFont());

    Panel1 = Add<ui::TPanel>("Panel1");
    ui::SetBounds(Panel1, 0, 407, 809, 55);
    ui::SetAlign(Panel1, ui::TAlign::alBottom);
    ScrollBox1 = Add<ui::TScrollBox>("ScrollBox1");
    ui::SetAlign(ScrollBox1, ui::TAlign::alClient);
    Image1 = AddTo<ui::TImage>(ScrollBox1->Area(), "Image1");

    Label1 = AddTo<ui::TLabel>(Panel1, "Label1", "Výběr stránky v náhledu");
    ui::SetBounds(Label1, 8, 4, 140, 13);
    Panel2 = AddTo<ui::TPanel>(Panel1, "Panel2");
    ui::SetBounds(Panel2, 8, 20, 124, 30);
    SBFirst = SpeedButton(*this, Panel2, "SBFirst", "|<", "Na první stránku");
    SBPrior = SpeedButton(*this, Panel2, "SBPrior", "<", "Na předcházející stránku");
    SBNext = SpeedButton(*this, Panel2, "SBNext", ">", "Na následující stránku");
    SBLast = SpeedButton(*this, Panel2, "SBLast", ">|", "Na poslední stránku");
    int x = 2;
    for (ui::TButton* b : {SBFirst, SBPrior, SBNext, SBLast}) {
        ui::SetBounds(b, x, 2, 29, 26);
        x += 30;
        b->OnClick = [this, b] { SBOnClick(b); };
    }
    CBStranka = AddTo<ui::TComboBox>(Panel1, "CBStranka");
    ui::SetBounds(CBStranka, 140, 24, 60, 21);
    CBStranka->setToolTip(ui::Q("Výběr stránky podle pořadí"));
    CBStranka->OnChange = [this] { CBStrankaChange(); };

    CBPageNumber = AddTo<ui::TCheckBox>(Panel1, "CBPageNumber", "Číslovat");
    ui::SetBounds(CBPageNumber, 212, 26, 64, 17);
    Label2 = AddTo<ui::TLabel>(Panel1, "Label2", "od:");
    ui::SetBounds(Label2, 280, 28, 20, 13);
    SEFirstPageNum = AddTo<ui::TSpinEdit>(Panel1, "SEFirstPageNum", 1, 100, 1);
    ui::SetBounds(SEFirstPageNum, 302, 24, 50, 22);
    SEFirstPageNum->OnChange = [this] { SEFirstPageNumChange(); };
    LabelTiskOd = AddTo<ui::TLabel>(Panel1, "LabelTiskOd", "Tisknout stránky od:");
    ui::SetBounds(LabelTiskOd, 360, 6, 110, 13);
    LabelTiskDo = AddTo<ui::TLabel>(Panel1, "LabelTiskDo", "Tisknout stránky do:");
    ui::SetBounds(LabelTiskDo, 360, 32, 110, 13);
    CBTiskOd = AddTo<ui::TComboBox>(Panel1, "CBTiskOd");
    ui::SetBounds(CBTiskOd, 472, 2, 60, 21);
    CBTiskDo = AddTo<ui::TComboBox>(Panel1, "CBTiskDo");
    ui::SetBounds(CBTiskDo, 472, 28, 60, 21);
    for (ui::TComboBox* c : {CBTiskOd, CBTiskDo}) c->setToolTip(ui::Q("Výběr stránek k tisku"));
    for (QWidget* w : std::initializer_list<QWidget*>{CBPageNumber, Label2, SEFirstPageNum, LabelTiskOd, LabelTiskDo,
                                                      CBTiskOd, CBTiskDo})
        w->hide();

    BBTisk = AddTo<ui::TBitBtn>(Panel1, "BBTisk", "Tisk");
    ui::SetBounds(BBTisk, 560, 14, 80, 28);
    BBTisk->setToolTip(ui::Q("Tisk na výchozí tiskárnu"));
    BBTisk->OnClick = [this] { BBTiskClick(); };
    SpeedButton1 = SpeedButton(*this, Panel1, "SpeedButton1", "Menu", "Aktivuje hlavní nabídku aplikace.");
    ui::SetBounds(SpeedButton1, 648, 14, 44, 28);
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    BBClose = AddTo<ui::TBitBtn>(Panel1, "BBClose", "Návrat", ui::TBitBtnKind::bkClose);
    ui::SetBounds(BBClose, 704, 14, 96, 28);
    BBClose->setToolTip(ui::Q("Ukončení náhledu"));
    BBClose->OnClick = [this] { Close(); };

    pageChoice_ = std::make_unique<TComboChoice>(CBStranka);
    printFrom_ = std::make_unique<TComboChoice>(CBTiskOd);
    printTo_ = std::make_unique<TComboChoice>(CBTiskDo);
    picture_ = std::make_unique<gfx::TPagePicture>(SirkaStrankyPalce, VyskaStrankyPalce, gfx::ScreenPixelsPerInch);
    ZapisOkno(static_cast<TCanvasReport*>(this), "TFSestCanvas", {}, [this] { Close(); });
    FormCreate();
}

TFSestCanvas::~TFSestCanvas() {
    // The controls go with the window after the engine; nothing may call back into it then.
    CBStranka->OnChange = nullptr;
    SEFirstPageNum->OnChange = nullptr;
}

void TFSestCanvas::FormCreate() {
    ui::ProcessMessages();
    SEFirstPageNum->setMaximum(INT_MAX);
    FirstPageNumber = SEFirstPageNum->Value();
    Mira = std::make_unique<TOMira>();
    GroupField.clear();
}

void TFSestCanvas::FormClose(ui::TCloseAction& action) {
    if (Query1.Active()) Query1.Close();
    ui::ProcessMessages();
    Mira.reset();
    action = ui::TCloseAction::caFree;
}

void TFSestCanvas::SEFirstPageNumChange() { FirstPageNumber = SEFirstPageNum->Value(); }

void TFSestCanvas::SBOnClick(QObject* Sender) { SBOnClick(Sender->objectName().toStdString()); }

void TFSestCanvas::SpeedButton1Click() {
    if (ui::TForm* main = ui::MainForm()) {
        main->raise();
        main->activateWindow();
    }
}

void TFSestCanvas::NewPagePicture() {
    NovyObrazStranky(Image1, Landscape);
    picture_ = std::make_unique<gfx::TPagePicture>(SirkaStrankyPalce, VyskaStrankyPalce, gfx::ScreenPixelsPerInch,
                                                   Landscape);
}

void TFSestCanvas::SetPictureVisible(bool on) {
    if (on) {
        Image1->SetPicture(*picture_);
        ScrollBox1->FitArea();
    }
    Image1->setVisible(on);
}

void TFSestCanvas::ShowPrintNotice() { notice_.Ukaz(); }

void TFSestCanvas::ClosePrintNotice() { notice_.Zavri(); }

void TFSestCanvas::Release() { ui::FreeForm(this); }

void InstallSestCanvas() {
    SetPreviewFactory([]() -> TCanvasReport* { return ui::CreateForm<TFSestCanvas>(); });
}

}  // namespace dexa
