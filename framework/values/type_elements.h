/*
 * Declares value elements that hold one value each and can be read or written in other forms
 * through a shared virtual interface. Callers work with the base class and need not know which
 * form is stored; a derived class overrides the conversions it supports and inherits harmless
 * defaults for the rest. The two list classes keep their entries as child elements, and the
 * property list builds on the string list. References to other elements are held as numbers and
 * resolved on reading, not as raw pointers.
 */
#pragma once
// Typed value elements: single values and small lists passed between scripts, expressions,
// tools and model files. Each value class gives and takes its value in every other type's form.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/entity.h"

// The order must match the name list in EnumInfo, which pairs names and values by position.
enum TType { _Boolean, _Char, _Byte, _Float, _String, _Integer, _Pointer, _Other };
const TEnumInfo& EnumInfo(TType);

// The defaults make each conversion callable on each value: getters return zero, empty or null,
// and setters ignore their argument. A char element read as a float therefore gives 0 instead of
// failing. Clone returns null here, so a class without its own override cannot be copied, and
// callers holding a base pointer should test the result.
class TTypeElement : public Derive<TTypeElement, TOwnerElement> {
public:
    using Derive::Derive;
    virtual TType GetTyp() { return _Other; }
    virtual std::string GetTypeAsString() { return {}; }
    virtual std::uint8_t GetAsByte() { return 0; }
    virtual void SetAsByte(std::uint8_t) {}
    virtual std::int32_t GetAsInteger() { return 0; }
    virtual void SetAsInteger(std::int32_t) {}
    // Characters are bytes of code page 1250.
    virtual char GetAsChar() { return '\0'; }
    // Setters report nothing, neither here nor in the derived classes. To learn whether a value
    // was accepted, read it back.
    virtual void SetAsChar(char) {}
    virtual std::string GetAsString() { return {}; }
    virtual void SetAsString(const std::string&) {}
    virtual double GetAsFloat() { return 0; }
    virtual void SetAsFloat(double) {}
    virtual bool GetAsBoolean() { return false; }
    virtual void SetAsBoolean(bool) {}
    // Overridden by the integer and pointer elements only; other values have no element to return.
    virtual TElement* GetAsPointer() { return nullptr; }
    virtual void SetAsPointer(TElement*) {}
    virtual std::string GetUpperName();
    // A new element of the same class with the same value, named GetName(); the caller owns it.
    virtual TTypeElement* Clone() { return nullptr; }

    static void Publish(TPublisher<TTypeElement>& p);
};

// The value converts to and from a byte and text. Integer and float access falls back to the base
// class defaults.
class TBooleanElement : public Derive<TBooleanElement, TTypeElement> {
public:
    using Derive::Derive;
    // Declaring the value constructor below suppresses the implicit default constructor, so it is
    // asked for explicitly. The other value classes do the same.
    TBooleanElement() = default;
    explicit TBooleanElement(bool value) : value_(value) {}
    TType GetTyp() override { return _Boolean; }
    std::string GetTypeAsString() override { return "boolean"; }
    bool GetAsBoolean() override { return value_; }
    void SetAsBoolean(bool b) override { value_ = b; }
    std::uint8_t GetAsByte() override { return value_ ? 1 : 0; }
    // Any byte except 0 counts as true and reads back as 1, so the original number is not kept.
    void SetAsByte(std::uint8_t n) override { value_ = n != 0; }
    std::string GetAsString() override { return value_ ? "true" : "false"; }
    void SetAsString(const std::string& s) override;
    TTypeElement* Clone() override;
    static void Publish(TPublisher<TBooleanElement>& p);

private:
    bool value_ = false;
};

// Holds one byte and not a UTF-8 character; conversion happens only in the string getter and
// setter.
class TCharElement : public Derive<TCharElement, TTypeElement> {
public:
    using Derive::Derive;
    TCharElement() = default;
    explicit TCharElement(char value) : value_(value) {}
    TType GetTyp() override { return _Char; }
    std::string GetTypeAsString() override { return "char"; }
    std::uint8_t GetAsByte() override { return static_cast<std::uint8_t>(value_); }
    void SetAsByte(std::uint8_t n) override { value_ = static_cast<char>(n); }
    char GetAsChar() override { return value_; }
    void SetAsChar(char c) override { value_ = c; }
    // The cast goes through an unsigned byte because plain char may be signed. Byte 0xE9 gives
    // 233, where a direct conversion could give -23.
    std::int32_t GetAsInteger() override { return static_cast<std::uint8_t>(value_); }
    void SetAsInteger(std::int32_t n) override;
    // The one character, as UTF-8.
    std::string GetAsString() override;
    void SetAsString(const std::string& s) override;
    TTypeElement* Clone() override;
    static void Publish(TPublisher<TCharElement>& p);

private:
    char value_ = '\0';
};

// Numbers that do not fit are reduced to their low eight bits instead of being rejected or
// clamped.
class TByteElement : public Derive<TByteElement, TTypeElement> {
public:
    using Derive::Derive;
    TByteElement() = default;
    explicit TByteElement(std::uint8_t value) : value_(value) {}
    TType GetTyp() override { return _Byte; }
    std::string GetTypeAsString() override { return "byte"; }
    bool GetAsBoolean() override { return value_ != 0; }
    void SetAsBoolean(bool b) override { value_ = b ? 1 : 0; }
    std::uint8_t GetAsByte() override { return value_; }
    void SetAsByte(std::uint8_t n) override { value_ = n; }
    char GetAsChar() override { return static_cast<char>(value_); }
    void SetAsChar(char c) override { value_ = static_cast<std::uint8_t>(c); }
    std::int32_t GetAsInteger() override { return value_; }
    // 256 stores 0 and -1 stores 255.
    void SetAsInteger(std::int32_t n) override { value_ = static_cast<std::uint8_t>(n & 0xFF); }
    double GetAsFloat() override { return value_; }
    void SetAsFloat(double x) override;
    std::string GetAsString() override;
    void SetAsString(const std::string& s) override;
    TTypeElement* Clone() override;
    static void Publish(TPublisher<TByteElement>& p);

private:
    std::uint8_t value_ = 0;
};

// Integers go in without loss, because a double represents each 32-bit value exactly. Reading as
// an integer drops the fraction, so 2.9 gives 2 and -2.9 gives -2.
class TFloatElement : public Derive<TFloatElement, TTypeElement> {
public:
    using Derive::Derive;
    TFloatElement() = default;
    explicit TFloatElement(double value) : value_(value) {}
    TType GetTyp() override { return _Float; }
    std::string GetTypeAsString() override { return "float"; }
    std::int32_t GetAsInteger() override;
    void SetAsInteger(std::int32_t n) override { value_ = n; }
    double GetAsFloat() override { return value_; }
    void SetAsFloat(double x) override { value_ = x; }
    // Fixed scientific layout of width 23: " 1.50000000000000E+0000".
    std::string GetAsString() override;
    void SetAsString(const std::string& s) override;
    TTypeElement* Clone() override;
    static void Publish(TPublisher<TFloatElement>& p);

private:
    double value_ = 0;
};

// The text is what is stored. Number setters format into it and number getters parse it on each
// call, so unsuitable text shows up when it is read and not when it is set.
class TStringElement : public Derive<TStringElement, TTypeElement> {
public:
    using Derive::Derive;
    TStringElement() = default;
    explicit TStringElement(std::string value) : value_(std::move(value)) {}
    TStringElement(const std::string& name, std::string value);
    // From a name=value text (as NameIsValue).
    static TStringElement* FromNameValue(const std::string& text);

    TType GetTyp() override { return _String; }
    std::string GetTypeAsString() override { return "string"; }
    bool GetAsBoolean() override;
    // These words are among those GetAsBoolean recognises, so a boolean survives the round trip.
    void SetAsBoolean(bool b) override { value_ = b ? "TRUE" : "FALSE"; }
    std::int32_t GetAsInteger() override;
    void SetAsInteger(std::int32_t n) override;
    double GetAsFloat() override;
    void SetAsFloat(double x) override;
    std::string GetAsString() override { return value_; }
    void SetAsString(const std::string& s) override { value_ = s; }
    // The text itself, for readers that only look at it (GetAsString copies it).
    const std::string& Text() const { return value_; }
    TTypeElement* Clone() override;

    std::string GetNameIsValue();
    // Changes the name as well as the value when the text has both parts. In a list this also
    // changes the key under which the item is found.
    void SetNameIsValue(const std::string& text);
    static void Publish(TPublisher<TStringElement>& p);

private:
    std::string value_;
};

// Stores a signed 32-bit value, which can also serve as the reference number of an element through
// the pointer methods.
class TIntegerElement : public Derive<TIntegerElement, TTypeElement> {
public:
    using Derive::Derive;
    TIntegerElement() = default;
    explicit TIntegerElement(std::int32_t value) : value_(value) {}
    TType GetTyp() override { return _Integer; }
    std::string GetTypeAsString() override { return "integer"; }
    bool GetAsBoolean() override { return value_ != 0; }
    void SetAsBoolean(bool b) override { value_ = b ? 1 : 0; }
    // Only the low eight bits are returned: 258 gives 2 and -1 gives 255.
    std::uint8_t GetAsByte() override { return static_cast<std::uint8_t>(value_ & 0xFF); }
    void SetAsByte(std::uint8_t n) override { value_ = n; }
    std::int32_t GetAsInteger() override { return value_; }
    void SetAsInteger(std::int32_t n) override { value_ = n; }
    double GetAsFloat() override { return value_; }
    void SetAsFloat(double x) override;
    std::string GetAsString() override;
    void SetAsString(const std::string& s) override;
    TElement* GetAsPointer() override;
    void SetAsPointer(TElement* e) override;
    TTypeElement* Clone() override;
    static void Publish(TPublisher<TIntegerElement>& p);

private:
    std::int32_t value_ = 0;
};

// A reference to an element, not owned; reads nil once that element is destroyed.
class TPointerElement : public Derive<TPointerElement, TTypeElement> {
public:
    using Derive::Derive;
    TPointerElement() = default;
    // During construction the virtual call runs this class's own SetAsPointer, so an override in a
    // derived class would not be used here.
    explicit TPointerElement(TElement* element) { SetAsPointer(element); }
    // Plain text kept beside the reference. It is published and cloned, but the methods here do
    // not compare it with the class of the element referred to.
    std::string aClassName;
    TType GetTyp() override { return _Pointer; }
    std::string GetTypeAsString() override { return "pointer"; }
    // Looks the element up first and then asks for its number, so the result follows the element's
    // present state and not just the stored number.
    std::int32_t GetAsInteger() override { return ReferenceNumberOf(GetAsPointer()); }
    void SetAsInteger(std::int32_t n) override;
    std::string GetAsString() override;
    void SetAsString(const std::string& s) override;
    TElement* GetAsPointer() override;
    void SetAsPointer(TElement* e) override;
    TTypeElement* Clone() override;
    static void Publish(TPublisher<TPointerElement>& p);

private:
    // Reference number of the element, or 0 for none. Holding a number instead of an address means
    // that no dangling pointer is kept when the element goes away.
    std::int32_t ref_ = 0;
};

// A string value meant to hold a file or directory path.
class TPathElement : public Derive<TPathElement, TStringElement> {
public:
    using Derive::Derive;
    TTypeElement* Clone() override;
};

class TIntegerListElement : public Derive<TIntegerListElement, TOwnerEntity> {
public:
    using Derive::Derive;
    // Appends every comma-separated piece that is a whole integer.
    void SetValuesString(const std::string& text);
    // Returns a fresh vector of the children's integer forms; changing it does not affect the
    // list.
    std::vector<std::int32_t> Values();
    static void Publish(TPublisher<TIntegerListElement>& p);
};

// Items are TStringElement children; an item's name is its key.
class TStringListElement : public Derive<TStringListElement, TOwnerEntity> {
public:
    using Derive::Derive;
    TStringListElement() = default;
    // Treats the lines as SetNextStringList does: "name=value" gives both parts, other lines give
    // a name only.
    explicit TStringListElement(const std::vector<std::string>& lines) { SetNextStringList(lines); }
    // When true, saving writes item names without "=" and values. Loading does not consult it,
    // since each line is judged by whether it contains "=".
    bool Simple = false;

    // Indexes are 0 <= Index < GetCount(); the caller keeps them there.
    std::string GetValue(int index);
    void SetValue(int index, const std::string& text);
    std::string GetItemName(int index);
    std::string GetItemUpperName(int index);
    // Returns null when the child at the index is not a TStringElement. The getters then answer
    // with empty text and SetValue does nothing.
    TStringElement* ItemAt(int index);
    TStringElement* FindItem(const std::string& name);
    std::string ValueOf(const std::string& name);
    std::int32_t IntegerValueOf(const std::string& name);
    void SetValueOf(const std::string& name, const std::string& text);
    // Returns the appended item so that the caller can go on changing it inside the list.
    TStringElement* AddNameValue(const std::string& name, const std::string& value);

    void SetNextValue(const std::string& text);
    void SetNextName(const std::string& text);
    void SetNextNameIsValue(const std::string& text);
    void SetNextStringList(const std::vector<std::string>& lines);
    std::string GetNamesString();
    void SetNamesString(const std::string& text);
    // Files in code page 1250; a missing file changes nothing.
    void SetLoadFromFile(const std::string& path);
    // One line per item ended by CR LF; raises rtl::Exception when the file cannot be written.
    void SetSaveToFile(const std::string& path);

    // These overrides make item names usable wherever a property name is accepted, with the
    // published properties taking precedence.
    std::string GetPropertyText(std::string_view name) override;
    void SetPropertyText(std::string_view name, const std::string& text) override;
    static void Publish(TPublisher<TStringListElement>& p);
};

// Items name properties of another element; a leading "-" negates the value.
class TPropertyList : public Derive<TPropertyList, TStringListElement> {
public:
    using Derive::Derive;
    // Placed between values and not after the last one. It is empty by default, so the values then
    // run together.
    std::string Delimiter;
    // Reads the properties once and keeps no link to the element, so later changes to it do not
    // show until this is called again. The items must be added first: with an empty list or a null
    // element the call does nothing.
    void SetElement(TElement* element);
    std::string GetCatenation();
    static void Publish(TPublisher<TPropertyList>& p);
};

// Registers the value classes, once, in their fixed order.
void RegisterValueClasses();
