/*
 * Tests the lobby's games list from the request it makes on coming on screen to the rows, prompts
 * and forms a player sees. Most tests sign in, which leaves the list's request waiting, and then
 * give its reply through Answer; hiding and showing the view starts another such round. Between
 * the two the loading view is up and the rows are gone. Other tests change the games service
 * directly, move time on frame by frame, or measure the laid-out widgets on two canvas sizes.
 */
#include "screens/lobby/GamesView.h"

#include "screens/lobby/MyAccountView.h"
#include "support/LobbyOnCanvas.h"
#include "support/ScriptedRandom.h"
#include "ui/Label.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LobbyScene;
using testing::ScriptedRandom;
using Texts = std::vector<std::string>;

class GamesViewTest : public testing::LobbyOnCanvas {
protected:
    // Rows count from 0 in the order of the games, so index 1 is the second game listed.
    std::string Row(int index, std::string_view part) const {
        return std::string(list) + "GamesList/Row" + std::to_string(index) + "/" + std::string(part);
    }
    std::string Part(std::string_view part) const { return std::string(list) + std::string(part); }
};

TEST_F(GamesViewTest, ARowShowsTheNamePlayersGmAndUnreadBadge) {
    StartSignedIn();
    // Two characters over the 128 a row shows, so the name must be cut and end in three dots.
    const std::string longName(130, 'x');
    // The two games differ in what the row derives. In g-1 the GM p-2 is among the players, so the
    // summary names Bo, and 3 unread messages give a badge. In g-2 the GM p-9 is not among the
    // players, so the summary says "unknown", and a count of 0 gives no badge.
    Answer(200, R"({"games":[)"
                R"({"id":"g-1","name":"Crypt","dm_player_id":"p-2","unread_count":3,)"
                R"("players":[{"id":"p-1","name":"Ann"},{"id":"p-2","name":"Bo"}]},)"
                R"({"id":"g-2","name":")" +
                    longName +
                    R"(","dm_player_id":"p-9","unread_count":0,"players":[{"id":"p-1","name":"Ann"}]}]})");

    struct Case {
        int row;
        std::string name;
        std::string summary;
        bool badge;
    };
    const std::vector<Case> cases = {
        {0, "Crypt", "players: 2   GM: Bo", true},
        {1, std::string(128, 'x') + "...", "players: 1   GM: unknown", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextAt(Row(c.row, "NameText")), c.name) << c.row;
        EXPECT_EQ(TextAt(Row(c.row, "StatusText")), "") << c.row;
        EXPECT_EQ(TextAt(Row(c.row, "SummaryText")), c.summary) << c.row;
        EXPECT_EQ(Shown(Row(c.row, "Footer/Notification")), c.badge) << c.row;
    }
    EXPECT_EQ(TextAt(Row(0, "Footer/Notification/NotificationCountText")), "3");
    // Two games fill rows 0 and 1, so a third row must not show.
    EXPECT_FALSE(Shown(Row(2, "NameText")));
    EXPECT_FALSE(Shown(Part("NoGames")));
    EXPECT_FALSE(Shown(Part("RetrySection")));
    EXPECT_TRUE(View().loaded);
    EXPECT_FALSE(LoadingView::Showing());

    // The row's control opens its game.
    EXPECT_TRUE(canvas.Click(Row(0, "Footer/PlayButton")));
    lobby.Frames();
    ASSERT_NE(lobby.play->currentGame, nullptr);
    EXPECT_EQ(lobby.play->currentGame->id, "g-1");
    EXPECT_EQ(lobby.ports.webSockets.Count(), 1U);
}

TEST_F(GamesViewTest, TheListLeftAloneIsNeitherMeasuredNorDrawnAgain) {
    StartSignedIn();
    Answer(200, LobbyScene::GamesReply({"g-1", "g-2", "g-3"}));
    ASSERT_EQ(TextAt(Row(2, "NameText")), "Game g-3");
    // Lets the list settle first. The draw changes and measurements made until now are then
    // dropped, so that the checks at the end see just the 120 idle frames.
    Frames(3, 0.016);
    (void)canvas.TakeDrawChanges();
    metrics.Forget();
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1, 0.016);
    }
    // Laying out text needs its measurements, so a count of 0 means that no text was laid out
    // again.
    EXPECT_EQ(metrics.Measurements(), 0U);
    const ui::DrawChanges changes = canvas.TakeDrawChanges();
    EXPECT_FALSE(changes.widgetsChanged);
    EXPECT_TRUE(changes.changed.empty());
}

TEST_F(GamesViewTest, TheNoGamesTextShowsExactlyWhileTheListIsEmpty) {
    StartSignedIn();
    EXPECT_FALSE(Shown(Part("NoGames"))); // still asking
    Answer(200, LobbyScene::GamesReply({}));
    EXPECT_TRUE(Shown(Part("NoGames")));
    EXPECT_FALSE(Shown(Row(0, "NameText")));

    // Any change of the service's list reaches the view.
    auto game = std::make_shared<Game>();
    game->id = "g-5";
    game->name = "Added";
    // Goes straight to the service with no request, so the view can learn of it only by listening
    // to the list.
    lobby.games->Add(game);
    canvas.Update();
    EXPECT_FALSE(Shown(Part("NoGames")));
    EXPECT_EQ(TextAt(Row(0, "NameText")), "Added");
    lobby.games->Remove(game);
    canvas.Update();
    EXPECT_TRUE(Shown(Part("NoGames")));
}

TEST_F(GamesViewTest, ComingOnScreenAsksTheServerAgainInsteadOfUsingTheKeptList) {
    StartSignedIn();
    Answer(200, LobbyScene::GamesReply({"g-1"}));
    const std::size_t before = Requests();

    View().Hide();
    View().Show();
    canvas.Update();
    // Exactly one more request: the list kept by the service is not taken as an answer.
    EXPECT_EQ(Requests(), before + 1);
    EXPECT_EQ(LastUrl(), "https://h/prod/games/mine?player_id=p-1&token=tok-1");
    EXPECT_TRUE(LoadingView::Showing());
    EXPECT_FALSE(Shown(Row(0, "NameText"))); // the rows go while it asks

    Answer(200, LobbyScene::GamesReply({"g-2", "g-3"}));
    EXPECT_FALSE(LoadingView::Showing());
    EXPECT_EQ(TextAt(Row(0, "NameText")), "Game g-2");
    EXPECT_EQ(TextAt(Row(1, "NameText")), "Game g-3");

    // Signed out, nothing is asked.
    lobby.api->SignOut();
    lobby.Frames();
    // Counted after the sign-out has run its frames, so a request made by signing out itself would
    // not be blamed on Show.
    const std::size_t signedOut = Requests();
    View().Show();
    EXPECT_EQ(Requests(), signedOut);
}

TEST_F(GamesViewTest, AnErrorIsPromptedMarksTheListLoadedAndOffersARetry) {
    StartSignedIn();
    // loaded means that an answer has come, not that it was a good one: it is false while the
    // request waits and true after the error.
    EXPECT_FALSE(View().loaded);
    EXPECT_TRUE(LoadingView::Showing());
    Answer(500, "Internal error");
    EXPECT_TRUE(View().loaded);
    EXPECT_FALSE(LoadingView::Showing());
    EXPECT_TRUE(lobby.dialog->IsShowing());
    EXPECT_EQ(lobby.dialog->Message(), "Error fetching games: Internal error");
    EXPECT_EQ(lobby.dialog->Buttons(), Texts{"OK"});
    EXPECT_TRUE(Shown(Part("RetrySection")));
    EXPECT_FALSE(Shown(Part("NoGames")));
}

TEST_F(GamesViewTest, RetryAsksAgainAfterTwoToFourSeconds) {
    StartSignedIn();
    // The shortest and the longest wait. The error answered in the second pass belongs to the
    // request that the first pass's retry sent.
    for (const int waitS : {2, 4}) {
        Answer(500, "busy");
        // Closes the error prompt before the retry button is clicked.
        EXPECT_TRUE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button0"));
        ScriptedRandom random;
        // Queued before the click, because the click is what draws the wait.
        random.QueueInts({waitS});
        const std::size_t before = Requests();
        EXPECT_TRUE(canvas.Click(Part("RetrySection/RetryButton")));
        canvas.Update();
        EXPECT_FALSE(Shown(Part("RetrySection"))) << waitS;
        EXPECT_TRUE(LoadingView::Showing()) << waitS;
        // One draw with the bounds 2 and 5. The upper bound is left out, which makes the longest
        // wait 4 seconds.
        EXPECT_EQ(random.Draws(), (std::vector<ScriptedRandom::Draw>{ScriptedRandom::IntDraw{2, 5}}));

        // Stops one frame short of the wait: for 2 seconds, 19 frames of 0.1 make 1.9 and nothing
        // may be sent yet. The two frames after that pass the mark at 2.1, with room for rounding
        // in the summed times.
        Frames(static_cast<int>(waitS * 10) - 1, 0.1);
        EXPECT_EQ(Requests(), before) << waitS;
        Frames(2, 0.1);
        EXPECT_EQ(Requests(), before + 1) << waitS;
        EXPECT_EQ(LastUrl(), "https://h/prod/games/mine?player_id=p-1&token=tok-1");
    }
    Answer(200, LobbyScene::GamesReply({"g-1"}));
    EXPECT_FALSE(LoadingView::Showing());
    EXPECT_EQ(TextAt(Row(0, "NameText")), "Game g-1");
    EXPECT_FALSE(Shown(Part("RetrySection")));
}

TEST_F(GamesViewTest, AnAutoConnectIdOutlivesAnErrorAndIsUsedOrForgottenAtTheNextList) {
    StartSignedIn();
    View().AutoConnect("g-2");
    EXPECT_TRUE(lobby.WasLogged("setting autoconnect: g-2"));
    Answer(500, "busy");
    // The error brought no list to look in, so the id is kept for the next one.
    EXPECT_EQ(View().autoConnectGameId, "g-2");
    EXPECT_EQ(lobby.play->currentGame, nullptr);

    // Showing the view again sends the request whose reply holds g-2.
    View().Hide();
    View().Show();
    Answer(200, LobbyScene::GamesReply({"g-1", "g-2"}));
    EXPECT_TRUE(lobby.WasLogged("autoconnecting to game: Game g-2"));
    ASSERT_NE(lobby.play->currentGame, nullptr);
    EXPECT_EQ(lobby.play->currentGame->id, "g-2");
    EXPECT_EQ(View().autoConnectGameId, std::nullopt);
    lobby.Frames();
    EXPECT_EQ(lobby.ports.webSockets.Count(), 1U);

    // An id missing from the list that arrives is logged and dropped, so it cannot connect the
    // player by surprise later. The game joined before stays the current one.
    View().AutoConnect("g-9");
    View().Hide();
    View().Show();
    Answer(200, LobbyScene::GamesReply({"g-1"}));
    EXPECT_TRUE(lobby.WasLogged("AutoConnectGame not found: g-9"));
    EXPECT_EQ(View().autoConnectGameId, std::nullopt);
    EXPECT_EQ(lobby.play->currentGame->id, "g-2");
}

TEST_F(GamesViewTest, TheNotesMarkerShowsUntilTheNotesOfThisVersionAreOpened) {
    StartSignedIn();
    Answer(200, LobbyScene::GamesReply({}));
    EXPECT_EQ(TextAt(Part("Version/VersionText")), "version 1.4.2");
    EXPECT_TRUE(Shown(Part("Version/NewVersionNotification")));

    EXPECT_TRUE(canvas.Click(Part("Version/NotesButton")));
    canvas.Update();
    // The version itself is stored, not a plain yes or no, so that a later version can bring the
    // marker back.
    EXPECT_EQ(lobby.ports.settings.Find("saw_version_notes"), "1.4.2");
    EXPECT_FALSE(Shown(Part("Version/NewVersionNotification")));
    EXPECT_EQ(lobby.dialog->Message(), "<b>Version Notes</b>\n\n" + View().versionNotes);
    EXPECT_EQ(lobby.dialog->Buttons(), Texts{"OK"});
    lobby.dialog->CancelOnBackground();
    EXPECT_FALSE(lobby.dialog->IsShowing());

    struct Case {
        std::string version;
        bool marker;
    };
    // 1.4.2 equals the stored version and shows no marker; 1.5.0 differs from it and does.
    for (const Case& c : {Case{"1.4.2", false}, Case{"1.5.0", true}}) {
        lobby.ports.device.details.appVersion = c.version;
        // The view takes up the new version when it is shown again, which also sends a request
        // that needs its answer.
        View().Hide();
        View().Show();
        Answer(200, LobbyScene::GamesReply({}));
        EXPECT_EQ(TextAt(Part("Version/VersionText")), "version " + c.version);
        EXPECT_EQ(Shown(Part("Version/NewVersionNotification")), c.marker) << c.version;
    }
}

TEST_F(GamesViewTest, TheButtonsOpenTheAccountAndTheFormsWhichHideTheListAndGoWithTheView) {
    StartSignedIn();
    Answer(200, LobbyScene::GamesReply({"g-1"}));
    EXPECT_TRUE(canvas.Click(Part("Header/AccountButton")));
    EXPECT_TRUE(lobby.accounts->myAccountView.ActiveSelf());

    struct Case {
        std::string button;
        // A reference to the view's own form, so ActiveSelf below reads its live state.
        engine::SceneObject& form;
        std::string formPath;
    };
    const std::vector<Case> cases = {
        {"Actions/NewGameButton", View().createGameView, "Canvas/CreateGameView"},
        {"Actions/JoinGameButton", View().joinGameView, "Canvas/JoinGameView"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Shown(c.formPath)) << c.button;
        EXPECT_TRUE(canvas.Click(Part(c.button))) << c.button;
        lobby.Frames();
        canvas.Update();
        EXPECT_TRUE(Shown(c.formPath)) << c.button;
        // Click returns false here because the open form has hidden the list and its row.
        EXPECT_FALSE(canvas.Click(Row(0, "Footer/PlayButton"))) << c.button;
        EXPECT_TRUE(canvas.Click(c.formPath + "/Column/Cancel")) << c.button;
        lobby.Frames();
        canvas.Update();
        EXPECT_FALSE(Shown(c.formPath)) << c.button;
        EXPECT_TRUE(Shown(Row(0, "Footer/PlayButton"))) << c.button;

        // Opened a second time to close it the other way: by hiding the whole view and not by
        // Cancel.
        EXPECT_TRUE(canvas.Click(Part(c.button))) << c.button;
        View().Hide();
        EXPECT_FALSE(c.form.ActiveSelf()) << c.button;
        View().Show();
        // Showing the view asks for the games again; this reply brings back the row that the next
        // case looks for.
        Answer(200, LobbyScene::GamesReply({"g-1"}));
    }
}

// Every shown text fits its rectangle and every shown widget lies inside the canvas.
void ExpectFits(const ui::Widget& widget, const ui::Canvas& canvas, const ui::TextMetrics& metrics) {
    // An inactive widget hides all that is below it, so its children are left out as well.
    if (!widget.IsActive()) {
        return;
    }
    const ui::Rect& rect = widget.GetRect();
    // Tolerates the small rounding errors of float layout.
    constexpr float slack = 0.01f;
    EXPECT_GE(rect.x, -slack) << widget.Path();
    EXPECT_LE(rect.x + rect.width, canvas.Size().x + slack) << widget.Path();
    if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
        // The height needed is the number of wrapped lines times the line height; at 3 lines of
        // 20, for instance, the rectangle must be at least 60 high, less the slack.
        EXPECT_LE(static_cast<float>(label->Lines().size()) * metrics.LineHeight(label->fontSize),
                  rect.height + slack)
            << widget.Path();
        // Checked line by line, since a single word too long to wrap can stick out even when the
        // height fits.
        for (const std::string& line : label->Lines()) {
            EXPECT_LE(metrics.Width(line, label->fontSize), rect.width + slack)
                << widget.Path() << ": " << line;
        }
    }
    for (const auto& child : widget.Children()) {
        ExpectFits(*child, canvas, metrics);
    }
}

TEST_F(GamesViewTest, TheListAndTheFormsFitPhoneAndDesktopCanvases) {
    StartSignedIn();
    // An error is what brings up the retry section; its prompt is then closed.
    Answer(500, "busy");
    lobby.dialog->Press(0);
    // The service's own list still reaches the rows, so all parts of the view show at once.
    for (const auto& [name, unread] : {std::pair{"The Sunken Crypt of the Mad Archmage", 12}, {"Short", 0}}) {
        auto game = std::make_shared<Game>();
        game->id = name;
        game->name = name;
        game->unread_count = unread;
        game->dm_player_id = "p-2";
        // The GM must be among the players for the summary to use this long name instead of
        // "unknown".
        game->players = {Player{"p-2", "Bartholomew the Bold"}};
        lobby.games->Add(game);
    }
    // The same view is laid out at both sizes with its state kept, so the second pass also covers
    // a resize.
    for (const auto& [width, height] : {std::pair{390.0f, 844.0f}, std::pair{1280.0f, 800.0f}}) {
        canvas.SetScreenSize(width, height);
        canvas.Update();
        EXPECT_TRUE(Shown(Part("Version/NewVersionNotification")));
        EXPECT_TRUE(Shown(Part("RetrySection/RetryButton")));
        EXPECT_TRUE(Shown(Row(1, "Footer/PlayButton")));
        EXPECT_TRUE(Shown(Row(0, "Footer/Notification")));
        ExpectFits(*canvas.Find("Canvas/GamesView"), canvas, metrics);
        // The casts give both forms one common pointer type, which the braced list needs.
        for (engine::SceneObject* form : {static_cast<engine::SceneObject*>(&View().createGameView),
                                          static_cast<engine::SceneObject*>(&View().joinGameView)}) {
            // Activated directly and not by its button, so the list's own state is left alone; it
            // is switched off again before the next form is measured.
            form->SetActive(true);
            canvas.Update();
            ExpectFits(*canvas.Find("Canvas/" + form->Name()), canvas, metrics);
            form->SetActive(false);
        }
    }
}

} // namespace
} // namespace talemoot
