#pragma once

#include "board/AnimationManager.h"
#include "board/MapManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelTemplate.h"
#include "platform/AppLifecycle.h"
#include "platform/Files.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/DialogView.h"
#include "screens/common/LoadingView.h"
#include "support/OpenGame.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"
#include "sync/AuthManager.h"
#include "sync/ChatHistory.h"
#include "sync/Log.h"
#include "sync/LogManager.h"
#include "sync/SavedState.h"
#include "sync/SavedStateManager.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::testing {

// An open game with everything its log applies records to, on a manual clock, with its data
// folder in a fresh temporary folder. Models "goblin" (a creature) and "chest" can be placed.
class LogScene {
public:
    static constexpr std::string_view appVersion = "1.4.2";

    LogScene();
    // The same with a registry of the test's own kind.
    explicit LogScene(const OpenGame::MakeModels& makeModels);

    // A log of the open game by Ann.
    static Log MakeLog(std::int32_t id, std::vector<ChangeData> changes);
    // The build's catalogue, read once for the whole test program.
    static const ModelCatalogue& Catalogue();
    // The catalogue's materials and models in this scene, beside the plain goblin and chest.
    void UseCatalogue();
    // A model of that entity class with no values of its own and nothing to draw.
    static std::shared_ptr<ModelTemplate> PlainTemplate(std::string model, std::string_view className);
    // Logs from first to last, each placing one chest "chest-<id>" on map "0".
    static std::vector<Log> PlacingLogs(std::int32_t first, std::int32_t last);
    // first, first + 1, … last.
    static std::vector<std::int32_t> Ids(std::int32_t first, std::int32_t last);
    static ChangeData Place(std::string_view entityId, std::string_view model);
    static ChangeData Modify(std::string_view entityId, std::string_view key, std::string_view value);
    static ChangeData Chat(std::string_view message, std::string_view entityId = {}, bool emote = false);
    // A map of the game, as its "add_map" record makes it.
    void AddMap(std::string_view mapId, std::string_view name);
    // An entity of that class made in the scene and kept in the board's registry under the id,
    // its model named after it.
    template <typename T> T& Make(const std::string& id, const std::string& name) {
        T& entity = env.scene.Create<T>(name);
        entity.id = id;
        entity.model = name;
        open.models.Register(entity);
        return entity;
    }

    void WriteLogsFile(const std::vector<Log>& saved);
    // The open game's saved files' texts; none when missing.
    std::optional<std::string> LogsFile() const;
    std::optional<std::string> StateFile() const;
    // Connects as the channel does when it opens.
    void Connect() { open.play.Connected(); }
    // Closes the game as the channel's normal close does, which forgets everything of it on
    // the device.
    void Close();
    // Closes the game and opens it again from its saved files.
    void Reopen();
    void Frames(int count) { env.Frames(count); }
    // The records of the log waiting to be sent, which it forgets; none when nothing waits.
    std::optional<std::vector<ChangeData>> TakeSent() {
        if (!logs.pendingLog) {
            return std::nullopt;
        }
        std::vector<ChangeData> changes = logs.pendingLog->changes;
        logs.pendingLog.reset();
        return changes;
    }

    // Everything a snapshot of the open game now would hold.
    SavedState Records() const;
    // Copies the other scene's saved files into this one's folder, as if they were its own.
    void TakeFilesOf(const LogScene& other);

    std::vector<std::int32_t> ProcessedIds() const;
    std::vector<std::int32_t> QueuedIds() const;
    // How many diagnostic lines (not warnings) were exactly this text.
    std::size_t Logged(std::string_view line) const;
    bool Reported(std::string_view text) const;

    // Before the scene: it outlives the log keeper that listens to it.
    platform::MemoryAppLifecycle lifecycle;
    TestEnvironment env;
    TempFolder folder;
    platform::Files files{folder.Path()};
    OpenGame open{env.scene};
    AuthManager& auth;
    DialogView& dialog;
    BottomPanel& bottom;
    LoadingView& loading;
    MapManager& maps;
    AnimationManager& animations;
    ChatHistory& chat;
    LogManager& logs;
    SavedStateManager& saved;
};

} // namespace talemoot::testing
