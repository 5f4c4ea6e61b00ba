#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "engine/Vector.h"

#include <optional>

namespace talemoot::engine {

class Renderer;

// Where an emitter's particles start: in its box, or on the surface of a renderer's mesh.
enum class EmissionShape { box, mesh, skinnedMesh };

// An emitter of particles: how many it gives off a second, for how long, in what colour and
// from where. The board draws its settings, not single particles.
class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    std::string_view TypeName() const override { return "ParticleSystem"; }

    void Stop() { playing = false, Edits::Note(); }
    void Play() { playing = true, Edits::Note(); }
    bool Playing() const { return playing; }
    // A constant start colour, or one drawn between two for each particle.
    void SetStartColor(Color color) { startColor = color, startColorMax.reset(), Edits::Note(); }
    void SetStartColor(Color from, Color to) { startColor = from, startColorMax = to, Edits::Note(); }

    // Particles a second.
    float emissionRate = 10;
    // Seconds one run of the effect lasts.
    float duration = 1;
    // Metres along x, y and z, and where the box's centre lies in the object's space.
    Vector3 shapeScale{1, 1, 1};
    Vector3 shapeOffset{0, 0, 0};
    // Metres across one particle as the board draws it.
    float particleSize = 0.12f;
    EmissionShape shape = EmissionShape::box;
    // The object whose renderer a mesh shape emits from.
    ObjectHandle<SceneObject> shapeSource;
    std::optional<Color> startColor;
    std::optional<Color> startColorMax;

private:
    bool playing = true;
};

} // namespace talemoot::engine
