#pragma once

#include "engine/Vector.h"

namespace talemoot {

class Entity;

// Whether walks are shown: at play speed only.
bool WalkShown();
// One frame of a walk: the entity moves toward the destination by speed times the frame's
// time, the camera following, or stands on it when that is nearer, the details view told when
// it is the selected entity. True once it stands there.
bool WalkStep(Entity& walker, engine::Vector3 destination, float speed);

} // namespace talemoot
