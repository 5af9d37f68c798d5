/*
 * Builds the windows of the SQL maintenance in code and joins them to the logic that asks through
 * them. The three small dialogs run modally inside adapter objects: an adapter creates the form as
 * a local, fills its controls, waits for the close and hands back the answer. TFDtbVyb works
 * differently: it inherits its data part, so a button runs an inherited handler and Ukaz then
 * copies the resulting state into the labels, the memo and the visibility of buttons. For the
 * maintenance to ask through these dialogs, PripojDialogyUdrzbySql has to have run first.
 */
#include "data_sources/forms/sql_unit_parts_forms.h"

#include "data_sources/forms/sql_forest_db_forms.h"
#include <QEvent>

#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace {

const char* const kNeniVPoradku = "Zadání není v pořádku.";

// The handler is kept in the button and runs long after this call, so what it captures must live
// as long as the button. The callers capture the form the button is added to.
ui::TButton* Tlacitko(ui::TForm& f, const char* name, const char* caption, int left, int top, int width, std::function<void()> click) {
    auto* b = f.Add<ui::TButton>(name, caption);
    ui::SetBounds(b, left, top, width, 25);
    b->OnClick = std::move(click);
    return b;
}

}  // namespace

// ---- TFVybLHCID ----

TFVybLHCID::TFVybLHCID() {
    SetName("FVybLHCID");
    SetCaption("Zadej LHC");
    SetClientSize(260, 120);
    SetBorderStyle(ui::TBorderStyle::bsDialog);
    Label1 = Add<ui::TLabel>("Label1", "LHC_KOD :");
    Label2 = Add<ui::TLabel>("Label2", "LHC_KOD_ID :");
    ELHC_KOD = Add<ui::TEdit>("ELHC_KOD");
    ELHC_KOD_ID = Add<ui::TEdit>("ELHC_KOD_ID");
    ui::SetBounds(Label1, 16, 16, 90, 16);
    ui::SetBounds(ELHC_KOD, 112, 12, 130, 22);
    ui::SetBounds(Label2, 16, 46, 90, 16);
    ui::SetBounds(ELHC_KOD_ID, 112, 42, 130, 22);
    ButOK = Tlacitko(*this, "ButOK", "OK", 72, 84, 80, [this] { ButOKClick(); });
    ButStorno = Tlacitko(*this, "ButStorno", "Storno", 162, 84, 80, [this] { ButStornoClick(); });
    ButOK->SetDefault(true);
    ButStorno->Cancel = true;
}

// Vysledek turns true only in ButOKClick, so after this reset a close by the window frame counts
// as Storno, also when the form is shown again.
void TFVybLHCID::FormShow() { Vysledek = false; }

void TFVybLHCID::ButOKClick() {
    // The trimmed text goes back into the edits because TVybLHCIDOkno reads the key from there
    // once the dialog is closed.
    ELHC_KOD->SetText(rtl::Trim(ELHC_KOD->Text()));
    ELHC_KOD_ID->SetText(rtl::Trim(ELHC_KOD_ID->Text()));
    // Leaving here keeps Vysledek false, so a user who gives up after the message still cancels.
    if (!CeleCisloZEditu(ELHC_KOD->Text()) || !CeleCisloZEditu(ELHC_KOD_ID->Text())) {
        ui::ShowMessage(kNeniVPoradku);
        return;
    }
    Vysledek = true;
    Close();
}

void TFVybLHCID::ButStornoClick() {
    Vysledek = false;
    Close();
}

// ---- TFUkonTrans ----

TFUkonTrans::TFUkonTrans() {
    SetName("FUkonTrans");
    SetCaption("Ukončení transakce");
    SetClientSize(330, 90);
    SetBorderStyle(ui::TBorderStyle::bsDialog);
    ButOK = Tlacitko(*this, "ButOK", "ANO - provést definitivně změny", 16, 14, 298, [this] { ButOKClick(); });
    ButStorno = Tlacitko(*this, "ButStorno", "NE - žádná ze změn nebude provedena", 16, 50, 298, [this] { ButStornoClick(); });
}

void TFUkonTrans::FormShow() { Vysledek = false; }

void TFUkonTrans::ButOKClick() {
    Vysledek = true;
    Close();
}

// Vysledek is still false from FormShow, so this button and the window frame give the same answer:
// the changes are not to be carried out.
void TFUkonTrans::ButStornoClick() { Close(); }

// ---- TFVyODDID ----

TFVyODDID::TFVyODDID() {
    SetName("FVyODDID");
    SetCaption("Výběr ODD_ID");
    SetClientSize(240, 250);
    SetBorderStyle(ui::TBorderStyle::bsDialog);
    Label1 = Add<ui::TLabel>("Label1", "Byla nalezena oddělění :");
    LODD = Add<ui::TLabel>("LODD");
    Label2 = Add<ui::TLabel>("Label2", "s níže uvedenými  ID:");
    DBGrid1 = Add<ui::TListBox>("DBGrid1");
    Label3 = Add<ui::TLabel>("Label3", "Nové nahrávat s ODD_ID:");
    EODD_IDNove = Add<ui::TEdit>("EODD_IDNove");
    ui::SetBounds(Label1, 12, 10, 150, 16);
    ui::SetBounds(LODD, 166, 10, 60, 16);
    ui::SetBounds(Label2, 12, 32, 200, 16);
    ui::SetBounds(DBGrid1, 12, 50, 214, 100);
    ui::SetBounds(Label3, 12, 160, 200, 16);
    ui::SetBounds(EODD_IDNove, 12, 178, 100, 22);
    Button1 = Tlacitko(*this, "Button1", "OK", 146, 212, 80, [this] { Button1Click(); });
    Button1->SetDefault(true);
}

// Only asks for the close; FormCloseQuery decides whether it happens.
void TFVyODDID::Button1Click() { Close(); }

// The check stands here and not in the button's handler, so closing by the window frame has to
// pass it too. The dialog has no cancel: it ends with a number in the edit.
void TFVyODDID::FormCloseQuery(bool& canClose) {
    // The value is bound as ODD_ID of every copied row.
    canClose = CeleCisloZEditu(EODD_IDNove->Text()).has_value();
    if (!canClose) ui::ShowMessage(kNeniVPoradku);
}

// ---- the dialogs as the maintenance asks them ----

namespace {

class TVybLHCIDOkno : public IVybLHCID {
public:
    // The udaje go in and out: they preset the edits and are overwritten with the edits' text even
    // after Storno, where that text may be unchecked. A caller must look at the result before
    // using them.
    bool ShowModal(TVybLHCIDUdaje& u) override {
        TFVybLHCID f;
        f.ELHC_KOD->SetText(u.ELHC_KOD);
        f.ELHC_KOD_ID->SetText(u.ELHC_KOD_ID);
        f.ShowModal();
        u.ELHC_KOD = f.ELHC_KOD->Text();
        u.ELHC_KOD_ID = f.ELHC_KOD_ID->Text();
        return f.Vysledek;
    }
};

class TUkonTransOkno : public IUkonTrans {
public:
    bool ShowModal() override {
        TFUkonTrans f;
        f.ShowModal();
        return f.Vysledek;
    }
};

class TVyODDIDOkno : public IVyODDID {
public:
    // The list only informs; the answer is the text of the edit, which starts as nabidka.
    // FormCloseQuery has already let it through as a whole number, so the caller gets digits as
    // text, without surrounding blanks.
    std::string ShowModal(int odd, const std::vector<int>& oddIds, const std::string& nabidka) override {
        TFVyODDID f;
        f.LODD->SetCaption(std::to_string(odd));
        for (int id : oddIds) f.DBGrid1->AddItem(std::to_string(id));
        f.EODD_IDNove->SetText(nabidka);
        f.ShowModal();
        return rtl::Trim(f.EODD_IDNove->Text());
    }
};

}  // namespace

// The setters get bare addresses, so the adapters are static and last until the program ends. A
// second call registers the same objects again.
void PripojDialogyUdrzbySql() {
    static TVybLHCIDOkno klic;
    static TUkonTransOkno konec;
    static TVyODDIDOkno oddId;
    SetVybLHCID(&klic);
    SetUkonTrans(&konec);
    SetVyODDID(&oddId);
    PripojVybBase();
}

// ---- TFDtbVyb ----

TFDtbVyb::TFDtbVyb() {
    SetName("FDtbVyb");
    SetClientSize(599, 499);
    auto label = [this](const char* name, const char* caption, int left, int top) {
        auto* l = Add<ui::TLabel>(name, caption);
        ui::SetBounds(l, left, top, 150, 16);
        return l;
    };
    Label1 = label("Label1", "LHC_KOD :", 8, 8);
    Label2 = label("Label2", "LHC_KOD_ID:", 8, 26);
    Label3 = label("Label3", "LHC_NAZ:", 8, 44);
    // The trailing l tells the label from the data part's text of the same name, which Ukaz copies
    // into it.
    LLHC_KODl = label("LLHC_KOD", "", 90, 8);
    LLHC_KOD_IDl = label("LLHC_KOD_ID", "", 90, 26);
    LLHC_NAZl = label("LLHC_NAZ", "", 90, 44);
    Label4 = label("Label4", "LHC do kterého se bude kopírovat :", 300, 8);
    Label4->setFixedWidth(290);
    LLHC_KODcopyl = label("LLHC_KODcopy", "", 300, 26);
    LLHC_KOD_IDCopyl = label("LLHC_KOD_IDCopy", "", 380, 26);
    LLHC_NAZcopyl = label("LLHC_NAZcopy", "", 300, 44);
    Label5 = label("Label5", "ODD:", 300, 62);
    LOddl = label("LOdd", "", 340, 62);
    Label6 = label("Label6", "ODD_ID:", 400, 62);
    Label7 = label("Label7", "Přiřazení ODD_ID :", 300, 80);
    LODD_IDl = label("LODD_ID", "", 420, 80);
    LMazanol = label("LMazano", "Mazáno", 8, 62);
    DBVyber = Add<ui::TDBGrid>("DBVyber");
    ui::SetBounds(DBVyber, 8, 100, 400, 250);
    // The grid reads the inherited query through this source, so it follows what the data part's
    // handlers open without being filled by Ukaz.
    SUVyber.SetDataSet(&QuVyber);
    DBVyber->SetDataSource(&SUVyber);
    InfoEditl = Add<ui::TEdit>("InfoEdit");
    ui::SetBounds(InfoEditl, 8, 356, 583, 22);
    RichEdit1l = Add<ui::TMemo>("RichEdit1");
    RichEdit1l->setLineWrapMode(QPlainTextEdit::NoWrap);  // both scroll bars
    ui::SetBounds(RichEdit1l, 8, 384, 583, 107);
    // One row per button: where its pointer goes, its name and caption, and the data part's method
    // it runs. The order is the order on screen, with the first top at 100 and the eleventh at 100
    // + 10 * 23 = 330.
    const struct {
        ui::TButton** button;
        const char* name;
        const char* caption;
        void (TFDtbVyb_Data::*click)();
    } buttons[] = {{&ButODD, "ButODD", "Výběr ODD", &TFDtbVyb_Data::ButODDClick},
                   {&ButPOR, "ButPOR", "Výběr POR", &TFDtbVyb_Data::ButPORClick},
                   {&ButPSK, "ButPSK", "Výběr PSK", &TFDtbVyb_Data::ButPSKClick},
                   {&Button1, "Button1", "Výběr BZL", &TFDtbVyb_Data::Button1Click},
                   {&Button2, "Button2", "Výběr JP", &TFDtbVyb_Data::Button2Click},
                   {&ButCopy, "ButCopy", "Kopíruj do jiného LHC", &TFDtbVyb_Data::ButCopyClick},
                   {&ButMove, "ButMove", "Přesuň do jiného LHC", &TFDtbVyb_Data::ButMoveClick},
                   {&ButDelete, "ButDelete", "Smaž", &TFDtbVyb_Data::ButDeleteClick},
                   {&ButDeleteBezBZL, "ButDeleteBezBZL", "Smaž por.půdu", &TFDtbVyb_Data::ButDeleteBezBZLClick},
                   {&ButTrans, "ButTrans", "Ukonči transakci", &TFDtbVyb_Data::ButTransClick},
                   {&ButDestinLHC, "ButDestinLHC", "LHC do něhož se kopíruje", &TFDtbVyb_Data::ButDestinLHCClick}};
    int top = 100;
    for (const auto& b : buttons) {
        // Copied because the table and b end with the constructor, while the lambda runs at a
        // later click.
        auto click = b.click;
        *b.button = Tlacitko(*this, b.name, b.caption, 416, top, 175, [this, click] {
            try {
                (this->*click)();
            } catch (const rtl::Exception& e) {
                ui::ShowError(e.Message);  // the application's report; the transaction stays open
            }
            // Runs after a failure as well, so the window shows the state the handler got to.
            Ukaz();
        });
        top += 23;
    }
    progress_ = std::make_unique<TPrubehVEditu>(InfoEditl);
    // The data part holds only a bare pointer; progress_ owns the object.
    InfoEdit = progress_.get();
    Ukaz();
}

// The members go before the base parts. The grid, a child of the form, outlives SUVyber and so
// must let go of it first, and the data part must not keep a pointer to the freed progress line.
TFDtbVyb::~TFDtbVyb() {
    DBVyber->SetDataSource(nullptr);
    InfoEdit = nullptr;
    BeginDestroy();
}

// The data part prepares its state first; Ukaz can only show what is already there.
void TFDtbVyb::FormShow() {
    TFDtbVyb_Data::FormShow();
    Ukaz();
}

void TFDtbVyb::FormClose(ui::TCloseAction& action) {
    // The window is hidden and not freed, so Zobraz can bring the same one back.
    action = ui::TCloseAction::caHide;
    TFDtbVyb_Data::FormClose();
}

// The exception is stopped here because it must not travel through Qt's event dispatch. The event
// then still goes to the form for its normal handling.
bool TFDtbVyb::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        try {
            FormActivate();
        } catch (const rtl::Exception& ex) {
            ui::ShowError(ex.Message);
        }
    }
    return ui::TForm::event(e);
}

// Works for a hidden, minimised or covered window alike. Activating it also leads to FormActivate
// through event.
void TFDtbVyb::Zobraz() {
    if (isMinimized()) showNormal();
    Show();
    raise();
    activateWindow();
}

void TFDtbVyb::Ukaz() {
    // Qualified, as the form has a Caption of its own.
    SetCaption(TFDtbVyb_Data::Caption);
    LLHC_KODl->SetCaption(LLHC_KOD);
    LLHC_KOD_IDl->SetCaption(LLHC_KOD_ID);
    LLHC_NAZl->SetCaption(LLHC_NAZ);
    LLHC_KODcopyl->SetCaption(LLHC_KODcopy);
    LLHC_KOD_IDCopyl->SetCaption(LLHC_KOD_IDCopy);
    LLHC_NAZcopyl->SetCaption(LLHC_NAZcopy);
    LOddl->SetCaption(LOdd);
    LODD_IDl->SetCaption(LODD_ID);
    LMazanol->setVisible(LMazano);
    RichEdit1l->SetLines(RichEdit1);
    const TTlacitkaVyberu& t = Tlacitka;
    // The five selection buttons are not in this list and stay visible; only these six depend on
    // the state.
    for (auto [b, on] : {std::pair{ButCopy, t.ButCopy}, {ButMove, t.ButMove}, {ButDelete, t.ButDelete},
                         {ButDeleteBezBZL, t.ButDeleteBezBZL}, {ButTrans, t.ButTrans}, {ButDestinLHC, t.ButDestinLHC}})
        b->setVisible(on);
}
