/*
 * Builds a notification from the key and value pairs of a push message, passing over keys it does
 * not know.
 */
#include "sync/Notification.h"

#include "sync/ErrorLogger.h"
#include "util/NumberText.h"

namespace talemoot {
namespace {

// A value that does not parse is logged and gives none, so the other keys are still read.
std::optional<std::int32_t> Count(const std::string& key, const std::string& value) {
    const auto count = NumberText::ParseInt(value);
    if (!count) {
        ErrorLogger::Log("couldn't parse " + key + ": " + value);
    }
    return count;
}

} // namespace

Notification Notification::FromData(const platform::PushData& data) {
    Notification read;
    for (const auto& [key, value] : data) {
        if (key == "player_unread_count") {
            read.player_unread_count = Count(key, value);
        } else if (key == "game_unread_count") {
            read.game_unread_count = Count(key, value);
        } else if (key == "game_id") {
            read.game_id = value;
        } else if (key == "subject") {
            read.subject = value;
        } else if (key == "message") {
            read.message = value;
        } else if (key == "turn") {
            // The key's presence alone sets this; its value is not looked at.
            read.turn = true;
        }
    }
    return read;
}

} // namespace talemoot
