/*
 * Converts single values between boolean, character, number, text and element reference form, and
 * builds small lists out of such values. A setter turns its input into the one form its class
 * stores, and a getter derives the asked form from that store on every read, so no converted copy
 * can go stale. The lists append child elements and find them by name without regard to case. Text
 * files and comma-separated strings pass through the same append methods. A property list goes one
 * step further and fills its items from the properties of another element. RegisterValueClasses
 * makes the classes known to the class registry.
 */
#include "framework/values/type_elements.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"
#include "platform/rtl/code_page.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

const TEnumInfo& EnumInfo(TType) {
    // The names stand in the order of the TType enumerators, so a new enumerator needs its name at
    // the same position here. The object is built on the first call and the returned reference
    // stays valid afterwards.
    static const TEnumInfo info("TType", {"_Boolean", "_Char", "_Byte", "_Float", "_String", "_Integer",
                                          "_Pointer", "_Other"});
    return info;
}

namespace {

// Truncation toward zero keeping the low 32 bits, as the run time's Trunc into an Integer.
std::int32_t TruncLow32(double x) {
    // Infinity and NaN have no integer part to keep, so they give 0.
    if (!std::isfinite(x)) return 0;
    double t = std::trunc(x);
    // Casting a double outside the target range is undefined in C++, so the value is first reduced
    // modulo 2 to the power 32. For example 4294967298.7 truncates to 4294967298 and leaves 2.
    double m = std::fmod(t, 4294967296.0);
    // fmod keeps the sign of its first argument. For -1.5 the remainder is -1, which becomes
    // 4294967295 here and -1 again after the two casts.
    if (m < 0) m += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m));
}

// Accepts a number written with either decimal separator, whichever one TryStrToFloat expects. The
// text is tried as it stands, then once more with its first "." or "," exchanged, so "1,5" is
// retried as "1.5". Later separators are left alone.
bool TryFloatEitherSeparator(const std::string& text, double& value) {
    if (rtl::TryStrToFloat(text, value)) return true;
    std::string s = text;
    auto at = s.find_first_of(".,");
    if (at == std::string::npos) return false;
    s[at] = s[at] == '.' ? ',' : '.';
    return rtl::TryStrToFloat(s, value);
}

// Number 0 stands for "no element" and is answered without a lookup. The cast goes through As, so
// the result has to be tested for null before use.
TElement* ElementOfReference(std::int64_t number) {
    return number == 0 ? nullptr : As<TElement>(ObjectOfReferenceNumber(number));
}

// Finishes a clone by giving it the source's name; the value must already be in the copy, passed
// through its constructor. Returning T* rather than the base type lets TPointerElement::Clone fill
// in a further field.
template <class T>
T* CloneAs(TTypeElement& self, T* copy) {
    copy->SetName(self.GetName());
    return copy;
}

}  // namespace

// TTypeElement -----------------------------------------------------------------------------------

std::string TTypeElement::GetUpperName() { return rtl::UpperCase(GetName()); }

// The converted forms are all views of one value, so they are marked Stored(false). The derived
// classes publish the value itself without that mark, mostly as "Value". "Text" is a second name
// for "AsString".
void TTypeElement::Publish(TPublisher<TTypeElement>& p) {
    p.Unit("TypeElements");
    p.Prop("Typ", &TTypeElement::GetTyp).Stored(false);
    p.Prop("TypeAsString", &TTypeElement::GetTypeAsString).Stored(false);
    p.Prop("AsByte", &TTypeElement::GetAsByte, &TTypeElement::SetAsByte).Stored(false);
    p.Prop("AsInteger", &TTypeElement::GetAsInteger, &TTypeElement::SetAsInteger).Stored(false);
    p.Prop("AsChar", &TTypeElement::GetAsChar, &TTypeElement::SetAsChar).Stored(false);
    p.Prop("AsString", &TTypeElement::GetAsString, &TTypeElement::SetAsString).Stored(false);
    p.Prop("AsFloat", &TTypeElement::GetAsFloat, &TTypeElement::SetAsFloat).Stored(false);
    p.Prop("AsBoolean", &TTypeElement::GetAsBoolean, &TTypeElement::SetAsBoolean).Stored(false);
    p.Prop("Text", &TTypeElement::GetAsString, &TTypeElement::SetAsString).Stored(false);
    p.Prop("UpperName", &TTypeElement::GetUpperName).Stored(false);
}

// TBooleanElement --------------------------------------------------------------------------------

void TBooleanElement::SetAsString(const std::string& s) {
    // Text other than the two words leaves the old value in place. The lower-case words that
    // GetAsString returns are accepted, because SameText ignores case.
    if (rtl::SameText(s, "TRUE"))
        value_ = true;
    else if (rtl::SameText(s, "FALSE"))
        value_ = false;
}

// The value travels through the constructor and CloneAs adds the name. The other Clone methods
// follow the same pattern.
TTypeElement* TBooleanElement::Clone() { return CloneAs(*this, new TBooleanElement(value_)); }

void TBooleanElement::Publish(TPublisher<TBooleanElement>& p) {
    p.Prop("Value", &TBooleanElement::GetAsBoolean, &TBooleanElement::SetAsBoolean);
}

// TCharElement -----------------------------------------------------------------------------------

void TCharElement::SetAsInteger(std::int32_t n) {
    // Numbers outside 1 to 255 are ignored and the old character stays. Zero is refused here too,
    // although SetAsByte and SetAsChar do store it.
    if (n >= 1 && n <= 255) value_ = static_cast<char>(static_cast<unsigned char>(n));
}

std::string TCharElement::GetAsString() { return rtl::DecodeText(rtl::kCodePage1250, std::string(1, value_)); }

void TCharElement::SetAsString(const std::string& s) {
    // Characters in strings are UTF-8 while value_ is one byte of code page 1250, so only the
    // first character is taken and encoded. "AB" stores "A". Empty text, or a character that
    // encodes to nothing, keeps the old value.
    if (s.empty()) return;
    std::string bytes = rtl::EncodeText(rtl::kCodePage1250, rtl::CharAt(s, 1));
    if (!bytes.empty()) value_ = bytes[0];
}

TTypeElement* TCharElement::Clone() { return CloneAs(*this, new TCharElement(value_)); }

void TCharElement::Publish(TPublisher<TCharElement>& p) {
    p.Prop("Value", &TCharElement::GetAsChar, &TCharElement::SetAsChar);
}

// TByteElement -----------------------------------------------------------------------------------

void TByteElement::SetAsFloat(double x) { value_ = static_cast<std::uint8_t>(TruncLow32(x) & 0xFF); }

// The byte is written as a decimal number, not as a character: 65 gives "65".
std::string TByteElement::GetAsString() { return rtl::IntToStr(value_); }

void TByteElement::SetAsString(const std::string& s) {
    int n = 0;
    // Text that is not a whole integer keeps the old value. A larger number keeps its low eight
    // bits, so "300" stores 44.
    if (props_detail::WholeInteger(s, n)) value_ = static_cast<std::uint8_t>(n & 0xFF);
}

TTypeElement* TByteElement::Clone() { return CloneAs(*this, new TByteElement(value_)); }

void TByteElement::Publish(TPublisher<TByteElement>& p) {
    p.Prop("Value", &TByteElement::GetAsByte, &TByteElement::SetAsByte);
}

// TFloatElement ----------------------------------------------------------------------------------

std::int32_t TFloatElement::GetAsInteger() { return TruncLow32(value_); }

std::string TFloatElement::GetAsString() {
    // Sign blank or "-", d.dddddddddddddd, "E", exponent sign and four digits.
    char buf[64];
    // The sign is left out by fabs and put back below, because the layout reserves a column for it
    // even when the number is positive.
    std::snprintf(buf, sizeof buf, "%.14E", std::fabs(value_));
    std::string s = buf;
    auto e = s.find('E');
    if (e == std::string::npos) return s;  // inf or nan
    std::string mant = s.substr(0, e);
    // printf writes at least two exponent digits while the layout wants four, so the exponent is
    // read back as a number and formatted anew. For -0.0015 the buffer holds
    // "1.50000000000000E-03", exp becomes -3 and the result is "-1.50000000000000E-0003".
    int exp = std::atoi(s.c_str() + e + 1);
    // Negative zero has its sign bit set, so the extra test against 0 gives it a blank like
    // ordinary zero.
    std::snprintf(buf, sizeof buf, "%c%sE%c%04d", std::signbit(value_) && value_ != 0 ? '-' : ' ', mant.c_str(),
                  exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    return buf;
}

// The result is stored without a success test, unlike in the byte and integer elements, which keep
// their old value when the text does not parse.
void TFloatElement::SetAsString(const std::string& s) { value_ = props_detail::LenientFloat(s); }

TTypeElement* TFloatElement::Clone() { return CloneAs(*this, new TFloatElement(value_)); }

void TFloatElement::Publish(TPublisher<TFloatElement>& p) {
    p.Prop("Value", &TFloatElement::GetAsFloat, &TFloatElement::SetAsFloat);
}

// TStringElement ---------------------------------------------------------------------------------

TStringElement::TStringElement(const std::string& name, std::string value) : value_(std::move(value)) {
    SetName(name);
}

// The result is a new element that the caller must take over. It is never null: text that
// SetNameIsValue ignores still yields an element, with no name and an empty value.
TStringElement* TStringElement::FromNameValue(const std::string& text) {
    auto* e = new TStringElement();
    e->SetNameIsValue(text);
    return e;
}

bool TStringElement::GetAsBoolean() {
    double v = 0;
    // The variable v only tells whether the text is numeric; the value tested comes from
    // GetAsFloat. Numeric text is true when it is not zero, and other text is true only for the
    // two words below, in either case.
    if (TryFloatEitherSeparator(value_, v)) return GetAsFloat() != 0;
    std::string up = rtl::UpperCase(value_);
    return up == "TRUE" || up == "ANO";
}

std::int32_t TStringElement::GetAsInteger() {
    int n = 0;
    // Text that is not a whole integer reads as 0, so a caller cannot tell it from the text "0".
    return props_detail::WholeInteger(value_, n) ? n : 0;
}

void TStringElement::SetAsInteger(std::int32_t n) { value_ = rtl::IntToStr(n); }

double TStringElement::GetAsFloat() { return props_detail::LenientFloat(value_); }

void TStringElement::SetAsFloat(double x) { value_ = rtl::FloatToStr(x); }

TTypeElement* TStringElement::Clone() { return CloneAs(*this, new TStringElement(value_)); }

std::string TStringElement::GetNameIsValue() { return GetName() + "=" + GetAsString(); }

void TStringElement::SetNameIsValue(const std::string& text) {
    // Splits at the first "=", so "k = a=b" gives the name "k" and the value "a=b". Empty text
    // changes nothing.
    if (text.empty()) return;
    std::string first, second;
    auto eq = text.find('=');
    if (eq == std::string::npos) {
        first = rtl::Trim(text);
    } else {
        first = rtl::Trim(text.substr(0, eq));
        second = rtl::Trim(text.substr(eq + 1));
    }
    // Without a first part, as in "=b", both the name and the value stay as they were.
    if (first.empty()) return;
    if (!second.empty()) {
        SetName(first);
        value_ = second;
    } else {
        // With no second part the text counts as a value only: "abc" and "abc=" both store "abc"
        // and leave the name alone.
        value_ = first;
    }
}

void TStringElement::Publish(TPublisher<TStringElement>& p) {
    p.Prop("Value", &TStringElement::GetAsString, &TStringElement::SetAsString);
    p.Prop("NameIsValue", &TStringElement::GetNameIsValue, &TStringElement::SetNameIsValue).Stored(false);
}

// TIntegerElement --------------------------------------------------------------------------------

void TIntegerElement::SetAsFloat(double x) { value_ = TruncLow32(x); }

std::string TIntegerElement::GetAsString() { return rtl::IntToStr(value_); }

void TIntegerElement::SetAsString(const std::string& s) {
    int n = 0;
    if (props_detail::WholeInteger(s, n)) value_ = n;
}

// The stored integer doubles as a reference number, so an integer element can carry an element
// reference. It is looked up anew on each call.
TElement* TIntegerElement::GetAsPointer() { return ElementOfReference(value_); }

void TIntegerElement::SetAsPointer(TElement* e) { value_ = ReferenceNumberOf(e); }

TTypeElement* TIntegerElement::Clone() { return CloneAs(*this, new TIntegerElement(value_)); }

void TIntegerElement::Publish(TPublisher<TIntegerElement>& p) {
    p.Prop("Value", &TIntegerElement::GetAsInteger, &TIntegerElement::SetAsInteger);
}

// TPointerElement --------------------------------------------------------------------------------

void TPointerElement::SetAsInteger(std::int32_t n) { SetAsPointer(ElementOfReference(n)); }

// The number is taken from the element found at this moment rather than from ref_ directly, so the
// text agrees with GetAsPointer.
std::string TPointerElement::GetAsString() { return rtl::IntToStr(ReferenceNumberOf(GetAsPointer())); }

void TPointerElement::SetAsString(const std::string& s) {
    // The number is resolved to an element before it is stored. If the lookup gives null, ref_
    // becomes 0 instead of keeping the unresolved number; SetAsInteger works the same way.
    SetAsPointer(ElementOfReference(props_detail::LeadingInteger(s)));
}

TElement* TPointerElement::GetAsPointer() { return ElementOfReference(ref_); }

void TPointerElement::SetAsPointer(TElement* e) { ref_ = e ? ReferenceNumberOf(e) : 0; }

// The copy refers to the same element; the element itself is not cloned. aClassName is copied
// separately because the constructor takes only the element.
TTypeElement* TPointerElement::Clone() {
    auto* c = CloneAs(*this, new TPointerElement(GetAsPointer()));
    c->aClassName = aClassName;
    return c;
}

void TPointerElement::Publish(TPublisher<TPointerElement>& p) {
    p.Prop("aClassName", &TPointerElement::aClassName);
    p.Prop("_Element", &TPointerElement::GetAsPointer, &TPointerElement::SetAsPointer);
}

// Without this override the inherited Clone would produce a plain TStringElement and the copy
// would lose its class.
TTypeElement* TPathElement::Clone() { return CloneAs(*this, new TPathElement(GetAsString())); }

// TIntegerListElement ----------------------------------------------------------------------------

namespace {
// Empty pieces are kept, so "a,,b" gives "a", "" and "b", and a closing separator gives an empty
// last piece. Even empty text yields one piece, which is why the callers return early on it.
std::vector<std::string> SplitTrimmed(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string::size_type start = 0;
    while (true) {
        auto at = text.find(sep, start);
        out.push_back(rtl::Trim(text.substr(start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}
}  // namespace

void TIntegerListElement::SetValuesString(const std::string& text) {
    if (text.empty()) return;
    for (const auto& piece : SplitTrimmed(text, ',')) {
        int n = 0;
        // Pieces that do not parse are skipped without notice: "1, x,3" appends 1 and 3. Elements
        // already in the list stay.
        if (props_detail::WholeInteger(piece, n)) SetNextElement(new TIntegerElement(n));
    }
}

// Children that are not typed values are left out, so a position in the result need not match the
// child's index in the list.
std::vector<std::int32_t> TIntegerListElement::Values() {
    std::vector<std::int32_t> out;
    for (int i = 0; i < GetCount(); ++i)
        if (auto* e = ElementAs<TTypeElement>(i)) out.push_back(e->GetAsInteger());
    return out;
}

void TIntegerListElement::Publish(TPublisher<TIntegerListElement>& p) {
    p.Write("ValuesString", &TIntegerListElement::SetValuesString);
}

// TStringListElement -----------------------------------------------------------------------------

TStringElement* TStringListElement::ItemAt(int index) { return ElementAs<TStringElement>(index); }

std::string TStringListElement::GetValue(int index) {
    auto* item = ItemAt(index);
    return item ? item->GetAsString() : std::string();
}

void TStringListElement::SetValue(int index, const std::string& text) {
    if (auto* item = ItemAt(index)) item->SetAsString(text);
}

std::string TStringListElement::GetItemName(int index) {
    auto* item = ItemAt(index);
    return item ? item->GetName() : std::string();
}

std::string TStringListElement::GetItemUpperName(int index) {
    auto* item = ItemAt(index);
    return item ? item->GetUpperName() : std::string();
}

// The scan runs from the front and compares upper-case forms, so among items with the same name
// the first one wins. Null means that no item has the name.
TStringElement* TStringListElement::FindItem(const std::string& name) {
    const std::string up = rtl::UpperCase(name);
    for (int i = 0; i < GetCount(); ++i) {
        auto* item = ItemAt(i);
        if (item && item->GetUpperName() == up) return item;
    }
    return nullptr;
}

// A missing item and an item with an empty value both give empty text; use FindItem to tell them
// apart.
std::string TStringListElement::ValueOf(const std::string& name) {
    auto* item = FindItem(name);
    return item ? item->GetAsString() : std::string();
}

std::int32_t TStringListElement::IntegerValueOf(const std::string& name) {
    auto* item = FindItem(name);
    // Parses the item's text with LeadingInteger instead of asking the item for GetAsInteger,
    // which gives 0 unless the whole text is an integer.
    return item ? props_detail::LeadingInteger(item->GetAsString()) : 0;
}

void TStringListElement::SetValueOf(const std::string& name, const std::string& text) {
    auto* item = FindItem(name);
    // A missing item is created and named first, then both paths set the text below. Later calls
    // with this name therefore find the same item.
    if (!item) {
        item = new TStringElement();
        item->SetName(name);
        SetNextElement(item);
    }
    item->SetAsString(text);
}

// Appends without looking for an existing name. A duplicate stays hidden from FindItem behind the
// earlier item, so use SetValueOf to replace a value.
TStringElement* TStringListElement::AddNameValue(const std::string& name, const std::string& value) {
    auto* item = new TStringElement(name, value);
    SetNextElement(item);
    return item;
}

void TStringListElement::SetNextValue(const std::string& text) { SetNextElement(new TStringElement(text)); }

// The text becomes the item's name and the value stays empty, the reverse of SetNextValue, which
// leaves the name unset.
void TStringListElement::SetNextName(const std::string& text) {
    auto* item = new TStringElement();
    item->SetName(text);
    SetNextElement(item);
}

void TStringListElement::SetNextNameIsValue(const std::string& text) {
    if (text.find('=') == std::string::npos) return;
    SetNextElement(TStringElement::FromNameValue(text));
}

void TStringListElement::SetNextStringList(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        // Empty lines are dropped. A line with "=" is split into name and value, and any other
        // line becomes a bare name, so it can be looked up by FindItem.
        if (line.empty()) continue;
        if (line.find('=') != std::string::npos)
            SetNextNameIsValue(line);
        else
            SetNextName(line);
    }
}

std::string TStringListElement::GetNamesString() {
    std::string out;
    for (int i = 0; i < GetCount(); ++i) {
        // The comma depends on the index and not on the text so far, so unnamed items keep their
        // place: "a", "" and "b" give "a,,b".
        if (i) out += ",";
        out += GetItemName(i);
    }
    return out;
}

void TStringListElement::SetNamesString(const std::string& text) {
    // Splitting empty text would give one empty piece and so append an unnamed item.
    if (text.empty()) return;
    for (const auto& piece : SplitTrimmed(text, ',')) SetNextName(piece);
}

void TStringListElement::SetLoadFromFile(const std::string& path) {
    auto found = os::FindExisting(path);
    if (!found || !std::filesystem::is_regular_file(*found)) return;
    // Binary mode leaves the line ends untouched, and the loop below accepts CR, LF and CR LF
    // alike.
    std::ifstream in(*found, std::ios::binary);
    if (!in) return;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(rtl::DecodeText(rtl::kCodePage1250, cur));
            cur.clear();
            // The LF of a CR LF pair is skipped so that the pair ends one line, not two.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    // The last line may lack a line end and would be lost without this.
    if (!cur.empty()) lines.push_back(rtl::DecodeText(rtl::kCodePage1250, cur));
    // The lines are added after the items already present; loading does not clear the list.
    SetNextStringList(lines);
}

void TStringListElement::SetSaveToFile(const std::string& path) {
    std::string out;
    for (int i = 0; i < GetCount(); ++i) {
        // In Simple mode only the names are written, which suits lists loaded from lines without
        // "=". Otherwise each line has the form that SetNextNameIsValue splits.
        std::string line = Simple ? GetItemName(i) : GetItemName(i) + "=" + GetValue(i);
        out += rtl::EncodeText(rtl::kCodePage1250, line) + "\r\n";
    }
    auto native = os::ResolvePath(path);
    std::ofstream f(native, std::ios::binary | std::ios::trunc);
    // The path check and the open check share one error, raised before anything is written.
    if (native.empty() || !f) throw rtl::Exception("Cannot create file \"" + path + "\"");
    f << out;
    if (!f) throw rtl::Exception("Cannot write file \"" + path + "\"");
}

std::string TStringListElement::GetPropertyText(std::string_view name) {
    std::string text = TOwnerEntity::GetPropertyText(name);
    // The published property is asked first, and an empty answer falls through to the item of that
    // name. Items thus read like properties of the list.
    if (text.empty()) return ValueOf(std::string(name));
    return text;
}

void TStringListElement::SetPropertyText(std::string_view name, const std::string& text) {
    // A published name is never stored as an item. Any other name sets the item and creates it if
    // needed.
    if (HasProperty(name))
        TOwnerEntity::SetPropertyText(name, text);
    else
        SetValueOf(std::string(name), text);
}

void TStringListElement::Publish(TPublisher<TStringListElement>& p) {
    // The entries made with Write have no getter: assigning one performs an action. NextValue,
    // NextName and NextNameIsValue append an item, and the two file entries load or save at the
    // given path.
    p.Write("NextValue", &TStringListElement::SetNextValue);
    p.Write("NextName", &TStringListElement::SetNextName);
    p.Write("NextNameIsValue", &TStringListElement::SetNextNameIsValue);
    p.Prop("NamesString", &TStringListElement::GetNamesString, &TStringListElement::SetNamesString).Stored(false);
    p.Write("LoadFromFile", &TStringListElement::SetLoadFromFile);
    p.Write("SaveToFile", &TStringListElement::SetSaveToFile);
    p.Prop("Simple", &TStringListElement::Simple);
}

// TPropertyList ----------------------------------------------------------------------------------

void TPropertyList::SetElement(TElement* element) {
    if (!element || GetCount() == 0) return;
    for (int i = 0; i < GetCount(); ++i) {
        auto* item = ItemAt(i);
        if (!item) continue;
        std::string name = item->GetName();
        bool negated = false;
        // The "-" is cut from the local copy only. The item keeps its name, so the same list can
        // be applied to one element after another.
        if (!name.empty() && name[0] == '-') {
            name = rtl::Copy(name, 2, 255);
            negated = true;
        }
        std::string value = element->GetPropertyText(name);
        if (negated) {
            // Negation works on the text and not on a number: "5" becomes "-5" and "-5" becomes
            // "5".
            if (!value.empty() && value[0] == '-')
                value = rtl::Copy(value, 2, 255);
            else
                value = "-" + value;
        }
        item->SetAsString(value);
    }
}

// Joins the values that the last SetElement left in the items. With the delimiter ";" the values
// "3" and "-5" give "3;-5".
std::string TPropertyList::GetCatenation() {
    std::string out;
    for (int i = 0; i < GetCount(); ++i) {
        if (i) out += Delimiter;
        out += GetValue(i);
    }
    return out;
}

void TPropertyList::Publish(TPublisher<TPropertyList>& p) {
    p.Write("Element", &TPropertyList::SetElement);
    p.Prop("Catenation", &TPropertyList::GetCatenation);
    p.Prop("Delimiter", &TPropertyList::Delimiter);
}

void RegisterValueClasses() {
    static bool done = false;
    if (done) return;
    // The flag is set before the work starts, so a call made during registration returns at once.
    // Below, each base class is registered before the classes derived from it.
    done = true;
    RegisterCoreClasses();
    RegisterElementClass<TTypeElement>();
    RegisterElementClass<TBooleanElement>();
    RegisterElementClass<TCharElement>();
    RegisterElementClass<TByteElement>();
    RegisterElementClass<TFloatElement>();
    RegisterElementClass<TIntegerListElement>();
    RegisterElementClass<TStringElement>();
    RegisterElementClass<TIntegerElement>();
    RegisterElementClass<TPointerElement>();
    RegisterElementClass<TStringListElement>();
    RegisterElementClass<TPathElement>();
    RegisterElementClass<TPropertyList>();
}
