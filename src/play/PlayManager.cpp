#include "play/PlayManager.h"

#include "board/CameraManager.h"
#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "platform/StoredSettings.h"
#include "platform/WebSocketClient.h"
#include "play/EffectManager.h"
#include "play/EntityDetails.h"
#include "play/Indicator.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "rules/PlayerCharacter.h"
#include "sync/APIWrapper.h"
#include "sync/AuthManager.h"
#include "sync/ChatHistory.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"

namespace talemoot {
namespace {

const std::optional<Player>& SignedInPlayer() {
    static const std::optional<Player> none;
    return APIWrapper::instance ? APIWrapper::instance->currentPlayer : none;
}

// A creature of the GM's that no player plays.
bool IsMonster(const Entity* entity) {
    return dynamic_cast<const Character*>(entity) != nullptr &&
           dynamic_cast<const PlayerCharacter*>(entity) == nullptr;
}

void FocusMainCamera(const Entity& entity) {
    if (CameraManager::instance) {
        CameraManager::instance->FocusOn(CameraManager::instance->mainCamera, entity, false);
    }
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
    // The registry unselects an entity it deletes; this only keeps the pointer from dangling when
    // an entity goes some other way.
    if (selectedEntity == &entity) {
        selectedEntity = nullptr;
    }
}

void PlayManager::ShowPlayerView(const std::optional<Player>& player) {
    if (!player) {
        ErrorLogger::Log("can't set view to null player");
        return;
    }
    viewPlayer = player;
    // What the GM changed and did not save is not what the player sees.
    if (MapManager* maps = MapManager::instance; maps && maps->CurrentMap()) {
        maps->Load(maps->CurrentMap()->id);
    }
    Entity* next = nullptr;
    if (TurnManager::instance) {
        if (Character* onTurn = TurnManager::instance->CurrentInitiative();
            onTurn && onTurn->player == player) {
            next = onTurn;
        }
    }
    if (!next && ModelManager::instance) {
        next = ModelManager::instance->EntityForPlayer(*player);
    }
    SetActiveEntity(next);
    ScreenPort::Get().RefreshTurnStatus();
    ScreenPort::Get().RefreshBottomPanel();
    ScreenPort::Get().SelectChatTab();
    viewPlayerChangedCallbacks.Run();
}

void PlayManager::ResetPlayerView() {
    ShowPlayerView(SignedInPlayer());
    if (TurnManager::InInitiative() && TurnManager::instance) {
        if (Character* onTurn = TurnManager::instance->CurrentInitiative(); IsMonster(onTurn)) {
            SetActiveEntity(onTurn);
        }
    }
}

void PlayManager::Select(Entity* entity) {
    if (entity == selectedEntity) {
        return;
    }
    Unselect();
    if (!entity) {
        return;
    }
    selectedEntity = entity;
    // A preview may move it; Unselect puts it back.
    entity->RecordLocation();
    if (!entity->Parent()) {
        if (detailsView) {
            detailsView->Show(*entity);
        }
        FocusMainCamera(*entity);
    }
    if (selectedIndicator) {
        selectedIndicator->Indicate(entity);
    }
    selectedCallbacks.Run(*entity);
}

void PlayManager::Unselect() {
    if (Entity* entity = selectedEntity) {
        entity->ResetLocationPlus();
        unselectedCallbacks.Run(*entity);
    }
    ScreenPort::Get().HideActionPanel();
    selectedEntity = nullptr;
    if (selectedIndicator) {
        selectedIndicator->Hide();
    }
    if (detailsView) {
        detailsView->Clear();
    }
}

void PlayManager::RestoreSavedActiveEntity() {
    if (!IsGm() || MyTurn()) {
        return;
    }
    if (APIWrapper::instance && ModelManager::instance) {
        const auto saved = APIWrapper::instance->Settings().Find(ActiveEntityKey(currentGame->id));
        if (Entity* entity = saved ? ModelManager::instance->GetEntity(*saved) : nullptr) {
            SetActiveEntity(entity);
        }
    }
    if (!dynamic_cast<Character*>(activeEntity) && LightingManager::instance) {
        LightingManager::instance->SetVisionToggle(true);
    }
}

void PlayManager::FocusCameraOnActiveEntity() {
    if (activeEntity) {
        FocusMainCamera(*activeEntity);
        return;
    }
    const MapManager* maps = MapManager::instance;
    if (!ModelManager::instance || !maps || !maps->VisibleMap()) {
        return;
    }
    for (Entity* entity : ModelManager::instance->All()) {
        if (dynamic_cast<PlayerCharacter*>(entity) && entity->mapId == maps->VisibleMap()->id) {
            FocusMainCamera(*entity);
            return;
        }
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
    FocusMainCamera(entity);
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
    disconnectAsked = false;
    currentGame.reset();
    ClearMost();
    currentGame = game;
    ScreenPort::Get().ShowLoading("Opening " + game->name + "...");
    if (APIWrapper::instance) {
        APIWrapper::instance->ConnectToGame(*game, *this);
    }
}

void PlayManager::Disconnect() {
    if (!currentGame) {
        return; // no channel either, so no close would take the cover away
    }
    Diagnostic("disconnecting from game: " + currentGame->name);
    disconnectAsked = true;
    ScreenPort::Get().ShowLoading("Closing " + currentGame->name + "...");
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
    if (LogManager::instance) {
        LogManager::instance->initialLoadCompleteCallbacks.Add([this] { RestoreSavedActiveEntity(); });
        LogManager::instance->initialLoadCompleteCallbacks.Add([this] { FocusCameraOnActiveEntity(); });
    }
}

void PlayManager::Clear() {
    currentGame.reset();
    ClearMost();
}

void PlayManager::HandleSignOut() {
    EndReconnectNotice();
    gameWasOpen = false;
    currentGame.reset();
    ClearMost();
    ScreenPort::Get().ShowLobby(true);
    connectToGameOnDisconnect.reset();
}

void PlayManager::StartReplay() {
    onConnectCallbacks.Run();
    ClearMost();
}

void PlayManager::NotifyOnReplay() {
    onConnectCallbacks.Run();
}

void PlayManager::Kick(const Player& player, std::function<void(std::optional<std::string>)> callback) {
    if (!currentGame || !APIWrapper::instance) {
        if (callback) {
            callback("Disconnected from game.");
        }
        return;
    }
    APIWrapper::instance->KickPlayer(
        *currentGame, player,
        [gameId = currentGame->id, callback = std::move(callback)](std::optional<std::string> error,
                                                                   std::optional<Game> game) {
            PlayManager* play = PlayManager::instance;
            // The user may have opened another game (or none) while the server answered.
            if (!error && game && play && play->currentGame && play->currentGame->id == gameId) {
                // The server's record tells the members; the play state (the skip delay, the turn
                // order) lives in the game's records and stays as they made it.
                auto kicked = std::make_shared<Game>(*play->currentGame);
                kicked->players = std::move(game->players);
                play->currentGame = std::move(kicked);
            }
            if (callback) {
                callback(std::move(error));
            }
        });
}

void PlayManager::ChangeGM(const Player& player) {
    if (!currentGame || !APIWrapper::instance) {
        return;
    }
    ScreenPort::Get().ShowLoading("Handing the game to the new GM...");
    APIWrapper::instance->ChangeGM(
        *currentGame, player,
        [gameId = currentGame->id](std::optional<std::string> error, std::optional<Game>) {
            ScreenPort::Get().HideLoading();
            PlayManager* play = PlayManager::instance;
            if (error) {
                ScreenPort::Prompt("An error occured: " + LiteralMarkup(*error));
            } else if (play && play->currentGame && play->currentGame->id == gameId) {
                // Only the game handed over closes: the user may have opened another meanwhile.
                play->Disconnect();
            }
        });
}

void PlayManager::Connected() {
    // A failure told while the connection was being tried again is out of date now.
    EndReconnectNotice();
    ScreenPort::Get().ClosePrompt(std::exchange(connectionFailurePrompt, ScreenPort::noPrompt));
    gameWasOpen = true;
    viewPlayer = SignedInPlayer();
    if (LogManager::instance) {
        LogManager::instance->OnConnect();
    }
    ScreenPort::Get().RefreshBottomPanel();
    if (CameraManager* cameras = CameraManager::instance) {
        cameras->ResetCameras();
        cameras->CenterCamera();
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
    if (!LogManager::Skipping()) {
        ScreenPort::Get().HideLoading();
    }
    LogManager::instance->LogsRecieved(std::move(logs));
}

void PlayManager::DoneReceived() {
    // While the logs are skipped the cover stays: the skip takes it off once the board has caught up.
    if (!LogManager::Skipping()) {
        ScreenPort::Get().HideLoading();
    }
    if (LogManager::instance) {
        LogManager::instance->DoneRecieved();
    }
}

void PlayManager::LogOutOfSequence() {
    if (LogManager::instance) {
        LogManager::instance->LogOutOfSequence();
    }
}

void PlayManager::LogAccepted() {
    if (LogManager::instance) {
        LogManager::instance->LogAccepted();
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
    ClearMost();
    ScreenPort::Get().HideLoading();
    if (CameraManager::instance) {
        CameraManager::instance->ResetCameras();
    }
    onDisconnectCallbacks.Run();
    // A server that went away, or a connection lost, is tried again until the game opens; a close the
    // user asked for never is.
    const bool asked = std::exchange(disconnectAsked, false);
    const bool tryAgain = game && !connectToGameOnDisconnect && !asked &&
                          (code == platform::closeAbnormal || code == platform::closeGoingAway);
    if (tryAgain) {
        // The user stays where they were, under the cover and the notice, until the game is back.
        Diagnostic("reconnecting to game: " + gameName);
        TellReconnecting(code == platform::closeGoingAway ? error : std::string());
        ConnectToGame(game);
        return;
    }
    EndReconnectNotice();
    gameWasOpen = false;
    ScreenPort::Get().ShowLobby(true);
    if (connectToGameOnDisconnect) {
        ConnectToGame(std::exchange(connectToGameOnDisconnect, nullptr));
    } else if (code == 1000 && error == "Connection Closed Normally") {
        ScreenPort::Prompt("You have been disconnected from \"" + LiteralMarkup(gameName) + "\".");
    } else if (!error.empty()) {
        PromptConnectionFailure(error);
    }
}

void PlayManager::ErrorReceived(std::string error) {
    if (error != "Network unreachable.") {
        // The system's own words go to the error list; the close that follows tells the user.
        ErrorLogger::Log(error);
        return;
    }
    // No channel was opened, so no close follows: the game is given up here, and the user may open
    // it, or another, at once.
    ScreenPort::Get().HideLoading();
    EndReconnectNotice();
    gameWasOpen = false;
    currentGame.reset();
    ScreenPort::Get().ShowLobby(true);
    PromptConnectionFailure(error);
}

void PlayManager::TellReconnecting(std::string_view reason) {
    if (reconnectNoticeShown) {
        return;
    }
    reconnectNoticeShown = true;
    std::string notice = gameWasOpen ? std::string(reconnectingNotice) : std::string(tryingAgainNotice);
    if (!reason.empty()) {
        notice = LiteralMarkup(reason) + "\n" + notice;
    }
    const auto giveUp = [](int32_t) {
        if (PlayManager::instance) {
            PlayManager::instance->GiveUpReconnecting();
        }
    };
    reconnectNotice = ScreenPort::Get().ShowChoice(notice, {std::string(backToGamesButton)}, giveUp, {});
}

void PlayManager::GiveUpReconnecting() {
    // The notice closed itself with the tap.
    reconnectNotice = ScreenPort::noPrompt;
    reconnectNoticeShown = false;
    Disconnect();
}

void PlayManager::EndReconnectNotice() {
    reconnectNoticeShown = false;
    ScreenPort::Get().ClosePrompt(std::exchange(reconnectNotice, ScreenPort::noPrompt));
}

void PlayManager::PromptConnectionFailure(std::string_view text) {
    connectionFailurePrompt = ScreenPort::Prompt(text);
}

void PlayManager::ClearMost() {
    // The listeners of the active entity belong to the game that goes: none is told.
    activeEntity = nullptr;
    if (activeIndicator) {
        activeIndicator->Hide();
    }
    // The entities go: no marker may point at one.
    if (turnIndicator) {
        turnIndicator->Hide();
    }
    Unselect();
    if (ChatHistory::instance) {
        ChatHistory::instance->Clear();
    }
    // Before the chat field is emptied: a chat line the log drops unsent goes back into it, unless
    // the user has typed something new there.
    if (LogManager::instance) {
        LogManager::instance->Clear();
    }
    ScreenPort::Get().ClearChatField();
    if (ModelManager::instance) {
        ModelManager::instance->Clear();
    }
    if (MapManager::instance) {
        MapManager::instance->Clear(false);
    }
    if (LightingManager::instance) {
        LightingManager::instance->Clear();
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
