/*
 * Walks a grouped query page by page in two passes over the same records. Counting moves the
 * pointer through the data and writes each page's record range into r.Pages; drawing later reads a
 * range back and places the pointer by it, so without a counted page nothing is drawn. What
 * appears in a row, a group total or the grand total comes from the caller's callbacks, which also
 * own the sums. The small helpers turn inches and text lines into pixels and give absent field
 * values a default. Both passes move the query's pointer and do not put it back.
 */
#include "report/shell/lists/plan_list_kit.h"

#include <algorithm>

#include "platform/db/dataset.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/page_metrics.h"

namespace dexa::seznamy {

int Bod(const TCanvasReport& r, double x) { return r.Mira->X(x); }
int Radek(const TCanvasReport& r, double y) { return r.Mira->YRadek(y); }

void Text(TCanvasReport& r, gfx::TCanvas& c, double x, double y, const std::string& text) {
    c.TextOut(Bod(r, x), Radek(r, y), text);
}

void CaraDoBodu(TCanvasReport& r, gfx::TCanvas& c, double x1, int x2, double y, double sirka) {
    const int puvodni = c.Pen.Width;
    c.Pen.Width = r.Mira->Palce(sirka);
    c.MoveTo(Bod(r, x1), Radek(r, y));
    c.LineTo(x2, Radek(r, y));
    c.Pen.Width = puvodni;
}

void Cara(TCanvasReport& r, gfx::TCanvas& c, double x1, double x2, double y, double sirka) {
    CaraDoBodu(r, c, x1, Bod(r, x2), y, sirka);
}

namespace {
// The one place that decides whether a value exists: no record, no such field and a null all give
// nullptr. The readers below turn that into an empty text or 0, so their callers cannot tell a
// null from a stored zero.
db::TField* Hodnota(db::TQuery& q, const std::string& jmeno) {
    if (q.IsEmpty()) return nullptr;
    db::TField* f = q.FindField(jmeno);
    return f && !f->IsNull() ? f : nullptr;
}
}  // namespace

std::string Pole(db::TQuery& q, const std::string& jmeno) {
    db::TField* f = Hodnota(q, jmeno);
    return f ? f->AsString() : std::string();
}
double Cislo(db::TQuery& q, const std::string& jmeno) {
    db::TField* f = Hodnota(q, jmeno);
    return f ? f->AsFloat() : 0;
}
int CeleCislo(db::TQuery& q, const std::string& jmeno) {
    db::TField* f = Hodnota(q, jmeno);
    return f ? f->AsInteger() : 0;
}

// Attach stays unset here; the caller fills it with the page handlers before opening the report.
TReportOpening Otevreni(std::string klic, std::string popisek, std::string tabulka, std::string sql) {
    TReportOpening o;
    o.ReportKey = std::move(klic);
    o.Caption = std::move(popisek);
    o.TableFile = std::move(tabulka);
    o.SQL = std::move(sql);
    return o;
}

void RadekCelku(TCanvasReport& r, gfx::TCanvas& c, double xPlatnost) {
    Text(r, c, 1.0, 6, Pole(r.Query1, "LHC_NAZ"));
    Text(r, c, xPlatnost, 6, "Platnost:");
    Text(r, c, xPlatnost + 0.7, 6, Pole(r.Query1, "Platnost"));
}

const TPageEntry* KreslenaStranka(const TCanvasReport& r, const gfx::TCanvas& c) {
    // PageNumber counts from 1 and ShownPageIndex from 0, hence the subtraction for the printer
    // only. The pointer returned leads into r.Pages and goes stale once a page is added.
    const int p = c.IsPrinterCanvas() ? r.PageNumber - 1 : r.ShownPageIndex;
    if (p < 0 || p >= static_cast<int>(r.Pages.size())) return nullptr;
    return &r.Pages[static_cast<std::size_t>(p)];
}

namespace {

// Eof is tested first because past the last record there is no next group value to compare with.
bool KonciSkupina(db::TQuery& q, db::TField& pole, const db::Value& skupina) {
    return q.Eof() || !(pole.Value() == skupina);
}

// The pagination pass of a page: its records, and at the end of the data the pages a carried
// row and a grand total that does not fit need.
void PocitejStranku(TCanvasReport& r, const TSkupinovySeznam& s) {
    db::TQuery& q = r.Query1;
    // The page being counted must already have its entry at the end of r.Pages; this pass fills it
    // in.
    const std::size_t n = r.Pages.size();
    double y = s.Zacatek;
    if (n == 1) {
        r.Pages[0].FirstRec = q.RecNo();
    } else {
        r.Pages[n - 1].FirstRec = r.Pages[n - 2].LastRec + 1;
        // The carried row was already read on the page before, so only its room is set aside here;
        // it is not counted a second time.
        if (r.CarryLines > 0) y = s.Zacatek + r.RowHeight * (s.RadkuPredPrenesenym + r.CarryLines);
    }
    db::TField& pole = q.FieldByName(r.GroupField);
    r.CarryLines = 0;
    bool plna = false;
    do {
        // Kept as a copy, since the field shows the next record's value after q.Next().
        const db::Value skupina = pole.Value();
        s.PrictiCelkem();
        ++r.GroupRowNo;
        y += r.RowHeight;
        plna = y > s.Limit;
        q.Next();
        if (KonciSkupina(q, pole, skupina)) {
            if (y <= s.Limit)
                y += r.RowHeight;
            else
                r.CarryLines = 1;
            y += r.RowHeight;
            r.GroupRowNo = 0;
        }
    } while (!q.Eof() && y <= s.Limit && !plna);
    // The pointer stands one past the last record read, except at the end of the data, where it is
    // taken as the last one. With 39 records read, the pointer on 40 and one row carried, the page
    // ends at 40 - 1 - 1 = 38.
    r.Pages[n - 1].LastRec = (q.Eof() ? q.RecNo() : q.RecNo() - 1) - r.CarryLines;
    if (!q.Eof()) return;
    const int zaznamu = q.RecordCount();
    if (r.CarryLines > 0) {
        TPageEntry dalsi;
        dalsi.PageNo = r.Pages.back().PageNo + 1;
        dalsi.FirstRec = r.Pages.back().LastRec + 1;
        dalsi.GroupStartRec = dalsi.FirstRec;
        dalsi.LastRec = std::max(zaznamu, dalsi.FirstRec);
        r.Pages.push_back(dalsi);
        y = s.Zacatek + 2 * r.RowHeight;
    }
    r.Pages.back().LastRec = q.RecNo();
    if (y > s.Limit) {
        TPageEntry celkem;
        celkem.PageNo = r.Pages.back().PageNo + 1;
        // Numbers past the last record mark a page holding only the grand total; KresliStranku
        // knows it by them.
        celkem.GroupStartRec = celkem.FirstRec = celkem.GroupEndRec = celkem.LastRec = zaznamu + 1;
        r.Pages.push_back(celkem);
    }
    r.EndOfData = true;
}

void KresliStranku(TCanvasReport& r, gfx::TCanvas& c, const TSkupinovySeznam& s) {
    db::TQuery& q = r.Query1;
    const TPageEntry* p = KreslenaStranka(r, c);
    if (!p) return;
    const bool posledni = p == &r.Pages.back();
    double y = s.Zacatek;
    if (q.RecordCount() < p->GroupStartRec) {
        s.Celkem(y + r.RowHeight);
        return;
    }
    q.First();
    // Record numbers count from 1. With the group starting at 30 and the page at 40, records 30 to
    // 39 are passed with preskoc set and only feed the sums.
    q.MoveBy(p->GroupStartRec - 1);
    s.NulujSkupinu();
    r.GroupRowNo = 0;
    db::TField& pole = q.FieldByName(r.GroupField);
    do {
        const bool preskoc = q.RecNo() < p->FirstRec;
        const db::Value skupina = pole.Value();
        // Read before q.Next(), because the total is drawn when the pointer is already in the next
        // group.
        const std::string nazev = pole.IsNull() ? std::string() : pole.AsString();
        s.Radek(y, preskoc, q.RecNo() == p->FirstRec);
        ++r.GroupRowNo;
        q.Next();
        if (KonciSkupina(q, pole, skupina)) {
            s.SoucetSkupiny(y, preskoc, nazev);
            r.GroupRowNo = 0;
        }
    } while (q.RecNo() <= p->LastRec && !q.Eof());
    // Drawing sets no EndOfData: printing ends with its range, and pages replayed off-screen
    // before the range draw what the preview shows.
    if (posledni && q.Eof()) s.Celkem(y + r.RowHeight);
}

}  // namespace

void KresliSkupinovySeznam(TCanvasReport& r, gfx::TCanvas& c, const TSkupinovySeznam& s) {
    if (r.Query1.IsEmpty()) {
        // An empty query has no page to count, so the end is reported at once and the pass can
        // stop.
        r.EndOfData = true;
        return;
    }
    if (r.Counting) {
        if (!r.Query1.Eof()) PocitejStranku(r, s);
    } else {
        KresliStranku(r, c, s);
    }
}

}  // namespace dexa::seznamy
