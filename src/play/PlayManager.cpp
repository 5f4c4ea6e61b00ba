#include "play/PlayManager.h"

#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/Indicator.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/DialogView.h"
#include "screens/common/LoadingView.h"
#include "screens/lobby/UpgradeView.h"
#include "screens/play/ChatLogView.h"
#include "sync/APIWrapper.h"
#include "sync/AuthManager.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "ui/Widget.h"

namespace talemoot {
namespace {

const std::optional<Player>& SignedInPlayer() {
    static const std::optional<Player> none;
    return APIWrapper::instance ? APIWrapper::instance->currentPlayer : none;
}

} // namespace

bool PlayManager::IsGm() const {
    const auto& player = SignedInPlayer();
    return currentGame && player && player->id == currentGame->dm_player_id;
}

bool PlayManager::IsGmMode() const {
    return IsGm() && viewPlayer == SignedInPlayer();
}

bool PlayManager::ViewingPlayer() const {
    return viewPlayer != SignedInPlayer();
}

void PlayManager::SetActiveEntity(Entity* entity) {
    activeEntity = entity;
    if (activeIndicator) {
        activeIndicator->Indicate(entity);
    }
    activeEntityChangedCallbacks.Run();
}

void PlayManager::GmChanged() {
    onGMChangeCallbacks.Run();
}

void PlayManager::ConnectToGame(std::shared_ptr<Game> game) {
    if (!game) {
        return;
    }
    Diagnostic("connecting to game: " + game->name);
    if (game == currentGame) {
        Diagnostic("already connecting to game!: " + game->name, true);
        return;
    }
    if (currentGame) {
        Diagnostic("already connected to other game, disconnecting first: " + currentGame->name, true);
        connectToGameOnDisconnect = std::move(game);
        Disconnect();
        return;
    }
    connectToGameOnDisconnect.reset();
    ClearGameState();
    currentGame = game;
    LoadingView::Show();
    if (APIWrapper::instance) {
        APIWrapper::instance->ConnectToGame(*game, *this);
    }
}

void PlayManager::Disconnect() {
    if (APIWrapper::instance) {
        APIWrapper::instance->DisconnectFromGame();
    }
}

void PlayManager::Start() {
    // The lobby is up from the start, with the version check over it.
    ShowConnectionUi(true);
    if (upgradeView) {
        upgradeView->SetActive(true);
    }
    if (AuthManager::instance) {
        AuthManager::instance->signOutDelegates.Add([this] { HandleSignOut(); });
    }
}

void PlayManager::HandleSignOut() {
    currentGame.reset();
    ClearGameState();
    ShowConnectionUi(true);
    connectToGameOnDisconnect.reset();
}

void PlayManager::StartReplay() {
    onConnectCallbacks.Run();
    ClearGameState();
}

void PlayManager::Connected() {
    viewPlayer = SignedInPlayer();
    if (LogManager::instance) {
        LogManager::instance->OnConnect();
    }
    if (BottomPanel::instance && BottomPanel::instance->chatTab) {
        BottomPanel::instance->chatTab->Select();
    }
    ShowConnectionUi(false);
    viewPlayerChangedCallbacks.Run();
    onConnectCallbacks.Run();
}

void PlayManager::LogsReceived(std::vector<Log> logs) {
    if (!LogManager::instance) {
        return;
    }
    if (LogManager::instance->PlaybackSpeed() != LogManager::PlaybackSpeedValue::skip) {
        LoadingView::Hide();
    }
    LogManager::instance->LogsRecieved(std::move(logs));
}

void PlayManager::DoneReceived() {
    LoadingView::Hide();
    if (LogManager::instance) {
        LogManager::instance->DoneRecieved();
    }
}

void PlayManager::LogOutOfSequence() {
    if (LogManager::instance) {
        LogManager::instance->LogOutOfSequence();
    }
}

void PlayManager::Disconnected(std::int32_t code, std::string error) {
    const std::shared_ptr<Game> game = std::move(currentGame);
    const std::string gameName = game ? game->name : std::string();
    Diagnostic("disconnected from game: " + gameName);
    currentGame.reset();
    ClearGameState();
    LoadingView::Hide();
    onDisconnectCallbacks.Run();
    ShowConnectionUi(true);
    if (connectToGameOnDisconnect) {
        ConnectToGame(std::exchange(connectToGameOnDisconnect, nullptr));
    } else if (code == 1000 && error == "Connection Closed Normally") {
        DialogView::Prompt("You have been disconnected from \"" + gameName + "\".");
    } else if (code == 1006) {
        Diagnostic("reconnecting to game: " + gameName);
        ConnectToGame(game);
    } else if (!error.empty()) {
        DialogView::Prompt(error);
    }
}

void PlayManager::ErrorReceived(std::string error) {
    LoadingView::Hide();
    if (error != "Network unreachable.") {
        ErrorLogger::Log(error);
    }
    DialogView::Prompt(error);
}

void PlayManager::ClearGameState() {
    SetActiveEntity(nullptr);
    // The entities go: no marker may point at one.
    if (turnIndicator) {
        turnIndicator->Hide();
    }
    if (chatLogView) {
        chatLogView->Clear();
    }
    if (LogManager::instance) {
        LogManager::instance->Clear();
    }
    if (ModelManager::instance) {
        ModelManager::instance->Clear();
    }
    if (MapManager::instance) {
        MapManager::instance->Clear(false);
    }
}

void PlayManager::ShowConnectionUi(bool shown) {
    if (connectionUi) {
        connectionUi->SetActive(shown);
    }
}

void PlayManager::Diagnostic(const std::string& line, bool warning) const {
    if (warning) {
        GetScene().GetLog().Warning(line);
    } else {
        GetScene().GetLog().Log(line);
    }
}

} // namespace talemoot
