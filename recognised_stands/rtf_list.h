#pragma once
// The RTF list of recognised stands "SPelgon.rtf": the table in the list's order, a block per
// forest office (its unit head, column head and rows), composed as a rich edit holds it and
// saved as rich text for a word processor.
#include <string>

#include "platform/doc/rtf_document.h"

namespace pelgon {

inline constexpr const char* kSouborRTF = "SPelgon.rtf";

class TSeznamRTF {
public:
    doc::TRtfDocument RichEdit1;

    // Clears the document and composes every block from TGENKL.DB of the folder.
    void VyplnSeznamRTF(const std::string& adresar);
    // The document as rich text into the file (stored spelling); raises naming it on failure.
    void UlozSeznamRTF(const std::string& soubor) const;
};

}  // namespace pelgon
