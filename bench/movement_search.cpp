// The movement tool's search for reachable squares on a 100 by 100 map with walls, difficult
// terrain and creatures, for a budget of 6 (a medium creature's move), 12 (with a dash) and 100
// (the world-map party's), against a plain Dijkstra over the same step costs read into an array
// beforehand; and on open floor against a plain breadth-first flood. All in the same run.

#include "MedianTime.h"
#include "board/BoardContent.h"
#include "board/MapManager.h"
#include "board/MaterialManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "platform/DiagnosticLog.h"
#include "play/MovementManager.h"
#include "support/TestCreature.h"
#include "sync/ChangeData.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"
#include "util/Units.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <queue>
#include <string>
#include <vector>

namespace {

using namespace talemoot;
using engine::Vector2Int;

// Width and height of the square map; the cell index x * side + y depends on it as well.
constexpr int32_t side = 100;
constexpr int runs = 15;
const Vector2Int start{50, 50};

// In seconds.
double MedianSeconds(const std::function<void()>& work) {
    // MedianMicros gives microseconds; times are passed around in seconds here and turned back
    // only when printed.
    return bench::MedianMicros(runs, work) * 1e-6;
}

const ModelCatalogue& Catalogue() {
    // Loaded on the first call, which the first Board's constructor makes, so reading the
    // catalogue falls outside the timed work.
    static const ModelCatalogue catalogue = ModelCatalogue::Load(ModelCatalogue::BesideProgram());
    return catalogue;
}

// What one square does to the mover, read once for the baseline searches.
struct Cell {
    bool blocked = true;
    bool canStop = false;
    // The price of stepping onto the square, not off it.
    int32_t cost = 1;
};

// A board of floor, with walls, difficult terrain and creatures when furnished.
class Board {
public:
    // The cells are read last because CellAt asks the tool about the board as it stands at that
    // moment, with its walls, rocks, creatures and mover in place.
    explicit Board(bool furnished) {
        scene.Create<ErrorLogger>(log, crashReporter);
        maps = &scene.Create<MapManager>();
        scene.Create<MaterialManager>(Catalogue().materials);
        models = &scene.Create<ModelManager>();
        models->AddTemplates(Catalogue());
        BoardContent content = BoardContent::Load(BoardContent::BesideProgram());
        content.ApplyTo(*maps, *models);
        tool = &scene.Create<MovementManager>();
        scene.Start();
        for (int32_t x = 0; x < side; ++x) {
            for (int32_t y = 0; y < side; ++y) {
                // Walls every ten squares across and down, with a doorway every five.
                const bool wall = furnished && ((x % 10 == 0 && y % 5 != 2) || (y % 10 == 0 && x % 5 != 2));
                // For example (10, 4) is wall, since 10 % 10 is 0 and 4 % 5 is not 2, while (10,
                // 7) is a doorway because 7 % 5 is 2.
                maps->DoSet({x, y}, wall ? "stone_wall:0::i" : "stone_floor:0:", true);
            }
        }
        mover.id = "100000001";
        mover.mapId = "0";
        mover.friendly = true;
        mover.SetPositionInt(start);
        models->Register(mover);
        if (furnished) {
            // Rocks and creatures share this counter, so no number is used twice, and the two
            // bases keep their ids in separate ranges.
            int32_t next = 0;
            for (int32_t x = 1; x < side; ++x) {
                for (int32_t y = 1; y < side; ++y) {
                    // A fixed formula in place of random numbers, so the layout is the same in
                    // every run. (1, 5) gives 116 % 23 = 1, a rock; (1, 1) gives 48 % 23 = 2, a
                    // creature.
                    const int32_t pick = (x * 31 + y * 17) % 23;
                    // The wall lines are skipped whole, doorways included, so nothing placed here
                    // stands in a doorway.
                    if (x % 10 == 0 || y % 10 == 0 || Vector2Int{x, y} == start) {
                        continue;
                    }
                    if (pick == 0 || pick == 1) {
                        ChangeData record;
                        record.Set("type", "place");
                        record.Set("entity_id", NumberText::Format(200000000 + next++));
                        record.Set("map_id", "0");
                        record.Set("model", "rock");
                        record.Set("position", Vector2Int{x, y});
                        models->ProcessPlace(record);
                        // next has already moved on, hence the - 1: the first rock is placed as
                        // 200000000 and looked up under the same id. The result is used without a
                        // check, so the record must have been processed by now.
                        models->GetEntity(NumberText::Format(200000000 + next - 1))->obstructionType =
                            ObstructionType::difficultTerrain;
                    } else if (pick == 2) {
                        auto& creature = scene.Create<testing::TestCreature>("creature");
                        creature.id = NumberText::Format(300000000 + next++);
                        creature.mapId = "0";
                        // Sides alternate like the colours of a chessboard: the creature on (1, 1)
                        // is friendly, one on an odd sum is not.
                        creature.friendly = (x + y) % 2 == 0;
                        creature.SetPositionInt({x, y});
                        models->Register(creature);
                    }
                }
            }
        }
        models->MapUpdated();
        tool->SetMover(mover);
        // x outside and y inside gives the order Index and At expect, with (3, 7) at 307. Swapping
        // the loops would transpose the map for the baselines.
        for (int32_t x = 0; x < side; ++x) {
            for (int32_t y = 0; y < side; ++y) {
                cells.push_back(CellAt({x, y}));
            }
        }
    }

    Cell CellAt(Vector2Int square) const {
        const Obstruction obstruction = tool->GetObstruction(mover, square, {1, 1}, false, false);
        // Filled in the order of Cell's fields. Plain ground costs 1, and difficultTerrain is
        // added on top.
        return {obstruction.blocked, obstruction.canStop, 1 + obstruction.difficultTerrain};
    }
    const Cell* At(Vector2Int square) const {
        // Without the bounds test (0, 100) would give index 100, which is the cell of (1, 0).
        if (square.x < 0 || square.y < 0 || square.x >= side || square.y >= side) {
            return nullptr;
        }
        return &cells[static_cast<std::size_t>(square.x * side + square.y)];
    }

    // The tool's search: the squares the mover may stop on.
    std::size_t Search(int32_t movesLeft, int32_t budget) {
        return tool->PossibleMovements(movesLeft, budget, false, false).size();
    }

    // A plain Dijkstra over the cells read beforehand, eight directions: the squares within the
    // budget the mover may stop on.
    std::size_t Dijkstra(int32_t budget) const {
        // budget + 1 stands for not reached: it is more than any total the search accepts.
        std::vector<int32_t> best(cells.size(), budget + 1);
        using Item = std::pair<int32_t, Vector2Int>;
        // priority_queue keeps the greatest item on top, so the comparison is reversed to bring
        // out the cheapest square first.
        const auto later = [](const Item& a, const Item& b) {
            return a.first > b.first;
        };
        std::priority_queue<Item, std::vector<Item>, decltype(later)> queue(later);
        best[Index(start)] = 0;
        queue.push({0, start});
        std::size_t found = 0;
        while (!queue.empty()) {
            const auto [cost, square] = queue.top();
            queue.pop();
            // A square is queued again whenever a cheaper way to it turns up, and the old entry
            // stays behind. If it was queued at 5 and then at 4, the 4 is handled and the 5
            // dropped here, so no square is counted twice.
            if (cost > best[Index(square)]) {
                continue;
            }
            // canStop affects the count alone; a square the mover may only pass through is still
            // expanded below.
            if (square != start && cells[Index(square)].canStop) {
                ++found;
            }
            for (const Vector2Int direction : Units::directions) {
                const Vector2Int next = square + direction;
                const Cell* cell = At(next);
                if (!cell || cell->blocked) {
                    continue;
                }
                const int32_t total = cost + cell->cost;
                if (total <= budget && total < best[Index(next)]) {
                    best[Index(next)] = total;
                    queue.push({total, next});
                }
            }
        }
        return found;
    }

    // A plain breadth-first flood on open floor: every step costs one.
    std::size_t Flood(int32_t budget) const {
        // -1 marks a square not yet reached; other values are its distance in steps.
        std::vector<int32_t> seen(cells.size(), -1);
        std::deque<Vector2Int> queue{start};
        seen[Index(start)] = 0;
        std::size_t found = 0;
        while (!queue.empty()) {
            const Vector2Int square = queue.front();
            queue.pop_front();
            const int32_t cost = seen[Index(square)];
            // Squares at the full budget were counted when they were queued, but lead no further.
            if (cost >= budget) {
                continue;
            }
            for (const Vector2Int direction : Units::directions) {
                const Vector2Int next = square + direction;
                const Cell* cell = At(next);
                if (!cell || cell->blocked || seen[Index(next)] >= 0) {
                    continue;
                }
                // Marked on queueing, not on removal. As every step costs one, the first arrival
                // is the shortest, and the mark keeps the square from being queued twice. With
                // eight directions a budget of 6 covers 13 by 13 squares less the start, 168.
                seen[Index(next)] = cost + 1;
                ++found;
                queue.push_back(next);
            }
        }
        return found;
    }

    // Public so that main can time filling it again.
    std::vector<Cell> cells;

private:
    static std::size_t Index(Vector2Int square) {
        return static_cast<std::size_t>(square.x * side + square.y);
    }

    // Members are built in this order and destroyed in reverse: the clock and log must precede the
    // scene that is given them, and the scene must precede mover, which it creates.
    engine::SystemClock clock;
    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    engine::Scene scene{clock, log};
    MapManager* maps = nullptr;
    ModelManager* models = nullptr;
    MovementManager* tool = nullptr;
    testing::TestCreature& mover = scene.Create<testing::TestCreature>("mover");
};

// Both times come in seconds. A ratio above 1 means the tool's search took longer than the
// baseline.
void Line(const char* what, std::size_t squares, double seconds, std::size_t baselineSquares,
          double baselineSeconds, const char* baseline) {
    std::printf("%-28s %5zu squares %9.1f us   %-9s %5zu squares %8.1f us   ratio %6.1f\n", what, squares,
                seconds * 1e6, baseline, baselineSquares, baselineSeconds * 1e6, seconds / baselineSeconds);
}

} // namespace

int main() {
    Board furnished(true);
    const double readCells = MedianSeconds([&] {
        for (int32_t x = 0; x < side; ++x) {
            for (int32_t y = 0; y < side; ++y) {
                // Writes back what the constructor already read, so the Dijkstra runs below see
                // the same cells. This cost is printed on its own because their times leave it
                // out.
                furnished.cells[static_cast<std::size_t>(x * side + y)] = furnished.CellAt({x, y});
            }
        }
    });
    std::printf("walls, difficult terrain and creatures; reading all 10000 squares' costs once: %.1f us\n",
                readCells * 1e6);
    struct Budget {
        const char* name;
        int32_t movesLeft;
        int32_t budget;
    };
    // Only the dash row has a budget larger than the moves left.
    for (const Budget b : {Budget{"budget 6", 6, 6}, Budget{"budget 12 (6 and a dash)", 6, 12},
                           Budget{"budget 100 (the party)", 100, 100}}) {
        std::size_t squares = 0;
        std::size_t baseline = 0;
        // Each run overwrites the count, and printing both counts shows whether the two searches
        // agree on the squares.
        const double search = MedianSeconds([&] { squares = furnished.Search(b.movesLeft, b.budget); });
        const double dijkstra = MedianSeconds([&] { baseline = furnished.Dijkstra(b.budget); });
        Line(b.name, squares, search, baseline, dijkstra, "Dijkstra");
    }

    Board open(false);
    std::printf("open floor\n");
    for (const int32_t budget : {6, 12, 100}) {
        std::size_t squares = 0;
        std::size_t baseline = 0;
        const double search = MedianSeconds([&] { squares = open.Search(budget, budget); });
        // Flood ignores cell costs and canStop, so it is a match for the tool only on this
        // unfurnished board.
        const double flood = MedianSeconds([&] { baseline = open.Flood(budget); });
        const std::string name = "budget " + NumberText::Format(budget);
        Line(name.c_str(), squares, search, baseline, flood, "flood");
    }
    return 0;
}
