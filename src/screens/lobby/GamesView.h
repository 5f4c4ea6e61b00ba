#pragma once

#include "engine/SceneObject.h"
#include "sync/GamesManager.h"
#include "ui/Label.h"

#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

// The games list screen: one row per game of the signed-in player.
class GamesView : public engine::SceneObject {
public:
    GamesView()
        : SceneObject("GamesView") {}

    // Shows the screen and asks for the list, the one kept when there is one.
    void Show();
    void Hide() { SetActive(false); }

    // The next list result opens the listed game with this id.
    void AutoConnect(std::string_view game_id);
    // Rebuilds the rows.
    void Refresh(const GamesManager::GameList& games);
    // A list result: the games, or the error the screen shows instead.
    void GamesReceived(std::optional<std::string> error, std::optional<GamesManager::GameList> games);

    // Set once a list result came, success or error.
    bool loaded = false;
    GamesManager::GameList rows;
    ui::Label errorText;

protected:
    void Start() override;

private:
    void OpenAutoConnectGame(const GamesManager::GameList& games);
    void Diagnostic(std::string_view line) const;

    std::optional<std::string> autoConnectGameId;
};

} // namespace talemoot
