// What another device shows of the GM's animations: a creature's punch, a projectile flying
// along the squares into a burst, a healing aura with the speaker's speech bubble, at play speed
// and at fast-forward; and a world-map party walking its path, also on a device that opens the
// game afterwards.
#include "AppWindow.h"
#include "board/AnimationManager.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "board/WorldMapParty.h"
#include "engine/DrawList.h"
#include "integration/Accounts.h"
#include "integration/ClientProcess.h"
#include "rules/Entity.h"
#include "screens/play/ChatLogView.h"
#include "screens/play/Compass.h"
#include "server/TestServer.h"
#include "sync/LogManager.h"
#include "util/Units.h"

#include <QColor>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::Squares;

using namespace testing::paths;

constexpr const char* hero = "100000001";
constexpr const char* party = "300000001";

// The GM's log: the hero's punch, a red projectile from (0, 0) to (5, 0) at 2 m/s ending in a
// burst, the healing aura on the hero once that is over, and the hero's line.
const std::string animationLog =
    R"j(records [{"type":"animation","entity_id":"100000001","trigger":"punch"},)j"
    R"j({"type":"animation","animation_type":"fireball","start_position":"0,0","end_position":"5,0",)j"
    R"j("size":"1","velocity":"2","colors":"1,0.1,0.1,1;1,0.25,0.1,1","explosion":"True"},)j"
    R"j({"type":"animation","animation_type":"healingAura","entity_id":"100000001","wait":"True"},)j"
    R"j({"type":"chat","message":"Stand fast!","subject":"Hero","entity_id":"100000001",)j"
    R"j("chattype":"inCharacter"}])j";

// How far apart two points are on the ground.
float Apart(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

bool Red(QColor c) {
    return c.redF() > 0.6 && c.redF() > c.greenF() + 0.35 && c.redF() > c.blueF() + 0.35;
}
bool Green(QColor c) {
    return c.greenF() > 0.55 && c.greenF() > c.redF() + 0.2 && c.greenF() > c.blueF() + 0.15;
}

// What one screenshot shows.
struct Sample {
    double seconds = 0;
    bool posed = false;
    // The red pixels: how many, the middle of their spread in squares along x, and its width in
    // squares.
    int red = 0;
    float redX = 0;
    float redWidth = 0;
    int greenNearHero = 0;
    bool bubble = false;
    bool bubbleOverHero = false;
    std::size_t chatRows = 0;
};

class AnimationFlow : public ::testing::Test {
protected:
    template <typename T> T& App() const { return window->Object<T>(); }
    void TearDown() override {
        if (HasFailure() && window) {
            window->PrintState();
        }
    }

    // The GM (on the test client) and the player in one game: a floor of 7 by 3 squares and the
    // player's hero at (2, 2); the player's device opens it.
    void Board() {
        ids = integration::BothInOneGame(gm, player, "Crypt");
        gm.Ok("draw 0 0 7 3 stone_floor:0:");
        gm.Ok(R"j(records [{"type":"place","model":"adventurer","entity_id":"100000001","position":"2,2",)j"
              R"j("player_id":")j" +
              ids.playerId + R"j("}])j");
        player.Ok("quit");
        ASSERT_TRUE(window->SignInAndOpenFirstGame("piet@example.com"));
        ASSERT_TRUE(window->RunUntil([&] { return Models().GetEntity(hero) != nullptr; }));
        window->RunFor(500);
    }

    ModelManager& Models() const { return App<ModelManager>(); }
    LogManager& Logs() const { return App<LogManager>(); }
    // The body parts the board draws of the hero, in the hero's cloth.
    std::vector<engine::Matrix4> HeroBody() const {
        const engine::Color cloth = App<MaterialManager>().Get("FineCloth")->BaseColor();
        std::vector<engine::Matrix4> body;
        for (const engine::DrawItem& item : window->board->List().Items(app::BoardView::entities)) {
            if (item.color == cloth) {
                body.push_back(item.world);
            }
        }
        return body;
    }

    Sample Look(const QImage& grab, double seconds) const {
        Sample sample;
        sample.seconds = seconds;
        // The punch leans the body over and forward of where it stands, and the grab shows the
        // cloth there.
        const std::vector<engine::Matrix4> body = HeroBody();
        for (std::size_t i = 0; i < body.size() && i < restBody.size(); ++i) {
            const engine::Vector3 drawn(body[i][3]);
            if (glm::length(drawn - engine::Vector3(restBody[i][3])) > 0.1f) {
                const QColor seen = window->PixelAt(grab, drawn);
                sample.posed = sample.posed || (!Red(seen) && !Green(seen) && seen.saturationF() > 0.25);
            }
        }
        // The red pixels of the board, measured in squares along the projectile's line.
        const QPointF origin = window->ScreenPoint(Squares(0, 0, 1));
        const QPointF east = window->ScreenPoint(Squares(1, 0, 1)) - origin;
        const double square = std::hypot(east.x(), east.y());
        const QPointF heroAt = window->ScreenPoint(Models().GetEntity(hero)->WorldPosition());
        // Along the projectile's line, squares -1 to 8 and from two squares south to four north; the
        // compass in the corner, whose needle is red, is left out.
        const QPointF low = window->ScreenPoint(Squares(-1, -2, 1));
        const QPointF high = window->ScreenPoint(Squares(8, 4, 1));
        const QRect board = QRectF(low, high)
                                .normalized()
                                .toAlignedRect()
                                .intersected(window->PixelsOf(app::BoardView::boardPath))
                                .intersected(grab.rect());
        const Compass& compass = window->Object<Compass>();
        const float scale = window->app->canvas.ScaleFactor();
        const QPointF compassAt(compass.positionPlaceholder.x * scale, compass.positionPlaceholder.y * scale);
        const double compassReach = (compass.relativeSize / 2 + 4) * scale;
        float lowest = 1e9f;
        float highest = -1e9f;
        for (int y = board.top(); y <= board.bottom(); ++y) {
            for (int x = board.left(); x <= board.right(); ++x) {
                const QColor c = grab.pixelColor(x, y);
                if (std::hypot(x - compassAt.x(), y - compassAt.y()) < compassReach) {
                    continue;
                }
                if (Red(c)) {
                    const QPointF d = QPointF(x, y) - origin;
                    const auto along =
                        static_cast<float>((d.x() * east.x() + d.y() * east.y()) / (square * square));
                    lowest = std::min(lowest, along);
                    highest = std::max(highest, along);
                    ++sample.red;
                } else if (Green(c) && std::hypot(x - heroAt.x(), y - heroAt.y()) < square) {
                    ++sample.greenNearHero;
                }
            }
        }
        if (sample.red > 0) {
            sample.redX = (lowest + highest) / 2;
            sample.redWidth = highest - lowest;
        }
        // The bubble: the white parts the board draws, white in the grab, beside the speaker.
        const Entity* speaker = Models().GetEntity(hero);
        for (const engine::DrawItem& item : window->board->List().Items(app::BoardView::entities)) {
            if (item.color == engine::Color::White() && item.shape == engine::PrimitiveShape::Sphere) {
                const engine::Vector3 at(item.world[3]);
                if (testing::ColourDistance(window->PixelAt(grab, at), engine::Color::White()) < 0.02f) {
                    sample.bubble = true;
                    const engine::Vector3 from = speaker->WorldPosition();
                    sample.bubbleOverHero = std::hypot(at.x - from.x, at.z - from.z) < Units::m2ftConvert;
                }
            }
        }
        sample.chatRows = App<ChatLogView>().rowsData.size();
        return sample;
    }

    // Screenshots every few frames until the log has shown its last line and nothing plays.
    std::vector<Sample> Watch(std::size_t chatRows, const char* name) {
        std::vector<Sample> samples;
        const AnimationManager& animations = App<AnimationManager>();
        window->WatchUntilQuiet(
            QString::fromLatin1(name), 8,
            [&](const QImage& grab, double now) { samples.push_back(Look(grab, now)); },
            [&] {
                return samples.back().chatRows >= chatRows && !animations.Animating() &&
                       !animations.SpeechBubbleShown() && Logs().logsToProcess.empty();
            });
        return samples;
    }

    server::testing::TestServer server;
    integration::ClientProcess gm{"gwen", server.Port()};
    integration::ClientProcess player{"piet", server.Port()};
    integration::TwoPlayers ids;
    std::unique_ptr<testing::AppWindow> window =
        std::make_unique<testing::AppWindow>(server.Origin(), 390, 844);
    std::vector<engine::Matrix4> restBody;
};

TEST_F(AnimationFlow, AtPlaySpeedThePunchTheProjectileTheBurstAndTheAuraWithTheBubbleShowInTurn) {
    ASSERT_NO_FATAL_FAILURE(Board());
    restBody = HeroBody();
    ASSERT_FALSE(restBody.empty());
    window->Save(window->Grab(), QStringLiteral("animation-before"));

    // The app keeps drawing while the GM sends.
    gm.Post(animationLog);
    const std::vector<Sample> samples = Watch(1, "animation-play-");
    ASSERT_TRUE(gm.Await().ok);
    ASSERT_FALSE(samples.empty());

    // The projectile (red, less than a square across) moves east over squares 1 to 4 in order;
    // the burst (red, wider) shows at 5 after it.
    std::vector<float> flight;
    std::optional<double> lastFlight;
    std::optional<double> firstBurst;
    std::optional<double> lastBurst;
    for (const Sample& s : samples) {
        if (s.red < 20) {
            continue;
        }
        if (s.redWidth < 0.8f) {
            EXPECT_FALSE(firstBurst) << "the projectile at " << s.redX << " after the burst";
            flight.push_back(s.redX);
            lastFlight = s.seconds;
        } else {
            EXPECT_NEAR(s.redX, 5, 0.6) << "the burst at " << s.seconds << " s";
            firstBurst = firstBurst.value_or(s.seconds);
            lastBurst = s.seconds;
        }
    }
    ASSERT_TRUE(std::ranges::is_sorted(flight)) << "the projectile flies east";
    for (int square = 1; square <= 4; ++square) {
        EXPECT_TRUE(std::ranges::any_of(
            flight, [&](float x) { return std::abs(x - static_cast<float>(square)) < 0.5f; }))
            << "no screenshot of the projectile over square " << square;
    }
    ASSERT_TRUE(lastFlight && firstBurst) << "no projectile or no burst";
    EXPECT_GT(*firstBurst, *lastFlight);

    // The punch shows at the start, over before the burst.
    const auto posed = std::ranges::find_if(samples, &Sample::posed);
    ASSERT_NE(posed, samples.end()) << "no screenshot shows the punch";
    EXPECT_LT(posed->seconds, *firstBurst);
    EXPECT_TRUE(
        std::ranges::none_of(samples, [&](const Sample& s) { return s.posed && s.seconds >= *firstBurst; }));

    // Then the aura on the hero, and the bubble over the hero for about a second; the chat row
    // comes after the burst.
    std::optional<double> firstAura;
    std::optional<double> firstBubble;
    std::optional<double> lastBubble;
    std::optional<double> firstRow;
    for (const Sample& s : samples) {
        if (s.greenNearHero > 20) {
            firstAura = firstAura.value_or(s.seconds);
        }
        if (s.bubble) {
            EXPECT_TRUE(s.bubbleOverHero) << "the bubble stands away from the speaker";
            firstBubble = firstBubble.value_or(s.seconds);
            lastBubble = s.seconds;
        }
        if (s.chatRows > 0) {
            firstRow = firstRow.value_or(s.seconds);
        }
    }
    ASSERT_TRUE(firstAura && firstBubble && firstRow)
        << "aura " << firstAura.has_value() << ", bubble " << firstBubble.has_value() << ", chat row "
        << firstRow.has_value();
    EXPECT_GT(*firstAura, *lastBurst);
    EXPECT_GE(*firstBubble, *firstAura);
    EXPECT_GT(*lastBubble - *firstBubble, 0.5);
    EXPECT_LT(*lastBubble - *firstBubble, 1.6);
    EXPECT_GT(*firstRow, *firstBurst);
}

TEST_F(AnimationFlow, AtFastForwardTheSameLogShowsNoneOfThem) {
    ASSERT_NO_FATAL_FAILURE(Board());
    restBody = HeroBody();
    ASSERT_FALSE(restBody.empty());
    // The device fast-forwards the log as soon as it starts playing it.
    Logs().playbackSpeedChangeCallback.Add([this] {
        if (Logs().PlaybackSpeed() == LogManager::PlaybackSpeedValue::play) {
            Logs().PlaybackSpeed(LogManager::PlaybackSpeedValue::ff);
        }
    });
    gm.Post(animationLog);
    const std::vector<Sample> samples = Watch(1, "animation-ff-");
    ASSERT_TRUE(gm.Await().ok);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.back().chatRows, 1u) << "the line itself is shown";
    for (const Sample& s : samples) {
        EXPECT_FALSE(s.posed) << s.seconds;
        EXPECT_LT(s.red, 20) << s.seconds;
        EXPECT_LE(s.greenNearHero, 20) << s.seconds;
        EXPECT_FALSE(s.bubble) << s.seconds;
    }
}

TEST_F(AnimationFlow, ThePartyWalksItsPathOnTheWorldMapAndADeviceOpeningLaterShowsItAtTheEnd) {
    ids = integration::BothInOneGame(gm, player, "Crypt");
    gm.Ok(R"j(records [{"type":"edit_map","map_id":"0","world":"True","vision_setting":"omni"}])j");
    gm.Ok("draw 0 0 6 2 grassland:0:");
    gm.Ok(R"j(records [{"type":"place","model":"party","entity_id":"300000001","position":"0,0"}])j");
    player.Ok("quit");
    ASSERT_TRUE(window->SignInAndOpenFirstGame("piet@example.com"));
    ASSERT_TRUE(window->RunUntil([&] { return Models().GetEntity(party) != nullptr; }));
    window->RunFor(500);
    const engine::Color brass = App<MaterialManager>().Get("Brass")->BaseColor();
    // The party's disc, beside the figure on its middle.
    const auto discShown = [&](const QImage& grab, engine::Vector3 at) {
        return testing::ColourDistance(window->PixelAt(grab, engine::Vector3{at.x + 0.4f, 0.13f, at.z}),
                                       brass) < 0.03f;
    };
    const engine::Vector3 start = Squares(0.5f, 0.5f, 0);
    const engine::Vector3 end = Squares(4.5f, 0.5f, 0);
    QImage grab = window->Grab();
    window->Save(grab, QStringLiteral("party-start"));
    ASSERT_TRUE(discShown(grab, start));
    auto* marker = dynamic_cast<WorldMapParty*>(Models().GetEntity(party));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Figures().size(), 1u) << "no player owns a character: the default figure";

    gm.Ok(R"j(records [{"type":"move","entity_id":"300000001","path":"1,0;2,0;3,0;4,0"}])j");
    bool betweenSquares = false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 8000) {
        grab = window->Grab();
        const engine::Vector3 at = Models().GetEntity(party)->WorldPosition();
        const float x = at.x / Units::m2ftConvert;
        if (std::abs(x - std::round(x - 0.5f) - 0.5f) > 0.2f && x > 0.6f && x < 4.4f && discShown(grab, at)) {
            if (!betweenSquares) {
                window->Save(grab, QStringLiteral("party-walking"));
            }
            betweenSquares = true;
        }
        if (Apart(at, end) < 1e-3f && Logs().logsToProcess.empty() &&
            Logs().PlaybackSpeed() == LogManager::PlaybackSpeedValue::notPlaying) {
            break;
        }
    }
    EXPECT_TRUE(betweenSquares) << "no screenshot shows the party between squares";
    window->RunFor(300);
    grab = window->Grab();
    window->Save(grab, QStringLiteral("party-end"));
    EXPECT_LT(Apart(Models().GetEntity(party)->WorldPosition(), end), 1e-3f);
    EXPECT_TRUE(discShown(grab, end));
    EXPECT_FALSE(discShown(grab, start));

    // Another device that opens the game now applies the walk unseen, and shows the party at its end.
    window.reset();
    window = std::make_unique<testing::AppWindow>(server.Origin(), 390, 844);
    ASSERT_TRUE(window->SignInAndOpenFirstGame("gwen@example.com"));
    ASSERT_TRUE(window->RunUntil([&] {
        return Models().GetEntity(party) != nullptr &&
               Logs().PlaybackSpeed() == LogManager::PlaybackSpeedValue::notPlaying;
    }));
    window->RunFor(500);
    grab = window->Grab();
    window->Save(grab, QStringLiteral("party-opened-later"));
    EXPECT_LT(Apart(Models().GetEntity(party)->WorldPosition(), end), 1e-3f);
    EXPECT_TRUE(discShown(grab, end));
}

} // namespace
} // namespace talemoot
