/*
 * Shows table 4 as a grid or as one drawn page, both built on shared base windows that the classes
 * here configure. The entry functions open a window only when the table is computed. The preview
 * supplies its base with two overrides, one giving the size of the image and one drawing the page
 * on a canvas.
 */
#include "report/tables/forms/table4_forms.h"

#include <cmath>
#include <numbers>

#include "platform/gfx/bitmap.h"
#include "platform/rtl/rounding.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/tables/table4_data.h"

namespace {
const char* const kTitulek = "LHP - Základní údaje dle kategorií lesa a obmýtí";

// The preview form's font: Courier New, 13 pixels, East European.
gfx::TFont PismoNahledu() {
    gfx::TFont f;
    f.Name = "Courier New";
    f.SetHeight(-13);
    f.Charset = gfx::EASTEUROPE_CHARSET;
    return f;
}
}  // namespace

TFDexa4D::TFDexa4D() : TMrizkaTabulky("TFDexa4D", kTabulka4) {
    SetName("FDexa4D");
    SetCaption(kTitulek);
    CenterOnScreen();
    Query1.SQL.Add("SELECT " + kTabulka4.SeznamPoli(t4Mrizka) + " FROM TABULKA4");
}

TFDexa4::TFDexa4() : TNahledStranky("TFDexa4", gfx::TPrinterOrientation::Portrait) {
    SetName("FDexa4");
    SetCaption(kTitulek);
    SetFormFont(PismoNahledu());
}

TFDexa4::~TFDexa4() {
    BeginDestroy();
    Stranka.Pracovni.Close();
}

void TFDexa4::KresliStranku(gfx::TCanvas& Canvas) { Stranka.KresliTabulku4(Canvas); }

// A one-pixel bitmap serves only to measure the font at the requested resolution. If "A" is 15
// pixels high, the height is 52 * 15 = 780 and the width 780 * 1.41421, rounded to 1103.
gfx::TPoint TFDexa4::RozmerNahledu(int PixelyNaPalec) const {
    gfx::TBitmap mira(1, 1, PixelyNaPalec);
    mira.Canvas().Font = PismoNahledu();
    const int vyska = 52 * mira.Canvas().TextHeight("A");
    return {rtl::RoundHalfEvenToInt(std::numbers::sqrt2 * vyska), vyska};
}

void ZobrazDataTabulky4() {
    if (!JeSpoctenaTabulka4()) {
        HlaseniNeprovedenVypocet();
        return;
    }
    dexa::OtevriJednou<TFDexa4D>(SpoctenyNazevLHC);
}

void ZobrazSestavuTabulky4() {
    if (!JeSpoctenaTabulka4()) {
        HlaseniNeprovedenVypocet();
        return;
    }
    dexa::OtevriNahled<TFDexa4>(SpoctenyNazevLHC);
}

void ZavriTabulku4() {
    ZavriOkna([](const TOtevreneOkno& o) { return o.Trida == "TFDexa4" || o.Trida == "TFDexa4D"; });
}
