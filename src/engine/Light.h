#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

#include <string>
#include <string_view>

namespace talemoot::engine {

// A light of the scene. A directional light shines along its object's rotation (Euler x, y, z
// in degrees, applied as the view turns them); a spot light shines straight down from its
// object's position in a cone whose full inner and outer angles are in degrees.
class Light : public ComponentOf<Light> {
public:
    enum class Kind { directional, spot };

    std::string_view TypeName() const override { return "Light"; }

    Kind kind = Kind::spot;
    Color color = Color::White();
    float intensity = 1;
    float innerAngle = 0;
    float outerAngle = 0;
    // Euler angles of a directional light.
    float rotationX = 0;
    float rotationY = 0;
    float rotationZ = 0;
};

// How the whole scene is lit besides its lights: the ambient and reflection intensity and the sky,
// by name with the colour it is drawn in.
class Environment : public ComponentOf<Environment> {
public:
    std::string_view TypeName() const override { return "Environment"; }

    float ambientIntensity = 1;
    float reflectionIntensity = 1;
    std::string sky;
    Color skyColor;
};

} // namespace talemoot::engine
