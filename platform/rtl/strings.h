#pragma once
// Texts are UTF-8 inside; these helpers count characters (code points), not bytes, and use
// 1-based positions as the original run time did.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// Number of characters.
int Length(std::string_view s);
// Count characters from the 1-based position Index; an Index below 1 counts from 1.
std::string Copy(std::string_view s, int index, int count);
// 1-based character position of the first occurrence of Sub in S, 0 when absent or Sub is empty.
int Pos(std::string_view sub, std::string_view s);
// As Pos, searching from the 1-based character position Offset.
int PosEx(std::string_view sub, std::string_view s, int offset);
// The Index-th character (1-based) as a UTF-8 text; '' outside the text.
std::string CharAt(std::string_view s, int index);
// Removes the characters from Index (1-based), Count of them.
void Delete(std::string& s, int index, int count);
// Inserts Sub before the character at Index (1-based; past the end appends).
void Insert(std::string_view sub, std::string& s, int index);

// Byte offset of the 1-based character position Index (s.size() past the end).
std::size_t ByteOffsetOf(std::string_view s, int index);
// 1-based character position of the byte at Offset.
int CharIndexOfByte(std::string_view s, std::size_t offset);

// Trimming of blanks and control characters (everything up to and including ' ').
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
// The narrower trims of particular formats, named for what they remove at both ends.
std::string TrimSpacesAndNuls(std::string_view s);  // fixed-width fields padded with ' ' or #0
std::string TrimSpacesAndTabs(std::string_view s);  // ini file names and values

// ASCII-only case mapping and comparison.
// No byte of the text is above 127: its characters are its bytes.
bool IsAscii(std::string_view s);
char UpCase(char c);
char LoCase(char c);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// Locale-aware case mapping: ASCII and the Latin letters of code page 1250 (Czech included).
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
char32_t AnsiUpperChar(char32_t c);
char32_t AnsiLowerChar(char32_t c);
// Czech collation: letters first by their base letter, with č, ř, š, ž as letters of their own
// after c, r, s, z and "ch" after h; acute, caron and ring marks on other letters weigh less
// than any letter difference. AnsiCompareText ignores case; AnsiCompareStr puts a small letter
// before its capital. Results are <0, 0, >0.
int AnsiCompareText(std::string_view a, std::string_view b);
int AnsiCompareStr(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);

// UTF-8 decoding helpers: the code point at byte I, advancing I. An invalid byte stands for
// itself (as a Latin-1 code point), so every byte belongs to exactly one character.
char32_t NextChar(std::string_view s, std::size_t& i);
void AppendChar(std::string& out, char32_t c);
// The characters of S, each as its UTF-8 bytes (an invalid byte is a character of its own).
std::vector<std::string> SplitChars(std::string_view s);

}  // namespace rtl
