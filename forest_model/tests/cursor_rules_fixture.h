#pragma once
// A world whose object model holds a forest unit under "TLesniCelek" (one storey of spruce aged
// 90 in sub-compartment "a") and a rule book under "PohybKurzoru" that the test fills key by key.
#include <string>

#include "data_sources/forest_unit.h"
#include "data_sources/startup.h"
#include "forest_model/cursor_rules.h"
#include "framework/world/messages.h"
#include "framework/world/world.h"
#include "test_support/forest_unit.h"

namespace forest_test {

struct TSvetPravidel {
    TWorld svet;
    TWorld* predchozi = World();
    TPohybKurzoru* kniha = nullptr;
    TLesniCelek* celek = nullptr;

    explicit TSvetPravidel(bool sKnihou = true, bool sCelkem = true) {
        RegisterCommonClasses();
        quira_messages::Install();
        SetWorld(&svet);
        if (sCelkem) {
            celek = new TLesniCelek();  // owned by the object model
            celek->SetName("TLesniCelek");
            svet.GetObjectModel()->SetNextElement(celek);
            testsupport::PostavJednotku(*celek->GetLHC(), testsupport::JednaSkupina({"SM"}));
            celek->GetLHC()->AktualniEtazVzdy()->VEK = 90;
        }
        if (sKnihou) {
            kniha = new TPohybKurzoru();  // owned by the object model
            kniha->SetName("PohybKurzoru");
            svet.GetObjectModel()->SetNextElement(kniha);
        }
    }
    ~TSvetPravidel() {
        quira_messages::Clear();
        SetWorld(predchozi);
    }
    TSvetPravidel(const TSvetPravidel&) = delete;
    TSvetPravidel& operator=(const TSvetPravidel&) = delete;

    TDilec* Dilec() { return celek->GetLHC()->AktualniDilecVzdy(); }
    TEntity* Klic(const std::string& klic) {
        if (auto* e = As<TEntity>(kniha->FindElementByName(klic))) return e;
        auto* e = new TOwnerEntity();  // owned by the rule book
        e->SetName(klic);
        kniha->SetNextElement(e);
        return e;
    }
    // A jump rule "<condition>::<direction>" with its target (none when empty).
    TPodminkaSkoku* Skok(const std::string& klic, const std::string& podminka, const std::string& cil) {
        auto* p = new TPodminkaSkoku();  // owned by the key
        p->Podminka = podminka;
        if (!cil.empty()) {
            auto* t = new TOkynkoTlacitko();  // owned by the rule
            t->SetName(cil);
            p->SetNextElement(t);
        }
        Klic(klic)->SetNextElement(p);
        return p;
    }
    template <class T>
    T* Akce(const std::string& klic, const std::string& jmeno, const std::string& podminka = "VZDY") {
        auto* a = new T();  // owned by the key
        a->SetName(jmeno);
        a->Podminka = podminka;
        Klic(klic)->SetNextElement(a);
        return a;
    }
};

}  // namespace forest_test
