/*
 * Builds the board in one constructor: managers and content first, then the scene's start, the
 * tiles, the things by place records, and last the lighting's reload and the viewers' vision.
 * Layout works from the coordinates alone, so the painted tiles, the list of floor squares and the
 * door's square agree without a stored grid. The public members then give a benchmark the viewers,
 * lights and door to work on.
 */
#pragma once

// The vision benchmark's board: a dark 100 x 100 map of rooms and corridors with 300 things on
// it, 20 of them lit lights, and a door, seen by 6 characters in shared mode, on the system clock.
// Header only, for the benchmarks that time work on it.
#include "board/BoardContent.h"
#include "board/LightSource.h"
#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "board/MaterialManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "platform/DiagnosticLog.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/Openable.h"
#include "rules/SaveableBehaviour.h"
#include "sync/ChangeData.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "util/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace talemoot::bench::vision {

using engine::RectInt;
using engine::Vector2Int;

inline constexpr int32_t side = 100;
inline constexpr int viewerCount = 6;
inline constexpr int lightCount = 20;
inline constexpr int thingCount = 300;

// Loaded on the first call and kept, so later boards in the same process don't read the catalogue
// again.
inline const ModelCatalogue& Catalogue() {
    static const ModelCatalogue catalogue = ModelCatalogue::Load(ModelCatalogue::BesideProgram());
    return catalogue;
}

// Rooms of 9 x 9 squares inside walls, with a doorway in the middle of each room's south and west
// wall; a third of the 10 x 10 cells are corridors instead, a cross of floor one square wide.
enum class Square { none, floor, wall };
// A room cell draws just its own south and west walls; its other two sides are the walls of the
// next cells, or mostly empty squares where the next cell is a corridor. In cell (1, 0), (10, 4)
// is wall, (10, 5) the west doorway and (11, 4) floor.
inline Square Layout(int32_t x, int32_t y) {
    const int32_t i = x % 10;
    const int32_t j = y % 10;
    // True for 34 of the 100 cells, those on every third diagonal: in cell (0, 0), (5, 3) is floor
    // and (4, 3) nothing.
    if ((x / 10 + y / 10) % 3 == 0) {
        return i == 5 || j == 5 ? Square::floor : Square::none;
    }
    if ((i == 0 && j != 5) || (j == 0 && i != 5)) {
        return Square::wall;
    }
    return Square::floor;
}

// A floor square beside the square, or the square itself when none is.
inline Vector2Int FloorBeside(Vector2Int square) {
    // The first match wins, so east is preferred, then west, north and south.
    for (const Vector2Int step : {Vector2Int{1, 0}, Vector2Int{-1, 0}, Vector2Int{0, 1}, Vector2Int{0, -1}}) {
        if (Layout(square.x + step.x, square.y + step.y) == Square::floor) {
            return square + step;
        }
    }
    return square;
}

// The open game's board on a scene: the map, the things, the viewers and the light.
struct Board {
    Board() {
        scene.Create<ErrorLogger>(log, crashReporter);
        maps = &scene.Create<MapManager>();
        scene.Create<MaterialManager>(Catalogue().materials);
        models = &scene.Create<ModelManager>();
        models->AddTemplates(Catalogue());
        play = &scene.Create<PlayManager>();
        auto game = std::make_shared<Game>();
        game->id = "bench-game";
        game->dm_player_id = "gm-1";
        for (int i = 0; i < viewerCount; ++i) {
            // These ids, p-0 to p-5, are the player_id values the viewers' records carry below.
            game->players.push_back(Player{"p-" + NumberText::Format(i), "Player"});
        }
        play->currentGame = game;
        lighting = &scene.Create<LightingManager>();
        BoardContent content = BoardContent::Load(BoardContent::BesideProgram());
        content.ApplyTo(*maps, *models);
        content.ApplyTo(*lighting);
        scene.Start();

        maps->visibleMap->lighting = {LightLevel::darkness, 22, false};
        maps->visibleMap->visionSetting = VisionSetting::shared;
        for (int32_t x = 0; x < side; ++x) {
            for (int32_t y = 0; y < side; ++y) {
                const Square square = Layout(x, y);
                // Empty squares are skipped, so the map has no tile there.
                if (square != Square::none) {
                    maps->DoSet({x, y}, square == Square::wall ? "stone_wall:0::i" : "stone_floor:0:", true);
                }
            }
        }
        std::vector<Vector2Int> floors;
        for (int32_t x = 0; x < side; ++x) {
            for (int32_t y = 0; y < side; ++y) {
                if (Layout(x, y) == Square::floor) {
                    floors.push_back({x, y});
                }
            }
        }
        // Shuffling the list and taking its first entries gives each thing a floor square of its
        // own. The layout has 6,124 floor squares, well above the 300 needed; a larger thingCount
        // must stay within that.
        std::shuffle(floors.begin(), floors.end(), random);
        const std::vector<std::string> furniture{"chest", "barrel", "table", "rock", "backpack", "potion"};
        for (int i = 0; i < thingCount; ++i) {
            ChangeData record;
            record.Set("type", "place");
            record.Set("entity_id", NumberText::Format(100000000 + i));
            record.Set("map_id", "0");
            record.Set("position", floors[static_cast<std::size_t>(i)]);
            // The index decides the kind: 0 to 5 are viewers, 6 to 25 lights, 26 to 139 orcs and
            // goblins, 140 to 299 furniture. Viewers must come first, as the check after placing
            // relies on it.
            if (i < viewerCount) {
                record.Set("model", "adventurer");
                record.Set("player_id", "p-" + NumberText::Format(i));
            } else if (i < viewerCount + lightCount) {
                record.Set("model", i % 2 == 0 ? "torch" : "sconce");
            } else if (i < 140) {
                record.Set("model", i % 3 == 0 ? "orc" : "goblin");
            } else {
                record.Set("model", furniture[static_cast<std::size_t>(i) % furniture.size()]);
            }
            models->ProcessPlace(record);
            Entity* placed = models->GetEntity(NumberText::Format(100000000 + i));
            // A record that yields no entity is passed over, so viewers and lights can end up
            // shorter than their constants.
            if (placed == nullptr) {
                continue;
            }
            // Goes by the part and not the index, so a thing of another kind that carries a light
            // source would be lit and listed too.
            if (auto* source = SaveableBehaviour::PartOf<LightSource>(*placed)) {
                source->Set(true);
                lights.push_back(placed);
            }
            // The index test keeps out other characters that are not among the viewers.
            if (auto* character = dynamic_cast<Character*>(placed); character && i < viewerCount) {
                character->friendly = true;
                viewers.push_back(character);
            }
        }
        // A closed door beside the third viewer.
        if (viewers.size() > 2) {
            // One past the last thing's id, 100000300, so it clashes with none of them.
            const std::string id = NumberText::Format(100000000 + thingCount);
            ChangeData record;
            record.Set("type", "place");
            record.Set("entity_id", id);
            record.Set("map_id", "0");
            record.Set("position", FloorBeside(viewers[2]->PositionInt()));
            record.Set("model", "wooden_door");
            models->ProcessPlace(record);
            if (Entity* placed = models->GetEntity(id)) {
                // Stays null when there are too few viewers, the door isn't placed or it has no
                // Openable part, so check it before use.
                door = SaveableBehaviour::PartOf<Openable>(*placed);
            }
        }
        // Runs once the tiles, things and switched-on lights are all in place, so the reload works
        // on the finished board.
        lighting->Reload();
        if (!viewers.empty()) {
            play->SetActiveEntity(viewers.front());
        }
        lighting->SetVisionToggle(true);
        viewerSquares.clear();
        for (const Character* viewer : viewers) {
            // Kept in step with viewers: viewerSquares[i] is where viewers[i] stood when the board
            // was finished.
            viewerSquares.push_back(viewer->PositionInt());
        }
    }

    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    engine::SystemClock clock;
    // Declared after the log and clock it is given, so it is built after them and destroyed before
    // them.
    engine::Scene scene{clock, log};
    MapManager* maps = nullptr;
    ModelManager* models = nullptr;
    PlayManager* play = nullptr;
    LightingManager* lighting = nullptr;
    std::vector<Entity*> lights;
    std::vector<Character*> viewers;
    std::vector<Vector2Int> viewerSquares;
    Openable* door = nullptr;
    // The fixed seed gives the same shuffle on each run with the same standard library, so timings
    // compare like boards. The initialiser runs before the constructor body, although the member
    // comes last.
    std::mt19937 random{20261229};
};

} // namespace talemoot::bench::vision
