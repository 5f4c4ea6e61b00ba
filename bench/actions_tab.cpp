// The actions tab during a replay at fast-forward: 1,000 logs, each a hit-point change of the
// listed character and its chat line, applied in one frame while the tab shows a level-20 wizard
// of about 40 abilities, against the same logs with the tab hidden in the same run. The scene
// holds the objects the tab and the logs use (not the whole app): the log, the registry with the
// build's catalogue, the play state, the spell catalogue and the tab itself on a phone-sized
// canvas. The character and its map come in by records, as from the server.

#include "ReplayFrame.h"
#include "platform/ContentFolder.h"
#include "rules/Character.h"
#include "screens/play/ActionsView.h"
#include "spells/SpellContent.h"
#include "spells/SpellManager.h"
#include "sync/ChangeData.h"
#include "sync/Log.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

using namespace talemoot;
using bench::ReplayFigure;

constexpr int runs = 7;

// The map, then the player's wizard: level 20, evocation, with cantrips and prepared spells.
Log Opening() {
    std::vector<ChangeData> changes = bench::ReplayMapAndHero();
    ChangeData level;
    level.Set("type", "modify");
    level.Set("entity_id", bench::replayHeroId);
    level.Set("intelligence", 18);
    level.Set("Wizard",
              "level:20;Arcane Tradition:Evocation;Cantrips:Fire Bolt,Light,Mage Hand,Minor Illusion;"
              "prepared_spells:Magic Missile,Shield,Sleep,Burning Hands,Detect Magic,Misty Step,Web,"
              "Fireball,Lightning Bolt,Counterspell,Fly,Haste,Dimension Door,Ice Storm,Cone of Cold,"
              "Wall of Force,Chain Lightning,Teleport,Sunburst,Meteor Swarm");
    changes.push_back(level);
    return bench::ReplayLog(0, std::move(changes));
}

// A fresh scene per run, so both cases start alike; the frame that applies the logs is timed, and
// the abilities the tab lists are counted.
ReplayFigure Replay(const std::filesystem::path& folder, bool shown) {
    bench::ReplayScene run(folder);
    run.scene.Create<SpellManager>(SpellContent::Load(platform::ContentFolder() / "spells.json").spells);
    run.AddRegistry();
    auto& view = run.scene.Create<ActionsView>();
    view.AttachView(run.panel);
    run.Open(Opening());
    run.scene.Tick();
    run.canvas.Update();
    run.panel.SetActive(shown);
    run.canvas.Update();
    run.scene.Tick();
    ReplayFigure figure = run.TimeFrame([&] { return view.Refreshes(); }, [&] { view.Refresh(); }, shown);
    figure.shown = view.Abilities().size();
    return figure;
}

} // namespace

int main() {
    if (bench::ReplayCatalogue().models.empty() || !bench::ReplayCatalogue().problems.empty()) {
        std::printf("the catalogue beside the program does not read\n");
        return 1;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "talemoot-bench-actions-tab";
    const ReplayFigure shown = bench::MedianReplay(runs, [&] { return Replay(folder, true); });
    const ReplayFigure hidden = bench::MedianReplay(runs, [&] { return Replay(folder, false); });
    std::filesystem::remove_all(folder);
    std::printf("1,000 logs at fast-forward in one frame (median of %d runs, fresh scene each):\n", runs);
    std::printf("  actions tab shown  (%zu abilities listed) %8.2f ms (processor %7.2f ms), %d rebuilds\n",
                shown.shown, shown.millis, shown.cpuMillis, shown.refreshes);
    std::printf("  actions tab hidden                        %8.2f ms (processor %7.2f ms), %d rebuilds\n",
                hidden.millis, hidden.cpuMillis, hidden.refreshes);
    std::printf("  shown is %.2fx hidden (processor %.2fx); one rebuild of the shown tab alone %.1f us\n",
                shown.millis / hidden.millis, shown.cpuMillis / hidden.cpuMillis, shown.refreshMicros);
    // A tab that listed nothing or missed the logs would make the figures meaningless.
    return shown.millis > 0 && hidden.millis > 0 && shown.shown >= 30 ? 0 : 1;
}
