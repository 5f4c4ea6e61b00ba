#include "screens/lobby/GamesView.h"

#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/PlayManager.h"

#include <algorithm>
#include <utility>

namespace talemoot {

void GamesView::Start() {
    if (GamesManager::instance) {
        GamesManager::instance->gamesUpdatedDelegates.Add(
            [this](const GamesManager::GameList& games) { Refresh(games); });
    }
}

void GamesView::Show() {
    SetActive(true);
    if (GamesManager::instance) {
        GamesManager::instance->Games(
            true, [this](std::optional<std::string> error, std::optional<GamesManager::GameList> games) {
                GamesReceived(std::move(error), std::move(games));
            });
    }
}

void GamesView::AutoConnect(std::string_view game_id) {
    Diagnostic("setting autoconnect: " + std::string(game_id));
    autoConnectGameId = game_id;
}

void GamesView::Refresh(const GamesManager::GameList& games) {
    rows = games;
}

void GamesView::GamesReceived(std::optional<std::string> error, std::optional<GamesManager::GameList> games) {
    loaded = true;
    errorText.SetText(error.value_or(std::string()));
    const GamesManager::GameList listed = games.value_or(GamesManager::GameList{});
    if (games) {
        Refresh(listed);
    }
    OpenAutoConnectGame(listed);
}

void GamesView::OpenAutoConnectGame(const GamesManager::GameList& games) {
    const std::optional<std::string> id = std::exchange(autoConnectGameId, std::nullopt);
    if (!id) {
        return;
    }
    const auto found = std::find_if(games.begin(), games.end(), [&id](const std::shared_ptr<Game>& game) {
        return game && game->id == *id;
    });
    if (found == games.end()) {
        Diagnostic("AutoConnectGame not found: " + *id);
    } else if (PlayManager::instance) {
        PlayManager::instance->ConnectToGame(*found);
    }
}

void GamesView::Diagnostic(std::string_view line) const {
    GetScene().GetLog().Log(line);
}

} // namespace talemoot
