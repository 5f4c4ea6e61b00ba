/*
 * Sets up a floored board under the main camera and drives the pointer handler through the shared
 * pointer snapshot. Squares become screen pixels in ScreenOf, PointAt puts the snapshot there, and
 * DragTo walks it through a whole drag. Place adds things by way of a record, then refreshes the
 * map and runs a frame.
 */
#include "support/PointerBoard.h"

#include "rules/Entity.h"

namespace talemoot::testing {

PointerBoard::PointerBoard() {
    cameras.mainCamera.viewport = {0, 0, 1000, 800};
    scene.maps.DelayedLoad("0", true);
    scene.Frames(1);
    for (int32_t x = 0; x < 6; ++x) {
        for (int32_t y = 0; y < 4; ++y) {
            scene.maps.SetBasic({x, y}, "floor", true);
        }
    }
    // The floor is the map as loaded: the first undo step goes back to it.
    scene.maps.RecordUndo();
    scene.maps.ClearUndos();
    models.MapUpdated();
    models.RefreshMap();
    cameras.FocusOn(engine::Vector2Int{3, 2});
    play.detailsView = &details;
    scene.Frames(1);
}

PointerBoard::~PointerBoard() {
    // The snapshot and these flags are shared beyond the fixture, so they are reset here; a
    // MapEditing::editor left set could point at an editor that is gone.
    pointer = {};
    MapEditing::editing = false;
    MapEditing::editor = nullptr;
    ScreensHidden::hidden = false;
}

engine::Vector2 PointerBoard::ScreenOf(engine::Vector2Int square) const {
    const engine::Vector3 screen = cameras.mainCamera.WorldToScreenPoint(Units::FT2M(square, {1, 1}));
    return {screen.x, screen.y};
}

void PointerBoard::PointAtScreen(engine::Vector2 screen) {
    // Starts from a blank snapshot, so no button or movement of an earlier step carries over.
    pointer = {};
    pointer.position = screen;
}

void PointerBoard::PointAt(engine::Vector2Int square) {
    PointAtScreen(ScreenOf(square));
}

Entity& PointerBoard::Place(const std::string& id, engine::Vector2Int square, const std::string& model) {
    ChangeData record = LogScene::Place(id, model);
    record.Set("position", square);
    models.ProcessPlace(record);
    Entity& entity = *models.GetEntity(id);
    // Taller than the floor's tiles, as a thing on the board stands.
    entity.minColliderSize = {0.5f, 0.8f, 0.5f};
    models.MapUpdated();
    models.RefreshMap();
    scene.Frames(1);
    return entity;
}

// The drag begins before the pointer moves, so the handler sees the starting position first. From
// (100, 100) to (300, 200) it then gets a drag at (200, 150) and one at the target, where the
// button is let go before DragEnd.
void PointerBoard::DragTo(PointerInteractable& o, engine::Vector2 screen) {
    pointer.primaryDown = true;
    handler.DragBegin(o);
    const engine::Vector2 from = pointer.position;
    pointer.position = (from + screen) / 2.0f;
    handler.Drag();
    pointer.position = screen;
    handler.Drag();
    pointer.primaryDown = false;
    handler.DragEnd();
}

void PointerBoard::OpenView(engine::Camera& camera, engine::Rect viewport) {
    camera.active = true;
    camera.viewport = viewport;
}

} // namespace talemoot::testing
