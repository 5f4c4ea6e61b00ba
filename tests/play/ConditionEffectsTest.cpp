/*
 * Puts condition effects on a creature and checks the records they give when they begin, when
 * something happens to their bearer and when they end. Add stores an effect, applies the records
 * and returns the effect the creature then bears, rebuilt from its stored text; the object passed
 * in is only the pattern for it. Tests then call the creature's or the manager's hooks, which
 * append to a list of changes. That list is cleared between steps, so each expectation covers one
 * step, and records from a hook take effect on the creature only if Apply is called.
 */
#include "play/ConditionEffects.h"

#include "play/ActionEffects.h"
#include "play/BasicActions.h"
#include "play/DamageResult.h"
#include "play/EffectManager.h"
#include "spells/Spell.h"
#include "spells/SpellAbility.h"
#include "support/CreatureScene.h"
#include "support/EffectRecords.h"
#include "support/ScriptedRandom.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using testing::EffectKinds;
using testing::TestCreature;

// An ability used or aimed only to be heard by effects.
class Aimed : public BasicAction {
public:
    // The user decides whose side the ability comes from, and harms is what Harmful reports;
    // effects get nothing else to go by here.
    Aimed(Character* user, bool harms)
        : BasicAction(user, "Aimed")
        , harmful{harms} {}
    bool Harmful() const override { return harmful; }
    // Does nothing, since the tests hand the ability straight to the creature's hooks and no
    // target is ever picked.
    void TargetSelected(const TargetSelection*) override {}
    bool harmful;
};

// A spell cast by the creature, harmful as every spell that does not ask for willing targets.
class Cast final : public SpellAbility {
public:
    explicit Cast(Character* caster)
        : SpellAbility(spellRecord, nullptr) {
        // Set after construction because the base constructor is given only the spell and a null
        // pointer.
        character = caster;
    }
    // One record shared by all casts, filled in by a lambda that runs once; this way it can be
    // const and still have its name set.
    static inline const Spell spellRecord = [] {
        Spell spell;
        spell.name = "Blast";
        return spell;
    }();
};

class ConditionEffectsTest : public ::testing::Test {
protected:
    void Apply(const std::vector<ChangeData>& changes) { testing::ApplyModifies(scene.open, changes); }
    // Gives each effect a new id, so a remove_effect record points to exactly one of them. Checks
    // on the borne effect have to use the returned reference and not the object passed in.
    template <typename T> T& Add(Effect& effect, TestCreature& bearer, std::vector<ChangeData>& changes) {
        return testing::AddApplied<T>(scene.open, effect, bearer, changes, std::to_string(nextId++));
    }
    std::vector<ChangeData> End(Effect& effect) { return testing::EndApplied(scene.open, effect); }

    // Starts above the ids that the tests give their creatures.
    int nextId = 100000100;
    testing::CreatureScene scene;
    testing::ScriptedRandom random;
    // Refers into scene, which therefore has to be declared before it.
    EffectManager& effects = scene.effects;
    TestCreature& creature = scene.Place("100000001");
};

TEST_F(ConditionEffectsTest, AConditionEffectAddsItsConditionsFirstAndTakesThemAwayAtItsEnd) {
    creature.SetName("Ann");
    ConditionEffect paralyzed(Condition::paralyzed, 3);
    EXPECT_EQ(paralyzed.name, "Paralyzed");
    EXPECT_TRUE(paralyzed.messageOnEnd);
    EXPECT_EQ(paralyzed.totalDuration, 3);
    std::vector<ChangeData> changes;
    // The conditions are set by a record of their own in front of add_effect, so the creature is
    // paralyzed even though the effect rebuilt from the text lists no conditions.
    ConditionEffect& held = Add<ConditionEffect>(paralyzed, creature, changes);
    EXPECT_EQ(EffectKinds(changes), (Strings{"modify add_conditions:paralyzed", "modify add_effect"}));
    EXPECT_TRUE(creature.conditions.Contains(Condition::paralyzed));
    // The rebuilt plain condition effect knows no conditions; its class does not say any.
    EXPECT_TRUE(held.conditions.empty());

    // A stored Blinded or Hold Person text carries no conditions, yet the rebuilt effect takes
    // away what its class sets.
    for (const auto& [made, condition] : {std::pair<std::shared_ptr<ConditionEffect>, Condition>{
                                              std::make_shared<Blinded>(2), Condition::blinded},
                                          {std::make_shared<HoldPersonEffect>(2), Condition::paralyzed}}) {
        // The list still holds the records of the pass before, or of the plain effect in the first
        // pass.
        changes.clear();
        made->saveDc = 12;
        ConditionEffect& rebuilt = Add<ConditionEffect>(*made, creature, changes);
        EXPECT_EQ(rebuilt.conditions, std::vector<Condition>{condition});
        ASSERT_TRUE(creature.conditions.Contains(condition));
        EXPECT_EQ(
            EffectKinds(End(rebuilt)),
            (Strings{"modify remove_effect", "chat is no longer affected by <i>" + rebuilt.name + "</i>",
                     "modify remove_conditions:" + EnumName(condition)}));
        // The plain effect from the start of the test is never ended, yet paralyzed is gone once
        // Hold Person ends.
        EXPECT_FALSE(creature.conditions.Contains(condition));
    }
    EXPECT_EQ(HoldPersonEffect(2).name, "Hold Person");
    EXPECT_TRUE(HoldPersonEffect().saveAtEndOfTurn);
    EXPECT_EQ(Deaf(1).conditions, std::vector<Condition>{Condition::deafened});
}

TEST_F(ConditionEffectsTest, ASaveOfAConditionEffectIsAgainstItsFirstCondition) {
    // Helps against paralyzed alone; the check with charmed below shows that other conditions get
    // nothing from it.
    const ConditionAdvantageAbility::Data calm{"Calm", {Condition::paralyzed}};
    creature.features = {&calm};
    const auto ability = calm.GetAbility(creature, nullptr);
    // Confirms the type first, so that the static cast in the next check is valid.
    ASSERT_TRUE(std::dynamic_pointer_cast<ConditionAdvantageAbility>(ability));
    EXPECT_FALSE(std::static_pointer_cast<ConditionAdvantageAbility>(ability)->AdvantageOnCondition(
        Condition::charmed));

    HoldPersonEffect hold(3);
    // Out of reach for the dice below, so the save fails, the effect stays and a single record is
    // expected.
    hold.saveDc = 30;
    hold.saveType = AbilityType::Wisdom;
    std::vector<ChangeData> changes;
    HoldPersonEffect& held = Add<HoldPersonEffect>(hold, creature, changes);
    changes.clear();
    // Three dice because Calm gives advantage: a plain d20 and then the pair. Without the
    // advantage the text would not name Calm as a reason.
    random.QueueInts({5, 5, 6});
    held.DoSave(changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NE(changes[0].Get("rolls")->find("+ Calm"), std::string::npos) << *changes[0].Get("rolls");
}

TEST_F(ConditionEffectsTest, FitsOfLaughterLeavesItsBearerProneAndSavesWithAdvantageOnDamage) {
    std::vector<ChangeData> changes;
    // Incapacitated is the effect's own condition, while prone comes in a separate record. This is
    // why ending the effect later takes away only incapacitated.
    FitsOfLaughter& laughing = Add<FitsOfLaughter>(*FitsOfLaughter::Get(13, 10), creature, changes);
    EXPECT_EQ(EffectKinds(changes), (Strings{"modify add_conditions:incapacitated",
                                             "modify add_conditions:prone", "modify add_effect"}));
    EXPECT_EQ(laughing.saveDc, 13);
    EXPECT_EQ(laughing.saveType, AbilityType::Wisdom);

    // Damage gives its save the reason; a failure keeps it.
    changes.clear();
    // The advantage needs a pair after the plain d20; the better die, 4, still fails against 13,
    // so the effect stays for the turn end's save.
    random.QueueInts({3, 3, 4});
    // No attacker and an empty Damage are enough: being told of damage triggers the save, whatever
    // its amount.
    creature.OnDamageReceived(nullptr, Damage(), changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Get("message"), "failed save and is still effected by <i>Fits of Laughter</i>.");
    EXPECT_NE(changes[0].Get("rolls")->find("+ damage received"), std::string::npos);

    // The turn end's save has no reason of its own.
    changes.clear();
    // A single die, since this save is rolled without advantage.
    random.QueueInts({3});
    effects.EndTurnChanges(creature, changes);
    // The save's message is looked for at the end of the list, so other records of the turn end
    // may come before it.
    ASSERT_EQ(EffectKinds(changes).back(),
              "chat failed save and is still effected by <i>Fits of Laughter</i>.");
    EXPECT_EQ(changes.back().Get("rolls")->find("damage received"), std::string::npos);

    EXPECT_EQ(EffectKinds(End(laughing)), (Strings{"modify remove_effect",
                                                   "chat is no longer affected by <i>Fits of "
                                                   "Laughter</i>",
                                                   "modify remove_conditions:incapacitated"}));
    EXPECT_TRUE(creature.conditions.Contains(Condition::prone));
    EXPECT_FALSE(creature.conditions.Contains(Condition::incapacitated));
}

TEST_F(ConditionEffectsTest, ASleeperWakesFromDamageThatLeavesItHitPoints) {
    // Of 10 hit points, 3 damage leaves 7 and wakes the sleeper; 20 damage leaves none, so there
    // is no waking message and unconscious is not taken away.
    for (const auto& [damage, wakes] : {std::pair{3, true}, std::pair{20, false}}) {
        // The first pass leaves the creature hurt and prone and the second may leave worse, so hit
        // points, conditions and death are all set back.
        creature.hp = creature.newHp = creature.hpMax = 10;
        creature.conditions = creature.newConditions = {};
        creature.dead = creature.newDead = false;
        Asleep sleep;
        std::vector<ChangeData> changes;
        Add<Asleep>(sleep, creature, changes);
        EXPECT_EQ(EffectKinds(changes),
                  (Strings{"modify add_conditions:unconscious,prone", "modify add_effect"}));

        changes.clear();
        random.QueueInts({damage});
        DamageResult(creature, Damage(1, 20, DamageType::Fire), "Fire Bolt").AddChanges(changes);
        const Strings kinds = EffectKinds(changes);
        // Counted instead of searched for, so that a second waking message would fail the test
        // too.
        const bool woke = std::ranges::count(kinds, "chat woke up.") == 1;
        const bool unconsciousTaken = std::ranges::count(kinds, "modify remove_conditions:unconscious") == 1;
        EXPECT_EQ(woke, wakes) << damage;
        EXPECT_EQ(unconsciousTaken, wakes) << damage;
        EXPECT_EQ(
            std::ranges::count_if(kinds, [](const std::string& k) { return k.find("prone") != k.npos; }), 0)
            << "prone stays";
        if (wakes) {
            EXPECT_EQ(
                std::ranges::count_if(kinds, [](const std::string& k) { return k.starts_with("chat"); }), 2)
                << "only the damage's own message besides";
        }
        // The sleep has to be gone in both passes, also after the 20 damage, where the creature
        // stays unconscious without it.
        Apply(changes);
        EXPECT_FALSE(creature.HasEffect<Asleep>());
    }
}

TEST_F(ConditionEffectsTest, InvisibilityEndsWithASpellUnlessItIsGreater) {
    std::vector<ChangeData> changes;
    Invisible plain;
    Invisible& invisible = Add<Invisible>(plain, creature, changes);
    EXPECT_EQ(EffectKinds(changes),
              (Strings{"modify add_conditions:invisible", "chat disappeared.", "modify add_effect"}));

    // A harmless ability that is not a spell keeps it.
    changes.clear();
    // Neither harmful nor a spell, so neither ground for ending the effect is given.
    Aimed walk(&creature, false);
    creature.OnAbilityUsed(walk, changes);
    EXPECT_TRUE(changes.empty());

    Cast spell(&creature);
    creature.OnAbilityUsed(spell, changes);
    EXPECT_EQ(EffectKinds(changes), (Strings{"modify remove_effect", "modify remove_conditions:invisible",
                                             "chat became visible."}));
    // Read before Apply, which carries out the removal on the creature.
    EXPECT_TRUE(invisible.Removed());
    Apply(changes);

    changes.clear();
    Invisible greater(true);
    // The borne effect is rebuilt from text, so it can be greater only because Save writes the
    // flag, as checked below.
    Invisible& kept = Add<Invisible>(greater, creature, changes);
    EXPECT_TRUE(kept.greater);
    EXPECT_NE(greater.Save().ToString().find("greater:True"), std::string::npos);
    changes.clear();
    // The same spell that ended the plain invisibility leaves this one alone.
    creature.OnAbilityUsed(spell, changes);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ConditionEffectsTest, DodgingEndsAtTheNextTurnStartAndWhenTheBearerIsHeld) {
    std::vector<ChangeData> changes;
    Dodging dodge;
    dodge.durationRemaining = 1;
    Dodging& dodging = Add<Dodging>(dodge, creature, changes);
    changes.clear();
    // Only asks for the records of the new condition; the effect hears of it at once, without
    // Apply.
    creature.AddConditionsChanges(Condition::prone, changes);
    EXPECT_FALSE(dodging.Removed()) << "prone keeps it";
    creature.AddConditionsChanges(Condition::restrained, changes);
    EXPECT_TRUE(dodging.Removed());

    Dodging again;
    again.durationRemaining = 1;
    // Drops the first dodge's removal without applying it, so the single remove_effect expected
    // below has to stand for the new dodge alone.
    changes.clear();
    Dodging& next = Add<Dodging>(again, creature, changes);
    changes.clear();
    effects.StartTurnChanges(creature, changes);
    // Exactly one record: a dodge that runs out gives no chat message.
    EXPECT_EQ(EffectKinds(changes), Strings{"modify remove_effect"});
    EXPECT_TRUE(next.Removed());
}

TEST_F(ConditionEffectsTest, ACharmEndsByItsCharmerOrByHarmFromTheCharmersSide) {
    TestCreature& ogre = scene.Place("100000002", {3, 0});
    ogre.SetName("Ogre");
    std::vector<ChangeData> changes;
    Charmed charm(ogre, 10);
    EXPECT_EQ(charm.name, "Charmed by Ogre");
    Charmed& charmed = Add<Charmed>(charm, creature, changes);
    // The charmer is found through the stored id, as the rebuilt effect has only text to start
    // from.
    EXPECT_EQ(charmed.Charmer(), &ogre);
    EXPECT_EQ(charmed.EndMessage(), "is no longer charmed by Ogre.");
    EXPECT_EQ(EffectKinds(changes), (Strings{"modify add_conditions:charmed", "modify add_effect"}));
    // An id that belongs to no creature; the message then has to do without the name.
    charmed.charmerId = "100000404";
    EXPECT_EQ(charmed.EndMessage(), "is no longer charmed.");

    // A charm by a person: only harm from the charmer's side ends it.
    TestCreature& ally = scene.Place("100000003", {5, 0});
    TestCreature& foe = scene.Place("100000004", {6, 0});
    // Puts this creature on the side opposed to the ogre, whereas the ally keeps the side it was
    // placed with.
    foe.friendly = !ogre.friendly;
    changes.clear();
    CharmPersonEffect person(ogre, 10);
    EXPECT_NE(person.description.find("friendly acquaintance"), std::string::npos);
    EXPECT_NE(
        person.description.find("the spell ends, the creature knows it was charmed by the charmer.\n\nA "
                                "charmed creature can't attack"),
        std::string::npos);
    CharmPersonEffect& charmedPerson = Add<CharmPersonEffect>(person, creature, changes);
    // The same effect goes through all three tries, so the one that ends it has to come last: harm
    // from a foe of the charmer and a harmless act of an ally both leave it in place.
    for (const auto& [user, harmful, ends] :
         {std::tuple{&foe, true, false}, std::tuple{&ally, false, false}, std::tuple{&ally, true, true}}) {
        changes.clear();
        Aimed aimed(user, harmful);
        creature.OnTargetted(aimed, changes);
        EXPECT_EQ(charmedPerson.Removed(), ends) << user->id << " " << harmful;
    }
    // Holds the records of the last try only. The plain charm added earlier was never ended, and
    // it adds nothing here.
    EXPECT_EQ(EffectKinds(changes), (Strings{"modify remove_effect", "chat is no longer charmed by Ogre.",
                                             "modify remove_conditions:charmed"}));

    // A name with the separators gives a valid record; the rebuilt name is the replaced one.
    ogre.SetName("Ogre;Tooth: the Bold");
    // The name contains the semicolon and colon that divide entries in the stored text, so it
    // would break the record if written as it is.
    Charmed bold(ogre, 10);
    // Given by hand because this effect is saved directly and does not go through Add.
    bold.id = "100000009";
    const std::string text = bold.Save().ToString();
    const auto rebuilt = EffectManager::Get(StringMap::Parse(text));
    EXPECT_EQ(rebuilt->name, "Charmed by " + StringMap::SafeValue("Ogre;Tooth: the Bold"));
    EXPECT_EQ(static_cast<Charmed&>(*rebuilt).charmerId, ogre.id);
    // Saving the rebuilt effect gives the same text, so a replaced name is not changed any further
    // by another round.
    EXPECT_EQ(rebuilt->Save().ToString(), text);
}

TEST_F(ConditionEffectsTest, AWebHoldsUntilItsBearerMovesAndFearAndPatternsEnd) {
    StuckInWeb web(12);
    EXPECT_NE(web.description.find("make a DC 12 strength check."), std::string::npos);
    EXPECT_EQ(web.SaveActionName(), "Break Free From Web");
    std::vector<ChangeData> changes;
    StuckInWeb& stuck = Add<StuckInWeb>(web, creature, changes);
    // Has to stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(stuck.AdditionalAbilities().size(), 1u);
    EXPECT_EQ(stuck.AdditionalAbilities().front()->Name(), "Break Free From Web");
    changes.clear();
    // Moving the bearer is enough to end the effect; no strength check is rolled.
    creature.OnMoveEffectChanges({2, 2}, "0", changes);
    EXPECT_EQ(EffectKinds(changes), (Strings{"modify remove_effect", "chat is no longer stuck in web.",
                                             "modify remove_conditions:restrained"}));

    TestCreature& dragon = scene.Place("100000002", {4, 0});
    dragon.SetName("Ember");
    Frightened fear(dragon, 3);
    EXPECT_EQ(fear.name, "Frightened of Ember");
    EXPECT_EQ(fear.EndMessage(), "is no longer frightened by Ember.");
    changes.clear();
    Add<Frightened>(fear, creature, changes);
    EXPECT_EQ(EffectKinds(changes), Strings{"modify add_effect"}) << "no frightened condition of its own";
    // Changed on the pattern and not on the borne effect; EndMessage looks the creature up at each
    // call, so the name drops out at once.
    fear.afraidOfId = "100000404";
    EXPECT_EQ(fear.EndMessage(), "is no longer frightened.");

    changes.clear();
    HypnoticPatternEffect& pattern =
        Add<HypnoticPatternEffect>(*HypnoticPatternEffect::Get(), creature, changes);
    EXPECT_EQ(pattern.durationRemaining, 10);
    // Both conditions belong to the effect itself and share one record, unlike the separate prone
    // record of Fits of Laughter.
    EXPECT_EQ(EffectKinds(changes),
              (Strings{"modify add_conditions:charmed,incapacitated", "modify add_effect"}));
    changes.clear();
    // Damage ends this effect outright, without a save, so no dice are queued.
    creature.OnDamageReceived(nullptr, Damage(), changes);
    EXPECT_TRUE(pattern.Removed());
}

} // namespace
} // namespace talemoot
