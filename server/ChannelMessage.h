#pragma once

#include "sync/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace talemoot::server {

// What a device can send on a game's channel, read without trusting any of it.
namespace ChannelMessage {

// Larger messages are answered with a refusal and never read.
constexpr std::size_t maxBytes = 1024 * 1024;

struct Ping {};
struct LogsRequest {
    int32_t lastLogId = -1;
};
// A message that is none of the others; `text` tells the sender why, in words that never
// include the one the devices take for a batch of logs.
struct Malformed {
    std::string text;
};

using Message = std::variant<Ping, LogsRequest, Log, Malformed>;

// A log is read only when it names its game, author and id, and holds at least one record and
// at most Log::maxChanges, each a list of text keys with text values, each key once, with a
// "type", and at most ChangeData::maxKeys keys.
Message Read(std::string_view text);

} // namespace ChannelMessage

} // namespace talemoot::server
