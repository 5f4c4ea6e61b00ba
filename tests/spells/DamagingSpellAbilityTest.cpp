/*
 * Checks how a spell's damage meets a target's saving throw, first through the static resolver
 * alone and then through whole casts. The first fixture hands ready-made damage to
 * BasicSavedDamageSpell and reads the records it appends. The second plans a spell, answers a
 * level choice if one opens, passes a target selection and reads what was sent. Both script the
 * dice through one queue, so numbers must be queued in the order the code draws them: damage
 * first, then the save, then two more dice if advantage or disadvantage joins. Hit points are
 * followed in newHp, which carries over between casts unless a test resets it.
 */
#include "spells/DamagingSpellAbility.h"

#include "features/DwarfAbilities.h"
#include "features/Overchannel.h"
#include "features/RogueAbilities.h"
#include "play/TargetSelector.h"
#include "rules/Monster.h"
#include "spells/SavedDamageSpellAbility.h"
#include "support/CreatureScene.h"
#include "support/DamageSpellScene.h"
#include "support/Records.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::ScriptedRandom;
using testing::TestCreature;
using Strings = std::vector<std::string>;
using testing::ChatMessages;

// Calls the resolver without any caster or spell ability, so a failure here points at the save and
// damage rules rather than at planning or targeting.
class DamagingSpellAbilityTest : public ::testing::Test {
protected:
    DamagingSpellAbilityTest() {
        trap.SetName("Trap");
        target.SetName("Rat");
        target.hp = target.newHp = 30;
    }

    // Damage of one d20 showing 8, and the same halved for a save.
    Damage Full(DamageType type = DamageType::Fire) {
        // The 8 is queued ahead of the save's die, so call this before queueing the save;
        // otherwise the two numbers would change places.
        random.QueueInts({8});
        return Damage(1, 20, type);
    }

    // The 10 passed on is the difficulty of the save: with this target a die of 9 fails and a die
    // of 10 saves. An empty saved damage means that a successful save leaves nothing to take.
    std::vector<ChangeData> Resolve(const Damage& full, const std::optional<Damage>& saved,
                                    AbilityType saveType,
                                    const std::vector<const Entity*>& disadvantaged = {},
                                    const DamagingSpellAbility::OnFail& onFail = {}) {
        std::vector<ChangeData> changes;
        DamagingSpellAbility::BasicSavedDamageSpell(full, saved, saveType, 10, {&target}, trap, "Blast",
                                                    changes, disadvantaged, onFail);
        return changes;
    }

    // The two creatures below are references obtained from this scene, and members are initialised
    // in declaration order, so the scene has to stay above them.
    testing::CreatureScene scene;
    ScriptedRandom random;
    TestCreature& trap = scene.Place("100000001");
    TestCreature& target = scene.Place("100000002");
};

// The dice 9 and 10 stand on either side of the difficulty 10. From 30 hit points, a failure takes
// the full 8 and leaves 22, a save for half takes 4 and leaves 26, and a save for nothing is
// reported as a miss and leaves 30.
TEST_F(DamagingSpellAbilityTest, ASaveTakesTheSavedDamageAFailureTheFull) {
    struct Case {
        const char* label;
        int32_t die;
        bool withSaved;
        Strings messages;
        int32_t hpAfter;
    };
    const std::vector<Case> cases{
        {"failed", 9, true, {"hit Rat with <i>Blast</i> for 8 Fire"}, 22},
        {"saved for half", 10, true, {"hit Rat with <i>Blast</i> for 4 Fire"}, 26},
        {"saved for nothing", 15, false, {"missed Rat with <i>Blast</i>"}, 30},
    };
    for (const Case& c : cases) {
        // The target is shared by the cases, so without this reset the second case would start
        // from the 22 left by the first.
        target.newHp = 30;
        const Damage full = Full();
        // Half is derived from the damage already rolled, so full and saved damage share one die
        // and no second number is queued.
        const std::optional<Damage> saved = c.withSaved ? std::optional(full.Half("saved")) : std::nullopt;
        random.QueueInts({c.die});
        int32_t failures = 0;
        const auto changes = Resolve(full, saved, AbilityType::Constitution, {},
                                     [&](Character& failed, std::vector<ChangeData>&) {
                                         // The callback must receive the very creature that
                                         // failed, hence the comparison of addresses rather than
                                         // of names.
                                         EXPECT_EQ(&failed, &target);
                                         ++failures;
                                     });
        EXPECT_EQ(ChatMessages(changes), c.messages) << c.label;
        EXPECT_EQ(target.newHp, c.hpAfter) << c.label;
        EXPECT_EQ(failures, c.die < 10 ? 1 : 0) << c.label << ": the extra effect runs on a failure only";
    }
}

// Evasion moves each result one step down, but only for a Dexterity save with a saved damage: a
// save that would halve leaves nothing, and a failure takes the half. The last two parts remove
// one of these conditions at a time.
TEST_F(DamagingSpellAbilityTest, EvasionAvoidsAHalvingDexteritySaveAndHalvesAFailure) {
    target.features = {&RogueAbilities::evasion};
    Damage full = Full();
    random.QueueInts({12});
    auto changes = Resolve(full, full.Half("saved"), AbilityType::Dexterity);
    EXPECT_EQ(ChatMessages(changes),
              (Strings{"used <i>Evasion</i> to completely avoid the effects of <i>Blast</i>"}));
    // A single record means that no hit is reported beside the Evasion message, so the save's roll
    // details have to travel on that message itself.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Get("entity_id"), target.id);
    EXPECT_NE(changes[0].Get("rolls").value_or("").find("Dex save made"), std::string::npos);
    EXPECT_EQ(target.newHp, 30);

    full = Full();
    // A 3 fails against 10, yet the target takes the halved 4 instead of 8. The avoided blast
    // before it left newHp at 30, so 26 remains here without a reset.
    random.QueueInts({3});
    changes = Resolve(full, full.Half("saved"), AbilityType::Dexterity);
    EXPECT_EQ(ChatMessages(changes), (Strings{"used <i>Evasion</i> to take half damage from <i>Blast</i>.",
                                              "hit Rat with <i>Blast</i> for 4 Fire"}));
    // The record at index 1 is the hit, after the Evasion message at index 0; its roll details
    // must explain why the damage is lower.
    EXPECT_NE(changes[1].Get("rolls").value_or("").find("evasion"), std::string::npos);
    EXPECT_EQ(target.newHp, 26);

    // Without a saved damage, or for another save, Evasion changes nothing.
    full = Full();
    // The same failing 3 as before, but with no saved damage to fall back on, so the full 8 is
    // dealt.
    random.QueueInts({3});
    changes = Resolve(full, std::nullopt, AbilityType::Dexterity);
    EXPECT_EQ(ChatMessages(changes), (Strings{"hit Rat with <i>Blast</i> for 8 Fire"}));
    full = Full();
    // The same saving 12 as at first, but against Strength, so the ordinary half of 4 is dealt
    // instead of nothing.
    random.QueueInts({12});
    changes = Resolve(full, full.Half("saved"), AbilityType::Strength);
    EXPECT_EQ(ChatMessages(changes), (Strings{"hit Rat with <i>Blast</i> for 4 Fire"}));
}

TEST_F(DamagingSpellAbilityTest, DwarvenResilienceAndTheListedDisadvantagesJoinTheSave) {
    target.features = {&DwarfAbilities::dwarvenResilience};
    const Damage poison = Full(DamageType::Poison);
    // The 4 is the plain throw. When the advantage joins, two new dice are drawn, 17 and 5, and
    // the 17 is kept. The first die alone would have failed, so the miss shows that the feature
    // counted.
    random.QueueInts({4, 17, 5});
    auto changes = Resolve(poison, std::nullopt, AbilityType::Constitution);
    const std::string rolls = changes.front().Get("rolls").value_or("");
    EXPECT_NE(rolls.find("Dwarven Resilience"), std::string::npos) << rolls;
    EXPECT_EQ(ChatMessages(changes), (Strings{"missed Rat with <i>Blast</i>"}))
        << "the higher die, 17, saves";

    // The dwarf's feature is taken off so that the list of disadvantaged entities is the sole
    // influence on the next save.
    target.features = {};
    const Damage fire = Full();
    // Here the plain throw of 15 would save. The target's place in the list makes it two dice, 15
    // and 2, of which the lower counts.
    random.QueueInts({15, 15, 2});
    changes = Resolve(fire, std::nullopt, AbilityType::Constitution, {&target});
    EXPECT_NE(changes.front().Get("rolls").value_or("").find("Disadvantage"), std::string::npos);
    EXPECT_EQ(ChatMessages(changes), (Strings{"hit Rat with <i>Blast</i> for 8 Fire"}))
        << "the lower die, 2, fails";
}

// Saved-damage casts of the hero at the catalogue's spells, aimed as the targeting tool hands
// them over.
class DamageSpellTest : public ::testing::Test {
protected:
    using Levels = testing::SpellScene::Levels;

    // The spell cast at the lowest level offered, its sent records; none when nothing was sent.
    std::optional<std::vector<ChangeData>> CastAt(SpellAbility& ability, std::vector<Entity*> targets) {
        ability.Plan();
        // Not every cast asks for a level. When the dialog does open, targeting waits for its
        // answer, so the button has to be pressed before the selection is handed over.
        if (dialog.IsShowing()) {
            dialog.Press(0);
        }
        EXPECT_TRUE(TargetSelector::Enabled());
        TargetSelection selection;
        selection.entities = std::move(targets);
        ability.TargetSelected(&selection);
        return scene.spells.scene.TakeSent();
    }
    // The hero's record of its wizard class level in the changes.
    std::optional<ClassLevel> WizardRecord(const std::vector<ChangeData>& changes) const {
        // Returns the first match. Other records of the hero, such as its chat lines, carry no
        // wizard level and are passed over.
        for (const ChangeData& change : changes) {
            if (change.Get("entity_id") == scene.hero.id) {
                if (auto level = change.GetClassLevel(*CharacterClassManager::wizard())) {
                    return level;
                }
            }
        }
        return std::nullopt;
    }

    // The references below reach into this scene, so it must be declared, and thereby built,
    // before them.
    testing::DamageSpellScene scene;
    testing::ScriptedRandom& random = scene.random;
    DialogView& dialog = scene.spells.scene.dialog;
    testing::HardyHero& hero = scene.hero;
    TestCreature& rat = scene.rat;
};

// A cantrip takes its dice count from the caster, a levelled spell from the level it is cast at.
// For casters without classes, the challenge rating stands in for the level.
TEST_F(DamageSpellTest, ACantripRollsByTheCastersWholeLevelAndALevelledSpellByItsCastLevel) {
    struct Case {
        const char* label;
        std::vector<Levels> levels;
        std::string dice;
    };
    // The levels sit around the steps at 5, 11 and 17: 4 gives one die and 5 gives two, 10 still
    // gives two, 16 still three and 17 four. Wizard 3 with cleric 8 counts as 11 and gets three
    // dice, where neither class alone would reach that step.
    const std::vector<Case> cases{
        {"wizard 4", {{CharacterClassManager::wizard(), 4}}, "1d10 Fire"},
        {"wizard 5", {{CharacterClassManager::wizard(), 5}}, "2d10 Fire"},
        {"wizard 10", {{CharacterClassManager::wizard(), 10}}, "2d10 Fire"},
        {"wizard 3, cleric 8",
         {{CharacterClassManager::wizard(), 3}, {CharacterClassManager::cleric(), 8}},
         "3d10 Fire"},
        {"wizard 16", {{CharacterClassManager::wizard(), 16}}, "3d10 Fire"},
        {"wizard 17", {{CharacterClassManager::wizard(), 17}}, "4d10 Fire"},
    };
    for (const Case& c : cases) {
        testing::SpellScene::SetLevels(hero, c.levels);
        // The feature is fetched again in each case, after SetLevels has changed the hero's
        // classes.
        SavedDamageSpellAbility bolt(*scene.spells.catalogue.Get("Fire Bolt"),
                                     hero.GetAbility<Spellcasting>());
        // Replaces the default die size, which is 6, as the Fireball further down shows.
        bolt.damageDiceSize = 10;
        EXPECT_EQ(bolt.DamageString(), c.dice) << c.label;
    }

    Monster& mage = scene.spells.scene.Make<Monster>("mage-1", "Mage");
    SavedDamageSpellAbility bolt(*scene.spells.catalogue.Get("Fire Bolt"), nullptr);
    EXPECT_EQ(bolt.DamageDice(), 1) << "no caster";
    bolt.character = &mage;
    // The ratings climb the same steps as levels do. 4.9 must not be rounded up to 5, infinity
    // stops at four dice, and a negative rating still gives one.
    const std::vector<std::pair<float, int32_t>> ratings{
        {0.5f, 1}, {4.9f, 1}, {5, 2}, {11, 3}, {30, 4}, {std::numeric_limits<float>::infinity(), 4}, {-3, 1}};
    for (const auto& [rating, dice] : ratings) {
        mage.cr = rating;
        EXPECT_EQ(bolt.DamageDice(), dice) << "challenge rating " << rating;
    }

    // Five dice at level zero plus one per spell level: Fireball at its own level 3 has 5 + 3 = 8,
    // and at cast level 5 it has 5 + 5 = 10. The wizard's level 9 plays no part.
    auto fireball = scene.Make<SavedDamageSpellAbility>("Fireball", 9);
    fireball->damageDiceAtLevelZero = 5;
    EXPECT_EQ(fireball->DamageString(), "8d6 Fire");
    fireball->castLevel = 5;
    EXPECT_EQ(fireball->DamageDice(), 10);
}

// The Intelligence bonus of 4 joins the damage before it is halved: 2 + 3 + 4 + 4 = 13, and a save
// takes 13 / 2 rounded down, 6. Halving the dice first and adding the bonus afterwards would give
// 8.
TEST_F(DamageSpellTest, EmpoweredEvocationAddsIntelligenceToAnEvocationAndIsHalvedWithIt) {
    struct Case {
        const char* label;
        const char* spell;
        int32_t wizardLevel;
        std::vector<int32_t> dice;
        int32_t save;
        std::string hit;
    };
    // Wizard 9 against wizard 10 brackets the level that grants the feature. Acid Splash at wizard
    // 10 rolls 4 + 5 and stays at 9 because it is no evocation. The damage reads Fire throughout
    // since that is the default type, whatever the spell's name.
    const std::vector<Case> cases{
        {"evocation, failed",
         "Chromatic Orb",
         10,
         {2, 3, 4},
         2,
         "hit Rat with <i>Chromatic Orb</i> for 13 Fire"},
        {"evocation, saved",
         "Chromatic Orb",
         10,
         {2, 3, 4},
         19,
         "hit Rat with <i>Chromatic Orb</i> for 6 Fire"},
        {"before the feature",
         "Chromatic Orb",
         9,
         {2, 3, 4},
         2,
         "hit Rat with <i>Chromatic Orb</i> for 9 Fire"},
        {"not an evocation", "Acid Splash", 10, {4, 5}, 2, "hit Rat with <i>Acid Splash</i> for 9 Fire"},
    };
    for (const Case& c : cases) {
        rat.newHp = rat.hp;
        auto ability = scene.Make<SavedDamageSpellAbility>(c.spell, c.wizardLevel);
        // Cast at level 1, the orb gets 3 x 1 = 3 dice, one for each number queued. Acid Splash,
        // being a cantrip, ignores this and rolls two.
        ability->damageDicePerLevel = 3;
        for (const int32_t die : c.dice) {
            random.QueueInts({die});
        }
        random.QueueInts({c.save});
        const auto changes = CastAt(*ability, {&rat});
        ASSERT_TRUE(changes) << c.label;
        EXPECT_EQ(ChatMessages(*changes), (Strings{"cast <i>" + std::string(c.spell) + "</i>.", c.hit}))
            << c.label;
    }
}

// Wizard 5 and wizard 6 both roll two cantrip dice, 3 + 3 = 6, so Potent Cantrip is the only
// difference between them: from level 6 a save takes half, 3, instead of nothing. That half is
// also what gives Evasion something to act on, so at level 5 the evading rat is treated like any
// other.
TEST_F(DamageSpellTest, ACantripSavedForNothingUnlessPotentAndEvasionOnlyTurnsHalvesIntoNothing) {
    struct Case {
        const char* label;
        int32_t wizardLevel;
        const AbilityData* feature;
        std::vector<int32_t> saves;
        Strings messages;
        int32_t hpAfter;
    };
    const AbilityData* evasion = &RogueAbilities::evasion;
    const std::vector<Case> cases{
        {"saved", 5, nullptr, {19}, {"missed Rat with <i>Acid Splash</i>"}, 30},
        {"saved, Potent Cantrip", 6, nullptr, {19}, {"hit Rat with <i>Acid Splash</i> for 3 Acid"}, 27},
        {"failed", 5, nullptr, {2}, {"hit Rat with <i>Acid Splash</i> for 6 Acid"}, 24},
        {"Evasion, saved for half",
         6,
         evasion,
         {19},
         {"used <i>Evasion</i> to completely avoid the effects of <i>Acid Splash</i>"},
         30},
        {"Evasion, failed against half",
         6,
         evasion,
         {2},
         {"used <i>Evasion</i> to take half damage from <i>Acid Splash</i>.",
          "hit Rat with <i>Acid Splash</i> for 3 Acid"},
         27},
        {"Evasion, saved for nothing", 5, evasion, {19}, {"missed Rat with <i>Acid Splash</i>"}, 30},
        {"Evasion, failed against nothing",
         5,
         evasion,
         {2},
         {"hit Rat with <i>Acid Splash</i> for 6 Acid"},
         24},
    };
    for (const Case& c : cases) {
        rat.newHp = rat.hp;
        // A null feature must become an empty list, not a list holding a null pointer. Assigning
        // in each case also removes the Evasion left by an earlier one.
        rat.features =
            c.feature ? std::vector<const AbilityData*>{c.feature} : std::vector<const AbilityData*>{};
        auto splash = scene.Make<SavedDamageSpellAbility>("Acid Splash", c.wizardLevel);
        splash->damageType = DamageType::Acid;
        // Evasion answers Dexterity saves only, so the cases that carry it depend on this.
        splash->saveType = AbilityType::Dexterity;
        random.QueueInts({3, 3});
        for (const int32_t die : c.saves) {
            random.QueueInts({die});
        }
        const auto changes = CastAt(*splash, {&rat});
        ASSERT_TRUE(changes) << c.label;
        Strings expected{"cast <i>Acid Splash</i>."};
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(ChatMessages(*changes), expected) << c.label;
        EXPECT_EQ(rat.newHp, c.hpAfter) << c.label;
    }
}

// Covers the same two influences on the throw as the resolver's test, now reached through a cast:
// the damage type brings in the dwarf's feature, and an override brings in the disadvantage.
TEST_F(DamageSpellTest, ADwarfSavesAgainstAPoisonSpellWithAdvantageAndTheSpellMaySetDisadvantage) {
    rat.features = {&DwarfAbilities::dwarvenResilience};
    auto spray = scene.Make<SavedDamageSpellAbility>("Acid Splash", 5);
    spray->damageType = DamageType::Poison;
    spray->saveType = AbilityType::Constitution;
    // The throw's first die is rolled again as two once the advantage joins.
    random.QueueInts({3, 3, 2, 2, 19});
    auto changes = CastAt(*spray, {&rat});
    ASSERT_TRUE(changes);
    EXPECT_EQ(ChatMessages(*changes),
              (Strings{"cast <i>Acid Splash</i>.", "missed Rat with <i>Acid Splash</i>"}));

    // A spell that singles a target out: the lower die fails.
    class Singling final : public SavedDamageSpellAbility {
    public:
        using SavedDamageSpellAbility::SavedDamageSpellAbility;
        // Asked about the target of the save; returning true has the same effect as listing that
        // target as disadvantaged in the resolver.
        bool AdditionalDisadvantage(const Character& target) const override { return target.Name() == "Rat"; }
        // Runs after the damage has been recorded, so its line follows the hit in the chat.
        void AdditionalOnFailEffect(Character& target, std::vector<ChangeData>& changes) const override {
            changes.push_back(target.MessageChange("is singled out."));
        }
    };
    rat.features = {};
    auto singling = scene.Make<Singling>("Acid Splash", 5);
    // Two damage dice give 6, and the plain throw is 19. Disadvantage then draws 19 and 2 and
    // keeps the 2, so the save fails although its first die was high.
    random.QueueInts({3, 3, 19, 19, 2});
    changes = CastAt(*singling, {&rat});
    ASSERT_TRUE(changes);
    EXPECT_EQ(ChatMessages(*changes),
              (Strings{"cast <i>Acid Splash</i>.", "hit Rat with <i>Acid Splash</i> for 6 Fire",
                       "is singled out."}));
}

// The use count lives as text in the wizard's class variables. A cast reads it, deals maximum
// damage, and sends the class record back with the count raised by one.
TEST_F(DamageSpellTest, OverchannelDealsTheMostCountsEachUseAndHurtsTheCasterFromTheSecond) {
    // With this resistance a halved backlash would be 15, so the full 30 seen below proves that
    // resistance is not applied.
    hero.resistances = {DamageType::Necrotic};
    // 100 hit points leave room for the 52 damage, so the 48 remaining is an exact check and not a
    // value stopped at zero.
    rat.hp = rat.newHp = rat.hpMax = 100;
    // Each call rebuilds the wizard with the given count and a new ability, so the casts affect
    // one another only through the text passed in and the hero's own hit points.
    const auto cast = [&](const std::string& timesUsed) {
        auto fireball = scene.Make<SavedDamageSpellAbility>("Fireball", 14, {{"Overchannel", timesUsed}});
        fireball->damageDiceAtLevelZero = 5;
        fireball->overchanneled = true;
        rat.newHp = rat.hp;
        return CastAt(*fireball, {&rat});
    };
    // The only number queued is the rat's save: damage at its maximum draws no dice.
    random.QueueInts({2});
    auto changes = cast("");
    ASSERT_TRUE(changes);
    EXPECT_EQ(ChatMessages(*changes),
              (Strings{"overchanneled <i>Fireball</i>.", "hit Rat with <i>Fireball</i> for 52 Fire"}));
    ASSERT_TRUE(WizardRecord(*changes));
    EXPECT_EQ(WizardRecord(*changes)->variables.Get("Overchannel"), "1");
    // Eight d6 at their most, and Empowered Evocation's 4.
    EXPECT_EQ(rat.newHp, 48);
    EXPECT_EQ(hero.newHp, 100);

    // The second use: 3 levels times 2 d12, resisted or not.
    random.QueueInts({2, 5, 5, 5, 5, 5, 5});
    changes = cast("1");
    ASSERT_TRUE(changes);
    EXPECT_EQ(ChatMessages(*changes),
              (Strings{"overchanneled <i>Fireball</i>.", "hit Rat with <i>Fireball</i> for 52 Fire",
                       "took 30 Necrotic from <i>Fireball</i>"}));
    EXPECT_EQ(WizardRecord(*changes)->variables.Get("Overchannel"), "2");
    EXPECT_EQ(hero.newHp, 70);

    // A count from another device is held to 0 to 100: below, it is a first use.
    hero.newHp = hero.hp;
    random.QueueInts({2});
    // Held to 0, the count becomes 1 after this cast, and no backlash dice are needed.
    changes = cast("-4");
    ASSERT_TRUE(changes);
    EXPECT_EQ(WizardRecord(*changes)->variables.Get("Overchannel"), "1");
    EXPECT_EQ(hero.newHp, 100);
    scene.Wizard(14, {{"Overchannel", "100000"}});
    ASSERT_TRUE(hero.GetAbility<Overchannel>());
    EXPECT_EQ(hero.GetAbility<Overchannel>()->TimesUsed(), Overchannel::maxTimesUsed);
}

// Passes its own selection instead of using CastAt, because the caster's turn depends on a chosen
// position as well as on the targets.
TEST_F(DamageSpellTest, TheCasterFacesTheChosenPointAndPunchesBeforeTheSaves) {
    auto hands = scene.Make<SavedDamageSpellAbility>("Burning Hands", 1);
    hands->Plan();
    ASSERT_TRUE(TargetSelector::Enabled());
    TargetSelection selection;
    selection.entities = {&rat};
    selection.position = engine::Vector2{5.5f, 0.5f};
    // One damage die showing 4, then a save of 2 that fails.
    random.QueueInts({4, 2});
    hands->TargetSelected(&selection);
    const auto sent = scene.spells.scene.TakeSent();
    ASSERT_TRUE(sent);
    const Strings lines = testing::RecordLines(*sent);
    // Stops here if the count differs, so the indexes below stay in range. The checked order is
    // the turn, the punch, the cast report, then the hit.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], testing::RecordLines({hero.LookAtChange(*selection.position)}).front());
    EXPECT_EQ(lines[2], "animation trigger=punch delay_after=0.5");
    EXPECT_EQ(lines[3], "chat cast <i>Burning Hands</i>.");
    EXPECT_EQ(lines[4], "chat hit Rat with <i>Burning Hands</i> for 4 Fire");
}

// The number of creatures spared follows the chosen cast level, one more than it: 3 + 1 = 4.
TEST_F(DamageSpellTest, ASculptingWizardCastingAnEvocationAtLevelThreeMaySpareFour) {
    auto hands = scene.Make<SavedDamageSpellAbility>("Burning Hands", 5);
    hands->Plan();
    ASSERT_TRUE(dialog.IsShowing());
    EXPECT_EQ(dialog.Buttons(), (Strings{"1", "2", "3", "Cancel"}));
    // Buttons count from zero, so index 2 is the one labelled 3. CastAt would have pressed the
    // first and cast at level 1.
    dialog.Press(2);
    ASSERT_TRUE(TargetSelector::Enabled());
    EXPECT_EQ(scene.spells.scene.open.targeting.SculptCount(), 4);
}

TEST_F(DamageSpellTest, ACatalogueSpellOfTheKindsNameIsCastBySavedDamage) {
    Spell spell;
    spell.name = "Saved Damage";
    // The cast yields null for any other kind of ability, so this checks which class the name
    // leads to and not merely that some ability is returned.
    EXPECT_NE(std::dynamic_pointer_cast<SavedDamageSpellAbility>(spell.GetAbility(scene.Wizard(1))), nullptr);
}

} // namespace
} // namespace talemoot
