/*
 * Follows a confirmed action from Show, through an optional go button, to its end by go, cancel, a
 * newer action or a disconnect. While the bar is up, the action panel and the turn buttons are
 * hidden, and the end of the action brings the turn buttons back. The callbacks made by Record
 * note the bar's text at the moment they run, so the events list shows both which callback ran and
 * whether it ran before the text changed.
 */
#include "screens/common/ConfirmedActionView.h"

#include "play/PlayManager.h"
#include "screens/play/ActionPanel.h"
#include "screens/play/TurnStatusView.h"
#include "support/PhoneCanvas.h"
#include "support/TestEnvironment.h"
#include "ui/Button.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

constexpr const char* bar = "Canvas/ConfirmedActionView/Bar";
constexpr const char* actionText = "Canvas/ConfirmedActionView/Bar/ActionText";
constexpr const char* goButton = "Canvas/ConfirmedActionView/Bar/Buttons/GoButton";
constexpr const char* cancelButton = "Canvas/ConfirmedActionView/Bar/Buttons/CancelButton";

// The bar on a phone-sized canvas in an open game, with the action panel and the turn status.
class ConfirmedActionViewTest : public ::testing::Test, protected testing::PhoneCanvas {
protected:
    ConfirmedActionViewTest() {
        env.screens.views.actionPanel = &panel;
        turnStatus.AttachView(canvas);
        view.AttachView(canvas);
        env.Frames(1); // started: on the disconnect list
        canvas.Update();
    }

    // A path that leads to no widget counts as not visible, so a false result does not prove that
    // the widget exists.
    bool Visible(const char* path) {
        const ui::Widget* widget = canvas.Find(path);
        return widget != nullptr && widget->IsActiveInHierarchy();
    }
    // The path must lead to a label: for another kind of widget the cast to a reference throws
    // std::bad_cast.
    std::string LabelText(const char* path) { return dynamic_cast<ui::Label&>(*canvas.Find(path)).Text(); }
    std::string ButtonText(const char* path) {
        return dynamic_cast<ui::Button&>(*canvas.Find(path)).GetLabel().Text();
    }
    // The event is captured by copy because the callback is stored and runs after this function
    // has returned. The bar's text is read when the callback runs, not when it is made.
    ConfirmedActionView::Action Record(std::string event) {
        return [this, event] {
            events.push_back(event + " (bar showing: " + view.ActionText() + ")");
        };
    }

    // The environment is declared first because the references below are created in its scene.
    testing::TestEnvironment env;
    PlayManager& play = env.scene.Create<PlayManager>();
    ActionPanel& panel = env.scene.Create<ActionPanel>();
    TurnStatusView& turnStatus = env.scene.Create<TurnStatusView>();
    ConfirmedActionView& view = env.scene.Create<ConfirmedActionView>();
    std::vector<std::string> events;
};

TEST_F(ConfirmedActionViewTest, AShownActionHidesThePanelAndTurnButtonsAndTheGoButtonEndsIt) {
    EXPECT_EQ(ConfirmedActionView::instance, &view);
    EXPECT_FALSE(view.Shown());
    EXPECT_FALSE(Visible(bar));
    panel.SetActive(true);

    // The cancel button comes with the bar, while the go button has to be asked for separately.
    view.Show("Moving", Record("cancel"));
    EXPECT_TRUE(view.Shown());
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_TRUE(turnStatus.ButtonsHidden());
    EXPECT_FALSE(Visible("Canvas/TurnStatusView/Buttons"));
    EXPECT_TRUE(Visible(actionText));
    EXPECT_EQ(LabelText(actionText), "Moving");
    EXPECT_TRUE(Visible(cancelButton));
    EXPECT_EQ(ButtonText(cancelButton), "Cancel");
    EXPECT_FALSE(canvas.Click(goButton)); // no go button until a destination is chosen

    view.ShowGoButton("Dash", Record("go"));
    // Changing the text leaves the go button and its label as they are.
    view.UpdateActionText("Moving 30 ft");
    EXPECT_EQ(LabelText(actionText), "Moving 30 ft");
    EXPECT_EQ(ButtonText(goButton), "Dash");
    view.HideGoButton();
    EXPECT_FALSE(Visible(goButton));
    // A later call replaces both the label and the callback, and makes the button visible again
    // after HideGoButton.
    view.ShowGoButton("Move", Record("go"));
    EXPECT_TRUE(canvas.Click(goButton));

    // One entry proves two things: ending by the go button does not run the cancel callback, and
    // the text was still on the bar when the go callback ran.
    EXPECT_EQ(events, (std::vector<std::string>{"go (bar showing: Moving 30 ft)"}));
    EXPECT_FALSE(view.Shown());
    EXPECT_FALSE(Visible(bar));
    EXPECT_FALSE(turnStatus.ButtonsHidden());
    EXPECT_TRUE(Visible("Canvas/TurnStatusView/Buttons"));
}

TEST_F(ConfirmedActionViewTest, ShowingWhileShownCancelsTheEarlierActionFirstAndDropsItsGoButton) {
    view.Show("Choose targets", Record("cancel targets"));
    view.ShowGoButton("Attack", Record("attack"));
    view.Show("First Person", Record("cancel first person"));

    // The recorded text is the earlier one, so the first action was cancelled before the second
    // one's text was set.
    EXPECT_EQ(events, (std::vector<std::string>{"cancel targets (bar showing: Choose targets)"}));
    EXPECT_EQ(LabelText(actionText), "First Person");
    EXPECT_TRUE(Visible(cancelButton));
    // A go button left over from the first action would offer "Attack" under the "First Person"
    // text.
    EXPECT_FALSE(view.GoButtonShown());
    EXPECT_FALSE(Visible(goButton));
    // Ending an action normally brings the turn buttons back, so this checks that they are hidden
    // again for the action that took over.
    EXPECT_TRUE(turnStatus.ButtonsHidden());

    EXPECT_TRUE(canvas.Click(cancelButton));
    EXPECT_EQ(events.back(), "cancel first person (bar showing: First Person)");
    EXPECT_FALSE(turnStatus.ButtonsHidden());
}

TEST_F(ConfirmedActionViewTest, CancelRunsTheStoredCancelActionWheneverItIsCalled) {
    // Before any Show there is nothing to run: only the hiding.
    turnStatus.HideButtons();
    // The turn buttons were hidden by hand so that their return can be seen even though no action
    // was ever shown.
    view.CancelClick();
    view.GoClick();
    EXPECT_FALSE(turnStatus.ButtonsHidden());
    EXPECT_TRUE(events.empty());

    view.Show("Opened: Chest", Record("close chest"));
    view.ShowGoButton("Take all", Record("take all"));
    EXPECT_TRUE(canvas.Click(cancelButton));
    EXPECT_FALSE(canvas.Click(cancelButton)); // hidden now
    // The tools call it again to make sure they are closed, and the go action is kept as well.
    view.CancelClick();
    view.GoClick();
    // The second "close chest" comes from the direct CancelClick and "take all" from GoClick, both
    // with the bar already hidden. Callbacks handed to this view must therefore cope with running
    // more than once, or after the action has ended.
    EXPECT_EQ(events, (std::vector<std::string>{"close chest (bar showing: Opened: Chest)",
                                                "close chest (bar showing: Opened: Chest)",
                                                "take all (bar showing: Opened: Chest)"}));
    EXPECT_FALSE(view.Shown());
    EXPECT_FALSE(Visible(bar));
}

TEST_F(ConfirmedActionViewTest, ADisconnectHidesTheBarWithoutCancelling) {
    view.Show("Moving", Record("cancel"));
    view.ShowGoButton("Move", Record("go"));
    play.Disconnected(1001, "");

    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(view.Shown());
    EXPECT_FALSE(Visible(bar));
    // The turn buttons still return, as they do after an ordinary end; only the callbacks are left
    // out.
    EXPECT_FALSE(turnStatus.ButtonsHidden());
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(ConfirmedActionViewTest, TheBarSitsAtTheBottomAboveTheSafeAreaOnPhoneAndTablet) {
    struct Screen {
        float width, height, safeBottom;
    };
    for (const Screen screen : {Screen{390, 844, 34}, Screen{1280, 800, 0}}) {
        SCOPED_TRACE(screen.width);
        canvas.SetScreenSize(screen.width, screen.height);
        canvas.SetSafeAreaPixels({0, 47, 0, screen.safeBottom});
        // In the second pass the bar is still up from the first, so this call cancels that action
        // before showing the new one.
        view.Show("Choose up to 3 targets within 60 ft: Aria, Bryn and the goblin boss", Record("cancel"));
        view.ShowGoButton("Cast", Record("go"));
        env.Frames(1);
        canvas.Update();

        const ui::Rect area = canvas.Find(bar)->GetRect();
        // The bar keeps 12 units of distance from the safe area: the phone gives 844 - 34 - 12 =
        // 798 and the tablet 800 - 0 - 12 = 788.
        EXPECT_FLOAT_EQ(area.yMax(), screen.height - screen.safeBottom - 12);
        EXPECT_GE(area.x, 12);
        EXPECT_LE(area.xMax(), screen.width - 12);
        const ui::Rect text = canvas.Find(actionText)->GetRect();
        const ui::Rect go = canvas.Find(goButton)->GetRect();
        const ui::Rect cancel = canvas.Find(cancelButton)->GetRect();
        // The buttons lie below the text, with go to the left of cancel, and nothing may stick out
        // of the bar.
        EXPECT_GE(go.y, text.yMax());
        EXPECT_LE(go.xMax(), cancel.x);
        EXPECT_GE(cancel.height, 44);
        EXPECT_LE(cancel.yMax(), area.yMax());
        EXPECT_GE(text.y, area.y);
        // The whole text shows: wrapped inside the bar, not cut.
        const auto& label = dynamic_cast<ui::Label&>(*canvas.Find(actionText));
        std::string shown;
        for (const std::string& line : label.Lines()) {
            EXPECT_LE(metrics.Width(line, label.fontSize), text.width);
            shown += line;
        }
        // Each line break swallows one space, so the lines together are shorter than the text by
        // one character per break: with three lines, two are added back.
        EXPECT_EQ(shown.size() + label.Lines().size() - 1, label.Text().size());
        EXPECT_GE(text.height, metrics.LineHeight(label.fontSize) * static_cast<float>(label.Lines().size()));
    }
}

} // namespace
} // namespace talemoot
