/*
 * Drives one PointerHandler through taps, double taps, drags and finger gestures, and checks what
 * becomes of the selection, the map and the cameras. Most tests place the pointer first and then
 * call the handler directly, because the outcome depends on where the pointer is as well as on the
 * thing handed in. The play state, panels, cameras and editor belong to the fixture, so within a
 * test each step starts from what the step before it left. The last test calls no handler method
 * itself: it feeds pointer frames to a PointerDispatcher and watches the selection.
 */
#include "board/PointerHandler.h"

#include "engine/PointerDispatcher.h"
#include "play/Indicator.h"
#include "play/MovementSquare.h"
#include "rules/Floor.h"
#include "support/PointerBoard.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace talemoot {
namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

class PointerHandlerTest : public testing::PointerBoard {};

TEST_F(PointerHandlerTest, ATapSelectsUnlessAToolTakesItAndShowsThePanelUnlessAnActionBarIsUp) {
    Entity& chest = Place("200000001", {2, 1});
    // One tool serves all the rows, so what it records adds up over the loop and can be counted
    // after it.
    testing::RecordingSelection tool;
    struct Case {
        const char* label;
        ISelectionHandler* installed;
        bool toolTakes;
        bool actionBar;
        bool selected;
        bool panel;
    };
    for (const Case c : {Case{"no tool", nullptr, false, false, true, true},
                         {"a tool that takes it", &tool, true, false, false, false},
                         {"a tool that lets it go", &tool, false, false, true, true},
                         {"an action bar up", nullptr, false, true, true, false}}) {
        // Each row must start with nothing selected and both panels down. The first row selects
        // the chest, so without this the second row, which expects no selection, would fail on
        // what was left over.
        play.Unselect();
        actionPanel.Hide();
        actionBar.Hide();
        if (c.actionBar) {
            actionBar.Show("Moving.", {});
        } else {
            actionBar.CancelClick();
        }
        tool.takes = c.toolTakes;
        handler.selectionHandler = c.installed;
        PointAt({2, 1});
        handler.Click(chest);
        // Comparing the result with the expected flag tests both ways: a chest selected where it
        // should not be fails just as a missing selection does.
        EXPECT_EQ(play.selectedEntity == &chest, c.selected) << c.label;
        EXPECT_EQ(actionPanel.Shown() == &chest, c.panel) << c.label;
    }
    // Two rows install the tool and it records the chest in both, so it is offered the entity even
    // when it lets the tap go on to select.
    EXPECT_EQ(tool.entities.size(), 2u);

    // While the screens are hidden a tap changes nothing.
    handler.selectionHandler = nullptr;
    // The selection is emptied first, so that a null selection afterwards shows the tap did
    // nothing.
    play.Unselect();
    ScreensHidden::hidden = true;
    handler.Click(chest);
    EXPECT_EQ(play.selectedEntity, nullptr);
    handler.Click(*handler.floor);
}

TEST_F(PointerHandlerTest, MarkersStandForWhatTheyMarkAndBareGroundUnselects) {
    Entity& chest = Place("200000001", {2, 1});
    auto& marker = scene.env.scene.Create<Indicator>("marker");
    marker.Indicate(&chest);
    // This indicator is never told what to mark, so a tap on it acts like a tap on bare ground and
    // clears the selection.
    auto& unmarked = scene.env.scene.Create<Indicator>("unmarked");
    auto& square = scene.env.scene.Create<MovementSquare>("square");

    handler.Click(marker);
    EXPECT_EQ(play.selectedEntity, &chest);
    handler.Click(unmarked);
    EXPECT_EQ(play.selectedEntity, nullptr);

    // A movement square without a tool changes nothing; with one, the tool gets the point.
    play.Select(&chest);
    PointAt({4, 2});
    handler.Click(square);
    EXPECT_EQ(play.selectedEntity, &chest);
    testing::RecordingSelection tool;
    handler.selectionHandler = &tool;
    handler.Click(square);
    // The tool receives a point on the ground, not a square: with the pointer at square {4, 2} it
    // gets (4.5, 2.5), the middle of that square.
    ASSERT_EQ(tool.positions.size(), 1u);
    EXPECT_NEAR(tool.positions[0].x, 4.5f, 1e-3);
    EXPECT_NEAR(tool.positions[0].y, 2.5f, 1e-3);
    EXPECT_EQ(play.selectedEntity, &chest);

    // No line of the test takes the tool away before this tap, and the floor still unselects the
    // chest.
    handler.Click(*handler.floor);
    EXPECT_EQ(play.selectedEntity, nullptr);
}

TEST_F(PointerHandlerTest, ADoubleTapOnTheSelectedEntityTurnsItInTheDetailsForTheGmOrItsOwner) {
    Entity& chest = Place("200000001", {2, 1});
    play.Select(&chest);
    ASSERT_EQ(details.entity, &chest);
    PointAt({2, 1});
    // The screens' hidden flag is not asked.
    ScreensHidden::hidden = true;
    // A double tap adds a quarter turn, here from 0 to 90. The entity, the panel's row and the
    // unsaved mark all change, while nothing is sent.
    handler.DoubleClick(chest);
    EXPECT_EQ(chest.Angle(), 90);
    EXPECT_EQ(panel.Row("angle"), "90");
    EXPECT_TRUE(details.changes);
    EXPECT_TRUE(Sent().empty()) << "an unsaved edit";

    // A player turns only the entity they act for.
    ScreensHidden::hidden = false;
    scene.open.SignInAs(scene.open.ann);
    handler.DoubleClick(chest);
    EXPECT_EQ(chest.Angle(), 90);
    play.SetActiveEntity(&chest);
    // The chest is now both Ann's active entity and the selected one, so the next double tap turns
    // it from 90 to 180. The one before, made without an active entity, left it at 90.
    play.Select(&chest);
    handler.DoubleClick(chest);
    EXPECT_EQ(chest.Angle(), 180);

    // Off the main camera a double tap is a tap; on it, a double tap elsewhere does nothing.
    Entity& other = Place("200000002", {4, 1});
    PointAt({4, 1});
    handler.DoubleClick(other);
    EXPECT_EQ(play.selectedEntity, &chest);
    // This point lies outside the main camera's view, so the double tap on the floor counts as a
    // single tap and unselects.
    PointAtScreen({1200, 100});
    handler.DoubleClick(*handler.floor);
    EXPECT_EQ(play.selectedEntity, nullptr);
}

TEST_F(PointerHandlerTest, MapEditingTapsAndDoubleTapsGoToTheToolAndTheSquareUnderThePointer) {
    MapEditing::editing = true;
    MapEditing::editor = &editor;
    PointAt({2, 1});
    handler.Click(*handler.floor);
    EXPECT_EQ(editor.tool.calls, std::vector<std::string>{"click 2,1"});

    const std::size_t version = scene.maps.UndoVersion();
    handler.DoubleClick(*handler.floor);
    // The handler was given only the floor; the square to turn, {2, 1}, comes from the pointer.
    EXPECT_EQ(scene.maps.Get({2, 1})->Angle(), 90);
    EXPECT_EQ(scene.maps.UndoVersion(), version + 1);
    scene.maps.Set({5, 3}, std::nullopt);
    PointAt({5, 3});
    // The version is read after the square is emptied, so that a step recorded by the emptying
    // itself cannot be mistaken for one made by the double tap.
    const std::size_t emptied = scene.maps.UndoVersion();
    handler.DoubleClick(*handler.floor);
    EXPECT_EQ(scene.maps.UndoVersion(), emptied) << "no undo step for an empty square";

    // On the map-edit camera a tapped tile becomes the brush.
    OpenView(cameras.mapEditCamera, {1000, 0, 280, 400});
    PointAtScreen({1100, 200});
    MapPiece& tile = *scene.maps.Get({1, 1});
    handler.Click(tile);
    EXPECT_EQ(editor.selected, &tile);
    // The count is still the one from the first tap on the floor: picking a brush does not also
    // click the tool.
    EXPECT_EQ(editor.tool.calls.size(), 1u);
}

TEST_F(PointerHandlerTest, ADragOnTheGroundPansSoThePointTouchedStaysUnderThePointer) {
    PointAt({1, 1});
    const Vector3 touched = cameras.MouseWorldPosition(&cameras.mainCamera);
    pointer.primaryDown = true;
    handler.DragBegin(*handler.floor);
    // The two moves add up to (210, -60) pixels. The ground point is compared only after both, so
    // an error that built up from move to move would show.
    pointer.position += Vector2{150, -80};
    handler.Drag();
    pointer.position += Vector2{60, 20};
    handler.Drag();
    const Vector3 under = cameras.MouseWorldPosition(&cameras.mainCamera);
    EXPECT_NEAR(under.x, touched.x, 1e-3);
    EXPECT_NEAR(under.z, touched.z, 1e-3);
    EXPECT_TRUE(cameras.movedByHand) << "the board's fit gives way";
    handler.DragEnd();

    // A drag begun where no camera is moves nothing.
    const Vector3 before = cameras.mainCamera.position;
    PointAtScreen({1200, 100});
    handler.DragBegin(*handler.floor);
    // The pointer goes back over the board in mid-drag, yet the main camera stays put: what a drag
    // moves is settled where it begins.
    pointer.position = {500, 400};
    handler.Drag();
    handler.PinchDrag();
    EXPECT_EQ(cameras.mainCamera.position, before);
    EXPECT_TRUE(scene.env.Logged("dragging camera was null"));
    handler.DragEnd();
}

TEST_F(PointerHandlerTest, FingersAndTheWheelZoomTurnAndOrbitTheCameraUnderThePointer) {
    engine::Camera& main = cameras.mainCamera;
    PointAt({2, 1});
    const Vector3 position = main.position;
    // A pinch of 0.5 halves the orthographic size, and the camera keeps its place.
    handler.Pinch(0.5f);
    EXPECT_FLOAT_EQ(main.orthographicSize, cameras.defaultZoomMain / 2);
    EXPECT_EQ(main.position, position) << "a pinch moves no camera";

    const Vector3 under = cameras.MouseWorldPosition(&main);
    // One wheel step multiplies the size by 1 + scrollSpeed. The ground point under the pointer is
    // read before and after, since a wheel zoom has to hold it still.
    handler.Scroll(1);
    EXPECT_FLOAT_EQ(main.orthographicSize, cameras.defaultZoomMain / 2 * (1 + cameras.scrollSpeed));
    const Vector3 still = cameras.MouseWorldPosition(&main);
    EXPECT_NEAR(still.x, under.x, 1e-4);
    EXPECT_NEAR(still.z, under.z, 1e-4);

    // Turning two fingers turns the board only when the drag began on it.
    const float yaw = engine::EulerAngles(main.rotation).y;
    OpenView(cameras.inventoryCamera, {1000, 0, 280, 400});
    PointAtScreen({1100, 100});
    handler.DragBegin(*handler.floor);
    handler.PinchRotate(30);
    // This drag began over the inventory camera, so twisting by 30 degrees leaves the main
    // camera's yaw alone.
    EXPECT_NEAR(engine::EulerAngles(main.rotation).y, yaw, 1e-3);
    handler.DragEnd();
    PointAt({2, 1});
    handler.DragBegin(*handler.floor);
    handler.PinchRotate(30);
    // Yaw angles wrap round, so the difference is passed through SignedAngle before it is compared
    // with 30.
    EXPECT_NEAR(engine::SignedAngle(engine::EulerAngles(main.rotation).y - yaw), 30, 1e-2);
    handler.DragEnd();

    // Three fingers orbit about the ground point under them, from any camera.
    const Vector3 pivot = cameras.MouseWorldPosition(&main);
    const float distance = glm::length(main.position - pivot);
    handler.ThreeDrag({40, 0});
    // The yaw is measured from before the twist, so the expected turn is the 30 degrees already
    // made plus 40 pixels times orbitSpeed.
    EXPECT_NEAR(engine::SignedAngle(engine::EulerAngles(main.rotation).y - yaw), 30 + 40 * cameras.orbitSpeed,
                1e-2);
    // An orbit changes direction only; a changed distance to the pivot would mean that the camera
    // also slid or zoomed.
    EXPECT_NEAR(glm::length(main.position - pivot), distance, 1e-3);
}

TEST_F(PointerHandlerTest, ThePointerDispatcherReachesTheHandlerThroughEntitiesAndTheFloor) {
    Entity& chest = Place("200000001", {2, 1});
    engine::PointerDispatcher dispatcher;
    dispatcher.cameras.assign(cameras.cameras.begin(), cameras.cameras.end());
    double now = 10;
    // A tap is one frame with the button down and one 0.05 seconds later with it up. The time then
    // moves on by a second before the next press, so the presses come at 11 and 12.05 and stay
    // well apart.
    const auto tap = [&](Vector2 at) {
        PointAtScreen(at);
        pointer.primaryDown = true;
        dispatcher.Frame(scene.env.scene, pointer, now += 1);
        pointer.primaryDown = false;
        dispatcher.Frame(scene.env.scene, pointer, now += 0.05);
        scene.env.clock.Advance(1);
    };
    tap(ScreenOf({2, 1}));
    EXPECT_EQ(play.selectedEntity, &chest);
    tap(ScreenOf({4, 3}));
    EXPECT_EQ(play.selectedEntity, nullptr) << "bare floor unselects";
}

} // namespace
} // namespace talemoot
