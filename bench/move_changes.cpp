// The records of one move: a creature's 30-square path among 500 and 5,000 placed entities, 50 of
// them effect areas (five of those on the path), beside the same path among as many entities
// with no area, the baseline measured in the same run. The areas are plain ones that only
// watch, so what is measured is finding them and testing each step against them.

#include "board/ModelManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/Movement.h"
#include "rules/EffectArea.h"
#include "support/TestCreature.h"
#include "sync/LogManager.h"
#include "util/NumberText.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace talemoot;

constexpr int32_t pathSquares = 30;
constexpr int32_t areaCount = 50;
constexpr int movesPerRun = 200;
constexpr int runs = 5;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// entities things on the board, areas of them effect areas, and the creature that walks.
class Board {
public:
    Board(int32_t entities, int32_t areas) {
        for (int32_t i = 0; i < entities; ++i) {
            Entity& thing = i < areas ? scene.Create<EffectArea>("area") : scene.Create<Entity>("thing");
            thing.id = NumberText::Format(200000000 + i);
            thing.mapId = "0";
            thing.sizeVector = {2, 2};
            // Five areas stand on the path, the rest of the board around it.
            thing.SetPositionInt(i < 5 ? engine::Vector2Int{2 + 6 * i, 0}
                                       : engine::Vector2Int{(i * 7) % 97, 3 + (i * 13) % 97});
            models.Register(thing);
        }
        walker.id = "100000001";
        walker.mapId = "0";
        walker.SetPositionInt({0, 0});
        models.Register(walker);
        std::vector<Movement> steps;
        for (int32_t x = 0; x < pathSquares; ++x) {
            Movement step;
            step.position = {x, 0};
            step.movesUsed = x;
            steps.push_back(step);
        }
        path = Movement::Along(std::move(steps));
    }

    // The best of the runs, in seconds per move.
    double SecondsPerMove() {
        double best = 1e9;
        for (int run = 0; run < runs; ++run) {
            const double start = Now();
            for (int move = 0; move < movesPerRun; ++move) {
                std::vector<ChangeData> changes;
                LogManager::MoveChanges(walker, path, false, changes);
                if (changes.size() != 2) {
                    std::fprintf(stderr, "unexpected records: %zu\n", changes.size());
                }
            }
            best = std::min(best, (Now() - start) / movesPerRun);
        }
        return best;
    }

private:
    engine::SystemClock clock;
    platform::StderrDiagnosticLog log;
    engine::Scene scene{clock, log};
    ModelManager& models = scene.Create<ModelManager>();
    testing::TestCreature& walker = scene.Create<testing::TestCreature>("walker");
    Movement path;
};

void Measure(int32_t entities) {
    const double baseline = Board(entities, 0).SecondsPerMove();
    const double withAreas = Board(entities, areaCount).SecondsPerMove();
    std::printf("%6d entities, no area:   %9.2f us a move  %7.3f us a step\n", entities, baseline * 1e6,
                baseline * 1e6 / pathSquares);
    std::printf("%6d entities, %d areas: %9.2f us a move  %7.3f us a step  ratio %5.2f\n", entities,
                areaCount, withAreas * 1e6, withAreas * 1e6 / pathSquares, withAreas / baseline);
}

} // namespace

int main() {
    Measure(500);
    Measure(5000);
    return 0;
}
