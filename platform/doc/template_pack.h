#pragma once
// Our Word templates are kept readable and packed into .docx files by the build (tools/docxpack).
//
// A template's source is one XML file:
//   <template xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"
//             xmlns:q="urn:quira:docxpack" page="a4-portrait">
//     <w:p>...</w:p> <w:tbl>...</w:tbl> ...      the body, indented as one likes
//   </template>
// The folder common/ beside the sources holds what every template shares: styles.xml (the one
// style sheet), fontTable.xml, settings.xml, and pages.xml, the named page set-ups:
//   <pages xmlns:w="..."><page name="a4-portrait"><w:sectPr>...</w:sectPr></page>...</pages>
//
// Packing checks the XML, that the page is known, and that every row of every table (nested ones
// too) fills its table's grid exactly (w:gridBefore + the cells' w:gridSpan + w:gridAfter = the
// w:gridCol of its w:tblGrid); a row marked q:repeat="n" is written n times. Indentation between
// elements is dropped; the text of a w:t is kept as it is. Any failure raises rtl::Exception
// naming the source file (and the line, the table and the row where it lies).
#include <filesystem>

#include "platform/doc/package.h"

namespace doc {

TPackage PackTemplate(const std::filesystem::path& source, const std::filesystem::path& commonDir);
// PackTemplate written to target (through a synced temporary).
void PackTemplateFile(const std::filesystem::path& source, const std::filesystem::path& commonDir,
                      const std::filesystem::path& target);

}  // namespace doc
