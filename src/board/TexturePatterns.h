#pragma once

#include "engine/Texture.h"

#include <string_view>

namespace talemoot {

// The textures our materials wear, drawn in code: light greys that the material's colour tints.
// "planks" (boards with seams and grain), "cobbles" (rounded stones in mortar), "weave" (a basket
// weave) and "scales" (rows of overlapping scales), each 64 × 64 and repeating.
namespace TexturePatterns {

// The pattern of that name, or none.
engine::TextureRef Make(std::string_view pattern);

} // namespace TexturePatterns
} // namespace talemoot
