/*
 * Levels six classes from 1 to 20 against the spells.json in the content folder. At each level a
 * copy of the class level collects the picks, the spell grants turn them into change records, and
 * the models process those records before the copy is stored on the hero. Offers at the next level
 * therefore depend on what earlier levels took, so the steps can't be reordered or the levels run
 * apart.
 */
#include "features/ChangeSpellData.h"
#include "features/CustomizedPassiveAbilityData.h"
#include "features/SpellChoiceData.h"
#include "platform/ContentFolder.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassPath.h"
#include "rules/Spellbook.h"
#include "spells/SpellContent.h"
#include "support/SpellScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::Names;

std::vector<Spell> BuildCatalogue() {
    // Load problems fail the test, yet the run goes on with whatever spells did load.
    SpellContent content = SpellContent::Load(platform::ContentFolder() / "spells.json");
    EXPECT_TRUE(content.problems.empty());
    return std::move(content.spells);
}

// A grant offering fewer options than it asks for could never be confirmed. Raises each class from
// 1 to 20 taking the first options offered at every grant, applying the records to the hero; the
// spell grants' picks must pass their checks too.
TEST(SpellChoiceContentTest, EveryGrantOffersAtLeastAsManyOptionsAsItAsksFor) {
    for (const CharacterClass* caster : {CharacterClassManager::barbarian(), CharacterClassManager::bard(),
                                         CharacterClassManager::cleric(), CharacterClassManager::fighter(),
                                         CharacterClassManager::rogue(), CharacterClassManager::wizard()}) {
        // A new scene for each class keeps one class's hero, entities and reports out of the next
        // one's checks.
        testing::SpellScene spells(BuildCatalogue());
        spells.scene.open.models.AddTemplate(testing::LogScene::PlainTemplate("spellbook", "Spellbook"));
        // Starting at level 0 lets the first pass raise the hero to 1 by the same steps as later
        // passes.
        PlayerCharacter& hero = spells.Hero({{caster, 0}});
        hero.intelligence = 16;
        for (int32_t level = 1; level <= ClassLevel::maxLevel; ++level) {
            // A copy, so offers and checks keep seeing the level before the raise.
            const ClassLevel existing = hero.classLevels.front();
            // At creation there is no character yet.
            const PlayerCharacter* character = level == 1 ? nullptr : &hero;
            ClassLevel next = existing;
            next.SetLevel(level);
            std::vector<const SpellChoiceData*> granted;
            // Handles one record and skips those that ask for no choice. A failed ASSERT in here
            // leaves the lambda alone, not the test.
            const auto grant = [&](const AbilityData* record) {
                const auto* choice = dynamic_cast<const CustomizedPassiveAbilityData*>(record);
                if (choice == nullptr) {
                    return;
                }
                const auto offered = choice->AvailableChoices(&existing, character);
                // This also guards the indexing below, which reads the first numChoices options.
                ASSERT_GE(offered.size(), static_cast<std::size_t>(choice->numChoices))
                    << caster->name << " " << level << " " << choice->name;
                Names picks;
                // A swap stores a pair, removed then added; two "none" entries keep the known
                // spells as they are.
                if (dynamic_cast<const ChangeSpellData*>(choice) != nullptr) {
                    picks = {"none", "none"};
                } else {
                    for (int32_t i = 0; i < choice->numChoices; ++i) {
                        picks.push_back(offered[static_cast<std::size_t>(i)]->Name());
                    }
                }
                // New picks go ahead of those the same grant stored at earlier levels, the order
                // Validate and Modify work with.
                const Names earlier = next.variables.GetListDefault(choice->name);
                picks.insert(picks.end(), earlier.begin(), earlier.end());
                std::erase(picks, std::string());
                const auto* spellChoice = dynamic_cast<const SpellChoiceData*>(choice);
                if (spellChoice != nullptr) {
                    granted.push_back(spellChoice);
                    ASSERT_EQ(choice->Validate(picks, &existing, character), std::nullopt);
                }
                next.variables.Set(choice->name, picks);
            };
            // The class's features first: the path they pick decides which path features follow.
            const std::vector<const AbilityData*> classFeatures = existing.AbilitiesForNextLevel();
            std::ranges::for_each(classFeatures, grant);
            if (const CharacterClassPath* path = next.Path()) {
                for (const AbilityData* record :
                     CharacterClassAbilityExtensions::NewForLevel(path->abilities, level)) {
                    // A path feature already among the class features was granted above; a second
                    // run would add its picks twice.
                    if (std::ranges::find(classFeatures, record) == classFeatures.end()) {
                        grant(record);
                    }
                }
            }
            ChangeData characterChange;
            std::vector<ChangeData> changes;
            for (const SpellChoiceData* choice : granted) {
                choice->Modify(hero, &next, characterChange, changes);
            }
            // A separate loop, because one grant's spells can clash with another's: the lists must
            // be finished before they are judged.
            for (const SpellChoiceData* choice : granted) {
                ASSERT_EQ(choice->LateValidate(hero, &next, characterChange), std::nullopt)
                    << caster->name << " " << level << " " << choice->name;
            }
            for (const ChangeData& change : changes) {
                if (change.Get("type") == "place") {
                    spells.scene.open.models.ProcessPlace(change);
                } else {
                    spells.scene.open.models.ProcessModify(change, nullptr, ModelManager::ModifyScope::all);
                }
            }
            // Stored last, since Modify and LateValidate are given the hero alongside the raised
            // copy.
            hero.classLevels.front() = next;
            hero.UpdateProperties(ChangeData());
        }
        EXPECT_EQ(hero.classLevels.front().Level(), ClassLevel::maxLevel);
        // The streamed front() is evaluated only on failure, when there is a report to read.
        EXPECT_TRUE(spells.scene.env.Reports().empty()) << spells.scene.env.Reports().front();
    }
}

} // namespace
} // namespace talemoot
