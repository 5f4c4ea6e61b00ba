/*
 * Drives the dialog that splits a stack in two, through its text inputs, its slider and its Split
 * call. The left input is what stays and the right one what goes into the new stack; editing one
 * side sets the other, and the slider stands at the right-hand count. Splitting sends one log with
 * two changes, a lower count for the old stack and a placement for the new one. The later tests
 * change or remove the stack while the dialog is open, or have the send refused.
 */
#include "sheets/inventory/SplitView.h"

#include "support/CatalogueRoom.h"
#include "support/PhoneCanvas.h"
#include "ui/Slider.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// The dialog on a phone, over a stack of coins that the hero carries.
class SplitViewTest : public testing::CatalogueRoom {
protected:
    SplitViewTest() {
        view.AttachView(phone.canvas);
        scene.dialog.AttachView(phone.canvas);
        // The two hit point values differ so that the split test can tell which of them the new
        // stack receives.
        stack.hpMax = 4;
        stack.hp = 1;
        ActAsAnn();
        scene.Frames(1);
    }
    // This is the same coin on every call, with its count set anew, so a second call in one test
    // changes the stack already in use.
    Entity& Stack(int32_t count) {
        stack.count = count;
        stack.SetParent(&hero);
        return stack;
    }
    // The inputs and the slider, as "left right slider".
    std::string Shows() const {
        return view.leftText->Text() + " " + view.rightText->Text() + " " +
               std::to_string(static_cast<int>(view.slider->Value()));
    }

    SplitView& view = scene.env.scene.Create<SplitView>();
    testing::PhoneCanvas phone;
    Entity& stack = Place("coin");
};

TEST_F(SplitViewTest, OpensHalfwayAndTypedCountsAreHeldWithinTheStack) {
    SplitView::Show(Stack(5));
    ASSERT_TRUE(view.Shown());
    EXPECT_EQ(view.title->Text(), "Splitting: " + stack.Name());
    // Half of 5 rounds down to 2 for the new stack and leaves 3. The slider runs from 1 to 5 - 1 =
    // 4, so neither side can be left with nothing.
    EXPECT_EQ(Shows(), "3 2 2");
    EXPECT_EQ(view.slider->MinValue(), 1);
    EXPECT_EQ(view.slider->MaxValue(), 4);

    // Counts are held within 1 and 4 and the other side is 5 minus the result. A 9 on the left
    // becomes 4 and leaves 1; a 0 on the left counts as 1 and leaves 4, though the text keeps the
    // 0. The rows run on one open dialog, so each starts from what the last one left.
    struct Case {
        const char* field;
        const char* typed;
        const char* shows;
    };
    // Typed text below one stays as typed; above the most it is rewritten; no number, or one beyond
    // 32 bits, counts as 0.
    for (const Case& c : {Case{"left", "0", "0 4 4"}, Case{"left", "9", "4 1 1"}, Case{"left", "2", "2 3 3"},
                          Case{"right", "9", "1 4 4"}, Case{"right", "-3", "4 -3 1"},
                          Case{"left", "99999999999", "99999999999 4 4"},
                          Case{"right", "99999999999", "4 99999999999 1"}, Case{"right", "x", "4 x 1"}}) {
        ui::TextField& field = std::string(c.field) == "left" ? *view.leftText : *view.rightText;
        field.Edit(c.typed);
        EXPECT_EQ(Shows(), c.shows) << c.field << " " << c.typed;
    }

    view.rightText->Edit("");
    // Text that is no number stays while it is typed, as the x above does. Ending the edit writes
    // the count it stands for, here the least allowed.
    view.EndEditRight();
    EXPECT_EQ(view.rightText->Text(), "1");
}

TEST_F(SplitViewTest, AStackOfTwoAllowsOnlyOneAndOne) {
    SplitView::Show(Stack(2));
    EXPECT_EQ(Shows(), "1 1 1");
    // In a stack of two the least and the most are both 1, so the 5 is written back as 1.
    view.leftText->Edit("5");
    EXPECT_EQ(Shows(), "1 1 1");
}

TEST_F(SplitViewTest, SplittingSendsTheSmallerStackThenAFullCopyInTheSameHolder) {
    SplitView::Show(Stack(5));
    view.Split();
    const Strings sent = Sent();
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[0], "modify count=3");
    const ChangeData& copy = scene.logs.pendingLog->changes[1];
    EXPECT_EQ(copy.Get("type"), "place");
    EXPECT_EQ(copy.Get("count"), "2");
    // The new stack gets the full hit points of 4, not the 1 that the old stack has left.
    EXPECT_EQ(copy.Get("hp"), "4");
    EXPECT_EQ(copy.Get("parent_id"), hero.id);
    EXPECT_EQ(copy.Get("model"), stack.model);
    ASSERT_TRUE(copy.Get("entity_id").has_value());
    // The new stack needs an id of its own; with the old one the placement would name the stack it
    // was taken from.
    EXPECT_NE(*copy.Get("entity_id"), stack.id);
    EXPECT_FALSE(view.Shown());
}

TEST_F(SplitViewTest, SplitReadsTheStackAsItIsNow) {
    SplitView::Show(Stack(5));
    view.slider->SetValue(4);
    // Another device took most of the stack meanwhile.
    stack.count = 3;
    // The 4 on the slider no longer fits a stack of 3, so the new stack is held to 3 - 1 = 2 and 1
    // stays.
    view.Split();
    EXPECT_EQ(Sent().at(0), "modify count=1");
    EXPECT_EQ(scene.logs.pendingLog->changes[1].Get("count"), "2");
}

TEST_F(SplitViewTest, AStackOfOneOrAGoneStackIsNotSplit) {
    SplitView::Show(Stack(1));
    EXPECT_FALSE(view.Shown());
    EXPECT_EQ(scene.dialog.Message(), "can't split a stack of one item");

    // The deleting pass comes last, since the fixture's stack is gone from the models after it.
    for (const bool gone : {false, true}) {
        SplitView::Show(Stack(4));
        if (gone) {
            ChangeData deletion;
            deletion.Set("type", "delete");
            deletion.Set("entity_id", stack.id);
            scene.open.models.ProcessDelete(nullptr, deletion);
        } else {
            stack.count = 1;
        }
        // The open dialog does not react when its stack shrinks or disappears. Split finds out,
        // sends nothing, gives the message and closes.
        ASSERT_TRUE(view.Shown());
        view.Split();
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(scene.dialog.Message(), "can't split a stack of one item") << gone;
        EXPECT_FALSE(view.Shown());
        if (gone) {
            break;
        }
    }
}

TEST_F(SplitViewTest, ARefusedSendKeepsTheDialogOpen) {
    SplitView::Show(Stack(5));
    // A log that is already pending makes the send fail. The dialog then stays open, so the chosen
    // counts are not lost.
    scene.logs.pendingLog.emplace();
    view.Split();
    EXPECT_TRUE(view.Shown());
}

} // namespace
} // namespace talemoot
