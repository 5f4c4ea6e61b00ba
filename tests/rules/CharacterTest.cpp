/*
 * Checks a creature's rules against a small scene: saving and loading, pending values, recent
 * abilities, carrying, model changes, abilities and initiative. The fixture places one creature,
 * orc, and the tests set its fields directly or pass it a ChangeData record, then compare the
 * fields or the record that comes back. Several fields come in pairs, a committed value and a
 * pending one whose name starts with new. Much of what is checked is which of the two a method
 * reads and when the pending one is rebuilt.
 */
#include "rules/Character.h"

#include "features/RogueAbilities.h"
#include "play/BasicActions.h"
#include "play/UnarmedStrike.h"
#include "rules/CharacterExtensions.h"
#include "support/CreatureScene.h"

#include <gtest/gtest.h>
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

// Keeps the order in which the record lists its properties, so comparing two results checks the
// order of the keys as well as their presence.
std::vector<std::string> Keys(const ChangeData& record) {
    std::vector<std::string> keys;
    for (const auto& prop : record.GetProperties()) {
        keys.push_back(prop.key);
    }
    return keys;
}

// Keeps the order of the list, which lets the tests check what comes first and last.
std::vector<std::string> Names(const Character::AbilityList& abilities) {
    std::vector<std::string> names;
    for (const auto& ability : abilities) {
        names.push_back(ability->Name());
    }
    return names;
}

// GoogleTest builds a new fixture for each test, so changes to orc do not carry over. The scene
// has to be declared before orc, because members are initialised in declaration order and orc
// comes from a call on the scene.
class CharacterTest : public ::testing::Test {
protected:
    testing::CreatureScene scene;
    TestCreature& orc = scene.Place("100000001");
};

TEST_F(CharacterTest, SaveAddsTheCreatureKeysAfterTheEntityKeysInOrder) {
    // The qualified call runs the entity's own Save even though orc is a creature, which gives the
    // part of the record that the creature's keys must follow.
    const std::vector<std::string> entityKeys = Keys(orc.Entity::Save());
    // The comparison is by position, so a key that is added to the creature's record or moved
    // within it must be changed at the same place here.
    const std::vector<std::string> creatureKeys{
        "squeezed",         "size",        "strength",   "dexterity",     "constitution",     "intelligence",
        "wisdom",           "charisma",    "dead",       "hit_dice_used", "friendly",         "moves_used",
        "additional_moves", "action_used", "bonus_used", "reaction_used", "item_action_used", "alignment",
        "conditions",       "languages",   "variables"};
    std::vector<std::string> expected = entityKeys;
    expected.insert(expected.end(), creatureKeys.begin(), creatureKeys.end());

    const ChangeData record = orc.Save();
    EXPECT_EQ(Keys(record), expected);
    EXPECT_EQ(record.Get("alignment"), "not specified");
    EXPECT_EQ(record.Get("languages"), "") << "written even when empty";
    EXPECT_EQ(record.Get("hit_dice_used"), "none");
    EXPECT_EQ(record.Get("conditions"), "none");
    EXPECT_EQ(record.Get("size"), "medium");
}

TEST_F(CharacterTest, AFreshCreatureTakesEveryKeyOfASavedOne) {
    // The values differ from a new creature's, such as strength 17 against 10 and size large
    // against medium, so a key that is saved but not read back shows up as a difference.
    orc.strength = 17;
    orc.charisma = 6;
    orc.size = Size::large;
    orc.squeezed = true;
    orc.dead = true;
    orc.hitDiceUsed = {8, 6};
    orc.friendly = true;
    orc.movesUsed = 3;
    orc.additionalMoves = 6;
    orc.bonusUsed = true;
    orc.itemActionUsed = true;
    orc.alignment = "chaotic evil";
    orc.languages = "Common, Orc";
    orc.conditions = {Condition::prone, Condition::poisoned};
    orc.variables.Set("rage", int32_t{2});
    const ChangeData saved = orc.Save();

    TestCreature& copy = scene.Place("100000002");
    copy.UpdateProperties(saved);
    ChangeData again = copy.Save();
    // The two creatures have different ids. With the orc's id put in, what is left to compare is
    // the state carried over by the record.
    again.Set("entity_id", orc.id);
    EXPECT_EQ(again, saved);
    EXPECT_TRUE(copy.newDead) << "dead sets its pending twin";
    EXPECT_EQ(copy.newConditions, copy.conditions);
}

TEST_F(CharacterTest, AddedAndRemovedConditionsChangeOnlyTheCommittedSetAndThePendingOneFollows) {
    orc.conditions = {Condition::blinded};
    // The pending set differs from the committed one, so the result shows which was the base:
    // adding prone to the pending set would leave stunned in.
    orc.newConditions = {Condition::blinded, Condition::stunned};
    ChangeData before = orc.Save();

    ChangeData add;
    add.Set("add_conditions", OrderedSet<Condition>{Condition::prone});
    orc.UpdateProperties(add);
    EXPECT_EQ(orc.conditions, (OrderedSet<Condition>{Condition::blinded, Condition::prone}));
    EXPECT_EQ(orc.newConditions, orc.conditions) << "the pending stunned is dropped";
    ChangeData after = orc.Save();
    // The conditions are taken out of both records because they are the one expected difference;
    // what remains must be equal.
    after.RemoveKeys({"conditions"});
    before.RemoveKeys({"conditions"});
    EXPECT_EQ(after, before) << "nothing else changes";

    ChangeData replace;
    replace.Set("conditions", OrderedSet<Condition>{Condition::grappled, Condition::deafened});
    // Both keys stand in one record, so their order of effect matters. The set first becomes
    // grappled and deafened, then grappled is taken out. Prone went with the replacement, and
    // removing a condition that is not there does no harm.
    replace.Set("remove_conditions", OrderedSet<Condition>{Condition::grappled, Condition::prone});
    orc.UpdateProperties(replace);
    EXPECT_EQ(orc.conditions, (OrderedSet<Condition>{Condition::deafened})) << "replaced, then removed from";

    // Charmed goes into the pending set alone. The next record speaks of hit points and not of
    // conditions, and still the pending set is copied anew from the committed one.
    orc.newConditions.Insert(Condition::charmed);
    ChangeData hp;
    hp.Set("hp", int32_t{4});
    orc.UpdateProperties(hp);
    EXPECT_EQ(orc.newConditions, orc.conditions) << "any applied record rebuilds the pending set";
}

TEST_F(CharacterTest, ACreatureStartsAsAnObstructingContainerThatCanBeCarried) {
    // Created straight in the scene and not through Place, so that nothing done in placing takes
    // part in these starting values.
    TestCreature& fresh = scene.env.scene.Create<TestCreature>("fresh");
    EXPECT_EQ(fresh.obstructionType, ObstructionType::character);
    EXPECT_TRUE(fresh.container);
    EXPECT_TRUE(fresh.pickup);
    EXPECT_EQ(fresh.weight, 150);
    EXPECT_EQ(fresh.size, Size::medium);
    EXPECT_EQ(fresh.strength, 10);
}

TEST_F(CharacterTest, DroppingThePendingValuesTakesTheCommittedOnes) {
    orc.hp = 9;
    orc.newHp = 2;
    orc.newDead = true;
    // Copies from committed to pending: newHp goes from 2 back to 9, and newDead back to false
    // because dead was not set.
    orc.ResetNewVals();
    EXPECT_EQ(orc.newHp, 9);
    EXPECT_FALSE(orc.newDead);
}

TEST_F(CharacterTest, AnAbilityUsedGoesToTheFrontOfTheRecentListOfItsModel) {
    // The model has to be set before the first use, since the name of the setting is built from
    // it, here "orc-recent-abilities".
    orc.model = "orc";
    orc.MarkRecent(Dodge(&orc));
    orc.MarkRecent(Hide(&orc));
    // A repeat moves the name instead of adding it again: the list goes from Dodge to Hide, Dodge
    // and then to Dodge, Hide.
    orc.MarkRecent(Dodge(&orc));
    EXPECT_EQ(orc.RecentAbilities(), (std::vector<std::string>{"Dodge", "Hide"}));
    EXPECT_EQ(scene.open.ports.settings.Find("orc-recent-abilities"), "Dodge,Hide");

    // The list holds twenty names. Two are there already, so eighteen new ones fill it; the last
    // two push out Hide, at the back, and then Dodge.
    for (int i = 0; i < 20; ++i) {
        orc.MarkRecent(NamedAction(&orc, "Action " + std::to_string(i)));
    }
    const std::vector<std::string> recent = orc.RecentAbilities();
    ASSERT_EQ(recent.size(), 20u);
    EXPECT_EQ(recent.front(), "Action 19");
    EXPECT_EQ(recent.back(), "Action 0") << "Dodge and Hide dropped, oldest first";
}

TEST_F(CharacterTest, TheItemInteractionIsSpentBeforeTheAction) {
    EXPECT_EQ(orc.InteractWithItemChange().Get("item_action_used"), "True");
    // The method gives a record of the change to make. The flag is set by hand here, as applying
    // the first record would do, so that the second call finds the interaction spent and turns to
    // the action.
    orc.itemActionUsed = true;
    const ChangeData change = orc.InteractWithItemChange();
    EXPECT_EQ(change.Get("action_used"), "True");
    EXPECT_FALSE(change.Get("item_action_used"));
    EXPECT_EQ(change.Get("type"), "modify");
}

TEST_F(CharacterTest, CarryingCapacityGrowsWithStrengthAndSize) {
    struct Case {
        Size size;
        int32_t strength;
        float capacity;
    };
    // The expected capacity is strength times 15 times a factor for the size: one half for tiny, 1
    // for small and medium, then 2, 4 and 8. So tiny with 10 gives 75, and gargantuan with 10
    // gives 1200.
    for (const Case& c :
         {Case{Size::tiny, 10, 75}, Case{Size::small, 15, 225}, Case{Size::medium, 15, 225},
          Case{Size::large, 10, 300}, Case{Size::huge, 10, 600}, Case{Size::gargantuan, 10, 1200}}) {
        orc.size = c.size;
        orc.strength = c.strength;
        EXPECT_EQ(orc.CarryingCapacity(), c.capacity) << EnumName(c.size);
        EXPECT_EQ(orc.PushDragLift(), 2 * c.capacity) << EnumName(c.size);
    }
    EXPECT_TRUE(scene.env.Reports().empty());
}

TEST_F(CharacterTest, WhatWeighsMoreThanItCanStillCarryIsTooHeavy) {
    orc.SetName("Grok");
    // A medium creature with strength 2 can carry 2 * 15 = 30, just the weight of the anvil, so
    // the limit itself still fits.
    orc.strength = 2;
    Entity& anvil = scene.env.scene.Create<Entity>("anvil");
    anvil.SetName("anvil");
    anvil.pickup = true;
    anvil.weight = 30;
    EXPECT_EQ(orc.CantInsertReason(anvil), std::nullopt) << "exactly its capacity";
    Entity& pebble = scene.env.scene.Create<Entity>("pebble");
    pebble.pickup = true;
    pebble.weight = 1;
    // Being a child of the orc is what makes the pebble count as carried: 30 - 1 leaves 29, and
    // the anvil of 30 no longer fits.
    pebble.SetParent(&orc);
    EXPECT_EQ(orc.RemainingCarryCapacity(), 29);
    EXPECT_EQ(orc.CantInsertReason(anvil), "Anvil is too heavy for Grok.");
    // The orc weighs 150 and would be too heavy for itself as well, so this shows which reason
    // wins when both hold.
    EXPECT_EQ(orc.CantInsertReason(orc), "Can't insert Grok in self.") << "the entity's reasons first";
}

TEST_F(CharacterTest, AModelChangeKeepsTheSizeOfTheCreatureReplaced) {
    orc.size = Size::huge;
    TestCreature& ogre = scene.env.scene.Create<TestCreature>("ogre");
    // Called on the new creature with the one it replaces. The ogre starts out medium and takes
    // over huge.
    ogre.OnModelChange(orc);
    EXPECT_EQ(ogre.size, Size::huge);
    EXPECT_TRUE(scene.env.Reports().empty());

    Entity& statue = scene.env.scene.Create<Entity>("statue");
    statue.id = "100000003";
    TestCreature& golem = scene.env.scene.Create<TestCreature>("golem");
    golem.size = Size::large;
    // A plain entity is not a creature and has no size to hand on, so the golem keeps its own and
    // the case is reported.
    golem.OnModelChange(statue);
    EXPECT_EQ(golem.size, Size::large);
    EXPECT_EQ(scene.env.Reports(),
              std::vector<std::string>{"OnModelChange from a noncharacter to a character"});
}

TEST_F(CharacterTest, TheBasicActionsComeFirstWithStandOnlyWhileProne) {
    EXPECT_EQ(Names(orc.Abilities()), (std::vector<std::string>{"Unarmed Strike", "Hide", "Dodge",
                                                                "Disengage", "Indicate", "Drop Prone"}));
    // Set in the pending conditions alone, so the list of actions follows the pending state and
    // not the committed one.
    orc.newConditions.Insert(Condition::prone);
    EXPECT_EQ(Names(orc.BaseAbilities()).back(), "Stand");
    // Stand takes the place of Drop Prone. If both were offered at once, the count of plain
    // actions below would be six.
    EXPECT_TRUE(orc.HasAbility<Stand>());
    // The unarmed strike is an attack; the other five are plain actions.
    EXPECT_EQ(orc.GetAbilities<BasicAction>().size(), 5u);
    EXPECT_TRUE(orc.HasAbility<UnarmedStrike>());
}

TEST_F(CharacterTest, AFeatureIsFoundByItsRecordNotByItsName) {
    // The same name in another object. Features are held as pointers and compared by address, so a
    // copy of a record does not count as the feature.
    const AbilityData lookalike{"Blindsense"};
    orc.features = {&RogueAbilities::blindSense};
    EXPECT_TRUE(orc.HasAbility(RogueAbilities::blindSense));
    EXPECT_FALSE(orc.HasAbility(lookalike));
    EXPECT_EQ(orc.GetAbility([](const Ability& a) { return a.Name() == "Blindsense"; })->Name(),
              "Blindsense");
    // A search that matches nothing gives null, so a caller must test the result before using it.
    EXPECT_EQ(orc.GetAbility([](const Ability& a) { return a.Name() == "Rage"; }), nullptr);
}

TEST_F(CharacterTest, ACreatureInInitiativeLeavesItWhenDeleted) {
    TestCreature& elf = scene.Place("100000002");
    std::vector<ChangeData> changes;
    orc.DeleteChanges(changes);
    ASSERT_EQ(changes.size(), 1u) << "out of initiative only the delete";

    scene.open.game->initiatives = {Initiative{12, 14, orc.id}, Initiative{9, 9, elf.id}};
    scene.open.game->newInitiatives = scene.open.game->initiatives;
    scene.open.game->current_initiative = elf.id;
    EXPECT_TRUE(orc.InInitiative());
    // DeleteChanges appends to the vector it is given, so the records of the earlier call have to
    // be cleared out before counting.
    changes.clear();
    orc.DeleteChanges(changes);
    ASSERT_EQ(changes.size(), 2u);
    // The change to the game comes before the delete. It carries the initiative list without the
    // orc, which leaves the elf's entry alone.
    EXPECT_EQ(changes[0].Get("type"), "game");
    EXPECT_EQ(changes[0].Get("initiatives"), "9,9,100000002,False");
    EXPECT_EQ(changes[1].Get("type"), "delete");

    // The pending list still names the orc here, so the answer comes from the committed one.
    scene.open.game->initiatives = {Initiative{9, 9, elf.id}};
    EXPECT_FALSE(orc.InInitiative());
}

TEST_F(CharacterTest, AliveKeepsTheLivingInTheirOrder) {
    TestCreature& elf = scene.Place("100000002");
    TestCreature& imp = scene.Place("100000003");
    // The dead one stands in the middle, so the result shows both that it is left out and that the
    // others keep their order.
    elf.dead = true;
    const std::vector<Character*> all{&orc, &elf, &imp};
    std::vector<Character*> living;
    for (Character* each : CharacterExtensions::Alive(all)) {
        living.push_back(each);
    }
    EXPECT_EQ(living, (std::vector<Character*>{&orc, &imp}));
}

} // namespace
} // namespace talemoot
