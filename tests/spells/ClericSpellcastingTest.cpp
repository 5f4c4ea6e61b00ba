/*
 * Checks which spells a cleric can prepare and cast: the random first preparation, the pending
 * list that a long rest puts into force, the domain spells, and the rituals. The prepared and
 * pending lists are variables of the class level, so tests set them there and read the result
 * through the feature. Some tests call ClericAbilities::spellcasting directly with a loose
 * ClassLevel, which shows what it writes without going through the hero's own levels. Expected
 * lists are compared in order, because the order of the spells is part of the result.
 */
#include "spells/ClericSpellcasting.h"

#include "features/ClericAbilities.h"
#include "features/DomainSpells.h"
#include "spells/SpellAbility.h"
#include "support/SpellScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Names = std::vector<std::string>;

using testing::Castable;
using testing::NamesOf;

class ClericSpellcastingTest : public ::testing::Test {
protected:
    // Sets the hero's class levels and returns the feature that results. A test that calls this
    // twice should go on with the feature from the later call.
    std::shared_ptr<ClericSpellcasting> Cleric(int32_t level,
                                               std::vector<std::pair<std::string, std::string>> vars) {
        spells.SetLevels(hero, {{CharacterClassManager::cleric(), level, std::move(vars)}});
        auto feature = hero.GetAbility<ClericSpellcasting>();
        EXPECT_NE(feature, nullptr);
        return feature;
    }
    // Runs the feature's level-up step on a class level that is not the hero's; the hero supplies
    // the Wisdom. Prepared and pending lists must come out equal, or the next long rest would
    // replace the first preparation. The variables travel in the given change under the key
    // "Cleric", and no further records are added.
    Names FirstPreparation(int32_t wisdom) {
        hero.wisdom = wisdom;
        ClassLevel classLevel(*CharacterClassManager::cleric());
        classLevel.SetLevel(1);
        ChangeData change = hero.ModifyChange();
        std::vector<ChangeData> changes;
        ClericAbilities::spellcasting.Modify(hero, &classLevel, change, changes);
        const Names prepared = classLevel.variables.GetListDefault(PreparedSpellcasting::preparedSpellsKey);
        EXPECT_EQ(classLevel.variables.GetListDefault(PreparedSpellcasting::pendingSpellsKey), prepared);
        EXPECT_EQ(change.Get("Cleric"), classLevel.variables.ToString());
        EXPECT_TRUE(changes.empty());
        return prepared;
    }
    Names Reports() const { return spells.scene.env.Reports(); }

    testing::SpellScene spells;
    PlayerCharacter& hero = spells.Hero({});
};

TEST_F(ClericSpellcastingTest, ANewClericPreparesRandomFirstLevelSpellsThatAreNeitherDomainSpellsNorRituals) {
    const Names eligible{"Command",        "Sanctuary", "Shield of Faith", "Guiding Bolt", "Healing Word",
                         "Inflict Wounds", "Bane"};
    // The count is the Wisdom modifier plus the level, at least 1, and no more than there are
    // eligible spells. Wisdom 16 gives 3 + 1 = 4. Wisdom 8 gives -1 + 1 = 0, raised to 1. Wisdom
    // 30 gives 10 + 1 = 11, but only 7 spells are eligible.
    for (const auto& [wisdom, count] :
         std::vector<std::pair<int32_t, std::size_t>>{{16, 4}, {8, 1}, {30, 7}}) {
        const Names prepared = FirstPreparation(wisdom);
        EXPECT_EQ(prepared.size(), count) << wisdom;
        for (const std::string& name : prepared) {
            EXPECT_NE(std::ranges::find(eligible, name), eligible.end()) << name;
            // The spells are drawn at random, so the test checks membership and that no name comes
            // twice, not a fixed list.
            EXPECT_EQ(std::ranges::count(prepared, name), 1) << name;
        }
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ClericSpellcastingTest, ANewPreparationIsAvailableOnlyAfterALongRest) {
    const auto cleric = Cleric(
        1, {{"prepared_spells", "Command"}, {"pending_preperation_spells", "Command,Shield of Faith"}});
    EXPECT_EQ(NamesOf(cleric->AvailableLeveledSpells()), (Names{"Command", "Bless", "Cure Wounds"}));
    EXPECT_EQ(cleric->PendingPrepartionSpells(), (Names{"Command", "Shield of Faith"}));

    std::vector<ChangeData> changes;
    hero.LongRest(changes);
    ASSERT_FALSE(changes.empty());
    // The rest's new values arrive in the last record. It has to be applied to the hero before the
    // feature is fetched again and its spells are read.
    hero.UpdateProperties(changes.back());
    const auto rested = hero.GetAbility<ClericSpellcasting>();
    EXPECT_EQ(NamesOf(rested->AvailableLeveledSpells()),
              (Names{"Command", "Shield of Faith", "Bless", "Cure Wounds"}));
    EXPECT_EQ(hero.variables.Get("used_spell_slots"), "0,0,0,0,0,0,0,0,0");
}

TEST_F(ClericSpellcastingTest, TheLongRestOfAnAbsentPendingListEmptiesThePreparation) {
    ClassLevel classLevel(*CharacterClassManager::cleric());
    // Only the prepared list is set. The rest overwrites it even so and does not keep Command, so
    // code that sets a preparation has to write both lists.
    classLevel.variables.Set("prepared_spells", "Command");
    StringMap characterVariables;
    std::vector<ChangeData> changes;
    ClericAbilities::spellcasting.LongRest(hero, &classLevel.variables, characterVariables, changes);
    EXPECT_EQ(classLevel.variables.Get("prepared_spells"), "");
    EXPECT_EQ(characterVariables.Get("used_spell_slots"), "0,0,0,0,0,0,0,0,0");
}

TEST_F(ClericSpellcastingTest, DomainSpellsAreAvailableUpToTheHighestSlotLevel) {
    const auto cleric = Cleric(5, {{"Cantrips", "Sacred Flame,Light"}});
    // A 5th-level cleric has slots up to 3rd level, and each of the three levels brings two domain
    // spells.
    EXPECT_EQ(NamesOf(DomainSpells::Spells(*cleric)),
              (Names{"Bless", "Cure Wounds", "Lesser Restoration", "Spiritual Weapon", "Beacon of Hope",
                     "Revivify"}));
    // Known rituals that are neither prepared nor domain spells come last, as rituals only.
    EXPECT_EQ(Castable(*cleric), (Names{"Sacred Flame", "Light", "Bless", "Cure Wounds", "Lesser Restoration",
                                        "Spiritual Weapon", "Beacon of Hope", "Revivify",
                                        "Detect Magic (ritual)", "Augury (ritual)"}));
    EXPECT_TRUE(Reports().empty());

    // Once prepared, Detect Magic moves to the front and loses its separate ritual entry. Augury
    // is still not prepared and stays at the end as a ritual. At level 3 the domain spells stop at
    // 2nd level.
    const auto preparedRitual = Cleric(3, {{"prepared_spells", "Detect Magic"}});
    EXPECT_EQ(Castable(*preparedRitual), (Names{"Detect Magic", "Bless", "Cure Wounds", "Lesser Restoration",
                                                "Spiritual Weapon", "Augury (ritual)"}));
}

TEST_F(ClericSpellcastingTest, AClericOfAnotherPathHasNoDomainSpells) {
    // The other tests leave this variable out and get domain spells. A domain without a known list
    // gives none and leaves a report, but does not stop the call.
    const auto cleric = Cleric(1, {{"Divine Domain", "Tempest Domain"}});
    EXPECT_TRUE(DomainSpells::Spells(*cleric).empty());
    EXPECT_EQ(Reports().back(), "dont' know the domainSpells for path: ");
}

TEST_F(ClericSpellcastingTest, PreparationCountsAndEmptyLists) {
    hero.wisdom = 16;
    const auto cleric = Cleric(3, {{"prepared_spells", ""}, {"pending_preperation_spells", ""}});
    // Wisdom 16 at level 3 gives 3 + 3 = 6.
    EXPECT_EQ(cleric->NumPreparedSpells(), 6);
    EXPECT_TRUE(cleric->PreparedSpells().empty());
    EXPECT_TRUE(cleric->PendingPrepartionSpells().empty());
    EXPECT_TRUE(cleric->CanPrepareAdditionalSpell());
    EXPECT_EQ(NamesOf(cleric->AvailableLeveledSpells()),
              (Names{"Bless", "Cure Wounds", "Lesser Restoration", "Spiritual Weapon"}));
    EXPECT_TRUE(Reports().empty());

    hero.wisdom = 1;
    const auto unwise = Cleric(1, {{"pending_preperation_spells", "Bane"}});
    // Wisdom 1 gives -5 + 1 = -4, which is raised to 1. The pending Bane already fills that one
    // place, so nothing more can be prepared.
    EXPECT_EQ(unwise->NumPreparedSpells(), 1);
    EXPECT_FALSE(unwise->CanPrepareAdditionalSpell());
}

TEST_F(ClericSpellcastingTest, ASpellAbilityKeepsItsFeatureAfterTheListIsGone) {
    std::shared_ptr<Ability> kept;
    {
        const auto cleric = Cleric(1, {});
        // With no cantrips and nothing prepared, the first ability is the domain spell Bless. The
        // local feature pointer ends with this block and the levels are removed after it, so the
        // ability has to share ownership of its feature.
        kept = cleric->SpellAbilities().front();
    }
    spells.SetLevels(hero, {});
    const auto* spell = dynamic_cast<const SpellAbility*>(kept.get());
    ASSERT_NE(spell, nullptr);
    ASSERT_NE(spell->spellcastingAbility, nullptr);
    EXPECT_EQ(spell->spellcastingAbility->SpellcastingAbility(), AbilityType::Wisdom);
    EXPECT_EQ(spell->Name(), "Bless");
}

} // namespace
} // namespace talemoot
