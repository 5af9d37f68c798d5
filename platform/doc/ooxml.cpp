/*
 * Reads and edits a word-processing element tree held in pugixml nodes and turns a tree back into
 * text. Ensure makes missing property elements, placing them by an order table picked from the
 * parent's name, and the format setters at the end build on it and on SetVal. SetCellText saves a
 * format in the paragraph mark, empties the cell, then has AppendRuns write each line. No mutable
 * state is shared between calls: edits land directly in the caller's tree, so handles to removed
 * nodes must not be used afterwards.
 */
#include "platform/doc/ooxml.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace doc::ooxml {

// The two defaults go by file extension; the overrides give the four named parts their specific
// types in place of plain application/xml. A further XML part with a type of its own needs an
// Override too, with its name starting at the package root by a slash.
const char* const kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(<Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>)"
    R"(<Override PartName="/word/fontTable.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml"/>)"
    R"(</Types>)";
const char* const kPackageRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";
// Targets are relative to the folder of the main part, so styles.xml means word/styles.xml,
// whereas the package relationship above starts from the root. An Id must be unique within this
// list.
const char* const kDocumentRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/fontTable" Target="fontTable.xml"/>)"
    R"(</Relationships>)";

namespace {

// The schema's order of the children of the elements we add to.
const std::vector<const char*>& OrderOf(const char* parent) {
    // The position of an entry is its rank, so moving a name changes where Ensure puts the
    // element: here w:b has rank 2, w:color 18 and w:sz 23.
    static const std::vector<const char*> rPr = {
        "w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:caps", "w:smallCaps", "w:strike", "w:dstrike",
        "w:outline", "w:shadow", "w:emboss", "w:imprint", "w:noProof", "w:snapToGrid", "w:vanish", "w:webHidden",
        "w:color", "w:spacing", "w:w", "w:kern", "w:position", "w:sz", "w:szCs", "w:highlight", "w:u", "w:effect",
        "w:bdr", "w:shd", "w:fitText", "w:vertAlign", "w:rtl", "w:cs", "w:em", "w:lang", "w:eastAsianLayout",
        "w:specVanish", "w:oMath"};
    static const std::vector<const char*> pPr = {
        "w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl", "w:numPr",
        "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens", "w:kinsoku", "w:wordWrap",
        "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE", "w:autoSpaceDN", "w:bidi", "w:adjustRightInd",
        "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing", "w:mirrorIndents", "w:suppressOverlap", "w:jc",
        "w:textDirection", "w:textAlignment", "w:textboxTightWrap", "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr",
        "w:sectPr", "w:pPrChange"};
    static const std::vector<const char*> tcPr = {
        "w:cnfStyle", "w:tcW", "w:gridSpan", "w:hMerge", "w:vMerge", "w:tcBorders", "w:shd", "w:noWrap", "w:tcMar",
        "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark"};
    static const std::vector<const char*> borders = {"w:top", "w:left", "w:start", "w:bottom", "w:right", "w:end",
                                                     "w:insideH", "w:insideV", "w:tl2br", "w:tr2bl"};
    static const std::vector<const char*> none;
    // The prefixed name is compared as plain text. A parent without a table gets the empty one,
    // and Ensure then simply appends.
    if (!std::strcmp(parent, "w:rPr")) return rPr;
    if (!std::strcmp(parent, "w:pPr")) return pPr;
    if (!std::strcmp(parent, "w:tcPr")) return tcPr;
    if (!std::strcmp(parent, "w:tcBorders")) return borders;
    return none;
}

// Gives the position in the table, or -1 for a name it lacks. As -1 is below every real rank,
// Ensure passes over siblings it does not know.
int Rank(const std::vector<const char*>& order, const char* name) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (!std::strcmp(order[i], name)) return static_cast<int>(i);
    return -1;
}

// Reuses an existing attribute, because append_attribute would add a second w:val and two
// attributes of one name are not well-formed XML.
void SetVal(pugi::xml_node n, const char* value) {
    pugi::xml_attribute a = n.attribute("w:val");
    if (!a) a = n.append_attribute("w:val");
    a.set_value(value);
}

void AppendText(pugi::xml_node r, const std::string& text) {
    pugi::xml_node t = r.append_child("w:t");
    // Without this a reader may drop blanks at the ends of the text, and "Name: " would lose its
    // last one.
    t.append_attribute("xml:space") = "preserve";
    // The text goes in unescaped; pugixml escapes "&" and "<" when the tree is saved.
    t.append_child(pugi::node_pcdata).set_value(text.c_str());
}

}  // namespace

// pugixml delivers the output in pieces, which the writer joins. With format_raw it still puts an
// XML declaration in front when the tree has none of its own.
std::string Serialise(const pugi::xml_document& xml) {
    struct TWriter : pugi::xml_writer {
        std::string out;
        void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
    } writer;
    xml.save(writer, "", pugi::format_raw);
    // The string is a member of a local object, so returning it without the move would copy the
    // whole XML.
    return std::move(writer.out);
}

// An existing child is returned where it stands, even if out of order. A new one goes before the
// first sibling of higher rank: with w:b (2) and w:color (18) present, w:i (4) lands before
// w:color, while w:sz (23) finds nothing higher and is appended. A name missing from the table is
// appended as well.
pugi::xml_node Ensure(pugi::xml_node parent, const char* name) {
    if (pugi::xml_node n = parent.child(name)) return n;
    const auto& order = OrderOf(parent.name());
    const int rank = Rank(order, name);
    if (rank >= 0)
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
            const int r = Rank(order, c.name());
            if (r > rank) return parent.insert_child_before(name, c);
        }
    return parent.append_child(name);
}

// Consults no order table, so it suits just those elements that the schema puts before all their
// siblings. An existing child is not moved.
pugi::xml_node EnsureFirst(pugi::xml_node parent, const char* name) {
    if (pugi::xml_node n = parent.child(name)) return n;
    return parent.prepend_child(name);
}

// Walks the whole subtree in document order, so text in runs nested deeper, as within a hyperlink,
// is collected too.
std::string ParagraphText(pugi::xml_node p) {
    std::string s;
    struct Walker : pugi::xml_tree_walker {
        std::string* out;
        bool for_each(pugi::xml_node& n) override {
            const char* name = n.name();
            if (!std::strcmp(name, "w:t")) *out += n.child_value();
            else if (!std::strcmp(name, "w:tab") && !std::strcmp(n.parent().name(), "w:r")) *out += '\t';
            else if (!std::strcmp(name, "w:br") || !std::strcmp(name, "w:cr")) *out += '\v';
            return true;
        }
    } walker;
    walker.out = &s;
    p.traverse(walker);
    return s;
}

// Visits the direct child paragraphs, so the text of a table nested in the cell is left out.
std::string CellText(pugi::xml_node tc) {
    std::string s;
    // A flag rather than a test for an empty s: when the first paragraph is empty and the second
    // holds "a", the result must be "\ra" to keep both paragraphs.
    bool first = true;
    for (pugi::xml_node p = tc.child("w:p"); p; p = p.next_sibling("w:p")) {
        if (!first) s += '\r';
        first = false;
        s += ParagraphText(p);
    }
    return s;
}

// Puts everything into a single run, so one format covers it: "a\tb" becomes w:t "a", w:tab, w:t
// "b". CR and LF fall among the dropped control characters, so a caller has to split lines
// beforehand, as SetCellText does. An empty text still adds a run.
void AppendRuns(pugi::xml_node p, pugi::xml_node rPr, const std::string& text) {
    // The format copy is appended before any text because w:rPr has to come first in its run.
    pugi::xml_node r = p.append_child("w:r");
    if (rPr) {
        // A paragraph mark's format may carry revision marks that a run's may not.
        pugi::xml_node copy = r.append_copy(rPr);
        for (const char* mark : {"w:ins", "w:del", "w:moveFrom", "w:moveTo", "w:rPrChange"}) copy.remove_child(mark);
    }
    std::string part;
    for (char c : text) {
        if (c == '\t' || c == '\v') {
            if (!part.empty()) AppendText(r, part);
            part.clear();
            r.append_child(c == '\t' ? "w:tab" : "w:br");
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            part += c;  // other control characters cannot stand in XML
        }
    }
    if (!part.empty()) AppendText(r, part);
}

// Keeps the cell's w:tcPr and its first paragraph with that paragraph's w:pPr; the rest, including
// further paragraphs and nested tables, is removed. The paragraph stays even for an empty text,
// since a cell without one is invalid to Word.
void SetCellText(pugi::xml_node tc, const std::string& text) {
    pugi::xml_node p = tc.child("w:p");
    if (!p) p = tc.append_child("w:p");
    // The first run's format becomes the paragraph mark's, so that the paragraphs keep it for
    // their text, and an empty one for text set later.
    const pugi::xml_node run = p.find_node([](pugi::xml_node n) { return !std::strcmp(n.name(), "w:r"); });
    // Must run before the removal below, which destroys the run the format is copied from. A
    // paragraph without runs gives a null handle, and the existing mark format then stays.
    if (const pugi::xml_node runFormat = run.child("w:rPr")) {
        pugi::xml_node pPr = EnsureFirst(p, "w:pPr");
        // The slot is a place holder: Ensure finds or makes w:rPr at its proper position, the copy
        // goes right after it, and removing the slot leaves the copy in that position.
        const pugi::xml_node slot = Ensure(pPr, "w:rPr");
        pPr.insert_copy_after(runFormat, slot);
        pPr.remove_child(slot);
    }
    for (pugi::xml_node c = p.first_child(); c;) {
        // The next sibling is fetched first because removing c invalidates its links.
        const pugi::xml_node next = c.next_sibling();
        if (std::strcmp(c.name(), "w:pPr") != 0) p.remove_child(c);
        c = next;
    }
    for (pugi::xml_node c = tc.first_child(); c;) {
        const pugi::xml_node next = c.next_sibling();
        if (c != p && std::strcmp(c.name(), "w:tcPr") != 0) tc.remove_child(c);
        c = next;
    }
    // Looked up again here because the step above may have created or replaced them. Either may be
    // null, in which case the lines are written without that format.
    const pugi::xml_node pPr = p.child("w:pPr");
    const pugi::xml_node mark = pPr.child("w:rPr");
    std::size_t from = 0;
    // Each line break opens a paragraph, so "a\r\nb\n" gives three: "a", "b" and an empty one. CR
    // LF counts as one break. The w:pPr copy is added before the loop returns to AppendRuns, which
    // keeps it first in the paragraph.
    for (pugi::xml_node target = p;;) {
        const std::size_t end = text.find_first_of("\r\n", from);
        const std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (!line.empty()) AppendRuns(target, mark, line);
        if (end == std::string::npos) break;
        from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        target = tc.append_child("w:p");
        if (pPr) target.append_copy(pPr);
    }
}

// Word often splits a phrase over several runs, so the search works on the joined text and maps
// the match back to the w:t elements. With "Dear {na" and "me}!", replacing "{name}" by "Ann"
// finds the match at 5 to 11 and leaves "Dear Ann" and "!". The new text takes the format of the
// run where the match begins. A caller repeating this until it returns false must not pass a
// replacement that contains the search text.
bool ReplaceInParagraph(pugi::xml_node p, const std::string& from, const std::string& to) {
    if (from.empty()) return false;
    struct TSegment {
        pugi::xml_node T;
        std::size_t Start;
        std::string Text;
    };
    // All segments are gathered before anything is edited, so the traversal does not run over
    // nodes that are being changed.
    std::vector<TSegment> segments;
    std::string all;
    struct Walker : pugi::xml_tree_walker {
        std::vector<TSegment>* segs;
        std::string* all;
        bool for_each(pugi::xml_node& n) override {
            if (!std::strcmp(n.name(), "w:t")) {
                segs->push_back({n, all->size(), n.child_value()});
                *all += n.child_value();
            } else if (!std::strcmp(n.name(), "w:tab") || !std::strcmp(n.name(), "w:br") || !std::strcmp(n.name(), "w:cr")) {
                *all += '\x01';  // no match runs across a tab or a line break
            }
            return true;
        }
    } walker;
    walker.segs = &segments;
    walker.all = &all;
    p.traverse(walker);
    const std::size_t at = all.find(from);
    if (at == std::string::npos) return false;
    const std::size_t end = at + from.size();
    bool placed = false;
    for (auto& s : segments) {
        const std::size_t segEnd = s.Start + s.Text.size();
        // Skips segments that end before the match or start after it; both ranges exclude their
        // end.
        if (segEnd <= at || s.Start >= end) continue;
        std::string text;
        if (!placed) {
            text = s.Text.substr(0, at - s.Start) + to;
            placed = true;
        }
        // The part behind the match survives in the segment where the match ends, which may be the
        // one it began in. Segments wholly inside the match become empty but keep their run.
        if (end < segEnd) text += s.Text.substr(end - s.Start);
        s.T.remove_children();
        s.T.append_child(pugi::node_pcdata).set_value(text.c_str());
        if (!s.T.attribute("xml:space")) s.T.append_attribute("xml:space") = "preserve";
    }
    return true;
}

// The unit is the half-point, rounded to a whole number: 10.5 points is written as 21. The second
// element holds the size for complex scripts.
void SetSize(pugi::xml_node rPr, double points) {
    const std::string half = std::to_string(static_cast<long>(std::lround(points * 2)));
    SetVal(Ensure(rPr, "w:sz"), half.c_str());
    SetVal(Ensure(rPr, "w:szCs"), half.c_str());
}

// Works for names whose twin is formed by adding "Cs", such as w:b and w:bCs. An element without
// w:val means on, so an old value is removed first. Off is written as "0" instead of deleting the
// element, because a missing element would let the style's setting through.
void SetToggle(pugi::xml_node rPr, const char* name, bool on) {
    const std::string cs = std::string(name) + "Cs";
    for (const std::string& n : {std::string(name), cs}) {
        pugi::xml_node x = Ensure(rPr, n.c_str());
        x.remove_attribute("w:val");
        if (!on) SetVal(x, "0");
    }
}

// "none" is written out so that it also overrides an underline coming from a style.
void SetUnderline(pugi::xml_node rPr, bool on) { SetVal(Ensure(rPr, "w:u"), on ? "single" : "none"); }

// Justified text is called "both" in this format. The w:pPr is made first if missing, then w:jc
// goes to its ranked place in it.
void SetAlignment(pugi::xml_node p, TAlignment alignment) {
    const char* value = "left";
    switch (alignment) {
        case TAlignment::Left: value = "left"; break;
        case TAlignment::Center: value = "center"; break;
        case TAlignment::Right: value = "right"; break;
        case TAlignment::Justify: value = "both"; break;
    }
    SetVal(Ensure(EnsureFirst(p, "w:pPr"), "w:jc"), value);
}

}  // namespace doc::ooxml
