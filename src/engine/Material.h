#pragma once

#include "engine/Color.h"

#include <optional>
#include <string>

namespace talemoot::engine {

// A surface of a model as the engine draws it.
struct Material {
    std::string name;
    // Some shaders have no base colour; such a material shows white.
    std::optional<Color> baseColor;

    Color BaseColor() const { return baseColor.value_or(Color::White()); }
};

} // namespace talemoot::engine
