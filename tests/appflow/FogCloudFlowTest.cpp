// A player's wizard casts Fog Cloud at level 2 with real taps on a phone: the actions list, the
// level dialog, the square and the go button. The cloud covers its 16 by 16 squares on the board,
// not the template's 8 by 8, and the floor shows again once the GM's device ends the concentration.
#include "AppWindow.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "integration/Accounts.h"
#include "integration/ClientProcess.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/Entity.h"
#include "screens/common/DialogView.h"
#include "screens/play/ActionsView.h"
#include "server/TestServer.h"
#include "util/Units.h"

#include <QColor>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

// The same id is written out again in the GM's records and in her use command, so a change here
// must be made in both strings as well.
constexpr const char* heroId = "100000001";
const std::string sheet = "Canvas/PlayScreen/BottomPanel/Sheet/";
const std::string actions = sheet + "Panels/Actions/ActionsView/";
const std::string bar = "Canvas/ConfirmedActionView/Bar";

// The fixture sets up three ways into one local server: a command-line device for gwen, one for
// piet, and the app window at phone size. The member order matters. The server is built first
// because the others need its port or origin, and it is destroyed last, after they have gone.
// TearDown runs while all of them still exist, so a failed test can print the window's state.
class FogCloudFlow : public ::testing::Test {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    ModelManager& Models() const { return window.Object<ModelManager>(); }
    Entity* Hero() const { return Models().GetEntity(heroId); }
    // The cloud's id is not known beforehand, so it is looked up by model name. A null result
    // means that no cloud is on the board, and the test waits both for it to come and for it to
    // go.
    const Entity* Cloud() const {
        for (const Entity* entity : Models().All()) {
            if (entity->model == "fog cloud") {
                return entity;
            }
        }
        return nullptr;
    }
    // The corner quarter of a square at the floor, clear of anything standing on it.
    static engine::Vector3 Corner(int x, int y) {
        // Square (3, 3) gives the point (3.2, 3.2) at height 0, where the middle of the square
        // would be (3.5, 3.5).
        return testing::Squares(static_cast<float>(x) + 0.2f, static_cast<float>(y) + 0.2f, 0);
    }
    // The path is looked up on each call because the row comes and goes with the search. It is
    // empty until the row is listed.
    std::string RowPath(std::string_view name) const { return testing::ActionsRowPath(window, name); }

    server::testing::TestServer server;
    integration::ClientProcess gm{"gwen", server.Port()};
    integration::ClientProcess player{"piet", server.Port()};
    testing::AppWindow window{server.Origin(), 390, 844};
};

TEST_F(FogCloudFlow, ALevelTwoFogCloudCoversItsSixteenSquaresAndGoesWithTheConcentration) {
    const integration::TwoPlayers ids = integration::BothInOneGame(gm, player, "Moor");
    gm.Ok("draw 0 0 20 20 stone_floor:0:");
    // Piet's player id is spliced in so that the adventurer is his to play. It stands at (19, 0),
    // a corner square of the 20 by 20 floor, clear of the cloud and of the squares probed later.
    // Level 3 gives the wizard slots of level 2, which the level dialog has to offer.
    gm.Ok(R"j(records [{"type":"place","model":"adventurer","entity_id":"100000001","position":"19,0",)j"
          R"j("player_id":")j" +
          ids.playerId +
          R"j("}, {"type":"modify","entity_id":"100000001","intelligence":"16",)j"
          R"j("Wizard":"level:3;Arcane Tradition:Evocation;prepared_spells:Fog Cloud"}])j");
    // Piet's command-line device leaves before the app signs in with his account.
    player.Ok("quit");
    ASSERT_TRUE(window.SignInAndOpenFirstGame("piet@example.com"));
    ASSERT_TRUE(window.RunUntil([&] { return Hero() != nullptr; }));
    window.RunFor(500);
    ASSERT_TRUE(testing::OpenActionsOf(window, *Hero()));
    ASSERT_TRUE(window.Type(actions + "Search/Field", "fog"));
    ASSERT_TRUE(window.RunUntil([&] { return !RowPath("Fog Cloud").empty(); }));
    window.RunFor(300);
    // The floor as it shows before the aim marks the squares in range.
    const QImage before = window.Grab();
    // This picture is the yardstick for TowardFog below, both for the cast and for the cleared
    // board.
    window.Save(before, QStringLiteral("fog-actions"));
    // A probed square that was off the view would be compared by the pixels of something else, so
    // the test stops here if one is hidden. (10, 10) is the square tapped to aim.
    for (const auto& [x, y] : {std::pair{3, 3}, {17, 17}, {1, 1}, {10, 10}}) {
        ASSERT_TRUE(window.InBoardView(before, Corner(x, y)))
            << x << "," << y << " is not on the board's view";
    }
    ASSERT_TRUE(window.Click(RowPath("Fog Cloud") + "/Use"));

    const DialogView& dialog = window.Object<DialogView>();
    ASSERT_TRUE(window.RunUntil([&] { return dialog.IsShowing(); }));
    // The labels are asserted because the click below goes by position. Buttons count from 0, so
    // Button1 is the one labelled "2".
    ASSERT_EQ(dialog.Buttons(), (std::vector<std::string>{"1", "2", "Cancel"}));
    window.RunFor(300);
    window.Save(window.Grab(), QStringLiteral("fog-level"));
    ASSERT_TRUE(window.Click("Canvas/Dialog/Panel/Buttons/Button1"));
    ASSERT_TRUE(window.RunUntil([&] { return !dialog.IsShowing(); }));
    window.RunFor(500);

    window.Save(window.Grab(), QStringLiteral("fog-aim"));
    // The middle of square (10, 10). The tap only aims; the cast waits for the go button.
    window.Tap(window.PointOf(testing::Squares(10.5f, 10.5f, 0)));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(bar + "/Buttons/GoButton"); }));
    window.Save(window.Grab(), QStringLiteral("fog-bar"));
    EXPECT_EQ(window.LabelText(bar + "/Buttons/GoButton/Label"), "Cast");
    ASSERT_TRUE(window.Click(bar + "/Buttons/GoButton"));
    ASSERT_TRUE(window.RunUntil([&] { return Cloud() != nullptr; }));
    window.RunFor(1500);

    const engine::Color fog = window.Object<MaterialManager>().Get("Fog")->BaseColor();
    const QImage clouded = window.Grab();
    window.Save(clouded, QStringLiteral("fog-cast"));
    // This checks the entity's size, and the pixels below check what is drawn.
    EXPECT_EQ(Cloud()->sizeVector, engine::Vector2Int(16, 16));
    // How much nearer the square's colour has come to the fog's since the first picture. A
    // distance of 0.5 before and 0.3 now gives 0.2, which counts as fog; an unchanged floor gives
    // 0.
    const auto TowardFog = [&](const QImage& now, int x, int y) {
        return testing::ColourDistance(window.PixelAt(before, Corner(x, y)), fog) -
               testing::ColourDistance(window.PixelAt(now, Corner(x, y)), fog);
    };
    // From 3 to 17 is 15 squares, so an 8 by 8 cloud could not cover both of these probes.
    EXPECT_GT(TowardFog(clouded, 3, 3), 0.1f) << "no fog at (3, 3)";
    EXPECT_GT(TowardFog(clouded, 17, 17), 0.1f) << "no fog at (17, 17)";
    EXPECT_LT(TowardFog(clouded, 1, 1), 0.03f) << "fog outside the cloud at (1, 1)";

    EXPECT_EQ(gm.Ok(R"(use 100000001 "End Concentrating on - Fog Cloud")"), "sent");
    // The GM's reply says only that the command was sent, so the app is watched until the cloud
    // has gone from its own board.
    ASSERT_TRUE(window.RunUntil([&] { return Cloud() == nullptr; }));
    window.RunFor(1000);
    const QImage cleared = window.Grab();
    window.Save(cleared, QStringLiteral("fog-ended"));
    for (const auto& [x, y] : {std::pair{3, 3}, {17, 17}, {1, 1}}) {
        // The absolute value is taken so that a shift away from the fog's colour fails as well as
        // a remaining trace of it.
        EXPECT_LT(std::abs(TowardFog(cleared, x, y)), 0.03f) << "not floor again at " << x << "," << y;
    }
}

} // namespace
} // namespace talemoot
