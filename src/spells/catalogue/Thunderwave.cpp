/*
 * Resolves a burst around the caster in two passes over one selection. Creatures go through the
 * inherited saved-damage steps, and AdditionalOnFailEffect adds the push for one that fails;
 * PushObjects then handles the other entities without a save. Both passes append to the same list
 * of changes, which TargetSelected sends once at the end.
 */
#include "spells/catalogue/Thunderwave.h"

#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/MovementManager.h"
#include "play/Targeting.h"
#include "rules/Character.h"
#include "util/NumberText.h"
#include "util/RectIntExtensions.h"

#include <utility>

namespace talemoot {
namespace {

constexpr int32_t pushSquares = 2;

std::string RectText(const engine::RectInt& rect) {
    return "(x:" + NumberText::Format(rect.x) + ", y:" + NumberText::Format(rect.y) +
           ", width:" + NumberText::Format(rect.width) + ", height:" + NumberText::Format(rect.height) + ")";
}

// Shared by creatures and objects: the new position comes first, then the message that tells of
// the push.
void Pushed(Entity& entity, engine::Vector2Int square, std::vector<ChangeData>& changes) {
    ChangeData moved = entity.ModifyChange();
    moved.Set("position", square);
    changes.push_back(std::move(moved));
    changes.push_back(entity.MessageChange("is pushed by <i>Thunderwave</i>."));
}

} // namespace

Thunderwave::Thunderwave(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : DamageSpellSteps(castSpell, std::move(feature)) {
    damageType = DamageType::Thunder;
    damageDiceSize = 8;
    damageDiceAtLevelZero = 1;
}

std::optional<std::string> Thunderwave::ShortDescription() const {
    return "15ft cube centered on caster " + DamageString() + " + push, con save half";
}

std::string Thunderwave::BaseMessage() const {
    return DamageSpellSteps::BaseMessage() + " and emits a thunderous boom audible out to 300 feet";
}

void Thunderwave::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    // A null selection becomes an empty one, so the cast still goes ahead and the helpers below
    // always have a selection to read.
    const TargetSelection chosen = selection ? *selection : TargetSelection{};
    std::vector<ChangeData> changes = AimedOpening(&chosen, chosen.entities, "thunderwave");
    BasicSavedDamageSpell(AbilityType::Constitution, Creatures(&chosen), changes);
    PushObjects(chosen, changes);
    SendUse(std::move(changes));
}

// Adds nothing for the caster, who can't be pushed away from itself, or when no MovementManager
// exists. A target for which ForcedMovement finds no movement keeps its place, with no message.
void Thunderwave::AdditionalOnFailEffect(Character& target, std::vector<ChangeData>& changes) const {
    if (&target == character || MovementManager::instance == nullptr) {
        return;
    }
    if (const auto movement =
            MovementManager::instance->ForcedMovement(target, *character, pushSquares, true)) {
        Pushed(target, movement->position, changes);
    }
}

void Thunderwave::PushObjects(const TargetSelection& selection, std::vector<ChangeData>& changes) const {
    platform::DiagnosticLog& log = character->GetScene().GetLog();
    for (Entity* entity : selection.entities) {
        // Creatures are left out here because their push depends on the save; otherwise one that
        // saved would be moved too.
        if (dynamic_cast<Character*>(entity)) {
            continue;
        }
        const std::string name = entity->Name();
        if (!entity->Pickup()) {
            log.Log(name + " is not a pickup - not pushing");
            continue;
        }
        // The limit itself still passes: an object of exactly 30 is pushed, one of 30.5 is not.
        if (entity->TotalWeight() > maxPushWeight) {
            log.Log(name + " weighs too much - not pushing");
            continue;
        }
        const engine::RectInt area = selection.AreaOfEffect();
        const engine::RectInt footprint = entity->RectInt();
        // The whole footprint has to be inside. An object two squares wide with one square outside
        // the area stays where it is, and both rectangles are logged to show why.
        if (!RectIntExtensions::CompletelyContains(area, footprint)) {
            log.Log(name + " not completely contained - not pushing " + RectText(area) + " " +
                    RectText(footprint));
            continue;
        }
        // With no MovementManager the result is the same as when no square is free: the object is
        // logged and skipped, and the loop goes on with the next one.
        const auto square = MovementManager::instance
                                ? MovementManager::instance->Push(*entity, *character, pushSquares)
                                : std::nullopt;
        if (!square) {
            log.Log(name + " could not fine a space to push to");
            continue;
        }
        Pushed(*entity, *square, changes);
    }
}

} // namespace talemoot
