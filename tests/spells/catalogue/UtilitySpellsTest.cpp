/*
 * Casts utility spells from the app's own catalogue and compares the change records, chat lines,
 * prompts and flash messages they produce. Make fetches an ability as its concrete class, Aim
 * plans it and hands it a selection, and the records are then taken from the scene, directly or
 * through Cast. Spells that ask a question send nothing until a dialog button is pressed, so those
 * tests press one between Aim and TakeSent. All the tests share the fixture's scene, hero and
 * goblin. Where a cast rolls a save, the scripted numbers give the save first and the effect ids
 * after it.
 */
#include "spells/catalogue/UtilitySpells.h"

#include "features/MonsterAttacks.h"
#include "platform/ContentFolder.h"
#include "play/ConditionEffects.h"
#include "play/SpellEffects.h"
#include "play/TargetSelector.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/FlashView.h"
#include "spells/SpellContent.h"
#include "spells/Spellcasting.h"
#include "spells/catalogue/HideousLaughter.h"
#include "spells/catalogue/LesserRestoration.h"
#include "spells/catalogue/LightSpellAbility.h"
#include "spells/catalogue/MistyStep.h"
#include "support/BoardSpells.h"
#include "support/EffectRecords.h"
#include "support/Records.h"
#include "support/ScriptedRandom.h"
#include "support/SpellScene.h"
#include "support/TestCreature.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

using engine::Vector2Int;
using testing::ChatMessages;
using testing::ScriptedRandom;
using testing::TestCreature;
using Strings = std::vector<std::string>;

// A creature in armour.
class Armoured final : public TestCreature {
public:
    using TestCreature::TestCreature;
    // This one answer is what Mage Armor's target test is checked against, so the knight needs no
    // real armour.
    bool Unarmored() const override { return false; }
};

// The app's spell catalogue on a shown start map. The hero, a 5th-level cleric of Wisdom 16 (save
// DC 14) on the friendly side, stands at (2, 2); a goblin of the other side at (3, 2).
class UtilitySpellsTest : public ::testing::Test {
protected:
    UtilitySpellsTest() {
        testing::ShowStartMap(scene);
        hero.mapId = "0";
        hero.SetPositionInt({2, 2});
        hero.friendly = true;
        // Wisdom 16 gives +3 and a 5th-level character has a proficiency bonus of 3, so the save
        // DC is 8 + 3 + 3 = 14. The tests use both sides of it: a roll of 14 saves and a 13 fails.
        hero.wisdom = 16;
        testing::SpellScene::SetLevels(hero, {{CharacterClassManager::cleric(), 5}});
        goblin.mapId = "0";
        // The goblin's side is never set here; it keeps the default, which counts as the other
        // side from the hero.
        goblin.SetPositionInt({3, 2});
    }

    // Gives nullptr both for an unknown spell, with a failure recorded, and for a spell whose
    // ability is not a T. Asking for the concrete class is therefore itself a check of which class
    // the catalogue builds.
    template <typename T> std::shared_ptr<T> Make(const std::string& spellName) {
        const Spell* spell = spells.catalogue.Get(spellName);
        if (spell == nullptr) {
            ADD_FAILURE() << "no " << spellName;
            return nullptr;
        }
        return std::dynamic_pointer_cast<T>(spell->GetAbility(hero.GetAbility<Spellcasting>()));
    }
    // Plans the cast and answers the aim with those entities.
    void Aim(SpellAbility& ability, std::vector<Entity*> entities) {
        ability.Plan();
        // No dialog may be open at this point, so a test has to close any earlier prompt with
        // Press before it aims again. ASSERT needs a function that returns void, which is why the
        // records come from Cast or TakeSent and not from here.
        ASSERT_FALSE(scene.dialog.IsShowing()) << scene.dialog.Message();
        // The selection ends with this function. An ability that asks a question gets its answer
        // later, so it cannot go on using this object by then.
        TargetSelection selection;
        selection.entities = std::move(entities);
        ability.TargetSelected(&selection);
    }
    // For spells that finish without a question. The result is empty when the cast sent nothing,
    // which is different from having sent a list without the expected record.
    std::optional<std::vector<ChangeData>> Cast(SpellAbility& ability, std::vector<Entity*> entities) {
        Aim(ability, std::move(entities));
        return scene.TakeSent();
    }
    TestCreature& Creature(const std::string& id, const std::string& name, Vector2Int square, bool friendly) {
        TestCreature& creature = scene.Make<TestCreature>(id, name);
        creature.mapId = "0";
        creature.SetPositionInt(square);
        creature.friendly = friendly;
        return creature;
    }
    Entity& Thing(const std::string& model, Vector2Int square) {
        return testing::PlaceThing(scene, model, square);
    }
    // The effects are read back from the records, and each is owned by the returned list. They
    // come as their concrete classes, so a test can cast one to LightEffect or TrueStrikeEffect.
    static std::vector<std::unique_ptr<Effect>> Added(const std::vector<ChangeData>& changes,
                                                      const std::string& entityId) {
        return testing::AddedEffects(changes, entityId);
    }
    // The ids of the effects the records remove.
    static Strings Removed(const std::vector<ChangeData>& changes) {
        // The ids keep the order of the records; the test of a second Light relies on that.
        Strings removed;
        for (const ChangeData& change : changes) {
            if (auto id = change.Get("remove_effect")) {
                removed.push_back(*id);
            }
        }
        return removed;
    }
    // The value of the key in the first "modify" record of the entity that holds it.
    static std::optional<std::string> Modified(const std::vector<ChangeData>& changes, const Entity& entity,
                                               std::string_view key) {
        for (const ChangeData& change : changes) {
            if (change.Get("type") == "modify" && change.Get("entity_id") == entity.id) {
                // A record of the entity that lacks the key does not end the search, so the
                // caster's angle and variables may come in separate records.
                if (auto value = change.Get(key)) {
                    return value;
                }
            }
        }
        return std::nullopt;
    }
    // Gives the text of the hero's changed variables, or "none" when no record changes them, as
    // after a cantrip. Tests look for a part such as "used_spell_slots:0,1,0", where the second
    // place is the 2nd-level slot.
    std::string SlotsSpent(const std::vector<ChangeData>& changes) const {
        const auto variables = Modified(changes, hero, "variables");
        return variables.value_or("none");
    }

    testing::SpellScene spells{SpellContent::Load(platform::ContentFolder() / "spells.json").spells};
    // Refers into spells, and the members below are made through it, so the order of these
    // declarations matters.
    testing::LogScene& scene = spells.scene;
    // Exists before any cast, so that messages such as "No target selected!" have a view to arrive
    // in.
    FlashView& flash = scene.env.scene.Create<FlashView>();
    PlayerCharacter& hero = scene.Make<PlayerCharacter>("hero-1", "Hero");
    TestCreature& goblin = scene.Make<TestCreature>("goblin-1", "goblin");
};

TEST_F(UtilitySpellsTest, EachSpellIsItsRulesClassAndOnlyTheHarmfulOnesAskBeforeHittingAFriend) {
    struct Case {
        const char* spell;
        bool harmful;
    };
    const std::vector<Case> cases{{"Lesser Restoration", false},  {"Light", true},
                                  {"Hideous Laughter", true},     {"Mage Armor", false},
                                  {"True Strike", true},          {"Spare the Dying", false},
                                  {"Expeditious Retreat", false}, {"Misty Step", false}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.spell);
        const auto ability = Make<SpellAbility>(each.spell);
        ASSERT_NE(ability, nullptr);
        // typeid looks at the object's actual class, so this fails for a spell that fell back to
        // the plain SpellAbility.
        EXPECT_NE(typeid(*ability), typeid(SpellAbility)) << "cast by its own rules";
        EXPECT_EQ(ability->Harmful(), each.harmful);
    }
    EXPECT_NE(Make<LightSpellAbility>("Light"), nullptr);
    EXPECT_NE(Make<MistyStep>("Misty Step"), nullptr);
    EXPECT_EQ(Make<MistyStep>("Misty Step")->ShortDescription(), "teleport 30 ft to unoccupied space");
}

TEST_F(UtilitySpellsTest, TheCatalogueAimsMistyStepAtASquareAndLightAtOneObjectInReach) {
    const TargetOptions& step = spells.catalogue.Get("Misty Step")->targetingOptions;
    EXPECT_TRUE(step.chooseLocation);
    // Ranges count squares of 5 ft, so 30 ft are 6 squares.
    EXPECT_EQ(step.range, 6) << "30 ft";
    EXPECT_EQ(step.numTargets, 0) << "a square, no creature";
    EXPECT_EQ(step.areaType, TargetOptions::AreaType::none);

    const TargetOptions& light = spells.catalogue.Get("Light")->targetingOptions;
    EXPECT_FALSE(light.chooseLocation);
    EXPECT_EQ(light.range, 1) << "touch";
    EXPECT_EQ(light.numTargets, 1);
    EXPECT_TRUE(light.Matches(Thing("chest", {3, 3}), &hero));
    // The goblin at (3, 2) is as near to the hero as the chest at (3, 3), so distance cannot be
    // what tells them apart.
    EXPECT_FALSE(light.Matches(goblin, &hero)) << "objects only";
}

TEST_F(UtilitySpellsTest, LesserRestorationOffersDiseasesThenConditionsAndRemovesTheChosenOne) {
    // A goblin with a disease, poisoned through an effect and blinded without one.
    int32_t made = 0;
    // Each call makes a new goblin with the same three ailments, because a cast may change the one
    // it was aimed at. The running number keeps the ids of the goblins and their effects apart.
    const auto patient = [&]() -> TestCreature& {
        const std::string n = std::to_string(++made);
        TestCreature& ill = Creature("patient-" + n, "goblin", {3, 2}, false);
        std::vector<ChangeData> given;
        Disease rot;
        rot.name = "Mummy Rot";
        testing::AddApplied<Disease>(scene.open, rot, ill, given, "30000000" + n);
        PoisionedEffect poison(10, 12, AbilityType::Constitution);
        testing::AddApplied<PoisionedEffect>(scene.open, poison, ill, given, "40000000" + n);
        // Blinded is put into both sets by hand, with no effect behind it. Its cure must therefore
        // arrive as "remove_conditions" on the target and not as "remove_effect".
        ill.conditions.Insert(Condition::blinded);
        ill.newConditions.Insert(Condition::blinded);
        return ill;
    };
    // An effect's id ends in the number of its patient. The disease is chosen on the first patient
    // and so has 300000001; the poison is chosen on the third and has 400000003.
    struct Case {
        std::size_t button;
        const char* removedText;
        // The effect removed; none for the bare condition.
        std::optional<std::string> effectId;
    };
    // The poison effect's own name.
    const std::vector<Case> cases{
        {0, "Mummy Rot", "300000001"}, {1, "blinded", std::nullopt}, {2, "Poisoned", "400000003"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.removedText);
        TestCreature& sick = patient();
        ASSERT_TRUE(sick.Has({Condition::poisoned}));
        const auto restoration = Make<LesserRestoration>("Lesser Restoration");
        Aim(*restoration, {&sick});
        ASSERT_TRUE(scene.dialog.IsShowing());
        EXPECT_EQ(scene.dialog.Message(), "Which condition do you want to remove?");
        // Diseases come first and Cancel last, which makes button 0 the disease and button 3
        // Cancel. The poison is offered under its condition, "poisoned", while the chat line names
        // the effect, "Poisoned".
        EXPECT_EQ(scene.dialog.Buttons(), (Strings{"Mummy Rot", "blinded", "poisoned", "Cancel"}));
        EXPECT_TRUE(scene.dialog.VerticalButtons());
        scene.dialog.CancelOnBackground();
        ASSERT_TRUE(scene.dialog.IsShowing()) << "a tap beside it does not close it";
        EXPECT_FALSE(scene.TakeSent()) << "nothing before the answer";
        scene.dialog.Press(each.button);
        const auto sent = scene.TakeSent();
        ASSERT_TRUE(sent);
        // An effect's own end may add its lines after.
        EXPECT_EQ(ChatMessages(*sent).front(), "cast <i>Lesser Restoration</i> on goblin and removed <i>" +
                                                   std::string(each.removedText) + "</i>.");
        // The count is one in each case although the same hero casts three times, so each cast is
        // compared as if it were the first.
        EXPECT_NE(SlotsSpent(*sent).find("used_spell_slots:0,1,0"), std::string::npos) << SlotsSpent(*sent);
        if (each.effectId) {
            EXPECT_EQ(Removed(*sent), Strings{*each.effectId});
        } else {
            EXPECT_TRUE(Removed(*sent).empty());
            // The bare condition has no effect to remove, so the record names the condition
            // itself.
            EXPECT_EQ(Modified(*sent, sick, "remove_conditions"), "blinded");
        }
        EXPECT_TRUE(Modified(*sent, hero, "angle")) << "the caster turns to the target";
    }

    // Cancel, and an answer after the target left, send nothing.
    TestCreature& last = patient();
    const auto restoration = Make<LesserRestoration>("Lesser Restoration");
    Aim(*restoration, {&last});
    scene.dialog.Press(3);
    EXPECT_FALSE(scene.TakeSent());
    // The same ability is aimed again after a cancel, so cancelling must leave it usable.
    Aim(*restoration, {&last});
    // The goblin leaves while the question about it is open. The answer must find that out and not
    // touch the deleted entity.
    scene.open.models.DeleteEntity(last.id);
    scene.dialog.Press(1);
    EXPECT_FALSE(scene.TakeSent());
}

TEST_F(UtilitySpellsTest, LesserRestorationRefusesWithoutSpendingASlot) {
    // Nothing eligible: the prompt names the target, capitalised.
    const auto restoration = Make<LesserRestoration>("Lesser Restoration");
    Aim(*restoration, {&goblin});
    EXPECT_EQ(scene.dialog.Message(), "Goblin has no eligible conditions for Lesser Restoration.");
    // Closes the prompt; otherwise the next Aim would stop at its check for an open dialog.
    scene.dialog.Press(0);
    EXPECT_FALSE(scene.TakeSent());

    // No creature.
    Entity& chest = Thing("chest", {2, 3});
    // A thing and an empty selection are refused in the same way, with a flash message and without
    // a dialog.
    for (const std::vector<Entity*>& selected : {std::vector<Entity*>{&chest}, std::vector<Entity*>{}}) {
        // Both rounds flash the same text, so the text alone could not show that the second one
        // flashed. The count does.
        const std::size_t before = flash.Messages().size();
        Aim(*restoration, selected);
        EXPECT_EQ(flash.Messages().size(), before + 1);
        EXPECT_EQ(flash.Text(), "Can't target a non-creature.");
        EXPECT_FALSE(scene.dialog.IsShowing());
        EXPECT_FALSE(scene.TakeSent());
    }

    // The disease was cured elsewhere while the question was open.
    std::vector<ChangeData> given;
    Disease rot;
    rot.name = "Mummy Rot";
    Disease& registered = testing::AddApplied<Disease>(scene.open, rot, goblin, given, "300000001");
    Aim(*restoration, {&goblin});
    // The disease ends after the question has listed it, so button 0 still offers it. The answer
    // has to check the choice again, and then it reports the condition as invalid and spends no
    // slot.
    testing::EndApplied(scene.open, registered);
    scene.dialog.Press(0);
    EXPECT_EQ(scene.dialog.Message(), "Invalid condition: Mummy Rot");
    EXPECT_FALSE(scene.TakeSent());
}

// Adds what the Light tests need: a cast that answers the colour question, and a torch in
// somebody's hand.
class LightTest : public UtilitySpellsTest {
protected:
    // Casts Light on the object and answers the colour dialog with that button.
    std::optional<std::vector<ChangeData>> Light(Entity& object, std::size_t button) {
        const auto light = Make<LightSpellAbility>("Light");
        // The cast is carried out when the button is pressed, so the save and the ids must be
        // queued before this function is called.
        Aim(*light, {&object});
        EXPECT_TRUE(scene.dialog.IsShowing());
        scene.dialog.Press(button);
        return scene.TakeSent();
    }
    // A torch held by a new creature of that side, two squares east of the hero.
    Entity& HeldTorch(bool friendly) {
        // The holder's id is fixed, so a test that wants a second holder has to delete the first
        // one before it calls this again.
        TestCreature& holder = Creature("holder-1", "Ogre", {4, 2}, friendly);
        Entity& torch = Thing("torch", {4, 2});
        // The parent makes the torch a held one: it decides whether a save is rolled and whether
        // the chat line says "Ogre's Torch".
        torch.SetParent(&holder);
        return torch;
    }
};

TEST_F(LightTest, AskForAColourInAColumnAndLightTheObjectInIt) {
    Entity& chest = Thing("chest", {3, 3});
    const auto light = Make<LightSpellAbility>("Light");
    Aim(*light, {&chest});
    ASSERT_TRUE(scene.dialog.IsShowing());
    EXPECT_EQ(scene.dialog.Message(), "Choose color of light:");
    EXPECT_EQ(scene.dialog.Buttons(),
              (Strings{"White", "Red", "Green", "Yellow", "Blue", "Purple", "Orange", "Cancel"}));
    EXPECT_TRUE(scene.dialog.VerticalButtons());
    scene.dialog.CancelOnBackground();
    ASSERT_TRUE(scene.dialog.IsShowing());
    EXPECT_FALSE(scene.TakeSent());

    ScriptedRandom random;
    // Two ids, since the cast adds two effects: the light on the chest and the caster's hold on
    // it. There is no save to roll for a chest nobody holds.
    random.QueueInts({300000001, 300000002});
    // Button 3 is Yellow, counting White as 0.
    scene.dialog.Press(3);
    const auto sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent), (Strings{"cast <i>Light</i> on Chest."}));
    const auto onChest = Added(*sent, chest.id);
    ASSERT_EQ(onChest.size(), 1u);
    const auto* shed = dynamic_cast<const LightEffect*>(onChest.front().get());
    ASSERT_NE(shed, nullptr);
    EXPECT_EQ(shed->name, "Light");
    // Yellow, as near as the record's text keeps it.
    EXPECT_EQ(shed->color.r, 1);
    // The shares of green and blue are 235/255 and 4/255. They are compared with a small tolerance
    // because the colour has been through text.
    EXPECT_NEAR(shed->color.g, 0.92156863f, 1e-6f);
    EXPECT_NEAR(shed->color.b, 0.015686275f, 1e-6f);
    // At 5 ft a square, the light is bright for 20 ft and dim for 20 ft more.
    EXPECT_EQ(shed->brightRange, 4);
    EXPECT_EQ(shed->dimRange, 4);
    // At ten rounds a minute, 600 rounds are one hour.
    EXPECT_EQ(shed->durationRemaining, 600);
    const auto onHero = Added(*sent, hero.id);
    ASSERT_EQ(onHero.size(), 1u);
    EXPECT_EQ(onHero.front()->name, "Cast - Light");
    // The two effects are tied together: the caster's lists the light as its child and is to go
    // when the light is gone.
    EXPECT_EQ(onHero.front()->childEffectsIds, Strings{shed->id});
    EXPECT_TRUE(onHero.front()->deleteWhenChildrenGone);
    EXPECT_EQ(SlotsSpent(*sent), "none") << "a cantrip";
}

TEST_F(LightTest, ATorchHeldByTheOtherSideMaySaveAndOneHeldByAFriendMayNot) {
    {
        SCOPED_TRACE("a friend's");
        Entity& torch = HeldTorch(true);
        ScriptedRandom random;
        // No save is queued. If one were rolled for a friend's torch, it would use up the first
        // number and leave too few for the ids.
        random.QueueInts({300000001, 300000002});
        const auto sent = Light(torch, 1);
        ASSERT_TRUE(sent);
        EXPECT_EQ(ChatMessages(*sent), (Strings{"cast <i>Light</i> on Torch."}));
        // Frees the id "holder-1" for the holder made next.
        scene.open.models.DeleteEntity("holder-1");
    }
    Entity& torch = HeldTorch(false);
    {
        // Each block has a script of its own, so no number can pass from one case to the next.
        SCOPED_TRACE("saved");
        ScriptedRandom random;
        // A 14 against DC 14 saves, since meeting the DC is enough. No effect follows, so the roll
        // is the only number queued.
        random.QueueInts({14});
        const auto sent = Light(torch, 1);
        ASSERT_TRUE(sent);
        EXPECT_EQ(ChatMessages(*sent), (Strings{"cast <i>Light</i> on Ogre's Torch but they avoided it."}));
        EXPECT_TRUE(Added(*sent, torch.id).empty());
        EXPECT_TRUE(Added(*sent, hero.id).empty());
    }
    {
        SCOPED_TRACE("failed");
        ScriptedRandom random;
        // A 13 misses DC 14 by one. The roll comes first and the two ids after it, as the cast
        // draws them.
        random.QueueInts({13, 300000001, 300000002});
        const auto sent = Light(torch, 1);
        ASSERT_TRUE(sent);
        EXPECT_EQ(ChatMessages(*sent), (Strings{"cast <i>Light</i> on Ogre's Torch."}));
        EXPECT_EQ(Added(*sent, torch.id).size(), 1u);
    }
}

TEST_F(LightTest, ANewCastEndsTheEarlierLightEvenWhenTheNewOneIsAvoided) {
    Entity& lamp = Thing("torch", {1, 1});
    std::vector<ChangeData> lit;
    LightEffect earlier;
    testing::AddApplied<LightEffect>(scene.open, earlier, lamp, lit, "300000011");
    // An earlier cast is set up by hand: the light on the lamp, and on the hero the effect that
    // lists it as its child. The child's id has to match the one the lamp's light was added under.
    DismissableLightEffect hold;
    hold.childEffectsIds = Strings{"300000011"};
    hold.deleteWhenChildrenGone = true;
    testing::AddApplied<DismissableLightEffect>(scene.open, hold, hero, lit, "300000012");

    Entity& torch = HeldTorch(false);
    ScriptedRandom random;
    // A 20 saves, so the new light never takes hold. The earlier one must end all the same.
    random.QueueInts({20});
    const auto sent = Light(torch, 4);
    ASSERT_TRUE(sent);
    // The caster's hold is removed first and the light it held after it.
    EXPECT_EQ(Removed(*sent), (Strings{"300000012", "300000011"}));
    // Looks at the last line alone, which leaves room for lines about the earlier light's end
    // before it.
    EXPECT_EQ(ChatMessages(*sent).back(), "cast <i>Light</i> on Ogre's Torch but they avoided it.");
}

TEST_F(LightTest, CancelNothingChosenOrAnObjectThatLeftSendNothing) {
    Entity& chest = Thing("chest", {3, 3});
    // Seven colours come first, so button 7 is Cancel.
    EXPECT_FALSE(Light(chest, 7)) << "Cancel";
    const auto light = Make<LightSpellAbility>("Light");
    Aim(*light, {});
    scene.dialog.Press(1);
    EXPECT_FALSE(scene.TakeSent()) << "nothing selected";
    Aim(*light, {&chest});
    scene.open.models.DeleteEntity(chest.id);
    scene.dialog.Press(1);
    EXPECT_FALSE(scene.TakeSent()) << "the chest is gone";
    Entity& other = Thing("chest", {3, 3});
    Aim(*light, {&other});
    // This case has to stay last, because the casts above need the hero.
    scene.open.models.DeleteEntity(hero.id);
    scene.dialog.Press(1);
    EXPECT_FALSE(scene.TakeSent()) << "the caster is gone";
}

TEST_F(UtilitySpellsTest, HideousLaughterSparesSimpleMindsAndHoldsTheFailedUnderConcentration) {
    const auto laughter = Make<HideousLaughter>("Hideous Laughter");
    // Intelligence 4 is the highest score the spell spares; 5, used below, is the lowest that has
    // to save.
    goblin.intelligence = 4;
    {
        // The scripted source fails the test on any roll.
        ScriptedRandom random;
        const auto sent = Cast(*laughter, {&goblin});
        ASSERT_TRUE(sent);
        EXPECT_EQ(ChatMessages(*sent), (Strings{"was unaffected by <i>Hideous Laughter</i>."}));
        EXPECT_TRUE(Added(*sent, goblin.id).empty());
    }
    goblin.intelligence = 5;
    {
        ScriptedRandom random;
        random.QueueInts({14});
        const auto sent = Cast(*laughter, {&goblin});
        ASSERT_TRUE(sent);
        EXPECT_EQ(ChatMessages(*sent), (Strings{"saved to avoid Hero's <i>Hideous Laughter</i>."}));
        // A target that saved leaves the caster nothing to concentrate on, so the hero gets no
        // effect.
        EXPECT_TRUE(Added(*sent, hero.id).empty());
    }
    ScriptedRandom random;
    // The 13 fails the save against DC 14. The first id then goes to the goblin's laughter and the
    // second to the hero's concentration, which lists 300000001 as its child.
    random.QueueInts({13, 300000001, 300000002});
    const auto sent = Cast(*laughter, {&goblin});
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent),
              (Strings{"is struck by Hero's <i>Hideous Laughter</i> and falls into fits of laughter."}));
    const auto onGoblin = Added(*sent, goblin.id);
    ASSERT_EQ(onGoblin.size(), 1u);
    EXPECT_EQ(onGoblin.front()->name, "Fits of Laughter");
    EXPECT_EQ(onGoblin.front()->saveDc, 14);
    const auto onHero = Added(*sent, hero.id);
    ASSERT_EQ(onHero.size(), 1u);
    EXPECT_EQ(onHero.front()->name, "Concentrating on - Hideous Laughter");
    EXPECT_EQ(onHero.front()->childEffectsIds, Strings{"300000001"});

    // An empty selection ends in a flash message and not in a prompt, so there is no dialog to
    // close.
    Aim(*laughter, {});
    EXPECT_EQ(flash.Text(), "No target selected!");
    EXPECT_FALSE(scene.TakeSent());
}

TEST_F(UtilitySpellsTest, MageArmorOnSelfOrAnotherUnarmouredCreature) {
    const auto armor = Make<MageArmorSpellAbility>("Mage Armor");
    Armoured& knight = scene.Make<Armoured>("knight-1", "Knight");
    // The knight is on the hero's side, so wearing armour is the one thing that can rule it out.
    knight.friendly = true;
    const TargetOptions& options = armor->TargetingOptions();
    EXPECT_TRUE(options.Matches(hero, &hero));
    EXPECT_FALSE(options.Matches(knight, &hero)) << "wears armour";
    EXPECT_FALSE(options.Matches(goblin, &hero)) << "the catalogue's willing test stays";
    // The armour test belongs to the ability's own options. The catalogue entry is shared, so it
    // must come out without a custom test after an ability has been made from it.
    EXPECT_FALSE(spells.catalogue.Get("Mage Armor")->targetingOptions.entityFilter->custom);

    struct Case {
        Character* target;
        const char* onWhom;
        bool faces;
    };
    // The goblin fails the target test above, yet the cast works on it: Cast hands over the
    // selection directly, and the ability itself accepts any creature here. Casting on oneself
    // turns nobody, hence no angle for "self".
    for (const Case& each : {Case{&hero, "self", false}, Case{&goblin, "goblin", true}}) {
        SCOPED_TRACE(each.onWhom);
        ScriptedRandom random;
        random.QueueInts({300000001, 300000002});
        const auto sent = Cast(*armor, {each.target});
        ASSERT_TRUE(sent);
        EXPECT_EQ(ChatMessages(*sent),
                  (Strings{"cast <i>Mage Armor</i> on " + std::string(each.onWhom) + "."}));
        EXPECT_EQ(Modified(*sent, hero, "angle").has_value(), each.faces);
        const auto onTarget = Added(*sent, each.target->id);
        ASSERT_FALSE(onTarget.empty());
        EXPECT_EQ(onTarget.front()->name, "Mage Armor");
        // At ten rounds a minute, 4800 rounds are 8 hours.
        EXPECT_EQ(onTarget.front()->totalDuration, 4800);
        const auto onHero = Added(*sent, hero.id);
        ASSERT_FALSE(onHero.empty());
        // When the hero is the target, both effects are on the hero: the armour comes first and
        // the caster's hold last. That is why one check reads the front and the other the back.
        EXPECT_EQ(onHero.back()->name, "Cast - Mage Armor on " + std::string(each.onWhom));
        EXPECT_EQ(onHero.back()->childEffectsIds, Strings{"300000001"});
    }

    Aim(*armor, {});
    EXPECT_EQ(scene.dialog.Message(), "No target selected.");
    // This refusal is a prompt that stays open, so it is closed before the next Aim.
    scene.dialog.Press(0);
    Aim(*armor, {&Thing("chest", {3, 3})});
    EXPECT_EQ(scene.dialog.Message(), "You can only cast Mage Armor on player characters.");
    scene.dialog.Press(0);
    EXPECT_FALSE(scene.TakeSent());
}

TEST_F(UtilitySpellsTest, TrueStrikeMarksTheTargetOnTheCaster) {
    const auto strike = Make<TrueStrike>("True Strike");
    ScriptedRandom random;
    // One id is enough, because the single effect goes on the caster and only names the goblin as
    // its target.
    random.QueueInts({300000001});
    const auto sent = Cast(*strike, {&goblin});
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent), (Strings{"cast <i>True Strike</i> targetting goblin."}));
    const auto onHero = Added(*sent, hero.id);
    ASSERT_EQ(onHero.size(), 1u);
    const auto* marked = dynamic_cast<const TrueStrikeEffect*>(onHero.front().get());
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->targetId, goblin.id);
    EXPECT_TRUE(Modified(*sent, hero, "angle"));
    Aim(*strike, {});
    EXPECT_EQ(flash.Text(), "No target selected!");
    EXPECT_FALSE(scene.TakeSent());
}

TEST_F(UtilitySpellsTest, SpareTheDyingStabilisesOnlyADyingPlayerCharacter) {
    PlayerCharacter& ann = scene.Make<PlayerCharacter>("ann-1", "Ann");
    const auto spare = Make<SpareTheDying>("Spare the Dying");
    const TargetOptions& options = spare->TargetingOptions();
    EXPECT_EQ(options.numTargets, 1);
    struct Case {
        const char* label;
        int32_t hp;
        bool dead;
        bool stable;
        bool allowed;
    };
    const std::vector<Case> cases{{"dying", 0, false, false, true},
                                  {"dead", 0, true, false, false},
                                  {"stable", 0, false, true, false},
                                  {"standing", 1, false, false, false}};
    // Three fields decide: a player character matches at 0 hit points if neither dead nor stable.
    // Each refused case differs from the dying one in a single field.
    for (const Case& each : cases) {
        ann.hp = each.hp;
        ann.dead = each.dead;
        ann.stable = each.stable;
        EXPECT_EQ(options.Matches(ann, &hero), each.allowed) << each.label;
    }
    goblin.hp = 0;
    // The goblin is at 0 hit points like a dying character, so what rules it out is that it is no
    // player character.
    EXPECT_FALSE(options.Matches(goblin, &hero)) << "a monster";

    // The loop leaves Ann standing with 1 hit point, so she is put back to dying for the cast.
    ann.hp = 0;
    ann.dead = ann.stable = false;
    const auto sent = Cast(*spare, {&ann});
    ASSERT_TRUE(sent);
    EXPECT_EQ(Modified(*sent, ann, "stable"), "True");
    EXPECT_EQ(ChatMessages(*sent), (Strings{"cast <i>Spare the Dying</i> and stablized Ann."}));
    // The selection goes past the target test here, so the ability has to check for a player
    // character once more.
    Aim(*spare, {&goblin});
    EXPECT_EQ(flash.Text(), "No PC selected.");
    EXPECT_FALSE(scene.TakeSent());
}

TEST_F(UtilitySpellsTest, ExpeditiousRetreatDashesAtOnceAndConcentrates) {
    ASSERT_EQ(hero.Speed(), 6);
    // Moves already gained must be kept: the dash adds the speed of 6 to these 2, which gives the
    // 8 expected below.
    hero.additionalMoves = 2;
    const auto retreat = Make<ExpeditiousRetreat>("Expeditious Retreat");
    ScriptedRandom random;
    random.QueueInts({300000001});
    // The tool asks for nothing: "Cast" casts on the caster.
    retreat->Plan();
    ASSERT_TRUE(TargetSelector::Enabled());
    scene.open.targeting.Use();
    const auto sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Modified(*sent, hero, "additional_moves"), "8");
    // The 1 in first place is a spent 1st-level slot.
    EXPECT_NE(SlotsSpent(*sent).find("used_spell_slots:1,0"), std::string::npos) << SlotsSpent(*sent);
    EXPECT_EQ(ChatMessages(*sent), (Strings{"cast <i>Expeditious Retreat</i>."}));
    const auto onHero = Added(*sent, hero.id);
    ASSERT_EQ(onHero.size(), 1u);
    EXPECT_EQ(onHero.front()->name, "Expeditious Retreat");
    // At ten rounds a minute, 100 rounds are 10 minutes.
    EXPECT_EQ(onHero.front()->totalDuration, 100);
}

TEST_F(UtilitySpellsTest, MistyStepGoesOnlyToAFreeSquareAndAimsAgainOtherwise) {
    // Lays a floor of 8 by 6 squares, so that the squares aimed at below, up to (6, 4), are on the
    // map.
    for (int32_t x = 0; x < 8; ++x) {
        for (int32_t y = 0; y < 6; ++y) {
            scene.maps.SetBasic({x, y}, "stone_floor", true);
        }
    }
    // The models take in the new squares before the first aim, since the spell asks whether a
    // square is free.
    scene.open.models.MapUpdated();
    scene.open.models.RefreshMap();
    const auto step = Make<MistyStep>("Misty Step");
    TargetSelector& tool = scene.open.targeting;
    struct Case {
        const char* label;
        std::optional<Vector2Int> square;
    };
    for (const Case& each : {Case{"the goblin's square", Vector2Int{3, 2}},
                             Case{"its own square", Vector2Int{2, 2}}, Case{"no square", std::nullopt}}) {
        SCOPED_TRACE(each.label);
        step->Plan();
        ASSERT_TRUE(TargetSelector::Enabled());
        if (each.square) {
            // Half a square is added to reach the centre: the goblin's square (3, 2) is clicked at
            // (3.5, 2.5).
            tool.Click(engine::Vector2(*each.square) + engine::Vector2(0.5f, 0.5f));
        }
        tool.Use();
        EXPECT_FALSE(TargetSelector::Enabled());
        EXPECT_EQ(scene.dialog.Message(), "Target Position is not free.");
        EXPECT_FALSE(scene.TakeSent());
        // The aim has ended by now, and closing the prompt is what starts it again. The Cancel
        // below ends that new aim, so the next case begins without one.
        scene.dialog.Press(0);
        EXPECT_TRUE(TargetSelector::Enabled()) << "closing the prompt aims again";
        tool.Cancel();
    }

    // A web that holds the caster lets go as it steps away.
    std::vector<ChangeData> webbed;
    StuckInWeb web(12);
    testing::AddApplied<StuckInWeb>(scene.open, web, hero, webbed, "300000021");
    step->Plan();
    // The click falls in the square (6, 4), four squares east and two up from the hero, which is
    // within the range of 6.
    tool.Click(engine::Vector2{6.5f, 4.5f});
    tool.Use();
    const auto sent = scene.TakeSent();
    ASSERT_TRUE(sent) << scene.dialog.Message();
    EXPECT_EQ(Modified(*sent, hero, "position"), "6,4");
    EXPECT_EQ(Removed(*sent), Strings{"300000021"});
    EXPECT_NE(SlotsSpent(*sent).find("used_spell_slots:0,1,0"), std::string::npos) << SlotsSpent(*sent);
    // The line of the cast comes first and the line about the web's end follows it.
    EXPECT_EQ(ChatMessages(*sent),
              (Strings{"cast <i>Misty Step</i> and is briefly surrounded by silvery mist then teleports.",
                       "is no longer stuck in web."}));
}

} // namespace
} // namespace talemoot
