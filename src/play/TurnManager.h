#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/ChangeData.h"

#include <vector>

namespace talemoot {

class Character;
class Entity;
class PlayerCharacter;

// Answers whose turn it is in the open game.
class TurnManager : public engine::SceneObject, public engine::Singleton<TurnManager> {
public:
    TurnManager()
        : SceneObject("TurnManager") {}

    // The creature whose turn it is; null out of initiative or when it is not on the board.
    Character* CurrentInitiative() const;
    // Whether this device acts for that creature.
    bool MyTurn() const;

    // A game is open and it is someone's turn.
    static bool InInitiative();
    // A "game" record of the initiative order without the entity's entries. Out of initiative it
    // is reported and nothing is added.
    static void RemoveFromInitiativeChange(const Entity& entity, std::vector<ChangeData>& changes);
    // The records of the creature joining the initiative order. Adds nothing yet.
    static void AddToInitiativeChange(Character& character, std::vector<ChangeData>& changes);
    // A dying player character's death save: one d20 without modifier, and the records of what it
    // comes to.
    static void DoDeathSave(PlayerCharacter& character, std::vector<ChangeData>& changes);
    // What every effect area the creature stands in does at the start or the end of its turn, in
    // the registry's order.
    static void StartTurnEffectAreaChanges(Character& character, std::vector<ChangeData>& changes);
    static void EndTurnEffectAreaChanges(Character& character, std::vector<ChangeData>& changes);
};

} // namespace talemoot
