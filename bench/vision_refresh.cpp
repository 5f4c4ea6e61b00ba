// One vision refresh of a dark 100 x 100 map of rooms and corridors with 300 things on it, 20 of
// them lit lights, and a door, seen by 6 characters in shared mode. Each figure is given with
// its ratio to the anchor: plain recursive shadow casting from the same 6 viewers over the same
// opacity grid, plus the same light rectangles, the least any refresh that must work out sight
// does. The anchor is timed beside each row, in turn with it in blocks of 20 runs, so that a
// change of the machine's load meets both.
//
// The refresh keeps each viewer's rays while the squares and the viewer stay as they were. The
// rows marked "cached" reuse them: with the occupancy up to date or stale (rebuilt first, as
// after a move), and after one viewer stepped beside itself and back (its rays alone cast
// again). The next three cast every viewer's rays: the same three with the kept rays dropped
// first (the first refresh of an opened game). Then the door beside a viewer closes or opens,
// and a tile beside a viewer is edited between floor and wall (the occupancy and the vision grid
// take the edited square; the edit itself is not timed): as the app does it, casting again the
// rays of the viewers whose rays read the changed square, and with every ray cast again.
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
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace talemoot;
using engine::RectInt;
using engine::Vector2Int;

constexpr int32_t side = 100;
constexpr int viewerCount = 6;
constexpr int lightCount = 20;
constexpr int thingCount = 300;
constexpr int runs = 200;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const ModelCatalogue& Catalogue() {
    static const ModelCatalogue catalogue = ModelCatalogue::Load(ModelCatalogue::BesideProgram());
    return catalogue;
}

// Rooms of 9 x 9 squares inside walls, with a doorway in the middle of each room's south and west
// wall; a third of the 10 x 10 cells are corridors instead, a cross of floor one square wide.
enum class Square { none, floor, wall };
Square Layout(int32_t x, int32_t y) {
    const int32_t i = x % 10;
    const int32_t j = y % 10;
    if ((x / 10 + y / 10) % 3 == 0) {
        return i == 5 || j == 5 ? Square::floor : Square::none;
    }
    if ((i == 0 && j != 5) || (j == 0 && i != 5)) {
        return Square::wall;
    }
    return Square::floor;
}

// A floor square beside the square, or the square itself when none is.
Vector2Int FloorBeside(Vector2Int square) {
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
        std::shuffle(floors.begin(), floors.end(), random);
        const std::vector<std::string> furniture{"chest", "barrel", "table", "rock", "backpack", "potion"};
        for (int i = 0; i < thingCount; ++i) {
            ChangeData record;
            record.Set("type", "place");
            record.Set("entity_id", NumberText::Format(100000000 + i));
            record.Set("map_id", "0");
            record.Set("position", floors[static_cast<std::size_t>(i)]);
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
            if (placed == nullptr) {
                continue;
            }
            if (auto* source = SaveableBehaviour::PartOf<LightSource>(*placed)) {
                source->Set(true);
                lights.push_back(placed);
            }
            if (auto* character = dynamic_cast<Character*>(placed); character && i < viewerCount) {
                character->friendly = true;
                viewers.push_back(character);
            }
        }
        // A closed door beside the third viewer.
        if (viewers.size() > 2) {
            const std::string id = NumberText::Format(100000000 + thingCount);
            ChangeData record;
            record.Set("type", "place");
            record.Set("entity_id", id);
            record.Set("map_id", "0");
            record.Set("position", FloorBeside(viewers[2]->PositionInt()));
            record.Set("model", "wooden_door");
            models->ProcessPlace(record);
            if (Entity* placed = models->GetEntity(id)) {
                door = SaveableBehaviour::PartOf<Openable>(*placed);
            }
        }
        lighting->Reload();
        if (!viewers.empty()) {
            play->SetActiveEntity(viewers.front());
        }
        lighting->SetVisionToggle(true);
        viewerSquares.clear();
        for (const Character* viewer : viewers) {
            viewerSquares.push_back(viewer->PositionInt());
        }
    }

    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    engine::SystemClock clock;
    engine::Scene scene{clock, log};
    MapManager* maps = nullptr;
    ModelManager* models = nullptr;
    PlayManager* play = nullptr;
    LightingManager* lighting = nullptr;
    std::vector<Entity*> lights;
    std::vector<Character*> viewers;
    std::vector<Vector2Int> viewerSquares;
    Openable* door = nullptr;
    std::mt19937 random{20261229};
};

// The anchor's grids over the map's bounds: present squares, opaque ones, and what a refresh
// writes, the level and whether a viewer sees the square.
struct Grids {
    int32_t width = side;
    int32_t height = side;
    std::vector<uint8_t> present;
    std::vector<uint8_t> opaque;
    std::vector<uint8_t> level;
    std::vector<uint8_t> seen;

    bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t At(int32_t x, int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

// Recursive shadow casting of one octant, unbounded: the rows from `row` out, between the start
// and end slopes.
void CastLight(Grids& grid, Vector2Int origin, int32_t row, float start, float end, int32_t xx, int32_t xy,
               int32_t yx, int32_t yy) {
    if (start < end) {
        return;
    }
    const int32_t radius = std::max(grid.width, grid.height);
    float newStart = 0;
    for (int32_t distance = row; distance <= radius; ++distance) {
        bool blocked = false;
        for (int32_t dx = -distance, dy = -distance; dx <= 0; ++dx) {
            const float leftSlope = (static_cast<float>(dx) - 0.5f) / (static_cast<float>(dy) + 0.5f);
            const float rightSlope = (static_cast<float>(dx) + 0.5f) / (static_cast<float>(dy) - 0.5f);
            if (start < rightSlope) {
                continue;
            }
            if (end > leftSlope) {
                break;
            }
            const int32_t x = origin.x + dx * xx + dy * xy;
            const int32_t y = origin.y + dx * yx + dy * yy;
            const bool inside = grid.Inside(x, y) && grid.present[grid.At(x, y)] != 0;
            if (inside) {
                grid.seen[grid.At(x, y)] = 1;
            }
            const bool wall = !inside || grid.opaque[grid.At(x, y)] != 0;
            if (blocked) {
                if (wall) {
                    newStart = rightSlope;
                    continue;
                }
                blocked = false;
                start = newStart;
            } else if (wall && distance < radius) {
                blocked = true;
                CastLight(grid, origin, distance + 1, start, leftSlope, xx, xy, yx, yy);
                newStart = rightSlope;
            }
        }
        if (blocked) {
            break;
        }
    }
}

void FieldOfView(Grids& grid, Vector2Int origin) {
    static constexpr int32_t octants[8][4] = {{1, 0, 0, 1},   {0, 1, 1, 0},   {0, -1, 1, 0}, {-1, 0, 0, 1},
                                              {-1, 0, 0, -1}, {0, -1, -1, 0}, {0, 1, -1, 0}, {1, 0, 0, -1}};
    if (grid.Inside(origin.x, origin.y)) {
        grid.seen[grid.At(origin.x, origin.y)] = 1;
    }
    for (const auto& o : octants) {
        CastLight(grid, origin, 1, 1.0f, 0.0f, o[0], o[1], o[2], o[3]);
    }
}

// The anchor's refresh: the table emptied and filled with the base level, the light rectangles,
// then each viewer's field of view.
void AnchorRefresh(Grids& grid, const std::vector<RectInt>& lightRects,
                   const std::vector<Vector2Int>& viewers) {
    std::fill(grid.level.begin(), grid.level.end(), uint8_t{0});
    std::fill(grid.seen.begin(), grid.seen.end(), uint8_t{0});
    for (const RectInt& rect : lightRects) {
        for (const auto& [grow, value] : {std::pair{8, uint8_t{1}}, std::pair{4, uint8_t{2}}}) {
            const int32_t x0 = std::max(rect.x - grow, 0);
            const int32_t y0 = std::max(rect.y - grow, 0);
            const int32_t x1 = std::min(rect.x + rect.width + grow, grid.width);
            const int32_t y1 = std::min(rect.y + rect.height + grow, grid.height);
            for (int32_t y = y0; y < y1; ++y) {
                for (int32_t x = x0; x < x1; ++x) {
                    uint8_t& level = grid.level[grid.At(x, y)];
                    if (grid.present[grid.At(x, y)] != 0 && level < value) {
                        level = value;
                    }
                }
            }
        }
    }
    for (const Vector2Int& viewer : viewers) {
        FieldOfView(grid, viewer);
    }
}

constexpr int blockRuns = 20;

// The median times of run, with prepare (not timed) before each, and of the anchor, timed in
// turn with it.
struct Timed {
    double seconds;
    double anchor;
};
template <typename A, typename P, typename F> Timed Beside(A&& anchor, P&& prepare, F&& run) {
    std::vector<double> times;
    std::vector<double> anchorTimes;
    for (int block = 0; block < runs / blockRuns; ++block) {
        for (int i = 0; i < blockRuns; ++i) {
            const double start = Now();
            anchor();
            anchorTimes.push_back(Now() - start);
        }
        for (int i = 0; i < blockRuns; ++i) {
            prepare();
            const double start = Now();
            run();
            times.push_back(Now() - start);
        }
    }
    return {Median(times), Median(anchorTimes)};
}

} // namespace

int main(int argc, char** argv) {
    // "fresh", "stale", "stepped", "first", "door" or "edit" alone runs only that refresh, many
    // times, for a profiler.
    const std::string only = argc > 1 ? argv[1] : "";
    if (Catalogue().models.empty() || !Catalogue().problems.empty()) {
        std::printf("the catalogue beside the program does not read: %s\n",
                    Catalogue().problems.empty() ? "no models" : Catalogue().problems.front().c_str());
        return 1;
    }
    Board board;
    LightingManager& lighting = *board.lighting;
    lighting.RefreshVisibility();
    if (lighting.VisionSetting() != VisionSetting::shared || board.viewerSquares.size() != viewerCount ||
        board.lights.size() != lightCount) {
        std::printf("the board is not as meant: mode %d, %zu viewers, %zu lights\n",
                    static_cast<int>(lighting.VisionSetting()), board.viewerSquares.size(),
                    board.lights.size());
        return 1;
    }

    Grids grid;
    const std::size_t squares = static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height);
    grid.present.assign(squares, 0);
    grid.opaque.assign(squares, 0);
    grid.level.assign(squares, 0);
    grid.seen.assign(squares, 0);
    for (const auto& [square, occupants] : board.models->EntitiesMap()) {
        if (occupants.empty() || !grid.Inside(square.x, square.y)) {
            continue;
        }
        grid.present[grid.At(square.x, square.y)] = 1;
        if (std::ranges::any_of(occupants,
                                [](const GenericEntity* thing) { return thing->ObscuresVision(); })) {
            grid.opaque[grid.At(square.x, square.y)] = 1;
        }
    }
    std::vector<RectInt> lightRects;
    for (const Entity* light : board.lights) {
        lightRects.push_back(light->RectInt());
    }

    // The second viewer steps to a floor square beside it and back, run by run (an even number).
    Character& walker = *board.viewers[1];
    const Vector2Int home = walker.PositionInt();
    const Vector2Int beside = FloorBeside(home);
    bool away = false;
    const auto step = [&] {
        away = !away;
        walker.SetPositionInt(away ? beside : home);
        board.models->MapUpdated();
    };
    // The door beside the third viewer opens and closes; the floor beside the fourth turns to
    // wall and back.
    const auto swing = [&] {
        board.door->Open = !board.door->Open;
    };
    const Vector2Int edited = FloorBeside(board.viewers[3]->PositionInt());
    bool walled = false;
    const auto edit = [&] {
        walled = !walled;
        board.maps->DoSet(edited, walled ? "stone_wall:0::i" : "stone_floor:0:", true);
    };
    const auto refresh = [&] {
        lighting.RefreshVisibility();
    };
    const auto forget = [&] {
        lighting.ForgetRays();
    };

    if (!only.empty()) {
        for (int i = 0; i < runs * 20; ++i) {
            if (only == "stepped") {
                step();
            } else if (only == "stale") {
                board.models->MapUpdated();
            } else if (only == "door") {
                swing();
            } else if (only == "edit") {
                edit();
            } else if (only == "first") {
                forget();
            }
            refresh();
        }
        return 0;
    }
    if (board.door == nullptr || edited == board.viewers[3]->PositionInt() || beside == home) {
        std::printf("the board is not as meant: no door, or no floor beside a viewer\n");
        return 1;
    }
    struct Row {
        const char* label;
        Timed timed;
    };
    const auto anchor = [&] {
        AnchorRefresh(grid, lightRects, board.viewerSquares);
    };
    const auto none = [] {
    };
    const std::vector<Row> rows{
        {"cached rays: occupancy fresh", Beside(anchor, none, refresh)},
        {"cached rays: occupancy stale (rebuilt first)", Beside(anchor, none,
                                                                [&] {
                                                                    board.models->MapUpdated();
                                                                    refresh();
                                                                })},
        {"cached rays but one: a viewer stepped", Beside(anchor, step, refresh)},
        {"first refresh (no rays kept): occupancy fresh", Beside(anchor, forget, refresh)},
        {"no rays kept: occupancy stale (rebuilt first)", Beside(anchor, forget,
                                                                 [&] {
                                                                     board.models->MapUpdated();
                                                                     refresh();
                                                                 })},
        {"no rays kept: a viewer stepped", Beside(
                                               anchor,
                                               [&] {
                                                   step();
                                                   forget();
                                               },
                                               refresh)},
        {"the door beside a viewer closed or opened", Beside(anchor, swing, refresh)},
        {"  the same, no rays kept", Beside(
                                         anchor,
                                         [&] {
                                             swing();
                                             forget();
                                         },
                                         refresh)},
        {"a tile beside a viewer edited (wall, floor)", Beside(anchor, edit, refresh)},
        {"  the same, no rays kept", Beside(
                                         anchor,
                                         [&] {
                                             edit();
                                             forget();
                                         },
                                         refresh)},
    };

    std::size_t present = 0;
    std::size_t seenByAnchor = 0;
    std::size_t seenByRefresh = 0;
    for (int32_t x = 0; x < grid.width; ++x) {
        for (int32_t y = 0; y < grid.height; ++y) {
            present += grid.present[grid.At(x, y)];
            seenByAnchor += grid.seen[grid.At(x, y)] != 0 && grid.level[grid.At(x, y)] != 0 ? 1u : 0u;
            seenByRefresh += lighting.Visible(Vector2Int{x, y}) ? 1u : 0u;
        }
    }
    std::printf("map %dx%d, %zu occupied squares, %zu placed things, %zu lit lights, %zu viewers, "
                "%d rays per half turn; median of %d runs\n",
                side, side, present, board.models->All().size(), board.lights.size(),
                board.viewerSquares.size(), lighting.numRays, runs);
    std::printf("seen and lit squares: refresh %zu, anchor %zu\n\n", seenByRefresh, seenByAnchor);
    std::printf("%-52s %9s    %s\n", "", "refresh", "anchor beside it: shadow casting + light rectangles");
    for (const Row& row : rows) {
        std::printf("%-52s %9.3f ms %9.3f ms   ratio %6.2f\n", row.label, row.timed.seconds * 1e3,
                    row.timed.anchor * 1e3, row.timed.seconds / row.timed.anchor);
    }
    return 0;
}
