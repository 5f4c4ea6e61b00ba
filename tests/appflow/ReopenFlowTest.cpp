// Opening a game a second time, from the device's saved state: the board looks as it did the first
// time, the whole map seen straight down with the compass in its corner.
#include "AppWindow.h"
#include "HostedHall.h"
#include "board/CameraManager.h"
#include "board/ModelManager.h"
#include "integration/ClientProcess.h"
#include "rules/Entity.h"
#include "screens/play/Compass.h"
#include "server/TestServer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using namespace testing::paths;

constexpr const char* heroId = "100000001";

class ReopenFlow : public ::testing::TestWithParam<testing::ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }
    const Entity* Hero() const { return window.app->scene.FindFirst<ModelManager>()->GetEntity(heroId); }
    // Holds copies, not references, so the first look survives leaving the game and can be
    // compared with the second.
    struct View {
        engine::Vector3 position;
        engine::Quaternion rotation;
        float size;
        engine::Vector2 compass;
    };
    // A missing camera manager or compass is recorded as a failure and yields a zeroed View. The
    // failure is not fatal, so the caller runs on.
    View Seen() const {
        const auto* cameras = window.app->scene.FindFirst<CameraManager>();
        const auto* compass = window.app->scene.FindFirst<Compass>();
        if (!cameras || !compass) {
            ADD_FAILURE() << "no cameras or compass";
            return {};
        }
        const engine::Camera& camera = cameras->mainCamera;
        return {camera.position, camera.rotation, camera.orthographicSize, compass->positionPlaceholder};
    }
    // Counts over the whole log since the window started, so a number means something only when
    // compared with an earlier one.
    std::size_t Warned(const std::string& start) const {
        std::size_t count = 0;
        for (const auto& line : window.log.Lines()) {
            count += line.condition.starts_with(start) ? 1u : 0u;
        }
        return count;
    }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

TEST_P(ReopenFlow, ASecondOpenShowsTheBoardAsTheFirstDid) {
    integration::ClientProcess gm("gwen", server.Port());
    integration::ClientProcess joiner("piet", server.Port());
    testing::HostHallFor(gm, joiner, "0 0 8 6 stone_floor:0:", "6,4");
    // HostHallFor is not wrapped in an assertion, so failures recorded inside it stop the test
    // here.
    ASSERT_FALSE(HasFailure());

    ASSERT_TRUE(window.SignInAndOpenFirstGame("piet@example.com"));
    ASSERT_TRUE(window.RunUntil([&] { return Hero() != nullptr; }));
    // The same half second passes before each look, so both views are taken at the same stage of
    // opening.
    window.RunFor(500);
    const View first = Seen();
    window.Save(window.Grab(), QStringLiteral("reopen-first"));
    // Read before the game is left. If the second open logs the warning again, the count at the
    // end is higher than this one.
    const std::size_t warnedFirst = Warned("No colliders on: ");

    ASSERT_TRUE(window.ExitGame());
    const std::string play = games + "GamesList/Row0/Footer/PlayButton";
    // The lobby needs time to come back, and its first row must be on screen before it can be
    // clicked.
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(play); }));
    ASSERT_TRUE(window.Click(play));
    ASSERT_TRUE(window.RunUntil([&] { return window.ShowsGame(); }));
    // The play screen can show before the board is filled, so the hero is waited for as it was the
    // first time.
    ASSERT_TRUE(window.RunUntil([&] { return Hero() != nullptr; }));
    window.RunFor(500);
    const View again = Seen();
    window.Save(window.Grab(), QStringLiteral("reopen-again"));

    // The values are compared exactly, with no tolerance: even a small drift of the camera between
    // the two opens fails the test.
    EXPECT_EQ(again.rotation, first.rotation);
    EXPECT_EQ(again.position, first.position);
    EXPECT_EQ(again.size, first.size);
    EXPECT_EQ(again.compass, first.compass);
    EXPECT_EQ(Warned("No colliders on: "), warnedFirst);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReopenFlow,
                         ::testing::Values(testing::ScreenSize{390, 844}, testing::ScreenSize{1280, 800}),
                         [](const ::testing::TestParamInfo<testing::ScreenSize>& size) {
                             return testing::SizeName(size.param);
                         });

} // namespace
} // namespace talemoot
