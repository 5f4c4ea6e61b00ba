/*
 * Checks how toggles sharing a ToggleGroup switch each other off, both when tapped through
 * Canvas::Click and when set in code. The fixture builds three toggles under one widget, puts them
 * in one group and logs each onValueChanged call as name plus "+" or "-". Tests then compare
 * States() with the on/off pattern and the log with the expected events, so silent changes and the
 * order of events both show.
 */
#include "ui/ToggleGroup.h"

#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"
#include "ui/Toggle.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot::ui {
namespace {

class ToggleGroupTest : public ::testing::Test {
protected:
    ToggleGroupTest() {
        for (const char* name : {"Low", "Medium", "High"}) {
            Toggle& toggle = choices.AddChild<Toggle>(name);
            toggle.SetGroup(group);
            // The callback keeps only the pointer to the name, which is enough because the names
            // are string literals and live as long as the program.
            toggle.onValueChanged.Add(
                [this, name](bool on) { events.push_back(std::string(name) + (on ? "+" : "-")); });
            toggles.push_back(&toggle);
        }
    }

    std::vector<bool> States() const {
        std::vector<bool> states;
        for (const Toggle* toggle : toggles) {
            states.push_back(toggle->IsOn());
        }
        return states;
    }

    // The declaration order matters: the canvas is built from metrics, and choices is a reference
    // into the canvas. Reordering these would use a member before it is constructed.
    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    Widget& choices = canvas.AddChild("Choices");
    std::shared_ptr<ToggleGroup> group = std::make_shared<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;
};

TEST_F(ToggleGroupTest, ATapTurnsThatOneOnAndTheOthersOff) {
    toggles[0]->SetIsOn(true);
    EXPECT_TRUE(canvas.Click("Canvas/Choices/High"));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The one turned off hears first, then the one turned on.
    EXPECT_EQ(events, (std::vector<std::string>{"Low-", "High+"}));
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);

    // A tap on the one that is on keeps it on and raises nothing.
    EXPECT_TRUE(canvas.Click("Canvas/Choices/High"));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(events.size(), 2u);

    // A toggle that is not interactable refuses the tap: Click returns false and High stays on.
    toggles[1]->interactable = false;
    EXPECT_FALSE(canvas.Click("Canvas/Choices/Medium"));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
}

TEST_F(ToggleGroupTest, ASetRaisesNoEventAndMayLeaveNoneOn) {
    toggles[1]->SetIsOn(true);
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    // Setting the last one off from code leaves the group with none on, which a tap on the active
    // toggle can't do.
    toggles[0]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(group->ActiveToggle(), nullptr);
    EXPECT_TRUE(events.empty());

    // From none on, a tap turns just that one on.
    EXPECT_TRUE(canvas.Click("Canvas/Choices/Medium"));
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(events, std::vector<std::string>{"Medium+"});
}

TEST_F(ToggleGroupTest, AToggleThatLeavesOrIsRemovedIsNoLongerAMember) {
    toggles[2]->SetGroup(nullptr);
    toggles[2]->SetIsOn(true);
    EXPECT_TRUE(canvas.Click("Canvas/Choices/Low"));
    // High is out of the group, so tapping Low doesn't turn it off and both are on together.
    EXPECT_EQ(States(), (std::vector<bool>{true, false, true}));
    // Alone again, it flips both ways.
    EXPECT_TRUE(canvas.Click("Canvas/Choices/High"));
    EXPECT_FALSE(toggles[2]->IsOn());

    choices.RemoveChild(*toggles[1]);
    // The vector holds plain pointers, so the removed toggle's entry goes too, before anything
    // reads through it.
    toggles.erase(toggles.begin() + 1);
    EXPECT_EQ(group->Toggles(), std::vector<Toggle*>{toggles[0]});
}

} // namespace
} // namespace talemoot::ui
