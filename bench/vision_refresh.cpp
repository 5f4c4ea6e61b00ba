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
#include "VisionBoard.h"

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
using namespace talemoot::bench::vision;

constexpr int runs = 200;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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
