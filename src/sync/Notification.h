#pragma once

#include "platform/PushClient.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace talemoot {

struct Game;

// One push message as read from its data. Only the keys present are set.
struct Notification {
    std::optional<std::string> subject;
    std::optional<std::string> message;
    std::optional<std::string> game_id;
    std::optional<std::int32_t> player_unread_count;
    std::optional<std::int32_t> game_unread_count;
    // The listed game of game_id; the reader of the message looks it up.
    std::shared_ptr<Game> game;
    // The message tells that it is the player's turn.
    bool turn = false;

    // A count that is not a decimal integer is reported and stays unset; the rest still counts.
    static Notification FromData(const platform::PushData& data);
};

} // namespace talemoot
