#include "data_sources/value_list.h"

#include "framework/core/entity.h"

void SeznamJmenCarkou(TEntity* entity, std::string& text) {
    std::string list = ",";
    const int count = entity ? entity->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        auto* child = As<TStringEntity>(entity->GetElement(i));
        if (!child) continue;  // only string children carry values
        // Searching with the leading comma matches whole items only.
        std::string probe = ",";
        probe += child->Value;
        probe += ',';
        if (list.find(probe) == std::string::npos) list.append(probe, 1, std::string::npos);
    }
    // Without the leading comma, and without the trailing one when anything is left.
    text = list.size() > 1 ? list.substr(1, list.size() - 2) : std::string();
}
