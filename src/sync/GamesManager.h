#pragma once

#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/APIWrapper.h"
#include "sync/Game.h"
#include "util/CallbackList.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// The signed-in player's games. The server's list lags behind what this device did itself,
// so for a while after a create, join, leave or delete the local change wins over it.
class GamesManager : public engine::SceneObject, public engine::Singleton<GamesManager> {
public:
    using GameList = std::vector<std::shared_ptr<Game>>;
    using GamesCallback =
        std::function<void(std::optional<std::string> error, std::optional<GameList> games)>;
    using GameCallback = std::function<void(std::optional<std::string> error, std::shared_ptr<Game> game)>;
    using ErrorCallback = std::function<void(std::optional<std::string> error)>;

    static constexpr std::chrono::seconds eventuallyConsistentDelay{600};

    GamesManager()
        : SceneObject("GamesManager") {}

    // With cached and a fetched list, answers at once; otherwise asks the server. A fetch
    // started while another is out takes over its caller: only the newest caller is answered.
    void Games(bool cached, GamesCallback callback);
    std::shared_ptr<Game> Get(std::string_view gameId) const;

    void CreateGame(std::string_view gameName, GameCallback callback);
    void JoinGame(std::string_view code, GameCallback callback);
    void LeaveGame(std::shared_ptr<Game> game, ErrorCallback callback);
    // Shows the loading cover; the caller hides it.
    void DeleteGame(std::shared_ptr<Game> game, ErrorCallback callback);

    void Add(std::shared_ptr<Game> game);
    void Remove(const std::shared_ptr<Game>& game);
    // The game, or none when it is not listed.
    std::shared_ptr<Game> UpdateUnreadCount(std::string_view gameId, std::int32_t unread_count);
    void GamesUpdated() const { gamesUpdatedDelegates.Run(games); }
    // Sign-out: forgets the list and the local changes; a fetch still out is dropped.
    void Clear();
    // The open game's first load is done: it has nothing unread.
    void OnGameLoaded();

    CallbackList<const GameList&> gamesUpdatedDelegates;
    // In the server's order, local additions at the end.
    GameList games;
    // Left or deleted here recently.
    GameList temporarilyExclude;
    // Created or joined here recently.
    GameList temporarilyInclude;
    engine::UtcTime lastWrite = engine::UtcTime::min();
    bool loaded = false;
    GamesCallback callback;

protected:
    void Start() override;

private:
    void ReceiveGames(std::uint64_t fetchedIn, std::optional<std::string> error,
                      std::optional<std::vector<Game>> list);
    APIWrapper::GameCallback AddingOnSuccess(GameCallback gameCallback);
    APIWrapper::ErrorCallback RemovingOnSuccess(std::shared_ptr<Game> game, ErrorCallback errorCallback);
    void Wrote();
    void Diagnostic(std::string_view line) const;

    // Counts sign-outs, so that a list fetched for the account before is not taken.
    std::uint64_t signOuts = 0;
};

} // namespace talemoot
