// Pass-through, renamed and action properties of a facade, and the declarations that must fail.
#include <gtest/gtest.h>

#include "framework/core/entity.h"
#include "framework/core/properties.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/strings.h"

namespace {

enum TFpKind { fkNone, fkOne, fkTwo };
// The names follow the ordinals: "fkTwo" is at 2. The static is built on the first call, and later
// calls return the same object.
const TEnumInfo& EnumInfo(TFpKind) {
    static const TEnumInfo info("TFpKind", {"fkNone", "fkOne", "fkTwo"});
    return info;
}

}  // namespace

// Main target of the pass-throughs. Its properties cover a plain field, a setter with a rule, a
// stored test, a separate stored form and a getter alone.
class TFpStand : public Derive<TFpStand, TOwnerEntity> {
public:
    using Derive::Derive;
    int Age = 0;
    std::string code_;
    double Area = 0;
    TFpKind Kind = fkNone;
    std::string GetCode() const { return code_; }
    // Codes are kept upper-case: the facade must write through this rule, not the field.
    void SetCode(const std::string& v) {
        code_ = rtl::UpperCase(v);
    }
    bool CodeStored() const { return !code_.empty(); }
    int GetDouble() const { return Age * 2; }
    // Shown in whole units, stored in tenths.
    int Tenths = 0;
    // Integer division drops the tenths: 57 shows as 5, and writing 5 back gives 50. Storing the
    // shown value would lose the 7.
    int GetUnits() const { return Tenths / 10; }
    void SetUnits(int v) { Tenths = v * 10; }
    static void Publish(TPublisher<TFpStand>& p) {
        p.Prop("Age", &TFpStand::Age).Default(0);
        // StoredAs makes the stored form use the tenths directly, past the rounding of the getter.
        p.Prop("Units", &TFpStand::GetUnits, &TFpStand::SetUnits).StoredAs(&TFpStand::Tenths);
        p.Prop("Code", &TFpStand::GetCode, &TFpStand::SetCode).Stored(&TFpStand::CodeStored);
        p.Prop("Area", &TFpStand::Area);
        p.Prop("Kind", &TFpStand::Kind);
        p.Prop("Double", &TFpStand::GetDouble).Stored(false);
    }
};

// A second target, so that one facade can be seen to forward to two different objects.
class TFpStorey : public Derive<TFpStorey, TOwnerEntity> {
public:
    using Derive::Derive;
    int Share = 100;
    TElement* Link = nullptr;
    static void Publish(TPublisher<TFpStorey>& p) {
        p.Prop("Share", &TFpStorey::Share);
        p.Prop("Link", &TFpStorey::Link);
    }
};

// Holds no values of its own for the forwarded names. Both pointers are set from outside, are not
// owned and may be null.
class TFpFacade : public Derive<TFpFacade, TOwnerEntity> {
public:
    using Derive::Derive;
    TFpStand* stand = nullptr;
    TFpStorey* storey = nullptr;
    int recomputed = 0;
    // Gives the target through a method, while storey is used as a field: Through takes either.
    TFpStand* Stand() { return stand; }
    void Recompute() { ++recomputed; }
    static void Publish(TPublisher<TFpFacade>& p) {
        p.Through("Age", &TFpFacade::Stand);
        p.Through("Code", &TFpFacade::Stand);
        p.Through("Area", &TFpFacade::Stand);
        p.Through("Kind", &TFpFacade::Stand);
        p.Through("Double", &TFpFacade::Stand);
        p.Through("Units", &TFpFacade::Stand);
        p.Through("Share", &TFpFacade::storey);
        p.Through("Link", &TFpFacade::storey);
        // The third argument is the name at the target, needed when the facade publishes it under
        // another one.
        p.Through("StandAge", &TFpFacade::Stand, "Age");
        p.Action("Recompute", &TFpFacade::Recompute);
    }
};

// A repeated name in one class's list.
class TFpTwice : public Derive<TFpTwice, TOwnerEntity> {
public:
    using Derive::Derive;
    // Two fields for three declarations: "a" repeats "A", as names are compared without regard to
    // ASCII case.
    int A = 0, B = 0;
    static void Publish(TPublisher<TFpTwice>& p) {
        p.Prop("A", &TFpTwice::A);
        p.Prop("B", &TFpTwice::B);
        p.Prop("a", &TFpTwice::B);
    }
};

// Redeclaring an inherited name is allowed and keeps its place.
class TFpRedeclared : public Derive<TFpRedeclared, TFpStorey> {
public:
    using Derive::Derive;
    // A getter with a fixed value, so that a read shows which of the two declarations is in force:
    // 7 here, 100 from the inherited field.
    int GetShare() const { return 7; }
    static void Publish(TPublisher<TFpRedeclared>& p) { p.Prop("Share", &TFpRedeclared::GetShare); }
};

// A pass-through to a name its target does not publish.
class TFpMisspelt : public Derive<TFpMisspelt, TOwnerEntity> {
public:
    using Derive::Derive;
    // Stays null: the name is checked against the target's class when the property list is built,
    // and no object is needed.
    TFpStand* stand = nullptr;
    static void Publish(TPublisher<TFpMisspelt>& p) { p.Through("Agee", &TFpMisspelt::stand); }
};

// Reads the stand, writes the storey; and the stand's code shown without its writer.
class TFpSplit : public Derive<TFpSplit, TOwnerEntity> {
public:
    using Derive::Derive;
    TFpStand* stand = nullptr;
    TFpStorey* storey = nullptr;
    static void Publish(TPublisher<TFpSplit>& p) {
        // Read target and name come first, then write target and name.
        p.Through("AgeToShare", &TFpSplit::stand, "Age", &TFpSplit::storey, "Share");
        p.Through("Code", &TFpSplit::stand).ReadOnly();
    }
};

// Read and write targets of different kinds.
class TFpMismatch : public Derive<TFpMismatch, TOwnerEntity> {
public:
    using Derive::Derive;
    TFpStand* stand = nullptr;
    // Age is a number and Code a text, so one property cannot have the kind of both.
    static void Publish(TPublisher<TFpMismatch>& p) { p.Through("X", &TFpMismatch::stand, "Age", &TFpMismatch::stand, "Code"); }
};

namespace {

// Gives each test fresh targets and a facade wired to them.
struct PublishForms : ::testing::Test {
    TFpStand stand;
    TFpStorey storey;
    TFpFacade facade;
    rtl::TFormatSettingsScope settings;
    void SetUp() override {
        // Set here so that the expected "1,5" does not depend on the machine. The settings member
        // already exists when SetUp runs.
        rtl::FormatSettings().DecimalSeparator = ',';
        facade.stand = &stand;
        facade.storey = &storey;
    }
};

TEST_F(PublishForms, PassThroughReadsWritesAndStoresAsTheTarget) {
    stand.Age = 42;
    stand.Area = 1.5;
    storey.Share = 60;
    EXPECT_EQ(GetPropertyValueByName(&facade, "Age"), "42");
    EXPECT_EQ(GetPropertyValueByName(&facade, "Area"), "1,5");
    EXPECT_EQ(GetPropertyValueByName(&facade, "Share"), "60");
    // The target's getter computes it: 42 * 2.
    EXPECT_EQ(GetPropertyValueByName(&facade, "Double"), "84");
    EXPECT_EQ(GetPropertyValueByName(&facade, "StandAge"), "42");

    EXPECT_TRUE(SetPropertyByName(&facade, "Code", "abc"));
    EXPECT_EQ(stand.code_, "ABC");  // through the target's writer
    EXPECT_TRUE(SetPropertyByName(&facade, "Kind", "fkTwo"));
    EXPECT_EQ(stand.Kind, fkTwo);
    EXPECT_TRUE(SetPropertyByName(&facade, "StandAge", "7"));
    EXPECT_EQ(stand.Age, 7);
    EXPECT_TRUE(SetObjectPropertyByName(&facade, "Link", &stand));
    EXPECT_EQ(storey.Link, &stand);
    EXPECT_EQ(GetObjectPropertyByName(&facade, "Link"), &stand);

    // Every descriptor fact is the target's, the stored test evaluated on the target.
    TClass f = ClassOf<TFpFacade>();
    // The loop looks up the same name on both sides, so StandAge cannot take part; Units is
    // checked on its own below.
    for (const char* name : {"Age", "Code", "Area", "Kind", "Double", "Share", "Link"}) {
        SCOPED_TRACE(name);
        const TPropInfo* mine = f->FindProperty(name);
        const TPropInfo* theirs = ClassOf<TFpStand>()->FindProperty(name);
        TPersistent* target = &stand;
        // The comma keeps both assignments under the one if. A name unknown to the stand, such as
        // Share, belongs to the storey, and the target must change along with the descriptor.
        if (!theirs) theirs = ClassOf<TFpStorey>()->FindProperty(name), target = &storey;
        ASSERT_TRUE(mine && theirs);
        EXPECT_EQ(mine->Kind(), theirs->Kind());
        EXPECT_EQ(mine->HasReader(), theirs->HasReader());
        EXPECT_EQ(mine->HasWriter(), theirs->HasWriter());
        EXPECT_EQ(mine->StoredKind(), theirs->StoredKind());
        EXPECT_EQ(mine->IsStoredOn(facade), theirs->IsStoredOn(*target));
        EXPECT_EQ(mine->Enum(), theirs->Enum());
        EXPECT_EQ(mine->PropClass(), theirs->PropClass());
        EXPECT_EQ(mine->HasDefault(), theirs->HasDefault());
    }
    EXPECT_TRUE(f->FindProperty("Code")->IsStoredOn(facade));
    // The stored form passes through too.
    stand.Tenths = 57;
    // 57 tenths show as 5 whole units, while the stored form below still gives 57.
    EXPECT_EQ(f->FindProperty("Units")->GetOrd(facade), 5);
    EXPECT_EQ(f->FindProperty("Units")->StoredForm().GetOrd(facade), 57);
    // Goes straight to the tenths; through SetUnits 61 would have become 610.
    f->FindProperty("Units")->StoredForm().SetOrd(facade, 61);
    EXPECT_EQ(stand.Tenths, 61);
    // Without a separate stored form, a property is its own: the same descriptor, not a copy.
    EXPECT_EQ(&f->FindProperty("Age")->StoredForm(), f->FindProperty("Age"));
    stand.code_.clear();
    // The stored test runs anew on the target for each question, so the emptied code changes the
    // answer.
    EXPECT_FALSE(f->FindProperty("Code")->IsStoredOn(facade));
}

// A null target gives the empty value of the kind: 0 for a number and an empty text for Code.
TEST_F(PublishForms, WithoutTargetReadsAreEmptyAndWritesDoNothing) {
    facade.stand = nullptr;
    EXPECT_EQ(GetPropertyValueByName(&facade, "Age"), "0");
    EXPECT_EQ(GetPropertyValueByName(&facade, "Code"), "");
    SetPropertyByName(&facade, "Age", "5");
    // The fixture's stand still exists but is no longer linked, so the write must not have reached
    // it.
    EXPECT_EQ(stand.Age, 0);
    EXPECT_FALSE(ClassOf<TFpFacade>()->FindProperty("Code")->IsStoredOn(facade));
}

TEST_F(PublishForms, ActionRunsOnAnyWrittenValueAndIsNeverStored) {
    const TPropInfo* action = ClassOf<TFpFacade>()->FindProperty("Recompute");
    ASSERT_NE(action, nullptr);
    // An action poses as an enumeration, so that it can be run by writing a text. The value does
    // not matter: "False" runs it too, which makes two runs.
    EXPECT_EQ(action->Kind(), tkEnumeration);
    EXPECT_FALSE(action->HasReader());
    EXPECT_TRUE(action->HasWriter());
    EXPECT_EQ(action->StoredKind(), TStoredKind::Never);
    SetPropertyByName(&facade, "Recompute", "True");
    SetPropertyByName(&facade, "Recompute", "False");
    EXPECT_EQ(facade.recomputed, 2);
}

TEST_F(PublishForms, SplitPassThroughReadsOneTargetAndWritesTheOther) {
    TFpSplit split;
    split.stand = &stand;
    split.storey = &storey;
    stand.Age = 42;
    storey.Share = 60;
    EXPECT_EQ(GetPropertyValueByName(&split, "AgeToShare"), "42");
    EXPECT_TRUE(SetPropertyByName(&split, "AgeToShare", "7"));
    EXPECT_EQ(storey.Share, 7);
    // The write went to the storey alone; the value that was read has not moved.
    EXPECT_EQ(stand.Age, 42);
    const TPropInfo* p = ClassOf<TFpSplit>()->FindProperty("AgeToShare");
    EXPECT_TRUE(p->HasReader() && p->HasWriter());
    // A split property is never stored, although both of its ends are ordinary fields.
    EXPECT_EQ(p->StoredKind(), TStoredKind::Never);

    const TPropInfo* code = ClassOf<TFpSplit>()->FindProperty("Code");
    EXPECT_TRUE(code->HasReader());
    EXPECT_FALSE(code->HasWriter());
    stand.SetCode("abc");
    EXPECT_EQ(GetPropertyValueByName(&split, "Code"), "ABC");
    // Writes through the descriptor itself: without a writer the call does nothing and does not
    // throw.
    code->SetStr(split, "xyz");
    EXPECT_EQ(stand.code_, "ABC");
}

TEST(PublishDeclarations, ASplitPassThroughOfTwoKindsFails) {
    EXPECT_THROW(ClassOf<TFpMismatch>()->Properties(), rtl::Exception);
}

// The second attempt shows that a failed list is not kept as if it had been built.
TEST(PublishDeclarations, ANameTwiceInOneClassFailsAndKeepsFailing) {
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(ClassOf<TFpTwice>()->Properties(), rtl::Exception) << attempt;
}

TEST(PublishDeclarations, AnInheritedNameMayBeDeclaredAgainInItsPlace) {
    TClass c = ClassOf<TFpRedeclared>();
    const int at = ClassOf<TFpStorey>()->IndexOfProperty("Share");
    EXPECT_EQ(c->IndexOfProperty("Share"), at);
    // The count stays equal, as the new declaration takes the place of the old one.
    EXPECT_EQ(c->PropCount(), ClassOf<TFpStorey>()->PropCount());
    TFpRedeclared r;
    EXPECT_EQ(GetPropertyValueByName(&r, "Share"), "7");
}

TEST(PublishDeclarations, APassThroughToAnUnpublishedNameFails) {
    try {
        ClassOf<TFpMisspelt>()->Properties();
        // FAIL leaves the test by returning, so the handler below does not see it.
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        // The message has to name the target's class and the wrong name, or the faulty declaration
        // would be hard to find.
        EXPECT_NE(std::string(e.what()).find("TFpStand.Agee"), std::string::npos) << e.what();
    }
}

}  // namespace
