#pragma once

#include "platform/DeviceInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

// The server's version document: the newest app version and its store address for each
// platform and release channel.
struct VersionResponse {
    // The platform and channel a device reads the document for.
    struct Channel {
        platform::DevicePlatform platform = platform::DevicePlatform::other;
        bool beta = false;
    };

    // Read, not used.
    std::string bundle_identifier;
    std::string ios_version;
    std::string ios_url;
    std::string ios_beta_version;
    std::string ios_beta_url;
    std::string android_version;
    std::string android_url;
    std::string android_beta_version;
    std::string android_beta_url;
    std::string other_version;
    std::string other_beta_version;
    std::string other_url;
    std::string other_beta_url;

    // The channel's fields, possibly empty.
    const std::string& LatestVersion(Channel channel) const;
    const std::string& Url(Channel channel) const;
    // Whether the channel's version is newer than the app's.
    bool UpgradeAvailable(Channel channel, std::string_view appVersion) const;
    bool NewAppAvailable() const { return false; }

    // Compares dotted decimal versions part by part; a missing or unreadable part counts as
    // 0, so 1.10 is newer than 1.9 and 1.2 equals 1.2.0.
    static bool Newer(std::string_view latest, std::string_view appVersion);

    // Members that are missing or null stay empty. No document, and a report, for text that
    // is not one; never throws.
    static std::optional<VersionResponse> FromJson(std::string_view text);
};

} // namespace talemoot
