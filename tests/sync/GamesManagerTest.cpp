/*
 * Drives the signed-in game list through a scripted HTTP port and checks what callers, the list
 * and the notification count see. Every test starts with games "a" and "b" loaded; it makes a call
 * on lobby.games, hands the server's reply in with lobby.Answer, then compares the recorded
 * answers with the ids the list holds. The reply has to be handed in after the call, which lets a
 * test put a second fetch or a sign-out between request and reply.
 */
#include "sync/GamesManager.h"

#include "support/LobbyScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LobbyScene;
using Ids = std::vector<std::string>;

// What one caller of a fetch was told.
struct Answers {
    // Both vectors grow by one entry per call of the callback, so their length also counts the
    // answers. Empty vectors mean that the callback has not run.
    std::vector<std::optional<std::string>> errors;
    std::vector<Ids> lists;

    // The callback keeps a pointer to this object, so the object has to outlive any fetch that may
    // still answer.
    GamesManager::GamesCallback Callback() {
        return [this](std::optional<std::string> error, std::optional<GamesManager::GameList> games) {
            errors.push_back(error);
            Ids ids;
            // An answer without a list is recorded as an empty id list, which keeps lists in step
            // with errors.
            for (const auto& game : games.value_or(GamesManager::GameList{})) {
                ids.push_back(game->id);
            }
            lists.push_back(ids);
        };
    }
};

std::shared_ptr<Game> GameWithId(const std::string& id) {
    auto game = std::make_shared<Game>();
    game->id = id;
    return game;
}

class GamesManagerTest : public ::testing::Test {
protected:
    GamesManagerTest() { lobby.StartSignedIn({"a", "b"}); }
    std::size_t Requests() const { return lobby.ports.http.Requests().size(); }
    // Passing false asks the server even though a list is already loaded, so there is a request
    // for the reply to answer.
    void Fetch(const Ids& serverList) {
        lobby.games->Games(false, answers.Callback());
        lobby.Answer(200, LobbyScene::GamesReply(serverList));
    }
    void WaitSeconds(double s) { lobby.env.clock.Advance(s); }

    LobbyScene lobby;
    Answers answers;
};

TEST_F(GamesManagerTest, ACachedFetchAnswersAtOnceOnceAListIsLoaded) {
    const std::size_t before = Requests();
    lobby.games->Games(true, answers.Callback());
    EXPECT_EQ(Requests(), before);
    EXPECT_EQ(answers.lists, std::vector<Ids>{Ids({"a", "b"})});

    // Clear also forgets that a list was loaded, so the same cached call now has to send a
    // request.
    lobby.games->Clear();
    lobby.games->Games(true, answers.Callback());
    EXPECT_EQ(Requests(), before + 1);
}

TEST_F(GamesManagerTest, LocalChangesOutweighTheServersListFor600Seconds) {
    // From here two local changes disagree with the server: "a" is held out of the list and "new"
    // is held in it.
    lobby.games->Remove(lobby.games->Get("a"));
    lobby.games->Add(GameWithId("new"));
    EXPECT_EQ(lobby.GameIds(), (Ids{"b", "new"}));

    // The server has not caught up: it still lists "a" and not yet "new".
    WaitSeconds(599);
    // The reply a, b loses "a" and gains "new" at the end, which gives b, new.
    Fetch({"a", "b"});
    EXPECT_EQ(lobby.GameIds(), (Ids{"b", "new"}));
    // Once it lists "new", it is not listed twice.
    Fetch({"a", "new", "b"});
    // The server's order wins once it lists "new" itself: a, new, b without "a" is new, b.
    EXPECT_EQ(lobby.GameIds(), (Ids{"new", "b"}));

    // 601 s after the last change (each frame moves the clock a little too).
    WaitSeconds(2);
    // 599 + 2 seconds is past the 600, so the server's list is taken as it stands: "a" returns,
    // "new" goes, and both override collections are emptied.
    Fetch({"a", "b"});
    EXPECT_EQ(lobby.GameIds(), (Ids{"a", "b"}));
    EXPECT_TRUE(lobby.games->temporarilyExclude.empty());
    EXPECT_TRUE(lobby.games->temporarilyInclude.empty());
}

TEST_F(GamesManagerTest, OfTwoFetchesOutAtOnceOnlyTheSecondCallerHearsBothAnswers) {
    Answers first;
    Answers second;
    lobby.games->Games(false, first.Callback());
    lobby.games->Games(false, second.Callback());
    lobby.Answer(200, LobbyScene::GamesReply({"x"}));
    lobby.Answer(200, LobbyScene::GamesReply({"y"}));
    // The second call takes over the first one's place as listener, so the first caller gets no
    // answer at all, not even an error.
    EXPECT_TRUE(first.lists.empty());
    EXPECT_EQ(second.lists, (std::vector<Ids>{{"x"}, {"y"}}));
}

TEST_F(GamesManagerTest, AFailedFetchTellsItsCallerAndKeepsTheList) {
    std::vector<Ids> updates;
    // The delegates run for a list that was taken over, so the failed fetch must leave updates
    // empty and the later good one must add exactly one entry.
    lobby.games->gamesUpdatedDelegates.Add([&](const GamesManager::GameList& games) {
        updates.push_back({});
        for (const auto& game : games) {
            updates.back().push_back(game->id);
        }
    });
    lobby.games->Games(false, answers.Callback());
    lobby.Answer(500, "database down");
    EXPECT_EQ(answers.errors, (std::vector<std::optional<std::string>>{"database down"}));
    EXPECT_EQ(lobby.GameIds(), (Ids{"a", "b"}));
    EXPECT_TRUE(updates.empty());

    Fetch({"c"});
    EXPECT_EQ(updates, std::vector<Ids>{Ids{"c"}});
}

TEST_F(GamesManagerTest, AListFetchedBeforeASignOutIsDropped) {
    lobby.games->Games(false, answers.Callback());
    // Clearing while the request is out makes its late reply void: the callback stays silent, the
    // list stays empty and loaded stays false.
    lobby.games->Clear();
    lobby.Answer(200, LobbyScene::GamesReply({"a", "b"}));
    EXPECT_TRUE(answers.lists.empty());
    EXPECT_TRUE(lobby.games->games.empty());
    EXPECT_FALSE(lobby.games->loaded);
}

TEST_F(GamesManagerTest, MembershipCallsChangeTheListOnlyOnSuccess) {
    std::vector<std::optional<std::string>> errors;
    const auto keepError = [&](std::optional<std::string> error) {
        errors.push_back(error);
    };
    const auto keepGame = [&](std::optional<std::string> error, std::shared_ptr<Game>) {
        errors.push_back(error);
    };

    // Starting from a, b: the create adds "k", the refused join adds nothing, the leave removes
    // "a" and the refused delete keeps "b", which leaves b, k. A success reports no error, a
    // refusal reports the reply's body.
    lobby.games->CreateGame("Keep", keepGame);
    lobby.Answer(200, R"({"id":"k","name":"Keep"})");
    lobby.games->JoinGame("CODE", keepGame);
    lobby.Answer(404, "No game with that code");
    lobby.games->LeaveGame(lobby.games->Get("a"), keepError);
    lobby.Answer(200, "");
    lobby.games->DeleteGame(lobby.games->Get("b"), keepError);
    EXPECT_TRUE(LoadingView::Showing());
    lobby.Answer(403, "Only the GM can delete a game");

    EXPECT_EQ(errors,
              (std::vector<std::optional<std::string>>{std::nullopt, "No game with that code", std::nullopt,
                                                       "Only the GM can delete a game"}));
    EXPECT_EQ(lobby.GameIds(), (Ids{"b", "k"}));
}

TEST_F(GamesManagerTest, UnreadCounts) {
    EXPECT_EQ(lobby.games->UpdateUnreadCount("b", 4), lobby.games->Get("b"));
    EXPECT_EQ(lobby.games->Get("b")->unread_count, 4);
    EXPECT_EQ(lobby.notifications->notificationCount, 4);
    // An unknown id gives null and a log line instead of a new entry.
    EXPECT_EQ(lobby.games->UpdateUnreadCount("zz", 1), nullptr);
    EXPECT_TRUE(lobby.WasLogged("game was not found: zz"));

    // The open game was opened from an older record than the list now holds.
    lobby.play->currentGame = std::make_shared<Game>(*lobby.games->Get("b"));
    lobby.games->OnGameLoaded();
    EXPECT_EQ(lobby.play->currentGame->unread_count, 0);
    EXPECT_EQ(lobby.games->Get("b")->unread_count, 0);
    EXPECT_EQ(lobby.notifications->notificationCount, 0);
}

} // namespace
} // namespace talemoot
