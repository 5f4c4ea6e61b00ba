/*
 * Answers what the board asks about a creature: the squares it fills, whether it blocks a mover,
 * who can see it, and how it stands and walks. RefreshVisibility asks IsVisible, which turns to
 * IsVisibleToViewer for an invisible creature, and the pose is updated only if the answer is yes.
 * Move is a coroutine that gives up control once per frame, so each time it resumes it asks
 * StillHere before it touches the creature again.
 */
#include "board/CameraManager.h"
#include "board/LightingManager.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "engine/Animator.h"
#include "engine/Scene.h"
#include "features/RogueAbilities.h"
#include "play/EntityDetails.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/SizeMethods.h"
#include "rules/Walk.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "util/Units.h"

#include <cstdlib>
#include <glm/geometric.hpp>

namespace talemoot {
namespace {

// Metres per second of a walk on the board.
constexpr float walkSpeed = 3;

// Whether the walker is still the entity registered under its id: a deleted one is gone, and
// one whose model changed was replaced by another object.
bool StillHere(const std::string& walkerId, const Character* walker) {
    // Compares addresses only and reads nothing through walker, so the question can be asked about
    // a creature that is already deleted. Without a manager the answer is no.
    return ModelManager::instance && ModelManager::instance->GetEntity(walkerId) == walker;
}

} // namespace

engine::Vector2Int Character::OriginalSize() const {
    return SizeMethods::VectorSize(size);
}

engine::Vector2Int Character::ActualSize() const {
    return squeezed ? SqueezeSize() : OriginalSize();
}

engine::Vector2Int Character::SqueezeSize() const {
    // Asked on every footprint query while squeezed, so reported only once for the creature.
    if (size <= Size::medium && !squeezeReported) {
        squeezeReported = true;
        ErrorLogger::Log(Name() + " is " + EnumName(size) + " and cannot squeeze");
    }
    // The report above does not end the query: a medium or smaller creature still gets an answer.
    return SizeMethods::SqueezeSize(size);
}

Obstruction Character::DoesObstruct(const Entity& entity) const {
    if (obstructionType != ObstructionType::character) {
        return GenericEntity::DoesObstruct(entity);
    }
    const auto* mover = dynamic_cast<const Character*>(&entity);
    // Bodies and movers that are not creatures are settled here, so the size and side tests below
    // deal with living creatures only.
    if (!mover || dead) {
        return Obstruction::Open();
    }
    // The difference counts in both directions: a mover two steps smaller passes just like one two
    // steps larger, while one step apart goes on to the next test.
    if (std::abs(static_cast<int>(mover->size) - static_cast<int>(size)) >= 2) {
        return Obstruction::DifficultCantStop();
    }
    // The two flags are compared with each other, so two unfriendly creatures let each other
    // through as well.
    if (mover->friendly == friendly || Has(turnSkippingConditions)) {
        return Obstruction::DifficultCantStop();
    }
    return Obstruction::Blocked();
}

bool Character::Pickup() const {
    return pickup && dead;
}

// Wider than Pickup: a living creature that is losing its turns can be moved too.
bool Character::Movable() const {
    return pickup && (dead || Has(turnSkippingConditions));
}

bool Character::IsVisible() const {
    if (!Entity::IsVisible()) {
        return false;
    }
    if (!Has({Condition::invisible}) ||
        (LightingManager::instance && LightingManager::instance->visionToggled)) {
        return true;
    }
    return IsVisibleToViewer();
}

void Character::RefreshVisibility() {
    Entity::RefreshVisibility();
    if (IsVisible()) {
        ShowPose();
    }
}

void Character::ShowPose() {
    if (engine::Animator* pose = Animator()) {
        // The "dead" pose also serves a creature that is merely unconscious or at 0 hit points;
        // the dead field is not consulted.
        pose->SetBool("dead", hp <= 0 || conditions.Contains(Condition::unconscious));
        pose->SetBool("prone", conditions.Contains(Condition::prone));
    }
}

void Character::SetWalking(bool walking) {
    if (engine::Animator* pose = Animator()) {
        pose->SetBool("walking", walking);
    }
}

void Character::RestoreMaterials() {
    GenericEntity::RestoreMaterials();
    if (Has({Condition::invisible}) && MaterialManager::instance) {
        // Laid on after the base call, so an invisible creature stays invisible through a restore.
        TempMaterial(MaterialManager::instance->invisible);
    }
}

bool Character::IsVisibleToViewer() const {
    const Character* viewer = PlayManager::instance ? PlayManager::instance->ActiveCharacter() : nullptr;
    if (!viewer) {
        return false;
    }
    if (viewer == this) {
        return true;
    }
    const int32_t blindSight = viewer->BlindSightRange();
    const int32_t distance = Distance(*viewer);
    // A range above 1 decides alone: with range 6 a creature at distance 7 stays unseen, and
    // blindSense is not asked. With range 1 or none, blindSense reaches to 2 unless the viewer is
    // deafened.
    if (blindSight > 1) {
        return distance <= blindSight;
    }
    if (viewer->HasAbility(RogueAbilities::blindSense) && !viewer->Has({Condition::deafened})) {
        return distance <= 2;
    }
    return blindSight >= 1 && distance <= 1;
}

bool Character::CanSee(const Entity& entity) const {
    return LightingManager::CanSee(*this, entity);
}

bool Character::CanHear(const Character* character) const {
    if (dead || Has({Condition::unconscious, Condition::deafened})) {
        return false;
    }
    // With no character given, the answer is only whether this creature can hear at all.
    return !character || character->mapId == mapId;
}

ChangeData Character::LookAtChange(engine::Vector3 pos) {
    ChangeData change = ModifyChange();
    // The transform turns just long enough for Angle to be read, then gets its old yaw back, so
    // the creature itself keeps facing as before.
    const float kept = transform.yaw;
    transform.LookAt(pos);
    change.Set("angle", Angle());
    transform.yaw = kept;
    return change;
}

ChangeData Character::LookAtChange(engine::Vector2 pos) {
    return LookAtChange(Units::FT2M(pos));
}

ChangeData Character::LookAtChange(const Entity& entity) {
    return LookAtChange(entity.Position());
}

engine::Routine Character::Move(std::vector<engine::Vector2Int> path) {
    // Kept apart from the creature, which may be gone by the next frame.
    const std::string walkerId = id;
    engine::Scene& walkScene = GetScene();
    for (const engine::Vector2Int square : path) {
        if (!StillHere(walkerId, this)) {
            break;
        }
        const engine::Vector3 destination = Units::FT2M(square, ActualSize());
        transform.LookAt(destination);
        for (bool arrived = false; !arrived;) {
            if (!StillHere(walkerId, this)) {
                walkScene.GetLog().Log("Character was deleted while being moved");
                co_return;
            }
            if (!WalkShown()) {
                co_return;
            }
            SetWalking(true);
            arrived = WalkStep(*this, destination, walkSpeed);
            co_await engine::NextFrame{};
        }
    }
    // Needed once more because the last step also waited a frame, and because the break above
    // lands here. An empty path comes straight to this point.
    if (!StillHere(walkerId, this)) {
        walkScene.GetLog().Log("Character was deleted while being moved");
        co_return;
    }
    SetWalking(false);
    RecordLocation();
}

} // namespace talemoot
