/*
 * Checks the numbers and reasons a creature gives for saves, checks, speed, moving and acting.
 * Dice are scripted: a test queues them in the order they will be rolled, so the numbers in a
 * queue also show how many dice a roll takes. Rolls name what helped or hindered them, and the
 * tests compare these names as well as the values. Where several reasons forbid something, the
 * order in which they are asked is itself part of what is tested.
 */
#include "features/BarbarianAbilities.h"
#include "features/DwarfAbilities.h"
#include "features/RogueAbilities.h"
#include "play/Initiative.h"
#include "rules/Character.h"
#include "rules/Skill.h"
#include "support/CreatureScene.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::TestCreature;
using Reasons = std::vector<std::string>;

class CharacterChecksTest : public ::testing::Test {
protected:
    // A save of the creature with the dice given, in the order rolled: a d20 test rolls its
    // first die at once and both dice anew once it has advantage or disadvantage.
    SavingThrow Save(TestCreature& creature, AbilityType type, std::initializer_list<int32_t> dice,
                     std::optional<DamageType> damageType = std::nullopt,
                     std::optional<Condition> condition = std::nullopt) {
        random.QueueInts(dice);
        return creature.RollSave(type, damageType, 15, changes, condition);
    }

    testing::CreatureScene scene;
    testing::ScriptedRandom random;
    TestCreature& orc = scene.Place("100000001");
    // Handed to the rolls for the records they may produce; the tests that look at it expect none.
    std::vector<ChangeData> changes;
};

// Rounding goes down and not towards zero: 7 gives -1.5 and so -2, where plain integer division
// would give -1.
TEST(CharacterModifierTest, TheModifierIsHalfTheScoreAboveTenRoundedDown) {
    const std::pair<int32_t, int32_t> cases[] = {{1, -5}, {7, -2}, {8, -1}, {9, -1},
                                                 {10, 0}, {11, 0}, {20, 5}, {30, 10}};
    for (const auto& [score, modifier] : cases) {
        EXPECT_EQ(Character::ModifierFor(score), modifier) << score;
    }
}

TEST_F(CharacterChecksTest, AHelplessCreatureFailsStrengthAndDexteritySavesWhateverItRolls) {
    orc.newConditions = {Condition::paralyzed};
    // Even a 20 does not help: the failure is fixed by the condition. The same die passes for
    // Wisdom, which paralysis leaves alone.
    const SavingThrow dexterity = Save(orc, AbilityType::Dexterity, {20});
    EXPECT_TRUE(dexterity.autoFail);
    EXPECT_FALSE(dexterity.Success());
    const SavingThrow wisdom = Save(orc, AbilityType::Wisdom, {20});
    EXPECT_FALSE(wisdom.autoFail);
    EXPECT_TRUE(wisdom.Success());

    orc.newConditions = {Condition::stunned};
    EXPECT_TRUE(Save(orc, AbilityType::Strength, {20}).autoFail);
    EXPECT_TRUE(changes.empty());
}

// Reasons are counted against each other, two against one here, so a disadvantage remains. The
// first die, 20, is dropped for the pair 17 and 4, and the lower counts.
TEST_F(CharacterChecksTest, RestrainedAndSqueezedTwiceOutweighOneAdvantage) {
    orc.newConditions = {Condition::restrained};
    orc.squeezed = true;
    orc.features = {&DwarfAbilities::dwarvenResilience};
    const SavingThrow save = Save(orc, AbilityType::Dexterity, {20, 17, 4}, DamageType::Poison);
    EXPECT_EQ(save.roll->disadvantages, (Reasons{"restrained", "squeezed"}));
    EXPECT_EQ(save.roll->advantages, Reasons{"dwarven resilience"});
    EXPECT_TRUE(save.roll->Disadvantage());
    EXPECT_EQ(save.roll->Unmodified(), 4);
}

TEST_F(CharacterChecksTest, ASaveAgainstAConditionTakesTheAdvantagesOfferedAgainstIt) {
    const ConditionAdvantageAbility::Data brave{"Brave", {Condition::frightened}};
    orc.features = {&DwarfAbilities::dwarvenResilience, &brave};
    orc.SetName("Grok");

    const SavingThrow courage =
        Save(orc, AbilityType::Wisdom, {9, 9, 12}, std::nullopt, Condition::frightened);
    EXPECT_EQ(courage.roll->advantages, Reasons{"Brave"});
    EXPECT_EQ(courage.roll->Unmodified(), 12);
    EXPECT_TRUE(
        Save(orc, AbilityType::Wisdom, {9}, std::nullopt, Condition::charmed).roll->advantages.empty());
    // The name tells where the advantage came from: in capitals it is the feature offered against
    // the condition, in small letters, as in the test above, the one against poison damage.
    EXPECT_EQ(
        Save(orc, AbilityType::Constitution, {9}, DamageType::Poison, Condition::poisoned).roll->advantages,
        Reasons{"Dwarven Resilience"})
        << "against the poisoned condition the resilience counts once, as a feature of its own";

    // Immunity does not stop the roll; it is made as usual and reported as one that should not
    // have been asked for.
    orc.immunities = {Condition::frightened};
    orc.newConditions = {Condition::exhaustion1, Condition::exhaustion2, Condition::exhaustion3};
    const SavingThrow save = Save(orc, AbilityType::Wisdom, {9}, std::nullopt, Condition::frightened);
    EXPECT_EQ(save.roll->disadvantages, Reasons{"exhaustion lv3"});
    EXPECT_EQ(save.roll->advantages, Reasons{"Brave"});
    EXPECT_EQ(save.roll->numDice, 1) << "one reason each way";
    EXPECT_EQ(scene.env.Reports(),
              Reasons{"Grok is immune to frightened and should not be doing a saving throw here"});
}

TEST_F(CharacterChecksTest, AbilityChecksTakeArmourExhaustionAndFeatures) {
    orc.nonProficientArmor = true;
    // Armour hinders the Strength check, so 12 is dropped and the lower of 12 and 5 counts. The
    // Wisdom check below takes a single die.
    random.QueueInts({12, 12, 5});
    const auto armored = orc.NonproficientAbilityCheckRoll(AbilityType::Strength, changes);
    EXPECT_EQ(armored->disadvantages, Reasons{"nonproficient armor"});
    EXPECT_EQ(armored->Unmodified(), 5);
    random.QueueInts({12});
    EXPECT_EQ(orc.NonproficientAbilityCheckRoll(AbilityType::Wisdom, changes)->Unmodified(), 12);

    orc.nonProficientArmor = false;
    orc.newConditions = {Condition::exhaustion1};
    random.QueueInts({12, 12, 5});
    const auto tired = orc.NonproficientAbilityCheckRoll(AbilityType::Wisdom, changes);
    EXPECT_EQ(tired->disadvantages, Reasons{"Exhaustion"});
    EXPECT_EQ(tired->Unmodified(), 5);

    orc.newConditions = {};
    orc.strength = 19;
    // All three are present in the rolls that follow, and each shows up just where it applies: a
    // floor for the Strength total, a floor for the die of a proficient skill, an advantage on
    // initiative.
    orc.features = {&BarbarianAbilities::indomitableMight, &RogueAbilities::reliableTalent,
                    &BarbarianAbilities::feralInstinct};
    random.QueueInts({3});
    const auto might = orc.NonproficientAbilityCheckRoll(AbilityType::Strength, changes);
    EXPECT_EQ(might->Value(), 19) << "3 + 4 raised to the strength score";
    EXPECT_EQ(might->minimumValueReason, "Indomitable Might");

    orc.proficientSkills = {"Stealth"};
    // The 2 counts as 10 on the die itself, unlike the Strength floor above, which raises the
    // total.
    random.QueueInts({2});
    const auto stealth = orc.SkillRoll(Skill::stealth, changes);
    EXPECT_EQ(stealth->Unmodified(), 10);
    EXPECT_EQ(stealth->minimumReason, "Reliable Talent");
    random.QueueInts({2});
    EXPECT_EQ(orc.SkillRoll(Skill::arcana, changes)->Unmodified(), 2) << "not proficient";

    // The 1 is dropped and the higher of 8 and 14 counts, with nothing added.
    random.QueueInts({1, 8, 14});
    const Initiative initiative = orc.RollInitiative();
    EXPECT_EQ(initiative.rawRoll->advantages, Reasons{"Feral Instinct"});
    EXPECT_EQ(initiative.roll, 14);
    EXPECT_EQ(initiative.entity_id, orc.id);
    EXPECT_TRUE(changes.empty());
}

TEST_F(CharacterChecksTest, SpeedFollowsExhaustionFeaturesAndHolds) {
    struct Case {
        const char* what;
        int32_t base;
        OrderedSet<Condition> conditions;
        bool fastMovement;
        int32_t speed;
    };
    // The order of the steps shows in the row with exhaustion5: exhaustion brings 6 down to 0,
    // then fast movement adds 2. Grappled comes last and leaves 0 in spite of that bonus. Halving
    // 7 gives 3.
    const Case cases[] = {
        {"plain", 6, {}, false, 6},
        {"exhaustion2 halves", 6, {Condition::exhaustion1, Condition::exhaustion2}, false, 3},
        {"dropping the half square", 7, {Condition::exhaustion1, Condition::exhaustion2}, false, 3},
        {"exhaustion5 stops", 6, {Condition::exhaustion2, Condition::exhaustion5}, true, 2},
        {"fast movement", 6, {}, true, 8},
        {"grappled whatever else", 6, {Condition::grappled}, true, 0},
        {"restrained", 6, {Condition::restrained}, false, 0},
        {"never below 0", -3, {}, false, 0},
    };
    for (const Case& c : cases) {
        orc.baseSpeed = c.base;
        orc.newConditions = c.conditions;
        orc.features.clear();
        if (c.fastMovement) {
            orc.features.push_back(&BarbarianAbilities::fastMovement);
        }
        EXPECT_EQ(orc.Speed(), c.speed) << c.what;
    }
    orc.baseSpeed = 6;
    orc.newConditions = {};
    orc.features.clear();
    orc.additionalMoves = 6;
    orc.movesUsed = 10;
    // 6 of speed and 6 additional, less 10 used; with 13 used the result stays at 0 instead of -1.
    EXPECT_EQ(orc.MovesLeft(), 2);
    orc.movesUsed = 13;
    EXPECT_EQ(orc.MovesLeft(), 0);
}

// The reasons are brought in from the weakest to the strongest, mostly on top of those already
// there, so each answer shows that the new one is asked before the old.
TEST_F(CharacterChecksTest, WhyACreatureCannotMoveComesInOrder) {
    TestCreature& elf = scene.Place("100000002");
    const auto reason = [&](bool forced = false) {
        return orc.ReasonCantMove(forced).value_or("none");
    };
    EXPECT_EQ(reason(), "none") << "out of initiative";

    scene.open.game->current_initiative = orc.id;
    orc.movesUsed = 6;
    EXPECT_EQ(reason(), "none") << "its action is free for a dash";
    orc.actionUsed = true;
    EXPECT_EQ(reason(), "Moves used");
    EXPECT_EQ(reason(true), "none") << "forced";
    scene.open.game->current_initiative = elf.id;
    EXPECT_EQ(reason(), "Not your turn");
    orc.newConditions = {Condition::exhaustion5};
    EXPECT_EQ(reason(), "Speed 0");
    orc.newConditions = {Condition::restrained, Condition::stunned};
    EXPECT_EQ(reason(), "Stunned") << "stunned comes before restrained";
    orc.mapId = "1";
    EXPECT_EQ(reason(), "Not on current map");
    scene.maps.visibleMap = nullptr;
    EXPECT_EQ(reason(), "Not looking at current map");
    orc.newDead = true;
    EXPECT_EQ(reason(), "Dead");
    // Being forced gets past used moves, but not past death.
    EXPECT_FALSE(orc.CanMove(true));
}

TEST_F(CharacterChecksTest, WhyACreatureCannotActComesInOrder) {
    TestCreature& elf = scene.Place("100000002");
    const auto reason = [&](bool andIsTurn) {
        return orc.ReasonCantTakeActions(andIsTurn).value_or("none");
    };
    scene.open.game->current_initiative = elf.id;
    EXPECT_EQ(reason(false), "none");
    EXPECT_EQ(reason(true), "Not your turn");
    // It is still the elf's turn, so the answer shows that the condition is asked before the turn.
    orc.newConditions = {Condition::unconscious, Condition::incapacitated};
    EXPECT_EQ(reason(true), "Incapacitated");
    EXPECT_FALSE(orc.CanTakeTurn());
    orc.newConditions = {Condition::restrained};
    // CanTakeTurn does not look at whose turn it is: the elf still has the initiative here.
    EXPECT_TRUE(orc.CanTakeTurn()) << "restrained stops moving, not acting";
    orc.hp = 0;
    EXPECT_FALSE(orc.CanTakeTurn());
    // Moving goes by newDead, acting by dead. Nor does having no hit points give a reason here,
    // although it stops CanTakeTurn.
    orc.newDead = true;
    EXPECT_EQ(reason(false), "none") << "the committed flag counts here";
    orc.dead = true;
    EXPECT_EQ(reason(false), "Dead");
}

} // namespace
} // namespace talemoot
