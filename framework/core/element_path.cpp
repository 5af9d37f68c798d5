// Element paths: a walk from an element along tokens ended by "(", ")" or "." to a property
// text, a list of texts, or an object.
#include "framework/core/entity.h"
#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"
#include "framework/util/tokens.h"
#include "platform/rtl/strings.h"

namespace {

// The mode decides how the last token is read and where a path may stop: Find may end right after
// the ")" of a finder, while Value and Values need a "." there.
enum class TPathMode { Value, Values, Find };

const TCharSet kDelims("().");

std::string ExpectedAt(int position, char what) {
    return "Chyba syntaxe. .. na pozici " + std::to_string(position) + " očekávám \"" + std::string(1, what) + "\"";
}

// Elements answer through their virtual GetPropertyText, so a class that overrides it is
// respected; other objects go through the general lookup by name.
std::string PropertyTextOf(TPersistent* obj, const std::string& name) {
    if (auto* element = As<TElement>(obj)) return element->GetPropertyText(name);
    return GetPropertyValueByName(obj, name);
}

// The result of a walk: the text or list of texts, or the object reached.
struct TPathResult {
    std::string text;
    std::vector<std::string> lines;
    TPersistent* object = nullptr;
};

// Each turn takes one token with its delimiter and moves current one object further, until a
// branch returns. For "FindElementByName(A).Name" the first turn reads the finder and A, swallows
// the "." and makes child A current; the second finds Name with no delimiter after it and returns
// its text.
TPathResult Walk(TElement* start, const std::string& path, TPathMode mode) {
    TPathResult result;
    TPersistent* current = start;
    int pos = 1;
    std::string lastArgument;
    for (;;) {
        // A finder without a match or an empty object property leaves current nil, which is caught
        // here on the next turn. The argument in the text is empty when no finder came before.
        if (!current) throw rtl::Exception("Chyba ... nenalezl jsem objekt " + lastArgument);
        char delim = '\0';
        std::string token = NextTokenTrim(path, kDelims, pos, delim);
        switch (delim) {
            case '\0':
                if (mode == TPathMode::Find) {
                    result.object = GetObjectPropertyByName(current, token);
                } else {
                    result.text = PropertyTextOf(current, token);
                    // A plain property in Values mode still gives a list, of exactly one text.
                    if (mode == TPathMode::Values) result.lines.push_back(result.text);
                }
                return result;
            case '(': {
                const int afterParen = pos;
                auto* entity = As<TEntity>(current);
                if (!entity)
                    throw rtl::Exception("Objekt na pozici " + std::to_string(afterParen - 2) +
                                         " není Entita ... nelze prohledávat");
                char argDelim = '\0';
                std::string argument = NextTokenTrim(path, kDelims, pos, argDelim);
                lastArgument = argument;
                const std::string keyword = rtl::UpperCase(token);
                // An unknown keyword leaves found nil and is then handled like a search without a
                // match.
                TElement* found = nullptr;
                if (keyword == "FINDELEMENTBYNAME")
                    found = entity->FindElementByName(argument);
                else if (keyword == "FINDELEMENTBYCLASS")
                    found = entity->FindElementByClass(GetElementClass(argument));
                if (argDelim != ')') throw rtl::Exception(ExpectedAt(pos - 1, ')'));
                const int closeAt = pos - 1;
                char nextDelim = '\0';
                NextTokenTrim(path, kDelims, pos, nextDelim);
                if (mode == TPathMode::Find) {
                    if (nextDelim == '\0') {
                        result.object = found;
                        return result;
                    }
                } else if (nextDelim != '.') {
                    throw rtl::Exception(ExpectedAt(closeAt, '.'));
                }
                current = found;
                break;
            }
            case '.':
                // Only Values mode treats ELEMENT specially. Nil children are skipped, so three
                // slots with the second one nil give two lines, and an entity without children
                // gives an empty list.
                if (mode == TPathMode::Values && rtl::UpperCase(token) == "ELEMENT") {
                    auto* entity = As<TEntity>(current);
                    if (!entity) {
                        if (As<TElement>(current))
                            throw rtl::Exception("Poslední objekt není Entita - nelze vytvořit seznam !");
                        throw rtl::Exception("Poslední objekt není ani Element, natož Entita !");
                    }
                    char endDelim = '\0';
                    std::string name = NextTokenTrim(path, kDelims, pos, endDelim);
                    if (endDelim != '\0')
                        throw rtl::Exception("Chybné zakončení příkazu: " + std::string(1, endDelim));
                    for (int i = 0; i < entity->GetCount(); ++i)
                        if (TElement* child = entity->GetElement(i)) result.lines.push_back(child->GetPropertyText(name));
                    return result;
                }
                current = GetObjectPropertyByName(current, token);
                break;
            default:  // ")" outside a finder: the token is dropped
                break;
        }
    }
}

}  // namespace

std::string TElement::GetPathValue(const std::string& path) { return Walk(this, path, TPathMode::Value).text; }

std::vector<std::string> TElement::GetPathValues(const std::string& path) {
    return Walk(this, path, TPathMode::Values).lines;
}

// A finder at the very end of the path that matches nothing gives nil, while a miss in the middle
// raises.
TPersistent* TElement::FindByPath(const std::string& path) { return Walk(this, path, TPathMode::Find).object; }
