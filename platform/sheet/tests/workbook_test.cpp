/*
 * Tests the workbook from its cells in memory to the saved .xlsx file. The first tests check sheet
 * names, number formats, sums, fonts and the used area through the class itself. Later ones save a
 * small sample book and let openpyxl and LibreOffice read it, so the file is judged by programs
 * other than its writer. The last test interrupts saves or makes them fail and compares the bytes
 * of the old file.
 */
#include "platform/sheet/workbook.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "test_support/bytes.h"
#include "test_support/outside_readers.h"
#include "test_support/save_safety.h"
#include "test_support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using sheet::TFont;
using sheet::TRange;
using sheet::TWorkbook;
using testsupport::ShellQuote;

// What openpyxl reads: one line per sheet name, then "sheet!A1 value|format|font,size,bold" for
// each listed cell (the stored value of a formula).
std::string ReadWithOpenpyxl(const fs::path& file, const std::string& cells) {
    // With data_only openpyxl returns the result stored beside a formula and calculates nothing
    // itself, so a formula saved without its value would show as None.
    static const char* script = R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1], data_only=True)
print(",".join(wb.sheetnames))
for ref in sys.argv[2].split():
    name, addr = ref.split("!")
    c = wb[name][addr]
    print("%s %s|%s|%s,%g,%d" % (ref, c.value, c.number_format, c.font.name, c.font.sz, bool(c.font.b)))
)";
    // The cell list is quoted because it must reach the script as one argument; the script splits
    // it at the spaces.
    return testsupport::RunPython(script, ShellQuote(file.string()) + " " + ShellQuote(cells));
}

// Fills the sample that the saving tests share and returns the same book, so that SaveAs can
// follow directly. B9 sums 1, 2 and 3.5 to 6.5.
TWorkbook& Recapitulation(TWorkbook& book) {
    book.SetNumSheets(2);
    book.SetSheetName(1, "Rekapitulace");
    book.SetSheetName(2, "Výchova");
    auto& s = book.Sheet(1);
    s.SetText(1, 1, "Dřevina");
    s.SetNumber(6, 2, 1);
    s.SetNumber(7, 2, 2);
    s.SetNumber(8, 2, 3.5);
    s.SetFormula(9, 2, "sum(B6:B8)");
    s.SetNumber(6, 3, 12.5);
    s.SetNumberFormat(TRange::Cell(6, 3), "#0,00");
    s.SetNumber(7, 3, 0);  // no format of its own
    // The used area gets its font first and the title cell after it, because the later call wins;
    // in the other order A1 would lose its bold 12 points.
    s.SetFont(TRange{1, 1, s.LastRow(), s.LastCol()}, TFont{"Arial CE", 10});
    s.SetFont(TRange::Cell(1, 1), TFont{"Arial CE", 12, true});
    return book;
}

TEST(Workbook, SheetsAreAddedFoundAndNamedByTheFormatsRules) {
    TWorkbook book;
    EXPECT_EQ(book.SheetCount(), 0);
    EXPECT_EQ(book.AddSheet("Tabulka_2"), 1);
    EXPECT_EQ(book.AddSheet("Tezebni ukazatele"), 2);
    // Sheets are numbered from 1, which leaves 0 free to mean that none was found.
    EXPECT_EQ(book.FindSheet("Tezebni ukazatele"), 2);
    EXPECT_EQ(book.FindSheet("tezebni ukazatele"), 0);  // exact comparison
    book.SetNumSheets(4);
    // Growing the book names the new sheets List1 and onwards, whatever number they have.
    EXPECT_EQ(book.Sheet(3).Name(), "List1");
    // Shrinking drops sheets from the end, so Tabulka_2 stays and the name clashes below have
    // something to clash with.
    book.SetNumSheets(1);
    EXPECT_EQ(book.SheetCount(), 1);
    // Names must be unique regardless of case, although FindSheet compares exactly. 32 characters
    // are one too many.
    for (const std::string& bad : std::initializer_list<std::string>{"", "a:b", "a/b", "a\\b", "a?b", "a*b", "[a]", "'a", "a'",
                                  "Tabulka_2", "TABULKA_2", std::string(32, 'x')}) {
        EXPECT_THROW(book.AddSheet(bad), sheet::ESheetError) << bad;
    }
    EXPECT_NO_THROW(book.AddSheet(std::string(31, 'x')));
    EXPECT_NO_THROW(book.SetSheetName(1, "TABULKA_2"));  // its own name in another case
    // The refused names added nothing: the book holds Tabulka_2 and the one sheet of 31
    // characters.
    EXPECT_THROW(book.Sheet(3), sheet::ESheetError);
}

TEST(Workbook, NumberFormatsAreTheProgramsShapesStoredWithAPoint) {
    TWorkbook book;
    auto& s = book.Sheet(book.AddSheet("A"));
    // A comma is a decimal separator here and never groups thousands. A separator with no digits
    // after it is dropped, and ten decimals are the limit.
    const std::pair<const char*, const char*> good[] = {
        {"#0,00", "#0.00"}, {"#0.00", "#0.00"}, {"#0", "#0"}, {"#0,", "#0"}, {"#0,0000000000", "#0.0000000000"}, {"", ""}};
    for (const auto& [given, stored] : good) {
        s.SetNumberFormat(TRange::Cell(1, 1), given);
        EXPECT_EQ(s.NumberFormat(1, 1), stored) << given;
    }
    for (const char* bad : {"0.00", "#,##0.00", "#0,00000000000", "#0;00", "General", "#0,00 Kč"})
        EXPECT_THROW(s.SetNumberFormat(TRange::Cell(1, 1), bad), sheet::ESheetError) << bad;
}

TEST(Workbook, OnlyASumOverARangeIsAFormulaAndItsValueIsComputed) {
    TWorkbook book;
    auto& s = book.Sheet(book.AddSheet("A"));
    s.SetNumber(6, 2, 1);
    s.SetNumber(7, 2, 2);
    s.SetText(7, 3, "text counts 0");
    s.SetNumber(8, 2, 3.5);
    s.SetFormula(9, 2, "sum(B6:B8)");
    s.SetFormula(10, 2, "=SUM(b9:C6)");  // corners in any order, a formula inside
    EXPECT_EQ(s.Formula(9, 2), "=SUM(B6:B8)");
    // The stored formula is in capitals, with its corners put in order from top left to bottom
    // right.
    EXPECT_EQ(s.Formula(10, 2), "=SUM(B6:C9)");
    EXPECT_DOUBLE_EQ(s.Value(9, 2), 6.5);
    // 1 + 2 + 3.5 from the numbers, 0 from the text in C7 and 6.5 from the sum in B9.
    EXPECT_DOUBLE_EQ(s.Value(10, 2), 13);
    for (const char* bad : {"average(B1:B2)", "sum(B1)", "sum(B1:B2)+1", "B1+B2", "sum(B1:B2,C1)"})
        EXPECT_THROW(s.SetFormula(1, 1, bad), sheet::ESheetError) << bad;
    // B11 lies inside its own range. Setting the formula is allowed; the cycle is reported when
    // the book is saved.
    s.SetFormula(11, 2, "sum(B10:B12)");
    const auto dir = testsupport::ScratchDir();
    try {
        book.SaveAs(dir / "cycle.xlsx");
        ADD_FAILURE() << "a formula summing itself was saved";
    } catch (const sheet::ESheetError& e) {
        // The message has to name the cell, so that the user can find it.
        EXPECT_NE(e.Message.find("B11"), std::string::npos) << e.Message;
    }
    // The values must be computed before the target is created, or a refused save would leave a
    // file behind.
    EXPECT_FALSE(fs::exists(dir / "cycle.xlsx"));
}

TEST(Workbook, FontsRangesWidthsAndTheUsedArea) {
    TWorkbook book;
    auto& s = book.Sheet(book.AddSheet("A"));
    EXPECT_EQ(s.LastRow(), 0);
    s.SetFont(TRange::WholeSheet(), TFont{"Arial CE", 10});
    s.SetNumberFormat(TRange::Cell(20, 20), "#0,00");  // formatting alone is not use
    s.SetText(2, 1, "Kategorie");
    s.SetText(5, 1, "Les zvláštního určení");
    s.SetNumber(3, 4, 12.5);
    s.SetNumberFormat(TRange::Cell(3, 4), "#0,000");
    // Arial CE is stored under the plain name Arial.
    EXPECT_EQ(s.Font(2, 1).Name, "Arial");
    EXPECT_EQ(s.Font(99, 99).Name, "Arial");
    EXPECT_EQ(s.LastRow(), 5);
    EXPECT_EQ(s.LastCol(), 4);
    // The text as shown follows the number format, with a point and padded to three decimals.
    EXPECT_EQ(s.ShownText(3, 4), "12.500");
    s.FitColumns(TRange{2, 1, 5, 4});
    ASSERT_TRUE(s.ColumnWidth(1));
    // The longest text in the column, "Les zvláštního určení", has 21 characters.
    EXPECT_GE(*s.ColumnWidth(1), 21);  // characters, not the bytes of the UTF-8 text
    EXPECT_LT(*s.ColumnWidth(1), 30);
    EXPECT_FALSE(s.ColumnWidth(2));  // nothing shown there
    s.SetFont(TRange{2, 1, 3, 4}, TFont{"Courier New", 8, true});
    EXPECT_TRUE(s.Font(3, 4).Bold);
    EXPECT_EQ(s.NumberFormat(3, 4), "#0.000");  // a font keeps the number format
    // Clearing a range removes the number format along with the content.
    s.Clear(TRange{3, 1, 3, 4});
    EXPECT_EQ(s.Kind(3, 4), sheet::TCellKind::Empty);
    EXPECT_EQ(s.NumberFormat(3, 4), "");
    // Without a range the font set for the whole sheet goes too, and cells return to the default
    // one.
    s.Clear();
    EXPECT_EQ(s.LastRow(), 0);
    EXPECT_EQ(s.Font(2, 1), TFont{});
    // Rows and columns start at 1, and kMaxCol is the last valid column.
    EXPECT_THROW(s.SetNumber(0, 1, 1), sheet::ESheetError);
    EXPECT_THROW(s.SetNumber(1, sheet::kMaxCol + 1, 1), sheet::ESheetError);
}

TEST(Workbook, OpenpyxlReadsWhatWasSavedAndASecondSaveReplacesIt) {
    QUIRA_REQUIRE_READER(testsupport::MissingPythonModule("openpyxl"));
    const auto file = testsupport::ScratchDir() / "TRekap.xlsx";
    TWorkbook book;
    Recapitulation(book).SaveAs(file);
    const std::string cells = "Rekapitulace!A1 Rekapitulace!B9 Rekapitulace!C6 Rekapitulace!C7 Rekapitulace!B6";
    EXPECT_EQ(ReadWithOpenpyxl(file, cells),
              "Rekapitulace,Výchova\n"
              "Rekapitulace!A1 Dřevina|General|Arial,12,1\n"
              "Rekapitulace!B9 6.5|General|Arial,10,0\n"
              "Rekapitulace!C6 12.5|#0.00|Arial,10,0\n"
              "Rekapitulace!C7 0|General|Arial,10,0\n"
              "Rekapitulace!B6 1|General|Arial,10,0\n");
    // The book stays usable after a save. B8 changes from 3.5 to 10, so the next save must store 1
    // + 2 + 10 = 13 in B9 and not the earlier 6.5.
    book.Sheet(1).SetNumber(8, 2, 10);
    book.Sheet(2).SetText(1, 1, "druhý stav");
    book.SaveAs(file);
    EXPECT_EQ(ReadWithOpenpyxl(file, "Rekapitulace!B9 Výchova!A1"),
              "Rekapitulace,Výchova\n"
              "Rekapitulace!B9 13|General|Arial,10,0\n"
              "Výchova!A1 druhý stav|General|Arial,10,0\n");
}

TEST(Workbook, LibreOfficeRecalculatesTheSumToTheStoredValue) {
    QUIRA_REQUIRE_READER(testsupport::MissingTool("soffice"));
    const auto dir = testsupport::ScratchDir();
    TWorkbook book;
    Recapitulation(book).SaveAs(dir / "TRekap.xlsx");
    // A profile that recalculates every formula of an .xlsx file on loading.
    const fs::path user = dir / "out" / ".profile" / "user";
    fs::create_directories(user);
    // The stream is a temporary, destroyed at the end of this statement, so the settings are
    // written out and closed before LibreOffice starts.
    std::ofstream(user / "registrymodifications.xcu")
        << R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)";
    const fs::path csv = testsupport::ConvertWithLibreOffice(dir / "TRekap.xlsx", "csv", dir / "out");
    ASSERT_FALSE(csv.empty());
    std::istringstream lines(ReadBytes(csv));
    std::string line;
    // Leaves the ninth line, which is row 9, in the variable.
    for (int i = 0; i < 9; ++i) std::getline(lines, line);
    // A9 is empty, so the line starts with a comma, followed by the sum in B9.
    EXPECT_EQ(line.substr(0, 5), ",6.5,") << ReadBytes(csv);
}

TEST(Workbook, AFailedOrKilledSaveLeavesTheOldFile) {
    const auto dir = testsupport::ScratchDir();
    const fs::path file = dir / "Tabulky.xlsx";
    TWorkbook book;
    Recapitulation(book).SaveAs(file);
    const std::string before = ReadBytes(file);

    TWorkbook large;
    auto& s = large.Sheet(large.AddSheet("Tabulka_3"));
    // 75,000 different texts give the save enough work to be interrupted in the middle.
    for (int r = 1; r <= 5000; ++r)
        for (int c = 1; c <= 15; ++c) s.SetText(r, c, "Buňka " + std::to_string(r * 100 + c));
    ASSERT_TRUE(testsupport::KillWhileSaving(file, [&] { large.SaveAs(file); }));
    // Compared inside EXPECT_TRUE, so a failure does not print two binary files.
    EXPECT_TRUE(ReadBytes(file) == before);
    // With no old file, none is left.
    const fs::path fresh = dir / "Tabulky_skutp.xlsx";
    ASSERT_TRUE(testsupport::KillWhileSaving(fresh, [&] { large.SaveAs(fresh); }));
    EXPECT_FALSE(fs::exists(fresh));

    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    // Saved while the folder can still be written to, so there is an old file to keep.
    book.SaveAs(locked / "Tabulky.xlsx");
    const std::string old = ReadBytes(locked / "Tabulky.xlsx");
    const std::string message = testsupport::FailureInReadOnlyFolder(locked, [&] { book.SaveAs(locked / "Tabulky.xlsx"); });
    // The error has to give the full path of the file the user asked for.
    EXPECT_NE(message.find((locked / "Tabulky.xlsx").string()), std::string::npos) << message;
    EXPECT_TRUE(ReadBytes(locked / "Tabulky.xlsx") == old);
    // A book without sheets cannot be saved, as the format requires at least one.
    EXPECT_THROW(TWorkbook().SaveAs(dir / "empty.xlsx"), sheet::ESheetError);
}

}  // namespace
