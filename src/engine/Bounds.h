#pragma once

#include "engine/Vector.h"

#include <glm/common.hpp>

namespace talemoot::engine {

// A box lined up with the scene's axes, in metres.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 size{0, 0, 0};

    Vector3 Min() const { return center - size * 0.5f; }
    Vector3 Max() const { return center + size * 0.5f; }
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }
    // Grows to hold the other box too.
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

} // namespace talemoot::engine
