/*
 * Checks a passive ability whose picks a player makes from a fixed list and keeps as
 * comma-separated text under the ability's own name. The tests follow that text from where it is
 * read, a class level or else the character, through the choices still on offer and the check of a
 * new list, to the ability object that carries the picks. Two data objects over the same three
 * choices differ only in whether a pick may repeat, so a different answer from them comes from
 * that flag.
 */
#include "features/CustomizedPassiveAbilityData.h"

#include "features/BardAbilities.h"
#include "features/CustomizedPassiveAbility.h"
#include "features/RogueAbilities.h"
#include "rules/CharacterClassManager.h"
#include "rules/PlayerCharacter.h"
#include "support/ChoiceNames.h"
#include "support/LogScene.h"
#include "support/TestCreature.h"
#include "sync/ChangeData.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

using testing::ChoiceNames;

class CustomizedPassiveAbilityDataTest : public ::testing::Test {
protected:
    testing::LogScene scene;
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    PlayerCharacter& hero = scene.Make<PlayerCharacter>("hero-1", "Hero");
    // The data objects below hold the addresses of these choices, so the choices must be declared
    // first and live as long as they do.
    const CustomizedPassiveAbilityData::Choice a{"A"}, b{"B", "The second."}, c{"C"};
    const CustomizedPassiveAbilityData once{"Once", {&a, &b, &c}, 2, false};
    const CustomizedPassiveAbilityData again{"Again", {&a, &b, &c}, 2, true};
};

TEST_F(CustomizedPassiveAbilityDataTest, PicksComeFromTheClassLevelElseTheCharacter) {
    hero.variables.Set("Once", "C");
    const ClassLevel level(*CharacterClassManager::rogue(), StringMap::Parse("level:3;Once:A,B"));
    EXPECT_EQ(once.ChoicesMade(&level, &hero), (Strings{"A", "B"}));
    EXPECT_EQ(once.ChoicesMade(nullptr, &hero), Strings{"C"});
    EXPECT_EQ(once.ChoicesMade(nullptr, nullptr), Strings{});
    // A class level without the key does not fall back to the character.
    const ClassLevel bare(*CharacterClassManager::rogue(), StringMap::Parse("level:3"));
    EXPECT_EQ(once.ChoicesMade(&bare, &hero), Strings{});

    // Refused repeats leave earlier picks out of the offer; allowed ones keep every option.
    EXPECT_EQ(ChoiceNames(once.AvailableChoices(&level, &hero)), Strings{"C"});
    // With no class level the hero's own C counts as the earlier pick, which leaves A and B.
    EXPECT_EQ(ChoiceNames(once.AvailableChoices(nullptr, &hero)), (Strings{"A", "B"}));
    EXPECT_EQ(ChoiceNames(again.AvailableChoices(&level, &hero)), (Strings{"A", "B", "C"}));
}

TEST_F(CustomizedPassiveAbilityDataTest, ValidateRefusesARepeatWithinTheGrantOrOfAnEarlierGrant) {
    const ClassLevel level(*CharacterClassManager::rogue(), StringMap::Parse("level:3;Once:A"));
    // Each list is checked against the A already held by the class level. In B, C, A the first two
    // are new and A is the earlier pick carried along, so it is no repeat. In C, A, C the A is
    // refused before the second C is reached, so the message names A.
    const struct {
        Strings picks;
        std::optional<std::string> error;
    } cases[] = {
        {{"B", "C"}, std::nullopt},
        {{"B", "B"}, "Can't choose B twice."},
        {{"A", "C"}, "Can't choose A twice."},
        // The first offending entry decides.
        {{"C", "A", "C"}, "Can't choose A twice."},
        // Only this grant's entries are checked; the earlier list follows them.
        {{"B", "C", "A"}, std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.picks));
        EXPECT_EQ(once.Validate(test.picks, &level, &hero), test.error);
        // The same lists pass when repeats are allowed, even B twice.
        EXPECT_EQ(again.Validate(test.picks, &level, &hero), std::nullopt);
    }
    EXPECT_EQ(once.LateValidate(hero, &level, ChangeData()), std::nullopt);
}

TEST_F(CustomizedPassiveAbilityDataTest, OnlyAPlayerCharacterHoldsPicks) {
    hero.variables.Set("Once", "B,C");
    // No class level is passed, so the picks come from the hero's variable: "B,C" becomes two
    // entries in stored order.
    const auto held = std::dynamic_pointer_cast<CustomizedPassiveAbility>(once.GetAbility(hero, nullptr));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->choices, (Strings{"B", "C"}));
    EXPECT_TRUE(scene.env.Reports().empty());

    auto& goblin = scene.Make<testing::TestCreature>("gob-1", "Goblin");
    goblin.variables.Set("Once", "B,C");
    // Both possible sources hold picks here, the goblin's variable and the class level's A. The
    // result must still be empty, which shows that neither is read for a creature that is not a
    // player character. An ability object is still returned, not null.
    const ClassLevel level(*CharacterClassManager::rogue(), StringMap::Parse("level:3;Once:A"));
    const auto none = std::dynamic_pointer_cast<CustomizedPassiveAbility>(once.GetAbility(goblin, &level));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->choices, Strings{});
    EXPECT_EQ(scene.env.Reports(),
              Strings{"CustomizedPassiveAbilityData cannot belong to a non player character"});
    EXPECT_EQ(scene.env.crashReporter.Messages(),
              Strings{"CustomizedPassiveAbilityData cannot belong to a non player character"});
}

TEST_F(CustomizedPassiveAbilityDataTest, ExpertiseAndBonusProficienciesCarryTheirClassesRulesTexts) {
    // The rogue's names thieves' tools and its second grant at 6th level; the bard's neither.
    EXPECT_NE(RogueAbilities::expertise.description.find("thieves' tools"), std::string::npos);
    EXPECT_NE(RogueAbilities::expertise.description.find("6th level"), std::string::npos);
    EXPECT_EQ(BardAbilities::expertise.description.find("thieves' tools"), std::string::npos);
    EXPECT_NE(BardAbilities::expertise.description.find("10th level"), std::string::npos);
    EXPECT_NE(BardAbilities::bonusProficiencies.description.find("three skills"), std::string::npos);
    hero.classLevels = {ClassLevel(*CharacterClassManager::rogue(), StringMap::Parse("level:1"))};
    const auto expertise = hero.GetAbility<Expertise>();
    ASSERT_NE(expertise, nullptr);
    EXPECT_TRUE(expertise->HasInfo());
    EXPECT_EQ(expertise->LongDescription(), RogueAbilities::expertise.description);
}

} // namespace
} // namespace talemoot
