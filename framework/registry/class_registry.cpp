/*
 * Keeps class descriptions in a list sorted by name, so that classes can be found, created and
 * cloned at run time. RegisterElementClass creates the one program-wide list on its first call and
 * adds an entry to it; lookups then run a binary search over that list. The search works only
 * while new entries go in at the position SearchName reports. TQuiraInstance binds a description
 * to one object and moves property values by index, which is how CloneElement fills a copy.
 */
#include "framework/registry/class_registry.h"

#include "platform/rtl/strings.h"

namespace {

// While this is null, FindElementClass answers null and GetElementClass throws.
TQuiraClasses* gRegistry = nullptr;

}  // namespace

// TQuiraClassProperty ------------------------------------------------------------------------------

void TQuiraClassProperty::Publish(TPublisher<TQuiraClassProperty>& p) {
    p.Unit("QuiraClasses");
    p.Prop("PropIndex", &TQuiraClassProperty::PropIndex);
    p.Prop("TypeKind", &TQuiraClassProperty::GetTypeKind);
    p.Prop("LostTypeKind", &TQuiraClassProperty::LostTypeKind);
    p.Prop("LostProperty", &TQuiraClassProperty::LostProperty);
    p.Prop("TypeMishmash", &TQuiraClassProperty::TypeMishmash);
}

void TQuiraClassProperty::SetPropInfo(const TPropInfo* info) {
    // A null info clears the description but leaves the earlier name in place.
    info_ = info;
    if (info) SetName(info->Name());
}

TTypeKind TQuiraClassProperty::GetTypeKind() const {
    // The lost flag wins even when a description is present, so a lost property reports the kind
    // recorded for it.
    if (LostProperty) return LostTypeKind;
    return info_ ? info_->Kind() : tkUnknown;
}

// TQuiraClass -----------------------------------------------------------------------------------

void TQuiraClass::Publish(TPublisher<TQuiraClass>& p) {
    p.Unit("QuiraClasses");
    p.Prop("ElementClassName", &TQuiraClass::GetElementClassName);
    p.Prop("AncestorClassName", &TQuiraClass::GetAncestorClassName);
    p.Prop("PropCount", &TQuiraClass::GetPropCount);
    p.Prop("UnitName", &TQuiraClass::GetUnitName).Stored(false);
}

void TQuiraClass::SetClass(TClass cls) {
    // PropCount is a snapshot taken here. Passing null sets it to 0, which makes HasTable false,
    // but the entry keeps its previous name.
    class_ = cls;
    PropCount = 0;
    if (!cls) return;
    SetName(cls->Name());
    PropCount = cls->PropCount();
}

bool TQuiraClass::IsPropStored(int index) {
    // With no object to ask, only a Never specifier makes a property unstored; one whose storage
    // depends on a condition counts as stored.
    if (!HasTable()) return true;
    return PropInfoAt(index)->StoredKind() != TStoredKind::Never;
}

void TQuiraClass::FillPropertyEntries() {
    // Emptying the list first lets the method be called again without doubling the entries. Child
    // i then describes property i.
    FreeAll();
    if (!HasTable()) return;
    for (int i = 0; i < PropCount; ++i) {
        auto* entry = new TQuiraClassProperty();
        entry->SetPropInfo(PropInfoAt(i));
        SetNextElement(entry);
    }
}

int TQuiraClass::IndexOfProperty(std::string_view name) {
    if (!HasTable()) return -1;
    // For ASCII names the class's own index gives the first match of the same rule.
    if (rtl::IsAscii(name)) return class_->IndexOfProperty(name);
    // Names with non-ASCII characters are compared one by one from index 0, so the lowest matching
    // index wins.
    for (int i = 0; i < PropCount; ++i)
        if (rtl::AnsiCompareText(PropName(i), name) == 0) return i;
    return -1;
}

// Needs a bound class, because PropInfoAt returns null without one and the result is dereferenced
// directly.
std::string TQuiraClass::PropName(int index) const { return PropInfoAt(index)->Name(); }

TTypeKind TQuiraClass::PropTypeKind(int index) const { return PropInfoAt(index)->Kind(); }

const TPropInfo* TQuiraClass::PropInfoAt(int index) const { return class_ ? class_->PropAt(index) : nullptr; }

bool TQuiraClass::IsPropOneWay(int index) const {
    // Without a property table the answer is true, so callers do not treat the property as
    // readable and writable.
    if (!HasTable()) return true;
    const TPropInfo* p = PropInfoAt(index);
    return !p->HasReader() || !p->HasWriter();
}

TClass TQuiraClass::PropClassType(int index) const {
    const TPropInfo* p = PropInfoAt(index);
    // Null covers both an unbound entry and a property that does not hold an object.
    return p && p->Kind() == tkClass ? p->PropClass() : nullptr;
}

std::string TQuiraClass::GetElementClassName() const { return class_ ? class_->Name() : std::string(); }

std::string TQuiraClass::GetAncestorClassName() const {
    // A root class has no parent and gives an empty string.
    return class_ && class_->Parent() ? class_->Parent()->Name() : std::string();
}

std::string TQuiraClass::GetUnitName() const { return class_ ? class_->UnitName() : std::string(); }

// TQuiraInstance --------------------------------------------------------------------------------

bool TQuiraInstance::IsPropStored(int index) {
    // Unlike the base class, which answers true without a table, an unbound instance reports
    // nothing as stored.
    if (!HasTable() || !obj_) return false;
    // The specifier is evaluated on the object itself, so the answer can change as the object's
    // state changes.
    return PropInfoAt(index)->IsStoredOn(*obj_);
}

void TQuiraInstance::SetInstance(TPersistent* obj) {
    // The object is only referenced and has to outlive the binding. The description follows its
    // run-time class, and null clears both.
    obj_ = obj;
    SetClass(obj ? obj->ClassType() : nullptr);
}

namespace {

void CtiHodnotu(const TPropInfo& p, TPersistent& obj, TPropValue& value) {
    // Only the field that belongs to the kind is written. For a kind not listed here the value
    // stays as the caller prepared it.
    switch (p.Kind()) {
        case tkInteger:
        case tkChar:
        case tkEnumeration:
        case tkSet:
        case tkWChar:
        case tkInt64:
            value.Ord = p.GetOrd(obj);
            break;
        case tkClass:
            value.Obj = p.GetObj(obj);
            break;
        case tkFloat:
            value.Float = p.GetFloat(obj);
            break;
        case tkString:
        case tkLString:
        case tkWString:
            value.Str = p.GetStr(obj);
            break;
        default:
            break;
    }
}

void ZapisHodnotu(const TPropInfo& p, TPersistent& obj, const TPropValue& value) {
    // The kinds and fields mirror CtiHodnotu. A kind handled in only one of the two would be lost
    // when CreateCopy passes a value through both.
    switch (p.Kind()) {
        case tkInteger:
        case tkChar:
        case tkEnumeration:
        case tkSet:
        case tkWChar:
        case tkInt64:
            p.SetOrd(obj, value.Ord);
            break;
        case tkClass:
            p.SetObj(obj, value.Obj);
            break;
        case tkFloat:
            p.SetFloat(obj, value.Float);
            break;
        case tkString:
        case tkLString:
        case tkWString:
            p.SetStr(obj, value.Str);
            break;
        default:
            break;
    }
}

}  // namespace

void TQuiraInstance::GetPropValue(int index, TPropValue& value) {
    const TPropInfo* p = PropInfoAt(index);
    // A missing object, description or reader leaves the value untouched and raises no error.
    if (!obj_ || !p || !p->HasReader()) return;
    CtiHodnotu(*p, *obj_, value);
}

void TQuiraInstance::SetPropValue(int index, const TPropValue& value) {
    const TPropInfo* p = PropInfoAt(index);
    if (!obj_ || !p || !p->HasWriter()) return;
    ZapisHodnotu(*p, *obj_, value);
}

TPersistent* TQuiraInstance::CreateCopy() {
    if (!obj_) return nullptr;
    // The copy is created from the object's run-time class, so a derived object is not reduced to
    // a base class.
    TPersistent* copy = obj_->ClassType()->Create();
    if (!copy) return nullptr;
    // The scratch number is no value of the element: a copy starts with its own.
    const TPropInfo* idProp = ClassOf<TElement>()->PropAt(0);
    for (int i = 0; i < PropCount; ++i) {
        const TPropInfo* p = PropInfoAt(i);
        // The ID property is recognised by the address of its description, not by its name.
        // Properties that are one-way or not stored on this object keep the value the new object
        // was created with.
        if (p == idProp || !p->HasReader() || !p->HasWriter() || !IsPropStored(i)) continue;
        // Through the stored form, as a model file carries the value.
        TPropValue value;
        // The value is declared inside the loop, so nothing carries over from the property before.
        CtiHodnotu(p->StoredForm(), *obj_, value);
        ZapisHodnotu(p->StoredForm(), *copy, value);
    }
    return copy;
}

// TQuiraClasses ---------------------------------------------------------------------------------

void TQuiraClasses::Publish(TPublisher<TQuiraClasses>& p) {
    p.Unit("QuiraClasses");
    p.Prop("ShowProperties", &TQuiraClasses::ShowProperties);
    p.Prop("SortByName", &TQuiraClasses::GetSortByName, &TQuiraClasses::SetSortByName);
}

int TQuiraClasses::SearchName(std::string_view name, int& insertPos) {
    // The two ends are tested before any halving. A name after the last entry leaves insertPos at
    // -1, meaning append.
    int result = -1;
    insertPos = -1;
    const int count = GetCount();
    if (count == 0) return result;
    auto cmp = [&](int i) { return rtl::AnsiCompareText(name, GetElement(i)->GetName()); };
    int lo = 0;
    int hi = count - 1;
    int c = cmp(hi);
    if (c > 0) return result;
    // A match on the last entry also leaves insertPos at -1, so a duplicate is appended behind it.
    if (c == 0) return hi;
    if (hi <= lo) {
        insertPos = lo;
        return result;
    }
    c = cmp(lo);
    if (c < 0) {
        insertPos = lo;
        return result;
    }
    if (c == 0) {
        insertPos = lo + 1;
        return lo;
    }
    // Here the name lies strictly between the entries at lo and hi, and each pass keeps it so.
    // With B, D, F, H and the name E, mid 1 (D) moves lo to 1, mid 2 (F) moves hi to 2, and the
    // loop stops with insertPos 2.
    do {
        insertPos = hi;
        // Neighbouring bounds leave nothing to test between them, so the name is absent and
        // belongs at hi.
        if (hi - lo < 2) break;
        int mid = lo + (hi - lo) / 2;
        c = cmp(mid);
        if (c < 0) {
            hi = mid;
        } else if (c > 0) {
            lo = mid;
        } else {
            // A duplicate goes right behind the match found, which keeps the list sorted.
            insertPos = mid + 1;
            return mid;
        }
    } while (lo < hi);
    return result;
}

void TQuiraClasses::AddClassEntry(TQuiraClass* entry) {
    if (!entry) return;
    int pos = -1;
    // The entry must already have its name, since that decides its place.
    SearchName(entry->GetName(), pos);
    if (pos < 0)
        SetNextElement(entry);
    else
        InsertElement(pos, entry);
    // Numbers follow the order of registration and are independent of the position in the list.
    entry->ID = registrationNumber_++;
}

void TQuiraClasses::RegisterClassRef(TClass cls) {
    auto* entry = new TQuiraClass();
    // SetClass supplies both the name used by SearchName and the count used by
    // FillPropertyEntries, so it comes first.
    entry->SetClass(cls);
    entry->ID = registrationNumber_++;
    // The flag is read at registration; changing it later does not touch entries already made.
    if (ShowProperties) entry->FillPropertyEntries();
    int pos = -1;
    // A name that is already present does not stop the registration; a second entry is added.
    SearchName(entry->GetName(), pos);
    if (pos < 0)
        SetNextElement(entry);
    else
        InsertElement(pos, entry);
}

TQuiraClass* TQuiraClasses::FindClassEntry(std::string_view name) {
    int pos = -1;
    int i = SearchName(name, pos);
    return i < 0 ? nullptr : static_cast<TQuiraClass*>(GetElement(i));
}

TClass TQuiraClasses::FindClass(std::string_view name) {
    TQuiraClass* entry = FindClassEntry(name);
    return entry ? entry->Class() : nullptr;
}

TClass TQuiraClasses::GetClass(std::string_view name) {
    TClass cls = FindClass(name);
    if (!cls) throw EClassNotFound("Quira nenašel třídu " + std::string(name));
    return cls;
}

// Program-wide functions ------------------------------------------------------------------------

TQuiraClasses* ClassRegistry() { return gRegistry; }

void RegisterElementClass(TClass cls) {
    if (!gRegistry) {
        // The registry lives for the rest of the program: a keeper that is never freed holds
        // it, so an entity that shows it as a child only ever unlinks it.
        static auto* keeper = new TOwnerEntity();
        gRegistry = new TQuiraClasses();
        // Set before the first RegisterClassRef, so that the very first class also gets its
        // property entries.
        gRegistry->ShowProperties = true;
        keeper->SetNextElement(gRegistry);
    }
    gRegistry->RegisterClassRef(cls);
}

TClass FindElementClass(std::string_view name) { return gRegistry ? gRegistry->FindClass(name) : nullptr; }

TClass GetElementClass(std::string_view name) {
    if (!gRegistry) throw EClassNotFound("Quira nenašel třídu " + std::string(name));
    return gRegistry->GetClass(name);
}

bool SameElementName(const TElement* element, std::string_view text) {
    return element && rtl::AnsiCompareText(text, element->GetName()) == 0;
}

TElement* CloneElement(TElement* element) {
    if (!element) return nullptr;
    TQuiraInstance instance;
    instance.SetInstance(element);
    TPersistent* copy = instance.CreateCopy();
    auto* result = As<TElement>(copy);
    // A copy that is not an element cannot be returned, so it is freed here.
    if (!result) delete copy;
    return result;
}

TElement* CreateElement(TClass cls) {
    // The inheritance test is what justifies the static_cast below.
    if (!cls || !cls->CanCreate() || !cls->InheritsFrom(ClassOf<TElement>())) return nullptr;
    return static_cast<TElement*>(cls->Create());
}

void RegisterCoreClasses() {
    static bool done = false;
    if (done) return;
    // After the first call nothing is registered again, so a message class set later is not picked
    // up by calling this again.
    done = true;
    RegisterElementClass<TElement>();
    RegisterElementClass<TNameElement>();
    RegisterElementClass<TOwnerElement>();
    RegisterElementClass<TEntity>();
    RegisterElementClass<TNameEntity>();
    RegisterElementClass<TOwnerEntity>();
    RegisterElementClass<TEnvelopeEntity>();
    RegisterElementClass<TQuickEntity>();
    if (MessageSeam().MessageClass) RegisterElementClass(MessageSeam().MessageClass);
    RegisterElementClass<TStringEntity>();
    RegisterElementClass<TYouShallNotPass>();
    RegisterElementClass<TQuiraClass>();
    RegisterElementClass<TQuiraClasses>();
    RegisterElementClass<TQuiraClassProperty>();
}
