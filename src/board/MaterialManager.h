#pragma once

#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "util/TextHash.h"

#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// The names of the catalogue's materials that have a role: the one standing for a name the
// catalogue lacks, the look of invisible creatures, the back of faces, and the colour chooser's.
struct MaterialRoles {
    std::string defaultMaterial;
    std::string invisible;
    std::string backface;
    std::vector<std::string> featuredTextures;
};

// The catalogue of materials, and the reader of the materials texts that records carry. Each
// distinct text is read once; the same text gives the same shared material.
class MaterialManager : public engine::SceneObject, public engine::Singleton<MaterialManager> {
public:
    explicit MaterialManager(const std::vector<engine::MaterialRef>& catalogue = {},
                             const MaterialRoles& roles = {});

    // One array per ";;" group: a group of bare names split at "," (the older form), else
    // material texts split at ";". Kept, like the materials, so that a grid of many tiles of one
    // text reads it once.
    const std::vector<engine::Materials>& LoadMaterials(std::string_view text);
    // A bare name is the catalogue's material, none when it has no such; a text with colours
    // is a copy of the named material (the default one when unknown) in that base colour.
    engine::MaterialRef Get(std::string_view text);

    // Shown on every renderer of an invisible creature.
    engine::MaterialRef invisible;
    // Stands for a name the catalogue lacks.
    engine::MaterialRef defaultMaterial;
    // The back of faces; none when the catalogue names none.
    engine::MaterialRef backface;
    // The materials the colour chooser offers first.
    engine::Materials featuredTextures;

protected:
    void Awake() override;

private:
    engine::MaterialRef Read(std::string_view text) const;

    TextMap<engine::MaterialRef> byName;
    TextMap<engine::MaterialRef> cache;
    TextMap<std::vector<engine::Materials>> groupsCache;
    // Of two materials of one name the table keeps the first.
    bool uniqueNames = true;
};

} // namespace talemoot
