/*
 * Turns the games list into JSON text and back, leaving the single game to Game and the wrapping
 * to JsonFields.
 */
#include "sync/GamesResponse.h"

#include "sync/JsonFields.h"

namespace talemoot {

std::string GamesResponse::ToJson() const {
    return JsonFields::ListRecordJson("games", games);
}

std::optional<GamesResponse> GamesResponse::FromJson(std::string_view text) {
    return JsonFields::ListRecordFromText(text, "games", "games", &GamesResponse::games, Game::ReadJson);
}

} // namespace talemoot
