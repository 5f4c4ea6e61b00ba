#pragma once

#include <string>

namespace talemoot::platform {

enum class DevicePlatform { iPhone, android, other };

// What the app knows of the device it runs on and of its own build.
struct DeviceDetails {
    DevicePlatform platform = DevicePlatform::other;
    std::string platformName;
    std::string operatingSystem;
    std::string deviceName;
    std::string deviceModel;
    std::string processorType;
    std::string graphicsDeviceName;
    std::string appVersion;
};

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual const DeviceDetails& Details() const = 0;
};

// Details given when it is made.
class MemoryDeviceInfo final : public DeviceInfo {
public:
    explicit MemoryDeviceInfo(DeviceDetails deviceDetails = {})
        : details(std::move(deviceDetails)) {}
    const DeviceDetails& Details() const override { return details; }

    DeviceDetails details;
};

} // namespace talemoot::platform
