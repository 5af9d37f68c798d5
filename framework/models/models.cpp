/*
 * Builds and searches trees of models that describe classes, elements, properties and tools.
 * Inheritance trees keep subclass models beneath their base class models, and a root entity drives
 * them through a cursor and an error code. The other models keep their parts in child containers
 * found by fixed names; most getters create a missing container, while the emptiness checks and
 * last-item getters only look. Links sit below a property model and, when applied, resolve both
 * ends to live elements before moving a text or appending an element. Much of this is operated by
 * writing published properties, so setters here often act as commands.
 */
#include "framework/models/models.h"

#include "framework/registry/class_registry.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

namespace {

// Returns the first child that has both the wanted class and the name, compared without regard to
// case. A child with the right name but another class is passed over, and null means no match.
template <class T>
T* FindChildNamed(TEntity* entity, std::string_view name) {
    for (int i = 0; i < entity->GetCount(); ++i) {
        auto* e = entity->ElementAs<T>(i);
        if (e && rtl::AnsiSameText(e->GetName(), name)) return e;
    }
    return nullptr;
}

// The named child of that kind, created and appended on first use (so an entity loaded from a
// model file finds its existing children).
template <class T>
T* FindOrAddChild(TEntity* entity, std::string_view name) {
    if (T* found = FindChildNamed<T>(entity, name)) return found;
    auto* e = new T();
    // The name is the key for the next search; without it every call would add another child.
    e->SetName(std::string(name));
    entity->SetNextElement(e);
    return e;
}

// Null counts as empty, so the result of FindChildNamed can be passed straight in without creating
// the child.
bool IsEmptyEntity(TEntity* e) { return !e || e->GetCount() == 0; }

bool Descends(TClass cls, TClass base) { return cls && base && cls->InheritsFrom(base); }

// Number 0 stands for no reference and is not looked up.
TElement* ElementOfReference(std::int32_t ref) { return ref ? As<TElement>(ObjectOfReferenceNumber(ref)) : nullptr; }

}  // namespace

// TInheritanceModel ------------------------------------------------------------------------------

TModelItems* TInheritanceModel::GetItems() {
    // The remembered number is the quick way. The search by class below covers the first call and
    // a container that arrived with loaded children, and only then is a new one made.
    if (auto* items = As<TModelItems>(ElementOfReference(itemsRef_))) return items;
    auto* items = FindByClass<TModelItems>();
    if (!items) {
        items = new TModelItems();
        SetNextElement(items);
    }
    itemsRef_ = ReferenceNumberOf(items);
    return items;
}

// Asking creates the items container when there is none yet, since it goes through GetItems.
bool TInheritanceModel::GetNoItems() { return GetItems()->GetCount() == 0; }

// Places the model by comparing its class with each direct item: items of descending classes move
// below it, and an item of an ancestor class takes it into its own subtree. Say C derives from B
// and B from A. With C in the tree, inserting B moves C under B; inserting A later moves B, with C
// still below it, under A. Null and the model itself are ignored.
void TInheritanceModel::SetNextItem(TInheritanceModel* model) {
    if (!model || model == this) return;
    TModelItems* items = GetItems();
    // Counts down because removing an item shortens the list; the indexes still to be visited stay
    // valid.
    for (int i = items->GetCount() - 1; i >= 0; --i) {
        auto* item = items->ElementAs<TInheritanceModel>(i);
        if (!item || item == model) continue;
        if (Descends(item->class_, model->class_)) {
            // Detached before it is added to the model, so that the item does not stay in both
            // places.
            items->SetElementToRemove(item);
            model->AddItem(item);
        } else if (Descends(model->class_, item->class_)) {
            item->SetNextItem(model);
        }
    }
    // An owner here means that an item in the loop has taken the model in, or that it was already
    // placed. Adding it again would list it twice.
    if (model->HasNoOwner()) AddItem(model);
}

// The model takes its name from the class. A null class clears the class but leaves the earlier
// name.
void TInheritanceModel::SetElementClass(TClass cls) {
    class_ = cls;
    if (cls) SetName(cls->Name());
}

void TInheritanceModel::SetElementClassName(const std::string& name) { SetElementClass(FindElementClass(name)); }

// Follows the first item that accepts the class and does not come back to try its siblings, so the
// result depends on the order that SetNextItem keeps. With models for A and its subclass B, a
// class derived from B ends at B, while another subclass of A ends at A.
TInheritanceModel* TInheritanceModel::FindModelFor(TClass cls) {
    if (cls != class_) {
        TModelItems* items = GetItems();
        for (int i = 0; i < items->GetCount(); ++i) {
            auto* item = items->ElementAs<TInheritanceModel>(i);
            if (item && item->Accepts(cls)) return item->FindModelFor(cls);
        }
    }
    // A model without a class, such as a fresh root, is no answer itself, so the search gives null
    // there.
    return class_ ? this : nullptr;
}

TInheritanceModel* TInheritanceModel::FindModelForName(const std::string& name) {
    return FindModelFor(FindElementClass(name));
}

// A model without a class accepts everything.
bool TInheritanceModel::Accepts(TClass cls) { return !class_ || Descends(cls, class_); }

// Appends without comparing classes; SetNextItem is the way in that keeps the order.
void TInheritanceModel::AddItem(TInheritanceModel* model) { GetItems()->SetNextElement(model); }

TInheritanceModel* TInheritanceModel::ItemAt(int index) { return GetItems()->ElementAs<TInheritanceModel>(index); }

std::string TInheritanceModel::GetElementClassName() const { return class_ ? class_->Name() : std::string(); }

// Of these only ElementClassName is stored. Reading it back goes through the setter, which
// restores the class pointer and the name together; the rest are views or commands.
void TInheritanceModel::Publish(TPublisher<TInheritanceModel>& p) {
    p.Unit("InheritanceModels");
    p.Prop("Items", &TInheritanceModel::GetItems).Stored(false);
    p.Prop("NoItems", &TInheritanceModel::GetNoItems).Stored(false);
    p.Write("NextItem", &TInheritanceModel::SetNextItem).Stored(false);
    p.Prop("ElementClassName", &TInheritanceModel::GetElementClassName, &TInheritanceModel::SetElementClassName);
}

// TInheritanceModelEntity ------------------------------------------------------------------------

TInheritanceModelEntity::TInheritanceModelEntity() {
    // Virtual calls in a constructor do not reach derived classes, so a derived entity has to set
    // its own item class in its own constructor.
    itemClass_ = TInheritanceModelEntity::DefaultItemClass();
    SetElementClass(nullptr);
}

TClass TInheritanceModelEntity::DefaultItemClass() { return ClassOf<TInheritanceModel>(); }

// The cursor is kept as a reference number and looked up on each call, so callers must be ready
// for null.
TInheritanceModel* TInheritanceModelEntity::GetActualItem() const {
    return As<TInheritanceModel>(ElementOfReference(actualRef_));
}

void TInheritanceModelEntity::SetActualItem(TInheritanceModel* item) { actualRef_ = item ? ReferenceNumberOf(item) : 0; }

std::string TInheritanceModelEntity::GetItemClassName() const { return itemClass_ ? itemClass_->Name() : std::string(); }

// An unregistered class, or one outside the TInheritanceModel family, falls back to
// TInheritanceModel. SetNewClassName relies on this to create something it can insert.
void TInheritanceModelEntity::SetItemClassName(const std::string& name) {
    TClass cls = FindElementClass(name);
    itemClass_ = Descends(cls, ClassOf<TInheritanceModel>()) ? cls : ClassOf<TInheritanceModel>();
}

// Reading has a side effect: without a current item it sets Error to 3 and returns the text "NIL".
std::string TInheritanceModelEntity::GetActualClassName() {
    TInheritanceModel* item = GetActualItem();
    if (!item) {
        Error = 3;
        return "NIL";
    }
    return item->GetElementClassName();
}

bool TInheritanceModelEntity::GetIsError() { return Error > 0; }

// The cursor is cleared first, so a failed call leaves no current item. An empty name does just
// that: it resets cursor and error and adds nothing.
void TInheritanceModelEntity::SetNewClassName(const std::string& name) {
    SetActualItem(nullptr);
    Error = 0;
    if (name.empty()) return;
    TClass cls = FindElementClass(name);
    if (!cls) {
        Error = 2;
        return;
    }
    auto* item = As<TInheritanceModel>(CreateElement(itemClass_));
    if (!item) return;
    SetActualItem(item);
    // The class must be set before insertion, because SetNextItem sorts by it.
    item->SetElementClass(cls);
    SetNextItem(item);
}

// Replaces the current item. The old one is deleted before the new name is looked up, so an
// unregistered name ends with Error 2 and no current item.
void TInheritanceModelEntity::SetActualClassName(const std::string& name) {
    Error = 0;
    if (TInheritanceModel* item = GetActualItem()) {
        delete item;
        SetNewClassName(name);
    } else {
        Error = 3;
    }
}

// Moves the cursor to the most specific model for the class. An unregistered name gives Error 2
// and a registered class without a model gives Error 1; both leave the cursor empty.
void TInheritanceModelEntity::SetFindClassName(const std::string& name) {
    Error = 0;
    TClass cls = FindElementClass(name);
    if (!cls) {
        Error = 2;
        SetActualItem(nullptr);
        return;
    }
    TInheritanceModel* found = FindModelFor(cls);
    SetActualItem(found);
    if (!found) Error = 1;
}

// The value is ignored: writing either true or false deletes. Error 3 afterwards reports that no
// item is current, so IsError is true even though the deletion took place. With no current item
// nothing changes, Error included.
void TInheritanceModelEntity::SetDeleteActualItem(bool) {
    if (TInheritanceModel* item = GetActualItem()) {
        delete item;
        SetActualItem(nullptr);
        Error = 3;
    }
}

// Only the item class name is stored; the cursor and the error code belong to the running session.
void TInheritanceModelEntity::Publish(TPublisher<TInheritanceModelEntity>& p) {
    p.Prop("ItemClassName", &TInheritanceModelEntity::GetItemClassName, &TInheritanceModelEntity::SetItemClassName);
    p.Prop("ActualItem", &TInheritanceModelEntity::GetActualItem).Stored(false);
    p.Write("NewClassName", &TInheritanceModelEntity::SetNewClassName).Stored(false);
    p.Write("FindClassName", &TInheritanceModelEntity::SetFindClassName).Stored(false);
    p.Prop("ActualClassName", &TInheritanceModelEntity::GetActualClassName,
           &TInheritanceModelEntity::SetActualClassName)
        .Stored(false);
    p.Write("DeleteActualItem", &TInheritanceModelEntity::SetDeleteActualItem).Stored(false);
    p.Prop("IsError", &TInheritanceModelEntity::GetIsError).Stored(false);
    p.Prop("Error", &TInheritanceModelEntity::Error).Stored(false);
}

// System register --------------------------------------------------------------------------------

void TRegisterPropertyModel::Publish(TPublisher<TRegisterPropertyModel>& p) {
    p.Unit("SystemRegister");
    p.Prop("Alias", &TRegisterPropertyModel::Alias);
    p.Prop("ImageIndex", &TRegisterPropertyModel::ImageIndex);
    p.Prop("Editor", &TRegisterPropertyModel::Editor);
}

// The fixed name is how a loaded child is recognised. Changing it would leave the old child unused
// and create a second one.
TOwnerEntity* TRegisterClassModel::GetPropertyModels() { return FindOrAddChild<TOwnerEntity>(this, "PROPERTY MODELS"); }

TOwnerEntity* TRegisterClassModel::GetShell() { return FindOrAddChild<TOwnerEntity>(this, "SHELL"); }

void TRegisterClassModel::Publish(TPublisher<TRegisterClassModel>& p) {
    p.Unit("SystemRegister");
    p.Prop("Alias", &TRegisterClassModel::Alias);
    p.Prop("ImageIndex", &TRegisterClassModel::ImageIndex);
    p.Prop("ImageSelectedIndex", &TRegisterClassModel::ImageSelectedIndex);
    p.Prop("Editor", &TRegisterClassModel::Editor);
    p.Prop("Interpret", &TRegisterClassModel::Interpret);
    p.Prop("SubClass", &TRegisterClassModel::SubClass);
    p.Prop("PropertyModels", &TRegisterClassModel::GetPropertyModels).Stored(false);
    p.Prop("Shell", &TRegisterClassModel::GetShell).Stored(false);
}

// Runs after the base constructor and replaces the item class chosen there, so that new items are
// TRegisterClassModel objects.
TRegisterClassModels::TRegisterClassModels() { itemClass_ = TRegisterClassModels::DefaultItemClass(); }

TClass TRegisterClassModels::DefaultItemClass() { return ClassOf<TRegisterClassModel>(); }

// Null both when there is no current item and when that item is of another class.
TRegisterClassModel* TRegisterClassModels::GetActualClassModel() const { return As<TRegisterClassModel>(GetActualItem()); }

void TRegisterClassModels::Publish(TPublisher<TRegisterClassModels>& p) {
    p.Unit("SystemRegister");
    p.Prop("ActualClassModel", &TRegisterClassModels::GetActualClassModel).Stored(false);
}

// Images and cursors have the same class, so the name alone tells the two lists apart.
TStringListElement* TSystemRegister::GetImages() { return FindOrAddChild<TStringListElement>(this, "IMAGES"); }
TStringListElement* TSystemRegister::GetCursors() { return FindOrAddChild<TStringListElement>(this, "CURSORS"); }
TRegisterClassModels* TSystemRegister::GetClassModels() {
    return FindOrAddChild<TRegisterClassModels>(this, "CLASS MODELS");
}

void TSystemRegister::Publish(TPublisher<TSystemRegister>& p) {
    p.Unit("SystemRegister");
    p.Prop("Images", &TSystemRegister::GetImages).Stored(false);
    p.Prop("Cursors", &TSystemRegister::GetCursors).Stored(false);
    p.Prop("ClassModels", &TSystemRegister::GetClassModels).Stored(false);
}

// Property and element models ---------------------------------------------------------------------

TElement* TPropertyModel::GetLinkedElement() {
    // Finds the nearest element model above and asks it, so a property model outside such a model
    // has no live element. The comparison with this stops an object from asking itself.
    auto* model = As<TElementModel>(FindUpByClass(ClassOf<TElementModel>()));
    return model && model != this ? model->GetLinkedElement() : nullptr;
}

TOwnerEntity* TPropertyModel::GetLinks() { return FindOrAddChild<TOwnerEntity>(this, "LINKS"); }

// Looks without creating, so the question leaves the tree unchanged.
bool TPropertyModel::GetNoLinks() { return IsEmptyEntity(FindChildNamed<TOwnerEntity>(this, "LINKS")); }

// The given element becomes the source and this property the destination. The link finds this
// property by walking up its owners, so it works only once it hangs below it.
void TPropertyModel::SetNewSourceLink(TElement* e) {
    if (!e) return;
    auto* link = new TSourceModelLink();
    link->SetLinked(e);
    GetLinks()->SetNextElement(link);
}

// The mirror of the source link: this property is the source and the given element the
// destination.
void TPropertyModel::SetNewDestinationLink(TElement* e) {
    if (!e) return;
    auto* link = new TDestinationModelLink();
    link->SetLinked(e);
    GetLinks()->SetNextElement(link);
}

void TPropertyModel::Publish(TPublisher<TPropertyModel>& p) {
    p.Unit("ElementModels");
    p.Prop("Alias", &TPropertyModel::Alias);
    p.Prop("Value", &TPropertyModel::Value);
    p.Prop("LinkOnly", &TPropertyModel::LinkOnly);
    p.Prop("Links", &TPropertyModel::GetLinks).Stored(false);
    p.Prop("NoLinks", &TPropertyModel::GetNoLinks).Stored(false);
    p.Write("NewSourceLink", &TPropertyModel::SetNewSourceLink).Stored(false);
    p.Write("NewDestinationLink", &TPropertyModel::SetNewDestinationLink).Stored(false);
}

// Names are compared in upper case, so "Width" and "WIDTH" share one model. A missing one is
// added, which means that even reading a property can extend the tree.
TPropertyModel* TModelProperties::FindOrCreate(std::string_view name) {
    const std::string wanted = rtl::AnsiUpperCase(name);
    for (int i = 0; i < GetCount(); ++i) {
        auto* pm = ElementAs<TPropertyModel>(i);
        if (pm && rtl::AnsiUpperCase(pm->GetName()) == wanted) return pm;
    }
    auto* pm = new TPropertyModel();
    pm->SetName(std::string(name));
    SetNextElement(pm);
    return pm;
}

// Returns the reference number of the property model as decimal text, not its Value, although
// SetPropertyText below writes Value.
std::string TModelProperties::GetPropertyText(std::string_view name) {
    return rtl::IntToStr(ReferenceNumberOf(FindOrCreate(name)));
}

void TModelProperties::SetPropertyText(std::string_view name, const std::string& text) { FindOrCreate(name)->Value = text; }

// The live element is an owner of this model: the first one with the same name whose class name
// equals ElementClassName. Both must match, so containers that merely hold the model are passed
// over. Null when the model is not attached to such an owner.
TElement* TElementModel::GetLinkedElement() {
    const std::string name = GetName();
    for (int i = 0; i < GetOwnersCount(); ++i) {
        TEntity* owner = GetOwner(i);
        if (owner && rtl::AnsiSameText(owner->GetName(), name) && rtl::SameText(owner->ClassName(), ElementClassName))
            return owner;
    }
    return nullptr;
}

TModelProperties* TElementModel::GetModelProperties() { return FindOrAddChild<TModelProperties>(this, "PROPERTIES"); }
TOwnerEntity* TElementModel::GetModelElements() { return FindOrAddChild<TOwnerEntity>(this, "ELEMENTS"); }
TStringListElement* TElementModel::GetImages() { return FindOrAddChild<TStringListElement>(this, "IMAGES"); }
// These three checks search without creating, unlike the getters above, so testing for content
// adds no empty containers.
bool TElementModel::GetNoModelProperties() { return IsEmptyEntity(FindChildNamed<TModelProperties>(this, "PROPERTIES")); }
bool TElementModel::GetNoModelElements() { return IsEmptyEntity(FindChildNamed<TOwnerEntity>(this, "ELEMENTS")); }
bool TElementModel::GetNoImages() { return IsEmptyEntity(FindChildNamed<TStringListElement>(this, "IMAGES")); }

// Appends without looking for the name, so a repeated name gives a second model, and FindOrCreate
// will keep returning the first. The new one can be reached through LastPropertyModel.
void TElementModel::SetNewPropertyName(const std::string& name) {
    auto* pm = new TPropertyModel();
    pm->SetName(name);
    GetModelProperties()->SetNextElement(pm);
}

TPropertyModel* TElementModel::GetLastPropertyModel() {
    auto* props = FindChildNamed<TModelProperties>(this, "PROPERTIES");
    if (IsEmptyEntity(props)) return nullptr;
    return props->ElementAs<TPropertyModel>(props->GetCount() - 1);
}

void TElementModel::SetNewElementName(const std::string& name) {
    auto* em = new TElementModel();
    em->SetName(name);
    GetModelElements()->SetNextElement(em);
}

void TElementModel::SetNewImage(const std::string& text) { GetImages()->SetNextValue(text); }

void TElementModel::Publish(TPublisher<TElementModel>& p) {
    p.Prop("ElementClassName", &TElementModel::ElementClassName);
    p.Prop("AttachToPropertyName", &TElementModel::AttachToPropertyName);
    p.Prop("Comment", &TElementModel::Comment);
    p.Prop("ModelProperties", &TElementModel::GetModelProperties).Stored(false);
    // The same container is published under two names.
    p.Prop("Properties", &TElementModel::GetModelProperties).Stored(false);
    p.Prop("ModelElements", &TElementModel::GetModelElements).Stored(false);
    p.Prop("Images", &TElementModel::GetImages).Stored(false);
    p.Prop("ImageIndex", &TElementModel::ImageIndex);
    p.Prop("NoModelProperties", &TElementModel::GetNoModelProperties).Stored(false);
    p.Prop("NoModelElements", &TElementModel::GetNoModelElements).Stored(false);
    p.Prop("NoImages", &TElementModel::GetNoImages).Stored(false);
    p.Write("NewPropertyName", &TElementModel::SetNewPropertyName).Stored(false);
    p.Prop("LastPropertyModel", &TElementModel::GetLastPropertyModel).Stored(false);
    p.Write("NewElementName", &TElementModel::SetNewElementName).Stored(false);
    p.Write("NewImage", &TElementModel::SetNewImage).Stored(false);
}

// Links ------------------------------------------------------------------------------------------

void TModelLink::SetLinked(TElement* element) {
    // Cleared first to keep the link at one child, since Linked reads index 0.
    if (GetCount() > 0) FreeAll();
    SetNextElement(element);
}

TElement* TModelLink::Linked() { return GetCount() > 0 ? GetElement(0) : nullptr; }

TElement* TModelLink::HoldingPropertyModel() { return FindUpByClass(ClassOf<TPropertyModel>()); }

// Does nothing unless both ends exist, are property or element models, and lead to live elements.
// A plain TModelLink has no ends and so has no effect.
void TModelLink::Apply() {
    TElement* src = GetSource();
    TElement* dst = GetDestination();
    if (!src || !dst) return;
    auto side = [](TElement* e, bool& isProperty) -> TPropertyModel* {
        // Compares the exact class because TElementModel derives from TPropertyModel; a test by
        // inheritance would treat element models as properties.
        isProperty = e->ClassType() == ClassOf<TPropertyModel>();
        if (isProperty) return static_cast<TPropertyModel*>(e);
        return As<TElementModel>(e);
    };
    bool srcProp = false, dstProp = false;
    TPropertyModel* s = side(src, srcProp);
    TPropertyModel* d = side(dst, dstProp);
    if (!s || !d) return;
    TElement* srcLive = s->GetLinkedElement();
    TElement* dstLive = d->GetLinkedElement();
    if (!srcLive || !dstLive) return;
    if (dstProp) {
        // A source property passes on its text. A source element model passes the reference number
        // of its live element, so an element numbered 17 arrives as "17".
        std::string text = srcProp ? srcLive->GetPropertyText(s->GetName()) : rtl::IntToStr(ReferenceNumberOf(srcLive));
        dstLive->SetPropertyText(d->GetName(), text);
    } else if (auto* entity = As<TEntity>(dstLive)) {
        // The membership check lets the link be applied repeatedly without adding the element
        // twice.
        if (entity->IndexOf(srcLive) < 0) entity->SetNextElement(srcLive);
    }
}

void TModelLink::Publish(TPublisher<TModelLink>& p) {
    p.Unit("ElementModels");
    p.Prop("Source", &TModelLink::GetSource).Stored(false);
    p.Prop("Destination", &TModelLink::GetDestination).Stored(false);
}

// Tool models ------------------------------------------------------------------------------------

TOwnerEntity* TToolModel::GetModelTools() { return FindOrAddChild<TOwnerEntity>(this, "TOOLS"); }
bool TToolModel::GetNoModelTools() { return IsEmptyEntity(FindChildNamed<TOwnerEntity>(this, "TOOLS")); }

// Appends a tool model even when the name is already in use.
void TToolModel::SetNewToolName(const std::string& name) {
    auto* tm = new TToolModel();
    tm->SetName(name);
    GetModelTools()->SetNextElement(tm);
}

// Null when there are no tools; the container is not created for the question.
TToolModel* TToolModel::GetLastTool() {
    auto* tools = FindChildNamed<TOwnerEntity>(this, "TOOLS");
    if (IsEmptyEntity(tools)) return nullptr;
    return tools->ElementAs<TToolModel>(tools->GetCount() - 1);
}

// The shortcut and the dynamic flag are stored; the other entries give access to the tool list.
void TToolModel::Publish(TPublisher<TToolModel>& p) {
    p.Unit("ToolModels");
    p.Prop("DynamicTool", &TToolModel::DynamicTool);
    p.Prop("ModelTools", &TToolModel::GetModelTools).Stored(false);
    p.Prop("NoModelTools", &TToolModel::GetNoModelTools).Stored(false);
    p.Write("NewToolName", &TToolModel::SetNewToolName).Stored(false);
    p.Prop("LastTool", &TToolModel::GetLastTool).Stored(false);
    p.Prop("ShortCut", &TToolModel::ShortCut);
}

void RegisterModelClasses() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a nested call returns at once instead of starting them
    // again.
    done = true;
    RegisterValueClasses();
    RegisterElementClass<TSystemRegister>();
    RegisterElementClass<TRegisterClassModel>();
    RegisterElementClass<TRegisterClassModels>();
    RegisterElementClass<TRegisterPropertyModel>();
    RegisterElementClass<TModelLink>();
    RegisterElementClass<TSourceModelLink>();
    RegisterElementClass<TDestinationModelLink>();
    RegisterElementClass<TPropertyModel>();
    RegisterElementClass<TModelProperties>();
    RegisterElementClass<TElementModel>();
    RegisterElementClass<TToolModel>();
}
