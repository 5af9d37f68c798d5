/*
 * Paginates, shows and prints the notebook's pages through the two callbacks OnHlavicka and
 * OnTelo, which read Query1 and move it on. Strankuj runs first: it draws the pages one after
 * another and notes in Stranky the record at which each begins. A page choice then goes through
 * CBStrankaChange to ZobrazStranku, which returns to that record and draws on a new picture.
 * TiskSestavy does not use Stranky but counts the pages again from the first record. KonecZaznamu
 * carries the end of the data from the page body to both loops, so each pass clears it before
 * drawing.
 */
#include "notebook/preview.h"

#include <charconv>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/printer.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/rounding.h"
#include "platform/ui/service/open_windows.h"
#include "platform/ui/service/ui_service.h"

namespace trisvan {

namespace {

// Shared by every preview: a page being drawn is not drawn again from inside its drawing.
bool kresliStranku = false;

class TZaneprazdneno {
public:
    TZaneprazdneno() { kresliStranku = true; }
    ~TZaneprazdneno() { kresliStranku = false; }
    TZaneprazdneno(const TZaneprazdneno&) = delete;
    TZaneprazdneno& operator=(const TZaneprazdneno&) = delete;
};

// The whole text has to be one decimal number within int. "12" gives 12, while "12a", " 3", an
// empty text and a number too large for int give -1.
int CisloNeboMinusJedna(const std::string& text) {
    int v = 0;
    auto [konec, chyba] = std::from_chars(text.data(), text.data() + text.size(), v);
    return chyba == std::errc() && konec == text.data() + text.size() && !text.empty() ? v : -1;
}

constexpr double kSirkaListuPalce = 12.0;
constexpr double kVyskaListuPalce = 8.5;

}  // namespace

void TSeznamStranek::Napln(int pocet) {
    Polozky.clear();
    for (int i = 1; i <= pocet; ++i) Polozky.push_back(std::to_string(i));
    Index = -1;
}

void TSeznamStranek::Vyber(int i) { Index = i >= 0 && i < Pocet() ? i : -1; }

TNahledZapisniku::TNahledZapisniku() : Mira(std::make_unique<TOMira>()) {}

TNahledZapisniku::~TNahledZapisniku() { ui::VymazOkno(this); }

void TNahledZapisniku::NastavKlic(const std::string& klic) {
    Klic = klic;
    ui::ZapisOkno(this, "TFSestCanvas", klic);
}

void TNahledZapisniku::KresliStranku(gfx::TCanvas& Canvas) {
    // The head comes first because it prints the current record's stand, and the body moves the
    // query past its records.
    OnHlavicka(Canvas);
    OnTelo(Canvas);
}

void TNahledZapisniku::Strankuj() {
    VyberStranky.Napln(0);
    KonecZaznamu = false;
    ZobrazObraz(false);
    Query1.First();
    Stranky.clear();
    if (!Query1.Eof()) {
        // The body has to set KonecZaznamu in the end, or this loop does not stop. With seven
        // records at three to a sheet the starts are 1, 4 and 7.
        do {
            Stranky.push_back({static_cast<int>(Stranky.size()) + 1, Query1.RecNo() + (Query1.Eof() ? 1 : 0)});
            KresliStranku(PictureCanvas());
        } while (!KonecZaznamu);
    }
    const int pocet = static_cast<int>(Stranky.size());
    VyberStranky.Napln(pocet);
    CisloStranky = 1;
    VyberStranky.Vyber(0);
    TiskOd.Napln(pocet);
    TiskDo.Napln(pocet);
    TiskOd.Vyber(0);
    TiskDo.Vyber(pocet - 1);
    SeznamyZmeneny();
}

void TNahledZapisniku::ZobrazStranku() {
    if (kresliStranku) return;
    TZaneprazdneno zaneprazdneno;
    KonecZaznamu = false;
    Query1.First();
    // MoveBy counts from the first record, so a page that starts at record 4 needs a move of 3.
    if (IndexStranky >= 0 && IndexStranky < static_cast<int>(Stranky.size()))
        Query1.MoveBy(Stranky[static_cast<std::size_t>(IndexStranky)].Zaznam - 1);
    NovyObraz();
    KresliStranku(PictureCanvas());
    ZobrazObraz(true);
}

void TNahledZapisniku::CBStrankaChange() {
    if (Stranky.empty()) return;
    CisloStranky = CisloNeboMinusJedna(VyberStranky.Text());
    IndexStranky = CisloStranky - 1;
    if (IndexStranky >= 0) ZobrazStranku();
}

void TNahledZapisniku::SBOnClick(const std::string& Jmeno) {
    TSeznamStranek& s = VyberStranky;
    if (Jmeno == "SBFirst") {
        s.Vyber(0);
    } else if (Jmeno == "SBPrior") {
        if (s.Index > 0) s.Vyber(s.Index - 1);
    } else if (Jmeno == "SBNext") {
        if (s.Index < s.Pocet() - 1) s.Vyber(s.Index + 1);
    } else if (Jmeno == "SBLast") {
        s.Vyber(s.Pocet() - 1);
    }
    SeznamyZmeneny();
    CBStrankaChange();
}

void TNahledZapisniku::BBTiskClick() {
    if (gfx::Printer().SetupDialog()) TiskSestavy();
}

void TNahledZapisniku::BBTiskFormular() {
    if (gfx::Printer().SetupDialog()) TiskFormulare();
}

void TNahledZapisniku::Tiskni(const std::function<void(gfx::TPrinter&)>& tisk) {
    gfx::TPrinter& tiskarna = gfx::Printer();
    UkazOznameniTisku();
    ui::ProcessMessages();
    const gfx::TPrinterOrientation puvodni = tiskarna.Orientation;
    tiskarna.Orientation = gfx::TPrinterOrientation::Landscape;
    auto uklid = [&] {
        tiskarna.Orientation = puvodni;
        ZavriOznameniTisku();
    };
    try {
        tisk(tiskarna);
    } catch (const rtl::EProgramExit&) {
        // An exit request undoes the same things as an error but travels on to the caller instead
        // of becoming a message.
        if (tiskarna.Printing()) tiskarna.Abort();
        uklid();
        throw;
    } catch (const std::exception& e) {
        if (tiskarna.Printing()) tiskarna.Abort();
        ui::ShowMessage(e.what());
    }
    uklid();
}

void TNahledZapisniku::TiskFormulare() {
    if (gfx::Printer().Printing()) {
        ui::ShowMessage("Tiskárna je zaneprázdněna !");
        return;
    }
    // The first copy is drawn before the loop, so 0 or a negative number still prints one sheet;
    // "3" adds two pages.
    const int kopii = rtl::StrToIntDef(TextPoctuListu(), 1);
    Tiskni([&](gfx::TPrinter& tiskarna) {
        tiskarna.BeginDoc();
        KresliFormular(tiskarna.Canvas());
        for (int i = 2; i <= kopii; ++i) {
            tiskarna.NewPage();
            KresliFormular(tiskarna.Canvas());
        }
        tiskarna.EndDoc();
    });
}

void TNahledZapisniku::TiskSestavy() {
    KonecZaznamu = false;
    if (gfx::Printer().Printing()) {
        ui::ShowMessage("Tiskárna je zaneprázdněna !");
        return;
    }
    const int od = TiskOd.Index + 1;
    const int po = TiskDo.Index + 1;
    Tiskni([&](gfx::TPrinter& tiskarna) {
        // Keeps the query in step over the pages before the range.
        gfx::TBitmap mimo(1, 1, tiskarna.PixelsPerInch());
        Query1.First();
        int strana = PrvniCisloStranky;
        bool vytisteno = false;
        do {
            // vytisteno still tells of the page before. For pages 2 to 3, page 1 goes to the
            // bitmap, page 2 opens the job and page 3 starts a new sheet, and the loop ends at
            // strana 4.
            if (vytisteno) tiskarna.NewPage();
            vytisteno = od <= strana && strana <= po;
            if (vytisteno && !tiskarna.Printing()) tiskarna.BeginDoc();
            KresliStranku(vytisteno ? tiskarna.Canvas() : mimo.Canvas());
            ++strana;
        } while (!KonecZaznamu && strana <= po);
        if (tiskarna.Printing()) tiskarna.EndDoc();
    });
}

gfx::TCanvas& TNahledZapisniku::PictureCanvas() {
    if (!obraz_) NovyObraz();
    return *obraz_;
}

void TNahledZapisniku::NovyObraz() {
    const int ppi = gfx::ScreenPixelsPerInch;
    const int sirka = rtl::RoundHalfEvenToInt(ppi * kSirkaListuPalce);
    const int vyska = rtl::RoundHalfEvenToInt(ppi * kVyskaListuPalce);
    // At 96 pixels per inch the sheet is 1152 by 816. The old canvas is freed here, so a reference
    // from an earlier PictureCanvas call ends with it.
    obraz_ = std::make_unique<gfx::TRecordingCanvas>(ppi, gfx::TRect{0, 0, sirka, vyska});
}

}  // namespace trisvan
