/*
 * Draws the party as small copies of the characters the players own and walks them over a world
 * map. While active, the party listens to ModelManager for entity changes, and a change leads to a
 * Redraw, at once during a shown walk and otherwise at the frame's end. Redraw discards the old
 * figures, picks the characters and has DrawChar build and place each one. Move is a coroutine
 * that advances once a frame, so the figures may be replaced, or the party itself removed, between
 * two of its steps. Unless the party is gone, a move ends in Arrive.
 */
#include "board/WorldMapParty.h"

#include "board/CameraManager.h"
#include "board/ColorRandomizer.h"
#include "board/ModelManager.h"
#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/Collider.h"
#include "engine/ObjectHandle.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/EntityDetails.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/Walk.h"
#include "sync/LogManager.h"
#include "util/Units.h"

#include <glm/geometric.hpp>

namespace talemoot {
namespace {

// A picture of the object: its place, components and children, without what makes it a
// character, so a tap on it reaches whatever it is a child of.
void CopyTree(const engine::SceneObject& from, engine::SceneObject& into) {
    into.transform = from.transform;
    into.SetActive(from.ActiveSelf());
    for (const auto& component : from.Components()) {
        // Figures go without a ColorRandomizer: it is skipped here, and DrawChar removes it from
        // the default figure.
        if (!dynamic_cast<const ColorRandomizer*>(component.get())) {
            into.AdoptComponent(component->Clone());
        }
    }
    for (const engine::SceneObject* child : from.Children()) {
        auto& copy = into.GetScene().Create<engine::SceneObject>(child->Name());
        copy.SetParent(&into);
        CopyTree(*child, copy);
    }
}

} // namespace

WorldMapParty::~WorldMapParty() {
    // The registered callback holds a bare this, so it has to be gone before the object is.
    Listen(false);
}

engine::Bounds WorldMapParty::ColliderBounds() const {
    const auto* own = GetComponent<engine::Collider>();
    return own ? own->WorldBounds() : engine::Bounds{};
}

void WorldMapParty::Start() {
    WorldMapEntity::Start();
    if (ActiveInHierarchy()) {
        Listen(true);
        Redraw(id);
    }
}

void WorldMapParty::ActiveChanged() {
    // An inactive party hears of no changes, so switching it on redraws to catch up on those it
    // missed.
    Listen(ActiveSelf());
    if (ActiveSelf()) {
        Redraw(id);
    }
}

void WorldMapParty::Listen(bool on) {
    // The token doubles as the subscribed flag: Start and ActiveChanged may both ask to listen,
    // yet one callback is registered. Without a ModelManager nothing is stored, and a later call
    // can try again.
    if (on && !listening && ModelManager::instance) {
        listening = ModelManager::instance->onEntityChange.Add(
            [this](const std::string& changed) { Changed(changed); });
    } else if (!on && listening) {
        if (ModelManager::instance) {
            ModelManager::instance->onEntityChange.Remove(*listening);
        }
        listening.reset();
    }
}

// Logs applied in one pass or at speed change many entities a frame: those rebuild the same
// figures once, at the frame's end.
void WorldMapParty::Changed(const std::string& modelId) {
    if (WalkShown()) {
        Redraw(modelId);
        return;
    }
    if (redrawDue) {
        return;
    }
    redrawDue = true;
    // The party may be destroyed before the frame ends, so the handle is checked before any member
    // is touched. However many changes come in one frame outside a walk, redrawDue lets the first
    // queue a redraw and drops the rest.
    const engine::ObjectHandle<engine::SceneObject> self(this);
    GetScene().AtEndOfFrame([this, self, modelId] {
        if (self.Get()) {
            redrawDue = false;
            Redraw(modelId);
        }
    });
}

void WorldMapParty::Redraw(const std::string& /*modelId*/) {
    // Taken as a copy, because Figures() refers to the live child list, which SetParent(nullptr)
    // changes during the loop.
    const std::vector<engine::SceneObject*> old = Figures();
    for (engine::SceneObject* child : old) {
        // Detached first, so the old figures no longer count among the children when the new ones
        // are placed and their animators are reset.
        child->SetParent(nullptr);
        child->Destroy();
    }
    const std::vector<Character*> characters = CharactersToDraw();
    if (characters.empty()) {
        DrawChar(nullptr, 0, 1);
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        DrawChar(characters[i], i, characters.size());
    }
    // The copied animators may carry the state of the real character, so a dead or prone one still
    // stands upright in the party.
    for (engine::Animator* figureAnimator : GetComponentsInChildren<engine::Animator>(true)) {
        for (const char* flag : {"dead", "prone", "walking"}) {
            figureAnimator->SetBool(flag, false);
        }
    }
}

std::vector<Character*> WorldMapParty::CharactersToDraw() const {
    std::vector<Character*> owned = ModelManager::instance
                                        ? ModelManager::instance->CharactersOwnedByPlayers()
                                        : std::vector<Character*>{};
    if (owned.size() > maxCharacters) {
        owned.resize(maxCharacters);
    }
    return owned;
}

// A null character draws the default figure.
void WorldMapParty::DrawChar(const engine::SceneObject* character, std::size_t index,
                             std::size_t figureCount) {
    auto& figure =
        GetScene().Create<engine::SceneObject>(character ? character->Name() : defaultCharacter.name);
    figure.SetParent(this);
    if (character) {
        CopyTree(*character, figure);
        // A picture, shown with the party wherever its character stands: a character on a map not
        // shown is hidden itself.
        figure.SetActive(true);
    } else {
        defaultCharacter.CopyInto(figure);
        for (const auto* randomizer : figure.GetComponents<ColorRandomizer>()) {
            figure.RemoveComponent(*randomizer);
        }
    }
    // Scale and place come last, since CopyTree overwrites the figure's whole transform with the
    // character's.
    figure.transform.scale = scale;
    PositionChild(figure, index, figureCount);
}

void WorldMapParty::PositionChild(engine::SceneObject& child, std::size_t index,
                                  std::size_t figureCount) const {
    engine::Vector3 offset{distance, 0, 0};
    std::size_t places = figureCount;
    // Two to four figures share a ring of radius distance. One figure stands in the centre, and
    // from five on the first does, with the rest on a ring twice as wide. With seven, figures 1 to
    // 6 stand 0.66 out at 60, 120 and so on to 360 degrees. A lone figure returns early, so places
    // is not 0 in the division below.
    if (figureCount == 1 || figureCount > 4) {
        if (index == 0) {
            child.transform.localPosition = {0, figureLift, 0};
            return;
        }
        offset *= 2;
        places = figureCount - 1;
    }
    const auto angle = static_cast<std::int32_t>(index * 360 / places);
    engine::Vector3 at(engine::Transform::YawMatrix(static_cast<float>(angle)) * glm::vec4(offset, 0));
    at.y = figureLift;
    child.transform.localPosition = at;
    child.transform.yaw = static_cast<float>(angle);
}

void WorldMapParty::SetWalking(bool on) {
    for (engine::Animator* figureAnimator : GetComponentsInChildren<engine::Animator>(true)) {
        figureAnimator->SetBool("walking", on);
    }
}

void WorldMapParty::Arrive(const std::vector<engine::Vector2Int>& path) {
    if (!path.empty()) {
        // An empty path leaves the party where it is, but the walk still ends and the place is
        // recorded. The new position has to be set before RecordLocation.
        transform.localPosition = Units::FT2M(path.back(), ActualSize());
    }
    SetWalking(false);
    RecordLocation();
}

engine::Routine WorldMapParty::Move(std::vector<engine::Vector2Int> path) {
    const engine::ObjectHandle<engine::SceneObject> self(this);
    // Fetched up front so that the log can still be reached once the party is gone. The path is
    // taken by value because the coroutine outlives the call that started it.
    engine::Scene& walkScene = GetScene();
    for (const engine::Vector2Int square : path) {
        const engine::Vector3 destination = Units::FT2M(square, ActualSize());
        for (engine::SceneObject* figure : Figures()) {
            figure->transform.LookAt(destination - transform.localPosition.Get());
        }
        for (bool arrived = false; !arrived;) {
            // Checked after each suspension before any member is used, since the party may have
            // been deleted in the meantime.
            if (!self.Get()) {
                walkScene.GetLog().Log("Character was deleted while being moved");
                co_return;
            }
            // Shown only at play speed, but the square travels only through the walk.
            if (!WalkShown()) {
                Arrive(path);
                co_return;
            }
            // Repeated each frame, because a Redraw during the walk brings in new figures with the
            // walking flag off.
            SetWalking(true);
            arrived = WalkStep(*this, destination, walkSpeed);
            co_await engine::NextFrame{};
        }
    }
    // The last step also waits a frame, so the party may have gone since the check inside the
    // loop.
    if (self.Get()) {
        Arrive(path);
    }
}

} // namespace talemoot
