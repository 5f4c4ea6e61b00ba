#pragma once

#include "board/EntityClasses.h"
#include "board/MaterialManager.h"
#include "board/ModelTemplate.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <memory>
#include <vector>

namespace talemoot::bench {

// Gives the scene the material "Stone" and makes floor the template of the plain tile "floor",
// one mesh drawn in stone.
inline void MakeFloorTile(engine::Scene& scene, ModelTemplate& floor) {
    scene.Create<MaterialManager>(std::vector<engine::MaterialRef>{std::make_shared<const engine::Material>(
        engine::Material{"Stone", engine::Color{0.5f, 0.5f, 0.5f, 1}})});
    floor.model = "floor";
    floor.entityClass = EntityClasses::Find("MapPiece");
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "floor";
    auto filter = std::make_shared<engine::MeshFilter>();
    filter->sharedMesh = mesh;
    auto renderer = std::make_shared<engine::MeshRenderer>();
    renderer->sharedMaterials = {MaterialManager::instance->Get("Stone")};
    floor.tree.components = {filter, renderer};
}

} // namespace talemoot::bench
