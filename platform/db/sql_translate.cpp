/*
 * Rewrites a statement in a fixed order: the short forms of DELETE and INSERT are completed first,
 * then the kind of statement and its table are read from the result, and the parameters are
 * replaced last, so their numbering follows the final text. The column names for the INSERT form
 * come from the catalog, which keeps columns in the order they were added. A separate mapping
 * turns declared column types into field types and sizes.
 */
#include "platform/db/sql_translate.h"

#include <cctype>
#include <regex>

namespace db {

void TSqlCatalog::Add(const std::string& table, TSqlColumn column) { tables_[UpperAscii(table)].push_back(std::move(column)); }

const std::vector<TSqlColumn>* TSqlCatalog::Columns(const std::string& table) const {
    auto it = tables_.find(UpperAscii(table));
    return it == tables_.end() ? nullptr : &it->second;
}

// The pointer leads into the table's vector, so a later Add to that table can invalidate it.
const TSqlColumn* TSqlCatalog::Find(const std::string& table, const std::string& column) const {
    if (const auto* cols = Columns(table))
        for (const auto& c : *cols)
            if (SameText(c.Name, column)) return &c;
    // The fallback goes through the tables in the order of their upper-case names, so of two
    // tables with such a column the alphabetically first one answers.
    for (const auto& [name, cols] : tables_)
        for (const auto& c : cols)
            if (SameText(c.Name, column)) return &c;
    return nullptr;
}

TSqlFieldType FieldTypeOfDeclared(const std::string& declaredType, int length) {
    std::string t = UpperAscii(Trim(declaredType));
    int size = length;
    if (auto open = t.find('('); open != std::string::npos) {
        auto close = t.find(')', open);
        std::string inside = t.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        // A length reported apart wins; otherwise "VARCHAR(20)" gives 20. For "NUMERIC(10,2)" 10
        // is read here and then dropped, as the number types return size 0.
        if (size == 0) size = std::atoi(inside.c_str());
        t = Trim(t.substr(0, open));
    }
    if (t == "INTEGER" || t == "INT" || t == "INT4" || t == "BIGINT" || t == "INT8") return {ftInteger, 0};
    if (t == "SMALLINT" || t == "INT2") return {ftSmallint, 0};
    if (t == "DOUBLE PRECISION" || t == "DOUBLE" || t == "FLOAT8" || t == "REAL" || t == "FLOAT" || t == "NUMERIC" ||
        t == "DECIMAL")
        return {ftFloat, 0};
    if (t == "VARCHAR" || t == "CHARACTER VARYING" || t == "CHAR" || t == "CHARACTER") return {ftString, size};
    if (t == "TEXT") return {ftMemo, 0};
    if (t == "DATE") return {ftDateTime, 0};
    return {ftUnknown, 0};
}

namespace {

bool NameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Replaces the ":name" parameters outside quoted texts by placeholders.
std::string Placeholders(ServerKind kind, const std::string& text, std::vector<std::string>& params) {
    std::string out;
    out.reserve(text.size());
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            out += c;
            if (c == quote) quote = 0;  // a doubled quote closes and reopens: same result
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out += c;
            continue;
        }
        // A colon next to another colon starts no parameter, so "d::date" passes unchanged.
        bool cast = (i > 0 && text[i - 1] == ':') || (i + 1 < text.size() && text[i + 1] == ':');
        if (c == ':' && !cast && i + 1 < text.size() && NameStart(text[i + 1])) {
            std::size_t end = i + 1;
            while (end < text.size() && NameChar(text[end])) ++end;
            // A name used twice is listed twice: for PostgreSQL "a = :x or b = :x" becomes "a = $1
            // or b = $2" with Params x, x.
            params.push_back(text.substr(i + 1, end - i - 1));
            out += kind == ServerKind::PostgreSQL ? "$" + std::to_string(params.size()) : std::string("?");
            // The loop's own increment then lands on the first character after the name.
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

TTranslatedSql TranslateSql(ServerKind kind, const std::string& statement, const TSqlCatalog& catalog) {
    static const std::regex deleteNoFrom(R"(^\s*delete\s+(?!from\b))", std::regex::icase);
    static const std::regex insertNoColumns(R"(^(\s*insert\s+into\s+)([A-Za-z_]\w*)(\s+values\s*\())", std::regex::icase);
    static const std::regex firstWord(R"(^\s*([A-Za-z]+))");
    static const std::regex tableRef(R"(\b(?:from|into|update)\s+([A-Za-z_]\w*))", std::regex::icase);

    std::string text = std::regex_replace(statement, deleteNoFrom, "DELETE FROM ", std::regex_constants::format_first_only);
    std::smatch m;
    if (std::regex_search(text, m, insertNoColumns))
        if (const auto* cols = catalog.Columns(m[2].str())) {
            std::string list;
            for (const auto& c : *cols) list += (list.empty() ? "" : ", ") + c.Name;
            // The new text is complete before it is assigned, which matters because the matches in
            // m point into the old one.
            text = m[1].str() + m[2].str() + " (" + list + ")" + m[3].str() + m.suffix().str();
        }

    TTranslatedSql out;
    // A text with no leading word keeps the defaults, Writes false and Preparable true.
    if (std::regex_search(text, m, firstWord)) {
        std::string w = UpperAscii(m[1].str());
        out.Writes = w != "SELECT" && w != "WITH";
        out.Preparable = w == "SELECT" || w == "WITH" || w == "INSERT" || w == "UPDATE" || w == "DELETE" || w == "VALUES";
    }
    if (std::regex_search(text, m, tableRef)) out.Table = m[1].str();
    out.Text = Placeholders(kind, text, out.Params);
    return out;
}

}  // namespace db
