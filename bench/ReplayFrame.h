#pragma once

// One frame of a replay at fast-forward: 1,000 logs, each a hit-point change of the player's hero
// and its chat line, applied in one frame while a view of the play screen shows, against the same
// logs with the view hidden. Each run has a fresh scene holding the objects the logs and the views
// use (not the whole app) on a phone-sized canvas, with the game's log in a folder of its own; the
// map and the hero come in by records, as from the server.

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
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace talemoot::bench {

inline constexpr int replayedLogs = 1000;
inline constexpr const char* replayGameId = "bench-game";
inline constexpr const char* replayHeroId = "101";

inline const ModelCatalogue& ReplayCatalogue() {
    static const ModelCatalogue catalogue = ModelCatalogue::Load(ModelCatalogue::BesideProgram());
    return catalogue;
}

inline Log ReplayLog(std::int32_t id, std::vector<ChangeData> changes) {
    Log log;
    log.game_id = replayGameId;
    log.player_id = "p-1";
    log.created_at = 1767225600000 + std::int64_t{id} * 45000;
    log.log_id = id;
    log.changes = std::move(changes);
    return log;
}

// The map "Tower", made current, and the player's hero Mira placed on it: the opening's first
// records, which the view's own records follow.
inline std::vector<ChangeData> ReplayMapAndHero() {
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
    place.Set("entity_id", replayHeroId);
    place.Set("map_id", "1");
    place.Set("position", glm::ivec2(2, 2));
    place.Set("player_id", "p-1");
    place.Set("name", "Mira");
    place.Set("hp", 80);
    place.Set("hpMax", 90);
    return {map, current, place};
}

// A hit on the hero and its chat line.
inline Log ReplayHit(std::int32_t id) {
    ChangeData modify;
    modify.Set("type", "modify");
    modify.Set("entity_id", replayHeroId);
    modify.Set("hp", 40 + id % 40);
    ChangeData chat;
    chat.Set("type", "chat");
    chat.Set("message", "is struck by a falling stone.");
    chat.Set("subject", "Mira");
    chat.Set("chattype", "playerAction");
    return ReplayLog(id, {modify, chat});
}

struct ReplayFigure {
    double millis = 0;
    // The process's processor time in the frame: the saves after each log wait on the disk.
    double cpuMillis = 0;
    // One refresh of the shown view alone, median of 201.
    double refreshMicros = 0;
    int refreshes = 0;
    // What the view shows, as each benchmark counts it.
    std::size_t shown = 0;
};

// The scene of one run, the folder emptied first. The caller adds what its view needs besides, then
// the registry and the play state, then its view.
class ReplayScene {
public:
    explicit ReplayScene(const std::filesystem::path& folder)
        : files(Emptied(folder))
        , scene{clock, log}
        , canvas{metrics}
        , panel(canvas.AddChild("Panel"))
        , logs(scene.Create<LogManager>(files)) {
        canvas.SetScreenSize(390, 844);
        panel.placement = {{0, 0}, {1, 0}, {0, 444}, {0, 844}};
        scene.Create<EffectManager>();
        scene.Create<ErrorLogger>(log, crashReporter);
        scene.Create<CameraManager>();
        scene.Create<MapManager>();
        scene.Create<AnimationManager>();
        scene.Create<ChatHistory>();
        scene.Create<CharacterClassManager>();
    }

    // The materials, the registry with the build's catalogue and the play state of the game.
    void AddRegistry() {
        scene.Create<MaterialManager>(ReplayCatalogue().materials);
        models = &scene.Create<ModelManager>();
        models->AddTemplates(ReplayCatalogue());
        play = &scene.Create<PlayManager>();
        auto game = std::make_shared<Game>();
        game->id = replayGameId;
        game->name = "Bench";
        game->dm_player_id = "gm-1";
        game->players = {Player{"gm-1", "Gwen"}, Player{"p-1", "Piet"}};
        play->currentGame = std::move(game);
    }

    // Starts the scene, loads the opening log and makes the hero the active creature.
    void Open(Log opening) {
        scene.Start();
        logs.OnConnect();
        logs.LogsRecieved({std::move(opening)});
        logs.DoneRecieved();
        while (!logs.initialLoadComplete) {
            scene.Tick();
        }
        play->SetActiveEntity(models->GetEntity(replayHeroId));
    }

    // The replayed hits applied in one frame at fast-forward; the view's refreshes counted by the
    // given reading and, when shown, one refresh of its own timed.
    ReplayFigure TimeFrame(const std::function<int()>& refreshesSoFar, const std::function<void()>& refresh,
                           bool shown) {
        std::vector<Log> hits;
        for (std::int32_t id = 1; id <= replayedLogs; ++id) {
            hits.push_back(ReplayHit(id));
        }
        ReplayFigure figure;
        const int before = refreshesSoFar();
        const std::clock_t cpuStart = std::clock();
        const auto start = std::chrono::steady_clock::now();
        logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::ff);
        logs.LogsRecieved(std::move(hits));
        scene.Tick();
        canvas.Update();
        figure.millis =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        figure.cpuMillis = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        figure.refreshes = refreshesSoFar() - before;
        if (logs.LastProcessedLogId() != replayedLogs) {
            std::printf("only %d of %d logs applied in the frame\n", logs.LastProcessedLogId(), replayedLogs);
            figure.millis = -1;
        }
        if (shown) {
            figure.refreshMicros = MedianMicros(201, refresh);
        }
        return figure;
    }

    platform::Files files;
    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    engine::SystemClock clock;
    engine::Scene scene;
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas;
    ui::Widget& panel;
    LogManager& logs;
    ModelManager* models = nullptr;
    PlayManager* play = nullptr;

private:
    static std::filesystem::path Emptied(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }
};

// The run of the middle wall time.
inline ReplayFigure MedianReplay(int runs, const std::function<ReplayFigure()>& run) {
    std::vector<ReplayFigure> figures;
    for (int each = 0; each < runs; ++each) {
        figures.push_back(run());
    }
    std::ranges::sort(figures, {}, &ReplayFigure::millis);
    return figures[figures.size() / 2];
}

} // namespace talemoot::bench
