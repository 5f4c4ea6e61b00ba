/*
 * Puts spell effects on two creatures in a connected scene, calls the hooks that the rules would
 * call, and compares the changes those hooks produce. Most tests follow one path: build an effect,
 * add it to a bearer, clear the change list, trigger one event, then check the kinds and order of
 * what was appended. Hooks append to the list they are handed, while abilities such as the one
 * that ends a spell post their changes, which are then read back as sent. Dice come from a
 * scripted queue, so damage and saves have fixed results.
 */
#include "play/SpellEffects.h"

#include "board/LightSource.h"
#include "board/LightingManager.h"
#include "engine/Light.h"
#include "play/BasicActions.h"
#include "play/ConditionEffects.h"
#include "play/TargetSelector.h"
#include "rules/Armor.h"
#include "rules/EquipmentEffects.h"
#include "rules/PlayerCharacter.h"
#include "support/EffectRecords.h"
#include "support/LogScene.h"
#include "support/ScriptedRandom.h"
#include "support/TestCreature.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using testing::EffectKinds;
using testing::TestCreature;

// The scene is connected and both creatures stand on map "0", three squares apart, before a test
// body runs. Effects added through the helpers are in force in that scene, whereas changes a test
// collects afterwards stay a plain list until it applies them.
class SpellEffectsTest : public ::testing::Test {
protected:
    SpellEffectsTest() {
        scene.Connect();
        caster.mapId = "0";
        target.mapId = "0";
        target.SetPositionInt({3, 0});
    }
    void Apply(const std::vector<ChangeData>& changes) { testing::ApplyModifies(scene.open, changes); }
    // The effect passed in is not const: tests that leave its id empty read it back after this
    // call, so the caller's object and the applied one can be matched by id. The returned
    // reference is the applied effect, and later hooks must be called on that one.
    template <typename T> T& Add(Effect& effect, Entity& bearer, std::vector<ChangeData>& changes) {
        return testing::AddApplied<T>(scene.open, effect, bearer, changes, std::to_string(nextId++));
    }
    std::vector<ChangeData> End(Effect& effect) { return testing::EndApplied(scene.open, effect); }
    // A concentration on the spell whose child charms the target.
    Concentrating& ConcentrateCharming(const std::string& spell, std::vector<ChangeData>& changes) {
        // The charm gets its id before either effect is added, because the concentration must
        // already list that id as its child when it goes onto the caster. The two effects sit on
        // different bearers, so ending the concentration has to reach across from the caster to
        // the target.
        Charmed charm(caster, 10);
        charm.id = std::to_string(nextId++);
        Concentrating concentration(spell, 10);
        concentration.childEffectsIds = Strings{charm.id};
        concentration.deleteWhenChildrenGone = true;
        Concentrating& added = Add<Concentrating>(concentration, caster, changes);
        Add<Charmed>(charm, target, changes);
        return added;
    }
    std::optional<std::vector<ChangeData>> Sent() { return scene.TakeSent(); }

    // Ids count up from here. The ids written out in the tests, 100000900 and 100000950, lie well
    // above what the few effects of one test use up, so they do not collide.
    int nextId = 100000100;
    // Declared ahead of the creatures because members are built in declaration order and both
    // creatures are made inside this scene.
    testing::LogScene scene;
    testing::ScriptedRandom random;
    TestCreature& caster = scene.Make<TestCreature>("c-1", "Ann");
    TestCreature& target = scene.Make<TestCreature>("c-2", "Ogre");
};

TEST_F(SpellEffectsTest, ANewConcentrationEndsTheOldOneAndItsChildrenFirst) {
    std::vector<ChangeData> changes;
    Concentrating& bless = ConcentrateCharming("Bless", changes);
    EXPECT_EQ(bless.name, "Concentrating on - Bless");
    ASSERT_TRUE(target.conditions.Contains(Condition::charmed));

    // Drops the changes from the setup, so the comparison below sees just what the second
    // concentration writes.
    changes.clear();
    Concentrating next("Sleep", 10);
    next.id = "100000900";
    next.AddChanges(caster, changes);
    // Order matters here: the old concentration and its charm are taken down, with the condition
    // the charm gave, before the new effect is added. The caster therefore does not hold two
    // concentrations at any step of the list.
    EXPECT_EQ(EffectKinds(changes),
              (Strings{"modify remove_effect", "chat is no longer concentrating on: Bless.",
                       "modify remove_effect", "chat is no longer charmed by Ann.",
                       "modify remove_conditions:charmed", "modify add_effect"}));
    // Index 0 is the end of Bless on the caster and index 2 the end of its charm on the target,
    // which shows that each removal is addressed to its own bearer.
    EXPECT_EQ(changes[0].Get("entity_id"), caster.id);
    EXPECT_EQ(changes[2].Get("entity_id"), target.id);
}

TEST_F(SpellEffectsTest, DamageAsksForAConcentrationSaveOfHalfTheDamageAtLeastTen) {
    std::vector<ChangeData> changes;
    Concentrating& bless = ConcentrateCharming("Bless", changes);
    struct Case {
        int32_t damage;
        int32_t roll;
        std::string needed;
        bool kept;
    };
    // For 9 damage, half is 4, so the floor of 10 applies and a roll of 12 keeps the spell. For
    // 25, half rounds down to 12 and a roll of 11 loses it. The losing case must stay last: the
    // first pass needs the spell to survive, and the checks after the loop read the changes of the
    // final pass.
    for (const Case& c : {Case{9, 12, "needed 10", true}, Case{25, 11, "needed 12", false}}) {
        changes.clear();
        random.QueueInts({c.roll});
        caster.OnDamageReceived(nullptr, Damage(0, 6, c.damage, DamageType::Fire), changes);
        ASSERT_FALSE(changes.empty());
        std::string rolls;
        // The text of the save may sit on a change at a different place in the list depending on
        // the outcome, so the rolls of the whole list are joined before searching for the needed
        // number.
        for (const ChangeData& change : changes) {
            rolls += change.Get("rolls").value_or("");
        }
        EXPECT_NE(rolls.find(c.needed), std::string::npos) << rolls;
        // The effect counts as removed as soon as its end has been written to the list, before
        // those changes are applied.
        EXPECT_EQ(bless.Removed(), !c.kept) << c.damage;
    }
    EXPECT_EQ(EffectKinds(changes),
              (Strings{"modify remove_effect", "chat lost concentration on: Bless.", "modify remove_effect",
                       "chat is no longer charmed by Ann.", "modify remove_conditions:charmed"}));
    EXPECT_TRUE(changes[1].Get("rolls"));
    // Puts the loss into force, so that the next concentration starts on a caster who no longer
    // carries this one.
    Apply(changes);

    // A kept concentration says so with the roll; a removed one asks for no save.
    changes.clear();
    Concentrating& again = ConcentrateCharming("Bless", changes);
    changes.clear();
    random.QueueInts({15});
    caster.OnDamageReceived(nullptr, Damage(0, 6, 4, DamageType::Fire), changes);
    EXPECT_EQ(EffectKinds(changes), Strings{"chat maintains concentration."});
    changes.clear();
    again.RemoveChanges(changes, false);
    // The removal itself has filled the list, so its length is the baseline. Damage after that
    // must add nothing, and no roll is queued for it.
    const std::size_t ended = changes.size();
    caster.OnDamageReceived(nullptr, Damage(0, 6, 4, DamageType::Fire), changes);
    EXPECT_EQ(changes.size(), ended);
}

TEST_F(SpellEffectsTest, TheEndAbilityIsFreeAndStillPostsTheEnd) {
    std::vector<ChangeData> changes;
    Concentrating& bless = ConcentrateCharming("Bless", changes);
    const auto abilities = bless.AdditionalAbilities();
    ASSERT_EQ(abilities.size(), 1u);
    auto end = std::dynamic_pointer_cast<EndEffectAbility>(abilities.front());
    ASSERT_TRUE(end);
    EXPECT_EQ(end->Name(), "End Concentrating on - Bless");
    // Free and usable outside the bearer's turn, so dropping concentration costs nothing at
    // whatever moment it is done.
    EXPECT_EQ(end->ActionTime(), ActiveAbility::free);
    EXPECT_FALSE(end->OnlyOnTurn());

    // Ending through the ability posts the changes instead of filling a caller's list, hence the
    // check on what was sent. The charm falls with its parent here too.
    end->DoEnd();
    const auto sent = Sent();
    ASSERT_TRUE(sent);
    EXPECT_EQ(EffectKinds(*sent),
              (Strings{"modify", "modify remove_effect", "chat is no longer concentrating on: Bless.",
                       "modify remove_effect", "chat is no longer charmed by Ann.",
                       "modify remove_conditions:charmed"}));

    // An incapacitating condition breaks a concentration; a name it lacks is "unknown".
    Concentrating unnamed;
    changes.clear();
    // Added without a spell name, which is what makes the message below fall back to its
    // placeholder.
    Concentrating& bare = Add<Concentrating>(unnamed, caster, changes);
    changes.clear();
    // The condition is written first and the end of the concentration follows from it in the same
    // list.
    caster.AddConditionsChanges(Condition::incapacitated, changes);
    EXPECT_EQ(EffectKinds(changes), (Strings{"modify add_conditions:incapacitated", "modify remove_effect",
                                             "chat is no longer concentrating on: unknown."}));
    EXPECT_TRUE(bare.Removed());
}

TEST_F(SpellEffectsTest, ExpeditiousRetreatDashesAsABonusActionBeforeItsEnd) {
    std::vector<ChangeData> changes;
    ExpeditiousRetreatEffect retreat;
    retreat.totalDuration = retreat.durationRemaining = 100;
    ExpeditiousRetreatEffect& running = Add<ExpeditiousRetreatEffect>(retreat, caster, changes);
    const auto abilities = running.AdditionalAbilities();
    // The dash comes first and the end second; the checks below rely on those positions.
    ASSERT_EQ(abilities.size(), 2u);
    EXPECT_EQ(abilities[0]->Name(), "Expeditious Retreat");
    EXPECT_EQ(abilities[1]->Name(), "End Expeditious Retreat");
    auto dash = std::dynamic_pointer_cast<ExpeditiousRetreatAbility>(abilities[0]);
    ASSERT_TRUE(dash);
    EXPECT_EQ(dash->ActionTime(), ActiveAbility::bonusAction);
    EXPECT_EQ(dash->ShortDescription(), "Use bonus action to dash");
    EXPECT_EQ(dash->SortOrder(), 24);

    // Nothing needs aiming, so planning this ability posts its result at once and leaves the
    // targeting tool closed.
    dash->Plan();
    EXPECT_FALSE(TargetSelector::Enabled());
    const auto sent = Sent();
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->size(), 3u);
    EXPECT_EQ((*sent)[1].Get("additional_moves"), "6");
    EXPECT_EQ((*sent)[2].Get("message"), "Uses <i>Expeditious Retreat</i> to dash.");
}

TEST_F(SpellEffectsTest, TrueStrikeKeepsItsTargetWhileItExists) {
    // Built straight from the target and not added to a bearer, since this test is about what the
    // effect saves and restores.
    const auto strike = TrueStrikeEffect::Get(target);
    strike->id = "100000950";
    EXPECT_EQ(strike->name, "True Strike");
    EXPECT_EQ(strike->description, "Your next attack against Ogre has advantage.");
    EXPECT_EQ(strike->durationRemaining, 1);
    const StringMap saved = strike->Save();
    EXPECT_EQ(saved.Get("target"), target.id);
    const auto rebuilt = EffectManager::Get(saved);
    // The saved map holds the target's id, and rebuilding resolves it to the very same object, not
    // to a copy.
    EXPECT_EQ(static_cast<TrueStrikeEffect&>(*rebuilt).Target(), &target);

    // Takes the target out of the registry while the object itself lives on in the scene. Saving
    // then leaves the key out, so a rebuilt effect is not given an id that leads nowhere.
    scene.open.models.entitiesById.erase(target.id);
    EXPECT_FALSE(strike->Save().Get("target"));
}

TEST_F(SpellEffectsTest, ADismissableSpellEndsThroughAnAbilityNamedAfterIt) {
    DismissableLightEffect cast;
    EXPECT_EQ(cast.name, "Cast - Light");
    EXPECT_EQ(cast.description, "You can end this spell early by using an action.");
    std::vector<ChangeData> changes;
    DismissableLightEffect& held = Add<DismissableLightEffect>(cast, caster, changes);
    const auto abilities = held.AdditionalAbilities();
    ASSERT_EQ(abilities.size(), 1u);
    const auto end = std::dynamic_pointer_cast<EndEffectAbility>(abilities.front());
    ASSERT_TRUE(end);
    // The "Cast - " part of the effect's name is dropped for the ability, unlike a concentration,
    // whose ability carries the full effect name.
    EXPECT_EQ(end->Name(), "End Light");
    EXPECT_EQ(end->ActionTime(), ActiveAbility::action);
    EXPECT_EQ(held.Save().Get("prefix"), std::nullopt);

    // Ending through it is silent for the spell itself; its light on the target says its own end.
    changes.clear();
    auto& lighting = scene.env.scene.Create<LightingManager>();
    LightEffect shine;
    shine.name = "Light";
    Add<LightEffect>(shine, target, changes);
    DismissableLightEffect parent;
    // The light was added first because its id is known only after that; the parent then lists it
    // as its child. This is the reverse of the concentration helper, which picks the id
    // beforehand.
    parent.childEffectsIds = Strings{shine.id};
    DismissableLightEffect& casting = Add<DismissableLightEffect>(parent, caster, changes);
    const auto endLight = std::dynamic_pointer_cast<EndEffectAbility>(casting.AdditionalAbilities().front());
    ASSERT_TRUE(endLight);
    endLight->DoEnd();
    const auto sent = Sent();
    ASSERT_TRUE(sent);
    // Two removals but one message: the parent's end has no chat line, and the last change belongs
    // to the creature that bore the light.
    EXPECT_EQ(EffectKinds(*sent), (Strings{"modify", "modify remove_effect", "modify remove_effect",
                                           "chat is no longer affected by <i>Light</i>"}));
    EXPECT_EQ((*sent)[3].Get("entity_id"), target.id);
    testing::ApplyModifies(scene.open, *sent);
    // Destroyed objects stay until a frame has run, so the list of light sources is empty only
    // afterwards.
    scene.Frames(1);
    EXPECT_TRUE(lighting.LightSources().empty());
}

TEST_F(SpellEffectsTest, ALightShinesFromItsBearerWhileItLasts) {
    auto& lighting = scene.env.scene.Create<LightingManager>();
    LightEffect shine;
    shine.brightRange = 4;
    shine.dimRange = 4;
    shine.color = {1, 0, 0, 1};
    std::vector<ChangeData> changes;
    LightEffect& lit = Add<LightEffect>(shine, caster, changes);
    ASSERT_EQ(lighting.LightSources().size(), 1u);
    const LightSource& source = *lighting.LightSources().front();
    EXPECT_EQ(source.Parent(), &caster);
    EXPECT_EQ(source.brightLightRange, 4);
    EXPECT_EQ(source.dimLightRange, 4);
    EXPECT_EQ(source.color, (engine::Color{1, 0, 0, 1}));
    const engine::SceneObject* light = caster.FindDescendant("LightSpellLight");
    ASSERT_NE(light, nullptr);
    ASSERT_NE(light->GetComponent<engine::Light>(), nullptr);
    EXPECT_EQ(light->GetComponent<engine::Light>()->color, (engine::Color{1, 0, 0, 1}));
    // The light hangs a tenth of a unit above the bearer's own height, so it follows from the
    // creature and is not a fixed number.
    EXPECT_FLOAT_EQ(light->transform.localPosition->y, caster.Height() + 0.1f);

    End(lit);
    // Both objects are marked destroyed but still exist at this point. These reads must come
    // before the frame below, which clears them away.
    EXPECT_TRUE(light->Destroyed());
    EXPECT_TRUE(lighting.LightSources().front()->Destroyed());
    scene.Frames(1);
    EXPECT_TRUE(lighting.LightSources().empty());
}

TEST_F(SpellEffectsTest, ALightOnAWornItemShowsAtTheWearersSlotBesideTheItemsOwnEffects) {
    // The hand is made before the torch: the scene ends its objects last made first.
    auto& hero = scene.Make<PlayerCharacter>("c-3", "Hero");
    auto& hand = scene.env.scene.Create<engine::SceneObject>("item.r");
    auto& torch = scene.Make<Equipment>("i-1", "Torch");
    hand.SetParent(&hero);
    torch.SetParent(&hero);
    hero.equipment.push_back(&torch);
    // The hero's slot needs both the equipment and the object shown in the hand: the effect is
    // borne by the torch, yet its light is expected among the children of the hand.
    hero.rightHandEquipment = &torch;
    hero.rightHandItem = &hand;
    engine::NodeTemplate flame;
    flame.name = "flame";
    torch.AddComponent<EquipmentEffects>().effects = {flame};
    torch.GetComponent<EquipmentEffects>()->Enable();
    // Skips children already marked destroyed, since an ended light remains a child of the hand
    // until the frame is over.
    const auto shown = [&hand] {
        Strings names;
        for (const engine::SceneObject* child : hand.Children()) {
            if (!child->Destroyed()) {
                names.push_back(child->Name());
            }
        }
        return names;
    };

    LightEffect shine;
    std::vector<ChangeData> changes;
    LightEffect& lit = Add<LightEffect>(shine, torch, changes);
    // On an item the light's name carries the effect's id, so ending one light can find its own
    // node and leave the flame alone.
    EXPECT_EQ(shown(), (Strings{"flame", "LightSpellLight " + lit.id}));
    End(lit);
    EXPECT_EQ(shown(), Strings{"flame"});
}

TEST_F(SpellEffectsTest, APeersNumbersAreHeldToTheirBounds) {
    struct Case {
        std::string key;
        int32_t given;
        int32_t kept;
        bool reported;
    };
    // Ranges are held to 0 through 200 and dice to 0 through 100. A value on the bound, such as
    // 200, passes without a report, while 500 becomes 200 and -1 becomes 0 with one report apiece.
    for (const Case& c : {Case{"bright_range", 500, 200, true}, Case{"dim_range", -1, 0, true},
                          Case{"dim_range", 200, 200, false}, Case{"num_damage_dice", 101, 100, true},
                          Case{"num_damage_dice", -3, 0, true}, Case{"num_damage_dice", 8, 8, false}}) {
        // Reports pile up over the cases, so each case counts from where the last one stopped.
        const std::size_t before = scene.env.Reports().size();
        StringMap map;
        map.Set("effectName", c.key == "num_damage_dice" ? "AcidArrowEffect" : "LightEffect");
        map.Set(c.key, c.given);
        const auto read = EffectManager::Get(map);
        EXPECT_EQ(read->Save().GetInt(c.key), c.kept) << c.key << " " << c.given;
        EXPECT_EQ(scene.env.Reports().size() - before, c.reported ? 1u : 0u) << c.key << " " << c.given;
    }
}

TEST_F(SpellEffectsTest, AFollowerKeepsCentredOnItsBearerUntilItIsGone) {
    // The size decides the offset checked below: for a bearer moving to (10, 4), a large follower
    // is placed at (9, 3), one square lower on both axes.
    target.size = Size::large;
    FollowEffect follow("Darkness", target.id, 10);
    EXPECT_EQ(follow.description, "Follow Effect.");
    std::vector<ChangeData> changes;
    FollowEffect& following = Add<FollowEffect>(follow, caster, changes);
    EXPECT_EQ(following.FollowingEntity(), &target);

    changes.clear();
    // The effect sits on the caster, but the change it writes moves the target, and it carries the
    // new map along with the position.
    caster.OnMoveEffectChanges({10, 4}, "1", changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Get("entity_id"), target.id);
    EXPECT_EQ(changes[0].GetVector2Int("position"), (engine::Vector2Int{9, 3}));
    EXPECT_EQ(changes[0].Get("map_id"), "1");

    // With the follower gone from the registry, the next move finds nothing to bring along, and
    // the effect removes itself without a message.
    scene.open.models.entitiesById.erase(target.id);
    changes.clear();
    caster.OnMoveEffectChanges({11, 4}, "1", changes);
    EXPECT_EQ(EffectKinds(changes), Strings{"modify remove_effect"});
}

TEST_F(SpellEffectsTest, AcidBurnsAtTheBearersTurnEndButNeverADeletedBearer) {
    for (const bool deleted : {false, true}) {
        // Set afresh in both passes, so the damage is counted from 30.
        target.hp = target.newHp = target.hpMax = 30;
        AcidArrowEffect acid(2);
        EXPECT_EQ(acid.name, "Acid Arrow (residual)");
        EXPECT_FALSE(acid.HasDuration());
        std::vector<ChangeData> changes;
        AcidArrowEffect& burning = Add<AcidArrowEffect>(acid, target, changes);
        changes.clear();
        if (deleted) {
            // The second argument says the bearer is being deleted. The effect then just goes: no
            // dice are queued for this pass and no damage is expected.
            burning.RemoveChanges(changes, true);
            EXPECT_EQ(EffectKinds(changes), Strings{"modify remove_effect"});
            continue;
        }
        // Two dice were asked for, so 3 + 4 = 7 damage takes 30 hit points to 23.
        random.QueueInts({3, 4});
        scene.open.effects.EndTurnChanges(target, changes);
        // The end, the damage's message and hit points, then its hit animation.
        ASSERT_EQ(changes.size(), 4u);
        EXPECT_EQ(changes[3].Get("type"), "animation");
        EXPECT_EQ(changes[0].Get("remove_effect"), burning.id);
        EXPECT_EQ(changes[1].Get("message"), "took 7 Acid from <i>Acid Arrow (residual)</i>");
        EXPECT_EQ(changes[2].Get("hp"), "23");
    }

    // Passing time ends it at once too.
    AcidArrowEffect acid(1);
    std::vector<ChangeData> changes;
    Add<AcidArrowEffect>(acid, target, changes);
    changes.clear();
    random.QueueInts({2});
    // The effect has no duration of its own, yet passing time still triggers it, with one die this
    // time. Its removal again leads the list.
    scene.open.effects.TimePassedChanges(600, changes);
    EXPECT_EQ(changes.front().Get("remove_effect"), acid.id);
}

TEST_F(SpellEffectsTest, MageArmorEndsWhenArmourIsPutOn) {
    MageArmor armour;
    std::vector<ChangeData> changes;
    MageArmor& worn = Add<MageArmor>(armour, caster, changes);
    auto& ring = scene.Make<Equipment>("i-2", "Ring");
    auto& mail = scene.Make<Armor>("i-3", "Chain Mail");
    changes.clear();
    // A ring is equipment but not armour, so the effect writes nothing; the mail below is what
    // ends it.
    worn.OnEquipmentEquipped(ring, changes);
    EXPECT_TRUE(changes.empty());
    worn.OnEquipmentEquipped(mail, changes);
    EXPECT_EQ(EffectKinds(changes),
              (Strings{"modify remove_effect", "chat is no longer affected by <i>Mage Armor</i>"}));
}

} // namespace
} // namespace talemoot
