#pragma once

#include "sync/ChatType.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace simdjson::dom {
class element;
}

namespace talemoot {

// One row of the chat log, as the snapshot keeps it.
struct ChatRowData {
    // The height of a row not yet measured, in canvas units.
    static constexpr float startingHeight = 50;

    // -1 for a row that came from no log.
    int32_t logId = -1;
    std::string subject;
    std::string message;
    std::string rolls;
    std::string playerName;
    bool emote = false;
    // Unix milliseconds.
    int64_t unixTimestamp = 0;
    ChatType type = ChatType::inCharacter;
    // Measured once the row was laid out.
    float height = startingHeight;

    bool operator==(const ChatRowData&) const = default;

    // Members in declared order, the type as its number.
    nlohmann::ordered_json ToJsonValue() const;
    // Appends the text that dumping ToJsonValue gives, written in place.
    void AppendJson(std::string& out) const;
    // Members that are missing or null keep their defaults; none when one has another type.
    static std::optional<ChatRowData> ReadJson(const simdjson::dom::element& element, std::string& problem);
};

} // namespace talemoot
