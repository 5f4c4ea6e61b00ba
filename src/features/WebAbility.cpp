/*
 * Carries out a web attack, from aiming to the webbing that holds the target. ReasonCantUse
 * refuses it while the recharge that HandleAttackResult started is running. On a hit,
 * HandleAttackResult places webbing on the target's square and ties a StuckInWeb effect to it.
 */
#include "features/WebAbility.h"

#include "board/AnimationManager.h"
#include "board/ModelManager.h"
#include "features/RechargingEffect.h"
#include "play/AttackResult.h"
#include "play/ConditionEffects.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "util/MarkupText.h"

#include <utility>

namespace talemoot {

std::optional<std::string> WebAbility::ShortDescription() const {
    return AttackAbility::ShortDescription().value_or("") + " Restrain target";
}

const TargetOptions& WebAbility::TargetingOptions() const {
    // Built once and shared by all WebAbility objects, so nothing that depends on one character
    // may go in here.
    static const TargetOptions options{
        .shortRange = 6,
        .range = 12,
        .numTargets = 1,
        .entityFilter = TargetOptions::EntityFilter{.creature = true, .maxSize = Size::large}};
    return options;
}

std::optional<std::string> WebAbility::ReasonCantUse() const {
    // Asked first, so "Recharging" is the reason shown even if the base class would refuse as
    // well.
    if (RechargingCharacterCheck::Recharging(*character, *this)) {
        return "Recharging";
    }
    return AttackAbility::ReasonCantUse();
}

// SaveDc builds on this too: a modifier of 4 gives a save DC of 11, and a change here moves both.
int32_t WebAbility::AttackModifier() const {
    return character->Modifier(AbilityType::Strength, true, false);
}

std::vector<ChangeData> WebAbility::AttackAnimations(Entity& attacked) {
    std::vector<ChangeData> changes = AttackAbility::AttackAnimations(attacked);
    const engine::Color grey{0.8f, 0.8f, 0.8f, 1};
    changes.push_back(AnimationManager::FireballChange(
        character->Center(), attacked.Center(), 0.3f, 10,
        std::vector<engine::Color>{engine::Color::White(), grey}, true, 0, false, 0, false));
    return changes;
}

void WebAbility::HandleAttackResult(AttackResult& result, std::vector<ChangeData>& changes) {
    // Stands before the hit test, so a miss in initiative also starts the recharge.
    if (TurnManager::InInitiative()) {
        RechargingEffect(Name(), 5).AddChanges(*character, changes);
    }
    const std::string targetName = LiteralMarkup(target->Name());
    const std::string roll = result.RollString();
    if (!result.hit) {
        changes.push_back(MessageChange("missed " + targetName + " with <i>Web</i>.", roll));
        return;
    }
    changes.push_back(MessageChange("hit " + targetName + " with <i>Web</i>.", roll));
    auto* stuck = dynamic_cast<Character*>(target);
    // Without a character to hold or a ModelManager to place webbing, the hit is reported but
    // nobody is restrained.
    if (!stuck || !ModelManager::instance) {
        return;
    }
    changes.push_back(stuck->MessageChange("is restrained.", roll));
    ChangeData& place = ModelManager::instance->PlaceChange("webbing", changes);
    place.Set("position", stuck->PositionInt());
    // PlaceChange must have set the id, as it is read unchecked. It is copied out before changes
    // is passed on, so place is not needed once that list may grow.
    const std::string webbingId = *place.Get("entity_id");
    StuckInWeb held(SaveDc());
    // The webbing's id is used twice: as an entity belonging to the effect and as the thing
    // holding the creature.
    held.temporaryEntityIds = {webbingId};
    held.AddHeldBy(*stuck, webbingId, changes);
}

} // namespace talemoot
