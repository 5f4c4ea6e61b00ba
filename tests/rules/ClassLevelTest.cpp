/*
 * Checks how a class level, a character class together with a map of text variables, gives its
 * level, path, features and picks, and how it is stored in a ChangeData record. The variables are
 * the one source for these answers: the level is read from "level", and a pick from the variable
 * named after the feature that offers it. The tests build class levels from text such as
 * "level:3;Martial Archetype:champion" and compare features as pointers to shared records. Bad
 * input is reported through the test environment and answered with a fallback, so many tests check
 * the reports too.
 */
#include "rules/ClassLevel.h"

#include "features/BarbarianAbilities.h"
#include "features/CustomizedPassiveAbilityData.h"
#include "features/FighterAbilities.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/CharacterClassPath.h"
#include "support/TestEnvironment.h"
#include "sync/ChangeData.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using Records = std::vector<const AbilityData*>;

// The environment is declared first because the manager is created in its scene. The manager is
// needed for reading a record's whole list of class levels, as the last test shows by going
// without it.
class ClassLevelTest : public ::testing::Test {
protected:
    // A class level of the class with these variables.
    static ClassLevel LevelOf(const CharacterClass* characterClass, std::string_view variables) {
        // The text is a list of name:value pairs parted by semicolons, with "none" for an empty
        // map.
        return ClassLevel(*characterClass, StringMap::Parse(variables));
    }

    testing::TestEnvironment env;
    CharacterClassManager& manager = env.scene.Create<CharacterClassManager>();
    const CharacterClass* barbarian = CharacterClassManager::barbarian();
    const CharacterClass* fighter = CharacterClassManager::fighter();
};

TEST_F(ClassLevelTest, LevelIsTheStoredLevelHeldToTheClassLevels) {
    const struct {
        const char* variables;
        int32_t level;
        Strings reports;
    } cases[] = {
        {"none", 0, {}},
        {"level:3", 3, {}},
        {"level:20", 20, {}},
        {"level:-4", 0, {}},
        {"level:25", 20, {}},
        {"level:2147483647", 20, {}},
        {"level:three", 0, {"int parse error: three"}},
    };
    for (const auto& c : cases) {
        // Reports pile up in the environment over the cases, so the count taken here marks where
        // those of the present case begin.
        const std::size_t before = env.Reports().size();
        const ClassLevel classLevel = LevelOf(fighter, c.variables);
        EXPECT_EQ(classLevel.Level(), c.level) << c.variables;
        // The limits of 0 and 20 hold for the level as read. The stored text is not corrected, so
        // "level:25" stays in the variables while Level gives 20.
        EXPECT_EQ(classLevel.variables.ToString(), c.variables) << c.variables;
        const Strings reports = env.Reports();
        EXPECT_EQ(Strings(reports.begin() + static_cast<std::ptrdiff_t>(before), reports.end()), c.reports)
            << c.variables;
    }
    // A huge level drives no more than the last level's features.
    EXPECT_EQ(LevelOf(barbarian, "level:1000000").Abilities(), LevelOf(barbarian, "level:20").Abilities());

    ClassLevel classLevel(*fighter);
    // SetLevel writes into the variables, which is why the new level shows up in the text form.
    classLevel.SetLevel(7);
    EXPECT_EQ(classLevel.ToString(), "Fighter:level:7");
    EXPECT_EQ(ClassLevel(*fighter).ToString(), "Fighter:none");
}

TEST_F(ClassLevelTest, ACopyHasVariablesOfItsOwn) {
    const ClassLevel original = LevelOf(fighter, "level:3;Martial Archetype:champion");
    ClassLevel copy(original);
    copy.SetLevel(4);
    // Setting a name that is there already, as SetLevel does, keeps its place in the map; a new
    // name goes to the end. The original must show neither change.
    copy.variables.Set("Fighting Style", "Defense");
    EXPECT_EQ(copy.characterClass, fighter);
    EXPECT_EQ(original.ToString(), "Fighter:level:3;Martial Archetype:champion");
    EXPECT_EQ(copy.ToString(), "Fighter:level:4;Martial Archetype:champion;Fighting Style:Defense");
}

TEST_F(ClassLevelTest, ThePathIsThePickOfTheChoosePathFeature) {
    // "Martial Archetype" is the name of the feature that offers the path, and its value is the
    // name looked up among the fighter's paths.
    const ClassLevel champion = LevelOf(fighter, "level:10;Martial Archetype:champion");
    EXPECT_EQ(champion.Path(), fighter->GetPath("champion"));

    // The fighting style comes from level 1 and again from the path at 10.
    const Records abilities = champion.Abilities();
    EXPECT_EQ(std::ranges::count(abilities, &FighterAbilities::fightingStyle), 2);
    // Path features come after those of the class, so the last entry is the one the path gives at
    // level 10.
    EXPECT_EQ(abilities.back(), &FighterAbilities::fightingStyle);
    EXPECT_EQ(champion.NewAbilitiesForCurrentLevel(), Records{&FighterAbilities::fightingStyle});
    // Path features never come in the next level's list.
    EXPECT_EQ(LevelOf(fighter, "level:2;Martial Archetype:champion").AbilitiesForNextLevel(),
              Records{&FighterAbilities::martialArchetype});
    EXPECT_EQ(LevelOf(fighter, "level:6;Martial Archetype:champion").AbilitiesForNextLevel(), Records{});

    // Before its level the pick does not count.
    EXPECT_EQ(LevelOf(fighter, "level:2;Martial Archetype:champion").Path(), nullptr);
    // At level 2 the class does not offer the path yet, so a null path is expected there and not
    // reported. A report is made once the feature has been reached and its pick names no path.
    EXPECT_TRUE(env.Reports().empty());
}

// A path that cannot be found costs the path's features but not the class's. The message goes to
// the reports and to the crash reporter, and holds the missing name and the text of the class
// level.
TEST_F(ClassLevelTest, AMissingPathIsReportedAndLeavesTheClassFeatures) {
    const ClassLevel noChoice = LevelOf(barbarian, "level:3");
    EXPECT_EQ(noChoice.Path(), nullptr);
    // No pick was made, so nothing stands between the two spaces after the colon.
    EXPECT_EQ(env.Reports(), Strings{"path not found:  for class: Barbarian:level:3"});
    EXPECT_EQ(env.crashReporter.Messages(), Strings{"path not found:  for class: Barbarian:level:3"});
    // With no path the list is just what the class's own table gives up to level 3.
    EXPECT_EQ(noChoice.Abilities(), CharacterClassAbilityExtensions::ForLevel(barbarian->abilities, 3));
    EXPECT_EQ(noChoice.NewAbilitiesForCurrentLevel(),
              (Records{&BarbarianAbilities::rage, &BarbarianAbilities::primalPath}));

    // The pick is there but names none of the barbarian's paths, which ends the same way as no
    // pick; the name now shows in the message.
    const ClassLevel unknown = LevelOf(barbarian, "level:6;Primal Path:Path of the Zealot");
    EXPECT_EQ(unknown.Path(), nullptr);
    EXPECT_EQ(
        env.Reports().back(),
        "path not found: Path of the Zealot for class: Barbarian:level:6;Primal Path:Path of the Zealot");

    // The first pick names the path.
    const ClassLevel berserker =
        LevelOf(barbarian, "level:6;Primal Path:Path of the Berserker,Path of the Zealot");
    // The value is a list parted by commas. Its first entry is a known path, so the unknown second
    // one does no harm.
    EXPECT_EQ(berserker.Path(), &BarbarianAbilities::pathOfTheBerserker);
    // At level 6 the new feature comes from the path, so this list, unlike the one for the next
    // level, takes path features in.
    EXPECT_EQ(berserker.NewAbilitiesForCurrentLevel(), Records{&BarbarianAbilities::mindlessRage});
}

TEST_F(ClassLevelTest, AClassLevelAtZeroLooksAheadToLevelOne) {
    // With no level stored the level is 0, so the next level is 1 and its features are what a
    // first level in the class would bring.
    EXPECT_EQ(LevelOf(barbarian, "none").AbilitiesForNextLevel(),
              (Records{&BarbarianAbilities::rage, &BarbarianAbilities::unarmoredDefense}));
    EXPECT_EQ(LevelOf(barbarian, "none").Abilities(), Records{});
    // Without a class there is nothing to have.
    const ClassLevel none;
    EXPECT_EQ(none.Abilities(), Records{});
    EXPECT_EQ(none.Path(), nullptr);
    EXPECT_EQ(none.AbilitiesForNextLevel(), Records{});
    EXPECT_EQ(none.NewAbilitiesForCurrentLevel(), Records{});
}

TEST_F(ClassLevelTest, PicksAreReadFromTheClassLevel) {
    const CustomizedPassiveAbilityData expertise{"Expertise"};
    const ClassLevel rogue = LevelOf(CharacterClassManager::rogue(), "level:6;Expertise:Stealth,Athletics");
    // The picks are found in the class level under the feature's own name, "Expertise", and split
    // at the comma in the order written.
    EXPECT_EQ(expertise.ChoicesMade(&rogue, nullptr), (Strings{"Stealth", "Athletics"}));
    EXPECT_EQ(expertise.ChoicesMade(nullptr, nullptr), Strings{});
    // This rogue's variables hold no entry for the fighting style, which gives an empty list, the
    // same as having no class level at all.
    EXPECT_EQ(FighterAbilities::fightingStyle.ChoicesMade(&rogue, nullptr), Strings{});
}

TEST_F(ClassLevelTest, RecordsHoldClassLevelsUnderTheClassName) {
    ChangeData record;
    // The class name becomes the key and the variables become the value, so a record holds one
    // entry for a class.
    record.Set(LevelOf(fighter, "level:3;Martial Archetype:champion"));
    record.Set("level", int32_t{7});
    EXPECT_EQ(record.ToString(), "{Fighter:level:3;Martial Archetype:champion, level:7}");

    // The "level" entry set above is no class name and is passed over.
    const std::vector<ClassLevel> levels = record.GetClassLevels();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].characterClass, fighter);
    EXPECT_EQ(levels[0].Level(), 3);
    EXPECT_EQ(levels[0].ToString(), "Fighter:level:3;Martial Archetype:champion");
    EXPECT_TRUE(env.Reports().empty());

    // No variables is written "none" and reads back as no class level.
    ChangeData empty;
    empty.Set(ClassLevel(*fighter));
    EXPECT_EQ(empty.Get("Fighter"), "none");
    EXPECT_EQ(empty.GetClassLevel(*fighter), std::nullopt);

    // Without a class there is no name to use as the key, so the record refuses it with an
    // exception.
    EXPECT_THROW(ChangeData().Set(ClassLevel()), std::invalid_argument);
}

// The entries are set as wizard, barbarian, rogue and come back as barbarian, rogue, wizard. Code
// that reads class levels cannot learn from the list which one was set first.
TEST_F(ClassLevelTest, ClassLevelsReadBackInTheTablesOrder) {
    ChangeData record;
    record.Set(LevelOf(CharacterClassManager::wizard(), "level:1"));
    record.Set(LevelOf(barbarian, "level:2"));
    record.Set(LevelOf(CharacterClassManager::rogue(), "level:3"));
    Strings read;
    for (const ClassLevel& level : record.GetClassLevels()) {
        read.push_back(level.ToString());
    }
    EXPECT_EQ(read, (Strings{"Barbarian:level:2", "Rogue:level:3", "Wizard:level:1"}));
}

TEST_F(ClassLevelTest, ValuesThatHoldNoClassLevel) {
    ChangeData record;
    record.Set("Barbarian", "none");
    record.Set("Bard", "", true);
    record.Set("fighter", "level:2");
    record.Set("Cleric", "level:4;broken");
    EXPECT_EQ(record.GetClassLevel(*barbarian), std::nullopt);
    EXPECT_EQ(record.GetClassLevel(*CharacterClassManager::bard()), std::nullopt);
    // The key was written "fighter", and class names are matched with their case, so "Fighter" is
    // not found.
    EXPECT_EQ(record.GetClassLevel(*fighter), std::nullopt);
    EXPECT_EQ(record.GetClassLevel(*CharacterClassManager::rogue()), std::nullopt);
    // Holding no class level is an ordinary answer, not an error.
    EXPECT_TRUE(env.Reports().empty());

    // A pair that does not read is reported and skipped; the rest is the class level.
    const std::vector<ClassLevel> levels = record.GetClassLevels();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].ToString(), "Cleric:level:4");
    EXPECT_EQ(env.Reports(), Strings{"invalid variable pair: broken"});
}

// There is no fixture here, so no manager exists in a scene. Reading the list depends on it and
// gives nothing, while reading one class works because the caller hands over the class itself.
TEST(ClassLevelWithoutSceneTest, NoSceneObjectReadsNoClassLevels) {
    ChangeData record;
    record.Set(ClassLevel(*CharacterClassManager::fighter(), StringMap::Parse("level:1")));
    EXPECT_TRUE(record.GetClassLevels().empty());
    EXPECT_TRUE(record.GetClassLevel(*CharacterClassManager::fighter()).has_value());
}

} // namespace
} // namespace talemoot
