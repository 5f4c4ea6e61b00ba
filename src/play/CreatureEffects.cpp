/*
 * Saves and restores the source of a fear as an id under "afraid_of", and looks the entity up on
 * demand, giving null without a board or an id.
 */
#include "play/CreatureEffects.h"

#include "board/ModelManager.h"

namespace talemoot {

void Frightened::Update(const StringMap& map) {
    Effect::Update(map);
    if (auto source = map.Get("afraid_of")) {
        afraidOfId = std::move(*source);
    }
}

StringMap Frightened::Save() const {
    StringMap map = Effect::Save();
    map.Set("afraid_of", afraidOfId);
    return map;
}

Entity* Frightened::AfraidOf() const {
    return ModelManager::instance && !afraidOfId.empty() ? ModelManager::instance->GetEntity(afraidOfId)
                                                         : nullptr;
}

} // namespace talemoot
