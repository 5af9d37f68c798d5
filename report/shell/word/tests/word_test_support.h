#pragma once
// What the Word output's tests share: a report state with a Tabulky folder and a program folder
// holding our shipped templates, services that press "Přeruš" at a chosen progress text, and
// python-docx's reading of a document.
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"
#include "report/tables/progress.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/outside_readers.h"

namespace word_test {

// Stops the writing ("Přeruš") on the loop turn after the wait window shows that text.
struct TSluzbyWordu : ui::ScriptedServices {
    std::string prerusPri;
    void ProcessMessages() override {
        ScriptedServices::ProcessMessages();
        if (!prerusPri.empty() && FInfoBezOkna().Label2 == prerusPri) FInfoBezOkna().BitBtn1Click();
    }
};

// The report state of table1_test with every template of the build (f*.docx) in the program's
// folder and a fresh wait window.
struct TProstrediWordu : table1_test::TProstredi {
    TSluzbyWordu ui;
    std::filesystem::path prog = koren / "prog";
    std::filesystem::path tabulky = koren / "Tabulky";

    TProstrediWordu() {
        namespace fs = std::filesystem;
        fs::create_directories(prog);
        for (const auto& f : fs::directory_iterator(fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path()))
            if (const std::string n = f.path().filename().string(); n.starts_with("f") && n.ends_with(".docx"))
                fs::copy_file(f.path(), prog / n);
        AdresarProgramu = prog.string() + "/";
        FInfoBezOkna() = TInfoBezOkna();
        ZapisPrerusen = false;
    }
    ~TProstrediWordu() {
        FInfoBezOkna() = TInfoBezOkna();
        ZapisPrerusen = false;
    }
};

// A script's output lines "key=value" for a document given as its one argument.
inline std::map<std::string, std::string> CtiPythonem(const char* script, const std::filesystem::path& soubor) {
    std::map<std::string, std::string> out;
    std::istringstream radky(testsupport::RunPython(script, testsupport::ShellQuote(soubor.string())));
    for (std::string r; std::getline(radky, r);)
        if (const auto eq = r.find('='); eq != std::string::npos) out[r.substr(0, eq)] = r.substr(eq + 1);
    return out;
}

// What python-docx reads of a list document: every cell's text ("t r c"), the first cell's top
// and bottom borders of each row ("top t r", "bottom t r": style:size), the runs of a cell
// ("runs t r c": text|bold|points per run, ";" between), its first paragraph's alignment
// ("jc t r c"), the rows of each table ("rows t"), the tables ("tables"), the page breaks
// ("breaks") and the texts of the paragraphs of the body outside tables ("body": joined by "|").
inline std::map<std::string, std::string> CtiDocx(const std::filesystem::path& soubor) {
    static const char* script = R"(
import sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
def esc(s): return s.replace("\n", "\\n")
print("tables=%d" % len(d.tables))
print("breaks=%d" % sum(1 for b in d.element.body.iter(qn("w:br")) if b.get(qn("w:type")) == "page"))
print("body=" + "|".join(esc(p.text) for p in d.paragraphs if p.text))
for ti, t in enumerate(d.tables, 1):
    print("rows %d=%d" % (ti, len(t.rows)))
    for ri, row in enumerate(t.rows, 1):
        tcs = row._tr.tc_lst
        for side in ("top", "bottom"):
            e = tcs[0].find(qn("w:tcPr") + "/" + qn("w:tcBorders") + "/" + qn("w:" + side))
            print("%s %d %d=%s" % (side, ti, ri, "" if e is None else "%s:%s" % (e.get(qn("w:val")), e.get(qn("w:sz")))))
        for ci, tc in enumerate(tcs, 1):
            c = docx.table._Cell(tc, t)
            print("%d %d %d=%s" % (ti, ri, ci, esc(c.text)))
            runs = [r for p in c.paragraphs for r in p.runs]
            print("runs %d %d %d=%s" % (ti, ri, ci, ";".join("%s|%s|%s" % (r.text, r.bold, r.font.size.pt if r.font.size else "") for r in runs)))
            print("jc %d %d %d=%s" % (ti, ri, ci, c.paragraphs[0].alignment))
)";
    return CtiPythonem(script, soubor);
}

}  // namespace word_test
