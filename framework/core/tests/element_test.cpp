#include <gtest/gtest.h>

#include "framework/core/entity.h"
#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"
#include "platform/ui/service/ui_service.h"

TEST(Element, NewElementDefaults) {
    TElement e;
    EXPECT_EQ(e.ID, -1);
    EXPECT_EQ(e.GetOwnersCount(), 0);
    EXPECT_EQ(e.GetName(), "TElement");
    EXPECT_EQ(e.GetWholeSize(), e.GetSize());
    EXPECT_EQ(PropertyNameAt(&e, 0), "ID");
    EXPECT_EQ(PropertyNameAt(&e, 1), "Name");
    EXPECT_EQ(GetPropertyValueByName(&e, "name"), "TElement");
    EXPECT_EQ(GetPropertyValueByName(&e, "_classname"), "TElement");
}
