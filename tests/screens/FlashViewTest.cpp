#include "screens/common/FlashView.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

TEST(FlashView, ShowsNoticesAndReportsWhenMissing) {
    testing::TestEnvironment env;
    FlashView::Flash("lost");
    EXPECT_EQ(env.Reports(), (std::vector<std::string>{"FlashView not found"}));
    auto& flash = env.scene.Create<FlashView>();
    FlashView::Flash("Saved.");
    EXPECT_EQ(flash.Messages(), (std::vector<std::string>{"Saved."}));
}

} // namespace
} // namespace talemoot
