/*
 * Picks the mesh of a stacked item by its count, anew after each record it takes in.
 */
#include "rules/StackableItem.h"

#include "engine/Renderer.h"

#include <algorithm>
#include <utility>

namespace talemoot {

StackableItem::StackableItem(std::string objectName)
    : Entity(std::move(objectName)) {
    pickup = true;
}

void StackableItem::UpdateProperties(const ChangeData& data) {
    Entity::UpdateProperties(data);
    UpdateMesh();
}

void StackableItem::UpdateMesh() {
    engine::MeshFilter* filter = MF();
    if (meshes.empty() || !filter) {
        return;
    }
    // Both bounds are inclusive: with entries 1 to 1 and 2 to 10, a count of 10 takes the second,
    // and so does 11 as the fallback.
    const auto fits = std::ranges::find_if(
        meshes, [this](const StackMesh& each) { return each.min <= count && each.max >= count; });
    filter->sharedMesh = (fits == meshes.end() ? meshes.back() : *fits).mesh;
}

} // namespace talemoot
