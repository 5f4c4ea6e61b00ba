/*
 * Fills in the device details once, in the constructor, from Qt's system queries and the build
 * target.
 */
#include "ports/QtDeviceInfo.h"

#include <QtCore/QString>
#include <QtCore/QSysInfo>

namespace talemoot::app {

namespace {

// Settled at compile time: Qt defines the macro of the target system, so one return remains in a
// build.
constexpr platform::DevicePlatform ThisPlatform() {
#if defined(Q_OS_IOS)
    return platform::DevicePlatform::iPhone;
#elif defined(Q_OS_ANDROID)
    return platform::DevicePlatform::android;
#else
    return platform::DevicePlatform::other;
#endif
}

} // namespace

QtDeviceInfo::QtDeviceInfo(std::string appVersion) {
    details.platform = ThisPlatform();
    // A short identifier such as "windows"; prettyProductName below is the readable name.
    details.platformName = QSysInfo::productType().toStdString();
    details.operatingSystem = QSysInfo::prettyProductName().toStdString();
    details.deviceName = QSysInfo::machineHostName().toStdString();
    details.processorType = QSysInfo::currentCpuArchitecture().toStdString();
    details.appVersion = std::move(appVersion);
}

} // namespace talemoot::app
