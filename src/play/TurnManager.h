#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "play/Initiative.h"
#include "sync/ChangeData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Character;
class Entity;
class PlayerCharacter;

// Starts and ends initiative, passes turns on, and answers whose turn it is in the open game. It
// keeps no state of its own: the turn lives in the open game's record, which only the "game"
// records it builds change, once their log comes back.
class TurnManager : public engine::SceneObject, public engine::Singleton<TurnManager> {
public:
    TurnManager()
        : SceneObject("TurnManager") {}

    // The creature whose turn it is; null out of initiative or when it is not on the board.
    Character* CurrentInitiative() const;
    // Whether this device acts for that creature.
    bool MyTurn() const;
    // Whether this device may skip the current creature's turn.
    bool CanSkip() const;
    // A game is open and it is someone's turn.
    static bool InInitiative();
    // Why initiative is over: no friendly creature in the order can take a turn. None otherwise.
    static std::optional<std::string> InitiativeOver();

    // What the turn views do; each sends one log, then shows the chat. True when the log was
    // taken; a refusal has prompted or reported why, and shows nothing more.
    bool EnterInitiative(const std::vector<Character*>& creatures);
    bool EndTurn();
    bool SkipTurn();
    bool LeaveInitiative(std::string_view reason);

    // An entry whose entity is not on the board, reported once in the open game however often
    // the order is shown: each report raises the error badges.
    void ReportMissingEntity(const Initiative& entry);

    // The records of passing the turn to the next creature that can take it.
    static void NextTurnChanges(std::vector<ChangeData>& changes);
    // The start and the end of one creature's turn.
    static void NewTurnChanges(Character* character, std::vector<ChangeData>& changes);
    static void EndTurnChanges(Character& character, std::vector<ChangeData>& changes);
    // Out of initiative, then a round of passing time for every effect.
    static void LeaveInitiativeChanges(std::string_view reason, std::vector<ChangeData>& changes);
    // The "game" record naming the entry's turn and who acts for it.
    static ChangeData SetInitiativeChange(const Initiative& entry, const Character& character);
    // The entity's player, or the GM for an entity without one.
    static std::string PlayerIdFor(const Entity& entity);
    // The records of the creature joining the order where its roll puts it; the turn stays.
    static void AddToInitiativeChange(Character& character, std::vector<ChangeData>& changes);
    // A "game" record of the order without the entity's entries, after passing the turn on when
    // it is the entity's own. Out of initiative it is reported and nothing is added.
    static void RemoveFromInitiativeChange(const Entity& entity, std::vector<ChangeData>& changes);
    // The GM's jump to the creature's turn; refused with a prompt when it cannot be.
    static void MakeCurrentInitiativeChanges(Character& character, std::vector<ChangeData>& changes);
    // A dying player character's death save: one d20 without modifier, and the records of what it
    // comes to.
    static void DoDeathSave(PlayerCharacter& character, std::vector<ChangeData>& changes);
    // What every effect area the creature stands in does at the start or the end of its turn, in
    // the registry's order.
    static void StartTurnEffectAreaChanges(Character& character, std::vector<ChangeData>& changes);
    static void EndTurnEffectAreaChanges(Character& character, std::vector<ChangeData>& changes);

protected:
    void Start() override;

private:
    // Sends what was built and shows the chat once it was taken; nothing for nothing.
    static bool Send(std::vector<ChangeData> changes);

    std::vector<Initiative> reportedMissing;
};

} // namespace talemoot
