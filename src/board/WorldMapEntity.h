#pragma once

#include "rules/Entity.h"

namespace talemoot {

// A thing that stands on a world map: the party's marker and the world's landmarks. World maps
// offer only these in their palette, and other maps never do.
class WorldMapEntity : public Entity {
public:
    using Entity::Entity;
};

} // namespace talemoot
