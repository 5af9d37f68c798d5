// Tables 1 and 7: the category records and the felling indicators with their totals, and the
// indicators of the unit head.
#include <algorithm>

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "platform/db/table.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/result_table.h"
#include "report/tables/table1_data.h"
#include "report/tables/table7_data.h"
#include "report/variants/unit_head_writer.h"

namespace {

using dexa::TDruhSloupce;
// Short names for the column lists below, where an entry gives name, type, text width (0 for a
// float), kind of value and views. The views are bits: M | S | C puts a column in all three, and
// an entry without them is stored but belongs to no view.
constexpr auto A = db::ftString, N = db::ftFloat;
constexpr auto Txt = TDruhSloupce::Text, Plo = TDruhSloupce::Plocha, Obj = TDruhSloupce::Objem,
               Pod = TDruhSloupce::Podil;
constexpr unsigned M = t1Mrizka, S = t1Stranka, C = t1Celkem;

}  // namespace

// Ten columns carry S, and the headings of the printed page stand in the same order as these
// columns do here. KresliRadky takes ten by position, so marking, unmarking or moving one needs a
// matching change of that page. The title page reads its columns by name, from those marked C.
const dexa::TDefiniceTabulky kTabulka1{
    "TABULKA1.DB",
    {
        {"Ktg", A, 1, Txt},
        {"Kateg", A, 3, Txt, M | C},
        {"LesniP", N, 0, Plo, C},
        {"Plocha", N, 0, Plo, M | S | C},
        {"Stat", N, 0, Plo, C},
        {"Obec", N, 0, Plo, C},
        {"Prav_os", N, 0, Plo, C},
        {"Fyz_os", N, 0, Plo, C},
        {"Zasoba", N, 0, Obj, M | S | C},
        {"Tez_Celk", N, 0, Obj, M | S | C},
        {"Tez_Mytni", N, 0, Obj, M | S | C},
        {"Tez_Predmyt", N, 0, Obj, M | S | C},
        {"Plo_Prob", N, 0, Plo, M | S | C},
        {"Plo_Prob_Ma", N, 0, Plo},
        {"Plo_Prob_N", N, 0, Plo, C},
        {"Plo_Prob_NMa", N, 0, Plo},
        {"Plo_Pro_40", N, 0, Plo, M | C},
        {"Plo_Pro_40_Ma", N, 0, Plo},
        {"Plo_Pro_40_N", N, 0, Plo, S | C},
        {"Plo_Pro_40_NMa", N, 0, Plo},
        {"Plo_Pror", N, 0, Plo, M | S | C},
        {"Plo_Pror_Ma", N, 0, Plo},
        {"Plo_Pror_N", N, 0, Plo, C},
        {"Plo_Pror_NMa", N, 0, Plo},
        {"Plo_Sku_Pro_40N", N, 0, Plo, C},
        {"Plo_Sku_Pror_N", N, 0, Plo, C},
        {"Zal_hol", N, 0, Plo, M | S | C},
        {"Zal_tez", N, 0, Plo, M | S | C},
    }};

// The readers of TABULKAE.DB spell its first area "Plocha"; names match case-blind.
const dexa::TDefiniceTabulky kTabulkaE{"TABULKAE.DB",
                                       {
                                           {"Kateg", A, 12, Txt},
                                           {"PLocha", N, 0, Plo},
                                           {"PrumObm", N, 0, Pod},
                                           {"PrumObnD", N, 0, Pod},
                                           {"PloMyt", N, 0, Plo},
                                           {"ZasMyt", N, 0, Obj},
                                           {"PloMytV", N, 0, Plo},
                                           {"ZasMytV", N, 0, Obj},
                                           {"TVzProc", N, 0, Pod},
                                           {"TVzProcEt", N, 0, Pod},
                                           {"TVzProcV", N, 0, Pod},
                                           {"TVzProcVEt", N, 0, Pod},
                                           {"PLochaSkut", N, 0, Plo},
                                           {"PrumObmSkut", N, 0, Pod},
                                           {"PrumObnDSkut", N, 0, Pod},
                                           {"PloSkutMytV", N, 0, Plo},
                                           {"ZasSkutMytV", N, 0, Obj},
                                           {"TVzProcVEtSkut", N, 0, Pod},
                                           {"TVzProcVEtVysl", N, 0, Pod},
                                           {"TVUmis", N, 0, Obj},
                                           {"TOzProc", N, 0, Pod},
                                           {"TOUmis", N, 0, Obj},
                                           {"NPasHa", N, 0, Plo},
                                           {"NPasHaV", N, 0, Plo},
                                           {"NPasHaVSkut", N, 0, Plo},
                                           {"VybPlocha", N, 0, Plo},
                                           {"VybZasoba", N, 0, Obj},
                                           {"VybTVyb", N, 0, Obj},
                                           {"VybTO", N, 0, Obj},
                                           {"VybTV", N, 0, Obj},
                                       }};

namespace {

// The record field each float of TABULKA1.DB shows; Tez_Celk (none) is the sum of the two
// fellings.
struct TPoleZaznamu {
    const char* Jmeno;
    // Null means that no single field holds the value; both the totalling and the writing test for
    // it before they use the pointer.
    double TZaznam::*Hodnota;
};
// This list drives the totals as well as the writing: a record field missing here, such as EtatTO,
// is neither added into "Cel" nor stored. Names must match those in kTabulka1; the order is free,
// since fields are found by name.
const TPoleZaznamu kPoleTabulky1[] = {
    {"LesniP", &TZaznam::LesniP},
    {"Plocha", &TZaznam::Plocha},
    {"Stat", &TZaznam::Stat},
    {"Obec", &TZaznam::Obec},
    {"Prav_os", &TZaznam::Prav_os},
    {"Fyz_os", &TZaznam::Fyz_os},
    {"Zasoba", &TZaznam::Zasoba},
    {"Tez_Celk", nullptr},
    {"Tez_Mytni", &TZaznam::Tez_Mytni},
    {"Tez_Predmyt", &TZaznam::Tez_Predmyt},
    {"Plo_Prob", &TZaznam::Plo_Prob},
    {"Plo_Prob_Ma", &TZaznam::Plo_Prob_Ma},
    {"Plo_Prob_N", &TZaznam::Plo_Prob_N},
    {"Plo_Prob_NMa", &TZaznam::Plo_Prob_NMa},
    {"Plo_Pro_40", &TZaznam::Plo_Pro_40},
    {"Plo_Pro_40_Ma", &TZaznam::Plo_Pro_40_Ma},
    {"Plo_Pro_40_N", &TZaznam::Plo_Pro_40_N},
    {"Plo_Pro_40_NMa", &TZaznam::Plo_Pro_40_NMa},
    {"Plo_Pror", &TZaznam::Plo_Pror},
    {"Plo_Pror_Ma", &TZaznam::Plo_Pror_Ma},
    {"Plo_Pror_N", &TZaznam::Plo_Pror_N},
    {"Plo_Pror_NMa", &TZaznam::Plo_Pror_NMa},
    {"Plo_Sku_Pro_40N", &TZaznam::Plo_Sku_Pro_40N},
    {"Plo_Sku_Pror_N", &TZaznam::Plo_Sku_Pror_N},
    {"Zal_hol", &TZaznam::Zal_hol},
    {"Zal_tez", &TZaznam::Zal_tez},
};

// The indicator rows as TABULKAE.DB names them; 2, 5 and 6 are sums formed here.
const char* const kRadkyUkazatelu[11] = {"Hospodarsky", "Zvl_urc.",   "Hosp+ZU",   "Ochranny",   "Zony",    "Ochr+zony",
                                         "Celkem",      "OchrBezZon", "ZonyVOchr", "OchrBezNpr", "NprVOchr"};
// Positions in the indicator rows and in the names above alike, because ZapisUkazatele pairs the
// two by index.
enum { kHospZU = 2, kOchrZony = 5, kCelkem = 6 };
constexpr int kStupne = 21;  // age stages 0..20 of the by-stage blocks

// The row element each float of TABULKAE.DB shows, or one of the values formed while the row
// is written.
enum { kS1 = -1, kS2 = -2, kNic = -3, kNPasHaChuze = -4 };
struct TPoleUkazatele {
    const char* Jmeno;
    // An index into the row when it is 0 or more; the negative constants above cannot collide with
    // one and select the values formed during writing.
    int Prvek;
};
// NPasHa and NPasHaV differ in origin: the first gets the area the walk left in uzNPasHa, the
// second the one ZapisUkazatele puts in the same element afterwards.
const TPoleUkazatele kPoleTabulkyE[] = {
    {"PLocha", kS1},
    {"PrumObm", uzPrumObm},
    {"PrumObnD", uzPrumObnD},
    {"PloMyt", uzPloMyt},
    {"ZasMyt", uzZasMyt},
    {"PloMytV", uzPloMytV},
    {"ZasMytV", uzZasMytV},
    {"TVzProc", uzTVzProc},
    {"TVzProcEt", uzTVzProcEt},
    {"TVzProcV", uzTVzProcV},
    {"TVzProcVEt", uzTVzProcVEt},
    {"PLochaSkut", kS2},
    {"PrumObmSkut", uzPrumObmSkut},
    {"PrumObnDSkut", uzPrumObnDSkut},
    {"PloSkutMytV", uzPloSkutMytV},
    {"ZasSkutMytV", uzZasSkutMytV},
    {"TVzProcVEtSkut", uzTVzProcVEtSkut},
    {"TVzProcVEtVysl", kNic},
    {"TVUmis", uzTVUmis},
    {"TOzProc", uzTOzProc},
    {"TOUmis", uzTOUmis},
    {"NPasHa", kNPasHaChuze},
    {"NPasHaV", uzNPasHa},
    {"NPasHaVSkut", uzNPasHaSkut},
    {"VybPlocha", uzVybPlocha},
    {"VybZasoba", uzVybZasoba},
    {"VybTVyb", uzVybTVyb},
    {"VybTO", uzVybTO},
    {"VybTV", uzVybTV},
};

// The elements a sum row takes from its source rows; the walk's others are not summed.
bool JeSecitany(int prvek) {
    // The range tests rely on the order of the uz constants: the blocks by age stage come first,
    // up to the last stage of uzZasobaVS. Moving or inserting a constant can change what is
    // summed. The average rotation and regeneration period need no adding, as ZapisUkazatele forms
    // them from the summed numerators and areas.
    return prvek <= uzZasobaVS + kStupne - 1 || prvek == uzSumaObmPP || prvek == uzSumaObmPS || prvek == uzSumaObnDPP ||
           prvek == uzSumaObnDPS || (prvek >= uzTVzProcV && prvek <= uzPloMyt) || prvek == uzZasMyt ||
           prvek == uzNPasHa || prvek == uzNPasHaSkut || prvek == uzVybPlocha ||
           (prvek >= uzVybZasoba && prvek <= uzVybTV);
}

// Adds one block from the given stage up to stage 20. A start of 10 adds the 11 stages 10..20, a
// negative start counts as 0, and a start above 20 gives 0.
double Soucet(const std::array<double, 104>& radek, int od, int stupenOd) {
    double suma = 0;
    for (int s = std::max(stupenOd, 0); s < kStupne; ++s) suma += radek[od + s];
    return suma;
}

// A row without area has a denominator of 0 and gets an average of 0 instead of a division by
// zero.
double Podil(double citatel, double jmenovatel) { return jmenovatel > 0 ? citatel / jmenovatel : 0; }

// Every carried field of the category rows into "Cel", whose forest land then takes the stand area.
void SectiKategorie(TSeznamKategorii& kategorie) {
    // The last entry already holds the non-stocked land from the walk, so the loop adds to it and
    // does not clear it. A second call on the same list would count everything twice.
    TZaznam& cel = *kategorie.back().second;
    for (std::size_t i = 0; i + 1 < kategorie.size(); ++i)
        for (const auto& p : kPoleTabulky1)
            if (p.Hodnota) cel.*p.Hodnota += (*kategorie[i].second).*p.Hodnota;
    // Must follow the loop, when the stand area is complete: 30 ha of other forest land and 500 ha
    // of stands give 530 ha.
    cel.LesniP += cel.Plocha;
}

void SectiUkazatele(TUkazateleTezby& u) {
    // Only these four rows feed the sums. Rows 7 to 10 stay outside, and the sum rows 2, 5 and 6
    // must not be sources themselves, or areas would be counted again.
    for (int r : {0, 1, 3, 4})
        for (int e = 0; e < static_cast<int>(u[r].size()); ++e) {
            if (!JeSecitany(e)) continue;
            u[kCelkem][e] += u[r][e];
            // Rows 0 and 1 go into row 2, rows 3 and 4 into row 5; together with the line above,
            // each source value lands in two sums.
            u[r <= 1 ? kHospZU : kOchrZony][e] += u[r][e];
        }
}

// Writes one record per entry in list order, starting with the entry for codes not listed.
// KresliRadky depends on that order: it steps over the first record and matches the others to
// printed rows by position.
void ZapisTabulku1(db::TTable& t, const TSeznamKategorii& kategorie) {
    ZalozVysledkovouTabulku(t, kTabulka1);
    for (const auto& [kod, z] : kategorie) {
        PridejPrazdnyRadek(t);
        t.FieldByName("Ktg").SetAsString(rtl::Copy(kod, 1, 1));
        t.FieldByName("Kateg").SetAsString(kod);
        for (const auto& p : kPoleTabulky1)
            t.FieldByName(p.Jmeno).SetAsFloat(p.Hodnota ? (*z).*p.Hodnota : z->Tez_Mytni + z->Tez_Predmyt);
        t.Post();
    }
    UzavriVysledkovouTabulku(t);
}

// The averages of every row, the mature areas and stocks from the regeneration stages of row 2,
// the normal clear-cut areas by the average rotation of row 2 (replacing the walk's), each row
// written as it is completed.
void ZapisUkazatele(db::TTable& t, TUkazateleTezby& u, int obdobi) {
    // A pass of its own, because every row written below needs the averages of row 2, which must
    // be ready before row 0 is completed.
    for (auto& r : u) {
        const double s1 = Soucet(r, uzPlochaVS, 0), s2 = Soucet(r, uzPlochaSkutVS, 0);
        // The numerator is divided by the row's whole area: a sum of 55000 over 500 ha gives an
        // average rotation of 110.
        r[uzPrumObm] = Podil(r[uzSumaObmPP], s1);
        r[uzPrumObnD] = Podil(r[uzSumaObnDPP], s1);
        r[uzPrumObmSkut] = Podil(r[uzSumaObmPS], s2);
        r[uzPrumObnDSkut] = Podil(r[uzSumaObnDPS], s2);
    }
    const auto& hz = u[kHospZU];
    // First age stage counted as mature, half a regeneration period before the rotation, with the
    // rounding of StupenVeku: rotation 110 and period 30 give 95, then (95 + 9) / 10 = 10.4, cut
    // to stage 10. With both averages 0 the result is stage 0, so all stages count.
    const int i1 = static_cast<int>((hz[uzPrumObm] - hz[uzPrumObnD] / 2 + 9) / 10);
    const int i2 = static_cast<int>((hz[uzPrumObmSkut] - hz[uzPrumObnDSkut] / 2 + 9) / 10);
    const double obm = hz[uzPrumObm], obmSkut = hz[uzPrumObmSkut];

    ZalozVysledkovouTabulku(t, kTabulkaE);
    for (std::size_t i = 0; i < u.size(); ++i) {
        auto& r = u[i];
        const double s1 = Soucet(r, uzPlochaVS, 0), s2 = Soucet(r, uzPlochaSkutVS, 0);
        // The walk's value is kept aside here, because the next line overwrites its element and
        // NPasHa still has to store it.
        const double nPasHaChuze = r[uzNPasHa];
        // Area divided by rotation, times the years of validity: 550 ha at a rotation of 110 over
        // 10 years give 50 ha. The rotation is that of row 2 for every row, and 0 there gives 0.
        r[uzNPasHa] = obm > 0 ? s1 / obm * obdobi : 0;
        r[uzNPasHaSkut] = obmSkut > 0 ? s2 / obmSkut * obdobi : 0;
        r[uzPloMytV] = Soucet(r, uzPlochaVS, i1);
        r[uzZasMytV] = Soucet(r, uzZasobaVS, i1);
        r[uzPloSkutMytV] = Soucet(r, uzPlochaSkutVS, i2);
        // Both mature stocks come from the same stock block; this one differs only in its first
        // stage, i2 instead of i1.
        r[uzZasSkutMytV] = Soucet(r, uzZasobaVS, i2);

        PridejPrazdnyRadek(t);
        t.FieldByName("Kateg").SetAsString(kRadkyUkazatelu[i]);
        for (const auto& p : kPoleTabulkyE) {
            // Addressed as the table's readers spell it; names match case-blind.
            db::TField& f = t.FieldByName(p.Prvek == kS1 ? "Plocha" : p.Jmeno);
            switch (p.Prvek) {
                // The field stays as the new empty record left it.
                case kNic: break;
                case kS1: f.SetAsFloat(s1); break;
                case kS2: f.SetAsFloat(s2); break;
                case kNPasHaChuze: f.SetAsFloat(nPasHaChuze); break;
                default: f.SetAsFloat(r[p.Prvek]);
            }
        }
        t.Post();
    }
    UzavriVysledkovouTabulku(t);
}

}  // namespace

// The unit head takes the indicators, and is saved, only after a complete run over every
// compartment: those of a cancelled or filtered run would go into the unit's own tables.
void TFVypoc::UlozTabulku1() {
    // A missing list and an empty one both mean that no compartment filter was set.
    const bool uplny = !Zrusit && (!LadiciSeznamOddeleni || LadiciSeznamOddeleni->empty());
    // A null lhc turns off each write to the unit head below, while the two result tables are
    // still totalled, written and, if chosen, exported.
    TLHC* lhc = uplny && LesniCelek ? LesniCelek->GetLHC() : nullptr;
    TSeznamKategorii& kategorie = *SeznamKategorii;
    TUkazateleTezby& u = UkazateleTezby;

    SectiKategorie(kategorie);
    const TZaznam& cel = *kategorie.back().second;
    if (lhc) lhc->MVYCH_DO40 = cel.Plo_Sku_Pro_40N + cel.Plo_Sku_Pror_N;
    SectiUkazatele(u);
    if (lhc) {
        lhc->TEZ_PROC = rtl::RoundHalfEvenToInt(u[kHospZU][uzTOzProc]);
        // The sum is rounded as a whole, so it can differ from its two rounded parts: 10.4 + 20.4
        // gives 31, the parts 10 and 20.
        lhc->LHC_IND = rtl::RoundHalfEvenToInt(u[kOchrZony][uzTVUmis] + u[kOchrZony][uzTOUmis]);
        lhc->LHC_IND_TV = rtl::RoundHalfEvenToInt(u[kOchrZony][uzTVUmis]);
        lhc->LHC_IND_TO = rtl::RoundHalfEvenToInt(u[kOchrZony][uzTOUmis]);
        lhc->ETAT_TVYB = rtl::RoundHalfEvenToInt(u[kCelkem][uzVybTVyb]);
    }
    // Both writers use the same table object one after the other, so the first has to close it
    // before the second sets it up with another definition.
    ZapisTabulku1(PracTab, kategorie);
    ZapisUkazatele(PracTab, u, ObdobiPlatnosti(SpoctenaPlatnostOd, SpoctenaPlatnostDo));
    if (lhc) {
        const auto& hz = u[kHospZU];
        // Has to come after ZapisUkazatele, which puts the three elements in place. The normal
        // area is multiplied by the mean stock per hectare of the mature stands: 40 ha with 60000
        // m3 on 200 ha give 12000. Without a mature area the result is 0.
        lhc->NOR_PAS = hz[uzPloMytV] > 0 ? rtl::RoundHalfEvenToInt(hz[uzNPasHa] * hz[uzZasMytV] / hz[uzPloMytV]) : 0;
        // Saved last, once all the indicators set above are in the head.
        UlozLHC(*LesniCelek);
    }
    // The exports take the completed lists, so they run after the totals and averages and before
    // the records are released.
    if (FNastVyp.CBDoExceku.Checked) {
        XlsTabulka1(kategorie);
        XlsTezebniUkazatele(u);
    }
    // Frees the category records; kategorie and cel refer into them and must not be used after
    // this.
    SeznamKategorii.reset();
}
