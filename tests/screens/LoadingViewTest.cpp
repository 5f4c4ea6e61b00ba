/*
 * Checks the static Show and Hide calls with an inactive cover in the scene and with no cover at
 * all.
 */
#include "screens/common/LoadingView.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

TEST(LoadingView, IsFoundWhileHiddenAndOneHideUndoesManyShows) {
    testing::TestEnvironment env;
    auto& cover = env.scene.Create<LoadingView>();
    EXPECT_FALSE(cover.ActiveSelf());
    LoadingView::Show();
    LoadingView::Show();
    EXPECT_TRUE(cover.ActiveSelf());
    // Shows are not counted, so a single Hide is enough after two of them.
    LoadingView::Hide();
    EXPECT_FALSE(LoadingView::Showing());
    EXPECT_TRUE(env.Reports().empty());
}

TEST(LoadingView, AMissingCoverIsReportedAndHideDoesNothing) {
    testing::TestEnvironment env;
    // Hide runs first so that the single report below can be put down to Show.
    LoadingView::Hide();
    LoadingView::Show();
    EXPECT_EQ(env.Reports(), (std::vector<std::string>{"no Loading found"}));
    EXPECT_EQ(env.crashReporter.Messages(), (std::vector<std::string>{"no Loading found"}));
}

} // namespace
} // namespace talemoot
