#include "report/tables/forms/table1_forms.h"

#include <exception>

#include "framework/forms/small_forms.h"
#include "platform/gfx/printer.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/rounding.h"
#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/page_metrics.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"

TFDexa1* FDexa1 = nullptr;
TFDexa1D* FDexa1D = nullptr;

namespace {

const char* const kPlochy[] = {"Plocha", "Plo_Prob", "Plo_Pro_40", "Plo_Pror", "Zal_hol", "Zal_tez"};
const char* const kObjemy[] = {"Zasoba", "Tez_Celk", "Tez_Mytni", "Tez_Predmyt"};

}  // namespace

TFDexa1D::TFDexa1D() {
    FDexa1D = this;
    ZapisOkno(this, "TFDexa1D");
    SetName("FDexa1D");
    SetClientSize(760, 420);
    CenterOnScreen();
    Panel1 = Add<ui::TPanel>("Panel1");
    ui::SetAlign(Panel1, ui::TAlign::alTop);
    ui::SetBounds(Panel1, 0, 0, 760, 33);
    DBNavigator1 = AddTo<ui::TDBNavigator>(Panel1, "DBNavigator1");
    ui::SetBounds(DBNavigator1, 4, 4, 400, 25);
    DBNavigator1->SetHints({"Začátek", "Předchozí", "Následující", "Konec", "Vložit řádek", "Zrušit řádek", "Editace",
                            "Uložit", "Zpět", "Obnovit"});
    DBNavigator1->SetDataSource(&DataSource1);
    Panel2 = Add<ui::TPanel>("Panel2");
    ui::SetAlign(Panel2, ui::TAlign::alClient);
    DBGrid1 = AddTo<ui::TDBGrid>(Panel2, "DBGrid1");
    ui::SetAlign(DBGrid1, ui::TAlign::alClient);
    gfx::TFont pismo;
    pismo.Name = "Arial CE";
    pismo.SetHeight(-12);
    ui::SetControlFont(DBGrid1, pismo);

    Query1.Name = "Query1";
    Query1.DatabaseName = "DexaPracovni";
    Query1.RequestLive = true;
    Query1.SQL.Add(
        "SELECT Kateg, Plocha, Zasoba, Tez_Celk, Tez_Mytni, Tez_Predmyt, Plo_Prob, Plo_Pro_40, Plo_Pror, Zal_hol, "
        "Zal_tez FROM TABULKA1 WHERE Plocha > 0");
    DataSource1.SetDataSet(&Query1);
}

TFDexa1D::~TFDexa1D() {
    BeginDestroy();
    DBGrid1->SetDataSource(nullptr);
    Query1.Close();
    VymazOkno(this);
    if (FDexa1D == this) FDexa1D = nullptr;
}

void TFDexa1D::FormShow() {
    if (Query1.Active()) return;
    Query1.Open();
    for (const char* p : kPlochy) Query1.FieldByName(p).DisplayFormat = "0.00";
    for (const char* p : kObjemy) Query1.FieldByName(p).DisplayFormat = "0.";
    DBGrid1->SetDataSource(&DataSource1);
}

void TFDexa1D::FormClose(ui::TCloseAction& action) {
    DBGrid1->PostPending();
    DBGrid1->SetDataSource(nullptr);
    Query1.Close();
    action = ui::TCloseAction::caFree;
}

TFDexa1::TFDexa1() {
    FDexa1 = this;
    ZapisOkno(this, "TFDexa1");
    SetName("FDexa1");
    SetClientSize(900, 640);
    Panel1 = Add<ui::TPanel>("Panel1");
    ui::SetAlign(Panel1, ui::TAlign::alBottom);
    ui::SetBounds(Panel1, 0, 600, 900, 40);
    BTisk = AddTo<ui::TBitBtn>(Panel1, "BTisk", "Tisk");
    BTisk->setToolTip(ui::Q("Výstup na výchozí tiskárnu"));
    ui::SetBounds(BTisk, 8, 7, 90, 26);
    BTisk->OnClick = [this] { BTiskClick(); };
    BitBtn1 = AddTo<ui::TBitBtn>(Panel1, "BitBtn1", "Návrat");
    ui::SetBounds(BitBtn1, 108, 7, 90, 26);
    BitBtn1->OnClick = [this] { Close(); };
    ScrollBox1 = Add<ui::TScrollBox>("ScrollBox1");
    ui::SetAlign(ScrollBox1, ui::TAlign::alClient);
    Image1 = AddTo<ui::TImage>(ScrollBox1->Area(), "Image1");

    Query1.Name = "Query1";
    Query1.DatabaseName = "DexaPracovni";
    Query1.SQL.Add(
        "SELECT Kateg, Stat, Obec, Prav_os, Fyz_os, LesniP, Plocha, Zasoba, Tez_Celk, Tez_Mytni, Tez_Predmyt, "
        "Plo_Prob, Plo_Pro_40, Plo_Pror, Plo_Prob_N, Plo_Pro_40_N, Plo_Sku_Pro_40N, Plo_Pror_N, Plo_Sku_Pror_N, "
        "Zal_hol, Zal_tez FROM TABULKA1 WHERE Kateg = 'Cel'");
    DataSource1.SetDataSet(&Query1);
    TabEtat.DatabaseName = "DexaPracovni";
    TabEtat.TableName = "TabulkaE.DB";
}

TFDexa1::~TFDexa1() {
    BeginDestroy();
    Query1.Close();
    TabEtat.Close();
    Stranka.Pracovni.Close();
    VymazOkno(this);
    if (FDexa1 == this) FDexa1 = nullptr;
}

void TFDexa1::FormShow() { Stranka.ObnovMiru(); }

void TFDexa1::FormClose(ui::TCloseAction& action) { action = ui::TCloseAction::caFree; }

void TFDexa1::NakresliNahled() {
    const int ppi = gfx::ScreenPixelsPerInch;
    // Lying on its long side.
    obraz_ = std::make_unique<gfx::TBitmap>(rtl::RoundHalfEvenToInt(ppi * dexa::VyskaStrankyPalce),
                                            rtl::RoundHalfEvenToInt(ppi * dexa::SirkaStrankyPalce), ppi);
    obraz_->Canvas().FillRect({0, 0, obraz_->Width(), obraz_->Height()});
    Stranka.Uhel = 0;
    Stranka.KresliTabulku1(obraz_->Canvas());
    Image1->SetPicture(*obraz_);
    ScrollBox1->FitArea();
}

void TFDexa1::BTiskClick() {
    gfx::TPrinter& tiskarna = gfx::Printer();
    if (tiskarna.Printing()) {
        ui::ShowMessage("Tiskárna je zaneprázdněna !");
        return;
    }
    if (!FDexaGlo || !FDexaGlo->PrinterSetupDialog1.Execute()) return;
    TFHlTisk hlaseni;
    hlaseni.Show();
    ui::ProcessMessages();
    const gfx::TPrinterOrientation puvodni = tiskarna.Orientation;
    tiskarna.Orientation = gfx::TPrinterOrientation::Landscape;
    // The job (and the PDF) is titled as the report's window.
    const std::string puvodniTitul = tiskarna.Title;
    tiskarna.Title = Caption();
    Stranka.Uhel = 0;
    struct TUklid {
        TFHlTisk& hlaseni;
        gfx::TPrinter& tiskarna;
        gfx::TPrinterOrientation puvodni;
        std::string titul;
        ~TUklid() {
            hlaseni.Close();
            tiskarna.Orientation = puvodni;
            tiskarna.Title = titul;
        }
    } uklid{hlaseni, tiskarna, puvodni, puvodniTitul};
    try {
        tiskarna.BeginDoc();
        gfx::TCanvas& platno = tiskarna.Canvas();
        platno.Font.Name = "Courier New";
        platno.Font.SetSize(10);
        platno.Font.Charset = gfx::EASTEUROPE_CHARSET;
        Stranka.KresliTabulku1(platno);
        tiskarna.EndDoc();
    } catch (const rtl::EProgramExit&) {
        if (tiskarna.Printing()) tiskarna.Abort();
        throw;
    } catch (const std::exception& e) {
        if (tiskarna.Printing()) tiskarna.Abort();
        ui::ShowMessage(e.what());
    }
}

void ZobrazDataTabulky1() {
    if (!JeSpoctenaTabulka1()) {
        HlaseniNeprovedenVypocet();
        return;
    }
    if (!FDexa1D || !JeFormularOtevren("TFDexa1D")) ui::CreateForm<TFDexa1D>();
    FDexa1D->SetCaption(SpoctenyNazevLHC);
    FDexa1D->Show();
    FDexa1D->raise();
}

void ZobrazSestavuTabulky1() {
    if (!JeSpoctenaTabulka1()) {
        HlaseniNeprovedenVypocet();
        return;
    }
    if (!FDexa1 || !JeFormularOtevren("TFDexa1")) ui::CreateForm<TFDexa1>();
    NaplnNazvyKategorii();
    try {
        FDexa1->NakresliNahled();
    } catch (const rtl::EProgramExit&) {
        throw;
    } catch (const std::exception& e) {
        // The table cannot be read (the grid holds it): the reason, and no half-drawn preview.
        ui::ShowError(e.what());
        FDexa1->Close();
        return;
    }
    FDexa1->SetCaption(SpoctenyNazevLHC);
    FDexa1->Show();
    FDexa1->raise();
}

void ZavriTabulku1() {
    if (FDexa1 && JeFormularOtevren("TFDexa1")) FDexa1->Close();
    if (FDexa1D && JeFormularOtevren("TFDexa1D")) FDexa1D->Close();
}
