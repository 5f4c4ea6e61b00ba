// The actions tab during a replay at fast-forward: 1,000 logs, each a hit-point change of the
// listed character and its chat line, applied in one frame while the tab shows a level-20 wizard
// of about 40 abilities, against the same logs with the tab hidden in the same run. The scene
// holds the objects the tab and the logs use (not the whole app): the log, the registry with the
// build's catalogue, the play state, the spell catalogue and the tab itself on a phone-sized
// canvas. The character and its map come in by records, as from the server.

#include "MedianTime.h"
#include "board/AnimationManager.h"
#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "board/MaterialManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/ContentFolder.h"
#include "platform/CrashReporter.h"
#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "play/EffectManager.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/CharacterClassManager.h"
#include "screens/play/ActionsView.h"
#include "spells/SpellContent.h"
#include "spells/SpellManager.h"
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

// The map, then the player's wizard: level 20, evocation, with cantrips and prepared spells.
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
    ChangeData level;
    level.Set("type", "modify");
    level.Set("entity_id", heroId);
    level.Set("intelligence", 18);
    level.Set("Wizard",
              "level:20;Arcane Tradition:Evocation;Cantrips:Fire Bolt,Light,Mage Hand,Minor Illusion;"
              "prepared_spells:Magic Missile,Shield,Sleep,Burning Hands,Detect Magic,Misty Step,Web,"
              "Fireball,Lightning Bolt,Counterspell,Fly,Haste,Dimension Door,Ice Storm,Cone of Cold,"
              "Wall of Force,Chain Lightning,Teleport,Sunburst,Meteor Swarm");
    return MakeLog(0, {map, current, place, level});
}

// A hit on the wizard and its chat line.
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
    // One rebuild of the shown tab alone, median of 201.
    double rebuildMicros = 0;
    int rebuilds = 0;
    std::size_t listed = 0;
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
    scene.Create<SpellManager>(SpellContent::Load(platform::ContentFolder() / "spells.json").spells);
    scene.Create<MaterialManager>(Catalogue().materials);
    auto& models = scene.Create<ModelManager>();
    models.AddTemplates(Catalogue());
    auto& play = scene.Create<PlayManager>();
    play.currentGame = BenchGame();
    auto& view = scene.Create<ActionsView>();
    view.AttachView(panel);
    scene.Start();

    logs.OnConnect();
    logs.LogsRecieved({Opening()});
    logs.DoneRecieved();
    while (!logs.initialLoadComplete) {
        scene.Tick();
    }
    play.SetActiveEntity(models.GetEntity(heroId));
    scene.Tick();
    canvas.Update();
    panel.SetActive(shown);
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
    figure.rebuilds = view.Refreshes() - before;
    figure.listed = view.Abilities().size();
    if (logs.LastProcessedLogId() != replayed) {
        std::printf("only %d of %d logs applied in the frame\n", logs.LastProcessedLogId(), replayed);
        figure.millis = -1;
    }
    if (shown) {
        figure.rebuildMicros = bench::MedianMicros(201, [&] { view.Refresh(); });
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
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "talemoot-bench-actions-tab";
    const Figure shown = Median(folder, true);
    const Figure hidden = Median(folder, false);
    std::filesystem::remove_all(folder);
    std::printf("1,000 logs at fast-forward in one frame (median of %d runs, fresh scene each):\n", runs);
    std::printf("  actions tab shown  (%zu abilities listed) %8.2f ms (processor %7.2f ms), %d rebuilds\n",
                shown.listed, shown.millis, shown.cpuMillis, shown.rebuilds);
    std::printf("  actions tab hidden                        %8.2f ms (processor %7.2f ms), %d rebuilds\n",
                hidden.millis, hidden.cpuMillis, hidden.rebuilds);
    std::printf("  shown is %.2fx hidden (processor %.2fx); one rebuild of the shown tab alone %.1f us\n",
                shown.millis / hidden.millis, shown.cpuMillis / hidden.cpuMillis, shown.rebuildMicros);
    // A tab that listed nothing or missed the logs would make the figures meaningless.
    return shown.millis > 0 && hidden.millis > 0 && shown.listed >= 30 ? 0 : 1;
}
