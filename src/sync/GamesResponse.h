#pragma once

#include "sync/Game.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// The body of the games-list reply.
struct GamesResponse {
    std::vector<Game> games;

    // {"games":[…]}, compact.
    std::string ToJson() const;
    // No list, and a report, when the text or any game in it is not one.
    static std::optional<GamesResponse> FromJson(std::string_view text);
};

} // namespace talemoot
