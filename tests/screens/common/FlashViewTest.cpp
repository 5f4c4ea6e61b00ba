/*
 * A notice is raised through the static FlashView::Flash, which looks up the view in the scene and
 * reports when there is none. The view then becomes active, holds at full visibility for
 * showDuration, fades over fadeDuration and deactivates itself. The tests step this along with
 * frames of 0.25 s and read the alphas from the view and from the attached widgets.
 */
#include "screens/common/FlashView.h"

#include "support/TestEnvironment.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/MonospaceTextMetrics.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

TEST(FlashView, ShowsNoticesAndReportsWhenMissing) {
    testing::TestEnvironment env;
    FlashView::Flash("lost");
    EXPECT_EQ(env.Reports(), (std::vector<std::string>{"FlashView not found"}));
    auto& flash = env.scene.Create<FlashView>();
    FlashView::Flash("Saved.");
    // The notice raised before the view existed is not kept for later.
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
    // Six frames make 1.5 s, as long as the hold and the fade together, yet the fade is expected
    // at half: it runs one 0.25 s frame behind the summed frame times.
    env.Frames(2, 0.25);
    EXPECT_FLOAT_EQ(flash.TextAlpha(), 0.5f); // fading
    // The background fades from its own starting alpha, so half way it stands at 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(flash.BackgroundAlpha(), 0.4f);

    FlashView::Flash("Not your turn.");
    EXPECT_EQ(flash.Text(), "Not your turn.");
    EXPECT_FLOAT_EQ(flash.TextAlpha(), 1);
    // The second message interrupts a fade, so both alphas must return to their starting values
    // and the hold must begin anew.
    EXPECT_FLOAT_EQ(flash.BackgroundAlpha(), 0.8f);
    env.Frames(4, 0.25); // the first notice would have hidden by now
    EXPECT_TRUE(flash.ActiveSelf());
    EXPECT_FLOAT_EQ(flash.TextAlpha(), 1);
    env.Frames(4, 0.25);
    EXPECT_FALSE(flash.ActiveSelf());
    EXPECT_EQ(flash.Messages(), (std::vector<std::string>{"Saved.", "Not your turn."}));
}

TEST(FlashView, TheNoticeOnScreenShowsTheMessageFadesAndGoes) {
    testing::TestEnvironment env;
    auto& flash = env.scene.Create<FlashView>();
    flash.showDuration = 0.5f;
    flash.fadeDuration = 0.5f;
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    canvas.SetScreenSize(390, 844);
    // AttachView returns the notice's outer widget; the cast throws if that is not an image.
    auto& notice = dynamic_cast<ui::Image&>(flash.AttachView(canvas));
    EXPECT_FALSE(notice.IsActive());

    FlashView::Flash("No other players");
    canvas.Update();
    auto* message = dynamic_cast<ui::Label*>(canvas.Find("Canvas/Flash/Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->IsActiveInHierarchy());
    EXPECT_EQ(message->Text(), "No other players");
    EXPECT_FLOAT_EQ(notice.color.a, flash.backgroundStartAlpha);
    // On screen, inside the canvas.
    const ui::Rect& shown = notice.GetRect();
    EXPECT_GT(shown.height, 0);
    EXPECT_GE(shown.x, 0);
    EXPECT_LE(shown.x + shown.width, 390);
    EXPECT_LE(shown.y + shown.height, 844);

    env.Frames(4, 0.25); // held, then half faded
    EXPECT_FLOAT_EQ(notice.color.a, flash.backgroundStartAlpha / 2);
    EXPECT_FLOAT_EQ(message->color.a, 0.5f);
    // The hold and the fade take two frames each here, and with the one-frame lag the notice is
    // gone by the sixth.
    env.Frames(2, 0.25);
    EXPECT_FALSE(notice.IsActive());
}

} // namespace
} // namespace talemoot
