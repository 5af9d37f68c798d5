// Table 3: the normal area of the rotation groups by age stage, the totals of the species rows,
// and TABULKA3.DB (species groups) and TABDETA3.DB (detailed species) from one field list.
#include "platform/db/table.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/result_table.h"
#include "report/tables/species_tables.h"
#include "report/tables/table3_data.h"

namespace {
constexpr auto A = db::ftString, N = db::ftFloat, S = db::ftSmallint;
constexpr auto Txt = dexa::TDruhSloupce::Text, Plo = dexa::TDruhSloupce::Plocha, Obj = dexa::TDruhSloupce::Objem,
               Pod = dexa::TDruhSloupce::Podil;
constexpr unsigned M = t3Mrizka;

// Both tables take this list, so a field added here appears in both. The stage fields must keep
// the names that PoleStupne builds, and M marks the fields that belong to the grid's view.
std::vector<dexa::TSloupecTabulky> Sloupce3() {
    return {
        {"CDr", S, 0, Txt, M},          {"Drevina", A, 30, Txt, M},      {"Holina", N, 0, Plo, M},
        {"HolinaSkut", N, 0, Plo},      {"VS01", N, 0, Plo, M},          {"VS02", N, 0, Plo, M},
        {"VS03", N, 0, Plo, M},         {"VS04", N, 0, Plo, M},          {"VS05", N, 0, Plo, M},
        {"VS06", N, 0, Plo, M},         {"VS07", N, 0, Plo, M},          {"VS08", N, 0, Plo, M},
        {"VS09", N, 0, Plo, M},         {"VS10", N, 0, Plo, M},          {"VS11", N, 0, Plo, M},
        {"VS12", N, 0, Plo, M},         {"VS13", N, 0, Plo, M},          {"VS14", N, 0, Plo, M},
        {"VS15", N, 0, Plo, M},         {"VS16", N, 0, Plo, M},          {"VS17", N, 0, Plo, M},
        {"Celk", N, 0, Plo, M},         {"VS01Skut", N, 0, Plo},         {"VS02Skut", N, 0, Plo},
        {"VS03Skut", N, 0, Plo},        {"VS04Skut", N, 0, Plo},         {"VS05Skut", N, 0, Plo},
        {"VS06Skut", N, 0, Plo},        {"VS07Skut", N, 0, Plo},         {"VS08Skut", N, 0, Plo},
        {"VS09Skut", N, 0, Plo},        {"VS10Skut", N, 0, Plo},         {"VS11Skut", N, 0, Plo},
        {"VS12Skut", N, 0, Plo},        {"VS13Skut", N, 0, Plo},         {"VS14Skut", N, 0, Plo},
        {"VS15Skut", N, 0, Plo},        {"VS16Skut", N, 0, Plo},         {"VS17Skut", N, 0, Plo},
        {"CelkSkut", N, 0, Plo},        {"Bonita", N, 0, Pod, M},        {"Bonitr", N, 0, Pod},
        {"BonitaSkut", N, 0, Pod},      {"BonitrSkut", N, 0, Pod},       {"Zasoba", N, 0, Obj, M},
        {"PloProc", N, 0, Pod, M},      {"PloSkutProc", N, 0, Pod},      {"ZasProc", N, 0, Pod, M},
        {"Holina_vyb", N, 0, Plo},      {"HolinaSkut_vyb", N, 0, Plo},   {"Plocha_vyb", N, 0, Plo},
        {"PlochaSkut_vyb", N, 0, Plo},  {"Bonita_vyb", N, 0, Pod},       {"BonitaSkut_vyb", N, 0, Pod},
        {"Bonitr_vyb", N, 0, Pod},      {"BonitrSkut_vyb", N, 0, Pod},   {"Zasoba_vyb", N, 0, Obj},
        {"PloProc_vyb", N, 0, Pod},     {"ZasProc_vyb", N, 0, Pod},
    };
}
}  // namespace

const dexa::TDefiniceTabulky kTabulka3{"TABULKA3.DB", Sloupce3()};
const dexa::TDefiniceTabulky kTabDeta3{"TABDETA3.DB", Sloupce3()};

namespace {

// Stages use the indexes 1 to 17 and their total index 18, which is why the stage arrays have 19
// elements.
constexpr int kStupne = 17;
// Rows 1 to 26 are species groups with their total at 27; rows 28 to 126 are detailed species with
// their total at 127.
constexpr int kCelkemSkupin = TUdaje::PocetSkupin;  // 27
constexpr int kCelkemDetail = TUdaje::PocetRadku;   // 127
constexpr int kNormalniPlocha = 99;                 // CDr of the normal-area row

// The normal area of one group over its age stages (stage 1 = [1]); stages past 17 go into 17.
void RozlozSkupinu(TSkupinaObmyti& g) {
    // a[i] is the relative area of stage i, starting from 100. The loop writes up to a[50], hence
    // 51 elements.
    std::array<double, 51> a{};
    a[1] = 100;
    double suma = 100;
    // Rotation in ten-year stages, rounded up: 100 gives 10, 101 gives 11.
    const int t = (g.Obmyti + 9) / 10;
    int n = 0;
    for (int i = 1; i <= 49; ++i) {
        n = i;
        // ObnDoba 99 selects the straight decline. With a rotation of 100 the shares are 100, 90,
        // ... 10 and then 0, their sum is 550 and n ends at 10. Otherwise each stage keeps what
        // PodilObnovy, in percent, leaves of the one before.
        if (g.ObnDoba == 99)
            a[i + 1] = 100 * (1 - static_cast<double>(i) / t);  // linear, 0 at stage t + 1
        else
            a[i + 1] = a[i] * (1 - PodilObnovy(g.Obmyti, g.ObnDoba, i) / 100);
        suma += a[i + 1];
        if (a[i + 1] <= 0) {
            a[i + 1] = 0;
            break;
        }
    }
    // Element 0 holds the group's whole area, which is split in proportion to the shares. In the
    // example above 55 ha give 10 ha to stage 1 and 1 ha to stage 10.
    const double plocha = g.Plocha[0], skut = g.PlochaSkut[0];
    for (int i = 1; i <= n; ++i) {
        g.Plocha[i] = a[i] * plocha / suma;
        g.PlochaSkut[i] = a[i] * skut / suma;
    }
    // The elements past 17 keep their values after being added, so a reader must stop at 17, as
    // NormalniPlochy does.
    for (int i = kStupne + 1; i <= n; ++i) {
        g.Plocha[kStupne] += g.Plocha[i];
        g.PlochaSkut[kStupne] += g.PlochaSkut[i];
    }
}

void NormalniPlochy(TUdaje& u, TSkupinyObmyti& skupiny) {
    // Adds to NormPlocha without clearing stages 1 to 17, so they must start at zero. The groups
    // are used up here: each is freed after its areas are taken and the list ends empty. No
    // pointer in it may be null.
    for (auto& g : skupiny) {
        RozlozSkupinu(*g);
        for (int i = 1; i <= kStupne; ++i) {
            u.NormPlocha[i] += g->Plocha[i];
            u.NormPlochaSkut[i] += g->PlochaSkut[i];
        }
        g.reset();
    }
    skupiny.clear();
    u.NormPlocha[kStupne + 1] = 0;
    u.NormPlochaSkut[kStupne + 1] = 0;
    for (int i = 1; i <= kStupne; ++i) {
        u.NormPlocha[kStupne + 1] += u.NormPlocha[i];
        u.NormPlochaSkut[kStupne + 1] += u.NormPlochaSkut[i];
    }
}

// A new total row at index celkem over the rows od..do; the site-class sums are not added.
void SectiRadky(TUdaje& u, int od, int po, int celkem, const std::string& nazev) {
    auto& t = u.Drevina(celkem);
    t = std::make_unique<TDrevinaTab>();
    t->Nazev = nazev;
    // Also completes the source rows: their own stage total at index 18 is built up here by
    // adding, so a range may be summed only once. The shares written later depend on it. Empty
    // slots are skipped.
    for (int j = od; j <= po; ++j) {
        TDrevinaTab* s = u.Drevina(j).get();
        if (!s) continue;
        t->Zasoba += s->Zasoba;
        for (int i = 1; i <= kStupne; ++i) {
            s->VS[kStupne + 1] += s->VS[i];
            t->VS[i] += s->VS[i];
            t->VS[kStupne + 1] += s->VS[i];
            s->VSSkut[kStupne + 1] += s->VSSkut[i];
            t->VSSkut[i] += s->VSSkut[i];
            t->VSSkut[kStupne + 1] += s->VSSkut[i];
        }
        t->Plocha_vyb += s->Plocha_vyb;
        t->PlochaSkut_vyb += s->PlochaSkut_vyb;
        t->Zasoba_vyb += s->Zasoba_vyb;
    }
}

using TCteni = double (*)(const TDrevinaTab&);

// Averages: the sum over its weight, null without weight.
struct TPrumer {
    // The field, the weighted sum and the weight it is divided by. A total row gets no averages as
    // long as its weights stay zero, because SectiRadky does not add them.
    const char* pole;
    double TDrevinaTab::*suma;
    double TDrevinaTab::*vaha;
};
constexpr TPrumer kPrumery[] = {
    {"Bonita", &TDrevinaTab::BonitaSuma, &TDrevinaTab::BonitaVaha},
    {"Bonitr", &TDrevinaTab::BonitrSuma, &TDrevinaTab::BonitrVaha},
    {"BonitaSkut", &TDrevinaTab::BonitaSkutSuma, &TDrevinaTab::BonitaSkutVaha},
    {"BonitrSkut", &TDrevinaTab::BonitrSkutSuma, &TDrevinaTab::BonitrSkutVaha},
    {"Bonita_vyb", &TDrevinaTab::Bonita_vybSuma, &TDrevinaTab::Bonita_vybVaha},
    {"BonitaSkut_vyb", &TDrevinaTab::BonitaSkut_vybSuma, &TDrevinaTab::BonitaSkut_vybVaha},
    {"Bonitr_vyb", &TDrevinaTab::Bonitr_vybSuma, &TDrevinaTab::Bonitr_vybVaha},
    {"BonitrSkut_vyb", &TDrevinaTab::BonitrSkut_vybSuma, &TDrevinaTab::BonitrSkut_vybVaha},
};

// Shares in % of the table's total, null when the total is not above 0.
struct TProcento {
    // A function instead of a member pointer, because the area shares read one element of an
    // array. A stock of 30 in a table total of 120 gives 25.
    const char* pole;
    TCteni hodnota;
};
constexpr TProcento kProcenta[] = {
    {"ZasProc", [](const TDrevinaTab& d) { return d.Zasoba; }},
    {"PloProc", [](const TDrevinaTab& d) { return d.VS[kStupne + 1]; }},
    {"PloSkutProc", [](const TDrevinaTab& d) { return d.VSSkut[kStupne + 1]; }},
    {"ZasProc_vyb", [](const TDrevinaTab& d) { return d.Zasoba_vyb; }},
    {"PloProc_vyb", [](const TDrevinaTab& d) { return d.Plocha_vyb; }},
};

// Values written as they stand, so a zero is stored as zero, whereas averages and shares without a
// divisor are left unset.
struct TPrimo {
    const char* pole;
    double TDrevinaTab::*hodnota;
};
constexpr TPrimo kPrimo[] = {
    {"Zasoba", &TDrevinaTab::Zasoba},
    {"Plocha_vyb", &TDrevinaTab::Plocha_vyb},
    {"PlochaSkut_vyb", &TDrevinaTab::PlochaSkut_vyb},
    {"Zasoba_vyb", &TDrevinaTab::Zasoba_vyb},
};

// Two digits at least: stage 3 gives VS03, or VS03Skut for the second set.
std::string PoleStupne(int i, bool skut) { return rtl::Format("VS%.2d", {i}) + (skut ? "Skut" : ""); }

// The age stages 1..17 and their totals.
void ZapisStupne(db::TTable& t, const std::array<double, 19>& vs, const std::array<double, 19>& skut) {
    for (int i = 1; i <= kStupne; ++i) {
        t.FieldByName(PoleStupne(i, false)).SetAsFloat(vs[i]);
        t.FieldByName(PoleStupne(i, true)).SetAsFloat(skut[i]);
    }
    t.FieldByName("Celk").SetAsFloat(vs[kStupne + 1]);
    t.FieldByName("CelkSkut").SetAsFloat(skut[kStupne + 1]);
}

// Writes one species or total row. The row and the total must both have been through SectiRadky; a
// total row is passed as its own total and so shows 100 % wherever its value is above zero.
void ZapisRadek(db::TTable& t, int cdr, const std::string& drevina, const TDrevinaTab& s, const TDrevinaTab& celkem) {
    PridejPrazdnyRadek(t);
    t.FieldByName("CDr").SetAsInteger(cdr);
    // Cut to the 30 characters the field is defined with.
    t.FieldByName("Drevina").SetAsString(rtl::Copy(drevina, 1, 30));
    ZapisStupne(t, s.VS, s.VSSkut);
    for (const TPrumer& p : kPrumery)
        if (s.*p.vaha > 0) t.FieldByName(p.pole).SetAsFloat(s.*p.suma / s.*p.vaha);
    for (const TProcento& p : kProcenta)
        if (p.hodnota(celkem) > 0) t.FieldByName(p.pole).SetAsFloat(p.hodnota(s) / p.hodnota(celkem) * 100);
    for (const TPrimo& p : kPrimo) t.FieldByName(p.pole).SetAsFloat(s.*p.hodnota);
    t.Post();
}

// The clearings get a row of their own with CDr 0 and no name; the species rows leave the Holina
// fields alone.
void ZapisHoliny(db::TTable& t, const TUdaje& u) {
    PridejPrazdnyRadek(t);
    t.FieldByName("CDr").SetAsInteger(0);
    t.FieldByName("Holina").SetAsFloat(u.Holina);
    t.FieldByName("HolinaSkut").SetAsFloat(u.HolinaSkut);
    t.FieldByName("Holina_vyb").SetAsFloat(u.Holina_vyb);
    t.FieldByName("HolinaSkut_vyb").SetAsFloat(u.HolinaSkut_vyb);
    t.Post();
}

// The same in both tables; its Plocha_vyb is the species groups' total's.
void ZapisNormalniPlochu(db::TTable& t, TUdaje& u) {
    // Needs the total at row 27 even when the detailed table is written, so both sums must be made
    // before either table.
    PridejPrazdnyRadek(t);
    t.FieldByName("CDr").SetAsInteger(kNormalniPlocha);
    t.FieldByName("Drevina").SetAsString(Nemecky ? "Norm.Fläche" : "Norm.pl.");
    ZapisStupne(t, u.NormPlocha, u.NormPlochaSkut);
    t.FieldByName("Plocha_vyb").SetAsFloat(u.Drevina(kCelkemSkupin)->Plocha_vyb);
    t.Post();
}

}  // namespace

void TFVypoc::UlozTabulku3() {
    TUdaje& u = *Udaje;
    // Has to come first only in relation to the writing: it fills the normal areas that both
    // tables end with, and it empties SkupinyObmyti, so a second call would find no groups.
    NormalniPlochy(u, *SkupinyObmyti);
    const std::vector<std::string>& nazvy = Dreviny.NazvyDrevin;
    // Names count from 0 and rows from 1, so row i takes name i - 1; a missing name gives an empty
    // text. The groups' total is named by the last but one entry of the list.
    const auto nazev = [&](std::size_t i) { return i < nazvy.size() ? nazvy[i] : std::string(); };
    SectiRadky(u, 1, kCelkemSkupin - 1, kCelkemSkupin, nazvy.size() >= 2 ? nazvy[nazvy.size() - 2] : "");
    SectiRadky(u, kCelkemSkupin + 1, kCelkemDetail - 1, kCelkemDetail, "Celkem");

    ZalozVysledkovouTabulku(PracTab, kTabulka3);
    ZapisHoliny(PracTab, u);
    const TDrevinaTab& celkem = *u.Drevina(kCelkemSkupin);
    // A species group that never occurred has an empty slot and gets no row.
    for (int i = 1; i < kCelkemSkupin; ++i)
        if (const TDrevinaTab* s = u.Drevina(i).get()) ZapisRadek(PracTab, i, nazev(i - 1), *s, celkem);
    ZapisRadek(PracTab, kCelkemSkupin, celkem.Nazev, celkem, celkem);
    ZapisNormalniPlochu(PracTab, u);
    UzavriVysledkovouTabulku(PracTab);

    // PracTab serves both tables in turn, so the first must be closed before the second is set up.
    ZalozVysledkovouTabulku(PracTab, kTabDeta3);
    ZapisHoliny(PracTab, u);
    const TDrevinaTab& celkemDetail = *u.Drevina(kCelkemDetail);
    // CDr counts from 1 again in this table: row 28 is written as 1. The names come from the rows
    // themselves, not from Dreviny, and the shares refer to the detailed total.
    for (int i = kCelkemSkupin + 1; i < kCelkemDetail; ++i)
        if (const TDrevinaTab* s = u.Drevina(i).get()) ZapisRadek(PracTab, i - kCelkemSkupin, s->Nazev, *s, celkemDetail);
    ZapisRadek(PracTab, 100, celkemDetail.Nazev, celkemDetail, celkemDetail);
    ZapisNormalniPlochu(PracTab, u);
    UzavriVysledkovouTabulku(PracTab);

    // Comes after the sums, so the export receives the rows with their totals filled in.
    if (FNastVyp.CBDoExceku.Checked) XlsTabulka3(u);
}
