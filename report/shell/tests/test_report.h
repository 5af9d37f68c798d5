#pragma once
// A small list report for the engine's tests: a head and a body over a query of a table the test
// writes (CISLO, SKUPINA, HODNOTA), rows 1.5 lines apart from line 5 down to the line limit, and
// three closing lines of totals summed only while the engine counts. Every body call is logged
// as "<canvas> <page> <first record>", the canvas being "picture", "printer" or "bitmap".
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/table.h"
#include "platform/gfx/canvas.h"
#include "platform/rtl/exception.h"
#include "report/shell/lists/canvas_report.h"
#include "report/shell/page_metrics.h"

namespace testreport {

struct Row {
    int Cislo;
    int Skupina;
    double Hodnota;
};

// Rows numbered 1..n, values 1.5 each, group 1.
inline std::vector<Row> Rows(int n) {
    std::vector<Row> r;
    for (int i = 1; i <= n; ++i) r.push_back({i, 1, 1.5});
    return r;
}

// TESTSEST in the database (a database name or a folder, where it is TESTSEST.DB).
inline void WriteTable(const std::string& database, const std::vector<Row>& rows,
                       const std::string& name = "TESTSEST") {
    db::TTable t;
    t.DatabaseName = database;
    t.TableName = name;
    t.FieldDefs.Add("CISLO", db::ftInteger);
    t.FieldDefs.Add("SKUPINA", db::ftInteger);
    t.FieldDefs.Add("HODNOTA", db::ftFloat);
    t.CreateTable();
    t.Open();
    for (const auto& r : rows) {
        t.Append();
        t.FieldByName("CISLO").SetValue(db::Value(r.Cislo));
        t.FieldByName("SKUPINA").SetValue(db::Value(r.Skupina));
        t.FieldByName("HODNOTA").SetValue(db::Value(r.Hodnota));
        t.Post();
    }
    t.Close();
}

inline std::string Sql(const std::string& name = "TESTSEST") { return "SELECT * FROM " + name + " ORDER BY CISLO"; }

class TTestReport {
public:
    explicit TTestReport(dexa::TCanvasReport& r) : r_(r) {}

    // Rows of each page while paginating (by page); empty: down to the line limit.
    std::vector<int> RowsPerPage;
    // The body raises on this printed page (0: never).
    int FailOnPrintedPage = 0;
    double Total = 0;
    int Counted = 0;
    std::vector<std::string> Log;

    // The callbacks, the totals cleared, 1.5 lines a row, rows down to line 50 (30 a page).
    void Attach(dexa::TCanvasReport& r) {
        r.OnPageHead = [this](gfx::TCanvas& c) { Head(c); };
        r.OnPageBody = [this](gfx::TCanvas& c) { Body(c); };
        Total = 0;
        Counted = 0;
        r.RowHeight = 1.5;
        r.LineLimit = 50;
    }
    void Attach() { Attach(r_); }

    static std::string TotalText(double total) { return "Součet: " + std::to_string(total); }

private:
    std::string Where(gfx::TCanvas& c) const {
        if (c.IsPrinterCanvas()) return "printer";
        return &c == &r_.PictureCanvas() ? "picture" : "bitmap";
    }

    void Head(gfx::TCanvas& c) {
        c.Font.Name = "Arial";
        c.Font.SetSize(10);
        c.Font.Style = 0;
        r_.Mira->PripojCanvas(c);
        r_.Mira->KresliRastr(c);
        c.TextOut(r_.Mira->X(1), r_.Mira->YRadek(1), "Zkušební sestava");
        c.TextOut(r_.Mira->X(1), r_.Mira->YRadek(2.5), "Číslo");
    }

    void Body(gfx::TCanvas& c) {
        const std::string where = Where(c);
        const int page = r_.Counting ? static_cast<int>(r_.Pages.size())
                         : where == "picture" ? r_.ShownPageIndex + 1
                                              : r_.PageNumber;
        if (where == "printer" && page == FailOnPrintedPage) throw rtl::Exception("Chyba kresleni strany");
        db::TQuery& q = r_.Query1;
        Log.push_back(where + " " + std::to_string(page) + " " + std::to_string(q.Eof() ? -1 : q.RecNo()));
        const bool fixed = r_.Counting && page >= 1 && page <= static_cast<int>(RowsPerPage.size());
        double line = 5;
        int n = 0;
        while (!q.Eof() && (fixed ? n < RowsPerPage[page - 1] : line + r_.RowHeight <= r_.LineLimit)) {
            c.TextOut(r_.Mira->XZnak(2), r_.Mira->YRadek(line), "r" + q.FieldByName("CISLO").AsString());
            if (r_.Counting) {
                Total += q.FieldByName("HODNOTA").AsFloat();
                ++Counted;
                if (n == 0) r_.Pages.back().FirstRec = q.RecNo();
                r_.Pages.back().LastRec = q.RecNo();
            }
            line += r_.RowHeight;
            ++n;
            q.Next();
        }
        if (q.Eof() && line + 3 <= r_.LineLimit) {
            c.TextOut(r_.Mira->XZnak(2), r_.Mira->YRadek(line), "Řádků: " + std::to_string(Counted));
            c.TextOut(r_.Mira->XZnak(2), r_.Mira->YRadek(line + 1), TotalText(Total));
            c.TextOut(r_.Mira->XZnak(2), r_.Mira->YRadek(line + 2), "Konec sestavy");
            r_.EndOfData = true;
        }
    }

    dexa::TCanvasReport& r_;
};

}  // namespace testreport
