#pragma once

#include "engine/Color.h"
#include "engine/Texture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot::engine {

// A surface of a model as the engine draws it.
struct Material {
    std::string name;
    // Some shaders have no base colour; such a material shows white.
    std::optional<Color> baseColor;
    // The main texture ("_MainTex"), drawn tinted by the base colour; none draws the colour alone.
    TextureRef mainTexture{};

    Color BaseColor() const { return baseColor.value_or(Color::White()); }
};

// Materials are shared by the renderers that show them; an empty slot holds none.
using MaterialRef = std::shared_ptr<const Material>;
// One renderer's materials, a slot per sub-mesh.
using Materials = std::vector<MaterialRef>;

} // namespace talemoot::engine
