#include "play/TurnManager.h"

#include "board/ModelManager.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"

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

} // namespace talemoot
