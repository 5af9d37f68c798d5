#pragma once
// A rich-text document built line by line, as the programs build their lists in a rich edit,
// and saved as an RTF file that word processors open.
//
// Contract:
// - The document is a list of lines (paragraphs), each a list of runs of text. The text is UTF-8.
// - State carried on until changed, as in a rich edit: the alignment and the tab stops (in points)
//   apply to the lines added after they are set; the size (points), bold and underline apply to
//   the text added after they are set. Clear and SetDefaultFont set the size back to the default
//   font's.
// - AddLine adds a line with the carried state; a CR, LF or CR LF in its text starts a further line.
//   A tab character moves to the next tab stop.
// - AppendToLine adds a run to the last line (a new line when there is none) with the given
//   attributes, those left out taken from the carried state; the carried state does not change.
// - Output: "{\rtf1\ansi\ansicpg1250", one font (the default font, "\fcharset" + its character
//   set), every line a "\pard" paragraph with "\ql", "\qc", "\qr" or "\qj" and one "\txN" a tab stop in
//   twips (points x 20, rounded); every run "\plain" with "\fsN" in half-points, "\b" and "\ul"
//   where set. Characters of code page 1250 above 127 are written as "\'xx", any other character
//   as "\uN?" (N the signed 16-bit unit; two for a character beyond U+FFFF); "\", "{" and "}" are
//   escaped, a tab is "\tab".
// - SaveToFile writes through a synced temporary beside the target, renamed over it: a process
//   killed while saving leaves the old file or none. A failure raises rtl::Exception naming the
//   file and leaves the old file. An existing file is replaced.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/doc/alignment.h"

namespace doc {


// UTF-8 text as RTF body text by the rules above (code page 1250 escapes, \uN?, escaped \ { },
// a tab as \tab); a control word that ends it is followed by a blank where the next character
// could be read as part of it.
std::string RtfText(std::string_view text);

// Attributes of one appended run; those left empty are the carried ones.
struct TRtfAttributes {
    std::optional<int> Size;  // points
    std::optional<bool> Bold;
    std::optional<bool> Underline;
};

class TRtfDocument {
public:
    TRtfDocument();

    // No lines, the default font "Arial", character set 238, 10 points; left alignment, no tab
    // stops, regular text in the default size.
    void Clear();
    void SetDefaultFont(const std::string& name, int charset, int size);

    void SetAlignment(TAlignment alignment) { alignment_ = alignment; }
    void SetTabStops(std::vector<double> points) { tabs_ = std::move(points); }
    void SetSize(int points);
    void SetBold(bool bold) { attrs_.Bold = bold; }
    void SetUnderline(bool underline) { attrs_.Underline = underline; }

    void AddLine(const std::string& text = {});
    void AppendToLine(const std::string& text, const TRtfAttributes& attributes = {});

    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The text of a line (from 0), its runs joined.
    std::string LineText(int line) const;

    std::string Rtf() const;
    void SaveToFile(const std::filesystem::path& path) const;

private:
    struct TRun {
        std::string Text;
        int Size = 10;
        bool Bold = false;
        bool Underline = false;
    };
    struct TLine {
        TAlignment Alignment = TAlignment::Left;
        std::vector<double> Tabs;
        std::vector<TRun> Runs;
    };
    struct TCarried {
        int Size = 10;
        bool Bold = false;
        bool Underline = false;
    };

    std::string fontName_;
    int charset_ = 238;
    int defaultSize_ = 10;
    TAlignment alignment_ = TAlignment::Left;
    std::vector<double> tabs_;
    TCarried attrs_;
    std::vector<TLine> lines_;
};

}  // namespace doc
