/*
 * Builds the common controls of a page preview and shows or hides its page picture.
 * PostavOvladaniNahledu fills the control pointers in TOvladaniNahledu, so it has to run before
 * UkazObrazNahledu, which uses two of them. The controls belong to their Qt parents; the structure
 * only points at them.
 */
#include "platform/ui/preview_controls.h"

namespace ui {

TButton* SpeedButton(TForm& f, QWidget* parent, const std::string& name, const std::string& glyph,
                     const std::string& hint) {
    auto* b = f.AddTo<TButton>(parent, name, glyph);
    b->setFlat(true);
    b->setToolTip(Q(hint));
    return b;
}

void PostavOvladaniNahledu(TForm& f, TOvladaniNahledu& o, int SirkaPanelu2,
                           const std::function<void(QObject*)>& NaTlacitko) {
    f.SetClientSize(809, 462);
    f.setMinimumSize(600, 300);
    gfx::TFont pismo;
    pismo.Name = "MS Sans Serif";
    pismo.SetSize(8);
    f.SetFormFont(pismo);

    o.Panel1 = f.Add<TPanel>("Panel1");
    // 407 + 55 = 462, the client height set above, so the panel starts at the bottom edge.
    SetBounds(o.Panel1, 0, 407, 809, 55);
    SetAlign(o.Panel1, TAlign::alBottom);
    o.ScrollBox1 = f.Add<TScrollBox>("ScrollBox1");
    SetAlign(o.ScrollBox1, TAlign::alClient);
    o.Image1 = f.AddTo<TImage>(o.ScrollBox1->Area(), "Image1");

    o.Label1 = f.AddTo<TLabel>(o.Panel1, "Label1", "Výběr stránky v náhledu");
    SetBounds(o.Label1, 8, 4, 140, 13);
    o.Panel2 = f.AddTo<TPanel>(o.Panel1, "Panel2");
    SetBounds(o.Panel2, 8, 20, SirkaPanelu2, 30);
    o.SBFirst = SpeedButton(f, o.Panel2, "SBFirst", "|<", "Na první stránku");
    o.SBPrior = SpeedButton(f, o.Panel2, "SBPrior", "<", "Na předcházející stránku");
    o.SBNext = SpeedButton(f, o.Panel2, "SBNext", ">", "Na následující stránku");
    o.SBLast = SpeedButton(f, o.Panel2, "SBLast", ">|", "Na poslední stránku");
    int x = 2;
    // The buttons stand at x = 2, 32, 62 and 92, the last ending at 121. Each handler holds its
    // own copy of NaTlacitko, so the caller's function object need not outlive this call.
    for (TButton* b : {o.SBFirst, o.SBPrior, o.SBNext, o.SBLast}) {
        SetBounds(b, x, 2, 29, 26);
        x += 30;
        b->OnClick = [NaTlacitko, b] { NaTlacitko(b); };
    }
}

void UkazObrazNahledu(TOvladaniNahledu& o, const gfx::TBitmap& Obraz, bool on) {
    if (on) {
        // The picture goes in first because FitArea fits the scroll area to it.
        o.Image1->SetPicture(Obraz);
        o.ScrollBox1->FitArea();
    }
    o.Image1->setVisible(on);
}

}  // namespace ui
