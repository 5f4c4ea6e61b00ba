#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace talemoot {

class Entity;

// The registry of every placed entity of the open game, on every map.
class ModelManager : public engine::SceneObject, public engine::Singleton<ModelManager> {
public:
    ModelManager()
        : SceneObject("ModelManager") {}

    // The entity registered under the id, or null.
    Entity* GetEntity(std::string_view id) const;

    std::map<std::string, Entity*, std::less<>> entitiesById;
};

} // namespace talemoot
