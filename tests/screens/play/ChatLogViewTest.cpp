/*
 * Checks that a chat log shows a long list through a fixed pool of row widgets, and that a single
 * row renders each kind of message as expected. The view stores a height with each row, walks up
 * from the newest by those heights to find the row at the bottom of the visible part, and fills
 * the pool upward from there. Heights start as an estimate and give way to measured ones, so a
 * test that needs real sizes runs a layout and a frame first.
 */
#include "screens/play/ChatLogView.h"

#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "support/ScopedTimeZone.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"

#include <gtest/gtest.h>
#include <numeric>

namespace talemoot {
namespace {

// The chat log in a panel 300 units high on a phone, in an open game where Gwen, the GM, is signed in.
class ChatLogViewTest : public ::testing::Test {
protected:
    ChatLogViewTest() {
        // The panel covers y 100 to 400 with y growing downward, so 400 is its bottom edge.
        panel.placement = {{0, 0}, {1, 0}, {0, 100}, {0, 400}};
        view.AttachView(panel);
        scene.env.scene.Start();
        phone.canvas.Update();
    }

    static std::vector<ChatRowData> Rows(int count) {
        std::vector<ChatRowData> rows(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            // The height keeps its default, and the view counts such a row as 50 until it is
            // measured.
            rows[static_cast<std::size_t>(i)].message = "row " + std::to_string(i);
        }
        return rows;
    }
    // Which rows the pool shows, entry 0 first; -1 for a hidden entry.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const ChatLogRow* row : view.rowsPool) {
            // A hidden entry reads "-", whatever text its label still holds.
            shown.push_back(row->backgroundImage.IsActive() ? row->messageText.Text() : "-");
        }
        return shown;
    }
    float SumOfHeights() const {
        // The 0.0f fixes the type of the sum; with an int 0 the fraction would be cut off at each
        // step.
        return std::accumulate(
            view.rowsData.begin(), view.rowsData.end(), 0.0f,
            [this](float sum, const ChatRowData& row) { return sum + row.height + view.spacing; });
    }

    testing::LogScene scene;
    testing::PhoneCanvas phone;
    ui::Widget& panel = phone.canvas.AddChild("Panel");
    ChatLogView& view = scene.env.scene.Create<ChatLogView>(scene.chat);
};

TEST_F(ChatLogViewTest, ThePoolShowsTheRowsInViewFromTheBottomUp) {
    view.SetRows(Rows(25));
    phone.canvas.Layout();
    EXPECT_EQ(view.startId, 24);
    const std::vector<std::string> shown = Shown();
    // The pool has 20 entries although only six rows of 50 fit the panel. Entry 0 holds the row at
    // startId and the others count down from it, here 24 to 5.
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown.front(), "<b></b> \"row 24\"");
    EXPECT_EQ(shown.back(), "<b></b> \"row 5\"");
    EXPECT_EQ(view.Scroll().Content().GetRect().height, 25 * 50);

    // At 120 above the bottom, rows 24 and 23 are passed at 50 each. Entry 0 therefore holds row
    // 22, and the pool moves up by the 100 passed.
    view.Scroll().ScrollBy(-120);
    EXPECT_EQ(view.startId, 22);
    EXPECT_EQ(view.Rows().placement.offsetMax.y, -100);
    EXPECT_EQ(Shown()[0], "<b></b> \"row 22\"");
    EXPECT_EQ(Shown()[19], "<b></b> \"row 3\"");
    // Scrolled to the top (950 up) the last entries have no rows.
    view.Scroll().SetVerticalPosition(0);
    EXPECT_EQ(view.startId, 6);
    EXPECT_EQ(Shown()[6], "<b></b> \"row 0\"");
    EXPECT_EQ(Shown()[7], "-");
    // Back down the walk finds the same rows as on the way up.
    view.Scroll().ScrollBy(950 - 120);
    EXPECT_EQ(view.startId, 22);
    view.Scroll().ScrollToBottom();
    EXPECT_EQ(view.startId, 24);
}

TEST_F(ChatLogViewTest, ShownRowsAreMeasuredAndTheContentConvergesToTheirSum) {
    view.SetRows(Rows(3));
    EXPECT_EQ(view.LogHeight(), 150);
    phone.canvas.Layout();
    // The estimate of 150 turns into the measured 90 over a layout, a frame and a second layout.
    scene.Frames(1);
    phone.canvas.Layout();
    // A one-line row is 6 + 18 + 6 high with the headless metrics.
    for (const ChatRowData& row : view.rowsData) {
        EXPECT_EQ(row.height, 30);
    }
    EXPECT_EQ(view.LogHeight(), SumOfHeights());
    EXPECT_EQ(view.Scroll().Content().GetRect().height, 90);
    // Content shorter than the panel sits at its bottom.
    EXPECT_EQ(view.Scroll().Content().GetRect().yMax(), 400);

    // Restored rows keep their stored heights.
    std::vector<ChatRowData> saved = Rows(2);
    saved[0].height = 70;
    saved[1].height = 20;
    // SetRows adds to the rows already there: the three measured ones keep their 90, and the
    // stored 70 and 20 come on top.
    view.SetRows(saved);
    EXPECT_EQ(view.LogHeight(), 90 + 70 + 20);
    view.Clear();
    EXPECT_EQ(view.LogHeight(), 0);
    // A startId of -1 stands for an empty log.
    EXPECT_EQ(view.startId, -1);
    EXPECT_EQ(Shown()[0], "-");
}

TEST_F(ChatLogViewTest, ARowAddedWhileTheTabIsHiddenLightsTheMarkerAndShowingScrollsToIt) {
    view.SetRows(Rows(25));
    phone.canvas.Layout();
    // Starting away from the bottom makes the later jump there show up as a change.
    view.Scroll().ScrollBy(-300);
    ui::Widget marker{false};
    view.notification = &marker;
    panel.SetActive(false);
    phone.canvas.Update();
    // Restored rows are no news.
    view.SetRows(Rows(1));
    EXPECT_FALSE(marker.IsActive());
    const float position = view.Scroll().VerticalPosition();
    // While the panel is hidden a new row lights the marker but leaves the scroll position alone;
    // the scrolling is made up for when the panel is shown.
    scene.chat.Log(testing::LogScene::MakeLog(7, {}), testing::LogScene::Chat("Hello"));
    EXPECT_TRUE(marker.IsActive());
    EXPECT_EQ(view.Scroll().VerticalPosition(), position);

    panel.SetActive(true);
    phone.canvas.Update();
    // Position 1 is the bottom and 0 the top. The log now has 25 + 1 + 1 = 27 rows, so the newest
    // has index 26.
    EXPECT_EQ(view.Scroll().VerticalPosition(), 1);
    EXPECT_EQ(view.startId, 26);
    EXPECT_EQ(Shown()[0], "<b>Mira</b> \"Hello\"");
    ASSERT_EQ(view.rowsData.size(), 27u);
    // The bold name in the row is the subject, Mira; the player behind it, Ann, is kept
    // separately.
    EXPECT_EQ(view.rowsData.back().playerName, "Ann");
    EXPECT_EQ(view.rowsData.back().logId, 7);
}

TEST_F(ChatLogViewTest, AtSkipSpeedTheRefreshWaitsUntilTheCatchUpEnds) {
    view.SetRows(Rows(2));
    phone.canvas.Layout();
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::skip);
    scene.chat.Log(testing::LogScene::MakeLog(3, {}), testing::LogScene::Chat("one"));
    scene.chat.Log(testing::LogScene::MakeLog(4, {}), testing::LogScene::Chat("two"));
    // Several frames at skip speed leave the pool at row 1. Back at play speed, a single frame
    // takes in both waiting rows and moves it to index 3.
    scene.Frames(3);
    EXPECT_EQ(view.startId, 1);
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::play);
    scene.Frames(1);
    EXPECT_EQ(view.startId, 3);
    EXPECT_EQ(Shown()[0], "<b>Mira</b> \"two\"");
}

TEST_F(ChatLogViewTest, ALocalRowIsTheSignedInPlayersAndHasNoReplay) {
    // A row logged this way has no server log behind it, so its id is -1 and the buttons stay
    // hidden. As a playerAction it keeps its italic markup.
    view.Log("Gwen", "<i>secretly</i> rolled d20: 4", "d20: 4", true, std::chrono::system_clock::time_point{},
             ChatType::playerAction);
    const ChatRowData& row = view.rowsData.back();
    EXPECT_EQ(row.logId, -1);
    EXPECT_EQ(row.playerName, "Gwen");
    EXPECT_TRUE(row.emote);
    EXPECT_EQ(row.type, ChatType::playerAction);
    ChatLogRow& shown = *view.rowsPool[0];
    EXPECT_EQ(shown.messageText.Text(), "<b>Gwen</b> <i>secretly</i> rolled d20: 4");
    EXPECT_FALSE(shown.buttons.IsActive());
    EXPECT_FALSE(shown.playerRow.IsActive());
}

TEST(ChatLogRow, ShowsTheRowAsItsKindAsksAndTypedTextAsWritten) {
    // TimeText gives local time, so the zone is pinned; otherwise the expected strings would
    // depend on the machine.
    testing::ScopedTimeZone zone("UTC");
    testing::PhoneCanvas phone;
    ChatLogRow row(phone.canvas, "Row");
    struct Case {
        const char* what;
        ChatRowData data;
        const char* message;
        bool playerLine;
        bool canExpand;
    };
    const auto data = [](std::string subject, std::string message, std::string player, bool emote,
                         ChatType type, int32_t logId, std::string rolls = {}) {
        ChatRowData made;
        made.subject = std::move(subject);
        made.message = std::move(message);
        made.playerName = std::move(player);
        made.emote = emote;
        made.type = type;
        made.logId = logId;
        made.rolls = std::move(rolls);
        return made;
    };
    // Typed kinds have their opening angle brackets escaped so markup appears as written, while
    // action kinds keep theirs. Quotes are added only when emote is false. The row with id -1 and
    // no rolls has nothing to expand; the local roll has the same id but can expand because of its
    // rolls.
    const Case cases[]{
        {"emote", data("Ogre", "waves.", "Ann", true, ChatType::inCharacter, 4), "<b>Ogre</b> waves.", true,
         true},
        {"speech", data("Ann", "Hi", "Ann", false, ChatType::outOfCharacter, 5), "<b>Ann</b> \"Hi\"", false,
         true},
        {"typed markup", data("<i>Bo</i>", "<b>x</b>", "Bob", false, ChatType::inCharacter, 6),
         "<b><lt>i>Bo<lt>/i></b> \"<lt>b>x<lt>/b>\"", true, true},
        {"action markup", data("Ogre", "hits for <b>5</b>", "Ogre", true, ChatType::characterAction, -1),
         "<b>Ogre</b> hits for <b>5</b>", false, false},
        {"local roll", data("Ann", "rolled", "Ann", true, ChatType::playerAction, -1, "d20: 3"),
         "<b>Ann</b> rolled", false, true},
    };
    for (const Case& c : cases) {
        row.Initialize(c.data);
        EXPECT_EQ(row.messageText.Text(), c.message) << c.what;
        // In these cases the player line appears exactly where the subject differs from the
        // player's name.
        EXPECT_EQ(row.playerRow.IsActive(), c.playerLine) << c.what;
        EXPECT_FALSE(row.detailsSection.IsActive()) << c.what;
        // A row with nothing to expand ignores both toggles, so the closing check holds for it
        // too.
        row.ToggleExpand();
        EXPECT_EQ(row.detailsSection.IsActive(), c.canExpand) << c.what;
        row.ToggleExpand();
        EXPECT_FALSE(row.detailsSection.IsActive()) << c.what;
    }
    // 2026-03-05 14:07 and 00:30 UTC.
    EXPECT_EQ(ChatLogRow::TimeText(1772719620000), "3/5 2:07 PM");
    // The hour after midnight is written as 12, not 0.
    EXPECT_EQ(ChatLogRow::TimeText(1772670600000), "3/5 12:30 AM");
    // Early March is still standard time there, eight hours behind UTC, so the same instant moves
    // from 14:07 to 6:07.
    testing::ScopedTimeZone pacific("America/Los_Angeles");
    EXPECT_EQ(ChatLogRow::TimeText(1772719620000), "3/5 6:07 AM");
}

} // namespace
} // namespace talemoot
