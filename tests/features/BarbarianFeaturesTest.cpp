/*
 * Checks the barbarian's class features from the rules numbers up to the change records that using
 * them sends. A typical case plans an ability, presses a dialog button, reads the records with
 * Sent() and, where later steps depend on them, puts them into effect with Apply(). Until then the
 * character itself is unchanged. Dice and new effect ids come from a queue of chosen integers,
 * which must be filled in drawing order before the step that uses them. A second fixture adds a
 * frightening barbarian and its target.
 */
#include "features/BarbarianAbilities.h"
#include "features/SharedAbilities.h"
#include "play/BasicActions.h"
#include "play/CreatureEffects.h"
#include "play/EffectManager.h"
#include "play/WeaponAttack.h"
#include "rules/CharacterClass.h"
#include "sheets/creation/LevelUpRows.h"
#include "support/AttackScene.h"
#include "support/EffectRecords.h"
#include "support/Records.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using testing::EffectKinds;
// Stands for an unlimited number of rages, and serves as the largest count a record can hold.
constexpr int32_t most = std::numeric_limits<int32_t>::max();

// A barbarian's variables at the level; from 3 on it has its one path.
std::string AtLevel(int32_t level, std::string_view more = {}) {
    // Extra variables must bring their own leading semicolon: AtLevel(5, ";Rage:1") gives
    // "level:5;Primal Path:Path of the Berserker;Rage:1".
    std::string variables = "level:" + std::to_string(level);
    if (level >= 3) {
        variables += ";Primal Path:Path of the Berserker";
    }
    return variables + std::string(more);
}

// Gives each case its own board and the helpers to build barbarians, put a rage on them and read
// what was sent.
class BarbarianFeaturesTest : public ::testing::Test {
protected:
    // Each barbarian on the board needs its own id. It is set friendly, which the rage relies on
    // to tell an ally from a creature of the other side.
    PlayerCharacter& Barbarian(const std::string& id, int32_t x, const std::string& variables) {
        PlayerCharacter& hero = scene.Hero(id, x);
        hero.classLevels = {ClassLevel(*CharacterClassManager::barbarian(), StringMap::Parse(variables))};
        hero.UpdateProperties(ChangeData());
        hero.friendly = true;
        return hero;
    }
    void Apply(const std::vector<ChangeData>& changes) { testing::ApplyModifies(scene.scene.open, changes); }
    // When nothing was sent this gives an empty list, so callers need no separate check.
    std::vector<ChangeData> Sent() { return scene.scene.TakeSent().value_or(std::vector<ChangeData>{}); }
    // The registered rage of the bearer, or null.
    static RageEffect* RageOn(const Character& bearer) {
        for (const auto& effect : bearer.effects) {
            if (auto* rage = dynamic_cast<RageEffect*>(effect.get())) {
                return rage;
            }
        }
        return nullptr;
    }
    // Puts a rage straight on the bearer, without the dialog, the counted use or any record. The
    // id is fixed, and the update records expected further down name it.
    RageEffect& Raging(Character& bearer, bool renewed, bool frenzy = false) {
        auto rage = std::make_unique<RageEffect>(frenzy);
        rage->renewed = renewed;
        return scene.Bear(bearer, std::move(rage), "100000077");
    }
    DialogView& dialog() { return scene.scene.dialog; }

    testing::AttackScene scene;
};

TEST_F(BarbarianFeaturesTest, EveryBarbarianFeatureCarriesItsRulesText) {
    const CharacterClass& barbarian = *CharacterClassManager::barbarian();
    std::vector<const AbilityData*> features;
    // Features come from two tables, the class's own and the path's, so both are walked.
    for (const auto* table : {&barbarian.abilities, &BarbarianAbilities::pathOfTheBerserker.abilities}) {
        for (const CharacterClassAbility& granted : *table) {
            features.push_back(granted.ability);
        }
    }
    for (const AbilityData* feature : features) {
        // The choice of path and the features every class shares bring their own texts.
        if (feature != &BarbarianAbilities::primalPath &&
            feature != &SharedAbilities::abilityScoreImprovement &&
            feature != &SharedAbilities::extraAttack) {
            EXPECT_FALSE(feature->description.empty()) << feature->name;
        }
    }
    EXPECT_TRUE(BarbarianAbilities::rage.description.ends_with("\n20th - Unlimited - +4"));
    EXPECT_NE(BarbarianAbilities::primalChampion.description.find("maximum is now 24"), std::string::npos);
}

TEST_F(BarbarianFeaturesTest, RagesPerLongRestAndRageDamageFollowTheBarbarianLevel) {
    struct Case {
        int32_t level;
        int32_t rages;
        int32_t damage;
    };
    // The levels lie on both sides of each step: rages change at 3, 5, 12, 17 and 20, the damage
    // bonus at 9 and 16.
    const std::vector<Case> cases{{1, 2, 2},  {2, 2, 2},  {3, 3, 2},  {4, 3, 2},    {5, 4, 2},
                                  {8, 4, 2},  {9, 4, 3},  {11, 4, 3}, {12, 5, 3},   {15, 5, 3},
                                  {16, 5, 4}, {17, 6, 4}, {19, 6, 4}, {20, most, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(Rage::NumberAvailableAt(c.level), c.rages) << c.level;
        EXPECT_EQ(RageEffect::BonusDamageAt(c.level), c.damage) << c.level;
    }

    // The "Rage" variable counts rages used, not rages left: 3 of the 4 at level 5 still allow one
    // more, and 4 do not.
    PlayerCharacter& hero = Barbarian("b-1", 0, AtLevel(5, ";Rage:3"));
    EXPECT_EQ(hero.GetAbility<Rage>()->ReasonCantUse(), std::nullopt);
    hero.classLevels[0].variables.Set("Rage", 4);
    EXPECT_EQ(hero.GetAbility<Rage>()->ReasonCantUse(), "Out of rages");
    hero.classLevels[0].SetLevel(20);
    // The used count equals even the unlimited number here, so a plain comparison of the two would
    // refuse the rage.
    hero.classLevels[0].variables.Set("Rage", most);
    EXPECT_EQ(hero.GetAbility<Rage>()->ReasonCantUse(), std::nullopt) << "no limit at 20";
    Raging(hero, true);
    EXPECT_EQ(hero.GetAbility<Rage>()->ReasonCantUse(), "Already raging");
}

TEST_F(BarbarianFeaturesTest, ARageAsksThenSendsTheCountedUseTheEffectAndItsLine) {
    // Level 2 has no path yet, so the dialog only asks yes or no instead of offering a frenzy.
    PlayerCharacter& hero = Barbarian("b-1", 0, "level:2");
    scene.StartInitiative(hero);
    const auto rage = hero.GetAbility<Rage>();
    ASSERT_NE(rage, nullptr);
    EXPECT_EQ(rage->ActionTime(), ActiveAbility::bonusAction);
    EXPECT_FALSE(rage->Harmful());

    // "No" and a tap beside the dialog send nothing and report nothing.
    rage->Plan();
    EXPECT_EQ(dialog().Message(), "Enter a rage?");
    EXPECT_EQ(dialog().Buttons(), (Strings{"Yes", "No"}));
    dialog().Press(1);
    rage->Plan();
    dialog().CancelOnBackground();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(scene.scene.env.Reports(), Strings{});

    rage->Plan();
    // Becomes the id of the new effect, so it must be queued before the button is pressed.
    scene.random.QueueInts({100000123});
    dialog().Press(0);
    const std::vector<ChangeData> sent = Sent();
    // The first record carries the costs to the character, the second adds the effect and the
    // third is the chat line.
    ASSERT_EQ(EffectKinds(sent), (Strings{"modify", "modify add_effect", "chat entered a rage."}));
    EXPECT_EQ(sent[0].Get("bonus_used"), "True");
    EXPECT_EQ(sent[0].Get("Barbarian"), "level:2;Rage:1");
    // Rebuilds the effect from the record's text, so the checks below also cover what survives
    // being sent.
    const auto effect = sent[1].GetEffect("add_effect");
    EXPECT_EQ(effect->EffectName(), "RageEffect");
    EXPECT_EQ(effect->name, "Rage");
    EXPECT_EQ(effect->totalDuration, 10);
    EXPECT_EQ(effect->durationRemaining, 10);
    EXPECT_TRUE(scene.scene.bottom.chatTab->panel.IsActive());
}

TEST_F(BarbarianFeaturesTest, ABerserkerChoosesFrenzyOrRageAndAFrenzyCostsExhaustionAtItsEnd) {
    PlayerCharacter& hero = Barbarian("b-1", 0, AtLevel(5));
    const auto rage = hero.GetAbility<Rage>();
    rage->Plan();
    EXPECT_EQ(dialog().Message(), BarbarianAbilities::frenzy.description);
    EXPECT_EQ(dialog().Buttons(), (Strings{"Frenzy", "Rage", "Cancel"}));
    dialog().Press(2);
    rage->Plan();
    dialog().CancelOnBackground();
    EXPECT_TRUE(Sent().empty());

    // A rage counted, kept by a short rest and given back by a long one.
    rage->Plan();
    scene.random.QueueInts({100000123});
    dialog().Press(1);
    std::vector<ChangeData> sent = Sent();
    ASSERT_EQ(EffectKinds(sent), (Strings{"modify", "modify add_effect", "chat entered a rage."}));
    EXPECT_EQ(sent[0].Get("bonus_used"), std::nullopt) << "out of initiative";
    EXPECT_EQ(sent[0].Get("Barbarian"), AtLevel(5, ";Rage:1"));
    Apply(sent);
    std::vector<ChangeData> rest;
    hero.ShortRest(rest);
    // A short rest writes no class record at all, which leaves the used rage counted.
    EXPECT_EQ(rest.back().Get("Barbarian"), std::nullopt);
    rest.clear();
    hero.LongRest(rest);
    // The class text comes back without its "Rage" entry, so no rage counts as used. This record
    // is not applied, which is why the next use below counts 2.
    EXPECT_EQ(rest.back().Get("Barbarian"), AtLevel(5));
    // Takes the first rage off by the id queued for it; otherwise the next one would be refused as
    // already raging.
    scene.scene.open.effects.RemoveEffect(hero, "100000123");

    rage->Plan();
    scene.random.QueueInts({100000124});
    dialog().Press(0);
    sent = Sent();
    ASSERT_EQ(EffectKinds(sent), (Strings{"modify", "modify add_effect", "chat entered a frenzy."}));
    EXPECT_EQ(sent[0].Get("Barbarian"), AtLevel(5, ";Rage:2"));
    Apply(sent);
    RageEffect* frenzy = RageOn(hero);
    ASSERT_NE(frenzy, nullptr);
    EXPECT_EQ(frenzy->name, "Frenzy");
    EXPECT_TRUE(frenzy->frenzy);

    std::vector<ChangeData> ended;
    // False means that the frenzy was not ended at will, so its end is announced in the chat.
    frenzy->RemoveChanges(ended, false);
    EXPECT_EQ(EffectKinds(ended),
              (Strings{"modify remove_effect",
                       "chat is no longer in a frenzy, and suffers one level of exhaustion.",
                       "modify add_conditions:exhaustion1"}));

    // Ended at will through its End ability: no line, but the exhaustion all the same.
    PlayerCharacter& other = Barbarian("b-2", 2, "level:2");
    RageEffect& willed = Raging(other, true, true);
    ended.clear();
    willed.RemoveChanges(ended, true);
    EXPECT_EQ(EffectKinds(ended), (Strings{"modify remove_effect", "modify add_conditions:exhaustion1"}));
}

TEST_F(BarbarianFeaturesTest, TheRageContinuesOnlyWhileRenewed) {
    struct Case {
        const char* label;
        bool renewed;
        int32_t level;
        // 0: the bearer's turn ends; above: rounds pass outside the turn order; -1: it falls
        // unconscious.
        int32_t rounds;
        bool ends;
    };
    // One renewal covers one turn end or one round. Two rounds end even a renewed rage, because
    // the second finds it unrenewed. Level 15 does without renewal, but not when the bearer falls
    // unconscious.
    const std::vector<Case> cases{
        {"just entered, its first turn end", true, 5, 0, false},
        {"unrenewed at a turn end", false, 5, 0, true},
        {"unrenewed with Persistant Rage", false, 15, 0, false},
        {"renewed, one round passing", true, 5, 1, false},
        {"unrenewed, one round passing", false, 5, 1, true},
        {"renewed, two rounds passing", true, 5, 2, true},
        {"renewed, ten rounds passing", true, 5, 10, true},
        {"renewed, falling unconscious", true, 15, -1, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ++n;
        PlayerCharacter& hero = Barbarian("b-" + std::to_string(n), n, AtLevel(c.level));
        RageEffect& rage = Raging(hero, c.renewed);
        std::vector<ChangeData> changes;
        if (c.rounds == 0) {
            rage.OnTurnEnd(changes);
        } else if (c.rounds > 0) {
            rage.OnTimePassed(c.rounds, changes);
        } else {
            // Both sets are filled by hand because no record is applied here, and the handler is
            // then called directly.
            hero.conditions.Insert(Condition::unconscious);
            hero.newConditions = hero.conditions;
            rage.OnConditionsChanged(changes);
        }
        if (c.ends) {
            // Rounds passing count down first, unless they reach what remains.
            Strings ending{"modify remove_effect", "chat is no longer raging."};
            // With 1 or 2 rounds the remaining time is first written down, then the rage is
            // removed. Ten rounds use up the whole duration of 10, so the removal comes alone.
            if (c.rounds > 0 && c.rounds < 10) {
                ending.insert(ending.begin(), "modify update_effect");
            }
            EXPECT_EQ(EffectKinds(changes), ending);
        } else {
            ASSERT_FALSE(changes.empty());
            // Continuing uses the renewal up: the flag goes back to False, and the next turn end
            // needs a new one.
            EXPECT_EQ(changes.back().Get("update_effect"), "renewed:False;id:100000077");
            EXPECT_EQ(changes.size(), c.rounds == 1 ? 2u : 1u) << "a round passing also counts down";
        }
        // All rages made by Raging() share one id, so each is taken off before the next case adds
        // its own.
        scene.scene.open.effects.RemoveEffect(hero, rage.id);
    }
}

TEST_F(BarbarianFeaturesTest, AttackingACreatureOfTheOtherSideOrTakingDamageRenewsTheRage) {
    PlayerCharacter& hero = Barbarian("b-1", 0, AtLevel(5));
    RageEffect& rage = Raging(hero, false);
    Monster& goblin = scene.Goblin("gob-1", 1);
    goblin.friendly = false;
    testing::TestCreature& ally = scene.Creature("ally-1", "Ally", 2, true);
    const auto sword = std::make_shared<testing::Swing>(&hero);
    const std::string renew = "renewed:True;id:100000077";
    // True only for exactly one record that renews this rage. The records are never applied, so
    // the rage stays unrenewed and each call starts from the same state.
    const auto renewals = [&](Entity* target) {
        sword->target = target;
        std::vector<ChangeData> changes;
        rage.OnAction(*sword, changes);
        return changes.size() == 1 && changes[0].Get("update_effect") == renew;
    };
    EXPECT_TRUE(renewals(&goblin));
    EXPECT_FALSE(renewals(&ally));
    EXPECT_FALSE(renewals(nullptr)) << "an attack without a target renews nothing";
    std::vector<ChangeData> changes;
    rage.OnAction(Dodge(&hero), changes);
    EXPECT_TRUE(changes.empty()) << "no attack";

    // The 1d6 of the fire damage below. No attacker is passed: taking damage renews the rage
    // whoever dealt it.
    scene.random.QueueInts({4});
    rage.OnDamageReceived(nullptr, Damage(1, 6, DamageType::Fire), changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Get("update_effect"), renew);
    // The rebuilt effect keeps its fields.
    const auto rebuilt = EffectManager::Get(rage.Save());
    // Saving, rebuilding and saving again must give the same text; a field left out on either side
    // would be lost when the effect is sent.
    EXPECT_EQ(rebuilt->Save(), rage.Save());
    EXPECT_EQ(rage.Save().Get("renewed"), "False");
    EXPECT_EQ(rage.Save().Get("frenzy"), "False");
}

TEST_F(BarbarianFeaturesTest, ARagingBarbarianCanEndItAndMakeAFrenzyAttackWithEachMeleeWeapon) {
    PlayerCharacter& hero = Barbarian("b-1", 0, AtLevel(5));
    // Strength 16 gives the +3 in the roll below.
    hero.strength = 16;
    testing::AttackScene::Equip(hero, scene.Made<Weapon>("greatsword", "gs-1"));
    Raging(hero, true);
    std::vector<std::string> raging;
    std::shared_ptr<WeaponAttack> frenzy;
    for (const auto& ability : hero.Abilities()) {
        if (const auto* ends = dynamic_cast<const EndEffectAbility*>(ability.get())) {
            EXPECT_EQ(ends->ActionTime(), ActiveAbility::bonusAction);
            raging.push_back(ends->Name());
        } else if (auto attack = std::dynamic_pointer_cast<FrenzyAttack>(ability)) {
            EXPECT_EQ(attack->ActionTime(), ActiveAbility::bonusAction);
            raging.push_back(attack->TypeString() + " " + attack->Name());
            frenzy = attack;
        }
    }
    // Comparing the whole list also shows that no other ability of these two kinds is offered and
    // that ending the rage comes first.
    EXPECT_EQ(raging, (Strings{"End Rage", "Frenzy Greatsword"}));
    ASSERT_NE(frenzy, nullptr);
    scene.random.QueueInts({3, 4});
    // The dice show 3 and 4; the 5 is the strength bonus of 3 plus the rage bonus of 2 at level 5,
    // so 3 + 4 + 5 = 12.
    EXPECT_EQ(frenzy->Damage(false).RollString(),
              "Slashing: 2d6 +3 (Ability Modifier) +2 (Rage): 3, 4+5 = 12");
}

TEST_F(BarbarianFeaturesTest, RecklessAttackIsFreeOncePerTurnBeforeTheActionIsUsed) {
    PlayerCharacter& hero = Barbarian("b-1", 0, "level:2");
    scene.StartInitiative(hero);
    const auto reckless = hero.GetAbility<RecklessAttack>();
    ASSERT_NE(reckless, nullptr);
    EXPECT_EQ(reckless->ActionTime(), ActiveAbility::free);
    EXPECT_EQ(reckless->SortOrder(), 11);
    // The ability costs no action itself, but it has to come before the attack, so a used action
    // bars it.
    hero.actionUsed = true;
    EXPECT_EQ(reckless->ReasonCantUse(), "Action already used");
    hero.actionUsed = false;
    EXPECT_EQ(reckless->ReasonCantUse(), std::nullopt);

    scene.random.QueueInts({100000123});
    reckless->TargetSelected(nullptr);
    const std::vector<ChangeData> sent = Sent();
    EXPECT_EQ(EffectKinds(sent),
              (Strings{"modify", "modify add_effect", "chat used <i>Reckless Attack</i>."}));
    // The record for the character is still sent, but it does not mark the action as used.
    EXPECT_EQ(sent[0].Get("action_used"), std::nullopt);
    Apply(sent);
    EXPECT_EQ(hero.GetAbility<RecklessAttack>()->ReasonCantUse(), "Already active");
    std::vector<ChangeData> turnStart;
    // The effect lasts until the bearer's next turn starts, where its removal is the only change
    // and no chat line follows.
    scene.scene.open.effects.StartTurnChanges(hero, turnStart);
    EXPECT_EQ(EffectKinds(turnStart), (Strings{"modify remove_effect"}));
}

TEST_F(BarbarianFeaturesTest, RelentlessRageGetsHarderWithEachUseUntilARest) {
    PlayerCharacter& hero = Barbarian("b-1", 0, AtLevel(11));
    // Writes the number of earlier uses into the class variables and returns the difficulty that
    // follows: 10 plus 5 for each use, so 2 uses give 20.
    const auto dcAfter = [&](std::string_view used) {
        hero.classLevels[0].variables.Set("Relentless Rage", used);
        return hero.GetAbility<RelentlessRage>()->DC();
    };
    EXPECT_EQ(hero.GetAbility<RelentlessRage>()->DC(), 10);
    EXPECT_EQ(dcAfter("1"), 15);
    EXPECT_EQ(dcAfter("2"), 20);
    // 10 plus 5 times this count does not fit into 32 bits; the result stays at the largest value
    // instead of wrapping to a negative one.
    EXPECT_EQ(dcAfter(std::to_string(most)), most) << "a count from a record never overflows";

    for (const bool longRest : {false, true}) {
        // Called only to set the count back to 2 before each kind of rest.
        dcAfter("2");
        std::vector<ChangeData> rest;
        if (longRest) {
            hero.LongRest(rest);
        } else {
            hero.ShortRest(rest);
        }
        // The class text has no "Relentless Rage" entry left, so after either rest the difficulty
        // starts again at 10.
        EXPECT_EQ(rest.back().Get("Barbarian"), AtLevel(11)) << longRest;
    }
}

TEST_F(BarbarianFeaturesTest, PrimalChampionRaisesStrengthAndConstitutionByFourWithoutAMaximum) {
    struct Case {
        int32_t strength;
        int32_t constitution;
        const char* raisedStrength;
        const char* raisedConstitution;
    };
    for (const Case& c : {Case{18, 16, "22", "20"}, Case{23, 24, "27", "28"}}) {
        // The strength goes into the id, so the two cases get different characters.
        PlayerCharacter& hero = Barbarian("b-" + std::to_string(c.strength), 0, AtLevel(19));
        hero.strength = c.strength;
        hero.constitution = c.constitution;
        // Reaching 20 gains the feature, which adds its record after the character's own.
        const LevelUpRows::Outcome outcome = LevelUpRows(hero, hero.classLevels[0]).LevelUp({}, 7);
        ASSERT_EQ(outcome.error, std::nullopt);
        ASSERT_EQ(outcome.records.size(), 2u);
        // The class record comes first and the feature's record second; the raised scores are read
        // from the second.
        EXPECT_EQ(outcome.records[0].Get("Barbarian"), AtLevel(20));
        EXPECT_EQ(outcome.records[1].Get("strength"), c.raisedStrength);
        EXPECT_EQ(outcome.records[1].Get("constitution"), c.raisedConstitution);
        EXPECT_EQ(hero.strength, c.strength) << "the character waits for its record";
    }
}

// Adds a level 10 barbarian and an ogre to each case. Both are made through the base fixture,
// whose scene is already built when these members are initialised.
class IntimidatingPresenceTest : public BarbarianFeaturesTest {
protected:
    // The barbarian's use on the target, and what it sent.
    std::vector<ChangeData> Intimidate(PlayerCharacter& barbarian, Entity* target) {
        const auto presence = barbarian.GetAbility<IntimidatingPresence>();
        EXPECT_NE(presence, nullptr);
        TargetSelection selection;
        // Without a target the ability still gets a selection, only an empty one, as when nobody
        // was picked.
        if (target) {
            selection.entities.push_back(target);
        }
        presence->TargetSelected(&selection);
        return Sent();
    }
    // Keeps just the chat texts, so a case can check what was said without listing the other
    // records.
    static Strings Messages(const std::vector<ChangeData>& changes) {
        Strings messages;
        for (const ChangeData& change : changes) {
            if (auto message = change.Get("message")) {
                messages.push_back(*message);
            }
        }
        return messages;
    }
    // Returns the bearer's first effect of the type, or null. The pointer belongs to the bearer
    // and is of no use once that effect is removed.
    template <typename T> static T* EffectOn(const Entity& bearer) {
        for (const auto& effect : bearer.effects) {
            if (auto* found = dynamic_cast<T*>(effect.get())) {
                return found;
            }
        }
        return nullptr;
    }

    PlayerCharacter& first = Barbarian("b-1", 0, AtLevel(10));
    testing::TestCreature& ogre = scene.Creature("ogre-1", "Ogre", 3);
};

TEST_F(IntimidatingPresenceTest, ASaveBarsThisBarbarianForADayAndAFailureFrightensUntilOutOfRange) {
    first.charisma = 14;
    const auto presence = first.GetAbility<IntimidatingPresence>();
    ASSERT_NE(presence, nullptr);
    // The base of 8, plus 2 for charisma 14, plus 4 for proficiency at level 10, which makes 14.
    EXPECT_EQ(presence->DC(), 8 + 2 + 4);
    EXPECT_EQ(presence->TargetingOptions().range, 6);
    EXPECT_TRUE(presence->TargetingOptions().entityFilter->canSee);

    EXPECT_TRUE(Intimidate(first, nullptr).empty());
    EXPECT_EQ(dialog().Message(), "No character selected");

    ogre.immunities = {Condition::frightened};
    // Immunity is settled before any save, so no random number is queued for this use.
    EXPECT_EQ(Messages(Intimidate(first, &ogre)),
              Strings{"used <i>Intimidating Presence</i> on Ogre but Ogre is immune to frightening."});
    // With the immunity left in place, the uses below would not reach the save either.
    ogre.immunities.clear();

    // First the ogre's save roll, then the id of the resistance effect it earns.
    scene.random.QueueInts({14, 100000201});
    std::vector<ChangeData> sent = Intimidate(first, &ogre);
    EXPECT_EQ(Messages(sent), Strings{"used <i>Intimidating Presence</i> on Ogre and Ogre saved."});
    Apply(sent);
    const auto* resisted = EffectOn<NotIntimidated>(ogre);
    ASSERT_NE(resisted, nullptr);
    // Counted in rounds of six seconds: 14400 x 6 = 86400 seconds, which is one day.
    EXPECT_EQ(resisted->durationRemaining, 14400);
    EXPECT_EQ(resisted->name, "Not intimidated by Hero");
    // The refusal is only shown to the player: nothing is rolled and nothing is sent.
    EXPECT_TRUE(Intimidate(first, &ogre).empty());
    EXPECT_EQ(dialog().Message(), "Ogre cannot be targeted again for 1 day.");

    // Another barbarian may try.
    PlayerCharacter& second = Barbarian("b-2", 1, AtLevel(10));
    // The failed save roll, then two ids: the fear on the ogre and the hold on the barbarian.
    scene.random.QueueInts({2, 100000202, 100000203});
    sent = Intimidate(second, &ogre);
    EXPECT_EQ(Messages(sent), Strings{"used <i>Intimidating Presence</i> on Ogre and Ogre is frightened."});
    Apply(sent);
    const auto* fear = EffectOn<Intimidated>(ogre);
    auto* holding = EffectOn<Intimidating>(second);
    ASSERT_TRUE(fear && holding);
    // The pair is linked both ways: the fear knows whom it is afraid of, and the hold finds its
    // fear. That is how the end of one can end the other.
    EXPECT_EQ(fear->AfraidOf(), &second);
    EXPECT_EQ(holding->name, "Intimidating Presence - Ogre");
    EXPECT_EQ(holding->Fear(), fear);

    // At the end of its turn 12 squares away the fear holds; 13 away it ends, and the hold with it.
    // Each turn end also counts the day of resistance down.
    std::vector<ChangeData> turnEnd;
    // The second barbarian stands at 1, so 13 is 12 squares away and 14 is 13.
    scene.Stand(ogre, 13);
    scene.scene.open.effects.EndTurnChanges(ogre, turnEnd);
    // The one update is the resistance to the first barbarian counting down; a fear that holds
    // sends nothing.
    EXPECT_EQ(EffectKinds(turnEnd), Strings{"modify update_effect"});
    turnEnd.clear();
    scene.Stand(ogre, 14);
    scene.scene.open.effects.EndTurnChanges(ogre, turnEnd);
    EXPECT_EQ(EffectKinds(turnEnd),
              (Strings{"modify update_effect", "modify remove_effect",
                       "chat is no longer frightened by Hero.", "modify remove_effect"}));
    // The last removal belongs to the barbarian, not to the ogre whose turn ended: it is the hold
    // going with the fear.
    EXPECT_EQ(turnEnd.back().Get("entity_id"), "b-2");
}

TEST_F(IntimidatingPresenceTest, ContinuingFindsTheHoldByIdAndPromptsOnceItIsGone) {
    scene.random.QueueInts({1, 100000202, 100000203});
    Apply(Intimidate(first, &ogre));
    const auto continuing = first.GetAbility<ContinueIntimidating>();
    ASSERT_NE(continuing, nullptr);
    EXPECT_EQ(continuing->Name(), "Continue Intimidating Ogre");
    EXPECT_EQ(continuing->ActionTime(), ActiveAbility::action);

    continuing->Plan();
    EXPECT_EQ(dialog().Message(), "Do you want to continue intimidating Ogre?");
    dialog().Press(0);
    const std::vector<ChangeData> sent = Sent();
    EXPECT_EQ(EffectKinds(sent),
              (Strings{"modify", "modify update_effect", "chat continues intimidating Ogre"}));
    // Continuing sets the hold's remaining time to 1, so it must be done again to last longer.
    EXPECT_EQ(sent[1].Get("update_effect"), "durationRemaining:1;id:100000203");

    // The hold ends (its fear with it) while the ability is still listed.
    scene.scene.open.effects.RemoveEffect(ogre, "100000202");
    scene.scene.open.effects.RemoveEffect(first, "100000203");
    continuing->Plan();
    continuing->Use();
    const Strings& shown = dialog().History();
    // The history also holds the earlier question, so only its last two entries are compared, one
    // from Plan() and one from Use().
    EXPECT_EQ(Strings(shown.end() - 2, shown.end()),
              (Strings{"No effect found to continue.", "No effect found to continue."}));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(IntimidatingPresenceTest, AResistanceByABarbarianNotOnTheBoardIsReportedAndKept) {
    for (const char* name : {"Intimidated", "Intimidating", "NotIntimidated", "RageEffect"}) {
        // An effect is rebuilt from its record by type name, so a name missing from this registry
        // could not be read back.
        EXPECT_TRUE(EffectManager::EffectTypes().Contains(std::string(name))) << name;
    }
    StringMap text = NotIntimidated(first).Save();
    // An id that nobody on the board has, as when the barbarian who was resisted is absent.
    text.Set("by", "999999999");
    text.Set("id", "100000300");
    const auto rebuilt = EffectManager::Get(text);
    EXPECT_EQ(scene.scene.env.Reports(), Strings{"By not found: 999999999"});
    // The unknown id is kept in the saved text although By() has nobody to return, so saving again
    // does not lose whom the resistance is against.
    EXPECT_EQ(rebuilt->Save(), text);
    EXPECT_EQ(dynamic_cast<NotIntimidated&>(*rebuilt).By(), nullptr);
}

} // namespace
} // namespace talemoot
