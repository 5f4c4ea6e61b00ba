// Distance between two footprints in closed form beside the square-by-square minimum it
// replaces, for two square footprints of 1, 8 and 72 squares a side (72 is a large fog cloud).

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "rules/Entity.h"
#include "support/SquareDistance.h"

#include <benchmark/benchmark.h>

namespace {

using talemoot::engine::RectInt;

// A thing of that many squares a side at the origin.
struct Board {
    explicit Board(int32_t side) {
        thing.sizeVector = {side, side};
        thing.SetPositionInt({0, 0});
    }
    talemoot::engine::SystemClock clock;
    talemoot::platform::StderrDiagnosticLog log;
    talemoot::engine::Scene scene{clock, log};
    talemoot::Entity& thing = scene.Create<talemoot::Entity>("thing");
};

int32_t Side(benchmark::State& state) {
    return static_cast<int32_t>(state.range(0));
}

// A footprint of the same size beyond the thing's upper corner.
RectInt Footprint(benchmark::State& state) {
    return {Side(state) + 4, 3, Side(state), Side(state)};
}

void ClosedForm(benchmark::State& state) {
    Board board(Side(state));
    const RectInt other = Footprint(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.thing.Distance(other));
    }
}
BENCHMARK(ClosedForm)->Arg(1)->Arg(8)->Arg(72);

void Reference(benchmark::State& state) {
    Board board(Side(state));
    const RectInt other = Footprint(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(talemoot::testing::SquareBySquareDistance(board.thing.RectInt(), other));
    }
}
BENCHMARK(Reference)->Arg(1)->Arg(8)->Arg(72);

} // namespace

BENCHMARK_MAIN();
