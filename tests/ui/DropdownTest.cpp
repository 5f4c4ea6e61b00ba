/*
 * Tests the dropdown through the paths a user's taps take: the button opens the list, and tapping
 * an option sets the index, raises the event and closes the list. Setting the index or the options
 * from code is silent. The form's vertical layout places a widget below, whose position shows the
 * room the open list takes.
 */
#include "ui/Dropdown.h"

#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"

#include <gtest/gtest.h>
#include <vector>

namespace talemoot::ui {
namespace {

class DropdownTest : public ::testing::Test {
protected:
    DropdownTest() {
        form.SetLayoutGroup<VerticalLayoutGroup>().childForceExpandWidth = true;
        // Listening starts before the options are set, so an event raised by SetOptions would show
        // in chosen.
        dropdown.onValueChanged.Add([this](int32_t index) { chosen.push_back(index); });
        dropdown.SetOptions({"Skill", "Tool", "Save"});
    }

    const std::string& ShownText() const {
        return static_cast<Button*>(dropdown.FindDescendant("Button"))->GetLabel().Text();
    }

    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    Widget& form = canvas.AddChild("Form");
    Dropdown& dropdown = form.AddChild<Dropdown>("Type");
    Widget& below = form.AddChild("Below");
    std::vector<int32_t> chosen;
};

TEST_F(DropdownTest, TheUsersChoiceByPathRaisesTheEventAndClosesTheList) {
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_FALSE(canvas.Click("Canvas/Form/Type/List/Option2")) << "a closed list takes no tap";

    ASSERT_TRUE(canvas.Click("Canvas/Form/Type/Button"));
    EXPECT_TRUE(dropdown.IsOpen());
    ASSERT_TRUE(canvas.Click("Canvas/Form/Type/List/Option2"));
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(dropdown.Index(), 2);
    EXPECT_EQ(chosen, std::vector<int32_t>{2});
    EXPECT_EQ(ShownText().rfind("Save", 0), 0u) << ShownText();
}

TEST_F(DropdownTest, SetsRaiseNoEventAndKeepTheIndexInRange) {
    dropdown.SetIndex(1);
    // 7 and -1 lie outside the three options and are ignored, not clamped, so the index stays 1.
    dropdown.SetIndex(7);
    dropdown.SetIndex(-1);
    EXPECT_EQ(dropdown.Index(), 1);
    EXPECT_EQ(ShownText().rfind("Tool", 0), 0u);

    dropdown.SetOptions({"A", "B", "C", "D"});
    EXPECT_EQ(dropdown.Index(), 1) << "an index still in range is kept";
    // Index 1 no longer exists, so the choice falls back to 0, still without an event.
    dropdown.SetOptions({"Only"});
    EXPECT_EQ(dropdown.Index(), 0);
    EXPECT_EQ(dropdown.FindDescendant("List/Option1"), nullptr) << "the old options are gone";
    EXPECT_TRUE(chosen.empty());
}

TEST_F(DropdownTest, TheOpenListPushesWhatFollowsDown) {
    canvas.Layout();
    const float closedTop = below.GetRect().y;
    dropdown.ToggleList();
    canvas.Layout();
    // Three options of 40 each make 120, less 1 of slack.
    EXPECT_GT(below.GetRect().y, closedTop + 3 * 40 - 1);
    dropdown.ToggleList();
    canvas.Layout();
    EXPECT_EQ(below.GetRect().y, closedTop);
}

} // namespace
} // namespace talemoot::ui
