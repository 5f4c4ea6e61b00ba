/*
 * Follows push tokens and push messages from the service through the NotificationManager to what
 * they cause: requests, stored settings, opened games, banners, log lines and reports. What the
 * fake service delivers is looked at after the scene's frames have run. A token is either waiting
 * in tokenPendingPush or registered under the push_token setting; signing in, the server's answer
 * and signing out move it between the two. A message is handled by whether its game is listed,
 * whether that game is already open and whether the player tapped the message.
 */
#include "sync/NotificationManager.h"

#include "support/LobbyScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using platform::HttpMethod;
using platform::LogKind;
using testing::FakeHttpClient;
using testing::LobbyScene;
using Texts = std::vector<std::string>;

class NotificationManagerTest : public ::testing::Test {
protected:
    // Stored before Start, so the manager listens from the beginning; without it a test would have
    // to go through RequestPermission first.
    NotificationManagerTest() { lobby.ports.settings.SetString("push_enabled", "true"); }

    // The newest push-token request; the sign-in's own requests come around it.
    FakeHttpClient::Request LastTokenRequest() const {
        const auto requests = lobby.ports.http.Requests();
        // Looks from the newest request back. With none found the result is an empty request, so a
        // comparison fails and shows it instead of reading past the end.
        const auto found =
            std::find_if(requests.rbegin(), requests.rend(), [](const FakeHttpClient::Request& r) {
                return r.url.find("/push_token/") != std::string::npos;
            });
        return found == requests.rend() ? FakeHttpClient::Request{} : *found;
    }
    std::size_t Requests() const { return lobby.ports.http.Requests().size(); }
    void DeliverToken(const std::string& token) {
        lobby.push->DeliverToken(token);
        lobby.Frames();
    }
    // Ann signs in, then the service gives the token, whose registration waits for its answer.
    void SignInAndGetToken(const std::string& token) {
        lobby.Start();
        lobby.SignIn("ann", "tok-ann");
        // The games list is answered before the token comes, so a test's next Answer goes to the
        // registration.
        lobby.Answer(200, LobbyScene::GamesReply({}));
        DeliverToken(token);
    }

    LobbyScene lobby;
};

TEST_F(NotificationManagerTest, TheServiceIsListenedToOnceReadyAndWhenPushIsEnabled) {
    struct Case {
        std::string name;
        platform::PushReadiness readiness;
        bool enabledStored;
        platform::DevicePlatform platform;
        bool subscribed;
    };
    // Two things are needed: the service is available, and push was enabled before or the device
    // is Android. An iPhone without the setting has to wait until the player accepts the question,
    // so its token does not reach the manager here.
    const std::vector<Case> cases = {
        {"not available", {false, "missing services"}, true, platform::DevicePlatform::android, false},
        {"enabled before", {true, "ok"}, true, platform::DevicePlatform::other, true},
        {"android", {true, "ok"}, false, platform::DevicePlatform::android, true},
        {"not enabled yet", {true, "ok"}, false, platform::DevicePlatform::iPhone, false},
    };
    for (const Case& c : cases) {
        // Each case has a scene of its own, since the fixture's has push_enabled stored already.
        LobbyScene scene;
        scene.pushReadiness = c.readiness;
        if (c.enabledStored) {
            scene.ports.settings.SetString("push_enabled", "true");
        }
        scene.ports.device.details.platform = c.platform;
        scene.Start();
        scene.Frames();
        EXPECT_EQ(scene.notifications->callbacksAdded, c.subscribed) << c.name;
        EXPECT_EQ(scene.WasLogged("push messaging is not available: missing services", LogKind::error),
                  !c.readiness.available)
            << c.name;
        // An event reaches the manager only once it listens.
        scene.push->DeliverToken("tok");
        scene.Frames();
        EXPECT_EQ(scene.notifications->tokenPendingPush.has_value(), c.subscribed) << c.name;
    }
}

TEST_F(NotificationManagerTest, AcceptingTheQuestionListensOnceAndTheSettingsPageOpens) {
    // Takes back what the fixture stored, so that Start does not listen by itself.
    lobby.ports.settings.DeleteKey("push_enabled");
    lobby.Start();
    ASSERT_FALSE(lobby.notifications->callbacksAdded);
    lobby.notifications->RequestPermission();
    EXPECT_TRUE(lobby.notifications->callbacksAdded);
    // Asked a second time before a token has come, it adds nothing; once a token is there, the
    // same call finds push already enabled.
    lobby.notifications->RequestPermission();
    EXPECT_TRUE(lobby.WasLogged("callbacks already added!"));
    DeliverToken("tok");
    lobby.notifications->RequestPermission();
    EXPECT_TRUE(lobby.WasLogged("push already enabled"));

    lobby.notifications->ManageNotificationSettings();
    EXPECT_EQ(lobby.urls.opened, Texts{"app-settings:"});
}

TEST_F(NotificationManagerTest, ATokenWaitsForTheSignInIsRegisteredOnceAndIsNeverLogged) {
    lobby.Start();
    DeliverToken("push-secret-1");
    EXPECT_TRUE(lobby.WasLogged("not signed in, will push token when signed in"));
    EXPECT_EQ(lobby.notifications->tokenPendingPush, "push-secret-1");
    EXPECT_EQ(Requests(), 0U);

    lobby.SignIn("ann", "tok-ann");
    EXPECT_EQ(LastTokenRequest(),
              (FakeHttpClient::Request{HttpMethod::post,
                                       "https://h/prod/push_token/"
                                       "?push_token=push-secret-1&player_id=p-ann&token=tok-ann"}));
    // The token counts as registered only with this answer: it moves from tokenPendingPush to the
    // push_token setting, and a second delivery of the same token then sends nothing.
    lobby.Answer(200, "");
    EXPECT_EQ(lobby.ports.settings.Find("push_token"), "push-secret-1");
    EXPECT_EQ(lobby.notifications->tokenPendingPush, std::nullopt);

    const std::size_t before = Requests();
    DeliverToken("push-secret-1");
    EXPECT_TRUE(lobby.WasLogged("push token already registered"));
    EXPECT_EQ(Requests(), before);
    EXPECT_FALSE(lobby.AnyLineHolds("push-secret-1"));
}

TEST_F(NotificationManagerTest, SignOutWithdrawsTheTokenAndTheNextAccountRegistersIt) {
    SignInAndGetToken("push-1");
    lobby.Answer(200, "");

    lobby.auth->SignOut();
    EXPECT_EQ(LastTokenRequest(),
              (FakeHttpClient::Request{HttpMethod::del, "https://h/prod/push_token/"
                                                        "?push_token=push-1&player_id=p-ann&token=tok-ann"}));
    // The setting is gone before the server has answered, and the error 500 that follows is
    // reported but does not hold up the sign-out.
    EXPECT_FALSE(lobby.ports.settings.HasKey("push_token"));
    lobby.Answer(500, "no such token");
    EXPECT_EQ(lobby.env.Reports(), Texts{"error removing push token: no such token"});
    EXPECT_TRUE(lobby.WasLogged("Push token removed for sign out"));

    // No new token is delivered here: the manager still has push-1 and registers it for bob with
    // his own player id and sign-in token.
    lobby.SignIn("bob", "tok-bob");
    EXPECT_EQ(LastTokenRequest(), (FakeHttpClient::Request{
                                      HttpMethod::post, "https://h/prod/push_token/"
                                                        "?push_token=push-1&player_id=p-bob&token=tok-bob"}));
}

TEST_F(NotificationManagerTest, ATokenTheServerRefusedStaysPendingAcrossASignOut) {
    SignInAndGetToken("push-1");
    lobby.Answer(503, "busy");
    // A refusal is shown to the player and leaves the push token pending, so bob's sign-in sends
    // it without a new delivery.
    EXPECT_EQ(lobby.dialog->History().back(), "Error sending push notification token:\nbusy");
    EXPECT_EQ(lobby.notifications->tokenPendingPush, "push-1");

    const std::size_t before = Requests();
    lobby.auth->SignOut();
    // Nothing was registered, so nothing is withdrawn.
    EXPECT_EQ(Requests(), before);
    lobby.SignIn("bob", "tok-bob");
    EXPECT_EQ(LastTokenRequest(), (FakeHttpClient::Request{
                                      HttpMethod::post, "https://h/prod/push_token/"
                                                        "?push_token=push-1&player_id=p-bob&token=tok-bob"}));
}

class PushMessageTest : public NotificationManagerTest {
protected:
    PushMessageTest() { lobby.StartSignedIn({"g-1", "g-2"}); }
    void Receive(platform::PushData data, bool opened) {
        lobby.push->DeliverMessage({std::move(data), opened});
        lobby.Frames();
    }
    std::shared_ptr<Game> Listed(const std::string& id) const { return lobby.games->Get(id); }
    // What the banner was handed since it last showed one: its routine takes them in the frame.
    std::size_t Banners() const {
        // Counts the waiting ones and the one shown, so the sum is the same whether or not the
        // banner's routine has already taken one from the queue.
        return lobby.banner->notificationQueue.size() + (lobby.banner->currentNotification ? 1 : 0);
    }
};

TEST_F(PushMessageTest, AMessageForTheOpenGameOnlyClearsItsUnreadCount) {
    for (const bool waiting : {false, true}) {
        // Two states count as open: the game being played, and a game set to be connected once the
        // present connection ends. In both, the tapped message opens no socket, and the unread
        // count is 0 instead of the 7 it carries.
        lobby.play->currentGame = waiting ? nullptr : Listed("g-1");
        lobby.play->connectToGameOnDisconnect = waiting ? Listed("g-1") : nullptr;
        Receive({{"game_id", "g-1"}, {"game_unread_count", "7"}, {"subject", "Ann"}, {"message", "hi"}},
                true);
        EXPECT_EQ(Listed("g-1")->unread_count, 0) << waiting;
        EXPECT_TRUE(lobby.WasLogged("game is already open: g-1")) << waiting;
        EXPECT_EQ(Banners(), 0U) << waiting;
        EXPECT_EQ(lobby.ports.webSockets.Count(), 0U) << waiting;
    }
}

TEST_F(PushMessageTest, ATappedMessageOpensItsGameOnceTheListScreenHasItsList) {
    Receive({{"game_id", "g-2"}}, true);
    EXPECT_TRUE(lobby.WasLogged("auto opening game from notification: g-2"));
    EXPECT_EQ(lobby.play->currentGame, Listed("g-2"));

    // The list screen has not had its own answer yet: the game opens when it comes.
    lobby.play->HandleSignOut();
    // With the list not loaded, the message's game is only remembered. Hiding and showing the
    // screen makes it ask again, and that answer opens g-1.
    lobby.accounts->gamesView.loaded = false;
    Receive({{"game_id", "g-1"}}, true);
    EXPECT_TRUE(lobby.WasLogged("setting autoconnect: g-1"));
    EXPECT_EQ(lobby.play->currentGame, nullptr);
    lobby.accounts->gamesView.Hide();
    lobby.accounts->gamesView.Show();
    lobby.Answer(200, LobbyScene::GamesReply({"g-1", "g-2"}));
    EXPECT_EQ(lobby.play->currentGame, Listed("g-1"));
}

TEST_F(PushMessageTest, AMessageNotTappedGoesToTheBannerWhenItHasSomethingToSay) {
    struct Case {
        std::string name;
        platform::PushData data;
        std::size_t banners;
    };
    const std::vector<Case> cases = {
        {"subject", {{"game_id", "g-2"}, {"subject", "Your turn"}, {"turn", ""}}, 1},
        {"message", {{"game_id", "g-2"}, {"message", "Ann rolled 20"}}, 1},
        {"neither", {{"game_id", "g-2"}, {"game_unread_count", "2"}}, 0},
        {"a game not listed", {{"game_id", "g-9"}, {"subject", "Hi"}}, 0},
    };
    for (const Case& c : cases) {
        // Emptied between cases, or a banner of the case before would be counted again.
        lobby.banner->currentNotification.reset();
        lobby.banner->notificationQueue.clear();
        Receive(c.data, false);
        EXPECT_EQ(Banners(), c.banners) << c.name;
        EXPECT_EQ(lobby.play->currentGame, nullptr) << c.name;
    }
    EXPECT_TRUE(lobby.WasLogged("game was not found: g-9", LogKind::warning));
    EXPECT_TRUE(
        lobby.WasLogged("PushMessageReceived: opened: False data:game_id=g-2, subject=Your turn, turn="));
    // The message without subject or text made no banner, yet its count of 2 was taken.
    EXPECT_EQ(Listed("g-2")->unread_count, 2);
    EXPECT_TRUE(lobby.env.Reports().empty());
}

TEST_F(PushMessageTest, ACountThatIsNotANumberIsReportedAndTheRestStillCounts) {
    // A start of 3 tells a kept count from one reset to 0. The bad value costs only itself: the
    // player's 9 and the game still reach the banner.
    Listed("g-2")->unread_count = 3;
    Receive(
        {{"game_id", "g-2"}, {"game_unread_count", "many"}, {"player_unread_count", "9"}, {"subject", "Hi"}},
        false);
    EXPECT_EQ(lobby.env.Reports(), Texts{"couldn't parse game_unread_count: many"});
    EXPECT_EQ(Listed("g-2")->unread_count, 3);
    ASSERT_EQ(Banners(), 1U);
    ASSERT_TRUE(lobby.banner->currentNotification);
    EXPECT_EQ(lobby.banner->currentNotification->player_unread_count, 9);
    EXPECT_EQ(lobby.banner->currentNotification->game, Listed("g-2"));
}

} // namespace
} // namespace talemoot
