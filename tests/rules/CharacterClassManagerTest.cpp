/*
 * Pins the table of character classes: which records it lists, how they are found by name, path
 * and level, and what spell choices, equipment and skills they hold. The fixture creates the scene
 * object first, since lookups through the class list, such as Get and SpellcastingClasses, find
 * nothing without it, while a direct accessor such as wizard() still returns its record. Many
 * expectations compare addresses rather than contents, so copying a record would break them even
 * with equal data. A separate test at the end leaves the fixture out to check the state with no
 * scene object.
 */
#include "rules/CharacterClassManager.h"

#include "features/BarbarianAbilities.h"
#include "features/BardAbilities.h"
#include "features/CantripsData.h"
#include "features/ChangeSpellData.h"
#include "features/FighterAbilities.h"
#include "features/NewKnownSpellData.h"
#include "features/RogueAbilities.h"
#include "features/SharedAbilities.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassPath.h"
#include "rules/Skill.h"
#include "rules/ToolType.h"
#include "spells/Spellcasting.h"
#include "support/TestCreature.h"
#include "support/TestEnvironment.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Strings = std::vector<std::string>;
using Records = std::vector<const AbilityData*>;
using Classes = std::vector<const CharacterClass*>;

// Members are initialised in declaration order, so env must stay above manager, which is created
// in its scene. The four class references dereference accessor results, so they may be bound only
// to classes whose accessor is not null.
class CharacterClassManagerTest : public ::testing::Test {
protected:
    // Every entry of the class whose feature is of type T, in table order.
    template <typename T>
    static std::vector<const CharacterClassAbility*> EntriesOf(const CharacterClass& c) {
        std::vector<const CharacterClassAbility*> entries;
        // The loop variable must stay a reference: the result holds addresses of entries inside
        // c.abilities, and a copy would leave them dangling after each pass.
        for (const CharacterClassAbility& entry : c.abilities) {
            // The cast also accepts types derived from T, and gives null for an entry without an
            // ability, which is then left out.
            if (dynamic_cast<const T*>(entry.ability) != nullptr) {
                entries.push_back(&entry);
            }
        }
        return entries;
    }

    testing::TestEnvironment env;
    CharacterClassManager& manager = env.scene.Create<CharacterClassManager>();
    const CharacterClass& barbarian = *CharacterClassManager::barbarian();
    const CharacterClass& bard = *CharacterClassManager::bard();
    const CharacterClass& fighter = *CharacterClassManager::fighter();
    const CharacterClass& wizard = *CharacterClassManager::wizard();
};

TEST_F(CharacterClassManagerTest, TheSceneObjectListsTheSixBuiltClasses) {
    EXPECT_EQ(CharacterClassManager::instance, &manager);
    Strings names;
    for (const CharacterClass* c : manager.all) {
        names.push_back(c->ToString());
    }
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ(names, (Strings{"Barbarian", "Bard", "Cleric", "Fighter", "Rogue", "Wizard"}));
    // This compares pointers, so the list must hold the very records the accessors return, in this
    // order.
    EXPECT_EQ(manager.all, (Classes{&barbarian, &bard, CharacterClassManager::cleric(), &fighter,
                                    CharacterClassManager::rogue(), &wizard}));
    // These accessors exist but return null, so a caller has to test the result before using it.
    for (const CharacterClass* unbuilt :
         {CharacterClassManager::druid(), CharacterClassManager::monk(), CharacterClassManager::paladin(),
          CharacterClassManager::ranger(), CharacterClassManager::sorcerer(),
          CharacterClassManager::warlock()}) {
        EXPECT_EQ(unbuilt, nullptr);
    }
    // The table is built once: another scene object lists the same records.
    EXPECT_EQ(env.scene.Create<CharacterClassManager>().all, manager.all);
}

TEST_F(CharacterClassManagerTest, ClassesAreFoundByNameIgnoringCase) {
    EXPECT_EQ(CharacterClassManager::Get("WIZARD"), &wizard);
    EXPECT_EQ(CharacterClassManager::Get("wizard"), &wizard);
    EXPECT_EQ(CharacterClassManager::Get("Fighter"), &fighter);
    // An unbuilt class gives null like an unknown name. The trailing space in the next lookup
    // shows that names are not trimmed; only the case is ignored.
    EXPECT_EQ(CharacterClassManager::Get("Druid"), nullptr);
    EXPECT_EQ(CharacterClassManager::Get("Wizard "), nullptr);
    EXPECT_EQ(CharacterClassManager::Get(""), nullptr);
}

TEST_F(CharacterClassManagerTest, PathsAreFoundByTheirExactName) {
    // Unlike the class lookup, this one minds the case: the fighter's path is stored as
    // "champion", so the capitalised form finds nothing.
    EXPECT_EQ(fighter.GetPath("Champion"), nullptr);
    const CharacterClassPath* champion = fighter.GetPath("champion");
    ASSERT_NE(champion, nullptr);
    EXPECT_EQ(champion->Name(), "champion");
    // The description is optional; a missing one becomes empty text, which fails the match instead
    // of reading an empty optional.
    EXPECT_THAT(champion->Description().value_or(""), ::testing::StartsWith("The archetypal Champion"));
    EXPECT_EQ(barbarian.GetPath("Path of the Berserker"), &BarbarianAbilities::pathOfTheBerserker);
    Strings paths;
    for (const CharacterClass* c : manager.all) {
        // This must be an ASSERT, because the lines below read paths[0].
        ASSERT_EQ(c->paths.size(), 1u) << c->name;
        paths.push_back(c->paths[0]->name);
        EXPECT_FALSE(c->paths[0]->description.empty()) << c->name;
    }
    // One path per class, in the order of manager.all, so reordering the classes changes this list
    // too.
    EXPECT_EQ(paths, (Strings{"Path of the Berserker", "College of Lore", "Life Domain", "champion", "Thief",
                              "Evocation"}));
}

TEST_F(CharacterClassManagerTest, FeaturesByLevel) {
    // An entry counts as new at every level it names, not just the first: rage is new at 5
    // although the creature had it before.
    EXPECT_EQ(CharacterClassAbilityExtensions::NewForLevel(barbarian.abilities, 5),
              (Records{&BarbarianAbilities::rage, &SharedAbilities::extraAttack,
                       &BarbarianAbilities::fastMovement}));
    // The whole list up to level 5 names rage once, even though its entry covers several levels,
    // and follows the order of the table.
    EXPECT_EQ(CharacterClassAbilityExtensions::ForLevel(barbarian.abilities, 5),
              (Records{&BarbarianAbilities::rage, &BarbarianAbilities::unarmoredDefense,
                       &BarbarianAbilities::recklessAttack, &BarbarianAbilities::dangerSense,
                       &BarbarianAbilities::primalPath, &SharedAbilities::abilityScoreImprovement,
                       &SharedAbilities::extraAttack, &BarbarianAbilities::fastMovement}));
    // Levels outside 1 to 20 give an empty list and no failure: 0 is below the first entry, 21
    // above the last.
    EXPECT_EQ(CharacterClassAbilityExtensions::ForLevel(barbarian.abilities, 0), Records{});
    EXPECT_EQ(CharacterClassAbilityExtensions::NewForLevel(barbarian.abilities, 21), Records{});
    // The fighter's own Extra Attack, not the shared one.
    EXPECT_EQ(CharacterClassAbilityExtensions::NewForLevel(fighter.abilities, 11),
              (Records{&FighterAbilities::extraAttack}));

    const CharacterClass& rogue = *CharacterClassManager::rogue();
    for (int32_t level = 1; level <= 20; ++level) {
        const Records gained = CharacterClassAbilityExtensions::NewForLevel(rogue.abilities, level);
        // The remainder is 1 at odd levels and 0 at even ones, so Sneak Attack has to appear
        // exactly once at 1, 3 and so on up to 19, and not at all at 2 to 20. Counting also
        // catches a double entry.
        EXPECT_EQ(std::ranges::count(gained, &RogueAbilities::sneakAttack), level % 2) << level;
    }
}

TEST_F(CharacterClassManagerTest, SpellChoiceRecordsAreTheClassesOwn) {
    const auto cantrips = EntriesOf<CantripsData>(bard);
    // The sizes are asserted before indexing, since a shorter list would be read past its end.
    ASSERT_EQ(cantrips.size(), 2u);
    EXPECT_EQ(cantrips[0]->levels, (std::vector<int32_t>{1}));
    // One entry serves both later gains, so its record is shared by levels 4 and 10, while level 1
    // has a record of its own with two choices.
    EXPECT_EQ(cantrips[1]->levels, (std::vector<int32_t>{4, 10}));
    EXPECT_NE(cantrips[0]->ability, cantrips[1]->ability);
    // A reference cast throws on a mismatch, which can't happen here because EntriesOf chose the
    // entry by this same type.
    const auto& twoCantrips = dynamic_cast<const CantripsData&>(*cantrips[0]->ability);
    EXPECT_EQ(twoCantrips.name, "Cantrips");
    EXPECT_EQ(twoCantrips.numChoices, 2);
    EXPECT_FALSE(twoCantrips.allowDups);
    EXPECT_FALSE(twoCantrips.shown);

    const auto spells = EntriesOf<NewKnownSpellData>(bard);
    ASSERT_EQ(spells.size(), 2u);
    EXPECT_EQ(spells[0]->ability->name, "New Spells");
    EXPECT_EQ(spells[1]->ability->name, "New Spell");
    // Level 10 is left out, as are 12, 14, 16 and 18 to 20, so the levels can't be replaced by a
    // plain range.
    EXPECT_EQ(spells[1]->levels, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 15, 17}));

    const auto changes = EntriesOf<ChangeSpellData>(bard);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]->ability->name, "Change Spell");
    // 19 levels from 2 to 20 make a full run, as 20 - 2 + 1 = 19, provided none is repeated.
    EXPECT_EQ(changes[0]->levels.size(), 19u);
    EXPECT_EQ(changes[0]->levels.front(), 2);
    EXPECT_EQ(changes[0]->levels.back(), 20);

    // Every class makes its own records: no two classes share a cantrips record.
    const auto wizardCantrips = EntriesOf<CantripsData>(wizard);
    ASSERT_EQ(wizardCantrips.size(), 3u);
    const auto clericCantrips = EntriesOf<CantripsData>(*CharacterClassManager::cleric());
    ASSERT_EQ(clericCantrips.size(), 3u);
    EXPECT_NE(wizardCantrips[1]->ability, clericCantrips[1]->ability);
    EXPECT_EQ(EntriesOf<CantripsData>(barbarian).size(), 0u);
}

TEST_F(CharacterClassManagerTest, OnlyBardClericAndWizardCastSpells) {
    EXPECT_EQ(CharacterClassManager::SpellcastingClasses(),
              (Classes{&bard, CharacterClassManager::cleric(), &wizard}));
    // Unlike SpellcastingClasses, this list keeps a null place between cleric and wizard, so code
    // that walks it must test each pointer.
    EXPECT_EQ(Spellcasting::Casters(), (Classes{&bard, CharacterClassManager::cleric(), nullptr, &wizard}));
    EXPECT_EQ(Spellcasting::fullLevelCasters().size(), 6u);
    // Both places are null, yet the list is not empty; its size says nothing about how many
    // classes can be used.
    EXPECT_EQ(Spellcasting::halfLevelCasters(), (Classes{nullptr, nullptr}));
}

TEST_F(CharacterClassManagerTest, MulticlassRequirementsReadTheScores) {
    Character& character = env.scene.Create<testing::TestCreature>("Hero");
    EXPECT_EQ(fighter.multiclassRequirements.ToString(), "Strength 13 or Dexterity 13");
    EXPECT_EQ(wizard.multiclassRequirements.ToString(), "Intelligence 13");
    EXPECT_FALSE(fighter.multiclassRequirements.Meets(character));
    // Either score is enough for the fighter: Strength 13 meets the limit exactly and Dexterity 8
    // doesn't matter.
    character.strength = 13;
    character.dexterity = 8;
    EXPECT_TRUE(fighter.multiclassRequirements.Meets(character));
    // 12 is one short of the limit. The fighter check after it passes through Dexterity 14 alone.
    character.strength = 12;
    EXPECT_FALSE(barbarian.multiclassRequirements.Meets(character));
    character.dexterity = 14;
    EXPECT_TRUE(fighter.multiclassRequirements.Meets(character));

    // The second value turns the "or" between the abilities into "and". With Strength 13, Charisma
    // 12 still fails and 13 passes.
    const CharacterClass::MulticlassRequirement both{{AbilityType::Strength, AbilityType::Charisma}, true};
    EXPECT_EQ(both.ToString(), "Strength 13 and Charisma 13");
    character.strength = 13;
    character.charisma = 12;
    EXPECT_FALSE(both.Meets(character));
    character.charisma = 13;
    EXPECT_TRUE(both.Meets(character));
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(CharacterClassManagerTest, AnAbilityThatIsNoneScoresThree) {
    Character& character = env.scene.Create<testing::TestCreature>("Hero");
    character.wisdom = 17;
    EXPECT_EQ(character.GetAttribute(AbilityType::Wisdom), 17);
    EXPECT_EQ(character.GetAttribute(AbilityType::Charisma), 10);
    // The value 9 matches no known ability. The score falls back to 3 instead of throwing, and the
    // same message reaches both the log reports and the crash reporter.
    EXPECT_EQ(character.GetAttribute(static_cast<AbilityType>(9)), 3);
    EXPECT_EQ(env.Reports(), Strings{"unknown abilityType: 9"});
    EXPECT_EQ(env.crashReporter.Messages(), Strings{"unknown abilityType: 9"});
}

TEST_F(CharacterClassManagerTest, StartingEquipmentSharesTheOptionLists) {
    const Strings& martial = CharacterClassManager::martialWeapons();
    ASSERT_EQ(martial.size(), 22u);
    // The melee list is the martial list without its last four entries, 22 - 4 = 18, so a new
    // melee weapon must go before those four and not at the end.
    EXPECT_EQ(CharacterClassManager::martialMeleeWeapons(), Strings(martial.begin(), martial.end() - 4));
    EXPECT_EQ(CharacterClassManager::martialMeleeWeapons().back(), "whip");
    const Strings& shieldOrMartial = CharacterClassManager::shieldOrMartialWeapons();
    ASSERT_EQ(shieldOrMartial.size(), 23u);
    EXPECT_EQ(shieldOrMartial.front(), "shield");
    // The shield comes first and the 22 martial weapons follow unchanged, which makes 23.
    EXPECT_EQ(Strings(shieldOrMartial.begin() + 1, shieldOrMartial.end()), martial);
    const Strings& simple = CharacterClassManager::twoHandaxesOrSimpleWeapons();
    const Strings& bardWeapon = CharacterClassManager::bardFirstWeapon();
    ASSERT_EQ(bardWeapon.size(), 15u);
    EXPECT_THAT(Strings(bardWeapon.begin(), bardWeapon.begin() + 3),
                ElementsAre("rapier", "longsword", "club"));
    // The bard's list is two weapons of its own plus the simple list without its first entry. 15 -
    // 2 = 13, so the simple list has 14 entries.
    EXPECT_EQ(Strings(bardWeapon.begin() + 2, bardWeapon.end()), Strings(simple.begin() + 1, simple.end()));

    EXPECT_EQ(barbarian.startingEquipment,
              (std::vector<Strings>{
                  CharacterClassManager::martialMeleeWeapons(), simple, {"explorer's pack"}, {"4 javelin"}}));
    EXPECT_EQ(bard.startingEquipment[2], CharacterClassManager::musicalInstrument());
    EXPECT_EQ(fighter.startingEquipment[1], martial);
    EXPECT_EQ(fighter.startingEquipment[2], shieldOrMartial);

    // Every musical instrument offered is a tool of the tool table.
    for (const std::string& instrument : CharacterClassManager::musicalInstrument()) {
        // The instrument texts must equal a tool's proficiency name letter for letter, or the
        // choice would match no tool.
        EXPECT_TRUE(std::ranges::any_of(ToolType::all, [&](const ToolType* tool) {
            return tool->ProficiencyName() == instrument;
        })) << instrument;
    }
}

TEST_F(CharacterClassManagerTest, ClassesOfferOnlySkillsOfTheSkillTable) {
    for (const CharacterClass* c : manager.all) {
        // Strictly more skills than picks, so there is a real choice. The cast avoids comparing a
        // signed with an unsigned number.
        EXPECT_GT(c->availableSkills.size(), static_cast<std::size_t>(c->numSkills)) << c->name;
        for (const std::string& skill : c->availableSkills) {
            EXPECT_TRUE(std::ranges::any_of(Skill::all, [&](const Skill* s) { return s->name == skill; }))
                << c->name << ": " << skill;
        }
        // Two saving throws, as "<ability> save".
        EXPECT_EQ(std::ranges::count_if(c->proficiencies,
                                        [](const std::string& p) { return p.ends_with(" save"); }),
                  2)
            << c->name;
    }
    // Each bard skill was found in the table above, so equal sizes mean the bard may choose from
    // the whole table, as long as no skill is listed twice.
    EXPECT_EQ(bard.availableSkills.size(), Skill::all.size());
}

TEST(CharacterClassManagerWithoutSceneTest, NoSceneObjectListsNoClasses) {
    // When run after the fixture's tests in one process, this holds only if the instance pointer
    // was reset as their scenes went away.
    ASSERT_EQ(CharacterClassManager::instance, nullptr);
    EXPECT_EQ(CharacterClassManager::Get("Wizard"), nullptr);
    EXPECT_EQ(CharacterClassManager::SpellcastingClasses(), Classes{});
    // The records themselves are there all the same.
    EXPECT_EQ(CharacterClassManager::wizard()->name, "Wizard");
}

} // namespace
} // namespace talemoot
