// The two lists with totals rows: the afforestation by species (a single document whose species
// rows are inserted above the totals) and the tending to 40 years (assembled from the template's
// table, data row and subtotal row).
#include <utility>

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "report/shell/word/word_lists.h"
#include "report/tables/progress.h"

namespace {

constexpr int kPolozkaZalDr = 16, kPolozkaVychova = 18;

// A share in per cent of a total; 0 while the total is not above 0.
double Podil(double cast, double celkem) { return celkem > 0 ? cast / celkem * 100 : 0; }

}  // namespace

void WriteWordAfforestationBySpecies() {
    ZapisJedenDokument(SablonaPolozky(kPolozkaZalDr), VystupPolozky(kPolozkaZalDr), [](doc::TDocument& d) {
        db::TQuery QZalDre;
        QZalDre.DatabaseName = "DexaPracovni";
        QZalDre.SQL.Add("select * from TBZalDre");
        QZalDre.SQL.Add("order by kod");
        QZalDre.Open();
        QZalDre.First();
        const int n = QZalDre.RecordCount();
        doc::TTable& t = d.Table(1);
        if (n > 1) t.InsertRowsAbove(5, n - 1);
        t.Cell(1, 1).SetText(TextHlavicky(QZalDre, "LHC_NAZ"));
        t.Cell(1, 3).SetText(TextHlavicky(QZalDre, "Platnost"));
        double hol = 0, vyl = 0, tez = 0, cel = 0, jehl = 0, list = 0;
        for (int i = 1; i <= n; ++i, QZalDre.Next()) {
            const int r = 4 + i;
            auto plocha = [&](int sloupec, const char* pole, double& soucet) {
                const double v = QZalDre.FieldByName(pole).AsFloat();
                t.Cell(r, sloupec).SetText(CisloWordu("%10.2f", v));
                soucet += v;
                return v;
            };
            t.Cell(r, 1).SetText(QZalDre.FieldByName("DREV").AsString());
            plocha(2, "PlochHol", hol);
            plocha(3, "PlochVyl", vyl);
            plocha(4, "PlochTez", tez);
            const double celkem = plocha(5, "PlochCel", cel);
            // A species whose kind is not known counts among the broadleaves.
            const db::TField& jehlicnan = QZalDre.FieldByName("Jehl");
            (!jehlicnan.IsNull() && jehlicnan.AsBoolean() ? jehl : list) += celkem;
            t.Cell(r, 6).SetText(CisloWordu("%10.1f", QZalDre.FieldByName("ProcPloCel").AsFloat()));
        }
        QZalDre.Close();
        // Without a species the totals stay where one species would put them.
        const int L = 4 + (n > 0 ? n : 1);
        const double soucty[] = {hol, vyl, tez, cel};
        for (int s = 0; s < 4; ++s) t.Cell(L + 3, s + 2).SetText(CisloWordu("%10.2f", soucty[s]));
        t.Cell(L + 3, 6).SetText(CisloWordu("%10.1f", Podil(cel, cel)));
        t.Cell(L + 4, 5).SetText(CisloWordu("%10.2f", jehl));
        t.Cell(L + 4, 6).SetText(CisloWordu("%10.1f", Podil(jehl, cel)));
        t.Cell(L + 5, 5).SetText(CisloWordu("%10.2f", list));
        t.Cell(L + 5, 6).SetText(CisloWordu("%10.1f", Podil(list, cel)));
    });
}

namespace {

// The pieces of the tending template: its first table ending with the data row 5, and the
// subtotal row, the only row of its second table.
constexpr int kDatovyRadek = 5;

struct TSoucty {
    double PloPor = 0, Probir = 0, Prorez = 0;
    void operator+=(const TSoucty& s) {
        PloPor += s.PloPor;
        Probir += s.Probir;
        Prorez += s.Prorez;
    }
};

// Columns 6 to 8 and their sums.
const std::pair<const char*, double TSoucty::*> kPlochy[] = {
    {"PloPor", &TSoucty::PloPor}, {"Probir", &TSoucty::Probir}, {"Prorez", &TSoucty::Prorez}};

// The subtotal row and an empty data row after it; gives the subtotal row's number.
int PridejSoucet(TSeznamWordu& seznam, const TSoucty& s, bool orezat, bool hornyOkraj) {
    TSkladanyDokument& sestava = seznam.Sestava();
    doc::TTable& t = seznam.Tabulka();
    const int r = t.RowCount() + 1;
    sestava.PridejRadky(1, 2, 1);
    sestava.PridejRadky(1, 1, kDatovyRadek);
    const doc::TTable& vzor = seznam.Sablona().Table(2);
    t.SetBorder(r, doc::TBorderSide::Bottom, vzor.Border(1, doc::TBorderSide::Bottom));
    if (hornyOkraj) t.SetBorder(r, doc::TBorderSide::Top, vzor.Border(1, doc::TBorderSide::Top));
    t.Cell(r, 4).SetText(CisloWordu("%10.2f", s.PloPor, orezat));
    t.Cell(r, 5).SetText(CisloWordu("%10.2f", s.Probir, orezat));
    t.Cell(r, 6).SetText(CisloWordu("%10.2f", s.Prorez, orezat));
    return r;
}

}  // namespace

void WriteWordTendingTo40() {
    TSeznamWordu seznam(kPolozkaVychova, kDatovyRadek);
    db::TTable TBVych;
    TBVych.DatabaseName = "DexaPracovni";
    TBVych.TableName = "TABVYCHO.DB";
    TBVych.Open();
    TBVych.First();
    auto klic = [&] { return TBVych.FieldByName("POddel").AsString(); };
    std::string predchozi = TBVych.IsEmpty() ? std::string() : klic();
    seznam.Dokument().AppendTable(seznam.Sablona().Table(1));
    doc::TTable& t = seznam.Tabulka();
    const THlavickaWordu hlavicka = HlavickaWordu();
    t.Cell(1, 1).SetText(hlavicka.Nazev);
    t.Cell(1, 3).SetText(hlavicka.Platnost);
    const int pocet = TBVych.RecordCount();
    int zaznam = 0;
    TSoucty oddeleni, celkem;
    // The first record takes the template's own data row, every later one an appended row; the
    // data row after a subtotal stays empty between compartments.
    for (bool prvni = true; !TBVych.Eof();) {
        ++zaznam;
        if (!prvni) seznam.Sestava().PridejRadky(1, 1, kDatovyRadek);
        prvni = false;
        const int r = t.RowCount();
        int sloupec = 1;
        for (const char* p : {"Oddel", "Dilec", "Porost", "PorSk", "Etaz"}) t.Cell(r, sloupec++).SetText(TextPole(TBVych, p));
        for (const auto& [pole, soucet] : kPlochy) {
            const double v = TBVych.FieldByName(pole).AsFloat();
            t.Cell(r, sloupec++).SetText(CisloWordu("%10.2f", v));
            oddeleni.*soucet += v;
        }
        t.Cell(r, 9).SetText(TextPole(TBVych, "Naleh"));
        t.Cell(r, 10).SetText(TextPole(TBVych, "PocZas"));
        TBVych.Next();
        seznam.Prubeh(zaznam, pocet);
        const std::string aktualni = TBVych.Eof() ? std::string() : klic();
        if (!TBVych.Eof() && aktualni == predchozi) continue;
        const int s = PridejSoucet(seznam, oddeleni, true, true);
        t.Cell(s, 2).SetText(predchozi);
        predchozi = aktualni;
        celkem += oddeleni;
        oddeleni = {};
        if (ZapisPrerusen) break;
    }
    TBVych.Close();
    const int r = PridejSoucet(seznam, celkem, false, false);
    t.Cell(r, 1).SetText(ZapisPrerusen ? "Mezisoučet:" : "Celkem:");
    seznam.Dokonci();
}
