#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/IGameConnectionDelegate.h"
#include "sync/OpenGamePlay.h"
#include "sync/Player.h"
#include "sync/ScreenPort.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Character;
class Entity;
class EntityDetails;
class Indicator;
struct Game;
namespace platform {
class StoredSettings;
}

// The open game on this device: who the user is in it, which entity it acts for,
// and what the game's connection means for the user.
class PlayManager : public engine::SceneObject,
                    public engine::Singleton<PlayManager>,
                    public IGameConnectionDelegate,
                    public OpenGamePlay {
public:
    PlayManager();
    ~PlayManager() override;

    // The signed-in player is the open game's GM.
    bool IsGm() const;
    // The GM viewing the board as themself.
    bool IsGmMode() const override;
    // The board is viewed as another player than the signed-in one.
    bool ViewingPlayer() const;

    // Makes the entity (or none) the one this device acts for, marks it and tells the listeners.
    void SetActiveEntity(Entity* entity);
    // The active entity when it is a creature: the viewer of invisible ones.
    Character* ActiveCharacter() const;
    // An entity object goes: nothing here may point at it any more. The active entity goes the
    // way SetActiveEntity(none) takes it; the registry unselects the selected one before.
    void EntityDestroyed(const Entity& entity);

    // The GM shows the board as the player sees it, acting for that player's creature; none is
    // reported and changes nothing.
    void ShowPlayerView(const std::optional<Player>& player);
    // Back to the signed-in player's own view; in initiative a monster on turn becomes active.
    void ResetPlayerView();
    // Shows the entity's details and marks it; selecting the selected one again does nothing.
    void Select(Entity* entity);
    // Puts the selected entity back where it was recorded, then hides what belongs to a selection.
    void Unselect();
    // After the first load of a game: the GM acts again for the entity they last made active.
    void RestoreSavedActiveEntity();
    void FocusCameraOnActiveEntity();
    // The stored setting naming the entity the GM last made active in the game.
    static std::string ActiveEntityKey(std::string_view gameId) { return "active:" + std::string(gameId); }
    // Tells the listeners that the game has another GM.
    void GmChanged() override;

    // The open game's record: the turn's entity becomes the active one when this device acts
    // for it, then the turn marker and the camera go to it.
    void TurnShown(Entity& entity) override;
    void TurnHidden() override;
    bool JudgesTurns() const override;
    bool MyTurn() const override;
    const Character* CurrentInitiative() const override;
    std::int32_t ActionTakenSkipTurnLimit() const override { return actionTakenSkipTurnLimit; }

    // Opens the game; with another game open, that one is closed first.
    void ConnectToGame(std::shared_ptr<Game> game);
    // Closes the open game's connection; Disconnected follows.
    void Disconnect();
    // Forgets the open game and everything of it on this device.
    void Clear();
    // Forgets everything of the open game on this device but the game itself, the active entity
    // going without telling its listeners.
    void ClearMost();
    // Sign-out: forgets the open game without the disconnect callbacks.
    void HandleSignOut();
    // Before a replay: tells the on-connect listeners, then forgets everything of the open
    // game on this device but the game itself.
    void StartReplay();
    void NotifyOnReplay();

    // Asks the server to take the player out of the open game; the callback gets the server's
    // error text, or none on success.
    void Kick(const Player& player, std::function<void(std::optional<std::string>)> callback);
    // Hands the GM role to the player; the game closes on this device once the server agrees.
    void ChangeGM(const Player& player);

    // The game's connection.
    void Connected() override;
    void LogsReceived(std::vector<Log> logs) override;
    void DoneReceived() override;
    void LogOutOfSequence() override;
    void Disconnected(std::int32_t code, std::string error) override;
    void ErrorReceived(std::string error) override;
    void LogAccepted() override;

    std::shared_ptr<Game> currentGame;
    Entity* activeEntity = nullptr;
    Entity* selectedEntity = nullptr;
    // The details shown for the selected entity; none while none are.
    EntityDetails* detailsView = nullptr;
    // Whose view of the board is shown: the signed-in player, unless a GM views as another.
    std::optional<Player> viewPlayer;

    // The game to open once the current connection has closed.
    std::shared_ptr<Game> connectToGameOnDisconnect;

    // By position: the modal board tools add and remove themselves while it runs.
    CallbackList<> activeEntityChangedCallbacks{CallbackOrder::byPosition};
    CallbackList<> onGMChangeCallbacks;
    CallbackList<> viewPlayerChangedCallbacks;
    CallbackList<> onConnectCallbacks;
    CallbackList<> onDisconnectCallbacks;
    CallbackList<Entity&> selectedCallbacks;
    CallbackList<Entity&> unselectedCallbacks;

    // Set when the app quits, so that screens and tools skip their clean-up.
    static inline bool appShutdown = false;

    // The notice while a game is tried again: for a game the user was in, for one that never opened,
    // and its button, which gives the game up.
    static constexpr std::string_view reconnectingNotice = "Reconnecting…";
    static constexpr std::string_view tryingAgainNotice = "Cannot connect to the game. Trying again…";
    static constexpr std::string_view backToGamesButton = "Back to games";

    // Set in the scene.
    Indicator* selectedIndicator = nullptr;
    Indicator* activeIndicator = nullptr;
    Indicator* turnIndicator = nullptr;
    // Minutes a creature's owner must have been away before others may skip its turn.
    int32_t actionTakenSkipTurnLimit = 0;

protected:
    // Shows the lobby and the version check; joins the sign-out list.
    void Start() override;

private:
    // Tells the user why the connection failed; the prompt goes by itself once a connection opens.
    void PromptConnectionFailure(std::string_view text);
    // Once for all the tries until the game opens or is given up: the server's reason, when it gave
    // one, and that the game is tried again.
    void TellReconnecting(std::string_view reason);
    // The notice's button: the game is closed and not tried again.
    void GiveUpReconnecting();
    void EndReconnectNotice();
    void Diagnostic(const std::string& line, bool warning = false) const;

    ScreenPort::PromptId connectionFailurePrompt = ScreenPort::noPrompt;
    ScreenPort::PromptId reconnectNotice = ScreenPort::noPrompt;
    bool reconnectNoticeShown = false;
    // The user was in the game whose connection is tried again.
    bool gameWasOpen = false;
    // The close that comes was asked for on this device.
    bool disconnectAsked = false;
};

} // namespace talemoot
