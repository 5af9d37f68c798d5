/*
 * Checks the value elements: how each kind converts to and from the others, what it does with text
 * it cannot read, and how the same values are reached through published property names. Setters
 * that reject their input leave the old value standing, so many checks follow one another on the
 * same object and depend on its earlier state. The list tests also build up items step by step.
 * Pointer elements are tested against an object that is destroyed midway, and the property list
 * against a small probe class defined here.
 */
#include "framework/values/type_elements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "framework/registry/class_registry.h"
#include "framework/world/world.h"
#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

namespace {

// Gives the property list test one property each of boolean, negative integer and empty text, the
// cases in which a leading minus acts differently.
class TProbe : public Derive<TProbe, TOwnerEntity> {
public:
    using Derive::Derive;
    bool Visible = true;
    int Level = -3;
    std::string Label;
    static void Publish(TPublisher<TProbe>& p) {
        p.Prop("Visible", &TProbe::Visible);
        p.Prop("Level", &TProbe::Level);
        p.Prop("Label", &TProbe::Label);
    }
};

using testsupport::ReadBytes;
using testsupport::WriteBytes;

class ValuesTest : public ::testing::Test {
protected:
    // Runs before each test, since creating elements and finding classes by name rely on the
    // registered classes.
    void SetUp() override { RegisterRunTimeClasses(); }
};

TEST_F(ValuesTest, ByteConversions) {
    TByteElement b(7);
    // Only the low 8 bits are kept: 300 - 256 = 44.
    b.SetAsInteger(300);
    EXPECT_EQ(b.GetAsByte(), 44);
    b.SetAsFloat(2.9);
    EXPECT_EQ(b.GetAsInteger(), 2);
    // Text that is not a whole number is ignored, so the 2 from the float stays.
    b.SetAsString("12x");
    EXPECT_EQ(b.GetAsInteger(), 2);
    b.SetAsString("$FF");
    EXPECT_EQ(b.GetAsString(), "255");
    b.SetAsFloat(-1.5);  // truncated to -1, low 8 bits
    EXPECT_EQ(b.GetAsByte(), 255);
    b.SetAsChar('A');
    EXPECT_EQ(b.GetAsByte(), 65);
    EXPECT_EQ(b.GetTypeAsString(), "byte");
}

TEST_F(ValuesTest, BooleanCharAndIntegerConversions) {
    TBooleanElement t(true);
    // The word is not recognised and the element keeps true; it does not fall back to false.
    t.SetAsString("yes");
    EXPECT_TRUE(t.GetAsBoolean());
    t.SetAsString("False");
    EXPECT_FALSE(t.GetAsBoolean());
    EXPECT_EQ(t.GetAsString(), "false");
    t.SetAsString("tRuE");
    EXPECT_EQ(t.GetAsByte(), 1);

    TCharElement c('x');
    c.SetAsInteger(0);
    // Codes 0 and 256 are both refused, so x survives the two calls.
    c.SetAsInteger(256);
    EXPECT_EQ(c.GetAsChar(), 'x');
    c.SetAsInteger(65);
    EXPECT_EQ(c.GetAsString(), "A");
    // An empty text has no first character to take, so the A stays.
    c.SetAsString("");
    EXPECT_EQ(c.GetAsString(), "A");
    // Characters are code page 1250 bytes inside, UTF-8 outside.
    c.SetAsString("čaj");
    // The first letter is two bytes in UTF-8 but is stored as the single code page byte E8.
    EXPECT_EQ(c.GetAsByte(), 0xE8);
    EXPECT_EQ(c.GetAsString(), "č");

    TIntegerElement i(5);
    // Refused as a whole, unlike StrToIntVal, which would take the 12.
    i.SetAsString("12x");
    EXPECT_EQ(i.GetAsInteger(), 5);
    i.SetAsFloat(-2.9);
    EXPECT_EQ(i.GetAsInteger(), -2);
    // The value is -2, which has no character, so the answer is the NUL character.
    EXPECT_EQ(i.GetAsChar(), '\0');
    i.SetAsString(" 0x10");
    EXPECT_EQ(i.GetAsInteger(), 16);
    i.SetAsInteger(0x1234);
    EXPECT_EQ(i.GetAsByte(), 0x34);
}

TEST_F(ValuesTest, FloatTextLayout) {
    TFloatElement f;
    f.SetAsString("1,5");
    EXPECT_DOUBLE_EQ(f.GetAsFloat(), 1.5);
    EXPECT_EQ(f.GetAsString(), " 1.50000000000000E+0000");
    // A float answers false here although 1.5 is not zero, whereas the string 1.5 counts as true.
    EXPECT_FALSE(f.GetAsBoolean());
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, " 0.00000000000000E+0000"},
        {-0.00123, "-1.23000000000000E-0003"},
        {123456.0, " 1.23456000000000E+0005"},
        {1e300, " 1.00000000000000E+0300"},
    };
    for (const auto& c : cases) {
        f.SetAsFloat(c.value);
        EXPECT_EQ(f.GetAsString(), c.text);
        // The width is fixed: sign or blank, one digit, the point, 14 decimals, E, the exponent
        // sign and 4 exponent digits make 23.
        EXPECT_EQ(f.GetAsString().size(), 23u);
        TFloatElement back;
        // The element must be able to read its own layout back, including the leading blank and
        // the point.
        back.SetAsString(f.GetAsString());
        EXPECT_DOUBLE_EQ(back.GetAsFloat(), c.value) << c.text;
    }
    // Unreadable text sets a float to 0, while an integer element would keep its old value.
    f.SetAsString("nonsense");
    EXPECT_EQ(f.GetAsFloat(), 0);
    f.SetAsFloat(-7.9);
    EXPECT_EQ(f.GetAsInteger(), -7);
}

TEST_F(ValuesTest, StringTruthAndNumbers) {
    // A string is true when it reads as a number other than zero or is one of the words ANO (Czech
    // for yes) and true; other words, such as yes, are false.
    struct Case {
        const char* text;
        bool value;
    } cases[] = {{"0", false}, {"0,0", false}, {"0.0", false}, {"ANO", true}, {"true", true},
                 {"yes", false}, {"1.5", true}, {"", false}, {"ano", true}};
    for (const auto& c : cases) {
        TStringElement s(c.text);
        EXPECT_EQ(s.GetAsBoolean(), c.value) << c.text;
    }
    TStringElement s("12x");
    // The whole text must be a number, so the leading 12 is not used.
    EXPECT_EQ(s.GetAsInteger(), 0);
    s.SetAsString("$1F");
    EXPECT_EQ(s.GetAsInteger(), 31);
    s.SetAsFloat(2.5);
    // The test sets no separator itself, so it needs the decimal comma to be the current setting.
    EXPECT_EQ(s.GetAsString(), "2,5");
    EXPECT_DOUBLE_EQ(s.GetAsFloat(), 2.5);
    s.SetAsBoolean(true);
    EXPECT_EQ(s.GetAsString(), "TRUE");
}

TEST_F(ValuesTest, NameIsValue) {
    TStringElement s("old", "v");
    s.SetNameIsValue(" a = b ");
    EXPECT_EQ(s.GetName(), "a");
    EXPECT_EQ(s.GetAsString(), "b");
    // With nothing after the equals sign the name is kept and the text before the sign becomes the
    // value.
    s.SetNameIsValue("abc=");
    EXPECT_EQ(s.GetName(), "a");
    EXPECT_EQ(s.GetAsString(), "abc");
    // Neither an empty name nor an empty text changes anything, so the pair from the previous step
    // is still there.
    s.SetNameIsValue(" = x");
    s.SetNameIsValue("");
    EXPECT_EQ(s.GetNameIsValue(), "a=abc");
    // Through the published property, as scripts do.
    s.SetPropertyText("NameIsValue", "k=v=w");
    EXPECT_EQ(s.GetName(), "k");
    EXPECT_EQ(s.GetAsString(), "v=w");
}

TEST_F(ValuesTest, IntegerListValuesString) {
    TIntegerListElement list;
    // The unreadable x is skipped without stopping the rest.
    list.SetValuesString("1, x, 3");
    EXPECT_EQ(list.Values(), (std::vector<std::int32_t>{1, 3}));
    // New numbers are added to the existing ones. 4y and the empty part after the last comma add
    // nothing.
    list.SetPropertyText("ValuesString", "$10,0x1F, 4y,");
    EXPECT_EQ(list.Values(), (std::vector<std::int32_t>{1, 3, 16, 31}));
    list.SetValuesString("");
    EXPECT_EQ(list.GetCount(), 4);
}

TEST_F(ValuesTest, PointerFollowsLiveElementsOnly) {
    auto target = std::make_unique<TNameElement>();
    TPointerElement p(target.get());
    // The number stands for the object, so it can be stored as an integer or text and turned back
    // into a pointer.
    const int ref = ReferenceNumberOf(target.get());
    EXPECT_EQ(p.GetAsInteger(), ref);
    EXPECT_EQ(p.GetAsString(), std::to_string(ref));
    TIntegerElement i;
    i.SetAsPointer(target.get());
    EXPECT_EQ(i.GetAsPointer(), target.get());
    TPointerElement q;
    // The number is read up to the blank and the text after it does not matter.
    q.SetAsString(std::to_string(ref) + " tail");
    EXPECT_EQ(q.GetAsPointer(), target.get());
    // Once the object is gone its number leads nowhere, so both elements answer null instead of a
    // dangling address.
    target.reset();
    EXPECT_EQ(p.GetAsPointer(), nullptr);
    EXPECT_EQ(p.GetAsInteger(), 0);
    EXPECT_EQ(i.GetAsPointer(), nullptr);
}

TEST_F(ValuesTest, CloneKeepsClassValueAndName) {
    TFloatElement f(2.25);
    // The caller owns the clone, hence the unique_ptr. The copy is made through the base type but
    // keeps the real class.
    std::unique_ptr<TTypeElement> c(f.Clone());
    EXPECT_EQ(c->ClassName(), "TFloatElement");
    // The element was never named, so its class name is given as the name.
    EXPECT_EQ(c->GetName(), "TFloatElement");
    EXPECT_DOUBLE_EQ(c->GetAsFloat(), 2.25);
    TPathElement path("/tmp/x");
    path.SetName("p");
    std::unique_ptr<TTypeElement> pc(path.Clone());
    EXPECT_EQ(pc->ClassName(), "TPathElement");
    EXPECT_EQ(pc->GetName(), "p");
    EXPECT_EQ(pc->GetAsString(), "/tmp/x");
}

TEST_F(ValuesTest, PublishedConversionsByName) {
    TFloatElement f;
    f.SetPropertyText("AsString", "3,25");
    // The text with a decimal comma is read as 3.25, then truncated to 3.
    EXPECT_EQ(f.GetPropertyText("AsInteger"), "3");
    EXPECT_EQ(f.GetPropertyText("Typ"), "_Float");
    EXPECT_EQ(f.GetPropertyText("TypeAsString"), "float");
    TBooleanElement b;
    b.SetPropertyText("Value", "True");
    EXPECT_EQ(b.GetPropertyText("Text"), "true");
    b.SetName("abc");
    EXPECT_EQ(b.GetPropertyText("UpperName"), "ABC");
}

TEST_F(ValuesTest, StringListLookupsAndTextAccess) {
    TStringListElement list;
    list.SetNextNameIsValue("a=1");
    list.SetNextName("b");
    list.SetNextValue("loose");
    // A text without an equals sign adds no item, so the count below is 3 and not 4.
    list.SetNextNameIsValue("no equals");
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.ValueOf("A"), "1");
    EXPECT_EQ(list.IntegerValueOf("a"), 1);
    EXPECT_EQ(list.IntegerValueOf("missing"), 0);
    list.SetValueOf("b", "12abc");
    // Leading digits are enough here, whereas a string element asked for an integer rejects such
    // text.
    EXPECT_EQ(list.IntegerValueOf("B"), 12);
    // No item has this name, so one is added; assigning to b above changed the existing item.
    list.SetValueOf("c", "new");
    EXPECT_EQ(list.GetCount(), 4);
    // The loose value has no name of its own and shows up under its class name.
    EXPECT_EQ(list.GetNamesString(), "a,b,TStringElement,c");

    // Items read and write as if they were properties; real properties win.
    EXPECT_EQ(list.GetPropertyText("c"), "new");
    EXPECT_EQ(list.GetPropertyText("Simple"), "False");
    list.SetPropertyText("Simple", "True");
    EXPECT_TRUE(list.Simple);
    // This is neither a property nor an item yet, so the assignment adds an item.
    list.SetPropertyText("d", "4");
    EXPECT_EQ(list.ValueOf("d"), "4");

    list.SetNamesString(" x , y ");
    // Five items are already in the list (a, b, the loose value, c and d), so the new names land
    // at 5 and 6.
    EXPECT_EQ(list.GetItemName(5), "x");
    EXPECT_EQ(list.GetItemName(6), "y");
}

TEST_F(ValuesTest, StringListFilesInCodePage1250) {
    const auto dir = testsupport::ScratchDir();
    const auto src = dir / "list_in.txt";
    // "kůň=ano" in code page 1250, then mixed line ends and an empty line.
    WriteBytes(src, std::string("k\xF9\xF2=ano\rjen\n\r\nz = 9"));
    TStringListElement list;
    // A missing file is passed over silently and leaves the list as it was.
    list.SetLoadFromFile((dir / "missing.txt").string());
    EXPECT_EQ(list.GetCount(), 0);
    list.SetLoadFromFile(src.string());
    // The file has four lines, but the empty one makes no item.
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetItemName(0), "kůň");
    EXPECT_EQ(list.GetValue(0), "ano");
    EXPECT_EQ(list.GetItemName(1), "jen");
    EXPECT_EQ(list.ValueOf("z"), "9");
    // Loading adds to the list, so the same file twice gives 3 + 3 items.
    list.SetLoadFromFile(src.string());
    EXPECT_EQ(list.GetCount(), 6);

    TStringListElement out;
    out.AddNameValue("kůň", "žlutý");
    out.SetNextValue("v");
    const auto dst = dir / "list_out.txt";
    // Assigning the file name writes the file at once; the letters go out as single code page
    // bytes and each line ends in CR LF.
    out.SetSaveToFile(dst.string());
    EXPECT_EQ(ReadBytes(dst), std::string("k\xF9\xF2=\x9Elut\xFD\r\nTStringElement=v\r\n"));
    // In this mode the names are saved without their values.
    out.Simple = true;
    out.SetPropertyText("SaveToFile", dst.string());
    EXPECT_EQ(ReadBytes(dst), std::string("k\xF9\xF2\r\nTStringElement\r\n"));
}

TEST_F(ValuesTest, PropertyListNegationAndCatenation) {
    TProbe probe;
    TPropertyList list;
    list.SetElement(&probe);  // no items: nothing
    list.SetNextName("-Visible");
    list.SetNextName("-Level");
    list.SetNextName("Level");
    list.SetNextName("-Label");
    list.Delimiter = "|";
    // The first SetElement found no items to fill, so four empty values are joined by three
    // delimiters.
    EXPECT_EQ(list.GetCatenation(), "|||");
    list.SetElement(&probe);
    EXPECT_EQ(list.GetValue(0), "-True");
    // The minus in the item name negates the text: -3 loses its sign, while True and the empty
    // label simply gain one.
    EXPECT_EQ(list.GetValue(1), "3");
    EXPECT_EQ(list.GetValue(2), "-3");
    EXPECT_EQ(list.GetValue(3), "-");
    EXPECT_EQ(list.GetCatenation(), "-True|3|-3|-");
    list.SetElement(nullptr);
    // Setting null keeps the values read last instead of clearing them.
    EXPECT_EQ(list.GetValue(0), "-True");
}

TEST_F(ValuesTest, RegisteredByName) {
    for (const char* name : {"TTypeElement", "TBooleanElement", "TCharElement", "TByteElement", "TFloatElement",
                             "TIntegerListElement", "TStringElement", "TIntegerElement", "TPointerElement",
                             "TStringListElement", "TPathElement", "TPropertyList"})
        EXPECT_NE(FindElementClass(name), nullptr) << name;
}

}  // namespace
