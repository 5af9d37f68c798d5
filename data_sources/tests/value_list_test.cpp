/*
 * Checks that SeznamJmenCarkou joins the distinct string values of an entity's children with
 * commas, in the order of first appearance.
 */
#include "data_sources/value_list.h"

#include "framework/core/entity.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::string ListOf(const std::vector<std::string>& values) {
    TStringEntity holder;
    for (const auto& v : values) {
        auto* child = new TStringEntity;  // owned by holder from SetNextElement on
        child->Value = v;
        holder.SetNextElement(child);
    }
    // Starts non-empty so that the cases also prove the old text is replaced; with no children the
    // result must still be empty.
    std::string text = "stale";
    SeznamJmenCarkou(&holder, text);
    return text;
}
}  // namespace

TEST(SeznamJmenCarkou, DistinctValuesInFirstOrder) {
    // An empty value counts as a value: "SM", "", "SM" gives "SM," with nothing after the comma.
    struct Case {
        std::vector<std::string> values;
        const char* text;
    } cases[] = {
        {{"a", "b", "a"}, "a,b"},
        {{"A", "a"}, "A,a"},
        {{}, ""},
        {{"SM"}, "SM"},
        {{"BO", "B", "BO", "B"}, "BO,B"},  // a value inside another is still its own
        {{"SM", "", "SM"}, "SM,"},
        {{"DB", "BK", "DBK", "BK"}, "DB,BK,DBK"},
    };
    for (const auto& c : cases) EXPECT_EQ(ListOf(c.values), c.text);
}

TEST(SeznamJmenCarkou, NoEntityGivesEmptyText) {
    std::string text = "x";
    SeznamJmenCarkou(nullptr, text);
    EXPECT_EQ(text, "");
}
