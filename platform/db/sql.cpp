/*
 * Turns the text of a SELECT, UPDATE or ALTER TABLE statement into a tree and runs it against one
 * TableData. Tokenize splits the text, the recursive-descent Parser builds a Statement from the
 * tokens, Resolve writes column numbers into its expressions, and the Run functions then work row
 * by row through Eval. Resolve has to come before RunSelect, RunUpdate, Matches and IsLiveCapable,
 * because Eval indexes a row directly by the number Resolve stored. Null stands for "unknown"
 * throughout: it passes through arithmetic and comparisons, and a condition that ends as null
 * doesn't select its row. Errors are raised through EngineError.
 */
#include "platform/db/sql.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "platform/db/errors.h"

namespace db::sql {

namespace {

// The text is kept without its marks: 'abc' becomes a String abc and :id a Param id. Keywords have
// no kind of their own; they arrive as Ident, and the parser recognises them by comparing the
// text.
struct Token {
    enum Kind { End, Ident, Number, String, QuotedIdent, Param, Symbol } kind = End;
    std::string text;
};

// Marked noreturn so that functions with a result, such as Name and ParsePrimary, can end in it
// without a return statement.
[[noreturn]] void SyntaxError(const std::string& what) { EngineError(DbErrorCode::SqlSyntax, "Invalid use of keyword or syntax error: " + what); }

// One pass from left to right, without any knowledge of the grammar. The text "a<=:p" gives Ident
// a, Symbol <=, Param p and End. An empty text gives End alone.
std::vector<Token> Tokenize(const std::string& s) {
    std::vector<Token> out;
    std::size_t i = 0;
    // Bytes from 0x80 up belong to names, so a UTF-8 name stays one token. Digits are allowed too,
    // but the number branch below is tried before the name branch, so a name can't begin with one;
    // a parameter can, as in :1.
    auto identChar = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; };
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (c == '\'' || c == '"') {
            // A quoted text; in a literal a backslash stays a backslash, doubled quotes stand for one.
            char q = static_cast<char>(c);
            std::string t;
            ++i;
            while (true) {
                if (i >= s.size()) SyntaxError("unterminated quoted text");
                if (s[i] == q) {
                    // Two quotes in a row add one and the text goes on, while a single one closes
                    // it: 'it''s' gives it's. The length check keeps a closing quote at the very
                    // end of the statement from reading past it.
                    if (i + 1 < s.size() && s[i + 1] == q) {
                        t += q;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t += s[i++];
            }
            // The kind of quote decides what the text is in an expression: single quotes make a
            // literal value, double quotes a column name. Only ParseTable accepts both alike.
            out.push_back({q == '\'' ? Token::String : Token::QuotedIdent, t});
        } else if (std::isdigit(c) || (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            // The number stays as text, because its readers differ: ParsePrimary makes an integer
            // or a float of it, ParseType accepts whole sizes only. A sign in front isn't part of
            // it: -5 arrives as the symbol - and the number 5.
            std::size_t b = i;
            while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
            if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
                ++i;
                if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
                while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            }
            out.push_back({Token::Number, s.substr(b, i - b)});
        } else if (c == ':' && i + 1 < s.size() && identChar(static_cast<unsigned char>(s[i + 1]))) {
            std::size_t b = ++i;
            while (i < s.size() && identChar(static_cast<unsigned char>(s[i]))) ++i;
            out.push_back({Token::Param, s.substr(b, i - b)});
        } else if (identChar(c)) {
            std::size_t b = i;
            while (i < s.size() && identChar(static_cast<unsigned char>(s[i]))) ++i;
            out.push_back({Token::Ident, s.substr(b, i - b)});
        } else {
            // Two-character operators are tried first; otherwise <= would come out as < followed
            // by =. At the last character substr returns just that one, which matches none of
            // them. != is stored as <>, so the parser and Eval need to know one spelling only.
            std::string two = s.substr(i, 2);
            if (two == "<>" || two == "<=" || two == ">=" || two == "!=") {
                out.push_back({Token::Symbol, two == "!=" ? "<>" : two});
                i += 2;
            } else if (std::string("(),*+-/=<>.;").find(static_cast<char>(c)) != std::string::npos) {
                out.push_back({Token::Symbol, std::string(1, static_cast<char>(c))});
                ++i;
            } else {
                SyntaxError(std::string("unexpected character '") + static_cast<char>(c) + "'");
            }
        }
    }
    // The closing End token means the list is never empty, which Peek and Take rely on when they
    // compute size() - 1.
    out.push_back({Token::End, ""});
    return out;
}

// Words that can't stand unquoted as a column, a correlation name or an alias without AS. Entries
// are upper case, so look them up through UpperAscii. SUM and COUNT are left out on purpose of the
// grammar: they are functions only before "(", and a column called Count still parses.
const std::set<std::string> kKeywords = {"SELECT", "DISTINCT", "FROM", "WHERE", "GROUP", "BY", "HAVING", "ORDER", "ASC",
                                         "DESC", "AND", "OR", "NOT", "IN", "IS", "NULL", "AS", "UPDATE", "SET", "ALTER",
                                         "TABLE", "ADD", "DROP", "COLUMN"};

// Each grammar level calls the next tighter one: OR, AND, NOT, comparison, + and -, * and /, sign,
// primary. So "a + b * 2 > 3 AND c = 1" groups as ((a + (b * 2)) > 3) AND (c = 1). The methods
// share the cursor p_ and leave it on the first token they didn't use.
class Parser {
public:
    explicit Parser(const std::string& text) : toks_(Tokenize(text)) {}

    // Reads exactly one statement. One closing semicolon is allowed and End must follow, so a
    // second statement after it raises, as do clauses in the wrong order, which are left over
    // here. A first word that is unknown raises NotSupported; a text that doesn't begin with a
    // word, an empty one included, is a syntax error.
    Statement ParseStatement() {
        Statement st;
        if (Peek().kind != Token::Ident) SyntaxError("statement expected");
        std::string first = UpperAscii(Peek().text);
        if (first == "SELECT") ParseSelect(st);
        else if (first == "UPDATE") ParseUpdate(st);
        else if (first == "ALTER") ParseAlter(st);
        else EngineError(DbErrorCode::NotSupported, "SQL statement not supported: " + Peek().text);
        if (IsSymbol(";")) Take();
        if (Peek().kind != Token::End) SyntaxError("unexpected '" + Peek().text + "'");
        return st;
    }

private:
    std::vector<Token> toks_;
    // Nesting of parentheses, signs and NOTs, bounded so that no statement can exhaust the stack.
    int depth_ = 0;
    // Counts one level for the lifetime of the object and gives it back on leaving the scope.
    // ParseExpr, ParseNot and ParseUnary each hold one, so a pair of parentheses costs three
    // levels: 84 nested pairs need 255 and pass, 85 need 258 and raise. A further NOT or minus
    // sign costs one.
    struct Nested {
        explicit Nested(int& depth) : depth_(depth) {
            if (++depth_ > 256) SyntaxError("expression nested too deeply");
        }
        ~Nested() { --depth_; }
        int& depth_;
    };
    std::size_t p_ = 0;

    // Peek and Take both clamp to the last token, which is End, so reading beyond the end gives
    // End again instead of leaving the vector. This lets callers look ahead with k without
    // checking how much is left.
    const Token& Peek(std::size_t k = 0) const { return toks_[std::min(p_ + k, toks_.size() - 1)]; }
    Token Take() { return toks_[std::min(p_++, toks_.size() - 1)]; }
    // Requires an Ident, so a quoted "Order" is never taken for the keyword ORDER. Case is
    // ignored.
    bool IsKw(const char* kw, std::size_t k = 0) const { return Peek(k).kind == Token::Ident && SameText(Peek(k).text, kw); }
    bool IsSymbol(const char* s) const { return Peek().kind == Token::Symbol && Peek().text == s; }
    void ExpectKw(const char* kw) {
        if (!IsKw(kw)) SyntaxError(std::string(kw) + " expected near '" + Peek().text + "'");
        Take();
    }
    void ExpectSymbol(const char* s) {
        if (!IsSymbol(s)) SyntaxError(std::string("'") + s + "' expected near '" + Peek().text + "'");
        Take();
    }
    // Doesn't consult kKeywords: where the grammar can only have a name, as after AS or in a SET
    // list, a reserved word is accepted as one.
    std::string Name() {
        if (Peek().kind == Token::Ident || Peek().kind == Token::QuotedIdent) return Take().text;
        SyntaxError("name expected near '" + Peek().text + "'");
    }

    // An unquoted name with an extension arrives as three tokens and is joined again: customer,
    // "." and db give customer.db. A correlation name after it is read and dropped, since
    // ParsePrimary ignores the qualifier of a column anyway. The keyword test there keeps WHERE or
    // SET from being swallowed as such a name.
    TableRef ParseTable() {
        TableRef t;
        if (Peek().kind == Token::String || Peek().kind == Token::QuotedIdent) {
            t.name = Take().text;
            t.quoted = true;
        } else if (Peek().kind == Token::Ident) {
            t.name = Take().text;
            if (IsSymbol(".") && Peek(1).kind == Token::Ident) {
                Take();
                t.name += "." + Take().text;
            }
        } else {
            SyntaxError("table name expected");
        }
        // An optional correlation name.
        if (Peek().kind == Token::Ident && !kKeywords.count(UpperAscii(Peek().text))) Take();
        return t;
    }

    // The clauses are accepted in one fixed order, and one that is absent leaves its member empty
    // or null, which the later steps read as "no such clause".
    void ParseSelect(Statement& st) {
        st.kind = Statement::Select;
        ExpectKw("SELECT");
        if (IsKw("DISTINCT")) {
            Take();
            st.distinct = true;
        }
        if (IsSymbol("*")) {
            Take();
            st.star = true;
        } else {
            // The comma is taken inside the loop condition, so after it another item must follow:
            // "SELECT a, FROM t" raises on the keyword FROM. The other lists in this parser are
            // read in the same way.
            do {
                SelectItem item;
                item.expr = ParseExpr();
                // The alias may follow with or without AS. Without it a keyword is refused, or the
                // FROM after the last item would become that item's alias.
                if (IsKw("AS")) {
                    Take();
                    item.alias = Name();
                } else if ((Peek().kind == Token::Ident && !kKeywords.count(UpperAscii(Peek().text))) || Peek().kind == Token::QuotedIdent) {
                    item.alias = Take().text;
                }
                st.items.push_back(std::move(item));
            } while (IsSymbol(",") && (Take(), true));
        }
        ExpectKw("FROM");
        st.table = ParseTable();
        if (IsKw("WHERE")) {
            Take();
            st.where = ParseExpr();
        }
        if (IsKw("GROUP")) {
            Take();
            ExpectKw("BY");
            do st.groupBy.push_back(ParseExpr());
            while (IsSymbol(",") && (Take(), true));
        }
        if (IsKw("HAVING")) {
            Take();
            st.having = ParseExpr();
        }
        if (IsKw("ORDER")) {
            Take();
            ExpectKw("BY");
            do {
                OrderItem o;
                o.expr = ParseExpr();
                if (IsKw("DESC")) {
                    Take();
                    o.descending = true;
                } else if (IsKw("ASC")) {
                    Take();
                }
                st.orderBy.push_back(std::move(o));
            } while (IsSymbol(",") && (Take(), true));
        }
    }

    // The first "=" of each assignment is taken here, before ParseExpr, so it can't be read as a
    // comparison. Column names are stored as text, and Resolve checks that they exist.
    void ParseUpdate(Statement& st) {
        st.kind = Statement::Update;
        ExpectKw("UPDATE");
        st.table = ParseTable();
        ExpectKw("SET");
        do {
            std::string col = Name();
            ExpectSymbol("=");
            st.assignments.emplace_back(col, ParseExpr());
        } while (IsSymbol(",") && (Take(), true));
        if (IsKw("WHERE")) {
            Take();
            st.where = ParseExpr();
        }
    }

    // Reads the type after a column name of ADD. The text types need a size: with no parentheses
    // size() returns 0, and the range check raises. The float types accept a size but drop it, so
    // NUMERIC(10,2) gives a plain float column.
    TFieldDef ParseType(const std::string& name) {
        TFieldDef f;
        f.Name = name;
        std::string t = UpperAscii(Name());
        auto size = [&]() {
            int n = 0;
            if (IsSymbol("(")) {
                Take();
                if (Peek().kind != Token::Number) SyntaxError("size expected");
                const std::string digits = Take().text;
                // The whole token must be digits: 10.5 and 1e2 stop early at "." and "e" and
                // raise, and a number too large for an int sets ec. A negative size can't get
                // here, because its sign would be a token of its own.
                const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
                if (ec != std::errc() || end != digits.data() + digits.size() || n > 0xFFFF)
                    SyntaxError("invalid size " + digits);
                if (IsSymbol(",")) {
                    Take();
                    Take();
                }
                ExpectSymbol(")");
            }
            return n;
        };
        if (t == "CHAR" || t == "VARCHAR" || t == "CHARACTER") {
            f.DataType = ftString;
            f.Size = size();
            if (f.Size < 1 || f.Size > 255) SyntaxError("text size must be 1 to 255");
        } else if (t == "INTEGER" || t == "INT") f.DataType = ftInteger;
        else if (t == "SMALLINT") f.DataType = ftSmallint;
        else if (t == "FLOAT" || t == "DOUBLE" || t == "NUMERIC" || t == "DECIMAL") {
            f.DataType = ftFloat;
            size();
        } else if (t == "MONEY") f.DataType = ftCurrency;
        else if (t == "DATE") f.DataType = ftDate;
        else if (t == "TIME") f.DataType = ftTime;
        else if (t == "TIMESTAMP") f.DataType = ftDateTime;
        else if (t == "BOOLEAN") f.DataType = ftBoolean;
        else SyntaxError("unknown column type " + t);
        return f;
    }

    // Actions are kept in the order written, and RunAlter applies them in that order. The word
    // COLUMN may be left out. A DROP fills in the field's name only, as that is all RunAlter needs
    // to find it.
    void ParseAlter(Statement& st) {
        st.kind = Statement::Alter;
        ExpectKw("ALTER");
        ExpectKw("TABLE");
        st.table = ParseTable();
        do {
            AlterAction a;
            if (IsKw("ADD")) {
                Take();
                if (IsKw("COLUMN")) Take();
                std::string name = Name();
                a.field = ParseType(name);
            } else if (IsKw("DROP")) {
                Take();
                if (IsKw("COLUMN")) Take();
                a.add = false;
                a.field.Name = Name();
            } else {
                SyntaxError("ADD or DROP expected near '" + Peek().text + "'");
            }
            st.actions.push_back(std::move(a));
        } while (IsSymbol(",") && (Take(), true));
    }

    ExprPtr Make(Expr::Kind k) {
        auto e = std::make_unique<Expr>();
        e->kind = k;
        return e;
    }

    ExprPtr ParseExpr() {
        Nested nested(depth_);
        return ParseOr();
    }
    // The loop folds to the left: the tree so far becomes the left child of a new node, so "a OR b
    // OR c" gives (a OR b) OR c. ParseAnd, ParseAdditive and ParseTerm build theirs in the same
    // way; for - and / this matters, since 10 - 4 - 3 must be 3 and not 9.
    ExprPtr ParseOr() {
        auto l = ParseAnd();
        while (IsKw("OR")) {
            Take();
            auto e = Make(Expr::Binary);
            e->op = "OR";
            e->left = std::move(l);
            e->right = ParseAnd();
            l = std::move(e);
        }
        return l;
    }
    ExprPtr ParseAnd() {
        auto l = ParseNot();
        while (IsKw("AND")) {
            Take();
            auto e = Make(Expr::Binary);
            e->op = "AND";
            e->left = std::move(l);
            e->right = ParseNot();
            l = std::move(e);
        }
        return l;
    }
    // NOT binds looser than a comparison, so NOT a = 1 means NOT (a = 1). It calls itself for a
    // repeated NOT, which is why it counts as a nesting level.
    ExprPtr ParseNot() {
        Nested nested(depth_);
        if (IsKw("NOT")) {
            Take();
            auto e = Make(Expr::Unary);
            e->op = "NOT";
            e->left = ParseNot();
            return e;
        }
        return ParseComparison();
    }
    // Reads at most one comparison, IN or IS test after its left side. They don't chain: in "a < b
    // < c" the second < stays unread, and the statement raises there. Without any of them the left
    // side is returned as it is.
    ExprPtr ParseComparison() {
        auto l = ParseAdditive();
        if (Peek().kind == Token::Symbol) {
            std::string op = Peek().text;
            if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
                Take();
                auto e = Make(Expr::Binary);
                e->op = op;
                e->left = std::move(l);
                e->right = ParseAdditive();
                return e;
            }
        }
        bool neg = false;
        // NOT is taken only when IN follows it, which needs one token of look-ahead. Any other NOT
        // in this place is left for the caller.
        if (IsKw("NOT") && IsKw("IN", 1)) {
            Take();
            neg = true;
        }
        if (IsKw("IN")) {
            Take();
            auto e = Make(Expr::InList);
            e->negate = neg;
            e->left = std::move(l);
            ExpectSymbol("(");
            // At least one value is required: IN () raises in ParsePrimary on the closing
            // parenthesis. The values are additive expressions, so columns and parameters may be
            // listed too.
            do e->list.push_back(ParseAdditive());
            while (IsSymbol(",") && (Take(), true));
            ExpectSymbol(")");
            return e;
        }
        if (IsKw("IS")) {
            Take();
            auto e = Make(Expr::IsNull);
            if (IsKw("NOT")) {
                Take();
                e->negate = true;
            }
            ExpectKw("NULL");
            e->left = std::move(l);
            return e;
        }
        return l;
    }
    ExprPtr ParseAdditive() {
        auto l = ParseTerm();
        while (IsSymbol("+") || IsSymbol("-")) {
            auto e = Make(Expr::Binary);
            e->op = Take().text;
            e->left = std::move(l);
            e->right = ParseTerm();
            // The text is a label, used to name a result column without an alias and in error
            // messages. It is put together from the parts, without spaces or parentheses: both a +
            // b * c and (a + b) * c need not be told apart by it.
            e->text = e->left->text + e->op + e->right->text;
            l = std::move(e);
        }
        return l;
    }
    ExprPtr ParseTerm() {
        auto l = ParseUnary();
        while (IsSymbol("*") || IsSymbol("/")) {
            auto e = Make(Expr::Binary);
            e->op = Take().text;
            e->left = std::move(l);
            e->right = ParseUnary();
            e->text = e->left->text + e->op + e->right->text;
            l = std::move(e);
        }
        return l;
    }
    // A sign binds tighter than * and /, so -2 * 3 is (-2) * 3. Only minus is known as a sign.
    ExprPtr ParseUnary() {
        Nested nested(depth_);
        if (IsSymbol("-")) {
            Take();
            auto e = Make(Expr::Unary);
            e->op = "-";
            e->left = ParseUnary();
            e->text = "-" + e->left->text;
            return e;
        }
        return ParsePrimary();
    }
    // t refers into toks_ and stays valid after Take, which only moves the cursor. The order of
    // the tests matters: SUM and COUNT are identifiers too, so the aggregate test has to come
    // before the column test.
    ExprPtr ParsePrimary() {
        const Token& t = Peek();
        if (t.kind == Token::Number) {
            auto e = Make(Expr::Literal);
            std::string s = Take().text;
            e->text = s;
            // A whole number beyond 64 bits is taken as a float, as one with a decimal point is.
            std::int64_t whole = 0;
            // 12 becomes an integer. 1.5 and 1e3 stop the integer reading early and become floats.
            // 9223372036854775807 still fits, while 9223372036854775808 sets ec and becomes a
            // float.
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), whole);
            if (s.find_first_of(".eE") == std::string::npos && ec == std::errc() && end == s.data() + s.size())
                e->value = Value(whole);
            else
                e->value = Value(std::strtod(s.c_str(), nullptr));
            return e;
        }
        if (t.kind == Token::String) {
            auto e = Make(Expr::Literal);
            e->value = Value(Take().text);
            e->text = "'" + e->value.Str() + "'";
            return e;
        }
        if (t.kind == Token::Param) {
            auto e = Make(Expr::Param);
            e->name = Take().text;
            e->text = ":" + e->name;
            return e;
        }
        if (IsSymbol("(")) {
            Take();
            auto e = ParseExpr();
            ExpectSymbol(")");
            return e;
        }
        // Without the parenthesis the word falls through to the column case below. The name is
        // stored in upper case because Aggregate compares it exactly with "COUNT".
        if (t.kind == Token::Ident && (SameText(t.text, "SUM") || SameText(t.text, "COUNT")) && Peek(1).kind == Token::Symbol && Peek(1).text == "(") {
            auto e = Make(Expr::Aggregate);
            e->name = UpperAscii(Take().text);
            Take();
            if (IsSymbol("*")) {
                if (e->name != "COUNT") SyntaxError("SUM(*)");
                Take();
                e->star = true;
            } else {
                e->left = ParseExpr();
            }
            ExpectSymbol(")");
            // Without an alias this text names the result column, upper-cased by RunSelect:
            // SUM(amount) gives SUM OF AMOUNT, and COUNT(*) gives COUNT OF *.
            e->text = e->name + " OF " + (e->star ? std::string("*") : e->left->text);
            return e;
        }
        if (t.kind == Token::Ident || t.kind == Token::QuotedIdent) {
            // An unquoted keyword here means that an operand is missing, as in "WHERE a = ORDER BY
            // b". A column with such a name has to be written in double quotes.
            if (t.kind == Token::Ident && kKeywords.count(UpperAscii(t.text))) SyntaxError("unexpected keyword " + t.text);
            auto e = Make(Expr::Column);
            e->name = Take().text;
            if (IsSymbol(".") && (Peek(1).kind == Token::Ident || Peek(1).kind == Token::QuotedIdent)) {
                Take();
                e->name = Take().text;  // a qualified name: the one table is implied
            }
            e->text = e->name;
            return e;
        }
        SyntaxError("unexpected '" + t.text + "'");
    }
};

// Walks the tree through left, right and list, so the argument of an aggregate is resolved as
// well. The stored number is a position in the table's Fields; once that list changes, it has to
// be resolved again.
void ResolveExpr(Expr* e, const TableData& t) {
    if (!e) return;
    if (e->kind == Expr::Column) {
        e->column = t.FieldIndex(e->name);
        if (e->column < 0) EngineError(DbErrorCode::FieldNotFound, "Field '" + e->name + "' not found");
    }
    ResolveExpr(e->left.get(), t);
    ResolveExpr(e->right.get(), t);
    for (auto& x : e->list) ResolveExpr(x.get(), t);
}

// Searches the whole tree, so COUNT(*) * 2 counts as an aggregate expression although its top node
// is a multiplication.
bool ContainsAggregate(const Expr* e) {
    if (!e) return false;
    if (e->kind == Expr::Aggregate) return true;
    if (ContainsAggregate(e->left.get()) || ContainsAggregate(e->right.get())) return true;
    for (auto& x : e->list)
        if (ContainsAggregate(x.get())) return true;
    return false;
}

// The first parameter with the name wins, case ignored. A missing one raises instead of counting
// as null, but only when it is evaluated: a WHERE over a table without rows never asks for it.
Value ParamValue(const ParamValues& params, const std::string& name) {
    for (const auto& [n, v] : params)
        if (SameText(n, name)) return v;
    EngineError(DbErrorCode::General, "No value for parameter '" + name + "'");
}

// A text compared with a number is taken as a number when it is one.
int CompareMixed(const Value& a, const Value& b) {
    // strtod has to use up the trimmed text for it to count as a number: " 12 " equals 12, but in
    // "12a" the end pointer stops at the a, and the pair goes to CompareValues as text and number.
    if (a.IsString() && b.IsNumber()) {
        const std::string text = Trim(a.Str());  // end points into it: it must outlive the check
        char* end = nullptr;
        double d = std::strtod(text.c_str(), &end);
        if (end && *end == 0) return CompareValues(Value(d), b);
    }
    // The mirrored case swaps the sides and negates the result. It recurses once at most, since
    // after the swap b is the number.
    if (b.IsString() && a.IsNumber()) return -CompareMixed(b, a);
    return CompareValues(a, b);
}

// Puts an empty text on a level with null for IS NULL, COUNT, the left side of IN and comparisons,
// so name <> 'x' isn't true for a row with an empty name. Arithmetic, NOT, AND, OR and SUM test
// for null alone.
bool IsEmptyValue(const Value& v) { return v.IsNull() || (v.IsString() && v.Str().empty()); }

struct Group {
    const std::vector<const Row*>* rows = nullptr;
};

// Declared ahead because Eval and Aggregate call each other. group holds the rows of the current
// group, or is null where no aggregate may stand, as in WHERE.
Value Eval(const Expr* e, const Row& row, const ParamValues& params, const std::vector<const Row*>* group);

// The argument is evaluated for each row with a null group, so an aggregate inside another, such
// as SUM(COUNT(*)), raises through the check at the top.
Value Aggregate(const Expr* e, const ParamValues& params, const std::vector<const Row*>* group) {
    if (!group) EngineError(DbErrorCode::SqlSyntax, "Aggregate " + e->name + " not allowed here");
    if (e->name == "COUNT") {
        std::int64_t n = 0;
        // Over the values 'a', an empty text and null, COUNT(x) gives 1 and COUNT(*) gives 3.
        for (const Row* r : *group)
            if (e->star || !IsEmptyValue(Eval(e->left.get(), *r, params, nullptr))) ++n;
        return Value(n);
    }
    // Nulls are passed over: 2, null and 3.5 give 5.5. When no value was added the sum is null,
    // not 0. The sum is a double even over integers, which agrees with the float column
    // ResultField declares for it.
    bool any = false;
    double sum = 0;
    for (const Row* r : *group) {
        Value v = Eval(e->left.get(), *r, params, nullptr);
        if (v.IsNull()) continue;
        if (!v.IsNumber()) EngineError(DbErrorCode::SqlSyntax, "SUM needs a number: " + e->left->text);
        sum += v.AsDouble();
        any = true;
    }
    return any ? Value(sum) : Value();
}

// Conditions give a truth value or null for "unknown". For a group, row is its first row, so a
// column outside an aggregate takes that row's value. The column number is used without a check,
// which is why Resolve must have run on the expression.
Value Eval(const Expr* e, const Row& row, const ParamValues& params, const std::vector<const Row*>* group) {
    switch (e->kind) {
        case Expr::Literal: return e->value;
        case Expr::Param: return ParamValue(params, e->name);
        case Expr::Column: return row[e->column];
        case Expr::Aggregate: return Aggregate(e, params, group);
        case Expr::Unary: {
            Value v = Eval(e->left.get(), row, params, group);
            if (e->op == "NOT") return v.IsNull() ? v : Value(!(v.AsDouble() != 0));
            if (v.IsNull()) return v;
            // The lowest 64-bit integer has no positive counterpart in 64 bits, so it is negated
            // as a double instead.
            if (v.IsInt() && std::get<std::int64_t>(v.v) != INT64_MIN) return Value(-std::get<std::int64_t>(v.v));
            return Value(-v.AsDouble());
        }
        case Expr::IsNull: {
            bool n = IsEmptyValue(Eval(e->left.get(), row, params, group));
            return Value(e->negate ? !n : n);
        }
        case Expr::InList: {
            Value v = Eval(e->left.get(), row, params, group);
            // An empty left side makes the result unknown whether or not NOT was written, so such
            // a row is selected neither by IN nor by NOT IN.
            if (IsEmptyValue(v)) return Value();
            bool found = false;
            for (auto& x : e->list)
                if (CompareMixed(v, Eval(x.get(), row, params, group)) == 0) found = true;
            return Value(e->negate ? !found : found);
        }
        case Expr::Binary: {
            if (e->op == "AND" || e->op == "OR") {
                // Both sides are evaluated even when the first decides the result, so a missing
                // parameter on the right raises in any case.
                Value a = Eval(e->left.get(), row, params, group), b = Eval(e->right.get(), row, params, group);
                bool isAnd = e->op == "AND";
                // Maps to 1 for true, 0 for false and -1 for unknown. A deciding side wins over an
                // unknown one: false AND null is false, true OR null is true. Otherwise the
                // unknown stays: true AND null and false OR null are both null.
                auto truth = [](const Value& v) { return v.IsNull() ? -1 : (v.AsDouble() != 0 ? 1 : 0); };
                int x = truth(a), y = truth(b);
                if (isAnd) {
                    if (x == 0 || y == 0) return Value(false);
                    if (x < 0 || y < 0) return Value();
                    return Value(true);
                }
                if (x == 1 || y == 1) return Value(true);
                if (x < 0 || y < 0) return Value();
                return Value(false);
            }
            Value a = Eval(e->left.get(), row, params, group), b = Eval(e->right.get(), row, params, group);
            if (e->op == "+" || e->op == "-" || e->op == "*" || e->op == "/") {
                if (a.IsNull() || b.IsNull()) return Value();
                // Texts aren't converted here, unlike in a comparison: '5' = 5 is true, but '5' +
                // 1 raises.
                if (!a.IsNumber() || !b.IsNumber()) EngineError(DbErrorCode::SqlSyntax, "Type mismatch in expression " + e->text);
                double x = a.AsDouble(), y = b.AsDouble();
                // Division is kept out of the integer path, so 7 / 2 gives 3.5 and not 3. An
                // operation that overflows leaves this block and is computed again from the
                // doubles x and y.
                if (a.IsInt() && b.IsInt() && e->op != "/") {
                    // Integers stay integers unless the result overflows.
                    std::int64_t i = std::get<std::int64_t>(a.v), j = std::get<std::int64_t>(b.v), r = 0;
                    bool over = e->op == "+" ? __builtin_add_overflow(i, j, &r) : e->op == "-" ? __builtin_sub_overflow(i, j, &r) : __builtin_mul_overflow(i, j, &r);
                    if (!over) return Value(r);
                }
                if (e->op == "+") return Value(x + y);
                if (e->op == "-") return Value(x - y);
                if (e->op == "*") return Value(x * y);
                // Division by zero gives null, so a condition built on it is unknown and the
                // statement goes on.
                if (y == 0) return Value();
                return Value(x / y);
            }
            // An empty text or null never compares equal or unequal.
            if (IsEmptyValue(a) || IsEmptyValue(b)) return Value();
            int c = CompareMixed(a, b);
            if (e->op == "=") return Value(c == 0);
            if (e->op == "<>") return Value(c != 0);
            if (e->op == "<") return Value(c < 0);
            if (e->op == ">") return Value(c > 0);
            if (e->op == "<=") return Value(c <= 0);
            return Value(c >= 0);
        }
    }
    return Value();
}

// The type is settled from the expression alone, before a value is computed; RunSelect then
// coerces the values to it. Whatever isn't a column, an aggregate or a text or integer literal
// becomes a float, so qty + 1 is a float column even over integers. An AutoInc column becomes a
// plain integer, as the result holds copied numbers. A text literal has a size of at least 1, even
// when empty.
TFieldDef ResultField(const Expr* e, const TableData& t, const std::string& name) {
    TFieldDef f;
    f.Name = name;
    if (e->kind == Expr::Column) {
        f = t.Fields[e->column];
        f.Name = name;
        f.Required = false;
        if (f.DataType == ftAutoInc) f.DataType = ftInteger;
    } else if (e->kind == Expr::Aggregate) {
        f.DataType = e->name == "COUNT" ? ftInteger : ftFloat;
    } else if (e->kind == Expr::Literal && e->value.IsString()) {
        f.DataType = ftString;
        f.Size = static_cast<int>(std::max<std::size_t>(1, Utf8Length(e->value.Str())));
    } else if (e->kind == Expr::Literal && e->value.IsInt()) {
        f.DataType = ftInteger;
    } else {
        f.DataType = ftFloat;
    }
    return f;
}

}  // namespace

// Needs no table: whether the columns named in the text exist is found out in Resolve.
Statement Parse(const std::string& text) { return Parser(text).ParseStatement(); }

void Resolve(Statement& st, const TableData& table) {
    for (auto& it : st.items) ResolveExpr(it.expr.get(), table);
    ResolveExpr(st.where.get(), table);
    for (auto& g : st.groupBy) ResolveExpr(g.get(), table);
    ResolveExpr(st.having.get(), table);
    // ORDER BY may name a result column by its alias; those are bound when the result is built.
    for (auto& o : st.orderBy) {
        if (o.expr->kind == Expr::Column) {
            // In "SELECT price AS p FROM t ORDER BY p" the table has no field p, and resolving it
            // would raise. Its column number stays unset, and RunSelect looks the name up among
            // the result columns.
            bool alias = false;
            for (auto& it : st.items)
                if (SameText(it.alias, o.expr->name)) alias = true;
            if (alias) continue;
        }
        if (o.expr->kind == Expr::Literal && o.expr->value.IsInt()) continue;
        ResolveExpr(o.expr.get(), table);
    }
    for (auto& [col, e] : st.assignments) {
        // Checked here because RunUpdate uses the FieldIndex of these names as a position without
        // testing it.
        if (table.FieldIndex(col) < 0) EngineError(DbErrorCode::FieldNotFound, "Field '" + col + "' not found");
        ResolveExpr(e.get(), table);
    }
}

// Also true for a GROUP BY or HAVING without any aggregate function, since both need the grouping
// path of RunSelect.
bool HasAggregate(const Statement& st) {
    for (auto& it : st.items)
        if (ContainsAggregate(it.expr.get())) return true;
    return !st.groupBy.empty() || st.having != nullptr;
}

// True when each result row is simply one table row with some of its fields: no grouping, no
// DISTINCT, plain columns only. SELECT * has no items and passes. ORDER BY must use columns that
// Resolve has bound, so sorting by an alias or a position makes it false.
bool IsLiveCapable(const Statement& st) {
    if (st.kind != Statement::Select || st.distinct || HasAggregate(st)) return false;
    for (auto& it : st.items)
        if (it.expr->kind != Expr::Column) return false;
    for (auto& o : st.orderBy)
        if (o.expr->kind != Expr::Column || o.expr->column < 0) return false;
    return true;
}

// No condition at all selects the row; a condition that comes out null doesn't. The null group
// makes an aggregate in WHERE raise.
bool Matches(const Expr* cond, const Row& row, const ParamValues& params) {
    if (!cond) return true;
    Value v = Eval(cond, row, params, nullptr);
    return !v.IsNull() && v.AsDouble() != 0;
}

// Returns row ids in primary key order, or in the store's own order when there is no primary
// index. Sorting ids moves numbers instead of whole rows.
std::vector<std::uint64_t> BaseOrder(const TableData& table) {
    std::vector<std::uint64_t> ids;
    ids.reserve(table.Rows.size());
    table.Rows.ForEachId([&](std::uint64_t id) { ids.push_back(id); });
    if (const TIndexDef* pk = table.PrimaryIndex()) {
        auto cols = table.IndexColumns(*pk);
        bool ci = pk->Options & ixCaseInsensitive;
        // Compares key column by key column and lets the first difference decide: (1, b) comes
        // before (2, a). Equal keys return false, as the standard sorts require.
        auto before = [&](std::uint64_t a, std::uint64_t b) {
            for (int c : cols) {
                const auto col = static_cast<std::size_t>(c);
                int r = CompareValues(table.Rows.ValueAt(a, col), table.Rows.ValueAt(b, col), ci);
                if (r) return r < 0;
            }
            return false;
        };
        // Rows read from a keyed table are mostly in key order already.
        if (!std::is_sorted(ids.begin(), ids.end(), before)) std::stable_sort(ids.begin(), ids.end(), before);
    }
    return ids;
}

// Works in stages: filter the rows, settle the result columns, group or project, drop duplicates,
// sort, then number the rows. The source table is only read. Columns come before values because
// the values are coerced to the column types.
std::shared_ptr<TableData> RunSelect(const Statement& st, const TableData& table, const ParamValues& params) {
    auto result = std::make_shared<TableData>();
    result->CodePage = table.CodePage;
    std::vector<Row> rows;
    // The one buffer is filled anew for each id, so rows keeps copies. After this loop rows must
    // not grow: the groups below hold pointers into it.
    Row r;
    for (auto id : BaseOrder(table)) {
        table.Rows.Get(id, r);
        if (Matches(st.where.get(), r, params)) rows.push_back(r);
    }

    // Result columns and their names (a repeated name gets a suffix).
    std::vector<const Expr*> exprs;
    std::vector<Expr> starCols;
    // Has to run before its field is added, as it searches the columns present so far. Three
    // columns called Name come out as Name, Name_1 and Name_2.
    auto addName = [&](std::string name) {
        std::string n = name;
        for (int k = 1; result->FieldIndex(n) >= 0; ++k) n = name + "_" + std::to_string(k);
        return n;
    };
    if (st.star) {
        // Sized in full before any address is taken, since exprs points into this vector and
        // growing it would leave those pointers dangling.
        starCols.resize(table.Fields.size());
        for (std::size_t c = 0; c < table.Fields.size(); ++c) {
            starCols[c].kind = Expr::Column;
            starCols[c].column = static_cast<int>(c);
            starCols[c].name = table.Fields[c].Name;
            exprs.push_back(&starCols[c]);
            result->Fields.push_back(ResultField(&starCols[c], table, addName(table.Fields[c].Name)));
        }
    } else {
        for (const auto& it : st.items) {
            exprs.push_back(it.expr.get());
            // An alias comes first, then a column's name as the statement spells it, then the
            // upper-cased expression text, so price * 2 is called PRICE*2.
            std::string name = !it.alias.empty() ? it.alias : (it.expr->kind == Expr::Column ? it.expr->name : UpperAscii(it.expr->text));
            result->Fields.push_back(ResultField(it.expr.get(), table, addName(name)));
        }
    }

    std::vector<Row> out;
    std::vector<Row> sortRows;  // rows of the base table behind each result row (for ORDER BY on base columns)
    if (HasAggregate(st)) {
        // groups[k] holds the rows whose grouping values are keys[k]; the two grow together. The
        // key is searched from the start for each row, so the cost rises with rows times groups.
        std::vector<std::vector<const Row*>> groups;
        std::vector<Row> keys;
        for (const Row& base : rows) {
            const Row* r = &base;
            Row key;
            for (auto& g : st.groupBy) key.push_back(Eval(g.get(), *r, params, nullptr));
            std::size_t k = 0;
            for (; k < keys.size(); ++k)
                if (keys[k] == key) break;
            if (k == keys.size()) {
                keys.push_back(key);
                groups.emplace_back();
            }
            groups[k].push_back(r);
        }
        if (st.groupBy.empty() && groups.empty()) groups.emplace_back();  // one row of totals even over nothing
        // Groups come out in the order of their grouping values.
        std::vector<std::size_t> order(groups.size());
        // Positions are sorted instead of the groups, which keeps groups and keys paired.
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        if (!st.groupBy.empty())
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                for (std::size_t i = 0; i < keys[a].size(); ++i) {
                    int c = CompareValues(keys[a][i], keys[b][i]);
                    if (c) return c < 0;
                }
                return false;
            });
        // Stands in for the first row of a group without rows, so that a plain column still has
        // something to read. Over no rows, COUNT(*) then gives 0 and SUM(x) null, in one result
        // row.
        Row empty(table.Fields.size());
        for (std::size_t gi : order) {
            const auto& g = groups[gi];
            const Row& first = g.empty() ? empty : *g.front();
            // HAVING is evaluated before the result row is built and follows the rule of WHERE:
            // null drops the group. Without GROUP BY it can drop the single row of totals.
            if (st.having) {
                Value h = Eval(st.having.get(), first, params, &g);
                if (h.IsNull() || h.AsDouble() == 0) continue;
            }
            Row o;
            for (std::size_t c = 0; c < exprs.size(); ++c) o.push_back(CoerceToType(result->Fields[c], Eval(exprs[c], first, params, &g)));
            out.push_back(std::move(o));
            sortRows.push_back(first);
        }
    } else {
        for (const Row& base : rows) {
            const Row* r = &base;
            Row o;
            for (std::size_t c = 0; c < exprs.size(); ++c) o.push_back(CoerceToType(result->Fields[c], Eval(exprs[c], *r, params, nullptr)));
            out.push_back(std::move(o));
            sortRows.push_back(*r);
        }
    }

    // From here only these positions are sorted or dropped. out and sortRows keep their order, so
    // the same index finds a result row and the base row behind it.
    std::vector<std::size_t> idx(out.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    if (st.distinct) {
        // Duplicates go; the rows come out sorted, as the engine's DISTINCT gives them.
        std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
            for (std::size_t c = 0; c < out[a].size(); ++c) {
                int r = CompareValues(out[a][c], out[b][c]);
                if (r) return r < 0;
            }
            return false;
        });
        // std::unique removes equal neighbours only, which is why the sort has to come first.
        idx.erase(std::unique(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return out[a] == out[b]; }), idx.end());
    }
    if (!st.orderBy.empty()) {
        // Each ORDER BY item is a result column (by alias, name or position) or a column of the table.
        std::vector<std::pair<int, bool>> keys;  // result column, or -(base column + 1)
        for (const auto& o : st.orderBy) {
            int rc = -1;
            if (o.expr->kind == Expr::Literal && o.expr->value.IsInt()) {
                // Positions count from 1: ORDER BY 2 gives result column 1, and 0 gives -1 and
                // raises.
                rc = static_cast<int>(std::get<std::int64_t>(o.expr->value.v)) - 1;
                if (rc < 0 || rc >= static_cast<int>(result->Fields.size())) EngineError(DbErrorCode::SqlSyntax, "ORDER BY position out of range");
            } else if (o.expr->kind == Expr::Column) {
                // Result columns are searched before those of the table, so an alias wins over a
                // table field of the same name. The table field is used only when the result has
                // no such column.
                rc = result->FieldIndex(o.expr->name);
                if (rc < 0) {
                    if (o.expr->column < 0) EngineError(DbErrorCode::FieldNotFound, "Field '" + o.expr->name + "' not found");
                    // The added 1 keeps table column 0 apart from result column 0: it is stored as
                    // -1, and column 2 as -3. The comparison below undoes this with -k - 1.
                    keys.emplace_back(-(o.expr->column + 1), o.descending);
                    continue;
                }
            } else {
                EngineError(DbErrorCode::SqlSyntax, "ORDER BY needs column names");
            }
            keys.emplace_back(rc, o.descending);
        }
        // Rows with equal keys keep the order they had, which is that of the table, the groups or
        // DISTINCT. Descending turns the test round instead of reversing the list, so ties stay in
        // place there too.
        std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
            for (auto [k, desc] : keys) {
                const Value& x = k >= 0 ? out[a][k] : sortRows[a][-k - 1];
                const Value& y = k >= 0 ? out[b][k] : sortRows[b][-k - 1];
                int r = CompareValues(x, y);
                if (r) return desc ? r > 0 : r < 0;
            }
            return false;
        });
    }
    // Each index occurs once in idx, so its row can be moved out. The new ids follow the final
    // order.
    for (std::size_t i : idx) result->Rows.emplace(result->NextId++, std::move(out[i]));
    return result;
}

// Computes all new rows first, then checks keys, then writes, so an error in an expression or a
// key leaves the table as it was. The result counts the matched rows, even those whose values come
// out the same.
int RunUpdate(const Statement& st, TableData& table, const ParamValues& params) {
    std::vector<std::pair<std::uint64_t, Row>> changed;
    std::vector<int> columns;
    for (const auto& a : st.assignments) columns.push_back(table.FieldIndex(a.first));
    Row values(columns.size());
    for (auto it = table.Rows.begin(); it != table.Rows.end(); ++it) {
        auto [id, r] = *it;
        if (!Matches(st.where.get(), r, params)) continue;
        // Every right side reads the row as it was before the statement.
        for (std::size_t i = 0; i < columns.size(); ++i)
            values[i] = table.Coerce(columns[i], Eval(st.assignments[i].second.get(), r, params, nullptr));
        // Stored only after all right sides are computed: with a = 1 and b = 2, SET a = b, b = a
        // fills values with 2 and 1, and the two swap. Storing each at once would give 2 and 2.
        for (std::size_t i = 0; i < columns.size(); ++i) r[static_cast<std::size_t>(columns[i])] = std::move(values[i]);
        changed.emplace_back(id, std::move(r));
    }
    // Keys are checked against the table as it will be, before anything changes (when a
    // column of a primary or unique index is set: else no key can change).
    bool keysChange = false;
    for (const auto& ix : table.Indexes) {
        if (!(ix.Options & (ixPrimary | ixUnique))) continue;
        const auto cols = table.IndexColumns(ix);
        for (const auto& a : st.assignments)
            keysChange = keysChange || std::find(cols.begin(), cols.end(), table.FieldIndex(a.first)) != cols.end();
    }
    if (keysChange) {
        // The trial copy holds all changes together, because a change may pass through clashes
        // when taken row by row: n = n + 1 over the keys 1, 2, 3 would meet the old 2 first, yet
        // 2, 3, 4 is valid.
        TableData trial;
        trial.Fields = table.Fields;
        trial.Indexes = table.Indexes;
        trial.Rows = table.Rows;
        for (auto& [id, n] : changed) trial.Rows.Put(id, n);
        std::vector<std::uint64_t> ids;
        ids.reserve(changed.size());
        for (const auto& [id, n] : changed) ids.push_back(id);
        trial.CheckKeys(ids);
    }
    // Room in the journal is reserved before the first row is replaced, so if that allocation
    // fails the table is still unchanged.
    if (table.Journaled) table.Journal.reserve(table.Journal.size() + changed.size());
    for (auto& [id, n] : changed) table.Replace(id, std::move(n));
    return static_cast<int>(changed.size());
}

// The actions are applied to a copy of the field list first, so a bad name raises before the table
// is touched. Each action sees the list as the earlier ones left it: adding the same new column
// twice raises at the second.
void RunAlter(const Statement& st, TableData& table) {
    std::vector<TFieldDef> fields = table.Fields;
    for (const auto& a : st.actions) {
        auto pos = std::find_if(fields.begin(), fields.end(), [&](const TFieldDef& f) { return SameText(f.Name, a.field.Name); });
        if (a.add) {
            if (pos != fields.end()) EngineError(DbErrorCode::General, "Field '" + a.field.Name + "' already exists");
            fields.push_back(a.field);
        } else {
            if (pos == fields.end()) EngineError(DbErrorCode::FieldNotFound, "Field '" + a.field.Name + "' not found");
            // Refused for columns of the primary key only. Any other index that uses the column is
            // removed with it further down.
            for (const auto& ix : table.Indexes)
                for (const auto& f : SplitFieldList(ix.Fields))
                    if (SameText(f, a.field.Name) && ix.Primary())
                        EngineError(DbErrorCode::General, "Field '" + a.field.Name + "' is part of the primary key");
            fields.erase(pos);
        }
    }
    // Rows keep their values by name; added columns are empty.
    std::vector<int> from;
    // Gives the old position of each new column, or -1 for an added one. With A, B, C, "DROP B,
    // ADD D" gives 0, 2, -1, and the row (1, 2, 3) becomes (1, 3, null). It must run while the
    // table still has its old Fields, which FieldIndex searches.
    for (const auto& f : fields) from.push_back(table.FieldIndex(f.Name));
    // The new rows are collected first and put back after the loop, so Rows isn't changed while it
    // is being iterated.
    std::vector<std::pair<std::uint64_t, Row>> moved;
    moved.reserve(table.Rows.size());
    for (const auto& [id, r] : table.Rows) {
        Row n;
        for (int c : from) n.push_back(c >= 0 ? r[c] : Value());
        moved.emplace_back(id, std::move(n));
    }
    for (auto& [id, n] : moved) table.Rows.Put(id, std::move(n));
    table.Fields = std::move(fields);
    // Indexes on dropped columns go with them.
    table.Indexes.erase(std::remove_if(table.Indexes.begin(), table.Indexes.end(),
                                       [&](const TIndexDef& ix) {
                                           // FieldIndex searches the new field list here, so this
                                           // step has to follow the assignment of Fields. One
                                           // missing column is enough to remove the index.
                                           for (const auto& f : SplitFieldList(ix.Fields))
                                               if (table.FieldIndex(f) < 0) return true;
                                           return false;
                                       }),
                        table.Indexes.end());
    table.StructureChanged = true;
    table.Touch();
}

// Runs the change on a full copy and takes over fields, indexes and rows only once it has
// succeeded, so an error in RunAlter leaves the table untouched. Journaled is switched off in the
// copy alone; the table keeps its own setting. Its journal is emptied, as the rows have been
// replaced as a whole.
void RunAlterWhole(const Statement& st, TableData& table) {
    TableData copy = table;
    copy.Journaled = false;
    RunAlter(st, copy);
    table.Fields = copy.Fields;
    table.Indexes = copy.Indexes;
    table.Rows = copy.Rows;
    table.Journal.clear();
    table.StructureChanged = true;
    table.Touch();
}

}  // namespace db::sql
