#pragma once
// Word documents (.docx) held in memory: open a template, fill its tables, grow them, join
// documents, save under another name. What the report program's Word writers do through Word.
//
// Contract:
// - TDocument::Open reads the whole file into memory; the file is never written unless Save is
//   called on a document that was not saved under another name first. SaveAs writes the document
//   to a new path, which then becomes its path (Save writes there again).
// - Saving writes a temporary file beside the target, syncs it and renames it over the target: a
//   process killed while saving leaves the old file or none. Every failure raises rtl::Exception
//   (EDocError for what the document itself holds) with a message naming the file; the old file
//   is left as it was.
// - Numbering counts from 1, in Word's order: tables in document order (those of the body, not
//   tables nested in cells), rows top down, cells left to right within their row (the w:tc of the
//   w:tr, whatever they span). A table, row or cell that does not exist raises, naming the table,
//   the row, the cell and the file.
// - Text is UTF-8. A cell's Text is its paragraphs joined by CR; a tab is "\t", a line break "\v".
//   SetText replaces the whole content of the cell by the text in the first paragraph's
//   paragraph format and the first run's character format (the paragraph mark's where there is
//   no run); CR, LF or CR LF starts a new paragraph with the same formats; blanks are kept.
// - Replace changes the first occurrence (exact, case counting) within one paragraph, also when
//   it runs across several runs; the replacement takes the format of the run where the match
//   starts. It gives whether it found one.
// - Rows: InsertRowsAbove(r, n) inserts n copies of row r above it, with its row and cell
//   properties and paragraph formats but no text; DeleteRow(r) removes row r (not the last row
//   of a table). AppendRowsFrom(src, fromRow) appends copies of src's rows fromRow to its last,
//   formats kept, from any document. Rows and cells are indexed: filling or growing a table by a
//   row at a time costs the same for every row.
// - Borders of a row are the borders of its cells (top or bottom). Border gives the first cell's,
//   or the table's where the cell sets none; SetBorder sets every cell's.
// - AppendBody pastes the source's body before this document's final paragraph: with no break;
//   after a page break; or after a section break that starts a new page, where the sections
//   keep their page set-ups (this document's section ends before the break, the pasted body's
//   section follows with the source's set-up). With no break into a document whose body holds
//   only its final paragraph, the document takes the source's page set-up and its defaults of
//   font and paragraph (w:docDefaults). Styles the pasted
//   content uses that this document lacks are copied with it. Content that refers to parts of
//   the source (pictures, links, headers, footers, comments, lists) cannot be carried and raises;
//   nothing is dropped silently. AppendRowsFrom follows the same rules.
// - OpenCount is the number of documents open in the process (opened or made and not yet closed
//   or destroyed).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/doc/alignment.h"
#include "platform/rtl/exception.h"

namespace pugi {
class xml_node;
struct xml_node_struct;
}  // namespace pugi

namespace doc {

class EDocError : public rtl::Exception {
public:
    using Exception::Exception;
};

enum class TBreak { None, Page, SectionNextPage };
enum class TBorderSide { Top, Bottom };

// A border line: the file's style name ("single", "double", "dotted" ...; "nil" for none) and
// its width in eighths of a point (Word's line widths: 2 = 0.25 pt, 4 = 0.5 pt, 12 = 1.5 pt).
struct TBorder {
    std::string Style = "nil";
    int Width = 0;
    bool operator==(const TBorder&) const = default;
};

// The character format of an appended run; what is left out is taken from the run before it.
struct TRunFormat {
    std::optional<double> Size;  // points
    std::optional<bool> Bold;
    std::optional<bool> Italic;
    std::optional<bool> Underline;
};

class TDocument;
class TTable;

class TCell {
public:
    std::string Text() const;
    void SetText(const std::string& text);
    bool Replace(const std::string& from, const std::string& to);
    // A run at the end of the cell's last paragraph.
    void AppendRun(const std::string& text, const TRunFormat& format = {});
    // For every run and paragraph mark of the cell.
    void SetFontSize(double points);
    void SetBold(bool bold);
    void SetAlignment(TAlignment alignment);

private:
    friend class TTable;
    TCell(const TDocument* doc, pugi::xml_node_struct* node) : doc_(doc), node_(node) {}
    pugi::xml_node Node() const;  // raises once the document is closed
    const TDocument* doc_;
    pugi::xml_node_struct* node_;  // the w:tc
};

class TTable {
public:
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int CellCount(int row) const;
    TCell Cell(int row, int cell);
    void InsertRowsAbove(int row, int count);
    void DeleteRow(int row);
    void AppendRowsFrom(const TTable& source, int fromRow);
    TBorder Border(int row, TBorderSide side) const;
    void SetBorder(int row, TBorderSide side, const TBorder& border);
    int Number() const { return number_; }

private:
    friend class TDocument;
    TTable(TDocument* doc, pugi::xml_node_struct* node, int number);
    pugi::xml_node_struct* RowNode(int row) const;
    [[noreturn]] void Missing(int row, int cell) const;

    TDocument* doc_;
    pugi::xml_node_struct* node_;  // the w:tbl
    int number_;
    std::vector<pugi::xml_node_struct*> rows_;  // the w:tr, in order
};

class TDocument {
public:
    static std::unique_ptr<TDocument> Open(const std::filesystem::path& path);
    // A new blank document (Word's Documents.Add): an A4 page, the plain styles, no defaults of
    // its own, not saved anywhere yet.
    static std::unique_ptr<TDocument> New();
    // A new document with the template's styles, fonts, settings and page set-up and an empty body.
    static std::unique_ptr<TDocument> EmptyLike(const TDocument& templateDocument);
    static int OpenCount();

    ~TDocument();
    TDocument(const TDocument&) = delete;
    TDocument& operator=(const TDocument&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    void SaveAs(const std::filesystem::path& path);
    void Save();
    // Releases the document's content; any further use of it, its tables or cells raises.
    void Close();

    int TableCount() const;
    TTable& Table(int table);
    const TTable& Table(int table) const;

    bool Replace(const std::string& from, const std::string& to);
    void AppendBody(const TDocument& source, TBreak brk);
    // One table of a document (a body table) pasted as AppendBody pastes a body, with no break.
    void AppendTable(const TTable& source);
    // A paragraph with the text (in the final paragraph's format) before the final paragraph.
    void AppendParagraph(const std::string& text);
    // The text of the body: paragraphs joined by CR, a table's cells as their text.
    std::string BodyText() const;

private:
    struct TData;
    TDocument();
    void CheckOpen() const;
    TData& Data() const;
    std::string Where() const;
    // Copies the nodes of another document that the copy needs (styles); raises for what it
    // cannot carry.
    void Adopt(const TDocument& source, const pugi::xml_node& copied);
    // AppendBody of the whole body, or of only that node of it.
    void Paste(const TDocument& source, TBreak brk, pugi::xml_node_struct* only);
    void IndexTables();
    friend class TTable;
    friend class TCell;

    std::unique_ptr<TData> data_;
    std::filesystem::path path_;
    bool open_ = false;
};

}  // namespace doc
