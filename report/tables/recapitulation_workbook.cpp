// TRekap.xlsx: the recapitulation of the management book ("Rekapitulace": a row per stand, a
// subtotal per compartment, the total) and of tending ("Výchova": cleaning and thinning areas by
// main category), built in the workbook and saved at the end of pass 1 of every run.
#include <algorithm>

#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/format_settings.h"
#include "report/shell/files/tab_exc.h"
#include "report/shell/report_state.h"
#include "report/tables/recapitulation.h"

namespace {

// The sums of both sum queries, under their field names; columns D to O of sheet 1, in order.
constexpr const char* kSoucty[] = {"Plocha", "Zasoba", "ObjTV", "PloTV", "ObjTO", "PloTO", "ProRez", "Zal1",
                                   "Zal2",   "Zal3",   "Zal4",  "Zal5"};
// Decimals of each of those columns.
constexpr int kDesetiny[] = {2, 0, 0, 2, 0, 2, 2, 2, 2, 2, 2, 2};
// Columns A to C hold the compartment, DIL and POR. Sum i goes to column 4 + i, so the last one,
// Zal5 with i = 11, lands in column 15, which is O.
constexpr int kPrvniSoucet = 4;  // column D

// Gives "sum(Plocha) Plocha, sum(Zasoba) Zasoba, ...". Each sum is named after its column, so the
// same code can read a stand's row and a row of sums. Zal6 is added apart because kSoucty also
// defines the sheet's columns, and Zal6 has none there.
std::string SeznamSouctu() {
    std::string s;
    for (const char* pole : kSoucty) s += std::string(s.empty() ? "" : ", ") + "sum(" + pole + ") " + pole;
    return s + ", sum(Zal6) Zal6";
}

// Only replaces the text and leaves the query closed; the caller sets any parameter and opens it.
void Dotaz(db::TQuery& q, const std::string& text) {
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(text);
}

// A sum of no rows is null: written as 0.
double Soucet(db::TDataSet& d, const char* pole) {
    const db::TField& f = d.FieldByName(pole);
    return f.IsNull() ? 0 : f.AsFloat();
}

// Row 3, from column A. The eleventh heading stands in column K and covers the five afforestation
// columns K to O, which the next row names one by one.
constexpr const char* kNadpisyRekapitulace[] = {"Odd",       "Díl",        "Por",        "Plocha",
                                                "Zásoba",    "Objem PU",   "Plocha PU",  "Objem MU",
                                                "Plocha MU", "Prořezávky", "         Zalesnění ha"};
// Row 4, from column D, with one entry for each entry of kSoucty in the same order.
constexpr const char* kJednotkyRekapitulace[] = {"ha",  "m3",     "m3 b.k.",   "ha",      "m3 b.k.",      "ha",
                                                 "ha",  "holina", "vylepšení", "z těžby", "z delimitace", "podsadby"};

// The blocks of sheet 2: title, first row, and the value numbers of columns B, C and E.
struct TBlokVychovy {
    const char* Nazev;
    int Radek;
    int B, C, E;
};
// B is the area times repeat count, C the plain area and E the urgent area, which are offsets 1, 0
// and 2 from the kind's first value: thinning starts at 8 and so takes 9, 8 and 10. A block fills
// seven rows, 2 to 8 for the first, and one empty row separates it from the next.
constexpr TBlokVychovy kBlokyVychovy[] = {
    {"Prořezávky", 2, 1, 0, 2}, {"Probírky celkem", 10, 9, 8, 10}, {"Probírky do 40 let", 18, 13, 12, 14}};
// Indexed by main category, where 0 is the total.
constexpr const char* kNazvyKategorii[] = {"celkem", "les hospodářský", "les ochranný", "les zvl. určení"};

}  // namespace

// Expects UkonciRekapitulaci to have run and the tending sums to be still alive. Clear drops the
// sheets of an earlier run.
void TFTRekap::UlozSesit() {
    F1Book1.Clear();
    F1Book1.SetNumSheets(2);
    F1Book1.SetSheetName(1, "Rekapitulace");
    List = 1;
    VyplnListRekapitulace();
    List = 2;
    F1Book1.SetSheetName(2, "Výchova");
    VyplnListVychova();
    const std::filesystem::path soubor = os::ResolvePath(AdresarTabulek + "TRekap.xlsx");
    F1Book1.SaveAs(soubor);
    // Reached only when the save did not throw, so the caption does not name a file that failed to
    // be written.
    Caption = soubor.string();
}

void TFTRekap::VyplnListRekapitulace() {
    Dotaz(SumRekapOdd, "select ODD, " + SeznamSouctu() + " from TREKAP group by ODD order by ODD");
    Dotaz(SumRekapCel, "select " + SeznamSouctu() + " from TREKAP");
    // The stands are fetched for one compartment at a time; the parameter is set anew in the loop
    // below.
    Dotaz(RekapOdd, "select * from TREKAP where ODD = :POdd");
    SumRekapOdd.Open();
    SumRekapCel.Open();
    F1Book1.SetSheetName(1, "Rekapitulace");
    List = 1;
    sheet::TWorksheet& s = F1Book1.Sheet(List);
    s.SetNumber(1, 1, RekapitulaceVychovy->LHC);
    s.SetText(1, 2, RekapitulaceVychovy->LHCNaz);
    s.SetText(2, 1, "REKAPITULACE HOSPODÁŘSKÉ KNIHY");
    for (int i = 0; i < static_cast<int>(std::size(kNadpisyRekapitulace)); ++i) s.SetText(3, 1 + i, kNadpisyRekapitulace[i]);
    for (int i = 0; i < static_cast<int>(std::size(kJednotkyRekapitulace)); ++i)
        s.SetText(4, kPrvniSoucet + i, kJednotkyRekapitulace[i]);
    // Serves the stand rows, the subtotals and the total alike, since all three queries deliver
    // the sums under the same names.
    auto soucty = [&](int radek, db::TDataSet& d) {
        for (int i = 0; i < static_cast<int>(std::size(kSoucty)); ++i)
            ZapisCislo(radek, kPrvniSoucet + i, kDesetiny[i], Soucet(d, kSoucty[i]));
    };
    // Holds the last row used, here the units row, and is raised before each stand row. A
    // compartment with two stands takes rows 5 and 6 and its subtotal row 7; row 8 stays empty and
    // the next compartment starts in row 9.
    int radek = 4;
    for (SumRekapOdd.First(); !SumRekapOdd.Eof(); SumRekapOdd.Next()) {
        const std::int64_t odd = SumRekapOdd.FieldByName("ODD").AsInteger();
        // Closed before the parameter changes, so that Open runs the select for the new
        // compartment.
        RekapOdd.Close();
        RekapOdd.ParamByName("POdd").SetAsInteger(odd);
        RekapOdd.Open();
        for (RekapOdd.First(); !RekapOdd.Eof(); RekapOdd.Next()) {
            ++radek;
            // The compartment number stands only beside its first stand.
            if (RekapOdd.RecNo() == 1) s.SetText(radek, 1, rtl::IntToStr(odd));
            s.SetText(radek, 2, RekapOdd.FieldByName("DIL").AsString());
            s.SetText(radek, 3, RekapOdd.FieldByName("POR").AsString());
            soucty(radek, RekapOdd);
        }
        RekapOdd.Close();
        ++radek;
        s.SetText(radek, 1, "Oddělení " + rtl::IntToStr(odd) + ":");
        soucty(radek, SumRekapOdd);
        ++radek;
    }
    // After the single compartment above, the counter is 8 and the total goes to row 10. With an
    // empty table it goes to row 6 and Soucet turns the null sums into zeros.
    radek += 2;
    s.SetText(radek, 1, "Celkem");
    soucty(radek, SumRekapCel);
    // Comes after the last cell is written, because the font is set on the range used so far.
    NastavPismoListu();
    SumRekapOdd.Close();
    SumRekapCel.Close();
}

// Takes its values from the sums in memory, not from TREKVYCH.DB, so ZapisVychovu must already
// have turned category 0 into the total.
void TFTRekap::VyplnListVychova() {
    List = 2;
    F1Book1.SetSheetName(2, "Výchova");
    sheet::TWorksheet& s = F1Book1.Sheet(List);
    const TRekapVychova& r = *RekapitulaceVychovy;
    s.SetNumber(1, 1, r.LHC);
    s.SetText(1, 2, r.LHCNaz);
    for (const TBlokVychovy& b : kBlokyVychovy) {
        s.SetText(b.Radek, 1, b.Nazev);
        s.SetText(b.Radek + 1, 2, "   Plocha v ha");
        s.SetText(b.Radek + 1, 4, "násobnost");
        s.SetText(b.Radek + 1, 5, "nal.1 manipulační");
        s.SetText(b.Radek + 2, 1, "Kategorie");
        s.SetText(b.Radek + 2, 2, "násobná");
        s.SetText(b.Radek + 2, 3, "manipulační");
        for (int k = 0; k <= 3; ++k) {
            // The total goes below the three categories: in the first block categories 1 to 3 take
            // rows 5 to 7 and category 0 takes row 8.
            const int radek = k == 0 ? b.Radek + 6 : b.Radek + 2 + k;
            const auto& h = r.Hodnota[k];
            s.SetText(radek, 1, kNazvyKategorii[k]);
            ZapisCisloNaSetiny(radek, 2, h[b.B]);
            ZapisCisloNaSetiny(radek, 3, h[b.C]);
            // The mean repeat count weighted by area: 2 ha done once and 1 ha done three times
            // give 5 / 3, about 1.67. Without any area the area itself is written, which avoids
            // dividing by zero.
            ZapisCisloNaSetiny(radek, 4, h[b.C] > 0 ? h[b.B] / h[b.C] : h[b.C]);
            ZapisCisloNaSetiny(radek, 5, h[b.E]);
        }
    }
    NastavPismoListu();
}

void TFTRekap::NastavPismoListu() {
    sheet::TWorksheet& s = F1Book1.Sheet(List);
    sheet::TFont pismo;
    pismo.Name = "Arial CE";
    pismo.Size = 10;
    // The lower bound of 1 keeps the range valid on a sheet with no used cells.
    s.SetFont({1, 1, std::max(s.LastRow(), 1), std::max(s.LastCol(), 1)}, pismo);
}

// Writes to the sheet chosen by List, so List has to be set before any number is written.
void TFTRekap::ZapisCislo(int Radek, int Sloupec, int Desetin, double Hodnota) {
    dexa::ZapisCisloSFormatem(F1Book1.Sheet(List), Radek, Sloupec, Hodnota, Desetin);
}
