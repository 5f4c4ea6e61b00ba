#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

namespace platform {
class DeviceInfo;
class StoredSettings;
} // namespace platform

class APIWrapper;

// Whether the running app is out of date, for its platform and release channel, and the
// user's choice of the beta channel. It keeps nothing of its own.
class VersionManager {
public:
    static constexpr std::string_view betaPref = "beta";

    // versionRequired is the newer version when there is one; newAppAvailable is always false.
    using UpgradeCallback =
        std::function<void(std::optional<std::string> versionRequired, bool newAppAvailable,
                           std::optional<std::string> url, std::optional<std::string> error)>;

    static bool Beta(const platform::StoredSettings& settings);
    static void SetBeta(platform::StoredSettings& settings, bool on);

    // The channel is read when the document arrives. The settings and device outlive the call.
    static void CheckUpgrade(APIWrapper& api, const platform::StoredSettings& settings,
                             const platform::DeviceInfo& device, UpgradeCallback callback);
};

} // namespace talemoot
