// The map generators on the build's content, each with a fixed seed: the dungeon ("large", "long"),
// the forest ("large", "dense"), the town and the tavern ("large"). GenerateMap against the same
// run's anchor: writing the generated (square, tile text) pairs through MapManager::Set into a
// fresh grid and placing the same templates at the same squares with PlaceEntity. The records
// Save builds against SaveChange plus one Entity::Save per preview entity. Medians of 15 runs.

#include "board/BoardContent.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/MaterialManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelManager.h"
#include "board/generators/ColorGenerator.h"
#include "board/generators/DungeonGenerator.h"
#include "board/generators/ForestGenerator.h"
#include "board/generators/NameGenerator.h"
#include "board/generators/PersonGenerator.h"
#include "board/generators/TavernGenerator.h"
#include "board/generators/TownGenerator.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/ContentFolder.h"
#include "platform/CrashReporter.h"
#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "rules/Entity.h"
#include "sync/ErrorLogger.h"
#include "util/RandomSource.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace talemoot;
using Clock = std::chrono::steady_clock;

// Being odd, the count leaves a true middle value: with 15 sorted times the median is index 7,
// with seven times on either side.
constexpr int runs = 15;

// Drops the lines the generators write, so that a long run does not grow a log.
class NoDiagnostics final : public platform::DiagnosticLog {
protected:
    void Emit(const platform::LogLine&) override {}
};

// Takes its own copy of the times, so sorting leaves the caller's order alone. An even count would
// give the upper of the two middle values (of 4 values, index 2), and an empty vector has no
// element to return, so at least one run is required.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

struct Board {
    Board() {
        scene.Create<ErrorLogger>(log, crashReporter);
        maps = &scene.Create<MapManager>();
        const ModelCatalogue catalogue = ModelCatalogue::Load(ModelCatalogue::BesideProgram());
        scene.Create<MaterialManager>(catalogue.materials, catalogue.roles);
        models = &scene.Create<ModelManager>();
        models->modelsParent = &scene.Create<engine::SceneObject>("Models");
        // The templates go in before the board's content is applied, since that content, the
        // people and the generators are all set up against this model manager.
        models->AddTemplates(catalogue);
        BoardContent board = BoardContent::Load(BoardContent::BesideProgram());
        board.ApplyTo(*maps, *models);
        scene.Create<NameGenerator>(
            NameGenerator::Read(platform::Files(platform::ContentFolder() / "names")));
        scene.Create<ColorGenerator>(ColorGenerator::Read(platform::Files(platform::ContentFolder())));
        scene.Create<PersonGenerator>(board.People(*models));
        board.generators.ApplyTo(dungeon, *models);
        board.generators.ApplyTo(tavern, *models);
        board.generators.ApplyTo(town, *models);
        board.generators.ApplyTo(forest, *models);
        // Checked after the content is read and applied to all four generators, so a problem
        // listed at any of those steps ends the program before anything is timed.
        if (!board.problems.empty() || !board.generators.problems.empty()) {
            std::fprintf(stderr, "the board's content has problems\n");
            std::exit(1);
        }
        scene.Start();
    }

    // A fresh preview, the last one's entities gone.
    void Fresh(MapGenerator& generator) {
        // The tick comes after the clearing so that work the scene leaves to a frame is done here,
        // and not inside the next timed run.
        generator.ClearPreview();
        scene.Tick();
        maps->PrepForGeneration();
    }

    // The scene is built from the clock and the log, so both are declared above it: members are
    // made in this order and destroyed in reverse, which keeps them alive for as long as the
    // scene.
    NoDiagnostics log;
    platform::MemoryCrashReporter crashReporter;
    engine::SystemClock clock;
    engine::Scene scene{clock, log};
    // Null until the constructor's body fills them in. The generators below are created by their
    // initializers, so they already exist when that body runs.
    MapManager* maps = nullptr;
    ModelManager* models = nullptr;
    DungeonGenerator& dungeon = scene.Create<DungeonGenerator>();
    TavernGenerator& tavern = scene.Create<TavernGenerator>();
    TownGenerator& town = scene.Create<TownGenerator>();
    ForestGenerator& forest = scene.Create<ForestGenerator>();
};

// The time of work alone, in milliseconds, each run after its own untimed preparation.
double MedianMs(const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        prepare();
        // The clock starts only after prepare has returned, so clearing an old preview never
        // counts towards the figure.
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return Median(times);
}

// A ratio above 1 means slower than the anchor: 12 ms against 8 ms prints 1.500.
void Line(const std::string& what, double value, double baseline, const char* baselineWhat) {
    std::printf("%-58s %9.3f ms  ratio %6.3f  (anchor: %s %.3f ms)\n", what.c_str(), value, value / baseline,
                baselineWhat, baseline);
}

void Measure(Board& board, MapGenerator& generator, const MapGenerator::Choices& options, uint32_t seed,
             const std::string& label) {
    const auto generate = [&] {
        // A new source from the same seed on every call makes each run draw the same numbers, so
        // all runs build the same map. The scope is declared after the source and therefore ends
        // before it does.
        GeneratorRandomSource random(seed);
        RandomSource::Scope scope(random);
        if (const MapGenerator::Failure failure = generator.GenerateMap(options)) {
            std::fprintf(stderr, "%s failed: %s\n", label.c_str(), failure->c_str());
            std::exit(1);
        }
    };
    // What one generation writes: its tiles and its entities' templates and squares.
    board.Fresh(generator);
    generate();
    // Squares and texts are kept by value because the preview they are read from is cleared before
    // each later run.
    std::vector<std::pair<Square, std::string>> tiles;
    for (const MapPiece* piece : board.maps->CurrentPieces()) {
        tiles.emplace_back(Square(piece->PositionInt()), piece->TileText());
    }
    std::vector<std::pair<engine::Vector2Int, const ModelTemplate*>> things;
    for (const Entity* entity : generator.entities) {
        // The template is looked up by the entity's model, not taken from the entity, so it can
        // still be used once the entity is gone. The replay below dereferences it, so every model
        // placed must be known to the model manager.
        things.emplace_back(entity->PositionInt(), board.models->GetTemplate(entity->model));
    }

    // Both measurements start from the same fresh preview, so the ratio compares generating a map
    // with merely writing its known result.
    const double generating = MedianMs([&] { board.Fresh(generator); }, generate);
    const double writing = MedianMs([&] { board.Fresh(generator); },
                                    [&] {
                                        for (const auto& [square, text] : tiles) {
                                            board.maps->Set(square, text);
                                        }
                                        for (const auto& [square, thing] : things) {
                                            generator.PlaceEntity(square, *thing);
                                        }
                                    });
    Line(label + " GenerateMap", generating, writing, "Set + PlaceEntity");

    // The last writing run left a replayed copy on the grid, so the map is generated again and the
    // saving is measured on the generator's own result.
    board.Fresh(generator);
    generate();
    // Nothing is prepared between the runs: each one saves the same preview again.
    const double saving = MedianMs([] {},
                                   [&] {
                                       if (!generator.SaveChanges("Bench")) {
                                           std::exit(1);
                                       }
                                   });
    // The anchor does the saving in plain steps, one record for the map and one save per entity,
    // over the same tiles and entities as the runs above.
    const double plain = MedianMs([] {},
                                  [&] {
                                      if (!board.maps->SaveChange()) {
                                          std::exit(1);
                                      }
                                      for (Entity* entity : generator.entities) {
                                          entity->Save();
                                      }
                                  });
    Line(label + " Save records (" + std::to_string(things.size()) + " things, " +
             std::to_string(tiles.size()) + " tiles)",
         saving, plain, "SaveChange + Entity.Save");
}

} // namespace

int main() {
    Board board;
    // The label repeats the choices by hand, so the two have to be changed together. The fixed
    // seeds, one per generator, keep the maps comparable from one run of the program to the next.
    Measure(board, board.dungeon, {{"Size", "large"}, {"Hallway Length", "long"}}, 1, "dungeon large long");
    Measure(board, board.forest, {{"Size", "large"}, {"Density", "dense"}}, 2, "forest large dense");
    Measure(board, board.town, {{"Size", "large"}}, 3, "town large");
    Measure(board, board.tavern, {{"Size", "large"}}, 4, "tavern large");
    return 0;
}
