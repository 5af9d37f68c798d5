#include "data_sources/value_list.h"

#include "framework/core/entity.h"

void SeznamJmenCarkou(TEntity* entity, std::string& text) {
    text = ",";
    const int count = entity ? entity->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        auto* child = As<TStringEntity>(entity->GetElement(i));
        if (!child) continue;  // only string children carry values
        const std::string item = child->Value + ",";
        // Searching with the leading comma matches whole items only.
        if (text.find("," + item) == std::string::npos) text += item;
    }
    text.erase(0, 1);
    if (!text.empty()) text.pop_back();
}
