// The map data of a 100 by 100 grid of 20 tile texts: encoding the grid (SaveChange) and
// decoding it, each beside zlib alone on the same raw bytes, and showing the map with its tile
// objects beside decoding alone.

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

#include <benchmark/benchmark.h>
#include <string>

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

void ZlibCompressAlone(benchmark::State& state) {
    Board& board = TheBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(MapData::Compress(board.raw));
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

void ZlibDecompressAlone(benchmark::State& state) {
    Board& board = TheBoard();
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(MapData::Decompress(board.gzip, error));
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

} // namespace

BENCHMARK(SaveChange)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibCompressAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(Decoding)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibDecompressAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWithTiles)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
