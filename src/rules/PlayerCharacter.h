#pragma once

#include "rules/Character.h"

#include <vector>

namespace talemoot {

class Equipment;

// A creature a player controls, with the items it has equipped and the two it wields, shown on
// its model's hand objects.
class PlayerCharacter : public Character {
public:
    using Character::Character;

    // The hand object that shows a wielded item; null for an item not wielded or a hand
    // object the model lacks.
    engine::SceneObject* GetSlot(const Equipment& item) const;

    // Every equipped item, in the order it was equipped; the board keeps the items.
    std::vector<Equipment*> equipment;
    Equipment* rightHandEquipment = nullptr;
    Equipment* leftHandEquipment = nullptr;
    // The model's hand objects; either may be missing.
    engine::SceneObject* rightHandItem = nullptr;
    engine::SceneObject* leftHandItem = nullptr;
};

} // namespace talemoot
