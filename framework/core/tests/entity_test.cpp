/*
 * Checks entities, that is elements with a child list: adding, replacing and freeing children,
 * shared ownership, lookups, envelopes, command properties, the stream record and list versions.
 * What happens to a child depends on its kind. One with an owners list lives until its last owner
 * lets go; a plain one is destroyed at once and leaves the lists that hold it. Counting classes
 * raise gDestroyed in their destructors, and the fixture sets it to 0 before each test. The last
 * test drives the list class directly against a std::vector.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "framework/core/component_stream.h"
#include "framework/core/entity.h"
#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"
#include "platform/ui/service/ui_service.h"

namespace {

// Counts destructions so that tests see each distinct object destroyed once.
int gDestroyed = 0;

class TCounted : public Derive<TCounted, TElement> {
public:
    ~TCounted() override { ++gDestroyed; }
};

class TCountedOwner : public Derive<TCountedOwner, TOwnerElement> {
public:
    ~TCountedOwner() override { ++gDestroyed; }
};

// Resets the shared counter, registers the classes that are looked up by name, and holds the
// scripted user interface from which the texts shown are read back.
struct EntityTest : ::testing::Test {
    void SetUp() override {
        gDestroyed = 0;
        RegisterCoreClasses();
    }
    ui::ScriptedServices ui;
};

}  // namespace

TEST_F(EntityTest, NewEntityListAndIndexErrors) {
    TEntity e;
    EXPECT_EQ(e.GetCount(), 0);
    // An entity without a list answers index 0 with nullptr; once the list exists, an index
    // outside it raises.
    EXPECT_EQ(e.GetElement(0), nullptr);
    EXPECT_EQ(e.GetLastIndex(), -1);
    auto* child = new TElement();
    e.SetNextElement(child);
    EXPECT_EQ(e.GetElement(0), child);
    EXPECT_THROW(e.GetElement(1), EListError);
    EXPECT_THROW(e.GetElement(-1), EListError);
    EXPECT_THROW(e.PutElement(3, child), EListError);
    TElement outside;
    // A refused insert must leave the element unlisted, which matters here as outside is on the
    // stack.
    EXPECT_THROW(e.InsertElement(5, &outside), EListError);
    EXPECT_EQ(e.IndexOf(&outside), -1);
    // Out-of-range removals are ignored.
    e.RemoveElementAt(7);
    e.FreeElementAt(-1);
    EXPECT_EQ(e.GetCount(), 1);
    EXPECT_EQ(GetPropertyValueByName(&e, "Count"), "1");
    EXPECT_EQ(GetPropertyValueByName(&e, "LastIndex"), "0");
    // NextElement can be written but has no reader, so its text is empty.
    EXPECT_EQ(GetPropertyValueByName(&e, "NextElement"), "");
}

TEST_F(EntityTest, InsertWithoutListOnlyAtZero) {
    TEntity e;
    auto* x = new TOwnerElement();
    // There is no list yet, so an index other than 0 is ignored without an error and x gets no
    // owner; compare the raise when a list exists.
    e.InsertElement(1, x);
    EXPECT_EQ(e.IndexOf(x), -1);
    EXPECT_EQ(x->GetOwnersCount(), 0);
    e.InsertElement(0, x);
    EXPECT_EQ(e.IndexOf(x), 0);
    EXPECT_TRUE(x->IsOwnedBy(&e));
}

TEST_F(EntityTest, PutElementTouchesNoOwners) {
    TEntity e;
    auto* x = new TOwnerElement();
    auto* y = new TOwnerElement();
    // Put at 0 on an empty entity adds the entry, yet x gets no owner link.
    e.PutElement(0, x);
    EXPECT_EQ(e.GetCount(), 1);
    EXPECT_EQ(x->GetOwnersCount(), 0);
    e.SetNextElement(y);
    // The list goes from [x, y] to [y, y] while y keeps its single owner entry from
    // SetNextElement.
    e.PutElement(0, y);
    EXPECT_EQ(e.GetElement(0), y);
    EXPECT_EQ(y->GetOwnersCount(), 1);
    EXPECT_EQ(x->GetOwnersCount(), 0);
    // Put dropped x from the list without destroying it, and no owner is left to do so.
    delete x;
}

TEST_F(EntityTest, SameOwnerElementTwice) {
    TEntity e;
    auto* x = new TCountedOwner();
    e.SetNextElement(x);
    e.SetNextElement(x);
    // Each listing adds its own owner entry, even for the same entity.
    EXPECT_EQ(x->GetOwnersCount(), 2);
    // Takes out one listing and one owner entry; x is destroyed when the second call removes the
    // last one.
    e.FreeElement(x);
    EXPECT_EQ(gDestroyed, 0);
    EXPECT_EQ(e.GetCount(), 1);
    EXPECT_EQ(x->GetOwnersCount(), 1);
    e.FreeElement(x);
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_EQ(e.GetCount(), 0);
}

TEST_F(EntityTest, SharedChildSurvivesFirstOwner) {
    auto* a = new TOwnerEntity();
    auto* b = new TOwnerEntity();
    auto* x = new TCountedOwner();
    a->SetNextElement(x);
    b->SetNextElement(x);
    a->FreeAll();
    EXPECT_EQ(gDestroyed, 0);
    EXPECT_EQ(x->GetOwnersCount(), 1);
    // a is empty by now, so x goes with b, its last owner.
    delete a;
    delete b;
    EXPECT_EQ(gDestroyed, 1);
}

TEST_F(EntityTest, PlainElementListedTwiceIsDestroyedOnce) {
    auto* e = new TEntity();
    auto* x = new TCounted();
    // A plain element has no owners list to count its listings, so the entity has to see for
    // itself that both entries are one object.
    e->SetNextElement(x);
    e->SetNextElement(x);
    e->FreeAll();
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_EQ(e->GetCount(), 0);
    auto* y = new TCounted();
    e->SetNextElement(y);
    e->SetNextElement(new TElement());
    e->SetNextElement(y);
    // The list is [y, other, y]. Freeing y takes out both entries, so no pointer to the destroyed
    // element stays and one child is left.
    e->FreeElement(y);
    EXPECT_EQ(gDestroyed, 2);
    EXPECT_EQ(e->GetCount(), 1);
    delete e;
}

TEST_F(EntityTest, PlainElementHeldByTwoEntitiesLeavesNoDanglingHolder) {
    TEntity a;
    TEntity b;
    auto* x = new TCounted();
    a.SetNextElement(x);
    b.SetNextElement(x);
    // x cannot know that b holds it too, so it is destroyed now and has to vanish from b as well.
    a.FreeAll();
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_EQ(b.GetCount(), 0);
    // A plain child of a child entity that is also held directly.
    auto* parent = new TEntity();
    auto* inner = new TEntity();
    auto* y = new TCounted();
    parent->SetNextElement(y);
    parent->SetNextElement(inner);
    // y is now held by parent and by parent's child. Deleting parent must destroy it once: the
    // counter goes from 1 to 2.
    inner->SetNextElement(y);
    delete parent;
    EXPECT_EQ(gDestroyed, 2);
}

TEST_F(EntityTest, QuickEntityNeverDestroysWhatItIndexes) {
    TEntity holder;
    auto* x = new TCountedOwner();
    holder.SetNextElement(x);
    {
        TQuickEntity quick;
        quick.SetNextElement(x);
        quick.SetNextElement(x);
        // The index adds no owner entry: the single one is the holder's.
        EXPECT_EQ(x->GetOwnersCount(), 1);
        quick.FreeAll();
        EXPECT_EQ(quick.GetCount(), 0);
        // Filled again so that the destructor at the end of the block meets a list with an entry
        // in it.
        quick.SetNextElement(x);
    }
    EXPECT_EQ(gDestroyed, 0);
    TQuickEntity quick;
    quick.SetNextElement(x);
    // Writing this property is a command: "False" does nothing, "True" empties the list.
    SetPropertyByName(&quick, "ClearIt", "False");
    EXPECT_EQ(quick.GetCount(), 1);
    SetPropertyByName(&quick, "ClearIt", "True");
    EXPECT_EQ(quick.GetCount(), 0);
    // An element destroyed elsewhere leaves the index too.
    quick.SetNextElement(x);
    // Destroys x, which has no owner entry for quick, and yet quick must not keep the pointer.
    holder.FreeAll();
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_EQ(quick.GetCount(), 0);
}

TEST_F(EntityTest, FindElementByNameIgnoresCzechCase) {
    TEntity e;
    auto* c = new TNameElement();
    // The first letter has a háček: its upper-case form matches, while a plain "c" does not.
    c->SetName("čtverec");
    e.SetNextElement(new TNameElement());
    e.SetNextElement(c);
    EXPECT_EQ(e.FindElementByName("Čtverec"), c);
    EXPECT_EQ(e.FindElementByName("ČTVEREC"), c);
    EXPECT_EQ(e.FindElementByName("ctverec"), nullptr);
    // A class search also accepts derived classes and returns the first child that fits, so both
    // classes give child 0.
    EXPECT_EQ(e.FindElementByClass(ClassOf<TNameElement>()), e.GetElement(0));
    EXPECT_EQ(e.FindElementByClass(ClassOf<TElement>()), e.GetElement(0));
    EXPECT_EQ(e.CountOfClass(ClassOf<TElement>()), 2);
    EXPECT_EQ(e.FindElementByClass(ClassOf<TEntity>()), nullptr);
}

TEST_F(EntityTest, WholeSizeCountsOnceWholeCountTwice) {
    TEntity root;
    auto* shared = new TOwnerElement();
    auto* inner = new TOwnerEntity();
    root.SetNextElement(shared);
    root.SetNextElement(shared);
    root.SetNextElement(inner);
    inner->SetNextElement(shared);
    // shared is listed three times in the tree but its size is added once.
    EXPECT_EQ(root.GetWholeSize(), root.GetSize() + shared->GetSize() + inner->GetSize());
    // Counts listings, not objects: three entries in root and one in inner, so shared counts three
    // times.
    EXPECT_EQ(root.GetWholeCount(), 3 + 1);
    EXPECT_EQ(GetPropertyValueByName(&root, "WholeCount"), "4");
}

TEST_F(EntityTest, EnvelopeSharesOwnedChildrenAndWrapsPlainOnes) {
    TOwnerEntity e;
    e.SetName("E");
    auto* shared = new TOwnerEntity();
    shared->SetName("S");
    // Unlike shared, this one has no owners list and could not survive a second holder; the
    // envelope gets a wrapper of it instead of the element itself.
    auto* plain = new TEntity();
    plain->SetNextElement(new TElement());
    e.SetNextElement(shared);
    e.SetNextElement(plain);
    auto* env = static_cast<TEntity*>(e.CreateEnvelope());
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->GetName(), "Obálka: E");
    ASSERT_EQ(env->GetCount(), 2);
    EXPECT_EQ(env->GetElement(0), shared);
    auto* wrapped = As<TEntity>(env->GetElement(1));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_NE(wrapped, plain);
    EXPECT_EQ(wrapped->ClassType(), ClassOf<TEntity>());
    // Wrapping goes on downward: the one child of plain has an envelope of its own.
    EXPECT_EQ(wrapped->GetCount(), 1);
    EXPECT_NE(wrapped->GetElement(0), plain->GetElement(0));
    EXPECT_EQ(shared->GetOwnersCount(), 2);
    // shared loses the owner entry it got from the envelope and lives on with e.
    delete env;
    EXPECT_EQ(shared->GetOwnersCount(), 1);
}

TEST_F(EntityTest, AliasesReplaceAndFallBack) {
    TOwnerEntity e;
    auto* first = new TCountedOwner();
    auto* second = new TCountedOwner();
    auto* named = new TNameElement();
    named->SetName("plain");
    e.SetNextElement(named);
    e.SetAliased("Vstup", first);
    EXPECT_EQ(e.FindAliased("vstup"), first);
    // The alias has one element at a time: the former one is destroyed along with its listing.
    e.SetAliased("Vstup", second);
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_EQ(e.FindAliased("Vstup"), second);
    // No alias has this text, so the child with that name is returned.
    EXPECT_EQ(e.FindAliased("plain"), named);
    EXPECT_EQ(e.FindAliased("none"), nullptr);
    // Setting the element that already has the alias must not free it as a former one; it stays
    // and is the last child.
    e.SetAliased("Vstup", second);
    EXPECT_EQ(e.FindAliased("Vstup"), second);
    EXPECT_EQ(e.IndexOf(second), e.GetLastIndex());
    // An alias whose element is gone reads nil and falls back to the children.
    e.FreeElement(second);
    EXPECT_EQ(e.FindAliased("Vstup"), nullptr);
}

TEST_F(EntityTest, DestroyingOwnerEntityWithNonEntityOwner) {
    auto* e = new TOwnerEntity();
    TElement notAnEntity;
    TOwnerEntity realOwner;
    realOwner.SetNextElement(e);
    // An owner that is no entity has no child list to leave. The destructor reports it and still
    // takes e out of realOwner.
    e->AddOwner(&notAnEntity);
    delete e;
    EXPECT_EQ(ui.LastText(), "TOwnerEntity.Destroy: Špatný vlastník");
    EXPECT_EQ(realOwner.GetCount(), 0);
}

TEST_F(EntityTest, GetOwnerReportsInvalidOwners) {
    TOwnerEntity e;
    e.SetName("X");
    TElement plain;
    // Both owners are invalid, each in its own way: GetOwner gives nullptr for either but shows a
    // different text.
    e.AddOwner(nullptr);
    e.AddOwner(&plain);
    EXPECT_EQ(e.GetOwner(0), nullptr);
    EXPECT_EQ(ui.LastText(), "TOwnerEntity(X).GetOwner: Objekt vlastníka je prázdný");
    EXPECT_EQ(e.GetOwner(1), nullptr);
    EXPECT_EQ(ui.LastText(), "TOwnerEntity(X).GetOwner: Objekt vlastníka není TEntity");
    // plain is destroyed before e, so the invalid owners are taken off while both still exist.
    e.RemoveOwner(nullptr);
    e.RemoveOwner(&plain);
}

TEST_F(EntityTest, CommandPropertiesBuildLists) {
    TOwnerEntity source;
    auto* a = new TOwnerElement();
    auto* b = new TOwnerElement();
    source.SetNextElement(a);
    source.SetNextElement(b);
    TOwnerEntity target;
    // Property values are texts, so an object is passed as its reference number.
    const std::string ref = std::to_string(ReferenceNumberOf(&source));
    SetPropertyByName(&target, "AddAllFromRev", ref);
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetElement(0), b);
    // Appends in the source's order, so the list goes from [b, a] to [b, a, a, b].
    SetPropertyByName(&target, "AddAllFrom", ref);
    EXPECT_EQ(target.GetElement(2), a);
    // Takes out the first a, leaving [b, a, b]. Its two owner entries are one from source and one
    // from target.
    SetPropertyByName(&target, "ElementToRemove", std::to_string(ReferenceNumberOf(a)));
    EXPECT_EQ(target.GetCount(), 3);
    EXPECT_EQ(a->GetOwnersCount(), 2);
    SetPropertyByName(&target, "NextElement", std::to_string(ReferenceNumberOf(a)));
    EXPECT_EQ(target.GetCount(), 4);
    // Frees the first b of [b, a, b, a], leaving [a, b, a]. b itself survives, as source and
    // target still own it.
    SetPropertyByName(&target, "ElementToFree", std::to_string(ReferenceNumberOf(b)));
    EXPECT_EQ(target.IndexOf(b), 1);
    // Adding an entity's children to itself takes the children it had.
    target.SetAddAllFrom(&target);
    EXPECT_EQ(target.GetCount(), 6);
}

TEST_F(EntityTest, NewElementAndFindOrAddNamed) {
    TOwnerEntity e;
    // The class name is found in whatever letter case; the new element gets the given name and is
    // added as a child.
    TElement* x = e.NewElement("townerentity", "Les");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->ClassType(), ClassOf<TOwnerEntity>());
    EXPECT_EQ(x->GetName(), "Les");
    // An unknown class gives nullptr and adds nothing, so the count stays 1.
    EXPECT_EQ(e.NewElement("TNoSuchClass", "x"), nullptr);
    EXPECT_EQ(e.GetCount(), 1);
    // "Les" answers for "les", so nothing is added. "Pole", which no child bears, brings in a new
    // child.
    EXPECT_EQ(e.FindOrAddNamed(ClassOf<TNameElement>(), "les"), x);
    TElement* y = e.FindOrAddNamed(ClassOf<TNameElement>(), "Pole");
    EXPECT_EQ(y->GetName(), "Pole");
    EXPECT_EQ(e.GetCount(), 2);
}

TEST_F(EntityTest, ReplaceElementKeepsFieldChild) {
    TOwnerEntity e;
    // ReplaceElement keeps a field and the child list in step; starting from nullptr there is
    // nothing to free.
    TCountedOwner* slot = nullptr;
    auto* first = new TCountedOwner();
    e.ReplaceElement(slot, first);
    EXPECT_EQ(slot, first);
    EXPECT_EQ(e.GetCount(), 1);
    // The same element again has to be left alone, or the field would point to a destroyed one.
    e.ReplaceElement(slot, first);
    EXPECT_EQ(e.GetCount(), 1);
    EXPECT_EQ(gDestroyed, 0);
    auto* second = new TCountedOwner();
    e.ReplaceElement(slot, second);
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_EQ(slot, second);
    EXPECT_EQ(e.GetCount(), 1);
}

TEST_F(EntityTest, FreeAllOfManyChildrenRunsTheMessageLoop) {
    // Made after the fixture's own, this one receives the message loop turns that are counted
    // below.
    ui::ScriptedServices services;
    TEntity e;
    // Sits just past the limit: freeing 201 children gives one turn, freeing 200 gives none, so
    // the total stays 1.
    for (int i = 0; i < 201; ++i) e.SetNextElement(new TElement());
    e.FreeAll();
    EXPECT_EQ(services.turns, 1);
    for (int i = 0; i < 200; ++i) e.SetNextElement(new TElement());
    e.FreeAll();
    EXPECT_EQ(services.turns, 1);
}

TEST_F(EntityTest, EnvelopeEntityPassesSearchesToItsOwner) {
    TOwnerEntity owner;
    owner.SetName("Technologie");
    auto* envelope = new TEnvelopeEntity();
    owner.SetNextElement(envelope);
    auto* tool = new TOwnerElement();
    envelope->SetNextElement(tool);
    // The envelope says it has no owner although it is a child of owner; the real one is kept
    // apart and read by EnvelopedOwner.
    EXPECT_TRUE(envelope->HasNoOwner());
    EXPECT_EQ(envelope->EnvelopedOwner(), &owner);
    EXPECT_EQ(tool->FindUpByClass(ClassOf<TOwnerEntity>()), &owner);
    EXPECT_EQ(envelope->FindOwnerByClass(ClassOf<TOwnerEntity>()), &owner);
    // Asked for its own class the envelope returns itself, and for a class it lacks it goes on to
    // its owner.
    EXPECT_EQ(envelope->FindOwnerByClass(ClassOf<TEnvelopeEntity>()), envelope);
    // The strict search wants the match to be owned by owner, and the envelope lists no owner.
    EXPECT_EQ(envelope->FindUpByClassStrict(ClassOf<TEnvelopeEntity>(), &owner), nullptr);
    auto* inner = new TOwnerEntity();
    envelope->SetNextElement(inner);
    // inner is of the wanted class but does not count as its own owner; the search passes through
    // the envelope to owner.
    EXPECT_EQ(inner->FindOwnerByClass(ClassOf<TOwnerEntity>()), &owner);
    EXPECT_EQ(inner->FindOwnerByName("Technologie"), &owner);
}

namespace {

// Its constructor sets up a child; its envelope constructor does not.
class TWithSetUp : public Derive<TWithSetUp, TOwnerEntity> {
public:
    TWithSetUp() { SetNextElement(new TNameElement()); }
    explicit TWithSetUp(TEnvelopeTag t) : Derive(t) {}
};

// One level further down, so that the envelope tag has to be handed on through the whole chain of
// constructors.
class TWithSetUpMoje : public Derive<TWithSetUpMoje, TWithSetUp> {
public:
    TWithSetUpMoje() = default;
    explicit TWithSetUpMoje(TEnvelopeTag t) : Derive(t) {}
};

}  // namespace

TEST_F(EntityTest, EnvelopeRunsNoConstructorSetUp) {
    TWithSetUpMoje e;
    ASSERT_EQ(e.GetCount(), 1);
    TElement* env = e.CreateEnvelope();
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->ClassType(), ClassOf<TWithSetUpMoje>());
    EXPECT_EQ(env->ID, 0);
    EXPECT_EQ(env->GetName(), "Obálka: TWithSetUpMoje");
    // Only the envelope of the constructor's plain child, none of its own making.
    EXPECT_EQ(static_cast<TEntity*>(env)->GetCount(), 1);
    // The child in the envelope is a wrapper, not the original, so both can be destroyed
    // independently.
    EXPECT_NE(static_cast<TEntity*>(env)->GetElement(0), e.GetElement(0));
    delete env;
}

namespace {

// Records written values; reads them back in the same order.
class TMemoryStream : public TValueReader, public TValueWriter {
public:
    enum Kind { Int, Str, Begin, End };
    // i is set for Int and s for Str; the two list marks carry neither.
    struct Value {
        Kind kind;
        int i;
        std::string s;
    };
    std::vector<Value> values;
    // Position of the next read. Writes append at the end and leave it alone.
    std::size_t at = 0;

    void WriteInteger(std::int32_t v) override { values.push_back({Int, v, {}}); }
    void WriteString(const std::string& v) override { values.push_back({Str, 0, v}); }
    void WriteListBegin() override { values.push_back({Begin, 0, {}}); }
    void WriteListEnd() override { values.push_back({End, 0, {}}); }
    // Takes the next value without looking at its kind; reading past the end raises through
    // vector's at.
    std::int32_t ReadInteger() override { return values.at(at++).i; }
    std::string ReadString() override { return values.at(at++).s; }
    void ReadListBegin() override { ++at; }
    void ReadListEnd() override { ++at; }
    // Looks without moving on, so the end mark is still there for ReadListEnd to step over.
    bool EndOfList() override { return values.at(at).kind == End; }
};

}  // namespace

TEST_F(EntityTest, ComponentStreamRecord) {
    TNameEntity e;
    e.SetName("Porost");
    // Children are written by their ID, so the IDs have to be set before WriteData: 0 and 1 are
    // the places of a and b in the table below.
    e.ID = 2;
    auto* a = new TNameElement();
    a->ID = 0;
    auto* b = new TElement();
    b->ID = 1;
    e.SetNextElement(a);
    e.SetNextElement(b);
    TMemoryStream stream;
    e.WriteData(stream);
    // The record is the class name, ID 2, list begin, 0, 1, list end and the name.
    ASSERT_EQ(stream.values.size(), 7u);
    EXPECT_EQ(stream.values[0].s, "TNameEntity");
    EXPECT_EQ(stream.values[1].i, 2);
    EXPECT_EQ(stream.values[3].i, 0);
    EXPECT_EQ(stream.values[4].i, 1);
    EXPECT_EQ(stream.values[6].s, "Porost");
    // Reading skips the class name, which the reader has consumed to create the element.
    TQuickEntity table;
    table.SetNextElement(a);
    table.SetNextElement(b);
    TNameEntity copy;
    stream.at = 1;
    copy.ReadData(stream, &table);
    EXPECT_EQ(copy.ID, 2);
    EXPECT_EQ(copy.GetName(), "Porost");
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetElement(1), b);
    // a and b belong to e, so copy lets go of them before its destructor could destroy them too.
    copy.ClearList();
    table.ClearList();
}

// Every change of a child list moves its version, those that keep the count as well, and so
// does a child destroyed elsewhere; a removal that finds nothing leaves it.
TEST_F(EntityTest, ListVersionMovesWithEveryChangeOfTheChildren) {
    // Three of these are the starting children and the fourth is the stranger. TQuickEntity
    // destroys no children, so they can live in a vector.
    std::vector<TElement> prvky(4);
    struct Zmena {
        const char* jmeno;
        std::function<void(TQuickEntity&)> zmen;
        // Whether the version is expected to move. Putting the same element back counts as a
        // change, although the content stays equal.
        bool meni;
    };
    const std::vector<Zmena> zmeny{
        {"add", [&](TQuickEntity& e) { e.SetNextElement(&prvky[3]); }, true},
        {"insert", [&](TQuickEntity& e) { e.InsertElement(0, &prvky[3]); }, true},
        {"put another", [&](TQuickEntity& e) { e.PutElement(1, &prvky[3]); }, true},
        {"put the same", [&](TQuickEntity& e) { e.PutElement(1, &prvky[1]); }, true},
        {"delete", [](TQuickEntity& e) { e.RemoveElementAt(1); }, true},
        {"remove", [&](TQuickEntity& e) { e.SetElementToRemove(&prvky[2]); }, true},
        {"remove absent", [&](TQuickEntity& e) { e.SetElementToRemove(&prvky[3]); }, false},
        {"clear", [](TQuickEntity& e) { e.ClearList(); }, true},
    };
    for (const Zmena& z : zmeny) {
        TQuickEntity e;
        // 0 stands for an entity that has had no list yet.
        EXPECT_EQ(e.ListVersion(), 0u) << z.jmeno;
        for (int i = 0; i < 3; ++i) e.SetNextElement(&prvky[static_cast<std::size_t>(i)]);
        const std::uint32_t pred = e.ListVersion();
        z.zmen(e);
        // Compares for a difference, not for a step of one: how far a change moves the version is
        // left open.
        EXPECT_EQ(e.ListVersion() != pred, z.meni) << z.jmeno;
    }
    TQuickEntity e;
    auto* dite = new TElement();
    e.SetNextElement(dite);
    const std::uint32_t pred = e.ListVersion();
    // The element takes itself out of the list when destroyed, and that must move the version as
    // well.
    delete dite;
    EXPECT_EQ(e.GetCount(), 0);
    EXPECT_NE(e.ListVersion(), pred);
}

// The child list keeps its first items in place and moves to the heap past them: every change
// gives what a plain array gives, on either side of that point.
TEST(SuperList, ChangesOnBothSidesOfTheItemsHeldInPlace) {
    // Few enough elements that the same one is often listed twice, which tests that Remove and
    // IndexOf take the first occurrence.
    std::vector<TElement> prvky(24);
    std::mt19937 nahoda(44);
    for (int kolo = 0; kolo < 200; ++kolo) {
        TSuperList seznam;
        std::vector<TElement*> vzor;
        for (int krok = 0; krok < 40; ++krok) {
            TElement* prvek = &prvky[nahoda() % prvky.size()];
            const int n = static_cast<int>(vzor.size());
            // Half of the cases add an item and two take one out, so over 40 steps the list tends
            // to pass the 4 items held in place and can drop back below.
            switch (nahoda() % 6) {
                case 0:
                case 1:
                    seznam.Add(prvek);
                    vzor.push_back(prvek);
                    break;
                case 2: {
                    // May equal the count: with 4 items the index runs from 0 to 4, and 4 appends,
                    // which also makes a full list grow.
                    const int i = static_cast<int>(nahoda() % (n + 1));
                    seznam.Insert(i, prvek);
                    vzor.insert(vzor.begin() + i, prvek);
                    break;
                }
                case 3:
                    // An empty list has no valid index, and the remainder by 0 would be undefined.
                    if (n > 0) {
                        const int i = static_cast<int>(nahoda() % n);
                        seznam.Delete(i);
                        vzor.erase(vzor.begin() + i);
                    }
                    break;
                case 4: {
                    const auto it = std::find(vzor.begin(), vzor.end(), prvek);
                    // Worked out before the erase, as Remove returns the index the item had, or -1
                    // when it is not listed.
                    const int i = it == vzor.end() ? -1 : static_cast<int>(it - vzor.begin());
                    ASSERT_EQ(seznam.Remove(prvek), i);
                    if (i >= 0) vzor.erase(it);
                    break;
                }
                case 5:
                    if (n > 0) {
                        const int i = static_cast<int>(nahoda() % n);
                        seznam.Put(i, prvek);
                        vzor[static_cast<std::size_t>(i)] = prvek;
                    }
                    break;
            }
            ASSERT_EQ(seznam.Count(), static_cast<int>(vzor.size()));
            // Iterates over the raw pointers, whereas the loop below goes through the checked Get;
            // both have to follow the items to the heap.
            ASSERT_TRUE(std::equal(seznam.begin(), seznam.end(), vzor.begin(), vzor.end()));
            for (int i = 0; i < seznam.Count(); ++i) ASSERT_EQ(seznam.Get(i), vzor[static_cast<std::size_t>(i)]);
            const auto it = std::find(vzor.begin(), vzor.end(), prvek);
            ASSERT_EQ(seznam.IndexOf(prvek), it == vzor.end() ? -1 : static_cast<int>(it - vzor.begin()));
        }
        const int n = seznam.Count();
        EXPECT_THROW(seznam.Get(n), EListError);
        EXPECT_THROW(seznam.Get(-1), EListError);
        // Insert accepts an index equal to the count, so its first bad index is n + 1, while for
        // Get and Delete it is n.
        EXPECT_THROW(seznam.Insert(n + 1, nullptr), EListError);
        EXPECT_THROW(seznam.Delete(n), EListError);
        // Clear sets the count to 0 but keeps the array it has, so the next Add has to land at
        // index 0 again.
        seznam.Clear();
        EXPECT_EQ(seznam.Count(), 0);
        seznam.Add(&prvky[0]);
        EXPECT_EQ(seznam.Get(0), &prvky[0]);
    }
}
