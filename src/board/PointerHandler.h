#pragma once

#include "engine/ObjectHandle.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Vector.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

namespace engine {
class Camera;
}

class CameraManager;
class Entity;
class Indicator;
class ISelectionHandler;
class MapManager;
class MapEditTool;
class MapEditorPort;
class MapPiece;
class PointerInteractable;
class Floor;

// The one receiver of what the board's pointer targets make of their events. A tap selects, a
// drag moves an entity, strokes the selected map tool or pans; two fingers pan, zoom and turn
// the board, three orbit it, and the wheel zooms. Which camera is under the pointer decides
// what a gesture means. Shared state changes only through the records it sends.
class PointerHandler : public engine::SceneObject, public engine::Singleton<PointerHandler> {
public:
    PointerHandler();
    ~PointerHandler() override;

    virtual void Click(PointerInteractable& o);
    virtual void DoubleClick(PointerInteractable& o);
    virtual void DragBegin(PointerInteractable& o);
    virtual void Drag();
    virtual void DragEnd();
    // A two-finger pan, on every two-finger event.
    virtual void PinchDrag();
    // Above 1 when the fingers moved together.
    virtual void Pinch(float ratio);
    // Degrees, -90 to 90.
    virtual void PinchRotate(float diff);
    virtual void ThreeDrag(engine::Vector2 diff);
    virtual void Scroll(float amount);

    // The entity under the pointer, the dragged one left out; none without a camera there.
    Entity* MouseHoverEntity() const;
    bool CanDrag(const Entity& entity) const;

    // Shown over what a dragged entity would go into; set in the scene.
    Indicator* arrow = nullptr;
    ISelectionHandler* selectionHandler = nullptr;
    // The world point under the pointer at the previous step of a pan.
    engine::Vector3 lastPos{0, 0, 0};
    // The drag in progress. The entity and the tile are held by handles: a record applied
    // mid-drag may delete them, and the drag then ends with nothing sent.
    engine::ObjectHandle<Entity> dragging;
    engine::ObjectHandle<MapPiece> draggingTile;
    engine::Camera* draggingCamera = nullptr;
    bool draggingTool = false;
    std::size_t draggingToolStartVersion = 0;

    // The empty ground under the board, so that taps and drags there have a target.
    Floor* floor = nullptr;

protected:
    // Lays the floor under the board.
    void Awake() override;
    // Listens for the board being shown anew.
    void Start() override;

private:
    // What the drag in progress is; the handles above say whether its object is still there.
    enum class DragKind { none, entity, tile, tool, pan };
    enum class CameraRole { main, palette, inventory, container, mapEdit };

    void DragBeginEntity(Entity& entity);
    void DragEntity(Entity& entity);
    void DragEndEntity(Entity& entity);
    void DragEndMapPiece(MapPiece& tile);
    void BoardMove(Entity& entity);
    void PaletteDrop(Entity& model);
    void IncrementStack(Entity& stack);
    void PlaceItem(Entity& model, Entity* holder);
    void DoPlaceItem(const std::string& model, Entity* holder, engine::Vector3 worldPosition,
                     engine::Vector2Int square, bool addToInitiative);
    // Moves draggingCamera so that the point first touched stays under the pointer.
    void Pan();
    // The dragged entity, unless it is gone or the board was shown anew since the drag began.
    Entity* HeldEntity() const;
    void ForgetDrag();
    void Diagnostic(std::string_view line) const;

    static bool GmMode();
    static CameraManager* Cameras();
    static const engine::Camera* CameraUnderPointer();
    static bool UnderIs(const engine::Camera* camera, CameraRole role);
    static MapEditTool* SelectedTool();
    // The tool the stroke in progress began with, while its editor lives: the stroke's moves and
    // lift reach it whatever is selected, or closed, meanwhile.
    MapEditTool* StrokeTool() const;
    // The square of the camera's ground point under the pointer.
    static engine::Vector2Int GroundSquare(const engine::Camera* camera);
    static engine::Vector2Int MainSquare();
    static engine::Vector2Int SquareOf(engine::Vector3 point);

    DragKind dragKind = DragKind::none;
    MapEditTool* strokeTool = nullptr;
    MapEditorPort* strokeEditor = nullptr;
    // Set when the map is shown anew during a drag: what the drag holds may be stale.
    bool boardReloaded = false;
    MapManager* reloadList = nullptr;
    std::uint64_t reloadToken = 0;
};

} // namespace talemoot
