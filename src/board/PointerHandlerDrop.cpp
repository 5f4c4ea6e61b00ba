/*
 * Decides what happens when a dragged entity or palette model is let go. DragEndEntity weighs the
 * camera the drag began under, the entity under the pointer and the camera there now, then asks
 * ModelManager to stack, move, drop or pick up, or puts the entity back. Palette models take their
 * own path: PaletteDrop finds a holder or a board square, PlaceItem checks the rules and may ask
 * about initiative, and DoPlaceItem builds a short-lived instance whose saved record is sent.
 * Positions have to be read before the dragged object is reset, since they come from where it was
 * let go.
 */
#include "board/CameraManager.h"
#include "board/Map.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "board/PointerHandler.h"
#include "board/PointerScreens.h"
#include "engine/Collider.h"
#include "engine/PointerDispatcher.h"
#include "engine/PointerSnapshot.h"
#include "engine/Scene.h"
#include "play/Indicator.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "rules/EquipmentPack.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"
#include "util/NumberText.h"

namespace talemoot {
namespace {

void Flash(std::string_view text) {
    ScreenPort::Get().Flash(text);
}

// Null both when no screens are installed and when no container is open.
Entity* OpenContainer() {
    return PointerScreens::installed != nullptr ? PointerScreens::installed->OpenContainer() : nullptr;
}

// The entity an object belongs to: itself or the nearest one above it.
Entity* OwningEntity(engine::SceneObject* object) {
    // The ray may hit a part below the entity, so the search climbs the parents until it finds
    // one. Scenery without an entity above it gives null.
    for (engine::SceneObject* at = object; at != nullptr; at = at->Parent()) {
        if (auto* entity = dynamic_cast<Entity*>(at)) {
            return entity;
        }
    }
    return nullptr;
}

} // namespace

Entity* PointerHandler::MouseHoverEntity() const {
    CameraManager* cameras = Cameras();
    const engine::Camera* camera = cameras != nullptr ? cameras->GetCameraUnderMouse() : nullptr;
    if (camera == nullptr) {
        return nullptr;
    }
    // The dragged entity and everything it holds are left out, as if their shapes were off.
    const Entity* held = dragging.Get();
    const engine::Ray ray = camera->ScreenPointToRay(engine::PointerSnapshot::Current().position);
    const std::optional<engine::RaycastHit> hit =
        engine::Raycast(GetScene(), *camera, ray, [held](const engine::SceneObject& object) {
            // Walks up from the hit object and rejects it if the held entity is on the way.
            // Otherwise the ray would stop at the dragged thing itself, which follows the pointer.
            // With nothing held the loop does not run.
            for (const engine::SceneObject* at = &object; held != nullptr && at != nullptr;
                 at = at->Parent()) {
                if (at == held) {
                    return false;
                }
            }
            // Entities also report their own ancestors, so one that counts the held entity among
            // them is rejected even if the walk above did not meet it.
            const auto* entity = dynamic_cast<const Entity*>(&object);
            return held == nullptr || entity == nullptr || !entity->AncestorsIncludes(*held);
        });
    return hit ? OwningEntity(hit->object) : nullptr;
}

void PointerHandler::DragEndEntity(Entity& entity) {
    CameraManager* cameras = Cameras();
    ModelManager* models = ModelManager::instance;
    // BoardMove, PaletteDrop and PlaceItem use these instances without checking them again, so
    // this test has to stay ahead of those calls.
    if (cameras == nullptr || models == nullptr) {
        entity.ResetLocation();
        return;
    }
    // Handled first because a palette model is not a placed entity: it must never be moved or
    // stacked itself, only used as the pattern for a new one.
    if (UnderIs(draggingCamera, CameraRole::palette)) {
        PaletteDrop(entity);
        return;
    }
    // What lies under the pointer wins over the camera rules below. Stacking is tried before
    // containers, and an entity that is not instantiated, such as a palette model, is no target.
    if (Entity* hover = MouseHoverEntity(); hover && hover->Instantiated()) {
        if (hover->CanStack(entity)) {
            entity.ResetLocationPlus();
            models->Stack(entity, *hover);
            return;
        }
        if (hover->container) {
            entity.ResetLocationPlus();
            models->MoveTo(entity, *hover);
            return;
        }
    }
    const engine::Camera* under = cameras->GetCameraUnderMouse();
    if (UnderIs(draggingCamera, CameraRole::inventory)) {
        if (UnderIs(under, CameraRole::main)) {
            // The square is read while the entity still lies where it was let go, so the reset has
            // to come after this call.
            models->Drop(entity, entity.PositionInt());
            entity.ResetLocationPlus();
        } else if (Entity* container = OpenContainer(); container && UnderIs(under, CameraRole::container)) {
            models->MoveTo(entity, *container);
            entity.ResetLocationPlus();
        } else {
            entity.ResetLocation();
        }
        return;
    }
    if (UnderIs(draggingCamera, CameraRole::container)) {
        if (UnderIs(under, CameraRole::inventory)) {
            models->Pickup(entity);
            entity.ResetLocationPlus();
        } else if (under == nullptr) {
            // Let go where there is no camera at all, so there is no square to name and nullopt is
            // passed.
            models->Drop(entity, std::nullopt);
            entity.ResetLocationPlus();
        } else {
            entity.ResetLocation();
        }
        return;
    }
    if (UnderIs(draggingCamera, CameraRole::main) && UnderIs(under, CameraRole::inventory)) {
        models->Pickup(entity);
        entity.ResetLocationPlus();
    } else if (UnderIs(under, CameraRole::main)) {
        BoardMove(entity);
    } else {
        entity.ResetLocation();
    }
}

void PointerHandler::BoardMove(Entity& entity) {
    ModelManager& models = *ModelManager::instance;
    if (!entity.Instantiated()) {
        ErrorLogger::Log("entity without id dragged: " + entity.Name() + " from camera:" +
                             (draggingCamera != nullptr ? draggingCamera->Name() : std::string("null")),
                         true);
        entity.ResetLocation();
        return;
    }
    // Both the target and the free test use the place of release. The reset that follows moves the
    // entity back, and PositionInt then gives its old square.
    const engine::Vector2Int target = entity.PositionInt();
    const bool free = models.IsSpotFree(target, entity.ActualSize(), &entity, nullptr, false);
    entity.ResetLocation();
    // Let go on the square it came from, say picked up and released on 3,4: nothing is sent and no
    // question is asked, even if the spot does not count as free.
    if (entity.PositionInt() == target) {
        return;
    }
    if (free) {
        entity.ResetLocationPlus();
        models.Move(entity, target);
    } else if (GmMode()) {
        // The entity is already back on its old square while the question is open. The answer may
        // come after it was deleted, so the callback holds a handle and looks up the manager
        // again.
        ScreenPort::Get().Confirm("Space is not free, move anyway?",
                                  [held = engine::ObjectHandle<Entity>(&entity), target] {
                                      Entity* moved = held.Get();
                                      if (moved != nullptr && ModelManager::instance != nullptr) {
                                          moved->ResetLocationPlus();
                                          ModelManager::instance->Move(*moved, target);
                                      }
                                  });
    } else {
        Flash("Space is not free.");
    }
}

void PointerHandler::DragEndMapPiece(MapPiece& tile) {
    CameraManager* cameras = Cameras();
    MapManager* maps = MapManager::instance;
    if (cameras && maps && UnderIs(cameras->GetCameraUnderMouse(), CameraRole::main)) {
        maps->Set(Square(SquareOf(cameras->CameraUnderWorldPositon())), tile.TileText());
        maps->RecordUndo();
    }
    tile.ResetLocationPlus();
    draggingTile = {};
}

void PointerHandler::PaletteDrop(Entity& model) {
    CameraManager* cameras = Cameras();
    const engine::Camera* under = cameras->GetCameraUnderMouse();
    Entity* hover = MouseHoverEntity();
    if (hover && hover->CanStack(model)) {
        // Adds one to the stack and places nothing new. If the stack is itself a palette model,
        // IncrementStack ignores it.
        IncrementStack(*hover);
    } else if (hover && hover->container && model.Pickup() && !UnderIs(under, CameraRole::palette)) {
        if (const std::optional<std::string> reason = hover->CantInsertReason(model)) {
            Flash(*reason);
        } else {
            PlaceItem(model, hover);
        }
    } else if (UnderIs(under, CameraRole::main)) {
        PlaceItem(model, nullptr);
    } else if (Entity* container = OpenContainer(); container && UnderIs(under, CameraRole::container)) {
        PlaceItem(model, container);
    }
    // The model goes back on every path, including refusals and a question still open, because it
    // is only a pattern.
    model.ResetLocationPlus();
}

void PointerHandler::IncrementStack(Entity& stack) {
    // Only a placed stack has a record to change; the palette's own models have none.
    if (!stack.Instantiated() || LogManager::instance == nullptr) {
        return;
    }
    ChangeData change = stack.ModifyChange();
    // Only the record carries the new number, for example 4 when count is 3; the local count is
    // not changed here.
    change.Set("count", stack.count + 1);
    LogManager::instance->SendChange(std::move(change));
}

void PointerHandler::PlaceItem(Entity& model, Entity* holder) {
    ModelManager& models = *ModelManager::instance;
    if (holder != nullptr) {
        if (const std::optional<std::string> reason = holder->CantInsertReason(model)) {
            Flash(*reason);
            return;
        }
    }
    // Tested before the search for a matching stack, so at the limit even an item that would only
    // raise a count in the holder is refused.
    if (models.TooMany()) {
        ScreenPort::Prompt("Too many entities: " + NumberText::Format(static_cast<int64_t>(models.Count())) +
                           ". Limit is: " + NumberText::Format(models.maxPlacedEntities) +
                           ". Delete some first and try again.");
        return;
    }
    const engine::Vector2Int square = model.PositionInt();
    if (holder == nullptr) {
        // A template with freePlace set may share an occupied square. A missing template or an
        // unset value counts as false, and the square must then be free.
        const ModelTemplate* found = models.GetTemplate(model.model);
        const bool freePlace = found != nullptr && found->freePlace.value_or(false);
        if (!freePlace && !models.IsSpotFree(square, model.ActualSize(), nullptr, nullptr, false)) {
            Flash("Space not free.");
            return;
        }
    } else {
        // An item that fits a stack already in the holder raises that stack's count, and no new
        // entity is made. The first match is taken.
        for (Entity* child : holder->Children()) {
            if (child->CanStack(model)) {
                IncrementStack(*child);
                return;
            }
        }
    }
    // Remembered now: the model goes back into the palette before the question is answered.
    const std::string modelName = model.model;
    const engine::Vector3 worldPosition = model.Position();
    const MapManager* maps = MapManager::instance;
    // Asked only for characters, while initiative is running and the map on view is the current
    // one. Everything else is placed at once without joining.
    if (dynamic_cast<Character*>(&model) && TurnManager::InInitiative() && maps &&
        maps->VisibleMapIsCurrent()) {
        ScreenPort::Get().ShowChoice(
            "Add " + LiteralMarkup(model.Name()) + " to initiative?", {"Yes", "No", "Cancel Placing"},
            // The handler and the holder may be gone by the time the answer comes.
            [modelName, worldPosition, square, held = engine::ObjectHandle<Entity>(holder),
             hadParent = holder != nullptr](int32_t choice) {
                // Choice 0 places and adds to initiative, 1 only places, and any other value
                // places nothing. hadParent tells a board placement, where a null holder is right,
                // from a holder that has since been deleted, where placing would put the item on
                // the board by mistake.
                Entity* stillThere = held.Get();
                if ((choice == 0 || choice == 1) && (stillThere != nullptr || !hadParent) && instance) {
                    instance->DoPlaceItem(modelName, stillThere, worldPosition, square, choice == 0);
                }
            },
            {.allowBackgroundCancel = true});
        return;
    }
    DoPlaceItem(modelName, holder, worldPosition, square, false);
}

void PointerHandler::DoPlaceItem(const std::string& model, Entity* holder, engine::Vector3 worldPosition,
                                 engine::Vector2Int square, bool addToInitiative) {
    ModelManager* models = ModelManager::instance;
    Entity* placed = models != nullptr ? models->PlaceNew(model) : nullptr;
    if (placed == nullptr) {
        return;
    }
    auto* character = dynamic_cast<Character*>(placed);
    // Characters get a name made unique by the manager; other things share their plain base name.
    placed->SetName(character != nullptr ? models->UniqueName(placed->BaseName()) : placed->BaseName());
    // Name, place and holder are set before Save, so that the record is taken from the finished
    // instance. The world position matters only inside a holder; on the board the square decides.
    if (holder == nullptr) {
        placed->SetPositionInt(square);
    } else {
        placed->transform.localPosition = worldPosition;
        placed->SetParent(holder);
    }
    placed->OnPlace();
    ChangeData record = placed->Save();
    record.Set("type", "place");
    // The id is given after Save, so it is written into the record by hand. The changes added
    // below refer to the same entity and need the id to be set by then.
    placed->SetId();
    record.Set("entity_id", placed->id);
    if (const MapManager* maps = MapManager::instance; maps && maps->VisibleMap()) {
        record.Set("map_id", maps->VisibleMap()->id);
    }
    // The place record goes first, ahead of the changes for initiative and pack contents that
    // build on the new entity.
    std::vector<ChangeData> changes{std::move(record)};
    if (addToInitiative && character != nullptr) {
        TurnManager::AddToInitiativeChange(*character, changes);
    }
    if (const auto* pack = placed->GetComponent<EquipmentPack>()) {
        pack->AddContents(placed->container, placed->id, changes);
    }
    // The local instance goes; the record makes the real one on every device.
    placed->SetParent(nullptr);
    // Nothing may read placed after this; the id, container and character were all used above.
    placed->Destroy();
    // The callbacks run only if the changes were accepted for sending, so a failed send is not
    // announced as a placement.
    if (LogManager::instance && LogManager::instance->SendChanges(std::move(changes))) {
        models->onPlaceCallbacks.Run(model);
    }
}

} // namespace talemoot
