/*
 * Checks the single element: its name, size, owners list, searches upward, visit marks, property
 * texts, envelopes and messages. Owner links and child entries are two sides of one relation, and
 * several tests set up one side by hand or put children on the stack. Those tests undo their links
 * before the scope ends, because locals are destroyed in reverse order and a list must not reach
 * an element that is gone. The owners list is also run against a std::vector over random
 * operations. The message test replaces the shared seam and puts the saved one back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "framework/core/entity.h"
#include "framework/core/message_seam.h"
#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"
#include "platform/ui/service/ui_service.h"

namespace {

// An element whose property texts are set directly, for the text conversions.
class TTextHolder : public Derive<TTextHolder, TNameElement> {
public:
    std::string Text;
    static void Publish(TPublisher<TTextHolder>& p) { p.Prop("Text", &TTextHolder::Text); }
};

}  // namespace

TEST(Element, NewElementDefaults) {
    TElement e;
    // The constructor sets -1; an envelope, which skips that set-up, shows 0 instead.
    EXPECT_EQ(e.ID, -1);
    EXPECT_EQ(e.GetOwnersCount(), 0);
    EXPECT_EQ(e.GetName(), "TElement");
    EXPECT_EQ(GetPropertyValueByName(&e, "ID"), "-1");
    // With no children the whole size is the element's own.
    EXPECT_EQ(e.GetWholeSize(), e.GetSize());
    EXPECT_EQ(PropertyNameAt(&e, 0), "ID");
    EXPECT_EQ(PropertyNameAt(&e, 1), "Name");
    EXPECT_EQ(GetPropertyValueByName(&e, "name"), "TElement");
    EXPECT_EQ(GetPropertyValueByName(&e, "NAME"), "TElement");
    EXPECT_EQ(GetPropertyValueByName(&e, "_classname"), "TElement");
    // A plain TElement stores no name: the call changes nothing and the class name is still the
    // answer.
    e.SetName("ignored");
    EXPECT_EQ(e.GetName(), "TElement");
}

TEST(Element, NameStoredAndCleared) {
    TNameElement e;
    e.SetName("Smrk");
    EXPECT_EQ(e.GetName(), "Smrk");
    EXPECT_TRUE(e.IsNameStored());
    // Taken while "Smrk" is stored, so clearing the name lowers the size by its 4 characters.
    const int named = e.GetSize();
    e.SetName("");
    EXPECT_EQ(e.GetName(), "TNameElement");
    EXPECT_FALSE(e.IsNameStored());
    // The 1 for the terminator counts with and without a name; the name counts by characters.
    EXPECT_EQ(named - e.GetSize(), 4);
}

TEST(Element, OwnersListOrderAndOccurrences) {
    TOwnerElement e;
    TEntity a, b, c;
    // Index 0 appends, other indexes insert: [a], then [a, b], then c at 1 gives [a, c, b].
    e.InsertOwner(0, &a);
    e.InsertOwner(0, &b);
    e.InsertOwner(1, &c);
    ASSERT_EQ(e.GetOwnersCount(), 3);
    EXPECT_EQ(e.GetOwner(0), &a);
    EXPECT_EQ(e.GetOwner(1), &c);
    EXPECT_EQ(e.GetOwner(2), &b);
    // An index equal to the count reads as nullptr, a negative one raises.
    EXPECT_EQ(e.GetOwner(3), nullptr);
    EXPECT_THROW(e.GetOwner(-1), EListError);
    // a is now listed twice, [a, c, b, a]. One RemoveOwner takes one occurrence, so the count is 3
    // again and a still owns e.
    e.AddOwner(&a);
    e.RemoveOwner(&a);
    EXPECT_EQ(e.GetOwnersCount(), 3);
    EXPECT_TRUE(e.IsOwnedBy(&a));
    // The entities are destroyed before e, which therefore gives them up first.
    e.RemoveOwner(&a);
    e.RemoveOwner(&b);
    e.RemoveOwner(&c);
    EXPECT_TRUE(e.HasNoOwner());
}

// The owners list holds its first owner in place and moves to the heap for a second: over
// random operations it answers as a plain list does (index 0 of Insert appends).
TEST(Element, OwnersListMatchesAPlainList) {
    TEntity pool[4];
    // The fixed seed repeats the same operations in each run, so a failure can be reproduced.
    std::mt19937 random(17);
    for (int round = 0; round < 300; ++round) {
        TOwnersList list;
        std::vector<TElement*> model;
        // Kept apart from the count: a list emptied by Remove still exists, and only Free ends it.
        bool exists = false;
        for (int step = 0; step < 12; ++step) {
            const int op = static_cast<int>(random() % 6);
            // Nil is an owner like any other here.
            const int k = static_cast<int>(random() % 5);
            TElement* owner = k == 4 ? nullptr : &pool[k];
            const int count = static_cast<int>(model.size());
            if (op == 0) {
                list.Add(owner);
                model.push_back(owner);
                exists = true;
            } else if (op == 1) {
                // Reaches one past the valid range on both sides. With 2 owners the index runs
                // from -1 to 3: -1 and 3 raise, 0 and 2 append, 1 inserts.
                const int index = static_cast<int>(random() % static_cast<unsigned>(count + 3)) - 1;
                // Set before the index is looked at, since an Insert that raises has brought the
                // list into being too.
                exists = true;
                if (index == 0) {
                    list.Insert(0, owner);
                    model.push_back(owner);
                } else if (index < 0 || index > count) {
                    EXPECT_THROW(list.Insert(index, owner), EListError);
                } else {
                    list.Insert(index, owner);
                    model.insert(model.begin() + index, owner);
                }
            } else if (op == 2 || op == 3) {
                // Removing an owner that is absent changes nothing and creates no list, so exists
                // stays as it was.
                list.Remove(owner);
                auto it = std::find(model.begin(), model.end(), owner);
                if (it != model.end()) model.erase(it);
            } else if (op == 4 && random() % 4 == 0) {
                list.Free();
                model.clear();
                exists = false;
            }
            ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
            ASSERT_EQ(list.Exists(), exists);
            for (int i = 0; i < list.Count(); ++i) ASSERT_EQ(list.At(i), model[static_cast<std::size_t>(i)]);
            // At is stricter than GetOwner of an element: an index equal to the count raises here.
            EXPECT_THROW(list.At(list.Count()), EListError);
            EXPECT_THROW(list.At(-1), EListError);
            for (int j = 0; j < 5; ++j) {
                TElement* o = j == 4 ? nullptr : &pool[j];
                ASSERT_EQ(list.Contains(o), std::find(model.begin(), model.end(), o) != model.end());
            }
        }
    }
}

TEST(Element, CanBeFreedByOwnerCount) {
    auto* e = new TOwnerElement();
    TOwnerEntity a, b;
    // Holds with no owner or with one; a second owner makes it false.
    EXPECT_TRUE(e->CanBeFreed());
    a.SetNextElement(e);
    EXPECT_TRUE(e->CanBeFreed());
    b.SetNextElement(e);
    EXPECT_FALSE(e->CanBeFreed());
    // The first owner only unlinks it; the last one destroys it (the sanitizer run proves it).
    a.FreeAll();
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(e->GetOwnersCount(), 1);
    EXPECT_EQ(e->GetOwner(0), &b);
    // b is the last owner, so e must not be used after this call.
    b.FreeAll();
    EXPECT_EQ(b.GetCount(), 0);
}

TEST(Element, DestroyedOwnerElementLeavesEveryOwner) {
    TEntity a, b;
    auto* e = new TOwnerElement();
    a.SetNextElement(e);
    b.SetNextElement(e);
    // Listed twice in b: the destructor has to take out both entries, not just the first.
    b.SetNextElement(e);
    delete e;
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(b.GetCount(), 0);
}

TEST(Element, UpwardSearches) {
    TOwnerEntity top, middle;
    top.SetName("top");
    auto* leaf = new TOwnerElement();
    top.SetNextElement(&middle);
    middle.SetNextElement(leaf);
    // The search starts at the element itself, so middle and leaf can each be their own answer; a
    // class that nothing on the way up has gives nullptr.
    EXPECT_EQ(leaf->FindUpByClass(ClassOf<TOwnerEntity>()), &middle);
    EXPECT_EQ(middle.FindUpByClass(ClassOf<TOwnerEntity>()), &middle);
    EXPECT_EQ(leaf->FindUpByClass(ClassOf<TOwnerElement>()), leaf);
    EXPECT_EQ(leaf->FindUpByClass(ClassOf<TQuickEntity>()), nullptr);
    // Looks one level up and compares letter case: top is the owner of middle, not of leaf.
    EXPECT_EQ(leaf->FindOwnerByName("top"), nullptr);
    EXPECT_EQ(middle.FindOwnerByName("top"), &top);
    EXPECT_EQ(middle.FindOwnerByName("TOP"), nullptr);
    // middle is of the class but not owned by leaf: Strict stops, OwnedBy goes on above it.
    EXPECT_EQ(middle.FindUpByClassStrict(ClassOf<TOwnerEntity>(), leaf), nullptr);
    // Above middle comes top, which is of the class but not owned by leaf either, so the search
    // runs out.
    EXPECT_EQ(middle.FindUpByClassOwnedBy(ClassOf<TOwnerEntity>(), leaf), nullptr);
    EXPECT_EQ(middle.FindUpByClassOwnedBy(ClassOf<TNameEntity>(), &top), &middle);
    EXPECT_EQ(leaf->FindUpByClassStrict(ClassOf<TOwnerEntity>(), &top), &middle);
    EXPECT_EQ(leaf->FindUpByClassOwnedBy(ClassOf<TOwnerEntity>(), &top), &middle);
    EXPECT_EQ(leaf->FindUp<TOwnerEntity>(), &middle);
    // leaf is destroyed with its only owner. middle is on the stack and must not be destroyed by
    // top, so top drops its entry without freeing it, and the link back to top is removed by hand.
    middle.FreeAll();
    top.ClearList();
    middle.RemoveOwner(&top);
}

TEST(Element, UpwardSearchEndsInAnOwnersCycle) {
    TOwnerEntity a, b;
    a.SetNextElement(&b);
    b.SetNextElement(&a);
    // Neither entity is of the wanted class, so the search has to go all the way round and still
    // stop.
    EXPECT_EQ(a.FindUpByClass(ClassOf<TQuickEntity>()), nullptr);
    EXPECT_EQ(a.FindUpByClassOwnedBy(ClassOf<TQuickEntity>(), &b), nullptr);
    EXPECT_EQ(a.FindUpByClassStrict(ClassOf<TQuickEntity>(), &b), nullptr);
    // The cycle is cut before the destructors run, as each entity would otherwise hold the other
    // as a child.
    a.SetElementToRemove(&b);
    b.SetElementToRemove(&a);
}

TEST(Element, VisitMarks) {
    int previous = VisitMark();
    for (int i = 0; i < 200; ++i) {
        int mark = NewVisitMark();
        EXPECT_LT(mark, 0);
        // Marks stay within -31999 to -1, and a new one differs from the one before it.
        EXPECT_GE(mark, -31999);
        EXPECT_NE(mark, previous);
        previous = mark;
    }
    TElement e;
    // MarkAll takes a new mark and leaves it in the ID, so the element's earlier ID is
    // overwritten.
    e.MarkAll();
    int first = e.ID;
    e.MarkAll();
    EXPECT_NE(e.ID, first);
    EXPECT_EQ(e.ID, VisitMark());
}

TEST(Element, PropertyTextConversions) {
    TTextHolder h;
    // One text read both ways. Numbers take the leading digits ("12abc" is 12, "$10" is hex 16)
    // and fall back to 0; for true a single "T" is enough, while "ANO" is false.
    struct Case {
        const char* text;
        int integer;
        bool boolean;
    } cases[] = {
        {"12abc", 12, false}, {"abc", 0, false}, {"true", 0, true}, {"ANO", 0, false},
        {"  -5", -5, false},  {"$10", 16, false}, {"T", 0, true},   {"", 0, false},
    };
    for (const auto& c : cases) {
        h.Text = c.text;
        EXPECT_EQ(h.GetPropertyInteger("Text"), c.integer) << c.text;
        EXPECT_EQ(h.GetPropertyBoolean("text"), c.boolean) << c.text;
    }
    h.SetPropertyBoolean("Text", true);
    EXPECT_EQ(h.Text, "TRUE");
    h.SetPropertyInteger("Text", -3);
    EXPECT_EQ(h.Text, "-3");
    EXPECT_TRUE(h.HasProperty("TEXT"));
    EXPECT_FALSE(h.HasProperty("Missing"));
    // An unknown property reads as "" and so as 0; writing to it is ignored without an error.
    EXPECT_EQ(h.GetPropertyText("Missing"), "");
    h.SetPropertyText("Missing", "x");
    EXPECT_EQ(h.GetPropertyInteger("Missing"), 0);
}

TEST(Element, EnvelopeSkipsConstructorsAndTakesName) {
    TNameElement e;
    e.SetName("Buk");
    TElement* env = e.CreateEnvelope();
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->ClassType(), ClassOf<TNameElement>());
    EXPECT_EQ(env->ID, 0);
    EXPECT_EQ(env->GetName(), "Obálka: Buk");
    delete env;
    TElement plain;
    TElement* env2 = plain.CreateEnvelope();
    // A plain element cannot hold the prefixed name, so its envelope answers with the class name.
    EXPECT_EQ(env2->GetName(), "TElement");
    delete env2;
}

TEST(Element, MessagesWithoutTransportDoNothing) {
    TOwnerElement e;
    TEntity owner;
    EXPECT_EQ(e.SendMessageTo(1, &owner, nullptr), 0);
    EXPECT_EQ(e.PostMessageTo(1, &owner, nullptr), 0);
    e.PostTextMessage(8, "x", nullptr);
    // With no transport even a null message is accepted, and it is reported as handled.
    TQuiraMessage* msg = nullptr;
    bool handled = false;
    e.PassMessageToOwners(msg, handled);
    EXPECT_TRUE(handled);
}

namespace {
struct SentRecord {
    int code;
    TElement* sender;
    TElement* receiver;
};
// Filled by the two functions set in the seam, in the order of the calls.
std::vector<SentRecord> gSent;
}  // namespace

TEST(Element, MessagesGoThroughTheSeam) {
    // The seam is shared by the whole program; this copy is put back at the end so that later
    // tests do not record here.
    TMessageSeam saved = MessageSeam();
    gSent.clear();
    MessageSeam().Send = [](int code, TElement* s, TElement* r, TElement*) {
        gSent.push_back({code, s, r});
        return 5;
    };
    MessageSeam().Post = [](int code, TElement* s, TElement* r, TElement*) {
        // Posts are stored with the code negated, which tells them from sends in one list: code 2
        // appears as -2.
        gSent.push_back({-code, s, r});
        return 0;
    };
    TOwnerElement e;
    TEntity a, b;
    e.AddOwner(&a);
    e.AddOwner(&b);
    EXPECT_EQ(e.SendMessageTo(3, &a, nullptr), 5);
    e.SendToOwners(1, nullptr);
    e.PostToOwners(2, nullptr);
    // One direct send, then a send to each of the two owners, then a post to each: 1 + 2 + 2.
    // Entries 1 and 2 are the sends and 3 and 4 the posts, both in owner order.
    ASSERT_EQ(gSent.size(), 5u);
    EXPECT_EQ(gSent[1].receiver, &a);
    EXPECT_EQ(gSent[2].receiver, &b);
    EXPECT_EQ(gSent[3].code, -2);
    EXPECT_EQ(gSent[4].sender, &e);
    MessageSeam() = saved;
    e.RemoveOwner(&a);
    e.RemoveOwner(&b);
}
