#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/SavedFileWriter.h"
#include "sync/SavedState.h"
#include "sync/SavedStateText.h"

#include <optional>
#include <string>
#include <string_view>

namespace talemoot::platform {
class Files;
}

namespace talemoot {

struct Game;

// Writes and restores the snapshot of the open game: "saved_state_" + the game's id + ".json"
// in the data folder.
class SavedStateManager : public engine::SceneObject, public engine::Singleton<SavedStateManager> {
public:
    static constexpr std::string_view filePrefix = "saved_state_";

    SavedStateManager(platform::Files& dataFolder, std::string runningAppVersion);

    // The snapshot's name for the game; none for a game id that may not name a file.
    static std::optional<std::string> FileName(const Game* game);

    // Writes the open game's snapshot, whole; the game's log decides when.
    void Save();
    // Restores the open game from its snapshot; false when there is none this version wrote.
    bool Load();
    // The game's snapshot as saved, or none.
    std::optional<SavedState> LoadState(const Game& game) const;
    // Deletes every snapshot of every game.
    void DeleteAll();

    const std::string appVersion;

protected:
    void Start() override;

private:
    void Restore(const SavedState& state) const;
    void Diagnostic(std::string_view line) const;

    platform::Files& files;
    SavedStateText text;
    SavedFileWriter writer;
};

} // namespace talemoot
