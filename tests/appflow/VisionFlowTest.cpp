// Light and sight on the board of two devices: a dark map of floor split by a wall, what the
// player's device draws before and after the player has a creature and a torch, and the GM's
// vision toggle clicked on the GM's device.
#include "AppWindow.h"
#include "board/CameraManager.h"
#include "board/LightingManager.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "engine/DrawList.h"
#include "integration/Accounts.h"
#include "integration/ClientProcess.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "server/TestServer.h"
#include "util/Units.h"

#include <QColor>
#include <QVector3D>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

using namespace testing::paths;

const std::string noVision = "Canvas/PlayScreen/Board/NoVision";
const std::string visionToggle = "Canvas/PlayScreen/MenuButton/VisionToggle";

// The GM's records: the player's medium creature at (1, 1), and a lit torch at (2, 1).
std::string CreatureAndTorch(const std::string& playerId) {
    return R"j(records [{"type":"place","model":"adventurer","entity_id":"100000001","position":"1,1",)j"
           R"j("player_id":")j" +
           playerId +
           R"j("},{"type":"place","model":"torch","entity_id":"200000001","position":"2,1","lit":"True"}])j";
}

std::string LightingRecord(const std::string& settings) {
    return R"j(records [{"type":"edit_map","map_id":"0","lighting":")j" + settings + R"j("}])j";
}

class VisionFlow : public ::testing::Test {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    // The GM (on the test client) and the player in one game, the GM's map drawn: floor over
    // x 0 to 8 and y 0 to 2, a stone wall (a heavily obscuring smart wall) down x 4, in darkness.
    void DarkMap() {
        ids = integration::BothInOneGame(gm, player, "Crypt");
        gm.Ok("draw 0 0 9 3 stone_floor:0:");
        gm.Ok("draw 4 0 1 3 stone_wall:0::i");
        gm.Ok(LightingRecord("darkness,10,False"));
        player.Ok("quit");
    }

    LightingManager& Lighting() const { return *window.app->scene.FindFirst<LightingManager>(); }
    // The middle of the square's corner quarter, away from what stands in its middle; the camera
    // looks straight down.
    static engine::Vector3 At(float x, float y) {
        return {x * Units::m2ftConvert, 0, y * Units::m2ftConvert};
    }
    QColor Pixel(const QImage& grab, float x, float y) const { return window.PixelAt(grab, At(x, y)); }
    bool InView(const QImage& grab, float x, float y) const { return window.InBoardView(grab, At(x, y)); }
    // The board fits its view to what is drawn, which leaves the squares nobody sees outside it:
    // the view is fitted to the whole map instead, as a user's zoom out would, and grabbed.
    QImage GrabWholeMap(const QString& name) {
        CameraManager& cameras = *window.app->scene.FindFirst<CameraManager>();
        app::BoardView::FitStraightDown(cameras, {0, 0, 9, 3}, cameras.mainCamera.viewport);
        cameras.movedByHand = true;
        window.RunFor(300);
        QImage grab = window.Grab();
        window.Save(grab, name);
        return grab;
    }
    // Whether the board draws anything standing on the square.
    bool Drawn(engine::Vector2Int square) const {
        const engine::DrawList& list = window.board->List();
        for (const std::size_t group : {app::BoardView::tiles, app::BoardView::entities}) {
            for (const engine::DrawItem& item : list.Items(group)) {
                if (Units::M2FT(engine::Vector3(item.world[3]), {1, 1}) == square) {
                    return true;
                }
            }
        }
        return false;
    }
    // Nothing is drawn on the square, and the view, which must show it, shows the background.
    void ExpectHidden(const QImage& grab, engine::Vector2Int square, const char* what) const {
        EXPECT_FALSE(Drawn(square)) << what;
        const float x = static_cast<float>(square.x) + 0.2f;
        const float y = static_cast<float>(square.y) + 0.2f;
        ASSERT_TRUE(InView(grab, x, y)) << what << ": the square is outside the board's view";
        EXPECT_TRUE(Background(Pixel(grab, x, y))) << what << ": " << Pixel(grab, x, y).name().toStdString();
    }
    // Whether the pixel is the board's background, the sky in force.
    bool Background(QColor pixel) const {
        const QColor sky = window.board->SkyColor();
        return testing::ColourDistance(pixel,
                                       {static_cast<float>(sky.redF()), static_cast<float>(sky.greenF()),
                                        static_cast<float>(sky.blueF()), 1}) < 0.002f;
    }
    engine::Color Catalogue(const std::string& material) const {
        return window.app->scene.FindFirst<MaterialManager>()->Get(material)->BaseColor();
    }

    server::testing::TestServer server;
    integration::ClientProcess gm{"gwen", server.Port()};
    integration::ClientProcess player{"piet", server.Port()};
    integration::TwoPlayers ids;
    testing::AppWindow window{server.Origin(), 390, 844};
};

TEST_F(VisionFlow, ThePlayerSeesTheTorchlitFloorButNothingBehindTheWall) {
    ASSERT_NO_FATAL_FAILURE(DarkMap());
    ASSERT_TRUE(window.SignInAndOpenFirstGame("piet@example.com"));
    LightingManager& lighting = Lighting();
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(noVision); }));
    EXPECT_EQ(window.LabelText(noVision), "No character in map\nvisibility restricted");
    QImage grab = GrabWholeMap(QStringLiteral("vision-no-character"));
    // A square at the map's edge, clear of the text in the board's middle.
    ExpectHidden(grab, {0, 1}, "nothing is seen without a character");
    // The text's two lines stand one above the other in the middle of the board.
    const QRect text = window.PixelsOf(noVision);
    EXPECT_GT(text.height(), 40);
    EXPECT_TRUE(testing::NotUniform(grab, text));

    gm.Ok(CreatureAndTorch(ids.playerId));
    ModelManager& models = *window.app->scene.FindFirst<ModelManager>();
    PlayManager& play = window.app->play;
    ASSERT_TRUE(window.RunUntil([&] {
        return models.GetEntity("200000001") && play.ActiveCharacter() == models.GetEntity("100000001") &&
               !window.Shows(noVision);
    }));
    EXPECT_EQ(lighting.GetDarkVisionRange(*play.ActiveCharacter()), 0);
    grab = GrabWholeMap(QStringLiteral("vision-torch"));
    const QColor lit = Pixel(grab, 2.2f, 1.2f);
    EXPECT_FALSE(Background(lit)) << "the torch's square shows " << lit.name().toStdString();
    EXPECT_GT(lit.lightnessF(), 0.15) << "lit floor, not the dark: " << lit.name().toStdString();
    EXPECT_TRUE(lighting.IsLit(*models.GetEntity("200000001")));
    // The torch lights (7, 1) through the wall, but the creature's sight stops at the wall.
    const SquareVisiblity* entry = lighting.visibleSquares.Find({7, 1});
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->lightLevel, LightLevel::dim);
    ExpectHidden(grab, {7, 1}, "behind the wall");

    // In daylight the floor the creature sees shows near its own colour.
    gm.Ok(LightingRecord("bright,10,False"));
    ASSERT_TRUE(window.RunUntil([&] { return lighting.CurrentLighting().lightLevel == LightLevel::bright; }));
    grab = GrabWholeMap(QStringLiteral("vision-daylight"));
    const QColor floor = Pixel(grab, 0.5f, 2.5f);
    EXPECT_LT(testing::ColourDistance(floor, Catalogue("Flagstone")), 0.01f)
        << "the daylit floor shows " << floor.name().toStdString();
    ExpectHidden(grab, {7, 1}, "still behind the wall");
    // The sun of hour 10 stands 43 1/3 degrees high and shines towards 105 degrees east of north:
    // in the view, whose z runs south, down, east and a little south.
    const QVector3D sunward = window.board->SunRotation().rotatedVector(QVector3D(0, 0, -1));
    const float high = 43.3333f * 3.14159265f / 180;
    const float about = 105 * 3.14159265f / 180;
    EXPECT_NEAR(sunward.y(), -std::sin(high), 0.001f);
    EXPECT_NEAR(sunward.x(), std::cos(high) * std::sin(about), 0.001f);
    EXPECT_NEAR(sunward.z(), -std::cos(high) * std::cos(about), 0.001f);
}

TEST_F(VisionFlow, TheGmSeesEverythingUntilTheVisionToggleIsClickedOff) {
    ASSERT_NO_FATAL_FAILURE(DarkMap());
    gm.Ok(CreatureAndTorch(ids.playerId));
    gm.Ok("quit");
    ASSERT_TRUE(window.SignInAndOpenFirstGame("gwen@example.com"));
    LightingManager& lighting = Lighting();
    ASSERT_TRUE(window.RunUntil([&] {
        return window.Shows(visionToggle) && lighting.visionToggled &&
               window.app->scene.FindFirst<ModelManager>()->GetEntity("200000001");
    }));
    EXPECT_EQ(lighting.VisionSetting(), VisionSetting::omni);
    EXPECT_EQ(window.LabelText(visionToggle + "/Label"), "Vision: all");
    window.RunFor(300);
    QImage grab = window.Grab();
    window.Save(grab, QStringLiteral("vision-gm-all"));
    EXPECT_TRUE(Drawn({7, 1}));
    ASSERT_TRUE(InView(grab, 7.2f, 1.2f));
    const QColor seen = Pixel(grab, 7.2f, 1.2f);
    EXPECT_FALSE(Background(seen)) << "the GM sees behind the wall: " << seen.name().toStdString();
    EXPECT_FALSE(window.Shows(noVision));

    ASSERT_TRUE(window.Click(visionToggle));
    ASSERT_TRUE(window.RunUntil([&] { return !lighting.visionToggled && window.Shows(noVision); }));
    EXPECT_EQ(window.LabelText(visionToggle + "/Label"), "Vision: own");
    grab = GrabWholeMap(QStringLiteral("vision-gm-own"));
    ExpectHidden(grab, {7, 1}, "with the toggle off");
}

} // namespace
} // namespace talemoot
