// The map data of a 100 by 100 grid of 20 tile texts: encoding the grid (SaveChange) and
// decoding it, each beside zlib alone on the same raw bytes, and showing the map with its tile
// objects beside decoding alone: shown again (its tiles from the pools) and shown first (every
// tile made). The closing lines give each figure's ratio to its anchor, from the same run; with
// --benchmark_repetitions=N, from the fastest of the N runs of each.

#include "FloorTile.h"
#include "board/MapData.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/MaterialManager.h"
#include "board/ModelTemplate.h"
#include "engine/Clock.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <zlib.h>

namespace {

using namespace talemoot;

constexpr int side = 100;

struct Board {
    Board() {
        bench::MakeFloorTile(scene, floor);
        maps.AddTemplates({&floor});
        scene.Start();
        maps.maxMapDimension = side;
        // Twenty texts: four angles of five colours.
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int kind = (x * 7 + y * 3) % 20;
                maps.Set({x, y}, "floor:" + std::to_string(kind % 4) + ":Stone,0." +
                                     std::to_string(kind / 4 + 1) + ",0.5,0.5");
            }
        }
        record = *maps.SaveChange();
        gzip = *record.GetData();
        std::string error;
        raw = *MapData::Decompress(gzip, error);
        maps.ProcessAddMap([&] {
            ChangeData add = record;
            add.Set("type", "add_map");
            add.Set("name", "Bench");
            add.Set("map_id", "1");
            return add;
        }());
        ChangeData empty;
        empty.Set("type", "add_map");
        empty.Set("name", "Empty");
        empty.Set("map_id", "2");
        maps.ProcessAddMap(empty);
    }

    engine::SystemClock clock;
    platform::StderrDiagnosticLog log;
    engine::Scene scene{clock, log};
    MapManager& maps = scene.Create<MapManager>();
    ModelTemplate floor;
    ChangeData record;
    std::vector<std::uint8_t> gzip;
    std::vector<std::uint8_t> raw;
};

Board& TheBoard() {
    static Board board;
    return board;
}

void SaveChange(benchmark::State& state) {
    Board& board = TheBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.maps.SaveChange());
    }
    state.counters["gzip bytes"] = static_cast<double>(board.gzip.size());
    state.counters["raw bytes"] = static_cast<double>(board.raw.size());
}

// zlib by itself, as the map data uses it: one gzip stream at the best compression, into a buffer
// of its bound.
void ZlibCompressAlone(benchmark::State& state) {
    Board& board = TheBoard();
    for (auto _ : state) {
        z_stream stream{};
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(board.raw.size())));
        stream.next_in = board.raw.data();
        stream.avail_in = static_cast<uInt>(board.raw.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FINISH);
        deflateEnd(&stream);
        benchmark::DoNotOptimize(out.data());
    }
}

void Decoding(benchmark::State& state) {
    Board& board = TheBoard();
    for (auto _ : state) {
        std::string error;
        const auto raw = MapData::Decompress(board.gzip, error);
        benchmark::DoNotOptimize(MapData::Decode(*raw, error));
    }
}

// zlib by itself: the gzip stream into a buffer of the raw size, known beforehand.
void ZlibDecompressAlone(benchmark::State& state) {
    Board& board = TheBoard();
    for (auto _ : state) {
        z_stream stream{};
        inflateInit2(&stream, 15 + 16);
        std::vector<std::uint8_t> out(board.raw.size());
        stream.next_in = board.gzip.data();
        stream.avail_in = static_cast<uInt>(board.gzip.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        inflate(&stream, Z_FINISH);
        inflateEnd(&stream);
        benchmark::DoNotOptimize(out.data());
    }
}

void LoadWithTiles(benchmark::State& state) {
    Board& board = TheBoard();
    for (auto _ : state) {
        board.maps.Load("1");
        // The tiles beyond the pools' limit go at the end of the frame.
        state.PauseTiming();
        board.scene.Tick();
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(board.maps.CurrentPieces().size());
}

void LoadFreshTiles(benchmark::State& state) {
    Board& board = TheBoard();
    const std::size_t limit = board.maps.poolLimit;
    for (auto _ : state) {
        // An empty map shown with no pools leaves no tile to take: every tile is made.
        state.PauseTiming();
        board.maps.poolLimit = 0;
        board.maps.Load("2");
        board.maps.poolLimit = limit;
        board.scene.Tick();
        state.ResumeTiming();
        board.maps.Load("1");
    }
    state.counters["tiles"] = static_cast<double>(board.maps.CurrentPieces().size());
}

// Prints the runs as the console does, then each figure beside its anchor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter()
        : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the fastest of them: on a busy machine the least disturbed.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "min") {
                millis[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            }
        }
    }

    void PrintRatios() const {
        const auto ratio = [&](const char* what, const char* name, const char* anchor) {
            if (millis.contains(name) && millis.contains(anchor)) {
                std::printf("%-34s %9.3f ms  ratio %7.2f to %s %.3f ms\n", what, millis.at(name),
                            millis.at(name) / millis.at(anchor), anchor, millis.at(anchor));
            }
        };
        ratio("SaveChange", "SaveChange", "ZlibCompressAlone");
        ratio("decoding", "Decoding", "ZlibDecompressAlone");
        ratio("Load, tiles from the pools", "LoadWithTiles", "Decoding");
        ratio("Load, every tile made", "LoadFreshTiles", "Decoding");
        for (const char* name : {"LoadWithTiles", "LoadFreshTiles"}) {
            if (millis.contains(name)) {
                std::printf("%-34s %9.3f us a tile\n", name, millis.at(name) * 1e3 / (side * side));
            }
        }
    }

private:
    std::map<std::string, double> millis;
};

double Fastest(const std::vector<double>& times) {
    return *std::ranges::min_element(times);
}

} // namespace

BENCHMARK(SaveChange)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(ZlibCompressAlone)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(Decoding)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(ZlibDecompressAlone)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(LoadWithTiles)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(LoadFreshTiles)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
