// The inventory window during a replay at fast-forward: 1,000 logs, each a hit-point change of the
// shown character and its chat line, applied in one frame while the window shows that character
// carrying 300 items, against the same logs with the window hidden in the same run. The scene
// holds the objects the window and the logs use (not the whole app): the log, the registry with
// the build's catalogue, the cameras, the play state and the window on a phone-sized canvas. The
// character and its things come in by records, as from the server.

#include "ReplayFrame.h"
#include "rules/Entity.h"
#include "sheets/inventory/ContainerView.h"
#include "sync/ChangeData.h"
#include "sync/Log.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace talemoot;
using bench::ReplayFigure;

constexpr int carried = 300;
constexpr int runs = 7;

// The map, then the player's fighter carrying the items.
Log Opening() {
    std::vector<ChangeData> changes = bench::ReplayMapAndHero();
    const std::vector<std::string> kinds{"longsword", "torch", "coin", "arrows", "pouch", "chain mail"};
    for (int at = 0; at < carried; ++at) {
        ChangeData item;
        item.Set("type", "place");
        item.Set("model", kinds[static_cast<std::size_t>(at) % kinds.size()]);
        item.Set("entity_id", std::to_string(1000 + at));
        item.Set("map_id", "1");
        item.Set("parent_id", bench::replayHeroId);
        changes.push_back(std::move(item));
    }
    return bench::ReplayLog(0, std::move(changes));
}

// A fresh scene per run, so both cases start alike; the frame that applies the logs is timed, and
// the things the window shows are counted.
ReplayFigure Replay(const std::filesystem::path& folder, bool shown) {
    bench::ReplayScene run(folder);
    run.AddRegistry();
    auto& view = run.scene.Create<InventoryView>();
    view.AttachView(run.panel);
    run.Open(Opening());
    view.SetActive(shown);
    run.scene.Tick();
    run.canvas.Update();
    run.scene.Tick();
    ReplayFigure figure = run.TimeFrame([&] { return view.Refreshes(); }, [&] { view.Refresh(); }, shown);
    for (const Entity* item : view.Contents()) {
        figure.shown += item->viewing ? 1 : 0;
    }
    return figure;
}

} // namespace

int main() {
    if (bench::ReplayCatalogue().models.empty() || !bench::ReplayCatalogue().problems.empty()) {
        std::printf("the catalogue beside the program does not read\n");
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "talemoot-bench-inventory";
    const ReplayFigure shown = bench::MedianReplay(runs, [&] { return Replay(folder, true); });
    const ReplayFigure hidden = bench::MedianReplay(runs, [&] { return Replay(folder, false); });
    std::filesystem::remove_all(folder);
    std::printf("1,000 logs at fast-forward in one frame (median of %d runs, fresh scene each):\n", runs);
    std::printf("  inventory shown  (%zu of %d things shown) %8.2f ms (processor %7.2f ms), %d refreshes\n",
                shown.shown, carried, shown.millis, shown.cpuMillis, shown.refreshes);
    std::printf("  inventory hidden                         %8.2f ms (processor %7.2f ms), %d refreshes\n",
                hidden.millis, hidden.cpuMillis, hidden.refreshes);
    std::printf("  shown is %.2fx hidden (processor %.2fx); one refresh of the shown window alone %.1f us\n",
                shown.millis / hidden.millis, shown.cpuMillis / hidden.cpuMillis, shown.refreshMicros);
    // A window that showed nothing or missed the logs would make the figures meaningless.
    return shown.millis > 0 && hidden.millis > 0 && shown.shown == static_cast<std::size_t>(carried) ? 0 : 1;
}
