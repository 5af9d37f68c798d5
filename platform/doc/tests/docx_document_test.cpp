/*
 * Tests opening, editing, joining and saving .docx documents, and packing the templates they come
 * from. The cases pack a fixture into a scratch folder, change it through its tables and cells,
 * and save it under another name. What was saved is then judged by outside readers: python-docx
 * for texts, formats and borders, LibreOffice with pdfinfo for page sizes. Errors are compared by
 * their messages, which Failure turns into plain strings. Rows, cells and tables are counted from
 * 1 throughout.
 */
#include "platform/doc/docx_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/doc/package.h"
#include "platform/doc/template_pack.h"
#include "test_support/bytes.h"
#include "test_support/outside_readers.h"
#include "test_support/save_safety.h"
#include "test_support/scratch_dir.h"
#include "test_support/shell_output.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using doc::TBorder;
using doc::TBorderSide;
using doc::TBreak;
using doc::TDocument;
using testsupport::ShellQuote;

const fs::path kCommon = fs::path(QUIRA_SOURCE_DIR) / "resources" / "word" / "common";
const fs::path kFixture = fs::path(QUIRA_SOURCE_DIR) / "platform" / "doc" / "tests" / "fixtures" / "rows.xml";

// The fixture packed into the test's folder: table 1 with a title row, a heading row, five data
// rows (bold 9 points, single borders), a row with a double top border and the totals row;
// table 2, a block of two rows (data, reason) with their own bottom borders.
fs::path Fixture(const std::string& name = "fixture.docx") {
    const fs::path out = testsupport::ScratchDir() / name;
    // Packed on the first call only; later calls with the same name in the same folder get the
    // same file. The tests therefore save their changes elsewhere, or the next Fixture() would
    // return a changed document.
    if (!fs::exists(out)) doc::PackTemplateFile(kFixture, kCommon, out);
    return out;
}

// python-docx's reading of every cell: "table row cell" -> "text|runs (text/bold/size)|top|bottom|paragraphs".
std::map<std::string, std::string> ReadWithPythonDocx(const fs::path& file) {
    // The script walks the w:tc elements themselves, because row.cells would list a cell once for
    // each grid column it spans. Bold and size are what the run itself sets, None when it sets
    // nothing. A border is its kind and size joined, as in "single4", or "-" when the cell has no
    // such element. Line ends in a text are written as a backslash and n, so a cell stays on one
    // line. The paragraphs outside the tables follow as p0, p1 and so on.
    static const char* script = R"(
import sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
for ti, t in enumerate(d.tables, 1):
    for ri, row in enumerate(t.rows, 1):
        for ci, tc in enumerate(row._tr.tc_lst, 1):
            cell = docx.table._Cell(tc, t)
            runs = []
            for p in cell.paragraphs:
                for r in p.runs:
                    runs.append("%s/%s/%s" % (r.text, r.bold, r.font.size.pt if r.font.size else None))
            def border(side):
                b = tc.find(qn('w:tcPr') + '/' + qn('w:tcBorders') + '/' + qn('w:' + side))
                return '-' if b is None else b.get(qn('w:val')) + (b.get(qn('w:sz')) or '')
            print("%d %d %d=%s|%s|%s|%s|%d" % (ti, ri, ci, cell.text.replace("\n", "\\n"), ",".join(runs),
                  border('top'), border('bottom'), len(cell.paragraphs)))
for i, p in enumerate(d.paragraphs):
    print("p%d=%s|%s" % (i, p.text, p.style.name))
)";
    std::map<std::string, std::string> cells;
    std::istringstream lines(testsupport::RunPython(script, ShellQuote(file.string())));
    for (std::string line; std::getline(lines, line);) {
        // Only the first "=" divides key from value, so a text may hold more of them. A line
        // without one is no cell and is gathered under "error", which the tests expect to be
        // empty.
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            cells["error"] += line + "\n";
            continue;
        }
        cells[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return cells;
}

// Gives the message of the rtl::Exception that f raises, or a fixed marker when f returns
// normally, so one EXPECT_EQ covers both outcomes. An exception of another type passes through and
// fails the test.
std::string Failure(const std::function<void()>& f) {
    try {
        f();
    } catch (const rtl::Exception& e) {
        return e.Message;
    }
    return "<no exception>";
}

TEST(DocxDocument, CellsAreCountedAsWordCountsThemAndAMissingOneIsNamed) {
    const fs::path file = Fixture();
    auto d = TDocument::Open(file);
    // Asserted, since the references taken below need the tables to be there.
    ASSERT_EQ(d->TableCount(), 2);
    auto& t = d->Table(1);
    EXPECT_EQ(t.RowCount(), 9);
    EXPECT_EQ(t.CellCount(1), 1);  // one cell spanning the grid
    // Row 3 is the first data row: the title is row 1, the headings row 2, the data rows 3 to 7,
    // the double-bordered row 8 and the totals row 9.
    EXPECT_EQ(t.CellCount(3), 8);
    EXPECT_EQ(t.Cell(1, 1).Text(), "Mýtní těžby podle §33 odstavec 4 lesního zákona");
    // A missing cell in an existing row is named by row and cell, while a missing row is named
    // alone. Row 0 is refused like one past the end.
    EXPECT_EQ(Failure([&] { t.Cell(3, 9); }), "The table 1 of " + file.string() + " has no cell (3, 9)");
    EXPECT_EQ(Failure([&] { t.Cell(10, 1); }), "The table 1 of " + file.string() + " has no row 10");
    EXPECT_EQ(Failure([&] { d->Table(3); }), "The document " + file.string() + " has no table 3");
    EXPECT_EQ(Failure([&] { t.DeleteRow(0); }), "The table 1 of " + file.string() + " has no row 0");
}

TEST(DocxDocument, TextsAndFormatsAsPythonDocxReadsThem) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    const fs::path tpl = Fixture();
    const std::string tplBytes = ReadBytes(tpl);
    const fs::path out = testsupport::ScratchDir() / "SDuvTO.docx";
    auto d = TDocument::Open(tpl);
    // SaveAs comes before the edits and makes out the document's file: the plain Save at the end
    // writes there, not to the template.
    d->SaveAs(out);
    auto& t = d->Table(1);
    t.Cell(3, 8).SetText("   123,45");
    // A line end in the text starts a new paragraph in the cell. Text() gives it back as a single
    // \r, python-docx as a line end, and the paragraph count becomes 2.
    t.Cell(3, 1).SetText("Prvni\r\nDruhy");
    t.Cell(3, 2).SetText("a\tb");
    EXPECT_TRUE(t.Cell(1, 1).Replace("§33 odstavec 4", "§31 odstavec 2"));
    // The first call has already replaced the only match, so the second finds nothing and says so.
    EXPECT_FALSE(t.Cell(1, 1).Replace("§33 odstavec 4", "x"));
    // The new run takes its own size and weight, 10 and not bold, while the runs before it keep 14
    // and bold.
    t.Cell(1, 1).AppendRun(" (včetně neumístěných těžeb)", {.Size = 10, .Bold = false});
    t.Cell(4, 1).SetText("Důvod:");
    // Size and weight are set apart from each other: this cell stays bold at 8 points, and the
    // next one loses its bold but stays at 9.
    t.Cell(4, 1).SetFontSize(8);
    t.Cell(4, 2).SetBold(false);
    t.Cell(4, 2).SetAlignment(doc::TAlignment::Right);
    EXPECT_EQ(t.Cell(3, 1).Text(), "Prvni\rDruhy");
    d->Save();
    EXPECT_TRUE(ReadBytes(tpl) == tplBytes);  // the template is never written

    auto cells = ReadWithPythonDocx(out);
    EXPECT_EQ(cells["error"], "");
    // The fields are text, runs, top border, bottom border and number of paragraphs. The leading
    // blanks have to survive both the saving and the reading.
    EXPECT_EQ(cells["1 3 8"], "   123,45|   123,45/True/9.0|single4|single4|1");
    EXPECT_EQ(cells["1 3 1"], "Prvni\\nDruhy|Prvni/True/9.0,Druhy/True/9.0|single4|single4|2");
    EXPECT_EQ(cells["1 3 2"], "a\tb|a\tb/True/9.0|single4|single4|1");
    EXPECT_EQ(cells["1 1 1"],
              "Mýtní těžby podle §31 odstavec 2 lesního zákona (včetně neumístěných těžeb)|"
              "Mýtní těžby podle §31 odstavec 2/True/14.0, lesního zákona/True/14.0,"
              " (včetně neumístěných těžeb)/False/10.0|-|-|1")
        << "the replacement sits in the run where the match starts";
    EXPECT_EQ(cells["1 4 1"], "Důvod:|Důvod:/True/8.0|single4|single4|1");
    EXPECT_EQ(cells["1 4 2"], "0,00|0,00/False/9.0|single4|single4|1");
}

TEST(DocxDocument, RowsAreInsertedAppendedDeletedAndBorderedWithTheirFormats) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    const fs::path out = testsupport::ScratchDir() / "SVychova.docx";
    auto d = TDocument::Open(Fixture());
    // A second document opened from the same file, so rows are appended across documents and not
    // within one.
    auto src = TDocument::Open(Fixture());
    auto& t = d->Table(1);
    // The new rows become 8 and 9 and the old row 8 moves to 10, which makes 9 + 2 = 11 rows with
    // the totals last.
    t.InsertRowsAbove(8, 2);  // above the row with the double top border
    EXPECT_EQ(t.RowCount(), 11);
    t.Cell(8, 1).SetText("nový");
    EXPECT_EQ(t.Cell(11, 1).Text(), "Celkem");
    // Row 9 is an inserted one: it has taken over the double top border of the row it was inserted
    // above.
    EXPECT_EQ(t.Border(9, TBorderSide::Top), (TBorder{"double", 6}));
    t.DeleteRow(3);
    EXPECT_EQ(t.RowCount(), 10);
    // With row 3 gone, the text set in row 8 is now in row 7.
    EXPECT_EQ(t.Cell(7, 1).Text(), "nový");

    auto& block = d->Table(2);
    // Each call adds both rows of the source table, so three calls make 2 + 6 = 8.
    for (int i = 0; i < 3; ++i) block.AppendRowsFrom(src->Table(2), 1);  // from another document
    EXPECT_EQ(block.RowCount(), 2 + 6);
    // Of eight deletions seven succeed and the eighth is refused, as a table keeps at least one
    // row. The row left is the old row 8, a "Důvod:" row.
    EXPECT_EQ(Failure([&] {
                  for (int i = 0; i < 8; ++i) block.DeleteRow(1);
              }),
              "The last row of the table 2 of " + Fixture().string() + " cannot be deleted");
    // Six rows follow the one left over, seven in all: "Důvod:" stands in the odd rows and
    // "záznam" in the even ones, as the readings below expect.
    for (int i = 0; i < 3; ++i) block.AppendRowsFrom(src->Table(2), 1);
    // An empty border is written out as "nil" and reads back as TBorder{}. In the file this
    // differs from a border never set, which the script shows as "-".
    block.SetBorder(2, TBorderSide::Top, {});
    block.SetBorder(2, TBorderSide::Bottom, src->Table(2).Border(2, TBorderSide::Bottom));
    EXPECT_EQ(block.Border(2, TBorderSide::Top), TBorder{});
    d->SaveAs(out);

    auto cells = ReadWithPythonDocx(out);
    EXPECT_EQ(cells["error"], "");
    EXPECT_EQ(cells["1 7 1"], "nový|nový/True/9.0|double6|single4|1");
    EXPECT_EQ(cells["1 8 3"], "||double6|single4|1");  // an inserted row without text
    // The totals row is at 10 because 9 rows gained two and lost one.
    EXPECT_EQ(cells["1 10 1"], "Celkem|Celkem/True/None|-|-|1");
    EXPECT_EQ(cells["2 1 1"], "Důvod:|Důvod:/None/8.0|-|dotted4|1");
    EXPECT_EQ(cells["2 2 1"], "záznam|záznam/None/9.0|nil|dotted4|1");
    EXPECT_EQ(cells["2 3 1"], "Důvod:|Důvod:/None/8.0|-|dotted4|1");
    EXPECT_EQ(cells["2 7 1"], "Důvod:|Důvod:/None/8.0|-|dotted4|1");
    // Looked up with count, since cells[...] would add the missing key and return an empty string.
    EXPECT_EQ(cells.count("2 8 1"), 0u);
}

// A package of the fixture with its document part changed.
fs::path ChangedFixture(const std::string& name, const std::string& from, const std::string& to, const std::string& part) {
    doc::TPackage parts = doc::ReadPackage(Fixture());
    // FindPart points into parts, so the edit below changes the package that is then written under
    // a new name. The packed fixture itself stays as it was.
    std::string& xml = *doc::FindPart(parts, part);
    const auto at = xml.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // EXPECT_NE does not end the function, and replace at npos would throw, hence the second test.
    // Only the first occurrence of from is changed.
    if (at != std::string::npos) xml.replace(at, from.size(), to);
    const fs::path out = testsupport::ScratchDir() / name;
    doc::WritePackage(out, parts);
    return out;
}

TEST(DocxDocument, JoinedDocumentsKeepTheirPageSetUpsAndCarryTheirStyles) {
    const auto dir = testsupport::ScratchDir();
    const std::pair<const char*, const char*> pages[] = {
        {"a4-portrait", "Tabulka0"}, {"a4-landscape", "Tabulka1"}, {"a5-portrait", "Tabulka2"}};
    std::vector<std::unique_ptr<TDocument>> parts;
    for (const auto& [page, name] : pages) {
        std::string src = ReadBytes(kFixture);
        // The length 11 is that of "a4-portrait"; the new name may be longer or shorter.
        src.replace(src.find("a4-portrait"), 11, page);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // PackTemplateFile reads it.
        std::ofstream(dir / (std::string(name) + ".xml")) << src;
        doc::PackTemplateFile(dir / (std::string(name) + ".xml"), kCommon, dir / (std::string(name) + ".docx"));
        parts.push_back(TDocument::Open(dir / (std::string(name) + ".docx")));
        // Puts the part's own name in its first table, by which the parts are told apart after
        // joining.
        parts.back()->Table(1).Cell(3, 1).SetText(name);
    }
    // The joined document lacks the title style the parts use: it comes with them.
    auto bare = TDocument::Open(ChangedFixture("bare.docx", "w:styleId=\"Nadpis\"", "w:styleId=\"Jiny\"", "word/styles.xml"));
    auto joined = TDocument::EmptyLike(*bare);
    EXPECT_EQ(joined->TableCount(), 0);
    // The first part needs no break before it. The later ones start a new section on a new page,
    // which lets each part keep its own paper size.
    for (std::size_t i = 0; i < parts.size(); ++i) joined->AppendBody(*parts[i], i == 0 ? TBreak::None : TBreak::SectionNextPage);
    joined->AppendParagraph("Sestava je nedokončená.");
    // Three parts of two tables each. Table 5 is therefore the first table of the third part, and
    // table 3 in the reading below the first of the second.
    ASSERT_EQ(joined->TableCount(), 6);
    EXPECT_EQ(joined->Table(5).Cell(3, 1).Text(), "Tabulka2");
    EXPECT_NE(joined->BodyText().find("Sestava je nedokončená."), std::string::npos);
    joined->SaveAs(dir / "Tabulky.docx");

    if (testsupport::MissingPythonModule("docx").empty()) {
        auto cells = ReadWithPythonDocx(dir / "Tabulky.docx");
        // The style name shows that the title's style came along: without it the paragraph would
        // not be read as "Nadpis tabulky".
        EXPECT_EQ(cells["p0"], "Zkušební šablona|Nadpis tabulky");
        EXPECT_EQ(cells["3 3 1"], "Tabulka1|Tabulka1/True/9.0|single4|single4|1");
    }
    QUIRA_REQUIRE_READER(testsupport::MissingTool("soffice"));
    QUIRA_REQUIRE_READER(testsupport::MissingTool("pdfinfo"));
    const fs::path pdf = testsupport::ConvertWithLibreOffice(dir / "Tabulky.docx", "pdf", dir / "pdf");
    ASSERT_FALSE(pdf.empty());
    // "Pages: 3" and each page's size in whole points.
    const std::string info = testsupport::ShellOutput("pdfinfo -f 1 -l 9 " + ShellQuote(pdf.string()) +
                                                      " | awk '/^Pages:/ {print \"pages\", $2} "
                                                      "/^Page .* size:/ {printf \"%d x %d\\n\", $4, $6}'");
    // awk's %d cuts off the fraction: A4 is about 595.28 by 841.89 points and A5 about 419.53 by
    // 595.28. The range up to page 9 would also show the size of a surplus page.
    EXPECT_EQ(info, "pages 3\n595 x 841\n841 x 595\n419 x 595\n");
}

// A new blank document, saved empty or with a template's body: the first paste brings the
// template's defaults of font and paragraph with it.
TEST(DocxDocument, ANewDocumentSavesEmptyAndTakesTheDefaultsOfWhatIsPastedFirst) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    const auto dir = testsupport::ScratchDir();
    // Compared as a difference, so documents open before this test do not matter.
    const int open = TDocument::OpenCount();
    auto blank = TDocument::New();
    EXPECT_EQ(TDocument::OpenCount(), open + 1);
    // A new document has no file yet, so a plain Save has nowhere to write and raises.
    EXPECT_NE(Failure([&] { blank->Save(); }), "<no exception>");
    blank->SaveAs(dir / "prazdny.docx");
    blank->Close();
    // The whole map is compared, which also rules out tables and error lines: one empty paragraph
    // in the style Normal is all there is.
    EXPECT_EQ(ReadWithPythonDocx(dir / "prazdny.docx"), (std::map<std::string, std::string>{{"p0", "|Normal"}}));

    auto joined = TDocument::New();
    auto part = TDocument::Open(Fixture());
    joined->AppendBody(*part, TBreak::None);
    joined->AppendBody(*part, TBreak::SectionNextPage);
    joined->SaveAs(dir / "spojeny.docx");
    EXPECT_EQ(joined->TableCount(), 4);
    // The string is copied within this statement, while the temporary package that FindPart points
    // into still lives.
    const std::string styles = *doc::FindPart(doc::ReadPackage(dir / "spojeny.docx"), "word/styles.xml");
    EXPECT_NE(styles.find("<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Arial\""), std::string::npos) << styles;
    // Table 3 is the first table of the second paste, so its cells have kept their formats too.
    EXPECT_EQ(ReadWithPythonDocx(dir / "spojeny.docx")["3 3 8"], "0,00|0,00/True/9.0|single4|single4|1");
}

// One table pasted alone: only it arrives, after what the document holds, counted in order,
// and into an empty document with the source's defaults.
TEST(DocxDocument, ATablePastedAloneLeavesTheRestOfItsDocument) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("docx"));
    const auto dir = testsupport::ScratchDir();
    auto part = TDocument::Open(Fixture());
    auto target = TDocument::New();
    // Pasted in reverse order, so the target's table 1 is the source's table 2 and the other way
    // round.
    target->AppendTable(part->Table(2));
    target->AppendTable(part->Table(1));
    EXPECT_EQ(target->TableCount(), 2);
    EXPECT_EQ(target->Table(1).RowCount(), part->Table(2).RowCount());
    target->Table(2).Cell(1, 1).SetText("druha");
    target->SaveAs(dir / "tabulky.docx");
    const std::string styles = *doc::FindPart(doc::ReadPackage(dir / "tabulky.docx"), "word/styles.xml");
    EXPECT_NE(styles.find("<w:docDefaults>"), std::string::npos);
    auto cells = ReadWithPythonDocx(dir / "tabulky.docx");
    EXPECT_EQ(cells.count("3 1 1"), 0u);
    // Compares only the six characters of "druha|", the text with its separator; the formats after
    // it do not matter to this check.
    EXPECT_EQ(cells["2 1 1"].substr(0, 6), "druha|");
    // Both sides are read by the same script, so text, runs, borders and paragraph count must all
    // agree.
    EXPECT_EQ(cells["1 1 1"], ReadWithPythonDocx(Fixture())["2 1 1"]);
    EXPECT_NE(part->Table(1).Cell(1, 1).Text(), "druha") << "the source stays as it was";
}

TEST(DocxDocument, WhatCannotBeCarriedRaisesAndChangesNothing) {
    // Gives the title a drawing that points by r:embed to another part of the package, which
    // pasting the body alone would leave behind.
    const fs::path picture = ChangedFixture("picture.docx", "<w:t>Zkušební šablona</w:t>",
                                            "<w:t>Zkušební šablona</w:t><w:drawing><a:blip xmlns:a=\"urn:a\" r:embed=\"rId9\"/></w:drawing>",
                                            "word/document.xml");
    auto src = TDocument::Open(picture);
    auto target = TDocument::Open(Fixture());
    const std::string before = target->BodyText();
    EXPECT_NE(Failure([&] { target->AppendBody(*src, TBreak::Page); }).find("refers to a part that cannot be carried"),
              std::string::npos);
    // The refusal must come before the target is touched, so text and table count are the same as
    // before the call.
    EXPECT_EQ(target->BodyText(), before);
    EXPECT_EQ(target->TableCount(), 2);

    const int open = TDocument::OpenCount();
    // A table and a cell taken before Close: the objects can still be called afterwards, but using
    // them raises EDocError.
    auto& kept = src->Table(1);
    auto cell = kept.Cell(2, 1);
    src->Close();
    EXPECT_EQ(TDocument::OpenCount(), open - 1);
    EXPECT_THROW(src->TableCount(), doc::EDocError);
    EXPECT_THROW(kept.Cell(2, 1), doc::EDocError);
    EXPECT_THROW(cell.SetText("x"), doc::EDocError);
    // Destroying a document counts as closing it: with src already closed, two fewer are open than
    // at the start.
    target.reset();
    EXPECT_EQ(TDocument::OpenCount(), open - 2);
    const fs::path bad = testsupport::ScratchDir() / "bad.docx";
    std::ofstream(bad) << "no zip";
    EXPECT_NE(Failure([&] { TDocument::Open(bad); }).find(bad.string()), std::string::npos);
}

TEST(DocxDocument, AFailedOrKilledSaveLeavesTheOldFile) {
    const auto dir = testsupport::ScratchDir();
    const fs::path file = dir / "Tabulka3.docx";
    auto d = TDocument::Open(Fixture());
    d->SaveAs(file);
    const std::string before = ReadBytes(file);
    auto& t = d->Table(1);
    // Fills rows 8 to 1007 with numbers such as 81 for row 8, cell 1. The document now differs
    // from the saved file, so a save that got through would show in the comparison.
    t.InsertRowsAbove(8, 1000);
    for (int r = 8; r < 1008; ++r)
        for (int c = 1; c <= 8; ++c) t.Cell(r, c).SetText(std::to_string(r * 10 + c));
    // Asserted, because the unchanged file proves something only if a save was really cut short.
    ASSERT_TRUE(testsupport::KillWhileSaving(file, [&] { d->SaveAs(file); }));
    EXPECT_TRUE(ReadBytes(file) == before);
    const std::string message = testsupport::FailureInReadOnlyFolder(dir, [&] { d->SaveAs(file); });
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_TRUE(ReadBytes(file) == before);
}

TEST(DocxDocument, TheProbeTemplateHasCellNineOfRowThreeOfTableThree) {
    const fs::path out = testsupport::ScratchDir() / "ftab2.docx";
    doc::PackTemplateFile(fs::path(QUIRA_SOURCE_DIR) / "resources" / "word" / "ftab2.xml", kCommon, out);
    auto d = TDocument::Open(out);
    // Cell raises for a cell that does not exist, as (3, 9) of the fixture's first table shows, so
    // the absence of an exception means the template has it.
    EXPECT_NO_THROW(d->Table(3).Cell(3, 9).SetText(""));
}

TEST(DocxPack, ChecksTheRowsAgainstTheirGridAndExpandsRepeatedRows) {
    const auto dir = testsupport::ScratchDir();
    const std::string fixture = ReadBytes(kFixture);
    // Each call starts again from the unchanged fixture, replaces the first occurrence of from,
    // overwrites t.xml and returns the message of the packing, or Failure's marker if it went
    // through.
    auto pack = [&](const std::string& from, const std::string& to) {
        std::string src = fixture;
        if (!from.empty()) src.replace(src.find(from), from.size(), to);
        std::ofstream(dir / "t.xml") << src;
        return Failure([&] { doc::PackTemplateFile(dir / "t.xml", kCommon, dir / "t.docx"); });
    };
    EXPECT_EQ(pack("", ""), "<no exception>");
    EXPECT_EQ(TDocument::Open(dir / "t.docx")->Table(1).RowCount(), 9);  // q:repeat="5" made five rows
    const std::string t = (dir / "t.xml").string();
    // The title's only cell then covers 7 of the 8 grid columns.
    EXPECT_EQ(pack("<w:gridSpan w:val=\"8\"/>", "<w:gridSpan w:val=\"7\"/>"), t + ": table 1 row 1 spans 7 grid columns of 8");
    // The mark is checked before its row is counted, so the message names the table but no row.
    EXPECT_EQ(pack("q:repeat=\"5\"", "q:repeat=\"0\""), t + ": table 1: q:repeat must be 1 to 10000, not \"0\"");
    // A misspelt mark is not expanded: the row passes the grid check as a single one and is caught
    // by the later search for leftover marks.
    EXPECT_EQ(pack("q:repeat=\"5\"", "q:repaet=\"5\""), t + ": unknown mark q:repaet on w:tr");
    EXPECT_EQ(pack("page=\"a4-portrait\"", "page=\"letter\""),
              t + ": no page set-up \"letter\" in " + (kCommon / "pages.xml").string());
    // The parser stops before any check of the tables, so the message has a line in place of a
    // table number.
    EXPECT_EQ(pack("<w:tbl>", "<w:tbl"), t + ":5: Error parsing start element tag");  // where the tag was to end
}

}  // namespace
