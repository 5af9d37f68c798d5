/*
 * Turns a readable XML template into the parts of a .docx package. The source is parsed, stripped
 * of its layout and checked table by table, with repeated rows expanded in place. Its elements are
 * then copied into a new w:document, followed by the page set-up picked by name from pages.xml,
 * and the shared style parts are parsed and serialised beside it. The checks change the tree as
 * they go, so their order counts: blanks first, then tables, then leftover marks.
 */
#include "platform/doc/template_pack.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/doc/ooxml.h"
#include "platform/rtl/exception.h"

namespace doc {

namespace {

namespace fs = std::filesystem;
using pugi::xml_node;

constexpr const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kRepeat = "q:repeat";

// Binary mode keeps the bytes as they are on disk, so the parser's error offset and LineAt count
// the same text.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw rtl::Exception("Cannot read " + p.string());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int LineAt(const std::string& text, std::ptrdiff_t offset) {
    offset = std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

void Load(pugi::xml_document& xml, const fs::path& p) {
    const std::string text = ReadFile(p);
    // load_buffer parses a copy of its own, so text may go when Load returns while the tree lives
    // on in xml.
    const pugi::xml_parse_result r = xml.load_buffer(text.data(), text.size(), ooxml::kParseFlags);
    if (!r)
        throw rtl::Exception(p.string() + ":" + std::to_string(LineAt(text, r.offset)) + ": " + r.description());
}

// Blanks between elements kept by the parser (an element whose only content is blanks) go,
// except in the elements whose text is text.
void DropLayoutBlanks(xml_node n) {
    for (xml_node c = n.first_child(); c;) {
        // Taken before c may be removed, since a removed node no longer leads to its sibling.
        const xml_node next = c.next_sibling();
        // strcmp gives 0 for equal names, so this branch is for parents that are none of the
        // three. The decision rests on the parent and the node type; the text itself is not looked
        // at.
        if (c.type() == pugi::node_pcdata && std::strcmp(n.name(), "w:t") && std::strcmp(n.name(), "w:instrText") &&
            std::strcmp(n.name(), "w:delText"))
            n.remove_child(c);
        else if (c.type() == pugi::node_element)
            DropLayoutBlanks(c);
        c = next;
    }
}

// A q: attribute left after the rows are expanded is a mistake in the source.
void CheckNoMarks(xml_node n, const fs::path& source) {
    for (pugi::xml_attribute a : n.attributes())
        if (!std::strncmp(a.name(), "q:", 2)) throw rtl::Exception(source.string() + ": unknown mark " + a.name() + " on " + n.name());
    for (xml_node c = n.first_child(); c; c = c.next_sibling()) CheckNoMarks(c, source);
}

// Numbers tables through the shared tableNumber: an outer table first, then those nested in its
// cells, then the next one beside it. It also rewrites the tree by expanding q:repeat, so the
// later steps see the rows as they will be written.
void CheckTables(xml_node n, const fs::path& source, int& tableNumber) {
    for (xml_node tbl = n.first_child(); tbl; tbl = tbl.next_sibling()) {
        if (std::strcmp(tbl.name(), "w:tbl") != 0) {
            if (tbl.type() == pugi::node_element) CheckTables(tbl, source, tableNumber);
            continue;
        }
        // A copy, because the recursion into the cells moves tableNumber on while this table still
        // needs its own number.
        const int number = ++tableNumber;
        const std::string where = source.string() + ": table " + std::to_string(number);
        int grid = 0;
        for (xml_node g = tbl.child("w:tblGrid").child("w:gridCol"); g; g = g.next_sibling("w:gridCol")) ++grid;
        if (grid == 0) throw rtl::Exception(where + " has no w:tblGrid columns");
        int row = 0;
        for (xml_node tr = tbl.child("w:tr"); tr;) {
            xml_node next = tr.next_sibling("w:tr");
            if (pugi::xml_attribute rep = tr.attribute(kRepeat)) {
                // A value that is no number gives 0 and so fails the range check below.
                const int times = rep.as_int(0);
                if (times < 1 || times > 10000)
                    throw rtl::Exception(where + ": q:repeat must be 1 to 10000, not \"" + rep.value() + "\"");
                // Removed before the copying, or the copies would carry the mark as well.
                tr.remove_attribute(rep);
                for (int i = 1; i < times; ++i) tbl.insert_copy_after(tr, tr);
                // Steps over the new copies: with 5 there are four, next starts on the first of
                // them, and four steps lead to the row that followed tr, or to a null node if tr
                // was the last.
                next = tr.next_sibling("w:tr");
                for (int i = 1; i < times; ++i) next = next.next_sibling("w:tr");
            }
            // Runs once for an unmarked row, otherwise over the row and its copies, so the row
            // number in a message counts the expanded rows.
            for (xml_node copy = tr; copy != next; copy = copy.next_sibling("w:tr")) {
                ++row;
                const xml_node trPr = copy.child("w:trPr");
                // A missing element gives a null node and so the default: 0 columns before and
                // after, 1 for a cell without w:gridSpan. Eight plain cells make 8.
                int used = trPr.child("w:gridBefore").attribute("w:val").as_int(0) +
                           trPr.child("w:gridAfter").attribute("w:val").as_int(0);
                int cells = 0;
                for (xml_node tc = copy.child("w:tc"); tc; tc = tc.next_sibling("w:tc")) {
                    ++cells;
                    used += tc.child("w:tcPr").child("w:gridSpan").attribute("w:val").as_int(1);
                    if (!tc.child("w:p")) throw rtl::Exception(where + " row " + std::to_string(row) + " cell " +
                                                               std::to_string(cells) + " has no paragraph");
                    CheckTables(tc, source, tableNumber);
                }
                if (used != grid)
                    throw rtl::Exception(where + " row " + std::to_string(row) + " spans " + std::to_string(used) +
                                         " grid columns of " + std::to_string(grid));
            }
            tr = next;
        }
        if (row == 0) throw rtl::Exception(where + " has no row");
    }
}

}  // namespace

TPackage PackTemplate(const fs::path& source, const fs::path& commonDir) {
    pugi::xml_document src;
    Load(src, source);
    const xml_node root = src.child("template");
    if (!root) throw rtl::Exception(source.string() + ": the root element must be <template>");
    // pugixml does not resolve namespaces and the code compares literal names such as w:tbl, so
    // the prefix itself has to be w.
    if (std::string(root.attribute("xmlns:w").value()) != kW)
        throw rtl::Exception(source.string() + ": the prefix w must name " + std::string(kW));
    DropLayoutBlanks(root);
    int tables = 0;
    CheckTables(root, source, tables);
    // Must follow CheckTables, which takes the valid q:repeat off the rows; what is left is
    // misspelt or sits on something other than a table's row.
    for (xml_node c = root.first_child(); c; c = c.next_sibling()) CheckNoMarks(c, source);

    pugi::xml_document pages;
    Load(pages, commonDir / "pages.xml");
    const std::string pageName = root.attribute("page").value();
    xml_node sectPr;
    // There is no break, so of two pages with the same name the last counts. A page without
    // w:sectPr ends in the same error as an unknown one.
    for (xml_node p : pages.child("pages").children("page"))
        if (pageName == p.attribute("name").value()) sectPr = p.child("w:sectPr");
    if (!sectPr) throw rtl::Exception(source.string() + ": no page set-up \"" + pageName + "\" in " + (commonDir / "pages.xml").string());
    DropLayoutBlanks(sectPr);

    pugi::xml_document document;
    xml_node decl = document.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    xml_node w = document.append_child("w:document");
    w.append_attribute("xmlns:w") = kW;
    w.append_attribute("xmlns:r") = kR;
    xml_node body = w.append_child("w:body");
    // Only elements are copied, so comments in the source do not reach the document.
    for (xml_node c = root.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) body.append_copy(c);
    // A body ends with a paragraph, after its last table too.
    if (!body.last_child() || std::strcmp(body.last_child().name(), "w:p") != 0) body.append_child("w:p");
    // sectPr still belongs to pages, which has to live until this copy is made. The page set-up of
    // the last section stands as the last child of the body.
    body.append_copy(sectPr);

    TPackage parts;
    parts.emplace_back("[Content_Types].xml", ooxml::kContentTypes);
    parts.emplace_back("_rels/.rels", ooxml::kPackageRels);
    parts.emplace_back("word/document.xml", ooxml::Serialise(document));
    parts.emplace_back("word/_rels/document.xml.rels", ooxml::kDocumentRels);
    for (const char* name : {"styles.xml", "settings.xml", "fontTable.xml"}) {
        pugi::xml_document part;
        // Parsed and written anew instead of copied as bytes, so a malformed shared file is
        // reported with its line and its indentation is dropped.
        Load(part, commonDir / name);
        DropLayoutBlanks(part.document_element());
        parts.emplace_back(std::string("word/") + name, ooxml::Serialise(part));
    }
    return parts;
}

void PackTemplateFile(const fs::path& source, const fs::path& commonDir, const fs::path& target) {
    // The parts are complete in memory before WritePackage is called, so a failed check never
    // touches target.
    WritePackage(target, PackTemplate(source, commonDir));
}

}  // namespace doc
