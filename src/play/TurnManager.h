#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"

namespace talemoot {

class Character;

// Answers whose turn it is in the open game.
class TurnManager : public engine::SceneObject, public engine::Singleton<TurnManager> {
public:
    TurnManager()
        : SceneObject("TurnManager") {}

    // The creature whose turn it is; null out of initiative or when it is not on the board.
    Character* CurrentInitiative() const;
    // Whether this device acts for that creature.
    bool MyTurn() const;
};

} // namespace talemoot
