/*
 * Checks how registered secrets are replaced by a marker in texts meant for logs and errors.
 * Secrets are added first, then Scrub cleans a whole text, optionally cutting the query of a given
 * address, and ScrubHead cleans and shortens in one call.
 */
#include "platform/SecretScrubber.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot::platform {

TEST(SecretScrubber, HidesEverySecretAsItStandsAndEscaped) {
    SecretScrubber scrubber;
    scrubber.Add("p&ss w=rd");
    scrubber.Add("tok123");
    // An empty secret would match at every position, so adding one must have no effect on the
    // results below.
    scrubber.Add("");

    // The two adjacent copies of tok123 share one marker, so the output does not tell how many
    // there were.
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

    // In the first word abcd and cdef overlap on cd, so their joined span abcdef becomes one
    // marker. In the second word just bc matches, which leaves the a.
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

TEST(SecretScrubber, TheHeadOfATextHidesASecretThatRunsPastTheCut) {
    SecretScrubber scrubber;
    scrubber.Add("tok123");
    struct Case {
        std::string text;
        std::size_t limit;
        std::string head;
    };
    // In the first case the cut at 6 falls two characters into tok123, which starts at 4; the
    // whole marker is written even though it runs past the limit. A cut at 4 ends just before the
    // secret, so no marker appears.
    const std::vector<Case> cases = {
        {"abc tok123 def", 6, "abc [hidden]"},
        {"abc tok123 def", 4, "abc "},
        {"tok123tok123 x", 7, "[hidden]"},
        {"abc tok123 def", 100, "abc [hidden] def"},
        // Not inside a character: "é" is two bytes.
        {"ab\u00e9cd", 3, "ab"},
        {"ab\u00e9cd", 4, "ab\u00e9"},
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scrubber.ScrubHead(c.text, c.limit), c.head) << c.text << " " << c.limit;
    }
}

} // namespace talemoot::platform
