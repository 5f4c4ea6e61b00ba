// A tap on a 100 by 100 board: 10,000 tiles and 300 things, each with its collider, under the
// main camera over a 1280 by 800 screen. The ray cast that finds a tap's target, the handler's
// search for the thing under a dragged one, and the same nearest hit found by a plain loop over
// every collider's box taken once beforehand, for the ratio.

#include "board/CameraManager.h"
#include "board/ModelManager.h"
#include "board/PointerHandler.h"
#include "engine/Clock.h"
#include "engine/Collider.h"
#include "engine/PointerDispatcher.h"
#include "engine/PointerSnapshot.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "rules/Entity.h"
#include "rules/Floor.h"
#include "util/Units.h"

#include <benchmark/benchmark.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using talemoot::engine::Vector2;
using talemoot::engine::Vector3;

struct Board {
    Board() {
        cameras.mainCamera.viewport = {0, 0, 1280, 800};
        for (int x = 0; x < 100; ++x) {
            for (int y = 0; y < 100; ++y) {
                auto& tile = scene.Create<talemoot::Floor>("tile");
                tile.transform.localPosition =
                    talemoot::Units::FT2M(talemoot::engine::Vector2Int{x, y}, {1, 1});
                auto& box = tile.AddComponent<talemoot::engine::BoxCollider>();
                box.size = {1.5f, 0.1f, 1.5f};
                box.center = {0, 0.05f, 0};
            }
        }
        for (int i = 0; i < 300; ++i) {
            auto& thing = scene.Create<talemoot::Entity>("thing");
            thing.id = std::to_string(100000000 + i);
            thing.SetPositionInt({(i * 7) % 100, (i * 13) % 100});
            thing.SetLayer("Entities");
            auto& box = thing.AddComponent<talemoot::engine::BoxCollider>();
            box.size = {0.8f, 1.2f, 0.8f};
            box.center = {0, 0.6f, 0};
            models.Register(thing);
        }
        scene.Start();
        // Over the middle of the board, the pointer on a thing standing there.
        cameras.FocusOn(talemoot::engine::Vector2Int{49, 47});
        const Vector3 at = cameras.mainCamera.WorldToScreenPoint(
            talemoot::Units::FT2M(talemoot::engine::Vector2Int{(150 * 7) % 100, (150 * 13) % 100}, {1, 1}));
        screen = {at.x, at.y};
        talemoot::engine::PointerSnapshot::Current().position = screen;
        dispatcher.cameras.assign(cameras.cameras.begin(), cameras.cameras.end());
    }

    talemoot::engine::SystemClock clock;
    talemoot::platform::StderrDiagnosticLog log;
    talemoot::engine::Scene scene{clock, log};
    talemoot::ModelManager& models = scene.Create<talemoot::ModelManager>();
    talemoot::CameraManager& cameras = scene.Create<talemoot::CameraManager>();
    talemoot::PointerHandler& handler = scene.Create<talemoot::PointerHandler>();
    talemoot::engine::PointerDispatcher dispatcher;
    Vector2 screen{0, 0};
};

void TapRaycast(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.dispatcher.TargetAt(board.scene, board.screen));
    }
}
BENCHMARK(TapRaycast)->Unit(benchmark::kMicrosecond);

void MouseHoverEntity(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.handler.MouseHoverEntity());
    }
}
BENCHMARK(MouseHoverEntity)->Unit(benchmark::kMicrosecond);

// The nearest hit among the colliders' boxes, taken once, by a loop with nothing else in it.
void PlainLoop(benchmark::State& state) {
    Board board;
    std::vector<talemoot::engine::Bounds> boxes;
    for (const talemoot::engine::SceneObject* object : board.scene.FindAll<talemoot::engine::SceneObject>()) {
        for (const talemoot::engine::Collider* collider :
             object->GetComponents<talemoot::engine::Collider>()) {
            boxes.push_back(collider->WorldBounds());
        }
    }
    const talemoot::engine::Ray ray = board.cameras.mainCamera.ScreenPointToRay(board.screen);
    for (auto _ : state) {
        float nearest = std::numeric_limits<float>::max();
        for (const talemoot::engine::Bounds& box : boxes) {
            if (const auto hit = talemoot::engine::RayHitsBounds(ray, box); hit && *hit < nearest) {
                nearest = *hit;
            }
        }
        benchmark::DoNotOptimize(nearest);
    }
}
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
