/*
 * Puts copies of an item's effect templates on the hand that wields it. Enable goes from the item
 * to its outermost container, then to that character's slot object, and records each copy in the
 * instances list. Disable destroys what that list holds.
 */
#include "rules/EquipmentEffects.h"

#include "engine/Scene.h"
#include "rules/Equipment.h"
#include "rules/PlayerCharacter.h"
#include "sync/ErrorLogger.h"

namespace talemoot {

EquipmentEffects::~EquipmentEffects() = default;

void EquipmentEffects::Enable() {
    // Clearing first keeps repeated calls from piling up: with two templates, a second call
    // destroys two copies and makes two. It also means a failed lookup below leaves nothing
    // showing.
    Disable();
    const std::string& name = Object().Name();
    const auto* item = dynamic_cast<const Equipment*>(&Object());
    if (!item) {
        ErrorLogger::Log("Equipment not found for EquipmentEffects: " + name);
        return;
    }
    const auto* wearer = item->Parent() ? dynamic_cast<const PlayerCharacter*>(item->TopParent()) : nullptr;
    if (!wearer) {
        ErrorLogger::Log("playerCharacter not found for EquipmentEffects: " + name);
        return;
    }
    if (wearer->Destroyed()) {
        ErrorLogger::Log("playerCharacter was null for EquipmentEffects: " + name);
        return;
    }
    engine::SceneObject* hand = wearer->GetSlot(*item);
    if (!hand) {
        ErrorLogger::Log("Slot null for EquipmentEffects: " + name);
        return;
    }
    for (const engine::NodeTemplate& effect : effects) {
        engine::SceneObject& shown = hand->GetScene().Create<engine::SceneObject>(effect.name);
        shown.SetParent(hand);
        effect.CopyInto(shown);
        shown.SetActive(true);
        instances.push_back(&shown);
    }
}

void EquipmentEffects::Disable() {
    for (engine::SceneObject* shown : instances) {
        shown->Destroy();
    }
    // Emptied so that a later call cannot destroy the same objects again.
    instances.clear();
}

} // namespace talemoot
