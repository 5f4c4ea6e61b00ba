#include "play/TurnManager.h"

#include "board/ModelManager.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/D20Roll.h"
#include "rules/EffectArea.h"
#include "rules/PlayerCharacter.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"

#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

Character* TurnManager::CurrentInitiative() const {
    const PlayManager* play = PlayManager::instance;
    if (play == nullptr || !play->currentGame || !play->currentGame->InInitiative() ||
        !ModelManager::instance) {
        return nullptr;
    }
    Entity* entity = ModelManager::instance->GetEntity(play->currentGame->current_initiative);
    if (entity == nullptr) {
        return nullptr;
    }
    auto* character = dynamic_cast<Character*>(entity);
    if (character == nullptr) {
        ErrorLogger::Log("current initiative is not a character: " + entity->Name() +
                             ". This may be related to using an outdated version of the app.",
                         false);
    }
    return character;
}

bool TurnManager::MyTurn() const {
    Character* current = CurrentInitiative();
    const PlayManager* play = PlayManager::instance;
    if (current == nullptr || play == nullptr) {
        return false;
    }
    if (!current->player) {
        return play->IsGmMode();
    }
    return current->player == play->viewPlayer || current == play->activeEntity;
}

bool TurnManager::InInitiative() {
    const PlayManager* play = PlayManager::instance;
    return play != nullptr && play->currentGame && play->currentGame->InInitiative();
}

void TurnManager::AddToInitiativeChange(Character&, std::vector<ChangeData>&) {}

void TurnManager::RemoveFromInitiativeChange(const Entity& entity, std::vector<ChangeData>& changes) {
    if (!InInitiative()) {
        ErrorLogger::Log("Not in initative");
        return;
    }
    // Passing the turn on when it is the entity's own comes with the turn order's rules.
    std::vector<Initiative>& order = PlayManager::instance->currentGame->newInitiatives;
    std::erase_if(order, [&](const Initiative& entry) { return entry.entity_id == entity.id; });
    ChangeData change;
    change.Set("type", "game");
    change.Set("initiatives", order);
    changes.push_back(std::move(change));
}

void TurnManager::DoDeathSave(PlayerCharacter& character, std::vector<ChangeData>& changes) {
    const auto roll = D20Roll::Do(0);
    const int32_t value = roll->Value();
    const auto chat = [&](std::string_view message) {
        changes.push_back(character.MessageChange(message, "Death Save: " + roll->ToString()));
    };
    ChangeData change = character.ModifyChange();
    if (value >= 20) {
        character.RemoveConditionsChanges(Condition::unconscious, changes);
        chat("summoned a hidden reserve of strength and regained consciousness.");
        character.newHp = 1;
        change.Set("hp", 1);
    } else if (value >= 10) {
        if (character.deathSaveSuccess >= 2) {
            chat("succeeded their death save and is now stable");
            change.Set("stable", true);
            change.Set("death_save_success", 0);
            change.Set("death_save_failure", 0);
        } else {
            chat("succeeded their death save");
            change.Set("death_save_success", character.deathSaveSuccess + 1);
        }
    } else {
        const bool critical = value <= 1;
        const bool dies = character.newDeathSaveFailure >= (critical ? 1 : 2);
        character.newDeathSaveFailure += critical ? 2 : 1;
        const std::string failed =
            critical ? "critically failed their death save" : "failed their death save";
        if (dies) {
            character.newDead = true;
            if (InInitiative()) {
                RemoveFromInitiativeChange(character, changes);
            }
            chat(failed + " and is now dead");
            change.Set("dead", true);
        } else {
            chat(failed);
            change.Set("death_save_failure", character.newDeathSaveFailure);
        }
    }
    changes.push_back(std::move(change));
}

namespace {

// The registered effect areas that overlap the creature, in the registry's order.
std::vector<EffectArea*> AreasOverlapping(const Character& character) {
    std::vector<EffectArea*> areas = EffectArea::Registered();
    std::erase_if(areas, [&](const EffectArea* area) { return !area->Overlaps(character); });
    return areas;
}

} // namespace

void TurnManager::StartTurnEffectAreaChanges(Character& character, std::vector<ChangeData>& changes) {
    for (EffectArea* area : AreasOverlapping(character)) {
        area->OnStartTurnIn(character, changes);
    }
}

void TurnManager::EndTurnEffectAreaChanges(Character& character, std::vector<ChangeData>& changes) {
    for (EffectArea* area : AreasOverlapping(character)) {
        area->OnEndTurnIn(character, changes);
    }
}

} // namespace talemoot
