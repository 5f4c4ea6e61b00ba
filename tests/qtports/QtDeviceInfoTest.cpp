/*
 * Builds a device description with version 1.4.2 and checks that it comes back unchanged, while
 * the texts that depend on the machine need only be non-empty.
 */
#include "ports/QtDeviceInfo.h"

#include <gtest/gtest.h>

namespace talemoot::app {

TEST(QtDeviceInfo, TellsTheSystemTheProcessorAndTheGivenAppVersion) {
    const QtDeviceInfo device("1.4.2");
    const platform::DeviceDetails& details = device.Details();
    EXPECT_EQ(details.appVersion, "1.4.2");
    EXPECT_EQ(details.platform, platform::DevicePlatform::other) << "a desktop build";
    EXPECT_FALSE(details.platformName.empty());
    EXPECT_FALSE(details.operatingSystem.empty());
    EXPECT_FALSE(details.deviceName.empty());
    EXPECT_FALSE(details.processorType.empty());
}

} // namespace talemoot::app
