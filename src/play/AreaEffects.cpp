/*
 * Restrains a creature for as long as it bears the web effect, by adding the condition when the
 * effect starts and taking it off when it ends. Any move of the bearer ends the effect.
 */
#include "play/AreaEffects.h"

#include "rules/Character.h"

namespace talemoot {

StuckInWeb::StuckInWeb(int32_t dc)
    : NamedEffect("StuckInWeb", "Stuck in web") {
    saveDc = dc;
    saveType = AbilityType::Strength;
    saveAsAction = true;
    messageOnEnd = true;
}

void StuckInWeb::OnEffectStart(std::vector<ChangeData>& changes) {
    if (auto* creature = dynamic_cast<Character*>(entity)) {
        creature->AddConditionsChanges(Condition::restrained, changes);
    }
}

void StuckInWeb::OnEffectEnd(std::vector<ChangeData>& changes) {
    if (auto* creature = dynamic_cast<Character*>(entity)) {
        creature->RemoveConditionsChanges(Condition::restrained, changes);
    }
    // The override replaces the base hook, so the base's own ending has to be called here.
    NamedEffect::OnEffectEnd(changes);
}

void StuckInWeb::OnMove(engine::Vector2Int /*newPosition*/, const std::string& /*newMapId*/,
                        std::vector<ChangeData>& changes) {
    RemoveChanges(changes, false);
}

} // namespace talemoot
