/*
 * Writes a snapshot as one JSON object and reads it back under the same member names. ReadJson
 * fills a fresh state member by member and returns it only when all of them could be read, so a
 * caller never gets a half-read snapshot.
 */
#include "sync/SavedState.h"

#include "sync/JsonFields.h"

namespace talemoot {

std::string SavedState::ToJson() const {
    return JsonFields::Dump(ToJsonValue());
}

nlohmann::ordered_json SavedState::ToJsonValue() const {
    auto json = nlohmann::ordered_json::object();
    json["gameId"] = gameId;
    json["appVersion"] = appVersion;
    json["currentMapId"] = currentMapId;
    json["lastLogId"] = lastLogId;
    json["game"] = game.ToJsonValue();
    json["models"] = JsonFields::List(models);
    json["maps"] = JsonFields::List(maps);
    json["chatRows"] = JsonFields::List(chatRows);
    return json;
}

std::optional<SavedState> SavedState::ReadJson(const simdjson::dom::element& element, std::string& problem) {
    using JsonFields::Read;
    using JsonFields::ReadList;
    simdjson::dom::object object;
    SavedState state;
    // Reading stops at the first failure, which leaves its cause in problem.
    if (!JsonFields::AsObject(element, object, problem) || !Read(object, "gameId", state.gameId, problem) ||
        !Read(object, "appVersion", state.appVersion, problem) ||
        !Read(object, "currentMapId", state.currentMapId, problem) ||
        !Read(object, "lastLogId", state.lastLogId, problem) ||
        !ReadList(object, "models", state.models, ChangeData::ReadJson, problem) ||
        !ReadList(object, "maps", state.maps, ChangeData::ReadJson, problem) ||
        !ReadList(object, "chatRows", state.chatRows, ChatRowData::ReadJson, problem)) {
        return std::nullopt;
    }
    // An absent "game" leaves the default record and is no failure; one that does not read as a
    // record fails the whole snapshot.
    if (const auto game = JsonFields::Member(object, "game")) {
        auto record = ChangeData::ReadJson(*game, problem);
        if (!record) {
            // Names the member at fault, so a cause "x" becomes "game: x".
            problem = "game: " + problem;
            return std::nullopt;
        }
        state.game = std::move(*record);
    }
    return state;
}

} // namespace talemoot
