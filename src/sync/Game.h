#pragma once

#include "engine/Clock.h"
#include "play/Initiative.h"
#include "rules/SlainMonster.h"
#include "sync/ChangeData.h"
#include "sync/Player.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simdjson::dom {
class element;
}

namespace talemoot {

struct Log;

// One shared game as this device knows it: its members as the server reports them, and its
// play state, which changes only through "game" records.
struct Game {
    std::string id;
    std::string name;
    std::string invite_code;
    std::string dm_player_id;
    // The entity whose turn it is; empty or "none" out of initiative.
    std::string current_initiative;
    // For the server only: who acts for that entity.
    std::string current_initiative_player_id;
    // Unix milliseconds.
    int64_t created_at = 0;
    std::vector<Player> players;
    // Carried by the JSON form; unused on the device.
    std::vector<std::string> mapsNames;
    std::vector<Initiative> initiatives;
    // The turn logic's working copy of the order.
    std::vector<Initiative> newInitiatives;
    // The entry whose turn it is; a creature with two turns has two entries.
    std::optional<Initiative> initiative;
    // Slain since the last experience award.
    std::vector<SlainMonster> slainMonsters;
    // Carried by the JSON form; unused on the device.
    int32_t currentMapId = 0;
    int32_t unread_count = 0;
    // Minutes after which other players may skip a turn; 0 or less: only the GM may.
    int32_t skipAfterMinutes = 0;
    // Set only by "game" records; unset until the first turn applied.
    std::optional<engine::UtcTime> currentTurnStartedAt;

    // The member who is GM, or null.
    const Player* Gm() const;
    // The first member with the id, or null.
    const Player* GetPlayer(std::string_view playerId) const;
    Player* GetPlayer(std::string_view playerId);
    // The members other than the signed-in player, in list order.
    std::vector<Player> OtherPlayers() const;
    bool InInitiative() const;
    // Whole minutes since the current turn began.
    int32_t TurnDurationMinutes() const;
    // Whether this device may skip the current creature's turn.
    bool CanSkip() const;

    // Applies a "game" record; log is the log that carried it, null for the saved state's record.
    void UpdateProperties(const ChangeData& record, const Log* log);
    // The record the saved state keeps of the game, without "type".
    ChangeData Save() const;

    const std::string& ToString() const { return name; }

    // Members in declared order; the turn's start is not among them.
    std::string ToJson() const;
    nlohmann::ordered_json ToJsonValue() const;
    // Members that are missing or null keep their defaults. No game, and a report, for text
    // that is not a game; never throws.
    static std::optional<Game> FromJson(std::string_view text);
    static std::optional<Game> ReadJson(const simdjson::dom::element& element, std::string& problem);

private:
    void ApplyCurrentInitiative(const std::string& value, const ChangeData& record, const Log* log);
    void ShowTurnOf(const std::string& value) const;
    void ApplyMembers(const ChangeData& record);
};

} // namespace talemoot
