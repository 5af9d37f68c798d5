// Item 0, the title page of the plan or outline: the unit's head, the ownership of its forests
// and the totals of its "Cel" row of table 1 with the unit's etat.
#include <cstdint>

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "platform/db/query.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"
#include "report/shell/word/word_output.h"

namespace {

// The total row of TABULKA1.DB, as the table 1 form's Query1 selects it.
const char* const kQuery1[] = {
    "select Kateg, Stat, Obec, Prav_os, Fyz_os, LesniP, Plocha, Zasoba, Tez_Celk, Tez_Mytni, Tez_Predmyt,",
    "  Plo_Prob, Plo_Pro_40, Plo_Pror, Plo_Prob_N, Plo_Pro_40_N, Plo_Sku_Pro_40N, Plo_Pror_N, Plo_Sku_Pror_N,",
    "  Zal_hol, Zal_tez",
    "from TABULKA1",
    "where Kateg = 'Cel'"};

// Table 4, rows 2 to 5: the ownership areas, padded to ten characters.
const char* const kVlastnictvi[] = {"Stat", "Obec", "Prav_os", "Fyz_os"};

// Table 5, row 5, cells 1 to 9: the sum of the row's fields, or the unit's etat.
struct TSouhrn {
    const char* Pole1;
    const char* Pole2;                 // added to the first, or nullptr
    std::int32_t TLHC::*Etat;          // the unit's etat instead of the row
    const char* Format;
};
const TSouhrn kSouhrn[] = {
    {"LesniP", nullptr, nullptr, "%10.2f"},
    {"Plocha", nullptr, nullptr, "%10.2f"},
    {"Zasoba", nullptr, nullptr, "%10.0f"},
    {nullptr, nullptr, &TLHC::ETAT, "%10.0f"},
    {nullptr, nullptr, &TLHC::ETAT_TO, "%10.0f"},
    {nullptr, nullptr, &TLHC::ETAT_TV, "%10.0f"},
    {"Plo_Sku_Pro_40N", "Plo_Sku_Pror_N", nullptr, "%10.2f"},
    {"Plo_Pror", nullptr, nullptr, "%10.2f"},
    {"Zal_hol", "Zal_tez", nullptr, "%10.2f"},
};

}  // namespace

void TWordOle::WriteWordTitlePage() {
    const THlavickaWordu hlavicka = HlavickaWordu();
    ZapisJedenDokument(SablonaPolozky(0), VystupPolozky(0), [&](doc::TDocument& d) {
        d.Table(1).Cell(1, 2).SetText(hlavicka.Nazev);
        d.Table(2).Cell(1, 1).SetText(JeOsnova ? "LESNÍ HOSPODÁŘSKÁ OSNOVA" : "LESNÍ HOSPODÁŘSKÝ PLÁN");
        d.Table(3).Cell(1, 2).SetText(hlavicka.Platnost);
        d.Table(3).Cell(2, 2).SetText(hlavicka.LesniUrad);
        d.Table(3).Cell(3, 2).SetText(hlavicka.LesniOblast);

        db::TQuery Query1;
        Query1.DatabaseName = "DexaPracovni";
        for (const char* radek : kQuery1) Query1.SQL.Add(radek);
        Query1.Open();
        // Without a "Cel" row every value is zero.
        auto hodnota = [&](const char* pole) { return Query1.Eof() ? 0.0 : Query1.FieldByName(pole).AsFloat(); };
        for (int i = 0; i < 4; ++i)
            d.Table(4).Cell(i + 2, 3).SetText(CisloWordu("%10.2f", hodnota(kVlastnictvi[i]), false));
        ui::ProcessMessages();
        TLHC* lhc = LesniCelek->GetLHC();
        for (int i = 0; i < 9; ++i) {
            const TSouhrn& s = kSouhrn[i];
            const double v = s.Etat ? lhc->*s.Etat : hodnota(s.Pole1) + (s.Pole2 ? hodnota(s.Pole2) : 0.0);
            d.Table(5).Cell(5, i + 1).SetText(CisloWordu(s.Format, v));
        }
        Query1.Close();
    });
}
