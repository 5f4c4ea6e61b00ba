#pragma once

#include "ClientProcess.h"
#include "integration/client/Words.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace talemoot::integration {

inline const std::string password = "secret1";

inline std::string Email(const ClientProcess& client) {
    return client.Name() + "@example.com";
}

// Signs up, then signs in again with the password; the player's id.
inline std::string Account(ClientProcess& client) {
    const std::string id = client.Ok("signup " + Email(client) + " " + password);
    EXPECT_EQ(client.Ok("signin " + Email(client) + " " + password), id);
    return id;
}

struct CreatedGame {
    std::string id;
    std::string inviteCode;
};

inline CreatedGame Create(ClientProcess& gm, const std::string& name) {
    const auto words = Words(gm.Ok("create " + name));
    EXPECT_EQ(words.size(), 2u);
    return words.size() == 2 ? CreatedGame{words[0], words[1]} : CreatedGame{};
}

struct TwoPlayers {
    std::string gmId;
    std::string playerId;
};

// The GM creates the game, the player joins it, and both devices are open on it.
inline TwoPlayers BothInOneGame(ClientProcess& gm, ClientProcess& player, const std::string& name) {
    const TwoPlayers ids{Account(gm), Account(player)};
    const CreatedGame game = Create(gm, name);
    gm.Ok("connect " + game.id);
    EXPECT_EQ(player.Ok("join " + game.inviteCode), game.id);
    player.Ok("connect " + game.id);
    EXPECT_EQ(gm.Ok("idle 2"), "2");
    return ids;
}

// The lines of the command's answer, which must be ok.
inline std::vector<std::string> Lines(ClientProcess& client, const std::string& command) {
    const Answer answer = client.Call(command);
    EXPECT_TRUE(answer.ok) << client.Name() << ": " << answer.text;
    return answer.lines;
}

// Every answer line of the command, the answer itself last.
inline std::vector<std::string> LinesAndAnswer(ClientProcess& client, const std::string& command) {
    Answer answer = client.Call(command);
    EXPECT_TRUE(answer.ok) << client.Name() << " " << command << ": " << answer.text;
    answer.lines.push_back(answer.text);
    return answer.lines;
}

// Both devices have applied every log so far.
inline void Settle(ClientProcess& gm, ClientProcess& player) {
    const std::string seen = std::max(gm.Ok("idle 0"), player.Ok("idle 0"), [](const auto& a, const auto& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    EXPECT_EQ(gm.Ok("idle " + seen), seen);
    EXPECT_EQ(player.Ok("idle " + seen), seen);
}

// The creature whose turn it is, as the device's game record has it.
inline std::string Current(ClientProcess& client) {
    const auto record = nlohmann::ordered_json::parse(client.Ok("game"), nullptr, false);
    const std::string turn = record.value("current_initiative", std::string("none"));
    return turn.substr(0, turn.find('-'));
}

// Each line a tile's square and text, in the grid's order.
inline std::vector<std::string> Tiles(ClientProcess& client) {
    return Lines(client, "tiles");
}

} // namespace talemoot::integration
