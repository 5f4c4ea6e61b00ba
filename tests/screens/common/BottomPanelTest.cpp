#include "screens/common/BottomPanel.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

TEST(BottomPanel, SelectingATabShowsOnlyItsPanelAndHidesItsDot) {
    testing::TestEnvironment env;
    auto& bottom = env.scene.Create<BottomPanel>();
    auto& other = env.scene.Create<BottomPanelTab>(bottom);
    other.panel.SetActive(true);
    bottom.chatTab->notificationDot.SetActive(true);
    other.notificationDot.SetActive(true);

    bottom.chatTab->Select();
    EXPECT_TRUE(bottom.chatTab->panel.IsActive());
    EXPECT_FALSE(bottom.chatTab->notificationDot.IsActive());
    EXPECT_FALSE(other.panel.IsActive());
    EXPECT_TRUE(other.notificationDot.IsActive());
    EXPECT_EQ(BottomPanel::instance, &bottom);
}

} // namespace
} // namespace talemoot
