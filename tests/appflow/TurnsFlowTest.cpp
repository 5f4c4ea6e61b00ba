// Turns on screen with real input: the app is the GM of a new game; a player on another device
// joins and places their hero beside two monsters without a player. The turn strip tells whose
// turn it is, and its buttons end, skip and select turns.
#include "AppWindow.h"
#include "board/CameraManager.h"
#include "board/ModelManager.h"
#include "integration/ClientProcess.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "screens/play/ChatLogView.h"
#include "server/TestServer.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "ui/Widget.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using namespace testing::paths;
using testing::ScreenSize;

const std::string strip = "Canvas/PlayScreen/TurnStatusView/";
const std::string status = strip + "Status/";
const std::string turnButtons = strip + "Buttons/";
const std::string heroId = "100000001";
const std::string goblinId = "200000001";
const std::string ogreId = "200000002";

class TurnsFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    Entity* Placed(const std::string& id) const { return window.Object<ModelManager>().GetEntity(id); }
    const Character* OnTurn() const { return window.Object<TurnManager>().CurrentInitiative(); }
    std::string Turn() const { return window.LabelText(status + "Turn"); }
    bool ChatSays(const std::string& line) const {
        const ChatLogView* log = ChatLogView::instance;
        return log != nullptr && std::ranges::any_of(log->rowsData, [&](const ChatRowData& row) {
                   return row.message == line;
               });
    }
    bool Settled() const { return !window.Object<LogManager>().pendingLog; }
    // The rectangle of a widget in canvas units.
    engine::Rect Rect(const std::string& path) const { return window.app->canvas.Find(path)->GetRect(); }
    void Shot(const QString& name) {
        window.RunFor(300);
        window.Save(window.Grab(), name);
    }

    // The new game with the player's hero and the two monsters on a floor, shown to the GM.
    void OpenGameWithPlayer() {
        ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
        playerId = player.Ok("signup piet@example.com secret1");
        const std::string gameId = player.Ok("join " + window.app->play.currentGame->invite_code);
        player.Ok("connect " + gameId);
        player.Ok("draw 0 0 7 4 stone_floor:0:");
        player.Ok(R"j(records [{"type":"place","model":"adventurer","entity_id":")j" + heroId +
                  R"j(","position":"1,1","name":"Wren","player_id":")j" + playerId +
                  R"j("},{"type":"place","model":"goblin","entity_id":")j" + goblinId +
                  R"j(","position":"3,1","name":"Goblin"},{"type":"place","model":"ogre","entity_id":")j" +
                  ogreId + R"j(","position":"4,2","name":"Ogre"}])j");
        ASSERT_TRUE(window.RunUntil([&] { return Placed(heroId) && Placed(goblinId) && Placed(ogreId); }));
    }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
    integration::ClientProcess player{"piet", server.Port()};
    std::string playerId;

    void EnterInitiative() { player.Ok("initiative " + heroId + " " + goblinId + " " + ogreId); }
    void LeaveInitiative() { player.Ok("leave-initiative GM choice"); }
};

TEST_P(TurnsFlow, TheStripTellsWhoseTurnItIsAndItsButtonsEndSkipAndSelectTurns) {
    ASSERT_NO_FATAL_FAILURE(OpenGameWithPlayer());
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(status + "Turn"); }));
    EXPECT_TRUE(Turn().ends_with("\nFree move")) << Turn();
    EXPECT_FALSE(window.Shows(status + "CurrentTurnInfo"));
    Shot(QStringLiteral("turn-strip-free"));

    ASSERT_NO_FATAL_FAILURE(EnterInitiative());
    ASSERT_TRUE(window.RunUntil([&] { return OnTurn() != nullptr && Settled(); }));
    window.RunFor(300);
    EXPECT_TRUE(window.Shows(status + "CurrentTurnInfo"));
    EXPECT_EQ(window.LabelText(status + "CurrentTurnInfo/Action/Value"), "Available");
    EXPECT_EQ(window.LabelText(status + "CurrentTurnInfo/Bonus/Value"), "Available");
    EXPECT_FALSE(window.LabelText(status + "CurrentTurnInfo/Moves/Value").empty());
    Shot(QStringLiteral("turn-strip-initiative"));

    // Each creature's turn once: the GM ends the monsters' turns and skips the player's.
    bool ended = false;
    bool skipped = false;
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
            if (window.Shows(turnButtons + "SelectButton")) {
                EXPECT_EQ(window.LabelText(turnButtons + "SelectButton/Label"), "Select " + name);
                ASSERT_TRUE(window.Click(turnButtons + "SelectButton"));
                ASSERT_TRUE(window.RunUntil([&] { return window.app->play.activeEntity == current; }));
            }
            ASSERT_TRUE(window.RunUntil([&] { return window.Shows(turnButtons + "EndTurnButton"); }));
            EXPECT_EQ(Turn(), "<b>Your Turn</b> " + name);
            EXPECT_TRUE(window.Shows(turnButtons + "MoveButton"));
            ASSERT_TRUE(window.Click(turnButtons + "EndTurnButton"));
            ASSERT_TRUE(window.RunUntil([&] { return OnTurn() != current && Settled(); }));
            ended = true;
        }
        window.RunFor(200);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(skipped);

    ASSERT_NO_FATAL_FAILURE(LeaveInitiative());
    ASSERT_TRUE(window.RunUntil([&] { return !TurnManager::InInitiative() && Settled(); }));
    ASSERT_TRUE(window.RunUntil([&] { return Turn().ends_with("\nFree move"); }));
    EXPECT_FALSE(window.Shows(status + "CurrentTurnInfo"));

    // The board is fitted below the strip and the bar, the compass clear of both.
    const engine::Rect bar = Rect("Canvas/PlayScreen/Bar");
    const engine::Rect stripRect = Rect(strip + "Status");
    EXPECT_FLOAT_EQ(bar.y, stripRect.yMax());
    const engine::Rect viewport = window.Object<CameraManager>().mainCamera.viewport;
    EXPECT_FLOAT_EQ(viewport.y, bar.yMax());
}

INSTANTIATE_TEST_SUITE_P(Sizes, TurnsFlow, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
