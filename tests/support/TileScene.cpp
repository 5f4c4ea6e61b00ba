/*
 * Builds a small set of tile templates without asset files and registers them with the map grid,
 * on top of an open game. Meshes carry just a name, so a test tells which shape a piece chose by
 * reading that name back. The constructor creates the materials first, because the tiles are drawn
 * with the stone one, then fills the tile list, and hands it to the map manager at the end.
 */
#include "support/TileScene.h"

#include "board/EntityClasses.h"
#include "board/MapData.h"
#include "engine/Renderer.h"

namespace talemoot::testing {
namespace {

engine::MaterialRef Named(std::string name, engine::Color color) {
    return std::make_shared<const engine::Material>(engine::Material{std::move(name), color});
}

engine::MeshRef Mesh(std::string name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    return mesh;
}

// A node drawing the mesh with the materials.
engine::NodeTemplate Drawn(std::string name, engine::MeshRef mesh, engine::Materials materials) {
    engine::NodeTemplate node;
    node.name = std::move(name);
    auto filter = std::make_shared<engine::MeshFilter>();
    filter->sharedMesh = std::move(mesh);
    auto renderer = std::make_shared<engine::MeshRenderer>();
    renderer->sharedMaterials = std::move(materials);
    node.components = {filter, renderer};
    return node;
}

} // namespace

TileScene::TileScene()
    : TileScene(OpenGame::MakeModels{}) {}

TileScene::TileScene(const OpenGame::MakeModels& makeModels)
    : LogScene(makeModels)
    , materials(env.scene.Create<MaterialManager>(std::vector<engine::MaterialRef>{
          Named("Default", engine::Color::White()), Named("Stone", engine::Color{0.5f, 0.5f, 0.5f, 1}),
          Named("Oak", engine::Color{0.5f, 0.25f, 0, 1})}))
    , flash(env.scene.Create<FlashView>()) {
    const auto stone = materials.Get("Stone");
    // Makes a template, adds it to tiles and returns it for further changes. The node draws the
    // first listed mesh, so "wall" starts as "iMesh"; with no meshes listed it draws one named
    // "plain".
    const auto tile = [&](std::string model, std::string_view className, std::vector<std::string> meshNames) {
        auto made = PlainTemplate(std::move(model), className);
        for (std::string& meshName : meshNames) {
            made->meshes.push_back(Mesh(std::move(meshName)));
        }
        made->tree = Drawn(made->model, made->meshes.empty() ? Mesh("plain") : made->meshes.front(), {stone});
        tiles.push_back(made);
        return made;
    };
    tile("floor", "MapPiece", {});
    // Has to stay the second tile made, because tiles[1] becomes the default map piece below.
    tile("default", "MapPiece", {});
    tile("wall", "SmartWall", {"iMesh", "lMesh", "xMesh", "tMesh"})->obstructionType =
        ObstructionType::obstruct;
    tile("door", "Doorway", {"thin", "wide", "middle"});
    tile("sided", "SidedPiece", {"sides4", "sides0", "sides1", "sides2I", "sides2L", "sides3"});
    tile("field", "Field", {"sides0", "sides1", "sides2"});
    auto crops = tile("crops", "FieldWithCrop", {"sides0", "sides1", "sides2"});
    engine::NodeTemplate crop = Drawn("crop", Mesh("wheat"), {stone});
    crop.transform.localPosition = {0, 0.5f, 0};
    crops->tree.children.push_back(crop);
    auto box = PlainTemplate("box", "SmartWall2");
    box->tree.name = "box";
    // The box has no mesh on its root: each face is a child node, named for the face and drawing a
    // mesh such as "box_floor".
    for (const char* face : {"floor", "l", "f", "r", "b"}) {
        box->tree.children.push_back(Drawn(face, Mesh(std::string("box_") + face), {stone}));
    }
    tiles.push_back(box);
    std::vector<const ModelTemplate*> all;
    for (const auto& each : tiles) {
        all.push_back(each.get());
    }
    maps.AddTemplates(all);
    maps.defaultMapPiece = tiles[1].get();
}

std::string TileScene::MeshName(MapPiece& piece) {
    // Either the filter or its mesh may be null, and both cases give the empty name.
    const auto* filter = piece.MF();
    return filter && filter->sharedMesh ? filter->sharedMesh->name : "";
}

std::vector<std::uint8_t> TileScene::SavedBytes() {
    const auto record = maps.SaveChange();
    std::string error;
    const auto raw = MapData::Decompress(*record->GetData(), error);
    // Data that does not decompress comes back as an empty vector, and the error text is dropped.
    return raw.value_or(std::vector<std::uint8_t>{});
}

} // namespace talemoot::testing
