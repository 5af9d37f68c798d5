/*
 * Text, number and letter-table routines that keep no state between calls, followed by a few that
 * reach the INI file, the running executable and the user interface. The text routines rest on a
 * few primitives: BezMezer drops blanks, rtl::Length and rtl::SplitChars work in whole UTF-8
 * characters, and RozdelRetezec cuts at a separator. Normalisers that take std::string& rewrite
 * the caller's text in place; the other text routines return a new one. ASCII tests may run byte
 * by byte, because the bytes of a multi-byte UTF-8 character all lie above the ASCII range.
 */
#include "shared_routines/shared_utils.h"

#include <climits>
#include <cmath>

#include "framework/util/file_version.h"
#include "framework/util/text_utils.h"
#include "platform/os/ini_file.h"
#include "platform/os/system_info.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace {

// Plain range tests, so the locale plays no part and a byte of an accented letter matches none of
// the three.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// Takes one character as cut by rtl::SplitChars. The size test comes first: it guards ch[0] and
// turns away a multi-byte character.
bool IsDigitChar(const std::string& ch) { return ch.size() == 1 && IsDigit(ch[0]); }

// One byte is exchanged for one byte, so the length stays the same and both characters must be
// ASCII.
std::string ReplaceAll(std::string s, char from, char to) {
    for (char& c : s)
        if (c == from) c = to;
    return s;
}

// Whole text optionally signed, decimal digits with an optional "." fraction and exponent.
bool IsPlainNumber(const std::string& t) {
    // i is the reading position. Each step consumes what it recognises, and the text is a number
    // only if i reaches the end.
    std::size_t i = 0, n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // "-" do not.
    std::size_t digits = 0;
    while (i < n && IsDigit(t[i])) ++i, ++digits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && IsDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && IsDigit(t[i])) ++i, ++expDigits;
        // An exponent mark needs at least one digit behind it: "1e" and "1e+" are refused.
        if (expDigits == 0) return false;
    }
    // Leftover text refuses the whole: in "1.2.3" reading stops at the second point with i = 3 of
    // 5.
    return i == n;
}

// Selects the column of the letter table that a conversion searches; what it writes is chosen by
// the Target function.
enum class Column { Letter, Cp852, Dbf };

const char* Cell(const TCeskePismeno& row, Column c) {
    switch (c) {
        case Column::Letter: return row.letter;
        case Column::Cp852: return row.cp852As1250;
        case Column::Dbf: return row.dbfAs1250;
    }
    // The three enumerators return above; this gives any other value a defined result.
    return row.letter;
}

// Each character looked up once in the search column; the first row that has it wins.
template <class Target>
std::string Convert(const std::string& text, Column from, Target target) {
    std::string out;
    // Only an estimate in bytes: a replacement may be shorter or longer than the character it
    // replaces.
    out.reserve(text.size());
    for (const std::string& ch : rtl::SplitChars(text)) {
        const TCeskePismeno* hit = nullptr;
        for (const auto& row : CeskaPismena) {
            if (ch == Cell(row, from)) {
                hit = &row;
                break;
            }
        }
        // A character without a row is copied as it is, so plain ASCII text and unknown letters
        // come through. The output is not searched again, so a result that is itself a key in the
        // column is not converted twice.
        if (hit)
            out += target(*hit);
        else
            out += ch;
    }
    return out;
}

}  // namespace

// --- Designations -------------------------------------------------------------------------

void UpravJmenoPrvku(std::string& text) {
    // Every element a unit load makes passes here: no copies unless the text changes shape.
    std::size_t znaku = 0;
    // Lower-cases in place and counts bytes other than blanks, not characters. The early returns
    // below therefore leave the text lower-cased with its blanks kept: "1 2 3" stays "1 2 3".
    for (char& c : text) {
        c = rtl::LoCase(c);
        if (c != ' ') ++znaku;
    }
    // A character takes at most four bytes: more than eight bytes are more than two characters.
    if (znaku == 0 || znaku > 8) return;
    // The blank-free form has at most eight bytes: it is gathered on the stack.
    char bytes[8];
    std::size_t n = 0;
    for (char c : text)
        if (c != ' ') bytes[n++] = c;
    // A view of the stack buffer, not of text, so it stays valid when text is cleared and rebuilt
    // below.
    const std::string_view tvar(bytes, n);
    // NextChar moves druhy behind the first character. For "á1" it becomes 2 of 3 bytes, so a
    // second character follows; for "a" it equals the size.
    std::size_t druhy = 0;
    rtl::NextChar(tvar, druhy);
    const bool jedenZnak = druhy == tvar.size();
    bool cislice = false;
    if (!jedenZnak) {
        std::size_t konec = druhy;
        rtl::NextChar(tvar, konec);
        // Bytes left after the second character mean three or more characters, which keep their
        // lower-cased form.
        if (konec != tvar.size()) return;
        // The second character is a digit only if it is one byte long; this keeps a multi-byte
        // letter from being judged by its first byte.
        cislice = konec - druhy == 1 && IsDigit(tvar[druhy]);
    }
    // " x ", "12 " or " 1b".
    text.clear();
    // "a" gets both blanks, "1b" only the leading one and "12" only the trailing one, so a one- or
    // two-character form ends up three characters wide.
    if (jedenZnak || !cislice) text += ' ';
    text += tvar;
    if (jedenZnak || cislice) text += ' ';
}

std::string UpraveneJmenoPrvku(std::string text) {
    UpravJmenoPrvku(text);
    return text;
}

std::string UpraveneJmenoPorostu(const std::string& text) {
    // Without a separator there is a single part and no joining to do.
    if (text.find_first_of("\\/") == std::string::npos) return UpraveneJmenoPrvku(text);
    std::string result, part;
    for (char c : text) {
        if (c == '\\' || c == '/') {
            // Normalises the part collected so far. An empty part stays empty, so neighbouring
            // separators are kept as "//".
            UpravJmenoPrvku(part);
            result += part;
            result += '/';
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no separator behind it and is handled after the loop: "1A\2" gives " 1a/ 2
    // ".
    UpravJmenoPrvku(part);
    return result + part;
}

std::string UpraveneJmenoSkupiny(std::string text) {
    UpravJmenoPrvku(text);
    if (text.empty()) return " ";
    // Runs after normalising, so only a zero that still stands first is blanked: "01" becomes "01
    // " and then " 1 ", while "0" is already " 0 " and keeps its digit.
    if (text[0] == '0') text[0] = ' ';
    return text;
}

void UpravKod(std::string& text) {
    // The blank-free copy decides the shape but replaces the text only when a leading blank is
    // added. Otherwise the text keeps its own blanks: "1 2" stays "1 2".
    std::string copy = BezMezer(text);
    std::vector<std::string> chars = rtl::SplitChars(copy);
    if (chars.size() == 1 || (chars.size() == 2 && !IsDigitChar(chars[1])))
        text = " " + copy;
    // The comparison is exact, so "Xxx" or " XXX" is lower-cased like any other code.
    if (text != "XXX") text = rtl::LowerCase(text);
}

void UpravKodNa3(std::string& text) {
    UpravKod(text);
    // Padding does not cut: "A" becomes " a" and then " a ", while "1234" stays four characters
    // long.
    text = DoplnZprava(text, 3, ' ');
}

void UpravZkratkuDreviny(std::string& text) {
    // In place: every species a load makes passes here. Upper-casing never makes a blank, so
    // blanks go first.
    std::erase(text, ' ');
    for (char& c : text) c = rtl::UpCase(c);
    // The length is taken in characters: "čs" is three bytes but two characters, so it becomes "čS
    // ". A longer abbreviation is left uncut.
    if (const int znaku = rtl::Length(text); znaku < 3) text.append(static_cast<std::size_t>(3 - znaku), ' ');
}

// --- Validity tests -----------------------------------------------------------------------

bool JeLTvPoradku(const std::string& text) {
    // Blanks may stand anywhere, so " 1 A 2 " passes, but the letter must already be upper case.
    std::string t = BezMezer(text);
    return t.size() == 3 && IsDigit(t[0]) && IsUpper(t[1]) && IsDigit(t[2]);
}

bool JePlatneOznaceniEtaze(const std::string& t) {
    // Positions matter here, so the text must already be in its three-character form: " 1 "
    // passes, "1  " and "1a" do not.
    return t.size() == 3 && (t[0] == ' ' || IsDigit(t[0])) && IsDigit(t[1]) && (t[2] == ' ' || IsLower(t[2]));
}

bool JeOznSkupinyvPoradku(const std::string& text) {
    if (text.empty()) return false;
    std::string rest = text, part;
    while (!rest.empty()) {
        // Each turn takes one part off the front; without a separator rest comes back empty and
        // the loop ends. One trailing "/" is accepted for the same reason, whereas " 1a// 2 "
        // yields an empty part and fails.
        RozdelRetezec(std::string(rest), "/", part, rest);
        if (!JePlatneOznaceniEtaze(part)) return false;
    }
    return true;
}

bool JenPismena(const std::string& text) {
    for (char c : rtl::Trim(text))
        if (!IsUpper(c) && !IsLower(c) && c != ' ' && c != '-') return false;
    return true;
}

bool JenCislice(const std::string& text) {
    std::string t = rtl::Trim(text);
    // An empty text would pass the loop untested, so it is refused here; JenPismena, in contrast,
    // accepts it.
    if (t.empty()) return false;
    for (char c : t)
        if (!IsDigit(c)) return false;
    return true;
}

bool JenCisliceALomitka(const std::string& text) {
    std::string t = rtl::Trim(text);
    if (t.empty()) return false;
    for (char c : t)
        if (!IsDigit(c) && c != '/') return false;
    return true;
}

// --- Cutting and assembly -----------------------------------------------------------------

std::string BezMezer(const std::string& text) {
    std::string out = text;
    std::erase(out, ' ');
    return out;
}

std::string BezMezerNeboNula(const std::string& text) {
    std::string t = BezMezer(text);
    return t.empty() ? "0" : t;
}

std::string JenCisliceNeboNula(const std::string& text) {
    std::string out;
    // Signs and decimal marks go too, so "12,3" becomes "123". Leading zeros stay: "a0b12" gives
    // "012".
    for (char c : text)
        if (IsDigit(c)) out += c;
    return out.empty() ? "0" : out;
}

std::string VyberCislice(const std::string& text) {
    std::string out;
    // Zeros are dropped wherever they stand, also between other digits: "1a05" gives "15".
    for (char c : rtl::Trim(text))
        if (c >= '1' && c <= '9') out += c;
    return out;
}

std::string OdeberKoncovyZnak(std::string text, char c) {
    // Takes off one character at most, so "a;;" becomes "a;"; OdeberKoncoveZnaky takes the whole
    // run.
    if (!text.empty() && text.back() == c) text.pop_back();
    return text;
}

std::string OdeberKoncoveZnaky(std::string text, char c) {
    while (!text.empty() && text.back() == c) text.pop_back();
    return text;
}

std::string PredZnakem(const std::string& text, char c) {
    auto p = text.find(c);
    return p == std::string::npos ? text : text.substr(0, p);
}

std::string ZaZnakem(const std::string& text, char c) {
    auto p = text.find(c);
    // A found character at the very end gives an empty text, a missing one the whole text, so the
    // two cases can be told apart.
    return p == std::string::npos ? text : text.substr(p + 1);
}

std::string PredPoslednimZnakem(const std::string& text, char c) {
    auto p = text.rfind(c);
    return p == std::string::npos ? text : text.substr(0, p);
}

std::string ZaPoslednimZnakem(const std::string& text, char c) {
    auto p = text.rfind(c);
    return p == std::string::npos ? text : text.substr(p + 1);
}

std::string ZaPodretezcem(const std::string& text, const std::string& separator) {
    auto p = separator.empty() ? std::string::npos : text.find(separator);
    return p == std::string::npos ? text : text.substr(p + separator.size());
}

void RozdelRetezec(const std::string& text, const std::string& separator, std::string& left,
                   std::string& right) {
    // An empty separator counts as missing; find would match it at position 0 and put the whole
    // text in right.
    auto p = separator.empty() ? std::string::npos : text.find(separator);
    if (p == std::string::npos) {
        left = text;
        right.clear();
    } else {
        // The tail is cut before left is assigned, because text may be the same object as left or
        // right.
        std::string after = text.substr(p + separator.size());
        left = text.substr(0, p);
        right = std::move(after);
    }
}

std::string VlozPredPosledni(const std::string& text, char c, const std::string& insertion) {
    auto p = text.rfind(c);
    if (p == std::string::npos) return text + insertion;
    // The found character stays with the tail: "tab.1.db" with "_old" becomes "tab.1_old.db".
    return text.substr(0, p) + insertion + text.substr(p);
}

std::string DoplnZleva(const std::string& text, int length, char fill) {
    int n = rtl::Length(text);
    // The early result also covers a negative length, so the count cast to size_t is above zero.
    return n >= length ? text : std::string(static_cast<std::size_t>(length - n), fill) + text;
}

std::string DoplnZprava(const std::string& text, int length, char fill) {
    int n = rtl::Length(text);
    if (n >= length) return text;
    std::string out;
    out.reserve(text.size() + static_cast<std::size_t>(length - n));
    out += text;
    out.append(static_cast<std::size_t>(length - n), fill);
    return out;
}

void RozdelDoSeznamu(std::vector<std::string>& list, const std::string& text) {
    static const std::string separator = "@$&";
    // The list is emptied before text is read, so text must not be one of its own items.
    list.clear();
    std::size_t start = 0;
    for (auto p = text.find(separator); p != std::string::npos; p = text.find(separator, start)) {
        list.push_back(text.substr(start, p - start));
        start = p + separator.size();
    }
    // What follows the last separator is added even when empty: "a@$&" gives "a" and "".
    list.push_back(text.substr(start));
}

std::string BezDuplicit(char separator, const std::string& text) {
    if (text.empty()) return text;
    std::string rest = OdeberKoncovyZnak(text, separator);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        auto p = rest.find(separator, start);
        // Blanks inside a part go as well, so parts that differ only in blanks count as repeats.
        std::string part = BezMezer(rest.substr(start, p == std::string::npos ? std::string::npos : p - start));
        bool seen = false;
        // The comparison is case-sensitive and the first occurrence keeps its place: "A,a,A" gives
        // "A,a".
        for (const auto& q : parts) seen = seen || q == part;
        if (!part.empty() && !seen) parts.push_back(std::move(part));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    std::string out;
    // A separator follows each part, and the last one is taken off below; with no parts the result
    // is empty.
    for (const auto& q : parts) out += q + separator;
    return OdeberKoncovyZnak(out, separator);
}

// --- Texts for SQL statements -------------------------------------------------------------

std::string ZdvojApostrofy(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Each apostrophe is doubled without regard to its neighbours, so this must run once per
        // value. The caller adds the enclosing quotes.
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

std::string CisloProSQL(const std::string& text) {
    // Only a truly empty text becomes null; one made of blanks has no digits and raises the
    // exception below.
    if (text.empty()) return "null";
    std::string t = CarkaNaTecku(text);
    // The text goes into the statement unquoted: refuse anything but a number.
    if (!IsPlainNumber(rtl::Trim(t))) throw rtl::Exception("'" + text + "' není platné číslo");
    return t;
}

std::string CarkaNaTecku(const std::string& text) { return ReplaceAll(text, ',', '.'); }

std::string DatumProOracle(const std::string& text) {
    static const char* const months[12] = {"LED", "ÚNO", "BŘE", "DUB", "KVĚ", "ČER",
                                           "ČVC", "SRP", "ZÁŘ", "ŘÍJ", "LIS", "PRO"};
    auto first = text.find('.');
    if (first == std::string::npos) return "null";
    auto second = text.find('.', first + 1);
    if (second == std::string::npos) return "null";
    std::string day = BezMezer(text.substr(0, first));
    // A one-digit day gets its zero: "1.2.2003" gives '01-ÚNO-2003'. The day's range is not
    // checked.
    if (rtl::Length(day) == 1) day = "0" + day;
    // Blanks around the month are dropped first. An empty month, as in "1..2003", raises here
    // rather than giving "null".
    std::int32_t month = rtl::StrToInt(BezMezer(text.substr(first + 1, second - first - 1)));
    if (month < 1 || month > 12) return "null";
    // Day and year are the caller's text inside a literal: keep them from ending it.
    return "'" + ZdvojApostrofy(day) + "-" + months[month - 1] + "-" + ZdvojApostrofy(text.substr(second + 1)) + "'";
}

// --- Numbers ------------------------------------------------------------------------------

std::int32_t RetezecNaCele(const std::string& text) {
    long long v = 0;
    for (char c : JenCisliceNeboNula(text)) {
        v = v * 10 + (c - '0');
        // Tested after each digit, so v stays far below the 64-bit limit however long the text is.
        // 2147483647 passes, 2147483648 gives 0.
        if (v > INT32_MAX) return 0;
    }
    return static_cast<std::int32_t>(v);
}

double RetezecNaReal(const std::string& text) {
    // Removing blanks also joins grouped thousands: " 1 234,5 " is read as 1234.5.
    std::string t = BezMezer(text);
    return t.empty() ? 0 : StrToFloatLenient(t);
}

std::int32_t Vetsi(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
std::int32_t Mensi(std::int32_t a, std::int32_t b) { return a < b ? a : b; }

double Mocnina(double base, double exponent) {
    // Whole exponents from 2 to 5 are multiplied out, which also serves a negative base: -2 to the
    // 3rd is -8. The logarithm below could not take one.
    if (exponent == 2) return base * base;
    if (exponent == 3) return base * base * base;
    if (exponent == 4) return base * base * base * base;
    if (exponent == 5) return base * base * base * base * base;
    if (base > 1) return std::exp(exponent * std::log(base));
    // The volume equations rely on 0 for a base of 0 or less.
    if (base <= 0) return 0;
    // For a base above 0 and up to 1 the result is exp(-l), held within limits. 0.5 to the 200th
    // has l near 138.6, above 80, and gives 0; to the -200th l is below -75 and gives 1e30.
    double l = exponent * std::log(1 / base);
    if (l > 80) return 0;
    if (l < -75) return 1e30;
    return 1 / std::exp(l);
}

namespace {
// Beyond 2^63 a double has no fraction left to round; such values (and NaN) stay as they are.
bool FitsInt64(double v) { return v > -9.2233720368547758e18 && v < 9.2233720368547758e18; }
}  // namespace

double ZaokrouhliNa(std::int8_t n, double x) {
    double scale = std::pow(10.0, std::abs(static_cast<int>(n)));  // exact for |n| <= 22
    double p = n >= 0 ? scale : 1 / scale;
    // Half a unit is added away from zero and the cast below cuts the fraction. The small surplus
    // over 0.5 lifts halves that binary storage holds slightly too low: 2.675 / 0.01 is about
    // 267.5 and becomes 268.
    double q = x >= 0 ? x / p + 0.50000001 : x / p - 0.500000001;
    // Must precede the cast, which is undefined for a value outside 64 bits or for NaN.
    if (!FitsInt64(q)) return x;
    double t = static_cast<double>(static_cast<std::int64_t>(q));
    // Dividing by the exact power keeps 268 hundredths at 2.68 rather than 2.6800000000000002.
    return n >= 0 ? t * p : t / scale;
}

double Zaokrouhli6(double x) {
    double q = x * 1000000.0;
    // A value too large to scale, or NaN, is returned unchanged.
    if (!FitsInt64(q)) return x;
    return rtl::RoundHalfEven(q) / 1000000.0;
}

bool RovnoNaDesetinna(int decimals, double a, double b) {
    if (decimals > 6) decimals = 6;
    double f = 1;
    // For zero or negative decimals the loop does not run and f stays 1, so whole numbers are
    // compared.
    for (int i = 0; i < decimals; ++i) f *= 10;
    // Comparing the rounded values needs no 64-bit cast.
    return rtl::RoundHalfEven(a * f) == rtl::RoundHalfEven(b * f);
}

// --- Czech letters ------------------------------------------------------------------------

std::string BezDiakritiky(const std::string& text) {
    return Convert(text, Column::Letter, [](const TCeskePismeno& r) { return std::string(1, r.unaccented); });
}

std::string Z852NaWin1250(const std::string& text) {
    // Expects text already decoded as code page 1250, not raw 852 bytes: "É", byte 90 in 852,
    // arrives as U+0090 and is found by that form.
    return Convert(text, Column::Cp852, [](const TCeskePismeno& r) { return std::string(r.letter); });
}

std::string ZDBFNaWin1250(const std::string& text) {
    return Convert(text, Column::Dbf, [](const TCeskePismeno& r) { return std::string(r.letter); });
}

// --- INI files and the program's surroundings ---------------------------------------------

void ZapisDoIni(const std::string& file, const std::string& section, const std::string& key,
                const std::string& value) {
    os::TIniFile ini(file);
    ini.WriteString(section, key, value);
}

std::string CtiZIni(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& defaultValue) {
    return os::TIniFile(file).ReadString(section, key, defaultValue);
}

std::string JmenoPocitace() { return os::ComputerName(); }

std::string VerzeProgramu() {
    TFileVersion version;
    // Linux resolves this link to the executable of the calling process, whatever the working
    // directory or start command.
    version.SetFileName("/proc/self/exe");  // the running program's own file
    return version.FileVersion();
}

void ZobrazPrubeh(const std::string& text, TPrubehEdit* edit) {
    if (edit) {
        edit->SetText(text);
        // A hidden control keeps the new text but is not repainted.
        if (edit->Showing()) edit->Repaint();
    }
    // Stands outside the test, so messages are handled even without a control. Their handlers may
    // run before this call returns.
    ui::ProcessMessages();
}

void PipniNekolikrat() {
    for (int i = 0; i < 32; ++i) ui::Beep();
}

void HlaskaSPipanim(const std::string& text) {
    // The beeps come first because the message box is modal and holds the call until it is closed.
    PipniNekolikrat();
    ui::ShowMessage(text);
}
