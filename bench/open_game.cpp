// Opening a game: the first load of 10,000 logs from the server at skip speed in the app's own
// scene (every object the app puts in it, headless) beside the bare scene, reopening it
// from its saved files, and saving after one more log at play speed in games of 1,000 to 50,000
// logs. Each figure is printed with its ratio to a baseline measured in the same run: the
// nlohmann parse of the same bytes for loading, a bare append and data sync of the same bytes in
// the same folder for saving. The things placed are the build's catalogue models, made with
// their trees, renderers and materials; the creatures are the catalogue's goblins (monsters with
// their stat blocks).

#include "AppScene.h"
#include "BenchFolder.h"
#include "HeadlessOptions.h"
#include "MedianTime.h"
#include "board/AnimationManager.h"
#include "board/CameraManager.h"
#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "board/MaterialManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "board/WorldMapParty.h"
#include "engine/Clock.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "platform/CredentialStore.h"
#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "platform/WebSocketClient.h"
#include "play/EffectManager.h"
#include "play/PlayManager.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/LoadingView.h"
#include "screens/common/ScreenHost.h"
#include "sync/ChatHistory.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "sync/Log.h"
#include "sync/LogManager.h"
#include "sync/MaterialExtensions.h"
#include "sync/SavedState.h"
#include "sync/SavedStateManager.h"
#include "util/Base64.h"
#include "util/NumberText.h"

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <simdjson.h>
#include <stdlib.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace talemoot;
using Seconds = std::chrono::duration<double>;

constexpr std::int32_t logCount = 10000;
// The game sizes whose save after one more log is measured.
constexpr std::int32_t saveSizes[] = {1000, 10000, 50000};
// Runs of each measurement; the best (or the median) of them is printed.
constexpr int firstLoadRuns = 3;
constexpr int savesPerSize = 15;
const std::string gameId = "bench-game";
const std::vector<std::string> authors{"gm-1", "p-1", "p-2", "p-3", "p-4"};

double Now() {
    return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string Number(std::int32_t value) {
    return NumberText::Format(value);
}

// The build's catalogue, read once.
const ModelCatalogue& Catalogue() {
    static const ModelCatalogue catalogue = ModelCatalogue::Load(ModelCatalogue::BesideProgram());
    return catalogue;
}

// The materials text a thing of the model is placed with: its template's materials, each
// recoloured a little, as a colour randomiser leaves them.
std::string MaterialsText(const ModelTemplate& model, std::mt19937& random) {
    std::vector<std::string> groups;
    std::vector<const engine::NodeTemplate*> nodes{&model.tree};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const auto& component : nodes[i]->components) {
            if (const auto* renderer = dynamic_cast<const engine::Renderer*>(component.get())) {
                std::string group;
                for (const auto& material : renderer->sharedMaterials) {
                    engine::Material tinted = *material;
                    tinted.baseColor = material->BaseColor();
                    tinted.baseColor->r *= std::uniform_real_distribution<float>(0.8f, 1.0f)(random);
                    group += (group.empty() ? "" : ";") + MaterialExtensions::Save(tinted);
                }
                groups.push_back(group);
            }
        }
        for (const auto& child : nodes[i]->children) {
            nodes.push_back(&child);
        }
    }
    std::string text;
    for (const std::string& group : groups) {
        text += (text.empty() ? "" : ";;") + group;
    }
    return text.empty() ? "none" : text;
}

// A game's log as players make it: a map, a hundred and fifty things placed at the start and
// now and then later, then turns of moves, hit points, conditions and effects, each log with
// its chat report.
class Generator {
public:
    // With effects, a tenth of the logs also add, update or remove an effect of a creature, in
    // turn; the rest of the game is the same as without.
    explicit Generator(bool withEffects = false)
        : effects{withEffects} {}

    std::vector<Log> Logs(std::int32_t count = logCount) {
        std::vector<Log> logs;
        for (std::int32_t id = 0; id < count; ++id) {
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
            if (effects && id % 10 == 5) {
                log.changes.push_back(EffectChange());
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
        // Things are the catalogue's, each model in turn.
        const ModelTemplate& thing = *Catalogue().models[(ids.size() / 3) % Catalogue().models.size()];
        ChangeData record;
        record.Set("type", "place");
        record.Set("model", creature ? std::string_view("goblin") : std::string_view(thing.model));
        record.Set("entity_id", id);
        record.Set("hp", Between(4, 40));
        record.Set("map_id", "1");
        record.Set("position", glm::ivec2(Between(0, 60), Between(0, 60)));
        record.Set("angle", Between(0, 3) * 90);
        record.Set("name",
                   creature ? std::string_view("Goblin Skirmisher") : std::string_view(thing.defaultName));
        record.Set("description", "A wiry figure in patched leathers, eyes bright with malice and hunger.");
        record.Set("materials", creature ? "Skin,0.45,0.62,0.31;Cloth,0.30,0.22,0.15;;Metal,0.70,0.70,0.72"
                                         : MaterialsText(thing, random));
        if (!thing.meshes.empty() && !creature) {
            record.Set("mesh", Between(0, static_cast<std::int32_t>(thing.meshes.size()) - 1));
        }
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

    // Adds an effect to the next creature, then updates it, then removes it, and so on; no draw
    // from the game's random numbers.
    ChangeData EffectChange() {
        ChangeData record;
        record.Set("type", "modify");
        const int step = effectSteps++ % 3;
        if (step == 0) {
            // Every id placed at an index not divisible by three is a creature.
            std::size_t index = (static_cast<std::size_t>(effectSteps) * 7) % ids.size();
            index = (index + 1) % 3 == 0 ? (index + 1) % ids.size() : index;
            effectBearer = ids[index];
            effectId = Number(200000000 + effectSteps);
            record.Set("entity_id", effectBearer);
            record.Set("add_effect", "id:" + effectId +
                                         ";name:Bless;description:d4;effectName:Blessed;totalDuration:10;"
                                         "durationRemaining:10;message_on_end:True;delete_when_children_gone:"
                                         "False;temp_entity_ids:");
        } else if (step == 1) {
            record.Set("entity_id", effectBearer);
            record.Set("update_effect", "durationRemaining:9;id:" + effectId);
        } else {
            record.Set("entity_id", effectBearer);
            record.Set("remove_effect", effectId);
        }
        return record;
    }

    std::mt19937 random{20260101};
    std::vector<std::string> ids;
    bool effects = false;
    int effectSteps = 0;
    std::string effectBearer;
    std::string effectId;
};

std::size_t RecordCount(const std::vector<Log>& logs) {
    std::size_t records = 0;
    for (const Log& log : logs) {
        records += log.changes.size();
    }
    return records;
}

std::shared_ptr<Game> BenchGame() {
    auto game = std::make_shared<Game>();
    game->id = gameId;
    game->name = "Bench";
    game->dm_player_id = "gm-1";
    for (const auto& author : authors) {
        game->players.push_back(Player{author, "Player " + author});
    }
    return game;
}

// The objects of an open game on a bare scene with the real clock.
struct OpenScene {
    // withEffects: the live effects are kept, so records that carry effects apply them.
    // withSight: the board's light and sight follow the records, asking for a refresh after each.
    explicit OpenScene(platform::Files& files, bool withEffects = false, bool withSight = false)
        : logs(scene.Create<LogManager>(files)) {
        if (withEffects) {
            scene.Create<EffectManager>();
        }
        scene.Create<ErrorLogger>(log, crashReporter);
        scene.Create<SavedStateManager>(files, "1.0.0");
        scene.Create<CameraManager>();
        scene.Create<MapManager>();
        scene.Create<AnimationManager>();
        scene.Create<BottomPanel>();
        scene.Create<LoadingView>();
        scene.Create<ScreenHost>();
        scene.Create<ChatHistory>();
        const ModelCatalogue& catalogue = Catalogue();
        scene.Create<MaterialManager>(catalogue.materials);
        auto& models = scene.Create<ModelManager>();
        models.AddTemplates(catalogue);
        play = &scene.Create<PlayManager>();
        play->currentGame = BenchGame();
        if (withSight) {
            scene.Create<LightingManager>();
        }
        scene.Start();
    }

    void Frame() { scene.Tick(); }

    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    engine::SystemClock clock;
    engine::Scene scene{clock, log};
    LogManager& logs;
    PlayManager* play = nullptr;
};

// The app's own scene, headless: every object the app puts in it, in its order, over a data
// folder whose games folder holds the saved files.
struct AppOpen {
    explicit AppOpen(const std::filesystem::path& dataFolder)
        : app(bench::HeadlessOptions(dataFolder, credentials), log)
        , scene(app.scene)
        , logs(*LogManager::instance) {
        app.play.currentGame = BenchGame();
    }

    // The app's frame: its scene's, then its screens'.
    void Frame() { app.Frame(); }

    platform::MemoryDiagnosticLog log;
    platform::MemoryCredentialStore credentials;
    app::AppScene app;
    engine::Scene& scene;
    LogManager& logs;
};

// Runs frames until the initial load is complete; the number of frames.
template <typename Open> int FramesUntilLoaded(Open& open) {
    int frames = 0;
    while (!open.logs.initialLoadComplete) {
        open.Frame();
        ++frames;
    }
    return frames;
}

std::uintmax_t FileSize(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::file_size(path, ignored);
}

void Line(const char* what, double value, const char* unit, double baseline, const char* baselineWhat) {
    std::printf("%-66s %12.4f %-10s ratio %7.2f  (baseline: %s %.4f)\n", what, value, unit, value / baseline,
                baselineWhat, baseline);
}

// Bytes this process has handed to write() so far.
std::uint64_t BytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "wchar:") {
            return value;
        }
    }
    return 0;
}

using bench::Folder;
using bench::Median;

// What simdjson alone costs: parse the batch and walk every log, record and pair, touching each
// text. No record is built; this is the limit a reader built on it can reach on one thread.
std::size_t ParseAndWalk(const simdjson::padded_string& text) {
    static simdjson::dom::parser parser;
    std::size_t touched = 0;
    simdjson::dom::element root = parser.parse(text);
    for (simdjson::dom::element log : root["logs"].get_array()) {
        touched += std::string_view(log["game_id"]).size() + std::string_view(log["player_id"]).size();
        touched += static_cast<std::size_t>(std::int64_t(log["created_at"]) + std::int64_t(log["log_id"]));
        for (simdjson::dom::element change : log["changes"].get_array()) {
            for (simdjson::dom::element pair : change["properties"].get_array()) {
                touched += std::string_view(pair["key"]).size() + std::string_view(pair["value"]).size();
            }
        }
    }
    return touched;
}

// One log as a player sends it in the middle of a game: a hit and its chat line.
Log NextLog(const std::vector<Log>& generated, std::int32_t id) {
    Log next;
    next.game_id = gameId;
    next.player_id = "p-2";
    next.created_at = 1767225600000 + std::int64_t{id} * 45000;
    next.log_id = id;
    ChangeData modify;
    modify.Set("type", "modify");
    modify.Set("entity_id", generated[3].changes[2].Get("entity_id").value());
    modify.Set("hp", int32_t{12 + id % 7});
    ChangeData chat;
    chat.Set("type", "chat");
    chat.Set("message", "drinks a potion of healing.");
    chat.Set("subject", "Mira");
    chat.Set("chattype", "playerAction");
    next.changes = {modify, chat};
    return next;
}

// The logs as they come back from the server: read from the text it sends.
std::vector<Log> AsReceived(const std::vector<Log>& logs) {
    return LogsResponse::FromJson(LogsResponse{logs}.ToJson()).value().logs;
}

struct FirstLoad {
    double parseS = 0;
    double applyS = 0;
    double completeS = 0;
    int frames = 0;
};

// A first load with no saved files: every log from the server, handed over as the socket gives
// the message, applied at skip speed, and the saved files written at its end.
template <typename Open> FirstLoad Measure(Open& open, const std::string& serverText, std::size_t records) {
    FirstLoad load;
    std::size_t seen = 0;
    double lastRecordAt = 0;
    open.logs.changeProcessedCallbacks.Add([&] {
        if (++seen == records) {
            lastRecordAt = Now();
        }
    });
    std::string message;
    message.reserve(serverText.size() + platform::WebSocketLink::messagePadding);
    message.assign(serverText);
    const double start = Now();
    auto batch = LogsResponse::FromKeptJson(std::make_shared<const std::string>(std::move(message)));
    load.parseS = Now() - start;
    open.logs.OnConnect();
    open.logs.LogsRecieved(std::move(batch->logs));
    open.logs.DoneRecieved();
    load.frames = FramesUntilLoaded(open);
    load.completeS = Now() - start;
    load.applyS = lastRecordAt - start;
    return load;
}

FirstLoad LoadFromServer(platform::Files& files, const std::string& serverText, std::size_t records,
                         bool withEffects = false, bool withSight = false) {
    OpenScene open(files, withEffects, withSight);
    return Measure(open, serverText, records);
}

// The same in the app's scene over the data folder; its saved files go into its games folder.
FirstLoad LoadInApp(const std::filesystem::path& dataFolder, const std::string& serverText,
                    std::size_t records) {
    AppOpen open(dataFolder);
    return Measure(open, serverText, records);
}

// Appends the bytes to a file in the folder and syncs its data, as often as asked; the median time.
double AppendAndSync(const std::filesystem::path& folder, std::string_view bytes, int times) {
    const std::filesystem::path path = folder / "anchor_append.json";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    std::vector<double> times_s;
    for (int i = 0; i < times && fd >= 0; ++i) {
        const double start = Now();
        if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fdatasync(fd) != 0) {
            break;
        }
        times_s.push_back(Now() - start);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return times_s.empty() ? 0 : Median(times_s);
}

// A game of `count` logs loaded from the server, then one log at a time at play speed, each
// applied and saved in one frame.
void SaveAfterOneLog(std::int32_t count) {
    Folder folder;
    platform::Files files(folder.path);
    const std::vector<Log> generated = Generator().Logs(count);
    OpenScene open(files);
    open.logs.OnConnect();
    open.logs.LogsRecieved(AsReceived(generated));
    open.logs.DoneRecieved();
    FramesUntilLoaded(open);

    std::vector<double> saveTimes;
    std::vector<double> savedBytes;
    std::string appended;
    for (int i = 0; i < savesPerSize; ++i) {
        const std::int32_t id = count + i;
        auto next = AsReceived({NextLog(generated, id)});
        appended = "," + LogsResponse{next}.ToJson().substr(9);
        appended.resize(appended.size() - 2);
        appended += "]}";
        open.logs.LogsRecieved(std::move(next));
        const std::uint64_t before = BytesWritten();
        const double start = Now();
        open.scene.Tick();
        saveTimes.push_back(Now() - start);
        savedBytes.push_back(static_cast<double>(BytesWritten() - before));
        if (open.logs.ProcessedLogs().size() != static_cast<std::size_t>(id + 1)) {
            std::printf("   the log was not taken in one frame\n");
            return;
        }
    }
    const double saveS = Median(saveTimes);
    const double anchorS = AppendAndSync(folder.path, appended, savesPerSize);

    // The snapshot alone, whenever it is written.
    const std::uint64_t before = BytesWritten();
    const double start = Now();
    SavedStateManager::instance->Save();
    const double snapshotS = Now() - start;
    const std::uint64_t snapshotBytes = BytesWritten() - before;

    std::printf("   %6d logs: save after one log %9.3f ms, %11.0f bytes written; snapshot alone %8.3f ms, "
                "%10ju bytes\n",
                count, saveS * 1e3, Median(savedBytes), snapshotS * 1e3, snapshotBytes);
    std::printf("   %6s       anchor, append + fdatasync of %zu bytes: %.3f ms; ratio %.2f\n", "",
                appended.size(), anchorS * 1e3, saveS / anchorS);
}

} // namespace

namespace {
void PartyFirstLoad(const std::vector<Log>& generated);
std::vector<Log> WithCharacters(const std::vector<Log>& generated, bool party);
} // namespace

int main(int argc, char** argv) {
    // One part alone when named ("first-load", "effects", "sight", "party", "reopen", "save"),
    // for a profiler; "app" is the first load in the app's scene alone, "first-load-plain" the
    // first load in the bare scene alone.
    const std::string only = argc > 1 ? argv[1] : "";
    const auto runs = [&](std::string_view part) {
        return only.empty() || only == part;
    };
    // The app's scene measures text and draws nothing: no window is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication qt(argc, argv);
    Folder reopenFolder;
    platform::Files files(reopenFolder.path);

    if (Catalogue().models.empty() || !Catalogue().problems.empty()) {
        std::printf("the catalogue beside the program does not read: %s\n",
                    Catalogue().problems.empty() ? "no models" : Catalogue().problems.front().c_str());
        return 1;
    }
    const std::vector<Log> generated = Generator().Logs();
    const std::size_t records = RecordCount(generated);
    const std::string serverText = LogsResponse{generated}.ToJson();
    // The first load's game: the same, with the players' four characters travelling as a
    // world-map party.
    const std::vector<Log> travelling = WithCharacters(generated, true);
    const std::size_t loadRecords = RecordCount(travelling);
    const std::string loadText = LogsResponse{travelling}.ToJson();
    std::printf("game: %d logs, %zu records, %.1f MB as the server sends them\n\n", logCount, loadRecords,
                static_cast<double>(loadText.size()) / 1e6);

    // Anchors: parsing the same bytes with nlohmann alone, nothing applied; and simdjson's parse
    // and walk of them, nothing built.
    double nlohmannS = 1e9;
    double walkS = 1e9;
    const simdjson::padded_string padded(loadText);
    for (int run = 0; run < firstLoadRuns; ++run) {
        double start = Now();
        const auto parsed = nlohmann::ordered_json::parse(loadText);
        nlohmannS = std::min(nlohmannS, Now() - start);
        start = Now();
        const std::size_t touched = ParseAndWalk(padded);
        walkS = std::min(walkS, Now() - start);
        if (touched == 0 || parsed.empty()) {
            return 1;
        }
    }
    const double nlohmannRate = static_cast<double>(loadRecords) / nlohmannS;
    const double walkRate = static_cast<double>(loadRecords) / walkS;
    const char* nlohmannWhat = "nlohmann parse alone, records/s";

    // 1. First load with no saved files: every log from the server, applied at skip speed, in
    // the app's own scene and, as the reference, in the bare scene (the game's log, its saves,
    // models, maps and chat, no effect registry, light or sight); beside them the bare scene with
    // the effect registry alone. The best of a few runs each, each in a fresh folder.
    FirstLoad bestApp{1e9, 1e9, 1e9, 0};
    FirstLoad bestBare{1e9, 1e9, 1e9, 0};
    FirstLoad bestRegistry{1e9, 1e9, 1e9, 0};
    const bool appOnly = only == "app";
    const bool plainOnly = only == "first-load-plain";
    const bool firstLoad = runs("first-load") || appOnly || plainOnly;
    const auto best = [](FirstLoad& kept, const FirstLoad& load) {
        if (load.completeS < kept.completeS) {
            kept = load;
        }
    };
    for (int run = 0; run < (firstLoad ? firstLoadRuns : 0); ++run) {
        if (!plainOnly) {
            Folder appFolder;
            best(bestApp, LoadInApp(appFolder.path, loadText, loadRecords));
        }
        if (appOnly) {
            continue;
        }
        Folder folder;
        platform::Files fresh(folder.path);
        best(bestBare, LoadFromServer(fresh, loadText, loadRecords));
        if (plainOnly) {
            continue;
        }
        Folder registryFolder;
        platform::Files registryFiles(registryFolder.path);
        best(bestRegistry, LoadFromServer(registryFiles, loadText, loadRecords, true));
    }
    const auto rate = [&](double seconds) {
        return static_cast<double>(loadRecords) / seconds;
    };
    if (firstLoad) {
        std::printf("1. first load, no saved files, in the app's scene (%d frames)\n", bestApp.frames);
        const double bareRate = rate(bestBare.applyS);
        const char* bareWhat = "the bare scene, records/s";
        if (!plainOnly) {
            Line("   the app's scene: records parsed and applied per second", rate(bestApp.applyS),
                 "records/s", bareRate, bareWhat);
            Line("   the app's scene, the same", rate(bestApp.applyS), "records/s", nlohmannRate,
                 nlohmannWhat);
            Line("   the app's scene, the same", rate(bestApp.applyS), "records/s", walkRate,
                 "simdjson parse and walk, records/s");
            Line("   the app's scene, load complete (its final save included)", rate(bestApp.completeS),
                 "records/s", nlohmannRate, nlohmannWhat);
            std::printf(
                "   the app's scene: parse and apply %.3f s (parsing into logs %.3f s); load complete "
                "%.3f s\n",
                bestApp.applyS, bestApp.parseS, bestApp.completeS);
        }
        if (!appOnly) {
            Line("   the bare scene: records parsed and applied per second", bareRate, "records/s",
                 nlohmannRate, nlohmannWhat);
            Line("   the bare scene, load complete (its final save included)", rate(bestBare.completeS),
                 "records/s", nlohmannRate, nlohmannWhat);
        }
        if (!appOnly && !plainOnly) {
            Line("   the bare scene with the effect registry alone, parsed, applied",
                 rate(bestRegistry.applyS), "records/s", bareRate, bareWhat);
        }
        Line("   the limit on one thread: simdjson parse and walk", walkRate, "records/s", nlohmannRate,
             nlohmannWhat);
        std::printf("\n");
    }

    // 1b. The same first load with the live effects kept, against the same game with a tenth of
    // its logs also adding, updating and removing effects.
    if (runs("effects")) {
        const std::vector<Log> withEffects = Generator(true).Logs();
        const std::size_t effectRecords = RecordCount(withEffects);
        const std::string effectsText = LogsResponse{withEffects}.ToJson();
        double plainS = 1e9;
        double effectsS = 1e9;
        for (int run = 0; run < firstLoadRuns; ++run) {
            Folder plainFolder;
            platform::Files plainFiles(plainFolder.path);
            plainS = std::min(plainS, LoadFromServer(plainFiles, serverText, records, true).applyS);
            Folder effectsFolder;
            platform::Files effectsFiles(effectsFolder.path);
            effectsS =
                std::min(effectsS, LoadFromServer(effectsFiles, effectsText, effectRecords, true).applyS);
        }
        const double plainRate = static_cast<double>(records) / plainS;
        std::printf("1b. first load with the live effects kept (%zu records more)\n",
                    effectRecords - records);
        Line("   a tenth of the logs adding, updating, removing effects",
             static_cast<double>(effectRecords) / effectsS, "records/s", plainRate,
             "the same game without them, records/s");
        std::printf("\n");
    }

    // 1c. The same first load with the board's light and sight: every record applied asks for a
    // vision refresh, which waits while playback skips, so one refresh follows the load.
    if (runs("sight")) {
        double plainS = 1e9;
        double sightS = 1e9;
        for (int run = 0; run < firstLoadRuns; ++run) {
            Folder plainFolder;
            platform::Files plainFiles(plainFolder.path);
            plainS = std::min(plainS, LoadFromServer(plainFiles, serverText, records).applyS);
            Folder sightFolder;
            platform::Files sightFiles(sightFolder.path);
            sightS = std::min(sightS, LoadFromServer(sightFiles, serverText, records, false, true).applyS);
        }
        std::printf("1c. first load with the board's light and sight\n");
        Line("   a refresh asked for after every record, waiting out the skip",
             static_cast<double>(records) / sightS, "records/s", static_cast<double>(records) / plainS,
             "the same load without them, records/s");
        std::printf("\n");
    }

    if (runs("party")) {
        PartyFirstLoad(generated);
    }

    if (!runs("reopen") && !runs("save")) {
        return 0;
    }
    // The saved files of a first load, for reopening.
    LoadFromServer(files, serverText, records);
    const std::filesystem::path logsFile = reopenFolder.path / "saved_logs_bench-game.json";
    const std::filesystem::path stateFile = reopenFolder.path / "saved_state_bench-game.json";
    const std::uintmax_t logsBytes = FileSize(logsFile);
    const std::uintmax_t stateBytes = FileSize(stateFile);

    // 2. Reopening from the saved files.
    if (runs("reopen")) {
        const auto logsText = files.Read(logsFile.filename().native()).text.value();
        const auto stateText = files.Read(stateFile.filename().native()).text.value();
        double start = Now();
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
        Line("   restore the snapshot, take the saved logs", reopenS, "s", baselineS,
             "nlohmann parse of both files, s");
        std::printf("   entities %zu, chat rows %zu, processed logs %zu\n\n",
                    ModelManager::instance->All().size(), ChatHistory::instance->rowsData.size(),
                    open.logs.ProcessedLogs().size());
    }

    // 3. Saving after one more log at play speed, in games of several sizes.
    std::printf("3. one log at play speed, applied and saved (median of %d)\n", savesPerSize);
    for (const std::int32_t count : saveSizes) {
        if (runs("save")) {
            SaveAfterOneLog(count);
        }
    }

    // 4. The files written a piece at a time are what serialising everything at once gives.
    if (runs("save")) {
        Folder folder;
        platform::Files checked(folder.path);
        const std::vector<Log> few = Generator().Logs(200);
        OpenScene open(checked);
        open.logs.OnConnect();
        open.logs.LogsRecieved(AsReceived(few));
        open.logs.DoneRecieved();
        FramesUntilLoaded(open);
        open.logs.LogsRecieved(AsReceived({NextLog(few, 200)}));
        open.scene.Tick();
        std::printf("\n4. logs file equal to the whole serialisation: %s\n",
                    checked.Read("saved_logs_bench-game.json").text ==
                            LogsResponse{open.logs.ProcessedLogs()}.ToJson()
                        ? "yes"
                        : "NO");
    }
    return 0;
}

namespace {

// The game with the players' four characters placed in its second log, and with a world-map
// party marker after them when asked.
std::vector<Log> WithCharacters(const std::vector<Log>& generated, bool party) {
    std::vector<Log> logs = generated;
    for (std::int32_t i = 1; i <= 4; ++i) {
        ChangeData character;
        character.Set("type", "place");
        character.Set("model", "adventurer");
        character.Set("entity_id", Number(900000000 + i));
        character.Set("map_id", "1");
        character.Set("position", glm::ivec2(i, 0));
        character.Set("player_id", authors[static_cast<std::size_t>(i)]);
        logs[1].changes.push_back(std::move(character));
    }
    if (party) {
        ChangeData marker;
        marker.Set("type", "place");
        marker.Set("model", "party");
        marker.Set("entity_id", "900000100");
        marker.Set("position", glm::ivec2(0, 0));
        logs[1].changes.push_back(std::move(marker));
    }
    return logs;
}

// 1d. The first load of a game whose players' four characters travel as a world-map party,
// against the same game with the four characters and no party, in the same run: the party
// redraws its figures whenever an entity changes, once a frame while the load skips. Only a
// shown party listens, and the load shows no map: the party is placed on none, so it is shown.
void PartyFirstLoad(const std::vector<Log>& generated) {
    const std::vector<Log> plain = WithCharacters(generated, false);
    const std::vector<Log> travelling = WithCharacters(generated, true);
    const std::size_t plainRecords = RecordCount(plain);
    const std::size_t partyRecords = RecordCount(travelling);
    const std::string plainText = LogsResponse{plain}.ToJson();
    const std::string partyText = LogsResponse{travelling}.ToJson();
    double plainS = 1e9;
    double partyS = 1e9;
    for (int run = 0; run < firstLoadRuns; ++run) {
        Folder plainFolder;
        platform::Files plainFiles(plainFolder.path);
        plainS = std::min(plainS, LoadFromServer(plainFiles, plainText, plainRecords).applyS);
        Folder partyFolder;
        platform::Files partyFiles(partyFolder.path);
        partyS = std::min(partyS, LoadFromServer(partyFiles, partyText, partyRecords).applyS);
    }
    // What the party drew at the end of a load: a figure of each character.
    Folder checkFolder;
    platform::Files checkFiles(checkFolder.path);
    OpenScene open(checkFiles);
    open.logs.OnConnect();
    open.logs.LogsRecieved(LogsResponse::FromJson(partyText)->logs);
    open.logs.DoneRecieved();
    FramesUntilLoaded(open);
    open.scene.Tick();
    const auto* marker = dynamic_cast<const WorldMapParty*>(ModelManager::instance->GetEntity("900000100"));
    std::printf("1d. first load with a world-map party of four player characters (%zu figures drawn)\n",
                marker ? marker->Figures().size() : 0);
    Line("   the party redrawing as entities change", static_cast<double>(partyRecords) / partyS, "records/s",
         static_cast<double>(plainRecords) / plainS, "the same game without the party, records/s");
    std::printf("\n");
}

} // namespace
