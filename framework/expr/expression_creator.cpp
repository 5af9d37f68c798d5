/*
 * Turns the text of an expression into a tree of operator nodes. The parser looks for the operator
 * that binds loosest outside strings and parentheses, splits the text there and parses both sides
 * the same way; a part without such an operator is a constant, a name, a function call, a signed
 * value or a group. Errors are raised as SyntaxExcept with a position in the whole text, which is
 * why an offset travels with each part. The creators run the parser on Command, attach a context
 * to the finished tree and leave it as their output.
 */
#include "framework/expr/expression_creator.h"

#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>

#include "framework/expr/value_operators.h"
#include "platform/rtl/strings.h"

namespace {

using TText = std::u32string;

// From is a 0-based index, and the count may reach past the end: it is cut to the text, which lets
// a caller pass the full size to mean "the rest".
std::string Utf8(const TText& t, std::size_t from, std::size_t count) {
    std::string out;
    const std::size_t end = std::min(t.size(), from + count);
    for (std::size_t i = from; i < end; ++i) rtl::AppendChar(out, t[i]);
    return out;
}

// One element per character, so error positions count characters and not UTF-8 bytes: in "č=1" the
// "=" is at position 2, although it is the third byte.
TText Decode(std::string_view s) {
    TText out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) out.push_back(rtl::NextChar(s, i));
    return out;
}

// The keyword table, numbered from 1; 0 is no keyword.
constexpr std::array<std::string_view, 42> kKeywords = {
    "CONTAINSTEXT", "STARTSTEXT", "ENDSTEXT", "FINDTOLEVEL", "CLASS", "ANCESTOR", "EXISTSPROP",
    "ROUND", "TRUNC", "COS", "SIN", "ARCTAN", "EXP", "FRAC", "LN", "SQR", "SQRT", "ODD", "ABS",
    "NOT", "AND", "OR", "MOD", "DIV", "<", ">", "=", "<=", ">=", "<>", "+", "-", "*", "/",
    "TOBOOLEAN", "TOCHAR", "TOBYTE", "TOFLOAT", "TOSTRING", "TOINTEGER", "IS", "NIL"};

// These numbers are places in the keyword table, and NodeOf uses the same numbering. Operand
// relies on the functions filling the ranges 5..19 and 35..40 without gaps, so a keyword inserted
// in the middle means changing all three.
enum : int {
    kwClass = 5, kwAncestor = 6, kwExistsProp = 7, kwRound = 8, kwAbs = 19, kwNot = 20,
    kwToBoolean = 35, kwToInteger = 40, kwNil = 42
};

// The comparison is exact, so the caller must pass the word in upper case.
int KeywordNumber(std::string_view upper) {
    for (std::size_t i = 0; i < kKeywords.size(); ++i)
        if (kKeywords[i] == upper) return static_cast<int>(i) + 1;
    return 0;
}

// Characters from 0x80 up are returned unchanged, since the cast to char would cut them to another
// character.
char32_t UpAscii(char32_t c) { return c < 0x80 ? static_cast<char32_t>(rtl::UpCase(static_cast<char>(c))) : c; }
bool IsLetter(char32_t c) { return c == '@' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char32_t c) { return IsLetter(c) || c == '_'; }
bool IsNameChar(char32_t c) { return IsLetter(c) || IsDigit(c) || c == '.' || c == '_'; }

// A character outside ASCII becomes 0x7F, which keeps one byte per character and cannot match a
// keyword.
std::string UpperAscii(const TText& t, std::size_t from, std::size_t count) {
    std::string out;
    for (std::size_t i = from; i < from + count && i < t.size(); ++i) {
        const char32_t c = UpAscii(t[i]);
        out.push_back(c < 0x80 ? static_cast<char>(c) : '\x7F');
    }
    return out;
}

// A new node of the operators of the table.
TOperator* NodeOf(int keyword) {
    switch (keyword) {
        case 1: { auto* n = new TSubstrOperator; n->Mode = TSubstrOperator::Contains; return n; }
        case 2: { auto* n = new TSubstrOperator; n->Mode = TSubstrOperator::Starts; return n; }
        case 3: { auto* n = new TSubstrOperator; n->Mode = TSubstrOperator::Ends; return n; }
        case 5: return new TClassIsOperator;
        case 6: return new TIsAncestorOperator;
        case 7: return new TPropExistsOperator;
        case 8: return new TRoundOperator;
        case 9: return new TTruncOperator;
        case 10: return new TCosOperator;
        case 11: return new TSinOperator;
        case 12: return new TArcTanOperator;
        case 13: return new TExpOperator;
        case 14: return new TFracOperator;
        case 15: return new TLnOperator;
        case 16: return new TSqrOperator;
        case 17: return new TSqrtOperator;
        case 18: return new TOddOperator;
        case 19: return new TAbsValOperator;
        case 20: return new TNotOperator;
        case 21: return new TAndOperator;
        case 22: return new TOrOperator;
        case 23: return new TModOperator;
        case 24: return new TDivOperator;
        case 25: return new TMensiOperator;
        case 26: return new TVetsiOperator;
        case 27: return new TRovnoOperator;
        case 28: return new TMensiRovnoOperator;
        case 29: return new TVetsiRovnoOperator;
        case 30: return new TRuzneOperator;
        case 31: return new TPlusOperator;
        case 32: return new TMinusOperator;
        case 33: return new TKratOperator;
        case 34: return new TDelenoOperator;
        case 35: return new TNaBooleanOperator;
        case 36: return new TNaCharOperator;
        case 37: return new TNaByteOperator;
        case 38: return new TNaFloatOperator;
        case 39: return new TNaStringOperator;
        case 40: return new TNaIntegerOperator;
        case 41: return new TIsOperator;
        // Reached for FINDTOLEVEL (4) and NIL (42). Neither gets this far from the parser: Operand
        // makes the constant for NIL itself and treats FINDTOLEVEL as an ordinary name.
        default: return nullptr;
    }
}

TOperator* ConstantOf(TElement* value) {
    auto* node = new TConstOperator;
    node->SetConstValue(value);
    return node;
}

struct TFound {
    int pos = 0;  // 1-based; 0 when nothing was found
    int len = 0;
};

// One parse of one text. Positions are 1-based in the part being parsed; Offset turns them
// into positions of the whole text (the part's start in the whole text minus 1).
class TParser {
public:
    TParser(TEntity* vars, TEntity* locals) : vars_(vars), locals_(locals) {}

    // Offset is 0 for the whole text. The caller owns the returned tree.
    TOperator* Parse(const TText& t, int offset);

private:
    [[noreturn]] static void Fail(const char* message, int pos, int offset) {
        throw SyntaxExcept(message, pos + offset);
    }
    // Does no range check of its own, so the callers compare the position with 1 and Len first.
    static char32_t At(const TText& t, int pos) { return t[static_cast<std::size_t>(pos - 1)]; }
    static int Len(const TText& t) { return static_cast<int>(t.size()); }
    // Both ends are included. An empty range gives an empty text, so "()" ends in the error Parse
    // raises for a blank part.
    static TText Part(const TText& t, int from, int to) {  // positions From..To
        if (to < from) return {};
        return t.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
    }
    // The position of the quote closing the string opened at Pos; 0 when it is not closed.
    static int ClosingQuote(const TText& t, int pos) {
        // The next quote closes the string, as there is no way to write a quote inside one: in
        // 'it''s' the first string ends at position 4.
        for (int j = pos + 1; j <= Len(t); ++j)
            if (At(t, j) == '\'') return j;
        return 0;
    }
    // The ")" matching the "(" at Pos, strings inside skipped; 0 when there is none.
    static int MatchingParen(const TText& t, int pos) {
        // The first character looked at is the "(" itself, so the depth is 1 before the search
        // proper begins. An unclosed string hides the rest of the text and counts as no match.
        int depth = 0;
        for (int j = pos; j <= Len(t); ++j) {
            const char32_t c = At(t, j);
            if (c == '\'') {
                j = ClosingQuote(t, j);
                if (j == 0) return 0;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (--depth == 0) return j;
            }
        }
        return 0;
    }
    static bool WordAt(const TText& t, int pos, std::string_view word) {
        // Without this check At would read past the end for a word cut short by the end of the
        // text.
        if (pos + static_cast<int>(word.size()) - 1 > Len(t)) return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (UpAscii(At(t, pos + static_cast<int>(k))) != static_cast<char32_t>(word[k])) return false;
        return true;
    }
    static TFound Scan(const TText& t, int level, int offset);
    static bool OnlyBlanksFrom(const TText& t, int pos) {
        for (int j = pos; j <= Len(t); ++j)
            if (At(t, j) != ' ') return false;
        return true;
    }
    static int SkipBlanks(const TText& t, int pos) {
        while (pos <= Len(t) && At(t, pos) == ' ') ++pos;
        return pos;
    }

    TOperator* Operand(const TText& t, int offset);
    TOperator* Number(const TText& t, int pos, int offset, bool negate);
    TOperator* Function(const TText& t, int keyword, int nameEnd, int offset);
    TOperator* Name(const TText& t, int start, int end, int offset);

    TEntity* vars_;
    TEntity* locals_;
};

// Returns the last operator of the given level, not the first, because the loop goes on after a
// match and overwrites it. Splitting there groups from the left: "7 - 2 - 1" is cut at the second
// minus and gives (7 - 2) - 1 = 4. Strings and parenthesised groups are stepped over whole.
TFound TParser::Scan(const TText& t, int level, int offset) {
    const int length = Len(t);
    // The operators of levels 1 and 3 are words of at least two letters, so none can start at the
    // last character.
    const int limit = (level == 1 || level == 3) ? length - 1 : length;
    TFound found;
    bool operand = false;  // level 4: an operand precedes the current character
    int i = 1;
    while (i <= limit) {
        const char32_t c = At(t, i);
        if (c == '\'') {
            const int j = ClosingQuote(t, i);
            // An unclosed string swallows the rest of the text, so the scan ends here.
            i = j == 0 ? length + 1 : j + 1;
            operand = true;
            continue;
        }
        if (c == '(') {
            const int j = MatchingParen(t, i);
            if (j == 0) Fail("Ocekavam: )", length + 1, offset);
            i = j + 1;
            operand = true;
            continue;
        }
        int len = 0;
        // From loosest to tightest: AND and OR, comparisons, word operators, binary plus and
        // minus, then "*" and "/". AND and OR share a level, so "A OR B AND C" is read as (A OR B)
        // AND C.
        switch (level) {
            case 1:
                // A letter directly before or after means the word is part of a longer name, as
                // the AND in BRAND.
                if (i == 1 || !IsLetter(At(t, i - 1))) {
                    for (std::string_view w : {std::string_view("AND"), std::string_view("OR")}) {
                        const int n = static_cast<int>(w.size());
                        if (WordAt(t, i, w) && (i + n > length || !IsLetter(At(t, i + n)))) {
                            len = n;
                            break;
                        }
                    }
                }
                break;
            case 2:
                // Two-character operators are taken whole. Otherwise the "=" of "<=" would be
                // found as a later operator of its own and the text split in the wrong place.
                if (c == '<') len = (i < length && (At(t, i + 1) == '=' || At(t, i + 1) == '>')) ? 2 : 1;
                else if (c == '>') len = (i < length && At(t, i + 1) == '=') ? 2 : 1;
                else if (c == '=') len = 1;
                break;
            case 3:
                if (i == 1 || !IsLetter(At(t, i - 1))) {
                    for (std::string_view w : {std::string_view("CONTAINSTEXT"), std::string_view("STARTSTEXT"),
                                               std::string_view("ENDSTEXT"), std::string_view("MOD"),
                                               std::string_view("DIV"), std::string_view("IS")}) {
                        const int n = static_cast<int>(w.size());
                        if (!WordAt(t, i, w)) continue;
                        if (i + n <= length) {
                            const char32_t next = At(t, i + n);
                            if (IsLetter(next)) continue;
                            // For IS a following digit or underscore also counts as part of a
                            // name, so IS_OLD stays one name.
                            if (w == "IS" && (IsDigit(next) || next == '_')) continue;
                        }
                        len = n;
                        break;
                    }
                }
                break;
            case 4:
                if (c == '+' || c == '-') {
                    // A sign with no operand before it belongs to the value after it. In "2 - -3"
                    // the first minus is the operator, and it clears the flag so that the second
                    // is left as a sign; in "3 * -2" the "*" clears it.
                    if (operand) len = 1;
                    operand = false;
                } else if (c == '*' || c == '/') {
                    operand = false;
                } else if (c != ' ') {
                    operand = true;
                }
                break;
            case 5:
                if (c == '*' || c == '/') len = 1;
                break;
        }
        if (len > 0) {
            found.pos = i;
            found.len = len;
            i += len;
        } else {
            ++i;
        }
    }
    return found;
}

TOperator* TParser::Parse(const TText& t, int offset) {
    const int length = Len(t);
    if (OnlyBlanksFrom(t, 1)) Fail("Ocekavam vyraz", 1, offset);

    // The loosest level comes first, because the operator found first becomes the root and is
    // evaluated last: "1 + 2 * 3" is split at "+" and the product stays below it.
    for (int level = 1; level <= 5; ++level) {
        const TFound f = Scan(t, level, offset);
        if (f.pos == 0) continue;
        // An operator at the very end or the very start lacks an operand; the error points behind
        // the text in the one case and at its first character in the other.
        if (f.pos + f.len - 1 >= length) Fail("Ocekavam vyraz", length + 1, offset);
        if (f.pos == 1) Fail("Ocekavam vyraz", 1, offset);
        // Held by a unique_ptr because parsing either side may throw, and the node must be freed
        // then.
        std::unique_ptr<TOperator> node(NodeOf(KeywordNumber(UpperAscii(t, static_cast<std::size_t>(f.pos - 1),
                                                                       static_cast<std::size_t>(f.len)))));
        node->SetOperand1(Parse(Part(t, 1, f.pos - 1), offset));
        // The right part needs a new offset. In "1 + 2" the "+" is at 3, so the part starts at 4
        // and its offset is 0 + 3 + 1 - 1 = 3: position 1 in the part is position 4 in the text.
        node->SetOperand2(Parse(Part(t, f.pos + f.len, length), offset + f.pos + f.len - 1));
        return node.release();
    }
    TOperator* node = Operand(t, offset);
    // Index 0 is the slot in which PlatiPodminka puts the element under test.
    node->SetContextIndex(0);
    return node;
}

TOperator* TParser::Operand(const TText& t, int offset) {
    const int length = Len(t);
    // Parse has already refused blank text, so there is a character at this position.
    const int i = SkipBlanks(t, 1);
    const char32_t c = At(t, i);

    if (c == '\'') {
        const int j = ClosingQuote(t, i);
        // An unclosed string is accepted and runs to the end of the text. The 1-based position of
        // the quote is also the 0-based index of the first character after it.
        if (j == 0) return ConstantOf(new TStringElement(Utf8(t, static_cast<std::size_t>(i), t.size())));
        if (!OnlyBlanksFrom(t, j + 1)) Fail("Chyba v syntaxi", j + 1, offset);
        return ConstantOf(new TStringElement(Utf8(t, static_cast<std::size_t>(i), static_cast<std::size_t>(j - i - 1))));
    }
    if (c == '(') {
        const int j = MatchingParen(t, i);
        if (j == 0) Fail("Ocekavam: )", length + 1, offset);
        // Whatever follows the group is ignored.
        return Parse(Part(t, i + 1, j - 1), offset + i);
    }
    if (c == '+' || c == '-') {
        const int k = SkipBlanks(t, i + 1);
        if (k > length) Fail("Ocekavam vyraz", length + 1, offset);
        if (At(t, k) == '\'') Fail("Vyraz nema smysl", k, offset);
        // A minus directly before digits goes into the constant; before anything else it becomes a
        // node over the rest. Blanks between the sign and the digits are allowed.
        if (c == '-' && IsDigit(At(t, k))) return Number(t, k, offset, true);
        TOperator* rest = Parse(Part(t, i + 1, length), offset + i);
        if (c == '+') return rest;
        auto* minus = new TUnMinusOperator;
        minus->SetOperand1(rest);
        return minus;
    }
    if (IsDigit(c)) return Number(t, i, offset, false);
    if (IsNameStart(c)) {
        // A dot is a name character, so a path such as A.B is read as one name.
        int end = i;
        while (end + 1 <= length && IsNameChar(At(t, end + 1))) ++end;
        const int keyword = KeywordNumber(UpperAscii(t, static_cast<std::size_t>(i - 1),
                                                     static_cast<std::size_t>(end - i + 1)));
        if ((keyword >= kwClass && keyword <= kwAbs) || (keyword >= kwToBoolean && keyword <= kwToInteger))
            return Function(t, keyword, end, offset);
        if (keyword == kwNot) {
            auto node = std::make_unique<TNotOperator>();
            // NOT takes all that is left of this part, but the part has already been split at any
            // binary operator. So "NOT A = B" means (NOT A) = B, and negating the comparison needs
            // parentheses.
            node->SetOperand1(Parse(Part(t, end + 1, length), offset + end));
            return node.release();
        }
        if (keyword == kwNil) return ConstantOf(new TPointerElement(nullptr));  // the rest is ignored
        return Name(t, i, end, offset);
    }
    Fail("Nesmyslny znak", i, offset);
}

// Pos is at the first digit. The loop accepts any number of points and the count is judged
// afterwards, so "1.2.3" is reported as a bad value at its start and not as a stray character.
TOperator* TParser::Number(const TText& t, int pos, int offset, bool negate) {
    int end = pos;
    int points = 0;
    while (end <= Len(t) && (IsDigit(At(t, end)) || At(t, end) == '.')) {
        if (At(t, end) == '.') ++points;
        ++end;
    }
    if (!OnlyBlanksFrom(t, end)) Fail("Chyba v sytaxi", end, offset);
    if (points > 1) Fail("Chybna hodnota", pos, offset);
    std::string digits = UpperAscii(t, static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(end - pos));
    // A closing point is allowed: "5." is read as 5.
    if (digits.back() == '.') digits.pop_back();
    double x = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), x);
    if (ec != std::errc() || ptr != digits.data() + digits.size()) Fail("Chybna hodnota", pos, offset);
    // The value decides the type, not the way it is written: "2.0" gives an integer constant.
    if (x == std::trunc(x)) {
        // The low 32 bits of the whole number.
        const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::fmod(x, 4294967296.0)));
        // Wraps modulo 2^32 and negates without sign, so no signed overflow occurs: 3000000000
        // becomes -1294967296, and -2147483648 comes out exactly.
        std::uint32_t n = negate ? 0u - low : low;
        return ConstantOf(new TIntegerElement(static_cast<std::int32_t>(n)));
    }
    return ConstantOf(new TFloatElement(negate ? -x : x));
}

TOperator* TParser::Function(const TText& t, int keyword, int nameEnd, int offset) {
    const int length = Len(t);
    const int open = nameEnd + 1;
    // The parenthesis must follow the name at once; "ABS (X)" with a blank between is an error.
    if (open > length || At(t, open) != '(') Fail("Ocekavam: (", open, offset);
    const int close = MatchingParen(t, open);
    if (close == 0) Fail("Ocekavam: )", length + 1, offset);
    if (!OnlyBlanksFrom(t, close + 1)) Fail("Chyba v syntaxi", close + 1, offset);
    TText argument = Part(t, open + 1, close - 1);

    std::unique_ptr<TOperator> node(NodeOf(keyword));
    if (keyword == kwClass || keyword == kwAncestor || keyword == kwExistsProp) {
        // The argument is a class or property name written without quotes: it is parsed as a
        // string literal, its quote standing where the "(" stands.
        TText quoted = U"'" + argument + U"'";
        // As a string literal the argument is not searched for operators or names, and blanks
        // inside it are kept.
        node->SetOperand1(Parse(quoted, offset + open - 1));
    } else {
        // The argument is a full expression, so it may hold operators and further calls.
        node->SetOperand1(Parse(argument, offset + open));
    }
    return node.release();
}

TOperator* TParser::Name(const TText& t, int start, int end, int offset) {
    if (!OnlyBlanksFrom(t, end + 1)) Fail("Chyba v syntaxi", end + 1, offset);
    const std::string name = UpperAscii(t, static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start + 1));
    // Locals are searched first, so a local variable hides one of the same name in Vars. The name
    // is in upper case by now.
    TElement* variable = locals_ ? locals_->FindElementByName(name) : nullptr;
    if (!variable && vars_) variable = vars_->FindElementByName(name);
    if (variable) return ConstantOf(variable);
    // A name that is no known variable becomes a read of a property, looked up when the tree is
    // evaluated, so a misspelt name raises no error here.
    auto* read = new TReadPropOperator;
    read->SetPath(name);
    read->SetVariables(vars_, locals_);
    return read;
}

}  // namespace

// ---- TExpressionCreator

void TExpressionCreator::Publish(TPublisher<TExpressionCreator>& p) {
    p.Prop("Command", &TExpressionCreator::Command);
    p.Prop("Vars", &TExpressionCreator::GetVars, &TExpressionCreator::SetVars);
    p.Prop("LocalVars", &TExpressionCreator::GetLocalVars, &TExpressionCreator::SetLocalVars);
}

// The creator keeps a reference number and not a pointer, and looks the object up again on each
// call.
TEntity* TExpressionCreator::GetVars() const { return As<TEntity>(ObjectOfReferenceNumber(vars_)); }
void TExpressionCreator::SetVars(TEntity* vars) { vars_ = ReferenceNumberOf(vars); }
TEntity* TExpressionCreator::GetLocalVars() const { return As<TEntity>(ObjectOfReferenceNumber(localVars_)); }
void TExpressionCreator::SetLocalVars(TEntity* vars) { localVars_ = ReferenceNumberOf(vars); }

TOperator* TExpressionCreator::Parse(const std::string& text) {
    TParser parser(GetVars(), GetLocalVars());
    return parser.Parse(Decode(text), 0);
}

void TExpressionCreator::DoIt() {
    // Clears the output first, so that an empty Command or a failed parse does not leave the tree
    // of an earlier run behind.
    SetOutput(nullptr);
    if (Command.empty()) return;
    TOperator* tree = Parse(Command);
    // Attached to the root once the tree is complete; the parser itself sets only the context
    // index of the operands.
    tree->SetContext(new TShortList);
    SetOutput(tree);
}

// ---- TCondCreator

void TCondCreator::DoIt() {
    auto* condition = new TCondition;
    condition->SetName("Condition");
    // Made the output before parsing, so it is still there without an operand when Parse throws;
    // VytvorPodminku deletes it in that case.
    SetOutput(condition);
    // An empty Command leaves the condition without operand and without context; PlatiPodminka
    // adds a context on first use.
    if (Command.empty()) return;
    condition->SetOperand1(Parse(Command));
    condition->SetContext(new TShortList);
}
