/*
 * Copies a template tree onto scene objects, parents before children, and finds its nodes by name.
 */
#include "engine/NodeTemplate.h"

#include "engine/Scene.h"

namespace talemoot::engine {
namespace {

void CopyComponents(const NodeTemplate& node, SceneObject& object) {
    object.transform = node.transform;
    object.SetActive(node.active);
    for (const auto& component : node.components) {
        object.AdoptComponent(component->Clone());
    }
    for (const NodeTemplate& child : node.children) {
        SceneObject& made = object.GetScene().Create<SceneObject>(child.name);
        // Parented before the copy, so the template's transform is written last and stands as the
        // child's place.
        made.SetParent(&object);
        CopyComponents(child, made);
    }
}

} // namespace

// The root keeps its own name and parent; new objects are made only for the nodes below it.
void NodeTemplate::CopyInto(SceneObject& root) const {
    CopyComponents(*this, root);
}

// Searches depth first, so the first match wins among equal names. The result points into the
// tree, and adding siblings to its list can invalidate it.
NodeTemplate* NodeTemplate::Find(std::string_view nodeName) {
    if (name == nodeName) {
        return this;
    }
    for (NodeTemplate& child : children) {
        if (NodeTemplate* found = child.Find(nodeName)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace talemoot::engine
