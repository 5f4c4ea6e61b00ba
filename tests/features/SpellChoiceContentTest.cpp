#include "features/ChangeSpellData.h"
#include "features/SpellChoiceData.h"
#include "platform/ContentFolder.h"
#include "rules/CharacterClass.h"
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
    SpellContent content = SpellContent::Load(platform::ContentFolder() / "spells.json");
    EXPECT_TRUE(content.problems.empty());
    return std::move(content.spells);
}

// A grant offering fewer spells than it asks for could never be confirmed. Raises each caster from
// 1 to 20 taking the first spells offered at every grant, applying the records to the hero.
TEST(SpellChoiceContentTest, EveryCasterGrantOffersAtLeastAsManySpellsAsItAsksFor) {
    for (const CharacterClass* caster :
         {CharacterClassManager::bard(), CharacterClassManager::cleric(), CharacterClassManager::wizard()}) {
        testing::SpellScene spells(BuildCatalogue());
        spells.scene.open.models.AddTemplate(testing::LogScene::PlainTemplate("spellbook", "Spellbook"));
        PlayerCharacter& hero = spells.Hero({{caster, 0}});
        hero.intelligence = 16;
        for (int32_t level = 1; level <= ClassLevel::maxLevel; ++level) {
            const ClassLevel existing = hero.classLevels.front();
            // At creation there is no character yet.
            const PlayerCharacter* character = level == 1 ? nullptr : &hero;
            ClassLevel next = existing;
            next.SetLevel(level);
            std::vector<const SpellChoiceData*> granted;
            for (const AbilityData* record : next.NewAbilitiesForCurrentLevel()) {
                const auto* choice = dynamic_cast<const SpellChoiceData*>(record);
                if (choice == nullptr) {
                    continue;
                }
                granted.push_back(choice);
                const auto offered = choice->AvailableChoices(&existing, character);
                ASSERT_GE(offered.size(), static_cast<std::size_t>(choice->numChoices))
                    << caster->name << " " << level << " " << choice->name;
                Names picks;
                if (dynamic_cast<const ChangeSpellData*>(choice) != nullptr) {
                    picks = {"none", "none"};
                } else {
                    for (int32_t i = 0; i < choice->numChoices; ++i) {
                        picks.push_back(offered[static_cast<std::size_t>(i)]->Name());
                    }
                }
                const Names earlier = next.variables.GetListDefault(choice->name);
                picks.insert(picks.end(), earlier.begin(), earlier.end());
                std::erase(picks, std::string());
                ASSERT_EQ(choice->Validate(picks, &existing, character), std::nullopt);
                next.variables.Set(choice->name, picks);
            }
            ChangeData characterChange;
            std::vector<ChangeData> changes;
            for (const SpellChoiceData* choice : granted) {
                choice->Modify(hero, &next, characterChange, changes);
            }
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
            hero.classLevels.front() = next;
            hero.UpdateProperties(ChangeData());
        }
        EXPECT_EQ(hero.classLevels.front().Level(), ClassLevel::maxLevel);
        EXPECT_TRUE(spells.scene.env.Reports().empty()) << spells.scene.env.Reports().front();
    }
}

} // namespace
} // namespace talemoot
