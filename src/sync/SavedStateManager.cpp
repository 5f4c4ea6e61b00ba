/*
 * Keeps one snapshot file per game, from which the game can be restored as of its last processed
 * log. Save gathers the state of the open game, its maps, models and chat into one text and writes
 * it. Load reads that file, checks its version and hands the parts back to the same managers,
 * skipping those that do not exist. Signing out deletes the snapshots.
 */
#include "sync/SavedStateManager.h"

#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "play/PlayManager.h"
#include "sync/AuthManager.h"
#include "sync/ChatHistory.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "sync/SavedFile.h"

namespace talemoot {
namespace {

Game* OpenGame() {
    return PlayManager::instance ? PlayManager::instance->currentGame.get() : nullptr;
}

ChatHistory* Chat() {
    return ChatHistory::instance;
}

} // namespace

SavedStateManager::SavedStateManager(platform::Files& dataFolder, std::string runningAppVersion)
    : SceneObject("SavedStateManager")
    , appVersion(std::move(runningAppVersion))
    , files(dataFolder) {}

void SavedStateManager::Start() {
    if (AuthManager::instance) {
        AuthManager::instance->signOutDelegates.Add([this] { DeleteAll(); });
    }
}

std::optional<std::string> SavedStateManager::FileName(const Game* game) {
    return SavedFile::Name(filePrefix, game);
}

void SavedStateManager::Save() {
    const Game* game = OpenGame();
    // FileName throws when no game is open, so Save must be called with one; past the next check
    // game is not null.
    const auto fileName = FileName(game);
    if (!fileName) {
        return;
    }
    SavedState head;
    head.appVersion = appVersion;
    if (MapManager::instance && MapManager::instance->currentMap) {
        head.currentMapId = MapManager::instance->currentMap->id;
    }
    head.lastLogId = LogManager::instance ? LogManager::instance->LastProcessedLogId() : -1;
    head.game = game->Save();
    // In one buffer, written with one call.
    const auto pieces = text.Pieces(head, ModelManager::instance, MapManager::instance, Chat());
    // Adding up the sizes first lets the text be built in one allocation: pieces of 40 and 60
    // characters reserve 100.
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    std::string whole;
    whole.reserve(size);
    for (const std::string_view piece : pieces) {
        whole += piece;
    }
    const std::string_view one[] = {whole};
    // The result is not needed here, since the writer reports a failure itself.
    writer.Write(files, *fileName, one);
}

std::optional<SavedState> SavedStateManager::LoadState(const Game& game) const {
    const auto fileName = FileName(&game);
    if (!fileName) {
        return std::nullopt;
    }
    const auto fileText = SavedFile::ReadText(files, *fileName);
    if (!fileText) {
        return std::nullopt;
    }
    // The version is not checked here: a snapshot of another version is returned too, and Load
    // turns it away.
    return SavedFile::Parse(*fileText, SavedState::ReadJson);
}

bool SavedStateManager::Load() {
    const Game* game = OpenGame();
    if (!game) {
        ErrorLogger::Log("No game.");
        return false;
    }
    const auto state = LoadState(*game);
    if (!state) {
        Diagnostic("No saved state for game: " + game->name);
        return false;
    }
    // Checked before anything is restored, so a false result leaves the open game as it was.
    if (state->appVersion != appVersion) {
        Diagnostic("Saved state version mismatch, ignoring: " + state->appVersion + " != " + appVersion);
        return false;
    }
    Restore(*state);
    return true;
}

void SavedStateManager::Restore(const SavedState& state) const {
    MapManager* maps = MapManager::instance;
    ModelManager* models = ModelManager::instance;
    if (maps) {
        // The old maps go before the saved ones are added.
        maps->Clear(true);
        for (const ChangeData& map : state.maps) {
            maps->ProcessAddMap(map);
        }
    }
    if (models) {
        // The list is walked three times, so that each model is prepped before the first one is
        // modified.
        for (const ChangeData& model : state.models) {
            models->Prep(model);
        }
        // Creatures last: their keys may refer to the things around them.
        for (const ChangeData& model : state.models) {
            models->ProcessModify(model, nullptr, ModelManager::ModifyScope::allButCreatures);
        }
        for (const ChangeData& model : state.models) {
            models->ProcessModify(model, nullptr, ModelManager::ModifyScope::creaturesOnly);
        }
    }
    if (Game* game = OpenGame()) {
        game->UpdateProperties(state.game, nullptr);
    }
    if (LogManager::instance) {
        // The snapshot already contains the logs up to this id, so the log manager has to count
        // them as processed.
        LogManager::instance->SetLastLogId(state.lastLogId);
    }
    if (maps) {
        // Comes after the loops above, so the saved maps and models have been handed over when the
        // current map is asked for.
        maps->DelayedLoad(state.currentMapId, true);
    }
    if (ChatHistory* chat = Chat()) {
        chat->SetRows(state.chatRows);
    }
}

void SavedStateManager::DeleteAll() {
    SavedFile::DeleteAll(files, filePrefix);
}

void SavedStateManager::Diagnostic(std::string_view line) const {
    GetScene().GetLog().Log(line);
}

} // namespace talemoot
