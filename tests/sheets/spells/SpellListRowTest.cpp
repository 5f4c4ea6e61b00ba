/*
 * Checks the rules behind a row of the spell list without opening a window. SpellRowControlsFor
 * turns a set of facts into a status text and the buttons on offer. Other functions return a
 * changed copy of the character's variables for preparing, unpreparing and mastering, or turn slot
 * entries into spent counts. Prepared means the current list and pending the next one, so a spell
 * can be on either, both or neither.
 */
#include "sheets/spells/SpellListRow.h"

#include "sync/StringMap.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

// There is room left to prepare, and each test then adds just the facts it is about.
SpellRowFacts Wizard(int32_t level) {
    SpellRowFacts facts;
    facts.level = level;
    facts.preparedCaster = true;
    facts.canPrepareMore = true;
    return facts;
}

TEST(SpellListRowTest, StatusTakesTheFirstConditionThatApplies) {
    struct Case {
        const char* name;
        bool domain, prepared, pending, signature, mastered, toMaster;
        const char* status;
    };
    // The rows run roughly from the strongest condition down. Prepared without pending means the
    // spell is about to drop off the list, and pending without prepared means it is about to come
    // on. A spell already mastered beats a choice still waiting, as the third row shows against
    // the fourth.
    const Case cases[] = {
        {"domain beats everything", true, true, true, true, true, true, "domain spell"},
        {"signature", false, true, true, true, false, true, "signature spell"},
        {"chosen and mastered", false, true, true, false, true, true, "mastered"},
        {"chosen only", false, true, true, false, false, true, "pending mastery"},
        {"pending only", false, false, true, false, false, false, "pending preparation"},
        {"mastered, off the next list", false, true, false, false, true, false,
         "mastered - pending unprepare"},
        {"off the next list", false, true, false, false, false, false, "prepared - pending unprepare"},
        {"prepared and pending", false, true, true, false, false, false, "prepared"},
        {"nothing", false, false, false, false, false, false, "not prepared"},
    };
    for (const Case& c : cases) {
        SpellRowFacts facts = Wizard(1);
        // Without this the mastered and toMaster columns would have no effect, as the next test
        // shows.
        facts.mastery = true;
        facts.domain = c.domain;
        facts.prepared = c.prepared;
        facts.pending = c.pending;
        facts.signature = c.signature;
        facts.mastered = c.mastered;
        facts.toMaster = c.toMaster;
        EXPECT_EQ(SpellRowControlsFor(facts).status, c.status) << c.name;
    }
}

TEST(SpellListRowTest, MasteryFlagsCountOnlyForACasterWithSpellMastery) {
    SpellRowFacts facts = Wizard(1);
    // With spell mastery these flags would give "mastered". Mastery is not set here, so the status
    // falls back to "prepared".
    facts.prepared = facts.pending = facts.mastered = facts.toMaster = true;
    EXPECT_EQ(SpellRowControlsFor(facts).status, "prepared");
    EXPECT_FALSE(SpellRowControlsFor(facts).masterShown);
}

TEST(SpellListRowTest, CantripsAndKnownSpellCastersOfferNothing) {
    // Level 0 wins over being a prepared caster with room left.
    const SpellRowControls cantrip = SpellRowControlsFor(Wizard(0));
    EXPECT_EQ(cantrip.status, "Cantrip");
    SpellRowFacts bard;
    bard.level = 1;
    // Room alone offers nothing while preparedCaster is not set.
    bard.canPrepareMore = true;
    const SpellRowControls known = SpellRowControlsFor(bard);
    EXPECT_EQ(known.status, "");
    for (const SpellRowControls& c : {cantrip, known}) {
        EXPECT_FALSE(c.prepareShown || c.unprepareShown || c.masterShown);
    }
}

TEST(SpellListRowTest, DomainSpellShowsButtonsOnlyWhenAlsoPrepared) {
    SpellRowFacts facts = Wizard(1);
    facts.domain = true;
    // There is room and the spell is not pending, which would offer prepare for another spell; the
    // domain flag holds it back.
    const SpellRowControls alone = SpellRowControlsFor(facts);
    EXPECT_EQ(alone.status, "domain spell");
    EXPECT_FALSE(alone.prepareShown || alone.unprepareShown || alone.masterShown);

    facts.prepared = facts.pending = true;
    const SpellRowControls prepared = SpellRowControlsFor(facts);
    EXPECT_EQ(prepared.status, "domain spell");
    EXPECT_TRUE(prepared.unprepareShown);
    EXPECT_FALSE(prepared.prepareShown);
}

TEST(SpellListRowTest, PrepareIsShownUnlessPendingOrSignatureAndUsableWhileRoomIsLeft) {
    SpellRowFacts facts = Wizard(3);
    SpellRowControls c = SpellRowControlsFor(facts);
    EXPECT_TRUE(c.prepareShown && c.prepareUsable);
    EXPECT_FALSE(c.unprepareShown);
    // A full list keeps the button visible but unusable, whereas signature and pending below
    // remove it.
    facts.canPrepareMore = false;
    c = SpellRowControlsFor(facts);
    EXPECT_TRUE(c.prepareShown);
    EXPECT_FALSE(c.prepareUsable);
    facts.signature = true;
    EXPECT_FALSE(SpellRowControlsFor(facts).prepareShown);
    // Cleared so that the missing prepare button below is due to pending alone.
    facts.signature = false;
    facts.pending = true;
    c = SpellRowControlsFor(facts);
    EXPECT_FALSE(c.prepareShown);
    EXPECT_TRUE(c.unprepareShown);
}

TEST(SpellListRowTest, MasterIsOfferedForAPendingFirstOrSecondLevelSpellUntilOneIsChosen) {
    for (int32_t level : {1, 2, 3}) {
        SpellRowFacts facts = Wizard(level);
        facts.mastery = facts.pending = true;
        EXPECT_EQ(SpellRowControlsFor(facts).masterShown, level != 3) << level;
        (level == 1 ? facts.level1Chosen : facts.level2Chosen) = true;
        // A choice made for the spell's own level removes the button. Level 3 sets level2Chosen
        // here but had no button to lose.
        EXPECT_FALSE(SpellRowControlsFor(facts).masterShown) << level;
    }
    SpellRowFacts other = Wizard(1);
    other.mastery = other.pending = true;
    // The choice is for the second level, so a first-level spell keeps its button.
    other.level2Chosen = true;
    EXPECT_TRUE(SpellRowControlsFor(other).masterShown);
    other.pending = false;
    EXPECT_FALSE(SpellRowControlsFor(other).masterShown);
}

TEST(SpellListRowTest, PrepareAppendsToThePendingListAndDropsEmptyNames) {
    StringMap variables;
    EXPECT_EQ(PreparedVariables(variables, "Sleep").Get("pending_preperation_spells"), "Sleep");
    // An emptied list is stored as the empty text, which reads back as one empty name.
    variables.Set("pending_preperation_spells", "");
    variables.Set("prepared_spells", "Shield");
    const StringMap after = PreparedVariables(variables, "Sleep");
    // The empty name has to be dropped before joining; kept, it would put a comma in front of
    // Sleep.
    EXPECT_EQ(after.Get("pending_preperation_spells"), "Sleep");
    EXPECT_EQ(after.Get("prepared_spells"), "Shield");
    variables.Set("pending_preperation_spells", "Magic Missile");
    EXPECT_EQ(PreparedVariables(variables, "Sleep").Get("pending_preperation_spells"), "Magic Missile,Sleep");
}

TEST(SpellListRowTest, UnprepareRemovesTheFirstOccurrenceAndClearsItsMasteryChoice) {
    StringMap variables;
    variables.Set("pending_preperation_spells", "Shield,Sleep,Shield");
    variables.Set("spell1_to_master", "Shield");
    variables.Set("spell2_to_master", "Misty Step");
    const StringMap after = UnpreparedVariables(variables, "Shield");
    // Just the first Shield goes, yet its mastery choice is cleared although the second one stays
    // in the list.
    EXPECT_EQ(after.Get("pending_preperation_spells"), "Sleep,Shield");
    EXPECT_FALSE(after.Contains("spell1_to_master"));
    EXPECT_EQ(after.Get("spell2_to_master"), "Misty Step");

    StringMap last;
    last.Set("pending_preperation_spells", "Shield");
    // Removing the last name keeps the key with an empty text, the state PreparedVariables has to
    // cope with in the test above.
    EXPECT_EQ(UnpreparedVariables(last, "Shield").Get("pending_preperation_spells"), "");
}

TEST(SpellListRowTest, MasterSetsTheChoiceOfTheSpellsLevel) {
    const StringMap after = MasteredVariables(StringMap(), "Misty Step", 2);
    // The level picks the key, 2 giving spell2_to_master, and the key for the first level is not
    // created.
    EXPECT_EQ(after.Get("spell2_to_master"), "Misty Step");
    EXPECT_FALSE(after.Contains("spell1_to_master"));
}

TEST(SpellListRowTest, SlotEntriesBecomeSpentCountsOrARefusal) {
    const Spellcasting::Slots wizard3{4, 2, 0, 0, 0, 0, 0, 0, 0};
    // Entries are slots left, so 4 - 3 = 1 and 2 - 2 = 0 are spent. Levels without an entry come
    // out as 0 spent.
    auto spent = SpentSlots({"3", "2"}, wizard3);
    ASSERT_TRUE(std::holds_alternative<Spellcasting::Slots>(spent));
    EXPECT_EQ(std::get<Spellcasting::Slots>(spent), (Spellcasting::Slots{1, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Text that is not wholly a number counts as 0 left, so "1x" is not read as 1 and the full 4
    // and 2 slots are spent.
    spent = SpentSlots({"abc", "1x"}, wizard3);
    ASSERT_TRUE(std::holds_alternative<Spellcasting::Slots>(spent));
    EXPECT_EQ(std::get<Spellcasting::Slots>(spent), (Spellcasting::Slots{4, 2, 0, 0, 0, 0, 0, 0, 0}));

    // Both are numbers that 4 slots do not allow, so they are refused with the text quoted back
    // and not taken as 0.
    for (const char* bad : {"5", "-1"}) {
        spent = SpentSlots({bad, "2"}, wizard3);
        ASSERT_TRUE(std::holds_alternative<std::string>(spent)) << bad;
        EXPECT_EQ(std::get<std::string>(spent), std::string(bad) + " is not a valid number of slots.");
    }
}

TEST(SpellListRowTest, RangeShowsTheShortRangeFirstWhenItDiffers) {
    EXPECT_EQ(AbilityRangeText(6, 6), "30ft");
    // The range is passed first and the short range second, the reverse of the printed order: 16 x
    // 5 = 80, then 64 x 5 = 320.
    EXPECT_EQ(AbilityRangeText(64, 16), "80 / 320ft");
    EXPECT_EQ(AbilityRangeText(0, 0), "self");
}

} // namespace
} // namespace talemoot
