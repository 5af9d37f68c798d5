// Table 2: per main category and for all of them, the clearings, the age stages and their total.
#include "platform/db/table.h"
#include "platform/rtl/convert.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/result_table.h"
#include "report/tables/table2_data.h"

namespace {
constexpr auto A = db::ftString, N = db::ftFloat;
constexpr auto Txt = dexa::TDruhSloupce::Text, Plo = dexa::TDruhSloupce::Plocha, Obj = dexa::TDruhSloupce::Objem,
               Pod = dexa::TDruhSloupce::Podil;
constexpr unsigned M = t2Mrizka, S = t2Stranka;
}  // namespace

// Kateg, Vek_st, the stage values in their order, the two stocking means.
const dexa::TDefiniceTabulky kTabulka2{"TABULKA2.DB",
                                       {
                                           {"Kateg", A, 1, Txt},
                                           {"Vek_st", A, 3, Txt, M},
                                           {"Zas_Jehl", N, 0, Obj, M | S},
                                           {"TO_Jehl", N, 0, Obj, M | S},
                                           {"TV_Jehl", N, 0, Obj, M | S},
                                           {"Plo_Por_Jehl", N, 0, Plo, M | S},
                                           {"Plo_Skut_Jehl", N, 0, Plo},
                                           {"Zas_List", N, 0, Obj, M | S},
                                           {"TO_List", N, 0, Obj, M | S},
                                           {"TV_List", N, 0, Obj, M | S},
                                           {"Plo_Por_List", N, 0, Plo, M | S},
                                           {"Plo_Skut_List", N, 0, Plo},
                                           {"Plo_Tez", N, 0, Plo, M | S},
                                           {"Zakm", N, 0, Pod, M | S},
                                           {"ZakmSkut", N, 0, Pod},
                                       }};

namespace {

constexpr int kStupne = 17;   // age stages 1..17; stage 18 is their total
constexpr int kHodnoty = 15;  // values of one stage record

// The stage values in the order of Tabulka2Data, by the field each one feeds (none: read only
// for the stocking means).
const char* const kPoleHodnot[kHodnoty] = {"Zas_Jehl", "TO_Jehl", "TV_Jehl", "Plo_Por_Jehl", "Plo_Skut_Jehl",
                                           "Zas_List", "TO_List", "TV_List", "Plo_Por_List", "Plo_Skut_List",
                                           "Plo_Tez",  nullptr,   nullptr,   nullptr,        nullptr};

const char* const kKategorie[4] = {"C", "1", "2", "3"};

double Podil(double citatel, double jmenovatel) { return jmenovatel > 0 ? citatel / jmenovatel : 0; }

// Stage 18 of each main category is the sum of its stages; category 0 the sum of the three,
// clearings and totals included.
void SectiTabulku2(TTabulka2Data& d) {
    for (int c = 1; c <= 3; ++c)
        for (int k = 0; k < kHodnoty; ++k) {
            double suma = 0;
            for (int s = 1; s <= kStupne; ++s) suma += d.Hodnota(c, s, k);
            d.Hodnota(c, kStupne + 1, k) = suma;
        }
    d.HolinaPP(0) = d.HolinaPP(1) + d.HolinaPP(2) + d.HolinaPP(3);
    d.HolinaPS(0) = d.HolinaPS(1) + d.HolinaPS(2) + d.HolinaPS(3);
    for (int s = 1; s <= kStupne + 1; ++s)
        for (int k = 0; k < kHodnoty; ++k)
            d.Hodnota(0, s, k) = d.Hodnota(1, s, k) + d.Hodnota(2, s, k) + d.Hodnota(3, s, k);
}

}  // namespace

void TFVypoc::UlozTabulku2() {
    TTabulka2Data& d = *Tabulka2Data;
    SectiTabulku2(d);
    ZalozVysledkovouTabulku(PracTab, kTabulka2);
    for (int c = 0; c < 4; ++c) {
        PridejPrazdnyRadek(PracTab);
        PracTab.FieldByName("Kateg").SetAsString(kKategorie[c]);
        PracTab.FieldByName("Vek_st").SetAsString("Hol");
        PracTab.FieldByName("Plo_Por_Jehl").SetAsFloat(d.HolinaPP(c));
        PracTab.FieldByName("Plo_Skut_Jehl").SetAsFloat(d.HolinaPS(c));
        PracTab.Post();
        for (int s = 1; s <= kStupne + 1; ++s) {
            PridejPrazdnyRadek(PracTab);
            PracTab.FieldByName("Kateg").SetAsString(kKategorie[c]);
            PracTab.FieldByName("Vek_st").SetAsString(s <= kStupne ? rtl::IntToStr(s) : "Cel");
            for (int k = 0; k < kHodnoty; ++k)
                if (kPoleHodnot[k]) PracTab.FieldByName(kPoleHodnot[k]).SetAsFloat(d.Hodnota(c, s, k));
            PracTab.FieldByName("Zakm").SetAsFloat(Podil(d.Hodnota(c, s, t2ZakmPP), d.Hodnota(c, s, t2EtazPP)));
            PracTab.FieldByName("ZakmSkut").SetAsFloat(Podil(d.Hodnota(c, s, t2ZakmPS), d.Hodnota(c, s, t2EtazPS)));
            PracTab.Post();
        }
    }
    UzavriVysledkovouTabulku(PracTab);
    if (FNastVyp.CBDoExceku.Checked) XlsTabulka2(d);
}
