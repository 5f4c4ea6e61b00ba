/*
 * Runs a table of server addresses through app::EndpointsOf and checks that each yields either
 * both derived addresses or no result at all.
 */
#include "AppScene.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace talemoot {
namespace {

TEST(ServerEndpoints, AServerAddressGivesTheRestAndChannelAddressesOrNothing) {
    struct Case {
        const char* server;
        // Set or left empty together with channel: the loop tests only rest before it dereferences
        // both.
        std::optional<std::string> rest;
        std::optional<std::string> channel;
    };
    // The scheme picks the channel's, http to ws and https to wss, and a port is kept. Only rest
    // ends in a slash, whether or not the server address did.
    const Case cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/prod/", "ws://127.0.0.1:8080/prod"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/prod/", "ws://127.0.0.1:8080/prod"},
        {"https://games.example.org", "https://games.example.org/prod/", "wss://games.example.org/prod"},
        {"https://games.example.org:8443", "https://games.example.org:8443/prod/",
         "wss://games.example.org:8443/prod"},
        {"ftp://127.0.0.1:8080", std::nullopt, std::nullopt},
        {"ws://127.0.0.1:8080", std::nullopt, std::nullopt},
        {"http://127.0.0.1:8080/prod", std::nullopt, std::nullopt},
        {"http://127.0.0.1:8080/?x=1", std::nullopt, std::nullopt},
        {"http://user:pw@127.0.0.1:8080", std::nullopt, std::nullopt},
        {"127.0.0.1:8080", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& each : cases) {
        const auto endpoints = app::EndpointsOf(each.server);
        EXPECT_EQ(endpoints.has_value(), each.rest.has_value()) << each.server;
        // EXPECT_EQ lets the loop run on after a mismatch, so this keeps an empty optional from
        // being dereferenced.
        if (endpoints && each.rest) {
            EXPECT_EQ(endpoints->rest, *each.rest) << each.server;
            EXPECT_EQ(endpoints->channel, *each.channel) << each.server;
        }
    }
}

} // namespace
} // namespace talemoot
