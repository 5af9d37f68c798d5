#pragma once
// Published properties read and written by name or index, every value as text. Works on any
// object with published properties (elements and user-interface components alike).
#include <string>
#include <string_view>

#include "framework/core/persistent.h"

int PropertyCount(const TPersistent* obj);
// '' when Index >= the count.
std::string PropertyNameAt(const TPersistent* obj, int index);
// First property whose name equals Name, ASCII letters upper-cased; -1 when none.
int IndexOfProperty(const TPersistent* obj, std::string_view name);
// Text forms: integers decimal, Boolean "False"/"True", enumerations by name, sets as their bit
// mask, floats in general format with the user's decimal separator, objects as reference
// numbers; "Err Ord Value" / "Err Value" when reading raises; '' without a reader.
std::string GetPropertyValueText(TPersistent* obj, const TPropInfo* prop);
void SetPropertyValueText(TPersistent* obj, const TPropInfo* prop, const std::string& text);
// Index is 0 <= Index < PropertyCount; not checked.
std::string PropertyValueAt(TPersistent* obj, int index);
void SetPropertyValueAt(TPersistent* obj, int index, const std::string& text);
std::string GetPropertyValueByName(TPersistent* obj, std::string_view name);
bool SetPropertyByName(TPersistent* obj, std::string_view name, const std::string& text);
TPersistent* GetObjectPropertyByName(TPersistent* obj, std::string_view name);
bool SetObjectPropertyByName(TPersistent* obj, std::string_view name, TPersistent* value);

// The number rules of the property texts, for code that converts the same way.
namespace props_detail {
// The run time's Val scan: the value of the leading digits (0 when none).
int LeadingInteger(std::string_view text);
// True when the whole text is an integer (decimal, or hex after "$" / "0x").
bool WholeInteger(std::string_view text, int& value);
// The text as it is, then with its first "." or "," swapped; 0 when neither converts.
double LenientFloat(std::string_view text);
}  // namespace props_detail
