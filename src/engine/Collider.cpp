/*
 * Turns a box in an object's own space into a world box by placing its eight corners and enclosing
 * them.
 */
#include "engine/Collider.h"

#include "engine/SceneObject.h"

namespace talemoot::engine {

Bounds Collider::WorldBoundsOf(const Bounds& local) const {
    const Vector3 low = local.Min();
    const Vector3 high = local.Max();
    Bounds world;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 point{(corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                            (corner & 4) ? high.z : low.z};
        const Vector3 placed = Object().TransformPoint(point);
        // Starts at the first placed corner, so the default box's position never enters the
        // result.
        world = corner == 0 ? Bounds{placed, {0, 0, 0}} : world;
        world.Encapsulate({placed, {0, 0, 0}});
    }
    return world;
}

} // namespace talemoot::engine
