#pragma once

#include "engine/SceneObject.h"
#include "engine/Vector.h"
#include "sync/Player.h"

#include <optional>
#include <string>

namespace talemoot {

// Anything placed on the board that the game shares.
class Entity : public engine::SceneObject {
public:
    using SceneObject::SceneObject;

    // The shared id; empty until the entity is placed.
    std::string id;
    // The member who owns it; none for the GM.
    std::optional<Player> player;
    // Whether this device's viewer sees it.
    bool visible = true;
    // Where its scene object stands, in metres (x and z span the map, y is height).
    engine::Vector3 position{0, 0, 0};
};

} // namespace talemoot
