#include "screens/common/ScreenView.h"

#include "support/TestEnvironment.h"
#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

class CountingView : public ScreenView {
public:
    CountingView()
        : ScreenView("Counting") {
        SetActive(false);
    }

    int shown = 0;

protected:
    void BuildView(ui::Widget& root) override { root.AddChild("Inside"); }
    void OnShown() override { ++shown; }
};

TEST(ScreenView, IsToldOnceEachTimeItComesOnScreen) {
    testing::TestEnvironment env;
    auto& view = env.scene.Create<CountingView>();
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    ui::Widget& layer = canvas.AddChild("Layer");
    ui::Widget& root = view.AttachView(layer);
    EXPECT_EQ(root.Path(), "Canvas/Layer/Counting");
    EXPECT_NE(canvas.Find("Canvas/Layer/Counting/Inside"), nullptr);
    EXPECT_EQ(view.GetCanvas(), &canvas);
    canvas.Update();
    EXPECT_FALSE(root.IsActive()); // follows the object, hidden at first
    EXPECT_EQ(view.shown, 0);

    view.SetActive(true);
    EXPECT_TRUE(root.IsActive());
    EXPECT_EQ(view.shown, 1); // at once, before any frame
    canvas.Update();
    EXPECT_EQ(view.shown, 1); // the tree coming on screen is the same showing

    view.SetActive(true);
    EXPECT_EQ(view.shown, 1); // already shown

    // Hidden with its layer and shown again: told again, at the frame that shows it.
    layer.SetActive(false);
    canvas.Update();
    layer.SetActive(true);
    canvas.Update();
    EXPECT_EQ(view.shown, 2);

    view.SetActive(false);
    EXPECT_FALSE(root.IsActive());
    view.SetActive(true);
    EXPECT_EQ(view.shown, 3);
}

TEST(ScreenView, WithoutATreeItIsToldWhenActivated) {
    testing::TestEnvironment env;
    auto& view = env.scene.Create<CountingView>();
    view.SetActive(true);
    view.SetActive(false);
    view.SetActive(true);
    EXPECT_EQ(view.shown, 2);
    EXPECT_EQ(view.View(), nullptr);
    EXPECT_EQ(view.GetCanvas(), nullptr);
}

} // namespace
} // namespace talemoot
