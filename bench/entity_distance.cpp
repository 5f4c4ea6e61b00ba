// Distance between two footprints in closed form beside the square-by-square minimum it
// replaces, for two square footprints of 1, 8 and 72 squares a side (72 is a large fog cloud).

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "rules/Entity.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <limits>

namespace {

using talemoot::engine::RectInt;

// The smallest distance over every pair of squares.
int32_t SquareBySquare(const RectInt& a, const RectInt& b) {
    int32_t best = std::numeric_limits<int32_t>::max();
    for (int32_t ax = a.x; ax < a.xMax(); ++ax) {
        for (int32_t ay = a.y; ay < a.yMax(); ++ay) {
            for (int32_t bx = b.x; bx < b.xMax(); ++bx) {
                for (int32_t by = b.y; by < b.yMax(); ++by) {
                    best = std::min(best, std::max(std::abs(ax - bx), std::abs(ay - by)));
                }
            }
        }
    }
    return best;
}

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
        benchmark::DoNotOptimize(SquareBySquare(board.thing.RectInt(), other));
    }
}
BENCHMARK(Reference)->Arg(1)->Arg(8)->Arg(72);

} // namespace

BENCHMARK_MAIN();
