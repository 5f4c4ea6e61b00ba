/*
 * Checks what is sent when things are moved, dropped, equipped, copied or deleted on a small board
 * with one hero. A call on the model manager tests its conditions in a fixed order, then either
 * tells the user why not and sends nothing, or sends one group of records. These records are not
 * applied here unless a test feeds them back as a log, so entities keep their old state after a
 * call and several outcomes can be tried from one setup. Tests prepare state by writing fields
 * directly, and must refresh the grid where occupied squares matter.
 */
#include "board/BoardContent.h"
#include "board/Map.h"
#include "board/ModelManager.h"
#include "board/MultiDeleteTool.h"
#include "play/ConditionEffects.h"
#include "play/Initiative.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/DesignateCreaturesView.h"
#include "screens/common/ScreenHost.h"
#include "support/CatalogueRoom.h"
#include "support/EffectRecords.h"
#include "support/Room.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using engine::Vector2Int;
using Strings = std::vector<std::string>;

// Ann's hero stands at (1, 1) in the catalogue room, the shown and current map.
class RelocationTest : public testing::CatalogueRoom {
protected:
    RelocationTest() {
        // The models and tiles have to be loaded before the room is drawn and the hero put in it.
        BoardContent::Load(BoardContent::BesideProgram()).ApplyTo(scene.maps, models);
        testing::DrawRoom(scene.maps);
        hero.SetPositionInt({1, 1});
        Refresh();
    }

    void Refresh() {
        // Marks the grid stale and rebuilds it, so that positions and obstructions written
        // directly count in the next search for a free square.
        models.MapUpdated();
        models.RefreshMap();
    }
    // A new thing of the model inside the holder.
    Entity& In(const std::string& model, Entity& holder) {
        // The thing starts out on the board and is given its holder directly, without a record to
        // be sent.
        Entity& thing = Place(model);
        thing.SetParent(&holder);
        return thing;
    }
    Entity& Stack(const std::string& model, int32_t count, Entity& holder) {
        Entity& stack = In(model, holder);
        // The count is written directly, so no stacking rule has a say in it.
        stack.count = count;
        return stack;
    }
    // A player character of the catalogue, Ann's, standing on the square.
    PlayerCharacter& Adventurer(const std::string& id, Vector2Int square) {
        models.ProcessPlace(testing::LogScene::Place(id, "adventurer"));
        auto* made = models.GetEntity<PlayerCharacter>(id);
        // Without the catalogue's model, or if it made another kind of entity, the lookup gives
        // null; throwing stops the test here rather than at the first use.
        if (made == nullptr) {
            throw std::logic_error("no adventurer model");
        }
        auto& character = *made;
        character.mapId = "0";
        character.SetPositionInt(square);
        // Both hit point fields are set, so that the character is alive whichever of them a rule
        // reads.
        character.hp = character.newHp = 12;
        character.strength = 15;
        character.player = scene.open.ann;
        return character;
    }
    void Equip(Entity& wearer, Entity& item) {
        // Applied as if it came in from the log. Unlike the manager's own Equip(), this runs none
        // of the checks the tests look at and leaves nothing in Sent().
        models.ProcessModify(testing::LogScene::Modify(wearer.id, "equip", item.id), nullptr,
                             ModelManager::ModifyScope::all);
    }
    // The hero's turn, or another creature's, in a fight.
    void Fight(bool actionLeft = true) {
        // Needs an active character, so ActAsAnn() or SetActiveEntity() has to come first. Both
        // the action and the item action are set, as a move may draw on either.
        scene.open.game->current_initiative = scene.open.play.ActiveCharacter()->id;
        scene.open.play.ActiveCharacter()->actionUsed = !actionLeft;
        scene.open.play.ActiveCharacter()->itemActionUsed = !actionLeft;
    }
    // Gives the latest message, even if the last call flashed nothing; tests therefore expect a
    // different text at each step.
    std::string LastFlash() const { return flash.Messages().empty() ? "" : flash.Messages().back(); }
    // Whatever waits to be sent is dropped.
    void Forget() { scene.TakeSent(); }

    ModelManager& models = scene.open.models;
};

TEST_F(RelocationTest, AThingPutIntoAContainerJoinsTheFirstLikeStackThere) {
    Entity& chest = Place("chest", {3, 2});
    Stack("torch", 3, chest);
    Entity& torch = Place("torch", {2, 2});
    models.MoveTo(torch, chest);
    // The chest's 3 torches and the loose one make 4; the loose entity is then deleted.
    EXPECT_EQ(Sent(), (Strings{"modify count=4", "delete"}));

    // Picking up a thing that already lies at the root of the inventory never joins itself.
    Forget();
    ActAsAnn();
    Entity& carried = In("torch", hero);
    models.Pickup(carried);
    // The only like stack at the root is the torch itself. It is given the same parent again
    // instead of being counted twice and deleted.
    EXPECT_EQ(Sent(), (Strings{"modify parent_id=100000001", "chat rearranged their inventory."}));
}

TEST_F(RelocationTest, PickingUpAnEquippedSwordUnequipsItOnItsHolderInTheSameLog) {
    PlayerCharacter& scout = Adventurer("100000002", {2, 1});
    scout.SetName("Scout");
    Entity& sword = In("longsword", scout);
    Equip(scout, sword);
    // The scout is dead, and still has the sword equipped when it is taken.
    scout.hp = scout.newHp = 0;
    scout.dead = true;
    ActAsAnn();
    models.Pickup(sword);
    // The unequip comes before the new parent, so no one is left wearing a sword that lies in
    // another's inventory.
    EXPECT_EQ(Sent(), (Strings{"modify unequip=" + sword.id, "modify parent_id=100000001",
                               "chat picked up Longsword from Scout."}));
}

TEST_F(RelocationTest, PickingUpAllContentsOntoACarriedStackCountsEachOneJoining) {
    Entity& chest = Place("chest", {2, 1});
    chest.SetName("Chest");
    In("torch", chest);
    In("torch", chest);
    In("dagger", chest);
    Entity& carried = In("torch", hero);
    ActAsAnn();
    models.PickupAll(chest);
    // The total runs on within the log: 1 + 1 = 2, then 2 + 1 = 3, although the carried stack
    // itself still says 1. The dagger has no like stack and just changes its parent.
    EXPECT_EQ(Sent(), (Strings{"modify count=2", "delete", "modify count=3", "delete",
                               "modify parent_id=100000001", "chat looted Chest."}));
    EXPECT_EQ(carried.count, 1) << "until the log comes back";
    Forget();

    // A count beyond what one holds is reported, nothing sent.
    scene.open.SignInAs(scene.open.gm);
    scene.open.play.SetActiveEntity(nullptr);
    Entity& box = Place("chest", {3, 3});
    // This is the largest int32_t, so one more torch would overflow the count.
    Stack("torch", 2147483647, box);
    const auto reports = scene.env.Reports().size();
    models.MoveTo(Place("torch", {3, 2}), box);
    EXPECT_EQ(Sent(), Strings{});
    EXPECT_EQ(scene.env.Reports().size(), reports + 1);
}

TEST_F(RelocationTest, PickupAllRefusesInOrderAndSendsNothing) {
    Entity& chest = Place("chest", {2, 1});
    chest.SetName("Chest");
    models.PickupAll(chest);
    EXPECT_EQ(LastFlash(), "Chest has no contents to pick up.");
    // Each step below removes just the reason of the refusal before it, so the messages come in
    // the order of the checks: contents, character, weight, action, and last whether the thing may
    // go inside the hero.
    Entity& rock = In("chest", chest);
    rock.weight = 1000;
    models.PickupAll(chest);
    EXPECT_EQ(scene.dialog.Message(), "No character selected.");
    ActAsAnn();
    models.PickupAll(chest);
    EXPECT_EQ(LastFlash(), "Too heavy.");
    rock.weight = 1;
    Fight(false);
    models.PickupAll(chest);
    EXPECT_EQ(LastFlash(), "You don't have an action left");
    Fight(true);
    models.PickupAll(chest);
    EXPECT_EQ(LastFlash(), "Chest cannot placed inside of Hero.");
    EXPECT_EQ(Sent(), Strings{});
}

// The sender still has the chest's stack selected from its window when the log comes back; a
// peer has nothing selected. Both end with the stack gone and the chest empty.
TEST_F(RelocationTest, PickingUpAllOntoACarriedStackLeavesTheContainerEmptyOnceApplied) {
    Entity& carried = Stack("arrows", 1, hero);
    for (const bool selected : {false, true}) {
        Entity& chest = Place("chest", {2, 1});
        Entity& loose = Stack("arrows", 4, chest);
        // Copied out, because the entity itself is gone once the log has been applied.
        const std::string looseId = loose.id;
        const int32_t before = carried.count;
        ActAsAnn();
        if (selected) {
            scene.open.play.Select(&loose);
        }
        models.PickupAll(chest);
        auto changes = scene.TakeSent();
        ASSERT_TRUE(changes.has_value());
        // The sent records come back as a log, numbered 0 in the first round and 1 in the second.
        scene.logs.ProcessLogSync(testing::LogScene::MakeLog(selected ? 1 : 0, *changes));
        EXPECT_EQ(models.GetEntity(looseId), nullptr) << selected;
        EXPECT_TRUE(chest.Children().empty()) << selected;
        // The same stack is used in both rounds and goes from 1 to 5, then to 9.
        EXPECT_EQ(carried.count, before + 4) << selected;
        // The deleted stack may not stay selected, or the selection would point at an entity that
        // no longer exists.
        EXPECT_EQ(scene.open.play.selectedEntity, nullptr) << selected;
    }
}

TEST_F(RelocationTest, StackingNeedsTwoLikeStacksAndCostsNoAction) {
    Entity& one = Place("torch", {2, 1});
    Entity& other = Place("torch", {2, 2});
    other.count = 2;
    Entity& dagger = Place("dagger", {1, 2});
    const auto reports = scene.env.Reports().size();
    // A stack with itself and a dagger with a torch are both reported, and neither sends anything.
    models.Stack(one, one);
    models.Stack(dagger, one);
    EXPECT_EQ(scene.env.Reports().size(), reports + 2);
    EXPECT_EQ(Sent(), Strings{});

    ActAsAnn();
    Fight(false);
    models.Stack(one, other);
    // 1 + 2 = 3 goes through with the action used up, and no action record follows.
    EXPECT_EQ(Sent(), (Strings{"modify count=3", "delete", "chat stacked Torch."}));
    Forget();
    one.SetPositionInt({5, 3});
    models.Stack(one, other);
    EXPECT_EQ(LastFlash(), "You can't reach Torch.");
    // The first torch is still out of reach at (5, 3), so this message shows that weight is
    // checked before reach.
    one.weight = other.weight = 1000;
    models.Stack(one, other);
    EXPECT_EQ(LastFlash(), "Torch is too heavy to move.");
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(RelocationTest, ABoardMoveRefusesInOrderAndTheGmOnlyMovesWhatLiesOnTheMap) {
    Entity& chest = Place("chest", {2, 1});
    Entity& box = Place("chest", {2, 0});
    box.obstructionType = ObstructionType::obstruct;
    Entity& held = In("torch", chest);
    // The box was made an obstruction after it was placed; without the rebuild, the "blocked" case
    // would read the old grid.
    Refresh();
    scene.open.SignInAs(scene.open.ann);
    struct Case {
        const char* label;
        Entity* entity;
        Vector2Int to;
        std::function<void()> setUp;
        const char* flash;
    };
    // The cases build on each other and cannot be reordered. Ann has no active character until
    // "heavy" gives her one, "far" lowers the weight again, and the chest stays at (2, 1)
    // throughout, as nothing is sent.
    const std::vector<Case> cases{
        {"held", &held, {1, 2}, [] {}, "Cant' move object this way."},
        {"no character", &chest, {1, 2}, [] {}, "No active character."},
        {"heavy",
         &chest,
         {1, 2},
         [&] {
             ActAsAnn();
             chest.weight = 1000;
         },
         "Too heavy to move."},
        {"far", &chest, {5, 3}, [&] { chest.weight = 25; }, "Too far."},
        {"blocked", &chest, {2, 0}, [] {}, "Space blocked."},
        {"no action", &chest, {1, 2}, [&] { Fight(false); }, "Action already used."},
    };
    for (const Case& c : cases) {
        c.setUp();
        models.Move(*c.entity, c.to);
        EXPECT_EQ(LastFlash(), c.flash) << c.label;
        EXPECT_EQ(Sent(), Strings{}) << c.label;
    }
    Fight(true);
    models.Move(chest, {1, 2});
    // In a fight the move costs the item action, which is recorded last.
    EXPECT_EQ(Sent(), (Strings{"modify position=1,2", "chat moved Chest.", "modify item_action_used=True"}));

    Forget();
    scene.open.SignInAs(scene.open.gm);
    scene.open.play.SetActiveEntity(nullptr);
    // The GM acts without an active character here, so no reach or action is tested, and neither a
    // chat line nor a used action is sent.
    models.Move(chest, {5, 3});
    EXPECT_EQ(Sent(), Strings{"modify position=5,3"}) << "far, heavy and out of turn alike";
    Forget();
    models.Move(held, {5, 3});
    // The last message before this was about the action, so this one is new: a thing inside a
    // container cannot be moved on the board even by the GM.
    EXPECT_EQ(LastFlash(), "Cant' move object this way.");
}

TEST_F(RelocationTest, PuttingIntoAContainerRefusesInOrder) {
    Entity& chest = Place("chest", {2, 1});
    chest.SetName("Chest");
    Entity& torch = Place("torch", {1, 2});
    models.MoveTo(chest, chest);
    EXPECT_EQ(LastFlash(), "Can't move an object inside of itself");
    models.MoveTo(chest, torch);
    EXPECT_EQ(LastFlash(), "Torch is not a container.");
    scene.open.SignInAs(scene.open.ann);
    models.MoveTo(torch, chest);
    EXPECT_EQ(LastFlash(), "No active character.");
    ActAsAnn();
    // From here on things are moved about so that one condition fails at a time: the container's
    // distance, whose container it is, the thing's distance, the turn, and then the action.
    chest.SetPositionInt({4, 3});
    models.MoveTo(torch, chest);
    EXPECT_EQ(LastFlash(), "You can't reach Chest.");
    PlayerCharacter& other = Adventurer("100000002", {2, 2});
    other.SetName("Bo");
    // The pack is Bo's, and the refusal names Bo, the one who carries it, rather than the pack.
    Entity& pack = In("backpack", other);
    models.MoveTo(torch, pack);
    EXPECT_EQ(LastFlash(), "Can't put Torch in Bo.");
    chest.SetPositionInt({2, 1});
    torch.SetPositionInt({4, 3});
    models.MoveTo(torch, chest);
    EXPECT_EQ(LastFlash(), "You can't reach Torch.");
    torch.SetPositionInt({1, 2});
    // The fight is on and it is Bo's turn, so the hero is refused before the question of an action
    // comes up.
    scene.open.game->current_initiative = other.id;
    models.MoveTo(torch, chest);
    EXPECT_EQ(LastFlash(), "Not your turn.");
    Fight(false);
    models.MoveTo(torch, chest);
    EXPECT_EQ(LastFlash(), "You have used your action already.");
    EXPECT_EQ(Sent(), Strings{});

    Fight(true);
    models.MoveTo(torch, chest);
    // With everything in order the new parent, the chat line and the used action go out together.
    EXPECT_EQ(Sent(), (Strings{"modify parent_id=" + chest.id, "chat put Torch in Chest.",
                               "modify item_action_used=True"}));
}

TEST_F(RelocationTest, DroppingFromAChestFindsTheNearestFreeSquareAroundIt) {
    Entity& chest = Place("chest", {0, 0});
    Entity& torch = In("torch", chest);
    Refresh();
    ActAsAnn();
    models.Drop(torch, std::nullopt);
    EXPECT_EQ(Sent(),
              (Strings{"modify parent_id=none map_id=0 position=0,1", "chat removed Torch from Chest."}));
    Forget();
    models.Drop(torch, Vector2Int{5, 3});
    EXPECT_EQ(Sent(),
              (Strings{"modify parent_id=none map_id=0 position=0,1", "chat removed Torch from Chest."}))
        << "a square out of reach is taken as none";
    Forget();
    // (2, 2) is next to the hero at (1, 1), so the square asked for is used.
    models.Drop(torch, Vector2Int{2, 2});
    EXPECT_EQ(Sent(),
              (Strings{"modify parent_id=none map_id=0 position=2,2", "chat removed Torch from Chest."}));

    Forget();
    // With the hero on (1, 1) all three neighbours are now taken. (2, 2) is still open, but the
    // search does not go that far from the chest.
    Place("chest", {0, 1}).obstructionType = ObstructionType::obstruct;
    Place("chest", {1, 0}).obstructionType = ObstructionType::obstruct;
    Refresh();
    models.Drop(torch, std::nullopt);
    EXPECT_EQ(LastFlash(), "No where to put it.");
    // A square within reach that is occupied is refused; no other one is sought in its place.
    models.Drop(torch, Vector2Int{1, 0});
    EXPECT_EQ(LastFlash(), "Space not free.");
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(RelocationTest, WithNoActionLeftAnEquippedWeaponStillDropsButAPackDoesNot) {
    // The hero steps aside, and the fighter becomes Ann's active character in this test.
    hero.SetPositionInt({5, 0});
    PlayerCharacter& fighter = Adventurer("100000002", {1, 1});
    Entity& sword = In("longsword", fighter);
    Entity& pack = In("backpack", fighter);
    Equip(fighter, sword);
    Refresh();
    scene.open.SignInAs(scene.open.ann);
    scene.open.play.SetActiveEntity(&fighter);
    Fight(false);
    models.Drop(sword, std::nullopt);
    // The weapon is unequipped first and then lands on (0, 0), the first square of the ring around
    // (1, 1). No used action is recorded.
    EXPECT_EQ(Sent(), (Strings{"modify unequip=" + sword.id, "modify parent_id=none map_id=0 position=0,0",
                               "chat dropped Longsword."}));
    Forget();
    models.Drop(pack, std::nullopt);
    EXPECT_EQ(LastFlash(), "You have already used your action.");
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(RelocationTest, EquippingChecksHandsSlotsAndStacks) {
    hero.SetPositionInt({5, 0});
    PlayerCharacter& fighter = Adventurer("100000002", {1, 1});
    fighter.SetName("Fighter");
    scene.open.SignInAs(scene.open.ann);
    scene.open.play.SetActiveEntity(&fighter);
    Entity& shield = In("shield", fighter);
    Entity& greatsword = In("greatsword", fighter);
    // The shield takes one hand, which is enough to refuse a two handed weapon.
    Equip(fighter, shield);
    models.Equip(greatsword);
    EXPECT_EQ(LastFlash(), "Greatsword is two handed. Clear hands before equipping.");
    // Taken off by a log record, so that the greatsword can be put on and the opposite case tried.
    models.ProcessModify(testing::LogScene::Modify(fighter.id, "unequip", shield.id), nullptr,
                         ModelManager::ModifyScope::all);
    Equip(fighter, greatsword);
    models.Equip(shield);
    EXPECT_EQ(LastFlash(), "Hands are both full with two handed weapon.");
    Entity& ring = In("ring", fighter);
    Equip(fighter, ring);
    // One ring above and nine here fill all ten places; the eleventh is refused.
    for (int i = 1; i < 10; ++i) {
        Equip(fighter, In("ring", fighter));
    }
    models.Equip(In("ring", fighter));
    EXPECT_EQ(LastFlash(), "rings equipment slot is full");
    // The stack is refused as a whole; no single torch is split off from it.
    models.Equip(Stack("torch", 2, fighter));
    EXPECT_EQ(LastFlash(), "Cannot equip stack of Torch.  Split up the stack first.");
    Entity& chest = Place("chest", {2, 1});
    models.Equip(In("dagger", chest));
    EXPECT_EQ(scene.dialog.Message(),
              "You can't equip something unless it is in the root of your inventory.");
    EXPECT_EQ(Sent(), Strings{});

    const auto reports = scene.env.Reports().size();
    models.Equip(ring);
    models.Equip(In("backpack", fighter));
    scene.open.play.SetActiveEntity(nullptr);
    models.Equip(shield);
    EXPECT_EQ(scene.env.Reports().size(), reports + 3) << "already equipped, not equipment, no character";
}

TEST_F(RelocationTest, EquippingAnUnlitTorchLightsItInTheSameLogAndUnequippingSaysSo) {
    hero.SetPositionInt({5, 0});
    PlayerCharacter& fighter = Adventurer("100000002", {1, 1});
    scene.open.SignInAs(scene.open.ann);
    scene.open.play.SetActiveEntity(&fighter);
    Entity& torch = In("torch", fighter);
    models.Equip(torch);
    // Lighting is a record of its own after the equip. Nothing has been applied yet, so the test
    // equips the torch itself before taking it off.
    EXPECT_EQ(Sent(), (Strings{"modify equip=" + torch.id, "chat equipped Torch.", "modify lit=True"}));
    Forget();
    Equip(fighter, torch);
    Fight(true);
    models.Unequip(torch);
    // The chat line goes ahead of the change here, the other way round from equipping, and in a
    // fight the item action is spent.
    EXPECT_EQ(Sent(), (Strings{"chat unequipped Torch.", "modify unequip=" + torch.id,
                               "modify item_action_used=True"}));
    Forget();
    Fight(false);
    models.Unequip(torch);
    EXPECT_EQ(LastFlash(), "Action already used.");
    Entity& armor = In("leather armor", fighter);
    Equip(fighter, armor);
    // The action is free again, so the refusal rests on the fight and on the thing being armor.
    Fight(true);
    models.Unequip(armor);
    EXPECT_EQ(LastFlash(), "You can't change your armor in combat.");
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(RelocationTest, ACopyIsNamedAfterItsBaseNameAndCopiesItsContentsWithFreshIds) {
    Entity& goblin = Place("goblin", {3, 2});
    goblin.SetName("Goblin 2");
    Refresh();
    models.Copy(goblin);
    auto sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->size(), 1u);
    EXPECT_EQ((*sent)[0].Get("type"), "place");
    // The number is cut off and plain "Goblin" is not yet in use, so the copy gets it.
    EXPECT_EQ((*sent)[0].Get("name"), "Goblin");
    EXPECT_NE((*sent)[0].Get("entity_id"), goblin.id);
    Place("goblin", {5, 0}).SetName("Goblin");
    // Its effect is copied as its own, not as the original's.
    ConditionEffect paralyzed(Condition::paralyzed, 3);
    // Child ids belong to the original's effect, so the copy has to leave them out along with the
    // effect's own id.
    paralyzed.childEffectsIds = std::vector<std::string>{"555555555"};
    std::vector<ChangeData> added;
    testing::AddApplied<ConditionEffect>(scene.open, paralyzed, goblin, added, "100000100");
    models.Copy(goblin);
    sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    // "Goblin" and "Goblin 2" are both taken by now, so the next number is 3.
    EXPECT_EQ((*sent)[0].Get("name"), "Goblin 3");
    const std::string effects = (*sent)[0].Get("effects").value_or("");
    EXPECT_NE(effects.find("Paralyzed"), std::string::npos) << effects;
    EXPECT_EQ(effects.find("100000100"), std::string::npos) << effects;
    EXPECT_EQ(effects.find("childEffects"), std::string::npos) << effects;
    // Copying leaves the original's effect and its id as they were.
    EXPECT_EQ(goblin.effects.front()->id, "100000100");

    Entity& chest = Place("chest", {2, 1});
    Entity& bag = In("pouch", chest);
    Entity& coin = In("coin", bag);
    Refresh();
    models.Copy(chest);
    sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->size(), 3u);
    const std::vector<std::string> originals{chest.id, bag.id, coin.id};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*sent)[i].Get("type"), "place");
        EXPECT_NE((*sent)[i].Get("entity_id"), originals[i]);
    }
    EXPECT_EQ((*sent)[0].Get("model"), "chest");
    // Holders come before what they hold, and each parent_id is the new id from the record before
    // it. With an old id the copied pouch would end up in the original chest.
    EXPECT_EQ((*sent)[1].Get("parent_id"), (*sent)[0].Get("entity_id"));
    EXPECT_EQ((*sent)[2].Get("parent_id"), (*sent)[1].Get("entity_id"));
    EXPECT_EQ((*sent)[2].Get("model"), "coin");

    // The room filled, no square is free of everything.
    for (int x = 0; x <= 5; ++x) {
        for (int y = 0; y <= 4; ++y) {
            if (!models.OtherEntityAt({x, y}, nullptr)) {
                Place("torch", {x, y});
            }
        }
    }
    Refresh();
    models.Copy(chest);
    EXPECT_EQ(LastFlash(), "No free spots on map.");
    EXPECT_FALSE(scene.TakeSent());
}

TEST_F(RelocationTest, ACopiedCharacterWearsCopiesOfTheItemsAndItsEffectsAreItsOwn) {
    hero.SetPositionInt({5, 0});
    PlayerCharacter& fighter = Adventurer("100000002", {1, 1});
    Entity& torch = In("torch", fighter);
    Entity& sword = In("longsword", fighter);
    Equip(fighter, sword);
    Equip(fighter, torch);
    Refresh();
    models.Copy(fighter);
    const auto sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->size(), 4u);
    // The equipment cannot be given yet, since the copied items are placed by the records that
    // follow. A last modify names them once they exist.
    EXPECT_EQ((*sent)[0].Get("equipment"), "none");
    const std::string copy = (*sent)[0].Get("entity_id").value_or("");
    EXPECT_EQ((*sent)[3].Get("type"), "modify");
    EXPECT_EQ((*sent)[3].Get("entity_id"), copy);
    EXPECT_EQ((*sent)[3].Get("equipment"),
              (*sent)[2].Get("entity_id").value_or("") + "," + (*sent)[1].Get("entity_id").value_or(""))
        << "the sword was equipped first";
}

TEST_F(RelocationTest, ThePartyMovesToItsOwnSquaresOrNotAtAll) {
    // An open field around (5, 5).
    for (int x = 0; x <= 10; ++x) {
        for (int y = 0; y <= 10; ++y) {
            scene.maps.Set({x, y}, "stone_floor:0:");
        }
    }
    // The hero and the goblins stand off to the side, so the squares around (5, 5) are open.
    hero.SetPositionInt({9, 9});
    std::vector<Entity*> party{&Place("goblin", {10, 10}), &Place("goblin", {10, 9}),
                               &Place("goblin", {10, 8})};
    Refresh();
    models.MoveToMap(party, {5, 5}, true);
    // Each member's square counts as taken for the next: (5, 5), then ring 1 from its smallest x
    // and y.
    EXPECT_EQ(Sent(), (Strings{"modify position=5,5 map_id=0", "modify position=4,4 map_id=0",
                               "modify position=4,5 map_id=0"}));
    Forget();
    // No three by three square of the field is free of chests.
    for (int x = 0; x <= 10; x += 3) {
        for (int y = 0; y <= 10; y += 3) {
            Place("chest", {x, y}).obstructionType = ObstructionType::obstruct;
        }
    }
    auto& ogre = static_cast<Character&>(Place("ogre", {20, 20}));
    ogre.size = Size::huge;
    party.push_back(&ogre);
    Refresh();
    models.MoveToMap(party, {5, 5}, true);
    EXPECT_EQ(scene.dialog.Message(), "Not enough free space found for party in map.");
    // The goblins alone would still fit, yet they stay too when the ogre finds no place.
    EXPECT_EQ(Sent(), Strings{});
    models.MoveToMap(std::vector<Entity*>{}, {5, 5}, true);
    EXPECT_EQ(scene.dialog.Message(), "There are no party members.");
}

TEST_F(RelocationTest, MultiDeleteOffersOnlyLooseThingsOtherThanPlayerCharactersAndConfirms) {
    ScreenHost& host = scene.env.scene.Create<ScreenHost>();
    (void)host;
    // The tool looks for this view in the scene; a later test runs without one and gets a report
    // instead.
    DesignateCreaturesView& chooser = scene.env.scene.Create<DesignateCreaturesView>();
    hero.SetPositionInt({5, 0});
    Adventurer("100000002", {1, 1});
    Entity& chest = Place("chest", {2, 1});
    Entity& held = In("torch", chest);
    Entity& goblin = Place("goblin", {3, 2});
    MultiDeleteTool::Show();
    ASSERT_TRUE(chooser.Shown());
    EXPECT_EQ(chooser.Request()->heading, "Delete which things?");
    EXPECT_EQ(chooser.Request()->confirmText, "Delete");
    // The adventurer and the torch inside the chest are not offered, while the hero of this room
    // is.
    EXPECT_EQ(chooser.Request()->eligibleIds, (Strings{hero.id, chest.id, goblin.id}));
    EXPECT_FALSE(chooser.Choose({})) << "at least one";
    EXPECT_TRUE(chooser.Choose({chest.id, goblin.id, held.id}));
    // Three ids were chosen, but the held torch was not on offer and is dropped, so two are left
    // to confirm.
    EXPECT_EQ(scene.dialog.Message(), "Are you sure you want to delete 2 entities?");
    scene.dialog.Press(0);
    // Two things were confirmed and three records go out, as the torch goes with the chest that
    // holds it.
    EXPECT_EQ(Sent(), (Strings{"delete", "delete", "delete"}));
}

// Adds a second map and a fight in which the hero alone has a place in the order. Map 0 is shown
// again and current when a test begins; the goblin stands on it, out of the order.
class MoveToMapTest : public RelocationTest {
protected:
    MoveToMapTest() {
        // A second map, "1", floored like the first.
        ChangeData crypt;
        crypt.Set("type", "add_map");
        crypt.Set("map_id", "1");
        crypt.Set("name", "Crypt");
        scene.maps.ProcessAddMap(crypt);
        // Edits are turned into a record and applied before another map is loaded, here for map 0
        // and below for map 1, so that both keep their floor.
        scene.maps.ProcessEditMap(*scene.maps.SaveChange());
        scene.maps.Load("1");
        testing::DrawRoom(scene.maps);
        scene.maps.ProcessEditMap(*scene.maps.SaveChange());
        scene.maps.Load("0");
        Refresh();
        goblin.SetName("Goblin");
        // The order is held in two lists and both get the same entry; a test that adds the goblin
        // has to update both as well.
        scene.open.game->initiatives = scene.open.game->newInitiatives = {Initiative{10, 10, hero.id}};
        scene.open.game->current_initiative = hero.id;
        scene.open.game->initiative = scene.open.game->initiatives[0];
    }
    // Gives an empty string while no map is visible.
    std::string Shown() const { return scene.maps.VisibleMap() ? scene.maps.VisibleMap()->id : ""; }

    ScreenHost& host = scene.env.scene.Create<ScreenHost>();
    // Made before the constructor's body runs, so the goblin is placed while map 0 is the one
    // shown, and can be named there.
    Entity& goblin = Place("goblin", {3, 2});
};

TEST_F(MoveToMapTest, ACreatureInTheOrderMovedToAnotherMapLeavesIt) {
    scene.open.game->initiatives.push_back(Initiative{15, 17, goblin.id});
    scene.open.game->newInitiatives = scene.open.game->initiatives;
    models.MoveToMap(goblin, "1", {4, 3});
    EXPECT_EQ(Shown(), "1");
    // The new order, with the hero alone in it, goes out ahead of the goblin's move.
    EXPECT_EQ(Sent(), (Strings{"game initiatives=10,10,100000001,False", "modify map_id=1 position=4,3"}));

    Forget();
    const auto reports = scene.env.Reports().size();
    models.MoveToMap(goblin, "7", {4, 3});
    EXPECT_EQ(scene.env.Reports().size(), reports + 1);
    // An unknown map is reported and ends the move before anything is sent.
    EXPECT_EQ(scene.env.Reports().back(), "no such map: 7");
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(MoveToMapTest, ACreatureOutOfTheOrderMovedOntoTheCurrentMapIsAskedAbout) {
    // Set by hand, so that the goblin comes from another map. It stays there through all the
    // answers below, as the moves sent are not applied.
    goblin.mapId = "1";
    models.MoveToMap(goblin, "0", {4, 3});
    EXPECT_EQ(scene.dialog.Message(), "Add Goblin to initiative?");
    scene.dialog.Press(2);
    EXPECT_EQ(Sent(), Strings{}) << "Cancel moving";
    // The target map was shown while the question was open; cancelling goes back to the map the
    // goblin is on.
    EXPECT_EQ(Shown(), "1") << "its own map again";

    models.MoveToMap(goblin, "0", {4, 3});
    scene.dialog.Press(1);
    // The second answer moves the goblin and leaves the order alone.
    EXPECT_EQ(Sent(), Strings{"modify map_id=0 position=4,3"});
    Forget();

    models.MoveToMap(goblin, "0", {4, 3});
    scene.dialog.Press(0);
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(std::ranges::any_of(sent, [&](const std::string& line) {
        return line.starts_with("game initiatives=") && line.find(goblin.id) != std::string::npos;
    })) << "it joins the order";
    // Joining sends the new order first and the move last.
    EXPECT_EQ(sent.back(), "modify map_id=0 position=4,3");
    Forget();

    // The answer comes after the goblin is gone: nothing to move.
    scene.maps.Load("1");
    models.MoveToMap(goblin, "0", {4, 3});
    // The answer arrives later than the call, so the goblin has to be looked up again at that
    // point instead of being kept from before.
    models.DeleteEntity(goblin.id);
    scene.dialog.Press(0);
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(MoveToMapTest, ThePartyMovedToAMapThatIsNotCurrentMakesItCurrentLast) {
    // Map 1 is shown while map 0 is still the current one.
    scene.maps.Load("1");
    Refresh();
    models.MoveToMap(std::vector<Entity*>{&goblin}, {4, 3}, true);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "modify position=4,3 map_id=1");
    // Compares just the first 15 characters, the record's type. Sent last, it makes the map
    // current when the party is already on it.
    EXPECT_EQ(sent[1].substr(0, 15), "set_current_map");
}

TEST_F(RelocationTest, MultiDeleteWithNothingToOfferOrNoChooserSaysSo) {
    // With the hero on another map, nothing is left on the shown one to offer.
    hero.mapId = "1";
    MultiDeleteTool::Show();
    EXPECT_EQ(LastFlash(), "No entities to delete.");
    Place("chest", {2, 2});
    MultiDeleteTool::Show();
    // There is now a chest to offer but no view to choose it in, which is reported rather than
    // flashed.
    EXPECT_EQ(scene.env.Reports().back(), "No DesignateCreaturesView was found");
    MultiDeleteTool::Delete({});
    // An empty list asks for no confirmation and sends nothing.
    EXPECT_EQ(scene.dialog.Message(), "");
    EXPECT_EQ(Sent(), Strings{});
}

} // namespace
} // namespace talemoot
