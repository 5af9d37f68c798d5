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
#include "shared_routines/result_table.h"
#include "report/variants/unit_head_writer.h"

namespace {

// The floats of TABULKA1.DB in their order, each with the record field it shows; Tez_Celk
// (none) is the sum of the two fellings.
struct TPoleZaznamu {
    const char* Jmeno;
    double TZaznam::*Hodnota;
};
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
enum { kHospZU = 2, kOchrZony = 5, kCelkem = 6 };
constexpr int kStupne = 21;  // age stages 0..20 of the by-stage blocks

// The floats of TABULKAE.DB in their order, each with the row element it shows, or one of the
// values formed while the row is written.
enum { kS1 = -1, kS2 = -2, kNic = -3, kNPasHaChuze = -4 };
struct TPoleUkazatele {
    const char* Jmeno;
    int Prvek;
};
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
    return prvek <= uzZasobaVS + kStupne - 1 || prvek == uzSumaObmPP || prvek == uzSumaObmPS || prvek == uzSumaObnDPP ||
           prvek == uzSumaObnDPS || (prvek >= uzTVzProcV && prvek <= uzPloMyt) || prvek == uzZasMyt ||
           prvek == uzNPasHa || prvek == uzNPasHaSkut || prvek == uzVybPlocha ||
           (prvek >= uzVybZasoba && prvek <= uzVybTV);
}

double Soucet(const std::array<double, 104>& radek, int od, int stupenOd) {
    double suma = 0;
    for (int s = std::max(stupenOd, 0); s < kStupne; ++s) suma += radek[od + s];
    return suma;
}

double Podil(double citatel, double jmenovatel) { return jmenovatel > 0 ? citatel / jmenovatel : 0; }

// Every carried field of the category rows into "Cel", whose forest land then takes the stand area.
void SectiKategorie(TSeznamKategorii& kategorie) {
    TZaznam& cel = *kategorie.back().second;
    for (std::size_t i = 0; i + 1 < kategorie.size(); ++i)
        for (const auto& p : kPoleTabulky1)
            if (p.Hodnota) cel.*p.Hodnota += (*kategorie[i].second).*p.Hodnota;
    cel.LesniP += cel.Plocha;
}

void SectiUkazatele(TUkazateleTezby& u) {
    for (int r : {0, 1, 3, 4})
        for (int e = 0; e < static_cast<int>(u[r].size()); ++e) {
            if (!JeSecitany(e)) continue;
            u[kCelkem][e] += u[r][e];
            u[r <= 1 ? kHospZU : kOchrZony][e] += u[r][e];
        }
}

void ZapisTabulku1(db::TTable& t, const TSeznamKategorii& kategorie) {
    std::vector<db::TFieldDef> pole = {{"Ktg", db::ftString, 1}, {"Kateg", db::ftString, 3}};
    for (const auto& p : kPoleTabulky1) pole.push_back({p.Jmeno, db::ftFloat});
    ZalozVysledkovouTabulku(t, "TABULKA1.DB", pole);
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
    for (auto& r : u) {
        const double s1 = Soucet(r, uzPlochaVS, 0), s2 = Soucet(r, uzPlochaSkutVS, 0);
        r[uzPrumObm] = Podil(r[uzSumaObmPP], s1);
        r[uzPrumObnD] = Podil(r[uzSumaObnDPP], s1);
        r[uzPrumObmSkut] = Podil(r[uzSumaObmPS], s2);
        r[uzPrumObnDSkut] = Podil(r[uzSumaObnDPS], s2);
    }
    const auto& hz = u[kHospZU];
    const int i1 = static_cast<int>((hz[uzPrumObm] - hz[uzPrumObnD] / 2 + 9) / 10);
    const int i2 = static_cast<int>((hz[uzPrumObmSkut] - hz[uzPrumObnDSkut] / 2 + 9) / 10);
    const double obm = hz[uzPrumObm], obmSkut = hz[uzPrumObmSkut];

    std::vector<db::TFieldDef> pole = {{"Kateg", db::ftString, 12}};
    for (const auto& p : kPoleTabulkyE) pole.push_back({p.Jmeno, db::ftFloat});
    ZalozVysledkovouTabulku(t, "TABULKAE.DB", pole);
    for (std::size_t i = 0; i < u.size(); ++i) {
        auto& r = u[i];
        const double s1 = Soucet(r, uzPlochaVS, 0), s2 = Soucet(r, uzPlochaSkutVS, 0);
        const double nPasHaChuze = r[uzNPasHa];
        r[uzNPasHa] = obm > 0 ? s1 / obm * obdobi : 0;
        r[uzNPasHaSkut] = obmSkut > 0 ? s2 / obmSkut * obdobi : 0;
        r[uzPloMytV] = Soucet(r, uzPlochaVS, i1);
        r[uzZasMytV] = Soucet(r, uzZasobaVS, i1);
        r[uzPloSkutMytV] = Soucet(r, uzPlochaSkutVS, i2);
        r[uzZasSkutMytV] = Soucet(r, uzZasobaVS, i2);

        PridejPrazdnyRadek(t);
        t.FieldByName("Kateg").SetAsString(kRadkyUkazatelu[i]);
        for (const auto& p : kPoleTabulkyE) {
            // Addressed as the table's readers spell it; names match case-blind.
            db::TField& f = t.FieldByName(p.Prvek == kS1 ? "Plocha" : p.Jmeno);
            switch (p.Prvek) {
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
    const bool uplny = !Zrusit && (!LadiciSeznamOddeleni || LadiciSeznamOddeleni->empty());
    TLHC* lhc = uplny && LesniCelek ? LesniCelek->GetLHC() : nullptr;
    TSeznamKategorii& kategorie = *SeznamKategorii;
    TUkazateleTezby& u = UkazateleTezby;

    SectiKategorie(kategorie);
    const TZaznam& cel = *kategorie.back().second;
    if (lhc) lhc->MVYCH_DO40 = cel.Plo_Sku_Pro_40N + cel.Plo_Sku_Pror_N;
    SectiUkazatele(u);
    if (lhc) {
        lhc->TEZ_PROC = rtl::RoundHalfEvenToInt(u[kHospZU][uzTOzProc]);
        lhc->LHC_IND = rtl::RoundHalfEvenToInt(u[kOchrZony][uzTVUmis] + u[kOchrZony][uzTOUmis]);
        lhc->LHC_IND_TV = rtl::RoundHalfEvenToInt(u[kOchrZony][uzTVUmis]);
        lhc->LHC_IND_TO = rtl::RoundHalfEvenToInt(u[kOchrZony][uzTOUmis]);
        lhc->ETAT_TVYB = rtl::RoundHalfEvenToInt(u[kCelkem][uzVybTVyb]);
    }
    ZapisTabulku1(PracTab, kategorie);
    ZapisUkazatele(PracTab, u, ObdobiPlatnosti(SpoctenaPlatnostOd, SpoctenaPlatnostDo));
    if (lhc) {
        const auto& hz = u[kHospZU];
        lhc->NOR_PAS = hz[uzPloMytV] > 0 ? rtl::RoundHalfEvenToInt(hz[uzNPasHa] * hz[uzZasMytV] / hz[uzPloMytV]) : 0;
        UlozLHC(*LesniCelek);
    }
    if (FNastVyp.CBDoExceku.Checked) {
        XlsTabulka1(kategorie);
        XlsTezebniUkazatele(u);
    }
    SeznamKategorii.reset();
}
