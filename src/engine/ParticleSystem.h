#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

namespace talemoot::engine {

// An emitter of particles: how many it gives off a second and the size of the box they start
// in. The board draws nothing yet, so it only holds its settings.
class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    std::string_view TypeName() const override { return "ParticleSystem"; }

    // Particles a second.
    float emissionRate = 10;
    // Metres along x, y and z.
    Vector3 shapeScale{1, 1, 1};
};

} // namespace talemoot::engine
