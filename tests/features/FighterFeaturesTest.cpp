/*
 * Checks three fighter features through the records they send: a heal, an extra action and a
 * choice of fighting style. Uses are counted in the class level's text, so the tests set that
 * text, ask whether the feature may be used, use it, and read the new text from the records.
 * Nothing changes on the hero until those records are applied, and a rest likewise only answers
 * with changes. The tests therefore fetch an ability again after applying records or setting new
 * levels.
 */
#include "features/ActionSurge.h"
#include "features/FighterAbilities.h"
#include "features/SecondWind.h"
#include "play/TargetSelector.h"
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

class FighterFeaturesTest : public ::testing::Test {
protected:
    // The fighter's class level gets those variables, as a record that comes back would set them.
    void Levels(std::string_view variables) {
        // Replaces the whole list, so each call starts from just the text given and no earlier
        // counter survives. The update then refreshes the hero from the new level.
        hero.classLevels = {ClassLevel(*CharacterClassManager::fighter(), StringMap::Parse(variables))};
        hero.UpdateProperties(ChangeData());
    }
    std::vector<ChangeData> Sent() { return scene.scene.TakeSent().value_or(std::vector<ChangeData>{}); }
    // Only gathers the changes of a rest. The hero stays as it was until a caller applies them, so
    // a short and a long rest can be tried in turn from the same state.
    std::vector<ChangeData> Rest(bool longRest) {
        std::vector<ChangeData> changes;
        if (longRest) {
            hero.LongRest(changes);
        } else {
            hero.ShortRest(changes);
        }
        return changes;
    }

    testing::AttackScene scene;
    PlayerCharacter& hero = scene.Hero("hero-1", 0);
};

TEST_F(FighterFeaturesTest, SecondWindHealsD10PlusTheFighterLevelOnceBetweenRests) {
    Levels("level:5");
    hero.hpMax = 30;
    hero.hp = hero.newHp = 10;
    auto secondWind = hero.GetAbility<SecondWind>();
    ASSERT_NE(secondWind, nullptr);
    EXPECT_EQ(secondWind->ShortDescription(), "Regain hit points");
    EXPECT_EQ(secondWind->ActionTime(), ActiveAbility::bonusAction);
    EXPECT_FALSE(secondWind->Harmful());
    EXPECT_EQ(secondWind->ReasonCantUse(), std::nullopt);

    // The die shows 7 and the fighter's level adds 5, so 12 hit points come back and 10 becomes
    // 22, still below the maximum of 30.
    scene.random.QueueInts({7});
    // The feature works on its user, so it accepts a use without a selection.
    secondWind->TargetSelected(nullptr);
    const std::vector<ChangeData> sent = Sent();
    const Strings lines = testing::RecordLines(sent);
    ASSERT_EQ(lines.size(), 3u) << lines.front();
    EXPECT_EQ(lines[0], "modify Fighter=level:5;Second Wind:1");
    EXPECT_EQ(lines[1], "chat regained 12 hp from Second Wind.");
    EXPECT_EQ(sent[1].Get("rolls"), "1d10+5: 7+5 = 12");
    EXPECT_EQ(lines[2], "modify hp=22");
    testing::ApplyModifies(scene.scene.open, sent);
    // The applied record holds Second Wind:1, and a newly fetched ability sees the single use as
    // spent.
    EXPECT_EQ(hero.GetAbility<SecondWind>()->ReasonCantUse(), "Already used");

    // Both rests clear the mark; unhurt, the fighter spends no hit dice.
    hero.hp = hero.newHp = hero.hpMax;
    for (const bool longRest : {false, true}) {
        const std::vector<ChangeData> rested = Rest(longRest);
        ASSERT_FALSE(rested.empty());
        // The class record comes last among the changes of a rest. The counter is taken out of the
        // text, not set to 0.
        EXPECT_EQ(rested.back().Get("Fighter"), "level:5") << longRest;
    }
    // This time the rest is applied, so the use is free again and the bonus action is the only
    // thing left that can block it.
    testing::ApplyModifies(scene.scene.open, Rest(false));
    scene.StartInitiative(hero);
    EXPECT_EQ(hero.GetAbility<SecondWind>()->ReasonCantUse(), std::nullopt);
    hero.bonusUsed = true;
    EXPECT_EQ(hero.GetAbility<SecondWind>()->ReasonCantUse(), "Bonus action already used");
}

TEST_F(FighterFeaturesTest, SecondWindAtFullHitPointsAsksFirstAndACancelSendsNothing) {
    Levels("level:1");
    hero.hpMax = hero.hp = hero.newHp = 12;
    const auto secondWind = hero.GetAbility<SecondWind>();
    secondWind->Plan();
    ASSERT_TRUE(scene.scene.dialog.IsShowing());
    EXPECT_EQ(scene.scene.dialog.Message(),
              "You are already at full HP, are you sure you want to use second wind?");
    EXPECT_EQ(scene.scene.dialog.Buttons(), (Strings{"Confirm", "Cancel"}));
    // Buttons are pressed by their place in the list above: 1 is Cancel and 0 is Confirm.
    scene.scene.dialog.Press(1);
    EXPECT_FALSE(TargetSelector::Enabled());
    EXPECT_FALSE(scene.scene.TakeSent());

    secondWind->Plan();
    scene.scene.dialog.Press(0);
    EXPECT_TRUE(TargetSelector::Enabled()) << "the confirmed use is aimed";

    // Hurt, it goes to its aim at once.
    TargetSelector::Instance()->Cancel();
    hero.hp = hero.newHp = 11;
    // An unchanged number of dialogs shows that no question was asked at 11 of 12 hit points.
    const std::size_t shown = scene.scene.dialog.History().size();
    hero.GetAbility<SecondWind>()->Plan();
    EXPECT_EQ(scene.scene.dialog.History().size(), shown);
    EXPECT_TRUE(TargetSelector::Enabled());
}

TEST_F(FighterFeaturesTest, ActionSurgeGivesTheSpentActionBackWhileUsesAreLeft) {
    struct Case {
        const char* variables;
        bool inInitiative;
        std::optional<std::string> reason;
    };
    // Level 2 gives one use and level 17 gives two, so a count of 1 exhausts the first and leaves
    // one to the second. Outside initiative the action isn't spent, and there is nothing to give
    // back.
    for (const Case& c :
         {Case{"level:2", false, "Action already available"}, Case{"level:2", true, std::nullopt},
          Case{"level:2;Action Surge:1", true, "Out of charges"},
          Case{"level:17;Action Surge:1", true, std::nullopt},
          Case{"level:17;Action Surge:2", true, "Out of charges"}}) {
        Levels(c.variables);
        if (c.inInitiative) {
            scene.StartInitiative(hero);
            hero.actionUsed = true;
        } else {
            // Both branches set the initiative and the flag outright, so no row depends on what
            // the one before it left behind.
            scene.scene.open.game->current_initiative = "none";
            hero.actionUsed = false;
        }
        const auto surge = hero.GetAbility<ActionSurge>();
        ASSERT_NE(surge, nullptr) << c.variables;
        EXPECT_EQ(surge->ReasonCantUse(), c.reason) << c.variables << " " << c.inInitiative;
    }

    Levels("level:17;Action Surge:1");
    scene.StartInitiative(hero);
    hero.actionUsed = true;
    const auto surge = hero.GetAbility<ActionSurge>();
    EXPECT_EQ(surge->NumUsed(), 1);
    // This is the total number of uses at this level, not what remains: with one of two spent it
    // still says 2.
    EXPECT_EQ(surge->NumAvailable(), 2);
    EXPECT_EQ(surge->ActionTime(), ActiveAbility::free);
    surge->TargetSelected(nullptr);
    // One record both frees the action and raises the counter, so the two take effect together.
    EXPECT_EQ(
        testing::RecordLines(Sent()),
        (Strings{"modify action_used=False Fighter=level:17;Action Surge:2", "chat used Action Surge."}));
    // The sent records were not applied, so the hero still holds a count of 1 here, and either
    // rest clears it.
    for (const bool longRest : {false, true}) {
        EXPECT_EQ(Rest(longRest).back().Get("Fighter"), "level:17") << longRest;
    }
}

TEST_F(FighterFeaturesTest, AChampionWhoChoseArcheryIsOfferedTheOtherFourStylesAtTen) {
    const auto names = [](const std::vector<const CustomizedPassiveAbilityData::IChoice*>& options) {
        Strings named;
        for (const auto* option : options) {
            named.push_back(option->Name());
        }
        return named;
    };
    // A fresh class level without any pick, and no character, leaves all five styles on offer.
    const ClassLevel fresh(*CharacterClassManager::fighter(), StringMap::Parse("level:0"));
    EXPECT_EQ(names(FighterAbilities::fightingStyle.AvailableChoices(&fresh, nullptr)),
              (Strings{"Archery", "Defense", "Dueling", "Great Weapon Fighting", "Two-Weapon Fighting"}));
    for (const auto* option : FighterAbilities::fightingStyle.choices) {
        EXPECT_FALSE(option->Description().value_or("").empty()) << option->Name();
    }

    Levels("level:9;Martial Archetype:champion;Fighting Style:Archery");
    const ClassLevel& champion = hero.classLevels.front();
    // Works on a copy, so the hero's own class level stays at 9 and still serves as the state
    // before the new pick.
    ClassLevel next = champion;
    next.SetLevel(10);
    // The lists compare pointers, so the ability gained at 10 must be the very same data object
    // that gave the first style, not one with equal contents.
    EXPECT_EQ(next.NewAbilitiesForCurrentLevel(),
              (std::vector<const AbilityData*>{&FighterAbilities::fightingStyle}));
    EXPECT_EQ(names(FighterAbilities::fightingStyle.AvailableChoices(&champion, &hero)),
              (Strings{"Defense", "Dueling", "Great Weapon Fighting", "Two-Weapon Fighting"}));
    // The first list picks Archery anew although the class level holds it. In the second, Defense
    // is the new pick and Archery is the earlier one that follows it, so it passes.
    EXPECT_EQ(FighterAbilities::fightingStyle.Validate({"Archery", "Archery"}, &champion, &hero),
              "Can't choose Archery twice.");
    EXPECT_EQ(FighterAbilities::fightingStyle.Validate({"Defense", "Archery"}, &champion, &hero),
              std::nullopt);

    // The second pick joins the first in the one stored list.
    Levels("level:10;Martial Archetype:champion;Fighting Style:Defense,Archery");
    EXPECT_TRUE(FighterAbilities::HasFightingStyle(hero, "Archery"));
    EXPECT_TRUE(FighterAbilities::HasFightingStyle(hero, "Defense"));
    // A style that was never picked must not be found, which rules out an answer that is true for
    // every name.
    EXPECT_FALSE(FighterAbilities::HasFightingStyle(hero, "Dueling"));
}

} // namespace
} // namespace talemoot
