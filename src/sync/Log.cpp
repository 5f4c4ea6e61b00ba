#include "sync/Log.h"

#include "sync/JsonFields.h"
#include "sync/UnixTime.h"

#include <algorithm>

namespace talemoot {

engine::UtcTime Log::CreatedAt() const {
    return UnixTime::Clamped(created_at, "log creation time");
}

bool Log::operator==(const Log& other) const {
    return game_id == other.game_id && player_id == other.player_id && log_id == other.log_id &&
           std::ranges::equal(changes, other.changes);
}

std::string Log::ToJson() const {
    return JsonFields::Dump(ToJsonValue());
}

nlohmann::ordered_json Log::ToJsonValue() const {
    auto json = nlohmann::ordered_json::object();
    json["game_id"] = game_id;
    json["player_id"] = player_id;
    json["changes"] = JsonFields::List(changes);
    json["created_at"] = created_at;
    json["log_id"] = log_id;
    return json;
}

std::optional<Log> Log::FromJson(std::string_view text) {
    return JsonFields::FromText(text, "log", ReadJson);
}

std::optional<Log> Log::ReadJson(const simdjson::dom::element& element, std::string& problem) {
    simdjson::dom::object object;
    Log log;
    if (!JsonFields::AsObject(element, object, problem) ||
        !JsonFields::Read(object, "game_id", log.game_id, problem) ||
        !JsonFields::Read(object, "player_id", log.player_id, problem) ||
        !JsonFields::ReadList(object, "changes", log.changes, ChangeData::ReadJson, problem,
                              Log::maxChanges) ||
        !JsonFields::Read(object, "created_at", log.created_at, problem) ||
        !JsonFields::Read(object, "log_id", log.log_id, problem)) {
        return std::nullopt;
    }
    return log;
}

std::string LogsResponse::ToJson() const {
    return JsonFields::ListRecordJson("logs", logs);
}

std::optional<LogsResponse> LogsResponse::FromJson(std::string_view text) {
    return JsonFields::ListRecordFromText(text, "logs", "logs", &LogsResponse::logs, Log::ReadJson);
}

} // namespace talemoot
