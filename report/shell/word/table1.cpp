// Item 1, table 1 of the plan: the figures of TABULKA1.DB by forest category, the subtotals of
// the protective and the special-purpose forest, and the unit's maximum felling.
#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "platform/db/table.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"
#include "report/shell/word/word_output.h"

namespace {

// The ten value columns, in the document's order.
struct TSloupec {
    const char* Pole;
    const char* Format;
};
constexpr TSloupec kSloupce[10] = {
    {"Plocha", "%9.2f"},   {"Zasoba", "%9.0f"},       {"Tez_Celk", "%9.0f"}, {"Tez_Mytni", "%9.0f"},
    {"Tez_Predmyt", "%9.0f"}, {"Plo_Prob", "%9.2f"}, {"Plo_Pro_40_N", "%9.2f"}, {"Plo_Pror", "%9.2f"},
    {"Zal_hol", "%9.2f"},  {"Zal_tez", "%9.2f"},
};

// The category rows of table 3 for the records "10" to "Cel": the row, its first value cell as
// Word 9.0 and as Word 8.0 number the cells (8.0 does not count the group's merged cell below
// the group's first row), the subtotal row that follows the group's last row, and whether the
// sums start anew after it.
struct TRadek {
    int Radek;
    int Prvni90, Prvni80;
    int Soucet;
    bool Nuluj;
};
constexpr TRadek kRadky[16] = {
    {6, 3, 3, 0, true},                                                       // 10
    {7, 4, 4, 0, false},  {8, 4, 3, 0, false},  {9, 4, 3, 10, true},          // 21a 21b 21c
    {11, 4, 4, 0, false}, {12, 4, 3, 0, false}, {13, 4, 3, 0, false},         // 31a 31b 31c
    {14, 4, 3, 0, false}, {15, 4, 3, 0, false}, {16, 4, 3, 0, false},         // 32a 32b 32c
    {17, 4, 3, 0, false}, {18, 4, 3, 0, false}, {19, 4, 3, 0, false},         // 32d 32e 32f
    {20, 4, 3, 0, false}, {21, 4, 3, 22, false},                              // 32g 32h
    {23, 3, 3, 0, false},                                                     // Cel
};
constexpr int kRadekEtatu = 24;

// A value above 0, formatted; 0 or less leaves the template's text.
void ZapisKladne(doc::TTable& t, int radek, int bunka, const TSloupec& s, double v) {
    if (v > 0) t.Cell(radek, bunka).SetText(CisloWordu(s.Format, v));
}

}  // namespace

void TWordOle::WriteWordTable1() {
    const THlavickaWordu hlavicka = HlavickaWordu();
    const bool word80 = WordCellLayout == "8.0";
    ZapisJedenDokument(SablonaPolozky(1), VystupPolozky(1), [&](doc::TDocument& d) {
        d.Table(1).Cell(1, 2).SetText(hlavicka.Nazev);
        d.Table(2).Cell(1, 2).SetText(hlavicka.Platnost);
        doc::TTable& t = d.Table(3);

        db::TTable Pracovni;
        Pracovni.DatabaseName = "DexaPracovni";
        Pracovni.TableName = "TABULKA1.DB";
        Pracovni.ReadOnly = true;
        Pracovni.Open();
        // The first record (the category of two blanks) is passed over.
        Pracovni.First();
        double S[10] = {};
        for (const TRadek& r : kRadky) {
            Pracovni.Next();
            // A table that ends early leaves the remaining rows as the template has them; its
            // last record must not be written and summed a second time.
            const bool zaznam = !Pracovni.Eof();
            const int prvni = word80 ? r.Prvni80 : r.Prvni90;
            for (int j = 0; j < 10; ++j) {
                if (zaznam) {
                    const double v = Pracovni.FieldByName(kSloupce[j].Pole).AsFloat();
                    S[j] += v;
                    ZapisKladne(t, r.Radek, prvni + j, kSloupce[j], v);
                }
                if (r.Soucet) ZapisKladne(t, r.Soucet, prvni + j, kSloupce[j], S[j]);
            }
            if (r.Nuluj)
                for (double& s : S) s = 0;
            ui::ProcessMessages();
        }
        Pracovni.Close();

        const TLHC* lhc = LesniCelek->GetLHC();
        const double etat[3] = {static_cast<double>(lhc->ETAT), static_cast<double>(lhc->ETAT_TO),
                                static_cast<double>(lhc->ETAT_TV)};
        for (int i = 0; i < 3; ++i) t.Cell(kRadekEtatu, i + 2).SetText(CisloWordu("%9.0f", etat[i]));
    });
}
