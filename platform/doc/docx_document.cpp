/*
 * Holds a Word document in memory as parsed XML trees for the body part and the styles part, with
 * the remaining parts of the package kept as raw bytes. Opening reads the package, parses those
 * two parts and indexes the tables of the body; edits then go straight to the trees, and saving
 * serialises them into a copy of the parts. Tables and cells are thin handles on nodes of the
 * owning document, so they ask it whether it is open before touching a node. Content from another
 * document is checked for outside references first, then copied, and then the styles it uses are
 * brought over.
 */
#include "platform/doc/docx_document.h"

#include <pugixml.hpp>

#include <atomic>
#include <cstring>
#include <set>
#include <sstream>

#include "platform/doc/ooxml.h"
#include "platform/doc/package.h"

namespace doc {

namespace {

namespace ox = ooxml;
using pugi::xml_node;

// Atomic, so the count stays right when documents are opened and closed on several threads.
std::atomic<int> openCount{0};

constexpr const char* kStylesPart = "word/styles.xml";

// The tree owns a copy of the bytes, since load_buffer duplicates them; the string may change or
// go afterwards. The arguments what and where serve only the error message.
void Parse(pugi::xml_document& xml, const std::string& bytes, const std::string& what, const std::string& where) {
    const pugi::xml_parse_result r = xml.load_buffer(bytes.data(), bytes.size(), ox::kParseFlags);
    if (!r) throw EDocError("The part " + what + " of " + where + " is no XML: " + r.description());
}

// The main part named by the package's relationships.
std::string MainPart(const TPackage& parts) {
    // A missing or unreadable relationships part is no error here: the usual name is returned, and
    // Open raises if the package has no such part.
    if (const std::string* rels = FindPart(parts, "_rels/.rels")) {
        pugi::xml_document x;
        if (x.load_buffer(rels->data(), rels->size()))
            for (xml_node r : x.child("Relationships").children("Relationship")) {
                const std::string type = r.attribute("Type").value();
                // Only the last 15 characters, the length of "/officeDocument", are compared,
                // because the transitional and the strict form of the format put different
                // namespaces before it.
                if (type.size() >= 15 && type.compare(type.size() - 15, 15, "/officeDocument") == 0) {
                    // A target may be written from the package root: "/word/document.xml" becomes
                    // "word/document.xml", the form in which parts are looked up.
                    std::string target = r.attribute("Target").value();
                    if (!target.empty() && target[0] == '/') target.erase(0, 1);
                    return target;
                }
            }
    }
    return "word/document.xml";
}

// Gives a null node when either element is absent, as pugixml passes null handles through; Open
// relies on this to detect a document without a body.
xml_node Body(const pugi::xml_document& xml) { return xml.child("w:document").child("w:body"); }

// The last paragraph of the body, made when the body ends otherwise.
xml_node FinalParagraph(xml_node body) {
    // The section properties close the body, so the paragraph is looked for before them; comments
    // and other nodes that are no elements are stepped over. A body ending in a table gets a new
    // empty paragraph, which means that a call can change the tree.
    xml_node last = body.last_child();
    if (last && !std::strcmp(last.name(), "w:sectPr")) last = last.previous_sibling();
    while (last && last.type() != pugi::node_element) last = last.previous_sibling();
    if (last && !std::strcmp(last.name(), "w:p")) return last;
    xml_node sect = body.child("w:sectPr");
    // The new paragraph goes before the section properties, which must remain the last element of
    // the body.
    return sect ? body.insert_child_before("w:p", sect) : body.append_child("w:p");
}

// What a copied node refers to outside the body part, as a text for the error; empty when nothing.
std::string ForeignReference(xml_node n) {
    // Two kinds of reference are looked for: attributes with the relationship prefix, whose ids
    // mean something only beside the source's own relationships, and elements that point by number
    // into the lists, comments or notes parts.
    std::string found;
    struct Walker : pugi::xml_tree_walker {
        std::string* found;
        bool for_each(xml_node& x) override {
            for (pugi::xml_attribute a : x.attributes())
                if (!std::strncmp(a.name(), "r:", 2)) {
                    *found = std::string(x.name()) + " (" + a.name() + ")";
                    // Returning false ends the walk, so the first reference found is the one
                    // reported.
                    return false;
                }
            for (const char* name : {"w:numPr", "w:commentReference", "w:footnoteReference", "w:endnoteReference"})
                if (!std::strcmp(x.name(), name)) {
                    *found = name;
                    return false;
                }
            return true;
        }
    } walker;
    walker.found = &found;
    // The walker is called for the descendants and not for the starting node, so that node's own
    // attributes are looked at here.
    for (pugi::xml_attribute a : n.attributes())
        if (!std::strncmp(a.name(), "r:", 2)) return std::string(n.name()) + " (" + a.name() + ")";
    n.traverse(walker);
    return found;
}

// Gathers the paragraph, character and table styles named on the node or below it. An element
// without a value adds an empty id, which Adopt passes over.
void CollectStyles(xml_node n, std::set<std::string>& ids) {
    for (const char* name : {"w:pStyle", "w:rStyle", "w:tblStyle"})
        for (const pugi::xpath_node& s : n.select_nodes((std::string("descendant-or-self::") + name).c_str()))
            ids.insert(s.node().attribute("w:val").value());
}

xml_node FindStyle(xml_node styles, const std::string& id) {
    for (xml_node s : styles.children("w:style"))
        if (id == s.attribute("w:styleId").value()) return s;
    return {};
}

// Rewrites one side of a cell's border from scratch. A TBorder of "single" and 12 gives the value
// single with size 12, space 0 and automatic colour; "nil", "none" or an empty style gives the
// value alone, as there is no line to measure.
void CellBorderSide(xml_node tc, TBorderSide side, const TBorder& b) {
    xml_node tcPr = ox::EnsureFirst(tc, "w:tcPr");
    xml_node borders = ox::Ensure(tcPr, "w:tcBorders");
    xml_node e = ox::Ensure(borders, side == TBorderSide::Top ? "w:top" : "w:bottom");
    // Old attributes go first, or a side changed from a line to "nil" would keep its former size
    // and colour.
    e.remove_attributes();
    e.append_attribute("w:val") = b.Style.empty() ? "nil" : b.Style.c_str();
    if (b.Style != "nil" && b.Style != "none" && !b.Style.empty()) {
        e.append_attribute("w:sz") = b.Width;
        e.append_attribute("w:space") = 0;
        e.append_attribute("w:color") = "auto";
    }
}

// Brings all forms of "no line" to one value, style "nil" with width 0: a missing element, a
// missing value and "none". Without this two borders that look alike would compare as different.
TBorder ReadBorder(xml_node e) {
    if (!e) return {};
    TBorder b;
    b.Style = e.attribute("w:val").as_string("nil");
    if (b.Style == "none") b.Style = "nil";
    b.Width = b.Style == "nil" ? 0 : e.attribute("w:sz").as_int(0);
    return b;
}

// The cells are gathered before the caller works on them, so edits inside a cell do not disturb
// the walk. Cells of nested tables are not included, as only direct children count.
std::vector<xml_node> CellsOf(xml_node tr) {
    std::vector<xml_node> cells;
    for (xml_node tc = tr.child("w:tc"); tc; tc = tc.next_sibling("w:tc")) cells.push_back(tc);
    return cells;
}

}  // namespace

// While the document is open, Xml and Styles are what counts for their two parts; the bytes of
// those parts in Parts stay as they were loaded and are replaced only in the copy that SaveAs
// writes. Tables are held by pointer, so a reference given out by Table stays valid when pasting
// adds further tables.
struct TDocument::TData {
    TPackage Parts;
    std::string MainPart;
    pugi::xml_document Xml;
    pugi::xml_document Styles;
    bool HasStyles = false;
    std::vector<std::unique_ptr<TTable>> Tables;
};

// ---- document

TDocument::TDocument() : data_(std::make_unique<TData>()), open_(true) { ++openCount; }

// A document closed by hand has already been taken off the count, hence the test.
TDocument::~TDocument() {
    if (open_) --openCount;
}

int TDocument::OpenCount() { return openCount; }

std::unique_ptr<TDocument> TDocument::Open(const std::filesystem::path& path) {
    // Owned from the start: if a later step raises, the destructor runs and takes the document off
    // the open count again.
    std::unique_ptr<TDocument> d(new TDocument());
    d->path_ = path;
    TData& data = *d->data_;
    data.Parts = ReadPackage(path);
    data.MainPart = MainPart(data.Parts);
    // The presence of this part is settled here once, and SaveAs depends on it when it writes
    // through the result of FindPart.
    const std::string* main = FindPart(data.Parts, data.MainPart);
    if (!main) throw EDocError("The document " + path.string() + " has no part " + data.MainPart);
    Parse(data.Xml, *main, data.MainPart, path.string());
    if (!Body(data.Xml)) throw EDocError("The document " + path.string() + " has no body");
    // Styles are optional. Without them the document can still be edited and saved, but Adopt
    // refuses content from another document that names a style.
    if (const std::string* styles = FindPart(data.Parts, kStylesPart)) {
        Parse(data.Styles, *styles, kStylesPart, path.string());
        data.HasStyles = true;
    }
    d->IndexTables();
    return d;
}

namespace {

// What Word's new blank document has: no defaults of its own, the plain paragraph and table
// styles, an A4 page.
const char* const kBlankDocument =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body><w:p/>)"
    R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/>)"
    R"(<w:pgMar w:top="1417" w:right="1417" w:bottom="1417" w:left="1417" w:header="708" w:footer="708" w:gutter="0"/>)"
    R"(<w:cols w:space="708"/></w:sectPr></w:body></w:document>)";
// The defaults are present but empty. The first content pasted without a break replaces them with
// those of its source, if the source has any.
const char* const kBlankStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:docDefaults><w:rPrDefault><w:rPr/></w:rPrDefault><w:pPrDefault><w:pPr/></w:pPrDefault></w:docDefaults>)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>)"
    R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/><w:semiHidden/>)"
    R"(<w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar><w:top w:w="0" w:type="dxa"/>)"
    R"(<w:left w:w="108" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/>)"
    R"(</w:tblCellMar></w:tblPr></w:style></w:styles>)";
const char* const kBlankSettings =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:defaultTabStop w:val="708"/></w:settings>)";
const char* const kBlankFonts =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:fonts xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)";

}  // namespace

// The main and styles parts are listed in the package and also parsed, because SaveAs looks both
// up to overwrite them. There is no table to index, and the path stays empty, so Save raises until
// SaveAs has given the document a file.
std::unique_ptr<TDocument> TDocument::New() {
    std::unique_ptr<TDocument> d(new TDocument());
    TData& data = *d->data_;
    data.Parts = {{"[Content_Types].xml", ox::kContentTypes},
                  {"_rels/.rels", ox::kPackageRels},
                  {"word/document.xml", kBlankDocument},
                  {"word/_rels/document.xml.rels", ox::kDocumentRels},
                  {kStylesPart, kBlankStyles},
                  {"word/settings.xml", kBlankSettings},
                  {"word/fontTable.xml", kBlankFonts}};
    data.MainPart = "word/document.xml";
    Parse(data.Xml, kBlankDocument, data.MainPart, "a new document");
    Parse(data.Styles, kBlankStyles, kStylesPart, "a new document");
    data.HasStyles = true;
    return d;
}

// Copies the template's trees as they stand now, unsaved changes included, and then clears the
// body. The template itself is left unchanged.
std::unique_ptr<TDocument> TDocument::EmptyLike(const TDocument& tpl) {
    tpl.CheckOpen();
    std::unique_ptr<TDocument> d(new TDocument());
    TData& data = *d->data_;
    data.Parts = tpl.data_->Parts;
    data.MainPart = tpl.data_->MainPart;
    data.Xml.reset(tpl.data_->Xml);
    if (tpl.data_->HasStyles) data.Styles.reset(tpl.data_->Styles);
    data.HasStyles = tpl.data_->HasStyles;
    xml_node body = Body(data.Xml);
    const xml_node final = FinalParagraph(body);
    // The paragraph properties are copied into a scratch document because the loop below removes
    // the paragraph that holds them.
    pugi::xml_document keep;
    const xml_node pPr = final.child("w:pPr") ? keep.append_copy(final.child("w:pPr")) : xml_node();
    for (xml_node c = body.first_child(); c;) {
        // The next sibling is read before the removal, after which the current node can no longer
        // be asked for it.
        const xml_node next = c.next_sibling();
        if (std::strcmp(c.name(), "w:sectPr") != 0) body.remove_child(c);
        c = next;
    }
    // The one paragraph left carries the format of the template's final paragraph, so text added
    // by AppendParagraph takes it over.
    xml_node p = body.child("w:sectPr") ? body.insert_child_before("w:p", body.child("w:sectPr")) : body.append_child("w:p");
    if (pPr) p.append_copy(pPr);
    d->IndexTables();
    return d;
}

void TDocument::CheckOpen() const {
    if (!open_) throw EDocError("The document " + path_.string() + " is closed");
}

// The way to the content for methods that need an open document. It gives a changeable reference
// even from a const document, so const methods must refrain from changing it themselves.
TDocument::TData& TDocument::Data() const {
    CheckOpen();
    return *data_;
}

// For messages only: a document that has no path yet still needs a name there.
std::string TDocument::Where() const { return path_.empty() ? std::string("a new document") : path_.string(); }

void TDocument::SaveAs(const std::filesystem::path& path) {
    TData& data = Data();
    // The trees are serialised into a copy, and the path is taken over only after the package is
    // written. When writing raises, the document keeps its former path and parts and can be saved
    // elsewhere.
    TPackage parts = data.Parts;
    *FindPart(parts, data.MainPart) = ox::Serialise(data.Xml);
    if (data.HasStyles) *FindPart(parts, kStylesPart) = ox::Serialise(data.Styles);
    WritePackage(path, parts);
    path_ = path;
}

void TDocument::Save() {
    if (path_.empty()) throw EDocError("A new document has no file to be saved to");
    SaveAs(path_);
}

// May be called more than once; only the first call changes the count. Handles kept by callers
// find the document closed and raise, but they still point to the TDocument object, which must
// therefore outlive them.
void TDocument::Close() {
    if (!open_) return;
    open_ = false;
    --openCount;
    // The tables stay, so that a table kept by a caller raises rather than dangles.
    data_->Parts.clear();
    data_->Xml.reset();
    data_->Styles.reset();
}

// Only direct children of the body are numbered, so a table nested in a cell has no number of its
// own. Rebuilding destroys the earlier TTable objects, so it is done while a document is being
// made, before any reference is given out.
void TDocument::IndexTables() {
    data_->Tables.clear();
    int n = 0;
    // The handles store bare node pointers; pugixml does not move a node while its document lives,
    // so they hold until the node is removed or the tree is reset.
    for (xml_node t = Body(data_->Xml).child("w:tbl"); t; t = t.next_sibling("w:tbl"))
        data_->Tables.push_back(std::unique_ptr<TTable>(new TTable(this, t.internal_object(), ++n)));
}

int TDocument::TableCount() const { return static_cast<int>(Data().Tables.size()); }

TTable& TDocument::Table(int table) {
    TData& data = Data();
    if (table < 1 || table > static_cast<int>(data.Tables.size()))
        throw EDocError("The document " + Where() + " has no table " + std::to_string(table));
    return *data.Tables[table - 1];
}

// Shares the range check and the message of the other overload; the result is const again for the
// caller.
const TTable& TDocument::Table(int table) const { return const_cast<TDocument*>(this)->Table(table); }

bool TDocument::Replace(const std::string& from, const std::string& to) {
    // The paragraphs at any depth are tried, those in table cells too, and the search ends with
    // the first paragraph that had a match.
    for (pugi::xpath_node p : Body(Data().Xml).select_nodes(".//w:p"))
        if (ox::ReplaceInParagraph(p.node(), from, to)) return true;
    return false;
}

std::string TDocument::BodyText() const {
    std::string s;
    // A flag and not a test for empty text decides on the separator: an empty first paragraph
    // followed by "A" must give "\rA", not "A".
    bool first = true;
    for (pugi::xpath_node p : Body(Data().Xml).select_nodes(".//w:p")) {
        if (!first) s += '\r';
        first = false;
        s += ox::ParagraphText(p.node());
    }
    return s;
}

void TDocument::AppendParagraph(const std::string& text) {
    xml_node body = Body(Data().Xml);
    const xml_node final = FinalParagraph(body);
    // The final paragraph is copied into a scratch cell so that SetCellText can do the work of
    // splitting and formatting. A text of "a\rb" becomes two paragraphs there, and each is then
    // copied into the body in order.
    pugi::xml_document cell;
    xml_node tc = cell.append_child("w:tc");
    xml_node model = tc.append_copy(final);
    // A section break held in the paragraph's properties would otherwise be repeated with each new
    // paragraph.
    model.child("w:pPr").remove_child("w:sectPr");
    ox::SetCellText(tc, text);
    for (xml_node p = tc.child("w:p"); p; p = p.next_sibling("w:p")) body.insert_copy_before(p, final);
}

// Carries over the styles that the copied node names and this document lacks, along with the
// styles those refer to. A style whose id exists here already is kept as it is, so the copied
// content then takes this document's look for it.
void TDocument::Adopt(const TDocument& source, const xml_node& copied) {
    if (&source == this) return;
    std::set<std::string> wanted;
    CollectStyles(copied, wanted);
    if (wanted.empty()) return;
    TData& data = Data();
    const TData& src = source.Data();
    if (!data.HasStyles || !src.HasStyles)
        throw EDocError("The styles of " + source.Where() + " cannot be carried into " + Where());
    xml_node mine = data.Styles.child("w:styles");
    const xml_node theirs = src.Styles.child("w:styles");
    // A list of ids still to be settled. If "A" is based on "B" and "B" on "C", copying "A" adds
    // "B", and copying "B" adds "C".
    std::vector<std::string> todo(wanted.begin(), wanted.end());
    while (!todo.empty()) {
        const std::string id = todo.back();
        todo.pop_back();
        if (id.empty() || FindStyle(mine, id)) continue;
        const xml_node style = FindStyle(theirs, id);
        if (!style) continue;  // a style neither has: Word falls back to the default
        // Added before its links are followed: styles may name each other or themselves, as a next
        // style often does, and the test above ends such a circle by finding the copy.
        mine.append_copy(style);
        for (const char* link : {"w:basedOn", "w:next", "w:link"})
            if (xml_node l = style.child(link)) todo.push_back(l.attribute("w:val").value());
    }
}

void TDocument::AppendBody(const TDocument& source, TBreak brk) { Paste(source, brk, nullptr); }

// Only the table's node is pasted, but the source's page set-up is checked for references as well,
// and an empty document takes it over.
void TDocument::AppendTable(const TTable& source) { Paste(*source.doc_, TBreak::None, source.node_); }

void TDocument::Paste(const TDocument& source, TBreak brk, pugi::xml_node_struct* only) {
    TData& data = Data();
    const TData& src = source.Data();
    const xml_node srcBody = Body(src.Xml);
    const xml_node srcSect = srcBody.child("w:sectPr");
    // Decides what gets copied: elements other than the closing section properties, and with a
    // node given in only, just that one.
    auto pasted = [&](xml_node c) { return c.type() == pugi::node_element && c != srcSect && (!only || c == xml_node(only)); };
    // Everything is checked before anything changes (the page set-up too, which an empty document takes).
    for (xml_node c = srcBody.first_child(); c; c = c.next_sibling()) {
        if (!pasted(c) && c != srcSect) continue;
        if (const std::string ref = ForeignReference(c); !ref.empty())
            throw EDocError("The body of " + source.Where() + " refers to a part that cannot be carried into " + Where() +
                            ": " + ref);
    }
    xml_node body = Body(data.Xml);
    const xml_node final = FinalParagraph(body);
    xml_node sect = body.child("w:sectPr");
    // True when the first element of the body is also its final paragraph. After a paste something
    // stands before that paragraph, so the set-up and defaults of a source are taken over only by
    // the first content.
    const bool emptyBody = final == body.find_child([](xml_node n) { return n.type() == pugi::node_element; });
    if (brk == TBreak::Page) {
        // The break gets a paragraph of its own before the final one. The pasted content goes to
        // the same place later and so comes after the break.
        body.insert_child_before("w:p", final).append_child("w:r").append_child("w:br").append_attribute("w:type") = "page";
    } else if (brk == TBreak::SectionNextPage || (brk == TBreak::None && emptyBody)) {
        // Word keeps the set-up of an earlier section in the properties of its last paragraph and
        // that of the last section at the end of the body. This document's set-up therefore moves
        // into a new paragraph, leaving the end of the body to the source's.
        if (brk == TBreak::SectionNextPage && sect) {
            xml_node p = body.insert_child_before("w:p", final);
            p.append_child("w:pPr").append_copy(sect);
        }
        if (srcSect) {
            // The copy is placed beside the old section properties before those are removed, which
            // keeps it at the end of the body. A source without section properties leaves this
            // document's in force.
            xml_node copy = sect ? body.insert_copy_after(srcSect, sect) : body.append_copy(srcSect);
            if (sect) body.remove_child(sect);
            if (brk == TBreak::SectionNextPage) {
                // The type says how a section begins, so it is set on the pasted section and not
                // on the one that ends before the break.
                xml_node type = copy.child("w:type");
                if (!type) {
                    // After the header and note references, before the page size.
                    xml_node before = copy.first_child();
                    while (before && (!std::strcmp(before.name(), "w:headerReference") ||
                                      !std::strcmp(before.name(), "w:footerReference") ||
                                      !std::strcmp(before.name(), "w:footnotePr") || !std::strcmp(before.name(), "w:endnotePr")))
                        before = before.next_sibling();
                    type = before ? copy.insert_child_before("w:type", before) : copy.append_child("w:type");
                }
                // Whatever start the source's section had, such as a continuous one, gives way to
                // a new page.
                type.remove_attributes();
                type.append_attribute("w:val") = "nextPage";
            }
        }
    }
    // The first content of an empty document brings its defaults of font and paragraph, so that
    // it looks as it did in its source.
    if (brk == TBreak::None && emptyBody && data.HasStyles && src.HasStyles && &source != this) {
        xml_node mine = data.Styles.child("w:styles");
        const xml_node theirs = src.Styles.child("w:styles").child("w:docDefaults");
        if (theirs) {
            // The defaults have to stand before the styles in their part, so the new ones are put
            // at the front after the old are gone. A source without defaults leaves the present
            // ones in place.
            if (xml_node old = mine.child("w:docDefaults")) mine.remove_child(old);
            mine.prepend_copy(theirs);
        }
    }
    for (xml_node c = srcBody.first_child(); c; c = c.next_sibling()) {
        if (!pasted(c)) continue;
        // Inserting each copy before the same final paragraph keeps the source's order. The
        // source's own last paragraph is copied too, and this document's final paragraph follows
        // it.
        xml_node copy = body.insert_copy_before(c, final);
        Adopt(source, copy);
        // The pasted table comes after the tables already there, so adding it at the end of the
        // index keeps document order: with two tables present it becomes number 3.
        if (!std::strcmp(copy.name(), "w:tbl"))
            data.Tables.push_back(std::unique_ptr<TTable>(
                new TTable(this, copy.internal_object(), static_cast<int>(data.Tables.size()) + 1)));
    }
}

// ---- tables

TTable::TTable(TDocument* doc, pugi::xml_node_struct* node, int number) : doc_(doc), node_(node), number_(number) {
    for (xml_node tr = xml_node(node).child("w:tr"); tr; tr = tr.next_sibling("w:tr")) rows_.push_back(tr.internal_object());
}

// RowNode passes 0 as the cell to get the message about a missing row.
void TTable::Missing(int row, int cell) const {
    std::string what = "The table " + std::to_string(number_) + " of " + doc_->Where() + " has no ";
    if (cell <= 0)
        what += "row " + std::to_string(row);
    else
        what += "cell (" + std::to_string(row) + ", " + std::to_string(cell) + ")";
    throw EDocError(what);
}

// Checks that the document is open before it uses the index, whose pointers are void once Close
// has reset the tree. The lookup takes the same time for any row, which keeps filling a long table
// linear.
pugi::xml_node_struct* TTable::RowNode(int row) const {
    doc_->CheckOpen();
    if (row < 1 || row > RowCount()) Missing(row, 0);
    return rows_[row - 1];
}

int TTable::CellCount(int row) const { return static_cast<int>(CellsOf(xml_node(RowNode(row))).size()); }

TCell TTable::Cell(int row, int cell) {
    const xml_node tr(RowNode(row));
    int n = 0;
    // Cells are counted along the row at each call, so the cost depends on the width of the table
    // and not on its length.
    for (xml_node tc = tr.child("w:tc"); tc; tc = tc.next_sibling("w:tc"))
        if (++n == cell) return TCell(doc_, tc.internal_object());
    Missing(row, cell);
}

void TTable::InsertRowsAbove(int row, int count) {
    // The row is checked even when the count is zero or negative, so a wrong row number raises in
    // that case too.
    const xml_node tr(RowNode(row));
    if (count <= 0) return;
    std::vector<pugi::xml_node_struct*> made;
    for (int i = 0; i < count; ++i) {
        // Each copy is made from the given row and put directly above it, so that row stays below
        // them all. InsertRowsAbove(8, 3) makes new rows 8 to 10, and the former row 8 becomes row
        // 11.
        xml_node copy = tr.parent().insert_copy_before(tr, tr);
        for (xml_node tc : CellsOf(copy)) ox::SetCellText(tc, "");
        made.push_back(copy.internal_object());
    }
    // The index takes all new rows at once; inserting them singly would shift the pointers of the
    // rows below for every copy.
    rows_.insert(rows_.begin() + (row - 1), made.begin(), made.end());
}

void TTable::DeleteRow(int row) {
    const xml_node tr(RowNode(row));
    // Word expects a table to have at least one row.
    if (RowCount() == 1)
        throw EDocError("The last row of the table " + std::to_string(number_) + " of " + doc_->Where() +
                        " cannot be deleted");
    // The node is destroyed here, so a TCell taken from this row must not be used afterwards.
    tr.parent().remove_child(tr);
    rows_.erase(rows_.begin() + (row - 1));
}

void TTable::AppendRowsFrom(const TTable& source, int fromRow) {
    doc_->CheckOpen();
    source.RowNode(fromRow);
    // A copy of the list, because the source may be this same table: its row index grows during
    // the loop below, which would invalidate the iterators.
    const std::vector<pugi::xml_node_struct*> rows(source.rows_.begin() + (fromRow - 1), source.rows_.end());
    // All rows are checked before the first is added, so a refused row leaves the table unchanged.
    // Within one document references stay valid, and such rows are accepted.
    for (pugi::xml_node_struct* r : rows)
        if (const std::string ref = ForeignReference(xml_node(r)); !ref.empty() && source.doc_ != doc_)
            throw EDocError("A row of " + source.doc_->Where() + " refers to a part that cannot be carried into " +
                            doc_->Where() + ": " + ref);
    xml_node tbl(node_);
    for (pugi::xml_node_struct* r : rows) {
        // Going after the last indexed row avoids a search for the place, and each appended row
        // then serves as the anchor for the next.
        xml_node copy = rows_.empty() ? tbl.append_copy(xml_node(r)) : tbl.insert_copy_after(xml_node(r), xml_node(rows_.back()));
        doc_->Adopt(*source.doc_, copy);
        rows_.push_back(copy.internal_object());
    }
}

// The first cell's own border wins; otherwise the table's applies, by position. In a table of 5
// rows the top of row 1 reads w:top, the bottom of row 5 reads w:bottom, and both sides of row 3
// read w:insideH. Borders that come only from a table style are not consulted and read as "nil".
TBorder TTable::Border(int row, TBorderSide side) const {
    const xml_node tr(RowNode(row));
    const char* name = side == TBorderSide::Top ? "w:top" : "w:bottom";
    if (xml_node tc = tr.child("w:tc"))
        if (xml_node e = tc.child("w:tcPr").child("w:tcBorders").child(name)) return ReadBorder(e);
    const xml_node table = xml_node(node_).child("w:tblPr").child("w:tblBorders");
    const bool outer = side == TBorderSide::Top ? row == 1 : row == RowCount();
    return ReadBorder(table.child(outer ? name : "w:insideH"));
}

void TTable::SetBorder(int row, TBorderSide side, const TBorder& border) {
    for (xml_node tc : CellsOf(xml_node(RowNode(row)))) CellBorderSide(tc, side, border);
}

// ---- cells

xml_node TCell::Node() const {
    doc_->CheckOpen();
    return xml_node(node_);
}

std::string TCell::Text() const { return ox::CellText(Node()); }

void TCell::SetText(const std::string& text) { ox::SetCellText(Node(), text); }

// Tries the cell's own paragraphs in order and stops at the first match; paragraphs of a table
// nested in the cell are not searched.
bool TCell::Replace(const std::string& from, const std::string& to) {
    for (xml_node p = Node().child("w:p"); p; p = p.next_sibling("w:p"))
        if (ox::ReplaceInParagraph(p, from, to)) return true;
    return false;
}

void TCell::AppendRun(const std::string& text, const TRunFormat& format) {
    xml_node tc = Node();
    xml_node p = tc.last_child();
    while (p && std::strcmp(p.name(), "w:p") != 0) p = p.previous_sibling();
    // A cell without a paragraph gets one, as the run needs a paragraph to stand in.
    if (!p) p = tc.append_child("w:p");
    xml_node base;
    // Goes back from the end to the nearest run that has a format, passing over runs without one.
    // When none has, the format of the paragraph mark is the base.
    for (xml_node r = p.last_child(); r && !base; r = r.previous_sibling())
        if (!std::strcmp(r.name(), "w:r")) base = r.child("w:rPr");
    if (!base) base = p.child("w:pPr").child("w:rPr");
    ox::AppendRuns(p, base, text);
    const xml_node rPr = ox::EnsureFirst(p.last_child(), "w:rPr");
    // Each setting left out keeps the base format, which is different from false: Bold set to
    // false turns bold off, while Bold not set leaves it as inherited.
    if (format.Size) ox::SetSize(rPr, *format.Size);
    if (format.Bold) ox::SetToggle(rPr, "w:b", *format.Bold);
    if (format.Italic) ox::SetToggle(rPr, "w:i", *format.Italic);
    if (format.Underline) ox::SetUnderline(rPr, *format.Underline);
}

namespace {

// Applies the change to the paragraph marks as well as to the runs. An empty cell has only the
// mark to hold its format, and text set later takes it from there.
template <class Change>
void ForEachRunFormat(xml_node tc, Change change) {
    for (xml_node p = tc.child("w:p"); p; p = p.next_sibling("w:p")) {
        change(ox::Ensure(ox::EnsureFirst(p, "w:pPr"), "w:rPr"));
        // Runs are searched at any depth within the paragraph, so those wrapped in another
        // element, such as a link, are changed too.
        for (pugi::xpath_node r : p.select_nodes(".//w:r")) change(ox::EnsureFirst(r.node(), "w:rPr"));
    }
}

}  // namespace

void TCell::SetFontSize(double points) {
    ForEachRunFormat(Node(), [&](xml_node rPr) { ox::SetSize(rPr, points); });
}

void TCell::SetBold(bool bold) {
    ForEachRunFormat(Node(), [&](xml_node rPr) { ox::SetToggle(rPr, "w:b", bold); });
}

// Alignment belongs to the paragraph, so it is set once for each and the runs are left alone.
void TCell::SetAlignment(TAlignment alignment) {
    for (xml_node p = Node().child("w:p"); p; p = p.next_sibling("w:p")) ox::SetAlignment(p, alignment);
}

}  // namespace doc
