/*
 * Drives VersionManager's upgrade check and beta setting against fake server ports. Check() starts
 * a request, scripts its answer, runs a frame and hands back the callback's values as text, so one
 * comparison covers them together. Settings and the device's version changed in a test carry over
 * to its later checks.
 */
#include "sync/VersionManager.h"

#include "support/FakeServerPorts.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

// The callback's four values in order, as text.
using Outcome = std::vector<std::string>;

// Quotes a present value, so an empty string reads as "" and cannot pass for an absent one.
std::string Text(const std::optional<std::string>& value) {
    return value ? "\"" + *value + "\"" : "none";
}

constexpr std::string_view document =
    R"({"other_version":"1.10","other_url":"https://store/app","other_beta_version":"",)"
    R"("other_beta_url":"https://store/beta"})";

class VersionManagerTest : public ::testing::Test {
protected:
    VersionManagerTest() {
        EXPECT_TRUE(api.SetBaseUrl("https://h/prod/"));
        ports.device.details.appVersion = "1.9";
    }
    // The request must be open before it is answered. A code of -1 fails the network with body as
    // the error; other codes are HTTP statuses.
    Outcome Check(std::int64_t code, std::string body) {
        Outcome outcome;
        VersionManager::CheckUpgrade(
            api, ports.settings, ports.device,
            [&](std::optional<std::string> versionRequired, bool newAppAvailable,
                std::optional<std::string> url, std::optional<std::string> error) {
                outcome = {Text(versionRequired), newAppAvailable ? "true" : "false", Text(url), Text(error)};
            });
        if (code == -1) {
            ports.http.FailNetwork(std::move(body));
        } else {
            ports.http.Answer(code, std::move(body));
        }
        EXPECT_TRUE(ports.http.WaitIdle());
        // The ports hold the scene's dispatch queue, so the frame lets a queued callback run while
        // outcome still exists. Without a callback it stays empty and matches no expectation.
        env.Frames(1);
        return outcome;
    }

    // Order matters: ports takes the queue of env's scene, and api is created in that scene from
    // ports.
    testing::TestEnvironment env;
    testing::FakeServerPorts ports{env.scene.GetDispatchQueue()};
    APIWrapper& api = env.scene.Create<APIWrapper>(ports.Ports());
};

TEST_F(VersionManagerTest, TheBetaChoiceIsStoredAsTrueOrNotAtAll) {
    EXPECT_FALSE(VersionManager::Beta(ports.settings));
    VersionManager::SetBeta(ports.settings, true);
    EXPECT_EQ(ports.settings.Find("beta"), "true");
    EXPECT_TRUE(VersionManager::Beta(ports.settings));
    VersionManager::SetBeta(ports.settings, false);
    EXPECT_FALSE(ports.settings.HasKey("beta"));
    ports.settings.SetString("beta", "True");
    EXPECT_FALSE(VersionManager::Beta(ports.settings));
}

TEST_F(VersionManagerTest, TheCheckGivesTheNewerVersionTheAddressOrTheError) {
    EXPECT_EQ(Check(200, std::string(document)),
              (Outcome{"\"1.10\"", "false", "\"https://store/app\"", "none"}));
    EXPECT_EQ(ports.http.Requests().back().url, "https://h/prod/version");

    // The beta channel has no version: no upgrade, but its address.
    VersionManager::SetBeta(ports.settings, true);
    EXPECT_EQ(Check(200, std::string(document)),
              (Outcome{"none", "false", "\"https://store/beta\"", "none"}));
    VersionManager::SetBeta(ports.settings, false);

    // With the same version installed the address still comes, but no version.
    ports.device.details.appVersion = "1.10";
    EXPECT_EQ(Check(200, std::string(document)), (Outcome{"none", "false", "\"https://store/app\"", "none"}));

    EXPECT_EQ(Check(502, "bad gateway"), (Outcome{"none", "false", "none", "\"bad gateway\""}));
    EXPECT_EQ(Check(-1, "Connection refused"), (Outcome{"none", "false", "none", "\"Connection refused\""}));
    // The list covers the whole test: the 502 is reported, the refused connection is not.
    EXPECT_EQ(env.Reports(),
              std::vector<std::string>{"unexpected response getting version: 502\nbody: bad gateway"});
}

} // namespace
} // namespace talemoot
