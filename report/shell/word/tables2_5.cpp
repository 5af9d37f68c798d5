// Items 2 to 5: the plan's tables 2 (a page per forest category), 3 (by species), 4 (by category
// and rotation) and 5 (by management method), each for the stand area and then for the actual
// area, from the result tables of the last computation.
#include <filesystem>
#include <string>

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"
#include "report/shell/word/word_output.h"
#include "report/tables/table2_page.h"

namespace fs = std::filesystem;

namespace {

// Shared by tables 2 and 4, which write it only when JeVybernyLes is set.
constexpr const char* kBezVyberneho = "V tabulce nejsou zahrnuty údaje výběrného lesa";

// A result table of the working folder, read shared.
struct TPracovni : db::TTable {
    // Sets the names and read-only access but does not open the table. Each writer opens it, walks
    // it and closes it itself.
    explicit TPracovni(const char* tabulka) {
        DatabaseName = "DexaPracovni";
        TableName = tabulka;
        ReadOnly = true;
    }
};

double Hodnota(db::TDataSet& t, const char* pole) { return t.FieldByName(pole).AsFloat(); }

void Hlavicka(doc::TDocument& d, int tabulka, const THlavickaWordu& hlavicka) {
    d.Table(tabulka).Cell(1, 2).SetText(hlavicka.Nazev);
    d.Table(tabulka).Cell(1, 3).SetText(hlavicka.Platnost);
}

// ---- table 2

// The categories with stand area, in code order; chosen by stand area in both variants.
const char* const kSoucty[] = {"select kateg, sum(plo_por_jehl) plojehl, sum(plo_por_list) plolist,",
                               "sum(plo_por_jehl+plo_por_list) plocelk",
                               "from  tabulka2",
                               "where vek_st <> 'Cel'",
                               "group by kateg",
                               "having sum(plo_por_jehl+plo_por_list)>0",
                               "order by kateg"};

// A line of an age stage's block in table 3 of the page: its row in the block, its field for the
// stand and for the actual area, and its column relative to the stage's in the two cell layouts.
struct TRadekStupne {
    // Counted from the start of the stage's block, not from the top of the table. ZapisStupen2
    // adds the block's offset of 0, 11 or 22.
    int Radek;
    // Porostni and Skutecna name the same field where the value does not depend on the area
    // variant, so the loop needs no special case for it.
    const char* Porostni;
    const char* Skutecna;
    const char* Format;
    int Posun90;
    int Posun80;
};
// For stage 1, whose column is 5, Zas_Jehl goes to cell 5 in both layouts, TO_Jehl to cell 5 or,
// in layout 8.0, to cell 3, and Plo_Tez to cell 4 in both. A wrong shift puts a figure under
// another stage without any error.
const TRadekStupne kRadkyStupne[] = {
    {2, "Zas_Jehl", "Zas_Jehl", "%9.0f", 0, 0},
    {3, "TO_Jehl", "TO_Jehl", "%9.0f", 0, -2},
    {4, "TV_Jehl", "TV_Jehl", "%9.0f", 0, -2},
    {5, "Plo_Por_Jehl", "Plo_Skut_Jehl", "%9.2f", 0, -1},
    {6, "Zas_List", "Zas_List", "%9.0f", 0, 0},
    {7, "TO_List", "TO_List", "%9.0f", 0, -2},
    {8, "TV_List", "TV_List", "%9.0f", 0, -2},
    {9, "Plo_Por_List", "Plo_Skut_List", "%9.2f", 0, -1},
    {10, "Plo_Tez", "Plo_Tez", "%9.2f", -1, -1},
    {11, "Zakm", "ZakmSkut", "%9.2f", -1, -1},
};

// The caption of a category's page: "1" to "3", anything not a number as all categories.
std::string NazevStrany2(const std::string& kateg) {
    // "1" gives index 0 and "Cel" falls back to 4, so index 3. A number outside 1 to 4, such as
    // "5" or "0", ends in the exception rather than in a page with a wrong caption.
    const int zalozka = rtl::StrToIntDef(kateg, 4) - 1;
    if (zalozka < 0 || zalozka > 3)
        throw rtl::Exception("Neznámá kategorie \"" + kateg + "\" v tabulce TABULKA2.DB");
    return ZalozkaTabulky2(zalozka);
}

// Writes the current record of p into the page's table and leaves the cursor where it is; the
// caller moves it and has already matched the category.
void ZapisStupen2(doc::TTable& t, db::TDataSet& p, bool skutecna, bool layout80) {
    const std::string vek = rtl::Trim(p.FieldByName("Vek_st").AsString());
    // "Hol" has to be handled before the conversion below, which would take it for the total
    // because it is not a number. It fills one cell of row 34 and no stage block.
    if (vek == "Hol") {
        t.Cell(34, 4).SetText(CisloWordu("%9.2f", Hodnota(p, skutecna ? "Plo_Skut_Jehl" : "Plo_Por_Jehl")));
        if (JeVybernyLes) t.Cell(34, 5).SetText(kBezVyberneho);
        return;
    }
    // The total takes the place after stage 17.
    const int v = rtl::StrToIntDef(vek, 18);
    // Six stages stand side by side in a block and the blocks are 11 rows apart. Stage 8 gives b =
    // 11 and c = 6, so its Zas_Jehl goes to row 13, cell 6. The total, as 18, gives b = 22 and c =
    // 10, the last place of the third block.
    const int b = 11 * ((v - 1) / 6);
    const int c = 4 + (v % 6 == 0 ? 6 : v % 6);
    for (const TRadekStupne& r : kRadkyStupne)
        t.Cell(b + r.Radek, c + (layout80 ? r.Posun80 : r.Posun90))
            .SetText(CisloWordu(r.Format, Hodnota(p, skutecna ? r.Skutecna : r.Porostni)));
}

// ---- table 3

constexpr int kKodCelkem = 27;
constexpr int kKodNormalniPlochy = 99;
constexpr int kPoleStupnuPorostni = 3;   // field i + 3 is stage i (18: the total)
constexpr int kPoleStupnuSkutecne = 21;  // the same for the actual area

// Writes one record as row r of tables 3 and 6 and row r + 1 of table 9, which is one row further
// down throughout. The three tables must grow together, or the rows of one species would drift
// apart.
void ZapisDrevinu3(doc::TDocument& d, db::TDataSet& p, int r, bool skutecna) {
    // By code: the names of these two records follow the report language.
    const int kod = p.FieldByName("CDr").AsInteger();
    const bool normalni = kod == kKodNormalniPlochy;
    // A species gets a new row at r, pushing the template's closing rows down. Codes 27 and 99 get
    // none: by then r has reached the row the template already holds for them.
    if (!normalni && kod != kKodCelkem) {
        d.Table(3).InsertRowsAbove(r, 1);
        d.Table(6).InsertRowsAbove(r, 1);
        d.Table(9).InsertRowsAbove(r + 1, 1);
    }
    const std::string drevina = p.FieldByName("Drevina").AsString();
    const std::string kodText = std::to_string(kod);
    for (int t : {3, 6}) {
        d.Table(t).Cell(r, 1).SetText(drevina);
        d.Table(t).Cell(r, 2).SetText(kodText);
    }
    doc::TTable& souhrn = d.Table(9);
    // For code 99 the template's own label stays in the summary, though tables 3 and 6 do take the
    // record's name.
    if (!normalni) souhrn.Cell(r + 1, 1).SetText(drevina);
    souhrn.Cell(r + 1, 2).SetText(kodText);

    // Stages 1 to 9 go to table 3 and 10 to 18 to table 6, each in cells 3 to 11. Stage 12 is read
    // from field 15, or 33 for the actual area, and lands in table 6, cell 5. Fields are addressed
    // by position, so a changed column order in TABULKA3.DB would shift the figures silently.
    const int pole = skutecna ? kPoleStupnuSkutecne : kPoleStupnuPorostni;
    for (int i = 1; i <= 18; ++i)
        if (const double v = p.Fields(i + pole).AsFloat(); v > 0)
            d.Table(i <= 9 ? 3 : 6).Cell(r, (i - 1) % 9 + 3).SetText(CisloWordu("%9.2f", v));

    if (const double bonita = Hodnota(p, skutecna ? "BonitaSkut" : "Bonita"); bonita > 0)
        souhrn.Cell(r + 1, 3).SetText(CisloWordu("%6.2f", bonita));
    // Stock, area and their shares are not written for code 99; those cells keep the template's
    // text.
    if (normalni) return;
    // The share is written only together with its stock, and below likewise with its area, so a
    // percentage does not appear beside an unwritten amount.
    if (const double zasoba = Hodnota(p, "Zasoba"); zasoba > 0) {
        souhrn.Cell(r + 1, 4).SetText(CisloWordu("%10.0f", zasoba));
        souhrn.Cell(r + 1, 5).SetText(CisloWordu("%7.2f", Hodnota(p, "ZasProc")));
    }
    if (const double plocha = Hodnota(p, skutecna ? "CelkSkut" : "Celk"); plocha > 0) {
        souhrn.Cell(r + 1, 6).SetText(CisloWordu("%10.2f", plocha));
        souhrn.Cell(r + 1, 7).SetText(CisloWordu("%7.2f", Hodnota(p, skutecna ? "PloSkutProc" : "PloProc")));
    }
}

// ---- table 4

std::string NazevKategorie4(const std::string& kategorie) {
    if (kategorie == "1") return "Les hospodářský";
    if (kategorie == "2") return "Les ochranný";
    if (kategorie == "3") return "Les zvl. určení";
    return "";
}

// ---- table 5

// The first column of the k-th written place in the two cell layouts; the all-categories
// selection row has one cell less.
int PrvniSloupec5(int k, int zaznam, bool layout80) {
    // Must come first: record 20 arrives with k = 23, for which both layouts would otherwise
    // return 3.
    if (zaznam == 20) return 2;
    if (!layout80) return k < 11 ? 4 : 3;
    // With k from 2 to 10 in groups of three, 2, 5 and 8 are the first rows of their groups and
    // have one cell more in front than the two rows below them.
    if (k == 2 || k == 5 || k == 8) return 4;
    if (k == 12 || k == 13) return 2;
    return 3;
}

}  // namespace

// Builds the document page by page: each category is filled into a temporary copy of the template,
// which is appended to the output and deleted. The other tables are written straight into one
// copy.
void TWordOle::WriteWordTable2(bool actualArea) {
    const fs::path sablona = SablonaPolozky(2, actualArea);
    const fs::path pracovniKopie = CestaVystupu("SablonaTab2Temp.docx");
    const THlavickaWordu hlavicka = HlavickaWordu();
    const bool layout80 = WordCellLayout == "8.0";

    std::unique_ptr<doc::TDocument> dokument;
    {
        const auto vzor = doc::TDocument::Open(sablona);
        dokument = doc::TDocument::EmptyLike(*vzor);
        vzor->Close();
    }
    // Gives the document its output path before pages are added; the Save at the end takes no path
    // and relies on this one.
    dokument->SaveAs(VystupPolozky(2, actualArea));

    db::TQuery QSoucty;
    QSoucty.DatabaseName = "DexaPracovni";
    for (const char* radek : kSoucty) QSoucty.SQL.Add(radek);
    QSoucty.Open();
    TPracovni Pracovni("TABULKA2.DB");
    Pracovni.Open();
    int stran = 0;
    for (QSoucty.First(); !QSoucty.Eof(); QSoucty.Next()) {
        // Tested before stran is raised, so a skipped category causes neither a page nor a page
        // break.
        if (QSoucty.FieldByName("PloCelk").AsFloat() <= 0) continue;
        const std::string kateg = QSoucty.FieldByName("Kateg").AsString();
        // Clears a copy left behind by an interrupted run. A missing file is no error for
        // fs::remove, but one that cannot be deleted throws.
        fs::remove(pracovniKopie);
        ui::ProcessMessages();
        ++stran;
        ZapisJedenDokument(sablona, pracovniKopie, [&](doc::TDocument& d) {
            d.Table(2).Cell(2, 2).SetText(NazevStrany2(kateg));
            Hlavicka(d, 1, hlavicka);
            // The table is opened once and read from the start for every category. The codes are
            // compared untrimmed, so both sides must carry the same blanks.
            for (Pracovni.First(); !Pracovni.Eof(); Pracovni.Next()) {
                if (Pracovni.FieldByName("Kateg").AsString() != kateg) continue;
                ZapisStupen2(d.Table(3), Pracovni, actualArea, layout80);
                ui::ProcessMessages();
            }
        });
        // The break goes before each page but the first: three categories make two breaks, with no
        // blank page at either end.
        PripojDokument(*dokument, pracovniKopie, stran > 1 ? doc::TBreak::Page : doc::TBreak::None);
        fs::remove(pracovniKopie);
        ui::ProcessMessages();
    }
    Pracovni.Close();
    QSoucty.Close();
    dokument->Save();
    dokument->Close();
    ui::ProcessMessages();
}

void TWordOle::WriteWordTable3(bool actualArea) {
    const THlavickaWordu hlavicka = HlavickaWordu();
    ZapisJedenDokument(SablonaPolozky(3, actualArea), VystupPolozky(3, actualArea), [&](doc::TDocument& d) {
        for (int t : {1, 4, 7}) Hlavicka(d, t, hlavicka);
        if (JeVybernyLes)
            for (int t : {2, 5, 8}) d.Table(t).Cell(1, 2).SetText("Pasečný les");
        TPracovni Pracovni("TABULKA3.DB");
        Pracovni.Open();
        Pracovni.First();
        // The value is taken from the first record only, and an empty table counts as 0.
        const double holina = Pracovni.Eof() ? 0.0 : Hodnota(Pracovni, actualArea ? "HolinaSkut" : "Holina");
        // Has to precede the loop: row 5 is still the template's row here, and the rows inserted
        // above carry the figure down with it. Afterwards row 5 could belong to a species.
        d.Table(9).Cell(5, 3).SetText(CisloWordu("%9.2f", holina));
        // Rises only for records that are written, so skipped ones leave no gap.
        int r = 3;
        for (; !Pracovni.Eof(); Pracovni.Next()) {
            // A row only for stand area, also in the actual-area variant.
            if (Hodnota(Pracovni, "Celk") > 0) ZapisDrevinu3(d, Pracovni, r++, actualArea);
            ui::ProcessMessages();
        }
        Pracovni.Close();
    });
}

void TWordOle::WriteWordTable4(bool actualArea) {
    const THlavickaWordu hlavicka = HlavickaWordu();
    ZapisJedenDokument(SablonaPolozky(4, actualArea), VystupPolozky(4, actualArea), [&](doc::TDocument& d) {
        Hlavicka(d, 1, hlavicka);
        TPracovni Pracovni("TABULKA4.DB");
        Pracovni.Open();
        doc::TTable& t = d.Table(3);
        // Row 5 is the model of the record rows: n - 2 copies above it, then it goes.
        if (const int n = Pracovni.RecordCount(); n > 0) {
            // Seven records insert five rows and delete one, and then fill rows 5 to 11. With one
            // or two records nothing is inserted, and with none the template stays as it is.
            if (n - 2 > 0) t.InsertRowsAbove(5, n - 2);
            t.DeleteRow(5);
        }
        int i = 0;
        // A single blank can never equal a trimmed, non-empty category, so the first one is always
        // named. Categories "1", "1", "2" get a name in the first and third row only.
        std::string posledni = " ";
        for (Pracovni.First(); !Pracovni.Eof(); Pracovni.Next()) {
            const int radek = ++i + 4;
            const std::string kategorie = Pracovni.FieldByName("Kategorie").AsString();
            t.Cell(radek, 1).SetText(kategorie);
            if (const std::string k = rtl::Trim(kategorie); !k.empty() && k != posledni) {
                posledni = k;
                t.Cell(radek, 2).SetText(NazevKategorie4(k));
            }
            if (const std::string obmyti = Pracovni.FieldByName("Obmyti").AsString(); obmyti != "Cel")
                t.Cell(radek, 3).SetText(obmyti);
            t.Cell(radek, 4).SetText(CisloWordu("%10.2f", Hodnota(Pracovni, actualArea ? "Skut_Plo" : "Por_Plo")));
            t.Cell(radek, 5).SetText(CisloWordu("%10.0f", Hodnota(Pracovni, "Zas_Jehl")));
            t.Cell(radek, 6).SetText(CisloWordu("%10.0f", Hodnota(Pracovni, "Zas_List")));
            t.Cell(radek, 7).SetText(CisloWordu("%10.0f", Hodnota(Pracovni, "Zas_Cel")));
            ui::ProcessMessages();
        }
        // The last record stands in row i + 4, so the note goes two rows below it.
        if (JeVybernyLes) t.Cell(i + 6, 1).SetText(kBezVyberneho);
        Pracovni.Close();
    });
}

void TWordOle::WriteWordTable5(bool actualArea) {
    const THlavickaWordu hlavicka = HlavickaWordu();
    const bool layout80 = WordCellLayout == "8.0";
    ZapisJedenDokument(SablonaPolozky(5, actualArea), VystupPolozky(5, actualArea), [&](doc::TDocument& d) {
        TPracovni Pracovni("TABULKA5.DB");
        Pracovni.Open();
        Hlavicka(d, 1, hlavicka);
        doc::TTable& t = d.Table(3);
        int k = 2;
        // Counts every record read, while k counts only the written ones; the column choice needs
        // both.
        int zaznam = 0;
        for (Pracovni.First(); !Pracovni.Eof(); Pracovni.Next()) {
            // The categories' "Cel" sums are not shown.
            if (++zaznam > 16 || zaznam % 4 != 0) {
                // The first 16 records are four groups of four whose fourth is dropped, leaving
                // twelve for k = 2 to 13, rows 6 to 17. Records from 17 on are all kept, including
                // 20, although it is a multiple of 4.
                const int c = PrvniSloupec5(k, zaznam, layout80);
                t.Cell(k + 4, c).SetText(CisloWordu("%10.2f", Hodnota(Pracovni, actualArea ? "Skut_Plo" : "Por_Plo")));
                t.Cell(k + 4, c + 1).SetText(CisloWordu("%10.0f", Hodnota(Pracovni, "Zas_Jehl")));
                t.Cell(k + 4, c + 2).SetText(CisloWordu("%10.0f", Hodnota(Pracovni, "Zas_List")));
                t.Cell(k + 4, c + 3).SetText(CisloWordu("%10.0f", Hodnota(Pracovni, "Zas_Cel")));
                // Jumps over the template rows between the two parts: record 15 is written to row
                // 17, and record 17, the next one shown, to row 24.
                if (++k == 14) k = 20;
            }
            ui::ProcessMessages();
        }
        Pracovni.Close();
    });
}
