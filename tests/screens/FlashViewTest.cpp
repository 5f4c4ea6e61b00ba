/*
 * Sends notices through the static Flash call and advances time in fixed frames to follow a notice
 * through holding, fading and hiding.
 */
#include "screens/common/FlashView.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

TEST(FlashView, ShowsNoticesAndReportsWhenMissing) {
    testing::TestEnvironment env;
    FlashView::Flash("lost");
    // The notice sent without a view is not kept for later: the view created next lists just
    // "Saved."
    EXPECT_EQ(env.Reports(), (std::vector<std::string>{"FlashView not found"}));
    auto& flash = env.scene.Create<FlashView>();
    FlashView::Flash("Saved.");
    EXPECT_EQ(flash.Messages(), (std::vector<std::string>{"Saved."}));
}

TEST(FlashView, HoldsFadesAndHidesAndASecondMessageRestartsFromFullVisibility) {
    testing::TestEnvironment env;
    auto& flash = env.scene.Create<FlashView>();
    flash.showDuration = 1;
    flash.fadeDuration = 0.5f;
    flash.backgroundStartAlpha = 0.8f;
    EXPECT_FALSE(flash.ActiveSelf());

    FlashView::Flash("Saved.");
    EXPECT_TRUE(flash.ActiveSelf());
    env.Frames(4, 0.25);
    EXPECT_FLOAT_EQ(flash.TextAlpha(), 1); // still holding
    env.Frames(2, 0.25);
    EXPECT_FLOAT_EQ(flash.TextAlpha(), 0.5f); // fading
    // Text and background fade by the same factor: halfway through, the background has 0.8 * 0.5 =
    // 0.4.
    EXPECT_FLOAT_EQ(flash.BackgroundAlpha(), 0.4f);

    FlashView::Flash("Not your turn.");
    EXPECT_EQ(flash.Text(), "Not your turn.");
    EXPECT_FLOAT_EQ(flash.TextAlpha(), 1);
    EXPECT_FLOAT_EQ(flash.BackgroundAlpha(), 0.8f);
    env.Frames(4, 0.25); // the first notice would have hidden by now
    EXPECT_TRUE(flash.ActiveSelf());
    EXPECT_FLOAT_EQ(flash.TextAlpha(), 1);
    // Together with the four frames before, this makes 2 s, enough for 1 s of holding and 0.5 s of
    // fading.
    env.Frames(4, 0.25);
    EXPECT_FALSE(flash.ActiveSelf());
    EXPECT_EQ(flash.Messages(), (std::vector<std::string>{"Saved.", "Not your turn."}));
}

} // namespace
} // namespace talemoot
