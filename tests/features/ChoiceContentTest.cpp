/*
 * Gathers the names a player could be offered as a pick, from spells, race traits, class skills,
 * class features and path features, and checks that each can be stored in a StringMap list. It
 * works on the real spell content and the built-in races and classes, so new content with an
 * unusable name makes it fail.
 */
#include "features/CustomizedPassiveAbilityData.h"
#include "platform/ContentFolder.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassPath.h"
#include "rules/Race.h"
#include "spells/SpellContent.h"
#include "support/SpellScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

// A pick is stored as an item of a StringMap list, whose setters refuse these characters, so an
// option holding one could never be stored.
bool Storable(const std::string& option) {
    // An empty name is refused too. "Animal Handling" passes, while "Bow, Long" fails on its
    // comma.
    return !option.empty() && option.find_first_of(":,;") == std::string::npos;
}

TEST(ChoiceContentTest, NoOfferedOptionHoldsASeparatorOfTheStoredPicks) {
    SpellContent content = SpellContent::Load(platform::ContentFolder() / "spells.json");
    ASSERT_TRUE(content.problems.empty());
    testing::SpellScene spells(content.spells);
    const CharacterClassManager& classes = spells.scene.env.scene.Create<CharacterClassManager>();
    PlayerCharacter& hero = spells.Hero({});

    std::vector<std::string> offered;
    for (const Spell& spell : content.spells) {
        offered.push_back(spell.name);
    }
    // Records that offer no choice fail the cast and are skipped, so callers can pass any ability.
    const auto offers = [&](const AbilityData* record, const ClassLevel* classLevel) {
        const auto* choice = dynamic_cast<const CustomizedPassiveAbilityData*>(record);
        if (choice == nullptr) {
            return;
        }
        // The fixed options, and those a new character is offered.
        std::vector<const CustomizedPassiveAbilityData::IChoice*> options = choice->choices;
        // Appended to a copy of the pointers, leaving the record's own list unchanged.
        const auto available = choice->AvailableChoices(classLevel, &hero);
        options.insert(options.end(), available.begin(), available.end());
        for (const auto* option : options) {
            offered.push_back(option->Name());
        }
    };
    for (const Race* race : Race::all) {
        for (const AbilityData* trait : race->abilities) {
            // A race trait belongs to no class, so there is no level to pass.
            offers(trait, nullptr);
        }
    }
    // Without this, an empty class list would pass with nothing checked.
    ASSERT_FALSE(classes.all.empty());
    for (const CharacterClass* characterClass : classes.all) {
        offered.insert(offered.end(), characterClass->availableSkills.begin(),
                       characterClass->availableSkills.end());
        // A level without variables, so no earlier pick narrows what is offered.
        const ClassLevel fresh(*characterClass);
        for (const CharacterClassAbility& feature : characterClass->abilities) {
            offers(feature.ability, &fresh);
        }
        for (const CharacterClassPath* path : characterClass->paths) {
            for (const CharacterClassAbility& feature : path->abilities) {
                offers(feature.ability, &fresh);
            }
        }
    }
    // Checked at the end without stopping, so one run names all the bad options.
    for (const std::string& option : offered) {
        EXPECT_TRUE(Storable(option)) << '"' << option << '"';
    }
    EXPECT_TRUE(spells.scene.env.Reports().empty());
}

} // namespace
} // namespace talemoot
