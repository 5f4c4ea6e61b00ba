#include "play/TurnManager.h"

#include "board/ModelManager.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"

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

} // namespace talemoot
