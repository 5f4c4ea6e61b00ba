#include "play/PlayManager.h"

#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/EffectManager.h"
#include "play/Indicator.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "sync/APIWrapper.h"
#include "sync/AuthManager.h"
#include "sync/ChatHistory.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"

namespace talemoot {
namespace {

const std::optional<Player>& SignedInPlayer() {
    static const std::optional<Player> none;
    return APIWrapper::instance ? APIWrapper::instance->currentPlayer : none;
}

} // namespace

PlayManager::PlayManager()
    : SceneObject("PlayManager") {
    Install(this);
}

PlayManager::~PlayManager() {
    Uninstall(this);
}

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

Character* PlayManager::ActiveCharacter() const {
    return dynamic_cast<Character*>(activeEntity);
}

void PlayManager::EntityDestroyed(const Entity& entity) {
    if (activeEntity == &entity) {
        SetActiveEntity(nullptr);
    }
    if (selectedEntity == &entity) {
        selectedEntity = nullptr;
    }
    if (turnIndicator && turnIndicator->Target() == &entity) {
        turnIndicator->Hide();
    }
}

void PlayManager::GmChanged() {
    onGMChangeCallbacks.Run();
}

void PlayManager::TurnShown(Entity& entity) {
    if (entity.player == viewPlayer || (!entity.player && IsGmMode())) {
        SetActiveEntity(&entity);
    }
    if (turnIndicator) {
        turnIndicator->Indicate(&entity);
    }
    if (CameraManager::instance) {
        CameraManager::instance->FocusOn(CameraManager::instance->mainCamera, entity, false);
    }
}

void PlayManager::TurnHidden() {
    if (turnIndicator) {
        turnIndicator->Hide();
    }
}

bool PlayManager::JudgesTurns() const {
    return TurnManager::instance != nullptr;
}

bool PlayManager::MyTurn() const {
    return TurnManager::instance && TurnManager::instance->MyTurn();
}

const Character* PlayManager::CurrentInitiative() const {
    return TurnManager::instance ? TurnManager::instance->CurrentInitiative() : nullptr;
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
    ScreenPort::Get().ShowLoading();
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
    ScreenPort::Get().ShowLobby(true);
    ScreenPort::Get().ShowVersionCheck();
    if (AuthManager::instance) {
        AuthManager::instance->signOutDelegates.Add([this] { HandleSignOut(); });
    }
}

void PlayManager::HandleSignOut() {
    currentGame.reset();
    ClearGameState();
    ScreenPort::Get().ShowLobby(true);
    connectToGameOnDisconnect.reset();
}

void PlayManager::StartReplay() {
    onConnectCallbacks.Run();
    ClearGameState();
}

void PlayManager::Connected() {
    // A failure told while the connection was being tried again is out of date now.
    ScreenPort::Get().ClosePrompt(std::exchange(connectionFailurePrompt, ScreenPort::noPrompt));
    viewPlayer = SignedInPlayer();
    if (LogManager::instance) {
        LogManager::instance->OnConnect();
    }
    ScreenPort::Get().SelectChatTab();
    ScreenPort::Get().ShowLobby(false);
    viewPlayerChangedCallbacks.Run();
    onConnectCallbacks.Run();
}

void PlayManager::LogsReceived(std::vector<Log> logs) {
    if (!LogManager::instance) {
        return;
    }
    if (LogManager::instance->PlaybackSpeed() != LogManager::PlaybackSpeedValue::skip) {
        ScreenPort::Get().HideLoading();
    }
    LogManager::instance->LogsRecieved(std::move(logs));
}

void PlayManager::DoneReceived() {
    ScreenPort::Get().HideLoading();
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
    // The game's last snapshot, while all of it is still there.
    if (currentGame && LogManager::instance) {
        LogManager::instance->GameClosing();
    }
    const std::shared_ptr<Game> game = std::move(currentGame);
    const std::string gameName = game ? game->name : std::string();
    Diagnostic("disconnected from game: " + gameName);
    currentGame.reset();
    ClearGameState();
    ScreenPort::Get().HideLoading();
    onDisconnectCallbacks.Run();
    ScreenPort::Get().ShowLobby(true);
    if (connectToGameOnDisconnect) {
        ConnectToGame(std::exchange(connectToGameOnDisconnect, nullptr));
    } else if (code == 1000 && error == "Connection Closed Normally") {
        ScreenPort::Prompt("You have been disconnected from \"" + gameName + "\".");
    } else if (code == 1006) {
        Diagnostic("reconnecting to game: " + gameName);
        ConnectToGame(game);
    } else if (!error.empty()) {
        PromptConnectionFailure(error);
    }
}

void PlayManager::ErrorReceived(std::string error) {
    ScreenPort::Get().HideLoading();
    if (error != "Network unreachable.") {
        ErrorLogger::Log(error);
    }
    PromptConnectionFailure(error);
}

void PlayManager::PromptConnectionFailure(std::string_view text) {
    connectionFailurePrompt = ScreenPort::Prompt(text);
}

void PlayManager::ClearGameState() {
    SetActiveEntity(nullptr);
    selectedEntity = nullptr;
    // The entities go: no marker may point at one.
    if (turnIndicator) {
        turnIndicator->Hide();
    }
    if (ChatHistory::instance) {
        ChatHistory::instance->Clear();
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
    if (EffectManager::instance) {
        EffectManager::instance->Clear();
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
