#pragma once
// Helpers over the WordprocessingML of a .docx body (pugixml nodes, "w:" names): texts of
// paragraphs and cells, runs, formats, borders. Children are added in the order the schema
// demands, because Word refuses a file whose property elements are out of order.
#include <pugixml.hpp>

#include <optional>
#include <string>

#include "platform/doc/alignment.h"

namespace doc::ooxml {

// Parsing keeps a w:t that holds only blanks.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_ws_pcdata_single;

// The parts every document package of ours has besides its body, styles, settings and fonts:
// the content types and the relationships of the package and of its main part.
extern const char* const kContentTypes;
extern const char* const kPackageRels;
extern const char* const kDocumentRels;

// The XML of a part as it is written into the package: no indentation added.
std::string Serialise(const pugi::xml_document& xml);

// The child of that name, made in its place among the known siblings when missing.
pugi::xml_node Ensure(pugi::xml_node parent, const char* name);
// The same at the start of parent (w:tcPr, w:pPr, w:rPr come first in their elements).
pugi::xml_node EnsureFirst(pugi::xml_node parent, const char* name);

// The text of a paragraph: w:t texts, "\t" for a tab, "\v" for a line break.
std::string ParagraphText(pugi::xml_node p);
// The paragraphs of a cell joined by CR.
std::string CellText(pugi::xml_node tc);

// Runs holding the text (tabs and line breaks as their elements), with a copy of rPr when given,
// appended to the paragraph.
void AppendRuns(pugi::xml_node p, pugi::xml_node rPr, const std::string& text);
// The content of a cell replaced by the text; see TCell::SetText.
void SetCellText(pugi::xml_node tc, const std::string& text);
// The first occurrence in the paragraph replaced; whether there was one.
bool ReplaceInParagraph(pugi::xml_node p, const std::string& from, const std::string& to);

// Character formats of a w:rPr.
void SetSize(pugi::xml_node rPr, double points);
void SetToggle(pugi::xml_node rPr, const char* name, bool on);  // w:b, w:i (and their cs twins)
void SetUnderline(pugi::xml_node rPr, bool on);
void SetAlignment(pugi::xml_node p, TAlignment alignment);

}  // namespace doc::ooxml
