/*
 * Shows table 2 split by category in two windows, one tab per category: a form of grids over live
 * queries, and a form of drawn page images with printing. Both entry functions refuse to open
 * anything until the table is computed; the preview is also drawn before it is shown. In both
 * windows the tab index ties everything together, since it selects the same position in the
 * parallel arrays of grids, queries, sources, scroll boxes and images. The closing function finds
 * the windows by the class names their constructors enter in the register, so those strings must
 * stay equal.
 */
#include "report/tables/forms/table2_forms.h"

#include "platform/gfx/printer.h"
#include "platform/rtl/rounding.h"
#include "report/shell/forms/open_once.h"
#include "report/shell/forms/page_preview.h"
#include "report/shell/forms/print_notice.h"
#include "report/shell/forms/table_grid.h"
#include "report/shell/print_job.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/tables/table2_data.h"

namespace {

// Values of Kateg in tab order. The last one is a letter, so the code of a tab must be looked up
// here and not computed as index plus one.
const char* const kKategorie[4] = {"1", "2", "3", "C"};
const char* const kStranky[4] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheetC"};

ui::TPageControl* Zalozky(ui::TForm& f, const char* jmeno) {
    auto* z = f.Add<ui::TPageControl>(jmeno);
    ui::SetAlign(z, ui::TAlign::alClient);
    return z;
}

}  // namespace

TFDexa2D::TFDexa2D() {
    ZapisOkno(this, "TFDexa2D", {}, [this] { Close(); });
    SetName("FDexa2D");
    SetClientSize(760, 480);
    CenterOnScreen();
    DBNavigator1 = dexa::PanelNavigatoru(*this, Panel1, 760);
    TabbedNotebook1 = Zalozky(*this, "TabbedNotebook1");
    const char* const jmena[4] = {"DBGrid1", "DBGrid2", "DBGrid3", "DBGridC"};
    const char* const dotazy[4] = {"Query1", "Query2", "Query3", "QueryC"};
    gfx::TFont pismo;
    pismo.Name = "Courier New";
    pismo.SetSize(10);
    pismo.Charset = gfx::EASTEUROPE_CHARSET;
    // The queries are only prepared in this loop. Opening them and binding the grids is left to
    // FormShow.
    for (int i = 0; i < 4; ++i) {
        QWidget* stranka = TabbedNotebook1->AddPage(kStranky[i], ZalozkaTabulky2(i));
        mrizky_[i] = AddTo<ui::TDBGrid>(stranka, jmena[i]);
        ui::SetAlign(mrizky_[i], ui::TAlign::alClient);
        ui::SetControlFont(mrizky_[i], pismo);
        db::TQuery& q = *dotazy_[i];
        q.Name = dotazy[i];
        q.DatabaseName = "DexaPracovni";
        q.RequestLive = true;
        // Tab 0 selects the rows with Kateg = '1' and tab 3 those with Kateg = 'C'. The quotes are
        // needed because the category is compared as text.
        q.SQL.Add("SELECT " + kTabulka2.SeznamPoli(t2Mrizka) + " FROM TABULKA2 WHERE Kateg = '" + kKategorie[i] + "'");
        zdroje_[i]->SetDataSet(&q);
    }
    DBGrid1 = mrizky_[0];
    DBGrid2 = mrizky_[1];
    DBGrid3 = mrizky_[2];
    DBGridC = mrizky_[3];
    DBNavigator1->SetDataSource(&DataSource1);
    // Connected after the pages are added, because QTabWidget already emits currentChanged when
    // its first page arrives. That is why the navigator is put on the first source by hand just
    // before.
    QObject::connect(TabbedNotebook1, &QTabWidget::currentChanged, this, [this](int i) { TabbedNotebook1Change(i); });
}

// Repeats the unbinding of FormClose for a form destroyed without being closed, but posts nothing.
// The queries and sources are members, so the grids must let go of them before they are destroyed.
TFDexa2D::~TFDexa2D() {
    BeginDestroy();
    for (int i = 0; i < 4; ++i) {
        mrizky_[i]->SetDataSource(nullptr);
        dotazy_[i]->Close();
    }
    VymazOkno(this);
}

void TFDexa2D::FormShow() {
    for (int i = 0; i < 4; ++i) {
        // A query that is already open is skipped, so a repeated show neither reopens it nor binds
        // its grid again.
        if (dotazy_[i]->Active()) continue;
        dotazy_[i]->Open();
        // The formats are applied between opening and binding, so the grid meets fields that are
        // already formatted.
        dexa::NastavFormaty(*dotazy_[i], kTabulka2);
        mrizky_[i]->SetDataSource(zdroje_[i]);
    }
}

void TFDexa2D::FormClose(ui::TCloseAction& action) {
    for (int i = 0; i < 4; ++i) {
        // Posting comes first: an edit still held in a grid needs its source and an open query to
        // be written. Every tab is posted, including those not in view.
        mrizky_[i]->PostPending();
        mrizky_[i]->SetDataSource(nullptr);
        dotazy_[i]->Close();
    }
    action = ui::TCloseAction::caFree;
}

void TFDexa2D::TabbedNotebook1Change(int Zalozka) {
    // QTabWidget reports -1 when no page is current, and the range check keeps such an index out
    // of the array.
    if (Zalozka >= 0 && Zalozka < 4) DBNavigator1->SetDataSource(zdroje_[Zalozka]);
}

TFDexa2::TFDexa2() {
    ZapisOkno(this, "TFDexa2", {}, [this] { Close(); });
    SetName("FDexa2");
    SetClientSize(900, 640);
    Panel1 = Add<ui::TPanel>("Panel1");
    ui::SetAlign(Panel1, ui::TAlign::alBottom);
    ui::SetBounds(Panel1, 0, 600, 900, 40);
    BitBtn1 = AddTo<ui::TBitBtn>(Panel1, "BitBtn1", "Tisk");
    ui::SetBounds(BitBtn1, 8, 7, 90, 26);
    BitBtn1->OnClick = [this] { Button4Click(); };
    BitBtn2 = AddTo<ui::TBitBtn>(Panel1, "BitBtn2", "Návrat");
    ui::SetBounds(BitBtn2, 108, 7, 90, 26);
    BitBtn2->OnClick = [this] { Close(); };
    // The tabs in the report language as it stands when the form is made.
    TabbedNotebook1 = Zalozky(*this, "TabbedNotebook1");
    const char* const obrazky[4] = {"Image1", "Image2", "Image3", "ImageC"};
    for (int i = 0; i < 4; ++i) {
        QWidget* stranka = TabbedNotebook1->AddPage(kStranky[i], ZalozkaTabulky2(i));
        svitky_[i] = AddTo<ui::TScrollBox>(stranka, "ScrollBox" + std::to_string(i + 1));
        ui::SetAlign(svitky_[i], ui::TAlign::alClient);
        obrazky_[i] = AddTo<ui::TImage>(svitky_[i]->Area(), obrazky[i]);
    }
    Image1 = obrazky_[0];
    Image2 = obrazky_[1];
    Image3 = obrazky_[2];
    ImageC = obrazky_[3];
}

TFDexa2::~TFDexa2() {
    BeginDestroy();
    Stranka.Pracovni.Close();
    VymazOkno(this);
}

void TFDexa2::NakresliNahledy() {
    const int ppi = gfx::ScreenPixelsPerInch;
    for (int i = 0; i < 4; ++i) {
        // At 96 pixels per inch the image is 792 by 1152 pixels (8.25 and 12 times 96).
        auto obraz = std::make_unique<gfx::TBitmap>(rtl::RoundHalfEvenToInt(ppi * 8.25), rtl::RoundHalfEvenToInt(ppi * 12.0), ppi);
        obraz->Canvas().FillRect({0, 0, obraz->Width(), obraz->Height()});
        Stranka.KresliTabulku2(obraz->Canvas(), KategorieZalozky2(i));
        obrazky_[i]->SetPicture(*obraz);
        svitky_[i]->FitArea();
        // The previous bitmap is released only here, after the image control has received the new
        // picture.
        obrazy_[i] = std::move(obraz);
    }
}

void TFDexa2::FormShow() { Stranka.ObnovMiru(); }

void TFDexa2::FormClose(ui::TCloseAction& action) { action = ui::TCloseAction::caFree; }

void TFDexa2::Button4Click() {
    // Read once before the job starts, so the whole job prints the category of the tab that was
    // active at the click.
    const int kategorie = KategorieZalozky2(TabbedNotebook1->ActivePageIndex());
    dexa::THlaseniTiskuOkno hlaseni;
    dexa::TiskniUlohu(gfx::TPrinterOrientation::Portrait, &hlaseni, [&](dexa::TUlohaTisku& uloha) {
        gfx::TCanvas& platno = uloha.Platno();
        dexa::PripravPlatnoTisku(platno);
        Stranka.KresliTabulku2(platno, kategorie);
    });
}

void ZobrazDataTabulky2() {
    if (!JeSpoctenaTabulka2()) {
        HlaseniNeprovedenVypocet();
        return;
    }
    dexa::OtevriJednou<TFDexa2D>(SpoctenyNazevLHC);
}

void ZobrazSestavuTabulky2() {
    if (!JeSpoctenaTabulka2()) {
        HlaseniNeprovedenVypocet();
        return;
    }
    TFDexa2* f = dexa::ZalozJednou<TFDexa2>();
    if (dexa::NakresliNeboZavri(*f, [f] { f->NakresliNahledy(); })) dexa::UkazOkno(*f, SpoctenyNazevLHC);
}

void ZavriTabulku2() {
    ZavriOkna([](const TOtevreneOkno& o) { return o.Trida == "TFDexa2" || o.Trida == "TFDexa2D"; });
}
