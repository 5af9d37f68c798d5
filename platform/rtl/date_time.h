#pragma once
// Dates and times as the run time keeps them: TDateTime counts days since 30 December 1899,
// the fraction is the time of day. Text forms follow the user's FormatSettings.
#include <string>
#include <string_view>

#include "platform/rtl/format_settings.h"

namespace rtl {

using TDateTime = double;

// 1.1.0001 to 31.12.9999; other dates raise EConvertError "Invalid argument to date encode".
TDateTime EncodeDate(int year, int month, int day);
// Raises EConvertError "Invalid date value" outside 1.1.0001 to 31.12.9999.
void DecodeDate(TDateTime d, int& year, int& month, int& day);
bool IsValidDate(int year, int month, int day);
// Raises EConvertError "Invalid argument to time encode" outside 0:00:00.000 to 23:59:59.999.
TDateTime EncodeTime(int hour, int min, int sec, int msec = 0);
// The local date and time.
TDateTime Now();

std::string DateToStr(TDateTime d, const TFormatSettings& fs = FormatSettings());
std::string TimeToStr(TDateTime d, const TFormatSettings& fs = FormatSettings());
// The date, and the time after a blank unless it is midnight.
std::string DateTimeToStr(TDateTime d, const TFormatSettings& fs = FormatSettings());
// Day, month and year in the order of the short date format; without a year the current one,
// a two-digit year below 50 is 20yy, else 19yy. Raise EConvertError "'<s>' is not a valid date"
// (or "... time").
TDateTime StrToDate(std::string_view s, const TFormatSettings& fs = FormatSettings());
TDateTime StrToTime(std::string_view s, const TFormatSettings& fs = FormatSettings());
TDateTime StrToDateTime(std::string_view s, const TFormatSettings& fs = FormatSettings());

}  // namespace rtl
