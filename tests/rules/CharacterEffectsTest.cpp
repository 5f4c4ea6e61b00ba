/*
 * Pins how effects on a creature take part in its rolls, speed, abilities and condition changes. A
 * test gives the creature effects through the scene, queues the dice, calls the creature, and then
 * reads the records added to the changes list. An effect that is used up by a roll stays on the
 * creature until its removal record is applied, which Apply does here. The order of the queued
 * dice must follow the order in which the rolls ask for them.
 */
#include "features/BarbarianAbilities.h"
#include "play/BasicActions.h"
#include "play/ConditionEffects.h"
#include "rules/Character.h"
#include "support/CreatureScene.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

// An action known only by its name; using it does nothing.
class NamedAction final : public BasicAction {
public:
    using BasicAction::BasicAction;
    void TargetSelected(const TargetSelection*) override {}
};

using testing::TestCreature;
using Reasons = std::vector<std::string>;

// Tells what it hears by appending a record of its own to each hook's list.
class ListeningEffect final : public Effect {
public:
    void OnConditionsChanged(std::vector<ChangeData>& changes) override { Mark(changes, "conditions"); }
    void OnAction(const ActiveAbility& ability, std::vector<ChangeData>& changes) override {
        Mark(changes, "action " + ability.Name());
    }
    std::vector<std::shared_ptr<Ability>> AdditionalAbilities() const override {
        // The action gets a null owner when the effect is on nothing, or on an entity that is not
        // a Character.
        return {std::make_shared<NamedAction>(entity ? dynamic_cast<Character*>(entity) : nullptr, "Howl")};
    }
    bool AdvantageAgainstCondition(Condition condition) const override {
        return condition == Condition::charmed;
    }

private:
    static void Mark(std::vector<ChangeData>& changes, std::string_view what) {
        // These records carry no type or entity id, so Apply passes over them. Their place in the
        // list shows when the hook ran.
        ChangeData heard;
        heard.Set("heard", what);
        changes.push_back(std::move(heard));
    }
};

class CharacterEffectsTest : public ::testing::Test {
protected:
    template <typename T> T& Give(TestCreature& creature, std::string effectId) {
        auto effect = std::make_unique<T>();
        // The id has to be set before the effect is moved into AddEffect, since the local pointer
        // is empty afterwards.
        effect->id = std::move(effectId);
        // The cast back to T relies on AddEffect returning the same object it was handed, which
        // the scene then owns.
        return static_cast<T&>(scene.effects.AddEffect(creature, std::move(effect)));
    }
    // Applies the records of the creature, as the log would.
    void Apply(TestCreature& creature) {
        for (const ChangeData& change : changes) {
            // The list may also hold chat lines and records of other creatures, so the type and
            // the id are both checked.
            if (change.Get("type") == "modify" && change.Get("entity_id") == creature.id) {
                creature.UpdateProperties(change);
            }
        }
        // Clearing the list lets the next step check its own records from index 0.
        changes.clear();
    }

    testing::CreatureScene scene;
    testing::ScriptedRandom random;
    TestCreature& orc = scene.Place("100000001");
    std::vector<ChangeData> changes;
};

TEST_F(CharacterEffectsTest, EffectsHearOfConditionsOnlyWhenTheyChange) {
    Give<ListeningEffect>(orc, "e-1");
    orc.AddConditionsChanges(Condition::prone, changes);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].Get("add_conditions"), "prone");
    EXPECT_EQ(changes[1].Get("heard"), "conditions") << "after the record, with the pending set changed";

    orc.AddConditionsChanges(Condition::prone, changes);
    orc.RemoveConditionsChanges(Condition::blinded, changes);
    EXPECT_EQ(changes.size(), 2u) << "prone again, or what it lacks, calls no hook";
    orc.RemoveConditionsChanges(Condition::prone, changes);
    // The removal adds two more: its record at index 2, then the mark of the hook at index 3.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[3].Get("heard"), "conditions");
}

TEST_F(CharacterEffectsTest, EffectsHearOfAbilitiesUsedAndGrantTheirOwn) {
    Give<ListeningEffect>(orc, "e-1");
    orc.OnAbilityUsed(Dodge(&orc), changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Get("heard"), "action Dodge");
    EXPECT_TRUE(orc.RecentAbilities().empty()) << "recent only once the use's log is taken";
    const auto abilities = orc.BaseAbilities();
    // Six abilities come before the one granted by the effect, which is put last.
    ASSERT_EQ(abilities.size(), 7u);
    EXPECT_EQ(abilities.back()->Name(), "Howl") << "after the basic actions";
}

TEST_F(CharacterEffectsTest, TheSixthLevelOfExhaustionKills) {
    for (int i = 0; i < 5; ++i) {
        orc.IncreaseExhaustion(changes);
    }
    EXPECT_EQ(orc.MaxExhaustionLevel(), Condition::exhaustion5);
    ASSERT_EQ(changes.size(), 5u);
    changes.clear();
    // There is no sixth condition to add. This call kills instead: a chat line comes first, then
    // one record that sets dead, zero hit points and prone together.
    orc.IncreaseExhaustion(changes);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].Get("type"), "chat");
    EXPECT_EQ(changes[0].Get("message"), "died from exhaustion.");
    EXPECT_FALSE(changes[0].Get("rolls"));
    EXPECT_EQ(changes[1].Get("dead"), "True");
    EXPECT_EQ(changes[1].Get("hp"), "0");
    EXPECT_EQ(changes[1].Get("add_conditions"), "prone");
}

TEST_F(CharacterEffectsTest, ResistanceAddsItsDieToOneSavingThrow) {
    Give<ResistanceEffect>(orc, "e-9");
    // The first value is the d20 and the second the d4: 11 + 3 = 14, which equals the difficulty
    // and so succeeds. Without the extra die the save would fail.
    random.QueueInts({11, 3});
    const SavingThrow save = orc.RollSave(AbilityType::Wisdom, std::nullopt, 14, changes);
    EXPECT_EQ(save.roll->Value(), 14);
    EXPECT_TRUE(save.Success());
    // Used up, it ends with its own end message.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].Get("message"), "used <i>Resistance</i> and added 3 to the saving throw.");
    EXPECT_EQ(changes[0].Get("rolls"), "1d4: 3 = 3");
    EXPECT_EQ(changes[1].Get("remove_effect"), "e-9");
    EXPECT_EQ(changes[2].Get("message"), "is no longer affected by <i>Resistance</i>");

    // RollSave only recorded the removal. Without applying it, the effect would still be there for
    // the second save.
    Apply(orc);
    EXPECT_FALSE(orc.HasEffect<ResistanceEffect>());
    random.QueueInts({11});
    EXPECT_EQ(orc.RollSave(AbilityType::Wisdom, std::nullopt, 14, changes).roll->Value(), 11);
    EXPECT_TRUE(changes.empty()) << "used up by the first save";
}

TEST_F(CharacterEffectsTest, BlessingAndBaneBothCountAndEffectsGiveAdvantageAgainstConditions) {
    Give<Blessed>(orc, "e-1");
    Give<BaneEffect>(orc, "e-2");
    Give<ListeningEffect>(orc, "e-3").name = "Calm";
    // The dice go to the d20, the blessing and the bane in turn: 10 + 4 - 1 = 13. The two effects
    // are both counted, not cancelled against each other.
    random.QueueInts({10, 4, 1});
    const SavingThrow save = orc.RollSave(AbilityType::Charisma, std::nullopt, 12, changes);
    EXPECT_EQ(save.roll->additionalModifiers,
              (std::vector<std::pair<int32_t, std::string>>{{4, "blessed [1d4]"}, {-1, "bane [1d4]"}}));
    EXPECT_EQ(save.roll->Value(), 13);
    // The creature has an effect that helps against charm, but this save names no condition, so it
    // gives no advantage.
    EXPECT_TRUE(save.roll->advantages.empty());

    random.QueueInts({10, 4, 1, 10, 7});
    const SavingThrow charmed =
        orc.RollSave(AbilityType::Wisdom, std::nullopt, 12, changes, Condition::charmed);
    // The reason shown for the advantage is the name of the effect, set to "Calm" above.
    EXPECT_EQ(charmed.roll->advantages, Reasons{"Calm"});
    // The higher die counts, 10 and not the 7 that was queued after it.
    EXPECT_EQ(charmed.roll->Unmodified(), 10);
    // Blessing and bane last beyond the roll and add no records, unlike Resistance, which is spent
    // by one save.
    EXPECT_TRUE(changes.empty());
}

TEST_F(CharacterEffectsTest, ChecksTakeRageGuidanceAndWhatTheCreatureFears) {
    TestCreature& dragon = scene.Place("100000002", {4, 0});
    dragon.SetName("Ember");
    // The reference is kept because the source of the fear is changed further down while the
    // effect stays on the creature.
    Frightened& fear = Give<Frightened>(orc, "e-1");
    fear.afraidOfId = dragon.id;
    Give<RageEffect>(orc, "e-2");
    random.QueueInts({9});
    auto strength = orc.NonproficientAbilityCheckRoll(AbilityType::Strength, changes);
    EXPECT_EQ(strength->advantages, Reasons{"Rage"});
    EXPECT_EQ(strength->disadvantages, Reasons{"Frightened: Ember"});
    // Advantage from rage and disadvantage from fear cancel out, so one die is rolled and one
    // queued value is enough.
    EXPECT_EQ(strength->numDice, 1);

    orc.features = {&BarbarianAbilities::mindlessRage};
    random.QueueInts({9});
    EXPECT_TRUE(orc.NonproficientAbilityCheckRoll(AbilityType::Wisdom, changes)->disadvantages.empty())
        << "no fear in a mindless rage";
    // The feature is taken away again so that the next check can lose its disadvantage only
    // because of the dragon's place.
    orc.features.clear();
    // Another map puts the dragon out of sight, and the fear no longer counts although the effect
    // is still there.
    dragon.mapId = "1";
    random.QueueInts({9});
    EXPECT_TRUE(orc.NonproficientAbilityCheckRoll(AbilityType::Wisdom, changes)->disadvantages.empty())
        << "a source out of sight";
    // An id that belongs to no creature gives null rather than failing, and the check below is
    // then rolled without disadvantage.
    fear.afraidOfId = "100000404";
    EXPECT_EQ(fear.AfraidOf(), nullptr);

    Give<GuidanceEffect>(orc, "e-3");
    // 9 on the d20 and 2 on the d4 make 11.
    random.QueueInts({9, 2});
    auto guided = orc.NonproficientAbilityCheckRoll(AbilityType::Wisdom, changes);
    EXPECT_EQ(guided->Value(), 11);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].Get("message"), "used <i>Guidance</i> and added 1d4: 2 = 2 to the skill check.");
    // The rolls field holds the text of the whole check here, whereas Resistance records just its
    // own d4.
    EXPECT_EQ(changes[0].Get("rolls"), guided->ToString());
    EXPECT_EQ(changes[1].Get("remove_effect"), "e-3");
    EXPECT_EQ(changes[2].Get("message"), "is no longer affected by <i>Guidance</i>");
}

TEST_F(CharacterEffectsTest, SpeedTakesLongstriderAndTheHypnoticPattern) {
    Give<LongstriderEffect>(orc, "e-1");
    EXPECT_EQ(orc.Speed(), 8);
    // Grappled brings the speed to 0 in spite of Longstrider, and the pending set is enough for
    // that.
    orc.newConditions = {Condition::grappled};
    EXPECT_EQ(orc.Speed(), 0);
    // The condition is cleared so that the next 0 can come from the pattern alone.
    orc.newConditions = {};
    Give<HypnoticPatternEffect>(orc, "e-2");
    EXPECT_EQ(orc.Speed(), 0);
}

TEST_F(CharacterEffectsTest, TheCreatureEffectsAreMadeAgainFromTheirText) {
    const Reasons names{
        "BaneEffect",        "Blessed",    "Frightened",       "GuidanceEffect",     "HypnoticPatternEffect",
        "LongstriderEffect", "RageEffect", "ResistanceEffect", "ShieldOfFaithEffect"};
    for (const std::string& name : names) {
        StringMap map;
        // The name is the only field given, so every one of these effects must be able to load
        // with its other fields absent.
        map.Set("effectName", name);
        EXPECT_EQ(EffectManager::Get(map)->EffectName(), name);
    }
    Frightened fear;
    fear.afraidOfId = "100000002";
    const auto again = EffectManager::Get(fear.Save());
    // The type is asserted first, because the unchecked cast below is valid only for a Frightened.
    ASSERT_TRUE(dynamic_cast<Frightened*>(again.get()));
    EXPECT_EQ(static_cast<Frightened&>(*again).afraidOfId, "100000002");
    EXPECT_TRUE(scene.env.Reports().empty());
}

} // namespace
} // namespace talemoot
