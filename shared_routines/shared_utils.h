#pragma once
// Free text, number, code-page and INI routines used by every part of the common library:
// the normalisers of forest designations, validity tests, text cutting and padding, number
// conversions and rounding, the Czech letter tables, one-value INI access, the loaders'
// progress line and the beeping message box.
//
// Texts are UTF-8; lengths and positions count characters. A blank is the space character
// only; upper and lower case conversion touches only A-Z and a-z. "Trim" removes leading and
// trailing characters with codes 0 to 32. Character arguments are ASCII characters.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/czech_letters.h"

// --- Designations -------------------------------------------------------------------------
// Lower case; a 1-character form (blanks removed) becomes " x ", a 2-character form "12 " when
// its second character is a digit, else " 1b"; anything else stays lower-cased as it was.
void UpravJmenoPrvku(std::string& text);
std::string UpraveneJmenoPrvku(std::string text);
// Each part between "\" or "/" normalised, parts joined with "/".
std::string UpraveneJmenoPorostu(const std::string& text);
// UpravJmenoPrvku, a leading "0" becomes a blank; an empty result becomes " ".
std::string UpraveneJmenoSkupiny(std::string text);
// Short codes (forest regions): " a", " ab", "a1", "12"; lower-cased unless exactly "XXX".
void UpravKod(std::string& text);
// UpravKod, then padded on the right with blanks to 3 characters.
void UpravKodNa3(std::string& text);
// Species abbreviations: upper case, no blanks, padded on the right to 3 characters.
void UpravZkratkuDreviny(std::string& text);

// --- Validity tests -----------------------------------------------------------------------
bool JeLTvPoradku(const std::string& text);           // forest type: digit, A-Z, digit
bool JePlatneOznaceniEtaze(const std::string& text);  // [ 0-9][0-9][ a-z], untrimmed
bool JeOznSkupinyvPoradku(const std::string& text);   // every "/" part a valid storey
bool JenPismena(const std::string& text);             // A-Z a-z blank "-"; true when empty
bool JenCislice(const std::string& text);             // non-empty, 0-9 only
bool JenCisliceALomitka(const std::string& text);     // non-empty, 0-9 and "/" only

// --- Cutting and assembly -----------------------------------------------------------------
std::string BezMezer(const std::string& text);
std::string BezMezerNeboNula(const std::string& text);
std::string JenCisliceNeboNula(const std::string& text);
std::string VyberCislice(const std::string& text);  // 1-9 only: "0" and "00" give ""
std::string OdeberKoncovyZnak(std::string text, char c);
std::string OdeberKoncoveZnaky(std::string text, char c);
// A missing character leaves the whole text.
std::string PredZnakem(const std::string& text, char c);
std::string ZaZnakem(const std::string& text, char c);
std::string PredPoslednimZnakem(const std::string& text, char c);
std::string ZaPoslednimZnakem(const std::string& text, char c);
std::string ZaPodretezcem(const std::string& text, const std::string& separator);
// Before and after the first separator; without one, the whole text and "".
void RozdelRetezec(const std::string& text, const std::string& separator, std::string& left,
                   std::string& right);
// `insertion` before the last `c` (before the extension with "."); appended when absent.
std::string VlozPredPosledni(const std::string& text, char c, const std::string& insertion);
std::string DoplnZleva(const std::string& text, int length, char fill);
std::string DoplnZprava(const std::string& text, int length, char fill);
// The parts between "@$&"; the last part always, so "" gives one empty item.
void RozdelDoSeznamu(std::vector<std::string>& list, const std::string& text);
// Parts between separators without blanks, empty ones and repeats dropped: "a; b;a;;c;" -> "a;b;c".
std::string BezDuplicit(char separator, const std::string& text);

// --- Texts for SQL statements -------------------------------------------------------------
std::string ZdvojApostrofy(const std::string& text);
// "," -> "."; "null" for the empty text. Only a number may reach the statement: any other
// text raises rtl::Exception.
std::string CisloProSQL(const std::string& text);
std::string CarkaNaTecku(const std::string& text);
// "d.m.yyyy" -> "'dd-MMM-yyyy'" with Czech month abbreviations, else "null". A month that is
// no integer raises rtl::EConvertError. Apostrophes in the day and year are doubled.
std::string DatumProOracle(const std::string& text);

// --- Numbers ------------------------------------------------------------------------------
// The digits of the text only ("-5" gives 5); 0 when they do not fit 32 bits.
std::int32_t RetezecNaCele(const std::string& text);
// Without blanks; "1,5" and "1.5" both read; 0 for empty or unreadable text.
double RetezecNaReal(const std::string& text);
std::int32_t Vetsi(std::int32_t a, std::int32_t b);
std::int32_t Mensi(std::int32_t a, std::int32_t b);
double Mocnina(double base, double exponent);
// x rounded to a multiple of 10^n, halves away from zero (n = -2: hundredths).
double ZaokrouhliNa(std::int8_t n, double x);
// x rounded to 6 decimals, an exact half to even.
double Zaokrouhli6(double x);
bool RovnoNaDesetinna(int decimals, double a, double b);

// --- Czech letters between code pages -----------------------------------------------------
// One row per letter (platform/rtl/czech_letters.h); the 852 and DBF columns are searched in
// their character form, as a text from such a file holds them after the 1250 file boundary.
using TCeskePismeno = rtl::TCzechLetter;
inline constexpr const std::array<TCeskePismeno, 38>& CeskaPismena = rtl::kCzechLetters;

// Each converts a copy; each character is looked up once, the first matching row wins.
std::string BezDiakritiky(const std::string& text);
std::string Z852NaWin1250(const std::string& text);
std::string ZDBFNaWin1250(const std::string& text);

// --- INI files and the program's surroundings ---------------------------------------------
void ZapisDoIni(const std::string& file, const std::string& section, const std::string& key,
                const std::string& value);
std::string CtiZIni(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& defaultValue);
std::string JmenoPocitace();
// The file version text of the running program's own file.
std::string VerzeProgramu();

// The edit control a loader shows its progress in; forms wrap their edit box in this.
class TPrubehEdit {
public:
    virtual ~TPrubehEdit() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual bool Showing() const = 0;
    virtual void Repaint() = 0;
};
// Shows `text` in `edit` (repainted at once when it is showing), then lets pending messages run
// (ui::ProcessMessages).
void ZobrazPrubeh(const std::string& text, TPrubehEdit* edit = nullptr);

void PipniNekolikrat();  // 32 system beeps
void HlaskaSPipanim(const std::string& text);  // the beeps, then a modal OK box
