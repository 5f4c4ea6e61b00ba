#pragma once

#include "board/ModelTemplate.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// The catalogue of models and materials the game is given at start (content/models.json):
// every material with its base colour, every mesh as a scaled built-in primitive, and every
// model's template. An entry that does not read is reported and left out; the rest are kept.
struct ModelCatalogue {
    std::vector<engine::MaterialRef> materials;
    std::vector<engine::MeshRef> meshes;
    std::vector<std::shared_ptr<const ModelTemplate>> models;
    // The model placed for a model name the catalogue lacks; none when empty.
    std::string defaultEntity;
    // What was reported, in order.
    std::vector<std::string> problems;

    static ModelCatalogue Read(std::string_view text);
    // A file that cannot be read is reported and gives an empty catalogue.
    static ModelCatalogue Load(const std::filesystem::path& path);
    // The copy the build puts beside the running program.
    static std::filesystem::path BesideProgram();

    const ModelTemplate* Find(std::string_view model) const;
};

} // namespace talemoot
