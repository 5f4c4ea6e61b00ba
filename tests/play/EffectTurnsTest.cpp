/*
 * Drives effects through turn ends, passing time, saves and records, and checks both the records
 * built and the state left behind. Calls on the manager append ChangeData to a list, and the tests
 * play them back through UpdateProperties to see what the creature then holds. Two places know an
 * effect: the creature's own list, and the manager's registry, which looks effects up by id. Some
 * tests skip the playback on purpose, to see what is already true once the records are built. The
 * rest cover the saved text of effects and the removal hook run when an entity is deleted.
 */
#include "play/ActionEffects.h"
#include "play/Effect.h"
#include "play/EffectManager.h"
#include "support/CreatureScene.h"
#include "support/ScriptedRandom.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// Three of ten rounds are left, with a Wisdom save at DC 13 on turn end and a message at the end,
// so one effect can show the countdown, the save and the closing line. The id is what update and
// remove records name, so a test that needs a second Bless on the same creature gives it another
// id.
std::unique_ptr<Effect> Bless() {
    auto effect = std::make_unique<Effect>();
    effect->id = "123456789";
    effect->name = "Bless";
    effect->description = "d4";
    effect->totalDuration = 10;
    effect->durationRemaining = 3;
    effect->saveDc = 13;
    effect->saveType = AbilityType::Wisdom;
    effect->saveAtEndOfTurn = true;
    effect->messageOnEnd = true;
    return effect;
}

// The records' kinds, with the effect key a modify record carries.
Strings Kinds(const std::vector<ChangeData>& changes) {
    Strings kinds;
    for (const ChangeData& change : changes) {
        std::string kind = change.Get("type").value_or("");
        for (const char* key : {"add_effect", "update_effect", "remove_effect"}) {
            // The keys are tried in this fixed order, so the text does not depend on how the
            // record was filled: a removal reads "modify remove_effect", and a chat record, having
            // none of the keys, stays "chat".
            if (change.Get(key)) {
                kind += std::string(" ") + key;
            }
        }
        kinds.push_back(kind);
    }
    return kinds;
}

class EffectTurnsTest : public ::testing::Test {
protected:
    // Applies the modify records, as they would come back from the log.
    void Apply(const std::vector<ChangeData>& changes) {
        for (const ChangeData& change : changes) {
            if (change.Get("type") == "modify") {
                // The result of GetEntity is used unchecked, so the entity a record names must
                // still be registered with the scene's models.
                scene.open.models.GetEntity(*change.Get("entity_id"))->UpdateProperties(change);
            }
        }
    }
    // Ends turns of the creature until its effects are gone; the number of turn ends.
    int TurnEndsUntilGone(std::vector<ChangeData>& all) {
        // The bound keeps an effect that never ends from hanging the test; -1 then fails the
        // comparison with the expected count.
        for (int ends = 1; ends <= 20; ++ends) {
            // A fresh list each turn lets Apply play back just this turn's records, while the
            // caller's list gathers those of all turns for later searching.
            std::vector<ChangeData> changes;
            effects.EndTurnChanges(creature, changes);
            Apply(changes);
            all.insert(all.end(), changes.begin(), changes.end());
            if (creature.effects.empty()) {
                return ends;
            }
        }
        return -1;
    }

    // The scene has to be declared first, since the two references below are initialised from it.
    testing::CreatureScene scene;
    EffectManager& effects = scene.effects;
    testing::TestCreature& creature = scene.Place("100000001");
};

// Pins the exact text, because it is what gets stored and read back: field order, the capitalised
// booleans and the trailing empty list are all part of the format.
TEST_F(EffectTurnsTest, SaveWritesTheFieldsInTheirOrderAndReadsBackTheSameText) {
    const std::unique_ptr<Effect> bless = Bless();
    const std::string text = "id:123456789;name:Bless;description:d4;effectName:Effect;totalDuration:10;"
                             "durationRemaining:3;save_dc:13;save_type:Wisdom;save_at_end_of_turn:True;"
                             "message_on_end:True;delete_when_children_gone:False;temp_entity_ids:";
    EXPECT_EQ(bless->Save().ToString(), text);
    // Get builds a new effect from the map; saving that one again must give the same text, so no
    // field may be lost or change its form on the way.
    EXPECT_EQ(EffectManager::Get(bless->Save())->Save().ToString(), text);

    // Names from user text may hold the separators; the effect is still written and read.
    Effect charmed;
    charmed.id = "100000002";
    charmed.name = "Charmed by Grim: the; Bold";
    charmed.description = "a:b;c";
    const StringMap saved = charmed.Save();
    const std::unique_ptr<Effect> read = EffectManager::Get(StringMap::Parse(saved.ToString()));
    // The name read back is compared with its SafeValue form, not with the raw text. Colons and
    // semicolons separate fields, so a raw name could not be told from the fields around it.
    EXPECT_EQ(read->name, StringMap::SafeValue("Charmed by Grim: the; Bold"));
    EXPECT_EQ(read->description, StringMap::SafeValue("a:b;c"));
    // Writing is stable after the first pass: saving what was read gives the same map, so repeated
    // saves do not alter the name further.
    EXPECT_EQ(read->Save(), saved);
}

// The check runs one way over the whole registry: each registered key must be on the known list,
// but a known name need not be registered. The shorter list further down names those that must be.
TEST_F(EffectTurnsTest, EveryRegisteredClassIsAKnownOneAndKeepsItsText) {
    const Strings known{"AcidArrowEffect",
                        "Asleep",
                        "BaneEffect",
                        "BardicInspirationEffect",
                        "Blessed",
                        "Blinded",
                        "CharmPersonEffect",
                        "Charmed",
                        "Concentrating",
                        "ConditionEffect",
                        "CounterCharmEffect",
                        "Deaf",
                        "DisadvantageOnNextAttackEffect",
                        "Disease",
                        "DisengageEffect",
                        "DismissableEffect",
                        "DismissableLightEffect",
                        "DivineInterventionEffect",
                        "DivineStrikeUsed",
                        "Dodging",
                        "DoingCounterCharm",
                        "Effect",
                        "ExpeditiousRetreatEffect",
                        "FitsOfLaughter",
                        "FollowEffect",
                        "Frightened",
                        "GuidanceEffect",
                        "GuidingBoltEffect",
                        "HoldPersonEffect",
                        "HypnoticPatternEffect",
                        "Intimidated",
                        "Intimidating",
                        "Invisible",
                        "LightEffect",
                        "LightWeaponAttackEffect",
                        "LongstriderEffect",
                        "MageArmor",
                        "NonCantripSpellCastThisTurnEffect",
                        "NotIntimidated",
                        "ParalyzingPoisonEffect",
                        "PoisionedEffect",
                        "RageEffect",
                        "RechargingEffect",
                        "RecklessAttackEffect",
                        "ResistanceEffect",
                        "ShieldOfFaithEffect",
                        "SneakAttackUsed",
                        "SpiritGuardiansEffect",
                        "StuckInWeb",
                        "TrueStrikeEffect",
                        "TurnUndeadEffect",
                        "WaterWalkEffect",
                        "WebSaveDone"};
    ASSERT_EQ(known.size(), 53u);
    Strings registered;
    for (const auto& entry : EffectManager::EffectTypes()) {
        registered.push_back(entry.key);
        EXPECT_NE(std::ranges::find(known, entry.key), known.end()) << entry.key;
        std::unique_ptr<Effect> made = entry.value();
        // The name an object writes must be the key it was made under, or reading its text back
        // would look up another class.
        EXPECT_EQ(made->EffectName(), entry.key);
        made->id = "100000003";
        made->durationRemaining = 1;
        const StringMap saved = made->Save();
        // Maps are compared here, not objects, so the test needs no knowledge of the fields a
        // particular class adds.
        EXPECT_EQ(EffectManager::Get(saved)->Save(), saved) << entry.key;
    }
    for (const char* needed :
         {"Effect", "Dodging", "DisengageEffect", "FitsOfLaughter", "Blessed", "StuckInWeb"}) {
        EXPECT_NE(std::ranges::find(registered, needed), registered.end()) << needed;
    }
    EXPECT_EQ(Dodging().totalDuration, 1);
    EXPECT_EQ(Dodging().name, "Dodging");
    EXPECT_EQ(DisengageEffect().name, "Disengage");
    EXPECT_EQ(DisengageEffect().durationRemaining, 0);
    EXPECT_TRUE(FitsOfLaughter().saveAtEndOfTurn);
}

// The effect outlives the turn end that brings it to zero and goes at the next one. With 2
// remaining, the first end leaves 1, the second leaves 0 and the third removes it; with 0
// remaining, the first end removes it.
TEST_F(EffectTurnsTest, ADurationEndsAtTheTurnEndAfterItIsSpent) {
    struct Case {
        int32_t total;
        int32_t remaining;
        bool messageOnEnd;
        bool onCurrentMap;
        int turnEnds;
        bool message;
    };
    // The last three cases differ in one flag each: the closing chat line needs both messageOnEnd
    // and a creature on the current map.
    for (const Case c : {Case{10, 2, false, true, 3, false}, Case{1, 0, true, true, 1, true},
                         Case{1, 0, true, false, 1, false}, Case{1, 0, false, true, 1, false}}) {
        creature.mapId = c.onCurrentMap ? std::string(MapManager::startMapId) : "elsewhere";
        auto effect = std::make_unique<Effect>();
        effect->id = "100000010";
        effect->name = "Bless";
        effect->totalDuration = c.total;
        effect->durationRemaining = c.remaining;
        effect->messageOnEnd = c.messageOnEnd;
        effects.AddEffect(creature, std::move(effect));
        std::vector<ChangeData> all;
        EXPECT_EQ(TurnEndsUntilGone(all), c.turnEnds) << c.remaining;
        const auto chat =
            std::ranges::find_if(all, [](const ChangeData& r) { return r.Get("type") == "chat"; });
        EXPECT_EQ(chat != all.end(), c.message) << c.remaining << " " << c.onCurrentMap;
        if (chat != all.end()) {
            EXPECT_EQ(chat->Get("message"), "is no longer affected by <i>Bless</i>");
        }
        // The id is used again by the next case, so the registry must have let go of it, and not
        // just the creature's list.
        EXPECT_EQ(effects.Find("100000010"), nullptr);
    }

    // Without a duration or a save an effect lasts: no records at all.
    auto lasting = std::make_unique<Effect>();
    lasting->id = "100000011";
    effects.AddEffect(creature, std::move(lasting));
    std::vector<ChangeData> changes;
    // Both ends of the turn are run several times, so a stray countdown record at either of them
    // would show up.
    for (int i = 0; i < 5; ++i) {
        effects.StartTurnChanges(creature, changes);
        effects.EndTurnChanges(creature, changes);
    }
    EXPECT_TRUE(changes.empty());
}

// The records are not applied in this test. What it sees on the effect afterwards was set while
// the records were being built.
TEST_F(EffectTurnsTest, TheEndOfTurnSaveEndsTheEffectOnASuccess) {
    testing::ScriptedRandom random;
    Effect& bless = effects.AddEffect(creature, Bless());

    // A failure: the countdown, then the chat line; the effect stays.
    random.QueueInts({2});
    std::vector<ChangeData> changes;
    effects.EndTurnChanges(creature, changes);
    EXPECT_EQ(Kinds(changes), (Strings{"modify update_effect", "chat"}));
    EXPECT_EQ(changes[0].Get("update_effect"), "durationRemaining:2;id:123456789");
    EXPECT_EQ(changes[1].Get("message"), "failed save and is still effected by <i>Bless</i>.");
    EXPECT_TRUE(changes[1].Get("rolls"));

    random.QueueInts({18});
    changes.clear();
    effects.EndTurnChanges(creature, changes);
    EXPECT_EQ(Kinds(changes), (Strings{"modify update_effect", "chat", "modify remove_effect"}));
    EXPECT_EQ(changes[1].Get("message"), "saved and is no longer affected by <i>Bless</i>");
    // The effect already counts as removed although its remove record has not been played back, so
    // later steps of the same turn can tell that it is over.
    EXPECT_TRUE(bless.Removed());

    // On the turn end the duration runs out the effect ends without a roll: nothing is queued.
    auto spent = Bless();
    spent->id = "100000012";
    spent->durationRemaining = 0;
    effects.AddEffect(creature, std::move(spent));
    changes.clear();
    effects.Find("100000012")->OnTurnEnd(changes);
    // The order differs from the save above: an expiry writes the removal and then the chat line,
    // while a successful save writes the chat line first.
    EXPECT_EQ(Kinds(changes), (Strings{"modify remove_effect", "chat"}));
    EXPECT_EQ(changes[1].Get("message"), "is no longer affected by <i>Bless</i>");
}

// Two calls that cannot save: an effect whose DC was never set, and one borne by an entity that is
// no creature. Each leaves a report and adds no record.
TEST_F(EffectTurnsTest, OnlyACreatureWithADcSaves) {
    Effect& noDc = effects.AddEffect(creature, std::make_unique<Effect>());
    noDc.name = "Haze";
    std::vector<ChangeData> changes;
    noDc.DoSave(changes);

    Entity& rock = scene.env.scene.Create<Entity>("Rock");
    rock.id = "100000020";
    scene.open.models.Register(rock);
    Effect& misplaced = effects.AddEffect(rock, Bless());
    misplaced.DoSave(changes);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(scene.env.Reports(), (Strings{"attempting to save, but saveDc <= 0: Haze",
                                            "only a creature can save against Bless: 100000020"}));
}

// Passed time is subtracted in one step, and an effect that reaches zero ends at once, with no
// extra round as at a turn end: 3 - 3 = 0 removes it, 3 - 2 = 1 keeps it.
TEST_F(EffectTurnsTest, PassingTimeCountsEveryRegisteredEffectDown) {
    for (const auto& [passed, left] : {std::pair{3, 0}, std::pair{2, 1}}) {
        auto effect = Bless();
        effects.AddEffect(creature, std::move(effect));
        std::vector<ChangeData> changes;
        effects.TimePassedChanges(passed, changes);
        Apply(changes);
        if (left == 0) {
            EXPECT_TRUE(creature.effects.empty());
            EXPECT_EQ(Kinds(changes), (Strings{"modify remove_effect", "chat"}));
        } else {
            ASSERT_EQ(creature.effects.size(), 1u);
            EXPECT_EQ(creature.effects.front()->durationRemaining, left);
            // The kept effect is taken off by hand, so that its id is free again whatever pairs
            // are added to the loop.
            effects.RemoveEffect(creature, "123456789");
        }
    }
}

// A record can carry several effect keys, and the result depends on the order they are applied in,
// not on the order they were set.
TEST_F(EffectTurnsTest, ARecordAppliesItsEffectKeysInTheirOrder) {
    ChangeData none = creature.ModifyChange();
    // The word "none" stands for an empty list and must not be read as the text of an effect.
    none.Set("effects", "none");
    creature.UpdateProperties(none);
    EXPECT_TRUE(creature.effects.empty());
    EXPECT_TRUE(effects.All().empty());

    // Added, then listed, then updated, then removed, all in one record.
    ChangeData record = creature.ModifyChange();
    record.Set("add_effect", *Bless());
    auto listed = Bless();
    listed->id = "100000030";
    std::vector<std::unique_ptr<Effect>> list;
    list.push_back(std::move(listed));
    record.Set("effects", list);
    // This update names the effect that arrives through the list in the same record. Were it
    // applied before the list, there would be nothing to update and the duration would stay 3.
    StringMap update;
    update.Set("durationRemaining", 1);
    update.Set("id", "100000030");
    record.Set("update_effect", update);
    record.Set("remove_effect", "123456789");
    creature.UpdateProperties(record);
    ASSERT_EQ(creature.effects.size(), 1u);
    EXPECT_EQ(creature.effects.front()->id, "100000030");
    EXPECT_EQ(creature.effects.front()->durationRemaining, 1);
    // Ids that name no registered effect are left out of the answer, so it may be shorter than the
    // question and holds no null entries.
    EXPECT_EQ(effects.Get(Strings{"999999990", "100000030", "123456789"}),
              std::vector<Effect*>{creature.effects.front().get()});

    // RemoveAll clears the registry's side alone; the creature still owns its effect afterwards.
    effects.RemoveAll(creature);
    EXPECT_TRUE(effects.All().empty());
    EXPECT_EQ(creature.effects.size(), 1u);
}

// Notes its local removal hook.
class Watched final : public Effect {
public:
    void OnRemove() override { ++removals; }
    // The count is static because it is read after the effects' owner was deleted. It is shared by
    // all Watched objects, so a test sets it to zero first.
    static inline int removals = 0;
};

// One effect sits on the deleted creature and one on a child of it. Two removals show that the
// deletion goes down the tree and runs the hook once for each.
TEST_F(EffectTurnsTest, DeletingAnEntityEndsTheEffectsOfEverythingItHolds) {
    Watched::removals = 0;
    testing::TestCreature& held = scene.Place("100000040");
    held.SetParent(&creature);
    auto mine = std::make_unique<Watched>();
    mine->id = "100000041";
    effects.AddEffect(creature, std::move(mine));
    auto theirs = std::make_unique<Watched>();
    theirs->id = "100000042";
    effects.AddEffect(held, std::move(theirs));

    scene.open.models.DeleteEntity(creature.id);
    EXPECT_EQ(Watched::removals, 2);
    EXPECT_TRUE(effects.All().empty());
}

} // namespace
} // namespace talemoot
