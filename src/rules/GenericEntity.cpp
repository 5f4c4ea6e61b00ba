/*
 * Gives things on the square grid their footprint, turn, bounds and materials. Positions are kept
 * in metres and converted to squares through the size as currently turned, so the angle and the
 * square position depend on each other. Materials are handled as lists with one entry per
 * renderer, in the order of the renderers list, and the changing methods build such a list and
 * hand it to WriteMaterials. The original materials are captured on first request, which therefore
 * has to come before the first change.
 */
#include "rules/GenericEntity.h"

#include "board/ColorRandomizer.h"
#include "engine/Collider.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"
#include "util/RectIntExtensions.h"
#include "util/Units.h"

#include <algorithm>
#include <cmath>

namespace talemoot {
namespace {

// The kinds of renderer whose materials the entity keeps.
bool KeepsMaterials(const engine::Renderer* renderer) {
    return renderer->DrawsMesh();
}

} // namespace

std::string GenericEntity::SearchString() const {
    return model + " " + category + " " + keywords;
}

bool GenericEntity::MatchesCategory(std::string_view matchPath) const {
    // A prefix test, so an empty path matches every category.
    return category.starts_with(matchPath);
}

engine::Vector2Int GenericEntity::PositionInt() const {
    return Units::M2FT(Position(), ActualSize());
}

void GenericEntity::SetPositionInt(engine::Vector2Int value) {
    // The conversion uses the footprint as turned now, so a new angle has to be set before the
    // position.
    transform.localPosition = Units::FT2M(value, ActualSize());
}

engine::Vector2 GenericEntity::Center() const {
    return Units::M2FTFloats(Position());
}

engine::Vector2Int GenericEntity::ActualSize() const {
    const engine::Vector2Int size = OriginalSize();
    // A footprint of 2 by 1 turned to 90 degrees covers 1 by 2.
    return Sideways() ? engine::Vector2Int{size.y, size.x} : size;
}

bool GenericEntity::Sideways() const {
    const int32_t angle = Angle();
    // Only the exact quarter turns swap the sides; at 45 or 89 degrees the footprint counts as
    // unturned.
    return angle == 90 || angle == 270;
}

int32_t GenericEntity::MaxDimension() const {
    return std::max(OriginalSize().x, OriginalSize().y);
}

engine::RectInt GenericEntity::RectInt() const {
    // The size once: the position is worked out from it too.
    const engine::Vector2Int size = ActualSize();
    const engine::Vector2Int pos = Units::M2FT(Position(), size);
    return {pos.x, pos.y, size.x, size.y};
}

bool GenericEntity::ContainsPoint(engine::Vector2Int space) const {
    return RectInt().Contains(space);
}

bool GenericEntity::Overlaps(const GenericEntity& other) const {
    return Overlaps(other.RectInt());
}

bool GenericEntity::Overlaps(const engine::RectInt& rect) const {
    return RectIntExtensions::Overlaps(RectInt(), rect);
}

bool GenericEntity::CompletelyContains(const GenericEntity& other) const {
    return RectIntExtensions::CompletelyContains(RectInt(), other.RectInt());
}

int32_t GenericEntity::Angle() const {
    // Truncation goes toward zero: a yaw of 90.7 reads as 90, and one of -0.5 as 0.
    return static_cast<int32_t>(std::trunc(transform.yaw));
}

void GenericEntity::SetRawAngle(int32_t value) {
    // Read before the yaw changes: a quarter turn can swap width and depth, and the same position
    // in metres would then give another lower-left square.
    const engine::Vector2Int kept = PositionInt();
    // 450 becomes 90, while 360 itself is not above the limit and is stored as 360.
    if (value > 360) {
        value %= 360;
    }
    if (value < 0) {
        GetScene().GetLog().Warning("item.Angle: can't set a value less than zero");
        return;
    }
    transform.yaw = static_cast<float>(value);
    SetPositionInt(kept);
}

void GenericEntity::Rotate() {
    const int32_t angle = Angle();
    // Goes up to the next multiple of 90, so 45 becomes 90, 90 becomes 180, and 270 or more wraps
    // to 0. It calls the virtual SetAngle, so a subclass's own handling applies.
    SetAngle(angle < 90 ? 90 : angle < 180 ? 180 : angle < 270 ? 270 : 0);
}

void GenericEntity::RecordLocation() {
    oldPosition = Position();
    // The yaw is kept with its fraction, not as the whole degrees of Angle, so it comes back
    // exactly.
    oldRotation = transform.yaw;
}

void GenericEntity::ResetLocation() {
    transform.localPosition = oldPosition;
}

void GenericEntity::ResetLocationPlus() {
    ResetLocation();
    // Written straight to the transform: SetAngle would move the thing to keep its square, and
    // here the recorded position must stand.
    transform.yaw = oldRotation;
}

bool GenericEntity::PositionChanged() const {
    // An exact comparison with the last recorded position; there is no tolerance for small moves.
    return Position() != oldPosition;
}

bool GenericEntity::AngleChanged() const {
    return transform.yaw != oldRotation;
}

Obstruction GenericEntity::DoesObstruct(const Entity&) const {
    // The answer depends on this thing's type alone, not on the entity asking; types without a
    // case leave the way open.
    switch (obstructionType) {
    case ObstructionType::obstruct:
        return Obstruction::Blocked();
    case ObstructionType::difficultTerrain:
        return Obstruction::Difficult();
    default:
        return Obstruction::Open();
    }
}

bool GenericEntity::ObscuresVision() const {
    return visibilityObscuring == VisiblityObscured::heavilyObscures;
}

namespace {

// The colliders a thing has when it is drawn: those of its parts that are switched on, whether or
// not the thing itself shows now (a thing restored from the saved state waits for its map).
void CollidersWhenShown(const engine::SceneObject& part, std::vector<engine::Collider*>& found) {
    // The starting object's own colliders are taken without asking whether it is active; only
    // children are tested, and an inactive child drops out with all its descendants.
    const std::vector<engine::Collider*> own = part.GetComponents<engine::Collider>();
    found.insert(found.end(), own.begin(), own.end());
    for (const engine::SceneObject* child : part.Children()) {
        if (child->ActiveSelf()) {
            CollidersWhenShown(*child, found);
        }
    }
}

} // namespace

engine::Bounds GenericEntity::ColliderBounds() const {
    std::vector<engine::Collider*> colliders;
    CollidersWhenShown(*this, colliders);
    if (colliders.empty()) {
        GetScene().GetLog().Warning("No colliders on: " + Name());
        return {};
    }
    // Starts from a real collider, because a default box lies at the origin and would stretch the
    // union to there.
    engine::Bounds bounds = colliders.front()->WorldBounds();
    for (const engine::Collider* collider : colliders) {
        bounds.Encapsulate(collider->WorldBounds());
    }
    return bounds;
}

engine::Vector3 GenericEntity::VerticalCenter() const {
    // Adding half the height treats the position as the base of the thing.
    return Position() + engine::Vector3{0, Height() / 2, 0};
}

float GenericEntity::MaxDimensionFloat() const {
    const engine::Vector3 size = ColliderBounds().size;
    // Height is left out: a thing 1 wide, 2 deep and 5 high gives 2.
    return std::max(size.x, size.z);
}

void GenericEntity::Hide() {
    for (engine::Renderer* renderer : renderers) {
        renderer->enabled = false;
    }
}

void GenericEntity::Show() {
    for (engine::Renderer* renderer : renderers) {
        renderer->enabled = true;
    }
}

engine::MeshFilter* GenericEntity::MF() {
    if (Destroyed()) {
        return nullptr;
    }
    // Only a filter that was found is remembered; after a miss the next call searches again.
    if (!mf) {
        mf = GetComponentInChildren<engine::MeshFilter>(true);
    }
    return mf;
}

std::vector<engine::MeshRef> GenericEntity::GetMeshs() {
    std::vector<engine::MeshRef> meshes;
    for (engine::Renderer* renderer : renderers) {
        if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(renderer)) {
            meshes.push_back(skinned->sharedMesh);
        } else if (dynamic_cast<engine::MeshRenderer*>(renderer)) {
            const auto* filter = renderer->Object().GetComponent<engine::MeshFilter>();
            // A null entry still takes its place in the list, so that mesh i belongs to renderer
            // i; SetMaterial and SetMaterials index by that.
            meshes.push_back(filter ? filter->sharedMesh.Get() : nullptr);
        } else {
            GetScene().GetLog().Warning(Name() +
                                        "unknown type of renderer: " + std::string(renderer->TypeName()));
            meshes.push_back(nullptr);
        }
    }
    return meshes;
}

std::vector<engine::Materials> GenericEntity::Materials() const {
    std::vector<engine::Materials> materials;
    if (Destroyed()) {
        return materials;
    }
    for (const engine::Renderer* renderer : renderers) {
        // Renderers that don't draw a mesh get an empty entry, which keeps the later indices
        // aligned.
        materials.push_back(KeepsMaterials(renderer) ? renderer->sharedMaterials.Get() : engine::Materials{});
    }
    return materials;
}

void GenericEntity::WriteMaterials(const std::optional<std::vector<engine::Materials>>& list) {
    if (!list) {
        ErrorLogger::Log("can't set materials to null");
        return;
    }
    for (std::size_t i = 0; i < renderers.size() && i < list->size(); ++i) {
        if (KeepsMaterials(renderers[i])) {
            // Restored on every update of the entity, mostly to the materials it shows already.
            if (renderers[i]->sharedMaterials != (*list)[i]) {
                renderers[i]->sharedMaterials = (*list)[i];
            }
        } else {
            GetScene().GetLog().Warning(
                Name() + " - unknown type of renderer: " + std::string(renderers[i]->TypeName()));
        }
    }
}

const std::optional<std::vector<engine::Materials>>& GenericEntity::OriginalMaterials() {
    // Captured once, from whatever the renderers show at that moment. TempMaterial, SetMaterial
    // and SetMaterials ask for it before they write, so their changes don't end up in it. A copy
    // taken earlier is still returned after the object is destroyed.
    if (!originalMaterials && !Destroyed()) {
        originalMaterials = Materials();
    }
    return originalMaterials;
}

void GenericEntity::RestoreMaterials() {
    // The list from RecordMaterials wins over the originals, and it stays recorded, so a later
    // call restores the same one.
    WriteMaterials(oldMaterials ? oldMaterials : OriginalMaterials());
}

void GenericEntity::RestoreOriginalMaterials() {
    WriteMaterials(OriginalMaterials());
}

void GenericEntity::TempMaterial(const engine::MaterialRef& material) {
    const auto& original = OriginalMaterials();
    if (!original) {
        GetScene().GetLog().Log(Name() + " cant' set temp material, no original materials");
        return;
    }
    std::vector<engine::Materials> list;
    for (const engine::Materials& slots : *original) {
        // Each entry keeps its slot count: a renderer with 3 slots gets the material 3 times, one
        // with none stays empty.
        list.emplace_back(slots.size(), material);
    }
    WriteMaterials(list);
}

void GenericEntity::SetMaterial(std::size_t rendererIndex, std::size_t matIndex,
                                engine::MaterialRef material) {
    // The call also captures the originals before the write below changes what the renderers show.
    if (!OriginalMaterials()) {
        return;
    }
    // Starts from the materials shown now, so earlier changes to other slots survive.
    std::vector<engine::Materials> list = Materials();
    if (rendererIndex >= list.size()) {
        return;
    }
    const engine::MeshRef mesh = GetMeshs()[rendererIndex];
    engine::Materials slots;
    if (mesh) {
        slots = list[rendererIndex];
        // One slot per submesh: 3 materials on a mesh with 2 submeshes are cut to 2, and missing
        // ones are added empty. A matIndex past the end then changes no slot.
        slots.resize(static_cast<std::size_t>(std::max(0, mesh->subMeshCount)));
        if (matIndex < slots.size()) {
            slots[matIndex] = std::move(material);
        }
    }
    list[rendererIndex] = std::move(slots);
    WriteMaterials(list);
}

void GenericEntity::SetMaterials(const std::vector<engine::Materials>& materials) {
    const auto& original = OriginalMaterials();
    if (!original) {
        GetScene().GetLog().Log(Name() + " cant' set materials, no original materials");
        return;
    }
    const std::vector<engine::MeshRef> meshes = GetMeshs();
    std::vector<engine::Materials> list;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        // Renderers the list doesn't reach get their originals back, which is why an empty list
        // restores everything.
        if (i >= materials.size()) {
            list.push_back(i < original->size() ? (*original)[i] : engine::Materials{});
        } else if (!meshes[i]) {
            list.emplace_back();
        } else {
            list.push_back(MergedSlots(i, *meshes[i], materials[i]));
        }
    }
    WriteMaterials(list);
}

// Slot by slot: the wanted material, else the template's, else empty and reported.
engine::Materials GenericEntity::MergedSlots(std::size_t index, const engine::Mesh& mesh,
                                             const engine::Materials& wanted) {
    // Dereferenced without a test, so the originals must have been captured before; SetMaterials
    // makes sure of that.
    const engine::Materials* original =
        index < originalMaterials->size() ? &(*originalMaterials)[index] : nullptr;
    engine::Materials slots(static_cast<std::size_t>(std::max(0, mesh.subMeshCount)));
    for (std::size_t j = 0; j < slots.size(); ++j) {
        // With 3 submeshes, 1 wanted material and 2 originals, slot 0 takes the wanted one, slot 1
        // the second original, and slot 2 stays empty and is reported. An empty material inside
        // the wanted list counts as wanted and isn't replaced.
        if (j < wanted.size()) {
            slots[j] = wanted[j];
        } else if (original && j < original->size()) {
            slots[j] = (*original)[j];
        } else {
            ErrorLogger::Log("Couldn't set material: " + NumberText::Format(static_cast<int32_t>(index)) +
                             "," + NumberText::Format(static_cast<int32_t>(j)) + " for " + Name());
        }
    }
    return slots;
}

void GenericEntity::OnPlace() {
    // Things without a ColorRandomizer are placed unchanged.
    if (auto* randomizer = GetComponent<ColorRandomizer>()) {
        randomizer->Generate();
    }
}

} // namespace talemoot
