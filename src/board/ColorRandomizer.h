#pragma once

#include "engine/Component.h"
#include "engine/Material.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// Gives chosen materials of a thing colours drawn from the colour generator's sets, so that each
// placed copy of a template looks a little different. The colours travel with the thing's
// materials text.
class ColorRandomizer : public engine::ComponentOf<ColorRandomizer> {
public:
    // One material of one of the thing's meshes and the colour set it is drawn from.
    struct RandomizedMaterial {
        std::string generator;
        // Into the thing's material arrays, one per mesh.
        int32_t rendererIndex = 0;
        // Into that mesh's materials.
        int32_t matIndex = 0;
    };

    std::string_view TypeName() const override { return "ColorRandomizer"; }

    // The thing's material arrays with each configured material replaced by a copy of a drawn
    // colour, entry after entry, so that a later entry on the same slot wins. An entry that names
    // no slot, or a material without a base colour, is reported and changes nothing; an object
    // that is no placed thing is reported and gives an empty list.
    std::vector<engine::Materials> GenerateList() const;
    // Gives the thing the materials of GenerateList.
    void Generate();

    std::vector<RandomizedMaterial> coloredMaterials;
};

} // namespace talemoot
