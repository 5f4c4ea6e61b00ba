/*
 * Tests the version document on its own: reading it from JSON, picking the fields for a platform
 * and channel, and deciding whether a version is newer. The comparison and the field choice run
 * through tables of cases, and the environment collects the reports that parsing makes.
 */
#include "sync/VersionResponse.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using platform::DevicePlatform;

TEST(VersionResponseTest, VersionsCompareNumberByNumber) {
    struct Case {
        std::string latest;
        std::string app;
        bool newer;
    };
    const std::vector<Case> cases = {
        {"1.10", "1.9", true},
        {"1.9", "1.10", false},
        {"2", "1.9.9", true},
        {"1.2.1", "1.2", true},
        {"1.2", "1.2.0", false},
        {"1.2.0", "1.2", false},
        {"1.4.2", "1.4.2", false},
        {"1.02", "1.2", false},
        // A part that is missing or does not read counts as 0.
        {"1.2.x", "1.2.0", false},
        {"1.x.5", "1.0.4", true},
        {"", "0.0", false},
        {"", "1.0", false},
        {"1.0", "", true},
        {"1..1", "1.0.0", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionResponse::Newer(c.latest, c.app), c.newer) << c.latest << " against " << c.app;
    }
}

TEST(VersionResponseTest, ThePlatformAndTheChannelPickTheFields) {
    testing::TestEnvironment env;
    // The values differ from field to field, so a mix-up of platform or channel shows up.
    const auto document = VersionResponse::FromJson(
        R"({"bundle_identifier":"app","ios_version":"1.1","ios_url":"https://i","ios_beta_version":"1.2",)"
        R"("ios_beta_url":"https://ib","android_version":"2.1","android_url":"https://a",)"
        R"("android_beta_version":"2.2","android_beta_url":"https://ab","other_version":"3.1",)"
        R"("other_beta_version":"","other_url":"https://o","other_beta_url":"https://ob"})");
    ASSERT_TRUE(document);
    struct Case {
        VersionResponse::Channel channel;
        std::string version;
        std::string url;
    };
    const std::vector<Case> cases = {
        {{DevicePlatform::iPhone, false}, "1.1", "https://i"},
        {{DevicePlatform::iPhone, true}, "1.2", "https://ib"},
        {{DevicePlatform::android, false}, "2.1", "https://a"},
        {{DevicePlatform::android, true}, "2.2", "https://ab"},
        {{DevicePlatform::other, false}, "3.1", "https://o"},
        {{DevicePlatform::other, true}, "", "https://ob"},
    };
    for (const Case& c : cases) {
        // The address names the failing row, as the version is empty in one of them.
        EXPECT_EQ(document->LatestVersion(c.channel), c.version) << c.url;
        EXPECT_EQ(document->Url(c.channel), c.url);
    }
    // An empty beta version gives no upgrade against any version.
    EXPECT_FALSE(document->UpgradeAvailable({DevicePlatform::other, true}, "0.0.1"));
    // 3.1 beats 3.0.9 at the second part, 1 against 0.
    EXPECT_TRUE(document->UpgradeAvailable({DevicePlatform::other, false}, "3.0.9"));
    EXPECT_FALSE(document->NewAppAvailable());
    EXPECT_TRUE(env.Reports().empty());

    // Text that is not JSON gives no document and one report.
    EXPECT_FALSE(VersionResponse::FromJson("<html>"));
    EXPECT_EQ(env.Reports().size(), 1U);
}

} // namespace
} // namespace talemoot
