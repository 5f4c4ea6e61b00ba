/*
 * Checks that the banner keeps notifications in order and shows one at a time, moving on at each
 * Dismiss. Those about the game that is open are left out.
 */
#include "screens/common/NotificationView.h"

#include "support/OpenGame.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

Notification About(const std::string& gameId, const std::string& subject) {
    Notification notification;
    notification.game_id = gameId;
    notification.subject = subject;
    return notification;
}

TEST(NotificationViewTest, TheBannerShowsOneMessageAtATimeSkippingTheOpenGames) {
    testing::TestEnvironment env;
    testing::OpenGame open{env.scene};
    NotificationView& view = env.scene.Create<NotificationView>();
    // Four are shown and two come through: both for g-1, the open game, are dropped wherever they
    // stand in the order.
    view.Show(About("g-1", "open game"));
    view.Show(About("g-2", "first"));
    view.Show(About("g-1", "open game again"));
    view.Show(About("g-3", "second"));

    ASSERT_NE(view.Current(), nullptr);
    EXPECT_EQ(view.Current()->subject, "first");
    view.Dismiss();
    ASSERT_NE(view.Current(), nullptr);
    EXPECT_EQ(view.Current()->subject, "second");
    view.Dismiss();
    EXPECT_EQ(view.Current(), nullptr);
}

} // namespace
} // namespace talemoot
