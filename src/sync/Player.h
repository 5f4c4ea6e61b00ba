#pragma once

#include "engine/Clock.h"
#include "sync/UnixTime.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace simdjson::dom {
class element;
}

namespace talemoot {

class ChangeData;

// A member of a game as the server reports it.
struct Player {
    std::string id;
    std::string name;
    // Unix milliseconds of the player's last log; 0 when never seen.
    int64_t lastSeenAtLong = 0;

    // A time beyond the years 1 to 9999 is clamped into them and reported.
    engine::UtcTime LastSeenAt() const;
    void SetLastSeenAt(engine::UtcTime time);
    void SetLastSeenAt(UnixTime::LocalTime time);

    // The chat record of the player's own action; "rolls" only when a roll detail is given.
    ChangeData MessageChange(std::string_view message,
                             std::optional<std::string_view> rolls = std::nullopt) const;

    // id "," name, the change-record form.
    std::string Save() const;
    // Split at the first ",": the id holds none, the name may. A player never seen; no player
    // without a ",".
    static std::optional<Player> TryParse(std::string_view text);

    // {"id":…,"name":…,"lastSeenAtLong":…}
    nlohmann::ordered_json ToJsonValue() const;
    // Members that are missing or null keep their defaults; no player when one has another type.
    static std::optional<Player> ReadJson(const simdjson::dom::element& element, std::string& problem);

    // Players are the same member when their ids are.
    bool operator==(const Player& other) const { return id == other.id; }
    const std::string& ToString() const { return name; }
};

// The label of a player offered as a choice.
inline const std::string& ToString(const Player& player) {
    return player.name;
}

} // namespace talemoot
