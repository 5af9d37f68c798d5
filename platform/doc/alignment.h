#pragma once
// Paragraph alignment of the document layer (Word documents and RTF).
namespace doc {

enum class TAlignment { Left, Center, Right, Justify };

}  // namespace doc
