// The targeting tool on the player's board: opened for Indicate, a real tap on a marked square
// shows the point marker, and the go button uses the ability and closes the tool and its bar.
#include "AppWindow.h"
#include "board/CameraManager.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "integration/Accounts.h"
#include "integration/ClientProcess.h"
#include "play/BasicActions.h"
#include "play/TargetSelector.h"
#include "rules/Character.h"
#include "server/TestServer.h"
#include "util/Units.h"

#include <QColor>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace talemoot {
namespace {

const std::string bar = "Canvas/ConfirmedActionView/Bar";

class TargetingFlow : public ::testing::Test {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    Character* Hero() const {
        return dynamic_cast<Character*>(window.app->scene.FindFirst<ModelManager>()->GetEntity("100000001"));
    }
    engine::Color Catalogue(const std::string& material) const {
        return window.app->scene.FindFirst<MaterialManager>()->Get(material)->BaseColor();
    }
    QPoint PixelOf(engine::Vector3 world) const { return window.PointOf(world); }
    void Tap(QPoint at) { window.Tap(at, 300); }
    // The scene point over a spot of the square, on the board plane.
    static engine::Vector3 At(float x, float y) {
        return {x * Units::m2ftConvert, 0, y * Units::m2ftConvert};
    }

    server::testing::TestServer server;
    integration::ClientProcess gm{"gwen", server.Port()};
    integration::ClientProcess player{"piet", server.Port()};
    testing::AppWindow window{server.Origin(), 390, 844};
};

TEST_F(TargetingFlow, ATapOnAMarkedSquareShowsThePointAndUseClosesTheTool) {
    const integration::TwoPlayers ids = integration::BothInOneGame(gm, player, "Crypt");
    gm.Ok("draw 0 0 7 4 stone_floor:0:");
    gm.Ok(R"j(records [{"type":"place","model":"adventurer","entity_id":"100000001","position":"1,1",)j"
          R"j("player_id":")j" +
          ids.playerId + R"j("}])j");
    player.Ok("quit");
    ASSERT_TRUE(window.SignInAndOpenFirstGame("piet@example.com"));
    ASSERT_TRUE(window.RunUntil([&] { return Hero() != nullptr; }));
    window.RunFor(500);

    // Until the actions list opens it, the test opens the tool for the creature's Indicate.
    auto indicate = std::make_shared<Indicate>(Hero());
    indicate->Plan();
    TargetSelector& tool = *window.app->scene.FindFirst<TargetSelector>();
    ASSERT_TRUE(TargetSelector::Enabled());
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(bar + "/ActionText"); }));
    EXPECT_EQ(window.LabelText(bar + "/ActionText"), "Choose target point for Indicate: ");
    EXPECT_FALSE(window.Shows(bar + "/Buttons/GoButton"));
    window.RunFor(300);
    QImage grab = window.Grab();
    window.Save(grab, QStringLiteral("targeting-open"));
    // Every square within the range is marked over the floor; Indicate has no short range, so
    // all but the creature's own are long-range squares.
    EXPECT_LT(testing::ColourDistance(window.PixelAt(grab, At(4.8f, 2.8f)), Catalogue("TargetLongRange")),
              0.05f)
        << window.PixelAt(grab, At(4.8f, 2.8f)).name().toStdString();

    // A real tap on a square chooses the point under it.
    Tap(PixelOf(At(4.5f, 2.5f)));
    ASSERT_TRUE(window.RunUntil([&] { return tool.TargetPosition().has_value(); }));
    const engine::Vector2 point = *tool.TargetPosition();
    EXPECT_EQ(static_cast<int>(std::floor(point.x)), 4);
    EXPECT_EQ(static_cast<int>(std::floor(point.y)), 2);
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(bar + "/Buttons/GoButton"); }));
    window.RunFor(300);
    grab = window.Grab();
    window.Save(grab, QStringLiteral("targeting-point"));
    EXPECT_LT(testing::ColourDistance(window.PixelAt(grab, Units::FT2M(point) + engine::Vector3{0, 0.2f, 0}),
                                      Catalogue("TargetPoint")),
              0.05f)
        << window.PixelAt(grab, Units::FT2M(point)).name().toStdString();

    // "Use" hands the point to the ability and closes the tool: the bar and the markers are gone.
    EXPECT_EQ(window.LabelText(bar + "/Buttons/GoButton/Label"), "Use");
    ASSERT_TRUE(window.Click(bar + "/Buttons/GoButton"));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(bar); }));
    EXPECT_FALSE(TargetSelector::Enabled());
    window.RunFor(300);
    grab = window.Grab();
    window.Save(grab, QStringLiteral("targeting-used"));
    EXPECT_GT(testing::ColourDistance(window.PixelAt(grab, At(4.8f, 2.8f)), Catalogue("TargetLongRange")),
              0.05f);
    EXPECT_GT(testing::ColourDistance(window.PixelAt(grab, Units::FT2M(point) + engine::Vector3{0, 0.2f, 0}),
                                      Catalogue("TargetPoint")),
              0.05f);
}

} // namespace
} // namespace talemoot
