#pragma once

#include "engine/SceneObject.h"

namespace talemoot {

class Entity;

// A board marker over an entity: the selection, the active entity, the creature whose turn it is.
class Indicator : public engine::SceneObject {
public:
    explicit Indicator(std::string objectName = "Indicator");

    // Shows the marker on the entity; none hides it.
    void Indicate(Entity* entity);
    void Hide();
    // The entity marked, or null.
    Entity* Target() const { return target; }

private:
    Entity* target = nullptr;
};

} // namespace talemoot
