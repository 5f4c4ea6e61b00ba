// Opening a game: the first load of 10,000 logs from the server at skip speed, reopening it
// from its saved files, and saving after one more log at play speed. Each figure is printed
// with its ratio to a baseline measured in the same run.

#include "board/AnimationManager.h"
#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/LoadingView.h"
#include "screens/common/ScreenHost.h"
#include "sync/ChatHistory.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "sync/Log.h"
#include "sync/LogManager.h"
#include "sync/SavedState.h"
#include "sync/SavedStateManager.h"
#include "util/Base64.h"
#include "util/NumberText.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

using namespace talemoot;
using Seconds = std::chrono::duration<double>;

constexpr std::int32_t logCount = 10000;
const std::string gameId = "bench-game";
const std::vector<std::string> authors{"gm-1", "p-1", "p-2", "p-3", "p-4"};

double Now() {
    return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string Number(std::int32_t value) {
    return NumberText::Format(value);
}

// A game's log as players make it: a map, a hundred and fifty things placed at the start and
// now and then later, then turns of moves, hit points, conditions and effects, each log with
// its chat report.
class Generator {
public:
    std::vector<Log> Logs() {
        std::vector<Log> logs;
        for (std::int32_t id = 0; id < logCount; ++id) {
            Log log;
            log.game_id = gameId;
            log.player_id = authors[Pick(authors.size())];
            log.created_at = 1767225600000 + std::int64_t{id} * 45000;
            log.log_id = id;
            if (id == 0) {
                log.changes.push_back(AddMap());
                log.changes.push_back(SetCurrentMap());
            }
            const int places = id < 15 ? 10 : (id % 25 == 0 ? 1 : 0);
            for (int i = 0; i < places; ++i) {
                log.changes.push_back(Place());
            }
            log.changes.push_back(Chat());
            const int modifies = 9 - places;
            for (int i = 0; i < modifies; ++i) {
                log.changes.push_back(Modify());
            }
            logs.push_back(std::move(log));
        }
        return logs;
    }

private:
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }
    std::int32_t Between(std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    }

    ChangeData AddMap() {
        std::vector<std::uint8_t> tiles(6000);
        for (auto& tile : tiles) {
            tile = static_cast<std::uint8_t>(Between(0, 255));
        }
        ChangeData record;
        record.Set("type", "add_map");
        record.Set("map_id", "1");
        record.Set("name", "The Sunken Crypt");
        record.Set(std::span<const std::uint8_t>(tiles));
        record.Set("lighting", "dim,22,True");
        record.Set("world", false);
        record.Set("vision_setting", "shared");
        return record;
    }

    ChangeData SetCurrentMap() {
        ChangeData record;
        record.Set("type", "set_current_map");
        record.Set("map_id", "1");
        return record;
    }

    ChangeData Place() {
        const std::string id = Number(100000000 + static_cast<std::int32_t>(ids.size()) * 7919);
        ids.push_back(id);
        const bool creature = ids.size() % 3 != 0;
        ChangeData record;
        record.Set("type", "place");
        record.Set("model", creature ? "goblin" : "chest");
        record.Set("entity_id", id);
        record.Set("hp", Between(4, 40));
        record.Set("map_id", "1");
        record.Set("position", glm::ivec2(Between(0, 60), Between(0, 60)));
        record.Set("angle", Between(0, 3) * 90);
        record.Set("name", creature ? "Goblin Skirmisher" : "Iron-bound Chest");
        record.Set("description", "A wiry figure in patched leathers, eyes bright with malice and hunger.");
        record.Set("materials", "Skin,0.45,0.62,0.31;Cloth,0.30,0.22,0.15;;Metal,0.70,0.70,0.72");
        record.Set("hpMax", Between(10, 40));
        record.Set("ac", Between(10, 18));
        record.Set("size", "small");
        record.Set("conditions", "none");
        record.Set("languages", "common,goblin");
        return record;
    }

    ChangeData Chat() {
        ChangeData record;
        record.Set("type", "chat");
        record.Set("message",
                   "swings a rusty scimitar at the <b>warden</b> and hits for <i>7 slashing</i> damage.");
        record.Set("subject", "Goblin Skirmisher");
        record.Set("emote", true);
        record.Set("entity_id", ids[Pick(ids.size())]);
        record.Set("chattype", "characterAction");
        record.Set("rolls", "Attack: 1d20 (14) + 4 = 18 vs AC 15; Damage: 1d6 (4) + 3 = 7 slashing");
        return record;
    }

    ChangeData Modify() {
        ChangeData record;
        record.Set("type", "modify");
        record.Set("entity_id", ids[Pick(ids.size())]);
        record.Set("hp", Between(0, 40));
        record.Set("position", glm::ivec2(Between(0, 60), Between(0, 60)));
        record.Set("moves_used", Between(0, 6));
        if (Between(0, 1) == 1) {
            record.Set("action_used", true);
            record.Set("bonus_used", false);
            record.Set("reaction_used", false);
        }
        if (Between(0, 3) == 0) {
            record.Set("conditions", "prone,poisoned");
            record.Set("effects", "id:4821;name:Poisoned;effectName:PoisionedEffect;totalDuration:10;"
                                  "durationRemaining:" +
                                      Number(Between(1, 10)) + ";save_dc:12;save_type:constitution");
        }
        return record;
    }

    std::mt19937 random{20260101};
    std::vector<std::string> ids;
};

std::size_t RecordCount(const std::vector<Log>& logs) {
    std::size_t records = 0;
    for (const Log& log : logs) {
        records += log.changes.size();
    }
    return records;
}

// The objects of an open game on a scene with the real clock.
struct OpenScene {
    explicit OpenScene(platform::Files& files)
        : logs(scene.Create<LogManager>(files)) {
        scene.Create<ErrorLogger>(log, crashReporter);
        scene.Create<SavedStateManager>(files, "1.0.0");
        scene.Create<CameraManager>();
        scene.Create<MapManager>();
        scene.Create<AnimationManager>();
        scene.Create<BottomPanel>();
        scene.Create<LoadingView>();
        scene.Create<ScreenHost>();
        scene.Create<ChatHistory>();
        auto& models = scene.Create<ModelManager>();
        models.templates["goblin"] = [](engine::Scene& s) -> Entity& {
            return s.Create<Character>("goblin");
        };
        models.templates["chest"] = [](engine::Scene& s) -> Entity& {
            return s.Create<Entity>("chest");
        };
        play = &scene.Create<PlayManager>();
        auto game = std::make_shared<Game>();
        game->id = gameId;
        game->name = "Bench";
        game->dm_player_id = "gm-1";
        for (const auto& author : authors) {
            game->players.push_back(Player{author, "Player " + author});
        }
        play->currentGame = game;
        scene.Start();
    }

    // Runs frames until the initial load is complete; the number of frames.
    int FramesUntilLoaded() {
        int frames = 0;
        while (!logs.initialLoadComplete) {
            scene.Tick();
            ++frames;
        }
        return frames;
    }

    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    engine::SystemClock clock;
    engine::Scene scene{clock, log};
    LogManager& logs;
    PlayManager* play = nullptr;
};

std::uintmax_t Size(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::file_size(path, ignored);
}

void Line(const char* what, double value, const char* unit, double baseline, const char* baselineWhat) {
    std::printf("%-58s %12.4f %-10s ratio %7.2f  (baseline: %s %.4f)\n", what, value, unit, value / baseline,
                baselineWhat, baseline);
}

} // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "talemoot-bench-XXXXXX").native();
    if (mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    const std::filesystem::path folder = pattern;
    platform::Files files(folder);

    const std::vector<Log> generated = Generator().Logs();
    const std::size_t records = RecordCount(generated);
    const std::string serverText = LogsResponse{generated}.ToJson();
    std::printf("game: %d logs, %zu records, %.1f MB as the server sends them\n\n", logCount, records,
                static_cast<double>(serverText.size()) / 1e6);

    // Baseline: parsing the same bytes with nlohmann alone, nothing applied.
    double start = Now();
    const auto parsed = nlohmann::ordered_json::parse(serverText);
    const double nlohmannS = Now() - start;
    const double nlohmannRate = static_cast<double>(records) / nlohmannS;

    // 1. First load with no saved files: every log from the server, applied at skip speed.
    double parseS = 0;
    double applyS = 0;
    double saveS = 0;
    int frames = 0;
    {
        OpenScene open(files);
        std::size_t seen = 0;
        double lastRecordAt = 0;
        open.logs.changeProcessedCallbacks.Add([&] {
            if (++seen == records) {
                lastRecordAt = Now();
            }
        });
        start = Now();
        auto batch = LogsResponse::FromJson(serverText);
        parseS = Now() - start;
        open.logs.OnConnect();
        open.logs.LogsRecieved(std::move(batch->logs));
        open.logs.DoneRecieved();
        frames = open.FramesUntilLoaded();
        const double end = Now();
        applyS = lastRecordAt - start;
        saveS = end - lastRecordAt;
    }
    const double applyRate = static_cast<double>(records) / applyS;
    std::printf("1. first load, no saved files (%d frames)\n", frames);
    Line("   records parsed and applied per second", applyRate, "records/s", nlohmannRate,
         "nlohmann parse alone, records/s");
    std::printf("   time to parse and apply: %.3f s (of which parsing into logs %.3f s); then writing both "
                "files: %.3f s\n\n",
                applyS, parseS, saveS);

    const std::filesystem::path logsFile = folder / "saved_logs_bench-game.json";
    const std::filesystem::path stateFile = folder / "saved_state_bench-game.json";
    const std::uintmax_t logsBytes = Size(logsFile);
    const std::uintmax_t stateBytes = Size(stateFile);

    // 2. Reopening from the saved files.
    {
        const auto logsText = files.Read(logsFile.filename().native()).text.value();
        const auto stateText = files.Read(stateFile.filename().native()).text.value();
        start = Now();
        const auto a = nlohmann::ordered_json::parse(logsText);
        const auto b = nlohmann::ordered_json::parse(stateText);
        const double baselineS = Now() - start;

        OpenScene open(files);
        start = Now();
        open.logs.OnConnect();
        while (open.logs.ProcessedLogs().size() < static_cast<std::size_t>(logCount)) {
            open.scene.Tick();
        }
        const double reopenS = Now() - start;
        std::printf("2. reopening from the saved files (%.1f MB logs, %.1f MB snapshot)\n",
                    static_cast<double>(logsBytes) / 1e6, static_cast<double>(stateBytes) / 1e6);
        Line("   restore the snapshot, take the saved logs, write snapshot", reopenS, "s", baselineS,
             "nlohmann parse of both files, s");
        std::printf("   entities %zu, chat rows %zu, processed logs %zu\n\n",
                    ModelManager::instance->All().size(), ChatHistory::instance->rowsData.size(),
                    open.logs.ProcessedLogs().size());

        // 3. One more log at play speed in the reopened game.
        open.logs.DoneRecieved();
        open.FramesUntilLoaded();
        Log next;
        next.game_id = gameId;
        next.player_id = "p-2";
        next.created_at = 1767225600000 + std::int64_t{logCount} * 45000;
        next.log_id = logCount;
        ChangeData modify;
        modify.Set("type", "modify");
        modify.Set("entity_id", generated[3].changes[2].Get("entity_id").value());
        modify.Set("hp", int32_t{12});
        ChangeData chat;
        chat.Set("type", "chat");
        chat.Set("message", "drinks a potion of healing.");
        chat.Set("subject", "Mira");
        chat.Set("chattype", "playerAction");
        next.changes = {modify, chat};
        open.logs.LogsRecieved({next});
        start = Now();
        open.scene.Tick();
        const double playS = Now() - start;

        start = Now();
        SavedState whole;
        whole.appVersion = "1.0.0";
        whole.currentMapId = MapManager::instance->currentMap->id;
        whole.lastLogId = open.logs.LastProcessedLogId();
        whole.game = open.play->currentGame->Save();
        for (Entity* entity : ModelManager::instance->All()) {
            whole.models.push_back(ModelManager::instance->Save(*entity));
        }
        for (Map* map : MapManager::instance->Maps()) {
            whole.maps.push_back(map->Save());
        }
        whole.chatRows = ChatHistory::instance->rowsData;
        const std::string wholeLogs = LogsResponse{open.logs.ProcessedLogs()}.ToJson();
        const std::string wholeState = whole.ToJson();
        const double serialiseS = Now() - start;
        std::string error;
        start = Now();
        files.Write("baseline_logs.json", wholeLogs, error);
        files.Write("baseline_state.json", wholeState, error);
        const double baselineWriteS = Now() - start;

        const std::uintmax_t written = Size(logsFile) + Size(stateFile);
        std::printf("3. one log at play speed in a game of %d logs (processed: %zu)\n", logCount,
                    open.logs.ProcessedLogs().size());
        Line("   apply it and write both files", playS, "s", serialiseS + baselineWriteS,
             "serialise all anew with nlohmann and write, s");
        std::printf(
            "   bytes written: %ju (logs file %ju, snapshot %ju); the baseline's writes alone: %.4f s\n",
            written, Size(logsFile), Size(stateFile), baselineWriteS);
        std::printf("   files equal the whole serialisation: %s\n",
                    files.Read(logsFile.filename().native()).text == wholeLogs &&
                            files.Read(stateFile.filename().native()).text == wholeState
                        ? "yes"
                        : "NO");
    }
    std::filesystem::remove_all(folder);
    return 0;
}
