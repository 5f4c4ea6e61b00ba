#pragma once

#include "board/BoardContent.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "board/generators/ColorGenerator.h"
#include "board/generators/MapGenerator.h"
#include "board/generators/NameGenerator.h"
#include "board/generators/PersonGenerator.h"
#include "platform/ContentFolder.h"
#include "platform/Files.h"
#include "rules/Entity.h"
#include "support/LogScene.h"
#include "util/RandomSource.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::testing {

// An open game of the GM's with the build's catalogue, colour sets, word lists and people, for
// the map generators to draw into.
class GeneratorScene {
public:
    GeneratorScene() {
        scene.UseCatalogue();
        scene.maps.AddTemplates(scene.open.models.AllTemplates());
        scene.env.scene.Create<ColorGenerator>(
            ColorGenerator::Read(platform::Files(platform::ContentFolder())));
        scene.env.scene.Create<NameGenerator>(
            NameGenerator::Read(platform::Files(platform::ContentFolder() / "names")));
        scene.env.scene.Create<PersonGenerator>(board.People(scene.open.models));
        scene.open.models.modelsParent = &scene.env.scene.Create<engine::SceneObject>("Models");
    }

    // The catalogue's template of the model; a model not there ends the test.
    const ModelTemplate* Template(std::string_view model) const {
        const ModelTemplate* found = scene.open.models.GetTemplate(model);
        if (!found) {
            throw std::logic_error("no template " + std::string(model));
        }
        return found;
    }
    template <typename T> T& Create() { return scene.env.scene.Create<T>(); }
    // A generator with the tiles, things and numbers the shipped board.json gives it.
    template <typename T> T& Dressed() {
        T& generator = Create<T>();
        board.generators.ApplyTo(generator, scene.open.models);
        return generator;
    }

    // The generator's map of the seed on a fresh preview, its earlier preview cleared first.
    MapGenerator::Failure Generate(MapGenerator& generator, const MapGenerator::Choices& options,
                                   uint32_t seed) {
        generator.ClearPreview();
        scene.maps.PrepForGeneration();
        GeneratorRandomSource random(seed);
        RandomSource::Scope scope(random);
        return generator.GenerateMap(options);
    }

    // Each square's tile text.
    std::map<std::pair<int32_t, int32_t>, std::string> Tiles() const {
        std::map<std::pair<int32_t, int32_t>, std::string> tiles;
        for (const MapPiece* piece : scene.maps.CurrentPieces()) {
            tiles[{piece->PositionInt().x, piece->PositionInt().y}] = piece->TileText();
        }
        return tiles;
    }

    LogScene scene;
    BoardContent board = BoardContent::Load(BoardContent::BesideProgram());
};

} // namespace talemoot::testing
