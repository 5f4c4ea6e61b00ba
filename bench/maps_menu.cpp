// The GM's maps menu shown over a game of 1,000 maps with a full list of recently used ones:
// one refresh of the menu (the rows rebuilt in recently-used order, then laid out) against
// building 1,000 plain rows of the same kind in map order and laying them out, in the same run.
// The scene holds what the menu reads: the maps, the play state and the stored settings.

#include "MedianTime.h"
#include "board/MapManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "platform/DiagnosticLog.h"
#include "platform/StoredSettings.h"
#include "play/PlayManager.h"
#include "screens/editor/MapsMenu.h"
#include "sync/ChangeData.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "ui/Canvas.h"
#include "ui/LayoutGroup.h"
#include "ui/MonospaceTextMetrics.h"
#include "util/NumberText.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace talemoot;

constexpr int mapCount = 1000;
constexpr int runs = 31;

} // namespace

int main() {
    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    platform::MemoryStoredSettings settings;
    engine::SystemClock clock;
    engine::Scene scene{clock, log};
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    canvas.SetScreenSize(390, 844);

    scene.Create<ErrorLogger>(log, crashReporter);
    auto& maps = scene.Create<MapManager>();
    maps.settings = &settings;
    auto& play = scene.Create<PlayManager>();
    play.currentGame = std::make_shared<Game>();
    play.currentGame->id = "bench-game";
    scene.Start();
    // Map "0" is the start map, shown; the others come by records, as from the server.
    for (int index = 1; index < mapCount; ++index) {
        ChangeData add;
        add.Set("type", "add_map");
        add.Set("map_id", NumberText::Format(static_cast<int32_t>(index)));
        add.Set("name", "Map number " + NumberText::Format(static_cast<int32_t>(index)));
        maps.ProcessAddMap(add);
    }
    for (int index = 1; index <= static_cast<int>(MapManager::numRecentlyUsed); ++index) {
        maps.AddRecent(NumberText::Format(static_cast<int32_t>(index * 37)));
    }

    MapsMenu menu(canvas);
    menu.Show();
    canvas.Update();
    const double refresh = bench::MedianMicros(runs, [&] {
        menu.Refresh();
        canvas.Update();
    });
    const std::size_t listed = menu.rows.size();
    menu.Hide();
    canvas.Update();

    // The baseline: the same rows in a plain column, in the maps' own order.
    ui::Widget& column = canvas.AddChild("Plain");
    column.SetLayoutGroup<ui::VerticalLayoutGroup>().childForceExpandWidth = true;
    std::vector<std::unique_ptr<MapsMenuRow>> plain;
    const double rows = bench::MedianMicros(runs, [&] {
        for (const auto& row : plain) {
            column.RemoveChild(row->background);
        }
        plain.clear();
        for (const Map* map : maps.Maps()) {
            plain.push_back(std::make_unique<MapsMenuRow>(column, "Row" + std::to_string(plain.size())));
            plain.back()->Initialize(*map);
        }
        canvas.Update();
    });

    std::printf("maps menu over %d maps, %zu recently used (median of %d runs, with layout):\n", mapCount,
                MapManager::numRecentlyUsed, runs);
    std::printf("  MapsMenu.Refresh (%zu rows)   %9.1f us\n", listed, refresh);
    std::printf("  %zu plain rows built          %9.1f us\n", plain.size(), rows);
    std::printf("  refresh is %.2fx the plain rows (goal: within 1.5x)\n", refresh / rows);
    // A menu that listed the wrong number of maps would make the figures meaningless.
    return listed == mapCount - 1 && plain.size() == mapCount ? 0 : 1;
}
