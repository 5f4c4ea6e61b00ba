#include "platform/SecretScrubber.h"

#include <gtest/gtest.h>

namespace talemoot::platform {

TEST(SecretScrubber, HidesEverySecretAsItStandsAndEscaped) {
    SecretScrubber scrubber;
    scrubber.Add("p&ss w=rd");
    scrubber.Add("tok123");
    scrubber.Add("");

    EXPECT_EQ(scrubber.Scrub("signin?password=p%26ss%20w%3Drd&x=1 then p&ss w=rd, tok123tok123."),
              "signin?password=[hidden]&x=1 then [hidden], [hidden].");
    EXPECT_EQ(scrubber.Scrub("nothing secret here"), "nothing secret here");
    EXPECT_EQ(scrubber.Scrub(""), "");
}

TEST(SecretScrubber, OverlappingSecretsLeaveNoPartBehind) {
    SecretScrubber scrubber;
    scrubber.Add("abcd");
    scrubber.Add("cdef");
    scrubber.Add("bc");

    EXPECT_EQ(scrubber.Scrub("xabcdefy abc"), "x[hidden]y a[hidden]");
}

TEST(SecretScrubber, WithItsUrlCutsEveryOccurrenceOfTheQuery) {
    SecretScrubber scrubber;
    scrubber.Add("secret-token");
    const std::string url = "wss://h/prod?game_id=7&token=secret-token&player_id=3";

    EXPECT_EQ(scrubber.Scrub("failed " + url + " twice: " + url, url),
              "failed wss://h/prod twice: wss://h/prod");
    // A text that quotes the address some other way still loses the secret.
    EXPECT_EQ(scrubber.Scrub("query game_id=7&token=secret-token", url), "query game_id=7&token=[hidden]");
    EXPECT_EQ(scrubber.Scrub("no address", ""), "no address");
}

} // namespace talemoot::platform
