/*
 * Keeps the user's beta choice as a stored setting and turns the server's version document into an
 * upgrade answer. CheckUpgrade asks the API wrapper for the document, and its handler then
 * combines the device's platform with the stored choice to pick the channel.
 */
#include "sync/VersionManager.h"

#include "platform/DeviceInfo.h"
#include "platform/StoredSettings.h"
#include "sync/APIWrapper.h"
#include "sync/VersionResponse.h"

#include <utility>

namespace talemoot {

bool VersionManager::Beta(const platform::StoredSettings& settings) {
    // Only the exact text "true" means on, so SetBeta turns it off by deleting the key.
    return settings.GetString(betaPref) == "true";
}

void VersionManager::SetBeta(platform::StoredSettings& settings, bool on) {
    if (on) {
        settings.SetString(betaPref, "true");
    } else {
        settings.DeleteKey(betaPref);
    }
}

void VersionManager::CheckUpgrade(APIWrapper& api, const platform::StoredSettings& settings,
                                  const platform::DeviceInfo& device, UpgradeCallback callback) {
    api.CheckVersion([&settings, &device, callback = std::move(callback)](
                         std::optional<VersionResponse> document, std::optional<std::string> error) {
        if (error || !document) {
            // A failure without a message still passes an empty string, so callers can tell
            // failure by error being set.
            callback(std::nullopt, false, std::nullopt, error.value_or(std::string()));
            return;
        }
        const VersionResponse::Channel channel{device.Details().platform, Beta(settings)};
        const bool upgrade = document->UpgradeAvailable(channel, device.Details().appVersion);
        callback(upgrade ? std::optional(document->LatestVersion(channel)) : std::nullopt,
                 document->NewAppAvailable(), document->Url(channel), std::nullopt);
    });
}

} // namespace talemoot
