/*
 * Checks the fixed table of skills for its name order, its size and its two ends, then samples
 * five skills for the ability and texts they give, both directly and through the choice interface.
 */
#include "rules/Skill.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace talemoot {
namespace {

TEST(SkillTest, EighteenSkillsInAlphabeticalOrder) {
    std::vector<std::string> names;
    for (const Skill* skill : Skill::all) {
        names.push_back(skill->name);
    }
    EXPECT_TRUE(std::ranges::is_sorted(names));
    // The set drops duplicates, so 18 counts distinct names; is_sorted alone would accept two
    // equal neighbours.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 18u);
    EXPECT_EQ(Skill::all.front(), &Skill::acrobatics);
    EXPECT_EQ(Skill::all.back(), &Skill::survival);
}

TEST(SkillTest, EachSkillHasItsAbilityAndIsAPick) {
    const struct {
        const Skill& skill;
        std::string name;
        AbilityType ability;
    } cases[] = {
        {Skill::intimidate, "Intimidation", AbilityType::Charisma},
        {Skill::athletics, "Athletics", AbilityType::Strength},
        {Skill::animalHandling, "Animal Handling", AbilityType::Wisdom},
        {Skill::sleightOfHand, "Sleight of Hand", AbilityType::Dexterity},
        {Skill::investigation, "Investigation", AbilityType::Intelligence},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.skill.name, c.name);
        EXPECT_EQ(c.skill.abilityType, c.ability) << c.name;
        // Read through the interface, a skill must give the same name as its own field, and an
        // empty optional rather than an empty text as its description.
        const CustomizedPassiveAbilityData::IChoice& choice = c.skill;
        EXPECT_EQ(choice.Name(), c.name);
        EXPECT_EQ(choice.Description(), std::nullopt) << c.name;
        EXPECT_EQ(c.skill.ToString(), c.name);
    }
}

} // namespace
} // namespace talemoot
