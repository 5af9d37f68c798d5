/*
 * Reads and writes the properties of a TPersistent object as text, using the property descriptors
 * of its class. Access by index or by name first finds a TPropInfo, then goes through
 * GetPropertyValueText or SetPropertyValueText, which pick a conversion by property kind. Object
 * properties appear in text as reference numbers, while two further functions pass the object
 * pointers directly. Failed lookups give empty, null, -1 or false results, and exceptions raised
 * during a text conversion are turned into an error text or a message.
 */
#include "framework/core/properties.h"

#include "framework/util/text_utils.h"
#include "platform/rtl/code_page.h"

#include <exception>

#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"


namespace {

bool IsOrdinalKind(TTypeKind k) { return k == tkInteger || k == tkChar || k == tkEnumeration || k == tkSet; }

// Char properties hold one 8-bit character of code page 1250, as the model files do.
std::string CharText(std::int64_t code) {
    // The mask keeps the low byte only, so 0x141 is read as 0x41, which is "A".
    return rtl::DecodeText(rtl::kCodePage1250, std::string(1, static_cast<char>(code & 0xFF)));
}

// Only the first character of the text counts. NextChar moves i past it, so a character of several
// bytes is encoded whole; empty text or an empty encoding gives 0.
std::int64_t CharCode(const std::string& text) {
    if (text.empty()) return 0;
    std::size_t i = 0;
    rtl::NextChar(text, i);
    std::string bytes = rtl::EncodeText(rtl::kCodePage1250, std::string_view(text).substr(0, i));
    // Going through unsigned char keeps codes from 128 to 255 positive where plain char is signed.
    return bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
}

}  // namespace

int PropertyCount(const TPersistent* obj) { return obj ? obj->ClassType()->PropCount() : 0; }

std::string PropertyNameAt(const TPersistent* obj, int index) {
    const TPropInfo* p = obj ? obj->ClassType()->PropAt(index) : nullptr;
    return p ? p->Name() : std::string();
}

int IndexOfProperty(const TPersistent* obj, std::string_view name) {
    return obj ? obj->ClassType()->IndexOfProperty(name) : -1;
}

std::string GetPropertyValueText(TPersistent* obj, const TPropInfo* prop) {
    if (!obj || !prop || !prop->HasReader()) return {};
    // Read before the try block because the outer handler needs the kind to choose its error text.
    const TTypeKind kind = prop->Kind();
    try {
        switch (kind) {
            case tkInteger:
                return std::to_string(prop->GetOrd(*obj));
            case tkChar:
                return CharText(prop->GetOrd(*obj));
            case tkEnumeration: {
                std::int64_t n = prop->GetOrd(*obj);
                // A value outside the name table falls back to its number: with three names, 1
                // gives the second name and 5 gives "5". The setter accepts both forms.
                if (prop->Enum() && n >= 0 && n < prop->Enum()->Count()) return prop->Enum()->ValueName(n);
                return std::to_string(n);
            }
            case tkSet:
                // Sets are written as an unsigned 32-bit mask, so members 0 and 2 give "5".
                return std::to_string(static_cast<std::uint32_t>(prop->GetOrd(*obj)));
            case tkFloat:
                return rtl::FloatToStr(prop->GetFloat(*obj));
            case tkString:
            case tkLString:
                return prop->GetStr(*obj);
            case tkClass:
                // The inner handler makes a failed reference lookup read as empty text; without it
                // the outer one would return "Err Value".
                try {
                    return std::to_string(ReferenceNumberOf(prop->GetObj(*obj)));
                } catch (...) {
                    return {};
                }
            default:
                return {};
        }
    } catch (...) {
        return IsOrdinalKind(kind) ? "Err Ord Value" : "Err Value";
    }
}

// A null object, a null descriptor or a property without a writer is skipped silently. Exceptions
// end here in a message to the user, so callers get no sign of failure.
void SetPropertyValueText(TPersistent* obj, const TPropInfo* prop, const std::string& text) {
    if (!obj || !prop || !prop->HasWriter()) return;
    try {
        switch (prop->Kind()) {
            case tkInteger:
                // Text that is not an integer stores 0, whereas the enumeration and set branch
                // below leaves the property unchanged.
                prop->SetOrd(*obj, rtl::StrToIntDef(text, 0));
                break;
            case tkChar:
                prop->SetOrd(*obj, CharCode(text));
                break;
            case tkEnumeration:
            case tkSet: {
                std::int32_t n = 0;
                if (rtl::TryStrToInt(text, n)) {
                    // The cast through uint32 stops sign extension of a set mask: -1 is stored as
                    // 4294967295, not as a 64-bit -1. Enumerations keep their sign.
                    prop->SetOrd(*obj, prop->Kind() == tkSet ? static_cast<std::int64_t>(static_cast<std::uint32_t>(n)) : n);
                } else if (prop->Kind() == tkEnumeration && prop->Enum()) {
                    int idx = prop->Enum()->IndexOfName(text);
                    // An unknown name leaves the old value in place.
                    if (idx >= 0) prop->SetOrd(*obj, idx);
                }
                break;
            }
            case tkFloat:
                prop->SetFloat(*obj, text.empty() ? 0.0 : StrToFloatLenient(text));
                break;
            case tkString:
            case tkLString:
                prop->SetStr(*obj, text);
                break;
            case tkClass: {
                std::int32_t n = rtl::StrToIntDef(text, 0);
                // Text that is not a number is looked up as reference number 0.
                prop->SetObj(*obj, ObjectOfReferenceNumber(n));
                break;
            }
            default:
                break;
        }
    } catch (...) {
        ui::ShowMessage("Error filling property " + prop->Name() + " by string " + text);
    }
}

std::string PropertyValueAt(TPersistent* obj, int index) {
    if (!obj || PropertyCount(obj) == 0) return {};
    // The index is not checked here; a null descriptor from PropAt gives empty text in
    // GetPropertyValueText.
    return GetPropertyValueText(obj, obj->ClassType()->PropAt(index));
}

void SetPropertyValueAt(TPersistent* obj, int index, const std::string& text) {
    if (!obj || PropertyCount(obj) == 0) return;
    SetPropertyValueText(obj, obj->ClassType()->PropAt(index), text);
}

std::string GetPropertyValueByName(TPersistent* obj, std::string_view name) {
    if (!obj || name.empty()) return {};
    return GetPropertyValueText(obj, obj->ClassType()->FindProperty(name));
}

// True means that the property exists, not that the value was stored: a property without a writer
// or a failed conversion still returns true.
bool SetPropertyByName(TPersistent* obj, std::string_view name, const std::string& text) {
    if (!obj) return false;
    const TPropInfo* p = obj->ClassType()->FindProperty(name);
    if (!p) return false;
    SetPropertyValueText(obj, p, text);
    return true;
}

TPersistent* GetObjectPropertyByName(TPersistent* obj, std::string_view name) {
    if (!obj) return nullptr;
    const TPropInfo* p = obj->ClassType()->FindProperty(name);
    // The kind is tested before GetObj, so a property of another kind gives null, just like an
    // unknown name. Unlike the text functions, this one lets exceptions from the reader reach the
    // caller.
    if (!p || p->Kind() != tkClass || !p->HasReader()) return nullptr;
    return p->GetObj(*obj);
}

bool SetObjectPropertyByName(TPersistent* obj, std::string_view name, TPersistent* value) {
    if (!obj) return false;
    const TPropInfo* p = obj->ClassType()->FindProperty(name);
    if (!p || p->Kind() != tkClass || !p->HasWriter()) return false;
    return p->SetObj(*obj, value);
}

namespace props_detail {

int LeadingInteger(std::string_view text) { return StrToIntVal(text); }

// On failure value keeps what the caller put there, since parsing goes into a local first.
bool WholeInteger(std::string_view text, int& value) {
    std::int32_t v = 0;
    if (!rtl::TryStrToInt(text, v)) return false;
    value = v;
    return true;
}

double LenientFloat(std::string_view text) { return StrToFloatLenient(text); }

}  // namespace props_detail
