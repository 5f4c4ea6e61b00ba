/*
 * Plays drags through the pointer handler and checks what is asked of the server side for them, if
 * anything. A test places things on a small board, sets the pointer where the drag begins, drags
 * and releases, then reads the recorded calls, sent records, dialogs and flash messages. The first
 * fixture moves things that already exist between board, container and inventory; the second,
 * derived from it, drops new models from the palette. Dragging alone commits nothing: a thing
 * counts as moved only once its record comes back.
 */
#include "board/PointerHandler.h"
#include "rules/Character.h"
#include "rules/Floor.h"
#include "support/PointerBoard.h"
#include "ui/RichText.h"

#include <functional>
#include <gtest/gtest.h>

namespace talemoot {
namespace {

using engine::Vector2;
using engine::Vector2Int;
using Calls = std::vector<std::string>;

// Adds two shortcuts to the shared board: a complete drag from a thing's own square, and a thing
// that occupies its square.
class PointerHandlerDragTest : public testing::PointerBoard {
protected:
    // The selected thing dragged from its square to another.
    void Move(Entity& entity, Vector2Int to) {
        // Selecting comes first, and the pointer must be on the thing's square before the drag
        // starts, because the starting point decides how the drag is treated.
        play.Select(&entity);
        PointAt(entity.PositionInt());
        DragTo(entity, ScreenOf(to));
    }
    Entity& Blocker(const std::string& id, Vector2Int square) {
        Entity& blocker = Place(id, square);
        // The obstruction type is set after Place has run, so the map is updated and refreshed
        // again for the square to count as occupied.
        blocker.obstructionType = ObstructionType::obstruct;
        models.MapUpdated();
        models.RefreshMap();
        return blocker;
    }
};

TEST_F(PointerHandlerDragTest, ABoardMoveAsksForTheMoveOnlyToAnotherFreeSquareAndShowsTheCommittedPlace) {
    Entity& chest = Place("200000001", {1, 1});
    Blocker("200000002", {3, 1});
    // Start and target are the same square, so there is nothing to ask for.
    Move(chest, {1, 1});
    EXPECT_TRUE(models.calls.empty()) << "released on its own square";
    Move(chest, {4, 2});
    EXPECT_EQ(models.calls, Calls{"Move 200000001 to 4,2"});
    EXPECT_EQ(chest.PositionInt(), (Vector2Int{1, 1})) << "until the record comes back";

    // On an occupied square a GM is asked, and moves only when they confirm.
    models.calls.clear();
    // The chest still stands at 1,1 because no record has come back, so this drag starts from
    // there and not from 4,2.
    Move(chest, {3, 1});
    EXPECT_EQ(scene.dialog.Message(), "Space is not free, move anyway?");
    EXPECT_TRUE(models.calls.empty());
    EXPECT_EQ(chest.PositionInt(), (Vector2Int{1, 1}));
    // The first button confirms. Only now is the move asked for, with the square chosen before the
    // question.
    scene.dialog.Press(0);
    EXPECT_EQ(models.calls, Calls{"Move 200000001 to 3,1"});
}

TEST_F(PointerHandlerDragTest, APlayerDragsAThingNextToTheirCharacterButNotOntoAnOccupiedSquare) {
    Entity& chest = Place("200000001", {1, 1});
    chest.pickup = true;
    Blocker("200000002", {3, 1});
    // The hero belongs to Ann, stands one square from the chest, and is made the active entity
    // after she signs in. The player's reach is judged from this character.
    auto& hero = scene.open.Place("100000001", scene.open.ann);
    hero.mapId = "0";
    hero.SetPositionInt({0, 1});
    scene.open.SignInAs(scene.open.ann);
    play.SetActiveEntity(&hero);

    Move(chest, {3, 1});
    // Unlike the GM, a player gets no question that could force the move, only the message.
    EXPECT_EQ(scene.flash.Text(), "Space is not free.");
    EXPECT_TRUE(models.calls.empty());
    EXPECT_EQ(chest.PositionInt(), (Vector2Int{1, 1}));
    Move(chest, {2, 2});
    EXPECT_EQ(models.calls, Calls{"Move 200000001 to 2,2"});

    // Too far from the character the drag pans instead.
    models.calls.clear();
    // From 5,3 the chest at 1,1 is four columns away, so the same drag no longer takes hold of it.
    hero.SetPositionInt({5, 3});
    Move(chest, {2, 0});
    EXPECT_TRUE(models.calls.empty());
    EXPECT_EQ(chest.PositionInt(), (Vector2Int{1, 1}));
}

// Runs one item through pairs of start and end points and expects the one call that fits each
// pair. The calls are only recorded and never carried out, so the item stays at 1,1 and the rows
// do not affect each other.
TEST_F(PointerHandlerDragTest, WhereADragBeganAndEndsChoosesTheRelocation) {
    Entity& hero = scene.open.Place("100000001", std::nullopt);
    hero.mapId = "0";
    Entity& item = Place("200000001", {1, 1});
    Entity& box = Place("200000002", {5, 3});
    box.container = true;
    Entity& open = Place("200000003", {0, 3});
    open.container = true;
    Entity& stack = Place("200000004", {4, 0});
    for (Entity* thing : {&item, &stack}) {
        // Both can be picked up and bear the same name, which lets the item join the stack in the
        // row that drops it there.
        thing->pickup = true;
        thing->SetName("Arrows");
    }
    // The open container is the target for drops on the container window, while the box receives
    // drops on its square of the board.
    containerView.container = engine::ObjectHandle<Entity>(&open);
    // The board on the left; the inventory below the container window on the right.
    OpenView(cameras.containerCamera, {1000, 0, 280, 400});
    OpenView(cameras.inventoryCamera, {1000, 400, 280, 400});
    // Selected once: the camera turns to it then and stays.
    play.Select(&item);
    // The first two points are the centres of the two views opened above, and the third lies
    // outside both of them.
    const Vector2 inContainer{1140, 200};
    const Vector2 inInventory{1140, 600};
    const Vector2 nowhere{1400, 900};
    // Taken after the selection, since screen positions depend on where the camera looks.
    const Vector2 onBoard = ScreenOf({2, 2});

    // A null call means the drag must end with nothing asked for.
    struct Case {
        const char* label;
        Vector2 from;
        Vector2 to;
        const char* call;
    };
    // The end point alone does not settle the outcome. Let go over nowhere, an item from the
    // container is dropped but one from the inventory stays, and a drag from the container onto
    // the board asks for nothing.
    for (const Case& c : {
             Case{"inventory to board", inInventory, onBoard, "Drop 200000001 at 2,2"},
             {"inventory to container", inInventory, inContainer, "MoveTo 200000001 into 200000003"},
             {"inventory to nowhere", inInventory, nowhere, nullptr},
             {"container to inventory", inContainer, inInventory, "Pickup 200000001"},
             {"container to nowhere", inContainer, nowhere, "Drop 200000001"},
             {"container to board", inContainer, onBoard, nullptr},
             {"board to inventory", ScreenOf({1, 1}), inInventory, "Pickup 200000001"},
             {"board onto a stack", ScreenOf({1, 1}), ScreenOf({4, 0}), "Stack 200000001 onto 200000004"},
             {"board into a container", ScreenOf({1, 1}), ScreenOf({5, 3}),
              "MoveTo 200000001 into 200000002"},
         }) {
        models.calls.clear();
        // The same entity is dragged in every row; only this starting position tells the handler
        // whether it came from the board, the container or the inventory.
        PointAtScreen(c.from);
        DragTo(item, c.to);
        EXPECT_EQ(models.calls, c.call ? Calls{c.call} : Calls{}) << c.label;
        EXPECT_EQ(item.PositionInt(), (Vector2Int{1, 1})) << c.label;
        EXPECT_FALSE(handler.dragging.Get()) << c.label;
    }
}

TEST_F(PointerHandlerDragTest, ASecondFingerPutsADraggedThingBackAndEndsAToolStrokeUndoingIt) {
    Entity& chest = Place("200000001", {1, 1});
    play.Select(&chest);
    PointAt({1, 1});
    pointer.primaryDown = true;
    handler.DragBegin(chest);
    pointer.position = ScreenOf({4, 2});
    handler.Drag();
    // During the drag the chest is shown on the square under the pointer, although nothing has
    // been sent yet.
    EXPECT_EQ(chest.PositionInt(), (Vector2Int{4, 2}));
    // Two touches 80 pixels apart turn the drag into a pinch, which must return the chest to its
    // starting square and let go of it.
    pointer.touches = {{pointer.position, 1}, {pointer.position + Vector2{80, 0}, 1}};
    handler.PinchDrag();
    EXPECT_EQ(chest.PositionInt(), (Vector2Int{1, 1}));
    EXPECT_FALSE(handler.dragging.Get());
    // The end of the drag still arrives after the pinch and must not send the abandoned move.
    handler.DragEnd();
    EXPECT_TRUE(models.calls.empty());

    MapEditing::editing = true;
    MapEditing::editor = &editor;
    // The test tool clears this square when its stroke starts, which gives the undo something
    // visible to restore.
    editor.tool.erases = Square(Vector2Int{5, 3});
    // Remembered before the stroke, so the later comparison shows that the undone stroke leaves no
    // step behind.
    const std::size_t version = scene.maps.UndoVersion();
    PointAt({2, 1});
    pointer.primaryDown = true;
    // With an editor active, a drag that begins on the floor is a stroke of the tool.
    handler.DragBegin(*handler.floor);
    EXPECT_TRUE(handler.draggingTool);
    EXPECT_EQ(scene.maps.Get({5, 3}), nullptr);
    pointer.touches = {{ScreenOf({2, 1}), 1}, {ScreenOf({2, 1}) + Vector2{80, 0}, 1}};
    handler.PinchDrag();
    EXPECT_FALSE(handler.draggingTool);
    EXPECT_NE(scene.maps.Get({5, 3}), nullptr) << "the stroke is undone";
    EXPECT_EQ(scene.maps.UndoVersion(), version);
    handler.DragEnd();
    // One call for the start and one for the end: the pinch has already ended the stroke, so the
    // DragEnd after it must not do so again.
    EXPECT_EQ(editor.tool.calls.size(), 2u) << "the stroke ends once";
    EXPECT_EQ(editor.tool.calls[0], "start 2,1");

    // With the pan tool the drag pans.
    editor.panning = true;
    handler.DragBegin(*handler.floor);
    EXPECT_FALSE(handler.draggingTool);
    handler.DragEnd();
}

// Takes the dragged thing away in mid-drag, first by a delete record and then by loading the map
// again. In both cases the handler must notice that its target is gone and send no move.
TEST_F(PointerHandlerDragTest, ARecordThatDeletesTheDraggedThingOrShowsTheMapAnewEndsTheDragWithNothingSent) {
    Entity& chest = Place("200000001", {1, 1});
    play.Select(&chest);
    PointAt({1, 1});
    handler.DragBegin(chest);
    pointer.position = ScreenOf({4, 2});
    handler.Drag();
    ChangeData remove;
    remove.Set("type", "delete");
    remove.Set("entity_id", "200000001");
    // From here on the test no longer reads the chest, only the handler and the recorded calls.
    // Both a further Drag and the DragEnd have to cope with the deleted entity.
    models.ProcessDelete(nullptr, remove);
    handler.Drag();
    handler.DragEnd();
    EXPECT_TRUE(models.calls.empty());

    Entity& other = Place("200000002", {1, 1});
    play.Select(&other);
    PointAt({1, 1});
    handler.DragBegin(other);
    pointer.position = ScreenOf({4, 2});
    handler.Drag();
    // Loads the same map id again, which is enough to end the drag even though the map has not
    // changed to another one.
    scene.maps.Load("0");
    handler.DragEnd();
    EXPECT_TRUE(models.calls.empty());
}

// Opens a palette view in a strip at the right and drops models from it on the board. A model
// remains usable after a drop, so a test can drop the same one several times.
class PaletteDropTest : public PointerHandlerDragTest {
protected:
    PaletteDropTest() { OpenView(cameras.paletteCamera, {1000, 0, 280, 800}); }

    // A model of the palette, as the palette makes it: no id, not registered.
    Entity& Model(const std::string& model, const std::string& name) {
        Entity& made = *models.PlaceNew(model);
        made.SetName(name);
        // Moved under the palette's camera before its location is recorded, so the recorded place
        // is the one in the palette.
        made.transform.localPosition = cameras.MouseWorldPosition(&cameras.paletteCamera);
        made.RecordLocation();
        return made;
    }
    void Drop(Entity& model, Vector2Int square) {
        // The centre of the palette view, so each drop begins inside it wherever the model was let
        // go before.
        PointAtScreen({1140, 400});
        DragTo(model, ScreenOf(square));
    }
};

// The board already holds its limit of one entity. Joining a stack adds no entity, so the limit
// does not apply and the count goes from 1 to 2 by a modify record.
TEST_F(PaletteDropTest, AModelDroppedOnAStackItJoinsRaisesItsCountEvenAtTheLimit) {
    Entity& stack = Place("200000001", {2, 1});
    stack.pickup = true;
    stack.SetName("Arrows");
    Entity& model = Model("chest", "Arrows");
    model.pickup = true;
    models.maxPlacedEntities = 1;
    Drop(model, {2, 1});
    EXPECT_EQ(Sent(), std::vector<std::string>{"modify count=2"});
    EXPECT_NE(model.PositionInt(), (Vector2Int{2, 1})) << "back in the palette";
    EXPECT_FALSE(model.Destroyed());
}

TEST_F(PaletteDropTest, TooManyEntitiesStopsAPlacementBeforeTheSquareIsLookedAt) {
    for (const char* id : {"200000001", "200000002", "200000003"}) {
        Place(id, {0, 0});
    }
    models.maxPlacedEntities = 3;
    Entity& model = Model("chest", "Chest");
    // The square lies off the floor and would be refused by itself. Seeing the limit's dialog and
    // not the flash message proves that the limit is checked first.
    Drop(model, {2, -1});
    EXPECT_EQ(scene.dialog.Message(), "Too many entities: 3. Limit is: 3. Delete some first and try again.");
    EXPECT_TRUE(Sent().empty());
    EXPECT_NE(scene.flash.Text(), "Space not free.");
}

TEST_F(PaletteDropTest, APlacementOnAFreeSquareSendsItsPlaceRecordAndOffTheFloorIsRefused) {
    models.maxPlacedEntities = 10;
    std::vector<std::string> placed;
    models.onPlaceCallbacks.Add([&placed](const std::string& model) { placed.push_back(model); });
    Entity& model = Model("chest", "Chest");
    Drop(model, {2, -1});
    EXPECT_EQ(scene.flash.Text(), "Space not free.");
    EXPECT_TRUE(Sent().empty());
    Drop(model, {4, 2});
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests for the prefix.
    EXPECT_EQ(sent[0].rfind("place ", 0), 0u) << sent[0];
    EXPECT_NE(sent[0].find("map_id=0"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("position=4,2"), std::string::npos) << sent[0];
    // Two drops but a single entry: the callback ran for the accepted placement and not for the
    // refused one.
    EXPECT_EQ(placed, std::vector<std::string>{"chest"});
    EXPECT_EQ(models.Count(), 0u) << "the local instance is not registered";
}

// Places the same model under two conditions that stop the record from being sent. The callback
// must stay silent for both, then run once when neither holds.
TEST_F(PaletteDropTest, APlaceRecordRefusedRunsNoPlaceCallback) {
    models.maxPlacedEntities = 10;
    std::vector<std::string> placed;
    models.onPlaceCallbacks.Add([&placed](const std::string& model) { placed.push_back(model); });
    Entity& model = Model("chest", "Chest");
    // Pairs a label for failure messages with the step that brings the refusal about.
    struct Refusal {
        const char* label;
        std::function<void()> arrange;
    };
    const std::vector<Refusal> refusals{
        {"a log still pending",
         [&] {
             scene.logs.pendingLog = testing::LogScene::MakeLog(99, {testing::LogScene::Chat("on its way")});
         }},
        {"the GM viewing as Ann",
         [&] {
             play.ShowPlayerView(scene.open.ann);
         }},
    };
    for (const Refusal& refusal : refusals) {
        refusal.arrange();
        Drop(model, {4, 2});
        EXPECT_TRUE(placed.empty()) << refusal.label;
        // Both conditions are lifted after every round, whichever was arranged, so each refusal is
        // tested alone and the last drop meets none.
        scene.logs.pendingLog.reset();
        play.ResetPlayerView();
    }
    Drop(model, {4, 2});
    EXPECT_EQ(placed, std::vector<std::string>{"chest"}) << "taken";
}

TEST_F(PaletteDropTest, ACharacterPlacedDuringInitiativeOnTheCurrentMapAsksWhetherItJoins) {
    models.maxPlacedEntities = 10;
    int placed = 0;
    models.onPlaceCallbacks.Add([&placed](const std::string&) { ++placed; });
    // Any character id here means initiative is running; "none", used further down, means it is
    // not.
    scene.open.game->current_initiative = "100000001";
    Entity& goblin = Model("goblin", "Goblin");
    // The question concerns characters only, so the test makes sure that the model is one.
    ASSERT_NE(dynamic_cast<Character*>(&goblin), nullptr);
    Drop(goblin, {4, 2});
    EXPECT_EQ(scene.dialog.Message(), "Add Goblin to initiative?");
    EXPECT_EQ(scene.dialog.Buttons(), (std::vector<std::string>{"Yes", "No", "Cancel Placing"}));
    // The third button cancels the placement itself, not just the joining, so neither a record nor
    // a callback follows.
    scene.dialog.Press(2);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(placed, 0);

    Drop(goblin, {4, 2});
    scene.dialog.Press(0);
    const std::vector<std::string> sent = Sent();
    // Stops the test if a record is absent, since the three are indexed below. Their order
    // matters: the creature is placed before the initiative order that names it.
    ASSERT_EQ(sent.size(), 3u) << "the place, then the order with it and its chat line";
    EXPECT_NE(sent[0].find("position=4,2"), std::string::npos) << "placed where it was let go: " << sent[0];
    EXPECT_EQ(sent[1].rfind("game ", 0), 0u) << sent[1];
    EXPECT_NE(sent[1].find("initiatives="), std::string::npos) << sent[1];
    EXPECT_NE(sent[2].find("entered initiative."), std::string::npos) << sent[2];

    EXPECT_EQ(placed, 1);

    // Outside initiative nothing is asked.
    scene.logs.pendingLog.reset();
    scene.open.game->current_initiative = "none";
    Drop(goblin, {3, 2});
    EXPECT_FALSE(scene.dialog.IsShowing()) << scene.dialog.Message();
    EXPECT_EQ(placed, 2);
    EXPECT_EQ(Sent().size(), 1u) << "only the place";
}

TEST_F(PaletteDropTest, TheQuestionShowsTheCreaturesNameAsWritten) {
    models.maxPlacedEntities = 10;
    scene.open.game->current_initiative = "100000001";
    // The name looks like markup. Put into the message unescaped, its tags would be read as
    // formatting and vanish from the plain text, so the comparison after parsing shows that they
    // survive as letters.
    Entity& goblin = Model("goblin", "<b>x</b>&");
    Drop(goblin, {4, 2});
    EXPECT_EQ(ui::PlainText(ui::ParseRichText(scene.dialog.Message())), "Add <b>x</b>& to initiative?");
}

} // namespace
} // namespace talemoot
