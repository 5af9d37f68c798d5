#pragma once
// What python-docx reads of a document's tables, for the tests of the Word writers:
// "t r c" -> the text of cell c of row r of table t (its paragraphs joined by "\n", written as
// the two characters \ and n), "rows t" -> the number of rows of table t, "tables" -> their count,
// "breaks" -> the page breaks of the body.
#include <filesystem>
#include <map>
#include <string>

#include "report/shell/word/tests/word_test_support.h"

namespace word_test {

inline std::map<std::string, std::string> Bunky(const std::filesystem::path& soubor) {
    static const char* script = R"(
import sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
print("tables=%d" % len(d.tables))
print("breaks=%d" % sum(1 for b in d.element.body.iter(qn("w:br")) if b.get(qn("w:type")) == "page"))
for ti, t in enumerate(d.tables, 1):
    print("rows %d=%d" % (ti, len(t.rows)))
    for ri, row in enumerate(t.rows, 1):
        for ci, tc in enumerate(row._tr.tc_lst, 1):
            print("%d %d %d=%s" % (ti, ri, ci, docx.table._Cell(tc, t).text.replace("\n", "\\n")))
)";
    return CtiPythonem(script, soubor);
}

}  // namespace word_test
