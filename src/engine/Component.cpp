/*
 * Reaches the owning object, which must be set first, as the pointer starts null.
 */
#include "engine/Component.h"

namespace talemoot::engine {

SceneObject& Component::Object() const {
    return *object;
}

} // namespace talemoot::engine
