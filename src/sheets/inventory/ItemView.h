#pragma once

#include "engine/SceneObject.h"
#include "engine/Vector.h"

#include <string>
#include <vector>

namespace talemoot {

// A window showing things under a camera of its own: a creature's inventory or an open
// container.
class ItemView : public engine::SceneObject {
public:
    using SceneObject::SceneObject;

    // The scene positions of the window's contents. Not built: the inventory and container
    // windows show no contents yet, so there are none.
    virtual std::vector<engine::Vector3> ComponentPositions() const { return {}; }
};

} // namespace talemoot
