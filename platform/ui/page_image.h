#pragma once
// The page picture control of a page preview.
#include "platform/ui/controls.h"

namespace ui {

// Replaces Image by a new, empty picture control of one page (8.5 x 12 inches at the screen's
// pixels per inch; 12 x 8.5 when NaSirku) on the same parent; the old control is freed. The
// new one has the control's defaults otherwise (position 0, 0, no name).
void NovyObrazStranky(TImage*& Image, bool NaSirku);

}  // namespace ui
