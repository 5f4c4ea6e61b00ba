/*
 * Turns taps, drags, pinches and wheel steps on the board into selections, entity moves, map tool
 * strokes and camera movement. Taps act at once, while a drag is a small state machine: DragBegin
 * fixes the camera under the pointer and picks a dragKind, Drag acts by that kind, and DragEnd
 * finishes it and clears the state through ForgetDrag. A second finger comes in through PinchDrag,
 * which takes back an entity move or stroke in progress and turns the drag into a pan. A held
 * entity is looked up again at each step, because the board may be shown anew mid-drag.
 */
#include "board/PointerHandler.h"

#include "board/CameraManager.h"
#include "board/ISelectionHandler.h"
#include "board/MapEditTool.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/PointerScreens.h"
#include "engine/Collider.h"
#include "engine/PointerSnapshot.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/EntityDetails.h"
#include "play/Indicator.h"
#include "play/MovementSquare.h"
#include "play/PlayManager.h"
#include "play/TargetSquare.h"
#include "rules/Character.h"
#include "rules/Floor.h"
#include "sync/ScreenPort.h"
#include "util/Units.h"

namespace talemoot {
namespace {

// What a tap or drag on o stands for: an indicator's marked thing (none when it marks
// nothing), else o itself.
PointerInteractable* Marked(PointerInteractable& o) {
    if (const auto* indicator = dynamic_cast<const Indicator*>(&o)) {
        return indicator->Target();
    }
    return &o;
}

// A placed thing that selection and drags act on; tiles are ground to them.
Entity* AsThing(PointerInteractable* o) {
    // The cast passes null through, so the result of Marked can be handed over unchecked.
    return dynamic_cast<Entity*>(o);
}

void Unselect() {
    if (PlayManager::instance) {
        PlayManager::instance->Unselect();
    }
}

// The floor's top lies just under the board, so that whatever stands on a square is nearer
// to the camera than the ground around it.
constexpr float floorSide = 100000;
constexpr float floorDepth = 0.1f;
constexpr float floorTop = -0.01f;

} // namespace

PointerHandler::PointerHandler()
    : SceneObject("PointerHandler") {}

PointerHandler::~PointerHandler() {
    // The callback added in Start captures this, so it must not outlive the handler. It is removed
    // only while the manager it was added to is still the current one; otherwise reloadList may
    // point at a destroyed object, so it is compared first and not followed.
    if (MapManager::instance != nullptr && MapManager::instance == reloadList) {
        reloadList->mapSwitchedCallbacks.Remove(reloadToken);
    }
}

void PointerHandler::Awake() {
    floor = &GetScene().Create<Floor>("Floor");
    // The qualified call runs the base class version even if Floor or a class between overrides
    // SetParent.
    floor->engine::SceneObject::SetParent(this);
    auto& ground = floor->AddComponent<engine::BoxCollider>();
    ground.size = {floorSide, floorDepth, floorSide};
    // The centre lies half a depth below the top: -0.01 - 0.05 = -0.06, so the box reaches from
    // -0.11 up to -0.01 and stays clear of height 0.
    ground.center = {0, floorTop - floorDepth / 2, 0};
}

void PointerHandler::Start() {
    if ((reloadList = MapManager::instance) != nullptr) {
        // Only raises a flag. HeldEntity then reports nothing for the rest of the drag, and the
        // next DragBegin lowers it again.
        reloadToken = reloadList->mapSwitchedCallbacks.Add([this] { boardReloaded = true; });
    }
}

bool PointerHandler::GmMode() {
    return PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
}

CameraManager* PointerHandler::Cameras() {
    return CameraManager::instance;
}

MapEditTool* PointerHandler::SelectedTool() {
    return MapEditing::editor != nullptr ? MapEditing::editor->SelectedTool() : nullptr;
}

MapEditTool* PointerHandler::StrokeTool() const {
    // The stored editor is only compared with the current one, never followed, so it may already
    // be gone. Once the editor has closed or been replaced, the stroke has no tool and its
    // remaining steps do nothing.
    return strokeEditor != nullptr && MapEditing::editor == strokeEditor ? strokeTool : nullptr;
}

engine::Vector2Int PointerHandler::SquareOf(engine::Vector3 point) {
    return Units::M2FT(point, {1, 1});
}

engine::Vector2Int PointerHandler::GroundSquare(const engine::Camera* camera) {
    CameraManager* cameras = Cameras();
    // Without a camera manager the answer is square 0,0, which a caller cannot tell from a real
    // hit on that square.
    return cameras != nullptr ? SquareOf(cameras->MouseWorldPosition(camera)) : engine::Vector2Int{0, 0};
}

engine::Vector2Int PointerHandler::MainSquare() {
    CameraManager* cameras = Cameras();
    return GroundSquare(cameras != nullptr ? &cameras->mainCamera : nullptr);
}

bool PointerHandler::UnderIs(const engine::Camera* camera, CameraRole role) {
    CameraManager* cameras = Cameras();
    // A null camera matches no role, so callers can pass the result of GetCameraUnderMouse or a
    // cleared draggingCamera directly.
    if (cameras == nullptr || camera == nullptr) {
        return false;
    }
    switch (role) {
    case CameraRole::main:
        return camera == &cameras->mainCamera;
    case CameraRole::palette:
        return camera == &cameras->paletteCamera;
    case CameraRole::inventory:
        return camera == &cameras->inventoryCamera;
    case CameraRole::container:
        return camera == &cameras->containerCamera;
    case CameraRole::mapEdit:
        return camera == &cameras->mapEditCamera;
    }
    return false;
}

const engine::Camera* PointerHandler::CameraUnderPointer() {
    CameraManager* cameras = Cameras();
    return cameras != nullptr ? cameras->GetCameraUnderMouse() : nullptr;
}

void PointerHandler::Diagnostic(std::string_view line) const {
    GetScene().GetLog().Log(line);
}

void PointerHandler::Click(PointerInteractable& o) {
    if (ScreensHidden::hidden) {
        return;
    }
    const engine::Camera* under = CameraUnderPointer();
    // While the map is edited, the board and the tile camera belong to the editor and end here
    // even when no tool is selected. Taps under the other cameras fall through to the ordinary
    // selection below.
    if (MapEditing::editing) {
        if (UnderIs(under, CameraRole::main)) {
            if (MapEditTool* tool = SelectedTool()) {
                tool->Click(MainSquare());
            }
            return;
        }
        if (UnderIs(under, CameraRole::mapEdit)) {
            if (auto* piece = dynamic_cast<MapPiece*>(&o); piece && MapEditing::editor) {
                MapEditing::editor->SelectModel(*piece);
            }
            return;
        }
    }
    PointerInteractable* target = Marked(o);
    Entity* entity = AsThing(target);
    if (entity == nullptr) {
        // These squares are not entities. The selection handler gets the ground point under the
        // pointer, not the square object that was hit.
        if (dynamic_cast<MovementSquare*>(target) || dynamic_cast<TargetSquare*>(target)) {
            if (selectionHandler != nullptr && Cameras() != nullptr) {
                selectionHandler->Click(
                    Units::M2FTFloats(Cameras()->MouseWorldPosition(&Cameras()->mainCamera)));
            }
        } else {
            // Reached for empty ground, for tiles and for an indicator that marks nothing.
            Unselect();
        }
        return;
    }
    PointerScreens* screens = PointerScreens::installed;
    // Comes before the selection handler, so that choosing a model in the palette is neither taken
    // as a target nor selected as a placed entity.
    if (UnderIs(under, CameraRole::palette)) {
        if (screens) {
            screens->PaletteSelect(*entity);
        }
        return;
    }
    // A true result means the handler used the tap itself, so the selection stays as it was.
    if (selectionHandler != nullptr && selectionHandler->Click(*entity)) {
        return;
    }
    if (PlayManager::instance) {
        PlayManager::instance->Select(entity);
    }
    if (screens && !screens->ActionBarShown()) {
        screens->DisplayActionPanel(*entity);
    }
}

void PointerHandler::DoubleClick(PointerInteractable& o) {
    if (MapEditing::editing) {
        if (MapManager* maps = MapManager::instance) {
            if (MapPiece* tile = maps->Get(Square(MainSquare()))) {
                tile->Rotate();
                maps->RecordUndo();
            }
        }
        return;
    }
    PointerInteractable* target = Marked(o);
    const bool onMain = UnderIs(CameraUnderPointer(), CameraRole::main);
    PlayManager* play = PlayManager::instance;
    // A second tap on the selected entity turns its details view, for the game master or when it
    // is the active entity. For others it does nothing.
    if (target != nullptr && play != nullptr && target == play->selectedEntity && onMain) {
        if ((play->IsGmMode() || target == play->activeEntity) && play->detailsView != nullptr) {
            play->detailsView->Rotate();
        }
        return;
    }
    if (onMain) {
        return;
    }
    // Away from the main camera a double tap counts as one more tap. Click checks for hidden
    // screens itself, so only the branch without a target has to check here.
    if (target != nullptr) {
        Click(*target);
    } else if (!ScreensHidden::hidden) {
        Unselect();
    }
}

void PointerHandler::DragBegin(PointerInteractable& o) {
    // Drops whatever an earlier drag left behind, so that no handle or tool from it leaks into
    // this one.
    ForgetDrag();
    CameraManager* cameras = Cameras();
    draggingCamera = cameras != nullptr ? cameras->GetCameraUnderMouse() : nullptr;
    if (draggingCamera != nullptr) {
        lastPos = cameras->MouseWorldPosition(draggingCamera);
    }
    boardReloaded = false;
    // Panning is the fallback: it stays in force unless an entity or a tool claims the drag below.
    dragKind = DragKind::pan;
    PointerInteractable* target = Marked(o);
    if (dynamic_cast<MapPiece*>(target) && GmMode() && UnderIs(draggingCamera, CameraRole::mapEdit)) {
        ScreenPort::Get().HideActionPanel();
        return;
    }
    // CanDrag reads draggingCamera, so the camera has to be set before this. An entity that may
    // not be dragged does not stop the gesture, which goes on to a stroke or a pan.
    if (auto* entity = dynamic_cast<Entity*>(target); entity && CanDrag(*entity)) {
        DragBeginEntity(*entity);
        return;
    }
    const engine::PointerSnapshot& pointer = engine::PointerSnapshot::Current();
    const bool pressed = pointer.primaryDown || !pointer.touches.empty();
    const bool panning = MapEditing::editor != nullptr && MapEditing::editor->Panning();
    if (MapEditing::editing && !panning && pressed && UnderIs(draggingCamera, CameraRole::main)) {
        draggingTool = true;
        dragKind = DragKind::tool;
        // Read before DragStart, so that an undo step recorded at any point of the stroke shows up
        // as a changed version when PinchDrag compares.
        draggingToolStartVersion = MapManager::instance ? MapManager::instance->UndoVersion() : 0;
        strokeEditor = MapEditing::editor;
        strokeTool = SelectedTool();
        // With no tool selected the kind is still tool, so the drag does nothing instead of moving
        // the camera.
        if (strokeTool != nullptr) {
            strokeTool->DragStart(GroundSquare(draggingCamera));
        }
        return;
    }
    if (UnderIs(draggingCamera, CameraRole::palette) && PointerScreens::installed) {
        PointerScreens::installed->PaletteUnselect();
    }
}

bool PointerHandler::CanDrag(const Entity& entity) const {
    const bool gm = GmMode();
    if (gm && UnderIs(draggingCamera, CameraRole::palette)) {
        return true;
    }
    if (const PlayManager* play = PlayManager::instance; play && &entity == play->selectedEntity) {
        if (gm) {
            return true;
        }
        const Character* acting = play->ActiveCharacter();
        // A player may push the selected thing only when the active character stands next to it
        // and can manage its whole weight. A weight equal to PushDragLift still passes, and a
        // character cannot push itself.
        if (acting && acting != &entity && entity.Movable() && entity.Adjacent(*acting) &&
            entity.TotalWeight() <= acting->PushDragLift()) {
            return true;
        }
    }
    return UnderIs(draggingCamera, CameraRole::inventory) || UnderIs(draggingCamera, CameraRole::container);
}

void PointerHandler::DragBeginEntity(Entity& entity) {
    dragging = engine::ObjectHandle<Entity>(&entity);
    dragKind = DragKind::entity;
    // An entity that is not instantiated is a palette model, so dragging it also selects it there.
    if (!entity.Instantiated() && PointerScreens::installed) {
        PointerScreens::installed->PaletteSelect(entity);
    }
    ScreenPort::Get().HideActionPanel();
}

void PointerHandler::Drag() {
    switch (dragKind) {
    case DragKind::entity:
        // If the entity is gone the drag stays an entity drag and does nothing; it does not turn
        // into a pan under the user's finger.
        if (Entity* entity = HeldEntity()) {
            DragEntity(*entity);
        }
        return;
    case DragKind::tile:
        if (MapPiece* tile = draggingTile.Get(); tile && !boardReloaded && Cameras()) {
            tile->transform.localPosition = Cameras()->CameraUnderWorldPositon();
        }
        return;
    default:
        break;
    }
    if (draggingCamera == nullptr) {
        Diagnostic("dragging camera was null");
        return;
    }
    if (dragKind == DragKind::tool) {
        if (MapEditTool* tool = StrokeTool()) {
            tool->Drag(GroundSquare(draggingCamera));
        }
        return;
    }
    Pan();
}

// Needs a live camera manager and a draggingCamera. If the point held was x = 5 and the pointer is
// now over x = 7, d is -2: the camera moves by -2, the pointer is over 5 again, and lastPos
// becomes 7 - 2 = 5. Height is left out, so panning never raises or lowers the camera.
void PointerHandler::Pan() {
    Cameras()->movedByHand = true;
    const engine::Vector3 p = Cameras()->MouseWorldPosition(draggingCamera);
    engine::Vector3 d = lastPos - p;
    d.y = 0;
    draggingCamera->position += d;
    lastPos = p + d;
}

void PointerHandler::DragEntity(Entity& entity) {
    CameraManager* cameras = Cameras();
    if (cameras == nullptr) {
        return;
    }
    entity.transform.localPosition = cameras->CameraUnderWorldPositon();
    // Things that cannot be picked up get no arrow, as they do not go into containers or stacks by
    // hand.
    if (!entity.Pickup()) {
        return;
    }
    Entity* hover = MouseHoverEntity();
    const bool overPalette = UnderIs(cameras->GetCameraUnderMouse(), CameraRole::palette);
    const bool into = hover != nullptr && !overPalette && (hover->container || hover->CanStack(entity));
    if (arrow == nullptr) {
        return;
    }
    if (into) {
        arrow->Indicate(hover);
    } else {
        arrow->Hide();
    }
}

void PointerHandler::DragEnd() {
    const DragKind kind = dragKind;
    switch (kind) {
    case DragKind::entity:
        if (Entity* entity = HeldEntity()) {
            DragEndEntity(*entity);
        }
        // Hidden even when the entity has gone, or the arrow would stay on the last thing hovered
        // over.
        if (arrow) {
            arrow->Hide();
        }
        break;
    case DragKind::tile:
        if (MapPiece* tile = draggingTile.Get(); tile && !boardReloaded) {
            DragEndMapPiece(*tile);
        }
        break;
    case DragKind::tool:
        draggingTool = false;
        if (MapEditTool* tool = StrokeTool()) {
            tool->DragEnd(GroundSquare(draggingCamera));
        }
        break;
    case DragKind::pan:
    case DragKind::none:
        if (draggingCamera != nullptr && Cameras() != nullptr) {
            Cameras()->CheckCameraOutOfRange(draggingCamera);
        }
        break;
    }
    ForgetDrag();
}

Entity* PointerHandler::HeldEntity() const {
    // The handle alone is not enough: after the board is shown anew, an object that still exists
    // may be stale.
    return boardReloaded ? nullptr : dragging.Get();
}

// Leaves boardReloaded and lastPos alone; DragBegin sets those afresh.
void PointerHandler::ForgetDrag() {
    draggingCamera = nullptr;
    dragging = {};
    draggingTile = {};
    draggingTool = false;
    dragKind = DragKind::none;
    strokeTool = nullptr;
    strokeEditor = nullptr;
}

void PointerHandler::Pinch(float ratio) {
    if (Cameras()) {
        Cameras()->movedByHand = true;
        Cameras()->ZoomPercent(ratio);
    }
}

void PointerHandler::PinchDrag() {
    if (draggingCamera == nullptr || Cameras() == nullptr) {
        Diagnostic("dragging camera was null");
        return;
    }
    // Taken before Pan moves the camera, so the stroke ends on the square the pointer is over now.
    const engine::Vector3 p = Cameras()->MouseWorldPosition(draggingCamera);
    if (dragKind == DragKind::entity) {
        if (Entity* entity = HeldEntity()) {
            entity->ResetLocation();
        }
        if (arrow) {
            arrow->Hide();
        }
        dragging = {};
    }
    if (dragKind == DragKind::tool) {
        draggingTool = false;
        if (MapEditTool* tool = StrokeTool()) {
            tool->DragEnd(SquareOf(p));
        }
        // Ending the stroke may have recorded an undo step. If the version is 4 at the start and
        // differs now, the stroke is undone; if it is still 4, an undo would take back some
        // earlier edit instead.
        if (MapManager* maps = MapManager::instance;
            maps && maps->UndoVersion() != draggingToolStartVersion) {
            maps->Undo();
        }
    }
    if (dragKind == DragKind::tile) {
        if (MapPiece* tile = draggingTile.Get()) {
            tile->ResetLocationPlus();
        }
        draggingTile = {};
    }
    // From here on later two-finger events go straight to Pan, and DragEnd closes a pan instead of
    // dropping anything. lastPos still holds the point from DragBegin, so the first step brings
    // that point under the pointer.
    dragKind = DragKind::pan;
    Pan();
}

void PointerHandler::PinchRotate(float diff) {
    // Turns the board only during a drag that began under the main camera; after DragEnd
    // draggingCamera is null and nothing turns.
    if (CameraManager* cameras = Cameras(); cameras && UnderIs(draggingCamera, CameraRole::main)) {
        cameras->movedByHand = true;
        cameras->Orbit(cameras->mainCamera, diff);
    }
}

void PointerHandler::ThreeDrag(engine::Vector2 diff) {
    if (CameraManager* cameras = Cameras()) {
        cameras->movedByHand = true;
        // Orbits around the ground point under the pointer and, unlike PinchRotate, needs no drag
        // in progress.
        cameras->Orbit(cameras->mainCamera, cameras->MouseWorldPosition(&cameras->mainCamera), diff);
    }
}

void PointerHandler::Scroll(float amount) {
    if (Cameras()) {
        Cameras()->movedByHand = true;
        Cameras()->Zoom(amount);
    }
}

} // namespace talemoot
