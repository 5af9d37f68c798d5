#pragma once
// Text orders used for keys.
#include <string_view>
#include <vector>

namespace paradox {

// Czech alphabetical order of two UTF-8 texts: letters first by their place in the Czech
// alphabet (ch after h; č ř š ž after c r s z), then accents, then lower before upper case.
int CompareCzech(std::string_view a, std::string_view b);
// The international order: letters a..z, accents second (č after c, ch as c + h), then case.
int CompareInternational(std::string_view a, std::string_view b);
// A text's key in the Czech (czech) or the international order: two keys compared element by
// element (std::vector's own order) order their texts as CompareCzech or CompareInternational
// does. For sorting many texts, each weighed once.
std::vector<int> CollationKey(std::string_view s, bool czech);

}  // namespace paradox
