/*
 * Sets up an open game whose log keeper, maps, chat and saved files work together, and offers
 * makers for the logs and records a test feeds in. Records and logs are plain values built by
 * static helpers; the scene's own objects change only when a test hands these over, writes them to
 * the data folder or runs frames. Closing and reopening leave the folder in place, so what was
 * saved there can be read back. The remaining methods read the state out as ids, texts or a whole
 * SavedState for comparing.
 */
#include "support/LogScene.h"

#include "board/EntityClasses.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "support/TestCreature.h"
#include "sync/ChatType.h"

#include <algorithm>
#include <filesystem>

namespace talemoot::testing {

LogScene::LogScene()
    : LogScene(OpenGame::MakeModels{}) {}

// Members are made in the order the header declares them, so files and lifecycle exist before the
// log keeper and the saved-state manager take them.
LogScene::LogScene(const OpenGame::MakeModels& makeModels)
    : open(env.scene, makeModels)
    , auth(env.scene.Create<AuthManager>())
    , dialog(env.scene.Create<DialogView>())
    , bottom(env.scene.Create<BottomPanel>())
    , loading(env.scene.Create<LoadingView>())
    , maps(env.scene.Create<MapManager>())
    , animations(env.scene.Create<AnimationManager>())
    , chat(env.scene.Create<ChatHistory>())
    , logs(env.scene.Create<LogManager>(files, &lifecycle))
    , saved(env.scene.Create<SavedStateManager>(files, std::string(appVersion))) {
    // PlainTemplate looks the class up by name, so TestCreature has to be registered before the
    // goblin's template is made.
    EntityClasses::Add(EntityClass::Of<TestCreature>("TestCreature"));
    open.models.AddTemplate(PlainTemplate("goblin", "TestCreature"));
    open.models.AddTemplate(PlainTemplate("chest", "Entity"));
    // The objects made after start-up start with the first frame.
    env.Frames(1);
}

const ModelCatalogue& LogScene::Catalogue() {
    static const ModelCatalogue catalogue = ModelCatalogue::Load(ModelCatalogue::BesideProgram());
    return catalogue;
}

void LogScene::UseCatalogue() {
    // The catalogue is a function static and outlives the scenes, so whatever they refer to in it
    // stays valid.
    env.scene.Create<MaterialManager>(Catalogue().materials, Catalogue().roles);
    open.models.AddTemplates(Catalogue());
}

std::shared_ptr<ModelTemplate> LogScene::PlainTemplate(std::string model, std::string_view className) {
    auto made = std::make_shared<ModelTemplate>();
    made->model = std::move(model);
    made->entityClass = EntityClasses::Find(className);
    return made;
}

Log LogScene::MakeLog(std::int32_t id, std::vector<ChangeData> changes) {
    Log log;
    log.game_id = "g-1";
    log.player_id = "p-ann";
    // One second per id after the time ManualClock starts from: id 3 gives 1798286403000, so
    // ordering by id and by time agree.
    log.created_at = 1798286400000 + std::int64_t{id} * 1000;
    log.log_id = id;
    log.changes = std::move(changes);
    return log;
}

std::vector<Log> LogScene::PlacingLogs(std::int32_t first, std::int32_t last) {
    std::vector<Log> made;
    // PlacingLogs(3, 5) gives logs 3, 4 and 5, placing chest-3, chest-4 and chest-5. A first above
    // last gives an empty list.
    for (std::int32_t id = first; id <= last; ++id) {
        made.push_back(MakeLog(id, {Place("chest-" + std::to_string(id), "chest")}));
    }
    return made;
}

std::vector<std::int32_t> LogScene::Ids(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> ids;
    for (std::int32_t id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

ChangeData LogScene::Place(std::string_view entityId, std::string_view model) {
    ChangeData record;
    record.Set("type", "place");
    record.Set("model", model);
    record.Set("entity_id", entityId);
    record.Set("map_id", "0");
    return record;
}

ChangeData LogScene::Modify(std::string_view entityId, std::string_view key, std::string_view value) {
    ChangeData record;
    record.Set("type", "modify");
    record.Set("entity_id", entityId);
    record.Set(key, value);
    return record;
}

ChangeData LogScene::Chat(std::string_view message, std::string_view entityId, bool emote) {
    ChangeData record;
    record.Set("type", "chat");
    record.Set("message", message);
    record.Set("subject", "Mira");
    if (emote) {
        record.Set("emote", true);
    }
    if (!entityId.empty()) {
        record.Set("entity_id", entityId);
    }
    // The entity alone decides the chat type: with none, the record has no "entity_id" key and
    // counts as out of character. In the same way "emote" is left out, not set to false.
    record.Set("chattype", entityId.empty() ? ChatType::outOfCharacter : ChatType::inCharacter);
    return record;
}

void LogScene::AddMap(std::string_view mapId, std::string_view name) {
    ChangeData record;
    record.Set("type", "add_map");
    record.Set("map_id", mapId);
    record.Set("name", name);
    // Goes straight to the map manager and not through the log keeper, so a test need not spend a
    // log id on it.
    maps.ProcessAddMap(record);
}

void LogScene::Close() {
    // 1000 is the WebSocket code for a normal closure.
    open.play.Disconnected(1000, "Connection Closed Normally");
}

void LogScene::Reopen() {
    Close();
    // The close has forgotten the current game, so it must be set again before Connect.
    open.play.currentGame = open.game;
    Connect();
}

void LogScene::WriteLogsFile(const std::vector<Log>& savedLogs) {
    std::string error;
    // The name carries the same game id that MakeLog puts into its logs.
    files.Write("saved_logs_g-1.json", LogsResponse{savedLogs}.ToJson(), error);
}

std::optional<std::string> LogScene::LogsFile() const {
    return files.Read("saved_logs_g-1.json").text;
}

std::optional<std::string> LogScene::StateFile() const {
    return files.Read("saved_state_g-1.json").text;
}

// Reads the live objects and not the saved file, so a test can hold the result against what was
// written or restored. With no current map, currentMapId keeps its default.
SavedState LogScene::Records() const {
    SavedState state;
    state.appVersion = std::string(appVersion);
    if (maps.currentMap) {
        state.currentMapId = maps.currentMap->id;
    }
    state.lastLogId = logs.LastProcessedLogId();
    state.game = open.game->Save();
    for (Entity* entity : open.models.All()) {
        state.models.push_back(open.models.Save(*entity));
    }
    for (Map* each : maps.Maps()) {
        state.maps.push_back(each->Save());
    }
    state.chatRows = chat.rowsData;
    return state;
}

void LogScene::TakeFilesOf(const LogScene& other) {
    // The pattern matches both the logs file and the state file. Without overwrite_existing,
    // copy_file would throw where this scene has already saved a file of that name.
    for (const std::string& name : other.files.List("saved_*")) {
        std::filesystem::copy_file(other.folder.Path() / name, folder.Path() / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

std::vector<std::int32_t> LogScene::ProcessedIds() const {
    std::vector<std::int32_t> ids;
    for (const Log& log : logs.ProcessedLogs()) {
        ids.push_back(log.log_id);
    }
    return ids;
}

std::vector<std::int32_t> LogScene::QueuedIds() const {
    std::vector<std::int32_t> ids;
    for (const Log& log : logs.logsToProcess) {
        ids.push_back(log.log_id);
    }
    return ids;
}

std::size_t LogScene::Logged(std::string_view line) const {
    const auto lines = env.log.Texts(platform::LogKind::log);
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

bool LogScene::Reported(std::string_view text) const {
    const auto reports = env.Reports();
    // Compares the whole report, so part of its text is not enough.
    return std::find(reports.begin(), reports.end(), text) != reports.end();
}

} // namespace talemoot::testing
