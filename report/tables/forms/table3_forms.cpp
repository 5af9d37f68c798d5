/*
 * Shows table 3 as a grid or as a tabbed page preview, each in a summary or a detailed variant
 * chosen by a flag. A request for a grid closes the open one of that class and builds another,
 * while a request for the preview goes through a single window whose pages are redrawn. The
 * preview's page object holds the variant and the row counts; they must be set before any page is
 * drawn, because the image heights are derived from them. Screen and printer share one drawing
 * method, told by a flag which of the two it serves.
 */
#include "report/tables/forms/table3_forms.h"

#include <exception>

#include "platform/gfx/printer.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/rounding.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/forms/open_once.h"
#include "report/shell/forms/page_preview.h"
#include "report/shell/forms/print_notice.h"
#include "report/shell/print_job.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/tables/table3_data.h"

namespace {

// The grid's columns in their order.
const char* const kSloupceMrizky =
    "CDr, Drevina, Holina, VS01, VS02, VS03, VS04, VS05, VS06, VS07, VS08, VS09, VS10, VS11, VS12, VS13, VS14, "
    "VS15, VS16, VS17, Celk, PloProc, Bonita, Zasoba, ZasProc";

// Used for the form and for the page images. Nakresli derives the image height from this font, so
// a change here also resizes the pages.
gfx::TFont PismoFormulare() {
    gfx::TFont f;
    f.Name = "Courier New";
    f.SetHeight(-13);
    f.Style = gfx::fsBold;
    return f;
}

}  // namespace

TFDexa3D::TFDexa3D() : TFDexa3D("TFDexa3D", kTabulka3) {}

// The form's name is the class name without its first letter, so "TFDexa3DDet" becomes
// "FDexa3DDet" and the two grids get different names.
TFDexa3D::TFDexa3D(const std::string& Trida, const dexa::TDefiniceTabulky& Definice)
    : TMrizkaTabulky(Trida, Definice) {
    SetName(Trida.substr(1));
    CenterOnScreen();
    const std::string soubor = Definice.Soubor;
    // The table name is the file name up to its first dot: "TABULKA3.DB" gives FROM TABULKA3. A
    // name without a dot would be taken whole, since find then returns npos.
    Query1.SQL.Add(std::string("SELECT ") + kSloupceMrizky + " FROM " + soubor.substr(0, soubor.find('.')));
}

void TFDexa3D::FormShow() {
    TMrizkaTabulky::FormShow();
    // Set after the base class has run, so that nothing it sets on these two fields can override
    // the widths.
    Query1.FieldByName("CDr").DisplayWidth = 3;
    Query1.FieldByName("Drevina").DisplayWidth = 20;
}

TFDexa3DDet::TFDexa3DDet() : TFDexa3D("TFDexa3DDet", kTabDeta3) {}

TFDexa3::TFDexa3() {
    ZapisOkno(this, "TFDexa3", {}, [this] { Close(); });
    SetName("FDexa3");
    SetCaption("LHP - Základní údaje podle dřevin");
    SetClientSize(900, 640);
    SetFormFont(PismoFormulare());
    const dexa::TPanelNahledu panel = dexa::PridejPanelNahledu(*this, [this] { TiskClick(); });
    Panel1 = panel.Panel1;
    BTisk = panel.BTisk;
    BitBtn1 = panel.BitBtn1;
    PageControl1 = Add<ui::TPageControl>("PageControl1");
    ui::SetAlign(PageControl1, ui::TAlign::alClient);
    const char* const zalozky[3] = {"Porostní plocha - str. 1", "Porostní plocha - str. 2", "Bonita a zásoba"};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        TabSheet[i] = PageControl1->AddPage("TabSheet" + n, zalozky[i]);
        ScrollBox[i] = AddTo<ui::TScrollBox>(TabSheet[i], "ScrollBox" + n);
        ui::SetAlign(ScrollBox[i], ui::TAlign::alClient);
        Image[i] = AddTo<ui::TImage>(ScrollBox[i]->Area(), "Image" + n);
        // A starting size only, in force until Nakresli supplies a picture and refits the scroll
        // area.
        ui::SetBounds(Image[i], 0, 0, 1140, 1600);
    }
}

TFDexa3::~TFDexa3() {
    BeginDestroy();
    Stranka.Pracovni.Close();
    VymazOkno(this);
}

void TFDexa3::FormShow() { Stranka.ObnovMiru(); }

void TFDexa3::FormClose(ui::TCloseAction& action) { action = ui::TCloseAction::caFree; }

// Recognises the tab by its caption, so repeated calls leave a single one. Until the first call
// the fourth entries of TabSheet, ScrollBox and Image are null.
void TFDexa3::PridejVyberTab() {
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->tabText(i) == ui::Q(kVyberTab)) return;
    TabSheet[3] = PageControl1->AddPage("TabSheet4", kVyberTab);
    ScrollBox[3] = AddTo<ui::TScrollBox>(TabSheet[3], "ScrollBox4");
    ui::SetAlign(ScrollBox[3], ui::TAlign::alClient);
    Image[3] = AddTo<ui::TImage>(ScrollBox[3]->Area(), "Image4");
    ui::SetBounds(Image[3], 0, 0, 1140, 1600);
}

// Pages 0 and 1 are drawn by one routine that takes the index. Pages 2 and 3 share another, where
// the last argument is true only for page 3, the selection forest.
void TFDexa3::KresliStranu(gfx::TCanvas& Canvas, int i, bool ProTisk) {
    if (i < 2)
        Stranka.KresliStranu3ab(Canvas, i, ProTisk);
    else
        Stranka.KresliStranu3cd(Canvas, ProTisk, i == 3);
}

// An image as tall as the rows need: the form's font's lines and the top margin.
void TFDexa3::Nakresli(int i, int radku) {
    const int ppi = gfx::ScreenPixelsPerInch;
    const gfx::TFont pismo = PismoFormulare();
    const int sirka = rtl::RoundHalfEvenToInt(ppi * 8.25);
    // Each row counts as two font heights, and twelve more are added for the rest of the page. Ten
    // rows therefore give 2 * 10 + 12 = 32 font heights plus the top margin.
    const int vyska = std::abs(pismo.Height(ppi)) * (2 * radku + 12) + rtl::RoundHalfEvenToInt(ppi * OkrajHorni);
    obrazy_[i] = std::make_unique<gfx::TBitmap>(sirka, vyska, ppi);
    gfx::TCanvas& platno = obrazy_[i]->Canvas();
    platno.Font = pismo;
    KresliStranu(platno, i, false);
    Image[i]->SetPicture(*obrazy_[i]);
    ScrollBox[i]->FitArea();
}

// The order matters: the variant is chosen first, the rows are counted next, and only then are
// PocetRadku and PocetRadkuVyb read for the image heights.
void TFDexa3::Zobraz(bool Podrobne) {
    Stranka.NastavVariantu(Podrobne);
    Stranka.SpoctiRadky(true);
    for (int i = 0; i < 3; ++i) Nakresli(i, Stranka.PocetRadku);
    if (JeVybernyLes) {
        // The tab must exist before page 3 is drawn, because Nakresli dereferences Image[3] and
        // ScrollBox[3].
        PridejVyberTab();
        Nakresli(3, Stranka.PocetRadkuVyb);
    }
}

void TFDexa3::TiskClick() {
    int i = PageControl1->ActivePageIndex();
    // An index outside the pages, such as -1 when no tab is current, falls back to the first page.
    if (i < 0 || i >= PageControl1->count() || i > 3) i = 0;
    dexa::THlaseniTiskuOkno hlaseni;
    dexa::TiskniUlohu(gfx::TPrinterOrientation::Portrait, &hlaseni, [&](dexa::TUlohaTisku& uloha) {
        gfx::TCanvas& platno = uloha.Platno();
        dexa::PripravPlatnoTisku(platno);
        // Page breaks made while drawing go through this callback, which sends them to the running
        // job and lets one page spread over several sheets.
        Stranka.NovyList = [&uloha] { uloha.NovaStranka(); };
        KresliStranu(platno, i, true);
    });
    // The callback above refers to the job, which belongs to the finished call, so it is replaced
    // here and does not outlive it.
    Stranka.NovyList = [] { gfx::Printer().NewPage(); };
}

namespace {

// The open grid of the class closed, a new one shown.
template <class Form>
void OtevriZnovu(const std::string& Caption) {
    if (Form* stary = dexa::OtevrenyFormular<Form>()) stary->Close();
    dexa::UkazOkno(*ui::CreateForm<Form>(), Caption);
}

}  // namespace

void ZobrazDataTabulky3(bool Podrobne) {
    if (!JeSpoctenaTabulka3()) {
        HlaseniNeprovedenVypocet();
        return;
    }
    if (Podrobne)
        OtevriZnovu<TFDexa3DDet>(SpoctenyNazevLHC);
    else
        OtevriZnovu<TFDexa3D>(SpoctenyNazevLHC);
}

void ZobrazSestavuTabulky3(bool Podrobne) {
    if (!JeSpoctenaTabulka3()) {
        HlaseniNeprovedenVypocet();
        return;
    }
    TFDexa3* f = dexa::ZalozJednou<TFDexa3>();
    try {
        f->Zobraz(Podrobne);
    } catch (const rtl::EProgramExit&) {
        // Caught ahead of the general handler, so that a program exit travels on and is not
        // reported as a table error.
        throw;
    } catch (const std::exception& e) {
        // The table cannot be read: the reason, and no half-drawn preview.
        ui::ShowError(e.what());
        f->Close();
        return;
    }
    dexa::UkazOkno(*f, SpoctenyNazevLHC);
}

void ZavriTabulku3() {
    ZavriOkna([](const TOtevreneOkno& o) {
        return o.Trida == "TFDexa3" || o.Trida == "TFDexa3D" || o.Trida == "TFDexa3DDet";
    });
}
