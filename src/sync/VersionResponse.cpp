/*
 * Reads the version document from JSON and decides whether a channel's version is newer than the
 * app's. PairOf is the one place that maps a platform and beta flag to fields; LatestVersion, Url
 * and UpgradeAvailable all go through it. Newer then compares the two version texts number by
 * number.
 */
#include "sync/VersionResponse.h"

#include "sync/JsonFields.h"
#include "util/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace talemoot {
namespace {

using Field = std::string VersionResponse::*;

// Member pointers, so one choice of channel fixes both the version and its address and the two
// cannot come from different channels.
struct Pair {
    Field version;
    Field url;
};

Pair PairOf(VersionResponse::Channel channel) {
    using platform::DevicePlatform;
    switch (channel.platform) {
    case DevicePlatform::iPhone:
        return channel.beta ? Pair{&VersionResponse::ios_beta_version, &VersionResponse::ios_beta_url}
                            : Pair{&VersionResponse::ios_version, &VersionResponse::ios_url};
    case DevicePlatform::android:
        return channel.beta ? Pair{&VersionResponse::android_beta_version, &VersionResponse::android_beta_url}
                            : Pair{&VersionResponse::android_version, &VersionResponse::android_url};
    case DevicePlatform::other:
        break;
    }
    // Reached for the other platform, and also for an enum value that matches no case.
    return channel.beta ? Pair{&VersionResponse::other_beta_version, &VersionResponse::other_beta_url}
                        : Pair{&VersionResponse::other_version, &VersionResponse::other_url};
}

// The part at index, or 0 when there is none or it is not a decimal integer.
std::int64_t Part(std::string_view version, std::size_t index) {
    std::size_t begin = 0;
    // Skips index dots. For part 1 of "1.10.3" begin moves to 2, the next dot is at 4, and "10" is
    // read as 10.
    for (std::size_t i = 0; i < index; ++i) {
        const auto dot = version.find('.', begin);
        if (dot == std::string_view::npos) {
            return 0;
        }
        begin = dot + 1;
    }
    const auto end = version.find('.', begin);
    // With no further dot, npos as the length takes the rest of the text, which is the last part.
    const std::string_view part = version.substr(begin, end == std::string_view::npos ? end : end - begin);
    return NumberText::ParseLong(part).value_or(0);
}

std::size_t PartCount(std::string_view version) {
    // One more than the dots: "1.2.0" has 3 parts, and empty text still counts as 1.
    std::size_t count = 1;
    for (const char c : version) {
        count += c == '.' ? 1 : 0;
    }
    return count;
}

} // namespace

const std::string& VersionResponse::LatestVersion(Channel channel) const {
    return this->*PairOf(channel).version;
}

const std::string& VersionResponse::Url(Channel channel) const {
    return this->*PairOf(channel).url;
}

bool VersionResponse::UpgradeAvailable(Channel channel, std::string_view appVersion) const {
    return Newer(LatestVersion(channel), appVersion);
}

bool VersionResponse::Newer(std::string_view latest, std::string_view appVersion) {
    if (latest == appVersion) {
        return false;
    }
    // The longer version sets the count, so 1.2.1 against 1.2 goes on to compare 1 with 0 and is
    // newer.
    const std::size_t parts = std::max(PartCount(latest), PartCount(appVersion));
    for (std::size_t i = 0; i < parts; ++i) {
        const std::int64_t mine = Part(appVersion, i);
        const std::int64_t theirs = Part(latest, i);
        // The first part that differs decides. For 2.0 against 1.9 that is 2 against 1, and the
        // later 9 is not looked at.
        if (theirs != mine) {
            return theirs > mine;
        }
    }
    // Reached when the texts differ but the numbers do not, as with 1.2 and 1.2.0.
    return false;
}

std::optional<VersionResponse> VersionResponse::FromJson(std::string_view text) {
    // Ties each JSON key to its field. A field without a row here stays empty whatever the
    // document holds.
    static constexpr std::pair<std::string_view, Field> members[] = {
        {"bundle_identifier", &VersionResponse::bundle_identifier},
        {"ios_version", &VersionResponse::ios_version},
        {"ios_url", &VersionResponse::ios_url},
        {"ios_beta_version", &VersionResponse::ios_beta_version},
        {"ios_beta_url", &VersionResponse::ios_beta_url},
        {"android_version", &VersionResponse::android_version},
        {"android_url", &VersionResponse::android_url},
        {"android_beta_version", &VersionResponse::android_beta_version},
        {"android_beta_url", &VersionResponse::android_beta_url},
        {"other_version", &VersionResponse::other_version},
        {"other_beta_version", &VersionResponse::other_beta_version},
        {"other_url", &VersionResponse::other_url},
        {"other_beta_url", &VersionResponse::other_beta_url},
    };
    return JsonFields::FromText(text, "version document",
                                [](const simdjson::dom::element& root, std::string& problem) {
                                    simdjson::dom::object object;
                                    VersionResponse document;
                                    if (!JsonFields::AsObject(root, object, problem)) {
                                        return std::optional<VersionResponse>();
                                    }
                                    for (const auto& [key, field] : members) {
                                        // One member that cannot be read drops the whole document,
                                        // so callers do not get a half-filled one.
                                        if (!JsonFields::Read(object, key, document.*field, problem)) {
                                            return std::optional<VersionResponse>();
                                        }
                                    }
                                    return std::optional<VersionResponse>(std::move(document));
                                });
}

} // namespace talemoot
