// A catch-up at fast-forward: 1,000 logs applied in one frame of the app's own scene (headless)
// while 40 creatures are in initiative, with the turn strip and the initiative list shown against
// both hidden in the same run. Prints how often each was rebuilt in that frame, the frame's time
// and the time of one rebuild of each.

#include "AppScene.h"
#include "BenchFolder.h"
#include "HeadlessOptions.h"
#include "MedianTime.h"
#include "engine/Scene.h"
#include "platform/CredentialStore.h"
#include "platform/DiagnosticLog.h"
#include "play/Initiative.h"
#include "play/PlayManager.h"
#include "screens/play/InitiativeView.h"
#include "screens/play/PlayScreen.h"
#include "screens/play/TurnStatusView.h"
#include "sync/APIWrapper.h"
#include "sync/ChangeData.h"
#include "sync/Game.h"
#include "sync/Log.h"
#include "sync/LogManager.h"
#include "util/NumberText.h"

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace talemoot;
using Speed = LogManager::PlaybackSpeedValue;

constexpr int combatants = 40;
constexpr int logsPerFrame = 1000;
// Rounds of each case, alternating, so that both see the same state of the machine.
constexpr int rounds = 9;
const std::string gameId = "bench-game";
const Player gm{"gm-1", "Gwen"};

std::string CreatureId(int index) {
    return "1000" + NumberText::Format(static_cast<int32_t>(index));
}

Log MakeLog(int32_t id, std::vector<ChangeData> changes) {
    Log log;
    log.game_id = gameId;
    log.player_id = gm.id;
    log.log_id = id;
    log.created_at = 1798286400000 + int64_t{id} * 1000;
    log.changes = std::move(changes);
    return log;
}

// The first log: the goblins on the start map, all in initiative, the first one's turn.
Log Opening() {
    std::vector<ChangeData> changes;
    std::vector<Initiative> order;
    for (int index = 0; index < combatants; ++index) {
        ChangeData place;
        place.Set("type", "place");
        place.Set("model", "goblin");
        place.Set("entity_id", CreatureId(index));
        place.Set("map_id", "0");
        place.Set("position", engine::Vector2Int{index % 8, index / 8});
        changes.push_back(std::move(place));
        order.emplace_back(20 - index / 2, 25 - index / 2, CreatureId(index));
    }
    ChangeData game;
    game.Set("type", "game");
    game.Set("initiatives", order);
    game.Set("current_initiative", order.front().Id());
    changes.push_back(std::move(game));
    return MakeLog(0, std::move(changes));
}

// A goblin's hit points change, a creature in turn each log.
Log HitPointLog(int32_t id) {
    ChangeData modify;
    modify.Set("type", "modify");
    modify.Set("entity_id", CreatureId(id % combatants));
    modify.Set("hp", int32_t{1 + id % 7});
    return MakeLog(id, {std::move(modify)});
}

// The GM's app with the game open and loaded, the play screen shown.
struct OpenApp {
    explicit OpenApp(const std::filesystem::path& dataFolder)
        : app(bench::HeadlessOptions(dataFolder, credentials), log)
        , logs(*LogManager::instance)
        , list(*InitiativeView::instance)
        , strip(*TurnStatusView::instance) {
        auto game = std::make_shared<Game>();
        game->id = gameId;
        game->name = "Bench";
        game->dm_player_id = gm.id;
        game->players = {gm, Player{"p-1", "Ann"}, Player{"p-2", "Bob"}};
        app.api.currentPlayer = gm;
        app.play.viewPlayer = gm;
        app.play.currentGame = game;
        app.playScreen.SetActive(true);
        logs.OnConnect();
        logs.LogsRecieved({Opening()});
        logs.DoneRecieved();
        while (!logs.initialLoadComplete || logs.PlaybackSpeed() != Speed::notPlaying) {
            app.Frame();
        }
    }

    struct CatchUpTimes {
        double millis = 0;
        int listRebuilds = 0;
        int stripRefreshes = 0;
    };

    // The next 1,000 logs at fast-forward in one frame: its time, and the rebuilds in it.
    CatchUpTimes CatchUp(bool shown) {
        list.SetActive(shown);
        strip.SetActive(shown);
        app.Frame();
        const int before = list.Updates();
        const int stripBefore = strip.Refreshes();
        std::vector<Log> batch;
        for (int count = 0; count < logsPerFrame; ++count) {
            batch.push_back(HitPointLog(next++));
        }
        logs.PlaybackSpeed(Speed::ff);
        logs.LogsRecieved(std::move(batch));
        const auto start = std::chrono::steady_clock::now();
        app.Frame();
        const double millis =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (logs.LastProcessedLogId() != next - 1) {
            std::printf("the frame applied only up to log %d of %d\n", logs.LastProcessedLogId(), next - 1);
            std::exit(1);
        }
        // The strip's deferred refresh runs in the frame after.
        app.Frame();
        return {millis, list.Updates() - before, strip.Refreshes() - stripBefore};
    }

    platform::MemoryDiagnosticLog log;
    platform::MemoryCredentialStore credentials;
    app::AppScene app;
    LogManager& logs;
    InitiativeView& list;
    TurnStatusView& strip;
    int32_t next = 1;
};

} // namespace

int main(int argc, char** argv) {
    // The app's scene measures text and draws nothing: no window is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication qt(argc, argv);
    bench::Folder folder;
    OpenApp open(folder.path);
    if (open.list.Rows().size() < static_cast<std::size_t>(combatants)) {
        std::printf("the list shows %zu rows, not the %d combatants\n", open.list.Rows().size(), combatants);
        return 1;
    }
    std::vector<double> shownTimes;
    std::vector<double> hiddenTimes;
    OpenApp::CatchUpTimes most;
    OpenApp::CatchUpTimes mostHidden;
    for (int round = 0; round < rounds; ++round) {
        const auto shown = open.CatchUp(true);
        const auto hidden = open.CatchUp(false);
        shownTimes.push_back(shown.millis);
        hiddenTimes.push_back(hidden.millis);
        most.listRebuilds = std::max(most.listRebuilds, shown.listRebuilds);
        most.stripRefreshes = std::max(most.stripRefreshes, shown.stripRefreshes);
        mostHidden.listRebuilds = std::max(mostHidden.listRebuilds, hidden.listRebuilds);
        mostHidden.stripRefreshes = std::max(mostHidden.stripRefreshes, hidden.stripRefreshes);
    }
    open.list.SetActive(true);
    open.strip.SetActive(true);
    open.app.Frame();
    const double listRebuild = bench::MedianMicros(201, [&] { open.list.UpdateView(); });
    const double stripRefresh = bench::MedianMicros(201, [&] { open.strip.Refresh(); });
    const double shown = bench::Median(shownTimes);
    const double hidden = bench::Median(hiddenTimes);
    std::printf("%d logs at fast-forward in one frame, %d creatures in initiative (median of %d):\n",
                logsPerFrame, combatants, rounds);
    std::printf("  strip and list shown   %9.2f ms  rebuilds (most in any round): list %d, strip %d\n", shown,
                most.listRebuilds, most.stripRefreshes);
    std::printf("  strip and list hidden  %9.2f ms  rebuilds: list %d, strip %d\n", hidden,
                mostHidden.listRebuilds, mostHidden.stripRefreshes);
    std::printf("  shown is %.3fx hidden (goal: one rebuild of each, within 1.2x)\n", shown / hidden);
    std::printf(
        "one rebuild of the list of %zu rows: %.2f us; one refresh of the strip: %.2f us (medians of 201)\n",
        open.list.Rows().size(), listRebuild, stripRefresh);
    return 0;
}
