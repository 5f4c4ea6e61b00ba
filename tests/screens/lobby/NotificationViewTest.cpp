/*
 * Plays the banner's whole life against a hand-driven clock: notifications are queued, frames
 * advance in tenths of a second, and the tests read which subject is on screen at each point.
 * Drags and taps go in through the canvas or straight to the view, and the outcome is read from
 * the panel, the queue and the log. The later tests move to a full lobby scene, where the end of a
 * load raises the push question and where a test banner is made from the listed games.
 */
#include "screens/lobby/NotificationView.h"

#include "support/LobbyScene.h"
#include "support/OpenGame.h"
#include "support/PhoneCanvas.h"
#include "support/TestEnvironment.h"
#include "sync/Game.h"
#include "ui/Label.h"
#include "ui/RichText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

// Also the prefix for the banner's labels: Text("Game") reads the label at this path plus "/Game".
constexpr const char* panel = "Canvas/NotificationView/Panel";

// Fills in just the id and name, the fields the checks here read back from a banner's game.
std::shared_ptr<Game> ListedGame(const std::string& id, const std::string& name) {
    auto game = std::make_shared<Game>();
    game->id = id;
    game->name = name;
    return game;
}

// A null game leaves game_id untouched, so a test that wants an id without a game has to set it
// afterwards. The id is copied before the pointer is moved into the notification, since game is
// empty after the move.
Notification About(std::shared_ptr<Game> game, const std::string& subject) {
    Notification notification;
    notification.subject = subject;
    notification.message = "message of " + subject;
    if (game) {
        notification.game_id = game->id;
    }
    notification.game = std::move(game);
    return notification;
}

// The banner on a phone over the open game "g-1", its routine run by a manual clock in frames of a
// tenth of a second.
struct BannerScene : testing::PhoneCanvas {
    // The duration is set before the first frame runs. That frame puts the clock at 0.1 s before
    // anything is queued, which is why the times quoted in the tests are a tenth more than the sum
    // of their own steps.
    BannerScene() {
        view.AttachView(canvas);
        view.showDuration = 4;
        Seconds(0.1);
    }
    // Turns seconds into whole frames, so 2.7 gives 27. Rounding matters because a plain cast
    // would lose a frame whenever the product came out just under a whole number. The canvas is
    // updated once, after the last frame, so checks see the final state and not the ones passed
    // through.
    void Seconds(double s) {
        env.Frames(static_cast<int>(std::lround(s * 10)), 0.1);
        canvas.Update();
    }
    // The subject of the banner fully on screen, or "" when none is.
    std::string Showing() { return Visible(panel) && view.panelY == 0 ? Text("Subject") : ""; }
    // Reads the label whether or not the banner is at rest, unlike Showing(), so it can be used
    // while a drag is under way.
    std::string Text(const std::string& part) { return LabelText(std::string(panel) + "/" + part); }
    // Only the height varies. A smaller y is higher on the screen, so moving from 40 to 29 is a
    // drag up by 11.
    bool Drag(ui::DragPhase phase, float y) { return canvas.Drag(panel, phase, {195, y}); }

    // Declared before the open game and the view because both are built from its scene, and
    // members are initialized in the order they are declared.
    testing::TestEnvironment env;
    testing::OpenGame open{env.scene};
    NotificationView& view = env.scene.Create<NotificationView>();
    std::shared_ptr<Game> tomb = ListedGame("g-2", "Tomb");
    std::shared_ptr<Game> keep = ListedGame("g-3", "Keep <b>");
};

// The four notifications are queued at once, so their order and timing come from the view's queue
// alone.
TEST(NotificationViewTest, QueuedBannersShowInTurnForTheirTimeAndTheOpenGamesAreSkippedAtOnce) {
    BannerScene s;
    s.view.Show(About(s.tomb, "first"));
    s.view.Show(About(s.open.game, "about the open game"));
    s.view.Show(About(s.keep, "second"));
    // One without a game still shows, with an empty game line.
    s.view.Show(About(nullptr, "third"));

    s.Seconds(1);
    EXPECT_EQ(s.Showing(), "first");
    EXPECT_EQ(s.Text("Game"), "Tomb");
    EXPECT_EQ(s.Text("Message"), "message of first");
    // The clock runs 0.1 + 1 + 2.7 = 3.8 s here, still within the first banner's 4 s. The next
    // step reaches 4.5 s, which leaves room for the change of banners but none for a turn given to
    // the open game.
    s.Seconds(2.7);
    EXPECT_EQ(s.Showing(), "first") << "at 3.8 s";
    s.Seconds(0.7);
    EXPECT_EQ(s.Showing(), "second") << "at 4.5 s: the open game's took no time";
    // Outside text stays as written.
    EXPECT_EQ(s.Text("Game"), "Keep <b>");
    s.Seconds(4);
    EXPECT_EQ(s.Showing(), "third");
    EXPECT_EQ(s.Text("Game"), "");
    // The clock reaches 13 s, past three turns of 4 s with time for the slides between them.
    s.Seconds(4.5);
    EXPECT_FALSE(s.Visible(panel)) << "the queue is empty";
    EXPECT_TRUE(s.view.notificationQueue.empty());
}

// The limit itself does not hide: 11 does, 10 does not, and -30 is a long drag down, which shows
// that direction counts as well as distance.
TEST(NotificationViewTest, ADragUpByMoreThanTenHidesTheBannerAndAnyOtherSnapsBack) {
    struct Case {
        float up;
        bool hides;
    };
    for (const Case c : {Case{11, true}, Case{10, false}, Case{-30, false}}) {
        SCOPED_TRACE(c.up);
        BannerScene s;
        s.view.Show(About(s.tomb, "first"));
        s.Seconds(1);
        ASSERT_EQ(s.Showing(), "first");
        ASSERT_TRUE(s.Drag(ui::DragPhase::begin, 40));
        // For 11 the finger goes from 40 to 29 and panelY becomes 11; for -30 it goes to 70 and
        // panelY becomes -30. The panel's offset grows upwards while the canvas's y grows
        // downwards.
        ASSERT_TRUE(s.Drag(ui::DragPhase::step, 40 - c.up));
        EXPECT_FLOAT_EQ(s.view.panelY, c.up) << "the finger moves the banner";
        s.Seconds(0.5);
        EXPECT_FLOAT_EQ(s.view.panelY, c.up) << "nothing slides it while it is held";
        // Released where the last step left it, so the decision rests on the distance already
        // dragged.
        ASSERT_TRUE(s.Drag(ui::DragPhase::end, 40 - c.up));
        s.Seconds(0.5);
        EXPECT_EQ(s.Visible(panel), !c.hides);
        if (!c.hides) {
            EXPECT_EQ(s.Showing(), "first");
            // Since it was queued the banner has had 1 + 0.5 + 0.5 + 1.5 = 3.5 s, inside its 4 s.
            // The next second takes it past them.
            s.Seconds(1.5);
            EXPECT_EQ(s.Showing(), "first") << "until its time is up";
            s.Seconds(1);
            EXPECT_FALSE(s.Visible(panel));
        }
    }
}

TEST(NotificationViewTest, ABannerQueuedDuringADragWaitsForTheDragToEnd) {
    BannerScene s;
    s.view.Show(About(s.tomb, "first"));
    s.Seconds(1);
    ASSERT_TRUE(s.Drag(ui::DragPhase::begin, 40));
    s.view.Show(About(s.keep, "second"));
    // Six seconds have passed since the first banner was queued, two more than its duration, so
    // the held drag is what keeps it there.
    s.Seconds(5);
    EXPECT_EQ(s.Text("Subject"), "first") << "held past its time";
    // The finger never moved, so this release is no swipe: the first banner leaves because its
    // time has run out, and the second can follow.
    ASSERT_TRUE(s.Drag(ui::DragPhase::end, 40));
    s.Seconds(1.5);
    EXPECT_EQ(s.Showing(), "second");
}

TEST(NotificationViewTest, ATapOpensTheBannersGameButNeverTheOpenOneNorAGameOfNone) {
    BannerScene s;
    // Called on the view itself, as there is no visible panel yet for the canvas to hit.
    s.view.Click();
    EXPECT_TRUE(s.env.log.Texts(platform::LogKind::log).empty()) << "nothing shown yet";

    s.view.Show(About(s.tomb, "first"));
    s.Seconds(1);
    ASSERT_TRUE(s.canvas.Click(panel));
    EXPECT_TRUE(s.env.Logged("opening game via notificationViewCLick: g-2"));
    EXPECT_TRUE(s.env.Logged("connecting to game: Tomb"));
    s.Seconds(0.5);
    EXPECT_FALSE(s.Visible(panel));

    // The same banner once its game is the open one: nothing more opens.
    BannerScene open;
    open.view.Show(About(open.tomb, "first"));
    open.Seconds(1);
    // Changed only once the banner is up. Had the game been open earlier, the banner would have
    // been skipped, as in the queue test, and there would be nothing to tap.
    open.open.play.currentGame = open.tomb;
    open.view.Click();
    EXPECT_TRUE(open.env.Logged("opening game via notificationViewCLick: g-2"));
    EXPECT_FALSE(open.env.Logged("connecting to game: Tomb"));

    BannerScene none;
    Notification withoutGame = About(nullptr, "lost");
    // An id whose game is missing: the tap logs the id first, then reports the null game instead
    // of connecting.
    withoutGame.game_id = "g-9";
    none.view.Show(withoutGame);
    none.Seconds(1);
    none.view.Click();
    EXPECT_TRUE(none.env.Logged("opening game via notificationViewCLick: g-9"));
    EXPECT_EQ(none.env.Reports(), std::vector<std::string>{"notificationViewCLick - game was null!"});
    EXPECT_EQ(none.env.crashReporter.Messages(), none.env.Reports());
}

// The lobby's objects, whose log keeper runs the push question after each load.
class PushQuestionTest : public ::testing::Test {
protected:
    // Stands in for the end of a log load by running the registered callbacks directly.
    void Loaded() { lobby.logs->initialLoadCompleteCallbacks.Run(); }
    // Compares the dialog's running count with the one noted at the last answer, so a question
    // stays "asked" until Answer() is called.
    bool Asked() const { return lobby.dialog->Opened() != opened; }
    void Answer(std::size_t button) {
        // Noted before the press, so a dialog opened by the press itself would count as a new
        // question.
        opened = lobby.dialog->Opened();
        lobby.dialog->Press(button);
    }

    testing::LobbyScene lobby;
    std::uint64_t opened = 0;
};

TEST_F(PushQuestionTest, AskedAfterEachLoadUntilDeclinedOnceAndNeverOnAndroid) {
    lobby.Start();
    Loaded();
    ASSERT_TRUE(Asked());
    EXPECT_EQ(lobby.dialog->Message(),
              "Receive notifications when other players take actions and send messages?");
    EXPECT_EQ(lobby.dialog->Buttons(),
              (std::vector<std::string>{"Yes, enable notifications", "Not right now"}));
    EXPECT_TRUE(lobby.dialog->VerticalButtons());
    EXPECT_FALSE(lobby.dialog->InputFieldShown());
    lobby.dialog->CancelOnBackground();
    EXPECT_TRUE(lobby.dialog->IsShowing()) << "no background close";

    // Yes subscribes, but until a token arrives push is not on: the next load asks again.
    Answer(0);
    EXPECT_TRUE(lobby.notifications->callbacksAdded);
    Loaded();
    ASSERT_TRUE(Asked());
    // Button 1 is "Not right now". Declining stores the setting that keeps the question away after
    // the following load.
    Answer(1);
    EXPECT_EQ(lobby.ports.settings.Find("prompted_for_push"), "true");
    Loaded();
    EXPECT_FALSE(Asked());
}

TEST_F(PushQuestionTest, AndroidCountsPushAsOnAndIsNeverAsked) {
    // Set before the lobby starts, so everything created at the start already sees Android.
    lobby.ports.device.details.platform = platform::DevicePlatform::android;
    lobby.Start();
    // Dialogs opened during the start are counted off here, leaving Asked() to tell only of the
    // load.
    opened = lobby.dialog->Opened();
    Loaded();
    EXPECT_FALSE(Asked());
}

TEST(NotificationViewTestBanner, TheTestBannerNamesAListedGameAndAnErrorIsPrompted) {
    testing::LobbyScene lobby;
    lobby.StartSignedIn({"g-1", "g-2"});
    lobby.banner->Test();
    ASSERT_EQ(lobby.banner->notificationQueue.size(), 1U);
    const Notification& made = lobby.banner->notificationQueue.front();
    ASSERT_TRUE(made.game);
    // Either listed game will do, so the test does not depend on which one is picked.
    EXPECT_TRUE(made.game->id == "g-1" || made.game->id == "g-2") << made.game->id;
    EXPECT_EQ(made.game_id, made.game->id);
    ASSERT_TRUE(made.subject && made.message);
    EXPECT_NE(made.subject->find(' '), std::string::npos) << "two words";
    EXPECT_FALSE(made.message->empty());

    // No games listed: nothing a banner could open, so none is made.
    testing::LobbyScene empty;
    empty.StartSignedIn({});
    empty.banner->Test();
    EXPECT_TRUE(empty.banner->notificationQueue.empty());

    // Not fetched yet, and the server fails: the error is told.
    testing::LobbyScene failing;
    failing.Start();
    failing.api->SignIn("ann@example.com", "secret", [](std::optional<std::string>) {});
    failing.Answer(200, testing::LobbyScene::SignInReply("p-ann", "Ann", "t-1"));
    // Marks the list as not fetched, which makes Test() ask the server; the 500 below is the reply
    // to that request.
    failing.games->loaded = false;
    failing.banner->Test();
    failing.Answer(500, "<b>down</b>");
    EXPECT_TRUE(failing.banner->notificationQueue.empty());
    ASSERT_FALSE(failing.dialog->History().empty());
    // The server's text is expected as ui::LiteralText gives it, not as raw markup.
    EXPECT_EQ(failing.dialog->History().back(), ui::LiteralText("<b>down</b>"));
}

} // namespace
} // namespace talemoot
