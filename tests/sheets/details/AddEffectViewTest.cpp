/*
 * Drives the dialog that adds effects and conditions to a creature, and the rows that show them
 * and take them off again. A test opens the view on the ogre or builds a row for it, answers the
 * shared message dialog, and reads the records waiting to go out through Sent. Where the result on
 * the creature matters, Apply plays the sent records back as a received log before the test looks
 * at it.
 */
#include "sheets/details/AddEffectView.h"

#include "play/EffectManager.h"
#include "rules/Monster.h"
#include "screens/common/FlashView.h"
#include "sheets/details/EffectRows.h"
#include "support/DetailsPanel.h"
#include "support/LogScene.h"
#include "support/Records.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class AddEffectViewTest : public ::testing::Test {
protected:
    // Both dialogs need their host widgets before Connect and the first frame, and Answer later
    // searches the same dialogHost.
    AddEffectViewTest() {
        dialogView.AttachView(host);
        scene.dialog.AttachView(dialogHost);
        scene.Connect();
        scene.Frames(1);
    }

    // Answers the question now showing by typing the text and pressing button 0. A failed ASSERT
    // here leaves only this helper, so the calling test runs on with the dialog unanswered.
    void Answer(const std::string& text) {
        ASSERT_TRUE(scene.dialog.IsShowing());
        ASSERT_TRUE(scene.dialog.InputFieldShown()) << scene.dialog.Message();
        auto* input = dynamic_cast<ui::TextField*>(dialogHost.FindDescendant("Dialog/Panel/Input"));
        ASSERT_NE(input, nullptr);
        input->Edit(text);
        scene.dialog.Press(0);
    }
    std::vector<std::string> Sent() const { return testing::PendingRecordLines(scene.logs); }
    // Numbers each log one above the last, starting from 0, and then runs two frames so that the
    // records have reached the creature on return.
    void Apply(std::vector<ChangeData> records) {
        scene.logs.LogsRecieved({testing::LogScene::MakeLog(nextLog++, std::move(records))});
        scene.Frames(2);
    }

    // Members are destroyed in reverse order, so the two hosts outlive the scene whose views are
    // attached to them.
    ui::Widget host;
    ui::Widget dialogHost;
    testing::LogScene scene;
    FlashView& flash = scene.env.scene.Create<FlashView>();
    AddEffectView& dialogView = scene.env.scene.Create<AddEffectView>();
    Monster& ogre = scene.Make<Monster>("100000001", "Ogre");
    int32_t nextLog = 0;
};

TEST_F(AddEffectViewTest, TheButtonsAreSortedAndLeaveOutWhatTheCreatureHas) {
    AddEffectView::Show(ogre);
    EXPECT_TRUE(dialogView.ActiveSelf());
    EXPECT_EQ(dialogView.ButtonLabels(),
              (Strings{"Asleep", "Blinded", "Charmed", "Concentrating", "Deafened", "Exhaustion (increase)",
                       "Frightened", "Grappled", "Incapacitated", "Invisible", "Paralyzed", "Petrified",
                       "Poisoned", "Prone", "Restrained", "Unconscious"}));
    // Only the pending set is filled, which shows that the buttons follow newConditions. Two
    // levels of exhaustion still give one increase and one decrease button, not one per level.
    ogre.newConditions =
        OrderedSet<Condition>{Condition::prone, Condition::exhaustion1, Condition::exhaustion2};
    AddEffectView::Show(ogre);
    const Strings labels = dialogView.ButtonLabels();
    EXPECT_EQ(std::ranges::count(labels, "Prone"), 0);
    EXPECT_EQ(std::ranges::count(labels, "Exhaustion (decrease)"), 1);
    EXPECT_EQ(std::ranges::count(labels, "Exhaustion (increase)"), 1);

    scene.open.SignInAs(scene.open.ann);
    // The view is still open from the Show above. Without hiding it first, the last check could
    // not tell a refused Show from one that left the view alone.
    dialogView.Hide();
    AddEffectView::Show(ogre);
    EXPECT_EQ(scene.dialog.Message(), "Not allowed!");
    EXPECT_FALSE(dialogView.ActiveSelf());
}

TEST_F(AddEffectViewTest, ADurationMustBeAWholeNumberOfRoundsAboveNought) {
    AddEffectView::Show(ogre);
    for (const std::string refused : {"0", "-3", "ten"}) {
        // Every refused duration ends the exchange, so each round starts again from the question
        // of what is being concentrated on.
        dialogView.AddConcentrating();
        Answer("the bridge");
        EXPECT_EQ(scene.dialog.Message(), "How long will Ogre be concentrating on the bridge?\n(please input "
                                          "number of rounds, a round is 6 "
                                          "seconds)");
        Answer(refused);
        EXPECT_EQ(scene.dialog.Message(), "Duration must be a positive integer.") << refused;
        EXPECT_TRUE(Sent().empty()) << refused;
        EXPECT_TRUE(dialogView.ActiveSelf());
    }
    dialogView.AddConcentrating();
    Answer("the bridge");
    Answer("10");
    const Strings sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "chat is concentrating on <i>the bridge</i>.");
    EXPECT_FALSE(dialogView.ActiveSelf()) << "closed once taken";

    // Playing the sent records back is what gives the ogre the effect that the row needs.
    Apply(*scene.TakeSent());
    ASSERT_EQ(ogre.effects.size(), 1u);
    EffectRow row(ogre.id, *ogre.effects.front());
    row.Details();
    // Ten rounds of 6 seconds are 60 seconds, which the row words as 1 minute.
    EXPECT_NE(scene.dialog.Message().find("Duration: 1 minute\n"), std::string::npos)
        << scene.dialog.Message();
    EXPECT_EQ(scene.dialog.Buttons(), (Strings{"OK", "End Effect"}));
}

TEST_F(AddEffectViewTest, AConditionTheCreatureIsImmuneToSendsNothingAndSaysWhy) {
    ogre.conditionImmunities = {Condition::poisoned};
    AddEffectView::Show(ogre);
    // Immunity is an ordinary answer to the user, so it may flash a message but must not add to
    // the fault reports.
    const std::size_t reports = scene.env.Reports().size();
    dialogView.AddCondition(Condition::poisoned);
    EXPECT_EQ(flash.Messages(), Strings{"Ogre is immune to poisoned."});
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(scene.env.Reports().size(), reports) << "no fault";
    EXPECT_TRUE(dialogView.ActiveSelf());

    dialogView.AddCondition(Condition::prone);
    EXPECT_EQ(Sent(), Strings{"modify add_conditions=prone"});
    EXPECT_FALSE(dialogView.ActiveSelf());
}

TEST_F(AddEffectViewTest, AConditionRowShowsItsRuleAndTheGmRemovesIt) {
    ogre.conditions = ogre.newConditions = OrderedSet<Condition>{Condition::prone};
    ConditionRow row(ogre.id, Condition::prone);
    row.Details();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the condition's name.
    EXPECT_EQ(scene.dialog.Message().rfind("<b>prone</b>\n", 0), 0u) << scene.dialog.Message();
    ASSERT_EQ(scene.dialog.Buttons(), (Strings{"OK", "Remove Condition"}));
    scene.dialog.Press(1);
    EXPECT_EQ(scene.dialog.Message(), "Are you sure you want to end the condition: <i>prone</i>?");
    const auto& buttons = scene.dialog.Buttons();
    // Confirm is found by its label, so the order of the buttons in the question does not matter.
    scene.dialog.Press(static_cast<std::size_t>(std::ranges::find(buttons, "Confirm") - buttons.begin()));
    EXPECT_EQ(Sent(), Strings{"modify remove_conditions=prone"});

    scene.open.SignInAs(scene.open.ann);
    ConditionRow seen(ogre.id, Condition::prone);
    seen.Details();
    EXPECT_EQ(scene.dialog.Buttons(), Strings{"OK"});
}

} // namespace
} // namespace talemoot
