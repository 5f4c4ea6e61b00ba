// A player drags things on the board with the mouse while the GM places them from another
// device: a torch moved a square, put into a chest, stacked onto another torch, and dragged too
// far.
#include "AppWindow.h"
#include "board/CameraManager.h"
#include "board/ModelManager.h"
#include "board/PointerHandler.h"
#include "integration/ClientProcess.h"
#include "integration/client/Words.h"
#include "play/Indicator.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "screens/common/FlashView.h"
#include "server/TestServer.h"
#include "support/LogScene.h"
#include "sync/LogManager.h"
#include "util/NumberText.h"
#include "util/Units.h"

#include <QColor>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

constexpr const char* hero = "100000001";
constexpr const char* torch = "100000002";
constexpr const char* chest = "100000003";
constexpr const char* pile = "100000004";
constexpr const char* other = "100000005";

class DragDropFlow : public ::testing::Test {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    ModelManager& Models() { return *window.app->scene.FindFirst<ModelManager>(); }
    Entity* Placed(const std::string& id) { return Models().GetEntity(id); }
    QPoint PixelOf(engine::Vector3 world) { return window.PointOf(world); }
    QPoint PixelOf(engine::Vector2Int square) { return PixelOf(Units::FT2M(square, {1, 1})); }
    // The colour name nearest to each pixel around the square's middle: whether any is the
    // material's rather than the floor's.
    bool Shows(const QImage& grab, engine::Vector2Int square, const char* material) {
        const QPoint middle = PixelOf(square);
        const engine::Color wanted = Colour(material);
        const engine::Color floor = Colour("Flagstone");
        for (int dx = -3; dx <= 3; ++dx) {
            for (int dy = -3; dy <= 3; ++dy) {
                const QColor pixel = grab.pixelColor(middle + QPoint(dx, dy));
                if (testing::ColourDistance(pixel, wanted) < testing::ColourDistance(pixel, floor)) {
                    return true;
                }
            }
        }
        return false;
    }
    static engine::Color Colour(const char* material) {
        for (const auto& each : testing::LogScene::Catalogue().materials) {
            if (each->name == material) {
                return each->BaseColor();
            }
        }
        return engine::Color::White();
    }
    // A tap on the thing, then a press on it, moved in steps to the square and released there.
    // During looks at the board while the pointer rests over the square, before the release.
    void Drag(const std::string& id, engine::Vector2Int to, const std::function<void()>& during = {}) {
        Entity* thing = Placed(id);
        ASSERT_NE(thing, nullptr) << id;
        const QPoint from = PixelOf(thing->Position() + engine::Vector3{0, 0.3f, 0});
        QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, from);
        window.RunFor(60);
        QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, from);
        window.RunFor(400);
        const QPoint end = PixelOf(to);
        QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, from);
        window.RunFor(60);
        for (int step = 1; step <= 8; ++step) {
            QTest::mouseMove(&window.view, from + (end - from) * step / 8);
            window.RunFor(40);
        }
        window.RunFor(200);
        if (during) {
            during();
        }
        QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, end);
        window.RunFor(300);
    }
    // Waits until the board has applied every log the server holds.
    bool Settled() {
        const auto seen = NumberText::ParseInt(gm.Ok("idle 0"));
        const LogManager& logs = *window.app->scene.FindFirst<LogManager>();
        return seen && window.RunUntil([&] {
            return static_cast<int64_t>(logs.ProcessedLogs().size()) >= *seen && !logs.pendingLog;
        });
    }
    // A tap on bare floor unselects, so that the selection marker hides no small thing.
    QImage Shot(const QString& name, bool unselect = true) {
        if (unselect) {
            const QPoint floor = PixelOf(engine::Vector2Int{5, 3});
            QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, floor);
            window.RunFor(60);
            QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, floor);
            window.RunFor(400);
        }
        window.RunFor(300);
        QImage grab = window.Grab();
        window.Save(grab, name);
        return grab;
    }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), 390, 844};
    integration::ClientProcess gm{"gwen", server.Port()};
};

TEST_F(DragDropFlow, APlayerMovesPutsAwayAndStacksTorchesByDraggingThemAndOneTooFarGoesBack) {
    integration::ClientProcess joiner("piet", server.Port());
    gm.Ok("signup gwen@example.com secret1");
    const std::string playerId = joiner.Ok("signup piet@example.com secret1");
    const std::vector<std::string> created = integration::Words(gm.Ok("create Crypt"));
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(joiner.Ok("join " + created[1]), created[0]);
    gm.Ok("connect " + created[0]);
    gm.Ok("room");
    gm.Ok(R"j(records [{"type":"place","model":"adventurer","entity_id":"100000001","position":"1,1",)j"
          R"j(  "player_id":")j" +
          playerId +
          R"j("}, {"type":"modify","entity_id":"100000001","hp":"12","hpMax":"12"},)j"
          R"j( {"type":"place","model":"torch","entity_id":"100000002","position":"2,1"},)j"
          R"j( {"type":"place","model":"chest","entity_id":"100000003","position":"2,0"},)j"
          R"j( {"type":"place","model":"torch","entity_id":"100000004","position":"0,1"},)j"
          R"j( {"type":"place","model":"torch","entity_id":"100000005","position":"0,2"}])j");

    ASSERT_TRUE(window.SignInAndOpenFirstGame("piet@example.com"));
    ASSERT_TRUE(window.RunUntil([&] { return Placed(other) != nullptr; }));
    ASSERT_TRUE(Settled());
    PlayManager& play = window.app->play;
    ASSERT_EQ(play.ActiveCharacter(), Placed(hero));
    QImage grab = Shot(QStringLiteral("drag-start"));
    EXPECT_TRUE(Shows(grab, {2, 1}, "DarkWood")) << "the torch beside the character";

    // One square on: drawn there, floor where it lay.
    Drag(torch, {2, 2});
    ASSERT_TRUE(window.RunUntil([&] { return Placed(torch)->PositionInt() == engine::Vector2Int{2, 2}; }));
    grab = Shot(QStringLiteral("drag-moved"));
    EXPECT_TRUE(Shows(grab, {2, 2}, "DarkWood"));
    EXPECT_FALSE(Shows(grab, {2, 1}, "DarkWood"));

    // Over the chest the arrow points at it; let go, the torch is inside.
    const PointerHandler* pointer = window.app->scene.FindFirst<PointerHandler>();
    ASSERT_NE(pointer, nullptr);
    Drag(torch, {2, 0}, [&] {
        Shot(QStringLiteral("drag-over-chest"), false);
        ASSERT_NE(pointer->arrow, nullptr);
        EXPECT_TRUE(pointer->arrow->ActiveSelf());
        EXPECT_EQ(pointer->arrow->Target(), Placed(chest));
    });
    ASSERT_TRUE(window.RunUntil([&] { return Placed(torch)->Parent() == Placed(chest); }));
    grab = Shot(QStringLiteral("drag-into-chest"));
    EXPECT_FALSE(Shows(grab, {2, 2}, "DarkWood")) << "the torch is gone from the floor";

    // Onto another torch: one stack of two, on both devices.
    Drag(other, {0, 1});
    ASSERT_TRUE(window.RunUntil([&] { return Placed(other) == nullptr; }));
    grab = Shot(QStringLiteral("drag-stacked"));
    EXPECT_TRUE(Shows(grab, {0, 1}, "DarkWood"));
    EXPECT_FALSE(Shows(grab, {0, 2}, "DarkWood"));
    EXPECT_NE(gm.Ok(std::string("state ") + pile).find(R"("count":"2")"), std::string::npos);

    // Three squares from the character: refused, and the torch stays where it lies.
    Drag(pile, {4, 1});
    const FlashView* flash = window.app->scene.FindFirst<FlashView>();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->Text(), "Too far.");
    EXPECT_GT(flash->TextAlpha(), 0.5f) << "shown";
    Shot(QStringLiteral("drag-too-far"), false);
    grab = Shot(QStringLiteral("drag-too-far-unselected"));
    EXPECT_EQ(Placed(pile)->PositionInt(), (engine::Vector2Int{0, 1}));
    EXPECT_TRUE(Shows(grab, {0, 1}, "DarkWood")) << "back where it lies";
    EXPECT_FALSE(Shows(grab, {4, 1}, "DarkWood"));
}

} // namespace
} // namespace talemoot
