#pragma once

#include "engine/Clock.h"
#include "sync/ChangeData.h"
#include "sync/KeptText.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simdjson::dom {
class element;
}

namespace talemoot {

// The records of one user action, numbered in the game's log and applied in that order by
// every device.
struct Log {
    // The most records a log is read with; each record holds at most ChangeData::maxKeys keys.
    static constexpr std::size_t maxChanges = 10000;

    std::string game_id;
    // The author.
    std::string player_id;
    std::vector<ChangeData> changes;
    // Unix milliseconds, stamped by the server; 0 in a log this device sends.
    int64_t created_at = 0;
    // Consecutive from 0 in each game.
    int32_t log_id = 0;
    // The JSON text the log was read from, when it came in one (a batch from the server, a logs
    // file); empty for a log made on this device. It takes no part in equality or in ToJson.
    KeptText text;

    // A time beyond the years 1 to 9999 is clamped into them and reported.
    engine::UtcTime CreatedAt() const;

    // The same game, author, id and records in the same order; the creation time does not count.
    bool operator==(const Log& other) const;

    // {"game_id":…,"player_id":…,"changes":[…],"created_at":…,"log_id":…}, compact.
    std::string ToJson() const;
    std::string ToString() const { return ToJson(); }
    nlohmann::ordered_json ToJsonValue() const;
    // Members that are missing or null keep their defaults. No log, and a report, for text
    // that is not a log or that holds more records or keys than the bounds; never throws.
    static std::optional<Log> FromJson(std::string_view text);
    static std::optional<Log> ReadJson(const simdjson::dom::element& element, std::string& problem);
};

// A batch of logs: the server's logs message, and a game's saved logs file.
struct LogsResponse {
    std::vector<Log> logs;

    // {"logs":[…]}, compact.
    std::string ToJson() const;
    // No batch, and a report, when the text or any log in it is not one. Each log keeps its text.
    static std::optional<LogsResponse> FromJson(std::string_view text);
    // The same for a text it is given to keep, read in place when it has simdjson's padding
    // behind its end.
    static std::optional<LogsResponse> FromKeptJson(std::shared_ptr<const std::string> text);
    // The same without the report: problem says what is wrong. Each log keeps its text inside
    // the one given, which is read in place when it has simdjson's padding behind its end.
    static std::optional<LogsResponse> Read(std::shared_ptr<const std::string> text, std::string& problem);
};

} // namespace talemoot
