// The board camera's pan limit on a 100 by 100 board: 10,000 things on their squares, the camera
// panned off the board's corner so that every thing is looked at and the nearest one pulls the
// camera back; and the same limit's search written as a plain loop over the positions, for the
// ratio.

#include "board/CameraManager.h"
#include "board/ModelManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "rules/Entity.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace {

using talemoot::engine::Vector3;

struct Board {
    Board() {
        cameras.mainCamera.viewport = {0, 0, 1280, 800};
        for (int x = 0; x < 100; ++x) {
            for (int y = 0; y < 100; ++y) {
                auto& thing = scene.Create<talemoot::Entity>("thing");
                thing.id = std::to_string(100000000 + x * 100 + y);
                thing.SetPositionInt({x, y});
                models.Register(thing);
            }
        }
    }
    // Off the board's south-west corner.
    void PanAway() { cameras.FocusOn(Vector3{-40, 0, -40}); }

    talemoot::engine::SystemClock clock;
    talemoot::platform::StderrDiagnosticLog log;
    talemoot::engine::Scene scene{clock, log};
    talemoot::ModelManager& models = scene.Create<talemoot::ModelManager>();
    talemoot::CameraManager& cameras = scene.Create<talemoot::CameraManager>();
};

void CheckCameraOutOfRange(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        board.PanAway();
        board.cameras.CheckCameraOutOfRange();
        benchmark::DoNotOptimize(board.cameras.mainCamera.position);
    }
}
BENCHMARK(CheckCameraOutOfRange)->Unit(benchmark::kMicrosecond);

// The nearest of the positions taken once, by a loop with nothing else in it.
void PlainLoop(benchmark::State& state) {
    Board board;
    board.PanAway();
    const Vector3 focus = board.cameras.CameraFocusWorldPosition(&board.cameras.mainCamera);
    const std::vector<Vector3> positions = board.cameras.ComponentsVisibleForCamera(board.cameras.mainCamera);
    for (auto _ : state) {
        float best = 1e30f;
        for (const Vector3& p : positions) {
            best = std::min(best, glm::length(talemoot::engine::Vector2{p.x - focus.x, p.z - focus.z}));
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
