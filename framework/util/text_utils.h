#pragma once
// Small text and number helpers shared by the framework, the forest model and the programs.
// Texts are UTF-8; positions and lengths count characters.
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/tokens.h"

std::string BoolToText(bool value);  // "TRUE" or "FALSE"
// True exactly when the first character, upper-cased, is "T".
bool TextToBool(std::string_view text);

// Puts a "T" before a non-empty text whose first character is not "T" or "t"; returns the text.
std::string EnsureTPrefix(std::string& text);
// Replaces the first A or B of the text by the other one; returns the text.
std::string SwapFirstChar(std::string& text, char a, char b);

// The integer the run time's Val reads: the digits before the first invalid character.
int StrToIntVal(std::string_view text);
// The first 63 characters as a number with the user's decimal separator, else with the first
// "." or "," swapped for the other; 0 when neither reads.
double StrToFloatLenient(std::string_view text);
bool IsFloatText(std::string_view text);
// "%*.*f" with the user's decimal separator.
std::string FormatFloatWidth(int width, int decimals, double value);

// Split at the first "=": trimmed name and value, True when there was one.
bool SplitNameValue(std::string_view text, std::string& name, std::string& value);
// The same at the first Ch.
bool SplitAtChar(std::string_view text, char ch, std::string& left, std::string& right);
// Split at the first "=" outside a quoted part (quotes from Quotes).
bool SplitNameValueQuoted(std::string_view text, std::string& name, std::string& value,
                          const TCharSet& quotes);

// The lines of a code page 1250 text file, ended by CR LF, LF or CR; False when there is no such
// file.
bool LoadTextLines(const std::string& path, std::vector<std::string>& lines);
