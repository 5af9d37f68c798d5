/*
 * Tests saving element graphs to model files and component streams and loading them back. Helpers
 * build file bytes by hand and sample graphs in memory; the tests compare saved bytes, compare
 * loaded values, or give damaged files to the loader and check the error. Small classes declared
 * here publish properties that have changed type, cannot be stored or are stored in another form.
 * A TWarnings object has to exist before the save or load whose warnings it is to collect.
 * Children are written before their owner, so the root is the last record, followed only by an
 * optional terminator.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/properties.h"
#include "framework/modelfile/model_reader.h"
#include "framework/modelfile/model_writer.h"
#include "model_test_classes.h"
#include "platform/rtl/format_settings.h"
#include "platform/ui/service/ui_service.h"

using namespace mftest;

namespace mftest {

// The same class as its files knew it once, and as it is now.
namespace old_schema {
// The saving side of the drift test. Each default is picked for what the new class makes of it:
// "12" reads as a number and "abc" does not, "xyz" is too long for a character, and 1.5 has no
// integer form.
class TMfDrift : public Derive<TMfDrift, TOwnerEntity> {
public:
    int Count = 3;
    std::string Note = "12";
    int Amount = 42;
    double Weight = 1.5;
    std::string Gone = "x";
    std::string Letter = "xyz";
    std::string Text = "abc";
    double Ratio = 2.5;
    int Kind = 2;
    std::string Code = "K";
    static void Publish(TPublisher<TMfDrift>& p) {
        // Spelled in capitals while the new class publishes "Count"; the value still arrives and
        // no warning follows, so names are matched without regard to case.
        p.Prop("COUNT", &TMfDrift::Count);
        p.Prop("Note", &TMfDrift::Note);
        p.Prop("Amount", &TMfDrift::Amount);
        p.Prop("Weight", &TMfDrift::Weight);
        p.Prop("Gone", &TMfDrift::Gone);
        p.Prop("Letter", &TMfDrift::Letter);
        p.Prop("Text", &TMfDrift::Text);
        p.Prop("Ratio", &TMfDrift::Ratio);
        p.Prop("Kind", &TMfDrift::Kind);
        // Declares the short string kind, where the new class has the default one for std::string.
        // The two count as the same type: the value loads without a conversion warning.
        p.Prop("Code", &TMfDrift::Code).Kind(tkString);
    }
};
}  // namespace old_schema

namespace new_schema {
// The loading side of the drift test. It must keep the class name TMfDrift, since the file's class
// entry is matched by that name; the namespaces only let both versions live in one program.
class TMfDrift : public Derive<TMfDrift, TOwnerEntity> {
public:
    // Extra is absent from the old file, so the 7 set here must survive loading. That tells an
    // untouched property from one reset to 0.
    TMfDrift() { Extra = 7; }
    int Count = 0;
    int Note = 0;
    std::string Amount;
    int Weight = 0;
    char Letter = 0;
    // Starts at -1 so that the 0 expected after loading "abc" can only come from the failed
    // conversion, not from an untouched field.
    int Text = -1;
    std::string Ratio;
    int Extra = 0;
    TElement* Kind = nullptr;
    std::string Code;
    static void Publish(TPublisher<TMfDrift>& p) {
        p.Prop("Count", &TMfDrift::Count);
        p.Prop("Note", &TMfDrift::Note);
        p.Prop("Amount", &TMfDrift::Amount);
        p.Prop("Weight", &TMfDrift::Weight);
        p.Prop("Letter", &TMfDrift::Letter);
        p.Prop("Text", &TMfDrift::Text);
        p.Prop("Ratio", &TMfDrift::Ratio);
        p.Prop("Extra", &TMfDrift::Extra);
        p.Prop("Kind", &TMfDrift::Kind);
        p.Prop("Code", &TMfDrift::Code);
    }
};
}  // namespace new_schema

// Derives from TPersistent and not from an element class, so a property pointing to it can be
// published but is refused by both the writer and the loader with a "not Element" warning.
class TMfPlain : public Derive<TMfPlain, TPersistent> {};

// Properties declared in ways a model file cannot keep.
class TMfOneWay : public Derive<TMfOneWay, TOwnerEntity> {
public:
    int GetFixed() const { return 5; }
    TMfPlain* Plain = nullptr;
    int Bad = 0;
    int GetBad() const { return Bad; }
    void SetBad(int v) {
        // Only the setter refuses 13. A test can still put 13 into the field directly, save it
        // through the getter, and have the loader meet the exception.
        if (v == 13) throw rtl::Exception("unlucky");
        Bad = v;
    }
    static void Publish(TPublisher<TMfOneWay>& p) {
        // A getter without a setter: the property is reported as one-way on saving and again on
        // loading.
        p.Prop("Fixed", &TMfOneWay::GetFixed);
        p.Prop("Plain", &TMfOneWay::Plain);
        p.Prop("Bad", &TMfOneWay::GetBad, &TMfOneWay::SetBad);
    }
};

// Values read and written in another form than they are stored in.
class TMfShown : public Derive<TMfShown, TOwnerEntity> {
public:
    std::string Code;
    int Tenths = 0;
    int Derived = 0;
    // The shown form differs from the stored one on purpose. Were the file written from this
    // getter, a Code of "X" would come back as "shown!" instead of "X!".
    std::string GetCode() const { return Code == "X" ? "shown" : Code; }
    void SetCode(const std::string& v) { Code = v + "!"; }
    int GetTenths() const { return Tenths / 10; }
    // Going through getter and setter loses the last digit: 57 is shown as 5 and set back as 50.
    // Only storing the field itself brings back 57.
    void SetTenths(int v) { Tenths = v * 10; }
    static void Publish(TPublisher<TMfShown>& p) {
        p.Prop("Code", &TMfShown::GetCode, &TMfShown::SetCode).StoredAs(&TMfShown::Code, &TMfShown::SetCode);
        p.Prop("Tenths", &TMfShown::GetTenths, &TMfShown::SetTenths).StoredAs(&TMfShown::Tenths);
        // The plain setter overwrites Tenths, while the stored form has a null writer, so loading
        // must skip it. If the setter ran on loading, the stored 58 would replace the 57 already
        // read into Tenths.
        p.Prop("Derived", [](TMfShown& s) { return s.Tenths + 1; }, [](TMfShown& s, int v) { s.Tenths = v; })
            .StoredAs([](TMfShown& s) { return s.Tenths + 1; }, nullptr);
    }
};

}  // namespace mftest

namespace {

// Tag 6 with a one-byte length, so the text may have at most 255 bytes; the size is not checked
// here.
std::string Str(const std::string& s) { return std::string{'\x06', static_cast<char>(s.size())} + s; }
// One signed byte, so the value must lie in -128..127. I8(-1), which opens a class entry, gives
// the byte 0xFF.
std::string I8(int v) { return std::string{'\x02', static_cast<char>(v)}; }
std::string Prop(const std::string& name, int kind) { return Str(name) + I8(kind); }

// The published properties every element class begins with.
std::string ElementProps() {
    // Six entries with indexes 0 to 5, so the first property a class adds itself has index 6. The
    // hand-made records rely on this: for TMfValue, 6 is N and 7 is S.
    return Prop("ID", 1) + Prop("Name", 10) + Prop("OwnersCount", 1) + Prop("Size", 1) + Prop("WholeSize", 1) +
           Prop("_ClassName", 10);
}

// The last byte opens the list of class entries and records. Whoever appends to the header must
// close that list with a zero byte.
std::string Header() { return "QRM0" + Str("TAMBORA") + Str("1.01 BETA") + Str("No comment") + "\x01"; }

class ModelFile : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so the registration has to stand being repeated within
    // one process.
    void SetUp() override { RegisterTestClasses(); }
};

// Without an owner the caller must place the new item itself, in a unique_ptr or through SetPart;
// with one it goes to the end of the owner's child list.
TMfItem* NewItem(const std::string& name, TEntity* owner = nullptr) {
    auto* item = new TMfItem();
    item->SetName(name);
    if (owner) owner->SetNextElement(item);
    return item;
}

TMfValue* NewValue(int n, TEntity* owner) {
    auto* v = new TMfValue();
    v->N = n;
    owner->SetNextElement(v);
    return v;
}

// The cast gives null when the child is of another class, which callers use as a check of the
// type.
TMfItem* ChildItem(TEntity* e, int i) { return As<TMfItem>(e->GetElement(i)); }

// root: v1, b (Link v1; child shared), c (child shared); root.Link c; root.Part "part" in place
// holding a string entity and linking b.
std::unique_ptr<TMfItem> SampleGraph() {
    auto root = std::unique_ptr<TMfItem>(NewItem("root"));
    // The numbers sit at the edges of the integer sizes: -129 is just below one signed byte, 32768
    // just above two, and 127 on the shared item is the largest that fits in one.
    root->Count = -129;
    root->Letter = static_cast<char>(0xE8);  // č in code page 1250
    root->Colour = mcBlue;
    root->Flag = true;
    root->Weight = 2.5;
    root->Title = "Žluťoučký kůň";
    root->Code = "K1";
    root->Colours = {mcRed, mcBlue};
    TMfValue* v1 = NewValue(32768, root.get());
    // One character more than a one-byte length can count, so the short string form cannot hold
    // it.
    v1->S = std::string(256, 's');
    TMfItem* b = NewItem("b", root.get());
    b->Link = v1;
    TMfItem* c = NewItem("c", root.get());
    TMfItem* shared = NewItem("shared", b);
    c->SetNextElement(shared);
    shared->Count = 127;
    // The links in this graph point to elements written before the one that holds them, as they
    // must to be resolved on loading: b after v1, root after c, and the part, written within
    // root's record, after b.
    root->Link = c;
    TMfItem* part = NewItem("part");
    auto* note = new TStringEntity();
    note->Value = "uvnitř";
    part->SetNextElement(note);
    part->Link = b;
    root->SetPart(part);
    return root;
}

}  // namespace

// Pins the file format byte by byte, first without and then with the terminator. A failure here
// means that files written earlier may no longer match what the writer produces.
TEST_F(ModelFile, ExactBytesOfASmallFile) {
    TMfValue v;
    v.N = 5;
    const std::string path = OutputPath("small.qrm");
    Save(&v, path, /*noGandalf=*/true);
    // A class entry is -1, the class name, its class id and the list of properties with their
    // kinds. Zero bytes are made with std::string(1, '\0') because a literal containing one would
    // be cut there on conversion to std::string.
    const std::string entry = I8(-1) + Str("TMfValue") + I8(0) + "\x01" + ElementProps() + Prop("N", 1) +
                              Prop("S", 10) + std::string(1, '\0');
    // Class id 0, file index 0, properties (N = 5; ID 0 and the empty S are left out), no children.
    const std::string record = I8(0) + I8(0) + "\x01" + I8(6) + I8(5) + std::string(1, '\0') + I8(0);
    EXPECT_EQ(ReadBytes(path), Header() + entry + record + std::string(1, '\0'));
    EXPECT_EQ(v.ID, 0);

    Save(&v, path);
    // The terminator is an ordinary class entry and record of its own class. It takes the next
    // class id, 1, and the next file index, 1; since that index is not 0, its ID property (index
    // 0, value 1) is written, unlike that of the value before it.
    const std::string terminator = I8(-1) + Str("TYouShallNotPass") + I8(1) + "\x01" + ElementProps() +
                                   std::string(1, '\0') + I8(1) + I8(1) + "\x01" + I8(0) + I8(1) +
                                   std::string(1, '\0') + I8(0);
    EXPECT_EQ(ReadBytes(path), Header() + entry + record + terminator + std::string(1, '\0'));
}

TEST_F(ModelFile, RoundTripKeepsClassesValuesChildrenAndSharing) {
    // Created before the save, so the check at the end covers both writing and reading.
    TWarnings warnings;
    auto root = SampleGraph();
    const std::string path = OutputPath("graph.qrm");
    Save(root.get(), path);
    std::unique_ptr<TElement> loaded(Load(path));
    auto* r = As<TMfItem>(loaded.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetName(), "root");
    EXPECT_EQ(r->Count, -129);
    // Compared as unsigned, because where char is signed the code 0xE8 is negative and would never
    // equal 232.
    EXPECT_EQ(static_cast<unsigned char>(r->Letter), 0xE8);
    EXPECT_EQ(r->Colour, mcBlue);
    EXPECT_TRUE(r->Flag);
    EXPECT_EQ(r->Weight, 2.5);
    EXPECT_EQ(r->Title, "Žluťoučký kůň");
    EXPECT_EQ(r->Code, "K1");
    // The inner parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    EXPECT_TRUE(r->Colours == (TSet<TMfColour>{mcRed, mcBlue}));
    ASSERT_EQ(r->GetCount(), 3);
    auto* v1 = As<TMfValue>(r->GetElement(0));
    ASSERT_NE(v1, nullptr);
    EXPECT_EQ(v1->N, 32768);
    EXPECT_EQ(v1->S, std::string(256, 's'));
    TMfItem* b = ChildItem(r, 1);
    TMfItem* c = ChildItem(r, 2);
    ASSERT_TRUE(b && c);
    EXPECT_EQ(b->Link, v1);
    EXPECT_EQ(r->Link, c);
    ASSERT_EQ(b->GetCount(), 1);
    ASSERT_EQ(c->GetCount(), 1);
    EXPECT_EQ(b->GetElement(0), c->GetElement(0));  // one element in two child lists
    EXPECT_EQ(ChildItem(b, 0)->Count, 127);
    EXPECT_EQ(ChildItem(b, 0)->GetOwnersCount(), 2);
    // Elements keep their file index; the one at index 0 and the one written in place do not.
    EXPECT_EQ(v1->ID, -1);
    EXPECT_EQ(b->ID, root->GetElement(1)->ID);
    EXPECT_EQ(r->ID, root->ID);
    auto* part = As<TMfItem>(r->GetPart());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetName(), "part");
    EXPECT_EQ(part->ID, -1);
    EXPECT_EQ(part->Link, b);
    ASSERT_EQ(part->GetCount(), 1);
    auto* note = As<TStringEntity>(part->GetElement(0));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Value, "uvnitř");
    // The message after << is evaluated only on failure, when the list has at least one text, so
    // front() is not called on an empty list.
    EXPECT_TRUE(warnings.Texts().empty()) << warnings.Texts().front();
}

TEST_F(ModelFile, AStoredFormKeepsTheFileOnTheStoredValue) {
    RegisterElementClass<TMfShown>();
    TMfShown shown;
    shown.Code = "X";
    shown.Tenths = 57;
    const std::string path = OutputPath("shown.qrm");
    Save(&shown, path);
    std::unique_ptr<TElement> loaded(Load(path));
    auto* s = As<TMfShown>(loaded.get());
    ASSERT_NE(s, nullptr);
    // The file holds the raw "X"; the setter then adds its "!" once.
    EXPECT_EQ(s->Code, "X!");   // the stored form's writer, given the stored value
    EXPECT_EQ(s->Tenths, 57);   // a field alone: stored as it is, not through 5 * 10
    // Tenths is 57, so the getter gives 57 + 1. Had the loader used the ordinary setter, Tenths
    // would be 58 and this 59.
    EXPECT_EQ(GetPropertyValueByName(s, "Code"), "X!");
    // A stored form without a writer leaves the value to the other properties.
    EXPECT_EQ(GetPropertyValueByName(s, "Derived"), "58");
    // A copy takes the stored values the same way.
    std::unique_ptr<TElement> kopie(CloneElement(&shown));
    auto* k = As<TMfShown>(kopie.get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Code, "X!");
    EXPECT_EQ(k->Tenths, 57);
}

// The writer uses ID as working space for file indexes, so whatever an element carries beforehand
// must not reach the file. The two saves are compared as whole files.
TEST_F(ModelFile, SavingIsIndependentOfStaleIds) {
    auto root = SampleGraph();
    const std::string first = OutputPath("twice1.qrm");
    const std::string second = OutputPath("twice2.qrm");
    Save(root.get(), first);
    // Identities left by other walks and saves must not matter.
    const int stale[] = {0, 3, -2, -1, VisitMark(), 99};
    int k = 0;
    // Root takes 0 and its three children 3, -2 and -1: values that could pass for a file index or
    // for a mark of the walk.
    root->ID = stale[k++ % 6];
    for (int i = 0; i < root->GetCount(); ++i) root->GetElement(i)->ID = stale[k++ % 6];
    root->GetPart()->ID = 0;
    Save(root.get(), second);
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
    // The graph read back writes the same file again.
    std::unique_ptr<TElement> loaded(Load(first));
    Save(loaded.get(), second);
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

// An element that is in no child list has no record of its own, so each property pointing to it
// carries a full copy. Sharing is lost: one outsider becomes two separate objects after loading.
TEST_F(ModelFile, ElementReachedOnlyThroughPropertiesIsWrittenInPlaceEachTime) {
    auto root = std::unique_ptr<TMfItem>(NewItem("root"));
    TMfItem outsider;
    outsider.SetName("outsider");
    outsider.Count = 9;
    outsider.ID = 0;  // as an earlier save left it: it is no file index of this save
    TMfItem* a = NewItem("a", root.get());
    TMfItem* b = NewItem("b", root.get());
    a->Link = &outsider;
    b->Link = &outsider;
    const std::string path = OutputPath("inplace.qrm");
    Save(root.get(), path);
    EXPECT_EQ(outsider.ID, 0);  // restored after writing
    TOwnerEntity container;
    TElement* loaded = Load(path, &container);
    // The container receives the elements in reading order, so the root is its last one.
    ASSERT_EQ(loaded, container.GetElement(container.GetCount() - 1));
    auto* la = ChildItem(As<TEntity>(loaded), 0);
    auto* lb = ChildItem(As<TEntity>(loaded), 1);
    auto* ca = As<TMfItem>(la->Link);
    auto* cb = As<TMfItem>(lb->Link);
    ASSERT_TRUE(ca && cb);
    EXPECT_NE(ca, cb);
    // The first child has file index 0. If the outsider's old ID of 0 were taken for an index,
    // this link would lead back to the child itself.
    EXPECT_NE(static_cast<TElement*>(ca), la);
    EXPECT_EQ(ca->GetName(), "outsider");
    EXPECT_EQ(cb->Count, 9);
    EXPECT_EQ(ca->ID, -1);
    // The container holds every element read (two copies, a, b, root), not the terminator.
    EXPECT_EQ(container.GetCount(), 5);
    EXPECT_EQ(container.CountOfClass(ClassOf<TYouShallNotPass>()), 0);
}

// References are resolved only backwards: the target must already have its record. The writer
// warns and leaves the link out, and the file still loads.
TEST_F(ModelFile, ReferenceToAnElementNotWrittenYetIsLeftEmptyWithAWarning) {
    TWarnings warnings;
    auto root = std::unique_ptr<TMfItem>(NewItem("root"));
    TMfItem* child = NewItem("child", root.get());
    child->Link = root.get();  // the owner is written after its children
    const std::string path = OutputPath("forward.qrm");
    Save(root.get(), path);
    EXPECT_TRUE(warnings.Has("TMfItem property \"Link\" refers to an element not written yet!"));
    std::unique_ptr<TElement> loaded(Load(path));
    EXPECT_EQ(ChildItem(As<TEntity>(loaded.get()), 0)->Link, nullptr);
}

TEST_F(ModelFile, CycleOfChildListsEndsTheWalk) {
    TWarnings warnings;
    auto root = std::unique_ptr<TMfItem>(NewItem("root"));
    TMfItem* inner = NewItem("inner", root.get());
    // Root is now its own grandchild. The walk must notice that it is already inside root and
    // write inner without children.
    inner->SetNextElement(root.get());
    const std::string path = OutputPath("cycle.qrm");
    Save(root.get(), path);
    // Opens the loop again while both items are alive, so that they no longer hold each other when
    // the unique_ptr destroys root.
    inner->SetElementToRemove(root.get());
    EXPECT_TRUE(warnings.Has("root: -1\r"));
    std::unique_ptr<TElement> loaded(Load(path));
    ASSERT_EQ(As<TEntity>(loaded.get())->GetCount(), 1);
    EXPECT_TRUE(As<TEntity>(ChildItem(As<TEntity>(loaded.get()), 0))->IsEmpty());
}

TEST_F(ModelFile, SchemaDriftIsMappedByNameWithWarnings) {
    RegisterElementClass<new_schema::TMfDrift>();
    rtl::TFormatSettingsScope scope;
    // A float converted to text uses the current format settings, hence the expected "2,5" and not
    // "2.5".
    rtl::FormatSettings().DecimalSeparator = ',';
    old_schema::TMfDrift old;
    const std::string path = OutputPath("drift.qrm");
    Save(&old, path);
    // Created after the save, so that the list compared below holds only what the loader reports.
    TWarnings warnings;
    std::unique_ptr<TElement> loaded(Load(path));
    auto* now = As<new_schema::TMfDrift>(loaded.get());
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Count, 3);
    EXPECT_EQ(now->Note, 12);
    EXPECT_EQ(now->Amount, "42");
    // A float is not converted to an integer: the field keeps its default and the warning gives
    // the file's kind number, 4. An integer offered to an element pointer is refused the same way,
    // with kind 1.
    EXPECT_EQ(now->Weight, 0);
    EXPECT_EQ(now->Letter, 'x');
    EXPECT_EQ(now->Text, 0);
    EXPECT_EQ(now->Ratio, "2,5");
    EXPECT_EQ(now->Extra, 7);
    EXPECT_EQ(now->Kind, nullptr);
    EXPECT_EQ(now->Code, "K");
    // The order is that of the properties in the file. Count, Code and Extra are missing because a
    // name in other case, the two string kinds and a property absent from the file raise no
    // warning.
    const std::vector<std::string> expected = {
        "TMfDrift property \"Note\" type conv.: tkLString to tkInteger",
        "TMfDrift property \"Amount\" type conv.: tkInteger to tkLString",
        "TMfDrift property \"Weight\" type error: 4",
        "TMfDrift lost property: Gone",
        "TMfDrift property \"Letter\" type conv.: tkLString to tkChar",
        "TMfDrift property \"Text\" type conv.: tkLString to tkInteger",
        "TMfDrift property \"Ratio\" type conv.: tkFloat to tkLString",
        "TMfDrift property \"Kind\" type error: 1",
    };
    EXPECT_EQ(warnings.Texts(), expected);
}

TEST_F(ModelFile, UnknownClassIsReadAsOwnerEntity) {
    // Has to be asked before the save, which leaves the class findable by name. When the test is
    // repeated in one process the class is already known and the warning does not come.
    const bool known = FindElementClass("TMfGhost") != nullptr;
    TWarnings warnings;
    TMfGhost ghost;
    ghost.SetName("g");
    ghost.Shade = 3;
    NewValue(4, &ghost);
    const std::string path = OutputPath("ghost.qrm");
    Save(&ghost, path);
    if (!known) {
        EXPECT_TRUE(warnings.Has("TMfGhost - Unknown class !"));
    }
    EXPECT_NE(FindElementClass("TMfGhost"), nullptr);
    std::string bytes = ReadBytes(path);
    // Both names have eight letters, so the stored length stays valid and only the lookup by name
    // fails.
    bytes.replace(bytes.find("TMfGhost"), 8, "TMfGhozt");
    WriteBytes(path, bytes);
    warnings.Restart();
    std::unique_ptr<TElement> loaded(Load(path));
    EXPECT_EQ(loaded->ClassType(), ClassOf<TOwnerEntity>());
    EXPECT_EQ(loaded->GetName(), "g");
    // The child took index 0 and the ghost 1, so the ID was written and is read back even into the
    // substitute class.
    EXPECT_EQ(loaded->ID, ghost.ID);
    ASSERT_EQ(As<TEntity>(loaded.get())->GetCount(), 1);
    EXPECT_EQ(As<TMfValue>(As<TEntity>(loaded.get())->GetElement(0))->N, 4);
    EXPECT_EQ(warnings.Texts(),
              (std::vector<std::string>{"TMfGhozt - Unknown class !", "TMfGhozt ? lost property: Shade"}));
}

TEST_F(ModelFile, PropertiesAFileCannotKeepAreReported) {
    RegisterElementClass<TMfOneWay>();
    TWarnings warnings;
    TMfOneWay e;
    // Set directly, past the setter that would throw.
    e.Bad = 13;
    const std::string path = OutputPath("oneway.qrm");
    Save(&e, path);
    EXPECT_TRUE(warnings.Has("TMfOneWay property \"Fixed\" is Read or Write Only!"));
    EXPECT_TRUE(warnings.Has("TMfOneWay property \"Plain\" is not Element!"));
    warnings.Restart();
    std::unique_ptr<TElement> loaded(Load(path));
    EXPECT_TRUE(warnings.Has("TMfOneWay property \"Fixed\" is Read or Write Only!"));
    EXPECT_TRUE(warnings.Has("TMfOneWay property \"Plain\" is not Element!"));
    EXPECT_TRUE(warnings.Has("Loader Property Set Error: TMfOneWay Bad"));
    // An exception from a setter becomes a warning; the load goes on and the property keeps its
    // default.
    EXPECT_EQ(As<TMfOneWay>(loaded.get())->Bad, 0);
}

TEST_F(ModelFile, BadFileNamesAndTypes) {
    const std::string missing = OutputPath("missing.qrm");
    // Clears a leftover of an earlier run; removing a file that does not exist is no error.
    std::filesystem::remove(missing);
    const std::string other = OutputPath("other.qrm");
    WriteBytes(other, "PK\x03\x04 not a model");
    const std::string empty = OutputPath("empty.qrm");
    WriteBytes(empty, "");
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {"", "Chybné jméno souboru :  !"},
        {missing, "Soubor " + missing + " neexistuje!"},
        {other, other + " ... neznámý typ souboru"},
        {empty, empty + " ... neznámý typ souboru"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TQuiraLoader> loader(TQuiraLoader::Create(c.file));
        try {
            loader->DoIt();
            ADD_FAILURE() << c.file;
        } catch (const EBadStreamName& e) {
            // EBadStreamName and EBadStream are unrelated siblings, so the handler below would not
            // catch this one. Only the empty name may end here.
            EXPECT_TRUE(c.file.empty());
            EXPECT_EQ(e.Message, c.message);
        } catch (const EBadStream& e) {
            EXPECT_EQ(e.Message, c.message);
        }
        EXPECT_EQ(loader->GetOutput(), nullptr);
    }
}

TEST_F(ModelFile, TruncatedFileFailsAndLeavesNothingBehind) {
    auto root = SampleGraph();
    const std::string path = OutputPath("whole.qrm");
    Save(root.get(), path);
    const std::string bytes = ReadBytes(path);
    const std::string cut = OutputPath("cut.qrm");
    // Starts at 4, where the signature is complete, and stops one byte short of the whole file.
    // Even the loss of the final list end has to be an error.
    for (std::size_t n = 4; n < bytes.size(); ++n) {
        WriteBytes(cut, bytes.substr(0, n));
        TOwnerEntity container;
        std::unique_ptr<TQuiraLoader> loader(TQuiraLoader::Create(cut));
        loader->SetContainerEntity(&container);
        try {
            loader->DoIt();
            ADD_FAILURE() << "read " << n << " bytes";
        } catch (const EBadStream& e) {
            EXPECT_NE(e.Message.find(cut), std::string::npos) << e.Message;
        }
        EXPECT_EQ(loader->GetOutput(), nullptr);
        // Elements read before the cut were already complete, yet they must not stay in the
        // container.
        EXPECT_TRUE(container.IsEmpty());
    }
}

TEST_F(ModelFile, UnreadableRecordFailsTheLoadNamingIt) {
    // Puts the given record between two sound ones with indexes 0 and 2, all of class 0. The
    // loader thus has an element to take back when the middle record fails.
    auto file = [](const std::string& secondRecord) {
        return Header() + I8(-1) + Str("TMfValue") + I8(0) + "\x01" + ElementProps() + Prop("N", 1) + Prop("S", 10) +
               std::string(1, '\0') + I8(0) + I8(0) + "\x01" + std::string(1, '\0') + I8(0) + secondRecord +
               I8(0) + I8(2) + "\x01" + std::string(1, '\0') + I8(0) + std::string(1, '\0');
    };
    const struct {
        std::string record;
        std::string cause;
    } cases[] = {
        {I8(5) + I8(1) + "\x01" + std::string(1, '\0') + I8(0), "neznámé číslo třídy 5"},
        {I8(0) + I8(1) + "\x01" + I8(9) + I8(3) + std::string(1, '\0') + I8(0), "chybné číslo vlastnosti 9"},
        {I8(0) + I8(1) + "\x01" + I8(6) + Str("x") + std::string(1, '\0') + I8(0), "chybná značka 6"},
    };
    const std::string path = OutputPath("badrecord.qrm");
    for (const auto& c : cases) {
        WriteBytes(path, file(c.record));
        TOwnerEntity container;
        std::unique_ptr<TQuiraLoader> loader(TQuiraLoader::Create(path));
        loader->SetContainerEntity(&container);
        try {
            loader->DoIt();
            ADD_FAILURE() << c.cause;
        } catch (const EBadStream& e) {
            // The trailing space keeps an index such as 10 from matching.
            EXPECT_NE(e.Message.find("element 1 "), std::string::npos) << e.Message;
            EXPECT_NE(e.Message.find(c.cause), std::string::npos) << e.Message;
        }
        EXPECT_TRUE(container.IsEmpty());
    }
    // The same file with a sound second record reads, and its root is the last record.
    WriteBytes(path, file(I8(0) + I8(1) + "\x01" + I8(6) + I8(3) + std::string(1, '\0') + I8(0)));
    TOwnerEntity container;
    TElement* root = Load(path, &container);
    EXPECT_EQ(container.GetCount(), 3);
    EXPECT_EQ(root, container.GetElement(2));
    EXPECT_EQ(As<TMfValue>(container.GetElement(1))->N, 3);
}

TEST_F(ModelFile, FileWithoutElementsFails) {
    const std::string path = OutputPath("noelements.qrm");
    WriteBytes(path, Header() + std::string(1, '\0'));
    EXPECT_THROW(Load(path), EBadStream);
    // Only a terminator: there is no root either.
    WriteBytes(path, Header() + I8(-1) + Str("TYouShallNotPass") + I8(0) + "\x01" + ElementProps() +
                         std::string(1, '\0') + I8(0) + I8(0) + "\x01" + std::string(1, '\0') + I8(0) +
                         std::string(1, '\0'));
    // The terminator never counts as the root, even when it is the first and only record.
    EXPECT_THROW(Load(path), EBadStream);
}

TEST_F(ModelFile, ComponentStreamRoundTrip) {
    auto root = std::unique_ptr<TMfItem>(NewItem("root"));
    TMfItem* a = NewItem("a", root.get());
    TMfItem* b = NewItem("b", root.get());
    TMfItem* shared = NewItem("shared", a);
    b->SetNextElement(shared);
    const std::string path = OutputPath("stream.tpf");
    TSaver saver;
    saver.SetName(path);
    saver.SetInput(root.get());
    saver.DoIt();
    EXPECT_EQ(ReadBytes(path).substr(0, 5), "TPF0\x01");
    std::unique_ptr<TElement> loaded(Load(path));
    auto* r = As<TMfItem>(loaded.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetName(), "root");
    ASSERT_EQ(r->GetCount(), 2);
    EXPECT_EQ(ChildItem(r, 0)->GetName(), "a");
    // Both owners must get the same object, not two equal copies: this format keeps sharing too.
    EXPECT_EQ(ChildItem(r, 0)->GetElement(0), ChildItem(r, 1)->GetElement(0));
    EXPECT_EQ(ChildItem(ChildItem(r, 1), 0)->GetName(), "shared");
}

// Unlike a model file, where an unknown class is replaced by TOwnerEntity, a component stream
// stops here. DoIt does not throw: the error goes to the user through the UI services and the
// output stays null.
TEST_F(ModelFile, ComponentStreamWithUnregisteredClassStops) {
    ui::ScriptedServices services;
    const std::string path = OutputPath("unregistered.tpf");
    // One sound entity record, then a class nobody registered.
    WriteBytes(path, std::string("TPF0\x01", 5) + Str("TOwnerEntity") + I8(0) + "\x01" + std::string(1, '\0') +
                         Str("x") + Str("TNoSuchThing") + I8(1) + std::string(1, '\0'));
    std::unique_ptr<TQuiraLoader> loader(TQuiraLoader::Create(path));
    loader->DoIt();
    EXPECT_EQ(loader->GetOutput(), nullptr);
    EXPECT_EQ(services.Texts(), (std::vector<std::string>{"Neregistrovaný element: TNoSuchThing"}));
}

TEST_F(ModelFile, NestingOfElementsWrittenInPlaceIsBounded) {
    // Makes a chain in which each item is the part of the one before it. No part is in a child
    // list, so each is written inside its owner's record and depth turns into nesting in the file.
    auto build = [](int depth) {
        auto root = std::unique_ptr<TMfItem>(NewItem("root"));
        TMfItem* at = root.get();
        for (int i = 0; i < depth; ++i) {
            TMfItem* next = NewItem("level " + std::to_string(i));
            at->SetPart(next);
            at = next;
        }
        return root;
    };
    const std::string path = OutputPath("nested.qrm");
    // The temporary unique_ptr lives until the end of the full expression, so the graph outlasts
    // the call.
    Save(build(50).get(), path);
    std::unique_ptr<TElement> loaded(Load(path));
    int depth = 0;
    for (auto* e = As<TMfItem>(loaded.get()); e && e->GetPart(); e = As<TMfItem>(e->GetPart())) ++depth;
    EXPECT_EQ(depth, 50);

    // The writer accepts this depth; it is the reader that refuses it with an ordinary stream
    // error.
    Save(build(1001).get(), path);
    try {
        Load(path);
        ADD_FAILURE();
    } catch (const EBadStream& e) {
        EXPECT_NE(e.Message.find("příliš hluboké vnoření"), std::string::npos) << e.Message;
    }
}
