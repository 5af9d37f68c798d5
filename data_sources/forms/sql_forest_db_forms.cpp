/*
 * Provides the windows for logging in to the forest database and for choosing a unit in it, and
 * plugs them into the interfaces through which other code asks for them. The login window passes
 * its three fields in and out of a plain record. The unit window is a view over a TFU_DTB_LES_Data
 * object: buttons run steps of that object, and after each step Ukaz copies its grid placement and
 * text back to the controls. The chosen unit is the row at which the query stands when the window
 * closes.
 */
#include "data_sources/forms/sql_forest_db_forms.h"

#include "data_sources/forms/sql_unit_parts_forms.h"
#include "platform/ui/application.h"

// ---- TFVybBase ----

TFVybBase::TFVybBase() {
    SetName("FVybBase");
    SetCaption("Vyběr database LHP :");
    SetClientSize(300, 150);
    SetBorderStyle(ui::TBorderStyle::bsDialog);
    Label1 = Add<ui::TLabel>("Label1", "ALIAS :");
    Label2 = Add<ui::TLabel>("Label2", "USER NAME :");
    Label3 = Add<ui::TLabel>("Label3", "PASSWORD :");
    EAlias = Add<ui::TEdit>("EAlias");
    EUserName = Add<ui::TEdit>("EUserName");
    EPassword = Add<ui::TEdit>("EPassword", ui::TEditMode::Password);
    ButOK = Add<ui::TButton>("ButOK", "OK");
    ButStorno = Add<ui::TButton>("ButStorno", "Storno");
    ui::SetBounds(Label1, 16, 16, 90, 16);
    ui::SetBounds(EAlias, 112, 12, 170, 22);
    ui::SetBounds(Label2, 16, 46, 90, 16);
    ui::SetBounds(EUserName, 112, 42, 170, 22);
    ui::SetBounds(Label3, 16, 76, 90, 16);
    ui::SetBounds(EPassword, 112, 72, 170, 22);
    ui::SetBounds(ButOK, 112, 110, 80, 26);
    ui::SetBounds(ButStorno, 202, 110, 80, 26);
    ButOK->SetDefault(true);
    ButStorno->Cancel = true;
    ButOK->OnClick = [this] { ButOKClick(); };
    ButStorno->OnClick = [this] { ButStornoClick(); };
}

// Reset at each showing, so closing the window by its frame gives the same result as Storno.
void TFVybBase::FormShow() { Vysledek = false; }

void TFVybBase::ButOKClick() {
    Vysledek = true;
    Close();
}

void TFVybBase::ButStornoClick() {
    Vysledek = false;
    Close();
}

namespace {

class TVybBaseOkno : public IVybBase {
public:
    bool ShowModal(TVybBaseUdaje& udaje) override {
        TFVybBase f;
        f.EAlias->SetText(udaje.Alias);
        f.EUserName->SetText(udaje.UserName);
        f.EPassword->SetText(udaje.Password);
        f.ShowModal();
        // The fields are copied back after Storno too, so the caller must go by the returned value
        // and not by a change in udaje.
        udaje.Alias = f.EAlias->Text();
        udaje.UserName = f.EUserName->Text();
        udaje.Password = f.EPassword->Text();
        return f.Vysledek;
    }
};

}  // namespace

void PripojVybBase() {
    // Static, because SetVybBase receives a bare pointer that has to stay valid after this
    // function returns.
    static TVybBaseOkno okno;
    SetVybBase(&okno);
}

namespace {

class TVyberLHCOknem : public IVyberLHC {
public:
    std::optional<TVybranyLHC> ShowModal(TFU_DTB_LES_Data& data) override {
        {
            // The inner block destroys the window before the result is read; its destructor
            // detaches the controls from data, which belongs to the caller and lives on.
            TFU_DTB_LES okno(&data);
            okno.ShowModal();
        }
        // A missing connection, a closed query or one without a current row means that no unit was
        // chosen.
        if (!data.LHP_DATABASE.Connected() || !data.QuLHC.Active() || data.QuLHC.Eof()) return std::nullopt;
        return TVybranyLHC{data.QuLHC.FieldByName("LHC_KOD").AsString(), data.QuLHC.FieldByName("LHC_KOD_ID").AsString()};
    }
};

}  // namespace

void PripojVyberLHCOknem() {
    static TVyberLHCOknem okno;
    SetVyberLHC(&okno);
}

// ---- TFU_DTB_LES ----

TFU_DTB_LES::TFU_DTB_LES(TFU_DTB_LES_Data* data)
    : own_(data ? nullptr : std::make_unique<TFU_DTB_LES_Data>()), Data(data ? *data : *own_) {
    // Data refers to the caller's object or, when none is given, to the one in own_, so own_ has
    // to be constructed before Data and live as long as the window.
    SetName("FU_DTB_LES");
    SetCaption("Seznam LHC");
    SetClientSize(791, 520);
    Edit1 = Add<ui::TEdit>("Edit1");
    ui::SetBounds(Edit1, 8, 8, 460, 22);
    const struct {
        ui::TButton** button;
        const char* name;
        const char* caption;
    } buttons[] = {{&ButLHCVybery, "ButLHCVybery", "LHC výběry"}, {&ButCopyLHC, "ButCopyLHC", "Kopíruj LHC"},
                   {&Button3, "Button3", "Přečísluj  LHC "},     {&Button5, "Button5", "Zrus LHC"},
                   {&Button6, "Button6", "Zobraz jen LHC"},     {&Button4, "Button4", "VybČárka"},
                   {&Button7, "Button7", "OprČarka"},           {&Button1, "Button1", "Zobraz bez vazeb"}};
    int left = 8;
    for (const auto& b : buttons) {
        *b.button = Add<ui::TButton>(b.name, b.caption);
        ui::SetBounds(*b.button, left, 448, 92, 26);
        // Eight buttons of 92 with a gap of 4: the last starts at 8 + 7 * 96 = 680 and ends at
        // 772, inside the width of 791.
        left += 96;
    }
    Button1->setVisible(false);
    GU_LHC = Add<ui::TDBGrid>("GU_LHC");
    DBGrid1 = Add<ui::TDBGrid>("DBGrid1");
    RichEdit1 = Add<ui::TMemo>("RichEdit1");
    ui::SetBounds(RichEdit1, 8, 480, 775, 32);
    lhcSource_.SetDataSet(&Data.QuLHC);
    GU_LHC->SetDataSource(&lhcSource_);
    DBGrid1->SetDataSource(&Data.DataSource1);
    for (db::TTable* t : {&Data.TU_LHC, &Data.TU_POROST, &Data.TU_POROST_SKUP, &Data.TU_ETAZ, &Data.TU_DREVINA, &Data.TU_SKODY,
                          &Data.TU_DREV_ZALES, &Data.TU_BEZLESI, &Data.TU_JINE_POZ, &Data.TU_PREKRYV, &Data.TU_PARC_PL_JP,
                          &Data.TU_MAJETEK}) {
        // Held by pointer so that each source keeps its address when the vector grows; the grids
        // refer to it.
        tableSources_.push_back(std::make_unique<db::TDataSource>(t));
        ui::TDBGrid* g = Add<ui::TDBGrid>("GU_" + t->TableName);
        g->SetDataSource(tableSources_.back().get());
        g->setVisible(false);
        GU_Tabulky.push_back(g);
    }
    progress_ = std::make_unique<TPrubehVEditu>(Edit1);
    Data.Edit1 = progress_.get();
    // Wraps a step of the data object into a click handler that redraws afterwards; a button wired
    // without it would leave the grids and the text in their old state.
    auto run = [this, data = &Data](void (TFU_DTB_LES_Data::*step)()) {
        return [this, data, step] {
            (data->*step)();
            Ukaz();
        };
    };
    Button6->OnClick = run(&TFU_DTB_LES_Data::Button6Click);
    Button4->OnClick = run(&TFU_DTB_LES_Data::Button4Click);
    Button7->OnClick = run(&TFU_DTB_LES_Data::Button7Click);
    Button1->OnClick = run(&TFU_DTB_LES_Data::Button1Click);
    ButLHCVybery->OnClick = run(&TFU_DTB_LES_Data::ButLHCVyberyClick);
    ButCopyLHC->OnClick = run(&TFU_DTB_LES_Data::ButCopyLHCClick);
    Button3->OnClick = run(&TFU_DTB_LES_Data::Button3Click);
    Button5->OnClick = run(&TFU_DTB_LES_Data::Button5Click);
    Data.NoveOknoVyberu = [] { return std::make_unique<TFDtbVyb>(); };
    Ukaz();
}

TFU_DTB_LES::~TFU_DTB_LES() {
    // The grids let go of their sources before those are destroyed. A caller's Data can outlive
    // the window, so its pointers to the progress display must be cleared as well.
    GU_LHC->SetDataSource(nullptr);
    DBGrid1->SetDataSource(nullptr);
    for (auto* g : GU_Tabulky) g->SetDataSource(nullptr);
    Data.Edit1 = nullptr;
    Data.Prubeh = nullptr;
    BeginDestroy();
}

void TFU_DTB_LES::FormShow() {
    // The visibility and client size are handed over first, so Data.FormShow runs with the values
    // of the window as shown.
    Data.Visible = true;
    Data.Width = ClientWidth();
    Data.Height = ClientHeight();
    Data.FormShow();
    Ukaz();
}

void TFU_DTB_LES::Ukaz() {
    // The left edge is fixed at 8; the other bounds and the visibility come from the state kept in
    // Data, so moving a grid means changing that state and calling Ukaz.
    auto place = [](ui::TDBGrid* g, const TGridStav& s) {
        ui::SetBounds(g, 8, s.Top, s.Width, s.Height);
        g->setVisible(s.Visible);
    };
    place(GU_LHC, Data.GU_LHC);
    place(DBGrid1, Data.DBGrid1);
    RichEdit1->SetLines(Data.RichEdit1);
}
