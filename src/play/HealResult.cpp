/*
 * Works out how much of a healing its target can take, words it for the chat and appends the
 * resulting change records. Both constructors end in CalculateImpact, which reads the target's
 * pending newHp and sets the fields that Message and AddChanges use. Since AddChanges raises
 * newHp, a second healing of the same target takes the first into account only if it is calculated
 * after that call.
 */
#include "play/HealResult.h"

#include "rules/Character.h"
#include "rules/Entity.h"
#include "rules/PlayerCharacter.h"
#include "rules/Roll.h"
#include "util/NumberText.h"

#include <algorithm>
#include <utility>

namespace talemoot {

HealResult::HealResult(Entity& healed, int32_t healing, std::string name)
    : target(&healed)
    , healingName(std::move(name))
    , rawHealing(healing) {
    CalculateImpact();
}

// rawHealing is declared before roll, so the value is read before the pointer is moved away; with
// the members swapped it would be read through an empty pointer.
HealResult::HealResult(Entity& healed, std::shared_ptr<Roll> healing, std::string name)
    : target(&healed)
    , healingName(std::move(name))
    , rawHealing(healing->Value())
    , roll(std::move(healing)) {
    CalculateImpact();
}

void HealResult::CalculateImpact() {
    actualHealing = 0;
    regainedConsciousness = false;
    dead = false;
    wasFull = false;
    const auto* creature = dynamic_cast<const Character*>(target);
    if (creature && creature->newDead) {
        dead = true;
        return;
    }
    if (dynamic_cast<const PlayerCharacter*>(target) && target->newHp == 0 && rawHealing > 0) {
        regainedConsciousness = true;
    }
    // In 64 bits: the room left may be beyond 32 bits for odd hit points.
    const int64_t room = int64_t{target->HPMax()} - target->newHp;
    if (room > 0) {
        // With a maximum of 20 and newHp at 17 the room is 3, so a healing of 8 gives 3; a
        // negative one gives 0 and leaves wasFull false.
        actualHealing = static_cast<int32_t>(std::clamp<int64_t>(rawHealing, 0, room));
    } else {
        wasFull = true;
    }
}

std::string HealResult::Message() const {
    if (actualHealing == 0 && dead) {
        return "did not regain any HP from " + healingName + " (already dead).";
    }
    if (actualHealing == 0 && wasFull) {
        return "did not regain any HP from " + healingName + " (already full).";
    }
    return "regained " + NumberText::Format(actualHealing) + " hp from " + healingName +
           (regainedConsciousness ? " and regained consciousness" : "") + ".";
}

void HealResult::AddChanges(std::vector<ChangeData>& changes) {
    if (roll) {
        changes.push_back(target->MessageChange(Message(), roll->ToString()));
    } else {
        changes.push_back(target->MessageChange(Message()));
    }
    if (actualHealing <= 0) {
        return;
    }
    target->newHp += actualHealing;
    ChangeData change = target->ModifyChange();
    change.Set("hp", target->newHp);
    if (auto* creature = dynamic_cast<Character*>(target); creature && regainedConsciousness) {
        creature->RemoveConditionsChanges(Condition::unconscious, changes);
    }
    changes.push_back(std::move(change));
}

} // namespace talemoot
