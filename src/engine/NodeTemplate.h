#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace talemoot::engine {

class SceneObject;

// The tree of a model as its template describes it: each node's name, place, components and
// children. Every object made from it gets copies of the components, so that changing one
// object's renderers leaves the template and the other objects as they were.
struct NodeTemplate {
    std::string name;
    Transform transform;
    bool active = true;
    std::vector<std::shared_ptr<const Component>> components;
    std::vector<NodeTemplate> children;

    // Gives the root the template's place and components, and makes the children under it.
    void CopyInto(SceneObject& root) const;
    // The node of that name at any depth, the root included; null when there is none.
    NodeTemplate* Find(std::string_view nodeName);
};

} // namespace talemoot::engine
