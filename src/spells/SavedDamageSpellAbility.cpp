/*
 * Turns a selection into a save-for-damage cast: it filters the targets, records the cast's
 * changes and animations, and leaves saves and damage to BasicSavedDamageSpell before sending it
 * all.
 */
#include "spells/SavedDamageSpellAbility.h"

#include "rules/Character.h"

#include <utility>

namespace talemoot {

SavedDamageSpellAbility::SavedDamageSpellAbility(const Spell& castSpell,
                                                 std::shared_ptr<Spellcasting> feature)
    : DamagingSpellAbility(castSpell, std::move(feature)) {}

void SavedDamageSpellAbility::TargetSelected(const TargetSelection* selection) {
    // Must come first, as the animations and the damage both use character directly.
    if (!CasterPresent()) {
        return;
    }
    // No selection is a cast at nobody.
    const TargetSelection chosen = selection ? *selection : TargetSelection{};
    std::vector<Character*> targets;
    std::vector<Entity*> entities;
    for (Entity* entity : chosen.entities) {
        // Entities that aren't characters are dropped, since they can't save. The two lists hold
        // the same creatures in the same order; an empty pair still completes the cast.
        if (auto* creature = dynamic_cast<Character*>(entity)) {
            targets.push_back(creature);
            entities.push_back(creature);
        }
    }
    std::vector<ChangeData> changes = Changes(entities);
    Animations(chosen, changes);
    BasicSavedDamageSpell(saveType, targets, changes);
    SendUse(std::move(changes));
}

void SavedDamageSpellAbility::Animations(const TargetSelection& targetSelection,
                                         std::vector<ChangeData>& changes) {
    // The caster turns only when a point was chosen, but the gesture plays regardless.
    if (targetSelection.position) {
        changes.push_back(character->LookAtChange(*targetSelection.position));
    }
    changes.push_back(character->TriggeredAnimationChange("punch", 0, 0.5f));
}

} // namespace talemoot
