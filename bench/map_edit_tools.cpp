// A box stroke of 20 by 20 squares, redrawn from the last recorded version on every new square,
// on a 100 by 100 map and on an empty one: the time of one Drag beside one RestoreVersion of the
// unchanged grid (the baseline, measured in the same run), and the time of the stroke's DragEnd
// with its RecordUndo.

#include "FloorTile.h"
#include "board/MapEditTools.h"
#include "board/MapManager.h"
#include "board/MaterialManager.h"
#include "board/ModelTemplate.h"
#include "engine/Clock.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "screens/editor/EditMapView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using namespace talemoot;

constexpr int side = 100;
constexpr int strokeSide = 20;
constexpr int runs = 5;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The best of the runs of count steps, in seconds per step.
template <typename Step> double SecondsPerStep(int count, Step step) {
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        const double start = Now();
        for (int i = 0; i < count; ++i) {
            step(i);
        }
        best = std::min(best, (Now() - start) / count);
    }
    return best;
}

class Board {
public:
    explicit Board(bool filled) {
        bench::MakeFloorTile(scene, floor);
        maps.AddTemplates({&floor});
        scene.Start();
        for (int x = 0; filled && x < side; ++x) {
            for (int y = 0; y < side; ++y) {
                maps.Set({x, y}, "floor:0:");
            }
        }
        maps.RecordUndo();
        EditMapView::SetEditing(true);
        EditMapView::selectedMapPieceString = "floor:1:";
        tool.DragStart(start);
    }
    ~Board() { EditMapView::SetEditing(false); }

    // The stroke's pointer moves between two squares of its far corner, so that every move draws
    // the whole 20 by 20 box (or all but its last row).
    Square Along(int i) const { return {start.x + strokeSide - 1, start.y + strokeSide - 1 - i % 2}; }

    engine::SystemClock clock;
    platform::StderrDiagnosticLog log;
    engine::Scene scene{clock, log};
    MapManager& maps = scene.Create<MapManager>();
    EditMapView& editor = scene.Create<EditMapView>();
    MapBoxTool& tool = editor.boxTool;
    ModelTemplate floor;
    Square start{40, 40};
};

void Measure(bool filled) {
    Board board(filled);
    const char* map = filled ? "100x100 map" : "empty map  ";
    const double restore = SecondsPerStep(200, [&](int) { board.maps.RestoreVersion(); });
    const double drag = SecondsPerStep(200, [&](int i) { board.tool.Drag(board.Along(i + 1)); });
    // Each stroke's end is undone after it, outside the time, so every end records onto the same
    // version.
    double end = 1e9;
    for (int run = 0; run < runs; ++run) {
        double total = 0;
        for (int i = 0; i < 20; ++i) {
            board.tool.Drag(board.Along(i));
            const double at = Now();
            board.tool.DragEnd({board.start.x + strokeSide - 1, board.start.y + strokeSide - 1});
            total += Now() - at;
            board.maps.Undo();
        }
        end = std::min(end, total / 20);
    }
    std::printf("%s RestoreVersion (unchanged grid): %10.2f us\n", map, restore * 1e6);
    std::printf("%s Drag of a 20x20 box stroke:      %10.2f us  ratio %6.2f\n", map, drag * 1e6,
                drag / restore);
    std::printf("%s DragEnd with RecordUndo:         %10.2f us  ratio %6.2f\n", map, end * 1e6,
                end / restore);
    std::printf("%s tiles after the last undo:       %9zu\n", map, board.maps.CurrentPieces().size());
}

} // namespace

int main() {
    Measure(true);
    Measure(false);
    return 0;
}
