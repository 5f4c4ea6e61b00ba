#include "sync/ChatRowData.h"

#include "sync/JsonFields.h"

namespace talemoot {

nlohmann::ordered_json ChatRowData::ToJsonValue() const {
    auto json = nlohmann::ordered_json::object();
    json["logId"] = logId;
    json["subject"] = subject;
    json["message"] = message;
    json["rolls"] = rolls;
    json["playerName"] = playerName;
    json["emote"] = emote;
    json["unixTimestamp"] = unixTimestamp;
    json["type"] = static_cast<int32_t>(type);
    json["height"] = height;
    return json;
}

std::optional<ChatRowData> ChatRowData::ReadJson(const simdjson::dom::element& element,
                                                 std::string& problem) {
    using JsonFields::Read;
    simdjson::dom::object object;
    ChatRowData row;
    int32_t type = static_cast<int32_t>(row.type);
    if (!JsonFields::AsObject(element, object, problem) || !Read(object, "logId", row.logId, problem) ||
        !Read(object, "subject", row.subject, problem) || !Read(object, "message", row.message, problem) ||
        !Read(object, "rolls", row.rolls, problem) || !Read(object, "playerName", row.playerName, problem) ||
        !Read(object, "emote", row.emote, problem) ||
        !Read(object, "unixTimestamp", row.unixTimestamp, problem) || !Read(object, "type", type, problem) ||
        !Read(object, "height", row.height, problem)) {
        return std::nullopt;
    }
    row.type = static_cast<ChatType>(type);
    return row;
}

} // namespace talemoot
