#pragma once
// The user's regional settings as the run time knows them. Czech defaults: decimal comma,
// dates d.m.yyyy. Exchange texts never use these; they always write ".".
#include <string>

namespace rtl {

struct TFormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = ' ';
    char DateSeparator = '.';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "d.m.yyyy";
    std::string LongDateFormat = "d. mmmm yyyy";
    std::string ShortTimeFormat = "h:mm";
    std::string LongTimeFormat = "h:mm:ss";
};

// The settings in use, program-wide (user-interface thread only).
TFormatSettings& FormatSettings();

// Restores the previous settings when it goes out of scope; for tests and short switches.
class TFormatSettingsScope {
public:
    TFormatSettingsScope() : saved_(FormatSettings()) {}
    ~TFormatSettingsScope() { FormatSettings() = saved_; }
    TFormatSettingsScope(const TFormatSettingsScope&) = delete;
    TFormatSettingsScope& operator=(const TFormatSettingsScope&) = delete;

private:
    TFormatSettings saved_;
};

}  // namespace rtl
