/*
 * Each test joins one or two small components to widgets and drives them by hand. Components
 * created in the scene are moved on by Step or by Start and Frames, while KeyboardClickable and
 * LabeledToggle are plain objects built around or with their widgets. A layout has to run before
 * positions and sizes mean anything, and the pointer snapshot is shared state that outlives a
 * test.
 */
#include "engine/PointerSnapshot.h"
#include "screens/common/KeyboardClickable.h"
#include "screens/common/LabeledToggle.h"
#include "screens/common/Pulsing.h"
#include "screens/common/ResizingScrollRect.h"
#include "screens/common/SafeArea.h"
#include "screens/common/Tabber.h"
#include "support/PhoneCanvas.h"
#include "support/TestEnvironment.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

TEST(KeyboardClickable, AClosingKeyboardRepeatsTheTapOnTheControlUnderThePointer) {
    testing::TestEnvironment env;
    testing::PhoneCanvas phone;
    auto& send = phone.canvas.AddChild<ui::Button>("Send");
    // The last two pairs are opposite corners, so the button covers x 10 to 60 and y 10 to 40. The
    // gaps between the three widgets leave room for a pointer that hits none.
    send.placement = {{0, 0}, {0, 0}, {10, 10}, {60, 40}};
    auto& box = phone.canvas.AddChild<ui::Toggle>("Box");
    box.placement = {{0, 0}, {0, 0}, {100, 10}, {130, 40}};
    auto& text = phone.canvas.AddChild<ui::Label>("Text");
    text.placement = {{0, 0}, {0, 0}, {200, 10}, {230, 40}};
    phone.canvas.Layout();
    int clicks = 0;
    send.onClick.Add([&clicks] { ++clicks; });
    // These objects must stay alive through the KeyboardClosed calls below, which are given the
    // canvas and not the objects.
    KeyboardClickable sendAgain(send);
    KeyboardClickable boxAgain(box);
    KeyboardClickable textAgain(text);

    // The expected values are running totals, not changes per case: clicks stays at 1 after the
    // first case because the later pointers miss the button.
    struct Case {
        const char* what;
        engine::Vector2 pointer;
        int clicks;
        bool boxOn;
    };
    // A pointer exactly on the far corner still counts as on the button.
    const Case cases[]{{"on the button's corner", {60, 40}, 1, false},
                       {"beside everything", {80, 20}, 1, false},
                       {"on the toggle", {110, 20}, 1, true}};
    for (const Case& c : cases) {
        engine::PointerSnapshot::Current().position = c.pointer;
        KeyboardClickable::KeyboardClosed(phone.canvas);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(box.IsOn(), c.boxOn) << c.what;
    }
    // The pointer is still on the toggle, which is on. A repeated tap would switch it off, so
    // staying on shows that the tap was held back, and this is not reported as an error.
    box.interactable = false;
    KeyboardClickable::KeyboardClosed(phone.canvas);
    EXPECT_TRUE(box.IsOn());
    EXPECT_TRUE(env.Reports().empty());
    engine::PointerSnapshot::Current().position = {210, 20};
    KeyboardClickable::KeyboardClosed(phone.canvas);
    // A label is neither a button nor a toggle, so there is no tap to repeat and the control is
    // reported by name.
    EXPECT_EQ(env.Reports(),
              std::vector<std::string>{"KeyboardClickable - don't know how to handle click on: Text"});
    // The snapshot is shared beyond this test, so a leftover position could affect a later one.
    engine::PointerSnapshot::Current() = {};
}

TEST(Pulsing, BlendsThroughTheColoursOnceACycleAndLeavesTheTextAloneWithoutASpeed) {
    testing::TestEnvironment env;
    ui::Label text;
    engine::Color outline{};
    auto& pulse = env.scene.Create<Pulsing>(text, &outline);
    const engine::Color red{1, 0, 0, 1};
    const engine::Color green{0, 1, 0, 1};
    const engine::Color blue{0, 0, 1, 1};
    pulse.colors = {red, green, blue};
    pulse.outlineColors = {blue, red, green};
    // With three colours and a speed of 3, the blend moves on by one colour per second.
    pulse.speed = 3;
    pulse.Step(0);
    EXPECT_EQ(text.color, red);
    EXPECT_EQ(outline, blue);
    pulse.Step(1.5f);
    // At 1.5 s the blend is half way from the second colour, green, to the third, blue.
    EXPECT_EQ(text.color, (engine::Color{0, 0.5f, 0.5f, 1}));
    pulse.Step(1.25f);
    // At 2.75 s it has gone three quarters of the way from blue back to red, since the last colour
    // blends into the first: 0.75 red and 0.25 blue.
    EXPECT_EQ(text.color, (engine::Color{0.75f, 0, 0.25f, 1}));
    // A full cycle later the same colour.
    pulse.Step(3);
    EXPECT_EQ(text.color, (engine::Color{0.75f, 0, 0.25f, 1}));

    // The outline keeps its colour once the lengths differ.
    EXPECT_EQ(outline, (engine::Color{0, 0.25f, 0.75f, 1}));
    pulse.outlineColors.pop_back();
    pulse.Step(0.25f);
    // The time is now 2.75 + 3 + 0.25 = 6 s, exactly two cycles, so the text is back at the first
    // colour. The mismatch in lengths stops the outline but not the text.
    EXPECT_EQ(text.color, red);
    EXPECT_EQ(outline, (engine::Color{0, 0.25f, 0.75f, 1}));
    EXPECT_TRUE(env.Logged("outlineColors must be the same length as colors", platform::LogKind::warning));

    // NaN needs its own case because a check such as speed <= 0 is false for it and would let it
    // through.
    for (const float speed : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        text.color = green;
        pulse.speed = speed;
        pulse.Step(0.5f);
        EXPECT_EQ(text.color, green) << speed;
    }
    pulse.speed = 3;
    // An empty list has no colour to pick or blend, so the step must leave the text as it is.
    pulse.colors.clear();
    pulse.Step(0.5f);
    EXPECT_EQ(text.color, green);
}

TEST(Tabber, TabAndShiftTabMoveTheFocusAndStopAtTheEnds) {
    testing::TestEnvironment env;
    testing::PhoneCanvas phone;
    auto& column = phone.canvas.AddChild("Form");
    ui::TextField* fields[3];
    for (ui::TextField*& field : fields) {
        field = &column.AddChild<ui::TextField>("Field");
    }
    env.scene.Create<Tabber>(phone.canvas);
    env.scene.Start();
    const auto press = [&](bool shift) {
        // Shift is set before Tab is pressed so that both are seen in the same frame. The Tabber
        // acts during Frames, and the keys are cleared afterwards so that the next press starts
        // afresh.
        phone.canvas.keyInput.SetHeld(ui::Key::shift, shift);
        phone.canvas.PressKey(ui::Key::tab);
        env.Frames(1);
        phone.canvas.keyInput.Clear();
        return phone.canvas.TakeFocusRequest();
    };
    fields[0]->SetFocused(true);
    // Shift+Tab on the first field makes no request: the focus does not wrap round to the last
    // one.
    EXPECT_EQ(press(true), std::nullopt);
    EXPECT_EQ(press(false), fields[1]->Path());
    // The Tabber just asks for the focus by path. The fields' own state is unchanged, so the test
    // moves it by hand.
    fields[0]->SetFocused(false);
    fields[2]->SetFocused(true);
    EXPECT_EQ(press(false), std::nullopt);
    EXPECT_EQ(press(true), fields[1]->Path());
}

TEST(LayoutComponents, AScrollViewGrowsToItsMostAndTheSafeAreaKeepsClearOfTheMargins) {
    testing::TestEnvironment env;
    testing::PhoneCanvas phone;
    phone.canvas.SetSafeAreaPixels({0, 47, 0, 34});
    auto& area = phone.canvas.AddChild("Safe");
    auto& view = area.AddChild<ui::ScrollView>("List");
    view.placement = {{0, 0}, {1, 0}, {0, 0}, {0, 0}};
    view.fitter.verticalFit = ui::FitMode::preferredSize;
    env.scene.Create<SafeArea>(area);
    env.scene.Create<ResizingScrollRect>(view, 100);
    env.scene.Start();
    // The heights go up past the limit of 100 and down again, giving 60, 100 and 30: the view must
    // shrink as well as grow.
    for (const float height : {60.0f, 140.0f, 30.0f}) {
        view.SetContentHeight(height);
        // The first layout measures the new content, the frame lets the component react to it, and
        // the second layout applies the result.
        phone.canvas.Layout();
        env.Frames(1);
        phone.canvas.Layout();
        EXPECT_EQ(view.GetRect().height, std::min(height, 100.0f)) << height;
    }
    // The top margin of 47 moves the area down, and both margins come off its height: 844 - 47 -
    // 34 = 763.
    EXPECT_EQ(area.GetRect(), (ui::Rect{0, 47, 390, 844 - 47 - 34}));
}

TEST(LabeledToggle, ATapOnTheLabelFlipsTheToggle) {
    testing::PhoneCanvas phone;
    LabeledToggle labeled(phone.canvas, "Emote", "Emote");
    std::vector<bool> told;
    labeled.toggle.onValueChanged.Add([&told](bool on) { told.push_back(on); });
    EXPECT_TRUE(phone.canvas.Click("Canvas/Emote/Label"));
    EXPECT_TRUE(phone.canvas.Click("Canvas/Emote/Toggle"));
    // Both taps reach the same toggle: the one on the label switches it on and the one on the
    // toggle itself switches it off, with one notification each.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    labeled.toggle.interactable = false;
    // Flipping through the label's path must respect the toggle's interactable flag, so it stays
    // off.
    labeled.ToggleToggle();
    EXPECT_FALSE(labeled.toggle.IsOn());
    EXPECT_EQ(labeled.label.Text(), "Emote");
}

} // namespace
} // namespace talemoot
