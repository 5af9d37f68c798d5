/*
 * Tests how classes publish named properties and how those are read and written as text or as
 * object references. TSample registers fields, getters, setters and lambdas in its Publish, and
 * the tests reach them through the by-name functions or through the class descriptors. TRedeclared
 * derives from it to show what happens to order and lookup when a name is declared again. Object
 * links travel as reference numbers, so later tests follow a number from its issue to the death of
 * its object. The tests build their own objects and do not rely on one another's order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/core/entity.h"
#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"
#include "platform/rtl/format_settings.h"
#include "platform/ui/service/ui_service.h"

namespace {

enum TColourKind { ckRed, ckGreen, ckBlue };
// The unnamed argument only picks the overload by type. The names must stand in the order of the
// enumerators, because a name's position is its ordinal: "ckBlue" is at 2, the value of ckBlue.
const TEnumInfo& EnumInfo(TColourKind) {
    static const TEnumInfo info("TColourKind", {"ckRed", "ckGreen", "ckBlue"});
    return info;
}

}  // namespace

// The fields are public so that a test can check a property write on the field itself, without
// going through the reader under test.
class TSample : public Derive<TSample, TOwnerEntity> {
public:
    int Number = 0;
    bool Flag = false;
    double Amount = 0;
    char Letter = 'a';
    TColourKind Colour = ckRed;
    TSet<TColourKind> Colours;
    // Not owned: the tests point it at objects that they create and free themselves.
    TElement* Link = nullptr;
    std::string text_;
    // Sum of the values passed to SetCommand, not a count of calls: one write of 3 leaves 3.
    int writes = 0;

    std::string GetText() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    bool TextStored() const { return !text_.empty(); }
    void SetCommand(int v) { writes += v; }
    // The failing accessors show what a caller of the text functions gets when a getter or setter
    // throws.
    int GetFailing() const { throw rtl::Exception("boom"); }
    double GetFailingFloat() const { throw rtl::Exception("boom"); }
    void SetFailing(int) { throw rtl::Exception("boom"); }

    // The order of these calls gives the properties their positions, after the inherited ones;
    // position 0 belongs to the inherited ID.
    static void Publish(TPublisher<TSample>& p) {
        p.Prop("Number", &TSample::Number);
        p.Prop("Flag", &TSample::Flag);
        p.Prop("Amount", &TSample::Amount);
        p.Prop("Letter", &TSample::Letter);
        p.Prop("Colour", &TSample::Colour);
        p.Prop("Colours", &TSample::Colours);
        p.Prop("Link", &TSample::Link);
        // The stored test is a method, so the answer depends on the object: an empty text is not
        // stored.
        p.Prop("Text", &TSample::GetText, &TSample::SetText).Stored(&TSample::TextStored);
        // There is no reader, so the value cannot be read back and the text form is empty.
        p.Write("Command", &TSample::SetCommand).Stored(false);
        p.Prop("Failing", &TSample::GetFailing, &TSample::SetFailing);
        p.Prop("FailingFloat", &TSample::GetFailingFloat);
        // Reader and writer are inverse: writing 10 puts 5 into Number, and reading doubles it to
        // 10 again.
        p.Prop("Lambda", [](TSample& s) { return s.Number * 2; }, [](TSample& s, int v) { s.Number = v / 2; });
        // The null writer makes the field read-only, while its kind is still taken from the
        // pointer type.
        p.Prop("LinkReadOnly", &TSample::Link, nullptr).Stored(false);
        p.Prop("Double", [](TSample& s) { return s.Number * 2; });
        p.Prop("Short", &TSample::text_).Kind(tkString);
    }
};

TEST(Properties, TextForms) {
    // The expected texts below count on a decimal comma being in force.
    rtl::TFormatSettingsScope scope;
    // Must exist before the failing write further down, whose error text is read back from it.
    ui::ScriptedServices ui;
    TSample s;
    EXPECT_EQ(GetPropertyValueByName(&s, "flag"), "False");
    // Flag is cleared before each text, so that each has to set it by itself.
    for (const char* t : {"true", "TRUE", "1"}) {
        s.Flag = false;
        SetPropertyByName(&s, "Flag", t);
        EXPECT_TRUE(s.Flag) << t;
    }
    SetPropertyByName(&s, "Flag", "0");
    EXPECT_FALSE(s.Flag);
    // Starting from true tells an ignored text from one read as false: "yes" is neither form, and
    // the old value stays.
    s.Flag = true;
    SetPropertyByName(&s, "Flag", "yes");
    EXPECT_TRUE(s.Flag);
    EXPECT_EQ(GetPropertyValueByName(&s, "FLAG"), "True");

    s.Amount = 1.5;
    EXPECT_EQ(GetPropertyValueByName(&s, "Amount"), "1,5");
    // Reading gives a comma, but writing takes a point as well as a comma.
    SetPropertyByName(&s, "Amount", "2.5");
    EXPECT_DOUBLE_EQ(s.Amount, 2.5);
    SetPropertyByName(&s, "Amount", "3,5");
    EXPECT_DOUBLE_EQ(s.Amount, 3.5);

    // The leading digits are not taken from a text that is no number as a whole: Number is 0, not
    // 12.
    SetPropertyByName(&s, "Number", "12abc");
    EXPECT_EQ(s.Number, 0);
    // The dollar sign marks hexadecimal: 1 * 16 + 15 = 31.
    SetPropertyByName(&s, "Number", "$1F");
    EXPECT_EQ(s.Number, 31);

    s.Colours = {ckRed, ckBlue};
    // A set reads as a bit mask with one bit for each ordinal: ckRed gives 1, ckBlue gives 4,
    // together 5.
    EXPECT_EQ(GetPropertyValueByName(&s, "Colours"), "5");
    SetPropertyByName(&s, "Colour", "ckblue");
    EXPECT_EQ(s.Colour, ckBlue);
    // No enumerator has the ordinal 7, so the earlier value stays.
    SetPropertyByName(&s, "Colour", "7");
    EXPECT_EQ(s.Colour, ckBlue);

    EXPECT_EQ(GetPropertyValueByName(&s, "Link"), "0");
    TElement target;
    SetPropertyByName(&s, "Link", std::to_string(ReferenceNumberOf(&target)));
    EXPECT_EQ(s.Link, &target);
    SetPropertyByName(&s, "Link", "0");
    EXPECT_EQ(s.Link, nullptr);
    // A number that no object carries must give null and never be taken for an address.
    SetPropertyByName(&s, "Link", "5");
    EXPECT_EQ(s.Link, nullptr);

    EXPECT_EQ(GetPropertyValueByName(&s, "Command"), "");
    SetPropertyByName(&s, "Command", "3");
    EXPECT_EQ(s.writes, 3);
    EXPECT_EQ(GetPropertyValueByName(&s, "Failing"), "Err Ord Value");
    EXPECT_EQ(GetPropertyValueByName(&s, "FailingFloat"), "Err Value");
    // The setter's exception does not reach the caller; it ends as a message in the ui service,
    // naming the property and the text.
    SetPropertyByName(&s, "Failing", "4");
    EXPECT_EQ(ui.LastText(), "Error filling property Failing by string 4");
    // A char holds one code page 1250 character.
    SetPropertyByName(&s, "Letter", "č");
    // The letter takes two bytes in UTF-8 but is stored as one. The cast is needed where char is
    // signed, as 0xE8 would otherwise compare as -24.
    EXPECT_EQ(static_cast<unsigned char>(s.Letter), 0xE8);
    EXPECT_EQ(GetPropertyValueByName(&s, "Letter"), "č");
    // A longer text gives its first character, and an empty one gives the zero character.
    SetPropertyByName(&s, "Letter", "xy");
    EXPECT_EQ(s.Letter, 'x');
    SetPropertyByName(&s, "Letter", "");
    EXPECT_EQ(s.Letter, '\0');
    SetPropertyByName(&s, "Lambda", "10");
    EXPECT_EQ(s.Number, 5);
    EXPECT_EQ(GetPropertyValueByName(&s, "Lambda"), "10");
    EXPECT_EQ(PropertyNameAt(&s, 0), "ID");
    const TClassInfo* cls = s.ClassType();
    EXPECT_FALSE(cls->FindProperty("LinkReadOnly")->HasWriter());
    EXPECT_EQ(cls->FindProperty("LinkReadOnly")->Kind(), tkClass);
    EXPECT_FALSE(cls->FindProperty("Double")->HasWriter());
    EXPECT_EQ(GetPropertyValueByName(&s, "Double"), "10");
    EXPECT_EQ(cls->FindProperty("Short")->Kind(), tkString);
    EXPECT_FALSE(cls->FindProperty("Command")->HasReader());
    EXPECT_EQ(cls->FindProperty("Colours")->Enum()->Name(), "TColourKind");
    EXPECT_EQ(cls->FindProperty("Flag")->Enum()->ValueName(1), "True");
}

namespace {

// Adds one new name and declares one inherited name again in different letter case, so the list
// grows by one entry only.
class TRedeclared : public Derive<TRedeclared, TSample> {
public:
    double Height = 0;
    static void Publish(TPublisher<TRedeclared>& p) {
        p.Prop("Výška", &TRedeclared::Height);
        // A redeclared property keeps the position it inherited.
        p.Prop("number", &TRedeclared::Number).Stored(false);
    }
};

}  // namespace

TEST(Properties, OrderLookupAndRedeclaration) {
    TRedeclared r;
    const int count = PropertyCount(&r);
    EXPECT_EQ(count, ClassOf<TSample>()->PropCount() + 1);
    EXPECT_EQ(PropertyNameAt(&r, count - 1), "Výška");
    // The position just past the end gives an empty name, not an error.
    EXPECT_EQ(PropertyNameAt(&r, count), "");
    const int numberAt = IndexOfProperty(&r, "NUMBER");
    EXPECT_EQ(numberAt, ClassOf<TSample>()->IndexOfProperty("Number"));
    EXPECT_EQ(r.ClassType()->PropAt(numberAt)->StoredKind(), TStoredKind::Never);
    // Redeclaring in the descendant leaves the parent's own descriptor as it was.
    EXPECT_EQ(ClassOf<TSample>()->PropAt(numberAt)->StoredKind(), TStoredKind::Always);
    // Only ASCII letters are upper-cased for the comparison.
    EXPECT_EQ(IndexOfProperty(&r, "výška"), count - 1);
    // The accented capitals differ from the published small ones and are not folded, so the name
    // is not found. The mixed form below differs in V, K and A only and is found.
    EXPECT_EQ(IndexOfProperty(&r, "VÝŠKA"), -1);
    r.Height = 2;
    EXPECT_EQ(GetPropertyValueByName(&r, "VýšKA"), "2");
    EXPECT_EQ(GetPropertyValueByName(&r, ""), "");
    EXPECT_FALSE(SetPropertyByName(&r, "Nothing", "1"));
    EXPECT_EQ(PropertyValueAt(nullptr, 0), "");
    EXPECT_EQ(ClassOf<TRedeclared>()->Parent(), ClassOf<TSample>());
    EXPECT_EQ(r.ClassName(), "TRedeclared");
    EXPECT_TRUE(r.InheritsFrom(ClassOf<TOwnerEntity>()));
    EXPECT_FALSE(r.InheritsFrom(ClassOf<TQuickEntity>()));
}

TEST(Properties, ClassTestsFollowTheWholeChain) {
    struct Case {
        TClass cls, other;
        bool inherits;
    };
    // Pairs of a class and a possible ancestor. A class counts as its own ancestor, and null is an
    // ancestor of none.
    const Case cases[] = {
        {ClassOf<TRedeclared>(), ClassOf<TRedeclared>(), true},
        {ClassOf<TRedeclared>(), ClassOf<TSample>(), true},
        {ClassOf<TRedeclared>(), ClassOf<TNameEntity>(), true},
        {ClassOf<TRedeclared>(), ClassOf<TPersistent>(), true},
        {ClassOf<TSample>(), ClassOf<TRedeclared>(), false},  // a descendant is no ancestor
        {ClassOf<TRedeclared>(), ClassOf<TQuickEntity>(), false},  // a sibling of an ancestor
        {ClassOf<TQuickEntity>(), ClassOf<TNameEntity>(), false},
        {ClassOf<TPersistent>(), ClassOf<TPersistent>(), true},
        {ClassOf<TPersistent>(), ClassOf<TElement>(), false},
        {ClassOf<TSample>(), nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cls->InheritsFrom(c.other), c.inherits)
            << c.cls->Name() << " / " << (c.other ? c.other->Name() : "nil");
    TRedeclared r;
    TElement* e = &r;
    EXPECT_EQ(As<TSample>(e), &r);
    EXPECT_EQ(As<TQuickEntity>(e), nullptr);
    // The cast gives the null pointer a type from which the template can deduce its argument.
    EXPECT_EQ(As<TSample>(static_cast<TPersistent*>(nullptr)), nullptr);
}

TEST(Properties, ReferenceNumbersOfManyObjectsComeAndGo) {
    // More objects than one page of the number table holds, freed out of order.
    std::vector<std::unique_ptr<TPersistent>> objects;
    std::vector<std::int32_t> numbers;
    for (int i = 0; i < 10000; ++i) {
        objects.push_back(std::make_unique<TPersistent>());
        numbers.push_back(ReferenceNumberOf(objects.back().get()));
    }
    // Keeps the last object of each thousand, so 10 of the 10000 survive, spread over the whole
    // range of numbers.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (i % 1000 != 999) objects[i].reset();
    // A freed slot holds null, so one comparison covers both cases: dead numbers give null and
    // living ones their object.
    for (std::size_t i = 0; i < objects.size(); ++i)
        ASSERT_EQ(ObjectOfReferenceNumber(numbers[i]), objects[i].get()) << i;
    EXPECT_EQ(ObjectOfReferenceNumber(numbers.back() + 17), nullptr);  // not issued yet
    EXPECT_EQ(ObjectOfReferenceNumber(0x7FFFFFFF), nullptr);
    // Added in 64 bits, since the sum does not fit 32.
    EXPECT_EQ(ObjectOfReferenceNumber(std::int64_t{0x7FFFFFFF} + 17), nullptr);
    objects.clear();
    for (std::int32_t n : numbers) ASSERT_EQ(ObjectOfReferenceNumber(n), nullptr);
    // Numbers go on after the freed ones, never reused.
    TPersistent later;
    EXPECT_GT(ReferenceNumberOf(&later), numbers.back());
    EXPECT_EQ(ObjectOfReferenceNumber(ReferenceNumberOf(&later)), &later);
}

TEST(Properties, ObjectReferences) {
    TSample s;
    EXPECT_EQ(GetObjectPropertyByName(&s, "Link"), nullptr);
    // A property that is not class-typed answers null, the same as an empty link.
    EXPECT_EQ(GetObjectPropertyByName(&s, "Number"), nullptr);
    auto* target = new TElement();
    EXPECT_TRUE(SetObjectPropertyByName(&s, "Link", target));
    EXPECT_EQ(GetObjectPropertyByName(&s, "link"), target);
    // Taken while the target lives, to be used as a stale number after the delete.
    const std::string text = GetPropertyValueByName(&s, "Link");
    EXPECT_EQ(text, std::to_string(ReferenceNumberOf(target)));
    EXPECT_EQ(ObjectOfReferenceNumber(ReferenceNumberOf(target)), target);
    // Neighbouring and small numbers name no object.
    EXPECT_EQ(ObjectOfReferenceNumber(ReferenceNumberOf(target) + 1), nullptr);
    EXPECT_EQ(ObjectOfReferenceNumber(1), nullptr);
    EXPECT_EQ(ObjectOfReferenceNumber(0), nullptr);
    delete target;
    EXPECT_EQ(ObjectOfReferenceNumber(std::stoll(text)), nullptr);
    // Link still holds the old address here; writing the stale number replaces it with null.
    SetPropertyByName(&s, "Link", text);
    EXPECT_EQ(s.Link, nullptr);
    // A number is never issued twice.
    TElement again;
    EXPECT_NE(std::to_string(ReferenceNumberOf(&again)), text);
    // An object of another class is not stored in a class-typed property.
    TPersistent plain;
    EXPECT_FALSE(SetObjectPropertyByName(&s, "Link", &plain));
    EXPECT_EQ(s.Link, nullptr);
    EXPECT_FALSE(SetObjectPropertyByName(&s, "Number", &again));
    EXPECT_FALSE(SetObjectPropertyByName(&s, "Missing", &again));
    EXPECT_EQ(ReferenceNumberOf(nullptr), 0);
}
