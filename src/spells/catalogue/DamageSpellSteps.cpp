/*
 * Holds the shared steps from which damage spells assemble a cast. A cast filters the selection to
 * creatures, opens with the caster's turn and punch, adds its effects, then the saves and damage,
 * and sends the finished list once. The order in which changes are appended is the order in which
 * they stand in that list. AimedSavedCast and CreatureSavedCast are complete casts; the other
 * methods are parts for spells that build their own.
 */
#include "spells/catalogue/DamageSpellSteps.h"

#include "features/ElementalBreath.h"
#include "play/Targeting.h"
#include "rules/Character.h"
#include "sync/ScreenPort.h"

namespace talemoot {

std::vector<Character*> DamageSpellSteps::Creatures(const TargetSelection* selection) {
    std::vector<Character*> creatures;
    if (selection) {
        for (Entity* entity : selection->entities) {
            // The cast gives null for anything that is not a Character, so selected objects drop
            // out here.
            if (auto* creature = dynamic_cast<Character*>(entity)) {
                creatures.push_back(creature);
            }
        }
    }
    return creatures;
}

std::vector<Entity*> DamageSpellSteps::AsEntities(const std::vector<Character*>& creatures) {
    // The braces select the range constructor, as iterators are not Entity pointers, and each
    // Character pointer is converted to its Entity base.
    return {creatures.begin(), creatures.end()};
}

// A null result means the notice has already been flashed, so the caller needs just to stop.
Character* DamageSpellSteps::FirstCreature(const TargetSelection* selection, std::string_view notice) {
    const std::vector<Character*> creatures = Creatures(selection);
    if (creatures.empty()) {
        ScreenPort::Get().Flash(notice);
        return nullptr;
    }
    return creatures.front();
}

float DamageSpellSteps::HeadingTo(engine::Vector2 point) const {
    return ElementalBreath::Heading(character->Center(), point);
}

void DamageSpellSteps::AddEffectAt(std::vector<ChangeData>& changes, std::string_view effect,
                                   engine::Vector2 point, float angle, bool wait) {
    // Without an animation manager the visual is left out and the rest of the cast goes on, so
    // callers cannot count on a record having been added.
    if (AnimationManager::instance) {
        changes.push_back(AnimationManager::instance->GenericChange(
            effect, point, angle, nullptr, std::nullopt, std::nullopt, 0, wait, 0, false));
    }
}

void DamageSpellSteps::AddEffectOn(std::vector<ChangeData>& changes, std::string_view effect,
                                   const Entity& entity, const AnimationManager::Colors& colors,
                                   float delayAfter) {
    if (AnimationManager::instance) {
        changes.push_back(AnimationManager::instance->GenericChange(
            effect, std::nullopt, 0, &entity, colors, std::nullopt, 0, false, delayAfter, false));
    }
}

std::vector<ChangeData> DamageSpellSteps::Opening(const std::vector<Entity*>& targets,
                                                  std::optional<engine::Vector2> facing, bool gesture) const {
    std::vector<ChangeData> changes = Changes(targets);
    // Without a point the caster keeps its present heading, but the punch still follows if asked
    // for.
    if (facing) {
        changes.push_back(character->LookAtChange(*facing));
    }
    if (gesture) {
        Gesture(changes);
    }
    return changes;
}

void DamageSpellSteps::Gesture(std::vector<ChangeData>& changes) const {
    changes.push_back(character->TriggeredAnimationChange("punch", 0, 0.5f));
}

std::vector<ChangeData> DamageSpellSteps::AimedOpening(const TargetSelection* selection,
                                                       const std::vector<Entity*>& targets,
                                                       std::string_view effect) const {
    const std::optional<engine::Vector2> point = selection ? selection->position : std::nullopt;
    std::vector<ChangeData> changes = Opening(targets, point);
    // With no chosen point the effect is still added at the caster, at angle 0.
    AddEffectAt(changes, effect, character->Center(), point ? HeadingTo(*point) : 0);
    return changes;
}

void DamageSpellSteps::AimedSavedCast(const TargetSelection* selection, std::string_view effect,
                                      AbilityType save) {
    if (!CasterPresent()) {
        return;
    }
    // An empty list does not stop the cast: aiming at bare ground still plays the effect and sends
    // the use, unlike CreatureSavedCast.
    const std::vector<Character*> creatures = Creatures(selection);
    std::vector<ChangeData> changes = AimedOpening(selection, AsEntities(creatures), effect);
    BasicSavedDamageSpell(save, creatures, changes);
    SendUse(std::move(changes));
}

// The effect callback runs between the opening and the save, so its records stand before those of
// the damage. It is called without a check and must not be an empty function.
void DamageSpellSteps::CreatureSavedCast(
    const TargetSelection* selection, std::string_view notice, AbilityType save,
    const std::function<void(const Character&, std::vector<ChangeData>&)>& effect) {
    if (!CasterPresent()) {
        return;
    }
    Character* target = FirstCreature(selection, notice);
    if (!target) {
        return;
    }
    // Later creatures in the selection are ignored; the opening, the effect and the save all
    // concern the first one.
    std::vector<ChangeData> changes = Opening({target}, target->Center());
    effect(*target, changes);
    BasicSavedDamageSpell(save, *target, changes);
    SendUse(std::move(changes));
}

void DamageSpellSteps::AddBolt(std::vector<ChangeData>& changes, engine::Vector2 from, engine::Vector2 to,
                               const std::vector<engine::Color>& colors) {
    changes.push_back(
        AnimationManager::FireballChange(from, to, 0.15f, 15, colors, true, 0, false, 0, false));
}

} // namespace talemoot
