#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/Player.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace talemoot {

class Entity;
class Indicator;
struct Game;

// The open game on this device: who the user is in it and which entity it acts for.
class PlayManager : public engine::SceneObject, public engine::Singleton<PlayManager> {
public:
    PlayManager()
        : SceneObject("PlayManager") {}

    // The signed-in player is the open game's GM.
    bool IsGm() const;
    // The GM viewing the board as themself.
    bool IsGmMode() const;
    // The board is viewed as another player than the signed-in one.
    bool ViewingPlayer() const;

    // Makes the entity (or none) the one this device acts for, marks it and tells the listeners.
    void SetActiveEntity(Entity* entity);
    // Tells the listeners that the game has another GM.
    void GmChanged();

    std::shared_ptr<Game> currentGame;
    Entity* activeEntity = nullptr;
    // Whose view of the board is shown: the signed-in player, unless a GM views as another.
    std::optional<Player> viewPlayer;

    CallbackList<> activeEntityChangedCallbacks;
    CallbackList<> onGMChangeCallbacks;

    // Set in the scene.
    Indicator* activeIndicator = nullptr;
    Indicator* turnIndicator = nullptr;
    // Minutes a creature's owner must have been away before others may skip its turn.
    int32_t actionTakenSkipTurnLimit = 0;
};

} // namespace talemoot
