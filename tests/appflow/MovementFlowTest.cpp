// The movement tool on the drawn board: a GM on another device places the user's character and
// starts initiative with it; the user opens the tool with the move button, taps a square and
// walks there with "Move".
#include "AppWindow.h"
#include "HostedHall.h"
#include "board/CameraManager.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "engine/DrawList.h"
#include "integration/ClientProcess.h"
#include "play/MovementManager.h"
#include "play/MovementSquare.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "screens/common/ConfirmedActionView.h"
#include "server/TestServer.h"
#include "util/Units.h"

#include <QColor>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

constexpr const char* heroId = "100000001";
constexpr const char* moveButton = "Canvas/PlayScreen/TurnStatusView/Buttons/MoveButton";
constexpr const char* goButton = "Canvas/ConfirmedActionView/Bar/Buttons/GoButton";

class MovementFlow : public ::testing::Test {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    Entity* Hero() const { return window.app->scene.FindFirst<ModelManager>()->GetEntity(heroId); }
    engine::Color Colour(const char* material) const {
        const engine::MaterialRef found = window.app->scene.FindFirst<MaterialManager>()->Get(material);
        EXPECT_NE(found, nullptr) << material;
        return found ? found->BaseColor() : engine::Color{};
    }
    // The centre of a square on the ground, in the scene.
    static engine::Vector3 Ground(engine::Vector2Int square) { return Units::FT2M(square, {1, 1}); }
    QPoint PixelOf(engine::Vector3 world) const { return window.PointOf(world); }
    void Tap(QPoint at) { window.Tap(at); }
    // Whether the scene draws anything in one of the markers' colours.
    bool MarkersDrawn() const {
        engine::DrawList list;
        list.Update(window.app->scene);
        const std::vector<engine::Color> colours{Colour("MovementSquare"), Colour("MovementDash"),
                                                 Colour("PathMarker")};
        return std::ranges::any_of(list.Items(), [&](const engine::DrawItem& item) {
            return std::ranges::find(colours, item.color) != colours.end();
        });
    }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), 1280, 800};
};

TEST_F(MovementFlow, TheMoveButtonShowsPlainAndDashSquaresATapShowsTheWayAndMoveWalksTheCreatureThere) {
    integration::ClientProcess gm("gwen", server.Port());
    integration::ClientProcess joiner("piet", server.Port());
    testing::HostHallFor(gm, joiner, "0 0 14 3 stone_floor:0:", "1,1");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(gm.Ok("initiative 100000001"), "sent");

    ASSERT_TRUE(window.SignInAndOpenFirstGame("piet@example.com"));
    ASSERT_TRUE(window.RunUntil([&] { return Hero() && window.Shows(moveButton); }));
    // Until the camera shows the creature.
    ASSERT_TRUE(
        window.RunUntil([&] { return window.Grab().rect().contains(PixelOf(Hero()->WorldPosition())); }));
    window.RunFor(300);
    const QColor heroColour = window.Grab().pixelColor(PixelOf(Hero()->WorldPosition()));

    // The tool opens on the move button: plain squares up to six away, dash squares beyond.
    ASSERT_NE(MovementManager::instance, nullptr);
    MovementManager& tool = *MovementManager::instance;
    ASSERT_TRUE(window.Click(moveButton));
    ASSERT_TRUE(window.RunUntil([&] { return tool.Shown(); }));
    window.RunFor(300);
    QImage grab = window.Grab();
    window.Save(grab, QStringLiteral("movement-squares"));
    EXPECT_LT(testing::ColourDistance(grab.pixelColor(PixelOf(Ground({4, 1}) + engine::Vector3{0, 0.14f, 0})),
                                      Colour("MovementSquare")),
              0.02f);
    EXPECT_LT(testing::ColourDistance(grab.pixelColor(PixelOf(Ground({9, 1}) + engine::Vector3{0, 0.14f, 0})),
                                      Colour("MovementDash")),
              0.02f);
    EXPECT_EQ(window.app->scene.FindFirst<ConfirmedActionView>()->ActionText(), "Moving");

    // A tap on a plain square draws the way there and offers "Move".
    Tap(PixelOf(Ground({4, 1}) + engine::Vector3{0, 0.14f, 0}));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(goButton); }));
    EXPECT_EQ(window.app->scene.FindFirst<ConfirmedActionView>()->GoText(), "Move");
    EXPECT_EQ(tool.PathMarkers().size(), 3u);
    window.RunFor(300);
    grab = window.Grab();
    window.Save(grab, QStringLiteral("movement-path"));
    EXPECT_LT(testing::ColourDistance(grab.pixelColor(PixelOf(Ground({3, 1}) + engine::Vector3{0, 0.3f, 0})),
                                      Colour("PathMarker")),
              0.02f);

    // "Move" walks the creature there; no marker stays.
    ASSERT_TRUE(window.Click(goButton));
    ASSERT_TRUE(window.RunUntil([&] { return Hero()->PositionInt() == engine::Vector2Int{4, 1}; }));
    window.RunFor(1500);
    grab = window.Grab();
    window.Save(grab, QStringLiteral("movement-moved"));
    EXPECT_FALSE(tool.Shown());
    EXPECT_TRUE(tool.Squares().empty());
    EXPECT_TRUE(tool.PathMarkers().empty());
    EXPECT_FALSE(MarkersDrawn());
    EXPECT_LT(testing::ColourDistance(grab.pixelColor(PixelOf(Hero()->WorldPosition())),
                                      engine::Color{static_cast<float>(heroColour.redF()),
                                                    static_cast<float>(heroColour.greenF()),
                                                    static_cast<float>(heroColour.blueF()), 1}),
              0.02f);
}

} // namespace
} // namespace talemoot
