/*
 * Checks the base entity: how it reads and writes change records, holds other entities, bears
 * effects, takes damage and measures distance. Make, Chest and Item register entities so that
 * records can name them by id; tests then pass a Record to UpdateProperties and compare fields,
 * Save and the scene's reports. UpdateProperties follows its own order of keys, whatever order the
 * record has, and hands the record to attached parts after the entity's own keys. A refused value
 * is reported and leaves the old one standing.
 */
#include "rules/Entity.h"

#include "play/Effect.h"
#include "play/EffectManager.h"
#include "rules/EntityExtensions.h"
#include "rules/Monster.h"
#include "rules/SaveableBehaviour.h"
#include "support/LogScene.h"
#include "support/ScriptedRandom.h"
#include "support/SquareDistance.h"
#include "support/TestCreature.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;
using Strings = std::vector<std::string>;

// An entity whose damage types are set by the test.
class Resisting : public Entity {
public:
    using Entity::Entity;
    std::vector<DamageType> Resistances() const override { return resistances; }
    std::vector<DamageType> Immunities() const override { return immunities; }
    std::vector<DamageType> Vulnerabilities() const override { return vulnerabilities; }

    std::vector<DamageType> resistances;
    std::vector<DamageType> immunities;
    std::vector<DamageType> vulnerabilities;
};

// Keeps the record's own order, so tests can check where a key is written as well as that it is
// there.
Strings Keys(const ChangeData& record) {
    Strings keys;
    for (const auto& prop : record.GetProperties()) {
        keys.push_back(prop.key);
    }
    return keys;
}

// Carries no type and no entity_id, which is enough when UpdateProperties is called on the entity
// itself. The values are views: a temporary such as EffectText(...) lasts until the end of the
// statement that applies the record.
ChangeData Record(std::initializer_list<std::pair<std::string_view, std::string_view>> keys) {
    ChangeData record;
    for (const auto& [key, value] : keys) {
        record.Set(key, value);
    }
    return record;
}

// A part of an entity's object with one key of its own.
class Lock : public SaveableBehaviour {
public:
    using SaveableBehaviour::SaveableBehaviour;
    void Save(ChangeData& record) override { record.Set("locked", locked); }
    void UpdateProperties(const ChangeData& data) override {
        // When GetBool yields nothing, the lock stays as it was.
        if (const auto read = data.GetBool("locked")) {
            locked = *read;
        }
        // The entity's own keys are applied first.
        hpSeen = MyEntity().hp;
    }
    bool locked = false;
    // The entity's hp as it stood when this part was last updated, from which a test can tell
    // which of the two was applied first.
    int32_t hpSeen = 0;
};

// An effect's text, as records carry it.
std::string EffectText(const std::string& id, const std::string& name) {
    // Built by a real Effect's Save, so the text keeps to the format that the entity reads.
    Effect effect;
    effect.id = id;
    effect.name = name;
    return effect.Save().ToString();
}

class EntityTest : public ::testing::Test {
protected:
    // A registered thing of that model and name, on the board's map "0".
    template <typename T = Entity>
    T& Make(const std::string& id, const std::string& name, const std::string& model) {
        T& entity = scene.env.scene.Create<T>(name);
        // The id is set before Register because records look entities up by it. Tests that loop
        // over cases register a new entity under the same id each time round.
        entity.id = id;
        entity.model = model;
        scene.open.models.Register(entity);
        return entity;
    }
    Entity& Chest(const std::string& id = "chest-1") {
        Entity& chest = Make(id, "Chest", "chest");
        chest.container = true;
        chest.weight = 25;
        // hp, newHp and hpMax are separate fields and are set together, so that the chest starts
        // undamaged.
        chest.hp = chest.newHp = chest.hpMax = 10;
        chest.sizeVector = {2, 1};
        return chest;
    }
    // The name doubles as the model, so two items of one name are the same kind of thing to
    // CanStack.
    Entity& Item(const std::string& id, const std::string& name, float weight, int32_t count) {
        Entity& item = Make(id, name, name);
        item.pickup = true;
        item.weight = weight;
        item.count = count;
        return item;
    }
    Strings Reports() const { return scene.env.Reports(); }

    LogScene scene;
};

TEST_F(EntityTest, OnlyACreatureOfAnyKindAnswersAsACharacter) {
    Entity& chest = Chest();
    // Derived from Entity but not a creature, which shows that the answer does not rest on the
    // entity merely being of some derived type.
    Entity& resisting = Make<Resisting>("wall-1", "Wall", "wall");
    Entity& creature = Make<testing::TestCreature>("goblin-1", "Goblin", "goblin");
    Entity& monster = Make<Monster>("orc-1", "Orc", "orc");
    for (Entity* entity : {&chest, &resisting, &creature, &monster}) {
        // The language's own cast is the yardstick for each kind. as_const selects the const
        // overload; the two checks after the loop use the other one.
        EXPECT_EQ(std::as_const(*entity).AsCharacter(), dynamic_cast<const Character*>(entity)) << entity->id;
    }
    EXPECT_EQ(monster.AsCharacter(), &monster);
    EXPECT_EQ(chest.AsCharacter(), nullptr);
}

TEST_F(EntityTest, AFreshEntitySavesEveryKeyInOrderAndItsRecordGivesTheSameState) {
    // With an empty id the record has no entity_id, which is why the list of keys below starts at
    // "model".
    Entity& chest = Make("", "Chest", "chest");
    const ChangeData saved = chest.Save();
    EXPECT_EQ(Keys(saved), (Strings{"model", "original_model", "name", "parent_id", "player_id", "position",
                                    "angle", "scale", "hp", "hpMax", "weight", "count", "description",
                                    "value", "base_ac", "obstruction_type", "materials", "effects"}));
    EXPECT_EQ(saved.Get("original_model"), "chest");
    EXPECT_EQ(saved.Get("parent_id"), "none");
    EXPECT_EQ(saved.Get("player_id"), "none");
    // An empty description still gets its key, and this is what lets a record clear an older text.
    EXPECT_EQ(saved.GetProp("description")->value, "");
    EXPECT_EQ(saved.Get("obstruction_type"), "never");
    EXPECT_EQ(saved.Get("effects"), "none");

    Entity& other = Make("", "Chest", "chest");
    other.UpdateProperties(saved);
    EXPECT_EQ(other.Save(), saved);
    EXPECT_TRUE(Reports().empty());

    // A later change of model keeps the first.
    chest.model = "barrel";
    EXPECT_EQ(chest.Save().Get("original_model"), "chest");
}

TEST_F(EntityTest, AnAppliedRecordSetsItsKeysAndClearsOnlyTheDescriptionWhenEmpty) {
    Entity& chest = Chest();
    chest.gmName = "Trap chest";
    chest.description = "Old";
    // Differs from both the old hp and the new one, so the later check on newHp shows that a
    // record's hp sets the two fields together.
    chest.newHp = 3;
    chest.UpdateProperties(Record({{"hp", "5"},
                                   {"position", "4,6"},
                                   {"angle", "90"},
                                   {"scale", "2"},
                                   {"weight", "1.5"},
                                   {"count", "3"},
                                   {"value", "12"},
                                   {"base_ac", "14"},
                                   {"hpMax", "8"}}));
    // A record saved without a gm name leaves this one's; its empty description clears it.
    ChangeData plain = Chest("chest-2").Save();
    // Without these keys the second record leaves the numbers just applied alone; what remains of
    // interest is the empty description and the absent gm name.
    plain.RemoveKeys({"hp", "position", "angle", "scale", "weight", "count", "value", "base_ac", "hpMax"});
    chest.UpdateProperties(plain);
    EXPECT_EQ(chest.hp, 5);
    EXPECT_EQ(chest.newHp, 5);
    EXPECT_EQ(chest.PositionInt(), engine::Vector2Int(4, 6));
    EXPECT_EQ(chest.Angle(), 90);
    // The chest's 2 by 1 footprint, turned by 90 degrees, is 1 by 2.
    EXPECT_EQ(chest.ActualSize(), engine::Vector2Int(1, 2));
    EXPECT_EQ(chest.Scale(), 2);
    // Weight and value count the whole stack: 1.5 * 3 = 4.5, and 12 * 3 = 36 below.
    EXPECT_EQ(chest.TotalWeight(), 4.5f);
    EXPECT_EQ(chest.Value(), 36);
    EXPECT_EQ(chest.AC(), 14);
    EXPECT_EQ(chest.HPMax(), 8);
    EXPECT_EQ(chest.gmName, "Trap chest");
    EXPECT_EQ(chest.description, "");
    // A position from a record becomes the settled one, so it does not count as a pending move.
    EXPECT_FALSE(chest.PositionChanged());
}

TEST_F(EntityTest, ARecordAppliesAlikeWhateverOtherKeysItCarries) {
    const ChangeData keys = Record({{"name", "Iron chest"},
                                    {"hp", "5"},
                                    {"position", "4,6"},
                                    {"angle", "90"},
                                    {"scale", "2"},
                                    {"weight", "1.5"},
                                    {"description", "Heavy"},
                                    {"obstruction_type", "obstruct"}});
    // A few keys of no interest to the entity, and many: a long record is read by its index.
    for (const int others : {3, 40}) {
        ChangeData record;
        for (int i = 0; i < others; ++i) {
            // The padding is set first, so the entity's own keys come after 3 or 40 others and
            // must still be found.
            record.Set("other_" + std::to_string(i), "x");
        }
        for (const ChangeData::Prop& prop : keys.GetProperties()) {
            record.Set(prop.key, *prop.value);
        }
        Entity& plain = Chest("plain-" + std::to_string(others));
        Entity& padded = Chest("padded-" + std::to_string(others));
        plain.UpdateProperties(keys);
        padded.UpdateProperties(record);
        ChangeData saved = padded.Save();
        // The two chests have different ids, so the id is made equal before the records are
        // compared whole.
        saved.Set("entity_id", plain.id);
        EXPECT_EQ(saved, plain.Save()) << others << " other keys";
        EXPECT_EQ(padded.Name(), "Iron chest");
        EXPECT_EQ(padded.PositionInt(), engine::Vector2Int(4, 6));
    }
}

TEST_F(EntityTest, AMissingParentIsReportedAndTheRestOfTheRecordStillApplies) {
    Entity& chest = Chest();
    // The parent that cannot be found comes first in the record, so the later checks show that
    // reading went on after the report.
    chest.UpdateProperties(Record({{"parent_id", "ghost"}, {"hp", "4"}, {"position", "2,3"}}));
    EXPECT_EQ(Reports(), (Strings{"parent could not be found: ghost"}));
    EXPECT_EQ(chest.Parent(), nullptr);
    EXPECT_EQ(chest.hp, 4);
    EXPECT_EQ(chest.PositionInt(), engine::Vector2Int(2, 3));
}

TEST_F(EntityTest, AContainerCannotGoIntoItselfOrIntoItsOwnContents) {
    Entity& chest = Chest();
    Entity& pouch = Item("pouch-1", "Pouch", 1, 1);
    Entity& coin = Item("coin-1", "Coin", 0.02f, 50);
    // Builds a chain: the coin in the pouch, the pouch in the chest.
    pouch.UpdateProperties(Record({{"parent_id", "chest-1"}}));
    coin.UpdateProperties(Record({{"parent_id", "pouch-1"}}));
    // The chest itself, its child and its grandchild. Accepting one of them would close a ring,
    // and a search upwards for the top parent would find no end.
    for (const char* target : {"chest-1", "pouch-1", "coin-1"}) {
        SCOPED_TRACE(target);
        chest.UpdateProperties(Record({{"parent_id", target}}));
        EXPECT_EQ(Reports().back(), "Can't move an object inside of itself: Chest");
        EXPECT_EQ(chest.Parent(), nullptr);
    }
    EXPECT_EQ(pouch.Parent(), &chest);
    EXPECT_EQ(chest.TopParent(), &chest);
    EXPECT_EQ(coin.TopParent(), &chest);
    // A container comes before its contents here, the opposite of the order in which DeleteChanges
    // lists them.
    EXPECT_EQ(chest.ChildrenRecursive(), (std::vector<Entity*>{&pouch, &coin}));
    EXPECT_TRUE(coin.AncestorsIncludes(chest));
    EXPECT_FALSE(chest.AncestorsIncludes(coin));

    pouch.UpdateProperties(Record({{"parent_id", "none"}}));
    EXPECT_EQ(pouch.Parent(), nullptr);
    EXPECT_TRUE(chest.Children().empty());
}

TEST_F(EntityTest, ObstructionTypesReadByNumberOrNameInAnyCase) {
    struct Case {
        const char* text;
        ObstructionType expected;
        const char* report;
    };
    // A number must belong to a known type and a word must match a type's name in some mixture of
    // cases. The two failures have different reports, and both leave the type at never.
    const std::vector<Case> cases{
        {"3", ObstructionType::obstruct, nullptr},
        {"obstruct", ObstructionType::obstruct, nullptr},
        {"OBSTRUCT", ObstructionType::obstruct, nullptr},
        {"difficultterrain", ObstructionType::difficultTerrain, nullptr},
        {"7", ObstructionType::never, "invalid value for obstruction_type: 7"},
        {"-1", ObstructionType::never, "invalid value for obstruction_type: -1"},
        {"wall", ObstructionType::never, "Chest: Error parsing obstruction_type: wall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Entity& chest = Chest();
        // Reports pile up over the cases, so a good value is shown by an unchanged count and not
        // by an empty list.
        const std::size_t before = Reports().size();
        chest.UpdateProperties(Record({{"obstruction_type", c.text}}));
        EXPECT_EQ(chest.obstructionType, c.expected);
        if (c.report) {
            EXPECT_EQ(Reports().back(), c.report);
        } else {
            EXPECT_EQ(Reports().size(), before);
        }
    }
}

TEST_F(EntityTest, DeletingAContainerListsItsContentsDeepestFirst) {
    Entity& chest = Chest();
    Entity& pouch = Item("pouch-1", "Pouch", 1, 1);
    Entity& coin = Item("coin-1", "Coin", 0.02f, 50);
    pouch.SetParent(&chest);
    coin.SetParent(&pouch);
    for (Entity* entity : {&chest, &pouch, &coin}) {
        // Each of the three bears an effect, so the list shows where its removal falls: directly
        // before its bearer's deletion.
        entity->UpdateProperties(Record({{"add_effect", EffectText("hex-" + entity->id, "Hexed")}}));
    }
    std::vector<ChangeData> changes;
    chest.DeleteChanges(changes);
    Strings listed;
    for (const ChangeData& change : changes) {
        // A key that a record lacks turns into empty text, hence the blank at the end of each
        // "delete" entry expected below.
        listed.push_back(change.Get("type").value_or("") + " " + change.Get("entity_id").value_or("") + " " +
                         change.Get("remove_effect").value_or(""));
    }
    EXPECT_EQ(listed, (Strings{"modify coin-1 hex-coin-1", "delete coin-1 ", "modify pouch-1 hex-pouch-1",
                               "delete pouch-1 ", "modify chest-1 hex-chest-1", "delete chest-1 "}));
    // Each effect ends once, however often its bearer is deleted.
    changes.clear();
    coin.DeleteChanges(changes);
    // What is left is the delete record. The coin's effect was ended when the first list was made,
    // although none of those records was applied.
    EXPECT_EQ(changes.size(), 1u);

    EXPECT_EQ(chest.ModifyChange().ToString(), "{entity_id:chest-1, type:modify}");
    // A change has to name its entity, so one without an id throws instead of producing a record
    // that fits nothing.
    EXPECT_THROW(Make("", "Rock", "rock").ModifyChange(), std::logic_error);
}

TEST_F(EntityTest, AnglesWrapAboveAFullTurnAndRefuseNegatives) {
    struct Case {
        int32_t set;
        int32_t angle;
    };
    // 450 - 360 = 90, while exactly 360 is kept and not turned into 0. The refused -90 leaves the
    // 45 that was set first.
    for (const Case c : std::vector<Case>{{450, 90}, {360, 360}, {270, 270}, {0, 0}, {-90, 45}}) {
        SCOPED_TRACE(c.set);
        Entity& rock = Make("rock", "Rock", "rock");
        rock.SetAngle(45);
        rock.SetAngle(c.set);
        EXPECT_EQ(rock.Angle(), c.angle);
    }
    EXPECT_TRUE(scene.env.Logged("item.Angle: can't set a value less than zero", platform::LogKind::warning));

    Entity& table = Make("table", "Table", "table");
    table.sizeVector = {2, 1};
    table.SetPositionInt({3, 4});
    // A quarter turn swaps the sides from 2 by 1 to 1 by 2 and keeps the corner on 3,4, so the
    // table covers other squares than before.
    table.SetAngle(90);
    EXPECT_EQ(table.ActualSize(), engine::Vector2Int(1, 2));
    EXPECT_EQ(table.PositionInt(), engine::Vector2Int(3, 4));
    EXPECT_EQ(table.RectInt(), (engine::RectInt{3, 4, 1, 2}));

    // Rotate goes on to the next multiple of 90 and does not simply add 90: 45 becomes 90 and 200
    // becomes 270. From 300 it comes to 0, not 360.
    for (const auto& [from, to] :
         std::vector<std::pair<int32_t, int32_t>>{{45, 90}, {90, 180}, {200, 270}, {300, 0}}) {
        SCOPED_TRACE(from);
        table.SetAngle(from);
        table.Rotate();
        EXPECT_EQ(table.Angle(), to);
    }
}

TEST_F(EntityTest, AScaleThatIsNotAPositiveNumberIsReportedAndIgnored) {
    Entity& rock = Make("rock", "Rock", "rock");
    rock.UpdateProperties(Record({{"scale", "2"}}));
    // NaN is false in each ordered comparison, so a test for "zero or less" would let it through;
    // infinity is greater than zero and has to be refused separately.
    for (const char* bad : {"0", "-1", "NaN", "Infinity"}) {
        SCOPED_TRACE(bad);
        rock.UpdateProperties(Record({{"scale", bad}}));
        EXPECT_EQ(rock.Scale(), 2);
    }
    EXPECT_EQ(Reports().front(), "invalid scale: 0 for Rock");
    // One report for each of the four bad values, and none for the 2 before them.
    EXPECT_EQ(Reports().size(), 4u);
}

TEST_F(EntityTest, InsertingNamesWhyAThingCannotGoIn) {
    Entity& chest = Chest();
    Entity& barrel = Make("barrel", "barrel", "barrel");
    // A count of 2 makes this a stack, which matters once the pouch is turned into a container
    // below.
    Entity& pouch = Item("pouch-1", "pouch", 1, 2);
    Entity& coin = Item("coin-1", "Coin", 0.02f, 50);
    Entity& goblin = Make("goblin", "goblin", "goblin");
    EXPECT_EQ(chest.CantInsertReason(chest), "Can't insert Chest in self.");
    // The name is written "barrel"; it gains a capital at the start of the sentence, while "pouch"
    // further down stays small in the middle of one.
    EXPECT_EQ(barrel.CantInsertReason(coin), "Barrel is not a container.");
    // Made a container so that the stack is the reason given, and not that it holds nothing.
    pouch.container = true;
    EXPECT_EQ(pouch.CantInsertReason(coin), "Cannot insert into a stack of pouch.");
    // The goblin comes straight from Make, without the pickup flag that Item sets.
    EXPECT_EQ(chest.CantInsertReason(goblin), "Goblin cannot placed inside of Chest.");
    // No reason means that the thing may go in.
    EXPECT_EQ(chest.CantInsertReason(coin), std::nullopt);
}

TEST_F(EntityTest, AContainerWeighsItselfAndAllItsContents) {
    Entity& chest = Chest();
    for (const char* id : {"coin-1", "coin-2", "coin-3"}) {
        Item(id, "Coin", 0.02f, 50).SetParent(&chest);
    }
    chest.value = 10;
    // Three stacks of 50 coins at 0.02 weigh 3 in all, and the chest's own 25 makes 28. The
    // comparison allows for rounding, since 0.02 has no exact binary form.
    EXPECT_FLOAT_EQ(chest.TotalWeight(), 28);
    EXPECT_FLOAT_EQ(chest.ChildrenWeight(), 3);
    EXPECT_EQ(chest.Value(), 10);
}

TEST_F(EntityTest, StacksMergeWhenOnlyPositionAndCountDiffer) {
    Entity& first = Item("potion-1", "Potion", 0.5f, 1);
    Entity& second = Item("potion-2", "Potion", 0.5f, 4);
    // Besides the count of 4 against 1, the second potion now differs in square and angle, and the
    // two still stack.
    second.SetPositionInt({5, 5});
    second.SetAngle(90);
    EXPECT_TRUE(first.CanStack(second));

    second.value = 50;
    EXPECT_FALSE(first.CanStack(second));
    // A refusal logs the compared properties of both things, which shows what kept them apart.
    EXPECT_TRUE(scene.env.Logged("this: " + first.StackableProperties().ToString() +
                                 "\nother: " + second.StackableProperties().ToString()));
    // Put back, so that the checks that follow each meet a single difference.
    second.value = 0;

    Entity& bag = Make("bag", "Bag", "backpack");
    bag.container = true;
    // Lying in a bag does not prevent stacking; holding something does, as the coin put into the
    // second potion shows.
    first.SetParent(&bag);
    EXPECT_TRUE(first.CanStack(second));
    Item("coin-1", "Coin", 0.02f, 1).SetParent(&second);
    EXPECT_FALSE(first.CanStack(second));

    // The same name with another model is a different kind of thing.
    Entity& rock = Make("rock", "Potion", "rock");
    EXPECT_FALSE(rock.CanStack(first));

    first.SetParent(nullptr);
    // A new partner is needed because the second potion still holds the coin. It stacks until it
    // gains an effect of its own.
    Entity& third = Item("potion-3", "Potion", 0.5f, 2);
    EXPECT_TRUE(first.CanStack(third));
    third.UpdateProperties(Record({{"add_effect", EffectText("100000001", "Cursed")}}));
    EXPECT_FALSE(first.CanStack(third));
}

TEST_F(EntityTest, EffectRecordsAddReplaceUpdateAndRemoveInOrder) {
    Entity& chest = Chest();
    const std::string blessed = EffectText("100000001", "Blessed");
    const std::string bane = EffectText("100000002", "Bane");
    chest.UpdateProperties(Record({{"add_effect", blessed}, {"effects", bane}}));
    ASSERT_EQ(chest.effects.size(), 2u);
    // The "effects" key added to what "add_effect" brought and did not replace it. The texts are
    // joined by ";;".
    EXPECT_EQ(chest.Save().Get("effects"), blessed + ";;" + bane);

    // A whole record applied again replaces each effect in its place, not beside it.
    const ChangeData saved = chest.Save();
    chest.UpdateProperties(saved);
    EXPECT_EQ(chest.Save(), saved);
    EXPECT_EQ(chest.effects.size(), 2u);
    // The manager's own list is counted as well: a replaced effect that stayed there would leave
    // four.
    EXPECT_EQ(scene.open.effects.All().size(), 2u);

    // Added, then updated, then removed: the keys of one record apply in that order.
    chest.UpdateProperties(Record({{"remove_effect", "100000003"},
                                   {"update_effect", "durationRemaining:2;id:100000003"},
                                   {"add_effect", EffectText("100000003", "Hexed")}}));
    // Hexed was added, updated and taken away within one record, although that record names the
    // removal first. Blessed and Bane are untouched.
    ASSERT_EQ(chest.effects.size(), 2u);
    EXPECT_EQ(chest.effects[1]->name, "Bane");
    // An update names its effect by id and carries the changed value with it.
    chest.UpdateProperties(Record({{"update_effect", "durationRemaining:2;id:100000002"}}));
    EXPECT_EQ(chest.effects[1]->durationRemaining, 2);
    // Here "none" stands for an empty list of additions. Unlike "none" for parent_id or player_id,
    // it takes nothing away.
    chest.UpdateProperties(Record({{"effects", "none"}}));
    EXPECT_EQ(chest.effects.size(), 2u);

    Entity& copy = Chest("chest-2");
    copy.UpdateProperties(saved);
    EXPECT_EQ(copy.Save().Get("effects"), saved.Get("effects"));
    // Two reports come from applying the saved record to the chest again and two from the copy,
    // since its effects have the same ids as the chest's. The update and the removal add none.
    EXPECT_EQ(Reports(), (Strings{"Effect 100000001 already exists, replacing!",
                                  "Effect 100000002 already exists, replacing!",
                                  "Effect 100000001 already exists, replacing!",
                                  "Effect 100000002 already exists, replacing!"}));
}

TEST_F(EntityTest, PartsOfTheObjectSaveAndApplyTheirKeysAfterTheEntitys) {
    Entity& chest = Chest();
    Lock& lock = scene.env.scene.Create<Lock>("Lock");
    // A part is found through the object tree, so it has to hang below the chest before the chest
    // is saved.
    lock.SetParent(&chest);
    lock.locked = true;
    const ChangeData saved = chest.Save();
    // Parts write after the entity, so the order of the entity's own keys does not depend on which
    // parts it has.
    EXPECT_EQ(Keys(saved).back(), "locked");
    EXPECT_EQ(saved.Get("locked"), "True");

    chest.UpdateProperties(Record({{"locked", "False"}, {"hp", "7"}}));
    EXPECT_FALSE(lock.locked);
    // 7 and not the chest's starting 10: the record's hp was in place before the part was updated.
    EXPECT_EQ(lock.hpSeen, 7);
    Lock& loose = scene.env.scene.Create<Lock>("Loose lock");
    // A part with no entity above it has no answer to give, and throws.
    EXPECT_THROW(loose.MyEntity(), std::logic_error);
}

TEST_F(EntityTest, APartGainedAfterUpdatesThatFoundNoneTakesTheNextRecord) {
    Entity& chest = Chest();
    // Two updates run while the chest has no parts. If the entity remembers that it found none,
    // that result must be dropped once a part is attached, or the lock would miss the record
    // below.
    chest.UpdateProperties(Record({{"hp", "3"}}));
    chest.UpdateProperties(Record({{"hp", "4"}}));
    Lock& lock = scene.env.scene.Create<Lock>("Lock");
    lock.SetParent(&chest);
    chest.UpdateProperties(Record({{"locked", "True"}, {"hp", "5"}}));
    EXPECT_TRUE(lock.locked);
    EXPECT_EQ(lock.hpSeen, 5);
}

TEST_F(EntityTest, AChatRecordNamesTheEntityAsTheActor) {
    Entity& chest = Chest();
    // Without a second argument the record has no "rolls" key at all.
    EXPECT_EQ(chest.MessageChange("creaks open").ToString(),
              "{type:chat, emote:True, entity_id:chest-1, chattype:characterAction, subject:Chest, "
              "message:creaks open}");
    EXPECT_EQ(chest.MessageChange("is hit", "d20: 14").Get("rolls"), "d20: 14");
}

TEST_F(EntityTest, AnOwnerFromTheGameTakesTheActiveEntityWhenThereIsNone) {
    PlayManager& play = scene.open.play;
    // The viewer is Ann, so things that she owns are the candidates for the active entity and
    // Bob's flute is not.
    scene.open.SignInAs(scene.open.ann);
    Entity& first = Item("a-1", "Lantern", 1, 1);
    Entity& second = Item("a-2", "Rope", 1, 1);
    Entity& bobs = Item("b-1", "Flute", 1, 1);
    first.UpdateProperties(Record({{"player_id", "p-ann"}}));
    second.UpdateProperties(Record({{"player_id", "p-ann"}}));
    bobs.UpdateProperties(Record({{"player_id", "p-bob"}}));
    EXPECT_EQ(first.player, scene.open.ann);
    EXPECT_EQ(bobs.player, scene.open.bob);
    // The first thing Ann received stays active; receiving the rope does not take its place.
    EXPECT_EQ(play.activeEntity, &first);

    // Given away, the active one hands over to another of the viewer's, then to none.
    first.UpdateProperties(Record({{"player_id", "none"}}));
    EXPECT_EQ(first.player, std::nullopt);
    EXPECT_EQ(play.activeEntity, &second);
    bobs.UpdateProperties(Record({{"player_id", "none"}}));
    // Bob's thing losing its owner is no reason for Ann's active entity to change.
    EXPECT_EQ(play.activeEntity, &second);
    second.UpdateProperties(Record({{"player_id", "none"}}));
    EXPECT_EQ(play.activeEntity, nullptr);

    // A member not in the game is no owner.
    second.UpdateProperties(Record({{"player_id", "p-zed"}}));
    EXPECT_EQ(second.player, std::nullopt);
    EXPECT_EQ(play.activeEntity, nullptr);
}

TEST_F(EntityTest, TrueDamageAppliesImmunityResistanceAndVulnerability) {
    testing::ScriptedRandom random;
    struct Case {
        const char* label;
        bool resist;
        bool immune;
        bool vulnerable;
        bool ignore;
        int32_t amount;
        std::optional<std::string> reason;
    };
    // Resistance halves and rounds down, 7 to 3. Vulnerability replaces it instead of adding to
    // it: 7 * 2 = 14, where halving first would give 3 * 2 = 6. The ignore flag lifts resistance
    // and immunity but leaves vulnerability in force.
    const std::vector<Case> cases{
        {"plain", false, false, false, false, 7, std::nullopt},
        {"resistance", true, false, false, false, 3, "resistance"},
        {"resistance and vulnerability", true, false, true, false, 14, "vulnerable"},
        {"immunity", false, true, false, false, 0, "immune"},
        {"immunity ignored", false, true, false, true, 7, std::nullopt},
        {"resistance ignored", true, false, false, true, 7, std::nullopt},
        {"immunity ignored but vulnerable", false, true, true, true, 14, "vulnerable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Resisting& target = Make<Resisting>("t", "Target", "goblin");
        if (c.resist) {
            target.resistances = {DamageType::Fire};
        }
        if (c.immune) {
            target.immunities = {DamageType::Fire};
        }
        if (c.vulnerable) {
            target.vulnerabilities = {DamageType::Fire};
        }
        // One number for each part, in order: 7 for the fire die and 2 for the cold one.
        random.QueueInts({7, 2});
        Damage damage;
        damage.push_back(std::make_shared<DamagePart>(1, 20, DamageType::Fire));
        damage.push_back(std::make_shared<DamagePart>(1, 20, DamageType::Cold));
        damage.ignoreResistanceImmunity = c.ignore;
        const TrueDamage result = target.GetTrueDamage(damage);
        ASSERT_EQ(result.size(), 2u);
        EXPECT_EQ(result[0]->Amount(), c.amount);
        // The reason names the rule that changed the amount and is empty when the amount stands as
        // rolled.
        EXPECT_EQ(result[0]->reason, c.reason);
        // Compares pointers: a part that no rule touches is handed on as the same object, not as a
        // copy.
        EXPECT_EQ(result[1], damage[1]);
    }
}

TEST_F(EntityTest, DistancesAreBetweenTheNearestSquaresOfTwoFootprints) {
    Entity& one = Make("one", "One", "rock");
    one.SetPositionInt({0, 0});
    struct Case {
        engine::RectInt other;
        int32_t distance;
    };
    // The larger of the two axis offsets counts, so a diagonal step is 1 and an offset of -3,1 is
    // 3. A footprint of zero width has no squares, and its distance is the largest int.
    const std::vector<Case> cases{
        {{1, 0, 1, 1}, 1}, {{1, 1, 1, 1}, 1},  {{2, 0, 1, 1}, 2},
        {{0, 0, 1, 1}, 0}, {{-3, 1, 1, 1}, 3}, {{0, 0, 0, 1}, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(one.Distance(c.other), c.distance);
    }

    Entity& big = Make("big", "Big", "table");
    big.sizeVector = {2, 2};
    big.SetPositionInt({0, 0});
    // The 2 by 2 footprint covers 0,0 to 1,1, so 2,2 is one diagonal step from its far corner. For
    // 3,-2 the offsets are 3 - 1 = 2 and 0 + 2 = 2, which gives 2.
    EXPECT_EQ(big.Distance(engine::Vector2Int{2, 2}), 1);
    EXPECT_EQ(big.Distance(engine::Vector2Int{-1, 2}), 1);
    EXPECT_EQ(big.Distance(engine::Vector2Int{3, -2}), 2);

    for (const engine::Vector2Int size : {engine::Vector2Int{1, 1}, {3, 2}, {2, 5}}) {
        big.sizeVector = size;
        big.SetPositionInt({1, -1});
        for (int32_t x = -6; x <= 6; ++x) {
            for (int32_t y = -6; y <= 6; y += 3) {
                const engine::RectInt other{x, y, 2, 3};
                // Checked against a count over pairs of squares, for positions to the left, to the
                // right, above, below and overlapping.
                EXPECT_EQ(big.Distance(other), testing::SquareBySquareDistance(big.RectInt(), other))
                    << x << "," << y;
            }
        }
    }

    // Far ends of the square range give the largest int rather than wrapping.
    constexpr int32_t far = std::numeric_limits<int32_t>::max() - 1;
    // From 0 to far is far itself. To -far - 1 on the other side it is far + 1, which is exactly
    // the largest int, the value that an empty footprint also gives.
    EXPECT_EQ(one.Distance(engine::RectInt{far, 0, 1, 1}), far);
    EXPECT_EQ(one.Distance(engine::RectInt{-far - 1, 0, 1, 1}), std::numeric_limits<int32_t>::max());
}

TEST_F(EntityTest, RangeAndOverlapNeedTheSameMapAndContainedThingsUseTheirContainer) {
    Entity& a = Make("a", "A", "rock");
    Entity& b = Make("b", "B", "rock");
    a.mapId = b.mapId = "0";
    b.SetPositionInt({1, 1});
    EXPECT_TRUE(a.InRange(b, 1));
    EXPECT_TRUE(a.Adjacent(b));
    // The squares are still next to each other; the different map alone makes even a range of 100
    // too short.
    b.mapId = "1";
    EXPECT_FALSE(a.InRange(b, 100));

    Entity& chest = Chest();
    chest.mapId = "0";
    chest.SetPositionInt({10, 10});
    Entity& coin = Item("coin-1", "Coin", 0.02f, 1);
    coin.SetParent(&chest);
    // A contained thing has no place of its own and reports its container's footprint, so the
    // distance to the rock on 0,0 is the chest's 10.
    EXPECT_EQ(coin.RectInt(), chest.RectInt());
    EXPECT_EQ(coin.Distance(a), 10);
    // The footprints are equal, and still a contained thing overlaps neither its container nor the
    // rock that lies on the same square.
    EXPECT_FALSE(coin.Overlaps(chest));
    Entity& under = Make("under", "Under", "rock");
    under.mapId = "0";
    under.SetPositionInt({10, 10});
    EXPECT_TRUE(under.Overlaps(chest));
    EXPECT_FALSE(under.Overlaps(coin));
}

TEST_F(EntityTest, ObstructionFollowsTheTypeAndSearchWordsIncludeTheGmName) {
    Entity& mover = Make("mover", "Mover", "goblin");
    struct Case {
        ObstructionType type;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {ObstructionType::never, "{difficultTerrain: 0, blocked:False, canStop:True}"},
             {ObstructionType::character, "{difficultTerrain: 0, blocked:False, canStop:True}"},
             {ObstructionType::difficultTerrain, "{difficultTerrain: 1, blocked:False, canStop:True}"},
             {ObstructionType::obstruct, "{difficultTerrain: 0, blocked:True, canStop:True}"},
         }) {
        Entity& rock = Make("rock", "Rock", "rock");
        rock.obstructionType = c.type;
        // Two types slow nothing and block nothing here, difficultTerrain adds 1 and blocks
        // nothing, and obstruct blocks without a terrain cost.
        EXPECT_EQ(rock.DoesObstruct(mover).ToString(), c.text) << EnumName(c.type);
    }
    EXPECT_EQ(Obstruction::DifficultCantStop().ToString(),
              "{difficultTerrain: 1, blocked:False, canStop:False}");

    Entity& chest = Chest();
    chest.category = "furniture/storage";
    chest.keywords = "box loot";
    chest.gmName = "Mimic";
    // Digits are dropped for the base name, so "Chest12 b3" becomes "Chest b"; the inner blank
    // stays.
    chest.defaultName = "Chest12 b3";
    EXPECT_EQ(chest.SearchString(), "chest furniture/storage box loot Mimic");
    // A category matches from its beginning, so "furniture/" fits and the later part "storage"
    // does not.
    EXPECT_TRUE(chest.MatchesCategory("furniture/"));
    EXPECT_FALSE(chest.MatchesCategory("storage"));
    EXPECT_EQ(chest.BaseName(), "Chest b");
}

TEST_F(EntityTest, ContainedThingsShowOnlyInAnOpenViewAndTakeTheirContainersMap) {
    Entity& chest = Chest();
    Entity& coin = Item("coin-1", "Coin", 0.02f, 1);
    Entity& far = Make("far", "Far", "rock");
    chest.UpdateProperties(Record({{"map_id", "0"}}));
    // The scene has no map "9", so the record is reported. The coin's record below names the same
    // map without a report, because a contained thing takes its container's map.
    far.UpdateProperties(Record({{"map_id", "9"}}));
    EXPECT_EQ(Reports(), Strings{"invalid mapId: 9"});
    coin.UpdateProperties(Record({{"parent_id", "chest-1"}, {"map_id", "9"}}));
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_EQ(coin.MapId(), "0");
    EXPECT_TRUE(chest.ActiveSelf());
    EXPECT_FALSE(coin.ActiveSelf());
    coin.viewing = true;
    // Setting the viewing flag does not show the coin by itself; it takes hold when the visibility
    // is refreshed.
    coin.RefreshVisibility();
    EXPECT_TRUE(coin.ActiveSelf());

    // Written straight into the field, past the check that refused the record, so that one of the
    // three is on a map that is not shown.
    far.mapId = "9";
    const std::vector<Entity*> all{&chest, &coin, &far};
    // Takes the view as a generic parameter, because the filters may each return a different range
    // type.
    const auto ids = [](auto&& view) {
        Strings out;
        for (const Entity* entity : view) {
            out.push_back(entity->id);
        }
        return out;
    };
    // The coin passes the map filters through its container's map.
    EXPECT_EQ(ids(EntityExtensions::InCurrentMap(all)), (Strings{"chest-1", "coin-1"}));
    EXPECT_EQ(ids(EntityExtensions::InVisibleMap(all)), (Strings{"chest-1", "coin-1"}));
    EXPECT_EQ(ids(EntityExtensions::InMap(all, scene.maps.Get("0"))), (Strings{"chest-1", "coin-1"}));
    // TopLevel looks at containment and not at the map: it drops the coin and keeps the thing on
    // map "9".
    EXPECT_EQ(ids(EntityExtensions::TopLevel(all)), (Strings{"chest-1", "far"}));
}

} // namespace
} // namespace talemoot
