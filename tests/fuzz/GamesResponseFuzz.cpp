#include "FuzzInput.h"
#include "sync/Game.h"
#include "sync/GamesResponse.h"

// The server's games list, and one game as the create and join replies carry it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talemoot;
    const std::string_view text = fuzz::Text(data, size);
    if (const auto games = GamesResponse::FromJson(text)) {
        const auto again = GamesResponse::FromJson(games->ToJson());
        fuzz::Check(again && again->games.size() == games->games.size(),
                    "a games list read back from its JSON");
    }
    if (const auto game = Game::FromJson(text)) {
        fuzz::Check(Game::FromJson(game->ToJson()).has_value(), "a game read back from its JSON");
    }
    return 0;
}
