// Item 7, table 7 of the plan: the felling indicators of TABULKAE.DB by forest category, the
// limits of the commercial and special-purpose forest, the unit's averages and the selection
// forest; on the whole area or, as Tabulka7sk, on the actual area.
#include <array>

#include "platform/db/table.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/report_state.h"
#include "report/shell/word/word_output.h"

namespace {

// One record of TABULKAE.DB as the document uses it.
struct TUkazatele {
    double Plocha = 0, PrumObm = 0, PrumObnD = 0, PloMyt = 0, ZasMyt = 0, PloMytV = 0, ZasMytV = 0,
           TVzProcVEt = 0, TVzProcEt = 0, TVUmis = 0, TOZProc = 0, TOUmis = 0, NPasHa = 0, NPasHaV = 0,
           VybPlocha = 0, VybZasoba = 0, VybTVyb = 0;
};
constexpr int kKategorii = 11;
enum { kHospZU = 2, kCelkem = 6 };

// The field of each value: on the whole area, on the actual area, and the two when the storeys
// are summed in the stand group ("Scitat etaze v PSK"; nullptr: no change).
struct TPole {
    double TUkazatele::*Hodnota;
    const char* Cela;
    const char* Skutecna;
    const char* CelaSoucet;
    const char* SkutecnaSoucet;
};
constexpr TPole kPole[] = {
    {&TUkazatele::Plocha, "Plocha", "PlochaSkut", nullptr, nullptr},
    {&TUkazatele::PrumObm, "PrumObm", "PrumObmSkut", nullptr, nullptr},
    {&TUkazatele::PrumObnD, "PrumObnD", "PrumObnDSkut", nullptr, nullptr},
    {&TUkazatele::PloMyt, "PloMyt", "PloMyt", nullptr, nullptr},
    {&TUkazatele::ZasMyt, "ZasMyt", "ZasMyt", nullptr, nullptr},
    {&TUkazatele::PloMytV, "PloMytV", "PloSkutMytV", nullptr, nullptr},
    {&TUkazatele::ZasMytV, "ZasMytV", "ZasSkutMytV", nullptr, nullptr},
    // The actual area keeps its own tending with etat whatever the switch says.
    {&TUkazatele::TVzProcVEt, "TVzProcVEt", "TVzProcVEtSkut", "TVzProcV", nullptr},
    {&TUkazatele::TVzProcEt, "TVzProcEt", "TVzProcEt", "TVzProc", "TVzProc"},
    {&TUkazatele::TVUmis, "TVUmis", "TVUmis", nullptr, nullptr},
    {&TUkazatele::TOZProc, "TOZProc", "TOZProc", nullptr, nullptr},
    {&TUkazatele::TOUmis, "TOUmis", "TOUmis", nullptr, nullptr},
    {&TUkazatele::NPasHa, "NPasHa", "NPasHa", nullptr, nullptr},
    {&TUkazatele::NPasHaV, "NPasHaV", "NPasHaVSkut", nullptr, nullptr},
};
// Read only for a unit with selection forest; 0 where the table has no such column.
constexpr double TUkazatele::*kVyberny[] = {&TUkazatele::VybPlocha, &TUkazatele::VybZasoba, &TUkazatele::VybTVyb};
constexpr const char* kVybernyPole[] = {"VybPlocha", "VybZasoba", "VybTVyb"};

struct TVolby {
    bool Skutecna, Soucet, ProbDet, NormPasDet, MytPorDet;
};

TVolby Volby(bool actualArea) {
    return {actualArea, FDexaGlo->CBSumZakmEtV.Checked, FDexaGlo->ProbDet.Checked, FDexaGlo->NormPasDet.Checked,
            FDexaGlo->MytPorDet.Checked};
}

const char* JmenoPole(const TPole& p, const TVolby& v) {
    const char* soucet = v.Skutecna ? p.SkutecnaSoucet : p.CelaSoucet;
    if (v.Soucet && soucet) return soucet;
    return v.Skutecna ? p.Skutecna : p.Cela;
}

// The records by their position; a record past the eleventh lands in the last row.
std::array<TUkazatele, kKategorii> NactiUkazatele(const TVolby& v) {
    db::TTable TabEtat;
    TabEtat.DatabaseName = "DexaPracovni";
    TabEtat.TableName = "TabulkaE.DB";
    TabEtat.ReadOnly = true;
    TabEtat.Open();
    std::array<TUkazatele, kKategorii> radky{};
    int i = 0;
    for (TabEtat.First(); !TabEtat.Eof(); TabEtat.Next()) {
        TUkazatele& u = radky[i];
        for (const TPole& p : kPole) u.*p.Hodnota = TabEtat.FieldByName(JmenoPole(p, v)).AsFloat();
        if (JeVybernyLes)
            for (int j = 0; j < 3; ++j)
                if (const db::TField* f = TabEtat.FindField(kVybernyPole[j])) u.*kVyberny[j] = f->AsFloat();
        if (i < kKategorii - 1) ++i;
    }
    TabEtat.Close();
    return radky;
}

// The average stock of the final-felling stands: of "Hosp+ZU", else of "Celkem", else 0.
double PrumernaZasoba(const std::array<TUkazatele, kKategorii>& radky, const TVolby& v) {
    for (int k : {kHospZU, kCelkem}) {
        const TUkazatele& u = radky[k];
        const double a = v.MytPorDet ? u.PloMyt : u.PloMytV;
        const double z = v.MytPorDet ? u.ZasMyt : u.ZasMytV;
        if (a > 0) return z / a;
    }
    return 0;
}

constexpr const char* kPlocha = "%9.2F";
constexpr const char* kObjem = "%9.0F";

// Row of table 3 of each category 0 to 5.
constexpr int kRadkyKategorii[6] = {4, 5, 6, 10, 11, 12};

// Cells 2 to 9 of a category's row: value and format.
struct TBunka {
    double Hodnota;
    const char* Format;
};
std::array<TBunka, 8> Bunky(const TUkazatele& u, const TVolby& v, double s) {
    return {{{u.Plocha, kPlocha},
             {u.TVUmis, kObjem},
             {v.ProbDet ? u.TVzProcEt : u.TVzProcVEt, kObjem},
             {u.TOUmis, kObjem},
             {u.TOZProc, kObjem},
             {(v.NormPasDet ? u.NPasHa : u.NPasHaV) * s, kObjem},
             {v.MytPorDet ? u.PloMyt : u.PloMytV, kPlocha},
             {v.MytPorDet ? u.ZasMyt : u.ZasMytV, kObjem}}};
}

void Zapis(doc::TTable& t, int radek, int bunka, double hodnota, const char* format) {
    t.Cell(radek, bunka).SetText(CisloWordu(format, hodnota));
}

// The labels when the felling follows the management set.
void PopiskyOdvozu(doc::TTable& t) {
    const std::pair<int, const char*> popisky[] = {
        {3, "Deduktivní etát"},
        {4, "Les hospodářský\r\n"},
        {5, "Les ochranný\r\n  a zvl. určení"},
        {9, "Induktivní etát"},
        {11, "Les zvl. určení\r\n  a hospodářský"},
    };
    for (const auto& [radek, text] : popisky) t.Cell(radek, 1).SetText(text);
}

void ZapisKategorie(doc::TTable& t, const std::array<TUkazatele, kKategorii>& radky, const TVolby& v, double s) {
    for (int k = 0; k < 6; ++k) {
        const auto bunky = Bunky(radky[k], v, s);
        // Cells 6 to 9 belong to the commercial and special-purpose forest only.
        const int posledni = k <= kHospZU ? 9 : 5;
        for (int c = 2; c <= posledni; ++c) Zapis(t, kRadkyKategorii[k], c, bunky[c - 2].Hodnota, bunky[c - 2].Format);
        if (k == kHospZU) {
            // The lower and upper limits of four of its values.
            const struct {
                int Bunka;
                double Dolni, Horni;
            } meze[] = {{3, 1.0, 1.2}, {4, 1.0, 1.2}, {6, 0.9, 1.1}, {7, 0.8, 1.2}};
            for (const auto& m : meze) {
                Zapis(t, 7, m.Bunka, bunky[m.Bunka - 2].Hodnota * m.Dolni, kObjem);
                Zapis(t, 8, m.Bunka, bunky[m.Bunka - 2].Hodnota * m.Horni, kObjem);
            }
        }
        ui::ProcessMessages();
    }
}

void ZapisPrumery(doc::TTable& t, const TUkazatele& u, double s) {
    Zapis(t, 15, 4, u.PrumObnD, kPlocha);
    Zapis(t, 14, 4, u.PrumObm, kPlocha);
    Zapis(t, 17, 4, s, kObjem);
    Zapis(t, 18, 4, u.NPasHaV, kPlocha);
}

void ZapisVybernyLes(doc::TTable& t, const TUkazatele& u) {
    t.Cell(20, 2).SetText("Plocha");
    t.Cell(20, 3).SetText("Zásoba");
    t.Cell(20, 4).SetText("Těžba umístěná");
    t.Cell(21, 1).SetText("Výběrný les");
    Zapis(t, 21, 2, u.VybPlocha, kPlocha);
    Zapis(t, 21, 3, u.VybZasoba, kObjem);
    Zapis(t, 21, 4, u.VybTVyb, kObjem);
}

}  // namespace

void TWordOle::WriteWordTable7(bool actualArea) {
    const THlavickaWordu hlavicka = HlavickaWordu();
    const TVolby volby = Volby(actualArea);
    ZapisJedenDokument(SablonaPolozky(7, actualArea), VystupPolozky(7, actualArea), [&](doc::TDocument& d) {
        d.Table(1).Cell(1, 2).SetText(hlavicka.Nazev);
        d.Table(1).Cell(1, 3).SetText(hlavicka.Platnost);
        const auto radky = NactiUkazatele(volby);
        doc::TTable& t = d.Table(3);
        if (OdvozTezbyZHS) PopiskyOdvozu(t);
        const double s = PrumernaZasoba(radky, volby);
        ZapisKategorie(t, radky, volby, s);
        ZapisPrumery(t, radky[kHospZU], s);
        if (JeVybernyLes) ZapisVybernyLes(t, radky[kHospZU]);
        ui::ProcessMessages();
    });
}
