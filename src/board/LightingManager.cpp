#include "board/LightingManager.h"

#include "features/RogueAbilities.h"
#include "rules/Character.h"

namespace talemoot {

bool LightingManager::CanSee(const Character& character, const Entity& entity) {
    if (&entity == &character) {
        return true;
    }
    if (entity.MapId() != character.MapId()) {
        return false;
    }
    const int32_t distance = character.Distance(entity);
    const int32_t blindSight = character.BlindSightRange();
    if (blindSight > 0 && distance <= blindSight) {
        return true;
    }
    if (character.Has({Condition::blinded})) {
        return false;
    }
    if (const auto* target = dynamic_cast<const Character*>(&entity)) {
        if (distance <= 2 && !character.Has({Condition::deafened}) &&
            character.HasAbility(RogueAbilities::blindSense)) {
            return true;
        }
        if (target->Has({Condition::invisible})) {
            return false;
        }
    }
    return true;
}

} // namespace talemoot
