/*
 * Checks the spell slots and casting numbers of the Spellcasting feature. Static functions turn a
 * caster level into a row of nine slot counts, and a hero's feature takes the row for its combined
 * caster level and subtracts the spent slots. Those are kept as comma-separated text in the
 * character's variables, so the tests change that text and ask the same feature again. The other
 * tests cover the long rest, the save DC and attack, the rules texts of the class records and a
 * creature that is no player character.
 */
#include "spells/Spellcasting.h"

#include "features/BardAbilities.h"
#include "features/ClericAbilities.h"
#include "features/WizardAbilities.h"
#include "rules/CharacterClass.h"
#include "spells/BardSpellcasting.h"
#include "spells/WizardSpellcasting.h"
#include "support/SpellScene.h"
#include "support/TestCreature.h"

#include <gtest/gtest.h>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Slots = Spellcasting::Slots;
using Levels = std::vector<int32_t>;

class SpellcastingTest : public ::testing::Test {
protected:
    // Uses EXPECT because a fatal ASSERT is allowed only in functions that return void. For a hero
    // of several casting classes this gives a single feature; the multiclass test asks for all of
    // them.
    std::shared_ptr<Spellcasting> Feature(PlayerCharacter& hero) {
        auto feature = hero.GetAbility<Spellcasting>();
        EXPECT_NE(feature, nullptr);
        return feature;
    }
    std::vector<std::string> Reports() const { return spells.scene.env.Reports(); }

    testing::SpellScene spells;
};

TEST_F(SpellcastingTest, TheSlotTableIsTheMulticlassSpellcasterTable) {
    // The published table's slot totals per caster level and a few whole rows.
    const Levels totals{0, 2, 3, 6, 7, 9, 10, 11, 12, 14, 15, 16, 16, 17, 17, 18, 18, 19, 20, 21, 22};
    // Covers the 21 levels from 0 to 20. At level 5 the row 4, 3, 2 adds up to 9, and the highest
    // slot is (5 + 1) / 2 = 3. At level 19 the formula gives 10, which min holds at 9, and level 0
    // gives 0 for a row without slots.
    for (int32_t level = 0; level <= 20; ++level) {
        const Slots row = Spellcasting::SpellSlotsForLevel(level);
        EXPECT_EQ(std::accumulate(row.begin(), row.end(), 0), totals[static_cast<std::size_t>(level)])
            << level;
        // A new spell level every odd caster level up to the 9th at 17.
        EXPECT_EQ(Spellcasting::HighestLevelSlot(row), std::min(9, (level + 1) / 2)) << level;
        // No slot count may shrink from one level to the next; level 0 has no row before it to
        // compare with.
        if (level > 0) {
            const Slots before = Spellcasting::SpellSlotsForLevel(level - 1);
            for (std::size_t i = 0; i < row.size(); ++i) {
                EXPECT_GE(row[i], before[i]) << level << " " << i;
            }
        }
    }
    EXPECT_EQ(Spellcasting::SpellSlotsForLevel(1), (Slots{2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Spellcasting::SpellSlotsForLevel(5), (Slots{4, 3, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Spellcasting::SpellSlotsForLevel(9), (Slots{4, 3, 3, 3, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Spellcasting::SpellSlotsForLevel(18), (Slots{4, 3, 3, 3, 3, 1, 1, 1, 1}));
    EXPECT_EQ(Spellcasting::SpellSlotsForLevel(20), (Slots{4, 3, 3, 3, 3, 2, 2, 1, 1}));
    // The second argument is a spell level counted from 1, so 5 reads the fifth entry of the row
    // for caster level 9, which is 1.
    EXPECT_EQ(Spellcasting::SpellSlotsForLevel(9, 5), 1);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(SpellcastingTest, LevelsOutsideTheTableAreReportedOrRefused) {
    // A level above the table is held at 20 and reported, while a negative one below throws.
    EXPECT_EQ(Spellcasting::SpellSlotsForLevel(21), Spellcasting::SpellSlotsForLevel(20));
    EXPECT_EQ(Reports(), std::vector<std::string>{"characters over level 20 not supported."});
    // Caught by hand so that the message can be compared too; ADD_FAILURE marks the test as failed
    // if nothing is thrown.
    try {
        Spellcasting::SpellSlotsForLevel(-1);
        ADD_FAILURE() << "no throw";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "not enough caster levels, unexpected condition");
    }
    // Spell levels run from 1 to 9, and one on either side of that range has no slots.
    EXPECT_EQ(Spellcasting::SpellSlotsForLevel(5, 0), 0);
    EXPECT_EQ(Spellcasting::SpellSlotsForLevel(5, 10), 0);
    EXPECT_EQ(Reports().back(), "invalid spellLevel: 10");
}

TEST_F(SpellcastingTest, MaxSpellLevelByClass) {
    // The highest spell level follows from the class level in the same way as in the slot table:
    // (5 + 1) / 2 = 3 and (17 + 1) / 2 = 9.
    EXPECT_EQ(Spellcasting::MaxSpellLevel(CharacterClassManager::cleric(), 5), 3);
    EXPECT_EQ(Spellcasting::MaxSpellLevel(CharacterClassManager::wizard(), 1), 1);
    EXPECT_EQ(Spellcasting::MaxSpellLevel(CharacterClassManager::bard(), 17), 9);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Spellcasting::MaxSpellLevel(CharacterClassManager::fighter(), 5), 0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"checking MaxSpellLevel for non-caster: Fighter"});
    // The classes of the lists that are not built are null, which is no caster.
    EXPECT_EQ(Spellcasting::MaxSpellLevel(nullptr, 5), 0);
    EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(SpellcastingTest, TheCasterLevelCombinesTheCastingClassesIntoOnePool) {
    PlayerCharacter& hero = spells.Hero({{CharacterClassManager::bard(), 3},
                                         {CharacterClassManager::cleric(), 2},
                                         {CharacterClassManager::fighter(), 5}});
    // One feature for each casting class, in the order of the class list, so features[0] is the
    // bard's; the fighter adds neither a feature nor a caster level. Both features see the same
    // pool for 3 + 2 = 5, which has slots of 3rd level, yet the bard's own class level 3 allows
    // spells up to (3 + 1) / 2 = 2.
    const auto features = hero.GetAbilities<Spellcasting>();
    ASSERT_EQ(features.size(), 2u);
    for (const auto& feature : features) {
        EXPECT_EQ(feature->CasterLevels(), 5);
        EXPECT_EQ(feature->TotalSpellSlots(), (Slots{4, 3, 2, 0, 0, 0, 0, 0, 0}));
    }
    // The bard's own maximum spell level is that of its class level alone.
    EXPECT_EQ(features[0]->MaxSpellLevel(), 2);
}

TEST_F(SpellcastingTest, SpentSlotsLeaveTheRestOfThePool) {
    PlayerCharacter& wizard = spells.Hero({{CharacterClassManager::wizard(), 3}});
    const auto feature = Feature(wizard);
    EXPECT_EQ(feature->AvailableSpellSlots(), (Slots{4, 2, 0, 0, 0, 0, 0, 0, 0}));
    // The text holds one count of spent slots for each spell level, starting with the 1st. All
    // four of the 1st level are gone, so 4 - 4 = 0 remain, but a 1st-level spell can still be cast
    // with one of the two slots of 2nd level.
    wizard.variables.Set(Spellcasting::usedSpellSlotsKey, "4,0,0,0,0,0,0,0,0");
    EXPECT_EQ(feature->AvailableSpellSlots(), (Slots{0, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(feature->HasSpellSlotOrHigher(1));
    EXPECT_EQ(feature->CastingLevelsAvailable(1), Levels{2});
    // More spent than the hero has is kept as a negative rest, 4 - 6 = -2, and counts as no slot.
    // Level 0 still passes, because a cantrip needs no slot.
    wizard.variables.Set(Spellcasting::usedSpellSlotsKey, "6,2,0,0,0,0,0,0,0");
    EXPECT_EQ(feature->AvailableSpellSlots()[0], -2);
    EXPECT_FALSE(feature->HasSpellSlotOrHigher(1));
    EXPECT_TRUE(feature->HasSpellSlotOrHigher(0));
    EXPECT_TRUE(feature->CastingLevelsAvailable(1).empty());

    spells.SetLevels(wizard, {{CharacterClassManager::wizard(), 1}});
    // Without the variable nothing counts as spent, so the novice has both slots of 1st level.
    wizard.variables.Remove(Spellcasting::usedSpellSlotsKey);
    // Asked for again, because the hero's classes have just been replaced and the earlier feature
    // belonged to the former ones.
    const auto novice = Feature(wizard);
    EXPECT_TRUE(novice->HasSpellSlotOrHigher(1));
    EXPECT_FALSE(novice->HasSpellSlotOrHigher(2));
    EXPECT_EQ(novice->CastingLevelsAvailable(1), Levels{1});
}

TEST_F(SpellcastingTest, SpentSlotsFromAnotherDeviceReadSafely) {
    PlayerCharacter& wizard = spells.Hero({{CharacterClassManager::wizard(), 3}});
    const auto feature = Feature(wizard);
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* text;
        Slots used;
        Slots available;
    };
    // A short list is filled up with zeros and entries beyond the ninth are dropped. In the last
    // case 4 - (-2147483648) does not fit into 32 bits and is held at the largest value, while 2 -
    // 2147483647 fits and stays as it is.
    const std::vector<Case> cases{
        {"1", {1, 0, 0, 0, 0, 0, 0, 0, 0}, {3, 2, 0, 0, 0, 0, 0, 0, 0}},
        {"1,1,0,0,0,0,0,0,0,5,9", {1, 1, 0, 0, 0, 0, 0, 0, 0}, {3, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"-2147483648,2147483647",
         {std::numeric_limits<int32_t>::min(), most},
         {most, 2 - most, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& each : cases) {
        wizard.variables.Set(Spellcasting::usedSpellSlotsKey, each.text);
        EXPECT_EQ(feature->UsedSpellSlots(), each.used) << each.text;
        EXPECT_EQ(feature->AvailableSpellSlots(), each.available) << each.text;
    }
    EXPECT_TRUE(Reports().empty());
    // An entry that is no number reads as 0 and is reported, and the entries after it keep their
    // places. The list of reports was empty just before, so this is the one report expected.
    wizard.variables.Set(Spellcasting::usedSpellSlotsKey, "x,1");
    EXPECT_EQ(feature->UsedSpellSlots(), (Slots{0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Reports(), std::vector<std::string>{"invalid int string value for: used_spell_slots : x"});
}

TEST_F(SpellcastingTest, ALongRestGivesEverySlotBackAsNineZeros) {
    PlayerCharacter& wizard = spells.Hero({{CharacterClassManager::wizard(), 3}});
    wizard.variables.Set(Spellcasting::usedSpellSlotsKey, "2,1,0,0,0,0,0,0,0");
    // LongRest gets this copy and writes the restored slots into it, so the result is read from
    // the copy and not from the hero. All nine counts are written, although a wizard of level 3
    // has slots of two levels only.
    StringMap characterVariables = wizard.variables;
    std::vector<ChangeData> changes;
    WizardAbilities::spellcasting.LongRest(wizard, nullptr, characterVariables, changes);
    EXPECT_EQ(characterVariables.Get(Spellcasting::usedSpellSlotsKey), "0,0,0,0,0,0,0,0,0");
}

TEST_F(SpellcastingTest, SaveDcAndAttackUseTheClassAbilityWithProficiency) {
    PlayerCharacter& wizard = spells.Hero({{CharacterClassManager::wizard(), 5}});
    // Intelligence 16 gives +3 and level 5 a proficiency bonus of 3, so the attack is 3 + 3 = 6
    // and the DC 8 + 3 + 3 = 14. The low charisma of 8 exposes a mix-up of abilities: with its -1
    // the DC would be 10.
    wizard.intelligence = 16;
    wizard.charisma = 8;
    const auto feature = Feature(wizard);
    EXPECT_EQ(feature->AbilityModifier(), 3);
    EXPECT_EQ(feature->SpellAttackModifier(), 6);
    EXPECT_EQ(feature->SpellSaveDC(), 14);
    EXPECT_EQ(feature->Name(), "Spellcasting");
    EXPECT_EQ(feature->ShortDescription(), "You can cast spells");
}

TEST_F(SpellcastingTest, EachClassRecordDescribesItsRulesUnderItsHeadings) {
    const std::vector<std::string> prepared{"<b>Preparing and Casting Spells</b>",
                                            "<b>Spellcasting Ability</b>", "<b>Ritual Casting</b>",
                                            "<b>Spellcasting Focus</b>"};
    struct Case {
        // A reference to the class's shared record, so the text under test is the real one and not
        // a copy.
        const AbilityData& record;
        const char* ability;
        std::vector<std::string> headings;
    };
    const std::vector<Case> cases{
        {ClericAbilities::spellcasting, "Wisdom", prepared},
        {WizardAbilities::spellcasting, "Intelligence", prepared},
        {BardAbilities::spellcasting,
         "Charisma",
         {"<b>Spell Slots</b>", "<b>Spells Known of 1st Level and Higher</b>",
          "<b>Spellcasting Ability</b>"}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(each.record.name, "Spellcasting");
        EXPECT_EQ(each.record.shortDescription, "You can cast spells");
        const std::string& text = each.record.description;
        // The search for each heading starts behind the one before, so the headings must come in
        // the listed order. A missing heading leaves the position where it was, and the ones after
        // it are still looked for. It fails the first check alone, since npos is greater than any
        // position.
        std::size_t at = 0;
        for (const std::string& heading : each.headings) {
            const std::size_t found = text.find(heading, at);
            EXPECT_NE(found, std::string::npos) << each.ability << ": " << heading;
            // Something of our own before each heading: the opening text or the section before.
            EXPECT_GT(found, at) << each.ability << ": " << heading;
            at = found == std::string::npos ? at : found + heading.size();
        }
        // Ties the two formulas to the ability of the class, for example "your Wisdom modifier"
        // for the cleric.
        const std::string modifier = std::string("your ") + each.ability + " modifier";
        EXPECT_NE(text.find("Spell save DC = 8 + your proficiency bonus + " + modifier), std::string::npos);
        EXPECT_NE(text.find("Spell attack modifier = your proficiency bonus + " + modifier),
                  std::string::npos);
    }
}

TEST_F(SpellcastingTest, OnlyAPlayerCharacterHasACombinedCasterLevel) {
    testing::TestCreature& creature = spells.scene.env.scene.Create<testing::TestCreature>("Imp");
    const BardSpellcasting::Data record;
    // Built straight from the record, because the creature has no class that would bring the
    // feature. GetAbility returns a more general type, hence the cast, which gives null if the
    // record makes something else.
    const auto feature = std::dynamic_pointer_cast<Spellcasting>(record.GetAbility(creature, nullptr));
    ASSERT_NE(feature, nullptr);
    try {
        feature->CasterLevels();
        ADD_FAILURE() << "no throw";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "expected a playercharacter here");
    }
    // The missing caster level does not affect the cantrips: the list is simply empty and nothing
    // is thrown.
    EXPECT_TRUE(feature->Cantrips().empty());
}

} // namespace
} // namespace talemoot
