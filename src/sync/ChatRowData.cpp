#include "sync/ChatRowData.h"

#include "sync/JsonFields.h"
#include "util/NumberText.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace talemoot {
namespace {

void AppendHeight(std::string& out, float height) {
    // A fraction is written as the library writes one. Rows mostly share a few heights, so the
    // text of the last one is kept and a row of the same height copies it.
    thread_local std::optional<std::uint32_t> lastBits;
    thread_local std::string lastText;
    const auto bits = std::bit_cast<std::uint32_t>(height);
    if (bits != lastBits) {
        lastText = JsonFields::Dump(nlohmann::ordered_json(height));
        lastBits = bits;
    }
    out += lastText;
}

} // namespace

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

void ChatRowData::AppendJson(std::string& out) const {
    out += "{\"logId\":";
    out += NumberText::Format(logId);
    out += ",\"subject\":";
    JsonFields::AppendText(out, subject);
    out += ",\"message\":";
    JsonFields::AppendText(out, message);
    out += ",\"rolls\":";
    JsonFields::AppendText(out, rolls);
    out += ",\"playerName\":";
    JsonFields::AppendText(out, playerName);
    out += emote ? ",\"emote\":true,\"unixTimestamp\":" : ",\"emote\":false,\"unixTimestamp\":";
    out += NumberText::Format(unixTimestamp);
    out += ",\"type\":";
    out += NumberText::Format(static_cast<int32_t>(type));
    out += ",\"height\":";
    AppendHeight(out, height);
    out += '}';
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
    // A type this version does not know reads as in character, as a bad record's does.
    row.type = type >= 0 && type <= static_cast<int32_t>(ChatType::playerAction) ? static_cast<ChatType>(type)
                                                                                 : ChatType::inCharacter;
    // A height no layout could have measured reads as a new row's; so does 0, which the versions that
    // measured no rows stored.
    if (!std::isfinite(row.height) || row.height <= 0) {
        row.height = startingHeight;
    }
    return row;
}

} // namespace talemoot
