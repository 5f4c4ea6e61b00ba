// What a player's device shows at play speed of a dragon's breath and a spider's web that the GM
// uses: the breath's fire over the cone it fills and nowhere past it, then the webbing on the
// square of the creature it caught, still there once the log has played.
#include "AppWindow.h"
#include "board/AnimationManager.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "integration/Accounts.h"
#include "integration/ClientProcess.h"
#include "rules/Entity.h"
#include "server/TestServer.h"
#include "sync/LogManager.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::Squares;

constexpr const char* dragon = "100000002";
constexpr const char* spider = "100000004";
constexpr const char* caught = "100000005";
// The GM's dice: the spider's web hits with them.
constexpr std::uint32_t gmSeed = 2;

// The fire of the breath: orange to red, bright.
bool Fire(QColor c) {
    return c.redF() > 0.6 && c.redF() > c.greenF() + 0.35 && c.redF() > c.blueF() + 0.35;
}

// What one screenshot shows of the breath, in squares.
struct Sample {
    double seconds = 0;
    int inCone = 0;
    int pastCone = 0;
    // The middle of the fire's pixels.
    float fireX = 0;
    float fireY = 0;
    // The corner of the square the web is thrown at.
    QColor caughtSquare;
};

class BreathAndWebFlow : public ::testing::Test {
protected:
    template <typename T> T& App() const { return window->Object<T>(); }
    void TearDown() override {
        if (HasFailure() && window) {
            window->PrintState();
        }
    }
    ModelManager& Models() const { return App<ModelManager>(); }
    LogManager& Logs() const { return App<LogManager>(); }

    // The GM (on the test client, with seeded dice) and the player in one game: a floor of 8 by
    // 5 squares, the player's hero in a far corner, the red dragon wyrmling at (0, 2) with a
    // goblin two squares east of it, the giant spider at (4, 0) and another goblin at (6, 3).
    void Board() {
        ids = integration::BothInOneGame(gm, player, "Lair");
        gm.Ok("draw 0 0 8 5 stone_floor:0:");
        gm.Ok(
            R"j(records [{"type":"place","model":"adventurer","entity_id":"100000001","position":"7,4",)j"
            R"j("player_id":")j" +
            ids.playerId +
            R"j("},{"type":"place","model":"red dragon wyrmling","entity_id":"100000002","position":"0,2"},)j"
            R"j({"type":"place","model":"goblin","entity_id":"100000003","position":"2,2"},)j"
            R"j({"type":"place","model":"giant spider","entity_id":"100000004","position":"4,0"},)j"
            R"j({"type":"place","model":"goblin","entity_id":"100000005","position":"6,3"}])j");
        player.Ok("quit");
        ASSERT_TRUE(window->SignInAndOpenFirstGame("piet@example.com"));
        ASSERT_TRUE(window->RunUntil([&] { return Models().GetEntity(caught) != nullptr; }));
        window->RunFor(500);
    }

    // The fire's pixels of the board above the sheet over the map and beside it, by where they
    // lie in squares at the breath's height: in the cone (three squares east of the dragon, three
    // across) or two squares or more past its end or behind the dragon.
    Sample Look(const QImage& grab, double seconds) const {
        Sample sample;
        sample.seconds = seconds;
        sample.caughtSquare = window->PixelAt(grab, Corner(6, 3));
        const float height = 0.5f;
        const QPointF origin = window->ScreenPoint(Squares(0, 0, height));
        const QPointF east = window->ScreenPoint(Squares(1, 0, height)) - origin;
        const QPointF north = window->ScreenPoint(Squares(0, 1, height)) - origin;
        const double det = east.x() * north.y() - east.y() * north.x();
        const QRect board = window->PixelsOf(app::BoardView::boardPath).intersected(grab.rect());
        double sumX = 0;
        double sumY = 0;
        int fire = 0;
        for (int y = board.top(); y <= board.bottom(); ++y) {
            for (int x = board.left(); x <= board.right(); ++x) {
                if (!Fire(grab.pixelColor(x, y))) {
                    continue;
                }
                const QPointF d = QPointF(x, y) - origin;
                const auto sx = static_cast<float>((d.x() * north.y() - d.y() * north.x()) / det);
                const auto sy = static_cast<float>((east.x() * d.y() - east.y() * d.x()) / det);
                // Over the map and beside it, away from the compass in the corner.
                if (sx < -1.5f || sx >= 8 || sy < -0.5f || sy >= 5.5f) {
                    continue;
                }
                ++fire;
                sumX += sx;
                sumY += sy;
                if (sx >= 1 && sx < 4 && sy >= 1 && sy < 4) {
                    ++sample.inCone;
                } else if (sx >= 6 || sx < 0) {
                    ++sample.pastCone;
                }
            }
        }
        if (fire > 0) {
            sample.fireX = static_cast<float>(sumX / fire);
            sample.fireY = static_cast<float>(sumY / fire);
        }
        return sample;
    }

    // Screenshots until the device has played a new log and nothing has played for a second.
    std::vector<Sample> Watch(const char* name) {
        std::vector<Sample> samples;
        const std::size_t played = Logs().ProcessedLogs().size();
        const AnimationManager& animations = App<AnimationManager>();
        window->WatchUntilQuiet(
            QString::fromLatin1(name), 6,
            [&](const QImage& grab, double now) { samples.push_back(Look(grab, now)); },
            [&] {
                return Logs().ProcessedLogs().size() > played && Logs().logsToProcess.empty() &&
                       !animations.Animating();
            });
        return samples;
    }

    // The corner quarter of a square, clear of the token standing on it, at the floor.
    static engine::Vector3 Corner(int x, int y) {
        return Squares(static_cast<float>(x) + 0.1f, static_cast<float>(y) + 0.1f, 0);
    }
    const Entity* Webbing() const {
        for (const Entity* entity : Models().All()) {
            if (entity->model == "webbing") {
                return entity;
            }
        }
        return nullptr;
    }

    server::testing::TestServer server;
    integration::ClientProcess gm{"gwen", server.Port(), gmSeed};
    integration::ClientProcess player{"piet", server.Port()};
    integration::TwoPlayers ids;
    std::unique_ptr<testing::AppWindow> window =
        std::make_unique<testing::AppWindow>(server.Origin(), 390, 844);
};

TEST_F(BreathAndWebFlow, TheBreathsFireFillsItsConeThenTheWebbingStaysOnTheCaughtCreaturesSquare) {
    ASSERT_NO_FATAL_FAILURE(Board());
    QImage grab = window->Grab();
    window->Save(grab, QStringLiteral("breath-before"));
    const Sample before = Look(grab, 0);
    ASSERT_EQ(before.inCone + before.pastCone, 0) << "fire's colour on the board before the breath";
    const QColor floorBefore = window->PixelAt(grab, Corner(6, 3));
    const QColor besideBefore = window->PixelAt(grab, Corner(6, 2));

    // The dragon breathes at the middle of the square three east of it.
    gm.Post(std::string("use ") + dragon + " Fire Breath 3.5 2.5");
    const std::vector<Sample> breath = Watch("breath-play-");
    const integration::Answer used = gm.Await();
    ASSERT_TRUE(used.ok) << used.text;
    ASSERT_FALSE(breath.empty());
    const auto fullest = std::ranges::max_element(breath, {}, &Sample::inCone);
    EXPECT_GT(fullest->inCone, 200) << "no screenshot shows the fire over the cone";
    EXPECT_GT(fullest->fireX, 1);
    EXPECT_LT(fullest->fireX, 4);
    EXPECT_NEAR(fullest->fireY, 2.5, 0.75);
    for (const Sample& s : breath) {
        EXPECT_LT(s.pastCone, 20) << "fire past the cone or behind the dragon at " << s.seconds << " s";
    }
    EXPECT_LT(breath.back().inCone, 20) << "the fire stays after the breath";

    // The spider's web catches the other goblin: the webbing shows on its square.
    gm.Post(std::string("use ") + spider + " Web " + caught);
    const std::vector<Sample> web = Watch("web-play-");
    const integration::Answer thrown = gm.Await();
    ASSERT_TRUE(thrown.ok) << thrown.text;
    const Entity* webbing = Webbing();
    ASSERT_NE(webbing, nullptr) << "no webbing placed: the web missed";
    EXPECT_EQ(webbing->PositionInt(), Models().GetEntity(caught)->PositionInt());
    const engine::Color cobweb = App<MaterialManager>().Get("Cobweb")->BaseColor();
    const auto towardCobweb = [&](QColor was, QColor now) {
        return testing::ColourDistance(was, cobweb) - testing::ColourDistance(now, cobweb);
    };
    EXPECT_TRUE(std::ranges::any_of(web, [&](const Sample& s) {
        return towardCobweb(floorBefore, s.caughtSquare) > 0.1f;
    })) << "no screenshot of the web's playback shows the webbing";
    // Kept after playback: look again once the log has played.
    window->RunFor(1000);
    grab = window->Grab();
    window->Save(grab, QStringLiteral("web-after"));
    const QColor webbed = window->PixelAt(grab, Corner(6, 3));
    EXPECT_GT(towardCobweb(floorBefore, webbed), 0.1f)
        << "the caught creature's square " << floorBefore.name().toStdString() << " then "
        << webbed.name().toStdString();
    EXPECT_LT(std::abs(towardCobweb(besideBefore, window->PixelAt(grab, Corner(6, 2)))), 0.005f)
        << "the square beside it changed";
}

} // namespace
} // namespace talemoot
