/*
 * Checks how the spell-granting class features offer, check and record picks at a level-up, using
 * a small catalogue. AvailableChoices and Validate look at the level the hero has; Next makes the
 * raised copy that carries the picks, Modify writes them into its variables or into change
 * records, and LateValidate judges the outcome. The tests share that sequence through the fixture,
 * whose helpers replace the hero's class levels and pass the copy along.
 */
#include "features/BardAbilities.h"
#include "features/CantripsData.h"
#include "features/ChangeSpellData.h"
#include "features/NewKnownSpellData.h"
#include "features/WizardAbilities.h"
#include "rules/Spellbook.h"
#include "support/SpellScene.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::Names;
using testing::SpellScene;
using Vars = std::vector<std::pair<std::string, std::string>>;

// The shared catalogue with a third bard cantrip and enough wizard spells for a spellbook.
std::vector<Spell> Catalogue() {
    std::vector<Spell> spells = SpellScene::Catalogue();
    // Added at the end, so these follow the shared spells of their level in an offer: Minor
    // Illusion closes the bard cantrips and Burning Hands the wizard's 1st-level spells.
    for (const SpellScene::Entry& entry : std::vector<SpellScene::Entry>{
             {"Minor Illusion", 0, {"Bard", "Wizard"}},
             {"Burning Hands", 1, {"Wizard"}},
             {"Counterspell", 3, {"Wizard"}},
         }) {
        spells.push_back(SpellScene::Make(entry));
    }
    return spells;
}

// Keeps the order of the choices, so the comparisons check sorting as well as content.
Names NamesOf(const SpellChoiceData::Choices& choices) {
    Names names;
    for (const auto* choice : choices) {
        names.push_back(choice->Name());
    }
    return names;
}

// Each test gets its own scene and a hero without class levels, so a test has to set the levels it
// needs first.
class SpellChoiceDataTest : public ::testing::Test {
protected:
    SpellChoiceDataTest() {
        spells.scene.open.models.AddTemplate(testing::LogScene::PlainTemplate("spellbook", "Spellbook"));
    }

    // The hero with one class level of that class, which it returns.
    ClassLevel& Levels(const CharacterClass* ofClass, int32_t level, Vars vars = {}) {
        // SetLevels replaces the hero's levels, and the returned reference points into that list,
        // so use it only until the levels are set again.
        spells.SetLevels(hero, {{ofClass, level, std::move(vars)}});
        return hero.classLevels.front();
    }
    // A copy of the class level one level up holding the record's picks, as the level-up builds it.
    static ClassLevel Next(const ClassLevel& existing, const AbilityData& record, const std::string& picks) {
        // The copy keeps the existing variables, so Modify finds the spells learned earlier. The
        // picks are one comma-separated string that replaces whatever was stored under the
        // record's name.
        ClassLevel next = existing;
        next.SetLevel(existing.Level() + 1);
        next.variables.Set(record.name, picks);
        return next;
    }
    // Changes next in place and returns the entity records; what the record writes to the
    // character change is dropped.
    std::vector<ChangeData> Modify(const AbilityData& record, ClassLevel& next) {
        ChangeData characterChange;
        std::vector<ChangeData> changes;
        record.Modify(hero, &next, characterChange, changes);
        return changes;
    }
    Names Reports() const { return spells.scene.env.Reports(); }

    // Declared before hero, which is initialised from it.
    SpellScene spells{Catalogue()};
    PlayerCharacter& hero = spells.Hero({});
};

TEST_F(SpellChoiceDataTest, CantripsOfferTheClassCantripsButThoseAnyCantripGrantPicked) {
    const CantripsData cantrips(2);
    const ClassLevel fresh(*CharacterClassManager::bard());
    EXPECT_EQ(NamesOf(cantrips.AvailableChoices(&fresh, nullptr)),
              (Names{"Light", "Vicious Mockery", "Minor Illusion"}));

    // A wizard level's cantrip counts too, whatever class picked it.
    spells.SetLevels(hero, {{CharacterClassManager::bard(), 3, {{"Cantrips", "Vicious Mockery"}}},
                            {CharacterClassManager::wizard(), 1, {{"Cantrips", "Minor Illusion"}}}});
    // Of the three bard cantrips, the bard level holds Vicious Mockery and the wizard level Minor
    // Illusion, which leaves Light.
    EXPECT_EQ(NamesOf(cantrips.AvailableChoices(&hero.classLevels.front(), &hero)), (Names{"Light"}));

    // Reaching 4 with the two of level 1: neither is offered, and picking one again is a repeat.
    const ClassLevel& bard =
        Levels(CharacterClassManager::bard(), 3, {{"Cantrips", "Light,Vicious Mockery"}});
    const CantripsData oneMore(1);
    EXPECT_EQ(NamesOf(oneMore.AvailableChoices(&bard, &hero)), (Names{"Minor Illusion"}));
    // The new pick comes first and the two held cantrips follow, so a grant of one is checked with
    // three names. Here the leading Light meets the held Light.
    EXPECT_EQ(oneMore.Validate({"Light", "Light", "Vicious Mockery"}, &bard, &hero),
              "Can't choose Light twice.");
    EXPECT_EQ(oneMore.Validate({"Minor Illusion", "Light", "Vicious Mockery"}, &bard, &hero), std::nullopt);
}

TEST_F(SpellChoiceDataTest, NewSpellsReachTheNextLevelsHighestSpellLevelWithoutKnownOnesHighestFirst) {
    const ClassLevel& bard =
        Levels(CharacterClassManager::bard(), 2, {{"known_spells", "Healing Word,Sleep"}});
    const NewKnownSpellData newSpell(1);
    // Level 3 gives 2nd-level slots; within a level the catalogue's order holds.
    EXPECT_EQ(NamesOf(newSpell.AvailableChoices(&bard, &hero)),
              (Names{"Lesser Restoration", "Cure Wounds", "Detect Magic", "Bane", "Identify"}));

    // Sleep is already known and Healing Word is stored twice below, so the merge has repeats from
    // both sides. The first of each name stays and only Bane is appended.
    ClassLevel next = Next(bard, newSpell, "Bane,Sleep");
    next.variables.Set("known_spells", "Healing Word,Sleep,Healing Word");
    Modify(newSpell, next);
    EXPECT_EQ(next.variables.Get("known_spells"), "Healing Word,Sleep,Bane");
}

TEST_F(SpellChoiceDataTest, ChangeSpellChecksTheSwapBeforeAndAfterTheRecordsAreBuilt) {
    const ChangeSpellData change;
    const ClassLevel& bard =
        Levels(CharacterClassManager::bard(), 3, {{"known_spells", "Healing Word,Sleep"}});
    // The label for keeping everything heads the list, followed by the known spells in stored
    // order.
    EXPECT_EQ(change.RemovalOptions(&bard, &hero), (Names{"Do not change", "Healing Word", "Sleep"}));
    // Choosing to keep everything blanks both halves, so the Bane picked beside it is not stored.
    EXPECT_EQ(ChangeSpellData::StoredPair("Do not change", "Bane"), (Names{"none", "none"}));
    EXPECT_EQ(ChangeSpellData::StoredPair("Sleep", "Bane"), (Names{"Sleep", "Bane"}));

    struct Case {
        Names picks;
        std::optional<std::string> refusal;
    };
    // The first name must be a known spell and the second must not be. Each refusal names the
    // spell that breaks its rule.
    for (const Case& each : std::vector<Case>{
             {{"none", "none"}, std::nullopt},
             {{"Sleep", "Bane"}, std::nullopt},
             {{"Bane", "Identify"}, "Bane isn't a known spell"},
             {{"Sleep", "Healing Word"}, "Healing Word is already known"},
         }) {
        EXPECT_EQ(change.Validate(each.picks, &bard, &hero), each.refusal) << each.picks[0];
    }

    // The first pair belongs to this level and the second to an earlier swap. Only the first is
    // acted on: replaying the older pair would have turned Healing Word into Bane.
    ClassLevel unchanged = Next(bard, change, "none,none,Healing Word,Bane");
    Modify(change, unchanged);
    EXPECT_EQ(unchanged.variables.Get("known_spells"), "Healing Word,Sleep");
    EXPECT_EQ(change.LateValidate(hero, &unchanged, ChangeData()), std::nullopt);

    ClassLevel swapped = Next(bard, change, "Sleep,Bane");
    Modify(change, swapped);
    EXPECT_EQ(swapped.variables.Get("known_spells"), "Healing Word,Bane");
    EXPECT_EQ(change.LateValidate(hero, &swapped, ChangeData()), std::nullopt);

    // The level's new spell taken again as the replacement: the new spell's record runs first.
    const NewKnownSpellData newSpell(1);
    // Validate accepts this pair, because the level it looks at does not know Bane yet. The new
    // spell's record then adds Bane and the swap brings it in again, which only LateValidate can
    // notice.
    ClassLevel twice = Next(bard, change, "Sleep,Bane");
    twice.variables.Set(newSpell.name, "Bane");
    Modify(newSpell, twice);
    Modify(change, twice);
    EXPECT_EQ(change.LateValidate(hero, &twice, ChangeData()), "Bane cannot be added multiple times");
    EXPECT_TRUE(Reports().empty());
}

TEST_F(SpellChoiceDataTest, NothingToRemoveWithoutTheClassSpellcastingIsReported) {
    const ClassLevel& fighter = Levels(CharacterClassManager::fighter(), 1);
    // The hero is a fighter and this bard level is not one of the hero's, so there is no bard
    // spellcasting to take known spells from. The result is an empty list and a report, not an
    // exception.
    const ClassLevel bard(*CharacterClassManager::bard());
    EXPECT_TRUE(ChangeSpellData().RemoveChoices(&bard, &hero).empty());
    EXPECT_EQ(Reports(), (Names{"no spellcasting ability found for Bard"}));
    EXPECT_TRUE(ChangeSpellData().RemoveChoices(&fighter, nullptr).empty());
}

TEST_F(SpellChoiceDataTest, MagicalSecretsLearnsAnyClassSpellsIntoTheMatchingList) {
    const MagicalSecrets& secrets = BardAbilities::magicalSecrets;
    // One held spell sits in each list, so the offer has to leave out names from both Cantrips and
    // known_spells.
    const ClassLevel& bard = Levels(CharacterClassManager::bard(), 9,
                                    {{"Cantrips", "Vicious Mockery"}, {"known_spells", "Raise Dead"}});
    const Names offered = NamesOf(secrets.AvailableChoices(&bard, &hero));
    // Level 10 reaches 5th-level spells; the held ones are left out, and a level keeps the
    // catalogue's order.
    EXPECT_EQ(Names(offered.begin(), offered.begin() + 3),
              (Names{"Mass Cure Wounds", "Death Ward", "Guardian of Faith"}));
    EXPECT_EQ(std::ranges::count(offered, "Raise Dead") + std::ranges::count(offered, "Vicious Mockery"), 0);
    // Cantrips count as level 0 and so come last, and Minor Illusion is the last of them in the
    // catalogue.
    EXPECT_EQ(offered.back(), "Minor Illusion");

    // A bard may take these wizard spells, and a cantrip and a levelled spell may be mixed in one
    // grant.
    EXPECT_EQ(secrets.Validate({"Fire Bolt", "Fireball"}, &bard, &hero), std::nullopt);
    EXPECT_EQ(secrets.Validate({"Fire Bolt", "Nonesuch"}, &bard, &hero), "Unknown spell: Nonesuch");

    ClassLevel next = Next(bard, secrets, "Fire Bolt,Fireball");
    Modify(secrets, next);
    // The spell's level decides the list: Fire Bolt, a cantrip, joins Cantrips, while Fireball
    // joins known_spells. Both are appended after what was held.
    EXPECT_EQ(next.variables.Get("Cantrips"), "Vicious Mockery,Fire Bolt");
    EXPECT_EQ(next.variables.Get("known_spells"), "Raise Dead,Fireball");
    EXPECT_EQ(secrets.LateValidate(hero, &next, ChangeData()), std::nullopt);

    // Raise Dead is already known. Modify lets it through without throwing, and the repeat is
    // refused afterwards by LateValidate.
    ClassLevel again = Next(bard, secrets, "Raise Dead,Light");
    Modify(secrets, again);
    EXPECT_EQ(secrets.LateValidate(hero, &again, ChangeData()), "Can't choose a spell twice");

    // Validate answers an unknown name with a message. Modify expects names that passed it, so
    // there the same name is a broken precondition and throws.
    ClassLevel unknown = Next(bard, secrets, "Nonesuch,Light");
    EXPECT_THROW(Modify(secrets, unknown), std::logic_error);
}

TEST_F(SpellChoiceDataTest, ANewWizardPreparesByIntelligenceRitualsLastAndGetsItsSpellbook) {
    const SpellbookAbilityData& book = WizardAbilities::spellbook;
    const ClassLevel fresh(*CharacterClassManager::wizard());
    EXPECT_EQ(NamesOf(book.AvailableChoices(&fresh, nullptr)),
              (Names{"Detect Magic", "Magic Missile", "Shield", "Sleep", "Identify", "Burning Hands"}));

    // The two rituals, Detect Magic and Identify, stand first and third, so moving them to the
    // back shows in the prepared list.
    const std::string picks = "Detect Magic,Magic Missile,Identify,Shield,Sleep,Burning Hands";
    struct Case {
        int32_t intelligence;
        std::string prepared;
    };
    // The number prepared is the wizard level plus the Intelligence modifier, but at least one. At
    // level 1, 16 gives 1 + 3 = 4, which the non-rituals fill; 8 gives 1 - 1 = 0, raised to 1; 20
    // gives 1 + 5 = 6, so both rituals fit at the end.
    for (const Case& each :
         std::vector<Case>{{16, "Magic Missile,Shield,Sleep,Burning Hands"},
                           {8, "Magic Missile"},
                           {20, "Magic Missile,Shield,Sleep,Burning Hands,Detect Magic,Identify"}}) {
        hero.intelligence = each.intelligence;
        // A new level for each case, so no prepared spells carry over from the one before.
        ClassLevel first(*CharacterClassManager::wizard());
        first.SetLevel(1);
        first.variables.Set(book.name, picks);
        const std::vector<ChangeData> changes = Modify(book, first);
        EXPECT_EQ(first.variables.Get("prepared_spells"), each.prepared) << each.intelligence;
        EXPECT_EQ(first.variables.Get("pending_preperation_spells"), each.prepared) << each.intelligence;
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].Get("type"), "place");
        EXPECT_EQ(changes[0].Get("model"), "spellbook");
        EXPECT_EQ(changes[0].Get("parent_id"), hero.id);
        EXPECT_EQ(changes[0].Get("name"), "Hero's spellbook");
        // The book gets all six picks in the order they were picked, however few are prepared.
        EXPECT_EQ(changes[0].Get("spells"), picks);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(SpellChoiceDataTest, AdditionalSpellsGoToTheHeldSpellbookOrANewOne) {
    const WizardAdditionalSpellsData& additional = WizardAbilities::additionalSpells;
    Spellbook& held = spells.scene.Make<Spellbook>("book-1", "spellbook");
    held.spells = {"Shield", "Sleep"};
    // The book lies in a bag the hero carries, so finding it takes a search through nested
    // containers and not just the hero's direct children.
    Entity& bag = spells.scene.Make<Entity>("bag-1", "bag");
    bag.SetParent(&hero);
    held.SetParent(&bag);
    // Magic Missile is prepared and Shield and Sleep are in the book, so these three drop out of
    // the offer below.
    const ClassLevel& wizard =
        Levels(CharacterClassManager::wizard(), 2, {{"prepared_spells", "Magic Missile"}});
    // Level 3 reaches 2nd-level spells, of which the wizard list here has none.
    EXPECT_EQ(NamesOf(additional.AvailableChoices(&wizard, &hero)),
              (Names{"Detect Magic", "Identify", "Burning Hands"}));

    // This level's two picks come first, then the earlier ones. Only the first two are written,
    // whether to the held book or to a new one.
    ClassLevel next = Next(wizard, additional, "Identify,Burning Hands,Shield,Sleep");
    std::vector<ChangeData> changes = Modify(additional, next);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Get("type"), "modify");
    EXPECT_EQ(changes[0].Get("entity_id"), "book-1");
    EXPECT_EQ(changes[0].Get("add_spells"), "Identify,Burning Hands");

    // Without a parent the book is no longer the hero's, so the same picks now place a new one.
    held.SetParent(nullptr);
    changes = Modify(additional, next);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Get("type"), "place");
    EXPECT_EQ(changes[0].Get("parent_id"), hero.id);
    EXPECT_EQ(changes[0].Get("name"), "Hero's spellbook");
    EXPECT_EQ(changes[0].Get("spells"), "Identify,Burning Hands");
}

TEST_F(SpellChoiceDataTest, SignatureSpellsLeaveThePreparedListsAndEveryRestForgetsTheirUse) {
    const SignatureSpellsData& signature = WizardAbilities::signatureSpells;
    Spellbook& book = spells.scene.Make<Spellbook>("book-1", "spellbook");
    // Shield is a 1st-level spell, there to show that the offer takes only the book's 3rd-level
    // spells.
    book.spells = {"Fireball", "Counterspell", "Shield"};
    book.SetParent(&hero);
    const ClassLevel& wizard = Levels(CharacterClassManager::wizard(), 19,
                                      {{"prepared_spells", "Shield,Fireball,Counterspell"},
                                       {"pending_preperation_spells", "Shield,Counterspell"}});
    EXPECT_EQ(NamesOf(signature.AvailableChoices(&wizard, &hero)), (Names{"Fireball", "Counterspell"}));

    ClassLevel next = Next(wizard, signature, "Fireball,Counterspell");
    Modify(signature, next);
    // The picks leave both lists, though the pending one held just Counterspell of the two.
    EXPECT_EQ(next.variables.Get("prepared_spells"), "Shield");
    EXPECT_EQ(next.variables.Get("pending_preperation_spells"), "Shield");

    for (const bool shortRest : {true, false}) {
        // Each rest works on its own copy, so the long rest does not start from what the short
        // rest left.
        StringMap classVariables = next.variables;
        classVariables.Set("signature_spells_used", "Fireball");
        StringMap characterVariables;
        std::vector<ChangeData> changes;
        if (shortRest) {
            signature.ShortRest(hero, &classVariables, characterVariables, changes);
        } else {
            signature.LongRest(hero, &classVariables, characterVariables, changes);
        }
        // The variable is removed, not just emptied, and the prepared list stays without the
        // signature spells.
        EXPECT_FALSE(classVariables.Contains("signature_spells_used")) << shortRest;
        EXPECT_EQ(classVariables.Get("prepared_spells"), "Shield");
    }
}

} // namespace
} // namespace talemoot
