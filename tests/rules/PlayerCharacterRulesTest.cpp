/*
 * Checks how class features change a character's rolls, resistances and rest records. Levels gives
 * the hero one class with chosen variables, then the test asks the hero for a modifier, a roll or
 * an ability object. The features read their choices and use counters from the class level's
 * variables, so a test sets up a feature by writing text there. Dice come from a scripted queue,
 * which has to be filled before the roll that uses it.
 */
#include "features/BarbarianAbilities.h"
#include "features/FighterAbilities.h"
#include "features/Indomitable.h"
#include "play/CreatureEffects.h"
#include "rules/Armor.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/PlayerCharacter.h"
#include "rules/Skill.h"
#include "rules/ToolType.h"
#include "spells/Spellcasting.h"
#include "support/LogScene.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class PlayerCharacterRulesTest : public ::testing::Test {
protected:
    // Gives the hero one class level with those variables and drops its ability list.
    void Levels(const CharacterClass* ofClass, int32_t level,
                std::vector<std::pair<std::string, std::string>> picks = {}) {
        ClassLevel classLevel(*ofClass);
        classLevel.SetLevel(level);
        for (const auto& [key, value] : picks) {
            // Picks such as a fighting style, an archetype or a number of uses are all stored as
            // plain text in the same place.
            classLevel.variables.Set(key, value);
        }
        hero.classLevels = {classLevel};
        // An empty record changes no field but makes the hero forget its built abilities. Without
        // it the next query could answer from the previous class.
        hero.UpdateProperties(ChangeData());
    }
    Strings Advantages(AbilityType type) {
        random.QueueInts({10});
        // Returns the reasons for advantage, not the result, so the queued 10 merely has to be
        // there for the die.
        return hero.RollSave(type)->advantages;
    }

    // The scene comes first because the two references below are created in it during
    // construction.
    testing::LogScene scene;
    testing::ScriptedRandom random;
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    PlayerCharacter& hero = scene.Make<PlayerCharacter>("hero-1", "Hero");
};

TEST_F(PlayerCharacterRulesTest, HalfBonusesGoOnlyToWhatTheCharacterIsNotProficientIn) {
    hero.dexterity = 14;
    Levels(CharacterClassManager::fighter(), 7, {{"Martial Archetype", "champion"}});
    ASSERT_TRUE(hero.HasAbility(FighterAbilities::remarkableAthlete));
    // Dexterity 14 gives 2 and level 7 a bonus of 3. Remarkable Athlete adds half of that rounded
    // up, 2 + 2 = 4; with proficiency the full bonus replaces the half, 2 + 3 = 5. Wisdom is not
    // covered by the feature and stays 0.
    EXPECT_EQ(hero.Modifier(AbilityType::Dexterity, false, false), 4);
    EXPECT_EQ(hero.Modifier(AbilityType::Dexterity, true, false), 5);
    EXPECT_EQ(hero.Modifier(AbilityType::Wisdom, false, false), 0);
    EXPECT_EQ(hero.AC(), 14);

    Levels(CharacterClassManager::bard(), 5);
    hero.proficiencies = {"Dexterity save", "stealth"};
    EXPECT_EQ(hero.AbilityCheckModifier(AbilityType::Wisdom, false, false), 2);
    // Proficient, so the full bonus applies once and no half is put on top: 2 + 3 = 5.
    EXPECT_EQ(hero.GetSkillModifier(Skill::stealth), 5);
    EXPECT_EQ(hero.GetSkillModifier(Skill::arcana), 2);
    random.QueueInts({10, 10});
    EXPECT_EQ(hero.RollSave(AbilityType::Dexterity)->Value(), 15);
    EXPECT_EQ(hero.RollSave(AbilityType::Strength)->Value(), 12);
}

TEST_F(PlayerCharacterRulesTest, ExpertiseDoublesTheBonusOnlyWhereTheCharacterIsProficient) {
    hero.dexterity = 14;
    Levels(CharacterClassManager::rogue(), 1, {{"Expertise", "Stealth,thieves' tools,Arcana"}});
    hero.proficiencies = {"stealth", "thieves' tools"};
    EXPECT_TRUE(hero.HasExpertise("stealth"));
    // Doubled bonus at level 1: 2 + 2 * 2 = 6. Arcana is picked for expertise as well, but without
    // proficiency there is nothing to double and it stays 0.
    EXPECT_EQ(hero.GetSkillModifier(Skill::stealth), 6);
    EXPECT_EQ(hero.GetSkillModifier(Skill::arcana), 0);
    EXPECT_EQ(hero.GetToolModifier(ToolType::thievesTools, AbilityType::Dexterity), 6);

    // Reliable Talent lifts every die of a proficient tool check to 10.
    Levels(CharacterClassManager::rogue(), 11);
    std::vector<ChangeData> changes;
    // The 3 counts as 10, and 2 for Dexterity and 4 for level 11 make 16. The new level was given
    // no Expertise, so the bonus is not doubled. The drum is not a proficient tool and keeps its 3
    // + 2 = 5.
    random.QueueInts({3});
    EXPECT_EQ(hero.ToolRoll(ToolType::thievesTools, AbilityType::Dexterity, changes)->Value(), 16);
    random.QueueInts({3});
    EXPECT_EQ(hero.ToolRoll(ToolType::drum, AbilityType::Dexterity, changes)->Value(), 5);
}

TEST_F(PlayerCharacterRulesTest, RageAndDangerSenseNeedTheRightArmourAndSenses) {
    Levels(CharacterClassManager::barbarian(), 2);
    hero.effects.push_back(std::make_unique<RageEffect>());
    EXPECT_EQ(Advantages(AbilityType::Strength), (Strings{"Rage"}));
    EXPECT_EQ(Advantages(AbilityType::Dexterity), (Strings{"Danger Sense"}));
    EXPECT_EQ(hero.Resistances(),
              (std::vector<DamageType>{DamageType::Piercing, DamageType::Bludgeoning, DamageType::Slashing}));

    Armor& plate = scene.Make<Armor>("plate-1", "Plate");
    plate.type = Armor::Type::heavy;
    // Worn through a record, as in play. Heavy armour takes away both the advantage and the
    // resistances, although the rage effect is still on the hero.
    hero.UpdateProperties(testing::LogScene::Modify(hero.id, "equip", "plate-1"));
    EXPECT_TRUE(Advantages(AbilityType::Strength).empty());
    EXPECT_TRUE(hero.Resistances().empty());

    for (const Condition condition : {Condition::deafened, Condition::unconscious}) {
        // Replaces the set, so each condition is tried alone.
        hero.newConditions = {condition};
        EXPECT_TRUE(Advantages(AbilityType::Dexterity).empty()) << EnumName(condition);
    }
}

TEST_F(PlayerCharacterRulesTest, EachFeatureGivesItsOwnLiveAbility) {
    Levels(CharacterClassManager::wizard(), 1);
    const auto spellcasting = hero.GetAbility<Spellcasting>();
    ASSERT_NE(spellcasting, nullptr);
    // The ability points at the hero's own class level, not at a copy. It must not be read again
    // once the class levels have been assigned anew, as the next call to Levels does.
    EXPECT_EQ(spellcasting->classLevel, &hero.classLevels.front());
    EXPECT_TRUE(spellcasting->SpellAbilities().empty());

    Levels(CharacterClassManager::fighter(), 1, {{FighterAbilities::fightingStyle.name, "Archery"}});
    EXPECT_EQ(hero.GetAbility<Spellcasting>(), nullptr);
    EXPECT_TRUE(FighterAbilities::HasFightingStyle(hero, "Archery"));
    EXPECT_FALSE(FighterAbilities::HasFightingStyle(hero, "Defense"));
}

TEST_F(PlayerCharacterRulesTest, IndomitableUsesGrowWithTheFighterAndRefuseADoubleFailure) {
    struct Case {
        int32_t level;
        const char* used;
        int32_t available;
        bool canUse;
    };
    SavingThrow failed;
    // Out of reach for the dice used here, so each roll is a failure and CanUse depends on the
    // uses alone.
    failed.dc = 30;
    for (const Case& each : {Case{12, "0", 1, true}, Case{12, "1", 1, false}, Case{13, "1", 2, true},
                             Case{17, "2", 3, true}, Case{17, "3", 3, false}}) {
        random.QueueInts({5});
        failed.roll = D20Roll::Do(0);
        Levels(CharacterClassManager::fighter(), each.level,
               {{"Martial Archetype", "champion"}, {"Indomitable", each.used}});
        const auto indomitable = hero.GetAbility<Indomitable>();
        ASSERT_NE(indomitable, nullptr) << each.level;
        // The number the level grants, not what remains: 1 at level 12, 2 at 13 and 3 at 17. A use
        // is left while the stored count is below it, so at 17 a count of 2 still allows one and 3
        // does not.
        EXPECT_EQ(indomitable->NumAvailable(), each.available) << each.level;
        EXPECT_EQ(indomitable->CanUse(failed), each.canUse) << each.level << " " << each.used;
    }
    // Both dice of a save with disadvantage failed: no reroll, though uses are left.
    Levels(CharacterClassManager::fighter(), 17, {{"Martial Archetype", "champion"}});
    random.QueueInts({4, 6, 3});
    failed.roll = D20Roll::Do(0);
    // Added after the roll was made, and still taken into account: both dice then miss the 30.
    failed.roll->disadvantages.emplace_back("restrained");
    EXPECT_TRUE(failed.MultipleRollsFailed());
    EXPECT_FALSE(hero.GetAbility<Indomitable>()->CanUse(failed));
}

TEST_F(PlayerCharacterRulesTest, RestsEndWithOneRecordOfTheFeaturesCounters) {
    hero.hp = hero.newHp = hero.hpMax = 12;
    Levels(CharacterClassManager::fighter(), 9, {{"Martial Archetype", "champion"}, {"Indomitable", "1"}});
    std::vector<ChangeData> changes;
    hero.ShortRest(changes);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().Get("type"), "modify");
    // A short rest leaves Indomitable spent, so its last record has no entry for the class.
    EXPECT_EQ(changes.back().Get("Fighter"), std::nullopt);

    changes.clear();
    hero.LongRest(changes);
    ASSERT_FALSE(changes.empty());
    // After a long rest the whole class text is sent, with the counter gone and the archetype
    // kept.
    EXPECT_EQ(changes.back().Get("Fighter"), "level:9;Martial Archetype:champion");
    EXPECT_EQ(scene.env.Reports(), Strings{});
}

} // namespace
} // namespace talemoot
