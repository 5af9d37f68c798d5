#pragma once
// Text placements of the grid's cell drawing.
#include "platform/gfx/canvas.h"

#include <string>

// Ends the text one "I" short of x, top at y.
void TextVpravo(gfx::TCanvas& canvas, int x, int y, const std::string& text);
// Centres the text between left and right (the half truncated toward zero), top at y.
void TextNaStred(gfx::TCanvas& canvas, int left, int right, const std::string& text, int y);
