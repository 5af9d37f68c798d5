/*
 * Decides which renderer draws an element, by means of a tree of mappings. Leaves map a single
 * element, class nodes a class with its descendants, and the script is the root, with one list of
 * nodes per pass. Insertion sorts nodes by inheritance, so that a lookup going down from the root
 * ends at the closest mapping. Editing works on a selected item: a New or Find property selects
 * it, the Actual properties then read or change it, and Error holds the outcome. SetPass chooses
 * the list that lookups, edits and BeginDraw work on.
 */
#include "framework/render/interpret_script.h"

#include <exception>

#include "framework/registry/class_registry.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace {

// As also accepts derived classes, and a class node is itself a TISInstance; the exact test tells
// leaves, class nodes and the script apart.
bool IsExactly(TElement* e, TClass c) { return e && e->ClassType() == c; }

}  // namespace

// TISInstance ------------------------------------------------------------------------------------

TInterpret* TISInstance::GetInterpret() { return As<TInterpret>(ObjectOfReferenceNumber(interpret_)); }

void TISInstance::SetInterpret(TInterpret* r) {
    // The previous renderer is freed, unless it is the one being set again; in that case the
    // IndexOf test below also prevents a second child link.
    if (TInterpret* old = GetInterpret(); old && old != r) FreeElement(old);
    interpret_ = ReferenceNumberOf(r);
    if (r && IndexOf(r) < 0) SetNextElement(r);
    UpdateName();
}

void TISInstance::SetMappedElement(TElement* e) {
    // Only the reference number is kept. The element is not linked as a child, so mapping it does
    // not make the script its owner.
    element_ = ReferenceNumberOf(e);
    UpdateName();
}

// The null test matters for an item without an element: comparing alone would make null match it.
bool TISInstance::MatchesElement(TElement* e) { return e && e == GetMappedElement(); }

// A leaf compares the exact class of its element, whereas a class node also accepts descendants.
bool TISInstance::MatchesClass(TClass c) {
    TElement* e = GetMappedElement();
    return e && c == e->ClassType();
}

TInterpret* TISInstance::InterpretFor(TElement* e) { return MatchesElement(e) ? GetInterpret() : nullptr; }

void TISInstance::BeginDraw(TDevice* device) {
    if (TInterpret* r = GetInterpret()) r->BeginDraw(device);
}

void TISInstance::EndDraw() {
    if (TInterpret* r = GetInterpret()) r->EndDraw();
}

std::string TISInstance::InterpretNameText() {
    TInterpret* r = GetInterpret();
    return r ? r->GetName() : std::string();
}

// An element Road of class TRectEntity with a renderer named Thin gives "Road(TRectEntity):Thin";
// without an element only the renderer's name remains.
void TISInstance::UpdateName() {
    TElement* e = GetMappedElement();
    std::string name;
    if (e) name = e->GetName() + "(" + e->ClassName() + "):";
    SetName(name + InterpretNameText());
}

void TISInstance::Publish(TPublisher<TISInstance>& p) {
    p.Unit("InterpretScript");
    p.Prop("Interpret", &TISInstance::GetInterpret, &TISInstance::SetInterpret);
    p.Prop("Element", &TISInstance::GetMappedElement, &TISInstance::SetMappedElement);
}

// TISClass ---------------------------------------------------------------------------------------

TISInstances* TISClass::GetItems() {
    // The list is created on first use, and again if it is no longer a child. Even a plain lookup
    // can therefore add an empty list to the node.
    if (auto* items = As<TISInstances>(ObjectOfReferenceNumber(items_)); items && IndexOf(items) >= 0) return items;
    auto* items = new TISInstances();
    SetNextElement(items);
    items_ = ReferenceNumberOf(items);
    return items;
}

// A node without a class matches nothing, so it never draws an element.
bool TISClass::MatchesElement(TElement* e) { return e && ElementClass && e->InheritsFrom(ElementClass); }

bool TISClass::MatchesClass(TClass c) { return c && ElementClass && c->InheritsFrom(ElementClass); }

// The first matching item decides, even if it has no renderer; this node's own renderer serves
// only when no item matches. With renderer A here, B on a TRectEntity item and C on a leaf inside
// that item, the leaf's element gets C, other rect entities B and the rest A.
TInterpret* TISClass::InterpretFor(TElement* e) {
    if (!MatchesElement(e)) return nullptr;
    TISInstances* items = GetItems();
    if (e->ClassType() == ElementClass && items->GetCount() == 0) return GetInterpret();
    for (int i = 0; i < items->GetCount(); ++i)
        if (auto* item = items->ElementAs<TISInstance>(i); item && item->MatchesElement(e)) return item->InterpretFor(e);
    return GetInterpret();
}

// Offers the item to the matching class nodes, which pass it further down, and keeps it here only
// if none took it. Once placed it has an owner, so it is not added again. An item that still has
// an owner on entry is not placed at all.
void TISClass::SetNextInstance(TISInstance* item) {
    if (!item) return;
    TISInstances* items = GetItems();
    TElement* e = item->GetMappedElement();
    for (int i = items->GetCount() - 1; i >= 0; --i)
        if (auto* c = items->ElementAs<TISClass>(i); c && c->MatchesElement(e)) c->SetNextInstance(item);
    if (item->HasNoOwner()) items->SetNextElement(item);
}

// Keeps the tree independent of the order of insertion. If TInterpretLayer is present and
// TRectEntity is added, the former moves below the latter; if they come the other way round,
// TInterpretLayer is passed down into the TRectEntity node.
void TISClass::AddClass(TISClass* added) {
    if (!added || !added->ElementClass) return;
    TISInstances* items = GetItems();
    // Goes from the end because removing an item shifts those after it.
    for (int i = items->GetCount() - 1; i >= 0; --i) {
        auto* item = items->ElementAs<TISInstance>(i);
        if (!item || item == added) continue;
        auto* c = As<TISClass>(item);
        const bool moveUnder = c ? c->ElementClass && c->ElementClass->InheritsFrom(added->ElementClass)
                                 : added->MatchesElement(item->GetMappedElement());
        if (moveUnder) {
            // Linked to its new list before it leaves the old one, so the item is never without an
            // owner.
            added->GetItems()->SetNextElement(item);
            items->SetElementToRemove(item);
        } else if (c && c->ElementClass && added->ElementClass->InheritsFrom(c->ElementClass)) {
            c->AddClass(added);
        }
    }
    // Without an owner at this point, no deeper node has taken the new one, and it belongs in this
    // list.
    if (added->HasNoOwner()) items->SetNextElement(added);
}

// Goes down to the closest node that covers the class and never returns null: if no item covers
// it, the answer is this node. With only a TRectEntity item, a search for TInterpretLayer gives
// that item.
TISClass* TISClass::FindClassNode(TClass c) {
    TISInstances* items = GetItems();
    if (c == ElementClass || items->GetCount() == 0) return this;
    for (int i = 0; i < items->GetCount(); ++i) {
        TElement* item = items->GetElement(i);
        if (IsExactly(item, ClassOf<TISClass>()) && static_cast<TISClass*>(item)->MatchesClass(c))
            return static_cast<TISClass*>(item)->FindClassNode(c);
    }
    return this;
}

// Finds leaves only; a class node that merely covers the element is searched but not returned. A
// leaf in this list wins over one found deeper.
TISInstance* TISClass::FindNodeForElement(TElement* e) {
    TISInstances* items = GetItems();
    TISInstance* found = nullptr;
    for (int i = 0; i < items->GetCount(); ++i) {
        TElement* item = items->GetElement(i);
        if (IsExactly(item, ClassOf<TISInstance>()) && static_cast<TISInstance*>(item)->MatchesElement(e))
            return static_cast<TISInstance*>(item);
        if (IsExactly(item, ClassOf<TISClass>()) && static_cast<TISClass*>(item)->MatchesElement(e))
            found = static_cast<TISClass*>(item)->FindNodeForElement(e);
    }
    return found;
}

// Searches depth first, testing an item before its own items, and compares the names of renderer
// objects, ignoring case. The renderer of the node where the search starts is not tested.
TISInstance* TISClass::FindByInterpretName(const std::string& name) {
    TISInstances* items = GetItems();
    for (int i = 0; i < items->GetCount(); ++i) {
        auto* item = items->ElementAs<TISInstance>(i);
        if (!item) continue;
        if (TInterpret* r = item->GetInterpret(); r && rtl::AnsiSameText(r->GetName(), name)) return item;
        if (auto* c = As<TISClass>(item))
            if (TISInstance* inner = c->FindByInterpretName(name)) return inner;
    }
    return nullptr;
}

void TISClass::BeginDraw(TDevice* device) {
    TISInstance::BeginDraw(device);
    TISInstances* items = GetItems();
    for (int i = 0; i < items->GetCount(); ++i) {
        auto* item = items->ElementAs<TISInstance>(i);
        if (!item) continue;
        // A renderer that fails to start is reported and the remaining items still get the device.
        // The node's own renderer is started outside the try, so its error goes to the caller.
        try {
            item->BeginDraw(device);
        } catch (const std::exception& e) {
            // No busy cursor is ever set here, so there is none to reset.
            ui::ShowMessage(e.what());
        }
    }
}

// Works on the list that is current now, so the pass must not be changed between BeginDraw and
// EndDraw.
void TISClass::EndDraw() {
    TISInstance::EndDraw();
    TISInstances* items = GetItems();
    for (int i = 0; i < items->GetCount(); ++i)
        if (auto* item = items->ElementAs<TISInstance>(i)) item->EndDraw();
}

void TISClass::UpdateName() { SetName("(" + GetElementClassName() + "):" + InterpretNameText()); }

std::string TISClass::GetElementClassName() const { return ElementClass ? ElementClass->Name() : std::string(); }

void TISClass::SetElementClassName(const std::string& name) {
    // Changes the class without moving the node; SetActualClassName also puts it in its new place
    // in the tree.
    ElementClass = FindElementClass(name);
    UpdateName();
}

void TISClass::Publish(TPublisher<TISClass>& p) {
    p.Write("NextInstance", &TISClass::SetNextInstance);
    p.Write("NextClass", &TISClass::SetNextClass);
    p.Prop("ElementClassName", &TISClass::GetElementClassName, &TISClass::SetElementClassName);
}

// TInterpretScript -------------------------------------------------------------------------------

TInterpretScript::TInterpretScript() {
    // With TElement as its class the root covers elements of every class, which makes the script's
    // own renderer the last resort of a lookup.
    ElementClass = ClassOf<TElement>();
    UpdateName();
}

void TInterpretScript::UpdateName() { SetName("Interpret Script"); }

// Passes are the child lists; other children, such as the script's own renderer, are not counted.
std::int32_t TInterpretScript::GetPassesCount() { return CountOfClass(ClassOf<TISInstances>()); }

namespace {

// The index counts lists only. With a renderer and two lists as children, index 1 gives the third
// child; an index past the last list gives null.
TISInstances* PassAt(TEntity* script, int index) {
    int n = 0;
    for (int i = 0; i < script->GetCount(); ++i)
        if (auto* pass = script->ElementAs<TISInstances>(i)) {
            if (n == index) return pass;
            ++n;
        }
    return nullptr;
}

}  // namespace

// Going from 1 pass to 3 adds "Pass 1" and "Pass 2". A negative count changes nothing.
void TInterpretScript::SetPassesCount(std::int32_t n) {
    Error = 0;
    const std::int32_t count = GetPassesCount();
    if (n < 0 || n == count) return;
    // Freed from the last down, so the indexes of the passes still to be freed stay valid.
    for (std::int32_t i = count - 1; i >= n; --i) FreeElement(PassAt(this, i));
    for (std::int32_t i = count; i < n; ++i) {
        auto* pass = new TISInstances();
        pass->SetName("Pass " + rtl::IntToStr(i));
        SetNextElement(pass);
    }
    // The current pass may be among those just freed.
    if (pass_ >= GetPassesCount()) pass_ = 0;
}

// Creates the first pass if there is none. An index out of range selects pass 0 and reports it: 5
// with 2 passes gives Error 8. That code is set after SetPassesCount, which clears Error.
void TInterpretScript::SetPass(std::int32_t index) {
    Error = 0;
    if (GetPassesCount() == 0) SetPassesCount(1);
    if (index < 0 || index >= GetPassesCount()) {
        Error = 8;
        index = 0;
    }
    pass_ = index;
}

// Replaces the single list of a class node with the list of the current pass, creating a pass if
// necessary.
TISInstances* TInterpretScript::GetItems() {
    if (GetPassesCount() == 0) SetPass(0);
    TISInstances* pass = PassAt(this, pass_);
    return pass ? pass : PassAt(this, 0);
}

TISInstance* TInterpretScript::Selected() {
    auto* item = As<TISInstance>(ObjectOfReferenceNumber(actual_));
    // FindClassNode can return the script itself, and that counts as no selection. This keeps the
    // editing methods from moving or deleting the root.
    return item && item != this ? item : nullptr;
}

TISInstance* TInterpretScript::GetActualItem() {
    TISInstance* item = Selected();
    return item ? item : this;
}

void TInterpretScript::SetNewElement(TElement* e) {
    Error = 0;
    if (!e) return;
    auto* item = new TISInstance();
    // The element must be set before the item is placed, since SetNextInstance sorts by it.
    // Selecting the item lets the next write to ActualInterpret apply to it.
    item->SetMappedElement(e);
    Select(item);
    SetNextInstance(item);
}

void TInterpretScript::SetNewClassName(const std::string& name) {
    Error = 0;
    if (name.empty()) return;
    TClass cls = FindElementClass(name);
    if (!cls) {
        Error = 2;
        return;
    }
    auto* item = new TISClass();
    // The class decides where the node goes, and AddClass ignores a node without one, so it is set
    // first.
    item->ElementClass = cls;
    item->UpdateName();
    Select(item);
    SetNextClass(item);
}

// A failed search also clears the selection, so later edits report an error and do not change the
// item selected before.
void TInterpretScript::SetFindElement(TElement* e) {
    Error = 0;
    TISInstance* found = FindNodeForElement(e);
    Select(found);
    if (!found) Error = 1;
}

void TInterpretScript::SetFindClassName(const std::string& name) {
    Error = 0;
    TClass cls = FindElementClass(name);
    if (!cls) {
        Error = 2;
        Select(nullptr);
        return;
    }
    TISClass* found = FindClassNode(cls);
    Select(found);
    // Getting the script back means that no node below it covers the class. A node for a base
    // class does count as found.
    if (!found || found == this) Error = 1;
}

void TInterpretScript::SetFindInterpretName(const std::string& name) {
    Error = 0;
    TISInstance* found = FindByInterpretName(name);
    Select(found);
    if (!found) Error = 1;
}

// Like the other getters of the selection, sets Error on failure but does not clear it on success,
// so an older code can remain.
TElement* TInterpretScript::GetActualElement() {
    TISInstance* item = Selected();
    if (!item) {
        Error = 3;
        return nullptr;
    }
    return item->GetMappedElement();
}

namespace {

// Takes an item out of the tree (it is not freed) so that it can be added again.
void Detach(TISInstance* item) {
    // Owner 0 is taken each time because the list shrinks with every removal. All of them must go,
    // since SetNextInstance places only an item without an owner.
    while (item->GetOwnersCount() > 0) {
        TEntity* owner = item->GetOwner(0);
        if (!owner) break;
        owner->SetElementToRemove(item);
    }
}

}  // namespace

void TInterpretScript::SetActualElement(TElement* e) {
    Error = 0;
    if (!e) {
        Error = 4;
        return;
    }
    TISInstance* item = Selected();
    if (!IsExactly(item, ClassOf<TISInstance>())) {
        Error = 3;
        return;
    }
    // The new element may belong under another class node, so the item is taken out, remapped and
    // sorted in again. The checks come before this, so a refused call leaves the tree as it was.
    Detach(item);
    item->SetMappedElement(e);
    SetNextInstance(item);
}

std::string TInterpretScript::GetActualClassName() {
    TISInstance* item = Selected();
    if (!item) {
        Error = 3;
        // Without a selection the caller gets the script's own class name along with the error; a
        // selected leaf gives "NIL".
        return GetElementClassName();
    }
    auto* c = As<TISClass>(item);
    return c ? c->GetElementClassName() : "NIL";
}

void TInterpretScript::SetActualClassName(const std::string& name) {
    Error = 0;
    TISInstance* item = Selected();
    if (!IsExactly(item, ClassOf<TISClass>())) {
        Error = 3;
        return;
    }
    TClass cls = FindElementClass(name);
    if (!cls) {
        Error = 2;
        return;
    }
    auto* c = static_cast<TISClass*>(item);
    // Taken out before the class changes and placed again after it, as its position follows from
    // the class.
    Detach(c);
    c->ElementClass = cls;
    c->UpdateName();
    SetNextClass(c);
}

TInterpret* TInterpretScript::GetActualInterpret() {
    TISInstance* item = Selected();
    if (!item) {
        Error = 3;
        return nullptr;
    }
    return item->GetInterpret();
}

void TInterpretScript::SetActualInterpret(TInterpret* r) {
    Error = 0;
    TISInstance* item = Selected();
    if (!item) {
        Error = 3;
        return;
    }
    item->SetInterpret(r);
    // The renderer takes over the script's setting at this moment; a later change of the script's
    // NoRect does not reach it.
    if (r) r->NoRect = NoRect;
}

// Returns the name of the renderer object, while the setter expects the name of a renderer class,
// so a value read here cannot in general be written back.
std::string TInterpretScript::GetActualInterpretName() {
    TISInstance* item = Selected();
    if (!item) {
        Error = 3;
        return {};
    }
    TInterpret* r = item->GetInterpret();
    if (!r) {
        Error = 5;
        return {};
    }
    return r->GetName();
}

void TInterpretScript::SetActualInterpretName(const std::string& name) {
    Error = 0;
    TISInstance* item = Selected();
    if (!item) {
        Error = 3;
        return;
    }
    TClass cls = FindElementClass(name);
    // Created before the old renderer is touched, so an unsuitable name leaves the item as it was.
    TElement* created = cls && cls->InheritsFrom(ClassOf<TInterpret>()) ? CreateElement(cls) : nullptr;
    if (!created) {
        Error = 2;
        return;
    }
    auto* r = static_cast<TInterpret*>(created);
    item->SetInterpret(r);
    r->NoRect = NoRect;
}

// The write itself triggers the deletion; the value is ignored. The selection is cleared first so
// that it does not refer to a freed item.
void TInterpretScript::SetDeleteActualItem(bool) {
    Error = 0;
    if (TISInstance* item = Selected()) {
        Select(nullptr);
        // Every list that holds it lets go; the last one frees it.
        std::vector<TEntity*> owners;
        // The owners are collected beforehand because freeing changes the item's owner list and
        // finally destroys the item.
        for (int i = 0; i < item->GetOwnersCount(); ++i)
            if (TEntity* o = item->GetOwner(i)) owners.push_back(o);
        if (owners.empty()) delete item;
        for (TEntity* o : owners) o->FreeElement(item);
    }
    Error = 3;
}

// The write-only properties act as commands: one of them selects an item, and the Actual
// properties written after it apply to that item.
void TInterpretScript::Publish(TPublisher<TInterpretScript>& p) {
    p.Prop("PassesCount", &TInterpretScript::GetPassesCount, &TInterpretScript::SetPassesCount);
    p.Prop("Pass", &TInterpretScript::GetPass, &TInterpretScript::SetPass);
    p.Prop("ActualItem", &TInterpretScript::GetActualItem).Stored(false);
    p.Write("NewElement", &TInterpretScript::SetNewElement).Stored(false);
    p.Write("NewClassName", &TInterpretScript::SetNewClassName).Stored(false);
    p.Write("FindElement", &TInterpretScript::SetFindElement).Stored(false);
    p.Write("FindClassName", &TInterpretScript::SetFindClassName).Stored(false);
    p.Write("FindInterpretName", &TInterpretScript::SetFindInterpretName).Stored(false);
    p.Prop("ActualElement", &TInterpretScript::GetActualElement, &TInterpretScript::SetActualElement).Stored(false);
    p.Prop("ActualClassName", &TInterpretScript::GetActualClassName, &TInterpretScript::SetActualClassName).Stored(false);
    p.Prop("ActualInterpret", &TInterpretScript::GetActualInterpret, &TInterpretScript::SetActualInterpret).Stored(false);
    p.Prop("ActualInterpretName", &TInterpretScript::GetActualInterpretName, &TInterpretScript::SetActualInterpretName)
        .Stored(false);
    p.Write("DeleteActualItem", &TInterpretScript::SetDeleteActualItem).Stored(false);
    p.Prop("IsError", &TInterpretScript::GetIsError).Stored(false);
    p.Prop("Error", &TInterpretScript::Error).Stored(false);
    p.Prop("NoRect", &TInterpretScript::NoRect);
}
