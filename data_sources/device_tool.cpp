#include "data_sources/device_tool.h"

#include "framework/registry/class_registry.h"

double TDeviceTool::GetScale() {
    if (!Device) return 0;
    try {
        return Device->GetViewScale();
    } catch (...) {
        return 0;  // any failure of the reading reads as 0
    }
}

void TDeviceTool::SetScale(double scale) {
    if (!Device) return;
    try {
        Device->SetViewScale(scale);
    } catch (...) {
        // failures are ignored, as for a missing device
    }
}

void TDeviceTool::Publish(TPublisher<TDeviceTool>& p) { p.Prop("Scale", &TDeviceTool::GetScale, &TDeviceTool::SetScale); }

void RegisterDeviceToolClass() {
    static const bool done = [] {
        RegisterToolClasses();
        RegisterElementClass<TDeviceTool>();
        return true;
    }();
    (void)done;
}
