/*
 * Parses the input as one player and as a list of players, then saves what was accepted and parses
 * it again to see that it survives.
 */
#include "FuzzInput.h"
#include "sync/ChangeData.h"
#include "sync/Player.h"

// A player's text form and a list of them, as "game" records carry them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talemoot;
    const std::string_view text = fuzz::Text(data, size);
    if (const auto player = Player::TryParse(text)) {
        const auto again = Player::TryParse(player->Save());
        fuzz::Check(again && again->id == player->id && again->name == player->name,
                    "a player read back from its text form");
        (void)player->LastSeenAt();
    }
    ChangeData record;
    record.Set("players", text, true);
    if (const auto players = record.GetPlayers("players")) {
        // A fresh record, so the second read sees the text written from the parsed players and not
        // the input.
        ChangeData written;
        written.Set("players", *players);
        const auto again = written.GetPlayers("players");
        fuzz::Check(again.has_value() && again->size() == players->size(),
                    "players read back from their text");
    }
    (void)record.GetPlayer("players");
    return 0;
}
