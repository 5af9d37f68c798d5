/*
 * Answers where the cursor goes after Enter and runs the facade actions tied to a position. The
 * searches start from a key, find its entity in the rule book of the world's object model and walk
 * its children in order, testing conditions on a facade made for that one test. The jump search
 * reports a target name, the three action runs share one template, and the grid's message receiver
 * calls the exit and entry runs. No result is kept between calls, so a changed rule book counts
 * from the next call on.
 */
#include "forest_model/cursor_rules.h"

#include <memory>

#include "forest_model/facade.h"
#include "framework/expr/condition_functions.h"
#include "framework/registry/class_registry.h"
#include "framework/world/messages.h"
#include "framework/world/world.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

void TPodminkaSkoku::Publish(TPublisher<TPodminkaSkoku>& p) { p.Prop("Podminka", &TPodminkaSkoku::Podminka); }

namespace {

TElement* PrvekModelu(const std::string& jmeno) {
    TWorld* svet = World();
    if (!svet) return nullptr;
    return svet->GetObjectModel()->FindElementByName(jmeno);
}

// The entity of the key's rules; nil when the rule book or the key is missing.
TEntity* PravidlaKlice(const std::string& klic) {
    auto* kniha = As<TPohybKurzoru>(PrvekModelu("PohybKurzoru"));
    if (!kniha) return nullptr;
    return As<TEntity>(kniha->FindElementByName(klic));
}

// The action classes derive from TPodminkaSkoku, so a cast to the jump class alone would accept
// them too; NajdiCilPohybu uses this test to leave them out.
bool JeAkce(TElement* prvek) {
    return As<TAkcePoEntru>(prvek) || As<TAkcePoExitu>(prvek) || As<TAkcePoEntruIhned>(prvek);
}

// A new facade bound to the management unit under "TLesniCelek"; raises without one.
std::unique_ptr<TLHCPrezCele> NovaFasada() {
    std::unique_ptr<TLHCPrezCele> fasada = PrezentaceLesnihoCelku();
    if (!fasada->GetLHC()) throw rtl::Exception("V objektovém modelu chybí lesní celek TLesniCelek");
    return fasada;
}

// Runs every rule of class T of the key whose condition holds; Akce gets each name that ran.
template <class T, class F>
bool ProvedAkceTridy(const std::string& klic, F&& poAkci) {
    TEntity* pravidla = PravidlaKlice(klic);
    if (!pravidla) return false;
    bool provedeno = false;
    for (int i = 0; i < pravidla->GetCount(); ++i) {
        auto* akce = As<T>(pravidla->GetElement(i));
        // Tested right before its own action, after the earlier actions have run, so an action can
        // change whether a later rule holds.
        if (!akce || !PlatiPodminkaPrez(akce->Podminka)) continue;
        const std::string jmeno = akce->GetName();
        ProvedAkciPrez(jmeno);
        // Counts as run even when the facade lacks the property, because ProvedAkciPrez reports
        // nothing back.
        provedeno = true;
        poAkci(jmeno);
    }
    return provedeno;
}

}  // namespace

bool PlatiPodminkaPrez(const std::string& podminka) {
    if (rtl::AnsiUpperCase(BezMezer(podminka)) == "VZDY") return true;
    std::unique_ptr<TCondition> podm(VytvorPodminku(podminka));
    // The temporary facade lives until the end of this full expression, so the raw pointer stays
    // valid through the evaluation.
    return PlatiPodminka(NovaFasada().get(), podm.get());
}

void ProvedAkciPrez(const std::string& akce) {
    const std::string properta = OdeberKoncoveZnaky(akce, '%');
    std::unique_ptr<TLHCPrezCele> fasada = NovaFasada();
    if (fasada->HasProperty(properta)) fasada->SetPropertyBoolean(properta, true);
}

void NajdiCilPohybu(const std::string& klic, int pruchod, std::string& cil) {
    TEntity* pravidla = PravidlaKlice(klic);
    if (!pravidla) {
        cil = kPohybKurzoruNil;
        return;
    }
    for (int i = 0; i < pravidla->GetCount(); ++i) {
        TElement* prvek = pravidla->GetElement(i);
        auto* pravidlo = As<TPodminkaSkoku>(prvek);
        if (!pravidlo || JeAkce(prvek)) continue;
        std::string podminka, smer;
        RozdelRetezec(pravidlo->Podminka, "::", podminka, smer);
        const bool napred = rtl::AnsiUpperCase(BezMezer(smer)) == "NAPRED";
        // Each pass takes only the leading run of its own kind of rule.
        if (napred != (pruchod == 0)) {
            // With jump rules forward, forward, second, pass 0 may try the first two and clears
            // the target at the third, while pass 1 clears it at the first.
            cil.clear();
            return;
        }
        try {
            if (!PlatiPodminkaPrez(podminka)) continue;
            auto* tlacitko = As<TOkynkoTlacitko>(pravidlo->FindElementByClass(ClassOf<TOkynkoTlacitko>()));
            if (!tlacitko) throw rtl::Exception("bez cíle");
            cil = tlacitko->GetName();
        } catch (...) {
            // A rule without a target child lands here too and shows the same message. The return
            // below then ends the search, so later rules are not tried.
            ui::ShowMessage("Nedokážu vyhodnotit podminku \"" + podminka + "\".");
        }
        return;
    }
}

void ProvedAkcePoEntru(const std::string& klic, bool& provedeno) {
    provedeno = ProvedAkceTridy<TAkcePoEntru>(klic, [](const std::string&) {});
}

void ProvedAkcePoExitu(const std::string& klic, bool& provedeno) {
    provedeno = ProvedAkceTridy<TAkcePoExitu>(klic, [](const std::string&) {});
}

void ProvedAkcePoEntruIhned(const std::string& klic, bool& provedeno, bool& obnovit) {
    provedeno = ProvedAkceTridy<TAkcePoEntruIhned>(klic, [&obnovit](const std::string& jmeno) {
        // "Obnov Obrazovku%" becomes "obnovobrazovku" and matches. The flag is only ever raised
        // here, so the caller must set it to false beforehand.
        if (BezMezer(rtl::AnsiLowerCase(OdeberKoncoveZnaky(jmeno, '%'))) == "obnovobrazovku") obnovit = true;
    });
}

void TStringGridMujElement::HandleMessage(TQuiraMessage*& msg, bool& handled) {
    auto* zprava = As<TQuiraTextMessage>(msg);
    if (!zprava || zprava->Message != kZpravaGridu) {
        inherited::HandleMessage(msg, handled);
        return;
    }
    handled = true;
    std::string druh, klic;
    RozdelRetezec(zprava->Text, ",", druh, klic);
    bool exit = false, entry = false;
    if (druh == "PoExitu" || druh == "PoEntruIExitu") ProvedAkcePoExitu(klic, exit);
    if (druh == "PoEntru" || druh == "PoEntruIExitu") ProvedAkcePoEntru(klic, entry);
    // Written after both runs, so an action that raises leaves the flags of the previous message.
    ExitProveden = exit;
    EntryProveden = entry;
    if ((exit || entry) && ObnovFormular) ObnovFormular();
}

void RegisterCursorRuleClasses() {
    static const bool done = [] {
        RegisterElementClass<TPohybKurzoru>();
        RegisterElementClass<TPodminkaSkoku>();
        RegisterElementClass<TAkcePoEntru>();
        RegisterElementClass<TAkcePoExitu>();
        RegisterElementClass<TAkcePoEntruIhned>();
        RegisterElementClass<TOkynkoTlacitko>();
        return true;
    }();
    (void)done;
}
