#include "ui/Canvas.h"

#include "ui/Button.h"
#include "ui/MonospaceTextMetrics.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace talemoot::ui {
namespace {

TEST(CanvasTest, ScreenPixelsAreDividedByTheScaleFactor) {
    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    canvas.SetScreenSize(1080, 1920);
    canvas.SetScaleFactor(2.5f);
    canvas.SetSafeAreaPixels({10, 100, 20, 50});
    canvas.SetKeyboardHeightPixels(750);

    EXPECT_EQ(canvas.Size(), (engine::Vector2{432, 768}));
    EXPECT_EQ(canvas.SafeArea(), (Insets{4, 40, 8, 20}));
    EXPECT_EQ(canvas.KeyboardHeight(), 300);

    canvas.Layout();
    EXPECT_EQ(canvas.GetRect(), (Rect{0, 0, 432, 768}));
    EXPECT_THROW(canvas.SetScaleFactor(0), std::invalid_argument);
    EXPECT_EQ(canvas.ScaleFactor(), 2.5f);
}

TEST(CanvasTest, AClickReachesOnlyAShownInteractableButton) {
    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    Widget& dialog = canvas.AddChild("Dialog");
    Button& ok = dialog.AddChild<Button>("OK");
    ok.GetLabel().SetText("OK");
    int clicks = 0;
    ok.onClick.Add([&] { ++clicks; });

    EXPECT_TRUE(canvas.Click("Canvas/Dialog/OK"));
    EXPECT_EQ(clicks, 1);

    EXPECT_FALSE(canvas.Click("Canvas/Dialog/OK/Label"));
    EXPECT_FALSE(canvas.Click("Canvas/Dialog/Cancel"));
    dialog.SetActive(false);
    EXPECT_FALSE(canvas.Click("Canvas/Dialog/OK"));
    dialog.SetActive(true);
    ok.interactable = false;
    EXPECT_FALSE(canvas.Click("Canvas/Dialog/OK"));
    EXPECT_EQ(clicks, 1);
}

TEST(CanvasTest, AButtonIsAsLargeAsItsLabel) {
    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    canvas.SetScreenSize(400, 400);
    Button& button = canvas.AddChild<Button>("Confirm");
    button.GetLabel().SetText("Confirm");
    button.placement = {{1, 1}, {1, 1}, {0, 0}, {0, 0}};
    button.fitter = {FitMode::preferredSize, FitMode::preferredSize};

    canvas.Layout();

    EXPECT_EQ(button.GetRect(), (Rect{400, 400, 49, 14 * 1.2f}));
    EXPECT_EQ(button.GetLabel().GetRect(), button.GetRect());
}

TEST(CanvasTest, KeysDownLastOnlyUntilCleared) {
    KeyInput keys;
    keys.Press(Key::returnKey);
    keys.Press(Key::shift);
    EXPECT_TRUE(keys.GetKeyDown(Key::returnKey));
    EXPECT_TRUE(keys.GetKeyDown(Key::shift));
    EXPECT_FALSE(keys.GetKeyDown(Key::tab));
    keys.Clear();
    EXPECT_FALSE(keys.GetKeyDown(Key::returnKey));
    EXPECT_FALSE(keys.GetKeyDown(Key::shift));
}

} // namespace
} // namespace talemoot::ui
