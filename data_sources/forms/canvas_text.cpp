/*
 * Turns an edge or centre into a left start by measured width: x 100, text 30, "I" 3 starts at 67.
 */
#include "data_sources/forms/canvas_text.h"

void TextVpravo(gfx::TCanvas& canvas, int x, int y, const std::string& text) {
    canvas.TextOut(x - canvas.TextWidth(text) - canvas.TextWidth("I"), y, text);
}

void TextNaStred(gfx::TCanvas& canvas, int left, int right, const std::string& text, int y) {
    canvas.TextOut((left + right - canvas.TextWidth(text)) / 2, y, text);
}
