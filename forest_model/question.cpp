/*
 * Passes a yes/no question to the one answerer installed in the process, or to a message box when
 * there is none. Installing swaps the answerer and returns the one before, which a scripted
 * answerer keeps and puts back when it is destroyed. Nested scripts must therefore end in the
 * reverse order of their creation.
 */
#include "forest_model/question.h"

#include "platform/ui/service/ui_service.h"

namespace {

TOdpovidacDotazu& Odpovidac() {
    static TOdpovidacDotazu odpovidac;
    return odpovidac;
}

TOdpovedDotazu OdpovedZpravou(const TDotaz& dotaz) {
    const ui::Answer odpoved = ui::MessageBox(dotaz.Radek1 + "\n" + dotaz.Radek2 + "\n" + dotaz.Radek3, dotaz.Titulek,
                                              ui::Icon::Question, ui::Buttons::YesNo, dotaz.FokusAno ? 0 : 1);
    // The box has two buttons only, so its answer never holds for all cases, even if the question
    // offers that.
    return {odpoved == ui::Answer::Yes, false};
}

}  // namespace

TOdpovidacDotazu NastavOdpovidacDotazu(TOdpovidacDotazu odpovidac) {
    TOdpovidacDotazu predchozi = std::move(Odpovidac());
    Odpovidac() = std::move(odpovidac);
    return predchozi;
}

TOdpovedDotazu PolozDotaz(const TDotaz& dotaz) {
    // A copy: an answerer may install another while it answers.
    const TOdpovidacDotazu odpovidac = Odpovidac();
    return odpovidac ? odpovidac(dotaz) : OdpovedZpravou(dotaz);
}

TSkriptovaneDotazy::TSkriptovaneDotazy() {
    predchozi_ = NastavOdpovidacDotazu([this](const TDotaz& dotaz) {
        polozene.push_back(dotaz);
        if (odpovedi.empty()) return TOdpovedDotazu{dotaz.FokusAno, false};
        TOdpovedDotazu odpoved = odpovedi.front();
        odpovedi.pop_front();
        return odpoved;
    });
}

TSkriptovaneDotazy::~TSkriptovaneDotazy() { NastavOdpovidacDotazu(std::move(predchozi_)); }
