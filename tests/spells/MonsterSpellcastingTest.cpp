/*
 * Turns the text of a monster's spellcasting entry into a feature and checks what was read from
 * it. The tests glue a header sentence to list lines, alter a word or a number, and pass the
 * result through the fixture's reader to the matcher, which gives either a feature or null. Texts
 * that fail are also checked against the log kept by the scene. The last test takes the longer
 * way, from the monster's own entries to its ability list.
 */
#include "spells/MonsterSpellcasting.h"

#include "features/MonsterAbility.h"
#include "rules/Monster.h"
#include "spells/SpellAbility.h"
#include "support/SpellScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Names = std::vector<std::string>;

// The opening sentences carry the level, the ability and the class; the spells come from the lines
// appended to it. On its own it matches nothing, as the rejected texts below show.
const std::string header =
    "The archmage is a 9th-level spellcaster. Its spellcasting ability is Intelligence (spell "
    "save DC 17, +9 to hit with spell attacks). The archmage has the following wizard spells "
    "prepared:";
// The leading newline matters: each list begins on a line of its own with a label that ends in a
// colon.
const std::string cantrips = "\nCantrips (at will): fire bolt, light";
const std::string firstLevel = "\n1st level (4 slots): magic missile, shield";

class MonsterSpellcastingTest : public ::testing::Test {
protected:
    // The name defaults to the one whose failed match gets logged. Pass another name to check that
    // a failed match stays quiet.
    std::shared_ptr<MonsterSpellcasting> Read(const std::string& desc,
                                              const std::string& name = "Spellcasting") {
        return MonsterSpellcasting::Matches({name, desc, 0}, monster);
    }
    // The logged line holds the whole description unchanged, so pass exactly the text that was
    // read.
    bool NoMatchLogged(const std::string& desc) const {
        return spells.scene.env.Logged("desc no match: " + desc);
    }

    // Must stay above the monster, which is a reference to an entity made in this scene; members
    // are initialised in the order they are declared.
    testing::SpellScene spells;
    Monster& monster = spells.scene.Make<Monster>("monster-1", "Archmage");
};

TEST_F(MonsterSpellcastingTest, TheParagraphGivesLevelAbilityClassAndEverySpellInTextOrder) {
    const auto feature = Read(header + cantrips + firstLevel);
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->spellcastingLevel, 9);
    EXPECT_EQ(feature->spellcastingAbility, AbilityType::Intelligence);
    EXPECT_EQ(feature->klass, CharacterClassManager::wizard());
    EXPECT_EQ(feature->spells, (Names{"fire bolt", "light", "magic missile", "shield"}));
    // Level 9 reaches 5th-level spells: a full caster gains a new spell level at each odd level,
    // so (9 + 1) / 2 = 5.
    EXPECT_EQ(feature->MaxSpellLevel(), 5);
    EXPECT_EQ(feature->CasterLevels(), 9);
    EXPECT_EQ(feature->TotalSpellSlots(), Spellcasting::SpellSlotsForLevel(9));
    // The names read above stay in the text's lower case, while the castable abilities carry the
    // catalogue's capitals.
    EXPECT_EQ(testing::Castable(*feature), (Names{"Fire Bolt", "Light", "Magic Missile", "Shield"}));
    EXPECT_EQ(feature->Name(), "Spellcasting");
    EXPECT_EQ(feature->ShortDescription(), "can cast spells");
    EXPECT_EQ(feature->LongDescription(), header + cantrips + firstLevel);
    EXPECT_TRUE(spells.scene.env.Reports().empty());
}

TEST_F(MonsterSpellcastingTest, WordingsThatMatchAndLinesThatEndTheList) {
    struct Case {
        const char* label;
        std::string desc;
        Names spellNames;
    };
    std::string twoWords = header + cantrips + firstLevel;
    // 36 is the exact length of the phrase searched for, so the words around it stay intact. A
    // change to the header's wording has to be repeated here, or the search fails and replace
    // throws.
    twoWords.replace(twoWords.find("spellcasting ability is Intelligence"), 36,
                     "spell casting ability is intelligence");
    // A list line is taken whole or not at all: the slash in "hold/person" also drops "misty step"
    // before it, yet the earlier lines stand. A blank line ends the list. A single newline inside
    // a name stays in that name, and one inside a label is skipped with the label.
    const std::vector<Case> cases{
        {"two words, lower case", twoWords, {"fire bolt", "light", "magic missile", "shield"}},
        {"slash on a later line",
         header + cantrips + firstLevel + "\n2nd level (3 slots): misty step, hold/person",
         {"fire bolt", "light", "magic missile", "shield"}},
        {"one name a line",
         header + "\n1st level: magic missile\n2nd level: shatter",
         {"magic missile", "shatter"}},
        {"a second paragraph",
         header + firstLevel + "\n\nThe archmage casts disguise self at will.",
         {"magic missile", "shield"}},
        {"a name going on", header + "\n1st level: magic\nmissile, shield", {"magic\nmissile", "shield"}},
        {"a label over two lines", header + "\n1st level: shield\n(the\nslots): sleep", {"shield", "sleep"}},
    };
    for (const Case& each : cases) {
        const auto feature = Read(each.desc);
        ASSERT_NE(feature, nullptr) << each.label;
        EXPECT_EQ(feature->spellcastingAbility, AbilityType::Intelligence) << each.label;
        EXPECT_EQ(feature->spells, each.spellNames) << each.label;
    }
}

TEST_F(MonsterSpellcastingTest, TextsThatAreNoParagraphGiveNoFeatureAndNoException) {
    // The first two texts break one fact each: an ability that does not exist, and a level too
    // large for a 32-bit integer, which must give null and not a conversion exception. The hyphen
    // in "fire-bolt" spoils the first list line, and then the good line after it does not save the
    // match.
    std::string luck = header + cantrips;
    luck.replace(luck.find("Intelligence"), 12, "Luck");
    std::string hugeLevel = header + cantrips;
    hugeLevel.replace(hugeLevel.find("9th"), 3, "99999999999th");
    const std::vector<std::string> texts{
        luck,
        hugeLevel,
        header + "\nCantrips (at will): fire-bolt, light" + firstLevel,
        header,
        "Melee Weapon Attack: +4 to hit, reach 5 ft., one target.",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(Read(text), nullptr) << text;
        EXPECT_TRUE(NoMatchLogged(text)) << text;
    }
    // Only an entry named Spellcasting is worth the line.
    EXPECT_EQ(Read(luck, "Arcana"), nullptr);
    // The count is exact: with five texts the log must hold 6 entries, so a text that logged its
    // line twice would fail here.
    EXPECT_EQ(spells.scene.env.log.Texts(platform::LogKind::log).size(), 1u + texts.size());
}

// 25 is lowered to 20 before the slots are worked out, so the table is read at level 20 and no
// report is made.
TEST_F(MonsterSpellcastingTest, ALevelAboveTwentyIsHeldToTwenty) {
    std::string text = header + cantrips;
    text.replace(text.find("9th"), 3, "25th");
    const auto feature = Read(text);
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->spellcastingLevel, 20);
    EXPECT_EQ(feature->TotalSpellSlots(), Spellcasting::SpellSlotsForLevel(20));
    EXPECT_EQ(feature->MaxSpellLevel(), 9);
    EXPECT_TRUE(spells.scene.env.Reports().empty());
}

TEST_F(MonsterSpellcastingTest, AMonstersAbilitiesListItsSpellcastingAndThenItsSpells) {
    monster.abilities = {{"Spellcasting", header + cantrips + firstLevel, 0},
                         {"Arcane Ward", "It wards.", 0}};
    Names names;
    for (const auto& ability : monster.Abilities()) {
        names.push_back(ability->Name());
    }
    const Names expected{"Spellcasting", "Fire Bolt", "Light", "Magic Missile", "Shield"};
    // Stops the test on a short list, since the range of five names taken next would otherwise run
    // past its end. What follows those five names is left open.
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(Names(names.begin(), names.begin() + 5), expected);
    EXPECT_NE(monster.GetAbility<MonsterSpellcasting>(), nullptr);
}

} // namespace
} // namespace talemoot
