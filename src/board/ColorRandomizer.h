#pragma once

#include "engine/Component.h"

namespace talemoot {

// Gives a placed thing new colours when a user first places it. The colour ranges of each
// renderer slot come with the palettes; until then it changes nothing.
class ColorRandomizer : public engine::ComponentOf<ColorRandomizer> {
public:
    std::string_view TypeName() const override { return "ColorRandomizer"; }
    // Reports an object that is no placed thing.
    void Generate();
};

} // namespace talemoot
