#pragma once
// The controls every page preview of the programs has, made once for all of them.
#include <functional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace ui {

// A flat button showing a glyph, with its hint.
TButton* SpeedButton(TForm& f, QWidget* parent, const std::string& name, const std::string& glyph,
                     const std::string& hint);

// The members of a preview window under their design names (a base of the window).
struct TOvladaniNahledu {
    TScrollBox* ScrollBox1;
    TImage* Image1;
    TPanel* Panel1;
    TLabel* Label1;
    TPanel* Panel2;
    TButton* SBFirst;
    TButton* SBPrior;
    TButton* SBNext;
    TButton* SBLast;
};

// Makes the preview window f 809 x 462 (at least 600 x 300) in its font, the page picture in a
// scroll box over the window, and a bottom panel 55 high with the page-choice label and the four
// page buttons on a panel of their own, SirkaPanelu2 wide; into o. A button calls NaTlacitko
// with itself.
void PostavOvladaniNahledu(TForm& f, TOvladaniNahledu& o, int SirkaPanelu2,
                           const std::function<void(QObject*)>& NaTlacitko);

// Shows the page picture in Image1, the scroll area fitted to it, or hides Image1.
void UkazObrazNahledu(TOvladaniNahledu& o, const gfx::TBitmap& Obraz, bool on);

}  // namespace ui
