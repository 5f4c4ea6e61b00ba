/*
 * Keeps the player's list of games and bridges the time until the server's list reflects this
 * device's own writes. A successful create or join goes through Add, a leave or delete through
 * Remove; both change the list at once and note the game in temporarilyInclude or
 * temporarilyExclude. ReceiveGames lays these notes over a fetched list until
 * eventuallyConsistentDelay has passed since the last write. Signing out empties the list and
 * raises signOuts, so that an answer still under way is dropped.
 */
#include "sync/GamesManager.h"

#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/PlayManager.h"
#include "sync/APIWrapper.h"
#include "sync/AuthManager.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"

#include <algorithm>
#include <utility>

namespace talemoot {
namespace {

APIWrapper* Api() {
    if (!APIWrapper::instance) {
        ErrorLogger::Log("no APIWrapper for the games list");
    }
    return APIWrapper::instance;
}

bool SameId(const std::shared_ptr<Game>& game, std::string_view id) {
    return game && game->id == id;
}

void EraseId(GamesManager::GameList& list, std::string_view id) {
    std::erase_if(list, [id](const std::shared_ptr<Game>& listed) { return SameId(listed, id); });
}

bool HasId(const GamesManager::GameList& list, std::string_view id) {
    return std::any_of(list.begin(), list.end(),
                       [id](const std::shared_ptr<Game>& listed) { return SameId(listed, id); });
}

} // namespace

void GamesManager::Start() {
    // Both managers must be set before this runs; a missing one is skipped without a report.
    if (AuthManager::instance) {
        AuthManager::instance->signOutDelegates.Add([this] { Clear(); });
    }
    if (LogManager::instance) {
        LogManager::instance->initialLoadCompleteCallbacks.Add([this] { OnGameLoaded(); });
    }
}

void GamesManager::Games(bool cached, GamesCallback gamesCallback) {
    if (cached && loaded) {
        gamesCallback(std::nullopt, games);
        return;
    }
    // Only one callback is kept: a later call takes the place of an earlier one.
    callback = std::move(gamesCallback);
    if (APIWrapper* api = Api()) {
        api->MyGames([this, fetchedIn = signOuts](std::optional<std::string> error,
                                                  std::optional<std::vector<Game>> list) {
            ReceiveGames(fetchedIn, std::move(error), std::move(list));
        });
    }
}

void GamesManager::ReceiveGames(std::uint64_t fetchedIn, std::optional<std::string> error,
                                std::optional<std::vector<Game>> list) {
    // A fetch begun at signOuts 2 carries 2. After a sign-out the count is 3, so the answer cannot
    // fill the list of whoever signs in next.
    if (fetchedIn != signOuts) {
        Diagnostic("dropped a games list fetched before the sign-out");
        return;
    }
    // A failed fetch leaves the list and loaded as they were.
    if (error || !list) {
        if (callback) {
            callback(error.value_or(std::string()), std::nullopt);
        }
        return;
    }
    // Each write renews the wait for all notes. If the delay were 10 seconds, a last write 12
    // seconds ago would drop them and one 8 seconds ago would keep them.
    if (lastWrite < GetScene().GetClock().UtcNow() - eventuallyConsistentDelay) {
        temporarilyExclude.clear();
        temporarilyInclude.clear();
    }
    games.clear();
    for (Game& game : *list) {
        if (!HasId(temporarilyExclude, game.id)) {
            // Each fetch makes new objects, so a pointer from an earlier Get may no longer be the
            // listed one.
            games.push_back(std::make_shared<Game>(std::move(game)));
        }
    }
    for (const auto& included : temporarilyInclude) {
        // Once the server lists the game itself, its record is used and the noted one is not added
        // twice.
        if (!HasId(games, included->id)) {
            games.push_back(included);
        }
    }
    loaded = true;
    GamesUpdated();
    if (callback) {
        // Copied: the callback may start the next fetch.
        const GamesCallback waiting = callback;
        waiting(std::nullopt, games);
    }
}

std::shared_ptr<Game> GamesManager::Get(std::string_view gameId) const {
    const auto found = std::find_if(games.begin(), games.end(), [gameId](const std::shared_ptr<Game>& game) {
        return SameId(game, gameId);
    });
    return found == games.end() ? nullptr : *found;
}

APIWrapper::GameCallback GamesManager::AddingOnSuccess(GameCallback gameCallback) {
    // The game is listed before the callback runs, so the callback can already find it with Get.
    // On failure it receives the error and a null game.
    return [this, gameCallback = std::move(gameCallback)](std::optional<std::string> error,
                                                          std::optional<Game> game) {
        std::shared_ptr<Game> listed = game && !error ? std::make_shared<Game>(std::move(*game)) : nullptr;
        if (listed) {
            Add(listed);
        }
        gameCallback(std::move(error), std::move(listed));
    };
}

APIWrapper::ErrorCallback GamesManager::RemovingOnSuccess(std::shared_ptr<Game> game,
                                                          ErrorCallback errorCallback) {
    // Holds the game until the answer comes, and removes it only if there was no error.
    return [this, game = std::move(game),
            errorCallback = std::move(errorCallback)](std::optional<std::string> error) {
        if (!error) {
            Remove(game);
        }
        errorCallback(std::move(error));
    };
}

void GamesManager::CreateGame(std::string_view gameName, GameCallback gameCallback) {
    if (APIWrapper* api = Api()) {
        api->CreateGame(gameName, AddingOnSuccess(std::move(gameCallback)));
    }
}

void GamesManager::JoinGame(std::string_view code, GameCallback gameCallback) {
    if (APIWrapper* api = Api()) {
        api->JoinGame(code, AddingOnSuccess(std::move(gameCallback)));
    }
}

void GamesManager::LeaveGame(std::shared_ptr<Game> game, ErrorCallback errorCallback) {
    APIWrapper* api = Api();
    if (api && game) {
        // The pointer is copied, not moved: *game is read in the same call, and the order in which
        // arguments are evaluated is not fixed.
        api->LeaveGame(*game, RemovingOnSuccess(game, std::move(errorCallback)));
    }
}

void GamesManager::DeleteGame(std::shared_ptr<Game> game, ErrorCallback errorCallback) {
    APIWrapper* api = Api();
    if (api && game) {
        ScreenPort::Get().ShowLoading("Deleting the game...");
        api->DeleteGame(*game, RemovingOnSuccess(game, std::move(errorCallback)));
    }
}

void GamesManager::Add(std::shared_ptr<Game> game) {
    Wrote();
    temporarilyInclude.push_back(game);
    // A game that was left and is joined again must lose its old note, or the next fetch would
    // hide it.
    EraseId(temporarilyExclude, game->id);
    games.push_back(std::move(game));
    GamesUpdated();
}

void GamesManager::Remove(const std::shared_ptr<Game>& game) {
    Wrote();
    temporarilyExclude.push_back(game);
    // The reverse of Add: without this, a game created and soon deleted would be put back by the
    // next fetch.
    EraseId(temporarilyInclude, game->id);
    std::erase(games, game);
    GamesUpdated();
}

std::shared_ptr<Game> GamesManager::UpdateUnreadCount(std::string_view gameId, std::int32_t unread_count) {
    std::shared_ptr<Game> game = Get(gameId);
    if (!game) {
        Diagnostic("game was not found: " + std::string(gameId));
        return nullptr;
    }
    // Changes the shared object in place, so other holders of this pointer see the new count too.
    game->unread_count = unread_count;
    GamesUpdated();
    return game;
}

void GamesManager::Clear() {
    ++signOuts;
    // Makes the next Games call ask the server even when a cached list would do.
    loaded = false;
    temporarilyExclude.clear();
    temporarilyInclude.clear();
    games.clear();
    callback = nullptr;
}

void GamesManager::OnGameLoaded() {
    const std::shared_ptr<Game> open = PlayManager::instance ? PlayManager::instance->currentGame : nullptr;
    if (!open) {
        return;
    }
    open->unread_count = 0;
    // The list may hold a newer record of the same game than the one that was opened.
    if (const auto listed = Get(open->id)) {
        listed->unread_count = 0;
    }
    GamesUpdated();
}

void GamesManager::Wrote() {
    lastWrite = GetScene().GetClock().UtcNow();
}

void GamesManager::Diagnostic(std::string_view line) const {
    GetScene().GetLog().Log(line);
}

} // namespace talemoot
