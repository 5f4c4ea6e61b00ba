/*
 * Tests three rogue features: a bonus action chosen from a dialog, a once-per-rest ability and an
 * added language. For the first two, a test sets the class levels, fetches the ability from the
 * rogue, calls Plan, presses a dialog button by index and reads the records sent. The language
 * feature is called directly and answers through the pending character change. Levels has to run
 * before an ability is fetched, since the class levels decide which abilities the rogue has and
 * what they offer.
 */
#include "features/CunningAction.h"
#include "features/RogueAbilities.h"
#include "features/StrokeOfLuck.h"
#include "rules/CharacterClassManager.h"
#include "support/AttackScene.h"
#include "support/EffectRecords.h"
#include "support/Records.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class RogueFeaturesTest : public ::testing::Test {
protected:
    RogueFeaturesTest() {
        scene.scene.maps.DelayedLoad("0", true);
        scene.scene.Frames(1);
    }
    // Replaces the whole list of class levels with a single rogue entry read from "key:value"
    // pairs split by semicolons, then lets the character work out its properties again.
    void Levels(std::string_view variables) {
        rogue.classLevels = {ClassLevel(*CharacterClassManager::rogue(), StringMap::Parse(variables))};
        rogue.UpdateProperties(ChangeData());
    }
    Strings SentLines() {
        const auto sent = scene.scene.TakeSent();
        return sent ? testing::RecordLines(*sent) : Strings{};
    }

    testing::AttackScene scene;
    PlayerCharacter& rogue = scene.Hero("hero-1", 0);
    DialogView& dialog = scene.scene.dialog;
};

TEST_F(RogueFeaturesTest, CunningActionOffersThreeActionsAndATapBesideOrCancelSendsNothing) {
    Levels("level:2");
    const auto cunning = rogue.GetAbility<CunningAction>();
    ASSERT_NE(cunning, nullptr);
    EXPECT_EQ(cunning->ShortDescription(), "Use bonus to dash, disengage, or hide.");
    cunning->Plan();
    EXPECT_EQ(dialog.Message(), "Cunning Action:");
    EXPECT_EQ(dialog.Buttons(), (Strings{"Dash", "Disengage", "Hide", "Cancel"}));
    EXPECT_TRUE(dialog.VerticalButtons());
    EXPECT_FALSE(dialog.InputFieldShown());
    dialog.CancelOnBackground();
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_EQ(SentLines(), Strings{});
    // Closing by a tap outside must not reach the ability as an unknown choice, which would leave
    // a report.
    EXPECT_EQ(scene.scene.env.Reports(), Strings{});
    cunning->Plan();
    dialog.Press(3);
    EXPECT_EQ(SentLines(), Strings{});

    scene.StartInitiative(rogue);
    // With no moves added before, the 6 expected below is what the dash alone brings.
    rogue.additionalMoves = 0;
    cunning->Plan();
    dialog.Press(0);
    const Strings dash = SentLines();
    ASSERT_EQ(dash.size(), 3u);
    EXPECT_EQ(dash[0], "modify bonus_used=True");
    EXPECT_EQ(dash[1], "modify additional_moves=6");
    EXPECT_EQ(dash[2], "chat used <i>Cunning Action</i> to dash.");

    // Reports pile up over the test, so the count before the call shows that exactly one is added.
    const std::size_t reports = scene.scene.env.Reports().size();
    // No button leads to 7, so the choice is passed in directly, past the dialog.
    cunning->ChoiceSelected(7, "");
    EXPECT_EQ(SentLines(), Strings{});
    ASSERT_EQ(scene.scene.env.Reports().size(), reports + 1);
    EXPECT_EQ(scene.scene.env.Reports().back(), "unknown choice: 7");
    const Strings notified = scene.scene.env.crashReporter.Messages();
    EXPECT_NE(std::ranges::find(notified, "unknown choice: 7"), notified.end())
        << "reported with notification";
}

TEST_F(RogueFeaturesTest, WithFastHandsCunningActionAlsoDoesSleightOfHandToolsAndObjects) {
    Levels("level:3;Roguish Archetype:Thief");
    // Dexterity 14 gives a modifier of +2, so the queued 11 becomes 13 for hiding and the queued 9
    // becomes 11 for sleight of hand.
    rogue.dexterity = 14;
    const auto cunning = rogue.GetAbility<CunningAction>();
    cunning->Plan();
    EXPECT_EQ(dialog.Buttons(), (Strings{"Dash", "Disengage", "Hide", "Sleight of Hand", "Thieves' Tools",
                                         "Use Object", "Cancel"}));
    // The three extra choices go in before Cancel, which moves from index 3 to 6.
    dialog.Press(6);
    EXPECT_EQ(SentLines(), Strings{});

    struct Case {
        int32_t button;
        std::vector<int32_t> dice;
        std::string chat;
    };
    for (const Case& c : {Case{1, {}, "chat used <i>Cunning Action</i> to disengage."},
                          Case{2, {11}, "chat used <i>Cunning Action</i> to hide. Rolled: 13"},
                          Case{3, {9}, "chat used <i>Cunning Action</i> to do sleight of hand. Rolled: 11"},
                          Case{4, {}, "chat used <i>Cunning Action</i> to use Thieves' Tools."},
                          Case{5, {}, "chat used <i>Cunning Action</i> to use item."}}) {
        // Cases that roll nothing queue nothing, so that no number is left over for the next case
        // to draw by mistake.
        for (const int32_t die : c.dice) {
            scene.random.QueueInts({die});
        }
        if (c.button == 1) {
            scene.random.QueueInts({100000060}); // the Disengage effect's id
        }
        cunning->Plan();
        dialog.Press(static_cast<std::size_t>(c.button));
        const Strings lines = SentLines();
        EXPECT_NE(std::ranges::find(lines, c.chat), lines.end()) << c.button << ": " << lines.back();
    }
}

TEST_F(RogueFeaturesTest, StrokeOfLuckIsUsedAtAnyTimeOnTheCurrentMapOnceBetweenRests) {
    Levels("level:20");
    // The constructor loaded map "0", so a rogue on "1" is off the current map, and that is the
    // reason given.
    rogue.mapId = "1";
    auto luck = rogue.GetAbility<StrokeOfLuck>();
    ASSERT_NE(luck, nullptr);
    EXPECT_EQ(luck->ReasonCantUse(), "Not in current map");
    rogue.mapId = "0";
    // Another creature's turn in initiative does not matter.
    scene.StartInitiative(scene.Creature("c-1", "Other", 3));
    EXPECT_EQ(luck->ReasonCantUse(), std::nullopt);

    luck->Plan();
    EXPECT_EQ(dialog.Message(),
              "Use Stroke of Luck to treat your last failed ability check as a roll of 20?");
    EXPECT_EQ(dialog.Buttons(), Strings{"OK"});
    dialog.CancelOnBackground();
    EXPECT_TRUE(dialog.IsShowing()) << "no tap-outside cancel";
    dialog.Press(0);
    const auto sent = scene.scene.TakeSent();
    ASSERT_TRUE(sent);
    // The use is remembered in the class level's own variables, as "Stroke of Luck:True" next to
    // the level.
    EXPECT_EQ(
        testing::RecordLines(*sent),
        (Strings{"modify", "modify Rogue=level:20;Stroke of Luck:True",
                 "chat used <i>Stroke of Luck</i> - their last failed ability check should be treated as "
                 "a roll of 20."}));
    // Applying the records is what brings the used mark to the rogue. The ability is then fetched
    // again, not reused from before the change.
    testing::ApplyModifies(scene.scene.open, *sent);
    EXPECT_EQ(rogue.GetAbility<StrokeOfLuck>()->ReasonCantUse(), "Already used");

    // At full hit points the rest has nothing to heal.
    rogue.hp = rogue.newHp = rogue.hpMax;
    std::vector<ChangeData> rest;
    rogue.ShortRest(rest);
    testing::ApplyModifies(scene.scene.open, rest);
    // The rest takes the mark out altogether and does not set it to false, so the text is back to
    // what Levels put in.
    EXPECT_EQ(rogue.classLevels.front().variables.ToString(), "level:20");
    EXPECT_TRUE(rogue.GetAbility<StrokeOfLuck>()->Available());
}

TEST_F(RogueFeaturesTest, ThievesCantJoinsThePendingLanguagesUnlessTheyNameItInAnyCase) {
    struct Case {
        std::optional<std::string> pending;
        std::string known;
        std::string result;
    };
    // No pending value and an empty one differ. With none, the known languages are the base, so
    // "common" becomes "common, thievesCant"; an empty pending value is itself the base, so
    // "common" is ignored and "thievesCant" stands alone. In the last case the name is found
    // despite its capitals, and the text is written back unchanged.
    for (const Case& c :
         {Case{std::nullopt, "", "thievesCant"}, Case{std::nullopt, "common", "common, thievesCant"},
          Case{"", "common", "thievesCant"}, Case{"elvish", "common", "elvish, thievesCant"},
          Case{std::nullopt, "Common, THIEVESCANT", "Common, THIEVESCANT"}}) {
        rogue.languages = c.known;
        ChangeData characterChange;
        if (c.pending) {
            characterChange.Set("languages", *c.pending, true);
        }
        std::vector<ChangeData> changes;
        RogueAbilities::thievesCant.Modify(rogue, nullptr, characterChange, changes);
        EXPECT_EQ(characterChange.Get("languages"), c.result) << c.known;
        // The result belongs in the character change, so no separate records may appear.
        EXPECT_TRUE(changes.empty());
    }
}

} // namespace
} // namespace talemoot
