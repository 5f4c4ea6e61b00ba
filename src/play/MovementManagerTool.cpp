/*
 * Runs the movement tool on screen: opens it for the active entity, draws the reachable squares,
 * turns a tap into a chosen way and sends the move. InternalStartMove sets the mover, draws
 * through Display, fills the action bar and calls SetShown, which hooks the tool to taps and to
 * the callbacks that close it. A tap goes through GetMovementFor to the go button, whose action is
 * Move. Cancel is where closing ends up: it clears the markers and has SetShown undo the hooks.
 */
#include "board/CameraManager.h"
#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "board/PointerHandler.h"
#include "board/WorldMapParty.h"
#include "engine/Collider.h"
#include "engine/Scene.h"
#include "play/MovementManager.h"
#include "play/MovementSquare.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "util/Units.h"

#include <cmath>

namespace talemoot {
namespace {

// The mover's footprint for a square marker or a path marker: squeezed or not.
engine::Vector2Int FootprintOf(const Entity& mover, bool squeezed) {
    const auto* creature = dynamic_cast<const Character*>(&mover);
    // A mover that is not a creature has no squeeze size and keeps its own.
    return squeezed && creature ? creature->SqueezeSize() : mover.OriginalSize();
}

} // namespace

MovementManager::MovementManager()
    : SceneObject("MovementManager") {
    SetActive(false);
}

MovementManager::~MovementManager() {
    // The registered callbacks capture this, so they must be removed before the object is gone.
    Unregister();
}

MovementManager* MovementManager::Instance() {
    // Without a current scene there is nothing to search, so a null instance is returned and
    // nothing is logged.
    if (instance || !engine::Scene::current) {
        return instance;
    }
    const std::vector<MovementManager*> found = engine::Scene::current->FindAll<MovementManager>();
    if (found.size() > 1) {
        ErrorLogger::Log("multiple instances of MovementManager were found!");
    } else if (found.empty()) {
        ErrorLogger::Log("no instances of MovementManager were found!");
        return nullptr;
    }
    // With several found, the first is still used after the report. Storing it lets later calls
    // skip the search.
    instance = found.front();
    return instance;
}

bool MovementManager::Enabled() {
    return instance && instance->shown;
}

void MovementManager::StartMove() {
    if (MovementManager* tool = Instance()) {
        tool->InternalStartMove();
    }
}

void MovementManager::SetMover(Entity& mover) {
    entity = engine::ObjectHandle<Entity>(&mover);
}

Entity* MovementManager::Mover() const {
    return entity.Get();
}

void MovementManager::InternalStartMove() {
    // Opened again while open: the first opening is closed as a cancel would close it.
    if (shown) {
        Hide();
    }
    ClearPath();
    Entity* mover = PlayManager::instance ? PlayManager::instance->activeEntity : nullptr;
    entity = engine::ObjectHandle<Entity>(mover);
    const auto* creature = dynamic_cast<const Character*>(mover);
    // Set before Display runs, because Display uses the flag to decide whether squeezed squares
    // are drawn.
    squeeze = creature && creature->squeezed;
    if (!ShouldDisplay()) {
        ScreenPort::Prompt("Can't move right now");
        return;
    }
    Display();
    UpdateSqueezeButton();
    ScreenPort::Get().ShowActionBar("Moving", [this] { Cancel(); });
    // Comes after Display and UpdateSqueezeButton, so the callbacks it runs find the squares and
    // the button's state ready.
    SetShown(true);
    if (LightingManager::instance) {
        // SetShown undoes this with UnfixVision when the tool closes.
        LightingManager::instance->FixVision(false);
    }
}

bool MovementManager::ShouldDisplay() const {
    const Entity* mover = entity.Get();
    if (!mover || (!dynamic_cast<const Character*>(mover) && !dynamic_cast<const WorldMapParty*>(mover))) {
        return false;
    }
    if (!TurnManager::InInitiative()) {
        return true;
    }
    return TurnManager::instance && TurnManager::instance->CurrentInitiative() == mover;
}

void MovementManager::Display() {
    Entity* mover = entity.Get();
    if (!mover) {
        // With a mover PossibleMovements does the clearing; on this way out it has to be done
        // directly.
        ClearSquares();
        return;
    }
    const std::vector<Movement> movements = PossibleMovements(MovesLeftFor(*mover), true, false);
    if (!squaresParent) {
        squaresParent = &GetScene().Create<engine::SceneObject>("movementSquares");
    }
    for (const Movement& movement : movements) {
        // The search returns squeezed squares whatever the tool's flag says, so they are filtered
        // here.
        if (movement.squeeze && !squeeze) {
            continue;
        }
        const engine::Vector2Int size = FootprintOf(*mover, movement.squeeze);
        auto& marker = GetScene().Create<MovementSquare>("MovementSquare");
        squareTemplate.CopyInto(marker);
        if (!marker.GetComponent<engine::Collider>()) {
            // The tap target: a square, thin, scaled with the marker to its footprint.
            auto& target = marker.AddComponent<engine::BoxCollider>();
            // Before scaling, the box reaches from 0.10 to 0.14 in height: 0.12 plus and minus
            // half of 0.04.
            target.center = {0, 0.12f, 0};
            target.size = {Units::FT2M(1), 0.04f, Units::FT2M(1)};
        }
        marker.difficultTerrainMaterial = difficultTerrainMaterial;
        marker.dashMaterial = dashMaterial;
        marker.dashDifficultTerrainMaterial = dashDifficultTerrainMaterial;
        marker.SetParent(squaresParent);
        marker.Initialize(movement, size);
        squares.push_back(&marker);
    }
}

int32_t MovementManager::MovesLeftFor(const Entity& mover) {
    const auto* creature = dynamic_cast<const Character*>(&mover);
    if (!creature) {
        return 100;
    }
    return TurnManager::InInitiative() ? creature->MovesLeft() : creature->Speed();
}

void MovementManager::UpdateSqueezeButton() {
    const auto* creature = dynamic_cast<const Character*>(entity.Get());
    squeezeButtonShown = creature && creature->size > Size::medium;
    // The label names what a tap will do, so it reads Unsqueeze while squeezing is on.
    squeezeButtonText = squeezeButtonShown ? (squeeze ? "Unsqueeze" : "Squeeze") : "";
    squeezeButtonCallbacks.Run();
}

void MovementManager::SqueezeButtonClick() {
    // Flips the tool's own flag; the creature's squeezed field is left as it is.
    squeeze = !squeeze;
    ClearPath();
    UpdateSqueezeButton();
    Display();
    // The go button may still hold a record chosen from the earlier squares, which the redrawn
    // ones need not offer.
    ScreenPort::Get().HideActionBarGo();
}

std::optional<Movement> MovementManager::GetMovementFor(engine::Vector2 point) const {
    const MovementSquare* nearest = nullptr;
    float nearestDistance = 0;
    for (const MovementSquare* marker : squares) {
        const engine::Vector2 centre = marker->Center();
        const float distance = std::hypot(centre.x - point.x, centre.y - point.y);
        // There is no limit on the distance: a tap far outside the squares still picks the nearest
        // one. A tie keeps the marker drawn earlier.
        if (!nearest || distance < nearestDistance) {
            nearest = marker;
            nearestDistance = distance;
        }
    }
    if (!nearest) {
        return std::nullopt;
    }
    return nearest->GetMovement();
}

bool MovementManager::Click(engine::Vector2 point) {
    std::optional<Movement> chosen = GetMovementFor(point);
    if (!chosen) {
        return false;
    }
    const Movement record = std::move(*chosen);
    // The record is captured by value because the button is pressed later and Move ends by
    // destroying the markers it was read from.
    ScreenPort::Get().ShowActionBarGo(record.dash ? "Dash" : "Move", [this, record] { Move(record); });
    ClearPath();
    DrawPath(record);
    return true;
}

bool MovementManager::Click(Entity&) {
    if (!CameraManager::instance) {
        return false;
    }
    const CameraManager& cameras = *CameraManager::instance;
    // The tapped entity plays no part; the pointer's place on the map decides.
    return Click(Units::M2FTFloats(cameras.MouseWorldPosition(&cameras.mainCamera)));
}

void MovementManager::DrawPath(const Movement& movement) {
    const Entity* mover = entity.Get();
    if (!mover) {
        return;
    }
    if (!pathParent) {
        pathParent = &GetScene().Create<engine::SceneObject>("path");
    }
    // One footprint serves the whole way, chosen by the tool's flag and not by the squeeze flags
    // of the steps.
    const engine::Vector2Int size = FootprintOf(*mover, squeeze);
    const std::vector<const Movement*> steps = movement.path.Steps();
    // Index 0 is the start square, where the mover already stands, so a way of four steps gets
    // three markers.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        auto& marker = GetScene().Create<engine::SceneObject>("PathMarker");
        pathTemplate.CopyInto(marker);
        marker.SetParent(pathParent);
        marker.transform.localPosition = Units::FT2M(steps[i]->position, size);
        pathMarkers.push_back(&marker);
    }
}

void MovementManager::Move(const Movement& movement) {
    Entity* mover = entity.Get();
    // Without a mover or a LogManager nothing is sent, but the tool still closes. If sending has
    // already closed it through a callback, the later Cancel finds empty lists and SetShown
    // returns at once.
    if (mover && LogManager::instance) {
        LogManager::instance->Move(*mover, movement);
    }
    Cancel();
}

// Leaves the action bar alone, because this is the action the bar is given for its own cancel;
// Hide closes both.
void MovementManager::Cancel() {
    ClearSquares();
    ClearPath();
    SetShown(false);
}

void MovementManager::Hide() {
    ScreenPort::Get().CancelActionBar();
    // Without an action bar nothing ran the cancel action.
    if (shown) {
        Cancel();
    }
}

void MovementManager::ClearSquares() {
    for (MovementSquare* marker : squares) {
        marker->Destroy();
    }
    // Emptied together with the markers, or GetMovementFor would read destroyed ones.
    squares.clear();
}

void MovementManager::ClearPath() {
    for (engine::SceneObject* marker : pathMarkers) {
        marker->Destroy();
    }
    pathMarkers.clear();
}

void MovementManager::SetShown(bool on) {
    // Registering twice would overwrite the tokens and leave the first callbacks with no way to
    // remove them.
    if (on == shown) {
        return;
    }
    // Changed before the callbacks run, so one that calls Hide while the tool is closing finds it
    // closed and does not start over.
    shown = on;
    SetActive(on);
    if (on) {
        if (PointerHandler::instance) {
            PointerHandler::instance->selectionHandler = this;
        }
        // A received log entry, a new active entity or a map change closes the tool. Closing
        // removes these callbacks, so a list must bear a removal during its own run.
        const auto hide = [this] {
            Hide();
        };
        if (LogManager::instance) {
            logToken = LogManager::instance->logReceivedCallbacks.Add(hide);
        }
        if (PlayManager::instance) {
            activeToken = PlayManager::instance->activeEntityChangedCallbacks.Add(hide);
        }
        if (MapManager::instance) {
            mapToken = MapManager::instance->delegates.Add(hide);
        }
        registered = true;
        toggledCallbacks.Run();
        return;
    }
    // During shutdown the other managers and the listeners are left alone. The registered flag
    // stays set, so the destructor still removes the callbacks from the managers that remain.
    if (PlayManager::appShutdown) {
        return;
    }
    // Another handler may have taken the pointer over since, and that one must stay.
    if (PointerHandler::instance && PointerHandler::instance->selectionHandler == this) {
        PointerHandler::instance->selectionHandler = nullptr;
    }
    Unregister();
    squeezeButtonShown = false;
    squeezeButtonText.clear();
    squeezeButtonCallbacks.Run();
    if (LightingManager::instance) {
        LightingManager::instance->UnfixVision();
    }
    toggledCallbacks.Run();
}

void MovementManager::Unregister() {
    // Closing and destruction both come here, and the flag makes the second call do nothing.
    if (!registered) {
        return;
    }
    registered = false;
    if (LogManager::instance) {
        LogManager::instance->logReceivedCallbacks.Remove(logToken);
    }
    if (PlayManager::instance) {
        PlayManager::instance->activeEntityChangedCallbacks.Remove(activeToken);
    }
    if (MapManager::instance) {
        MapManager::instance->delegates.Remove(mapToken);
    }
}

} // namespace talemoot
