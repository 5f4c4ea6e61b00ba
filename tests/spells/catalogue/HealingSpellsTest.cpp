/*
 * Casts each healing spell from a bard on two wounded creatures and checks the hit points they
 * gain and the roll shown in chat. The dice are scripted and queued for one roll only, so both
 * creatures must be healed by the same total. The fixture builds the catalogue, the bard and the
 * creatures; the single test then runs a table of spells and levels through it.
 */
#include "spells/catalogue/HealingSpells.h"

#include "support/ScriptedRandom.h"
#include "support/SpellScene.h"
#include "support/TestCreature.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::ScriptedRandom;
using testing::TestCreature;
using Strings = std::vector<std::string>;

std::vector<Spell> Catalogue() {
    const std::vector<testing::SpellScene::Entry> entries{
        {"Cure Wounds", 1, {"Bard"}},       {"Healing Word", 1, {"Bard"}},
        {"Mass Cure Wounds", 5, {"Bard"}},  {"Mass Healing Word", 3, {"Bard"}},
        {"Prayer of Healing", 2, {"Bard"}},
    };
    std::vector<Spell> spells;
    for (const auto& entry : entries) {
        Spell spell = testing::SpellScene::Make(entry);
        spell.higher_level = "One more die a level.";
        // Room for Ann and Bob in the same cast, which the check for one shared roll needs.
        spell.targetingOptions.numTargets = 2;
        spell.targetingOptions.range = 12;
        spells.push_back(std::move(spell));
    }
    return spells;
}

// A bard 9 (slots up to 5th level) with Charisma 14: +2 to every healing roll, and no domain
// feature adding to it.
class HealingSpellsTest : public ::testing::Test {
protected:
    HealingSpellsTest() {
        spells.scene.Connect();
        hero.mapId = "0";
        hero.charisma = 14;
        for (Character* each : std::vector<Character*>{&ann, &bob}) {
            // Far above the largest result, 1 + 5 + 6 + 7 + 2 = 21, so the maximum never cuts a
            // healing short.
            each->hpMax = 100;
            each->hp = each->newHp = 1;
        }
    }

    testing::SpellScene spells{Catalogue()};
    PlayerCharacter& hero =
        spells.Hero({{CharacterClassManager::bard(),
                      9,
                      {{"known_spells",
                        "Cure Wounds,Healing Word,Mass Cure Wounds,Mass Healing Word,Prayer of Healing"}}}});
    TestCreature& ann = spells.scene.Make<TestCreature>("ann-1", "Ann");
    TestCreature& bob = spells.scene.Make<TestCreature>("bob-1", "Bob");
};

TEST_F(HealingSpellsTest, EachSpellRollsItsDiceForTheCastLevelOnceForAllTargets) {
    struct Case {
        const char* spell;
        int32_t castLevel;
        std::vector<int32_t> dice;
        std::string roll;
    };
    const std::vector<Case> cases{
        {"Cure Wounds", 1, {5}, "1d8"},       {"Cure Wounds", 3, {5, 6, 7}, "3d8"},
        {"Healing Word", 2, {3, 4}, "2d4"},   {"Mass Cure Wounds", 5, {5, 6, 7}, "3d8"},
        {"Mass Healing Word", 3, {3}, "1d4"}, {"Prayer of Healing", 2, {5, 6}, "2d8"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.spell) + " at " + std::to_string(each.castLevel));
        // The creatures are shared by all the rows, so the healing of the previous row is taken
        // back first.
        ann.newHp = bob.newHp = 1;
        const Spell* spell = spells.catalogue.Get(each.spell);
        ASSERT_NE(spell, nullptr);
        const auto ability = spell->GetAbility(hero.GetAbility<Spellcasting>());
        ASSERT_NE(dynamic_cast<HealingSpellAbility*>(ability.get()), nullptr);
        ScriptedRandom random;
        // Starts at the Charisma modifier of 2. Cure Wounds at 3rd level then adds 5 + 6 + 7 for a
        // total of 20, and 1 hit point becomes 21.
        int32_t total = 2;
        for (const int32_t die : each.dice) {
            random.QueueInts({die});
            total += die;
        }
        ability->Plan();
        // The dialog is answered only if it opens; the assertion on castLevel below holds the
        // level to the table in both cases.
        if (spells.scene.dialog.IsShowing()) {
            spells.scene.dialog.Press(static_cast<std::size_t>(each.castLevel - spell->level));
        }
        ASSERT_EQ(ability->castLevel, each.castLevel);
        const auto sent = spells.AimAt({&ann, &bob});
        ASSERT_TRUE(sent);
        EXPECT_EQ(ann.newHp, 1 + total);
        EXPECT_EQ(bob.newHp, 1 + total);
        // Each healed target's line carries the one roll: dice and the modifier.
        Strings rolls;
        for (const ChangeData& change : *sent) {
            if (change.Get("type") == "chat" && change.Get("entity_id") != "hero-1") {
                const std::string roll = change.Get("rolls").value_or("");
                // Keeps the formula in front of the first colon, such as "3d8+2", and drops the
                // rest. Without a colon, find gives npos and the whole text stays.
                rolls.push_back(roll.substr(0, roll.find(':')));
            }
        }
        // Two equal entries also prove that each creature got exactly one chat line of its own.
        EXPECT_EQ(rolls, (Strings{each.roll + "+2", each.roll + "+2"}));
    }
}

} // namespace
} // namespace talemoot
