#pragma once
// An abstract tool with a scale: the scale of the view of a drawing device, when one is attached.
#include "framework/tools/tool.h"
#include "platform/rtl/exception.h"

// What the tool needs of a device: the scale of its view.
class TDeviceView {
public:
    virtual ~TDeviceView() = default;
    virtual double GetViewScale() = 0;
    virtual void SetViewScale(double scale) = 0;
};

// Raised by an operation that a class declares without implementing it.
class EAbstractError : public rtl::Exception {
public:
    EAbstractError() : rtl::Exception("Abstract Error") {}
};

class TDeviceTool : public Derive<TDeviceTool, TTechnology> {
public:
    using Derive::Derive;
    // Not owned; no operation of the system attaches one.
    TDeviceView* Device = nullptr;

    // Declared for tools that draw on the device; none implements them, so calling them is the
    // abstract-call error.
    virtual void DeviceWork() { throw EAbstractError(); }
    virtual void DeviceRefresh() { throw EAbstractError(); }

    // 0 without a device or when the device cannot say; writing without a device does nothing.
    double GetScale();
    void SetScale(double scale);

    static void Publish(TPublisher<TDeviceTool>& p);
};

// Enters the tool in the class registry (the programs call it at start).
void RegisterDeviceToolClass();
