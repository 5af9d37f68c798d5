#include "platform/doc/ooxml.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace doc::ooxml {

namespace {

// The schema's order of the children of the elements we add to.
const std::vector<const char*>& OrderOf(const char* parent) {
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
    if (!std::strcmp(parent, "w:rPr")) return rPr;
    if (!std::strcmp(parent, "w:pPr")) return pPr;
    if (!std::strcmp(parent, "w:tcPr")) return tcPr;
    if (!std::strcmp(parent, "w:tcBorders")) return borders;
    return none;
}

int Rank(const std::vector<const char*>& order, const char* name) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (!std::strcmp(order[i], name)) return static_cast<int>(i);
    return -1;
}

void SetVal(pugi::xml_node n, const char* value) {
    pugi::xml_attribute a = n.attribute("w:val");
    if (!a) a = n.append_attribute("w:val");
    a.set_value(value);
}

void AppendText(pugi::xml_node r, const std::string& text) {
    pugi::xml_node t = r.append_child("w:t");
    t.append_attribute("xml:space") = "preserve";
    t.append_child(pugi::node_pcdata).set_value(text.c_str());
}

}  // namespace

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

pugi::xml_node EnsureFirst(pugi::xml_node parent, const char* name) {
    if (pugi::xml_node n = parent.child(name)) return n;
    return parent.prepend_child(name);
}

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

std::string CellText(pugi::xml_node tc) {
    std::string s;
    bool first = true;
    for (pugi::xml_node p = tc.child("w:p"); p; p = p.next_sibling("w:p")) {
        if (!first) s += '\r';
        first = false;
        s += ParagraphText(p);
    }
    return s;
}

void AppendRuns(pugi::xml_node p, pugi::xml_node rPr, const std::string& text) {
    pugi::xml_node r = p.append_child("w:r");
    if (rPr) r.append_copy(rPr);
    std::string part;
    for (char c : text) {
        if (c == '\t' || c == '\v') {
            if (!part.empty()) AppendText(r, part);
            part.clear();
            r.append_child(c == '\t' ? "w:tab" : "w:br");
        } else {
            part += c;
        }
    }
    if (!part.empty()) AppendText(r, part);
}

void SetCellText(pugi::xml_node tc, const std::string& text) {
    pugi::xml_document keep;
    pugi::xml_node pPr, rPr;
    if (pugi::xml_node p = tc.child("w:p")) {
        if (pugi::xml_node x = p.child("w:pPr")) pPr = keep.append_copy(x);
        if (pugi::xml_node r = p.find_node([](pugi::xml_node n) { return !std::strcmp(n.name(), "w:r"); }))
            if (pugi::xml_node x = r.child("w:rPr")) rPr = keep.append_copy(x);
    }
    if (!rPr && pPr && pPr.child("w:rPr")) rPr = keep.append_copy(pPr.child("w:rPr"));
    // The run format also marks the paragraphs, so that an empty one keeps it for later text.
    if (rPr && pPr) {
        pPr.remove_child("w:rPr");
        const pugi::xml_node slot = Ensure(pPr, "w:rPr");
        pPr.insert_copy_after(rPr, slot);
        pPr.remove_child(slot);
    } else if (rPr) {
        pPr = keep.append_child("w:pPr");
        pPr.append_copy(rPr);
    }
    for (pugi::xml_node c = tc.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        if (std::strcmp(c.name(), "w:tcPr") != 0) tc.remove_child(c);
        c = next;
    }
    std::size_t from = 0;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n", from);
        const std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        pugi::xml_node p = tc.append_child("w:p");
        if (pPr) p.append_copy(pPr);
        if (!line.empty()) AppendRuns(p, rPr, line);
        if (end == std::string::npos) break;
        from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

bool ReplaceInParagraph(pugi::xml_node p, const std::string& from, const std::string& to) {
    if (from.empty()) return false;
    struct TSegment {
        pugi::xml_node T;
        std::size_t Start;
        std::string Text;
    };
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
        if (segEnd <= at || s.Start >= end) continue;
        std::string text;
        if (!placed) {
            text = s.Text.substr(0, at - s.Start) + to;
            placed = true;
        }
        if (end < segEnd) text += s.Text.substr(end - s.Start);
        s.T.remove_children();
        s.T.append_child(pugi::node_pcdata).set_value(text.c_str());
        if (!s.T.attribute("xml:space")) s.T.append_attribute("xml:space") = "preserve";
    }
    return true;
}

void SetSize(pugi::xml_node rPr, double points) {
    const std::string half = std::to_string(static_cast<long>(std::lround(points * 2)));
    SetVal(Ensure(rPr, "w:sz"), half.c_str());
    SetVal(Ensure(rPr, "w:szCs"), half.c_str());
}

void SetToggle(pugi::xml_node rPr, const char* name, bool on) {
    const std::string cs = std::string(name) + "Cs";
    for (const std::string& n : {std::string(name), cs}) {
        pugi::xml_node x = Ensure(rPr, n.c_str());
        x.remove_attribute("w:val");
        if (!on) SetVal(x, "0");
    }
}

void SetUnderline(pugi::xml_node rPr, bool on) { SetVal(Ensure(rPr, "w:u"), on ? "single" : "none"); }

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
