// Item 6, table 6 of the plan: the cadastral territories of TABULKA6.DB in stored order with
// their measured and reduced areas, and the totals of the Qcelkem query.
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/word/word_output.h"
#include "report/tables/table5_page.h"

namespace {

// Columns 3 to 8: the measured areas, then the reduced ones.
constexpr const char* kPlochy[6] = {"Porostni_v", "Bezlesi_v", "Jine_poz_v", "Porostni", "Bezlesi", "Jine_poz"};
constexpr int kPrvniRadek = 8;
constexpr int kRadekSouctu = 10;

std::string Plocha(const db::TDataSet& d, const char* pole) { return CisloWordu("%10.2f", d.FieldByName(pole).AsFloat()); }

}  // namespace

void TWordOle::WriteWordTable6() {
    const THlavickaWordu hlavicka = HlavickaWordu();
    ZapisJedenDokument(SablonaPolozky(6), VystupPolozky(6), [&](doc::TDocument& d) {
        doc::TTable& t = d.Table(1);
        t.Cell(3, 1).SetText(hlavicka.Nazev);
        t.Cell(3, 3).SetText(hlavicka.Platnost);

        // The totals go in before the rows are made, so they move down with the totals row.
        db::TQuery Qcelkem;
        PripravQcelkem(Qcelkem);
        Qcelkem.Open();
        for (int i = 0; i < 6; ++i) t.Cell(kRadekSouctu, i + 3).SetText(Plocha(Qcelkem, kPlochy[i]));
        Qcelkem.Close();
        ui::ProcessMessages();

        db::TTable Pracovni;
        Pracovni.DatabaseName = "DexaPracovni";
        Pracovni.TableName = "TABULKA6.DB";
        Pracovni.ReadOnly = true;
        Pracovni.Open();
        const int n = Pracovni.RecordCount();
        // The template's two data rows become n.
        if (n > 1) {
            t.InsertRowsAbove(kPrvniRadek, n - 1);
            t.DeleteRow(kPrvniRadek);
        }
        int radek = kPrvniRadek;
        for (Pracovni.First(); !Pracovni.Eof(); Pracovni.Next(), ++radek) {
            t.Cell(radek, 1).SetText(Pracovni.FieldByName("Nazev").AsString());
            t.Cell(radek, 2).SetText(Pracovni.FieldByName("Kod").AsString());
            for (int i = 0; i < 6; ++i) t.Cell(radek, i + 3).SetText(Plocha(Pracovni, kPlochy[i]));
            ui::ProcessMessages();
        }
        Pracovni.Close();
    });
}
