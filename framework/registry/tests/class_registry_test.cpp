/*
 * Checks the class registry on local lists first and then on the program-wide one. Small local
 * classes supply names whose sorting depends on case, and properties that differ in access and
 * storage. The tests follow a class from registration through lookup and property description to
 * reading, writing and cloning an object. The last test uses the shared registry, whose contents
 * outlive it, while the others build their own lists.
 */
#include <gtest/gtest.h>

#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace {

// The names differ in the case of the letter after "TReg". In byte order 'B' and 'C' come before
// 'a', so TRegapple sorts first only when case is ignored.
class TRegCherry : public Derive<TRegCherry, TOwnerEntity> {};
class TRegapple : public Derive<TRegapple, TOwnerEntity> {};
class TRegBanana : public Derive<TRegBanana, TOwnerEntity> {};

// Each published property stands for one case that CreateCopy has to decide: plain, never stored,
// pointer, read-only, write-only and conditionally stored.
class TCopyable : public Derive<TCopyable, TOwnerEntity> {
public:
    int Stored = 0;
    int NotStored = 0;
    double Ratio = 0;
    TElement* Link = nullptr;
    int command = 0;
    int GetReadOnly() const { return 7; }
    void SetCommand(int v) { command = v; }
    // Not published itself; it only switches whether Conditional is stored, through KeepIt.
    bool keep = true;
    bool KeepIt() const { return keep; }
    int Conditional = 0;
    static void Publish(TPublisher<TCopyable>& p) {
        p.Unit("Copies");
        p.Prop("Stored", &TCopyable::Stored);
        p.Prop("NotStored", &TCopyable::NotStored).Stored(false);
        p.Prop("Ratio", &TCopyable::Ratio);
        p.Prop("Link", &TCopyable::Link);
        p.Prop("ReadOnly", &TCopyable::GetReadOnly);
        // Published with a writer and no reader, so a clone cannot take the value over.
        p.Write("Command", &TCopyable::SetCommand);
        p.Prop("Conditional", &TCopyable::Conditional).Stored(&TCopyable::KeepIt);
    }
};

std::vector<std::string> Names(TEntity& e) {
    std::vector<std::string> names;
    for (int i = 0; i < e.GetCount(); ++i) names.push_back(e.GetElement(i)->GetName());
    return names;
}

}  // namespace

TEST(ClassRegistry, SortedByNameNumberedByRegistration) {
    TQuiraClasses reg;
    reg.RegisterClassRef(ClassOf<TRegCherry>());
    reg.RegisterClassRef(ClassOf<TRegapple>());
    reg.RegisterClassRef(ClassOf<TRegBanana>());
    EXPECT_EQ(Names(reg), (std::vector<std::string>{"TRegapple", "TRegBanana", "TRegCherry"}));
    // Cherry was registered first and has 0, apple has 1 and Banana 2, so the sorted list reads 1,
    // 2, 0.
    EXPECT_EQ(reg.GetElement(0)->ID, 1);
    EXPECT_EQ(reg.GetElement(1)->ID, 2);
    EXPECT_EQ(reg.GetElement(2)->ID, 0);
    for (const char* name : {"tregapple", "TREGBANANA", "TRegCherry"}) EXPECT_NE(reg.FindClass(name), nullptr) << name;
    EXPECT_EQ(reg.FindClass("TRegBanana"), ClassOf<TRegBanana>());
    EXPECT_EQ(reg.FindClass("TRegDurian"), nullptr);
    EXPECT_EQ(reg.FindClassEntry("TRegDurian"), nullptr);
    // Caught by hand because the message text is checked as well as the type.
    try {
        reg.GetClass("TRegDurian");
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message, "Quira nenašel třídu TRegDurian");
    }
    // A second registration of a name lands right after the first.
    reg.RegisterClassRef(ClassOf<TRegBanana>());
    // The search meets TRegBanana at index 1 and reports insert position 2, so the new entry with
    // number 3 follows the old one.
    EXPECT_EQ(Names(reg), (std::vector<std::string>{"TRegapple", "TRegBanana", "TRegBanana", "TRegCherry"}));
    EXPECT_EQ(reg.GetElement(1)->ID, 2);
    EXPECT_EQ(reg.GetElement(2)->ID, 3);
    // This name matches the last entry, which reports -1, so the duplicate is appended at index 4.
    // It takes number 4 because 0 to 3 are used.
    reg.RegisterClassRef(ClassOf<TRegCherry>());
    EXPECT_EQ(reg.GetElement(4)->ID, 4);
}

TEST(ClassRegistry, SearchNameInsertPositions) {
    TQuiraClasses reg;
    // Starts at a value other than -1 to show that the search overwrites it even on an empty list.
    int pos = 0;
    EXPECT_EQ(reg.SearchName("x", pos), -1);
    EXPECT_EQ(pos, -1);
    for (const char* name : {"B", "D", "F", "H"}) {
        auto* entry = new TQuiraClass();
        entry->SetName(name);
        reg.AddClassEntry(entry);
    }
    // Covers hits and gaps at both ends and in the middle. For G the search moves lo to 1 and then
    // to 2, stops next to hi 3 and reports 3. H is the last entry, so its insert position is -1.
    struct Case {
        const char* name;
        int result;
        int insertPos;
    } cases[] = {{"A", -1, 0}, {"B", 0, 1}, {"C", -1, 1}, {"D", 1, 2}, {"E", -1, 2},
                 {"F", 2, 3},  {"G", -1, 3}, {"H", 3, -1}, {"I", -1, -1}, {"b", 0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(reg.SearchName(c.name, pos), c.result) << c.name;
        EXPECT_EQ(pos, c.insertPos) << c.name;
    }
}

TEST(ClassRegistry, PropertyEntriesInPropertyOrder) {
    TQuiraClass entry;
    entry.SetClass(ClassOf<TEntity>());
    EXPECT_EQ(entry.GetName(), "TEntity");
    // The count includes inherited properties such as ID and Name.
    EXPECT_EQ(entry.PropCount, 14);
    entry.FillPropertyEntries();
    EXPECT_EQ(Names(entry), (std::vector<std::string>{"ID", "Name", "OwnersCount", "Size", "WholeSize", "_ClassName",
                                                      "NextElement", "ElementToFree", "ElementToRemove", "AddAllFrom",
                                                      "AddAllFromRev", "WholeCount", "Count", "LastIndex"}));
    // Index 12 is Count in the list above, since the entries follow the property order.
    auto* count = static_cast<TQuiraClassProperty*>(entry.GetElement(12));
    EXPECT_EQ(count->GetTypeKind(), tkInteger);
    EXPECT_EQ(GetPropertyValueByName(count, "TypeKind"), "tkInteger");
    // The flag makes the recorded kind replace the real one, although the description is still
    // attached.
    count->LostProperty = true;
    count->LostTypeKind = tkFloat;
    EXPECT_EQ(count->GetTypeKind(), tkFloat);
    EXPECT_EQ(entry.IndexOfProperty("count"), 12);
    EXPECT_EQ(entry.IndexOfProperty("Nothing"), -1);
    EXPECT_EQ(entry.PropTypeKind(6), tkClass);
    EXPECT_EQ(entry.PropClassType(6), ClassOf<TElement>());
    EXPECT_EQ(entry.PropClassType(0), nullptr);
    // NextElement and Count each lack a reader or a writer, while Name at index 1 has both.
    EXPECT_TRUE(entry.IsPropOneWay(6));
    EXPECT_TRUE(entry.IsPropOneWay(12));
    EXPECT_FALSE(entry.IsPropOneWay(1));
    EXPECT_EQ(GetPropertyValueByName(&entry, "ElementClassName"), "TEntity");
    EXPECT_EQ(GetPropertyValueByName(&entry, "AncestorClassName"), "TElement");
    EXPECT_EQ(GetPropertyValueByName(&entry, "PropCount"), "14");
    // An entry without a class has no property table, so the answers below are the defaults for
    // that case.
    TQuiraClass unbound;
    EXPECT_EQ(GetPropertyValueByName(&unbound, "ElementClassName"), "");
    EXPECT_TRUE(unbound.IsPropStored(0));
    EXPECT_TRUE(unbound.IsPropOneWay(0));
}

TEST(ClassRegistry, StoredSpecifiers) {
    TQuiraClass entry;
    entry.SetClass(ClassOf<TCopyable>());
    EXPECT_EQ(entry.GetUnitName(), "Copies");
    const int notStored = entry.IndexOfProperty("NotStored");
    const int conditional = entry.IndexOfProperty("Conditional");
    EXPECT_FALSE(entry.IsPropStored(notStored));
    // No object is bound here, so the condition cannot be evaluated and the property counts as
    // stored.
    EXPECT_TRUE(entry.IsPropStored(conditional));
    TCopyable obj;
    TQuiraInstance instance;
    // The bound variant answers the other way: without an object nothing is stored.
    EXPECT_FALSE(instance.IsPropStored(0));
    instance.SetInstance(&obj);
    EXPECT_TRUE(instance.IsPropStored(conditional));
    // The instance is not bound again, which shows that the condition is read from the object at
    // each call.
    obj.keep = false;
    EXPECT_FALSE(instance.IsPropStored(conditional));
    EXPECT_FALSE(instance.IsPropStored(1));  // an unnamed element stores no name
    TPropValue v;
    v.Float = 2.5;
    // The index comes from the class entry, and it fits the instance because both describe
    // TCopyable. Only Float is filled in, as a floating-point property uses no other field.
    instance.SetPropValue(entry.IndexOfProperty("Ratio"), v);
    EXPECT_DOUBLE_EQ(obj.Ratio, 2.5);
    TPropValue r;
    instance.GetPropValue(entry.IndexOfProperty("ReadOnly"), r);
    // An integer property arrives in Ord.
    EXPECT_EQ(r.Ord, 7);
}

TEST(ClassRegistry, CloneCopiesStoredReadWriteProperties) {
    TCopyable source;
    TOwnerEntity owner;
    TElement target;
    source.SetName("Vzor");
    source.Stored = 5;
    source.NotStored = 6;
    source.Ratio = 0.25;
    source.Link = &target;
    source.Conditional = 9;
    source.ID = 42;
    // The source gets a child here and an owner on the next line, so that the zero counts checked
    // below prove neither is copied.
    source.SetNextElement(new TElement());
    owner.SetNextElement(&source);
    auto* copy = static_cast<TCopyable*>(CloneElement(&source));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ClassType(), ClassOf<TCopyable>());
    EXPECT_EQ(copy->GetName(), "Vzor");
    // The source has 42, but the ID is left out of the copy.
    EXPECT_EQ(copy->ID, -1);
    EXPECT_EQ(copy->Stored, 5);
    EXPECT_EQ(copy->NotStored, 0);
    EXPECT_DOUBLE_EQ(copy->Ratio, 0.25);
    // The pointer itself is copied, so both objects refer to the same target.
    EXPECT_EQ(copy->Link, &target);
    EXPECT_EQ(copy->Conditional, 9);
    EXPECT_EQ(copy->command, 0);
    EXPECT_EQ(copy->GetCount(), 0);
    EXPECT_EQ(copy->GetOwnersCount(), 0);
    delete copy;
    // With the condition off, Conditional is skipped and the clone keeps its initial 0 instead of
    // taking 9.
    source.keep = false;
    TElement* second = CloneElement(&source);
    EXPECT_EQ(static_cast<TCopyable*>(second)->Conditional, 0);
    delete second;
    EXPECT_EQ(CloneElement(nullptr), nullptr);
    // The source lives on the stack, so it is taken out of the owner before the owner goes out of
    // scope.
    owner.SetElementToRemove(&source);
}

TEST(ClassRegistry, ProgramWideRegistry) {
    RegisterCoreClasses();
    // The second call must change nothing.
    RegisterCoreClasses();
    TQuiraClasses* reg = ClassRegistry();
    ASSERT_NE(reg, nullptr);
    EXPECT_TRUE(reg->ShowProperties);
    EXPECT_EQ(FindElementClass("tquickentity"), ClassOf<TQuickEntity>());
    EXPECT_EQ(GetElementClass("TYouShallNotPass"), ClassOf<TYouShallNotPass>());
    // For an unregistered name this lookup returns null, while GetElementClass throws.
    EXPECT_EQ(FindElementClass("TAliases"), nullptr);
    EXPECT_THROW(GetElementClass("TNope"), EClassNotFound);
    TQuiraClass* entity = reg->FindClassEntry("TEntity");
    ASSERT_NE(entity, nullptr);
    // ShowProperties was already on at registration, so the entry has one child for each of the 14
    // properties.
    EXPECT_EQ(entity->GetCount(), 14);
    EXPECT_LT(reg->FindClassEntry("TElement")->ID, reg->FindClassEntry("TQuiraClassProperty")->ID);
    // Equal neighbours are allowed, because the registry accepts the same name twice.
    for (int i = 0; i + 1 < reg->GetCount(); ++i)
        EXPECT_LE(rtl::AnsiCompareText(reg->GetElement(i)->GetName(), reg->GetElement(i + 1)->GetName()), 0);
    // An entity that shows the registry as a child only ever unlinks it.
    {
        TOwnerEntity world;
        world.SetNextElement(reg);
    }
    // The lookup still works after the entity above is destroyed, so the registry has survived it.
    EXPECT_EQ(ClassRegistry()->FindClass("TEntity"), ClassOf<TEntity>());
    TNameElement named;
    named.SetName("Čáp");
    // Case is ignored for accented letters too, but the accents themselves count, so "Cap" does
    // not match.
    EXPECT_TRUE(SameElementName(&named, "čÁP"));
    EXPECT_FALSE(SameElementName(&named, "Cap"));
    EXPECT_FALSE(SameElementName(nullptr, "x"));
    TElement* made = CreateElement(GetElementClass("TStringEntity"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ID, -1);
    delete made;
    // TPersistent is not derived from TElement, so creation is refused with null.
    EXPECT_EQ(CreateElement(ClassOf<TPersistent>()), nullptr);
}
