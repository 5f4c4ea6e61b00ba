// The inventory window during a replay at fast-forward: 1,000 logs, each a hit-point change of the
// shown character and its chat line, applied in one frame while the window shows that character
// carrying 300 items, against the same logs with the window hidden in the same run. The scene
// holds the objects the window and the logs use (not the whole app): the log, the registry with
// the build's catalogue, the cameras, the play state and the window on a phone-sized canvas. The
// character and its things come in by records, as from the server.

#include "MedianTime.h"
#include "board/AnimationManager.h"
#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "board/MaterialManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "play/EffectManager.h"
#include "play/PlayManager.h"
#include "rules/CharacterClassManager.h"
#include "rules/Entity.h"
#include "sheets/inventory/ContainerView.h"
#include "sync/ChangeData.h"
#include "sync/ChatHistory.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "sync/Log.h"
#include "sync/LogManager.h"
#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace talemoot;
using Clock = std::chrono::steady_clock;

constexpr int replayed = 1000;
constexpr int carried = 300;
constexpr int runs = 7;
const std::string gameId = "bench-game";
const std::string heroId = "101";

const ModelCatalogue& Catalogue() {
    static const ModelCatalogue catalogue = ModelCatalogue::Load(ModelCatalogue::BesideProgram());
    return catalogue;
}

Log MakeLog(std::int32_t id, std::vector<ChangeData> changes) {
    Log log;
    log.game_id = gameId;
    log.player_id = "p-1";
    log.created_at = 1767225600000 + std::int64_t{id} * 45000;
    log.log_id = id;
    log.changes = std::move(changes);
    return log;
}

// The map, then the player's fighter carrying the items.
Log Opening() {
    ChangeData map;
    map.Set("type", "add_map");
    map.Set("map_id", "1");
    map.Set("name", "Tower");
    map.Set("world", false);
    ChangeData current;
    current.Set("type", "set_current_map");
    current.Set("map_id", "1");
    ChangeData place;
    place.Set("type", "place");
    place.Set("model", "adventurer");
    place.Set("entity_id", heroId);
    place.Set("map_id", "1");
    place.Set("position", glm::ivec2(2, 2));
    place.Set("player_id", "p-1");
    place.Set("name", "Mira");
    place.Set("hp", 80);
    place.Set("hpMax", 90);
    std::vector<ChangeData> changes{map, current, place};
    const std::vector<std::string> kinds{"longsword", "torch", "coin", "arrows", "pouch", "chain mail"};
    for (int at = 0; at < carried; ++at) {
        ChangeData item;
        item.Set("type", "place");
        item.Set("model", kinds[static_cast<std::size_t>(at) % kinds.size()]);
        item.Set("entity_id", std::to_string(1000 + at));
        item.Set("map_id", "1");
        item.Set("parent_id", heroId);
        changes.push_back(std::move(item));
    }
    return MakeLog(0, std::move(changes));
}

// A hit on the fighter and its chat line.
Log Hit(std::int32_t id) {
    ChangeData modify;
    modify.Set("type", "modify");
    modify.Set("entity_id", heroId);
    modify.Set("hp", 40 + id % 40);
    ChangeData chat;
    chat.Set("type", "chat");
    chat.Set("message", "is struck by a falling stone.");
    chat.Set("subject", "Mira");
    chat.Set("chattype", "playerAction");
    return MakeLog(id, {modify, chat});
}

std::shared_ptr<Game> BenchGame() {
    auto game = std::make_shared<Game>();
    game->id = gameId;
    game->name = "Bench";
    game->dm_player_id = "gm-1";
    game->players = {Player{"gm-1", "Gwen"}, Player{"p-1", "Piet"}};
    return game;
}

struct Figure {
    double millis = 0;
    // The process's processor time in the frame: the saves after each log wait on the disk.
    double cpuMillis = 0;
    // One refresh of the shown window alone, median of 201.
    double refreshMicros = 0;
    int refreshes = 0;
    std::size_t shownThings = 0;
};

// A fresh scene per run, so both cases start alike; the frame that applies the logs is timed.
Figure Replay(const std::filesystem::path& folder, bool shown) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::Files files(folder);
    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    engine::SystemClock clock;
    engine::Scene scene{clock, log};
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    canvas.SetScreenSize(390, 844);
    ui::Widget& panel = canvas.AddChild("Panel");
    panel.placement = {{0, 0}, {1, 0}, {0, 444}, {0, 844}};

    auto& logs = scene.Create<LogManager>(files);
    scene.Create<EffectManager>();
    scene.Create<ErrorLogger>(log, crashReporter);
    scene.Create<CameraManager>();
    scene.Create<MapManager>();
    scene.Create<AnimationManager>();
    scene.Create<ChatHistory>();
    scene.Create<CharacterClassManager>();
    scene.Create<MaterialManager>(Catalogue().materials);
    auto& models = scene.Create<ModelManager>();
    models.AddTemplates(Catalogue());
    auto& play = scene.Create<PlayManager>();
    play.currentGame = BenchGame();
    auto& view = scene.Create<InventoryView>();
    view.AttachView(panel);
    scene.Start();

    logs.OnConnect();
    logs.LogsRecieved({Opening()});
    logs.DoneRecieved();
    while (!logs.initialLoadComplete) {
        scene.Tick();
    }
    play.SetActiveEntity(models.GetEntity(heroId));
    view.SetActive(shown);
    scene.Tick();
    canvas.Update();
    scene.Tick();

    std::vector<Log> hits;
    for (std::int32_t id = 1; id <= replayed; ++id) {
        hits.push_back(Hit(id));
    }
    Figure figure;
    const int before = view.Refreshes();
    const std::clock_t cpuStart = std::clock();
    const auto start = Clock::now();
    logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::ff);
    logs.LogsRecieved(std::move(hits));
    scene.Tick();
    canvas.Update();
    figure.millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    figure.cpuMillis = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    figure.refreshes = view.Refreshes() - before;
    for (const Entity* item : view.Contents()) {
        figure.shownThings += item->viewing ? 1 : 0;
    }
    if (logs.LastProcessedLogId() != replayed) {
        std::printf("only %d of %d logs applied in the frame\n", logs.LastProcessedLogId(), replayed);
        figure.millis = -1;
    }
    if (shown) {
        figure.refreshMicros = bench::MedianMicros(201, [&] { view.Refresh(); });
    }
    return figure;
}

Figure Median(const std::filesystem::path& folder, bool shown) {
    std::vector<Figure> figures;
    for (int run = 0; run < runs; ++run) {
        figures.push_back(Replay(folder, shown));
    }
    std::ranges::sort(figures, {}, &Figure::millis);
    return figures[figures.size() / 2];
}

} // namespace

int main() {
    if (Catalogue().models.empty() || !Catalogue().problems.empty()) {
        std::printf("the catalogue beside the program does not read\n");
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "talemoot-bench-inventory";
    const Figure shown = Median(folder, true);
    const Figure hidden = Median(folder, false);
    std::filesystem::remove_all(folder);
    std::printf("1,000 logs at fast-forward in one frame (median of %d runs, fresh scene each):\n", runs);
    std::printf("  inventory shown  (%zu of %d things shown) %8.2f ms (processor %7.2f ms), %d refreshes\n",
                shown.shownThings, carried, shown.millis, shown.cpuMillis, shown.refreshes);
    std::printf("  inventory hidden                         %8.2f ms (processor %7.2f ms), %d refreshes\n",
                hidden.millis, hidden.cpuMillis, hidden.refreshes);
    std::printf("  shown is %.2fx hidden (processor %.2fx); one refresh of the shown window alone %.1f us\n",
                shown.millis / hidden.millis, shown.cpuMillis / hidden.cpuMillis, shown.refreshMicros);
    // A window that showed nothing or missed the logs would make the figures meaningless.
    return shown.millis > 0 && hidden.millis > 0 && shown.shownThings == static_cast<std::size_t>(carried)
               ? 0
               : 1;
}
