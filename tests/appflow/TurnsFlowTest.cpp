// Turns on screen with real input: the app is the GM of a new game; a player on another device
// joins and places their hero beside two monsters without a player. The GM starts initiative from
// the list, the strip tells whose turn it is and its buttons end, skip and select turns; a chat
// row replays the log under the playback controls; the time panel rests and passes time.
#include "AppWindow.h"
#include "board/CameraManager.h"
#include "board/ModelManager.h"
#include "integration/ClientProcess.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "rules/Entity.h"
#include "screens/common/DesignateCreaturesView.h"
#include "screens/common/FlashView.h"
#include "screens/play/ChatLogView.h"
#include "screens/play/Compass.h"
#include "screens/play/InitiativeRow.h"
#include "screens/play/InitiativeView.h"
#include "screens/play/PlaybackControls.h"
#include "screens/play/TimeView.h"
#include "server/TestServer.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Widget.h"
#include "util/EnumNames.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using namespace testing::paths;
using testing::ScreenSize;

// The path constants end in a slash so that a widget's name can be appended directly. Those built
// from this one must stay below it, since constants in one source file are initialised in the
// order they are defined.
const std::string strip = "Canvas/PlayScreen/TurnStatusView/";
const std::string status = strip + "Status/";
const std::string turnButtons = strip + "Buttons/";
const std::string list = "Canvas/PlayScreen/Board/InitiativeView/ControlInitiative/";
const std::string chooser = "Canvas/DesignateCreaturesView/Panel/Buttons/";
const std::string rowsPath =
    "Canvas/PlayScreen/BottomPanel/Sheet/Panels/Chat/ChatLogView/Scroll/Viewport/Content/Rows/";
const std::string controls = "Canvas/PlayScreen/Board/PlaybackControls/";
const std::string timeBody = "Canvas/TimeView/Panel/Body/Viewport/Content/";
const std::string dialog = "Canvas/Dialog/Panel/";
const std::string heroId = "100000001";
const std::string goblinId = "200000001";
const std::string ogreId = "200000002";

// Each screen size gets a fresh fixture with its own server, window and second device, so no game,
// chat row or turn carries over from one size to the next.
class TurnsFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    // Gives null until the entity's record has reached this window, so waits use it as their
    // condition before anything dereferences the result.
    Entity* Placed(const std::string& id) const { return window.Object<ModelManager>().GetEntity(id); }
    const Character* OnTurn() const { return window.Object<TurnManager>().CurrentInitiative(); }
    std::string Turn() const { return window.LabelText(status + "Turn"); }
    // Compares the whole message, and a matching row of any age satisfies it. Waiting on a line
    // therefore proves a step only if that line was not in the chat before. It is false while
    // there is no chat view, so it can be polled early.
    bool ChatSays(const std::string& line) const {
        const ChatLogView* log = ChatLogView::instance;
        return log != nullptr && std::ranges::any_of(log->rowsData, [&](const ChatRowData& row) {
                   return row.message == line;
               });
    }
    // Waits join this to the visible result of a step, so that the next click does not come while
    // a log is still pending.
    bool Settled() const { return !window.Object<LogManager>().pendingLog; }
    // The rectangle of a widget in canvas units.
    engine::Rect Rect(const std::string& path) const { return window.app->canvas.Find(path)->GetRect(); }
    // The app runs on for a moment before the grab, so the picture shows the screen after the last
    // change has been drawn.
    void Shot(const QString& name) {
        window.RunFor(300);
        window.Save(window.Grab(), name);
    }

    // The new game with the player's hero and the two monsters on a floor, shown to the GM.
    void OpenGameWithPlayer() {
        // The app's own game has to be open first, because the invite code that the other device
        // joins with is read from it. A fatal assertion leaves only the function it stands in, so
        // the wrapper is what stops this one too.
        ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
        playerId = player.Ok("signup piet@example.com secret1");
        const std::string gameId = player.Ok("join " + window.app->play.currentGame->invite_code);
        player.Ok("connect " + gameId);
        // The floor is 7 squares by 4 from (0, 0), so it also covers (6, 0), the square in the
        // last column that the hero walks to before the replay.
        player.Ok("draw 0 0 7 4 stone_floor:0:");
        player.Ok(R"j(records [{"type":"place","model":"adventurer","entity_id":")j" + heroId +
                  R"j(","position":"1,1","name":"Wren","player_id":")j" + playerId +
                  R"j("},{"type":"place","model":"goblin","entity_id":")j" + goblinId +
                  R"j(","position":"3,1","name":"Goblin"},{"type":"place","model":"ogre","entity_id":")j" +
                  ogreId + R"j(","position":"4,2","name":"Ogre"}])j");
        // The records come from the other device through the server, so the three entities are
        // waited for here. Later steps dereference them and count on exactly three creatures.
        ASSERT_TRUE(window.RunUntil([&] { return Placed(heroId) && Placed(goblinId) && Placed(ogreId); }));
    }

    // The server must stay the first member: the window and the player's process take its address
    // when they are constructed, and as members are destroyed in reverse order, it outlives both.
    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
    integration::ClientProcess player{"piet", server.Port()};
    std::string playerId;

    // The map is fitted below the strip, the compass clear of it and of the menu button's column.
    void ExpectBoardBelowStrip() {
        // The strip changes its content between free movement and initiative, so the layout gets
        // time to follow before it is measured. Canvas y grows downwards, which makes yMax the
        // lower edge of a widget.
        window.RunFor(100);
        const engine::Rect shownStrip = Rect(strip + "Status");
        const engine::Camera& camera = window.Object<CameraManager>().mainCamera;
        EXPECT_FLOAT_EQ(camera.viewport.y, shownStrip.yMax());
        const Compass& compass = window.Object<Compass>();
        // The placeholder's y is the compass's centre, so half its size is taken off to get the
        // upper edge.
        const float top = compass.positionPlaceholder.y - compass.relativeSize / 2;
        EXPECT_GE(top, shownStrip.yMax());
        const engine::Rect menuButton = Rect("Canvas/PlayScreen/MenuButton/Button");
        EXPECT_GE(top, menuButton.yMax());
        const ui::Widget* vision = window.app->canvas.Find("Canvas/PlayScreen/MenuButton/VisionToggle");
        if (vision != nullptr && vision->IsActiveInHierarchy()) {
            EXPECT_GE(top, vision->GetRect().yMax());
        }
    }

    // A chat row's replay plays the logs again from its log, the hero's walk among them: the controls
    // come, pause, take each speed's colour and go once the replay is over.
    void ReplayFromChat() {
        // Tries Row#20 down to Row#1 and keeps the first match, so the highest-numbered matching
        // row wins. A path is asked for its text only once it is known to be shown. The caller
        // must have ended initiative before, or no row matches.
        std::string row;
        for (int index = 20; index > 0 && row.empty(); --index) {
            const std::string path = rowsPath + "Row#" + std::to_string(index);
            if (window.Shows(path) &&
                window.LabelText(path + "/Message").find("leaving initative") != std::string::npos) {
                row = path;
            }
        }
        ASSERT_FALSE(row.empty()) << "no end of initiative in the chat";
        // This walk comes after the end of initiative, so a replay from that row has a move to
        // play again, and the hero's square can be checked against (6, 0) afterwards.
        player.Ok("move " + heroId + " 6 0");
        ASSERT_TRUE(window.RunUntil([&] {
            return Placed(heroId)->PositionInt() == engine::Vector2Int{6, 0};
        }));
        ASSERT_TRUE(window.RunUntil([&] { return Settled(); }));
        window.RunFor(300);

        // What the controls show at each change of speed, their refresh done: a speed can pass
        // within one frame.
        PlaybackControls& playback = window.Object<PlaybackControls>();
        LogManager& logs = window.Object<LogManager>();
        std::vector<std::string> seen;
        // The callback holds references to locals of this method, so it must be removed before
        // they go. The assertions inside the replay lambda return from the lambda alone, so the
        // removal below is reached even when one fails.
        const auto token = logs.playbackSpeedChangeCallback.Add([&] {
            if (!playback.ActiveSelf()) {
                // Changes of speed while the controls are hidden are left out, so the expected
                // list holds just what a user could see.
                return;
            }
            // Each entry is the speed's name, then every button in the selected colour, then
            // "paused" if that text is up. Normal play gives "play Play"; a pause, with no button
            // coloured, gives "paused paused".
            std::string look = EnumName(logs.PlaybackSpeed());
            for (const ui::Button* button :
                 {playback.playButtonImage, playback.ffButtonImage, playback.skipButtonImage}) {
                if (button->background == playback.selectedColor) {
                    look += " " + button->Name();
                }
            }
            if (playback.pausedText->Parent()->IsActive()) {
                look += " paused";
            }
            seen.push_back(look);
        });
        // One full replay, from the click on the row until the controls have gone and no log is
        // pending. Only the FastForward run clicks Play first, which pauses the running replay, so
        // that run also covers leaving a pause.
        const auto replay = [&](const std::string& button) {
            ASSERT_TRUE(window.Click(row));
            ASSERT_TRUE(window.Click(row + "/Details/Buttons/Replay"));
            ASSERT_TRUE(window.RunUntil([&] { return window.Shows(controls + "Buttons/Play"); }));
            if (button == "FastForward") {
                ASSERT_TRUE(window.Click(controls + "Buttons/Play"));
                ASSERT_TRUE(window.RunUntil([&] { return window.Shows(controls + "Paused/Text"); }));
                Shot(QStringLiteral("playback-paused"));
            }
            ASSERT_TRUE(window.Click(controls + "Buttons/" + button));
            ASSERT_TRUE(
                window.RunUntil([&] { return !window.Shows(controls + "Buttons/Play") && Settled(); }));
        };
        replay("FastForward");
        replay("Skip");
        logs.playbackSpeedChangeCallback.Remove(token);
        // The first three entries come from the FastForward run and the last two from the Skip
        // run. Comparing the whole list also catches a missing, repeated or misplaced change.
        EXPECT_EQ(seen, (std::vector<std::string>{"play Play", "paused paused", "ff FastForward", "play Play",
                                                  "skip Skip"}));
        ASSERT_TRUE(window.RunUntil([&] { return window.Shows(status + "Turn"); }));
        EXPECT_TRUE(Turn().ends_with("\nFree move")) << Turn();
        EXPECT_EQ(Placed(heroId)->PositionInt(), (engine::Vector2Int{6, 0}));
    }

    // The time panel, opened here: a long rest, then time passing, refused for a text that is no
    // number.
    void PassTime() {
        TimeView& time = window.Object<TimeView>();
        time.SetActive(true);
        ASSERT_TRUE(window.Click(timeBody + "LongRest"));
        ASSERT_TRUE(window.RunUntil([&] { return ChatSays("The party takes a long rest.") && Settled(); }));
        // Choosing an entry closes the panel, which is why it is activated again before each of
        // the next two steps.
        EXPECT_FALSE(window.Shows("Canvas/TimeView"));

        time.SetActive(true);
        ASSERT_TRUE(window.Click(timeBody + "TimePasses"));
        ASSERT_TRUE(window.Type(dialog + "Input", "2.5"));
        Shot(QStringLiteral("time-dialog"));
        ASSERT_TRUE(window.Click(dialog + "Buttons/Button1"));
        // The input 2.5 is accepted as a number, but the chat line reports 2 whole minutes.
        ASSERT_TRUE(window.RunUntil([&] { return ChatSays("time passes: 2 minutes.") && Settled(); }));

        time.SetActive(true);
        ASSERT_TRUE(window.Click(timeBody + "TimePasses"));
        ASSERT_TRUE(window.Type(dialog + "Input", "abc"));
        ASSERT_TRUE(window.Click(dialog + "Buttons/Button1"));
        const std::vector<std::string>& flashes = window.Object<FlashView>().Messages();
        // The refusal must leave the input on screen, so the wait asks for the dialog as well as
        // the message. It also ensures that the list is not empty before its last element is read.
        ASSERT_TRUE(window.RunUntil([&] { return !flashes.empty() && window.Shows(dialog + "Input"); }));
        EXPECT_EQ(flashes.back(), "abc isn't a valid number");
        Shot(QStringLiteral("time-refused"));
    }
};

// The steps build on each other: the turns need the initiative started from the list, and the
// replay needs the chat row that ending it leaves behind.
TEST_P(TurnsFlow, TheGmRunsInitiativeFromTheListAndTheStripReplaysTheLogAndPassesTime) {
    ASSERT_NO_FATAL_FAILURE(OpenGameWithPlayer());
    ASSERT_TRUE(
        window.RunUntil([&] { return window.Shows(status + "Turn") && window.Shows(list + "Start"); }));
    EXPECT_TRUE(Turn().ends_with("\nFree move")) << Turn();
    EXPECT_FALSE(window.Shows(status + "CurrentTurnInfo"));
    ASSERT_NO_FATAL_FAILURE(ExpectBoardBelowStrip());
    Shot(QStringLiteral("turn-strip-free"));

    // Start: the chooser offers every creature, all chosen.
    ASSERT_TRUE(window.Click(list + "Start"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(chooser + "Confirm"); }));
    const auto& offered = window.Object<DesignateCreaturesView>().Rows();
    EXPECT_EQ(offered.size(), 3u);
    EXPECT_TRUE(std::ranges::all_of(offered, [](const auto& row) { return row->Selected(); }));
    EXPECT_EQ(window.LabelText(chooser + "Confirm/Label"), "Start");
    ASSERT_TRUE(window.Click(chooser + "Confirm"));
    ASSERT_TRUE(
        window.RunUntil([&] { return OnTurn() != nullptr && Settled() && window.Shows(list + "End"); }));
    window.RunFor(300);

    // The rows: the order's values from the highest, then the GM, marked; the current one coloured.
    const std::vector<const InitiativeRow*> rows = window.Object<InitiativeView>().Rows();
    // Three creatures and the GM. This has to be fatal, because the checks below index up to
    // rows[3].
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t index = 0; index < 3; ++index) {
        ASSERT_TRUE(rows[index]->initiative) << index;
        // The values are not fixed by the test, so only their falling order is checked, and equal
        // values are allowed.
        if (index > 0) {
            EXPECT_GE(rows[index - 1]->initiative->value, rows[index]->initiative->value);
        }
        EXPECT_EQ(rows[index]->initiativeText.Text(), std::to_string(rows[index]->initiative->value));
        const bool current = *rows[index]->initiative == *window.app->play.currentGame->initiative;
        // Comparing the two booleans checks both directions: the current row has the colour and no
        // other creature's row has it.
        EXPECT_EQ(rows[index]->nameText.color == rows[index]->currentColor, current) << index;
    }
    EXPECT_TRUE(rows[3]->nameText.Text().ends_with(" <b>GM</b> (gm)")) << rows[3]->nameText.Text();
    EXPECT_TRUE(window.Shows(status + "CurrentTurnInfo"));
    EXPECT_EQ(window.LabelText(status + "CurrentTurnInfo/Action/Value"), "Available");
    EXPECT_EQ(window.LabelText(status + "CurrentTurnInfo/Bonus/Value"), "Available");
    EXPECT_EQ(window.LabelText(status + "CurrentTurnInfo/Moves/Value"),
              std::to_string(OnTurn()->MovesLeft()));
    ASSERT_NO_FATAL_FAILURE(ExpectBoardBelowStrip());
    Shot(QStringLiteral("turn-strip-initiative"));

    // Each creature's turn once: the GM ends the monsters' turns and skips the player's.
    bool ended = false;
    bool skipped = false;
    // Who comes first is not known, so each pass looks at the creature on turn and picks its
    // branch. Three passes for three creatures should meet the hero once and the monsters twice;
    // the two flags confirm that both branches ran.
    for (int turn = 0; turn < 3; ++turn) {
        const Character* current = OnTurn();
        ASSERT_NE(current, nullptr);
        const std::string name = current->Name();
        if (current->id == heroId) {
            EXPECT_TRUE(Turn().ends_with("\n<b>Wren's turn</b>")) << Turn();
            ASSERT_TRUE(window.Shows(turnButtons + "SkipTurnButton"));
            EXPECT_FALSE(window.Shows(turnButtons + "EndTurnButton"));
            Shot(QStringLiteral("turn-strip-players-turn"));
            ASSERT_TRUE(window.Click(turnButtons + "SkipTurnButton"));
            ASSERT_TRUE(window.RunUntil([&] { return ChatSays("skipped Wren's turn.") && Settled(); }));
            skipped = true;
        } else {
            // Select may not be on offer for a monster's turn. When it is, the click has to make
            // that monster the active entity before the strip is expected to say "Your Turn".
            if (window.Shows(turnButtons + "SelectButton")) {
                EXPECT_EQ(window.LabelText(turnButtons + "SelectButton/Label"), "Select " + name);
                ASSERT_TRUE(window.Click(turnButtons + "SelectButton"));
                ASSERT_TRUE(window.RunUntil([&] { return window.app->play.activeEntity == current; }));
            }
            ASSERT_TRUE(window.RunUntil([&] { return window.Shows(turnButtons + "EndTurnButton"); }));
            EXPECT_EQ(Turn(), "<b>Your Turn</b> " + name);
            EXPECT_TRUE(window.Shows(turnButtons + "MoveButton"));
            ASSERT_TRUE(window.Click(turnButtons + "EndTurnButton"));
            // The turn has passed once the creature on turn is a different object. Null would
            // satisfy this too, but the next pass asserts that there is one.
            ASSERT_TRUE(window.RunUntil([&] { return OnTurn() != current && Settled(); }));
            ended = true;
        }
        window.RunFor(200);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(skipped);

    // End: out of initiative, with its line in the chat.
    ASSERT_TRUE(window.Click(list + "End"));
    ASSERT_TRUE(window.RunUntil([&] { return ChatSays("leaving initative (GM choice).") && Settled(); }));
    ASSERT_TRUE(window.RunUntil([&] { return Turn().ends_with("\nFree move"); }));
    EXPECT_FALSE(window.Shows(status + "CurrentTurnInfo"));
    EXPECT_TRUE(window.Shows(list + "Start"));
    ASSERT_NO_FATAL_FAILURE(ExpectBoardBelowStrip());

    ASSERT_NO_FATAL_FAILURE(ReplayFromChat());
    ASSERT_NO_FATAL_FAILURE(PassTime());
}

// The whole flow runs once on a tall, narrow screen and once on a wide one, so the checks on the
// strip, map and compass cover both shapes.
INSTANTIATE_TEST_SUITE_P(Sizes, TurnsFlow, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
