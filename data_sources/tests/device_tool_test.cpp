/*
 * Checks that the device tool's scale passes through to an attached view, and that a missing or
 * failing view reads as zero without an exception reaching the caller. The class registry is
 * tested as well, by creating the tool from its name alone.
 */
#include "data_sources/device_tool.h"

#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {
// A view held in memory; setting fail makes both directions throw, and a failed write leaves scale
// untouched.
struct View : TDeviceView {
    double scale = 2.5;
    bool fail = false;
    double GetViewScale() override {
        if (fail) throw std::runtime_error("no view");
        return scale;
    }
    void SetViewScale(double s) override {
        if (fail) throw std::runtime_error("no view");
        scale = s;
    }
};
}  // namespace

TEST(DeviceTool, ScaleWithoutADeviceReadsZeroAndWritingDoesNothing) {
    TDeviceTool tool;
    EXPECT_EQ(tool.GetScale(), 0);
    tool.SetScale(5000);
    EXPECT_EQ(tool.GetScale(), 0);
}

TEST(DeviceTool, ScaleGoesThroughTheAttachedDeviceAndFailuresReadZero) {
    View view;
    TDeviceTool tool;
    tool.Device = &view;
    EXPECT_EQ(tool.GetScale(), 2.5);
    tool.SetScale(10000);
    EXPECT_EQ(view.scale, 10000);
    view.fail = true;
    // Zero, not the 10000 written before: the tool does not fall back on the last good value.
    EXPECT_EQ(tool.GetScale(), 0);
    EXPECT_NO_THROW(tool.SetScale(1));
}

TEST(DeviceTool, RegisteredWithAPublishedScaleAndAbstractOperations) {
    // Must come before the lookup, which finds the class by its registered name.
    RegisterDeviceToolClass();
    TClass cls = FindElementClass("TDeviceTool");
    ASSERT_NE(cls, nullptr);
    std::unique_ptr<TElement> tool(CreateElement(cls));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetClassNameText(), "TDeviceTool");
    EXPECT_TRUE(tool->HasProperty("Scale"));
    EXPECT_EQ(std::stod(tool->GetPropertyText("Scale")), 0.0);
    auto* device = As<TDeviceTool>(tool.get());
    ASSERT_NE(device, nullptr);
    EXPECT_THROW(device->DeviceWork(), EAbstractError);
    EXPECT_THROW(device->DeviceRefresh(), EAbstractError);
}
