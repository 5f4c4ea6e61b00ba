// The details panel. One rebuild: a player character with 20 effects carrying 200 items against a
// prop, in the same run (median of 201 rebuilds each). Then a catch-up at skip speed of 10,000 logs,
// 2,000 of them modifying the creature the panel shows and the rest another one, with the panel
// shown against hidden (median of 7 catch-ups each, taken in turn): the skip ends with the frame
// that runs the one refresh the records asked for. The scene holds what the panel reads: the
// registry, the log, the play state with its game, the effects and the classes, and the panel on a
// phone-sized canvas in GM mode.

#include "MedianTime.h"
#include "board/ModelManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "play/ConditionEffects.h"
#include "play/EffectManager.h"
#include "play/PlayManager.h"
#include "rules/CharacterClassManager.h"
#include "rules/Monster.h"
#include "rules/PlayerCharacter.h"
#include "sheets/details/DetailRow.h"
#include "sheets/details/DetailsView.h"
#include "sync/ChangeData.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "sync/Log.h"
#include "sync/LogManager.h"
#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace talemoot;
using Speed = LogManager::PlaybackSpeedValue;

constexpr int effects = 20;
constexpr int items = 200;
constexpr int rebuilds = 201;
constexpr int catchUpLogs = 10000;
// Every fifth log modifies the shown creature.
constexpr int shownEvery = 5;
constexpr int catchUps = 7;

// The open game with the panel in GM mode, on a phone-sized canvas.
struct PanelScene {
    explicit PanelScene(platform::Files& files)
        : logs(scene.Create<LogManager>(files)) {
        canvas.SetScreenSize(390, 844);
        game->id = "bench-game";
        game->dm_player_id = "gm-1";
        game->players = {Player{"gm-1", "Gwen"}, Player{"p-1", "Piet"}};
        play.currentGame = game;
        view.AttachView(panel);
        scene.Start();
    }

    template <typename T> T& Place(const std::string& id, const std::string& name) {
        auto& entity = scene.Create<T>(name);
        entity.id = id;
        models.Register(entity);
        return entity;
    }

    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    engine::SystemClock clock;
    engine::Scene scene{clock, log};
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    ui::Widget& panel = canvas.AddChild("Panel");
    ErrorLogger& errors = scene.Create<ErrorLogger>(log, crashReporter);
    EffectManager& effectKinds = scene.Create<EffectManager>();
    CharacterClassManager& classes = scene.Create<CharacterClassManager>();
    LogManager& logs;
    ModelManager& models = scene.Create<ModelManager>();
    PlayManager& play = scene.Create<PlayManager>();
    std::shared_ptr<Game> game = std::make_shared<Game>();
    DetailsView& view = scene.Create<DetailsView>();
};

struct Rebuilds {
    double heroMicros;
    double propMicros;
};

Rebuilds TimeRebuilds(platform::Files& files) {
    PanelScene at(files);
    auto& hero = at.Place<PlayerCharacter>("101", "Hero");
    hero.player = Player{"p-1", "Piet"};
    for (int each = 0; each < effects; ++each) {
        auto asleep = std::make_unique<Asleep>();
        asleep->id = "effect-" + std::to_string(each);
        asleep->entity = &hero;
        hero.effects.push_back(std::move(asleep));
    }
    for (int each = 0; each < items; ++each) {
        auto& item = at.Place<Entity>(std::to_string(1000 + each), "Pebble");
        item.weight = 0.5f;
        item.SetParent(&hero);
    }
    auto& prop = at.Place<Entity>("102", "Barrel");
    at.scene.Tick();
    at.canvas.Update();

    at.view.entity = &hero;
    const double heroMicros = bench::MedianMicros(rebuilds, [&] { at.view.Refresh(); });
    at.view.entity = &prop;
    const double propMicros = bench::MedianMicros(rebuilds, [&] { at.view.Refresh(); });
    // A panel that is not shown stops at once: the figures count only when the rows were filled.
    if (at.view.GetRow("name") == nullptr || at.view.GetRow("name")->Value() != "Barrel") {
        std::printf("the panel did not show the prop\n");
        return {0, 0};
    }
    return {heroMicros, propMicros};
}

ChangeData HitPoints(const std::string& id, int hp) {
    ChangeData record;
    record.Set("type", "modify");
    record.Set("entity_id", id);
    record.Set("hp", std::to_string(hp));
    return record;
}

// The milliseconds of one catch-up, or a negative figure when the panel did not end where it must.
double CatchUpMillis(platform::Files& files, bool shown) {
    PanelScene at(files);
    auto& ogre = at.Place<Monster>("201", "Ogre");
    ogre.hpMax = 59;
    ogre.hp = ogre.newHp = 59;
    auto& goblin = at.Place<Monster>("202", "Goblin");
    goblin.hpMax = 7;
    goblin.hp = goblin.newHp = 7;
    at.panel.SetActive(shown);
    at.scene.Tick();
    at.canvas.Update();
    at.view.Show(ogre);

    std::vector<Log> logs(catchUpLogs);
    for (int number = 0; number < catchUpLogs; ++number) {
        Log& each = logs[static_cast<std::size_t>(number)];
        each.game_id = at.game->id;
        each.player_id = "gm-1";
        each.log_id = number;
        each.changes = {number % shownEvery == 0 ? HitPoints(ogre.id, 1 + number % 50)
                                                 : HitPoints(goblin.id, 1 + number % 7)};
    }
    const auto start = std::chrono::steady_clock::now();
    at.logs.PlaybackSpeed(Speed::skip);
    for (const Log& each : logs) {
        at.logs.ProcessLogSync(each);
    }
    at.logs.PlaybackSpeed(Speed::notPlaying);
    at.scene.Tick();
    at.canvas.Update();
    const double millis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    const int lastOgreHp = 1 + (catchUpLogs - shownEvery) % 50;
    if (at.logs.ProcessedLogs().size() != static_cast<std::size_t>(catchUpLogs) || ogre.hp != lastOgreHp) {
        std::printf("the logs were not all applied\n");
        return -1;
    }
    const std::string hpRow = at.view.GetRow("hp") != nullptr ? at.view.GetRow("hp")->Value() : "";
    if (shown && hpRow != std::to_string(lastOgreHp)) {
        std::printf("the shown panel did not refresh to the last hit points: %s\n", hpRow.c_str());
        return -1;
    }
    return millis;
}

} // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "talemoot-bench-details-refresh";
    std::filesystem::create_directories(folder);
    platform::Files files(folder);

    const Rebuilds rebuilt = TimeRebuilds(files);
    if (rebuilt.propMicros <= 0) {
        return 1;
    }
    std::printf("details panel rebuild (median of %d, same run):\n", rebuilds);
    std::printf("  player character, %d effects, %d items carried %9.1f us\n", effects, items,
                rebuilt.heroMicros);
    std::printf("  prop                                        %9.1f us\n", rebuilt.propMicros);
    std::printf("  ratio                                       %9.2fx\n",
                rebuilt.heroMicros / rebuilt.propMicros);

    std::vector<double> shownTimes;
    std::vector<double> hiddenTimes;
    for (int run = 0; run < catchUps; ++run) {
        shownTimes.push_back(CatchUpMillis(files, true));
        hiddenTimes.push_back(CatchUpMillis(files, false));
        if (shownTimes.back() < 0 || hiddenTimes.back() < 0) {
            return 1;
        }
    }
    const double shownMillis = bench::Median(shownTimes);
    const double hiddenMillis = bench::Median(hiddenTimes);
    std::printf("catching up %d logs at skip speed, %d modifying the shown creature (median of %d):\n",
                catchUpLogs, catchUpLogs / shownEvery, catchUps);
    std::printf("  panel shown  %8.2f ms\n", shownMillis);
    std::printf("  panel hidden %8.2f ms  (shown is %.2fx hidden; goal: at most 1.1x)\n", hiddenMillis,
                shownMillis / hiddenMillis);
    std::filesystem::remove_all(folder);
    return 0;
}
