/*
 * Keeps the child lists of the object graph and the links back from children to their owners. Two
 * records run side by side: the list helpers keep a holder record in the child for each slot it
 * fills, while AddOwner and RemoveOwner keep the child's own view of its owners. Adding goes
 * through SetNextElement, which updates both; freeing takes the child out of the list first and
 * then destroys it or only lets it go, as CanBeFreed decides. Graph walks stamp a visit mark into
 * ID, so they overwrite whatever number was there. The quick and envelope variants at the end
 * relax the owner side: one lists children without telling them, the other refers to its owner by
 * number.
 */
#include "framework/core/entity.h"

#include <exception>

#include "framework/core/component_stream.h"
#include "framework/registry/class_registry.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace {

// Rethrows the captured exception so that the handlers can sort it by type; anything outside the
// two known families gets a fixed text.
std::string ExceptionText(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const rtl::Exception& ex) {
        return ex.Message;
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "Unknown exception";
    }
}

}  // namespace

// TEntity ----------------------------------------------------------------------------------------

void TEntity::Publish(TPublisher<TEntity>& p) {
    // The write-only properties are commands: assigning an element to one runs the method behind
    // it. None of these properties is stored, since they either act or are computed from the list.
    p.Write("NextElement", &TEntity::SetNextElement).Stored(false);
    p.Write("ElementToFree", &TEntity::SetElementToFree).Stored(false);
    p.Write("ElementToRemove", &TEntity::SetElementToRemove).Stored(false);
    p.Write("AddAllFrom", &TEntity::SetAddAllFrom).Stored(false);
    p.Write("AddAllFromRev", &TEntity::SetAddAllFromRev).Stored(false);
    p.Prop("WholeCount", &TEntity::GetWholeCount).Stored(false);
    p.Prop("Count", &TEntity::GetCount).Stored(false);
    p.Prop("LastIndex", &TEntity::GetLastIndex).Stored(false);
}

TEntity::~TEntity() {
    // Inside a destructor this call reaches the FreeAll of TEntity, not an override in a derived
    // class; TQuickEntity empties its list beforehand for that reason.
    FreeAll();
    // Whatever is left (FreeAll interrupted) is let go without being told.
    if (list_) ListClear();
    list_.reset();
}

// The list is made on first use, so a leaf entity costs no list. GetCount comes through here too
// and creates it, whereas IsEmpty and IndexOf do not.
TSuperList& TEntity::List() {
    if (!list_) list_.emplace();
    return *list_;
}

// A nil element takes up a slot but has no holder record. For the others the number of records
// must match the number of slots, so list changes belong in these helpers.
void TEntity::ListAdd(TElement* element) {
    List().Add(element);
    if (element) element->AddHolder(this);
}

void TEntity::ListInsert(int index, TElement* element) {
    List().Insert(index, element);
    if (element) element->AddHolder(this);
}

void TEntity::ListPut(int index, TElement* element) {
    // The old element is read before it is overwritten, and an index outside the list raises here,
    // before anything has changed. Putting the same element back drops one record and adds one.
    TElement* old = List().Get(index);
    List().Put(index, element);
    if (old) old->DropHolder(this);
    if (element) element->AddHolder(this);
}

void TEntity::ListDelete(int index) {
    TElement* old = List().Get(index);
    List().Delete(index);
    if (old) old->DropHolder(this);
}

void TEntity::ListRemove(TElement* element) {
    // Takes out one occurrence and one record; an element listed twice stays listed once. Remove
    // answers a negative number when nothing was found, and then no record may be dropped.
    if (List().Remove(element) >= 0 && element) element->DropHolder(this);
}

void TEntity::ListClear() {
    if (!list_) return;
    // The records go first, while the list still tells which children hold them; otherwise they
    // would keep pointing at an entity that no longer lists them.
    for (TElement* e : *list_)
        if (e) e->DropHolder(this);
    list_->Clear();
}

// Takes out all occurrences of the element and, unlike ListRemove, leaves its holder records
// alone.
void TEntity::ForgetDestroyed(TElement* element) {
    if (!list_) return;
    while (list_->Remove(element) >= 0) {
    }
}

int TEntity::GetCount() { return List().Count(); }

int TEntity::GetLastIndex() { return GetCount() - 1; }

TElement* TEntity::GetElement(int index) {
    // A new (or emptied) entity answers nil; once it has children an index outside raises.
    if (List().Count() == 0) return nullptr;
    return list_->Get(index);
}

// Changes the list and the holder records only: neither the replaced element nor the new one is
// told about its owner. On an empty entity index 0 appends, as there is no slot to overwrite yet.
void TEntity::PutElement(int index, TElement* element) {
    if (List().Count() == 0 && index == 0)
        ListAdd(element);
    else
        ListPut(index, element);
}

int TEntity::IndexOf(const TElement* element) { return list_ ? list_->IndexOf(element) : -1; }

void TEntity::FreeAll() {
    if (IsEmpty()) return;
    // A long list lets the user interface catch up first. Handlers may run meanwhile, so the loop
    // below tests the list and its count afresh on each pass.
    if (list_->Count() > 200) ui::ProcessMessages();
    try {
        // Last to first; each child leaves the list before it is destroyed or let go, so no
        // destroyed child stays reachable whatever happens on the way.
        while (list_ && list_->Count() > 0) {
            const int last = list_->Count() - 1;
            TElement* child = list_->Get(last);
            ListDelete(last);
            if (!child) continue;
            if (child->CanBeFreed()) {
                // CanBeFreed has been asked while this entity was still an owner. Removing the
                // owner before the delete keeps a TOwnerEntity child from calling back into this
                // entity from its destructor.
                child->RemoveOwner(this);
                delete child;
            } else {
                child->RemoveOwner(this);
            }
        }
    } catch (...) {
        // The error stops here, because the destructor runs this method too; children not yet
        // reached stay in the list.
        ui::ShowMessage(GetName() + " TEntity.FreeAll\r\n" + ExceptionText(std::current_exception()));
    }
}

TElement* TEntity::NewElement(const std::string& className, const std::string& name) {
    TElement* element = CreateElement(FindElementClass(className));
    if (!element) return nullptr;
    element->SetName(name);
    SetNextElement(element);
    return element;
}

// Does not check for duplicates: adding an element twice lists it twice, so callers that must
// avoid this ask IndexOf first. The owner is told before the element is listed, so an AddOwner
// that raises leaves the list as it was.
void TEntity::SetNextElement(TElement* element) {
    if (!element) return;
    List();
    element->AddOwner(this);
    ListAdd(element);
}

void TEntity::InsertElement(int index, TElement* element) {
    if (!element) return;
    if (list_) {
        ListInsert(index, element);
    } else {
        // Without a list only position 0 exists; any other index is ignored and the element is not
        // told of an owner.
        if (index != 0) return;
        ListAdd(element);
    }
    element->AddOwner(this);
}

// Lets the element go without destroying it. An error from RemoveOwner only beeps, so that the
// element still leaves the list.
void TEntity::SetElementToRemove(TElement* element) {
    if (!element || !list_) return;
    try {
        element->RemoveOwner(this);
    } catch (...) {
        ui::Beep();
    }
    ListRemove(element);
}

void TEntity::RemoveElementAt(int index) {
    if (!list_ || index < 0 || index >= list_->Count()) return;
    TElement* child = list_->Get(index);
    try {
        if (child) child->RemoveOwner(this);
    } catch (...) {
        ui::Beep();
    }
    ListDelete(index);
}

// Membership is not checked: once this entity has a list, an element that is not in it is freed or
// let go just the same. The element leaves the list before the delete, so the list never offers it
// while it is being destroyed.
void TEntity::FreeElement(TElement* element) {
    if (!element || !list_) return;
    try {
        ListRemove(element);
        if (element->CanBeFreed())
            delete element;
        else
            element->RemoveOwner(this);
    } catch (...) {
        ui::ShowMessage("TEntity.FreeElement\r\n" + ExceptionText(std::current_exception()));
    }
}

void TEntity::FreeElementAt(int index) {
    if (!list_ || index < 0 || index >= list_->Count()) return;
    try {
        TElement* child = list_->Get(index);
        ListDelete(index);
        if (!child) return;
        if (child->CanBeFreed())
            delete child;
        else
            child->RemoveOwner(this);
    } catch (...) {
        ui::ShowMessage("TEntity.FreeElement\r\n" + ExceptionText(std::current_exception()));
    }
}

// Looks at direct children only and returns the first in list order; descendants of the class
// match too.
TElement* TEntity::FindElementByClass(TClass cls) {
    if (IsEmpty()) return nullptr;
    for (TElement* e : *list_)
        if (e && e->InheritsFrom(cls)) return e;
    return nullptr;
}

namespace {

// rtl::AnsiUpperCase(name) == wanted, without making the upper-cased copy of an ASCII name
// (whose upper case is its ASCII upper case).
bool SameUpperName(const std::string& name, const std::string& wanted) {
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x80) return rtl::AnsiUpperCase(name) == wanted;
    if (name.size() != wanted.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (rtl::UpCase(name[i]) != wanted[i]) return false;
    return true;
}

}  // namespace

// Ignores case, unlike FindOwnerByName, which compares exactly. The wanted name is upper-cased
// once, before the loop, as SameUpperName expects it.
TElement* TEntity::FindElementByName(const std::string& name) {
    if (IsEmpty()) return nullptr;
    const std::string wanted = rtl::AnsiUpperCase(name);
    for (TElement* e : *list_)
        if (e && SameUpperName(e->GetName(), wanted)) return e;
    return nullptr;
}

bool TEntity::ReleasesElement(TElement*) { return false; }

// Adds up the list lengths of the entities reached, each list once, without counting the starting
// entity. If the root lists entity E twice and E has two leaves, the root gives 2 and E gives 2 on
// the first visit only, so the result is 4. Stamping ID before descending also ends cycles.
int TEntity::CountWalk(int mark) {
    ID = mark;
    int sum = GetCount();
    for (int i = 0; i < GetCount(); ++i) {
        TElement* child = list_->Get(i);
        if (!child || child->ID == mark) continue;
        if (auto* entity = As<TEntity>(child))
            sum += entity->CountWalk(mark);
        else
            child->ID = mark;
    }
    return sum;
}

// Needs a new mark, since elements stamped by an earlier walk would otherwise be skipped. Reading
// this property therefore changes the ID of everything it reaches.
int TEntity::GetWholeCount() { return CountWalk(NewVisitMark()); }

// Nothing is freed and RemoveOwner is not called; only the slots and their holder records go.
void TEntity::ClearList() {
    if (!IsEmpty()) ListClear();
}

int TEntity::CountOfClass(TClass cls) {
    int n = 0;
    if (!IsEmpty())
        for (TElement* e : *list_)
            if (e && e->InheritsFrom(cls)) ++n;
    return n;
}

// The name alone decides: a child already bearing it is returned whatever its class, and cls
// matters only for a new one.
TElement* TEntity::FindOrAddNamed(TClass cls, const std::string& name) {
    if (TElement* found = FindElementByName(name)) return found;
    TElement* element = CreateElement(cls);
    if (!element) return nullptr;
    element->SetName(name);
    SetNextElement(element);
    return element;
}

void TEntity::ReplaceElement(TElement*& slot, TElement* element) {
    if (slot == element) {
        // Freeing the slot would destroy the element about to be kept.
        if (element && IndexOf(element) < 0) SetNextElement(element);
        return;
    }
    // The old element is freed and the slot takes the new one. A nil element just empties the
    // slot, because SetNextElement ignores it.
    if (slot) {
        FreeElement(slot);
        slot = element;
        SetNextElement(element);
    } else {
        slot = element;
        if (element && IndexOf(element) < 0) SetNextElement(element);
    }
}

// Nil covers several cases alike: no table, no such alias, an entry of another class, or a target
// that has been destroyed.
TElement* TEntity::AliasTarget(TAliases* aliases, const std::string& name) {
    if (!aliases) return nullptr;
    auto* entry = As<TAliasElement>(aliases->FindElementByName(name));
    return entry ? entry->GetAliased() : nullptr;
}

void TEntity::SetAliasEntry(TAliases* aliases, const std::string& name, TElement* element) {
    if (!element || !aliases) return;
    auto* entry = As<TAliasElement>(aliases->FindElementByName(name));
    if (!entry) {
        entry = new TAliasElement();
        entry->SetName(name);
        aliases->SetNextElement(entry);
    }
    entry->SetAliased(element);
}

// An alias wins over a child of the same name; the name search is used only when the alias gives
// nothing.
TElement* TEntity::FindAliased(const std::string& name) {
    if (TElement* target = AliasTarget(FindByClass<TAliases>(), name)) return target;
    return FindElementByName(name);
}

void TEntity::SetAliased(const std::string& name, TElement* element) {
    auto* aliases = FindByClass<TAliases>();
    if (!aliases) {
        aliases = new TAliases();
        SetNextElement(aliases);
    }
    TElement* previous = AliasTarget(aliases, name);
    if (previous && previous == element) return;  // already recorded; freeing it would destroy it
    // The previous target is freed before the entry is pointed elsewhere. With a nil element the
    // entry stays as it is and reads nil once that target is destroyed.
    if (previous) FreeElement(previous);
    SetAliasEntry(aliases, name, element);
    SetNextElement(element);
}

void TEntity::SetAddAllFrom(TElement* source) {
    auto* entity = As<TEntity>(source);
    if (!entity) return;
    // The count is taken once because the source may be this entity itself: with three children it
    // appends three more and stops, instead of chasing its own growing list. The second bound
    // covers a source that shrinks meanwhile. The elements also stay in the source.
    const int count = entity->GetCount();
    for (int i = 0; i < count && i < entity->GetCount(); ++i) SetNextElement(entity->GetElement(i));
}

void TEntity::SetAddAllFromRev(TElement* source) {
    auto* entity = As<TEntity>(source);
    if (!entity) return;
    for (int i = entity->GetCount() - 1; i >= 0; --i)
        if (i < entity->GetCount()) SetNextElement(entity->GetElement(i));
}

// Uses the current mark without drawing one, so the caller must call NewVisitMark first. A shared
// element is counted once, provided its own MarkedWholeSize stamps it as this one does.
int TEntity::MarkedWholeSize() {
    const int mark = VisitMark();
    ID = mark;
    int sum = 0;
    if (list_)
        for (int i = 0; i < list_->Count(); ++i) {
            TElement* child = list_->Get(i);
            if (child && child->ID != mark) sum += child->MarkedWholeSize();
        }
    return sum + GetSize();
}

void TEntity::Mark() {
    const int mark = VisitMark();
    ID = mark;
    if (IsEmpty()) return;
    for (int i = 0; i < list_->Count(); ++i) {
        TElement* child = list_->Get(i);
        if (child && child->ID != mark) child->Mark();
    }
}

void TEntity::ReadData(TValueReader& reader, TEntity* table) {
    TElement::ReadData(reader, table);
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        // The number is consumed even without a table, which keeps the reader in step with the
        // stream; the child is then left out.
        int n = reader.ReadInteger();
        SetNextElement(table ? table->GetElement(n) : nullptr);
    }
    reader.ReadListEnd();
}

// Stores the IDs of the children, not the children themselves, so they must be numbered before
// this runs. ReadData uses the same numbers as indexes into its table.
void TEntity::WriteData(TValueWriter& writer) {
    TElement::WriteData(writer);
    writer.WriteListBegin();
    if (list_)
        for (TElement* e : *list_) writer.WriteInteger(e ? e->ID : -1);
    writer.WriteListEnd();
}

bool TEntity::IsEmpty() { return !list_ || list_->Count() == 0; }

TElement* TEntity::CreateEnvelope() {
    TElement* env = TElement::CreateEnvelope();
    auto* envelope = As<TEntity>(env);
    if (!envelope || IsEmpty()) return env;
    for (int i = 0; i < list_->Count(); ++i) {
        TElement* child = list_->Get(i);
        if (!child) continue;
        // A child without an owner is represented by an envelope of its own; one that has owners
        // goes in itself and is shared with the new envelope.
        if (child->HasNoOwner())
            envelope->SetNextElement(child->CreateEnvelope());
        else
            envelope->SetNextElement(child);
    }
    return envelope;
}

void TEntity::HandleMessage(TQuiraMessage*&, bool&) {}

void TEntity::CascadeNotify() {
    if (IsEmpty()) return;
    // The count is read on each step, as a child may change the list when notified. There is no
    // visit mark here, so a child listed twice is notified twice.
    for (int i = 0; i < list_->Count(); ++i)
        if (TElement* child = list_->Get(i)) child->CascadeNotify();
}

// TNameEntity ----------------------------------------------------------------------------------

int TNameEntity::GetSize() {
    int size = TElement::GetSize();
    // A name counts its length plus one, so four characters add 5; an empty name adds nothing.
    if (!name_.empty()) size += rtl::Length(name_) + 1;
    return size;
}

std::string TNameEntity::GetName() const { return name_.empty() ? ClassName() : name_; }

void TNameEntity::SetName(const std::string& name) { name_ = name; }

bool TNameEntity::IsNameStored() const { return !name_.empty(); }

// Must read in the order WriteData writes: the base data with the child list, then the name. An
// unnamed entity is written under its class name and gets that as its name here.
void TNameEntity::ReadData(TValueReader& reader, TEntity* table) {
    TEntity::ReadData(reader, table);
    SetName(reader.ReadString());
}

void TNameEntity::WriteData(TValueWriter& writer) {
    TEntity::WriteData(writer);
    writer.WriteString(GetName());
}

// TOwnerEntity ---------------------------------------------------------------------------------

TOwnerEntity::~TOwnerEntity() {
    if (owners_.Exists()) {
        int i = owners_.Count() - 1;
        try {
            // SetElementToRemove calls RemoveOwner back on this object and shortens owners_ during
            // the loop. Going from last to first keeps the remaining indexes valid, and the check
            // skips an index that has dropped off the end. All this happens before the base
            // destructor frees the children.
            for (; i >= 0; --i) {
                if (i >= owners_.Count()) continue;
                TElement* owner = owners_.At(i);
                auto* entity = As<TEntity>(owner);
                if (!entity) {
                    ui::ShowMessage("TOwnerEntity.Destroy: Špatný vlastník");
                    continue;
                }
                if (entity->GetCount() > 0) entity->SetElementToRemove(this);
            }
        } catch (...) {
            TElement* owner = (i >= 0 && i < owners_.Count()) ? owners_.At(i) : nullptr;
            ui::ShowMessage("TOwnerEntity.Destroy: chyba cyklu uvolňování , " +
                            (owner ? owner->ClassName() + " : " + owner->GetName() : std::string("nil : ")));
        }
        owners_.Free();
    }
}

// An index past the end quietly gives nil, but a negative one raises in At once there is an owner.
TEntity* TOwnerEntity::GetOwner(int index) {
    if (owners_.Count() == 0 || index >= owners_.Count()) return nullptr;
    TElement* owner = owners_.At(index);
    // The message prefix is built only when it is shown: owners are asked for on every upward walk.
    auto prefix = [this] { return "TOwnerEntity(" + GetName() + ").GetOwner: "; };
    if (!owner) {
        ui::ShowMessage(prefix() + "Objekt vlastníka je prázdný");
        return nullptr;
    }
    auto* entity = As<TEntity>(owner);
    if (!entity) {
        ui::ShowMessage(prefix() + "Objekt vlastníka není TEntity");
        return nullptr;
    }
    return entity;
}

void TOwnerEntity::InsertOwner(int index, TElement* owner) { owners_.Insert(index, owner); }

int TOwnerEntity::GetOwnersCount() const { return owners_.Count(); }

// The owner methods change this side only; the child list of the owner is the business of the
// entity that calls them.
void TOwnerEntity::AddOwner(TElement* owner) { owners_.Add(owner); }

void TOwnerEntity::RemoveOwner(TElement* owner) { owners_.Remove(owner); }

bool TOwnerEntity::IsOwnedBy(const TElement* owner) const { return owners_.Contains(owner); }

bool TOwnerEntity::HasNoOwner() const { return owners_.Count() == 0; }

namespace {

// Looks through one envelope to the element it refers to, which may be nil, so callers test the
// result.
TElement* ThroughEnvelope(TElement* owner) {
    if (auto* envelope = As<TEnvelopeEntity>(owner)) return envelope->EnvelopedOwner();
    return owner;
}

}  // namespace

TEntity* TOwnerEntity::FindOwnerByClass(TClass cls) {
    for (int i = 0; i < owners_.Count(); ++i) {
        TElement* o = ThroughEnvelope(owners_.At(i));
        // The first owner of the class ends the search, and one that is not an entity gives nil.
        if (o && o->InheritsFrom(cls)) return As<TEntity>(o);
    }
    return nullptr;
}

TEntity* TOwnerEntity::FindOwnerByName(const std::string& name) {
    for (int i = 0; i < owners_.Count(); ++i) {
        TElement* o = ThroughEnvelope(owners_.At(i));
        if (o && o->GetName() == name) return As<TEntity>(o);
    }
    return nullptr;
}

// TStringEntity, TQuickEntity --------------------------------------------------------------------

void TStringEntity::Publish(TPublisher<TStringEntity>& p) { p.Prop("Value", &TStringEntity::Value); }

// Must empty the list here: the base destructor would otherwise free children that this class only
// lists.
TQuickEntity::~TQuickEntity() { ClearList(); }

void TQuickEntity::Publish(TPublisher<TQuickEntity>& p) { p.Write("ClearIt", &TQuickEntity::SetClearIt).Stored(false); }

// Leaves out AddOwner, so the child does not learn of this entity as an owner; the holder record
// is still kept.
void TQuickEntity::SetNextElement(TElement* element) {
    if (element) ListAdd(element);
}

void TQuickEntity::InsertElement(int index, TElement* element) {
    if (!element) return;
    if (HasList())
        ListInsert(index, element);
    else if (index == 0)
        ListAdd(element);
}

void TQuickEntity::FreeAll() { ClearList(); }

// TEnvelopeEntity ------------------------------------------------------------------------------

void TEnvelopeEntity::AddOwner(TElement* owner) { ownerRef_ = ReferenceNumberOf(owner); }

// The owner is kept as a number and looked up on each call, so the answer can be nil. There is
// room for one owner, and a later AddOwner replaces the earlier one.
TElement* TEnvelopeEntity::EnvelopedOwner() const { return As<TElement>(ObjectOfReferenceNumber(ownerRef_)); }

void TEnvelopeEntity::HandleMessage(TQuiraMessage*& msg, bool& handled) {
    TElement* owner = EnvelopedOwner();
    if (!owner) return;
    const auto& seam = MessageSeam();
    // The receiver is changed first, if the hook is installed, so that the owner handles a message
    // addressed to itself. Without an owner the message stays unhandled.
    if (seam.SetReceiver) seam.SetReceiver(msg, owner);
    owner->HandleMessage(msg, handled);
}

TEntity* TEnvelopeEntity::FindOwnerByClass(TClass cls) {
    if (InheritsFrom(cls)) return this;
    TElement* owner = EnvelopedOwner();
    if (owner && owner->InheritsFrom(cls)) return As<TEntity>(owner);
    return nullptr;
}

TElement* TEnvelopeEntity::FindUpByClass(TClass cls) {
    if (InheritsFrom(cls)) return this;
    TElement* owner = EnvelopedOwner();
    return owner ? owner->FindUpByClass(cls) : nullptr;
}

TElement* TEnvelopeEntity::FindUpByClassOwnedBy(TClass cls, TElement* owner) {
    // A class match on the envelope settles the search: if it is not owned by the given owner the
    // answer is nil, and the enveloped owner is not tried.
    if (InheritsFrom(cls)) return IsOwnedBy(owner) ? this : nullptr;
    TElement* enveloped = EnvelopedOwner();
    return enveloped ? enveloped->FindUpByClassOwnedBy(cls, owner) : nullptr;
}

TElement* TEnvelopeEntity::FindUpByClassStrict(TClass cls, TElement* owner) {
    if (InheritsFrom(cls)) return IsOwnedBy(owner) ? this : nullptr;
    TElement* enveloped = EnvelopedOwner();
    return enveloped ? enveloped->FindUpByClassStrict(cls, owner) : nullptr;
}
