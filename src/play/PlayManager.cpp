#include "play/PlayManager.h"

#include "play/Indicator.h"
#include "sync/APIWrapper.h"
#include "sync/Game.h"

namespace talemoot {
namespace {

const std::optional<Player>& SignedInPlayer() {
    static const std::optional<Player> none;
    return APIWrapper::instance ? APIWrapper::instance->currentPlayer : none;
}

} // namespace

bool PlayManager::IsGm() const {
    const auto& player = SignedInPlayer();
    return currentGame && player && player->id == currentGame->dm_player_id;
}

bool PlayManager::IsGmMode() const {
    return IsGm() && viewPlayer == SignedInPlayer();
}

bool PlayManager::ViewingPlayer() const { return viewPlayer != SignedInPlayer(); }

void PlayManager::SetActiveEntity(Entity* entity) {
    activeEntity = entity;
    if (activeIndicator) {
        activeIndicator->Indicate(entity);
    }
    activeEntityChangedCallbacks.Run();
}

void PlayManager::GmChanged() {
    onGMChangeCallbacks.Run();
}

} // namespace talemoot
