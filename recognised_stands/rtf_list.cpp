/*
 * Composes the list of recognised stands as a rich text document and saves it. VyplnSeznamRTF
 * reads TGENKL.DB in sorted order, starts a block with HlavickaBloku whenever the forest office
 * changes and adds one line from Radek for each row. Font size and tab stops are settings of the
 * document, so the rows take over what the head set last.
 */
#include "recognised_stands/rtf_list.h"

#include "platform/db/query.h"
#include "platform/os/paths.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/format.h"
#include "recognised_stands/stands_table.h"

namespace pelgon {

namespace {

// Eleven stops for the twelve cells of a row, the first cell starting at the margin. Radek must
// keep its number of tabs in step with them.
const std::vector<double> kZalozkyRadku = {74, 120, 144, 168, 192, 228, 268, 292, 324, 360, 396};

std::string T(const db::TDataSet& q, const char* pole) { return q.FieldByName(pole).AsString(); }

void HlavickaBloku(doc::TRtfDocument& d, const db::TDataSet& q) {
    d.SetAlignment(doc::TAlignment::Center);
    d.SetSize(14);
    d.SetBold(true);
    d.SetUnderline(true);
    d.AddLine("Seznam porostů navržených k uznání ke sklizni osiva lesních dřevin");
    // The lines after the title in the regular 10 pt.
    d.SetSize(10);
    d.SetBold(false);
    d.SetUnderline(false);
    d.SetAlignment(doc::TAlignment::Left);
    d.SetTabStops({100, 350, 380});
    d.AddLine();
    d.AddLine("Lesní úřad:\t" + T(q, "Okr_Nazev"));
    d.AddLine("Vlastník lesa:\t" + T(q, "MAJ_NAZ"));
    d.AddLine("LHC (Název):\t" + T(q, "LHC_NAZEV"));
    d.AddLine("Nájemce lesa:");
    d.AddLine("Návrh zpracoval:\t" + T(q, "LHP_TAX") + "\tDne:\t" + rtl::DateToStr(rtl::Now()));
    d.AddLine("Přírodní lesní oblast:\t" + T(q, "L_OBL_Naz") + "\tČíslo:\t" + T(q, "LES_OBL"));
    d.AddLine();
    d.SetSize(8);
    // The first heading line has its own stops without the one at 74, because "Označení porostní
    // skupiny" spans the two columns of old and new designation.
    d.SetTabStops({120, 144, 168, 192, 228, 268, 292, 324, 360, 392});
    d.AddLine("Označení porostní skupiny\tFeno\tDře\tVěk\tPlocha\tPlocha\tLVS\tHS\tZásoba\tNávrh výše obnovní těž.");
    d.SetTabStops(kZalozkyRadku);
    d.AddLine("staré\tnové\ttyp\tvina\t\tskup\tdřev\t\t\t\tm3\t% ze zásoby");
    d.AddLine();
}

// One of the last two cells at most is filled. With MODEL true and TO_PROC 15 the m3 cell stays
// empty and the last one shows 15; with MODEL true and TO_PROC 0 both are empty; otherwise DR_TO
// stands in the m3 cell.
std::string Radek(const db::TDataSet& q) {
    const bool model = q.FieldByName("MODEL").AsBoolean();
    const double procento = q.FieldByName("TO_PROC").AsFloat();
    return T(q, "Stary_Kod") + "\t" + T(q, "ODD") + T(q, "DIL") + T(q, "POR") + T(q, "PSK") + "\t" + T(q, "Fenotyp") +
           "\t" + T(q, "DR_ZKR") + "\t" + T(q, "VEK") + "\t" + rtl::Format("%6.2f", {q.FieldByName("PSK_P").AsFloat()}) +
           "\t" + rtl::Format("%6.2f", {q.FieldByName("Plocha").AsFloat()}) + "\t" + T(q, "LVS") + "\t" + T(q, "HS") +
           "\t" + T(q, "DR_ZAS_CEL") + "\t" + (model ? std::string() : T(q, "DR_TO")) + "\t" +
           (model && procento > 0 ? T(q, "TO_PROC") : std::string());
}

}  // namespace

void TSeznamRTF::VyplnSeznamRTF(const std::string& adresar) {
    RichEdit1.Clear();
    RichEdit1.SetDefaultFont("Arial", 238, 10);
    db::TQuery q;
    q.DatabaseName = adresar;
    q.SQL.Add("select * from TGENKL.DB");
    q.SQL.Add("order by LHC_KOD, OKRES, LES_OBL, NAJEMCE,");
    q.SQL.Add("ODD, DIL, POR, PSK, ETAZ");
    q.Open();
    bool prvni = true;
    std::string okres;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string tento = T(q, "Okres");
        // The flag forces a head for the first row whatever its office and keeps the two blank
        // lines away from the top. Offices 1, 1, 2 give two heads. An empty table leaves the
        // document without any head.
        if (prvni || tento != okres) {
            if (!prvni) {
                RichEdit1.AddLine();
                RichEdit1.AddLine();
            }
            HlavickaBloku(RichEdit1, q);
            prvni = false;
        }
        RichEdit1.AddLine(Radek(q));
        okres = tento;
    }
    q.Close();
}

void TSeznamRTF::UlozSeznamRTF(const std::string& soubor) const { RichEdit1.SaveToFile(os::ResolvePath(soubor)); }

}  // namespace pelgon
