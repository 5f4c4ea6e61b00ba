#pragma once

#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "util/TextHash.h"

#include <string_view>
#include <vector>

namespace talemoot {

// The catalogue of materials, and the reader of the materials texts that records carry. Each
// distinct text is read once; the same text gives the same shared material.
class MaterialManager : public engine::SceneObject, public engine::Singleton<MaterialManager> {
public:
    explicit MaterialManager(const std::vector<engine::MaterialRef>& catalogue = {});

    // One array per ";;" group: a group of bare names split at "," (the older form), else
    // material texts split at ";".
    std::vector<engine::Materials> LoadMaterials(std::string_view text);
    // A bare name is the catalogue's material, none when it has no such; a text with colours
    // is a copy of the named material (the default one when unknown) in that base colour.
    engine::MaterialRef Get(std::string_view text);

    // Shown on every renderer of an invisible creature.
    engine::MaterialRef invisible;
    // Stands for a name the catalogue lacks.
    engine::MaterialRef defaultMaterial;

private:
    engine::MaterialRef Read(std::string_view text) const;

    TextMap<engine::MaterialRef> byName;
    TextMap<engine::MaterialRef> cache;
};

} // namespace talemoot
