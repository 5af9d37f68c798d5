#pragma once
// What the list reports' suites share: result tables written in a test's own folder, the engine
// with a recording page picture, previews made without a form and printed to a PDF, and what a
// drawn page holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/table.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/printer.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/lists/canvas_report.h"
#include "report/shell/lists/report_opener.h"
#include "report/shell/report_state.h"
#include "test_support/scratch_dir.h"
#include "test_support/shell_output.h"

namespace list_preview_test {

using TRadek = std::map<std::string, db::Value>;

struct TPole {
    std::string Jmeno;
    db::TFieldType Typ;
    int Velikost = 0;
};

inline void ZapisTabulku(const std::filesystem::path& dir, const std::string& soubor, const std::vector<TPole>& pole,
                         const std::vector<TRadek>& radky) {
    std::filesystem::remove(dir / soubor);
    db::TTable t;
    t.DatabaseName = dir.string();
    t.TableName = soubor;
    for (const TPole& p : pole) t.FieldDefs.Add(p.Jmeno, p.Typ, p.Velikost);
    t.CreateTable();
    t.Open();
    for (const TRadek& r : radky) {
        t.Append();
        for (const auto& [jmeno, hodnota] : r) t.FieldByName(jmeno).SetValue(hodnota);
        t.Post();
    }
    t.Close();
}

inline std::string Cislo1(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

// Kept by the test's list of previews, so a failed opening only marks it released; with the
// list given, a released preview leaves it, as a closed window goes.
class TEngine : public dexa::TCanvasReport {
public:
    gfx::TRecordingCanvas& Picture() { return dynamic_cast<gfx::TRecordingCanvas&>(PictureCanvas()); }
    void Release() override {
        Uvolnen = true;
        if (Okna) std::erase_if(*Okna, [this](const auto& o) { return o.get() == this; });
    }
    bool Uvolnen = false;
    std::vector<std::unique_ptr<TEngine>>* Okna = nullptr;
};

struct TText {
    std::string text;  // without surrounding blanks
    double radek;      // text line of its top
    const gfx::TRecordingCanvas::Op* op;
};

// Previews on the engine alone, over tables in the test's folder; printing goes to tisk.pdf there.
struct TNahledy : ::testing::Test {
    ui::ScriptedServices ui;
    std::filesystem::path dir = testsupport::ScratchDir();
    std::unique_ptr<TFDexaGlo> glo;
    std::vector<std::unique_ptr<TEngine>> okna;
    bool uvolnovatNahledy = false;  // a released preview leaves okna
    gfx::TPrinter& printer = gfx::Printer();

    void SetUp() override {
        gfx::EnsureGuiApplication();
        ObnovStavSestav();
        AdresarTabulek = dir.string() + "/";
        glo = std::make_unique<TFDexaGlo>();
        glo->DBPracovni.Params.Lines = {"PATH=" + dir.string()};
        dexa::SetPreviewFactory([this]() -> dexa::TCanvasReport* {
            okna.push_back(std::make_unique<TEngine>());
            if (uvolnovatNahledy) okna.back()->Okna = &okna;
            return okna.back().get();
        });
        printer.PrinterName.clear();  // never the machine's own printer
        printer.PdfFile = (dir / "tisk.pdf").string();
        printer.Orientation = gfx::TPrinterOrientation::Portrait;
    }
    void TearDown() override {
        if (printer.Printing()) printer.Abort();
        dexa::SetPreviewFactory({});
        okna.clear();
        glo.reset();
        ObnovStavSestav();
    }

    // The page drawn as the preview shows it.
    static gfx::TRecordingCanvas& Stranka(TEngine& r, int index) {
        r.ShownPageIndex = index;
        r.PageNumber = index + 1;
        r.ShowReportPage();
        return r.Picture();
    }
    static double Radek(const TEngine& r, int y) { return std::round(y / r.Mira->VyskaRadku * 10) / 10; }
    static double Palce(const gfx::TCanvas& c, int x) { return std::round(x * 1000.0 / c.PixelsPerInch()) / 1000; }
    static std::vector<TText> Texty(const TEngine& r, const gfx::TRecordingCanvas& c) {
        std::vector<TText> t;
        for (const auto& op : c.ops)
            if (op.kind == gfx::TRecordingCanvas::Kind::Text)
                t.push_back({rtl::Trim(op.text), Radek(r, op.points[0].y), &op});
        return t;
    }
    // The texts on a line, sorted.
    static std::vector<std::string> NaRadku(const TEngine& r, const gfx::TRecordingCanvas& c, double radek) {
        std::vector<std::string> s;
        for (const TText& t : Texty(r, c))
            if (t.radek == radek && !t.text.empty()) s.push_back(t.text);
        std::sort(s.begin(), s.end());
        return s;
    }
    static std::vector<std::pair<int, int>> Rozsahy(const TEngine& r) {
        std::vector<std::pair<int, int>> s;
        for (const auto& p : r.Pages) s.push_back({p.FirstRec, p.LastRec});
        return s;
    }
};

// The first page of a preview as a picture in the file given; false when it was not written.
inline bool UlozPrvniStranku(dexa::TCanvasReport& r, const std::filesystem::path& soubor) {
    gfx::TPagePicture obraz(8.5, 12, gfx::ScreenPixelsPerInch, r.Landscape);
    r.Query1.First();
    r.ShownPageIndex = 0;
    r.PageNumber = 1;
    r.Counting = false;
    r.OnPageHead(obraz.Canvas());
    r.OnPageBody(obraz.Canvas());
    return obraz.SaveToFile(soubor.string());
}

struct TPdf {
    int stranek = 0;
    bool naSirku = false;
    std::string text;
};

inline TPdf CtiPdf(const std::string& soubor) {
    TPdf p;
    const std::string info = testsupport::ShellOutput("pdfinfo '" + soubor + "'");
    if (auto at = info.find("Pages:"); at != std::string::npos) p.stranek = std::stoi(info.substr(at + 6));
    double w = 0, h = 0;
    if (auto at = info.find("Page size:"); at != std::string::npos)
        std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h);
    p.naSirku = w > h;
    p.text = testsupport::ShellOutput("pdftotext -layout '" + soubor + "' -");
    return p;
}

}  // namespace list_preview_test
