/*
 * Runs a modal list window over a live query on TGENKL: a read-only grid and a panel of boxes
 * share DataSource1, so both follow the same current row. The constructor only lays out the
 * controls and hooks the query; Otevri points it at AdresarDat and opens it, so that folder has to
 * be set before ZobrazSeznamUznanych is called. Typed corrections stay in four boxes until a post,
 * when BeforePost copies them into the row. Closing the window posts what is still pending, and
 * only then is the query closed.
 */
#include "recognised_stands/forms/gkdb_form.h"

#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "recognised_stands/forms/pelgon_forms.h"
#include "recognised_stands/forms/sest_canvas.h"
#include "recognised_stands/stands_table.h"

namespace pelgon {

TFGKDB* FGKDB = nullptr;

namespace {

// The grid's columns, in the table's order; the others stay in the boxes.
const char* const kSloupce[] = {"ODD",   "DIL",     "POR",    "PSK",        "ETAZ",  "Stary_Kod", "Fenotyp",
                                "DR_ZKR", "VEK",    "PSK_P",  "ETAZ_PP",    "Plocha", "LVS",      "HS",
                                "DR_ZAS_CEL", "DR_TO", "TO_PROC", "OBMYTI", "OBN_DOBA"};

gfx::TFont Tucne(const char* pismo) {
    gfx::TFont f;
    f.Name = pismo;
    f.SetHeight(-11);
    f.Style = gfx::fsBold;
    return f;
}

}  // namespace

TFGKDB::TFGKDB() {
    SetName("FGKDB");
    SetCaption("Seznam uznaných porostů");
    SetClientSize(515, 375);
    Query1.SQL.Add("Select * from TGENKL");
    Query1.RequestLive = true;
    // The fields exist only once the query is open, so this runs again after each opening. A field
    // starts hidden and is shown if its name matches one in kSloupce: LHC_KOD matches none and
    // stays hidden, LVS matches and is shown. Hidden fields can still feed the boxes.
    Query1.AfterOpen = [](db::TDataSet& ds) {
        for (int i = 0; i < ds.FieldCount(); ++i) {
            db::TField& f = ds.Fields(i);
            f.Visible = false;
            for (const char* s : kSloupce) f.Visible = f.Visible || f.FieldName == s;
        }
        // Two decimals for these three, so 12.5 shows with a trailing zero; a column absent from
        // the table is passed over.
        for (const char* s : {"PSK_P", "ETAZ_PP", "Plocha"})
            if (db::TField* f = ds.FindField(s)) f->DisplayFormat = "0.00";
    };
    // What is typed in the boxes reaches the row with its post, however the post comes.
    Query1.BeforePost = [this](db::TDataSet&) {
        // A value its field cannot take, such as "x" in LVS, raises here and stops the post, so
        // the row in the table stays as it was.
        for (ui::TDBEdit* e : {ENajemce, EStaryKod, EFenotyp, ELvs}) e->UpdateRecord();
    };

    Panel1 = Add<ui::TPanel>("Panel1");
    ui::SetBounds(Panel1, 0, 0, 515, 41);
    ui::SetAlign(Panel1, ui::TAlign::alTop);
    DBNavigator1 = AddTo<ui::TDBNavigator>(Panel1, "DBNavigator1");
    ui::SetBounds(DBNavigator1, 8, 8, 200, 25);
    DBNavigator1->SetDataSource(&DataSource1);
    // The hints go by button order; the two empty ones fall to insert and delete, which are hidden
    // below.
    DBNavigator1->SetHints({"První záznam", "Předcházejí záznam", "Následující záznam", "Poslední záznam", "", "",
                            "Opravy záznamu", "Ulož opravy", "Zruš opravy záznamu", "Obnov data"});
    DBNavigator1->Button(ui::TNavigateBtn::nbInsert)->hide();
    DBNavigator1->Button(ui::TNavigateBtn::nbDelete)->hide();
    BitBtn1 = AddTo<ui::TBitBtn>(Panel1, "BitBtn1", "Tisková sestava");
    ui::SetBounds(BitBtn1, 220, 8, 100, 25);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn3 = AddTo<ui::TBitBtn>(Panel1, "BitBtn3", "Uložit RTF");
    ui::SetBounds(BitBtn3, 326, 8, 90, 25);
    BitBtn3->OnClick = [this] { BitBtn3Click(); };
    BitBtn2 = AddTo<ui::TBitBtn>(Panel1, "BitBtn2", "&Konec");
    ui::SetBounds(BitBtn2, 422, 8, 85, 25);
    BitBtn2->OnClick = [this] { BitBtn2Click(); };

    Panel2 = Add<ui::TPanel>("Panel2");
    ui::SetBounds(Panel2, 315, 41, 200, 334);
    ui::SetAlign(Panel2, ui::TAlign::alRight);
    DBGrid1 = Add<ui::TDBGrid>("DBGrid1");
    ui::SetBounds(DBGrid1, 0, 41, 315, 334);
    ui::SetAlign(DBGrid1, ui::TAlign::alClient);
    // Without edit triggers no cell opens for typing, which leaves the four writable boxes as the
    // place for corrections.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->SetDataSource(&DataSource1);

    // The running top edge, shared by both lambdas below. A label moves it down by 18, a box
    // leaves it alone so that two can stand side by side, and the caller adds the gap: Label1 at
    // 6, its boxes at 24, Label2 at 50.
    int y = 6;
    auto popisek = [&](const std::string& jmeno, const std::string& text, const gfx::TFont* pismo) {
        auto* l = AddTo<ui::TLabel>(Panel2, jmeno, text);
        if (pismo) ui::SetControlFont(l, *pismo);
        ui::SetBounds(l, 8, y, 184, 16);
        y += 18;
    };
    auto box = [&](const std::string& jmeno, const std::string& pole, int x, int w, bool upravy) {
        auto* e = AddTo<ui::TDBEdit>(Panel2, jmeno);
        e->SetDataSource(&DataSource1);
        e->SetDataField(pole);
        e->setReadOnly(!upravy);
        ui::SetBounds(e, x, y, w, 21);
        // Only read-only boxes are collected here; the writable ones are kept in their own
        // members, so Otevri has to go through both groups.
        if (!upravy) Pouze.push_back(e);
        return e;
    };
    const gfx::TFont tucne = Tucne("MS Sans Serif"), arial = Tucne("Arial");
    popisek("Label1", "LHC:", &tucne);
    box("DBEdit1", "LHC_KOD", 8, 56, false);
    box("DBEdit2", "LHC_NAZEV", 68, 124, false);
    y += 26;
    popisek("Label2", "Lesní úřad:", &arial);
    box("DBEdit3", "Okres", 8, 56, false);
    box("DBEdit4", "Okr_Nazev", 68, 124, false);
    y += 26;
    popisek("Label3", "Lesní oblast:", &arial);
    box("DBEdit5", "LES_OBL", 8, 56, false);
    box("DBEdit6", "L_OBL_Naz", 68, 124, false);
    y += 32;
    popisek("Label4", "Položky k editaci:", &tucne);
    popisek("Label5", "Nájemce lesa", nullptr);
    ENajemce = box("DBEdit7", "NAJEMCE", 8, 184, true);
    y += 26;
    popisek("Label6", "Staré označení", nullptr);
    EStaryKod = box("DBEdit8", "Stary_Kod", 8, 120, true);
    y += 26;
    popisek("Label7", "Fenotyp", nullptr);
    EFenotyp = box("DBEdit9", "Fenotyp", 8, 32, true);
    y += 26;
    popisek("Label8", "Lesní vegetační stupeň", nullptr);
    ELvs = box("DBEdit10", "LVS", 8, 32, true);
    FGKDB = this;
}

TFGKDB::~TFGKDB() {
    BeginDestroy();
    // The handler reaches the boxes through this form, so it is detached before the query is
    // closed.
    Query1.BeforePost = nullptr;
    Query1.Close();
    if (FGKDB == this) FGKDB = nullptr;
}

// Closing first lets a repeated call take up a changed AdresarDat. Errors from opening pass to the
// caller.
void TFGKDB::Otevri() {
    Query1.Close();
    Query1.DatabaseName = AdresarDat;
    Query1.Open();
    // The boxes find their fields in the open query.
    for (ui::TDBEdit* e : Pouze) e->SetDataField(e->DataField());
    for (ui::TDBEdit* e : {ENajemce, EStaryKod, EFenotyp, ELvs}) e->SetDataField(e->DataField());
    DBGrid1->Reload();
}

void TFGKDB::ZobrazSeznamUznanych() {
    try {
        Otevri();
    } catch (const rtl::Exception& e) {
        // A table that cannot be opened gives a message and no window.
        ui::ShowError(e.Message);
        Query1.Close();
        return;
    }
    ui::ProcessMessages();
    ShowModal();
}

void TFGKDB::BitBtn1Click() { ZobrazSestavuUznanych(); }

void TFGKDB::BitBtn3Click() {
    if (!FSestRTF) return;
    try {
        FSestRTF->VyplnSeznamRTF(AdresarDat);
        // The folder and file name are joined without a separator, so AdresarDat must end with
        // one. If filling the list fails, this line is skipped and no file is written.
        FSestRTF->UlozSeznamRTF(AdresarDat + kSouborRTF);
    } catch (const rtl::Exception& e) {
        ui::ShowError(e.Message);
    }
}

void TFGKDB::BitBtn2Click() { Close(); }

void TFGKDB::FormCloseQuery(bool& canClose) {
    // A pending edit is posted; one the table refuses keeps the form open with what was typed.
    if (Query1.Active() && Query1.State() != db::dsBrowse) {
        try {
            // Post runs BeforePost first, which brings in text still sitting in the boxes. After a
            // refusal the query is still in edit, so the next attempt to close posts again unless
            // the user cancels the edit.
            Query1.Post();
        } catch (const rtl::Exception& e) {
            ui::ShowError(e.Message);
            canClose = false;
        }
    }
}

void TFGKDB::FormClose(ui::TCloseAction&) { Query1.Close(); }

void ZobrazSeznamUznanych() {
    if (FGKDB) FGKDB->ZobrazSeznamUznanych();
}

}  // namespace pelgon
