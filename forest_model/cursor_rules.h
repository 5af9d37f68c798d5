#pragma once
// Cursor rules of data entry. A rule book, loaded into the world's object model under the name
// "PohybKurzoru" from a model file or a script, says for each input position (a key: a control's
// name, "#" and the property of a grid column, or a control's name alone) where the cursor goes
// after Enter and which actions of the unit's facade run when the user enters, confirms or
// leaves the position. Conditions are texts of the condition language evaluated on a new facade
// bound to the management unit of the object model's "TLesniCelek".
#include <functional>
#include <string>

#include "framework/core/entity.h"

class TQuiraMessage;

// Holds a target (a control's name, "#" and a property name) in its Name.
class TOkynkoTlacitko : public Derive<TOkynkoTlacitko, TOwnerEntity> {
public:
    using Derive::Derive;
};

// A jump rule: Podminka is the condition, "::" and the direction; "NAPRED" marks a forward
// rule, anything else (or nothing) a rule of the second pass. The first TOkynkoTlacitko child
// names the target.
class TPodminkaSkoku : public Derive<TPodminkaSkoku, TOwnerEntity> {
public:
    using Derive::Derive;
    std::string Podminka;
    static void Publish(TPublisher<TPodminkaSkoku>& p);
};

// Action rules: Podminka is the condition alone, Name the facade property to write, followed by
// any number of "%" (so that one key can hold several actions of one property).
class TAkcePoEntru : public Derive<TAkcePoEntru, TPodminkaSkoku> {
public:
    using Derive::Derive;
};
class TAkcePoExitu : public Derive<TAkcePoExitu, TPodminkaSkoku> {
public:
    using Derive::Derive;
};
class TAkcePoEntruIhned : public Derive<TAkcePoEntruIhned, TPodminkaSkoku> {
public:
    using Derive::Derive;
};

// The rule book: its children are entities named by keys, theirs the rules in order.
class TPohybKurzoru : public Derive<TPohybKurzoru, TOwnerEntity> {
public:
    using Derive::Derive;
};

// The target reported when the rule book or the key is missing.
inline constexpr const char* kPohybKurzoruNil = "PohybKurzoru=nil";

// "VZDY" (without blanks, any case) holds without a facade. Otherwise the condition is built
// and evaluated on a new facade of the unit under "TLesniCelek"; a condition that cannot be
// built or evaluated (no such unit included) raises.
bool PlatiPodminkaPrez(const std::string& podminka);
// Writes "TRUE" to the facade property named by Akce without its trailing "%"; a name the
// facade lacks does nothing.
void ProvedAkciPrez(const std::string& akce);

// The target of the key's jump rules: pass 0 the forward rules, pass 1 the second pass. A missing
// rule book or key gives kPohybKurzoruNil; a condition that cannot be evaluated shows
// "Nedokážu vyhodnotit podminku "<condition>"." and leaves the target.
void NajdiCilPohybu(const std::string& klic, int pruchod, std::string& cil);
// Run every action rule of their class of the key whose condition holds; Provedeno tells
// whether one ran. A failing condition or action raises to the caller.
void ProvedAkcePoEntru(const std::string& klic, bool& provedeno);
void ProvedAkcePoExitu(const std::string& klic, bool& provedeno);
// Obnovit becomes true when an action that ran is "obnov obrazovku" (any case, blanks, "%").
void ProvedAkcePoEntruIhned(const std::string& klic, bool& provedeno, bool& obnovit);

// The framework-message receiver of a data-entry grid. A code-10 text message "<kind>,<key>"
// runs the key's exit actions for "PoExitu" and "PoEntruIExitu", then its entry actions for
// "PoEntru" and "PoEntruIExitu"; when any ran, the grid's owner form is refreshed.
class TStringGridMujElement : public Derive<TStringGridMujElement, TOwnerElement> {
public:
    using Derive::Derive;
    bool ExitProveden = false;
    bool EntryProveden = false;
    // Refreshes the grid's owner form; set by the grid.
    std::function<void()> ObnovFormular;
    void HandleMessage(TQuiraMessage*& msg, bool& handled) override;
};

// The message code of the grid's own messages.
inline constexpr int kZpravaGridu = 10;

// Registers the rule classes, once.
void RegisterCursorRuleClasses();
