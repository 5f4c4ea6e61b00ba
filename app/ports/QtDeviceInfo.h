#pragma once

#include "platform/DeviceInfo.h"

namespace talemoot::app {

// What Qt tells of the device without a GUI: the operating system, the host name as the
// device's name and the processor. Qt names no device model and, before a window exists, no
// graphics device, so those stay empty.
class QtDeviceInfo final : public platform::DeviceInfo {
public:
    explicit QtDeviceInfo(std::string appVersion);

    const platform::DeviceDetails& Details() const override { return details; }

private:
    platform::DeviceDetails details;
};

} // namespace talemoot::app
