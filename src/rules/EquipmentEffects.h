#pragma once

#include "engine/Component.h"
#include "engine/NodeTemplate.h"

#include <string_view>
#include <vector>

namespace talemoot {

namespace engine {
class SceneObject;
}

// What an item shows while it is wielded, such as a torch's flame: copies of its effect
// templates on the hand object that holds it.
class EquipmentEffects : public engine::ComponentOf<EquipmentEffects> {
public:
    EquipmentEffects() = default;
    // A copy for another object shows nothing yet.
    EquipmentEffects(const EquipmentEffects& other)
        : ComponentOf(other)
        , effects(other.effects) {}
    EquipmentEffects& operator=(const EquipmentEffects&) = delete;
    ~EquipmentEffects() override;

    std::string_view TypeName() const override { return "EquipmentEffects"; }

    // Shows the effects on the hand that wields the item, never twice; an item that is not
    // wielded by a player character is reported and shows nothing.
    void Enable();
    void Disable();

    std::vector<engine::NodeTemplate> effects;
    // The objects made from the effects while they show.
    std::vector<engine::SceneObject*> instances;
};

} // namespace talemoot
