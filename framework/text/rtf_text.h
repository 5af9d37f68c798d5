#pragma once
// Rich text (RTF) of coloured plain-text runs, written and read without a window: the text
// window saves and opens its protocol through it.
#include <string>
#include <vector>

#include "platform/gfx/graphics.h"

// Rich text of the plain lines, each run in its colour; the text goes as code page 1250 escapes.
struct TRtfRun {
    std::string text;  // UTF-8; "\n" ends a paragraph
    gfx::TColor color = gfx::clBlack;
};
std::string WriteRtf(const std::vector<TRtfRun>& runs, const std::string& fontName, int fontSize);
// Text and colours back from rich text; unknown control words and destinations are skipped.
std::vector<TRtfRun> ReadRtf(const std::string& rtf);
