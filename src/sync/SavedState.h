#pragma once

#include "sync/ChangeData.h"
#include "sync/ChatRowData.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace simdjson::dom {
class element;
}

namespace talemoot {

// A game's state after its processed logs, as one device saved it.
struct SavedState {
    // Never filled.
    std::string gameId;
    // Of the app that wrote it; a snapshot is used only by that very version.
    std::string appVersion;
    std::string currentMapId;
    // The last log it contains; -1 when none.
    int32_t lastLogId = -1;
    ChangeData game;
    std::vector<ChangeData> models;
    std::vector<ChangeData> maps;
    std::vector<ChatRowData> chatRows;

    // Members in declared order, compact.
    std::string ToJson() const;
    nlohmann::ordered_json ToJsonValue() const;
    // Members that are missing or null keep their defaults; none when one has another type.
    static std::optional<SavedState> ReadJson(const simdjson::dom::element& element, std::string& problem);
};

} // namespace talemoot
