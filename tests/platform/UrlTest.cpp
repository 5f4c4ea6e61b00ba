/*
 * Checks three independent text functions on addresses: escaping a query value, cutting an address
 * before its query, and deciding whether an address may be used without encryption. Two of them
 * run over tables of input and expected result.
 */
#include "platform/Url.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace talemoot::platform {

TEST(Url, EscapeUrlValueKeepsOnlyUnreservedCharacters) {
    // Escaping works byte by byte, so the two bytes of é give two escapes. The last entry passes
    // its length, 5, because a plain literal would end at the zero byte and never test it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"me+tag@example.com", "me%2Btag%40example.com"},
        {"a&b=c d", "a%26b%3Dc%20d"},
        {"/?#[]%", "%2F%3F%23%5B%5D%25"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {std::string("nul\0x", 5), "nul%00x"},
    };
    for (const auto& [value, escaped] : cases) {
        EXPECT_EQ(EscapeUrlValue(value), escaped) << value;
    }
}

TEST(Url, UrlWithoutQueryCutsAtTheQueryOrFragment) {
    EXPECT_EQ(UrlWithoutQuery("https://h/prod/games/mine?player_id=1&token=t"), "https://h/prod/games/mine");
    EXPECT_EQ(UrlWithoutQuery("wss://h/prod?game_id=1"), "wss://h/prod");
    EXPECT_EQ(UrlWithoutQuery("https://h/a#part?x=1"), "https://h/a");
    EXPECT_EQ(UrlWithoutQuery("https://h/games/"), "https://h/games/");
}

TEST(Url, IsSecureUrlAllowsPlainTransportOnlyToThisMachine) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.com/prod/", true},
        {"WSS://example.com/prod", true},
        {"http://localhost:8080/prod/", true},
        {"ws://127.0.0.1:9000/prod", true},
        {"http://127.10.0.3/x", true},
        {"ws://[::1]:9000/prod", true},
        {"http://LOCALHOST/x", true},
        {"http://example.com/prod/", false},
        {"ws://192.168.1.20/prod", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost@example.com/", false},
        {"http://example.com/?next=http://localhost", false},
        {"ftp://localhost/x", false},
        {"localhost/x", false},
        {"", false},
    };
    for (const auto& [url, secure] : cases) {
        EXPECT_EQ(IsSecureUrl(url), secure) << url;
    }
}

} // namespace talemoot::platform
